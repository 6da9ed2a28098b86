// The EDI partner of a print run, from the EDI area by name.
#include "core/launcher/druckedipartner.h"

#include <QVariantMap>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"

TDruckEdiPartner _EDI_Partner_Fuer_Druck(const QString& Art, int PartnerNr, int Nachrichtentyp, const QString& Format)
{
    TDruckEdiPartner p;
    QVariantMap r;
    // A null module gives false silently, one without a matching routine gives false after a
    // report; either way the untouched defaults go back.
    if (!_Modul_Aufrufen(_Bereichsmodul(QStringLiteral("TDM_EDI")), "_EDI_Partner_Suchen", Q_RETURN_ARG(QVariantMap, r),
                         Q_ARG(QString, Art), Q_ARG(int, PartnerNr), Q_ARG(int, Nachrichtentyp), Q_ARG(QString, Format)))
        return p;
    // An answer without SatzNr reads as -1 and counts as no partner, while record number 0 counts
    // as found.
    const int satz = r.value(QStringLiteral("SatzNr"), -1).toInt();
    if (satz < 0)
        return p;
    p.Gefunden = true;
    p.SatzNr = satz;
    p.FtpName = r.value(QStringLiteral("FtpName")).toString();
    p.Name = r.value(QStringLiteral("Name")).toString();
    return p;
}
