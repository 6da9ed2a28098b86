#pragma once
// TFKundenRabattgruppen ("Kunden-Rabattgruppen"): which discount groups a
// customer has, with validity and percent. An assignment is a PREISE row of
// kind "R" (customer, discount group, validity, percent); documents apply
// the percent of the customer's assignment for the article's discount
// group. Two pages, each a kit list with the assignments of its highlighted
// row as detail rows: customers (searched by "Suchname%") with their groups,
// and groups with their customers. The service TKundenRabatte reads and
// writes the assignments; "Speichern" of a page writes its rows, "Löschen"
// deletes at once, leaving a customer or group and closing with rows not
// saved ask first. Every open window of it follows what another one saved.
#include "core/forms/listenfenster.h"
#include "core/forms/seitenfenster.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class TKundenRabatte;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
}

// A page: the customers (Kunden) or the discount groups, the assignments of
// the highlighted one under it.
class TFRabattzuordnungSeite : public TFListenfenster {
    Q_OBJECT
public:
    TFRabattzuordnungSeite(bool Kunden, TKundenRabatte* Dienst, QWidget* owner);

    // writes the assignments changed on the page and reads them again;
    // false (told) when one was refused: it stays as edited
    bool Zuordnungen_Speichern();

    QLineEdit* edt_Suchname = nullptr;
    QPushButton* btn_ZuordnungNeu;
    QPushButton* btn_ZuordnungLoeschen;
    QPushButton* btn_ZuordnungSpeichern;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    bool Detail_Vorbelegen(mv::db::DataSet& Zeile) override;
    TErgebnis<> Detail_Schreiben(const TZeile& Zeile, TAenderung::Art Art) override;

private:
    std::optional<QList<QVariantMap>> zuordnungen(const QString& Master);
    bool m_kunden;
    TKundenRabatte* m_dienst;
};

class TFKundenRabattgruppen : public TFSeitenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKundenRabattgruppen")
public:
    explicit TFKundenRabattgruppen(QWidget* owner = nullptr);
    ~TFKundenRabattgruppen() override;

    // "Speichern" of a page: its assignments written (false: told, kept as edited)
    bool _Zuordnung_KundeRabattgruppe_Speichern();
    bool _Zuordnung_RabattgruppeKunde_Speichern();

    TFRabattzuordnungSeite* Kundenseite;
    TFRabattzuordnungSeite* Gruppenseite;

    mv::comp::TInfoPanel* ip_Kopf;
    QTabWidget* const& pc_Seiten = Reiter;
    QLineEdit* edt_Suchname;
    mv::comp::TwowDBGrid* grd_KundenKR;
    mv::comp::TwowDBGrid* grd_KundeRabattgruppen;
    mv::comp::TwowDBGrid* grd_Rabattgruppen;
    mv::comp::TwowDBGrid* grd_RabattgruppeKunden;
    QPushButton* btn_Neu1;
    QPushButton* btn_Loeschen1;
    QPushButton* btn_Speichern1;
    QPushButton* btn_Neu2;
    QPushButton* btn_Loeschen2;
    QPushButton* btn_Speichern2;

    // the masters' queries and the assignments' rows of the two pages
    mv::db::Query* qry_KundenKR;
    mv::db::DataSource* dat_KundenKR;
    mv::db::DataSet* qry_KundeRabattgruppen;
    mv::db::DataSource* dat_KundeRabattgruppen;
    mv::db::Query* qry_Rabattgruppen;
    mv::db::DataSource* dat_Rabattgruppen;
    mv::db::DataSet* qry_RabattgruppeKunden;
    mv::db::DataSource* dat_RabattgruppeKunden;

private:
    TKundenRabatte* m_dienst;
};
