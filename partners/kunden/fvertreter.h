#pragma once
// TFVertreter ("Außendienstmitarbeiter"): the sales agents with the
// customers and orders assigned to the chosen one; TFVertreterBearbeiten
// ("Bearbeiten von Vertreter") creates and changes one agent, modally, on
// the record base (its own head: the agent's number is the key). Saving and
// deleting are TVertreterDienst's (in one transaction, errors reported).
// The window is a list window of the kit with the customers and orders on
// pages below the list.
#include <memory>

#include "core/forms/listenfenster.h"
#include "core/forms/satzfenster.h"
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

class TFVertreterBearbeiten : public TFSatzfenster {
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

protected:
    // the agent of the number (empty: a new one); false when it is not there
    bool Kopf_Laden(const QString& Schluessel) override;
    // the service writes the agent; false (told) keeps the dialog open
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override { Setzen(Vertreter); }
    // typed values differ from the agent shown: a notice does not read over them
    bool Kopf_Geaendert() const override;
    // closing drops what was typed without a question, as it always did
    bool closeQuery() override;

private:
    // the agent as the controls hold it
    TVertreter eingabe() const;
    std::unique_ptr<TVertreterDienst> m_dienst;
};

class TFVertreter : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVertreter")
public:
    explicit TFVertreter(QWidget* owner = nullptr);
    ~TFVertreter() override;

    void _Vertreter_Laden();
    // the customers and orders of the highlighted agent
    void _Zuordnungen_Laden();
    void Bearbeiten();
    // the highlighted agent's number (0 when the list is empty)
    int Aktuelle_Nummer() const;

    // the list base's grid, query and buttons under the names the layouts,
    // rights and callers know
    mv::comp::TwowDBGrid* grd_Vertreter;
    QTabWidget* pc_Zuordnung;
    mv::comp::TwowDBGrid* grd_Kunden;
    mv::comp::TwowDBGrid* grd_Auftraege;
    QPushButton *btn_Bearbeiten, *btn_Umsatz;
    mv::db::Transaction* ta_View;
    mv::db::Query *qry_Vertreter, *qry_Kunden, *qry_Auftraege;
    mv::db::DataSource *ds_Vertreter, *ds_Kunden, *ds_Auftraege;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
    QString Reihenfolge() const override { return QStringLiteral("Order By NACHNAME, VORNAME"); }
    void Geladen() override { _Zuordnungen_Laden(); }
    void Satz_Neu() override { bearbeiten(0); }
    void Satz_Aendern(const QString& Schluessel) override { bearbeiten(Schluessel.toInt()); }
    void Satz_Loeschen(const QString& Schluessel) override;

private:
    void bearbeiten(int Nummer);
    std::unique_ptr<TVertreterDienst> m_dienst;
};
