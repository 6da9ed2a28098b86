#pragma once
// Fixture of the variant shipping order tests: a fresh test database with
// the program-wide data module (login TESTER), the order's data module,
// customer 10001 with delivery address 5, two load-carrier types and
// delivery note 9001 with five positions (A-1 ... A-5, 100 pieces each,
// A-1 weighing 2.5 kg).
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"

namespace mv::testing {

class VersandvarianteTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_va = std::make_unique<T_dataVersandauftrag_Tarv>();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, LIEFERANT) "
                            "values ('10001', 'MUSTER', 'Muster GmbH', 'Werk 2', 'Hauptstr. 1', 'D', '12345', 'Stadt', 'L-77')"));
        exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, ANREDE, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, PLZ_ORT) "
                            "values ('10001', 5, 'Firma', 'Muster Lager', 'Tor 3', 'Lagerweg 2', 'D', '12346', 'Stadt', "
                            "'D 12346 Stadt')"));
        exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG, GEWICHT) values (1, 'Europalette', 25)"));
        exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG, GEWICHT) values (2, 'Gitterbox', 85)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, GEWICHT) values ('A-1', 'Welle', 2.5)"));
        lieferschein(9001, 5);
    }
    void TearDown() override
    {
        m_va.reset();
        StammdatenTest::TearDown();
    }

    // a delivery note of customer 10001 to its delivery address with n
    // positions A-1 ... A-n of 100 pieces (order 500, positions 1 ... n)
    void lieferschein(int nr, int n)
    {
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT) values "
                            "(%1, '10001', 'Muster Lager', 'Tor 3', 'Lagerweg 2', 'D 12346 Stadt')")
                 .arg(nr));
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, BESTELLNR, "
                                "ARTIKELNR, ARTIKELBEZ, AENDERINDEX, LMENGE) values (%1, %2, %3, 500, %3, 'PO-1', "
                                "'A-%3', 'Teil %3', 'b', 100)")
                     .arg(nr * 10 + i)
                     .arg(nr)
                     .arg(i));
    }

    // a new order to delivery address 5
    int auftrag()
    {
        TVersandauftragDaten d;
        if (!m_va->_Get_KundenDaten(5, d))
            return -1;
        int nr = -1;
        return m_va->_Versandauftrag_Erzeugen(nr, d) ? nr : -1;
    }
    // the open position of a delivery-note position in an order
    int oposNr(int auftrag, int ls, int pos)
    {
        return anzahl(QStringLiteral("select NUMMER from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1 and "
                                     "LIEFERSCHEINNR = %2 and LIEFERSCHEINPOS = %3")
                          .arg(auftrag)
                          .arg(ls)
                          .arg(pos));
    }
    double offeneMenge(int opos)
    {
        return scalar(QStringLiteral("select OFFENE_MENGE from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(opos)).toDouble();
    }

    std::unique_ptr<T_dataVersandauftrag_Tarv> m_va;
};

} // namespace mv::testing
