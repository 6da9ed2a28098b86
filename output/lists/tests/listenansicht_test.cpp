/*
 * Tests the data module that keeps the query result and the last filter of a list window for a
 * short time after closing. _Set_ListenFilter stores the filter in a row per list type,
 * _Set_AutoClose marks that row as closed or open, and the timer drops what has been closed for
 * more than a minute. Time comes from a replaceable function, so the tests move the clock and call
 * the timer themselves.
 */
#include <gtest/gtest.h>

#include "output/lists/listenansicht.h"
#include "output/testing/outputtest.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/inifile.h"

namespace {

// Holds a fresh module for each test, with its clock tied to m_jetzt.
class ListenAnsichtTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        m_dm = std::make_unique<Tdm_ListenAnsicht>();
        // Set before the first timer call, so that the module never sees the real time. The
        // function reads the member anew on each call, so advancing m_jetzt is enough.
        m_dm->Jetzt = [this] { return m_jetzt; };
        // the first sweep (the first call waits for it)
        m_dm->Timer_AutoCloseTimer();
    }
    void TearDown() override
    {
        // The module goes first, while what the base class has set up for its queries still
        // exists.
        m_dm.reset();
        OutputTest::TearDown();
    }
    std::unique_ptr<Tdm_ListenAnsicht> m_dm;
    QDateTime m_jetzt{QDate(2026, 3, 2), QTime(10, 0)};
};

} // namespace

TEST(ListenAnsicht, RecentFilterText)
{
    Tdm_ListenAnsicht dm;
    dm.Timer_AutoCloseTimer();
    QString f;
    // An empty value adds no line, but the section header is written all the same. Below, a blank
    // name is skipped too, and values are trimmed.
    dm._Add_RecentFilter(QStringLiteral("edKunde"), QStringLiteral(""), f);
    EXPECT_EQ(f, QStringLiteral("[RECENT_FILTER]"));
    dm._Add_RecentFilter(QStringLiteral("edKunde"), QStringLiteral(" Meier "), f);
    dm._Add_RecentFilter(QStringLiteral(" "), QStringLiteral("x"), f);
    dm._Add_RecentFilter(QStringLiteral("cbJahr"), QStringLiteral("2026"), f);
    EXPECT_EQ(f, QStringLiteral("[RECENT_FILTER]\r\nedKunde=Meier\r\ncbJahr=2026"));
}

TEST_F(ListenAnsichtTest, ReopenedWithinAMinuteKeepsResultAndFilter)
{
    // the quotation list opens, filters and runs its query
    m_dm->_Set_ListenFilter(Tdm_ListenAnsicht::Angebotsliste, QString());
    // False marks the list as open; the sweep concerns only lists marked true.
    m_dm->_Set_AutoClose(Tdm_ListenAnsicht::Angebotsliste, false);
    QString f;
    m_dm->_Add_RecentFilter(QStringLiteral("edName"), QStringLiteral("Meier"), f);
    m_dm->_Set_ListenFilter(Tdm_ListenAnsicht::Angebotsliste, f);
    m_dm->ibAngebot->setSql(QStringLiteral("select NUMMER from SYSTEM"));
    m_dm->ibAngebot->open();
    // closed, reopened 50 seconds later
    m_dm->_Set_AutoClose(Tdm_ListenAnsicht::Angebotsliste, true);
    m_jetzt = m_jetzt.addSecs(50);
    m_dm->Timer_AutoCloseTimer();
    // 50 seconds are within the limit, so the query stays open with its result.
    EXPECT_TRUE(m_dm->ibAngebot->active());
    // Passed as a null pointer, it comes back pointing to a new object, which the caller has to
    // delete.
    mv::win::MemIniFile* ini = nullptr;
    m_dm->_Get_ListenFilter(Tdm_ListenAnsicht::Angebotsliste, ini);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->readString(QStringLiteral("RECENT_FILTER"), QStringLiteral("edName"), QString()),
              QStringLiteral("Meier"));
    delete ini;
}

TEST_F(ListenAnsichtTest, ClosedForMoreThanAMinuteLosesResultAndFilter)
{
    m_dm->_Set_ListenFilter(Tdm_ListenAnsicht::Rechnungsliste, QStringLiteral("[RECENT_FILTER]\r\nedJahr=2026"));
    m_dm->qry_RechKopf->setSql(QStringLiteral("select NUMMER from SYSTEM"));
    m_dm->qry_RechKopf->open();
    m_dm->_Set_AutoClose(Tdm_ListenAnsicht::Rechnungsliste, true);
    // One second past the minute. The sweep then closes the query and ends its transaction.
    m_jetzt = m_jetzt.addSecs(61);
    m_dm->Timer_AutoCloseTimer();
    EXPECT_FALSE(m_dm->qry_RechKopf->active());
    EXPECT_FALSE(m_dm->IBTrans_RechKopf->active());
    mv::win::MemIniFile ini;
    // Here an existing object is passed instead, and it stays empty because the stored filter is
    // gone.
    mv::win::MemIniFile* p = &ini;
    m_dm->_Get_ListenFilter(Tdm_ListenAnsicht::Rechnungsliste, p);
    EXPECT_TRUE(ini.text().isEmpty());
    // the row keeps AUTO_CLOSE; the next opening clears it
    EXPECT_TRUE(m_dm->kbmMemTbl_Listen->fieldByName(QStringLiteral("AUTO_CLOSE")).asBoolean());
    // a type without a row is left alone
    m_dm->_Set_AutoClose(Tdm_ListenAnsicht::Angebotsliste, true);
    // Still the one row made by _Set_ListenFilter: _Set_AutoClose does not create a row for a type
    // that has none.
    EXPECT_EQ(m_dm->kbmMemTbl_Listen->recordCount(), 1);
}
