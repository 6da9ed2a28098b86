// The record window base over the fixture tables: loading head and details,
// the record lock of another user, the question on closing with unsaved
// changes, saving through the guard with its change notice, and the
// rollback of a save that fails.
#include "kitfixture.h"

#include <QLabel>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/testing/werterledigt.h"
#include "core/forms/satzfenster.h"
#include "core/globals.h"
#include "core/sperre/datasperre.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"

namespace {

// The smallest record window the tests need: one head table with two edits and one detail grid. It
// does nothing but configure the base, so what the tests observe is the behaviour of
// TFSatzfenster.
class TFKitKunde : public TFSatzfenster {
    Q_OBJECT
public:
    explicit TFKitKunde(QWidget* owner = nullptr) : TFSatzfenster(owner)
    {
        // The strings given here come back in the expectations. The class name is the result of
        // className() and the prefix of the reported routine "TFKitKunde.Speichern", "Kunde" opens
        // the lock text, and KITKUNDE is both the lock's area and the Satzart of the change
        // notice.
        Satz_Einrichten("TFKitKunde", "Kunde", "KITKUNDE", "NUMMER", "GEN_KITKUNDE");
        // The edit for a column is found under "ed_" plus the column name, so NAME is looked up as
        // "ed_NAME". Renaming a column here breaks the lookups through feld().
        Feld("NAME", "Name");
        Feld("ORT", "Ort");
        // KUNDENNR ties a position to the head's NUMMER. An appended row that sets just TEXT still
        // gets its own number and the head's key, which the save test checks with row 101.
        Detail("Positionen", "KITPOS", "NUMMER", "KUNDENNR", {{"TEXT", "Text"}}, "GEN_KITPOS");
    }

protected:
    // Runs for a new record before the user sees it; the new-record test finds "Ulm" in the edit
    // without having typed it.
    void Neu_Vorbelegen(mv::db::DataSet& kopf) override { kopf.fieldByName(QStringLiteral("ORT")).setAsString(QStringLiteral("Ulm")); }
};

class SatzfensterTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Every test starts with one customer, whose key is kept in m_nr, and two positions in the
        // order Blech, Rohr. Row index 1 of the detail grid is therefore "Rohr", and NUMMER 2 is
        // the row the detail tests change.
        m_nr = kunde(QStringLiteral("Adler"), 20);
        position(1, m_nr, QStringLiteral("Blech"));
        position(2, m_nr, QStringLiteral("Rohr"));
        // One lock object serves the window and the test's own calls, which is how a test can play
        // another user. It needs the database of KitTest::SetUp and so is made after it.
        m_sperre = std::make_unique<T_dataSperre>(m_db.get());
    }
    void TearDown() override
    {
        // A window still open goes first, because it was handed a bare pointer to m_sperre and
        // gives back its lock when freed. The answer No is laid ready in case unsaved changes lead
        // to a question. A test that closes or frees the window itself must set m_fenster to
        // nullptr, or it would be freed twice.
        if (m_fenster) {
            m_boxen->answer(mv::vcl::mrNo);
            m_fenster->free();
        }
        m_sperre.reset();
        KitTest::TearDown();
    }
    TFKitKunde* oeffnen(const QString& schluessel)
    {
        // The key travels through a global, not a parameter, so it has to be set before the window
        // is built and stay set until afterConstruction is through. It is cleared afterwards so
        // that no later window picks it up. An empty key opens a new record.
        Formular_Schluessel = schluessel;
        m_fenster = new TFKitKunde;
        // The lock object has to be in place before afterConstruction, since the tests expect the
        // record to be loaded and locked, or shown as locked, as soon as this method returns.
        m_fenster->SetSperre(m_sperre.get());
        m_fenster->afterConstruction();
        Formular_Schluessel.clear();
        return m_fenster;
    }
    mv::vcl::DBEdit* feld(const char* name) { return m_fenster->findChild<mv::vcl::DBEdit*>(QLatin1String(name)); }
    // Changes the head through its dataset instead of typing into the edit. The row is left
    // unposted on purpose of the callers: Geaendert and Speichern have to take in an edit that is
    // still open. A second call in the same edit skips edit() and just sets the next field.
    void aendern(const char* feld, const QString& wert)
    {
        mv::db::Query* q = m_fenster->qry_Kopf;
        if (!q->isEditing())
            q->edit();
        q->fieldByName(QLatin1String(feld)).setAsString(wert);
    }
    // Reads what is committed, not what the window holds. Queries without a where clause rely on
    // KITKUNDE having a single row; tests that add a second customer must select by NUMMER.
    QString gespeichert(const QString& sql) { return scalar(sql).toString(); }

    int m_nr = 0;
    std::unique_ptr<T_dataSperre> m_sperre;
    TFKitKunde* m_fenster = nullptr;
};

} // namespace

TEST_F(SatzfensterTest, LoadsHeadAndDetailsOfTheHandedKey)
{
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    EXPECT_EQ(f->className(), QStringLiteral("TFKitKunde"));
    EXPECT_EQ(f->Schluessel(), QString::number(m_nr));
    EXPECT_FALSE(f->Neuer_Satz());
    EXPECT_EQ(feld("ed_NAME")->text(), QStringLiteral("Adler"));
    const TFSatzfenster::TDetail& d = f->Details().first();
    EXPECT_EQ(d.Grid->Count(), 2);
    EXPECT_EQ(d.Grid->GetAsStringByIndex(1, QStringLiteral("TEXT")), QStringLiteral("Rohr"));
    EXPECT_FALSE(f->Geaendert());
    EXPECT_FALSE(f->Gesperrt());
    // the window holds the lock of the record for its user
    bool gesperrt = false;
    QString bereich, anwender;
    int satz = 0, app = 0, fenster = 0;
    QDateTime seit;
    // The check is made in the name of another user, ANDERER, so the window's own lock counts as a
    // foreign one and its holder, TESTER, is reported back.
    EXPECT_TRUE(mv::testing::erledigt(m_sperre->_Sperre_Pruefen(QStringLiteral("KITKUNDE"), m_nr,
                                                                QStringLiteral("ANDERER"), 0, 0, gesperrt, bereich,
                                                                satz, anwender, seit, app, fenster)));
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(anwender, QStringLiteral("TESTER"));
    // Freeing the window must release its lock, so the same check right after it finds the record
    // free.
    m_fenster->free();
    m_fenster = nullptr;
    EXPECT_TRUE(mv::testing::erledigt(m_sperre->_Sperre_Pruefen(QStringLiteral("KITKUNDE"), m_nr,
                                                                QStringLiteral("ANDERER"), 0, 0, gesperrt, bereich,
                                                                satz, anwender, seit, app, fenster)));
    EXPECT_FALSE(gesperrt);
}

TEST_F(SatzfensterTest, ALockOfAnotherUserShowsTheLockedLook)
{
    bool gesperrt = false;
    QString bereich, anwender;
    int satz = 0;
    QDateTime seit;
    // The foreign lock must exist before the window opens, because the window tries to take the
    // lock itself while opening. Without it the rest of the test would say nothing, hence the
    // ASSERT.
    ASSERT_TRUE(m_sperre->_Sperre_Setzen(QStringLiteral("KITKUNDE"), m_nr, QStringLiteral("ANDERER"), 1, 2, gesperrt,
                                       bereich, satz, anwender, seit).ok());
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    EXPECT_TRUE(f->Gesperrt());
    EXPECT_FALSE(f->lbl_Sperre->isHidden());
    EXPECT_TRUE(f->lbl_Sperre->text().startsWith(QStringLiteral("Kunde %1 ist seit ").arg(m_nr)));
    EXPECT_TRUE(f->lbl_Sperre->text().endsWith(QStringLiteral(" von Anwender ANDERER gesperrt. Bearbeitung nicht möglich.")));
    EXPECT_TRUE(feld("ed_NAME")->effectiveReadOnly());
    EXPECT_TRUE(feld("ed_ORT")->effectiveReadOnly());
    EXPECT_TRUE(f->Details().first().Grid->ReadOnly);
    EXPECT_FALSE(f->btn_Speichern->isEnabled());
    // nothing is written, not even from code
    aendern("NAME", QStringLiteral("Geändert"));
    // The disabled button alone would not stop a call from code, so Speichern has to refuse by
    // itself and return false.
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(gespeichert(QStringLiteral("select NAME from KITKUNDE")), QStringLiteral("Adler"));
    // closing a locked window does not ask and leaves the other user's lock
    m_boxen->clear();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(m_boxen->count(), 0);
    m_fenster = nullptr;
    KitTest::abarbeiten();
    // A third user now tries to lock the record and is told the holder, who is still ANDERER.
    EXPECT_TRUE(mv::testing::erledigt(m_sperre->_Sperre_Setzen(QStringLiteral("KITKUNDE"), m_nr,
                                                               QStringLiteral("DRITTER"), 3, 4, gesperrt, bereich, satz,
                                                               anwender, seit)));
    EXPECT_EQ(anwender, QStringLiteral("ANDERER"));
}

TEST_F(SatzfensterTest, ClosingWithChangesAsks)
{
    struct Fall {
        int antwort;
        bool geschlossen;
        const char* name;
    };
    // The order matters. Cancel and No leave "Adler" stored, so the next round again starts from a
    // name that "Berger" really changes. Yes stores "Berger" and comes last; a round after it
    // would set the name to the value it already has.
    for (const Fall& fall : {Fall{mv::vcl::mrCancel, false, "Adler"}, Fall{mv::vcl::mrNo, true, "Adler"},
                             Fall{mv::vcl::mrYes, true, "Berger"}}) {
        TFKitKunde* f = oeffnen(QString::number(m_nr));
        aendern("NAME", QStringLiteral("Berger"));
        EXPECT_TRUE(f->Geaendert());
        m_boxen->clear();
        m_boxen->answer(fall.antwort);
        EXPECT_EQ(f->close(), fall.geschlossen) << fall.antwort;
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die Änderungen speichern?"));
        EXPECT_EQ(m_boxen->last().buttons, mv::vcl::mbYesNoCancel);
        EXPECT_EQ(gespeichert(QStringLiteral("select NAME from KITKUNDE")), QLatin1String(fall.name));
        if (fall.geschlossen)
            m_fenster = nullptr;
        else {
            // After Cancel the window is still open with its changes. It is freed here with the
            // answer No, so the next round can open the record without meeting this window's lock.
            m_boxen->answer(mv::vcl::mrNo);
            m_fenster->free();
            m_fenster = nullptr;
        }
        KitTest::abarbeiten();
    }
    // without changes nothing is asked
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    m_boxen->clear();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(m_boxen->count(), 0);
    m_fenster = nullptr;
}

TEST_F(SatzfensterTest, LoadingAnotherRecordAsksAboutUnsavedChanges)
{
    const int zweiter = kunde(QStringLiteral("Berger"), 1);
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    aendern("ORT", QStringLiteral("Augsburg"));
    m_boxen->answer(mv::vcl::mrCancel);
    // Cancel at the question makes Laden return false and leaves everything as it was: the old
    // key, and the edit still pending. The following Yes can therefore save that same edit before
    // the second record is loaded.
    EXPECT_FALSE(f->Laden(QString::number(zweiter)));
    EXPECT_EQ(f->Schluessel(), QString::number(m_nr));
    EXPECT_TRUE(f->Geaendert());
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->Laden(QString::number(zweiter)));
    EXPECT_EQ(f->Schluessel(), QString::number(zweiter));
    EXPECT_EQ(feld("ed_NAME")->text(), QStringLiteral("Berger"));
    // The place was saved to the record being left, not to the one just loaded. With two customers
    // in the table the where clause is needed.
    EXPECT_EQ(gespeichert(QStringLiteral("select ORT from KITKUNDE where NUMMER = %1").arg(m_nr)), QStringLiteral("Augsburg"));
}

TEST_F(SatzfensterTest, SaveCommitsHeadAndDetailsAndSendsANotice)
{
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    aendern("ORT", QStringLiteral("Augsburg"));
    mv::db::Query* pos = f->Details().first().Query;
    // The save is given three kinds of work at once: a changed head, a changed detail row and an
    // appended one. Posting a detail row ends its edit in the dataset; the database gets it with
    // Speichern.
    ASSERT_TRUE(pos->locate(QStringLiteral("NUMMER"), 2));
    pos->edit();
    pos->fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("Profil"));
    pos->post();
    pos->append();
    pos->fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("Winkel"));
    pos->post();
    EXPECT_TRUE(f->Geaendert());
    // another connection sees nothing before the save
    EXPECT_EQ(gespeichert(QStringLiteral("select ORT from KITKUNDE")), QStringLiteral("Ulm"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(gespeichert(QStringLiteral("select ORT from KITKUNDE")), QStringLiteral("Augsburg"));
    EXPECT_EQ(gespeichert(QStringLiteral("select TEXT from KITPOS where NUMMER = 2")), QStringLiteral("Profil"));
    EXPECT_EQ(gespeichert(QStringLiteral("select TEXT from KITPOS where NUMMER = 101")), QStringLiteral("Winkel"));
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENNR from KITPOS where NUMMER = 101")).toInt(), m_nr);
    // Three rows were written but one notice goes out, for the head's table and key. Absender is
    // the window itself, so a receiver can tell its own save from others.
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_EQ(m_meldungen.first().Satzart, QStringLiteral("KITKUNDE"));
    EXPECT_EQ(m_meldungen.first().Schluessel, QString::number(m_nr));
    EXPECT_EQ(m_meldungen.first().Aenderungsart, TAenderung::Geaendert);
    EXPECT_EQ(m_meldungen.first().Absender, f);
    // the window stays usable: a second save writes again
    aendern("ORT", QStringLiteral("Kempten"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(gespeichert(QStringLiteral("select ORT from KITKUNDE")), QStringLiteral("Kempten"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(SatzfensterTest, ANewRecordGetsItsKeyAndIsInserted)
{
    TFKitKunde* f = oeffnen(QString());
    EXPECT_TRUE(f->Neuer_Satz());
    // The key 101 is already there before anything is saved, so details could refer to it. Saving
    // keeps that number and ends the new state, and the notice says Neu instead of Geaendert.
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("NUMMER")).asInteger(), 101);
    EXPECT_EQ(feld("ed_ORT")->text(), QStringLiteral("Ulm"));
    aendern("NAME", QStringLiteral("Neumann"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_FALSE(f->Neuer_Satz());
    EXPECT_EQ(f->Schluessel(), QStringLiteral("101"));
    EXPECT_EQ(gespeichert(QStringLiteral("select NAME from KITKUNDE where NUMMER = 101")), QStringLiteral("Neumann"));
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_EQ(m_meldungen.first().Aenderungsart, TAenderung::Neu);
    EXPECT_EQ(m_meldungen.first().Schluessel, QStringLiteral("101"));
}

TEST_F(SatzfensterTest, AFailedSaveRollsBackAndKeepsTheChanges)
{
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    aendern("ORT", QStringLiteral("Augsburg"));
    mv::db::Query* pos = f->Details().first().Query;
    pos->append();
    // a row without its text: the database refuses it after the head was written
    pos->post();
    // The post before went through, as the missing text is noticed when the row reaches the
    // database. By then the head is written in the same transaction, so the rollback must take
    // "Augsburg" back to "Ulm" and leave two positions.
    EXPECT_FALSE(f->Speichern());
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFKitKunde.Speichern"));
    // The message may stand in either field of the report; the test accepts both.
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Die Änderungen konnten nicht gespeichert werden."))
                || berichte().first().fehlertext.contains(QStringLiteral("Die Änderungen konnten nicht gespeichert werden.")));
    EXPECT_EQ(gespeichert(QStringLiteral("select ORT from KITKUNDE")), QStringLiteral("Ulm"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITPOS")).toInt(), 2);
    EXPECT_TRUE(m_meldungen.isEmpty());
    EXPECT_TRUE(f->Geaendert());
    // corrected, the same changes are saved
    pos->last();
    pos->edit();
    pos->fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("kurz"));
    pos->post();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(gespeichert(QStringLiteral("select ORT from KITKUNDE")), QStringLiteral("Augsburg"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITPOS")).toInt(), 3);
}

TEST_F(SatzfensterTest, ASaveOverAnotherWorkstationsNewerChangeIsRefusedAndOffersToReload)
{
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    // another workstation changes the name after the window read the record:
    // the user's place saved, both changes kept
    exec(QStringLiteral("update KITKUNDE set NAME = 'Falke' where NUMMER = %1").arg(m_nr));
    aendern("ORT", QStringLiteral("Biberach"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(gespeichert(QStringLiteral("select NAME || '/' || ORT from KITKUNDE")), QStringLiteral("Falke/Biberach"));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The first save of this test has already sent its notice. Counting here lets the end of the
    // test show that the two refused saves add none.
    const qsizetype gemeldet = m_meldungen.size();

    // then it changes the place the window shows as "Biberach": the window's
    // save of another place is refused, told without a problem report
    exec(QStringLiteral("update KITKUNDE set ORT = 'Ravensburg' where NUMMER = %1").arg(m_nr));
    // No comes first: the window keeps "Augsburg" and stays changed, so the second round can save
    // the same edit again without a new one. Yes then reloads and shows "Ravensburg". The other
    // way round, the reload would make "Ravensburg" the value read, and the next save would meet
    // no conflict.
    for (const int antwort : {mv::vcl::mrNo, mv::vcl::mrYes}) {
        SCOPED_TRACE(antwort == mv::vcl::mrYes ? "reloaded" : "kept in the window");
        m_boxen->clear();
        if (antwort == mv::vcl::mrNo)
            aendern("ORT", QStringLiteral("Augsburg"));
        m_boxen->answer(antwort);
        // Refused with either answer: reloading replaces the window's values and does not count as
        // a save.
        EXPECT_FALSE(f->Speichern());
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("an einem anderen Arbeitsplatz geändert, nachdem Sie "
                                                                 "ihn gelesen haben")))
            << m_boxen->last().text.toStdString();
        EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("Möchten Sie den Datensatz neu laden?")));
        EXPECT_TRUE(berichte().isEmpty());
        EXPECT_EQ(gespeichert(QStringLiteral("select ORT from KITKUNDE")), QStringLiteral("Ravensburg"));
        EXPECT_EQ(f->Geaendert(), antwort == mv::vcl::mrNo);
        EXPECT_EQ(feld("ed_ORT")->text(), antwort == mv::vcl::mrNo ? QStringLiteral("Augsburg") : QStringLiteral("Ravensburg"));
    }
    // a refused save tells the other windows of no change
    EXPECT_EQ(m_meldungen.size(), gemeldet);
}

TEST_F(SatzfensterTest, CancelShowsTheStoredRecordAgain)
{
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    aendern("NAME", QStringLiteral("Berger"));
    // Drops the head's open edit and goes back to the stored values; Geaendert must be false
    // again, or closing would ask about changes that are gone.
    f->Action_Abbrechen->trigger();
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(feld("ed_NAME")->text(), QStringLiteral("Adler"));
    EXPECT_EQ(gespeichert(QStringLiteral("select NAME from KITKUNDE")), QStringLiteral("Adler"));
}

TEST_F(SatzfensterTest, DetailGridWritesInPlaceIntoItsDataset)
{
    TFKitKunde* f = oeffnen(QString::number(m_nr));
    mv::comp::TwowDBGrid* g = f->Details().first().Grid;
    ASSERT_TRUE(g->Locate(QStringLiteral("NUMMER"), 2));
    g->SetAsString(QStringLiteral("TEXT"), QStringLiteral("Flach"));
    // The window has to have put its own handler on the grid. It is checked before the call
    // because an empty handler cannot be called. The handler carries the cell's text into the
    // detail dataset, which is what makes Geaendert true.
    ASSERT_TRUE(bool(g->OnWriteData));
    g->OnWriteData(*g, *g->Columns().ColumnByName(QStringLiteral("TEXT")));
    EXPECT_TRUE(f->Geaendert());
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(gespeichert(QStringLiteral("select TEXT from KITPOS where NUMMER = 2")), QStringLiteral("Flach"));
    // The neighbouring row is read too, to show that the write went to the located row 2 and not
    // to the first one.
    EXPECT_EQ(gespeichert(QStringLiteral("select TEXT from KITPOS where NUMMER = 1")), QStringLiteral("Blech"));
}

#include "satzfenster_test.moc"
