#pragma once
// Fixture of the invoice tests: the delivery-note fixture (customers 10001
// and 10002, article A-1, order 500 of 10001 with position 1: ordered 10,
// delivered 4, now priced 12.50) with the invoice service, a VAT rate of
// 19 % for every article and helpers to make delivery notes and read rows.
#include <memory>

#include "invoicing/daten/datarechnung.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace mv::testing {

class RechnungTest : public LieferscheinTest {
protected:
    void SetUp() override
    {
        LieferscheinTest::SetUp();
        m_re = std::make_unique<T_dataRechnung>();
        exec(QStringLiteral("update AUFPOS set EINZELPREIS = 12.50, PREISMENGE = 1, RABATT = 0, SKONTOFAEHIG = 'J' "
                            "where AUFTRAGNR = 500"));
        exec(QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT, UST_CODE) values (1, 'voll', 19, '19')"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, USTNR, GUELTIGVON, LANDKZ) values (9001, 'S', 1, '2000-01-01', 'D')"));
    }
    void TearDown() override
    {
        m_re.reset();
        LieferscheinTest::TearDown();
    }

    // a note of the order position's open quantity; its number
    int lieferschein(int auftragNr = 500, int pos = 1)
    {
        const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
        if (!uebernehmen(ls, auftragNr, pos))
            return -1;
        return ls;
    }
    QVariant rkopf(int nr, const QString& feld)
    {
        return scalar(QStringLiteral("select %1 from RECHKOPF where RECHNR = %2").arg(feld).arg(nr));
    }
    QVariant rpos(int nr, const QString& feld, const QString& bedingung = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("select first 1 %1 from RECHPOS where RECHNR = %2 and %3 order by RECHPOS, NUMMER")
                          .arg(feld)
                          .arg(nr)
                          .arg(bedingung));
    }
    int zeilen(int nr) { return anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(nr)); }

    std::unique_ptr<T_dataRechnung> m_re;
};

} // namespace mv::testing
