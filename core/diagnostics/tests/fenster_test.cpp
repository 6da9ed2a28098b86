// The SQL display, the open-tables window and the saved filters, against a
// test database.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/auswertung.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/diagnostics/testedb.h"
#include "core/forms/formsteuerung.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/components.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "platform/win/registry.h"
#include "schema/testing/testdatabase.h"

using mv::vcl::Form;

// The quotes make empty strings and blanks at the ends visible in failure messages;
// auswertung_test.cpp uses this definition too.
std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << '"' << s.toStdString() << '"';
}

namespace {

// The form under inspection. Its three queries differ on purpose: qryA has a parameter, qryB is
// never opened, and qryC poses as another class.
class TFTestListe : public Form {
    Q_OBJECT
public:
    TFTestListe(QWidget* owner, mv::db::Database* db, mv::db::Transaction* ta) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        onClose = [](Form&, mv::vcl::CloseAction& a) { a = mv::vcl::CloseAction::Free; };
        qryA = neu(QStringLiteral("qryA"), db, ta,
                   QStringLiteral("select NUMMER, FORMULAR from FORMULARE where NUMMER > :AB order by NUMMER"));
        qryA->paramByName(QStringLiteral("AB")).setAsInteger(1);
        qryB = neu(QStringLiteral("qryB"), db, ta, QStringLiteral("select * from FORMULARE"));
        qryC = neu(QStringLiteral("qryC"), db, ta, QStringLiteral("select FORMULAR from FORMULARE"));
        // Gives the plain query the class name of the InfoPower one, which is why the window lists
        // it under two kinds.
        mv::vcl::setComponentClassName(qryC, QStringLiteral("TwwQuery"));
    }
    // The form becomes the parent of the query, so the query is found below it and deleted with
    // it. The object name is what the tree shows.
    mv::db::Query* neu(const QString& name, mv::db::Database* db, mv::db::Transaction* ta, const QString& sql)
    {
        auto* q = new mv::db::Query(db, ta, this);
        q->setObjectName(name);
        q->setSql(sql);
        return q;
    }
    mv::db::Query *qryA, *qryB, *qryC;
};

// Sets up the program-wide state the windows expect around the test database: registry, data
// module, main window and form control. TearDown has to undo all of it, since the globals outlive
// a single test.
class FensterTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Sends registry access to a file in the temporary directory, so that settings do not
        // carry over from one test to the next.
        mv::win::Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
        // With nowait a lock conflict fails at once instead of leaving the test hanging.
        m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        m_dg = std::make_unique<T_dataGlobal>();
        // The global is a plain pointer and m_dg owns the module; it has to be set before the form
        // control and the diagnostics are wired to it below.
        _dataGlobal = m_dg.get();
        m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
        m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1100, 750);
        m_haupt->show();
        _Formularsteuerung_Erzeugen(_dataGlobal);
        _Diagnose_Einrichten(_dataGlobal);
        // Leaves rows 1 to 3 (TF1, TF2, TF3); the record counts in the tests build on exactly
        // these.
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("insert into FORMULARE (NUMMER, FORMULAR, BENUTZER, ANZAHL) values (%1, 'TF%1', 'X', 1)")
                     .arg(i));
    }
    void TearDown() override
    {
        // Both hooks are program-wide. The driver also refers to local variables of the test that
        // has just ended, so it must not be called again.
        Form::setModalDriver(nullptr);
        Administratormodus_Abfrage() = nullptr;
        // Passes over the main window, which is freed last, and forms already on their way out,
        // which must not be freed twice.
        for (Form* f : mv::vcl::Screen::instance().forms())
            if (f != m_haupt && !f->isReleased() && !f->isDestroying())
                f->free();
        // Lets pending events of the freed windows run while the main window and the data module
        // still exist.
        mv::vcl::processMessages();
        m_haupt->free();
        mv::vcl::Screen::instance().setMainForm(nullptr);
        _Formularsteuerung_Freigeben();
        // The module goes only after the windows that may ask it, and the global is then cleared
        // so that it does not dangle.
        m_dg.reset();
        _dataGlobal = nullptr;
        mv::win::Registry::setDefaultStoreFile(QString());
        DatabaseTest::TearDown();
    }
    // Keeps order and duplicates, because a query listed under two kinds has to appear twice.
    static QStringList knoten(const TfTeste_DB& f)
    {
        QStringList l;
        for (int i = 0; i < f.tv_offene_Querys->topLevelItemCount(); ++i)
            l << f.tv_offene_Querys->topLevelItem(i)->text(0);
        return l;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<T_dataGlobal> m_dg;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    mv::vcl::ScriptedMessages boxen;
};

} // namespace

TEST_F(FensterTest, SqlDisplayAsksOnlyWhileTheSwitchIsOn)
{
    int gezeigt = 0;
    QString text;
    int antwort = 0;
    // Stands in for the user: it runs for each modal window, notes what is shown and presses the
    // button chosen by antwort (1 continue, 2 cancel).
    Form::setModalDriver([&](Form& f) {
        ++gezeigt;
        auto& v = static_cast<TFSQL_Text_Viewer&>(f);
        text = v.mo_SQL->toPlainText();
        EXPECT_EQ(v.caption(), QStringLiteral("SQL-Anzeige"));
        EXPECT_EQ(v.ipKopf->Title(), QStringLiteral("SQL-Anzeige zur Laufzeit"));
        EXPECT_EQ(v.ipKopf->SideTitle(), QStringLiteral("I N F O"));
        if (antwort == 1)
            v.btn_Fortsetzen->click();
        else if (antwort == 2)
            v.btn_Abbrechen->click();
        // 0: the window is closed without a choice
    });
    // With the switch off the statement is let through without a window, so the counter stays at
    // 0.
    EXPECT_TRUE(_SQL_Anzeigen(false, QStringLiteral("select 1 from RDB$DATABASE")));
    EXPECT_EQ(gezeigt, 0);
    antwort = 1;
    EXPECT_TRUE(_SQL_Anzeigen(true, QStringLiteral("select * from AUFSTAMM")));
    EXPECT_EQ(text, QStringLiteral("select * from AUFSTAMM"));
    antwort = 2;
    EXPECT_FALSE(_SQL_Anzeigen(true, QStringLiteral("delete from AUFSTAMM")));
    // Closing the window without a choice counts as a refusal, just like the cancel button.
    antwort = 0;
    EXPECT_FALSE(_SQL_Anzeigen(true, QStringLiteral("update X set Y = 1")));
    EXPECT_EQ(gezeigt, 3);
}

TEST_F(FensterTest, OpenTablesListsOpenQueriesWithStatementsAndParameters)
{
    auto* f = mv::vcl::createForm<TFTestListe>(m_haupt, m_db.get(), m_tr.get());
    f->show();
    // without open datasets: an empty tree
    auto* leer = _Offene_Tabellen_Fenster_Oeffnen(f);
    ASSERT_TRUE(leer);
    EXPECT_TRUE(knoten(*leer).isEmpty());
    // Freed first, so that the window checked below is the one opened through the data module.
    leer->free();

    f->qryA->open();
    f->qryC->open();
    // the base form's command reaches the window through the data module
    _dataGlobal->_Offene_Tabellen_Anzeigen(f);
    // The call through the data module hands back no window here, so the test takes it from the
    // global pointer.
    TfTeste_DB* w = fTeste_DB;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), QStringLiteral("fTeste_DB"));
    EXPECT_EQ(w->Formular(), f);
    // qryB is closed; the InfoPower query counts as TQuery and as TwwQuery
    EXPECT_EQ(knoten(*w), QStringList({QStringLiteral("qryA"), QStringLiteral("qryC"), QStringLiteral("qryC")}));

    // Selecting a node is enough to fill the label and both memos; no further call is needed.
    w->tv_offene_Querys->setCurrentItem(w->tv_offene_Querys->topLevelItem(0));
    EXPECT_EQ(w->lbl_Typ->text(), QStringLiteral("qryA = TIBQuery"));
    EXPECT_EQ(w->mo_SQL->toPlainText(), f->qryA->sql());
    EXPECT_EQ(w->mo_Params->toPlainText(), QStringLiteral("AB = 1"));
    // Index 2 is the second entry of qryC. The label follows the kind of the node, so one query
    // can be shown under either class.
    w->tv_offene_Querys->setCurrentItem(w->tv_offene_Querys->topLevelItem(2));
    EXPECT_EQ(w->lbl_Typ->text(), QStringLiteral("qryC = TwwQuery"));

    // refresh after a query closed
    f->qryC->close();
    // Works from the remembered form and checks anew which queries are open: both entries of qryC
    // vanish together.
    w->Aktualisieren();
    EXPECT_EQ(knoten(*w), QStringList({QStringLiteral("qryA")}));

    // the window goes with the form it inspects
    QPointer<TfTeste_DB> fenster(w);
    // The window is owned by the form; the QPointer turns null once it is destroyed.
    f->free();
    EXPECT_TRUE(fenster.isNull());
}

TEST_F(FensterTest, EditedStatementsRunOnlyInAdministratorModeAndNeverWrite)
{
    auto* f = mv::vcl::createForm<TFTestListe>(m_haupt, m_db.get(), m_tr.get());
    f->qryA->open();
    TfTeste_DB* w = _Offene_Tabellen_Fenster_Oeffnen(f);
    w->tv_offene_Querys->setCurrentItem(w->tv_offene_Querys->topLevelItem(0));
    // Unlike the original statement this one has no parameter :AB, so the query must cope with a
    // changed parameter list.
    w->mo_SQL->setPlainText(QStringLiteral("select NUMMER, FORMULAR from FORMULARE where NUMMER = 3"));

    // outside administrator mode nothing runs
    w->SQL_Ausfuehren();
    EXPECT_EQ(boxen.last().text,
              QStringLiteral("Geänderte SQL-Befehle können nur im Administrator-Modus ausgeführt werden."));
    // The refusal must leave the query's own statement untouched, not merely skip the run.
    EXPECT_NE(f->qryA->sql(), w->mo_SQL->toPlainText());

    // Installs the answer the administration module would give; TearDown removes it again.
    Administratormodus_Abfrage() = [] { return true; };
    w->SQL_Ausfuehren();
    EXPECT_EQ(f->qryA->sql(), w->mo_SQL->toPlainText());
    ASSERT_TRUE(f->qryA->active());
    // The old statement (NUMMER > 1) would give two rows, 2 and 3. A single row proves that the
    // edited one ran.
    EXPECT_EQ(f->qryA->recordCount(), 1);
    // The fixture's transaction has no "read" among its parameters, so the query must by now run
    // in a read-only one.
    EXPECT_TRUE(f->qryA->transaction()->params().contains(QStringLiteral("read")));

    // a statement that writes fails in the read-only transaction
    w->mo_SQL->setPlainText(QStringLiteral("delete from FORMULARE"));
    // The database itself refuses the delete and the error reaches the caller; the count of 3
    // confirms that no row was lost.
    EXPECT_THROW(w->SQL_Ausfuehren(), std::exception);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORMULARE")).toInt(), 3);
}

TEST_F(FensterTest, SavedFiltersDescribeThemselvesAndPublicOnesStay)
{
    // Filter 1 has the type 'P', which makes it public, and blanks around its name; filter 2 has
    // no type and belongs to person 7.
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, ERSTELLT_AM, FILTERBOXNAME, "
                        "FILTERTYP) values (1, 0, ' Offene Aufträge ', 'alle offenen', '2024-02-03 10:00:00', 'B', 'P')"));
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, ERSTELLT_AM, FILTERBOXNAME) "
                        "values (2, 7, 'Meine', 'nur meine', '2024-02-04 11:00:00', 'B')"));
    mv::db::Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from USERFILTER order by NUMMER"));
    // OLD_NUMMER takes the number of the current row, so that only this filter is deleted.
    q.setDeleteSql(QStringLiteral("delete from USERFILTER where NUMMER = :OLD_NUMMER"));
    q.open();
    QString text;
    // Four parts joined by line breaks: the name without its outer blanks, the description, the
    // date without the time, and the kind of filter.
    _Filter_Beschreibung(&q, text);
    EXPECT_EQ(text, QStringLiteral("Offene Aufträge\r\nalle offenen\r\nFilter erstellt / geändert am: 03.02.2024\r\n"
                                   "(Öffentlicher Filter)"));
    _Filter_Beschreibung(nullptr, text);
    EXPECT_TRUE(text.isEmpty());

    // User 7 owns filter 2, so the private filter may be deleted, while the public one is refused
    // even before any question.
    Aktuelle_Benutzernummer = 7;
    EXPECT_FALSE(_Filter_Loeschen(&q));
    EXPECT_EQ(boxen.last().text, QStringLiteral("Öffentliche Filter können nicht gelöscht werden."));
    q.next();
    _Filter_Beschreibung(&q, text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("(Privater Filter)")));
    // "No" has to keep the filter: the same row is still there for the second attempt, which "Yes"
    // then deletes.
    boxen.answer(mv::vcl::mrNo);
    EXPECT_FALSE(_Filter_Loeschen(&q));
    boxen.answer(mv::vcl::mrYes);
    EXPECT_TRUE(_Filter_Loeschen(&q));
    EXPECT_EQ(boxen.last().text, QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?"));
    // Commits the deletion first, so the count of 1 shows what is really stored: the public filter
    // remains.
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USERFILTER")).toInt(), 1);
    Aktuelle_Benutzernummer = 0;
    EXPECT_FALSE(_Filter_Loeschen(nullptr));
}

#include "fenster_test.moc"
