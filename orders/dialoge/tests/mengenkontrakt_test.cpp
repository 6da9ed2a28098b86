/*
 * Drives two order dialogs against the test database: the picker for quantity contracts and the
 * list of their call-offs. Each test starts from the same rows, which SetUp inserts through kopf
 * and pos, so the expected lists and sums can be worked out by hand. A dialog is filled through
 * its own edit fields, read again with _Aktualisieren and compared by grid rows, panel texts and
 * message boxes. Whatever has to happen while a dialog is modal sits in a callback installed as
 * modal driver before showModal is called.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "orders/dialoge/mengenkontrakt.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formuebergabe.h"

namespace {

using mv::vcl::Form;

// Installs a modal driver for the length of a scope. The callbacks capture locals by reference, so
// a driver has to be declared after them: it is then destroyed first and can't be called with
// locals that are gone.
struct MkTreiber {
    explicit MkTreiber(Form::ModalDriver d) { Form::setModalDriver(std::move(d)); }
    ~MkTreiber() { Form::setModalDriver(nullptr); }
};

// two customers; contracts 100 (customer 10001: WELLE 100 ordered, 30 and
// 20 called off by orders 300 and 301; BOLZEN 10, 12 called off) and 200
// (customer 10002: WELLE 50, nothing called off)
class Mengenkontrakte : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        for (const char* k : {"10001", "10002"})
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('%1', 'KUNDE %1')").arg(QLatin1String(k)));
        kopf(100, "10001", "Mengenkontrakt", "J", "2025-01-01");
        kopf(200, "10002", "Mengenkontrakt", "J", "2025-01-02");
        kopf(300, "10001", "Abrufauftrag", "N", "2025-02-01");
        kopf(301, "10001", "Auftrag", "N", "2025-02-02");
        pos(1, 100, 1, "WELLE", 100);
        pos(2, 100, 2, "BOLZEN", 10);
        pos(3, 200, 1, "WELLE", 50);
        pos(4, 300, 1, "WELLE", 30, 100, 1);
        pos(5, 301, 1, "WELLE", 20, 100, 1);
        pos(6, 301, 2, "BOLZEN", 12, 100, 2);
        // The choice is a global that outlives a test, so it is emptied here and again in TearDown
        // to keep one test's pick out of the next.
        Auswahl_Nummer.clear();
    }
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        Auswahl_Nummer.clear();
        StammdatenTest::TearDown();
    }
    // Inserts one order head. The number fills both places of %1, so order 300 gets the purchase
    // number B300. The four texts then go in with a single arg call, which does not substitute
    // again inside a text already inserted.
    void kopf(int nr, const char* kunde, const char* typ, const char* rakz, const char* datum)
    {
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, RAKZ, BESTDATUM, BESTELLNR) values "
                            "(%1, '%2', '%3', '%4', '%5', 'B%1')")
                 .arg(nr)
                 .arg(QLatin1String(kunde), QLatin1String(typ), QLatin1String(rakz), QLatin1String(datum)));
    }
    void pos(int nummer, int auftrag, int p, const char* artikel, double menge, int ra = 0, int rapos = 0)
    {
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, PREISART, BMENGE, LIEFMENGE, "
                            "RAAUFTRAGNR, RAAUFPOS) values (%1, %2, %3, '%4', 'A', %5, 0, %6, %7)")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(p)
                 .arg(QLatin1String(artikel))
                 .arg(menge)
                 .arg(ra > 0 ? QString::number(ra) : QStringLiteral("null"),
                      rapos > 0 ? QString::number(rapos) : QStringLiteral("null")));
    }
    static QStringList zeilen(mv::comp::TwowDBGrid* g, const char* a, const char* b)
    {
        QStringList l;
        for (int i = 0; i < g->Count(); ++i)
            l << g->GetAsStringByIndex(i, QLatin1String(a)) + QLatin1Char('/') + g->GetAsStringByIndex(i, QLatin1String(b));
        l.sort();
        return l;
    }
};

TEST_F(Mengenkontrakte, PickerListsTheContractsOfTheArticle)
{
    auto* f = mv::vcl::createForm<TFMengenkontraktAuswahl>(nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Übersicht über verfügbare Mengenkontrakte"));
    f->ArtikelNr = QStringLiteral("WELLE");
    f->KundenNr = QStringLiteral("10001");
    // WELLE has 100 - 50 = 50 open on contract 100 and 50 on contract 200, so both count as open
    // and the done case stays empty. The last case holds a quote and an "or": were the text pasted
    // into the SQL, the condition would be true for both contracts instead of matching no
    // customer.
    const struct {
        const char* fall;
        const char* kunde;
        int status;  // 0 none, 1 open, 2 done
        QStringList erwartet;
    } faelle[] = {
        {"open ones of the customer", "10001", 1, {"100/1"}},
        {"every customer", "", 1, {"100/1", "200/1"}},
        {"done ones", "", 2, {}},
        {"open and done", "", 0, {"100/1", "200/1"}},
        {"a quote is a value", "1' or '1'='1", 0, {}},
    };
    MkTreiber t([&](Form&) {
        EXPECT_EQ(f->edt_KundenNr->text(), QStringLiteral("10001"));
        for (const auto& c : faelle) {
            SCOPED_TRACE(c.fall);
            f->edt_KundenNr->setText(QLatin1String(c.kunde));
            f->cbx_Status->setCurrentIndex(c.status);
            f->_Aktualisieren();
            EXPECT_EQ(zeilen(f->grd_Mengenkontrakte, "AUFTRAGNR", "AUFPOS"), c.erwartet);
            EXPECT_EQ(f->ip_Liste->Title(), QStringLiteral("Verfügbare Mengenkontrakte für Artikelnummer 'WELLE' [Anzahl: %1]")
                                                .arg(c.erwartet.size()));
        }
        // The status is still 0 from the last case, so customer 10002 leaves contract 200 as the
        // only row, and that is the one taken.
        f->edt_KundenNr->setText(QStringLiteral("10002"));
        f->_Aktualisieren();
        EXPECT_TRUE(f->Uebernehmen());
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrOk);
    EXPECT_EQ(f->Gewaehlt_AuftragNr, 200);
    EXPECT_EQ(f->Gewaehlt_AufPos, 1);
    // the called-off quantity counts on the contract
    EXPECT_EQ(scalar(QStringLiteral("select LIEFMENGE from AUFPOS where NUMMER = 1")).toDouble(), 50.0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

TEST_F(Mengenkontrakte, ADoneContractIsTakenOnlyWhenTheUserSaysSo)
{
    // BOLZEN: 12 called off of 10 ordered
    auto* f = mv::vcl::createForm<TFMengenkontraktAuswahl>(nullptr);
    f->ArtikelNr = QStringLiteral("BOLZEN");
    MkTreiber t([&](Form&) {
        f->_Aktualisieren();
        // The status filter is still as the form presets it. The open quantity is 10 - 12 = -2,
        // which makes the contract a done one, so the list is empty until status 2 is chosen.
        EXPECT_EQ(f->grd_Mengenkontrakte->Count(), 0);
        EXPECT_FALSE(f->Uebernehmen());
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es sind keine passenden Mengenkontrakte ermittelt worden.")));
        f->cbx_Status->setCurrentIndex(2);
        f->_Aktualisieren();
        // Inside the lambda a failed ASSERT leaves only the lambda; the checks after showModal
        // still run.
        ASSERT_EQ(f->grd_Mengenkontrakte->Count(), 1);
        EXPECT_EQ(f->grd_Mengenkontrakte->GetAsFloat(QStringLiteral("MENGE_OFFEN")), -2.0);
        // The answer has to be set before Uebernehmen asks its question. After a No the chosen
        // order number is still -1, the value for no choice.
        m_boxen->answer(mv::vcl::mrNo);
        EXPECT_FALSE(f->Uebernehmen());
        EXPECT_EQ(f->Gewaehlt_AuftragNr, -1);
        m_boxen->answer(mv::vcl::mrYes);
        EXPECT_TRUE(f->Uebernehmen());
    });
    f->showModal();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der ausgewählte Mengenkontrakt ist bereits erledigt.")));
    EXPECT_EQ(f->Gewaehlt_AuftragNr, 100);
    EXPECT_EQ(f->Gewaehlt_AufPos, 2);
    f->free();
}

TEST_F(Mengenkontrakte, CallOffListWithItsSums)
{
    // A QPointer turns null when its form is deleted, which is checked further down.
    QPointer<TFAbrufPos> f = mv::vcl::createForm<TFAbrufPos>(nullptr);
    const struct {
        const char* fall;
        const char* auftrag;
        const char* pos;
        QStringList erwartet;
        const char* bestellt;
        const char* geliefert;
        const char* fehlt;
    } faelle[] = {
        {"one contract position", "100", "1", {"300/1", "301/1"}, "50,00", "0,00", "50,00"},
        {"the contract", "100", "", {"300/1", "301/1", "301/2"}, "62,00", "0,00", "62,00"},
        {"every article line", "", "", {"100/1", "100/2", "200/1", "300/1", "301/1", "301/2"}, "222,00", "62,00",
         "160,00"},
        {"nothing", "200", "", {}, "0,00", "0,00", "0,00"},
        {"a filter that is no number", "100 or 1=1", "", {}, "0,00", "0,00", "0,00"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        f->edAuftragNr->setText(QLatin1String(c.auftrag));
        f->edAufPos->setText(QLatin1String(c.pos));
        f->_Aktualisieren();
        EXPECT_EQ(zeilen(f->grdMKAbrufe, "AUFTRAGNR", "AUFPOS"), c.erwartet);
        EXPECT_EQ(f->pnlBestellt->text(), QLatin1String(c.bestellt));
        EXPECT_EQ(f->pnlGeliefert->text(), QLatin1String(c.geliefert));
        EXPECT_EQ(f->pnlFehlt->text(), QLatin1String(c.fehlt));
    }
    // Comes from the last case, whose order filter is not a number: the user is told and the list
    // stays empty.
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ganze Zahlen")));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // the kinds of the contract and of the call-off's own order
    f->edAuftragNr->setText(QStringLiteral("100"));
    f->edAufPos->setText(QStringLiteral("1"));
    f->_Aktualisieren();
    // The rows are read by index from here on, so both must exist; the call-off of order 300 is
    // expected before that of 301.
    ASSERT_EQ(f->grdMKAbrufe->Count(), 2);
    EXPECT_EQ(f->grdMKAbrufe->GetAsStringByIndex(0, QStringLiteral("RA_AUFTRAGTYP")), QStringLiteral("Mengenkontrakt"));
    EXPECT_EQ(f->grdMKAbrufe->GetAsStringByIndex(0, QStringLiteral("RA_AUFTRAGTYP1")), QStringLiteral("Abrufauftrag"));
    EXPECT_EQ(f->grdMKAbrufe->GetAsStringByIndex(1, QStringLiteral("RA_AUFTRAGTYP1")), QStringLiteral("Auftrag"));

    Auswahl_Nummer = QStringLiteral("x");
    MkTreiber t([&](Form&) { f->btn_NeuerAbrufauftrag->click(); });
    f->showModal();
    EXPECT_EQ(_Auswahl_Von(f.data()).Nummer, QStringLiteral("ABRUF"));
    // Carries out the deferred deletion of the closed form. The choice had to be read before this,
    // as the form is gone afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);

    QPointer<TFAbrufPos> g = mv::vcl::createForm<TFAbrufPos>(nullptr);
    // Replaces the driver set by t, which is still in scope; showModal now clicks the close button
    // instead.
    MkTreiber t2([&](Form&) { g->btn_Schliessen->click(); });
    g->showModal();
    // Posted deletions are not sent here, so the form is expected to be still there and can be
    // asked for its choice.
    ASSERT_TRUE(g);
    EXPECT_FALSE(_Auswahl_Von(g.data()).Gewaehlt);
}

} // namespace
