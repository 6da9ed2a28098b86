// The settings dialog and its pages, made known to the main program's
// register (main menu "System" > "Einstellungen"; the dialog embeds its pages
// by class name).
#include "admin/settings/fartikeltypen.h"
#include "admin/settings/fbarcode.h"
#include "admin/settings/fchargen.h"
#include "admin/settings/fdokumente.h"
#include "admin/settings/flskundetypen.h"
#include "admin/settings/fsystemeinstellung.h"
#include "admin/settings/fuser.h"
#include "admin/settings/fvorgangbasiswerte.h"
#include "admin/settings/fzahlungsbedingung.h"
#include "admin/settings/seiten_stammtabellen.h"
#include "core/launcher/formularregister.h"

// Ties each class to the text under which the register knows it. The compiler does not compare the
// two, so a typing error in the text goes unnoticed until the page is asked for by name; renaming
// a class means changing both. A new page needs its line here as well as its include.
void Formulare_Einstellungen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFSystemEinstellung>(QStringLiteral("TFSystemEinstellung"));
    r.registrieren<TFSystemEinstellungBuchGrund>(QStringLiteral("TFSystemEinstellungBuchGrund"));
    r.registrieren<TFSystemEinstellungUser>(QStringLiteral("TFSystemEinstellungUser"));
    r.registrieren<TFSystemEinstellungRabattgruppen>(QStringLiteral("TFSystemEinstellungRabattgruppen"));
    r.registrieren<TFSystemEinstellungVersandarten>(QStringLiteral("TFSystemEinstellungVersandarten"));
    r.registrieren<TFSystemEinstellungLieferbedingung>(QStringLiteral("TFSystemEinstellungLieferbedingung"));
    // The page passes this same text to its base class as its own name, as do the case values page
    // and the five master table pages around it, so the constructor has to be kept in step too.
    r.registrieren<TFSystemEinstellungZahlungsbedingung>(QStringLiteral("TFSystemEinstellungZahlungsbedingung"));
    r.registrieren<TFSystemEinstellungFiBuKonten>(QStringLiteral("TFSystemEinstellungFiBuKonten"));
    r.registrieren<TFSystemEinstellungDokuArten>(QStringLiteral("TFSystemEinstellungDokuArten"));
    r.registrieren<TFSystemEinstellungFormRubrik>(QStringLiteral("TFSystemEinstellungFormRubrik"));
    r.registrieren<TFSystemEinstellungArtikeltypen>(QStringLiteral("TFSystemEinstellungArtikeltypen"));
    r.registrieren<TFSystemEinstellungChargen>(QStringLiteral("TFSystemEinstellungChargen"));
    r.registrieren<TFSystemEinstellungBarcodeSymbology>(QStringLiteral("TFSystemEinstellungBarcodeSymbology"));
    r.registrieren<TFSystemEinstellungBarcodeZuordnung>(QStringLiteral("TFSystemEinstellungBarcodeZuordnung"));
    // The editor of the barcode assignment has an entry of its own beside the assignment page.
    r.registrieren<TFSystemEinstellungBarcodeZuordnungEditor>(QStringLiteral("TFSystemEinstellungBarcodeZuordnungEditor"));
    r.registrieren<TFSystemEinstellungVorgangBasisWerte>(QStringLiteral("TFSystemEinstellungVorgangBasisWerte"));
    // This class is spelled with underscores after "System" and "Einstellung", unlike the others,
    // and the text has to follow that spelling exactly.
    r.registrieren<TFSystem_Einstellung_LSKundeTypen>(QStringLiteral("TFSystem_Einstellung_LSKundeTypen"));
}
