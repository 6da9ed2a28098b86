#pragma once
// What the time recording services share: running minutes of a stretch,
// the hourly rate of a work centre, one time record row written, rows read
// as named values.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace mv::db {
class Transaction;
}

namespace zeiterfassung {

// The whole seconds of a date-time on the wall clock (days × 86400 plus the
// seconds of the day, the milliseconds cut off).
qint64 ganzeSekunden(const QDateTime& d);
// Running minutes from `von` to `bis`: whole seconds apart / 60, rounded
// half away from zero.
int laufMinuten(const QDateTime& von, const QDateTime& bis);
// 23:59:59 of the day of `d`
QDateTime tagesende(const QDateTime& d);

// The hourly rate of a work centre with its overhead: KSTDSATZ + KSTDSATZ ×
// KGEMKOST / 100 (0 for a work centre that does not exist).
double kostensatz(mv::db::Transaction* t, int KostenSt);
// the cost of minutes at an hourly rate, not rounded
inline double kosten(double Satz, double Minuten)
{
    return Satz * Minuten / 60.0;
}

// One time record row as it is written; invalid values are written as null.
struct TZeitZeile {
    int PersNr = 0;
    QVariant AuftrNr;  // text
    QVariant AuftrPos;
    QString ArtikelNr;
    QDateTime ErfassDat;
    QString KostenSt;
    double RuestZeit = 0;
    QVariant FertigVon;
    QVariant FertigBis;
    double FertigZeit = 0;
    double RuestKost = 0;
    double FertigKost = 0;
    QVariant Menge;
    QVariant Ausschuss;
    QString Erledigt = QStringLiteral("N");
    int ZeitArt = 0;
    QString Bemerkung;  // empty: null
    int SollKostNr = 0;
    QString AuftragArt;
    QVariant TeileID;
    QVariant KostresNr;
    QString ErfassArt;  // empty: null
    QVariant LieferscheinNr;
};
// Writes the row in the running transaction with a number of ZEIT_NEXTNUMMER;
// the number.
int zeitZeileSchreiben(mv::db::Transaction* t, const TZeitZeile& z);

// the rows of a select, each as named values
QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});

} // namespace zeiterfassung
