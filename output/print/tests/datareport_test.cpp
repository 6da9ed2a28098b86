// The report data module over a real database: print records and print
// ids, the output history, the report group, the letterhead paths and the
// user's data for the print dialog.
#include <QDateTime>
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "output/print/datareport.h"
#include "output/print/druckhistorie.h"
#include "output/print/raveprintdialog.h"
#include "output/print/tempdruckanzeige.h"
#include "output/testing/outputtest.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"

namespace {

// Builds a fresh T_dataReport for a test and publishes it through the global _dataReport, as the
// free helper functions expect a module there. The tests call a method of the module and then read
// the tables directly to see what was written. The module's write and delete methods answer with a
// TErgebnis; an error report appears only when one of the window helpers is given that answer.
// berichte() is therefore checked for being empty as often as for its content.
class DataReportTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        m_modul = std::make_unique<T_dataReport>();
        _dataReport = m_modul.get();
    }
    void TearDown() override
    {
        // Taken down in reverse order: the global is cleared before the module it points to is
        // destroyed, and the module goes before the base closes what it works on.
        _dataReport = nullptr;
        m_modul.reset();
        OutputTest::TearDown();
    }
    // The condition is put into the statement as it stands; "1 = 1" counts the whole table.
    int anzahl(const QString& where)
    {
        return scalar(QStringLiteral("select count(*) from TEMP_DRUCK where ") + where).toInt();
    }
    // Returns the rows of one print id as "USER:KEY" in the order of NUMMER, so one comparison
    // checks owner, keys and sequence.
    QStringList saetze(int druckId)
    {
        QStringList l;
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(QStringLiteral("select DATENSATZNR, USERNAME from TEMP_DRUCK where DRUCKID = :D order by NUMMER"));
        q.paramByName(QStringLiteral("D")).setAsInteger(druckId);
        q.open();
        for (; !q.eof(); q.next())
            l << q.fieldByName(QStringLiteral("USERNAME")).asString() + QLatin1Char(':')
                     + q.fieldByName(QStringLiteral("DATENSATZNR")).asString();
        q.close();
        // Ends the transaction used for reading, so the next check starts with a new one.
        m_tr->commit();
        return l;
    }
    std::unique_ptr<T_dataReport> m_modul;
};

} // namespace

// Ids are positive and rise by one. Other tests build on this: 0 can stand for "nothing written",
// and a gap would show that an id had been drawn.
TEST_F(DataReportTest, DruckIdsSindNeuUndSteigen)
{
    const int a = m_modul->_Get_DruckID();
    const int b = m_modul->_Get_DruckID();
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
}

TEST_F(DataReportTest, EineZeileJeSatzUnterDerDruckIdUndLoeschenNachId)
{
    // wertOder(-1) keeps a failure apart from an empty selection, which answers 0.
    const int id = m_modul->_Selected_To_TempDruck(QStringList{QStringLiteral("11"), QStringLiteral("12"),
                                                               QStringLiteral("13")}).wertOder(-1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(saetze(id), (QStringList{QStringLiteral("TESTER:11"), QStringLiteral("TESTER:12"),
                                       QStringLiteral("TESTER:13")}));
    // a second window of the same user keeps its own set
    const int zweite = m_modul->_Selected_To_TempDruck(QStringList{QStringLiteral("21")}).wertOder(-1);
    ASSERT_GT(zweite, id);
    EXPECT_EQ(saetze(id).size(), 3);
    EXPECT_EQ(saetze(zweite), QStringList{QStringLiteral("TESTER:21")});
    // another user's set at the same time
    Aktueller_Anmeldename = QStringLiteral("ANDERE");
    const int fremd = m_modul->_Selected_To_TempDruck(QStringList{QStringLiteral("31")}).wertOder(-1);
    Aktueller_Anmeldename = QStringLiteral("TESTER");
    EXPECT_EQ(saetze(fremd), QStringList{QStringLiteral("ANDERE:31")});

    // Deleting by id removes that one set only. The second set of the same user and the set of the
    // other user must stay.
    EXPECT_TRUE(m_modul->_TempDruck_Delete(id).ok());
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = %1").arg(id)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = %1").arg(zweite)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = %1").arg(fremd)), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DataReportTest, LeereListeSchreibtNichtsUndZiehtKeineId)
{
    // An id is drawn before and after the two calls. Were one used in between, the second would be
    // vorher + 2 instead of vorher + 1.
    const int vorher = m_modul->_Get_DruckID();
    EXPECT_EQ(m_modul->_Selected_To_TempDruck(QStringList{}).wertOder(-1), 0);
    // A list holding only a blank entry counts as empty too.
    EXPECT_EQ(m_modul->_Selected_To_TempDruck(QStringList{QStringLiteral("  ")}).wertOder(-1), 0);
    EXPECT_EQ(m_modul->_Get_DruckID(), vorher + 1);
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);
}

// the module answers the failure, the window's helper shows it and gives
// no print id
TEST_F(DataReportTest, UngueltigerSchluesselMeldetUndSchreibtNichts)
{
    // "5" is a valid key and "A-5" is not. The set is written as a whole or not at all, so the
    // table must be empty at the end, without a row for 5.
    const TErgebnis<int> r = m_modul->_Selected_To_TempDruck(QStringList{QStringLiteral("5"), QStringLiteral("A-5")});
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Füllen der temporären Drucktabelle!"));
    EXPECT_FALSE(r.Detail().isEmpty());
    // So far nothing is reported, as the module only answers. _TempDruck_Id below turns the same
    // answer into a report and the id 0.
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(_TempDruck_Id(r), 0);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().front().routine, QStringLiteral("_Selected_To_TempDruck"));
    // The message is 47 characters long and the details follow it, so only that part is compared.
    EXPECT_EQ(berichte().front().fehler.left(47), QStringLiteral("Fehler beim Füllen der temporären Drucktabelle!"));
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 0);
}

// Deletes three times against a database that cannot be opened: by id, by user name, and by id
// through the window helper. Only the last may leave a report.
TEST_F(DataReportTest, LoeschenDasScheitertWirdBeantwortet)
{
    const int id = m_modul->_Selected_To_TempDruck(QStringList{QStringLiteral("1")}).wertOder(-1);
    ASSERT_GT(id, 0);
    // a database that cannot be reached
    mv::db::Database kaputt;
    kaputt.setDatabaseName(m_path + QStringLiteral(".gibts_nicht"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
    // The module takes its database from _dataGlobal, so swapping it there is enough to make the
    // deletes fail.
    _dataGlobal->setHauptDatenbank(&kaputt, m_tr.get());
    const TErgebnis<> nachId = m_modul->_TempDruck_Delete(id);
    const TErgebnis<> nachName = m_modul->_TempDruck_Delete(QStringLiteral("TESTER"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    const bool geloescht = _TempDruck_Geloescht(m_modul->_TempDruck_Delete(id));
    // Set back before the checks, because kaputt is a local object and the global must not keep
    // pointing to it if an ASSERT leaves the test early.
    _dataGlobal->setHauptDatenbank(m_db.get(), m_tr.get());
    for (const TErgebnis<>& r : {nachId, nachName}) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Löschen aus der temporären Drucktabelle!"));
    }
    EXPECT_FALSE(geloescht);
    // The row written at the start is still there, so the failed deletes changed nothing.
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = %1").arg(id)), 1);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().front().routine, QStringLiteral("_TempDruck_Delete"));
}

// Cleaning up is a side effect of writing a new set. Only rows of the current user with an old
// ANGELEGT go; of the three rows below that is 900 alone.
TEST_F(DataReportTest, AltlastenEinesAbgestuerztenLaufsVerschwinden)
{
    // Two days old and owned by the current user, so it meets both conditions.
    exec(QStringLiteral("insert into TEMP_DRUCK (DRUCKID, USERNAME, DATENSATZNR, ANGELEGT) "
                        "values (900, 'TESTER', 1, dateadd(-2 day to current_timestamp))"));
    exec(QStringLiteral("insert into TEMP_DRUCK (DRUCKID, USERNAME, DATENSATZNR) values (901, 'TESTER', 2)"));
    exec(QStringLiteral("insert into TEMP_DRUCK (DRUCKID, USERNAME, DATENSATZNR, ANGELEGT) "
                        "values (902, 'ANDERE', 3, dateadd(-2 day to current_timestamp))"));
    ASSERT_GT(m_modul->_Selected_To_TempDruck(QStringList{QStringLiteral("4")}).wertOder(-1), 0);
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = 900")), 0);  // the user's old leftovers
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = 901")), 1);  // a set in use stays
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = 902")), 1);  // another user's rows stay
}

// Tries the overloads that read from a dataset: the whole dataset, marked rows by bookmark, and
// marked rows together with a detail dataset.
TEST_F(DataReportTest, DatensatzUndMarkierteZeilen)
{
    mv::db::MemoryDataSet ds;
    ds.addFieldDef(QStringLiteral("NUMMER"), mv::db::FieldType::Integer);
    ds.createDataSet();
    for (int n : {7, 8, 9}) {
        ds.append();
        ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(n);
        ds.post();
    }
    ds.first();
    // The bookmarks are taken on the second and third record, the values 8 and 9, and the cursor
    // ends on 9.
    ds.next();
    const auto mitte = ds.bookmark();
    ds.last();
    const auto letzte = ds.bookmark();

    const int alle = m_modul->_Selected_To_TempDruck(&ds, QStringLiteral("NUMMER")).wertOder(-1);
    EXPECT_EQ(saetze(alle), (QStringList{QStringLiteral("TESTER:7"), QStringLiteral("TESTER:8"), QStringLiteral("TESTER:9")}));
    // The method has to walk over all records to collect the keys, so it must put the cursor back
    // afterwards.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 9);  // position kept

    const int markiert = m_modul->_Selected_To_TempDruck(&ds, {mitte, letzte}, QStringLiteral("NUMMER"), nullptr).wertOder(-1);
    EXPECT_EQ(saetze(markiert), (QStringList{QStringLiteral("TESTER:8"), QStringLiteral("TESTER:9")}));
    // No marked rows gives 0, as an empty list does; it does not fall back to the whole dataset.
    EXPECT_EQ(m_modul->_Selected_To_TempDruck(&ds, {}, QStringLiteral("NUMMER"), nullptr).wertOder(-1), 0);

    // inspection protocols as further rows without a record key
    mv::db::MemoryDataSet detail;
    detail.addFieldDef(QStringLiteral("Pruefprotokollnummer"), mv::db::FieldType::Integer);
    detail.addFieldDef(QStringLiteral("Report"), mv::db::FieldType::String, 60);
    detail.addFieldDef(QStringLiteral("Artikelnummer"), mv::db::FieldType::String, 40);
    detail.createDataSet();
    detail.append();
    detail.fieldByName(QStringLiteral("Pruefprotokollnummer")).setAsInteger(55);
    detail.fieldByName(QStringLiteral("Report")).setAsString(QStringLiteral("Pruefprotokoll"));
    detail.fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("A-100"));
    detail.post();
    // One marked record and one detail record give two rows under the same print id.
    const int mitDetail = m_modul->_Selected_To_TempDruck(&ds, {mitte}, QStringLiteral("NUMMER"), &detail).wertOder(-1);
    EXPECT_EQ(anzahl(QStringLiteral("DRUCKID = %1").arg(mitDetail)), 2);
    // The detail row is found by its empty DATENSATZNR. In SQL a concatenation with a null gives
    // null, so the comparison also proves that all three columns are filled.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNUMMER || '/' || REPORT || '/' || PRUEFPROTOKOLLNUMMER from TEMP_DRUCK "
                                    "where DRUCKID = %1 and DATENSATZNR is null").arg(mitDetail)).toString(),
              QStringLiteral("A-100/Pruefprotokoll/55"));
}

// Writes one row for a file and one for an e-mail, then reads them back in the order of NUMMER,
// which is the order of writing.
TEST_F(DataReportTest, DruckhistorieSchreibtEineZeile)
{
    m_modul->_Druckhistorie_Schreiben(3, QStringLiteral("DATEI"), QStringLiteral("Rechnung_4711"), QStringLiteral("pdf"),
                                      QStringLiteral("4711"), QStringLiteral("TESTER"), QString(),
                                      QStringLiteral("/hist/Rechnung_4711.pdf"));
    m_modul->_Druckhistorie_Schreiben(3, QStringLiteral("EMAIL"), QStringLiteral("Rechnung_4711"), QStringLiteral("pdf"),
                                      QStringLiteral("4711"), QStringLiteral("TESTER"),
                                      QStringLiteral("sehr.lange.adresse.eines.kunden@abteilung.beispiel-firma.de"),
                                      QString());
    mv::db::Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from DOKUMENTE_RAVE order by NUMMER"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName(QStringLiteral("FORMULARNR")).asInteger(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("AUSGABE")).asString(), QStringLiteral("DATEI"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATEINAME")).asString(), QStringLiteral("Rechnung_4711"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATEIART")).asString(), QStringLiteral("pdf"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("SATZID")).asString(), QStringLiteral("4711"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("BEARBEITER")).asString(), QStringLiteral("TESTER"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOKUMENT")).asString(), QStringLiteral("/hist/Rechnung_4711.pdf"));
    // The date is not among the arguments and must still be filled.
    EXPECT_FALSE(q.fieldByName(QStringLiteral("DATUMABLAGE")).isNull());
    q.next();
    ASSERT_FALSE(q.eof());
    // an address longer than 40 characters is kept
    EXPECT_EQ(q.fieldByName(QStringLiteral("EMAIL")).asString(),
              QStringLiteral("sehr.lange.adresse.eines.kunden@abteilung.beispiel-firma.de"));
    q.close();
    m_tr->commit();
}

// Compares the two ways of binding the history handler. With a routine name a failed write is
// reported under that name and does not reach the caller; without one the exception passes
// through.
TEST_F(DataReportTest, DruckdialogSchreibtDieHistorieUndMeldetFehlerUnterDerRoutine)
{
    TRavePrintDialog mitRoutine, ohneRoutine;
    druckhistorieAnbinden(&mitRoutine, QStringLiteral("TFKundenAuswahl.rpd_AuswahlHistorieAppend"));
    druckhistorieAnbinden(&ohneRoutine);
    // Calls the handler directly with fixed values, so that only the record key differs between
    // the calls.
    const auto ausgabe = [](TRavePrintDialog& d, const QString& satz) {
        d.OnHistorieAppend(nullptr, 7, QStringLiteral("DATEI"), QStringLiteral("Liste"), QStringLiteral("pdf"), satz,
                           QStringLiteral("TESTER"), QString(), QStringLiteral("/hist/Liste.pdf"));
    };
    const auto zeilen = [this](const char* satz) {
        return scalar(QStringLiteral("select count(*) from DOKUMENTE_RAVE where FORMULARNR = 7 and SATZID = '%1'")
                          .arg(QLatin1String(satz)))
            .toInt();
    };
    ausgabe(mitRoutine, QStringLiteral("1"));
    ausgabe(ohneRoutine, QStringLiteral("2"));
    EXPECT_EQ(zeilen("1"), 1);
    EXPECT_EQ(zeilen("2"), 1);
    EXPECT_TRUE(berichte().isEmpty());

    // a record key longer than the procedure takes fails the write
    const QString zuLang(300, QLatin1Char('x'));
    EXPECT_NO_THROW(ausgabe(mitRoutine, zuLang));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFKundenAuswahl.rpd_AuswahlHistorieAppend"));
    // The message is followed by a line break and the cause, so only the beginning is compared.
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Fehler beim Schreiben der Druck-Historie!\r\n")))
        << berichte().first().fehler.toStdString();
    EXPECT_ANY_THROW(ausgabe(ohneRoutine, zuLang));
    // Still the one report from the first dialog: the second only threw.
    EXPECT_EQ(berichte().size(), 1);
    // The two good calls left a row each and the two failing ones none.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOKUMENTE_RAVE where FORMULARNR = 7")).toInt(), 2);
}

// The three objects share a group, spelled in two ways, and differ in the subgroup: empty, Paket
// and Palette. Asking for versand and PAKET must ignore case and give the first two.
TEST_F(DataReportTest, ReportgruppeErsetztDieListeNurWennSieReporteHat)
{
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTNAME, REPORTGRUPPE, REPORTUNTERGRUPPE) "
                        "values (1, 'Lieferschein', 'Lieferschein', 'Versand', '')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTNAME, REPORTGRUPPE, REPORTUNTERGRUPPE) "
                        "values (2, 'Packliste', 'Packliste', 'VERSAND', 'Paket')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTNAME, REPORTGRUPPE, REPORTUNTERGRUPPE) "
                        "values (3, 'Palettenschein', 'Palettenschein', 'Versand', 'Palette')"));
    TRavePrintDialog d;
    // The number after the semicolon is the report's tag; the first entry is a comment line.
    const QStringList vorher{QStringLiteral("// Report; Tag"), QStringLiteral("Rechnung;1"),
                             QStringLiteral("Lieferschein;4")};
    d.SetReports(vorher);
    QString text;
    // No object belongs to this group. That is not an error: the call succeeds and the dialog
    // keeps its list, including the comment line.
    d.ReportGruppe = QStringLiteral("Einkauf");
    EXPECT_TRUE(mv::testing::erledigt(m_modul->_Get_Reports_Reportgruppe(&d, text)));
    EXPECT_EQ(d.Reports(), vorher);

    d.ReportGruppe = QStringLiteral("versand");
    // A report without a subgroup is taken along with those of the requested one, while
    // Palettenschein is left out.
    d.ReportUntergruppe = QStringLiteral("PAKET");
    EXPECT_TRUE(mv::testing::erledigt(m_modul->_Get_Reports_Reportgruppe(&d, text)));
    QStringList neu = d.Reports();
    // Sorted because the order of the result is not part of what is checked.
    neu.sort();
    // a report the form listed keeps its tag, by which the form's print
    // handler knows it; a new one has none
    EXPECT_EQ(neu, (QStringList{QStringLiteral("Lieferschein;4"), QStringLiteral("Packliste")}));
    EXPECT_EQ(d.GetReportTag(QStringLiteral("Lieferschein"), d.Reports()), 4);
    EXPECT_EQ(d.GetReportTag(QStringLiteral("Packliste"), d.Reports()), -1);
    // The text lists the reports with a carriage return after each entry, the last one included.
    EXPECT_TRUE(text.endsWith(QLatin1Char('\r')));
    EXPECT_TRUE(text.contains(QStringLiteral("Lieferschein;4\r")));
}

// One row holds three cases: the header has a Windows path, the footer has no path, and the logo
// has a path under another folder. The first two become folder plus file name; the third stays.
TEST_F(DataReportTest, BriefkopfPfadeFolgenDemReportverzeichnis)
{
    exec(QStringLiteral("insert into REPORTLAYOUT (NUMMER, BEZEICHNUNG, STANDARD, KOPF_BEREICH_JPG_NAME, "
                        "KOPF_BEREICH_JPG_PFADNAME, FUSS_BEREICH_JPG_NAME, LOGO_BEREICH_JPG_NAME, "
                        "LOGO_BEREICH_JPG_PFADNAME) values (100, 'Test', 'N', 'Kopf.jpg', 'C:\\alt\\Kopf.jpg', "
                        "'Fuss.jpg', 'Logo.jpg', '/bleibt/Logo.jpg')"));
    // The folder is given with its closing slash, and the file name follows it directly in the
    // expected paths.
    ASSERT_TRUE(m_modul->_Check_ReportLayout_Pfad(QStringLiteral("/opt/moltrevo/Reports/")));
    EXPECT_EQ(scalar(QStringLiteral("select KOPF_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 100")).toString(),
              QStringLiteral("/opt/moltrevo/Reports/Kopf.jpg"));
    EXPECT_EQ(scalar(QStringLiteral("select FUSS_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 100")).toString(),
              QStringLiteral("/opt/moltrevo/Reports/Fuss.jpg"));
    EXPECT_EQ(scalar(QStringLiteral("select LOGO_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 100")).toString(),
              QStringLiteral("/bleibt/Logo.jpg"));
    EXPECT_TRUE(berichte().isEmpty());
}

// Reading the group's reports and pointing the letterheads at the folder
// answer their fault for the window to show; nothing is shown here, and
// the dialog keeps its list.
TEST_F(DataReportTest, ReportgruppeUndBriefkopfpfadAntwortenIhrenFehler)
{
    exec(QStringLiteral("insert into REPORTLAYOUT (NUMMER, BEZEICHNUNG, STANDARD, KOPF_BEREICH_JPG_NAME) "
                        "values (100, 'Test', 'N', 'Kopf.jpg')"));
    // The trigger raises this exception on any update of REPORTLAYOUT, so the letterhead call
    // fails inside the database.
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    exec(QStringLiteral("create trigger T_NEIN for REPORTLAYOUT before update as begin exception E_NEIN; end"));
    // Without this column the query for the group's reports cannot run, which gives the second
    // fault.
    exec(QStringLiteral("alter table REPORTOBJEKTE drop REPORTUNTERGRUPPE"));
    // the module prepares its statements on first use: a fresh one meets the changed table
    _dataReport = nullptr;
    m_modul = std::make_unique<T_dataReport>();
    // The global has to follow the new module, since the old one is destroyed by the assignment
    // above.
    _dataReport = m_modul.get();

    TRavePrintDialog d;
    const QStringList vorher{QStringLiteral("Rechnung;1")};
    d.SetReports(vorher);
    d.ReportGruppe = QStringLiteral("Versand");
    QString text;
    // Both calls run while this table is being filled, so the loop below only compares answers
    // already given. Each case carries its own expected message.
    const struct {
        const char* name;
        TErgebnis<> r;
        QString meldung;
    } faelle[] = {
        {"Reportgruppe", m_modul->_Get_Reports_Reportgruppe(&d, text),
         QStringLiteral("Fehler beim Ermitteln der Reports der Reportgruppe!")},
        {"Briefkopfpfad", m_modul->_Check_ReportLayout_Pfad(QStringLiteral("/opt/moltrevo/Reports/")),
         QStringLiteral("Problem beim Prüfen auf korrekten Pfad in Tabelle Reportlayout")},
    };
    for (const auto& f : faelle) {
        // Adds the name of the case to a failure message, as the checks in the loop are the same
        // for both.
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.r.Meldung(), f.meldung);
        EXPECT_FALSE(f.r.Detail().isEmpty());
    }
    EXPECT_EQ(d.Reports(), vorher);
    // The path was not set on insert and is still null, so the refused update left nothing behind.
    EXPECT_TRUE(scalar(QStringLiteral("select KOPF_BEREICH_JPG_PFADNAME from REPORTLAYOUT where NUMMER = 100")).isNull());
    EXPECT_TRUE(berichte().isEmpty());
}

// Runs four fax settings through the same transfer. Only the expected fax type changes; the
// remaining fields must arrive the same every time.
TEST_F(DataReportTest, DruckdialogBekommtDieDatenDesBenutzers)
{
    Report_Verzeichnis = QStringLiteral("/opt/moltrevo/Reports/");
    Aktuelles_Benutzerverzeichnis = QStringLiteral("/home/tester/");
    struct Fall {
        const char* faxTyp;
        const char* faxDrucker;
        const char* erwartet;
    };
    // A type of Tobit needs a fax printer, and two blanks count as none, so case two falls back to
    // the fax console just as an empty type does. With FaxWare as the printer, Tobit is kept.
    // TOBIT in capitals passes unchanged even without a printer.
    const Fall faelle[] = {
        {"", "", "MS Fax-Konsole"},
        {"Tobit", "  ", "MS Fax-Konsole"},
        {"Tobit", "FaxWare", "Tobit"},
        {"TOBIT", "", "TOBIT"},  // only the exact name is checked
    };
    for (const Fall& f : faelle) {
        // The module fetches the user's data through this callback. It holds f by reference, so it
        // is valid for the current pass only and is set anew in the next.
        m_modul->Benutzerdaten = [&] {
            TDruckBenutzerDaten b;
            b.Gruppe = QStringLiteral("Vertrieb");
            b.FaxTyp = QString::fromUtf8(f.faxTyp);
            b.FaxDrucker = QString::fromUtf8(f.faxDrucker);
            b.EMailPgm = QStringLiteral("OUTLOOK");
            b.FaxBefehl = QStringLiteral("sendfax %NUMMER% %DATEI%");
            return b;
        };
        TRavePrintDialog d;
        m_modul->_Set_PrintDialog_UserDaten(&d);
        // The two inputs are added to the failure text, since the expected value alone does not
        // tell the first two cases apart.
        EXPECT_EQ(d.CurrentUserFaxTyp, QString::fromUtf8(f.erwartet)) << f.faxTyp << "/" << f.faxDrucker;
        EXPECT_EQ(d.ReportDir, QStringLiteral("/opt/moltrevo/Reports/"));
        EXPECT_EQ(d.CurrentUser, QStringLiteral("TESTER"));
        EXPECT_EQ(d.CurrentUserNr, 7);
        EXPECT_EQ(d.CurrentUserGroup, QStringLiteral("Vertrieb"));
        EXPECT_EQ(d.CurrentUserDir, QStringLiteral("/home/tester/"));
        EXPECT_EQ(d.EmailPgm, QStringLiteral("OUTLOOK"));
        EXPECT_EQ(d.FaxBefehl, QStringLiteral("sendfax %NUMMER% %DATEI%"));
        // Set in all four cases, including those where the fax console was chosen as the type.
        EXPECT_TRUE(d.FaxTobit);
        EXPECT_TRUE(d.Historie);
        // The dialog gets the very database object of the test, not another connection.
        EXPECT_EQ(d.IBXDatabase, m_db.get());
    }
    // Emptied again because it is a global that would otherwise carry over into later tests.
    Report_Verzeichnis.clear();
}
