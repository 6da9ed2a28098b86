// The defect report file and the quality report of an evaluation: assigned
// after the question, a missing file, a program never started, removed;
// the quality area not installed yet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrl>
#include <optional>

#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "partners/bewertung/fliefbewert.h"
#include "core/data/testing/stammdatentest.h"
#include "schema/testing/testdatabase.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/win/shell.h"

// Declared here because the fixture calls it directly to fill the register before the window is
// created.
void Schnittstellen_Qualitaet_Registrieren(TFormularRegister& r);

namespace {

// The quality area's report window as the evaluation opens it.
class QSFenster : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit QSFenster(QWidget* owner = nullptr) : mv::vcl::Form(owner) {}
};

// Takes the place of the system's launcher and only notes what would have been opened or started.
// Both methods return true, so the window under test goes on as after a successful launch.
class Aufzeichnung : public mv::win::ShellLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        geoeffnet << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString& program, const QStringList&, const QString&, qint64*) override
    {
        gestartet << program;
        return true;
    }
    // Kept apart so that a test can tell a document handed to the system from a program being run.
    QStringList geoeffnet, gestartet;
};

// Gives each test one evaluation (number 1, supplier 10001), two files on disk and a visible
// window whose list is already limited to that supplier. The tests act through the window and then
// read the table to see what was really stored.
class LiefBewertBerichte : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Schnittstellen_Qualitaet_Registrieren(Formularregister());
        // Set before the window exists, so that nothing a test opens reaches the real desktop.
        mv::win::setShellLauncher(&m_shell);
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        exec(QStringLiteral("insert into LIEFBEWERTKRIT (NUMMER, KRITERIUM) values (1, 'Termin')"));
        exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, KRITERIUMNR, DATUM) values (1, 10001, 1, "
                            "'01.02.2024')"));
        m_ordner = mv::testing::ownTestDir();
        // The PDF needs no more than its header line, as nothing displays it. The script is a real
        // one, so that the refusal to open it is tested on something that could run.
        for (const char* name : {"bericht.pdf", "programm.sh"}) {
            QFile d(m_ordner + QLatin1Char('/') + QLatin1String(name));
            d.open(QIODevice::WriteOnly);
            d.write(name == QLatin1String("programm.sh") ? "#!/bin/sh\necho x\n" : "%PDF-1.4\n");
            d.close();
        }
        // Adds the owner's execute right to the rights the file already has; a newly written file
        // does not normally carry it.
        QFile::setPermissions(m_ordner + QStringLiteral("/programm.sh"),
                              QFile::permissions(m_ordner + QStringLiteral("/programm.sh")) | QFile::ExeOwner);
        f = mv::vcl::createForm<TFLiefBewert>(nullptr);
        f->show();
        // The filter has to be filled before _Bereich_Einstellen, which builds the list from it
        // and so makes evaluation 1 available to the calls that follow.
        f->edt_LiefNr->setText(QStringLiteral("10001"));
        f->_Bereich_Einstellen();
    }
    // The window goes first, then the process control it was created under, then the launcher, and
    // the base fixture last.
    void TearDown() override
    {
        f->free();
        // processEvents alone does not deliver deferred deletions, hence the explicit call.
        // Several rounds are run because destroying one object can post the deletion of another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        // m_shell is a member of the fixture, so the program-wide pointer must be reset before the
        // fixture is destroyed.
        mv::win::setShellLauncher(nullptr);
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    // Reads the table and not the form, so a change shown but never stored would be noticed. Null
    // and '' both come back as an empty string.
    QString dateiname() { return scalar(QStringLiteral("select DATEINAME from LIEFBEWERT where NUMMER = 1")).toString(); }
    Aufzeichnung m_shell;
    QString m_ordner;
    TFLiefBewert* f = nullptr;
};

TEST_F(LiefBewertBerichte, DefectReportFile)
{
    ASSERT_TRUE(f->qry_LiefBewert->active());
    QString gewaehlt = m_ordner + QStringLiteral("/bericht.pdf");
    // gewaehlt is captured by reference: assigning another path further down changes what the next
    // call "picks" without setting a new function.
    f->DateiWaehlen = [&](const QString&) { return gewaehlt; };
    // "Nein" keeps the row as it is
    m_boxen->answer(mv::vcl::mrNo);
    // The answer has to be set before the call, because the question is asked and answered inside
    // it.
    f->Maengelbericht_Zuweisen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll der Lieferbewertung der ausgewählte Mängelbericht zugewiesen "
                                                   "werden ?"));
    EXPECT_TRUE(dateiname().isEmpty());
    m_boxen->answer(mv::vcl::mrYes);
    f->Maengelbericht_Zuweisen();
    EXPECT_EQ(dateiname(), gewaehlt);
    EXPECT_TRUE(f->Maengelbericht_Oeffnen());
    // One opened file is the baseline; the same count is expected again after the refused program.
    EXPECT_EQ(m_shell.geoeffnet.size(), 1);

    // a program is never started
    gewaehlt = m_ordner + QStringLiteral("/programm.sh");
    m_boxen->answer(mv::vcl::mrYes);
    f->Maengelbericht_Zuweisen();
    EXPECT_FALSE(f->Maengelbericht_Oeffnen());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Datei kann nicht geöffnet werden !"));
    // Both lists are checked, since the script could be run directly or handed to the system as a
    // document.
    EXPECT_TRUE(m_shell.gestartet.isEmpty());
    EXPECT_EQ(m_shell.geoeffnet.size(), 1);

    // a file that is gone
    gewaehlt = m_ordner + QStringLiteral("/fehlt.pdf");
    m_boxen->answer(mv::vcl::mrYes);
    // The path is assigned although no such file exists; the missing file is only reported on
    // opening.
    f->Maengelbericht_Zuweisen();
    EXPECT_FALSE(f->Maengelbericht_Oeffnen());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Datei wurde nicht gefunden!"));

    m_boxen->answer(mv::vcl::mrYes);
    f->Maengelbericht_Entfernen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll der Mängelbericht zu dieser Lieferantenbewertung gelöscht "
                                                   "werden?"));
    EXPECT_TRUE(dateiname().isEmpty());
    // Nothing may have been reported on the way either; if something was, its texts are printed
    // with the failure.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LiefBewertBerichte, QualityReportEntries)
{
    // without the quality area: nothing is created
    f->QS_Bericht_Oeffnen();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFQS_Bericht")));
    // The only evaluation still has no report number, so the refused opening left the row alone.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT where QS_MELDUNG_NUMMER is null")), 1);
    // Written past the window, so the list has to be read again before the window can know about
    // report 4.
    exec(QStringLiteral("update LIEFBEWERT set QS_MELDUNG_NUMMER = 4 where NUMMER = 1"));
    f->_Bereich_Einstellen();
    m_boxen->answer(mv::vcl::mrYes);
    f->QS_Bericht_Entfernen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den aktuellen QS-Bericht aus der Lieferantenbewertung "
                                                   "entfernen?\r\n\r\nDer QS-Bericht selbst wird hierbei nicht "
                                                   "gelöscht."));
    // The same count as before, now because the removal set the number back to null and not to 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT where QS_MELDUNG_NUMMER is null")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The new report of an evaluation row names the supplier, the part as
// material or article and the purchase document, each in its own place.
TEST_F(LiefBewertBerichte, ANewQualityReportTakesThePartAndThePurchaseDocumentInTheirPlaces)
{
    // An empty form under the class name the evaluation asks for is enough here: the checks
    // concern the stored row, not the window's content.
    Formularregister().registrieren<QSFenster>(QStringLiteral("TFQS_Bericht"));
    // supplier, customer, material, article, purchase document, order
    for (const auto& [kennzeichen, erwartet] :
         {std::pair{"M", "L|10001||12||4711|"}, std::pair{"A", "L|10001|||12|4711|"}}) {
        SCOPED_TRACE(kennzeichen);
        // The report number is reset in each pass. Otherwise the second pass would find the report
        // made by the first and open it instead of creating one.
        exec(QStringLiteral("update LIEFBEWERT set QS_MELDUNG_NUMMER = null, BESTNR = 4711, ARTIKELNR = '12', "
                            "KENNZEICHEN = '%1' where NUMMER = 1")
                 .arg(QLatin1String(kennzeichen)));
        f->_Bereich_Einstellen();
        const int vorher = anzahl(QStringLiteral("select count(*) from QS_MELDUNG"));
        f->QS_Bericht_Oeffnen();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), vorher + 1);
        // anzahl serves here to read a single number. The evaluation must point at the newest
        // report, not merely at some report.
        const int nr = anzahl(QStringLiteral("select QS_MELDUNG_NUMMER from LIEFBEWERT where NUMMER = 1"));
        EXPECT_EQ(nr, anzahl(QStringLiteral("select max(NUMMER) from QS_MELDUNG")));
        QStringList werte;
        // Seven columns in fixed order, null giving an empty text. For "M" that is L, 10001, no
        // customer, material 12, no article, purchase order 4711, no order; for "A" the 12 moves
        // one place on to the article.
        for (const char* spalte : {"TYP_HERKUNFT", "NUMMER_LIEFERANT", "NUMMER_KUNDE", "NUMMER_MATERIAL",
                                   "NUMMER_ARTIKEL", "NUMMER_BESTELLUNG", "NUMMER_AUFTRAG"})
            werte << scalar(QStringLiteral("select %1 from QS_MELDUNG where NUMMER = %2").arg(QLatin1String(spalte)).arg(nr))
                         .toString()
                         .trimmed();
        EXPECT_EQ(werte.join(QLatin1Char('|')), QLatin1String(erwartet));
    }
    // The windows opened by both passes are deleted while their class is still registered.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QSFenster*>(w))
            delete w;
    // The register is program-wide; an entry left behind would break the test that expects the
    // quality area to be absent.
    Formularregister().entfernen(QStringLiteral("TFQS_Bericht"));
}

// The report picked in the report overview is assigned; a cancelled pick,
// or one without a report number, keeps the report assigned before, also
// when a pick of another window was left in the program-wide strings. The
// report window then opens the evaluation's report as its own key.
TEST_F(LiefBewertBerichte, TheReportPickedInTheOverviewIsAssignedAndOpened)
{
    Formularregister().registrieren<QSFenster>(QStringLiteral("TFQSBerichteUebersicht"));
    Formularregister().registrieren<QSFenster>(QStringLiteral("TFQS_Bericht"));
    std::optional<QString> wahl; // what the overview hands back; none: cancelled
    QList<bool> auswahlmodus;
    // Runs for the overview while it is shown modally and plays the user. It reads wahl by
    // reference, so each case sets its pick before the call that opens the overview.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& p) {
        // Read inside the modal run, which shows that the opener had set the property before
        // showing the window.
        auswahlmodus << p.property("Auswahlmodus").toBool();
        if (wahl)
            _Auswahl_Geben(&p, TAuswahl(*wahl));
        p.setModalResult(wahl ? mv::vcl::mrOk : mv::vcl::mrCancel);
    });
    // Each case starts with report 4 assigned: "5" replaces it, a cancelled pick and "0" leave 4,
    // and " 6 " is stored as 6, so blanks around the number do no harm.
    const struct {
        std::optional<QString> wahl;
        int erwartet;
    } faelle[] = {{QStringLiteral("5"), 5}, {std::nullopt, 4}, {QStringLiteral("0"), 4}, {QStringLiteral(" 6 "), 6}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wahl.value_or(QStringLiteral("(abgebrochen)")).toStdString());
        exec(QStringLiteral("update LIEFBEWERT set QS_MELDUNG_NUMMER = 4 where NUMMER = 1"));
        f->_Bereich_Einstellen();
        // Plays the leftover pick of another window. It must neither end up in the evaluation nor
        // be changed, as the two checks after the call verify.
        Auswahl_Nummer = QStringLiteral("9");
        wahl = fall.wahl;
        m_boxen->answer(mv::vcl::mrYes); // replace the report assigned
        f->QS_Bericht_Zuweisen();
        EXPECT_EQ(anzahl(QStringLiteral("select QS_MELDUNG_NUMMER from LIEFBEWERT where NUMMER = 1")), fall.erwartet);
        EXPECT_EQ(Auswahl_Nummer, QStringLiteral("9"));
    }
    // One entry per case, so the overview came up exactly once each time, and in selection mode.
    EXPECT_EQ(auswahlmodus, (QList<bool>{true, true, true, true}));

    // The last case left report 6 assigned; the list is read again so that the window opens that
    // one.
    f->_Bereich_Einstellen();
    f->QS_Bericht_Oeffnen();
    const QList<mv::vcl::Form*> fenster = Formularregister().instanzen(QStringLiteral("TFQS_Bericht"));
    ASSERT_EQ(fenster.size(), 1);
    EXPECT_EQ(_Formularschluessel(fenster.first()), TFormularSchluessel(6));
    // The key travels with the opened form, and the program-wide string stays empty. A key left
    // there could be taken up by the next window opened.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("9"));
    // the assigned report is opened, no new one made
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), 0);
    fenster.first()->free();
    Formularregister().entfernen(QStringLiteral("TFQS_Bericht"));
    Formularregister().entfernen(QStringLiteral("TFQSBerichteUebersicht"));
}

} // namespace


#include "berichte_test.moc"
