// The enquiry window driven offscreen against a real test database: new
// heads and positions, the article look-up, a refused save that keeps the
// edit, the printed confirmation, the tasks of exactly one enquiry, and the
// whole road from the enquiry to the customer order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/modaltreiber.h"
#include "quotations/anfrage/kundenanfragedm.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/anfrageliste/fkundenanfragelist.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "quotations/angebot/tests/angebottest.h"
#include "quotations/angebotauswahl/fangposauswahl.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "schema/testing/testdatabase.h"

// Drives the enquiry window and its neighbours through their real handlers and checks the outcome
// in the database, in the widgets and in printed PDF files. The fixture creates the data modules,
// fills the form register and leaves two known articles; each test then opens a window through
// oeffnen and calls its buttons. Modal windows are worked by a ModalTreiber that lives as long as
// its scope, while message boxes take their answers from m_boxen. Two things are program-wide and
// must be left clean: the register and the key strings. TearDown frees the windows before the
// modules they use.
void Formulare_Anfrageformular_Registrieren(TFormularRegister& r);
void Formulare_Anfrageliste_Registrieren(TFormularRegister& r);
void Formulare_Angebotsformular_Registrieren(TFormularRegister& r);
void Formulare_Angebotsauswahl_Registrieren(TFormularRegister& r);
void Formulare_Auftragsdialoge_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);
void Formulare_VkArtikel_Registrieren(TFormularRegister& r);
void Schnittstellen_Dokumente_Registrieren(TFormularRegister& r);

namespace {

using mv::vcl::Form;

// Fixture holding the data modules the windows reach through globals, plus weak pointers to the
// windows opened. Tests that open a further window themselves may add it to m_formen; TearDown
// also picks up top-level forms that nobody added.
class AnfrageFenster : public mv::testing::AngebotTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the rows inserted further down need its test database.
        AngebotTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_report = std::make_unique<T_dataReport>();
        m_artikel = std::make_unique<T_dataArtikel>();
        m_vorkalk = std::make_unique<T_dataVorkalk>();
        m_anfrage = std::make_unique<TKundenanfrageDM>();
        _Listendienste_Registrieren();
        Formulare_Anfrageformular_Registrieren(Formularregister());
        Formulare_Anfrageliste_Registrieren(Formularregister());
        Formulare_Angebotsformular_Registrieren(Formularregister());
        Formulare_Angebotsauswahl_Registrieren(Formularregister());
        Formulare_Auftragsdialoge_Registrieren(Formularregister());
        Schnittstellen_Auftraege_Registrieren(Formularregister());
        Formulare_VkArtikel_Registrieren(Formularregister());
        // Printed documents land in this directory, and the tests look for their PDF files there.
        Aktuelles_Benutzerverzeichnis = mv::testing::ownTestDir() + QLatin1Char('/');
        // The two articles live in different tables on purpose: WINKEL-40 goes through the article
        // helper, VK-1001 only into VKARTIKEL. A look-up thus shows which source answered.
        artikel(QStringLiteral("WINKEL-40"), QStringLiteral("Winkel"));
        exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'VK-1001', "
                            "'Halter', 'B')"));
        Auswahl_Nummer.clear();
    }
    void TearDown() override
    {
        // Taken out first, so that no driver of a finished test acts on a window while everything
        // is being closed.
        Form::setModalDriver(nullptr);
        // Works on a copy of weak pointers. A form that dies together with its owner turns null in
        // the list and is skipped by the check before free.
        QList<QPointer<Form>> alle = m_formen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Form*>(w); f && !alle.contains(f))
                alle << f;
        for (auto& f : alle)
            if (f)
                f->free();
        // Freed windows may be deleted later through the event loop, and one deletion can post
        // another, hence several rounds. This has to finish while the data modules still exist.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Formularregister().leeren();
        Listendienste() = TListendienste();
        // Modules go in the reverse order of their creation, after the windows and after the
        // register has been emptied.
        m_anfrage.reset();
        m_vorkalk.reset();
        m_artikel.reset();
        m_report.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Auswahl_Nummer.clear();
        AngebotTest::TearDown();
    }
    // Commits the fixture's transaction if one is open and does nothing otherwise, so it can be
    // called at any point.
    void festschreiben()
    {
        if (m_tr->active())
            m_tr->commit();
    }
    TFKundenAnfrage* oeffnen(const QString& schluessel = QString())
    {
        // Rows prepared by the test are committed before the window reads them in its own
        // transaction.
        festschreiben();
        // The key is handed over through a program-wide string, so it is set only around the
        // creation and cleared at once. An empty key opens the window without a given enquiry.
        Formular_Schluessel = schluessel;
        auto* f = qobject_cast<TFKundenAnfrage*>(Formularregister().erzeugen(QStringLiteral("TFKundenAnfrage"), nullptr));
        Formular_Schluessel.clear();
        if (f) {
            f->show();
            m_formen << f;
        }
        return f;
    }
    // the enquiry's positions as "ANFRAGEPOS:ARTIKELNR:KALKULIERT:PREISART"
    QString positionen(int anfrage)
    {
        // The inner select fixes the order in which list joins the rows. coalesce is needed
        // because one null would make the whole joined entry null, and list would leave that
        // position out.
        return text(QStringLiteral("select list(ANFRAGEPOS || ':' || coalesce(ARTIKELNR, '') || ':' || KALKULIERT || "
                                   "':' || coalesce(PREISART, ''), ' ') from (select * from KUNDANFRAGEPOS where "
                                   "ANFRAGENR = %1 order by ANFRAGEPOS)")
                        .arg(anfrage));
    }
    // types the article number into the position of that number and saves
    void artikelTippen(TFKundenAnfrage* f, int satz, const QString& nr)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and shows the failure in its later checks.
        ASSERT_TRUE(f->qryKundAnfragePos->locate(QStringLiteral("NUMMER"), QVariant(satz)));
        f->qryKundAnfragePos->edit();
        f->qryKundAnfragePos->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(nr);
        // The look-up of the typed article takes effect with this save, so the tests read the
        // table only afterwards.
        ASSERT_TRUE(f->_Speichern());
    }
    // Finds a grid row by a field's value, so tests need not rely on the sort order. Returns -1
    // when no row matches.
    static int index(mv::comp::TwowDBGrid* g, const QString& feld, int wert)
    {
        for (int i = 0; i < g->Count(); ++i)
            if (g->GetAsIntegerByIndex(i, feld) == wert)
                return i;
        return -1;
    }

    std::unique_ptr<T_dataReport> m_report;
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataVorkalk> m_vorkalk;
    std::unique_ptr<TKundenanfrageDM> m_anfrage;
    QList<QPointer<Form>> m_formen;
};

// Follows one enquiry from the empty head to three positions: the customer's data copied into the
// head, the due date passed on from row to row, and three article numbers that end in three
// different look-up results.
TEST_F(AnfrageFenster, NewHeadAndPositionsWithNumbersDueDatesAndArticleLookUp)
{
    TFKundenAnfrage* f = oeffnen();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), QStringLiteral("FKundenAnfrage"));
    // Queued beforehand, because the box opens and is answered inside the click.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AnfrageNeuClick();
    const int nr = f->AnfrageNr();
    ASSERT_GT(nr, 0) << berichtTexte().join('\n').toStdString();
    // A head without a customer stores "0", while the edit field shows nothing.
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR from KUNDANFRAGEKOPF where NUMMER = %1").arg(nr)),
              QStringLiteral("0"));
    EXPECT_TRUE(f->edKdNr->text().isEmpty());
    ASSERT_TRUE(f->_Kundendaten_Uebernehmen(QStringLiteral("20001")));
    // Three of the numbers are joined without a separator, so "241" reads as payment term 2,
    // delivery term 4 and shipping kind 1.
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR || '|' || NAME || '|' || PLZ_ORT || '|' || ZAHLZIELNR || "
                                  "LIEFERBEDNR || VERSANDARTNR || '|' || WAEHRUNGNR from KUNDANFRAGEKOPF where NUMMER "
                                  "= %1")
                       .arg(nr)),
              QStringLiteral("20001|Muster GmbH|D 12345 Musterstadt|241|3"));

    const int p1 = f->_Position_Neu();
    ASSERT_GT(p1, 0);
    // a typed due date is the default of the next new position
    const QDate termin(2027, 3, 15);
    f->qryKundAnfragePos->edit();
    f->qryKundAnfragePos->fieldByName(QStringLiteral("ABGABETERMIN")).setValue(termin.startOfDay());
    ASSERT_TRUE(f->_Speichern());
    const int p2 = f->_Position_Neu();
    const int p3 = f->_Position_Neu();
    // The date was typed into the first position only. Checking the third shows that the default
    // lasts beyond the next new row.
    EXPECT_EQ(scalar(QStringLiteral("select ABGABETERMIN from KUNDANFRAGEPOS where NUMMER = %1").arg(p3)).toDate(),
              termin);
    // the pre-calculation is asked first, then the master; an unknown number changes nothing else
    artikelTippen(f, p1, QStringLiteral("vk-1001"));
    artikelTippen(f, p2, QStringLiteral("WINKEL-40"));
    artikelTippen(f, p3, QStringLiteral("GIBTSNICHT"));
    // VK-1001 was typed in small letters, is found in VKARTIKEL and becomes calculated (J) with
    // its type B. WINKEL-40 comes from the master as N and E. The unknown number stays as typed,
    // with N and A.
    EXPECT_EQ(positionen(nr), QStringLiteral("1:VK-1001:J:B 2:WINKEL-40:N:E 3:GIBTSNICHT:N:A"));
    EXPECT_EQ(text(QStringLiteral("select ARTIKELBEZEICHNUNG from KUNDANFRAGEPOS where NUMMER = %1").arg(p1)),
              QStringLiteral("Halter"));
    EXPECT_EQ(f->grdAnfragePos->Count(), 3);
}

// Enters the address of an enquiry without a customer as a new customer of kind "Interessent", and
// checks both refusals: no name given, and a customer already present.
TEST_F(AnfrageFenster, AddressBecomesAProspectInTheCustomerMaster)
{
    TFKundenAnfrage* f = oeffnen();
    ASSERT_TRUE(f);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AnfrageNeuClick();
    const int nr = f->AnfrageNr();
    ASSERT_GT(nr, 0) << berichtTexte().join('\n').toStdString();
    EXPECT_TRUE(f->btnKundeEintragen->isEnabled());
    // Counted rather than assumed, since the test database already holds customers such as 20001.
    const int kunden = anzahl(QStringLiteral("select count(*) from KUNDEN"));

    // without a name nothing is entered
    m_boxen->clear();
    f->btnKundeEintragenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie zuerst den Namen des Interessenten ein.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), kunden);

    mv::db::Query* q = f->qryKundAnfrageKopf;
    q->edit();
    // These edits are left unsaved; the click that follows must bring them into the customer
    // master itself.
    for (const auto& [feld, wert] : {std::pair{"NAME", "Neu GmbH"}, std::pair{"BEZEICHNUNG", "Halle 2"},
                                     std::pair{"STRASSE", "Weg 3"}, std::pair{"PLZ", "54321"},
                                     std::pair{"ORT", "Neustadt"}, std::pair{"LAND", "A"}})
        q->fieldByName(QLatin1String(feld)).setAsString(QString::fromUtf8(wert));
    f->btnKundeEintragenClick();
    const QString kunde = text(QStringLiteral("select KUNDENNR from KUNDANFRAGEKOPF where NUMMER = %1").arg(nr));
    ASSERT_NE(kunde, QStringLiteral("0")) << berichtTexte().join('\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("select ART || '|' || NAME || '|' || BEZEICHNUNG || '|' || STRASSE || '|' || PLZ || "
                                  "'|' || ORT || '|' || LAND from KUNDEN where KUNDENNR = '%1'")
                       .arg(kunde)),
              QStringLiteral("Interessent|Neu GmbH|Halle 2|Weg 3|54321|Neustadt|A"));
    // The new number has to arrive in the stored head and in the window's edit alike, and it
    // switches the button off.
    EXPECT_EQ(f->edKdNr->text(), kunde);
    EXPECT_FALSE(f->btnKundeEintragen->isEnabled());
    // a head with a customer enters nobody again
    f->btnKundeEintragenClick();
    // The handler was called directly although the button is disabled, so this checks the
    // handler's own guard: one new customer in all, not two.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), kunden + 1);
}

// Provokes a write conflict on the head. The save must fail with a report, keep the dataset in
// edit mode with the typed value, and succeed on a second try once the other side has committed.
TEST_F(AnfrageFenster, RefusedSaveIsReportedAndKeepsTheEdit)
{
    const int nr = m_anfrage->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    ASSERT_GT(nr, 0);
    TFKundenAnfrage* f = oeffnen(QString::number(nr));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->AnfrageNr(), nr);
    // another user changes the head and has not committed yet
    mv::db::Transaction andere;
    // The update stays uncommitted in a transaction of its own, so the row is still claimed when
    // the window tries to write it.
    datenzugriff::ausfuehren(&andere, QStringLiteral("update KUNDANFRAGEKOPF set BEMERKUNG = 'anderer' where NUMMER = %1")
                                        .arg(nr));
    f->qryKundAnfrageKopf->edit();
    f->qryKundAnfrageKopf->fieldByName(QStringLiteral("PROJEKTNR")).setAsString(QStringLiteral("PR-7"));
    EXPECT_FALSE(f->_Speichern());
    EXPECT_FALSE(berichte().isEmpty());
    EXPECT_TRUE(f->qryKundAnfrageKopf->isEditing());
    // The typed value must survive the refusal, or the user would have to enter it again.
    EXPECT_EQ(f->qryKundAnfrageKopf->fieldByName(QStringLiteral("PROJEKTNR")).asString(), QStringLiteral("PR-7"));
    // once the other user is done, the kept edit is written
    andere.commit();
    EXPECT_TRUE(f->_Speichern()) << berichtTexte().join('\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("select PROJEKTNR from KUNDANFRAGEKOPF where NUMMER = %1").arg(nr)),
              QStringLiteral("PR-7"));
}

// Checks how an open window reacts to the notice that an enquiry was saved elsewhere: it ignores
// other enquiries, rereads its own, and spares a head that is being edited.
TEST_F(AnfrageFenster, EnquirySavedElsewhereShowsUnlessTheWindowHoldsAnEdit)
{
    const int nr = m_anfrage->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    const int andere = m_anfrage->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    ASSERT_GT(nr, 0);
    TFKundenAnfrage* f = oeffnen(QString::number(nr));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->AnfrageNr(), nr);
    EXPECT_TRUE(f->btn_Drucken->isEnabled());
    // Plays the other user: changes the head, adds one position and only then sends the notice, so
    // that a window rereading on the notice finds both changes.
    const auto speichernAnderswo = [&](int anfrage, const char* projekt) {
        exec(QStringLiteral("update KUNDANFRAGEKOPF set PROJEKTNR = '%1' where NUMMER = %2")
                 .arg(QLatin1String(projekt))
                 .arg(anfrage));
        // The position number is the highest one so far plus 1, so the first save of an enquiry
        // adds position 1 and the second adds position 2.
        exec(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, MENGE) values "
                            "(gen_id(GEN_KUNDANFRAGEPOS, 1), %1, (select coalesce(max(ANFRAGEPOS), 0) + 1 from "
                            "KUNDANFRAGEPOS where ANFRAGENR = %1), 1)")
                 .arg(anfrage));
        aenderung::melden(aenderung::Anfrage{anfrage});
    };
    // another enquiry's notice leaves the window alone
    speichernAnderswo(andere, "PR-A");
    // The window's head was created without a project number; "PR-A" here would mean it had loaded
    // the other enquiry.
    EXPECT_EQ(f->Kopf("PROJEKTNR"), QString());
    // its own: head and positions as saved
    speichernAnderswo(nr, "PR-1");
    EXPECT_EQ(f->Kopf("PROJEKTNR"), QStringLiteral("PR-1"));
    EXPECT_EQ(f->grdAnfragePos->Count(), 1);
    // an edit in the window stays; the positions are read
    f->qryKundAnfrageKopf->edit();
    f->qryKundAnfrageKopf->fieldByName(QStringLiteral("PROJEKTNR")).setAsString(QStringLiteral("PR-MEIN"));
    speichernAnderswo(nr, "PR-2");
    EXPECT_TRUE(f->qryKundAnfrageKopf->isEditing());
    EXPECT_EQ(f->Kopf("PROJEKTNR"), QStringLiteral("PR-MEIN"));
    // Head and positions are treated separately: the head keeps "PR-MEIN" although "PR-2" is
    // stored, while the grid already shows the second position.
    EXPECT_EQ(f->grdAnfragePos->Count(), 2);
}

// The task subject holds the enquiry number as text. The test makes sure that it is compared as a
// whole, both when the tasks are listed and when they are deleted with their enquiry.
TEST_F(AnfrageFenster, TasksAreThoseOfExactlyThisEnquiryAndDeletedWithIt)
{
    const int sieben = 7;
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR) values (%1, '20001')").arg(sieben));
    int n = 0;
    // 17, 70 and 777 all contain a 7, so a search for part of the text would count four tasks
    // instead of one.
    for (const char* betreff : {"7", "17", "70", "777"})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, ERLEDIGT, TERMIN) values (%1, 11, "
                            "'%2', 'N', current_timestamp)")
                 .arg(++n)
                 .arg(QLatin1String(betreff)));
    TFKundenAnfrage* f = oeffnen(QString::number(sieben));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lbl_AnzahlAufgaben->text(), QStringLiteral("Anzahl = 1"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AnfrageLoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDANFRAGEKOPF where NUMMER = 7")), 0);
    // Only the task of enquiry 7 is gone; the other three belong to other numbers and have to
    // stay.
    EXPECT_EQ(text(QStringLiteral("select list(BETREFF_TEXT) from (select * from AUFGABEN order by NUMMER)")),
              QStringLiteral("17,70,777"));
}

// Prints the confirmation twice through the real print dialog. The first print sets
// ANFRAGEBESTAETIGUNG to today's date, the second must leave an existing date as it is.
TEST_F(AnfrageFenster, PrintingTheConfirmationStampsItsDateOnce)
{
    Report_Verzeichnis = QDir(QStringLiteral(MV_ANFRAGE_PROJECTS)).absolutePath() + QLatin1Char('/');
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, NAME) values (12, '20001', 'Muster GmbH')"));
    // The report has to be known in REPORTOBJEKTE and listed for a user in REPORTLISTE; '<ALLE>'
    // is used here so that no particular login is needed.
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (201, "
                        "'AnfrageBestaetigung', 'AnfrageBestaetigung.rav', 'AnfrageBestaetigung')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (201, "
                        "'<ALLE>', 'Drucker', 'J')"));
    TFKundenAnfrage* f = oeffnen(QStringLiteral("12"));
    ASSERT_TRUE(f);
    // Chooses document output in the print settings and starts it. Any other modal window is
    // cancelled, so an unexpected one cannot block the test. The driver stays in force for the
    // second print below.
    mv::vcl::ModalTreiber t([](Form& d) {
        if (auto* r = qobject_cast<TFrmRaveSettingForm*>(&d)) {
            r->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            r->btn_Start->click();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->btn_DruckenClick();
    EXPECT_TRUE(QFileInfo::exists(Aktuelles_Benutzerverzeichnis + QStringLiteral("AnfrageBestaetigung.pdf")))
        << m_boxen->texts().join('|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select ANFRAGEBESTAETIGUNG from KUNDANFRAGEKOPF where NUMMER = 12")).toDate(),
              QDate::currentDate())
        << berichtTexte().join('\n').toStdString();
    // The label shows the date without further action, because the click handler reloads the head
    // after printing.
    EXPECT_EQ(f->lbl_Bestaetigt->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // a later print keeps the first date
    exec(QStringLiteral("update KUNDANFRAGEKOPF set ANFRAGEBESTAETIGUNG = '2026-01-02' where NUMMER = 12"));
    // The changed date is committed before the window prints again and works on the same row.
    festschreiben();
    f->btn_DruckenClick();
    // An old date is used because a second stamp with today's date could not be told from the
    // first.
    EXPECT_EQ(scalar(QStringLiteral("select ANFRAGEBESTAETIGUNG from KUNDANFRAGEKOPF where NUMMER = 12")).toDate(),
              QDate(2026, 1, 2));
}

// Covers the archive side of the window: the number of cases on the button, the command when the
// archive module is absent, and the index values under which a printed enquiry is filed.
TEST_F(AnfrageFenster, CasesButtonAndFilingIndexOfTheEnquiry)
{
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, NAME, BEZEICHNUNG, PROJEKTNR, KUNDANFRAGENR, "
                        "ANFRAGEDATUM, ERFASSDATUM, DMS_GRUPPE_NR) values (14, '20001', 'Muster GmbH', 'Werk 2', "
                        "'PRJ-1', 'AB-12', '2026-03-01', '2026-03-02', 55)"));
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, NAME) values (15, '20001', 'Muster GmbH')"));
    // Two cases point at enquiry 14 and none at 15, which gives the captions "Vorgang (2)" and
    // plain "Vorgang" with the button disabled.
    for (int n : {1, 2})
        exec(QStringLiteral("insert into VORGANG (NUMMER, ZIEL_BELEG_ART, ZIEL_BELEG_NR) values (%1, "
                            "'Anfrage (Kunde)', '14')")
                 .arg(n));
    TFKundenAnfrage* f = oeffnen(QStringLiteral("14"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->AdvGlowBtn_Vorgang->text(), QStringLiteral("Vorgang (2)"));
    EXPECT_TRUE(f->AdvGlowBtn_Vorgang->isEnabled());
    // the document area without its archive module: the command names it
    Schnittstellen_Dokumente_Registrieren(Formularregister());
    m_boxen->clear();
    f->AdvGlowBtn_Vorgang->click();
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_DMS"))));
    // Switching works by number: the refresh loads whatever enquiry stands in the edit.
    f->tAnfrageNr->setText(QStringLiteral("15"));
    f->btn_AktualisierenClick();
    EXPECT_EQ(f->AdvGlowBtn_Vorgang->text(), QStringLiteral("Vorgang"));
    EXPECT_FALSE(f->AdvGlowBtn_Vorgang->isEnabled());

    QString felder, werte;
    int gruppe = 0;
    ASSERT_TRUE(m_anfrage->_DMS_Indexdaten(14, QStringLiteral("PDF"), felder, werte, gruppe).wertOder(false));
    // Names and values are two lists joined by semicolons that must match place by place. NAME
    // appears twice because the second address line, "Werk 2", is filed under the same index name
    // as "Muster GmbH".
    EXPECT_EQ(felder, QStringLiteral("ANFRAGE_NUMMER;KUNDEN_NUMMER;PROJEKT_NUMMER;ANFRAGE_NUMMER_KUNDE;ANFRAGE_DATUM;"
                                     "ERFASSUNG_DATUM;NAME;NAME;AUSGABE_FORMAT"));
    EXPECT_EQ(werte, QStringLiteral("14;20001;PRJ-1;AB-12;01.03.2026;02.03.2026;Muster GmbH;Werk 2;PDF"));
    EXPECT_EQ(gruppe, 55);
    // Enquiry 99 does not exist. The two strings still hold the values of enquiry 14 at this
    // point, so the check below shows that they are cleared.
    EXPECT_FALSE(m_anfrage->_DMS_Indexdaten(99, QStringLiteral("PDF"), felder, werte, gruppe).wertOder(true));
    EXPECT_TRUE(felder.isEmpty() && werte.isEmpty());
}

// "Liste F8" hands the picked enquiry back to the window; a closed list
// leaves the enquiry shown as it was
TEST_F(AnfrageFenster, TheListPicksTheEnquiryShownAndClosingItChangesNothing)
{
    for (int nr : {41, 42})
        exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, NAME) values (%1, '20001', 'Muster GmbH')")
                 .arg(nr));
    TFKundenAnfrage* f = oeffnen(QStringLiteral("41"));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->AnfrageNr(), 41);
    // The cases build on each other and must keep their order: 42 is picked, then the list is
    // closed and 42 has to remain, then 41 is picked.
    const struct {
        int waehlen;  // 0: the list is closed
        int erwartet;
    } faelle[] = {{42, 42}, {0, 42}, {41, 41}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.waehlen);
        mv::vcl::ModalTreiber t([&](Form& d) {
            auto* liste = qobject_cast<TFKundenAnfrageList*>(&d);
            // A failed ASSERT in here leaves only the driver's function; the checks after the
            // click still run.
            ASSERT_NE(liste, nullptr);
            if (fall.waehlen == 0) {
                liste->btn_Schliessen->click();
                return;
            }
            ASSERT_TRUE(liste->dbGridKundAfragen->Locate(QStringLiteral("NUMMER"), fall.waehlen));
            liste->btn_Uebernehmen->click();
        });
        f->btn_AnfrageListeClick();
        EXPECT_EQ(f->AnfrageNr(), fall.erwartet);
        EXPECT_EQ(f->tAnfrageNr->text().trimmed(), QString::number(fall.erwartet));
        // The list's choice must not linger in the program-wide string, where the next window to
        // read it would take it for its own.
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    }
}

// "In Kalkulation" hands the position's article to the pre-calculation
// window as its own key: that window shows the article, nothing stays in the
// program-wide strings, and one opened right after without a key is empty
TEST_F(AnfrageFenster, ThePreCalculationOpensOnThePositionsArticleAndLeavesNoKeyBehind)
{
    TFKundenAnfrage* f = oeffnen();
    ASSERT_TRUE(f);
    // Creates the head with its customer already set, which the pre-calculation demands before it
    // opens.
    f->_Anfrage_Neu(QStringLiteral("20001"));
    ASSERT_GT(f->AnfrageNr(), 0);
    const int p = f->_Position_Neu();
    artikelTippen(f, p, QStringLiteral("VK-1001"));
    // The handler works on the marked position, so the row is selected first.
    ASSERT_TRUE(f->qryKundAnfragePos->locate(QStringLiteral("NUMMER"), QVariant(p)));
    f->BtKalkulationClick();
    // The handler returns nothing, so the window it opened is fetched from the register as the
    // latest of its kind.
    QPointer<TFVkArtikel> vk = qobject_cast<TFVkArtikel*>(Formularregister().letzteInstanz(QStringLiteral("TFVkArtikel")));
    ASSERT_TRUE(vk) << m_boxen->texts().join('|').toStdString();
    m_formen << vk.data();
    EXPECT_EQ(vk->Geladene_Nummer(), QStringLiteral("VK-1001"));
    // The article reached the window as its own key, so the program-wide key must still be empty.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    // Opened while the first window is still there: a key left behind would show up here as a
    // loaded article.
    QPointer<TFVkArtikel> leer = qobject_cast<TFVkArtikel*>(_Formular_Oeffnen(QStringLiteral("TFVkArtikel")));
    ASSERT_TRUE(leer && leer != vk);
    m_formen << leer.data();
    EXPECT_TRUE(leer->Geladene_Nummer().isEmpty());
}

// enquiry -> "In Kalkulation" -> "Angebot erzeugen" -> "Angebot" as PDF -> "Auftrag erzeugen"
TEST_F(AnfrageFenster, RoadFromEnquiryToCustomerOrder)
{
    // Report 102 is the quotation's. It is registered now because the printing further down looks
    // for it.
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (102, 'Angebot', "
                        "'Angebot.rav', 'Angebot')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (102, "
                        "'<ALLE>', 'Drucker', 'J')"));
    TFKundenAnfrage* f = oeffnen();
    ASSERT_TRUE(f);
    f->_Anfrage_Neu(QStringLiteral("20001"));
    const int anfrage = f->AnfrageNr();
    ASSERT_GT(anfrage, 0);
    f->qryKundAnfrageKopf->edit();
    // This is the customer's own enquiry number, not ours. It is followed through the
    // pre-calculation context into the head of the quotation.
    f->qryKundAnfrageKopf->fieldByName(QStringLiteral("KUNDANFRAGENR")).setAsString(QStringLiteral("AB-12"));
    ASSERT_TRUE(f->_Speichern());
    // Position 1 takes the pre-calculated article and position 2 the one from the master, so each
    // later step handles one of each kind.
    const int p1 = f->_Position_Neu();
    artikelTippen(f, p1, QStringLiteral("VK-1001"));
    const int p2 = f->_Position_Neu();
    artikelTippen(f, p2, QStringLiteral("WINKEL-40"));

    // "In Kalkulation": the pre-calculation window opens on the article with the enquiry context
    ASSERT_TRUE(f->qryKundAnfragePos->locate(QStringLiteral("NUMMER"), QVariant(p1)));
    f->BtKalkulationClick();
    Form* vk = Formularregister().letzteInstanz(QStringLiteral("TFVkArtikel"));
    ASSERT_TRUE(vk) << m_boxen->texts().join('|').toStdString();
    EXPECT_EQ(m_vorkalk->Vk_AnfrageNr, anfrage);
    // The context carries the position's place within the enquiry, 1, and not its NUMMER held in
    // p1.
    EXPECT_EQ(m_vorkalk->Vk_AnfragePos, 1);
    EXPECT_EQ(m_vorkalk->Vk_KundAnfrageNr, QStringLiteral("AB-12"));
    vk->free();

    // "Angebot erzeugen" with the positions picked 2, 1
    m_boxen->answer(mv::vcl::mrYes);
    {
        mv::vcl::ModalTreiber t([&](Form& d) {
            if (auto* p = qobject_cast<TFKundenAnfrPosAuswahl*>(&d)) {
                // The first entry of the filter is set and applied, so that both positions can be
                // picked although only VK-1001 counts as calculated.
                p->cbKalkuliert->setCurrentIndex(0);
                p->_Einstellen();
                // The rows are marked in reverse order on purpose, to show further down that the
                // order of picking decides the order in the quotation.
                for (int pos : {2, 1})
                    p->grdKundAnfrPos->SetSelectedByIndex(index(p->grdKundAnfrPos, QStringLiteral("ANFRAGEPOS"), pos),
                                                          true);
                p->Uebernehmen();
            } else
                d.setModalResult(mv::vcl::mrCancel);
        });
        f->btn_AngebotErzeugenClick();
    }
    auto* angebot = qobject_cast<TFAngebot*>(Formularregister().letzteInstanz(QStringLiteral("TFAngebot")));
    ASSERT_TRUE(angebot) << berichtTexte().join('\n').toStdString() << m_boxen->texts().join('|').toStdString();
    const int nr = angebot->AngebotNr();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(text(QStringLiteral("select ANFRAGENR from ANGEBOTSTAMM where ANGEBOTNR = %1").arg(nr)),
              QStringLiteral("AB-12"));
    // WINKEL-40 was picked first and leads the quotation, while ANFRAGEPOS still points back to
    // the original places 2 and 1.
    EXPECT_EQ(text(QStringLiteral("select list(ARTIKELNR || ':' || ANFRAGEPOS, ' ') from (select * from ANGEBOTPOS "
                                  "where ANGEBOTNR = %1 order by POS, NUMMER)")
                       .arg(nr)),
              QStringLiteral("WINKEL-40:2 VK-1001:1"));
    // the enquiry shows its positions answered
    EXPECT_FALSE(f->grdAnfragePos->GetAsStringByIndex(0, QStringLiteral("BERANGEBOTNRPOS")).isEmpty());

    // "Angebot" as PDF
    Report_Verzeichnis = QDir(QStringLiteral(MV_ANGEBOT_PROJECTS)).absolutePath() + QLatin1Char('/');
    {
        mv::vcl::ModalTreiber t([](Form& d) {
            if (auto* r = qobject_cast<TFrmRaveSettingForm*>(&d)) {
                r->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
                r->btn_Start->click();
            } else
                d.setModalResult(mv::vcl::mrCancel);
        });
        angebot->btn_DruckenClick();
    }
    // The quotation's file name carries its number, so quotation 5 would be looked for as
    // "Angebot_5.pdf".
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Angebot_") + QString::number(nr)
                        + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join('|').toStdString();
    // Reads the text back out of the file: an existing PDF alone would not show that head and
    // positions were printed.
    const QString inhalt = pdfText(pdf);
    for (const QString& teil : {QString::number(nr), QStringLiteral("Muster GmbH"), QStringLiteral("VK-1001"),
                                QStringLiteral("WINKEL-40")})
        EXPECT_TRUE(inhalt.contains(teil)) << teil.toStdString();

    // "Auftrag erzeugen" with every row
    {
        // Two windows come up one after the other, and the driver is called for each: first the
        // new order is confirmed, then all the quotation's rows are marked and taken over.
        mv::vcl::ModalTreiber t([&](Form& d) {
            if (d.className() == QLatin1String("TFAuftragNeu"))
                d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
            else if (auto* p = qobject_cast<TFAngpos_Auswahl*>(&d)) {
                for (int i = 0; i < p->grdAngpos->Count(); ++i)
                    p->grdAngpos->SetSelectedByIndex(i, true);
                p->Uebernehmen();
            } else
                d.setModalResult(mv::vcl::mrCancel);
        });
        angebot->btn_AuftragErzeugenClick();
    }
    // The order just created is taken to be the one with the highest number. With no order in the
    // table the value is null, reads as 0 and stops the test.
    const int auftrag = scalar(QStringLiteral("select max(AUFTRAGNR) from AUFSTAMM")).toInt();
    ASSERT_GT(auftrag, 0) << berichtTexte().join('\n').toStdString() << m_boxen->texts().join('|').toStdString();
    // Order positions are counted anew from 1 and follow the quotation, so WINKEL-40 stays in
    // front.
    EXPECT_EQ(text(QStringLiteral("select list(AUFPOS || ':' || ARTIKELNR, ' ') from (select * from AUFPOS where "
                                  "AUFTRAGNR = %1 order by NUMMER)")
                       .arg(auftrag)),
              QStringLiteral("1:WINKEL-40 2:VK-1001"));
    // the pre-calculation article is in the master now
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'VK-1001'")), 1);
}

} // namespace
