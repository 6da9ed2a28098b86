// The window "Preise und Definitionen im Verkauf", driven as a user does:
// filter, new rows edited in the grid, the bulk panel, printing to PDF.
#include "preisfenstertest.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "articles/preise/fpreiseverkauf.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "components/infopanel/infopanel.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"

namespace {

// The fixture supplies an article, a customer and a discount group but no prices. A test adds its
// rows with preis, queues the answer for the question on opening, calls oeffnen, and then works
// through the window's actions. Results are compared both in the grid, by nummern, and in the
// PREISE table.
class PreiseVerkauf : public PreisFensterTest {
protected:
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('BLECH-1', 1, 'E', "
                            "'Blechwinkel 40x40')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('007', 'Stammkunden')"));
        // The first row created through the window gets number 41, well clear of the low numbers
        // the tests give their own rows.
        exec(QStringLiteral("set generator GEN_PREISE to 40"));
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        PreisFensterTest::TearDown();
    }
    // Not part of SetUp, because showing the window loads the list and may ask about a missing
    // filter. Rows and answers must be in place before this call.
    TFPreiseVerkauf* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFPreiseVerkauf>();
        m_fenster->show();
        return m_fenster;
    }
    // The numbers come in the grid's order, so a comparison checks sorting as well as content. The
    // window must be open.
    QList<int> nummern() const
    {
        QList<int> l;
        for (int i = 0; i < m_fenster->grd_Liste->Count(); ++i)
            l << m_fenster->grd_Liste->GetAsIntegerByIndex(i, QStringLiteral("NUMMER"));
        return l;
    }
    // types the text into the cell of the highlighted row as a user does
    void eintippen(const char* spalte, const QString& text)
    {
        mv::comp::TwowDBGrid* g = m_fenster->grd_Liste;
        mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(QLatin1String(spalte));
        ASSERT_NE(c, nullptr);
        // The ASSERTs here end the helper but not the test; the column name is added to the
        // message to tell which cell failed.
        ASSERT_TRUE(mv::comp::StartInlineEdit(*g, *c)) << spalte;
        QWidget* ed = mv::comp::InlineEditor(*g);
        ASSERT_NE(ed, nullptr);
        // A text editor opens with the cell's old value, which would otherwise stay in front of or
        // behind the typed text. Other kinds of editor are left as they are.
        if (auto* e = qobject_cast<QLineEdit*>(ed))
            e->clear();
        mv::vcl::sendText(ed, text);
        // Return finishes the edit. The tests read the table straight afterwards, without a save
        // button.
        mv::vcl::sendKeyClick(ed, Qt::Key_Return);
    }
    // Inserts a price without a customer, so it applies to all of them. QString's arg writes a
    // double with a decimal point, as SQL needs, but with six significant digits at most, so the
    // amounts should stay short.
    void preis(int nr, const char* artikel, double abMenge, double wert, const char* erledigt)
    {
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, ABMENGE, WERT, WERTART, "
                            "PREISMENGE, GUELTIGVON, BERECHERLEDIGT, PREISART) values (%1, 'P', '%2', ' ', %3, %4, "
                            "'Preis', 1, '01.01.2024', '%5', 'Normal')")
                 .arg(nr)
                 .arg(QLatin1String(artikel))
                 .arg(abMenge)
                 .arg(wert)
                 .arg(QLatin1String(erledigt)));
    }
    // Null until oeffnen or the launcher has supplied a window; nummern and eintippen need it set.
    // TearDown frees it.
    TFPreiseVerkauf* m_fenster = nullptr;
};

// Goes the whole way in one test because each step builds on the one before: the empty list, the
// filter, the new row 41, the typed price, and the printout that must show them.
TEST_F(PreiseVerkauf, ANewUserAddsASalesPriceAndPrintsIt)
{
    // the report of the list, offered to everybody, output as a file
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, "
                        "'PreiseVerkauf', 'PreiseVerkauf.rav', 'Preise Verkauf')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (1, "
                        "'<ALLE>', 'Drucker', 'J')"));

    // opened from the menu without a filter: asked first; "Nein" loads nothing
    m_boxen->answer(mv::vcl::mrNo);
    // The refused question leaves the window open with an empty list, and the title shows the same
    // count of 0.
    TFPreiseVerkauf* f = oeffnen();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Achtung: Es wurden keine Filterkriterien gesetzt.")));
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    EXPECT_EQ(f->ip_Kopf->Title(), QStringLiteral("Preise / Definitionen [Anzahl: 0]"));

    // the article as filter, then "Neu": a row with the defaults, stored
    f->edt_ArtikelNr->setText(QStringLiteral("blech-1"));
    // The filter is typed in small letters. The new row below still carries "BLECH-1", the
    // spelling of the article.
    f->Action_Aktualisieren->trigger();
    // Forgets the question from opening, so that the count after "Neu" covers that action alone.
    m_boxen->clear();
    f->Action_Neu->trigger();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    // ABMENGE is a decimal and may be written with more places than the test cares about. The
    // expected text is 30 characters long, so the cut keeps "1.000" and drops further digits.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR || '|' || TYP || '|' || PREISART || '|' || BERECHERLEDIGT || '|' "
                                    "|| WERTART || '|' || ABMENGE from PREISE where NUMMER = 41"))
                  .toString()
                  .left(30),
              QStringLiteral("BLECH-1|P|Normal|N|Preis|1.000"));

    // the price typed into the grid is stored at once
    eintippen("WERT", QStringLiteral("12,5"));
    // The comma typed in the grid is the decimal sign: "12,5" arrives as 12.5 and not as 125.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 41")).toDouble(), 12.5);
    // an end before the start is refused and the row keeps its end
    eintippen("GUELTIGBIS", QStringLiteral("01.01.2000"));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Angaben zur Gültigkeit \r\nsind nicht korrekt!"));
    // Shows that the refused date did not reach the table either; the end is still null.
    EXPECT_TRUE(scalar(QStringLiteral("select GUELTIGBIS from PREISE where NUMMER = 41")).isNull());

    // "Drucken" without marked rows prints the listed ones
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        // A form other than the print dialog is cancelled, as the test would otherwise wait in it
        // without end.
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    f->Action_Drucken->trigger();
    // The file is named after REPORTNAME from the row inserted above. Nothing is put between
    // folder and name, so the folder text must end with a separator.
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Preise Verkauf.pdf");
    // An ASSERT, since reading the text below makes no sense without the file.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Verkaufspreise"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BLECH-1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Blechwinkel 40x40"))) << text.toStdString();
    // Stored as 12.5, printed with a comma and two places. The price has no customer, which the
    // print shows as "alle Kunden".
    EXPECT_TRUE(text.contains(QStringLiteral("12,50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("alle Kunden"))) << text.toStdString();
    // The print must leave no rows behind in TEMP_DRUCK.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Puts one row of each kind into the table, an article price and a customer discount, so that each
// mode has exactly one row to show and one to leave out.
TEST_F(PreiseVerkauf, ModesShowTheirRowsAndTheirControls)
{
    preis(1, "BLECH-1", 1, 10, "N");
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, KUNDENNR, RABATTGRUPPENR, WERT, WERTART, GUELTIGVON) values "
                        "(2, 'R', '10001', '007', 3, '%', '01.01.2024')"));
    // "Ja" loads the list although no filter is set.
    m_boxen->answer(mv::vcl::mrYes);
    TFPreiseVerkauf* f = oeffnen();
    // Row 2 is of type 'R' and is missing here, so the mode selects rows even when no filter
    // narrows them.
    EXPECT_EQ(nummern(), QList<int>{1});
    EXPECT_FALSE(f->gb_Aenderung->isHidden());
    // discount groups: loaded without asking, without the article columns,
    // the bulk panel and printing
    m_boxen->clear();
    f->rg_Modus->button(3)->click();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(nummern(), QList<int>{2});
    EXPECT_TRUE(f->gb_Aenderung->isHidden());
    EXPECT_FALSE(f->Action_Drucken->isEnabled());
    // Columns are hidden and not removed: ColumnByName still finds this one in the discount mode.
    EXPECT_FALSE(f->grd_Liste->Columns().ColumnByName(QStringLiteral("ARTIKELNR"))->Visible());
    EXPECT_TRUE(f->grd_Liste->Columns().ColumnByName(QStringLiteral("RABATTGRUPPENR"))->Visible());
    // a new discount row takes the filter's group as the text it is
    f->cb_Rabattgruppe->setCurrentIndex(f->cb_Rabattgruppe->findData(QStringLiteral("007")));
    f->Action_Neu->trigger();
    // Leaving out number 2 singles out the row just added. A group handled as a number would give
    // "R7%" here.
    EXPECT_EQ(scalar(QStringLiteral("select TYP || RABATTGRUPPENR || WERTART from PREISE where NUMMER <> 2 and TYP = 'R'"))
                  .toString(),
              QStringLiteral("R007%"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Runs the panel four times on the same three rows: applied, taken back, refused for a bad value,
// and deletion. Every run starts from the prices the last one left.
TEST_F(PreiseVerkauf, TheBulkPanelChangesTheMarkedRows)
{
    preis(1, "BLECH-1", 1, 10, "J");
    preis(2, "BLECH-1", 5, 9, "N");
    preis(3, "BLECH-1", 10, 8, "N");
    TFPreiseVerkauf* f = nullptr;
    {
        m_boxen->answer(mv::vcl::mrYes);
        f = oeffnen();
    }
    // Number and index differ by one from here on: index 0 is row 1 and index 2 is row 3. The
    // later marks rely on this order.
    ASSERT_EQ(nummern(), (QList<int>{1, 2, 3}));
    // marked in the order 3, 1
    f->grd_Liste->SetSelectedByIndex(2, true);
    f->grd_Liste->SetSelectedByIndex(0, true);
    // The numbers come back in the order of marking, not of the list.
    EXPECT_EQ(f->Markierte_Nummern(), (QList<int>{3, 1}));
    f->edt_Prozent->setText(QStringLiteral("10"));
    // Action 0 raises by the percent given: 10 becomes 11 and 8 becomes 8.8, while the unmarked 9
    // stays.
    f->rg_Aktion->button(0)->setChecked(true);
    m_boxen->clear();
    // Answers are used up in the order queued, so these three lines must follow the order of the
    // questions.
    m_boxen->answer(mv::vcl::mrYes);  // "Möchten Sie fortfahren?"
    m_boxen->answer(mv::vcl::mrYes);  // keep the changes
    m_boxen->answer(mv::vcl::mrYes);  // the list is read again, still without a filter
    f->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->count(), 3) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The second box names the number of changed rows, 2 for the two marked, and asks whether to
    // keep them.
    EXPECT_TRUE(m_boxen->texts().at(1).startsWith(QStringLiteral("Es wurden 2 Verkaufspreise geändert.")));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 1")).toDouble(), 11);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 3")).toDouble(), 8.8);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 2")).toDouble(), 9);
    // the done row stays done
    EXPECT_EQ(scalar(QStringLiteral("select list(BERECHERLEDIGT, '') from (select BERECHERLEDIGT from PREISE order by "
                                    "NUMMER)"))
                  .toString(),
              QStringLiteral("JNN"));
    // "Nein" at the question: nothing is changed, the list is not read again
    f->grd_Liste->SetSelectedByIndex(1, true);
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);  // "Möchten Sie fortfahren?"
    m_boxen->answer(mv::vcl::mrNo);   // do not keep the changes
    f->btn_Uebernehmen->click();
    // Two boxes and not three: the question about the missing filter would show that the list had
    // been read again.
    EXPECT_EQ(m_boxen->count(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Es wurden ")));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 1")).toDouble(), 11);
    // Row 2 was marked for this run, so its 9 shows that the change was taken back. The 11 and 8.8
    // from the first run stay, so only the second run was undone.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 2")).toDouble(), 9);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 3")).toDouble(), 8.8);
    // a percent that is no number stops before anything is asked
    f->grd_Liste->SetSelectedByIndex(0, true);
    f->edt_Prozent->setText(QStringLiteral("zehn"));
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Ungültiger Änderungswert. Bitte korrigieren."));
    // deleting the marked rows
    f->grd_Liste->SetSelectedByIndex(1, true);
    // Action 2 deletes. The percent field still holds "zehn", and the run goes through regardless,
    // so the value does not count for this action.
    f->rg_Aktion->button(2)->setChecked(true);
    m_boxen->clear();
    for (int i = 0; i < 3; ++i)
        m_boxen->answer(mv::vcl::mrYes);
    f->btn_Uebernehmen->click();
    // Index 0 was marked for the refused run and index 1 just now, so rows 1 and 2 go and row 3
    // remains.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from PREISE")).toString(), QStringLiteral("3"));
    EXPECT_EQ(nummern(), QList<int>{3});
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Opens the window through the launcher with a key instead of from the menu. The key carries a
// list of articles, the word that says how to read it, and a customer number.
TEST_F(PreiseVerkauf, TheTurnoverEvaluationHandsOverArticles)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('ROHR-2', 2, 'K')"));
    preis(1, "BLECH-1", 1, 10, "N");
    preis(2, "ROHR-2", 1, 4, "N");
    // This article is not in the list handed over, so row 3 shows whether the list really filters.
    preis(3, "ANDERS", 1, 1, "N");
    // opened by its class as the turnover evaluation does
    Formularregister().registrieren<TFPreiseVerkauf>(QStringLiteral("TFPreiseVerkauf"));
    // The register is shared beyond this test. The guard removes the entry on every way out, also
    // when an ASSERT ends the test early.
    const auto abmelden = qScopeGuard([] { Formularregister().entfernen(QStringLiteral("TFPreiseVerkauf")); });
    // Kept in m_fenster so that TearDown frees it. The article numbers are handed over quoted and
    // separated by commas, as one text.
    m_fenster = qobject_cast<TFPreiseVerkauf*>(
        _Formular_Oeffnen(QStringLiteral("TFPreiseVerkauf"), false, nullptr,
                          TFormularSchluessel(QStringLiteral("'BLECH-1','ROHR-2'"), QStringLiteral("ARTIKELLISTE_UMSATZ"),
                                              QStringLiteral("10001"))));
    TFPreiseVerkauf* f = m_fenster;
    ASSERT_NE(f, nullptr);
    // The key values are emptied once the window has taken them; if they stayed, the second window
    // below would pick them up.
    EXPECT_TRUE(Formular_Schluessel.isEmpty() && Formular_Schluessel_2.isEmpty() && Formular_Schluessel_3.isEmpty());
    EXPECT_EQ(f->edt_ArtikelNr->text(), QStringLiteral("<Artikelliste aus Umsatz>"));
    // The field shows a placeholder and not an article number, so it must not be edited, and its
    // search button is off as well.
    EXPECT_TRUE(f->edt_ArtikelNr->isReadOnly());
    EXPECT_FALSE(f->btn_F8->isEnabled());
    EXPECT_EQ(f->cb_Kunde->currentData().toString(), QStringLiteral("10001"));
    // the customer filter finds none of the general rows
    EXPECT_TRUE(nummern().isEmpty());
    // The first entry stands for no customer. With it the general prices return, still limited to
    // the two articles of the list.
    f->cb_Kunde->setCurrentIndex(0);
    f->Action_Aktualisieren->trigger();
    EXPECT_EQ(nummern(), (QList<int>{1, 2}));
    // a new row gets no article number
    f->Action_Neu->trigger();
    // With a list as filter there is no single article to take over, so ARTIKELNR stays null
    // instead of receiving the placeholder or the list.
    EXPECT_TRUE(scalar(QStringLiteral("select ARTIKELNR from PREISE where NUMMER not in (1, 2, 3)")).isNull());

    // a second window opened from the menu right after has no article list
    m_boxen->answer(mv::vcl::mrNo);
    mv::vcl::Form* zweites = _Formular_Oeffnen(QStringLiteral("TFPreiseVerkauf"));
    // Also fails for a null pointer, so the lines below can use the window.
    ASSERT_NE(qobject_cast<TFPreiseVerkauf*>(zweites), nullptr);
    EXPECT_TRUE(qobject_cast<TFPreiseVerkauf*>(zweites)->edt_ArtikelNr->text().isEmpty());
    EXPECT_FALSE(qobject_cast<TFPreiseVerkauf*>(zweites)->edt_ArtikelNr->isReadOnly());
    // m_fenster still points to the first window, so this one has to be freed here.
    zweites->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
