// The planning link against a real database and a stand-in of ZorIrevu's
// interface tables (a SQLite file named by the alias).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/data/aenderungen.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/launcher/formularregister.h"
#include "core/main/hauptwerte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/zorirevu/daten/dataplanungfauser.h"
#include "orders/daten/dataauftrag.h"

// the event engine and its interface, registered as the program does
void Formulare_EreignisDaten_Registrieren(TFormularRegister& r);
void Schnittstellen_Ereignisse_Registrieren(TFormularRegister& r);

namespace {

// The two sides are two databases: exec and scalar work on the program's own one, zeilen and
// fauserExec on the SQLite file that takes ZorIrevu's place. A test that touches the second one
// has to call Verbinden first, unless it goes through _Synchronisieren, which connects by itself.
class PlanungFauserTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        // The alias is a path in the temporary directory, so each test starts with a file of its
        // own and empty interface tables.
        Fauser_Alias = dir.filePath(QStringLiteral("zorirevu.db"));
        // Dates go to the interface as text in this format; the expected "10.05.2026 00:00:00"
        // further down depends on it.
        Fauser_DatumFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
        {
            // The tables are created over a connection of their own. The block around it matters:
            // db and q have to be gone before removeDatabase is called, because Qt complains about
            // a connection that is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zori_anlegen"));
            db.setDatabaseName(Fauser_Alias);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // Most columns have no type. SQLite then stores a value as it was handed over, so a
            // text such as "4.00" or "300" comes back unchanged and the tests can check the exact
            // wording. The column names have to match those the module writes.
            for (const char* sql :
                 {"create table IMP_ADDRESS (CustNo varchar(32), Name varchar(64), Addition varchar(64), Street "
                  "varchar(64), postcode varchar(16), place varchar(32), cntrysign varchar(8), cotyp integer, cDate "
                  "varchar(30), Interface integer, Mode integer)",
                  "create table IMP_PROJECT (CUSTNO, NAME, IDENT, DESCR, DRAWNO, VERSION, ARTNO, COMMNO, INFO2, RELORD, "
                  "ORDDATE, PPARTS, DELIVERY, TYP, CDATE, INTERFACE, MODE)",
                  "create table IMP_SINGLEPART (NAME, IDENT, DESCR, DRAWNO, VERSION, ARTNO, COMMNO, RELORD, DELIVERY, "
                  "INFO1, INFO2, INFO3, PPARTS, BITMAP, FKNAME, PRNAME, SEQNUM, CDATE, INTERFACE, MODE)",
                  "create table IMP_OPERATION (NAME, DESCR, INFO, PTR, PTE, PTWAIT, PPARTS, NCPROG, WPLACE, PSTIMMIN, "
                  "OVERLAPPERC, OVERLAP, SEQNUM, OUTCUSTNO, MATETIME, MATREMARK, ORNAME, CDATE, INTERFACE, MODE)",
                  "create table IMP_MDC (OrName, Name, WPlace, Supplier, Ate, AParts, Status, PstimeMax, cDate, "
                  "Interface, Mode)",
                  "create table EXP_MES (wPlace, supplier, opname, orname, startDate, Startsec, EndDate, EndeSec, "
                  "einlast, Interface, cDate)",
                  "create table EXP_PRMES (PRName, StartDate, EndDate, Status, Einlast, Interface, cDate)"})
                ASSERT_TRUE(q.exec(QLatin1String(sql))) << sql;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("zori_anlegen"));
        // The module is created after the alias and the date format are set and the file with its
        // tables exists.
        dm = std::make_unique<T_dataPlanungFauser>();
        Formulare_EreignisDaten_Registrieren(Formularregister());
        Schnittstellen_Ereignisse_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // The module goes first, while the database of the base fixture and the temporary file are
        // still there.
        dm.reset();
        // The event module is fetched from the register for deletion before its entry is removed
        // by name, and the next test registers it anew.
        delete Formularregister().modul(QStringLiteral("T_dataEreig"));
        Formularregister().modulEntfernen(QStringLiteral("T_dataEreig"));
        // These are global values. Left as they are, they would point later tests to a file in a
        // directory that is deleted with this fixture.
        Fauser_Alias.clear();
        Fauser_DatumFormat.clear();
        DataGlobalFixture::TearDown();
    }
    QString verbindung()
    {
        // The helpers below read through the module's own connection, found by the object name
        // "dbFauser". If that name changes in the module, findChild returns null and the helpers
        // break.
        return static_cast<TFauserVerbindung*>(dm->findChild<QObject*>(QStringLiteral("dbFauser")))->Verbindungsname();
    }
    // the rows of the stand-in, each as column=value
    QList<QVariantMap> zeilen(const QString& sql)
    {
        QList<QVariantMap> l;
        // The false keeps Qt from opening the connection by itself, so a test that forgot
        // Verbinden fails here instead of connecting unnoticed.
        QSqlQuery q(QSqlDatabase::database(verbindung(), false));
        // A failing statement is reported but does not stop the test; the caller gets an empty
        // list, which is why the tests check the size before they use an index.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QVariantMap m;
            // Column names are turned to upper case, so the mixed spelling of IMP_ADDRESS and
            // IMP_MDC does not matter: CustNo is read as "CUSTNO".
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i).toUpper(), q.value(i));
            l << m;
        }
        return l;
    }
    void fauserExec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(verbindung(), false));
        // ASSERT leaves this helper only. The test that called it runs on, although it is marked
        // as failed.
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }

    // Declared before dm, so it is destroyed after it and the file outlives the module.
    QTemporaryDir dir;
    std::unique_ptr<T_dataPlanungFauser> dm;
};

// The procedure takes the kind in small or capital letters and stores it as a capital. An unknown
// kind raises an error and leaves no row.
TEST_F(PlanungFauserTest, HandOversAreOneRowEachAndAnUnknownKindIsRefused)
{
    exec(QStringLiteral("execute procedure PLANUNG_UEBERGABE_INS('u', 700, 1, 55)"));
    exec(QStringLiteral("execute procedure PLANUNG_UEBERGABE_INS('D', 700, 1, 55)"));
    // The inner select sorts by NUMMER, so "UD" proves the order of the two calls as well as the
    // capital letter made from "u".
    EXPECT_EQ(scalar(QStringLiteral("select list(IUD, '') from (select IUD from PLANUNG_UEBERGABE where AUFTRAGNR = 700 "
                                    "and AUFPOS = 1 and AUFPOS_NUMMER = 55 order by NUMMER)"))
                  .toString(),
              QStringLiteral("UD"));
    EXPECT_ANY_THROW(exec(QStringLiteral("execute procedure PLANUNG_UEBERGABE_INS('X', 700, 1, 55)")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PLANUNG_UEBERGABE")).toInt(), 2);
    exec(QStringLiteral("execute procedure PLANFAUSERKSTUMS_NEXTNUMMER"));
    exec(QStringLiteral("execute procedure PLANFAUSERKSTUMS_NEXTNUMMER"));
    // gen_id with a step of 0 reads the generator without moving it. Two calls of the procedure
    // from a fresh database have brought it to 2.
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_PLANFAUSERKSTUMS, 0) from RDB$DATABASE")).toInt(), 2);
}

// the order module hands a disposition's change over as it always did
TEST_F(PlanungFauserTest, TheOrderModulesHandOverWritesItsRowWithoutAProblemReport)
{
    // The kind is given as " d " with blanks and in small letters and has to arrive as "D".
    // berichte() being empty shows that the hand-over ran without a reported problem, not merely
    // that it returned true.
    T_dataAuftrag auftrag;
    EXPECT_TRUE(auftrag._Planung_Uebergabe_SetAuftrag(700, 2, QStringLiteral(" d "), 56));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select IUD || '/' || AUFTRAGNR || '/' || AUFPOS || '/' || AUFPOS_NUMMER from "
                                    "PLANUNG_UEBERGABE"))
                  .toString(),
              QStringLiteral("D/700/2/56"));
}

// Two rows share order 700 and position 1 and differ in PREISART. The flag is read from and
// written to the row with "A"; the one with "S" has to keep its old value.
TEST_F(PlanungFauserTest, TheModulesQueryReadsAndSetsThePositionsFlag)
{
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, PLANFAUSERKZ) values (1, 700, 1, 'A', "
                        "'aktualis.')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, PLANFAUSERKZ) values (2, 700, 1, 'S', "
                        "'aktualis.')"));
    EXPECT_EQ(dm->_Planungskennzeichen(700, 1).wert(), QStringLiteral("aktualis."));
    // the order's windows hear of the position's new flag
    QObject fenster;
    QList<aenderung::Auftrag> gehoert;
    // fenster stands for an open window: the subscription hangs on this object, and the handler
    // notes which position was told.
    aenderung::abonnieren<aenderung::Auftrag>(&fenster, [&](const aenderung::Auftrag& a, const TAenderung&) { gehoert << a; });
    ASSERT_TRUE(dm->_Planungskennzeichen_Setzen(700, 1, QStringLiteral("OK")));
    // Setting a single flag by hand tells order and position, whereas the transfer further down
    // tells the order alone.
    EXPECT_EQ(gehoert, (QList<aenderung::Auftrag>{{700, 1}}));
    EXPECT_EQ(dm->_Planungskennzeichen(700, 1).wert(), QStringLiteral("OK"));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = 2")).toString(),
              QStringLiteral("aktualis."));
    // A position that does not exist is a failed result, not an empty flag.
    EXPECT_FALSE(dm->_Planungskennzeichen(700, 9));
}

// 101 has neither name nor country and shows the defaults, 102 has quotes in its name and a
// country of its own, and 103 is already "OK" and must not go out.
TEST_F(PlanungFauserTest, CustomersGoOutWithDefaultsAndAreFlaggedOK)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ORT, ART, PLANFAUSERKZ) values ('101', '', 'Ulm', 'Kunde', "
                        "'aktualis.')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, LAND, ART, PLANFAUSERKZ) values ('102', 'Meier \"&\" Co', "
                        "'A', 'Kunde', 'aktualis.')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART, PLANFAUSERKZ) values ('103', 'Alt', 'Kunde', 'OK')"));
    // The single steps do not connect by themselves, so a test that calls one directly has to do
    // it.
    ASSERT_TRUE(dm->Verbinden());
    const TFauserZaehler z = dm->_Check_Transfer_Kunden();
    EXPECT_EQ(z.Anzahl, 2);
    EXPECT_EQ(z.Fehler, 0);
    const auto r = zeilen(QStringLiteral("select CustNo, Name, cntrysign, place, Interface from IMP_ADDRESS order by CustNo"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][QStringLiteral("CUSTNO")].toString(), QStringLiteral("K#101"));
    EXPECT_EQ(r[0][QStringLiteral("NAME")].toString(), QStringLiteral("???"));
    EXPECT_EQ(r[0][QStringLiteral("CNTRYSIGN")].toString(), QStringLiteral("D"));
    // The quotes are removed and the "&" stays, so cleaning takes out certain characters and not
    // everything that is not a letter.
    EXPECT_EQ(r[1][QStringLiteral("NAME")].toString(), QStringLiteral("Meier & Co"));
    EXPECT_EQ(r[1][QStringLiteral("CNTRYSIGN")].toString(), QStringLiteral("A"));
    EXPECT_EQ(r[1][QStringLiteral("INTERFACE")].toInt(), 0);
    // Three are "OK": the two just sent and 103, which had the flag before.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KUNDEN where PLANFAUSERKZ = 'OK'")).toInt(), 3);
    EXPECT_TRUE(dm->_Hole_Kunden(QStringLiteral("aktualis.")).wert().isEmpty());
    EXPECT_EQ(dm->_Hole_Kunden(QString()).wert().size(), 3);

    // a customer flagged by hand to be sent again; other values are refused
    const QString nr = dm->_Hole_Kunden(QString()).wert()[0].value(0);
    // The refused value is one that the program itself uses for deleted positions; it cannot be
    // set on a customer by hand.
    EXPECT_FALSE(dm->_Kunden_Kennzeichen_Setzen(nr, QStringLiteral("GELÖSCHT")));
    ASSERT_TRUE(dm->_Kunden_Kennzeichen_Setzen(nr, QStringLiteral("aktualis.")));
    // The flag set by hand brings back exactly this one customer, so the next run would send him
    // again while the others stay done.
    ASSERT_EQ(dm->_Hole_Kunden(QStringLiteral("aktualis.")).wert().size(), 1);
    EXPECT_EQ(dm->_Hole_Kunden(QStringLiteral("aktualis.")).wert()[0].value(0), nr);
}

// Row 1 is complete, row 2 has "0" as its part and row 3 has no operation. All three are due, so
// the counts of 1 sent and 2 errors cover every row.
TEST_F(PlanungFauserTest, TimeRowsWithoutPartOrOperationAreFlaggedAndNotSent)
{
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, WPLACE, ATE, APARTS, STATUS, PLANFAUSERKZ) "
                        "values (1, '17', '20', '120', 90.4, 5, 2, 'aktualis.')"));
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ) values (2, '0', '20', "
                        "'aktualis.')"));
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ) values (3, '18', '', "
                        "'aktualis.')"));
    ASSERT_TRUE(dm->Verbinden());
    const TFauserZaehler z = dm->_Check_Transfer_BDEZeiten();
    EXPECT_EQ(z.Anzahl, 1);
    EXPECT_EQ(z.Fehler, 2);
    const auto r = zeilen(QStringLiteral("select OrName, Name, Ate, AParts, Status from IMP_MDC"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][QStringLiteral("ORNAME")].toString(), QStringLiteral("17"));
    // The time goes out without decimals: 90.4 arrives as the text "90".
    EXPECT_EQ(r[0][QStringLiteral("ATE")].toString(), QStringLiteral("90"));
    // The bad rows 2 and 3 did not end the step and both got their flag. The inner select fixes
    // the order of the list.
    EXPECT_EQ(scalar(QStringLiteral("select list(PLANFAUSERKZ, '|') from (select PLANFAUSERKZ from PLANFAUSER_MDC order "
                                    "by NUMMER)"))
                  .toString(),
              QStringLiteral("OK|F Daten|F Daten"));
    // "F " finds the two rows flagged "F Daten", "OK" finds the one sent, and the empty text finds
    // all three.
    EXPECT_EQ(dm->_Hole_BDEZeiten(QStringLiteral("F ")).wert().size(), 2);
    EXPECT_EQ(dm->_Hole_BDEZeiten(QStringLiteral("OK")).wert().size(), 1);
    EXPECT_EQ(dm->_Hole_BDEZeiten(QString()).wert().size(), 3);

    // before a run, the problem switch shows the rows that would fail: not
    // those already flagged, not those with part and operation
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ) values (4, null, '30', "
                        "'aktualis.')"));
    // Row 5 has a part and an operation and serves as the counter-example: it is due but must not
    // show up among the problem rows.
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ) values (5, '19', '40', "
                        "'aktualis.')"));
    const auto problematisch = dm->_Hole_BDEZeiten(QString(), true);
    ASSERT_TRUE(problematisch);
    // Of five rows just the fourth is left, with its ORNAME of null. Row 1 is "OK", rows 2 and 3
    // already carry an error flag, and row 5 is complete.
    ASSERT_EQ(problematisch.wert().size(), 1);
    EXPECT_EQ(problematisch.wert()[0].Nummer, 4);

    // a flag set by hand: "aktualis." or "OK" only
    EXPECT_FALSE(dm->_BDEZeit_Kennzeichen_Setzen(2, QStringLiteral("egal")));
    // A row with an error flag can be put back in the queue, which is how a corrected time gets
    // sent after all.
    ASSERT_TRUE(dm->_BDEZeit_Kennzeichen_Setzen(2, QStringLiteral("aktualis.")));
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from PLANFAUSER_MDC where NUMMER = 2")).toString(),
              QStringLiteral("aktualis."));
}

// FERTPLANRELEVANT decides which cost centres are offered and accepted: 130 with "J" is, 140 with
// "N" is not.
TEST_F(PlanungFauserTest, TheConversionTableTakesOnlyPlanningCostCentresAndBothValues)
{
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, FERTPLANRELEVANT) values (130, 'Kanten', 'J')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, FERTPLANRELEVANT) values (140, 'Lager', 'N')"));
    EXPECT_EQ(dm->_Planungskostenstellen().wert(), (QList<QPair<int, QString>>{{130, QStringLiteral("Kanten")}}));
    struct Fall {
        int kst;
        const char* platz;
    };
    // The four refused cases are a cost centre that is not for planning, a place of blanks alone,
    // no cost centre, and a place of 27 characters. The transfer cuts WPLACE to 24, so a longer
    // name would not arrive in full.
    for (const Fall& f : {Fall{140, "Lager 1"}, Fall{130, "  "}, Fall{0, "Abkant"}, Fall{130, "123456789012345678901234567"}})
        EXPECT_EQ(dm->_KstUmsetzung_Speichern(0, f.kst, QLatin1String(f.platz)).art(), TErgebnisBasis::Abgelehnt) << f.platz;
    // A number of 0 asks for a new entry, and the result carries the number it was given.
    const auto neu = dm->_KstUmsetzung_Speichern(0, 130, QStringLiteral(" Abkant 1 "));
    ASSERT_TRUE(neu) << neu.Meldung().toStdString();
    // Saving with that number changes the entry instead of adding one, which the size of 1 below
    // confirms.
    ASSERT_TRUE(dm->_KstUmsetzung_Speichern(neu.wert(), 130, QStringLiteral("Abkant 2")));
    const auto l = dm->_Hole_KstUmsetzung();
    ASSERT_EQ(l.wert().size(), 1);
    EXPECT_EQ(l.wert()[0].ZorIrevuKst, QStringLiteral("Abkant 2"));
    EXPECT_EQ(l.wert()[0].KstBez, QStringLiteral("Kanten"));
    // This is the lookup the transfer of positions uses for the work place, so a saved entry takes
    // effect there directly.
    EXPECT_EQ(dm->_Get_ZorIrevu_Kst(130), QStringLiteral("Abkant 2"));
    ASSERT_TRUE(dm->_KstUmsetzung_Loeschen(neu.wert()));
    EXPECT_TRUE(dm->_Hole_KstUmsetzung().wert().isEmpty());
}

// Adds one position with a small part tree to the fixture, built so that each special case of the
// transfer occurs once: external work, an operation without times, a converted work place and a
// part from stock.
class PlanungFauserAufpos : public PlanungFauserTest {
protected:
    void SetUp() override
    {
        PlanungFauserTest::SetUp();
        // The sheet part BLECH points to this material, and its COMMNO is expected as "T-ST37-3".
        // The other two articles have no material.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, TRUMPF_MATERIALIDENTNR) values (5, 'ST37-3')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZEICHNUNG, IDENTNR, AENDINDEX) values ('BG', "
                            "'Baugruppe', 'Z-1', 'b')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZEICHNUNG, MATERIALNR) values ('BLECH', 'Blech', 5)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZEICHNUNG) values ('LAGER', 'vom Lager')"));
        // The buffer of 2 minutes is expected as a PTWAIT of 120. This cost centre has no entry in
        // the conversion table, so its place is made of number and name.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, FERTPLANPUFFERMIN) values (120, 'Laser', 2)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (130, 'Kanten')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, FREMDKOST) values (900, 'Verzinken', 'J')"));
        // Cost centre 130 is converted, so its operation must show "Abkant 1" and not "130
        // Kanten".
        exec(QStringLiteral("insert into PLANUNGFAUSERKSTUMSETZUNG (NUMMER, MVKSTNR, ZORIREVUKST) values (1, 130, "
                            "'Abkant 1')"));
        // the position's tree: the assembly, a sheet part, a part taken from stock
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, "
                            "BMENGE, TERMIN, INTERNERTERMIN, TEILEID, BESTELLNR, BESTPOS, PLANFAUSERKZ, "
                            "PRODUKTIONSBEMERKUNG) values (1, 700, 1, 'A', '101', 'BG', 'Baugruppe \"neu\"', 4, "
                            "'2026-05-10', '2026-05-20', 10, 'B-9', 3, 'aktualis.', '%1')")
                 .arg(QString(50, QLatin1Char('a')) + QString(250, QLatin1Char('b'))));
        // The top part has the number 10 that the position holds in TEILEID; without this match
        // the transfer would leave the position alone. Part 12 has a produced quantity of 0 and
        // stands for the part from stock.
        teil(10, QStringLiteral("BG"), 4, QString());
        teil(11, QStringLiteral("BLECH"), 8, QStringLiteral("10"));
        teil(12, QStringLiteral("LAGER"), 0, QStringLiteral("10"));
        // Four operations are created and three are expected to go out: the last one belongs to
        // part 12, which is not produced. The second has no times at all, the third has 5 minutes
        // of set-up and 80 minutes for 8 pieces.
        ag(1, 10, 10, 900, 0, 0, QStringLiteral("Verzinken"));
        ag(2, 11, 10, 120, 0, 0, QStringLiteral("Lasern"));
        ag(3, 11, 20, 130, 5, 80, QStringLiteral("Kanten"));
        ag(4, 12, 10, 120, 1, 1, QStringLiteral("Lasern"));
        ASSERT_TRUE(dm->Verbinden());
    }
    // Order 700, position 1 and the TEILEART "T" are fixed, so each part lies in the same tree and
    // passes the filter of the transfer. An empty ober becomes a null, which marks the top of the
    // tree.
    void teil(int nr, const QString& teileNr, double fertigung, const QString& ober)
    {
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, TEILENR, TEILEART, MENGE, FERTIGUNGSMENGE, "
                            "OBERTEILEID) values (%1, 700, 1, '%2', 'T', 4, %3, %4)")
                 .arg(nr)
                 .arg(teileNr)
                 .arg(fertigung)
                 .arg(ober.isEmpty() ? QStringLiteral("null") : ober));
    }
    // rzeit and fzeit are in minutes as in the program's database, and fzeit covers the whole
    // quantity, not one piece. teileId is the NUMMER given to teil.
    void ag(int nr, int teileId, int agPos, int kostSt, double rzeit, double fzeit, const QString& text)
    {
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ARBGANG) values (%1, %2, "
                            "%3, %4, %5, %6, '%7')")
                 .arg(nr)
                 .arg(teileId)
                 .arg(agPos)
                 .arg(kostSt)
                 .arg(rzeit)
                 .arg(fzeit)
                 .arg(text));
    }
};

// Runs the whole way from the list to the three interface tables and checks each derived value
// against the data of SetUp.
TEST_F(PlanungFauserAufpos, APositionGoesOutAsProjectWithItsProducedPartsAndOperations)
{
    const auto liste = dm->_Hole_Aufpos({});
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste.wert().size(), 1);
    QObject fenster;
    QList<int> gehoert;
    aenderung::abonnieren<aenderung::Auftrag>(&fenster,
                                              [&](const aenderung::Auftrag& a, const TAenderung&) { gehoert << a.AuftragNr; });
    const TFauserZaehler z = dm->_Check_Transfer_Aufpos(liste.wert());
    // Anzahl counts positions, not rows: one project, two parts and three operations make 1.
    EXPECT_EQ(z.Anzahl, 1);
    EXPECT_EQ(z.Fehler, 0) << dm->Protokoll.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = 1")).toString(), QStringLiteral("OK"));
    // the order is told once, after the run
    EXPECT_EQ(gehoert, QList<int>{700});

    const auto p = zeilen(QStringLiteral("select * from IMP_PROJECT"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0][QStringLiteral("CUSTNO")].toString(), QStringLiteral("K#101"));
    EXPECT_EQ(p[0][QStringLiteral("NAME")].toString(), QStringLiteral("700/1"));
    // The quotes around "neu" are gone, as they are taken out of each cleaned text.
    EXPECT_EQ(p[0][QStringLiteral("DESCR")].toString(), QStringLiteral("Baugruppe neu"));
    EXPECT_EQ(p[0][QStringLiteral("DRAWNO")].toString(), QStringLiteral("Z-1"));
    EXPECT_EQ(p[0][QStringLiteral("INFO2")].toString(), QStringLiteral("B-9/3"));
    // Quantities are sent as text with two decimals and a point.
    EXPECT_EQ(p[0][QStringLiteral("PPARTS")].toString(), QStringLiteral("4.00"));
    // the internal date is later than the delivery date: the delivery date goes
    EXPECT_EQ(p[0][QStringLiteral("DELIVERY")].toString(), QStringLiteral("10.05.2026 00:00:00"));
    EXPECT_EQ(p[0][QStringLiteral("MODE")].toInt(), 0);

    // the assembly (external work) and the sheet part; the stock part is not produced
    const auto t = zeilen(QStringLiteral("select * from IMP_SINGLEPART order by SEQNUM"));
    // Two of the three parts go out. The sheet part has two operations and still gives a single
    // row.
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0][QStringLiteral("IDENT")].toString(), QStringLiteral("BG"));
    EXPECT_EQ(t[1][QStringLiteral("IDENT")].toString(), QStringLiteral("BLECH"));
    // The material's identifier reaches the part through its article, with "T-" in front.
    EXPECT_EQ(t[1][QStringLiteral("COMMNO")].toString(), QStringLiteral("T-ST37-3"));
    EXPECT_EQ(t[1][QStringLiteral("FKNAME")].toString(), QStringLiteral("10"));
    EXPECT_EQ(t[1][QStringLiteral("PRNAME")].toString(), QStringLiteral("700/1"));
    // The remark in SetUp has 300 characters, and the first 50 are cut away, so what remains is
    // the "b" part alone.
    EXPECT_EQ(t[1][QStringLiteral("INFO1")].toString(), QString(250, QLatin1Char('b')));

    const auto o = zeilen(QStringLiteral("select * from IMP_OPERATION order by ORNAME, SEQNUM"));
    // Sorted by part and operation, the rows are 10/10 with the external work, 11/10 without times
    // and 11/20 with both times.
    ASSERT_EQ(o.size(), 3);
    EXPECT_EQ(o[0][QStringLiteral("OUTCUSTNO")].toString(), QStringLiteral("Fremd"));
    EXPECT_EQ(o[0][QStringLiteral("WPLACE")].toString(), QString());
    // no set-up and no piece time: one minute of set-up
    EXPECT_EQ(o[1][QStringLiteral("PTR")].toString(), QStringLiteral("60"));
    EXPECT_EQ(o[1][QStringLiteral("WPLACE")].toString(), QStringLiteral("120 Laser"));
    EXPECT_EQ(o[1][QStringLiteral("PTWAIT")].toString(), QStringLiteral("120"));
    EXPECT_EQ(o[1][QStringLiteral("DESCR")].toString(), QStringLiteral("BLECH/Lasern"));
    // 80 minutes over 8 pieces, the work place from the conversion table
    EXPECT_EQ(o[2][QStringLiteral("PTR")].toString(), QStringLiteral("300"));
    EXPECT_EQ(o[2][QStringLiteral("PTE")].toString(), QStringLiteral("600"));
    EXPECT_EQ(o[2][QStringLiteral("WPLACE")].toString(), QStringLiteral("Abkant 1"));
    EXPECT_EQ(o[2][QStringLiteral("OVERLAP")].toInt(), 2);

    // sent positions are not sent again
    EXPECT_EQ(dm->_Check_Transfer_Aufpos(dm->_Hole_Aufpos({}).wert()).Anzahl, 0);
}

// The same tree as before, but the flag asks for deletion: the project row goes out with MODE 1,
// no parts follow, and the count lands in Geloescht instead of Anzahl.
TEST_F(PlanungFauserAufpos, APositionToDeleteIsOneProjectRowWithModeOne)
{
    exec(QStringLiteral("update AUFPOS set PLANFAUSERKZ = 'löschen' where NUMMER = 1"));
    const TFauserZaehler z = dm->_Check_Transfer_Aufpos(dm->_Hole_Aufpos({}).wert());
    EXPECT_EQ(z.Geloescht, 1);
    EXPECT_EQ(z.Anzahl, 0);
    const auto p = zeilen(QStringLiteral("select MODE from IMP_PROJECT"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0][QStringLiteral("MODE")].toInt(), 1);
    EXPECT_TRUE(zeilen(QStringLiteral("select * from IMP_SINGLEPART")).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = 1")).toString(),
              QStringLiteral("GELÖSCHT"));
}

TEST_F(PlanungFauserAufpos, FailingWritesFlagTheProjectOrThePart)
{
    // the project table refuses: "FP", nothing else is sent
    fauserExec(QStringLiteral("alter table IMP_PROJECT rename to IMP_PROJECT_WEG"));
    // Renaming the table makes the insert fail while the connection stays up, so the error path of
    // a single write is tested and not that of a lost connection.
    TFauserZaehler z = dm->_Check_Transfer_Aufpos(dm->_Hole_Aufpos({}).wert());
    EXPECT_EQ(z.Fehler, 1);
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = 1")).toString(), QStringLiteral("FP"));
    EXPECT_TRUE(dm->Protokoll.contains(QStringLiteral("Auftr.Pos: 700 / 1")));
    // A position flagged "FP" is no longer in the default list, so it is not tried again until
    // someone resets its flag.
    EXPECT_TRUE(dm->_Hole_Aufpos({}).wert().isEmpty());

    // the part table refuses: "F ET:" and the first part's row
    fauserExec(QStringLiteral("alter table IMP_PROJECT_WEG rename to IMP_PROJECT"));
    fauserExec(QStringLiteral("alter table IMP_SINGLEPART rename to IMP_SINGLEPART_WEG"));
    // The flag has to be reset by hand here, because the list would otherwise be empty and the
    // second half would test nothing.
    exec(QStringLiteral("update AUFPOS set PLANFAUSERKZ = 'aktualis.' where NUMMER = 1"));
    z = dm->_Check_Transfer_Aufpos(dm->_Hole_Aufpos({}).wert());
    // 10 is the NUMMER of the first part, the assembly itself. The project was written before it,
    // yet the flag shows the failure of the part.
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = 1")).toString(),
              QStringLiteral("F ET:10"));
    // The loop ends at the failing part, ahead of its first operation.
    EXPECT_TRUE(zeilen(QStringLiteral("select * from IMP_OPERATION")).isEmpty());
}

TEST_F(PlanungFauserAufpos, TheListFilterTakesOnlyItsOperatorsAndWholeNumbers)
{
    // With order 700 as "aktualis." and order 800 as "löschen", each filter has its own expected
    // number of hits.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, TEILEID, PLANFAUSERKZ) values (2, 800, "
                        "1, 'A', 20, 'löschen')"));
    struct Fall {
        const char* op;
        const char* auftrag;
        const char* kz;
        int anzahl;  // -1: refused
    };
    // The first five cases are valid and find both, one or the other position. The last two must
    // be refused: "like" is not an accepted operator, and "700 or 1=1" is not a whole number and
    // must not get into the statement.
    for (const Fall& f : {Fall{"=", "", "", 2}, Fall{">", "700", "", 1}, Fall{"<", "800", "", 1},
                          Fall{"=", "", "löschen", 1}, Fall{"=", "", "aktualis.", 1}, Fall{"like", "7%", "", -1},
                          Fall{"=", "700 or 1=1", "", -1}}) {
        TFauserAufposFilter filter;
        // The texts hold an umlaut, so they have to be read as UTF-8; read as Latin-1, "löschen"
        // would not match the flag in the database.
        filter.Operator = QString::fromUtf8(f.op);
        filter.AuftragNr = QString::fromUtf8(f.auftrag);
        filter.Kennzeichen = QString::fromUtf8(f.kz);
        const auto r = dm->_Hole_Aufpos(filter);
        // A refused filter is checked by the result alone, since there is no list to count.
        if (f.anzahl < 0)
            EXPECT_FALSE(r) << f.op << f.auftrag;
        else
            EXPECT_EQ(r.wert().size(), f.anzahl) << f.op << f.auftrag << f.kz;
    }
}

// Five rows cover the cases: complete, place without a number and no start, no such operation, an
// unreadable operation number, and already taken over. The first two change an operation, which
// gives the count of 2; the others are no errors.
TEST_F(PlanungFauserTest, PlannedOperationsAreTakenOverAndEveryHandledRowIsDone)
{
    ASSERT_TRUE(dm->Verbinden());
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (1, 17, 10, 130)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (2, 18, 10, 130)"));
    // Dates come as a day number with the seconds of the day beside it: 46083 and 3600 are
    // expected as 2 March 2026, 01:00, and 46084 and 0 as 3 March, 00:00.
    fauserExec(QStringLiteral("insert into EXP_MES values ('120 Laser', '', '10', '17', 46083, 3600, 46084, 0, 1, 0, 1)"));
    fauserExec(QStringLiteral("insert into EXP_MES values ('Laser', '', '10', '18', 0, 0, 46085, 1800, 1, 0, 2)"));
    fauserExec(QStringLiteral("insert into EXP_MES values ('120 Laser', '', '10', '99', 46083, 0, 0, 0, 1, 0, 3)"));
    fauserExec(QStringLiteral("insert into EXP_MES values ('120 Laser', '', 'x', '17', 46083, 0, 0, 0, 1, 0, 4)"));
    // This row is already at Interface 2 and names the same operation as the first one with a
    // later start. If it were read, the dates checked below would change.
    fauserExec(QStringLiteral("insert into EXP_MES values ('120 Laser', '', '10', '17', 46090, 0, 0, 0, 1, 2, 5)"));
    const TFauserZaehler z = dm->_Hole_Planzeiten();
    EXPECT_EQ(z.Anzahl, 2);
    EXPECT_EQ(z.Fehler, 0) << dm->Protokoll.toStdString();
    // The place "120 Laser" moves the operation from cost centre 130 to 120, by the number before
    // the blank.
    EXPECT_EQ(scalar(QStringLiteral("select KOSTST from KOSTRES where NUMMER = 1")).toInt(), 120);
    EXPECT_EQ(scalar(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = 1")).toDateTime(),
              QDateTime(QDate(2026, 3, 2), QTime(1, 0)));
    EXPECT_EQ(scalar(QStringLiteral("select TERMIN from KOSTRES where NUMMER = 1")).toDateTime(),
              QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    // a work place without a blank keeps the cost centre; no start date empties it
    EXPECT_EQ(scalar(QStringLiteral("select KOSTST from KOSTRES where NUMMER = 2")).toInt(), 130);
    EXPECT_TRUE(scalar(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = 2")).isNull());
    // claimed 0 -> 1 -> 2: taken over, unmatched and unreadable rows alike
    EXPECT_EQ(zeilen(QStringLiteral("select * from EXP_MES where Interface <> 2")).size(), 0);
    // an already taken-over row is not read again
    EXPECT_EQ(scalar(QStringLiteral("select TERMIN from KOSTRES where NUMMER = 1")).toDateTime().date(), QDate(2026, 3, 3));
}

// Two operations share part 17 and number 10, and the trigger rejects each update. One incoming
// row therefore gives two errors: one for the double match and one for the failed save.
TEST_F(PlanungFauserTest, AnOperationThatCannotBeSavedStaysClaimed)
{
    ASSERT_TRUE(dm->Verbinden());
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (1, 17, 10, 130)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (2, 17, 10, 131)"));
    // the operation refuses every change
    exec(QStringLiteral("create trigger TEST_KOSTRES_SPERRE for KOSTRES before update as begin exception "
                        "E_TEILEBAUM; end"));
    fauserExec(QStringLiteral("insert into EXP_MES values ('120 Laser', '', '10', '17', 46083, 0, 0, 0, 1, 0, 1)"));
    const TFauserZaehler z = dm->_Hole_Planzeiten();
    EXPECT_EQ(z.Anzahl, 0);
    EXPECT_EQ(z.Fehler, 2);
    EXPECT_TRUE(dm->Protokoll.contains(QStringLiteral("Planzeiten: mehrere Kostres-DS TeileID/AgPos: 17/10")));
    EXPECT_TRUE(dm->Protokoll.contains(QStringLiteral("Planzeiten: TeileID/AgPos: 17/10")));
    EXPECT_EQ(scalar(QStringLiteral("select KOSTST from KOSTRES where NUMMER = 1")).toInt(), 130);
    // The row stays at 1 and does not reach 2, so it can be told apart from rows that were handled
    // to the end.
    EXPECT_EQ(zeilen(QStringLiteral("select Interface from EXP_MES"))[0][QStringLiteral("INTERFACE")].toInt(), 1);
}

// The project name leads back to the position: "700/1" is order 700, position 1, the same form the
// transfer sends as NAME.
TEST_F(PlanungFauserTest, PlannedProjectEndsGoIntoThePositionsAndOnlyActiveDatedOnesAreRead)
{
    ASSERT_TRUE(dm->Verbinden());
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART) values (1, 700, 1, 'A')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART) values (2, 700, 2, 'A')"));
    // The first row is good. The second is not active, the third has a date from 1753 that counts
    // as none, and "Muster" is not the name of a position. Only the first may set a date.
    fauserExec(QStringLiteral("insert into EXP_PRMES values ('700/1', null, '2026-04-01 00:00:00', 0, 1, 0, 1)"));
    fauserExec(QStringLiteral("insert into EXP_PRMES values ('700/2', null, '2026-04-02 00:00:00', 0, 0, 0, 2)"));
    fauserExec(QStringLiteral("insert into EXP_PRMES values ('700/2', null, '1753-01-01 00:00:00', 0, 1, 0, 3)"));
    fauserExec(QStringLiteral("insert into EXP_PRMES values ('Muster', null, '2026-04-03 00:00:00', 0, 1, 0, 4)"));
    // the order's open windows hear of the new date once
    QObject fenster;
    QList<int> gemeldet;
    aenderung::abonnieren<aenderung::Auftrag>(&fenster, [&](const aenderung::Auftrag& a, const TAenderung&) {
        gemeldet << a.AuftragNr;
    });
    const TFauserZaehler z = dm->_Hole_Projekttermine();
    // The order is told once, after its position has received the date.
    EXPECT_EQ(gemeldet, QList<int>{700});
    EXPECT_EQ(z.Anzahl, 1);
    EXPECT_EQ(z.Fehler, 0);
    EXPECT_EQ(scalar(QStringLiteral("select PLANTERMIN from AUFPOS where NUMMER = 1")).toDate(), QDate(2026, 4, 1));
    EXPECT_TRUE(scalar(QStringLiteral("select PLANTERMIN from AUFPOS where NUMMER = 2")).isNull());
    EXPECT_EQ(zeilen(QStringLiteral("select cDate from EXP_PRMES where Interface = 2")).size(), 1);
    // The three rows that were not used are claimed but not marked as done, whereas the one taken
    // over stands at 2.
    EXPECT_EQ(zeilen(QStringLiteral("select cDate from EXP_PRMES where Interface = 1")).size(), 3);
}

// The run answers its two events with their counts for the window to fire;
// nothing is fired under the run (the log reactions would write their values).
TEST_F(PlanungFauserTest, ARunTicksTheCustomersAndAnswersItsEvents)
{
    // the two events of a run, each with a log reaction that writes its values
    int nr = 9000;
    // Builds an event with one parameter for each value and a log reaction that prints them, so
    // that a fired event would leave a row in EREIGPROTOKOLL. nr is raised for each insert and
    // shared by the three tables, so no number is used twice.
    const auto ereignis = [&](const QString& name, const QStringList& werte) {
        const int def = ++nr;
        exec(QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, AKTIV, TYP) values (%1, 'BASIS', '%2', "
                            "'J', 'Delphi')")
                 .arg(def)
                 .arg(name));
        QStringList text;
        for (const QString& w : werte) {
            exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, "
                                "FUEREMPFAENGER, HERKUNFT) values (%1, %2, '%3', 'tInteger', '[%3]', 'N', 'N', "
                                "'SourceField')")
                     .arg(++nr)
                     .arg(def)
                     .arg(w));
            text << w + QStringLiteral("=[") + w + QLatin1Char(']');
        }
        exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, AKTIV, TYP, PROTOKOLL_TEXT) values (%1, %2, "
                            "'J', 'Protokoll', '%3')")
                 .arg(++nr)
                 .arg(def)
                 .arg(text.join(QLatin1Char(','))));
    };
    // The names of the events and their values have to match those of the run to the letter, or
    // the empty log at the end would prove nothing.
    ereignis(QStringLiteral("ZorIrevu-Synchro. Aufpos"),
             {QStringLiteral("Aufpos-AG-Termine"), QStringLiteral("Aufpos-Plantermine")});
    ereignis(QStringLiteral("ZorIrevu-Synchro."), {QStringLiteral("Aufpos->ZorIrevu"), QStringLiteral("BDE->ZorIrevu"),
                                                   QStringLiteral("AG -> MV"), QStringLiteral("Aufpos -> MV")});
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART, PLANFAUSERKZ) values ('101', 'A', 'Kunde', "
                        "'aktualis.')"));
    exec(QStringLiteral("insert into PLANFAUSER_MDC (NUMMER, ORNAME, NAME, PLANFAUSERKZ) values (1, '17', '20', "
                        "'aktualis.')"));
    TFauserLauf lauf;
    // The customers are switched off on purpose, although one is due. The result must show them as
    // switched on again, because the run turns the step on by itself when a customer is waiting.
    lauf.Kunden = false;
    // the progress of each step: its records, then full
    QStringList fortschritt;
    // The handler notes step, percentage and record of each report, so the list below checks their
    // order too.
    dm->Fortschritt = [&](TFauserSchritt s, int p, const QString& satz) {
        fortschritt << QStringLiteral("%1:%2:%3").arg(int(s)).arg(p).arg(satz);
    };
    const auto r = dm->_Synchronisieren(lauf, {});
    // The customer and the time row are each reported at 0 before they are sent, and each step
    // closes with 100. The last two steps have no records here and report their end alone.
    EXPECT_EQ(fortschritt, (QStringList{QStringLiteral("1:0:K#101"), QStringLiteral("1:100:"), QStringLiteral("2:0:17/20"),
                                        QStringLiteral("2:100:"), QStringLiteral("3:100:"), QStringLiteral("4:100:")}));
    ASSERT_TRUE(r) << r.Meldung().toStdString();
    EXPECT_TRUE(r.wert().Kunden);
    EXPECT_EQ(r.wert().ErgKunden.Anzahl, 1);
    QStringList ereignisse;
    for (const TEreignisAusloesung& e : r.wert().Ereignisse) {
        QStringList werte;
        // Name and value are passed in one call of arg, so a percent sign in the name would not be
        // taken for a placeholder. The type is filled in afterwards.
        for (const TEreignisWert& w : e.Werte)
            werte << QStringLiteral("%1=%2/%3").arg(w.Bez, w.Wert).arg(w.Typ);
        ereignisse << e.Ereignis + QLatin1Char('|') + werte.join(QLatin1Char(','));
    }
    // The event for the planned dates comes first and the closing one last. The single time row
    // shows up as 1, the other counts are 0.
    EXPECT_EQ(ereignisse,
              (QStringList{QStringLiteral("ZorIrevu-Synchro. Aufpos|Aufpos-AG-Termine=0/4,Aufpos-Plantermine=0/4"),
                           QStringLiteral("ZorIrevu-Synchro.|Aufpos->ZorIrevu=0/4,BDE->ZorIrevu=1/4,AG -> MV=0/4,"
                                          "Aufpos -> MV=0/4")}));
    // without the planned dates only the closing event
    lauf.Planzeiten = false;
    // The same module runs a second time. With the planned dates switched off their event is
    // missing, while the closing event still comes.
    const auto ohne = dm->_Synchronisieren(lauf, {});
    ASSERT_TRUE(ohne);
    ASSERT_EQ(ohne.wert().Ereignisse.size(), 1);
    EXPECT_EQ(ohne.wert().Ereignisse.first().Ereignis, QStringLiteral("ZorIrevu-Synchro."));
    // Both events have an active log reaction, so an empty log after two runs shows that the run
    // hands its events back and fires none of them.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EREIGPROTOKOLL")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(PlanungFauserTest, WithoutZorIrevusDatabaseARunSendsNothing)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, ART, PLANFAUSERKZ) values ('101', 'A', 'Kunde', "
                        "'aktualis.')"));
    // The alias is changed after the module was created, so it has to be read when connecting.
    // SQLite by default creates a missing file on opening; expected here is a refusal, not a run
    // against an empty new database.
    Fauser_Alias = dir.filePath(QStringLiteral("fehlt.db"));
    const auto r = dm->_Synchronisieren({}, {});
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Keine Verbindung zur ZorIrevu-Datenbank möglich.")));
    // The customer keeps his flag, so nothing is lost and the next run with a connection sends
    // him.
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from KUNDEN")).toString(), QStringLiteral("aktualis."));
}

} // namespace

