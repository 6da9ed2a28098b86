#pragma once
// The two windows of the order form around quantity contracts:
//  - TFMengenkontraktAuswahl ("Übersicht über verfügbare Mengenkontrakte"):
//    the contract positions of one article, prefiltered on the order's
//    customer and on open contracts; the caller sets ArtikelNr and KundenNr,
//    shows it modally and reads Gewaehlt_AuftragNr / Gewaehlt_AufPos (-1 when
//    nothing was taken over);
//  - TFAbrufPos ("Abrufe"): the call-off positions of a contract position
//    with the sums ordered, delivered and missing; the caller fills the two
//    filter edits and the contract texts, runs _Aktualisieren, shows it
//    modally and reads its choice ("ABRUF": make a new call-off order;
//    nothing chosen: nothing). It frees itself when it closes.
// Filter values are bound; order and position filters must be whole numbers.
// The contract picker is a picker list of the kit.
#include "core/forms/listenfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFMengenkontraktAuswahl : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(QString ArtikelNr MEMBER ArtikelNr)
    Q_PROPERTY(QString KundenNr MEMBER KundenNr)
    Q_PROPERTY(int Gewaehlt_AuftragNr MEMBER Gewaehlt_AuftragNr)
    Q_PROPERTY(int Gewaehlt_AufPos MEMBER Gewaehlt_AufPos)
public:
    explicit TFMengenkontraktAuswahl(QWidget* owner = nullptr);
    ~TFMengenkontraktAuswahl() override;

    QString ArtikelNr;
    QString KundenNr;
    int Gewaehlt_AuftragNr = -1;
    int Gewaehlt_AufPos = -1;

    Q_INVOKABLE void _Aktualisieren();
    // the picker's "Übernehmen"; false when nothing was taken over (no rows,
    // or a done contract declined)
    bool Uebernehmen();
    void Abbrechen();

    QLineEdit* edt_KundenNr;
    QPushButton* btn_KundenListe;
    QComboBox* cbx_Status;
    mv::comp::TInfoPanel* ip_Liste;
    // the kit's parts under the names of this window
    mv::comp::TwowDBGrid* const& grd_Mengenkontrakte = grd_Liste;
    mv::db::Transaction* const& ta_Lokal = ta_Liste;
    mv::db::Query* const& qry_Mengenkontrakte = qry_Liste;
    mv::db::DataSource* const& ds_Mengenkontrakte = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;

private:
    bool m_uebernommen = false;
};

class TFAbrufPos : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer edAuftragNr edAufPos")
    Q_PROPERTY(QString Mengenkontrakt_AuftragNr MEMBER Mengenkontrakt_AuftragNr)
    Q_PROPERTY(QString Mengenkontrakt_AufPos MEMBER Mengenkontrakt_AufPos)
public:
    explicit TFAbrufPos(QWidget* owner = nullptr);
    ~TFAbrufPos() override;

    // the contract order and position as texts (for a further call-off)
    QString Mengenkontrakt_AuftragNr;
    QString Mengenkontrakt_AufPos;

    Q_INVOKABLE void _Aktualisieren();
    void Neuer_Abrufauftrag();
    void Schliessen();
    // the sums of the list: ordered, delivered
    double Summe_Bestellt() const { return m_bestellt; }
    double Summe_Geliefert() const { return m_geliefert; }

    QLineEdit* edAuftragNr;
    QLineEdit* edAufPos;
    QLabel* pnlBestellt;
    QLabel* pnlGeliefert;
    QLabel* pnlFehlt;
    QPushButton* btn_NeuerAbrufauftrag;
    QPushButton* btn_WeitereAbrufpos;
    // the kit's parts under the names of this window
    mv::comp::TwowDBGrid* const& grdMKAbrufe = grd_Liste;
    mv::db::Transaction* const& ta_Lokal = ta_Liste;
    mv::db::Query* const& qryAufpos = qry_Liste;
    mv::db::DataSource* const& dsAufpos = ds_Liste;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    void summenZeigen();
    // false while the kit sets the list up: the caller reads it
    bool m_bereit = false;
    bool m_neu = false;
    double m_bestellt = 0;
    double m_geliefert = 0;
};
