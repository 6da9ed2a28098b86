#pragma once
// TFArtikel_Einkauf (page "Einkauf"): the article's ordering data (ARTIKEL
// columns, edited through the host's article dataset and saved with the
// article) and its purchase prices (PREISE_EK, kind "P", part kind "A"),
// edited in the tab's local transaction: sorted by the chosen key and
// direction (by supplier: the supplier's name and the entry order, both in
// that direction), with the net price per unit computed for each row.
// Beside them the article's purchase-document positions (coloured by
// document kind) and goods receipts, read-only; the commands that create
// or open purchase documents reach the purchasing area's windows by class
// name (the user is told when the program is linked without it).
#include "core/forms/artikelreiterseite.h"
#include "articles/reiter/artikelreiter.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TDBRichEdit;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}

class TFArtikel_Einkauf : public TArtikelReiter, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Einkauf(QWidget* owner = nullptr);
    ~TFArtikel_Einkauf() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    // posts a pending price edit, commits and reloads the prices; false
    // when the database refused the row (reported; the edit stays)
    Q_INVOKABLE bool _Speichern() override;
    void _Einkaufspreise_Ermitteln();
    void _BestellungenErmitteln();
    void _LieferungenErmitteln();
    // "Neue Bestellung" (Stammlieferant) or from the price row (Preislieferant)
    void _Bestellung_erzeugen(bool AusPreisposition);
    void Neu();
    void Loeschen();

    QGroupBox* gb_Preise;
    QButtonGroup* rg_Sortierung;
    QRadioButton* rb_Absteigend;
    mv::comp::TwowDBGrid* grd_Preise;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    TDBRichEdit* re_Bestelltext;
    mv::comp::TwowDBGrid* grd_Bestellungen;
    mv::comp::TwowDBGrid* grd_Lieferungen;
    QPushButton* btn_NeueBestellung;
    QPushButton* btn_BestellungPreislieferant;
    QPushButton* btn_PreiseDefinitionen;
    QPushButton* btn_Bestelluebersicht;
    QPushButton* btn_Wareneingangsliste;
    mv::db::Transaction* ta_Lokal;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Bestellungen;
    mv::db::DataSource* ds_Bestellungen;
    mv::db::Query* qry_Lieferungen;
    mv::db::DataSource* ds_Lieferungen;
    mv::db::Query* qry_Preise;
    mv::db::DataSource* ds_Preise;
    mv::db::DataSource* ds_Artikel;

protected:
    void Neu_Laden() override
    {
        _BestellungenErmitteln();
        _LieferungenErmitteln();
        _Einkaufspreise_Ermitteln();
    }
    void doDestroy() override;

private:
    bool posten();
};
