#include "stock/lagerform/lageransprache.h"

#include <QApplication>

#include "core/forms/ergebnisanzeige.h"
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
             // a failure goes to the problem report under the booking's label
             if (meldung.art() == TErgebnisBasis::Fehler)
                 _Ergebnis_Zeigen(meldung, QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"));
             else
                 mv::vcl::messageDlg(meldung.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
         }});
}
