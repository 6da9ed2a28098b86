// The demo firm's nesting as ./scripts/run.sh installs it: the database
// `moltrevo-db demo` makes, and the script's lines that put the ToPs folders
// and files beside it. The demo job's rows are what reading its LST file
// gives, and every file the settings and rows name is there.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "components/geoviewer/geodatei.h"
#include "core/data/testing/dataglobaltest.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/daten/lstdatei.h"
#include "platform/win/files.h"
#include "schema/tool/tool.h"

namespace {

const QString kQuelle = QStringLiteral(MV_TOPS_QUELLE);

class TopsDemo : public mv::testing::DataGlobalFixture {
protected:
    TopsDemo() : DataGlobalFixture(QStringLiteral("DEMO")) {}

    // the demo database in a folder of its own, as the run script's data folder
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        // a short folder: the settings hold paths of 100 characters
        ASSERT_TRUE(m_tmp.isValid());
        m_ordner = m_tmp.path();
        const QString pfad = m_ordner + QStringLiteral("/Moltrevo.fdb");
        m_db->close();
        ASSERT_TRUE(QFile::rename(m_path, pfad));
        m_path = pfad;
        QString ausgabe;
        QTextStream out(&ausgabe), err(&ausgabe);
        ASSERT_EQ(mv::schema::runTool({QStringLiteral("demo"), m_path}, out, err), 0) << ausgabe.toStdString();
        m_db->setDatabaseName(m_path);
        m_db->open();
    }

    // the run script's lines for the ToPs folders, run as the script runs them
    void skriptZeilen()
    {
        QFile skript(kQuelle + QStringLiteral("/scripts/run.sh"));
        ASSERT_TRUE(skript.open(QIODevice::ReadOnly));
        // from its comment to the next comment after its commands
        QStringList zeilen;
        bool drin = false, befehle = false;
        for (const QString& z : QString::fromUtf8(skript.readAll()).split(QLatin1Char('\n'))) {
            if (z.startsWith(QLatin1String("# ToPs beside the database")))
                drin = true;
            else if (befehle && z.startsWith(QLatin1Char('#')))
                break;
            if (!drin)
                continue;
            befehle = befehle || !z.startsWith(QLatin1Char('#'));
            zeilen << z;
        }
        ASSERT_GT(zeilen.size(), 3);
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DATA"), m_ordner);
        env.insert(QStringLiteral("ROOT"), kQuelle);
        bash.setProcessEnvironment(env);
        bash.start(QStringLiteral("bash"), {QStringLiteral("-euc"), zeilen.join(QLatin1Char('\n'))});
        ASSERT_TRUE(bash.waitForFinished(30000));
        ASSERT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    }

    QString text(const QString& sql) { return scalar(sql).toString().trimmed(); }

    QTemporaryDir m_tmp{QDir::tempPath() + QStringLiteral("/topsdemo-XXXXXX")};
    QString m_ordner;
};

} // namespace

TEST_F(TopsDemo, TheJobIsWhatItsLstFileGivesAndItsFilesAreBesideTheDatabase)
{
    skriptZeilen();
    const QString daten = m_ordner + QLatin1Char('/');
    // the settings point into the folders the script made
    EXPECT_EQ(text(QStringLiteral("select TRUMPF_LST_VERZEICHNIS from SYSTEM")), daten + QStringLiteral("Tops/LST/"));
    EXPECT_EQ(text(QStringLiteral("select UEBERGABE_PFAD_AUFTRAG_TOPS from SYSTEM")), daten + QStringLiteral("Tops/Uebergabe"));
    EXPECT_TRUE(QFileInfo(daten + QStringLiteral("Tops/Uebergabe")).isDir());
    EXPECT_EQ(text(QStringLiteral("select UEBERGABE_DATEI_AUFTRAG_TOPS from SYSTEM")), QStringLiteral("Auftrag_"));
    EXPECT_EQ(text(QStringLiteral("select TRUMPF_WURZELVERZEICHNIS from SYSTEM")), daten + QStringLiteral("Tops"));

    // job 26000: programmed, its operation of order 26003/1 held, in the job list's first rows
    EXPECT_EQ(text(QStringLiteral("select PROGRAMMIERT || '/' || KOSTENSTELLE || '/' || MASCHINE from TOPSAUFKOPF "
                                  "where AUFTRAGNR = 26000")),
              QStringLiteral("J/100/L3030"));
    EXPECT_EQ(text(QStringLiteral("select k.TOPSAUFTRAG || '/' || p.AUFTRAGNR || '/' || p.AUFPOS from TOPSAUFPOS p "
                                  "join KOSTRES k on k.NUMMER = p.KOSTRESNUMMER where p.TOPS_AUFTRAGNR = 26000")),
              QStringLiteral("26000/26003/1"));
    const QString lst = text(QStringLiteral("select LSTFILE from TOPSAUFKOPF where AUFTRAGNR = 26000"));
    EXPECT_EQ(lst, daten + QStringLiteral("Tops/LST/26000.lst"));

    // the HTML report where the job window looks for it
    T_dataTopsAuftrag dm;
    const TErgebnis<QString> html = dm._Html_Datei(26000);
    ASSERT_TRUE(html);
    EXPECT_TRUE(QFileInfo(html.wert()).isFile()) << html.wert().toStdString();

    // every part's GEO file draws
    const TErgebnis<tops::TLstDatei> datei = tops::_LST_Datei_Lesen(lst);
    ASSERT_TRUE(datei) << datei.Meldung().toStdString();
    ASSERT_EQ(datei.wert().Programme.size(), 1);
    for (const tops::TLstTeil& t : datei.wert().Programme[0].Teile) {
        mv::comp::TGeoDatei geo;
        EXPECT_TRUE(geo.Laden(mv::win::localPath(t.GeoFile))) << t.GeoFile.toStdString();
        EXPECT_TRUE(geo.Zeichenbar()) << t.GeoFile.toStdString();
    }

    // reading the file again gives the demo's rows: parts, sheets, allocation and shares
    const char* teile = "select list(TEILENR || '/' || MENGE || '/' || TOPS_AUFPOS || '/' || coalesce(TEILEID, '-') || '/' || "
                        "TEILEMASS || '/' || GEOFILE || '/' || BEARBEITUNGSZEIT || '/' || FLAECHE, ';') from "
                        "(select * from TOPSTEILE where TOPS_AUFTRAGNR = 26000 order by TEILENR)";
    const char* tafeln = "select list(MENGE || '/' || MATERIALNR || '/' || MATBEZEICH || '/' || TRUMPF_MATERIALIDENTNR || "
                         "'/' || MASSX || '/' || MASSY || '/' || MASSZ || '/' || TAFEL_LAUFZEIT || '/' || TERMIN, ';') "
                         "from TOPSMATPOS where TOPS_AUFTRAGNR = 26000";
    const char* position = "select ZUGETEILT || '/' || TEILEMASS || '/' || GEOFILE || '/' || cast(ZEITANTEIL as numeric(9, 4)) "
                           "|| '/' || cast(MATERIALANTEIL as numeric(9, 4)) from TOPSAUFPOS where TOPS_AUFTRAGNR = 26000";
    const char* kopf = "select GESAMTLAUFZEIT || '/' || MASCHINE || '/' || PROGRAMMIERT from TOPSAUFKOPF where AUFTRAGNR = 26000";
    const QStringList demo = {text(QLatin1String(teile)), text(QLatin1String(tafeln)), text(QLatin1String(position)),
                              text(QLatin1String(kopf))};
    ASSERT_FALSE(demo[0].isEmpty());
    ASSERT_FALSE(demo[1].isEmpty());
    const TErgebnis<tops::TLstDatei> gelesen = dm._LST_Einlesen(26000);
    ASSERT_TRUE(gelesen) << gelesen.Meldung().toStdString() << gelesen.Detail().toStdString();
    const QStringList neu = {text(QLatin1String(teile)), text(QLatin1String(tafeln)), text(QLatin1String(position)),
                             text(QLatin1String(kopf))};
    for (int i = 0; i < demo.size(); ++i)
        EXPECT_EQ(neu[i].toStdString(), demo[i].toStdString()) << i;
}
