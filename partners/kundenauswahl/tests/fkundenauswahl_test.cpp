// The customer search list driven offscreen as a user does: filters, the
// two modes, marks, the e-mail export and the print run of its six reports.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <QTimer>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "partners/daten/datakunde.h"
#include "admin/lookup/datalookup.h"
#include "partners/kundenauswahl/fkundenauswahl.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

// the e-mail area's registration, linked for the contact pool (reached by name)
void Schnittstellen_Kontaktpools_Registrieren(TFormularRegister& r);
// Called by the contact pool test alone, before it opens the list, so that the pool's own dialog
// can come up there.
void Formulare_Newsletter_Registrieren(TFormularRegister& r);

namespace {

// Gives each test a database with four customers and three contacts, a logged-in user and a work
// directory. The tests reach the rows through the helpers below, which follow the mode the window
// is in.
class KundenAuswahlFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts and m_dg used further down come from it.
        StammdatenTest::SetUp();
        // A global owned by this fixture: TearDown deletes it and sets it back to null, so the
        // next test starts without it.
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Schnittstellen_Kontaktpools_Registrieren(Formularregister());
        // The contact pool test expects this name as the owner of the stored pool.
        Anmeldename = QStringLiteral("ANNA");
        // With "J" a typed text matches as a beginning, which is why "GA" is enough to find GAMMA
        // later on.
        m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("J");
        // The directory bears the test's name and is emptied first, so a PDF left by an earlier
        // run cannot satisfy a check for a printed file.
        QDir ordner(mv::testing::testWorkDir() + QStringLiteral("/kundenauswahl_")
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ordner.removeRecursively();
        ordner.mkpath(QStringLiteral("."));
        // The closing slash is needed because file names are appended to this path directly.
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_KUNDENAUSWAHL_PROJECTS)).absolutePath() + QLatin1Char('/');
        // The rows differ where the filters do: BETA has an EMAIL without "@", GAMMA has no ART
        // and lives in another country, DELTA has the two-digit postcode "10" and no EMAIL.
        const char* kunden[] = {
            "('10001', 'ALPHA', 'Alpha Blechbau GmbH', 'Kunde', 'Hafenweg 9', '10000', 'Berlin', 'D', 'info@alpha.de')",
            "('10002', 'BETA', 'Beta Drehteile KG', 'Interessent', 'Ringstr. 1', '19000', 'Hamburg', 'D', 'kein')",
            "('10003', 'GAMMA', 'Gamma Stanzwerk AG', NULL, 'Am Bach 3', '20000', 'Ulm', 'A', 'g@gamma.at')",
            "('10004', 'DELTA', 'Delta Laser', 'Kunde', 'Feldweg 7', '10', 'Ulm', 'D', NULL)",
        };
        for (const char* k : kunden)
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART, STRASSE, PLZ, ORT, LAND, EMAIL) "
                                "values ")
                 + QLatin1String(k));
        // ALPHA gets two contacts, BETA one, GAMMA and DELTA none. Contact mode therefore lists 2
        // + 1 + 1 + 1 = 5 rows.
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, FUNKTION, EMAIL) values (1, '10001', 'Maier', "
                            "'Einkauf', 'maier@alpha.de')"));
        // Schulz has no address, which makes him the case for falling back on the customer's
        // address in the export.
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, FUNKTION, EMAIL) values (2, '10001', 'Schulz', "
                            "'Technik', NULL)"));
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, FUNKTION, EMAIL) values (3, '10002', 'Kunz', "
                            "'Technik', 'kunz@beta.de')"));
    }
    // Takes things down in reverse: the windows first, while the registers, services and globals
    // set up for them still exist, and the base class last.
    void TearDown() override
    {
        for (mv::vcl::Form* f : m_fenster)
            f->free();
        // The driver is shared by all forms, so one set in a test would otherwise answer the
        // dialogs of the next.
        mv::vcl::Form::setModalDriver(nullptr);
        // Carries out pending deletions now, before the register and the services are cleared.
        abarbeiten();
        Formularregister().leeren();
        Listendienste() = TListendienste();
        m_report.reset();
        Schnittstellen().Dienste_Freigeben();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Anmeldename.clear();
        StammdatenTest::TearDown();
    }
    static void abarbeiten()
    {
        // Deferred deletions are sent explicitly, since processEvents by itself does not reliably
        // carry them out outside a running event loop. Three rounds catch events that were posted
        // while handling others.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // Opens the window and notes it in m_fenster, from where TearDown frees it. The search delay
    // is set to zero so that a search starts with the next round of events.
    TFKundenAuswahl* oeffnen()
    {
        auto* f = mv::vcl::createForm<TFKundenAuswahl>();
        m_fenster << f;
        f->Suchverzoegerung = 0;
        f->show();
        return f;
    }
    // "Aktualisieren" and the delayed search
    static void aktualisieren(TFKundenAuswahl* f)
    {
        f->btFilterStarten->click();
        // Waits until the search timer has stopped, for at most 20 rounds of up to 50 ms. Running
        // out of rounds is not reported here; the caller's check on the rows would show it.
        for (int i = 0; i < 20 && f->tm_Suche->isActive(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // the KUNDENNR of the listed rows of the current mode
    static QStringList nummern(TFKundenAuswahl* f)
    {
        QStringList l;
        // Asks the window for its grid each time, so the same helper reads customer rows or
        // contact rows, depending on the mode.
        mv::comp::TwowDBGrid* g = f->Ergebnisraster();
        for (int i = 0; i < g->Count(); ++i)
            l << g->GetAsStringByIndex(i, QStringLiteral("KUNDENNR")).trimmed();
        return l;
    }
    // Marks by position in the list and leaves earlier marks alone. Sorted by search name,
    // customer mode has ALPHA at 0, BETA at 1, DELTA at 2 and GAMMA at 3.
    static void markieren(TFKundenAuswahl* f, std::initializer_list<int> zeilen)
    {
        for (int z : zeilen)
            f->Ergebnisraster()->SetSelectedByIndex(z, true);
    }
    QList<mv::vcl::Form*> m_fenster;
    std::unique_ptr<T_dataReport> m_report;
};

// Runs through the filters in one window, so values set earlier stay in force until
// _Filter_Loeschen; several expectations below depend on that.
TEST_F(KundenAuswahlFenster, FiltersAndModesListTheRightRows)
{
    TFKundenAuswahl* f = oeffnen();
    EXPECT_EQ(f->pc_Filter->tabText(f->pc_Filter->currentIndex()), QStringLiteral("Kunde"));
    // Nothing has been searched yet, so there is nothing to print, and the contact filters stay
    // locked in customer mode.
    EXPECT_FALSE(f->btn_Drucken->isEnabled());
    EXPECT_FALSE(f->edFilterAspName->isEnabled());
    aktualisieren(f);
    // Number 10004 stands before 10003 because DELTA sorts before GAMMA.
    EXPECT_EQ(nummern(f), (QStringList{QStringLiteral("10001"), QStringLiteral("10002"), QStringLiteral("10004"),
                                       QStringLiteral("10003")}));  // by search name
    EXPECT_TRUE(f->btn_Drucken->isEnabled());

    // postcodes 10 to 19 are prefixes: 10000 and 19000, not 20000
    f->edFilterPlzVon->setText(QStringLiteral("10"));
    f->edFilterPlzBis->setText(QStringLiteral("19"));
    aktualisieren(f);
    // 10004 belongs here too: its postcode "10" is equal to the lower limit.
    EXPECT_EQ(nummern(f), (QStringList{QStringLiteral("10001"), QStringLiteral("10002"), QStringLiteral("10004")}));
    // Index 2 is "Interessenten". The postcode limits are still set, and of the three rows left
    // only BETA is one.
    f->lcFilterArt->setCurrentIndex(2);
    aktualisieren(f);
    EXPECT_EQ(nummern(f), QStringList{QStringLiteral("10002")});
    f->_Anzahl_Anzeigen();
    EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("Anzahl Datensätze:\r\n1"));

    // the quick filter overrides the others and searches as it is typed
    f->tSuchname->setText(QStringLiteral("GA"));
    // No call of aktualisieren here: typing alone has to bring the result. GAMMA fails both
    // filters still set, with postcode 20000 and no ART, so it can appear only if they are
    // ignored.
    EXPECT_EQ(nummern(f), QStringList{QStringLiteral("10003")});
    f->tSuchname->clear();
    // The quick filter was emptied by hand just before; this call has to reset the other fields.
    f->_Filter_Loeschen();
    EXPECT_EQ(f->lcFilterArt->currentIndex(), 0);
    EXPECT_TRUE(f->edFilterPlzVon->text().isEmpty());

    // contact mode: one row per contact person, one for a customer without
    f->cbAnsprech->setChecked(true);
    EXPECT_TRUE(f->edFilterAspName->isEnabled());
    EXPECT_TRUE(f->grdKundenAnsprech->isVisibleTo(f));
    EXPECT_FALSE(f->grdKunden->isVisibleTo(f));
    aktualisieren(f);
    EXPECT_EQ(f->Ergebnis(), f->qryKundenAsp);
    // Both contacts of ALPHA, the one of BETA, and one row each for DELTA and GAMMA, which the
    // outer join keeps.
    EXPECT_EQ(nummern(f).size(), 5);
    f->edFilterAspFunktion->setText(QStringLiteral("tech"));
    aktualisieren(f);
    // "tech" matches "Technik" regardless of case: Schulz of 10001 and Kunz of 10002. Customers
    // without a contact drop out, as their function is null.
    EXPECT_EQ(nummern(f), (QStringList{QStringLiteral("10001"), QStringLiteral("10002")}));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Follows marked rows into the pool tables and checks which of them arrive, under which name and
// with which salutation.
TEST_F(KundenAuswahlFenster, TheContactPoolStoresTheMarkedRowsWithAnAddress)
{
    Formulare_Newsletter_Registrieren(Formularregister());
    // The driver plays the user in the modal dialog. The name is typed with blanks around it, and
    // the stored one is expected without them.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        ASSERT_EQ(d.objectName(), QStringLiteral("TFEMailPoolDefinition"));
        d.findChild<QLineEdit*>(QStringLiteral("ed_Name"))->setText(QStringLiteral(" Auswahl Nord "));
        d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
    });
    TFKundenAuswahl* f = oeffnen();
    aktualisieren(f);
    markieren(f, {0, 1, 2, 3});  // ALPHA and GAMMA have an address
    // The answer has to be laid ready before the call, because the question comes up while
    // _Kontaktpool is running.
    m_boxen->answer(mv::vcl::mrYes);
    f->_Kontaktpool();
    EXPECT_EQ(scalar(QStringLiteral("select POOLNAME || '|' || BENUTZER from EMAIL_POOL")).toString(),
              QStringLiteral("Auswahl Nord|ANNA"));
    // The inner select sorts by search name so that the joined text can be compared as a whole.
    // BETA and DELTA must be missing from it.
    EXPECT_EQ(scalar(QStringLiteral("select list(SUCHNAME || '/' || ANREDE || '/' || EMAIL_ADRESSE, ';') from (select * "
                                    "from EMAIL_ADRESSEN order by SUCHNAME)"))
                  .toString(),
              QStringLiteral("ALPHA/Sehr geehrte Damen und Herren,/info@alpha.de;GAMMA/Sehr geehrte Damen und "
                             "Herren,/g@gamma.at"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Goes through the refusals in turn, no result, no marks, no usable address, and checks in between
// and at the end what an export in each mode collects.
TEST_F(KundenAuswahlFenster, TheEMailExportTakesTheMarkedRowsWithAnAddress)
{
    // Dialogs that open are cancelled; the test looks at the memory tables, which still hold the
    // collected rows afterwards.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    TFKundenAuswahl* f = oeffnen();
    f->_EMail_Export_Kunden();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Es sind keine Daten zum Export vorhanden.\r\n\r\nBitte führen Sie gegebenefalls die Abfrage "
                             "aus."));
    aktualisieren(f);
    f->_EMail_Export_Kunden();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte treffen Sie eine Auswahl."));
    markieren(f, {0, 1, 2});  // ALPHA (valid), BETA (no "@"), DELTA (none)
    f->_EMail_Export_Kunden();
    ASSERT_TRUE(f->mt_Kunden->active());
    // Of three marked rows one is left: "kein" has no "@", and DELTA's null address counts as
    // empty.
    ASSERT_EQ(f->mt_Kunden->recordCount(), 1);
    f->mt_Kunden->first();
    EXPECT_EQ(f->mt_Kunden->fieldByName(QStringLiteral("KUNDENNR")).asString(), QStringLiteral("10001"));
    EXPECT_EQ(f->mt_Kunden->fieldByName(QStringLiteral("ART")).asString(), QStringLiteral("Kunde"));
    // markieren only adds marks, so without this ALPHA would still be marked and the export would
    // find an address.
    f->_Auswahl_Aufheben();
    markieren(f, {1, 2});
    f->_EMail_Export_Kunden();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es wurden keine Datensätze mit gültiger E-Mail-Adresse gefunden."));

    // contact mode: the contact's address, or failing that the customer's
    f->cbAnsprech->setChecked(true);
    aktualisieren(f);
    f->_Alles_Auswaehlen();
    f->_EMail_Export_Ansprechpartner();
    ASSERT_TRUE(f->mt_KundenAnsprech->active());
    QStringList namen;
    for (f->mt_KundenAnsprech->first(); !f->mt_KundenAnsprech->eof(); f->mt_KundenAnsprech->next())
        namen << f->mt_KundenAnsprech->fieldByName(QStringLiteral("ANSPRECH_NAME")).asString()
                     + QLatin1Char('/') + f->mt_KundenAnsprech->fieldByName(QStringLiteral("KUNDENNR")).asString();
    // Sorted here, so the comparison does not depend on the order of the rows. Of the five rows
    // only DELTA is missing, having neither a contact nor an address.
    namen.sort();
    // Schulz has no address of his own and takes Alpha's; GAMMA has no contact
    EXPECT_EQ(namen, (QStringList{QStringLiteral("/10003"), QStringLiteral("Kunz/10002"), QStringLiteral("Maier/10001"),
                                  QStringLiteral("Schulz/10001")}));
}

// Prints three times: customer mode without marks, customer mode with marks, then contact mode
// with marks. Each run is checked by the text of its PDF files.
TEST_F(KundenAuswahlFenster, EachReportPrintsTheMarkedRowsOrTheWholeResult)
{
    // The name is stored as REPORTNAME and is also the file name the PDF is looked up by, so both
    // uses have to agree. The flag picks the report subgroup of the mode.
    const struct {
        const char* report;
        const char* name;
        bool ansprech;
    } berichte_[] = {
        {"KundenAuswahlKunden", "Kundenliste", false},
        {"KundenEtiketten", "Kundenetiketten", false},
        {"KundenEtikett_3_reihig", "Kundenetiketten 3-reihig", false},
        {"KundenAuswahlAsp", "Kundenliste mit Ansprechpartnern", true},
        {"KundenEtikettenAnsprech", "Etiketten Ansprechpartner", true},
        {"KundenEtikettAnsprech_3_reihig", "Etiketten Ansprechpartner 3-reihig", true},
    };
    int nr = 0;
    for (const auto& b : berichte_) {
        ++nr;
        // The first arg call fills %1 with the number; the second fills %2 to %4 in one pass, with
        // %2 used for the report and again for its file.
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE, "
                            "REPORTUNTERGRUPPE) values (%1, '%2', '%2.rav', '%3', 'RGKundenübersicht', '%4')")
                 .arg(nr)
                 .arg(QLatin1String(b.report), QString::fromUtf8(b.name),
                      b.ansprech ? QStringLiteral("Mit Ansprechpartner") : QStringLiteral("Ohne Ansprechpartner")));
        // Preset for output to a PDF file, so the result can be read back without a printer.
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                            "values (%1, '<ALLE>', 'Datei', 'J', 'Pdf')")
                 .arg(nr));
    }
    // In the print dialog this ticks each report offered, switches to the document page and
    // starts. Another dialog is cancelled so that the test does not hang.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    // Reads a PDF and deletes it at once. The second print uses the same file names, and a
    // leftover from the first would hide that nothing was printed.
    const auto text = [this](const char* name) {
        const QString pdf = Aktuelles_Benutzerverzeichnis + QString::fromUtf8(name) + QStringLiteral(".pdf");
        EXPECT_TRUE(QFileInfo::exists(pdf)) << name << " " << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                            << berichtTexte().join(QLatin1Char('\n')).toStdString();
        const QString t = pdfText(pdf);
        QFile::remove(pdf);
        return t;
    };
    TFKundenAuswahl* f = oeffnen();
    aktualisieren(f);
    // without marks: every row found (DELTA's postcode 10 too)
    f->btn_Drucken->click();
    for (const char* name : {"Kundenliste", "Kundenetiketten", "Kundenetiketten 3-reihig"}) {
        const QString t = text(name);
        for (const char* teil : {"Alpha Blechbau GmbH", "Beta Drehteile KG", "Gamma Stanzwerk AG", "10 Ulm",
                                 "19000 Hamburg"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(teil))) << name << ": " << teil << "\n" << t.toStdString();
    }
    // marked rows only; the run leaves no rows behind
    markieren(f, {0, 3});  // ALPHA, GAMMA
    f->btn_Drucken->click();
    for (const char* name : {"Kundenliste", "Kundenetiketten", "Kundenetiketten 3-reihig"}) {
        const QString t = text(name);
        EXPECT_TRUE(t.contains(QStringLiteral("Alpha Blechbau GmbH"))) << name << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Gamma Stanzwerk AG"))) << name << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Beta Drehteile"))) << name << "\n" << t.toStdString();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN_TEMP")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);

    // contact mode: the contact persons' reports
    f->cbAnsprech->setChecked(true);
    // ALPHA's two contacts tie on the search name. Sorting by contact name as well puts Maier at 0
    // and Schulz at 1, so the positions marked below are certain.
    for (int i = 0; i < f->lb_Sortierung->count(); ++i)
        if (f->lb_Sortierung->item(i)->text() == QLatin1String("Ansprech_Name"))
            f->lb_Sortierung->item(i)->setCheckState(Qt::Checked);
    aktualisieren(f);
    markieren(f, {0, 2});  // Maier of ALPHA, Kunz of BETA
    f->btn_Drucken->click();
    for (const char* name : {"Kundenliste mit Ansprechpartnern", "Etiketten Ansprechpartner",
                             "Etiketten Ansprechpartner 3-reihig"}) {
        const QString t = text(name);
        for (const char* teil : {"Maier", "Kunz", "Alpha Blechbau GmbH", "Beta Drehteile KG"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(teil))) << name << ": " << teil << "\n" << t.toStdString();
        // Schulz belongs to the same customer as the marked Maier, which shows that marks count
        // per row and not per customer.
        EXPECT_FALSE(t.contains(QStringLiteral("Schulz"))) << name << "\n" << t.toStdString();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN_TEMP")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Neither change is followed by a call of aktualisieren: the open list has to pick up both by
// itself.
TEST_F(KundenAuswahlFenster, ACustomerCreatedOrDeletedElsewhereShowsWithoutAReload)
{
    TFKundenAuswahl* f = oeffnen();
    aktualisieren(f);
    ASSERT_EQ(nummern(f).size(), 4);
    T_dataKunde kunden;
    // no data names customer 10004: it goes without a question
    ASSERT_TRUE(kunden._Kunde_Loeschen(10004));
    EXPECT_FALSE(nummern(f).contains(QStringLiteral("10004")));
    const TErgebnis<QString> neu = kunden._Kunde_Neu(QStringLiteral("Kunde"), QStringLiteral("Epsilon"), QString(),
                                                     QString(), QString(), QString(), QString());
    ASSERT_TRUE(neu);
    // the new customer is committed with the main transaction it was written in
    transaktionBehalten(m_dg->hauptTransaktion());
    EXPECT_TRUE(nummern(f).contains(*neu)) << nummern(f).join(QLatin1Char(',')).toStdString();
    // No message box came up during the deletion or the creation.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// the rights are keyed on the components' names: the kit's parts carry the
// window's own; the kit's actions the window does not offer stay hidden
TEST_F(KundenAuswahlFenster, TheKitsPartsKeepTheWindowsNames)
{
    TFKundenAuswahl* f = oeffnen();
    EXPECT_EQ(f->objectName(), QStringLiteral("FKundenAuswahl"));
    const QList<QPair<const char*, QObject*>> namen{{"btFilterStarten", f->btFilterStarten}, {"btn_Export", f->btn_Export},
                                                    {"btn_Drucken", f->btn_Drucken}, {"btn_Schliessen", f->btn_Schliessen},
                                                    {"lbl_Anzahl", f->lbl_Anzahl}, {"grdKunden", f->grdKunden},
                                                    {"qryKunden", f->qryKunden}, {"dsKunden", f->dsKunden},
                                                    {"ta_Auswahl", f->ta_Auswahl}};
    for (const auto& [name, objekt] : namen) {
        // Two checks per name: the lookup has to return the very object the window's member points
        // to, and no second object may share the name.
        EXPECT_EQ(f->findChild<QObject*>(QLatin1String(name)), objekt) << name;
        EXPECT_EQ(f->findChildren<QObject*>(QLatin1String(name)).size(), 1) << name;
    }
    // Visibility is asked relative to the window, so the answer concerns the button itself and its
    // parents inside the window.
    for (QPushButton* b : {f->btn_Neu, f->btn_Aendern, f->btn_Loeschen, f->btn_GridExport})
        EXPECT_FALSE(b->isVisibleTo(f)) << b->objectName().toStdString();
    EXPECT_TRUE(f->btn_Export->isVisibleTo(f));
}

} // namespace

// The article groups come from the lookup cache's tree, a typed name picks
// the group of exactly that name (an unknown name keeps the choice), and
// the running circle shows while the search waits.
TEST_F(KundenAuswahlFenster, GroupTreeFromTheLookupCacheAndPickByTyping)
{
    T_dataLookUp lookup;
    // The global points to a local object. It is set before the window opens, because the window
    // reads the groups from it, and cleared at the end before the object goes out of scope.
    _dataLookUp = &lookup;
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Bleche', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Feinbleche', 1)"));
    TFKundenAuswahl* f = oeffnen();
    // One entry ahead of the two groups. Feinbleche has Bleche as its OBERNUMMER and is therefore
    // indented by three blanks.
    ASSERT_EQ(f->tcWarenGruppe->count(), 3);
    EXPECT_EQ(f->tcWarenGruppe->itemText(1), QStringLiteral("Bleche"));
    EXPECT_EQ(f->tcWarenGruppe->itemText(2), QStringLiteral("   Feinbleche"));

    struct Fall {
        QString getippt;
        int gruppe;
    };
    // The order of the cases matters, as each starts from the choice before it: "Rohre" is unknown
    // and keeps the 2 of "Feinbleche", while empty text gives -1, no group.
    const Fall faelle[] = {{QStringLiteral("Feinbleche"), 2}, {QStringLiteral("Rohre"), 2}, {QStringLiteral("Bleche"), 1},
                           {QString(), -1}};
    for (const Fall& fall : faelle) {
        f->tcWarenGruppe->setEditText(fall.getippt);
        f->_Warengruppe_Getippt();
        EXPECT_EQ(f->tcWarenGruppe->currentData().toInt(), fall.gruppe) << fall.getippt.toStdString();
    }

    // A delay of one minute keeps the timer from firing during the test, so the waiting state can
    // be seen; the direct call of _Suchen then ends it.
    f->Suchverzoegerung = 60000;
    f->btFilterStarten->click();
    EXPECT_FALSE(f->pb_Warten->isHidden());
    f->_Suchen();
    EXPECT_TRUE(f->pb_Warten->isHidden());
    _dataLookUp = nullptr;
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
