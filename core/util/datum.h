#pragma once
// Dates of the program: the countrywide holiday list with the Easter rule,
// working days, minute arithmetic and small date texts.
//
// Date-times are QDateTime values; "day 0" is 30.12.1899 (platform/text).
#include <QDate>
#include <QDateTime>
#include <QString>

// Easter Sunday by the Gauss rule with the century constants of 1700 to
// 2199; other years give a date without meaning.
QDate _Ostersonntag(int jahr);

// the other holidays of the list, for a year
QDate _Karfreitag(int jahr);
QDate _Karsamstag(int jahr);
QDate _Ostermontag(int jahr);
QDate _Christi_Himmelfahrt(int jahr);
QDate _Pfingstsonntag(int jahr);
QDate _Pfingstmontag(int jahr);
QDate _Erster_Weihnachtstag(int jahr);
QDate _Zweiter_Weihnachtstag(int jahr);
QDate _Neujahr(int jahr);
QDate _Allerheiligen(int jahr);
QDate _Tag_Der_Deutschen_Einheit(int jahr);
QDate _Maria_Himmelfahrt(int jahr);
QDate _Erster_Mai(int jahr);
QDate _Heilige_Drei_Koenige(int jahr);
QDate _Reformationstag(int jahr);
QDate _Fronleichnam(int jahr);

// found when both dates give the same "dd.mm.yyyy" text; then name :=
// feiertagName, else name := ""; returns found
bool _Feiertag_Vergleichen(const QString& feiertagName, QString& name, bool& gefunden,
                           const QDate& feiertagDatum, const QDate& datum);

// true and the name of the first holiday of the countrywide list that falls
// on the day (the time of day is ignored); false and "" otherwise
bool _Ist_Feiertag(QString& name, const QDate& datum);
inline bool _Ist_Feiertag(QString& name, const QDateTime& datum) { return _Ist_Feiertag(name, datum.date()); }

bool _Ist_Wochenende(const QDate& datum);
inline bool _Ist_Wochenende(const QDateTime& datum) { return _Ist_Wochenende(datum.date()); }

// moves the date by `anzahl` working days (neither Saturday, Sunday nor a
// holiday of the list); 0 returns the date unchanged; the time is kept
QDateTime _Arbeitstage_Addieren(int anzahl, const QDateTime& datum);
QDate _Arbeitstage_Addieren(int anzahl, const QDate& datum);

// days from start to end, both counted, minus Saturdays and Sundays; -1
// after the information "Das Startdatum muss kleiner als das Enddatum sein!"
// when start is not before end
int _Werktage_Zwischen(const QDateTime& start, const QDateTime& ende);

QDateTime _Minuten_Addieren(qint64 minuten, const QDateTime& datum);

// whole minutes from `erstes` to `zweites`: the difference of the whole
// seconds, divided by 60 and rounded half away from zero
int _Minuten_Zwischen(const QDateTime& erstes, const QDateTime& zweites);

// the date formatted with `format` (patterns of mv::text::formatDateTime)
// when it lies after 31.12.1899, else `ersatz`
void _Datum_Formatieren(const QString& format, const QString& ersatz, QString& text, const QDateTime& datum);

// empties a text that reads as the zero date 30.12.1899
void _Nulldatum_Leeren(QString& text);

// the year; 0 for an invalid date
int _Jahr_Von_Datum(const QDateTime& datum);

// "Jan" ... "Dez" for 1 to 12, else ""
void _Monat_Kurzname(int monat, QString& text);
