#pragma once
// TFKostkalender1 ("Kalender für Kostenstellen"): the capacity rows of any
// number of cost centres over a free date range on the time grid, with the
// modes "Ansicht" (show), "Zuweisen" (replace the picked cost centres' rows
// day by day by the periods of a cost-centre work time model) and
// "Entfernen" (delete the picked cost centres' rows in the range). Writing
// runs in a transaction of its own (TKostKalenderDienst); nothing is
// written without a picked cost centre.
#include <QDate>
#include <QDateTime>

#include "core/forms/quorform.h"
#include "partners/kalender/kalenderbloecke.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QWidget;
class TFrameCustomGrid;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKostkalender1 : public TFQuorForm {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostkalender1")
public:
    enum Modus { Ansicht = 0, Zuweisen = 1, Entfernen = 2 };

    explicit TFKostkalender1(QWidget* owner = nullptr);
    ~TFKostkalender1() override;

    void Modus_Setzen(int Modus);
    int Modus() const { return m_modus; }
    // a period of the "Auswahl" menu (codes 1 to 15); `Jetzt` stands for now
    void Zeitraum_Waehlen(int Code, const QDateTime& Jetzt = QDateTime());
    // the checked range; false after the error box
    bool Zeitraum_Pruefen(QDate& Von, QDate& Bis);
    void Kostenstellen_Laden();
    // picks exactly these cost centres (an unknown number is ignored)
    void Kostenstellen_Waehlen(const QList<int>& Nummern);
    QList<int> Gewaehlte_Kostenstellen() const;
    void Zeitmodell_Waehlen(int ZeitmodellNr);
    void Aktualisieren();
    // the action of the mode (asks as the mode says)
    void Aktion_Ausfuehren();
    void act_ZuweisenExecute();
    void act_EntfernenExecute();

    mv::comp::TInfoPanel* ip_Kopf;
    QPushButton* btn_Ansicht;
    QPushButton* btn_Zuweisen;
    QPushButton* btn_Entfernen;
    QLabel* lbl_MenueTitel;
    QLineEdit* edt_DatumVon;
    QLineEdit* edt_DatumBis;
    QPushButton* btn_Auswahl;
    QWidget* pnl_Zeitmodell;
    QComboBox* cb_Zeitmodell;
    QLabel* lbl_Kostenstellen;
    QCheckBox* chk_NurPlanungsrelevant;
    QLineEdit* edt_Kostenstelle;
    QTreeWidget* lst_Kostenstellen;
    QLabel* lbl_Aktion;
    QLabel* lbl_AktionHilfe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Aktion;
    QProgressBar* pb_Fortschritt;
    TFrameCustomGrid* frm_Kalender;
    mv::comp::TwowDBGrid* grd_Kalenderdaten;
    mv::db::Transaction* ta_Ansicht;
    mv::db::Query* qryKalenderdaten;
    mv::db::DataSource* dsKalenderdaten;
    TKalenderBloecke Bloecke;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void zeichnen(const QDate& von, const QDate& bis);
    int m_modus = Ansicht;
    bool m_gezeichnet = false;
};
