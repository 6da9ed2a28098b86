#pragma once
// The editors of the cost-centre groups (with the cost centres of the
// current group and the groups' priority for the automatic article group)
// and of the supply sources.
#include "admin/basisdaten/fgruppenbaum.h"

class QLabel;

namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
}

class TFKostenstellengruppen : public TFGruppenbaum {
    Q_OBJECT
public:
    explicit TFKostenstellengruppen(QWidget* owner = nullptr);

    // the cost centres of the current group
    void _Kostenstellen_Anzeigen();
    // deletes the selected groups one after the other; stops at the first
    // that has cost centres (those deleted before stay deleted)
    void Eintrag_Loeschen() override;
    // branches may be cut; pasting rebuilds the tree
    void Einfuegen() override;
    // pastes the cut groups at the top
    void Einfuegen_Oben();
    // asks for the current group's priority
    void Prioritaet_Setzen();
    // takes the typed priority: a text that is no whole number raises the
    // conversion error; outside 1 to 3 the user is told and nothing changes
    bool Prioritaet_Uebernehmen(const QString& Eingabe);

    QAction* actEinfuegenOben;
    QAction* actPrioritaet;
    QLabel* lblNummer;
    mv::comp::TwowDBGrid* grdKostenstellen;
    mv::db::Query* qry_Kostenstellen;
    mv::db::DataSource* ds_Kostenstellen;

protected:
    void Knoten_Gewaehlt(QTreeWidgetItem* Knoten) override;
    void Nach_Dem_Oeffnen() override;
    void doDestroy() override;

private:
    void einfuegen(QTreeWidgetItem* Ziel);
};

class TFBezugsQuellen : public TFGruppenbaum {
    Q_OBJECT
public:
    explicit TFBezugsQuellen(QWidget* owner = nullptr);

    QPushButton* btnLoeschen;
    QPushButton* btnSpeichern;
    QPushButton* btnNeu;
    QPushButton* btnNeuUnter;
    QPushButton* btnBearbeiten;
    QPushButton* btnAusschneiden;
    QPushButton* btnEinfuegen;
};
