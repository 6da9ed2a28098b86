/*
 * Checks the settings record against a live database: the column list is compared with the
 * database's own catalogue, and a dataset prepared by SystemSatz::Dataset_Einrichten is opened,
 * edited and posted. The tests then read the SYSTEM table again with scalar() and let the core's
 * reader m_dg load it, so both the stored values and the values the program works with are
 * covered. Each saving test needs the order open, edit, post, commit before it checks anything.
 */
#include <gtest/gtest.h>

#include "admin/system/systemsatz.h"
#include "core/data/testing/werterledigt.h"
#include "fixture.h"
#include "platform/db/query.h"

namespace {

TEST_F(SystemTest, SettingsRecordColumns)
{
    const QStringList& s = SystemSatz::Spalten();
    EXPECT_EQ(s.size(), 121);
    EXPECT_EQ(s.first(), QStringLiteral("NUMMER"));
    // A set drops duplicates, so equal sizes prove that no column is named twice.
    EXPECT_EQ(QSet<QString>(s.begin(), s.end()).size(), s.size());
    // the table holds every column the record names
    for (const QString& c : s)
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'SYSTEM' "
                                        "and trim(RDB$FIELD_NAME) = '%1'")
                             .arg(c))
                      .toInt(),
                  1)
            << c.toStdString();
}

TEST_F(SystemTest, SavingTheRecordFillsEmptyFields)
{
    mv::db::Query ds(m_db.get(), m_tr.get());
    ds.setObjectName(QStringLiteral("IBDS_System"));
    SystemSatz::Dataset_Einrichten(ds);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    // Compares with the whole table, so a column added to SYSTEM but not to the record's query
    // fails here.
    EXPECT_EQ(ds.fieldCount(), scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                                     "RDB$RELATION_NAME = 'SYSTEM'"))
                                   .toInt());
    ds.edit();
    ds.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Blechbau GmbH"));
    // The next fields cover the kinds of missing value: an empty string, null and a single blank.
    // Each must come back as its default, for example null in TIMEREVENT as 0 and the blank as J,
    // while the real value Kostenstelle must survive.
    ds.fieldByName(QStringLiteral("FERTIGMENGE_LAGER_BUCHEN")).setAsString(QString());
    ds.fieldByName(QStringLiteral("DISPO_BG_LAGER_UT_ABBUCH")).clear();
    ds.fieldByName(QStringLiteral("LIEFERSCHEIN_MODUS")).clear();
    ds.fieldByName(QStringLiteral("TIMEREVENT")).clear();
    ds.fieldByName(QStringLiteral("MELDUNG_AUFPOS_DISPO_TERMIN")).setAsString(QStringLiteral(" "));
    ds.fieldByName(QStringLiteral("DISPO_KT_LAGER_FT_ZUBUCH")).setAsString(QStringLiteral("Kostenstelle"));
    ds.post();
    // Committed first, because the checks below query the table and not the dataset's buffer.
    m_tr->commit();
    const auto wert = [this](const char* c) {
        return scalar(QStringLiteral("select %1 from SYSTEM").arg(QLatin1String(c))).toString();
    };
    EXPECT_EQ(wert("NAME"), QStringLiteral("Blechbau GmbH"));
    EXPECT_EQ(wert("FERTIGMENGE_LAGER_BUCHEN"), QStringLiteral("Sollmenge"));
    EXPECT_EQ(wert("DISPO_BG_LAGER_UT_ABBUCH"), QStringLiteral("nichts"));
    EXPECT_EQ(wert("LIEFERSCHEIN_MODUS"), QStringLiteral("1"));
    EXPECT_EQ(wert("TIMEREVENT"), QStringLiteral("0"));
    EXPECT_EQ(wert("MELDUNG_AUFPOS_DISPO_TERMIN"), QStringLiteral("J"));
    EXPECT_EQ(wert("DISPO_KT_LAGER_FT_ZUBUCH"), QStringLiteral("Kostenstelle"));

    // the core's reader sees the change when the dialog closes
    ASSERT_TRUE(m_dg->_Systemeinstellungen_Laden(QString()));
    EXPECT_EQ(m_dg->LIEFERSCHEIN_MODUS, 1);
    EXPECT_EQ(m_dg->DISPO_KT_LAGER_FT_ZUBUCH, QStringLiteral("Kostenstelle"));
}

TEST_F(SystemTest, NullDeliveryModeIsReadAsTextModeAndStoredByTheNextSave)
{
    exec(QStringLiteral("update SYSTEM set LIEFERSCHEIN_MODUS = null"));
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_SystemParam_Einlesen(QString())));
    EXPECT_EQ(m_dg->LIEFERSCHEIN_MODUS, 1);
    mv::db::Query ds(m_db.get(), m_tr.get());
    SystemSatz::Dataset_Einrichten(ds);
    ds.open();
    // No field is assigned between edit and post, so the test relies on the save filling defaults
    // even when the user changed nothing.
    ds.edit();
    ds.post();
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERSCHEIN_MODUS from SYSTEM")).toInt(), 1);
}

} // namespace
