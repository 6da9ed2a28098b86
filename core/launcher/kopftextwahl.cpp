// Picking a standard header or footer text through the text list.
#include "core/launcher/kopftextwahl.h"

#include "core/globals.h"
#include "core/launcher/formularstarter.h"

bool _Kopftext_Auswaehlen(QWidget* Eltern, bool Nachspann, TKopftextWahl& Wahl)
{
    Wahl = TKopftextWahl{};
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    // a missing list says so and leaves the answer empty
    _Formular_Oeffnen(Nachspann ? QStringLiteral("TFNachspannListe") : QStringLiteral("TFVorspannListe"), true, Eltern);
    bool ok = false;
    Wahl.Nummer = Auswahl_Nummer.trimmed().toInt(&ok);
    Wahl.Davor = Auswahl_Name.trimmed() == QLatin1String("J");
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    return ok;
}
