#pragma once
// The German holidays of a year as the holiday generator lists them (27
// entries: fixed days, days that move with Easter Sunday and days that move
// with the 4th Sunday of Advent), and the date a kept holiday takes in
// another year.
#include <QDate>
#include <QList>
#include <QString>

struct TFeiertagEintrag {
    QString Anzeige;     // the text of the check box after the date
    QString Name;        // goes into FEIERTAGE.FEIERTAGBEZ
    bool Bundesweit = false;  // flag "J": checked from the start
    QDate Datum;
};

// the last Sunday on or before 24 December (24 December itself counts)
QDate _Vierter_Advent(int Jahr);
// the 27 entries of the year in their fixed order
QList<TFeiertagEintrag> _Feiertage_Erzeugen(int Jahr);
// the date a holiday of `Datum` named `Name` falls on in `ZielJahr`: a
// holiday of the list that moves with Easter or Advent is recomputed for the
// target year (when `Datum` is its date in its own year), any other day keeps
// day and month; invalid when that day does not exist (29 February)
QDate _Feiertag_Im_Jahr(const QString& Name, const QDate& Datum, int ZielJahr);
