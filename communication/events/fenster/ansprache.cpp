/*
 * Turns one message of the event engine into a modal box and its closing into a bool. The kind in
 * art picks the box, and only a question can come back false on the user's choice.
 */
#include "communication/events/fenster/ansprache.h"

#include <QApplication>

#include "platform/vcl/messages.h"

bool _Ereignis_Ansprechen(const TEreignisMeldung& Meldung)
{
    // a box over the hourglass of the action that fired
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    switch (Meldung.art) {
    case TEreignisMeldung::Frage:
        return mv::vcl::messageDlg(Meldung.Text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
    case TEreignisMeldung::Hinweis:
        mv::vcl::messageDlg(Meldung.Text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return true;
    case TEreignisMeldung::Warnung:
        mv::vcl::messageDlg(Meldung.Text, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return true;
    }
    // Reached only with an art outside the three kinds, which thus counts as a no.
    return false;
}
