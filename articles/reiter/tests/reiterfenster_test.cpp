// The article tabs built alone (as the article form creates them) and the
// text and copy dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "articles/reiter/dialoge.h"
#include "components/design/designrecord.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "articles/reiter/fangebotkalkulation.h"
#include "articles/reiter/fauftraege.h"
#include "articles/reiter/fbeschreibung.h"
#include "articles/reiter/feinkauf.h"
#include "articles/reiter/fverkauf.h"
#include "articles/reiter/fremdtexte.h"
#include "admin/texts/dbrichedit.h"
#include "articles/reiter/fteileverwendung.h"
#include "articles/reiter/fkostenentwicklung.h"
#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "articles/testing/fremdfenster.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/shellstart.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"

// Registration functions of other areas, called with the global form register. The production
// overview is registered in the middle of the one test that opens it, the pre-calculation
// interfaces in SetUp().
void Formulare_Produktionsuebersicht_Registrieren(TFormularRegister& r);
void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister& r);
// purchasing's interfaces: the new purchase document of the page, linked in
void Schnittstellen_Einkauf_Registrieren(TFormularRegister& r);

namespace {

// Builds a tab or dialog without the article form around it. A typical test writes its rows with
// exec(), opens the dataset the host would own with artikel(), and hands number and dataset to the
// tab's _Laden(). Results are then read from the tab's queries, labels and grids, from the
// database, from the scripted message boxes in m_boxen, and from the error reports in berichte().
class ReiterFenster : public mv::testing::StammdatenTest {
protected:
    // Creates the form without an owner, so the returned pointer alone owns it and resetting it
    // frees the page.
    template <class T>
    std::unique_ptr<T> reiter()
    {
        return std::unique_ptr<T>(mv::vcl::createForm<T>(nullptr));
    }
    // the host's article dataset
    std::unique_ptr<mv::db::Query> artikel(const QString& nr)
    {
        // Each call replaces m_ta, so a query from an earlier call is left without its
        // transaction. Finish with the old dataset first; a second one needed at the same time is
        // built on m_ta by hand.
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        auto q = std::make_unique<mv::db::Query>();
        q->setDatabase(m_db.get());
        q->setTransaction(m_ta.get());
        q->setSql(QStringLiteral("select A.* from ARTIKEL A where A.ARTIKELNR = :NR"));
        // A post writes back the path column alone, on the row found by its NUMMER as it was read;
        // edits to other columns would not reach the table through this dataset.
        q->setModifySql(QStringLiteral("update ARTIKEL set EXTERNE_KALKULATION_PFAD = :EXTERNE_KALKULATION_PFAD "
                                       "where NUMMER = :OLD_NUMMER"));
        q->paramByName(QStringLiteral("NR")).setValue(nr);
        m_ta->start();
        q->open();
        return q;
    }
    void SetUp() override
    {
        // The pre-calculation and purchasing interfaces have to be registered before a tab calls
        // on them; TearDown() releases the services again.
        StammdatenTest::SetUp();
        Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
        Schnittstellen_Einkauf_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // The driver is a global setting that can hold a test's lambda, so it is cleared before
        // the next test. The transaction goes before the base fixture ends, because it is bound to
        // that fixture's m_db.
        _Datei_Dialog_Treiber_Setzen(nullptr);
        m_ta.reset();
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
};

TEST_F(ReiterFenster, WhereUsedListsTheParentsAndCloses)
{
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'BG-1', 'Baugruppe')"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'BG-1', 10, "
                        "'AB-1', 2)"));
    auto t = reiter<TFArtikel_Teileverwendung>();
    t->_Laden(QStringLiteral("AB-1"), nullptr, {});
    ASSERT_TRUE(t->qry_Teileverwendung->active());
    EXPECT_EQ(t->qry_Teileverwendung->recordCount(), 1);
    EXPECT_EQ(t->qry_Teileverwendung->fieldByName(QStringLiteral("ARTIKELBEZ")).asString(),
              QStringLiteral("Baugruppe"));
    // An empty article number means no article: the query is closed rather than left showing the
    // previous parents.
    t->_Laden(QString(), nullptr, {});
    EXPECT_FALSE(t->qry_Teileverwendung->active());
}

// Revenue from the invoiced values; material and production cost as booked
// on the position (0 before anything is booked); the cost per unit over the
// delivered, else the ordered quantity.
TEST_F(ReiterFenster, CostDevelopmentPerOrderPosition)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Anton')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (500, '10001')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (501, '10001')"));
    // Position 500/1 is partly delivered, 4 of 10, and invoiced at 100; position 501/1 has neither
    // delivery nor revenue. The pair covers both divisors of the cost per unit. The third position
    // belongs to AB-2 and must not be counted.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, LIEFMENGE, "
                        "RECHNUNGSWERT) values (1, 500, 1, '10001', 'AB-1', 10, 4, 100)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, LIEFMENGE, "
                        "RECHNUNGSWERT) values (2, 501, 1, '10001', 'AB-1', 10, 0, 0)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE) "
                        "values (3, 501, 2, '10001', 'AB-2', 1)"));
    auto t = reiter<TFArtikel_Kostenentwicklung>();
    auto* q = t->qry_Kostenentwicklung;
    // Reads the row the query stands on, so each check depends on the first() or next() before it.
    const auto wert = [q](const char* feld) { return q->fieldByName(QLatin1String(feld)).asDouble(); };
    t->_Laden(QStringLiteral("AB-1"), nullptr, {});
    ASSERT_TRUE(q->active());
    ASSERT_EQ(q->recordCount(), 2);
    // Newest order first: 501 is the first row and 500 the second, here and after the costs are
    // determined.
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger(), 501);
    EXPECT_EQ(q->fieldByName(QStringLiteral("SUCHNAME")).asString(), QStringLiteral("Anton"));
    q->next();
    EXPECT_DOUBLE_EQ(wert("ERLOES"), 100);
    EXPECT_DOUBLE_EQ(wert("MATERIALKOSTEN"), 0);
    EXPECT_DOUBLE_EQ(wert("GEWINNIST"), 100);

    // each position of the article: 3 units of material at 10, set-up 5
    // and production 15 booked on it
    for (int auftrag : {500, 501}) {
        // The withdrawal has quantity -3 but a positive value of 30, which counts as cost. BELEGNR
        // and BELEGPOS tie it to position 1 of the order.
        exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS) "
                            "values ('M', '7', -3, 30, 'K', %1, 1)")
                 .arg(auftrag));
        // The one arg() call fills both places of %1, so the order number doubles as a unique
        // ZEITNR; 5 + 15 make the production cost of 20.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, AUFTRAG_ART, RUESTKOST, FERTIGKOST) "
                            "values (%1, '%1', 1, 'A', 5, 15)")
                 .arg(auftrag));
    }
    // Works the bookings into the list; each position now costs 30 + 20 = 50.
    t->_AuftraegeKostenErmitteln();
    ASSERT_EQ(q->recordCount(), 2);
    q->first();
    // nothing delivered: per ordered unit
    EXPECT_DOUBLE_EQ(wert("GESAMTKOSTENIST"), 50);
    // Order 501 has 10 ordered units, so 50 / 10 = 5, and without revenue the profit is 0 - 50.
    EXPECT_DOUBLE_EQ(wert("ISTKOSTEN_PRO_EINHEIT"), 5);
    EXPECT_DOUBLE_EQ(wert("GEWINNIST"), -50);
    q->next();
    EXPECT_DOUBLE_EQ(wert("MATERIALKOSTEN"), 30);
    EXPECT_DOUBLE_EQ(wert("FERTKOSTENIST"), 20);
    // Order 500 keeps 100 - 50 = 50, and its 4 delivered units cost 50 / 4 = 12.5 each; dividing
    // by the 10 ordered would give 5.
    EXPECT_DOUBLE_EQ(wert("GEWINNIST"), 50);
    EXPECT_DOUBLE_EQ(wert("ISTKOSTEN_PRO_EINHEIT"), 12.5);
}

TEST_F(ReiterFenster, OrdersTabSortsAsComposedAndSums)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Anton')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'Berta')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (500, '10002')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (501, '10001')"));
    // Customer and order run against each other: order 500 belongs to 10002, order 501 to 10001.
    // Sorting by customer therefore puts row 2 first, while order number or due date would put row
    // 1 first.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, LIEFMENGE, "
                        "BESTELLWERT, TERMIN) values (1, 500, 1, '10002', 'AB-1', 4, 1, 40, '2026-01-01')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, LIEFMENGE, "
                        "BESTELLWERT, TERMIN) values (2, 501, 1, '10001', 'AB-1', 2.5, 0, 25, '2026-02-01')"));
    auto t = reiter<TFArtikel_Auftraege>();
    // Before the first load the sums show dashes, not zeros.
    EXPECT_EQ(t->lbl_Auftragsmenge->text(), QStringLiteral("---"));
    // "Kunde" moved above "Auftrag", both ticked, ascending
    t->lv_Sortierung->setCurrentRow(1);
    // -1 moves the selected entry one place up. The ticks are set afterwards, by place in the new
    // order, so i < 2 means Kunde and Auftrag.
    t->_Sortierung_Verschieben(-1);
    for (int i = 0; i < 4; ++i)
        t->lv_Sortierung->item(i)->setCheckState(i < 2 ? Qt::Checked : Qt::Unchecked);
    t->rb_Aufsteigend->setChecked(true);
    EXPECT_EQ(t->_Sortierung_Ermitteln(),
              QStringLiteral("order by AP.KUNDENNR asc, AP.AUFTRAGNR asc, AP.AUFPOS asc, AP.AUFTRAGNR asc, AP.AUFPOS asc"));
    t->_Laden(QStringLiteral("AB-1"), nullptr, {});
    ASSERT_TRUE(t->qry_Auftraege->active());
    EXPECT_EQ(t->qry_Auftraege->fieldByName(QStringLiteral("NUMMER")).asInteger(), 2);
    // The sums run over both positions: 4 + 2.5 = 6.5 ordered, 1 + 0 = 1 delivered, 40 + 25 = 65
    // in value. The labels show two places after a decimal comma.
    EXPECT_EQ(t->lbl_Auftragsmenge->text(), QStringLiteral("6,50"));
    EXPECT_EQ(t->lbl_Liefermenge->text(), QStringLiteral("1,00"));
    EXPECT_EQ(t->lbl_Bestellwert->text(), QStringLiteral("65,00"));
    EXPECT_EQ(t->lbl_BedarfTeil->text(), QStringLiteral("6,50"));
    // the customers' filter offers them by name
    EXPECT_EQ(t->cbx_Kunde->count(), 3);
    // Two customers make three entries in the list; index 2 is customer 10002, whose single order
    // has quantity 4.
    t->cbx_Kunde->setCurrentIndex(2);
    t->_AuftraegeErmitteln();
    EXPECT_EQ(t->qry_Auftraege->recordCount(), 1);
    EXPECT_EQ(t->lbl_Auftragsmenge->text(), QStringLiteral("4,00"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Fertigungsübersicht öffnen" of the orders tab: the production overview
// owned by the tab, the tab's article in its article criterion; without the
// overview the missing window is named
TEST_F(ReiterFenster, OrdersTabOpensTheProductionOverviewOfTheArticle)
{
    auto t = reiter<TFArtikel_Auftraege>();
    t->_Laden(QStringLiteral("AB-1"), nullptr, {});
    QAction* oeffnen = t->findChild<QAction*>(QStringLiteral("mi_FertigungsuebersichtOeffnen"));
    ASSERT_TRUE(oeffnen);
    EXPECT_EQ(oeffnen->text(), QStringLiteral("Fertigungsübersicht öffnen"));
    oeffnen->trigger();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFFertigungsuebersicht2")));

    // Registering only now lets one test cover both outcomes of the same action.
    Formulare_Produktionsuebersicht_Registrieren(Formularregister());
    oeffnen->trigger();
    mv::vcl::Form* f = nullptr;
    // Found by class name among the tab's children, which also shows that the tab owns the window.
    for (mv::vcl::Form* o : t->findChildren<mv::vcl::Form*>())
        if (o->className() == QLatin1String("TFFertigungsuebersicht2"))
            f = o;
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    auto* artikelNr = f->findChild<QLineEdit*>(QStringLiteral("edt_ArtikelNr"));
    ASSERT_TRUE(artikelNr);
    EXPECT_EQ(artikelNr->text(), QStringLiteral("AB-1"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReiterFenster, QuotationsTabAndTheOutsideCalculationFile)
{
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, TYP) values (1, 'AB-1', 'E')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Anton')"));
    exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (70, '10001')"));
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE) values (1, 70, 1, 'AB-1', "
                        "3)"));
    auto art = artikel(QStringLiteral("AB-1"));
    auto t = reiter<TFArtikel_AngebotKalkulation>();
    t->_Laden(QStringLiteral("AB-1"), art.get(), {});
    EXPECT_EQ(t->qry_Angebote->recordCount(), 1);
    EXPECT_FALSE(t->cb_VkArtikel->isChecked());

    // no file: the information, nothing opened
    t->Externe_Kalkulation_Aufrufen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("keine externe Kalkulation hinterlegt")));
    // a chosen file goes into the article row, the clear button empties it
    const QString datei = mv::testing::testWorkDir() + QStringLiteral("/kalk.ods");
    {
        // An empty file is enough; it is made so that the dialog has something real to select.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Takes the user's part in the file dialog: it selects the file and returns true for accept.
    // The path is captured by value, since the driver stays set until TearDown().
    _Datei_Dialog_Treiber_Setzen([datei](QFileDialog& d) {
        d.selectFile(datei);
        return true;
    });
    t->Externe_Kalkulation_Oeffnen();
    // The tab puts the article row into edit state and sets the path, but posting is left to the
    // owner of the dataset, here the test.
    EXPECT_TRUE(art->isEditing());
    EXPECT_TRUE(art->fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).asString().endsWith(QLatin1String("kalk.ods")));
    art->post();
    // Clearing edits the row too, so the cancel() further down has an edit to drop.
    t->Externe_Kalkulation_Leeren();
    EXPECT_EQ(art->fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).asString(), QString());
    art->cancel();
    t->_Laden(QString(), art.get(), {});
    EXPECT_FALSE(t->qry_Angebote->active());
}

// "Vorkalkulation" of an article that is no pre-calculation article yet:
// after the user's yes one is made of the article's description, unit, type
// and group; a "no", or a text or price article, makes none.
TEST_F(ReiterFenster, ThePreCalculationOfAnArticleIsMadeAfterTheQuestion)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    // Each case gives the article type, the scripted answer, the VKARTIKEL row expected and a text
    // the boxes must contain. For the "no" that text is the question itself; type "P" makes no
    // article even with a yes waiting.
    const struct {
        const char* typ;
        int antwort;
        const char* erwartet;  // the VK article made, empty: none
        const char* meldung;
    } faelle[] = {
        {"E", mv::vcl::mrYes, "Welle|2|E|7", "Der Vorkalkulationsartikel wurde erfolgreich angelegt."},
        {"E", mv::vcl::mrNo, "", "Möchten Sie den Artikel als Vorkalkulationsartikel anlegen?"},
        {"P", mv::vcl::mrYes, "", "Text- und Preisartikel können nicht als Vorkalkulationsartikel definiert werden."},
    };
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.typ) + " " + std::to_string(fall.antwort));
        // A new number per case keeps the articles apart, so a pre-calculation article from one
        // case cannot tick the box in the next.
        ++nummer;
        const QString nr = QStringLiteral("AB-%1").arg(nummer);
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR, GRUPPENNR) values (%1, "
                            "'%2', 'Welle', '%3', 2, 7)")
                 .arg(nummer)
                 .arg(nr, QLatin1String(fall.typ)));
        auto art = artikel(nr);
        auto t = reiter<TFArtikel_AngebotKalkulation>();
        t->_Laden(nr, art.get(), {});
        EXPECT_FALSE(t->cb_VkArtikel->isChecked());
        // Boxes of earlier cases are cleared and the answer is placed before the call, because the
        // question is asked inside it.
        m_boxen->clear();
        m_boxen->answer(fall.antwort);
        t->Vorkalkulation_Aufrufen();
        EXPECT_TRUE(m_boxen->texts().join(QLatin1Char('|')).contains(QString::fromUtf8(fall.meldung)))
            << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        // Reads description, unit, type and group as one string; without a row the value is null
        // and becomes the empty string the other cases expect.
        EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ || '|' || MEHNR || '|' || TYP || '|' || ARTIKELGRUPPENR "
                                        "from VKARTIKEL where ARTIKELNR = '%1'")
                             .arg(nr))
                      .toString(),
                  QLatin1String(fall.erwartet));
        // *fall.erwartet is the first character, 0 for an empty string, so the box is to be ticked
        // exactly when a row is expected.
        EXPECT_EQ(t->cb_VkArtikel->isChecked(), *fall.erwartet != 0);
        // loaded again, the tab sees what there is
        t->_Laden(nr, art.get(), {});
        EXPECT_EQ(t->cb_VkArtikel->isChecked(), *fall.erwartet != 0);
    }
}

TEST_F(ReiterFenster, CopyDialogHandsBackTheNumberInCapitals)
{
    auto d = reiter<TFKopieName>();
    EXPECT_EQ(d->caption(), QStringLiteral("Kopieren von Objekte"));
    // Mode 7 has no texts, so the designed caption stays. NurZiffern becomes true with mode 2 and
    // has to be taken back on the change to mode 0.
    d->_Set_Modus(7);
    EXPECT_EQ(d->caption(), QStringLiteral("Kopieren von Objekte"));
    d->_Set_Modus(2);
    EXPECT_EQ(d->caption(), QStringLiteral("Material kopieren"));
    EXPECT_TRUE(d->NurZiffern);
    d->_Set_Modus(0);
    EXPECT_FALSE(d->NurZiffern);
    // A mark in the global selection: it must still read "alt" at the end, since the dialog hands
    // back its own selection through _Auswahl_Von().
    Auswahl_Nummer = QStringLiteral("alt");
    // A blank entry is answered with a message, and modalResult 0 means the dialog stays open for
    // another try.
    d->ed_Nummer->setText(QStringLiteral("   "));
    d->OK();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie die neue Nummer für die Kopie an.")));
    EXPECT_EQ(d->modalResult(), 0);
    d->ed_Nummer->setText(QStringLiteral("  ab-2 "));
    d->OK();
    EXPECT_EQ(_Auswahl_Von(d.get()).Nummer, QStringLiteral("AB-2"));
    EXPECT_EQ(d->modalResult(), mv::vcl::mrOk);
    // Cancelling after an accepted number also has to withdraw the selection, or the caller would
    // go on with the number of the earlier OK.
    d->Abbrechen();
    EXPECT_FALSE(_Auswahl_Von(d.get()).Gewaehlt);
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
}

TEST_F(ReiterFenster, TextDialogInBothModes)
{
    auto d = reiter<TFArtikelbez>();
    // the hint reads the caption as it stands: the designed one first
    d->_Set_Hinweistext(QStringLiteral("nicht verwendet"));
    // The text passed in does not appear; the hint names the form's designed caption, FArtikelbez.
    EXPECT_EQ(d->ip_Kopf->Caption(), QStringLiteral("Bearbeiten Sie hier die FArtikelbez."));
    EXPECT_EQ(d->modus(), 0);
    // free text: OK gives the text, cancel "#NULL#"
    d->_Set_Caption(QStringLiteral("Bemerkung"));
    // Mode 1 works on the dialog's own text, mode 0 on a field of a dataset; the mode is set
    // before the text or the field is handed over.
    d->_Set_Modus(1);
    d->_Set_Text(QStringLiteral("alt"));
    d->mem_Text->setPlainText(QStringLiteral("neu"));
    d->Uebernehmen();
    EXPECT_EQ(d->text(), QStringLiteral("neu"));
    d->Abbrechen();
    // The marker lets a caller tell a cancel from a text that was emptied on purpose.
    EXPECT_EQ(d->text(), QStringLiteral("#NULL#"));
    // bound: OK posts the edit, cancel drops it
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, EXTERNE_KALKULATION_PFAD) values (1, 'AB-1', 'a')"));
    auto art = artikel(QStringLiteral("AB-1"));
    d->_Set_Modus(0);
    // The dialog gets the host's dataset and the field name. The test edits the dataset directly,
    // so what is checked is whether the dialog posts or drops a pending edit.
    d->_Set_Datenfeld(art.get(), QStringLiteral("EXTERNE_KALKULATION_PFAD"));
    art->edit();
    art->fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).setAsString(QStringLiteral("b"));
    d->Uebernehmen();
    EXPECT_FALSE(art->isEditing());
    EXPECT_EQ(art->fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).asString(), QStringLiteral("b"));
    art->edit();
    art->fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).setAsString(QStringLiteral("c"));
    d->Abbrechen();
    EXPECT_EQ(art->fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).asString(), QStringLiteral("b"));
}

TEST_F(ReiterFenster, DescriptionsTabKeepsEachLanguageApart)
{
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG) values (2, 'EN', 'Englisch')"));
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG) values (3, 'FR', 'Franzoesisch')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR) values (1, 'AB-1')"));
    auto art = artikel(QStringLiteral("AB-1"));
    auto t = reiter<TFArtikel_Beschreibung>();
    t->_Laden(QStringLiteral("AB-1"), art.get(), {});
    ASSERT_EQ(t->lcSprache->count(), 2);
    EXPECT_EQ(t->sprache(), 2);
    EXPECT_TRUE(t->Fremdtexte->ibArtikel_Bezeichnung->isEmpty());
    t->re_Bezeichnung->setRtfText(QStringLiteral("shaft"));
    // switching the language stores the typed text under the old one
    t->lcSprache->setCurrentIndex(1);
    // sprache() gives the language number, not the place in the list: index 1 is language 3.
    EXPECT_EQ(t->sprache(), 3);
    t->re_Bezeichnung->setRtfText(QStringLiteral("arbre"));
    EXPECT_TRUE(t->_Speichern());
    // One row per language: "shaft" was written by the switch, "arbre" by _Speichern().
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL_BEZEICHNUNG where ARTIKELNR = 'AB-1'")), 2);
    // Casts the text to varchar and looks for the word inside it, because a rich text may carry
    // markup around it.
    EXPECT_EQ(scalar(QStringLiteral("select SPRACHE from ARTIKEL_BEZEICHNUNG where cast(BEZEICHNUNG as "
                                    "varchar(2000)) containing 'shaft'"))
                  .toString(),
              QStringLiteral("2"));
    t->_Laden(QString(), art.get(), {});
    EXPECT_FALSE(t->Fremdtexte->ibArtikel_Bezeichnung->active());
}

TEST_F(ReiterFenster, DescriptionsTabTellsARefusedTextAndKeepsItsLanguage)
{
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG) values (2, 'EN', 'Englisch')"));
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG) values (3, 'FR', 'Franzoesisch')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR) values (1, 'AB-1')"));
    exec(QStringLiteral("create exception E_FREMDTEXT_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger FREMDTEXT_TEST for ARTIKEL_BEZEICHNUNG before insert as begin exception "
                        "E_FREMDTEXT_TEST; end"));
    auto art = artikel(QStringLiteral("AB-1"));
    auto t = reiter<TFArtikel_Beschreibung>();
    t->_Laden(QStringLiteral("AB-1"), art.get(), {});
    t->re_Bezeichnung->setRtfText(QStringLiteral("shaft"));
    // Moves to FR the way a user does. The write under EN fails, so the selection has to go back
    // to EN.
    QTest::keyClick(t->lcSprache, Qt::Key_Down);
    // told once, under the routine that saves the texts
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFArtikel_Beschreibung._Bezeichnung_Speichern()"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Fehler beim Speichern der Fremdsprachentexte.")))
        << berichtTexte().first().toStdString();
    // Language and edit state are unchanged, so the typed text is still there to be written later.
    EXPECT_EQ(t->sprache(), 2);
    EXPECT_TRUE(t->Fremdtexte->ibArtikel_Bezeichnung->isEditing());
    // reading the languages anew waits for the text too
    QTest::mouseClick(t->btn_SprachenAktualisieren, Qt::LeftButton);
    // The refresh tries to write the text again, fails again and reports a second time.
    EXPECT_EQ(berichte().size(), 2);
    EXPECT_TRUE(t->Fremdtexte->ibArtikel_Bezeichnung->isEditing());
    exec(QStringLiteral("drop trigger FREMDTEXT_TEST"));
    // This works because the list was set back to EN: had it stayed on FR, the last entry,
    // Key_Down would change nothing. The kept text is then written under language 2.
    QTest::keyClick(t->lcSprache, Qt::Key_Down);
    EXPECT_EQ(t->sprache(), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL_BEZEICHNUNG where SPRACHE = '2'")), 1);
    EXPECT_EQ(berichte().size(), 2);
}

TEST_F(ReiterFenster, PurchasePricesOfTheTab)
{
    // AB-1 has a main supplier (LIEFERANT 7) and AB-2 has none, which decides what supplier a new
    // price is given.
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, LIEFERANT) values (1, 'AB-1', 7)"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR) values (2, 'AB-2')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (7, 'Zander')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (8, 'Abel')"));
    // Price 101 has price quantity 0 and no discount, so 100 / 1 = 100; price 102 gives 100 / 10
    // less 10 % = 9.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, LIEFERANTENNR, TYP, KZ, WERT, PREISMENGE, PROZENT) "
                        "values (101, 'AB-1', 7, 'P', 'A', 100, 0, null)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, LIEFERANTENNR, TYP, KZ, WERT, PREISMENGE, PROZENT) "
                        "values (102, 'AB-1', 8, 'P', 'A', 100, 10, 10)"));
    auto art = artikel(QStringLiteral("AB-1"));
    auto t = reiter<TFArtikel_Einkauf>();
    t->_Laden(QStringLiteral("AB-1"), art.get(), {});
    EXPECT_EQ(t->gb_Preise->title(), QStringLiteral("Einkaufspreise [Anzahl: 2]"));
    // price quantity 0 counts as 1, a missing discount as 0
    EXPECT_DOUBLE_EQ(t->qry_Preise->fieldByName(QStringLiteral("NETTOPREIS")).asDouble(), 100);
    t->qry_Preise->next();
    EXPECT_DOUBLE_EQ(t->qry_Preise->fieldByName(QStringLiteral("NETTOPREIS")).asDouble(), 9);
    // by supplier, descending: the names descending
    t->rg_Sortierung->button(1)->setChecked(true);
    t->rb_Absteigend->setChecked(true);
    t->_Speichern();
    // Zander has the lower number, 7 against Abel's 8, so a descending sort by number would show
    // Abel first.
    EXPECT_EQ(t->qry_Preise->fieldByName(QStringLiteral("SUCHNAME")).asString(), QStringLiteral("Zander"));
    // a new price takes the main supplier
    t->Neu();
    t->qry_Preise->fieldByName(QStringLiteral("WERT")).setAsDouble(12);
    EXPECT_TRUE(t->_Speichern());
    // Nothing but the value was entered: supplier 7 comes from the article row, and "P" and "A"
    // are the kinds the list selects, so the new price shows up in it and the count rises to 3.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERANTENNR || '|' || TYP || '|' || KZ || '|' || BERECHERLEDIGT from "
                                    "PREISE_EK where WERT = 12"))
                  .toString(),
              QStringLiteral("7|P|A|N"));
    EXPECT_EQ(t->gb_Preise->title(), QStringLiteral("Einkaufspreise [Anzahl: 3]"));
    // without a main supplier the new price has none
    auto ohne = reiter<TFArtikel_Einkauf>();
    // Built by hand on m_ta, because artikel() would replace that transaction while art still uses
    // it. It has no update statement, as nothing is posted through it here.
    auto art2 = std::make_unique<mv::db::Query>();
    art2->setDatabase(m_db.get());
    art2->setTransaction(m_ta.get());
    art2->setSql(QStringLiteral("select A.* from ARTIKEL A where A.ARTIKELNR = 'AB-2'"));
    art2->open();
    ohne->_Laden(QStringLiteral("AB-2"), art2.get(), {});
    EXPECT_EQ(ohne->gb_Preise->title(), QStringLiteral("Einkaufspreise [Anzahl: 0]"));
    ohne->Neu();
    ohne->qry_Preise->fieldByName(QStringLiteral("WERT")).setAsDouble(13);
    EXPECT_TRUE(ohne->_Speichern());
    EXPECT_TRUE(scalar(QStringLiteral("select LIEFERANTENNR from PREISE_EK where WERT = 13")).isNull());
    // deleting asks; "Nein" keeps the row
    m_boxen->answer(mv::vcl::mrNo);
    // The answer is scripted before the call, since the question comes up inside Loeschen().
    ohne->Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where ARTIKELNR = 'AB-2'")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    ohne->Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where ARTIKELNR = 'AB-2'")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReiterFenster, SalesPricesTakeTheArticlesCustomer)
{
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, KUNDENNR) values (1, 'AB-1', '10001')"));
    auto art = artikel(QStringLiteral("AB-1"));
    // kunde is the customer handed to _Laden(); wert is the price entered and also what the stored
    // row is found by.
    struct Fall {
        const char* kunde;
        double wert;
        const char* gespeichert;
    };
    // The article row names customer 10001 in both cases, but the handed value decides: an empty
    // one gives a price without customer. The rest are the defaults of a new price, down to
    // quantity 1 and LFDNR 0.
    const Fall faelle[] = {{"10001", 5, "10001|P|Preis|I|N|Normal|1|0"}, {"", 6, "|P|Preis|I|N|Normal|1|0"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kunde);
        auto t = reiter<TFArtikel_Verkauf>();
        t->_Laden(QStringLiteral("AB-1"), art.get(), {{QStringLiteral("KUNDENNR"), QString::fromLatin1(f.kunde)}});
        t->Neu();
        t->qry_Preise->fieldByName(QStringLiteral("WERT")).setAsDouble(f.wert);
        EXPECT_TRUE(t->_Speichern());
        // coalesce() is needed because one null would make the whole concatenation null; the cast
        // drops the decimals of the quantity.
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(KUNDENNR, '') || '|' || TYP || '|' || WERTART || '|' || "
                                        "BERECHTYP || '|' || BERECHERLEDIGT || '|' || PREISART || '|' || "
                                        "cast(ABMENGE as integer) || '|' || LFDNR from PREISE where WERT = %1")
                             .arg(f.wert))
                      .toString(),
                  QString::fromLatin1(f.gespeichert));
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The purchasing tab lists the article's purchase-document positions,
// newest first and coloured by document kind, and its goods receipts; the
// sales tab its invoice positions. Rows of other articles and of materials
// stay out.
TEST_F(ReiterFenster, PurchasingAndSalesListTheArticlesDocuments)
{
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR) values (1, 'AB-1')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (7, 'Zander')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Anton')"));
    // One purchase document with its kind, flags and due date. The dates rise with nr, so newest
    // first means 5 down to 1. Document 4 carries both flags, which tests that the call-off colour
    // wins over the blanket one.
    struct Beleg {
        int nr;
        const char* art;
        const char* mk;
        const char* abruf;
        const char* termin;
    };
    const Beleg belege[] = {{1, "A", "N", "N", "2026-01-01"},
                            {2, "F", "N", "N", "2026-02-01"},
                            {3, "B", "J", "N", "2026-03-01"},
                            {4, "B", "J", "J", "2026-04-01"},
                            {5, "B", "N", "N", "2026-05-01"}};
    for (const Beleg& b : belege) {
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (%1, 7, '%2', '%3', "
                            "'%4')")
                 .arg(b.nr)
                 .arg(QLatin1String(b.art), QLatin1String(b.mk), QLatin1String(b.abruf)));
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, TERMIN) values "
                            "(%1, %1, 1, 'A', 'AB-1', 10, '%2')")
                 .arg(b.nr)
                 .arg(QLatin1String(b.termin)));
    }
    // a material of the same number and another article stay out
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR) values (6, 5, 2, 'M', "
                        "'AB-1')"));
    // This position stays out of AB-1's list and reappears below as the only one of AB-2.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR) values (7, 5, 3, 'A', "
                        "'AB-2')"));
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, KENNZEICHEN, TEILENR, LDATUM, LMENGE, LIEFERANTENNR) values (1, "
                        "'A', 'AB-1', '2026-01-10', 4, 7)"));
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, KENNZEICHEN, TEILENR, LDATUM, LMENGE, LIEFERANTENNR) values (2, "
                        "'A', 'AB-1', '2026-02-10', 6, 7)"));
    // The material receipt has the latest date, so it would head the list if it were let in.
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, KENNZEICHEN, TEILENR, LDATUM, LMENGE) values (3, 'M', 'AB-1', "
                        "'2026-03-10', 1)"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, KUNDENNR, DRUCKDATUM) values (900, '10001', '2026-01-15')"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, KUNDENNR, DRUCKDATUM) values (901, '10001', '2026-02-15')"));
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, ARTIKELNR, RMENGE, EPREIS, GPREIS) values (1, "
                        "900, 1, 'AB-1', 2, 10, 20)"));
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, ARTIKELNR, RMENGE, EPREIS, GPREIS) values (2, "
                        "901, 3, 'AB-1', 1, 12, 12)"));
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, ARTIKELNR) values (3, 901, 4, 'AB-2')"));
    auto art = artikel(QStringLiteral("AB-1"));

    auto e = reiter<TFArtikel_Einkauf>();
    e->_Laden(QStringLiteral("AB-1"), art.get(), {});
    ASSERT_EQ(e->grd_Bestellungen->Count(), 5);
    EXPECT_EQ(e->grd_Bestellungen->GetAsStringByIndex(0, QStringLiteral("BESTNR")), QStringLiteral("5"));
    EXPECT_EQ(e->grd_Bestellungen->GetAsStringByIndex(0, QStringLiteral("SUCHNAME")), QStringLiteral("Zander"));
    // newest first: 5 plain, 4 call-off, 3 blanket, 2 requisition, 1 enquiry
    const mv::comp::TColor farben[] = {-1, mv::comp::clInfoBk, mv::comp::clYellow, mv::comp::RGBColor(128, 128, 192),
                                       mv::comp::RGBColor(0, 255, 255)};
    // The colour is asked for by record number, which is first looked up from the row's index. The
    // two guards make sure that the record is known and the cells are built before the lookup. The
    // -1 expected for document 5 means no colour of its own.
    for (int i = 0; i < 5; ++i) {
        const mv::comp::TwowDBGridDataLink& link = e->grd_Bestellungen->DataLink();
        ASSERT_GE(link.RecNoOfIndex(i), 0);
        ASSERT_FALSE(link.Cells.empty());
        EXPECT_EQ(link.CellColor(link.RecNoOfIndex(i), 0), farben[i]) << i;
    }
    ASSERT_EQ(e->grd_Lieferungen->Count(), 2);
    EXPECT_DOUBLE_EQ(e->grd_Lieferungen->GetAsFloatByIndex(0, QStringLiteral("LMENGE")), 6);
    // another article: the lists follow, an empty number empties them
    e->_Laden(QStringLiteral("AB-2"), art.get(), {});
    EXPECT_EQ(e->grd_Bestellungen->Count(), 1);
    EXPECT_EQ(e->grd_Lieferungen->Count(), 0);
    e->_Laden(QString(), art.get(), {});
    EXPECT_EQ(e->grd_Bestellungen->Count(), 0);

    auto v = reiter<TFArtikel_Verkauf>();
    v->_Laden(QStringLiteral("AB-1"), art.get(), {});
    ASSERT_EQ(v->grd_Rechnungen->Count(), 2);
    EXPECT_EQ(v->grd_Rechnungen->GetAsStringByIndex(0, QStringLiteral("RECHNR")), QStringLiteral("901"));
    EXPECT_EQ(v->grd_Rechnungen->GetAsStringByIndex(0, QStringLiteral("SUCHNAME")), QStringLiteral("Anton"));
    EXPECT_DOUBLE_EQ(v->grd_Rechnungen->GetAsFloatByIndex(1, QStringLiteral("GPREIS")), 20);

    // the purchase document is another area's window
    m_boxen->answer(mv::vcl::mrYes);
    e->_Laden(QStringLiteral("AB-1"), art.get(), {});
    // The yes scripted above is waiting in case the button asks something first. TFBestell is not
    // available here, so the last box names the missing window.
    e->btn_NeueBestellung->click();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFBestell")));

    // the number's title opens the purchase document, "Wareneingänge" the
    // receipts of the article: each with its record as the window's key
    {
        // Stands in for both windows while this block runs and notes each opening with its key.
        // After loading the first row is current, hence document 5; the receipts are opened with
        // the article number instead.
        artikeltest::TFremdfenster fremd({QStringLiteral("TFBestell"), QStringLiteral("TFLieferscheinEK")});
        e->grd_Bestellungen->OnTitleClick(*e->grd_Bestellungen, QStringLiteral("BESTNR"));
        e->btn_Wareneingangsliste->click();
        EXPECT_EQ(fremd.geoeffnet,
                  (QStringList{QStringLiteral("TFBestell 5"), QStringLiteral("TFLieferscheinEK AB-1")}));
    }
    // The global key is empty again, so the next window cannot open on a record meant for this
    // one.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace


namespace {

// The page goes (its form freed, as the article form frees its pages)
// while a text cannot be written: the user is told once, and nothing is
// written.
TEST_F(ReiterFenster, DescriptionsTabGoingTellsATextThatCannotBeWritten)
{
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG) values (2, 'EN', 'Englisch')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR) values (1, 'AB-1')"));
    exec(QStringLiteral("create exception E_FREMDTEXT_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger FREMDTEXT_TEST for ARTIKEL_BEZEICHNUNG before insert as begin exception "
                        "E_FREMDTEXT_TEST; end"));
    auto art = artikel(QStringLiteral("AB-1"));
    auto t = reiter<TFArtikel_Beschreibung>();
    t->_Laden(QStringLiteral("AB-1"), art.get(), {});
    t->re_Bezeichnung->setRtfText(QStringLiteral("shaft"));
    // Typing alone reports nothing; freeing the page is what brings the failed write to light.
    ASSERT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // Frees the page with the text still pending. The write is attempted on the way out, so the
    // article dataset is kept alive until after this point.
    t.reset();
    // Exactly one report: the failed write must not be told a second time while the form is taken
    // down.
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFArtikel_Beschreibung._Bezeichnung_Speichern()"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Fehler beim Speichern der Fremdsprachentexte.")))
        << berichtTexte().first().toStdString();
    // The typed text is gone with the page, since the trigger was still in place when the write
    // was tried.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL_BEZEICHNUNG")), 0);
}

} // namespace
