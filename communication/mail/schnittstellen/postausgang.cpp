/*
 * Forwards the IPostausgang calls to the shared outbox module and enters one adapter object in the
 * interface register.
 */
#include "communication/mail/schnittstellen/postausgang.h"

#include "communication/mail/daten/datapostausgang.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

// the program's one outbox module, made on first use
int TPostausgang::Offene_Versandauftraege(const QString& Login)
{
    return _dataPostausgang()->_Offene_Versandauftraege(Login);
}

int TPostausgang::Neue_MailVersand_ID()
{
    return _dataPostausgang()->_Get_MailVersand_ID();
}

void Schnittstellen_Postausgang_Registrieren(TFormularRegister&)
{
    // Being static, the object outlives this call, and a repeated call registers the same
    // instance.
    static TPostausgang postausgang;
    Schnittstellen().setzen<IPostausgang>(postausgang);
}
