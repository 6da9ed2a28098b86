/*
 * Runs the parameter store against a test database and checks what it returns, what it leaves in
 * table SYSTEMPARAMETER and how it behaves when the database refuses. The tests call the store
 * through m_ds, or the settings load through m_dg, and then look at the table with the fixture's
 * own queries spalte and zeilen, so a wrong row shows even when the returned value is right.
 * AENDERUNG_DATUM serves as the trace of an update: it is empty on a row that was only created.
 * Several tests also check that no message box opened and that ta_Temp is not left active.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace {

TEST_F(SystemTest, FirstStartLoadsTheSettingsAndCreatesEveryParameterWithItsDefault)
{
    // The table must be empty here, so that the rows counted later can only come from the load.
    ASSERT_EQ(zeilen(), 0);
    ASSERT_TRUE(m_dg->_Systemeinstellungen_Laden(QStringLiteral("pw")));
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
    const auto& standard = T_dataSystem::Standardwerte();
    // The count is written out here and in the checks below, so a default added to or removed from
    // Standardwerte needs them changed too. An assertion is used because the later checks rest on
    // this size.
    ASSERT_EQ(standard.size(), 109);
    EXPECT_EQ(zeilen(), 109);
    // One query covers all rows: each must carry the user SYSDBA and the source MV, have a
    // creation date and show no change yet.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SYSTEMPARAMETER where BENUTZER = 'SYSDBA' and QUELLE = 'MV' "
                                    "and ERFASSUNG_DATUM is not null and AENDERUNG_DATUM is null"))
                  .toInt(),
              109);
    // The counts alone would not show which names were created. Looking up each name of the list
    // proves that its own row exists, with value and default alike; the name is printed on a
    // mismatch.
    for (const auto& p : standard) {
        EXPECT_EQ(spalte(p.first, "WERT"), p.second) << p.first.toStdString();
        EXPECT_EQ(spalte(p.first, "DEFAULT_WERT"), p.second) << p.first.toStdString();
    }
    // the settings record holds the defaults, spelled as the store keeps them
    EXPECT_EQ(m_dg->Einkauf_Bestelluebersicht_Art, QStringLiteral("AAB"));
    EXPECT_EQ(m_dg->Auftragsliste_Auftragsfilter, QStringLiteral("Alle Aufträge"));
    EXPECT_EQ(m_dg->Planung_Gesamtuebersicht_Register, QStringLiteral("Kostenstellengruppen (Planung)"));
    EXPECT_EQ(m_dg->Filter_Automatisch_mit_Joker, QStringLiteral("N"));
    EXPECT_EQ(m_dg->Chargen_Startwert, QStringLiteral("10000"));
    // A null and an empty QString compare equal, so this holds for either form of an empty
    // setting.
    EXPECT_EQ(m_dg->Kunden_ZusatzInfo1_Bezeichnung, QString());
    EXPECT_EQ(m_dg->Einkauf_UebernahmeNachspann_AnfrageNachBestellung_Textbaustein, QStringLiteral("N"));
    EXPECT_FALSE(m_ds->ta_Temp->active());

    // the second start reads and writes nothing new
    ASSERT_TRUE(m_dg->_Systemeinstellungen_Laden(QStringLiteral("pw")));
    EXPECT_EQ(zeilen(), 109);
    // A changed row would carry AENDERUNG_DATUM, so zero such rows means that the second load
    // updated nothing.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SYSTEMPARAMETER where AENDERUNG_DATUM is not null")).toInt(), 0);
}

TEST_F(SystemTest, DefaultLookup)
{
    EXPECT_EQ(m_ds->_Get_SystemParameter_Standardwert(QStringLiteral("Versandauftrag_Bearbeitungsmodus")),
              QStringLiteral("Manuell"));
    EXPECT_EQ(m_ds->_Get_SystemParameter_Standardwert(QStringLiteral("Planung_Gesamtübersicht_Register")),
              QStringLiteral("Kostenstellengruppen (Planung)"));
    EXPECT_EQ(m_boxen->count(), 0);
    // exact and case-sensitive; a name without a default gets the marker,
    // noted in the log and not in a box
    static QStringList protokoll;
    // The list is static because the message handler is a plain function pointer, and a lambda
    // converts to one only without captures. A static keeps its contents when the test is repeated
    // in one process, hence the clear.
    protokoll.clear();
    const QtMessageHandler vorher = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { protokoll << text; });
    // Differs from the name looked up above only in its small v and b, so a lookup that ignored
    // case would return "Manuell".
    const QString standard = m_ds->_Get_SystemParameter_Standardwert(QStringLiteral("versandauftrag_bearbeitungsmodus"));
    // The former handler returns before the checks, so only messages of this one lookup are
    // recorded.
    qInstallMessageHandler(vorher);
    EXPECT_EQ(standard, QStringLiteral("_NULL"));
    EXPECT_EQ(m_boxen->count(), 0);
    // Comparing the whole list also proves that exactly one message was logged.
    EXPECT_EQ(protokoll, QStringList{QStringLiteral(
                             "Systemparameter \"versandauftrag_bearbeitungsmodus\" ist nicht mit einem Standard-Wert belegt.")});
}

TEST_F(SystemTest, ChangedDefaultKeepsTheValue)
{
    // Stored default 2 and value 3, then a read with default 1: the answer stays 3 and only
    // DEFAULT_WERT moves from 2 to 1. Three different numbers make clear which one ends up where.
    exec(QStringLiteral("insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT, BENUTZER, QUELLE) "
                        "values (1000, 'Mahnwesen_Sortierung', '2', '3', 'SYSDBA', 'MV')"));
    Aktueller_Anmeldename = QStringLiteral("MEIER");
    EXPECT_EQ(m_ds->_Get_SystemParameter(QStringLiteral("Mahnwesen_Sortierung"), QStringLiteral("1")), QStringLiteral("3"));
    EXPECT_EQ(spalte(QStringLiteral("Mahnwesen_Sortierung"), "WERT"), QStringLiteral("3"));
    EXPECT_EQ(spalte(QStringLiteral("Mahnwesen_Sortierung"), "DEFAULT_WERT"), QStringLiteral("1"));
    // The row was inserted with SYSDBA, so MEIER shows that the read itself updated it under the
    // current login name.
    EXPECT_EQ(spalte(QStringLiteral("Mahnwesen_Sortierung"), "BENUTZER"), QStringLiteral("MEIER"));
    EXPECT_FALSE(spalte(QStringLiteral("Mahnwesen_Sortierung"), "AENDERUNG_DATUM").isEmpty());
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(SystemTest, Writing)
{
    const QString name = QStringLiteral("Rechnung_Storno_Aktiv");
    // There is no row yet, so this call creates it; the value N differs from the default J, which
    // tells the two apart in the table.
    EXPECT_TRUE(m_ds->_Set_SystemParameter(name, QStringLiteral("J"), QStringLiteral("N"), QStringLiteral("Bemerkung")));
    EXPECT_EQ(spalte(name, "WERT"), QStringLiteral("N"));
    EXPECT_EQ(spalte(name, "BEMERKUNG"), QStringLiteral("Bemerkung"));
    EXPECT_TRUE(spalte(name, "AENDERUNG_DATUM").isEmpty());

    // the same value with the same default writes nothing
    EXPECT_TRUE(m_ds->_Set_SystemParameter(name, QStringLiteral("J"), QStringLiteral("N"), QString()));
    EXPECT_TRUE(spalte(name, "AENDERUNG_DATUM").isEmpty());
    // The second call passed an empty remark, yet the first one remains, because an unchanged
    // value and default skip the write as a whole.
    EXPECT_EQ(spalte(name, "BEMERKUNG"), QStringLiteral("Bemerkung"));

    // an empty value stores the default; without a login name the user is SYSDBA
    EXPECT_TRUE(m_ds->_Set_SystemParameter(name, QStringLiteral("J"), QString(), QString()));
    // The value goes from N to J, the default given with the call. This is a real change, so
    // AENDERUNG_DATUM is filled for the first time.
    EXPECT_EQ(spalte(name, "WERT"), QStringLiteral("J"));
    EXPECT_EQ(spalte(name, "BENUTZER"), QStringLiteral("SYSDBA"));
    EXPECT_FALSE(spalte(name, "AENDERUNG_DATUM").isEmpty());
    EXPECT_EQ(m_ds->_Get_SystemParameter(name, QStringLiteral("J")), QStringLiteral("J"));
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(SystemTest, NullMarkerIsReplacedByTheDefault)
{
    exec(QStringLiteral("insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT) "
                        "values (1000, 'Meldebestand_Prozent', '0', '_NULL')"));
    // The first read still answers the marker it found, but puts the default 0 into the row; only
    // the next read answers 0. A caller must therefore be ready to receive "_NULL" once.
    EXPECT_EQ(m_ds->_Get_SystemParameter(QStringLiteral("Meldebestand_Prozent"), QStringLiteral("0")), QStringLiteral("_NULL"));
    EXPECT_EQ(spalte(QStringLiteral("Meldebestand_Prozent"), "WERT"), QStringLiteral("0"));
    EXPECT_EQ(m_ds->_Get_SystemParameter(QStringLiteral("Meldebestand_Prozent"), QStringLiteral("0")), QStringLiteral("0"));
}

TEST_F(SystemTest, EmptyDefaultStaysEmpty)
{
    const QString name = QStringLiteral("Kunden_ZusatzInfo1_Bezeichnung");
    EXPECT_EQ(m_ds->_Get_SystemParameter(name, QString()), QString());
    EXPECT_EQ(zeilen(), 1);
    EXPECT_TRUE(m_ds->_Set_SystemParameter(name, QString(), QStringLiteral("Branche"), QString()));
    // Storing the default here means storing an empty text, so "Branche" is cleared although no
    // other value takes its place.
    EXPECT_TRUE(m_ds->_Set_SystemParameter(name, QString(), QString(), QString()));
    EXPECT_EQ(spalte(name, "WERT"), QString());
    // Remembered because value and default are now both empty: the text cannot show whether the
    // read wrote the row again, but the change date can.
    const QString geaendert = spalte(name, "AENDERUNG_DATUM");
    EXPECT_EQ(m_ds->_Get_SystemParameter(name, QString()), QString());
    EXPECT_EQ(spalte(name, "AENDERUNG_DATUM"), geaendert);  // the read never rewrites it
}

TEST_F(SystemTest, NamesDifferingInCaseAreTwoParameters)
{
    m_ds->_Get_SystemParameter(QStringLiteral("Artikel_Lagerteil"), QStringLiteral("J"));
    m_ds->_Get_SystemParameter(QStringLiteral("ARTIKEL_LAGERTEIL"), QStringLiteral("J"));
    // Two rows mean that neither the search nor the unique name treats the two spellings as one.
    // The returned values are ignored, as both are J.
    EXPECT_EQ(zeilen(), 2);
}

TEST_F(SystemTest, UnknownNameReadsTheNullMarker)
{
    const QString standard = m_ds->_Get_SystemParameter_Standardwert(QStringLiteral("Gibt_Es_Nicht"));
    // The marker is passed on as if it were a default, so the new row holds "_NULL" as its default
    // and answers it as its value.
    EXPECT_EQ(m_ds->_Get_SystemParameter(QStringLiteral("Gibt_Es_Nicht"), standard), QStringLiteral("_NULL"));
    EXPECT_EQ(spalte(QStringLiteral("Gibt_Es_Nicht"), "DEFAULT_WERT"), QStringLiteral("_NULL"));
    EXPECT_EQ(m_boxen->count(), 0);
    // the next write with a real default replaces the marker
    m_ds->_Set_SystemParameter(QStringLiteral("Gibt_Es_Nicht"), QStringLiteral("A"), QStringLiteral("_NULL"), QString());
    EXPECT_EQ(spalte(QStringLiteral("Gibt_Es_Nicht"), "WERT"), QStringLiteral("A"));
}

// a row that can be neither created nor read is no empty value: the error
// reaches the caller, no box opens
TEST_F(SystemTest, RowThatCannotBeCreatedRaisesItsError)
{
    exec(QStringLiteral("create exception E_NICHT_ERLAUBT 'nicht erlaubt'"));
    // The trigger refuses only this one name, so the failure is tied to the insert of that row.
    // The exception has to be created first because the trigger refers to it.
    exec(QStringLiteral("create trigger T_SPERRE for SYSTEMPARAMETER active before insert position 0 as "
                        "begin if (new.PARAM_NAME = 'Artikel_Lagerteil') then exception E_NICHT_ERLAUBT; end"));
    const QString name = QStringLiteral("Artikel_Lagerteil");
    // Caught by hand instead of with EXPECT_THROW, because the text of the error matters: first
    // the store's own sentence with name and default, then, after the line break, the reason given
    // by the database.
    try {
        const QString wert = m_ds->_Get_SystemParameter(name, QStringLiteral("J"));
        ADD_FAILURE() << "answered a value: " << wert.toStdString();
    } catch (const mv::db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Das Schreiben des Systemparameters \"Artikel_Lagerteil\" ist "
                                                          "mit dem Standard-Wert \"J\" fehlgeschlagen.\r\n")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("nicht erlaubt"))) << e.message().toStdString();
    }
    EXPECT_EQ(m_boxen->count(), 0);
    // The failed insert must not leave its transaction open.
    EXPECT_FALSE(m_ds->ta_Temp->active());
    EXPECT_EQ(zeilen(), 0);
    // a write raises its error to the caller
    EXPECT_THROW(m_ds->_Set_SystemParameter(name, QStringLiteral("J"), QStringLiteral("N"), QString()), std::exception);
    EXPECT_FALSE(m_ds->ta_Temp->active());
}

// A window that only presents by a setting goes on with the standard where
// the parameter can be neither read nor written, or there is no store.
TEST_F(SystemTest, APresentationSettingFallsBackToItsStandard)
{
    m_ds->_Set_SystemParameter(QStringLiteral("Mahnwesen_Sortierung"), QStringLiteral("1"), QStringLiteral("3"), QString());
    // Stored value 3 against standard 1: the answer 3 shows that the fallback is not used while
    // the store works.
    EXPECT_EQ(_SystemParameter_Oder_Standard(QStringLiteral("Mahnwesen_Sortierung"), QStringLiteral("1")), QStringLiteral("3"));
    exec(QStringLiteral("create exception E_NICHT_ERLAUBT 'nicht erlaubt'"));
    exec(QStringLiteral("create trigger T_SPERRE for SYSTEMPARAMETER active before insert position 0 as "
                        "begin if (new.PARAM_NAME = 'Artikel_Lagerteil') then exception E_NICHT_ERLAUBT; end"));
    // The trigger refuses the insert, and here the error ends in the standard J instead of
    // reaching the caller.
    EXPECT_EQ(_SystemParameter_Oder_Standard(QStringLiteral("Artikel_Lagerteil"), QStringLiteral("J")), QStringLiteral("J"));
    EXPECT_FALSE(m_ds->ta_Temp->active());
    // Only the global pointer is cleared; m_ds still owns the store. The parameter that answered 3
    // above must now answer 1, the standard.
    _dataSystem = nullptr;
    EXPECT_EQ(_SystemParameter_Oder_Standard(QStringLiteral("Mahnwesen_Sortierung"), QStringLiteral("1")), QStringLiteral("1"));
    // Puts back the pointer that SetUp had placed.
    _dataSystem = m_ds.get();
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(SystemTest, AReadThatFailsReachesTheCallerAndEndsTheTransaction)
{
    // The statement keeps its parameter cParamName and names a table that does not exist, so the
    // read itself fails instead of finding no row.
    m_ds->qry_GetParam->setSql(QStringLiteral("select WERT from GIBTS_NICHT where PARAM_NAME = :cParamName"));
    EXPECT_THROW(m_ds->_Get_SystemParameter(QStringLiteral("Artikel_Lagerteil"), QStringLiteral("J")),
                 std::exception);
    EXPECT_FALSE(m_ds->ta_Temp->active());
    // A failed read must not be taken for a missing row, which would have created one with the
    // default.
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(SystemTest, RowCreatedByAnotherProgramMeanwhileIsTaken)
{
    // the other program's row appears between our read and our insert: the
    // unique name refuses our row and we read theirs
    const QString name = QStringLiteral("Artikel_Lagerteil");
    // Plays the other program inside our own insert. The autonomous transaction commits its row on
    // its own, so it remains when our insert is refused. That inner insert fires the same trigger
    // again, but its NUMMER 5000 fails the test for less than 1000, which stops the recursion; the
    // store's own row must have a number below 1000 for this to work.
    exec(QStringLiteral("create trigger T_ZWISCHEN for SYSTEMPARAMETER active before insert position 0 as "
                        "begin if (new.PARAM_NAME = 'Artikel_Lagerteil' and new.NUMMER < 1000) then "
                        "in autonomous transaction do insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT) "
                        "values (5000, 'Artikel_Lagerteil', 'J', 'N'); end"));
    // Their row holds N while our default is J, so N proves that the answer was read from their
    // row.
    EXPECT_EQ(m_ds->_Get_SystemParameter(name, QStringLiteral("J")), QStringLiteral("N"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(zeilen(), 1);
}

} // namespace
