#include "articles/fertigung/kopieziel.h"

#include "articles/daten/dataartikel.h"
#include "articles/reiter/dialoge.h"
#include "core/globals.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

QString kopieZielArtikel(QWidget* owner, int modus)
{
    const QString ziel = _Kopienummer_Erfragen(owner, modus);
    if (ziel.isEmpty())
        return QString();
    if (!_dataArtikel || !_dataArtikel->_Artikel_Existiert(ziel)) {
        mv::vcl::messageDlg(QStringLiteral("Die Artikelnummer \"") + ziel + QStringLiteral("\" existiert nicht. ")
                                + QStringLiteral("Bitte legen Sie zuerst den Artikel an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return QString();
    }
    return ziel;
}
