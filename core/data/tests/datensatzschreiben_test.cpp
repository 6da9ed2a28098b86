#include <gtest/gtest.h>

#include "core/data/aenderungsdienst.h"
#include "core/data/datensatzschreiben.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

using mv::db::Query;

// a window's query on MENGEINH in a reading transaction of its own, with the
// write statements the data layer builds
struct Einheiten {
    mv::db::Transaction ta;
    Query q;
    Einheiten(mv::db::Database* db, bool gesammelt)
    {
        ta.setDefaultDatabase(db);
        ta.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        q.setDatabase(db);
        q.setTransaction(&ta);
        q.setObjectName(QStringLiteral("qry_Einheiten"));
        q.setSql(QStringLiteral("select NUMMER, MENG_EINH from MENGEINH order by NUMMER"));
        datensatz::schreibenVorbereiten(&q, QStringLiteral("MENGEINH"),
                                        {QStringLiteral("NUMMER"), QStringLiteral("MENG_EINH")}, QStringLiteral("NUMMER"));
        q.setCachedUpdates(gesammelt);
        ta.start();
        q.open();
    }
    void aendern(int nr, const QString& einheit)
    {
        ASSERT_TRUE(q.locate(QStringLiteral("NUMMER"), nr));
        q.edit();
        q.fieldByName(QStringLiteral("MENG_EINH")).setAsString(einheit);
    }
    void neu(int nr, const QString& einheit)
    {
        q.append();
        q.fieldByName(QStringLiteral("NUMMER")).setAsInteger(nr);
        q.fieldByName(QStringLiteral("MENG_EINH")).setAsString(einheit);
    }
};

// A record edited in a window's query is written and committed at once
// (another connection sees it, the window's datasets stay open); a write the
// database refuses answers its text, writes nothing and keeps the record in
// edit; a save over another workstation's newer change is refused with who
// changed it. No box is opened on any path.
TEST_F(DataGlobalTest, ARecordOfAWindowIsWrittenAndCommittedInsideTheGuard)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    Einheiten e(m_db.get(), false);

    e.aendern(1, QStringLiteral("Stück"));
    EXPECT_TRUE(datensatz::satzSchreiben(&e.q).ok());
    EXPECT_TRUE(e.q.active());
    EXPECT_TRUE(e.ta.active());
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 1")).toString(), QStringLiteral("Stück"));
    e.neu(3, QStringLiteral("m"));
    EXPECT_TRUE(datensatz::satzSchreiben(&e.q).ok());
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 3")).toString(), QStringLiteral("m"));

    // the key is taken: refused with the database's text, nothing written
    e.neu(2, QStringLiteral("doppelt"));
    const TErgebnis<> r = datensatz::satzSchreiben(&e.q);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es ist ein Datenbankfehler aufgetreten."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_TRUE(e.q.isEditing());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH")).toInt(), 3);
    e.q.cancel();

    // another workstation changed the unit since it was read
    e.aendern(2, QStringLiteral("Kilo"));
    exec(QStringLiteral("update MENGEINH set MENG_EINH = 'g' where NUMMER = 2"));
    const TErgebnis<> k = datensatz::satzSchreiben(&e.q);
    EXPECT_EQ(k.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_FALSE(k.Meldung().isEmpty());
    EXPECT_TRUE(e.q.isEditing());
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 2")).toString(), QStringLiteral("g"));
    EXPECT_TRUE(berichte().isEmpty());
}

// The kept changes of a window's rows are written together: all committed
// and told after the commit, or, when one is refused, none (the first one
// rolled back with it), nothing told and the changes still kept.
TEST_F(DataGlobalTest, KeptRowsAreWrittenTogetherOrNotAtAll)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    QObject hoerer;
    QStringList gehoert;
    TAenderungsdienst::Instanz().Abonnieren(&hoerer, QStringLiteral("MENGEINH"),
                                            [&](const TAenderung& a) { gehoert << a.Schluessel; });
    Einheiten e(m_db.get(), true);
    const QList<TAenderung> notizen{TAenderung{QStringLiteral("MENGEINH"), QStringLiteral("1"), TAenderung::Geaendert}};

    e.aendern(1, QStringLiteral("Stück"));
    EXPECT_TRUE(datensatz::satzSchreiben(&e.q).ok());  // kept, not written
    e.neu(2, QStringLiteral("doppelt"));
    EXPECT_TRUE(datensatz::satzSchreiben(&e.q).ok());
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 1")).toString(), QStringLiteral("Stk"));
    const TErgebnis<> r = datensatz::aenderungenSchreiben(&e.ta, {&e.q}, QStringLiteral("Speichern fehlgeschlagen."), notizen);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Speichern fehlgeschlagen."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 1")).toString(), QStringLiteral("Stk"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH")).toInt(), 2);
    EXPECT_TRUE(e.q.updatesPending());
    EXPECT_TRUE(gehoert.isEmpty());

    // the refused row corrected: both written, told once committed
    ASSERT_TRUE(e.q.locate(QStringLiteral("MENG_EINH"), QStringLiteral("doppelt")));
    e.q.edit();
    e.q.fieldByName(QStringLiteral("NUMMER")).setAsInteger(3);
    e.q.post();
    EXPECT_TRUE(datensatz::aenderungenSchreiben(&e.ta, {&e.q}, QStringLiteral("Speichern fehlgeschlagen."), notizen).ok());
    EXPECT_FALSE(e.q.updatesPending());
    EXPECT_TRUE(e.q.active());
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 1")).toString(), QStringLiteral("Stück"));
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 3")).toString(), QStringLiteral("doppelt"));
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("1")});
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
