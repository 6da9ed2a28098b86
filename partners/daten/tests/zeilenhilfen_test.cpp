// The reading helpers of the customer and supplier services: the first free
// number of a range and the "name : address" lines of the mail and fax lists.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "core/data/datenzugriff.h"
#include "partners/daten/ersteluecke.h"
#include "partners/daten/kontaktzeilen.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Feeds the helpers from literal rows, so the tests need no table contents of their own.
class Zeilenhilfen : public mv::testing::StammdatenTest {
protected:
    // an opened query over the given rows (each a select of rdb$database)
    std::unique_ptr<mv::db::Query> zeilen(const QStringList& selects, const QString& ordnung = QString())
    {
        // Joining an empty list would give no valid select, so a condition that is never true
        // supplies an open query without rows. Otherwise the union is wrapped in an outer select,
        // which lets ordnung sort the combined rows.
        const QString sql = selects.isEmpty()
                                ? QStringLiteral("select 0 from rdb$database where 1 = 0")
                                : QStringLiteral("select * from (") + selects.join(QStringLiteral(" union all "))
                                      + QStringLiteral(")") + ordnung;
        auto q = datenzugriff::abfrage(m_tr.get(), sql);
        // The transaction has to be running before the query opens in it. The callers close the
        // query before they commit.
        m_tr->ensureActive();
        q->open();
        return q;
    }
};

// The search starts at the lowest number present and follows the run upwards: 3, 4, 5 gives 6.
TEST_F(Zeilenhilfen, FirstGapAfterTheRunOfTheLowestNumber)
{
    struct Fall {
        const char* name;
        std::vector<int> nummern;
        // This is the answer for an empty result only, not a lower bound: 1005 and 1006 with a
        // start of 1000 give 1007, not 1000.
        int leer;
        int erwartet;
    };
    const Fall faelle[] = {
        {"no rows gives the start", {}, 10000, 10000},
        {"one number", {7}, 1, 8},
        {"unbroken run", {3, 4, 5}, 1, 6},
        {"the first gap", {20000, 20001, 20003}, 20000, 20002},
        {"no gap below the lowest number", {1005, 1006}, 1000, 1007},
        {"a number twice does not end the run", {4, 4, 5, 7}, 1, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList selects;
        for (int n : f.nummern)
            selects << QStringLiteral("select %1 as N from rdb$database").arg(n);
        // The run can only be followed over ascending rows, and a union promises no order. Union
        // all also keeps the second 4 of the duplicate case, which a plain union would drop.
        auto q = zeilen(selects, QStringLiteral(" order by 1"));
        EXPECT_EQ(stammdaten::ersteLuecke(q.get(), f.leer), f.erwartet);
        q->close();
    }
    m_tr->commit();
}

// A row with a null or an empty address never becomes a line; whether a row without a name does
// depends on nameNoetig.
TEST_F(Zeilenhilfen, ContactLinesPassOverRowsWithoutAddress)
{
    // The casts give the null columns a type and the first select columns wide enough for the
    // later rows.
    const QStringList selects{
        QStringLiteral("select cast('Meier' as varchar(20)) as NAME, cast('m@x.de' as varchar(40)) as ADR from rdb$database"),
        QStringLiteral("select 'Ohne', cast(null as varchar(40)) from rdb$database"),
        QStringLiteral("select 'Leer', '' from rdb$database"),
        QStringLiteral("select cast(null as varchar(20)), 'n@x.de' from rdb$database"),
        QStringLiteral("select 'Kunz', 'k@x.de' from rdb$database"),
    };
    struct Fall {
        const char* name;
        bool nameNoetig;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"a name is needed", true, {QStringLiteral("Meier : m@x.de"), QStringLiteral("Kunz : k@x.de")}},
        {"rows without a name count",
         false,
         {QStringLiteral("Meier : m@x.de"), QStringLiteral(" : n@x.de"), QStringLiteral("Kunz : k@x.de")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto q = zeilen(selects);
        // List and counter start with one entry, to show that the helper appends and counts on
        // instead of starting afresh. With nameNoetig set, two lines are added and the counter
        // ends at 3; without it, three lines and 4.
        QStringList liste{QStringLiteral("Firma : f@x.de")};
        int anzahl = 1;
        stammdaten::kontaktZeilen(q.get(), liste, anzahl, f.nameNoetig);
        q->close();
        EXPECT_EQ(liste, QStringList{QStringLiteral("Firma : f@x.de")} + f.erwartet);
        EXPECT_EQ(anzahl, 1 + f.erwartet.size());
    }
    m_tr->commit();
}

} // namespace
