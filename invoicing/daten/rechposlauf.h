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
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "core/data/transaktionswaechter.h"

namespace mv::db {
class Statement;
class Transaction;
}
struct TNeueRechPos;

class RechPosLauf {
public:
    explicit RechPosLauf(mv::db::Transaction* t);
    ~RechPosLauf();
    RechPosLauf(const RechPosLauf&) = delete;
    RechPosLauf& operator=(const RechPosLauf&) = delete;

    // inserts the row into invoice RechNr; its NUMMER
    int einfuegen(int RechNr, const TNeueRechPos& p);

    // the rows of a select in the run's transaction (sees the run's own rows
    // and what their triggers changed); the statement is prepared on its
    // first use and kept for the run
    QList<QVariantMap> zeilen(const QString& sql, const QVariantMap& werte = {});
    // a statement without result rows in the run's transaction, prepared once
    int ausfuehren(const QString& sql, const QVariantMap& werte = {});

    void festschreiben();

    // the run's transaction (for steps that take a transaction)
    mv::db::Transaction* transaktion() const { return m_t; }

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
    mv::db::Statement& anweisung(const QString& sql);
    const Kopf& kopf(int RechNr);
    const Steuer& steuer(const Kopf& k, const QString& ArtikelNr);
    void seriennummern(int Ls, int LsPos, int& snStart, int& snEnde, int& hnStart, int& hnEnde);

    mv::db::Transaction* m_t;
    TransaktionsWaechter m_waechter;
    QHash<QString, std::shared_ptr<mv::db::Statement>> m_anweisungen;
    QHash<int, Kopf> m_koepfe;
    QHash<QString, Steuer> m_steuern;
};
