/*
 * Gives a purchasing test its two services and lets it lay out rows by plain SQL. The writers go
 * past the services, so a test can hold the results of services and database triggers against rows
 * it knows exactly. Heads, positions and receipts are tied together only by the numbers passed in,
 * and the caller keeps these consistent. Texts are put between quotes without escaping, while a
 * date goes in as it stands and must be "null" or a result of d().
 */
#pragma once
// Fixture of the purchasing tests: a fresh test database with the data
// module (login TESTER) and the purchasing services wired to it, and small
// writers of documents, positions and requisitions.
#include <QDate>
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "purchasing/daten/dataanford.h"
#include "purchasing/daten/databestell.h"

namespace mv::testing {

class EinkaufTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The services come after the base class, which provides the data module and database they
        // work with.
        m_bestell = std::make_unique<T_dataBestell>();
        m_anford = std::make_unique<T_dataAnford>();
    }
    void TearDown() override
    {
        // Released in reverse order and before the base class takes the database down, so no
        // service outlives its connection.
        m_anford.reset();
        m_bestell.reset();
        StammdatenTest::TearDown();
    }

    static QString d(const QDate& tag) { return QLatin1Char('\'') + tag.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''); }

    // a document head of the kind, created by TESTER
    void kopf(int nr, const QString& belegart = QStringLiteral("B"), const QString& mkkz = QStringLiteral("N"),
              const QString& mkabruf = QStringLiteral("N"), int liefNr = 10001)
    {
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF, BEST_USER, DATUM) values "
                            "(%1, %2, '%3', '%4', '%5', 'TESTER', current_date)")
                 .arg(nr)
                 .arg(liefNr)
                 .arg(belegart, mkkz, mkabruf));
    }
    // a position (row number n) of an article; termin "null" or a quoted date
    void position(int n, int bestNr, int pos, const QString& teil, double bmenge, const QString& termin = QStringLiteral("null"),
                  const QString& kz = QStringLiteral("A"), double wert = 0, const QString& lieferkz = QStringLiteral("N"))
    {
        // The last value fills both SUMME and GESAMT, as arg() replaces every %9. The values must
        // follow the order of the placeholders, because each arg() takes the lowest ones left.
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, TERMIN, "
                            "LIEFERKZ, SUMME, GESAMT) values (%1, %2, %3, '%4', '%5', %6, %7, '%8', %9, %9)")
                 .arg(n)
                 .arg(bestNr)
                 .arg(pos)
                 .arg(kz, teil)
                 .arg(bmenge)
                 .arg(termin, lieferkz)
                 .arg(wert));
    }
    void wareneingang(int n, int bestNr, int pos, double menge)
    {
        // The insert also changes the position: the database adds the quantity to LMENGE and
        // adjusts LIEFERKZ. A negative quantity is a correction.
        exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BUCHUNGTYP) values "
                            "(%1, %2, %3, %4, current_date, 'LWE')")
                 .arg(n)
                 .arg(bestNr)
                 .arg(pos)
                 .arg(menge));
    }
    void anforderung(int n, const QString& art, const QString& teil, double menge, const QString& termin,
                     int oberAufNr = -1, int oberAufPos = -1, const QString& erledigt = QStringLiteral("N"))
    {
        // Starts without a purchase position (-1 in BESTELLNR and BESTPOS); tests that need a link
        // set it by an update.
        exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, TERMIN, ERLEDIGT, OBERAUFART, "
                            "OBERAUFNR, OBERAUFPOS, BESTELLNR, BESTPOS, DATUM) values (%1, '%2', '%3', %4, %5, '%6', 'K', "
                            "%7, %8, -1, -1, current_date)")
                 .arg(n)
                 .arg(art, teil)
                 .arg(menge)
                 .arg(termin, erledigt)
                 .arg(oberAufNr)
                 .arg(oberAufPos));
    }
    void limit(double betrag)
    {
        // NUMMER is fixed at 1, so this is meant for one call per test.
        exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME, NAME, EKLIMIT) values (1, 'TESTER', 'Tester', %1)")
                 .arg(betrag));
    }
    void parameter(const QString& name, const QString& wert)
    {
        // Matched by name: a second call for the same parameter replaces its value instead of
        // adding a row.
        exec(QStringLiteral("update or insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, WERT) values "
                            "(gen_id(GEN_SYSTEMPARAMETER, 1), '%1', '%2') matching (PARAM_NAME)")
                 .arg(name, wert));
    }
    double zahl(const QString& sql) { return scalar(sql).toDouble(); }

    std::unique_ptr<T_dataBestell> m_bestell;
    std::unique_ptr<T_dataAnford> m_anford;
};

} // namespace mv::testing
