#pragma once
// The small rules the calendars share: weekday keys ("1MO" ... "7SO"),
// ISO calendar weeks, the hours of a working period and the hours of a
// directly entered period.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// "1MO", "2DI", "3MI", "4DO", "5FR", "6SA", "7SO"
QString _Wochtag_Schluessel(const QDate& Datum);
// the day name shown for a key ("Montag" for "1MO"); empty for an unknown key
QString _Wochtag_Name(const QString& Schluessel);
// the key of a day name ("1MO" for "Montag"); empty for an unknown name
QString _Wochtag_Aus_Name(const QString& Name);
// the ISO week: the Thursday of the day's week decides the year
int _Kalenderwoche(const QDate& Datum);
// hours of a working period from its start and end time of day; a period
// whose end is not after its start passes midnight (22:00 to 06:00 is 8);
// invalid times give 0
double _Periode_Stunden(const QTime& Von, const QTime& Bis);
// the end of a period that starts on `Tag` at `Von` and ends at `Bis`: on
// the next day when the period passes midnight
QDateTime _Periode_Ende(const QDate& Tag, const QTime& Von, const QTime& Bis);
// the hours of the firm calendar's direct entry: whole hours (07:00 to
// 15:45 gives 9, 07:00 to 15:15 gives 8); 0 when a text holds no time
int _Direkt_Stunden_Ganz(const QString& Von, const QString& Bis);
// a time of day from "hh:mm" (or "hh:mm:ss"); invalid when the text is none
QTime _Uhrzeit_Aus_Text(const QString& Text);
