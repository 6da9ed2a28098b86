#pragma once
// TFVertreter ("Außendienstmitarbeiter"): the sales agents with the
// customers and orders assigned to the chosen one; TFVertreterBearbeiten
// ("Bearbeiten von Vertreter") creates and changes one agent. Saving and
// deleting are TVertreterDienst's (in one transaction, errors reported).
#include <memory>

#include "core/forms/quorform_mv.h"
#include "partners/kunden/vertreter.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFVertreterBearbeiten : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVertreterBearbeiten")
public:
    explicit TFVertreterBearbeiten(QWidget* owner = nullptr);
    ~TFVertreterBearbeiten() override;

    // the agent shown (Nummer 0: a new one); after "Speichern" its number
    void Setzen(const TVertreter& Vertreter);
    TVertreter Vertreter;

    void btnSpeichernClick();

    QLineEdit *edt_Nachname, *edt_Vorname, *edt_Strasse, *edt_Plz, *edt_Ort, *edt_Telefon, *edt_Mobil, *edt_Email,
        *edt_Fax;
    QPlainTextEdit *mem_Provision, *mem_Bemerkung;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;
    mv::db::Transaction* ta_Vertreter;

private:
    std::unique_ptr<TVertreterDienst> m_dienst;
};

class TFVertreter : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVertreter")
public:
    explicit TFVertreter(QWidget* owner = nullptr);
    ~TFVertreter() override;

    void _Vertreter_Laden();
    // the customers and orders of the highlighted agent
    void _Zuordnungen_Laden();
    void Neu();
    void Bearbeiten();
    void Loeschen();
    // the highlighted agent's number (0 when the list is empty)
    int Aktuelle_Nummer() const;

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grd_Vertreter;
    QTabWidget* pc_Zuordnung;
    mv::comp::TwowDBGrid* grd_Kunden;
    mv::comp::TwowDBGrid* grd_Auftraege;
    QPushButton *btn_Neu, *btn_Bearbeiten, *btn_Loeschen, *btn_Umsatz, *btn_Aktualisieren, *btn_Schliessen;
    mv::db::Transaction* ta_View;
    mv::db::Query *qry_Vertreter, *qry_Kunden, *qry_Auftraege;
    mv::db::DataSource *ds_Vertreter, *ds_Kunden, *ds_Auftraege;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void bearbeiten(int Nummer);
    std::unique_ptr<TVertreterDienst> m_dienst;
    bool m_geoeffnet = false;
};
