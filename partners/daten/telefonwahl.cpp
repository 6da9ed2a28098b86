/*
 * Passes a call on to the telephony interface with all texts trimmed; a number of blanks alone
 * counts as empty and returns before the interface is fetched.
 */
#include "partners/daten/telefonwahl.h"

#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/telefonie.h"

void _Partner_Anrufen(const QString& Nummer, const QString& Ansprechpartner, const QString& Name,
                      const QString& Bezeichnung, const QString& Plz, const QString& Ort)
{
    if (Nummer.trimmed().isEmpty())
        return;
    Schnittstelle<ITelefonie>().Anrufen(Nummer.trimmed(), Ansprechpartner.trimmed(), Name.trimmed(),
                                        Bezeichnung.trimmed(), Plz.trimmed(), Ort.trimmed());
}
