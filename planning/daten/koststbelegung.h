#pragma once
// The work-centre loading: the operations scheduled onto the work centres
// in a period (KOSTSTBELEGUNG) with their order positions, times,
// quantities, material and the state of the operation before them, and the
// order positions behind them. Filters are bound values; number filters
// must be integers ("0" or blank: none), the order clause comes from the
// sort list's own expressions. Nothing is written.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TBelegungFilter {
    QDate Von;
    QDate Bis;
    QString Erledigt = QStringLiteral("N");  // "N", "J", "%"
    int Kostenstelle = 0;
    int Gruppe = 0;
    // ticks of KostStBelegung_Auftragsarten(); none ticked: every order
    QList<bool> Auftragsarten;
    bool Lagerdeckung = false;
    QString AuftragNr = QStringLiteral("0");
    QString AufPos = QStringLiteral("0");
    QString KundenNr;
    QString MaterialNr = QStringLiteral("0");
    QDate InternVon;
    QDate InternBis;
    bool OhneStorniert = false;
    bool OhneGesperrt = false;
    // the states of the previous operation shown; none ticked: every state
    bool VorErfuellt = true;
    bool VorTeilweise = true;
    bool VorNichtErfuellt = true;
    bool MatLiefertage = true;
    bool Bestellstatus = false;
    bool NurFremdkostenstellen = false;
};

struct TBelegungSortierung {
    QString Text;
    QString Ausdruck;
    bool Aktiv = false;
    bool Absteigend = false;
};

struct TBelegungZeile {
    int Kostenstelle = 0;
    QString Kostenstellenbezeichnung;
    QString Erledigt;
    int KostresNr = 0;
    int TeileId = 0;
    QDateTime Start;
    QDateTime Ende;
    double Sollzeit = 0;  // minutes
    double Istzeit = 0;
    double Sollmenge = 0;
    double Istmenge = 0;
    int AuftragNr = 0;
    int AufPos = 0;
    QString ArtikelNr;
    QString ArtikelTyp;
    QString KundenNr;
    QString Kundenname;
    QString StatusAufpos;
    QDate InternerTermin;
    int VorKostenstelle = 0;
    QString VorErledigt;
    int NachKostenstelle = 0;
    int MaterialNr = 0;
    int MatLiefertage = 0;
    int BestellungenOffen = 0;
    QString Arbeitsgangtext;
    QString ProgWerkzeug;
    QString Produktionsbemerkung;  // as stored
    // calculated
    QString AuftrPos() const;
    double RestMenge() const { return Sollmenge - Istmenge; }
    double SollzeitProStueck() const { return Sollmenge > 0 ? Sollzeit / Sollmenge : 0; }
    QString BestellungenText() const;
    bool Unterteile() const { return ArtikelTyp == QLatin1String("B"); }
    QString MatBezeichnung;  // name " / " grade, when a material is set
};

struct TBelegungAuftrag {
    int AuftragNr = 0;
    int AufPos = 0;
    QString KundenNr;
    QString Kundenname;
    int Nummer = 0;  // the position's record number
    QString Produktionsbemerkung;
    QDate InternerTermin;
    QString Disponiert;
    QString ArtikelNr;
    double BMenge = 0;
    QString Auftragtyp;
    QString Status;
};

// a sub-part of the operation's assembly (STUECKFERT below its part id)
struct TBelegungUnterteil {
    double Bedarf = 0;
    QString TeileArt;
    QString TeileNr;
    QDateTime Termin;
    double Zuteilung = 0;
    QString Bezeichnung;
    // shown green: allocated at least what is needed
    bool Gedeckt() const { return Zuteilung >= Bedarf; }
};

// a material below the operation's part id with its stock now
struct TBelegungMaterial {
    double Bedarf = 0;
    double Zuteilung = 0;
    QString MaterialNr;
    QString Bezeichnung;
    QString Werkstoff;
    QString Format;
    double Lagerbestand = 0;
    QString Lagerort;
    // shown green: allocated exactly what is needed
    bool Gedeckt() const { return Zuteilung == Bedarf; }
};

// an open purchase-order position of a material
struct TBelegungBestellung {
    int BestNr = 0;
    QString BestNrPos;  // order "/" position
    int AuftragNr = 0;
    int AufPos = 0;
    double Menge = 0;
    QDateTime Termin;
    QString Belegart;
    QString Lieferant;
    // the customer order "/" position, empty without one
    QString Auftrag() const;
};

struct TBelegungSummen {
    double Sollzeit = 0;
    double Istzeit = 0;
    double Sollmenge = 0;
    double Istmenge = 0;
    double Restmenge = 0;
};

QStringList KostStBelegung_Auftragsarten();
// the tick rules after every change: "Alle Aufträge", "Alle Aufträge ohne
// Lageraufträge" and "Lieferbare Aufträge" exclude each other (in this
// order of precedence) and, when one is ticked, the kinds 3 to 15
void KostStBelegung_Arten_Abgleichen(QList<bool>& Haken);
// "Kostenstelle" and "Endetermin" ticked first
QList<TBelegungSortierung> KostStBelegung_Sortierliste();
QString KostStBelegung_Sortierklausel(const QList<TBelegungSortierung>& Liste, bool Auftragsseite = false);
// the last 250 characters of a longer note
QString KostStBelegung_Bemerkung(const QString& Klartext);
TBelegungSummen KostStBelegung_Summen(const QList<TBelegungZeile>& Zeilen);

class TKostStBelegungDienst {
public:
    TKostStBelegungDienst();
    ~TKostStBelegungDienst();
    TErgebnis<QList<TBelegungZeile>> Belegung(const TBelegungFilter& Filter, const QList<TBelegungSortierung>& Sortierung);
    TErgebnis<QList<TBelegungAuftrag>> Auftraege(const TBelegungFilter& Filter,
                                                 const QList<TBelegungSortierung>& Sortierung);
    // the details of one row, each read in a transaction of its own; a part
    // id or material number below 1 has none
    TErgebnis<QList<TBelegungUnterteil>> Unterteile(int TeileId);
    TErgebnis<QList<TBelegungMaterial>> MaterialDetail(int TeileId);
    TErgebnis<QList<TBelegungBestellung>> OffeneBestellungen(int MaterialNr);

private:
    mv::db::Transaction* ta_View = nullptr;
};
