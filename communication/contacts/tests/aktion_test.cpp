// Contact actions: the editor as the partner forms and the overview fill
// it stores what is chosen (-1 where nothing is), the database keeps who
// entered a row, and the overview's query lists what it should.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/forms/auswahl.h"
#include "communication/contacts/daten/aktion.h"
#include "communication/contacts/fenster/faktion_bearbeiten.h"
#include "communication/contacts/fenster/faktionen_uebersicht.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/modaltreiber.h"
#include "core/globals.h"

using namespace mv::testing;
using mv::vcl::Form;

namespace {

// Fixture for the action tests: the editor is operated through the modal driver, while results are
// read from the table itself, so a test does not rely on what the form claims to have stored.
class Aktionen : public StammdatenTest {
protected:
    void TearDown() override
    {
        // Drivers set by the tests capture local variables by reference, so the driver must be
        // gone before another test could open a dialog and call it.
        Form::setModalDriver(nullptr);
        StammdatenTest::TearDown();
    }
    // the editor shown as a partner form shows it, "Speichern" clicked
    void bearbeiten(const std::function<void(TFAktion_Bearbeiten&)>& setzen,
                    const std::function<void(TFAktion_Bearbeiten&)>& waehlen = {})
    {
        // The driver plays the user. It runs inside showModal, so the form has already been filled
        // by setzen when the choices are made and the button is clicked.
        Form::setModalDriver([&](Form& f) {
            auto& e = dynamic_cast<TFAktion_Bearbeiten&>(f);
            // Calling an empty std::function throws, and tests that just save leave this argument
            // out.
            if (waehlen)
                waehlen(e);
            e.btn_Speichern->click();
        });
        // No owner is passed, so the helper frees the form itself once the modal result has been
        // checked.
        auto* e = mv::vcl::createForm<TFAktion_Bearbeiten>();
        setzen(*e);
        EXPECT_EQ(e->showModal(), mv::vcl::mrOk);
        e->free();
    }
    QString zeile(int nr)
    {
        // Joins the row in the order responsible, kind, contact, status, direction, customer,
        // supplier, subject. In SQL a null operand makes the whole concatenation null, so the
        // subject is coalesced; a null in another column would turn the result into an empty
        // string and fail the comparison.
        return scalar(QStringLiteral("select ZUSTAENDIGER || '|' || AKTIONSART || '|' || ANSPRECHPARTNER || '|' || STATUS "
                                     "|| '|' || AKTIONSRICHTUNG || '|' || KUNDENNUMMER || '|' || LIEFERANTENNUMMER || '|' "
                                     "|| coalesce(BETREFF, '') from AKTIONEN where NUMMER = %1")
                          .arg(nr))
            .toString();
    }
    // the numbers the overview lists for the filter
    QList<int> liste(const TAktionenFilter& f)
    {
        QVariantMap werte;
        // Besides returning the SQL text, the call fills werte with the values for its parameters,
        // so it has to come before the query is created.
        const QString sql = _Aktionen_Abfrage(f, werte);
        QList<int> l;
        TransaktionsWaechter ta(m_tr.get(), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
        // The numbers are collected in the order the query delivers them, so comparing the list
        // checks the sorting as well as the selection.
        for (q->open(); !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        q->close();
        ta.festschreiben();
        return l;
    }
};

TEST_F(Aktionen, ANewActionWithoutChoicesStoresMinusOneAndTheDatabaseNamesWhoEnteredIt)
{
    bearbeiten([](TFAktion_Bearbeiten& e) {
        // Each entry is the displayed text, a tab and the number to store. Entries are offered
        // here but none is selected, which is why the expected row has -1 for kind, contact,
        // responsible and status.
        e.Aktionsarten = {QStringLiteral("Anruf\t3")};
        e.Ansprechpartner = {QStringLiteral("Max Maier\t11")};
        e.Zustaendige = {QStringLiteral("Tester\t7")};
        e.Status = {QStringLiteral("offen\t2")};
        // -1 stands for an action that does not exist yet, so saving has to insert a row.
        e.setProperty("Aktionsnummer", -1);
        // Partner kind 1 sends the partner number to KUNDENNUMMER and leaves 0 in
        // LIEFERANTENNUMMER; the supplier test below uses kind 2 and expects the reverse.
        e.setProperty("Partnerart", 1);
        e.setProperty("Partnernummer", 10010);
    });
    // The highest number is the row just stored. On an empty table max gives null, which toInt
    // turns into 0, so the assertion stops the test if nothing was written.
    const int nr = scalar(QStringLiteral("select max(NUMMER) from AKTIONEN")).toInt();
    ASSERT_GT(nr, 0);
    // the direction drop-down starts on "Eingehend"
    EXPECT_EQ(zeile(nr), QStringLiteral("-1|-1|-1|-1|0|10010|0|"));
    // User name and deletion mark joined without a separator: "SYSDBA" followed by "N". The test
    // passes neither to the editor.
    EXPECT_EQ(scalar(QStringLiteral("select SY_ERFASST_VON || SY_GELOESCHT from AKTIONEN where NUMMER = %1").arg(nr))
                  .toString(),
              QStringLiteral("SYSDBAN"));
}

TEST_F(Aktionen, AnExistingSupplierActionShowsItsValuesAndIsOverwrittenAsAWhole)
{
    // The row holds the same values that are handed to the editor below, so a difference after
    // saving comes from the choices made in the dialog.
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, ZUSTAENDIGER, AKTIONSRICHTUNG, "
                        "AKTIONSART, DATUM, BETREFF, TEXT, ANSPRECHPARTNER, STATUS) values (40, '0', 70001, 7, 1, 3, "
                        "'2026-11-02 10:30', 'Reklamation', 'Teile fehlen', 11, 2)"));
    bearbeiten(
        [](TFAktion_Bearbeiten& e) {
            e.Aktionsarten = {QStringLiteral("Anruf\t3"), QStringLiteral("Besuch\t4")};
            e.Ansprechpartner = {QStringLiteral("Roth\t11")};
            e.Zustaendige = {QStringLiteral("Tester\t7")};
            e.Status = {QStringLiteral("offen\t2")};
            e.setProperty("Aktionsnummer", 40);
            e.setProperty("Partnerart", 2);
            e.setProperty("Partnernummer", 70001);
            // The caller hands over the stored values as properties named after the columns, each
            // in its own type, so the date travels as a QDateTime and not as text.
            for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                     {"ZUSTAENDIGER", 7},
                     {"AKTIONSRICHTUNG", 1},
                     {"AKTIONSART", 3},
                     {"DATUM", QDateTime(QDate(2026, 11, 2), QTime(10, 30))},
                     {"BETREFF", QStringLiteral("Reklamation")},
                     {"TEXT", QStringLiteral("Teile fehlen")},
                     {"ANSPRECHPARTNER", 11},
                     {"STATUS", 2}})
                e.setProperty(feld, wert);
        },
        [](TFAktion_Bearbeiten& e) {
            // Checked before anything is changed: the numbers must have been resolved to entries
            // by the part after the tab, so kind 3 shows "Anruf" and contact 11 shows "Roth".
            EXPECT_EQ(e.ed_Nummer->text(), QStringLiteral("70001"));
            EXPECT_EQ(e.cb_Aktionsart->currentText(), QStringLiteral("Anruf"));
            EXPECT_EQ(e.cb_Richtung->currentText(), QStringLiteral("Ausgehend"));
            EXPECT_EQ(e.cb_Ansprechpartner->currentText(), QStringLiteral("Roth"));
            // Index 1 is "Besuch" with number 4, and index -1 removes the status choice. The row
            // therefore goes from kind 3 and status 2 to kind 4 and status -1, while responsible
            // 7, contact 11 and direction 1 must survive the save.
            e.cb_Aktionsart->setCurrentIndex(1);
            e.cb_Status->setCurrentIndex(-1);
            e.ed_Betreff->setText(QStringLiteral("Reklamation erledigt"));
        });
    EXPECT_EQ(zeile(40), QStringLiteral("7|4|11|-1|1|0|70001|Reklamation erledigt"));
    // Still a single row, so number 40 was overwritten and not stored a second time.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AKTIONEN")), 1);
}

TEST_F(Aktionen, TheOverviewListsUndeletedActionsOfTheWholeDaysWithTheirContactNames)
{
    // Customer and supplier contact share the number 11 on purpose: the name can only come out
    // right if the query picks the contact table by the kind of partner.
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (11, '10010', 'Kundenkontakt')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (11, 70001, 'Lieferantenkontakt')"));
    // The rows sit on the edges of the rules: 2 is in the last second of 3 November, 5 at the
    // first instant of 4 November, 3 has no deletion mark at all and 4 is marked as deleted. The
    // mark is kept as an SQL literal with its quotes, so that null can be written too.
    const struct {
        int nr;
        const char* kunde;
        int lieferant;
        const char* datum;
        const char* geloescht;
    } zeilen[] = {{1, "10010", 0, "2026-11-01 08:00", "'N'"},
                  {2, "10010", 0, "2026-11-03 23:59:59", "'N'"},
                  {3, "0", 70001, "2026-11-02 12:00", "null"},
                  {4, "10010", 0, "2026-11-02 12:00", "'J'"},
                  {5, "10010", 0, "2026-11-04 00:00", "'N'"}};
    for (const auto& z : zeilen)
        exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, DATUM, ANSPRECHPARTNER) values "
                            "(%1, '%2', %3, '%4', 11)")
                 .arg(z.nr)
                 .arg(QLatin1String(z.kunde))
                 .arg(z.lieferant)
                 .arg(QLatin1String(z.datum)));
    // the insert trigger gives new rows "N"; older rows may have none
    for (const auto& z : zeilen)
        exec(QStringLiteral("update AKTIONEN set SY_GELOESCHT = %1 where NUMMER = %2").arg(QLatin1String(z.geloescht)).arg(z.nr));

    // An empty filter lists the newest first: 5 from the 4th, 2 from the 3rd, 3 from the 2nd, 1
    // from the 1st. Row 4 is left out as deleted; row 3 must stay although its mark is null.
    EXPECT_EQ(liste({}), (QList<int>{5, 2, 3, 1}));
    TAktionenFilter tage;
    tage.Von = QDate(2026, 11, 2);
    // The end date counts as a whole day. Row 2 at 23:59:59 on the 3rd is inside, row 5 at
    // midnight on the 4th is outside, and row 1 lies before the start.
    tage.Bis = QDate(2026, 11, 3);
    EXPECT_EQ(liste(tage), (QList<int>{2, 3}));
    TAktionenFilter lieferant;
    lieferant.LieferantenNr = 70001;
    EXPECT_EQ(liste(lieferant), QList<int>{3});
    TAktionenFilter kunde;
    kunde.KundenNr = 10010;
    // Row 3 also has contact 11 but belongs to a supplier, so it must not appear; row 4 matches
    // both conditions and is dropped for its deletion mark.
    kunde.AnsprechpartnerKunde = 11;
    EXPECT_EQ(liste(kunde), (QList<int>{5, 2, 1}));

    QVariantMap werte;
    TransaktionsWaechter ta(m_tr.get(), TransaktionsBeginn::Neu);
    auto q = datenzugriff::abfrage(m_tr.get(), _Aktionen_Abfrage(lieferant, werte), werte);
    q->open();
    // Row 3 is the only match, so the cursor stands on it after opening. Looking up contact 11
    // among the customers' contacts would give "Kundenkontakt" here.
    EXPECT_EQ(q->fieldByName(QStringLiteral("ANSPRECHPARTNERNAME")).asString(), QStringLiteral("Lieferantenkontakt"));
    q->close();
    ta.festschreiben();
}

TEST_F(Aktionen, TheOverviewOpensASuppliersActionWithThatSuppliersContacts)
{
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (11, '10010', 'Kundenkontakt')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (12, 70001, 'Lieferantenkontakt')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, DATUM, BETREFF, ANSPRECHPARTNER) "
                        "values (3, '0', 70001, '2026-11-02 12:00', 'Lieferung', 12)"));
    // A deleted action beside the live one: the list must count one row, not two.
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, DATUM, BETREFF, SY_GELOESCHT) "
                        "values (4, '10010', 0, '2026-11-03 12:00', 'weg', 'J')"));
    // The overview gets the editor from the form register by class name, so the class has to be
    // known there before an action is opened.
    Formularregister().registrieren<TFAktion_Bearbeiten>(QStringLiteral("TFAktion_Bearbeiten"));
    QStringList kontakte;
    QString nummer;
    // What the editor was given is copied into local variables, because it is compared after the
    // dialog has closed.
    Form::setModalDriver([&](Form& f) {
        auto& e = dynamic_cast<TFAktion_Bearbeiten&>(f);
        kontakte = e.Ansprechpartner;
        nummer = e.ed_Nummer->text();
        e.ed_Betreff->setText(QStringLiteral("Lieferung geklärt"));
        e.btn_Speichern->click();
    });
    std::unique_ptr<TFAktionen_Uebersicht> f(mv::vcl::createForm<TFAktionen_Uebersicht>(nullptr));
    f->show();
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    f->_Aktion_Bearbeiten(QStringLiteral("3"));
    // Customer contact 11 must not be offered, as the action belongs to supplier 70001; the entry
    // has the same text, tab and number form the editor expects.
    EXPECT_EQ(kontakte, QStringList{QStringLiteral("Lieferantenkontakt\t12")});
    EXPECT_EQ(nummer, QStringLiteral("70001"));
    // Responsible, kind, status and direction were left out of the insert. Saving stores -1 for
    // the first three and 0 for the direction, while contact 12 and the supplier are kept.
    EXPECT_EQ(zeile(3), QStringLiteral("-1|-1|12|-1|0|0|70001|Lieferung geklärt"));
    // The register is shared across the program, so it is emptied for the tests that follow.
    Formularregister().leeren();
}

// a list picker as the partners area registers it: what it hands back comes
// from the modal driver
class Listenersatz : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // the row the user took over
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    // Filled by the modal driver before the dialog closes, and handed back as the single selected
    // row.
    QVariantMap zeile;
};

TEST_F(Aktionen, EachOverviewFilterHasItsClearButtonAndF8PicksThePartner)
{
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (11, '10010', 'Kundenkontakt')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (12, 70001, 'Lieferantenkontakt')"));
    exec(QStringLiteral("insert into AKTIONSARTEN (NUMMER, BEZEICHNUNG) values (2, 'Anruf')"));
    exec(QStringLiteral("insert into AKTIONSSTATUS (NUMMER, BEZEICHNUNG) values (3, 'offen')"));
    exec(QStringLiteral("insert into USERDATEN (NUMMER, NAME, USERNAME) values (9, 'Meier', 'MEIER')"));
    std::unique_ptr<TFAktionen_Uebersicht> f(mv::vcl::createForm<TFAktionen_Uebersicht>(nullptr));
    f->show();
    // the filters on three tabs, "Sonstige" first
    ASSERT_EQ(f->tc_Filter->count(), 3);
    EXPECT_EQ(f->tc_Filter->tabText(0) + f->tc_Filter->tabText(1) + f->tc_Filter->tabText(2),
              QStringLiteral("SonstigeKundeLieferant"));
    EXPECT_EQ(f->tc_Filter->currentIndex(), 0);
    EXPECT_TRUE(f->tc_Filter->widget(1)->isAncestorOf(f->cb_AnsprechpartnerK));
    EXPECT_TRUE(f->tc_Filter->widget(2)->isAncestorOf(f->btn_LieferantenNrLeeren));
    // the overview deletes nothing (the partner forms set the deletion mark)
    EXPECT_FALSE(f->btn_Loeschen->isVisible());
    // Gives every filter a value that differs from its cleared state, so the effect of each button
    // becomes visible. Taking the last entry of each list leads to the numbers expected in "alle".
    const auto alleSetzen = [&] {
        f->ed_Von->setDate(QDate(2026, 11, 1));
        f->ed_Bis->setDate(QDate(2026, 11, 30));
        f->ed_KundenNr->setText(QStringLiteral("10010"));
        f->ed_LieferantenNr->setText(QStringLiteral("70001"));
        for (QComboBox* c : {f->cb_Zustaendiger, f->cb_Richtung, f->cb_Aktionsart, f->cb_AnsprechpartnerK,
                             f->cb_AnsprechpartnerL, f->cb_Status}) {
            // A fatal assertion leaves only the function it stands in, here this lambda, and needs
            // it to return void. The failure is recorded, but the calling test goes on.
            ASSERT_GT(c->count(), 0) << c->objectName().toStdString();
            c->setCurrentIndex(c->count() - 1);
        }
    };
    // the filter as "zustaendiger|richtung|art|kontaktK|kontaktL|status|kunde|lieferant|von|bis"
    const auto filter = [&] {
        // Qt reads "%10" as the tenth placeholder, not as "%1" followed by a zero. A cleared date
        // is invalid and formats as empty text, so a missing start date shows as two bars in a
        // row.
        const TAktionenFilter a = f->Filter();
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
            .arg(a.Zustaendiger)
            .arg(a.Richtung)
            .arg(a.Art)
            .arg(a.AnsprechpartnerKunde)
            .arg(a.AnsprechpartnerLieferant)
            .arg(a.Status)
            .arg(a.KundenNr)
            .arg(a.LieferantenNr)
            .arg(a.Von.toString(Qt::ISODate), a.Bis.toString(Qt::ISODate));
    };
    alleSetzen();
    const int benutzer = 9;
    const QString alle = QStringLiteral("%1|1|2|11|12|3|10010|70001|2026-11-01|2026-11-30").arg(benutzer);
    // The starting point has to be right before the buttons are tried, or the cases below would
    // prove nothing.
    ASSERT_EQ(filter(), alle);
    // Each case names a button and the whole filter expected after the click, so a button that
    // clears too much fails as well. Cleared choices read -1, cleared partner numbers 0 and
    // cleared dates empty.
    const struct {
        QPushButton* knopf;
        QString danach;
    } faelle[] = {
        {f->btn_VonLeeren, QStringLiteral("%1|1|2|11|12|3|10010|70001||2026-11-30").arg(benutzer)},
        {f->btn_BisLeeren, QStringLiteral("%1|1|2|11|12|3|10010|70001|2026-11-01|").arg(benutzer)},
        {f->btn_KundenNrLeeren, QStringLiteral("%1|1|2|11|12|3|0|70001|2026-11-01|2026-11-30").arg(benutzer)},
        {f->btn_LieferantenNrLeeren, QStringLiteral("%1|1|2|11|12|3|10010|0|2026-11-01|2026-11-30").arg(benutzer)},
        {f->btn_ZustaendigerLeeren, QStringLiteral("-1|1|2|11|12|3|10010|70001|2026-11-01|2026-11-30")},
        // the kind's button clears the direction too
        {f->btn_AktionsartLeeren, QStringLiteral("%1|-1|-1|11|12|3|10010|70001|2026-11-01|2026-11-30").arg(benutzer)},
        {f->btn_AnsprechpartnerKLeeren, QStringLiteral("%1|1|2|-1|12|3|10010|70001|2026-11-01|2026-11-30").arg(benutzer)},
        {f->btn_AnsprechpartnerLLeeren, QStringLiteral("%1|1|2|11|-1|3|10010|70001|2026-11-01|2026-11-30").arg(benutzer)},
        {f->btn_StatusLeeren, QStringLiteral("%1|1|2|11|12|-1|10010|70001|2026-11-01|2026-11-30").arg(benutzer)},
    };
    for (const auto& fall : faelle) {
        // Set again for each case, so that what the previous button cleared does not carry over.
        alleSetzen();
        ASSERT_NE(fall.knopf, nullptr);
        EXPECT_EQ(fall.knopf->text(), QStringLiteral("X"));
        fall.knopf->click();
        EXPECT_EQ(filter(), fall.danach) << fall.knopf->objectName().toStdString();
    }
    // "Filter zurücksetzen" clears them all
    alleSetzen();
    f->btn_FilterZuruecksetzen->click();
    EXPECT_EQ(filter(), QStringLiteral("-1|-1|-1|-1|-1|-1|0|0||"));

    // F8 in a number field: the partner's list; a pick clears that side's
    // contact filter and fills the number, a cancel changes nothing
    for (const char* klasse : {"TFKundlist", "TFLiefLst"})
        Formularregister().registrieren(QLatin1String(klasse), [klasse](QWidget* o) -> mv::vcl::Form* {
            auto* l = new Listenersatz(o);
            l->setClassName(QLatin1String(klasse));
            return l;
        });
    QString gewaehlt;
    QStringList gezeigt;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
        gezeigt << d.className();
        // The chosen number is put under both column names, so one driver serves the customer and
        // the supplier list. The static_cast relies on both registered factories creating a
        // Listenersatz.
        static_cast<Listenersatz&>(d).zeile = {{QStringLiteral("KUNDENNR"), gewaehlt}, {QStringLiteral("LIEFNR"), gewaehlt}};
        // An empty number plays the user who cancels: no selection is handed over and the result
        // is mrCancel.
        if (!gewaehlt.isEmpty())
            _Auswahl_Geben(&d, TAuswahl(gewaehlt));
        d.setModalResult(gewaehlt.isEmpty() ? mv::vcl::mrCancel : mv::vcl::mrOk);
    });
    const auto f8 = [&](QLineEdit* feld, const char* nummer) {
        alleSetzen();
        // A number different from both the preset and the pick, so it shows whether the field was
        // replaced or left alone.
        feld->setText(QStringLiteral("5"));
        feld->setFocus();
        gewaehlt = QLatin1String(nummer);
        mv::vcl::KeyEventArgs taste;
        taste.key = Qt::Key_F8;
        // The key goes directly to the form's key preview. The field that has the focus decides
        // which list opens, and the key must count as handled even when the pick is cancelled.
        f->keyPreviewDown(taste);
        EXPECT_TRUE(taste.handled);
    };
    f8(f->ed_KundenNr, "10020");
    f8(f->ed_LieferantenNr, "70002");
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("TFKundlist"), QStringLiteral("TFLiefLst")}));
    // Shows the second call only, since alleSetzen had put the customer back to 10010. The
    // supplier became 70002 and its contact -1, while customer contact 11 is untouched.
    EXPECT_EQ(filter(), QStringLiteral("%1|1|2|11|-1|3|10010|70002|2026-11-01|2026-11-30").arg(benutzer));
    f8(f->ed_KundenNr, "10020");
    EXPECT_EQ(filter(), QStringLiteral("%1|1|2|-1|12|3|10020|70001|2026-11-01|2026-11-30").arg(benutzer));
    f8(f->ed_KundenNr, "");
    // After a cancel the typed 5 stays in the field and both contact filters keep their choice, 11
    // and 12.
    EXPECT_EQ(filter(), QStringLiteral("%1|1|2|11|12|3|5|70001|2026-11-01|2026-11-30").arg(benutzer));
    // F8 elsewhere opens no list
    gezeigt.clear();
    alleSetzen();
    f->cb_Status->setFocus();
    mv::vcl::KeyEventArgs taste;
    taste.key = Qt::Key_F8;
    f->keyPreviewDown(taste);
    EXPECT_TRUE(gezeigt.isEmpty());
    for (const char* klasse : {"TFKundlist", "TFLiefLst"})
        Formularregister().entfernen(QLatin1String(klasse));
}

TEST_F(Aktionen, TheOverviewsContactListsOfferTheEnteredPartnersContactsAndClearTheOtherSide)
{
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (11, '10010', 'Kundenkontakt')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (13, '10020', 'Anderer Kunde')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (12, 70001, 'Lieferantenkontakt')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (14, 70002, 'Anderer Lieferant')"));
    std::unique_ptr<TFAktionen_Uebersicht> f(mv::vcl::createForm<TFAktionen_Uebersicht>(nullptr));
    f->show();
    // Renders each entry as text and stored number, for example "Kundenkontakt=11", so a wrong
    // number behind a right name is noticed.
    const auto eintraege = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
        return l;
    };
    // Dropping the list down is what makes the form read the contacts for the number entered;
    // changing the number field alone is not relied on here. The popup is closed at once so it
    // does not stay open during the test.
    const auto aufklappen = [](QComboBox* c) {
        c->showPopup();
        c->hidePopup();
    };
    // Without a partner number each side offers the contacts of all its partners, here 11 and 13
    // for customers and 12 and 14 for suppliers.
    EXPECT_EQ(eintraege(f->cb_AnsprechpartnerK).size(), 2);
    EXPECT_EQ(eintraege(f->cb_AnsprechpartnerL).size(), 2);

    // a customer number: its contacts only; the supplier contact is cleared
    f->cb_AnsprechpartnerL->setCurrentIndex(0);
    f->ed_KundenNr->setText(QStringLiteral("10010"));
    aufklappen(f->cb_AnsprechpartnerK);
    EXPECT_EQ(eintraege(f->cb_AnsprechpartnerK), QStringList{QStringLiteral("Kundenkontakt=11")});
    EXPECT_EQ(f->cb_AnsprechpartnerL->currentIndex(), -1);
    // a chosen contact stays chosen when the list is read again
    f->cb_AnsprechpartnerK->setCurrentIndex(0);
    // With the number removed the list grows back to two entries. The choice has to be restored by
    // its number 11, since reloading a list can move or drop the selected index.
    f->ed_KundenNr->clear();
    aufklappen(f->cb_AnsprechpartnerK);
    EXPECT_EQ(eintraege(f->cb_AnsprechpartnerK).size(), 2);
    EXPECT_EQ(f->Filter().AnsprechpartnerKunde, 11);

    // a supplier number: its contacts only; the customer contact is cleared
    f->ed_LieferantenNr->setText(QStringLiteral("70002"));
    aufklappen(f->cb_AnsprechpartnerL);
    EXPECT_EQ(eintraege(f->cb_AnsprechpartnerL), QStringList{QStringLiteral("Anderer Lieferant=14")});
    // Contact 11 was still chosen until the supplier's list was dropped down, so the -1 comes from
    // clearing the other side.
    EXPECT_EQ(f->Filter().AnsprechpartnerKunde, -1);
    // No error may have been reported on the way; if one was, its text appears in the failure
    // message.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace

#include "aktion_test.moc"
