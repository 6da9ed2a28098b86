// Editing in the invoice window offscreen: head fields and the customer
// lock, typed position values, articles, paging, the exported state; the
// small dialogs and the pickers between order, delivery note and invoice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/testing/werterledigt.h"
#include "core/forms/auswahl.h"
#include "core/forms/formdata.h"
#include "platform/richtext/rtf.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/lieferscheine.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/launcher/formuebergabe.h"
#include "invoicing/auswahl/positionsauswahl.h"
#include "invoicing/daten/positionswahl.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/dialoge/rechnungsdialoge.h"
#include "invoicing/rechnung/frechnung.h"
#include "platform/vcl/modaltreiber.h"
#include "admin/texts/ftextliste.h"
#include <QPlainTextEdit>

// Drives the invoice window, its small dialogs and the pickers between order, delivery note and
// invoice, and compares what the widgets show with what the tables hold. The fixture registers
// forms and interfaces by name, creates windows through the form registry and closes modal dialogs
// from a driver callback. A test usually prepares rows by SQL, opens a window, acts on its widgets
// and then reads the row back. The driver or a message-box answer has to be in place before the
// click that opens the dialog, because that click returns only once the dialog is closed. Whatever
// a test opens or registers is noted in the fixture, so that TearDown can remove it before the
// next test.
void Formulare_Rechnung_Registrieren(TFormularRegister& r);
void Formulare_Rechnungsdialoge_Registrieren(TFormularRegister& r);
void Formulare_Rechnungsauswahl_Registrieren(TFormularRegister& r);
void Formulare_Lieferschein_Registrieren(TFormularRegister& r);
void Schnittstellen_Rechnung_Registrieren(TFormularRegister& r);
void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister& r);
// Called by a single test instead of SetUp. That test also takes the published interface out
// again, since TearDown removes just the outbox by name.
void Schnittstellen_Versand_Registrieren(TFormularRegister& r);
// The article and price registrations go through fremdeFormulareRegistrieren in the tests that
// need them, so that the other tests still run without those forms.
void Formulare_Artikelreiter_Registrieren(TFormularRegister& r);
void Formulare_Preise_Registrieren(TFormularRegister& r);

namespace {

// the outbox as an invoice asks it for a dispatch number: it draws none
// here, the tests set the numbers they need themselves
class KeinPostausgang : public IPostausgang {
public:
    // Zero open dispatch orders, so nothing here looks as if it were waiting to be sent.
    int Offene_Versandauftraege(const QString&) override { return 0; }
    int Neue_MailVersand_ID() override { return -1; }
};

class Bearbeitungsfenster : public mv::testing::RechnungTest {
protected:
    // The base class goes first, then the forms, then the interfaces. The outbox handed over at
    // the end is a member of the fixture and therefore outlives TearDown, which takes its entry
    // out by name.
    void SetUp() override
    {
        RechnungTest::SetUp();
        Formulare_Rechnung_Registrieren(Formularregister());
        Formulare_Rechnungsdialoge_Registrieren(Formularregister());
        Formulare_Rechnungsauswahl_Registrieren(Formularregister());
        Formulare_Lieferschein_Registrieren(Formularregister());
        // the delivery note reaches invoicing through its interface, the
        // quantity dialog the pre-calculation articles through theirs
        Schnittstellen_Rechnung_Registrieren(Formularregister());
        Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
        Schnittstellen().setzen<IPostausgang>(m_postausgang);
    }
    // Takes things down in the reverse direction: the driver, the windows, the class names added
    // by a test, the interfaces and last the base class. Windows are freed while their classes and
    // services are still registered.
    void TearDown() override
    {
        // Several tests leave their driver installed. Its lambda refers to local variables of a
        // test body that has already returned, so it has to go before freeing a window could open
        // another dialog.
        mv::vcl::Form::setModalDriver(nullptr);
        // The pointer is a QPointer and turns null when the window is destroyed elsewhere, so a
        // window that is already gone is not freed twice.
        if (m_form)
            m_form->free();
        m_form = nullptr;
        // The list may contain null entries: dialog() appends its result even if the class could
        // not be created, and a window that was destroyed in the meantime leaves a null QPointer
        // behind.
        for (const auto& d : m_dialoge)
            if (d)
                d->free();
        m_dialoge.clear();
        // Just the names recorded by fremdeFormulareRegistrieren are removed here. The
        // registrations of SetUp are not in these lists.
        for (const QString& k : m_fremdeKlassen)
            Formularregister().entfernen(k);
        for (const QString& m : m_fremdeModule)
            Formularregister().modulEntfernen(m);
        Schnittstellen().Dienste_Freigeben();
        Schnittstellen().entfernen(QLatin1String(IPostausgang::Name));
        RechnungTest::TearDown();
    }
    KeinPostausgang m_postausgang;
    // Another area's forms and modules for the span of the test: its
    // dialogs open by name as in the program and go again afterwards.
    void fremdeFormulareRegistrieren(void (*registrieren)(TFormularRegister&))
    {
        // The names are noted before and compared after the call, so a class that was registered
        // already is left alone. With A and B present before and A, B and C afterwards, only C is
        // recorded for removal.
        const QStringList klassen = Formularregister().klassen();
        const QStringList module = Formularregister().modulNamen();
        registrieren(Formularregister());
        for (const QString& k : Formularregister().klassen())
            if (!klassen.contains(k))
                m_fremdeKlassen << k;
        for (const QString& m : Formularregister().modulNamen())
            if (!module.contains(m))
                m_fremdeModule << m;
    }
    // Hands the invoice number over in the program-wide string Formular_Schluessel_2 and clears it
    // at once, so that a form created later does not pick it up. Returns null if the class is
    // unknown or of another type. The fixture remembers one window, so a test that opens several
    // in turn frees the earlier one first.
    TFRechnung* oeffnen(int nr)
    {
        Formular_Schluessel_2 = QString::number(nr);
        auto* f = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr));
        Formular_Schluessel_2.clear();
        if (f)
            f->show();
        m_form = f;
        return f;
    }
    // Creates an invoice of kind R for customer 10001 with a single position: 1 piece at 10 per 1,
    // no discount, 19 % VAT. That makes 10.00 net and 11.90 gross, the starting point of the
    // figures expected in the tests.
    int rechnungMitPosition()
    {
        const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        EXPECT_TRUE(mv::testing::erledigt(m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false)));
        // QString::arg fills the lowest placeholder first, so r goes to %1 and the counter to %2
        // although %2 stands first in the text. The first position of a test therefore has NUMMER
        // 9001 and belongs to invoice r.
        exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, "
                            "EPREIS, PREISMENGE, RABATT, MWSTPROZ) values (%2, %1, 1, 'A', 'A-1', 'Welle', 1, 10, 1, "
                            "0, 19)")
                 .arg(r)
                 .arg(m_naechstePos++));
        // The insert bypasses the service and names no GPREIS, so the service has to work out the
        // row and the totals of the invoice before a window shows them.
        EXPECT_TRUE(mv::testing::erledigt(m_re->_Rechne_Summen(r)));
        return r;
    }
    // the shipping area's delivery-note window of the note, by its names, shown
    mv::vcl::Form* lieferscheinfenster(int ls)
    {
        // The delivery note takes its key from Formular_Schluessel, not from the second string
        // that the invoice uses. The window is known here just as a plain Form, so the tests reach
        // its parts through child names, properties and invokeMethod.
        Formular_Schluessel = QString::number(ls);
        mv::vcl::Form* lf = Formularregister().erzeugen(QStringLiteral("TFLieferschein_Kunde"), nullptr);
        Formular_Schluessel.clear();
        if (lf) {
            // Noted before it is shown, so that TearDown frees it even if the test stops early.
            m_dialoge.append(lf);
            lf->show();
        }
        return lf;
    }
    // the invoice windows a hand-over opened on the invoice go with the test
    void rechnungsfensterMerken(int r)
    {
        // A hand-over opens the invoice window itself and returns no pointer, so it is looked up
        // among the top-level widgets by its invoice number. No match adds nothing to the list.
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFRechnung*>(w); f && f->Rechnungsnummer() == r)
                m_dialoge.append(f);
    }
    // The modal driver of a row picker of class T: its rows counted into
    // `angeboten`, then "Abbrechen", or with `uebernehmen` row `zeile`
    // ticked and taken over.
    template <class T>
    void pickerFahren(const bool& uebernehmen, int zeile, int& angeboten)
    {
        // The choice and the counter are captured by reference, the row by value. A test can
        // therefore flip its variable between two runs without installing the driver again. For
        // the same reason the argument has to be a named variable that outlives the dialog; a
        // literal true would be gone when the picker opens.
        mv::vcl::Form::setModalDriver([&uebernehmen, zeile, &angeboten](mv::vcl::Form& d) {
            auto* p = qobject_cast<T*>(&d);
            // A failed ASSERT in here leaves just the lambda and not the test, so the callers also
            // check the number of rows offered or written.
            ASSERT_NE(p, nullptr) << d.objectName().toStdString();
            // Counted before a button is pressed, so the number is known for a cancelled picker as
            // well.
            angeboten = p->grd_Auswahl->Count();
            if (!uebernehmen) {
                p->btn_Abbrechen->click();
                return;
            }
            p->Ankreuzen(zeile, true);
            p->btn_Uebernehmen->click();
        });
    }
    // Creates a form by its class name without showing it and casts it to T. A wrong name or type
    // yields null, which the calling test has to check. The key travels as an argument here and
    // not through the program-wide strings.
    template <class T>
    T* dialog(const char* klasse, const TFormularSchluessel& schluessel = {})
    {
        auto* d = qobject_cast<T*>(Formularregister().erzeugen(QLatin1String(klasse), nullptr, schluessel));
        m_dialoge.append(d);
        return d;
    }
    // Primary key of the next position, raised by rechnungMitPosition. Tests name 9001 for their
    // first position, and a test that inserts 9002 by hand may call the helper just once.
    int m_naechstePos = 9001;
    // The window opened last by oeffnen. QPointer clears itself when the window is destroyed.
    QPointer<TFRechnung> m_form;
    // Further dialogs and windows of the test, freed by TearDown after the main window.
    QList<QPointer<mv::vcl::Form>> m_dialoge;
    QStringList m_fremdeKlassen;
    QStringList m_fremdeModule;
};

TEST_F(Bearbeitungsfenster, HeadFieldsAndTypedPositionValuesAreStored)
{
    const int r = rechnungMitPosition();
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Positionen->rowCount(), 1);

    // the customer is fixed while there are positions
    EXPECT_TRUE(f->edt_KundenNr->isReadOnly());
    EXPECT_FALSE(f->btn_KundeF8->isEnabled());
    // The button shows the hint and opens the number field for typing, although the invoice still
    // has its position.
    f->btn_KundennummerAendern->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Hinweis:\r\nDie Änderung der Kundennummer")));
    EXPECT_FALSE(f->edt_KundenNr->isReadOnly());

    // The head fields are found by the name of their column in RECHKOPF, the same name that reads
    // the value back.
    QLineEdit* name = f->Kopffelder.value(QStringLiteral("NAME"));
    name->setText(QStringLiteral("Muster Rechnungsstelle"));
    // setText does not raise editingFinished, which a real user causes with Enter or by leaving
    // the field. Without the signal nothing would be stored.
    emit name->editingFinished();
    EXPECT_EQ(rkopf(r, QStringLiteral("NAME")).toString(), QStringLiteral("Muster Rechnungsstelle"));
    // the footer is typed (the editor marks its text changed) and stored as rich text
    f->red_Nachspann->setPlainText(QStringLiteral("Zahlbar sofort"));
    // setPlainText resets the changed mark of the document, and an editor without that mark stores
    // nothing when it is left. The mark is therefore set by hand.
    f->red_Nachspann->document()->setModified(true);
    // The event is sent straight to the editor, so the test does not depend on which window has
    // the focus offscreen, and the text is stored by the time sendEvent returns.
    QFocusEvent weg(QEvent::FocusOut);
    QCoreApplication::sendEvent(f->red_Nachspann, &weg);
    EXPECT_EQ(mv::richtext::rtfToPlainText(rkopf(r, QStringLiteral("NACHSPANN")).toString()).trimmed(),
              QStringLiteral("Zahlbar sofort"));

    // quantity typed in German form; text that is no number is ignored
    f->grd_Positionen->item(0, 4)->setText(QStringLiteral("2,5"));
    // Events are processed before the check, so that anything the grid has queued for the edit is
    // done as well.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("GPREIS")).toDouble(), 25);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 29.75);
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("29,75")));
    // The stored price stays at 10 and the cell goes back to the stored value in its German form,
    // so the rejected word does not remain on the screen.
    f->grd_Positionen->item(0, 5)->setText(QStringLiteral("zehn"));
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("EPREIS")).toDouble(), 10);
    EXPECT_EQ(f->grd_Positionen->item(0, 5)->text(), QStringLiteral("10,00"));
    // the total column is not typed into
    EXPECT_FALSE(f->grd_Positionen->item(0, 7)->flags() & Qt::ItemIsEditable);
}

TEST_F(Bearbeitungsfenster, GridDropDownsCheckBoxAndTextEditorStoreThePosition)
{
    // The rate, the units and the price quantities have to exist before the window opens, because
    // the drop-downs offer their entries from these tables.
    exec(QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT, UST_CODE) values (2, 'ermäßigt', 7, '7')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    exec(QStringLiteral("insert into PREISEIN (PREIS_EINH) values (1)"));
    exec(QStringLiteral("insert into PREISEIN (PREIS_EINH) values (100)"));
    exec(QStringLiteral("update ARTIKEL set MEMOTEXT = 'Nur trocken lagern' where ARTIKELNR = 'A-1'"));
    const int r = rechnungMitPosition();
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Positionen->rowCount(), 1);
    // Reads one column without naming a position, which is enough as long as the invoice has a
    // single row.
    const auto pos = [&](const char* feld) {
        return scalar(QStringLiteral("select %1 from RECHPOS where RECHNR = %2").arg(QLatin1String(feld)).arg(r));
    };
    // each drop-down stores its column and the row is computed again
    struct Fall {
        int spalte;
        QString text;
        const char* feld;
        QVariant erwartet;
    };
    // The text shown and the value stored can differ: the reduced rate and "kg" are both stored as
    // their key 2, while the price quantity 100 is stored as the number itself. The price quantity
    // comes last, and the amount checked after the loop rests on all three picks.
    const Fall faelle[] = {
        {8, QStringLiteral("ermäßigt (7.00 %)"), "MWSTNR", 2},
        {11, QStringLiteral("kg"), "MEHNR", 2},
        {12, QStringLiteral("100"), "PREISMENGE", 100.0},
    };
    // plain cells: a drop-down only while a cell is edited
    for (const Fall& fall : faelle)
        EXPECT_EQ(f->grd_Positionen->cellWidget(0, fall.spalte), nullptr) << fall.feld;
    for (const Fall& fall : faelle) {
        // Opens the editor of the cell as a user would. The combo box exists just for the time of
        // the edit, so it has to be looked up again in each round.
        f->grd_Positionen->editItem(f->grd_Positionen->item(0, fall.spalte));
        QComboBox* c = nullptr;
        // The editor of an earlier round may still be a child of the viewport until Qt deletes it.
        // Looking for the visible one keeps the test from driving a closed editor.
        for (auto* k : f->grd_Positionen->viewport()->findChildren<QComboBox*>())
            if (k->isVisible())
                c = k;
        ASSERT_NE(c, nullptr) << fall.feld;
        const int i = c->findText(fall.text);
        ASSERT_GE(i, 0) << fall.text.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not raise activated, the signal of a choice made by the user, so it
        // is sent by hand.
        emit c->activated(i);
        QCoreApplication::processEvents();
        // Compared as numbers, since the expected values are partly int and partly double.
        EXPECT_EQ(pos(fall.feld).toDouble(), fall.erwartet.toDouble()) << fall.feld;
        EXPECT_EQ(f->grd_Positionen->item(0, fall.spalte)->text(), fall.text);
    }
    // One choice of the rate fills more than MWSTNR: the percentage, 19 before, becomes 7, and the
    // code of the chosen rate is written along with it.
    EXPECT_DOUBLE_EQ(pos("MWSTPROZ").toDouble(), 7);
    EXPECT_EQ(pos("MWSTFIBUCODE").toString(), QStringLiteral("7"));
    // 1 at 10 per 100: 0.10, VAT at its own rate
    EXPECT_DOUBLE_EQ(pos("GPREIS").toDouble(), 0.10);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETTOSUMME from RECHKOPF where RECHNR = %1").arg(r)).toDouble(), 0.10);

    // the cash-discount check box
    f->grd_Positionen->item(0, 13)->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_EQ(pos("SKONTOFAEHIG").toString(), QStringLiteral("J"));
    f->grd_Positionen->item(0, 13)->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(pos("SKONTOFAEHIG").toString(), QStringLiteral("N"));

    // the article's remark beside the grid
    f->grd_Positionen->setCurrentCell(0, 2);
    EXPECT_TRUE(f->red_ArtikelMemo->toPlainText().contains(QStringLiteral("Nur trocken lagern")));

    // Enter on the remark column opens the text editor; its text is stored
    fremdeFormulareRegistrieren(Formulare_Artikelreiter_Registrieren);
    // Installed before the key is sent, because Enter opens the dialog modally and sendEvent
    // returns only after the driver has closed it.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        // the articles' text dialog, by its component names
        ASSERT_EQ(d.className(), QStringLiteral("TFArtikelbez"));
        auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("mem_Text"));
        auto* uebernehmen = d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"));
        ASSERT_TRUE(text && uebernehmen);
        text->setPlainText(QStringLiteral("Lieferung in zwei Teilen"));
        uebernehmen->click();
    });
    // The same key is sent to the grid whatever the column; it is the current column 14 that leads
    // to the text editor.
    f->grd_Positionen->setCurrentCell(0, 14);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->grd_Positionen, &enter);
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(pos("BEMERKUNG").toString(), QStringLiteral("Lieferung in zwei Teilen"));
    EXPECT_EQ(f->grd_Positionen->item(0, 14)->text(), QStringLiteral("Lieferung in zwei Teilen"));

    // cancelled: the drop-downs are disabled
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(r));
    ASSERT_TRUE(f->_Rechnung_Laden(r));
    EXPECT_FALSE(f->grd_Positionen->item(0, 8)->flags() & Qt::ItemIsEditable);
}

TEST_F(Bearbeitungsfenster, HeaderAndFooterAreRichTextAndTakeTextBlocks)
{
    // The umlaut passes through three layers. The doubled backslash gives one in the C++ string,
    // the two quotes give one in the SQL literal, and what is stored is the RTF escape \'fc, which
    // the editor shows as ü.
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (7, '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                        "\\f0\\fs20 Vielen Dank f\\''fcr Ihren Auftrag.\\par}')"));
    const int r = rechnungMitPosition();
    exec(QStringLiteral("update RECHKOPF set VORSPANN = '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                        "Sehr geehrte Damen und Herren,\\par}' where RECHNR = %1").arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    // the stored rich text is shown as text, and leaving the editor unchanged stores nothing
    EXPECT_EQ(f->red_Vorspann->toPlainText().trimmed(), QStringLiteral("Sehr geehrte Damen und Herren,"));
    // The stored text is compared before and after. Writing it back from the editor could produce
    // other RTF for the same words, so an unchanged document must not be stored at all.
    const QString vorher = scalar(QStringLiteral("select VORSPANN from RECHKOPF where RECHNR = %1").arg(r)).toString();
    QFocusEvent raus(QEvent::FocusOut);
    QApplication::sendEvent(f->red_Vorspann, &raus);
    EXPECT_EQ(scalar(QStringLiteral("select VORSPANN from RECHKOPF where RECHNR = %1").arg(r)).toString(), vorher);

    // a picked block is appended after an empty line
    Formularregister().registrieren<TFVorspannListe>(QStringLiteral("TFVorspannListe"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        // Answers in place of the list: the choice is attached to the dialog and the result set to
        // OK. The 7 is the NUMMER of the text block inserted at the start of the test.
        _Auswahl_Geben(&d, TAuswahl(QStringLiteral("7"), QStringLiteral("N")));
        d.setModalResult(mv::vcl::mrOk);
    });
    f->btn_Vorspann->click();
    mv::vcl::Form::setModalDriver(nullptr);
    const QString neu = scalar(QStringLiteral("select VORSPANN from RECHKOPF where RECHNR = %1").arg(r)).toString();
    // What is stored has to be RTF again after the append, even though the checks that follow look
    // at the plain text of the editor.
    EXPECT_TRUE(neu.startsWith(QStringLiteral("{\\rtf1")));
    const QString klar = f->red_Vorspann->toPlainText();
    EXPECT_TRUE(klar.contains(QStringLiteral("Sehr geehrte Damen und Herren,")));
    // indexOf returns -1 for a missing text, so this one comparison proves both that the block is
    // there and that it stands behind the greeting.
    EXPECT_GT(klar.indexOf(QStringLiteral("Vielen Dank für Ihren Auftrag.")), klar.indexOf(QStringLiteral("Herren")));
    Formularregister().entfernen(QStringLiteral("TFVorspannListe"));

    // a typed footer is stored as rich text when the editor is left
    f->red_Nachspann->setPlainText(QStringLiteral("Zahlbar ohne Abzug."));
    f->red_Nachspann->document()->setModified(true);
    QApplication::sendEvent(f->red_Nachspann, &raus);
    const QString nachspann = scalar(QStringLiteral("select NACHSPANN from RECHKOPF where RECHNR = %1").arg(r)).toString();
    EXPECT_TRUE(nachspann.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(nachspann.contains(QStringLiteral("Zahlbar ohne Abzug.")));
}

TEST_F(Bearbeitungsfenster, TheSideBarCompanionGetsTheInvoicesGroupAndKeywords)
{
    const int r = rechnungMitPosition();
    // Set before the window opens, since the group number reaches the companion from the invoice
    // that is loaded.
    exec(QStringLiteral("update RECHKOPF set DMS_GRUPPE_NR = 4711 where RECHNR = %1").arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->qvFormData_ESB, nullptr);
    // The companion is asked to refresh itself before its group number and text are read.
    f->qvFormData_ESB->ESB_Aktualisieren(0);
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Nr(), 4711);
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Text, QStringLiteral("Rechnung: %1").arg(r));
    QString worte, bezeichner, namen;
    // The callback has to be connected; calling an empty one would end the test program and not
    // just this test.
    ASSERT_TRUE(f->qvFormData_ESB->OnGetIndexDataForDMS);
    // The callback fills its three strings by reference. The lists are separated by semicolons,
    // and the first entries belong together: RECHNUNG_NUMMER in one and the invoice number in the
    // other.
    f->qvFormData_ESB->OnGetIndexDataForDMS(f->qvFormData_ESB, worte, bezeichner, namen);
    EXPECT_TRUE(bezeichner.startsWith(QStringLiteral("RECHNUNG_NUMMER;"))) << bezeichner.toStdString();
    EXPECT_TRUE(namen.startsWith(QString::number(r) + QLatin1Char(';'))) << namen.toStdString();
    EXPECT_FALSE(bezeichner.contains(QStringLiteral("AUSGABE_FORMAT")));
}

TEST_F(Bearbeitungsfenster, TheDispatchLogShowsTheOrdersOfTheInvoicesDispatchId)
{
    const int r = rechnungMitPosition();
    exec(QStringLiteral("insert into MAILVERSAND (NUMMER, EMAIL_NUMMER, BELEGNUMMER, MAILVERSAND_ID) values (1, 77, %1, 5)")
             .arg(r));
    exec(QStringLiteral("insert into MAILVERSAND (NUMMER, EMAIL_NUMMER, BELEGNUMMER, MAILVERSAND_ID) values (2, 78, %1, 6)")
             .arg(r));
    // Same dispatch id 5 but another invoice. Mail 79 must appear in neither case, which shows
    // that the id alone does not select a row.
    exec(QStringLiteral("insert into MAILVERSAND (NUMMER, EMAIL_NUMMER, BELEGNUMMER, MAILVERSAND_ID) values (3, 79, %1, 5)")
             .arg(r + 1));
    // Dispatch order n gets log entry n, dated n March 2026. A single arg call replaces each %1 in
    // the statement, so the numbers, the text and the date stay in step.
    for (int n : {1, 2, 3})
        exec(QStringLiteral("insert into MAILVERSAND_PROTOKOLL (NUMMER, NUMMER_MAILVERSAND, PROTOKOLL, VERSENDET, "
                            "VERSANDDATUM) values (%1, %1, 'Auftrag %1 gesendet', 'J', '2026-03-0%1 10:30')")
                 .arg(n));
    struct Fall {
        // Text that goes into the statement unquoted, which is why "null" can stand here beside
        // "5".
        const char* id;
        QStringList mails;
    };
    // with its dispatch id only those orders; without one every order of the invoice, newest first
    const Fall faelle[] = {{"5", {QStringLiteral("77")}}, {"null", {QStringLiteral("78"), QStringLiteral("77")}}};
    for (const Fall& fall : faelle) {
        exec(QStringLiteral("update RECHKOPF set MAILVERSAND_ID = %1 where RECHNR = %2").arg(QLatin1String(fall.id)).arg(r));
        TFRechnung* f = oeffnen(r);
        ASSERT_NE(f, nullptr);
        QStringList mails;
        for (int z = 0; z < f->grd_EMailVP->rowCount(); ++z)
            mails << f->grd_EMailVP->item(z, 0)->text();
        EXPECT_EQ(mails, fall.mails) << fall.id;
        // Cuts off the time and compares the date. The first row is mail 77 in the first case and
        // mail 78 in the second, so the expected date changes with the number of rows.
        EXPECT_EQ(f->grd_EMailVP->item(0, 3)->text().left(10), fall.mails.size() == 1 ? QStringLiteral("01.03.2026")
                                                                                      : QStringLiteral("02.03.2026"));
        // Freed inside the loop, because the next round opens a new window and the fixture can
        // hold just one.
        f->free();
        m_form = nullptr;
    }
}

TEST_F(Bearbeitungsfenster, DroppedArticlesAreAddedWithTheirQuantityQuestion)
{
    const int r = rechnungMitPosition();
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    // The quantity dialog belongs to another area, so its forms are registered for this test alone
    // and recorded for removal.
    fremdeFormulareRegistrieren(Formulare_Preise_Registrieren);
    int fragen = 0;
    mv::vcl::ModalTreiber t([&fragen](mv::vcl::Form& d) {
        // the articles' quantity dialog, by its component names
        auto* menge = d.findChild<QLineEdit*>(QStringLiteral("edt_Menge"));
        auto* uebernehmen = d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"));
        // An unexpected dialog is cancelled and not counted. The test then fails on the number of
        // questions and does not hang in a dialog that nobody closes.
        if (d.className() != QLatin1String("TFArtikelMenge") || !menge || !uebernehmen) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // the first article with 3, the second question cancelled
        if (++fragen == 1) {
            menge->setText(QStringLiteral("3"));
            uebernehmen->click();
        } else {
            d.setModalResult(mv::vcl::mrCancel);
        }
    });
    // The same article twice leads to two questions and not to one combined quantity. The first
    // answer adds a row with 3 pieces, the cancelled second one adds nothing, so one row becomes
    // two.
    f->_Artikel_Ablegen({QStringLiteral("A-1"), QStringLiteral("A-1")});
    EXPECT_EQ(fragen, 2);
    EXPECT_EQ(zeilen(r), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RMENGE from RECHPOS where RECHNR = %1 and RECHPOS = 2").arg(r)).toDouble(),
                     3);
}

TEST_F(Bearbeitungsfenster, AContactGivesTheSalutationAndTheMailSettingsAreAskedForAgain)
{
    // Both parts are trimmed and joined by one space. If the salutation is blank the result is
    // empty, even though a name is given, so a letter never opens with a bare surname.
    EXPECT_EQ(TFRechnung::_Anrede_Ansprechpartner(QStringLiteral(" Sehr geehrte Frau "), QStringLiteral("Berg ")),
              QStringLiteral("Sehr geehrte Frau Berg"));
    EXPECT_EQ(TFRechnung::_Anrede_Ansprechpartner(QStringLiteral("  "), QStringLiteral("Berg")), QString());
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME, BRIEFANREDE) values (1, '10001', 'Berg', "
                        "'Anna', 'Sehr geehrte Frau')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME, BRIEFANREDE) values (2, '10001', 'Adler', "
                        "'Udo', null)"));
    // A contact of customer 10002, who must not appear in the list of an invoice for 10001.
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (3, '10002', 'Fremd')"));
    const int r = rechnungMitPosition();
    exec(QStringLiteral("update RECHKOPF set ANREDE = 'Firma' where RECHNR = %1").arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cbx_Ansprechpartner->count(), 2);
    // Sorted by name, since Berg was inserted first and Adler still leads. The positions used
    // below rest on this order.
    EXPECT_EQ(f->cbx_Ansprechpartner->itemText(0), QStringLiteral("Adler Udo"));
    EXPECT_EQ(f->cbx_Ansprechpartner->itemText(1), QStringLiteral("Berg Anna"));
    f->cbx_Ansprechpartner->setCurrentIndex(1);
    emit f->cbx_Ansprechpartner->activated(1);
    EXPECT_EQ(rkopf(r, QStringLiteral("ANREDE")).toString(), QStringLiteral("Sehr geehrte Frau Berg"));
    // The current entry is still 1 here, so the handler has to work with the index that the signal
    // carries.
    emit f->cbx_Ansprechpartner->activated(0);
    // Adler has no salutation of his own. The field is emptied and keeps neither the text of the
    // previous contact nor the "Firma" set at the start.
    EXPECT_TRUE(rkopf(r, QStringLiteral("ANREDE")).toString().isEmpty());

    // the customer now wants mailed invoices: asked, No keeps, Yes takes them
    exec(QStringLiteral("update KUNDEN set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'rechnung@muster.de' where "
                        "KUNDENNR = '10001'"));
    // Counted before the first click, so that the last check can tell how many of the three clicks
    // asked a question.
    const int boxen = int(m_boxen->texts().size());
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_EMailDatenNeu->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die E-Mail-Daten dieser Rechnung unterscheiden sich\r\nvon den im "
                                                   "Kundenstamm hinterlegten E-Mail-Daten.\r\n\r\nMöchten Sie die "
                                                   "E-Mail-Daten ersetzen?"));
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL")).toString(), QStringLiteral("N"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_EMailDatenNeu->click();
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL")).toString(), QStringLiteral("J"));
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString(), QStringLiteral("rechnung@muster.de"));
    EXPECT_TRUE(f->chk_RechnungEmail->isChecked());
    // the same settings: no question
    f->btn_EMailDatenNeu->click();
    // Two questions for three clicks: after Yes the invoice and the customer agree, so the third
    // click finds nothing to replace.
    EXPECT_EQ(int(m_boxen->texts().size()), boxen + 2);
}

TEST_F(Bearbeitungsfenster, F3ShowsAndTakesTheForeignDescriptionAndTitlesOpenTheLinkedForms)
{
    const int r = rechnungMitPosition();
    exec(QStringLiteral("update RECHPOS set ARTIKELBEZ_FREMDSPRACHE = 'Shaft', LIEFERSCHEINNR = 77, AUFTRAGNR = 500 "
                        "where RECHNR = %1").arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Positionen->rowCount(), 1);
    EXPECT_EQ(f->grd_Positionen->item(0, 3)->text(), QStringLiteral("Welle"));
    EXPECT_EQ(f->grd_Positionen->item(0, 10)->text(), QStringLiteral("500"));
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    // The key switches the view over, and the same event sent again further down switches it back.
    QCoreApplication::sendEvent(f->grd_Positionen, &f3);
    EXPECT_TRUE(f->Fremdsprache());
    EXPECT_EQ(f->grd_Positionen->item(0, 3)->text(), QStringLiteral("Shaft"));
    // typed in this view, the foreign description changes, the other stays
    f->grd_Positionen->item(0, 3)->setText(QStringLiteral("Drive shaft"));
    QCoreApplication::processEvents();
    // The edited cell is the same column 3 in both views, so the view decides which of the two
    // columns of RECHPOS is written.
    EXPECT_EQ(rpos(r, QStringLiteral("ARTIKELBEZ_FREMDSPRACHE")).toString(), QStringLiteral("Drive shaft"));
    EXPECT_EQ(rpos(r, QStringLiteral("ARTIKELBEZ")).toString(), QStringLiteral("Welle"));
    QCoreApplication::sendEvent(f->grd_Positionen, &f3);
    EXPECT_EQ(f->grd_Positionen->item(0, 3)->text(), QStringLiteral("Welle"));

    // the titles of article, note and order: forms not in this program are named
    f->grd_Positionen->setCurrentCell(0, 0);
    for (const auto& [spalte, klasse] : {std::pair{2, "TFArtikel"}, std::pair{10, "TFAuftrag"}}) {
        const int vorher = int(m_boxen->texts().size());
        f->_Positionstitel_Klick(spalte);
        // Comparing the count as well as the text shows that this click raised its own message and
        // that an older one is not being read.
        ASSERT_EQ(int(m_boxen->texts().size()), vorher + 1) << spalte;
        EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QLatin1String(klasse)));
    }
    // a column without a link opens nothing
    const int vorher = int(m_boxen->texts().size());
    f->_Positionstitel_Klick(4);
    EXPECT_EQ(int(m_boxen->texts().size()), vorher);
}

TEST_F(Bearbeitungsfenster, AnExportedInvoiceKeepsAddressTextAndPositionsButNotItsFooter)
{
    const int r = rechnungMitPosition();
    exec(QStringLiteral("update RECHKOPF set EXPORTIERT = 'J' where RECHNR = %1").arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->pnl_Adressen->isEnabled());
    EXPECT_FALSE(f->pnl_Vorspann->isEnabled());
    EXPECT_TRUE(f->pnl_Nachspann->isEnabled());
    EXPECT_FALSE(f->grd_Positionen->item(0, 4)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f->btn_Artikel->isEnabled());

    // clearing the mark asks nothing more of a user with the right, and is logged
    f->chk_Exportiert->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Achtung hier ändern Sie das Kennzeichen, \n\rfür den Exportstatus in die Fibu !"));
    EXPECT_EQ(rkopf(r, QStringLiteral("EXPORTIERT")).toString(), QStringLiteral("N"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF_EXPORT_PROTOKOLL where RECHNR = %1").arg(r)), 1);
    EXPECT_TRUE(f->pnl_Adressen->isEnabled());
}

TEST_F(Bearbeitungsfenster, ArticlesGoInAtTheEndOrAfterTheCurrentRowAndPagingWalks)
{
    // Created before the invoice with the position, so paging forward from here leads to r and
    // paging back returns. It has no customer, which is why the article is refused at first.
    const int leer = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int r = rechnungMitPosition();
    TFRechnung* f = oeffnen(leer);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->_Artikel_Einfuegen(QStringLiteral("A-1"), 1));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("bitte erst Kunde eingeben !"));
    EXPECT_FALSE(f->btn_Artikel->isEnabled());

    f->btn_Vor->click();
    ASSERT_EQ(f->Rechnungsnummer(), r);
    // Position 0 means at the end: the new row with 4 pieces becomes position 2 behind the
    // existing one.
    ASSERT_TRUE(f->_Artikel_Einfuegen(QStringLiteral("A-1"), 4, 0));
    ASSERT_EQ(f->grd_Positionen->rowCount(), 2);
    EXPECT_EQ(f->grd_Positionen->item(1, 0)->text(), QStringLiteral("2"));
    f->grd_Positionen->setCurrentCell(0, 0);
    // Inserting at position 2 moves the rows behind it. Before, the quantities are 1 and 4;
    // afterwards they are 1, 1 and 4, so position 2 holds 1 piece and the row with 4 pieces is now
    // position 3.
    ASSERT_TRUE(f->_Artikel_Einfuegen(QStringLiteral("A-1"), 1, 2));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and RECHPOS = 3").arg(r)), 1);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE"), QStringLiteral("RECHPOS = 2")).toDouble(), 1);

    // an article tied to another customer asks; No keeps it out
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, KUNDENNR) values ('SONDER', 'Sonderteil', '10002')"));
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(f->_Artikel_Einfuegen(QStringLiteral("SONDER"), 1));
    EXPECT_TRUE(m_boxen->last().text.startsWith(
        QStringLiteral("Der ausgewählte Artikel ist einem anderen Kunden ANDERE (Kundennummer 10002) fest zugeordnet!")));
    // Still the three rows from before, so the article refused by No has left nothing behind.
    EXPECT_EQ(zeilen(r), 3);

    f->btn_Zurueck->click();
    EXPECT_EQ(f->Rechnungsnummer(), leer);
    f->btn_Letzter->click();
    EXPECT_EQ(f->Rechnungsnummer(), r);
}

TEST_F(Bearbeitungsfenster, AMailedInvoiceNeedsItsAddressAndIsDatedOnlyByASavedDispatch)
{
    const int r = rechnungMitPosition();
    exec(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = 'J' where RECHNR = %1").arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->btn_Drucken->text(), QStringLiteral("E-Mail"));
    // The address is missing, so the click has to stop at the message before any dispatch dialog
    // is looked for.
    f->btn_Drucken->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Diese Rechnung soll als E-Mail versandt werden, es wurde jedoch "
                                                   "keine Empfänger-E-Mail-Adresse angegeben."));
    QLineEdit* adresse = f->Kopffelder.value(QStringLiteral("RECHNUNG_EMAIL_ADRESSE"));
    adresse->setText(QStringLiteral("rechnung@muster.de"));
    // As with the other head fields, the signal stores the address. Without it the next click
    // would end at the same message again.
    emit adresse->editingFinished();
    // the dispatch dialog is not in this test program: nothing is sent, the invoice stays undated
    f->btn_Drucken->click();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFRechnung_EMailVersand")));
    EXPECT_FALSE(rkopf(r, QStringLiteral("DRUCKDATUM")).isValid());
    // unticked: a plain print button again
    f->chk_RechnungEmail->click();
    EXPECT_EQ(f->btn_Drucken->text(), QStringLiteral("Drucken"));
}

TEST_F(Bearbeitungsfenster, TheReSortDialogAnswersOnlyAChosenCriterion)
{
    auto* d = dialog<TFRechnung_AbfrSortPosNr>("TFRechnung_AbfrSortPosNr");
    ASSERT_NE(d, nullptr);
    d->show();
    // Enter with no criterion chosen must neither close the dialog with a result nor stand for a
    // default. The answer stays 0, which means no sorting.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &enter);
    EXPECT_FALSE(d->btn_Uebernehmen->isEnabled());
    EXPECT_EQ(d->Ergebnis, 0);
    ASSERT_EQ(d->rg_Sortierung.size(), 6);
    EXPECT_EQ(d->rg_Sortierung[5]->text(), QStringLiteral("Artikelnummer  absteigend sortieren"));
    d->rg_Sortierung[5]->click();
    QCoreApplication::sendEvent(d, &enter);
    // The answer is the index of the radio button plus one, so that 0 stays free for no choice.
    // Index 5 gives 6.
    EXPECT_EQ(d->Ergebnis, 6);

    // the window renumbers by the answer
    const int r = rechnungMitPosition();
    // The second row starts at position 2 with the article that sorts last, so descending order
    // has to swap both rows.
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS) values "
                        "(9002, %1, 2, 'A', 'Z-9', 1, 1)").arg(r));
    TFRechnung* f = oeffnen(r);
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& dlg) {
        auto* s = qobject_cast<TFRechnung_AbfrSortPosNr*>(&dlg);
        ASSERT_NE(s, nullptr);
        s->rg_Sortierung[5]->click();
        s->btn_Uebernehmen->click();
    });
    f->btn_PosSortieren->click();
    // Z-9 comes before A-1 in descending order, so the row inserted at position 2 is now position
    // 1, in the table as well as in the first line of the grid.
    EXPECT_EQ(scalar(QStringLiteral("select RECHPOS from RECHPOS where NUMMER = 9002")).toInt(), 1);
    EXPECT_EQ(f->grd_Positionen->item(0, 2)->text(), QStringLiteral("Z-9"));
}

TEST_F(Bearbeitungsfenster, ThePriceQuestionStartsAtTheOrderPriceAndCancelIsZero)
{
    struct Fall {
        const char* knopf;
        bool merken;
        int wahl;
    };
    // The first case changes nothing and takes the preset order price, 1. The second clicks the
    // article price, which sets 2 at once without a further button. The third cancels and gives 0.
    for (const Fall& fall : {Fall{"btn_Uebernehmen", false, 1}, Fall{"rb_PreisArtikel", true, 2},
                             Fall{"btn_Abbrechen", true, 0}}) {
        // A new dialog for each case, because the preset choice is part of what is checked.
        auto* d = dialog<TFLSKunde_Rechnung_PreisAufPos>("TFLSKunde_Rechnung_PreisAufPos");
        ASSERT_NE(d, nullptr);
        d->_Setzen(500, 3);
        EXPECT_TRUE(d->ip_Kopf->Caption().startsWith(
            QStringLiteral("In Position 3 für Auftrag 500 wurde kein Einzelpreis angegeben (Wert = 0,00")));
        if (fall.merken)
            d->chk_Merken->click();
        // Looked up as QAbstractButton, the common base of push buttons and radio buttons, so one
        // line serves all three cases.
        d->findChild<QAbstractButton*>(QLatin1String(fall.knopf))->click();
        EXPECT_EQ(d->Wahl, fall.wahl) << fall.knopf;
        // The remember box is reported as it was ticked even after a cancel, so a caller has to
        // look at Wahl before relying on it.
        EXPECT_EQ(d->Merken, fall.merken) << fall.knopf;
    }
}

TEST_F(Bearbeitungsfenster, TheInvoicePositionPickerLeavesCancelledInvoicesOut)
{
    const int r = rechnungMitPosition();
    const int storniert = rechnungMitPosition();
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(storniert));
    auto* d = dialog<TFRechpos>("TFRechpos");
    ASSERT_NE(d, nullptr);
    // Returns the number of rows offered. The cancelled invoice has a position but gives 0, and -1
    // for any invoice gives 1, because the cancelled one is left out there too.
    EXPECT_EQ(d->_Set_RechNr(storniert), 0);
    EXPECT_EQ(d->_Set_RechNr(-1), 1);
    EXPECT_EQ(d->_Set_RechNr(r), 1);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Auswahl der Rechnungspositionen zur Rechnung %1").arg(r));
    d->show();
    // Without a tick there is a message and the selection stays empty; the same button works once
    // a row is ticked.
    d->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie eine Rechnungsposition zur Übernahme aus."));
    EXPECT_TRUE(d->Auswahl_Zeilen().isEmpty());
    d->Ankreuzen(0, true);
    d->btn_Uebernehmen->click();
    ASSERT_EQ(d->Auswahl_Zeilen().size(), 1);
    EXPECT_EQ(TRechposGewaehlt::ausZeile(d->Auswahl_Zeilen()[0].toMap()).Nummer, 9001);
    // the program-wide hand-over strings stay untouched
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
}

TEST_F(Bearbeitungsfenster, ACorrectionInvoiceTakesPositionsOfAnyInvoiceFromTheGridMenu)
{
    const int r = rechnungMitPosition();
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    // only a correction invoice offers the command
    EXPECT_FALSE(f->pmi_KorrekturPosEinfuegen->isEnabled());
    const int g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    // The same window moves on to the correction invoice, so the menu command has to follow the
    // kind of the invoice loaded and not the one it was opened with.
    ASSERT_TRUE(f->_Rechnung_Laden(g));
    EXPECT_TRUE(f->pmi_KorrekturPosEinfuegen->isEnabled());
    // The service refuses an ordinary invoice by itself, independent of the disabled menu command.
    // The failed result gives the fallback value -1.
    EXPECT_EQ(m_re->_Korrekturpositionen_Einfuegen(r, {9001}).wertOder(-1), -1);

    // Starts at -1, a count no picker can report, so a command that opened no picker would be
    // noticed.
    int angeboten = -1;
    // Cancel comes first, while the correction invoice is still empty: 0 rows afterwards, then 1
    // after taking over. The driver is installed anew in each round because it refers to the loop
    // variable.
    for (const bool uebernehmen : {false, true}) {
        pickerFahren<TFRechpos>(uebernehmen, 0, angeboten);
        f->pmi_KorrekturPosEinfuegen->trigger();
        EXPECT_EQ(angeboten, 1);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(g)), uebernehmen ? 1 : 0);
    }
    // the picked row's own position number and its quantity negated
    EXPECT_EQ(scalar(QStringLiteral("select RECHPOS from RECHPOS where RECHNR = %1").arg(g)).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RMENGE from RECHPOS where RECHNR = %1").arg(g)).toDouble(), -1.0);
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR from RECHPOS where RECHNR = %1").arg(g)).toString(),
              QStringLiteral("A-1"));
    // Minus 1 piece at 10 makes -10.00 net, so the head of the correction invoice was computed
    // again after the insert.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETTOSUMME from RECHKOPF where RECHNR = %1").arg(g)).toDouble(), -10.0);
    EXPECT_EQ(f->grd_Positionen->rowCount(), 1);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
}

// The uncharged price articles of the invoiced orders: the picker shows
// only when there are any, "Übernehmen" without a tick takes nothing, a
// ticked one comes in as a new position of the invoice.
TEST_F(Bearbeitungsfenster, ThePriceArticlePickerHandsItsTickedRowsToTheInvoice)
{
    const int r = rechnungMitPosition();
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    int gezeigt = 0;
    bool ankreuzen = false;
    // Counts how often the picker appears and reads ankreuzen by reference, so the same driver
    // serves the run without a tick and the one with it.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* p = qobject_cast<TFPreisArtikelAuftrag*>(&d);
        ASSERT_NE(p, nullptr);
        ++gezeigt;
        ASSERT_EQ(p->grd_Auswahl->Count(), 1);
        if (ankreuzen)
            p->Ankreuzen(0, true);
        p->btn_Uebernehmen->click();
    });
    // the invoice names no order yet: nothing to offer, no window
    f->_Preisartikel_Uebernehmen();
    EXPECT_EQ(gezeigt, 0);

    // Ties the invoice to order 500, which the price article added next belongs to.
    exec(QStringLiteral("update RECHPOS set AUFTRAGNR = 500 where RECHNR = %1").arg(r));
    position(77, 500, 7, QStringLiteral("A-1"), 2, 0, QStringLiteral("P"));
    exec(QStringLiteral("update AUFPOS set EINZELPREIS = 4, PREISMENGE = 1, RABATT = 0 where NUMMER = 77"));
    f->_Preisartikel_Uebernehmen();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(zeilen(r), 1);

    ankreuzen = true;
    f->_Preisartikel_Uebernehmen();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(gezeigt, 2);
    ASSERT_EQ(zeilen(r), 2);
    // The new row keeps the position number 7 of the order, along with its 2 pieces and its price
    // of 4, while it becomes position 2 of the invoice.
    EXPECT_EQ(rpos(r, QStringLiteral("AUFPOS"), QStringLiteral("RECHPOS = 2")).toInt(), 7);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE"), QStringLiteral("RECHPOS = 2")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("EPREIS"), QStringLiteral("RECHPOS = 2")).toDouble(), 4.0);
}

TEST_F(Bearbeitungsfenster, TheOrderPositionPickerFiltersBoundAndHandsOverTickedRows)
{
    auftrag(600, QStringLiteral("10002"), QStringLiteral("PO-2"));
    position(2, 600, 1, QStringLiteral("A-1"), 5, 0);
    auto* d = dialog<TFAufPosRech>("TFAufPosRech");
    ASSERT_NE(d, nullptr);
    // The first value, the order, is empty and sets no limit; the second restricts the list to
    // customer 10001, so the row of order 600 is left out.
    d->_Filter_Setzen(QString(), QStringLiteral("10001"));
    d->show();
    ASSERT_EQ(d->grd_Auswahl->Count(), 1);
    EXPECT_FALSE(d->btn_Uebernehmen->isEnabled());
    d->Ankreuzen(0, true);
    EXPECT_TRUE(d->btn_Uebernehmen->isEnabled());
    // The take-over button follows the ticks in both directions and is disabled again when the
    // last one is cleared.
    d->btn_AuswahlAufheben->click();
    EXPECT_FALSE(d->btn_Uebernehmen->isEnabled());

    // a filter is a number, never text of the statement
    d->edt_KundenNr->setText(QStringLiteral("1' or '1'='1"));
    EXPECT_EQ(d->_Suche_Starten(), 0);
    d->edt_KundenNr->clear();
    // With both filters empty the positions of both customers appear. The one of order 600 is the
    // second row, which is ticked next.
    EXPECT_EQ(d->_Suche_Starten(), 2);
    d->Ankreuzen(1, true);
    const QVariantList zeilen = d->AusgewaehlteZeilen();
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0].toMap().value(QStringLiteral("AUFTRAGNR")).toInt(), 600);
    // A cancel discards the tick made before it, so a caller cannot mistake it for a choice.
    d->btn_Abbrechen->click();
    EXPECT_TRUE(d->AusgewaehlteZeilen().isEmpty());
}

// A caller that reaches the picker by name reads the ticked rows typed;
// a cancel hands nothing back.
TEST_F(Bearbeitungsfenster, ThePositionPickerHandsTheTickedRowsToACallerByName)
{
    const int r = rechnungMitPosition();
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                        "PREISMENGE, RABATT, MWSTPROZ) values (9050, %1, 2, 'A', 'A-2', 'Lager', 3, 5, 1, 0, 19)")
             .arg(r));
    const auto vorbereiten = [r](mv::vcl::Form& f) {
        // The method is called by its name, since a caller that knows the picker just as a Form
        // has no access to its type. It therefore has to stay callable through Qt's meta-object
        // system.
        QMetaObject::invokeMethod(&f, "_Set_RechNr", Q_ARG(int, r));
    };
    for (const bool uebernehmen : {true, false}) {
        // Serves two dialogs in each round, one for the call by name and one for the typed call.
        // The row is ticked in the cancel round as well, so an empty result there is due to the
        // cancel.
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            auto* p = qobject_cast<TFRechpos*>(&d);
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(p->grd_Auswahl->Count(), 2);
            p->Ankreuzen(1, true);
            (uebernehmen ? p->btn_Uebernehmen : p->btn_Abbrechen)->click();
        });
        const QList<TZeile> zeilen = _Auswahl_Zeilen_Zeigen(QStringLiteral("TFRechpos"), vorbereiten);
        // the invoice's own call reads the same pick typed
        const QList<TRechposGewaehlt> typisiert = _Rechnungspositionen_Waehlen(r);
        if (!uebernehmen) {
            EXPECT_TRUE(zeilen.isEmpty());
            EXPECT_TRUE(typisiert.isEmpty());
            continue;
        }
        ASSERT_EQ(zeilen.size(), 1);
        // Row 1 is the position inserted with NUMMER 9050; the untyped row carries the same key as
        // the typed one below.
        EXPECT_EQ(zeilen[0].value(QStringLiteral("NUMMER")).toInt(), 9050);
        EXPECT_EQ(zeilen[0].value(QStringLiteral("ARTIKELNR")).toString(), QStringLiteral("A-2"));
        EXPECT_DOUBLE_EQ(zeilen[0].value(QStringLiteral("RMENGE")).toDouble(), 3.0);
        ASSERT_EQ(typisiert.size(), 1);
        EXPECT_EQ(typisiert[0].Nummer, 9050);
        EXPECT_EQ(typisiert[0].RechNr, r);
        EXPECT_EQ(typisiert[0].RechPos, 2);
    }
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
}

TEST_F(Bearbeitungsfenster, TheAddressPickerWarnsBeforeAChargedPositionAndListsOfANoteSumUp)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'J' where LIEFERSCHEINNR = %1").arg(ls));
    auto* d = dialog<TFLiefsch_RechAdressen>("TFLiefsch_RechAdressen");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->_Set_LieferscheinNr(ls), 1);
    d->show();
    d->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben keine Lieferscheinposition(en) ausgewählt."));
    // The answer has to be set before the tick, because the warning appears while the row is being
    // ticked and not on taking over.
    m_boxen->answer(mv::vcl::mrCancel);
    d->Ankreuzen(0, true);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung: Sie wählen eine bereits berechnete Position!"));
    EXPECT_EQ(d->Anzahl(), 0);
    // The second attempt is kept, so a warning that was cancelled once does not block the position
    // for good.
    d->Ankreuzen(0, true);
    d->btn_Uebernehmen->click();
    const int lp = scalar(QStringLiteral("select NUMMER from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)).toInt();
    ASSERT_EQ(d->Auswahl_Zeilen().size(), 1);
    EXPECT_EQ(d->Auswahl_Zeilen()[0].toMap().value(QStringLiteral("NUMMER")).toInt(), lp);

    // Set back to uncharged, so that the service can take the note over into a new invoice.
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'N' where LIEFERSCHEINNR = %1").arg(ls));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {ls}, false, true));
    auto* liste = dialog<TFLiefRechnungen>("TFLiefRechnungen", TFormularSchluessel(ls));
    ASSERT_NE(liste, nullptr);
    liste->show();
    // The key was passed as an argument, so the program-wide string must still be empty after the
    // list has opened.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(liste->grd_Auswahl->Count(), 1);
    EXPECT_DOUBLE_EQ(liste->Summe(), rpos(r, QStringLiteral("GPREIS")).toDouble());
    EXPECT_EQ(liste->ip_Kopf->Title(), QStringLiteral("Rechnungen/Gutschriften zu Lieferschein %1").arg(ls));

    // the invoice recalculated by the service: the open list follows
    const double vorher = liste->Summe();
    exec(QStringLiteral("update RECHPOS set RMENGE = RMENGE * 2 where RECHNR = %1").arg(r));
    ASSERT_TRUE(mv::testing::erledigt(m_re->_Rechne_Summen(r)));
    // Makes sure that the amount has really changed. Otherwise the comparison with the open list
    // would also hold for a list that was not refreshed.
    ASSERT_NE(rpos(r, QStringLiteral("GPREIS")).toDouble(), vorher);
    EXPECT_DOUBLE_EQ(liste->Summe(), rpos(r, QStringLiteral("GPREIS")).toDouble());
    EXPECT_DOUBLE_EQ(liste->grd_Auswahl->GetAsFloatByIndex(0, QStringLiteral("GPREIS")), liste->Summe());
}

// A note whose orders have several invoice addresses: the address picker
// comes first; cancelled, no invoice is made; the ticked positions alone
// go into the new invoice.
TEST_F(Bearbeitungsfenster, ANoteOfSeveralInvoiceAddressesTakesOnlyThePickedPositions)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    position(2, 500, 2, QStringLiteral("A-1"), 5, 0);
    exec(QStringLiteral("update AUFPOS set EINZELPREIS = 12.50, PREISMENGE = 1, RABATT = 0, SKONTOFAEHIG = 'J' "
                        "where NUMMER = 2"));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    // Replaces the procedure with one that reports 2 addresses for any note. The note then counts
    // as one with several addresses, although both of its positions come from order 500.
    exec(QStringLiteral("create or alter procedure LIEFSCH_GET_RECHADRESS_ANZAHL (ILIEFERSCHEINNR integer) "
                        "returns (ANZAHL integer) as begin ANZAHL = 2; suspend; end"));
    mv::vcl::Form* lf = lieferscheinfenster(ls);
    ASSERT_NE(lf, nullptr);
    bool uebernehmenKlicken = false;
    int angeboten = 0;
    // Ticks the second row offered. The driver sees the variable by reference, so the first run
    // cancels and the second takes over after the variable has been flipped.
    pickerFahren<TFLiefsch_RechAdressen>(uebernehmenKlicken, 1, angeboten);
    ASSERT_TRUE(QMetaObject::invokeMethod(lf, "_Rechnung_Erzeugen", Q_ARG(QString, QStringLiteral("R"))));
    EXPECT_EQ(angeboten, 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), 0);

    uebernehmenKlicken = true;
    ASSERT_TRUE(QMetaObject::invokeMethod(lf, "_Rechnung_Erzeugen", Q_ARG(QString, QStringLiteral("R"))));
    mv::vcl::Form::setModalDriver(nullptr);
    const int r = scalar(QStringLiteral("select max(RECHNR) from RECHKOPF")).toInt();
    ASSERT_GT(r, 0);
    // Noted before the next ASSERT, so the invoice window is freed even if the number of rows is
    // wrong.
    rechnungsfensterMerken(r);
    ASSERT_EQ(zeilen(r), 1);
    EXPECT_EQ(rpos(r, QStringLiteral("AUFPOS")).toInt(), 2);
    EXPECT_EQ(rpos(r, QStringLiteral("LIEFERSCHEINNR")).toInt(), ls);
}

TEST_F(Bearbeitungsfenster, TheDeliveryNoteHandsItselfToANewInvoiceAndListsIt)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    mv::vcl::Form* lf = lieferscheinfenster(ls);
    ASSERT_NE(lf, nullptr);
    // A missing button is reported with EXPECT, because ASSERT returns without a value and cannot
    // be used in a lambda that returns a pointer.
    const auto knopf = [lf](const char* name) {
        auto* b = lf->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    };
    const auto berechnetPruefen = [lf] {
        bool korrigiert = false;
        EXPECT_TRUE(QMetaObject::invokeMethod(lf, "pmi_CheckBerechnetLiefKopfClick", Q_RETURN_ARG(bool, korrigiert)));
        return korrigiert;
    };
    auto* berechnet = lf->findChild<QCheckBox*>(QStringLiteral("chk_Berechnet"));
    ASSERT_NE(berechnet, nullptr);
    ASSERT_EQ(lf->property("Lieferscheinnummer").toInt(), ls);
    ASSERT_TRUE(knopf("BtRechnung")->isEnabled());

    // the kind dialog offers no correction and no conversion; cancel makes nothing
    bool gutschrift = true;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* typ = qobject_cast<TFRechTyp*>(&d);
        ASSERT_NE(typ, nullptr);
        // isHidden asks whether the panel itself was hidden, while isVisible would also depend on
        // whether the dialog is already on the screen.
        gutschrift = !typ->panGutschrift->isHidden();
        typ->btn_AbbrechenClick();
    });
    knopf("BtRechnung")->click();
    EXPECT_FALSE(gutschrift);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), 0);

    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* typ = qobject_cast<TFRechTyp*>(&d);
        ASSERT_NE(typ, nullptr);
        // Auswahl returns the button that belongs to the panel. The pro forma panel leads to the
        // kind P that is checked in the head of the invoice.
        typ->Auswahl(typ->panProformaRechnung)->click();
        typ->btn_ErzeugenClick();
    });
    knopf("BtRechnung")->click();
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    const int r = scalar(QStringLiteral("select max(RECHNR) from RECHKOPF")).toInt();
    ASSERT_GT(r, 0);
    // the invoice window shows the new invoice
    const auto offen = m_dialoge.size();
    rechnungsfensterMerken(r);
    EXPECT_EQ(m_dialoge.size(), offen + 1);
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("P"));
    EXPECT_EQ(zeilen(r), 1);
    EXPECT_EQ(rpos(r, QStringLiteral("LIEFERSCHEINNR")).toInt(), ls);
    // The check box of the note that is already open has to follow without a new search.
    EXPECT_TRUE(berechnet->isChecked());

    // a second invoice of a charged note asks first
    m_boxen->answer(mv::vcl::mrNo);
    ASSERT_TRUE(QMetaObject::invokeMethod(lf, "_Rechnung_Erzeugen", Q_ARG(QString, QStringLiteral("R"))));
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Der Lieferschein ist bereits berechnet.\n\rSoll dennoch eine neue Rechnung erstellt werden ?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), 1);

    // a wrong flag is corrected from the positions
    exec(QStringLiteral("update LIEFKOPF set BERECHNET = 'N' where LIEFSCHNR = %1").arg(ls));
    knopf("BtSuchen")->click();
    EXPECT_TRUE(berechnetPruefen());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Berechnet-Status des Lieferscheins wurde geprüft und korrigiert."));
    EXPECT_EQ(scalar(QStringLiteral("select BERECHNET from LIEFKOPF where LIEFSCHNR = %1").arg(ls)).toString(),
              QStringLiteral("J"));
    // A second check finds nothing to correct and returns false, so true stands for a change and
    // not for a finished check.
    EXPECT_FALSE(berechnetPruefen());

    // "Rechnungen": the list of the note's invoice positions
    knopf("BtBerechnet")->click();
    TFLiefRechnungen* liste = nullptr;
    // The list opens without blocking and returns no pointer, so it is picked out of the top-level
    // windows and noted for TearDown.
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<TFLiefRechnungen*>(w))
            liste = l;
    ASSERT_NE(liste, nullptr);
    m_dialoge.append(liste);
    EXPECT_EQ(liste->grd_Auswahl->Count(), 1);
    EXPECT_EQ(liste->grd_Auswahl->GetAsStringByIndex(0, QStringLiteral("RECHGUTKZ")), QStringLiteral("P"));
}

} // namespace

namespace {

// "+ Aufträge" whose rows cannot be written: not one row of the run stays on
// the invoice, and the window shows the service's message in the problem
// report under its routine
TEST_F(Bearbeitungsfenster, AFailedOrderTakeOverLeavesNoRowsAndTheWindowShowsTheServicesMessage)
{
    const int r = rechnungMitPosition();
    position(2, 500, 2, QStringLiteral("A-1"), 5, 0);
    // the second row written fails in the database
    exec(QStringLiteral("create exception E_TEST_RECHPOS 'keine Rechnungsposition'"));
    // The trigger refuses order position 2 and lets the others pass. The position created by
    // rechnungMitPosition names no AUFPOS, and the trigger comes after it anyway.
    exec(QStringLiteral("create trigger T_TEST_RECHPOS for RECHPOS before insert as begin "
                        "if (new.AUFPOS = 2) then exception E_TEST_RECHPOS; end"));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    int angeboten = 0;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* picker = qobject_cast<TFAufPosRech*>(&d);
        ASSERT_NE(picker, nullptr);
        angeboten = picker->grd_Auswahl->Count();
        // Ticks all rows offered, so the run contains one row that can be written and one that the
        // trigger refuses.
        for (int i = 0; i < angeboten; ++i)
            picker->Ankreuzen(i, true);
        picker->btn_Uebernehmen->click();
    });
    f->btn_Auftraege->click();
    mv::vcl::Form::setModalDriver(nullptr);
    ASSERT_EQ(angeboten, 2);
    EXPECT_EQ(zeilen(r), 1);  // the invoice's own position only
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFRechnung._Auftragspositionen_Uebernehmen"));
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Es wurde keine Position übernommen.")))
        << berichte().first().fehler.toStdString();
    // The database's own name for the error may stand in any of the three parts of the report, so
    // they are joined before searching.
    EXPECT_TRUE((berichte().first().fehler + berichte().first().fehlertext + berichte().first().meldung)
                    .contains(QStringLiteral("E_TEST_RECHPOS")));
}

// A correction position the database refuses: the service goes on and keeps
// its note; the window shows it under its routine once the call is back,
// and the service holds nothing more afterwards
TEST_F(Bearbeitungsfenster, ACorrectionPositionThatCannotBeWrittenIsShownByTheWindowAfterTheCall)
{
    const int r = rechnungMitPosition();
    const int g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    exec(QStringLiteral("create exception E_TEST_KORREKTUR 'keine Korrekturposition'"));
    // Limited to the correction invoice g. Other invoices can still be written, so the refusal
    // comes from the target and not from the source row.
    exec(QStringLiteral("create trigger T_TEST_KORREKTUR for RECHPOS before insert as begin "
                        "if (new.RECHNR = %1) then exception E_TEST_KORREKTUR; end").arg(g));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->_Rechnung_Laden(g));
    int angeboten = -1;
    // A named variable, because the driver keeps a reference to it until the picker opens.
    const bool uebernehmen = true;
    pickerFahren<TFRechpos>(uebernehmen, 0, angeboten);
    f->pmi_KorrekturPosEinfuegen->trigger();
    EXPECT_EQ(angeboten, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(g)), 0);
    ASSERT_FALSE(berichte().isEmpty());
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFRechnung._Korrekturpositionen_Einfuegen()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(
        QStringLiteral("Fehler beim Speichern der neuen Rechnungsposition.")))
        << berichte().first().fehler.toStdString();
    EXPECT_TRUE((berichte().first().fehler + berichte().first().fehlertext + berichte().first().meldung)
                    .contains(QStringLiteral("E_TEST_KORREKTUR")));
    // The window has already fetched the notes, so a second fetch returns nothing and a later call
    // cannot show the old message again.
    EXPECT_TRUE(m_re->_Mitteilungen_Abholen().isEmpty());
}

} // namespace

TEST_F(Bearbeitungsfenster, TheDeliveryNoteButtonTakesOverTheNotesMarkedInShippingsPicker)
{
    // the picker is shipping's, reached through its interface
    Schnittstellen_Versand_Registrieren(Formularregister());
    // Runs when the test body ends, also after a failed ASSERT, so the interface is gone before
    // TearDown and the next test.
    const auto weg = qScopeGuard([] { Schnittstellen().entfernen(QLatin1String(ILieferscheine::Name)); });
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(mv::testing::erledigt(m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false)));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);

    // the picker lets several notes be marked: the note shown but not marked
    // is not handed back, the marked one is
    QStringList gesehen;
    // Switched on between the clicks. The driver reads it by reference, so one driver covers the
    // run without a mark and the two runs with it.
    bool markieren = false;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        gesehen << d.className();
        auto* nr = d.findChild<QLineEdit*>(QStringLiteral("edt_LieferscheinNr"));
        auto* suchen = d.findChild<QPushButton*>(QStringLiteral("btnAktualisieren"));
        auto* alle = d.findChild<QPushButton*>(QStringLiteral("btnAlle"));
        auto* uebernehmen = d.findChild<QPushButton*>(QStringLiteral("btnUebernehmen"));
        // If the picker lacks one of these parts it is cancelled, so the test fails on its checks
        // and does not wait for a dialog nobody closes.
        if (!nr || !suchen || !alle || !uebernehmen) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        nr->setText(QString::number(ls));
        suchen->click();
        if (markieren)
            alle->click();
        uebernehmen->click();
    });
    QTest::mouseClick(f->btn_Lieferschein, Qt::LeftButton);
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("TFLieferscheinListe")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(r)), 0);

    markieren = true;
    // the marked note is checked against the invoice's address as before
    QTest::mouseClick(f->btn_Lieferschein, Qt::LeftButton);
    // Checked first, because last() needs at least one recorded message.
    ASSERT_GT(m_boxen->count(), 0);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Der einzufügende Lieferschein enthält eine")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(r)), 0);
    // Gives the invoice the address that the procedure finds for the note. The window is not
    // loaded again, yet the next click succeeds, so the comparison uses the stored address and not
    // one the window remembers.
    exec(QStringLiteral("update RECHKOPF set RECHADRESS = (select RRECHADRESSNR from LIEFSCH_GET_RECHADRESS(%1)) "
                        "where RECHNR = %2")
             .arg(ls)
             .arg(r));
    QTest::mouseClick(f->btn_Lieferschein, Qt::LeftButton);
    mv::vcl::Form::setModalDriver(nullptr);
    // One picker for each of the three clicks: nothing marked, marked with the wrong address,
    // marked with the right one.
    EXPECT_EQ(gesehen.size(), 3);
    EXPECT_GT(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(r)), 0);
    // Both counts have to be equal, which means that the take-over marked all positions of the
    // note as charged and not just the first.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BERECHNET = 'J'").arg(ls)),
              anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)));
}
