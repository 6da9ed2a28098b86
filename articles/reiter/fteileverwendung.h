#pragma once
// TFArtikel_Teileverwendung (page "Teileverwendung"): the articles whose
// bill of materials holds this article; the title "Artikelnummer *" opens
// the parent article, the popup hands the list to the CSV export.
#include "core/forms/artikelreiterseite.h"
#include "articles/reiter/artikelreiter.h"

class QLabel;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}

class TFArtikel_Teileverwendung : public TArtikelReiter, public IArtikelReiterSeite {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Teileverwendung(QWidget* owner = nullptr);
    ~TFArtikel_Teileverwendung() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    void _ArtikelErmitteln();
    void Artikel_Oeffnen();
    void CSV_Export();

    QLabel* lbl_Hinweis;
    mv::comp::TwowDBGrid* grd_Teileverwendung;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Teileverwendung;
    mv::db::DataSource* ds_Teileverwendung;

protected:
    void Neu_Laden() override { _ArtikelErmitteln(); }
    void doDestroy() override;
};
