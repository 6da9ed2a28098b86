#pragma once
// The search of the shipping-order picker and overview: the filters as the
// user typed them, turned into a statement with bound values (numbers,
// names and dates are never placed into the statement text).
#include <QDate>
#include <QString>

#include "shipping/daten/zeilen.h"

struct TVersandauftragFilter {
    QString Nummer;          // order number
    QString KundeNummer;
    QString KundeName;       // picker: begins with
    QString LieferungName;   // picker: begins with
    QString LieferscheinNr;  // overview
    QString AuftragNr;       // overview
    QDate Von, Bis;          // creation date, whole days
    bool Geloescht = false;  // deleted orders too

    bool leer() const;
};

// "Das Bis-Datum darf nicht kleiner wie das Von-Datum sein." when both dates
// are set and the to-date lies before the from-date; empty otherwise
QString versandauftragDatumPruefen(const TVersandauftragFilter& f);

// The picker's statement: the 100 newest orders when no filter is set.
lieferschein_intern::TAbfrage versandauftragListeAbfrage(const TVersandauftragFilter& f);
// The overview's statement with the package count; delivery-note and
// order filters find orders that hold the number in open or packed
// positions, each order once.
lieferschein_intern::TAbfrage versandauftragUebersichtAbfrage(const TVersandauftragFilter& f);
