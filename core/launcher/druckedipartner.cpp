// The EDI partner of a print run, from the EDI area by name.
#include "core/launcher/druckedipartner.h"

#include <QTreeWidget>
#include <QVariantMap>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"

TDruckEdiPartner _EDI_Partner_Fuer_Druck(const QString& Art, int PartnerNr, int Nachrichtentyp, const QString& Format)
{
    TDruckEdiPartner p;
    QVariantMap r;
    if (!_Modul_Aufrufen(_Bereichsmodul(QStringLiteral("TDM_EDI")), "_EDI_Partner_Suchen", Q_RETURN_ARG(QVariantMap, r),
                         Q_ARG(QString, Art), Q_ARG(int, PartnerNr), Q_ARG(int, Nachrichtentyp), Q_ARG(QString, Format)))
        return p;
    const int satz = r.value(QStringLiteral("SatzNr"), -1).toInt();
    if (satz < 0)
        return p;
    p.Gefunden = true;
    p.SatzNr = satz;
    p.FtpName = r.value(QStringLiteral("FtpName")).toString();
    p.Name = r.value(QStringLiteral("Name")).toString();
    return p;
}

namespace {

// the job number of a history row, 0 when it has none
int ediJob(const QTreeWidgetItem* Eintrag)
{
    return Eintrag && Eintrag->columnCount() > 1 ? Eintrag->text(1).trimmed().toInt() : 0;
}

} // namespace

bool _EDI_Historie_Fuellen(const char* Routine, QTreeWidget* Liste, int BelegNr, bool MitGeloeschten)
{
    bool ok = false;
    return Liste && BelegNr > 0
        && _Modul_Aufrufen(_Bereichsmodul(QStringLiteral("TDM_EDI")), Routine, Q_RETURN_ARG(bool, ok),
                           Q_ARG(QTreeWidget*, Liste), Q_ARG(int, BelegNr), Q_ARG(bool, MitGeloeschten))
        && ok;
}

bool _EDI_Job_Zeigen(const QTreeWidgetItem* Eintrag)
{
    const int job = ediJob(Eintrag);
    return job > 0
        && _Modul_Aufrufen(_Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_EDI")), "_Zeige_EDI_Daten", Q_ARG(int, 1),
                           Q_ARG(int, job), Q_ARG(int, 1));
}

bool _EDI_Job_Loeschen(const QTreeWidgetItem* Eintrag)
{
    const int job = ediJob(Eintrag);
    bool ok = false;
    return job > 0
        && _Modul_Aufrufen(_Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_EDI")), "_Delete_EDI_Daten",
                           Q_RETURN_ARG(bool, ok), Q_ARG(int, 1), Q_ARG(int, job))
        && ok;
}
