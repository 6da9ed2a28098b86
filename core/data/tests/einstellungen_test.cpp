/*
 * Checks how the data module loads its settings: the row of the SYSTEM table, the update level of
 * the database and the named parameters from a replaceable store. Tests change the row by SQL or
 * make the store fail, run one loading step and compare the module's fields with the answer
 * returned. Errors and warnings come back as answers, so the tests also check that no message box
 * or problem report appeared. The global KdNr stands for the number from Haupt.ini and has to be
 * set before loading.
 */
#include <gtest/gtest.h>

#include "core/data/systemparameterquelle.h"
#include "core/globals.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// A parameter store that answers from its own table and records the calls.
class Speicher : public SystemParameterQuelle {
public:
    // The prefix marks the value as a default, so the read that follows can check that it was
    // handed on.
    QString _Get_SystemParameter_Standardwert(const QString& name) override
    {
        standardAbfragen << name;
        return QStringLiteral("std:") + name;
    }
    // Answers "wert:" plus the name, which shows in the module's field which parameter it was
    // filled from. A failing call throws before it is recorded, so leseAbfragen holds successful
    // reads only.
    QString _Get_SystemParameter(const QString& name, const QString& standard) override
    {
        if (fehlerAb >= 0 && leseAbfragen.size() >= fehlerAb)
            throw mv::db::Error(QStringLiteral("Verbindung verloren"));
        leseAbfragen << name;
        EXPECT_EQ(standard, QStringLiteral("std:") + name);
        return QStringLiteral("wert:") + name;
    }
    QStringList standardAbfragen, leseAbfragen;
    // Number of reads that succeed before the store throws; negative means it does not fail.
    int fehlerAb = -1;
};

// Wires the module to the recording store and gives the installation the number 4711.
class Einstellungen : public DataGlobalTest {
protected:
    void SetUp() override
    {
        DataGlobalTest::SetUp();
        KdNr = 4711;
        m_dg->setSystemParameterQuelle(&m_speicher);
    }
    void TearDown() override
    {
        // KdNr is global and outlives the test, so it is set to a fixed value again and 4711 does
        // not reach the following tests.
        KdNr = 99999;
        DataGlobalTest::TearDown();
    }
    Speicher m_speicher;
};

TEST_F(Einstellungen, LoadsTheSystemRowOfANewDatabase)
{
    ASSERT_TRUE(m_dg->_Systemeinstellungen_Laden(QStringLiteral("pw")));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_dg->DEFLAND, QStringLiteral("D"));
    EXPECT_EQ(m_dg->DEFWAEHRUNGNR, 1);
    EXPECT_TRUE(m_dg->EXCELJOKERBERUECKSICHTIGEN);
    EXPECT_TRUE(m_dg->LAGERBESTANDMINUSMELDUNG);
    EXPECT_FALSE(m_dg->LAGERBESTANDMINUSERLAUBT);
    EXPECT_EQ(m_dg->LAGER_NEGATIV_BESTAND, QStringLiteral("N"));
    EXPECT_EQ(m_dg->STUECKLISTENPOS_SCHRITT, 10);
    EXPECT_EQ(m_dg->FERTIGMENGE_LAGER_BUCHEN, QStringLiteral("Sollmenge"));
    EXPECT_EQ(m_dg->KARENZTAGEMAHNUNG3, 21);
    // Both places take the same number: a new database is at the program's update level, so the
    // text has no " !".
    EXPECT_EQ(m_dg->DB_Aenderindex, QStringLiteral(" (DB %1/%1)").arg(m_dg->Programm_DB_Stand));
    EXPECT_FALSE(m_dg->IBTransactionTemp->active());
    EXPECT_FALSE(m_dg->tabSystem->active());

    // the installation has no number yet: the warning for the window to
    // show (nothing shown here), and Haupt.ini's number is stored
    EXPECT_EQ(m_boxen->count(), 0);
    // The warning is a separate answer: loading succeeded above although the number was missing.
    const TErgebnis<> hinweis = m_dg->_Systemeinstellungen_Hinweis();
    EXPECT_EQ(hinweis.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(hinweis.Meldung(), QStringLiteral("Es wurde noch keine interne Kundennummer vergeben!"));
    EXPECT_EQ(m_dg->INTERNKDNR, 4711);
    EXPECT_EQ(scalar(QStringLiteral("select INTERNKDNR from SYSTEM")).toInt(), 4711);

    // loaded again: equal numbers, no warning and no write
    exec(QStringLiteral("update SYSTEM set NAME = 'geändert'"));
    ASSERT_TRUE(m_dg->_Systemeinstellungen_Laden(QStringLiteral("pw")));
    EXPECT_TRUE(m_dg->_Systemeinstellungen_Hinweis());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Einstellungen, ConversionsOfTheColumns)
{
    // Sets up the edge values in one row: nulls, lower case flags and surrounding blanks.
    // INTERNKDNR equals KdNr, so the number comparison stays out of this test.
    exec(QStringLiteral("update SYSTEM set LIEFERSCHEIN_MODUS = null, LIEFLIEFERANT_MODUS = null, LAGER_MODUS = null, "
                        "DEFUST = null, VERZUGSZINSEN = 7.5, LAGERBESTANDMINUSERLAUBT = 'j', BESTELLNR_PRUEFEN = 'J', "
                        "DUPLICAT_CHECK_BESTELLNUMMER = 'j', PDA = ' X', ARTIKELNR_PRAEFIX = ' A ', "
                        "ARTIKELNR_SUFFIX = null, RUESTKOSTENTEXT = ' Rüsten ', INTERNKDNR = 4711"));
    ASSERT_TRUE(m_dg->_SystemParam_Einlesen(QStringLiteral("pw")));
    // A null mode is read as 1, whereas a null DEFUST below becomes 0.
    EXPECT_EQ(m_dg->LIEFERSCHEIN_MODUS, 1);
    EXPECT_EQ(m_dg->LIEFLIEFERANT_MODUS, 1);
    EXPECT_EQ(m_dg->LAGER_MODUS, 1);
    EXPECT_EQ(m_dg->DEFUST, 0);
    EXPECT_DOUBLE_EQ(m_dg->VERZUGSZINSEN, 7.5);
    EXPECT_FALSE(m_dg->LAGERBESTANDMINUSERLAUBT);  // only "J" counts
    EXPECT_TRUE(m_dg->BESTELLNR_PRUEFEN);
    // Kept as text and turned to upper case, so 'j' counts here, unlike in the flag
    // LAGERBESTANDMINUSERLAUBT above.
    EXPECT_EQ(m_dg->DUPLICAT_CHECK_BESTELLNUMMER, QStringLiteral("J"));
    EXPECT_EQ(m_dg->PDA, QStringLiteral("X"));
    EXPECT_EQ(m_dg->ARTIKELNR_PRAEFIX, QStringLiteral("A"));
    EXPECT_EQ(m_dg->ARTIKELNR_SUFFIX, QString());
    // This text keeps its blanks, while PDA and the article number prefix are trimmed.
    EXPECT_EQ(m_dg->RUESTKOSTENTEXT, QStringLiteral(" Rüsten "));
    EXPECT_EQ(m_boxen->count(), 0);
}

// With 100 in the table and 4711 in KdNr, the latter wins: it is taken into the module and written
// back to SYSTEM, without a box.
TEST_F(Einstellungen, InstallationNumberDiffersFromHauptIni)
{
    exec(QStringLiteral("update SYSTEM set INTERNKDNR = 100"));
    ASSERT_TRUE(m_dg->_SystemParam_Einlesen(QString()));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(m_dg->INTERNKDNR, 4711);
    EXPECT_EQ(scalar(QStringLiteral("select INTERNKDNR from SYSTEM")).toInt(), 4711);
}

// The text shows the program's level, then the highest number in the update log. With 512 and 498
// they differ and " !" is added; once 512 is logged the mark goes away.
TEST_F(Einstellungen, UpdateLevelText)
{
    m_dg->Programm_DB_Stand = 512;
    exec(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (498, 'x')"));
    EXPECT_EQ(m_dg->_Get_DB_Aenderindex().wert(), QStringLiteral(" (DB 512/498 !)"));
    exec(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (512, 'y')"));
    EXPECT_EQ(m_dg->_Get_DB_Aenderindex().wert(), QStringLiteral(" (DB 512/512)"));
    EXPECT_TRUE(m_dg->_SystemParam_Einlesen(QString()));
    EXPECT_EQ(m_dg->DB_Aenderindex, QStringLiteral(" (DB 512/512)"));

    // an unreadable update log: the error is the answer of both, the rest of
    // the row is read, nothing is shown
    m_dg->qryUpdateProtokoll->setSql(QStringLiteral("select max(TAETIGKEITNR) as MaxTaetNr from GIBTS_NICHT"));
    const TErgebnis<QString> index = m_dg->_Get_DB_Aenderindex();
    EXPECT_EQ(index.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(index.Meldung(), QStringLiteral("Problem beim Ermitteln, der Datenbank-Updates."));
    // Emptied first, so that the 'X' found afterwards proves the row was read in this call in
    // spite of the failed update level.
    m_dg->PDA.clear();
    exec(QStringLiteral("update SYSTEM set PDA = 'X'"));
    const TErgebnis<> zeile = m_dg->_SystemParam_Einlesen(QString());
    EXPECT_EQ(zeile.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(zeile.Meldung(), QStringLiteral("Problem beim Ermitteln, der Datenbank-Updates."));
    EXPECT_EQ(m_dg->PDA, QStringLiteral("X"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// Pins the sequence in which the parameters are read and the field each one lands in. Adding or
// removing a parameter changes the counts below.
TEST_F(Einstellungen, NamedParametersInOrderFromTheStore)
{
    EXPECT_TRUE(m_dg->_SystemParameter_Benannt_Einlesen());
    EXPECT_TRUE(berichte().isEmpty());
    // 111 reads but 109 different names: the one counted below is read twice, which explains one
    // of the two extra reads; another name accounts for the other.
    ASSERT_EQ(m_speicher.leseAbfragen.size(), 111);
    // The default of each parameter is asked for in the same sequence as its value.
    EXPECT_EQ(m_speicher.standardAbfragen, m_speicher.leseAbfragen);
    EXPECT_EQ(m_speicher.leseAbfragen.first(), QStringLiteral("Einkauf_UebernahmeVorspann_AnfrageNachBestellung"));
    EXPECT_EQ(m_speicher.leseAbfragen.last(), QStringLiteral("Planung_AbzugVerbrauchteZeit"));
    EXPECT_EQ(m_speicher.leseAbfragen.count(QStringLiteral("Einkauf_UebernahmeNachspann_AnfrageNachBestellung")), 2);
    EXPECT_EQ(QSet<QString>(m_speicher.leseAbfragen.begin(), m_speicher.leseAbfragen.end()).size(), 109);
    EXPECT_EQ(m_dg->Filter_Automatisch_mit_Joker, QStringLiteral("wert:Filter_Automatisch_mit_Joker"));
    // The name asked of the store can differ from the field's name: here it has an umlaut, and the
    // next one lacks the ending _Textbaustein.
    EXPECT_EQ(m_dg->Planung_Gesamtuebersicht_Register, QStringLiteral("wert:Planung_Gesamtübersicht_Register"));
    EXPECT_EQ(m_dg->Einkauf_UebernahmeVorspann_AnfrageNachBestellung_Textbaustein,
              QStringLiteral("wert:Einkauf_UebernahmeVorspann_AnfrageNachBestellung"));
    EXPECT_EQ(m_dg->Chargen_Dokumetenablage_Datei_Stammverzeichnis,
              QStringLiteral("wert:Chargen_Dokumetenablage_Datei_Stammverzeichnis"));
}

TEST_F(Einstellungen, AFailingStoreAnswersTheErrorAndKeepsTheRest)
{
    // This parameter is the last one read, so the old value must survive a failure further up.
    m_dg->Planung_AbzugVerbrauchteZeit = QStringLiteral("alt");
    // Three reads are answered and the fourth throws. The recorded count then stays at 3, so each
    // later loading in this test fails at its first read.
    m_speicher.fehlerAb = 3;
    const TErgebnis<> r = m_dg->_SystemParameter_Benannt_Einlesen();
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Einlesen der Systemparameter."));
    EXPECT_EQ(r.Detail(), QStringLiteral("Verbindung verloren"));
    // Read before the failure, so it keeps its new value: what was loaded is not undone.
    EXPECT_EQ(m_dg->Einkauf_Bestelluebersicht_Art, QStringLiteral("wert:Einkauf_Bestelluebersicht_Art"));
    EXPECT_EQ(m_dg->Planung_AbzugVerbrauchteZeit, QStringLiteral("alt"));
    // the loading as a whole goes on and answers it to the caller
    TErgebnis<> parameter;
    // The return value speaks for the SYSTEM row alone; the parameter error comes back through the
    // optional second argument.
    EXPECT_TRUE(m_dg->_Systemeinstellungen_Laden(QString(), &parameter));
    EXPECT_TRUE(m_dg->_Systemeinstellungen_Laden(QString()));  // unasked: only the row's answer
    EXPECT_EQ(parameter.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(parameter.Meldung(), QStringLiteral("Problem beim Einlesen der Systemparameter."));

    // Without a store the answer is an error as well, with a detail that names the cause.
    m_dg->setSystemParameterQuelle(nullptr);
    const TErgebnis<> ohne = m_dg->_SystemParameter_Benannt_Einlesen();
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ohne.Detail(), QStringLiteral("Kein Parameterspeicher angegeben."));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Einstellungen, UnreadableSystemTableStopsTheStartWithoutShowingThePassword)
{
    mv::db::Database kaputt;
    // Names a database file that does not exist, so the first access to it fails.
    kaputt.setDatabaseName(m_path + QStringLiteral(".gibts_nicht"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
    m_dg->setHauptDatenbank(&kaputt, m_tr.get());
    const TErgebnis<> r = m_dg->_Systemeinstellungen_Laden(QStringLiteral("GEHEIM-123"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Einlesen der Systemparameter!")))
        << r.Meldung().toStdString();
    // The password handed to the loading must be in neither text, as both are meant to be shown.
    for (const QString& t : {r.Meldung(), r.Detail()})
        EXPECT_FALSE(t.contains(QStringLiteral("GEHEIM-123"))) << t.toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // kaputt is local to this test, so the module is put back on the fixture's database before
    // kaputt is destroyed.
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
}

// Sets one field of each type, text, whole number, floating point and flag, and expects each to
// return to its empty value.
TEST_F(Einstellungen, HandOverBlockIsEmptied)
{
    m_dg->Uebergabe_Text_5 = QStringLiteral("x");
    m_dg->Uebergabe_Zahl_3 = 7;
    m_dg->Uebergabe_Wert_1 = 1.5;
    m_dg->Uebergabe_Flag_6 = true;
    m_dg->_Uebergabe_Leeren();
    EXPECT_TRUE(m_dg->Uebergabe_Text_5.isEmpty());
    EXPECT_EQ(m_dg->Uebergabe_Zahl_3, 0);
    EXPECT_EQ(m_dg->Uebergabe_Wert_1, 0.0);
    EXPECT_FALSE(m_dg->Uebergabe_Flag_6);
}

} // namespace
