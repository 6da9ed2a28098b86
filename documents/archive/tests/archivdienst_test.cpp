// The archive service files the inbox's hand-overs into the archive.
#include <gtest/gtest.h>

#include <QFile>
#include <QCoreApplication>
#include <QProcess>

#include "core/services/archiveingang.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/server/archivdienst.h"
#include "documents/archive/tests/archivtest.h"

namespace {

using ArchivDienst = archivtest::ArchivFixture;

TEST_F(ArchivDienst, FilesAHandOverOnceItsMarkerIsGone)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, datei_name_vorgabe, sub_dir) values "
                              "(2, 'Rechnung', 'RECHNUNG', 'Rechnung', 'Rechnung')"));
    const QString marker = m_dir.filePath(QStringLiteral("Marker"));
    QDir().mkpath(marker);
    for (const char* m : {"4711.90233", "4711.5", "12.90233", "_5.DEL"})
        QFile(marker + QLatin1Char('/') + QLatin1String(m)).open(QIODevice::WriteOnly);
    {
        QFile f(m_ini);
        f.open(QIODevice::Append);
        f.write(("[DMS_DOKUMENT_ARCHIVIERT]\r\nDIR=" + marker + "\r\n").toUtf8());
    }
    // a hand-over as the print dialog leaves it, its marker still there
    const QString dok = m_eingang + QStringLiteral("/{MV_10234}Rechnung_4711.pdf");
    {
        QFile f(dok);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 Rechnung 4711");
    }
    archiveingang::markerAnlegen(archiveingang::markerDatei(dok));
    TDMSIndexDaten x;
    x.Erstellt_Von_Name = QStringLiteral("demo");
    x.Dokument_Typ_Nr = 2;
    x.Gruppe_Nr = 4711;
    // a printed document's stated name carries its ticket; the archive's name does not
    x.Dokumenten_Name = QStringLiteral("{MV_10234}Rechnung_4711.pdf");
    x._IndexGruppe_Hinzufuegen(QStringLiteral("rechnung_nummer"), QStringLiteral("4711"));
    x._KeyWord_Hinzufuegen(QStringLiteral("eilt"));
    archiveingang::indexSchreiben(archiveingang::indexDatei(dok), x._Index_Text(true, false));

    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 0);
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) from dokumente")).toInt(), 0);

    archiveingang::markerEntfernen(archiveingang::markerDatei(dok));
    EXPECT_EQ(dienst.Durchlauf(), 1) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(archivWert(QStringLiteral("select dok_gruppe_nummer || '|' || nummer_dok_typ || '|' || dok_name || '|' || "
                                        "dok_sub_dir || '|' || version_aktuell from dokumente where nummer = 10234"))
                  .toString(),
              QStringLiteral("4711|2|Rechnung_4711.pdf|Rechnung|J"));
    EXPECT_EQ(archivWert(QStringLiteral("select list(coalesce(bezeichner, '') || '=' || wort, ' ') from (select * from "
                                        "dokumente_index where nummer_dokumente = 10234 order by nummer)"))
                  .toString(),
              QStringLiteral("RECHNUNG_NUMMER=4711 =EILT"));
    QFile abgelegt(m_archiv + QStringLiteral("/Rechnung/10234__Rechnung_4711.pdf"));
    ASSERT_TRUE(abgelegt.open(QIODevice::ReadOnly));
    EXPECT_EQ(abgelegt.readAll(), QByteArray("%PDF-1.4 Rechnung 4711"));
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
    // the changed group's markers are gone, the leave marker took client 5's
    EXPECT_EQ(QDir(marker).entryList(QDir::Files), QStringList{QStringLiteral("12.90233")});
    // the module finds the filed file
    EXPECT_EQ(m_dms->_Get_DMS_Dokument_Pfad(10234), abgelegt.fileName());
}

TEST_F(ArchivDienst, ReorganisationAndFailures)
{
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_gruppe_nummer, dok_name, version_aktuell, geloescht) "
                              "values (12, 3, 'a.pdf', 'J', 'N')"));
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_gruppe_nummer, dok_name, version_aktuell, geloescht) "
                              "values (15, 3, 'b.pdf', 'J', 'N')"));
    m_dms->Zwischenablage = {QStringLiteral("12"), QStringLiteral("15")};
    m_dms->ZwischenablageModus = 1;
    m_dms->ZwischenablageZiel = 7;
    archiveingang::indexSchreiben(m_eingang + QStringLiteral("/{MV_1}ReOrgFileName.org_dms"), m_dms->_Reorg_Text());
    // an index without its document
    archiveingang::indexSchreiben(m_eingang + QStringLiteral("/{MV_2}weg.idx_dms"), TDMSIndexDaten()._Index_Text(true, false));
    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 1);
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) from dokumente where dok_gruppe_nummer = 7")).toInt(), 2);
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) from dokumente where dok_gruppe_nummer = 3")).toInt(), 2);
    EXPECT_EQ(QDir(m_eingang + QStringLiteral("/Fehler")).entryList(QDir::Files),
              QStringList{QStringLiteral("{MV_2}weg.idx_dms")});
    ASSERT_EQ(dienst.Protokoll.size(), 2);
    EXPECT_TRUE(dienst.Protokoll[0].contains(QStringLiteral("FEHLER {MV_2}weg.idx_dms")));
}

// a filing that fails takes the new archive user it made with it; the next
// hand-over of that user in the same pass makes the user again
TEST_F(ArchivDienst, AFailedFilingTakesItsNewUserWithIt)
{
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_name) values (12, 'schon.pdf')"));
    for (const char* name : {"{MV_12}a.pdf", "{MV_13}b.pdf"}) {
        const QString dok = m_eingang + QLatin1Char('/') + QLatin1String(name);
        QFile f(dok);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
        f.close();
        TDMSIndexDaten x;
        x.Erstellt_Von_Name = QStringLiteral("neu");
        archiveingang::indexSchreiben(archiveingang::indexDatei(dok), x._Index_Text(true, false));
    }
    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 1);
    EXPECT_EQ(QDir(m_eingang + QStringLiteral("/Fehler")).entryList(QDir::Files),
              (QStringList{QStringLiteral("{MV_12}a.idx_dms"), QStringLiteral("{MV_12}a.pdf")}));
    EXPECT_EQ(archivWert(QStringLiteral("select u.name from dokumente d join user_name u on u.nummer = "
                                        "d.erstellt_von_user_nummer where d.nummer = 13"))
                  .toString(),
              QStringLiteral("NEU"));
}

// the name a client states for its document is cleaned and the file stays
// in its class's folder
TEST_F(ArchivDienst, AStatedNameNeverLeavesTheArchiveFolder)
{
    const struct {
        int nummer;
        const char* angegeben;
        const char* abgelegt;
    } faelle[] = {
        {21, "../../etc/x.pdf", "x.pdf"},
        {22, "..\\..\\b:c?.pdf", ".._.._b_c_.pdf"},
        {23, "{MV_9}Rechnung.pdf", "Rechnung.pdf"},
        {24, "anders.txt", "dok.pdf"},   // another kind: the document's own name
    };
    for (const auto& f : faelle) {
        const QString dok = m_eingang + QStringLiteral("/{MV_%1}dok.pdf").arg(f.nummer);
        QFile d(dok);
        d.open(QIODevice::WriteOnly);
        d.write("%PDF");
        d.close();
        TDMSIndexDaten x;
        x.Dokumenten_Name = QString::fromUtf8(f.angegeben);
        archiveingang::indexSchreiben(archiveingang::indexDatei(dok), x._Index_Text(true, false));
    }
    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 4) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    QStringList erwartet;
    for (const auto& f : faelle) {
        const QString name = QString::fromUtf8(f.abgelegt);
        EXPECT_EQ(archivWert(QStringLiteral("select dok_name from dokumente where nummer = %1").arg(f.nummer)).toString(),
                  name);
        erwartet << QString::number(f.nummer) + QStringLiteral("__") + name;
    }
    erwartet.sort();
    EXPECT_EQ(QDir(m_archiv + QStringLiteral("/Allgemein")).entryList(QDir::Files, QDir::Name), erwartet);
    EXPECT_EQ(QDir(m_archiv).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Allgemein")});
}

// the service as its own process, one pass
TEST_F(ArchivDienst, TheProgramRunsOnePass)
{
    const QString dok = m_eingang + QStringLiteral("/{MV_77}Angebot.pdf");
    {
        QFile f(dok);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
    }
    archiveingang::indexSchreiben(archiveingang::indexDatei(dok), TDMSIndexDaten()._Index_Text(true, false));
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst"),
            {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_archiv + QStringLiteral("/Allgemein/77__Angebot.pdf")));
}

} // namespace
