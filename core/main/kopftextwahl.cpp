// Picking a standard header or footer text through the text list.
#include "core/main/kopftextwahl.h"

#include "core/globals.h"
#include "core/main/formularregister.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

bool _Kopftext_Auswaehlen(QWidget* Eltern, bool Nachspann, TKopftextWahl& Wahl)
{
    Wahl = TKopftextWahl{};
    const QString klasse = Nachspann ? QStringLiteral("TFNachspannListe") : QStringLiteral("TFVorspannListe");
    if (!Formularregister().vorhanden(klasse)) {
        mv::vcl::messageDlgCaption(klasse, Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    if (mv::vcl::Form* liste = Formularregister().erzeugen(klasse, Eltern)) {
        liste->showModal();
        liste->free();
    }
    bool ok = false;
    Wahl.Nummer = Auswahl_Nummer.trimmed().toInt(&ok);
    Wahl.Davor = Auswahl_Name.trimmed() == QLatin1String("J");
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    return ok;
}
