#pragma once
// TFKundSt_Angebote: the customer form's tab "Angebote". The positions of
// the customer's quotations, newest quotation first. The titles of the
// quotation and article number open that record; "Angebotsübersicht" the
// quotation overview of the customer; the grid's menu exports the list.
// The customer form embeds it by class name and calls _Laden with the
// number.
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

class TFKundSt_Angebote : public TFQuorForm_MV, public IEingebetteteSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKundSt_Angebote")
public:
    Q_INVOKABLE explicit TFKundSt_Angebote(QWidget* owner = nullptr);
    ~TFKundSt_Angebote() override;

    // loads the quotation positions of the customer; an empty number empties the list
    Q_INVOKABLE void _Laden(const QString& KundenNr) override;
    // a click on a column's title for the current row: the quotation number
    // opens the quotation, the article number the article or, when there is
    // no such article, the pre-calculation article
    void _Titel_Oeffnen(const QString& Spalte);
    // "Angebotsübersicht"
    void Angebotsuebersicht();
    // context menu "CSV-Export"
    void _CSV_Export();
    QString kundenNr() const { return m_kundenNr; }

    QPushButton* btn_Angebotsuebersicht;
    mv::comp::TwowDBGrid* grd_Angebote;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Angebote;
    mv::db::DataSource* ds_Angebote;

protected:
    void doDestroy() override;

private:
    // whether a row of the table has the number in the column
    bool vorhanden(const QString& Tabelle, const QString& Spalte, const QString& Nummer);
    QString m_kundenNr;
};
