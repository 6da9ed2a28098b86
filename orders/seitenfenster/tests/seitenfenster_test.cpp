// The side windows of an order position against the demo database: the
// parts status of the disposed demo position, the running orders of its
// article and the documents of a position; colours and texts of the lists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTabWidget>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/grid/gridconfig.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/globals.h"
#include "core/services/shellstart.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "schema/testing/testdatabase.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "orders/aktionen/positionsaktionen.h"
#include "orders/daten/dataauftrag.h"
#include "orders/seitenfenster/fauftragbelege.h"
#include "orders/seitenfenster/fauftragteilestatus.h"
#include "orders/seitenfenster/faufliefuebersicht.h"
#include "orders/seitenfenster/faufrechuebersicht.h"
#include "orders/seitenfenster/fkundaufinfertigung.h"
#include "orders/seitenfenster/seitenfenster.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"

// Declared here so that SetUp can fill the register itself before a test opens a window by its
// class name.
void Formulare_Auftragsseiten_Registrieren(TFormularRegister& r);

namespace {

using namespace auftragseiten;

// Runs each coloured kind through _Teileart_Farbe, then "A" and the empty text, which match no
// branch and must come back with an invalid background.
TEST(Auftragsseiten, PartKindColours)
{
    struct Fall {
        const char* art;
        QColor hinten;
        QColor schrift;
    };
    const Fall faelle[] = {{"B", QColor(128, 255, 128), Qt::black}, {"E", QColor(100, 177, 255), Qt::white},
                           {"K", QColor(255, 255, 128), Qt::black}, {"D", QColor(128, 128, 128), Qt::black},
                           {"M", QColor(255, 196, 196), Qt::black}, {"A", QColor(), Qt::black},
                           {"", QColor(), Qt::black}};
    for (const Fall& f : faelle) {
        const TZellfarbe z = _Teileart_Farbe(QLatin1String(f.art));
        EXPECT_EQ(z.Hintergrund, f.hinten) << f.art;
        // The text colour is compared only where a background is set, because without one the
        // whole colour is ignored when a cell is painted.
        if (f.hinten.isValid())
            EXPECT_EQ(z.Schrift, f.schrift) << f.art;
    }
}

TEST(Auftragsseiten, ZeroCellsAndDocumentTexts)
{
    struct Null {
        const char* text;
        bool null;
    };
    // "0,00" is a zero only through the German fallback in zahl. The empty text and "abc" fail
    // both readings, so they are not zeros and would stay visible in a cell.
    for (const Null& n : {Null{"0", true}, Null{"0.0", true}, Null{"-0", true}, Null{"0,00", true}, Null{"2.5", false}, Null{"", false},
                          Null{"abc", false}})
        EXPECT_EQ(_Nullwert(QLatin1String(n.text)), n.null) << n.text;

    // the production grade of a document: "#,##0 %" above 0, else empty
    EXPECT_EQ(_Fertigungsgrad_Text(QStringLiteral("1234.4")), QStringLiteral("1.234 %"));
    // Zero and -1 are numbers stopped by the "above 0" test, while the empty text on the line
    // after them already fails the conversion; all three end as an empty cell.
    EXPECT_EQ(_Fertigungsgrad_Text(QStringLiteral("0")), QString());
    EXPECT_EQ(_Fertigungsgrad_Text(QStringLiteral("-1")), QString());
    EXPECT_EQ(_Fertigungsgrad_Text(QString()), QString());
    // The dot is read as the decimal point and written back as a comma: 1500.5 is padded to two
    // decimals and grouped to "1.500,50". A text that is no number passes through untouched.
    EXPECT_EQ(_Menge_Text(QStringLiteral("1500.5")), QStringLiteral("1.500,50"));
    EXPECT_EQ(_Menge_Text(QStringLiteral("viel")), QStringLiteral("viel"));
    EXPECT_EQ(_Datum_Kurz(QStringLiteral("2026-03-15T00:00:00")), QStringLiteral("15.03.26"));
    EXPECT_EQ(_Datum_Kurz(QStringLiteral("irgendwann")), QStringLiteral("irgendwann"));

    // grade colours: 100 green on white text, between yellow, otherwise none
    EXPECT_EQ(_Belegfarbe(100).Hintergrund, QColor(0, 128, 0));
    EXPECT_EQ(_Belegfarbe(100).Schrift, QColor(Qt::white));
    EXPECT_EQ(_Belegfarbe(40).Hintergrund, QColor(255, 255, 0));
    // A grade above 100 is not treated as finished: only exactly 100 is green, so 120 stays
    // without colour just like 0.
    EXPECT_FALSE(_Belegfarbe(120).gesetzt());
    EXPECT_FALSE(_Belegfarbe(0).gesetzt());
}

// Kinds 1 and 2 lead to the same window and differ only in the menu text. Kinds 3 and 0 have no
// case of their own and check the default with its empty class.
TEST(Auftragsseiten, DocumentKindsNameTheirWindow)
{
    struct Fall {
        int art;
        const char* text;
        const char* klasse;
    };
    for (const Fall& f : {Fall{1, "zur Bestellung", "TFBestell"}, Fall{2, "zur Anfrage", "TFBestell"},
                          Fall{5, "zum Lieferschein", "TFLieferscheinLieferant"},
                          Fall{7, "zum Fertigungsauftrag", "TFLagerAuf"}, Fall{8, "zum Auftrag", "TFAuftrag"},
                          Fall{3, "zum Beleg", ""}, Fall{0, "zum Beleg", ""}}) {
        EXPECT_EQ(_Belegziel(f.art).Menuetext, QString::fromUtf8(f.text)) << f.art;
        EXPECT_EQ(_Belegziel(f.art).Klasse, QLatin1String(f.klasse)) << f.art;
    }
}

// Shared ground for the window tests: a database with demo data, a filled form register and a user
// number. Windows are opened through oeffnen, which notes each one so that TearDown can free it. A
// window opened any other way has to be added to m_formen by the test.
class Auftragsseiten_DB : public mv::testing::StammdatenTest {
protected:
    // The demo data is requested in the constructor because it runs before SetUp, where the base
    // does its preparation.
    Auftragsseiten_DB() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_auftrag = std::make_unique<T_dataAuftrag>();
        Formulare_Auftragsseiten_Registrieren(Formularregister());
        // User 7 is the user for every test unless it switches; the layout test changes to 8 to
        // see another user's settings.
        Aktuelle_Benutzernummer = 7;
    }
    void TearDown() override
    {
        // Windows go first, while the register, the order data and the database they may use still
        // exist. A window that has already closed itself is a null pointer here and is skipped, so
        // nothing is freed twice.
        for (mv::vcl::Form* f : m_formen)
            if (f)
                f->free();
        abarbeiten();
        Formularregister().leeren();
        m_auftrag.reset();
        Aktuelle_Benutzernummer = 0;
        // The key globals outlive a test, so they are emptied here; a key left by a failed test
        // would otherwise reach the first window of the next one.
        Formular_Schluessel.clear();
        Formular_Schluessel_2.clear();
        StammdatenTest::TearDown();
    }
    static void abarbeiten()
    {
        // Deferred deletes are sent explicitly because processEvents alone does not deliver them
        // outside a running event loop. Several rounds are made since handling one event can post
        // further ones.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    template <class T>
    T* oeffnen(const QString& klasse, const QString& s1, const QString& s2 = QString())
    {
        // The window is noted before the cast, so it is freed even when it has another type than
        // T. In that case the caller gets null, which the tests catch with ASSERT_NE.
        mv::vcl::Form* f = auftragaktionen::_Fenster_Oeffnen(klasse, nullptr, s1, s2);
        m_formen << f;
        return qobject_cast<T*>(f);
    }
    // Gives one text per row in list order, so a single comparison checks the values, their order
    // and the number of rows together.
    static QStringList spalte(const mv::comp::TwowCustomDBGrid& g, const char* name)
    {
        QStringList l;
        const mv::comp::TwowDBGridDataLink& link = const_cast<mv::comp::TwowCustomDBGrid&>(g).DataLink();
        for (int r = 0; r < link.RecordCount(); ++r)
            l << link.GetAsStringByRecNo(r, QLatin1String(name));
        return l;
    }
    std::unique_ptr<T_dataAuftrag> m_auftrag;
    // QPointer turns null when its window is destroyed, which TearDown relies on for windows that
    // close themselves.
    QList<QPointer<mv::vcl::Form>> m_formen;
};

// Opens order 26003, position 1, and follows it through the tree, the cell colours, the menu and a
// refresh. The expected values come from the demo data, so changing that data means changing them
// here.
TEST_F(Auftragsseiten_DB, PartsStatusOfTheDisposedDemoPosition)
{
    auto* f = oeffnen<TFAuftrag_Teilestatus>(QStringLiteral("TFAuftrag_Teilestatus"), QStringLiteral("26003"),
                                             QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    // Both keys travel to the window through globals. They must be empty once it is open, or the
    // next window would start with them.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    EXPECT_EQ(f->InfoPanel3->Title(), QStringLiteral("Status Fertigung / Einkauf   Auftrag: 26003 - 1"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();

    // the angle with its sheet below it, both shown as a tree
    const mv::comp::TwowDBGrid& g = *f->grdTeile;
    ASSERT_EQ(spalte(g, "OC_TEILENR"), (QStringList{QStringLiteral("WINKEL-40"), QStringLiteral("1")}));
    EXPECT_EQ(g.Count(), 2);
    EXPECT_EQ(g.GetLevelByIndex(0), 1);
    EXPECT_EQ(g.GetLevelByIndex(1), 2);
    // a zero cell is empty, a quantity stays
    EXPECT_EQ(spalte(g, "OD_FERTIGUNGSMENGE"), (QStringList{QStringLiteral("500"), QString()}));
    // The second row shows both sides of the zero rule: its production quantity of 0 becomes an
    // empty cell, while its demand stays and reads "4,17" in German notation with two decimals.
    EXPECT_EQ(spalte(g, "OD_BEDARF"), (QStringList{QStringLiteral("500"), QStringLiteral("4,17")}));

    // the position's own rows are marked, the kinds coloured, the status of
    // a reservation without allotment red
    EXPECT_EQ(_Zellfarbe(g, 0, QStringLiteral("OI_AUFTRAGNR")), QColor(255, 255, 128));
    // The expected backgrounds are those _Teileart_Farbe gives for "E" in the first row and for
    // "M" in the second.
    EXPECT_EQ(_Zellfarbe(g, 0, QStringLiteral("OC_TEILEART")), QColor(100, 177, 255));
    EXPECT_EQ(_Zellfarbe(g, 1, QStringLiteral("OC_TEILEART")), QColor(255, 196, 196));
    // The expected colour is worked out from the grade, reservation and allotment of the same row.
    // This checks that the window colours each row by its own figures; it does not pin the colour
    // values themselves.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(_Zellfarbe(g, r, QStringLiteral("Status")),
                  auftragaktionen::_Teilestatus_Statusfarbe(
                      g.DataLink().GetAsFloatByRecNo(r, QStringLiteral("OD_FERTIGUNGSGRAD")),
                      g.DataLink().GetAsFloatByRecNo(r, QStringLiteral("OD_RESERVIERUNGSMENGE")),
                      g.DataLink().GetAsFloatByRecNo(r, QStringLiteral("OD_ZUTEILUNGSMENGE"))))
            << r;

    // the sheet has no purchase order and no sub-order; it may be ordered
    f->grdTeile->SetIndex(1);
    // No menu is popped up in the test, so its preparation is called by hand. The result depends
    // on the selected row, which is why SetIndex comes before each call.
    f->_Menue_Einstellen();
    EXPECT_FALSE(f->pmBestellungOeffnen->isEnabled());
    EXPECT_FALSE(f->pmUnterauftragTeilestatus->isEnabled());
    EXPECT_TRUE(f->pmOffeneBestellungen->isEnabled());
    // Back on the first row the same menu entry must be disabled again, which shows that the state
    // is set anew for each row and not only switched on once.
    f->grdTeile->SetIndex(0);
    f->_Menue_Einstellen();
    EXPECT_FALSE(f->pmOffeneBestellungen->isEnabled());

    // a refresh reads the same rows again
    exec(QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 450 where TEILENR = 'WINKEL-40'"));
    // The update went straight to the table, so the list still holds 500 until the click reads it
    // again. The zero in the second row must be emptied again by the reload as well.
    f->AGBAktualisieren->click();
    EXPECT_EQ(spalte(g, "OD_FERTIGUNGSMENGE"), (QStringList{QStringLiteral("450"), QString()}));
}

// Saves a changed column width as user 7, then opens fresh windows as user 7 and as user 8. The
// first must show the saved width and the second the default.
TEST_F(Auftragsseiten_DB, PartsStatusGridKeepsEachUsersLayout)
{
    const auto breite = [this] {
        // Each call opens a new window, since the saved layout has to be seen on opening and not
        // in the grid where it was changed. A window that fails to open gives -1, which matches no
        // real width.
        auto* f = oeffnen<TFAuftrag_Teilestatus>(QStringLiteral("TFAuftrag_Teilestatus"), QStringLiteral("26003"),
                                                 QStringLiteral("1"));
        return f ? f->grdTeile->Columns().Items(1)->Width() : -1;
    };
    auto* a = oeffnen<TFAuftrag_Teilestatus>(QStringLiteral("TFAuftrag_Teilestatus"), QStringLiteral("26003"),
                                             QStringLiteral("1"));
    ASSERT_NE(a, nullptr);
    // The default is measured before the change, so the test does not depend on a fixed width, and
    // the 37 added make the saved value differ from it.
    const int vorgabe = a->grdTeile->Columns().Items(1)->Width();
    a->grdTeile->Columns().Items(1)->SetWidth(vorgabe + 37);
    a->grdTeile->Configuration().SaveConfig(0, QStringLiteral("Standard"));
    EXPECT_EQ(breite(), vorgabe + 37);
    // User 8 has saved nothing, so a width of vorgabe + 37 here would mean that the layout is
    // shared between users.
    Aktuelle_Benutzernummer = 8;
    EXPECT_EQ(breite(), vorgabe);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Auftragsseiten_DB, PartsStatusWithAKeyThatIsNoNumberClosesItself)
{
    // The window destroys itself during the test. A QPointer notices that, while a plain pointer
    // would be left pointing at freed memory in the last check.
    QPointer<TFAuftrag_Teilestatus> f =
        oeffnen<TFAuftrag_Teilestatus>(QStringLiteral("TFAuftrag_Teilestatus"), QStringLiteral("26003"),
                                       QStringLiteral("eins"));
    // Closing is deferred, so right after opening the window still exists and can be asked for its
    // state: marked invalid, keys taken, no row read.
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->Ungueltig);
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    EXPECT_EQ(f->grdTeile->DataLink().RecordCount(), 0);
    // Delivers the pending delete; only after this may the pointer be null.
    abarbeiten();
    EXPECT_TRUE(f.isNull());
}

// Lists article WINKEL-40 first, then its sheet "1" with and without the quantity tick, and last
// the same article after its position was delivered.
TEST_F(Auftragsseiten_DB, RunningOrdersOfAnArticle)
{
    auto* f = oeffnen<TFKundAuf_in_Fertigung>(QStringLiteral("TFKundAuf_in_Fertigung"), QStringLiteral("WINKEL-40"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Laufende Aufträge in Fertigung"));
    EXPECT_EQ(f->ArtikelNr, QStringLiteral("WINKEL-40"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(spalte(*f->grdFertigung, "RAUFTRAGNR"), QStringList{QStringLiteral("26003")});
    EXPECT_EQ(spalte(*f->grdFertigung, "RAUFTRAGPOS"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(f->ip_KundAuf->Title(), QStringLiteral("Laufende Aufträge zu Artikel 'WINKEL-40' [Anzahl: 1]"));

    // the sheet below it is made with quantity 0: listed only without the tick
    f->_Starten(QStringLiteral("1"));
    // The tick is set when the window opens, so the item with quantity 0 is filtered out and the
    // title counts 0 rows.
    EXPECT_EQ(f->ip_KundAuf->Title(), QStringLiteral("Laufende Aufträge zu Artikel '1' [Anzahl: 0]"));
    f->cbMitMenge->setChecked(false);
    // Abfrage takes the tick as its argument, so the list is started again to read with the
    // changed statement.
    f->_Starten(QStringLiteral("1"));
    EXPECT_EQ(spalte(*f->grdFertigung, "RAUFTRAGNR"), QStringList{QStringLiteral("26003")});

    // a delivered position is no longer running
    exec(QStringLiteral("update AUFPOS set LIEFERKZ = 'J' where AUFTRAGNR = 26003 and AUFPOS = 1"));
    f->btn_Aktualisieren->click();
    // The tick is still off, so the quantity cannot be what removes the row; only the delivery
    // mark can. The title shows that the refresh kept article "1".
    EXPECT_EQ(f->grdFertigung->DataLink().RecordCount(), 0);
    EXPECT_EQ(f->ip_KundAuf->Title(), QStringLiteral("Laufende Aufträge zu Artikel '1' [Anzahl: 0]"));
}

TEST_F(Auftragsseiten_DB, RunningOrdersFollowAnOrderDeliveredElsewhere)
{
    auto* f = oeffnen<TFKundAuf_in_Fertigung>(QStringLiteral("TFKundAuf_in_Fertigung"), QStringLiteral("WINKEL-40"));
    ASSERT_NE(f, nullptr);
    // The list must hold the row at this point, or the later check for zero rows would pass
    // without the notice having done anything.
    ASSERT_EQ(spalte(*f->grdFertigung, "RAUFTRAGNR"), QStringList{QStringLiteral("26003")});
    // the position is delivered by another window: its notice empties the list
    exec(QStringLiteral("update AUFPOS set LIEFERKZ = 'J' where AUFTRAGNR = 26003 and AUFPOS = 1"));
    // The update alone does not reach the window; the notice with order and position does. The
    // list is checked straight afterwards without processing events, so the reload has to happen
    // within this call.
    aenderung::melden(aenderung::Auftrag{26003, 1});
    EXPECT_EQ(f->grdFertigung->DataLink().RecordCount(), 0);
    EXPECT_EQ(f->ip_KundAuf->Title(), QStringLiteral("Laufende Aufträge zu Artikel 'WINKEL-40' [Anzahl: 0]"));
}

// Exports the list to a file and then prints it, both without a user: one driver answers the file
// dialog and another the print dialog. Both outputs are read back and must hold the row shown in
// the grid.
TEST_F(Auftragsseiten_DB, RunningOrdersExportedAndPrintedAsListed)
{
    auto* f = oeffnen<TFKundAuf_in_Fertigung>(QStringLiteral("TFKundAuf_in_Fertigung"), QStringLiteral("WINKEL-40"));
    ASSERT_NE(f, nullptr);
    const QString ordner = mv::testing::ownTestDir() + QLatin1Char('/');
    // The driver acts in the user's place: it picks the file name, and its true return lets the
    // export go on. It refers to a local variable of the test and is therefore removed right after
    // the export.
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(ordner + QStringLiteral("fertigung.csv"));
        return true;
    });
    f->CSV_Export();
    _Datei_Dialog_Treiber_Setzen(nullptr);
    QFile csv(ordner + QStringLiteral("fertigung.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString zeilen = QString::fromUtf8(csv.readAll());
    // "AuftragsNr" is the column's heading and not its field name RAUFTRAGNR, so this shows that
    // the file carries a heading line; the next check looks for the row itself.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("AuftragsNr"))) << zeilen.toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("26003"))) << zeilen.toStdString();

    // the print reads the demo firm's report entry and the same rows
    T_dataReport report;
    // The global points to an object on this test's stack, so it has to be reset before the test
    // ends.
    _dataReport = &report;
    Aktuelles_Benutzerverzeichnis = ordner;
    Report_Verzeichnis = QDir(QStringLiteral(MV_SEITENFENSTER_PROJECTS)).absolutePath() + QLatin1Char('/');
    // Answers every modal form while it is set. Forms other than the print dialog are cancelled,
    // so an unexpected one cannot leave the test waiting for input.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // Every listed report is ticked, so the test does not depend on which entry comes first or
        // is preselected. The document page is then chosen so that the output ends up as a PDF in
        // the test's directory.
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    // Collects the text of all PDFs in the directory and deletes them, so the next call sees only
    // what was printed in between.
    const auto pdfs = [&] {
        QString text;
        for (const QString& p : QDir(ordner).entryList({QStringLiteral("*.pdf")})) {
            text += pdfText(ordner + p);
            QFile::remove(ordner + p);
        }
        return text;
    };
    EXPECT_TRUE(f->_Tabelle_Drucken());
    QString text = pdfs();
    EXPECT_TRUE(text.contains(QStringLiteral("Laufende Aufträge in Fertigung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WINKEL-40")));
    EXPECT_TRUE(text.contains(QStringLiteral("26003")));
    EXPECT_TRUE(text.contains(QStringLiteral("Aufträge: 1"))) << text.toStdString();
    // the sheet is made with quantity 0: printed only without the tick, as listed
    f->_Starten(QStringLiteral("1"));
    // With the tick set, article "1" has no rows, and an empty list must answer false instead of
    // printing.
    EXPECT_FALSE(f->_Tabelle_Drucken());
    f->cbMitMenge->setChecked(false);
    f->_Starten(QStringLiteral("1"));
    EXPECT_TRUE(f->_Tabelle_Drucken());
    text = pdfs();
    // The PDFs of the first print were removed by the earlier call, so this number can only come
    // from the second one.
    EXPECT_TRUE(text.contains(QStringLiteral("26003"))) << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The driver, both directories and the report pointer are global and are put back here; the
    // pointer above all, because report is destroyed when the test returns.
    mv::vcl::Form::setModalDriver(nullptr);
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    _dataReport = nullptr;
}

// Gives position 2 a purchase order and checks its row, menu text and branch to the purchase
// window. Position 1 without documents and position 99, which does not exist, then show the two
// kinds of empty result.
TEST_F(Auftragsseiten_DB, DocumentsOfAPosition)
{
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, DATUM) values (7001, 'B', CURRENT_DATE)"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, AUFTRAGNR, AUFPOS, AUFART, TEILENR, BMENGE, "
                        "LMENGE, LIEFERKZ) values (70011, 7001, 1, 26003, 2, 'K', 'LASCHE-60', 200, 0, 'N')"));
    auto* f = oeffnen<TFAuftragBelege>(QStringLiteral("TFAuftragBelege"), QStringLiteral("26003"), QStringLiteral("2"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->AuftragNr, 26003);
    EXPECT_EQ(f->AufPos, 2);
    // read once the timer ran
    EXPECT_TRUE(f->Timer->isActive());
    QElapsedTimer uhr;
    uhr.start();
    // The events have to run for the timer to fire. The limit of 30 seconds ends the loop if it
    // never stops, so the checks below fail instead of the test hanging.
    while (f->Timer->isActive() && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->ip_Belege->Title(), QStringLiteral("Belege zu Auftrag 26003, Position 2"));
    const mv::comp::TwowDBGrid& g = *f->wowgrd_Belege;
    EXPECT_EQ(spalte(g, "BELEGNR"), QStringList{QStringLiteral("7001")});
    // The list gives kind 1, although the head was saved with 'B'. That number is what _Belegziel
    // turns into "zur Bestellung" below.
    EXPECT_EQ(spalte(g, "BELEGART"), QStringList{QStringLiteral("1")});
    f->_Menue_Einstellen();
    EXPECT_EQ(f->pmBeleg->text(), QStringLiteral("zur Bestellung"));
    // the branch hands the purchase window its number; nothing stays behind
    // for the next window opened
    TFormularSchluessel gesehen;
    // A plain form is registered under the purchase window's class name. Its key is noted while it
    // is being made, because the global is already empty again when _Zum_Beleg returns.
    Formularregister().registrieren(QStringLiteral("TFBestell"), [&gesehen](QWidget* o) -> mv::vcl::Form* {
        auto* w = mv::vcl::createForm<mv::vcl::Form>(o);
        w->setClassName(QStringLiteral("TFBestell"));
        gesehen = _Formularschluessel(w);
        return w;
    });
    f->_Zum_Beleg();
    EXPECT_EQ(gesehen.Schluessel, QStringLiteral("7001"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    // This window was opened by _Zum_Beleg and not by oeffnen, so it is added by hand for TearDown
    // to free.
    if (mv::vcl::Form* bestellung = Formularregister().letzteInstanz(QStringLiteral("TFBestell")))
        m_formen << bestellung;

    // a position without documents: one row with empty document columns
    f->AufPos = 1;
    f->_Belege_Laden();
    // This is a list with one empty text, not an empty list: the row is there and only its
    // document columns have no value. With no kind to go by, the menu falls back to "zum Beleg".
    EXPECT_EQ(spalte(g, "BELEGNR"), QStringList{QString()});
    f->_Menue_Einstellen();
    EXPECT_EQ(f->pmBeleg->text(), QStringLiteral("zum Beleg"));
    // a position that does not exist: nothing
    f->AufPos = 99;
    f->_Belege_Laden();
    // Unlike position 1 above, a missing position yields no row at all.
    EXPECT_EQ(g.DataLink().RecordCount(), 0);
}

TEST_F(Auftragsseiten_DB, DeliveriesOfOnePositionOrOfTheWholeOrder)
{
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, AUFTRAGNR) values (97001, '10003', 26003)"));
    struct Zeile {
        int nummer, lspos, aufpos;
        double menge;
    };
    // a delivery-note line numbered 0 never shows
    for (const Zeile& z : {Zeile{970011, 1, 1, 100}, Zeile{970012, 2, 2, 50}, Zeile{970013, 0, 1, 7}})
        exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE) "
                            "values (%1, 97001, %2, 26003, %3, %4)")
                 .arg(z.nummer)
                 .arg(z.lspos)
                 .arg(z.aufpos)
                 .arg(z.menge));
    // a text line is not offered
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELBEZ) values (990, 26003, 9, "
                        "'T', 'Hinweis')"));
    auto* f = oeffnen<TFAufLiefUebersicht>(QStringLiteral("TFAufLiefUebersicht"), QStringLiteral("26003"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->caption(), QStringLiteral("Auftragspositionen Lieferungsübersicht"));
    EXPECT_EQ(f->ip_Auftragsdaten->Title(), QStringLiteral("Auftragsdaten Auftrag 26003"));
    // The walk leaves the query behind its last row. That is why qryAufpos is set back to its
    // first row below before the deliveries of a position are read.
    const auto werte = [](mv::db::Query* q, const char* feld) {
        QStringList l;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QLatin1String(feld)).asString();
        return l;
    };
    // Position 9 was inserted with price kind 'T' and must be missing, so only the two demo
    // positions remain.
    EXPECT_EQ(werte(f->qryAufpos, "AUFPOS"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // the first position's deliveries; moving on reads the next one's
    f->qryAufpos->first();
    EXPECT_EQ(werte(f->qryLiefPos, "LIEFERSCHEINPOS"), QStringList{QStringLiteral("1")});
    f->qryAufpos->next();
    EXPECT_EQ(werte(f->qryLiefPos, "LIEFERSCHEINPOS"), QStringList{QStringLiteral("2")});
    f->rbAllePositionen->setChecked(true);
    // Lines of both positions appear now. The line numbered 0 stays hidden here too, so the rule
    // does not depend on the chosen view.
    EXPECT_EQ(werte(f->qryLiefPos, "LIEFERSCHEINPOS"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}


// Checks the sums by position and for the whole order with figures that expose double counting:
// one invoice with several rows and two payments, and a pro-forma invoice that is listed but not
// added.
TEST_F(Auftragsseiten_DB, InvoicesOfOnePositionOrOfTheWholeOrderWithTheirSums)
{
    // invoice 97101 (two rows of position 1, one of position 2) paid 100 in
    // two payments; pro-forma invoice 97102 of position 1 counts nothing
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, DRUCKDATUM) values (97101, 'R', '10003', "
                        "current_date)"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR) values (97102, 'P', '10003')"));
    struct Zeile {
        int nummer, rechnr, rechpos, aufpos;
        const char* preisart;
        double menge, gesamt;
    };
    for (const Zeile& z : {Zeile{971011, 97101, 1, 1, "A", 10, 200}, Zeile{971012, 97101, 2, 1, "P", 1, 15},
                           Zeile{971013, 97101, 3, 2, "A", 5, 50}, Zeile{971021, 97102, 1, 1, "A", 3, 60}})
        exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, AUFTRAGNR, AUFPOS, PREISART, RMENGE, GPREIS) "
                            "values (%1, %2, %3, 26003, %4, '%5', %6, %7)")
                 .arg(z.nummer)
                 .arg(z.rechnr)
                 .arg(z.rechpos)
                 .arg(z.aufpos)
                 .arg(QLatin1String(z.preisart))
                 .arg(z.menge)
                 .arg(z.gesamt));
    // The first value is the payment's own number, the second the invoice. Both payments therefore
    // belong to invoice 97101, with 60 + 40 = 100, although one of them is numbered 97102 like the
    // pro-forma invoice.
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (97101, 97101, 60, 0)"));
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (97102, 97101, 40, 0)"));

    auto* f = oeffnen<TFAufRechUebersicht>(QStringLiteral("TFAufRechUebersicht"), QStringLiteral("26003"),
                                           QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    f->show();
    const auto werte = [f](const char* feld) {
        QStringList l;
        for (f->QRechpos->first(); !f->QRechpos->eof(); f->QRechpos->next())
            l << f->QRechpos->fieldByName(QLatin1String(feld)).asString();
        return l;
    };
    EXPECT_EQ(f->caption(), QStringLiteral("Übersicht über Rechnungen und Auftragspositionen"));
    ASSERT_TRUE(f->rb_EinePos->isChecked());
    EXPECT_EQ(f->QryAufPos->fieldByName(QStringLiteral("AUFPOS")).asInteger(), 1);
    // Rows 1 and 2 come from invoice 97101 and the last 1 from pro-forma invoice 97102: it is
    // shown in the list even though the sums leave it out.
    EXPECT_EQ(werte("RECHPOS"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    // quantity of article rows and value without the pro-forma invoice;
    // the payments of invoice 97101 once, though it has two rows here
    EXPECT_DOUBLE_EQ(f->Summen().Menge, 10);
    // 200 + 15 = 215. The row of price kind "P" adds its 15 to the value but not its 1 to the
    // quantity, which stays at 10; the 60 of the pro-forma invoice is missing from the value.
    EXPECT_DOUBLE_EQ(f->Summen().Wert, 215);
    EXPECT_DOUBLE_EQ(f->Summen().Zahlungen, 100);
    EXPECT_EQ(f->lbl_Rechnungswert->text(), QStringLiteral("215,00"));

    f->QryAufPos->next();  // position 2
    EXPECT_EQ(werte("RECHNR"), QStringList{QStringLiteral("97101")});
    // Only row 3 of invoice 97101 belongs to position 2, so moving the position query has to bring
    // the sum down to its 50.
    EXPECT_DOUBLE_EQ(f->Summen().Wert, 50);
    f->rb_AllePos->setChecked(true);
    // All four inserted rows are listed, the pro-forma one included.
    EXPECT_EQ(werte("RECHNR").size(), 4);
    // The quantity is 10 + 5 = 15 and the value 215 + 50 = 265. The payments stay at 100, although
    // invoice 97101 now has three rows in the list.
    EXPECT_DOUBLE_EQ(f->Summen().Menge, 15);
    EXPECT_DOUBLE_EQ(f->Summen().Wert, 265);
    EXPECT_DOUBLE_EQ(f->Summen().Zahlungen, 100);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// Both overviews are open on position 2 while rows are written straight into the tables. They must
// stay unchanged on a foreign notice and show the new rows on the matching ones, without losing
// their position.
TEST_F(Auftragsseiten_DB, SavedDeliveriesAndInvoicesShowInTheOpenOverviewsWithoutReload)
{
    // Only the heads exist at first. With no lines for position 2, both lists start empty, so
    // anything seen later has come in through a notice.
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, AUFTRAGNR) values (97001, '10003', 26003)"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR) values (97101, 'R', '10003')"));
    auto* lief = oeffnen<TFAufLiefUebersicht>(QStringLiteral("TFAufLiefUebersicht"), QStringLiteral("26003"));
    auto* rech = oeffnen<TFAufRechUebersicht>(QStringLiteral("TFAufRechUebersicht"), QStringLiteral("26003"),
                                              QStringLiteral("2"));
    ASSERT_NE(lief, nullptr);
    ASSERT_NE(rech, nullptr);
    rech->show();
    // This window takes only the order number as its key, so position 2 is selected by hand; the
    // invoice window received it as its second key.
    lief->qryAufpos->locate(QStringLiteral("AUFPOS"), 2);
    EXPECT_TRUE(lief->qryLiefPos->isEmpty());
    EXPECT_TRUE(rech->QRechpos->isEmpty());

    // another window saves a delivery and an invoice of position 2
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE) "
                        "values (970011, 97001, 1, 26003, 2, 5)"));
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, AUFTRAGNR, AUFPOS, PREISART, RMENGE, GPREIS) "
                        "values (971011, 97101, 1, 26003, 2, 'A', 5, 50)"));
    // a notice of another order leaves both alone
    aenderung::melden(aenderung::Auftrag{26001});
    // The new row is already in the table by now, so an empty list shows that the notice for order
    // 26001 caused no reload.
    EXPECT_TRUE(rech->QRechpos->isEmpty());
    // These notices carry the number of the delivery note or invoice and not the order, yet the
    // windows open on order 26003 have to react to them.
    aenderung::melden(aenderung::Lieferschein{97001});
    aenderung::melden(aenderung::Rechnung{97101});
    // both stay on the position they showed
    const auto wert = [](mv::db::Query* q, const char* feld) {
        // A closed or empty query gives 0, which equals none of the expected numbers, so a missing
        // reload shows as a failed comparison.
        return q->active() && !q->isEmpty() ? q->fieldByName(QLatin1String(feld)).asInteger() : 0;
    };
    EXPECT_EQ(wert(lief->qryAufpos, "AUFPOS"), 2);
    EXPECT_EQ(wert(lief->qryLiefPos, "LIEFERSCHEINNR"), 97001);
    EXPECT_EQ(wert(rech->QryAufPos, "AUFPOS"), 2);
    EXPECT_EQ(wert(rech->QRechpos, "RECHNR"), 97101);
    EXPECT_DOUBLE_EQ(rech->Summen().Wert, 50);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace
