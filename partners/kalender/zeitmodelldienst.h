#pragma once
// The work time models of the firm (BETRIEBZEITMODELLE with their periods in
// BETRIEBZEITMODELLTAGE) and of the cost centres (KOSTZEITMODELLE,
// KOSTZEITMODELLTAGE): the periods of a model, writing one period, deleting
// a model with its periods. Every write runs under the transaction guard and
// tells the windows after the commit (the table's name, the row's NUMMER).
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/data/aenderungsdienst.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace zeitmodelle {

// the tables and numbering procedures of the firm's (true) or the cost
// centres' (false) models
QString Modelltabelle(bool Betrieb);
QString Tagetabelle(bool Betrieb);
QString Modellnummer(bool Betrieb);
QString Tagnummer(bool Betrieb);

// the periods of a model (every column), Monday first, then by start time
TErgebnis<QList<QVariantMap>> _Zeitmodell_Tage(mv::db::Transaction* Transaktion, bool Betrieb, int Modell);
// writes one period (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS,
// PAUSEMIN, ARBSTD) new, changed or deleted
TErgebnis<> _Zeitmodell_Tag_Schreiben(mv::db::Transaction* Transaktion, bool Betrieb, const QVariantMap& Tag,
                                      TAenderung::Art Art, const QObject* Absender = nullptr);
// deletes the model with its periods; the calendar rows made from it stay
TErgebnis<> _Zeitmodell_Loeschen(mv::db::Transaction* Transaktion, bool Betrieb, int Modell,
                                 const QObject* Absender = nullptr);

} // namespace zeitmodelle
