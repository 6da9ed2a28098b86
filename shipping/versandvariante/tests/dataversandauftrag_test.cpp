// The variant shipping order's data module against a real database: the
// head, taking delivery notes, packing and taking out with the open
// quantity kept in step, packages and their net weight, the grids.
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/scriptedmessages.h"
#include "shipping/versandvariante/tests/versandvariantetest.h"

namespace {

using Versandauftrag = mv::testing::VersandvarianteTest;

// Drives the data module through whole sequences and checks the result with plain SQL on the
// tables as well as through the module's own readers. The usual path is an order from auftrag(),
// open rows taken from delivery note 9001, a package, then bookings between VERSANDAUFTRAG_OFFEN
// and VERSANDAUFTRAG_POS. The rule behind the bookings is that the open quantity is the delivered
// one less the packed one, and it may fall below 0. A number from oposNr() holds only until that
// row is deleted. Failures come back as false, -1 or a result without Ok, and berichte() collects
// the problem reports.
TEST_F(Versandauftrag, ANewOrderKeepsItsAddressAndCreationAndCanBeMarkedDeleted)
{
    TVersandauftragDaten d;
    ASSERT_TRUE(m_va->_Get_KundenDaten(5, d));
    EXPECT_EQ(d.KundeNummer, 10001);
    EXPECT_EQ(d.KundePlzOrt, QStringLiteral("D 12345 Stadt"));
    EXPECT_EQ(d.KundeLieferant, QStringLiteral("L-77"));
    EXPECT_EQ(d.LieferungAnrede, QStringLiteral("Firma"));
    EXPECT_EQ(d.LieferungPlzOrt, QStringLiteral("D 12346 Stadt"));

    // The number comes back through this argument. Starting at -1 lets the check for more than 0
    // prove that it was set.
    int nr = -1;
    ASSERT_TRUE(m_va->_Versandauftrag_Erzeugen(nr, d));
    EXPECT_GT(nr, 0);
    TVersandauftragKopf_Tarv k;
    ASSERT_TRUE(m_va->_Get_Versandauftrag(nr, false, k));
    EXPECT_EQ(k.KundeNummer, QStringLiteral("10001"));
    EXPECT_EQ(k.LieferungName, QStringLiteral("Muster Lager"));
    EXPECT_EQ(k.ErstelltAm, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_FALSE(k.ErstelltVon.isEmpty());
    EXPECT_FALSE(k.Geloescht);

    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(nr, true));
    ASSERT_TRUE(m_va->_Get_Versandauftrag(nr, false, k));
    EXPECT_TRUE(k.Geloescht);
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(nr, false));
    ASSERT_TRUE(m_va->_Get_Versandauftrag(nr, false, k));
    EXPECT_FALSE(k.Geloescht);

    // a second order gets the next number
    int zweite = -1;
    // The same address data is used again, so a new order depends on the call and not on a new
    // address. Only a greater number is asked for, not nr + 1.
    ASSERT_TRUE(m_va->_Versandauftrag_Erzeugen(zweite, d));
    EXPECT_GT(zweite, nr);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The two misses answer differently. A missing order gives false and leaves "-" in the texts of
// the head, so a window can show it as it is. A missing address gives a refused result that
// carries its message back to the caller, and no message box appears.
TEST_F(Versandauftrag, AMissingOrderOrAddressIsToldApart)
{
    TVersandauftragKopf_Tarv k;
    EXPECT_FALSE(m_va->_Get_Versandauftrag(4711, false, k));
    EXPECT_EQ(k.KundeName, QStringLiteral("-"));
    EXPECT_EQ(k.ErstelltAm, QStringLiteral("-"));

    // refused: answered, no box without a window
    TVersandauftragDaten d;
    const TErgebnis<> r = m_va->_Get_KundenDaten(77, d);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es konnten keine gültigen Kunden- und\r\nLieferadressdaten gefunden werden."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();

    // a blank country gives a leading blank, a missing part no text at all
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, LAND, PLZ, ORT) values ('10001', 6, 'X', '', '1', 'O')"));
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, LAND, PLZ, ORT) values ('10001', 7, 'Y', null, '1', 'O')"));
    ASSERT_TRUE(m_va->_Get_KundenDaten(6, d));
    // The parts are joined as country, blank, postcode, blank, town: '' with '1' and 'O' gives " 1
    // O". With a null country the whole text is lost, as in an SQL concatenation.
    EXPECT_EQ(d.LieferungPlzOrt, QStringLiteral(" 1 O"));
    ASSERT_TRUE(m_va->_Get_KundenDaten(7, d));
    EXPECT_TRUE(d.LieferungPlzOrt.isEmpty());
}

// The first argument is a delivery note, not the shipping order. One differing part is enough for
// false: a small "l" in the name, or another town behind the same postcode. An unknown note such
// as 4711 also gives false, so false alone does not tell a different address from a missing note.
TEST_F(Versandauftrag, TheDeliveryAddressComparesTrimmedTextsWithCase)
{
    const int nr = auftrag();
    ASSERT_GT(nr, 0);
    const QString n = QStringLiteral("Muster Lager"), b = QStringLiteral("Tor 3"), s = QStringLiteral("Lagerweg 2"),
                  o = QStringLiteral("D 12346 Stadt");
    EXPECT_TRUE(m_va->_Gleiche_Lieferadresse(9001, n, b, s, o));
    EXPECT_FALSE(m_va->_Gleiche_Lieferadresse(9001, QStringLiteral("Muster lager"), b, s, o));
    EXPECT_FALSE(m_va->_Gleiche_Lieferadresse(9001, n, b, s, QStringLiteral("D 12346 Dorf")));
    EXPECT_FALSE(m_va->_Gleiche_Lieferadresse(4711, n, b, s, o));
}

// Positionen counts what the note holds and Vorhanden what the order had before the call. The
// message follows from the two: 0 of 5 present says the note was added, 5 of 5 says nothing was
// taken, and 2 of 5 names the number left out. Ok stays true in all three cases, since rows
// already present are no failure.
TEST_F(Versandauftrag, TakingADeliveryNoteWritesOneOpenRowPerPositionAndNoDuplicates)
{
    const int nr = auftrag();
    ASSERT_GT(nr, 0);
    TLieferscheinUebernahme_Tarv u = m_va->_Lieferschein_Uebernehmen(nr, 9001);
    ASSERT_TRUE(u.Ok);
    EXPECT_EQ(u.Positionen, 5);
    EXPECT_EQ(u.Vorhanden, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr)), 5);
    EXPECT_EQ(uebernahmeMeldung_Tarv(9001, u),
              QStringLiteral("Lieferschein 9001 wurde den offenen Positionen\r\ndes Versandauftrags hinzugefügt."));
    // the values of the note, the article's weight, quantity and open quantity alike
    const int a1 = oposNr(nr, 9001, 1);
    // Eight values are compared as one text. Joining with || gives null as soon as one part is
    // null, so a match also proves that every one of them was filled. The two quantities are equal
    // because nothing is packed yet.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ || '/' || AENDERUNGSINDEX || '/' || BESTELLNR || '/' || AUFTRAGNR "
                                    "|| '/' || AUFTRAGPOS || '/' || MENGE || '/' || OFFENE_MENGE || '/' || GEWICHT "
                                    "from VERSANDAUFTRAG_OFFEN where NUMMER = %1")
                         .arg(a1))
                  .toString(),
              QStringLiteral("Teil 1/b/PO-1/500/1/100.0000000000000/100.0000000000000/2.500000000000000"));

    // again: every position is there already
    u = m_va->_Lieferschein_Uebernehmen(nr, 9001);
    ASSERT_TRUE(u.Ok);
    EXPECT_EQ(u.Vorhanden, 5);
    EXPECT_EQ(uebernahmeMeldung_Tarv(9001, u),
              QStringLiteral("Es wurde keine Position von Lieferschein 9001 übernommen,\r\nda bereits alle Positionen in "
                             "den offenen Positionen enthalten sind."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr)), 5);

    // through the register's call: the message
    EXPECT_TRUE(m_va->_Lieferschein_Hinzufuegen(nr, 9001).startsWith(QStringLiteral("Es wurde keine Position")));

    // two of five present
    const int zweite = auftrag();
    // Positions 2 and 4 are put in by the procedure directly, so the take-over meets an order that
    // is only partly filled. It adds the other three, and 2 + 3 gives the 5 rows counted below.
    exec(QStringLiteral("execute procedure VERSANDAUFTRAG_ADD_LIEFPOS(%1, 9001, 2, -1, -1, '', 'A-2', '', '', 100, 100, 0)")
             .arg(zweite));
    exec(QStringLiteral("execute procedure VERSANDAUFTRAG_ADD_LIEFPOS(%1, 9001, 4, -1, -1, '', 'A-4', '', '', 100, 100, 0)")
             .arg(zweite));
    u = m_va->_Lieferschein_Uebernehmen(zweite, 9001);
    ASSERT_TRUE(u.Ok);
    EXPECT_EQ(u.Vorhanden, 2);
    EXPECT_EQ(uebernahmeMeldung_Tarv(9001, u),
              QStringLiteral("Es wurde(n) 2 Position(en) von Lieferschein 9001 nicht übernommen,\r\nda diese bereits in den "
                             "offenen Positionen enthalten ist (sind)."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(zweite)), 5);
    // -1 for order and order position stored as null
    EXPECT_TRUE(scalar(QStringLiteral("select AUFTRAGNR from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(oposNr(zweite, 9001, 2)))
                    .isNull());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A take-over is all or nothing. The note has five positions and only the fourth is refused, yet
// no row may remain, so the rows have to be written in one transaction that is rolled back on the
// first error. A commit per position would leave rows here. The failure is reported once, not per
// position.
TEST_F(Versandauftrag, AFailedTakeOverLeavesNothingBehind)
{
    const int nr = auftrag();
    // the database refuses the fourth position
    exec(QStringLiteral("alter table VERSANDAUFTRAG_OFFEN add constraint CK_TEST check (LIEFERSCHEINPOS <> 4)"));
    const TLieferscheinUebernahme_Tarv u = m_va->_Lieferschein_Uebernehmen(nr, 9001);
    EXPECT_FALSE(u.Ok);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr)), 0);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().fehler.trimmed(), QStringLiteral("Problem beim Übernehmen der Lieferscheinposition in Versandauftrag."));
}

// Follows one open position of 100 pieces through packing and taking out. After each step packed
// and open quantity must add up to 100 again: 60 and 40, 100 and 0, 105 and -5, 80 and 20, 0 and
// 100. The net weight of the package is checked at its highest point and once more when it is
// empty, where it must return to 0.
TEST_F(Versandauftrag, PackingAndTakingOutKeepTheOpenQuantityInStep)
{
    const int nr = auftrag();
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(nr, 9001).Ok);
    const int paket = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    ASSERT_GT(paket, 0);
    const int a1 = oposNr(nr, 9001, 1);
    auto gepackt = [&] {
        return scalar(QStringLiteral("select sum(MENGE) from VERSANDAUFTRAG_POS where VERSANDAUFTRAG_GRUPPEN_NUMMER = %1 "
                                     "and ARTIKELNR = 'A-1'")
                          .arg(paket))
            .toDouble();
    };
    auto zeilen = [&] {
        return anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_POS where VERSANDAUFTRAG_GRUPPEN_NUMMER = %1").arg(paket));
    };

    // 60 of 100, then the remaining 40 into the same row: 0 open
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(a1, paket, 60)) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(gepackt(), 60);
    EXPECT_DOUBLE_EQ(offeneMenge(a1), 40);
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(a1, paket, 40));
    // Still one row: packing the same open position into the same package again raises the
    // quantity that is there.
    EXPECT_EQ(zeilen(), 1);
    EXPECT_DOUBLE_EQ(gepackt(), 100);
    EXPECT_DOUBLE_EQ(offeneMenge(a1), 0);
    // more than delivered goes below 0
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(a1, paket, 5));
    EXPECT_DOUBLE_EQ(offeneMenge(a1), -5);
    // the package's net weight follows: 105 x 2.5
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETTOGEWICHT_ARTIKEL_GESAMT from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1")
                                .arg(paket))
                         .toDouble(),
                     262.5);

    // anzahl() reads the first value as a whole number, here the row's own number and not a count.
    // This works because the package holds exactly one row.
    const int pos = anzahl(QStringLiteral("select NUMMER from VERSANDAUFTRAG_POS where VERSANDAUFTRAG_GRUPPEN_NUMMER = %1").arg(paket));
    // a part out lowers the packed row, all out deletes it
    ASSERT_TRUE(m_va->_Packstueck_OPos_Ausbuchen(pos, 25));
    EXPECT_DOUBLE_EQ(gepackt(), 80);
    EXPECT_DOUBLE_EQ(offeneMenge(a1), 20);
    // more than the package holds is refused and changes nothing
    EXPECT_FALSE(m_va->_Packstueck_OPos_Ausbuchen(pos, 81));
    EXPECT_DOUBLE_EQ(gepackt(), 80);
    EXPECT_DOUBLE_EQ(offeneMenge(a1), 20);
    ASSERT_TRUE(m_va->_Packstueck_OPos_Ausbuchen(pos, 80));
    EXPECT_EQ(zeilen(), 0);
    EXPECT_DOUBLE_EQ(offeneMenge(a1), 100);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETTOGEWICHT_ARTIKEL_GESAMT from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1")
                                .arg(paket))
                         .toDouble(),
                     0);

    // taking out a position whose open position was removed brings one back with the taken quantity
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(a1, paket, 30));
    // Only the open row goes; the 30 packed pieces stay. Taking out 10 then finds no open row to
    // raise and creates one whose quantity and open quantity are both 10, not the 100 once
    // delivered. The new row has its own number, so a1 is no longer valid and oposNr() is asked
    // again.
    ASSERT_TRUE(m_va->_OPos_Loeschen(a1));
    const int pos2 = anzahl(QStringLiteral("select NUMMER from VERSANDAUFTRAG_POS where VERSANDAUFTRAG_GRUPPEN_NUMMER = %1").arg(paket));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Ausbuchen(pos2, 10));
    const int neu = oposNr(nr, 9001, 1);
    ASSERT_GT(neu, 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(neu)).toDouble(), 10);
    EXPECT_DOUBLE_EQ(offeneMenge(neu), 10);
    // packing from an open position another user removed writes nothing
    const int vorher = zeilen();
    ASSERT_TRUE(m_va->_OPos_Loeschen(neu));
    EXPECT_FALSE(m_va->_Packstueck_OPos_Einbuchen(neu, paket, 5));
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(berichte().size(), 2);  // the refused take-out and the vanished open position
}

// LFDNR counts within one order, which is why the package of the other order gets 1 although it is
// created between the second and third of this one. NUMMER in contrast identifies a package across
// all orders and is what the routines take.
TEST_F(Versandauftrag, PackagesAreNumberedPerOrderAndOnlyEmptyOnesGo)
{
    const int nr = auftrag();
    const int andere = auftrag();
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(nr, 9001).Ok);
    const int p1 = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    const int p2 = m_va->_Packstueck_Erzeugen(nr, 2, 0);
    const int fremd = m_va->_Packstueck_Erzeugen(andere, 1, 0);
    const int p3 = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    // Reads the package's running number; despite the helper's name nothing is counted here.
    auto lfdnr = [&](int p) { return anzahl(QStringLiteral("select LFDNR from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1").arg(p)); };
    EXPECT_EQ(lfdnr(p1), 1);
    EXPECT_EQ(lfdnr(p2), 2);
    EXPECT_EQ(lfdnr(p3), 3);
    EXPECT_EQ(lfdnr(fremd), 1);
    // after packages 1-3 the next is 4
    const int p4 = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    EXPECT_EQ(lfdnr(p4), 4);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BRUTTOGEWICHT_PACKSTUECK from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1")
                                .arg(p4))
                         .toDouble(),
                     0);
    ASSERT_TRUE(m_va->_Set_Bruttogewicht_Packstueck(p4, 312.5));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BRUTTOGEWICHT_PACKSTUECK from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1")
                                .arg(p4))
                         .toDouble(),
                     312.5);

    mv::db::MemoryDataSet mt;
    ASSERT_TRUE(m_va->_Get_VersandauftragGruppen(&mt, nr, false));
    // Four and not five: the package of the other order is left out.
    EXPECT_EQ(mt.recordCount(), 4);
    EXPECT_FALSE(m_va->_Get_VersandauftragGruppen(nullptr, nr, false));
    mv::db::MemoryDataSet arten;
    m_va->_PackstueckArten_Lesen(&arten);
    ASSERT_EQ(arten.recordCount(), 2);
    EXPECT_EQ(arten.fieldByName(QStringLiteral("BEZEICHNUNG")).asString(), QStringLiteral("Europalette"));

    // a package holding positions stays
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 1), p2, 10));
    // -1 stands for the refusal here and further down for "no package left". Only the report tells
    // the two apart, so a caller must not take -1 as proof that the package is gone.
    EXPECT_EQ(m_va->_Packstueck_Loeschen(p2, nr), -1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1").arg(p2)), 1);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().fehler.trimmed(), QStringLiteral("Problem beim Löschen des Packstüks."));
    // removing an empty one proposes the one before it, then after it, then none
    EXPECT_EQ(m_va->_Packstueck_Loeschen(p3, nr), p2);
    EXPECT_EQ(m_va->_Packstueck_Loeschen(p1, nr), p2);
    EXPECT_EQ(m_va->_Packstueck_Loeschen(fremd, andere), -1);
    // the next package continues after the highest number left
    EXPECT_EQ(lfdnr(m_va->_Packstueck_Erzeugen(nr, 1, 0)), 5);
}

// These routines write a single row as given and do not keep the other table in step. Quantity 3
// with open quantity 2 is therefore stored unchanged, although nothing has been packed. Order and
// order position are not set in p and must arrive as null in both tables.
TEST_F(Versandauftrag, SingleRowRoutinesStoreMissingOrdersAsNull)
{
    const int nr = auftrag();
    const int paket = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    TVersandauftragPosition_Tarv p;
    p.ArtikelNr = QStringLiteral("A-9");
    p.LieferscheinNr = 9001;
    p.LieferscheinPos = 9;
    p.Menge = 3;
    p.OffeneMenge = 2;
    p.Gewicht = 1.5;
    ASSERT_TRUE(m_va->_OPos_Erzeugen(nr, p));
    ASSERT_TRUE(m_va->_PackstueckPos_Erzeugen(paket, p));
    const int opos = oposNr(nr, 9001, 9);
    const int pos = anzahl(QStringLiteral("select NUMMER from VERSANDAUFTRAG_POS where VERSANDAUFTRAG_GRUPPEN_NUMMER = %1").arg(paket));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_OFFEN where NUMMER = %1 and AUFTRAGNR is null "
                                    "and AUFTRAGPOS is null and OFFENE_MENGE = 2")
                         .arg(opos)),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_POS where NUMMER = %1 and AUFTRAGNR is null").arg(pos)), 1);
    ASSERT_TRUE(m_va->_OPos_Update_OffeneMenge(opos, 1));
    EXPECT_DOUBLE_EQ(offeneMenge(opos), 1);
    // The net weight follows even when only the quantity of a row is changed: 7 x 1.5 gives 10.5.
    ASSERT_TRUE(m_va->_PackstueckPos_Update_Menge(pos, 7));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETTOGEWICHT_ARTIKEL_GESAMT from VERSANDAUFTRAG_GRUPPEN where NUMMER = %1")
                                .arg(paket))
                         .toDouble(),
                     10.5);
    ASSERT_TRUE(m_va->_PackstueckPos_Loeschen(pos));
    ASSERT_TRUE(m_va->_OPos_Loeschen(opos));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_POS")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_OFFEN")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The result tells whether something changed, so false is the normal answer for a position that is
// up to date and no sign of an error. The open quantity is worked out anew from the note and the
// packed rows: 120 delivered less 30 packed gives 90.
TEST_F(Versandauftrag, RefreshingAnOpenPositionFollowsTheDeliveryNote)
{
    const int nr = auftrag();
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(nr, 9001).Ok);
    const int paket = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 1), paket, 30));
    EXPECT_FALSE(m_va->_OPos_Aktualisieren(nr, 9001, 1));  // nothing changed
    exec(QStringLiteral("update LIEFPOS set LMENGE = 120 where LIEFERSCHEINNR = 9001 and LIEFERSCHEINPOS = 1"));
    EXPECT_TRUE(m_va->_OPos_Aktualisieren(nr, 9001, 1));
    EXPECT_DOUBLE_EQ(offeneMenge(oposNr(nr, 9001, 1)), 90);
    // a position gone from the note: removed when nothing of it is packed,
    // kept with the packed quantity below 0 otherwise
    exec(QStringLiteral("delete from LIEFPOS where LIEFERSCHEINNR = 9001 and LIEFERSCHEINPOS in (1, 2)"));
    // Position 2 has nothing packed, so its open row is deleted and oposNr() gives 0. Position 1
    // still has 30 in a package: 0 delivered less 30 packed leaves -30, which keeps the surplus
    // visible.
    EXPECT_TRUE(m_va->_OPos_Aktualisieren(nr, 9001, 2));
    EXPECT_EQ(oposNr(nr, 9001, 2), 0);
    EXPECT_TRUE(m_va->_OPos_Aktualisieren(nr, 9001, 1));
    EXPECT_DOUBLE_EQ(offeneMenge(oposNr(nr, 9001, 1)), -30);
}

// Two orders take the same note, so a query that forgets to filter by order would show ten open
// rows instead of five.
TEST_F(Versandauftrag, TheGridsShowOpenPositionsPackageContentAndDistribution)
{
    const int nr = auftrag();
    const int andere = auftrag();
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(nr, 9001).Ok);
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(andere, 9001).Ok);
    const int p1 = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    const int p2 = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    const int p3 = m_va->_Packstueck_Erzeugen(andere, 1, 0);
    // The second package is filled before the first on purpose. A list in the order of booking
    // would begin with 10, while the one sorted by package must begin with 20.
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 3), p2, 10));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 3), p1, 20));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(andere, 9001, 3), p3, 30));

    // Builds a grid without a window. Each name serves both as column name and as field name.
    auto raster = [](std::initializer_list<const char*> felder) {
        auto g = std::make_unique<mv::comp::TwowDBGrid>();
        for (const char* n : felder) {
            auto* s = g->Columns().Add();
            s->SetName(QString::fromLatin1(n));
            s->SetFieldName(QString::fromLatin1(n));
        }
        return g;
    };
    auto offen = raster({"NUMMER", "ARTIKELNR", "MENGE", "OFFENE_MENGE", "LIEFERSCHEINNR", "LIEFERSCHEINPOS"});
    ASSERT_TRUE(m_va->_Get_OffenePositionen(offen.get(), nr));
    ASSERT_EQ(offen->DataLink().RecordCount(), 5);
    EXPECT_EQ(offen->GetAsStringByIndex(2, QStringLiteral("ARTIKELNR")), QStringLiteral("A-3"));
    // Index 2 is the third row, as indexes start at 0. Of its 100 pieces 10 and 20 are packed in
    // this order; the 30 packed in the other order do not count, so 70 remain.
    EXPECT_EQ(offen->GetAsStringByIndex(2, QStringLiteral("OFFENE_MENGE")).toDouble(), 70);

    auto inhalt = raster({"NUMMER", "ARTIKELNR", "MENGE", "VERSANDAUFTRAG_NUMMER"});
    ASSERT_TRUE(m_va->_Get_PackstueckInhalt(inhalt.get(), p1));
    ASSERT_EQ(inhalt->DataLink().RecordCount(), 1);
    EXPECT_EQ(inhalt->GetAsStringByIndex(0, QStringLiteral("VERSANDAUFTRAG_NUMMER")).toInt(), nr);

    // the distribution crosses orders: by order, then package
    auto verteilung = raster({"NUMMER", "ARTIKELNR", "MENGE", "VERSANDAUFTRAG_NUMMER", "LFDNR"});
    ASSERT_TRUE(m_va->_Get_LiefPos_Verteilung_Packstuecke(verteilung.get(), 9001, 3));
    ASSERT_EQ(verteilung->DataLink().RecordCount(), 3);
    EXPECT_EQ(verteilung->GetAsStringByIndex(0, QStringLiteral("LFDNR")).toInt(), 1);
    EXPECT_EQ(verteilung->GetAsStringByIndex(0, QStringLiteral("MENGE")).toDouble(), 20);
    EXPECT_EQ(verteilung->GetAsStringByIndex(2, QStringLiteral("VERSANDAUFTRAG_NUMMER")).toInt(), andere);
    EXPECT_FALSE(m_va->_Get_OffenePositionen(nullptr, nr));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Label rows belong to a user and a print number. The old ones of the user are deleted first, then
// each package of the order adds one row per packed line, and every row carries the package count
// handed in by the caller.
TEST_F(Versandauftrag, LabelRowsAreOnePerLineOfAPackageWithTheOrdersPackageCount)
{
    const int nr = auftrag();
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(nr, 9001).Ok);
    // two positions of the same article in one note
    exec(QStringLiteral("update VERSANDAUFTRAG_OFFEN set ARTIKELNR = 'A-1' where VERSANDAUFTRAG_NUMMER = %1 and "
                        "LIEFERSCHEINPOS = 2").arg(nr));
    const int p1 = m_va->_Packstueck_Erzeugen(nr, 2, 0);
    const int p2 = m_va->_Packstueck_Erzeugen(nr, 1, 0);
    m_va->_Packstueck_Erzeugen(nr, 1, 0);  // stays empty
    ASSERT_TRUE(m_va->_Set_Bruttogewicht_Packstueck(p1, 40));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 1), p1, 1.5));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 1), p1, 1));  // one line of 2.5
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 2), p1, 3.5));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 3), p2, 7));

    TEtikettKopf_Tarv k;
    k.Lieferant = QStringLiteral("L-77");
    k.KundeName = QStringLiteral("Muster GmbH");
    k.LieferungName = QStringLiteral("Muster Lager");
    // A leftover of user 3 under another print number. The deletion is given only the user, so it
    // must remove this row too.
    exec(QStringLiteral("insert into DRUCK_VDA_ETIKETT (NUMMER, DRUCKID, USERNR) values (-1, 1, 3)"));
    m_va->_Druckdaten_Loeschen(3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT")), 0);
    EXPECT_FALSE(m_va->_Druckdaten_Vorhanden(3, 44));
    const int pakete = 3;
    mv::db::MemoryDataSet mt;
    ASSERT_TRUE(m_va->_Get_VersandauftragGruppen(&mt, nr, false));
    // The empty package is passed as well. The call succeeds for it but writes no row: two lines
    // from p1 and one from p2 make 3 rows from 2 packages. It still counts in the total of 3.
    for (mt.first(); !mt.eof(); mt.next())
        ASSERT_TRUE(m_va->_Druckdaten_Packstueck_Erzeugen(3, 44, mt.fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                                          pakete, k));
    EXPECT_TRUE(m_va->_Druckdaten_Vorhanden(3, 44));
    EXPECT_FALSE(m_va->_Druckdaten_Vorhanden(4, 44));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT where DRUCKID = 44 and USERNR = 3")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct VERSANDAUFTRAG_GRUPPE_NUMMER) from DRUCK_VDA_ETIKETT")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT where ANZAHL_PACKSTUECKE_GESAMT = 3")), 3);
    // 2.5 -> 2, 3.5 -> 4
    EXPECT_EQ(anzahl(QStringLiteral("select FUELLMENGE from DRUCK_VDA_ETIKETT where LIEFERSCHEINPOS = 1")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select FUELLMENGE from DRUCK_VDA_ETIKETT where LIEFERSCHEINPOS = 2")), 4);
    EXPECT_EQ(scalar(QStringLiteral("select PACKSTUECK_ART || '/' || PACKSTUECK_LFDNR || '/' || BRUTTOGEWICHT_PACKSTUECK || "
                                    "'/' || LIEFERANT_NUMMER || '/' || LIEFERUNG_NAME || '/' || BESTELLNR from "
                                    "DRUCK_VDA_ETIKETT where LIEFERSCHEINPOS = 1"))
                  .toString(),
              QStringLiteral("Gitterbox/1/40.00000000000000/L-77/Muster Lager/PO-1"));
    // the net weight of the package: (2.5 + 3.5) x 2.5 kg for A-1, the renamed A-2 has no weight of its own
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select NETTOGEWICHT_ARTIKEL_GESAMT from DRUCK_VDA_ETIKETT where LIEFERSCHEINPOS = 1"))
                         .toDouble(),
                     2.5 * 2.5);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
