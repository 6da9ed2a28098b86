#pragma once
// One run of new invoice rows: every row of a take-over in one transaction,
// the insert, the number fetch and the serial-number look-up prepared once,
// the head's customer and country read once per invoice, and each article's
// revenue account and VAT rate asked once per run. A single row is a run of
// one.
//
//     RechPosLauf lauf(ta_Lauf);          // commits what ta_Lauf held, starts it
//     lauf.einfuegen(RechNr, p);          // ... as often as needed
//     lauf.festschreiben();               // leaving without it rolls back all rows
#include <QHash>
#include <QString>

#include "core/data/transaktionslauf.h"

struct TNeueRechPos;

// the reads, statements and commit of the run are those of TransaktionsLauf
// (prepared on their first use and kept for the run)
class RechPosLauf : public TransaktionsLauf {
public:
    explicit RechPosLauf(mv::db::Transaction* t);

    // inserts the row into invoice RechNr; its NUMMER
    int einfuegen(int RechNr, const TNeueRechPos& p);

private:
    struct Kopf {
        QString kunde, land;
    };
    struct Steuer {
        int konto = 0;
        QString code;
        double satz = 0;
        int nr = 0;
    };
    const Kopf& kopf(int RechNr);
    const Steuer& steuer(const Kopf& k, const QString& ArtikelNr);
    void seriennummern(int Ls, int LsPos, int& snStart, int& snEnde, int& hnStart, int& hnEnde);

    QHash<int, Kopf> m_koepfe;
    QHash<QString, Steuer> m_steuern;
};
