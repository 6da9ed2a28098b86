// The document archive's filing and scan hand-over, reached by name.
#include "core/launcher/archivuebergabe.h"

#include <QStringList>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"

bool _Archiv_Scan_Uebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                            const QList<TArchivIndexZeile>& Zeilen)
{
    QObject* leiste = _Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_ExtendedSideBar"));
    if (!leiste)
        return false;
    if (!_Modul_Aufrufen(leiste, "_ScanSnap_Uebergabe_Oeffnen", Q_ARG(int, Gruppe), Q_ARG(QString, Datum),
                         Q_ARG(QString, BelegNr), Q_ARG(QString, GruppenText)))
        return false;
    mv::vcl::Form* fenster = Formularregister().letzteInstanz(QStringLiteral("TFDokIndex_ScanSnap"));
    if (!fenster)
        return false;
    for (const TArchivIndexZeile& z : Zeilen) {
        QStringList namen, werte;
        for (const auto& [name, wert] : z.Paare) {
            namen << name;
            werte << wert;
        }
        _Modul_Aufrufen(fenster, "_Indexdaten_Hinzufuegen", Q_ARG(QString, z.Art), Q_ARG(bool, z.Vorgewaehlt),
                        Q_ARG(bool, z.NurLesen), Q_ARG(int, z.Position), Q_ARG(QString, z.Name),
                        Q_ARG(QStringList, namen), Q_ARG(QStringList, werte));
    }
    fenster->show();
    return true;
}

void _Archiv_Nach_Ablage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz, int Gruppe,
                         const QString& Felder, const QString& Werte)
{
    QObject* dms = _Bereichsmodul(QStringLiteral("TDM_DMS"));
    if (!dms)
        return;
    _Modul_Aufrufen(dms, "_RPD_AfterDokToDMS", Q_ARG(QString, Ticket), Q_ARG(QString, Datei), Q_ARG(int, Klasse),
                    Q_ARG(QString, Satz), Q_ARG(int, -1), Q_ARG(int, Gruppe), Q_ARG(QString, QString()),
                    Q_ARG(QString, Felder), Q_ARG(QString, Werte));
}
