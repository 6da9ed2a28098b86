#pragma once
// The stock monitoring of watched materials: the statement of the result
// list (stock, open reservations — all or up to a date —, open purchase
// quantity, stock value) and the status colours.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "stock/uebersicht/sortierung.h"

enum class TUeberwachungsStatus { Gruen, Gelb, Rot };

// available above minimum and above reorder level: green; above minimum
// but not above the reorder level: yellow; not above minimum: red
TUeberwachungsStatus _Ueberwachung_Status(double Verfuegbar, double Meldebestand, double Mindestbestand);
// red when any row is red, else yellow when any is yellow, else green; no
// rows: false (the patch keeps its colour)
bool _Ueberwachung_Gesamtstatus(const QList<TUeberwachungsStatus>& Zeilen, TUeberwachungsStatus& Gesamt);

struct TUeberwachungsFilter {
    int Bewertung = 2;         // 0..3: calculated / current price, with / without overhead
    int Lagerbestand = 0;      // 0 egal, 1 "> 0", 2 "= 0"
    int Reservierungen = 0;    // 0 egal, 1 "> 0", 2 "= 0"
    int Verfuegbar = 0;        // 0 egal, 1 "> 0", 2 "<= 0"
    QDate ReservierungenBis;   // empty: all reservations
    QList<TSortEintrag> Sortierung;
    bool Absteigend = false;
};

// the sort items: "Material-Nr." (ticked), "Material-Bezeichnung",
// "Material-Werkstoff", "Material-Format"
QList<TSortEintrag> _Ueberwachung_Sortierung();

// The statement and its values (the date as the following day's 00:00).
QString _Ueberwachung_Sql(const TUeberwachungsFilter& Filter, QVariantMap& Werte);

// The statement of the printed list: the watched rows whose numbers are handed
// over under the print id ":iDRUCKID", with RESERVIERT and VERFUEGBAR as the
// window shows them (the reservations up to the date when one is chosen), by
// material number.
QString _Ueberwachung_Druck_Sql(const QString& Sql, bool MitTermin);
