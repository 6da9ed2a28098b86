// The article's drawing, certificate and statistics tabs and the article
// form's dialogs, made known to the main program's register (the article
// form hosts the tabs by class name).
#include "articles/dokumente/fartikeldialoge.h"
#include "articles/dokumente/fgeodatei.h"
#include "articles/dokumente/flieferstatistik.h"
#include "articles/dokumente/fzeichnungen.h"
#include "articles/dokumente/fzertifikate.h"
#include "articles/dokumente/fzolltarif.h"
#include "articles/dokumente/zeichnungsdatenbank.h"
#include "core/launcher/formularregister.h"

void Formulare_Artikeldokumente_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<TDATA_Tarv_Zeichnung>(QStringLiteral("TDATA_Tarv_Zeichnung"));
    r.registrieren<TFArtikel_Lieferstatistik>(QStringLiteral("TFArtikel_Lieferstatistik"));
    r.registrieren<TFArtikel_Zeichnungen>(QStringLiteral("TFArtikel_Zeichnungen"));
    r.registrieren<TFBildGrossAnsicht>(QStringLiteral("TFBildGrossAnsicht"));
    r.registrieren<TFArtikel_Zertifikate>(QStringLiteral("TFArtikel_Zertifikate"));
    r.registrieren<TFZertifikate_Liste>(QStringLiteral("TFZertifikate_Liste"));
    r.registrieren<TFArtikelHistorie>(QStringLiteral("TFArtikelHistorie"));
    r.registrieren<TFArtikelNrIntern>(QStringLiteral("TFArtikelNrIntern"));
    r.registrieren<TFZolltarifnummernArtikelGruppen>(QStringLiteral("TFZolltarifnummernArtikelGruppen"));
    r.registrieren<TFFremdSprachTextUebernahme>(QStringLiteral("TFFremdSprachTextUebernahme"));
    r.registrieren<TGeoFileF>(QStringLiteral("TGeoFileF"));
}
