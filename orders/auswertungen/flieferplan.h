#pragma once
// TFLieferplanauf_Uebersicht ("Lieferplanaufträge Übersicht"): the open
// positions of all delivery-schedule orders with their coverage from stock,
// from stock orders and in total, and a coloured coverage status.
// TFLieferplanauf_Deckung ("Lieferplanaufträge Deckung"): for one article the
// open positions of schedule and stock orders side by side. The coverage
// comes from the database procedure LIEFERPLAN_DECKUNG; without it the
// coverage columns stay empty (said once). The overview is a list window of
// the kit.
#include "core/forms/listenfenster.h"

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

class TFLieferplanauf_Uebersicht : public TFListenfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFLieferplanauf_Uebersicht(QWidget* owner = nullptr);
    ~TFLieferplanauf_Uebersicht() override;

    Q_INVOKABLE void _Aktualisieren();
    // the coverage detail of the highlighted row's article
    void Deckungsdetail();

    // the kit's parts under the names of this window
    mv::comp::TInfoPanel* const& ip_Header = ip_Kopf;
    mv::comp::TwowDBGrid* const& wowgrd_LieferplanUebersicht = grd_Liste;
    mv::db::Transaction* const& taListe = ta_Liste;
    mv::db::Query* const& ibAuftrag = qry_Liste;
    mv::db::DataSource* const& dsAuftrag = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    bool m_geladen = false;
    // false while the kit sets the list up: it is read when shown
    bool m_bereit = false;
};

class TFLieferplanauf_Deckung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFLieferplanauf_Deckung(QWidget* owner = nullptr);
    ~TFLieferplanauf_Deckung() override;

    Q_INVOKABLE void _Anzeigen(const QString& ArtikelNr);

    mv::comp::TInfoPanel* ip_Header;
    mv::comp::TwowDBGrid* wowDBGrid1;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* taListe;
    mv::db::Query* ibAuftrag;
    mv::db::DataSource* dsAuftrag;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
};

namespace lieferplanfarben {
// colours the STATUS cells of the schedule rows of a grid
void Status_Faerben(mv::comp::TwowDBGrid* Grid);
} // namespace lieferplanfarben
