/*
 * Runs the picker against a test database: each test writes orders and positions, searches or
 * shows the dialog, and compares the listed rows, the ticks or the supplier list. The helpers
 * build on each other: an order has to be inserted before its positions, picker() creates the
 * dialog through the form register, suchen() searches and zeilen() reads the result as
 * "order/position". Tests that show the dialog set up a ModalTreiber before showModal, and its
 * callback plays the user while the dialog is open. A second fixture adds suppliers and articles
 * for the supplier choice.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "platform/vcl/modaltreiber.h"
#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "orders/auswahl/aufoffpos.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"

namespace {

using mv::vcl::Form;

// Owns the pickers: picker() records each one and TearDown frees it, so a test must not free its
// dialog itself.
class AufOffPos : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        for (const char* k : {"10001", "10002"})
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('%1', 'KUNDE %1')").arg(QLatin1String(k)));
        // This address belongs to customer 10001 and is reached only by an order inserted with
        // liefad 1.
        exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, KURZBEZEICHNUNG) values ('10001', 1, 'Lager "
                            "Nord', 'NORD')"));
        // These strings are program-wide, so a value left by an earlier test would otherwise act
        // as a preset or a choice here.
        for (QString* s : {&Auswahl_Nummer, &Auswahl_Name, &Auswahl_Zusatz, &Formular_Schluessel, &Formular_Schluessel_2})
            s->clear();
    }
    void TearDown() override
    {
        // The driver goes first, since its callback refers to locals of a test that has ended. The
        // forms follow before the base fixture is torn down, so none of them outlives it.
        Form::setModalDriver(nullptr);
        for (Form* f : m_formulare)
            f->free();
        for (QString* s : {&Auswahl_Nummer, &Auswahl_Name, &Auswahl_Zusatz, &Formular_Schluessel, &Formular_Schluessel_2})
            s->clear();
        StammdatenTest::TearDown();
    }
    void auftrag(int nr, const char* kunde, const char* typ, const char* rakz = "N", const char* bestellnr = "",
                 int liefad = 0)
    {
        // Quotes in the customer's order number are doubled for the literal: O'Neil is written as
        // O''Neil. The last placeholder stands without quotes because it takes either a number or
        // null; liefad 0 means no delivery address.
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, RAKZ, BESTELLNR, LIEFADNR, "
                            "KOMPLETTLIEFERUNG) values (%1, '%2', '%3', '%4', '%5', %6, 'J')")
                 .arg(nr)
                 .arg(QLatin1String(kunde), QLatin1String(typ), QLatin1String(rakz),
                      QString::fromUtf8(bestellnr).replace(QLatin1String("'"), QLatin1String("''")))
                 .arg(liefad > 0 ? QString::number(liefad) : QStringLiteral("null")));
    }
    // one position line; delivered in full when `geliefert`
    void position(int nummer, int auftrag, int pos, const char* artikel, const char* typ = nullptr,
                  const char* preisart = "A", bool geliefert = false, const char* termin = "2025-03-01")
    {
        // The customer is read from the order head by subselect, so without that order KUNDENNR
        // would stay null. %2 and %4 are used twice, and %9 fills LIEFERKZ although it stands
        // before %7 and %8, so the argument order follows the numbers, not the columns. TYP brings
        // its own quotes, which lets null pass as a real null. A delivered line has 10 of 10
        // pieces and 'J', an open one 0 of 10 and 'N'.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, PREISART, BMENGE, "
                            "LIEFMENGE, LIEFERKZ, TYP, TERMIN, ARTIKELBEZ) values (%1, %2, %3, (select KUNDENUM from AUFSTAMM "
                            "where AUFTRAGNR = %2), '%4', '%5', 10, %6, '%9', %7, '%8', 'Teil %4')")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(QString::fromUtf8(artikel).replace(QLatin1String("'"), QLatin1String("''")),
                      QLatin1String(preisart), geliefert ? QStringLiteral("10") : QStringLiteral("0"),
                      typ ? QStringLiteral("'%1'").arg(QLatin1String(typ)) : QStringLiteral("null"),
                      QLatin1String(termin), geliefert ? QStringLiteral("J") : QStringLiteral("N")));
    }
    TFAufOffPos* picker(const TFormularSchluessel& vorgabe = {})
    {
        // Registering on each call makes a test independent of the main program's registration and
        // of the order in which tests run.
        Formularregister().registrieren<TFAufOffPos>(QStringLiteral("TFAufOffPos"));
        auto* f =
            qobject_cast<TFAufOffPos*>(Formularregister().erzeugen(QStringLiteral("TFAufOffPos"), nullptr, vorgabe));
        m_formulare << f;
        return f;
    }
    // "order/position" of every listed row, in list order
    static QStringList zeilen(TFAufOffPos* f)
    {
        QStringList l;
        for (int i = 0; i < f->brAufpos->Count(); ++i)
            l << f->brAufpos->GetAsStringByIndex(i, QStringLiteral("AUFTRAGNR")) + QLatin1Char('/')
                     + f->brAufpos->GetAsStringByIndex(i, QStringLiteral("AUFPOS"));
        return l;
    }
    static void suchen(TFAufOffPos* f, int art, const char* status = "X")
    {
        // Entries are looked up by value because value and index differ: ArtAlle is -1, which as
        // an index would mean no selection.
        f->cbArt->setCurrentIndex(f->cbArt->findData(art));
        f->cbx_Status->setCurrentIndex(f->cbx_Status->findData(QLatin1String(status)));
        // Sorting by order number overrides the sort setting and gives the expected lists a fixed
        // order. The number, text and type filters stay as the test set them.
        f->rbSortAuftrag->setChecked(true);
        f->_SucheStarten();
    }
    QList<Form*> m_formulare;
};

TEST_F(AufOffPos, TickedRowsComeBackInTickingOrderAndOnlyThose)
{
    auftrag(100, "10001", "Auftrag");
    position(1, 100, 1, "A1");
    position(2, 100, 2, "A2");
    position(3, 100, 3, "A3");
    position(4, 100, 4, "A4");
    // A single number as key presets the order number; the customer stays open.
    TFAufOffPos* f = picker(TFormularSchluessel(100));
    f->rbSortAuftrag->setChecked(true);
    mv::vcl::ModalTreiber t([f](Form&) {
        // rows 2, 3, 1 ticked; row 4 is the current one but not ticked
        for (int zeile : {1, 2, 0})
            f->brAufpos->SetSelectedByIndex(zeile, true);
        // Index 3 is position 4. It supplies the Zusatz of the choice below, yet must be missing
        // from the ticked positions.
        f->brAufpos->SetIndex(3);
        f->btOKClick();
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrOk);
    const TAuswahl a = _Auswahl_Von(f);
    EXPECT_TRUE(a.Gewaehlt);
    EXPECT_EQ(a.Nummer, QStringLiteral("OK"));
    EXPECT_EQ(a.Name, QStringLiteral("100"));
    EXPECT_EQ(a.Zusatz, QStringLiteral("4"));
    // the preset was read; nothing program-wide carries it
    EXPECT_EQ(f->tAuftragNr->text(), QStringLiteral("100"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    QStringList positionen;
    for (const QVariant& z : f->_Gewaehlte_Positionen())
        positionen << z.toMap().value(QStringLiteral("AUFPOS")).toString();
    EXPECT_EQ(positionen, QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    ASSERT_EQ(f->_Gewaehlt_Anzahl(), 3);
    // Index 2 is the third tick, which was position 1 with NUMMER 1. Three ticks end at index 2,
    // so index 3 has to fail.
    ASSERT_TRUE(f->_Gewaehlte_Position(2));
    EXPECT_EQ(f->QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger(), 1);
    // KOMPLETTLIEFERUNG was written to AUFSTAMM only, so this shows that the order head's fields
    // can be read from QAufpos as well.
    EXPECT_EQ(f->QAufpos->fieldByName(QStringLiteral("KOMPLETTLIEFERUNG")).asString(), QStringLiteral("J"));
    EXPECT_FALSE(f->_Gewaehlte_Position(3));

    // unticking takes a row out; ticking it again puts it at the end
    f->brAufpos->SetSelectedByIndex(1, false);
    // From 2, 3, 1 the untick leaves 3, 1, and the new tick makes it 3, 1, 2.
    f->brAufpos->SetSelectedByIndex(1, true);
    positionen.clear();
    for (const QVariant& z : f->_Gewaehlte_Positionen())
        positionen << z.toMap().value(QStringLiteral("AUFPOS")).toString();
    EXPECT_EQ(positionen, QStringList({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    // "Alles auswählen" ticks in list order, "Auswahl aufheben" unticks all
    f->Auswahl_Aufheben();
    EXPECT_EQ(f->_Gewaehlt_Anzahl(), 0);
    f->btAlle->click();
    positionen.clear();
    for (const QVariant& z : f->_Gewaehlte_Positionen())
        positionen << z.toMap().value(QStringLiteral("AUFPOS")).toString();
    EXPECT_EQ(positionen, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    f->btKeine->click();
    EXPECT_EQ(f->_Gewaehlt_Anzahl(), 0);
    // The dialog's tick list and the grid's own marks are kept separately and have to be emptied
    // together.
    EXPECT_EQ(f->brAufpos->SelectedCount(), 0);
    // a new search starts without ticks
    f->brAufpos->SetSelectedByIndex(0, true);
    f->_SucheStarten();
    EXPECT_EQ(f->_Gewaehlt_Anzahl(), 0);
}

TEST_F(AufOffPos, CallersPresetTheDialogByName)
{
    // the order form's call-off positions: contracts of the order's customer
    auftrag(100, "10001", "Mengenkontrakt", "J");
    // RAKZ 'J' keeps the contracts out of the default kind ArtNormal, so they appear only because
    // the test presets the kind.
    auftrag(200, "10002", "Mengenkontrakt", "J");
    auftrag(300, "10001", "Auftrag");
    for (int a : {100, 200, 300})
        position(a + 1, a, 1, "WELLE");
    TFAufOffPos* f = picker();
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    // setProperty returns true only for a declared property that accepts the value. A renamed
    // property would otherwise go unnoticed, as callers use the name as a string.
    EXPECT_TRUE(f->setProperty("Auftragsart", int(aufoffpos::ArtMengenkontrakte)));
    EXPECT_TRUE(f->setProperty("KundenNr", QStringLiteral("10001")));
    EXPECT_TRUE(f->setProperty("Kopftitel", QStringLiteral("offene Mengenkontrakte")));
    mv::vcl::ModalTreiber t([&](Form&) {
        // The test starts no search itself; the rows come from showing the dialog. Order 200 fails
        // on the customer and order 300 on the order kind, which leaves 100/1.
        EXPECT_EQ(zeilen(f), QStringList({QStringLiteral("100/1")}));
        f->btn_Abbrechen->click();
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrCancel);
    EXPECT_EQ(f->caption(), QStringLiteral("offene Mengenkontrakte"));
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    // A preset the caller leaves out keeps its default.
    EXPECT_EQ(f->property("Artikeltyp").toInt(), int(aufoffpos::TypAlle));
}

TEST_F(AufOffPos, CancellingAfterTickingHandsBackNoRows)
{
    auftrag(100, "10001", "Auftrag");
    auftrag(200, "10002", "Auftrag");
    position(1, 100, 1, "A1");
    position(2, 200, 1, "A2");
    // the caller presets the customer only
    TFAufOffPos* f = picker(TFormularSchluessel(QString(), QStringLiteral("10001")));
    mv::vcl::ModalTreiber t([&](Form&) {
        EXPECT_EQ(zeilen(f), QStringList({QStringLiteral("100/1")}));
        f->brAufpos->SetSelectedByIndex(0, true);
        // The tick is counted while the dialog is open, so the empty result after cancelling comes
        // from the cancelling and not from a tick that failed.
        EXPECT_EQ(f->_Gewaehlt_Anzahl(), 1);
        f->btn_Abbrechen->click();
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrCancel);
    EXPECT_EQ(f->tKundenNr->text(), QStringLiteral("10001"));
    EXPECT_TRUE(f->tAuftragNr->text().isEmpty());
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    EXPECT_TRUE(f->_Gewaehlte_Positionen().isEmpty());
}

TEST_F(AufOffPos, TakingOverWithoutTicksKeepsTheDialogOpen)
{
    auftrag(100, "10001", "Auftrag");
    position(1, 100, 1, "A1");
    TFAufOffPos* f = picker();
    bool offen = false;
    // The callback closes nothing itself, so mrCancel below also shows that the refused takeover
    // set no OK result. Visibility is noted inside the callback because it can't be told once
    // showModal has returned.
    mv::vcl::ModalTreiber t([&](Form&) {
        EXPECT_FALSE(f->btOKClick());
        offen = f->isVisible();
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrCancel);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte wählen Sie mindestens eine Auftragsposition zur Übernahme aus.")));
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
}

TEST_F(AufOffPos, BlockedAndCancelledPositionsAreNeverListed)
{
    auftrag(100, "10001", "Auftrag");
    auftrag(200, "10001", "Mengenkontrakt", "J");
    auftrag(300, "10001", "Reklamationsauftrag");
    auftrag(400, "10001", "Reparaturauftrag");
    // Per order there is one plain position, one blocked and open, one cancelled and delivered,
    // and one with another TYP. Status "N" alone would therefore let the blocked one through and
    // "J" the cancelled one, so both status filters put the exclusion to the test.
    for (int a : {100, 200, 300, 400}) {
        position(a + 1, a, 1, "A1");
        position(a + 2, a, 2, "A2", "Sperre");
        position(a + 3, a, 3, "A3", "Storno", "A", true);
        position(a + 4, a, 4, "A4", "Geprüft", "A", true);
    }
    TFAufOffPos* f = picker();
    // Six kinds times three status values make 18 searches on one dialog; the trace names the
    // failing pair.
    for (int art : {-1, 0, 1, 2, 3, 4})
        for (const char* status : {"X", "N", "J"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(art).arg(QLatin1String(status)).toStdString());
            suchen(f, art, status);
            for (const QString& z : zeilen(f))
                EXPECT_FALSE(z.endsWith(QLatin1String("/2")) || z.endsWith(QLatin1String("/3"))) << z.toStdString();
        }
}

TEST_F(AufOffPos, FiltersSelectTheirPositions)
{
    // Orders 300 to 500 take the default RAKZ 'N' and so count as normal orders too, while order
    // 200 with 'J' doesn't.
    auftrag(100, "10001", "Auftrag", "N", "B-1", 1);
    auftrag(200, "10002", "Mengenkontrakt", "J", "O'Neil");
    auftrag(300, "10001", "Interne Reklamation");
    auftrag(400, "10002", "Reparaturauftrag");
    auftrag(500, "10002", "Reklamationsauftrag");
    position(101, 100, 1, "WELLE");
    position(102, 100, 2, "TEXT", nullptr, "T");
    // PREISART 'P' is neither article nor text: 100/3 shows up under "all orders" but is dropped
    // by ArtNormal and by both type filters.
    position(103, 100, 3, "PREIS", nullptr, "P");
    position(104, 100, 4, "WE'LLE", nullptr, "A", true);
    position(201, 200, 1, "WELLE");
    position(301, 300, 1, "BOLZEN");
    position(401, 400, 1, "BOLZEN");
    position(501, 500, 1, "BOLZEN");
    TFAufOffPos* f = picker();
    // One row per case: the filter inputs, then the expected list in order sequence. An empty
    // string leaves that filter out. With "WE" as pattern, "WE%" fits WELLE and WE'LLE, which
    // gives 100/1, 100/4 and 200/1.
    const struct {
        const char* fall;
        int art;
        const char* status;
        const char* kunde;
        const char* auftrag;
        const char* artikel;
        const char* bestellnr;
        int typ;
        QStringList erwartet;
    } faelle[] = {
        {"normal orders, articles and texts", 0, "X", "", "", "", "", 0,
         {"100/1", "100/2", "100/4", "300/1", "400/1", "500/1"}},
        {"open only", 0, "N", "", "", "", "", 0, {"100/1", "100/2", "300/1", "400/1", "500/1"}},
        {"delivered only", 0, "J", "", "", "", "", 0, {"100/4"}},
        {"contracts", 1, "X", "", "", "", "", 0, {"200/1"}},
        {"complaints of both kinds", 3, "X", "", "", "", "", 0, {"300/1", "500/1"}},
        {"repairs", 4, "X", "", "", "", "", 0, {"400/1"}},
        {"all orders", -1, "X", "", "", "", "", 0,
         {"100/1", "100/2", "100/3", "100/4", "200/1", "300/1", "400/1", "500/1"}},
        {"with additional articles: as all", 2, "X", "", "", "", "", 0,
         {"100/1", "100/2", "100/3", "100/4", "200/1", "300/1", "400/1", "500/1"}},
        {"customer", -1, "X", "10002", "", "", "", 0, {"200/1", "400/1", "500/1"}},
        {"order number", -1, "X", "", "300", "", "", 0, {"300/1"}},
        {"article as pattern", -1, "X", "", "", "WE", "", 0, {"100/1", "100/4", "200/1"}},
        {"article with a quote", -1, "X", "", "", "WE'L", "", 0, {"100/4"}},
        {"order number of the customer with a quote", -1, "X", "", "", "", "O'N", 0, {"200/1"}},
        {"articles only", -1, "X", "", "100", "", "", 1, {"100/1", "100/4"}},
        {"texts only", -1, "X", "", "100", "", "", 2, {"100/2"}},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        // Every field is set in each case, also to empty, because the same dialog is used
        // throughout and an old value would narrow the next search.
        f->tKundenNr->setText(QLatin1String(c.kunde));
        f->tAuftragNr->setText(QLatin1String(c.auftrag));
        f->edArtikelNr->setText(QString::fromUtf8(c.artikel));
        f->edBestellnr->setText(QString::fromUtf8(c.bestellnr));
        // The type is set by index, which relies on the entries standing in the order of the
        // Artikeltyp values 0 to 2.
        f->cbAuftragsart->setCurrentIndex(c.typ);
        suchen(f, c.art, c.status);
        EXPECT_EQ(zeilen(f), c.erwartet);
        EXPECT_EQ(f->ip_AufPos->Title(), QStringLiteral("Auftragspositionen [Anzahl: %1]").arg(c.erwartet.size()));
    }
    // The cases with a quote in the filter must not have led to an error report either.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // the delivery address by its short name
    f->tKundenNr->setText(QStringLiteral("10001"));
    f->tAuftragNr->clear();
    f->edArtikelNr->clear();
    f->edBestellnr->clear();
    f->cbAuftragsart->setCurrentIndex(0);
    // The popup is opened and closed before the entries are counted, with customer 10001 already
    // in its field; the one entry expected is the address from SetUp.
    f->lcLieferadresse->showPopup();
    f->lcLieferadresse->hidePopup();
    ASSERT_EQ(f->lcLieferadresse->count(), 1);
    f->lcLieferadresse->setCurrentIndex(0);
    suchen(f, -1);
    // Order 300 belongs to the same customer but has no delivery address, so only the four
    // positions of order 100 remain.
    EXPECT_EQ(zeilen(f), QStringList({QStringLiteral("100/1"), QStringLiteral("100/2"), QStringLiteral("100/3"),
                                      QStringLiteral("100/4")}));
}

TEST_F(AufOffPos, ExactOrPatternAsTheFilterSettingSays)
{
    auftrag(100, "10001", "Auftrag");
    position(101, 100, 1, "WELLE");
    position(102, 100, 2, "WELLE-2");
    TFAufOffPos* f = picker();
    f->edArtikelNr->setText(QStringLiteral("WELLE"));
    // With "N" the text is compared exactly, so WELLE-2 is left out.
    _dataGlobal->Filter_Automatisch_mit_Joker = QStringLiteral("N");
    suchen(f, -1);
    EXPECT_EQ(zeilen(f), QStringList({QStringLiteral("100/1")}));
    // A "%" typed by the user still makes the text a pattern under "N".
    f->edArtikelNr->setText(QStringLiteral("WELLE%"));
    suchen(f, -1);
    EXPECT_EQ(zeilen(f), QStringList({QStringLiteral("100/1"), QStringLiteral("100/2")}));
    // With "J" the "%" is added automatically, so plain WELLE finds both again.
    _dataGlobal->Filter_Automatisch_mit_Joker = QStringLiteral("J");
    f->edArtikelNr->setText(QStringLiteral("WELLE"));
    suchen(f, -1);
    EXPECT_EQ(zeilen(f), QStringList({QStringLiteral("100/1"), QStringLiteral("100/2")}));
}

TEST_F(AufOffPos, NumbersThatAreNoNumbersAreRefused)
{
    auftrag(100, "10001", "Auftrag");
    position(101, 100, 1, "WELLE");
    TFAufOffPos* f = picker();
    // A search that finds a row comes first, so the empty list below proves that a refused filter
    // also clears the old result.
    suchen(f, -1);
    ASSERT_EQ(zeilen(f).size(), 1);
    for (auto [feld, text] : {std::pair{f->tAuftragNr, "1 or 1=1"}, std::pair{f->tKundenNr, "1' or '1'='1"}}) {
        // Both fields are cleared first so that only the one under test can cause the refusal.
        f->tAuftragNr->clear();
        f->tKundenNr->clear();
        feld->setText(QLatin1String(text));
        m_boxen->clear();
        suchen(f, -1);
        EXPECT_TRUE(zeilen(f).isEmpty());
        // The title without a count tells a refused search from one that ran and found nothing,
        // which would show a number.
        EXPECT_EQ(f->ip_AufPos->Title(), QStringLiteral("Auftragspositionen"));
        EXPECT_EQ(m_boxen->count(), 1);
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(AufOffPos, SortOrderFollowsTheSetting)
{
    auftrag(100, "10002", "Auftrag");
    auftrag(200, "10001", "Auftrag");
    // Order 100 has the earlier date but the higher customer and article number. Date and order
    // number therefore put it first, customer and article put order 200 first.
    position(101, 100, 1, "B", nullptr, "A", false, "2025-01-01");
    position(201, 200, 1, "A", nullptr, "A", false, "2025-02-01");
    const struct {
        const char* einstellung;
        QStringList erwartet;
    } faelle[] = {
        {"", {"100/1", "200/1"}},           // Termin
        {"Auftrag", {"100/1", "200/1"}},
        {"Kunde", {"200/1", "100/1"}},
        {"ArtikelNr", {"200/1", "100/1"}},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.einstellung);
        // The setting is changed before the picker is created, and each case gets a new picker, so
        // that it starts with this setting.
        _dataGlobal->SORTIERUNG_AUFOFFPOS = QLatin1String(c.einstellung);
        TFAufOffPos* f = picker();
        // suchen() can't be used here: it checks rbSortAuftrag and would override the order under
        // test.
        f->cbArt->setCurrentIndex(f->cbArt->findData(-1));
        f->_SucheStarten();
        EXPECT_EQ(zeilen(f), c.erwartet);
    }
}

class AufOffPosLieferanten : public AufOffPos {
protected:
    void lieferant(int nr, const char* suchname)
    {
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (%1, '%2', '%2 GmbH')")
                 .arg(nr)
                 .arg(QLatin1String(suchname)));
    }
    void artikel(int nummer, const char* nr, int lieferant)
    {
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, LIEFERANT) values (%1, '%2', %3)")
                 .arg(nummer)
                 .arg(QLatin1String(nr))
                 .arg(lieferant));
    }
    static QList<int> lieferanten(TFAufOffPos* f)
    {
        QList<int> l;
        // The loop moves the record pointer and leaves it at the end, so a test has to position
        // the dataset again before reading a field.
        for (f->MemTbl_Lieferanten->first(); !f->MemTbl_Lieferanten->eof(); f->MemTbl_Lieferanten->next())
            l << f->MemTbl_Lieferanten->fieldByName(QStringLiteral("LIEFNR")).asInteger();
        return l;
    }
};

TEST_F(AufOffPosLieferanten, SuppliersOfTheListedArticles)
{
    lieferant(7, "STAHL");
    lieferant(3, "GUSS");
    // Supplier 9 has no article and no purchase price, so it must not turn up in the lists below.
    lieferant(9, "FREMD");
    artikel(1, "WELLE", 7);
    artikel(2, "BOLZEN", 7);
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, LIEFERANTENNR) values (1, 'BOLZEN', 3)"));
    // Supplier 7 is already the supplier of BOLZEN in ARTIKEL; this price checks that it is still
    // listed only once.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, LIEFERANTENNR) values (2, 'BOLZEN', 7)"));
    auftrag(100, "10001", "Auftrag");
    position(101, 100, 1, "WELLE");
    auftrag(200, "10001", "Auftrag");
    position(201, 200, 1, "BOLZEN");

    // one supplier: ticked at once
    TFAufOffPos* f = picker();
    // The flag has to be set before the search, as the search fills the supplier list.
    f->MitLieferantenauswahl = true;
    f->tAuftragNr->setText(QStringLiteral("100"));
    suchen(f, -1);
    EXPECT_EQ(lieferanten(f), QList<int>({7}));
    EXPECT_EQ(f->GewaehlterLieferant, 7);
    EXPECT_EQ(f->ip_AuswahlLieferant->Title(), QStringLiteral("Auswahl Lieferant [Anzahl: 1]"));

    // two suppliers: from the articles first, then from the purchase prices,
    // none ticked; going on without one asks
    f->tAuftragNr->clear();
    suchen(f, -1);
    // Both articles name supplier 7, which appears once; the prices then add 3, and their 7 is not
    // repeated.
    EXPECT_EQ(lieferanten(f), QList<int>({7, 3}));
    EXPECT_EQ(f->GewaehlterLieferant, -1);
    // A position has to be ticked first, or btOKClick would stop at the missing positions and
    // never ask about the supplier.
    f->brAufpos->SetSelectedByIndex(0, true);
    // The answer is laid down before the call that opens the question; mrCancel stands for
    // declining.
    m_boxen->answer(mv::vcl::mrCancel);
    EXPECT_FALSE(f->btOKClick());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ohne Lieferantenauswahl")));

    // one choice at most
    f->Lieferant_Waehlen(2, true);
    EXPECT_EQ(f->GewaehlterLieferant, 3);
    f->Lieferant_Waehlen(1, true);
    EXPECT_EQ(f->GewaehlterLieferant, 7);
    // Ticking record 1 has to take the mark off record 2 in the data as well, not just change
    // GewaehlterLieferant.
    f->MemTbl_Lieferanten->setRecNo(2);
    EXPECT_EQ(f->MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).asString(), QStringLiteral("N"));
    f->Lieferant_Waehlen(1, false);
    EXPECT_EQ(f->GewaehlterLieferant, -1);

    // a supplier added by hand is appended ticked, also when listed already
    f->Lieferant_Hinzufuegen(7);
    EXPECT_EQ(lieferanten(f), QList<int>({7, 3, 7}));
    EXPECT_EQ(f->GewaehlterLieferant, 7);
    // No search has run since the position was ticked, so that tick still counts. With a supplier
    // chosen, the takeover succeeds.
    EXPECT_TRUE(f->btOKClick());

    // no positions: no supplier
    f->tAuftragNr->setText(QStringLiteral("999"));
    suchen(f, -1);
    EXPECT_TRUE(lieferanten(f).isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
