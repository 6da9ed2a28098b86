// The delivery-note window offscreen on the demo firm: an order becomes a
// note, its print writes the PDF with the number, positions and barcodes,
// locks the note, and "Ändern" unlocks it. An open note shows what the
// delivery-note service saved from elsewhere.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "platform/vcl/screen.h"
#include <QTableWidget>

#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/seriennummern.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/transaction.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/lieferschein/lieferscheinliste.h"
#include "shipping/lieferschein/sortierdialog.h"
#include "shipping/paletten/fpalettenauswahl.h"
#include "shipping/paletten/fpalettenlskunde.h"
#include "platform/vcl/modaltreiber.h"
#include <QButtonGroup>
#include <QLineEdit>
#include "components/grid/dbgrid.h"
#include <QComboBox>
#include <QTabWidget>
#include <QLineEdit>

// Declared here by hand: the parameter type has to match the definition, as in registrierung.cpp,
// or the test fails to link. SetUp runs the delivery-note one for each test; the order picker,
// time recording and serial-number windows are registered by the tests that open them.
void Formulare_Lieferschein_Registrieren(TFormularRegister& r);
void Formulare_Auftragsauswahl_Registrieren(TFormularRegister& r);
void Formulare_Zeiterfassung_Registrieren(TFormularRegister& r);
void Formulare_Seriennummern_Registrieren(TFormularRegister& r);

void Schnittstellen_Qualitaet_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);
void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister& r);
void Schnittstellen_Seriennummern_Registrieren(TFormularRegister& r);

// Bare form that a test registers under the class name of the first article completion dialog. The
// four members are Qt properties, so the window and the test's driver exchange them by name
// through property() and setProperty(), without needing this type. The meta object comes from the
// moc file included at the end of this source.
class TestErstmusterErgaenzen : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
    Q_PROPERTY(bool Abbruch MEMBER Abbruch)
    Q_PROPERTY(QString EmpbNummernListe MEMBER EmpbNummernListe)
public:
    explicit TestErstmusterErgaenzen(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        // The driver in the test recognises the dialog by className(), so the name has to be this
        // one and not that of the C++ class.
        setClassName(QStringLiteral("TFErstmusterpruefberichtUpdate"));
    }
    // -1 shows up in the recorded question as -1/-1 if the caller hasn't filled in the order
    // position.
    int AuftragNr = -1;
    int AuftragPos = -1;
    bool Abbruch = true;
    // Report numbers as a bracketed list such as (7,9), empty on a cancel.
    QString EmpbNummernListe;
};

namespace {

// The order area's open-positions picker, reached by its component names:
// "Alles auswählen" ticks every listed position, "Übernehmen" takes them.
// False for any other window; `kunde` gets the picker's customer filter.
bool alleOffenenPositionenUebernehmen(mv::vcl::Form& d, QString* kunde = nullptr)
{
    // False tells the calling driver that the window is still open and has to be answered by it.
    if (d.className() != QLatin1String("TFAufOffPos"))
        return false;
    // Looked up by object name, since this test doesn't use the picker's type; a renamed component
    // ends in the failure below.
    auto* kundenNr = d.findChild<QLineEdit*>(QStringLiteral("tKundenNr"));
    auto* alle = d.findChild<QPushButton*>(QStringLiteral("btAlle"));
    auto* ok = d.findChild<QPushButton*>(QStringLiteral("btOK"));
    // ASSERT macros can't be used in a function returning bool, so the failure is recorded by
    // hand. The dialog is cancelled so that its modal run ends, and true keeps the caller from
    // answering it a second time.
    if (!kundenNr || !alle || !ok) {
        ADD_FAILURE() << "the picker lacks tKundenNr, btAlle or btOK";
        d.setModalResult(mv::vcl::mrCancel);
        return true;
    }
    // Read before the clicks, because btOK closes the picker.
    if (kunde)
        *kunde = kundenNr->text().trimmed();
    alle->click();
    ok->click();
    return true;
}

// Fixture for the window tests. SetUp registers interfaces and windows, oeffnen() or
// neuerLieferschein() creates the window through the register, and TearDown takes it down again.
// Tests change data through the window's controls, through m_ls as somebody else would, or with
// exec() straight in the tables; after exec() several tests call BtSuchenClick() to reload the
// note.
class Lieferscheinfenster : public mv::testing::DruckFensterTest {
protected:
    Lieferscheinfenster() : DruckFensterTest(QStringLiteral(MV_LIEFERSCHEIN_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Schnittstellen_Qualitaet_Registrieren(Formularregister());
        Schnittstellen_Auftraege_Registrieren(Formularregister());
        Schnittstellen_Zeiterfassung_Registrieren(Formularregister());
        Schnittstellen_Seriennummern_Registrieren(Formularregister());
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        m_ls = std::make_unique<T_dataLieferscheinKunde>();
        Formulare_Lieferschein_Registrieren(Formularregister());
        Aktueller_Anwendername = QStringLiteral("Anna Muster");
        berichtAnbieten(12001, QStringLiteral("Lieferschein"), QStringLiteral("Lieferschein"));
    }
    void TearDown() override
    {
        // The driver is static and may hold references to locals of the finished test body, so it
        // goes before anything here can open a dialog.
        mv::vcl::Form::setModalDriver(nullptr);
        // m_form is a QPointer and turns null when a test has freed the window itself, so it isn't
        // freed twice.
        if (m_form)
            m_form->free();
        // Lets pending work of the freed window run while the service and the database are still
        // there; the service, the shared interfaces and the base fixture follow in that order.
        abarbeiten();
        m_ls.reset();
        Aktueller_Anwendername.clear();
        Schnittstellen().Dienste_Freigeben();
        DruckFensterTest::TearDown();
    }
    // Creates the window through the register and shows it. An empty key opens it without a note,
    // a number as text opens that note. m_form keeps only the last window, so a test that opens a
    // second one frees the first itself.
    TFLieferschein_Kunde* oeffnen(const QString& schluessel = QString())
    {
        auto* f = qobject_cast<TFLieferschein_Kunde*>(Formularregister().erzeugen(
            QStringLiteral("TFLieferschein_Kunde"), nullptr, TFormularSchluessel(schluessel)));
        EXPECT_NE(f, nullptr);
        if (f)
            f->show();
        m_form = f;
        return f;
    }
    // the window opened on a new note; nullptr when none was made
    TFLieferschein_Kunde* neuerLieferschein()
    {
        TFLieferschein_Kunde* f = oeffnen();
        if (!f)
            return nullptr;
        f->BtNeu->click();
        EXPECT_GT(f->Lieferscheinnummer(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        return f->Lieferscheinnummer() > 0 ? f : nullptr;
    }
    // One column of the note's head. The column name goes into the SQL text as it is, since a
    // placeholder can't stand for a name, so pass literals only. A note that isn't there gives an
    // invalid QVariant, which the deletion test checks.
    QVariant kopf(int nr, const char* feld)
    {
        return scalar(QStringLiteral("select %1 from LIEFKOPF where LIEFSCHNR = %2").arg(QLatin1String(feld)).arg(nr));
    }

    // Works on the notes without going through the window, which is how the tests make changes
    // from elsewhere.
    std::unique_ptr<T_dataLieferscheinKunde> m_ls;
    QPointer<TFLieferschein_Kunde> m_form;
};

// The service saves a quantity without a window: the open note shows it once
// control is back; another note's change leaves it alone, a deleted one shows
// no rows.
TEST_F(Lieferscheinfenster, TheOpenNoteShowsWhatTheServiceSavedElsewhere)
{
    TFLieferschein_Kunde* f = neuerLieferschein();
    ASSERT_NE(f, nullptr);
    const int nr = f->Lieferscheinnummer();
    // The return value counts the positions taken; order 26003 has two, which many checks below
    // rely on.
    ASSERT_EQ(f->_Auftrag_Uebernehmen(26003), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(f->grd_Positionen->rowCount(), 2);
    // Column 0 shows the position number but keeps the position's key under Qt::UserRole, and the
    // service wants the key.
    const int position = f->grd_Positionen->item(0, 0)->data(Qt::UserRole).toInt();
    ASSERT_TRUE(m_ls->_Liefermenge_Aendern(position, 1).ok());
    // The window reloads only when pending events are handled, so without this the grid would
    // still show the old quantity.
    abarbeiten();
    // Column 5 is the quantity, shown with a decimal comma and two places: 1 becomes 1,00.
    EXPECT_EQ(f->grd_Positionen->item(0, 5)->text(), QStringLiteral("1,00"));

    // a second note of its own: the first window keeps its note
    const int andere = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    ASSERT_GT(andere, 0);
    abarbeiten();
    EXPECT_EQ(f->Lieferscheinnummer(), nr);
    EXPECT_EQ(f->grd_Positionen->rowCount(), 2);

    ASSERT_TRUE(m_ls->_Lieferschein_Loeschen(nr).ok()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    abarbeiten();
    EXPECT_EQ(f->grd_Positionen->rowCount(), 0);
    // Up to here only the rows are checked; searching for the deleted number then also resets the
    // window to no note, number 0.
    f->BtSuchenClick();
    EXPECT_EQ(f->Lieferscheinnummer(), 0);
    EXPECT_EQ(f->grd_Positionen->rowCount(), 0);
}

TEST_F(Lieferscheinfenster, ADemoOrderBecomesANoteAndItsPrintLocksIt)
{
    // Gamma's positions get a barcode
    exec(QStringLiteral("insert into BARCODE_ZUORDNUNG (NUMMER, KUNDE_LIEFERANT_TYP, KUNDE_LIEFERANT_NR, AUSGABE_BEREICH, "
                        "BARCODE_SYMBOLOGY, BARCODE_GENERATOR_NAME, BARCODE_HOEHE) values (901, 'K', '10003', "
                        "'LIEFERSCHEIN_POS', 'syPDF417', 'KORVEL_PRAWD_001', 40)"));
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Lieferschein an Kunde")));
    EXPECT_EQ(f->Lieferscheinnummer(), 0);
    EXPECT_FALSE(f->BtDrucken->isEnabled());

    f->BtNeu->click();
    const int nr = f->Lieferscheinnummer();
    ASSERT_GT(nr, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->_Auftrag_Uebernehmen(26003), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                                  << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->grd_Positionen->rowCount(), 2);
    EXPECT_EQ(kopf(nr, "KUNDENR").toString(), QStringLiteral("10003"));
    // The take-over itself raises the delivered quantities of the order, before any printing: 500
    // - 500 plus 200 - 200 leaves 0 open.
    EXPECT_EQ(scalar(QStringLiteral("select sum(BMENGE - LIEFMENGE) from AUFPOS where AUFTRAGNR = 26003")).toDouble(), 0);
    EXPECT_FALSE(f->Gesperrt());

    druckenNachPdf();
    f->BtDrucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const QString& s : {QStringLiteral("Lieferschein"), QString::number(nr), QStringLiteral("Gamma Fahrzeugteile AG"),
                             QStringLiteral("WINKEL-40"), QStringLiteral("LASCHE-60"), QStringLiteral("G-2211")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // Printing stores an image in each position row; both have one because the BARCODE_ZUORDNUNG
    // row inserted above applies to customer 10003.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BARCODE_BILD is not null")
                         .arg(nr)),
              2);
    // a document counts as printed: the note is locked
    EXPECT_EQ(kopf(nr, "DRUCKDATUM").toDate(), QDate::currentDate());
    EXPECT_EQ(kopf(nr, "VERSANDDATUM").toDate(), QDate::currentDate());
    EXPECT_TRUE(f->Gesperrt());
    // The lock shows in the buttons: orders can't be added, while Ändern is offered.
    EXPECT_FALSE(f->BtAuftragNr->isEnabled());
    EXPECT_TRUE(f->BtAendern->isEnabled());

    f->BtAendern->click();
    EXPECT_FALSE(f->Gesperrt());
    EXPECT_TRUE(f->BtAuftragNr->isEnabled());
    // Unlocking leaves a trace in the note's internal remark; only the start is compared because
    // the text goes on after it.
    EXPECT_TRUE(kopf(nr, "BEMERKUNGINTERN").toString().startsWith(QStringLiteral("Geändert am ")));

    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lieferschein an Kunde - %1").arg(nr));
    // a number that is no integer is told
    f->edt_LieferscheinNr->setText(QStringLiteral("4x"));
    f->BtSuchen->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die angegebene Lieferscheinnummer konnte nicht")));
    // the list (F8) shows the note picked there
    mv::vcl::Form::setModalDriver([nr](mv::vcl::Form& d) {
        // The list is narrowed to the one number before it is accepted, so the row taken is this
        // note. Another dialog is cancelled so that the click on BtListe returns.
        if (auto* liste = qobject_cast<TFLieferscheinListe*>(&d)) {
            liste->edt_LieferscheinNr->setText(QString::number(nr));
            liste->btnAktualisierenClick();
            liste->btnUebernehmen->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    // Empties the window first; otherwise the number checked after the list could be the one left
    // from before.
    f->_Lieferschein_Laden(0);
    f->BtListe->click();
    EXPECT_EQ(f->Lieferscheinnummer(), nr);
    mv::vcl::Form::setModalDriver(nullptr);

    // opened again by its number it is locked again
    f->free();
    // The freed window has to be gone before the next one opens. The lock was lifted in that
    // window alone, so the new one finds the printed note locked.
    abarbeiten();
    TFLieferschein_Kunde* g = oeffnen(QString::number(nr));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Lieferscheinnummer(), nr);
    EXPECT_TRUE(g->Gesperrt());
    EXPECT_EQ(g->grd_Positionen->rowCount(), 2);
}

TEST_F(Lieferscheinfenster, EnterInTheNumberLoadsThatNote)
{
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->BtNeu->click();
    const int erster = f->Lieferscheinnummer();
    ASSERT_GT(erster, 0);
    // The second new note moves the window off the first, so the last check can't pass by standing
    // still.
    f->BtNeu->click();
    ASSERT_NE(f->Lieferscheinnummer(), erster);
    f->edt_LieferscheinNr->setText(QString::number(erster));
    // Return goes to the edit itself, without BtSuchen, so this covers the key handling and not
    // the button.
    mv::vcl::sendKeyClick(f->edt_LieferscheinNr, Qt::Key_Return);
    EXPECT_EQ(f->Lieferscheinnummer(), erster) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Lieferscheinfenster, AnInvoicedNoteIsNotDeletedEvenWhenUnlocked)
{
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->BtNeu->click();
    const int nr = f->Lieferscheinnummer();
    ASSERT_EQ(f->_Auftrag_Uebernehmen(26003), 2);
    // One invoiced position out of two is enough to stop the deletion. The flag is written past
    // the window, which learns of it through BtSuchenClick().
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'J' where LIEFERSCHEINNR = %1 and POS = 1").arg(nr));
    f->BtSuchenClick();
    m_boxen->clear();
    f->BtLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Löschen nicht möglich:\r\nDer Lieferschein wurde bereits berechnet."));
    EXPECT_EQ(kopf(nr, "LIEFSCHNR").toInt(), nr);
    // a note not invoiced goes after the question
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'N' where LIEFERSCHEINNR = %1").arg(nr));
    f->BtSuchenClick();
    f->BtLoeschen->click();
    // No value for LIEFSCHNR means that the head row is gone.
    EXPECT_FALSE(kopf(nr, "LIEFSCHNR").isValid());
    EXPECT_EQ(f->Lieferscheinnummer(), 0);
}

TEST_F(Lieferscheinfenster, TickedOrderPositionsOfThePickerBecomePositions)
{
    Formulare_Auftragsauswahl_Registrieren(Formularregister());
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // a customer left in the program-wide key by someone else is not the note's
    Formular_Schluessel_2 = QStringLiteral("10001");
    // The note belongs to 10003 while the global key says 10001, so the filter read below shows
    // which of the two the picker was given.
    ASSERT_TRUE(f->_Neuer_Lieferschein(QStringLiteral("10003")));
    const int nr = f->Lieferscheinnummer();
    // the picker, preset with the note's customer, ticks every listed position
    QString kunde;
    // kunde is captured by reference and filled while the picker runs inside click(), so it can be
    // read right after.
    mv::vcl::Form::setModalDriver([&kunde](mv::vcl::Form& d) {
        if (!alleOffenenPositionenUebernehmen(d, &kunde))
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtAuftragNr->click();
    EXPECT_EQ(kunde, QStringLiteral("10003"));
    EXPECT_EQ(f->grd_Positionen->rowCount(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and AUFTRAGNR = 26003").arg(nr)), 2);
    EXPECT_EQ(kopf(nr, "KUNDENR").toString().trimmed(), QStringLiteral("10003"));
    // The key is program-wide, so it is emptied here for whatever runs next.
    Formular_Schluessel_2.clear();
}

// A position the database refuses while "Aufträge hinzu" takes the picked
// positions: the window reports it under the take-over's label with the
// database's reason, and the note keeps no half position.
TEST_F(Lieferscheinfenster, APositionTheDatabaseRefusesIsReportedUnderTheTakeOver)
{
    Formulare_Auftragsauswahl_Registrieren(Formularregister());
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->_Neuer_Lieferschein(QStringLiteral("10003")));
    const int nr = f->Lieferscheinnummer();
    // Makes the database refuse each insert into LIEFPOS. The exception has to exist before the
    // trigger that names it is created.
    exec(QStringLiteral("create exception E_TEST_LIEFPOS 'Lieferposition gesperrt'"));
    exec(QStringLiteral("create trigger T_TEST_LIEFPOS for LIEFPOS before insert as begin "
                        "exception E_TEST_LIEFPOS; end"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        if (!alleOffenenPositionenUebernehmen(d))
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtAuftragNr->click();
    // One report although both positions were ticked, so the take-over doesn't go on to report the
    // second as well.
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    const FehlerBericht& b = berichte().first();
    EXPECT_EQ(b.routine, QStringLiteral("TFLieferschein_Kunde._Auftragsposition_Uebernehmen()"));
    // The label may stand in either field, so the texts are joined before the search; the next
    // check adds the field with the database's reason.
    EXPECT_TRUE((b.fehler + b.meldung).contains(QStringLiteral("Problem beim Übernehmen der Auftragsposition.")))
        << (b.fehler + b.meldung).toStdString();
    EXPECT_TRUE((b.fehler + b.meldung + b.fehlertext).contains(QStringLiteral("Lieferposition gesperrt")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr)), 0);
    EXPECT_EQ(f->grd_Positionen->rowCount(), 0);
}

// The order handed to "Aufträge hinzu" presets the picker with it and the
// note's customer (while it is shown, too); a cancelled picker adds nothing
// and leaves no key behind.
TEST_F(Lieferscheinfenster, TheOrderHandedToThePickerPresetsItAndACancelAddsNothing)
{
    Formulare_Auftragsauswahl_Registrieren(Formularregister());
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->_Neuer_Lieferschein(QStringLiteral("10003")));
    QString auftrag, kunde;
    // Reads both filters while the picker is shown, then cancels without ticking anything. A field
    // that isn't found leaves its string empty and fails the comparison below.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* a = d.findChild<QLineEdit*>(QStringLiteral("tAuftragNr")))
            auftrag = a->text().trimmed();
        if (auto* k = d.findChild<QLineEdit*>(QStringLiteral("tKundenNr")))
            kunde = k->text().trimmed();
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtAuftragNrClick(26003);
    EXPECT_EQ(auftrag, QStringLiteral("26003"));
    EXPECT_EQ(kunde, QStringLiteral("10003"));
    EXPECT_EQ(f->grd_Positionen->rowCount(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(f->Lieferscheinnummer())),
              0);
    // Both program-wide keys have to be empty again, or they could preset a window opened later.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
}

// A second order of the customer delivers only complete: the question comes
// once for its positions; No leaves them out, Yes takes them too. Every
// position delivers its open quantity.
TEST_F(Lieferscheinfenster, PositionsOfACompleteDeliveryOrderAreAskedForOnce)
{
    // Order 26090 is a copy of 26003 in which KOMPLETTLIEFERUNG is 'J', so customer 10003 now has
    // two open positions from an ordinary order and two from one delivered only complete.
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, BESTDATUM, BESTELLNR, PROJEKTNR, BEARBEITER, "
                        "NAME, STRASSE, LAND, PLZ, ORT, PLZ_ORT, ADRESSE_VERSION, WAEHRUNGNR, KOMPLETTLIEFERUNG, RAKZ, "
                        "ABRUFAUF, REPARATUR, KANBAN, ERSTMUSTER, LAGERAUF, LIEFERPLANAUFTRAG, REKLAMATION) select 26090, "
                        "KUNDENUM, AUFTRAGTYP, BESTDATUM, BESTELLNR, PROJEKTNR, BEARBEITER, NAME, STRASSE, LAND, PLZ, ORT, "
                        "PLZ_ORT, ADRESSE_VERSION, WAEHRUNGNR, 'J', RAKZ, ABRUFAUF, REPARATUR, KANBAN, ERSTMUSTER, LAGERAUF, "
                        "LIEFERPLANAUFTRAG, REKLAMATION from AUFSTAMM where AUFTRAGNR = 26003"));
    // NUMMER + 90 keeps the copied keys apart from the originals. LIEFMENGE 7 makes the copies
    // partly delivered, so open quantity and ordered quantity differ: 500 - 7 = 493 and 200 - 7 =
    // 193.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                        "LIEFMENGE, MEHNR, TERMIN, BESTELLNR, BESTPOS, TYP, RAKZ, RECHKZ) select NUMMER + 90, 26090, AUFPOS, "
                        "PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, 7, MEHNR, TERMIN, BESTELLNR, BESTPOS, TYP, RAKZ, "
                        "RECHKZ from AUFPOS where AUFTRAGNR = 26003"));
    Formulare_Auftragsauswahl_Registrieren(Formularregister());
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        if (!alleOffenenPositionenUebernehmen(d))
            d.setModalResult(mv::vcl::mrCancel);
    });
    const QString frage = QStringLiteral("Es wurden Positionen ausgewählt dessen Auftrag nur Komplettlieferung erlaubt.\r"
                                         "Möchten Sie diese Positionen ebenfalls zum Lieferschein hinzufügen?");
    // No leaves the copied order out, Yes adds its two positions. The second round needs the first
    // one's note deleted, which happens at the end of the loop.
    for (const auto& [antwort, komplett] : {std::pair{mv::vcl::mrNo, 0}, std::pair{mv::vcl::mrYes, 2}}) {
        SCOPED_TRACE(komplett);
        ASSERT_TRUE(f->_Neuer_Lieferschein(QStringLiteral("10003")));
        const int nr = f->Lieferscheinnummer();
        m_boxen->clear();
        m_boxen->answer(antwort);
        f->BtAuftragNr->click();
        ASSERT_EQ(m_boxen->count(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_boxen->last().text, frage);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and AUFTRAGNR = 26003")
                             .arg(nr)),
                  2);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and AUFTRAGNR = 26090")
                             .arg(nr)),
                  komplett);
        EXPECT_EQ(f->grd_Positionen->rowCount(), 2 + komplett);
        // With No this is 500 + 200 = 700, with Yes 700 + 493 + 193 = 1386.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(LMENGE) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr))
                             .toDouble(),
                         500 + 200 + (komplett ? 493 + 193 : 0));
        // the positions are open again for the next round
        ASSERT_TRUE(m_ls->_Lieferschein_Loeschen(nr));
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Lieferscheinfenster, ThePickerListsFiltersAndHandsOverNotes)
{
    const int a = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    const int b = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    const int c = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // b is marked invoiced straight in the head, so the filter has one open note to keep and one
    // to drop.
    exec(QStringLiteral("update LIEFKOPF set BERECHNET = 'J' where LIEFSCHNR = %1").arg(b));
    auto* p = qobject_cast<TFLieferscheinListe*>(Formularregister().erzeugen(QStringLiteral("TFLieferscheinListe"), nullptr));
    ASSERT_NE(p, nullptr);
    // Customer and mode are set before show(), which loads the list with them.
    p->KundenNr = 10003;
    p->_Set_Auswahlmodus(1);
    p->show();
    // the customer preset filters; the demo notes of other customers stay out
    EXPECT_EQ(p->grd_Lieferscheine->Count(), 2);
    EXPECT_FALSE(p->lbl_Hinweis->isVisible());
    // Index 2 of the box keeps the notes not invoiced, so of a and b only a remains.
    p->cb_Berechnet->setCurrentIndex(2);
    ASSERT_TRUE(p->btnAktualisierenClick());
    EXPECT_EQ(p->grd_Lieferscheine->Count(), 1);
    EXPECT_EQ(p->grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed(), QString::number(a));
    // no filter: the newest 100 with the hint
    p->btnZuruecksetzen->click();
    // The reset also drops the preset customer, since the list now has as many rows as LIEFKOPF.
    // That comparison holds as long as the test firm has at most 100 notes.
    ASSERT_TRUE(p->btnAktualisierenClick());
    EXPECT_TRUE(p->lbl_Hinweis->isVisible());
    // newest first (the demo firm's notes included)
    EXPECT_EQ(p->grd_Lieferscheine->Count(), anzahl(QStringLiteral("select count(*) from LIEFKOPF")));
    EXPECT_EQ(p->grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed(),
              scalar(QStringLiteral("select max(LIEFSCHNR) from LIEFKOPF")).toString());
    EXPECT_GT(c, 0);
    // A number with a letter in it makes the refresh return false with a message; the field is
    // cleared afterwards, as it would stop the next refresh too.
    p->edt_LieferscheinNr->setText(QStringLiteral("12x"));
    EXPECT_FALSE(p->btnAktualisierenClick());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Lieferscheinnummer ist ungültig."));
    p->edt_LieferscheinNr->clear();
    p->cb_Kunde->setCurrentIndex(p->cb_Kunde->findData(QStringLiteral("10003")));
    ASSERT_TRUE(p->btnAktualisierenClick());
    p->btnAlle->click();
    p->btnUebernehmen->click();
    const TAuswahl gewaehlt = _Auswahl_Von(p);
    EXPECT_TRUE(gewaehlt.Gewaehlt);
    // The result is a ready SQL fragment, newest note first: with a = 51 and b = 52 it is in
    // (52,51), with a space on either side.
    EXPECT_EQ(gewaehlt.Nummer, QStringLiteral(" in (%1,%2) ").arg(b).arg(a));
    p->free();
}

TEST_F(Lieferscheinfenster, ThePickerTakesTheCustomerByNameAndHandsNothingBackWithoutAMark)
{
    const int a = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    const int b = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFLieferscheinListe"), nullptr);
    auto* p = qobject_cast<TFLieferscheinListe*>(f);
    ASSERT_NE(p, nullptr);
    // a caller that reaches the picker by name presets the customer
    QMetaObject::invokeMethod(f, "_Set_Auswahlmodus", Q_ARG(int, 1));
    // The string names have to match the invokable method and the property exactly; a wrong one
    // shows only at run time.
    f->setProperty("KundenNr", 10003);
    p->show();
    ASSERT_EQ(p->grd_Lieferscheine->Count(), 2);
    EXPECT_EQ(p->grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed(), QString::number(b));
    // several notes, none marked: nothing handed back
    p->btnUebernehmen->click();
    // b is highlighted at this point, but in this mode a highlight among several notes isn't taken
    // for a choice.
    EXPECT_FALSE(_Auswahl_Von(p).Gewaehlt) << _Auswahl_Von(p).Nummer.toStdString();
    // shown again, one marked: that one
    p->show();
    ASSERT_EQ(p->grd_Lieferscheine->Count(), 2);
    // Index 1 is the second row: newest first puts b at 0 and a at 1.
    p->grd_Lieferscheine->SetSelectedByIndex(1, true, false);
    p->btnUebernehmen->click();
    EXPECT_EQ(_Auswahl_Von(p).Nummer, QStringLiteral(" in (%1) ").arg(a));
    p->free();
}

// "Liste F8": the note taken in the picker is shown; a cancelled picker
// leaves the window on its note.
TEST_F(Lieferscheinfenster, TheNoteTakenInTheListIsShownAndACancelKeepsTheNote)
{
    const int a = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    const int b = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    TFLieferschein_Kunde* f = oeffnen(QString::number(a));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Lieferscheinnummer(), a);
    struct Fall {
        bool nehmen;
        int danach;
    };
    // The cases build on each other: a cancel keeps a, taking b moves to b, and the next cancel
    // has to keep b rather than fall back to a.
    for (const Fall& fall : {Fall{false, a}, Fall{true, b}, Fall{false, b}}) {
        SCOPED_TRACE(fall.nehmen);
        mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
            auto* p = qobject_cast<TFLieferscheinListe*>(&d);
            if (!p || !fall.nehmen) {
                EXPECT_NE(p, nullptr);
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            // Finds the row by its number and moves the highlight there; nothing is marked, so the
            // highlighted note is what gets taken.
            for (int i = 0; i < p->grd_Lieferscheine->Count(); ++i)
                if (p->grd_Lieferscheine->GetAsStringByIndex(i, QStringLiteral("LIEFSCHNR")).trimmed() == QString::number(b))
                    p->grd_Lieferscheine->SetIndex(i);
            p->btnUebernehmen->click();
        });
        f->BtListeClick();
        EXPECT_EQ(f->Lieferscheinnummer(), fall.danach);
    }
    // The picker's program-wide result has to be used up, or a later reader could take it for its
    // own.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

TEST_F(Lieferscheinfenster, ThePickerOpenedOnlyByNameHandsTheHighlightedNoteByNumber)
{
    // as a task's subject picks a note: no mode set, the number read
    const int a = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFLieferscheinListe"), nullptr);
    auto* p = qobject_cast<TFLieferscheinListe*>(f);
    ASSERT_NE(p, nullptr);
    f->setProperty("KundenNr", 10003);
    p->show();
    ASSERT_EQ(p->grd_Lieferscheine->Count(), 1);
    p->btnUebernehmen->click();
    // Without _Set_Auswahlmodus() the result is the bare number in both fields, not the in (...)
    // fragment of mode 1.
    const TAuswahl gewaehlt = _Auswahl_Von(p);
    EXPECT_EQ(gewaehlt.Nummer, QString::number(a));
    EXPECT_EQ(gewaehlt.Name, QString::number(a));
    p->free();
}

TEST_F(Lieferscheinfenster, AnOpenPickerShowsWhatTheServiceSavedAndKeepsItsMarks)
{
    const int a = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    auto* p = qobject_cast<TFLieferscheinListe*>(Formularregister().erzeugen(QStringLiteral("TFLieferscheinListe"), nullptr));
    ASSERT_NE(p, nullptr);
    p->KundenNr = 10003;
    p->_Set_Auswahlmodus(1);
    p->show();
    ASSERT_EQ(p->grd_Lieferscheine->Count(), 1);
    p->btnAlle->click();
    // a note of the customer made elsewhere shows at once; the mark stays
    const int b = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    // No abarbeiten() in between: the open picker reloads within the service's call, unlike the
    // note window in the first test.
    ASSERT_EQ(p->grd_Lieferscheine->Count(), 2);
    EXPECT_EQ(p->markierteLieferscheine(), QStringList{QString::number(a)});
    // deleted elsewhere: gone from the list with its mark
    EXPECT_TRUE(m_ls->_Lieferschein_Loeschen(a));
    ASSERT_EQ(p->grd_Lieferscheine->Count(), 1);
    EXPECT_EQ(p->grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed(), QString::number(b));
    EXPECT_TRUE(p->markierteLieferscheine().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    p->free();
}

TEST_F(Lieferscheinfenster, TheHeadAndPositionsAreEditedInTheWindow)
{
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->BtNeu->click();
    const int nr = f->Lieferscheinnummer();
    ASSERT_GT(nr, 0);
    // the customer typed into the head; with positions it is fixed
    f->edKundenNr->setText(QStringLiteral("10003"));
    // setText() doesn't move the focus, so the exit handler that stores the customer is called by
    // hand.
    f->edKundenNrExit();
    EXPECT_EQ(kopf(nr, "KUNDENR").toString(), QStringLiteral("10003"));
    ASSERT_EQ(f->_Auftrag_Uebernehmen(26003), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->edKundenNr->isEnabled());

    // a quantity typed into the grid; the invoiced flag without the right stays
    QTableWidget* g = f->grd_Positionen;
    // Setting the item's text takes the same path as typing: the grid's change is stored at once,
    // and 1,5 with a comma arrives as 1.5.
    g->item(0, 5)->setText(QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select LMENGE from LIEFPOS where LIEFERSCHEINNR = %1 and LIEFERSCHEINPOS = 1")
                                .arg(nr))
                         .toDouble(),
                     1.5);
    // The label's visibility carries the right to change the invoiced flag: hidden means not
    // allowed, shown means allowed.
    f->lbl_BerechnetErlaubt->hide();
    f->grd_Positionen->item(0, 6)->setCheckState(Qt::Checked);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BERECHNET = 'J'").arg(nr)), 0);
    // The tick has to be taken back in the grid too, or it would show a flag that isn't stored.
    EXPECT_EQ(f->grd_Positionen->item(0, 6)->checkState(), Qt::Unchecked);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));
    // with the right the flag is stored and the window tells that the order
    // position keeps its own flag; taking it back tells nothing
    f->lbl_BerechnetErlaubt->show();
    // Counted before, so that one box for setting the flag and none for clearing it can both be
    // measured: vorher + 1 after either step.
    const int vorher = m_boxen->count();
    f->grd_Positionen->item(0, 6)->setCheckState(Qt::Checked);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BERECHNET = 'J'").arg(nr)), 1);
    ASSERT_EQ(m_boxen->count(), vorher + 1);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Achtung\r\nDas Ändern des Berechnet-Kennzeichens")));
    f->grd_Positionen->item(0, 6)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BERECHNET = 'J'").arg(nr)), 0);
    EXPECT_EQ(m_boxen->count(), vorher + 1);

    // the re-sort dialog: "Übernehmen" waits for a criterion, "Abbrechen" gives 0
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) {
            auto* dlg = qobject_cast<TFLieferschein_KundeAbfrSortPosNr*>(&d);
            ASSERT_NE(dlg, nullptr);
            EXPECT_FALSE(dlg->btnUebernehmen->isEnabled());
            // button(4) looks up the id, not the place. click() makes the group emit idClicked,
            // which is what enables Übernehmen; setChecked() wouldn't.
            dlg->rgSortierung->button(4)->click();
            EXPECT_TRUE(dlg->btnUebernehmen->isEnabled());
            dlg->btnUebernehmen->click();
        });
        EXPECT_EQ(TFLieferschein_Kunde::_Sortierung_Abfragen(f), 4);
    }
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) {
            auto* dlg = qobject_cast<TFLieferschein_KundeAbfrSortPosNr*>(&d);
            ASSERT_NE(dlg, nullptr);
            dlg->rgSortierung->button(1)->click();
            dlg->btnAbbrechen->click();
        });
        // A criterion was picked, yet the answer is 0, because Abbrechen clears m_kriterium.
        EXPECT_EQ(TFLieferschein_Kunde::_Sortierung_Abfragen(f), 0);
    }
    // article descending: LASCHE-60 before WINKEL-40
    f->_PosNrUmSort(4);
    // W comes after L, so descending order gives WINKEL-40 number 1; the grid has to show the
    // same.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR from LIEFPOS where LIEFERSCHEINNR = %1 and LIEFERSCHEINPOS = 1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("WINKEL-40"));
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("WINKEL-40"));

    // a position is deleted after asking
    m_boxen->answer(mv::vcl::mrYes);
    // Row 1 is the second position, which is why the question names number 2.
    g->setCurrentCell(1, 0);
    f->BtPositionLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die Lieferscheinposition 2 wirklich löschen?"));
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Lieferscheinfenster, SerialNumbersOpenTheStockDialogByNameWithTheCurrentPosition)
{
    Formulare_Seriennummern_Registrieren(Formularregister());
    TFLieferschein_Kunde* f = neuerLieferschein();
    ASSERT_NE(f, nullptr);
    f->edKundenNr->setText(QStringLiteral("10003"));
    f->edKundenNrExit();
    ASSERT_EQ(f->_Auftrag_Uebernehmen(26003), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The current row decides which position the dialog is opened for; row 1 rather than 0 shows
    // that it isn't simply the first.
    f->grd_Positionen->setCurrentCell(1, 0);
    bool gezeigt = false;
    TSeriennummernZuordnung gesehen;
    // Copies the Zuordnung property out while the dialog is open and then cancels it; the checks
    // run on the copy after the dialog has closed.
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        if (d.className() == QLatin1String("TFSeriennummer_Edit")) {
            gezeigt = true;
            gesehen = d.property("Zuordnung").value<TSeriennummernZuordnung>();
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtSeriennummern->click();
    // Without a shown dialog gesehen is only a default value, so the test stops here.
    ASSERT_TRUE(gezeigt) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // the delivery-note mode for the second position and its order position
    EXPECT_TRUE(gesehen.FilterLieferschein);
    EXPECT_FALSE(gesehen.FilterAuftrag);
    EXPECT_EQ(gesehen.LieferscheinNr, QString::number(f->Lieferscheinnummer()));
    EXPECT_EQ(gesehen.LieferscheinPos, f->grd_Positionen->item(1, 0)->text());
    EXPECT_EQ(gesehen.AuftragNr, QStringLiteral("26003"));
    EXPECT_EQ(gesehen.AuftragPos, f->grd_Positionen->item(1, 2)->text());
    // Guards the comparison above, which two empty texts would pass as well.
    EXPECT_FALSE(gesehen.AuftragPos.isEmpty());
}

TEST_F(Lieferscheinfenster, TheButtonsKeepTheNamesTheRightsAreKeyedOnAndTheirTexts)
{
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // Object name and caption of each button. User rights hang on the object name, so renaming a
    // button in code would cut it off from its rights even though the caption stays.
    const std::pair<const char*, const char*> knoepfe[] = {
        {"BtSuchen", "Aktualisieren"},
        {"BtListe", "Liste F8"},
        {"BtNeu", "Neu"},
        {"BtAuftragNr", "Aufträge hinzu [F7]"},
        {"BtLoeschen", "Löschen"},
        {"BtDrucken", "Drucken"},
        {"btKundenListe", "..."},
        {"btLieferadresseKunde", "Lieferadresse = Kundenadresse"},
        {"btNachspann", "Nachspann"},
        {"BtArtikelHinzu", "Artikel hinzu (F9)"},
        {"BtVersandpaletten", "Versandpaletten hinzu [F11]"},
        {"BtSeriennummern", "Seriennummern"},
        {"BtRechnung", "Neue Rechnung"},
        {"BtBerechnet", "Rechnungen"},
    };
    for (const auto& [name, text] : knoepfe) {
        auto* b = f->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(text)) << name;
    }
}

// A question of the take-over is asked by the window between the runs of
// the service: "Ja" goes on with the position asked about and the ones
// after it, "Nein" ends the take-over there; nothing is taken twice.
TEST_F(Lieferscheinfenster, TheTakeOverAsksBetweenRunsAndGoesOnWithTheRestOnYes)
{
    TFLieferschein_Kunde* f = neuerLieferschein();
    ASSERT_NE(f, nullptr);
    const int nr = f->Lieferscheinnummer();
    exec(QStringLiteral("update AUFSTAMM set VERSANDARTNR = 3 where AUFTRAGNR = 26003"));
    // Shipping method 3 in the order against 2 in the note makes the take-over ask about each
    // position. Both are written with SQL, so no window code has adjusted them.
    exec(QStringLiteral("update LIEFKOPF set KUNDENR = '10003', VERSANDARTNR = 2 where LIEFSCHNR = %1").arg(nr));
    const QString frage =
        QStringLiteral("Achtung! Die Versandart im Auftrag ist unterschiedlich !\n\rPosition dennoch übernehmen ?");
    // each position asks: yes to the first, no to the second
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    // Answers are used in the order they were queued: Yes for position 1, No for position 2.
    m_boxen->answer(mv::vcl::mrNo);
    // 1, not 2: the position answered with No isn't counted and stays open in the order.
    EXPECT_EQ(f->_Auftrag_Uebernehmen(26003), 1);
    EXPECT_EQ(m_boxen->texts(), (QStringList{frage, frage}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr)), 1);
    // the second taken on its own yes, the first not again
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    // Position 1 has nothing left to deliver, so one question and one answer are enough this time.
    EXPECT_EQ(f->_Auftrag_Uebernehmen(26003), 1);
    EXPECT_EQ(m_boxen->texts(), QStringList{frage});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr)), 2);
    // Two different order positions, which rules out that the first was taken twice.
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct POS) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr)), 2);
    EXPECT_EQ(f->grd_Positionen->rowCount(), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Lieferscheinfenster, TheWindowAsksTheRenumberingAndShowsWhatTheTakeOverRefused)
{
    TFLieferschein_Kunde* f = neuerLieferschein();
    ASSERT_NE(f, nullptr);
    const int nr = f->Lieferscheinnummer();
    ASSERT_EQ(f->_Auftrag_Uebernehmen(26003), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();

    // the refusal of the service in the window's box
    exec(QStringLiteral("update AUFPOS set TYP = 'Sperre' where AUFTRAGNR = 26003 and AUFPOS = 1"));
    m_boxen->clear();
    EXPECT_FALSE(f->_Auftragsposition_Uebernehmen(26003, 1, -1, QString(), 1));
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!")});
    EXPECT_EQ(f->grd_Positionen->rowCount(), 2);

    // "Positionsnummern neu vergeben": asked by the window, numbered on "Ja" only
    exec(QStringLiteral("update LIEFPOS set LIEFERSCHEINPOS = 7 where LIEFERSCHEINNR = %1 and LIEFERSCHEINPOS = 2").arg(nr));
    auto* neu = f->findChild<QAction*>(QStringLiteral("miPositionsnummern"));
    ASSERT_NE(neu, nullptr);
    const QString zaehlen =
        QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and LIEFERSCHEINPOS = 7").arg(nr);
    // No has to come first: it must leave the gap 1, 7 in place, which Yes then closes to 1, 2.
    // The other way round, the No round would find no gap to leave.
    for (const int antwort : {int(mv::vcl::mrNo), int(mv::vcl::mrYes)}) {
        SCOPED_TRACE(antwort);
        m_boxen->clear();
        m_boxen->answer(antwort);
        neu->trigger();
        EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Sollen die Positionen fortlaufend nummeriert werden ?")});
        EXPECT_EQ(anzahl(zaehlen), antwort == mv::vcl::mrYes ? 0 : 1);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Zeiten neu eingeben" on the packing-time page: the time record editor
// books a time of the note, and the overview lists the note's times.
TEST_F(Lieferscheinfenster, ANewPackingTimeIsBookedOnTheNote)
{
    Formulare_Zeiterfassung_Registrieren(Formularregister());
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->BtNeu->click();
    const int nr = f->Lieferscheinnummer();
    ASSERT_GT(nr, 0);
    {
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
            // the shopfloor area's time record editor, by its component names
            ASSERT_EQ(d.className(), QStringLiteral("TZeiterfassungBearbeiten"));
            // Fills personnel number, cost centre and time by object name; 1 and 25 are looked up
            // again in ZEIT below.
            for (const auto& [feld, wert] : {std::pair{"AEdPersonalnummer", "1"}, std::pair{"AEdKostenstellennummer", "300"},
                                             std::pair{"AEdFertigungszeit", "25"}}) {
                auto* e = d.findChild<QLineEdit*>(QLatin1String(feld));
                ASSERT_NE(e, nullptr) << feld;
                e->setText(QLatin1String(wert));
            }
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("btOk"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        // The editor runs modally inside trigger(), so the driver has to be in place before it,
        // and the time is booked once it returns.
        f->PopZeiten->findChild<QAction*>(QStringLiteral("miZeitenNeu"))->trigger();
    }
    QPointer<mv::vcl::Form> liste = Formularregister().letzteInstanz(QStringLiteral("TFZeitErf"));
    // Removes the time windows from the register, so later tests don't find them there.
    Formularregister().entfernen(QStringLiteral("TFZeitErf"));
    Formularregister().entfernen(QStringLiteral("TZeiterfassungBearbeiten"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where LIEFERSCHEINNR = %1 and FERTIGZEIT = 25 and PERSNR = 1")
                         .arg(nr)),
              1);
    ASSERT_TRUE(liste);
    auto* zeiten = liste->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("wGZeiterfassung"));
    ASSERT_NE(zeiten, nullptr);
    EXPECT_EQ(zeiten->Count(), 1);
    // TearDown frees only m_form, so the overview has to be freed here.
    liste->free();
}

TEST_F(Lieferscheinfenster, PalletNotesComeInThroughTheChoiceAndThePalletPageBooksTheCustomer)
{
    exec(QStringLiteral("insert into PALETTENSCHEIN (NUMMER, KUNDENNUMMER, DATUM, GELIEFERT) values (801, 10003, "
                        "current_timestamp, 'N')"));
    exec(QStringLiteral("insert into PALETTENSCHEIN (NUMMER, KUNDENNUMMER, DATUM, GELIEFERT) values (802, 10003, "
                        "current_timestamp, 'N')"));
    // Only pallet note 801 gets a position, 811, tied to position 1 of order 26003 with quantity
    // 3; 802 stays empty and just adds to the count in the picker's title.
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE, "
                        "ARTIKELNR, GELIEFERT) select 811, 801, AUFTRAGNR, AUFPOS, 3, ARTIKELNR, 'N' from AUFPOS where "
                        "AUFTRAGNR = 26003 and AUFPOS = 1 and PREISART = 'A'"));
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->_Neuer_Lieferschein(QStringLiteral("10003")));
    const int nr = f->Lieferscheinnummer();
    ASSERT_GT(nr, 0);
    QString titel;
    {
        mv::vcl::ModalTreiber treiber([&titel](mv::vcl::Form& d) {
            auto* a = qobject_cast<TFPalettenAuswahl*>(&d);
            ASSERT_NE(a, nullptr);
            titel = a->lbl_Paletten->text();
            // A reference, since the selection has to land in the grid's own data link. The record
            // number is asked for by index, as SelectRecord() doesn't take a row.
            auto& zeilen = a->grd_Paletten->DataLink();
            zeilen.SelectRecord(zeilen.RecNoOfIndex(0), true, false);
            a->btn_Uebernehmen->click();
        });
        f->BtVersandpaletten->click();
    }
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Paletten zu Kunde 10003 | "))) << titel.toStdString();
    EXPECT_TRUE(titel.endsWith(QStringLiteral("[Anzahl: 2]"))) << titel.toStdString();
    EXPECT_EQ(f->grd_Positionen->rowCount(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN_POS where NUMMER = 811")).toString(),
              QStringLiteral("J"));

    // the pallet page: a receipt without agent is the customer's
    ASSERT_NE(f->Paletten, nullptr);
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (91, 'Euro')"));
    f->Paletten->_Buchungen_Laden();
    f->Paletten->btn_ZugangClick();
    // btn_ZugangClick() appends a row, so the new booking is the last one.
    const int r = f->Paletten->grd_Buchungen->rowCount() - 1;
    ASSERT_GE(r, 0);
    f->Paletten->grd_Buchungen->item(r, 0)->setText(QStringLiteral("4"));
    ASSERT_TRUE(f->Paletten->_Buchung_Speichern());
    // Five columns in one text: quantity 4, customer 10003, 0 for agent and supplier, and K in
    // LIEFERSCHEINART.
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL || '/' || KUNDE || '/' || SPEDITION || '/' || LIEFERANT || '/' || "
                                    "LIEFERSCHEINART from PALETTENKONTO where LIEFERSCHEINNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("4/10003/0/0/K"));
    // an issue is booked negative whatever the sign typed
    f->Paletten->btn_AbgangClick();
    // The 2 typed here is stored as -2, so the balance is 4 - 2 = 2.
    f->Paletten->grd_Buchungen->item(f->Paletten->grd_Buchungen->rowCount() - 1, 0)->setText(QStringLiteral("2"));
    ASSERT_TRUE(f->Paletten->_Buchung_Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select sum(ANZAHL) from PALETTENKONTO where LIEFERSCHEINNR = %1").arg(nr)).toInt(), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Lieferscheinfenster, ANoteWithoutDeliveryAddressGetsTheCustomersBeforeItIsPrinted)
{
    // Without separate delivery addresses of the customer, typing the number in leaves the note's
    // address empty, which the printing has to deal with.
    exec(QStringLiteral("delete from KDLIEFAD where KUNDENNR = '10003'"));
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->BtNeu->click();
    const int nr = f->Lieferscheinnummer();
    ASSERT_GT(nr, 0);
    // no customer: told, nothing printed
    druckenNachPdf();
    f->BtDrucken->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie einen Kunden aus."));
    EXPECT_TRUE(pdfDateien().isEmpty());
    f->edKundenNr->setText(QStringLiteral("10003"));
    f->edKundenNrExit();
    ASSERT_TRUE(kopf(nr, "NAME").toString().isEmpty());
    // This one click reports the missing address, fills in the customer's and still prints.
    f->BtDrucken->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es wurde keine Lieferadresse angegeben.")));
    EXPECT_EQ(kopf(nr, "NAME").toString(), QStringLiteral("Gamma Fahrzeugteile AG"));
    EXPECT_EQ(pdfDateien().size(), 1);
}

TEST_F(Lieferscheinfenster, ThePickersPositionsPageHandsOverMarkedPositionsOfOneBillingAddress)
{
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10003")).wertOder(-1);
    ASSERT_EQ(m_ls->_Auftrag_Uebernehmen(ls, 26003).Anzahl, 2);
    auto* p = qobject_cast<TFLieferscheinListe*>(Formularregister().erzeugen(QStringLiteral("TFLieferscheinListe"), nullptr));
    ASSERT_NE(p, nullptr);
    p->_Set_Auswahlmodus(1);
    p->show();
    p->edt_LieferscheinNr->setText(QString::number(ls));
    ASSERT_TRUE(p->btnAktualisierenClick());
    // without a marked note the page stays closed
    p->pcSeiten->setCurrentIndex(1);
    // Asking for page 1 is undone at once: without a mark there are no notes whose positions could
    // be shown.
    EXPECT_EQ(p->pcSeiten->currentIndex(), 0);
    p->btnAlle->click();
    p->pcSeiten->setCurrentIndex(1);
    ASSERT_EQ(p->pcSeiten->currentIndex(), 1);
    ASSERT_EQ(p->grd_Positionen->rowCount(), 2);
    EXPECT_GE(p->grd_Bestellnummern->rowCount(), 1);
    // nothing marked: told, the dialog stays
    p->btnUebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es wurde kein Satz ausgewählt."));
    // marking the order number marks its positions
    p->grd_Bestellnummern->selectRow(0);
    int markiert = 0;
    for (int r = 0; r < p->grd_Positionen->rowCount(); ++r)
        markiert += p->grd_Positionen->item(r, 0)->isSelected() ? 1 : 0;
    EXPECT_EQ(markiert, 2);
    // Drops the two rows marked through the order number, so that only row 1 is handed over.
    p->grd_Positionen->clearSelection();
    p->grd_Positionen->selectRow(1);
    p->btnUebernehmen->click();
    const TAuswahl gewaehlt = _Auswahl_Von(p);
    // Positions travel in Name and leave Nummer empty, so the caller can tell them from notes; a
    // position key 57 would give in (57) with spaces around it.
    EXPECT_TRUE(gewaehlt.Nummer.isEmpty()) << gewaehlt.Nummer.toStdString();
    EXPECT_EQ(gewaehlt.Name, QStringLiteral(" in (%1) ").arg(p->grd_Positionen->item(1, 0)->data(Qt::UserRole).toInt()));
    p->free();
}

TEST_F(Lieferscheinfenster, F3ShowsTheDescriptionsInTheCustomersLanguage)
{
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->_Neuer_Lieferschein(QStringLiteral("10003")));
    const int nr = f->Lieferscheinnummer();
    ASSERT_EQ(f->_Auftrag_Uebernehmen(26003), 2);
    exec(QStringLiteral("update LIEFPOS set ARTIKELBEZ_FREMDSPRACHE = 'Angle bracket' where LIEFERSCHEINNR = %1 and "
                        "LIEFERSCHEINPOS = 1").arg(nr));
    const QString deutsch = f->grd_Positionen->item(0, 4)->text();
    f->_Bezeichnung_Umschalten();
    EXPECT_TRUE(f->Fremdsprache_Angezeigt());
    EXPECT_EQ(f->grd_Positionen->item(0, 4)->text(), QStringLiteral("Angle bracket"));
    f->_Bezeichnung_Umschalten();
    EXPECT_EQ(f->grd_Positionen->item(0, 4)->text(), deutsch);
}


// After order positions were taken over, a position with first article
// inspection reports opens the completion dialog; the reports it hands back
// get the note's number and the new note position, a cancelled dialog
// changes nothing and positions without reports ask nothing.
TEST_F(Lieferscheinfenster, TakenPositionsWithFirstArticleReportsAreCompleted)
{
    Formulare_Auftragsauswahl_Registrieren(Formularregister());
    // The window asks the register for the dialog by this name and so gets the test's own form.
    Formularregister().registrieren<TestErstmusterErgaenzen>(QStringLiteral("TFErstmusterpruefberichtUpdate"));
    // two reports of order position 26003/1, one of another order
    for (const auto& [bericht, auftrag] : {std::pair{7, 26003}, std::pair{9, 26003}, std::pair{11, 26004}})
        exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, AUFTRAGNR, AUFTRAGPOS) values (%1, %2, 1)")
                 .arg(bericht)
                 .arg(auftrag));
    // Reads the completed reports as one text, number then note/position. The inner select sorts,
    // so list() joins them by number; report 11 of order 26004 would show up here if it were
    // touched.
    const auto ergaenzt = [this] {
        return scalar(QStringLiteral("select list(NUMMER || ' ' || LIEFERSCHEINNR || '/' || LIEFERSCHEINPOS, ', ') from "
                                     "(select * from ERSTMUSTERPRUEFBERICHT_KOPF where LIEFERSCHEINNR is not null "
                                     "order by NUMMER)"))
            .toString();
    };
    TFLieferschein_Kunde* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->_Neuer_Lieferschein(QStringLiteral("10003")));
    const int nr = f->Lieferscheinnummer();
    QStringList gefragt;
    bool abbrechen = false;
    // One driver serves both dialogs in the order they come: first the picker, then the completion
    // dialog; anything else is cancelled.
    mv::vcl::Form::setModalDriver([&gefragt, &abbrechen](mv::vcl::Form& d) {
        if (alleOffenenPositionenUebernehmen(d))
            return;
        if (d.className() == QLatin1String("TFErstmusterpruefberichtUpdate")) {
            gefragt << QStringLiteral("%1/%2").arg(d.property("AuftragNr").toInt()).arg(d.property("AuftragPos").toInt());
            // The result properties are set before the modal result, since the caller reads them
            // once the dialog has closed.
            d.setProperty("Abbruch", abbrechen);
            d.setProperty("EmpbNummernListe", abbrechen ? QString() : QStringLiteral("(7,9)"));
            d.setModalResult(abbrechen ? mv::vcl::mrCancel : mv::vcl::mrOk);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtAuftragNr->click();
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr)), 2);
    // The number is read from the table, because the order in which the picker hands over
    // positions isn't fixed here.
    const int position =
        scalar(QStringLiteral("select LIEFERSCHEINPOS from LIEFPOS where LIEFERSCHEINNR = %1 and AUFTRAGNR = 26003 and "
                              "POS = 1")
                   .arg(nr))
            .toInt();
    // Two positions were taken, one question was asked: 26003/2 has no reports.
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("26003/1")});
    // On note 40 with position 1 this reads 7 40/1, 9 40/1.
    const QString erwartet = QStringLiteral("7 %1/%2, 9 %1/%2").arg(nr).arg(position);
    EXPECT_EQ(ergaenzt(), erwartet);

    // the same position once more, taken by itself: the dialog cancelled
    abbrechen = true;
    ASSERT_TRUE(f->_Auftragsposition_Uebernehmen(26003, 1, -1, QString(), 1));
    EXPECT_EQ(gefragt.size(), 2);
    // Still the first note position, although the order position now stands on the note a second
    // time.
    EXPECT_EQ(ergaenzt(), erwartet);
    // a position without reports asks nothing
    ASSERT_TRUE(f->_Auftragsposition_Uebernehmen(26003, 2, -1, QString(), 1));
    EXPECT_EQ(gefragt.size(), 2);
}

} // namespace

#include "fenster_test.moc"
