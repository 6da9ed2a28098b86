// The mail, shell, export and small services of the data module: the mail
// paths by programme, the documents-only rule of the shell services, the
// export checks, the CAD viewer state, geometry files and rich-edit streams.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTextEdit>

#include "components/grid/dbgrid.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/services/cadviewer.h"
#include "core/services/exportdialoge.h"
#include "core/services/mailprogramm.h"
#include "core/services/onlinehilfe.h"
#include "core/services/testing/dienstetest.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"
#include "platform/richtext/rtf.h"
#include "platform/text/format.h"
#include "platform/win/shell.h"

// Fixture for services that reach the desktop. A stub script stands in for the mail program, and
// the base's m_starter records launches as argument lists, programs and URLs for the tests to
// read. Mail command, help folder, CAD factory and export dialogs are global state, so TearDown
// resets them; a further global hook set by a test belongs there too, or it reaches the next test.
class MailShellTest : public DiensteTest {
protected:
    void SetUp() override
    {
        // The base goes first because the members used from here on come from it; TearDown runs in
        // the reverse order and leaves the base until last.
        DiensteTest::SetUp();
        m_mailprogramm = datei(QStringLiteral("bin/xdg-email"), "#!/bin/sh\nexit 0\n");
        // The owner's execute bit is added to the permissions the file already has; without it the
        // system would not start the script as a program.
        QFile::setPermissions(m_mailprogramm, QFile::permissions(m_mailprogramm) | QFile::ExeOwner);
        _Mailprogramm_Befehl_Setzen(m_mailprogramm);
    }
    void TearDown() override
    {
        // The registered command points at the script of this one test, so it must not outlive the
        // test.
        _Mailprogramm_Befehl_Setzen(QString());
        Hilfe_Verzeichnis.clear();
        _CADViewer_Fabrik_Setzen(nullptr);
        // Assigning a default object drops the handlers of the test. They capture locals of the
        // test body by reference and would dangle if a later test called them.
        Exportdialoge() = TExportDialoge();
        DiensteTest::TearDown();
    }
    QStringList letzteArgumente() const
    {
        // With nothing recorded the answer is an empty list, so a check that an argument is absent
        // also passes when no program was started. Such a check needs proof of a launch beside it.
        return m_starter->argumente.isEmpty() ? QStringList() : m_starter->argumente.last();
    }
    QString m_mailprogramm;
};

TEST_F(MailShellTest, MailProgrammeOfTheUser)
{
    // There is no USERDATEN row yet; that is an empty value and not a failure.
    EXPECT_EQ(m_dg->_Get_UserEMailPgm().wert(), QString());
    exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME, EMAILPGM) values (1, 'TESTER', 'Outlook')"));
    // The stored name comes back in capitals: 'Outlook' in the table is answered as OUTLOOK.
    EXPECT_EQ(m_dg->_Get_UserEMailPgm().wert(), QStringLiteral("OUTLOOK"));
    EXPECT_TRUE(berichte().isEmpty());

    // a database that cannot be read: the failure, not an empty programme
    mv::db::Database kaputt;
    // The suffix makes a path at which no database exists, so the query fails when it is run.
    kaputt.setDatabaseName(m_path + QStringLiteral(".gibts_nicht"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
    m_dg->setHauptDatenbank(&kaputt, m_tr.get());
    const TErgebnis<QString> r = m_dg->_Get_UserEMailPgm();
    // The working database is put back before the checks, because kaputt is a local object and the
    // data module must not keep a pointer to it beyond this test.
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // Only the fixed sentence and its line break are compared; the text that follows is left open.
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Ermitteln des E-Mail-Programms.\r\n")))
        << r.Meldung().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// Six programme names, in mixed case and with an empty one, must give exactly the same command
// line. A branch added for one programme may therefore not change the draft.
TEST_F(MailShellTest, EveryMailPathOpensADraftWithItsAttachments)
{
    const QString a1 = datei(QStringLiteral("a1.pdf"), "pdf");
    const QString a2 = datei(QStringLiteral("a2.pdf"), "pdf");
    struct Fall {
        const char* programm;
    } faelle[] = {{"outlook"}, {"OUTLOOK EXPRESS"}, {"Windows 7 Mail"}, {"MAPI-2"}, {"Thunderbird"}, {""}};
    for (const Fall& f : faelle) {
        // The recorder is emptied for each name, so a size of 1 below means that this call started
        // exactly one program.
        m_starter->argumente.clear();
        EXPECT_TRUE(m_dg->Do_EMail(QString::fromLatin1(f.programm), QStringLiteral("Angebot 4711"),
                                   QStringLiteral("Guten Tag"), QStringLiteral("kunde@example.de"), {a1, a2}))
            << f.programm;
        // Fatal on purpose: the next checks call last(), which must not be used on an empty list.
        ASSERT_EQ(m_starter->argumente.size(), 1) << f.programm;
        EXPECT_EQ(m_starter->programme.last(), QFileInfo(m_mailprogramm).absoluteFilePath());
        // The order counts, as whole lists are compared: options first, one --attach before each
        // path in the order given, and the recipient last without an option.
        EXPECT_EQ(letzteArgumente(),
                  (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Angebot 4711"),
                               QStringLiteral("--body"), QStringLiteral("Guten Tag"), QStringLiteral("--attach"), a1,
                               QStringLiteral("--attach"), a2, QStringLiteral("kunde@example.de")}))
            << f.programm;
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());

    // no attachments: none on any path
    EXPECT_TRUE(mv::testing::erledigt(m_dg->Do_EMail(QStringLiteral("MAPI-2"), QStringLiteral("x"), QString(),
                                                     QString(), {})));
    // The recorder still holds the last draft of the loop, which had attachments; a call that
    // started nothing would therefore fail here as well.
    EXPECT_FALSE(letzteArgumente().contains(QStringLiteral("--attach")));
    // A name made of blanks only counts as no attachment, and the draft gets no --attach for it.
    EXPECT_TRUE(mv::testing::erledigt(m_dg->Do_EMail(QStringLiteral("OUTLOOK"), QStringLiteral("x"), QString(),
                                                     QString(), {QStringLiteral("  ")})));
    EXPECT_FALSE(letzteArgumente().contains(QStringLiteral("--attach")));
}

// A missing attachment is asked about before the draft opens (no box from
// the service); with the user's yes the draft opens without it.
TEST_F(MailShellTest, AMissingAttachmentIsAskedAboutAndLeftOut)
{
    const QString da = datei(QStringLiteral("da.pdf"), "pdf");
    // filePath() only builds the name; no file is made, which is what makes this attachment the
    // missing one.
    const QString fehlt = m_dir.filePath(QStringLiteral("fehlt.pdf"));
    // The whole question is compared, including the full path and the \r\n breaks, so a change of
    // its wording has to be made here too.
    const QString frage = QStringLiteral("Die Datei ") + fehlt
                          + QStringLiteral("\r\nkonnte nicht an die E-Mail angehängt werden!\r\n\r\n"
                                           "Möchten Sie die E-Mail ohne diese Datei erstellen?");
    // Each case wraps one entry point in a function of the user's answer, so that the same pair of
    // calls, first no and then yes, runs against all three.
    const struct Fall {
        const char* name;
        std::function<TErgebnis<>(bool)> aufruf;
    } faelle[] = {
        {"Desktop", [&](bool ja) { return m_dg->_EmailSenden(QStringLiteral("a@b.de"), QStringLiteral("x"), QString(), {da, fehlt}, ja); }},
        {"Outlook", [&](bool ja) { return m_dg->_EmailSendenOutlook(QStringLiteral("a@b.de"), QStringLiteral("x"), QString(), {da, fehlt}, ja); }},
        {"Do_EMail", [&](bool ja) { return m_dg->Do_EMail(QStringLiteral("Thunderbird"), QStringLiteral("x"), QString(), QStringLiteral("a@b.de"), {da, fehlt}, ja); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_starter->argumente.clear();
        // Without the yes the answer is a question and nothing is started, although da.pdf could
        // have been attached.
        const TErgebnis<> r = f.aufruf(false);
        EXPECT_EQ(r.art(), TErgebnisBasis::Rueckfrage);
        EXPECT_EQ(r.Meldung(), frage);
        EXPECT_TRUE(m_starter->argumente.isEmpty());

        // The same call is repeated with the yes. It has to start one draft that keeps the
        // existing file and drops only the missing one.
        EXPECT_TRUE(f.aufruf(true));
        ASSERT_EQ(m_starter->argumente.size(), 1);
        EXPECT_TRUE(letzteArgumente().contains(da));
        EXPECT_FALSE(letzteArgumente().contains(fehlt));
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(MailShellTest, WithoutAMailProgramTheFailureIsShown)
{
    // The folder of this command does not exist, so the start itself fails, before any exit code
    // could be looked at.
    _Mailprogramm_Befehl_Setzen(m_dir.filePath(QStringLiteral("gibtsnicht/xdg-email")));
    const QString mapi = QStringLiteral("Fehler beim Senden der E-Mail aufgetreten: Fehlercode: MAPI-2: -1");
    // The MAPI call has a message of its own with the code -1 in it, unlike the paths further
    // down, which share one message and put the cause in Detail().
    const TErgebnis<int> m = m_dg->_EmailSenden_MAPI(QStringLiteral("x"), QString(), QString(), QString(), QString(),
                                                     QString(), QStringLiteral("a@b.de"), 1);
    EXPECT_EQ(m.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(m.Meldung(), mapi);
    // the MAPI path of Do_EMail passes the failure on (it used to answer "sent")
    const TErgebnis<> d = m_dg->Do_EMail(QStringLiteral("MAPI-2"), QStringLiteral("x"), QString(), QStringLiteral("a@b.de"), {});
    EXPECT_EQ(d.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(d.Meldung(), mapi);

    // the other paths answer the failure: no box, no report here, and a mail
    // that never reached a mail program is not "sent"
    const QString kein = QStringLiteral("Es ist kein Outlook oder nur Outlook Express installiert bzw. Zugriff nicht möglich!");
    const struct Fall {
        const char* name;
        std::function<TErgebnis<>()> aufruf;
        // Only the beginning of the detail is fixed; what the service adds after it may vary.
        QString detailBeginn;
    } faelle[] = {
        {"Outlook", [&] { return m_dg->_EmailSendenOutlook(QStringLiteral("a@b.de"), QStringLiteral("x"), QString(), {}); },
         kein},
        {"Desktop", [&] { return m_dg->_EmailSenden(QStringLiteral("a@b.de"), QStringLiteral("x"), QString(), {}); },
         QStringLiteral("Das E-Mail-Programm des Arbeitsplatzes kann nicht aufgerufen werden")},
        {"Do_EMail Outlook",
         [&] { return m_dg->Do_EMail(QStringLiteral("OUTLOOK"), QStringLiteral("x"), QString(), QStringLiteral("a@b.de"), {}); },
         kein},
        {"Do_EMail Desktop",
         [&] { return m_dg->Do_EMail(QStringLiteral("Thunderbird"), QStringLiteral("x"), QString(), QStringLiteral("a@b.de"), {}); },
         QStringLiteral("Das E-Mail-Programm des Arbeitsplatzes kann nicht aufgerufen werden")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Calling through Do_EMail must give the same message and the same cause as calling the
        // path directly, so nothing may be lost on the way up.
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Erstellen der E-Mail."));
        EXPECT_TRUE(r.Detail().startsWith(f.detailBeginn)) << r.Detail().toStdString();
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// The desktop's mail program is watched while it takes the draft: one that
// refuses (xdg-email ends with 3 when the desktop has no mail program, 2 when
// an attachment is missing) is a failure told in German, one that takes it
// (ends with 0, or runs on with the draft open) is the mail made.
TEST_F(MailShellTest, AMailProgramThatRefusesTheDraftIsAFailureToldInGerman)
{
    // With the recording launcher taken out, the exit codes come from real processes. The checks
    // in the loop must stay non-fatal: an ASSERT would leave the test before the recorder is put
    // back at its end.
    mv::win::setShellLauncher(nullptr);  // the desktop's: the scripts below really run
    const struct Fall {
        const char* skript;
        bool erstellt;
        QString detail;
    } faelle[] = {
        {"exit 3", false, QStringLiteral("Auf diesem Arbeitsplatz ist kein E-Mail-Programm für E-Mails eingerichtet.")},
        {"exit 2", false, QStringLiteral("Eine Anlage der E-Mail wurde nicht gefunden")},
        {"exit 4", false, QStringLiteral("hat die E-Mail nicht übernommen (Rückgabewert 4)")},
        {"exit 0", true, QString()},
        // still running when the watch ends (a mail program kept open for the draft)
        {"exec sleep 30", true, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.skript);
        // The script is written to the path registered in SetUp, so each case changes what the
        // command does without registering it again. In the last case exec replaces the shell,
        // which makes the sleeping process the watched one.
        const QString programm = datei(QStringLiteral("bin/xdg-email"), QByteArray("#!/bin/sh\n") + f.skript + "\n");
        QFile::setPermissions(programm, QFile::permissions(programm) | QFile::ExeOwner);
        const TErgebnis<> r =
            m_dg->Do_EMail(QStringLiteral("Thunderbird"), QStringLiteral("x"), QString(), QStringLiteral("a@b.de"), {});
        // Success has to agree with the case in both directions; the detail is looked at only for
        // the refusals.
        EXPECT_EQ(r.ok(), f.erstellt) << r.Detail().toStdString();
        if (!f.erstellt)
            EXPECT_TRUE(r.Detail().contains(f.detail)) << r.Detail().toStdString();
    }
    mv::win::setShellLauncher(m_starter.get());
}

TEST_F(MailShellTest, DateiOeffnenOpensDocumentsAndExplainsFailures)
{
    const QString pdf = datei(QStringLiteral("Zeichnung.pdf"), "%PDF-1.4");
    EXPECT_TRUE(m_dg->_Datei_Oeffnen(pdf));
    // A path is handed to the desktop as one local-file URL, not as the argument of a program.
    ASSERT_EQ(m_starter->urls.size(), 1);
    EXPECT_EQ(m_starter->urls.last().toLocalFile(), pdf);

    // A web address goes to the desktop unchanged.
    EXPECT_TRUE(m_dg->_Datei_Oeffnen(QStringLiteral("https://www.example.de/preise")));
    EXPECT_EQ(m_starter->urls.last().toString(), QStringLiteral("https://www.example.de/preise"));

    // not found: the reason and the code, answered (the window shows it)
    TErgebnis<> r = m_dg->_Datei_Oeffnen(m_dir.filePath(QStringLiteral("fehlt.pdf")));
    // A file that is not there is a refusal and not a failure; its message carries the Windows
    // code 2.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral(
        "Die angegebene Datei konnte nicht geöffnet werden:\r\nDie Datei konnte nicht gefunden werden.\r\n"
        "Windows-Fehlercode: 2\r\n\r\nMöglicherweise ist die zum Anzeigen der Datei erforderliche\r\n")));
    // no handler on the desktop
    m_starter->urlErgebnis = false;
    // The file that opened above is now refused, since the recorder answers that the desktop could
    // not open it. Code 31 tells this apart from the missing file.
    r = m_dg->_Datei_Oeffnen(pdf);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral(
        "Ein an das System angeschlossenes Gerät funktioniert nicht.\r\nWindows-Fehlercode: 31")));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(MailShellTest, StoredLinksNeverStartAProgram)
{
    // The name ends like a document but the content starts with "#!". The PDF of the test above
    // opens, so the content has to be looked at and not just the ending.
    const QString skript = datei(QStringLiteral("rechnung.pdf"), "#!/bin/sh\nrm -rf ~\n");
    const QString exe = datei(QStringLiteral("setup.exe"), "MZ....");
    const QString desktop = datei(QStringLiteral("start.desktop"), "[Desktop Entry]\nExec=xterm\n");
    for (const QString& ziel : {skript, exe, desktop, QStringLiteral("file://") + skript,
                                QStringLiteral("steam://run/1"), QStringLiteral("javascript:alert(1)")}) {
        const TErgebnis<> r = m_dg->_Datei_Oeffnen(ziel);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << ziel.toStdString();
        EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Die angegebene Datei konnte nicht geöffnet werden:\r\n")))
            << ziel.toStdString();
    }
    // Links from rich texts come in by another method and must keep to the same rule. Here only
    // some message is required, not its wording.
    const TErgebnis<> r = m_dg->_Dokument_Link_Oeffnen(QStringLiteral("file:") + exe);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_FALSE(r.Meldung().isEmpty());
    // The recorder adds up, so this one check covers all seven calls above: neither a URL nor a
    // program may have gone out.
    EXPECT_TRUE(m_starter->urls.isEmpty());
    EXPECT_TRUE(m_starter->programme.isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(MailShellTest, DocumentLinksOfRichTexts)
{
    const QString pdf = datei(QStringLiteral("Prüfbericht.pdf"), "%PDF");
    // For web and mail links the answer is success although nothing is opened here, so a true
    // result does not tell the caller that something was opened.
    EXPECT_TRUE(m_dg->_Dokument_Link_Oeffnen(QStringLiteral("http://www.example.de")));
    EXPECT_TRUE(m_dg->_Dokument_Link_Oeffnen(QStringLiteral("mailto:a@b.de")));
    EXPECT_TRUE(m_starter->urls.isEmpty());

    // The umlaut in the file name has to survive the way through the link and the URL.
    EXPECT_TRUE(m_dg->_Dokument_Link_Oeffnen(QStringLiteral("file:") + pdf));
    ASSERT_EQ(m_starter->urls.size(), 1);
    EXPECT_EQ(m_starter->urls.last().toLocalFile(), pdf);

    const QString fehlt = m_dir.filePath(QStringLiteral("fehlt.pdf"));
    const TErgebnis<> r = m_dg->_Dokument_Link_Oeffnen(QStringLiteral("file:") + fehlt);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    // This path has its own short text for a missing file, without the Windows code that
    // _Datei_Oeffnen gives.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Datei: ") + fehlt + QStringLiteral(" ist nicht vorhanden!"));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(MailShellTest, OnlineHelp)
{
    // Folder and page are joined by one slash and the backslashes of both are turned: C:\Hilfe and
    // x\y.htm give C:/Hilfe/x/y.htm.
    EXPECT_EQ(_Online_Hilfe_Adresse(QStringLiteral("C:\\Hilfe"), QStringLiteral("x\\y.htm")),
              QStringLiteral("C:/Hilfe/x/y.htm"));
    // No help folder is set at this point, which is a refusal with a reason.
    const TErgebnis<> r = m_dg->_Online_Hilfe_Oeffnen(QStringLiteral("start.htm"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es ist kein Pfad zur Online-Hilfe eingetragen!"));
    EXPECT_EQ(m_boxen->count(), 0);

    Hilfe_Verzeichnis = QStringLiteral("https://hilfe.example.de/mv");
    // An empty page name counts as done: nothing is opened and no refusal comes back, even with a
    // help folder set.
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_Online_Hilfe_Oeffnen(QString())));
    EXPECT_TRUE(m_starter->urls.isEmpty());
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_Online_Hilfe_Oeffnen(QStringLiteral("auftrag\\kopf.htm"))));
    ASSERT_EQ(m_starter->urls.size(), 1);
    EXPECT_EQ(m_starter->urls.last().toString(), QStringLiteral("https://hilfe.example.de/mv/auftrag/kopf.htm"));
}

// Each step mends only the fault just refused, so the next check in the order is reached: grid,
// data source, data set, folder name, folder on disk, open data. Changing the order in the service
// changes which message the user sees first.
TEST_F(MailShellTest, GridExportChecksInOrder)
{
    mv::comp::TwowDBGrid grid;
    mv::db::DataSource quelle;
    mv::db::MemoryDataSet daten;
    // The table gets a field but is not opened, which keeps the last check of the order failing.
    daten.addFieldDef(QStringLiteral("NR"), mv::db::FieldType::Integer);
    const QString ordner = m_dir.filePath(QStringLiteral("export"));

    auto abgelehnt = [](const TErgebnis<bool>& r, const QString& text) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << text.toStdString();
        EXPECT_EQ(r.Meldung(), text);
    };
    abgelehnt(m_dg->_ExportGrid_Pruefen(nullptr, ordner), QStringLiteral("Es liegt kein Datengrid für den Datenexport vor."));
    abgelehnt(m_dg->_ExportGrid_Pruefen(&grid, ordner),
              QStringLiteral("Für den Export liegt keine Datenquelle (DataSource) vor."));
    grid.SetDataSource(&quelle);
    abgelehnt(m_dg->_ExportGrid_Pruefen(&grid, ordner), QStringLiteral("Für den Export liegt keine Datenquelle (DataSet) vor."));
    quelle.setDataSet(&daten);
    // Blanks and a trailing backslash leave no folder name, so this is refused as not given
    // instead of being asked about.
    abgelehnt(m_dg->_ExportGrid_Pruefen(&grid, QStringLiteral("  \\")), QStringLiteral("Das Export-Verzeichnis ist nicht angegeben."));

    // a missing folder is a question; nothing is made before the yes
    const TErgebnis<bool> frage = m_dg->_ExportGrid_Pruefen(&grid, ordner + QStringLiteral("\\"));
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    // The call passed the folder with a trailing backslash, while the question names it without
    // one.
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Das Export-Verzeichnis \"") + ordner
                                   + QStringLiteral("\" ist nicht vorhanden. Möchten Sie das Verzeichnis für den "
                                                    "Export jetzt erstellen?"));
    EXPECT_FALSE(QFileInfo::exists(ordner));

    // With the yes the folder is made before the data source is checked for being open, so it
    // exists afterwards although the export is refused.
    abgelehnt(m_dg->_ExportGrid_Pruefen(&grid, ordner, true), QStringLiteral("Die Datenquelle ist nicht geöffnet."));
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    EXPECT_EQ(m_boxen->count(), 0);
}

// The export dialogs are handed in by the main program: a memory table goes
// to its own dialog, a grid's answer comes back, a dialog's error is
// answered; without the dialogs (a fault of the program's composition) an
// export answers the missing dialog's name and does nothing, no box opens.
TEST_F(MailShellTest, ExportsGoToTheHandedInDialogs)
{
    mv::comp::TwowDBGrid grid;
    mv::db::MemoryDataSet tabelle;
    mv::db::DataSet* gesehen = nullptr;
    // Each data handler adds its letter to wege, so the final "M" shows that the memory table went
    // to its own dialog once and not to the general one as well.
    QString betreff, wege;

    const TErgebnis<bool> ohneGrid = m_dg->_ExportGrid(&grid, QStringLiteral("/tmp"));
    EXPECT_EQ(ohneGrid.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ohneGrid.Meldung(),
              QStringLiteral("Der Programmteil „_ExportGrid“ ist in diesem Programm nicht enthalten."));
    // The name in the message is that of the memory table's dialog: the kind of data set is told
    // apart before the missing dialog is noticed.
    const TErgebnis<> ohneTabelle = m_dg->_Daten_Exportieren(&tabelle, QStringLiteral("x"));
    EXPECT_EQ(ohneTabelle.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ohneTabelle.Meldung(),
              QStringLiteral("Der Programmteil „_MemTable_Exportieren“ ist in diesem Programm nicht enthalten."));
    EXPECT_EQ(m_boxen->count(), 0);

    Exportdialoge().Daten = [&](mv::db::DataSet* d, const QString& b) {
        wege += QLatin1Char('D');
        gesehen = d;
        betreff = b;
    };
    Exportdialoge().MemTable = [&](mv::db::MemoryDataSet* d, const QString& b) {
        wege += QLatin1Char('M');
        gesehen = d;
        betreff = b;
    };
    // The handler answers true only for the grid of this test, so a true result also shows that
    // the right grid was passed on. An empty folder makes it throw, for the error case below.
    Exportdialoge().Grid = [&](mv::comp::TwowCustomDBGrid* g, const QString& v) {
        if (v.isEmpty())
            throw std::runtime_error("kein Ordner");
        return g == &grid;
    };
    EXPECT_TRUE(m_dg->_Daten_Exportieren(&tabelle, QStringLiteral("Artikel")).ok());
    EXPECT_EQ(wege, QStringLiteral("M"));
    EXPECT_EQ(gesehen, &tabelle);
    EXPECT_EQ(betreff, QStringLiteral("Artikel"));
    // wertOder(false) turns an answer without a value into false, so a failure cannot pass as a
    // finished export.
    EXPECT_TRUE(m_dg->_ExportGrid(&grid, QStringLiteral("/tmp")).wertOder(false));
    // the dialog's error is the answer (the window shows it), not a report here
    const TErgebnis<bool> fehler = m_dg->_ExportGrid(&grid, QString());
    EXPECT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehler.Meldung(), QStringLiteral("Fehler beim Exportieren"));
    // The text of the exception ends up in Detail(), while the message stays a general sentence.
    EXPECT_EQ(fehler.Detail(), QStringLiteral("kein Ordner"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(MailShellTest, CadViewerIsTriedOnce)
{
    QWidget panel;
    // The pointer starts out non-null, so that the failed call is seen to set it to null.
    QWidget* viewer = &panel;
    EXPECT_FALSE(m_dg->_CADViewer_Erzeugen(nullptr, &panel, viewer, false));
    EXPECT_EQ(viewer, nullptr);
    // The status remembers the outcome: 0 allows a try, 1 means a viewer was made, 2 means the try
    // failed.
    EXPECT_EQ(m_dg->CADViewer_Status, 2);
    int versuche = 0;
    _CADViewer_Fabrik_Setzen([&versuche](QWidget*, QWidget* p) {
        ++versuche;
        return new QWidget(p);
    });
    // A working factory is registered by now, but status 2 blocks the call before it reaches the
    // factory; versuche therefore stays 0.
    EXPECT_FALSE(m_dg->_CADViewer_Erzeugen(nullptr, &panel, viewer, false));
    EXPECT_EQ(versuche, 0);

    // Setting the status back to 0 is what allows another try.
    m_dg->CADViewer_Status = 0;
    EXPECT_TRUE(m_dg->_CADViewer_Erzeugen(nullptr, &panel, viewer, true));
    ASSERT_NE(viewer, nullptr);
    // The viewer is a child of the panel, which deletes it, so the test must not delete it itself.
    EXPECT_EQ(viewer->parentWidget(), &panel);
    EXPECT_EQ(m_dg->CADViewer_Status, 1);

    _CADViewer_Fabrik_Setzen(nullptr);
    m_dg->CADViewer_Status = 0;
    try {
        // Again there is no factory, as in the first call, but the last argument is true: the
        // failure now comes as an exception instead of false.
        m_dg->_CADViewer_Erzeugen(nullptr, &panel, viewer, true);
        // Reached only if the call returned normally; without it a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("CadView wird auf diesem System nicht unterstützt"));
    }
}

TEST_F(MailShellTest, CoordinatesFromTheSixthLine)
{
    TPunkt3D p;
    EXPECT_FALSE(m_dg->_Koordinaten_Aus_Datei(QString(), p));
    EXPECT_FALSE(m_dg->_Koordinaten_Aus_Datei(m_dir.filePath(QStringLiteral("fehlt.txt")), p));
    // A file of five lines has no sixth to read: that counts as success, with all three
    // coordinates 0.
    EXPECT_TRUE(m_dg->_Koordinaten_Aus_Datei(datei(QStringLiteral("fuenf.txt"), "1\n2\n3\n4\n5\n"), p));
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
    EXPECT_EQ(p.Z, 0);

    // The sixth line holds two blanks between the first numbers; they must not count as an empty
    // value, so 1.5, 2 and 3.25 land in X, Y and Z.
    const QString sechs = datei(QStringLiteral("sechs.txt"), "a\nb\nc\nd\ne\n1.5  2 3.25\n7\n");
    // A copy of the global settings, taken so that the change of the separator below can be undone
    // for later tests.
    mv::text::FormatSettings vorher = mv::text::formatSettings();
    EXPECT_TRUE(m_dg->_Koordinaten_Aus_Datei(sechs, p));
    EXPECT_DOUBLE_EQ(p.X, 1.5);
    EXPECT_DOUBLE_EQ(p.Y, 2);
    EXPECT_DOUBLE_EQ(p.Z, 3.25);

    mv::text::formatSettings().decimalSeparator = QLatin1Char('.');
    // The same file that was just read is refused once the decimal separator is a point: the
    // result depends on this global setting and not on the file alone.
    EXPECT_FALSE(m_dg->_Koordinaten_Aus_Datei(sechs, p));
    mv::text::formatSettings() = vorher;

    // a word that is no number: false, the ones before it stay
    EXPECT_FALSE(m_dg->_Koordinaten_Aus_Datei(datei(QStringLiteral("x.txt"), "\n\n\n\n\n4 x 5\n"), p));
    // The 4 before the bad word is kept. Y was 2 after the good read and is 0 now, so coordinates
    // of an earlier file do not linger in the point.
    EXPECT_DOUBLE_EQ(p.X, 4);
    EXPECT_EQ(p.Y, 0);
}

TEST_F(MailShellTest, RichEditStreamHoldsTheRtfAtPositionZero)
{
    QTextEdit edit;
    mv::richtext::setRtf(edit.document(), QStringLiteral("{\\rtf1\\ansi Grüße\\par}"));
    // The caller owns the returned buffer; the unique_ptr takes it over and deletes it.
    std::unique_ptr<QBuffer> b(m_dg->_RichEdit_Stream(&edit));
    // Reading starts at the current position, so a buffer left at its end after writing would give
    // the caller nothing.
    EXPECT_EQ(b->pos(), 0);
    const QByteArray inhalt = b->readAll();
    EXPECT_TRUE(inhalt.startsWith("{\\rtf1"));
    QTextEdit zurueck;
    // The stream is read back into a second document and the plain texts are compared, because the
    // written RTF need not match the source character by character.
    mv::richtext::setRtf(zurueck.document(), QString::fromLatin1(inhalt));
    EXPECT_EQ(zurueck.toPlainText(), QStringLiteral("Grüße"));
}
