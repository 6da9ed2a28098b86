#pragma once
// TFArtikel_Kostenkalkulation: the cost calculation page of the article
// form. It shows the cost tree of the database (KOSTKALK_GET_TEILEKOSTEN:
// quantity, set-up, material, production and total costs of every part of
// the bill of materials) and the cost per piece of the selected part for
// three lot sizes (set-up once per lot on top of the total). A double click
// opens the article form for a part.
//
// Tab contract of the article form: _Laden with the article number (empty:
// the query is closed). A double click on a material node opens the
// material form.
#include <QVariantMap>

#include "core/forms/artikelreiterseite.h"
#include "platform/vcl/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace mv::db {
class Query;
class Transaction;
}

class TFArtikel_Kostenkalkulation : public mv::vcl::Form, public IArtikelReiterSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Kostenkalkulation")
public:
    explicit TFArtikel_Kostenkalkulation(QWidget* owner = nullptr);
    ~TFArtikel_Kostenkalkulation() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    // the three costs per piece for the selected node ("Berechnen")
    void _Kosten_Berechnen();
    // selection rule: costs reset, title, costs per piece
    void _Knoten_Gewaehlt(QTreeWidgetItem* Knoten);
    void _Knoten_Doppelklick(QTreeWidgetItem* Knoten);

    // tree columns
    enum Spalte { spTeilenummer, spBezeichnung, spMenge, spRuest, spMaterial, spFertigung, spGesamt, spTyp, spLfdNr,
                  spParent };

    QString ArtikelNr;
    QTreeWidget* tv_KostKalk;
    QGroupBox* pnl_Stueckkosten;
    QLineEdit* edt_Losgroesse1;
    QLineEdit* edt_Losgroesse2;
    QLineEdit* edt_Losgroesse3;
    QLabel* lbl_Kosten1;
    QLabel* lbl_Kosten2;
    QLabel* lbl_Kosten3;
    QPushButton* btn_Berechnen;
    mv::db::Transaction* ta_Lesen;
    mv::db::Query* qry_KostKalk;

private:
    void baumLesen();
    QTreeWidgetItem* m_knoten = nullptr;
};
