#pragma once
// TDispoVerkaufDienst: the sales-side disposition of one customer-order
// position, without a screen. It reserves the position's open quantity of
// the article, compares the article's whole demand with its stock and
// suggests what is still missing; the rest goes into the demand list, into
// a new production order or into a direct purchase order. Reservations and
// requisitions carry OBERAUFART "K". Values are bound, every write is
// committed at once.
#include <QDate>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// the position as the order form hands it over
struct TVerkaufsposition {
    int AuftragNr = 0;
    int AufPos = 0;
    int MehNr = 0;
    QDate Termin;
    QString TeileArt = QStringLiteral("A");
    double OffeneMenge = 0;  // BMENGE − LIEFMENGE
    QString ArtikelNr;
    QString Disponiert;
};

// the figures of a part
struct TVerkaufZahlen {
    bool Vorhanden = false;
    QString Typ;  // article TYP; "M" for a material
    double Lagerbestand = 0;
    double Mindestbestand = 0;
    double Maxbestand = 0;
    double Losgroesse = 0;
    double Lieferzeit = 0;
    int Lieferant = 0;
    QString Lieferantname;
    double Reserviert = 0;
    double Bestellt = 0;
    double InFertigung = 0;
    double Angefordert = 0;
    double Frei = 0;
    double Verfuegbar = 0;
};

// one node of the article's exploded structure, parents before children
struct TStrukturKnoten {
    QString TeileNr;
    QString TeileArt;  // "A" or "M"
    double Menge = 0;  // required quantity
    int Eltern = -1;   // index of the parent, -1 for the top node
    bool Verfuegbar = false;
};

class TDispoVerkaufDienst : public QObject {
    Q_OBJECT
public:
    explicit TDispoVerkaufDienst(QObject* owner = nullptr);
    ~TDispoVerkaufDienst() override;

    // figures of an article ("A") or material ("M"); requisitions up to the
    // date. Fehler with the reason when the stock figures could not be read.
    TErgebnis<TVerkaufZahlen> Zahlen(const QString& TeileNr, const QString& TeileArt, const QDate& Termin);
    // what is missing: −(free + on order + in production + requisitioned)
    // when that is negative, else 0
    static double Vorschlag(const TVerkaufZahlen& Z);
    // Marks every node whose required quantity the available quantity of
    // its part (up to the date) covers, and every node below it. Fehler as
    // Zahlen (the nodes after the failing one unmarked).
    TErgebnis<> Verfuegbarkeit_Pruefen(QList<TStrukturKnoten>& Knoten, const QDate& Termin);
    // the suggestion raised to the lot size when something is missing
    static double Vorschlag_Los(const TVerkaufZahlen& Z);
    // requisition kind of an article type: "K", "D", "M", else "A"
    static QString Anforderungsart(const QString& Typ);

    // the position's reservation: its number (0: none) and quantity
    int Reservierung(const TVerkaufsposition& P, double* Menge = nullptr);
    // Reserves (a new row, or the quantity of the existing one changed);
    // the suggestion afterwards (lot size applied). Fehler "Fehler beim
    // Speichern der Reservierung." when writing failed, or as Zahlen before
    // (nothing reserved then) and after.
    TErgebnis<double> Reservieren(const TVerkaufsposition& P, double Menge);
    // Fehler "Fehler beim Löschen der Reservierung." when it failed
    TErgebnis<> Reservierung_Loeschen(int Nummer);

    int Anzahl_Anforderungen(const TVerkaufsposition& P);
    int Anzahl_Fertigungsauftraege(const TVerkaufsposition& P);
    int Anzahl_Bestellungen(const TVerkaufsposition& P);

    // one requisition of the position; Fehler "Fehler beim Speichern der
    // Anforderung." when it failed (also when the figures could not be read)
    TErgebnis<> Anfordern(const TVerkaufsposition& P, double Menge, const QDate& Termin);
    // the message when the requisition may not be deleted here (empty: deleted)
    QString Anforderung_Loeschen(const TVerkaufsposition& P, int Nummer);
    // a production order with one position for the customer-order position,
    // head and position in one transaction committed at once; its number,
    // or Fehler "Fehler beim Anlegen des Fertigungsauftrags !"
    TErgebnis<int> Fertigungsauftrag_Anlegen(const TVerkaufsposition& P, double Menge, const QDate& Termin);
    // a purchase order for the article's supplier: BMENGE = quantity ÷
    // FAKTOR_BESTME (1 when 0); its number, or the failure of the direct
    // order (Fehler "Fehler beim Anlegen der Bestellung !" and the like)
    TErgebnis<int> Bestellung_Anlegen(const TVerkaufsposition& P, double Menge, const QDate& Termin);

private:
    mv::db::Transaction* m_ta;
};
