#pragma once
// The calendar writers of the database as the calendar windows call them:
// BETRIEB_KALENDER_SETZEN (firm calendar) and KOST_KALENDER_SETZEN (capacity
// calendar of a cost centre), each in the caller's transaction. The result
// is the procedure's STRERGEBNIS (empty: success); a database error comes
// back as its text. The windows show a non-empty result
// with _Kalender_Fehler_Zeigen (kalenderfensterteile.h).
#include <QDate>
#include <QString>
#include <QTime>

namespace mv::db {
class Transaction;
}

QString _Betrieb_Kalender_Setzen(mv::db::Transaction* Transaktion, const QDate& DatumVon, const QDate& DatumBis,
                                 int ZeitmodellNr, const QString& Kz, double Stunden, const QTime& ZeitVon,
                                 const QTime& ZeitBis);
QString _Kost_Kalender_Setzen(mv::db::Transaction* Transaktion, int KstNr, const QDate& DatumVon,
                              const QDate& DatumBis, int ZeitmodellNr, const QString& Kz, const QTime& ZeitBis,
                              const QTime& ZeitVon, double Stunden, double KapaFaktor);
