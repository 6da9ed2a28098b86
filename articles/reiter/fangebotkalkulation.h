#pragma once
// TFArtikel_AngebotKalkulation (page "Angebote / Kalkulation"): the
// quotation positions of the article, whether a pre-calculation article of
// the same number exists (and creating it), and the outside calculation
// file (ARTIKEL.EXTERNE_KALKULATION_PFAD, edited through the host's article
// dataset), which is opened with the desktop's program for its type and
// never started as a program.
#include "core/forms/artikelreiterseite.h"
#include "articles/reiter/artikelreiter.h"

class QCheckBox;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}
namespace mv::vcl {
class DBEdit;
}

class TFArtikel_AngebotKalkulation : public TArtikelReiter, public IArtikelReiterSeite {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_AngebotKalkulation(QWidget* owner = nullptr);
    ~TFArtikel_AngebotKalkulation() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    void _AngeboteErmitteln();
    void Angebot_Oeffnen();
    void Vorkalkulation_Aufrufen();
    void Externe_Kalkulation_Oeffnen();
    void Externe_Kalkulation_Leeren();
    void Externe_Kalkulation_Aufrufen();

    mv::comp::TwowDBGrid* grd_Angebote;
    QCheckBox* cb_VkArtikel;
    QPushButton* btn_Vorkalkulation;
    mv::vcl::DBEdit* edt_ExterneKalkulation;
    QPushButton* btn_ExtKalkAufrufen;
    QPushButton* btn_ExtKalkOeffnen;
    QPushButton* btn_ExtKalkLeeren;
    mv::db::Transaction* ta_Lokal;
    mv::db::Query* qry_Angebote;
    mv::db::DataSource* ds_Angebote;
    mv::db::DataSource* ds_Artikel;

protected:
    void Neu_Laden() override { _AngeboteErmitteln(); }
    void doDestroy() override;

private:
    bool pfadSetzen(const QString& pfad);
};
