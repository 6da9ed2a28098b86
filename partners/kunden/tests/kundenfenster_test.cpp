// The customer form, the agents' window and the collective cost centres,
// driven offscreen as a user does.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "core/data/aenderungsdienst.h"
#include "core/forms/formdata.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/adresswahl/adresslisten.h"
#include "partners/daten/auftragsartfarben.h"
#include "partners/daten/datakunde.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kontaktevorgaenge/kontaktevorgaenge.h"
#include "partners/kontaktevorgaenge/testing/kontakteattrappe.h"
#include "partners/kunden/fkunden.h"
#include "components/util/imagelist.h"
#include "partners/kunden/fkunden_artikel.h"
#include "partners/kunden/fkunden_auftraege.h"
#include "partners/kunden/fkundst_angebote.h"
#include "partners/kunden/fsammelkostenst.h"
#include "partners/kunden/fvertreter.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"

// the quality area's windows, registered by name as the program does
void Formulare_Qualitaet_Registrieren(TFormularRegister& r);

// stands for the text editor: writes its text into the field it is given
class TFArtikelbezAttrappe : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelbez")
public:
    explicit TFArtikelbezAttrappe(QWidget* owner = nullptr) : Form(owner) {}
    // Q_INVOKABLE lets a caller that knows the window only by its registered name reach these
    // setters through the meta-object. Such calls are matched at run time by name and parameter
    // types, so the compiler does not notice when a signature here no longer fits the caller.
    // Setters whose value no test looks at have empty bodies.
    Q_INVOKABLE void _Set_Caption(const QString& t) { Beschriftung = t; }
    Q_INVOKABLE void _Set_Titel(const QString&) {}
    Q_INVOKABLE void _Set_Hinweistext(const QString&) {}
    Q_INVOKABLE void _Set_Modus(int) {}
    Q_INVOKABLE void _Set_Text(const QString&) {}
    // Puts the data set into edit mode and changes the field, but does not post it: storing the
    // text is left to the customer form's Speichern, which the test calls afterwards. For an
    // object that is no DataSet only the field name is noted.
    Q_INVOKABLE void _Set_Datenfeld(QObject* daten, const QString& feld)
    {
        Feld = feld;
        if (auto* ds = qobject_cast<mv::db::DataSet*>(daten)) {
            ds->edit();
            ds->fieldByName(feld).setAsString(QStringLiteral("Nur nach Rücksprache liefern"));
        }
    }
    // Static, because the window is created inside the program code and the test holds no pointer
    // to it. The values outlive the window and are not reset between tests.
    inline static QString Beschriftung;
    inline static QString Feld;
};

// stands for the quotation overview: the customer it was given and its search
class TFAngebotUebersichtAttrappe : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAngebotUebersicht")
    Q_PROPERTY(int KundenNr MEMBER KundenNr)
public:
    explicit TFAngebotUebersichtAttrappe(QWidget* owner = nullptr) : Form(owner) {}
    // Declared as a property with MEMBER, so that the opener can set it by name without knowing
    // this class. It starts at 0, which tells a number never handed over from the 10001 the test
    // expects.
    int KundenNr = 0;
    bool Gesucht = false;
public slots:
    // Runs no search and only records the call. The test can thus tell an overview that was merely
    // opened from one that was also told to search.
    void BtAktualisierenClick() { Gesucht = true; }
};

// Declared by hand rather than through a header. The definitions are linked in from their own
// areas, so a changed signature there shows up as a link error here. Only tests that need the real
// windows call these functions.
void Formulare_Artikeluebersicht_Registrieren(TFormularRegister& r);
void Schnittstellen_Artikel_Registrieren(TFormularRegister& r);
void Formulare_Preise_Registrieren(TFormularRegister& r);

namespace {

// Fixture for the tests of this file. It puts the global objects, folders and user number that the
// windows read in place, and keeps the opened windows so that they are gone before the data they
// use. The database helpers, the message boxes in m_boxen and the settings in m_dg come from the
// base class. Message boxes are answered in advance with answer() and read back afterwards with
// texts() or last().
class KundenFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since the data modules created below are set up on what it
        // prepares; TearDown calls it last for the same reason.
        StammdatenTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_kunde = std::make_unique<T_dataKunde>();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        // An arbitrary user other than 0. The filter test finds this number again as PERSID of a
        // saved private filter, where 0 would mean a public one.
        Aktuelle_Benutzernummer = 7;
        // Each test gets a folder named after itself, emptied before use. A PDF left by an earlier
        // run could otherwise make the print test pass although nothing was printed.
        QDir ordner(mv::testing::testWorkDir() + QStringLiteral("/kunden_")
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ordner.removeRecursively();
        ordner.mkpath(QStringLiteral("."));
        // The closing slash is part of the value: the print test appends a file name directly to
        // it.
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        // MV_KUNDEN_PROJECTS has to be defined by the build as a string literal with the folder of
        // the report files; without it this file does not compile.
        Report_Verzeichnis = QDir(QStringLiteral(MV_KUNDEN_PROJECTS)).absolutePath() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // Windows go first, while data modules, register and process control still exist for
        // whatever they do on destruction. A test that closes a window itself has to take it out
        // of m_fenster, or it would be freed here a second time.
        for (mv::vcl::Form* f : m_fenster)
            f->free();
        // A driver is a lambda that may hold references to variables of the finished test, so it
        // must not live on into the next one.
        mv::vcl::Form::setModalDriver(nullptr);
        // Deletions that the windows have queued are carried out now, before the objects below
        // disappear.
        abarbeiten();
        // The register is shared by the whole process. Emptying it lets a test rely on finding
        // only the windows it has registered itself, as the one about the missing selection window
        // does.
        Formularregister().leeren();
        Listendienste() = TListendienste();
        m_report.reset();
        m_kunde.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    // Runs queued deletions and events without an event loop. Deferred deletions are sent
    // explicitly, because processEvents by itself does not reliably carry them out when no loop is
    // running. Three rounds are made, since handling one event may queue another, such as a
    // destroyed window leaving work for its children.
    static void abarbeiten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    template <class T>
    T* oeffnen()
    {
        // Creates the window, notes it and only then shows it, so that it is freed in TearDown
        // even if the test stops early. A test that has to act before the window is visible uses
        // createForm itself and adds the window to m_fenster.
        T* f = mv::vcl::createForm<T>();
        m_fenster << f;
        f->show();
        return f;
    }
    QList<mv::vcl::Form*> m_fenster;
    // the contacts program, not set up
    TKontakteAttrappe m_kontakte;
    std::unique_ptr<T_dataKunde> m_kunde;
    std::unique_ptr<T_dataReport> m_report;
};

// Goes the whole way from an empty form to a printed sheet: create a customer, type its head data,
// save, print to a PDF and look for the typed values in it. The single existing customer 10001
// makes the expected new number 10002.
TEST_F(KundenFenster, ANewUserCreatesACustomerAndPrintsItsAddress)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
    // The report has two spellings: REPORT is 'KundenAdresse', REPORTNAME is 'Kundenadresse'. The
    // PDF expected below is spelled like REPORTNAME, so changing that column here changes the file
    // name to look for.
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, "
                        "'KundenAdresse', 'KundenAdresse.rav', 'Kundenadresse')"));
    // The entry for '<ALLE>' makes the report available to user 7 without a row of his own.
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (1, "
                        "'<ALLE>', 'Drucker', 'J')"));
    TFKunden* f = oeffnen<TFKunden>();
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
    EXPECT_EQ(f->edt_Nummer->text(), QStringLiteral("10001"));
    EXPECT_EQ(f->caption(), QStringLiteral("Kunde: ALPHA"));

    // "Neu" with the number given by the system
    m_boxen->answer(mv::vcl::mrYes);
    // The click runs the whole creation, its question included, before it returns; the answer
    // therefore has to be queued first.
    f->btn_Neu->click();
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10002")) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    auto* suchname = f->findChild<QLineEdit*>(QStringLiteral("dbe_Suchname"));
    ASSERT_NE(suchname, nullptr);
    EXPECT_FALSE(suchname->isReadOnly());
    // Focus, clear and send text as keyboard input, so that the field takes the path of real
    // typing instead of a setText. A failed ASSERT leaves only this lambda, not the test.
    const auto tippen = [f](const char* feld, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QLatin1String(feld));
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus();
        e->clear();
        mv::vcl::sendText(e, text);
    };
    tippen("dbe_Suchname", QStringLiteral("NEUKUNDE"));
    tippen("dbe_Name", QStringLiteral("Neukunde Blechbau GmbH"));
    tippen("dbe_Strasse", QStringLiteral("Hafenweg 9"));
    tippen("dbe_PLZ", QStringLiteral("89079"));
    tippen("dbe_Ort", QStringLiteral("Ulm"));
    ASSERT_TRUE(f->Speichern());
    // coalesce shows an empty column as '-'; without it a single NULL would turn the whole joined
    // text into NULL and hide which column is missing. PLZ_ORT was never typed: it is joined from
    // the postal code and the town on saving. ART is "Kunde", the kind a new customer gets.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(SUCHNAME, '-') || '|' || coalesce(NAME, '-') || '|' || "
                                    "coalesce(PLZ_ORT, '-') || '|' || coalesce(ART, '-') from KUNDEN where KUNDENNR = "
                                    "'10002'"))
                  .toString(),
              QStringLiteral("NEUKUNDE|Neukunde Blechbau GmbH|89079 Ulm|Kunde"));

    // "Drucken": the address sheet as a document
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        // The driver acts in place of the user whenever a modal window opens. A window other than
        // the print settings is cancelled, so that an unexpected dialog ends the action instead of
        // blocking the test.
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // The page decides the kind of output, so it has to be chosen before the start button is
        // pressed.
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    f->btn_Drucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Kundenadresse.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << QDir(Aktuelles_Benutzerverzeichnis).entryList().join(QLatin1Char(',')).toStdString();
    // The text is taken out of the finished PDF, so the check covers the stored customer as the
    // report really shows it and not only that a file was written.
    const QString text = pdfText(pdf);
    for (const char* teil : {"Kundenadresse", "10002", "Neukunde Blechbau GmbH", "Hafenweg 9", "89079 Ulm"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    // the output is in the customer's print history
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE_RAVE where SATZID = '10002'")), 1);
    // Even if each step looked right, a report collected in the background fails the test and is
    // printed. The test on closing shows the other side: there a save refused by the database has
    // to leave one.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Types numbers into the head field and looks at the last message and the number of customers.
// 20000 lies just above the range, so it is refused without a question; 12000 lies inside and is
// created only on "Ja".
TEST_F(KundenFenster, ATypedNumberOutsideTheRangeCreatesNothing)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    m_dg->NRKREIS_KDNR_VON = 10000;
    m_dg->NRKREIS_KDNR_BIS = 19999;
    TFKunden* f = oeffnen<TFKunden>();
    // The cases run in order on the same window and database, and kunden is the total after each:
    // 1 after the refusal, still 1 after "Nein", 2 after "Ja". Reordering them changes the
    // expected totals.
    const struct {
        const char* nummer;
        int antwort;
        const char* letzteMeldung;
        int kunden;
    } faelle[] = {
        {"20000", mv::vcl::mrYes, "Die angegebene Kundennummer liegt nicht im Bereich des\r\nNummernkreises (10000-19999)", 1},
        {"12000", mv::vcl::mrNo, "Die Kundennummer ist nicht vorhanden. Möchten Sie die Kundennummer neu anlegen?", 1},
        {"12000", mv::vcl::mrYes, "Die Kundennummer ist nicht vorhanden. Möchten Sie die Kundennummer neu anlegen?", 2},
    };
    for (const auto& c : faelle) {
        m_boxen->clear();
        m_boxen->answer(c.antwort);
        f->edt_Nummer->setText(QLatin1String(c.nummer));
        f->btn_Aktualisieren->click();
        EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(c.letzteMeldung)) << c.nummer;
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), c.kunden) << c.nummer;
    }
    // The customer created last is also the one shown, which tells that the window moved to the
    // new row.
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("12000"));
}

// Without the selection window in the program (a fault of its composition)
// "Auswahl" names the missing window and opens nothing.
TEST_F(KundenFenster, TheSelectionButtonNamesAMissingSelectionWindow)
{
    TFKunden* f = oeffnen<TFKunden>();
    // Makes the precondition explicit: if the window were registered, the button would open it and
    // the test would prove nothing.
    ASSERT_FALSE(Formularregister().vorhanden(QStringLiteral("TFKundenAuswahl")));
    m_boxen->clear();
    f->btn_Auswahl->click();
    // The whole list is compared, so a second box after the note would fail as well.
    EXPECT_EQ(m_boxen->texts(), QStringList{_Nicht_Enthalten_Text(QStringLiteral("TFKundenAuswahl"))});
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFKundenAuswahl")), nullptr);
}

// Walks a filter through its life: set, search, save, reset, load again, delete. The customer with
// ART NULL matters here, as it has to count as a customer and not as a prospect.
TEST_F(KundenFenster, TheFilterPanelSearchesAndKeepsSavedFilters)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10001', 'MEIER', 'Kunde')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10002', 'SCHMID', NULL)"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10003', 'MEISTER', 'Interessent')"));
    TFKunden* f = oeffnen<TFKunden>();
    EXPECT_EQ(f->grd_Kunden->Count(), 3);
    TKundenFilter filter = kundenfilter::Vorgabe();
    // "1" selects customers: 10001 with 'Kunde' and 10002 with NULL remain, the prospect 10003
    // drops out, hence 2 of 3 rows.
    filter.Filter[QStringLiteral("FLT_ART")] = QStringLiteral("1");
    f->Filter_Setzen(filter);
    f->btn_Suchen->click();
    EXPECT_EQ(f->grd_Kunden->Count(), 2);
    ASSERT_TRUE(f->_Filter_Speichern(true, QStringLiteral("Nur Kunden")));
    // Back to all three rows first. Without this step the count after loading would be 2 whether
    // or not loading did anything.
    f->_Filter_Zuruecksetzen();
    f->btn_Suchen->click();
    EXPECT_EQ(f->grd_Kunden->Count(), 3);
    ASSERT_EQ(f->cb_Filter->count(), 1);
    // 0 is the position in the filter box, not the key of the row. Loading also runs the search:
    // the count is 2 without a click on the search button.
    f->_Filter_Laden(0);
    EXPECT_EQ(f->grd_Kunden->Count(), 2);
    EXPECT_EQ(f->Filterwerte().flt(QStringLiteral("FLT_ART")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select PERSID from USERFILTER")).toInt(), 7);

    // a public filter without the administrator right: the note, nothing saved
    m_boxen->clear();
    // The last argument asks for a public filter. The user has no administrator right here, so the
    // save is refused and the one private filter stays alone in the table.
    EXPECT_FALSE(f->_Filter_Speichern(true, QStringLiteral("Für alle"), QString(), true));
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Öffentliche Filter können nicht geändert werden.")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 1);
    // deleting asks: "Nein" keeps the filter, "Ja" deletes it
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    f->_Filter_Loeschen();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 1);
    // The box list is not cleared between the two attempts; only its next answer changes. After
    // "Ja" both the row and its entry in the box have to be gone.
    m_boxen->answer(mv::vcl::mrYes);
    f->_Filter_Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 0);
    EXPECT_EQ(f->cb_Filter->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A stored address the desktop must not open: the window tells the note and
// nothing goes to the desktop.
TEST_F(KundenFenster, RefusedMailAndWebAddressesAreToldAsNotes)
{
    struct Desktop : mv::win::ShellLauncher {
        // The launcher installs itself on construction and removes itself in the destructor. As a
        // local object it is taken out even when an ASSERT ends the test early, so no later test
        // calls into a destroyed one.
        Desktop() { mv::win::setShellLauncher(this); }
        ~Desktop() override { mv::win::setShellLauncher(nullptr); }
        bool openUrl(const QUrl& url) override
        {
            // Claims success and only records. Nothing is really opened on the machine that runs
            // the tests.
            geoeffnet << url.toString();
            return true;
        }
        // Recorded as well, because an address must not reach the desktop by starting a program
        // either; the one list covers both ways.
        bool startDetached(const QString& p, const QStringList&, const QString&, qint64*) override
        {
            geoeffnet << p;
            return true;
        }
        QStringList geoeffnet;
    } desktop;
    // One row with both kinds of refusal: the mail address has no "@", and the web address has the
    // scheme "file", which is neither http nor https.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, EMAIL, WEBADRESSE) values ('10001', 'MEIER', "
                        "'keine Adresse', 'file:///etc/passwd')"));
    TFKunden* f = oeffnen<TFKunden>();
    ASSERT_EQ(f->grd_Kunden->Count(), 1);
    m_boxen->clear();
    f->btn_EMail->click();
    f->btn_Internet->click();
    // The order follows the clicks, mail first. The second text repeats the stored address, so the
    // user sees which entry was meant.
    EXPECT_EQ(m_boxen->texts(),
              (QStringList{QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte prüfen Sie Ihre Angaben."),
                           QStringLiteral("Die angegebene Internetadresse \"file:///etc/passwd\" kann nicht geöffnet "
                                          "werden.\r\nEs werden nur Adressen mit http:// oder https:// geöffnet.")}));
    EXPECT_TRUE(desktop.geoeffnet.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Follows one collective cost centre, internal key 11 with the visible number 5, through a change
// of number and its deletion, and watches the cost centre 'Laser' that refers to it.
TEST_F(KundenFenster, CollectiveCostCentresMoveTheirCostCentres)
{
    exec(QStringLiteral("insert into SAMMELKOSTENST (NUMMER, SAMMELKOSTENST_NUMMER, SAMMELKOSTENST_BEZEICHNUNG) values "
                        "(11, 5, 'Blech')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, SAMMELKOSTENST_NUMMER) values (100, 'Laser', 5)"));
    TFSammelKostenSt* f = oeffnen<TFSammelKostenSt>();
    // Two rows though only one was inserted: the row 0 'Nicht zugeordnet' is there from the start.
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), 2);
    // The row is found by its internal key, which stays 11 when the visible number changes.
    ASSERT_TRUE(f->qry_Sammelkostenstellen->locate(QStringLiteral("NUMMER"), 11));
    EXPECT_EQ(f->edt_Nummer->text(), QStringLiteral("5"));
    f->edt_Nummer->setText(QStringLiteral("7"));
    f->btn_Speichern->click();
    // Saving has moved the cost centre along from 5 to 7. Had only the collective row changed,
    // 'Laser' would still point to 5, a number that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("select SAMMELKOSTENST_NUMMER from KOSTENST")).toInt(), 7);
    EXPECT_EQ(f->grp_Detail->title(), QStringLiteral("Detail '7 | Blech'"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    // Deletion detaches the cost centre instead of deleting it: 'Laser' stays, with 0 as its
    // collective number.
    EXPECT_EQ(scalar(QStringLiteral("select SAMMELKOSTENST_NUMMER from KOSTENST")).toInt(), 0);
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), 1);
    // the row left is 0, which cannot be deleted
    m_boxen->clear();
    // No answer is queued for this click, as the refusal of 0 comes before any question.
    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Sammelkostenstelle 'Nicht zugeordnet'\r\nkann nicht gelöscht werden."));
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), 1);
}

// Creates an agent through the real dialog, gives him a customer and then tries to delete him. The
// customer is what has to prevent the deletion.
TEST_F(KundenFenster, AnAgentIsCreatedInTheDialogAndShowsItsCustomers)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    TFVertreter* f = oeffnen<TFVertreter>();
    EXPECT_EQ(f->grd_Vertreter->Count(), 0);
    // Fills in only surname and town, then saves. The driver runs inside the click on btn_Neu, so
    // the grid can be checked as soon as that click returns.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFVertreterBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->edt_Nachname->setText(QStringLiteral("Huber"));
        dialog->edt_Ort->setText(QStringLiteral("Ulm"));
        dialog->btnSpeichern->click();
    });
    f->btn_Neu->click();
    ASSERT_EQ(f->grd_Vertreter->Count(), 1);
    const int nr = f->Aktuelle_Nummer();
    ASSERT_GT(nr, 0);
    // Sets every customer to the new agent; there is only one. This happens behind the window's
    // back, so the list has to be read again with the button.
    exec(QStringLiteral("update KUNDEN set VERTRETERNR = %1").arg(nr));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(f->grd_Kunden->Count(), 1);
    EXPECT_EQ(f->grd_Auftraege->Count(), 0);
    f->btn_Loeschen->click();
    // Only the beginning with the agent's name is compared. The row count then proves that the
    // message was a refusal and not a note after the deletion.
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Dem Außendienstmitarbeiter \"Huber\" sind")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 1);
}

// Opens the same dialog twice, first to cancel and then to save, the second time with a refused
// attempt in between. The agent has PLZ_ORT '89073 Ulm' but no PLZ, so a save that rebuilt the
// joined column from its parts would show up at the end.
TEST_F(KundenFenster, AnAgentIsChangedInItsDialogWhichStaysOpenOnARefusal)
{
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME, ORT, PLZ_ORT) values (3, 'Huber', 'Ulm', '89073 Ulm')"));
    TFVertreter* f = oeffnen<TFVertreter>();
    ASSERT_EQ(f->grd_Vertreter->Count(), 1);
    // "Abbrechen" drops what was typed without a question
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFVertreterBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        // A change is needed before cancelling, otherwise the missing question would prove
        // nothing.
        dialog->edt_Nachname->setText(QStringLiteral("Verworfen"));
        dialog->btnAbbrechen->click();
    });
    m_boxen->clear();
    f->btn_Bearbeiten->click();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select NACHNAME from VERTRETER where NUMMER = 3")).toString(), QStringLiteral("Huber"));
    // Counts how often the dialog was shown. If the button opened nothing, the checks inside the
    // driver would never run and the test would pass without them; the count of 1 rules that out.
    int gezeigt = 0;
    mv::vcl::Form::setModalDriver([this, &gezeigt](mv::vcl::Form& d) {
        ++gezeigt;
        auto* dialog = qobject_cast<TFVertreterBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("FVertreterBearbeiten"));
        EXPECT_EQ(dialog->caption(), QStringLiteral("Bearbeiten von Vertreter"));
        EXPECT_EQ(dialog->Schluessel(), QStringLiteral("3"));
        EXPECT_EQ(dialog->edt_Nachname->text(), QStringLiteral("Huber"));
        EXPECT_EQ(dialog->edt_Ort->text(), QStringLiteral("Ulm"));
        // a refused save keeps the dialog and what was typed
        dialog->edt_Nachname->clear();
        // Typed before the refused save, so that it can be checked afterwards whether the dialog
        // kept its input.
        dialog->edt_Telefon->setText(QStringLiteral("0731 1"));
        dialog->btnSpeichern->click();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie einen Nachnamen an."));
        // Anything but mrOk means that the dialog was not closed as saved. The empty surname is
        // the reason for the refusal, and the same instance is used again below.
        EXPECT_NE(dialog->modalResult(), mv::vcl::mrOk);
        EXPECT_EQ(dialog->edt_Telefon->text(), QStringLiteral("0731 1"));
        // a notice of the agent does not read over what is typed
        TAenderungsdienst::Instanz().Melden(QStringLiteral("VERTRETER"), QStringLiteral("3"), TAenderung::Geaendert);
        // The notice names exactly the agent being edited. A dialog that read its row again would
        // show the stored, empty telephone number here.
        EXPECT_EQ(dialog->edt_Telefon->text(), QStringLiteral("0731 1"));
        dialog->edt_Nachname->setText(QStringLiteral("Maier"));
        dialog->btnSpeichern->click();
        EXPECT_EQ(dialog->modalResult(), mv::vcl::mrOk);
    });
    f->btn_Bearbeiten->click();
    EXPECT_EQ(gezeigt, 1);
    // Surname and telephone come from the dialog, while PLZ_ORT is unchanged from the row inserted
    // above.
    EXPECT_EQ(scalar(QStringLiteral("select NACHNAME || '|' || TELEFON || '|' || PLZ_ORT from VERTRETER where NUMMER = 3"))
                  .toString(),
              QStringLiteral("Maier|0731 1|89073 Ulm"));
    EXPECT_EQ(f->grd_Vertreter->Count(), 1);
    // The window behind has to show the new name without a click on its refresh button.
    EXPECT_EQ(f->qry_Vertreter->fieldByName(QStringLiteral("NACHNAME")).asString(), QStringLiteral("Maier"));
}

// Opens the form through the register with a two-part key, customer and table, as an order does,
// and checks which tab is in front.
TEST_F(KundenFenster, StartsOnTheAddressTabAnOrderAsksFor)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    // "kdrechad" is written in small letters on purpose: the table name has to be recognised
    // whatever its case. The empty one comes last, after two windows that asked for a tab, so that
    // a request left over from them would be noticed.
    const struct {
        const char* tabelle;
        const char* seite;
    } faelle[] = {{"KDLIEFAD", "ts_Lieferadressen"}, {"kdrechad", "ts_Rechnungsadressen"}, {"", "ts_Ansprech"}};
    // the table comes as the key's second part; a window opened after one
    // that was asked for a tab starts on the contacts again
    Formularregister().registrieren<TFKunden>(QStringLiteral("TFKunden"));
    for (const auto& c : faelle) {
        auto* f = qobject_cast<TFKunden*>(Formularregister().erzeugen(
            QStringLiteral("TFKunden"), nullptr,
            TFormularSchluessel(QStringLiteral("10002"), QLatin1String(c.tabelle))));
        ASSERT_NE(f, nullptr);
        // erzeugen does not put the window into the fixture's list as oeffnen does, so it is added
        // by hand to be freed in TearDown.
        m_fenster << f;
        f->show();
        EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10002"));
        EXPECT_EQ(f->pc_Daten->currentWidget()->objectName(), QLatin1String(c.seite)) << c.tabelle;
        EXPECT_EQ(f->pc_Weiteres->currentWidget()->objectName(), QStringLiteral("ts_Zustaendigkeit"));
    }
}

// Covers delivery addresses from creation to deletion, copying from another customer, and then the
// same basics for invoice addresses. The steps build on each other: later counts rely on the rows
// that earlier steps left or removed.
TEST_F(KundenFenster, AddressesAreEditedInTheirGrids)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    // The country list needs this one entry for the lookup further down: it shows 'Österreich' and
    // stores 'A'.
    exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG) values ('A', 'Österreich')"));
    TFKunden* f = oeffnen<TFKunden>();
    f->pc_Daten->setCurrentWidget(f->ts_Lieferadressen);
    // Without an address there is nothing to delete, so the button is off; it has to come on with
    // the first row.
    EXPECT_FALSE(f->btn_LiefLoeschen->isEnabled());
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_LiefNeu->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD")), 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_LiefNeu->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie eine neue Lieferadresse anlegen?"));
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD where KUNDENNR = '10001'")), 1);
    // anzahl simply returns the first value as a number, so here it reads the key of the only row
    // and not a count.
    const int nummer = anzahl(QStringLiteral("select NUMMER from KDLIEFAD"));
    EXPECT_TRUE(f->btn_LiefLoeschen->isEnabled());

    // typed into the grid's cells as a user does; saved and committed at once
    const auto tippen = [](mv::comp::TwowDBGrid* g, const char* spalte, const QString& text) {
        // Opens the cell's own editor in the first row, sets its text and ends the edit with true
        // to take it over. Each call edits one cell, and the database is read directly afterwards,
        // without a save button.
        mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(QLatin1String(spalte));
        ASSERT_NE(c, nullptr) << spalte;
        g->SetIndex(0);
        ASSERT_TRUE(mv::comp::StartInlineEdit(*g, *c)) << spalte;
        auto* e = qobject_cast<QLineEdit*>(mv::comp::InlineEditor(*g));
        ASSERT_NE(e, nullptr) << spalte;
        e->setText(text);
        mv::comp::EndInlineEdit(*g, true);
    };
    tippen(f->grd_Lieferadressen, "NAME", QStringLiteral("Werk Süd"));
    tippen(f->grd_Lieferadressen, "PLZ", QStringLiteral("89079"));
    tippen(f->grd_Lieferadressen, "ORT", QStringLiteral("Ulm"));
    // PLZ_ORT follows from the two cells typed one after the other: "89079" and "Ulm" give "89079
    // Ulm".
    EXPECT_EQ(scalar(QStringLiteral("select NAME || '|' || PLZ_ORT from KDLIEFAD")).toString(),
              QStringLiteral("Werk Süd|89079 Ulm"));
    // the country is picked by its name from the country list and stored as its code
    {
        mv::comp::TwowDBGridColumn* land = f->grd_Lieferadressen->Columns().ColumnByName(QStringLiteral("LAND"));
        ASSERT_NE(land, nullptr);
        f->grd_Lieferadressen->SetIndex(0);
        ASSERT_TRUE(mv::comp::StartInlineEdit(*f->grd_Lieferadressen, *land));
        // In this column the editor is a combo box and not the line edit that the lambda above
        // expects, which is why the country is edited separately.
        auto* box = qobject_cast<QComboBox*>(mv::comp::InlineEditor(*f->grd_Lieferadressen));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(box->findText(QStringLiteral("Österreich")));
        mv::comp::EndInlineEdit(*f->grd_Lieferadressen, true);
        EXPECT_EQ(scalar(QStringLiteral("select LAND from KDLIEFAD")).toString(), QStringLiteral("A"));
    }

    // "Vorgabe" sets the customer's default, a second press clears it
    f->btn_LiefVorgabe->click();
    // The default is kept in the customer's row as the key of the address; VORGABE in the address
    // list only shows which row that key means.
    EXPECT_EQ(anzahl(QStringLiteral("select DEFAULT_LIEFERADRESSE from KUNDEN")), nummer);
    EXPECT_EQ(f->qryLieferadressen->fieldByName(QStringLiteral("VORGABE")).asInteger(), 1);
    f->btn_LiefVorgabe->click();
    // Cleared means NULL, not 0, so that no customer refers to an address key that does not exist.
    EXPECT_TRUE(scalar(QStringLiteral("select DEFAULT_LIEFERADRESSE from KUNDEN")).isNull());
    EXPECT_EQ(f->qryLieferadressen->fieldByName(QStringLiteral("VORGABE")).asInteger(), 0);

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_LiefLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die Lieferadresse wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD")), 0);

    // "Neu aus Liste": another customer's address copied; cancelled copies nothing
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    // The address of the other customer has no PLZ_ORT. The copy is expected with "20457 Hamburg",
    // so the joined column must be made while copying and not just taken over.
    exec(QStringLiteral("insert into KDLIEFAD (NUMMER, KUNDENNR, NAME, STRASSE, PLZ, ORT, LAND) values (900, '10002', "
                        "'Lager Nord', 'Kai 1', '20457', 'Hamburg', 'D')"));
    Formularregister().registrieren<TFGlobaleLieferAdressenListe>(QStringLiteral("TFGlobaleLieferAdressenListe"));
    // the picker hands back the row taken over (nothing when cancelled)
    int gewaehlt = -1;
    // One driver serves both runs. It holds gewaehlt by reference: -1 presses cancel, any other
    // value picks the row with that key and takes it over.
    mv::vcl::Form::setModalDriver([&gewaehlt](mv::vcl::Form& d) {
        auto* liste = qobject_cast<TFGlobaleLieferAdressenListe*>(&d);
        ASSERT_NE(liste, nullptr);
        if (gewaehlt < 0) {
            liste->btn_Abbrechen->click();
            return;
        }
        ASSERT_TRUE(liste->grd_Adressen->Locate(QStringLiteral("NUMMER"), QString::number(gewaehlt)));
        liste->btn_Uebernehmen->click();
    });
    f->btn_LiefNeuAusListe->click();
    // Cancelling leaves the customer without an address; the deletion further up had removed his
    // only one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD where KUNDENNR = '10001'")), 0);
    gewaehlt = 900;
    f->btn_LiefNeuAusListe->click();
    // Taken out as soon as it is no longer needed, so that the boxes and windows that follow do
    // not meet the picker's driver.
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(scalar(QStringLiteral("select NAME || '|' || STRASSE || '|' || PLZ_ORT || '|' || LAND from KDLIEFAD where "
                                    "KUNDENNR = '10001'"))
                  .toString(),
              QStringLiteral("Lager Nord|Kai 1|20457 Hamburg|D"));
    // Copied, not moved: the other customer still has his address.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD where KUNDENNR = '10002'")), 1);

    // invoice addresses: no e-mail dispatch at first, PLZ_ORT as for delivery
    f->pc_Daten->setCurrentWidget(f->ts_Rechnungsadressen);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_RechNeu->click();
    // Typed with blanks at both ends. They must not get into the joined column, which is expected
    // as "10115 Berlin".
    tippen(f->grd_Rechnungsadressen, "PLZ", QStringLiteral(" 10115 "));
    tippen(f->grd_Rechnungsadressen, "ORT", QStringLiteral("Berlin"));
    EXPECT_EQ(scalar(QStringLiteral("select RECHNUNG_EMAIL || '|' || PLZ_ORT from KDRECHAD where KUNDENNR = '10001'"))
                  .toString(),
              QStringLiteral("N|10115 Berlin"));
    mv::comp::TwowDBGridColumn* perMail = f->grd_Rechnungsadressen->Columns().ColumnByName(QStringLiteral("RECHNUNG_EMAIL"));
    ASSERT_NE(perMail, nullptr);
    f->grd_Rechnungsadressen->SetIndex(0);
    // A check box cell has no text editor; toggling changes "N" to "J" and stores it at once.
    EXPECT_TRUE(f->grd_Rechnungsadressen->ToggleCheckBox(*perMail));
    EXPECT_EQ(scalar(QStringLiteral("select RECHNUNG_EMAIL from KDRECHAD")).toString(), QStringLiteral("J"));
    f->btn_RechVorgabe->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where DEFAULT_RECHNUNGSADRESSE is not null")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Compares two kinds of deletion: a contact's row really goes, an action is only marked in
// SY_GELOESCHT. The second action is marked from the start, so the list must show one of the two.
TEST_F(KundenFenster, ContactsAndActionsOfTheCustomer)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (1, '10001', 'Maier')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (2, '10001', 'Schulz')"));
    exec(QStringLiteral("insert into AKTIONSARTEN (NUMMER, BEZEICHNUNG) values (1, 'Besuch')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, AKTIONSART, BETREFF, SY_GELOESCHT) values (1, "
                        "'10001', 1, 'Messe', 'N')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, AKTIONSART, BETREFF, SY_GELOESCHT) values (2, "
                        "'10001', 1, 'Alt', 'J')"));
    TFKunden* f = oeffnen<TFKunden>();
    ASSERT_EQ(f->grd_Ansprech->Count(), 2);
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_AspLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den markierten Ansprechpartner löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    // The answer "Nein" has just left both contacts in place, so the drop from 2 to 1 comes from
    // this confirmed click alone.
    f->btn_AspLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
    EXPECT_EQ(f->grd_Ansprech->Count(), 1);

    // actions: a deleted one is not listed; deleting only marks the row
    f->pc_Daten->setCurrentWidget(f->ts_Aktionen);
    ASSERT_EQ(f->grd_Aktionen->Count(), 1);
    EXPECT_EQ(f->qryAktionen->fieldByName(QStringLiteral("AKTIONSARTBEZ")).asString(), QStringLiteral("Besuch"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AktLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die markierte Aktion löschen?"));
    // Both actions still exist and both now carry 'J'. The grid is empty for that reason, not
    // because rows were deleted.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AKTIONEN where SY_GELOESCHT = 'J'")), 2);
    EXPECT_EQ(f->grd_Aktionen->Count(), 0);
    EXPECT_FALSE(f->btn_AktLoeschen->isEnabled());
    // an action another user removed meanwhile does not come back
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, BETREFF, SY_GELOESCHT) values (4, '10001', 'Neu', "
                        "'N')"));
    // Leaving the tab and coming back makes it read its list again; this is how action 4, inserted
    // behind the window's back, gets into the grid.
    f->pc_Daten->setCurrentWidget(f->ts_Ansprech);
    f->pc_Daten->setCurrentWidget(f->ts_Aktionen);
    ASSERT_EQ(f->grd_Aktionen->Count(), 1);
    // The row disappears while the grid still shows it. Deleting by marking must then find nothing
    // to update and must not write the row back.
    exec(QStringLiteral("delete from AKTIONEN where NUMMER = 4"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AktLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AKTIONEN where NUMMER = 4")), 0);
    // the action editor belongs to the communication area
    f->btn_AktNeu->click();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFAktion_Bearbeiten")));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Sets fields on the further tabs through their combo boxes and checks the values stored. The
// texts shown differ from the codes: "berechnen wie Auftrag" is stored as "J" and "30 Tage netto"
// as 3.
TEST_F(KundenFenster, TheFurtherTabsWriteTheirFields)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, FARBE) values ('10001', 'ALPHA', 255)"));
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG) values (3, '30 Tage netto')"));
    // One additional field gets a name from the settings, the other none. This pair drives the
    // checks on titles, buttons and input further down.
    m_dg->Kunden_ZusatzInfo1_Bezeichnung = QStringLiteral("Qualität");
    m_dg->Kunden_ZusatzInfo2_Bezeichnung.clear();
    TFKunden* f = oeffnen<TFKunden>();
    // the colour as stored (a Windows value: 255 is red)
    EXPECT_EQ(f->pnl_Farbe->palette().color(QPalette::Window), QColor(Qt::red));
    const auto waehlen = [f](const char* name, const QString& text) {
        auto* c = f->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(c, nullptr) << name;
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << name << " " << text.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not send activated, which Qt emits only for a choice by the user.
        // Without this line controls that wait for that signal would not take the value over.
        emit c->activated(i);
    };
    waehlen("dbc_Reklamation", QStringLiteral("berechnen wie Auftrag"));
    waehlen("dbc_Zahlungsziel", QStringLiteral("30 Tage netto"));
    waehlen("dbc_ABC", QStringLiteral("B"));
    waehlen("dbc_ZorIrevu", QStringLiteral("Aktualisieren"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select REKLAMATION_BERECHNEN || '|' || ZAHLZIELNR || '|' || ABC || '|' || "
                                    "PLANFAUSERKZ from KUNDEN"))
                  .toString(),
              QStringLiteral("J|3|B|Aktualisieren"));

    // a named additional field is open for input, an unnamed one is not
    const struct {
        int nummer;
        const char* titel;
        const char* knopf;
        bool offen;
    } felder[] = {{1, "Qualität", "Ändern", true}, {2, "Zusatzinfo 2", "Aktivieren", false}};
    // An unnamed field falls back to "Zusatzinfo 2", is locked, and its button offers "Aktivieren"
    // instead of "Ändern".
    for (const auto& z : felder) {
        const QString n = QString::number(z.nummer);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lbl_ZusatzInfo") + n)->text(), QString::fromUtf8(z.titel));
        EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("btn_ZusatzInfo") + n)->text(), QString::fromUtf8(z.knopf));
        EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("dbm_ZusatzInfo") + n)->isEnabled(), z.offen);
    }
    // a debtor number of 4 digits warns and stays
    f->pc_Weiteres->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("ts_Abwicklung")));
    auto* debitor = f->findChild<QLineEdit*>(QStringLiteral("dbe_DebitorNr"));
    ASSERT_NE(debitor, nullptr);
    debitor->setFocus();
    mv::vcl::sendText(debitor, QStringLiteral("1234"));
    // Sent by hand, since the field neither loses the focus nor gets the return key here, and the
    // check belongs to the end of typing.
    emit debitor->editingFinished();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung, die Debitornummer sollte 5-stellig sein."));
    ASSERT_TRUE(f->Speichern());
    // The note does not block anything: the 4 characters are stored as typed.
    EXPECT_EQ(scalar(QStringLiteral("select DEBITORNR from KUNDEN")).toString(), QStringLiteral("1234"));
}

} // namespace

namespace {

// shows the data tab with the caption; the embedded form of that tab, if any
template <class T>
T* reiterZeigen(TFKunden* f, const QString& titel)
{
    // Finds the page by its caption and brings it to the front before looking for the form, so
    // that a page that fills itself only when shown is covered too. The result is null both for an
    // unknown caption and for a page without a form of type T, so callers have to test it.
    for (int i = 0; i < f->pc_Daten->count(); ++i)
        if (f->pc_Daten->tabText(i) == titel) {
            f->pc_Daten->setCurrentIndex(i);
            return f->pc_Daten->widget(i)->findChild<T*>();
        }
    return nullptr;
}

QStringList spalte(mv::db::Query* q, const char* feld)
{
    QStringList l;
    // A closed query gives an empty list, the same answer as an open one without rows. Tests that
    // care about the difference ask active() themselves.
    if (!q->active())
        return l;
    for (q->first(); !q->eof(); q->next())
        l << q->fieldByName(QLatin1String(feld)).asString();
    // The query is put back on its first row. Later steps depend on this: a click on an order
    // number right after such a call opens the order in row one.
    q->first();
    return l;
}


TEST_F(KundenFenster, TheInternalRemarkIsEditedInTheTextEditor)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
    Formularregister().registrieren<TFArtikelbezAttrappe>(QStringLiteral("TFArtikelbez"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrOk); });
    TFKunden* f = oeffnen<TFKunden>();
    auto* bemerkung = f->findChild<QWidget*>(QStringLiteral("dbm_Bemerkung"));
    ASSERT_NE(bemerkung, nullptr);
    // The double click is built as an event and sent straight to the widget; this needs no real
    // pointer and no screen.
    QMouseEvent doppelt(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(bemerkung, &doppelt);
    EXPECT_EQ(TFArtikelbezAttrappe::Beschriftung, QStringLiteral("Bemerkung (intern) bearbeiten"));
    EXPECT_EQ(TFArtikelbezAttrappe::Feld, QStringLiteral("BEMERKUNG"));
    // The editor left the data set in edit mode, so the text reaches the table only with this
    // save.
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNG from KUNDEN where KUNDENNR = '10001'")).toString(),
              QStringLiteral("Nur nach Rücksprache liefern"));
}

} // namespace

TEST_F(KundenFenster, TheOrdersTabListsArticlePositionsAndOpensTheOrder)
{
    Formularregister().registrieren<TFKunden_Auftraege>(QStringLiteral("TFKunden_Auftraege"));
    // the order and article forms stand in by name: each notes the key it was opened with
    QString geoeffnet;
    for (const QString& klasse : {QStringLiteral("TFAuftrag"), QStringLiteral("TFArtikel")})
        Formularregister().registrieren(klasse, [&geoeffnet, klasse](QWidget* owner) -> mv::vcl::Form* {
            // The factory runs while the opener's key is still in Formular_Schluessel, so reading
            // it here captures which record was asked for. A plain form is returned, as only the
            // call matters.
            geoeffnet = klasse + QLatin1Char(':') + Formular_Schluessel;
            return mv::vcl::createForm<mv::vcl::Form>(owner);
        });
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (500, '10001', 'Auftrag')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (501, '10001', "
                        "'Reklamationsauftrag')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (502, '10002', 'Auftrag')"));
    // which positions the tab lists: article positions of the customer that are not cancelled
    const struct {
        // The six rows differ from a listed one in one respect each, so a condition missing in the
        // query adds a recognisable row. Only 1 and 5 may remain.
        int nummer, auftrag, pos;
        const char* kunde;
        const char* preisart;
        const char* typ;  // nullptr: no status
        const char* termin;
    } positionen[] = {
        {1, 500, 1, "10001", "A", nullptr, "2026-03-01"},   // listed
        {2, 500, 2, "10001", "A", "Storno", "2026-03-02"},  // cancelled
        {3, 500, 3, "10001", "P", nullptr, "2026-03-03"},   // price position
        {4, 500, 4, "10001", "T", nullptr, "2026-03-04"},   // text position
        {5, 501, 1, "10001", "A", "offen", "2026-05-01"},   // listed, newest first
        {6, 502, 1, "10002", "A", nullptr, "2026-04-01"},   // another customer
    };
    // %6 stands without quotes, as it has to give either a quoted status or a bare null. The
    // article number is made from the key, so row 5 has 'ART-5', which the click test below
    // expects.
    for (const auto& p : positionen)
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, PREISART, TYP, TERMIN, ARTIKELNR) "
                            "values (%1, %2, %3, '%4', '%5', %6, '%7', 'ART-%1')")
                 .arg(p.nummer)
                 .arg(p.auftrag)
                 .arg(p.pos)
                 .arg(QLatin1String(p.kunde), QLatin1String(p.preisart),
                      p.typ ? QStringLiteral("'%1'").arg(QLatin1String(p.typ)) : QStringLiteral("null"),
                      QLatin1String(p.termin)));

    TFKunden* f = oeffnen<TFKunden>();
    ASSERT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
    auto* tab = reiterZeigen<TFKunden_Auftraege>(f, QStringLiteral("Aufträge"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), QStringLiteral("TFKUNDEN_AUFTRAEGE_") + f->objectName());
    // Sorted by date, newest first: order 501 with May comes before 500 with March, although 500
    // was inserted first.
    EXPECT_EQ(spalte(tab->qry_Auftraege, "AUFTRAGNR"), (QStringList{QStringLiteral("501"), QStringLiteral("500")}));
    EXPECT_EQ(spalte(tab->qry_Auftraege, "AUFPOS"), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));

    // each row in the colours of its order kind, as the orders area gives
    // them; without the orders area the grid's own colours stay
    mv::comp::TwowDBGridColumn* c = tab->grd_Auftraege->Columns().ColumnByName(QStringLiteral("AUFTRAGNR"));
    ASSERT_NE(c, nullptr);
    // Starts with green and blue as marks and hands them to the grid's colour handler. If they
    // come back unchanged, the handler has not touched them, which is what is expected while no
    // colour provider is set.
    auto zeilenfarben = [&] {
        QBrush pinsel(Qt::green);
        QPen stift(Qt::blue);
        QFont schriftart;
        bool kontrast = false;
        tab->grd_Auftraege->OnCalcCellColors(*tab->grd_Auftraege, *c, pinsel, stift, schriftart, kontrast);
        return std::pair{pinsel.color(), stift.color()};
    };
    EXPECT_EQ(zeilenfarben(), (std::pair{QColor(Qt::green), QColor(Qt::blue)}));
    QString art;
    stammdaten::auftragsartFarbenSetzen([&art](const QString& a, QColor& hintergrund, QColor& schrift) {
        art = a;
        hintergrund = Qt::red;
        schrift = Qt::white;
    });
    EXPECT_EQ(zeilenfarben(), (std::pair{QColor(Qt::red), QColor(Qt::white)}));
    // The kind passed on is that of the current row, order 501, and not that of the first order in
    // the table.
    EXPECT_EQ(art, QStringLiteral("Reklamationsauftrag"));
    // The provider is global and its lambda refers to the local variable art, so it has to be
    // removed before this test ends.
    stammdaten::auftragsartFarbenSetzen(nullptr);

    // a click into the order or article number opens that record; other columns open nothing
    const struct {
        const char* spalte;
        const char* erwartet;
    } klicks[] = {{"AUFTRAGNR", "TFAuftrag:501"}, {"ARTIKELNR", "TFArtikel:ART-5"}, {"BMENGE", ""}};
    // The key is cleared in each round; otherwise the last case, where nothing may open, would
    // still see the key of the one before.
    for (const auto& k : klicks) {
        geoeffnet.clear();
        tab->_Spalte_Oeffnen(QLatin1String(k.spalte));
        EXPECT_EQ(geoeffnet, QLatin1String(k.erwartet)) << k.spalte;
    }
    // These windows were opened by the program and are not in m_fenster, so they are freed here
    // while the test's variables are still valid.
    for (const QString& klasse : {QStringLiteral("TFAuftrag"), QStringLiteral("TFArtikel")})
        for (mv::vcl::Form* o : Formularregister().instanzen(klasse))
            o->free();

    // another customer: the tab follows; no customer (empty search): empty
    ASSERT_TRUE(f->qryKunden->locate(QStringLiteral("KUNDENNR"), QStringLiteral("10002")));
    // Moving the customer list is enough; the tab is not told separately by the test.
    EXPECT_EQ(tab->kundenNr(), QStringLiteral("10002"));
    EXPECT_EQ(spalte(tab->qry_Auftraege, "AUFTRAGNR"), QStringList{QStringLiteral("502")});
    // An empty customer number closes the query instead of running it with an empty value.
    tab->_Laden(QString());
    EXPECT_FALSE(tab->qry_Auftraege->active());
}

TEST_F(KundenFenster, TheQuotationsTabListsThePositionsAndOpensQuotationArticleAndOverview)
{
    Formularregister().registrieren<TFKundSt_Angebote>(QStringLiteral("TFKundSt_Angebote"));
    Formularregister().registrieren<TFAngebotUebersichtAttrappe>(QStringLiteral("TFAngebotUebersicht"));
    QString geoeffnet;
    for (const QString& klasse : {QStringLiteral("TFAngebot"), QStringLiteral("TFArtikel"), QStringLiteral("TFVkArtikel")})
        Formularregister().registrieren(klasse, [&geoeffnet, klasse](QWidget* owner) -> mv::vcl::Form* {
            geoeffnet = klasse + QLatin1Char(':') + Formular_Schluessel;
            return mv::vcl::createForm<mv::vcl::Form>(owner);
        });
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('ART-A', 'Welle')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'VK-1', 'Gehäuse')"));
    // Positions 1 and 2 of quotation 700 are inserted in reverse, and the later quotation 701
    // comes after 700, so neither the keys nor the order of insertion give the expected list. 702
    // belongs to another customer and 703 has no positions.
    for (const char* s : {"insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, ERSTELLUNGSDATUM) values (700, '10001', "
                          "'2026-01-10')",
                          "insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, ERSTELLUNGSDATUM) values (701, '10001', "
                          "'2026-02-10')",
                          "insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (702, '10002')",
                          // a quotation without positions is not listed
                          "insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (703, '10001')",
                          "insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE, SUMME) values (1, 700, 2, "
                          "'VK-1', 5, 50)",
                          "insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE, SUMME) values (2, 700, 1, "
                          "'ART-A', 2, 20)",
                          "insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE, SUMME) values (3, 701, 1, "
                          "'FREI-9', 1, 10)",
                          "insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE, SUMME) values (4, 702, 1, "
                          "'ART-A', 1, 10)"})
        exec(QString::fromUtf8(s));

    TFKunden* f = oeffnen<TFKunden>();
    ASSERT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
    auto* tab = reiterZeigen<TFKundSt_Angebote>(f, QStringLiteral("Angebote"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), QStringLiteral("TFKUNDST_ANGEBOTE_") + f->objectName());
    // newest quotation first, its positions in order
    EXPECT_EQ(spalte(tab->qry_Angebote, "ANGEBOTNR"),
              (QStringList{QStringLiteral("701"), QStringLiteral("700"), QStringLiteral("700")}));
    EXPECT_EQ(spalte(tab->qry_Angebote, "ARTIKELNR"),
              (QStringList{QStringLiteral("FREI-9"), QStringLiteral("ART-A"), QStringLiteral("VK-1")}));

    // the titles: the quotation; the article, else the pre-calculation article, else nothing
    const struct {
        // ART-A exists in ARTIKEL, VK-1 only in VKARTIKEL and FREI-9 in neither, so the three
        // article clicks cover both lookups and the case where nothing opens.
        int zeile;
        const char* spalte;
        const char* erwartet;
    } klicks[] = {{0, "ANGEBOTNR", "TFAngebot:701"},
                  {1, "ARTIKELNR", "TFArtikel:ART-A"},
                  {2, "ARTIKELNR", "TFVkArtikel:VK-1"},
                  {0, "ARTIKELNR", ""},
                  {1, "BMENGE", ""}};
    for (const auto& k : klicks) {
        geoeffnet.clear();
        // The title click works on the current row, so the cursor is set from the start each time;
        // row 2 is first() and two steps.
        tab->qry_Angebote->first();
        for (int i = 0; i < k.zeile; ++i)
            tab->qry_Angebote->next();
        tab->grd_Angebote->OnTitleClick(*tab->grd_Angebote, QLatin1String(k.spalte));
        EXPECT_EQ(geoeffnet, QLatin1String(k.erwartet)) << k.zeile << " " << k.spalte;
    }

    tab->btn_Angebotsuebersicht->click();
    auto* uebersicht =
        qobject_cast<TFAngebotUebersichtAttrappe*>(Formularregister().letzteInstanz(QStringLiteral("TFAngebotUebersicht")));
    ASSERT_NE(uebersicht, nullptr);
    // The customer number is text in the table and an int in the overview, so "10001" has to
    // arrive as 10001.
    EXPECT_EQ(uebersicht->KundenNr, 10001);
    EXPECT_TRUE(uebersicht->Gesucht);
    for (const QString& klasse : {QStringLiteral("TFAngebot"), QStringLiteral("TFArtikel"), QStringLiteral("TFVkArtikel"),
                                  QStringLiteral("TFAngebotUebersicht")})
        for (mv::vcl::Form* o : Formularregister().instanzen(klasse))
            o->free();

    // another customer: the tab follows
    ASSERT_TRUE(f->qryKunden->locate(QStringLiteral("KUNDENNR"), QStringLiteral("10002")));
    EXPECT_EQ(tab->kundenNr(), QStringLiteral("10002"));
    EXPECT_EQ(spalte(tab->qry_Angebote, "ANGEBOTNR"), QStringList{QStringLiteral("702")});
}

// Changes a discount in the grid and then opens the price definitions with both buttons. The real
// price windows are registered here, since the test reads the state of their filter controls.
TEST_F(KundenFenster, DiscountsAreEditedInTheirGridAndBothButtonsOpenThePriceDefinitions)
{
    Formulare_Preise_Registrieren(Formularregister());
    Schnittstellen_Artikel_Registrieren(Formularregister());
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('1', 'Handel')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, KUNDENNR, RABATTGRUPPENR, WERT) values (1, 'R', '10001', '1', 5)"));
    TFKunden* f = oeffnen<TFKunden>();
    ASSERT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
    // The page is found by its widget and not by its caption, unlike in reiterZeigen, because no
    // embedded form is wanted from it.
    for (int i = 0; i < f->pc_Daten->count(); ++i)
        if (f->pc_Daten->widget(i) == f->ts_Rabatte)
            f->pc_Daten->setCurrentIndex(i);
    ASSERT_TRUE(f->qryRabatte->active());
    ASSERT_EQ(spalte(f->qryRabatte, "WERT"), QStringList{QStringLiteral("5")});
    mv::comp::TwowDBGridColumn* wert = f->grd_Rabatte->Columns().ColumnByName(QStringLiteral("WERT"));
    ASSERT_NE(wert, nullptr);
    EXPECT_FALSE(wert->ReadOnly);
    // leaving the grid stores the change
    f->qryRabatte->edit();
    f->qryRabatte->fieldByName(QStringLiteral("WERT")).setAsDouble(7.5);
    // Called directly, since leaving the grid by focus is not reproduced here. The change from 5
    // to 7.5 is still unsaved until then.
    f->grd_Rabatte->OnExit(*f->grd_Rabatte);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE where NUMMER = 1")).toDouble(), 7.5);

    // the discount button: the view of discount groups; the extra-price
    // button: article prices of the kind "Zusatz"; both for the customer
    const struct {
        QPushButton* knopf;
        const char* stand;
    } faelle[] = {{f->btn_RabatteDefinitionen, "10001|3|egal"}, {f->btn_ZusatzpreiseDefinitionen, "10001|0|Zusatz"}};
    for (const auto& fall : faelle) {
        fall.knopf->click();
        mv::vcl::Form* preise = Formularregister().letzteInstanz(QStringLiteral("TFPreiseVerkauf"));
        ASSERT_NE(preise, nullptr);
        EXPECT_TRUE(preise->isVisible());
        // the customer, the mode's button and the price kind as the filter holds them
        int modus = -1;
        // Finds which of the buttons rb_Modus0 to rb_Modus3 is checked; with none checked modus
        // stays -1 and the comparison fails readably.
        for (int m = 0; m < 4; ++m)
            if (preise->findChild<QRadioButton*>(QStringLiteral("rb_Modus%1").arg(m))->isChecked())
                modus = m;
        EXPECT_EQ(preise->findChild<QComboBox*>(QStringLiteral("cb_Kunde"))->currentData().toString() + QLatin1Char('|')
                      + QString::number(modus) + QLatin1Char('|')
                      + preise->findChild<QComboBox*>(QStringLiteral("cb_Preisart"))->currentText(),
                  QLatin1String(fall.stand));
        // Freed in every round, so that letzteInstanz cannot return the window of the first button
        // when the second one is tested.
        preise->free();
        abarbeiten();
    }
}

// Compares the short list with the detailed one. The short list has the customer's own articles
// once each; the detailed one adds a line per price and foreign articles that have a price valid
// today.
TEST_F(KundenFenster, TheArticlesTabShowsTheCustomersArticlesAndPrices)
{
    Formularregister().registrieren<TFKunden_Artikel>(QStringLiteral("TFKunden_Artikel"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    const struct {
        const char* nr;
        const char* kunde;
    } artikel[] = {{"A1", "'10001'"}, {"A2", "null"}, {"A3", "null"}, {"A4", "null"}, {"A5", "'10002'"},
                   {"A6", "'10001'"}};
    // A1 and A6 belong to the customer and A5 to another one; A2, A3 and A4 have no customer and
    // can only come in through a price.
    for (const auto& a : artikel)
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, KUNDENNR) values ('%1', 'Teil %1', %2)")
                 .arg(QLatin1String(a.nr), QLatin1String(a.kunde)));
    // price rows of the customer: valid today, expired, without dates
    const struct {
        int nummer;
        const char* artikel;
        const char* von;
        const char* bis;
    } preise[] = {
        {1, "A1", "current_date - 10", "null"},            // own article: listed
        {2, "A1", "current_date - 30", "current_date - 20"},  // own article: listed although expired
        {3, "A2", "current_date - 1", "current_date + 1"},    // valid: listed
        {4, "A3", "current_date - 30", "current_date - 1"},   // expired: not listed
        {5, "A4", "null", "null"},                             // no dates: not listed
    };
    for (const auto& p : preise)
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, KUNDENNR, TYP, PREISART, WERT, GUELTIGVON, "
                            "GUELTIGBIS) values (%1, '%2', '10001', 'P', 'Zusatz', 9.5, %3, %4)")
                 .arg(p.nummer)
                 .arg(QLatin1String(p.artikel), QLatin1String(p.von), QLatin1String(p.bis)));

    TFKunden* f = oeffnen<TFKunden>();
    auto* tab = reiterZeigen<TFKunden_Artikel>(f, QStringLiteral("Artikel"));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->chk_Kurzuebersicht->isChecked());
    // A1 and A6 only. A2 has a valid price, but the short list does not look at prices.
    QStringList kurz = spalte(tab->qry_Kurz, "ARTIKELNR");
    kurz.sort();
    EXPECT_EQ(kurz, (QStringList{QStringLiteral("A1"), QStringLiteral("A6")}));
    EXPECT_FALSE(tab->grd_Artikel->Columns().ColumnByName(QStringLiteral("WERT"))->Visible());

    tab->chk_Kurzuebersicht->setChecked(false);
    EXPECT_FALSE(tab->qry_Kurz->active());
    QStringList detail = spalte(tab->qry_Detail, "ARTIKELNR");
    detail.sort();
    // A1 appears twice, once for each of its price rows, the expired one included; A6 appears
    // although it has no price at all; A2 comes in by its valid price. A3 is expired and A4 has no
    // dates, so both are missing.
    EXPECT_EQ(detail, (QStringList{QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A2"),
                                   QStringLiteral("A6")}));
    EXPECT_TRUE(tab->grd_Artikel->Columns().ColumnByName(QStringLiteral("WERT"))->Visible());
    // One grid serves both lists, so its source has to change together with the check box;
    // otherwise it would go on showing the closed short list.
    EXPECT_EQ(tab->grd_Artikel->DataSource()->dataSet(), tab->qry_Detail);

    // "Artikel detailliert anzeigen": the article overview on this customer
    Formulare_Artikeluebersicht_Registrieren(Formularregister());
    Schnittstellen_Artikel_Registrieren(Formularregister());
    tab->btn_Detailliert->click();
    mv::vcl::Form* uebersicht = Formularregister().letzteInstanz(QStringLiteral("TFArtikelUebersicht"));
    ASSERT_NE(uebersicht, nullptr);
    EXPECT_TRUE(uebersicht->isVisible());
    EXPECT_EQ(uebersicht->findChild<QComboBox*>(QStringLiteral("cb_Kunde"))->currentData().toString(),
              QStringLiteral("10001"));
    uebersicht->free();
    abarbeiten();
    // Removed from the register after its instance has been freed; the refusal tested next must
    // not depend on the overview being there.
    Formularregister().entfernen(QStringLiteral("TFArtikelUebersicht"));

    // no customer in the list: both lists closed, the overview is refused
    tab->_Laden(QString());
    EXPECT_FALSE(tab->qry_Kurz->active());
    EXPECT_FALSE(tab->qry_Detail->active());
    // With no customer the button must not open an overview that is not limited to one; the
    // message is all that happens.
    tab->btn_Detailliert->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die Kundendaten liegen außerhalb des festgelegten Filterbereich. Um die Artikeldaten zu "
                             "öffnen, ändern Sie die Filterkriterien."));
}

// Three separate parts of the form: folding the head data, the menus that list the tabs, and the
// side bar that learns the customer's keys with a delay.
TEST_F(KundenFenster, HeadPanelCollapsesAndTabMenusActivateTabs)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, DMS_GRUPPE_NR) values ('10001', 'ALPHA', 77)"));
    TFKunden* f = oeffnen<TFKunden>();

    // the head data collapse to 21 pixels and come back
    EXPECT_EQ(f->btn_Kopfdaten->toolTip(), QStringLiteral("Kopfdaten ausblenden"));
    f->btn_Kopfdaten->click();
    EXPECT_TRUE(f->_Kopfdaten_Zu());
    // Folding works through the maximum height, so the same value shows the open state again: it
    // must be greater than Kopf_Hoehe_Zu after the second click.
    EXPECT_EQ(f->pnl_Kopfdaten->maximumHeight(), TFKunden::Kopf_Hoehe_Zu);
    EXPECT_EQ(f->btn_Kopfdaten->toolTip(), QStringLiteral("Kopfdaten einblenden"));
    f->btn_Kopfdaten->click();
    EXPECT_FALSE(f->_Kopfdaten_Zu());
    EXPECT_GT(f->pnl_Kopfdaten->maximumHeight(), TFKunden::Kopf_Hoehe_Zu);
    EXPECT_EQ(f->btn_Kopfdaten->toolTip(), QStringLiteral("Kopfdaten ausblenden"));

    // the tab menu lists the visible tabs; choosing one activates it
    f->pc_Daten->setTabVisible(f->pc_Daten->indexOf(f->ts_Aktionen), false);
    QMenu* menue = f->_Reitermenue(f->pc_Daten);
    QStringList texte;
    QAction* rechnung = nullptr;
    for (QAction* a : menue->actions()) {
        texte << a->text();
        if (a->text() == QStringLiteral("Rechnungsadressen"))
            rechnung = a;
    }
    EXPECT_FALSE(texte.contains(QStringLiteral("Aktionen")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Aufträge")));
    // count() includes the hidden tab, so the menu has to have exactly one entry fewer.
    EXPECT_EQ(texte.size(), f->pc_Daten->count() - 1);
    ASSERT_NE(rechnung, nullptr);
    rechnung->trigger();
    EXPECT_EQ(f->pc_Daten->currentWidget(), f->ts_Rechnungsadressen);
    // The caller gets the menu as its own and has to delete it.
    delete menue;
    QMenu* weiteres = f->_Reitermenue(f->pc_Weiteres);
    ASSERT_EQ(weiteres->actions().size(), f->pc_Weiteres->count());
    weiteres->actions().last()->trigger();
    EXPECT_EQ(f->pc_Weiteres->currentIndex(), f->pc_Weiteres->count() - 1);
    delete weiteres;

    // the side bar learns the customer's keys after its timer
    f->qvFormData_ESB->DokuAblage_IDStr.clear();
    // The update only starts a timer, so the result is not there yet when the call returns. The
    // key was emptied before to make its arrival visible.
    f->qvFormData_ESB->ESB_Aktualisieren(1);
    QElapsedTimer uhr;
    uhr.start();
    // Waits on the result and not for a fixed time: usually over quickly, at most 30 seconds on a
    // slow machine. If the time runs out, the comparison below fails.
    while (f->qvFormData_ESB->DokuAblage_IDStr.isEmpty() && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(f->qvFormData_ESB->DokuAblage_IDStr, QStringLiteral("10001"));
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Nr(), 77);
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Text, QStringLiteral("Kunde 10001 - ALPHA"));
}

// the quality tab embeds the quality area's report list by name: it lists
// the reports of the customer shown, and follows when another is shown
TEST_F(KundenFenster, TheQualityTabListsTheCustomersReports)
{
    Formulare_Qualitaet_Registrieren(Formularregister());
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    const struct {
        const char* bericht;
        const char* herkunft;
        const char* kunde;
    } meldungen[] = {{"K-1", "K", "10001"}, {"K-2", "K", "10002"}, {"I-1", "I", nullptr}};
    // The complaint without a customer gets a bare null. It has to stay out of both customers'
    // lists, as do the reports of the other one.
    for (const auto& b : meldungen)
        exec(QStringLiteral("insert into QS_MELDUNG (ERSTELLT_AM, BEANSTANDUNG_NUMMER, TYP_HERKUNFT, NUMMER_KUNDE) "
                            "values (current_timestamp, '%1', '%2', %3)")
                 .arg(QLatin1String(b.bericht), QLatin1String(b.herkunft),
                      b.kunde ? QStringLiteral("'%1'").arg(QLatin1String(b.kunde)) : QStringLiteral("null")));

    TFKunden* f = oeffnen<TFKunden>();
    ASSERT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
    // Looked for as a plain Form, since the class of the quality area is not known here; its name
    // is then checked through the meta-object.
    auto* liste = reiterZeigen<mv::vcl::Form>(f, QStringLiteral("QS-Berichte"));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(QString::fromLatin1(liste->metaObject()->className()), QStringLiteral("TFQS_Liste"));
    EXPECT_EQ(liste->objectName(), QStringLiteral("TFQS_LISTE_") + f->objectName());
    // inside the page, not a window of its own
    EXPECT_EQ(liste->window(), f->window());
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    auto* baum = liste->findChild<QTreeWidget*>(QStringLiteral("lv_QSBerichte"));
    ASSERT_NE(baum, nullptr);
    const auto gezeigt = [baum] {
        // The reports are the second level of the tree, below their groups, so both levels are
        // walked and only the children are collected.
        QStringList nummern;
        for (int g = 0; g < baum->topLevelItemCount(); ++g)
            for (int r = 0; r < baum->topLevelItem(g)->childCount(); ++r)
                nummern << baum->topLevelItem(g)->child(r)->text(1);  // the report number
        return nummern;
    };
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("K-1")});

    // Changes the customer through the number field, the way a user does, and not by moving the
    // list; the embedded list has to follow on this path as well.
    f->edt_Nummer->setText(QStringLiteral("10002"));
    f->btn_Aktualisieren->click();
    ASSERT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10002"));
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("K-2")});
}

namespace {

// the head field `name` of the window, typed into as a user does
void tippen(mv::vcl::Form* f, const char* name, const QString& text)
{
    // Same steps as the lambda in the first test, but for any form, so that two open windows can
    // be typed into. If the field is missing, only this helper stops; the test goes on and fails
    // at its next check.
    auto* e = f->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(e, nullptr) << name;
    e->setFocus();
    e->clear();
    mv::vcl::sendText(e, text);
}

QString feldText(mv::vcl::Form* f, const char* name)
{
    auto* e = f->findChild<QLineEdit*>(QLatin1String(name));
    // The marker makes a missing field show up as a readable difference instead of a crash on a
    // null pointer.
    return e ? e->text() : QStringLiteral("<fehlt>");
}

} // namespace

// Two windows show the same customer. A save in the first is announced to the second, which reads
// its data again if it has no changes and keeps its own input if it has.
TEST_F(KundenFenster, ACustomerSavedInAnotherWindowIsShownAnewUnlessEditedHere)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
    TFKunden* a = oeffnen<TFKunden>();
    TFKunden* b = oeffnen<TFKunden>();
    ASSERT_EQ(b->Aktuelle_Nummer(), QStringLiteral("10001"));
    EXPECT_EQ(b->Schluessel(), QStringLiteral("10001"));

    tippen(a, "dbe_Name", QStringLiteral("Alpha Blechbau GmbH"));
    ASSERT_TRUE(a->Speichern());
    // The notice to the other window may still be queued, so events are run before looking at it.
    abarbeiten();
    EXPECT_EQ(feldText(b, "dbe_Name"), QStringLiteral("Alpha Blechbau GmbH"));
    EXPECT_FALSE(b->Geaendert());

    // what the user is typing in the other window stays
    tippen(b, "dbe_Ort", QStringLiteral("Ulm"));
    // Without this check the second part could pass for the wrong reason, namely with a window
    // that does not know it has changes.
    ASSERT_TRUE(b->Geaendert());
    tippen(a, "dbe_Strasse", QStringLiteral("Hafenweg 9"));
    ASSERT_TRUE(a->Speichern());
    abarbeiten();
    EXPECT_EQ(feldText(b, "dbe_Ort"), QStringLiteral("Ulm"));
    EXPECT_TRUE(b->Geaendert());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Closing first tries to save. The question appears only when that save fails, which a trigger in
// the database forces in the second half.
TEST_F(KundenFenster, ClosingSavesTheHeadAndAsksOnlyWhenItCannot)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alt')"));
    // a changed head is saved on closing, nothing asked
    TFKunden* f = oeffnen<TFKunden>();
    tippen(f, "dbe_Name", QStringLiteral("Neu"));
    m_boxen->clear();
    EXPECT_TRUE(f->close());
    // The closed window is taken from the list before the queued deletions run, so TearDown does
    // not free it again.
    m_fenster.removeOne(f);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select NAME from KUNDEN")).toString(), QStringLiteral("Neu"));
    abarbeiten();

    // a head the database refuses is not lost silently: the question keeps
    // the window open on "Abbrechen", "Nein" drops the change
    exec(QStringLiteral("create exception E_KUNDE_GESPERRT 'gesperrt'"));
    exec(QStringLiteral("create trigger T_KUNDE_GESPERRT for KUNDEN before update as begin exception "
                        "E_KUNDE_GESPERRT; end"));
    // "Abbrechen" comes first, since it leaves the window open for the second case; after "Nein"
    // the window is gone.
    const struct {
        int antwort;
        bool geschlossen;
    } faelle[] = {{mv::vcl::mrCancel, false}, {mv::vcl::mrNo, true}};
    TFKunden* g = oeffnen<TFKunden>();
    for (const auto& fall : faelle) {
        // Typed anew in each round, so that there is a change to save in the second one too.
        tippen(g, "dbe_Name", QStringLiteral("Anders"));
        m_boxen->clear();
        m_boxen->answer(fall.antwort);
        EXPECT_EQ(g->close(), fall.geschlossen) << fall.antwort;
        EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Möchten Sie die Änderungen speichern?")});
        EXPECT_FALSE(berichte().isEmpty());
        // Still the name of the first part: neither the refused save nor either answer has reached
        // the table.
        EXPECT_EQ(scalar(QStringLiteral("select NAME from KUNDEN")).toString(), QStringLiteral("Neu")) << fall.antwort;
        abarbeiten();
    }
    m_fenster.removeOne(g);
}

// Tests Laden at three moments: before the window is visible, for a row the window's list does not
// have yet, and for a number that does not exist.
TEST_F(KundenFenster, ACustomerLoadedBeforeShowingOrLaterIsShown)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    // Not opened with oeffnen, which would show the window before a customer could be loaded.
    auto* f = mv::vcl::createForm<TFKunden>();
    m_fenster << f;
    // The choice made before showing has to survive the first display, which otherwise starts on
    // 10001, the first customer.
    EXPECT_TRUE(f->Laden(QStringLiteral("10002")));
    f->show();
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10002"));
    EXPECT_EQ(f->edt_Nummer->text(), QStringLiteral("10002"));

    // a customer another workstation made after the list was read
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10003', 'GAMMA')"));
    EXPECT_TRUE(f->Laden(QStringLiteral("10003")));
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10003"));
    EXPECT_EQ(f->Schluessel(), QStringLiteral("10003"));

    // one that does not exist leaves the customer shown
    m_boxen->clear();
    EXPECT_FALSE(f->Laden(QStringLiteral("19999")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Kunde 19999 ist nicht vorhanden."));
    // Customer and key both stay at 10003, so a failed load does not leave the window between two
    // customers.
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10003"));
    EXPECT_EQ(f->Schluessel(), QStringLiteral("10003"));
}

// With the contacts program configured, its events are the tab after
// "QS-Berichte", and its two picture columns show their title pictures.
TEST_F(KundenFenster, TheContactEventsFollowTheQualityReportsWithTheirTitlePictures)
{
    // Declared outside the block, because the window outlives the configured contacts program. The
    // tab is made when the window is created, so the settings are needed only for that moment.
    TFKunden* f = nullptr;
    {
        // the contacts program, configured (its events are not read here)
        const TKontakteAttrappe kontakte(true);
        f = oeffnen<TFKunden>();
    }
    QStringList reiter;
    for (int i = 0; i < f->pc_Daten->count(); ++i)
        reiter << f->pc_Daten->tabText(i);
    const qsizetype qs = reiter.indexOf(QStringLiteral("QS-Berichte"));
    // Must hold before qs + 1 is used: for a missing tab indexOf gives -1, and the next line would
    // then look at tab 0.
    ASSERT_GE(qs, 0) << reiter.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(reiter.value(qs + 1), QStringLiteral("Kontakte-Vorgänge")) << reiter.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(f->ts_KontakteVorgaenge, nullptr);
    mv::comp::TwowDBGrid* g = f->ts_KontakteVorgaenge->grdVorgaenge;
    QList<int> bilder;
    for (const char* feld : {"BILD_AKTREA", "BILD_GEMERKT"}) {
        mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(QLatin1String(feld));
        ASSERT_NE(c, nullptr) << feld;
        ASSERT_NE(c->ImageList, nullptr) << feld;
        // The index has to lie within the image list, from 0 to Count() - 1; beyond that the title
        // would have no picture to show.
        EXPECT_GE(c->TitleImageIndex, 0) << feld;
        EXPECT_LT(c->TitleImageIndex, c->ImageList->Count()) << feld;
        bilder << c->TitleImageIndex;
    }
    // two different pictures: the kind and the remembered mark
    EXPECT_NE(bilder.value(0), bilder.value(1));
}

#include "kundenfenster_test.moc"
