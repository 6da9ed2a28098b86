#pragma once
// "Konfiguration - User": the settings row of every user (USERDATEN). Only in
// administrator mode may rows be added or deleted and a row's login name be
// set or changed; the actions check the mode themselves. Saving the own row
// restarts the main window's task timer with the new interval.
#include <functional>

#include "admin/settings/einstellungsseite.h"

class QAction;
class QMenu;

class TFSystemEinstellungUser : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungUser(QWidget* owner = nullptr);

    bool _Daten_Aktualisieren() override;

    void Anwender_Neu();
    void Anwender_Loeschen();
    void Daten_Exportieren();
    // the context menu's entries follow the administrator mode
    void Menue_Aktualisieren();

    // the login names of the rights users (default: those of the main
    // window's rights component)
    static void _Loginnamen_Quelle_Setzen(std::function<QStringList()> Quelle);
    // what restarts the task timer (default: the main window's
    // _AufgabenTimer_Starten, IHauptfensterAufgaben)
    static void _Aufgabentimer_Neustart_Setzen(std::function<void()> Neustart);

    QMenu* pm_Anwender;
    QAction* mi_Neu;
    QAction* mi_Loeschen;
    QAction* mi_Exportieren;

protected:
    void doShow() override;

private:
    static bool adminModus();
    // the login name of the row posted last
    QString m_gepostet;
};
