// The article's statistics, drawings and certificate tabs and the ident
// number dialog, each built alone offscreen and loaded with a test article.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTemporaryDir>

#include "articles/daten/dataartikel.h"
#include "articles/daten/artikeldoku.h"
#include "articles/dokumente/fartikeldialoge.h"
#include "articles/dokumente/flieferstatistik.h"
#include "admin/lookup/datalookup.h"
#include "articles/dokumente/fzeichnungen.h"
#include "articles/dokumente/fzertifikate.h"
#include "articles/dokumente/fzolltarif.h"
#include "components/vorschau/vorschau.h"
#include "articles/dokumente/zeichnungsdatenbank.h"
#include "core/util/passwort.h"
#include "platform/win/inifile.h"
#include "components/grid/dbgrid.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/launcher/formularregister.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/office/textdocuments.h"
#include "platform/win/shell.h"

// the filing area's module, registered by name as the program does, and the
// document area's interface the drawings reach it through
void Formulare_AblageDaten_Registrieren(TFormularRegister& r);
// The fixture Zeichnungen registers this interface for each of its tests. The filing module above
// is registered by a single test, which removes it again.
void Schnittstellen_Dokumente_Registrieren(TFormularRegister& r);

namespace {

// records what would be handed to the desktop
class Aufzeichnung : public mv::win::ShellLauncher {
public:
    // Answers true, so the calling code goes on as if the desktop had opened the file. The path is
    // kept in local form, ready to be compared with file names.
    bool openUrl(const QUrl& url) override
    {
        geoeffnet << url.toLocalFile();
        return true;
    }
    // Keeps the program and drops its arguments; the tests only need to know whether anything was
    // started.
    bool startDetached(const QString& p, const QStringList&, const QString&, qint64*) override
    {
        gestartet << p;
        return true;
    }
    QStringList geoeffnet;
    QStringList gestartet;
};

// Base for the window tests. It puts the globals the windows work with in place, swaps the desktop
// for a recorder and owns every window made through fenster() until TearDown.
class Reiter : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Set before any window is created and deleted only after all of them are gone.
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_artikel = std::make_unique<T_dataArtikel>();
        mv::win::setShellLauncher(&m_shell);
    }
    void TearDown() override
    {
        // The register holds only a pointer to the member m_shell, so it is withdrawn before the
        // fixture and its recorder disappear.
        mv::win::setShellLauncher(nullptr);
        for (auto* f : m_fenster)
            f->free();
        // Deferred deletions are requested explicitly, because processEvents() does not deliver
        // them outside a running event loop. Repeating the round catches deletions that were
        // posted while earlier ones were handled, so the windows are gone before the data module
        // is destroyed.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        m_artikel.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        StammdatenTest::TearDown();
    }
    // Creates the window without a parent and notes it for TearDown, which frees it. A test must
    // not free it itself, or it would be freed twice.
    template <class T>
    T* fenster()
    {
        T* f = mv::vcl::createForm<T>(nullptr);
        m_fenster << f;
        return f;
    }
    std::unique_ptr<T_dataArtikel> m_artikel;
    Aufzeichnung m_shell;
    QList<mv::vcl::Form*> m_fenster;
};

// --- statistics tab ----------------------------------------------------------------------

TEST_F(Reiter, StatisticsBarsPerMonthAndYearClearedForAnotherArticle)
{
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, DRUCKDATUM) values (1, '10.03.2023')"));
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, DRUCKDATUM) values (2, '10.05.2023')"));
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, ARTIKELNR, LMENGE) values (1, 1, 'A-1', 10)"));
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, ARTIKELNR, LMENGE) values (2, 2, 'A-1', 5)"));
    auto* t = fenster<TFArtikel_Lieferstatistik>();
    t->_Laden(QStringLiteral("A-1"), nullptr, {});
    EXPECT_TRUE(t->cht_Lieferstatistik->Balken().isEmpty()) << "loading evaluates nothing";
    // Reads the chart afresh at each call, so the same lambda serves the monthly and the yearly
    // check.
    auto balken = [t] {
        QStringList b;
        for (const auto& z : t->cht_Lieferstatistik->Balken())
            b << z.Beschriftung() + QLatin1Char('=') + QString::number(z.Liefermenge);
        return b;
    };
    // Monthly is the state the tab starts in: no radio button has been touched before this click.
    t->btn_Aktualisieren->click();
    EXPECT_EQ(t->cht_Lieferstatistik->Titel(), QStringLiteral("Auswertung monatlich"));
    EXPECT_EQ(balken(), (QStringList{"5 / 2023=5", "3 / 2023=10"}));
    // The yearly view is requested with the button again; 10 from March and 5 from May become one
    // bar of 15.
    t->rb_Jaehrlich->setChecked(true);
    t->btn_Aktualisieren->click();
    EXPECT_EQ(t->cht_Lieferstatistik->Titel(), QStringLiteral("Auswertung jährlich"));
    EXPECT_EQ(balken(), (QStringList{"2023=15"}));
    // An evaluation that finds deliveries opens no message box.
    EXPECT_EQ(m_boxen->count(), 0);

    // another article: the previous bars and rows go
    t->_Laden(QStringLiteral("B-2"), nullptr, {});
    EXPECT_TRUE(t->cht_Lieferstatistik->Balken().isEmpty());
    EXPECT_EQ(t->cht_Lieferstatistik->Titel(), QStringLiteral("Auswertung ..."));
    // The query is closed as well, so no rows of the previous article remain behind the emptied
    // chart.
    EXPECT_FALSE(t->qry_Lieferstatistik->active());
    // The answer has to be queued before the click, because the box opens and is answered inside
    // click().
    m_boxen->answer(mv::vcl::mrOk);
    t->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Für Artikel 'B-2' sind keine Lieferungen erfasst worden."));
}

// --- drawings tab --------------------------------------------------------------------------

class Zeichnungen : public Reiter {
protected:
    void SetUp() override
    {
        Reiter::SetUp();
        // Goes into the register before the tab is built, so the tab finds the document area's
        // interface from the start.
        Schnittstellen_Dokumente_Registrieren(Formularregister());
        ordner = tmp.filePath(QStringLiteral("zeichnungen"));
        QDir().mkpath(ordner);
        QDir().mkpath(tmp.filePath(QStringLiteral("anderswo")));
        // Real pictures, since the preview has to decode them. One lies in the drawing folder and
        // one beside it, for the tests that tell the two places apart.
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::red);
        bild.save(ordner + QStringLiteral("/foto.png"));
        bild.save(tmp.filePath(QStringLiteral("anderswo/fremd.png")));
        // A minimal DXF of code and value lines: one line from 0,0 to 100,50 and one circle around
        // 50,25 with radius 10.
        schreiben(ordner + QStringLiteral("/teil.dxf"),
                  "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nCIRCLE\n8\n0\n10\n50\n20\n25\n"
                  "40\n10\n0\nENDSEC\n0\nEOF\n");
        schreiben(ordner + QStringLiteral("/modell.step"), "ISO-10303-21;");
        // The drawing folder is a global setting. It is set before the tab is created and loaded,
        // and decides later which documents may be opened.
        _dataGlobal->PFADVORGABE_ARTIKEL_GRAFIK = ordner;
        z = fenster<TFArtikel_Zeichnungen>();
        z->_Laden(QStringLiteral("A-1"), nullptr, {});
    }
    // Replaces an existing file, which the conversion test uses to change one. The text ends at
    // its first zero byte. A failed ASSERT leaves only this helper, not the calling test.
    static void schreiben(const QString& pfad, const char* inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Counts without looking at a deletion flag, so 0 means that the rows are really gone.
    int zeilen() { return anzahl(QStringLiteral("select count(*) from DOKUMENTE where SATZID = 'A-1'")); }
    QTemporaryDir tmp;
    QString ordner;
    // Owned by the base through m_fenster; not to be deleted here.
    TFArtikel_Zeichnungen* z = nullptr;
};

TEST_F(Zeichnungen, AddedFilesArePreviewedByKind)
{
    struct Fall {
        const char* datei;
        const char* art;
        bool unterstuetzt;
    };
    // The STEP file can be registered like the others but has no preview: its kind stays empty and
    // the notice says it is not supported.
    const Fall faelle[] = {{"foto.png", "Bild", true}, {"teil.dxf", "DXF", true}, {"modell.step", "", false}};
    for (const Fall& f : faelle) {
        ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QLatin1Char('/') + QLatin1String(f.datei), true));
        // The row just added is the current one, so the preview and the status line follow it
        // without any selection.
        z->Vorschau_Aktualisieren();
        EXPECT_EQ(z->pnl_Vorschau->Art(), QLatin1String(f.art)) << f.datei;
        // Compares both ways: the notice must appear for the unsupported file and must not appear
        // for the others.
        EXPECT_EQ(z->pnl_Vorschau->Hinweis() == vorschau::Nicht_Unterstuetzt, !f.unterstuetzt) << f.datei;
        EXPECT_EQ(z->lbl_Status->text(), QStringLiteral("Datei: ") + ordner + QLatin1Char('/') + QLatin1String(f.datei));
    }
    EXPECT_EQ(zeilen(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select DOKUARTNR from DOKUMENTE where DATEINAME = 'teil.dxf'")).toInt(), 2);

    // the file moved away: the notice says so
    QFile::remove(ordner + QStringLiteral("/foto.png"));
    // The STEP row was added last and is still current, so the picture's row has to be selected
    // first.
    z->qry_St_Dokumente->locate(QStringLiteral("DATEINAME"), QStringLiteral("foto.png"));
    z->Vorschau_Aktualisieren();
    EXPECT_TRUE(z->pnl_Vorschau->Hinweis().contains(QStringLiteral("kann an der angegeben Stelle nicht gefunden werden")));
}

// dark pixels of a picture: the page's text
int dunklePunkte(const QImage& bild)
{
    int n = 0;
    // Each comparison adds 0 or 1. The limit of 128 halves the grey scale, so faint edge pixels of
    // the letters are not counted.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += qGray(bild.pixel(x, y)) < 128;
    return n;
}

TEST_F(Zeichnungen, WordDocumentsShowTheirFirstPageOnceConverted)
{
    // a page of text as rich text, and as Word and OpenDocument files made by the office
    const QString rtf = ordner + QStringLiteral("/brief.rtf");
    // RTF gives font sizes in half points, so fs96 is 48 point, large enough to leave plenty of
    // dark pixels on the page.
    schreiben(rtf, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs96 Zeichnung Nummer 4711\\par}");
    // With no values to fill in, the call serves as a plain converter, so all three files hold the
    // same page.
    mv::office::fillTemplate(rtf, ordner + QStringLiteral("/brief.docx"), {});
    mv::office::fillTemplate(rtf, ordner + QStringLiteral("/brief.odt"), {});
    int umwandlungen = 0;
    for (const char* datei : {"brief.rtf", "brief.docx", "brief.odt"}) {
        SCOPED_TRACE(datei);
        ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QLatin1Char('/') + QLatin1String(datei), true));
        z->Vorschau_Aktualisieren();
        EXPECT_EQ(z->pnl_Vorschau->Art(), QStringLiteral("Word"));
        EXPECT_EQ(z->pnl_Vorschau->Hinweis(), QString());
        const QImage seite = z->pnl_Vorschau->Bild();
        EXPECT_GT(seite.height(), seite.width()) << "a portrait page";
        EXPECT_GT(dunklePunkte(seite), 200) << "the page shows its text";
        // Each file not shown before costs exactly one conversion, so the counter must read 1, 2
        // and 3 in turn.
        EXPECT_EQ(z->pnl_Vorschau->Word().Umwandlungen(), ++umwandlungen);
    }
    // The stored kind and the preview's kind are separate: docx is filed as 4, the kind for
    // everything without its own number, and is still previewed as Word.
    EXPECT_EQ(scalar(QStringLiteral("select DOKUARTNR from DOKUMENTE where DATEINAME = 'brief.docx'")).toInt(), 4);

    // shown again unchanged: no second conversion; changed: converted anew
    z->Vorschau_Aktualisieren();
    // Still 3: an unchanged file is shown again from the earlier conversion.
    EXPECT_EQ(z->pnl_Vorschau->Word().Umwandlungen(), umwandlungen);
    // The OpenDocument file was added last and is the current row, so its pixels are the measure
    // for the changed version below.
    const int vorher = dunklePunkte(z->pnl_Vorschau->Bild());
    schreiben(rtf, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs96 7\\par}");
    // The new file has the same path as the old one. The preview must therefore notice the change
    // in the file itself and not rely on its name.
    QFile::remove(ordner + QStringLiteral("/brief.odt"));
    mv::office::fillTemplate(rtf, ordner + QStringLiteral("/brief.odt"), {});
    z->Vorschau_Aktualisieren();
    // One more conversion, from 3 to 4, for the single file that changed.
    EXPECT_EQ(z->pnl_Vorschau->Word().Umwandlungen(), umwandlungen + 1);
    EXPECT_LT(dunklePunkte(z->pnl_Vorschau->Bild()), vorher / 2) << "the new, shorter text";

    // a file the office cannot read as a text document: the notice, no picture
    const QString kaputt = ordner + QStringLiteral("/kaputt.docx");
    // Begins with the signature of a ZIP archive, as a real docx does, but continues with plain
    // text.
    schreiben(kaputt, "PK\x03\x04 kein Dokument");
    ASSERT_TRUE(z->Datei_Uebernehmen(kaputt, true));
    z->Vorschau_Aktualisieren();
    // The page of the previous document must not stay on display, so both the kind and the picture
    // are empty.
    EXPECT_EQ(z->pnl_Vorschau->Art(), QString());
    EXPECT_TRUE(z->pnl_Vorschau->Bild().isNull());
    // Only the fixed beginning is compared; what follows the last line break is left open.
    EXPECT_TRUE(z->pnl_Vorschau->Hinweis().startsWith(QStringLiteral("Das Word-Dokument\r\n'") + kaputt
                                                      + QStringLiteral("'\r\nkann nicht geöffnet werden. Es ist ein interner Fehler aufgetreten.\r\n")))
        << z->pnl_Vorschau->Hinweis().toStdString();
}

TEST_F(Zeichnungen, ANewDrawingIsFiledUnderTheFilingNumberOfTheArticleForm)
{
    // The class name TFArtikel leads to form number 9, which the drawing registered further down
    // must carry.
    exec(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME) values (9, 'TFArtikel')"));
    exec(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, ORUBRIKNR) "
                        "values (9, 91, 'Zeichnungen', 1, 'Artikel', 0)"));
    // without the filing module the drawing is filed without a form
    ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QStringLiteral("/foto.png"), true));
    Formulare_AblageDaten_Registrieren(Formularregister());
    // The same call as before, but now the filing module is registered and can supply the number.
    ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QStringLiteral("/teil.dxf"), true));
    // Removed by name, since the register is shared and the module would otherwise still be found
    // by later tests.
    Formularregister().modulEntfernen(QStringLiteral("T_dataDoku"));
    // toInt() turns null into 0, so this holds whether the column was left empty or filled with 0.
    EXPECT_EQ(scalar(QStringLiteral("select FORMULARNR from DOKUMENTE where DATEINAME = 'foto.png'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select FORMULARNR from DOKUMENTE where DATEINAME = 'teil.dxf'")).toInt(), 9);
}

TEST_F(Zeichnungen, OpenOnlyDocumentsInsideTheDrawingFolder)
{
    ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QStringLiteral("/foto.png"), true));
    z->Zeichnung_Oeffnen();
    // The recorder received the absolute path of the file, and only that one.
    EXPECT_EQ(m_shell.geoeffnet, QStringList{QFileInfo(ordner + QStringLiteral("/foto.png")).absoluteFilePath()});

    // a row pointing outside the folder, and a program inside it
    ASSERT_TRUE(z->Datei_Uebernehmen(tmp.filePath(QStringLiteral("anderswo/fremd.png")), true));
    // Registering a file from elsewhere has just succeeded; the folder is checked only when the
    // document is opened.
    m_boxen->answer(mv::vcl::mrOk);
    z->Zeichnung_Oeffnen();
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("liegt nicht im Zeichnungsverzeichnis")));
    schreiben(ordner + QStringLiteral("/start.sh"), "#!/bin/sh\ntouch /tmp/x\n");
    // The script lies inside the folder and is executable, so the location alone would allow it.
    // The refusal must come from its being a program.
    QFile::setPermissions(ordner + QStringLiteral("/start.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QStringLiteral("/start.sh"), true));
    m_boxen->answer(mv::vcl::mrOk);
    z->Zeichnung_Oeffnen();
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("ist kein Dokument")));
    // Still the one entry from foto.png: neither refused file reached the desktop, and no process
    // was started either.
    EXPECT_EQ(m_shell.geoeffnet.size(), 1);
    EXPECT_TRUE(m_shell.gestartet.isEmpty());
}

TEST_F(Zeichnungen, DeleteAsksAndKeepsTheFile)
{
    ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QStringLiteral("/foto.png"), true));
    // The answer No comes first, to show that the question alone changes nothing.
    m_boxen->answer(mv::vcl::mrNo);
    z->Zeichnung_Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die Registrierung des Dokuments \"foto.png\" aufgehoben werden?"));
    EXPECT_EQ(zeilen(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    z->Zeichnung_Loeschen();
    // The row is removed from the table. The file on disk belongs to the user and stays, as the
    // next check shows.
    EXPECT_EQ(zeilen(), 0);
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/foto.png")));
    // an empty article number closes the list
    z->_Laden(QString(), nullptr, {});
    EXPECT_FALSE(z->qry_St_Dokumente->active());
    // Without an article number a new row would have no article to belong to, so adding is
    // switched off too.
    EXPECT_FALSE(z->btn_Hinzufuegen->isEnabled());
}

TEST_F(Zeichnungen, ReportCellsAndReplacedFile)
{
    ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QStringLiteral("/foto.png"), true));
    // no report file yet, then one that is missing
    EXPECT_TRUE(z->Reportnamen().isEmpty());
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Bitte Reportdatei angeben, aus der die\r\nverfügbaren Reporte angeboten werden sollen."));
    // A missing file is accepted when it is set. Its existence is checked only when the report
    // names are asked for, hence the second message.
    ASSERT_TRUE(z->Reportdatei_Setzen(ordner + QStringLiteral("/fehlt.rav")));
    EXPECT_TRUE(z->Reportnamen().isEmpty());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Reportdatei \"") + ordner + QStringLiteral("/fehlt.rav\" existiert nicht."));

    // a project with two reports: both offered, the choice stored; another
    // file empties the name
    schreiben(ordner + QStringLiteral("/pruef.rav"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reportproject version=\"1\">\n"
              "<report name=\"Pruefblatt\"><title height=\"5\"/></report>\n"
              "<report name=\"Etikett\"><title height=\"5\"/></report>\n</reportproject>\n");
    ASSERT_TRUE(z->Reportdatei_Setzen(ordner + QStringLiteral("/pruef.rav")));
    // the chosen file is stored, not only shown
    EXPECT_EQ(scalar(QStringLiteral("select REPORTDATEI from DOKUMENTE where SATZID = 'A-1'")).toString(),
              ordner + QStringLiteral("/pruef.rav"));
    // The names come in the order of the project file, not sorted.
    EXPECT_EQ(z->Reportnamen(), (QStringList{QStringLiteral("Pruefblatt"), QStringLiteral("Etikett")}));
    ASSERT_TRUE(z->Reportname_Setzen(QStringLiteral("Etikett")));
    EXPECT_EQ(scalar(QStringLiteral("select REPORTNAME from DOKUMENTE where SATZID = 'A-1'")).toString(),
              QStringLiteral("Etikett"));
    // Setting the report file empties the name even when the path is the same as before, and the
    // column becomes null rather than an empty string.
    ASSERT_TRUE(z->Reportdatei_Setzen(ordner + QStringLiteral("/pruef.rav")));
    EXPECT_TRUE(scalar(QStringLiteral("select REPORTNAME from DOKUMENTE where SATZID = 'A-1'")).isNull());

    // the path cell's button replaces the file of the row
    z->DateiWaehlen = [this](const QString&, const QString&) { return ordner + QStringLiteral("/teil.dxf"); };
    // The hook DateiWaehlen stands in for the file dialog and returns teil.dxf.
    z->Pfad_Ersetzen();
    // Replacing changes the existing row and must not add a second one.
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DATEINAME from DOKUMENTE where SATZID = 'A-1'")).toString(),
              QStringLiteral("teil.dxf"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// --- certificates ----------------------------------------------------------------------------

TEST_F(Reiter, CertificatesPickedInMarkingOrderAndDeletedAfterAsking)
{
    for (int n : {1, 2, 3})
        exec(QStringLiteral("insert into DOKUMENTE (NUMMER, TYP, DOKUBEZ) values (%1, 'Z', 'Zeugnis %1')").arg(n));
    // TYP is not Z, so this document must stay out of the certificate list, which shows 3 of the 4
    // rows.
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, TYP, DOKUBEZ) values (4, 'A', 'kein Zertifikat')"));
    auto* liste = fenster<TFZertifikate_Liste>();
    liste->show();
    EXPECT_EQ(liste->grd_Liste->Count(), 3);
    // Marked as 3, 1, 2, an order that neither the numbers nor the insertion would produce, so it
    // can only come from the marking.
    liste->Markieren(3, true);
    liste->Markieren(1, true);
    liste->Markieren(2, true);
    liste->Uebernehmen();
    // A line break stands before each number, including the first. This is the form in which
    // zertifikateZuordnen takes the selection.
    EXPECT_EQ(_Auswahl_Von(liste).Nummer, QStringLiteral("\r\n3\r\n1\r\n2"));

    auto* t = fenster<TFArtikel_Zertifikate>();
    t->_Laden(QStringLiteral("A-1"), nullptr, {});
    // The assignment also refreshes the tab's query: the loop below reads the new rows without
    // loading the article again.
    t->Auswahl_Zuordnen(_Auswahl_Von(liste).Nummer);
    QStringList nummern;
    for (t->qry_Zertifikate->first(); !t->qry_Zertifikate->eof(); t->qry_Zertifikate->next())
        nummern << t->qry_Zertifikate->fieldByName(QStringLiteral("ZERTIFIKAT_NUMMER")).asString();
    EXPECT_EQ(nummern, (QStringList{"3", "1", "2"}));

    // Moves to certificate 3, the first assigned, which is therefore the one the next two calls
    // ask about.
    t->qry_Zertifikate->first();
    m_boxen->answer(mv::vcl::mrNo);
    t->Zertifikat_Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZERTIFIKATE")), 3);
    m_boxen->answer(mv::vcl::mrYes);
    t->Zertifikat_Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll das ausgewählte Zertifikat aus dem Artikel entfernt werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZERTIFIKATE where ZERTIFIKAT_NUMMER = 3")), 0);
    // The open query has followed the deletion as well, not only the table.
    EXPECT_EQ(t->qry_Zertifikate->recordCount(), 2);
}

// "Neues Zertifikat" opens the list, assigns what it handed back and nothing
// when it was cancelled, also right after a pick
TEST_F(Reiter, NewCertificateTakesThePicksOfItsListOnly)
{
    for (int n : {1, 2})
        exec(QStringLiteral("insert into DOKUMENTE (NUMMER, TYP, DOKUBEZ) values (%1, 'Z', 'Zeugnis %1')").arg(n));
    // The list is opened through the form register, so its class must be there under this name
    // before Neues_Zertifikat runs.
    Formularregister().registrieren<TFZertifikate_Liste>(QStringLiteral("TFZertifikate_Liste"));
    auto* t = fenster<TFArtikel_Zertifikate>();
    t->_Laden(QStringLiteral("A-1"), nullptr, {});
    struct Fall {
        const char* name;
        bool uebernehmen;
        QStringList zugeordnet;
    };
    // The cancelled case follows on the same tab, so its expected result is the two rows of the
    // first case. A selection left over from that pick would be assigned again and lengthen the
    // list.
    const Fall faelle[] = {
        {"two picked", true, {"2", "1"}},
        {"cancelled", false, {"2", "1"}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        int gezeigt = 0;
        // Called in place of the modal loop, with the window that would have been shown; it plays
        // the user and ends with either Abbrechen or Uebernehmen. It captures gezeigt and c by
        // reference, so it is valid only within its own round and is set anew in each.
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
            ++gezeigt;
            auto* l = qobject_cast<TFZertifikate_Liste*>(&f);
            ASSERT_NE(l, nullptr);
            if (!c.uebernehmen) {
                l->Abbrechen();
                return;
            }
            l->Markieren(2, true);
            l->Markieren(1, true);
            l->Uebernehmen();
        });
        t->Neues_Zertifikat();
        // Exactly one window per call, which also proves that the driver ran at all.
        EXPECT_EQ(gezeigt, 1);
        QStringList nummern;
        for (t->qry_Zertifikate->first(); !t->qry_Zertifikate->eof(); t->qry_Zertifikate->next())
            nummern << t->qry_Zertifikate->fieldByName(QStringLiteral("ZERTIFIKAT_NUMMER")).asString();
        EXPECT_EQ(nummern, c.zugeordnet);
    }
    // The lambda refers to variables of the loop that no longer exist, so it must not stay
    // installed.
    mv::vcl::Form::setModalDriver(nullptr);
    Formularregister().entfernen(QStringLiteral("TFZertifikate_Liste"));
    // The global selection has to be empty afterwards, or a later cancelled list would hand back
    // old picks.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// --- ident number -------------------------------------------------------------------------------

TEST_F(Reiter, IdentNumberFromCustomerNumberSkipsNumbersInUse)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, IDENTNR) values ('X-1', 1, '123-046')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, IDENTNR) values ('X-2', 2, '123-050')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, IDENTNR) values ('X-3', 3, '123-045')"));
    auto* d = fenster<TFArtikelNrIntern>();
    // There is no ident number yet, so the part comes from the customer number: 10123 gives 123.
    d->_Set_Daten(QString(), QStringLiteral("10123"), 1);
    d->show();
    EXPECT_EQ(d->edt_Teil->text(), QStringLiteral("123"));
    EXPECT_EQ(d->btn_Uebernehmen->text(), QStringLiteral("Übernehmen"));
    // X-3 has the highest NUMMER, so the search starts at 045. 046 belongs to X-1, which leaves
    // 047, shown with its leading zero.
    EXPECT_EQ(d->edt_Nummer->text(), QStringLiteral("047"));
    d->Uebernehmen();
    EXPECT_FALSE(d->Abgebrochen);
    EXPECT_EQ(d->Neue_Identnummer, QStringLiteral("123-047"));

    auto* e = fenster<TFArtikelNrIntern>();
    // With an ident number present the dialog offers to replace it and shows the old one, although
    // a customer number is given too.
    e->_Set_Daten(QStringLiteral("999-001"), QStringLiteral("10123"), 0);
    e->show();
    EXPECT_EQ(e->btn_Uebernehmen->text(), QStringLiteral("Ersetzen"));
    EXPECT_EQ(e->lbl_Vorhanden->text(), QStringLiteral("Vorhandene Identnummer: 999-001"));
    // Blanks count as no number. The dialog asks for one and keeps Abgebrochen set, so a caller
    // would not take over an incomplete number.
    e->edt_Nummer->setText(QStringLiteral("   "));
    m_boxen->answer(mv::vcl::mrOk);
    e->Uebernehmen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine Identnummer an."));
    EXPECT_TRUE(e->Abgebrochen);
}

// --- history ---------------------------------------------------------------------------------------

TEST_F(Reiter, HistoryNewestFirstAndNothingForABlankNumber)
{
    exec(QStringLiteral("insert into HISTORIE (NUMMER, TABELLE, HAUPTKRITERIUM, AKTION_TEXT, FELDBEZ) values (1, "
                        "'Artikel', 'A-1', 'Geändert', 'ARTIKELBEZ')"));
    exec(QStringLiteral("insert into HISTORIE (NUMMER, TABELLE, HAUPTKRITERIUM, AKTION_TEXT, FELDBEZ) values (2, "
                        "'Artikel', 'A-1', 'Geändert', 'GEWICHT')"));
    // The same main criterion but another table. Without the filter on TABELLE it would be a third
    // row, and the newest.
    exec(QStringLiteral("insert into HISTORIE (NUMMER, TABELLE, HAUPTKRITERIUM, AKTION_TEXT) values (3, 'Kunden', "
                        "'A-1', 'Neu')"));
    auto* h = fenster<TFArtikelHistorie>();
    // Has to be set before show(), which builds the caption and loads the rows from it.
    h->Artikelnummer = QStringLiteral("A-1");
    h->show();
    EXPECT_EQ(h->caption(), QStringLiteral("Artikelhistorie für Artikelnummer A-1"));
    EXPECT_EQ(h->objectName(), QStringLiteral("FArtikelHistorie"));
    EXPECT_EQ(h->grd_Historie->objectName(), QStringLiteral("grd_Historie"));
    ASSERT_EQ(h->qry_Historie->recordCount(), 2);
    // The entry with the higher NUMMER comes first, here the change of GEWICHT.
    h->qry_Historie->first();
    EXPECT_EQ(h->qry_Historie->fieldByName(QStringLiteral("FELDBEZ")).asString(), QStringLiteral("GEWICHT"));

    auto* leer = fenster<TFArtikelHistorie>();
    leer->Artikelnummer = QStringLiteral("  ");
    leer->show();
    // A number made up only of blanks is treated like none: the query is not opened at all, rather
    // than returning an empty result.
    EXPECT_FALSE(leer->qry_Historie->active());
}

// --- customs tariff numbers by article group ----------------------------------------------------

TEST_F(Reiter, CustomsNumberAssignedToMarkedArticlesOnly)
{
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Bleche', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (3, 'Leer', 0)"));
    exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (NUMMER, ZOLLTARIFNUMMER, BESCHREIBUNG) values (7, '7308 90 59', "
                        "'Stahlkonstruktionen')"));
    // Each tuple is article number, internal number, group and name; all three articles belong to
    // group 2.
    for (const char* a : {"('A-1', 1, 2, 'Alpha')", "('A-2', 2, 2, 'Beta')", "('A-3', 3, 2, 'Gamma')"})
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR, ARTIKELBEZ) values %1").arg(QLatin1String(a)));
    auto* z = fenster<TFZolltarifnummernArtikelGruppen>();
    // The group without articles comes first, so the change from 0 to 3 shows that the list is
    // loaded anew for each group.
    z->Gruppe_Waehlen(3);
    EXPECT_EQ(z->lbl_Anzahl->text(), QStringLiteral("Anzahl: 0"));
    z->Gruppe_Waehlen(2);
    EXPECT_EQ(z->lbl_Anzahl->text(), QStringLiteral("Anzahl: 3"));
    z->Zuweisen();
    EXPECT_EQ(m_boxen->count(), 0) << "nothing marked: nothing asked";

    // The index counts grid rows from 0, so A-1 and A-3 are marked and A-2 between them must stay
    // as it is.
    z->grd_Artikel->SetSelectedByIndex(0, true);
    z->grd_Artikel->SetSelectedByIndex(2, true);
    m_boxen->answer(mv::vcl::mrYes);
    z->Zuweisen();
    // The question shows the tariff number itself, while the article stores 7, the key of its row.
    // Only one tariff exists, so none has to be selected.
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Möchten Sie den ausgewählten Artikeln die Zolltarifnummer 7308 90 59 zuweisen?"));
    // The -1 stands for null, which keeps an article that was never assigned a tariff apart from
    // one set to 0.
    auto tarife = [this] {
        return scalar(QStringLiteral("select list(ARTIKELNR || '=' || coalesce(ZOLLTARIFNUMMER, -1), ',') from "
                                     "(select ARTIKELNR, ZOLLTARIFNUMMER from ARTIKEL order by ARTIKELNR)"))
            .toString();
    };
    EXPECT_EQ(tarife(), QStringLiteral("A-1=7,A-2=-1,A-3=7"));
    z->Alles_Markieren();
    m_boxen->answer(mv::vcl::mrYes);
    z->Aufheben();
    // Aufheben asks the same question with the number left out, hence the two blanks in a row.
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den ausgewählten Artikeln die Zolltarifnummer  zuweisen?"));
    // Clearing stores 0 and not null, so A-2, which had no tariff before, also changes.
    EXPECT_EQ(tarife(), QStringLiteral("A-1=0,A-2=0,A-3=0"));

    auto* t = fenster<TFFremdSprachTextUebernahme>();
    // The first text added to the empty field stands alone, without a leading line break.
    t->_Text_Anfuegen(QStringLiteral("Sheet angle"));
    EXPECT_EQ(t->re_Text->toPlainText(), QStringLiteral("Sheet angle"));
}

// --- the outside drawings database -------------------------------------------------------------

TEST_F(Reiter, OutsideDrawingsLinkNeedsItsOwnAccount)
{
    QTemporaryDir tmp;
    QWidget artikelform;
    auto* panel = new QWidget(&artikelform);
    TDATA_Tarv_Zeichnung ohne;
    // Builds the controls on the panel. From here on the test reaches them only by object name
    // through the form.
    ohne._Zeichnungspanel_Anlegen(&artikelform, panel);
    auto* knopf = artikelform.findChild<QPushButton*>(QStringLiteral("Btn_Tarvdok_Zeichnung_Oeffnen"));
    ASSERT_TRUE(knopf);
    EXPECT_FALSE(knopf->isEnabled()) << "no account configured";
    // Having no account is not an error: the call succeeds and leaves the label empty.
    EXPECT_TRUE(ohne._Zeichnungsdaten_Anzeigen(&artikelform, QStringLiteral("A-1"), QStringLiteral("007")).ok());
    EXPECT_TRUE(artikelform.findChild<QLabel*>(QStringLiteral("Lbl_Tarvdok_DateiName"))->text().isEmpty());

    // the settings with the account's scrambled password
    const QString ini = tmp.filePath(QStringLiteral("Haupt.ini"));
    {
        // The block ends the life of the settings object before _Einstellungen_Lesen opens the
        // same file.
        mv::win::IniFile f(ini);
        // Points to the test database itself, so the link's own login, ZEICHNER, sees the
        // procedure created below.
        f.writeString(QStringLiteral("Zeichnungen"), QStringLiteral("Database"), m_db->databaseName());
        // Written with a trailing slash and read back without one, as the check of Verzeichnis
        // shows.
        f.writeString(QStringLiteral("Zeichnungen"), QStringLiteral("Zeichnungsverzeichnis"), tmp.path() + QLatin1Char('/'));
        f.writeString(QStringLiteral("Zeichnungen"), QStringLiteral("Benutzer"), QStringLiteral("ZEICHNER"));
        // The password is scrambled with a key derived from KdNr, so reading it back depends on
        // the same KdNr.
        f.writeString(QStringLiteral("Zeichnungen"), QStringLiteral("Passwort"),
                      _Passwort_Verschluesseln(QStringLiteral("geheim"), _Schluessel_Aus_KdNr(KdNr)));
    }
    TDATA_Tarv_Zeichnung mit;
    mit._Einstellungen_Lesen(ini);
    EXPECT_EQ(mit.Einstellungen().Passwort, QStringLiteral("geheim"));
    EXPECT_EQ(mit.Einstellungen().Verzeichnis, tmp.path());
    QWidget form2;
    mit._Zeichnungspanel_Anlegen(&form2, new QWidget(&form2));
    EXPECT_TRUE(form2.findChild<QPushButton*>(QStringLiteral("Btn_Tarvdok_Zeichnung_Oeffnen"))->isEnabled());

    // the database answers with the change index it was asked (leading zeros gone)
    exec(QStringLiteral("create procedure GET_ZEICHNUNGSDATEN (CARTIKELNR varchar(40), CAENDERUNGSINDEX varchar(5)) "
                        "returns (CDATEINAME varchar(100), DERFASSUNGSDATUM timestamp) as begin "
                        "CDATEINAME = CARTIKELNR || '_' || CAENDERUNGSINDEX || '.pdf'; "
                        "DERFASSUNGSDATUM = '01.02.2024 10:30'; end"));
    // the link logs in with its own account, which needs its own right
    // without its right the link answers the failure with the database's text, never the password
    const TErgebnis<> ohneRecht = mit._Zeichnungsdaten_Anzeigen(&form2, QStringLiteral("A-1"), QStringLiteral("007"));
    // The account can log in but may not execute the procedure yet, so the database refuses the
    // call. That is a Fehler, with its text in Detail.
    EXPECT_EQ(ohneRecht.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ohneRecht.Meldung(), QStringLiteral("Die Zeichnungsdaten konnten nicht ermittelt werden."));
    EXPECT_FALSE(ohneRecht.Detail().isEmpty());
    EXPECT_FALSE(ohneRecht.Detail().contains(QStringLiteral("geheim")));
    // The failure is only returned to the caller and not reported as a problem as well.
    EXPECT_TRUE(berichte().isEmpty());
    exec(QStringLiteral("grant execute on procedure GET_ZEICHNUNGSDATEN to ZEICHNER"));
    // Nothing but the right has changed. The same object and form succeed now, so the earlier
    // failure left nothing behind that blocks a second attempt.
    const TErgebnis<> daten = mit._Zeichnungsdaten_Anzeigen(&form2, QStringLiteral("A-1"), QStringLiteral("007"));
    ASSERT_TRUE(daten.ok()) << daten.Detail().toStdString();
    // The procedure joins the article and the index exactly as it receives them. The 7 therefore
    // shows that "007" lost its zeros before the call.
    EXPECT_EQ(form2.findChild<QLabel*>(QStringLiteral("Lbl_Tarvdok_DateiName"))->text(), QStringLiteral("A-1_7.pdf"));
    EXPECT_EQ(form2.findChild<QLabel*>(QStringLiteral("Lbl_Tarvdok_Datum"))->text(), QStringLiteral("01.02.24 10:30"));

    // a missing file is refused; the button shows the refusal
    const TErgebnis<> fehlt = mit._ZeichnungOffnenClick(&form2);
    // Abgelehnt rather than Fehler: the link works, but the file it names is not in the drawing
    // folder.
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(fehlt.Meldung().startsWith(QStringLiteral("Die von Ihnen angeforderte Datei existiert nicht.")));
    m_boxen->answer(mv::vcl::mrOk);
    // Shown so that the simulated click lands on a visible button.
    form2.show();
    QTest::mouseClick(form2.findChild<QPushButton*>(QStringLiteral("Btn_Tarvdok_Zeichnung_Oeffnen")), Qt::LeftButton);
    // last() is read only once it is certain that a box has opened.
    ASSERT_GT(m_boxen->count(), 0);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die von Ihnen angeforderte Datei existiert nicht.")));
    // The name is the one shown in the label, looked up in the configured folder. An empty file is
    // enough, since it only has to exist.
    QFile pdf(tmp.filePath(QStringLiteral("A-1_7.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    EXPECT_TRUE(mit._ZeichnungOffnenClick(&form2).ok());
    // One entry in all, so neither of the two refused attempts handed anything to the desktop.
    EXPECT_EQ(m_shell.geoeffnet, QStringList{QFileInfo(pdf.fileName()).absoluteFilePath()});
}

} // namespace

// The report-object cell offers the reports that may print documents (an
// empty entry first) and stores the number or clears it; the
// document-class cell offers nothing while the document area is not there.
TEST_F(Zeichnungen, ReportObjectAndDocumentClassCells)
{
    T_dataLookUp lookup;
    // The global points to a local object, so it must be cleared before the test ends.
    _dataLookUp = &lookup;
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, MIT_DOKUMENTE_KOMBINIEREN) "
                        "values (12, 'Pruefblatt', 'pruef.rav', 'Prüfblatt', 'J')"));
    // Not allowed to print documents, so it must not be offered.
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, MIT_DOKUMENTE_KOMBINIEREN) "
                        "values (13, 'Liste', 'liste.rav', 'Liste', 'N')"));
    ASSERT_TRUE(z->Datei_Uebernehmen(ordner + QStringLiteral("/foto.png"), true));
    const QStringList objekte = z->Reportobjekte();
    // The empty entry plus report 12.
    ASSERT_EQ(objekte.size(), 2);
    // An entry holds its text and its number separated by a tab; section() picks the second field,
    // the number.
    EXPECT_EQ(objekte.at(1).section(QLatin1Char('\t'), 1, 1), QStringLiteral("12"));
    ASSERT_TRUE(z->Nummer_Setzen(QStringLiteral("REPORT_OBJEKT_NUMMER"), 12));
    // anzahl serves here to read a number from the row, not to count: 12 is the stored report
    // object.
    EXPECT_EQ(anzahl(QStringLiteral("select REPORT_OBJEKT_NUMMER from DOKUMENTE where SATZID = 'A-1'")), 12);
    ASSERT_TRUE(z->Nummer_Setzen(QStringLiteral("REPORT_OBJEKT_NUMMER"), 0));
    // Setting 0 clears the cell to null instead of storing 0, so the row refers to no report
    // object.
    EXPECT_TRUE(scalar(QStringLiteral("select REPORT_OBJEKT_NUMMER from DOKUMENTE where SATZID = 'A-1'")).isNull());
    EXPECT_TRUE(z->Dokumentenklassen().isEmpty());
    _dataLookUp = nullptr;
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
