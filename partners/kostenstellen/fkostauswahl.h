#pragma once
// TFKostAuswahl ("Kostenstellen-Auswahl drucken"): the cost-centre groups
// as a tree with their cost centres under them; several nodes may be
// selected (a group node stands for its whole branch). "Drucken" prints the
// chosen cost centres with the reports "KostenstellenListe" and
// "Kostenstellengruppen" of the project "Kostenstellen" (all shown cost
// centres when nothing is selected).
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace mv::db {
class Transaction;
}

class TFKostAuswahl : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFKostAuswahl(QWidget* owner = nullptr);
    ~TFKostAuswahl() override;

    void Baum_Laden();
    // the cost-centre numbers the selection stands for, ascending
    QStringList Gewaehlte_Kostenstellen() const;
    void Drucken();
    void Zweig_Selektieren();

    QTreeWidget* tv_Kostenstellen;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* ta_View;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
};
