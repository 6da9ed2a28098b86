/*
 * Reduces an answer to true or false; an aborted one gives false too, but without a box.
 */
#include "documents/shell/shellergebnis.h"

#include "platform/vcl/messages.h"

bool _Shell_Ergebnis_Zeigen(const TErgebnisBasis& Ergebnis)
{
    if (Ergebnis.ok())
        return true;
    if (Ergebnis.art() != TErgebnisBasis::Abgebrochen)
        mv::vcl::messageDlg(Ergebnis.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    return false;
}
