#pragma once
// The work-centre load evaluation: the open hours (target less booked time)
// of the work centres in a period as bars per work centre or per day, the
// operations behind them with their sums, and the statistics of capacity
// against target and actual time per work centre. The filters are bound
// values; the priorities are a comma list of integers and the sort clause
// is built from the sort list's own fields only. The print rows of one
// print run are written and removed here.
#include <QDate>
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TBelastungFilter {
    QDate Von;
    QDate Bis;
    QString AuftragNr;  // as typed; empty or "0": every order
    QString AufPos;
    int Kostenstelle = 0;  // 0: every work centre
    int Gruppe = 0;        // 0: every group
    QString Prioritaet;    // "1" or "1,2,3"; empty: every priority
    // "" every operation, "N" open, "J" done
    QString Erledigt = QStringLiteral("N");
    bool Schnell = true;
    bool Tagesbelegung = false;
};

// one entry of the detail sort list
struct TBelastungSortierung {
    QString Text;
    QString Feld;
    bool Aktiv = false;
    bool Absteigend = false;
};

struct TBelastungBalken {
    QString Text;   // the work centre's short name, or the day "dd.MM.yyyy"
    double Stunden = 0;
};

struct TBelastungDetail {
    int Kostenstelle = 0;
    QString Kostenstellenbezeichnung;
    int KostresNr = 0;
    QString Arbeitsgang;  // as stored (rich text)
    double Ruestzeit = 0;  // minutes
    double Fertigungszeit = 0;
    QDate Termin;
    int AuftragNr = 0;
    int AufPos = 0;
    QString TeileNr;
    QString Teilebezeichnung;  // as stored (rich text)
    double Menge = 0;
    double Ausschuss = 0;
    int Prioritaet = 0;
    double Istzeit = 0;  // minutes booked in the period
    // booked at least the target: shown red, not in the bars
    bool Rot() const { return Ruestzeit + Fertigungszeit <= Istzeit; }
};

struct TBelastungSummen {
    double Rueststunden = 0;
    double Fertigungsstunden = 0;
    double Iststunden = 0;
    double Gesamtmenge = 0;
    double LaufzeitProTeil = 0;  // minutes
    bool MitAusschuss = false;   // a scrap per cent exists (quantity above 0)
    double AusschussProzent = 0;
};

struct TBelastungStatistik {
    int Kostenstelle = 0;
    QString Bezeichnung;
    double Kapazitaet = 0;  // hours
    double Verfuegbarkeit = 0;
    double Leistungsgrad = 0;
    double Sollzeit = 0;  // hours
    double Istzeit = 0;
    double AuslastungSoll = 0;
    double AuslastungIst = 0;
    double Durchlauf = 0;
    double EffektiveKapazitaet = 0;
};

// "Kostenstelle", "Priorität", "Termin" ticked, then "Auftrag", "Rüstzeit",
// "Fertigungszeit"
QList<TBelastungSortierung> Belastung_Sortierliste();
// "order by " + the ticked entries with " asc" / " desc"; without one
// "order by B.IKOSTST asc"
QString Belastung_Sortierklausel(const QList<TBelastungSortierung>& Liste);
TBelastungSummen Belastung_Summen(const QList<TBelastungDetail>& Zeilen);

class TKostStBelastungDienst {
public:
    TKostStBelastungDienst();
    ~TKostStBelastungDienst();
    // bars per work centre, or per day with Tagesbelegung (the order
    // filters then do not apply); only operations with open hours
    TErgebnis<QList<TBelastungBalken>> Grafik(const TBelastungFilter& Filter);
    TErgebnis<QList<TBelastungDetail>> Details(const TBelastungFilter& Filter,
                                               const QList<TBelastungSortierung>& Sortierung);
    // the working days Monday to Friday of the period come back in Werktage
    TErgebnis<QList<TBelastungStatistik>> Statistik(const TBelastungFilter& Filter, int& Werktage);
    // the rows of one print run under its print id, in a transaction of
    // their own (the operation texts as the caller gives them)
    TErgebnis<> Druckzeilen_Schreiben(const QList<TBelastungDetail>& Zeilen, int DruckId);
    TErgebnis<> Druckzeilen_Loeschen(int DruckId);

private:
    mv::db::Transaction* ta_View = nullptr;
};
