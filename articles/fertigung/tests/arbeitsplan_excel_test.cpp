// The work plan from the article's workbook, against a real LibreOffice Calc
// without a screen, on daten/arbeitsplan.xls: range "MVArbeitsplan" with the
// rows (100, 15, 0,4), an empty row, (200, -, 0,6), ("X1", 1, 1), (300, 20,
// 6); daten/ohne_bereich.xls holds the cells without the name.
#include <gtest/gtest.h>

#include "articles/daten/dataarbeitsplan.h"
#include "output/office/dataoleoffice.h"
#include "core/data/testing/stammdatentest.h"

namespace {

const QString Mappe = QStringLiteral(MV_FERTIGUNG_DATEN "/arbeitsplan.xls");

class ArbeitsplanExcel : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KSTDSATZ, RUESTZEIT_VORGABE, ARBGANGTEXT) values (100, 60, "
                            "12, 'Lasern')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KSTDSATZ, RUESTZEIT_VORGABE, ARBGANGTEXT) values (200, 60, "
                            "8, 'Kanten')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('AB-1', 1, 'E')"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values "
                            "(gen_id(GEN_ARBEIT_A, 1), 'AB-1', 10, 1, 200, 9, 9)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values "
                            "(gen_id(GEN_ARBEIT_A, 1), 'AB-1', 20, 1, 400, 9, 9)"));
    }
    // AGPOS KOSTST RZEIT EZEIT ARBGANG of the plan
    QStringList plan()
    {
        QStringList z;
        for (int agpos = 10; agpos <= 100; agpos += 10) {
            const QVariant v = scalar(QStringLiteral("select AGPOS || ' ' || KOSTST || ' ' || coalesce(cast(RZEIT as "
                                                     "numeric(9,2)), '-') || ' ' || coalesce(cast(EZEIT as "
                                                     "numeric(9,2)), '-') || ' ' || coalesce(ARBGANG, '') from ARBEIT_A "
                                                     "where ARTIKELNR = 'AB-1' and AGPOS = %1")
                                          .arg(agpos));
            if (v.isValid())
                z << v.toString();
        }
        return z;
    }
    T_dataArbeitsplan m_ap;
    T_dataOleOffice m_ole;
};

TEST_F(ArbeitsplanExcel, ImportReplacesThePlanOnlyWhenTheRangeIsRead)
{
    const QStringList vorher = plan();
    // a missing workbook or range keeps the plan
    EXPECT_FALSE(m_ap._Arbeitsplan_Aus_Excel(QStringLiteral("AB-1"), QStringLiteral(MV_FERTIGUNG_DATEN "/fehlt.xls"), m_ole).ok());
    // the missing range is the answer the production tab shows
    const TErgebnis<> ohneBereich =
        m_ap._Arbeitsplan_Aus_Excel(QStringLiteral("AB-1"), QStringLiteral(MV_FERTIGUNG_DATEN "/ohne_bereich.xls"), m_ole);
    EXPECT_EQ(ohneBereich.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(ohneBereich.Meldung().startsWith(QStringLiteral("Der benannte Excelbereich \"MVArbeitsplan\"")))
        << ohneBereich.Meldung().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(plan(), vorher);
    m_boxen->clear();

    // what is skipped comes back in the answer; no box opens from the rule
    const TErgebnis<QStringList> r = m_ap._Arbeitsplan_Aus_Excel(QStringLiteral("AB-1"), Mappe, m_ole);
    ASSERT_TRUE(r.ok());
    // the empty row is skipped, "X1" reported and skipped; the set-up
    // default of 200 stays where the row has no set-up time
    const QStringList erwartet{QStringLiteral("10 100 15.00 0.40 Lasern"), QStringLiteral("20 200 8.00 0.60 Kanten"),
                               QStringLiteral("30 300 20.00 6.00 ")};
    EXPECT_EQ(plan(), erwartet);
    EXPECT_EQ(*r, QStringList{QStringLiteral("Fehler bei der Übernahme der Arbeitsplankostenstelle: X1")});
    EXPECT_EQ(m_boxen->count(), 0);

    // read again, the same plan and the same note
    const TErgebnis<QStringList> nochmal = m_ap._Arbeitsplan_Aus_Excel(QStringLiteral("AB-1"), Mappe, m_ole);
    ASSERT_TRUE(nochmal.ok());
    EXPECT_EQ(*nochmal, QStringList{QStringLiteral("Fehler bei der Übernahme der Arbeitsplankostenstelle: X1")});
    EXPECT_EQ(plan(), erwartet);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(ArbeitsplanExcel, TimesAreFetchedForTheCostCentresOfTheRange)
{
    ASSERT_TRUE(m_ap._Zeiten_Aus_Excel(QStringLiteral("AB-1"), Mappe, m_ole).ok());
    // 200 takes its row's production time (the row has no set-up time);
    // 400 is not in the range and stays
    EXPECT_EQ(plan(), (QStringList{QStringLiteral("10 200 9.00 0.60 "), QStringLiteral("20 400 9.00 9.00 ")}));
    EXPECT_EQ(m_boxen->count(), 0);
    exec(QStringLiteral("update ARBEIT_A set KOSTST = 100 where AGPOS = 20"));
    ASSERT_TRUE(m_ap._Zeiten_Aus_Excel(QStringLiteral("AB-1"), Mappe, m_ole).ok());
    EXPECT_EQ(plan()[1], QStringLiteral("20 100 15.00 0.40 "));
}

} // namespace
