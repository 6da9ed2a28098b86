// Printing production papers offscreen: two positions of the demo order to
// PDF under one print id, their print dates, no print rows left.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <algorithm>
#include <QPushButton>
#include <QTableWidget>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "disposition/fertuebersicht/ffertaufdru.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"
#include "disposition/lagerauf/flagerauf.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"

namespace {

// Fixture for the print tests. Its set-up fetches the demo order's number and registers the print
// dialog. A test then drives the windows through a modal driver or helper of the base class and
// judges the result by the text of the PDFs, the rows left in TEMP_DRUCK and the recorded message
// boxes.
class FertAufDruck : public mv::testing::DruckFensterTest {
protected:
    // Requested in the constructor because gtest runs it before SetUp(), where the base class
    // prepares the test and the order is looked up.
    FertAufDruck() : DruckFensterTest(QStringLiteral(MV_BERICHTE)) { withDemoData(); }
    void SetUp() override
    {
        // The base set-up has to come first: the query below already reads the demo data.
        DruckFensterTest::SetUp();
        // the demo data offer the production papers: the order chosen at once
        m_nr = scalar(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
        // Registered for every test, also for those that never name this dialog and reach it only
        // through the print button of the production order window.
        Formularregister().registrieren<TFFertAufDru>(QStringLiteral("TFFertAufDru"));
    }
    // the window as its caller makes it: the order as its key
    template <class T>
    T* mitAuftrag(const char* klasse, int nr)
    {
        // Registers a class on first use only. TFFertAufDru is already known from SetUp(), so for
        // it this step is skipped; TFLagerAuf is added here.
        if (!Formularregister().vorhanden(QLatin1String(klasse)))
            Formularregister().registrieren<T>(QLatin1String(klasse));
        // The form is created without an owner, so each test ends it with free(). The cast yields
        // nullptr if the register built something other than T.
        return qobject_cast<T*>(Formularregister().erzeugen(QLatin1String(klasse), nullptr, TFormularSchluessel(nr)));
    }
    // Stays 0 when the lookup gives no usable number; the ASSERT_GT(m_nr, 0) at the head of the
    // tests that have it stops them there.
    int m_nr = 0;
};

// Runs the whole path from the order window: its print button opens the position dialog, whose own
// button opens the print settings, which write the PDF.
TEST_F(FertAufDruck, TwoPositionsToPdfFromTheProductionOrderWindow)
{
    ASSERT_GT(m_nr, 0);
    auto* f = mitAuftrag<TFLagerAuf>("TFLagerAuf", m_nr);
    f->show();
    ASSERT_EQ(f->brAufpos->rowCount(), 2);
    // Both counters start at -1, so a dialog that never opened differs from one that listed no
    // rows (0).
    int angeboten = -1;
    int druckzeilen = -1;
    // The driver is called for each modal form and tells them apart by type. It is entered a
    // second time while the first call is still inside BtDrucken->click(), because the settings
    // dialog opens from there; mrOk is set only after that print has finished.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* druck = qobject_cast<TFFertAufDru*>(&d)) {
            angeboten = druck->grdLAufpos->rowCount();
            druck->Alle_Auswaehlen(true);
            druck->BtDrucken->click();
            d.setModalResult(mv::vcl::mrOk);
            return;
        }
        if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d)) {
            // The rows must be counted while this dialog is open: after the run TEMP_DRUCK is
            // expected to be empty again.
            druckzeilen = anzahl(QStringLiteral("select count(*) from TEMP_DRUCK"));
            // Two rows with one distinct DRUCKID show that both positions belong to the same print
            // run.
            EXPECT_EQ(scalar(QStringLiteral("select count(distinct DRUCKID) from TEMP_DRUCK")).toInt(), 1);
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            dialog->btn_Start->click();
            return;
        }
        // An unexpected modal form is cancelled, so that it can't leave the test waiting for
        // input.
        d.setModalResult(mv::vcl::mrCancel);
    });
    // position 2 is not disposed yet: its papers are printed all the same
    m_boxen->answer(mv::vcl::mrYes);
    // Driver and box answer have to be in place before this click, since all dialogs run inside
    // it.
    f->btnDrucken->click();
    EXPECT_EQ(angeboten, 2);
    EXPECT_EQ(druckzeilen, 2);
    const QStringList pdfs = pdfDateien();
    // An ASSERT, because pdfs.first() below needs a non-empty list; on failure the box and report
    // texts are shown.
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const QString& s : {QString::number(m_nr), QStringLiteral("HALTER-BG"), QStringLiteral("LASCHE-60"),
                             QStringLiteral("WINKEL-40"), QStringLiteral("Fertigungsauftrag")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFPOS where AUFTRAGNR = %1 and DRUCKDATUM is not null")
                         .arg(m_nr)),
              2);
    // the window shows the print dates
    EXPECT_FALSE(f->brAufpos->item(0, 10)->text().isEmpty());
    f->free();
    abarbeiten();
}

TEST_F(FertAufDruck, WorkPlanAndMaterialListOfTheDemoOrder)
{
    ASSERT_GT(m_nr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REPORTOBJEKTE where BEREICH = 'Fertigungspapiere'")), 7);
    // Sets 'J' for these two reports and 'N' for all others. The driver below ticks no report
    // itself, so this column settles which papers are printed.
    exec(QStringLiteral("update REPORTLISTE set AUTOAUSWAHL = iif(REPORT in ('FA_Arbeitsplan', 'FA_Materialliste'), "
                        "'J', 'N')"));
    auto* f = mitAuftrag<TFLagerAuf>("TFLagerAuf", m_nr);
    f->show();
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* druck = qobject_cast<TFFertAufDru*>(&d)) {
            druck->Alle_Auswaehlen(true);
            druck->BtDrucken->click();
            d.setModalResult(mv::vcl::mrOk);
            return;
        }
        if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d)) {
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            dialog->btn_Start->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    // position 2 is not disposed yet: its papers are printed all the same
    m_boxen->answer(mv::vcl::mrYes);
    f->btnDrucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_FALSE(pdfs.isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                 << berichtTexte().join(QLatin1Char('|')).toStdString();
    QString text;
    // The texts are joined because the test doesn't fix how many files there are or which of them
    // holds which paper.
    for (const QString& pdf : pdfs)
        text += pdfText(pdf);
    for (const QString& s : {QStringLiteral("Arbeitsplan"), QStringLiteral("Materialliste"), QString::number(m_nr)})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    f->free();
    abarbeiten();
}

TEST_F(FertAufDruck, EveryPaperOfTheDialogPrintsTheChosenPositions)
{
    ASSERT_GT(m_nr, 0);
    // the papers' projects in one report folder, the box label with them
    const QString ordner = Aktuelles_Benutzerverzeichnis + QStringLiteral("berichte/");
    // QFile::copy() creates no folders, so the target has to exist first. It also refuses to
    // overwrite, which is why each copy is asserted.
    QDir().mkpath(ordner);
    QStringList projekte;
    for (const QString& d : QDir(QStringLiteral(MV_BERICHTE)).entryList({QStringLiteral("*.rav")}))
        projekte << QStringLiteral(MV_BERICHTE) + QLatin1Char('/') + d;
    projekte << QStringLiteral(MV_AUFPOS_BERICHTE) + QStringLiteral("/BoxEtikett.rav");
    for (const QString& p : projekte)
        ASSERT_TRUE(QFile::copy(p, ordner + QFileInfo(p).fileName())) << p.toStdString();
    Report_Verzeichnis = ordner;
    exec(QStringLiteral("update REPORTLISTE set AUTOAUSWAHL = 'J'"));
    EXPECT_EQ(TFFertAufDru::Berichte().size(), 8);

    auto* d = mitAuftrag<TFFertAufDru>("TFFertAufDru", m_nr);
    // Shown directly and not modally, so the driver set below meets only the forms that BtDrucken
    // opens.
    d->show();
    d->Alle_Auswaehlen(true);
    QStringList angeboten;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&f);
        if (!dialog) {
            f.setModalResult(mv::vcl::mrCancel);
            return;
        }
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            angeboten << dialog->clb_Reporte->item(i)->text();
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    m_boxen->answer(mv::vcl::mrYes);
    d->BtDrucken->click();
    // The driver holds a reference to the local list angeboten and must not outlive this test.
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(angeboten.size(), 8) << angeboten.join(QLatin1Char('|')).toStdString();
    const QStringList pdfs = pdfDateien();
    EXPECT_EQ(pdfs.size(), 8) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    QStringList texte;
    for (const QString& pdf : pdfs)
        texte << pdfText(pdf);
    // each paper by what only it shows
    const struct {
        // Must single out one paper. The line break in "Stückliste\n" does that: plain
        // "Stückliste" would also match "Stückliste komplett".
        const char* kennung;
        QStringList inhalt;
    } faelle[] = {
        {"Stückliste\n", {"WINKEL-40", "SCHRAUBE-M8"}},
        {"Stückliste komplett", {"WINKEL-40", "SCHRAUBE-M8"}},
        {"Prüfliste", {"Heften und schweißen", "Geprüft"}},
        {"Fertigungsauftrag Positionen", {"HALTER-BG", "LASCHE-60", "Lager"}},
        {"Gepackt am", {"HALTER-BG", "LASCHE-60", "Fertigungsauftrag"}},
    };
    for (const auto& fall : faelle) {
        // The marks contain umlauts in UTF-8; reading them as Latin-1 would never match the PDF
        // text.
        const QString kennung = QString::fromUtf8(fall.kennung);
        const auto it = std::find_if(texte.cbegin(), texte.cend(), [&](const QString& t) { return t.contains(kennung); });
        ASSERT_NE(it, texte.cend()) << fall.kennung << "\n" << texte.join(QStringLiteral("\n----\n")).toStdString();
        for (const QString& s : fall.inhalt)
            EXPECT_TRUE(it->contains(s)) << fall.kennung << ": " << s.toStdString() << "\n" << it->toStdString();
    }
    // the sheet and the work plan carry the codes of every operation of the
    // holders for the terminals: the letter of the state that sets it up,
    // starts or ends it, its work centre, "A", the position's order ID, "A",
    // the operation's number;
    const int teileId =
        scalar(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1 and POS = 1").arg(m_nr)).toInt();
    // One code per operation, joined by spaces and split again. Work centre 300, TEILEID 12 and
    // operation 3 would give "300A12A3".
    const QStringList arbeitsgaenge = scalar(QStringLiteral("select list(KOSTST || 'A' || TEILEID || 'A' || NUMMER, ' ') "
                                                            "from KOSTRES where TEILEID = %1")
                                                 .arg(teileId))
                                          .toString()
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int schweissen =
        scalar(QStringLiteral("select NUMMER from KOSTRES where TEILEID = %1 and KOSTST = 300").arg(teileId)).toInt();
    // Checks the codes built in SQL against one composed here, so that a wrong format doesn't
    // merely agree with itself.
    ASSERT_TRUE(arbeitsgaenge.contains(QStringLiteral("300A%1A%2").arg(teileId).arg(schweissen)))
        << arbeitsgaenge.join(QLatin1Char(' ')).toStdString();
    QStringList erwartet;
    // A letter counts only if some BELEGUNGSART row meets its condition. It is then put before
    // every operation's code: "R" and "300A12A3" give "R300A12A3". With three operations and all
    // three letters that makes nine codes.
    for (const auto& [buchstabe, bedingung] :
         {std::pair{"R", "LAUFZEITART = 'Rüsten'"}, std::pair{"F", "LAUFZEITART = 'Produktion'"},
          std::pair{"E", "DEFAULT_STANDZEIT = 'J'"}})
        if (anzahl(QStringLiteral("select count(*) from BELEGUNGSART where ") + QString::fromUtf8(bedingung)) > 0)
            for (const QString& ag : arbeitsgaenge)
                erwartet << QLatin1String(buchstabe) + ag;
    ASSERT_FALSE(erwartet.isEmpty());
    // and each position's page the codes of the operating states a worker
    // scans at the terminal
    const QStringList zustaende = scalar(QStringLiteral("select list(NUMMER, ' ') from BELEGUNGSART"))
                                      .toString()
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_FALSE(zustaende.isEmpty());
    // Adds the full set of state numbers once per position, so with two positions each number is
    // expected twice.
    for (int i = 0; i < anzahl(QStringLiteral("select count(*) from LAUFPOS where AUFTRAGNR = %1").arg(m_nr)); ++i)
        erwartet << zustaende;
    // Both lists are sorted as text before comparing: the place of a code on the page doesn't
    // matter, but how often it occurs does.
    erwartet.sort();
    for (const char* papier : {"Fertigungsauftrag.pdf", "Arbeitsplan.pdf"}) {
        SCOPED_TRACE(papier);
        const auto it = std::find_if(pdfs.cbegin(), pdfs.cend(),
                                     [&](const QString& p) { return QFileInfo(p).fileName() == QLatin1String(papier); });
        ASSERT_NE(it, pdfs.cend());
        QStringList codes = pdfStrichcodes(*it);
        codes.sort();
        EXPECT_EQ(codes, erwartet);
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    d->free();
    abarbeiten();
}

// Covers the preselection: with two positions nothing is marked and printing ends in a message,
// with one position it is marked without a click.
TEST_F(FertAufDruck, NothingChosenNothingPrinted)
{
    auto* d = mitAuftrag<TFFertAufDru>("TFFertAufDru", m_nr);
    d->show();
    EXPECT_EQ(d->grdLAufpos->rowCount(), 2);
    EXPECT_TRUE(d->Markierte().isEmpty());
    d->BtDrucken->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben keine Positionen ausgewählt."));
    d->free();
    // a single position is chosen at once
    exec(QStringLiteral("delete from LAUFPOS where AUFTRAGNR = %1 and POS = 2").arg(m_nr));
    // A new dialog is built after the delete, so that it loads the order with its single remaining
    // position.
    d = mitAuftrag<TFFertAufDru>("TFFertAufDru", m_nr);
    d->show();
    EXPECT_EQ(d->Markierte().size(), 1);
    d->free();
    abarbeiten();
}

TEST_F(FertAufDruck, OverviewPrintsTheListedPositionsWithItsFilter)
{
    berichtAnbieten(9102, QStringLiteral("FAUebersicht"), QStringLiteral("Übersicht Fertigungsaufträge"));
    auto* f = mv::vcl::createForm<TFLagerAufUebersicht>(nullptr);
    f->show();
    // Setting the number alone doesn't filter the list; the reload that follows applies it.
    f->SetArtikelNr(QStringLiteral("LASCHE-60"));
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    // Has to precede the trigger, as the print takes place inside it.
    druckenNachPdf();
    ASSERT_TRUE(f->Action_Drucken->isEnabled());
    f->Action_Drucken->trigger();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    // "%1/2" is order number and position: order 1000 would appear as "1000/2", the position with
    // LASCHE-60. The filter description and the total must be printed too.
    for (const QString& s : {QStringLiteral("Übersicht Fertigungsaufträge"), QStringLiteral("%1/2").arg(m_nr),
                             QStringLiteral("LASCHE-60"), QStringLiteral("ArtikelNr.: LASCHE-60"),
                             QStringLiteral("Nicht disponiert"), QStringLiteral("Positionen insgesamt: 1")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // The order's other article must be missing, which shows that the report takes the filtered
    // list and not the whole order.
    EXPECT_FALSE(text.contains(QStringLiteral("HALTER-BG"))) << text.toStdString();
    // the print rows are gone with the run
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    f->free();
    abarbeiten();
}

} // namespace
