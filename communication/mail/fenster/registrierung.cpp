// The e-mail windows, made known to the main program's register (main menu
// "E-Mail-Rechnungsversand" and "Lesebestätigungen zu Versandaufträgen",
// the start question of the main window, the invoice's e-mail button).
#include "communication/mail/fenster/femailkonten.h"
#include "communication/mail/fenster/fposteingang.h"
#include "communication/mail/fenster/fpostausgang.h"
#include "communication/mail/fenster/fpostausgangbearbeiten.h"
#include "communication/mail/fenster/frechnung_emailversand.h"
#include "core/launcher/formularregister.h"

void Formulare_Mail_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFRechnung_EMailVersand>(QStringLiteral("TFRechnung_EMailVersand"));
    r.registrieren<TFPostausgang>(QStringLiteral("TFPostausgang"));
    r.registrieren<TFPostausgangBearbeiten>(QStringLiteral("TFPostausgangBearbeiten"));
    r.registrieren<TFPosteingangLesebestaetigung>(QStringLiteral("TFPosteingangLesebestaetigung"));
    r.registrieren<TFSystemEinstellungEMailKonten>(QStringLiteral("TFSystemEinstellungEMailKonten"));
    r.registrieren<TFSystem_Einst_EMailTypen>(QStringLiteral("TFSystem_Einst_EMailTypen"));
    r.registrieren<TFSystemEinst_EMailKonten_Test>(QStringLiteral("TFSystemEinst_EMailKonten_Test"));
    r.registrieren<TFPosteingangLesebestaet_Weiterleitung>(QStringLiteral("TFPosteingangLesebestaet_Weiterleitung"));
}
