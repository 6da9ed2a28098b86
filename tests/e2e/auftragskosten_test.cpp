// The actual costs of an order position as the demo user meets them: the
// angles of Gamma's order 26003 have material (20 units at 4.50), a set-up
// (15) and a bending stretch (45) booked. The order overview, the order form
// and the article's cost development show them.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "articles/artikelform/fartikel.h"
#include "articles/reiter/fkostenentwicklung.h"
#include "components/grid/dbgrid.h"
#include "components/grid/datalink.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/uebersicht/foffkundauf2.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

using Auftragskosten = mv::e2e::Installation;

// The expected percentages are worked out from the database's own material costs plus the booked
// times, then compared with what the overview's grid holds for both positions of the order.
TEST_F(Auftragskosten, DieUebersichtZeigtDieGebuchtenFertigungskosten)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Auftragsübersicht")});
    auto* f = fenster<TFOffKundAuf2>();
    ASSERT_NE(f, nullptr);
    f->BtStarten->click();
    mv::vcl::processMessages();
    auto& link = f->wowGridAuftrag->DataLink();
    // Keyed by position number, so the checks do not depend on how the overview sorts its rows.
    QMap<int, double> prozent;
    for (int i = 0; i < link.RecordCount(); ++i)
        if (link.GetAsStringByRecNo(i, QStringLiteral("AUFTRAGNR")) == QLatin1String("26003"))
            prozent.insert(link.GetAsStringByRecNo(i, QStringLiteral("AUFPOS")).toInt(),
                           link.GetAsFloatByRecNo(i, QStringLiteral("BERGESAMTKOSTPROZ")));
    // A missing key would read as 0 from the map, so the row's presence is checked first; the
    // message tells how many rows were loaded.
    ASSERT_TRUE(prozent.contains(1)) << link.RecordCount();
    // the article's material costs for the delivered quantity and the set-up
    // and production booked on the position (15 + 45), in percent of the
    // ordered 900; the second position has nothing booked
    const double material =
        wert(QStringLiteral("select coalesce(m.WERT, 0) from AUFPOS a left join ART_GET_MATERIALKOSTEN(a.ARTIKELNR, "
                            "a.LIEFMENGE) m on (1 = 1) where a.AUFTRAGNR = 26003 and a.AUFPOS = 1 and a.PREISART = 'A'"))
            .toDouble();
    // Percent of 900 is x / 900 * 100, which is x / 9. With material costs of 0 this gives 60 / 9
    // = 6.67.
    EXPECT_NEAR(prozent.value(1), (material + 60) / 9, 1e-9);
    const double material2 =
        wert(QStringLiteral("select coalesce(m.WERT, 0) from AUFPOS a left join ART_GET_MATERIALKOSTEN(a.ARTIKELNR, "
                            "a.LIEFMENGE) m on (1 = 1) where a.AUFTRAGNR = 26003 and a.AUFPOS = 2 and a.PREISART = 'A'"))
            .toDouble();
    // The same sum for an order value of 160.99, without the 60, since those times belong to the
    // first position.
    EXPECT_NEAR(prozent.value(2), material2 / (160.99 / 100), 1e-9);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// Unlike the overview, the form counts the material booked on the position, 20 * 4.50 = 90, so its
// share is (90 + 60) / 900 whatever has been delivered.
TEST_F(Auftragskosten, DasAuftragsformularZeigtDieKostenInProzentDesBestellwerts)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    auftrag->edt_suchtxt->setText(QStringLiteral("26003"));
    mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(auftrag->Auftragsnummer(), 26003);
    mv::db::Query* q = auftrag->QAufpos;
    ASSERT_TRUE(q->active());
    QMap<int, int> prozent;
    // Walks the form's own position query from the first row to the end, which also moves the
    // form's current position; read as integers, the percentages arrive as whole numbers.
    for (q->first(); !q->eof(); q->next())
        prozent.insert(q->fieldByName(QStringLiteral("AUFPOS")).asInteger(),
                       q->fieldByName(QStringLiteral("OIGESAMTKOSTEN_PROZENT")).asInteger());
    // 150 of the ordered 900: 16.7 %, shown as 17; nothing booked: 0
    EXPECT_EQ(prozent.value(1), 17);
    EXPECT_EQ(prozent.value(2), 0);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// The booked amounts are checked one by one and then as a sum and a unit cost, so a failure shows
// which part of the calculation went wrong.
TEST_F(Auftragskosten, DieKostenentwicklungDesArtikelsZeigtMaterialUndFertigung)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Artikel")});
    auto* artikel = fenster<TFArtikel>();
    ASSERT_NE(artikel, nullptr);
    artikel->_Artikel_Anzeigen(QStringLiteral("WINKEL-40"));
    mv::vcl::processMessages();
    // The page is looked up by its object name, so renaming it in the form makes the test stop
    // here.
    auto* seite = artikel->findChild<QWidget*>(QStringLiteral("aop_Kostenentwicklung"));
    ASSERT_NE(seite, nullptr);
    artikel->aopgr_Artikel->setCurrentWidget(seite);
    mv::vcl::processMessages();
    auto* reiter = qobject_cast<TFArtikel_Kostenentwicklung*>(artikel->Reiter(QStringLiteral("TFArtikel_Kostenentwicklung")));
    ASSERT_NE(reiter, nullptr);
    mv::db::Query* q = reiter->qry_Kostenentwicklung;
    ASSERT_TRUE(q->active());
    // The cost checks run only for rows of this order; without the flag, a list lacking the order
    // would pass unchecked.
    bool gefunden = false;
    for (q->first(); !q->eof(); q->next()) {
        if (q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger() != 26003)
            continue;
        gefunden = true;
        EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("MATERIALKOSTEN")).asDouble(), 90);
        EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("FERTKOSTENIST")).asDouble(), 60);
        // Material 90 plus production 60 makes 150, and the unit cost below follows from it: 150 /
        // 500 = 0.3.
        EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("GESAMTKOSTENIST")).asDouble(), 150);
        // nothing delivered: per ordered unit (500)
        EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("ISTKOSTEN_PRO_EINHEIT")).asDouble(), 0.3);
    }
    EXPECT_TRUE(gefunden);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
