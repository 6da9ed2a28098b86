/*
 * Turns the stored order positions of one run into chart points. Tage_Lesen() sums the rows per
 * order day in ascending date order, Punkte() folds those days into the chosen range, and the
 * remaining functions supply column titles, title lines and number formats. Reading and deleting
 * bind the same values through laufWerte(), so both address one range of numbers: above the first
 * counter reading, up to and including the second.
 */
#include "orders/uebersicht/auftragseingang.h"

#include <QLocale>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace auftragseingang {

namespace {

// Pads with zeros to two digits: 7 gives "07". A longer number is not cut.
QString zweistellig(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The remainder in C++ keeps the sign of the year, so 100 is added and taken off again: 2005 gives
// "05", -5 gives "95".
QString jahrKurz(int jahr)
{
    return zweistellig(((jahr % 100) + 100) % 100);
}

} // namespace

QList<Punkt> Punkte(const QList<Tag>& Tage, Zeitbereich Bereich)
{
    QList<Punkt> punkte;
    if (Bereich == Zeitbereich::Taeglich) {
        for (const Tag& t : Tage)
            punkte << Punkt{t.Datum.toString(QStringLiteral("dd.MM.yyyy")), t.Anzahl, t.Wert};
        return punkte;
    }
    // consecutive days of one week or month are added up; the key holds the
    // year too, so that one week of two years never runs together
    qint64 schluessel = -1;
    // `offen` collects the current group. It goes to the result when the key changes and once more
    // after the loop. As just neighbouring days are compared, a month that came up again later
    // would give a second point.
    Punkt offen;
    for (const Tag& t : Tage) {
        int nr = 0;
        int jahr = 0;
        if (Bereich == Zeitbereich::Woechentlich)
            nr = t.Datum.weekNumber(&jahr);
        else {
            nr = t.Datum.month();
            jahr = t.Datum.year();
        }
        // The factor 100 leaves two digits for the week or month. weekNumber() hands back the ISO
        // year: the last Monday of 2024 lies in week 1 of 2025 and gets 202501, the same key as
        // the first days of January.
        const qint64 k = qint64(jahr) * 100 + nr;
        if (k != schluessel && schluessel != -1)
            punkte << offen;
        if (k != schluessel) {
            offen = Punkt{};
            schluessel = k;
        }
        // a week is labelled with the year of its last day (a week over New
        // Year with the new year once it has a day there)
        offen.Beschriftung = zweistellig(nr) + QLatin1Char('/') + jahrKurz(t.Datum.year());
        offen.Anzahl += t.Anzahl;
        offen.Wert += t.Wert;
    }
    // Writes out the last group, which no later key change would do; without days nothing is
    // added.
    if (schluessel != -1)
        punkte << offen;
    return punkte;
}

QStringList Spalten(Zeitbereich Bereich)
{
    switch (Bereich) {
    case Zeitbereich::Taeglich:
        return {QStringLiteral("Datum"), QStringLiteral("Aufträge"), QStringLiteral("Bestellwert")};
    case Zeitbereich::Woechentlich:
        return {QStringLiteral("KW"), QStringLiteral("Aufträge"), QStringLiteral("Bestellwert")};
    case Zeitbereich::Monatlich:
        break;
    }
    return {QStringLiteral("Monat"), QStringLiteral("Aufträge"), QStringLiteral("Bestellwert")};
}

QString Bereichstext(Zeitbereich Bereich)
{
    switch (Bereich) {
    case Zeitbereich::Taeglich:
        return QStringLiteral(" (täglich)");
    case Zeitbereich::Woechentlich:
        return QStringLiteral(" (wöchentlich)");
    case Zeitbereich::Monatlich:
        break;
    }
    return QStringLiteral(" (monatlich)");
}

QString Datumstext(const QDate& Von, const QDate& Bis)
{
    // The parts begin with a blank because Titel() appends them straight to the range text.
    const QString format = QStringLiteral("dd.MM.yyyy");
    QString text;
    if (Von.isValid())
        text += (Bis.isValid() ? QStringLiteral(" bestellt von ") : QStringLiteral(" bestellt seit "))
            + Von.toString(format);
    if (Bis.isValid())
        text += QStringLiteral(" bis ") + Bis.toString(format);
    return text;
}

QString Betrag(double Wert)
{
    return QLocale(QLocale::German).toString(Wert, 'f', 2);
}

QStringList Titel(bool NachWert, Zeitbereich Bereich, const QDate& Von, const QDate& Bis, int Anzahl,
                  double Wert, bool MitWaehrung)
{
    return {(NachWert ? QStringLiteral("Bestellwert der Aufträge") : QStringLiteral("Anzahl der Aufträge"))
                + Bereichstext(Bereich) + Datumstext(Von, Bis),
            QStringLiteral("Aufträge gesamt: ") + QString::number(Anzahl),
            QStringLiteral("Bestellwert gesamt: ") + Betrag(Wert) + (MitWaehrung ? QStringLiteral(" €") : QString())};
}

// A step of 0 reads the generator without moving it on; RDB$DATABASE has a single row, so one
// value comes back.
int Zaehlerstand(mv::db::Transaction* Ta)
{
    return datenzugriff::wert(Ta, QStringLiteral("select gen_id(GEN_TMP_AUFTRAGUEBERSICHT, 0) from RDB$DATABASE"))
        .toInt();
}

namespace {
// The login name is cut to 20 characters here, so that the select and the delete compare the same
// text.
QVariantMap laufWerte(const Lauf& L)
{
    return {{QStringLiteral("BENUTZER"), L.Benutzer.left(20)},
            {QStringLiteral("VON"), L.Von},
            {QStringLiteral("BIS"), L.Bis}};
}
} // namespace

QList<Tag> Tage_Lesen(mv::db::Transaction* Ta, const Lauf& L)
{
    QList<Tag> tage;
    if (L.leer())
        return tage;
    // With readings of 100 and 103 the rows 101, 102 and 103 are read. The cast drops the time of
    // day, so that one day's orders fall into one group, and the sorting gives Punkte() the order
    // it relies on.
    auto q = datenzugriff::abfrage(
        Ta,
        QStringLiteral("select cast(BESTDATUM as date) as TAG, count(*) as GESAMT, sum(BESTELLWERT) as GESAMTSUMME "
                       "from TMP_AUFTRAGUEBERSICHT where BENUTZER = :BENUTZER and NUMMER > :VON and NUMMER <= :BIS "
                       "and BESTDATUM is not null group by 1 order by 1"),
        laufWerte(L));
    Ta->ensureActive();
    q->open();
    for (; !q->eof(); q->next())
        tage << Tag{q->fieldByName(QStringLiteral("TAG")).asDate(), q->fieldByName(QStringLiteral("GESAMT")).asInteger(),
                    q->fieldByName(QStringLiteral("GESAMTSUMME")).asDouble()};
    q->close();
    return tage;
}

// Unlike the select in Tage_Lesen(), this also covers the run's rows without an order date.
void Lauf_Loeschen(mv::db::Transaction* Ta, const Lauf& L)
{
    if (L.leer())
        return;
    datenzugriff::ausfuehren(Ta,
                           QStringLiteral("delete from TMP_AUFTRAGUEBERSICHT where BENUTZER = :BENUTZER and NUMMER > :VON "
                                          "and NUMMER <= :BIS"),
                           laufWerte(L));
}

} // namespace auftragseingang
