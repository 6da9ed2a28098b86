// The change counters in UPDATE_STATUS: created by the program, raised by
// the database when a transaction that changed a cached table commits.
#include "fixture.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// runs statements in one transaction of the given connection (not committed)
void ausfuehren(mv::db::Database* db, mv::db::Transaction& t, const QString& sql)
{
    // The statement is bound to the caller's transaction and closed before returning, so no open
    // statement is left when the caller commits or rolls back.
    mv::db::Statement s(db, &t);
    s.setSql(sql);
    s.execQuery();
    s.close();
}

} // namespace

// Reading is what creates a counter: the key has no row (-1), the first read makes it 1, and the
// second finds that row instead of adding another or raising it.
TEST_F(LookupTest, FirstReadCreatesTheRowWithOne)
{
    EXPECT_EQ(zaehler(QStringLiteral("MENGEINH")), -1);
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("MENGEINH")).wert(), 1);
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("MENGEINH")).wert(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPDATE_STATUS where OBJEKT = 'MENGEINH'")).toInt(), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

// Compares the counter after each kind of write. Only changes to columns the cache keeps may move
// it, since each step costs a reload.
TEST_F(LookupTest, ChangesRaiseTheCounterUnchangedUpdatesDoNot)
{
    // Creates the counter at 1 beforehand, which gives the comparison after the insert its
    // starting value.
    m_lu->_Get_UpdateStatus(QStringLiteral("MENGEINH")).wert();
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    const int nachInsert = zaehler(QStringLiteral("MENGEINH"));
    EXPECT_NE(nachInsert, 1);

    // a column the cache does not keep, and the same values again
    exec(QStringLiteral("update MENGEINH set MENG_EINH_ISO = 'PCE' where NUMMER = 1"));
    exec(QStringLiteral("update MENGEINH set MENG_EINH = 'Stk' where NUMMER = 1"));
    EXPECT_EQ(zaehler(QStringLiteral("MENGEINH")), nachInsert);

    exec(QStringLiteral("update MENGEINH set MENG_EINH = 'Stück' where NUMMER = 1"));
    const int nachUpdate = zaehler(QStringLiteral("MENGEINH"));
    EXPECT_NE(nachUpdate, nachInsert);

    exec(QStringLiteral("delete from MENGEINH where NUMMER = 1"));
    const int nachDelete = zaehler(QStringLiteral("MENGEINH"));
    // The value after the delete must differ from every earlier one. If a value came back, a cache
    // still holding that older state would look current.
    EXPECT_NE(nachDelete, nachUpdate);
    EXPECT_NE(nachDelete, nachInsert);
    EXPECT_NE(nachDelete, 1);
    // The module must read the same number that the direct query sees.
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("MENGEINH")).wert(), nachDelete);
}

// Ties the counter to the commit: if it moved earlier, a cache would reload the old rows and then
// hold them under the new version.
TEST_F(LookupTest, TheCounterMovesWhenTheChangeIsCommitted)
{
    // The counter row has to exist before the transaction starts, so that later differences come
    // from the changes alone.
    m_lu->_Get_UpdateStatus(QStringLiteral("WAEHRUNG")).wert();
    const int vorher = zaehler(QStringLiteral("WAEHRUNG"));
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    // With read_committed the transaction sees what others have committed, and nowait makes a lock
    // conflict fail at once instead of hanging the test.
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    t.start();
    ausfuehren(m_db.get(), t, QStringLiteral("insert into WAEHRUNG (KZ, BEZEICHNUNG) values ('EUR', 'Euro')"));
    ausfuehren(m_db.get(), t, QStringLiteral("insert into WAEHRUNG (KZ, BEZEICHNUNG) values ('USD', 'Dollar')"));
    // not yet visible to the cache
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("WAEHRUNG")).wert(), vorher);
    t.commit();
    // one step for the whole transaction
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("WAEHRUNG")).wert(), vorher + 1);

    // a transaction that is rolled back leaves the counter alone
    t.start();
    // Touches both currencies, so there is something to count if the rollback did not undo it.
    ausfuehren(m_db.get(), t, QStringLiteral("delete from WAEHRUNG"));
    t.rollback();
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("WAEHRUNG")).wert(), vorher + 1);

    // each commit retaining counts as a transaction of its own
    t.start();
    ausfuehren(m_db.get(), t, QStringLiteral("update WAEHRUNG set FAKTOR = 1 where KZ = 'EUR'"));
    // The changes are committed but the transaction stays active, so the next statement needs no
    // new start. The two commits add one each: vorher + 1 + 1 + 1 gives the expected vorher + 3.
    t.commitRetaining();
    ausfuehren(m_db.get(), t, QStringLiteral("update WAEHRUNG set FAKTOR = 2 where KZ = 'EUR'"));
    t.commit();
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("WAEHRUNG")).wert(), vorher + 3);
}

// Two connections change different customers, but both changes count for the key KUNDEN. If each
// had to update the same counter row, the second would run into the lock of the first.
TEST_F(LookupTest, TwoWorkstationsChangeOneTableWithoutWaiting)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'A')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'B')"));
    const int vorher = m_lu->_Get_UpdateStatus(QStringLiteral("KUNDEN")).wert();
    // Declared before transaction b, so it is destroyed after it and b does not lose its
    // connection too early.
    auto zweite = openSecondConnection();
    const QStringList nowait{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    mv::db::Transaction a;
    a.setDefaultDatabase(m_db.get());
    a.setParams(nowait);
    mv::db::Transaction b;
    b.setDefaultDatabase(zweite.get());
    b.setParams(nowait);
    a.start();
    b.start();
    ausfuehren(m_db.get(), a, QStringLiteral("update KUNDEN set SUCHNAME = 'A1' where KUNDENNR = '10001'"));
    // Runs while a is still open. Under nowait any shared lock would throw here right away.
    EXPECT_NO_THROW(
        ausfuehren(zweite.get(), b, QStringLiteral("update KUNDEN set SUCHNAME = 'B1' where KUNDENNR = '10002'")));
    // Committed in the opposite order to the start; both steps must survive, which gives vorher +
    // 2.
    b.commit();
    a.commit();
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("KUNDEN")).wert(), vorher + 2);
}

// Checks that a committed insert into each listed table moves its key by one. A table without this
// would leave its cache outdated unnoticed.
TEST_F(LookupTest, EveryCachedTableRaisesItsKey)
{
    struct Fall {
        // The key is usually the table name, but not always: changes to BELEGUNGSART count under
        // BELEGART.
        const char* objekt;
        const char* insert;
    };
    const Fall faelle[] = {
        {"KUNDEN", "insert into KUNDEN (KUNDENNR, SUCHNAME) values ('1', 'X')"},
        {"VORGANG_STATUS", "insert into VORGANG_STATUS (NUMMER, STATUS) values (1, 'X')"},
        {"VORGANG_TYP", "insert into VORGANG_TYP (NUMMER, TYP) values (1, 'X')"},
        {"VORGANG_TYP_ERFASSUNG", "insert into VORGANG_TYP_ERFASSUNG (NUMMER, TYP_ERFASSUNG) values (1, 'X')"},
        {"USERDATEN", "insert into USERDATEN (NUMMER, NAME, USERNAME) values (100, 'X', 'X')"},
        {"ARTIKELTYP", "insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (1, 'E', 'X')"},
        {"BARCODE_SYMBOLOGY", "insert into BARCODE_SYMBOLOGY (NUMMER, BARCODE_SYMBOLOGY) values (1, 'X')"},
        {"BARCODE_ZUORDNUNG", "insert into BARCODE_ZUORDNUNG (NUMMER, KUNDE_LIEFERANT_TYP) values (1, 'K')"},
        {"MENGEINH", "insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'X')"},
        {"PREISEIN", "insert into PREISEIN (PREIS_EINH) values (1)"},
        {"WAEHRUNG", "insert into WAEHRUNG (KZ) values ('X')"},
        {"ZAHLUNGSZIELE", "insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG) values (1, 'X')"},
        {"KONTEN", "insert into KONTEN (NUMMER, KONTONR, TYP) values (1, 4711, 'EK-KOSTEN')"},
        {"PERSONAL", "insert into PERSONAL (NR, PERSNR, NACHNAME) values (1, 1, 'X')"},
        {"REPORTOBJEKTE", "insert into REPORTOBJEKTE (NUMMER, REPORT) values (1, 'X')"},
        {"SPRACHE_LAENDER", "insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ) values (1, 'EN')"},
        {"BELEGART", "insert into BELEGUNGSART (NUMMER, BEZEICHNUNG) values (1, 'X')"},
        {"LANDTYP", "insert into LANDTYP (NUMMER, TYP) values (1, 'X')"},
        {"EDI_VDA_LOOK_PRAEF", "insert into EDI_VDA_LOOK_PRAEF (NUMMER, BEZEICHNUNG) values (1, 'X')"},
        {"PALETTENART", "insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'X')"},
        {"AUFTRAGSTYP", "insert into AUFTRAGSTYP (NUMMER, BEZEICHNUNG) values (100, 'X')"},
        {"LAGERORT", "insert into LAGERORT (NUMMER, LAGERORT) values (1, 'X')"},
        {"ARTIKELGRUPPEN", "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME) values (1, 'X')"},
        {"MATGRUPP", "insert into MATGRUPP (NUMMER, BEZEICHNUNG) values (1, 'X')"},
        {"KOSTENSTGRUPPE", "insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (1, 'X')"},
    };
    for (const Fall& f : faelle) {
        const QString objekt = QString::fromLatin1(f.objekt);
        // Reading first creates the counter if needed, so the comparison starts from an existing
        // value.
        const int vorher = m_lu->_Get_UpdateStatus(objekt).wert();
        exec(QString::fromLatin1(f.insert));
        EXPECT_EQ(m_lu->_Get_UpdateStatus(objekt).wert(), vorher + 1) << f.objekt;
    }
}

// No assignment exists here and only the type table is changed, so the step can only come from the
// renamed type. The assignment cache needs it because it holds that name.
TEST_F(LookupTest, ABarcodeTypeNameRaisesTheAssignmentsToo)
{
    exec(QStringLiteral("insert into BARCODE_SYMBOLOGY (NUMMER, BARCODE_SYMBOLOGY, BARCODE_NAME) "
                        "values (1, 'PDF417', 'PDF 417')"));
    const int vorher = m_lu->_Get_UpdateStatus(QStringLiteral("BARCODE_ZUORDNUNG")).wert();
    exec(QStringLiteral("update BARCODE_SYMBOLOGY set BARCODE_NAME = 'PDF-417' where NUMMER = 1"));
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("BARCODE_ZUORDNUNG")).wert(), vorher + 1);
}

// Folding removes the single change rows and must carry their sum over into the counters, or
// caches would see versions jump back.
TEST_F(LookupTest, FoldingTheChangeRowsKeepsEveryCounter)
{
    m_lu->_Get_UpdateStatus(QStringLiteral("MENGEINH")).wert();
    m_lu->_Get_UpdateStatus(QStringLiteral("PREISEIN")).wert();
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    exec(QStringLiteral("insert into PREISEIN (PREIS_EINH) values (100)"));
    // Both counters start at 1, so two inserts bring MENGEINH to 3 and one insert brings PREISEIN
    // to 2.
    const int meh = zaehler(QStringLiteral("MENGEINH"));
    const int preis = zaehler(QStringLiteral("PREISEIN"));
    exec(QStringLiteral("execute procedure UPDATE_STATUS_VERDICHTEN"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPDATE_STATUS_AENDERUNG "
                                    "where OBJEKT in ('MENGEINH', 'PREISEIN')")).toInt(),
              0);
    EXPECT_EQ(zaehler(QStringLiteral("MENGEINH")), meh);
    EXPECT_EQ(zaehler(QStringLiteral("PREISEIN")), preis);
    // Counting must go on from the folded value: one more change gives meh + 1, not a restart.
    exec(QStringLiteral("delete from MENGEINH where NUMMER = 2"));
    EXPECT_EQ(zaehler(QStringLiteral("MENGEINH")), meh + 1);
}

TEST_F(LookupTest, AFailingCounterReadIsAnsweredNotShown)
{
    // a key longer than the column cannot be created
    const QString zuLang(60, QLatin1Char('X'));
    // The failure comes back as a result with a message and a database detail instead of an
    // exception or a box. The read of MENGEINH afterwards shows that the failed attempt does not
    // block later ones.
    const TErgebnis<int> r = m_lu->_Get_UpdateStatus(zuLang);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Ermitteln des Update-Status."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    // the module's transaction is usable again
    EXPECT_EQ(m_lu->_Get_UpdateStatus(QStringLiteral("MENGEINH")).wert(), 1);
}
