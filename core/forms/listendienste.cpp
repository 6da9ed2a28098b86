/*
 * One service set, built on the first call, shared by every caller and empty until filled.
 */
#include "core/forms/listendienste.h"

#include "core/launcher/formularregister.h"
#include "platform/vcl/messages.h"

TListendienste& Listendienste()
{
    static TListendienste dienste;
    return dienste;
}

void _Listendienst_Fehlt()
{
    _Nicht_Enthalten_Melden(QStringLiteral("_Listendienste_Registrieren"));
}
