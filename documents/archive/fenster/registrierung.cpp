// The archive window, the search window, the version windows, the register and archiving dialogs, the side pager, the group
// master and the scan hand-over with its opener, made known to the main program's
// register; the archive module's side for callers that show nothing themselves.
#include "core/launcher/formularregister.h"
#include "documents/archive/fenster/archivansprache.h"
#include "documents/archive/fenster/fdokarchivieren.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/fgruppenstamm.h"
#include "documents/archive/fenster/frecherche.h"
#include "documents/archive/fenster/fregister.h"
#include "documents/archive/fenster/fversionen.h"
#include "documents/archive/fenster/scanuebergabe.h"
#include "documents/archive/fenster/seitenleiste.h"

void Formulare_Archivfenster_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDMS_DokuArchiv>(QStringLiteral("TFDMS_DokuArchiv"));
    r.registrieren<TFDMS_DokVersionListe>(QStringLiteral("TFDMS_DokVersionListe"));
    r.registrieren<TFDMS_VersionInfo>(QStringLiteral("TFDMS_VersionInfo"));
    r.registrieren<TFDMS_Register>(QStringLiteral("TFDMS_Register"));
    r.registrieren<TFDMS_Dok_Archivieren>(QStringLiteral("TFDMS_Dok_Archivieren"));
    r.registrieren<Tqv_ExtendedSideBar>(QStringLiteral("Tqv_ExtendedSideBar"));
    r.registrieren<TFStamm_Elemente_Gruppen>(QStringLiteral("TFStamm_Elemente_Gruppen"));
    r.registrieren<TFDMS_Recherche>(QStringLiteral("TFDMS_Recherche"));
    r.registrieren<TFDokIndex_ScanSnap>(QStringLiteral("TFDokIndex_ScanSnap"));
    r.modulRegistrieren<TDM_ExtendedSideBar>(QStringLiteral("TDM_ExtendedSideBar"));
    Archiv_Ansprache_Einrichten();
    static TArchivuebergabe uebergabe;
    _Archivuebergabe_Setzen(&uebergabe);
}
