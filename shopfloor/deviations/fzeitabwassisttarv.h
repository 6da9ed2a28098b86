#pragma once
// TFZeitAbwAssistTarv ("Zeitabweichung begründen"): asks the worker at a
// terminal why the booked time deviates from the planned time. It offers
// the shown reasons of the deviation's kind (over-run or under-run); a
// reason may take, or require, a description. Finishing writes the reason
// into the deviation record of the Tarv service (T_dataZeitTarv); leaving
// without finishing marks the deviation as not justified, and the caller
// then refuses the booking.
#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QTextEdit;
class T_dataZeitTarv;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFZeitAbwAssistTarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeitAbwAssistTarv")
public:
    explicit TFZeitAbwAssistTarv(QWidget* owner = nullptr);
    ~TFZeitAbwAssistTarv() override;

    // the service whose record the dialog reads and writes (the program's
    // when not set)
    T_dataZeitTarv* Daten = nullptr;

    // takes the current reason of the grid
    void GrundWaehlen();
    void btnFertigClick();
    void btnVerbrauchAbbruchClick();

    mv::comp::TInfoPanel* InfoPanel;
    mv::comp::TwowDBGrid* gridGruende;
    QLabel* lGrundGewaehlt;
    QLabel* lTexteingabeHinweis;
    QTextEdit* richedGrundText;
    QLabel* lAbwMinutenProzent;
    QLabel* lAbweichungHinweistext;
    QPushButton* btnFertig;
    QPushButton* btnVerbrauchAbbruch;
    mv::db::Transaction* ta_Gruende;
    mv::db::Query* qryGruende;
    mv::db::DataSource* dsGruende;

protected:
    // reads the deviation record and the reasons of its kind
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    T_dataZeitTarv* daten() const;

    int m_grundNr = 0;
    QString m_grund;
    QString m_texteingabe;
};
