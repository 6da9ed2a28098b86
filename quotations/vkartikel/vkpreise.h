#pragma once
// The prices of a VK article ("3. Verkaufspreise"): scale prices
// (VKARTIKELPREISE) computed from the costs for their quantity, the copy of
// chosen scale prices or of the calculated price into the article's sales
// prices (PREISE under the VK article number), and the sales prices a
// quotation offers by default. Free of the window; each writing routine runs
// in one transaction of the pre-calculation service and reports its errors.
#include "core/data/ergebnis.h"
#include <QDate>
#include <QList>
#include <QString>

class T_dataVorkalk;

namespace vkpreise {

// R / x + (M + F) + Z, rounded half away from zero to 2 decimals; 0 for a
// quantity of 0 or below
double staffelpreis(double Ruestkosten, double Material, double Fertigung, double Zuschlaege, double Menge);

// the price for a quantity from the stored costs of the article: order
// costs RUESTKOSTEN, MATKOST, FERTKOST and the surcharge lines (kind "Z").
// With SYSTEM.VKARTIKEL_EKPREIS "S" the material part is the purchase price
// for the quantity instead: KALKEKPREIS when above 0, else the calculated
// purchase price (KALKEKPREIS of PREISE_EK, type "P") of the last scale at
// or below the quantity, of the article itself for TYP "K" and "D", of its
// material for "E"; 0 otherwise
double staffelpreisRechnen(T_dataVorkalk& vk, const QString& ArtikelNr, double Menge);

// a scale price row for the quantity with its price; its NUMMER, 0 for a
// quantity of 0 or below; Fehler on an error
TErgebnis<int> staffelpreisNeu(T_dataVorkalk& vk, const QString& ArtikelNr, double Menge);
// every scale price of the article computed anew; Fehler on an error
TErgebnis<> staffelpreiseNeuBerechnen(T_dataVorkalk& vk, const QString& ArtikelNr);

// "Preise in Preisliste": the chosen scale rows (NUMMER in choosing order)
// become sales prices with running LFDNR after the list's last one, ABMENGE
// the quantity, WERT the price; an article without any scale price gives one
// row of its KALKPREIS (ABMENGE 1) when that is above 0 and, with
// Auftragskosten, one row per order-cost line (RK) of a value other than 0
// under the line's price article (both without LFDNR). With Einmalkosten
// every one-time cost line (PK, WK) follows with a running LFDNR under its
// price article; a line without one stops there with the information
// "Artikelnummer fehlt bei einmaligen Kosten! ..." and the rows before it
// are kept (the information in Hinweis when given). One transaction. The
// number of rows written; Fehler on an error.
TErgebnis<int> preiseInPreisliste(T_dataVorkalk& vk, const QString& ArtikelNr, const QList<int>& Staffelnummern,
                                  const QString& KundenNr, bool Auftragskosten = false, bool Einmalkosten = false,
                                  QString* Hinweis = nullptr);

// the sales prices a quotation takes unless the user chooses otherwise:
// those not charged (BERECHERLEDIGT "N" or empty) and not expired before the day,
// by LFDNR and NUMMER; the price choice dialog preselects them
QList<int> angebotsPreise(T_dataVorkalk& vk, const QString& ArtikelNr, const QDate& Stichtag);

} // namespace vkpreise
