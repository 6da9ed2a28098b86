#pragma once
// TFArtikel_Verkauf (page "Verkauf"): the article's sales prices (PREISE,
// kind "P"), edited in the tab's local transaction, and the sales flags of
// the article (edited through the host's article dataset), and the
// article's invoice positions, read-only. Invoices and the turnover
// statistics are reached by class name (the user is told when the program
// is linked without them).
#include "core/forms/artikelreiterseite.h"
#include "articles/reiter/artikelreiter.h"

class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}

class TFArtikel_Verkauf : public TArtikelReiter, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Verkauf(QWidget* owner = nullptr);
    ~TFArtikel_Verkauf() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    Q_INVOKABLE bool _Speichern() override;
    void _Verkaufspreise_Ermitteln();
    void _RechnungenErmitteln();
    void Neu();
    void Loeschen();

    mv::comp::TwowDBGrid* grd_Preise;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    mv::comp::TwowDBGrid* grd_Rechnungen;
    QPushButton* btn_PreiseDefinitionen;
    QPushButton* btn_Umsatzauswertung;
    mv::db::Transaction* ta_Lokal;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Rechnungen;
    mv::db::DataSource* ds_Rechnungen;
    mv::db::Query* qry_Preise;
    mv::db::DataSource* ds_Preise;
    mv::db::DataSource* ds_Artikel;

protected:
    void Neu_Laden() override
    {
        if (posten()) {
            _Verkaufspreise_Ermitteln();
            _RechnungenErmitteln();
        }
    }
    void doDestroy() override;

private:
    bool posten();
    QString m_kundenNr;
};
