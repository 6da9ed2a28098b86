/*
 * Drives the small order dialogs without a user and checks what they hand back to their callers.
 * Each test creates a form, sets its input values or loads its list, and installs a ModalTreiber
 * whose lambda presses buttons or sends keys while showModal runs. The outcome is then read from
 * the modal result, from the choice attached to the form, or from the form's own fields. The form
 * register and Auswahl_Nummer are program-wide and outlive a single test, so the fixture clears
 * the string and the tests renew the register entry they need.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "platform/vcl/modaltreiber.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "orders/daten/auftragsarten.h"
#include "orders/dialoge/auftragsartwahl.h"
#include "orders/dialoge/auftragneu.h"
#include "orders/dialoge/kleinedialoge.h"
#include "core/data/testing/stammdatentest.h"

namespace {

using mv::vcl::Form;

// the order-kind dialog's stand-in: hands back whatever its driver gives
class TFTestAuftragsart : public Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    // The form has no controls of its own, so its driver must set both the answer and the modal
    // result.
    explicit TFTestAuftragsart(QWidget* owner) : Form(owner) {}
};

// the modal loop of the dialogs runs the given driver; restored afterwards
class Auftragsdialoge : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Auswahl_Nummer is program-wide, so a value left by earlier code would otherwise be
        // visible to the test.
        Auswahl_Nummer.clear();
    }
    void TearDown() override
    {
        // The driver goes first: a lambda left installed could refer to local variables of a test
        // that has already ended.
        Form::setModalDriver(nullptr);
        Auswahl_Nummer.clear();
        StammdatenTest::TearDown();
    }
    // the order-kind dialog as its callers reach it: by class name
    static TFAuftragNeu* auftragNeu()
    {
        Formularregister().registrieren<TFAuftragNeu>(QStringLiteral("TFAuftragNeu"));
        auto* f = qobject_cast<TFAuftragNeu*>(Formularregister().erzeugen(QStringLiteral("TFAuftragNeu"), nullptr));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // shows the dialog modally with a driver that presses the button
    static int modal(Form* f, QPushButton* knopf)
    {
        // The driver is a local object, so it stays installed exactly until showModal has
        // returned. The click happens inside showModal, which is why its result is already that of
        // the button.
        mv::vcl::ModalTreiber t([knopf](Form&) { knopf->click(); });
        return f->showModal();
    }
};

TEST_F(Auftragsdialoge, KindDialogHandsBackTheCodeOfThePreselectedOption)
{
    // Presets 0 to 11 each come back as the same number in text form. The last two rows lie just
    // outside that range on either side, and both fall back to the normal order with code 0.
    const struct {
        int vorgabe;
        const char* option;
        const char* code;
    } faelle[] = {
        {0, "AdvOfficeRBtn_Normal", "0"},       {1, "AdvOfficeRBtn_Abruf", "1"},
        {2, "AdvOfficeRBtn_Mengenkontrakt", "2"}, {3, "AdvOfficeRBtn_Reklamation", "3"},
        {4, "AdvOfficeRBtn_Reparatur", "4"},    {5, "AdvOfficeRBtn_Kanban", "5"},
        {6, "AdvOfficeRBtn_Erstmuster", "6"},   {7, "AdvOfficeRBtn_Lager", "7"},
        {8, "AdvOfficeRBtn_Lieferplan", "8"},   {9, "AdvOfficeRBtn_ReklamationIntern", "9"},
        {10, "AdvOfficeRBtn_Teilesatz", "10"},  {11, "AdvOfficeRBtn_Tank", "11"},
        {12, "AdvOfficeRBtn_Normal", "0"},      {-1, "AdvOfficeRBtn_Normal", "0"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.vorgabe);
        QPointer<TFAuftragNeu> f = auftragNeu();
        ASSERT_TRUE(f);
        f->_Setze_Auftragsart(c.vorgabe);
        EXPECT_TRUE(f->findChild<QRadioButton*>(QLatin1String(c.option))->isChecked());
        EXPECT_EQ(modal(f, f->btn_Uebernehmen), mv::vcl::mrOk);
        // The choice is read while the form still exists, since its deletion is only queued.
        // Handling the DeferredDelete events by hand then carries it out, and the QPointer turns
        // null by itself.
        EXPECT_EQ(_Auswahl_Von(f.data()).Nummer, QLatin1String(c.code));
        // the dialog frees itself
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f);
    }
}

TEST_F(Auftragsdialoge, KindDialogWithoutCallOffsOffersNoCallOffOrder)
{
    QPointer<TFAuftragNeu> f = auftragNeu();
    f->_Setze_Auftragsart(5);
    // Forbidding call-offs resets the choice to the normal order even though kind 5, not the
    // call-off, was selected. A caller that wants a preset must therefore set it after this call.
    f->_Abrufauftrag_Erlauben(false);
    EXPECT_FALSE(f->AdvOfficeRBtn_Abruf->isEnabled());
    EXPECT_TRUE(f->AdvOfficeRBtn_Normal->isChecked());
    // a forbidden call-off order cannot be preselected either
    f->_Setze_Auftragsart(1);
    EXPECT_TRUE(f->AdvOfficeRBtn_Normal->isChecked());
    EXPECT_EQ(modal(f, f->btn_Uebernehmen), mv::vcl::mrOk);
    EXPECT_EQ(_Auswahl_Von(f.data()).Nummer, QStringLiteral("0"));

    // Forbidding is not final: allowing call-offs again enables the option, and preset 1 is then
    // accepted and handed back as code 1.
    QPointer<TFAuftragNeu> g = auftragNeu();
    g->_Abrufauftrag_Erlauben(false);
    g->_Abrufauftrag_Erlauben(true);
    EXPECT_TRUE(g->AdvOfficeRBtn_Abruf->isEnabled());
    g->_Setze_Auftragsart(1);
    EXPECT_EQ(modal(g, g->btn_Uebernehmen), mv::vcl::mrOk);
    EXPECT_EQ(_Auswahl_Von(g.data()).Nummer, QStringLiteral("1"));
}

TEST_F(Auftragsdialoge, KindChoiceOffersCallOffOrdersOnlyWhenAllowed)
{
    // the callers' way to the dialog: the code of the kind the user takes
    Formularregister().registrieren<TFAuftragNeu>(QStringLiteral("TFAuftragNeu"));
    // Without a click the preselected normal order is taken. With call-offs forbidden, clicking
    // that option changes nothing, so the fourth row still gives Auftrag. Cancelling gives -1 even
    // though the stock order was clicked before.
    const struct {
        bool abrufErlaubt;
        const char* option;  // clicked before the button
        bool abbrechen;
        bool abrufAktiv;
        int code;
    } faelle[] = {
        {true, nullptr, false, true, auftragsart::Auftrag},
        {true, "AdvOfficeRBtn_Abruf", false, true, auftragsart::Abrufauftrag},
        {true, "AdvOfficeRBtn_Lager", false, true, auftragsart::Lagerauftrag},
        {false, "AdvOfficeRBtn_Abruf", false, false, auftragsart::Auftrag},
        {false, "AdvOfficeRBtn_Tank", false, false, auftragsart::Lagerauftrag_Tank},
        {false, "AdvOfficeRBtn_Lager", true, false, -1},
    };
    for (const auto& c : faelle) {
        // The null option is replaced by a dash, because a std::string must not be built from a
        // null pointer.
        SCOPED_TRACE(std::string(c.option ? c.option : "-") + (c.abrufErlaubt ? " erlaubt" : " verboten"));
        // Starts as the opposite of the expected value, so the comparison after the call fails if
        // the driver never ran.
        bool abrufAktiv = !c.abrufAktiv;
        mv::vcl::ModalTreiber t([&](Form& d) {
            auto* f = qobject_cast<TFAuftragNeu*>(&d);
            // A failed ASSERT leaves only this lambda, not the test, but it keeps the lines below
            // from using a null pointer.
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->AdvOfficeRBtn_Normal->isChecked());
            abrufAktiv = f->AdvOfficeRBtn_Abruf->isEnabled();
            // A click on a disabled button has no effect in Qt, so this behaves as a user's click
            // would, whereas setChecked would select even a forbidden option.
            if (c.option)
                f->findChild<QRadioButton*>(QLatin1String(c.option))->click();
            (c.abbrechen ? f->btn_Abbrechen : f->btn_Uebernehmen)->click();
        });
        EXPECT_EQ(auftragsart::waehlen(nullptr, c.abrufErlaubt), c.code);
        EXPECT_EQ(abrufAktiv, c.abrufAktiv);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The opener answers a code only for a kind the dialog offers; without the
// dialog in the program it tells so and answers none
TEST_F(Auftragsdialoge, KindChoiceAnswersNoCodeForAForeignAnswerOrAMissingDialog)
{
    // An earlier test may have registered the dialog, so the entry is removed first to make sure
    // that the name is unknown.
    Formularregister().entfernen(QStringLiteral("TFAuftragNeu"));
    EXPECT_EQ(auftragsart::waehlen(nullptr, true), -1);
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFAuftragNeu"))));

    // a stand-in that hands back what the table says
    Formularregister().registrieren<TFTestAuftragsart>(QStringLiteral("TFAuftragNeu"));
    // 12 is a number but lies past the last kind, 11; -1 lies below the first, and x is no number.
    // Only 7 with blanks around it is accepted and gives Lagerauftrag.
    for (const char* antwort : {"12", "-1", "x", " 7 "}) {
        SCOPED_TRACE(antwort);
        mv::vcl::ModalTreiber t([&](Form& d) {
            _Auswahl_Geben(&d, TAuswahl(QString::fromUtf8(antwort)));
            d.setModalResult(mv::vcl::mrOk);
        });
        // Only the last answer begins with a blank, so its first character is enough to pick the
        // expected result.
        EXPECT_EQ(auftragsart::waehlen(nullptr, true), *antwort == ' ' ? auftragsart::Lagerauftrag : -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Auftragsdialoge, KindDialogCancelledInAnyWayLeavesNoCode)
{
    // "Abbrechen", Escape and closing the window each clear a value left by
    // an earlier pick
    const struct {
        const char* fall;
        std::function<void(TFAuftragNeu*)> schliessen;
    } faelle[] = {
        {"Abbrechen", [](TFAuftragNeu* f) { f->btn_Abbrechen->click(); }},
        {"Escape", [](TFAuftragNeu* f) {
             // The key goes to an option button rather than to the form, as it would with the
             // focus on that option. The window must therefore react to keys that arrive at its
             // children.
             QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(f->AdvOfficeRBtn_Lager, &taste);
         }},
        {"window closed", [](TFAuftragNeu* f) { f->close(); }},
        {"no answer", [](TFAuftragNeu*) {}},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        // The same 7 is also preselected below, so a dialog that handed over its preselection or
        // read this string on cancelling would be noticed.
        Auswahl_Nummer = QStringLiteral("7");
        TFAuftragNeu* f = auftragNeu();
        QPointer<TFAuftragNeu> dialog = f;
        // a new dialog starts without a code
        EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
        f->_Setze_Auftragsart(7);
        mv::vcl::ModalTreiber t([&](Form&) { c.schliessen(f); });
        EXPECT_NE(f->showModal(), mv::vcl::mrOk);
        // The form must outlive showModal however it was closed, because the caller reads the
        // choice from it afterwards.
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
        // the program-wide string is no one's choice and is left alone
        EXPECT_EQ(Auswahl_Nummer, QStringLiteral("7"));
    }
}

TEST_F(Auftragsdialoge, EnterTakesTheChosenKind)
{
    TFAuftragNeu* f = auftragNeu();
    f->_Setze_Auftragsart(8);
    // Return is sent to the selected option, not to the button, so the window itself has to turn
    // the key into a takeover with mrOk.
    mv::vcl::ModalTreiber t([f](Form&) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f->AdvOfficeRBtn_Lieferplan, &taste);
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrOk);
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("8"));
}

TEST_F(Auftragsdialoge, NewDocumentDialogCodes)
{
    const struct {
        const char* option;  // nullptr: the preselected one
        bool abbrechen;
        const char* code;
    } faelle[] = {
        {nullptr, false, "0"},
        {"rbn_Bestellung", false, "1"},
        {"rbn_LieferscheinLieferant", false, "2"},
        {"rbn_Bestellung", true, ""},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.code);
        // A marker that is none of the codes: if the dialog took its answer from the program-wide
        // string, the comparisons below would fail.
        Auswahl_Nummer = QStringLiteral("x");
        auto* f = mv::vcl::createForm<TFAufBeleg_Neu>(nullptr);
        EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
        // In the last row an option is selected and then cancelled, which shows that selecting
        // alone hands nothing over.
        if (c.option)
            f->findChild<QRadioButton*>(QLatin1String(c.option))->setChecked(true);
        modal(f, c.abbrechen ? f->btn_Abbrechen : f->btn_OK);
        EXPECT_EQ(_Auswahl_Von(f).Gewaehlt, !c.abbrechen);
        EXPECT_EQ(_Auswahl_Von(f).Nummer, QLatin1String(c.code));
    }
}

TEST_F(Auftragsdialoge, NumberingDialogKeepsInvalidInputOpen)
{
    auto* f = mv::vcl::createForm<TFAufBestPos>(nullptr);
    // Startwert and Schrittweite carry values both ways. They are set before showModal, since the
    // driver expects to find them in the edits, and they hold the accepted numbers afterwards.
    f->Startwert = 10;
    f->Schrittweite = 5;
    bool offen = false;
    mv::vcl::ModalTreiber t([&](Form&) {
        EXPECT_EQ(f->edStartwert->text(), QStringLiteral("10"));
        EXPECT_EQ(f->edSchrittweite->text(), QStringLiteral("5"));
        // An empty step width is refused: Uebernehmen returns false and the window stays visible,
        // so the input can be corrected. The second attempt with 100 and 20 succeeds and ends the
        // dialog.
        f->edSchrittweite->clear();
        EXPECT_FALSE(f->Uebernehmen());
        offen = f->isVisible();
        f->edStartwert->setText(QStringLiteral("100"));
        f->edSchrittweite->setText(QStringLiteral("20"));
        EXPECT_TRUE(f->Uebernehmen());
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrOk);
    EXPECT_TRUE(offen);
    EXPECT_EQ(f->Startwert, 100);
    EXPECT_EQ(f->Schrittweite, 20);

    // "Abbrechen" leaves the caller's values
    auto* g = mv::vcl::createForm<TFAufBestPos>(nullptr);
    g->Startwert = 3;
    g->Schrittweite = 2;
    mv::vcl::ModalTreiber t2([&](Form&) {
        // The changed text stays in the edit: after cancelling, Startwert is still 3, not 99.
        g->edStartwert->setText(QStringLiteral("99"));
        g->btn_Abbrechen->click();
    });
    g->showModal();
    EXPECT_EQ(g->Startwert, 3);
    EXPECT_EQ(g->Schrittweite, 2);
}

class Zusatzkosten : public Auftragsdialoge {
protected:
    // Inserts one price row. A null pointer for customer or dates becomes SQL null, while an empty
    // text stays an empty text, so both forms of "no customer" can be tested. Values are put into
    // the statement unescaped and must not contain quotes.
    void preis(int nr, const char* artikel, const char* kunde, const char* von, const char* bis, double wert,
               const char* preisart = "Zusatz", const char* typ = "P")
    {
        auto text = [](const char* t) { return t ? QStringLiteral("'%1'").arg(QLatin1String(t)) : QStringLiteral("null"); };
        // Each arg call fills the lowest markers still open, so the calls must follow the column
        // order. Row 1 of the first test becomes (1, 'FRACHT', null, '2025-01-01', null, 12.5,
        // 'Zusatz', 'P').
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, KUNDENNR, GUELTIGVON, GUELTIGBIS, WERT, PREISART, TYP) "
                            "values (%1, '%2', %3, %4, %5, %6, '%7', '%8')")
                 .arg(nr)
                 .arg(QLatin1String(artikel), text(kunde), text(von), text(bis))
                 .arg(wert)
                 .arg(QLatin1String(preisart), QLatin1String(typ)));
    }
    // Reads the article numbers in the order of the list, so the comparisons check the sorting as
    // well as the content.
    static QStringList artikel(TFZusatzkosten* f)
    {
        QStringList l;
        for (int i = 0; i < f->wwDBGrid1->Count(); ++i)
            l << f->wwDBGrid1->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR"));
        return l;
    }
};

TEST_F(Zusatzkosten, ListsThePricesValidForTheCustomerAtTheDate)
{
    // Only FRACHT gets an article record. VERPACKUNG and EXPRESS are still expected in the lists,
    // so a price without such a record must not drop out.
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'FRACHT', 'Fracht')"));
    preis(1, "FRACHT", nullptr, "2025-01-01", nullptr, 12.5);          // open end
    preis(2, "VERPACKUNG", "10001", "2025-01-01", "2025-03-31", 3);   // up to and including its end
    preis(3, "ZOLL", "10002", "2025-01-01", nullptr, 7);              // another customer
    preis(4, "EXPRESS", "", "2025-04-01", nullptr, 20);               // not yet valid
    preis(5, "FRACHT", "10001", "2025-01-01", nullptr, 12.5);         // same row again: listed once
    preis(6, "RABATT", nullptr, "2025-01-01", nullptr, 1, "Rabatt");  // no additional cost
    // Valid on both dates and of kind Zusatz, but its type E instead of P keeps it out of every
    // list below.
    preis(7, "MATERIAL", nullptr, "2025-01-01", nullptr, 1, "Zusatz", "E");

    auto* f = mv::vcl::createForm<TFZusatzkosten>(nullptr);
    // The method is called by its name, so renaming it or changing its parameter types breaks this
    // call at run time, not when compiling.
    ASSERT_TRUE(_Modul_Aufrufen(f, "_Zusatzartikel_Vorhanden", Q_ARG(QString, QStringLiteral("10001")),
                                Q_ARG(QDate, QDate(2025, 3, 31))));
    EXPECT_EQ(artikel(f), QStringList({QStringLiteral("FRACHT"), QStringLiteral("VERPACKUNG")}));
    EXPECT_EQ(f->wwDBGrid1->GetAsStringByIndex(0, QStringLiteral("ARTIKELBEZ")), QStringLiteral("Fracht"));
    // One day later VERPACKUNG has run out and EXPRESS begins, its empty customer number counting
    // as valid for everyone. The second call replaces the list of the first.
    f->_Zusatzartikel_Vorhanden(QStringLiteral("10001"), QDate(2025, 4, 1));
    EXPECT_EQ(artikel(f), QStringList({QStringLiteral("EXPRESS"), QStringLiteral("FRACHT")}));
    // a quote in the customer number is a value, not SQL
    EXPECT_TRUE(f->_Zusatzartikel_Vorhanden(QStringLiteral("1' or"), QDate(2025, 3, 1)));
    EXPECT_EQ(artikel(f), QStringList({QStringLiteral("FRACHT")}));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // This form was never shown, so nothing has closed it and the test has to free it.
    f->free();
}

TEST_F(Zusatzkosten, TakingOverHandsBackTheArticleNumber)
{
    preis(1, "FRACHT", nullptr, "2025-01-01", nullptr, 12.5);
    auto* f = mv::vcl::createForm<TFZusatzkosten>(nullptr);
    f->_Zusatzartikel_Vorhanden(QStringLiteral("10001"), QDate(2025, 3, 1));
    {
        // The enclosing block removes this driver before the next dialog installs its own.
        mv::vcl::ModalTreiber t([f](Form&) { f->Uebernehmen(); });
        const TAuswahl a = _Auswahl_Modal(f);
        EXPECT_TRUE(a.Gewaehlt);
        EXPECT_EQ(a.Nummer, QStringLiteral("FRACHT"));
    }
    // Enter in the list takes the row as a double click does
    auto* e = mv::vcl::createForm<TFZusatzkosten>(nullptr);
    e->_Zusatzartikel_Vorhanden(QStringLiteral("10001"), QDate(2025, 3, 1));
    {
        mv::vcl::ModalTreiber t([e](Form&) {
            // The key is sent to the grid itself, since it is the list that has to treat Enter as
            // a takeover.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(e->wwDBGrid1, &enter);
        });
        EXPECT_EQ(_Auswahl_Modal(e).Nummer, QStringLiteral("FRACHT"));
    }

    // an empty list closes with OK and hands back nothing
    auto* g = mv::vcl::createForm<TFZusatzkosten>(nullptr);
    // The date lies before the start of the only price, which leaves the list empty.
    g->_Zusatzartikel_Vorhanden(QStringLiteral("10001"), QDate(2020, 1, 1));
    {
        mv::vcl::ModalTreiber t([g](Form&) { g->Uebernehmen(); });
        // OK alone does not mean that something was chosen, so a caller has to look at Gewaehlt
        // before using the number.
        EXPECT_EQ(g->showModal(), mv::vcl::mrOk);
        EXPECT_FALSE(_Auswahl_Von(g).Gewaehlt);
        g->free();
    }

    // "Abbrechen" takes back a row handed before
    auto* h = mv::vcl::createForm<TFZusatzkosten>(nullptr);
    h->_Zusatzartikel_Vorhanden(QStringLiteral("10001"), QDate(2025, 3, 1));
    // Places a choice on the form beforehand; without it the check after cancelling would pass
    // even if the button cleared nothing.
    _Auswahl_Geben(h, TAuswahl(QStringLiteral("FRACHT")));
    EXPECT_EQ(modal(h, h->btn_Abbrechen), mv::vcl::mrCancel);
    EXPECT_FALSE(_Auswahl_Von(h).Gewaehlt);
    h->free();
}

} // namespace

#include "dialoge_test.moc"
