// The print dialog's EDI history of a document, through the EDI area's
// interface.
#include "output/print/druckedipartner.h"

#include <QTreeWidget>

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
    return Liste && BelegNr > 0 && Schnittstelle<IEdi>().Historie_Fuellen(Beleg, Liste, BelegNr, MitGeloeschten);
}

bool _EDI_Job_Zeigen(const QTreeWidgetItem* Eintrag)
{
    const int job = ediJob(Eintrag);
    if (job <= 0)
        return false;
    Schnittstelle<IEdi>().Daten_Zeigen(1, job);
    return true;
}

bool _EDI_Job_Loeschen(const QTreeWidgetItem* Eintrag)
{
    const int job = ediJob(Eintrag);
    return job > 0 && Schnittstelle<IEdi>().Daten_Loeschen(1, job);
}
