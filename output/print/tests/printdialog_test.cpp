// The print dialog over a real database: its checks before a run, the
// reports it offers a user, and whole runs from a form's records to a PDF
// file, a failed printer, e-mail and fax, with the output history.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "drucktest.h"
#include "core/data/testing/werterledigt.h"
#include "core/services/computerinfo.h"
#include "output/print/druckkanaele.h"
#include "platform/db/database.h"

namespace {

using S = TFrmRaveSettingForm;

// Holds a copy of the settings, so a test can still read them after the run in which the dialog
// offered them.
struct AngebotenerReport {
    QString titel;
    TRaveReportSettingsObject daten;
};

// Adds to the fixture the two ways most tests use the dialog: listing what it offers and then
// cancelling, or pressing Start on a report that is already ticked.
class PrintDialogTest : public DruckTest {
protected:
    // the reports the dialog offers (the run is cancelled)
    QList<AngebotenerReport> angeboten()
    {
        QList<AngebotenerReport> liste;
        // The driver runs inside Print, while the dialog is open, and fills the list through a
        // reference. That reference is good for the Print call below; a later run needs a driver
        // of its own first.
        dialog([&liste](TFrmRaveSettingForm& f) {
            for (const TRaveLaufEintrag& e : f.DruckDialog()->Laufliste())
                liste << AngebotenerReport{e.Titel, *e.Objekt};
            f.setModalResult(mv::vcl::mrCancel);
        });
        // A cancelled run is not an error: Print returns pcErr_OK here as well.
        EXPECT_EQ(m_rpd->Print(), pcErr_OK);
        return liste;
    }
    QStringList titel(const QList<AngebotenerReport>& l)
    {
        QStringList t;
        for (const auto& a : l)
            t << a.titel;
        return t;
    }
    // Rechnung.rav offered to everybody as a file into the user's folder
    int rechnungAlsDatei(const QString& weitereSpalten = {}, const QString& weitereWerte = {})
    {
        const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"),
                                    weitereSpalten, weitereWerte);
        // AUTOAUSWAHL 'J' ticks the report in advance, so pressing Start is enough to output it.
        // No EXPORTVERZEICHNIS is given, and the file therefore lands in the user's folder.
        reportliste(nr, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT"),
                    QStringLiteral("'<ALLE>', 'Datei', 'J', 'Pdf'"));
        return nr;
    }
    // Installs the driver but starts nothing; Print has to follow. It takes the settings as they
    // were loaded, so a test controls the run through its database rows and the fields of m_rpd.
    void starten() { dialog([](TFrmRaveSettingForm& f) { f.btn_Start->click(); }); }
};

// the mail channel while it lives; it keeps the mails handed to it
class MailRecorder : public TDruckMailKanal {
public:
    // The channel is a global pointer to this object. The destructor takes it back, so the print
    // dialog cannot reach a recorder that has gone out of scope. One recorder at a time: a second
    // would replace the first.
    MailRecorder() { Druck_MailKanal_Setzen(this); }
    ~MailRecorder() override { Druck_MailKanal_Setzen(nullptr); }
    bool _Mail_Senden(const TDruckMail& mail, QString& fehler) override
    {
        mails << mail;
        // The pages are counted during the hand-over, so the attachment has to be a finished PDF
        // at this moment and not just by the end of the run.
        for (const QString& a : mail.Anlagen)
            seiten << pdfSeiten(a);
        fehler = antwortFehler;
        return antwortFehler.isEmpty();
    }
    QList<TDruckMail> mails;
    QList<int> seiten;
    // The answer to the next mails: empty accepts them, any text refuses them and is passed on as
    // the error.
    QString antwortFehler;
};

} // namespace

TEST_F(PrintDialogTest, OhneReportverzeichnisBenutzerOderReporteKeinLauf)
{
    int gestartet = 0;
    // Counts the runs that get past the checks; it must still be 0 at the end.
    m_rpd->OnStarting = [&](TRavePrintDialog&, bool&) { ++gestartet; };
    m_rpd->ReportDir.clear();
    EXPECT_EQ(m_rpd->Print(), pcErr_DatenFehlen);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es wurde kein Report-Pfad übergeben!")));

    m_rpd->ReportDir = QStringLiteral(MV_PRINT_FIXTURES);
    // A user name made of blanks counts as missing, just like an empty one.
    m_rpd->CurrentUser = QStringLiteral("  ");
    EXPECT_EQ(m_rpd->Print(), pcErr_DatenFehlen);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es wurde kein Benutzername übergeben!")));
    EXPECT_EQ(m_rpd->Print_InDialog(), pcErr_DatenFehlen);

    m_rpd->CurrentUser = QStringLiteral("TESTER");
    // The missing-data checks above show a message, those for missing reports return their code
    // silently. Clearing the boxes here lets the count of 0 below prove that.
    m_boxen->clear();
    // A line starting with "//" is a remark in the report list, so a list with nothing else is as
    // good as empty.
    m_rpd->SetReports({QStringLiteral("// Report; Tag")});
    EXPECT_EQ(m_rpd->Print(), pcErr_NoReportsDefine);
    m_rpd->SetReports({});
    EXPECT_EQ(m_rpd->Print(), pcErr_NoReportsDefine);
    EXPECT_EQ(m_rpd->Print_InDialog(), pcErr_NoReportsDefine);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(gestartet, 0);
    // A run refused by these checks does not reach OnEnding either, so a form must not rely on
    // that event to clean up after a refusal.
    EXPECT_EQ(m_enden, 0);
}

TEST_F(PrintDialogTest, AngebotNimmtBenutzerVorGruppeVorAlle)
{
    // Four rows compete for this report. The user's own row wins, giving fax and 3 copies,
    // although it is neither the first nor the last one entered.
    const int a = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("A Rechnung"));
    reportliste(a, QStringLiteral("USERNAME, ANZEIGEART"), QStringLiteral("'<ALLE>', 'Datei'"));
    reportliste(a, QStringLiteral("USERGRUPPE, ANZEIGEART"), QStringLiteral("'Vertrieb', 'E-Mail'"));
    reportliste(a, QStringLiteral("USERNAME, ANZEIGEART, ANZAHLKOPIEN"), QStringLiteral("'TESTER', 'Fax', 3"));
    reportliste(a, QStringLiteral("USERGRUPPE, ANZEIGEART"), QStringLiteral("'<ALLE>', 'Drucker'"));
    // With no row for the user, the row of the group 'Vertrieb' goes before the one for '<ALLE>',
    // so e-mail is expected and not file.
    const int b = reportobjekt(QStringLiteral("Lieferschein"), QStringLiteral("Rechnung.rav"), QStringLiteral("B Lieferschein"));
    reportliste(b, QStringLiteral("USERNAME, ANZEIGEART"), QStringLiteral("'<ALLE>', 'Datei'"));
    reportliste(b, QStringLiteral("USERGRUPPE, ANZEIGEART"), QStringLiteral("'Vertrieb', 'E-Mail'"));
    const int c = reportobjekt(QStringLiteral("Mahnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("C Mahnung"));
    reportliste(c, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL"), QStringLiteral("'<ALLE>', 'Datei', 'J'"));
    reportliste(c, QStringLiteral("USERGRUPPE, ANZEIGEART"), QStringLiteral("'Einkauf', 'Fax'"));  // another group
    reportliste(c, QStringLiteral("USERNAME, ANZEIGEART"), QStringLiteral("'ANDERE', 'Fax'"));     // another user
    // "mahnung" finds the report 'Mahnung', so case does not matter here. The remark and the empty
    // line offer nothing.
    m_rpd->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("Rechnung;1"), QStringLiteral("Lieferschein;2"),
                       QStringLiteral("mahnung"), QString()});

    const auto l = angeboten();
    ASSERT_EQ(titel(l), (QStringList{QStringLiteral("A Rechnung"), QStringLiteral("B Lieferschein"),
                                     QStringLiteral("C Mahnung")}));
    EXPECT_TRUE(l[0].daten.AusgabeFax);
    EXPECT_EQ(l[0].daten.AnzahlKopien, 3);
    EXPECT_TRUE(l[1].daten.AusgabeEMail);
    // The rows for 'Einkauf' and 'ANDERE' do not concern this user, which leaves the '<ALLE>' row
    // with file output and the tick from AUTOAUSWAHL.
    EXPECT_TRUE(l[2].daten.AusgabeDatei);
    EXPECT_TRUE(l[2].daten.Ausgewaehlt);
    EXPECT_FALSE(l[0].daten.Ausgewaehlt);
    // tags from the form's list; a line without ";" has none
    EXPECT_EQ(l[0].daten.ReportTag, 1);
    EXPECT_EQ(l[1].daten.ReportTag, 2);
    EXPECT_EQ(l[2].daten.ReportTag, -1);
    // every settings object has its own index
    EXPECT_EQ(l[2].daten.Index - l[0].daten.Index, 2);
    EXPECT_EQ(m_enden, 1);
    EXPECT_EQ(m_vorbereitet, 0);  // cancelled: nothing was output
}

TEST_F(PrintDialogTest, InaktiveZeilenKundenUndGruppenBestimmenDasAngebot)
{
    // the user's own row says "not active": the report is hidden, whatever
    // the group or everybody may see
    const int a = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"));
    reportliste(a, QStringLiteral("USERNAME, ANZEIGEART"), QStringLiteral("'<ALLE>', 'Datei'"));
    reportliste(a, QStringLiteral("USERNAME, ANZEIGEART, AKTIV"), QStringLiteral("'TESTER', 'Datei', 'N'"));
    // the group's row is inactive, but the user's own row comes first
    const int b = reportobjekt(QStringLiteral("Lieferschein"), QStringLiteral("Rechnung.rav"), QStringLiteral("Lieferschein"));
    reportliste(b, QStringLiteral("USERGRUPPE, AKTIV"), QStringLiteral("'Vertrieb', 'N'"));
    reportliste(b, QStringLiteral("USERNAME"), QStringLiteral("'TESTER'"));
    // for one customer only
    const int k = reportobjekt(QStringLiteral("Mahnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Mahnung Kunde 5"),
                               QStringLiteral("KUNDENNUMMER"), QStringLiteral("5"));
    reportliste(k, QStringLiteral("USERNAME"), QStringLiteral("'<ALLE>'"));
    // Customer number 0 means no restriction. The blanks around ' Belege ' are there on purpose:
    // the filter "belege" below must still match, whatever the blanks and the case.
    const int g = reportobjekt(QStringLiteral("Gutschrift"), QStringLiteral("Rechnung.rav"), QStringLiteral("Gutschrift"),
                               QStringLiteral("KUNDENNUMMER, REPORTGRUPPE, REPORTUNTERGRUPPE"), QStringLiteral("0, ' Belege ', 'Rechnung'"));
    reportliste(g, QStringLiteral("USERNAME"), QStringLiteral("'<ALLE>'"));
    m_rpd->SetReports({QStringLiteral("Rechnung;1"), QStringLiteral("Lieferschein;1"), QStringLiteral("Mahnung;1"),
                       QStringLiteral("Gutschrift;4")});

    // The order follows the titles and not the form's list, where "Gutschrift" stands last. The
    // report for customer 5 is missing as long as no customer is set.
    EXPECT_EQ(titel(angeboten()), (QStringList{QStringLiteral("Gutschrift"), QStringLiteral("Lieferschein")}));
    m_rpd->KundenNummer = 5;
    EXPECT_EQ(titel(angeboten()),
              (QStringList{QStringLiteral("Gutschrift"), QStringLiteral("Lieferschein"), QStringLiteral("Mahnung Kunde 5")}));
    // Customer 6 hides the report of customer 5 again, and the group filter drops "Lieferschein",
    // which has no group.
    m_rpd->KundenNummer = 6;
    m_rpd->ReportGruppe = QStringLiteral("belege");
    EXPECT_EQ(titel(angeboten()), QStringList{QStringLiteral("Gutschrift")});
    // The group still fits, but the subgroup is 'Rechnung'. Both filters must match, so nothing is
    // left to offer.
    m_rpd->ReportUntergruppe = QStringLiteral("Lieferung");
    m_boxen->clear();
    EXPECT_TRUE(angeboten().isEmpty());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es stehen keine Reports zur Verfügung")));
    // Four runs were started and four ended, including the one without any report: once a run has
    // begun, OnEnding comes even when there is nothing to output.
    EXPECT_EQ(m_enden, 4);
}

TEST_F(PrintDialogTest, DateiausgabeVomFormularBisZumPdf)
{
    // The parameters are lines of the form name=value, separated by CR LF. The blanks around "="
    // are not part of name or value: the report prints "Pos 1" further down.
    rechnungAlsDatei(QStringLiteral("REPORTPARAMETER"), QStringLiteral("'Pos = 1' || ascii_char(13) || ascii_char(10) || 'MitBriefKopfDrucken=J'"));
    // The suffix is joined to the report's title, which makes "Rechnung_4711.pdf".
    m_rpd->ExportDateiname_Anhang = QStringLiteral("4711");
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);

    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung_4711.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pdfSeiten(pdf), 3);  // one page per record
    const QString seite2 = pdfText(pdf, 2);
    EXPECT_TRUE(seite2.contains(QStringLiteral("Rechnung für TESTER")));
    // The records are 11, 12 and 13 with one page for each, so page 2 belongs to 12. A position 14
    // would mean that the report read records outside its print id.
    EXPECT_TRUE(seite2.contains(QStringLiteral("Rechnungsposition 12")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Ausgabe Datei Sprache D Pos 1")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Seite 2 von 3")));
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Rechnungsposition 14")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Datei wurde in folgendes Verzeichnis exportiert:\r\n\r\n") + pdf));

    // the records stood under their print id while the report ran, and are gone
    EXPECT_EQ(m_tempDruckWaehrendAusgabe, 3);
    EXPECT_EQ(m_nachDruck, 1);
    EXPECT_EQ(m_enden, 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);

    // the history row of the output
    ASSERT_EQ(historienZeilen(), 1);
    EXPECT_EQ(historie(QStringLiteral("AUSGABE")), QStringLiteral("DATEI"));
    EXPECT_EQ(historie(QStringLiteral("FORMULARNR")).toInt(), 3);
    EXPECT_EQ(historie(QStringLiteral("SATZID")), QStringLiteral("4711"));
    // The history keeps the name without its extension; the kind of file stands in DATEIART.
    EXPECT_EQ(historie(QStringLiteral("DATEINAME")), QStringLiteral("Rechnung_4711"));
    EXPECT_EQ(historie(QStringLiteral("DATEIART")), QStringLiteral("pdf"));
    EXPECT_EQ(historie(QStringLiteral("BEARBEITER")), QStringLiteral("TESTER"));

    // the next run finds the file and writes beside it
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    // The first file still exists, so the second run takes the next free name instead of
    // overwriting it. The history has to note the name really used, "Rechnung_4711_1".
    const QString zweite = Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung_4711_1.pdf");
    EXPECT_TRUE(QFileInfo::exists(zweite));
    EXPECT_EQ(pdfSeiten(zweite), 3);
    EXPECT_EQ(historienZeilen(), 2);
    EXPECT_EQ(historie(QStringLiteral("DATEINAME")), QStringLiteral("Rechnung_4711_1"));
    EXPECT_EQ(m_enden, 2);
}

// the workstation record the start wrote without asking the print system
// gets its printers at the first output
TEST_F(PrintDialogTest, ErsteAusgabeTraegtDieDruckerInDieArbeitsplatzdatenEin)
{
    T_dataComputerInfo info;
    _dataComputerInfo = &info;
    // Declared after info and therefore run before info is destroyed. The global pointer is
    // cleared even when an ASSERT leaves the test early.
    const auto weg = qScopeGuard([] { _dataComputerInfo = nullptr; });
    int gefragt = 0;
    info.Laufwerke_Liste = [] { return QStringList(); };
    // Stands in for the print system and counts how often it is asked, which is what this test is
    // about.
    info.Drucker_Liste = [&gefragt] {
        ++gefragt;
        return QStringList{QStringLiteral("Buchhaltung HP LaserJet")};
    };
    ASSERT_TRUE(mv::testing::erledigt(info.SchreibeComputerInfoDaten()));
    // Writing the record at the start must not have asked for the printers yet; otherwise the
    // count of 1 after the run would prove nothing.
    ASSERT_EQ(gefragt, 0);

    rechnungAlsDatei();
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(scalar(QStringLiteral("select COMPUTERDATEN from COMPUTERINFO"))
                    .toString()
                    .contains(QStringLiteral("Drucker\r\n-------\r\nBuchhaltung HP LaserJet\r\n")));
    // a later run does not ask again
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(gefragt, 1);
}

TEST_F(PrintDialogTest, HistorienkopieEinerDateiLaesstDieDateiStehen)
{
    const QString hist = m_ordner + QStringLiteral("/historie");
    // PDFSPEICHERN 'J' asks for a copy in the history folder, and DATEIPFAD names that folder.
    rechnungAlsDatei(QStringLiteral("PDFSPEICHERN, DATEIPFAD"), QStringLiteral("'J', '%1'").arg(hist));
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung.pdf");
    EXPECT_TRUE(QFileInfo::exists(pdf));
    const QStringList kopien = QDir(hist).entryList(QDir::Files);
    ASSERT_EQ(kopien.size(), 1);
    // The name is made of the file "Rechnung", the record id "4711" from SetHistorieDaten and the
    // time of the run. The time differs from run to run, so just the beginning is compared.
    EXPECT_TRUE(kopien.front().startsWith(QStringLiteral("Rechnung4711_")));
    EXPECT_EQ(pdfSeiten(hist + QLatin1Char('/') + kopien.front()), 3);
    EXPECT_EQ(historie(QStringLiteral("DOKUMENT")), hist + QLatin1Char('/') + kopien.front());
}

TEST_F(PrintDialogTest, DateiausgabeImDialogGeaendert)
{
    // the user picks the document page and types a file of their own
    const int nr = reportobjekt(QStringLiteral("Lieferschein"), QStringLiteral("Rechnung.rav"), QStringLiteral("Lieferschein"));
    // No AUTOAUSWAHL here: the report is offered without a tick, and nurAusgeben has to set it.
    reportliste(nr, QStringLiteral("USERNAME"), QStringLiteral("'<ALLE>'"));
    // The folder "eigen" does not exist yet; the export has to create it.
    const QString ziel = m_ordner + QStringLiteral("/eigen/LS.rtf");
    dialog([ziel](TFrmRaveSettingForm& f) {
        nurAusgeben(f, QStringLiteral("Lieferschein"), S::SeiteDokument);
        f.rg_FormatDatei->button(1)->click();  // RTF
        f.ed_Datei->setText(ziel);
        f.btn_Start->click();
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    QFile rtf(ziel);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    const QByteArray inhalt = rtf.readAll();
    // Checks the content as well as the name: an RTF file begins with this mark. Record 13 is the
    // last one, so finding it shows that the output is complete.
    EXPECT_TRUE(inhalt.startsWith("{\\rtf1"));
    EXPECT_TRUE(inhalt.contains("Lieferposition 13"));
    EXPECT_EQ(historie(QStringLiteral("DATEIART")), QStringLiteral("rtf"));
}

TEST_F(PrintDialogTest, FehlgeschlageneAusgabenSchreibenKeineHistorie)
{
    // a file that cannot be written
    QFile sperre(m_ordner + QStringLiteral("/keinordner"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"));
    reportliste(nr, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTVERZEICHNIS"),
                QStringLiteral("'<ALLE>', 'Datei', 'J', '%1'").arg(m_ordner + QStringLiteral("/keinordner/unter")));
    starten();
    // Print returns pcErr_OK although the output failed. The failure shows in the message, in
    // m_nachDruck staying 0 and in the missing history row.
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es ist ein Fehler beim Exportieren der Datei \"Rechnung\" aufgetreten:")));
    EXPECT_FALSE(m_boxen->contains(QStringLiteral("Die Datei wurde in folgendes Verzeichnis exportiert")));
    EXPECT_EQ(m_nachDruck, 0);
    EXPECT_EQ(historienZeilen(), 0);

    // a printer that is not installed
    m_boxen->clear();
    // The update needs no where clause because the table holds just the row inserted above. The
    // same report is sent through printer, e-mail and fax in turn.
    exec(QStringLiteral("update REPORTLISTE set ANZEIGEART = 'Drucker', DRUCKERNAME = 'Gibt es nicht 4711'"));
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es ist ein Fehler bei der Zuweisung des Druckers")));
    EXPECT_EQ(historienZeilen(), 0);

    // e-mail while the communication subsystem offers no channel
    m_boxen->clear();
    // Remembers how many reports were prepared so far. An unchanged count after the run shows that
    // the channel is checked before a report is prepared.
    const int vorbereitet = m_vorbereitet;
    exec(QStringLiteral("update REPORTLISTE set ANZEIGEART = 'E-Mail', EMAILEMPFAENGER = 'kunde@example.com'"));
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der E-Mail-Versand ist nicht verfügbar.")));
    EXPECT_EQ(historienZeilen(), 0);
    EXPECT_EQ(m_vorbereitet, vorbereitet);  // nothing was rendered for it
    EXPECT_TRUE(QDir(Aktuelles_Benutzerverzeichnis).entryList(QDir::Files).isEmpty());

    // a fax without a fax command
    m_boxen->clear();
    exec(QStringLiteral("update REPORTLISTE set ANZEIGEART = 'Fax', FAXNR = '0711 12345'"));
    // Without a command there is no way to send a fax; the number in the row alone is not enough.
    m_rpd->FaxBefehl.clear();
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Faxversand ist nicht verfügbar.")));
    EXPECT_EQ(historienZeilen(), 0);
    // The temporary records are gone after failed outputs too, because OnEnding deletes them in
    // each of the four runs.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_EQ(m_enden, 4);
}

TEST_F(PrintDialogTest, EMailUeberDenKanalMitHistorienkopie)
{
    MailRecorder kanal;
    const QString hist = m_ordner + QStringLiteral("/historie");
    const QString export_ = m_ordner + QStringLiteral("/export");
    const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"),
                                QStringLiteral("PDFSPEICHERN, DATEIPFAD"), QStringLiteral("'J', '%1'").arg(hist));
    // EXPORTVERZEICHNIS differs from the user's folder on purpose, so that the mail's attachment
    // and the source of the history copy can be told apart.
    reportliste(nr, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL, EMAILBETREFF, EXPORTVERZEICHNIS"),
                QStringLiteral("'<ALLE>', 'E-Mail', 'J', 'Ihre Rechnung', '%1'").arg(export_));
    m_rpd->EMailAdr = QStringLiteral("vorgabe@example.com");
    m_rpd->EmailPgm = QStringLiteral("OUTLOOK");
    dialog([](TFrmRaveSettingForm& f) {
        // The address typed in the dialog must win over the one the form set in EMailAdr.
        f.ed_EMail->setText(QStringLiteral("einkauf@kunde.de"));
        f.btn_Start->click();
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    ASSERT_EQ(kanal.mails.size(), 1) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(kanal.mails[0].Empfaenger, QStringLiteral("einkauf@kunde.de"));
    EXPECT_EQ(kanal.mails[0].Betreff, QStringLiteral("Ihre Rechnung"));
    EXPECT_EQ(kanal.mails[0].Programm, QStringLiteral("OUTLOOK"));
    // The attachment lies in the user's folder and not in the export folder. It has 3 pages, one
    // for each record.
    EXPECT_EQ(kanal.mails[0].Anlagen, QStringList{Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung.pdf")});
    EXPECT_EQ(kanal.seiten, QList<int>{3});
    EXPECT_EQ(m_nachDruck, 1);
    // the copy for the history is filed, its source in the export folder removed
    ASSERT_EQ(QDir(hist).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(export_).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(historie(QStringLiteral("AUSGABE")), QStringLiteral("EMAIL"));
    EXPECT_EQ(historie(QStringLiteral("EMAIL")), QStringLiteral("einkauf@kunde.de"));
    EXPECT_TRUE(historie(QStringLiteral("DOKUMENT")).startsWith(hist + QLatin1Char('/')));

    // the channel refuses: a failure, no history
    kanal.antwortFehler = QStringLiteral("Kein Postfach eingerichtet");
    // This time the address is left as the dialog offers it, because the channel refuses the mail
    // in any case.
    dialog([](TFrmRaveSettingForm& f) { f.btn_Start->click(); });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Kein Postfach eingerichtet")));
    // Still the row of the first mail: a refused mail adds no history and does not raise
    // OnReportAfterPrint, so m_nachDruck stays at 1 as well.
    EXPECT_EQ(historienZeilen(), 1);
    EXPECT_EQ(m_nachDruck, 1);
}

TEST_F(PrintDialogTest, HistorienkopieDieNichtGelingtLaesstDieQuelleStehen)
{
    MailRecorder kanal;
    // the history folder's name is taken by a file: no copy can be made
    const QString hist = m_ordner + QStringLiteral("/historie");
    QFile f(hist);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString export_ = m_ordner + QStringLiteral("/export");
    const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"),
                                QStringLiteral("PDFSPEICHERN, DATEIPFAD"), QStringLiteral("'J', '%1'").arg(hist));
    reportliste(nr, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL, EMAILEMPFAENGER, EXPORTVERZEICHNIS"),
                QStringLiteral("'<ALLE>', 'E-Mail', 'J', 'a@b.de', '%1'").arg(export_));
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    // The mail itself goes out. Only the filing of the copy fails, and that must not be reported
    // as a failed dispatch.
    EXPECT_EQ(kanal.mails.size(), 1);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("konnte als Zieldatei")));
    // The source is removed only after a successful copy. If it went here as well, no document
    // would be left for the history.
    EXPECT_EQ(QDir(export_).entryList(QDir::Files), QStringList{QStringLiteral("Rechnung.pdf")});
    // The output did take place, so its row is written. DOKUMENT stays empty instead of naming a
    // file that does not exist.
    ASSERT_EQ(historienZeilen(), 1);
    EXPECT_TRUE(historie(QStringLiteral("DOKUMENT")).isEmpty());
}

TEST_F(PrintDialogTest, FaxGehtAnDenEingerichtetenBefehl)
{
    const QString ablage = m_ordner + QStringLiteral("/faxe");
    // The folder must exist beforehand because cp does not create it.
    QDir().mkpath(ablage);
    const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"));
    reportliste(nr, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL, FAXNR, FAXEMPFNAME"),
                QStringLiteral("'<ALLE>', 'Fax', 'J', '0711-123 / 45', 'Müller'"));
    // The prefix is trimmed to "0" and put before the cleaned number: "0711-123 / 45" becomes
    // "071112345", and the number dialled is "0071112345".
    m_rpd->CurrentUserTelFaxPrefix = QStringLiteral(" 0 ");
    // A copy command takes the place of a fax program, so the test can look at the file that was
    // handed over. arg() fills %1 only; %DATEI% and %NUMMER% are not numbered places and stay for
    // the print dialog.
    m_rpd->FaxBefehl = QStringLiteral("cp %DATEI% \"%1/fax_%NUMMER%.pdf\"").arg(ablage);
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    const QString fax = ablage + QStringLiteral("/fax_0071112345.pdf");
    ASSERT_TRUE(QFileInfo::exists(fax)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString()
                                        << m_ablauf.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pdfSeiten(fax), 3);
    // The report receives the kind of output as a parameter and prints it.
    EXPECT_TRUE(pdfText(fax, 1).contains(QStringLiteral("Ausgabe Fax")));
    EXPECT_EQ(historie(QStringLiteral("AUSGABE")), QStringLiteral("FAX"));
    EXPECT_EQ(m_nachDruck, 1);

    // the command fails: a failure, no further history
    m_rpd->FaxBefehl = QStringLiteral("false %DATEI%");
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es ist ein Fehler beim Versenden des Fax aufgetreten.")));
    EXPECT_EQ(historienZeilen(), 1);
}

TEST_F(PrintDialogTest, FehlendeProjektdateiUeberspringtNurDiesenReport)
{
    // Three ticked reports in one run: the first has no project file, the second one that cannot
    // be opened, and the third is in order and must still be output.
    const int a = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Fehlt.rav"), QStringLiteral("A Rechnung"));
    reportliste(a, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL"), QStringLiteral("'<ALLE>', 'Datei', 'J'"));
    const int b = reportobjekt(QStringLiteral("Mahnung"), QStringLiteral("Kaputt.rav"), QStringLiteral("B Mahnung"));
    reportliste(b, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL"), QStringLiteral("'<ALLE>', 'Datei', 'J'"));
    const int c = reportobjekt(QStringLiteral("Lieferschein"), QStringLiteral("Rechnung.rav"), QStringLiteral("C Lieferschein"));
    reportliste(c, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL"), QStringLiteral("'<ALLE>', 'Datei', 'J'"));
    m_rpd->SetReports({QStringLiteral("Rechnung;1"), QStringLiteral("Mahnung;1"), QStringLiteral("Lieferschein;1")});
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Das Verzeichnis oder der Dateiname der Druck-Projektdatei ")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Kaputt.rav kann nicht geöffnet werden.")));
    EXPECT_TRUE(QFileInfo::exists(Aktuelles_Benutzerverzeichnis + QStringLiteral("C Lieferschein.pdf")));
    // One history row for the one report that was output, and a single end for the whole run,
    // however many reports it held.
    EXPECT_EQ(historienZeilen(), 1);
    EXPECT_EQ(m_enden, 1);
}

TEST_F(PrintDialogTest, TraceEnthaeltKeinPasswort)
{
    // Makes sure first that the connection really uses the password looked for below. With another
    // one the search would find nothing and the test would pass without proving anything.
    ASSERT_EQ(m_db->param(QStringLiteral("password")), QStringLiteral("masterkey"));
    rechnungAlsDatei();
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    // Looks at both places: the lines handed to OnFehlerMelden and the dialog's own trace.
    QStringList alles = m_ablauf + m_rpd->Trace;
    // The line with the connection parameters must be there. Otherwise the missing password might
    // just mean that nothing was traced.
    EXPECT_TRUE(alles.join(QLatin1Char('\n')).contains(QStringLiteral("   Parameter: SYSDBA, ")));
    EXPECT_FALSE(alles.join(QLatin1Char('\n')).contains(QStringLiteral("masterkey"), Qt::CaseInsensitive));
}

TEST_F(PrintDialogTest, EinstellungenSpeichernSchreibtDieGeladeneZeile)
{
    const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"));
    // The row belongs to the group, not to the user. Saving must change this row, because it is
    // the one the settings were loaded from.
    reportliste(nr, QStringLiteral("USERGRUPPE, ANZEIGEART, EXPORTVERZEICHNIS, DATEINAMEVORGABE"),
                QStringLiteral("'Vertrieb', 'Drucker', '/bleibt', 'Vorgabe'"));
    dialog([](TFrmRaveSettingForm& f) {
        nurAusgeben(f, QStringLiteral("Rechnung"), S::SeiteDokument);
        f.rg_FormatDatei->button(2)->click();  // Html
        f.btn_SpeichernDatei->click();
        // The run is cancelled after saving; the saved settings stay.
        f.setModalResult(mv::vcl::mrCancel);
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("als Vorgabe dauerhaft speichern?")));
    // The columns are joined with "/" into one text, and a single null would make the whole text
    // null. The double slash is the separator followed by the first character of "/bleibt".
    // Folder, default name and group keep their values, while kind of output, format and tick are
    // new.
    EXPECT_EQ(scalar(QStringLiteral("select ANZEIGEART || '/' || EXPORTFORMAT || '/' || AUTOAUSWAHL || '/' || "
                                    "EXPORTVERZEICHNIS || '/' || DATEINAMEVORGABE || '/' || USERGRUPPE from REPORTLISTE"))
                  .toString(),
              QStringLiteral("Datei/Html/J//bleibt/Vorgabe/Vertrieb"));
}

TEST_F(PrintDialogTest, EreignisseEinesLaufsInIhrerReihenfolge)
{
    rechnungAlsDatei();
    QStringList ereignisse;
    m_rpd->OnStarting = [&](TRavePrintDialog&, bool&) { ereignisse << QStringLiteral("Starting"); };
    m_rpd->OnLoadReporte = [&](TRavePrintDialog& d, QStringList& liste) {
        ereignisse << QStringLiteral("LoadReporte");
        d.BereichName = QStringLiteral("Rechnung");
        d.BereichNummer = QStringLiteral("4711");
        // This list replaces the one given to SetReports in the fixture. The tag 7 is followed
        // from here to the settings object and on to the tag of the project.
        liste = QStringList{QStringLiteral("Rechnung;7")};
    };
    m_rpd->OnAfterLoadReportData = [&](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                       TRaveReportSettingsObject* o, bool&) {
        ereignisse << QStringLiteral("AfterLoadReportData ") + QString::number(o->ReportTag);
    };
    m_rpd->OnDoDesignFormular = [&](QObject*, QWidget*, const QString&) { ereignisse << QStringLiteral("DoDesignFormular"); };
    m_rpd->OnGetAusgabeArt = [&](QObject*, int& art) {
        ereignisse << QStringLiteral("GetAusgabeArt");
        art = aa_EinzelDruck;
    };
    m_rpd->OnReportPrint = [&](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                               TRaveReportSettingsObject*) {
        ereignisse << QStringLiteral("ReportPrint tag ") + QString::number(p.tag());
    };
    // The fixture's handler is kept and called from the new one. It writes the records and sets
    // the print id, and without it the report would have nothing to read. The handlers wrapped
    // below are kept for the same reason: they carry the fixture's own work.
    auto vorbereiten = m_rpd->OnReportPrepare;
    m_rpd->OnReportPrepare = [&, vorbereiten](TRavePrintDialog& d, mv::report::Project& p, mv::report::ReportSystem& s,
                                              TRaveReportSettingsObject* o, bool& weiter) {
        ereignisse << QStringLiteral("ReportPrepare");
        vorbereiten(d, p, s, o, weiter);
    };
    auto nachDruck = m_rpd->OnReportAfterPrint;
    m_rpd->OnReportAfterPrint = [&, nachDruck](TRavePrintDialog& d, mv::report::Project& p, mv::report::ReportSystem& s,
                                               TRaveReportSettingsObject* o) {
        ereignisse << QStringLiteral("ReportAfterPrint");
        nachDruck(d, p, s, o);
    };
    auto historie = m_rpd->OnHistorieAppend;
    m_rpd->OnHistorieAppend = [&, historie](QObject* s, int nr, const QString& a, const QString& b, const QString& c,
                                            const QString& d, const QString& e, const QString& f, const QString& g) {
        ereignisse << QStringLiteral("HistorieAppend");
        historie(s, nr, a, b, c, d, e, f, g);
    };
    auto ende = m_rpd->OnEnding;
    m_rpd->OnEnding = [&, ende](TRavePrintDialog& d) {
        ereignisse << QStringLiteral("Ending");
        ende(d);
    };
    QString kopf;
    dialog([&kopf](TFrmRaveSettingForm& f) {
        // BereichName and BereichNummer are set in OnLoadReporte, so the heading also shows that
        // this event comes before the dialog opens.
        kopf = f.ip_Kopf->Title();
        f.btn_Start->click();
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(kopf, QStringLiteral("Ausgabe von Berichte & Dokumente ... (Rechnung 4711)"));
    // OnReportPrepare must come before OnReportPrint, as it supplies the records. The history is
    // written after the output has succeeded, and OnEnding comes last because it deletes those
    // records.
    EXPECT_EQ(ereignisse, (QStringList{QStringLiteral("Starting"), QStringLiteral("LoadReporte"),
                                       QStringLiteral("AfterLoadReportData 7"), QStringLiteral("DoDesignFormular"),
                                       QStringLiteral("GetAusgabeArt"), QStringLiteral("ReportPrepare"),
                                       QStringLiteral("ReportPrint tag 7"), QStringLiteral("ReportAfterPrint"),
                                       QStringLiteral("HistorieAppend"), QStringLiteral("Ending")}));
    EXPECT_EQ(FrmRaveSettingForm(), nullptr);  // the dialog lives for the run only
}

namespace {

// An archive that files nothing itself but notes the three steps of a hand-over: before the
// filing, after it, and its end. The two answers can be set by a test to make either step refuse.
class ArchivRecorder : public TDruckArchivKanal {
public:
    explicit ArchivRecorder(QString ordner) : m_ordner(std::move(ordner)) {}
    TErgebnis<bool> _Vor_Ablage(TDruckArchivAuftrag& a) override
    {
        // Noted before the fields below are filled in, so this is what the print dialog supplied
        // on its own.
        vorher << a.Ausgabeformat + QLatin1Char('|') + a.Dokumentklasse + QLatin1Char('|') + a.DokumentSchluessel;
        // The order is passed by reference and filled in here. Folder, ticket and name decide
        // where the dialog writes the copy, and the class number comes back in _Nach_Ablage.
        a.Verzeichnis = m_ordner + QStringLiteral("/eingang/");
        a.Ticket = QStringLiteral("{MV_17}");
        a.Dateiname = QStringLiteral("RE_4711");
        a.DokKlasseNr = 9;
        return vorAntwort;
    }
    TErgebnis<> _Nach_Ablage(const TDruckArchivAuftrag& a, const QString& pfad, bool vorhanden) override
    {
        nachher << pfad + QLatin1Char('|') + QString::number(a.DokKlasseNr) + (vorhanden ? QStringLiteral("|da") : QString());
        return nachAntwort;
    }
    void _Ablage_Beenden(const TDruckArchivAuftrag& a, const QString& pfad) override
    {
        beendet << pfad + QLatin1Char('|') + a.Ticket + (a.NummerAnhaengen ? QStringLiteral("|Nummer") : QString());
    }
    QStringList vorher, nachher, beendet;
    TErgebnis<bool> vorAntwort = true;
    TErgebnis<> nachAntwort;

private:
    QString m_ordner;
};

} // namespace

TEST_F(PrintDialogTest, ArchivkopieNurUeberDenKanal)
{
    // The document class is written in small letters; the channel is to receive it as "RE".
    rechnungAlsDatei(QStringLiteral("DOKUMENTE_TYP_KLASSE, DMS_DOKUMENT_ERZEUGEN"), QStringLiteral("'re', 'J'"));
    m_rpd->_Archiv_Anbinden();
    bool dmsAngeboten = false;
    dialog([&](TFrmRaveSettingForm& f) {
        // With the binding in place and both columns set, the archive box must be open to the user
        // and already ticked, even though no archive is installed yet.
        dmsAngeboten = f.cb_DMS->isEnabled() && f.cb_DMS->isChecked();
        f.btn_Start->click();
    });
    // no archive installed: the output is made, the copy is reported as not filed
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(dmsAngeboten);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Das Dokumentenarchiv ist nicht verfügbar.")));
    EXPECT_TRUE(QFileInfo::exists(Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung.pdf")));
    EXPECT_EQ(historienZeilen(), 1);

    ArchivRecorder archiv(m_ordner);
    Druck_ArchivKanal_Setzen(&archiv);
    // Declared after the recorder and so destroyed before it: the channel is withdrawn while the
    // recorder still exists, also when an ASSERT ends the test early.
    struct Weg {
        ~Weg() { Druck_ArchivKanal_Setzen(nullptr); }
    } weg;
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(archiv.vorher, QStringList{QStringLiteral("Dokument|RE|4711")});
    // Put together from the values of _Vor_Ablage: folder, ticket and name follow one another
    // without a separator, and the extension is added.
    const QString ablage = m_ordner + QStringLiteral("/eingang/{MV_17}RE_4711.pdf");
    // 9 is the class number the recorder set beforehand, and "da" says that the file was there
    // when the filing was reported.
    EXPECT_EQ(archiv.nachher, QStringList{ablage + QStringLiteral("|9|da")});
    EXPECT_EQ(archiv.beendet, QStringList{ablage + QStringLiteral("|{MV_17}")});
    ASSERT_TRUE(QFileInfo::exists(ablage));
    // archive copies always carry the letterhead
    EXPECT_TRUE(pdfText(ablage, 1).contains(QStringLiteral("Ausgabe Drucker_Mit_Briefkopf")));
    EXPECT_EQ(pdfSeiten(ablage), 3);

    // a form's own after-filing handler that files nothing (a record not
    // saved yet): the channel still ends the hand-over; the numbered binding
    // asks for the archive number in the name
    archiv.vorher.clear();
    archiv.nachher.clear();
    archiv.beendet.clear();
    m_rpd->_Archiv_Anbinden(true);
    // The form's handler takes the place of _Nach_Ablage, so that list stays empty.
    // _Ablage_Beenden must still be called, or the archive would not learn that the hand-over is
    // over.
    m_rpd->OnAfterDokToDMS = [](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                TRaveReportSettingsObject*, const QString&, const QString&, const QString&, int, bool) {};
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(archiv.vorher.size(), 1);
    EXPECT_TRUE(archiv.nachher.isEmpty());
    EXPECT_EQ(archiv.beendet, QStringList{ablage + QStringLiteral("|{MV_17}|Nummer")});

    // a report without a document class is not filed
    archiv.vorher.clear();
    archiv.beendet.clear();
    // Without a class the channel is not asked at all, so neither the step before the filing nor
    // its end may appear.
    exec(QStringLiteral("update REPORTOBJEKTE set DOKUMENTE_TYP_KLASSE = null"));
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(archiv.vorher.isEmpty());
    EXPECT_TRUE(archiv.beendet.isEmpty());
}

// What the archive answers before and after the filing is shown by the
// print dialog; the output itself is made in either case.
TEST_F(PrintDialogTest, ArchivAntwortenZeigtDerDruckdialog)
{
    rechnungAlsDatei(QStringLiteral("DOKUMENTE_TYP_KLASSE, DMS_DOKUMENT_ERZEUGEN"), QStringLiteral("'re', 'J'"));
    m_rpd->_Archiv_Anbinden();
    ArchivRecorder archiv(m_ordner);
    Druck_ArchivKanal_Setzen(&archiv);
    struct Weg {
        ~Weg() { Druck_ArchivKanal_Setzen(nullptr); }
    } weg;

    // A refusal before the filing: its text must reach the user, and the step after the filing
    // must not be called.
    archiv.vorAntwort = TErgebnis<>::Abgelehnt(QStringLiteral("Für den Report ist keine DMS-Dokumentenklasse \"RE\" "
                                                              "vorhanden."));
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Für den Report ist keine DMS-Dokumentenklasse \"RE\" vorhanden.")));
    EXPECT_TRUE(archiv.nachher.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung.pdf")));

    // Back to agreeing, so that the run gets as far as _Nach_Ablage, where the second refusal is
    // waiting.
    archiv.vorAntwort = true;
    archiv.nachAntwort = TErgebnis<>::Abgelehnt(QStringLiteral("Der Eingangsordner für Dokumente zur Archivierung ist "
                                                               "nicht angegeben."));
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(archiv.nachher.size(), 1);
    EXPECT_TRUE(m_boxen->contains(
        QStringLiteral("Der Eingangsordner für Dokumente zur Archivierung ist nicht angegeben.")));
}

TEST_F(PrintDialogTest, PdfDateienWerdenZuPdfA)
{
    QStringList umgewandelt;
    // A converter that notes the file and then fails. It holds a reference to the local list and
    // must be withdrawn before that list is gone, which Weg below does by being declared later.
    Druck_PdfAKonverter_Setzen([&](const QString& datei, QString& fehler) {
        umgewandelt << QFileInfo(datei).fileName();
        fehler = QStringLiteral("Ghostscript meldet einen Fehler");
        return false;
    });
    struct Weg {
        ~Weg() { Druck_PdfAKonverter_Setzen(nullptr); }
    } weg;
    rechnungAlsDatei();
    starten();
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    // The converter is called once for the one PDF written.
    EXPECT_EQ(umgewandelt, QStringList{QStringLiteral("Rechnung.pdf")});
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Ghostscript meldet einen Fehler")));
    // the file stays as it was produced
    EXPECT_EQ(pdfSeiten(Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung.pdf")), 3);
}
