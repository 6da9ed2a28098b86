// The archive service files the inbox's hand-overs into the archive.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "core/services/archiveingang.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/server/archivdienst.h"
#include "documents/archive/tests/archivtest.h"

namespace {

using ArchivDienst = archivtest::ArchivFixture;

QByteArray inhaltVon(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void schreibenNach(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << datei.toStdString();
    f.write(inhalt);
}

// a hand-over of number `nummer` as the program leaves it: the document and its index
void uebergabe(const QString& eingang, int nummer, const QByteArray& inhalt,
               const QString& name = QStringLiteral("Brief.pdf"))
{
    const QString dok = eingang + QStringLiteral("/{MV_%1}").arg(nummer) + name;
    schreibenNach(dok, inhalt);
    TDMSIndexDaten x;
    x.Erstellt_Von_Name = QStringLiteral("demo");
    archiveingang::indexSchreiben(archiveingang::indexDatei(dok), x._Index_Text(true, false));
}

// waits (up to a generous limit) until the condition holds; false when it never did
template <typename F>
bool bis(F bedingung)
{
    const QDeadlineTimer frist(60000);
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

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
    EXPECT_EQ(m_dms->_Get_DMS_Dokument_Pfad(10234).wertOder(QString()), abgelegt.fileName());
}

// A mailed invoice's index gives the document's date with a time of day:
// the archive keeps that date, not the moment it files the document.
TEST_F(ArchivDienst, AMailedDocumentKeepsTheDateOfItsIndex)
{
    const QString dok = m_eingang + QStringLiteral("/{MV_20001}Rechnung_4712.pdf");
    schreibenNach(dok, "%PDF-1.4 Rechnung 4712");
    TDMSIndexDaten x;
    x.Erstellt_Von_Name = QStringLiteral("demo");
    x.Dokumenten_Name = x.DocName = QStringLiteral("{MV_20001}Rechnung_4712.pdf");
    x.Zeitwert = QDateTime(QDate(2026, 1, 15), QTime(0, 0));
    archiveingang::indexSchreiben(archiveingang::indexDatei(dok), x._Index_Text_Versand(QStringLiteral("A-RECH")));
    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 1) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(archivWert(QStringLiteral("select dok_zeit_wert from dokumente where nummer = 20001")).toDateTime(),
              QDateTime(QDate(2026, 1, 15), QTime(0, 0)));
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

// everything in the inbox was written by some user: a link (here to the
// service's own password file) or a special file is never read nor filed,
// and a link named "Fehler" never takes the failed hand-overs elsewhere
TEST_F(ArchivDienst, TakesOnlyRegularFilesOfTheInbox)
{
    const QString geheim = m_dir.filePath(QStringLiteral("dms.passwort"));
    const QByteArray passwort = inhaltVon(geheim);
    const QString draussen = m_dir.filePath(QStringLiteral("Draussen"));
    QDir().mkpath(draussen);
    schreibenNach(draussen + QStringLiteral("/{MV_33}c.idx_dms"), "bleibt");
    {
        TDMSIndexDaten x;
        archiveingang::indexSchreiben(draussen + QStringLiteral("/fremd.idx"), x._Index_Text(true, false));
    }
    const QString e = m_eingang + QLatin1Char('/');
    // 31: the document a link to the password file
    QFile::link(geheim, e + QStringLiteral("{MV_31}a.pdf"));
    archiveingang::indexSchreiben(e + QStringLiteral("{MV_31}a.idx_dms"), TDMSIndexDaten()._Index_Text(true, false));
    // 32: the index a link to an index text elsewhere
    schreibenNach(e + QStringLiteral("{MV_32}b.pdf"), "%PDF b");
    QFile::link(draussen + QStringLiteral("/fremd.idx"), e + QStringLiteral("{MV_32}b.idx_dms"));
    // 33: the document a pipe (a reader would wait on it for ever)
    ASSERT_EQ(::mkfifo(QFile::encodeName(e + QStringLiteral("{MV_33}c.pdf")).constData(), 0600), 0);
    archiveingang::indexSchreiben(e + QStringLiteral("{MV_33}c.idx_dms"), TDMSIndexDaten()._Index_Text(true, false));
    // 34: a dangling link as the document
    QFile::link(m_dir.filePath(QStringLiteral("nirgends.pdf")), e + QStringLiteral("{MV_34}d.pdf"));
    archiveingang::indexSchreiben(e + QStringLiteral("{MV_34}d.idx_dms"), TDMSIndexDaten()._Index_Text(true, false));
    // 36: the document a second name of the password file
    ASSERT_EQ(::link(QFile::encodeName(geheim).constData(), QFile::encodeName(e + QStringLiteral("{MV_36}f.pdf")).constData()), 0);
    archiveingang::indexSchreiben(e + QStringLiteral("{MV_36}f.idx_dms"), TDMSIndexDaten()._Index_Text(true, false));
    // and "Fehler" a link to a folder outside
    QFile::link(draussen, e + QStringLiteral("Fehler"));
    // 35: a regular hand-over is filed as ever
    uebergabe(m_eingang, 35, "%PDF echt");

    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 1) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(archivWert(QStringLiteral("select list(nummer) from dokumente")).toString(), QStringLiteral("35"));
    EXPECT_EQ(inhaltVon(m_archiv + QStringLiteral("/Allgemein/35__Brief.pdf")), QByteArray("%PDF echt"));
    EXPECT_EQ(QDir(m_archiv + QStringLiteral("/Allgemein")).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("35__Brief.pdf")});
    const QString protokoll = dienst.Protokoll.join(QLatin1Char('\n'));
    EXPECT_FALSE(protokoll.contains(QString::fromUtf8(passwort.trimmed()))) << protokoll.toStdString();
    // the refused entries lie in the inbox's own "Fehler", the links as links
    const QString fehler = m_eingang + QStringLiteral("/Fehler");
    EXPECT_FALSE(QFileInfo(fehler).isSymLink());
    for (const char* n : {"{MV_31}a.pdf", "{MV_31}a.idx_dms", "{MV_32}b.idx_dms", "{MV_33}c.pdf", "{MV_33}c.idx_dms",
                          "{MV_34}d.pdf", "{MV_34}d.idx_dms", "{MV_36}f.pdf", "{MV_36}f.idx_dms"}) {
        const QFileInfo f(fehler + QLatin1Char('/') + QLatin1String(n));
        EXPECT_TRUE(f.exists() || f.isSymLink()) << n;
        EXPECT_TRUE(protokoll.contains(QLatin1String(n).left(7))) << n;   // the hand-over is logged
    }
    EXPECT_TRUE(QFileInfo(fehler + QStringLiteral("/{MV_31}a.pdf")).isSymLink());
    // nothing outside was touched
    EXPECT_EQ(inhaltVon(geheim), passwort);
    EXPECT_EQ(QDir(draussen).entryList(QDir::Files), (QStringList{QStringLiteral("fremd.idx"), QStringLiteral("{MV_33}c.idx_dms")}));
    EXPECT_EQ(inhaltVon(draussen + QStringLiteral("/{MV_33}c.idx_dms")), QByteArray("bleibt"));
    // a document whose index was refused waits for an index, as any other
    EXPECT_EQ(QDir(m_eingang).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("{MV_32}b.pdf")});
}

// a hand-over filed already (a pass that ended after its commit, before it
// cleared the inbox) is recognised by its number: its copy leaves the inbox
// and the filed document stays; another document under that number is refused
TEST_F(ArchivDienst, AHandOverFiledTwiceKeepsTheFiledDocument)
{
    uebergabe(m_eingang, 41, "%PDF eins");
    {
        TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
        ASSERT_EQ(dienst.Durchlauf(), 1) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    }
    const QString abgelegt = m_archiv + QStringLiteral("/Allgemein/41__Brief.pdf");
    ASSERT_EQ(inhaltVon(abgelegt), QByteArray("%PDF eins"));
    const QString dok = m_eingang + QStringLiteral("/{MV_41}Brief.pdf");
    const struct {
        const char* fall;
        QByteArray dokument;   // empty: the index alone is left
        bool fehler;           // goes to "Fehler"
    } faelle[] = {
        {"the same hand-over again", "%PDF eins", false},
        {"its index alone", QByteArray(), false},
        {"another document under the number", "%PDF fremd", true},
    };
    for (const auto& f : faelle) {
        QDir(m_eingang + QStringLiteral("/Fehler")).removeRecursively();
        if (!f.dokument.isEmpty())
            schreibenNach(dok, f.dokument);
        TDMSIndexDaten x;
        x.Erstellt_Von_Name = QStringLiteral("demo");
        archiveingang::indexSchreiben(archiveingang::indexDatei(dok), x._Index_Text(true, false));
        TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
        dienst.Durchlauf();
        EXPECT_EQ(inhaltVon(abgelegt), QByteArray("%PDF eins")) << f.fall;
        EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty()) << f.fall;
        EXPECT_EQ(QDir(m_eingang + QStringLiteral("/Fehler")).entryList(QDir::Files).size(),
                  f.fehler ? 2 : 0) << f.fall;
        EXPECT_EQ(archivWert(QStringLiteral("select count(*) || dok_name from dokumente where nummer = 41 group by dok_name")).toString(),
                  QStringLiteral("1Brief.pdf")) << f.fall;
    }
}

// the service killed at any moment of its passes and started again: every
// document filed once, each row with its file
// A document (its class and duplicate key) is filed once per version: the
// same version again, also a PDF rendered anew (other times, ids and offsets),
// only leaves the inbox; a changed one becomes the next version of the filed
// one; a class named by its abbreviation (an e-mailed invoice names "A-RECH"
// with the class number 1) is that class.
TEST_F(ArchivDienst, ADocumentIsFiledOncePerVersion)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, sub_dir) values (2, 'Rechnung', "
                              "'A-RECH', 'Rechnung')"));
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, sub_dir) values (6, 'Angebot', "
                              "'ANGEBOT', 'Angebot')"));
    const auto pdf = [](const char* seite, const char* zeit, const char* id) {
        return QByteArray("%PDF-1.4\n1 0 obj << /CreationDate (D:") + zeit + ") /ModDate (D:" + zeit
               + ") >> endobj\n2 0 obj << /Length 12 >> stream\n" + seite + "\nendstream endobj\nxref\n0 3\n000000"
               + zeit + " 65535 f \ntrailer << /ID [<" + id + "><" + id + ">] >>\nstartxref\n" + zeit + "\n%%EOF\n";
    };
    const struct Fall {
        const char* was;
        int nummer;
        const char* kuerzel;
        int klasse;
        const char* duplikat;
        QByteArray inhalt;
        int dokumente;      // current documents of the key afterwards
        int fassungen;      // rows of the key afterwards
    } faelle[] = {
        {"printed", 101, "", 2, "36003", pdf("Seite 1", "20261218101010", "AAAA"), 1, 1},
        {"the same bytes", 102, "", 2, "36003", pdf("Seite 1", "20261218101010", "AAAA"), 1, 1},
        {"rendered anew", 103, "A-RECH", 1, "36003", pdf("Seite 1", "20261218121212", "BBBB"), 1, 1},
        {"changed", 104, "A-RECH", 1, "36003", pdf("Seite 2", "20261218131313", "CCCC"), 1, 2},
        {"another class", 105, "ANGEBOT", 1, "36003", pdf("Seite 1", "20261218101010", "AAAA"), 2, 3},
        {"no key", 106, "", 2, "", pdf("Seite 1", "20261218101010", "AAAA"), 3, 4},
    };
    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString dok = m_eingang + QStringLiteral("/{MV_%1}Rechnung_36003.pdf").arg(f.nummer);
        schreibenNach(dok, f.inhalt);
        TDMSIndexDaten x;
        x.Erstellt_Von_Name = QStringLiteral("demo");
        x.Dokument_Typ_Nr = f.klasse;
        x.Dokument_Nr_Duplikat_Check = QString::fromLatin1(f.duplikat);
        const QString text = *f.kuerzel ? x._Index_Text_Versand(QString::fromLatin1(f.kuerzel)) : x._Index_Text(true, false);
        archiveingang::indexSchreiben(archiveingang::indexDatei(dok), text);
        dienst.Durchlauf();
        EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty()) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(archivWert(QStringLiteral("select count(*) from dokumente where version_aktuell = 'J' and "
                                            "(dok_nr_duplikat_check = '36003' or nummer > 105)"))
                      .toInt(),
                  f.dokumente);
        EXPECT_EQ(archivWert(QStringLiteral("select count(*) from dokumente")).toInt(), f.fassungen);
    }
    // the changed one is the next version of the printed one, in the invoice class
    EXPECT_EQ(archivWert(QStringLiteral("select nummer_dok_typ || '|' || version_stamm_nummer || '|' || "
                                        "version_vorgaenger_nummer || '|' || version_zaehler || '|' || version_aktuell "
                                        "from dokumente where nummer = 104"))
                  .toString(),
              QStringLiteral("2|101|101|2|J"));
    EXPECT_EQ(archivWert(QStringLiteral("select version_aktuell from dokumente where nummer = 101")).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(archivWert(QStringLiteral("select nummer_dok_typ from dokumente where nummer = 105")).toInt(), 6);
}

TEST_F(ArchivDienst, KillsDuringPassesLoseNoFiledDocument)
{
    const int anzahl = 40;
    for (int n = 1; n <= anzahl; ++n)
        uebergabe(m_eingang, 100 + n, "%PDF " + QByteArray::number(n) + QByteArray(20000, 'x'));
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst");
    for (int versuch = 0; versuch < 8; ++versuch) {
        QProcess p;
        p.start(programm, {QStringLiteral("--ini"), m_ini, QStringLiteral("--intervall"), QStringLiteral("1")});
        ASSERT_TRUE(p.waitForStarted());
        // killed at a moment that moves on with every start
        QThread::msleep(static_cast<unsigned long>(150 + 130 * versuch));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
        // the same hand-overs put back, as a crash before the inbox was cleared leaves them
        for (int n = 1 + versuch; n <= anzahl; n += 7)
            if (!QFileInfo::exists(archiveingang::indexDatei(m_eingang + QStringLiteral("/{MV_%1}Brief.pdf").arg(100 + n))))
                uebergabe(m_eingang, 100 + n, "%PDF " + QByteArray::number(n) + QByteArray(20000, 'x'));
    }
    QProcess p;
    p.start(programm, {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty()) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_eingang + QStringLiteral("/Fehler")));
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) from dokumente")).toInt(), anzahl);
    for (int n = 1; n <= anzahl; ++n)
        EXPECT_EQ(inhaltVon(m_archiv + QStringLiteral("/Allgemein/%1__Brief.pdf").arg(100 + n)),
                  "%PDF " + QByteArray::number(n) + QByteArray(20000, 'x'))
            << n;
}

// one service per inbox: a second start ends at once with a message; the
// running one ends on SIGTERM and on SIGINT with status 0
TEST_F(ArchivDienst, OneServicePerInboxEndedByItsStopSignals)
{
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst");
    int nummer = 60;
    for (const int signal : {SIGTERM, SIGINT}) {
        QProcess erster;
        erster.start(programm, {QStringLiteral("--ini"), m_ini, QStringLiteral("--intervall"), QStringLiteral("1")});
        ASSERT_TRUE(erster.waitForStarted());
        // it runs once it filed a hand-over
        uebergabe(m_eingang, ++nummer, "%PDF");
        const QString abgelegt = m_archiv + QStringLiteral("/Allgemein/%1__Brief.pdf").arg(nummer);
        ASSERT_TRUE(bis([&] { return QFileInfo::exists(abgelegt); })) << erster.readAllStandardError().toStdString();

        for (const QStringList& art : {QStringList{QStringLiteral("--einmal")}, QStringList{}}) {
            QProcess zweiter;
            zweiter.start(programm, QStringList{QStringLiteral("--ini"), m_ini} + art);
            ASSERT_TRUE(zweiter.waitForFinished(60000));
            EXPECT_EQ(zweiter.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(zweiter.exitCode(), 0);
            EXPECT_TRUE(QString::fromUtf8(zweiter.readAllStandardError())
                            .contains(QStringLiteral("Der Archivdienst läuft für den Dokumenteneingang ")));
        }

        ::kill(static_cast<pid_t>(erster.processId()), signal);
        ASSERT_TRUE(erster.waitForFinished(60000)) << "signal " << signal;
        EXPECT_EQ(erster.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(erster.exitCode(), 0) << "signal " << signal;
        EXPECT_TRUE(QString::fromUtf8(erster.readAllStandardError()).contains(QStringLiteral("Der Archivdienst endet.")));
    }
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
