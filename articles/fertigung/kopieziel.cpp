#include "articles/fertigung/kopieziel.h"

#include "articles/daten/dataartikel.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

QString kopieZielArtikel(QWidget* owner, int modus)
{
    if (!Formularregister().vorhanden(QStringLiteral("TFKopieName"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFKopieName"));
        return QString();
    }
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFKopieName"), owner);
    if (!f)
        return QString();
    _Modul_Aufrufen(f, "_Set_Modus", Q_ARG(int, modus));
    const QString ziel = _Auswahl_Modal(f).Nummer.trimmed().toUpper();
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
