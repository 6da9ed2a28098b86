/*
 * Turns the form limit into yes-or-no answers for the base forms and drops all event bindings in
 * one call.
 */
#include "core/forms/mdiprocesscontrol.h"

#include "core/forms/formtypen.h"

TMDIProcessControl_MV::TMDIProcessControl_MV(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("MDIProcessControl_MV"));
}

// The global pointer is cleared only if it names this instance, so destroying another one leaves
// it valid.
TMDIProcessControl_MV::~TMDIProcessControl_MV()
{
    EreignisseLoesen();
    if (MDIProcessControl_MV == this)
        MDIProcessControl_MV = nullptr;
}

void TMDIProcessControl_MV::SetMax_MDI_Formulare(int wert)
{
    m_max = wert;
    m_registrierungAktiv = wert > 0;
}

// Compares the whole class name, without regard to case.
bool TMDIProcessControl_MV::_Ist_Registrierbar(const QString& klassenName) const
{
    const QString k = klassenName.toUpper();
    return k != QLatin1String("TFHAUPT") && k != QLatin1String("TFEREIGPARAMS");
}

// With a limit of 3, a count of 2 allows one more form and a count of 3 does not; a limit below 1
// always allows it.
bool TMDIProcessControl_MV::_Weiteres_Formular_Erlaubt() const
{
    return m_max < 1 || Anzahl_MDI_Formulare < m_max;
}

// An event added to the class must be added here too, or its binding outlives this call.
void TMDIProcessControl_MV::EreignisseLoesen()
{
    OnRegisterFormular = nullptr;
    OnUnRegisterFormular = nullptr;
    OnDesignManagerSetDesign = nullptr;
    OnZeigeOffeneDatenbankVerbindung = nullptr;
    OnSaveToRegistry = nullptr;
    OnLoadFromRegistry = nullptr;
    OnDeleteFromRegistry = nullptr;
    OnLoadFromRegistry_ActivePages = nullptr;
    OnAnzeigeZuruecksetzen = nullptr;
    OnAppGuardSetObjects = nullptr;
    OnMSSetSpracheFormular = nullptr;
    OnMSRegisterObject = nullptr;
    OnMSDeRegister_Formular = nullptr;
    OnMSWoerterBuch_Oeffnen = nullptr;
    OnMSWoerterBuch_Oeffnen_Objekt = nullptr;
    OnMSWoerterBuch_NeuLaden = nullptr;
    OnMSGetTextInFremdsprache = nullptr;
}

// The value is the index into the table, so the names must keep the order of the enum; a value
// outside it gives an empty string.
QString RegisterFormTypsName(TRegisterFormTyps typ)
{
    static const char* const namen[] = {"rft_None",          "rft_OnCreate", "rft_OnAfterConstruction",
                                        "rft_OnActivate",    "rft_OnDeactivate", "rft_OnShow",
                                        "rft_OnClose_Query", "rft_OnClose",  "rft_OnBeforeDestruction",
                                        "rft_OnDestory"};
    const int i = int(typ);
    return i >= 0 && i < int(std::size(namen)) ? QString::fromLatin1(namen[i]) : QString();
}
