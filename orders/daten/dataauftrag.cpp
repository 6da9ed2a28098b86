// The order service's module: its transactions, labels, the kind colours
// and the kind dialog.
#include "orders/daten/dataauftrag.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Sets up the five transactions the service's routines work in and registers the object as the
// program-wide instance. Only the first living instance takes that place; a further one leaves the
// pointer alone.
T_dataAuftrag::T_dataAuftrag(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataAuftrag"));
    ta_Temp = neueTransaktion(this, QStringLiteral("ta_Temp"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    ta_Hintergrund = neueTransaktion(this, QStringLiteral("ta_Hintergrund"));
    ta_Kopie = neueTransaktion(this, QStringLiteral("ta_Kopie"));
    if (!_dataAuftrag)
        _dataAuftrag = this;
}

T_dataAuftrag::~T_dataAuftrag()
{
    // Compared first, so that destroying an unregistered instance does not clear the pointer to
    // the registered one.
    if (_dataAuftrag == this)
        _dataAuftrag = nullptr;
    transaktionenAbschliessen({ta_Temp, ta_Exec, ta_Lesen, ta_Hintergrund, ta_Kopie});
}

QString T_dataAuftrag::label(const char* routine) const
{
    // "_Auftrag_Anlegen" becomes "T_dataAuftrag._Auftrag_Anlegen()".
    return QStringLiteral("T_dataAuftrag.") + QLatin1String(routine) + QStringLiteral("()");
}

void T_dataAuftrag::_Auftragstyp_Farben(const QString& Auftragstyp, QColor& Hintergrund, QColor& Schrift)
{
    auftragsart::farben(Auftragstyp, Hintergrund, Schrift);
}
