#pragma once
// TDM_Haupt_Application: the form-framework data module. It owns the
// program-wide companion server (qvFormData_Server) and answers its events
// for every form that carries a companion (TqvFormData): the handlers are
// thin and reach the services the same way the framework base form does,
// through the events of the MDI form control that the rights module, the
// design module and the dictionary bind, and through the layout store.
// The program block creates it after the language and parameter modules and
// before the main window.
//
// T_Class_DM (same source file in the original program) holds four queries
// bound to the main connection that nothing uses.
#include <QObject>

#include "core/forms/formdata.h"

namespace mv::db { class Query; }

class TDM_Haupt_Application : public QObject {
    Q_OBJECT
public:
    // DataModuleCreate: the server offers the dictionary commands
    explicit TDM_Haupt_Application(QObject* owner = nullptr);
    ~TDM_Haupt_Application() override;

    TqvFormData_Server* qvFormData_Server;

    void qvFormData_ServerAppGuard_Form_Einstellen(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData);
    void qvFormData_ServerDesignManager_Form_Einstellen(TqvFormData* Sender, QWidget* Owner,
                                                        TqvFormData* poqvFormData);
    void qvFormData_ServerUserEinstellungen_Laden(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData);
    void qvFormData_ServerUserEinstellungen_Speichern(TqvFormData* Sender, QWidget* Owner,
                                                      TqvFormData* poqvFormData);
    void qvFormData_ServerAnzeigeZurueckSetzen(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData);
    void qvFormData_ServerAnzeigeOffeneTbl(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData);
    QString qvFormData_ServerMS_GetTextInFremdsprache(const QString& pcFormularKlassenName, const QString& pcText,
                                                      const QString& pcArgs);
    void qvFormData_ServerMS_RegisterObject(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData);
    void qvFormData_ServerMS_WoerterBuch_NeuLaden(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData);
    void qvFormData_ServerMS_WoerterBuch_Oeffnen_Object(TqvFormData* Sender, QWidget* Owner,
                                                        TqvFormData* poqvFormData);
    void qvFormData_ServerMS_WoerterBuch_Oeffnen(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData);
    void qvFormData_ServerSetWindowSysMenu(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData,
                                           bool& pbContinue);
    void qvFormData_ServerExceptionEvent(TqvFormData* Sender, const std::exception* E, QObject* poDataComponent,
                                         const QString& pcRoutineName, const QString& pcInfoText);
};

// the program-wide instance (null until the program block made it)
inline TDM_Haupt_Application* DM_Haupt_Application = nullptr;

class T_Class_DM : public QObject {
    Q_OBJECT
public:
    // binds the queries to the main connection when the data module exists
    explicit T_Class_DM(QObject* owner = nullptr);

    mv::db::Query* qry_Personal;
    mv::db::Query* qry_Abteil;
    mv::db::Query* qry_Funktion;
    mv::db::Query* qry_LIEFERBED;
};

inline T_Class_DM* _Class_DM = nullptr;
