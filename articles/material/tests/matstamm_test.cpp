/*
 * Checks the calculations, lookups and record handling behind the material form against a test
 * database. The pure formulas are tested without a database; the other tests share a fixture that
 * stores one material with round figures. Field edits run through a change handler that calls the
 * recalculation and collects its answers, so a test sees both the new field values and what was
 * reported. Failures are provoked by dropping the table or procedure a call needs, and the tests
 * then expect an answer to the caller and no message box or report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "articles/daten/datamaterial.h"
#include "articles/material/datamatstamm.h"
#include "core/data/aenderungen.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Holds both services and material 1, whose figures agree with each other: 8 + 1 + 0.5 + 0.5 + 0
// gives the price 10, 2 m x 1 m x 2 at 10 gives the format value 40, and 2 x 1 x 2 x 7.85 gives
// the weight 31.4. Changing one column of the insert means recalculating the expectations of the
// tests.
class Matstamm : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_mat = std::make_unique<T_dataMaterial>();
        m_stamm = std::make_unique<T_dataMatstamm>();
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stück')"));
        // 2000 x 1000 x 2 at 10 per unit, factor 1: format value 40
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, MEHNR, "
                            "PREISMENGENEINHEIT, PREIS, PREISEINH, FAKTOR, FORMATPREIS, GRUNDPREIS, "
                            "LEGIERUNGSZUSCHLAG, SCHROTTZUSCHLAG, FOLIERZUSCHLAG, BUERSTENZUSCHLAG, PREISDATUM, "
                            "SPEZIFISCHES_GEWICHT, GEWICHT, BESTELL_ME) values (1, 'Blech', 2000, 1000, 2, 1, 2, 10, "
                            "1, 1, 40, 8, 1, 0.5, 0.5, 0, '2020-01-01', 7.85, 31.4, 0)"));
    }
    void TearDown() override
    {
        // The services go before the base class tears down what the test was built on, in reverse
        // order of their creation.
        m_stamm.reset();
        m_mat.reset();
        StammdatenTest::TearDown();
    }
    // the material record in edit state, every field wired to the recalculation
    // (its answers kept in m_antworten)
    std::unique_ptr<mv::db::Query> satz()
    {
        auto q = std::make_unique<mv::db::Query>(m_db.get(), m_tr.get());
        q->setSql(QStringLiteral("select * from MATSTAMM where MATERIALNR = 1"));
        // the record stays in the dataset, as in the material form
        q->setCachedUpdates(true);
        // Only PREIS is in the update, which is enough here: the tests cancel the edit and never
        // write the record back.
        q->setModifySql(QStringLiteral("update MATSTAMM set PREIS = :PREIS where MATERIALNR = :OLD_MATERIALNR"));
        if (!m_tr->active())
            m_tr->start();
        q->open();
        // The handlers are attached after open, when the fields exist, and before edit, so every
        // later assignment is seen. Each captures the raw query pointer, which stays valid when
        // the unique_ptr is returned, because the query itself does not move.
        for (mv::db::Field* f : q->fields())
            f->onChange = [this, d = q.get()](mv::db::Field& g) {
                m_antworten.push_back(T_dataMatstamm::_Feld_Geaendert(*d, g.fieldName()));
            };
        q->edit();
        return q;
    }
    std::unique_ptr<T_dataMaterial> m_mat;
    std::unique_ptr<T_dataMatstamm> m_stamm;
    // Lives in the fixture and so outlasts the query of a test, whose handlers write into it.
    std::vector<TErgebnis<>> m_antworten;
};

TEST(MatstammRechnen, DerivedValues)
{
    // The second argument is a percentage added on top: 40 plus 10 % is 44.
    EXPECT_DOUBLE_EQ(T_dataMatstamm::_Formatpreis_Mit_MGK(40, 10), 44);
    EXPECT_DOUBLE_EQ(T_dataMatstamm::_Formatpreis_Mit_MGK(40, 0), 40);
    EXPECT_DOUBLE_EQ(T_dataMatstamm::_Preis_Aus_Zuschlaegen(8, 1, 0.5, 0.25, 0.25), 10);
    struct Faktor {
        const char* name;
        double formatpreis, preis, pe, x, y, z, erwartet;
    };
    // The expected factor is the format value divided by price per unit times area in square
    // metres times thickness: 40 / (10 * 2 * 1 * 2) = 1. In the third case the price unit 0 counts
    // as 1, just as the zero sides get defaults. A price of 0 gives the factor 0 instead of a
    // division by zero.
    const Faktor faelle[] = {
        {"one square metre of 1 mm at the price", 10, 10, 1, 1000, 1000, 1, 1},
        {"2000 x 1000 x 2 valued 40 at 10", 40, 10, 1, 2000, 1000, 2, 1},
        {"zero sides count as 1000, 1000, 1", 10, 10, 0, 0, 0, 0, 1},
        {"six decimals, half to even", 1, 3, 1, 1000, 1000, 1, 0.333333},
        {"no price", 40, 0, 1, 2000, 1000, 2, 0},
    };
    for (const Faktor& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(T_dataMatstamm::_Faktor_Berechnen(f.formatpreis, f.preis, f.pe, f.x, f.y, f.z), f.erwartet);
    }
}

TEST_F(Matstamm, BasePriceRaisesPriceFormatValueAndDate)
{
    auto q = satz();
    // One assignment sets off the whole chain: 9 + 1 + 0.5 + 0.5 + 0 = 11 for the price, then 2 *
    // 1 * 2 * 11 = 44 for the format value.
    q->fieldByName(QStringLiteral("GRUNDPREIS")).setAsDouble(9);
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("PREIS")).asDouble(), 11);
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("FORMATPREIS")).asDouble(), 44);
    EXPECT_EQ(q->fieldByName(QStringLiteral("PREISDATUM")).asDate(), QDate::currentDate());

    // dimensions: format value and weight; the specific weight: the weight only
    q->fieldByName(QStringLiteral("FORMATZ")).setAsDouble(1);
    // Half the thickness halves both values: 2 * 1 * 1 * 11 = 22 and 2 * 1 * 1 * 7.85 = 15.7. With
    // the specific weight 2.7 the weight then becomes 5.4.
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("FORMATPREIS")).asDouble(), 22);
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("GEWICHT")).asDouble(), 15.7);
    q->fieldByName(QStringLiteral("SPEZIFISCHES_GEWICHT")).setAsDouble(2.7);
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("GEWICHT")).asDouble(), 5.4);
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("FORMATPREIS")).asDouble(), 22);
    // the stock unit fills an empty order unit
    q->fieldByName(QStringLiteral("MEHNR")).setAsInteger(3);
    // The order unit was stored as 0, which counts as empty. Once it is 3, the change of the stock
    // unit back to 1 no longer touches it.
    EXPECT_EQ(q->fieldByName(QStringLiteral("BESTELL_ME")).asInteger(), 3);
    q->fieldByName(QStringLiteral("MEHNR")).setAsInteger(1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("BESTELL_ME")).asInteger(), 3);
    // Without this check the loop below would also pass if no handler had ever run.
    EXPECT_FALSE(m_antworten.empty());
    for (const TErgebnis<>& a : m_antworten)
        EXPECT_TRUE(mv::testing::erledigt(a));
    q->cancel();
    m_tr->commit();
}

// A format value the database cannot compute leaves the stored one (not 0)
// and answers the failure; the weight beside it is still computed.
TEST_F(Matstamm, FormatValueThatCannotBeComputedStaysAsStored)
{
    // Objects that use the procedure have to go first, since the database does not drop one that
    // is still in use.
    dropDependents(QStringLiteral("MAT_RECHNE_WERT"));
    exec(QStringLiteral("drop procedure MAT_RECHNE_WERT"));
    auto q = satz();
    q->fieldByName(QStringLiteral("FORMATZ")).setAsDouble(1);
    // One failed answer is enough, because other answers to the same edit may have succeeded.
    EXPECT_TRUE(std::any_of(m_antworten.begin(), m_antworten.end(),
                            [](const TErgebnis<>& a) { return a.art() == TErgebnisBasis::Fehler; }));
    // Called directly a second time to look at a single answer with its text and detail; FORMATZ
    // already holds 1.
    const TErgebnis<> r = T_dataMatstamm::_Feld_Geaendert(*q, QStringLiteral("FORMATZ"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Ermitteln des Materialwertes des Materials "));
    EXPECT_FALSE(r.Detail().isEmpty());
    // With thickness 1 the format value would have been 2 * 1 * 1 * 10 = 20, so 40 proves that the
    // stored value was kept.
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("FORMATPREIS")).asDouble(), 40);
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("GEWICHT")).asDouble(), 15.7);
    EXPECT_EQ(T_dataMatstamm::_Formatwert(*q).art(), TErgebnisBasis::Fehler);
    q->cancel();
    transaktionFestschreiben(m_tr.get());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Matstamm, DeleteRefusedWhileArticlesUseIt)
{
    EXPECT_TRUE(m_stamm->_Loeschen_Erlaubt(1));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, MATERIALNR) values (1, 'A1', 1)"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, MATERIALNR) values (2, 'A2', 1)"));
    // The fallback -1 cannot be a count, so a failed lookup is not mistaken for "not used".
    EXPECT_EQ(m_stamm->_Anzahl_Verwendet(1).wertOder(-1), 2);
    // refused: answered, no box without a window
    const TErgebnis<> r = m_stamm->_Loeschen_Erlaubt(1);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Das Material kann nicht gelöscht werden,\r\nda es in 2 Artikeln verwendet wird."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty());

    // a count that fails refuses too, with the failure for the window to show
    dropTableWithDependents(QStringLiteral("ARTIKEL"));
    m_boxen->clear();
    const QString verwendung = QStringLiteral("Problem beim Ermitteln der Verwendung des Materials in Artikeln.\r\n");
    // A failed count must answer a failure and not 0, as 0 would let the deletion go ahead.
    // _Loeschen_Erlaubt passes it on as Fehler, distinct from the Abgelehnt of a material in use.
    const TErgebnis<int> n = m_stamm->_Anzahl_Verwendet(1);
    EXPECT_EQ(n.art(), TErgebnisBasis::Fehler);
    // Only the start of the message is compared; the text after the line break is left open.
    EXPECT_TRUE(n.Meldung().startsWith(verwendung)) << n.Meldung().toStdString();
    const TErgebnis<> loeschen = m_stamm->_Loeschen_Erlaubt(1);
    EXPECT_EQ(loeschen.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(loeschen.Meldung().startsWith(verwendung));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// the other lookups of the material form answer their failure with the old text
TEST_F(Matstamm, LookupsTheDatabaseCannotAnswerAnswerTheFailure)
{
    dropTableWithDependents(QStringLiteral("LIEFBEWERT"));
    dropTableWithDependents(QStringLiteral("MATSTAMM"));
    // The lookups run while this table is being initialised, so the tables must be dropped before
    // it. The common base type lets results with different value types stand in one column.
    const struct {
        const char* was;
        TErgebnisBasis ergebnis;
        const char* meldung;
    } faelle[] = {
        {"evaluations", m_stamm->_Bewertungen_Anzahl(1), "Fehler beim Ermitteln der Lieferantenbewertungen."},
        {"new number", m_stamm->_Neue_Materialnummer(), "Problem beim Prüfen der Materialnummer."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler);
        // The expected texts contain umlauts and are plain char strings, hence the explicit
        // conversion from UTF-8.
        EXPECT_EQ(f.ergebnis.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(f.ergebnis.Detail().isEmpty());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Matstamm, NewNumberSkipsNumbersInUseAndNewRecordDefaults)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR) values (2)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR) values (3)"));
    // The generator stands at 2, so its next number 3 is already taken, and the first free one is
    // 4.
    exec(QStringLiteral("set generator MATSTAMM_MATERIALNR to 2"));
    EXPECT_EQ(m_stamm->_Neue_Materialnummer().wertOder(0), 4);
    EXPECT_EQ(m_stamm->_Neue_Materialnummer().wertOder(0), 4);  // not taken yet: proposed again
    // The row must exist for what follows: the defaults are read from it, the next proposal moves
    // on to 5, and creating 4 again has to fail.
    ASSERT_TRUE(m_mat->_Material_Anlegen(4).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = 4 and MATERIALNR_STR = '4' and "
                                    "KONSIGNATIONSLAGER = 'N' and PREISEINH = 1 and FAKTOR_BESTME = 1 and "
                                    "DISPONIEREN_IM_AUFTRAG = 'J' and AKTIV = 'J' and BENUTZER = 'TESTER'")),
              1);
    EXPECT_EQ(m_stamm->_Neue_Materialnummer().wertOder(0), 5);
    // the number is taken: answered, not shown
    const TErgebnis<> doppelt = m_mat->_Material_Anlegen(4);
    EXPECT_EQ(doppelt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(doppelt.Meldung(), QStringLiteral("Problem beim Anlegen des Materials."));
    EXPECT_TRUE(berichte().isEmpty());
}

// a new and a deleted material are told to the material windows after the
// commit; a failed one tells nobody
TEST_F(Matstamm, NewAndDeletedMaterialsAreTold)
{
    // The receiver the subscription is bound to; it stands for an open window and lives to the end
    // of the test.
    QObject fenster;
    QStringList notizen;
    aenderung::abonnieren<aenderung::Material>(&fenster, [&](const aenderung::Material& m, const TAenderung& n) {
        // Each note becomes "number|kind of change", with 0 for a new material and 2 for a deleted
        // one.
        notizen << QString::number(m.MaterialNr) + QLatin1Char('|') + QString::number(n.Aenderungsart);
    });
    ASSERT_TRUE(m_mat->_Material_Anlegen(7).ok());
    // The number is taken, so this call fails and must leave no note; the list compared at the end
    // therefore has exactly two entries.
    EXPECT_FALSE(m_mat->_Material_Anlegen(7).ok());
    ASSERT_TRUE(m_mat->_Material_Loeschen(7).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = 7")), 0);
    EXPECT_EQ(notizen, (QStringList{QStringLiteral("7|0"), QStringLiteral("7|2")}));
}

} // namespace
