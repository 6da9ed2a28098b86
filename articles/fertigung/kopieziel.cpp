/*
 * Asks for the target number of a copy and passes it on only if that article exists; callers have
 * to take an empty result as the end of the copying.
 */
#include "articles/fertigung/kopieziel.h"

#include "articles/daten/dataartikel.h"
#include "articles/reiter/dialoge.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

QString kopieZielArtikel(QWidget* owner, int modus)
{
    const QString ziel = _Kopienummer_Erfragen(owner, modus);
    if (ziel.isEmpty())
        return QString();
    // Without _dataArtikel the lookup counts as "not found". The value may be read only after
    // _Ergebnis_Zeigen has accepted the result.
    const TErgebnis<bool> vorhanden = _dataArtikel ? _dataArtikel->_Artikel_Existiert(ziel) : TErgebnis<bool>(false);
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()")))
        return QString();
    if (!*vorhanden) {
        mv::vcl::messageDlg(QStringLiteral("Die Artikelnummer \"") + ziel + QStringLiteral("\" existiert nicht. ")
                                + QStringLiteral("Bitte legen Sie zuerst den Artikel an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return QString();
    }
    return ziel;
}
