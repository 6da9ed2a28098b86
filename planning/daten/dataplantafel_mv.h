#pragma once
// T_dataPlantafel_MV: the database side of the planning board. The board
// and its dialogs hold no database components; what they show and change
// travels in memory tables of the board side, which these routines fill or
// read row by row. Every routine runs in a short transaction of its own and
// answers instead of showing anything (the board shows a failure).
//
// The tables' fields (the board side declares them, `Felder_…` below):
//   operations:  KOSTRESNR ARBGANG ERLEDIGT TEILEID STARTTERMIN TERMIN
//                RUESTZEIT FERTZEIT KOSTENSTNR KOSTBEZ FERTPLANRELEVANT
//                AUFTRAGNR AUFTRAGPOS PRIORITAET EINGEPLANT SOLLMENGE
//                ERLEDIGT_DATUM SORTIERUNG TEILEBEZEICHNUNG TEILENUMMER
//                ISTRUESTZEIT ISTFERTZEIT ISTMENGE (+ BEGONNEN IN_FERTIGUNG)
//   booked sums: KOSTRESNR SUMME_RUESTZEIT SUMME_FERTIGZEIT SUMME_FERTIGMENGE
//   running:     KOSTRESNR ISTKOSTENSTNR SOLLKOSTENSTNR STARTZEIT
//   protocol:    TEILENUMMER TEILEID KOSTRESNR ARBGANG AUFTRAGNR AUFTRAGPOS
//                KOSTENSTELLE TERMIN STARTTERMIN ERLEDIGT ANWENDER
#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "core/data/ergebnis.h"

namespace mv::db {
class MemoryDataSet;
class Query;
class Transaction;
}

class T_dataPlantafel_MV : public QObject {
    Q_OBJECT
public:
    explicit T_dataPlantafel_MV(QObject* owner = nullptr);
    ~T_dataPlantafel_MV() override;

    // the fields of the exchanged tables, declared on an empty table
    static void Felder_Arbeitsgaenge(mv::db::MemoryDataSet& t);
    static void Felder_BDEZeiten(mv::db::MemoryDataSet& t);
    static void Felder_AGBegonnen(mv::db::MemoryDataSet& t);
    static void Felder_Protokoll(mv::db::MemoryDataSet& t);

    // The board's operations: of work centres relevant to production
    // planning, open or done since `ErledigtDatum`, only planned ones when
    // `Geplant`; priorities 1 to 3 first, then by due date, order number
    // ascending and operation number descending. The operation text as
    // plain text; the booked times start at 0. The table is emptied first
    // and stays empty on a failure.
    TErgebnis<> _Get_Arbeitsgaenge(const QDateTime& ErledigtDatum, bool Geplant, mv::db::MemoryDataSet& Ziel);
    // The booked set-up and production minutes and quantities of every
    // operation from `KleinsteKostResNr` on, whole each time (a time record
    // committed late counts as well).
    TErgebnis<> _Get_BDEZeiten(int KleinsteKostResNr, mv::db::MemoryDataSet& Ziel);
    // The running time records of open operations of work centres relevant
    // to production planning.
    TErgebnis<> _Get_AGBegonnen(mv::db::MemoryDataSet& Ziel);
    // Sets BEGONNEN, IN_FERTIGUNG and ERLEDIGT of every row of the
    // operations table; a row whose operation is not found stays as it is.
    // The states are read for runs of operation numbers at once, not row by
    // row (see Plantafel_Nummernbereiche).
    TErgebnis<> _Get_Status_Begonnen_InFertigung_AG(mv::db::MemoryDataSet& Tabelle);
    // Who edits with this board: the login and the workstation that took
    // the editing right of the board (MODULE_RECHTE "PLANTAFEL").
    void Bearbeiter_Setzen(const QString& Mitarbeiter, const QString& IpAdresse);
    // Writes start, work centre and planned flag of every row back, all in
    // one transaction: a failing row writes none. The editing right is
    // checked and held in that transaction: a board that no longer holds it
    // (another login or workstation took it) is refused with the holder's
    // name, and nothing is written.
    TErgebnis<> _Set_AGDaten(mv::db::MemoryDataSet& Tabelle);
    // One protocol row for each row (operations taken off the board); the
    // editing right as above.
    TErgebnis<> _Protokoll_AG_Geloescht(mv::db::MemoryDataSet& Tabelle);

private:
    // a statement of the board prepared on its first use and kept for the
    // following loads and refreshes (closed after each use)
    mv::db::Query& vorbereitet(std::unique_ptr<mv::db::Query>& Abfrage, const QString& Sql);

    // the editing right, held in the running transaction of ta_Lokal
    void rechtHalten();

    QString m_mitarbeiter;
    QString m_ipAdresse;
    mv::db::Transaction* ta_Lokal = nullptr;
    std::unique_ptr<mv::db::Query> qry_Arbeitsgaenge;
    std::unique_ptr<mv::db::Query> qry_HoechsteZeitNr;
    std::unique_ptr<mv::db::Query> qry_BDEZeiten;
    std::unique_ptr<mv::db::Query> qry_AGBegonnen;
    std::unique_ptr<mv::db::Query> qry_Stati;
};

// The numbers in runs (first, last; ascending) such that each run spans at
// most twice its own numbers plus 64: a dense table is read in one or a few
// runs, a scattered one never reads many operations it does not hold.
std::vector<std::pair<int, int>> Plantafel_Nummernbereiche(std::vector<int> Nummern);
