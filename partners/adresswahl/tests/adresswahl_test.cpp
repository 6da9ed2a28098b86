/*
 * Exercises the address pickers against a test database: the customer list that filters a memory
 * copy of the lookup cache, the invoice and delivery address lists of one customer, and the list
 * of all delivery addresses. The fixture inserts six customers, opens forms and frees them again,
 * while each test sets filter fields or the form key, picks a row and checks what comes back. Lock
 * questions and warnings are answered and counted through m_boxen. The lookup object has to be in
 * place before a customer list opens and has to outlive the open lists.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/lookup/datalookup.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "partners/adresswahl/adresslisten.h"
#include "partners/adresswahl/fkundlist.h"
#include "partners/daten/datakunde.h"
#include "partners/daten/kundenwahl.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/modaltreiber.h"

namespace {

// The six customers are chosen so that each filter has something to leave out: both kinds and a
// row without one, a name in mixed case, SCHMEIER with MEIER only in the middle, and MEI'SEN,
// which is inactive, carries both locks and has a quote in its name.
class Adresswahl : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the inserts below need its database.
        StammdatenTest::SetUp();
        m_lu = std::make_unique<T_dataLookUp>();
        _dataLookUp = m_lu.get();
        const struct {
            const char* nr;
            const char* suchname;
            const char* art;  // nullptr: no kind
            const char* aktiv;
            const char* auftragssperre;
            const char* liefersperre;
        } kunden[] = {
            {"10001", "MEIER", "Kunde", "J", "N", "N"},       {"10002", "MEISTER", "Interessent", "J", "N", "N"},
            {"10003", "SCHMEIER", "Kunde", "J", "N", "N"},    {"10004", "Meiners", nullptr, "J", "N", "N"},
            {"10005", "MEI'SEN", "Kunde", "N", "J", "J"},     {"10006", "HUBER", "Kunde", "J", "N", "N"},
        };
        // ART brings its own quotes, so that a missing kind arrives as a bare null and not as the
        // text 'null'. Quotes in the search name are doubled, MEI'SEN becoming MEI''SEN. The
        // debtor number is the customer number plus 60000, 10001 giving 70001, so the two numbers
        // never coincide.
        for (const auto& k : kunden)
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART, AKTIV, AUFTRAGSSPERRE, LIEFERSPERRE, "
                                "DEBITORNR) values ('%1', '%2', %3, '%4', '%5', '%6', %7)")
                     .arg(QLatin1String(k.nr), QString::fromLatin1(k.suchname).replace(QStringLiteral("'"), QStringLiteral("''")),
                          k.art ? QStringLiteral("'%1'").arg(QLatin1String(k.art)) : QStringLiteral("null"),
                          QLatin1String(k.aktiv), QLatin1String(k.auftragssperre), QLatin1String(k.liefersperre))
                     .arg(QString::number(QByteArray(k.nr).toInt() + 60000)));
        // The pick and the form key are globals, so they are emptied here lest one test see the
        // values of another.
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        Formular_Schluessel.clear();
    }
    void TearDown() override
    {
        // The forms go before the lookup object, because an open customer list draws its rows from
        // that cache.
        for (mv::vcl::Form* f : m_formulare)
            f->free();
        m_lu.reset();
        _dataLookUp = nullptr;
        Formular_Schluessel.clear();
        StammdatenTest::TearDown();
    }
    // Creates a form without an owner and notes it for TearDown, which frees it. A test must
    // therefore not free the form itself.
    template <class F>
    F* oeffnen()
    {
        F* f = mv::vcl::createForm<F>(nullptr);
        m_formulare.append(f);
        return f;
    }
    // Walks the shown rows and returns the names sorted, so a test compares the set of rows and
    // not their order. Expected lists must be in code point order, with MEI'SEN before MEIER
    // because the quote sorts before letters. The walk moves the list's current row, which is why
    // the tests that pick afterwards first narrow the list to one row.
    static QStringList suchnamen(TFKundlist* f)
    {
        QStringList l;
        // the rows the list shows
        mv::db::DataSet* d = f->Daten();
        for (d->first(); !d->eof(); d->next())
            l << d->fieldByName(QStringLiteral("SUCHNAME")).asString();
        l.sort();
        return l;
    }
    // Unlike suchnamen this keeps the order of the query, so the comparisons also check the
    // sorting.
    static QStringList namen(mv::db::Query* q)
    {
        QStringList l;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("NAME")).asString();
        return l;
    }
    // The texts go into the statement as they are, so they must not contain a quote. They are read
    // as UTF-8 for names such as "Werk Süd".
    void lieferadresse(const char* kunde, int nr, const char* name, const char* bez)
    {
        exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, BEZEICHNUNG) values ('%1', %2, '%3', '%4')")
                 .arg(QLatin1String(kunde))
                 .arg(nr)
                 .arg(QString::fromUtf8(name), QString::fromUtf8(bez)));
    }

    // Owns the lookup object; the global _dataLookUp merely points to it and is reset along with
    // it.
    std::unique_ptr<T_dataLookUp> m_lu;
    QList<mv::vcl::Form*> m_formulare;
};

// Mode 2 leaves the kind to cb_Art, so one table can cover all filters. For "customers only" with
// MEI, just MEIER remains: MEI'SEN is inactive, MEISTER a prospect, Meiners has no kind and
// SCHMEIER does not begin with MEI. The number 1000 finds nothing although all six numbers begin
// with it, since numbers are compared whole.
TEST_F(Adresswahl, CustomerListFiltersInMemory)
{
    auto* f = oeffnen<TFKundlist>();
    const struct {
        const char* fall;
        const char* suchname;
        const char* kdnr;
        int art;    // 0 ALLE, 1 Interessenten, 2 Kunden
        int aktiv;  // 0 Egal, 1 Ja, 2 Nein
        QStringList erwartet;
    } faelle[] = {
        {"prefix, any case", "mei", "", 0, 0,
         {QStringLiteral("MEI'SEN"), QStringLiteral("MEIER"), QStringLiteral("MEINERS"), QStringLiteral("MEISTER")}},
        {"ALLE keeps rows without a kind", "", "", 0, 1,
         {QStringLiteral("HUBER"), QStringLiteral("MEIER"), QStringLiteral("MEINERS"), QStringLiteral("MEISTER"),
          QStringLiteral("SCHMEIER")}},
        {"customers only", "MEI", "", 2, 1, {QStringLiteral("MEIER")}},
        {"prospects only", "", "", 1, 0, {QStringLiteral("MEISTER")}},
        {"inactive", "", "", 0, 2, {QStringLiteral("MEI'SEN")}},
        {"a quote is text", "MEI'", "", 0, 0, {QStringLiteral("MEI'SEN")}},
        {"number exactly", "", "10003", 0, 0, {QStringLiteral("SCHMEIER")}},
        {"number not as prefix", "", "1000", 0, 0, {}},
    };
    // Every pass sets all four fields, so no case inherits a filter from the one before.
    for (const auto& c : faelle) {
        f->edt_Suchname->setText(QLatin1String(c.suchname));
        f->edt_Kundennummer->setText(QLatin1String(c.kdnr));
        f->cb_Art->setCurrentIndex(c.art);
        f->cb_Aktiv->setCurrentIndex(c.aktiv);
        f->_Filter_Kundenliste(2);
        EXPECT_EQ(suchnamen(f), c.erwartet) << c.fall;
        EXPECT_EQ(f->btn_Uebernehmen->isEnabled(), !c.erwartet.isEmpty()) << c.fall;
    }
    // An empty field adds no condition to the text, and the star after the name is what makes it a
    // prefix search.
    f->edt_Suchname->setText(QStringLiteral("MEI"));
    f->edt_Kundennummer->clear();
    f->cb_Art->setCurrentIndex(2);
    f->cb_Aktiv->setCurrentIndex(1);
    EXPECT_EQ(f->Filtertext(), QStringLiteral("[SUCHNAME] = 'MEI*' and [ART] = 'Kunde' and [AKTIV] = 'J'"));
}

// In mode 0 a reset empties the search name but must keep the kind at "Kunden"; otherwise the
// prospect MEISTER would turn up in a list meant for customers.
TEST_F(Adresswahl, CustomerListModeFixesTheKind)
{
    auto* f = oeffnen<TFKundlist>();
    f->_Filter_Kundenliste(0);
    EXPECT_FALSE(f->cb_Art->isEnabled());
    EXPECT_EQ(f->cb_Art->currentText(), QStringLiteral("Kunden"));
    f->edt_Suchname->setText(QStringLiteral("X"));
    f->Filter_Zuruecksetzen();
    EXPECT_EQ(f->cb_Art->currentText(), QStringLiteral("Kunden"));
    EXPECT_TRUE(f->edt_Suchname->text().isEmpty());
    EXPECT_TRUE(suchnamen(f).contains(QStringLiteral("MEIER")));
    EXPECT_FALSE(suchnamen(f).contains(QStringLiteral("MEISTER")));
}

// The filter MÜ matches none of the six customers, so a row can only appear through the new one.
// It also shows that the filter still holds after the list is read anew, and that "Müller Blech"
// is listed in capitals.
TEST_F(Adresswahl, ACustomerTheServiceCreatesShowsInAnOpenCustomerList)
{
    auto* f = oeffnen<TFKundlist>();
    f->edt_Suchname->setText(QStringLiteral("MÜ"));
    f->_Filter_Kundenliste(2);
    EXPECT_TRUE(suchnamen(f).isEmpty());
    T_dataKunde kunde;
    const TErgebnis<QString> nr = kunde._Kunde_Neu(QStringLiteral("Kunde"), QStringLiteral("Müller Blech"), QString(),
                                                   QStringLiteral("Ulm"), QStringLiteral("89073"), QString(), QString());
    ASSERT_TRUE(nr);
    // no reload by hand: the service's notice reads the list anew
    EXPECT_EQ(suchnamen(f), QStringList{QStringLiteral("MÜLLER BLECH")});
    EXPECT_TRUE(f->btn_Uebernehmen->isEnabled());
}

// Customer 10005 has both locks. The order lock is asked first, and a No there ends the pick
// before the delivery lock comes up. The boxes are cleared between attempts so that each count
// belongs to one attempt.
TEST_F(Adresswahl, PickingACustomerWithLocksAsksForEachLock)
{
    auto* f = oeffnen<TFKundlist>();
    f->edt_Kundennummer->setText(QStringLiteral("10005"));
    f->_Filter_Kundenliste(2);
    ASSERT_EQ(suchnamen(f), QStringList{QStringLiteral("MEI'SEN")});
    // No to the first question: one question, nothing picked
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(f->Uebernehmen());
    EXPECT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("Auftragssperre")));
    // Yes, then No: two questions, nothing picked
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(f->Uebernehmen());
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("Liefersperre")));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->Uebernehmen());
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("10005"));
    EXPECT_EQ(_Auswahl_Von(f).Name, QStringLiteral("MEI'SEN"));
    // a customer without locks is picked without a question
    m_boxen->clear();
    f->edt_Kundennummer->setText(QStringLiteral("10001"));
    f->_Filter_Kundenliste(2);
    EXPECT_TRUE(f->Uebernehmen());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("10001"));
    // The pick is read from the form through _Auswahl_Von; the globals Auswahl_Nummer and
    // Auswahl_Name are expected to stay empty even after a successful pick.
    f->Schliessen();
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
}

TEST_F(Adresswahl, TheCustomerListHandsBackThePickedCustomerTyped)
{
    // _Kunde_Waehlen gets the list from the form register, so the class has to be entered there
    // before the call.
    Formularregister().registrieren<TFKundlist>(QStringLiteral("TFKundlist"));
    const struct {
        const char* fall;
        const char* nummer;  // the row the user takes over; nullptr: cancelled
        QList<int> antworten;  // to the lock questions
        int erwartet;          // 0: nothing picked
        const char* suchname;
    } faelle[] = {
        {"plain customer", "10001", {}, 10001, "MEIER"},
        {"prospect", "10002", {}, 10002, "MEISTER"},
        {"locked, both questions answered Yes", "10005", {mv::vcl::mrYes, mv::vcl::mrYes}, 10005, "MEI'SEN"},
        {"locked, No to the order lock", "10005", {mv::vcl::mrNo}, 0, ""},
        {"cancelled", nullptr, {}, 0, ""},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        for (int a : c.antworten)
            m_boxen->answer(a);
        // The driver must exist before _Kunde_Waehlen runs, since that call shows the list modally
        // and the steps in here act as the user meanwhile.
        mv::vcl::ModalTreiber t([&c](mv::vcl::Form& d) {
            auto* liste = qobject_cast<TFKundlist*>(&d);
            ASSERT_NE(liste, nullptr);
            if (!c.nummer) {
                liste->Schliessen();
                return;
            }
            // inactive customers are listed once the active filter is off
            liste->cb_Aktiv->setCurrentIndex(0);
            liste->edt_Kundennummer->setText(QLatin1String(c.nummer));
            // Mode 2 lifts any fixed kind, so the prospect 10002 can be found as well.
            liste->_Filter_Kundenliste(2);
            ASSERT_EQ(suchnamen(liste).size(), 1);
            // A refused pick leaves the list open, so it is closed here to let the modal call
            // return without a customer.
            if (!liste->Uebernehmen())
                liste->Schliessen();
        });
        const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
        ASSERT_EQ(k.has_value(), c.erwartet != 0);
        if (k) {
            EXPECT_EQ(k->KundenNr, c.erwartet);
            EXPECT_EQ(k->Suchname, QString::fromUtf8(c.suchname));
        }
        m_boxen->clear();
    }
    // The register outlasts the test, so the entry is taken out again.
    Formularregister().entfernen(QStringLiteral("TFKundlist"));
}

// The key names the customer and is set before the form is created. What comes back is the number
// of the address, 7, and not that of the customer; address 8 belongs to 10002 and must not show.
TEST_F(Adresswahl, InvoiceAddressesOfACustomer)
{
    exec(QStringLiteral("insert into KDRECHAD (KUNDENNR, NUMMER, NAME) values ('10001', 7, 'Zentrale')"));
    exec(QStringLiteral("insert into KDRECHAD (KUNDENNR, NUMMER, NAME) values ('10002', 8, 'Andere')"));
    Formular_Schluessel = QStringLiteral("10001");
    auto* f = oeffnen<TFRechAdLst>();
    f->show();
    EXPECT_EQ(f->lbl_Liste->text(), QStringLiteral("Rechnungsadressen zu Kundennummer 10001"));
    EXPECT_EQ(namen(f->qry_Adressen), QStringList{QStringLiteral("Zentrale")});
    EXPECT_TRUE(f->btn_Uebernehmen->isEnabled());
    f->Uebernehmen();
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("7"));

    // a customer without invoice addresses
    Formular_Schluessel = QStringLiteral("10003");
    auto* g = oeffnen<TFRechAdLst>();
    g->show();
    EXPECT_FALSE(g->btn_Uebernehmen->isEnabled());
    g->Abbrechen();
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// Names sort without regard to case, so "werk Nord" stands between "Lager" and "Werk Süd".
// Springen ignores case too: W lands on the first match, number 1, and l on "Lager", number 2.
TEST_F(Adresswahl, DeliveryAddressesOfACustomer)
{
    lieferadresse("10001", 1, "werk Nord", "Halle 1");
    lieferadresse("10001", 2, "Lager", "Halle 2");
    lieferadresse("10001", 3, "Werk Süd", "Halle 3");
    lieferadresse("10002", 4, "Fremd", "x");
    Formular_Schluessel = QStringLiteral("10001");
    auto* f = oeffnen<TFKdLadLst>();
    EXPECT_EQ(f->lbl_Liste->text(), QStringLiteral("Lieferadressen zu Kundennummer 10001"));
    EXPECT_EQ(namen(f->qry_Adressen),
              (QStringList{QStringLiteral("Lager"), QStringLiteral("werk Nord"), QStringLiteral("Werk Süd")}));
    f->Springen(QLatin1Char('W'));
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("1"));
    f->Springen(QLatin1Char('l'));
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("2"));
    f->Uebernehmen();
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("2"));

    // no addresses: a warning, nothing picked
    Auswahl_Nummer.clear();
    Formular_Schluessel = QStringLiteral("10006");
    auto* g = oeffnen<TFKdLadLst>();
    g->Uebernehmen();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Übernahme nicht möglich:\r\nEs sind keine Lieferadressen zu diesem Kunden vorhanden."));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// Here capitals sort before small letters, which puts "meier" after "Obermeier", while the prefix
// filters ignore case. Gewaehlte_Nummer is -1 until an address is taken.
TEST_F(Adresswahl, AllDeliveryAddressesWithFilters)
{
    lieferadresse("10001", 1, "Meier GmbH", "Werk Nord");
    lieferadresse("10001", 2, "meier", "Lager");
    lieferadresse("10002", 3, "Obermeier", "werkstatt");
    lieferadresse("10003", 4, "Huber", "Zentrale");
    auto* f = oeffnen<TFGlobaleLieferAdressenListe>();
    EXPECT_EQ(f->Gewaehlte_Nummer, -1);
    // a picker: take over or close, nothing to delete, open or export
    EXPECT_EQ(f->btn_Abbrechen->text(), QStringLiteral("Schließen"));
    for (QPushButton* b : {f->btn_Neu, f->btn_Aendern, f->btn_Loeschen, f->btn_Exportieren, f->btn_GridExport})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    const struct {
        const char* fall;
        const char* kdnr;
        const char* name;
        const char* bez;
        QStringList erwartet;
    } faelle[] = {
        {"all by name", "", "", "", {"Huber", "Meier GmbH", "Obermeier", "meier"}},
        {"name is a prefix in any case", "", "MEIER", "", {"Meier GmbH", "meier"}},
        {"description is a prefix in any case", "", "", "WERK", {"Meier GmbH", "Obermeier"}},
        {"customer number", "10001", "", "", {"Meier GmbH", "meier"}},
        {"a quote is text", "", "o'", "", {}},
    };
    // The quote case has to stay last: it leaves the list empty, and the refused pick after the
    // loop depends on that.
    for (const auto& c : faelle) {
        f->edt_Kundennummer->setText(QLatin1String(c.kdnr));
        f->edt_Name->setText(QLatin1String(c.name));
        f->edt_Bezeichnung->setText(QLatin1String(c.bez));
        f->_Lieferadressen_Ermitteln();
        EXPECT_EQ(namen(f->qry_Adressen), c.erwartet) << c.fall;
    }
    EXPECT_TRUE(berichte().isEmpty());
    f->Uebernehmen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Übernehmen nicht möglich:\r\nDie Ergebnisliste ist leer."));
    EXPECT_EQ(f->Gewaehlte_Nummer, -1);
    // With the filters cleared and the order reversed, the highest customer number, 10003, comes
    // first. Its address number 4 is what the pick yields.
    f->Filter_Loeschen();
    f->cb_Sortierfeld->setCurrentIndex(0);
    f->cb_Sortierfolge->setCurrentIndex(1);
    f->_Lieferadressen_Ermitteln();
    EXPECT_EQ(f->qry_Adressen->fieldByName(QStringLiteral("KUNDENNR")).asString(), QStringLiteral("10003"));
    f->Uebernehmen();
    EXPECT_EQ(f->Gewaehlte_Nummer, 4);
}

} // namespace
