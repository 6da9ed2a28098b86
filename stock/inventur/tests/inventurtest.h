/*
 * Prepares a database state for stocktaking tests and gives them short ways to write and read it.
 * Two transactions are at work: the helpers write through the inherited fixture, whose m_tr is
 * committed by fest(), while the code under test gets m_t. Rows written by a helper therefore need
 * a fest() before code working on m_t can see them. Derived fixtures call this SetUp before adding
 * their own rows.
 */
#pragma once
// Fixture of the stocktaking tests: the stock fixture with a service
// transaction, two locations and helpers to write heads, lines and counts.
#include <QDateTime>

#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "stock/daten/tests/lagertest.h"

namespace mv::testing {

class InventurTest : public LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Halle 2', 0)"));
        fest();
        // Created after the commit, so the two locations are already there for whatever reads
        // through it.
        m_t = datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Inventur"));
    }
    void TearDown() override
    {
        // The fixture owns m_t and releases it before the base is torn down, the reverse of the
        // order in SetUp.
        delete m_t;
        LagerTest::TearDown();
    }
    // commits the fixture's transaction: what follows reads afresh
    void fest()
    {
        // The check makes repeated calls harmless when nothing is open.
        if (m_tr->active())
            m_tr->commit();
    }
    int kopf(int nummer = 1)
    {
        exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, ERLEDIGT, LISTE_FUER_TEILEART, "
                            "AUSWERTUNGSLISTE, NUR_KOPFLISTE, TITEL_PDA) values (%1, 2026, 'Jahresinventur', 'N', '0', "
                            "'N', 'N', 'Halle')")
                 .arg(nummer));
        return nummer;
    }
    // a counted line (quantity null: counted without a figure; persnr < 0: no employee)
    void zeile(int nummer, int kopfNr, const QString& teil, int ort, QVariant menge, const QDateTime& datum,
               int persnr = 7, int charge = 0, double grad = 100, const QString& art = QStringLiteral("A"))
    {
        // 17 significant digits carry a double through text without loss. An invalid QVariant
        // becomes null, which keeps "no figure" apart from a counted 0.
        const QString m = menge.isValid() ? QString::number(menge.toDouble(), 'g', 17) : QStringLiteral("null");
        // The quotes are part of d, because null must stand in the statement without them; the %9
        // marker therefore has none.
        const QString d = datum.isValid() ? QLatin1Char('\'') + datum.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                                + QLatin1Char('\'')
                                          : QStringLiteral("null");
        const QString o = ort >= 0 ? QString::number(ort) : QStringLiteral("null");
        // Each arg() call fills the lowest markers still open, so the calls must keep the column
        // order; the one with three strings fills %3 to %5 together.
        exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                            "LAGERORT_BAUM_INDEX, TEILEART, TEILENR, TEILE_BEZEICHNUNG, CHARGENNUMMER, INV_ERFASST_MENGE, "
                            "INV_ERFASST_DATUM, INV_ERFASST_PERSNR, BEWERTUNG_GRAD) values (%1, %2, %3, 'Halle', 1, '%4', "
                            "'%5', 'Teil', %6, %7, %8, %9, %10)")
                 .arg(nummer)
                 .arg(kopfNr)
                 .arg(o, art, teil)
                 .arg(charge)
                 .arg(m, d, persnr >= 0 ? QString::number(persnr) : QStringLiteral("null"))
                 .arg(grad));
    }
    // a movement of the part back-dated to the moment
    int bestand(double menge, const QDateTime& datum, int ort = 1, const QString& teil = QStringLiteral("A-1"),
                const QString& art = QStringLiteral("A"), int charge = 0)
    {
        // A negative quantity takes stock away: 4 followed by -4 leaves the part at 0.
        TLagerbewegung b = bewegung(menge, ort, charge, teil, art);
        b.Datum = datum;
        b.BelegNr = 4711;
        b.BelegArt = QStringLiteral("K");
        return buchen(b);
    }
    QString spalte(const QString& sql) { return scalar(sql).toString(); }

    mv::db::Transaction* m_t = nullptr;
    // A fixed moment keeps expected dates and periods independent of the clock.
    const QDateTime m_tag = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
};

} // namespace mv::testing
