// Complaint orders made from an order and positions added to them.
#include <gtest/gtest.h>

#include "orders/aktionen/reklamation.h"
#include "orders/daten/tests/auftragtest.h"

using namespace auftragaktionen;

namespace {

// Order 900 is the source of the complaints, with three article positions of quantity 5, 3 and 2.
// The different quantities and articles show which position a copy came from.
class Reklamation : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        kopf(900, QStringLiteral("Auftrag"));
        // Two values are set for later checks: the postcode has blanks around it that the copy
        // must lose, and RECHADRESS 0 means that the order has no invoice address of its own.
        exec(QStringLiteral("update AUFSTAMM set NAME = 'Muster GmbH', PLZ = ' 12345 ', ORT = 'Musterstadt', "
                            "BESTELLNR = 'PO-7', PROJEKTNR = 'PR-1', ZAHLZIELNR = 2, RECHADRESS = 0 "
                            "where AUFTRAGNR = 900"));
        exec(QStringLiteral("update KUNDEN set DEFAULT_RECHNUNGSADRESSE = 44 where KUNDENNR = '20001'"));
        for (const char* nr : {"A-1", "A-2", "A-3"})
            exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('%1', 'Teil')").arg(QLatin1String(nr)));
        zeile(1, 900, 1, QStringLiteral("A"), QStringLiteral("A-1"), 5);
        zeile(2, 900, 2, QStringLiteral("A"), QStringLiteral("A-2"), 3);
        zeile(3, 900, 3, QStringLiteral("A"), QStringLiteral("A-3"), 2);
    }
    // the picker's answer: these record numbers, or cancelled
    static Reklamationswahl waehle(std::optional<QList<int>> nummern, int* gefragt = nullptr)
    {
        // The list and the pointer are captured by value, so the picker can outlive this call. The
        // int behind `gefragt` belongs to the test and must live until the run is over. An empty
        // optional means cancelled.
        return [nummern, gefragt](int quelle) {
            if (gefragt)
                *gefragt = quelle;
            return nummern;
        };
    }
    // Copies are looked up by order and AUFPOS, because the record number a new position gets is
    // not known beforehand.
    QVariant pos(int auftrag, int aufpos, const char* spalte)
    {
        return feld(QStringLiteral("AUFPOS"), QLatin1String(spalte),
                    QStringLiteral("AUFTRAGNR = %1 and AUFPOS = %2").arg(auftrag).arg(aufpos));
    }
};

TEST_F(Reklamation, NewComplaintOrderCopiesHeadAndPickedPositions)
{
    struct Fall {
        bool intern;
        const char* berechnen;
        const char* art;
        double preis;
    };
    // A complaint of a customer who is not charged gets price 0. The internal one, with the
    // customer set to be charged, carries the price 10.
    const Fall faelle[] = {{false, "N", "Reklamationsauftrag", 0},
                           {true, "J", "Interne Reklamation", 10}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        // The setting belongs to the customer, not to the order, so it has to be written before
        // the run that reads it.
        exec(QStringLiteral("update KUNDEN set REKLAMATION_BERECHNEN = '%1' where KUNDENNR = '20001'")
                 .arg(QLatin1String(f.berechnen)));
        int gefragt = 0;
        // The arguments are the order shown, the source order, whether a new head is made and
        // whether it is internal. The picker returns record numbers, here 3 before 1.
        const TErgebnis<TReklamationsauftrag> r =
            _Reklamationsauftrag(900, 900, true, f.intern, waehle(QList<int>{3, 1}, &gefragt), *m_auftrag);
        ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
        const int neu = r->Auftrag;
        // Everything below reads the new order, so the case ends here if no number was given or
        // the old order was reused.
        ASSERT_TRUE(neu > 0 && neu != 900) << berichtTexte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r->Gelesen);
        EXPECT_TRUE(r->Fehler.isEmpty());
        // The picker was offered the positions of the source order.
        EXPECT_EQ(gefragt, 900);
        const QString k = QStringLiteral("AUFTRAGNR = %1").arg(neu);
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGTYP"), k).toString(), QLatin1String(f.art));
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("REKLAMATION"), k).toString(), QStringLiteral("J"));
        // The head keeps the way back to the order complained about; each position has its own
        // link as well, checked below.
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("REKLAMATION_VON_AUFTRAGNR"), k).toInt(), 900);
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("KUNDENUM"), k).toString(), QStringLiteral("20001"));
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("PLZ"), k).toString(), QStringLiteral("12345"));
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("BESTELLNR"), k).toString(), QStringLiteral("PO-7"));
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("BEARBEITER"), k).toString(), QStringLiteral("Thea Tester"));
        // no invoice address on the old head: the customer's default
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("RECHADRESS"), k).toInt(), 44);

        // selection order, numbered from 1, linked to their source
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1").arg(neu)), 2);
        // The pick was 3, then 1, so the new AUFPOS 1 is A-3 and AUFPOS 2 is A-1. The new numbers
        // do not follow those of the source.
        EXPECT_EQ(pos(neu, 1, "ARTIKELNR").toString(), QStringLiteral("A-3"));
        EXPECT_EQ(pos(neu, 1, "REKLA_AUFTRAGPOS").toInt(), 3);
        EXPECT_EQ(pos(neu, 2, "ARTIKELNR").toString(), QStringLiteral("A-1"));
        EXPECT_EQ(pos(neu, 2, "REKLA_AUFTRAGPOS").toInt(), 1);
        for (int p : {1, 2}) {
            EXPECT_EQ(pos(neu, p, "REKLA_AUFTRAGNR").toInt(), 900);
            EXPECT_EQ(pos(neu, p, "REKLAMATION").toString(), QStringLiteral("J"));
            EXPECT_DOUBLE_EQ(pos(neu, p, "EINZELPREIS").toDouble(), f.preis);
            EXPECT_EQ(pos(neu, p, "PROJEKTNR").toString(), QStringLiteral("PR-1"));
        }
        // The second copy comes from source position 1 and takes over its full ordered quantity of
        // 5.
        EXPECT_DOUBLE_EQ(pos(neu, 2, "BMENGE").toDouble(), 5);
    }
    // the reminder of the complaint data is the window's: the service shows nothing
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Reklamation, CancelledPickerMakesNoHead)
{
    const int vorher = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));
    // The empty optional is a cancelled picker. The run ends as Abgebrochen, which is not a
    // failure, and the count below shows that no new head stays behind.
    EXPECT_EQ(_Reklamationsauftrag(900, 900, true, false, waehle(std::nullopt), *m_auftrag).art(),
              TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), vorher);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Reklamation, AddingToAComplaintOrderAlwaysCopiesAtPriceZero)
{
    // The customer is set to be charged on purpose: the price must still be 0 when positions are
    // added to an existing complaint order.
    exec(QStringLiteral("update KUNDEN set REKLAMATION_BERECHNEN = 'J' where KUNDENNR = '20001'"));
    kopf(950, QStringLiteral("Reklamationsauftrag"));
    // The only position has AUFPOS 4, so the added one must become 5. Counting the rows instead of
    // taking the highest number would give 2.
    zeile(10, 950, 4, QStringLiteral("A"), QStringLiteral("X-1"), 1);
    // With the third argument false no head is made: the copies go into order 950, named first,
    // and come from order 900, named second.
    const TErgebnis<TReklamationsauftrag> r = _Reklamationsauftrag(950, 900, false, false, waehle(QList<int>{2}), *m_auftrag);
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_EQ(r->Auftrag, 950);
    EXPECT_EQ(pos(950, 5, "ARTIKELNR").toString(), QStringLiteral("A-2"));
    EXPECT_DOUBLE_EQ(pos(950, 5, "EINZELPREIS").toDouble(), 0);
    EXPECT_DOUBLE_EQ(pos(950, 5, "PREISMENGE").toDouble(), 1);
    EXPECT_EQ(pos(950, 5, "REKLA_AUFTRAGNR").toInt(), 900);
    // The link to the source is written on the added position only. The head of 950 gets no source
    // order, since it was not made from one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM where REKLAMATION_VON_AUFTRAGNR is not null")), 0);
}

// What fails is answered, never shown: a head that cannot be made ends
// the run (no head), a read of the source positions that fails and copies
// that cannot be saved with their mark are listed with the order they went
// to, and such a copy is not left behind unmarked
TEST_F(Reklamation, FailuresAreAnsweredNotShown)
{
    kopf(950, QStringLiteral("Reklamationsauftrag"));
    exec(QStringLiteral("create exception EX_REKLA 'gesperrt'"));
    // Counted after head 950 was added, so the comparison below sees only what the failing run
    // would leave.
    const int koepfe = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));

    // Every new head is refused at the insert, so no position can be copied either.
    exec(QStringLiteral("create trigger AUFSTAMM_REKLA for AUFSTAMM before insert as begin exception EX_REKLA; end"));
    const TErgebnis<TReklamationsauftrag> ohneKopf =
        _Reklamationsauftrag(900, 900, true, false, waehle(QList<int>{1}), *m_auftrag);
    EXPECT_EQ(ohneKopf.art(), TErgebnisBasis::Fehler);
    // The message puts the failure first and then what the user can do. The text raised by the
    // database is in Detail only.
    EXPECT_EQ(ohneKopf.Meldung(), QStringLiteral("Problem beim Anlegen des Reklamationsauftrags.\r\n"
                                                 "Es konnte keine neue Auftragsnummer vergeben werden!\r\n"
                                                 "Bitte nochmal probieren."));
    EXPECT_TRUE(ohneKopf.Detail().contains(QLatin1String("gesperrt"))) << ohneKopf.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), koepfe);
    // Removed before the next part, so that each part fails for its own reason alone.
    exec(QStringLiteral("drop trigger AUFSTAMM_REKLA"));

    // the complaint mark is refused, however it is written: no copy stays
    exec(QStringLiteral("create trigger AUFPOS_REKLA for AUFPOS before insert or update as begin "
                        "if (new.REKLAMATION = 'J') then exception EX_REKLA; end"));
    // Two positions are picked although both will fail: this shows that the run goes on after the
    // first failure.
    const TErgebnis<TReklamationsauftrag> ungemerkt =
        _Reklamationsauftrag(950, 900, false, false, waehle(QList<int>{3, 1}), *m_auftrag);
    // The answer is ok because the order exists. What went wrong with single copies has to be read
    // from the Fehler list.
    ASSERT_TRUE(ungemerkt.ok()) << ungemerkt.Meldung().toStdString();
    EXPECT_EQ(ungemerkt->Auftrag, 950);
    // The source positions could be read; only the saving failed. The last part of this test has
    // it the other way round.
    EXPECT_TRUE(ungemerkt->Gelesen);
    QStringList meldungen;
    for (const TErgebnis<>& f : ungemerkt->Fehler) {
        EXPECT_EQ(f.art(), TErgebnisBasis::Fehler);
        meldungen << f.Meldung();
    }
    // One entry for each failed copy, in the order of the pick and with its article number, so the
    // user can tell which positions are missing.
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!\r\nArtikelnr.: A-3"),
                                      QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!\r\nArtikelnr.: A-1")}));
    // Order 950 had no positions before the run, so any row here would be a copy left without its
    // complaint mark.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 950")), 0);
    exec(QStringLiteral("drop trigger AUFPOS_REKLA"));

    // the source positions cannot be read: nothing copied into the order shown
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    // The order existed before the run, so it is still answered with its number. Gelesen is false
    // and the list holds a single failure for the whole read.
    const TErgebnis<TReklamationsauftrag> ungelesen =
        _Reklamationsauftrag(950, 900, false, false, waehle(QList<int>{2}), *m_auftrag);
    ASSERT_TRUE(ungelesen.ok()) << ungelesen.Meldung().toStdString();
    EXPECT_EQ(ungelesen->Auftrag, 950);
    EXPECT_FALSE(ungelesen->Gelesen);
    // Must hold before first() is called, which may not be used on an empty list.
    ASSERT_EQ(ungelesen->Fehler.size(), 1);
    EXPECT_EQ(ungelesen->Fehler.first().art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ungelesen->Fehler.first().Meldung(), QStringLiteral("Problem beim Lesen der Auftragspositionen."));

    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace

#include "orders/aktionen/abrufauftrag.h"

namespace {

// A quantity contract, order 800, with one position of 100 pieces: the source from which the
// call-off orders are made.
class Abrufauftrag : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        kopf(800, QStringLiteral("Mengenkontrakt"));
        // The delivery town has blanks around it to check the trimming, and the order number
        // RV-2026 reappears in texts of the new order.
        exec(QStringLiteral("update AUFSTAMM set BESTELLNR = 'RV-2026', ADRESSE_VERSION = 1, LIEFADNR = 5, "
                            "LIEFAD_NAME = 'Lager Süd', LIEFAD_ORT = ' Südstadt ', ZAHLZIELNR = 3 where AUFTRAGNR = 800"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('A-1', 'Welle')"));
        zeile(1, 800, 1, QStringLiteral("A"), QStringLiteral("A-1"), 100);
        exec(QStringLiteral("update AUFPOS set ARTIKELBEZ = 'Welle', TERMIN = '2027-03-01', EINZELPREIS = 7.5, "
                            "MEHNR = 1 where NUMMER = 1"));
    }
};

TEST_F(Abrufauftrag, NewCallOffOrderOfAContractPosition)
{
    // The position is named by order and AUFPOS, not by its record number.
    const TErgebnis<auftragaktionen::TAbrufauftrag> r = auftragaktionen::_Abrufauftrag_Anlegen(800, 1, *m_auftrag);
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    // An ok answer only says that the head was made. Whether the position was saved as well stands
    // in this second result.
    EXPECT_TRUE(r->Fehler.ok()) << r->Fehler.Meldung().toStdString();
    const int neu = r->Auftrag;
    ASSERT_GT(neu, 0) << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString k = QStringLiteral("AUFTRAGNR = %1").arg(neu);
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGTYP"), k).toString(), QStringLiteral("Abrufauftrag"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("ABRUFAUF"), k).toString(), QStringLiteral("J"));
    // The project number is built from the contract's order number: "MK aus " and RV-2026.
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("PROJEKTNR"), k).toString(), QStringLiteral("MK aus RV-2026"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("LIEFAD_NAME"), k).toString(), QStringLiteral("Lager Süd"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("LIEFAD_ORT"), k).toString(), QStringLiteral("Südstadt"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("ZAHLZIELNR"), k).toInt(), 3);
    const QString p = QStringLiteral("AUFTRAGNR = %1 and AUFPOS = 1").arg(neu);
    // The new position points back to the contract by order and AUFPOS.
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("RAAUFTRAGNR"), p).toInt(), 800);
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("RAAUFPOS"), p).toInt(), 1);
    // The 100 pieces of the contract are not taken over. The call-off starts with 0, while price
    // and date come from the contract position.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BMENGE"), p).toDouble(), 0);
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("EINZELPREIS"), p).toDouble(), 7.5);
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("TERMIN"), p).toDate(), QDate(2027, 3, 1));
    // The origin is added to the article text after a single carriage return, without a line feed.
    // A comparison with \n or \r\n would fail.
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("ARTIKELBEZ"), p).toString(),
              QStringLiteral("Welle\rAbruf aus MK RV-2026"));

    // a normal order has no call-offs
    kopf(801, QStringLiteral("Auftrag"));
    // The position has the same article as the contract's, so the type of the order is what makes
    // the difference.
    zeile(50, 801, 1, QStringLiteral("A"), QStringLiteral("A-1"), 1);
    const int vorher = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));
    // An order that is not a contract ends the run as Abgebrochen and not as a failure.
    EXPECT_EQ(auftragaktionen::_Abrufauftrag_Anlegen(801, 1, *m_auftrag).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), vorher);
}

// What fails is answered, never shown: before the head exists as a
// call-off the run ends with the failure and no head stays; after it, the
// order is answered with what failed
TEST_F(Abrufauftrag, FailuresAreAnsweredNotShown)
{
    exec(QStringLiteral("create exception EX_ABRUF 'gesperrt'"));
    // One step of the run is made to fail in each case. `art` is the kind of the whole answer,
    // which can be Erledigt even though a later step failed.
    struct Fall {
        const char* was;
        const char* ausloeser;  // the statement that makes it fail
        const char* weg;        // and the one that undoes it
        TErgebnisBasis::Art art;
        const char* meldung;    // of the answer, or of what failed after the head
        bool kopf;              // a head was made
    };
    // The further the run gets, the more stays. A refused insert leaves nothing. If the head is
    // inserted but cannot be marked as a call-off, it must not stay either. Once it is marked, it
    // stays and is answered even if its position fails. A null message means that the text starts
    // with the head's own error, so only its end is compared.
    const Fall faelle[] = {
        {"no head", "create trigger AUFSTAMM_ABRUF for AUFSTAMM before insert as begin exception EX_ABRUF; end",
         "drop trigger AUFSTAMM_ABRUF", TErgebnisBasis::Fehler, nullptr, false},
        {"head not made a call-off",
         "create trigger AUFSTAMM_ABRUF for AUFSTAMM before update as begin "
         "if (new.ABRUFAUF = 'J') then exception EX_ABRUF; end",
         "drop trigger AUFSTAMM_ABRUF", TErgebnisBasis::Fehler, "Problem beim Anlegen des Abrufauftrags.", false},
        {"position not saved", "create trigger AUFPOS_ABRUF for AUFPOS before insert as begin exception EX_ABRUF; end",
         "drop trigger AUFPOS_ABRUF", TErgebnisBasis::Erledigt, "Fehler beim Speichern der neuen Auftragsposition!", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Counted anew in each case, because the last one leaves a head in the table.
        const int vorher = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));
        exec(QLatin1String(f.ausloeser));
        const TErgebnis<auftragaktionen::TAbrufauftrag> r = auftragaktionen::_Abrufauftrag_Anlegen(800, 1, *m_auftrag);
        // Removed right after the call and before the checks, so a case that leaves the loop early
        // with continue cannot disturb the next. Two cases also use the same trigger name.
        exec(QLatin1String(f.weg));
        EXPECT_EQ(r.art(), f.art) << r.Meldung().toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), vorher + (f.kopf ? 1 : 0));
        if (!r.ok()) {
            if (f.meldung)
                EXPECT_EQ(r.Meldung(), QLatin1String(f.meldung));
            else  // the head's own failure, and what to do
                EXPECT_TRUE(r.Meldung().endsWith(
                    QStringLiteral("\r\nEs konnte keine neue Auftrags-Nr. vergeben werden! \r\nBitte nochmal probieren.")))
                    << r.Meldung().toStdString();
            // Without an answered order there is no position and no mark to look at.
            continue;
        }
        EXPECT_GT(r->Auftrag, 0);
        EXPECT_EQ(r->Fehler.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r->Fehler.Meldung(), QLatin1String(f.meldung));
        // The head is kept without a position; a position that was only half saved would show
        // here.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1").arg(r->Auftrag)), 0);
        // a head that is kept is a call-off
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("ABRUFAUF"),
                       QStringLiteral("AUFTRAGNR = %1").arg(r->Auftrag))
                      .toString(),
                  QStringLiteral("J"));
    }
    // the contract's position cannot be read: nothing made
    const int vorher = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));
    // With the table gone the run fails while reading the contract, before it creates anything. No
    // case can follow this, since the fixture's position is lost.
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    const TErgebnis<auftragaktionen::TAbrufauftrag> ungelesen = auftragaktionen::_Abrufauftrag_Anlegen(800, 1, *m_auftrag);
    EXPECT_EQ(ungelesen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ungelesen.Meldung(), QStringLiteral("Problem beim Lesen des Mengenkontrakts."));
    // The number to compare with was taken after the loop, so the head kept by its last case is
    // already in it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), vorher);
    // Covers all the failures of this test together: not one of them opened a message box.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace
