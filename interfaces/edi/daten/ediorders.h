#pragma once
// The rules of the incoming order lines (EDI_IN_ORDERS) without a window:
// the checks of customer, delivery address, article and sales price that
// write their flags, numbers and texts into the line, the hand assignment
// of an article, an existing order as target, the take-over record for the
// order window, an earlier take-over and its reset. The window
// TFEDI_IN_Orders asks the user and calls these; they return results and
// texts and never open a dialog: a failure of the database comes back as
// Fehler (the window shows it). Every write is one bound statement in a
// short transaction of the EDI data module.
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "orders/daten/ediuebernahme.h"

class TDM_EDI;

// an earlier take-over of a line
struct TEDI_Fruehere_Uebernahme {
    int AuftragNr = 0;
    int AufPos = 0;
    QDateTime Am;
    QString Anmeldename;
};

class TEDI_IN_Orders_Dienst {
public:
    explicit TEDI_IN_Orders_Dienst(TDM_EDI& Edi) : m_edi(Edi) {}

    // the line with every column (upper-case names); empty when there is none
    QVariantMap _Zeile(int Nummer);

    // The check sequence of "Prüfen ...": customer, delivery address,
    // article (unless assigned by hand), each stopping the sequence when it
    // fails, then the price (it only informs: its text in `PreisHinweis`).
    // True when customer, address and article passed; Fehler when a read
    // or write failed (the sequence stops there).
    TErgebnis<bool> _Pruefe_EDI_Daten(int Nummer, QString* PreisHinweis = nullptr);
    TErgebnis<bool> _Pruefe_EDI_Daten_Kunde(int Nummer);
    TErgebnis<bool> _Pruefe_EDI_Daten_Lieferadresse(int Nummer, const QString& KundenNr);
    // customer's article number, ident or drawing number, article number
    TErgebnis<bool> _Pruefe_EDI_Daten_Artikel(int Nummer, const QString& KundenNr);
    // The customer's price (unit price per price quantity) against the
    // price list on the date; false and the warning text when they differ
    // or the list has none; Fehler when the price quantity is 0 or the
    // list cannot be read.
    TErgebnis<bool> _Pruefe_VK_Preis(double PreisMenge, const QString& ArtikelNr, const QDateTime& Datum, double Menge,
                          const QString& KundenNr, double Einzelpreis, QString& Hinweis);

    // an article picked by hand (area 4), or the assignment removed;
    // Abgebrochen without an article
    TErgebnis<> _Artikel_Zuordnen(int Nummer, const QString& ArtikelNr);
    TErgebnis<> _Artikel_Zuordnung_Aufheben(int Nummer);
    // creates the delivery address of the line for its customer and checks
    // again (the check's outcome); Fehler when it was not written
    TErgebnis<bool> _Lieferadresse_Anlegen(int Nummer);
    // creates the article of the line for its customer and checks again
    // (the check's outcome); the new article number; Fehler when it was
    // not written
    TErgebnis<bool> _Artikel_Anlegen(int Nummer, QString& ArtikelNr);

    // the highest position of an existing order (0 without positions);
    // false and the warning text when there is no such order
    TErgebnis<bool> _Pruefe_AuftragNr(int AuftragNr, int& HoechstePos, QString& Hinweis);
    // the unit of the text, else the article's unit, else 0
    TErgebnis<int> _GetBestellmengeneinheitNr(const QString& ArtikelNr, const QString& Einheit);
    TErgebnis<QString> _GetUebernahme_UserName(int UserNr);
    // an earlier take-over whose order position still exists
    TErgebnis<bool> _Pruefe_EDI_Daten_Uebernahme(int Nummer, TEDI_Fruehere_Uebernahme& Frueher);
    // the question before a take-over (another one after an earlier take-over)
    TErgebnis<QString> _Uebernahme_Frage(int Nummer);

    // The take-over record of the line for a new order (AuftragNr -1) or an
    // existing one: false and the text when a flag is missing or the order
    // does not exist; Fehler when a read failed.
    TErgebnis<bool> _Uebernahme_Vorbereiten(int Nummer, int AuftragNr, TEDI_Uebernahme& Satz, QString& Hinweis);

    // "Zurücksetzen": the take-over columns emptied, status 500; false and
    // the text for a line below 501
    TErgebnis<bool> _Zuruecksetzen(int Nummer, QString& Hinweis);

private:
    TErgebnis<> schreiben(int Nummer, const QVariantMap& Werte);
    TDM_EDI& m_edi;
};
