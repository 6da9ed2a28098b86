// The quotation window driven offscreen against a real test database:
// loading and its messages, new standard and quick quotations through the
// kind chooser, the row values after an edit in the grid, printing with the
// print stamp, deleting, the tasks page and the order from ticked rows.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QPixmap>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/util/imagelist.h"
#include "core/services/rtfhilfen.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dblookupcombobox.h"
#include "core/forms/dokumentenanzeige.h"
#include "core/forms/formdata.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/data/aenderungen.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/testing/dokumentenarchiv_attrappe.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/testing/archivuebergabe_attrappe.h"
#include "core/launcher/formularstarter.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/form.h"
#include "platform/vcl/modaltreiber.h"
#include "quotations/angebot/tests/angebottest.h"
#include "quotations/angebotart/fangebotauswahl.h"
#include "quotations/angebotauswahl/fangebotauswahlaufpos.h"
#include "quotations/angebotauswahl/fangposauswahl.h"
#include "quotations/angebotauswahl/fangebotliste.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/angebotform/fangebotartikeldlg.h"
#include "schema/testing/testdatabase.h"

// These functions are defined in other modules and declared here by hand, so a signature that
// differs fails only at link time. Windows are created by class name from the register; a test
// that needs a class SetUp does not register has to call the matching function itself.
void Formulare_Angebotsformular_Registrieren(TFormularRegister& r);
void Formulare_Angebotsart_Registrieren(TFormularRegister& r);
void Formulare_Angebotsauswahl_Registrieren(TFormularRegister& r);
void Formulare_Auftragsdialoge_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);
void Formulare_Anfrageliste_Registrieren(TFormularRegister& r);
void Formulare_Preise_Registrieren(TFormularRegister& r);
void Formulare_VkArtikel_Registrieren(TFormularRegister& r);
void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister& r);
void Schnittstellen_Dokumente_Registrieren(TFormularRegister& r);

namespace {

using mv::vcl::Form;

// Sets up what the windows expect around them: registered classes, the report module, the working
// directories and two articles. Much of this is program-wide state, so whatever SetUp puts there
// has to be taken back in TearDown, or the next test starts with it.
class AngebotFenster : public mv::testing::AngebotTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the article inserts further down need its database.
        AngebotTest::SetUp();
        Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
        // Owned through the global pointer: TearDown deletes it and sets it to null.
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_report = std::make_unique<T_dataReport>();
        Formulare_Angebotsformular_Registrieren(Formularregister());
        Formulare_Angebotsart_Registrieren(Formularregister());
        Formulare_Angebotsauswahl_Registrieren(Formularregister());
        Formulare_Auftragsdialoge_Registrieren(Formularregister());
        Schnittstellen_Auftraege_Registrieren(Formularregister());
        // Both directories must end in a slash, because file names are appended to them by plain
        // concatenation, as the print test does with its PDF names.
        Aktuelles_Benutzerverzeichnis = mv::testing::ownTestDir() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_ANGEBOT_PROJECTS)).absolutePath() + QLatin1Char('/');
        artikel(QStringLiteral("A-1"), QStringLiteral("Lager"));
        artikel(QStringLiteral("A-3"), QStringLiteral("Flansch"));
        // This program-wide string carries a picked number between forms. A value left by another
        // test could be taken for a choice made in this one.
        Auswahl_Nummer.clear();
    }
    // The order matters: first the modal driver is unhooked, then the windows go, and only after
    // that the register, the report module and the process control they may still use while
    // closing.
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        // The list holds QPointers, so a window that was already destroyed reads as null and is
        // not freed a second time.
        for (auto& f : m_formen)
            if (f)
                f->free();
        // processEvents alone does not carry out deferred deletions outside an event loop, so they
        // are sent explicitly. The rounds after the first catch deletions that were posted while
        // earlier ones ran.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Formularregister().leeren();
        // The report module goes before the process control, the reverse of the order in SetUp.
        m_report.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Auswahl_Nummer.clear();
        Schnittstellen().Dienste_Freigeben();
        AngebotTest::TearDown();
    }
    // Commits what the test has inserted so far, so that readers outside the fixture's own
    // transaction can see it. Without an active transaction it does nothing, so it can be called
    // at any point.
    void festschreiben()
    {
        if (m_tr->active())
            m_tr->commit();
    }
    // Opens the window as the program does, through the register and with the key in a global
    // string. The data is committed first, because a window given a key loads its quotation
    // straight away. The result is null if the class is not registered under this name as a
    // TFAngebot, so callers assert on it.
    TFAngebot* oeffnen(const QString& schluessel = QString())
    {
        festschreiben();
        Formular_Schluessel = schluessel;
        auto* f = qobject_cast<TFAngebot*>(Formularregister().erzeugen(QStringLiteral("TFAngebot"), nullptr));
        // The key is needed only while the window is created; left in place, it would also apply
        // to the next window opened.
        Formular_Schluessel.clear();
        if (f) {
            f->show();
            m_formen << f;
        }
        return f;
    }
    // the rows of the shown quotation as "POS:ARTIKELNR" in grid order
    static QString zeilen(TFAngebot* f)
    {
        // Reads the grid and not the database, so a comparison also proves that the window has
        // loaded the rows again.
        QStringList l;
        for (int i = 0; i < f->grdAngebotPos->Count(); ++i)
            l << f->grdAngebotPos->GetAsStringByIndex(i, QStringLiteral("POS")) + QLatin1Char(':')
                     + f->grdAngebotPos->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR"));
        return l.join(QLatin1Char(' '));
    }
    // Makes one report available to all users and preselected. The name serves as report, display
    // name and file stem, so "Angebot" points to Angebot.rav. It goes into the SQL unescaped and
    // must not contain an apostrophe. Nothing is committed here: oeffnen does that, and a window
    // that is already open needs festschreiben.
    void bericht(int nummer, const QString& name)
    {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', "
                            "'%2.rav', '%2')")
                 .arg(nummer)
                 .arg(name));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (%1, "
                            "'<ALLE>', 'Drucker', 'J')")
                 .arg(nummer));
    }

    std::unique_ptr<T_dataReport> m_report;
    QList<QPointer<Form>> m_formen;
};

// Loads one quotation with all its displays and then tries three numbers that cannot be loaded,
// each with its own message.
TEST_F(AngebotFenster, LoadingShowsHeadRowsAndValueOrTellsWhyNot)
{
    kopf(7);
    exec(QStringLiteral("update ANGEBOTSTAMM set NAME = 'Muster GmbH', TYP = 'S' where ANGEBOTNR = 7"));
    // Position 2 is inserted before position 1, so the expected grid order below can only come
    // from sorting by POS.
    zeile(7, 2, QStringLiteral("A"), QStringLiteral("A-3"), 2, 10);
    zeile(7, 1, QStringLiteral("A"), QStringLiteral("A-1"), 1, 100.5);
    TFAngebot* f = oeffnen(QStringLiteral("7"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), QStringLiteral("FAngebot"));
    EXPECT_EQ(f->className(), QStringLiteral("TFAngebot"));
    EXPECT_EQ(f->AngebotNr(), 7);
    EXPECT_EQ(f->caption(), QStringLiteral("Angebot 7"));
    EXPECT_EQ(f->lbl_Art->text(), QStringLiteral("Schnellangebot"));
    EXPECT_EQ(f->edt_KundenNr->text(), QStringLiteral("20001"));
    EXPECT_EQ(zeilen(f), QStringLiteral("1:A-1 2:A-3"));
    // The value is the sum of quantity times price: 2 x 10 + 1 x 100.5 = 120.50, shown with a
    // decimal comma.
    EXPECT_EQ(f->lbl_Angebotswert->text(), QStringLiteral("120,50"));
    EXPECT_TRUE(f->btn_AuftragErzeugen->isEnabled());

    // The empty input and 99999999999, which is beyond the 32-bit limit of 2147483647, are refused
    // as out of range. 8 is a possible number without a record and gets the other message.
    const struct {
        const char* eingabe;
        const char* meldung;
    } faelle[] = {{"", "Die angegebene Angebotsnummer liegt außerhalb des gültigen Bereichs."},
                  {"99999999999", "Die angegebene Angebotsnummer liegt außerhalb des gültigen Bereichs."},
                  {"8", "Es ist kein Angebot mit der Nummer 8 vorhanden."}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        m_boxen->clear();
        f->edt_AngebotNr->setText(QLatin1String(fall.eingabe));
        f->btn_AktualisierenClick();
        EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(fall.meldung))) << m_boxen->texts().join('|').toStdString();
    }
    // the unknown number leaves no quotation behind
    EXPECT_EQ(f->AngebotNr(), 0);
    // Printing needs a loaded quotation, so the button goes off together with the number.
    EXPECT_FALSE(f->btn_Drucken->isEnabled());
}

// Two windows: a head saved in the quotation form shows in the open
// quotation list without "Starten".
TEST_F(AngebotFenster, AHeadSavedInTheFormShowsInTheOpenList)
{
    kopf(7);
    kopf(8);
    exec(QStringLiteral("update ANGEBOTSTAMM set NAME = 'Alt'"));
    festschreiben();
    // This window is created directly and not through oeffnen, so it has to be added to m_formen
    // by hand for TearDown to free it.
    auto* l = mv::vcl::createForm<TFAngebotListe>(nullptr);
    m_formen << l;
    l->show();
    // Reads what the list shows at the moment of the call, so the same lambda serves before and
    // after each save.
    const auto namen = [l] {
        QStringList n;
        for (int i = 0; i < l->grdAngebote->Count(); ++i)
            n << l->grdAngebote->GetAsStringByIndex(i, QStringLiteral("ANGEBOTNR")) + QLatin1Char(':')
                     + l->grdAngebote->GetAsStringByIndex(i, QStringLiteral("NAME")).trimmed();
        return n.join(QLatin1Char(' '));
    };
    ASSERT_EQ(namen(), QStringLiteral("8:Alt 7:Alt"));
    TFAngebot* f = oeffnen(QStringLiteral("7"));
    ASSERT_TRUE(f);
    // The change is made in the window's own dataset, as an edit in a bound field would make it.
    // _Kopf_Speichern then has something to write and to announce.
    f->TabAngebot->edit();
    f->TabAngebot->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Neu"));
    ASSERT_TRUE(f->_Kopf_Speichern());
    EXPECT_EQ(namen(), QStringLiteral("8:Alt 7:Neu"));
    // a save without a change tells nothing and reads nothing again
    exec(QStringLiteral("update ANGEBOTSTAMM set NAME = 'Anders' where ANGEBOTNR = 8"));
    // The new name of quotation 8 is now in the database, but no notice was sent for it. It acts
    // as a marker: any reload of the list would bring up "8:Anders".
    festschreiben();
    ASSERT_TRUE(f->_Kopf_Speichern());
    // The marker has not appeared, so saving an unchanged head did not make the list read again.
    EXPECT_EQ(namen(), QStringLiteral("8:Alt 7:Neu"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Creates a standard quotation for a given customer and checks that the terms come from that
// customer. Then it cancels a second attempt.
TEST_F(AngebotFenster, NewStandardQuotationGetsTheCustomerAndItsTerms)
{
    TFAngebot* f = oeffnen();
    ASSERT_TRUE(f);
    // The driver answers modal forms in place of a user. Any form other than the expected one is
    // cancelled, so an unexpected dialog ends the step and does not wait for input for ever.
    mv::vcl::ModalTreiber t([](Form& d) {
        if (auto* a = qobject_cast<TFAngebotAuswahl*>(&d)) {
            // with a customer preset the quick section lists just that customer
            EXPECT_TRUE(a->IP_DiverseKunden->isVisibleTo(a));
            a->BtnOKClick();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    // The second argument preselects the kind: false stands for the standard quotation, true for
    // the quick one.
    f->_Angebot_Neu(QStringLiteral("20001"), false);
    const int nr = f->AngebotNr();
    ASSERT_GT(nr, 0) << berichtTexte().join('\n').toStdString();
    // The last part joins three numbers without a separator: terms of payment 2, delivery 4,
    // dispatch 1. In SQL a null in any part makes the whole text null, so this one comparison also
    // proves that every field was filled.
    EXPECT_EQ(text(QStringLiteral("select TYP || '|' || KUNDENNR || '|' || NAME || '|' || ZAHLZIELNR || LIEFERBEDNR || "
                                  "VERSANDARTNR from ANGEBOTSTAMM where ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("A|20001|Muster GmbH|241"));
    EXPECT_EQ(f->edt_KundenNr->text(), QStringLiteral("20001"));
    EXPECT_EQ(f->lbl_Art->text(), QStringLiteral("Angebot"));

    // cancelling the choice makes nothing
    const int vorher = anzahl(QStringLiteral("select count(*) from ANGEBOTSTAMM"));
    // Takes over from the first driver for the rest of the test. Both objects live until the test
    // ends.
    mv::vcl::ModalTreiber abbruch([](Form& d) {
        if (auto* a = qobject_cast<TFAngebotAuswahl*>(&d))
            a->BtnCancelClick();
        else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->_Angebot_Neu(QString(), false);
    // A cancelled choice must leave the database as it was and also keep the quotation shown
    // before in the window.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTSTAMM")), vorher);
    EXPECT_EQ(f->AngebotNr(), nr);
}

// A quick quotation is complete as soon as it is created: the chooser supplies customer, article,
// quantity and price, and the single row is written from them.
TEST_F(AngebotFenster, QuickQuotationHasOnePositionWithTheMiscellaneousArticle)
{
    // The chooser offers customers flagged as miscellaneous and needs an unlocked miscellaneous
    // article. Without these two records the quick choice gives nothing, as the chooser's own
    // tests further down show.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART, DIVERSER_KUNDE) values ('29999', 'DIVERS', "
                        "'Diverse Kunden', 'Kunde', 'J')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, GESPERRT, DIVERSER_ARTIKEL, MEHNR) values "
                        "(90, 'DIV', 'Diverses', 'N', 'J', 1)"));
    TFAngebot* f = oeffnen();
    ASSERT_TRUE(f);
    mv::vcl::ModalTreiber t([](Form& d) {
        if (auto* a = qobject_cast<TFAngebotAuswahl*>(&d)) {
            EXPECT_TRUE(a->rbSchnellangebot->isChecked());
            a->AdvEdit_Menge->setText(QStringLiteral("3"));
            // Entered with a decimal comma, as a user would type it; the database returns it as
            // 12.5.
            a->AdvEdit_Preis->setText(QStringLiteral("12,50"));
            a->BtnOKClick();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->_Angebot_Neu(QString(), true);
    const int nr = f->AngebotNr();
    ASSERT_GT(nr, 0) << berichtTexte().join('\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("select TYP || '|' || KUNDENNR || '|' || BEMERKUNG from ANGEBOTSTAMM where "
                                  "ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("S|29999|Schnell-Angebot"));
    // The long digit strings are the database's text form of 3, 12.5 and 3 x 12.5 = 37.5.
    // ANFRAGENR has to be written as -1, since a null would turn the whole entry into null and
    // drop it from the list.
    EXPECT_EQ(text(QStringLiteral("select list(POS || ':' || ARTIKELNR || ':' || BMENGE || ':' || EINZELPREIS || ':' || "
                                  "SUMME || ':' || ANFRAGENR) from ANGEBOTPOS where ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("1:DIV:3.000000000000000:12.50000000000000:37.50000000000000:-1"));
    EXPECT_EQ(zeilen(f), QStringLiteral("1:DIV"));
    EXPECT_EQ(f->lbl_Art->text(), QStringLiteral("Schnellangebot"));
}

// A quotation saved by another window or a service shows again in the open
// form, unless the form holds an edit: then only its rows are read.
TEST_F(AngebotFenster, AQuotationSavedElsewhereShowsUnlessTheFormHoldsAnEdit)
{
    kopf(7);
    kopf(8);
    zeile(7, 1, QStringLiteral("A"), QStringLiteral("A-1"), 1, 10);
    TFAngebot* f = oeffnen(QStringLiteral("7"));
    ASSERT_TRUE(f);
    ASSERT_EQ(zeilen(f), QStringLiteral("1:A-1"));
    // Acts as another window: it changes the name, adds a row, commits and only then sends the
    // notice. The commit must come first, because the open window reads the database as soon as it
    // is told. The article number follows the position, so position 2 gets A-2.
    const auto speichernAnderswo = [&](int nr, const char* name, int pos) {
        exec(QStringLiteral("update ANGEBOTSTAMM set NAME = '%1' where ANGEBOTNR = %2").arg(QLatin1String(name)).arg(nr));
        zeile(nr, pos, QStringLiteral("A"), QStringLiteral("A-%1").arg(pos), 1, 10);
        festschreiben();
        aenderung::melden(aenderung::Angebot{nr});
    };
    // another quotation's notice leaves the form alone
    speichernAnderswo(8, "Acht", 1);
    // The window shows quotation 7 and the notice was for 8, so the name is still the empty one it
    // was loaded with.
    EXPECT_EQ(f->Kopf("NAME"), QString());
    speichernAnderswo(7, "Sieben", 2);
    EXPECT_EQ(f->Kopf("NAME"), QStringLiteral("Sieben"));
    EXPECT_EQ(zeilen(f), QStringLiteral("1:A-1 2:A-2"));
    // Two rows of 1 x 10 each; the total is worked out again together with the rows.
    EXPECT_EQ(f->lbl_Angebotswert->text(), QStringLiteral("20,00"));
    // From here the head dataset holds an unsaved name that a reload would throw away.
    f->TabAngebot->edit();
    f->TabAngebot->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Meins"));
    speichernAnderswo(7, "Anders", 3);
    // The dataset is still in edit with the user's own name, although the database already says
    // "Anders". The third row shows because reading the rows does not touch the head.
    EXPECT_TRUE(f->TabAngebot->isEditing());
    EXPECT_EQ(f->Kopf("NAME"), QStringLiteral("Meins"));
    EXPECT_EQ(zeilen(f), QStringLiteral("1:A-1 2:A-2 3:A-3"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Changes a row through the dataset and checks the sums calculated when the row is stored.
TEST_F(AngebotFenster, EditedRowIsWrittenWithItsValues)
{
    kopf(3);
    const int z = zeile(3, 1, QStringLiteral("A"), QStringLiteral("A-1"), 1, 10);
    exec(QStringLiteral("update ANGEBOTPOS set MWSTPROZ = 19 where NUMMER = %1").arg(z));
    TFAngebot* f = oeffnen(QStringLiteral("3"));
    ASSERT_TRUE(f);
    // First case: 3 x 250 per 100 = 7.50, less 10 % (0.75) = 6.75, with 19 % tax 8.0325. Second
    // case: 12.50, less 1 %, which is 0.125 and rounds to 0.12, = 12.38, with tax 14.7322.
    // Rounding the discount up to 0.13 would give 12.37.
    struct Fall {
        double menge, preis, preismenge, rabatt;
        const char* summe;
        const char* gesamt;
    };
    // the discount is rounded to cents half to even (0.125 -> 0.12)
    for (const Fall& fall : {Fall{3, 250, 100, 10, "6.75", "8.0325"}, Fall{1, 12.5, 1, 1, "12.38", "14.7322"}}) {
        // Both cases use the same row one after the other, so each has to set all four inputs or
        // it would calculate with values from the case before.
        mv::db::Query* q = f->QAngebotPos;
        q->edit();
        q->fieldByName(QStringLiteral("BMENGE")).setAsDouble(fall.menge);
        q->fieldByName(QStringLiteral("EINZELPREIS")).setAsDouble(fall.preis);
        q->fieldByName(QStringLiteral("PREISMENGE")).setAsDouble(fall.preismenge);
        q->fieldByName(QStringLiteral("RABATT")).setAsDouble(fall.rabatt);
        ASSERT_TRUE(f->_Positionen_Speichern());
        // The casts fix the number of decimals, which makes the text comparison independent of how
        // the database prints unrounded values.
        EXPECT_EQ(text(QStringLiteral("select cast(SUMME as numeric(12,2)) || '|' || cast(GESAMT as numeric(12,4)) "
                                      "from ANGEBOTPOS where NUMMER = %1")
                           .arg(z)),
                  QString::fromLatin1(fall.summe) + QLatin1Char('|') + QString::fromLatin1(fall.gesamt));
    }
}

// Prints the same quotation with two reports. Only the report named "Angebot" may set the print
// date.
TEST_F(AngebotFenster, PrintingTheQuotationStampsItTheCostEstimateDoesNot)
{
    kopf(4711);
    exec(QStringLiteral("update ANGEBOTSTAMM set NAME = 'Muster GmbH' where ANGEBOTNR = 4711"));
    zeile(4711, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    // Only the cost estimate is listed at first, so the print command has no other report to
    // choose.
    bericht(101, QStringLiteral("KostenvoranschlagAngebot"));
    TFAngebot* f = oeffnen(QStringLiteral("4711"));
    ASSERT_TRUE(f);
    mv::vcl::ModalTreiber t([](Form& d) {
        if (auto* r = qobject_cast<TFrmRaveSettingForm*>(&d)) {
            // Sends the output to a document file and not to a printer, which gives the test a PDF
            // it can read.
            r->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            r->btn_Start->click();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->btn_DruckenClick();
    // The file name is built from the report name and the quotation number.
    const QString kosten = Aktuelles_Benutzerverzeichnis + QStringLiteral("KostenvoranschlagAngebot_4711.pdf");
    ASSERT_TRUE(QFileInfo::exists(kosten)) << m_boxen->texts().join('|').toStdString();
    // The file exists by now, so an empty date shows that printing took place without a stamp.
    EXPECT_TRUE(scalar(QStringLiteral("select DRUCKDATUM from ANGEBOTSTAMM where ANGEBOTNR = 4711")).isNull());

    // Takes the cost estimate out of the choice, so the next print uses the report added below.
    // Its record in REPORTOBJEKTE may stay.
    exec(QStringLiteral("delete from REPORTLISTE"));
    bericht(102, QStringLiteral("Angebot"));
    // The window is already open and oeffnen will not be called again, so the new report has to be
    // committed here.
    festschreiben();
    f->btn_DruckenClick();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Angebot_4711.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join('|').toStdString();
    // Looks into the PDF itself, because a file could also exist without the quotation's data in
    // it.
    const QString inhalt = pdfText(pdf);
    for (const char* teil : {"4711", "Muster GmbH", "A-1"})
        EXPECT_TRUE(inhalt.contains(QLatin1String(teil))) << teil;
    EXPECT_EQ(scalar(QStringLiteral("select DRUCKDATUM from ANGEBOTSTAMM where ANGEBOTNR = 4711")).toDate(),
              QDate::currentDate());
    // The label must show the new date without the quotation being loaded again by hand.
    EXPECT_EQ(f->lbl_Gedruckt->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// Two different articles under one position number block both printing and ordering. The order
// test below has an "A" row and a "P" row under one position and goes through, so here both rows
// are of kind "A".
TEST_F(AngebotFenster, TwoArticlesUnderOnePositionAreNeitherPrintedNorOrdered)
{
    kopf(5);
    zeile(5, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    zeile(5, 1, QStringLiteral("A"), QStringLiteral("A-3"));
    bericht(102, QStringLiteral("Angebot"));
    TFAngebot* f = oeffnen(QStringLiteral("5"));
    ASSERT_TRUE(f);
    // Counts every modal form. Zero at the end proves that the check runs before any report or
    // order dialog opens.
    int dialoge = 0;
    mv::vcl::ModalTreiber t([&](Form& d) {
        ++dialoge;
        d.setModalResult(mv::vcl::mrCancel);
    });
    const QString meldung = QStringLiteral("Es wurde zu einer Angebotspositionsnummer unterschiedliche Artikel "
                                           "(Kennzeichen) erkannt.\rVorgang wird abgebrochen.");
    f->btn_DruckenClick();
    // The box count goes from 1 to 2 across the two commands, so each of them has given its own
    // message exactly once.
    EXPECT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, meldung);
    f->btn_AuftragErzeugenClick();
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, meldung);
    EXPECT_EQ(dialoge, 0);
    // Neither a file nor an order may be left from the stopped commands.
    EXPECT_FALSE(QFileInfo::exists(Aktuelles_Benutzerverzeichnis + QStringLiteral("Angebot_5.pdf")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 0);
}

// Follows an order from the ticked rows to the stored order positions, the note about the terms
// and the marks on the quotation rows.
TEST_F(AngebotFenster, OrderFromRowsTickedInOrderSharesPositionNumbers)
{
    kopf(1);
    // Position 3 is created first and ticked first. The expected order positions therefore show
    // that the order of ticking counts and not the position number.
    const int z3 = zeile(1, 3, QStringLiteral("A"), QStringLiteral("A-3"));
    const int z1a = zeile(1, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    artikel(QStringLiteral("PAUSCH"), QStringLiteral("Pauschale"));
    const int z1b = zeile(1, 1, QStringLiteral("P"), QStringLiteral("PAUSCH"));
    // terms of their own, not the customer's
    exec(QStringLiteral("update ANGEBOTSTAMM set ZAHLZIELNR = coalesce(ZAHLZIELNR, 0) + 7 where ANGEBOTNR = 1"));
    TFAngebot* f = oeffnen(QStringLiteral("1"));
    ASSERT_TRUE(f);
    // Two dialogs appear in this command. The new-order dialog is known here only by class name,
    // so its button is looked up by object name; the row selection is reached through its type.
    mv::vcl::ModalTreiber t([&](Form& d) {
        if (d.className() == QLatin1String("TFAuftragNeu"))
            d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
        else if (auto* p = qobject_cast<TFAngpos_Auswahl*>(&d)) {
            // The outer loop runs over the wanted rows and the inner one searches the grid, so the
            // rows are ticked in the listed order wherever the grid shows them.
            for (int nr : {z3, z1a, z1b})
                for (int i = 0; i < p->grdAngpos->Count(); ++i)
                    if (p->grdAngpos->GetAsIntegerByIndex(i, QStringLiteral("NUMMER")) == nr)
                        p->grdAngpos->SetSelectedByIndex(i, true);
            p->Uebernehmen();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->btn_AuftragErzeugenClick();
    // No order exists before this step, so the highest number is the new order, and 0 means that
    // none was made.
    const int auftrag = scalar(QStringLiteral("select max(AUFTRAGNR) from AUFSTAMM")).toInt();
    ASSERT_GT(auftrag, 0) << berichtTexte().join('\n').toStdString() << m_boxen->texts().join('|').toStdString();
    // The order position counts up when the quotation position changes: 3 gives 1, and the two
    // rows of position 1 share 2. The inner select sorts first because list() itself promises no
    // order.
    EXPECT_EQ(text(QStringLiteral("select list(AUFPOS || ':' || ARTIKELNR || ':' || ANGEBOTPOS, ' ') from (select * "
                                  "from AUFPOS where AUFTRAGNR = %1 order by NUMMER)")
                       .arg(auftrag)),
              QStringLiteral("1:A-3:3 2:A-1:1 2:PAUSCH:1"));
    EXPECT_EQ(text(QStringLiteral("select BEMERKUNG || '|' || AUFTRAGTYP from AUFSTAMM where AUFTRAGNR = %1")
                       .arg(auftrag)),
              QStringLiteral("Auftrag aus Angebot 1 übernommen.|Auftrag"));
    // the service's note on the terms is shown by the window, as a note
    const QString bedingungen = QStringLiteral("Zahlungsbedingungen, Lieferbedingungen oder Versandart\nunterscheiden "
                                               "sich vom Angebot zu den im Kundenstamm\nhinterlegten Daten.\n\nEs "
                                               "werden die Bedingungen aus dem Angebot übernommen.");
    ASSERT_TRUE(m_boxen->contains(bedingungen)) << m_boxen->texts().join('|').toStdString();
    // The box is searched by its text because other boxes may come before or after it; only the
    // type of the matching one is checked.
    for (const auto& b : m_boxen->records())
        if (b.text == bedingungen)
            EXPECT_EQ(b.type, mv::vcl::MsgType::Information);
    // the window shows the rows as ordered
    for (int i = 0; i < f->grdAngebotPos->Count(); ++i)
        EXPECT_EQ(f->grdAngebotPos->GetAsStringByIndex(i, QStringLiteral("AUFTRAGERHALTEN")), QStringLiteral("J"));
}

// A row without an article number needs one before it can be ordered. The first round cancels the
// article dialog, the second enters a new number.
TEST_F(AngebotFenster, RowWithoutArticleGetsOneFromTheDialogOrStopsTheOrder)
{
    kopf(2);
    const int z = zeile(2, 1, QStringLiteral("P"), QString());
    exec(QStringLiteral("update ANGEBOTPOS set ARTIKELBEZ = 'Sonderteil' where NUMMER = %1").arg(z));
    TFAngebot* f = oeffnen(QStringLiteral("2"));
    ASSERT_TRUE(f);
    // Captured by reference, so the same driver plays both rounds: while it is empty the article
    // dialog is cancelled, later its text is entered.
    QString eingabe;
    mv::vcl::ModalTreiber t([&](Form& d) {
        if (d.className() == QLatin1String("TFAuftragNeu"))
            d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
        else if (auto* p = qobject_cast<TFAngpos_Auswahl*>(&d)) {
            p->grdAngpos->SetSelectedByIndex(0, true);
            p->Uebernehmen();
        } else if (auto* a = qobject_cast<TFAngebot_ArtikelDlg*>(&d)) {
            if (eingabe.isEmpty()) {
                a->btn_UebernehmenClick();  // nothing chosen: stays open
                // Accepting without a mode returns early, so the flag keeps its initial value.
                EXPECT_TRUE(a->Abgebrochen);
                a->btn_AbbrechenClick();
                return;
            }
            // click() emits clicked and so sets Modus to 1. With setChecked the mode would stay 0,
            // and accepting would ignore the number typed below.
            a->rb_Neu->click();
            a->edt_NeuArtikelNr->setText(eingabe);
            a->btn_UebernehmenClick();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    // cancelled: nothing is created
    f->btn_AuftragErzeugenClick();
    // Not even an order head may exist after the cancel, although the rows had already been
    // chosen.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 0);
    EXPECT_TRUE(scalar(QStringLiteral("select ARTIKELNR from ANGEBOTPOS where NUMMER = %1").arg(z)).isNull());

    eingabe = QStringLiteral("NEU-1");
    f->btn_AuftragErzeugenClick();
    // The entered number has to arrive in three places: the quotation row, a new article in the
    // master and the order position.
    EXPECT_EQ(text(QStringLiteral("select ARTIKELNR from ANGEBOTPOS where NUMMER = %1").arg(z)), QStringLiteral("NEU-1"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'NEU-1'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where ARTIKELNR = 'NEU-1'")), 1)
        << berichtTexte().join('\n').toStdString() << m_boxen->texts().join('|').toStdString();
}

// Runs the dialog on its own, first without and then with the class it opens, to see which number
// ends up in the edit.
TEST_F(AngebotFenster, GeneratedArticleNumberComesBackFromTheNewArticleDialog)
{
    // Lives on the stack and is never shown. Its handlers are called directly, and it does not
    // belong in m_formen, which would free it as well.
    TFAngebot_ArtikelDlg dlg;
    // the pre-calculation's dialog not there: told, nothing taken
    dlg.btn_GenerierenClick();
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFArtikelNeu"))))
        << m_boxen->texts().join('|').toStdString();
    EXPECT_TRUE(dlg.edt_NeuArtikelNr->text().isEmpty());
    // The mode is switched before the lookup and stays switched when the lookup fails.
    EXPECT_EQ(dlg.Modus, 1);

    // From here on the class name can be resolved, so the same call opens a real form.
    Formulare_VkArtikel_Registrieren(Formularregister());
    QString eingabe;
    QStringList gezeigt;
    mv::vcl::ModalTreiber t([&](Form& d) {
        gezeigt << d.className();
        // The form opened here uses the same object names as the calling dialog. The search starts
        // at d, so it finds the inner edit.
        auto* nr = d.findChild<QLineEdit*>(QStringLiteral("edt_NeuArtikelNr"));
        // ASSERT in a lambda leaves only the lambda. The failure is recorded, but the test goes on
        // after the call.
        ASSERT_NE(nr, nullptr);
        if (eingabe.isEmpty()) {
            d.findChild<QPushButton*>(QStringLiteral("btn_Abbrechen"))->click();
            return;
        }
        nr->setText(eingabe);
        d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
    });
    dlg.edt_NeuArtikelNr->setText(QStringLiteral("ALT-1"));
    dlg.btn_GenerierenClick();
    EXPECT_EQ(dlg.edt_NeuArtikelNr->text(), QStringLiteral("ALT-1")) << "cancelled: the number stays";
    eingabe = QStringLiteral("GEN-7");
    dlg.btn_GenerierenClick();
    EXPECT_EQ(dlg.edt_NeuArtikelNr->text(), QStringLiteral("GEN-7"));
    // Two entries for three calls: the first call came before the class was registered and opened
    // nothing.
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("TFArtikelNeu"), QStringLiteral("TFArtikelNeu")}));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty()) << "nothing left in the program-wide string";
    dlg.btn_UebernehmenClick();
    EXPECT_FALSE(dlg.Abgebrochen);
    // The generated number goes out as the dialog's result because the mode has been 1 since the
    // lookup.
    EXPECT_EQ(dlg.ArtikelNr, QStringLiteral("GEN-7"));
}

// Links an order position that already exists to a quotation row, takes the link away and then
// checks how a stale mark is corrected.
TEST_F(AngebotFenster, ExistingOrderPositionLinkedToARowAndRemovedAgain)
{
    kopf(6);
    const int z = zeile(6, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (50, 'Auftrag', '20001')"));
    // The position has the same customer and article as the quotation row and no link yet.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, PREISART) values (1, 50, "
                        "4, '20001', 'A-1', 'A')"));
    TFAngebot* f = oeffnen(QStringLiteral("6"));
    ASSERT_TRUE(f);
    mv::vcl::ModalTreiber t([](Form& d) {
        if (auto* p = qobject_cast<TFAngebot_AuswahlAufPos*>(&d))
            p->btn_Uebernehmen->click();
        else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->btn_AuftragZuordnenClick();
    // The link is stored on the order side, as quotation number and position. The quotation row
    // gets only the mark AUFTRAGERHALTEN.
    EXPECT_EQ(text(QStringLiteral("select ANGEBOTNR || ':' || ANGEBOTPOS from AUFPOS where NUMMER = 1")),
              QStringLiteral("6:1"));
    EXPECT_EQ(text(QStringLiteral("select AUFTRAGERHALTEN from ANGEBOTPOS where NUMMER = %1").arg(z)),
              QStringLiteral("J"));
    // The list of linked positions must be up to date without loading the quotation again.
    ASSERT_EQ(f->grdAufPos->rowCount(), 1);
    EXPECT_EQ(f->grdAufPos->item(0, 0)->text(), QStringLiteral("50"));

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_ZuordnungEntfernenClick();
    // Removing the link writes zeros and not null, so the concatenated text stays readable here.
    EXPECT_EQ(text(QStringLiteral("select ANGEBOTNR || ':' || ANGEBOTPOS from AUFPOS where NUMMER = 1")),
              QStringLiteral("0:0"));
    EXPECT_EQ(text(QStringLiteral("select AUFTRAGERHALTEN from ANGEBOTPOS where NUMMER = %1").arg(z)),
              QStringLiteral("N"));
    EXPECT_EQ(f->grdAufPos->rowCount(), 0);

    // a row marked ordered without any linked order position is opened again when looked at
    exec(QStringLiteral("update ANGEBOTPOS set AUFTRAGERHALTEN = 'J' where NUMMER = %1").arg(z));
    festschreiben();
    // The rows are read again first so that the window sees the mark just set in the database. The
    // second call then finds no linked order position and writes "N" back.
    f->_Positionen_Lesen();
    f->_AufPos_Zu_AngPos_Ermitteln();
    EXPECT_EQ(text(QStringLiteral("select AUFTRAGERHALTEN from ANGEBOTPOS where NUMMER = %1").arg(z)),
              QStringLiteral("N"));
}

// Takes over two enquiry positions. The first has a quantity and gets the matching price, the
// second has quantity 0 and gets a row for each price chosen in the price dialog.
TEST_F(AngebotFenster, EnquiryPositionsBecomeRowsWithPricesOrChosenPriceRows)
{
    Formulare_Anfrageliste_Registrieren(Formularregister());
    Formulare_Preise_Registrieren(Formularregister());
    artikel(QStringLiteral("RUEST"), QStringLiteral("Rüstkosten"));
    kopf(8);
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, NAME) values (30, '20001', 'Muster GmbH')"));
    exec(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, ARTIKELNR, ARTIKELBEZEICHNUNG, "
                        "PREISART, KALKULIERT, MENGE) values (1, 30, 1, 'A-1', 'Lager', 'A', 'J', 3)"));
    exec(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, ARTIKELNR, ARTIKELBEZEICHNUNG, "
                        "PREISART, KALKULIERT, MENGE) values (2, 30, 2, 'A-3', 'Flansch', 'A', 'J', 0)"));
    // Each arg() call fills the lowest placeholders still open, so the calls must keep this order:
    // number, article with additional article, running number, quantity, value. %3 stands without
    // quotes so that null can be passed; a real article number brings its own quotes.
    const QString preis = QStringLiteral(
        "insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, GUELTIGVON, ABMENGE, WERTART, WERT, "
        "BERECHERLEDIGT, TYP, SKONTOFAEHIG, PREISMENGE) values (%1, '%2', %3, %4, '2026-01-01', %5, 'Preis', %6, 'N', "
        "'P', 'J', 1)");
    // A-1 costs 12 from quantity 1. A-3 costs 7 from quantity 10 and also has a price of 50 for
    // the additional article RUEST.
    exec(preis.arg(801).arg(QStringLiteral("A-1"), QStringLiteral("null")).arg(1).arg(1).arg(12));
    exec(preis.arg(811).arg(QStringLiteral("A-3"), QStringLiteral("null")).arg(1).arg(10).arg(7));
    exec(preis.arg(812).arg(QStringLiteral("A-3"), QStringLiteral("'RUEST'")).arg(2).arg(1).arg(50));
    TFAngebot* f = oeffnen(QStringLiteral("8"));
    ASSERT_TRUE(f);
    // Presets the enquiry, so the test does not have to choose one first.
    f->FAnfrageKopfNummer = 30;
    mv::vcl::ModalTreiber t([&](Form& d) {
        if (auto* p = qobject_cast<TFKundenAnfrPosAuswahl*>(&d)) {
            for (int pos : {1, 2})
                for (int i = 0; i < p->grdKundAnfrPos->Count(); ++i)
                    if (p->grdKundAnfrPos->GetAsIntegerByIndex(i, QStringLiteral("ANFRAGEPOS")) == pos)
                        p->grdKundAnfrPos->SetSelectedByIndex(i, true);
            p->Uebernehmen();
        } else if (d.className() == QLatin1String("TFArtikelMenge")) {
            // The dialog opens once for each enquiry position and tells by its ArtikelNr property
            // which one it is. A-1 gets 3, the other 0, and that zero leads to the price choice.
            d.findChild<QLineEdit*>(QStringLiteral("edt_Menge"))
                ->setText(d.property("ArtikelNr").toString() == QLatin1String("A-1") ? QStringLiteral("3")
                                                                                     : QStringLiteral("0"));
            d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
        } else if (d.className() == QLatin1String("TFPreise_Auswahl")) {
            auto* preise = d.findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Preise"));
            // RUEST is ticked before the price of A-3 itself, which is why its row comes first
            // under position 2 in the result.
            for (int nr : {812, 811})
                for (int i = 0; i < preise->Count(); ++i)
                    if (preise->GetAsIntegerByIndex(i, QStringLiteral("NUMMER")) == nr)
                        preise->SetSelectedByIndex(i, true);
            d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->btnAngefrArtikelClick();
    // The fields are position, kind, article, quantity, price and enquiry position. A-1 keeps its
    // quantity of 3. The two chosen prices share position 2 and take their minimum quantities, 1
    // for RUEST and 10 for A-3.
    EXPECT_EQ(text(QStringLiteral("select list(POS || ':' || PREISART || ':' || ARTIKELNR || ':' || cast(BMENGE as "
                                  "integer) || ':' || cast(EINZELPREIS as integer) || ':' || coalesce(ANFRAGEPOS, 0), "
                                  "' ') from (select * from ANGEBOTPOS where ANGEBOTNR = 8 order by POS, NUMMER)")),
              QStringLiteral("1:A:A-1:3:12:1 2:P:RUEST:1:50:2 2:A:A-3:10:7:2"))
        << berichtTexte().join('\n').toStdString() << m_boxen->texts().join('|').toStdString();
    EXPECT_EQ(zeilen(f), QStringLiteral("1:A-1 2:RUEST 2:A-3"));
}

// --- head texts, contact person, lookups, head toggle, additional-cost articles, keys ---------------------

// a text list that hands the number and the "voranstellen" choice over as
// the real list does
class Textliste : public mv::vcl::Form {
public:
    using mv::vcl::Form::Form;
};

// the pre-calculation article list as far as the quotation window asks it
class VkListe : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(QStringList Gewaehlte_Eintraege MEMBER gewaehlt)
public:
    using mv::vcl::Form::Form;
    // Called by name through the meta-object system, so it must exist with this signature; the
    // choice of customer is not needed here.
    Q_INVOKABLE void _Kunde_Waehlen(const QString&, bool) {}
    // The driver fills this list, and the window reads it through the property above.
    QStringList gewaehlt;
};

// Covers the two head texts: typed text, a standard text put before or after it, and a cancelled
// list.
TEST_F(AngebotFenster, HeadTextsJoinTheChosenStandardTextBeforeOrAfter)
{
    kopf(21);
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (1, 'Vielen Dank für Ihre Anfrage.')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (2, 'Mit freundlichen Grüßen')"));
    TFAngebot* f = oeffnen(QStringLiteral("21"));
    ASSERT_TRUE(f);

    // the list not there yet: said so, nothing written
    m_boxen->clear();
    f->btn_VorspannClick();
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFVorspannListe"))));

    // Both class names create the same simple form. What it returns is decided by the driver below
    // and not by the class.
    for (const char* klasse : {"TFVorspannListe", "TFNachspannListe"})
        Formularregister().registrieren(QLatin1String(klasse),
                                        [](QWidget* o) -> Form* { return mv::vcl::createForm<Textliste>(o); });
    QString nummer, voran;
    // The choice is handed over only when a number is set. With an empty number the form closes
    // with OK but without a choice, which has to count as cancelled.
    mv::vcl::ModalTreiber t([&](Form& d) {
        if (!nummer.isEmpty())
            _Auswahl_Geben(&d, TAuswahl(nummer, voran));
        d.setModalResult(mv::vcl::mrOk);
    });
    // The database holds rich text. It is reduced to plain text and its white space collapsed, so
    // that formatting and line breaks between joined texts do not affect the comparison.
    const auto klartext = [&](const char* feld) {
        return _RTF_Klartext(text(QStringLiteral("select %1 from ANGEBOTSTAMM where ANGEBOTNR = 21")
                                      .arg(QLatin1String(feld))))
            .simplified();
    };
    // typed text in the editor is written when the user leaves it
    f->red_Vorspann->insertPlainText(QStringLiteral("Angebot für Ihr Werk."));
    ASSERT_TRUE(f->_Kopftexte_Speichern());
    EXPECT_EQ(klartext("VORSPANN"), QStringLiteral("Angebot für Ihr Werk."));

    // The cases build on each other and must keep their order. "J" puts the chosen text before the
    // typed one. The second case fills an empty footer, the third joins the same text to it again,
    // and the last expects that result unchanged.
    const struct {
        bool nachspann;
        const char* nummer;
        const char* voran;
        const char* erwartet;
    } faelle[] = {
        {false, "1", "J", "Vielen Dank für Ihre Anfrage. Angebot für Ihr Werk."},
        {true, "2", "", "Mit freundlichen Grüßen"},
        {true, "2", "N", "Mit freundlichen Grüßen Mit freundlichen Grüßen"},
        // cancelled list: the text stays
        {true, "", "", "Mit freundlichen Grüßen Mit freundlichen Grüßen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.erwartet);
        nummer = QLatin1String(fall.nummer);
        voran = QLatin1String(fall.voran);
        fall.nachspann ? f->btn_NachspannClick() : f->btn_VorspannClick();
        EXPECT_EQ(klartext(fall.nachspann ? "NACHSPANN" : "VORSPANN"), QString::fromUtf8(fall.erwartet))
            << berichtTexte().join('\n').toStdString();
        // Checked in every round, so the footer editor must match the database also after a change
        // to the opening text.
        EXPECT_EQ(f->red_Nachspann->toPlainText().simplified(), klartext("NACHSPANN"));
        // The choice travels through program-wide strings; anything left in them could be taken
        // for the next pick.
        EXPECT_TRUE(Auswahl_Nummer.isEmpty() && Auswahl_Name.isEmpty());
    }
    // the texts show again after loading
    f->btn_AktualisierenClick();
    EXPECT_EQ(f->red_Vorspann->toPlainText().simplified(),
              QStringLiteral("Vielen Dank für Ihre Anfrage. Angebot für Ihr Werk."));
}

// Covers the choices in the head: the contact person with the salutation derived from it, the
// terms and representatives shown by name, and the panel that folds away.
TEST_F(AngebotFenster, ContactPersonSetsTheLetterSalutationAndLookupsShowTheTerms)
{
    kopf(22);
    // The three contacts differ on purpose: one with first name and salutation, one with neither,
    // and one who belongs to another customer and must not be offered.
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME, BRIEFANREDE) values (1, '20001', 'Meier', "
                        "'Eva', 'Sehr geehrte Frau')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME) values (2, '20001', 'Kurz', null)"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME, BRIEFANREDE) values (3, '20002', 'Fremd', "
                        "'Otto', 'Hallo')"));
    // Payment term 2 and delivery term 4 are the numbers the quotation already carries, so their
    // texts must show after loading. Delivery term 7 is there to be picked later.
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNGAB) values (2, '14 Tage 2 % Skonto')"));
    exec(QStringLiteral("insert into LIEFERBED (NUMMER, BEZEICHNUNG) values (4, 'frei Haus')"));
    exec(QStringLiteral("insert into LIEFERBED (NUMMER, BEZEICHNUNG) values (7, 'ab Werk')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME, VORNAME) values (5, 'Berg', '')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME, VORNAME) values (6, 'Adler', 'Jan')"));
    // The old salutation makes it visible that choosing a contact replaces the text.
    exec(QStringLiteral("update ANGEBOTSTAMM set VERTRETERNR = 5, BRIEF_ANREDE = 'alt' where ANGEBOTNR = 22"));
    TFAngebot* f = oeffnen(QStringLiteral("22"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lcb_ZahlZiel->currentText(), QStringLiteral("14 Tage 2 % Skonto"));
    EXPECT_EQ(f->lcb_LieferBed->currentText(), QStringLiteral("frei Haus"));
    EXPECT_EQ(f->lcb_Vertreter->currentText(), QStringLiteral("Berg"));
    // The comma appears only when there is a first name: "Adler, Jan", but just "Berg" above.
    EXPECT_EQ(f->lcb_Vertreter->itemText(f->lcb_Vertreter->indexOfKey(6)), QStringLiteral("Adler, Jan"));

    // the drop-down offers only the contacts of the head's customer
    static_cast<QComboBox*>(f->cb_Ansprechpartner)->showPopup();
    f->cb_Ansprechpartner->hidePopup();
    // Sorted by name, although Kurz was inserted after Meier. The contact of customer 20002 is
    // left out.
    EXPECT_EQ(f->cb_Ansprechpartner->items(), (QStringList{QStringLiteral("Kurz"), QStringLiteral("Meier Eva")}));

    // The letter salutation is the stored one followed by the last name. Kurz has none, so the
    // text written for Meier before must be emptied and not kept.
    const struct {
        const char* name;
        const char* anrede;
    } faelle[] = {{"Meier Eva", "Sehr geehrte Frau Meier"}, {"Kurz", ""}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f->cb_Ansprechpartner->setCurrentIndex(f->cb_Ansprechpartner->findText(QLatin1String(fall.name)));
        // Setting the index in code does not close a drop-down list, so the handler for closing it
        // is called directly.
        f->cb_AnsprechpartnerCloseUp();
        EXPECT_EQ(text(QStringLiteral("select KUNDEANSPRECHPARTNER || '|' || coalesce(BRIEF_ANREDE, '') from "
                                      "ANGEBOTSTAMM where ANGEBOTNR = 22")),
                  QLatin1String(fall.name) + QLatin1Char('|') + QLatin1String(fall.anrede));
    }

    // a term picked in its lookup is written with the head
    const int ab = f->lcb_LieferBed->indexOfKey(7);
    ASSERT_GE(ab, 0);
    f->lcb_LieferBed->setCurrentIndex(ab);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to send the signal itself.
    emit f->lcb_LieferBed->activated(ab);
    ASSERT_TRUE(f->_Kopf_Speichern());
    EXPECT_EQ(text(QStringLiteral("select LIEFERBEDNR from ANGEBOTSTAMM where ANGEBOTNR = 22")), QStringLiteral("7"));

    // the head panels fold away and come back
    EXPECT_TRUE(f->pnl_Kopf->isVisibleTo(f));
    f->btn_KopfUmschaltenClick();
    // isVisibleTo asks about the panel itself relative to the window and does not depend on the
    // window really being on screen.
    EXPECT_FALSE(f->pnl_Kopf->isVisibleTo(f));
    EXPECT_EQ(f->btn_KopfUmschalten->toolTip(), QStringLiteral("Angebotskopfdaten einblenden"));
    f->btn_KopfUmschaltenClick();
    EXPECT_TRUE(f->pnl_Kopf->isVisibleTo(f));
    EXPECT_EQ(f->btn_KopfUmschalten->toolTip(), QStringLiteral("Angebotskopfdaten ausblenden"));
}

// Needs neither window nor database, because the colour comes from a static function. The date is
// passed in, so the result does not depend on the day the test runs.
TEST(Angebotsaufgaben, DueTimeColourAgainstTheStartOfToday)
{
    const QDate heute(2026, 12, 14);
    // The limit is midnight at the start of the day: 10:00 is after it, 00:00 is exactly on it,
    // and 23:59 on the day before is overdue. Without a due time the result is an invalid QColor,
    // meaning no colour.
    const struct {
        QDateTime termin;
        QColor farbe;
    } faelle[] = {{QDateTime(heute, QTime(10, 0)), QColor(128, 255, 128)},
                  {heute.startOfDay(), QColor(255, 255, 128)},
                  {QDateTime(heute.addDays(-1), QTime(23, 59)), QColor(255, 128, 128)},
                  {QDateTime(), QColor()}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.termin.toString().toStdString());
        EXPECT_EQ(TFAngebot::_Terminfarbe(fall.termin, heute), fall.farbe);
    }
}

// Checks that the grid really uses the due-time colour by calling its colour event for each row.
TEST_F(AngebotFenster, TasksPageColoursEachDueTime)
{
    kopf(23);
    // Each pair is a task number and an offset in days: task 1 is due in two days, task 2 was due
    // yesterday.
    for (const auto& [nr, tage] : {std::pair{1, 2}, std::pair{2, -1}})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, EMPFAENGER, ERLEDIGT, TERMIN, "
                            "AUFGABE_KZ) values (%1, 2, '23', 'TESTER', 'N', CURRENT_DATE + %2, 4)")
                 .arg(nr)
                 .arg(tage));
    TFAngebot* f = oeffnen(QStringLiteral("23"));
    ASSERT_TRUE(f);
    mv::comp::TwowDBGrid* g = f->grdAufgaben;
    ASSERT_EQ(g->Count(), 2);
    mv::comp::TwowDBGridColumn* spalte = g->Columns().ColumnByName(QStringLiteral("TERMIN"));
    ASSERT_TRUE(spalte && g->OnCalcCellColors);
    QStringList farben;
    for (int i = 0; i < g->Count(); ++i) {
        // The event receives no row number, so the data link has to be set to the row first.
        // Otherwise each call would judge the same record.
        g->DataLink().DisplayIndex = i;
        // Starts white, so a colour other than white can only come from the event.
        QBrush pinsel(Qt::white);
        QPen stift;
        QFont schrift;
        bool kontrast = true;
        g->OnCalcCellColors(*g, *spalte, pinsel, stift, schrift, kontrast);
        farben << g->GetAsStringByIndex(i, QStringLiteral("NUMMER")) + QLatin1Char(':') + pinsel.color().name();
    }
    // Sorted because the order of the tasks is not what is tested. #80ff80 is the same colour as
    // (128, 255, 128) in the test above.
    farben.sort();
    EXPECT_EQ(farben, (QStringList{QStringLiteral("1:#80ff80"), QStringLiteral("2:#ff8080")}));
}

// the article list in pick mode: the test's choice is the picked number
class ArtikellisteWahl : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz")
    Q_PROPERTY(QString Artikeltyp MEMBER Artikeltyp)
public:
    using mv::vcl::Form::Form;
    // Backs the property, so the opening window can set the article type by name.
    QString Artikeltyp;
};

// The article lookup and the list of reasons read data of their own while the tasks list is open,
// and neither may close it.
TEST_F(AngebotFenster, ArticleLookupsLeaveTheTasksListOpen)
{
    kopf(28);
    exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, EMPFAENGER, ERLEDIGT, TERMIN, "
                        "AUFGABE_KZ) values (1, 2, '28', 'TESTER', 'N', CURRENT_DATE + 1, 4)"));
    TFAngebot* f = oeffnen(QStringLiteral("28"));
    ASSERT_TRUE(f);
    // Makes sure that the list is filled beforehand; otherwise the checks at the end would say
    // nothing.
    ASSERT_EQ(f->grdAufgaben->Count(), 1);
    Formularregister().registrieren(QStringLiteral("TFArtListe"), [](QWidget* o) -> Form* {
        return mv::vcl::createForm<ArtikellisteWahl>(o);
    });
    mv::vcl::ModalTreiber t([](Form& d) {
        // Hands back a number that is not in the article master, so the window has to refuse it
        // after the lookup.
        _Auswahl_Geben(&d, TAuswahl(QStringLiteral("GIBTSNICHT")));
        d.setModalResult(mv::vcl::mrOk);
    });
    // an unknown article is refused without reloading the quotation; the
    // lookup has not closed the tasks list meanwhile
    f->btnStammartikelClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Artikel konnte nicht übernommen werden.\r\n(Artikel nicht "
                                                 "gefunden.)")))
        << m_boxen->texts().join('|').toStdString();
    EXPECT_TRUE(f->QAufgaben->active());
    EXPECT_EQ(f->grdAufgaben->Count(), 1);
    // the reasons for losing are read on their own as well
    f->cb_Absagegrund->showPopup();
    // Opening the drop-down is what makes the window read the reasons; closing it again leaves no
    // popup behind.
    f->cb_Absagegrund->hidePopup();
    EXPECT_TRUE(f->QAufgaben->active());
}

// the archive area as it answers through its interfaces: each
// records what it was told
struct ArchivProtokoll {
    // Static and shared by the helpers below, so that the order of calls across all of them can be
    // compared. It outlives a test and therefore has to be cleared at the start.
    static inline QStringList zeilen;
};

// the scan hand-over: the hand-over and the first pair of each row
bool scanNotieren(int gruppe, const QString&, const QString& nr, const QString& text,
                  const QList<TArchivIndexZeile>& zeilen)
{
    // nr and text go into one arg() call, so a percent sign inside the first is not taken for a
    // placeholder by a second call.
    ArchivProtokoll::zeilen << QStringLiteral("Scan %1|%2|%3").arg(gruppe).arg(nr, text);
    // Only the first pair of each row is noted, to keep the expected list short. value(0) returns
    // an empty pair for a row without pairs, so no index check is needed.
    for (const TArchivIndexZeile& z : zeilen)
        ArchivProtokoll::zeilen << QStringLiteral("Index %1|%2|%3=%4")
                                       .arg(z.Art)
                                       .arg(z.Position)
                                       .arg(z.Paare.value(0).first, z.Paare.value(0).second);
    return true;
}
// Implements the interface through which the window talks to the side bar and writes each call
// down.
class Seitenleiste : public mv::vcl::Form, public ISeitenleiste {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    void _DokuAblage_Aktualisieren(const QString& satz, int) override
    {
        ArchivProtokoll::zeilen << QStringLiteral("Ablage ") + satz;
    }
    // All six arguments are recorded, so the test sees exactly which group, case, column and
    // record the window passed on.
    void _DMS_Aktualisieren(int gruppe, int vorgang, int spalte, const QString& index, const QString& satz,
                            const QString& text) override
    {
        ArchivProtokoll::zeilen
            << QStringLiteral("DMS %1|%2|%3|%4|%5|%6").arg(gruppe).arg(vorgang).arg(spalte).arg(index, satz, text);
    }
};
// the rich-text editor of the article area: writes its text into the field
class Texteditor : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
public:
    using mv::vcl::Form::Form;
    // The window calls these setters by name, so all of them must exist, even those that do
    // nothing. Only the caption is kept, to show later which text was opened.
    Q_INVOKABLE void _Set_Caption(const QString& c) { caption = c; }
    Q_INVOKABLE void _Set_Titel(const QString&) {}
    Q_INVOKABLE void _Set_Hinweistext(const QString&) {}
    Q_INVOKABLE void _Set_Modus(int) {}
    Q_INVOKABLE void _Set_Text(const QString&) {}
    // Remembers which field of which dataset to write. An object that is not a DataSet ends up as
    // null, and the driver then cancels the form.
    Q_INVOKABLE void _Set_Datenfeld(QObject* d, const QString& f)
    {
        datensatz = qobject_cast<mv::db::DataSet*>(d);
        feld = f;
    }
    QString text, caption, feld;
    // Points to a dataset of the window; this form does not own it.
    mv::db::DataSet* datensatz = nullptr;
};

// Runs the same commands first without and then with the archive services, and compares everything
// passed to them.
TEST_F(AngebotFenster, CasesSideBarScanAndFilingReachTheArchiveThroughItsTypedSide)
{
    kopf(29);
    // These head values come back in the archive index further down, so the group, the project and
    // the date are set to fixed values.
    exec(QStringLiteral("update ANGEBOTSTAMM set DMS_GRUPPE_NR = 77, NAME = 'Muster GmbH', PROJEKTNR = 'P-9', "
                        "ERSTELLUNGSDATUM = '2026-03-02' where ANGEBOTNR = 29"));
    zeile(29, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    exec(QStringLiteral("insert into VORGANG (NUMMER, ZIEL_BELEG_ART, ZIEL_BELEG_NR) values (1, 'Angebot (Kunde)', "
                        "'29')"));
    // This quotation gets no case and is used at the end for the disabled button.
    kopf(30);
    ArchivProtokoll::zeilen.clear();

    // without the archive area's modules the commands say so
    Schnittstellen_Dokumente_Registrieren(Formularregister());
    TFAngebot* f = oeffnen(QStringLiteral("29"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->AdvGlowBtn_Vorgang->text(), QStringLiteral("Vorgang (1)"));
    EXPECT_TRUE(f->AdvGlowBtn_Vorgang->isEnabled());
    f->AdvGlowBtn_Vorgang->click();
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_DMS"))));
    m_boxen->clear();
    // The event is called directly, as the scan program would trigger it.
    f->qvFormData_ESB->OnGetIndexDataForScanSnap(f->qvFormData_ESB);
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_ExtendedSideBar"))));
    // Unlike the commands above, refreshing without a side bar passes silently: nothing is
    // recorded.
    f->qvFormData_ESB->ESB_Aktualisieren(0);
    EXPECT_TRUE(ArchivProtokoll::zeilen.isEmpty());

    // with it, each way reaches its routine
    static TDokumentenarchivAttrappe archiv;
    // The lambda captures nothing and the object is static, so neither depends on local variables
    // of this test once it has ended.
    archiv.Vorgaenge = [](const QString& art, const QString& nr) {
        ArchivProtokoll::zeilen << QStringLiteral("Vorgaenge %1|%2").arg(art, nr);
    };
    Schnittstellen().setzen<IDokumentenarchiv>(archiv);
    TArchivuebergabeAttrappe scan;
    scan.Scan = &scanNotieren;
    Formularregister().registrieren<Seitenleiste>(QStringLiteral("Tqv_ExtendedSideBar"));
    // A second window is opened because the first one was created before the side bar class was
    // registered.
    TFAngebot* g = oeffnen(QStringLiteral("29"));
    ASSERT_TRUE(g);
    // Opening the window may already have recorded calls; only the three commands below are to be
    // compared.
    ArchivProtokoll::zeilen.clear();
    g->AdvGlowBtn_Vorgang->click();
    g->qvFormData_ESB->ESB_Aktualisieren(0);
    g->qvFormData_ESB->OnGetIndexDataForScanSnap(g->qvFormData_ESB);
    // The refresh makes two calls, one for the filing and one for the archive with group 77, case
    // -1 and column 0. The scan passes on two head rows, marked K with position 0, and one row for
    // position 1, marked P; only the first pair of each is listed.
    EXPECT_EQ(ArchivProtokoll::zeilen,
              (QStringList{QStringLiteral("Vorgaenge Angebot (Kunde)|29"), QStringLiteral("Ablage 29"),
                           QStringLiteral("DMS 77|-1|0||29|Angebot: 29"), QStringLiteral("Scan 77|29|Angebot 29"),
                           QStringLiteral("Index K|0|ANGEBOT_DATUM=02.03.2026"),
                           QStringLiteral("Index K|0|KUNDE_NUMMER=20001"), QStringLiteral("Index P|1|ANFRAGE_POS=1")}))
        << ArchivProtokoll::zeilen.join('\n').toStdString();

    // a quotation without cases: the button is disabled
    g->edt_AngebotNr->setText(QStringLiteral("30"));
    g->btn_AktualisierenClick();
    EXPECT_EQ(g->AdvGlowBtn_Vorgang->text(), QStringLiteral("Vorgang"));
    EXPECT_FALSE(g->AdvGlowBtn_Vorgang->isEnabled());

    // the index of a printed quotation
    QString felder, werte;
    int gruppe = 0;
    // wertOder(false) gives false if the call failed, so a failure cannot pass. The opposite
    // default further down does the same for the case where false is expected.
    ASSERT_TRUE(m_angebot->_DMS_Indexdaten(29, QStringLiteral("PDF"), felder, werte, gruppe).wertOder(false));
    EXPECT_EQ(felder.split(';').size(), werte.split(';').size());
    // Empty values keep their semicolons. Each value has to stay at the place of its field name,
    // which is why the two counts are compared as well.
    EXPECT_EQ(werte, QStringLiteral("02.03.2026;;29;;;P-9;20001;Muster GmbH;;PDF"));
    EXPECT_EQ(gruppe, 77);
    EXPECT_FALSE(m_angebot->_DMS_Indexdaten(999, QStringLiteral("PDF"), felder, werte, gruppe).wertOder(true));
    // For an unknown quotation the output is cleared, so values of the previous one cannot be used
    // by mistake.
    EXPECT_TRUE(werte.isEmpty());
}

// Reaches the text editor in four ways: a title click, a double click in a cell, F2 in the grid
// and a double click in the footer. The text written there has to end up in the database each
// time.
TEST_F(AngebotFenster, TextFieldsOpenTheRichTextEditor)
{
    kopf(31);
    zeile(31, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    Formularregister().registrieren<Texteditor>(QStringLiteral("TFArtikelbez"));
    QStringList geoeffnet;
    mv::vcl::ModalTreiber t([&](Form& d) {
        auto* e = qobject_cast<Texteditor*>(&d);
        // Anything but an editor with a dataset is cancelled, so a window that does not pass its
        // field fails in the comparisons below.
        if (!e || !e->datensatz) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        geoeffnet << e->caption;
        // The dataset may already be in edit when the editor opens; edit() is called only when it
        // is not.
        if (!e->datensatz->isEditing())
            e->datensatz->edit();
        // The text contains the field name, so a value written to the wrong field would be
        // noticed.
        e->datensatz->fieldByName(e->feld).setAsString(QStringLiteral("neu: ") + e->feld);
        d.setModalResult(mv::vcl::mrOk);
    });
    TFAngebot* f = oeffnen(QStringLiteral("31"));
    ASSERT_TRUE(f);
    // a title click or a double click on a text cell of the rows
    f->grdAngebotPos->OnTitleClick(*f->grdAngebotPos, QStringLiteral("BEMERKUNG"));
    f->grdAngebotPos->OnDataDblClick(*f->grdAngebotPos, QStringLiteral("ARTIKELBEZ"));
    // other cells keep their own double click
    f->grdAngebotPos->OnDataDblClick(*f->grdAngebotPos, QStringLiteral("BMENGE"));
    // Read from the database without a save command in between, so closing the editor alone must
    // have stored the texts.
    EXPECT_EQ(text(QStringLiteral("select BEMERKUNG || '|' || ARTIKELBEZ from ANGEBOTPOS where ANGEBOTNR = 31")),
              QStringLiteral("neu: BEMERKUNG|neu: ARTIKELBEZ"));
    // F2 in the grid with the cursor in the description: its text editor
    exec(QStringLiteral("update ANGEBOTPOS set ARTIKELBEZ = 'alt' where ANGEBOTNR = 31"));
    // Loads "alt" into the window, so F2 has to write the text anew.
    f->btn_AktualisierenClick();
    {
        // The cell cursor counts columns as displayed, while Index() counts them as defined.
        // DisplayOrder lists the defined indexes in display order, so the place where the index is
        // found is the display column: an index found as third entry gives 2.
        const auto& folge = f->grdAngebotPos->Columns().DisplayOrder;
        const int bez = f->grdAngebotPos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ"))->Index();
        f->grdAngebotPos->SetCellCursorColumn(int(std::find(folge.begin(), folge.end(), bez) - folge.begin()));
    }
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(f->grdAngebotPos, &f2);
    EXPECT_EQ(text(QStringLiteral("select ARTIKELBEZ from ANGEBOTPOS where ANGEBOTNR = 31")),
              QStringLiteral("neu: ARTIKELBEZ"));
    // a double click into the footer text
    QMouseEvent klick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A text edit receives its mouse events through its viewport, so the double click has to be
    // sent there.
    QCoreApplication::sendEvent(f->red_Nachspann->viewport(), &klick);
    EXPECT_EQ(text(QStringLiteral("select NACHSPANN from ANGEBOTSTAMM where ANGEBOTNR = 31")),
              QStringLiteral("neu: NACHSPANN"));
    EXPECT_EQ(f->red_Nachspann->toPlainText(), QStringLiteral("neu: NACHSPANN"));
    // Four captions for five actions: the double click on the quantity must not have opened an
    // editor.
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("Bemerkung"), QStringLiteral("Artikelbezeichnung"),
                                      QStringLiteral("Artikelbezeichnung"), QStringLiteral("Nachspann")}));
    EXPECT_TRUE(berichtTexte().isEmpty()) << berichtTexte().join('\n').toStdString();
}

// Adds an additional-cost article through its two dialogs and checks its place, price, description
// and the new total.
TEST_F(AngebotFenster, AdditionalCostArticleGoesAfterTheCurrentRowWithItsDescription)
{
    Formulare_Preise_Registrieren(Formularregister());
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ, ARTBESCHR) values ('FRACHT', 40, "
                        "'P', 'Frachtkosten', 'je Sendung')"));
    // The price of 25 has been valid for ten days. The quotation's date is set to today below, so
    // it falls within that period.
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, WERTART, "
                        "PREISMENGE, GUELTIGVON, BERECHTYP, BERECHERLEDIGT, SKONTOFAEHIG, PREISART) values (3, 'P', "
                        "'FRACHT', ' ', 0, 1, 25, 'Preis', 1, CURRENT_DATE - 10, 'I', 'N', 'J', 'Zusatz')"));
    kopf(24);
    exec(QStringLiteral("update ANGEBOTSTAMM set ERSTELLUNGSDATUM = CURRENT_DATE where ANGEBOTNR = 24"));
    zeile(24, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    // Position 2 is left free, which lets the new row go between the two without changing their
    // numbers.
    zeile(24, 3, QStringLiteral("A"), QStringLiteral("A-3"));
    // rows and a customer with additional-cost articles: the button is shown red
    EXPECT_TRUE(m_angebot->_Zusatzartikel_Hinweis(24).wertOder(false));
    kopf(25);
    // A quotation without rows gives no hint. The default is true, so a failed call would show up
    // here as an error.
    EXPECT_FALSE(m_angebot->_Zusatzartikel_Hinweis(25).wertOder(true));

    TFAngebot* f = oeffnen(QStringLiteral("24"));
    ASSERT_TRUE(f);
    // the cursor on the first row: the article goes under POS 2
    f->QAngebotPos->first();
    bool gezeigt = false;
    mv::vcl::ModalTreiber t([&](Form& d) {
        if (d.className() == QLatin1String("TFZusatzkosten")) {
            // taken by a double click on the row
            auto* zusatz = d.findChild<mv::comp::TwowDBGrid*>(QStringLiteral("wwDBGrid1"));
            // Noted before the double click, because taking the row may close the form.
            gezeigt = zusatz->Count() == 1;
            zusatz->OnDblClick(*zusatz);
        } else if (d.className() == QLatin1String("TFArtikelMenge")) {
            d.findChild<QLineEdit*>(QStringLiteral("edt_Menge"))->setText(QStringLiteral("2"));
            d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"))->click();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->btnZusatzartikelClick();
    EXPECT_TRUE(gezeigt);
    // The article stands after the current row with the quantity 2 from the dialog and the price
    // 25 from the price list.
    EXPECT_EQ(text(QStringLiteral("select list(POS || ':' || ARTIKELNR || ':' || cast(BMENGE as integer) || ':' || "
                                  "cast(EINZELPREIS as integer), ' ') from (select * from ANGEBOTPOS where ANGEBOTNR = "
                                  "24 order by POS, NUMMER)")),
              QStringLiteral("1:A-1:1:10 2:FRACHT:2:25 3:A-3:1:10"))
        << berichtTexte().join('\n').toStdString() << m_boxen->texts().join('|').toStdString();
    // The description joins the article's name and its longer text with a carriage return.
    EXPECT_EQ(text(QStringLiteral("select ARTIKELBEZ from ANGEBOTPOS where ANGEBOTNR = 24 and POS = 2")),
              QStringLiteral("Frachtkosten\rje Sendung"));
    // 1 x 10 + 2 x 25 + 1 x 10 = 70.
    EXPECT_EQ(f->lbl_Angebotswert->text(), QStringLiteral("70,00"));

    // without a customer the user is told first
    exec(QStringLiteral("update ANGEBOTSTAMM set KUNDENNR = null where ANGEBOTNR = 24"));
    // The customer was removed in the database only, so the quotation is loaded again for the
    // window to notice.
    f->btn_AktualisierenClick();
    m_boxen->clear();
    f->btnZusatzartikelClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte wählen Sie zuerst einen Kunden aus.")));
}

// F3 swaps the two description columns, and a pre-calculation article can be assigned to the
// current row.
TEST_F(AngebotFenster, KeysSwapTheDescriptionColumnAndSetAPreCalculationArticle)
{
    kopf(26);
    zeile(26, 1, QStringLiteral("A"), QString());
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'V100', 'Gehäuse')"));
    TFAngebot* f = oeffnen(QStringLiteral("26"));
    ASSERT_TRUE(f);
    auto* de = f->grdAngebotPos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ"));
    auto* fremd = f->grdAngebotPos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"));
    ASSERT_TRUE(de && fremd);
    // Exactly one of the two columns is visible at any time; F3 exchanges them and a second press
    // goes back.
    EXPECT_TRUE(de->Visible() && !fremd->Visible());
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QCoreApplication::sendEvent(f->grdAngebotPos, &f3);
    EXPECT_TRUE(!de->Visible() && fremd->Visible());
    QCoreApplication::sendEvent(f->grdAngebotPos, &f3);
    EXPECT_TRUE(de->Visible() && !fremd->Visible());

    // F8: the picked pre-calculation article goes into a row without one at
    // once, replacing one only after the question
    QString wahl = QStringLiteral("V100");
    // The list class is replaced by VkListe, whose property hands over whatever wahl contains at
    // that moment.
    Formularregister().registrieren(QStringLiteral("TFVkArtListe"),
                                    [](QWidget* o) -> Form* { return mv::vcl::createForm<VkListe>(o); });
    mv::vcl::ModalTreiber t([&](Form& d) {
        // The choice is made by setting the list's property before the form closes; the other
        // forms are just confirmed.
        if (auto* l = qobject_cast<VkListe*>(&d))
            l->gewaehlt = QStringList{wahl};
        d.setModalResult(mv::vcl::mrOk);
    });
    f->_VkArtikel_Zuweisen();
    EXPECT_EQ(text(QStringLiteral("select ARTIKELNR from ANGEBOTPOS where ANGEBOTNR = 26")), QStringLiteral("V100"))
        << m_boxen->texts().join('|').toStdString() << berichtTexte().join('\n').toStdString();
    // The row has an article by now, so the second assignment asks. With No the chosen V200 must
    // not reach the row.
    m_boxen->answer(mv::vcl::mrNo);
    wahl = QStringLiteral("V200");
    f->_VkArtikel_Zuweisen();
    EXPECT_EQ(text(QStringLiteral("select ARTIKELNR from ANGEBOTPOS where ANGEBOTNR = 26")), QStringLiteral("V100"));
    EXPECT_TRUE(m_boxen->contains(
        QStringLiteral("Möchten Sie die aktuelle Angebotsposition durch den ausgewählten Artikel ersetzen?")));
}

// the foreign-text dialog of the article area: shows the text, OK takes it
class FremdtextDialog : public mv::vcl::Form {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // Static because each call creates a new form, and the texts have to be readable after that
    // form is gone.
    Q_INVOKABLE void _Text_Anfuegen(const QString& t) { gezeigt << t; }
    static inline QStringList gezeigt;
};

// Follows a customer's language to two places: the flag over the foreign-text column and the
// article description in that language.
TEST_F(AngebotFenster, ForeignDescriptionOfTheCustomersLanguageAndItsFlagOverTheColumn)
{
    // A plain red picture is made in memory and stored as a hexadecimal blob literal, so the flag
    // is recognised later by a single pixel and no picture file is needed.
    QPixmap rot(16, 16);
    rot.fill(Qt::red);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    rot.save(&puffer, "PNG");
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG, FLAGGE) values (7, 'EN', 'Englisch', "
                        "x'%1')")
             .arg(QString::fromLatin1(png.toHex())));
    // The two links use different keys: the customer names the language by its code "EN", while
    // the article text below refers to its number 7.
    exec(QStringLiteral("update KUNDEN set SPRACHE = 'EN' where KUNDENNR = '20001'"));
    exec(QStringLiteral("insert into ARTIKEL_BEZEICHNUNG (NUMMER, ARTIKELNR, SPRACHE, BEZEICHNUNG) values (1, 'A-1', "
                        "'7', 'Bearing')"));
    kopf(27);
    zeile(27, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    // Customer 20002 has no language and serves for the opposite case at the end.
    kopf(28, QStringLiteral("20002"));
    zeile(28, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    TFAngebot* f = oeffnen(QStringLiteral("27"));
    ASSERT_TRUE(f);
    auto* fremd = f->grdAngebotPos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"));
    ASSERT_TRUE(fremd);
    EXPECT_EQ(fremd->TitleImageIndex, 1);
    // The middle pixel is read, so scaling at the edges would not disturb the check.
    EXPECT_EQ(f->il_Titel->GetBitmap(1).toImage().pixelColor(8, 8), QColor(Qt::red));

    // the menu asks first: cancelled keeps the row as it was, OK writes it
    Formularregister().registrieren(QStringLiteral("TFFremdSprachTextUebernahme"),
                                    [](QWidget* o) -> Form* { return mv::vcl::createForm<FremdtextDialog>(o); });
    // The list is static and could still hold texts from another test.
    FremdtextDialog::gezeigt.clear();
    int antwort = mv::vcl::mrCancel;
    // The answer is read through the reference at each call, so changing the variable is enough to
    // go from cancel to OK.
    mv::vcl::ModalTreiber t([&](Form& d) { d.setModalResult(antwort); });
    QAction* menue = f->pm_Positionen->findChild<QAction*>(QStringLiteral("miFremdsprache"));
    ASSERT_TRUE(menue);
    EXPECT_EQ(menue->text(), QStringLiteral("Fremdsprachige Artikelbezeichnung zuweisen"));
    const QString gespeichert = QStringLiteral("select coalesce(ARTIKELBEZ_FREMDSPRACHE, '') from ANGEBOTPOS where "
                                               "ANGEBOTNR = 27");
    menue->trigger();
    EXPECT_EQ(FremdtextDialog::gezeigt, QStringList{QStringLiteral("Bearing")});
    // The text was offered but not confirmed, so the field is still empty.
    EXPECT_EQ(text(gespeichert), QString());
    antwort = mv::vcl::mrOk;
    menue->trigger();
    EXPECT_EQ(text(gespeichert), QStringLiteral("Bearing")) << berichtTexte().join('\n').toStdString();

    // without asking: a row being edited stays in edit, with the text written
    exec(QStringLiteral("update ANGEBOTPOS set ARTIKELBEZ_FREMDSPRACHE = null where ANGEBOTNR = 27"));
    // Commits the emptied field and reads the rows again, so the window does not go on with the
    // old text.
    festschreiben();
    f->_Positionen_Lesen();
    f->QAngebotPos->edit();
    f->_Fremdsprache_Zuweisen(false);
    // The text is in the database although the row is still being edited: it is stored without
    // ending the user's edit.
    EXPECT_TRUE(f->QAngebotPos->isEditing());
    EXPECT_EQ(text(gespeichert), QStringLiteral("Bearing"));
    // Still the two texts from the menu, so with false as argument no dialog was opened.
    EXPECT_EQ(FremdtextDialog::gezeigt.size(), 2);
    // Ends the open edit before another quotation is loaded into the same window.
    f->_Positionen_Speichern();

    // a customer without a language: no text, and the flag is gone
    f->edt_AngebotNr->setText(QStringLiteral("28"));
    f->btn_AktualisierenClick();
    // The image place stays and becomes transparent, so the column's image index remains valid.
    EXPECT_EQ(f->il_Titel->GetBitmap(1).toImage().pixelColor(8, 8).alpha(), 0);
    f->_Fremdsprache_Zuweisen(false);
    EXPECT_EQ(text(QStringLiteral("select coalesce(ARTIKELBEZ_FREMDSPRACHE, '') from ANGEBOTPOS where ANGEBOTNR = 28")),
              QString());
    EXPECT_TRUE(berichtTexte().isEmpty()) << berichtTexte().join('\n').toStdString();
}

// Tries three changes of customer: refused by the user, accepted, and to a number that does not
// exist.
TEST_F(AngebotFenster, ReplacingTheCustomerAsksFirstAndUnknownOnesAreRefused)
{
    kopf(9);
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART) values ('20003', 'ANDERE', 'Andere KG', "
                        "'Kunde')"));
    TFAngebot* f = oeffnen(QStringLiteral("9"));
    ASSERT_TRUE(f);
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(f->_Kunde_Setzen(QStringLiteral("20003")));
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR from ANGEBOTSTAMM where ANGEBOTNR = 9")), QStringLiteral("20001"));
    // After No the edit must show the stored number again and not the one that was tried.
    EXPECT_EQ(f->edt_KundenNr->text(), QStringLiteral("20001"));
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->_Kunde_Setzen(QStringLiteral("20003")));
    // The new customer's name goes into the head together with the number.
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR || '|' || NAME from ANGEBOTSTAMM where ANGEBOTNR = 9")),
              QStringLiteral("20003|Andere KG"));
    EXPECT_EQ(f->edt_KundenNr->text(), QStringLiteral("20003"));
    m_boxen->clear();
    // Yes is answered in advance, so the refusal below can only come from the unknown number and
    // not from the question.
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_FALSE(f->_Kunde_Setzen(QStringLiteral("99999")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Kunde konnte nicht gefunden werden.")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Kunde konnte nicht gefunden werden."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    // The customer set before is kept when the new one is not found.
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR from ANGEBOTSTAMM where ANGEBOTNR = 9")), QStringLiteral("20003"));
}

// Assigns one reason to all rows of a quotation, first declined and then confirmed.
TEST_F(AngebotFenster, ReasonForLosingGoesToEveryRowAfterTheQuestion)
{
    kopf(12);
    zeile(12, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    zeile(12, 2, QStringLiteral("A"), QStringLiteral("A-3"));
    exec(QStringLiteral("insert into ABSAGEGRUND (NUMMER, BEZEICHNUNG) values (4, 'Preis zu hoch')"));
    TFAngebot* f = oeffnen(QStringLiteral("12"));
    ASSERT_TRUE(f);
    // The reasons are read when the list opens. Without this step findData would not find number
    // 4.
    f->cb_Absagegrund->showPopup();
    f->cb_Absagegrund->hidePopup();
    f->cb_Absagegrund->setCurrentIndex(f->cb_Absagegrund->findData(4));
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_AbsagegrundZuweisenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTPOS where ABSAGENR = 4")), 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AbsagegrundZuweisenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = 12 and ABSAGENR = 4")), 2);
    // The selection is cleared after the assignment; -1 means that no entry is selected.
    EXPECT_EQ(f->cb_Absagegrund->currentIndex(), -1);
}

// Deletes a quotation with everything that belongs to it and checks which one the window shows
// afterwards.
TEST_F(AngebotFenster, DeletingRemovesRowsAndTasksAndMovesToThePreviousQuotation)
{
    kopf(10);
    kopf(11);
    zeile(11, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    // The task subject is text. "110" and "1" look similar to "11" and would be hit by a search
    // for part of the number, so they have to survive the deletion.
    for (const char* betreff : {"11", "110", "1"})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, ERLEDIGT, TERMIN) values ((select "
                            "coalesce(max(NUMMER), 0) + 1 from AUFGABEN), 2, '%1', 'N', current_timestamp)")
                 .arg(QLatin1String(betreff)));
    TFAngebot* f = oeffnen(QStringLiteral("11"));
    ASSERT_TRUE(f);
    // the tasks page shows exactly the quotation's own task
    EXPECT_EQ(f->lbl_AnzahlAufgaben->text(), QStringLiteral("Anzahl = 1"));

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_LoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTSTAMM where ANGEBOTNR = 11")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = 11")), 0);
    EXPECT_EQ(text(QStringLiteral("select list(BETREFF_TEXT) from (select BETREFF_TEXT from AUFGABEN order by "
                                  "NUMMER)")),
              QStringLiteral("110,1"));
    // After deleting 11 the window goes to 10, the next lower number.
    EXPECT_EQ(f->AngebotNr(), 10);

    // answering No keeps the quotation; with no previous one the form stays on it
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_LoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTSTAMM where ANGEBOTNR = 10")), 1);
    EXPECT_EQ(f->AngebotNr(), 10);
}

// --- the kind chooser -------------------------------------------------------------------------------

class Angebotsart : public AngebotFenster {
protected:
    // runs the chooser as the launcher does; its result
    int waehlen(const QString& kunde, int vorwahl, const std::function<void(TFAngebotAuswahl&)>& bedienen,
                QVariantMap& schnell)
    {
        // The chooser reads customers and articles from the database, so whatever the test has
        // just changed is committed first. Tests can therefore call waehlen directly after an
        // exec.
        festschreiben();
        mv::vcl::ModalTreiber t([&](Form& d) {
            if (auto* a = qobject_cast<TFAngebotAuswahl*>(&d))
                bedienen(*a);
        });
        // The result is 0 for no choice, 1 for a standard and 2 for a quick quotation. In the last
        // case the values are in schnell.
        return _Angebot_Auswahl(nullptr, schnell, kunde, vorwahl);
    }
    // The records a quick quotation needs. The article has unit number 4, so the test can tell
    // that MehNr comes from the article and not from a default.
    void divers()
    {
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART, DIVERSER_KUNDE) values ('29999', "
                            "'DIVERS', 'Diverse Kunden', 'Kunde', 'J')"));
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, GESPERRT, DIVERSER_ARTIKEL, MEHNR) "
                            "values (90, 'DIV', 'Diverses', 'N', 'J', 4)"));
    }
};

// The preselection asks for a quick quotation, but there is no customer for it. Accepting it gives
// 0, and only a switch to standard gives a result.
TEST_F(Angebotsart, WithoutMiscellaneousCustomersOnlyStandardCanBeChosen)
{
    QVariantMap schnell;
    // Starts as true, so the false expected below also proves that the chooser was opened.
    bool sichtbar = true;
    const int quick = waehlen(QString(), 1,
                              [&](TFAngebotAuswahl& a) {
                                  sichtbar = a.IP_DiverseKunden->isVisibleTo(&a);
                                  EXPECT_TRUE(a.rbSchnellangebot->isChecked());
                                  a.BtnOKClick();
                              },
                              schnell);
    EXPECT_FALSE(sichtbar);
    EXPECT_EQ(quick, 0);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    // The variable schnell is used again; a standard choice needs nothing from it.
    const int standard = waehlen(QString(), 1,
                                 [](TFAngebotAuswahl& a) {
                                     a.rbNormalangebot->click();
                                     EXPECT_FALSE(a.rbSchnellangebot->isChecked());
                                     a.BtnOKClick();
                                 },
                                 schnell);
    EXPECT_EQ(standard, 1);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// Checks the values a quick choice hands back, with the defaults for fields left alone or filled
// with unreadable text.
TEST_F(Angebotsart, QuickChoiceHandsBackCustomerArticleAndDefaults)
{
    divers();
    QVariantMap schnell;
    // untouched edits: quantity 1, price 0
    const int art = waehlen(QString(), 1, [](TFAngebotAuswahl& a) { a.BtnOKClick(); }, schnell);
    EXPECT_EQ(art, 2);
    EXPECT_EQ(schnell.value(QStringLiteral("KundenNr")).toString(), QStringLiteral("29999"));
    EXPECT_EQ(schnell.value(QStringLiteral("ArtikelNr")).toString(), QStringLiteral("DIV"));
    EXPECT_EQ(schnell.value(QStringLiteral("Menge")).toDouble(), 1.0);
    EXPECT_EQ(schnell.value(QStringLiteral("Einzelpreis")).toDouble(), 0.0);
    EXPECT_EQ(schnell.value(QStringLiteral("MehNr")).toInt(), 4);

    // unreadable numbers fall back the same way; "Abbrechen" clears the hand-over
    const int leer = waehlen(QString(), 1,
                             [](TFAngebotAuswahl& a) {
                                 // "x" is not a number, so the quantity goes back to 1 and the
                                 // choice is still accepted.
                                 a.AdvEdit_Menge->setText(QStringLiteral("x"));
                                 a.AdvEdit_Preis->setText(QString());
                                 a.BtnOKClick();
                             },
                             schnell);
    EXPECT_EQ(leer, 2);
    EXPECT_EQ(schnell.value(QStringLiteral("Menge")).toDouble(), 1.0);
    EXPECT_EQ(waehlen(QString(), 1, [](TFAngebotAuswahl& a) { a.BtnCancelClick(); }, schnell), 0);
    // Cancelling has to remove the values of the previous call, because the caller passes in the
    // same map again.
    EXPECT_FALSE(schnell.contains(QStringLiteral("KundenNr")));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// With a preset customer the list shows only that one, even though it is not flagged as
// miscellaneous and such a customer exists.
TEST_F(Angebotsart, PresetCustomerIsTheOnlyOneListedEvenWhenNotMiscellaneous)
{
    divers();
    QVariantMap schnell;
    QString titel;
    int zeilen = 0;
    const int art = waehlen(QStringLiteral("20001"), 1,
                            [&](TFAngebotAuswahl& a) {
                                titel = a.ip_Kunden->Title();
                                zeilen = a.grdDiverseKunden->Count();
                                a.BtnOKClick();
                            },
                            schnell);
    // The section changes its title as well, since it no longer lists miscellaneous customers.
    EXPECT_EQ(titel, QStringLiteral("Interessent / Kunde"));
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(art, 2);
    EXPECT_EQ(schnell.value(QStringLiteral("KundenNr")).toString(), QStringLiteral("20001"));

    // quick chosen but no miscellaneous article: nothing is made
    exec(QStringLiteral("update ARTIKEL set GESPERRT = 'J' where ARTIKELNR = 'DIV'"));
    // The only miscellaneous article is locked now. Accepting the quick choice then gives 0, the
    // same result as a cancel.
    EXPECT_EQ(waehlen(QStringLiteral("20001"), 1, [](TFAngebotAuswahl& a) { a.BtnOKClick(); }, schnell), 0);
}

} // namespace

#include "fangebot_test.moc"
