// The production list offscreen: the operations of a work centre, their
// parts of one CAM material into the export list, the new job with its
// transfer file, the job window reading the job's LST file and distributing
// its part, the job's print and the list's print.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/sperre/datasperre.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/fenster/ffertmatlist.h"
#include "interfaces/tops/fenster/ftopsauftrag.h"
#include "interfaces/tops/fenster/ftopsexport.h"
#include "interfaces/tops/fenster/fverteilung.h"
#include "output/testing/druckumgebung.h"
#include "platform/text/format.h"

// Plays one job through from the production list to the printed reports, on database rows the
// fixture inserts and files in its temporary folder. Each stage works on what the stage before
// left behind: the export marks operation 1 with a job number, that number opens the job window,
// and the distribution then marks operation 2. Message boxes take their answers from a list filled
// beforehand, and modal windows are worked by a driver, so both have to be in place before the
// click that opens them. The order of the stages therefore can't be changed.
void Formulare_Tops_Fenster_Registrieren(TFormularRegister& r);

namespace {

// Order 500 has two positions, T1 and T2, each with one operation at work centre 200. An operation
// reaches its part through TEILEID (10 and 20), and the part reaches its sheet through a child row
// of kind 'M' (11 and 21). Both child rows name material 500, so the two parts count as the same
// material.
class FertMatListTest : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Formulare_Tops_Fenster_Registrieren(Formularregister());
        // Registered by name and taken out again in TearDown, because the register isn't owned by
        // the fixture and would keep the entry beyond the test.
        Formularregister().modulRegistrieren<T_dataTopsAuftrag>(QStringLiteral("T_dataTopsAuftrag"));
        geo = dir.filePath(QStringLiteral("T1.GEO"));
        QFile f(geo);
        f.open(QIODevice::WriteOnly);
        // The 120.5 and 80 in the last line come back in the export list as the part's measure, so
        // changing them here changes the expected text in the test.
        f.write("#~1\r\n1.03\r\n1\r\n26.10.2026\r\n1\r\n120.5 80 0\r\n");
        f.close();
        // The two parts differ in one point that matters: ARBEIT_A has a row with a GEOFILE for T1
        // and none for T2. That makes the export take T1 and report T2. Both operations start with
        // TOPSAUFTRAG 0, meaning they belong to no job yet.
        for (const QString& sql : {
                 QStringLiteral("update SYSTEM set UEBERGABE_DATEI_AUFTRAG_TOPS = 'Auftrag_', UEBERGABE_PFAD_AUFTRAG_TOPS "
                                "= '%1', TRUMPF_WURZELVERZEICHNIS = 'C:\\TOPS'")
                     .arg(dir.path()),
                 QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (200, 'Laser')"),
                 QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"),
                 QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME) values (500, '10001', 'Alpha GmbH')"),
                 QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR) values (1, 500, 1, "
                                "'A', 'T1')"),
                 QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR) values (2, 500, 2, "
                                "'A', 'T2')"),
                 QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('T1', 'Winkel')"),
                 QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('T2', 'Lasche')"),
                 QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, KOSTST, GEOFILE) values (1, 'T1', 200, '%1')")
                     .arg(geo),
                 QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, TRUMPF_MATERIALIDENTNR, FORMATX, FORMATY, "
                                "FORMATZ) values (500, 'Blech 3', 'ST0300', 2500, 1250, 3)"),
                 QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, "
                                "FERTIGUNGSMENGE) values (10, 500, 1, 0, 'T1', 'A', 10)"),
                 QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART) values (11, 10, '500', "
                                "'M')"),
                 QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, "
                                "FERTIGUNGSMENGE) values (20, 500, 2, 0, 'T2', 'A', 4)"),
                 QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART) values (21, 20, '500', "
                                "'M')"),
                 QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TERMIN, TOPSAUFTRAG) values (1, "
                                "10, 200, 'N', '2026-12-10 08:00:00', 0)"),
                 QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TERMIN, TOPSAUFTRAG) values (2, "
                                "20, 200, 'N', '2026-12-11 08:00:00', 0)")})
            exec(sql);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test early, before it resets the driver itself. The driver
        // holds references to the test's local variables, so it must not survive into the next
        // test.
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().modulEntfernen(QStringLiteral("T_dataTopsAuftrag"));
        StammdatenTest::TearDown();
    }

    // Holds the GEO file and the LST file and is also the transfer folder entered in SYSTEM. The
    // folder is deleted together with the fixture object.
    QTemporaryDir dir;
    QString geo;
};

} // namespace

TEST_F(FertMatListTest, FromTheListThroughTheExportToAReadDistributedAndPrintedJob)
{
    // Lives until the end of the test because both the job's print and the list's print go through
    // it.
    mv::testing::Druckumgebung druck(QStringLiteral(MV_TOPS_PROJECTS));
    auto* f = qobject_cast<TFFertMatList*>(Formularregister().erzeugen(QStringLiteral("TFFertMatList"), nullptr));
    ASSERT_NE(f, nullptr);
    f->show();
    // without a work centre nothing is listed
    m_boxen->answer(mv::vcl::mrOk);
    f->_SQL_starten();
    EXPECT_EQ(m_boxen->texts().value(0), QStringLiteral("Bitte wählen Sie eine Kostenstelle oder Kostenstellen-Gruppe aus."));
    f->edt_Kostenstelle->setText(QStringLiteral("200"));
    f->_SQL_starten();
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    // the drawn columns (measure and picture of the GEO file) paint
    f->resize(1600, 900);
    // grab() paints the widget into a pixmap without a screen, which runs the drawing code of the
    // columns. The window is made wide first so that more columns lie in the visible area and
    // really get painted.
    EXPECT_FALSE(f->grd_Liste->grab().isNull());

    // nothing selected: told
    m_boxen->clear();
    // The texts are compared as a whole list below, so the message about the work centre has to be
    // cleared first.
    m_boxen->answer(mv::vcl::mrOk);
    f->btn_GleicheMaterialId->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es wurde kein Teil selektiert.")});

    // the first part's material: T2 has no GEO file and stays out; the export list makes the job
    f->grd_Liste->Locate(QStringLiteral("KOSTRESNR"), QStringLiteral("1"));
    // One selected row is enough. The button collects the other operations of the same material
    // itself, which is why T2 is reported although it was never selected.
    f->grd_Liste->SetSelectedByIndex(0, true);
    QString exportiert, gegeben;
    // Installed before the click, since the export window is modal and the click returns after it
    // has closed. An ASSERT in here leaves just the driver, not the test, so the results are
    // stored in variables and checked outside.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& fm) {
        auto* e = qobject_cast<TFTops_Export*>(&fm);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->grd_Liste->Count(), 1);
        exportiert = e->grd_Liste->GetAsStringByIndex(0, QStringLiteral("TEILENR")) + QLatin1Char('|') +
                     e->grd_Liste->GetAsStringByIndex(0, QStringLiteral("TEILEMASS"));
        e->btn_AllesAuswaehlen->click();
        e->btn_Export->click();
        // Read while the export window still exists; after the click it could be gone.
        gegeben = _Auswahl_Von(e).Nummer;
    });
    // The answers are used up in the order the boxes appear, so an additional or missing question
    // in the export shifts all the later ones.
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrOk);  // T2 without GEO file: skip it
    m_boxen->answer(mv::vcl::mrYes); // take the parts over?
    m_boxen->answer(mv::vcl::mrOk);  // the transfer file
    m_boxen->answer(mv::vcl::mrOk);  // the new job
    f->btn_GleicheMaterialId->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(m_boxen->texts().value(0).contains(QStringLiteral("Das Teil T2 enthält keinen Geo-File!")))
        << m_boxen->texts().join('|').toStdString();
    // The measure is written with the decimal separator of the format settings. With a comma the
    // expected text is T1|120,50x80,00, with a point T1|120.50x80.00.
    const QChar komma = mv::text::formatSettings().decimalSeparator;
    EXPECT_EQ(exportiert, QStringLiteral("T1|120") + komma + QStringLiteral("50x80") + komma + QStringLiteral("00"));
    // The job number isn't known beforehand, so it is read from the exported operation. 0 would
    // mean the export made no job.
    const int job = anzahl(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 1"));
    ASSERT_GT(job, 0) << berichtTexte().join('|').toStdString();
    // T2 was skipped, so its operation is still free and can be given to the job by the
    // distribution further down.
    EXPECT_EQ(anzahl(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 2")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TOPS_EXPORT")), 0);
    // Name and folder come from the two SYSTEM fields set in SetUp: the prefix Auftrag_ followed
    // by the job number, so job 7 would give Auftrag_7.dat.
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Auftrag_%1.dat").arg(job))));
    EXPECT_EQ(gegeben, QStringLiteral("exportiert"));

    // the job window finds the job the export made; its LST file is read
    // and distributed: the exported part (T1, programme P1, its operation
    // marked by the export) and the part still open (T2, programme P2)
    exec(QStringLiteral("update KOSTRES set PROGWERKZEUG = 'P1' where NUMMER = 1"));
    exec(QStringLiteral("update KOSTRES set PROGWERKZEUG = 'P2' where NUMMER = 2"));
    const QString lst = dir.filePath(QStringLiteral("job.lst"));
    QFile l(lst);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    // Several values have to agree with the database rows. ST0300 with 2500, 1250 and 3 is
    // material 500, P1 and P2 are the PROGWERKZEUG values just set, and the 10 and 4 before them
    // equal the FERTIGUNGSMENGE of T1 and T2.
    l.write("BEGIN_EINRICHTEPLAN_INFO\r\nDA,TC3030,2,3,4,5,HP1,8,9,10,1,12,13,ST0300,15,2.5\r\nC\r\n"
            "BEGIN_SHEET_TECH\r\nDA,1,2500,1250,3\r\nC\r\nBEGIN_PARTS_IN_PROGRAM\r\n"
            "DA,HP1,3,T1,5,t1.geo,10,P1,1,1,11,12,Winkel,120,80\r\nC\r\n"
            "DA,HP1,3,T2,5,t2.geo,4,P2,1,1,11,12,Lasche,40,30\r\nC\r\nENDE_PARTS_IN_PROGRAM\r\n");
    // Closing writes the buffered content to disk, so that the window finds the complete file.
    l.close();
    // The window keeps a pointer to this object, so it has to live longer than the window, which
    // is freed further down in the test.
    T_dataSperre sperre(m_db.get());
    // The job is handed over through this global. It must be set before afterConstruction and is
    // cleared afterwards, so that a window made later doesn't open on the same job.
    Formular_Schluessel = QString::number(job);
    auto* auftrag = new TFTopsAuftrag;
    auftrag->SetSperre(&sperre);
    auftrag->afterConstruction();
    Formular_Schluessel.clear();
    EXPECT_EQ(auftrag->TopsAuftragNr(), job);
    ASSERT_FALSE(auftrag->Neuer_Satz());
    // The path is stored through a data module that is gone after this statement. The button then
    // reads the file by the job's number alone.
    ASSERT_TRUE(T_dataTopsAuftrag()._LST_Datei_Setzen(job, lst));
    auftrag->btTeile_aus_LST->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TOPSMATPOS where TOPS_AUFTRAGNR = %1 and MATERIALNR = 500")
                         .arg(job)),
              1);
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& fm) {
        auto* d = qobject_cast<TFTopsAuftrag_Verteilung*>(&fm);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->grd_Verteilung->rowCount(), 2);
        // Column 6 is the quantity. Row 1 is set to 4 for T2, while row 0 keeps the proposed
        // quantity, which the check on operation 1 further down expects to be 10.
        d->grd_Verteilung->item(1, 6)->setText(QStringLiteral("4"));
        d->btn_Uebernehmen->click();
    });
    m_boxen->clear();
    auftrag->btn_TeileVerteilen->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 2")), job)
        << m_boxen->texts().join('|').toStdString() << berichtTexte().join('|').toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 1")), job);
    ASSERT_EQ(auftrag->grd_Positionen->Count(), 2);
    // The expected values stand in the where clause, so a count of 1 confirms quantity and
    // allotment for operation 1 at once and also rules out a doubled position.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TOPSAUFPOS where TOPS_AUFTRAGNR = %1 and KOSTRESNUMMER = 1 and "
                                    "TEILEMENGE = 10 and ZUGETEILT = 10")
                         .arg(job)),
              1);

    // the job's print holds its number and its part
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values (904, "
                        "'TopsAuftrag', 'TopsAuftrag.rav', 'Tops-Auftrag', 'RGTopsAuftrag')"));
    // REPORTOBJEKTNR ties this row to the report inserted just above. 'Datei' and 'Pdf' send the
    // print to a PDF file, whose text the test then searches.
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "values (904, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
    const QString jobPdf = druck.drucken(auftrag->btn_Ausgabe);
    // Lasche is the name of T2, which came into the job by the distribution and not by the export,
    // so its presence shows that the print covers both ways.
    for (const QString& text : {QStringLiteral("Tops-Auftrag %1").arg(job), QStringLiteral("Lasche")})
        EXPECT_TRUE(jobPdf.contains(text)) << text.toStdString() << "\n" << jobPdf.toStdString();
    auftrag->free();

    // the print: nothing selected prints the whole list
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values (905, "
                        "'Produktionsliste', 'Produktionsliste.rav', 'Produktionsliste', 'RGProduktionsliste')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "values (905, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
    f->grd_Liste->SelectNone();
    int angeboten = 0;
    const QString pdf = druck.drucken(f->btnDrucken, &angeboten);
    // One report is offered although 904 and 905 are both in the tables by now: the list must not
    // offer the report of the job window.
    EXPECT_EQ(angeboten, 1) << m_boxen->texts().join('|').toStdString() << berichtTexte().join('|').toStdString();
    for (const QString& text : {QStringLiteral("Produktionsliste"), QStringLiteral("T1"), QStringLiteral("Winkel"),
                                QStringLiteral("T2"), QStringLiteral("Lasche"), QStringLiteral("ST0300")})
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
    // The print leaves its rows in this table under the user's name. Two rows, one for each
    // operation, show that the whole list was printed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_PRODUKTIONSLISTE where USERNAME = 'TESTER'")), 2);
    f->free();
}
