// The EDI windows, made known to the main program's register (main menu
// "EDI", "VDA-Lieferabrufe", "Ladungsträgerzuordnungen" and the EDI data
// module's viewer).
#include "core/launcher/formularregister.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/fenster/fedifirmastamm.h"
#include "interfaces/edi/fenster/fedihaupt.h"
#include "interfaces/edi/fenster/fediinorders.h"
#include "interfaces/edi/fenster/fediladungstraeger.h"
#include "interfaces/edi/fenster/fedimappingeditor.h"
#include "interfaces/edi/fenster/fedipartner.h"
#include "interfaces/edi/fenster/fediprotokoll.h"
#include "interfaces/edi/fenster/fedivdaabrufdetail.h"
#include "interfaces/edi/fenster/fedivdaabrufliste.h"
#include "interfaces/edi/fenster/fedivdamkauswahl.h"
#include "interfaces/edi/fenster/fedivdaodettedir.h"
#include "interfaces/edi/fenster/fediverifymapping.h"
#include "interfaces/edi/fenster/fediviewer.h"

void Formulare_EDI_Fenster_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFEDI_Firma_Stamm>(QStringLiteral("TFEDI_Firma_Stamm"));
    r.registrieren<TFEDI_Haupt>(QStringLiteral("TFEDI_Haupt"));
    r.registrieren<TFEDI_IN_Orders>(QStringLiteral("TFEDI_IN_Orders"));
    r.registrieren<TFEDI_LadungsraegerZuordnung>(QStringLiteral("TFEDI_LadungsraegerZuordnung"));
    r.registrieren<TFEDI_LadungsraegerZuordnung_IU>(QStringLiteral("TFEDI_LadungsraegerZuordnung_IU"));
    r.registrieren<TFEDI_Mapping_Editor>(QStringLiteral("TFEDI_Mapping_Editor"));
    r.registrieren<TFEDI_Partner>(QStringLiteral("TFEDI_Partner"));
    r.registrieren<TFEDI_Partner_Stammdaten>(QStringLiteral("TFEDI_Partner_Stammdaten"));
    r.registrieren<TFEDI_IN_Transferprotokoll>(QStringLiteral("TFEDI_IN_Transferprotokoll"));
    r.registrieren<TFEDI_OUT_Transferprotokoll>(QStringLiteral("TFEDI_OUT_Transferprotokoll"));
    r.registrieren<TFEDI_Viewer>(QStringLiteral("TFEDI_Viewer"));
    r.registrieren<TFEDI_VDA_Lieferabruf_Uebersicht_Eingang>(QStringLiteral("TFEDI_VDA_Lieferabruf_Uebersicht_Eingang"));
    r.registrieren<TFEDI_VDA_Lieferabruf_Detail_Eingang>(QStringLiteral("TFEDI_VDA_Lieferabruf_Detail_Eingang"));
    r.registrieren<TFEDI_VDA_MK_Auswahl>(QStringLiteral("TFEDI_VDA_MK_Auswahl"));
    r.registrieren<TFEDI_VDA_Odette_Dir>(QStringLiteral("TFEDI_VDA_Odette_Dir"));
    r.registrieren<TFEDI_Verify_Mapping>(QStringLiteral("TFEDI_Verify_Mapping"));
    // the EDI data module hands the texts of a transfer to this viewer
    TDM_EDI::Viewer_Oeffnen = &TFEDI_Viewer::_Zeigen;
}
