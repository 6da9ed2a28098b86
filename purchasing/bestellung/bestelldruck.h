#pragma once
// Printing of a purchase document: the reports each kind offers, the sums
// handed to the report ("Summe", "MwSt", "Gesamtsumme", rounded half away
// from zero) and what a printed document records (DRUCKDATUM the first
// time, LIEFERMAHNUNGSDATUM for the delivery reminder).
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

struct TBestellDruckSummen {
    double Netto = 0;
    double MwSt = 0;
    double Gesamt = 0;
};

namespace bestelldruck {

// report number of the delivery reminder ("Liefermahnung")
constexpr int kLiefermahnung = 4;

// The report list of the kind (BELEGART, MKKZ, MKABRUF), from the list the
// print dialog holds: enquiries and purchase orders get their own, a
// blanket order adds "BestellMK;3", the others keep it.
QStringList Reports(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF, const QStringList& Vorhanden);

// net = Σ GESAMT, tax = Σ GESAMT × MWSTPROZ / 100, each rounded to cents,
// total = their rounded sum; errors reach the caller
TBestellDruckSummen Summen(int BestNr);

// "#,##0.00"
QString Betrag(double Wert);

// "MK" blanket order, "MA" call-off order, else empty
QString BelegArt(const QString& MKKZ, const QString& MKABRUF);

// After a report was printed: DRUCKDATUM becomes today when it is empty,
// LIEFERMAHNUNGSDATUM today for the delivery reminder. Fehler "Problem
// beim Vermerken des Druckdatums." when it could not be written.
TErgebnis<> Gedruckt_Vermerken(int BestNr, int ReportTag);

// The index of a printed document for the document archive: the field
// names (the banner text followed by "_DATUM;", "_NUMMER;", "_NAME;",
// "_KOMMISSION;", then "LIEFERANT_NUMMER;LIEFERANT_SUCHNAME;LIEFERANT_NAME;
// AUSGABE_FORMAT") and the values (DATUM, BESTNR, BESTELLER, KOMMISSION,
// the supplier's LIEFNR, SUCHNAME and NAME, each followed by ";", then the
// output format), and the document's archive group; false when the
// document is not there. Errors reach the caller.
bool DMS_Indexdaten(int BestNr, const QString& Banner, const QString& Format, QString& Felder, QString& Werte,
                    int& Gruppe);

} // namespace bestelldruck
