#pragma once
// TFArtikel_Kostenentwicklung (page "Kostenentwicklung"): per customer
// order position of the article its revenue, actual material and
// production cost, profit and cost per unit; the title "Auftrags-~nummer *"
// opens the order, the button the post-calculation of the article's orders.
// Costs the database cannot compute yet (procedures of later areas) count
// as 0.
#include "core/forms/artikelreiterseite.h"
#include "articles/reiter/artikelreiter.h"

class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}

class TFArtikel_Kostenentwicklung : public TArtikelReiter, public IArtikelReiterSeite {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Kostenentwicklung(QWidget* owner = nullptr);
    ~TFArtikel_Kostenentwicklung() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    void _AuftraegeKostenErmitteln();
    void Auftrag_Oeffnen();

    QPushButton* btn_Nachkalkulation;
    mv::comp::TwowDBGrid* grd_Kostenentwicklung;
    mv::db::Transaction* ta_Kosten;
    mv::db::Query* qry_Kostenentwicklung;
    mv::db::DataSource* ds_Kostenentwicklung;

protected:
    void Neu_Laden() override { _AuftraegeKostenErmitteln(); }
    void doDestroy() override;
};
