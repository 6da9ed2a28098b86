// The delivery-note position overview against the database: the start
// filter, bound filters, the order value, the shipping costs of the
// highlighted note and the hand-over of a note to a new invoice.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QMenu>
#include <QTreeWidget>

#include "articles/daten/dataartikel.h"

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/vcl/form.h"
#include "platform/win/shell.h"
#include "schema/testing/testdatabase.h"
#include "shipping/daten/tests/lieferscheintest.h"
#include "shipping/lieferpos/fliefuebersicht.h"

// The registration functions are declared by hand here, so each signature has to match its
// definition exactly; a mismatch shows up only when the test is linked.
void Formulare_Lieferpositionen_Registrieren(TFormularRegister& r);
void Formulare_Rechnung_Registrieren(TFormularRegister& r);
void Formulare_Rechnungsdialoge_Registrieren(TFormularRegister& r);
void Formulare_Rechnungsauswahl_Registrieren(TFormularRegister& r);
void Formulare_Rechnungsdaten_Registrieren(TFormularRegister& r);
void Schnittstellen_Rechnung_Registrieren(TFormularRegister& r);

namespace {

// The invoice the overview makes is the invoicing area's: its windows and
// its service are reached by name, as the program does.
class Lieferuebersicht : public mv::testing::LieferscheinTest {
protected:
    // The base fixture comes first because the statements below run through its exec and change
    // order 500. The windows are then registered under their class names, since the tests and the
    // overview reach them by name.
    void SetUp() override
    {
        LieferscheinTest::SetUp();
        Formulare_Lieferpositionen_Registrieren(Formularregister());
        Formulare_Rechnung_Registrieren(Formularregister());
        Formulare_Rechnungsdialoge_Registrieren(Formularregister());
        Formulare_Rechnungsauswahl_Registrieren(Formularregister());
        Formulare_Rechnungsdaten_Registrieren(Formularregister());
        // the note reaches invoicing through its interface
        Schnittstellen_Rechnung_Registrieren(Formularregister());
        // Fetching the module by name only works once the registrations above have run. The
        // fixture owns it until TearDown, so the invoicing service is there during the whole test.
        m_rechnungen.reset(Formularregister().modulErzeugen(QStringLiteral("T_dataRechnung"), nullptr));
        // the order position at 12.50 a piece, 19 % VAT on every article
        exec(QStringLiteral("update AUFPOS set EINZELPREIS = 12.50, PREISMENGE = 1, RABATT = 0, SKONTOFAEHIG = 'J' "
                            "where AUFTRAGNR = 500"));
        exec(QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT, UST_CODE) values (1, 'voll', 19, '19')"));
        // The price row leads to the 19 % rate through USTNR 1, so the rate has to be inserted
        // before it. Its start lies far in the past, which puts it in force on the day the test
        // runs.
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, USTNR, GUELTIGVON, LANDKZ) values (9001, 'S', 1, '2000-01-01', 'D')"));
    }
    // Windows go first, then the invoicing module, then the base fixture, so that no window
    // outlives the service or the database it works with.
    void TearDown() override
    {
        // Freeing one form can delete others it owns. QPointer turns null for those, and the
        // second loop skips them instead of freeing them twice.
        QList<QPointer<mv::vcl::Form>> fenster;
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<mv::vcl::Form*>(w))
                fenster << f;
        for (const auto& f : fenster)
            if (f)
                f->free();
        m_rechnungen.reset();
        LieferscheinTest::TearDown();
    }
    // a note of the order position's open quantity; its number
    int lieferschein()
    {
        // A refused note gives -1 here, and a failed take-over of order 500, position 1, gives -1
        // below, so a caller needs just one check for a number above 0.
        const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
        return uebernehmen(ls, 500, 1) ? ls : -1;
    }
    // The window is created without an owner and is therefore a top-level widget, which is how
    // TearDown finds and frees it. The result is nullptr when the register knows no such class or
    // makes a different one.
    TFLiefUebersicht* oeffnen()
    {
        auto* f = qobject_cast<TFLiefUebersicht*>(Formularregister().erzeugen(QStringLiteral("TFLiefUebersicht"), nullptr));
        if (f)
            f->show();
        return f;
    }
    int zeilenImGitter(TFLiefUebersicht* f) { return f->grd_Liste->DataLink().RecordCount(); }

    std::unique_ptr<QObject> m_rechnungen;
};

// records what the shell would open; nothing runs
class OrdnerOeffner : public mv::win::ShellLauncher {
public:
    // The object hooks itself in for its own lifetime and unhooks in the destructor. A local
    // variable in the test is enough, and the launcher keeps no pointer to it after the test has
    // ended.
    OrdnerOeffner() { mv::win::setShellLauncher(this); }
    ~OrdnerOeffner() override { mv::win::setShellLauncher(nullptr); }
    // Reporting success lets the caller go on as if the folder had been opened, while the local
    // path is kept for the comparison.
    bool openUrl(const QUrl& url) override
    {
        geoeffnet << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
    QStringList geoeffnet;
};

// The window opens empty although the note already exists; the first Aktualisieren fetches the
// row. The expected order value comes from the delivered quantity at 12.50 a piece, so 4 pieces
// would give 50.
TEST_F(Lieferuebersicht, ListsUninvoicedPositionsWithBoundFiltersAndTheirValues)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    TFLiefUebersicht* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cbBerechnet->currentText(), QStringLiteral("nein"));
    EXPECT_EQ(zeilenImGitter(f), 0);
    f->Aktualisieren();
    ASSERT_EQ(zeilenImGitter(f), 1);
    EXPECT_EQ(f->Wert(0, QStringLiteral("LIEFERSCHEINNR")).toInt(), ls);
    const double geliefert = scalar(QStringLiteral("select LIEFMENGE from AUFPOS where NUMMER = 1")).toDouble();
    // The cell holds text that may have a decimal comma, so "50,00" becomes "50.00" before it is
    // parsed. This works for values below 1000; with a thousands point "1.234,50" would turn into
    // "1.234.50", which is no number.
    EXPECT_DOUBLE_EQ(QLocale::c().toDouble(f->Wert(0, QStringLiteral("BESTELLWERT")).toString().replace(',', '.')),
                     geliefert * 12.5);

    struct Fall {
        const char* kunde;
        int berechnet;
        int zeilen;
    };
    // The customer with the note finds 1 row, another customer none. The third text finds nothing
    // because it is compared as one whole value; joined into the statement it would match every
    // customer. With no customer, index 1 leaves out the uninvoiced note and index 0 keeps it.
    for (const Fall& fall : {Fall{"10001", 2, 1}, Fall{"10002", 2, 0}, Fall{"1' or '1'='1", 2, 0}, Fall{"", 1, 0},
                             Fall{"", 0, 1}}) {
        // Both filters are set in every case, so no case depends on what the one before it left in
        // the window.
        f->edKundenNr->setText(QLatin1String(fall.kunde));
        f->cbBerechnet->setCurrentIndex(fall.berechnet);
        f->Aktualisieren();
        EXPECT_EQ(zeilenImGitter(f), fall.zeilen) << fall.kunde << " " << fall.berechnet;
    }
}

// The note gets two cost rows, one checked with 1234.5 and one unchecked with 99. Just the checked
// one may appear in the memo, with the article's number and name and the amount in German
// notation. FRACHT has to exist as an article first, as the name is taken from there.
TEST_F(Lieferuebersicht, ShowsTheCheckedShippingCostsAndHandsTheNoteToAnInvoice)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, TYP) values ('FRACHT', 'Fracht', 'P')"));
    exec(QStringLiteral("insert into LIEFERSCHEIN_VERSANDKOSTEN (NUMMER, LIEFERSCHEINNR, VERSANDKOSTENPOS, ARTIKELNR, "
                        "MENGE, VERSANDKOSTEN, GEPRUEFT) values (1, %1, 1, 'FRACHT', 1, 1234.5, 'J')")
             .arg(ls));
    exec(QStringLiteral("insert into LIEFERSCHEIN_VERSANDKOSTEN (NUMMER, LIEFERSCHEINNR, VERSANDKOSTENPOS, ARTIKELNR, "
                        "MENGE, VERSANDKOSTEN, GEPRUEFT) values (2, %1, 2, 'FRACHT', 1, 99, 'N')")
             .arg(ls));
    TFLiefUebersicht* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->Aktualisieren();
    ASSERT_EQ(zeilenImGitter(f), 1);
    // The row change is called directly, so the memo is filled for the highlighted row without
    // depending on a signal from the grid.
    f->_Zeile_Gewechselt();
    EXPECT_EQ(f->mem_Zusatzkosten->toPlainText(), QStringLiteral("Versandkosten:\nFRACHT Fracht 1.234,50"));

    mv::vcl::Form* rechnung = f->BtRechnungClick();
    ASSERT_NE(rechnung, nullptr);
    EXPECT_EQ(rechnung->className(), QStringLiteral("TFRechnung"));
    // The highest number is the new invoice, because this test makes no other; the count of 1 at
    // the end of the test confirms it.
    const int r = scalar(QStringLiteral("select max(RECHNR) from RECHKOPF")).toInt();
    ASSERT_GT(r, 0);
    EXPECT_EQ(scalar(QStringLiteral("select RECHGUTKZ from RECHKOPF where RECHNR = %1").arg(r)).toString(),
              QStringLiteral("R"));
    // One delivered position and one checked cost row make two invoice lines. A third line would
    // mean that the unchecked costs had been taken over as well.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(r)), 2);
    // The key handed over to the invoice window has been used up, so it cannot reach the next form
    // that is created.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    // "Alle Rechnungen zum Lieferschein anzeigen": the list of the row's note
    f->Aktualisieren();
    // The note is invoiced by now and the start filter "nein" would hide it. Index 0 lists it
    // again, which the button needs for its highlighted row.
    f->cbBerechnet->setCurrentIndex(0);
    f->Aktualisieren();
    ASSERT_EQ(zeilenImGitter(f), 1);
    f->BtRechnungen->click();
    // invoicing's list, known by its class and component names
    mv::vcl::Form* liste = nullptr;
    // Several top-level windows are open at this point: the overview, the invoice and the list.
    // The class name together with visibility picks out the list.
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<mv::vcl::Form*>(w); l && l->isVisible() && l->className() == QLatin1String("TFLiefRechnungen"))
            liste = l;
    ASSERT_NE(liste, nullptr);
    auto* kopf = liste->findChild<mv::comp::TInfoPanel*>(QStringLiteral("ip_Kopf"));
    auto* gitter = liste->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Auswahl"));
    ASSERT_NE(kopf, nullptr);
    ASSERT_NE(gitter, nullptr);
    EXPECT_EQ(kopf->Title(), QStringLiteral("Rechnungen/Gutschriften zu Lieferschein %1").arg(ls));
    EXPECT_EQ(gitter->Count(), anzahl(QStringLiteral("select count(*) from RECHPOS where LIEFERSCHEINNR = %1").arg(ls)));
    // The comparison above would also hold with 0 on both sides; this line makes sure that the
    // list really shows invoice lines.
    EXPECT_GT(gitter->Count(), 0);

    // an invoiced note asks first; No makes nothing
    f->cbBerechnet->setCurrentIndex(0);
    f->Aktualisieren();
    // The answer is set before the call because the question is asked and answered inside
    // BtRechnungClick.
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(f->BtRechnungClick(), nullptr);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Der Lieferschein ist bereits berechnet.\rSoll dennoch eine neue Rechnung erstellt werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), 1);
}


// The whole print path runs here: the list action, the settings dialog and the PDF file. The two
// report rows belong together through number 12135, and the file takes its name from REPORTNAME.
TEST_F(Lieferuebersicht, PrintsTheListedPositionsToPdf)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    T_dataReport report;
    _Listendienste_Registrieren();
    QDir ordner(mv::testing::ownTestDir());
    // The directory needs its closing slash because file names are appended to it directly, as in
    // the PDF path further down.
    Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
    Report_Verzeichnis = QDir(QStringLiteral(MV_LIEFERPOS_PROJECTS)).absolutePath() + QLatin1Char('/');
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values (12135, "
                        "'LieferscheineUebersicht', 'LieferscheineUebersicht.rav', 'Lieferscheinuebersicht Kunde', "
                        "'RGLieferscheinübersicht Kunde')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                        "EXPORTFORMAT) values (12135, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
    TFLiefUebersicht* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->Aktualisieren();
    ASSERT_EQ(zeilenImGitter(f), 1);
    // The driver stands in for the user while a modal form is open. It chooses the document page
    // and starts; any other form is cancelled, so an unexpected dialog cannot block the test.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    EXPECT_TRUE(f->Action_Drucken->isVisible() || f->Action_Drucken->isEnabled());
    f->Action_Drucken->trigger();
    mv::vcl::Form::setModalDriver(nullptr);
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Lieferscheinuebersicht Kunde.pdf");
    const bool da = QFileInfo::exists(pdf);
    const QString text = da ? pdfText(pdf) : QString();
    // The global settings are put back before the ASSERT below, which leaves the test at once when
    // it fails. The PDF has been read by then, as its path depends on the user folder.
    Listendienste() = TListendienste();
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    ASSERT_TRUE(da) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                    << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The expected amount is worked out from the note's own line: a quantity of 4 gives 50 and is
    // searched for as "50,00" in German notation.
    const double wert = scalar(QStringLiteral("select LMENGE from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)).toDouble()
                        * 12.5;
    for (const QString& s : {QStringLiteral("Lieferscheinpositionen (Lieferscheine an Kunde)"),
                             QStringLiteral("Lieferschein %1").arg(ls), QStringLiteral("MUSTER"), QStringLiteral("A-1"),
                             QStringLiteral("Welle"), QStringLiteral("500/1"),
                             QLocale(QLocale::German).toString(wert, 'f', 2), QStringLiteral("Positionen insgesamt: 1")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // the print id is gone with the run
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}


TEST_F(Lieferuebersicht, NumberTitlesOpenTheLinkedFormsOfTheRow)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    TFLiefUebersicht* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->Aktualisieren();
    ASSERT_EQ(zeilenImGitter(f), 1);
    // customer, order and article open their forms with the row's number;
    // here stand-ins under the forms' class names record what was opened
    static QStringList geoeffnet;
    // The list is static so that the factories can write to it while capturing no more than their
    // class name. It outlives the test run and is therefore emptied first.
    geoeffnet.clear();
    const QStringList klassen{QStringLiteral("TFKunden"), QStringLiteral("TFAuftrag"), QStringLiteral("TFArtikel")};
    for (const QString& k : klassen)
        Formularregister().registrieren(k, [k](QWidget* owner) -> mv::vcl::Form* {
            // The handed key is read inside the factory, while the form is being created, which is
            // the moment it is on offer. The entry joins class and key, for example "TFAuftrag
            // 500".
            geoeffnet << k + QLatin1Char(' ') + _Formularschluessel_Beim_Erzeugen().Schluessel;
            auto* form = new mv::vcl::Form(owner);
            form->setObjectName(k);
            return form;
        });
    for (const char* feld : {"KUNDENNR", "AUFTRAGNR", "ARTIKELNR"})
        f->_Verzweigen(QLatin1String(feld));
    for (const QString& k : klassen)
        Formularregister().entfernen(k);
    const auto wert = [&](const char* feld) { return f->grd_Liste->DataLink().GetAsString(QLatin1String(feld)).trimmed(); };
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("TFKunden ") + wert("KUNDENNR"),
                                      QStringLiteral("TFAuftrag ") + wert("AUFTRAGNR"),
                                      QStringLiteral("TFArtikel ") + wert("ARTIKELNR")}))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<mv::vcl::Form*>(w); form && klassen.contains(form->objectName()))
            form->close();
    // a column without a link opens nothing
    const int vorher = int(m_boxen->texts().size());
    f->_Verzweigen(QStringLiteral("LMENGE"));
    EXPECT_EQ(int(m_boxen->texts().size()), vorher);
}

// Article A-1 is put into sub-group 2. Choosing "Bleche" filters by groups 1 and 2 and finds it,
// "Dünnbleche" by 2 alone finds it too, "Wellen" filters by 3 and finds nothing, and "(alle)" sets
// no condition.
TEST_F(Lieferuebersicht, TheArticleGroupFilterTakesItsSubGroupsAndTheMenuBranchesAndUnmarks)
{
    // group 1 "Bleche" with sub-group 2 "Dünnbleche", group 3 "Wellen"
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Bleche', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Dünnbleche', 1)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (3, 'Wellen', 0)"));
    exec(QStringLiteral("update ARTIKEL set GRUPPENNR = 2 where ARTIKELNR = 'A-1'"));
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    T_dataArtikel artikel;
    TFLiefUebersicht* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // The search is recursive because "Dünnbleche" hangs below "Bleche" and not at the top level.
    // An unknown name gives nullptr.
    const auto knoten = [&](const QString& name) -> QTreeWidgetItem* {
        const QList<QTreeWidgetItem*> k = f->tv_Warengruppe->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return k.isEmpty() ? nullptr : k.first();
    };
    struct Fall {
        QString gruppe;
        int zeilen;
    };
    // the upper group holds the article through its sub-group; "(alle)" sets no condition
    const Fall faelle[] = {{QStringLiteral("Bleche"), 1}, {QStringLiteral("Dünnbleche"), 1},
                           {QStringLiteral("Wellen"), 0}, {QStringLiteral("(alle)"), 1}};
    for (const Fall& fall : faelle) {
        QTreeWidgetItem* k = knoten(fall.gruppe);
        ASSERT_NE(k, nullptr) << fall.gruppe.toStdString();
        f->tv_Warengruppe->setCurrentItem(k);
        f->Aktualisieren();
        EXPECT_EQ(zeilenImGitter(f), fall.zeilen) << fall.gruppe.toStdString();
    }
    // The last case was "(alle)", so the group list has to be empty again. Next, choosing a node
    // fills the list without a refresh, with the chosen group ahead of its sub-group.
    EXPECT_TRUE(f->Warengruppen().isEmpty());
    f->tv_Warengruppe->setCurrentItem(knoten(QStringLiteral("Bleche")));
    EXPECT_EQ(f->Warengruppen(), (QList<int>{1, 2}));

    // the context menu: "Verzweigung" acts through the row's values, "Selektion aufheben" unmarks
    f->tv_Warengruppe->setCurrentItem(knoten(QStringLiteral("(alle)")));
    f->Aktualisieren();
    ASSERT_EQ(zeilenImGitter(f), 1);
    ASSERT_NE(f->grd_Liste->PopupMenu, nullptr);
    QAction* zumAuftrag = f->grd_Liste->PopupMenu->findChild<QAction*>(QStringLiteral("mi_ZumAuftrag"));
    ASSERT_NE(zumAuftrag, nullptr);
    zumAuftrag->trigger();
    // No order window is registered in this fixture, so the message names its class. That shows
    // the menu item went for the right form with the row's values.
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFAuftrag")));
    f->grd_Liste->SetSelectedByIndex(0, true);
    ASSERT_EQ(f->grd_Liste->SelectedCount(), 1);
    f->mi_SelektionAufheben->trigger();
    EXPECT_EQ(f->grd_Liste->SelectedCount(), 0);
}

// The export is run twice: once into a folder that does not exist, where it must write and open
// nothing, and once into the test folder through the menu item.
TEST_F(Lieferuebersicht, TheContextCsvExportWritesTheGridIntoTheUserFolderAndOpensIt)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    TFLiefUebersicht* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->Aktualisieren();
    ASSERT_EQ(zeilenImGitter(f), 1);
    ASSERT_NE(f->grd_Liste->PopupMenu->findChild<QAction*>(QStringLiteral("mi_CSVExport")), nullptr);
    OrdnerOeffner shell;
    const QString ordner = mv::testing::ownTestDir();
    const QString bisher = Aktuelles_Benutzerverzeichnis;

    // a missing user folder writes nothing and says so
    Aktuelles_Benutzerverzeichnis = QDir(ordner).filePath(QStringLiteral("fehlt"));
    EXPECT_TRUE(f->_CSV_Export_Benutzerordner().isEmpty());
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("ist nicht vorhanden")));
    EXPECT_TRUE(shell.geoeffnet.isEmpty());

    Aktuelles_Benutzerverzeichnis = ordner;
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    f->mi_CSVExport->trigger();
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("*.csv")}, QDir::Files);
    // The user folder is restored before the ASSERT that follows, so a failed count does not leave
    // the test folder set for other tests.
    Aktuelles_Benutzerverzeichnis = bisher;
    ASSERT_EQ(dateien.size(), 1);
    // named by date and time of the export
    const QDateTime zeit = QDateTime::fromString(dateien.first().chopped(4), QStringLiteral("ddMMyy_hhmmss")).addYears(100);
    // The two-digit year is read as 19xx, so a stamp from 2024 comes back as 1924; the 100 years
    // added above bring it into the present.
    EXPECT_TRUE(zeit.isValid()) << dateien.first().toStdString();
    EXPECT_GE(zeit.secsTo(QDateTime::currentDateTime()), 0);
    // The file name holds whole seconds only. An export at 10:00:05.9 reads back as 10:00:05,
    // while vorher stands at 10:00:04.9, so the difference counts as 0; up to 2 seconds leaves
    // room for a slower run.
    EXPECT_LE(vorher.secsTo(zeit), 2);
    QFile datei(QDir(ordner).filePath(dateien.first()));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // the titles and the one row with its note number, as the grid exports
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join('|').toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("Liefermenge"))) << zeilen[0].toStdString();
    // The note number is the first column and is written without quotes, followed by the
    // semicolon; text such as the article number stands in quotes.
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("%1;").arg(ls))) << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("\"A-1\""))) << zeilen[1].toStdString();
    EXPECT_EQ(shell.geoeffnet, QStringList{QDir(ordner).absolutePath()});
}

} // namespace
