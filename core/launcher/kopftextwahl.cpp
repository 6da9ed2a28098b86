// Picking a standard header or footer text through the text list.
#include "core/launcher/kopftextwahl.h"

#include "core/launcher/formuebergabe.h"

bool _Kopftext_Auswaehlen(QWidget* Eltern, bool Nachspann, TKopftextWahl& Wahl)
{
    Wahl = TKopftextWahl{};
    // a missing list says so and leaves the answer empty
    const TAuswahl a =
        _Formular_Auswaehlen(Nachspann ? QStringLiteral("TFNachspannListe") : QStringLiteral("TFVorspannListe"), Eltern);
    bool ok = false;
    Wahl.Nummer = a.Nummer.trimmed().toInt(&ok);
    Wahl.Davor = a.Name.trimmed() == QLatin1String("J");
    return a.Gewaehlt && ok;
}
