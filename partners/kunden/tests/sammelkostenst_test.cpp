/*
 * Checks the service that saves and deletes collective cost centres, and the window built on it.
 * The fixture writes two of them and four cost centres that refer to them by number; zuordnung()
 * turns these references into one string, which the tests compare before and after each step.
 * Refusals, questions and errors are expected as results with their texts, while the message boxes
 * stay unused. Only the last test goes through the window, where the same refusals and questions
 * do appear as boxes.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "components/grid/dbgrid.h"
#include "partners/kunden/fsammelkostenst.h"
#include "partners/kunden/sammelkostenst.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

namespace {

// Owns a transaction on the test database and the service working on it. A row has two numbers:
// NUMMER is its key, SAMMELKOSTENST_NUMMER the number that the user edits and that KOSTENST refers
// to.
class SammelKostenSt : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the transaction below needs m_db.
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams(datenzugriff::rcParameter());
        m_dienst = std::make_unique<TSammelKostenStDienst>(m_ta.get());
        exec(QStringLiteral("insert into SAMMELKOSTENST (NUMMER, SAMMELKOSTENST_NUMMER, SAMMELKOSTENST_BEZEICHNUNG) "
                            "values (11, 5, 'Blech')"));
        // A step of one from 10 would give 11 and then 12, both taken by the rows written here.
        // This makes the test for a new key meaningful.
        exec(QStringLiteral("set generator GEN_SAMMELKOSTENST_ID to 10"));
        exec(QStringLiteral("insert into SAMMELKOSTENST (NUMMER, SAMMELKOSTENST_NUMMER, SAMMELKOSTENST_BEZEICHNUNG) "
                            "values (12, 8, 'Montage')"));
        // Two cost centres belong to 5, one to 8, and 400 has 0, which stands for "not assigned".
        for (const char* z : {"(100, 'Laser', 5)", "(200, 'Kanten', 5)", "(300, 'Schweißen', 8)", "(400, 'Lager', 0)"})
            exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, SAMMELKOSTENST_NUMMER) values ")
                 + QLatin1String(z));
    }
    void TearDown() override
    {
        // The service was given a plain pointer to the transaction, and the transaction one to the
        // database, so they are released in the reverse order of their creation.
        m_dienst.reset();
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    // "cost centre:collective number" of all cost centres
    QString zuordnung()
    {
        // The inner select sorts the rows before list() joins them, giving for the fixture "100:5
        // 200:5 300:8 400:0".
        return scalar(QStringLiteral("select list(KOSTENSTNR || ':' || SAMMELKOSTENST_NUMMER, ' ') from "
                                     "(select KOSTENSTNR, SAMMELKOSTENST_NUMMER from KOSTENST order by KOSTENSTNR)"))
            .toString();
    }
    // Declared before the service, so that the service is also destroyed first if TearDown did not
    // reset them.
    std::unique_ptr<mv::db::Transaction> m_ta;
    std::unique_ptr<TSammelKostenStDienst> m_dienst;
};

TEST_F(SammelKostenSt, ChangingTheNumberMovesItsCostCentres)
{
    // renaming keeps the number and moves nothing
    EXPECT_TRUE(m_dienst->_Sammelkostenstelle_Speichern(11, QStringLiteral("5"), QStringLiteral("Blechteile")).ok());
    EXPECT_EQ(zuordnung(), QStringLiteral("100:5 200:5 300:8 400:0"));
    // Row 11 goes from 5 to 7, and 100 and 200 must follow it; otherwise they would refer to a
    // number that no longer exists. 300 belongs to 8 and stays.
    EXPECT_TRUE(m_dienst->_Sammelkostenstelle_Speichern(11, QStringLiteral("7"), QStringLiteral("Blechteile")).ok());
    EXPECT_EQ(zuordnung(), QStringLiteral("100:7 200:7 300:8 400:0"));
    EXPECT_EQ(scalar(QStringLiteral("select SAMMELKOSTENST_NUMMER || '|' || SAMMELKOSTENST_BEZEICHNUNG from "
                                    "SAMMELKOSTENST where NUMMER = 11"))
                  .toString(),
              QStringLiteral("7|Blechteile"));
    // a new one moves nothing
    // the generator stands below the rows written without it: no key is reused
    const int id = m_dienst->_Neue_Id().wertOder(0);
    // wertOder(0) turns a failed call into 0, so this line catches the error as well.
    ASSERT_GT(id, 0);
    EXPECT_NE(id, 11);
    EXPECT_NE(id, 12);
    EXPECT_TRUE(m_dienst->_Sammelkostenstelle_Speichern(id, QStringLiteral("9"), QStringLiteral("Neu")).ok());
    EXPECT_EQ(zuordnung(), QStringLiteral("100:7 200:7 300:8 400:0"));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(SammelKostenSt, RefusedChangesLeaveEverythingAsItWas)
{
    // Each case tries to change row 11, which has the number 5. 8 belongs to row 12 and 0 to the
    // "Nicht zugeordnet" entry, so both are in use. Despite the "und/oder" in the text, one
    // missing field is enough to refuse; blanks count as empty, and "7a" is not a number.
    const struct {
        const char* nummer;
        const char* bezeichnung;
        const char* meldung;
    } faelle[] = {
        {"8", "Blech", "Achtung: Die angegebene Sammelkostenstellennummer wird\r\nbereits verwendet. Der aktuelle "
                       "Vorgang wird abgebrochen."},
        {"0", "Blech", "Achtung: Die angegebene Sammelkostenstellennummer wird\r\nbereits verwendet. Der aktuelle "
                       "Vorgang wird abgebrochen."},
        {"", "Blech", "Bitte geben Sie eine Nummer und/oder eine Bezeichnung an."},
        {"7", "  ", "Bitte geben Sie eine Nummer und/oder eine Bezeichnung an."},
        {"7a", "Blech", "Bitte geben Sie eine Nummer und/oder eine Bezeichnung an."},
    };
    for (const auto& f : faelle) {
        const TErgebnis<> r =
            m_dienst->_Sammelkostenstelle_Speichern(11, QLatin1String(f.nummer), QString::fromUtf8(f.bezeichnung));
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.nummer;
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung)) << f.nummer;
        // Checked inside the loop, since a move caused by one case would otherwise distort the
        // next.
        EXPECT_EQ(zuordnung(), QStringLiteral("100:5 200:5 300:8 400:0"));
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

// Without its database each step is the error with the text the user has
// always read, nothing is shown and nothing changes; a number whose use
// could not be checked is not saved.
TEST_F(SammelKostenSt, FailingStepsAreTheErrorWithTheirText)
{
    // The path does not exist, so the first access fails. The local service uses this database,
    // while the fixture's own one stays available for the checks at the end.
    mv::db::Database fehlt;
    fehlt.setDatabaseName(QStringLiteral("/nicht/vorhanden/moltrevo.fdb"));
    mv::db::Transaction t;
    t.setDefaultDatabase(&fehlt);
    TSammelKostenStDienst dienst(&t);
    const struct {
        const char* meldung;
        // The steps return results with different value types. Converting them to TErgebnis<>
        // drops the value but keeps kind, message and detail, so one loop can check them all.
        std::function<TErgebnis<>()> schritt;
    } faelle[] = {
        {"Problem beim Ermitteln einer neuen Sammelkostenstelle.", [&] { return TErgebnis<>(dienst._Neue_Id()); }},
        {"Problem beim Prüfen der zu ändernden Sammelkostestelle.",
         [&] { return TErgebnis<>(dienst._Sammelkostenstelle_Wird_Verwendet(8, 11)); }},
        {"Problem beim Prüfen der zu ändernden Sammelkostestelle.",
         [&] { return dienst._Sammelkostenstelle_Speichern(11, QStringLiteral("7"), QStringLiteral("Blech")); }},
        {"Problem beim Ermitteln der Sammelkostenstellen.", [&] { return dienst._Sammelkostenstelle_Loeschen(11, true); }},
    };
    // Saving must report the text of the usage check and deleting that of the lookup, which shows
    // that both stop at their first query and before any change.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const TErgebnis<> r = f.schritt();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The texts contain umlauts, which are two bytes each in UTF-8; QLatin1String would read
        // them as two characters.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(zuordnung(), QStringLiteral("100:5 200:5 300:8 400:0"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(SammelKostenSt, DeletingSetsItsCostCentresToNotAssigned)
{
    // asked first: the question, nothing changed
    const TErgebnis<> frage = m_dienst->_Sammelkostenstelle_Loeschen(11, false);
    // The last argument says whether the user has already agreed. With false the service returns
    // its question as a result; the caller asks it and calls again with true.
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(frage.Meldung().startsWith(QStringLiteral("Möchten Sie diese Sammelkostenstelle wirklich löschen?")));
    EXPECT_EQ(zuordnung(), QStringLiteral("100:5 200:5 300:8 400:0"));
    EXPECT_TRUE(m_dienst->_Sammelkostenstelle_Loeschen(11, true).ok());
    // The cost centres themselves remain; only their reference to 5 becomes 0.
    EXPECT_EQ(zuordnung(), QStringLiteral("100:0 200:0 300:8 400:0"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SAMMELKOSTENST where NUMMER = 11")), 0);
    // gone: nothing to ask
    EXPECT_EQ(m_dienst->_Sammelkostenstelle_Loeschen(11, false).art(), TErgebnisBasis::Abgebrochen);

    // This entry is not written by the fixture's SetUp, so its key has to be looked up.
    const int nichtZugeordnet =
        scalar(QStringLiteral("select NUMMER from SAMMELKOSTENST where SAMMELKOSTENST_NUMMER = 0")).toInt();
    // Agreement does not help here: the entry numbered 0 is refused even with true, because
    // deleted numbers fall back to it.
    const TErgebnis<> null = m_dienst->_Sammelkostenstelle_Loeschen(nichtZugeordnet, true);
    EXPECT_EQ(null.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(null.Meldung(), QStringLiteral("Die Sammelkostenstelle 'Nicht zugeordnet'\r\nkann nicht gelöscht werden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SAMMELKOSTENST where SAMMELKOSTENST_NUMMER = 0")), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(SammelKostenSt, WindowListsAddsAndDeletesWithItsDetailPanel)
{
    auto* f = mv::vcl::createForm<TFSammelKostenSt>(nullptr);
    // The local name hides the fixture's anzahl() function, which is why this test counts with
    // scalar(). The number is read, not fixed, because the table holds more than the two rows of
    // SetUp.
    const int anzahl = scalar(QStringLiteral("select count(*) from SAMMELKOSTENST")).toInt();
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), anzahl);
    EXPECT_EQ(f->btn_Hinzufuegen->text(), QStringLiteral("Hinzufügen"));
    // isHidden() tells whether the button itself was hidden, whether or not the window is on
    // screen.
    for (QPushButton* b : {f->btn_Hinzufuegen, f->btn_Loeschen})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    for (QPushButton* b : {f->btn_Aendern, f->btn_Drucken, f->btn_Exportieren})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // the detail panel shows the highlighted row
    f->qry_Sammelkostenstellen->locate(QStringLiteral("NUMMER"), 11);
    EXPECT_EQ(f->edt_Nummer->text(), QStringLiteral("5"));
    EXPECT_EQ(f->grp_Detail->title(), QStringLiteral("Detail '5 | Blech'"));

    // Reads the database and not the form, so it shows what was really saved.
    const auto bezeichnung9 = [this] {
        return scalar(QStringLiteral("select SAMMELKOSTENST_BEZEICHNUNG from SAMMELKOSTENST where SAMMELKOSTENST_NUMMER = 9"))
            .toString();
    };
    // a new one is saved, listed and stays highlighted
    f->btn_Hinzufuegen->click();
    // Adding must empty the panel, or the values of row 11 would be carried into the new entry.
    EXPECT_TRUE(f->edt_Nummer->text().isEmpty());
    f->edt_Nummer->setText(QStringLiteral("9"));
    f->edt_Bezeichnung->setText(QStringLiteral("Lack"));
    f->btn_Speichern->click();
    EXPECT_EQ(bezeichnung9(), QStringLiteral("Lack"));
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), anzahl + 1);
    EXPECT_EQ(f->edt_Nummer->text(), QStringLiteral("9"));

    // a pending edit is saved by "Aktualisieren"
    f->edt_Bezeichnung->setText(QStringLiteral("Lackierung"));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(bezeichnung9(), QStringLiteral("Lackierung"));

    // a number in use: the warning, nothing saved
    m_boxen->clear();
    f->edt_Nummer->setText(QStringLiteral("8"));
    f->btn_Speichern->click();
    // Stops here without a box, because last() below needs one.
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, TSammelKostenStDienst::_Meldung_Nummer_Verwendet());
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    EXPECT_EQ(bezeichnung9(), QStringLiteral("Lackierung"));
    // Puts the saved number back, so that the deletion below does not start with the refused 8
    // still in the panel.
    f->edt_Nummer->setText(QStringLiteral("9"));

    // deleting goes through the service's question: "Nein" keeps the row
    m_boxen->clear();
    // The answer has to be set before the click, since the question is asked and answered during
    // it.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_Loeschen->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Möchten Sie diese Sammelkostenstelle wirklich löschen?")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SAMMELKOSTENST")).toInt(), anzahl + 1);
    m_boxen->answer(mv::vcl::mrYes);
    // The entry numbered 9 is still highlighted, so this removes the one added above and the count
    // returns to its start.
    f->btn_Loeschen->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SAMMELKOSTENST")).toInt(), anzahl);
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), anzahl);
    // list and detail panel name the same row
    EXPECT_FALSE(f->Aktueller_Schluessel().isEmpty());
    EXPECT_EQ(f->Aktueller_Schluessel(), f->qry_Sammelkostenstellen->fieldByName(QStringLiteral("NUMMER")).asString());
    f->free();
}

} // namespace
