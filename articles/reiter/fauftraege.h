#pragma once
// TFArtikel_Auftraege (upper half of the page "Aufträge / Lieferstatistik"):
// the customer-order positions holding the article, with the filters
// customer, due-date range and status, a sort order the user composes from
// four entries, the sums and the colouring of cancelled rows and of the
// stock coverage. Filters are bound values. The parts-list containment
// needs the disposition area's production parts and stays disabled until
// that area is built.
#include "core/forms/artikelreiterseite.h"
#include "articles/reiter/artikelreiter.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}

class TFArtikel_Auftraege : public TArtikelReiter, public IArtikelReiterSeite {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFArtikel_Auftraege(QWidget* owner = nullptr);
    ~TFArtikel_Auftraege() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    void _AuftraegeErmitteln();
    // the sort clause of the list as it stands
    QString _Sortierung_Ermitteln() const;
    // the filters as they stand
    artikelreiter::AuftragsFilter filter() const;
    // moves the selected sort entry one place (-1 up, +1 down)
    void _Sortierung_Verschieben(int Richtung);
    void Auftrag_Oeffnen();
    void Artikel_Oeffnen();
    // the production overview, owned by the tab, with the article as its
    // article-number criterion
    void Fertigungsuebersicht_Oeffnen();
    void CSV_Export();

    QComboBox* cbx_Kunde;
    QDateEdit* dtp_TerminVon;
    QDateEdit* dtp_TerminBis;
    QComboBox* cbx_Status;
    QRadioButton* rb_Direkt;
    QRadioButton* rb_Stueckliste;
    QListWidget* lv_Sortierung;
    QPushButton* btn_Hoch;
    QPushButton* btn_Runter;
    QRadioButton* rb_Aufsteigend;
    QRadioButton* rb_Absteigend;
    QPushButton* btn_Aktualisieren;
    QLabel* lbl_Auftragsmenge;
    QLabel* lbl_Liefermenge;
    QLabel* lbl_Bestellwert;
    QLabel* lbl_BedarfTeil;
    mv::comp::TwowDBGrid* grd_Auftraege;
    mv::db::Transaction* ta_Lokal;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Auftraege;
    mv::db::Query* qry_Summen;
    mv::db::Query* qry_Kunden;
    mv::db::DataSource* ds_Auftraege;

protected:
    void Neu_Laden() override { _AuftraegeErmitteln(); }
    void doActivate() override;
    void doDestroy() override;

private:
    void kundenLaden();
};
