#pragma once
// What the main window offers the windows that change a user's tasks or
// task settings: the task timer started again with the user's settings, the
// tasks counted again for the status bar. The main window implements it; a
// window reaches it through _Hauptfenster_Aufgaben (nullptr while no main
// window of this kind is open, as in a window's own test).
#include <QWidget>

#include "core/launcher/formularstarter.h"

class IHauptfensterAufgaben {
public:
    virtual ~IHauptfensterAufgaben() = default;
    // the task timer with the interval and sound of the user's settings
    virtual void _AufgabenTimer_Starten() = 0;
    // the user's tasks counted again (status bar, reminders)
    virtual void _Aufgaben_Pruefen() = 0;
};

inline IHauptfensterAufgaben* _Hauptfenster_Aufgaben()
{
    return dynamic_cast<IHauptfensterAufgaben*>(_Hauptfenster());
}
