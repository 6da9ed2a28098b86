/*
 * Runs the order list form against the test database and checks what it lists, how it filters and
 * what a pick hands back. The fixture fills the kinds and users and puts its own lookup service
 * behind the global _dataLookUp before a form is made. A test then inserts the orders it needs,
 * shows the form and reads the grid back as a list of order numbers. In the pick test a
 * ModalTreiber operates the form while the launcher call waits for its result. TearDown frees the
 * forms before the lookup service goes.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/lookup/datalookup.h"
#include "platform/vcl/modaltreiber.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "orders/liste/aufliste.h"
#include "core/data/testing/stammdatentest.h"

// stands for the order form: remembers the key it was opened with
class TFAuftragAttrappe : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAuftrag")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    // The key is read during construction and kept, so a test can still compare it once the window
    // is open.
    explicit TFAuftragAttrappe(QWidget* owner = nullptr) : Form(owner) { Schluessel = _Formularschluessel(this).Schluessel; }
    QString Schluessel;
};

namespace {

using mv::vcl::Form;

// Orders come from auftraege() and kopf(), forms from liste(); nummern() turns what a form lists
// into comparable text.
class Auftragsliste : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base goes first, as the statements below need its database.
        StammdatenTest::SetUp();
        const char* arten[] = {"Auftrag", "Abrufauftrag", "Mengenkontrakt", "Reklamationsauftrag", "Reparaturauftrag",
                               "Kanbanauftrag", "Erstmusterauftrag", "Lagerauftrag", "Lieferplanauftrag",
                               "Interne Reklamation", "Lagerauftrag Teilesatz", "Lagerauftrag Tank"};
        // the kinds every database starts with, written here as the test needs them
        exec(QStringLiteral("delete from AUFTRAGSTYP"));
        // The counter serves as both number and sort position, so the kinds come out in the order
        // of the array: "Auftrag" is 1, "Lagerauftrag Tank" 12.
        int i = 0;
        for (const char* a : arten) {
            ++i;
            exec(QStringLiteral("insert into AUFTRAGSTYP (NUMMER, BEZEICHNUNG, REIHENFOLGE) values (%1, '%2', %1)")
                     .arg(i)
                     .arg(QLatin1String(a)));
        }
        exec(QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG) values (1, 'Anna Mayer', "
                            "'ANNA')"));
        // The doubled quote stores the name Bernd O'Hara, which the filter test looks up as a
        // user.
        exec(QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG) values (2, 'Bernd O''Hara', "
                            "'BERND')"));
        m_lu = std::make_unique<T_dataLookUp>();
        _dataLookUp = m_lu.get();
        // Cleared here and again in TearDown, so no value of this global passes from one test to
        // the next.
        Auswahl_Nummer.clear();
    }
    // Undoes SetUp from the outside in: driver, forms, lookup service, registration, and the base
    // class last.
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        for (Form* f : m_formulare)
            f->free();
        m_lu.reset();
        _dataLookUp = nullptr;
        Auswahl_Nummer.clear();
        // Only the pick test registers the list, yet the removal runs after each test, so a test
        // that ends early leaves no entry behind.
        Formularregister().entfernen(QStringLiteral("TFAufliste"));
        StammdatenTest::TearDown();
    }
    // orders von … bis: customer 10001 for even numbers, 10002 for odd ones
    void auftraege(int von, int bis, const char* typ = "Auftrag")
    {
        // One block inserts the whole range, both ends included; von above bis inserts nothing.
        // The orders of a block share one date, so the descending order the tests expect rests on
        // the order number.
        exec(QStringLiteral("execute block as declare i integer = %1; begin while (i <= %2) do begin "
                            "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME, AUFTRAGTYP, BESTDATUM) values (:i, "
                            "iif(mod(:i, 2) = 0, '10001', '10002'), 'Kunde ' || :i, '%3', current_date); "
                            "i = i + 1; end end")
                 .arg(von)
                 .arg(bis)
                 .arg(QLatin1String(typ)));
    }
    // Changes only the named columns of an existing order and leaves the rest; an unknown number
    // becomes a new order. Columns and values go into the statement as they are, so a text value
    // brings its own quotes and doubles those inside it.
    void kopf(int nr, const QString& spalten, const QString& werte)
    {
        exec(QStringLiteral("update or insert into AUFSTAMM (AUFTRAGNR, %1) values (%2, %3) matching (AUFTRAGNR)")
                 .arg(spalten)
                 .arg(nr)
                 .arg(werte));
    }
    // The form is not shown yet. It has no owner, so it is remembered here and freed in TearDown.
    TFAufliste* liste()
    {
        auto* f = mv::vcl::createForm<TFAufliste>(nullptr);
        m_formulare << f;
        return f;
    }
    // Keeps the order of the grid, so comparing the result also checks the sorting.
    static QStringList nummern(TFAufliste* f)
    {
        QStringList l;
        for (int i = 0; i < f->wowGrdAuftrag->Count(); ++i)
            l << f->wowGrdAuftrag->GetAsStringByIndex(i, QStringLiteral("Auftrag"));
        return l;
    }
    std::unique_ptr<T_dataLookUp> m_lu;
    QList<Form*> m_formulare;
};

// With 150 orders and a limit of 100, the last one listed is 150 - 100 + 1 = 51.
TEST_F(Auftragsliste, OpeningShowsTheHundredNewestOrdersAndTheHint)
{
    auftraege(1, 150);
    TFAufliste* f = liste();
    f->show();
    EXPECT_EQ(f->caption(), QStringLiteral("Übersicht über Aufträge"));
    const QStringList n = nummern(f);
    ASSERT_EQ(n.size(), 100);
    EXPECT_EQ(n.first(), QStringLiteral("150"));
    EXPECT_EQ(n.last(), QStringLiteral("51"));
    EXPECT_TRUE(f->lbl_OptimierterFilterHinweis->isVisibleTo(f));
    EXPECT_TRUE(f->btn_Uebernehmen->isEnabled());
    // the preset "Alle Aufträge" is no entry of the list: no kind is chosen
    EXPECT_EQ(f->cbAuftragsArt->currentIndex(), -1);

    // "Aktualisieren" with the blank kind entry lists every order
    f->cbAuftragsArt->setCurrentIndex(0);
    // The blank entry at index 0 counts as a chosen kind, unlike index -1, and so lifts the limit.
    f->btFilter_aktivieren->click();
    EXPECT_EQ(nummern(f).size(), 150);
    EXPECT_FALSE(f->lbl_OptimierterFilterHinweis->isVisibleTo(f));
    // without any kind entry and filter the list is limited again
    f->cbAuftragsArt->setCurrentIndex(-1);
    // The argument false does not ask for the limit; it applies because no filter, kind or user is
    // set.
    f->_Suche_Starten(false);
    EXPECT_EQ(nummern(f).size(), 100);
    EXPECT_TRUE(f->lbl_OptimierterFilterHinweis->isVisibleTo(f));
}

TEST_F(Auftragsliste, KindEntriesWithTheCallOffEntriesAtTheirPlaces)
{
    TFAufliste* f = liste();
    f->show();
    // One blank entry, twelve kinds and two inserted ones make 15. "Mengenkontrakt", the third
    // kind, moves to index 4 behind the first inserted entry, and the twelfth kind ends at 12 + 2
    // = 14.
    ASSERT_EQ(f->cbAuftragsArt->count(), 15);
    EXPECT_EQ(f->cbAuftragsArt->itemText(0), QString());
    EXPECT_EQ(f->cbAuftragsArt->itemText(1), QStringLiteral("Auftrag"));
    EXPECT_EQ(f->cbAuftragsArt->itemText(3), aufliste::Eintrag_Abrufe);
    EXPECT_EQ(f->cbAuftragsArt->itemText(11), aufliste::Eintrag_MitAbrufpositionen);
    EXPECT_EQ(f->cbAuftragsArt->itemText(14), QStringLiteral("Lagerauftrag Tank"));
    // fewer kinds: the entries go to the end
    EXPECT_EQ(aufliste::Auftragsarten_Liste({QStringLiteral("Auftrag")}),
              QStringList({QString(), QStringLiteral("Auftrag"), aufliste::Eintrag_Abrufe,
                           aufliste::Eintrag_MitAbrufpositionen}));
}

TEST_F(Auftragsliste, FiltersAreValuesNotStatementText)
{
    auftraege(1, 20);
    kopf(3, QStringLiteral("BESTELLNR, PROJEKTNR, BEARBEITER"), QStringLiteral("'O''Brien-1', 'P''7', 'Bernd O''Hara'"));
    kopf(4, QStringLiteral("BESTELLNR, AUFTRAGTYP, BEARBEITER"), QStringLiteral("'O''Brien-2', 'Lagerauftrag', 'Anna Mayer'"));
    kopf(5, QStringLiteral("AUFTRAGTYP, RAAUFTRAGNR"), QStringLiteral("'Abrufauftrag', 0"));
    // Three forms of call-off: order 5 by its kind, order 6 by the RAAUFTRAGNR of its head, order
    // 7 only by its line in AUFPOS. The first inserted entry finds all three, the second only
    // order 7.
    kopf(6, QStringLiteral("RAAUFTRAGNR"), QStringLiteral("2"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, RAAUFTRAGNR, RAAUFPOS, PREISART, BMENGE) values "
                        "(1, 7, 1, 2, 1, 'A', 1)"));
    TFAufliste* f = liste();
    f->show();
    // An empty text, an empty kind or a null user leaves that filter as the reset left it. The
    // expected numbers stand highest first.
    const struct {
        const char* fall;
        const char* auftrag;
        const char* kunde;
        const char* projekt;
        const char* bestell;
        QString art;
        const char* benutzer;  // nullptr: "[Alle]"
        QStringList erwartet;
    } faelle[] = {
        {"order number", "12", "", "", "", QString(), nullptr, {"12"}},
        {"customer", "", "10001", "", "", QString(), nullptr,
         {"20", "18", "16", "14", "12", "10", "8", "6", "4", "2"}},
        {"project with a quote", "", "", "P'7", "", QString(), nullptr, {"3"}},
        {"order number of the customer with a quote", "", "", "", "O'Brien", QString(), nullptr, {"4", "3"}},
        {"a quote that would end the text", "", "", "", "' or ''='", QString(), nullptr, {}},
        {"kind in any case", "", "", "", "", QStringLiteral("Lagerauftrag"), nullptr, {"4"}},
        {"call-offs and orders with call-off lines", "", "", "", "", aufliste::Eintrag_Abrufe, nullptr, {"7", "6", "5"}},
        {"orders with call-off lines", "", "", "", "", aufliste::Eintrag_MitAbrufpositionen, nullptr, {"7"}},
        {"user with a quote", "", "", "", "", QString(), "Bernd O'Hara", {"3"}},
        {"customer and user", "", "10001", "", "", QString(), "Anna Mayer", {"4"}},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        // Without the reset, the filters of the previous case would still narrow the next one,
        // since unused kinds and users are not touched below.
        f->Filter_Zuruecksetzen();
        f->edt_AuftragNr->setText(QLatin1String(c.auftrag));
        f->edKundenNr->setText(QLatin1String(c.kunde));
        f->edProjektnr->setText(QString::fromUtf8(c.projekt));
        f->edBestellnr->setText(QString::fromUtf8(c.bestell));
        if (!c.art.isEmpty())
            f->cbAuftragsArt->setCurrentIndex(f->cbAuftragsArt->findText(c.art));
        // findText gives -1 for a name that is not in the box, which would leave no user chosen
        // and let the expected list fail.
        if (c.benutzer)
            f->cbxUser->setCurrentIndex(f->cbxUser->findText(QString::fromUtf8(c.benutzer)));
        f->_Suche_Starten(false);
        EXPECT_EQ(nummern(f), c.erwartet);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // an order number that is no number is refused before any statement
    f->Filter_Zuruecksetzen();
    f->edt_AuftragNr->setText(QStringLiteral("1 or 1=1"));
    f->_Suche_Starten(false);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Auftragsnummer muss eine ganze Zahl sein.")));
}

TEST_F(Auftragsliste, PickingHandsBackTheOrderNumber)
{
    // Customer 10001 owns the even orders 4 and 2, so index 1 of the filtered list is order 2.
    auftraege(1, 5);
    // The launcher is given no form here, so the list has to be registered under its name first.
    Formularregister().registrieren<TFAufliste>(QStringLiteral("TFAufliste"));
    // the launcher's pick with a customer: the list shows that customer's orders
    {
        mv::vcl::ModalTreiber t([](Form& f) {
            auto* l = qobject_cast<TFAufliste*>(&f);
            EXPECT_EQ(l->edKundenNr->text(), QStringLiteral("10001"));
            EXPECT_EQ(nummern(l), QStringList({QStringLiteral("4"), QStringLiteral("2")}));
            l->wowGrdAuftrag->SetIndex(1);
            l->btn_Uebernehmen->click();
        });
        int nr = 0;
        EXPECT_TRUE(_Auftragsliste_Auswahl(nr, 10001));
        EXPECT_EQ(nr, 2);
    }
    // "Schließen" picks nothing
    {
        // The first driver ended with its block, so this one alone handles the second call.
        mv::vcl::ModalTreiber t([](Form& f) { qobject_cast<TFAufliste*>(&f)->btn_Abbrechen->click(); });
        int nr = 0;
        EXPECT_FALSE(_Auftragsliste_Auswahl(nr, 0));
        EXPECT_EQ(nr, 0);
    }
}

TEST_F(Auftragsliste, AsAWindowItOpensThePickedOrderInTheOrderForm)
{
    auftraege(1, 3);
    Formularregister().registrieren<TFAuftragAttrappe>(QStringLiteral("TFAuftrag"));
    TFAufliste* f = liste();
    f->show();
    // The list reads 3, 2, 1, so index 1 is order 2, the key expected below.
    f->wowGrdAuftrag->SetIndex(1);
    EXPECT_TRUE(f->Uebernehmen());
    auto* auftrag = qobject_cast<TFAuftragAttrappe*>(Formularregister().letzteInstanz(QStringLiteral("TFAuftrag")));
    ASSERT_NE(auftrag, nullptr);
    EXPECT_EQ(auftrag->Schluessel, QStringLiteral("2"));
    // the list stays open for the next order
    EXPECT_TRUE(f->isVisible());
    auftrag->free();
    Formularregister().entfernen(QStringLiteral("TFAuftrag"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "aufliste_test.moc"
