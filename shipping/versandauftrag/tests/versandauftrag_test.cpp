/*
 * Drives the shipping order's data module and its load carrier functions against a test database
 * and checks the rows, quantities and answers they leave. The usual path creates an order, takes
 * delivery note 900 in as open positions, creates a package and then a packaging unit in it, and
 * packs open positions into that unit; later steps need the row numbers earlier ones return.
 * Packing lowers the open quantity, even below 0, and taking out raises it again. Failing steps
 * mostly answer with a kind, a message and a detail, and many cases also check that no box or
 * problem report appears. Triggers and dropped tables or columns provoke the failures.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data/aenderungen.h"
#include "core/data/testing/werterledigt.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandauftrag/ladungstraeger.h"
#include "shipping/versandauftrag/tests/versandauftragtest.h"

using mv::testing::VersandauftragTest;

// The order keeps its own copy of the customer and delivery address. _Get_Versandauftrag answers
// on two levels: whether the read worked, and as its value whether the order exists.
// wertOder(false) folds both into one check, which is enough wherever the order must be there.
TEST_F(VersandauftragTest, NewOrderCopiesCustomerAndDeliveryAddress)
{
    const int nr = neuerAuftrag();
    ASSERT_GT(nr, 0);
    TVersandauftragKopf k;
    ASSERT_TRUE(m_va->_Get_Versandauftrag(nr, k).wertOder(false));
    EXPECT_EQ(k.KundeNummer, 10001);
    EXPECT_EQ(k.KundeName, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(k.KundePlzOrt, QStringLiteral("D 12345 Stadt"));
    EXPECT_EQ(k.KundeLieferant, QStringLiteral("L-77"));
    EXPECT_EQ(k.LieferungName, QStringLiteral("Muster Lager"));
    EXPECT_EQ(k.LieferungPlzOrt, QStringLiteral("D 12399 Stadt"));
    EXPECT_FALSE(k.Geloescht);
    // The creation date comes back as text in day.month.year form, so it is compared as text.
    EXPECT_EQ(k.ErstelltAm, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    // later changes of the customer do not reach the order
    exec(QStringLiteral("update KUNDEN set NAME = 'Neu AG' where KUNDENNR = '10001'"));
    ASSERT_TRUE(m_va->_Get_Versandauftrag(nr, k).wertOder(false));
    EXPECT_EQ(k.KundeName, QStringLiteral("Muster GmbH"));

    // the deleted mark can be set and taken back
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(nr, true));
    ASSERT_TRUE(m_va->_Get_Versandauftrag(nr, k).wertOder(false));
    EXPECT_TRUE(k.Geloescht);
    // Marking also fills the time column SY_GELOESCHT_AM, which is read from the table directly.
    EXPECT_FALSE(scalar(QStringLiteral("select SY_GELOESCHT_AM from VERSANDAUF where NUMMER = %1").arg(nr)).isNull());
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(nr, false));
    ASSERT_TRUE(m_va->_Get_Versandauftrag(nr, k).wertOder(false));
    EXPECT_FALSE(k.Geloescht);

    // A number without an order is a successful answer holding false, not a failure. ok() is
    // therefore asserted first, and only then is the value looked at.
    const TErgebnis<bool> fehlt = m_va->_Get_Versandauftrag(nr + 1000, k);
    ASSERT_TRUE(fehlt.ok());
    EXPECT_FALSE(*fehlt);
    EXPECT_NE(m_va->_Get_Versandauftrag_ID(), nr);
    EXPECT_TRUE(berichte().isEmpty());
}

// Abgelehnt means the routine itself turned the request down; Fehler, in the cases further down,
// means a statement failed. The lookup comes before the creation, so a refusal here leaves
// VERSANDAUF empty.
TEST_F(VersandauftragTest, MissingDeliveryAddressIsToldAndMakesNoOrder)
{
    TVersandauftragDaten d;
    // refused: answered, no box without a window
    const TErgebnis<> r = m_va->_Get_KundenDaten(99, d);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es konnten keine gültigen Kunden- und\r\nLieferadressdaten gefunden werden."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF")), 0);
}

// Note 900 has five positions. The first take-in writes five open positions; the second finds them
// there, refuses the five and adds no row, so the table still holds 5 and not 10.
TEST_F(VersandauftragTest, NoteBecomesOpenPositionsOnce)
{
    const int nr = neuerAuftrag();
    const TErgebnis<TLieferscheinHinzufuegen> erst = m_va->_Lieferschein_Hinzufuegen(nr, 900);
    ASSERT_TRUE(erst.ok()) << erst.Meldung().toStdString();
    EXPECT_EQ(erst->Positionen, 5);
    EXPECT_EQ(erst->Abgelehnt, 0);
    // _Hinzufuegen_Meldung turns the counts into the user's sentence: empty when nothing was
    // refused, one wording when the whole note was refused, and another naming the number when
    // only a part was.
    EXPECT_TRUE(T_dataVersandauftrag::_Hinzufuegen_Meldung(900, *erst).isEmpty());
    const auto offen = m_va->_Get_OffenePositionen(nr).wertOder({});
    ASSERT_EQ(offen.size(), 5);
    EXPECT_EQ(offen[0].value(QStringLiteral("ARTIKELNR")).toString(), QStringLiteral("A-1"));
    EXPECT_EQ(offen[0].value(QStringLiteral("AENDERUNGSINDEX")).toString(), QStringLiteral("c"));
    EXPECT_EQ(offen[0].value(QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-1"));
    // MENGE is the position's full quantity and OFFENE_MENGE what is still unpacked; before any
    // packing the two are equal.
    EXPECT_DOUBLE_EQ(offen[0].value(QStringLiteral("MENGE")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(offen[0].value(QStringLiteral("OFFENE_MENGE")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(offen[0].value(QStringLiteral("GEWICHT")).toDouble(), 2.5);
    EXPECT_EQ(offen[4].value(QStringLiteral("LIEFERSCHEINPOS")).toInt(), 5);

    const TErgebnis<TLieferscheinHinzufuegen> nochmal = m_va->_Lieferschein_Hinzufuegen(nr, 900);
    ASSERT_TRUE(nochmal.ok()) << nochmal.Meldung().toStdString();
    // Refused positions do not make the call fail: the answer is ok and carries their count.
    EXPECT_EQ(nochmal->Abgelehnt, 5);
    EXPECT_EQ(T_dataVersandauftrag::_Hinzufuegen_Meldung(900, *nochmal),
              QStringLiteral("Es wurde keine Position von Lieferschein 900 übernommen,\r\n"
                             "da bereits alle Positionen in den offenen Positionen enthalten sind."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN")), 5);
    EXPECT_TRUE(berichte().isEmpty());
}

// Positions 1 and 3 are entered by hand first, so taking in the note refuses 2 and adds the other
// 3, again giving 5 rows. Position 3 has no order number and still counts as present.
TEST_F(VersandauftragTest, NoteWithTwoOfFivePresentReportsTwo)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(m_va->_OPos_Erzeugen(nr, QStringLiteral("A-1"), QStringLiteral("Teil"), QString(), 500, 1, 900, 1,
                                     QStringLiteral("PO-1"), 100, 100, 2.5));
    ASSERT_TRUE(m_va->_OPos_Erzeugen(nr, QStringLiteral("A-1"), QStringLiteral("Teil"), QString(), -1, -1, 900, 3,
                                     QString(), 100, 100, 2.5));
    // The -1 passed for a missing order number is stored as null, not as -1.
    EXPECT_TRUE(scalar(QStringLiteral("select AUFTRAGNR from VERSANDAUF_OFFEN where LIEFERSCHEINPOS = 3")).isNull());
    const TErgebnis<TLieferscheinHinzufuegen> e = m_va->_Lieferschein_Hinzufuegen(nr, 900);
    ASSERT_TRUE(e.ok()) << e.Meldung().toStdString();
    EXPECT_EQ(e->Abgelehnt, 2);
    EXPECT_EQ(T_dataVersandauftrag::_Hinzufuegen_Meldung(900, *e),
              QStringLiteral("Es wurde(n) 2 Position(en) von Lieferschein 900 nicht übernommen,\r\n"
                             "da diese bereits in den offenen Positionen enthalten ist (sind)."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN")), 5);
}

// Follows one open position through packing, changing and taking out: 100 - 60 = 40, - 40 = 0, -
// 15 = -15, then back to 100 once the packed rows are gone.
TEST_F(VersandauftragTest, PackingMovesTheOpenQuantity)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int offen = offenePosition(nr, 900, 1);
    const int ps = m_va->_Packstueck_Erzeugen(nr, 0);
    const int pm = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, ps);
    ASSERT_GT(pm, 0);

    ASSERT_TRUE(m_va->_OPos_Packen(offen, ps, pm, 60));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS where PACKMITTEL_NUMMER = %1").arg(pm)), 1);
    // Packing this way leaves the usage kind blank; the check accepts null as well as spaces,
    // since both give an empty text after trimming.
    EXPECT_TRUE(scalar(QStringLiteral("select VDA_VERWENDUNG_ART from VERSANDAUF_POS")).toString().trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 40);
    ASSERT_TRUE(m_va->_OPos_Packen(offen, ps, pm, 40));
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 0);
    // Nothing is open any more, yet packing is allowed: the open quantity goes below 0 instead of
    // the call being refused.
    ASSERT_TRUE(m_va->_OPos_Packen(offen, ps, pm, 15));
    EXPECT_DOUBLE_EQ(offeneMenge(offen), -15);

    // a changed quantity moves by the difference, taking out gives it back
    const int zuletzt = scalar(QStringLiteral("select max(NUMMER) from VERSANDAUF_POS")).toInt();
    // The last row goes from 15 to 5, so 10 are given back: -15 + 10 = -5.
    ASSERT_TRUE(m_va->_PackmittelPos_Update_Menge(zuletzt, 5));
    EXPECT_DOUBLE_EQ(offeneMenge(offen), -5);
    // _OPos_Packen writes a new row on every call here, even for the same unit, so there are
    // three: 60, 40 and 5. _Einbuchen, tested further down, adds to the unit's existing row
    // instead.
    EXPECT_EQ(m_va->_Get_Anzahl_Pos_Packmittel(pm), 3);
    EXPECT_EQ(m_va->_Get_Anzahl_Pos_Packstueck(ps), 3);
    // Removing the three rows returns 60 + 40 + 5 = 105, and -5 + 105 = 100. A failed read would
    // give an empty list and skip the loop; the row count after it would then show that.
    for (const QVariantMap& z : m_va->_Get_LiefPos_Verteilung_Packstuecke(900, 1).wertOder({})) {
        EXPECT_EQ(z.value(QStringLiteral("LFDNR")).toInt(), 1);
        ASSERT_TRUE(m_va->_PackmittelPos_Loeschen(z.value(QStringLiteral("NUMMER")).toInt()));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS")), 0);
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 100);
    // other open positions were never touched
    EXPECT_DOUBLE_EQ(offeneMenge(offenePosition(nr, 900, 3)), 100);
    EXPECT_TRUE(berichte().isEmpty());
}

// An open position may come from an order alone: the note number and note position are -1, and
// order 500, position 4 identifies it. Packing 10 must still find the right open position, 30 - 10
// = 20.
TEST_F(VersandauftragTest, OrderPositionWithoutNoteIsMatchedByItsOrder)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(m_va->_OPos_Erzeugen(nr, QStringLiteral("A-1"), QStringLiteral("Teil"), QString(), 500, 4, -1, -1,
                                     QString(), 30, 30, 2.5));
    const int offen = scalar(QStringLiteral("select NUMMER from VERSANDAUF_OFFEN")).toInt();
    const int ps = m_va->_Packstueck_Erzeugen(nr, 0);
    // The outer unit is given as 0 here where other cases pass -1; the tree below must list the
    // unit all the same.
    const int pm = m_va->_Packmittel_Erzeugen(nr, 1, 0, 0, ps);
    ASSERT_TRUE(m_va->_OPos_Packen(offen, ps, pm, 10));
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 20);
    const auto baum = m_va->_Packliste_Fuellen(nr);
    // Three lines: the package, its unit and the position. The last is labelled as an order
    // position because it has no delivery note.
    ASSERT_EQ(baum.size(), 3);
    EXPECT_EQ(baum[2].Baum, QStringLiteral("Auftragsposition"));
}

// Packages are numbered per order from the highest number in use, and removing one takes its units
// along, nested ones included.
TEST_F(VersandauftragTest, PackagesCountOnAndGoWithTheirUnits)
{
    const int nr = neuerAuftrag();
    // The selection list ends with an entry for a package still to be made, numbered one above the
    // highest. An order without packages therefore offers 01, and one with three offers 04.
    EXPECT_EQ(mv::verpackung::packstueckAuswahl(m_va->_Get_Max_Lfdnr(nr)).eintraege.last(), QStringLiteral("01 (NEU)"));
    const int p1 = m_va->_Packstueck_Erzeugen(nr, 0);
    const int p2 = m_va->_Packstueck_Erzeugen(nr, 0);
    const int p3 = m_va->_Packstueck_Erzeugen(nr, 0);
    EXPECT_EQ(scalar(QStringLiteral("select LFDNR from VERSANDAUF_PACKSTUECK where NUMMER = %1").arg(p3)).toInt(), 3);
    EXPECT_EQ(mv::verpackung::packstueckAuswahl(m_va->_Get_Max_Lfdnr(nr)).eintraege.last(), QStringLiteral("04 (NEU)"));

    const int aussen = m_va->_Packmittel_Erzeugen(nr, 2, 1, -1, p2);
    // The fourth argument is the row number of the outer unit, so the outer unit has to be created
    // first; -1 stands for none.
    const int innen = m_va->_Packmittel_Erzeugen(nr, 1, 0, aussen, p2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GEWICHT from VERSANDAUF_PACKMITTEL where NUMMER = %1").arg(aussen)).toDouble(), 20);
    EXPECT_EQ(scalar(QStringLiteral("select PACKMITTEL_OBERNUMMER from VERSANDAUF_PACKMITTEL where NUMMER = %1").arg(innen)).toInt(),
              aussen);
    // Both units belong to package 2 and the inner one refers to the outer one, yet the removal
    // clears them together.
    m_va->_Packstueck_Loeschen(nr, p2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKMITTEL")), 0);
    QStringList liste;
    // The remaining packages keep their numbers 1 and 3; the gap is not closed.
    EXPECT_EQ(m_va->_Get_Packstuecke_Liste(nr, liste), 2);
    EXPECT_EQ(liste, (QStringList{QString::number(p1), QString::number(p3)}));
    EXPECT_EQ(m_va->_Get_Anzahl_Packstuecke(nr), 2);
    // a new package still gets the highest number
    const int p4 = m_va->_Packstueck_Erzeugen(nr, 0);
    // The next number is the highest plus one, 3 + 1 = 4. Counting the two packages instead would
    // give 3 a second time.
    EXPECT_EQ(scalar(QStringLiteral("select LFDNR from VERSANDAUF_PACKSTUECK where NUMMER = %1").arg(p4)).toInt(), 4);
}

// A unit with packed goods cannot be removed, nor can the package around it. Unlike the steps that
// answer with a TErgebnis, these two removals throw, so a caller has to catch. The packed row and
// the open quantity, 100 - 10 = 90, stay as they were.
TEST_F(VersandauftragTest, UnitHoldingAPositionIsNotRemoved)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int ps = m_va->_Packstueck_Erzeugen(nr, 0);
    const int pm = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, ps);
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 1), ps, pm, 10));
    EXPECT_ANY_THROW(m_va->_Packmittel_Loeschen(nr, pm));
    EXPECT_ANY_THROW(m_va->_Packstueck_Loeschen(nr, ps));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS")), 1);
    EXPECT_DOUBLE_EQ(offeneMenge(offenePosition(nr, 900, 1)), 90);
}

// The gross weight is the articles' weight plus the units' own weight: 10 x 2.5 + 3 x 1 = 28, plus
// 20 for the pallet, gives 48. It is stored in the package by _Packstueck_Rechne_Bruttogewicht,
// which has to run after the packing.
TEST_F(VersandauftragTest, WeightsOfAPackage)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int ps = m_va->_Packstueck_Erzeugen(nr, 0);
    const int pm = m_va->_Packmittel_Erzeugen(nr, 2, 0, -1, ps);
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 1), ps, pm, 10));  // 10 x 2.5
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 2), ps, pm, 3));   // 3 x 1
    m_va->_Packstueck_Rechne_Bruttogewicht(ps);
    // Reads one weight column of the package. The column name is put into the statement as text,
    // because SQL parameters can stand for values but not for names.
    auto gewicht = [&](const char* spalte) {
        return scalar(QStringLiteral("select %1 from VERSANDAUF_PACKSTUECK where NUMMER = %2")
                          .arg(QString::fromLatin1(spalte))
                          .arg(ps))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(gewicht("NETTOGEWICHT_ARTIKEL_GESAMT"), 28);
    EXPECT_DOUBLE_EQ(gewicht("NETTOGEWICHT_PACKMITTEL_GESAMT"), 20);
    EXPECT_DOUBLE_EQ(gewicht("BRUTTOGEWICHT_PACKSTUECK"), 48);
    // a weight entered by hand is kept
    ASSERT_TRUE(m_va->_Set_Bruttogewicht_Packstueck(ps, 50));
    // Entering 50 by hand also ends the automatic calculation for this package, so this run must
    // not write 48 over it.
    m_va->_Packstueck_Rechne_Bruttogewicht(ps);
    EXPECT_DOUBLE_EQ(gewicht("BRUTTOGEWICHT_PACKSTUECK"), 50);
    // Switching the automatic calculation on does not compute by itself in this test; the run
    // after it replaces the 50 by 48.
    ASSERT_TRUE(m_va->_Packstueck_Setze_BruttogewichtAuto(ps, true));
    m_va->_Packstueck_Rechne_Bruttogewicht(ps);
    EXPECT_DOUBLE_EQ(gewicht("BRUTTOGEWICHT_PACKSTUECK"), 48);
}

// The tree comes as a flat list in depth-first order, where each line names its parent by PrevId.
// A unit's inner units come before its own positions, whatever the order of packing.
TEST_F(VersandauftragTest, PackingTreeNestsUnitsAndPositions)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int p1 = m_va->_Packstueck_Erzeugen(nr, 0);
    const int p2 = m_va->_Packstueck_Erzeugen(nr, 0);
    const int palette = m_va->_Packmittel_Erzeugen(nr, 2, 1, -1, p1);
    const int klt = m_va->_Packmittel_Erzeugen(nr, 1, 0, palette, p1);
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 2), p1, klt, 5));
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 1), p1, palette, 7));

    const QList<TPacklistenZeile> baum = m_va->_Packliste_Fuellen(nr);
    QStringList typen, eltern;
    for (const TPacklistenZeile& z : baum)
        typen << z.Typ + QLatin1Char(':') + z.Baum;
    // The blank after "Europalette" belongs to the expected text. The second package holds nothing
    // and still gets its line, at the end.
    EXPECT_EQ(typen, (QStringList{QStringLiteral("PACKSTÜCK:Packstück: 1"), QStringLiteral("PACKMITTEL:Europalette "),
                                  QStringLiteral("PACKMITTEL:KLT 6280"), QStringLiteral("POSITION:Lieferscheinposition"),
                                  QStringLiteral("POSITION:Lieferscheinposition"),
                                  QStringLiteral("PACKSTÜCK:Packstück: 2")}));
    // Packages are the roots, recognised by an empty PrevId.
    EXPECT_TRUE(baum[0].PrevId.isEmpty());
    EXPECT_EQ(baum[1].PrevId, baum[0].Id);
    EXPECT_EQ(baum[2].PrevId, baum[1].Id);
    EXPECT_EQ(baum[3].PrevId, baum[2].Id);  // the inner unit's position comes first
    // Position 2 was packed into the inner unit, so it comes before position 1, which lies on the
    // pallet itself.
    EXPECT_EQ(baum[3].Werte.value(QStringLiteral("LIEFERSCHEINPOS")).toInt(), 2);
    EXPECT_EQ(baum[4].PrevId, baum[1].Id);
    // Levels count from 0 at the package: the pallet is 1 and the unit on it 2.
    EXPECT_EQ(baum[2].Ebene, 2);
    // The index is the negative product of the package's and the order's row numbers. One factor
    // is widened to 64 bits first, so that the product cannot overflow an int.
    EXPECT_EQ(baum[0].Werte.value(QStringLiteral("PACKSTUECK_INDEX")).toLongLong(), -qint64(p1) * nr);
    QSet<QString> ids;
    for (const TPacklistenZeile& z : baum)
        ids.insert(z.Id);
    // Packages, units and positions come from different tables, but their Ids share one list. They
    // must be unique across all of it, or a PrevId could point at two parents.
    EXPECT_EQ(ids.size(), baum.size());
    Q_UNUSED(p2);
    // Order number 0 gives an empty list.
    EXPECT_TRUE(m_va->_Packliste_Fuellen(0).isEmpty());
}

// Label rows are built per package and note position, not per packed row: four packed rows give
// three labels, because position 1 lies in two units of the same package.
TEST_F(VersandauftragTest, LabelRowsPerArticleNoteAndPosition)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int p1 = m_va->_Packstueck_Erzeugen(nr, 0);
    const int p2 = m_va->_Packstueck_Erzeugen(nr, 0);
    const int k1 = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, p1);
    const int k2 = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, p1);
    const int k3 = m_va->_Packmittel_Erzeugen(nr, 2, 0, -1, p2);
    // position 1 in two carriers of package 1: 1.25 + 1.25 = 2.5 -> 2
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 1), p1, k1, 1.25));
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 1), p1, k2, 1.25));
    // position 2 in package 1: 3.5 -> 4; position 3 in package 2
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 2), p1, k1, 3.5));
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 3), p2, k3, 10));
    // A leftover row of user 4 from print run 1; the next call has to clear it.
    exec(QStringLiteral("insert into DRUCK_VDA_ETIKETT (NUMMER, DRUCKID, USERNR) values (-1, 1, 4)"));

    // User 4 and print run 77 mark the new rows, and the same pair is what _Druckdaten_Vorhanden
    // asks for.
    ASSERT_TRUE(m_va->_Druckdaten_Erzeugen(nr, 4, 77));
    EXPECT_TRUE(m_va->_Druckdaten_Vorhanden(4, 77));
    EXPECT_FALSE(m_va->_Druckdaten_Vorhanden(4, 1));  // the user's old rows went first
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT")), 3);
    // Filled in two steps: the column first, then the note position, which is enough to find one
    // row because each position here has a single label.
    const QString zeile = QStringLiteral("select %1 from DRUCK_VDA_ETIKETT where LIEFERSCHEINPOS = %2");
    // The quantity becomes a whole number, a half going to the even neighbour: 2.5 gives 2 and 3.5
    // gives 4. Rounding halves up would give 3 for the first.
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("FUELLMENGE")).arg(1)).toInt(), 2);
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("FUELLMENGE")).arg(2)).toInt(), 4);
    // The total counts the packages of the whole order, while PACKSTUECK_LFDNR tells which of them
    // this label is for: here 2 of 2.
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("ANZAHL_PACKSTUECKE_GESAMT")).arg(3)).toInt(), 2);
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("PACKSTUECK_LFDNR")).arg(3)).toInt(), 2);
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("PACKSTUECK_ART")).arg(3)).toString(), QStringLiteral("Europalette"));
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("LIEFERANT_NUMMER")).arg(3)).toString(), QStringLiteral("L-77"));
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("LIEFERUNG_NAME")).arg(3)).toString(), QStringLiteral("Muster Lager"));
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("ARTIKELBEZ")).arg(1)).toString(), QStringLiteral("Teil A-1"));
    EXPECT_TRUE(berichte().isEmpty());
}

// Refreshing takes a changed note quantity over and keeps what is already packed: the note now
// says 120, 30 are packed, so 90 are open.
TEST_F(VersandauftragTest, OpenPositionRefreshedFromTheNote)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int ps = m_va->_Packstueck_Erzeugen(nr, 0);
    const int pm = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, ps);
    ASSERT_TRUE(m_va->_OPos_Packen(offenePosition(nr, 900, 2), ps, pm, 30));
    // The answer tells whether anything was changed, so false is the normal result for an
    // unchanged position.
    EXPECT_FALSE(m_va->_OPos_Aktualisieren(nr, 900, 2));  // nothing changed
    exec(QStringLiteral("update LIEFPOS set LMENGE = 120 where LIEFERSCHEINNR = 900 and LIEFERSCHEINPOS = 2"));
    // The two lists are read in pairs: note 900 with position 1, and note 900 with position 2.
    // Only the second changed, and that is enough for true.
    EXPECT_TRUE(m_va->_OPos_Aktualisieren_Liste(nr, QStringLiteral("900,900"), QStringLiteral("1,2")));
    EXPECT_DOUBLE_EQ(offeneMenge(offenePosition(nr, 900, 2)), 90);
    // A position the note does not have also answers false, so the caller cannot tell it from an
    // unchanged one.
    EXPECT_FALSE(m_va->_OPos_Aktualisieren(nr, 900, 99));
}

// The fallback given to wertOder is the opposite of the expected value in each check. A failed
// read thus fails the test instead of passing as the right answer.
TEST_F(VersandauftragTest, DeliveryAddressComparedTrimmedAndCaseExact)
{
    EXPECT_TRUE(m_va->_Gleiche_Lieferadresse(900, QStringLiteral("Muster Lager"), QStringLiteral("D 12399 Stadt"),
                                             QStringLiteral("Lagerweg 5"), QStringLiteral("Tor 3"))
                    .wertOder(false));
    EXPECT_FALSE(m_va->_Gleiche_Lieferadresse(900, QStringLiteral("muster lager"), QStringLiteral("D 12399 Stadt"),
                                              QStringLiteral("Lagerweg 5"), QStringLiteral("Tor 3"))
                     .wertOder(true));
    // Empty address fields do not count as a match for note 901.
    EXPECT_FALSE(m_va->_Gleiche_Lieferadresse(901, QString(), QString(), QString(), QString()).wertOder(true));
}

// _Einbuchen and _Ausbuchen are the steps for packing by hand. They keep one row per unit and
// position, and the open quantity moves against it: 100 - 10 - 5 - 20 = 65.
TEST_F(VersandauftragTest, PackingByHandAddsToTheUnitsRowAndTakingOutGivesBack)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int offen = offenePosition(nr, 900, 1);
    const int ps = m_va->_Packstueck_Erzeugen(nr, 0);
    const int a = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, ps);
    const int b = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, ps);
    ASSERT_TRUE(m_va->_Einbuchen(offen, ps, a, 10));
    ASSERT_TRUE(m_va->_Einbuchen(offen, ps, a, 5));   // same unit: one row
    ASSERT_TRUE(m_va->_Einbuchen(offen, ps, b, 20));  // other unit: a second row
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS")), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from VERSANDAUF_POS where PACKMITTEL_NUMMER = %1").arg(a)).toDouble(), 15);
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 65);

    // The rows are looked up by their unit, since _Einbuchen does not return the row's number.
    const int inA = scalar(QStringLiteral("select NUMMER from VERSANDAUF_POS where PACKMITTEL_NUMMER = %1").arg(a)).toInt();
    const int inB = scalar(QStringLiteral("select NUMMER from VERSANDAUF_POS where PACKMITTEL_NUMMER = %1").arg(b)).toInt();
    // The row goes from 15 to 10 and the open quantity from 65 to 70.
    ASSERT_TRUE(m_va->_Ausbuchen(inA, 5));  // part: the rest stays
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from VERSANDAUF_POS where NUMMER = %1").arg(inA)).toDouble(), 10);
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 70);
    // Taking out exactly what is left removes the row rather than keeping one with 0, and 70 + 10
    // = 80 are open.
    ASSERT_TRUE(m_va->_Ausbuchen(inA, 10));  // all: the row goes
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS where NUMMER = %1").arg(inA)), 0);
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 80);

    // the open position was removed: taking out creates it with the quantity
    ASSERT_TRUE(m_va->_OPos_Loeschen(offen));
    // Unit b still holds 20 of the position whose open row was just removed. Giving 8 back must
    // not lose them, so a new open row appears.
    ASSERT_TRUE(m_va->_Ausbuchen(inB, 8));
    // The new row has another number, so it is found by note and position. Its full quantity is
    // the 8 given back, not the 100 of the note.
    const int neu = offenePosition(nr, 900, 1);
    ASSERT_GT(neu, 0);
    EXPECT_DOUBLE_EQ(offeneMenge(neu), 8);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from VERSANDAUF_OFFEN where NUMMER = %1").arg(neu)).toDouble(), 8);

    // the removed open position: answered for the window, nothing shown
    const TErgebnis<> weg = m_va->_Einbuchen(offen, ps, a, 1);
    // A vanished open position is a Fehler here, with the general message and the reason in the
    // detail. _OPos_Packen answers the same situation with Abgelehnt and the reason as its
    // message.
    EXPECT_EQ(weg.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Problem beim Übernehmen der offenen Lieferscheinposition in Packmittel."));
    EXPECT_EQ(weg.Detail(), QStringLiteral("Die offene Position ist nicht mehr vorhanden."));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VersandauftragTest, OpenPositionIntoItsRegisteredLoadCarriers)
{
    // boxes of 100 for everybody, pallets taking 2 boxes for the customer
    exec(QStringLiteral("insert into LADUNGSTRAEGER (TEILENR, KUNDNR, PALETTENART_NUMMER, FUELLMENGE) values ('A-1', '0', 1, 100)"));
    // Customer '0' holds for everybody, 10001 for this customer. A box's fill quantity counts
    // pieces, a pallet's counts boxes.
    exec(QStringLiteral("insert into LADUNGSTRAEGER (TEILENR, KUNDNR, PALETTENART_NUMMER, FUELLMENGE) values ('A-1', '10001', 2, 2)"));
    const int nr = neuerAuftrag();
    // The note is changed before it is taken in, so that the open position starts with 250.
    exec(QStringLiteral("update LIEFPOS set LMENGE = 250 where NUMMER = 90001"));
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int offen = offenePosition(nr, 900, 1);
    // 250 pieces at 100 per box make three boxes of 100, 100 and 50, each rounded up to a whole
    // carrier; the pallets then follow from the number of boxes.
    const TLadungstraegerErgebnis e = ladungstraegerUebernehmen(m_va.get(), nr, offen, 1, 250, QStringLiteral("S"));
    ASSERT_TRUE(e.Fehler.isEmpty()) << e.Fehler.toStdString();
    EXPECT_EQ(e.InnereTraeger, 3);
    EXPECT_EQ(e.AeussereTraeger, 2);  // 3 boxes at 2 per pallet
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS where VDA_VERWENDUNG_ART = 'S'")), 3);
    // The last box takes the remainder, 250 - 200 = 50.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select min(MENGE) from VERSANDAUF_POS")).toDouble(), 50);
    // SORT_PACKMITTEL_ID is 1 on the rows of the outer carriers, so this counts the pallets
    // without the boxes.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKMITTEL where SORT_PACKMITTEL_ID = 1")), 2);
    EXPECT_EQ(m_va->_Get_Anzahl_Packstuecke(nr), 1);

    // an article without an inner carrier is refused with the hint
    const TLadungstraegerErgebnis ohne =
        ladungstraegerUebernehmen(m_va.get(), nr, offenePosition(nr, 900, 2), 1, 10, QStringLiteral("S"));
    EXPECT_TRUE(ohne.Fehler.startsWith(QStringLiteral("Hinweis:\r\nFür diesen Artikel gibt es keine Vorgabe")));
    // a fill quantity of 0 is refused, nothing is divided by it
    exec(QStringLiteral("update LADUNGSTRAEGER set FUELLMENGE = 0 where KUNDNR = '0'"));
    const TLadungstraegerErgebnis null = ladungstraegerUebernehmen(m_va.get(), nr, offen, 1, 10, QStringLiteral("S"));
    EXPECT_FALSE(null.Fehler.isEmpty());
    // Neither refused call has packed anything: the three rows of the first one are still the only
    // ones.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS")), 3);
}

// A packaging unit the database refuses ends the packing with the message
// and the database's reason for the window to report; the service reports
// nothing itself, and the units before it stay.
TEST_F(VersandauftragTest, APackagingUnitTheDatabaseRefusesEndsThePackingWithItsReason)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(nr, 900)));
    const int offen = offenePosition(nr, 900, 1);
    const int paket = m_va->_Packstueck_Erzeugen(nr, 0);
    ASSERT_GT(paket, 0);
    exec(QStringLiteral("create exception E_TEST_PACKMITTEL 'Packmittel gesperrt'"));
    // Only outer carriers, those with SORT_PACKMITTEL_ID 1, are refused. The inner one goes
    // through, which makes the packing stop halfway.
    exec(QStringLiteral("create trigger T_TEST_PACKMITTEL for VERSANDAUF_PACKMITTEL before insert as begin "
                        "if (new.SORT_PACKMITTEL_ID = 1) then exception E_TEST_PACKMITTEL; end"));
    const TLadungstraegerErgebnis e = ladungstraegerPacken(m_va.get(), nr, offen, paket, {TInnererTraeger{1, 1, QStringLiteral("S")}}, {2});
    EXPECT_EQ(e.Fehler, QStringLiteral("Problem beim Übernehmen der offenen Lieferscheinposition in Packmittel."));
    EXPECT_TRUE(e.Detail.contains(QStringLiteral("Packmittel gesperrt"))) << e.Detail.toStdString();
    // The counts tell how far the packing got before it stopped: one inner carrier made, no outer
    // one.
    EXPECT_EQ(e.InnereTraeger, 1);
    EXPECT_EQ(e.AeussereTraeger, 0);
    // The packing as a whole is not taken back on a failure, so a caller must expect the inner
    // unit to be there.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKMITTEL where SORT_PACKMITTEL_ID = 0")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Creating a shipping order, marking it deleted and taking a note into it
// each tell the order's typed notice once the work is committed; a refused
// step tells nothing
TEST_F(VersandauftragTest, ItsStepsTellTheShippingOrdersNoticeAfterTheCommit)
{
    // The subscription is tied to this object, which has to be alive while the notices are
    // awaited.
    QObject hoerer;
    QStringList gehoert;
    aenderung::abonnieren<aenderung::Versandauftrag>(&hoerer, [&](const aenderung::Versandauftrag& v, const TAenderung& a) {
        gehoert << QStringLiteral("%1 %2").arg(v.Nummer).arg(a.Aenderungsart == TAenderung::Neu ? "neu" : "geändert");
    });
    const int nr = neuerAuftrag();
    ASSERT_GT(nr, 0);
    // Creating an order gives exactly one notice, marked as new.
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("%1 neu").arg(nr)});
    gehoert.clear();
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(nr, true));
    const TErgebnis<TLieferscheinHinzufuegen> hinzu = m_va->_Lieferschein_Hinzufuegen(nr, 900);
    ASSERT_TRUE(hinzu.ok()) << hinzu.Meldung().toStdString();
    EXPECT_EQ(hinzu->Positionen, 5);
    // Two steps, two notices: one for the deleted mark and one for the note. The five positions
    // taken in do not give one each.
    EXPECT_EQ(gehoert, QStringList(2, QStringLiteral("%1 geändert").arg(nr)));
    gehoert.clear();
    // a step that fails is taken back and tells nothing
    exec(QStringLiteral("create exception E_TEST_VA 'nein'"));
    exec(QStringLiteral("create trigger T_TEST_VA for VERSANDAUF before update as begin exception E_TEST_VA; end"));
    // The trigger refuses the update, so there is no commit, and with it no notice.
    EXPECT_EQ(m_va->_Set_Versandauftrag_Geloescht(nr, false).art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(gehoert.isEmpty());
    // answered, not shown: the window shows it
    EXPECT_TRUE(berichte().isEmpty());
}

// A statement of the head or the open positions fails: each routine answers
// Fehler with the message the user has always been told and shows nothing;
// a delivery address that cannot be read is no answer "different".
TEST_F(VersandauftragTest, FailuresAreAnsweredWithTheirMessage)
{
    // The order has to exist before the triggers are set up, as they would refuse its creation
    // too.
    const int nr = neuerAuftrag();
    ASSERT_GT(nr, 0);
    // A step of 0 reads the generator without moving it on. The next open position then gets this
    // value plus one, which is how its number is known below.
    const int offen = scalar(QStringLiteral("select gen_id(GEN_VERSANDAUF_OFFEN_ID, 0) from RDB$DATABASE")).toInt();
    ASSERT_TRUE(m_va->_OPos_Erzeugen(nr, QStringLiteral("A-1"), QString(), QString(), -1, -1, 900, 1, QString(), 5, 5, 1));
    const int position = offen + 1;
    exec(QStringLiteral("create exception E_TEST_VERSAND 'Versand gesperrt'"));
    exec(QStringLiteral("create trigger T_TEST_VERSANDAUF for VERSANDAUF before insert or update as begin "
                        "exception E_TEST_VERSAND; end"));
    // Deleting is blocked here as well, because one of the steps below removes an open position.
    exec(QStringLiteral("create trigger T_TEST_VERSANDAUF_OFFEN for VERSANDAUF_OFFEN before insert or update or delete "
                        "as begin exception E_TEST_VERSAND; end"));
    TVersandauftragDaten d;
    // Customer data must be read successfully first, so that creating the order fails at the
    // insert and not for want of data.
    ASSERT_TRUE(m_va->_Get_KundenDaten(7, d).ok());
    // The routines return results of different value types. Converting them to TErgebnisBasis
    // keeps the kind, message and detail and lets one loop check them all.
    struct Fall {
        const char* name;
        std::function<TErgebnisBasis()> aufruf;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"new order", [&] { return TErgebnisBasis(m_va->_Versandauftrag_Erzeugen(d)); },
         "Problem beim Anlegen des Versandauftrages."},
        {"deleted mark", [&] { return TErgebnisBasis(m_va->_Set_Versandauftrag_Geloescht(nr, true)); },
         "Problem beim Setzen/Zurücksetzen der 'Gelöscht'-Markierung des Versandauftrags."},
        {"new open position",
         [&] {
             return TErgebnisBasis(
                 m_va->_OPos_Erzeugen(nr, QStringLiteral("B-2"), QString(), QString(), -1, -1, 900, 2, QString(), 1, 1, 1));
         },
         "Problem beim Erzeugen der offenen Position."},
        {"open quantity", [&] { return TErgebnisBasis(m_va->_OPos_Update_OffeneMenge(position, 2)); },
         "Problem beim Ändern der offenen Menge in offener Position."},
        {"delete open position", [&] { return TErgebnisBasis(m_va->_OPos_Loeschen(position)); },
         "Problem beim Löschen der offenen Position."},
    };
    for (const Fall& f : faelle) {
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.name;
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung)) << f.name;
        // The message is the routine's own sentence; the database's reason is kept apart from it,
        // in the detail.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Versand gesperrt"))) << f.name << ": " << r.Detail().toStdString();
    }
    // The failed steps left the one open position alone: not deleted, and still at 5 instead of
    // the 2 asked for.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select OFFENE_MENGE from VERSANDAUF_OFFEN")).toDouble(), 5);

    // the reads: the open positions, the head, the delivery note's address
    dropTableWithDependents(QStringLiteral("VERSANDAUF_OFFEN"));
    // Triggers fire on writes only, so a read is made to fail by removing what it reads: a table
    // here, a column for the address below.
    const TErgebnis<QList<QVariantMap>> positionen = m_va->_Get_OffenePositionen(nr);
    EXPECT_EQ(positionen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(positionen.Meldung(), QStringLiteral("Problem beim Ermitteln der offenen Positionen."));
    exec(QStringLiteral("alter table LIEFKOPF drop PLZ_ORT"));
    const TErgebnis<bool> gleich = m_va->_Gleiche_Lieferadresse(900, QStringLiteral("Muster Lager"),
                                                                QStringLiteral("D 12399 Stadt"),
                                                                QStringLiteral("Lagerweg 5"), QStringLiteral("Tor 3"));
    // With the column gone the addresses cannot be compared. A false here would claim they differ,
    // so the answer has to be Fehler.
    EXPECT_EQ(gleich.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gleich.Meldung(), QStringLiteral("Problem beim Ermitteln der Lieferadressdaten."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The take-over dialog's usage keys, the transport data and a package's
// gross weight answer a failing statement as Fehler with the message the user
// has always been told.
TEST_F(VersandauftragTest, CarrierLookupsAndTransportDataAnswerTheirFailures)
{
    const int nr = neuerAuftrag();
    ASSERT_GT(nr, 0);
    // Order and package are created before the triggers; these block updates only, so the rows are
    // there for the steps to fail on.
    const int paket = m_va->_Packstueck_Erzeugen(nr, 0);
    ASSERT_GT(paket, 0);
    exec(QStringLiteral("create exception E_TEST_VERSAND 'Versand gesperrt'"));
    exec(QStringLiteral("create trigger T_TEST_VERSANDAUF for VERSANDAUF before update as begin "
                        "exception E_TEST_VERSAND; end"));
    exec(QStringLiteral("create trigger T_TEST_PACKSTUECK for VERSANDAUF_PACKSTUECK before update as begin "
                        "exception E_TEST_VERSAND; end"));
    dropTableWithDependents(QStringLiteral("EDI_VDA_LOOK_VWS"));
    T_dataVersandauftrag* dm = m_va.get();
    struct Fall {
        const char* name;
        std::function<TErgebnisBasis()> aufruf;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"transport data", [&] { return TErgebnisBasis(transportDatenSpeichern(dm, nr, TTransportDaten{})); },
         "Problem beim Speichern der Transportdaten des Versandauftrags."},
        {"usage keys", [&] { return TErgebnisBasis(vdaVerwendungsschluessel(dm)); },
         "Problem beim Ermitteln der Verwendungsschlüssel."},
        {"gross weight", [&] { return TErgebnisBasis(dm->_Set_Bruttogewicht_Packstueck(paket, 12)); },
         "Problem beim Speichern des Bruttogewichtes im Packstück."},
        {"weight by hand", [&] { return TErgebnisBasis(dm->_Packstueck_Setze_BruttogewichtAuto(paket, false)); },
         "Problem beim Setzen/Zurücksetzen des Kennzeichens zur automatischen Berechnung des Packstück-Bruttogewichts."},
    };
    for (const Fall& f : faelle) {
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.name;
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung)) << f.name;
        // Only a detail of some kind is asked for: the usage keys fail because their table is
        // missing, not through the trigger, so the texts differ.
        EXPECT_FALSE(r.Detail().isEmpty()) << f.name;
    }
    // the stored data can still be read
    TTransportDaten t;
    // Reading is not touched by the update trigger. The order's row exists, so the value is true
    // although no transport data was ever stored.
    const TErgebnis<bool> gelesen = transportDatenLesen(dm, nr, t);
    ASSERT_TRUE(gelesen.ok()) << gelesen.Meldung().toStdString();
    EXPECT_TRUE(*gelesen);
    // A missing order is a successful read holding false; a failed one would give the fallback
    // true and fail the check.
    EXPECT_FALSE(transportDatenLesen(dm, nr + 1000, t).wertOder(true));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The steps of taking a note in and of packing (the note into the open
// positions, a packed row, packing an open position, packing and taking out
// by hand) answer a failing statement as Fehler with the message the user
// has always been told, take back all of their work and show nothing.
TEST_F(VersandauftragTest, NoteAndPackingStepsAnswerTheirFailures)
{
    const int nr = neuerAuftrag();
    ASSERT_TRUE(m_va->_Lieferschein_Hinzufuegen(nr, 900).ok());
    const int offen = offenePosition(nr, 900, 1);
    const int ps = m_va->_Packstueck_Erzeugen(nr, 0);
    const int pm = m_va->_Packmittel_Erzeugen(nr, 1, 0, -1, ps);
    // One packing goes through before the triggers exist, leaving a packed row of 10 and 90 open.
    // The failing steps are measured against these two figures.
    ASSERT_TRUE(m_va->_OPos_Packen(offen, ps, pm, 10));
    const int gepackt = scalar(QStringLiteral("select max(NUMMER) from VERSANDAUF_POS")).toInt();
    // A second order is needed for the note: the first already holds its positions, which would be
    // refused without any insert to fail.
    const int zweiter = neuerAuftrag();
    exec(QStringLiteral("create exception E_TEST_PACKEN 'Packen gesperrt'"));
    exec(QStringLiteral("create trigger T_TEST_POS for VERSANDAUF_POS before insert or update or delete as begin "
                        "exception E_TEST_PACKEN; end"));
    // Open positions are blocked on insert only. Their quantity can still be changed, so a step
    // that lowered it and then failed on the packed row would show in the 90 checked below.
    exec(QStringLiteral("create trigger T_TEST_OFFEN for VERSANDAUF_OFFEN before insert as begin "
                        "exception E_TEST_PACKEN; end"));
    struct Fall {
        const char* name;
        std::function<TErgebnisBasis()> aufruf;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"note into the open positions", [&] { return TErgebnisBasis(m_va->_Lieferschein_Hinzufuegen(zweiter, 900)); },
         "Problem beim Übernehmen der Lieferscheinposition in Versandauftrag."},
        {"packed row",
         [&] {
             // Writes the packed row directly, without going through the open position.
             return TErgebnisBasis(m_va->_PackmittelPos_Erzeugen(ps, pm, -1, -1, QStringLiteral(" "), 900, 1, 2.5, 1,
                                                                 QString(), QString(), QString(), QStringLiteral("A-1")));
         },
         "Problem beim Erzeugen der Packstück-Position."},
        {"packing an open position", [&] { return TErgebnisBasis(m_va->_OPos_Packen(offen, ps, pm, 5)); },
         "Problem beim Erzeugen der Packstück-Position."},
        {"packing by hand", [&] { return TErgebnisBasis(m_va->_Einbuchen(offen, ps, pm, 5)); },
         "Problem beim Übernehmen der offenen Lieferscheinposition in Packmittel."},
        {"taking out", [&] { return TErgebnisBasis(m_va->_Ausbuchen(gepackt, 4)); },
         "Problem beim Ausbuchen der Packstück-Position."},
    };
    for (const Fall& f : faelle) {
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.name;
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung)) << f.name;
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Packen gesperrt"))) << f.name << ": " << r.Detail().toStdString();
    }
    // nothing of the failed steps stayed
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(zweiter)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS")), 1);
    // Still 10: neither the 5 to be packed were added nor the 4 to be taken out removed. The open
    // quantity likewise stays at 90.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from VERSANDAUF_POS")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(offeneMenge(offen), 90);

    // an open position that is gone is refused with the reason
    const TErgebnis<> weg = m_va->_OPos_Packen(offen + 1000, ps, pm, 1);
    // No statement fails here, the row is simply not found; hence Abgelehnt rather than Fehler,
    // with the reason itself as the message.
    EXPECT_EQ(weg.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Die offene Position ist nicht mehr vorhanden."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
