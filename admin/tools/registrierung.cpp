// The windows of the administration area, made known to the main program's
// register (main menu "System" > "Adminbereich (im Admin-Modus)") and the
// notice windows the main window shows.
#include "admin/tools/fbereinigung.h"
#include "admin/tools/fhinweise.h"
#include "admin/tools/fmonitor.h"
#include "admin/tools/fprotokolle.h"
#include "admin/tools/fsperre.h"
#include "admin/tools/fsqlmonitor.h"
#include "core/launcher/formularregister.h"

void Formulare_Adminwerkzeuge_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFTransaktionen>(QStringLiteral("TFTransaktionen"));
    r.registrieren<TFDatabaseInfo>(QStringLiteral("TFDatabaseInfo"));
    r.registrieren<TFSqlMonitorIBX>(QStringLiteral("TFSqlMonitorIBX"));
    r.registrieren<TFFehlerprotokoll>(QStringLiteral("TFFehlerprotokoll"));
    r.registrieren<TFUpdateprotokoll>(QStringLiteral("TFUpdateprotokoll"));
    r.registrieren<TFAnmeldeprotokoll>(QStringLiteral("TFAnmeldeprotokoll"));
    r.registrieren<TFServiceHinweiseDef>(QStringLiteral("TFServiceHinweiseDef"));
    r.registrieren<TFServiceHinweis>(QStringLiteral("TFServiceHinweis"));
    r.registrieren<TFHinwDoppelteAnmeldung>(QStringLiteral("TFHinwDoppelteAnmeldung"));
    r.registrieren<TFHinwProgrammende>(QStringLiteral("TFHinwProgrammende"));
    r.registrieren<TFSperre>(QStringLiteral("TFSperre"));
    r.registrieren<TFBereinigOpti>(QStringLiteral("TFBereinigOpti"));
    r.registrieren<TFDBBereinigung>(QStringLiteral("TFDBBereinigung"));
}
