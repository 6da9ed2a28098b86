#pragma once
// The blocks of the cost-centre calendars on a time grid: for one cost
// centre and a date range its capacity rows (KOSTKALENDER) with their firm
// days (BETRIEBKALENDER) are read and drawn on the cost centre's grid row:
// the firm's block ("Betriebs-Kapazität") in the firm model's colour when
// the firm day has a mark, the centre's own block ("Kst.-Kapazität") in its
// model's colour (magenta for directly entered times) when the row has a
// mark. The hint data of every block is kept; a block stores its index
// (UserData) and kind (UserData2).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TSTimeGridRow;
class TSTimeGridTime;
namespace mv::db {
class Transaction;
}

struct TRecKostKalender {
    int KostenStNr = 0;
    QString KstBez;
    QString Kz;
    QString ZeitmodellBez;
    double Stunden = 0;
    double KapaFaktor = 0;
    QDateTime Von;
    QDateTime Bis;
};

struct TRecBetriebKalender {
    QDate Datum;
    int ZeitmodellNr = 0;
    QString ZeitmodellBez;
    QString Kz;
    double Stunden = 0;
    QDateTime Von;
    QDateTime Bis;
};

class TKalenderBloecke {
public:
    enum Art { Betriebsblock = 1, Kstblock = 2 };

    void Leeren();
    // reads and draws the rows of the cost centre in the range on the grid
    // row; the number of calendar rows read (errors reach the caller)
    int Kostenstelle_Zeichnen(mv::db::Transaction* Transaktion, TSTimeGridRow* Zeile, int KostenStNr,
                              const QDate& Von, const QDate& Bis);
    // the hint text of a drawn block; empty for any other entry
    QString Hinweis(const TSTimeGridTime* Block) const;

    QList<TRecKostKalender> Kst;
    QList<TRecBetriebKalender> Betrieb;
};
