#pragma once
// What the time recording services share: running minutes of a stretch,
// the hourly rate of a work centre, one time record row written, the
// statements of a transaction that books many rows, rows read as named
// values.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace mv::db {
class Statement;
class Transaction;
}

namespace zeiterfassung {

// The whole seconds of a date-time as an instant (seconds since the epoch,
// the milliseconds cut off): a local time goes through its time zone, so
// the hour a clock skips or repeats counts as it was lived.
qint64 ganzeSekunden(const QDateTime& d);
// Running minutes from `von` to `bis`: whole seconds apart / 60, rounded
// half away from zero (negative when `bis` lies before `von`).
int laufMinuten(const QDateTime& von, const QDateTime& bis);
// 23:59:59 of the day of `d`, in the zone of `d`
QDateTime tagesende(const QDateTime& d);
// 00:00 of the day of `d`, in the zone of `d`
QDateTime tagesanfang(const QDateTime& d);

// The values a time booking may store: each a finite number, not negative
// and within what a booking can hold, and an end not before its start.
// Empty when they are; else the message that names the value.
QString zeitwerteFehler(double Menge, double Fertigungsminuten, double Ruestminuten);
QString zeitraumFehler(const QDateTime& Start, const QDateTime& Ende);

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

// The statements of one transaction, each prepared at its first run and
// run again with new values afterwards, for as long as the holder lives: a
// service that books many time records prepares its few statements once
// instead of once per booking. The transaction may be committed and
// started again in between; the database is bound at the first run.
class TZeitAnweisungen {
public:
    explicit TZeitAnweisungen(mv::db::Transaction* t);
    ~TZeitAnweisungen();
    TZeitAnweisungen(const TZeitAnweisungen&) = delete;
    TZeitAnweisungen& operator=(const TZeitAnweisungen&) = delete;

    mv::db::Transaction* Transaktion() const { return m_t; }
    // Runs the statement of the text with the values in the running
    // transaction; a select stands on its first row (eof when none).
    mv::db::Statement& ausfuehren(const QString& sql, const QVariantMap& werte = {});
    // as kostensatz() and zeitZeileSchreiben()
    double kostensatz(int KostenSt);
    int zeileSchreiben(const TZeitZeile& z);

private:
    mv::db::Transaction* m_t;
    QHash<QString, std::shared_ptr<mv::db::Statement>> m_anweisungen;
};

// Ends the running occupation `Nummer` in the running transaction: its
// KOSTZEIT row is removed and who ended it (the person and the user logged
// in) noted. Another terminal ending it at the same moment is waited for;
// when the row is gone, the booking is refused (TErgebnisAbbruch) with
// "… wurde bereits … beendet" and who did it (`Unbekannt` when that is not
// known), and nothing of it is written. The caller books the time in the
// same transaction.
void belegungBeenden(mv::db::Transaction* t, int Nummer, int PersNr,
                     const QString& Unbekannt = QStringLiteral("Der Zeitsatz wurde bereits beendet."));

} // namespace zeiterfassung
