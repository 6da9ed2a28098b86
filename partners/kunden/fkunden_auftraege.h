#pragma once
// TFKunden_Auftraege: the customer form's tab "Aufträge". The article
// positions of the customer's orders (no price or text positions, nothing
// cancelled), newest due date first, each row in the colours of its order
// kind. A click into the order or article number opens that record. The
// customer form embeds it by class name and calls _Laden with the number.
#include "core/forms/eingebetteteseite.h"
#include "core/forms/quorform_mv.h"

class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKunden_Auftraege : public TFQuorForm_MV, public IEingebetteteSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKunden_Auftraege")
public:
    Q_INVOKABLE explicit TFKunden_Auftraege(QWidget* owner = nullptr);
    ~TFKunden_Auftraege() override;

    // loads the positions of the customer; an empty number empties the list
    Q_INVOKABLE void _Laden(const QString& KundenNr) override;
    // a click into a column of the current row: the order number opens the
    // order, the article number the article
    void _Spalte_Oeffnen(const QString& Spalte);
    // "Auftragsübersicht"
    void Auftragsuebersicht();
    QString kundenNr() const { return m_kundenNr; }

    QPushButton* btn_Auftragsuebersicht;
    mv::comp::TwowDBGrid* grd_Auftraege;
    mv::db::Transaction* ta_Lokal;
    mv::db::Query* qry_Auftraege;
    mv::db::DataSource* ds_Auftraege;

protected:
    void doDestroy() override;

private:
    QString m_kundenNr;
};
