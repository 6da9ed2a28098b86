#pragma once
// TTerminAenderungF ("Terminänderung"): asks for a range of position numbers
// and a new date for them, on two linked month calendars. The caller sets
// both positions, shows the dialog modally and reads FirstPosition,
// LastPosition and ChosenDate right after; a first position of 0 means
// cancelled. The dialog frees itself when closed.
#include <QAction>
#include <QDate>
#include <QSpinBox>

#include "components/calendar/wowcalendar.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/form.h"

namespace mv::comp {

class TTerminAenderungF : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TTerminAenderungF")
public:
    explicit TTerminAenderungF(QWidget* owner = nullptr);

    int FirstPosition = 0;
    int LastPosition = 0;
    // invalid after a cancel
    QDate ChosenDate;

    TInfoPanel* ipHeader;
    TInfoPanel* ipPositionen;
    TInfoPanel* ipFooter;
    QSpinBox* edPositionVon;
    QSpinBox* edPositionBis;
    TwowCalendar* Calendar1;
    TwowCalendar* Calendar2;
    QAction* aTerminZuweisen;
    QAction* aTerminAbbrechen;

    void FormShow();
    void aTerminZuweisenExecute();
    void aTerminAbbrechenExecute();

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};

} // namespace mv::comp
