// A direct order that fails after its head was written: the head is
// removed again, and when it cannot be removed the user learns it with the
// failure (the order that stays behind is never passed over in silence).
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/dispoauftrag/direktbestellung.h"
#include "disposition/dispoauftrag/dispoauftragdienst.h"
#include "platform/db/statement.h"

namespace mv::testing {
namespace {

class Direktbestellung : public DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
        material(4711);
        exec(QStringLiteral("update MATSTAMM set LIEFERANT = 10001, FAKTOR_BESTME = 2 where MATERIALNR = 4711"));
        artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 4711, 1);
        position(780, 1, QStringLiteral("E1"), 10, QStringLiteral("Kundenauftrag"));
    }
    // the table refuses the statement from now on with the text
    void verweigern(const char* tabelle, const char* wann, const char* text)
    {
        exec(QStringLiteral("create exception E_%1_TEST '%2'").arg(QLatin1String(tabelle), QLatin1String(text)));
        exec(QStringLiteral("create trigger %1_TEST for %1 before %2 as begin exception E_%1_TEST; end")
                 .arg(QLatin1String(tabelle), QLatin1String(wann)));
    }
    int koepfe() { return anzahl(QStringLiteral("select count(*) from BESTKOPF")); }
};

// The link requisition cannot be written: the order goes again; when it
// cannot go either, the message says so after the failure.
TEST_F(Direktbestellung, ARequisitionThatFailsTakesTheOrderOrTellsItStays)
{
    TDispoAuftragDienst dienst;
    TDispoPosition p = dienst.Position_Laden(780, 1);
    ASSERT_TRUE(p.Gefunden);
    ASSERT_TRUE(dienst.Baum_Erzeugen(p));
    TDispoKnoten mat;
    for (const TDispoKnoten& k : dienst.Baum_Lesen(p))
        if (k.TeileNr == QLatin1String("4711"))
            mat = k;
    ASSERT_GT(mat.Nummer, 0);
    verweigern("ANFORDERUNG", "insert", "Anforderung gesperrt");

    QString meldung;
    EXPECT_EQ(dienst.Direkt_Bestellen(p, mat, QStringLiteral("10"), kTermin, &meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Fehler beim Anlegen der Bestellung!"));
    EXPECT_EQ(koepfe(), 0);

    verweigern("BESTKOPF", "delete", "Kopf gesperrt");
    EXPECT_EQ(dienst.Direkt_Bestellen(p, mat, QStringLiteral("10"), kTermin, &meldung), -1);
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler beim Anlegen der Bestellung!\r\nFehler beim Löschen des "
                                                  "Belegs.\r\n")))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("Kopf gesperrt"))) << meldung.toStdString();
    EXPECT_EQ(koepfe(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The position's value cannot be read: the order goes again; when it
// cannot go either, the answer carries both failures.
TEST_F(Direktbestellung, AValueThatCannotBeReadTakesTheOrderOrTellsItStays)
{
    _dataGlobal->stpGet_Bestwert->setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    TDirektbestellung b;
    b.Kennzeichen = QStringLiteral("M");
    b.TeileNr = QStringLiteral("4711");
    b.Lieferant = 10001;
    b.Menge = 4;
    b.Termin = kTermin;
    b.AuftragNr = 780;
    b.AufPos = 1;
    const QString fehler = QStringLiteral("Fehler beim Ermitteln des Bestellwerts.");

    const TErgebnis<int> weg = _Direktbestellung_Anlegen(b);
    EXPECT_EQ(weg.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(weg.Meldung().startsWith(fehler)) << weg.Meldung().toStdString();
    EXPECT_FALSE(weg.Meldung().contains(QStringLiteral("Löschen"))) << weg.Meldung().toStdString();
    EXPECT_EQ(koepfe(), 0);

    verweigern("BESTKOPF", "delete", "Kopf gesperrt");
    const TErgebnis<int> bleibt = _Direktbestellung_Anlegen(b);
    EXPECT_EQ(bleibt.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(bleibt.Meldung().startsWith(fehler)) << bleibt.Meldung().toStdString();
    EXPECT_TRUE(bleibt.Meldung().contains(QStringLiteral("\r\nFehler beim Löschen des Belegs.\r\n")))
        << bleibt.Meldung().toStdString();
    EXPECT_TRUE(bleibt.Meldung().contains(QStringLiteral("Kopf gesperrt"))) << bleibt.Meldung().toStdString();
    EXPECT_EQ(koepfe(), 1);
}

} // namespace
} // namespace mv::testing
