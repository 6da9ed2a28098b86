#pragma once
// A purchase order written straight from a disposition: a head "B" for the
// part's supplier and one position for an order position. Head and
// position stand or fall together: when the position cannot be written the
// head is removed again, so no empty purchase order is left behind.
#include <QDate>
#include <QString>

#include "core/data/ergebnis.h"

struct TDirektbestellung {
    QString Kennzeichen = QStringLiteral("A");  // "A" article, "M" material
    QString TeileNr;
    int Lieferant = 0;  // 0: none
    // the order-unit factor; 0 or below counts as 1
    double Faktor = 1;
    // the quantity in the stock unit; the position orders Menge ÷ Faktor
    double Menge = 0;
    QDate Termin;
    int AuftragNr = 0;
    int AufPos = 0;
    QString Aufart = QStringLiteral("K");  // "K" customer order, "F" production order
};

// The new order number; not done: nothing left behind (the head's failure
// as purchasing answered it, a position not written as "Fehler beim
// Anlegen der Bestellung !").
TErgebnis<int> _Direktbestellung_Anlegen(const TDirektbestellung& B);

// A direct order that went wrong after its head was written: the order is
// deleted again, and the answer is the failure the user is told (Grund),
// with the deletion's failure added when the order is left behind
// (_Mit_Aufraeumen).
TErgebnis<> _Direktbestellung_Verwerfen(int BestNr, const TErgebnis<>& Grund);
