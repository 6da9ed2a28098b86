// Automatic notices shown one after the other for a supplier, customer,
// article or order and the document kind at hand, and the print history.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/notices/autohinweis.h"
#include "core/notices/ravedokument_historie.h"
#include "core/services/testing/dienstetest.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

namespace {

// What one notice window displayed, copied while it was open, because the tests compare it after
// the window has been closed.
struct Gezeigt {
    QString caption;
    QString bezeichnung;
    QString text;
    bool dokumentSichtbar = false;
    QString dokument;
};

} // namespace

// Plays the user for modal notices. The driver set in SetUp records each notice in m_gezeigt, lets
// the test act on it through m_beimZeigen and then closes it. A test inserts rows with hinweis(),
// calls one of the _Check_AutoHinweis methods and compares the recorded list.
class HinweisTest : public DiensteTest {
protected:
    void SetUp() override
    {
        DiensteTest::SetUp();
        mv::vcl::Form::setModalDriver([this](mv::vcl::Form& f) {
            auto* h = qobject_cast<TFAutoHinweis*>(&f);
            // Other modal forms are neither recorded nor closed here.
            if (!h)
                return;
            EXPECT_EQ(FAutoHinweis.data(), h);
            // isHidden reports the panel's own state, so the record does not depend on whether the
            // form around it is on screen.
            m_gezeigt.append({h->caption(), h->lblBezeichnung->text(), h->reHinweistext->toPlainText(),
                              !h->ipDokument->isHidden(), h->lblDokument->text()});
            if (m_beimZeigen)
                m_beimZeigen(*h);
            // m_beimZeigen may already have closed the window, as the key test does, so the button
            // is clicked only while the window is still visible.
            if (h->isVisible())
                h->btn_Schliessen->click();
        });
    }
    void TearDown() override
    {
        // The driver captures this fixture and must be removed before the fixture is gone.
        mv::vcl::Form::setModalDriver(nullptr);
        DiensteTest::TearDown();
    }
    // Inserts one notice. `spalten` and `werte` are SQL fragments used as they are, so they need
    // the same number of items, and text values bring their own quotes. A `bez` of "A" gives a
    // notice whose text reads "Hinweis A".
    void hinweis(int nr, const QString& bez, const QString& spalten, const QString& werte)
    {
        // %3 occurs twice and both places receive `bez`. The last call fills %3 and %4 in one
        // pass, so a percent sequence inside `bez` would not be replaced by `werte`.
        exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, HINWEISTEXT, %1) values (%2, '%3', "
                            "'{\\rtf1\\ansi Hinweis %3\\par}', %4)")
                 .arg(spalten)
                 .arg(nr)
                 .arg(bez, werte));
    }
    QStringList bezeichnungen() const
    {
        QStringList l;
        for (const Gezeigt& g : m_gezeigt)
            l << g.bezeichnung;
        return l;
    }
    QList<Gezeigt> m_gezeigt;
    std::function<void(TFAutoHinweis&)> m_beimZeigen;
};

TEST_F(HinweisTest, SupplierNoticesOfTheDocumentKindInTheirOrder)
{
    // Notices 1 and 2 fit supplier 7 with LIEFBEST, notice 3 fits the same supplier only with
    // LIEFRECH, and notice 4 belongs to supplier 8.
    hinweis(1, QStringLiteral("Zeugnis fehlt"), QStringLiteral("LIEFNR, LIEFBEST"), QStringLiteral("7, 'J'"));
    hinweis(2, QStringLiteral("Anlieferung nur vormittags"), QStringLiteral("LIEFNR, LIEFBEST, LIEFWE"),
            QStringLiteral("7, 'J', 'J'"));
    hinweis(3, QStringLiteral("Skonto prüfen"), QStringLiteral("LIEFNR, LIEFRECH"), QStringLiteral("7, 'J'"));
    hinweis(4, QStringLiteral("Anderer Lieferant"), QStringLiteral("LIEFNR, LIEFBEST"), QStringLiteral("8, 'J'"));

    // The key is given in lower case on purpose: it has to select the same notices as LIEFBEST.
    EXPECT_TRUE(m_dg->_Check_AutoHinweis_Lief(7, QStringLiteral("liefbest")));
    // "Anlieferung" comes first although its number is 2 and "Zeugnis" has number 1, so the order
    // is not that of insertion.
    EXPECT_EQ(bezeichnungen(), (QStringList{QStringLiteral("Anlieferung nur vormittags"), QStringLiteral("Zeugnis fehlt")}));
    EXPECT_EQ(m_gezeigt.first().caption, QStringLiteral("Automatischer Hinweis für diesen Lieferanten 7"));
    EXPECT_EQ(m_gezeigt.first().text, QStringLiteral("Hinweis Anlieferung nur vormittags"));

    m_gezeigt.clear();
    EXPECT_TRUE(m_dg->_Check_AutoHinweis_Lief(7, QStringLiteral("LIEFRECH")));
    EXPECT_EQ(bezeichnungen(), QStringList{QStringLiteral("Skonto prüfen")});

    // a key that names no document kind shows every notice of the supplier
    m_gezeigt.clear();
    EXPECT_TRUE(m_dg->_Check_AutoHinweis_Lief(7, QStringLiteral("irgendwas")));
    // Notices 1 to 3 regardless of their flags; notice 4 stays out because the supplier number
    // still applies.
    EXPECT_EQ(m_gezeigt.size(), 3);

    m_gezeigt.clear();
    // No notice of supplier 7 carries this flag. The numbers 0 and -1 give no notice either, even
    // with the key that otherwise shows everything for a supplier.
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_Lief(7, QStringLiteral("LIEFANFRAGE")));
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_Lief(0, QStringLiteral("LIEFBEST")));
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_Lief(-1, QStringLiteral("irgendwas")));
    EXPECT_TRUE(m_gezeigt.isEmpty());
    // Finding nothing is a normal answer, so no error may have been reported.
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_FALSE(m_dg->qryAutoHinweis->active());
}

TEST_F(HinweisTest, CustomerArticleAndOrderNotices)
{
    hinweis(1, QStringLiteral("Kunde"), QStringLiteral("KDNR, KDLIEF"), QStringLiteral("'10001', 'J'"));
    // The doubled quote is SQL escaping: the stored article number is W-12'5, which the lookup
    // below passes with its single quote.
    hinweis(2, QStringLiteral("Artikel"), QStringLiteral("ARTIKELNR, ARTBEST"), QStringLiteral("'W-12''5', 'J'"));
    hinweis(3, QStringLiteral("Auftrag"), QStringLiteral("AUFTRNR, AUFTRRECH"), QStringLiteral("4711, 'J'"));

    EXPECT_TRUE(m_dg->_Check_AutoHinweis_KD(QStringLiteral("10001"), QStringLiteral("kdlief")));
    // The customer exists but its notice is flagged for KDLIEF only, so another document kind
    // finds nothing. The empty customer number in the next call finds nothing either.
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_KD(QStringLiteral("10001"), QStringLiteral("KDRECH")));
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_KD(QString(), QStringLiteral("KDLIEF")));
    EXPECT_TRUE(m_dg->_Check_AutoHinweis_ART(QStringLiteral("W-12'5"), QStringLiteral("ARTBEST")));
    EXPECT_TRUE(m_dg->_Check_AutoHinweis_AUFTR(4711, QStringLiteral("AUFTRRECH")));
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_AUFTR(0, QStringLiteral("AUFTRRECH")));
    // Three of the six calls answer true, and exactly those three left a record, in the order of
    // the calls.
    EXPECT_EQ(bezeichnungen(), (QStringList{QStringLiteral("Kunde"), QStringLiteral("Artikel"), QStringLiteral("Auftrag")}));
    EXPECT_EQ(m_gezeigt[0].caption, QStringLiteral("Automatischer Hinweis für Interessenten/Kunden 10001"));
    EXPECT_EQ(m_gezeigt[1].caption, QStringLiteral("Automatischer Hinweis für Artikel W-12'5"));
    EXPECT_EQ(m_gezeigt[2].caption, QStringLiteral("Automatischer Hinweis für diesen Auftrag 4711"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(HinweisTest, KeysReachTheQueryOnlyAsValues)
{
    hinweis(1, QStringLiteral("Kunde"), QStringLiteral("KDNR, KDLIEF"), QStringLiteral("'10001', 'J'"));
    // Spliced into the SQL text, "0 or 1=1" would make the condition true and show the notice of
    // customer 10001. Bound as a value it is compared as a whole and matches no customer number.
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_KD(QStringLiteral("0 or 1=1"), QStringLiteral("KDLIEF")));
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_ART(QStringLiteral("x' or '1'='1"), QStringLiteral("ARTBEST")));
    EXPECT_TRUE(m_gezeigt.isEmpty());
    // A quote that broke the statement would also answer false, so the empty error list is needed
    // to tell a clean miss from a failed query.
    EXPECT_TRUE(berichte().isEmpty());
}

// A database that cannot be read: the error shown under the routine's
// label with its text, no notice, the query left closed.
TEST_F(HinweisTest, AFailingReadIsShownUnderTheRoutinesLabel)
{
    mv::db::Database kaputt;
    // A path derived from the test database's own, with a suffix for which no file exists, so the
    // read fails on connecting.
    kaputt.setDatabaseName(m_path + QStringLiteral(".gibts_nicht"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
    m_dg->setHauptDatenbank(&kaputt, m_tr.get());
    EXPECT_FALSE(m_dg->_Check_AutoHinweis_AUFTR(4711, QStringLiteral("AUFTRRECH")));
    // The working database goes back in before `kaputt` leaves scope, so the data module does not
    // keep a pointer to a destroyed local. The check above is an EXPECT, which lets this line run
    // even when it fails.
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    EXPECT_TRUE(m_gezeigt.isEmpty());
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("_Check_AutoHinweis_AUFTR"));
    // Only the beginning is compared, because the text after it depends on the database's message.
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Fehler beim ermitteln der autom. Hinweise.")))
        << berichte().first().fehler.toStdString();
    EXPECT_FALSE(m_dg->qryAutoHinweis->active());
}

TEST_F(HinweisTest, DocumentPanelOnlyWithADocumentWhichOpensAsDocument)
{
    const QString pdf = datei(QStringLiteral("doku/Zeichnung.pdf"), "%PDF");
    // The document is stored in two columns, the folder in DOKUMENTPFAD and the file name in
    // DOKUMENT; the opened URL must be the two joined.
    hinweis(1, QStringLiteral("Mit"), QStringLiteral("LIEFNR, LIEFBEST, DOKUMENTPFAD, DOKUMENT"),
            QStringLiteral("7, 'J', '%1', 'Zeichnung.pdf'").arg(QFileInfo(pdf).absolutePath()));
    hinweis(2, QStringLiteral("Ohne"), QStringLiteral("LIEFNR, LIEFBEST"), QStringLiteral("7, 'J'"));
    // Runs after the driver has recorded the notice, and presses the open button only where the
    // document panel is shown.
    m_beimZeigen = [](TFAutoHinweis& h) {
        if (!h.ipDokument->isHidden())
            h.btn_DokumentOeffnen->click();
    };
    EXPECT_TRUE(m_dg->_Check_AutoHinweis_Lief(7, QStringLiteral("LIEFBEST")));
    ASSERT_EQ(m_gezeigt.size(), 2);
    EXPECT_TRUE(m_gezeigt[0].dokumentSichtbar);
    EXPECT_EQ(m_gezeigt[0].dokument, QStringLiteral("Zeichnung.pdf"));
    EXPECT_FALSE(m_gezeigt[1].dokumentSichtbar);
    ASSERT_EQ(m_starter->urls.size(), 1);
    EXPECT_EQ(m_starter->urls.first().toLocalFile(), pdf);

    // a stored program is not started
    const QString skript = datei(QStringLiteral("doku/start.sh"), "#!/bin/sh\n");
    exec(QStringLiteral("update AUTOHINWEISE set DOKUMENT = 'start.sh' where NUMMER = 1"));
    m_gezeigt.clear();
    m_dg->_Check_AutoHinweis_Lief(7, QStringLiteral("LIEFBEST"));
    // The one URL is still the PDF from the first round. The click on the script adds neither a
    // URL nor a started program, and the user sees one message box.
    EXPECT_EQ(m_starter->urls.size(), 1);
    EXPECT_TRUE(m_starter->programme.isEmpty());
    EXPECT_EQ(m_boxen->count(), 1);
    Q_UNUSED(skript);
}

TEST_F(HinweisTest, EnterOrEscapeCloseTheNotice)
{
    hinweis(1, QStringLiteral("A"), QStringLiteral("LIEFNR, LIEFBEST"), QStringLiteral("7, 'J'"));
    hinweis(2, QStringLiteral("B"), QStringLiteral("LIEFNR, LIEFBEST"), QStringLiteral("7, 'J'"));
    int n = 0;
    m_beimZeigen = [&n](TFAutoHinweis& h) {
        // The post-increment sends Escape to the first notice (n is 0) and Return to the second (n
        // is 1). The keys go to the text control, where a text editor could otherwise keep Return
        // for itself.
        mv::vcl::sendKeyClick(h.reHinweistext, n++ == 0 ? Qt::Key_Escape : Qt::Key_Return);
        // The window must be closed as soon as the key has been handled; the driver then skips its
        // own click on the close button.
        EXPECT_FALSE(h.isVisible());
    };
    EXPECT_TRUE(m_dg->_Check_AutoHinweis_Lief(7, QStringLiteral("LIEFBEST")));
    EXPECT_EQ(n, 2);
    // Pending events are worked off first, since a closed form may be deleted through the event
    // queue.
    abarbeiten();
    EXPECT_TRUE(FAutoHinweis.isNull());
}

TEST_F(HinweisTest, PrintHistoryNewestFirstAndEmptyForARecordNeverPrinted)
{
    exec(QStringLiteral("insert into DOKUMENTE_RAVE (NUMMER, FORMULARNR, SATZID, DATEINAME, AUSGABE, BEARBEITER, "
                        "DATUMABLAGE, EMAIL) values (1, 5, '4711', 'Auftragsbestätigung', 'DRUCKER', 'MEIER', "
                        "'2024-03-01 10:00:00', null)"));
    exec(QStringLiteral("insert into DOKUMENTE_RAVE (NUMMER, FORMULARNR, SATZID, DATEINAME, AUSGABE, BEARBEITER, "
                        "DATUMABLAGE, EMAIL) values (2, 5, '4711', 'Auftragsbestätigung', 'EMAIL', 'MEIER', "
                        "'2024-03-02 09:00:00', 'einkauf.werkzeugbau@kunde-mit-langem-namen.example.de')"));
    // Differs from the first two rows in its record key and has the latest date, so it would head
    // the list if the filter on SATZID did not work.
    exec(QStringLiteral("insert into DOKUMENTE_RAVE (NUMMER, FORMULARNR, SATZID, DATEINAME, AUSGABE, BEARBEITER, "
                        "DATUMABLAGE) values (3, 5, '4712', 'Auftragsbestätigung', 'FAX', 'MEIER', "
                        "'2024-03-03 09:00:00')"));
    QList<int> nummern;
    // Starts at -1 so that a 0 can only come from the driver having counted an empty list.
    int zeilen = -1;
    QString caption;
    QStringList abgeschnitten;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* h = qobject_cast<TFRaveDokument_Historie*>(&f);
        // Inside the lambda a failed ASSERT leaves only the lambda, not the test.
        ASSERT_NE(h, nullptr);
        caption = h->caption();
        // every column shows its title and its values whole
        const QFontMetrics werte(h->grdHistorie->Font());
        const QFontMetrics titel(h->grdHistorie->TitleFont());
        for (int c = 0; c < h->grdHistorie->Columns().Count(); ++c) {
            mv::comp::TwowDBGridColumn* s = h->grdHistorie->Columns().Items(c);
            if (!s->Visible())
                continue;
            // The width a column needs is the larger of its title in the title font and its widest
            // value in the cell font. The long e-mail address in row 2 is there to strain the
            // EMAIL column; columns that are too narrow are collected by name.
            int breit = titel.horizontalAdvance(s->Title());
            for (int i = 0; i < h->grdHistorie->Count(); ++i)
                breit = std::max(breit, werte.horizontalAdvance(h->grdHistorie->GetAsStringByIndex(i, s->Name())));
            if (s->Width() < breit)
                abgeschnitten << s->Name();
        }
        nummern.clear();
        // Walks the query itself from its first row, wherever the cursor stood, so the list holds
        // the record numbers in the order the database delivered them.
        for (h->qryHistorie->first(); !h->qryHistorie->eof(); h->qryHistorie->next())
            nummern << h->qryHistorie->fieldByName(QStringLiteral("NUMMER")).asInteger();
        zeilen = h->qryHistorie->recordCount();
        EXPECT_TRUE(h->ta_Historie->active());
        h->btn_Schliessen->click();
    });
    m_dg->_Druck_Historie_Anzeigen(5, QStringLiteral("4711"));
    EXPECT_EQ(caption, QStringLiteral("Druck-Historie"));
    // Row 2 is dated 2 March and row 1 is dated 1 March, so newest first gives 2, 1.
    EXPECT_EQ(nummern, (QList<int>{2, 1}));
    EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(QLatin1Char(' ')).toStdString();
    // The same driver runs again and overwrites `zeilen`, which held 2 after the first call.
    m_dg->_Druck_Historie_Anzeigen(5, QStringLiteral("9999"));
    EXPECT_EQ(zeilen, 0);
    abarbeiten();
    // Counts the history windows still registered with the screen; neither of the two calls may
    // leave one behind.
    int offen = 0;
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
        offen += f->className() == QLatin1String("TFRaveDokument_Historie") ? 1 : 0;
    EXPECT_EQ(offen, 0);
}
