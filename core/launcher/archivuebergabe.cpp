// The document archive's filing and scan hand-over, through the archive's side.
#include "core/launcher/archivuebergabe.h"

#include "core/launcher/bereichszugriff.h"

namespace {

// Holds the one pointer that the setter writes and both hand-over routines read. It is null until
// set, and nothing here deletes it, so ownership stays with the caller.
IArchivuebergabe*& archivuebergabe()
{
    static IArchivuebergabe* uebergabe = nullptr;
    return uebergabe;
}

} // namespace

void _Archivuebergabe_Setzen(IArchivuebergabe* Uebergabe)
{
    archivuebergabe() = Uebergabe;
}

bool _Archiv_Scan_Uebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                            const QList<TArchivIndexZeile>& Zeilen)
{
    // The missing archive is reported to the user before false is returned; a false from the
    // archive itself is passed on without a report here.
    if (!archivuebergabe()) {
        _Bereich_Nicht_Verfuegbar(QStringLiteral("TDM_ExtendedSideBar"));
        return false;
    }
    return archivuebergabe()->Scan_Uebergabe(Gruppe, Datum, BelegNr, GruppenText, Zeilen);
}

TErgebnis<> _Archiv_Nach_Ablage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz,
                                int Gruppe, const QString& Felder, const QString& Werte)
{
    // Unlike the scan hand-over, this ends without a report and with an empty result.
    if (!archivuebergabe())
        return {};
    return archivuebergabe()->Nach_Ablage(Ticket, Datei, Klasse, Satz, Gruppe, Felder, Werte);
}
