#pragma once
// TFReklAuswert ("Auswertung von Reklamationen"): the complaints of a period
// (and a customer) as a list with the costs each caused, or one of four pie
// charts: complained order positions among all, complaints per customer,
// per reason, complaint costs against turnover. "Berechnen" counts the
// list and sums its costs; "Drucken" prints the list as "ReklaAuswert".
// Title clicks open the order, the original order, the complaint (modal), the article and the
// complaint report of a row.
#include "core/forms/quorform_mv.h"
#include "platform/db/memorydataset.h"
#include "quality/daten/reklauswertung.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TDruckknopf;
class TKnopfzeile;
class TKreisdiagramm;

class TFReklAuswert : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFReklAuswert")
public:
    // the list's columns
    enum Spalte { sp_Datum, sp_AuftragNr, sp_Pos, sp_KundenNr, sp_Kunde, sp_OriginalAuftragNr, sp_OriginalPos,
                  sp_ArtikelNr, sp_Artikelbez, sp_Grund, sp_Problem, sp_Kosten, sp_ReklBericht };

    Q_INVOKABLE explicit TFReklAuswert(QWidget* owner = nullptr);
    ~TFReklAuswert() override;

    TReklAuswertFilter Filter() const;
    // runs the chosen kind of evaluation
    void Aktualisieren();
    // counts the list and sums its costs into the two labels
    void Berechnen();
    void Drucken();
    // a title click on the list: what the row's cell of that column names
    void Titel_Geklickt(int Spalte);
    const QList<TReklAuswertZeile>& Zeilen() const { return m_zeilen; }

    QDateEdit* dtp_DatumVon;
    QDateEdit* dtp_DatumBis;
    QComboBox* cb_Kunde;
    QButtonGroup* rg_Auswertungsart;
    QButtonGroup* rg_Sortierung;
    QStackedWidget* pc_Seiten;
    QTableWidget* grd_Reklamationen;
    QLabel* lbl_Anzahl;
    QLabel* lbl_Summe;
    QCheckBox* CBProzent;
    TKreisdiagramm* Chart;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;
    QPushButton* BtSumme;
    QPushButton* BtExportExcel;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void listeZeigen();
    void torteZeigen(const QString& Titel, const QList<TReklAnteil>& Anteile, bool ZweiFarben);
    void torteMalen();

    TKnopfzeile* m_knoepfe;
    TDruckknopf* m_druck;
    QList<TReklAuswertZeile> m_zeilen;
    mv::db::MemoryDataSet m_liste;
    QList<TReklAnteil> m_anteile;
    bool m_zweiFarben = false;
};
