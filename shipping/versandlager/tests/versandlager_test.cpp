// The dispatch store: pallet notes of order positions with one delivery
// address each, and the delivery note made from pallet notes of one customer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "shipping/daten/tests/lieferscheintest.h"
#include "shipping/versandlager/fversandlager.h"
#include "shipping/versandlager/versandlager.h"

namespace {

using namespace versandlager;
using Versandlager = mv::testing::LieferscheinTest;

// Needs no database: it reads only the text and the bound values that the two query builders
// return.
TEST(VersandlagerAbfragen, FiltersAreBoundAndPositionsFilteredByState)
{
    TFilter f;
    // Text that is no whole number is bound as -1 instead of dropping the filter, so a mistyped
    // number does not list the whole table.
    f.Nummer = QStringLiteral("7x");
    f.Kunde = 10001;
    const TAbfrage a = _Paletten(f);
    EXPECT_EQ(a.Werte.value(QStringLiteral("NUMMER")).toInt(), -1);
    EXPECT_EQ(a.Werte.value(QStringLiteral("KUNDE")).toInt(), 10001);
    // Geliefert has not been set up to here, so this N is the default that TFilter brings along.
    EXPECT_EQ(a.Werte.value(QStringLiteral("GELIEFERT")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(a.Sql.endsWith(QStringLiteral(" order by P.NUMMER")));
    // X means no choice: only J and N are taken as a filter, so no value may be bound for it.
    f.Geliefert = QStringLiteral("X");
    EXPECT_FALSE(_Paletten(f).Werte.contains(QStringLiteral("GELIEFERT")));

    // The fragments are compared letter for letter, brackets and trailing blank included, so a
    // reformatted condition in _Positionen fails here even if it means the same.
    const struct {
        Positionsfilter filter;
        const char* teil;
    } faelle[] = {{Positionsfilter::Geliefert, "and (PP.GELIEFERT = 'J') "},
                  {Positionsfilter::Teilgeliefert, "and ((PP.MENGE <> PP.GESMENGE) and (PP.GELIEFERT = 'N')) "}};
    for (const auto& fall : faelle)
        EXPECT_TRUE(_Positionen(5, fall.filter).Sql.contains(QString::fromLatin1(fall.teil)));
    // This works as a check because the query selects PP.* and names the column nowhere else;
    // listing GELIEFERT in the select part would break it.
    EXPECT_FALSE(_Positionen(5, Positionsfilter::Alle).Sql.contains(QStringLiteral("GELIEFERT")));
}

TEST_F(Versandlager, APalletNoteTakesTheFirstOrdersAddressAndRefusesAnotherOne)
{
    mv::db::Transaction* t = m_tr.get();
    const int p = _Palettenschein_Neu(t, QStringLiteral("TESTER"));
    ASSERT_GT(p, 0);
    _Kunde_Setzen(t, p, 10001);
    // wertOder(0) folds a refusal into 0, so the assertion below catches it together with the 0
    // for a missing article line.
    const int pos = _Position_Hinzufuegen(t, p, 500, 1, QStringLiteral("TESTER")).wertOder(0);
    ASSERT_GT(pos, 0);
    // the order without delivery address: its main address
    EXPECT_EQ(scalar(QStringLiteral("select NAME || '|' || STRASSE || '|' || PLZ_ORT from PALETTENSCHEIN where NUMMER = %1")
                         .arg(p))
                  .toString(),
              QStringLiteral("Muster GmbH|Hauptstr. 1|D 12345 Stadt"));
    // The position has 10 ordered; MENGE 6 is what remains after the 4 already delivered, GESMENGE
    // keeps the 10, and a fresh position starts undelivered.
    EXPECT_EQ(scalar(QStringLiteral("select MENGE || '/' || GESMENGE || '/' || GELIEFERT from PALETTENSCHEIN_POS where "
                                    "NUMMER = %1")
                         .arg(pos))
                  .toString(),
              QStringLiteral("6/10/N"));
    // an order delivered elsewhere does not go on this pallet
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-6"), QStringLiteral("Lager Nord"));
    position(60, 600, 1, QStringLiteral("A-1"), 2, 0);
    const TErgebnis<int> andere = _Position_Hinzufuegen(t, p, 600, 1, QStringLiteral("TESTER"));
    EXPECT_EQ(andere.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(andere.Meldung(),
              QStringLiteral("Der Auftrag Nummer 600 hat eine andere Lieferadresse und wird nicht übernommen."));
    // The refused order must leave the note as it was, with the first position alone.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENSCHEIN_POS where PALETTENSCHEINNUMMER = %1").arg(p)), 1);
    // the quantity as typed
    _Position_Menge_Setzen(t, pos, 4);
    EXPECT_EQ(scalar(QStringLiteral("select MENGE from PALETTENSCHEIN_POS where NUMMER = %1").arg(pos)).toInt(), 4);
    // the questions the window asks first; the service itself shows nothing
    EXPECT_EQ(_Palettenschein_Loeschen_Frage(p),
              QStringLiteral("Soll die Palette Nr. %1 und alle Positionen gelöscht werden?").arg(p));
    EXPECT_EQ(_Position_Entfernen_Frage(500), QStringLiteral("Soll der Auftrag Nummer 500 von der Palette entfernt werden?"));
    EXPECT_EQ(m_boxen->count(), 0);
    // deleting the note takes its positions
    _Palettenschein_Loeschen(t, p);
    // Counts the whole table, so it holds only while no other pallet note in the test data has
    // positions.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENSCHEIN_POS")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENSCHEIN where NUMMER = %1").arg(p)), 0);
}

// Notes a and b belong to customer 10001 and hold one position each of order 500; c belongs to
// 10002 and stays empty. The window has to refuse the mix of customers and then merge a and b.
TEST_F(Versandlager, PalletNotesOfOneCustomerBecomeOneDeliveryNote)
{
    mv::db::Transaction* t = m_tr.get();
    position(2, 500, 2, QStringLiteral("A-1"), 3, 0);
    const int a = _Palettenschein_Neu(t, QStringLiteral("TESTER"));
    const int b = _Palettenschein_Neu(t, QStringLiteral("TESTER"));
    const int c = _Palettenschein_Neu(t, QStringLiteral("TESTER"));
    _Kunde_Setzen(t, a, 10001);
    _Kunde_Setzen(t, b, 10001);
    _Kunde_Setzen(t, c, 10002);
    ASSERT_GT(_Position_Hinzufuegen(t, a, 500, 1, QStringLiteral("TESTER")).wertOder(0), 0);
    ASSERT_GT(_Position_Hinzufuegen(t, b, 500, 2, QStringLiteral("TESTER")).wertOder(0), 0);

    auto* f = new TFVersandLager();
    f->cb_Geliefert->setCurrentIndex(0);
    f->AdvGlowBtn_AktualisierenClick();
    // The list is sorted by NUMMER, and the rows addressed below rely on it: row 0 is a, row 1 is
    // b, row 2 is c.
    ASSERT_EQ(f->Paletten().size(), 3);
    EXPECT_EQ(f->lbl_Paletten->text(), QStringLiteral("Paletten [Anzahl: 3]"));
    // one mark is not a pallet to add orders to
    f->grd_Paletten->item(0, 0)->setCheckState(Qt::Checked);
    f->btn_AuftragHinzufuegenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie eine Palette aus."));
    // two customers are refused
    f->grd_Paletten->item(2, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(f->AdvGlowBtn_NeuerLieferscheinClick(), 0);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Bitte wählen Sie für die Erstellung eines Lieferscheins")));
    f->grd_Paletten->item(2, 0)->setCheckState(Qt::Unchecked);
    f->grd_Paletten->item(1, 0)->setCheckState(Qt::Checked);
    // The answer is laid in before the click, because the click returns only with the finished
    // number.
    m_boxen->answer(mv::vcl::mrYes);
    const int ls = f->AdvGlowBtn_NeuerLieferscheinClick();
    ASSERT_GT(ls, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // One delivery note line per pallet position: order position 1 from a and position 2 from b.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENSCHEIN_POS where LIEFERSCHEINNR = %1 and GELIEFERT = 'J'")
                         .arg(ls)),
              2);
    // the refresh after it finds both notes delivered, the empty one not
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENSCHEIN where GELIEFERT = 'J'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN where NUMMER = %1").arg(c)).toString(),
              QStringLiteral("N"));
    f->free();
}

} // namespace
