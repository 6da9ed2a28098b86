// The shell services: icons, file information, starting files, sizes, names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTreeWidget>

#include "documents/daten/tdmshell.h"
#include "documents/shell/shellergebnis.h"
#include "output/print/druckkanaele.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/win/shell.h"
#include "schema/testing/testdatabase.h"

namespace {

// notes what the shell was asked to do instead of doing it
class Aufzeichnung : public mv::win::ShellLauncher {
public:
    // Answering true lets the module take its success path although nothing is opened.
    bool openUrl(const QUrl& url) override
    {
        gesagt << QStringLiteral("open ") + url.toLocalFile();
        return true;
    }
    bool startDetached(const QString& program, const QStringList& arguments, const QString&, qint64*) override
    {
        gesagt << QStringLiteral("start ") + QFileInfo(program).fileName() + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    }
    QStringList gesagt;
};

// Gives each test its own folder, a recorder in place of the real shell, scripted message boxes
// and a newly made module.
class ShellDienste : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        m_dir = QDir(mv::testing::ownTestDir());
        // The recorder is installed before the module exists, so even a start made by the
        // constructor would be noted and not carried out.
        mv::win::setShellLauncher(&m_shell);
        m_modul = std::make_unique<Tdm_Shell>();
    }
    void TearDown() override
    {
        // The module goes first, while the recorder is still installed; the launcher is then reset
        // before m_shell dies with the fixture.
        m_modul.reset();
        mv::win::setShellLauncher(nullptr);
        QStandardPaths::setTestModeEnabled(false);
    }
    // Makes the folders on the way as well, so a name like ordner/unter/tief.txt works. The file
    // is closed when f leaves scope, so the content is on disk before the caller uses the path.
    QString datei(const QString& name, const QByteArray& inhalt = "x")
    {
        const QString pfad = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return pfad;
    }

    QDir m_dir;
    Aufzeichnung m_shell;
    mv::vcl::ScriptedMessages m_boxen;
    std::unique_ptr<Tdm_Shell> m_modul;
};

// The cases sit at the unit changes: 1048576 bytes still read 1024 KB, while 1049600 bytes, which
// are 1025 KB, read 1 MB. TB is the largest unit shown here, so 3 * 1024 TB stay 3072 TB.
TEST(ShellGroessen, TheSizeText)
{
    const struct {
        qint64 bytes;
        const char* text;
    } faelle[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1 KB"},
        {1048576, "1024 KB"},
        {1049600, "1 MB"},
        {Q_INT64_C(1073741824), "1024 MB"},
        {Q_INT64_C(5) * 1024 * 1024 * 1024, "5 GB"},
        {Q_INT64_C(3) * 1024 * 1024 * 1024 * 1024 * 1024, "3072 TB"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Tdm_Shell::_Dateigroesse_Text(f.bytes), QString::fromLatin1(f.text)) << f.bytes;
}

TEST(ShellNamen, CleaningAFileName)
{
    EXPECT_EQ(Tdm_Shell::_Dateiname_Bereinigt(QStringLiteral("a\"b*c/d:e<f>g?h\\i|j.pdf"), QStringLiteral("_")),
              QStringLiteral("a_b_c_d_e_f_g_h_i_j.pdf"));
    // The replacement may be longer than the character it replaces, and a dot is kept.
    EXPECT_EQ(Tdm_Shell::_Dateiname_Bereinigt(QStringLiteral("12.3/4"), QStringLiteral("--")),
              QStringLiteral("12.3--4"));
}

// A Windows file time counts steps of 100 ns from the year 1601. 1970 begins at
// 116444736000000000, and the 10000000 steps added here make one second.
TEST(ShellZeiten, AWindowsFileTime)
{
    // 1970-01-01 00:00:01 UTC
    EXPECT_EQ(Tdm_Shell::_FileTime_To_DateTime(Q_INT64_C(116444736010000000)).toSecsSinceEpoch(), 1);
}

TEST_F(ShellDienste, MadeItHasItsTempFolderAndTheConverter)
{
    EXPECT_EQ(dm_Shell, m_modul.get());
    EXPECT_TRUE(m_modul->TempOrdner().endsWith(QStringLiteral("/MV_DMS_TMP_FOLDER")));
    EXPECT_TRUE(QFileInfo(m_modul->TempOrdner()).isDir());
    EXPECT_TRUE(bool(Druck_PdfAKonverter()));
    // Resetting early shows that the destructor withdraws both the global pointer and the
    // converter; the second reset in TearDown then meets an empty pointer and does nothing.
    m_modul.reset();
    EXPECT_FALSE(bool(Druck_PdfAKonverter()));
    EXPECT_EQ(dm_Shell, nullptr);
}

// The order of the calls matters, because the icon of an extension is cached by the first existing
// file. The index must be the same for a.PDF and b.pdf, so the case of the extension does not
// count.
TEST_F(ShellDienste, IconsPerExtension)
{
    const QString a = datei(QStringLiteral("a.PDF")), b = datei(QStringLiteral("b.pdf"));
    const QString ohne = datei(QStringLiteral("ohne"));
    EXPECT_EQ(m_modul->_Get_Icon_Index(QString(), 0), 0);
    EXPECT_EQ(m_modul->_Get_Icon_Index(ohne, 0), 0);
    // A missing file of a type not seen before has no icon; compare weg.pdf below, whose type is
    // cached by then.
    EXPECT_EQ(m_modul->_Get_Icon_Index(m_dir.filePath(QStringLiteral("fehlt.xyz")), 0), 0);
    const int pdf = m_modul->_Get_Icon_Index(a, 0);
    EXPECT_GT(pdf, 0);
    EXPECT_EQ(m_modul->_Get_Icon_Index(b, 1), pdf);
    // once cached, a missing file of the type gets its icon too
    EXPECT_EQ(m_modul->_Get_Icon_Index(m_dir.filePath(QStringLiteral("weg.pdf")), 0), pdf);
    // The second argument 0 or 1 gives the icon, 2 gives index 0 even for a cached type.
    EXPECT_EQ(m_modul->_Get_Icon_Index(a, 2), 0);
}

TEST_F(ShellDienste, FileInformationAndTheListOfAFolder)
{
    const QString a = datei(QStringLiteral("ordner/Brief.LNK"), QByteArray(2000, 'x'));
    datei(QStringLiteral("ordner/unter/tief.txt"));
    TShell_FileInfo info;
    ASSERT_TRUE(m_modul->_Get_File_Info(a, info));
    EXPECT_TRUE(info.Found);
    EXPECT_EQ(info.Name.LongName, QStringLiteral("Brief.LNK"));
    EXPECT_EQ(info.Name.Extension, QStringLiteral(".LNK"));
    // The upper-case extension shows that links are recognised whatever the case.
    EXPECT_EQ(info.LinkKind, 1);
    EXPECT_EQ(info.Size, 2000);
    // The same info is passed again, so this also checks that Found is taken back from the earlier
    // success.
    EXPECT_FALSE(m_modul->_Get_File_Info(m_dir.filePath(QStringLiteral("fehlt")), info));
    EXPECT_FALSE(info.Found);

    QTreeWidget liste;
    liste.setColumnCount(5);
    m_modul->_Dateien_Anzeigen(m_dir.filePath(QStringLiteral("ordner")), &liste);
    // One entry only: the subfolder unter and the file inside it are not listed.
    ASSERT_EQ(liste.topLevelItemCount(), 1);
    EXPECT_EQ(liste.topLevelItem(0)->text(0), QStringLiteral("Brief.LNK"));
    // 2000 bytes are 1.95 KB, and the size text rounds down.
    EXPECT_EQ(liste.topLevelItem(0)->text(1), QStringLiteral("1 KB"));
    EXPECT_TRUE(liste.topLevelItem(0)->text(4).endsWith(QStringLiteral("/ordner/Brief.LNK")));
}

TEST_F(ShellDienste, StartingFilesWithAVerb)
{
    const QString pdf = datei(QStringLiteral("Rechnung.pdf"), "%PDF-1.4");
    const QString skript = datei(QStringLiteral("los.sh"), "#!/bin/sh\necho\n");
    // The execute permission is what makes the script a program for the refusal checked below.
    QFile::setPermissions(skript, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Five operations succeed but only four reach the shell: two open the file, one prints it
    // through lp and the last opens its folder. The recorder is compared in order, so the sequence
    // of the loop counts.
    for (int operation : {0, 1, 9, 2, 3})
        EXPECT_TRUE(m_modul->_Datei_Ausfuehren(operation, pdf, QString(), QString(), 1).ok()) << operation;
    EXPECT_EQ(m_shell.gesagt, (QStringList{QStringLiteral("open ") + pdf, QStringLiteral("open ") + pdf,
                                           QStringLiteral("start lp -- ") + pdf,
                                           QStringLiteral("open ") + m_dir.absolutePath()}));

    // a program is never started, a missing file is named: the module
    // answers the error box's text and shows nothing itself
    const TErgebnis<> programm = m_modul->_Datei_Ausfuehren(1, skript, QStringLiteral("-x"), QStringLiteral("/tmp"), 1);
    EXPECT_EQ(programm.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(programm.Meldung(),
              QStringLiteral("Das Betriebssystem verweigert den Zugriff auf die Datei. (SE_ERR_ACCESSDENIED)\r\n\r\n"
                             "Dokument: ")
                  + skript + QStringLiteral("\r\nParameter: -x\r\nVerzeichnis: /tmp\r\nOperation: open"));
    const TErgebnis<> fehlt =
        m_modul->_Datei_Ausfuehren(2, m_dir.filePath(QStringLiteral("fehlt.pdf")), QString(), QString(), 1);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(fehlt.Meldung().startsWith(QStringLiteral("Datei nicht gefunden. (ERROR_FILE_NOT_FOUND)")));
    EXPECT_EQ(m_boxen.count(), 0);
    // Still the four entries of the loop: neither the refused program nor the missing file got as
    // far as the shell.
    EXPECT_EQ(m_shell.gesagt.size(), 4);

    // the window shows a failed start in an error box with that text, nothing for a done one
    EXPECT_TRUE(_Shell_Ergebnis_Zeigen(TErgebnis<>()));
    EXPECT_EQ(m_boxen.count(), 0);
    EXPECT_FALSE(_Shell_Ergebnis_Zeigen(programm));
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, programm.Meldung());
    EXPECT_EQ(m_boxen.last().type, mv::vcl::MsgType::Error);
    // Code 99 has no text at all, whereas 12 gets the general text with its number.
    EXPECT_EQ(Tdm_Shell::_Shell_Fehlertext(99), QString());
    EXPECT_EQ(Tdm_Shell::_Shell_Fehlertext(12), QStringLiteral("Allgemeiner Fehler aufgetreten: Fehlercode: (12)"));
}

TEST_F(ShellDienste, DeletingInUseAndEmptyFolders)
{
    const QString frei = datei(QStringLiteral("frei.txt"));
    const QString nurLesen = datei(QStringLiteral("nurlesen.txt"));
    QFile::setPermissions(nurLesen, QFileDevice::ReadOwner);
    EXPECT_FALSE(m_modul->_Datei_In_Benutzung(frei));
    // A file that cannot be opened counts as in use, and that includes a missing one.
    EXPECT_TRUE(m_modul->_Datei_In_Benutzung(m_dir.filePath(QStringLiteral("fehlt.txt"))));
    // root may write in spite of the permissions, so the check would fail for that user.
    if (::geteuid() != 0)
        EXPECT_TRUE(m_modul->_Datei_In_Benutzung(nurLesen));

    datei(QStringLiteral("voll/a/b.txt"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("leer")));
    EXPECT_TRUE(Tdm_Shell::_Ordner_Ist_Leer(m_dir.filePath(QStringLiteral("leer"))));
    EXPECT_FALSE(Tdm_Shell::_Ordner_Ist_Leer(m_dir.filePath(QStringLiteral("voll"))));
    // A folder that does not exist is not reported as empty.
    EXPECT_FALSE(Tdm_Shell::_Ordner_Ist_Leer(m_dir.filePath(QStringLiteral("gibtsnicht"))));
    // Deleting takes a folder together with its content.
    EXPECT_TRUE(m_modul->_Datei_Loeschen(m_dir.filePath(QStringLiteral("voll"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("voll"))));
    EXPECT_TRUE(m_modul->_Datei_Loeschen(frei));
    // The second try finds nothing to delete and says so.
    EXPECT_FALSE(m_modul->_Datei_Loeschen(frei));
}

} // namespace
