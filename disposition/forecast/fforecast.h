#pragma once
// TFormForeCast ("ForeCast"): the planning records of all articles, or of
// one, as a month-by-month plan: one block of four columns per month, the
// rows of an article as many as its most records in one month, the
// remaining demand coloured by its coverage. Lot size and planned demand
// are edited in place; the article planning tab of the selected article is
// embedded below.
#include <QDate>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "disposition/forecast/artikelplanung.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class TForeCast;
struct TForeCastCellData;
class TFArtikel_Planung;

namespace mv::db {
class Transaction;
}

class TFormForeCast : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormForeCast(QWidget* owner = nullptr);
    ~TFormForeCast() override;

    Q_INVOKABLE void _Aktualisieren();
    void btn_loeschen1Click();
    void AdvSG_DatenClickCell(int Zeile, int Spalte);
    TForeCast* Modell() const { return m_modell.get(); }
    const QList<TForeCastDatensatz>& Daten() const { return m_daten; }
    TFArtikel_Planung* Planung() const { return m_planung; }

    QLineEdit* Edit_ArtikelNr;
    QPushButton* btn_Liste;
    QDateEdit* AdvDTP_Start;
    QSpinBox* AdvSpinEdit_Monate;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_loeschen1;
    QPushButton* btn_close1;
    QTableWidget* AdvSG_Daten;
    QWidget* InfoPanel_ArtikelPlanung_Container;

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void gitterAufbauen();
    void zelleBearbeitet(QTableWidgetItem* item);
    void zelldatenGeaendert(TForeCastCellData* Zelle);

    mv::db::Transaction* IBTransExec;
    std::unique_ptr<TForeCast> m_modell;
    QList<TForeCastDatensatz> m_daten;
    TFArtikel_Planung* m_planung = nullptr;
    bool m_fuellt = false;
    bool m_gezeigt = false;
};
