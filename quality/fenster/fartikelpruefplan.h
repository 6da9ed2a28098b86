#pragma once
// TFArtikel_Pruefplan: the article tab "Prüfplan" beside the certificates.
// It keeps the inspection protocols attached to the article (each a copy
// of a protocol master with its own leading and trailing text and the
// flag "print with the production order") and each protocol's inspection
// positions (count, description, nominal size, remark), and shows the
// article's inspection instruction and measuring equipment texts, edited
// on the article form's own record. Protocols come from the pick list
// TFPruefprotokoll_Liste2; every change is stored at once, position edits
// when the row is left, the header's texts when another protocol is
// chosen, and both when the article form saves (_Speichern).
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "core/forms/artikelreiterseite.h"
#include "core/forms/quorform_mv.h"
#include "quality/daten/datapruefprotokoll.h"

class QAction;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class TDBRichEdit;
namespace mv::db {
class DataSource;
}

class TFArtikel_Pruefplan : public TFQuorForm_MV, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Pruefplan")
public:
    Q_INVOKABLE explicit TFArtikel_Pruefplan(QWidget* owner = nullptr);
    ~TFArtikel_Pruefplan() override;

    // the article (an empty number lets go of it) and the host's article dataset
    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    // stores the edits of the shown protocol and position; an empty new
    // position is dropped. False when something failed (reported).
    Q_INVOKABLE bool _Speichern() override;
    // the pick list's answer: the masters' record numbers
    void _Protokolle_Uebernehmen(const QStringList& Satznummern);

    // "Neues Prüfprotokoll": the pick list, then the ticked masters attached
    void Neues_Pruefprotokoll();
    void Pruefprotokoll_Loeschen();
    void Neue_Position();
    void Positionen_Aktualisieren();
    void Position_Loeschen();
    void Positionen_Komplett_Loeschen();
    // switches the shown protocol's "print with the production order"
    void Drucken_Umschalten();

    const QList<TPruefplanKopf>& Koepfe() const { return m_koepfe; }
    const QList<TPruefplanPosition>& Positionen() const { return m_positionen; }
    // the shown protocol (SatzNummer 0: none)
    TPruefplanKopf Aktueller_Kopf() const;

    QStringList PruefprotokollStringliste;

    QTableWidget* grd_Pruefprotokolle;
    QPushButton* btn_NeuesPruefprotokoll;
    QPushButton* btn_PruefprotokollLoeschen;
    QTabWidget* pc_Pruefplan;
    QTableWidget* grd_Positionen;
    QPushButton* btn_NeuePosition;
    QPushButton* btn_PositionenAktualisieren;
    QPushButton* btn_PositionLoeschen;
    QAction* pmi_PositionenKomplettLoeschen;
    QTextEdit* re_VORSPANNTEXT;
    QTextEdit* re_NACHSPANNTEXT;
    TDBRichEdit* re_Pruefanweisung;
    TDBRichEdit* re_Messmittel;
    mv::db::DataSource* ds_Artikel;

protected:
    void FormCreate() override;
    void doDestroy() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void koepfeLaden(int SatzNummer = 0);
    void kopfZeigen(int Zeile);
    void positionenLaden();
    bool positionSpeichern(int Zeile);
    bool kopfSpeichern();
    TPruefplanPosition positionAus(int Zeile) const;
    void seitenTitel();

    T_dataPruefprotokoll* m_dienst;
    QString m_artikelNr;
    QList<TPruefplanKopf> m_koepfe;
    QList<TPruefplanPosition> m_positionen;
    int m_kopfZeile = -1;
    QString m_vorspannGezeigt, m_nachspannGezeigt;
    bool m_zeigt = false;
};
