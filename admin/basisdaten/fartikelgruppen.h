#pragma once
// TFArtikelGruppen ("Warengruppen"): the article groups with the articles of
// the current group (with those of its subgroups when the check box says
// so, which is kept per user in the registry store). Selected articles are
// dragged onto a group without subgroups to move them there (committed at
// once in the editor's second transaction); "Drucken" prints the listed
// articles, or the selected ones, as "Artikel_aus_Warengruppe".
#include "admin/basisdaten/fgruppenbaum.h"

class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;

namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
}

class TFArtikelGruppen : public TFGruppenbaum {
    Q_OBJECT
public:
    explicit TFArtikelGruppen(QWidget* owner = nullptr);

    // the registry key and value of the check box "Gruppen zeigen auch
    // Artikel der Untergruppen"
    static QString Registrierschluessel();

    // reads the articles of the current group into the list
    void _Artikel_Anzeigen();
    // the NUMMER values of the selected articles, in list order
    QList<int> Markierte_Artikel() const;
    // the NUMMER values of the articles to print: the selected ones, every
    // listed one when none is selected
    QList<int> Druck_Artikel() const;
    // true when articles may be dropped on the node (the list is the source
    // and the node has no subgroups)
    bool Abwurf_Erlaubt(const QString& Quelle, QTreeWidgetItem* Ziel) const;
    // moves the selected articles into the node's group; the number of
    // articles moved, -1 when refused or reported
    int Artikel_Verschieben(QTreeWidgetItem* Ziel);
    void Drucken();

    QCheckBox* cbAutomatisch;
    QCheckBox* cbUntergruppen;
    QPushButton* btnAnzeigen;
    QPushButton* btnDrucken;
    QLabel* lblAnzahl;
    mv::comp::TwowDBGrid* grdArtikelStamm;
    QMenu* pmArtikel;
    QActionGroup* agSortierung;
    QAction* actBezAuf;
    QAction* actBezAb;
    QAction* actNrAuf;
    QAction* actNrAb;
    mv::db::Query* qry_Artikel;
    mv::db::DataSource* ds_Artikel;
    mv::db::Transaction* ta_Exec;

protected:
    void Knoten_Gewaehlt(QTreeWidgetItem* Knoten) override;
    void Nach_Dem_Oeffnen() override;
    void doDestroy() override;

private:
    void artikelOeffnen();
};
