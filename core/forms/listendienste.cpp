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
    mv::vcl::messageDlg(Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}
