// The pallet account's balances and the delivered state of pallet notes, as
// the database gives them.
#include <gtest/gtest.h>

#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using Paletten = mv::testing::LieferscheinTest;

// Five bookings have to end as three balances, one for each pair of pallet type and partner that
// occurs. The names beside the numbers are checked too.
TEST_F(Paletten, BookingsBecomeBalancesPerTypeAndPartner)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (2, 'Gitterbox')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (3, 'Schnell & Co')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (70, 'BLECHLIEFER')"));
    // The values follow the column list of the insert from LIEFERSCHEINNR to LIEFERANT. An unused
    // partner is 0 or null, and the supplier is once the text '0'.
    const char* buchungen[] = {
        // manual bookings: one partner each
        "0, null, 5, 1, 10001, 0, null",  "0, null, -2, 1, 10001, 0, null", "0, null, 4, 1, 0, 3, null",
        "0, 'L', 7, 2, 0, 0, '70'",
        // a customer delivery note's booking
        "99, 'K', -1, 1, 10001, 0, '0'",
    };
    int nr = 0;
    // The strings bring their own quotes and are put in as they are; the key comes from the
    // generator, so the rows need no numbers of their own.
    for (const char* b : buchungen)
        exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, LIEFERSCHEINNR, LIEFERSCHEINART, ANZAHL, PALETTEN_ART, "
                            "KUNDE, SPEDITION, LIEFERANT) values (gen_id(GEN_PALETTENKONTO, 1), "
                            "current_date, %1)")
                 .arg(QLatin1String(b)));
    (void)nr;
    // scalar hands back one value, so the condition has to point at a single balance.
    auto saldo = [&](const QString& bedingung) {
        return scalar(QStringLiteral("select RBESTAND from PALETTEN_SALDO where ") + bedingung);
    };
    // 5 - 2 - 1 = 2: the booking of the delivery note counts together with the manual ones.
    EXPECT_EQ(saldo(QStringLiteral("RPALETTEN_ART = 1 and RKUNDE = 10001")).toInt(), 2);
    EXPECT_EQ(saldo(QStringLiteral("RPALETTEN_ART = 1 and RSPEDITION = 3")).toInt(), 4);
    EXPECT_EQ(saldo(QStringLiteral("RPALETTEN_ART = 2 and RLIEFERANT = '70'")).toInt(), 7);
    // Customer 10001 has bookings with supplier null and with supplier '0'. If these were kept
    // apart, there would be a fourth row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTEN_SALDO")), 3);
    // The customer appears with SUCHNAME, not with NAME, which would be 'Muster GmbH'.
    EXPECT_EQ(scalar(QStringLiteral("select CKUNDE from PALETTEN_SALDO where RKUNDE = 10001")).toString(), QStringLiteral("MUSTER"));
    EXPECT_EQ(scalar(QStringLiteral("select CSPEDITION from PALETTEN_SALDO where RSPEDITION = 3")).toString(),
              QStringLiteral("Schnell & Co"));
    EXPECT_EQ(scalar(QStringLiteral("select CLIEFERANT from PALETTEN_SALDO where RLIEFERANT = '70'")).toString(),
              QStringLiteral("BLECHLIEFER"));
    EXPECT_EQ(scalar(QStringLiteral("select CPALETTEN_ART from PALETTEN_SALDO where RPALETTEN_ART = 2")).toString(),
              QStringLiteral("Gitterbox"));
}

TEST_F(Paletten, APalletNoteCountsItsDeliveredPositions)
{
    // The procedure returns two numbers and scalar reads one, hence two queries; the pair is total
    // first, delivered second.
    auto zaehlen = [&](int schein) {
        return std::pair{scalar(QStringLiteral("select ANZGESAMMT from CHECK_PALETTENPOS(%1)").arg(schein)).toInt(),
                         scalar(QStringLiteral("select ANZGELIEFERT from CHECK_PALETTENPOS(%1)").arg(schein)).toInt()};
    };
    // A pallet note without positions gives zeros. No PALETTENSCHEIN row is written in this test,
    // so the counts come from the positions alone.
    EXPECT_EQ(zaehlen(1), std::pair(0, 0));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, GELIEFERT) "
                        "values (1, 1, 500, 1, 'N')"));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, GELIEFERT) "
                        "values (2, 1, 500, 2, 'J')"));
    EXPECT_EQ(zaehlen(1), std::pair(2, 1));
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // Marks the row of order 500, position 1, which was still 'N': delivered rises from 1 to 2 and
    // the total stays 2. The delivery note itself has no positions at this point.
    ASSERT_TRUE(m_ls->_Set_PalettenPos_Geliefert(ls, 1, 1, 500));
    EXPECT_EQ(zaehlen(1), std::pair(2, 2));
}

} // namespace

namespace {

using Palettenscheine = mv::testing::LieferscheinTest;

// Follows pallet notes 21 and 22 from the refusal and the question to the finished delivery note,
// then takes one of them a second time.
TEST_F(Palettenscheine, TwoPalletNotesOfOneCustomerBecomeOneNote)
{
    // With the fixture's position 1 the order has 6, 8 and 5 open. The pallets use up the first
    // two exactly: 6 on note 21, and 3 + 5 on notes 21 and 22.
    position(2, 500, 2, QStringLiteral("A-1"), 8, 0);
    position(3, 500, 3, QStringLiteral("A-1"), 5, 0);
    // Note 23 differs in its customer number alone; its position belongs to order 500 like the
    // others, so the refusal below has to come from the pallet note's customer.
    for (int schein : {21, 22, 23})
        exec(QStringLiteral("insert into PALETTENSCHEIN (NUMMER, KUNDENNUMMER, PALETTENNR) values (%1, %2, 1)")
                 .arg(schein)
                 .arg(schein == 23 ? 10002 : 10001));
    // Each string is key, pallet note, order, order position, quantity and delivered mark. Rows 1,
    // 2 and 4 are the ones that can be taken from notes 21 and 22.
    const char* positionen[] = {
        "1, 21, 500, 1, 6, 'N'", "2, 21, 500, 2, 3, 'N'",
        // already delivered with another note, and one without quantity
        "3, 22, 500, 3, 5, 'J'", "4, 22, 500, 2, 5, 'N'", "5, 22, 500, 3, 0, 'N'",
        "6, 23, 500, 3, 1, 'N'",
    };
    for (const char* p : positionen)
        exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE, "
                            "GELIEFERT) values (%1)")
                 .arg(QLatin1String(p)));
    // notes of two customers are refused
    for (bool bestaetigt : {false, true}) {
        // Run with and without the confirmation, because a yes must not get past the check for one
        // customer.
        const TErgebnis<T_Palettenlieferschein> zwei = m_ls->_Lieferschein_Aus_Palettenscheinen({21, 23}, bestaetigt);
        EXPECT_EQ(zwei.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(zwei.Meldung(), QStringLiteral("Bitte wählen Sie für die Erstellung eines Lieferscheins\r\nnur Paletten "
                                                 "mit gleichem Kunden aus."));
    }
    // asked first: nothing made before the yes
    const TErgebnis<T_Palettenlieferschein> frage = m_ls->_Lieferschein_Aus_Palettenscheinen({21, 22}, false);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Soll für die Palette(n) Nummer(n) 21, 22 ein Lieferschein erzeugt werden?"));
    // This count also covers the two refused calls above: they left no head behind either.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPF")), 0);
    EXPECT_EQ(m_boxen->count(), 0);

    const TErgebnis<T_Palettenlieferschein> neu = m_ls->_Lieferschein_Aus_Palettenscheinen({21, 22}, true);
    ASSERT_TRUE(neu.ok()) << neu.Meldung().toStdString();
    const int ls = neu->LieferscheinNr;
    ASSERT_GT(ls, 0);
    EXPECT_EQ(neu->Palettenscheine, (QList<int>{21, 22}));
    // One entry for each pallet note, including what its take-over told and whether its delivered
    // state could be written.
    ASSERT_EQ(neu->Uebernahmen.size(), 2);
    for (const T_Palettenuebernahme& u : neu->Uebernahmen) {
        EXPECT_TRUE(u.Palette.ok()) << u.Palette.Meldung().toStdString();
        EXPECT_TRUE(u.Uebernahme.Hinweise.isEmpty());
        EXPECT_TRUE(u.Uebernahme.Frage.ok());
    }
    // Two positions from note 21 and one from note 22.
    EXPECT_EQ(neu->Uebernahmen.at(0).Uebernahme.Anzahl + neu->Uebernahmen.at(1).Uebernahme.Anzahl, 3);
    EXPECT_TRUE(neu->Kopf.ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPF")), 1);
    EXPECT_EQ(kopf(ls, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 3);
    // GRUPPENR carries the pallet note's number, so row 4 is the one found under 22.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and GRUPPENR = 22").arg(ls)), 1);
    // Order position 2 lies on both pallets and keeps a row for each, 3 + 5 = 8.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(LMENGE) from LIEFPOS where LIEFERSCHEINNR = %1 and POS = 2").arg(ls))
                         .toDouble(),
                     8);
    // The taken pallet positions are tied to the new note. Row 3 was already 'J' and must not be
    // claimed by it, or the count would be 4.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENSCHEIN_POS where LIEFERSCHEINNR = %1 and GELIEFERT = 'J'")
                         .arg(ls)),
              3);
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN where NUMMER = 21")).toString(), QStringLiteral("J"));
    // the position without quantity keeps pallet note 22 open
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN where NUMMER = 22")).toString(), QStringLiteral("N"));
    // taking the notes again delivers nothing twice
    const T_Palettenuebernahme nochmal = m_ls->_Palettenschein_Uebernehmen(ls, 21);
    EXPECT_TRUE(nochmal.Palette.ok());
    // Both rows of note 21 are marked 'J' by now, so nothing is left to take, and that is no
    // error.
    EXPECT_EQ(nochmal.Uebernahme.Anzahl, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A pallet note whose delivered state cannot be written: its positions are
// in the note all the same, the failure is the answer of the pallet's step
// and is told on the way of the note made from pallets; the other pallet
// note is taken.
TEST_F(Palettenscheine, APalletWhoseStateCannotBeWrittenIsToldAndItsPositionsStay)
{
    // Both pallets draw on order position 1, with 2 and 1 of the 6 open, so neither can fail for
    // lack of quantity.
    for (int schein : {31, 32})
        exec(QStringLiteral("insert into PALETTENSCHEIN (NUMMER, KUNDENNUMMER, PALETTENNR) values (%1, 10001, 1)").arg(schein));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE, "
                        "GELIEFERT) values (1, 31, 500, 1, 2, 'N')"));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE, "
                        "GELIEFERT) values (2, 32, 500, 1, 1, 'N')"));
    exec(QStringLiteral("create exception E_TEST_PALETTE 'Palette gesperrt'"));
    // Fails any update of pallet note 31's own row, while its rows in PALETTENSCHEIN_POS and
    // pallet note 32 can still be written.
    exec(QStringLiteral("create trigger T_TEST_PALETTE for PALETTENSCHEIN before update as begin "
                        "if (new.NUMMER = 31) then exception E_TEST_PALETTE; end"));
    // The position of note 31 is still 'N' here, yet the trigger fires: the check writes the
    // pallet's state even when it is not fully delivered.
    const TErgebnis<> geprueft = m_ls->_Palette_Geliefert_Pruefen(31);
    EXPECT_EQ(geprueft.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(geprueft.Meldung(), QStringLiteral("Fehler beim Prüfen der Palette."));
    // Meldung is the service's fixed sentence; the database's own text is found in Detail.
    EXPECT_TRUE(geprueft.Detail().contains(QStringLiteral("Palette gesperrt"))) << geprueft.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    const TErgebnis<T_Palettenlieferschein> neu = m_ls->_Lieferschein_Aus_Palettenscheinen({31, 32}, true);
    // The answer as a whole is ok although one pallet failed, so a caller has to look into
    // Uebernahmen to learn of it.
    ASSERT_TRUE(neu.ok()) << neu.Meldung().toStdString();
    const int ls = neu->LieferscheinNr;
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 2);
    // Pallet 32 comes after the failing one and is still completed, while 31 keeps its old state.
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN where NUMMER = 32")).toString(), QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN where NUMMER = 31")).toString(), QStringLiteral("N"));
    // the failure is the answer of pallet 31's step; nothing reported by the service
    ASSERT_EQ(neu->Uebernahmen.size(), 2);
    // The entries stand in the order of the numbers passed in, so index 0 is pallet 31.
    const TErgebnis<>& palette = neu->Uebernahmen.at(0).Palette;
    EXPECT_EQ(palette.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(palette.Meldung(), QStringLiteral("Fehler beim Prüfen der Palette."));
    EXPECT_TRUE(palette.Detail().contains(QStringLiteral("Palette gesperrt"))) << palette.Detail().toStdString();
    // The position counts as taken beside the failed Palette: the two results of a step are
    // independent.
    EXPECT_EQ(neu->Uebernahmen.at(0).Uebernahme.Anzahl, 1);
    EXPECT_TRUE(neu->Uebernahmen.at(1).Palette.ok());
    // taken again, the position already in the note (its pallet not marked) is not taken twice
    EXPECT_EQ(m_ls->_Palettenschein_Uebernehmen(ls, 31).Uebernahme.Anzahl, 0);
    // Order position 1 still has 6 - 3 = 3 open, so it is not a used-up quantity that stops the
    // second take.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
