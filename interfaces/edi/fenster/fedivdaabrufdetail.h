#pragma once
// TFEDI_VDA_Lieferabruf_Detail_Eingang "EDI-VDA - Lieferabruf-Detail
// (Eingang)": one incoming VDA call-off transmission: its head, its article
// call-offs and, for the current article call-off, the schedule lines beside
// the customer's delivery-schedule order positions of the article, paired
// by date (TEDI_VDA_Abrufdeckung), with the delivery address, the load
// carrier, the call-off text and the forecast horizons on the information
// bar. It creates a delivery-schedule order for a schedule line and assigns
// an article to an article call-off; nothing else of the call-off is
// written.
#include <QList>
#include <QPair>
#include <QSet>
#include <QVariantMap>
#include <functional>

#include "core/forms/quorform_mv.h"
#include "interfaces/vda/daten/abrufabgleich.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolBox;
class QTreeWidget;
class TDM_EDI_VDA;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class MemoryDataSet;
}

class TFEDI_VDA_Lieferabruf_Detail_Eingang : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_VDA_Lieferabruf_Detail_Eingang")
public:
    explicit TFEDI_VDA_Lieferabruf_Detail_Eingang(QWidget* owner = nullptr);
    ~TFEDI_VDA_Lieferabruf_Detail_Eingang() override;

    // the transmission (511 number) and its incoming transfer; loaded when
    // the window is shown
    Q_INVOKABLE void _Oeffnen(int Nummer511, int NummerEdiIn);

    // head and article call-offs read again, with the article check
    void _Laden();
    // the current article call-off's lists built again
    void _Artikel_Laden();
    // "Neuer Auftrag" for the current schedule line
    void _Neuer_Auftrag();
    // "Aktualisieren" on "Artikeldaten": the customer's part number as article
    void _Artikel_Zuordnen();
    // "Analyse": the measures that bring the delivery-schedule orders in line
    // with the call-off (also at the end of every article load)
    void _Analyse();
    // "Automatischer Abgleich": the measures carried out, then the article
    // loaded again
    void _Automatischer_Abgleich();
    // A delivery-schedule order for one schedule line without asking for
    // it: the article's sales price and VAT, its surcharge positions, a
    // forecast measure; false when none was made.
    bool _Auftrag_Automatisch(bool Hinweise, double Menge, const QDate& Termin, int Nummer513Ar);
    const TEDI_VDA_Abgleich& Abgleich() const { return m_abgleich; }
    // "Bemerkung *": the current line's remark in the text dialog
    void _Bemerkung_Bearbeiten();
    // the other list goes to the row that belongs to the current one
    void _ForeCast_Folgen();
    void _Abrufe_Folgen();

    // the lists as shown
    const QList<QVariantMap>& Artikelabrufe() const { return m_artikel; }
    const QList<QVariantMap>& Abrufe() const { return m_abrufe; }
    const QList<QVariantMap>& ForeCast() const { return m_forecast; }
    // the current rows (empty maps for none)
    QVariantMap Aktueller_Artikelabruf() const;
    QVariantMap Aktueller_Abruf() const;
    QVariantMap Aktueller_ForeCast() const;
    // moves the lists (row index)
    void Artikelabruf_Waehlen(int Zeile);
    void Abruf_Waehlen(int Zeile);
    void ForeCast_Waehlen(int Zeile);
    // a page of the information bar shows its caption red
    bool Seite_Rot(const QString& Titel) const;

    QLabel* lbl_Nummer;
    QLabel* lbl_EDI_Eingang_Nr;
    QLabel* lbl_VDA_Kunde;
    mv::comp::TwowDBGrid* wwDBGrid_Artikel;
    mv::comp::TwowDBGrid* wwDBGrid_Abrufe;
    mv::comp::TwowDBGrid* wwDBGrid_ForeCast;
    QPlainTextEdit* Memo_Artikel_Status;
    QPlainTextEdit* Memo_Abruf_Status;
    QPlainTextEdit* Memo_ForeCast_Status;
    QToolBox* AdvNavBar_Info;
    QPlainTextEdit* Memo_Info;
    QPlainTextEdit* Memo_Lieferabruf_Text;
    QLabel* lbl_Lieferadresse;
    QLabel* img_Lieferadresse;
    QLabel* img_Ladungstraeger_1;
    QLabel* img_Ladungstraeger_2;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neuer_Auftrag;
    QPushButton* btn_Abrufe_Decken;
    QPushButton* btn_Artikel_Zuordnen;
    QPushButton* btn_Artikel;
    QPushButton* btn_ForeCast;
    QPushButton* btn_Ladungstraeger_Zuordnung;
    QPushButton* btn_Palettenart;
    QPushButton* btn_Schliessen;
    QTreeWidget* grd_Massnahmen;
    QPushButton* btn_Analyse;
    QPushButton* btn_Automatischer_Abgleich;
    QCheckBox* cb_Nur_Menge;
    QCheckBox* cb_Erzeugen;
    QCheckBox* cb_Menge;
    QCheckBox* cb_Termin;
    QCheckBox* cb_Automatische_Hinweise;

protected:
    void doShow() override;
    void doDestroy() override;

private:
    void anzeigen(mv::db::MemoryDataSet* t, const QList<QVariantMap>& zeilen);
    int zeile(const mv::db::MemoryDataSet* t) const;
    void waehlen(mv::db::MemoryDataSet* t, int zeile);
    void infoZeile(const QString& text);
    void seiteFaerben(int seite, bool rot);
    void infoAnzeigen();
    void neuerAuftragPruefen();
    bool wahl(const QString& frage);
    // the quantity-contract position for a new order of the article call-off
    // (empty when there is none); false when the user stopped
    bool vertragWaehlen(const QVariantMap& Artikelabruf, QVariantMap& Vertrag);
    void massnahmenZeigen();
    // the unloading point's address into the new order; what went wrong is shown
    void lieferadresseSchreiben(int AuftragNr);

    TDM_EDI_VDA* m_dm;
    int m_nummer511 = 0;
    int m_nummerEdiIn = 0;
    bool m_geladen = false;
    bool m_folgen = false;  // one list follows the other: no echo back
    QVariantMap m_kopf;
    QVariantMap m_adresse;
    QVariantMap m_ladungstraeger;
    int m_fixierung = 0;
    int m_planung = 0;
    QList<QVariantMap> m_artikel;
    QList<QVariantMap> m_abrufe;
    QList<QVariantMap> m_forecast;
    TEDI_VDA_Abgleich m_abgleich;
    mv::db::MemoryDataSet* mt_Artikel;
    mv::db::MemoryDataSet* mt_Abrufe;
    mv::db::MemoryDataSet* mt_ForeCast;
    mv::db::DataSource* ds_Artikel;
    mv::db::DataSource* ds_Abrufe;
    mv::db::DataSource* ds_ForeCast;
    QList<QPair<QLabel*, std::function<QString()>>> m_infoFelder;
    QSet<int> m_rot;
};
