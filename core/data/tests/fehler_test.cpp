/*
 * Checks what the error reporting routines hand to the report window and what lands in the table
 * FEHLERPROTOKOLL. The fixture installs a recording window, so a report becomes an entry in
 * berichte(), a save conflict an entry in konflikte(), and message boxes are counted by m_boxen.
 * The tests call the free functions _Fehlermeldung, _Fehlermeldung_Query and
 * _Fehlermeldung_Dataset, which work with the module the fixture has set up. Other tests replace
 * the window factory with one that throws or with none, and the log row is written through the
 * module itself.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/db/error.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "core/forms/fehlermeldung.h"

namespace {

TEST_F(DataGlobalTest, GeneralReport)
{
    // The index text is appended to the message after a line break, so its leading blank shows up
    // again in the expected b.fehler below.
    m_dg->DB_Aenderindex = QStringLiteral(" (DB 1/1)");
    EXPECT_TRUE(_Fehlermeldung(QStringLiteral("T_dataX._Y()"), QStringLiteral("Etwas ging schief."), QString(), nullptr));
    ASSERT_EQ(berichte().size(), 1);
    const FehlerBericht& b = berichte().first();
    EXPECT_EQ(b.routine, QStringLiteral("T_dataX._Y()"));
    EXPECT_EQ(b.fehler, QStringLiteral("Etwas ging schief.\r\n (DB 1/1)"));
    EXPECT_TRUE(b.fehlertext.isEmpty());
    EXPECT_TRUE(b.meldung.isEmpty());
    EXPECT_TRUE(b.query.isEmpty());
    EXPECT_EQ(b.benutzer, QStringLiteral("TESTER"));
    // FFehler has to be null again when the call returns. The same is expected further down when
    // the window could not be created at all.
    EXPECT_EQ(FFehler, nullptr);

    // The text of the exception goes to meldung, while the detail passed by the caller goes to
    // fehlertext. The two must not be mixed up or merged.
    const mv::db::Error e(QStringLiteral("lock conflict on no wait transaction"), -901);
    _Fehlermeldung(QStringLiteral("R2"), QStringLiteral("M2"), QStringLiteral("D2"), &e);
    ASSERT_EQ(berichte().size(), 2);  // two reports, one after the other
    EXPECT_EQ(berichte()[1].meldung, QStringLiteral("lock conflict on no wait transaction"));
    EXPECT_EQ(berichte()[1].fehlertext, QStringLiteral("D2"));
    EXPECT_EQ(FFehler, nullptr);

    // a silent abort is not reported
    const mv::db::Abort abbruch;
    _Fehlermeldung(QStringLiteral("R3"), QStringLiteral("M3"), QString(), &abbruch);
    // The count stays at 2 because the Abort added no third entry, although routine and message
    // were passed as for a normal error.
    EXPECT_EQ(berichte().size(), 2);
}

TEST_F(DataGlobalTest, ReportNamesTheActiveForm)
{
    mv::vcl::Form f;
    f.setObjectName(QStringLiteral("FAuftrag"));
    f.setClassName(QStringLiteral("TFAuftrag"));
    f.setCaption(QStringLiteral("Auftrag 4711"));
    // The module asks this callback for the active form. It captures f by reference, so it may be
    // called only while f lives, which holds for the report made in this test.
    m_dg->setAktivesFormularQuelle([&f]() -> QWidget* { return &f; });
    _Fehlermeldung(QStringLiteral("R"), QStringLiteral("M"), QString(), nullptr);
    ASSERT_EQ(berichte().size(), 1);
    // Caption, class name and object name go to three separate fields. They are given different
    // values above so that a swap would be noticed.
    EXPECT_EQ(berichte().first().formular, QStringLiteral("Auftrag 4711"));
    EXPECT_EQ(berichte().first().formKlasse, QStringLiteral("TFAuftrag"));
    EXPECT_EQ(berichte().first().komponente, QStringLiteral("FAuftrag"));
}

TEST_F(DataGlobalTest, QueryAndDatasetReports)
{
    mv::db::Query q;
    q.setObjectName(QStringLiteral("qPos"));
    q.setSql(QStringLiteral("select * from AUFPOS where AUFTRAGNR = :NR and POS = :POS"));
    // Only NR gets a value. POS stays unset on purpose: the report must still list it, with
    // nothing after the equals sign, giving "NR=4711; POS=; ".
    q.paramByName(QStringLiteral("NR")).setAsInteger(4711);
    _Fehlermeldung_Query(&q, QStringLiteral("_X"), QStringLiteral("Detail"), nullptr);
    ASSERT_EQ(berichte().size(), 1);
    // Only the start is compared, as more text may follow the fixed lines. The object name of the
    // query is what identifies it to the reader of the report.
    EXPECT_TRUE(berichte()[0].fehler.startsWith(QStringLiteral("Query qPos: \r\nFehler beim Ausführen einer Datenbank-Aktion!\r\n")));
    EXPECT_EQ(berichte()[0].query,
              QStringLiteral("select * from AUFPOS where AUFTRAGNR = :NR and POS = :POS\r\n\r\nParameter:\r\nNR=4711; POS=; "));
    EXPECT_EQ(berichte()[0].fehlertext, QStringLiteral("Detail"));

    // The same query goes through the dataset variant. The caller's own description comes on a
    // line after the general sentence, and the SQL is reported bare, without the parameter list
    // that the query variant adds.
    _Fehlermeldung_Dataset(&q, QStringLiteral("_Y"), QStringLiteral("Eigene Beschreibung"), QString(), nullptr);
    ASSERT_EQ(berichte().size(), 2);
    EXPECT_TRUE(berichte()[1].fehler.startsWith(
        QStringLiteral("Query qPos: \r\nFehler beim Ausführen einer Datenbank-Aktion!\r\nEigene Beschreibung\r\n")));
    EXPECT_EQ(berichte()[1].query, q.sql());

    // A memory dataset has no SQL. It is still named in the first line with the prefix "Query",
    // but the query field stays empty.
    mv::db::MemoryDataSet m;
    m.setObjectName(QStringLiteral("mtPuffer"));
    _Fehlermeldung_Dataset(&m, QStringLiteral("_Z"), QString(), QString(), nullptr);
    EXPECT_TRUE(berichte()[2].fehler.startsWith(QStringLiteral("Query mtPuffer: ")));
    EXPECT_TRUE(berichte()[2].query.isEmpty());
}

TEST_F(DataGlobalTest, AFailingReportWindowDoesNotRaise)
{
    // Reporting is itself called while an error is being handled, so a window factory that throws
    // must not let a second exception out to the caller.
    m_dg->setFehlerFensterFabrik([]() -> std::unique_ptr<FehlerFenster> { throw std::runtime_error("kein Fenster"); });
    EXPECT_NO_THROW(_Fehlermeldung(QStringLiteral("R"), QStringLiteral("M"), QString(), nullptr));
    EXPECT_EQ(FFehler, nullptr);

    // without a report window, as in a service, nothing is shown: the report
    // goes to the error output only
    m_dg->setFehlerFensterFabrik(nullptr);
    _Fehlermeldung(QStringLiteral("R"), QStringLiteral("Problem"), QStringLiteral("Einzelheit"), nullptr);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// A save refused by another workstation's change is told as a conflict, not
// as a problem report; without a window it is not shown at all.
TEST_F(DataGlobalTest, AConflictIsToldNotReported)
{
    // The conflict carries its own text together with table, key column and key value 7. The text
    // alone is what reaches the user.
    const mv::db::UpdateConflict k(QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz geändert."),
                                   QStringLiteral("KUNDEN"), QStringLiteral("NUMMER"), 7);
    _Fehlermeldung(QStringLiteral("R"), QStringLiteral("Fehler beim Speichern."), QString(), &k);
    EXPECT_TRUE(berichte().isEmpty());
    // The list holds exactly the text of the conflict. The caller's "Fehler beim Speichern." does
    // not appear in it, nor is it added as a report.
    EXPECT_EQ(FehlerFensterAufzeichnung::konflikte(),
              QStringList{QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz geändert.")});
    EXPECT_EQ(m_boxen->count(), 0);

    m_dg->setFehlerFensterFabrik(nullptr);
    _Fehlermeldung(QStringLiteral("R"), QStringLiteral("Fehler beim Speichern."), QString(), &k);
    // The one entry is that of the first call. The second call, made without a window factory,
    // added none.
    EXPECT_EQ(FehlerFensterAufzeichnung::konflikte().size(), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(DataGlobalTest, ErrorLogRowWithoutWindow)
{
    // Customer number and version are not arguments of the log routine. It takes them from these
    // two module fields, so they have to be set before the call.
    m_dg->INTERNKDNR = 12345;
    m_dg->Programm_Versionstext = QStringLiteral("Version 9.9");
    EXPECT_TRUE(m_dg->_Fehlerprotokoll_Schreiben(QStringLiteral("Auftrag"), QStringLiteral("TFAuftrag"),
                                                 QStringLiteral("TFAuftrag._Speichern"), QStringLiteral("allgemein"),
                                                 QStringLiteral("Fehlertext"), QStringLiteral("select 1"),
                                                 QStringLiteral("PC-01")));
    // The routine runs in ta_Exec and has to end that transaction itself, in the good case here as
    // well as after the failing insert below.
    EXPECT_FALSE(m_dg->ta_Exec->active());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FEHLERPROTOKOLL")).toInt(), 1);
    // Reads one column of the log. There is no where clause, so it relies on the table holding
    // exactly one row, as checked just before. The column name is put into the SQL text because a
    // parameter can stand only for a value.
    const auto wert = [this](const char* spalte) {
        return scalar(QStringLiteral("select %1 from FEHLERPROTOKOLL").arg(QLatin1String(spalte))).toString();
    };
    // The caller passes neither an error kind nor a mail flag. The row gets "undefiniert" and "N"
    // for them.
    EXPECT_EQ(wert("FEHLERART"), QStringLiteral("undefiniert"));
    EXPECT_EQ(wert("DPERMAIL"), QStringLiteral("N"));
    EXPECT_EQ(wert("DCURRENTUSER"), QStringLiteral("TESTER"));
    EXPECT_EQ(wert("KDNR"), QStringLiteral("12345"));
    EXPECT_EQ(wert("VERSION"), QStringLiteral("Version 9.9"));
    EXPECT_EQ(wert("DFORMCLASSNAME"), QStringLiteral("TFAuftrag"));
    EXPECT_EQ(wert("DROUTINE"), QStringLiteral("TFAuftrag._Speichern"));
    EXPECT_EQ(wert("DFEHLERTEXT"), QStringLiteral("Fehlertext"));
    EXPECT_EQ(wert("DQUERYTEXT"), QStringLiteral("select 1"));
    EXPECT_EQ(wert("COMPUTERINFOS"), QStringLiteral("PC-01"));
    EXPECT_EQ(wert("DALLGEMEIN"), QStringLiteral("allgemein"));
    EXPECT_FALSE(scalar(QStringLiteral("select DATUMZEIT from FEHLERPROTOKOLL")).isNull());

    // a failure (a caption longer than its column) answers the error with the
    // database's text, shows nothing and commits nothing
    const TErgebnis<> r = m_dg->_Fehlerprotokoll_Schreiben(QString(401, QLatin1Char('x')), QString(), QString(),
                                                           QString(), QString(), QString(), QString());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_FALSE(r.Meldung().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_FALSE(m_dg->ta_Exec->active());
    // Still the one row of the successful call, so the refused row left no trace.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FEHLERPROTOKOLL")).toInt(), 1);
}

} // namespace
