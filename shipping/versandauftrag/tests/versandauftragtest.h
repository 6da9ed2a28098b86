/*
 * Builds the same small data set before each test and gives tests short ways to create an order
 * and read back its open positions. SetUp lets the base fixture go first, inserts the master data
 * and the delivery note through exec, and creates the module object last; TearDown undoes this in
 * reverse. neuerAuftrag goes through the module, while offenePosition and offeneMenge query
 * VERSANDAUF_OFFEN directly, so a test can check what the module stored without relying on its own
 * read methods.
 */
#pragma once
// Fixture of the shipping-order tests: a fresh test database with customer
// 10001 and its delivery address 7, articles A-1 (2.5 kg) and B-2 (1 kg),
// two load-carrier types, and delivery note 900 with five positions of 100
// pieces each (A-1 at positions 1, 3, 5; B-2 at 2, 4); the shipping-order
// module.
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

namespace mv::testing {

class VersandauftragTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, LIEFERANT) "
                            "values ('10001', 'MUSTER', 'Muster GmbH', 'Werk 2', 'Hauptstr. 1', 'D', '12345', 'Stadt', 'L-77')"));
        exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, ANREDE, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, PLZ_ORT) "
                            "values ('10001', 7, 'Firma', 'Muster Lager', 'Tor 3', 'Lagerweg 5', 'D', '12399', 'Stadt', "
                            "'D 12399 Stadt')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, GEWICHT) values ('A-1', 'Welle', 2.5)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, GEWICHT) values ('B-2', 'Nabe', 1)"));
        exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG, BEZEICHNUNG2, GEWICHT, LADUNGSTRAEGER_TYP) "
                            "values (1, 'KLT', '6280', 0.5, 'S')"));
        exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG, BEZEICHNUNG2, GEWICHT, LADUNGSTRAEGER_TYP) "
                            "values (2, 'Europalette', '', 20, 'M')"));
        // The header repeats the address text of delivery address 7 but does not hold the number
        // 7.
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT) values "
                            "(900, '10001', 'Muster Lager', 'Tor 3', 'Lagerweg 5', 'D 12399 Stadt')"));
        for (int pos = 1; pos <= 5; ++pos)
            liefpos(900, pos, pos % 2 ? QStringLiteral("A-1") : QStringLiteral("B-2"), 100);
        m_va = std::make_unique<T_dataVersandauftrag>();
    }
    void TearDown() override
    {
        // Released before the base teardown; as a member it would otherwise live until the fixture
        // itself is destroyed, after that teardown.
        m_va.reset();
        StammdatenTest::TearDown();
    }

    // Can also be called from a test to add further positions. NUMMER is ls * 100 + pos, so
    // position 3 of note 900 gets 90003; pos must stay below 100, or numbers run into those of the
    // next note.
    void liefpos(int ls, int pos, const QString& artikel, double menge)
    {
        // Each arg call replaces every occurrence of its marker, so pos fills both LIEFERSCHEINPOS
        // and POS, and the article number also ends up in the description.
        exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, BESTELLNR, "
                            "ARTIKELNR, ARTIKELBEZ, AENDERINDEX, LMENGE, GEWICHT) values (%1, %2, %3, 500, %3, 'PO-1', "
                            "'%4', 'Teil %4', 'c', %5, 0)")
                 .arg(ls * 100 + pos)
                 .arg(ls)
                 .arg(pos)
                 .arg(artikel)
                 .arg(menge));
    }
    // a new order for delivery address 7
    int neuerAuftrag()
    {
        // EXPECT is used because the ASSERT macros need a void function; after a failure the code
        // runs on, and a failed creation returns 0.
        TVersandauftragDaten d;
        EXPECT_TRUE(m_va->_Get_KundenDaten(7, d));
        const TErgebnis<int> nr = m_va->_Versandauftrag_Erzeugen(d);
        EXPECT_TRUE(nr.ok()) << nr.Meldung().toStdString();
        return nr.wertOder(0);
    }
    // the open position of a delivery-note position
    int offenePosition(int auftrag, int ls, int pos)
    {
        return scalar(QStringLiteral("select NUMMER from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = %1 and "
                                     "LIEFERSCHEINNR = %2 and LIEFERSCHEINPOS = %3")
                          .arg(auftrag)
                          .arg(ls)
                          .arg(pos))
            .toInt();
    }
    // Takes the NUMMER that offenePosition returns, not a delivery-note position.
    double offeneMenge(int offen)
    {
        return scalar(QStringLiteral("select OFFENE_MENGE from VERSANDAUF_OFFEN where NUMMER = %1").arg(offen)).toDouble();
    }

    std::unique_ptr<T_dataVersandauftrag> m_va;
};

} // namespace mv::testing
