#pragma once
// Fixture of the stock tests: a fresh test database with the data module
// and the stock module wired to it; negative stock forbidden, no warning.
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "stock/daten/datalager.h"

namespace mv::testing {

class LagerTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = false;
        m_dg->LAGERBESTANDMINUSMELDUNG = false;
        m_lager = std::make_unique<T_dataLager>();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('A-1', 'Welle', 'J')"));
    }
    void TearDown() override
    {
        m_lager.reset();
        StammdatenTest::TearDown();
    }

    // a movement of article A-1 (or the given part) now
    static TLagerbewegung bewegung(double menge, int ort = 1, int charge = 0, const QString& nr = QStringLiteral("A-1"),
                                   const QString& art = QStringLiteral("A"))
    {
        TLagerbewegung b;
        b.TeileArt = art;
        b.TeileNr = nr;
        b.Datum = QDateTime::currentDateTime();
        b.Menge = menge;
        b.LagerortNr = ort;
        b.ChargenNummer = charge;
        b.Benutzer = QStringLiteral("TESTER");
        return b;
    }
    TErgebnis<int> buchung(const TLagerbewegung& b) { return m_lager->_Lag_LagBeweg_Neu_Lokal(b); }
    // the movement's number; 0 when refused or asked, -1 when it failed
    int buchen(const TLagerbewegung& b)
    {
        const TErgebnis<int> r = buchung(b);
        return r ? *r : r.art() == TErgebnisBasis::Fehler ? -1 : 0;
    }
    int zeilen(const QString& bedingung = QStringLiteral("1 = 1"))
    {
        return anzahl(QStringLiteral("select count(*) from LAGERBEW where ") + bedingung);
    }

    std::unique_ptr<T_dataLager> m_lager;
};

} // namespace mv::testing
