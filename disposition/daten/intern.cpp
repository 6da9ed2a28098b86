#include "disposition/daten/intern.h"

#include <QDateTime>

#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "partners/daten/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace stammdaten;

namespace dispo {

QVariant datumWert(const QDate& d)
{
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

QDate alsDatum(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

QString einstellung(const QString& wert, const char* standard)
{
    const QString w = wert.trimmed();
    return w.isEmpty() ? QString::fromLatin1(standard) : w;
}

QString benutzer()
{
    return Aktueller_Anmeldename;
}

int schreiben(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(t, sql, werte);
    ta.festschreiben();
    return n;
}

QVariant lesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const QVariant v = wert(t, sql, werte);
    ta.festschreiben();
    return v;
}

QVariant prozedurAusgabe(mv::db::Transaction* t, const QString& name, const QVariantMap& werte,
                         const QString& ausgabe)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto p = prozedur(t, name, werte);
    p->execProc();
    const QVariant v = p->paramByName(ausgabe).value();
    ta.festschreiben();
    return v;
}

bool fehlmengeAnrechnen(double Fehlmenge, double& Offen)
{
    if (Fehlmenge == 0) {
        Offen = 0;
        return true;
    }
    if (Fehlmenge < 0) {
        if (Offen + Fehlmenge > 0) {
            Offen += Fehlmenge;
            return false;
        }
        Offen = 0;
        return true;
    }
    if (Fehlmenge > Offen)
        Offen = Fehlmenge;
    return false;
}

} // namespace dispo
