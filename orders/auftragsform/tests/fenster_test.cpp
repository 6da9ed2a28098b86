// The order form driven as a user does (offscreen, real database, message
// boxes and modal dialogs answered by the script): a new normal order for a
// customer with two positions printed as order confirmation to PDF, the
// search, the kinds (new and changed, with the refusals), the net value
// under display filters, the price-unit refusal, copy and delete, and the
// rights of the grid's keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>

#include "articles/daten/dataartikel.h"
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/griddialoge.h"
#include "components/griddialogs/inlineedit.h"
#include "core/data/aenderungen.h"
#include "core/globals.h"
#include "core/forms/satzfenster.h"
#include "core/framework/nachricht.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/testing/archivuebergabe_attrappe.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/seriennummern.h"
#include "orders/aktionen/reklamation.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/daten/dataauftrag.h"
#include "orders/auswahl/aufoffpos.h"
#include "orders/liste/aufliste.h"
#include "orders/dialoge/auftragneu.h"
#include "orders/dialoge/kleinedialoge.h"
#include "orders/dialoge/mengenkontrakt.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/screen.h"
#include "purchasing/daten/databestell.h"
#include "output/print/raveprintdialog.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/daten/datakunde.h"
#include "output/testing/druckfenstertest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dblookupcombobox.h"

// These registration functions are declared here by hand because they are plain free functions
// that fill a TFormularRegister. Each fixture or test calls the ones whose windows or interfaces
// it needs. What is left uncalled matters as much: several tests expect the message built by
// _Nicht_Enthalten_Text for a class that has not been registered, so adding a call to a shared
// SetUp can turn those tests red.
void Formulare_Auftragsform_Registrieren(TFormularRegister& r);
void Formulare_Auftragsdialoge_Registrieren(TFormularRegister& r);
void Formulare_Auftragsauswahl_Registrieren(TFormularRegister& r);
void Formulare_Bestellung_Registrieren(TFormularRegister& r);
void Formulare_Lieferschein_Registrieren(TFormularRegister& r);
void Formulare_Texte_Registrieren(TFormularRegister& r);
void Formulare_DispoVerkauf_Registrieren(TFormularRegister& r);
void Formulare_Auftragsbuchung_Registrieren(TFormularRegister& r);
void Formulare_Anforderung_Registrieren(TFormularRegister& r);
void Formulare_Seriennummern_Registrieren(TFormularRegister& r);
void Formulare_Auftragsliste_Registrieren(TFormularRegister& r);
void Formulare_Qualitaet_Registrieren(TFormularRegister& r);
void Formulare_Qualitaetsdaten_Registrieren(TFormularRegister& r);
void Schnittstellen_Qualitaet_Registrieren(TFormularRegister& r);
void Schnittstellen_Versand_Registrieren(TFormularRegister& r);
void Schnittstellen_Dokumente_Registrieren(TFormularRegister& r);
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
void Schnittstellen_Seriennummern_Registrieren(TFormularRegister& r);
void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister& r);
void Schnittstellen_Angebote_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);
void Schnittstellen_Einkauf_Registrieren(TFormularRegister& r);
void Formulare_Preise_Registrieren(TFormularRegister& r);

namespace {

// the price area's dialogs as the program registers them, opened by name;
// its data module stays unknown, as before
void preisdialogeRegistrieren()
{
    // The state before the call is remembered so that only an entry brought in by this
    // registration is taken out again. If T_dataPreise was already known to the register, it
    // stays.
    const bool modul = Formularregister().modulVorhanden(QStringLiteral("T_dataPreise"));
    Formulare_Preise_Registrieren(Formularregister());
    if (!modul)
        Formularregister().modulEntfernen(QStringLiteral("T_dataPreise"));
}

// whether a modal form is of the named class of another area
bool ist(const mv::vcl::Form& d, const char* klasse)
{
    // The class is compared by its name as a string, so the tests need no header of the other
    // area. The price of this is that a renamed class is noticed at run time only: the driver
    // falls through to its cancelling branch and the expectations after it fail.
    return d.className() == QLatin1String(klasse);
}

// a part of another area's window, by its component name
template <class T>
T* teil(const mv::vcl::Form& d, const char* name)
{
    // findChild looks through all levels below the form and also returns null when a child of that
    // name has another type. The check does not stop the test, because a fatal gtest assertion
    // needs a function returning void. The null pointer is therefore handed on to the caller after
    // the component's name has been reported.
    T* t = d.findChild<T*>(QLatin1String(name));
    EXPECT_NE(t, nullptr) << name;
    return t;
}

// the archive area's module, by whose presence the filing after print
// files at all; keeps what was filed (through the archive's side of the
// hand-over)
class TAuftragsablage : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The list is static because the register creates and hands out the module itself, while the
    // filing callback and the test need one place they can both reach without the instance. Its
    // content would survive into the next test, so the test that fills it also clears it.
    static inline QStringList abgelegt;
};

// The base of every fixture here. It sets up the data modules, the registered windows, customer
// 10001 and the articles A-100 and A-200, and offers helpers that write orders and positions
// straight into the database. Tests usually prepare rows by SQL, open the form on them, act
// through its controls and then read the database again. NeuerBeleg and Positionsdialoge extend it
// with an order of their own.
class Auftragsfenster : public mv::testing::DruckFensterTest {
protected:
    Auftragsfenster() : DruckFensterTest(QStringLiteral(MV_AUFTRAGSFORM_PROJECTS)) {}
    void SetUp() override
    {
        // The base set-up comes first because the inserts further down already go through exec,
        // which is inherited like scalar and the message box script m_boxen.
        DruckFensterTest::SetUp();
        // The data modules exist before any form is created and outlive the forms: TearDown frees
        // the forms first and resets the modules afterwards.
        m_auftrag = std::make_unique<T_dataAuftrag>();
        m_artikel = std::make_unique<T_dataArtikel>();
        m_kunde = std::make_unique<T_dataKunde>();
        Formulare_Auftragsform_Registrieren(Formularregister());
        Formulare_Auftragsdialoge_Registrieren(Formularregister());
        // The interface registrations let the order form reach other areas by name. The services
        // obtained through them are given back in TearDown by Dienste_Freigeben.
        Schnittstellen_Qualitaet_Registrieren(Formularregister());
        Schnittstellen_Versand_Registrieren(Formularregister());
        Schnittstellen_Dokumente_Registrieren(Formularregister());
        Schnittstellen_Lager_Registrieren(Formularregister());
        Schnittstellen_Seriennummern_Registrieren(Formularregister());
        Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
        Schnittstellen_Angebote_Registrieren(Formularregister());
        Schnittstellen_Auftraege_Registrieren(Formularregister());
        Schnittstellen_Einkauf_Registrieren(Formularregister());
        // The form writes this name into a new order as BEARBEITER, which the first test checks.
        // It is a program-wide variable, so TearDown clears it.
        Aktueller_Anwendername = QStringLiteral("Anna Muster");
        // Customer 10001 is the one that auftrag() puts into each head. The tests compare its
        // name, country, postal code and town literally, for example "D 89073 Ulm", so a change
        // here has to be followed there.
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, STRASSE, LAND, PLZ, ORT) values ('10001', "
                            "'ALPHA', 'Alpha Maschinenbau GmbH', 'Industriestraße 12', 'D', '89073', 'Ulm')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('A-100', 1, 'E', "
                            "'Welle')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('A-200', 2, 'E', "
                            "'Flansch')"));
    }
    void TearDown() override
    {
        // The driver is removed before the forms go, so that no script of the finished test
        // answers a dialog while the windows are being taken down.
        mv::vcl::Form::setModalDriver(nullptr);
        // The list holds guarded pointers. A window that the test has already destroyed reads as
        // null and is skipped, so a test may free a form itself although it is still listed here.
        for (mv::vcl::Form* f : m_formen)
            if (f)
                f->free();
        // Outstanding work is run off between freeing the forms and resetting the modules, while
        // the data modules still exist. The modules then go in the reverse order of their
        // creation.
        abarbeiten();
        m_kunde.reset();
        m_artikel.reset();
        m_auftrag.reset();
        Aktueller_Anwendername.clear();
        Schnittstellen().Dienste_Freigeben();
        DruckFensterTest::TearDown();
    }
    // Opens the order form through the register, as the program does, and lists it for TearDown.
    // The key is an order number as text; with the default empty key the form starts without an
    // order. Several forms may be open at once, and some tests rely on that.
    TFAuftrag* oeffnen(const QString& schluessel = QString())
    {
        // The key travels through a program-wide variable that is read while the form is being
        // created. It has to be set directly before erzeugen and cleared directly after it;
        // otherwise the next window created without a key would pick up this order.
        Formular_Schluessel = schluessel;
        auto* f = qobject_cast<TFAuftrag*>(Formularregister().erzeugen(QStringLiteral("TFAuftrag"), nullptr));
        Formular_Schluessel.clear();
        EXPECT_NE(f, nullptr);
        f->show();
        // The form has no parent, so this list is what gets it freed at the end of the test.
        m_formen << f;
        return f;
    }
    // the kind dialog takes the option of the code; the print dialog writes
    // the document; other modal forms are cancelled
    static void treiber(const char* option)
    {
        // The option is copied into a QString and captured by value, because the driver stays
        // installed long after this function has returned.
        const QString name = QLatin1String(option);
        mv::vcl::Form::setModalDriver([name](mv::vcl::Form& d) {
            if (auto* neu = qobject_cast<TFAuftragNeu*>(&d)) {
                // The option has to be the object name of a radio button in the kind dialog. It is
                // ticked before the accept button is clicked, since the dialog takes over whatever
                // is ticked at that moment.
                neu->findChild<QRadioButton*>(name)->setChecked(true);
                neu->btn_Uebernehmen->click();
                return;
            }
            if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d)) {
                // The output page is chosen before the start button is pressed, so the print goes
                // into a document file, which pdfDateien() can then find.
                dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
                dialog->btn_Start->click();
                return;
            }
            // Any dialog not expected above is closed with cancel. Without an answer a modal
            // dialog would wait for a user and the run would hang.
            d.setModalResult(mv::vcl::mrCancel);
        });
    }
    // Writes an order head directly, without the form's own logic. The three flags start as 'N'
    // whatever the type text says, so a test that needs a real stock, contract or delivery
    // schedule order has to set the matching flag with an update of its own. The customer is fixed
    // at 10001.
    void auftrag(int nr, const char* typ = "Auftrag")
    {
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, NAME, ADRESSE_VERSION, RAKZ, "
                            "LAGERAUF, REKLAMATION) values (%1, '%2', '10001', 'Alpha Maschinenbau GmbH', 1, 'N', 'N', "
                            "'N')")
                 .arg(nr)
                 .arg(QLatin1String(typ)));
    }
    // Writes a position directly. nummer is the record's key, pos the number shown to the user.
    // Quantity and price unit are 1 and the discount is 0, so price, SUMME and BESTELLWERT agree:
    // a price of 50 gives 50 in all three. weiteres names further columns and werte their SQL
    // values, text already in quotes; both lists need the same length.
    void position(int nummer, int auftrag, int pos, double preis, const QString& weiteres = QString(),
                  const QString& werte = QString())
    {
        // arg() fills the lowest numbered marker first, so the calls below have to run in the
        // order %1 to %6. The marker %5 appears three times and one call fills all of them. The
        // extra column list must not contain a marker of its own, or the following values would
        // shift.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, BMENGE, EINZELPREIS, PREISMENGE, "
                            "RABATT, SUMME, BESTELLWERT, ARTIKELNR%1) values (%2, %3, %4, 'A', 1, %5, 1, 0, %5, %5, "
                            "'A-100'%6)")
                 .arg(weiteres.isEmpty() ? QString() : QStringLiteral(", ") + weiteres)
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(preis)
                 .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
    }
    // Reads a field of the stored head, not of the form's dataset. Edits that are still pending in
    // the form do not show here, which is why many tests call _Speichern_Ausstehend() before they
    // use it.
    QVariant kopf(int nr, const char* feld)
    {
        return scalar(QStringLiteral("select %1 from AUFSTAMM where AUFTRAGNR = %2").arg(QLatin1String(feld)).arg(nr));
    }
    // Adds an article line of kind 'A' through the form's own method, then stores it. The seventh
    // argument is the quantity and the ninth the price; the others are neutral values. The result
    // is false when the form refused the line, and then nothing is posted.
    bool neuePosition(TFAuftrag* f, int pos, const char* artikel, const char* bez, double menge, double preis)
    {
        if (!f->_Neue_AuftragPos(pos, 0, 0, QLatin1String(artikel), QLatin1String(bez), QString(), menge, 1, preis, 1,
                                 0, QString(), QStringLiteral("A"), QStringLiteral("J"), QString(), 0, 0, QString(), 0,
                                 QString(), -1, 0))
            return false;
        // _Neue_AuftragPos leaves the new record unposted so that its caller can still look at it
        // or change it. The percent line test reads the calculated price in exactly that state.
        f->QAufpos->post();
        return true;
    }

    // The modules are owned here and not by a form. They have to stay alive as long as any form of
    // the test is open.
    std::unique_ptr<T_dataAuftrag> m_auftrag;
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataKunde> m_kunde;
    QList<QPointer<mv::vcl::Form>> m_formen;
};

// Follows one order from its creation to the printed document: an empty form, the kind dialog, the
// customer typed into the head, two positions, the print. Each stage builds on the one before, so
// the later figures hold only while the quantities and prices stay as they are: 10 × 25 + 2 ×
// 12.50 = 275.
TEST_F(Auftragsfenster, NewNormalOrderForACustomerWithTwoPositionsPrintedAsOrderConfirmation)
{
    berichtAnbieten(900, QStringLiteral("AB"), QStringLiteral("Auftragsbestätigung"));
    TFAuftrag* f = oeffnen();
    // without a key the form shows no order
    EXPECT_EQ(f->Auftragsnummer(), 0);
    EXPECT_FALSE(f->panKopfdaten->isEnabled());
    EXPECT_FALSE(f->btn_print1->isEnabled());

    treiber("AdvOfficeRBtn_Normal");
    f->btn_new1->click();
    const int nr = f->Auftragsnummer();
    // The message boxes shown so far are added to the failure text. When no order comes about, the
    // reason usually stands there and nowhere else.
    ASSERT_GT(nr, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->edt_suchtxt->text(), QString::number(nr));
    EXPECT_EQ(f->lbl_AuftragTyp->text(), QStringLiteral("Auftrag"));
    EXPECT_TRUE(f->panKopfdaten->isEnabled());
    EXPECT_EQ(kopf(nr, "BEARBEITER").toString(), QStringLiteral("Anna Muster"));

    // the customer number typed into the head takes the customer's data over
    f->qryAufstamm->edit();
    // setText takes the value the way an input field would, so the field's own handling of typed
    // text runs. The blanks around the number are deliberate: the customer is found all the same,
    // and the stored number further down is the bare 10001.
    f->qryAufstamm->fieldByName(QStringLiteral("KUNDENUM")).setText(QStringLiteral(" 10001 "));
    EXPECT_EQ(f->qryAufstamm->fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Alpha Maschinenbau GmbH"));
    // The line is put together from three columns of the customer: LAND 'D', PLZ '89073' and ORT
    // 'Ulm'.
    EXPECT_EQ(f->qryAufstamm->fieldByName(QStringLiteral("PLZ_ORT")).asString(), QStringLiteral("D 89073 Ulm"));

    ASSERT_TRUE(neuePosition(f, 1, "A-100", "Welle", 10, 25));
    // The article is given in lower case and the stored line is expected to read A-200, so the
    // number is brought into the spelling of the article table on the way.
    ASSERT_TRUE(neuePosition(f, 2, "a-200", "Flansch", 2, 12.5));
    EXPECT_EQ(f->QAufpos->recordCount(), 2);
    // The positions carry the customer number themselves. It reaches them from the head that was
    // changed just before, without any explicit save of the head in this test.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and KUNDENNR = '10001'").arg(nr))
                  .toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR from AUFPOS where AUFTRAGNR = %1 and AUFPOS = 2").arg(nr))
                  .toString(),
              QStringLiteral("A-200"));
    // the first order of each article
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and ERSTAUFTRAG = 'J'").arg(nr))
                  .toInt(),
              2);

    treiber("AdvOfficeRBtn_Normal");
    f->btn_print1->click();
    // No save is called before this read. The net value is in the database because printing stores
    // the pending head first, so the document and the stored order cannot differ.
    EXPECT_DOUBLE_EQ(kopf(nr, "NETTOSUMME").toDouble(), 275.0);
    EXPECT_EQ(kopf(nr, "KUNDENUM").toString(), QStringLiteral("10001"));
    const QStringList pdfs = pdfDateien();
    // Exactly one file is expected; the message boxes and the collected error reports explain a
    // miss. The assertion has to stop the test here, because the next line takes the first element
    // of the list.
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    // The text is searched for pieces from the head, both positions, the total in German notation
    // and the title of the offered report. This shows that the document was filled with this
    // order's data, without tying the test to the layout.
    for (const QString& s : {QString::number(nr), QStringLiteral("Alpha Maschinenbau GmbH"), QStringLiteral("A-100"),
                             QStringLiteral("A-200"), QStringLiteral("275,00"), QStringLiteral("Auftragsbestätigung")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // the first confirmation stamps its date
    EXPECT_EQ(kopf(nr, "AUFBESTDAT").toDate(), QDate::currentDate());
    EXPECT_EQ(kopf(nr, "AUFBESTSTATUS").toInt(), 2);
}

// Calls the handler that the order form hangs into the print dialog for the step after printing,
// without really printing. It runs three times: with no archive module, with one but without a
// document, and with both. The archive's side is replaced by a callback that only keeps what it is
// given.
TEST_F(Auftragsfenster, APrintedDocumentIsFiledWithTheOrderIndexOnlyWhileTheArchiveIsThere)
{
    auftrag(4712);
    // The group 7 and the order reference PO-9 come back further down as the fifth part of the
    // filing and in its index values.
    exec(QStringLiteral("update AUFSTAMM set DMS_GRUPPE_NR = 7, BESTELLNR = 'PO-9' where AUFTRAGNR = 4712"));
    TFAuftrag* f = oeffnen(QStringLiteral("4712"));
    // the print dialog is set up and cancelled
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    // The dialog object stays with the form after the cancel, and its handler is set. This is what
    // makes it possible to call the handler by hand.
    f->btn_print1->click();
    ASSERT_NE(f->RavePrintDialog, nullptr);
    ASSERT_TRUE(f->RavePrintDialog->OnAfterDokToDMS);
    // Cleaning up in a destructor also covers the early return of a failed ASSERT. The module has
    // to leave the register, or later tests in the same process would find an archive. It is
    // deleted before its entry is removed, because the entry is the way to reach it.
    struct Aufraeumen {
        ~Aufraeumen()
        {
            delete Formularregister().modul(QStringLiteral("TDM_DMS"));
            Formularregister().modulEntfernen(QStringLiteral("TDM_DMS"));
            TAuftragsablage::abgelegt.clear();
        }
    } aufraeumen;
    TArchivuebergabeAttrappe archiv;
    archiv.Ablage = [](const QString& ticket, const QString& datei, int klasse, const QString& satz, int gruppe,
                       const QString& felder, const QString& werte) {
        // The seven arguments are joined with '|' so that one string comparison covers a whole
        // filing. The field and value lists use ';' inside, so splitting at '|' gives seven parts
        // again.
        TAuftragsablage::abgelegt << QStringList{ticket, datei, QString::number(klasse), satz, QString::number(gruppe),
                                                 felder, werte}
                                         .join(QLatin1Char('|'));
    };
    mv::report::Project projekt;
    mv::report::ReportSystem system;
    // The last argument tells the handler whether the document really came into being. All others
    // stay the same for the three calls, so the differences in the result come from this flag and
    // from the module.
    const auto ablegen = [&](bool vorhanden) {
        f->RavePrintDialog->OnAfterDokToDMS(*f->RavePrintDialog, projekt, system, nullptr, QStringLiteral("PDF"),
                                            QStringLiteral("T-1"), QStringLiteral("/ablage/T-1.pdf"), 4, vorhanden);
    };

    // without the archive nothing is filed and nothing is said
    const qsizetype boxen = m_boxen->texts().size();
    // Only the number of message boxes is compared here. That nothing was filed either follows
    // later: after the next call the list holds exactly one entry, and it was not cleared in
    // between.
    ablegen(true);
    EXPECT_EQ(m_boxen->texts().size(), boxen);

    // The presence of the name TDM_DMS in the register is what switches the filing on. The class
    // behind it does nothing in this test.
    Formularregister().modulRegistrieren<TAuftragsablage>(QStringLiteral("TDM_DMS"));
    // a document that did not come is handed over without an index, so that
    // the archive removes the marker it left for it (it files only what is
    // there)
    ablegen(false);
    ASSERT_EQ(TAuftragsablage::abgelegt.size(), 1);
    // Ticket, file and class are passed on, while the record is empty, the group is 0 and both
    // lists are empty. This is the form of a filing without index.
    EXPECT_EQ(TAuftragsablage::abgelegt.first(), QStringLiteral("T-1|/ablage/T-1.pdf|4||0||"));
    TAuftragsablage::abgelegt.clear();
    ablegen(true);
    ASSERT_EQ(TAuftragsablage::abgelegt.size(), 1);
    const QStringList teile = TAuftragsablage::abgelegt.first().split(QLatin1Char('|'));
    ASSERT_EQ(teile.size(), 7) << TAuftragsablage::abgelegt.first().toStdString();
    // under the order number in its archive group
    EXPECT_EQ(teile.mid(0, 5), (QStringList{QStringLiteral("T-1"), QStringLiteral("/ablage/T-1.pdf"),
                                            QStringLiteral("4"), QStringLiteral("4712"), QStringLiteral("7")}));
    // Eleven names separated by semicolons, with KUNDEN_NAME standing there twice. The values in
    // the next part follow the same order, so a field added here needs its value at the same place
    // there.
    EXPECT_EQ(teile[5], QStringLiteral("Auftrag_NUMMER;KUNDEN_NUMMER;BESTELL_NUMMER;PROJEKT_NUMMER;"
                                       "RAHMENAUFTRAG_NUMMER;BESTELL_DATUM;AUFTRAGSBESTÄTIGUNG_DATUM;"
                                       "ABRUFAUFTRAG_NUMMER;KUNDEN_NAME;KUNDEN_NAME;AUSGABE_FORMAT"));
    // Only the beginning and the end of the values are compared: the order, the customer and the
    // customer's reference match the first three names, the output format the last one.
    EXPECT_TRUE(teile[6].startsWith(QStringLiteral("4712;10001;PO-9;"))) << teile[6].toStdString();
    EXPECT_TRUE(teile[6].endsWith(QStringLiteral(";PDF"))) << teile[6].toStdString();
}

// The cases run on one form and depend on their order. "12a" is refused before anything is looked
// up, so 4711 from the first case stays on the screen. The unknown 4712 is a proper number, and
// there the form ends up without an order.
TEST_F(Auftragsfenster, SearchOpensTheTypedOrderAndRefusesWrongNumbers)
{
    auftrag(4711);
    position(1, 4711, 1, 10);
    TFAuftrag* f = oeffnen();
    const struct {
        const char* eingabe;
        int auftrag;
        const char* meldung;
    } faelle[] = {
        {"4711", 4711, nullptr},
        {"12a", 4711, "Die eingegebene Auftragsnummer \"12a\" hat ein ungültiges Format."},
        {"4712", 0, "Auftragsnummer ist nicht vorhanden."},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.eingabe);
        // Clearing the boxes in each round keeps a message of an earlier case from satisfying a
        // later one. The first case even demands that no box appears at all.
        m_boxen->clear();
        f->edt_suchtxt->setText(QLatin1String(c.eingabe));
        f->_Auftrag_Suchen();
        EXPECT_EQ(f->Auftragsnummer(), c.auftrag);
        if (c.meldung)
            EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(c.meldung))) << m_boxen->texts().join('|').toStdString();
        else
            EXPECT_EQ(m_boxen->count(), 0);
    }
    // opened by key; previous and next stay on the only order
    TFAuftrag* g = oeffnen(QStringLiteral("4711"));
    EXPECT_EQ(g->Auftragsnummer(), 4711);
    EXPECT_EQ(g->QAufpos->recordCount(), 1);
    // With a single order in the database there is nothing after it and nothing before it. Both
    // buttons have to leave the order as it is and must not empty the form.
    g->btn_next1->click();
    EXPECT_EQ(g->Auftragsnummer(), 4711);
    g->btn_prev1->click();
    EXPECT_EQ(g->Auftragsnummer(), 4711);
}

// Creates one order per kind in the same form and reads the type text and the flag from the
// database. The flag is a column name, so each row says which column the kind has to set to 'J':
// both stock kinds use LAGERAUF, the contract uses RAKZ.
TEST_F(Auftragsfenster, StockKindsFromTheFormSetTheStockFlag)
{
    TFAuftrag* f = oeffnen();
    const struct {
        const char* option;
        const char* typ;
        const char* flagge;
    } faelle[] = {
        {"AdvOfficeRBtn_Teilesatz", "Lagerauftrag Teilesatz", "LAGERAUF"},
        {"AdvOfficeRBtn_Tank", "Lagerauftrag Tank", "LAGERAUF"},
        {"AdvOfficeRBtn_Mengenkontrakt", "Mengenkontrakt", "RAKZ"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.typ);
        treiber(c.option);
        f->btn_new1->click();
        const int nr = f->Auftragsnummer();
        ASSERT_GT(nr, 0);
        EXPECT_EQ(kopf(nr, "AUFTRAGTYP").toString(), QLatin1String(c.typ));
        EXPECT_EQ(kopf(nr, c.flagge).toString(), QStringLiteral("J"));
        EXPECT_EQ(f->lbl_AuftragTyp->text(), QLatin1String(c.typ));
    }
    // the contract shows its term
    EXPECT_FALSE(f->dbRaLaufzeitVon->isHidden());
}

// Order 100 has a disposed position and order 200 has none. The first is used for the refusal that
// applies to the whole order, the second for the refusals that depend on the chosen target kind
// and finally for a change that is allowed.
TEST_F(Auftragsfenster, KindChangeIsRefusedAfterDispositionAndToComplaintKinds)
{
    auftrag(100);
    position(1, 100, 1, 10, QStringLiteral("DISPONIERT"), QStringLiteral("'J'"));
    auftrag(200);
    position(2, 200, 1, 10);
    TFAuftrag* f = oeffnen(QStringLiteral("100"));
    // The kind chosen here would be a permitted one. The refusal therefore comes from the disposed
    // position and not from the choice.
    treiber("AdvOfficeRBtn_Lager");
    f->lbl_TypAendern->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Disposition mindestens einer Auftragsposition wurde bereits "
                                                 "durchgeführt.\r\nEine Änderung des Auftragstyps ist deshalb nicht "
                                                 "mehr möglich.")));
    EXPECT_EQ(kopf(100, "AUFTRAGTYP").toString(), QStringLiteral("Auftrag"));

    f->edt_suchtxt->setText(QStringLiteral("200"));
    f->_Auftrag_Suchen();
    for (const auto& [option, text] :
         {std::pair{"AdvOfficeRBtn_Reklamation", "Der Auftragstyp kann nicht auf Reklamationsauftrag geändert werden."},
          std::pair{"AdvOfficeRBtn_ReklamationIntern",
                    "Der Auftragstyp kann nicht auf Reklamationsauftrag Intern geändert werden."}}) {
        // Both complaint texts begin alike, so the boxes are cleared for each option. Otherwise
        // the driver's second choice could not be told from its first by a look into the list.
        m_boxen->clear();
        treiber(option);
        f->lbl_TypAendern->click();
        EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(text)));
        EXPECT_EQ(kopf(200, "AUFTRAGTYP").toString(), QStringLiteral("Auftrag"));
    }
    // a normal order into a tank stock order: LAGERAUF and no other flag
    treiber("AdvOfficeRBtn_Tank");
    f->lbl_TypAendern->click();
    EXPECT_EQ(kopf(200, "AUFTRAGTYP").toString(), QStringLiteral("Lagerauftrag Tank"));
    EXPECT_EQ(kopf(200, "LAGERAUF").toString(), QStringLiteral("J"));
    // The change has to leave exactly one kind flag set. A flag left over from an earlier kind, or
    // set in addition, would make the order count as two kinds at once.
    for (const char* flagge : {"RAKZ", "KANBAN", "ABRUFAUF", "REPARATUR", "ERSTMUSTER", "LIEFERPLANAUFTRAG"})
        EXPECT_EQ(kopf(200, flagge).toString(), QStringLiteral("N")) << flagge;
}

// Position 1 over 100 is delivered and gets hidden by the filter, position 2 over 50 stays
// visible. The net value has to be formed over all positions of the order and not over the rows
// that the dataset shows at the moment.
TEST_F(Auftragsfenster, HiddenDeliveredPositionsStillCountInTheNetValue)
{
    auftrag(300);
    position(1, 300, 1, 100, QStringLiteral("LIEFMENGE"), QStringLiteral("1"));
    position(2, 300, 2, 50);
    exec(QStringLiteral("update AUFPOS set LIEFERKZ = 'J' where NUMMER = 1"));
    TFAuftrag* f = oeffnen(QStringLiteral("300"));
    ASSERT_EQ(f->QAufpos->recordCount(), 2);
    // The click toggles the filter for delivered positions. Both counts next to it have to follow:
    // one row hidden, two rows in all.
    f->cb_AnzeigeGeliefert->click();
    ASSERT_EQ(f->QAufpos->recordCount(), 1);
    EXPECT_EQ(f->lbl_AnzahlAufposAusgeblendet->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lbl_AnzahlAufposGesamt->text(), QStringLiteral("2"));
    // 10 % discount on the shown position: 100 + 45
    f->QAufpos->edit();
    // After the filter the only record left is position 2, so no search is needed before the edit.
    // Ten percent off 50 gives 45, and the head shows 100 + 45 = 145 at once, even before the
    // position is posted.
    f->QAufpos->fieldByName(QStringLiteral("RABATT")).setAsDouble(10);
    EXPECT_DOUBLE_EQ(f->QAufpos->fieldByName(QStringLiteral("BESTELLWERT")).asDouble(), 45.0);
    EXPECT_DOUBLE_EQ(f->qryAufstamm->fieldByName(QStringLiteral("NETTOSUMME")).asDouble(), 145.0);
    f->QAufpos->post();
    f->_Speichern_Ausstehend();
    EXPECT_DOUBLE_EQ(kopf(300, "NETTOSUMME").toDouble(), 145.0);
    // "Alle Positionen anzeigen" shows both again
    f->btn_AnzeigeAlle->click();
    EXPECT_EQ(f->QAufpos->recordCount(), 2);
}

// A price unit of 0 would be a division by zero in the line's value. The message has to come when
// the field is changed and again when saving is tried, which is why the texts are counted (1, then
// 2) and not merely searched.
TEST_F(Auftragsfenster, APositionWithoutPriceUnitIsNotSaved)
{
    auftrag(400);
    position(1, 400, 1, 20);
    TFAuftrag* f = oeffnen(QStringLiteral("400"));
    f->QAufpos->edit();
    f->QAufpos->fieldByName(QStringLiteral("PREISMENGE")).setAsDouble(0);
    const QString meldung = QStringLiteral("Die Preismenge darf nicht 0 sein\r\noder fehlen. Bitte korrigieren.");
    EXPECT_EQ(m_boxen->texts().count(meldung), 1);
    f->_Aufpos_Speichern();
    EXPECT_EQ(m_boxen->texts().count(meldung), 2);
    // The database still holds the unit 1 from the set-up, and the record stays in edit mode so
    // that the user can correct the value instead of losing the line.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select PREISMENGE from AUFPOS where NUMMER = 1")).toDouble(), 1.0);
    EXPECT_TRUE(f->QAufpos->isEditing());
    // The refused edit is thrown away, so that no invalid record is pending when the form is
    // freed.
    f->QAufpos->cancel();
}

// Forces an error halfway through copying: the head of the new order can be written, but its
// position cannot. Neither half may remain, and the form has to stay on the order that was to be
// copied.
TEST_F(Auftragsfenster, AFailedCopyIsReportedAndTheOrderStays)
{
    auftrag(510);
    position(1, 510, 1, 10);
    const int koepfe = scalar(QStringLiteral("select count(*) from AUFSTAMM")).toInt();
    // the database refuses the copy of the position
    exec(QStringLiteral("create trigger TEST_KOPIE_510 for AUFPOS before insert as begin "
                        "if (new.AUFTRAGNR <> 510) then new.NUMMER = null; end"));
    TFAuftrag* f = oeffnen(QStringLiteral("510"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_kopieren->click();
    EXPECT_EQ(f->Auftragsnummer(), 510);
    // The number of heads is the same as before the click. A head without its positions would show
    // up here as one more.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFSTAMM")).toInt(), koepfe);
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The report names the routine of the data module and not the button handler, because the
    // error is caught and reported at the place where the positions are copied.
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataAuftrag._Auftrag_St_Kopieren_2()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Fehler beim Kopieren der Auftragspositionen.")));
}

// A position the database refuses to delete is reported under the button's
// label and stays, with the order's net sum unchanged.
TEST_F(Auftragsfenster, APositionTheDatabaseKeepsIsReportedAndStays)
{
    auftrag(520);
    position(1, 520, 1, 10);
    position(2, 520, 2, 20);
    // position() writes past the form, so the head's sum is set by hand to match the lines: 10 +
    // 20 = 30. Any recalculation after the failed deletion would have to arrive at the same
    // figure.
    exec(QStringLiteral("update AUFSTAMM set NETTOSUMME = 30 where AUFTRAGNR = 520"));
    exec(QStringLiteral("create exception TEST_BLEIBT 'bleibt'"));
    // From here on every deletion of a position fails in the database. Creating the trigger comes
    // after the inserts and before the click, so only the form's own deletion meets it.
    exec(QStringLiteral("create trigger TEST_POS_BLEIBT for AUFPOS before delete as begin exception TEST_BLEIBT; end"));
    TFAuftrag* f = oeffnen(QStringLiteral("520"));
    // The cursor goes to position 2, the one whose loss would change the net value from 30 to 10.
    f->QAufpos->last();
    m_boxen->answer(mv::vcl::mrYes);
    f->BtPosLoesch->click();
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFAuftrag.BtPosLoeschClick()"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Fehler beim Löschen der Auftragsposition.")))
        << berichtTexte().first().toStdString();
    // Both the form's rows and the stored rows are counted. A dataset that had dropped the row
    // although the database kept it would pass the second check but not the first.
    EXPECT_EQ(f->QAufpos->recordCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 520")).toInt(), 2);
    f->_Speichern_Ausstehend();
    EXPECT_DOUBLE_EQ(kopf(520, "NETTOSUMME").toDouble(), 30.0);
}

// Runs through copying, deleting one position of the copy and deleting the whole copy, in that
// order and on one form. The original order 500 is the reference: it has to be untouched at the
// end, and the form has to return to it.
TEST_F(Auftragsfenster, CopyAndDeleteTheOrderAndAPosition)
{
    auftrag(500);
    position(1, 500, 1, 10);
    position(2, 500, 2, 20);
    // A further order lies below 500. After the copy has been deleted the form has to land on its
    // nearest predecessor, 500, and not just on any order or the first one.
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, RAKZ, LAGERAUF) values (450, 'Auftrag', 'N', "
                        "'N')"));
    // new numbers above the orders of the test
    exec(QStringLiteral("set generator GEN_AUFSTAMM to 1000"));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));

    // the article's change index moved on since the positions were written
    exec(QStringLiteral("update ARTIKEL set AENDINDEX = 'B' where ARTIKELNR = 'A-100'"));
    // One answer is set for the questions that come with the copy. The texts of the boxes are
    // checked afterwards.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_kopieren->click();
    const int kopie = f->Auftragsnummer();
    ASSERT_GT(kopie, 500) << m_boxen->texts().join('|').toStdString();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("In folgenden Positionen wurde der aktuelle Änderungindex aus dem "
                                                 "Artikelstamm übernommen:\r\n\r\nPosition 1: Änderungsindex: B "
                                                 "()\r\nPosition 2: Änderungsindex: B ()")));
    EXPECT_EQ(f->QAufpos->recordCount(), 2);
    EXPECT_TRUE(kopf(kopie, "BEMERKUNG").toString().startsWith(QStringLiteral("Auftrag kopiert aus Auftrag 500.")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Auftrag mit der Nummer 500 wurde in einen\r\nneuen Auftrag mit der "
                                                 "Nummer ")
                                  + QString::number(kopie) + QStringLiteral(" kopiert.")));

    // a position of the copy: refused first, then deleted
    f->QAufpos->last();
    m_boxen->answer(mv::vcl::mrNo);
    f->BtPosLoesch->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Soll die Position 2 wirklich gelöscht werden?")));
    EXPECT_EQ(f->QAufpos->recordCount(), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->BtPosLoesch->click();
    EXPECT_EQ(f->QAufpos->recordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1").arg(kopie)).toInt(), 1);
    f->_Speichern_Ausstehend();
    // Of 10 and 20 the line over 20 was deleted, so 10 is left. The save in between is needed
    // because the new sum is only pending in the head at first.
    EXPECT_DOUBLE_EQ(kopf(kopie, "NETTOSUMME").toDouble(), 10.0);

    // the whole copy; the form goes to the order before it
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_loeschen1->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Auftrag ") + QString::number(kopie) + QStringLiteral(" wurde gelöscht.")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFSTAMM where AUFTRAGNR = %1").arg(kopie)).toInt(), 0);
    // The positions have to go along with the head. Rows left behind would belong to an order
    // number that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1").arg(kopie)).toInt(), 0);
    EXPECT_EQ(f->Auftragsnummer(), 500);
    // the original is untouched
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 500")).toInt(), 2);
}

// Shows how both values of a line are formed. The price of 25 applies to 10 pieces, so one piece
// costs 2.50. Ten ordered pieces less 10 % give BESTELLWERT 22.50. Four are delivered, six are
// open, and they give SUMME 13.50.
TEST_F(Auftragsfenster, ValuesOfAPositionFollowQuantityPriceUnitAndDiscount)
{
    auftrag(800);
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, BMENGE, LIEFMENGE, EINZELPREIS, "
                        "PREISMENGE, RABATT) values (1, 800, 1, 'P', 10, 4, 25, 10, 0)"));
    TFAuftrag* f = oeffnen(QStringLiteral("800"));
    mv::db::DataSet& p = *f->QAufpos;
    p.edit();
    p.fieldByName(QStringLiteral("RABATT")).setAsDouble(10);
    EXPECT_DOUBLE_EQ(p.fieldByName(QStringLiteral("SUMME")).asDouble(), 13.5);
    EXPECT_DOUBLE_EQ(p.fieldByName(QStringLiteral("BESTELLWERT")).asDouble(), 22.5);
    // "Storno" makes the position worthless and its price read-only
    p.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("Storno"));
    EXPECT_DOUBLE_EQ(p.fieldByName(QStringLiteral("BESTELLWERT")).asDouble(), 0.0);
    EXPECT_TRUE(p.fieldByName(QStringLiteral("EINZELPREIS")).readOnly());
    // The note about the change of status is already in the database although the position has not
    // been saved yet. It is written to the head at once and does not wait for the line.
    EXPECT_TRUE(kopf(800, "BEMERKUNG").toString().startsWith(QStringLiteral("Status von Position 1 auf Storno geändert: ")));
    f->_Aufpos_Speichern();
    f->_Speichern_Ausstehend();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BESTELLWERT from AUFPOS where NUMMER = 1")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(kopf(800, "NETTOSUMME").toDouble(), 0.0);
}

// a quantity change that changes the order value warns when the customer's
// open invoices exceed the credit limit, in the program's money format
TEST_F(Auftragsfenster, CreditLimitWarningAfterAQuantityChange)
{
    exec(QStringLiteral("update KUNDEN set KREDLIMIT = 1000 where KUNDENNR = '10001'"));
    // The invoice of 2500 is paid up to 250.50, so 2249.50 is open. Less the limit of 1000 this
    // gives the 1249.50 in the message. The value of the order being edited is not part of that
    // figure.
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, KUNDENNR, GESAMT, ZAHLUNG, ERLEDIGT) values (1, '10001', 2500, "
                        "250.5, 'N')"));
    auftrag(801);
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, BMENGE, LIEFMENGE, EINZELPREIS, "
                        "PREISMENGE, RABATT) values (1, 801, 1, 'P', 10, 0, 25, 1, 0)"));
    TFAuftrag* f = oeffnen(QStringLiteral("801"));
    m_boxen->clear();
    mv::db::DataSet& p = *f->QAufpos;
    p.edit();
    // Ten pieces become twelve at 25 each, so the value of the line goes from 250 to 300. This
    // change sets off the credit check.
    p.fieldByName(QStringLiteral("BMENGE")).setAsDouble(12);
    EXPECT_TRUE(m_boxen->texts().contains(QStringLiteral("Das Kreditlimit des Kunden liegt bei: 1.000,00 €.\r\nEs wurde "
                                                         "bereits um: 1.249,50 überschritten!")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // no limit: no warning
    p.cancel();
    exec(QStringLiteral("update KUNDEN set KREDLIMIT = 0 where KUNDENNR = '10001'"));
    m_boxen->clear();
    p.edit();
    p.fieldByName(QStringLiteral("BMENGE")).setAsDouble(14);
    EXPECT_FALSE(m_boxen->contains(QStringLiteral("Kreditlimit"))) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// Two subjects on one form. A line of stock order 900 has to be marked as invoiced and priced at
// zero while keeping its value. In normal order 910 a percent line has to take its price from the
// lines that stand before it.
TEST_F(Auftragsfenster, NewPositionsOfAStockOrderAreInvoicedAndPercentLinesPriceTheLinesBefore)
{
    auftrag(900, "Lagerauftrag");
    exec(QStringLiteral("update AUFSTAMM set LAGERAUF = 'J' where AUFTRAGNR = 900"));
    auftrag(910);
    TFAuftrag* f = oeffnen(QStringLiteral("900"));
    ASSERT_TRUE(neuePosition(f, 1, "A-100", "Welle", 4, 25));
    // Joining both flags checks them with one read. If one of them were null, the whole expression
    // would be null and the comparison would fail, so neither can be missing unnoticed.
    EXPECT_EQ(scalar(QStringLiteral("select RECHKZ || LAGERAUF from AUFPOS where AUFTRAGNR = 900")).toString(),
              QStringLiteral("JJ"));
    // The line was entered with a price of 25. In a stock order the stored price is 0, yet the
    // order value still is 4 × 25 = 100.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EINZELPREIS from AUFPOS where AUFTRAGNR = 900")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BESTELLWERT from AUFPOS where AUFTRAGNR = 900")).toDouble(), 100.0);

    f->edt_suchtxt->setText(QStringLiteral("910"));
    f->_Auftrag_Suchen();
    ASSERT_TRUE(neuePosition(f, 1, "A-100", "Welle", 1, 100));
    ASSERT_TRUE(neuePosition(f, 2, "A-200", "Flansch", 3, 100));
    // The ninth argument is 5 and here means percent, because the twentieth argument names the
    // unit "% gesamt". The lines before come to 1 × 100 + 3 × 100 = 400, and 5 % of that gives the
    // price of 20 expected below. The order total is then 420.
    ASSERT_TRUE(f->_Neue_AuftragPos(3, 0, 0, QString(), QStringLiteral("Mindermengenzuschlag"), QString(), 1, 1, 5, 1, 0,
                                    QString(), QStringLiteral("P"), QStringLiteral("J"), QString(), 0, 0, QString(), 0,
                                    QStringLiteral("% gesamt"), -1, 0));
    EXPECT_DOUBLE_EQ(f->QAufpos->fieldByName(QStringLiteral("EINZELPREIS")).asDouble(), 20.0);
    f->QAufpos->post();
    f->_Speichern_Ausstehend();
    EXPECT_DOUBLE_EQ(kopf(910, "NETTOSUMME").toDouble(), 420.0);
    EXPECT_EQ(scalar(QStringLiteral("select RECHKZ from AUFPOS where AUFTRAGNR = 910 and AUFPOS = 3")).toString(),
              QStringLiteral("N"));
}

// the customer's purchase position that cannot be read makes no line with a stand-in number
TEST_F(Auftragsfenster, NewLineIsNotMadeWhenTheCustomersPurchasePositionCannotBeRead)
{
    // One line is added while everything is still in order. It proves that the later refusal comes
    // from the missing column and not from the order or the article.
    auftrag(960);
    TFAuftrag* f = oeffnen(QStringLiteral("960"));
    ASSERT_TRUE(neuePosition(f, 1, "A-100", "Welle", 1, 10));
    // Taking the column away makes the form's query for the customer's purchase position fail for
    // real, so the error path is the one that a broken database would set off.
    exec(QStringLiteral("alter table KUNDEN drop BESTPOSSTARTWERT"));
    const qsizetype vorher = berichte().size();
    EXPECT_FALSE(neuePosition(f, 2, "A-200", "Flansch", 1, 10));
    // The half-made record has to be cancelled as well. If it stayed in edit mode, the save that
    // follows would still write it.
    EXPECT_FALSE(f->QAufpos->isEditing());
    f->_Speichern_Ausstehend();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 960")).toInt(), 1);
    ASSERT_EQ(berichte().size(), vorher + 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().last().routine, QStringLiteral("TFAuftrag._Neue_AuftragPos()"));
    const QString text = berichte().last().fehler;
    // The report carries two sentences: what the form was trying to do and what went wrong below
    // it. Both are checked, so the inner cause must not get lost when the error is passed upwards.
    EXPECT_TRUE(text.contains(QStringLiteral("Fehler beim Speichern der Auftragsposition."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Problem beim Ermitteln der Bestellposition des Kunden."))) << text.toStdString();
}

// Types customers into the head that need a decision or have to be refused. The first three cases
// keep the former customer, the last accepts the locked one. It has to come last, because from
// then on the order really has a new customer.
TEST_F(Auftragsfenster, DecliningTheOrderLockKeepsTheFormerCustomer)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, AUFTRAGSSPERRE) values ('10002', 'Beta Gesperrt', 'J')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART) values ('10003', 'Gamma', 'Interessent')"));
    auftrag(950);
    TFAuftrag* f = oeffnen(QStringLiteral("950"));
    const struct {
        const char* kunde;
        int antwort;
        const char* name;
        const char* meldung;
    } faelle[] = {
        {"10002", mv::vcl::mrNo, "Alpha Maschinenbau GmbH", "hat Auftragssperre!"},
        {"10003", mv::vcl::mrOk, "Alpha Maschinenbau GmbH", "kein Kunde sondern ein Interessent"},
        {"99999", mv::vcl::mrOk, "Alpha Maschinenbau GmbH", "Der Kunde konnte nicht gefunden werden."},
        {"10002", mv::vcl::mrYes, "Beta Gesperrt", "hat Auftragssperre!"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.kunde);
        m_boxen->clear();
        m_boxen->answer(c.antwort);
        f->qryAufstamm->edit();
        // The change goes through setText, as typed input. The check with its message box runs
        // during this call, so the answer has to be laid down before it.
        f->qryAufstamm->fieldByName(QStringLiteral("KUNDENUM")).setText(QLatin1String(c.kunde));
        EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(c.meldung))) << m_boxen->texts().join('|').toStdString();
        f->_Speichern_Ausstehend();
        // The stored name is compared and not the number, because the name is filled in from the
        // customer table. It shows whether the data were taken over and not just whether the typed
        // number stands in the field.
        EXPECT_EQ(kopf(950, "NAME").toString(), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(kopf(950, "KUNDENUM").toString(), QStringLiteral("10002"));
}

// A customer whose kind cannot be read is not taken (it may be a prospect):
// the error is shown and the order keeps its former customer.
TEST_F(Auftragsfenster, ACustomerWhoseKindCannotBeReadIsNotTaken)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART) values ('10004', 'Delta', 'Kunde')"));
    auftrag(951);
    TFAuftrag* f = oeffnen(QStringLiteral("951"));
    mv::db::Database ohneVerbindung;
    // The query object of the customer module is moved to a database object that is not connected,
    // so its next query fails. The former database is kept for putting back.
    mv::db::Database* datenbank = datenzugriff::gebunden(m_kunde->ta_Exec)->defaultDatabase();
    m_kunde->ta_Exec->setDefaultDatabase(&ohneVerbindung);
    f->qryAufstamm->edit();
    f->qryAufstamm->fieldByName(QStringLiteral("KUNDENUM")).setText(QStringLiteral("10004"));
    // Restoring comes directly after the input. Saving the order below, and everything else that
    // uses this module, needs the real connection again, and the local database object must not
    // stay referenced after the test.
    m_kunde->ta_Exec->setDefaultDatabase(datenbank);
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataKunde._Get_KundArt()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Ermitteln der Kundenart.")))
        << berichte().first().fehler.toStdString();
    f->_Speichern_Ausstehend();
    EXPECT_EQ(kopf(951, "NAME").toString(), QStringLiteral("Alpha Maschinenbau GmbH"));
}

// In a delivery schedule order a new line is disposed and covered by stock as soon as it is saved.
// The test follows the reservation that belongs to it: made once, not made twice on a second save,
// and gone together with the line.
TEST_F(Auftragsfenster, DeliveryScheduleLinesAreReservedAndGoWithTheirReservation)
{
    auftrag(960, "Lieferplanauftrag");
    // The type text alone does not make the order a delivery schedule order. The flag has to be
    // set too, and before the form is opened, so that it loads it.
    exec(QStringLiteral("update AUFSTAMM set LIEFERPLANAUFTRAG = 'J' where AUFTRAGNR = 960"));
    TFAuftrag* f = oeffnen(QStringLiteral("960"));
    ASSERT_TRUE(neuePosition(f, 1, "A-100", "Welle", 5, 10));
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT || DECKUNG_DURCH_LAGERAUFTRAG from AUFPOS where AUFTRAGNR = "
                                    "960"))
                  .toString(),
              QStringLiteral("JJ"));
    // The reservation is found by the order, the position and the kind 'K'. The same query is used
    // three times and is expected to give 1, 1 and 0.
    const QString reserviert = QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 960 and OBERAUFPOS = 1 "
                                              "and OBERAUFART = 'K'");
    EXPECT_EQ(scalar(reserviert).toInt(), 1);
    // a second save of the position makes no second reservation
    f->QAufpos->edit();
    f->QAufpos->fieldByName(QStringLiteral("RABATT")).setAsDouble(5);
    f->QAufpos->post();
    EXPECT_EQ(scalar(reserviert).toInt(), 1);
    // disposed, but a delivery-schedule line: deleted after the one question
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->BtPosLoesch->click();
    // The complete list of boxes is compared, so any further question or refusal would fail the
    // test.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Soll die Position 1 wirklich gelöscht werden?")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 960")).toInt(), 0);
    EXPECT_EQ(scalar(reserviert).toInt(), 0);
}

// An order position refers to a quotation by two fields, the quotation's number and the position
// in it. Only both together say which row was ordered. Two rows are prepared so that marking the
// whole quotation would be noticed.
TEST_F(Auftragsfenster, QuotationPositionNamedOnAnOrderPositionCountsAsOrdered)
{
    exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (77, '10001')"));
    for (int pos : {1, 2})
        exec(QStringLiteral("insert into ANGEBOTPOS (ANGEBOTNR, POS, PREISART, ARTIKELNR, BMENGE, AUFTRAGERHALTEN) "
                            "values (77, %1, 'A', 'A-100', 1, 'N')")
                 .arg(pos));
    auftrag(975);
    position(1, 975, 1, 10);
    TFAuftrag* f = oeffnen(QStringLiteral("975"));
    // the quotation's number alone marks nothing; with its position that row
    f->QAufpos->edit();
    f->QAufpos->fieldByName(QStringLiteral("ANGEBOTNR")).setAsInteger(77);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ANGEBOTPOS where AUFTRAGERHALTEN = 'J'")).toInt(), 0);
    f->QAufpos->fieldByName(QStringLiteral("ANGEBOTPOS")).setAsInteger(2);
    f->QAufpos->post();
    // The inner select sorts the rows and the outer one joins them into one text. "1N 2J"
    // therefore says in a single comparison that row 2 is marked and row 1 is not.
    EXPECT_EQ(scalar(QStringLiteral("select list(POS || AUFTRAGERHALTEN, ' ') from (select POS, AUFTRAGERHALTEN from "
                                    "ANGEBOTPOS where ANGEBOTNR = 77 order by POS)"))
                  .toString(),
              QStringLiteral("1N 2J"));
    // the position deleted: the quotation position counts as not ordered again
    m_boxen->answer(mv::vcl::mrYes);
    f->BtPosLoesch->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 975")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ANGEBOTPOS where AUFTRAGERHALTEN = 'J'")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Auftragsfenster, DiscountTitleButtonPassesTheDiscountToTheFollowingArticleLinesOnly)
{
    auftrag(970);
    position(1, 970, 1, 10);
    position(2, 970, 2, 20);
    position(3, 970, 3, 30);
    exec(QStringLiteral("update AUFPOS set RABATT = 15 where NUMMER = 2"));
    TFAuftrag* f = oeffnen(QStringLiteral("970"));
    ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("NUMMER"), 2));
    m_boxen->answer(mv::vcl::mrYes);
    // The title handler is called directly with the column's name, which saves looking for the
    // right spot on the title band. The question is answered by the box script set one line above.
    f->brAufpos->OnTitleClick(*f->brAufpos, QStringLiteral("RABATT"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sollen alle nachfolgenden Auftragspositionen den Rabattwert der "
                                                 "aktuellen Auftragsposition erhalten?")));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RABATT from AUFPOS where NUMMER = 1")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RABATT from AUFPOS where NUMMER = 3")).toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BESTELLWERT from AUFPOS where NUMMER = 3")).toDouble(), 25.5);
    f->_Speichern_Ausstehend();
    EXPECT_DOUBLE_EQ(kopf(970, "NETTOSUMME").toDouble(), 10 + 17 + 25.5);
}

// Tries to renumber three positions: a disposed one, one whose new number is already taken, and
// one that may be changed. The first two end with a message and a cancelled edit, the third is
// stored.
TEST_F(Auftragsfenster, PositionNumberOfADisposedOrTakenPositionStays)
{
    auftrag(980);
    position(1, 980, 1, 10, QStringLiteral("DISPONIERT"), QStringLiteral("'J'"));
    position(2, 980, 2, 10);
    position(3, 980, 3, 10);
    TFAuftrag* f = oeffnen(QStringLiteral("980"));
    // the number is editable only without fixed column
    f->brAufpos->OnTitleClick(*f->brAufpos, QStringLiteral("AUFPOS"));
    ASSERT_EQ(f->brAufpos->FixedColumns(), 0);
    const struct {
        int nummer, neu;
        const char* meldung;
    } faelle[] = {
        {1, 7, "Änderung der Positionsnummer nicht möglich, da die Position schon disponiert wurde!"},
        {2, 3, "Änderung der Positionsnummer nicht möglich, da diese Positionsnummer bereits einem Artikel vergeben "
               "wurde."},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.nummer);
        m_boxen->clear();
        // The row is looked up by its record key NUMMER, since the field that is about to change,
        // AUFPOS, is no stable way to find it.
        ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("NUMMER"), c.nummer));
        f->QAufpos->edit();
        f->QAufpos->fieldByName(QStringLiteral("AUFPOS")).setAsInteger(c.neu);
        EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(c.meldung))) << m_boxen->texts().join('|').toStdString();
        EXPECT_FALSE(f->QAufpos->isEditing());
        // Key and position number are the same in the prepared rows, so the key of the case also
        // serves as the expected, unchanged number.
        EXPECT_EQ(scalar(QStringLiteral("select AUFPOS from AUFPOS where NUMMER = %1").arg(c.nummer)).toInt(), c.nummer);
    }
    // a free number is taken
    ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("NUMMER"), 3));
    f->QAufpos->edit();
    f->QAufpos->fieldByName(QStringLiteral("AUFPOS")).setAsInteger(5);
    f->_Aufpos_Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select AUFPOS from AUFPOS where NUMMER = 3")).toInt(), 5);
}

// A second position is written behind the form's back, so the row count tells whether the form has
// read again: 1 means no, 2 means yes. Messages for another order and with another action come
// first and must not set it off.
TEST_F(Auftragsfenster, AMessageOfAnotherWindowRereadsThePositionsOfThatOrderOnly)
{
    auftrag(700);
    position(1, 700, 1, 10);
    TFAuftrag* f = oeffnen(QStringLiteral("700"));
    ASSERT_EQ(f->QAufpos->recordCount(), 1);
    position(2, 700, 2, 20);
    // Builds a message for windows of class TFAuftrag. The text consists of name=value pairs, one
    // per line and separated by a carriage return and line feed; the action is a small number.
    // Sending is expected to succeed even when the receiving form has no use for the content.
    const auto senden = [](int aktion, const QString& text) {
        TMV_Nachricht n;
        n.SetFormularKlasse(QStringLiteral("TFAuftrag"));
        n.SetAktion(quint8(aktion));
        n.SetNachricht(text);
        EXPECT_TRUE(n.Senden());
    };
    senden(1, QStringLiteral("AUFTRAGNR=701\r\nAUFPOSNR=1"));
    senden(2, QStringLiteral("AUFTRAGNR=700"));
    EXPECT_EQ(f->QAufpos->recordCount(), 1);
    senden(1, QStringLiteral("AUFTRAGNR=700\r\nAUFPOSNR=2"));
    EXPECT_EQ(f->QAufpos->recordCount(), 2);
}

// The typed notice of a position (as the disposition sends it) rereads the
// positions of the order shown; another order, the order head alone or the
// window's own notice do not
TEST_F(Auftragsfenster, ATypedNoticeOfAPositionRereadsThePositionsOfThatOrderOnly)
{
    auftrag(700);
    position(1, 700, 1, 10);
    TFAuftrag* f = oeffnen(QStringLiteral("700"));
    ASSERT_EQ(f->QAufpos->recordCount(), 1);
    position(2, 700, 2, 20);
    // Three notices that must not lead to rereading: another order, the order with position 0, and
    // the right position but with the form itself as sender. They are sent one after the other,
    // and the count is then checked once for all three.
    aenderung::melden(aenderung::Auftrag{701, 1});
    aenderung::melden(aenderung::Auftrag{700, 0});
    aenderung::melden(aenderung::Auftrag{700, 2}, TAenderung::Geaendert, f);
    EXPECT_EQ(f->QAufpos->recordCount(), 1);
    // The same notice as the one before, but without a sender. That the form reacts now shows that
    // it was the sender that held it back.
    aenderung::melden(aenderung::Auftrag{700, 2});
    EXPECT_EQ(f->QAufpos->recordCount(), 2);
}

// Three windows are open on the same data: the order form, the order list and the picker of open
// positions. A save or deletion in the form has to reach the other two without a new search and
// without disturbing what the user has highlighted or ticked there.
TEST_F(Auftragsfenster, SavingInTheFormUpdatesTheOpenOrderListAndOpenPositionsPicker)
{
    auftrag(600);
    position(1, 600, 1, 10);
    position(2, 600, 2, 20);
    auftrag(601);
    // the list of orders and the picker of open positions, open beside the form
    auto* liste = mv::vcl::createForm<TFAufliste>(nullptr);
    m_formen << liste;
    liste->show();
    auto* picker = mv::vcl::createForm<TFAufOffPos>(nullptr);
    m_formen << picker;
    picker->tAuftragNr->setText(QStringLiteral("600"));
    picker->show();
    // Looks for the row by its order number and not by a fixed index, because the list may reorder
    // itself when it is refreshed. "(fehlt)" stands for a missing row and so differs from a row
    // whose reference is empty, the state checked first.
    const auto bestellNr = [liste](int nr) {
        for (int i = 0; i < liste->wowGrdAuftrag->Count(); ++i)
            if (liste->wowGrdAuftrag->GetAsStringByIndex(i, QStringLiteral("Auftrag")) == QString::number(nr))
                return liste->wowGrdAuftrag->GetAsStringByIndex(i, QStringLiteral("BESTELLNR"));
        return QStringLiteral("(fehlt)");
    };
    // The same kind of search for the picker. The deletion at the end is recognised by getting
    // "(fehlt)" back for position 1.
    const auto bezeichnung = [picker](int pos) {
        for (int i = 0; i < picker->brAufpos->Count(); ++i)
            if (picker->brAufpos->GetAsStringByIndex(i, QStringLiteral("AUFPOS")) == QString::number(pos))
                return picker->brAufpos->GetAsStringByIndex(i, QStringLiteral("ARTIKELBEZ"));
        return QStringLiteral("(fehlt)");
    };
    ASSERT_EQ(bestellNr(600), QString());
    ASSERT_EQ(picker->brAufpos->Count(), 2);
    // the user has highlighted order 601 in the list and ticked position 2 in the picker
    for (int i = 0; i < liste->wowGrdAuftrag->Count(); ++i)
        if (liste->wowGrdAuftrag->GetAsStringByIndex(i, QStringLiteral("Auftrag")) == QStringLiteral("601"))
            liste->wowGrdAuftrag->SetIndex(i);
    for (int i = 0; i < picker->brAufpos->Count(); ++i)
        if (picker->brAufpos->GetAsStringByIndex(i, QStringLiteral("AUFPOS")) == QStringLiteral("2"))
            picker->brAufpos->SetSelectedByIndex(i, true);
    ASSERT_EQ(picker->_Gewaehlt_Anzahl(), 1);

    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    // the head saved in the form: the list shows it without a new search
    f->qryAufstamm->edit();
    f->qryAufstamm->fieldByName(QStringLiteral("BESTELLNR")).setAsString(QStringLiteral("B-77"));
    ASSERT_TRUE(f->_Speichern_Ausstehend());
    EXPECT_EQ(bestellNr(600), QStringLiteral("B-77"));
    // GetAsString without an index reads the highlighted row. It still has to be order 601,
    // although the row of order 600 has just been refreshed.
    EXPECT_EQ(liste->wowGrdAuftrag->GetAsString(QStringLiteral("Auftrag")), QStringLiteral("601"));

    // a position saved in the form: the picker shows it, the tick stays on position 2
    ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("AUFPOS"), 1));
    f->QAufpos->edit();
    f->QAufpos->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Welle, gehärtet"));
    f->QAufpos->post();
    EXPECT_EQ(bezeichnung(1), QStringLiteral("Welle, gehärtet"));
    ASSERT_EQ(picker->_Gewaehlt_Anzahl(), 1);
    // Moves the picker's dataset to its first ticked row, so that the next line can read which
    // position that is. Counting the ticks alone would not notice a tick that had slipped to the
    // other row.
    ASSERT_TRUE(picker->_Gewaehlte_Position(0));
    EXPECT_EQ(picker->QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger(), 2);

    // a position deleted in the form leaves the picker
    ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("AUFPOS"), 1));
    m_boxen->answer(mv::vcl::mrYes);
    f->BtPosLoesch->click();
    EXPECT_EQ(bezeichnung(1), QStringLiteral("(fehlt)"));
    EXPECT_EQ(picker->brAufpos->Count(), 1);
    EXPECT_EQ(picker->_Gewaehlt_Anzahl(), 1);
}

// Rights are applied once, when a form is created, by switching buttons off or hiding them. The
// keys of the grid lead to the same functions and have to respect that decision, even after the
// form has enabled a button again for reasons of its own.
TEST_F(Auftragsfenster, GridKeysCheckTheRightsWhenTheyRun)
{
    auftrag(600, "Abrufauftrag");
    position(1, 600, 1, 10);
    // The hook is called with the form being created and plays the rights administration: one
    // button is disabled, the other hidden. Both ways of withdrawing a right are covered like
    // this.
    MDIProcessControl_MV->OnAppGuardSetObjects = [](QObject*, QWidget* form) {
        if (auto* b = form->findChild<QPushButton*>(QStringLiteral("btArtikelListe")))
            b->setEnabled(false);
        if (auto* b = form->findChild<QPushButton*>(QStringLiteral("btnRAPos")))
            b->setHidden(true);
    };
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    // The hook is program-wide. It is taken out as soon as the form exists, so that it cannot
    // touch windows created later.
    MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
    // the kind enables the buttons again, the rights stay
    f->btArtikelListe->setEnabled(true);
    for (int taste : {int(Qt::Key_F8), int(Qt::Key_F9)}) {
        m_boxen->clear();
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
        // The key event is sent straight to the grid, so the result does not depend on which
        // window has the focus.
        QCoreApplication::sendEvent(f->brAufpos, &druck);
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"))) << taste;
    }
    // pick lists edit the kind of line, the status and the unit
    for (const char* spalte : {"PREISART", "TYP", "MEHNR", "PREISMENGE", "PLANFAUSERKZ"})
        EXPECT_TRUE(f->brAufpos->Columns().ColumnByName(QLatin1String(spalte))->Component) << spalte;
    // Insert adds no row
    QKeyEvent einfg(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(f->brAufpos, &einfg);
    EXPECT_FALSE(f->QAufpos->isEditing());
    EXPECT_EQ(f->QAufpos->recordCount(), 1);
}

// "Ausgabe" is the output button of the document base: a right taken away
// at the form's creation refuses the print also when the button is turned on
// again; the base knows the order shown
TEST_F(Auftragsfenster, TheOutputButtonKeepsARefusedRightAndTheBaseKnowsTheOrderShown)
{
    auftrag(600);
    position(1, 600, 1, 10);
    MDIProcessControl_MV->OnAppGuardSetObjects = [](QObject*, QWidget* form) {
        if (auto* b = form->findChild<QPushButton*>(QStringLiteral("btn_print1")))
            b->setEnabled(false);
    };
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
    EXPECT_EQ(f->Schluessel(), QStringLiteral("600"));
    EXPECT_FALSE(f->btn_print1->isEnabled());
    // Enabling the button simulates what the form itself may do later on. The click then gets
    // through to the handler, and it is the handler that has to refuse.
    f->btn_print1->setEnabled(true);
    m_boxen->clear();
    f->btn_print1->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")));
    // No dialog object was created, so the refusal came before the print was set up at all.
    EXPECT_EQ(f->RavePrintDialog, nullptr);
    // an order that is not there: no key
    EXPECT_FALSE(f->_Auftrag_Laden(99999));
    EXPECT_TRUE(f->Schluessel().isEmpty());
}

} // namespace

// --- "Neuer Beleg", "+ Artikel", "+ Mengenkontraktartikel" -----------------------------------------

// the article list of the articles area as far as the order form uses it:
// it hands back the picked article's number, unit and kind
class ArtikellisteStandIn : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz")
    Q_PROPERTY(QString Artikeltyp MEMBER Artikeltyp)
public:
    using mv::vcl::Form::Form;
    // Declared as a Qt property above, so the kind of article can be set and read by its name
    // without knowing this class. The drivers set it to "E" before they close the list.
    QString Artikeltyp;
};

namespace {

// Adds what the creation of follow-up documents needs: the purchasing module, the selection
// windows and order 500 with three open positions. Its subject is what the form hands to other
// windows, what it takes back from them, and that nothing stays behind in the program-wide key and
// selection variables.
class NeuerBeleg : public Auftragsfenster {
protected:
    void SetUp() override
    {
        Auftragsfenster::SetUp();
        m_bestell = std::make_unique<T_dataBestell>();
        // Code of the purchasing area reaches its module through this global pointer. The fixture
        // owns the object, so TearDown sets the pointer to null before destroying it; otherwise it
        // would point to freed memory.
        _dataBestell = m_bestell.get();
        Formulare_Auftragsauswahl_Registrieren(Formularregister());
        Formulare_Bestellung_Registrieren(Formularregister());
        auftrag(500);
        position(1, 500, 1, 10);
        position(2, 500, 2, 20);
        position(3, 500, 3, 30);
        // The quantities become 2, 4 and 6, so a quantity found in a new document tells which
        // position it came from. Customer, open state and today's date are filled in because
        // position() leaves them empty.
        exec(QStringLiteral("update AUFPOS set KUNDENNR = '10001', LIEFERKZ = 'N', BMENGE = NUMMER * 2, TERMIN = "
                            "CURRENT_DATE where AUFTRAGNR = 500"));
    }
    void TearDown() override
    {
        _dataBestell = nullptr;
        m_bestell.reset();
        Auftragsfenster::TearDown();
    }
    // Counts the rows of a table. The name is put into the statement as it is, so it has to be a
    // table name written in the test itself.
    int anzahlZeilen(const char* tabelle) { return scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle))).toInt(); }
    std::unique_ptr<T_dataBestell> m_bestell;
};

// The user leaves the choice of the document kind with cancel. No purchase order, no delivery note
// and no leftover selection may result.
TEST_F(NeuerBeleg, CancellingTheChoiceMakesNothing)
{
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    // The driver is a local object here and answers the dialogs while it exists. It has to be
    // created before the click, since the dialog opens during that click.
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        if (auto* b = qobject_cast<TFAufBeleg_Neu*>(&d))
            b->btn_Abbrechen->click();
        else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->LMDButton1->click();
    EXPECT_EQ(anzahlZeilen("BESTKOPF"), 0);
    EXPECT_EQ(anzahlZeilen("LIEFKOPF"), 0);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// Goes the whole way: choice of the document, picker with two ticks, question about the supplier,
// new purchase order in its own window. The ticks are set against the sort order on purpose, as
// the purchase order has to follow the order of ticking.
TEST_F(NeuerBeleg, PurchaseOrderOfThePositionsTickedInThePicker)
{
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    bool gezeigt = false;
    mv::vcl::ModalTreiber t([&gezeigt](mv::vcl::Form& d) {
        if (auto* b = qobject_cast<TFAufBeleg_Neu*>(&d)) {
            b->rbn_Bestellung->setChecked(true);
            b->btn_OK->click();
            return;
        }
        if (auto* p = qobject_cast<TFAufOffPos*>(&d)) {
            gezeigt = true;
            // With this sort order the rows stand by position, so index 2 is position 3 and index
            // 0 is position 1. The search has to run before the ticks, since it fills the grid.
            p->rbSortAuftrag->setChecked(true);
            p->_SucheStarten();
            // positions 3 and 1, in that order
            p->brAufpos->SetSelectedByIndex(2, true);
            p->brAufpos->SetSelectedByIndex(0, true);
            p->btOKClick();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    // going on without a supplier
    m_boxen->answer(mv::vcl::mrOk);
    f->LMDButton1->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(anzahlZeilen("BESTKOPF"), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // Read in the order of the new lines, the source positions are 3 and then 1, exactly as they
    // were ticked.
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFPOS, ',') from (select AUFPOS from BESTPOS order by BESTPOS)"))
                  .toString(),
              QStringLiteral("3,1"));
    // Position 3 has the quantity 6 and position 1 the quantity 2. The cast to integer gives a
    // text without decimals, so the comparison does not depend on the column's scale.
    EXPECT_EQ(scalar(QStringLiteral("select list(BMENGE, ',') from (select cast(BMENGE as integer) as BMENGE from "
                                    "BESTPOS order by BESTPOS)"))
                  .toString(),
              QStringLiteral("6,2"));
    // the purchase window shows the new document
    bool offen = false;
    // The purchase window was opened by the form and nobody handed out a pointer to it. It is
    // found among the application's top-level windows by its class name and listed for TearDown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* fenster = qobject_cast<mv::vcl::Form*>(w); fenster && fenster->className() == QLatin1String("TFBestell")) {
            offen = true;
            m_formen << fenster;
        }
    EXPECT_TRUE(offen);
}

// The same way through the choice and the picker, but into a delivery note for the customer. One
// position is ticked, and only that one may turn up in the note.
TEST_F(NeuerBeleg, CustomerDeliveryNoteTakesTheTickedPositions)
{
    Formulare_Lieferschein_Registrieren(Formularregister());
    // an article kept outside the stock
    exec(QStringLiteral("update ARTIKEL set LAGERTEIL = 'N' where ARTIKELNR = 'A-100'"));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        if (auto* b = qobject_cast<TFAufBeleg_Neu*>(&d)) {
            b->rbn_LieferscheinKunde->setChecked(true);
            b->btn_OK->click();
            return;
        }
        if (auto* p = qobject_cast<TFAufOffPos*>(&d)) {
            p->rbSortAuftrag->setChecked(true);
            p->_SucheStarten();
            // Index 1 in the list sorted by position is position 2, the number expected in the
            // delivery note.
            p->brAufpos->SetSelectedByIndex(1, true);
            p->btOKClick();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->LMDButton1->click();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(anzahlZeilen("LIEFKOPF"), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENR from LIEFKOPF")).toString().trimmed(), QStringLiteral("10001"));
    EXPECT_EQ(scalar(QStringLiteral("select list(POS, ',') from LIEFPOS where AUFTRAGNR = 500")).toString(),
              QStringLiteral("2"))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* fenster = qobject_cast<mv::vcl::Form*>(w);
            fenster && fenster->className() == QLatin1String("TFLieferschein_Kunde"))
            m_formen << fenster;
    // Both key variables have to be empty again after the new window has been opened, or the next
    // form would start with this document's key.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
}

// a window of another area registered by its class that notes the key it
// is handed while it is made
void schluesselFenster(const char* klasse, TFormularSchluessel& gesehen)
{
    // The result is written through a reference, so the caller's variable has to live as long as
    // windows of this class may be created. The class name is kept as a pointer, which is fine for
    // the string literals used here.
    Formularregister().registrieren(QLatin1String(klasse), [&gesehen, klasse](QWidget* o) -> mv::vcl::Form* {
        auto* w = mv::vcl::createForm<mv::vcl::Form>(o);
        w->setClassName(QLatin1String(klasse));
        // The key is read inside the creating function, at the same moment at which a real window
        // would fetch it. A later read could not tell whether it had been there in time.
        gesehen = _Formularschluessel(w);
        return w;
    });
}

// The windows the order form opens by class get the order's keys as their
// own; nothing program-wide keeps them, so a window opened next without a
// key shows no order
TEST_F(NeuerBeleg, WindowsOpenedFromTheFormGetTheirKeyAndNoneLeaks)
{
    TFormularSchluessel gesehen;
    schluesselFenster("TFAufRechUebersicht", gesehen);
    schluesselFenster("TFKunden", gesehen);
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    // The cursor stands on position 2, so the invoice overview has to be handed the order together
    // with this position. The customer windows get the customer's number instead, one of them with
    // a second key.
    ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("AUFPOS"), 2));
    const struct {
        QPushButton* knopf;
        TFormularSchluessel erwartet;
    } faelle[] = {
        {f->BtRechUebersicht, TFormularSchluessel(500, 2)},
        {f->btKundenFenster, TFormularSchluessel(QStringLiteral("10001"))},
        {f->btn_KundStLiefAdEdit, TFormularSchluessel(QStringLiteral("10001"), QStringLiteral("KDLIEFAD"))},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.knopf->objectName().toStdString());
        // A value that no button hands over is put in first. If a click opened nothing, this value
        // would remain and the comparison would fail, instead of passing on the result of the
        // button before.
        gesehen = TFormularSchluessel(QStringLiteral("nichts"));
        fall.knopf->click();
        EXPECT_EQ(gesehen.Schluessel, fall.erwartet.Schluessel);
        EXPECT_EQ(gesehen.Schluessel_2, fall.erwartet.Schluessel_2);
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    }
    // The windows opened by the buttons are collected by class name, since the form returns no
    // pointers to them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* offen = qobject_cast<mv::vcl::Form*>(w);
            offen && (offen->className() == QLatin1String("TFAufRechUebersicht")
                      || offen->className() == QLatin1String("TFKunden")))
            m_formen << offen;
    // another order form opened without a key shows no order
    auto* leer = qobject_cast<TFAuftrag*>(_Formular_Oeffnen(QStringLiteral("TFAuftrag"), false, nullptr));
    ASSERT_NE(leer, nullptr);
    m_formen << leer;
    EXPECT_EQ(leer->Auftragsnummer(), 0);
    EXPECT_EQ(f->Auftragsnummer(), 500);
}

// The address pickers of the partner area get the customer and the current
// address; what they hand back becomes the order's address, a cancel leaves
// it
TEST_F(NeuerBeleg, TheInvoiceAddressPickerIsHandedTheCustomerAndItsChoiceIsTaken)
{
    exec(QStringLiteral("update AUFSTAMM set RECHADRESS = 1 where AUFTRAGNR = 500"));
    TFormularSchluessel gesehen;
    schluesselFenster("TFRechAdLst", gesehen);
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    // Reads the address from the form's dataset, so a change counts before it has been saved.
    const auto adresse = [f] { return f->qryAufstamm->fieldByName(QStringLiteral("RECHADRESS")).asInteger(); };
    const struct {
        const char* fall;
        std::function<void(mv::vcl::Form&)> picker;
        int erwartet;
    } faelle[] = {
        {"typed choice",
         [](mv::vcl::Form& d) {
             _Auswahl_Geben(&d, TAuswahl(QStringLiteral("3")));
             d.setModalResult(mv::vcl::mrOk);
         },
         3},
        {"cancelled", [](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); }, 3},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // What the picker is handed as its second key has to be the address before the click: "1"
        // in the first round and "3" in the second.
        const QString vorher = QString::number(adresse());
        gesehen = TFormularSchluessel();
        mv::vcl::ModalTreiber t(fall.picker);
        f->BtRechAd->click();
        EXPECT_EQ(gesehen.Schluessel, QStringLiteral("10001"));
        EXPECT_EQ(gesehen.Schluessel_2, vorher);
        EXPECT_EQ(adresse(), fall.erwartet);
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    }
}

// "Abrufe" of a contract position: the call-off list's choice "Neuer
// Abrufauftrag" makes a call-off order, which opens in a window of its own
// handed its number; closing the list makes nothing
TEST_F(NeuerBeleg, ANewCallOffOrderFromTheCallOffListOpensInItsOwnWindow)
{
    auftrag(600, "Mengenkontrakt");
    position(11, 600, 1, 5);
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    const auto auftraege = [this] { return anzahlZeilen("AUFSTAMM"); };
    // Lists the visible order forms that show something other than contract 600. What remains is
    // the window opened for the new call-off order.
    const auto abrufFenster = [] {
        QList<TFAuftrag*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TFAuftrag*>(w); a && a->isVisible() && a->Auftragsnummer() != 600)
                l << a;
        return l;
    };
    const int vorher = auftraege();
    // Closing the list comes first, creating an order second. The single count after the loop then
    // covers both: exactly one order more than before means that the first round made none.
    for (const bool neu : {false, true}) {
        SCOPED_TRACE(neu ? "new call-off order" : "list closed");
        ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("AUFPOS"), 1));
        mv::vcl::ModalTreiber t([neu](mv::vcl::Form& d) {
            if (auto* abrufe = qobject_cast<TFAbrufPos*>(&d)) {
                if (neu)
                    abrufe->Neuer_Abrufauftrag();
                else
                    abrufe->Schliessen();
                return;
            }
            d.setModalResult(mv::vcl::mrCancel);
        });
        // The answer is laid down in both rounds. In the round that only closes the list it must
        // have no effect.
        m_boxen->answer(mv::vcl::mrYes);
        f->btnAbrufe->click();
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(auftraege(), vorher + 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // the new order calls off the contract position
    const int abruf =
        scalar(QStringLiteral("select max(AUFTRAGNR) from AUFPOS where RAAUFTRAGNR = 600 and RAAUFPOS = 1")).toInt();
    ASSERT_GT(abruf, 0);
    const QList<TFAuftrag*> offen = abrufFenster();
    for (TFAuftrag* a : offen)
        m_formen << a;
    ASSERT_EQ(offen.size(), 1);
    // The number in the window and the number found through the link have to agree, so the window
    // shows the order just made and the first form stays on the contract.
    EXPECT_EQ(offen.first()->Auftragsnummer(), abruf);
    EXPECT_EQ(f->Auftragsnummer(), 600);
}

// a head that cannot be made a call-off is not kept: the window reports it
// and opens no order
TEST_F(NeuerBeleg, ACallOffOrderThatCannotBeMadeOneLeavesNoOrder)
{
    auftrag(600, "Mengenkontrakt");
    position(11, 600, 1, 5);
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    exec(QStringLiteral("create exception EX_ABRUF 'gesperrt'"));
    // The trigger refuses any head marked as a call-off, whether the mark comes with the insert or
    // with a later update. The test therefore holds whichever way the form writes it.
    exec(QStringLiteral("create trigger AUFSTAMM_ABRUF for AUFSTAMM before insert or update as begin "
                        "if (new.ABRUFAUF = 'J') then exception EX_ABRUF; end"));
    const int vorher = anzahlZeilen("AUFSTAMM");
    ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("AUFPOS"), 1));
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        if (auto* abrufe = qobject_cast<TFAbrufPos*>(&d)) {
            abrufe->Neuer_Abrufauftrag();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    m_boxen->answer(mv::vcl::mrYes);
    f->btnAbrufe->click();
    // A head that was inserted before the mark was refused would raise this count, so the
    // unfinished order has to be taken back completely.
    EXPECT_EQ(anzahlZeilen("AUFSTAMM"), vorher);
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFAuftrag.btnAbrufeClick"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Anlegen des Abrufauftrags.")))
        << berichte().first().fehler.toStdString();
    // Every order form still visible has to show the contract. A window opened for the order that
    // failed would show something else.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<TFAuftrag*>(w); a && a->isVisible())
            EXPECT_EQ(a->Auftragsnummer(), 600);
}

// Takes an article from an open contract into order 500: the picker offers the contract position,
// a dialog asks for the quantity, and a new line linked to the contract comes out. The contract
// has 100 pieces, 7 are called off.
TEST_F(NeuerBeleg, CallOffsFromTheCustomersOpenContract)
{
    preisdialogeRegistrieren();
    auftrag(600, "Mengenkontrakt");
    exec(QStringLiteral("update AUFSTAMM set BESTELLNR = 'RV-7' where AUFTRAGNR = 600"));
    position(11, 600, 1, 5);
    exec(QStringLiteral("update AUFPOS set KUNDENNR = '10001', LIEFERKZ = 'N', BMENGE = 100, BESTELLNR = 'RV-7', "
                        "ARTIKELBEZ = 'Welle', TERMIN = CURRENT_DATE + 30 where NUMMER = 11"));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    bool gewaehlt = false;
    mv::vcl::ModalTreiber t([&gewaehlt](mv::vcl::Form& d) {
        if (auto* p = qobject_cast<TFAufOffPos*>(&d)) {
            p->_SucheStarten();
            // The selection is taken only if exactly one row is offered, the contract's position.
            // If positions of the normal order appeared too, nothing would be chosen and the
            // assertion on gewaehlt would stop the test.
            if (p->brAufpos->Count() == 1) {
                gewaehlt = true;
                p->brAufpos->SetSelectedByIndex(0, true);
                p->btOKClick();
                return;
            }
        }
        if (ist(d, "TFArtikelMenge")) {
            teil<QLineEdit>(d, "edt_Menge")->setText(QStringLiteral("7"));
            teil<QPushButton>(d, "btn_Uebernehmen")->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    // The button is switched on by hand, so the test does not depend on the conditions under which
    // the form enables it.
    f->btnRAPos->setEnabled(true);
    f->btnRAPos->click();
    ASSERT_TRUE(gewaehlt) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // the highest position number + 2, linked to the contract position
    const QString neu = QStringLiteral("AUFTRAGNR = 500 and RAAUFTRAGNR = 600");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where ") + neu).toInt(), 1)
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The highest number in the order is 3, and the call-off line gets 3 + 2 = 5. An article from
    // the article list gets the next number, 4, instead.
    EXPECT_EQ(scalar(QStringLiteral("select AUFPOS from AUFPOS where ") + neu).toInt(), 5);
    EXPECT_EQ(scalar(QStringLiteral("select RAAUFPOS from AUFPOS where ") + neu).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from AUFPOS where ") + neu).toDouble(), 7);
    // The description of the contract line is kept and the reference to the contract is added on a
    // line of its own. The contract's reference RV-7 also goes into the project number of the
    // head.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ from AUFPOS where ") + neu).toString(),
              QStringLiteral("Welle\r\nAbruf aus MK RV-7"));
    EXPECT_EQ(kopf(500, "PROJEKTNR").toString(), QStringLiteral("Abruf MK RV-7"));
}

// An article comes with a price of its own and with a second article, the packing, that is charged
// along with it. One choice in the article list therefore has to produce two lines.
TEST_F(NeuerBeleg, ArticleWithItsPriceAndPriceArticle)
{
    preisdialogeRegistrieren();
    // The article list is registered under its real class name but is created from the small class
    // above. The order form opens it by name and does not notice the difference.
    Formularregister().registrieren(QStringLiteral("TFArtListe"), [](QWidget* o) -> mv::vcl::Form* {
        auto* f = new ArtikellisteStandIn(o);
        f->setClassName(QStringLiteral("TFArtListe"));
        return f;
    });
    exec(QStringLiteral("update ARTIKEL set TYP = 'E', MEHNR = 1 where ARTIKELNR = 'A-200'"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('VERP', 3, 'P', "
                        "'Verpackung')"));
    // the price of the flange and its packing as a price article
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, WERTART, "
                        "PREISMENGE, GUELTIGVON, BERECHTYP, BERECHERLEDIGT, SKONTOFAEHIG, PREISART) values (1, 'P', "
                        "'A-200', ' ', 0, 1, 12.5, 'Preis', 1, CURRENT_DATE - 10, 'I', 'N', 'J', 'Normal')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, WERTART, "
                        "PREISMENGE, GUELTIGVON, BERECHTYP, BERECHERLEDIGT, SKONTOFAEHIG, PREISART) values (2, 'P', "
                        "'A-200', 'VERP', 1, 1, 3, 'Preis', 1, CURRENT_DATE - 10, 'I', 'N', 'J', 'Normal')"));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        if (d.className() == QLatin1String("TFArtListe")) {
            // The three parts of the selection are the article's number, its description and its
            // unit. They have to be given before the modal result is set, because that ends the
            // dialog.
            _Auswahl_Geben(&d, TAuswahl(QStringLiteral("A-200"), QStringLiteral("Flansch"), QStringLiteral("1")));
            d.setProperty("Artikeltyp", QStringLiteral("E"));
            d.setModalResult(mv::vcl::mrOk);
            return;
        }
        if (ist(d, "TFArtikelMenge")) {
            teil<QLineEdit>(d, "edt_Menge")->setText(QStringLiteral("4"));
            teil<QPushButton>(d, "btn_Uebernehmen")->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->btArtikelListe->click();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // One statement serves for several columns, with the column or expression put in for %1. It
    // reads all lines with position number 4 in the order of their creation, so the texts compared
    // below list the flange first and the packing second, both under the same number.
    const QString neu = QStringLiteral("select list(W, '|') from (select %1 as W from AUFPOS where AUFTRAGNR = 500 "
                                       "and AUFPOS = 4 order by NUMMER)");
    EXPECT_EQ(scalar(neu.arg(QStringLiteral("ARTIKELNR"))).toString(), QStringLiteral("A-200|VERP"))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(neu.arg(QStringLiteral("PREISART"))).toString(), QStringLiteral("A|P"));
    // The cast fixes two decimals, so the text reads 12.50 and 3.00 whatever scale the column has.
    EXPECT_EQ(scalar(neu.arg(QStringLiteral("cast(EINZELPREIS as numeric(9,2))"))).toString(), QStringLiteral("12.50|3.00"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from AUFPOS where AUFTRAGNR = 500 and ARTIKELNR = 'A-200'"))
                         .toDouble(),
                     4);
}

// The article belongs to another customer, so the form has to ask before it takes it. The answer
// is no, and order 500 has to keep its three lines.
TEST_F(NeuerBeleg, ArticleOfAnotherCustomerDeclinedAddsNothing)
{
    Formularregister().registrieren(QStringLiteral("TFArtListe"), [](QWidget* o) -> mv::vcl::Form* {
        auto* f = new ArtikellisteStandIn(o);
        f->setClassName(QStringLiteral("TFArtListe"));
        return f;
    });
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    exec(QStringLiteral("update ARTIKEL set KUNDENNR = '10002' where ARTIKELNR = 'A-200'"));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        if (d.className() == QLatin1String("TFArtListe")) {
            // Only the number is handed back. The question has to come from the article's stored
            // customer, and the test ends before unit or price would matter.
            _Auswahl_Geben(&d, TAuswahl(QStringLiteral("A-200")));
            d.setModalResult(mv::vcl::mrOk);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    m_boxen->answer(mv::vcl::mrNo);
    f->btArtikelListe->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Der ausgewählte Artikel ist einem anderen Kunden BETA (Kundennr.: 10002) fest zugeordnet! "
                             "\r\nSind Sie sicher, daß Sie den Artikel dennoch einfügen möchten?"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 500")).toInt(), 3);
}

// Additional costs are offered in a dialog of their own, filled from the price records of the kind
// 'Zusatz'. The one record prepared here is accepted and becomes position 4 at its price of 25.
TEST_F(NeuerBeleg, AdditionalCostArticleOfTheCustomer)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('FRACHT', 4, 'P', "
                        "'Frachtkosten')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, WERTART, "
                        "PREISMENGE, GUELTIGVON, BERECHTYP, BERECHERLEDIGT, SKONTOFAEHIG, PREISART) values (3, 'P', "
                        "'FRACHT', ' ', 0, 1, 25, 'Preis', 1, CURRENT_DATE - 10, 'I', 'N', 'J', 'Zusatz')"));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    bool gezeigt = false;
    mv::vcl::ModalTreiber t([&gezeigt](mv::vcl::Form& d) {
        if (auto* z = qobject_cast<TFZusatzkosten*>(&d)) {
            // The flag becomes true only if the dialog lists exactly one entry. It thus says that
            // the dialog came and that its list was right.
            gezeigt = z->wwDBGrid1->Count() == 1;
            z->Uebernehmen();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->btnZusatzArtikel->setEnabled(true);
    f->btnZusatzArtikel->click();
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR from AUFPOS where AUFTRAGNR = 500 and AUFPOS = 4")).toString(),
              QStringLiteral("FRACHT"))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("select EINZELPREIS from AUFPOS where AUFTRAGNR = 500 and AUFPOS = 4")).toDouble(), 25);
}

// When two prices fit equally well the user has to choose. The test first cancels the choice,
// which must add nothing, and then marks two entries, whose order decides the order of the new
// lines.
TEST_F(NeuerBeleg, TiedPricesAreChosenAndTakenInMarkingOrder)
{
    preisdialogeRegistrieren();
    Formularregister().registrieren(QStringLiteral("TFArtListe"), [](QWidget* o) -> mv::vcl::Form* {
        auto* f = new ArtikellisteStandIn(o);
        f->setClassName(QStringLiteral("TFArtListe"));
        return f;
    });
    exec(QStringLiteral("update ARTIKEL set TYP = 'E', MEHNR = 1 where ARTIKELNR = 'A-200'"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ, MEHNR) values ('VERP', 3, 'P', "
                        "'Verpackung', 2)"));
    // two prices of the flange for every customer from quantity 1 tie; the
    // packing is its price article
    struct Preis {
        int nummer;
        const char* zusatz;
        double wert, prozent;
    };
    // Records 1 and 5 are both prices of the flange from quantity 1 and tie with each other.
    // Record 5 carries 3 percent in addition, which comes back as the discount of the line. Record
    // 2 is the packing.
    for (const Preis& p : {Preis{1, " ", 12.5, 0}, Preis{5, " ", 11, 3}, Preis{2, "VERP", 3, 0}})
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, "
                            "PROZENT, WERTART, PREISMENGE, GUELTIGVON, BERECHTYP, BERECHERLEDIGT, SKONTOFAEHIG, "
                            "PREISART) values (%1, 'P', 'A-200', '%2', 0, 1, %3, %4, 'Preis', 1, CURRENT_DATE - 10, "
                            "'I', 'N', 'N', 'Normal')")
                 .arg(p.nummer)
                 .arg(QLatin1String(p.zusatz))
                 .arg(p.wert)
                 .arg(p.prozent));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    // The driver sees this list by reference. It is empty for the first click, which means cancel,
    // and is filled before the second, so one driver serves both rounds.
    QList<int> markieren;
    bool gefragt = false;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        if (d.className() == QLatin1String("TFArtListe")) {
            _Auswahl_Geben(&d, TAuswahl(QStringLiteral("A-200"), QStringLiteral("Flansch"), QStringLiteral("1")));
            d.setProperty("Artikeltyp", QStringLiteral("E"));
            d.setModalResult(mv::vcl::mrOk);
        } else if (ist(d, "TFArtikelMenge")) {
            teil<QLineEdit>(d, "edt_Menge")->setText(QStringLiteral("4"));
            teil<QPushButton>(d, "btn_Uebernehmen")->click();
        } else if (ist(d, "TFPreise_Auswahl")) {
            gefragt = true;
            if (markieren.isEmpty()) {
                teil<QPushButton>(d, "btn_Abbrechen")->click();
                return;
            }
            auto* preise = teil<mv::comp::TwowDBGrid>(d, "grd_Preise");
            // The outer loop runs over the wanted numbers and the inner one over the rows, so the
            // ticks are set in the order of the list: 2 first, then 5. With the loops exchanged
            // the order of the grid would decide.
            for (int nr : std::as_const(markieren))
                for (int i = 0; i < preise->Count(); ++i)
                    if (preise->GetAsIntegerByIndex(i, QStringLiteral("NUMMER")) == nr)
                        preise->SetSelectedByIndex(i, true);
            teil<QPushButton>(d, "btn_Uebernehmen")->click();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    // cancelled: nothing is added
    f->btArtikelListe->click();
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 500")).toInt(), 3);
    // the packing first, then the second flange price: one position number
    markieren = {2, 5};
    f->btArtikelListe->click();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // Each line is condensed into kind, article, quantity, unit, price, discount and price record.
    // The packing stands first with quantity 1, unit 2 and a price of 3.00; the flange follows
    // with quantity 4, unit 1, a price of 11.00 and the 3 percent from its record.
    EXPECT_EQ(scalar(QStringLiteral("select list(PREISART || ':' || ARTIKELNR || ':' || cast(BMENGE as integer) || "
                                    "':' || MEHNR || ':' || cast(EINZELPREIS as numeric(9,2)) || ':' || "
                                    "cast(RABATT as integer) || ':' || coalesce(PREISSATZNR, 0), ' ') from (select * "
                                    "from AUFPOS where AUFTRAGNR = 500 and AUFPOS = 4 order by NUMMER)"))
                  .toString(),
              QStringLiteral("P:VERP:1:2:3.00:0:0 A:A-200:4:1:11.00:3:0"))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// The same tie as before, but set off by a change of quantity in an existing line. The price of
// the marked record has to be taken into the line that is being edited.
TEST_F(NeuerBeleg, ANewQuantityWithTiedPricesTakesTheMarkedPrice)
{
    preisdialogeRegistrieren();
    for (const auto& [nummer, wert] : {std::pair{1, 12.5}, std::pair{5, 11.0}})
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, "
                            "WERTART, PREISMENGE, GUELTIGVON, BERECHTYP, BERECHERLEDIGT, SKONTOFAEHIG, PREISART) values "
                            "(%1, 'P', 'A-200', ' ', 0, 1, %2, 'Preis', 1, CURRENT_DATE - 10, 'I', 'N', 'J', "
                            "'Normal')")
                 .arg(nummer)
                 .arg(wert));
    // The line is moved to the flange by SQL before the form opens, so the price search for the
    // new quantity meets the two records prepared above.
    exec(QStringLiteral("update AUFPOS set ARTIKELNR = 'A-200' where AUFTRAGNR = 500 and AUFPOS = 1"));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    ASSERT_TRUE(f->QAufpos->locate(QStringLiteral("AUFPOS"), 1));
    bool gefragt = false;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        if (ist(d, "TFPreise_Auswahl")) {
            // Besides noticing that the dialog came, the flag checks that it was opened for the
            // line's article.
            gefragt = d.property("ArtikelNr").toString() == QLatin1String("A-200");
            auto* preise = teil<mv::comp::TwowDBGrid>(d, "grd_Preise");
            for (int i = 0; i < preise->Count(); ++i)
                if (preise->GetAsIntegerByIndex(i, QStringLiteral("NUMMER")) == 5)
                    preise->SetSelectedByIndex(i, true);
            teil<QPushButton>(d, "btn_Uebernehmen")->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    m_boxen->answer(mv::vcl::mrYes);
    f->QAufpos->edit();
    // Setting the quantity starts the whole sequence of price search, choice and question before
    // the call returns. Driver and answer therefore have to be in place by now.
    f->QAufpos->fieldByName(QStringLiteral("BMENGE")).setAsDouble(3);
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Einzelpreis wird entsprechend der Bestellmenge geändert!")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(f->QAufpos->fieldByName(QStringLiteral("EINZELPREIS")).asDouble(), 11.0);
    // The price was checked in the open record, so nothing has to be stored, and the edit is
    // dropped before the form is freed.
    f->QAufpos->cancel();
}

// Four tasks are prepared, of which two may appear: 1, due in two days, and 2, due yesterday. Task
// 3 carries the text "5000" and guards against a search by the first characters, task 4 is already
// done.
TEST_F(NeuerBeleg, TasksOfTheOrderWithTheirDueDateColour)
{
    struct Aufgabe {
        int nummer;
        const char* text;
        int tage;
        const char* erledigt;
    };
    for (const Aufgabe& a : {Aufgabe{1, "500", 2, "N"}, Aufgabe{2, "500", -1, "N"}, Aufgabe{3, "5000", 0, "N"},
                             Aufgabe{4, "500", 0, "J"}})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, EMPFAENGER, ERLEDIGT, TERMIN, "
                            "AUFGABE_KZ) values (%1, 1, '%2', 'ANNA', '%3', CURRENT_DATE + %4, 4)")
                 .arg(a.nummer)
                 .arg(QLatin1String(a.text), QLatin1String(a.erledigt))
                 .arg(a.tage));
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // not done, by due date: yesterday's in red, the one in two days in green
    const mv::comp::TwowDBGridDataLink& link = f->wowgrd_Aufgaben->DataLink();
    // The rows are sorted by due date, so record 0 is yesterday's task, number 2. The link counts
    // its records from 0.
    ASSERT_EQ(link.RecordCount(), 2);
    EXPECT_EQ(link.GetAsStringByRecNo(0, QStringLiteral("NUMMER")), QStringLiteral("2"));
    EXPECT_EQ(link.CellColor(0, link.ColumnIndexOfName(QStringLiteral("TERMIN"))), mv::comp::RGBColor(255, 128, 128));
    EXPECT_EQ(link.CellColor(1, link.ColumnIndexOfName(QStringLiteral("TERMIN"))), mv::comp::RGBColor(128, 255, 128));
    EXPECT_EQ(f->lAnzAufgaben->text(), QStringLiteral("Anzahl = 2"));
    f->cbStatus->setCurrentIndex(2);
    // The third entry of the status box also brings in the finished task. Now 1, 2 and 4 are
    // listed, while the task of the other order still stays out.
    EXPECT_EQ(f->_Hole_Aufgaben(), 3);
    // the tasks area is not registered in this test program: it is named
    f->mnuAufgabeNeu->trigger();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("T_dataAufg")));
}

// The picker hands back only the number of a standard text. The form has to fetch the text itself
// and store it in the order, and the stored text is what the test reads.
TEST_F(NeuerBeleg, StandardHeaderTextIntoTheOrder)
{
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (3, 'Vielen Dank für Ihren Auftrag.')"));
    Formulare_Texte_Registrieren(Formularregister());
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    QString gezeigt;
    mv::vcl::ModalTreiber t([&gezeigt](mv::vcl::Form& d) {
        // The class name of the dialog is kept and compared after the click, because the driver
        // answers any dialog that opens.
        gezeigt = d.className();
        _Auswahl_Geben(&d, TAuswahl(QStringLiteral("3")));
        d.setModalResult(mv::vcl::mrOk);
    });
    f->btn_VorspannListe->click();
    EXPECT_EQ(gezeigt, QStringLiteral("TFVorspannListe"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kopf(500, "AUFBESTVORSPANN").toString(), QStringLiteral("Vielen Dank für Ihren Auftrag."));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// Here the document kind is accepted and only the picker after it is cancelled. The purchase order
// must not have been created yet at that point, so no empty head may be left over.
TEST_F(NeuerBeleg, CancelledPickerMakesNoPurchaseOrder)
{
    TFAuftrag* f = oeffnen(QStringLiteral("500"));
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        if (auto* b = qobject_cast<TFAufBeleg_Neu*>(&d)) {
            b->rbn_Bestellung->setChecked(true);
            b->btn_OK->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->LMDButton1->click();
    EXPECT_EQ(anzahlZeilen("BESTKOPF"), 0);
}

// the sales disposition and the stock booking of a position: modal dialogs
// of other areas whose results go back into the position
class Positionsdialoge : public Auftragsfenster {
protected:
    // Prepares order 600 with one position that is open and not disposed. Four pieces are ordered
    // and one is delivered, so the dialogs have to be handed an open quantity of 3.
    void SetUp() override
    {
        Auftragsfenster::SetUp();
        Formulare_DispoVerkauf_Registrieren(Formularregister());
        Formulare_Auftragsbuchung_Registrieren(Formularregister());
        // Switches the sales disposition on in the program's global settings, which the tests of
        // the disposition dialog need.
        _dataGlobal->Auftrag_Disposition = QStringLiteral("J");
        auftrag(600);
        position(1, 600, 1, 10, QStringLiteral("KUNDENNR, LIEFERKZ, DISPONIERT, TERMIN"),
                 QStringLiteral("'10001', 'N', 'N', CURRENT_DATE + 10"));
        exec(QStringLiteral("update AUFPOS set BMENGE = 4, LIEFMENGE = 1 where NUMMER = 1"));
    }
    QString disponiert() { return scalar(QStringLiteral("select DISPONIERT from AUFPOS where NUMMER = 1")).toString(); }
    // the display position of a field's column in the positions grid, -1 when none
    static int spalte(TFAuftrag* f, const char* feld)
    {
        // The loop goes through the columns in the order in which they are displayed. The grid's
        // column cursor counts that way, and the user may have moved columns, so an index from the
        // column definition would not do.
        for (int i = 0; i < int(f->brAufpos->Columns().DisplayOrder.size()); ++i)
            if (const auto* c = f->brAufpos->Columns().ColumnAtPosition(i); c && c->FieldName() == QLatin1String(feld))
                return i;
        return -1;
    }
};

// The dialog has two ticks, and the position counts as disposed only when both are set. The first
// case sets one and expects the flag still on 'N', so the 'J' of the second case can come from
// nowhere else.
TEST_F(Positionsdialoge, TheSalesDispositionSetsTheDisposedFlagOnlyWhenAlsoReserved)
{
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    struct Fall {
        bool reserviert, disponiert;
        const char* erwartet;
    };
    for (const Fall fall : {Fall{false, true, "N"}, Fall{true, true, "J"}}) {
        QVariantMap gesehen;
        QString titel;
        mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
            titel = d.property("Titel").toString();
            // The form hands its values over as a map in a property of the dialog. They are read
            // before the close button is clicked, as long as the dialog is certain to exist.
            gesehen = d.property("Positionswerte").toMap();
            d.findChild<QCheckBox*>(QStringLiteral("cbReserviert"))->setChecked(fall.reserviert);
            d.findChild<QCheckBox*>(QStringLiteral("cbDisponiert"))->setChecked(fall.disponiert);
            d.findChild<QPushButton*>(QStringLiteral("BtSchliessen"))->click();
        });
        f->BtDispo->click();
        EXPECT_EQ(titel, QStringLiteral("Auftrag 600 Position 1, Artikel \"A-100\""));
        EXPECT_EQ(gesehen.value(QStringLiteral("AuftragNr")).toInt(), 600);
        EXPECT_EQ(gesehen.value(QStringLiteral("AufPos")).toInt(), 1);
        // Four ordered less one delivered leaves three. The dialog gets the open quantity and not
        // the ordered one.
        EXPECT_DOUBLE_EQ(gesehen.value(QStringLiteral("OffeneMenge")).toDouble(), 3.0);
        EXPECT_EQ(gesehen.value(QStringLiteral("ArtikelNr")).toString(), QStringLiteral("A-100"));
        EXPECT_EQ(disponiert(), QLatin1String(fall.erwartet));
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// With a quantity of 0 there is nothing to dispose. The form has to say so and must not open the
// dialog in the first place, which the driver would record.
TEST_F(Positionsdialoge, ADispositionWithoutQuantityOrDateIsRefused)
{
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    bool geoeffnet = false;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        geoeffnet = true;
        d.setModalResult(mv::vcl::mrCancel);
    });
    exec(QStringLiteral("update AUFPOS set BMENGE = 0 where NUMMER = 1"));
    // The quantity was changed in the database after the form had been opened. The positions are
    // read again, so that the form knows the 0.
    f->_Aufpos_Lesen();
    f->BtDispo->click();
    EXPECT_FALSE(geoeffnet);
    EXPECT_TRUE(m_boxen->texts().join(QLatin1Char('|')).contains(QStringLiteral("Menge ist 0.")));
}

// The booking dialog reports its result through two properties, that it is done and how much was
// booked. The position takes the booked 2.5 as its quantity in place of the 4 it had.
TEST_F(Positionsdialoge, AStockBookingReportedDoneTakesTheBookedQuantity)
{
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    QVariantMap gesehen;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        // What the form has set is collected first, before the driver writes the results into the
        // same dialog.
        for (const char* n : {"AuftragNr", "AuftragPos", "AuftragsArt", "TeileNr", "Menge_Offen", "Menge_Auftrag"})
            gesehen.insert(QLatin1String(n), d.property(n));
        d.setProperty("Erledigt", true);
        d.setProperty("Menge_Gebucht", 2.5);
        d.setModalResult(mv::vcl::mrOk);
    });
    f->BtLagerBuchen->click();
    EXPECT_EQ(gesehen.value(QStringLiteral("AuftragNr")).toInt(), 600);
    EXPECT_EQ(gesehen.value(QStringLiteral("AuftragsArt")).toString(), QStringLiteral("K"));
    EXPECT_EQ(gesehen.value(QStringLiteral("TeileNr")).toString(), QStringLiteral("A-100"));
    // Both quantities are handed over: 3 still open and 4 in the order. Different figures make
    // sure that they are not exchanged.
    EXPECT_DOUBLE_EQ(gesehen.value(QStringLiteral("Menge_Offen")).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(gesehen.value(QStringLiteral("Menge_Auftrag")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from AUFPOS where NUMMER = 1")).toDouble(), 2.5);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// A press in the complaint column of an original position with complaints
// opens the quality area's complaint orders of that position; the one
// picked there is shown. A complaint position itself, a position without
// complaints and a cancelled picker leave the order as it is (the database
// marks the original position REKLAMATION "J" as well: the complaint
// position is the one linked to its original).
TEST_F(Positionsdialoge, ComplaintColumnOfAnOriginalPositionShowsThePickedComplaintOrder)
{
    auftrag(601);
    position(2, 601, 1, 10, QStringLiteral("REKLAMATION, REKLA_AUFTRAGNR, REKLA_AUFTRAGPOS"),
             QStringLiteral("'J', 600, 1"));
    // The complaint is also entered in its own table, with its order 601 and the original 600,
    // position 1. Order 602 has no complaint at all and serves as the plain case.
    exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS) values "
                        "(1, 601, 1, current_date, 600, 1)"));
    auftrag(602);
    position(3, 602, 1, 10);
    QStringList geoeffnet;
    Formularregister().registrieren(QStringLiteral("TFReklAuswahl"), [](QWidget* owner) -> mv::vcl::Form* {
        auto* f = mv::vcl::createForm<mv::vcl::Form>(owner);
        f->setClassName(QStringLiteral("TFReklAuswahl"));
        return f;
    });
    QString antwort;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        // Order and position the picker was opened for are written down as one text. The length of
        // the list also counts how often it was opened.
        geoeffnet << QStringLiteral("%1/%2").arg(d.property("AuftragNr").toInt()).arg(d.property("AuftragPos").toInt());
        if (!antwort.isEmpty())
            _Auswahl_Geben(&d, TAuswahl(antwort));
        d.setModalResult(antwort.isEmpty() ? mv::vcl::mrCancel : mv::vcl::mrOk);
    });
    const auto druecken = [](TFAuftrag* f) {
        const int s = spalte(f, "REKLVORHANDEN");
        ASSERT_GE(s, 0);
        f->brAufpos->SetCellCursorColumn(s);
        // A point just below the title band lies in the first row. The column is not taken from
        // the point but from the cell cursor, which is set before.
        const QPointF punkt(5, f->brAufpos->TitleBandHeight() + 5);
        QMouseEvent e(QEvent::MouseButtonPress, punkt, f->brAufpos->mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        f->brAufpos->OnMouseDown(*f->brAufpos, e);
    };
    const struct {
        const char* auftrag;
        const char* antwort;
        int gezeigt;
        int gefragt;
    } faelle[] = {
        {"602", "601", 602, 0},  // no complaints
        {"601", "600", 601, 0},  // a complaint position itself
        {"600", "", 600, 1},     // cancelled
        {"600", "601", 601, 2},  // picked
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.auftrag);
        antwort = QLatin1String(fall.antwort);
        TFAuftrag* f = oeffnen(QLatin1String(fall.auftrag));
        ASSERT_EQ(f->brAufpos->Count(), 1);
        druecken(f);
        EXPECT_EQ(f->Auftragsnummer(), fall.gezeigt);
        // The number is counted over all rows so far and not per row, so the expected values are
        // 0, 0, 1 and 2. A new case has to be added with this in mind.
        EXPECT_EQ(geoeffnet.size(), fall.gefragt);
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    }
    EXPECT_EQ(geoeffnet.last(), QStringLiteral("600/1"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// The button for all positions opens the large disposition window for the order and not one for a
// single line. Both possible windows are registered, so a wrong choice would be recorded and not
// merely reported as missing.
TEST_F(Positionsdialoge, AllPositionsOpenTheDispositionOverTheWholeOrder)
{
    // the disposition windows as their area registers them: the keys they
    // are handed
    QStringList geoeffnet;
    for (const QString& klasse : {QStringLiteral("TFDisposition"), QStringLiteral("TFDispoAuftrag")})
        Formularregister().registrieren(klasse, [&geoeffnet, klasse](QWidget* owner) -> mv::vcl::Form* {
            // The key is fetched before the window exists, with the function meant for the time of
            // creation. The text joins class, order and position: 600 and 0, no particular
            // position.
            const TFormularSchluessel s = _Formularschluessel_Beim_Erzeugen();
            geoeffnet << klasse + QLatin1Char(' ') + s.Schluessel + QLatin1Char('/') + s.Schluessel_2;
            auto* f = mv::vcl::createForm<mv::vcl::Form>(owner);
            f->setClassName(klasse);
            return f;
        });
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    f->btn_Dispo_Alle->click();
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("TFDisposition 600/0")});
    EXPECT_FALSE(m_boxen->texts().join(QLatin1Char('|')).contains(QStringLiteral("nicht gefunden")));
    // The window was opened by the form and is not in the fixture's list, so it is looked up on
    // the screen object and freed here.
    for (mv::vcl::Form* w : mv::vcl::Screen::instance().forms())
        if (w->className() == QLatin1String("TFDisposition"))
            w->free();
}

// F2 opens the editor that fits the column. Dates and quantities are edited inside the cell, while
// the description uses a dialog, which the driver cancels. After that a date is typed and followed
// into the database.
TEST_F(Positionsdialoge, F2EditsADateOrAQuantityInItsCell)
{
    // The editors of the grid have to be installed once before a key can open them, as the program
    // does on its own start.
    mv::comp::GridDialogeInstallieren();
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    ASSERT_EQ(f->brAufpos->Count(), 1);
    f->brAufpos->SetIndex(0);
    const auto position = [f](const char* feld) { return spalte(f, feld); };
    // a date or a quantity in its cell; the description in its text editor
    const struct {
        const char* feld;
        bool imFeld;
    } faelle[] = {{"TERMIN", true}, {"BMENGE", true}, {"ARTIKELBEZ", false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        ASSERT_GE(position(fall.feld), 0);
        f->brAufpos->SetCellCursorColumn(position(fall.feld));
        QStringList dialoge;
        mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
            dialoge << d.className();
            d.setModalResult(mv::vcl::mrCancel);
        });
        mv::vcl::sendKeyClick(f->brAufpos, Qt::Key_F2);
        QWidget* editor = mv::comp::InlineEditor(*f->brAufpos);
        EXPECT_EQ(editor != nullptr, fall.imFeld);
        // For the columns edited in place no dialog may have opened as well. For the description
        // only the absence of a cell editor is demanded.
        if (fall.imFeld)
            EXPECT_TRUE(dialoge.isEmpty()) << dialoge.join(QLatin1Char(',')).toStdString();
        // The editor is closed without taking its value over. Left open, it would still belong to
        // the previous column when the next case begins.
        if (editor)
            mv::comp::EndInlineEdit(*f->brAufpos, false);
    }
    // a date typed into its cell is the position's date
    f->brAufpos->SetCellCursorColumn(position("TERMIN"));
    mv::vcl::sendKeyClick(f->brAufpos, Qt::Key_F2);
    QWidget* editor = mv::comp::InlineEditor(*f->brAufpos);
    ASSERT_NE(editor, nullptr);
    const QDate termin = QDate::currentDate().addDays(40);
    // The present content is selected, so that the typed date replaces it and is not added to it.
    if (auto* zeile = qobject_cast<QLineEdit*>(editor))
        zeile->selectAll();
    mv::vcl::sendText(editor, termin.toString(QStringLiteral("dd.MM.yyyy")));
    mv::vcl::sendKeyClick(editor, Qt::Key_Return);
    f->_Aufpos_Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select cast(TERMIN as date) from AUFPOS where NUMMER = 1")).toDate(), termin);
    // and not the description's
    EXPECT_FALSE(scalar(QStringLiteral("select ARTIKELBEZ from AUFPOS where NUMMER = 1"))
                     .toString()
                     .contains(termin.toString(QStringLiteral("dd.MM.yyyy"))));
}

// Uses real mouse events at the place of the date cell and goes on typing without any further
// click. That only works if the cell editor takes the keyboard focus and lets the typed text
// replace the old date.
TEST_F(Positionsdialoge, ADoubleClickOnTheDateOpensItsCellEditorAndTheTypedDateIsThePositions)
{
    mv::comp::GridDialogeInstallieren();
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    ASSERT_EQ(f->brAufpos->Count(), 1);
    const int termin = spalte(f, "TERMIN");
    ASSERT_GE(termin, 0);
    // the window as the user has it: active, drawn, the date's cell in view
    f->activateWindow();
    mv::vcl::processMessages();
    // Drawing the grid into a picture forces its layout. Before that the position of a cell is not
    // reliable, because nothing has been painted yet.
    f->brAufpos->grab();
    QRect zelle = f->brAufpos->GetCellRect(0, termin);
    // scrolled sideways with the grid's bar until the date shows
    QScrollBar* quer = f->brAufpos->HorizontalBar();
    // Moves the bar one step at a time and draws again, since the cell's place changes with each
    // step. The loop ends when the middle of the cell is in view or the bar has reached its end;
    // the assertion below tells the two apart.
    while (!f->brAufpos->rect().contains(zelle.center()) && quer->value() < quer->maximum()) {
        quer->setValue(quer->value() + 1);
        f->brAufpos->grab();
        zelle = f->brAufpos->GetCellRect(0, termin);
    }
    ASSERT_TRUE(f->brAufpos->rect().contains(zelle.center()));
    QStringList dialoge;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        dialoge << d.className();
        d.setModalResult(mv::vcl::mrCancel);
    });
    const QPointF punkt = zelle.center();
    const QPointF global = f->brAufpos->mapToGlobal(punkt);
    // A double click reaches a Qt widget as four events: press, release, double click and release.
    // Sending them all shows that the first single click does not disturb what the second one
    // opens.
    for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::MouseButtonRelease}) {
        // In a release event the button named as its cause is no longer among those held down, so
        // the set of pressed buttons has to be empty there.
        const Qt::MouseButtons gedrueckt = art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(art, punkt, global, Qt::LeftButton, gedrueckt, Qt::NoModifier);
        QCoreApplication::sendEvent(f->brAufpos, &e);
    }
    // the cell's own date editor, no dialog, and it has the keys
    EXPECT_TRUE(dialoge.isEmpty()) << dialoge.join(QLatin1Char(',')).toStdString();
    QWidget* editor = mv::comp::InlineEditor(*f->brAufpos);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    // the date the user types over the one the position has
    const QDate neu = QDate::currentDate().addDays(33);
    // Nothing is selected by the test itself here, unlike in the F2 case. The editor has to open
    // in such a way that typing overwrites the old date.
    mv::vcl::sendText(editor, neu.toString(QStringLiteral("dd.MM.yyyy")));
    mv::vcl::sendKeyClick(editor, Qt::Key_Return);
    f->_Aufpos_Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select cast(TERMIN as date) from AUFPOS where NUMMER = 1")).toDate(), neu);
    EXPECT_TRUE(dialoge.isEmpty()) << dialoge.join(QLatin1Char(',')).toStdString();
}

// The only position is turned into a line of kind 'P', which cannot be disposed. The button then
// has to answer with a message, as there is nothing to open a window for.
TEST_F(Positionsdialoge, AllPositionsWithoutDisposablePositionsSaySo)
{
    exec(QStringLiteral("update AUFPOS set PREISART = 'P' where NUMMER = 1"));
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    f->btn_Dispo_Alle->click();
    EXPECT_TRUE(m_boxen->texts().join(QLatin1Char('|')).contains(
        QStringLiteral("Es sind keine disponierbaren Auftragspositionen vorhanden.")));
}




// Links a line to a contract through the grid's context menu. The contract 700 has a position 3
// with the same article and 100 open pieces. The dialog is cancelled in the first round and
// accepted in the second.
TEST_F(Positionsdialoge, ThePositionIsLinkedToTheContractPickedForItsArticle)
{
    auftrag(700, "Mengenkontrakt");
    exec(QStringLiteral("update AUFSTAMM set RAKZ = 'J', BESTELLNR = 'RV-7' where AUFTRAGNR = 700"));
    position(70, 700, 3, 8, QStringLiteral("LIEFMENGE"), QStringLiteral("0"));
    exec(QStringLiteral("update AUFPOS set BMENGE = 100 where NUMMER = 70"));
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    bool uebernehmen = false;
    QString artikel;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        if (auto* m = qobject_cast<TFMengenkontraktAuswahl*>(&d)) {
            artikel = m->ArtikelNr;
            // Taking over can fail, and the dialog would then stay open. In that case the driver
            // goes on to the cancel below, so the test ends with a wrong link instead of hanging.
            if (uebernehmen && m->Uebernehmen())
                return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    // The menu is requested by the signal, as a right click would do, and hidden again at once.
    // The entry is looked up anew each time, because it belongs to the menu built for this
    // request.
    const auto menue = [f] {
        emit f->brAufpos->customContextMenuRequested(QPoint(2, 2));
        f->PopGrid->hide();
        return f->findChild<QAction*>(QStringLiteral("pmi_MKZuArtikel"));
    };
    // Unlinked fields are null, and joining them would make the whole text null. The 0 put in
    // their place gives the readable "0/0" before the link and "700/3" after it.
    const QString link = QStringLiteral("select coalesce(RAAUFTRAGNR, 0) || '/' || coalesce(RAAUFPOS, 0) from AUFPOS "
                                        "where NUMMER = 1");
    // cancelled: the position stays unlinked
    menue()->trigger();
    EXPECT_EQ(artikel, QStringLiteral("A-100"));
    EXPECT_EQ(scalar(link).toString(), QStringLiteral("0/0"));
    uebernehmen = true;
    menue()->trigger();
    EXPECT_EQ(scalar(link).toString(), QStringLiteral("700/3")) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// Three agents: one with a first name, one with an empty one and one with none at all. The comma
// may appear only with a real first name, and a missing value must not swallow the last name. The
// list is sorted by last name.
TEST_F(Positionsdialoge, SalesAgentsAreListedByLastAndFirstName)
{
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME, VORNAME) values (1, 'Meier', 'Jana')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME, VORNAME) values (2, 'Berger', '')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (3, 'Adler')"));
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    QStringList namen;
    // The box may contain an empty entry for choosing no agent. It is passed over, so the
    // comparison covers the names alone.
    for (int i = 0; i < f->lcVertreter->count(); ++i)
        if (!f->lcVertreter->itemText(i).isEmpty())
            namen << f->lcVertreter->itemText(i);
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Adler"), QStringLiteral("Berger"), QStringLiteral("Meier, Jana")}));
}

// The date of the confirmation is locked, and a menu entry unlocks it. The permission applies only
// to the order shown: loading again through the search button has to lock the field once more,
// even if it is the same order.
TEST_F(Positionsdialoge, ConfirmationDateUnlockedByItsMenuUntilTheNextOrderIsLoaded)
{
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    EXPECT_TRUE(f->dtp_AufBestDatum->isReadOnly());
    f->pmi_ABDatumAendern->trigger();
    EXPECT_FALSE(f->dtp_AufBestDatum->isReadOnly());
    f->btn_suchenneu1->click();
    EXPECT_TRUE(f->dtp_AufBestDatum->isReadOnly());
    // the change evaluation of the order is another window's
    emit f->brAufpos->customContextMenuRequested(QPoint(2, 2));
    f->PopGrid->hide();
    f->findChild<QAction*>(QStringLiteral("pmi_AuswertungAenderungen"))->trigger();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFAufPos_AuswertungAenderungen")));
}

// The dialog for serial numbers belongs to another area and gets all its data in one value. The
// test checks that the customer's reference arrives without surrounding blanks and that the
// quantity becomes a whole number.
TEST_F(Positionsdialoge, SerialNumbersOfThePositionWithTheCustomersOrderReference)
{
    Formulare_Seriennummern_Registrieren(Formularregister());
    exec(QStringLiteral("update AUFSTAMM set BESTELLNR = ' B-77 ' where AUFTRAGNR = 600"));
    // Blanks around the customer's position and a fraction in the quantity are set on purpose.
    // Expected are "20" and 3: the 3.7 is cut off and not rounded to 4.
    exec(QStringLiteral("update AUFPOS set BESTPOS = ' 20 ', BMENGE = 3.7 where NUMMER = 1"));
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    TSeriennummernZuordnung gesehen;
    bool gezeigt = false;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        // the stock area's dialog, opened by name with the position handed over
        if (d.className() == QLatin1String("TFSeriennummer_Edit")) {
            gezeigt = true;
            // The assignment is a type of its own stored in a property. It is copied out while the
            // dialog is open, so it can be checked after the dialog has been closed.
            gesehen = d.property("Zuordnung").value<TSeriennummernZuordnung>();
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->AdvGlowBtn_Seriennummern->click();
    ASSERT_TRUE(gezeigt) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gesehen.FilterAuftrag);
    EXPECT_FALSE(gesehen.FilterLieferschein);
    EXPECT_EQ(gesehen.AuftragNr, QStringLiteral("600"));
    EXPECT_EQ(gesehen.AuftragPos, QStringLiteral("1"));
    EXPECT_EQ(gesehen.KundeBestellNr, QStringLiteral("B-77"));
    EXPECT_EQ(gesehen.KundeBestellPos, QStringLiteral("20"));
    EXPECT_EQ(gesehen.Bestellmenge, 3);

    // an order without positions only says so
    auftrag(601);
    f->edt_suchtxt->setText(QStringLiteral("601"));
    f->btn_suchenneu1->click();
    // The flag is reset, so the second part can show that the dialog does not open without a
    // position.
    gezeigt = false;
    f->AdvGlowBtn_Seriennummern->click();
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte nehmen Sie zunächst eine Auftragsposition auf."));
}

// None of the areas addressed here is registered, so every entry has to end with the message that
// names the missing class. This proves two things at once: that the entry leads to the right
// class, and that the form copes with its absence.
TEST_F(Positionsdialoge, QualityArchiveAndNoticeEntriesReachTheirAreasByName)
{
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    emit f->brAufpos->customContextMenuRequested(QPoint(2, 2));
    f->PopGrid->hide();
    const auto aktion = [f](const char* name) {
        QAction* a = f->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    };
    struct Fall {
        std::function<void()> ausloesen;
        const char* bereich;
    };
    // The rows build on each other. The first one writes a quality report, and only then are the
    // entries for opening and for the overview enabled, which the second row checks.
    const Fall faelle[] = {
        // the report is made, its window is missing
        {[&] { aktion("pmi_QSBerichtNeu")->trigger(); }, "TFQS_Bericht"},
        {[&] {
             // the menu opened again follows the report just made
             emit f->brAufpos->customContextMenuRequested(QPoint(2, 2));
             f->PopGrid->hide();
             EXPECT_TRUE(aktion("pmi_QSBerichtOeffnen")->isEnabled());
             EXPECT_TRUE(aktion("pmi_QSBerichtUebersicht")->isEnabled());
             aktion("pmi_QSBerichtOeffnen")->trigger();
         },
         "TFQS_Bericht"},
        {[&] { aktion("pmi_QSBerichtUebersicht")->trigger(); }, "TFQSBerichteUebersicht"},
        {[&] {
             m_boxen->answer(mv::vcl::mrYes);
             // Opening this form is preceded by a question, so the answer yes is laid down first.
             // The text of the question is checked after the loop.
             f->btn_EmpbErzeugen->click();
         },
         "TFErstmusterpruefbericht"},
        {[&] { f->btn_EmpbUebersicht->click(); }, "TFErstmusterpruefberichtUebersicht"},
        {[&] {
             // enabled when the order has archive cases
             f->AdvGlowBtn_Vorgang->setEnabled(true);
             f->AdvGlowBtn_Vorgang->click();
         },
         "TDM_DMS"},
        // stock's dialog, reached through the serial-number interface
        {[&] { f->AdvGlowBtn_Seriennummern->click(); }, "TFSeriennummer_Edit"},
    };
    for (const Fall& fall : faelle) {
        fall.ausloesen();
        EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QLatin1String(fall.bereich)));
    }
    // one report, of the position: made once, then found
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG where NUMMER_AUFTRAG = 600")), 1);
    // the first article question names the position
    EXPECT_TRUE(m_boxen->texts().join(QLatin1Char('|')).contains(
        QStringLiteral("Möchten Sie zur Auftragsposition 1\r\neinen neuen Erstmusterprüfbericht erfassen?")));
    // the notices tab keeps its notice while the communication area is missing
    f->PageControl1->setCurrentWidget(f->TSAutoHinweise);
    // When the tab comes to the front its content would be fetched from the missing area. A label
    // takes its place, and the form does not report an error.
    EXPECT_TRUE(f->IP_AutoHinweise_Container->findChild<QLabel*>(
        QStringLiteral("lbl_NichtVerfuegbar_TSAutoHinweise")));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// A requisition can be tied to an order position in two ways: it was raised for the position, or
// the position is what fulfils it. Number 801 is of the first kind and 802 of the second, and each
// menu entry has to show its own.
TEST_F(Positionsdialoge, TheDemandListOpensForTheRequisitionsOfThePositionOrThoseItFulfils)
{
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILENR, OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, "
                        "ERLEDIGT) values (801, 'A-100', 600, 1, 0, 0, 'N')"));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILENR, OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, "
                        "ERLEDIGT) values (802, 'A-100', 700, 1, 600, 1, 'J')"));
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    emit f->brAufpos->customContextMenuRequested(QPoint(2, 2));  // the grid's menu is built as it opens
    f->PopGrid->hide();
    QAction* fuer = f->findChild<QAction*>(QStringLiteral("pmi_Anforderungen"));
    QAction* an = f->findChild<QAction*>(QStringLiteral("pmi_AnforderungenBedarfslistefrdiesenAuftragaufrufen"));
    ASSERT_TRUE(fuer && an);
    fuer->trigger();  // not registered in this test program: the class named
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFAnforderung"))));

    // The area is registered only after the first attempt, so the same menu entry can be tried
    // without it and with it.
    Formulare_Anforderung_Registrieren(Formularregister());
    // Returns the numbers listed in the newest demand window and, as the last element, the content
    // of the filter field named by the argument. The window is freed afterwards, so the next call
    // cannot meet the old one. Without a window the list is empty and the comparison fails.
    const auto liste = [](const char* Feld) {
        mv::vcl::Form* l = Formularregister().letzteInstanz(QStringLiteral("TFAnforderung"));
        QStringList nummern;
        if (!l)
            return nummern;
        auto* q = l->findChild<mv::db::Query*>(QStringLiteral("qry_Liste"));
        for (q->first(); !q->eof(); q->next())
            nummern << q->fieldByName(QStringLiteral("NUMMER")).asString();
        nummern << l->property(Feld).toString();
        l->free();
        return nummern;
    };
    fuer->trigger();
    EXPECT_EQ(liste("tAuftragNr"), (QStringList{QStringLiteral("801"), QStringLiteral("600")}));
    an->trigger();  // done requisitions too: every status
    // Requisition 802 is marked as done and has to be listed all the same. Its upper order is 700,
    // so order 600 can only have been found through the fulfilling side.
    EXPECT_EQ(liste("edFertAufNr"), (QStringList{QStringLiteral("802"), QStringLiteral("600")}));
    abarbeiten();
}

// the order form with the quality area and the order list linked in
class Qualitaetsbelege : public Positionsdialoge {
protected:
    // Adds the quality windows and the order list to the order with one position. The same menu
    // entries that only name a missing class in the fixture above open real windows here.
    void SetUp() override
    {
        Positionsdialoge::SetUp();
        Formulare_Auftragsliste_Registrieren(Formularregister());
        Formulare_Qualitaet_Registrieren(Formularregister());
        Formulare_Qualitaetsdaten_Registrieren(Formularregister());
    }
    // the grid's menu is built as it opens
    static QAction* menueEintrag(TFAuftrag* f, const char* name)
    {
        // Requesting the menu also renews the enabled state of its entries. An entry fetched
        // earlier may be outdated once a report has been written, so the tests call this again
        // before each use.
        emit f->brAufpos->customContextMenuRequested(QPoint(2, 2));
        f->PopGrid->hide();
        return f->findChild<QAction*>(QLatin1String(name));
    }
    // the newest window of the quality area's class, opened by name
    mv::vcl::Form* letztes(const char* klasse)
    {
        // The window found is also listed for TearDown. A test may still free it earlier, because
        // the list notices destroyed windows.
        mv::vcl::Form* f = Formularregister().letzteInstanz(QLatin1String(klasse));
        if (f)
            m_formen << f;
        return f;
    }
    // the report number a quality report window shows
    static int berichtNummer(mv::vcl::Form* bericht)
    {
        // The number is read through the common base of the record windows, so the quality area's
        // own class need not be known. Another kind of window gives 0, which is no valid number.
        auto* satz = qobject_cast<TFSatzfenster*>(bericht);
        return satz ? satz->Schluessel().toInt() : 0;
    }
};

// "QS-Bericht ..." of a position: "Erstellen" files a report of the customer's
// position and opens it; with one report "Öffnen" opens that one and
// "Übersicht" lists the position's reports
TEST_F(Qualitaetsbelege, ThePositionsQualityReportItemsCreateOpenAndListItsReport)
{
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    QAction* neu = menueEintrag(f, "pmi_QSBerichtNeu");
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(neu->isEnabled());
    // Without a report there is nothing to open or to list, so both entries are off while the one
    // for creating is on.
    EXPECT_FALSE(menueEintrag(f, "pmi_QSBerichtOeffnen")->isEnabled());
    EXPECT_FALSE(menueEintrag(f, "pmi_QSBerichtUebersicht")->isEnabled());
    menueEintrag(f, "pmi_QSBerichtNeu")->trigger();
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), 1);
    const int nr = anzahl(QStringLiteral("select NUMMER from QS_MELDUNG"));
    const QString gespeichert =
        scalar(QStringLiteral("select TYP_HERKUNFT || '|' || NUMMER_KUNDE || '|' || NUMMER_AUFTRAG || '|' || "
                              "NUMMER_AUFTRAG_POS || '|' || NUMMER_ARTIKEL from QS_MELDUNG"))
            .toString();
    // The report has to carry where it comes from: the kind 'K', the customer, the order, its
    // position and the article. If one of them were null, the whole text would be null.
    EXPECT_EQ(gespeichert, QStringLiteral("K|10001|600|1|A-100"));
    mv::vcl::Form* bericht = letztes("TFQS_Bericht");
    ASSERT_NE(bericht, nullptr);
    EXPECT_TRUE(bericht->isVisible());
    EXPECT_EQ(berichtNummer(bericht), nr);
    const QString kunde = teil<QLineEdit>(*bericht, "ed_Kundenname")->text();
    EXPECT_TRUE(kunde.contains(QStringLiteral("Alpha"))) << kunde.toStdString();
    EXPECT_EQ(teil<QLineEdit>(*bericht, "ed_Artikelbezeichnung")->text(), QStringLiteral("Welle"));
    // The first window is closed and worked off, so the window found after "Öffnen" has to be a
    // new one and not the one from the creation.
    bericht->free();
    abarbeiten();

    QAction* oeffnenEintrag = menueEintrag(f, "pmi_QSBerichtOeffnen");
    ASSERT_TRUE(oeffnenEintrag->isEnabled());
    oeffnenEintrag->trigger();
    bericht = letztes("TFQS_Bericht");
    ASSERT_NE(bericht, nullptr);
    EXPECT_EQ(berichtNummer(bericht), nr);

    // the overview lists the order's reports, whatever their position, and
    // no other order's
    const auto meldung = [this](int auftrag, int pos) {
        // Writes a further report directly and returns the highest number, which is the one just
        // given. One belongs to position 2 of the same order and has to be listed, the other to
        // order 601 and must not appear.
        exec(QStringLiteral("insert into QS_MELDUNG (ERSTELLT_AM, TYP_HERKUNFT, NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS) "
                            "values (current_timestamp, 'K', %1, %2)")
                 .arg(auftrag)
                 .arg(pos));
        return anzahl(QStringLiteral("select max(NUMMER) from QS_MELDUNG"));
    };
    const int pos2 = meldung(600, 2);
    meldung(601, 1);
    QAction* uebersicht = menueEintrag(f, "pmi_QSBerichtUebersicht");
    ASSERT_TRUE(uebersicht->isEnabled());
    uebersicht->trigger();
    mv::vcl::Form* liste = letztes("TFQSBerichteUebersicht");
    ASSERT_NE(liste, nullptr);
    // the report rows below their group rows, the number in the hidden last column
    QList<int> gelistet;
    auto* berichteListe = teil<QTreeWidget>(*liste, "lv_QSBerichte");
    ASSERT_NE(berichteListe, nullptr);
    // The number is taken from the last column, whose index is derived from the count, so added
    // columns in front do not matter.
    const int nummernSpalte = berichteListe->columnCount() - 1;
    for (int g = 0; g < berichteListe->topLevelItemCount(); ++g)
        for (int r = 0; r < berichteListe->topLevelItem(g)->childCount(); ++r)
            gelistet << berichteListe->topLevelItem(g)->child(r)->text(nummernSpalte).toInt();
    // The rows come in the order of their groups, which is not the subject here. Sorting makes the
    // comparison independent of it; the later report has the higher number.
    std::sort(gelistet.begin(), gelistet.end());
    EXPECT_EQ(gelistet, (QList<int>{nr, pos2}));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// "Übernahme Reklamation" in a complaint order: the user picks the customer's
// original order in the order list and ticks its position in the quality
// area's picker; the position is copied into the complaint order shown,
// linked to its original and marked as a complaint; a copy whose mark is
// refused is not kept
TEST_F(Qualitaetsbelege, TakeOverIntoTheComplaintOrderCopiesTheTickedPosition)
{
    auftrag(650, "Reklamationsauftrag");
    TFAuftrag* f = oeffnen(QStringLiteral("650"));
    ASSERT_TRUE(f->btn_UebernahmeReklamation->isEnabled());
    QStringList gezeigt;
    // The second round starts with the copy from the first one in place. The trigger is created
    // only then, so it hits the second copy and leaves the first line standing as the expected
    // result.
    for (const bool markierbar : {true, false}) {
        SCOPED_TRACE(markierbar ? "copied" : "complaint mark refused");
        if (!markierbar) {
            exec(QStringLiteral("create exception EX_REKLA 'gesperrt'"));
            // the mark is refused however it is written
            exec(QStringLiteral("create trigger AUFPOS_REKLA for AUFPOS before insert or update as begin "
                                "if (new.REKLAMATION = 'J') then exception EX_REKLA; end"));
        }
        gezeigt.clear();
        m_boxen->clear();
        mv::vcl::ModalTreiber t([&gezeigt](mv::vcl::Form& d) {
            // Each dialog is written down in the order of its appearance, including unexpected
            // ones. The comparison after the click thus covers the sequence as well as the number
            // of the dialogs.
            gezeigt << QString::fromLatin1(d.metaObject()->className());
            if (auto* liste = qobject_cast<TFAufliste*>(&d)) {
                for (int i = 0; i < liste->wowGrdAuftrag->Count(); ++i)
                    if (liste->wowGrdAuftrag->GetAsStringByIndex(i, QStringLiteral("Auftrag")) == QStringLiteral("600"))
                        liste->wowGrdAuftrag->SetIndex(i);
                liste->btn_Uebernehmen->click();
                return;
            }
            if (ist(d, "TFReklAufpos")) {
                auto* positionen = teil<mv::comp::TwowDBGrid>(d, "grdAufpos");
                if (positionen->Locate(QStringLiteral("NUMMER"), QStringLiteral("1")))
                    positionen->SetSelected(true);
                teil<QPushButton>(d, "btn_Uebernehmen")->click();
                return;
            }
            d.setModalResult(mv::vcl::mrCancel);
        });
        f->btn_UebernahmeReklamation->click();
        EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("TFAufliste"), QStringLiteral("TFReklAufpos")}))
            << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        // the reminder of the complaint data, after the copies
        EXPECT_EQ(m_boxen->texts(), QStringList{auftragaktionen::Reklamation_Hinweis});
        EXPECT_EQ(f->Auftragsnummer(), 650);
        // After the refused copy the positions have to be open again and filled, so the user can
        // go on working in the complaint order.
        EXPECT_TRUE(f->QAufpos->active() && !f->QAufpos->isEmpty());
    }
    // One line for the whole order is expected after two rounds: position 1, copied from order
    // 600, position 1, and marked as a complaint. An unmarked leftover would show up here as a
    // second entry or turn the text to something else.
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFPOS || '/' || REKLA_AUFTRAGNR || '/' || REKLA_AUFTRAGPOS || '/' || "
                                    "ARTIKELNR || '/' || REKLAMATION) from AUFPOS where AUFTRAGNR = 650"))
                  .toString(),
              QStringLiteral("1/600/1/A-100/J"));
    // the copy that could not be marked is not kept, and the window reports it
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFAuftrag._Reklamationsauftrag"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(
        QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!\r\nArtikelnr.: A-100")))
        << berichte().first().fehler.toStdString();
}

// "Neuer Erstmusterprüfbericht" of a position: after the question a new
// report of the position opens with its three kinds ticked, one sample and
// today's date
TEST_F(Qualitaetsbelege, ANewFirstArticleReportOfThePositionIsPrefilled)
{
    TFAuftrag* f = oeffnen(QStringLiteral("600"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_EmpbErzeugen->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Möchten Sie zur Auftragsposition 1\r\neinen neuen Erstmusterprüfbericht erfassen?"));
    mv::vcl::Form* bericht = letztes("TFErstmusterpruefbericht");
    ASSERT_NE(bericht, nullptr);
    EXPECT_TRUE(bericht->isVisible());
    // The number is read from the label of the window, because it is given by the system. It has
    // to be greater than 0 and is used below to find the stored report.
    const int nr = teil<QLabel>(*bericht, "lbl_Nummer")->text().toInt();
    EXPECT_GT(nr, 0);
    for (const char* art : {"cb_Erstmusterpruefbericht", "cb_Erstbemusterung", "cb_AnlagenMasspruefung"})
        EXPECT_TRUE(teil<QCheckBox>(*bericht, art)->isChecked()) << art;
    EXPECT_EQ(teil<QLineEdit>(*bericht, "ed_AnzahlMuster")->text(), QStringLiteral("1"));
    EXPECT_EQ(teil<QLineEdit>(*bericht, "ed_StandDatum")->text(),
              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // closing saves it as the position's report
    bericht->close();
    EXPECT_EQ(scalar(QStringLiteral("select AUFTRAGNR || '/' || AUFTRAGPOS || '/' || ARTIKELNR from "
                                    "ERSTMUSTERPRUEFBERICHT_KOPF where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("600/1/A-100"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace

#include "fenster_test.moc"
