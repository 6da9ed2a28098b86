// The disposition engine's life: its transactions and queries.
#include "disposition/daten/datadisposition.h"

#include "core/data/transaktionsabschluss.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

T_dataDisposition::T_dataDisposition(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataDisposition"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    ta_Schreiben = neueTransaktion(this, QStringLiteral("ta_Schreiben"));
    ta_Reserve = neueTransaktion(this, QStringLiteral("ta_Reserve"));
    ta_Auftragspositionen = neueTransaktion(this, QStringLiteral("ta_Auftragspositionen"));
    ta_Dispo_Satz = neueTransaktion(this, QStringLiteral("ta_Dispo_Satz"));
    qry_Auftragspositionen = new mv::db::Query(this);
    qry_Auftragspositionen->setObjectName(QStringLiteral("qry_Auftragspositionen"));
    qry_Dispo_Satz = new mv::db::Query(this);
    qry_Dispo_Satz->setObjectName(QStringLiteral("qry_Dispo_Satz"));
    // Only the first instance registers itself; a further one gets its own transactions and
    // queries but leaves the program-wide pointer alone.
    if (!_dataDisposition)
        _dataDisposition = this;
}

T_dataDisposition::~T_dataDisposition()
{
    // Cleared only by the registered instance, so destroying another one does not take the pointer
    // away from the rest of the program.
    if (_dataDisposition == this)
        _dataDisposition = nullptr;
    // The queries are closed before the transactions are ended. Both are children of this object
    // and are deleted only after this body.
    qry_Auftragspositionen->close();
    qry_Dispo_Satz->close();
    transaktionenAbschliessen({ta_Lesen, ta_Schreiben, ta_Reserve, ta_Auftragspositionen, ta_Dispo_Satz});
}
