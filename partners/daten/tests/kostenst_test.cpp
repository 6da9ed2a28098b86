/*
 * Tests the lookups, defaults and completion of cost centre records in T_dataKostenSt against a
 * real test database. The fixture creates the object after the base class has set up and stores a
 * few centres and groups. Lookups return a result that holds a value, or an error with a message
 * and the database's own text; the tests tell the two apart by passing wertOder() a fallback that
 * differs from the expected value. Errors are provoked by pointing a transaction at an unconnected
 * database for one read. The last test calls the static helpers on a query of its own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "partners/daten/datakostenst.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

class KostenSt : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_kst = std::make_unique<T_dataKostenSt>();
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Laser', 0)"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Leer', 0)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE, ARBGANGTEXT, RUESTZEIT_VORGABE, "
                            "RUESTKOSTEN_VORGABE, KSTDSATZ, ARTIKELNR, KAPAFAKTOR) values (15, 'Laser 2', 1, "
                            "'Lasern', 12, 60, 90, 'LASERART', 2)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) values (12, 'Laser 1', 1)"));
        // Group 3 has no row in KOSTENSTGRUPPE, and centre 20 must not show up in the list of
        // group 1.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) values (20, 'Kanten', 3)"));
    }
    void TearDown() override
    {
        // Freed before the base class tears down, in the reverse order of SetUp, because the
        // object was built on what the base class provides.
        m_kst.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataKostenSt> m_kst;
};

TEST_F(KostenSt, CostCentresOfAGroup)
{
    // The list is ascending although 15 was stored before 12, and it starts with 0. An empty group
    // therefore still gives "0" and not an empty text.
    EXPECT_EQ(m_kst->_Get_KostSt_Der_Gruppe(1), QStringLiteral("0, 12, 15"));
    EXPECT_EQ(m_kst->_Get_KostSt_Der_Gruppe(2), QStringLiteral("0"));
    EXPECT_EQ(m_kst->_Get_KostenStGruppe(15).wertOder(-1), 1);
    // An unknown centre is no error but group 0; a failed read would have given the -1.
    EXPECT_EQ(m_kst->_Get_KostenStGruppe(99).wertOder(-1), 0);
    EXPECT_EQ(m_kst->_Get_KostenStGruppe_Bez(1).wertOder(QStringLiteral("?")), QStringLiteral("Laser"));
}

TEST_F(KostenSt, SingleValuesAndDefaults)
{
    // Number 0 has no special treatment: it is missing until a row with that number is stored, and
    // present afterwards.
    EXPECT_EQ(m_kst->_KostenSt_Vorhanden(0).wertOder(true), false);
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (0, 'Allgemein')"));
    EXPECT_EQ(m_kst->_KostenSt_Vorhanden(0).wertOder(false), true);
    EXPECT_EQ(m_kst->_KostenSt_Vorhanden(99).wertOder(true), false);
    // without their database the checks are the error with the database's
    // text, told to nobody
    struct Fall {
        const char* name;
        mv::db::Transaction* transaktion;
        std::function<TErgebnisBasis()> lesen;
        const char* meldung;
    };
    // Each case names the transaction its method reads through; with the wrong one the read would
    // succeed and the case would fail. Wrapping in TErgebnisBasis drops the value type, so that
    // bool, int and text results fit one function type.
    const Fall faelle[] = {
        {"cost centre exists", m_kst->ta_Temp, [&] { return TErgebnisBasis(m_kst->_KostenSt_Vorhanden(0)); },
         "Fehler beim Ermitteln der Kostenstelle!"},
        {"operation text", m_dg->hauptTransaktion(), [&] { return TErgebnisBasis(m_kst->_Get_Arbgang(15)); },
         "Fehler beim Ermitteln des Arbeitsganges!"},
        {"group of a cost centre", m_kst->ta_Temp, [&] { return TErgebnisBasis(m_kst->_Get_KostenStGruppe(15)); },
         "Problem beim Ermitteln der Kostenstellengruppe."},
        {"name of a group", m_kst->ta_Temp, [&] { return TErgebnisBasis(m_kst->_Get_KostenStGruppe_Bez(1)); },
         "Problem beim Ermitteln der Kostenstellengruppe-Bez."},
        {"name of a cost centre", m_kst->ta_Temp, [&] { return TErgebnisBasis(m_kst->_Get_KstBez(12)); },
         "Problem beim Ermitteln der Kostenstellenbezeichnung."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        mv::db::Database ohneVerbindung;
        mv::db::Database* datenbank = f.transaktion->defaultDatabase();
        // The transaction is ended first, so that the read has to begin anew on the database
        // without a connection.
        transaktionFestschreiben(f.transaktion);
        f.transaktion->setDefaultDatabase(&ohneVerbindung);
        const TErgebnisBasis r = f.lesen();
        // Put back before the assertions: ASSERT_EQ leaves the test on failure, and the
        // transaction would keep a pointer to the local ohneVerbindung.
        f.transaktion->setDefaultDatabase(datenbank);
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    // The same transactions read normally again after the loop. A missing centre gives an empty
    // text, which the fallback "?" tells from an error.
    EXPECT_EQ(m_kst->_Get_Arbgang(15).wertOder(QString()), QStringLiteral("Lasern"));
    EXPECT_EQ(m_kst->_Get_Arbgang(99).wertOder(QStringLiteral("?")), QString());
    EXPECT_EQ(m_kst->_Get_KstBez(12).wertOder(QStringLiteral("?")), QStringLiteral("Laser 1"));
    QString ag, art, bez;
    // Starting at -1 shows that the method has written the values, since 0 is a legitimate answer.
    double rz = -1, rk = -1, std = -1;
    EXPECT_TRUE(m_kst->_Get_KostenSt_Vorgaben(15, ag, rz, rk));
    EXPECT_EQ(ag, QStringLiteral("Lasern"));
    EXPECT_DOUBLE_EQ(rz, 12);
    EXPECT_DOUBLE_EQ(rk, 60);
    EXPECT_FALSE(m_kst->_Get_KostenSt_Vorgaben(99, ag, rz, rk));
    // The variables still held 'Lasern', 12 and 60 from centre 15; the failed lookup has to clear
    // them, not leave them standing.
    EXPECT_TRUE(ag.isEmpty() && rz == 0 && rk == 0);
    EXPECT_TRUE(m_kst->_Get_KostenSt_Artikel(15, art, bez));
    EXPECT_EQ(art + QLatin1Char('|') + bez, QStringLiteral("LASERART|Laser 2"));
    // This call passes rk, std and rz, while _Get_KostenSt_Vorgaben takes rz before rk. All are
    // doubles, so a mix-up would compile.
    EXPECT_TRUE(m_kst->_Get_KostenSt_Kalkulationswerte(15, ag, rk, std, rz));
    EXPECT_DOUBLE_EQ(std, 90);
    EXPECT_FALSE(m_kst->_Get_KostenSt_Kalkulationswerte(99, ag, rk, std, rz));
    // the missing cost centre gave no message
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KostenSt, NewRecordDefaultsAndCompletionBeforeSave)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    mv::db::Query q;
    q.setDatabase(m_db.get());
    q.setTransaction(&t);
    // Selects nothing, as centre 30 does not exist yet; the query only supplies the fields for
    // append(), and post() stores them through the insert statement.
    q.setSql(QStringLiteral("select k.* from KOSTENST k where k.KOSTENSTNR = 30"));
    q.setInsertSql(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, FERTPLANPUFFERMIN, KAPAFAKTOR, "
                                  "FREMDKOST, AKTIV, SAMMELKOSTENST_NUMMER, KOSTART) values (:KOSTENSTNR, :KOSTBEZ, "
                                  ":ARBGANG, :FERTPLANPUFFERMIN, :KAPAFAKTOR, :FREMDKOST, :AKTIV, "
                                  ":SAMMELKOSTENST_NUMMER, :KOSTART)"));
    t.start();
    q.open();
    q.append();
    T_dataKostenSt::_KostenSt_Vorgaben_Setzen(q, 77);
    // Set after the defaults, so the row is stored under 30 whatever the defaults put there.
    q.fieldByName(QStringLiteral("KOSTENSTNR")).setAsInteger(30);
    const QString erste = QStringLiteral("Laserschneiden mit Stickstoff und Schutzgas bis 8 mm");
    T_dataKostenSt::_KostenSt_Vervollstaendigen(q, erste + QStringLiteral("\r\nzweite Zeile"));
    q.post();
    // Only after the commit can a reader outside this transaction see the row.
    t.commit();
    // In SQL a null in the chain makes the whole text null, so the comparison also proves that
    // none of these columns stayed empty. The cast turns the factor 1.0 into a plain 1.
    EXPECT_EQ(scalar(QStringLiteral("select ARBGANG || '|' || FERTPLANPUFFERMIN || '|' || cast(KAPAFAKTOR as integer) || '|' || "
                                    "FREMDKOST || AKTIV || '|' || SAMMELKOSTENST_NUMMER from KOSTENST where "
                                    "KOSTENSTNR = 30"))
                  .toString(),
              erste.left(30) + QStringLiteral("|10|1|NJ|0"));
    // An empty operation text stays empty and is no error.
    EXPECT_EQ(T_dataKostenSt::_Arbgang_Kurz(QString()), QString());
}

} // namespace
