/*
 * The helpers write master data and order positions as plain SQL rows, so they fire no logic
 * beyond what the database itself attaches to an insert; stock alone goes through the booking
 * routine of m_lager. A test writes parts and order positions, lets the code under test work on
 * them, then looks up a tree node by order, position and part number. The node's number is the key
 * for reading its columns as a number or as text. Rows are tied together only by the numbers and
 * part names the test passes in, so these have to match between calls.
 */
#pragma once
// Fixture of the tests around order positions and their parts trees: a
// fresh test database with the data module and the stock module (negative
// stock allowed, no warning); helpers that write articles, bills of
// materials, work plans and order positions, read the tree nodes and book
// stock.
#include <QDate>
#include <memory>

#include "core/data/testing/werterledigt.h"
#include "core/data/testing/stammdatentest.h"
#include "stock/daten/datalager.h"

namespace mv::testing {

// the due date the tests dispose for (a Monday)
inline const QDate kTermin(2027, 3, 15);

class AuftragsteileTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        // The base comes first because the settings below are written through m_dg. Both are set
        // before the service is created.
        StammdatenTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        m_dg->LAGERBESTANDMINUSMELDUNG = false;
        m_lager = std::make_unique<T_dataLager>();
    }
    void TearDown() override
    {
        // The service goes before the base tears down the database it works on.
        m_lager.reset();
        StammdatenTest::TearDown();
    }

    void artikel(const QString& nr, const QString& typ, const QString& lagerteil = QStringLiteral("J"),
                 int materialNr = 0, double teileProFormat = 0, int mehNr = 1)
    {
        // The three texts are filled in by one call, so a percent sign with a digit inside a part
        // number is not taken for a later placeholder. The values are spliced in unescaped: a
        // quote in a text breaks the statement. A double is written with six significant digits,
        // so 1234567 would arrive as 1.23457e+06.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, LAGERTEIL, MATERIALNR, TEILEPROFORMAT, MEHNR) "
                            "values ('%1', '%2', '%3', %4, %5, %6)")
                 .arg(nr, typ, lagerteil)
                 .arg(materialNr)
                 .arg(teileProFormat)
                 .arg(mehNr));
    }
    void material(int nr, const QString& disponieren = QStringLiteral("J"), int mehNr = 3)
    {
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, DISPONIEREN_IM_AUFTRAG, MEHNR) values "
                            "(%1, 'Blech', '%2', %3)")
                 .arg(nr)
                 .arg(disponieren)
                 .arg(mehNr));
    }
    void stueckliste(const QString& ober, int pos, const QString& unter, double menge, int vorlauf = 0)
    {
        // The counter is raised before use, so the first row of a test gets NUMMER 1 and a part
        // may appear more than once under the same parent.
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values "
                            "(%1, '%2', %3, '%4', %5, %6)")
                 .arg(++m_stueckNr)
                 .arg(ober)
                 .arg(pos)
                 .arg(unter)
                 .arg(menge)
                 .arg(vorlauf));
    }
    void kostenstelle(int nr, int vorlauftage, const QString& fremd = QStringLiteral("N"), double vorgabezeit = 0)
    {
        // Placeholder %1 occurs twice and both are replaced: cost centre 5 gets the name KS5.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, VORLAUFTAGE, FREMDKOST, "
                            "FREMDKOSTENST_VORGABEZEIT) values (%1, 'KS%1', %2, '%3', %4)")
                 .arg(nr)
                 .arg(vorlauftage)
                 .arg(fremd)
                 .arg(vorgabezeit));
    }
    void arbeitsgang(const QString& artikelNr, int agPos, int kostSt, double rZeit = 10, double eZeit = 2)
    {
        // Placeholder %3 fills three columns: step 10 is stored as AGPOS 10 with the text 'AG 10'
        // and the tool 'P10', so a test can recognise a step by any of them.
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, RZEIT, EZEIT, ARBGANG, "
                            "PROGWERKZEUG) values (%1, '%2', %3, %4, %5, %6, 'AG %3', 'P%3')")
                 .arg(++m_arbeitNr)
                 .arg(artikelNr)
                 .arg(agPos)
                 .arg(kostSt)
                 .arg(rZeit)
                 .arg(eZeit));
    }
    // an order head of the type with one article position; the position's record number
    int position(int auftragNr, int aufPos, const QString& artikelNr, double menge, const QString& typ,
                 const QDate& termin = QDate(2027, 3, 15))
    {
        // The head is written once per order. For a further position of the same order the type
        // passed in has no effect; the first call decides it.
        if (anzahl(QStringLiteral("select count(*) from AUFSTAMM where AUFTRAGNR = %1").arg(auftragNr)) == 0)
            exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (%1, '%2')").arg(auftragNr).arg(typ));
        // Order 1001 with position 2 becomes 100102. Positions have to stay below 100, else
        // numbers collide: order 1, position 100 and order 2, position 0 are both 200.
        const int nummer = auftragNr * 100 + aufPos;
        // Both date columns get the same day. The default date repeats kTermin, so the two have to
        // be changed together.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, PREISART, TERMIN, "
                            "INTERNERTERMIN, TEILEID, DISPONIERT) values (%1, %2, %3, '%4', %5, 'A', '%6', '%6', 0, 'N')")
                 .arg(nummer)
                 .arg(auftragNr)
                 .arg(aufPos)
                 .arg(artikelNr)
                 .arg(menge)
                 .arg(termin.toString(Qt::ISODate)));
        return nummer;
    }
    // the tree node of a part below the order position's root
    int knoten(int auftragNr, int aufPos, const QString& teileNr)
    {
        // Only one row is taken and no order is given, so for a part that occurs several times in
        // the tree the result is whichever node the procedure returns first.
        return scalar(QStringLiteral("select first 1 NUMMER from AUFTR_POS_STUECKLI_TEILEMENGEN(%1, %2, 1) "
                                     "where TEILENR = '%3'")
                          .arg(auftragNr)
                          .arg(aufPos)
                          .arg(teileNr))
            .toInt();
    }
    double knotenWert(int teileID, const QString& spalte)
    {
        // The column name is pasted into the statement, since a name cannot be passed as a value.
        return scalar(QStringLiteral("select %1 from STUECKFERT where NUMMER = %2").arg(spalte).arg(teileID)).toDouble();
    }
    QString knotenText(int teileID, const QString& spalte)
    {
        return scalar(QStringLiteral("select %1 from STUECKFERT where NUMMER = %2").arg(spalte).arg(teileID)).toString();
    }
    // stock of a part, booked
    void bestand(const QString& teileNr, double menge, const QString& art = QStringLiteral("A"))
    {
        // A negative quantity is an issue and passes even without stock, because SetUp allows
        // negative stock without a question. The assertion ends only this helper when the booking
        // fails; the calling test runs on, marked as failed.
        TLagerbewegung b;
        b.TeileArt = art;
        b.TeileNr = teileNr;
        b.Datum = QDateTime::currentDateTime();
        b.Menge = menge;
        b.LagerortNr = 1;
        b.Benutzer = QStringLiteral("TESTER");
        ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu_Lokal(b)), 0);
    }

    std::unique_ptr<T_dataLager> m_lager;
    // Both counters start at 0 for each test, as the framework builds a new fixture object for
    // every one, in step with the fresh database.
    int m_stueckNr = 0;
    int m_arbeitNr = 0;
};

} // namespace mv::testing
