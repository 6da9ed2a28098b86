// What the database keeps for orders: numbers, the delivered mark, the
// called-off quantity of contract positions, the complaint mark, and the
// single-value procedures.
#include <gtest/gtest.h>

#include "orders/daten/tests/auftragtest.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/tool/upgrade.h"

namespace {

// Most rules tested here are kept by the database itself, so the tests change rows with plain SQL
// and read the effect back.
class AuftragDatenbank : public mv::testing::AuftragTest {
protected:
    // an executable procedure's output
    int ausgabe(const QString& prozedur, const QString& name = QStringLiteral("NEXT_ID"))
    {
        // The procedure runs in the test's own transaction, which an earlier commit may have
        // ended, hence ensureActive. The result is read before the commit, and that commit also
        // makes permanent whatever else was pending.
        mv::db::StoredProcedure p(m_db.get(), m_tr.get(), prozedur);
        m_tr->ensureActive();
        p.execProc();
        const int wert = p.paramByName(name).asInteger();
        m_tr->commit();
        return wert;
    }
    double abgerufen(int nummer)
    {
        // A contract line without call-offs may hold null, which counts as 0 here.
        return feld(QStringLiteral("AUFPOS"), QStringLiteral("coalesce(LIEFMENGE, 0)"), QStringLiteral("NUMMER = %1").arg(nummer))
            .toDouble();
    }
};

TEST_F(AuftragDatenbank, DeliveredMarkFollowsTheQuantities)
{
    struct Fall {
        const char* bmenge;
        const char* liefmenge;
        const char* lieferkz;
    };
    // The mark is 'J' once LIEFMENGE reaches BMENGE, with null counting as 0 on both sides: 4.99
    // of 5 stays open, nothing of 0 is done, and null of null is done as well.
    const Fall faelle[] = {
        {"5", "4.99", "N"}, {"5", "5", "J"}, {"5", "6", "J"}, {"5", "null", "N"},
        {"0", "null", "J"}, {"7", "null", "N"}, {"null", "null", "J"},
    };
    kopf(1, QStringLiteral("Auftrag"));
    zeile(1, 1, 1, QStringLiteral("A"), QStringLiteral("A-1"), 5);
    // a new line is open
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("LIEFERKZ"), QStringLiteral("NUMMER = 1")).toString(),
              QStringLiteral("N"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bmenge) + "/" + f.liefmenge);
        // All cases run on the same line, so the mark also has to return from 'J' to 'N', as
        // between "6" and "null" delivered. The word null goes in unquoted and becomes an SQL
        // null.
        exec(QStringLiteral("update AUFPOS set BMENGE = %1, LIEFMENGE = %2 where NUMMER = 1")
                 .arg(QLatin1String(f.bmenge), QLatin1String(f.liefmenge)));
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("LIEFERKZ"), QStringLiteral("NUMMER = 1")).toString(),
                  QLatin1String(f.lieferkz));
    }
    // other changes leave the mark alone
    exec(QStringLiteral("update AUFPOS set LIEFERKZ = 'N', TYP = 'Sperre' where NUMMER = 1"));
    exec(QStringLiteral("update AUFPOS set TYP = '' where NUMMER = 1"));
    // Both quantities are still null from the last case, which would give 'J'. The 'N' set by hand
    // survives only because the mark is not worked out again when other columns change.
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("LIEFERKZ"), QStringLiteral("NUMMER = 1")).toString(),
              QStringLiteral("N"));
}

TEST_F(AuftragDatenbank, CallOffsAccumulateInTheContractPosition)
{
    // The contract has 100 pieces in position 1, which also owns a text line, and 50 pieces in
    // position 2.
    kopf(100, QStringLiteral("Mengenkontrakt"));
    zeile(1, 100, 1, QStringLiteral("A"), QStringLiteral("A-1"), 100);
    zeile(2, 100, 1, QStringLiteral("T"));
    zeile(3, 100, 2, QStringLiteral("A"), QStringLiteral("A-2"), 50);
    kopf(110, QStringLiteral("Abrufauftrag"));
    // The line is first inserted without a link and then tied to contract 100 by an update, so it
    // is the update that has to book the quantity. raPos is the position within the contract.
    auto abruf = [&](int nummer, int pos, const QString& preisart, double menge, int raPos) {
        zeile(nummer, 110, pos, preisart, QStringLiteral("A-1"), menge);
        exec(QStringLiteral("update AUFPOS set RAAUFTRAGNR = 100, RAAUFPOS = %1 where NUMMER = %2").arg(raPos).arg(nummer));
    };
    abruf(11, 1, QStringLiteral("A"), 20, 1);
    EXPECT_DOUBLE_EQ(abgerufen(1), 20);
    abruf(12, 2, QStringLiteral("A"), 15, 1);
    // a text line of a call-off carries the link but no quantity
    abruf(13, 2, QStringLiteral("T"), 15, 1);
    // 20 + 15 = 35. Had the text line counted, its 15 would have made it 50.
    EXPECT_DOUBLE_EQ(abgerufen(1), 35);
    EXPECT_DOUBLE_EQ(abgerufen(2), 0);  // the contract's own text line
    exec(QStringLiteral("update AUFPOS set BMENGE = 25 where NUMMER = 11"));
    // Raising the call-off from 20 to 25 adds just the difference: 35 + 5 = 40.
    EXPECT_DOUBLE_EQ(abgerufen(1), 40);
    // moved to the other contract position
    exec(QStringLiteral("update AUFPOS set RAAUFPOS = 2 where NUMMER = 12"));
    // The move takes 15 from the old position, 40 - 15 = 25, and adds it to the new one, which
    // started at 0.
    EXPECT_DOUBLE_EQ(abgerufen(1), 25);
    EXPECT_DOUBLE_EQ(abgerufen(3), 15);
    exec(QStringLiteral("delete from AUFPOS where NUMMER = 11"));
    EXPECT_DOUBLE_EQ(abgerufen(1), 0);
    // a contract position called off completely counts as done
    exec(QStringLiteral("update AUFPOS set BMENGE = 50 where NUMMER = 12"));
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("LIEFERKZ"), QStringLiteral("NUMMER = 3")).toString(),
              QStringLiteral("J"));
    // deleting the whole call-off order releases the quantity
    exec(QStringLiteral("delete from AUFPOS where AUFTRAGNR = 110"));
    EXPECT_DOUBLE_EQ(abgerufen(3), 0);
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("LIEFERKZ"), QStringLiteral("NUMMER = 3")).toString(),
              QStringLiteral("N"));
}

TEST_F(AuftragDatenbank, ComplaintMarkOfThePosition)
{
    // Position 1 has an article line and a text line, position 2 a single line, so the counts
    // below show that a complaint marks the whole position.
    kopf(200, QStringLiteral("Auftrag"));
    zeile(1, 200, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    zeile(2, 200, 1, QStringLiteral("T"));
    zeile(3, 200, 2, QStringLiteral("A"), QStringLiteral("A-2"));
    auto markiert = [&](int pos) {
        // Filtering by position number alone is enough, as order 200 is the only one with lines in
        // this test.
        return anzahl(QStringLiteral("select count(*) from AUFPOS where AUFPOS = %1 and REKLAMATION = 'J'").arg(pos));
    };
    // Two complaints point to the same original position, which the deletion further down relies
    // on.
    exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, ORIGINALAUFTRAGNR, ORIGINALPOS) values (300, 1, 200, 1)"));
    exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, ORIGINALAUFTRAGNR, ORIGINALPOS) values (301, 1, 200, 1)"));
    EXPECT_EQ(markiert(1), 2);
    EXPECT_EQ(markiert(2), 0);
    // Neither insert names a NUMMER, so two different positive values mean the database supplied
    // them.
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct NUMMER) from REKLAMATION where NUMMER > 0")), 2);
    exec(QStringLiteral("delete from REKLAMATION where AUFTRAGNR = 300"));
    // The complaint of order 301 still refers to position 1, so the mark has to stay until the
    // last reference is gone.
    EXPECT_EQ(markiert(1), 2);
    // moved to position 2, then gone
    exec(QStringLiteral("update REKLAMATION set ORIGINALPOS = 2"));
    // The remaining complaint moved, so the old position loses its mark and the new one gains it
    // within the same update.
    EXPECT_EQ(markiert(1), 0);
    EXPECT_EQ(markiert(2), 1);
    exec(QStringLiteral("delete from REKLAMATION"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where REKLAMATION = 'J'")), 0);
}

TEST_F(AuftragDatenbank, NumbersPassOverRowsAlreadyThere)
{
    // rows written before the generators existed (an upgraded database)
    kopf(1, QStringLiteral("Auftrag"));
    kopf(2, QStringLiteral("Auftrag"));
    zeile(1, 1, 1, QStringLiteral("A"));
    // Orders 1 and 2 exist, so the first free number is 3.
    EXPECT_EQ(ausgabe(QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR")), 3);
    EXPECT_EQ(ausgabe(QStringLiteral("AUFPOS_NEXTNUMMER")), 2);
    // The service draws from the same sequence as the procedure. No line with number 2 was ever
    // written, yet 2 is not handed out again.
    EXPECT_EQ(m_auftrag->_AufPos_NextNummer(), 3);
    // the next position number of an order
    zeile(5, 1, 5, QStringLiteral("T"));
    // The next position is the highest one plus 1, so 5 gives 6 and the gap from 2 to 4 stays
    // unfilled. An order without lines starts at 1.
    EXPECT_EQ(m_auftrag->_AufPos_Get_Next_AufposNr(1), 6);
    EXPECT_EQ(m_auftrag->_AufPos_Get_Next_AufposNr(2), 1);
    // rows without number get one from the database
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILENR) values (1, 'X')"));
    // Number 1 is taken by the row above, so the row without a number has to receive 2, as checked
    // below.
    exec(QStringLiteral("insert into LAGERRES (TEILENR) values ('Y')"));
    exec(QStringLiteral("insert into ANFORDERUNG (TEILENR) values ('Y')"));
    exec(QStringLiteral("insert into STUECKFERT (TEILENR) values ('Y')"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where NUMMER = 2 and TEILENR = 'Y'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where NUMMER > 0")), 1);
    // DISPONIERT was not given in the insert either; the database fills in 'N'.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER > 0 and DISPONIERT = 'N'")), 1);
    for (const char* p : {"REKLAMATION_NEXTNUMMER", "TMP_AUFTRAGUEBERSICHT_NEXNR", "LAGERRES_NEXTNUMMER",
                          "ANFORDERUNG_NEXTNUMMER", "STUECKFERT_NEXTNUMMER"})
        EXPECT_GT(ausgabe(QLatin1String(p)), 0) << p;
    // This procedure names its output ID instead of NEXT_ID, hence the second argument.
    EXPECT_GT(ausgabe(QStringLiteral("SP_GEN_AUFPOS_PROT_AEND"), QStringLiteral("ID")), 0);
}

TEST_F(AuftragDatenbank, SingleValueProcedures)
{
    kopf(1, QStringLiteral("Reparaturauftrag"));
    // The fixture creates no customer 99999, so the search name of this order has to come back as
    // null.
    kopf(2, QStringLiteral("Auftrag"), QStringLiteral("99999"));
    zeile(1, 1, 1, QStringLiteral("T"));
    zeile(2, 1, 1, QStringLiteral("A"), QStringLiteral("ART-1"));
    zeile(3, 1, 2, QStringLiteral("T"));
    exec(QStringLiteral("update AUFPOS set TERMIN = '2025-04-0' || NUMMER, RECHNUNGSWERT = NUMMER * 10"));
    struct Fall {
        const char* sql;
        QVariant erwartet;  // invalid: null or no row
    };
    const Fall faelle[] = {
        {"select OCAUFTRAGTYP from AUFTRAG_GET_AUFTRAGTYP(1)", "Reparaturauftrag"},
        {"select count(*) from AUFTRAG_GET_AUFTRAGTYP(3)", 0},
        {"select SUCHNAME from AUFTR_GET_KUNDSUCHNAME(1)", "MUSTER"},
        {"select SUCHNAME from AUFTR_GET_KUNDSUCHNAME(2)", QVariant()},
        {"select ARTIKELNR from AUFTR_POS_GET_ARTIKELNR(1, 1)", "ART-1"},
        {"select ARTIKELNR from AUFTR_POS_GET_ARTIKELNR(1, 2)", QVariant()},
        {"select O_DAUFPOS_TERMIN from AUFPOS_GET_TERMIN(1, 1, 0)", QDate(2025, 4, 2)},
        {"select O_DAUFPOS_TERMIN from AUFPOS_GET_TERMIN(1, 1, 3)", QDate(2025, 4, 3)},
        {"select O_DAUFPOS_TERMIN from AUFPOS_GET_TERMIN(1, 2, null)", QVariant()},
        {"select RECHWERT from AUFTR_POS_GET_RECHWERT(1, 1)", 30.0},
        {"select RECHWERT from AUFTR_POS_GET_RECHWERT(1, 9)", 0.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql);
        const QVariant v = scalar(QLatin1String(f.sql));
        // An invalid expectation stands for null. Dates are compared as dates, the rest as text,
        // so 30.0 matches whichever numeric type the database returns.
        if (!f.erwartet.isValid())
            EXPECT_TRUE(v.isNull());
        else if (f.erwartet.typeId() == QMetaType::QDate)
            EXPECT_EQ(v.toDate(), f.erwartet.toDate());
        else
            EXPECT_EQ(v.toString(), f.erwartet.toString());
    }
}

TEST_F(AuftragDatenbank, UpgradeCompletesTheTablesOfAnOlderDatabase)
{
    // a database of the time when the article area declared the order
    // positions and reservations with the few columns it read
    if (m_tr->active())
        m_tr->commit();
    // The triggers and procedures that use the table go with it, so the upgrade has to create them
    // again as well as the columns.
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    dropTableWithDependents(QStringLiteral("LAGERRES"));
    exec(QStringLiteral("create table AUFPOS (NUMMER integer not null, AUFTRAGNR integer, AUFPOS integer, ARTIKELNR "
                        "varchar(40), BMENGE double precision, LIEFMENGE double precision, LIEFERKZ char(1) default "
                        "'N', constraint PK_AUFPOS primary key (NUMMER))"));
    exec(QStringLiteral("create table LAGERRES (NUMMER integer not null, TEILENR varchar(40), RESERVIERUNGSMENGE double "
                        "precision, constraint PK_LAGERRES primary key (NUMMER))"));
    kopf(1, QStringLiteral("Auftrag"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, LIEFMENGE) values "
                        "(1, 1, 1, 'A-1', 4, 1)"));
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILENR, RESERVIERUNGSMENGE) values (1, 'A-1', 4)"));
    // The upgrade opens the database by its path, so the test's own connection is closed for that
    // time and reopened afterwards.
    m_db->close();
    const mv::schema::UpgradeResult r =
        mv::schema::upgradeDatabase(m_path, QStringLiteral(MV_SCHEMA_QUELLE), {}, mv::testing::templateDatabase());
    m_db->open();
    // One sample for each kind of change: added columns, a trigger and a procedure. The texts
    // contain umlauts, hence fromUtf8.
    for (const char* c : {"Spalte AUFPOS.PREISART ergänzt", "Spalte AUFPOS.INTERNERTERMIN ergänzt",
                          "Spalte LAGERRES.OBERAUFNR ergänzt", "Spalte LAGERRES.LAGERBESTAND ergänzt",
                          "Trigger AUFPOS_BU_LIEFERKZ angelegt", "Prozedur AUFPOS_NEXTNUMMER angelegt"})
        EXPECT_TRUE(r.changes.contains(QString::fromUtf8(c))) << c;
    // the rows stay, and the services work on them
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("ARTIKELNR"), QStringLiteral("NUMMER = 1")).toString(),
              QStringLiteral("A-1"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where NUMMER = 1")), 1);
    int pos = 0;
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('A-2', 'Teil')"));
    // With -1 the service picks the position itself: the old row holds 1, so the new line becomes
    // 2. The kind comes from this argument, not from the order head, which says "Auftrag".
    const int neu = position(QStringLiteral("Lieferplanauftrag"), 1, -1, QStringLiteral("A-2"), 3, QString(), 10, 1, 0,
                             nullptr, &pos);
    EXPECT_GT(neu, 1);
    EXPECT_EQ(pos, 2);
    // The reservation is found through OBERAUFNR and OBERAUFPOS; the old row never had values
    // there and is not counted.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 1 and OBERAUFPOS = 2")), 1);
    // The old row had 1 of 4 delivered. Raising it to 4 shows that the newly created trigger also
    // works on rows from before the upgrade.
    exec(QStringLiteral("update AUFPOS set LIEFMENGE = 4 where NUMMER = 1"));
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("LIEFERKZ"), QStringLiteral("NUMMER = 1")).toString(),
              QStringLiteral("J"));
}

} // namespace
