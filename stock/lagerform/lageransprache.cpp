#include "stock/lagerform/lageransprache.h"

#include <QApplication>

#include "platform/vcl/messages.h"
#include "stock/daten/datalager.h"

namespace {

// over the hourglass of the running booking
void ohneWarteuhr()
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

void Lager_Ansprache_Einrichten()
{
    T_dataLager::_Ansprache_Setzen(
        {[](const TErgebnisBasis& frage) {
             ohneWarteuhr();
             return mv::vcl::messageDlg(frage.Meldung(), mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) == mv::vcl::mrYes;
         },
         [](const TErgebnisBasis& meldung) {
             ohneWarteuhr();
             mv::vcl::messageDlg(meldung.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
         }});
}
