// The customers' discount groups: both pages, new and deleted assignments,
// the customer search.
#include "preisfenstertest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "articles/preise/fkundenrabattgruppen.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/components.h"

namespace {

// Each test drives a real window against a small database that SetUp fills anew. The two pages are
// master and detail: a customer with its groups on page 1, a group with its customers on page 2. A
// test highlights a master row with waehlen, types into the detail row with eintragen, clicks a
// button, and then compares the grids with the PREISE table or with the discount procedure.
// Answers to message boxes are queued in m_boxen before the step that opens the box.
class KundenRabattgruppen : public PreisFensterTest {
protected:
    // Order matters here: the rows are stored and the generator is set before the window is
    // created, so its lists already find them when it is shown.
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, PLZ_ORT) values ('10001', 'ALPHA', '89073 Ulm')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, PLZ_ORT) values ('10002', 'BETA', '70173 Stuttgart')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10003', 'ALBATROS')"));
        exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('007', 'Stammkunden')"));
        exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('A', 'Händler')"));
        exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('B', 'Großkunden')"));
        // The sole assignment at the start is BETA in group A at 5 percent. ALPHA, ALBATROS and
        // the groups 007 and B begin without one, and the tests rely on those empty lists.
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, KUNDENNR, RABATTGRUPPENR, WERT, WERTART, GUELTIGVON) values "
                            "(1, 'R', '10002', 'A', 5, 'Prozent', '01.01.2024')"));
        // With the generator at 10, the first row a test adds gets number 11 and the second 12.
        // The tests look new rows up by these numbers, so another start value or an extra insert
        // breaks them.
        exec(QStringLiteral("set generator GEN_PREISE to 10"));
        m_fenster = mv::vcl::createForm<TFKundenRabattgruppen>();
        m_fenster->show();
    }
    void TearDown() override
    {
        // The pointer is null when a test has closed the window itself. Otherwise the window is
        // freed here, ahead of the base fixture's own teardown.
        if (m_fenster)
            m_fenster->free();
        PreisFensterTest::TearDown();
    }
    // the values of a field in the rows of a list (the current row stays)
    static QStringList saetze(mv::db::DataSet* q, const char* feld)
    {
        QStringList l;
        if (!q->active())
            return l;
        // The loop below runs the cursor to the end. The place is kept because the buttons and
        // eintragen work on the current row, and reading a list must not change which one that is.
        const auto zeile = q->bookmark();
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QLatin1String(feld)).asString().trimmed();
        // The bookmark is tested first because there may be no row to go back to, as with an empty
        // list.
        if (q->bookmarkValid(zeile))
            q->gotoBookmark(zeile);
        return l;
    }
    // Reads by row index through the grid rather than walking the dataset, so the values come in
    // the order the grid gives them. They are trimmed, so padding blanks do not upset a comparison
    // with a plain literal.
    QStringList spalte(mv::comp::TwowDBGrid* g, const char* feld) const
    {
        QStringList l;
        for (int i = 0; i < g->Count(); ++i)
            l << g->GetAsStringByIndex(i, QLatin1String(feld)).trimmed();
        return l;
    }
    // the rows a grid shows (its dataset)
    static mv::db::DataSet* daten(mv::comp::TwowDBGrid* g) { return g->DataSource()->dataSet(); }
    // the customer (page 1) or the group (page 2) highlighted in a master grid
    static void waehlen(mv::comp::TwowDBGrid* g, const char* feld, const QString& wert)
    {
        // A failed ASSERT leaves just this helper, not the calling test. The failure is recorded,
        // but the test goes on with whatever row was current before. The move itself can open a
        // question when the detail row holds an unsaved edit.
        ASSERT_TRUE(daten(g)->locate(QLatin1String(feld), wert)) << wert.toStdString();
    }
    // a cell of the detail row highlighted, typed as in the grid
    static void eintragen(mv::comp::TwowDBGrid* g, const char* feld, const QString& wert)
    {
        mv::db::DataSet* d = daten(g);
        // Several calls may fill one row: after "Neu" the group is typed first and then the
        // percent. A row already being edited is left in that state, so the second call adds to
        // the same edit instead of starting another.
        if (!d->isEditing())
            d->edit();
        d->fieldByName(QLatin1String(feld)).setAsString(wert);
    }
    // the percent the documents give a customer's group today
    double rabatt(const QString& kunde, const QString& gruppe)
    {
        // The transaction lives just for this call, and the value comes from the stored procedure,
        // not from the window's datasets. A matching percent therefore shows that the row reached
        // the database. The procedure is asked for today, so a row valid from today must already
        // count.
        mv::db::Transaction t;
        return datenzugriff::festProzedurAusgabe(datenzugriff::gebunden(&t), QStringLiteral("GLOB_GET_KD_RG_RABATT"),
                                                 {{QStringLiteral("KDNR"), kunde},
                                                  {QStringLiteral("RABGRUPPE"), gruppe},
                                                  {QStringLiteral("DATUM"), QDate::currentDate()}},
                                                 QStringLiteral("RABATT"))
            .toDouble();
    }
    // Created in SetUp and freed in TearDown. A test that closes the window must set this to null.
    TFKundenRabattgruppen* m_fenster = nullptr;
};

TEST_F(KundenRabattgruppen, AssignmentsOnBothPages)
{
    TFKundenRabattgruppen* f = m_fenster;
    EXPECT_EQ(f->caption(), QStringLiteral("Kunden-Rabattgruppen"));
    // The customers were inserted as ALPHA, BETA, ALBATROS, so this order shows that the list is
    // sorted by search name.
    EXPECT_EQ(spalte(f->grd_KundenKR, "SUCHNAME"), (QStringList{"ALBATROS", "ALPHA", "BETA"}));
    // the current customer's groups follow the customer
    ASSERT_TRUE(f->qry_KundenKR->locate(QStringLiteral("KUNDENNR"), QStringLiteral("10002")));
    // RABATTBEZ is stored with the group, not in PREISE: row 1 holds just the key 'A', and the
    // list has to look up "Händler" for it.
    EXPECT_EQ(spalte(f->grd_KundeRabattgruppen, "RABATTBEZ"), QStringList{"Händler"});

    // a new assignment of ALPHA: today, "Prozent", no percent yet; stored
    // with "Speichern" once the group is picked
    ASSERT_TRUE(f->qry_KundenKR->locate(QStringLiteral("KUNDENNR"), QStringLiteral("10001")));
    // ALPHA starts with no group, so the row added next must be the only one in this list.
    EXPECT_TRUE(saetze(f->qry_KundeRabattgruppen, "NUMMER").isEmpty());
    f->btn_Neu1->click();
    eintragen(f->grd_KundeRabattgruppen, "RABATTGRUPPENR", QStringLiteral("B"));
    // The row exists in the window alone until "Speichern". Number 11 is the one the generator
    // will give it, so finding none here shows that typing the group did not store it early.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where NUMMER = 11")), 0);
    f->btn_Speichern1->click();
    // All values are joined into one text for a single comparison. A null would turn the whole
    // text null, hence coalesce, which shows the missing percent as "-". The start date is
    // replaced by 'heute' when it is today's, so the expected text does not depend on the day of
    // the run.
    EXPECT_EQ(scalar(QStringLiteral("select TYP || '|' || KUNDENNR || '|' || WERTART || '|' || coalesce(WERT, '-') || "
                                    "'|' || iif(GUELTIGVON = current_date, 'heute', GUELTIGVON) from PREISE where NUMMER "
                                    "= 11"))
                  .toString(),
              QStringLiteral("R|10001|Prozent|-|heute"));
    EXPECT_EQ(saetze(f->qry_KundeRabattgruppen, "NUMMER"), QStringList{"11"});

    // the second page: a group's customers; a new one keeps the group's zeros
    f->pc_Seiten->setCurrentIndex(1);
    // The group key is text. Read as a number, "007" would become 7 and neither the lookup nor the
    // stored row would match.
    ASSERT_TRUE(f->qry_Rabattgruppen->locate(QStringLiteral("RABATTGRUPPE"), QStringLiteral("007")));
    EXPECT_TRUE(saetze(f->qry_RabattgruppeKunden, "NUMMER").isEmpty());
    f->btn_Neu2->click();
    // Just the percent is typed and no customer is picked. The row is stored all the same, which
    // is why the check below expects "-" for KUNDENNR, while the group comes from the highlighted
    // master row.
    eintragen(f->grd_RabattgruppeKunden, "WERT", QStringLiteral("2"));
    f->btn_Speichern2->click();
    EXPECT_EQ(scalar(QStringLiteral("select RABATTGRUPPENR || '|' || coalesce(KUNDENNR, '-') from PREISE where NUMMER = "
                                    "12"))
                  .toString(),
              QStringLiteral("007|-"));
    ASSERT_TRUE(f->qry_Rabattgruppen->locate(QStringLiteral("RABATTGRUPPE"), QStringLiteral("A")));
    // ALPHA was assigned to group B and row 12 belongs to 007, so group A still lists BETA alone.
    EXPECT_EQ(spalte(f->grd_RabattgruppeKunden, "SUCHNAME"), QStringList{"BETA"});

    // deleting asks; "Nein" keeps the row
    m_boxen->answer(mv::vcl::mrNo);
    // The box opens and is answered inside the click, so its answer had to be queued beforehand.
    // The row at stake is number 1, the one customer in group A.
    f->btn_Loeschen2->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll der Kunde wirklich aus der Rabattdefinition entfernt werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where NUMMER = 1")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen2->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where NUMMER = 1")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Feeds search texts to the name field one after the other and compares the customer list after
// each. Setting the text is enough to filter; no button or key follows.
TEST_F(KundenRabattgruppen, TheCustomerSearch)
{
    TFKundenRabattgruppen* f = m_fenster;
    // One search text with the search names it must leave in the list, in list order.
    struct Fall {
        const char* text;
        QStringList erwartet;
    };
    // Case does not matter: "beta" finds BETA. A part of a name needs its own percent sign: "al%"
    // finds ALBATROS and ALPHA, but "alp" finds nobody. Quotes are part of the text searched for,
    // so the fourth case finds nobody as well. The empty text brings back all three customers,
    // even straight after an empty result.
    const Fall faelle[] = {
        {"al%", {"ALBATROS", "ALPHA"}},
        {"beta", {"BETA"}},
        {"alp", {}},
        {"x' or '1'='1", {}},
        {"", {"ALBATROS", "ALPHA", "BETA"}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        f->edt_Suchname->setText(QLatin1String(c.text));
        EXPECT_EQ(spalte(f->grd_KundenKR, "SUCHNAME"), c.erwartet);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Follows an assignment from typing to use: each page saves one, and the percent is then read
// through the stored procedure instead of the grid.
TEST_F(KundenRabattgruppen, AnAssignmentSavedIsWhatTheDocumentsRead)
{
    TFKundenRabattgruppen* f = m_fenster;
    // page 1: ALPHA gets group A at 12 %, valid from today
    waehlen(f->grd_KundenKR, "KUNDENNR", QStringLiteral("10001"));
    f->btn_Neu1->click();
    eintragen(f->grd_KundeRabattgruppen, "RABATTGRUPPENR", QStringLiteral("A"));
    // Goes into the same unsaved row as the group above, so one "Speichern" stores both.
    eintragen(f->grd_KundeRabattgruppen, "WERT", QStringLiteral("12"));
    f->btn_Speichern1->click();
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("10001"), QStringLiteral("A")), 12);

    // page 2: group 007 for BETA at 4 %
    f->pc_Seiten->setCurrentIndex(1);
    waehlen(f->grd_Rabattgruppen, "RABATTGRUPPE", QStringLiteral("007"));
    f->btn_Neu2->click();
    // On this page the group comes from the highlighted master row and the customer is typed, the
    // reverse of page 1.
    eintragen(f->grd_RabattgruppeKunden, "KUNDENNR", QStringLiteral("10002"));
    eintragen(f->grd_RabattgruppeKunden, "WERT", QStringLiteral("4"));
    f->btn_Speichern2->click();
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("10002"), QStringLiteral("007")), 4);
    // Counts the rows 11 and 12 added here. The assignment from SetUp is of type 'R' too but
    // starts on 01.01.2024, so the date keeps it out.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where TYP = 'R' and GUELTIGVON = current_date")), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Row 1, BETA in group A, goes through three edits: 5 to 9 is saved, 9 to 7 is dropped, 9 to 6 is
// saved on closing. Each step starts from the value the one before left in the database.
TEST_F(KundenRabattgruppen, LeavingTheCustomerOrClosingWithAnEditAsksFirst)
{
    TFKundenRabattgruppen* f = m_fenster;
    // The same question is expected on leaving the customer and on closing, so the text stands
    // here once. The line breaks are CR LF and are part of the comparison.
    const QString frage = QStringLiteral("Nicht gespeicherte Änderungen.\r\n\r\nMöchten Sie die Änderungen speichern?");
    // BETA's 5 % of group A typed to 9: moving on to ALPHA asks, "Ja" stores
    waehlen(f->grd_KundenKR, "KUNDENNR", QStringLiteral("10002"));
    eintragen(f->grd_KundeRabattgruppen, "WERT", QStringLiteral("9"));
    // Must be queued before the move: the question comes up while the customer list is changing
    // its row.
    m_boxen->answer(mv::vcl::mrYes);
    waehlen(f->grd_KundenKR, "KUNDENNR", QStringLiteral("10001"));
    // Compares the whole list of boxes, so a second question for the same move would fail as well.
    EXPECT_EQ(m_boxen->texts(), QStringList{frage});
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("10002"), QStringLiteral("A")), 9);

    // typed to 7, "Nein": forgotten, BETA shows the 9 stored
    waehlen(f->grd_KundenKR, "KUNDENNR", QStringLiteral("10002"));
    eintragen(f->grd_KundeRabattgruppen, "WERT", QStringLiteral("7"));
    m_boxen->answer(mv::vcl::mrNo);
    waehlen(f->grd_KundenKR, "KUNDENNR", QStringLiteral("10001"));
    // Going away and back makes the detail list load BETA's rows again. The 9 below is thus the
    // stored value and not what was left in the grid.
    waehlen(f->grd_KundenKR, "KUNDENNR", QStringLiteral("10002"));
    EXPECT_EQ(spalte(f->grd_KundeRabattgruppen, "WERT"), QStringList{"9"});
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("10002"), QStringLiteral("A")), 9);

    // typed to 6 and the window closed: asked, "Ja" stores
    eintragen(f->grd_KundeRabattgruppen, "WERT", QStringLiteral("6"));
    // Drops the two questions recorded so far, so that the comparison after closing sees the boxes
    // of the closing alone.
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->close();
    // The window has been closed by the test, so TearDown must not free it once more.
    m_fenster = nullptr;
    abarbeiten();
    EXPECT_EQ(m_boxen->texts(), QStringList{frage});
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("10002"), QStringLiteral("A")), 6);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Two windows work on the same tables. A save or a deletion in one has to show in both pages of
// both windows without a reload by the test.
TEST_F(KundenRabattgruppen, ASaveShowsOnTheOtherPageAndInASecondWindow)
{
    TFKundenRabattgruppen* f = m_fenster;
    // m_fenster does not hold this window, so the test frees it at its end. The body uses no
    // ASSERT of its own, so a failed check does not skip that line.
    auto* zweites = mv::vcl::createForm<TFKundenRabattgruppen>();
    zweites->show();
    // both windows show group A's customers and ALPHA's groups
    zweites->pc_Seiten->setCurrentIndex(1);
    // The first window still shows page 1. The master row of its hidden page can be set all the
    // same, because waehlen works on the dataset and not on the visible grid.
    waehlen(f->grd_Rabattgruppen, "RABATTGRUPPE", QStringLiteral("A"));
    waehlen(zweites->grd_Rabattgruppen, "RABATTGRUPPE", QStringLiteral("A"));
    waehlen(zweites->grd_KundenKR, "KUNDENNR", QStringLiteral("10001"));
    EXPECT_EQ(spalte(zweites->grd_RabattgruppeKunden, "SUCHNAME"), QStringList{"BETA"});

    // ALPHA gets group A on page 1 of the first window
    waehlen(f->grd_KundenKR, "KUNDENNR", QStringLiteral("10001"));
    f->btn_Neu1->click();
    eintragen(f->grd_KundeRabattgruppen, "RABATTGRUPPENR", QStringLiteral("A"));
    eintragen(f->grd_KundeRabattgruppen, "WERT", QStringLiteral("3"));
    f->btn_Speichern1->click();
    EXPECT_EQ(spalte(f->grd_KundeRabattgruppen, "RABATTBEZ"), QStringList{"Händler"});
    // This list sits on the page not shown, and still gains ALPHA, sorted in before BETA.
    EXPECT_EQ(spalte(f->grd_RabattgruppeKunden, "SUCHNAME"), (QStringList{"ALPHA", "BETA"}));
    EXPECT_EQ(spalte(zweites->grd_RabattgruppeKunden, "SUCHNAME"), (QStringList{"ALPHA", "BETA"}));
    EXPECT_EQ(spalte(zweites->grd_KundeRabattgruppen, "WERT"), QStringList{"3"});

    // deleted in the second window: gone from the first one
    zweites->pc_Seiten->setCurrentIndex(0);
    m_boxen->answer(mv::vcl::mrYes);
    // Deletes ALPHA's only assignment, the one stored by the first window. The second window can
    // do so because its own list took the row over after that save.
    zweites->btn_Loeschen1->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("soll die Rabattdefinition für den Kunden wirklich gelöscht werden ?"));
    EXPECT_TRUE(spalte(f->grd_KundeRabattgruppen, "WERT").isEmpty());
    // BETA's assignment from SetUp is untouched, so the deletion hit one row and not the whole
    // group.
    EXPECT_EQ(spalte(f->grd_RabattgruppeKunden, "SUCHNAME"), QStringList{"BETA"});
    zweites->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Looks the parts of the window up by name, as code that knows just the names would, and checks
// that each lookup ends at the very object the member points to.
TEST_F(KundenRabattgruppen, TheComponentsAreTheWindowsUnderTheirNames)
{
    TFKundenRabattgruppen* f = m_fenster;
    QStringList namen;
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(f))
        namen << c.name;
    // A null komponente means that the name must be found but no pointer is compared, as for the
    // two tab sheets at the end of the table.
    struct Fall {
        const char* name;
        QObject* komponente;
    };
    const Fall faelle[] = {
        {"ip_Kopf", f->ip_Kopf},
        {"pc_Seiten", f->pc_Seiten},
        {"edt_Suchname", f->edt_Suchname},
        {"grd_KundenKR", f->grd_KundenKR},
        {"grd_KundeRabattgruppen", f->grd_KundeRabattgruppen},
        {"grd_Rabattgruppen", f->grd_Rabattgruppen},
        {"grd_RabattgruppeKunden", f->grd_RabattgruppeKunden},
        {"btn_Neu1", f->btn_Neu1},
        {"btn_Loeschen1", f->btn_Loeschen1},
        {"btn_Speichern1", f->btn_Speichern1},
        {"btn_Neu2", f->btn_Neu2},
        {"btn_Loeschen2", f->btn_Loeschen2},
        {"btn_Speichern2", f->btn_Speichern2},
        {"btn_Schliessen", f->btn_Schliessen},
        {"qry_KundenKR", f->qry_KundenKR},
        {"dat_KundenKR", f->dat_KundenKR},
        {"qry_KundeRabattgruppen", f->qry_KundeRabattgruppen},
        {"dat_KundeRabattgruppen", f->dat_KundeRabattgruppen},
        {"qry_Rabattgruppen", f->qry_Rabattgruppen},
        {"dat_Rabattgruppen", f->dat_Rabattgruppen},
        {"qry_RabattgruppeKunden", f->qry_RabattgruppeKunden},
        {"dat_RabattgruppeKunden", f->dat_RabattgruppeKunden},
        {"ts_KundeRabattgruppe", nullptr},
        {"ts_RabattgruppeKunden", nullptr},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // Exactly one: zero would mean the name is missing, two would make a lookup by name
        // ambiguous.
        EXPECT_EQ(namen.count(QLatin1String(c.name)), 1);
        QObject* gefunden = mv::vcl::findComponentIn(f, QLatin1String(c.name));
        ASSERT_NE(gefunden, nullptr);
        if (c.komponente)
            EXPECT_EQ(gefunden, c.komponente);
    }
    // The object name lacks the leading T that the class name has. Both spellings are checked
    // because they are not interchangeable in lookups.
    EXPECT_EQ(f->objectName(), QStringLiteral("FKundenRabattgruppen"));
    EXPECT_EQ(mv::vcl::componentClassName(f->Kundenseite), QStringLiteral("TFKundenRabattgruppen"));
    EXPECT_EQ(mv::vcl::componentClassName(f), QStringLiteral("TFKundenRabattgruppen"));
    EXPECT_EQ(f->ip_Kopf->Title(), QStringLiteral("Zuordnungen Kunden - Rabattgruppen"));
    // Fixes the page order too: the other tests switch by index, and index 1 has to be the page of
    // a group's customers.
    EXPECT_EQ(f->pc_Seiten->tabText(0), QStringLiteral("Kunde-Rabattgruppe"));
    EXPECT_EQ(f->pc_Seiten->tabText(1), QStringLiteral("Rabattgruppe-Kunden"));
    EXPECT_EQ(f->btn_Speichern2->text(), QStringLiteral("Speichern"));
}

} // namespace
