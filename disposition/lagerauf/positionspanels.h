#pragma once
// What the panels below the positions of the production order window show
// of the selected position, without the window: the costs with their
// gauges, the planned operations (the only panel that writes) and the
// demand tree of the position's parts.
#include <QDateTime>
#include <QList>
#include <QString>

// one cost row: target, actual and the gauge
struct TKostenAnzeige {
    double Soll = 0;
    double Ist = 0;
    int Prozent = 0;   // actual in per cent of the target; 0 without a target
    bool Rot = false;  // above 100 per cent
};
// the gauge of a target and an actual
TKostenAnzeige _Kosten_Bewerten(double Soll, double Ist);

struct TPositionskosten {
    TKostenAnzeige Material;
    TKostenAnzeige Teile;
    TKostenAnzeige Fertigung;
    TKostenAnzeige Gesamt;
};
// the costs of a position (material, parts, production and their total);
// all 0 for order 0
TPositionskosten _Kosten_Lesen(int AuftragNr, int Pos, const QString& TeileNr);

// one planned operation
struct TArbeitsgang {
    int Nummer = 0;
    int TeileID = 0;
    int AgPos = 0;
    int KostSt = 0;
    QString Arbgang;
    double RZeit = 0;
    double FZeit = 0;
    QDateTime Termin;
    QString Erledigt;
    int FertPlanPosNr = 0;
};
// the operations of a tree row (the position's own: its TEILEID), by AGPOS
QList<TArbeitsgang> _Arbeitsgaenge_Lesen(int TeileID);
// writes cost centre, text, times, date and done flag; Fehler with the
// message when it could not be written
TErgebnis<> _Arbeitsgang_Speichern(const TArbeitsgang& Arbeitsgang);

// one node of the demand tree, in breadth-first order (parent before child)
struct TBedarfsknoten {
    int Nummer = 0;
    int Eltern = -1;  // index of the parent node in the list, -1 for the root
    QString Text;
    QString TeileNr;
    QString TeileArt;
    double Bedarf = 0;
    int Vorlauftage = 0;
    bool Abgehakt = false;  // assigned covers the need: available in stock
};
// the tree of the position's parts (root: the position's open quantity);
// empty without a tree or when the root's article is missing
QList<TBedarfsknoten> _Bedarfsbaum(int AuftragNr, int Pos, double OffeneMenge);

// one document of a position (purchase documents and supplier delivery notes)
struct TPositionsbeleg {
    int BelegArt = 0;  // 1/2 purchase document, 5 delivery note to a supplier
    QString Bezeichnung;
    int BelegNr = 0;
    QDateTime Datum;
    QString Name;
    bool Erledigt = false;
    double BMenge = 0;
    double LMenge = 0;
};
// the documents of an order position, by date; throws on a read error
QList<TPositionsbeleg> _Belege_Lesen(int AuftragNr, int Pos);

// one requisition fulfilled by a production order
struct TSummAnforderung {
    int OberAufNr = 0;
    int OberAufPos = 0;
    QString TeileNr;
    double Menge = 0;
};
// the requisitions the whole production order fulfils; throws on a read error
QList<TSummAnforderung> _Summ_Anforderungen_Lesen(int FertAufNr);

// purchase orders of a production order position (of one part when TeileNr
// is given), counted by document
int _Bestellungen_Zaehlen(int AuftragNr, int Pos, const QString& TeileNr = QString());
// the purchase document of the first purchase position of the order position; 0 none
int _Erste_Bestellung(int AuftragNr, int Pos);
// the order position a tree row belongs to; 0 when the row is unknown
int _Knoten_Aufpos(int Nummer);
// writes only the text of an operation; Fehler with the message when it
// could not be written
TErgebnis<> _Arbeitsgangtext_Schreiben(const TArbeitsgang& Arbeitsgang);

// one time record booked on an order position
struct TZeitsatz {
    int ZeitNr = 0;
    int PersNr = 0;
    QString Name;  // the employee's surname, empty when unknown
    QString KostenSt;
    QDateTime ErfassDat;
    double Gesamtzeit = 0;  // set-up plus production time, minutes
    double Menge = 0;
};
struct TZeiterfassung {
    QList<TZeitsatz> Saetze;
    double Menge = 0;
    double Gesamtzeit = 0;
};
// the time records of an order position (of one cost centre when KostenSt
// is not empty), by ZEITNR, with their sums; throws on a read error
TZeiterfassung _Zeiterfassung_Lesen(int AuftragNr, int Pos, const QString& KostenSt = QString());
