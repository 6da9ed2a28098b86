#pragma once
// TFKunden_Artikel: the customer form's tab "Artikel". "Kurzübersicht"
// lists the articles made for the customer; without it, the articles with
// the customer's price rows valid today (and the customer's own articles,
// once per matching price row). A click on the title of the article number
// opens the article; "Artikel detailliert anzeigen" opens the article
// overview on the customer.
#include "core/forms/eingebetteteseite.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKunden_Artikel : public TFQuorForm_MV, public IEingebetteteSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKunden_Artikel")
public:
    Q_INVOKABLE explicit TFKunden_Artikel(QWidget* owner = nullptr);
    ~TFKunden_Artikel() override;

    // loads the articles of the customer; an empty number closes the lists
    Q_INVOKABLE void _Laden(const QString& KundenNr) override;
    // the article of the current row
    void Artikel_Oeffnen();
    // "Artikel detailliert anzeigen"
    void Artikel_Detailliert();
    // the list shown now (short or detailed view)
    mv::db::Query* aktuelleAbfrage() const;

    QCheckBox* chk_Kurzuebersicht;
    QPushButton* btn_Detailliert;
    mv::comp::TwowDBGrid* grd_Artikel;
    mv::db::Transaction* ta_Lokal;
    mv::db::Query* qry_Kurz;
    mv::db::Query* qry_Detail;
    mv::db::DataSource* ds_Artikel;

protected:
    void doDestroy() override;

private:
    void spaltenSetzen();
    QString m_kundenNr;
};
