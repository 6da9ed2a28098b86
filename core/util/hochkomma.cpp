// The apostrophe check of entry fields, with its information box.
#include "core/util/texte.h"

#include "platform/vcl/messages.h"

bool _Pruefe_Hochkomma(const QString& text, bool meldung, const QString& feldBezeichnung)
{
    QString ohne = text;
    ohne.remove(QStringLiteral("''"));
    if (!ohne.contains(QLatin1Char('\'')))
        return true;
    if (meldung)
        mv::vcl::messageDlg(feldBezeichnung + QStringLiteral(" enthält ein ungültiges Zeichen: '."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return false;
}
