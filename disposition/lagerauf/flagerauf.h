#pragma once
// TFLagerAuf ("Fertigungsauftrag (interne Fertigung)"): one production order
// at a time, its head and its positions in a grid, and the commands that
// dispose, book, print and link the selected position. The rules live in
// TFertigungsauftragPflege; the window shows and asks.
#include <QList>
#include <QStringList>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "disposition/daten/fertigungsauftragspflege.h"
#include "disposition/lagerauf/positionspanels.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QProgressBar;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;

class TFLagerAuf : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFLagerAuf(QWidget* owner = nullptr);
    ~TFLagerAuf() override;

    // the shown order (0 none)
    int AuftragNr() const { return m_auftragNr; }
    // opens the order; false (and nothing changed) when it does not exist
    Q_INVOKABLE bool _Fertigungsauftrag_Oeffnen(int Nummer);
    // "Aktualisieren": the number typed in the field
    Q_INVOKABLE void Aktualisieren();
    Q_INVOKABLE void Positionen_Lesen();
    // "Neu" (asks first)
    Q_INVOKABLE void Neu();
    // 0 first, 1 previous, 2 next, 3 last
    void Blaettern(int Richtung);
    void Loeschen();
    void Artikel_Hinzu();
    // the article as a new position (what the article list returned)
    bool Artikel_Uebernehmen(const QString& ArtikelNr);
    void Position_Loeschen();
    void Disposition_Alle_Ebenen();
    void Disposition_Erste_Ebene();
    void Lagerbuchung();
    void Drucken();
    void Bedarfsliste();
    void Zeiterfassung();
    void Nachkalkulation();
    void Kunden_Ermitteln();
    void Ins_Lager();
    void Liste();

    // the positions shown (in grid order) and the current one (-1 none)
    const QList<TFertigungsposition>& Positionen() const { return m_positionen; }
    int Aktuelle_Zeile() const;
    void Zeile_Waehlen(int Zeile);

    QLineEdit* ed_AuftragNr;
    QPushButton* btnAktualisieren;
    QPushButton* btnListe;
    QPushButton* btnNeu;
    QPushButton* btnErster;
    QPushButton* btnVorheriger;
    QPushButton* btnNaechster;
    QPushButton* btnLetzter;
    QPushButton* btnLoeschen;
    QPushButton* btnDrucken;
    QPushButton* btnSchliessen;
    QLabel* lbl_Eingabe;
    QComboBox* cb_Zustaendig;
    QPlainTextEdit* ed_Info;
    QCheckBox* cb_Material;
    QCheckBox* cb_Werkzeug;
    QCheckBox* cb_Pruefmittel;
    QTableWidget* brAufpos;
    QPushButton* btnArtikelHinzu;
    QPushButton* btnPositionLoeschen;
    QPushButton* btnDispositionAlle;
    QPushButton* btnDisposition;
    QPushButton* btnLagerbuchung;
    QPushButton* btnBedarfsliste;
    QPushButton* btnZeiterfassung;
    QPushButton* btnNachkalkulation;
    // the panels of the selected position
    QTabWidget* pc_Panels;
    QTreeWidget* Baum;
    QTableWidget* grdArbeit;
    QLabel* lbl_Kosten[4][2];  // material, parts, production, total: target, actual
    QProgressBar* pb_Kosten[4];
    // shows the panels of the current position (tree, operations, costs)
    void Panels_Anzeigen();

protected:
    void FormCreate() override;
    // a pending head edit is written when the window is left or closed
    void doDeactivate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void kopfZeigen();
    void kopfSpeichern();
    void knoepfe();
    void zelleGeaendert(QTableWidgetItem* item);
    void arbeitsgangGeaendert(QTableWidgetItem* item);
    void arbeitsgaengeZeigen(int TeileID);
    void meldung(const QString& text);
    // a form of another subsystem by class name; nullptr and "noch nicht
    // verfügbar" when it is not part of the program
    mv::vcl::Form* formular(const QString& klasse, QWidget* owner);

    std::unique_ptr<TFertigungsauftragPflege> m_pflege;
    QList<TFertigungsposition> m_positionen;
    int m_auftragNr = 0;
    bool m_fuellen = false;
    QList<TArbeitsgang> m_arbeitsgaenge;
};
