#pragma once
// TFArtikel_Verkauf (page "Verkauf"): the article's sales prices (PREISE,
// kind "P"), edited in the tab's local transaction, and the sales flags of
// the article (edited through the host's article dataset). The invoice
// positions and the commands that open price definitions, turnover
// statistics and invoices wait for the invoicing and controlling areas.
#include "articles/reiter/artikelreiter.h"

class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}

class TFArtikel_Verkauf : public TArtikelReiter {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Verkauf(QWidget* owner = nullptr);
    ~TFArtikel_Verkauf() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel);
    Q_INVOKABLE bool _Speichern();
    void _Verkaufspreise_Ermitteln();
    void Neu();
    void Loeschen();

    mv::comp::TwowDBGrid* grd_Preise;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    mv::db::Transaction* ta_Lokal;
    mv::db::Query* qry_Preise;
    mv::db::DataSource* ds_Preise;
    mv::db::DataSource* ds_Artikel;

protected:
    void Neu_Laden() override { _Verkaufspreise_Ermitteln(); }
    void doDestroy() override;

private:
    bool posten();
    QString m_kundenNr;
};
