// The print dialog's EDI history of a document, through the EDI area's
// interface.
#include "output/print/druckedipartner.h"

#include <QTreeWidget>

#include "core/forms/ergebnisanzeige.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

// the job number of a history row, 0 when it has none
int ediJob(const QTreeWidgetItem* Eintrag)
{
    return Eintrag && Eintrag->columnCount() > 1 ? Eintrag->text(1).trimmed().toInt() : 0;
}

} // namespace

bool _EDI_Historie_Fuellen(TEdiBeleg Beleg, QTreeWidget* Liste, int BelegNr, bool MitGeloeschten)
{
    return Liste && BelegNr > 0
        && _Ergebnis_Zeigen(Schnittstelle<IEdi>().Historie_Fuellen(Beleg, Liste, BelegNr, MitGeloeschten),
                            QStringLiteral("TDM_EDI"));
}

bool _EDI_Job_Zeigen(const QTreeWidgetItem* Eintrag)
{
    const int job = ediJob(Eintrag);
    if (job <= 0)
        return false;
    return _Ergebnis_Zeigen(Schnittstelle<IEdi>().Daten_Zeigen(1, job), QStringLiteral("TDM_EDI"));
}

bool _EDI_Job_Loeschen(const QTreeWidgetItem* Eintrag)
{
    const int job = ediJob(Eintrag);
    return job > 0 && _Ergebnis_Zeigen(Schnittstelle<IEdi>().Daten_Loeschen(1, job), QStringLiteral("TDM_EDI"));
}
