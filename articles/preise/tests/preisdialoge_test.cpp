// The quantity dialog of the document forms (through the launcher, as they
// open it) and the price choice dialog.
#include "preisfenstertest.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "articles/preise/preisdialoge.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"

// Declared by hand, so the signature must match the definition or the link fails. The fixture
// below calls it in SetUp.
void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister& r);

namespace {

// Calls the static rule directly, without window or database. Of the from-quantities not above the
// quantity, the highest wins and its row is marked; rows of a price article are marked besides.
TEST(ArtikelMengeHervorhebung, TheScaleOfTheQuantityAndThePriceArticleRows)
{
    // ab and preisartikel describe the same rows by index, and erwartet holds one flag for each of
    // them.
    struct Fall {
        const char* name;
        QList<double> ab;
        QList<bool> preisartikel;
        qint64 menge;
        QList<bool> erwartet;
    };
    // For 7 the scales 1 and 5 qualify and 5 is the higher; 10 qualifies from 10 on. Two rows from
    // 5 are both marked for 6. A scale of 4.5 is taken as 4, so a quantity of 4 already reaches
    // it. At 0 no scale qualifies, yet the price-article row is marked although it starts at 1.
    // The values 70000 and 80000 lie above 65535 and must not be cut.
    const Fall faelle[] = {
        {"7 takes the scale from 5", {1, 5, 10}, {false, false, false}, 7, {false, true, false}},
        {"4 takes the scale from 1", {1, 5, 10}, {false, false, false}, 4, {true, false, false}},
        {"10 takes its own scale", {1, 5, 10}, {false, false, false}, 10, {false, false, true}},
        {"0 none but the price-article rows", {1, 5, 10, 1}, {false, false, false, true}, 0,
         {false, false, false, true}},
        {"equal scales both", {1, 5, 5}, {false, false, false}, 6, {false, true, true}},
        {"a broken scale counts whole", {1, 4.5}, {false, false}, 4, {false, true}},
        {"far beyond 16 bits", {1, 70000}, {false, false}, 80000, {false, true}},
        {"no rows", {}, {}, 3, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(TFArtikelMenge::_Hervorhebung(f.ab, f.preisartikel, f.menge), f.erwartet);
    }
}

// Provides article W1 with six price rows that differ in scale, customer, validity and charged
// state, so each dialog can be checked by which numbers it lists. The dialogs are modal: a test
// first installs a driver that acts as the user, then makes the call that opens the dialog, and
// checks what the driver collected afterwards.
class PreisDialoge : public PreisFensterTest {
protected:
    void TearDown() override
    {
        Schnittstellen().Dienste_Freigeben();
        PreisFensterTest::TearDown();
    }
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
        // Registered under its class name so that the launcher can create the dialog from that
        // text.
        Formularregister().registrieren<TFArtikelMenge>(QStringLiteral("TFArtikelMenge"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stück')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ, MEHNR) values ('W1', 1, 'K', "
                            "'Winkel', 1)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('VERP', 2, 'P', "
                            "'Verpackung')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        // The dates are relative to today, so the states do not age. Row 5 ended 200 days ago and
        // row 6 is marked 'J', so the quantity dialog must leave out both. Rows 1 and 4 share the
        // scale from 1, and row 3 belongs to customer 10001.
        const char* zeilen[] = {
            // number, price article, customer, from, value, valid from, valid to, done, running number
            "(1, ' ', null, 1, 10, current_date - 10, null, 'N', 0)",
            "(2, ' ', null, 5, 9, current_date - 10, null, 'N', 0)",
            "(3, ' ', '10001', 10, 8, current_date - 10, null, 'N', 0)",
            "(4, 'VERP', null, 1, 2.5, current_date - 10, null, 'N', 1)",
            "(5, ' ', null, 1, 11, current_date - 400, current_date - 200, 'N', 0)",
            "(6, ' ', null, 3, 20, current_date - 10, null, 'J', 0)",
        };
        // The whole bracketed tuple replaces %1, so its values must keep the order of the column
        // list.
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into PREISE (NUMMER, ZUSATZARTIKELNR, KUNDENNR, ABMENGE, WERT, GUELTIGVON, "
                                "GUELTIGBIS, BERECHERLEDIGT, LFDNR) values %1")
                     .arg(QLatin1String(z)));
        // Has no where clause and so reaches every row in the table. A test that adds prices later
        // must set TYP and ARTIKELNR itself.
        exec(QStringLiteral("update PREISE set TYP = 'P', ARTIKELNR = 'W1'"));
    }
};

TEST_F(PreisDialoge, TheQuantityDialogThroughTheLauncher)
{
    // Filled by the driver while the dialog is open and checked after it has closed.
    QStringList gelistet;
    QList<bool> hervorgehoben;
    // Starts as true, so the check below fails if the driver never gets as far as reading the
    // button.
    bool uebernehmenBeiText = true;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFArtikelMenge*>(&f);
        // An ASSERT in here leaves the driver alone; the test itself carries on after the modal
        // call.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lbl_Bezeichnung->text(), QStringLiteral("Winkel"));
        EXPECT_EQ(d->lbl_Einheit->text(), QStringLiteral("Stück"));
        for (int i = 0; i < d->grd_Preise->Count(); ++i)
            gelistet << d->grd_Preise->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
        // the calendar of the empty customer date opens at today's month
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(d->dtp_KundenDatum->width() - 5, 5),
                          d->dtp_KundenDatum->mapToGlobal(QPointF(d->dtp_KundenDatum->width() - 5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The press lands five pixels from the right edge, where the date field has its drop-down
        // button. sendEvent returns once it is handled, so the calendar can be read on the next
        // line.
        QCoreApplication::sendEvent(d->dtp_KundenDatum, &druck);
        EXPECT_EQ(d->dtp_KundenDatum->calendarWidget()->yearShown(), QDate::currentDate().year());
        EXPECT_EQ(d->dtp_KundenDatum->calendarWidget()->monthShown(), QDate::currentDate().month());
        // Puts the popup away before the test goes on with the quantity field.
        d->dtp_KundenDatum->calendarWidget()->window()->hide();
        d->edt_Menge->setText(QStringLiteral("sieben"));
        uebernehmenBeiText = d->btn_Uebernehmen->isEnabled();
        d->edt_Menge->setText(QStringLiteral("7"));
        // Read after the 7 is in the field, since the marking follows the typed quantity.
        hervorgehoben = d->Hervorgehoben();
        d->btn_Uebernehmen->click();
    });
    double menge = 0;
    QDateTime datum;
    EXPECT_TRUE(_Artikelmenge_Eingeben(QStringLiteral("W1"), menge, datum));
    EXPECT_DOUBLE_EQ(menge, 7);
    // The customer date was left empty, and that comes back as an invalid date instead of today's.
    EXPECT_FALSE(datum.isValid());
    // valid rows not yet charged, of every customer, by from-quantity
    EXPECT_EQ(gelistet.size(), 4);
    // Rows 1 and 4 both start at 1, so their order is left open and the comparison begins at the
    // third row: number 2 from 5, then number 3 from 10.
    EXPECT_EQ(QStringList(gelistet).mid(2), (QStringList{"2", "3"}));
    EXPECT_FALSE(uebernehmenBeiText);
    // the scale from 5 and the price-article row
    QList<bool> erwartet;
    // Built in the order actually listed, because rows 1 and 4 may swap. For 7, row 2 beats row 1
    // and row 3 is not reached yet; row 4 is marked as a price article.
    for (const QString& nr : gelistet)
        erwartet << (nr == QLatin1String("2") || nr == QLatin1String("4"));
    EXPECT_EQ(hervorgehoben, erwartet);

    // closed by its frame: nothing taken over
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) { f.close(); });
    menge = 5;
    EXPECT_FALSE(_Artikelmenge_Eingeben(QStringLiteral("W1"), menge, datum));
    // "Abbrechen"
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFArtikelMenge*>(&f);
        // A valid quantity is typed first, so the false below comes from cancelling and not from
        // missing input.
        d->edt_Menge->setText(QStringLiteral("3"));
        d->btn_Abbrechen->click();
    });
    EXPECT_FALSE(_Artikelmenge_Eingeben(QStringLiteral("W1"), menge, datum));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// a number that is no article but a pre-calculation article: the dialog
// names that one's description and unit
TEST_F(PreisDialoge, TheQuantityDialogOfAPreCalculationArticle)
{
    // A second unit, so that "kg" cannot be mistaken for the "Stück" of W1.
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, MEHNR) values (1, 'V-1', 'Vorkalkteil', 2)"));
    // The labels belong to the dialog, so their texts are copied out while it is open.
    QString bezeichnung, einheit;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFArtikelMenge*>(&f);
        ASSERT_NE(d, nullptr);
        bezeichnung = d->lbl_Bezeichnung->text();
        einheit = d->lbl_Einheit->text();
        d->btn_Abbrechen->click();
    });
    double menge = 0;
    QDateTime datum;
    EXPECT_FALSE(_Artikelmenge_Eingeben(QStringLiteral("V-1"), menge, datum));
    EXPECT_EQ(bezeichnung, QStringLiteral("Vorkalkteil"));
    EXPECT_EQ(einheit, QStringLiteral("kg"));
}

TEST_F(PreisDialoge, ThePriceChoiceKeepsTheOrderOfMarking)
{
    // One dialog object is shown twice, which is what lets the second half check that nothing
    // remains of the first choice. The article number has to be set before it is shown.
    std::unique_ptr<TFPreise_Auswahl> d(mv::vcl::createForm<TFPreise_Auswahl>());
    d->ArtikelNr = QStringLiteral("W1");
    QStringList gelistet;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* a = qobject_cast<TFPreise_Auswahl*>(&f);
        for (int i = 0; i < a->grd_Preise->Count(); ++i)
            gelistet << a->grd_Preise->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
        // nothing marked: asked to mark one
        a->btn_Uebernehmen->click();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie mindestens einen Artikelpreis aus."));
        // No result is set, so the dialog stays open and the driver can go on to mark rows.
        EXPECT_EQ(a->modalResult(), mv::vcl::mrNone);
        // The rows are found by their number, so the test does not depend on how this dialog sorts
        // them.
        const int zeile4 = gelistet.indexOf(QStringLiteral("4"));
        const int zeile2 = gelistet.indexOf(QStringLiteral("2"));
        // Number 4 is marked before number 2, so a result sorted by number would come out as 2, 4
        // and fail.
        a->grd_Preise->SetSelectedByIndex(zeile4, true);
        a->grd_Preise->SetSelectedByIndex(zeile2, true);
        a->btn_Uebernehmen->click();
    });
    d->showModal();
    // every row of the article, whatever its validity
    EXPECT_EQ(gelistet.size(), 6);
    EXPECT_EQ(_Auswahl_Von(d.get()).Nummer, QStringLiteral("OK"));
    EXPECT_EQ(d->Gewaehlte_Preise(), (QVariantList{4, 2}));

    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) { qobject_cast<TFPreise_Auswahl*>(&f)->btn_Abbrechen->click(); });
    d->showModal();
    // cancelled after an earlier "OK": no choice is left on the dialog
    EXPECT_FALSE(_Auswahl_Von(d.get()).Gewaehlt);
    // This variable outlives the dialog. It is emptied so that no later test finds a choice left
    // from here.
    Auswahl_Nummer.clear();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PreisDialoge, ThePriceChoiceOfACustomerOffersItsOwnAndTheCommonPrices)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    // Comes after the fixture's update, so it names type and article itself. It differs from the
    // common rows by its customer, BETA.
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, KUNDENNR, ABMENGE, WERT, "
                        "GUELTIGVON, LFDNR) values (7, 'P', 'W1', ' ', '10002', 1, 3.5, current_date - 10, 0)"));
    std::unique_ptr<TFPreise_Auswahl> d(mv::vcl::createForm<TFPreise_Auswahl>());
    d->ArtikelNr = QStringLiteral("W1");
    d->KundenNr = QStringLiteral("10001");
    QStringList gelistet;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* a = qobject_cast<TFPreise_Auswahl*>(&f);
        for (int i = 0; i < a->grd_Preise->Count(); ++i)
            gelistet << a->grd_Preise->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
        a->btn_Abbrechen->click();
    });
    d->showModal();
    // ALPHA's own row first, never BETA's
    ASSERT_FALSE(gelistet.isEmpty());
    // Row 3 has the highest from-quantity, 10, so its first place comes from the customer and not
    // from the scale.
    EXPECT_EQ(gelistet.first(), QStringLiteral("3"));
    EXPECT_FALSE(gelistet.contains(QStringLiteral("7")));
    // The five rows without a customer and ALPHA's row 3 make six; expired and charged rows count
    // here too.
    EXPECT_EQ(gelistet.size(), 6);
    Auswahl_Nummer.clear();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
