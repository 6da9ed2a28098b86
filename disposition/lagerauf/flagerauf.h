#pragma once
// TFLagerAuf ("Fertigungsauftrag (interne Fertigung)"): one production order
// at a time, its head and its positions in a grid, and the commands that
// dispose, book, print and link the selected position. The rules live in
// TFertigungsauftragPflege; the window shows and asks.
#include <QList>
#include <QStringList>
#include <memory>

#include "core/forms/belegfenster.h"
#include "core/launcher/formuebergabe.h"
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
class TqvFormData;

class TFLagerAuf : public TFBelegfenster {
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
    Q_INVOKABLE void Positionen_Lesen() override;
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

    // the refresh message of other windows (action code and name=value lines):
    // "Aktualisieren" when it is addressed to this window (FENSTERHANDLE), names
    // the shown order (AUFTRAGNR) and its action is 1 or 2; always answers 1
    int _Nachricht_Empfangen(quint8 Aktion, const QString& Text);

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
    QTableWidget* grdBelege;
    QLabel* lbl_BelegeSumme;
    QTableWidget* grd_SummAnforderung;
    // the recorded times of the position ("Ausgeführte Arbeitsgänge")
    QTableWidget* grdZeit;
    QLabel* lbl_ZeitSumme;
    // the side pager's data: filing id and DMS group of the shown order
    TqvFormData* qvFormData_ESB;
    // shows the panels of the current position (tree, operations, costs)
    void Panels_Anzeigen();
    // the documents of the current position and the requisitions of the order
    void Belege_Anzeigen();
    void Anforderungen_Anzeigen();
    // a document by kind: 1/2 purchase document, 5 delivery note to a supplier
    void _Beleg_Oeffnen(int BelegArt, int BelegNr);
    const QList<TPositionsbeleg>& Belege() const { return m_belege; }

    // the tree's menu, on the selected node
    void Baum_Teil_Aufrufen();
    void Baum_Anforderung_Aufrufen();
    void Baum_Bestellung_Aufrufen();
    void Baum_Lager_Aufrufen();
    // the editor of an operation's text; the text written when it closes
    void Arbeitsgang_Bearbeiten(int Zeile);
    // what the editor writes when it closes (rich text, stored normalised)
    bool Arbeitsgangtext_Speichern(int Zeile, const QString& RTF);

    // F2 in the info column: the text editor of the position's info (opened by
    // class name); what it answers is written with the position rules
    void Info_Bearbeiten(int Zeile);
    bool Info_Speichern(int Zeile, const QString& Text);

    // the times of the current position (of one cost centre when given)
    void _Zeiterfassung_Anzeigen(const QString& KostenSt = QString());
    const TZeiterfassung& Zeiten() const { return m_zeiten; }
    // an operation chosen in its grid: the times of its cost centre
    void Arbeitsgang_Gewaehlt(int Zeile);
    // F8 in the operations: the cost-centre list; the pick becomes KOSTST
    void Kostenstelle_Waehlen();
    // the title "Kosten-stelle *": the cost-centre form of the operation
    void Kostenstelle_Oeffnen();
    // the pick button of the "Kunde" column: the customer list
    void Kunde_Waehlen();
    // "Bestehende Reservierungen" of the order
    void Reservierungen_Anzeigen();
    // the head panel's task commands (tasks are the communication area's)
    void Aufgabe_Neu();
    void Aufgaben_Bearbeiten();
    // what the side pager shows of the order
    void _Seitenleiste_Fuellen();

    // the purchase and supplier commands of the current position
    void Lieferschein_Lieferant_Erstellen();
    void Lieferung_Lieferant_Sehen();
    void Bestellungen_Position();
    void Bestellungen_Auftrag();

protected:
    void FormCreate() override;
    // the head is the window's own: read by the maintenance rules, written as
    // it is edited
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override;
    void Beleg_Geladen() override;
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
    // a column of a position changed through the service; a failed write reported
    bool feldAendern(int Nummer, const QString& Feld, const QVariant& Wert, QString& Meldung);
    // a form of another subsystem by class name; nullptr, and the user told,
    // when it is not part of the program
    // the window of the class made with the key (none: the window opens
    // without a record), or nullptr and the user told
    mv::vcl::Form* formular(const QString& klasse, QWidget* owner, const TFormularSchluessel& schluessel = {});

    std::unique_ptr<TFertigungsauftragPflege> m_pflege;
    QList<TFertigungsposition> m_positionen;
    int m_auftragNr = 0;
    bool m_fuellen = false;
    // an order was opened: its first position becomes the current one
    bool m_geoeffnet = false;
    QList<TArbeitsgang> m_arbeitsgaenge;
    QList<TPositionsbeleg> m_belege;
    QList<TSummAnforderung> m_anforderungen;
    TZeiterfassung m_zeiten;
    // whether the tasks are there (IAufgaben); tells the user when not
    bool aufgabenDa();
    // the overview of the purchase positions of the order (one part and
    // position when given)
    void bestelluebersicht(const QString& TeileNr, int Pos, bool nurErledigt, QWidget* owner);
};
