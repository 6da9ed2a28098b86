#pragma once
// Fixture of the Tarv booking tests: the time recording fixture with the
// Tarv service on the same clock, and a part with its operations.
#include <memory>

#include "shopfloor/daten/tests/zeittest.h"
#include "shopfloor/variants/datazeittarv.h"

namespace mv::testing {

class TarvTest : public ZeitTest {
protected:
    void SetUp() override
    {
        ZeitTest::SetUp();
        m_tarv = std::make_unique<T_dataZeitTarv>();
        m_tarv->Jetzt = [this] { return m_jetzt; };
    }
    void TearDown() override
    {
        m_tarv.reset();
        ZeitTest::TearDown();
    }
    // a work centre that checks its bookings for deviations
    void pruefendeKostenstelle(int nr, double satz = 60, double gemein = 0)
    {
        kostenstelle(nr, satz, gemein);
        exec(QStringLiteral("update KOSTENST set ZEITABWPRUEFUNG = 'J' where KOSTENSTNR = %1").arg(nr));
    }
    void regel(int von, int bis, const char* gruende = "J", const char* ereignis = "N", const char* hinweis = "")
    {
        exec(QStringLiteral("insert into ZEITABW_DIFF (ABWPROZ_VON, ABWPROZ_BIS, GRUENDEABFRAGEN, EREIGNISAUSLOESEN, "
                            "REAKTION_HINWEISTEXT) values (%1, %2, '%3', '%4', '%5')")
                 .arg(von)
                 .arg(bis)
                 .arg(QLatin1String(gruende))
                 .arg(QLatin1String(ereignis))
                 .arg(QString::fromUtf8(hinweis)));
    }
    // node `teil` with demand `bedarf` and one operation of `fzeit` minutes
    // for the whole demand on work centre `kostst`
    void teilMitArbeitsgang(int teil, int kostres, double bedarf, double fzeit, int kostst = 300)
    {
        knoten(teil, 0, "HALTER", "B", 1, bedarf);
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (%1, %2, 1, %3, "
                            "0, %4)")
                 .arg(kostres)
                 .arg(teil)
                 .arg(kostst)
                 .arg(fzeit));
    }

    std::unique_ptr<T_dataZeitTarv> m_tarv;
};

} // namespace mv::testing
