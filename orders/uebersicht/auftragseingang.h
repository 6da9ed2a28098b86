#pragma once
// The order intake chart's figures: the rows the overview wrote into
// TMP_AUFTRAGUEBERSICHT, read per order day and grouped into the points of
// one time range (days, ISO calendar weeks or months) with their labels, and
// the chart's title. The rows of one "Statistik" run are those the run wrote:
// the numbers the counter gave between two readings of it, so two charts of
// one user never count or delete each other's rows.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mv::db {
class Transaction;
}

namespace auftragseingang {

enum class Zeitbereich { Taeglich, Woechentlich, Monatlich };

// the positions ordered on one day
struct Tag {
    QDate Datum;
    int Anzahl = 0;
    double Wert = 0;
};

// one bar of the chart and line of the list
struct Punkt {
    QString Beschriftung;
    int Anzahl = 0;
    double Wert = 0;
    bool operator==(const Punkt&) const = default;
};

// the days (in date order) as points of the time range: a day each; a
// calendar week each ("WW/YY", consecutive days of one ISO week added up,
// the year that of the week's last day); a month each ("MM/YY")
QList<Punkt> Punkte(const QList<Tag>& Tage, Zeitbereich Bereich);

// the list's column titles of the time range
QStringList Spalten(Zeitbereich Bereich);
// " (täglich)", " (wöchentlich)", " (monatlich)"
QString Bereichstext(Zeitbereich Bereich);
// " bestellt von d1 bis d2", " bestellt seit d1", " bis d2" or empty
QString Datumstext(const QDate& Von, const QDate& Bis);
// the three title lines; the value line ends in " €" when `MitWaehrung`
QStringList Titel(bool NachWert, Zeitbereich Bereich, const QDate& Von, const QDate& Bis, int Anzahl,
                  double Wert, bool MitWaehrung);
// a value with thousands separators and two decimals ("1.234,50")
QString Betrag(double Wert);

// the rows of one run: numbers above `Von` up to `Bis` of one login name
struct Lauf {
    QString Benutzer;
    int Von = 0;
    int Bis = 0;
    bool leer() const { return Bis <= Von; }
};
// the counter's current value (a run starts and ends with one reading)
int Zaehlerstand(mv::db::Transaction* Ta);
// the run's rows per order day; rows without an order date are left out
QList<Tag> Tage_Lesen(mv::db::Transaction* Ta, const Lauf& L);
// removes the run's rows
void Lauf_Loeschen(mv::db::Transaction* Ta, const Lauf& L);

} // namespace auftragseingang
