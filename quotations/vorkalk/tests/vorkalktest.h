/*
 * Prepares a T_dataVorkalk for each test and lets tests set up and count rows without going
 * through it, so that a fault in the service cannot hide in the test data. The writing helpers
 * paste their arguments into SQL text and run it with the base class's exec; the reading ones go
 * through scalar and anzahl. Texts are not escaped, so an apostrophe in an argument has to come in
 * doubled.
 */
#pragma once
// Fixture of the pre-calculation tests: a fresh test database with the
// program-wide data module (login TESTER), one pre-calculation service and
// helpers that write VK articles and their rows directly.
#include <memory>

#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "quotations/vorkalk/datavorkalk.h"

namespace mv::testing {

class VorkalkTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the database; the login name is set before the
        // service is built, and tests find it again as KALKULATOR.
        StammdatenTest::SetUp();
        Anmeldename = QStringLiteral("TESTER");
        m_vk = std::make_unique<T_dataVorkalk>();
    }
    void TearDown() override
    {
        // The service has to go before the base takes down what it works on.
        m_vk.reset();
        StammdatenTest::TearDown();
    }

    void kopf(const QString& nr, const QString& typ = QStringLiteral("E"))
    {
        exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values "
                            "(gen_id(GEN_VKARTIKEL, 1), '%1', 'Teil %1', '%2')")
                 .arg(nr, typ));
    }
    // a cost line: kind, value, unit, base, plus/minus, standard costs
    void kosten(const QString& nr, const QString& art, double wert, int einheit = 1, int bezug = 0, int pm = 1,
                const QString& standard = QStringLiteral("N"))
    {
        // The two texts fill %1 and %2 in one step, then each further arg() fills the lowest
        // marker left, so the chain must keep the order of the columns. Kind MK gives the name
        // 'MK-Zeile'.
        exec(QStringLiteral("insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENBEZEICHNUNG, KOSTENART, WERT, "
                            "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN) values (gen_id(GEN_VKARTIKELKOSTEN, 1), '%1', "
                            "'%2-Zeile', '%2', %3, %4, %5, %6, '%7')")
                 .arg(nr, art)
                 .arg(wert)
                 .arg(einheit)
                 .arg(bezug)
                 .arg(pm)
                 .arg(standard));
    }
    void arbeitsgang(const QString& nr, int agpos, double ezeit, double stdsatzEk, int anzahl, double arbwert = 0,
                     double ruestwert = 0, const QString& progwerkzeug = QString())
    {
        // ANZAHL is %3, so anzahl is filled in before ezeit and stdsatzEk although it follows them
        // in the parameter list. Without a progwerkzeug the column gets an empty string, not null.
        exec(QStringLiteral("insert into VKARBEIT (NUMMER, ARTIKELNR, AGPOS, ANZAHL, EZEIT, STDSATZ_EK, ARBWERT, "
                            "RUESTWERT, PROGWERKZEUG) values (gen_id(GEN_VKARBEIT, 1), '%1', %2, %3, %4, %5, %6, %7, "
                            "'%8')")
                 .arg(nr)
                 .arg(agpos)
                 .arg(anzahl)
                 .arg(ezeit)
                 .arg(stdsatzEk)
                 .arg(arbwert)
                 .arg(ruestwert)
                 .arg(progwerkzeug));
    }
    void teil(const QString& nr, int pos, const QString& kz, const QString& teilNr, double menge, double gewicht = 0,
              double mat = 0, double fert = 0)
    {
        exec(QStringLiteral("insert into VKSTUECK (NUMMER, ARTIKELNR, POS, UTEILKZ, UTEILNR, UTEILMENGE, GEWICHT, "
                            "MATKOSTEN, FERTKOSTEN) values (gen_id(GEN_VKSTUECK, 1), '%1', %2, '%3', '%4', %5, %6, %7, "
                            "%8)")
                 .arg(nr)
                 .arg(pos)
                 .arg(kz, teilNr)
                 .arg(menge)
                 .arg(gewicht)
                 .arg(mat)
                 .arg(fert));
    }
    double kopfWert(const QString& nr, const QString& feld)
    {
        // A null column reads as 0, so a test expecting 0 cannot tell the two apart.
        return scalar(QStringLiteral("select %1 from VKARTIKEL where ARTIKELNR = '%2'").arg(feld, nr)).toDouble();
    }
    int zeilen(const QString& tabelle, const QString& bedingung)
    {
        // The condition goes in as raw SQL and must bring its own quotes.
        return anzahl(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung));
    }

    std::unique_ptr<T_dataVorkalk> m_vk;
};

} // namespace mv::testing
