// The quality windows, made known to the main program's register (main
// menu "Reklamationsgründe", "Prüfprotokolle", "Zertifikate",
// "Reklamationsauswertung", "Erstmusterprüfberichte (Übersicht)" and
// "QS-Berichte Übersicht", the form launcher's _QS_Bericht_Oeffnen and
// _QS_Berichte_Uebersicht_Oeffnen, the "QS-Berichte" pages of the supplier,
// customer, material and article forms, the article's inspection plan,
// the delivery note's completion dialog, the order form's first article
// inspection reports, complaint data and the complaint pickers).
#include "core/launcher/formularregister.h"
#include "quality/fenster/ferstmusterpruefbericht.h"
#include "quality/fenster/fartikelpruefplan.h"
#include "quality/fenster/ferstmusteruebersicht.h"
#include "quality/fenster/ferstmusterupdate.h"
#include "quality/fenster/fpruefprotokoll.h"
#include "quality/fenster/fpruefprotokollliste.h"
#include "quality/fenster/fqsbericht.h"
#include "quality/fenster/fqsberichteuebersicht.h"
#include "quality/fenster/fqsliste.h"
#include "quality/fenster/freklamation.h"
#include "quality/fenster/freklaufpos.h"
#include "quality/fenster/freklauswahl.h"
#include "quality/fenster/freklauswert.h"
#include "quality/fenster/freklgrund.h"
#include "quality/fenster/fzertifikate.h"

void Formulare_Qualitaet_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFReklGrund>(QStringLiteral("TFReklGrund"));
    r.registrieren<TFQS_Bericht>(QStringLiteral("TFQS_Bericht"));
    r.registrieren<TFQS_Liste>(QStringLiteral("TFQS_Liste"));
    r.registrieren<TFQSBerichteUebersicht>(QStringLiteral("TFQSBerichteUebersicht"));
    r.registrieren<TFZertifikate>(QStringLiteral("TFZertifikate"));
    r.registrieren<TFReklamation>(QStringLiteral("TFReklamation"));
    r.registrieren<TFReklAufpos>(QStringLiteral("TFReklAufpos"));
    r.registrieren<TFReklAuswahl>(QStringLiteral("TFReklAuswahl"));
    r.registrieren<TFReklAuswert>(QStringLiteral("TFReklAuswert"));
    r.registrieren<TFPruefprotokoll2>(QStringLiteral("TFPruefprotokoll2"));
    r.registrieren<TFErstmusterpruefbericht>(QStringLiteral("TFErstmusterpruefbericht"));
    r.registrieren<TFErstmusterpruefberichtUebersicht>(QStringLiteral("TFErstmusterpruefberichtUebersicht"));
    r.registrieren<TFErstmusterpruefberichtUpdate>(QStringLiteral("TFErstmusterpruefberichtUpdate"));
    r.registrieren<TFPruefprotokoll_Liste2>(QStringLiteral("TFPruefprotokoll_Liste2"));
    r.registrieren<TFArtikel_Pruefplan>(QStringLiteral("TFArtikel_Pruefplan"));
}
