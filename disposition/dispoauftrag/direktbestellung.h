#pragma once
// A purchase order written straight from a disposition: a head "B" for the
// part's supplier and one position for an order position. Head and
// position stand or fall together: when the position cannot be written the
// head is removed again, so no empty purchase order is left behind.
#include <QDate>
#include <QString>
#include <functional>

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
// Anlegen der Bestellung !"), or, when the order cannot be removed again,
// that failure added to the message (_Mit_Aufraeumen).
TErgebnis<int> _Direktbestellung_Anlegen(const TDirektbestellung& B);

// The order and the step that links it to what ordered it (Verknuepfen,
// given the new order number, writes the requisition in its own piece of
// work and throws when it cannot): they stand or fall together. The order
// number; not done: the order's own answer, or Fehlertext (with the
// error's text) when the link failed and the order was removed again; an
// order that cannot be removed either is told with it.
TErgebnis<int> _Direktbestellung_Verknuepft_Anlegen(const TDirektbestellung& B, const QString& Fehlertext,
                                                   const std::function<void(int BestNr)>& Verknuepfen);
