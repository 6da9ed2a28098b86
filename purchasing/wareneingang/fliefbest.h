#pragma once
// TFLiefBest ("Lieferung vom Lieferanten"): the goods-receipt rows of one
// purchase position; deliveries without a stock booking are entered,
// changed and deleted here by hand. Rows of goods receipts and returns with
// stock booking are shown but stay as they are.
#include "core/forms/quorform_mv.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class T_dataWareneingang;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFLiefBest : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFLiefBest(QWidget* owner = nullptr);

    // the position, set by the opener before showing
    int BestellNr = -1;
    int Position = -1;

    // (re)loads the rows of the position
    void _Anzeigen();
    // "Neu": the fields take a new delivery (saved by "Speichern")
    void btn_NeuClick();
    // "Speichern": the new delivery, or the change of the current row
    bool btn_SpeichernClick();
    void btn_LoeschenClick();

    mv::comp::TwowDBGrid* grd_Liefbest;
    mv::db::Query* ibLiefbest;
    mv::db::DataSource* ds_Liefbest;
    mv::db::Transaction* ta_Lokal;
    QLineEdit* edMenge;
    QDateEdit* edDatum;
    QLineEdit* edBemerkung;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Speichern;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;
    T_dataWareneingang* dataWareneingang;

protected:
    void showEvent(QShowEvent* e) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void zeileGewechselt();
    int aktuelleNummer() const;
    bool m_neu = false;
};
