// Check-out and check-in of archive documents: the archive database's
// routines, the copies in the check-out folder, giving back, the folder
// deletion's limits and a write check-in filed as the next version.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/data/testing/werterledigt.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/archiveingang.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/server/archivdienst.h"
#include "documents/archive/tests/archivtest.h"

namespace {

class CheckOut : public archivtest::ArchivFixture {
protected:
    void SetUp() override
    {
        ArchivFixture::SetUp();
        Anmeldename = QStringLiteral("TESTER");
        m_wurzel = m_dir.filePath(QStringLiteral("CheckOut"));
        QDir().mkpath(m_wurzel);
        QFile f(m_ini);
        f.open(QIODevice::Append);
        f.write(("[DMS_CHECKIN_CHECKOUT]\r\nDIR=" + m_wurzel + "\r\n").toUtf8());
        f.close();
        archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
        dokument(7, QStringLiteral("Plan.txt"), "Fassung 1");
        m_dms->NeueNummer = [this] { return m_nummer++; };
    }

    // an archived document: its row and its file
    void dokument(int nummer, const QString& name, const QByteArray& inhalt)
    {
        archivExec(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                  "dok_extension, dok_sub_dir, version_stamm_nummer, version_zaehler, version_aktuell) "
                                  "values (%1, 2, 4711, '%2', '.TXT', 'Zeichnung', %1, 1, 'J')")
                       .arg(nummer)
                       .arg(name));
        QDir().mkpath(m_archiv + QStringLiteral("/Zeichnung"));
        QFile f(m_archiv + QStringLiteral("/Zeichnung/") + QString::number(nummer) + QStringLiteral("__") + name);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
    }

    // the check-in in its two steps, as the archive window runs it: the
    // index data read, each shown in the indexing dialog (m_dms->Indexieren),
    // then the check-in of those confirmed; what the user is told of both
    QList<TErgebnis<>> einchecken()
    {
        QList<TCheckInVorlage> vorlagen, indexiert;
        QList<TErgebnis<>> gesagt = m_dms->_CheckIn_Vorbereiten(vorlagen);
        for (const TCheckInVorlage& v : std::as_const(vorlagen))
            if (m_dms->indexieren(*v.Daten))
                indexiert << v;
        gesagt << m_dms->_Dokumente_Einchecken(indexiert);
        return gesagt;
    }
    QString checkOutZeile(int nummer, const char* spalten = "checkout_art || '|' || geloescht")
    {
        return archivWert(QStringLiteral("select %1 from dokumente_checkout where nummer = %2")
                              .arg(QLatin1String(spalten))
                              .arg(nummer))
            .toString();
    }

    QString m_wurzel;
    int m_nummer = 500;
};

// a user's own connection to the archive database with one open
// transaction, as the program holds it while it checks a document out
class Sitzung {
public:
    explicit Sitzung(const QString& datenbank)
    {
        m_db.setDatabaseName(datenbank);
        m_db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                        QStringLiteral("lc_ctype=WIN1252")});
        m_db.open();
        m_t.setDefaultDatabase(&m_db);
        m_t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    // what was not committed is rolled back with the guard
    ~Sitzung() { m_ta.reset(); }
    // the first row of the statement, its columns joined by "|"
    QString zeile(const QString& sql)
    {
        if (!m_ta)
            m_ta.emplace(&m_t, TransaktionsBeginn::Neu);
        mv::db::Statement s(&m_db, &m_t);
        s.setSql(sql);
        s.execQuery();
        QStringList w;
        if (!s.eof())
            for (int i = 0; i < s.fieldCount(); ++i)
                w << s.field(i).value().toString().trimmed();
        s.close();
        return w.join(QLatin1Char('|'));
    }
    void festschreiben()
    {
        m_ta->festschreiben();
        m_ta.reset();
    }
    void zuruecknehmen()
    {
        m_ta->zuruecknehmen();
        m_ta.reset();
    }

private:
    mv::db::Database m_db;
    mv::db::Transaction m_t;
    std::optional<TransaktionsWaechter> m_ta;
};

TEST_F(CheckOut, TheArchiveRoutinesDecideCheckOuts)
{
    dokument(8, QStringLiteral("Alt.txt"), "alt");
    archivExec(QStringLiteral("update dokumente set version_stamm_nummer = 7, version_zaehler = 0, version_aktuell = 'N' "
                              "where nummer = 8"));
    const QString aufruf = QStringLiteral("select O_IRESULT || '|' || trim(coalesce(O_CCHECKOUT_ART, '')) || '|' || "
                                          "coalesce(O_CCHECKOUT_DOKUMENT_NAME, '') from CHECKOUT_DOKUMENT_%1(%2, '%3', "
                                          "'/co/%3/%2', '')");
    const struct {
        const char* art;
        int dokument;
        const char* benutzer;
        const char* ergebnis;
    } faelle[] = {
        {"LESEN", 99, "tester", "0||"},                 // unknown document
        {"LESEN", 7, "  ", "1||"},                      // nobody
        {"LESEN", 7, "tester", "3|L|Plan.txt"},         // new read check-out
        {"LESEN", 7, " Tester ", "2|L|Plan.txt"},       // the same user's one again
        {"SCHREIBEN", 8, "tester", "1||"},              // not the current version
        {"SCHREIBEN", 7, "tester", "3|S|Plan.txt"},     // writing ends the read one
        {"SCHREIBEN", 7, "tester", "2|S|Plan.txt"},     // already out for writing
        {"SCHREIBEN", 7, "anna", "4||"},                // another user writes
        {"LESEN", 7, "anna", "3|L|Plan.txt"},           // reading stays possible
    };
    for (const auto& f : faelle)
        EXPECT_EQ(archivWert(aufruf.arg(QLatin1String(f.art)).arg(f.dokument).arg(QLatin1String(f.benutzer))).toString(),
                  QLatin1String(f.ergebnis))
            << f.art << ' ' << f.dokument << ' ' << f.benutzer;
    EXPECT_EQ(archivWert(QStringLiteral("select list(checkout_art || geloescht || user_name, ' ') from (select * from "
                                        "dokumente_checkout order by nummer)"))
                  .toString(),
              QStringLiteral("LJTESTER SNTESTER LNANNA"));
    EXPECT_EQ(archivWert(QStringLiteral("select O_IDOK_NR from GET_VERSIONDOKUMENT_AKTUELL(8)")).toInt(), 7);
    EXPECT_EQ(archivWert(QStringLiteral("select O_IDOK_NR from GET_VERSIONDOKUMENT_AKTUELL(99)")).toInt(), 99);
    EXPECT_EQ(archivWert(QStringLiteral("select O_CRESULT from CHECKOUT_SET_LAST_WRITE_TIME(1, current_timestamp)"))
                  .toString(),
              QStringLiteral("OK"));
    EXPECT_EQ(archivWert(QStringLiteral("select O_CRESULT from CHECKOUT_SET_LAST_WRITE_TIME(99, current_timestamp)"))
                  .toString(),
              QStringLiteral("NICHT_GEFUNDEN"));
    // the registration of a check-in: only the user's open write check-out of that document
    archivExec(QStringLiteral("update dokumente_checkout set version_info = 'neue Maße' where nummer = 2"));
    const struct {
        const char* aufruf;
        const char* ergebnis;
    } anmeldungen[] = {
        {"(3, 7, 'ANNA')", "-1|"},   // a read check-out
        {"(2, 8, 'TESTER')", "-1|"}, // another document
        {"(2, 7, 'anna')", "-1|"},   // another user
        {"(2, 7, ' tester')", "2|neue Maße"},
    };
    for (const auto& a : anmeldungen)
        EXPECT_EQ(archivWert(QStringLiteral("select o_inummer || '|' || o_ccheckoutinfo from dokumente_checkin_anmelden")
                             + QLatin1String(a.aufruf))
                      .toString(),
                  QString::fromUtf8(a.ergebnis))
            << a.aufruf;
    EXPECT_EQ(checkOutZeile(2, "checkin_angemeldet"), QStringLiteral("J"));
    // giving back ends a check-out once
    EXPECT_EQ(archivWert(QStringLiteral("select O_CCHECKIN_RESULT from CHECKIN_DOKUMENT_LESEN(3, 'j')")).toString(),
              QStringLiteral("OK"));
    EXPECT_EQ(archivWert(QStringLiteral("select O_CCHECKIN_RESULT from CHECKIN_DOKUMENT_LESEN(3, 'N')")).toString(),
              QStringLiteral("NICHT_GEFUNDEN"));
    EXPECT_EQ(checkOutZeile(3, "geloescht || checkin_verworfen"), QStringLiteral("JJ"));
}

// two users asking for the write check-out of one document at once: one
// holds it, the other is told so (and by whom once the holder's check-out
// is committed); a holder that gives up leaves it to the next
TEST_F(CheckOut, OnlyOneOfTwoWriteCheckOutsAtOnceGetsTheDocument)
{
    const QString schreiben =
        QStringLiteral("select O_IRESULT, O_CUSER_NAME from CHECKOUT_DOKUMENT_SCHREIBEN(7, '%1', '/co/%1/7', '')");
    Sitzung tester(m_archivDb), anna(m_archivDb), ben(m_archivDb);
    EXPECT_EQ(tester.zeile(schreiben.arg(QLatin1String("TESTER"))), QStringLiteral("3|TESTER"));
    // TESTER's check-out is not committed yet
    EXPECT_EQ(anna.zeile(schreiben.arg(QLatin1String("ANNA"))), QStringLiteral("4|"));
    anna.zuruecknehmen();
    tester.festschreiben();
    EXPECT_EQ(anna.zeile(schreiben.arg(QLatin1String("ANNA"))), QStringLiteral("4|TESTER"));
    anna.festschreiben();
    // reading stays possible meanwhile
    EXPECT_EQ(ben.zeile(QStringLiteral("select O_IRESULT from CHECKOUT_DOKUMENT_LESEN(7, 'BEN', '/co/BEN/7', '')")),
              QStringLiteral("3"));
    ben.festschreiben();
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) || list(distinct user_name) from dokumente_checkout where "
                                        "checkout_art = 'S' and geloescht = 'N'"))
                  .toString(),
              QStringLiteral("1TESTER"));

    // a claim rolled back leaves the document free
    archivExec(QStringLiteral("update dokumente_checkout set geloescht = 'J'"));
    EXPECT_EQ(anna.zeile(schreiben.arg(QLatin1String("ANNA"))), QStringLiteral("3|ANNA"));
    EXPECT_EQ(ben.zeile(schreiben.arg(QLatin1String("BEN"))), QStringLiteral("4|"));
    anna.zuruecknehmen();
    EXPECT_EQ(ben.zeile(schreiben.arg(QLatin1String("BEN"))), QStringLiteral("3|BEN"));
    ben.festschreiben();

    // the module hands the holder's name to its caller
    TCheckOutData d;
    EXPECT_FALSE(m_dms->_Dokument_Auschecken(true, 7, true, 0, d));
    EXPECT_EQ(d.Status, 3);
    EXPECT_EQ(d.UserName, QStringLiteral("BEN"));
    EXPECT_TRUE(meldungen().isEmpty());
}

// the archive service meeting a row a check-out holds right now leaves the
// order in the inbox for its next pass, instead of failing it
TEST_F(CheckOut, TheServiceWaitsForARowACheckOutHolds)
{
    m_dms->Zwischenablage = {QStringLiteral("7")};
    m_dms->ZwischenablageModus = 2;   // moving it
    m_dms->ZwischenablageZiel = 9;
    const QString order = m_eingang + QStringLiteral("/{MV_1}ReOrgFileName.org_dms");
    archiveingang::indexSchreiben(order, m_dms->_Reorg_Text());
    Sitzung anna(m_archivDb);
    EXPECT_EQ(anna.zeile(QStringLiteral("select O_IRESULT from CHECKOUT_DOKUMENT_SCHREIBEN(7, 'ANNA', '/co/ANNA/7', '')")),
              QStringLiteral("3"));
    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 0);
    EXPECT_TRUE(QFileInfo::exists(order));
    EXPECT_FALSE(QFileInfo::exists(m_eingang + QStringLiteral("/Fehler")));
    EXPECT_TRUE(dienst.Protokoll.join(QLatin1Char('\n')).contains(QStringLiteral("gesperrt {MV_1}ReOrgFileName.org_dms")));
    anna.festschreiben();
    EXPECT_EQ(dienst.Durchlauf(), 1) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(archivWert(QStringLiteral("select dok_gruppe_nummer from dokumente where nummer = 7")).toInt(), 9);
}

// The indexing dialog comes before anything is registered; a version another
// user checked in while it was open is not put over by the check-in, which
// refuses it with the copy kept.
TEST_F(CheckOut, ACheckInRefusesWhenAnotherUserCheckedInWhileTheIndexWasEdited)
{
    TCheckOutData s;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 7, true, 0, s));
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    m_dms->_CheckIn_Vormerken(s.CheckOutNumber, false);
    QList<TCheckInVorlage> vorlagen;
    EXPECT_TRUE(m_dms->_CheckIn_Vorbereiten(vorlagen).isEmpty());
    ASSERT_EQ(vorlagen.size(), 1);
    EXPECT_EQ(vorlagen.first().CheckOutNr, s.CheckOutNumber);
    EXPECT_EQ(vorlagen.first().Daten->Gruppe_Nr, 4711);
    // the dialog is open: nothing registered yet
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "checkin_angemeldet || geloescht"), QStringLiteral("NN"));
    // meanwhile another user's version becomes the current one
    dokument(8, QStringLiteral("Plan.txt"), "Fassung von Anna");
    archivExec(QStringLiteral("update dokumente set version_stamm_nummer = 7, version_zaehler = 2, "
                              "version_vorgaenger_nummer = 7 where nummer = 8"));
    archivExec(QStringLiteral("update dokumente set version_aktuell = 'N' where nummer = 7"));

    const QList<TErgebnis<>> gesagt = m_dms->_Dokumente_Einchecken(vorlagen);
    ASSERT_EQ(gesagt.size(), 1);
    EXPECT_EQ(gesagt.first().art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(gesagt.first().Meldung(),
              QStringLiteral("Das Dokument \"Plan.txt\" wurde inzwischen von einem anderen Benutzer "
                             "eingecheckt.\r\n\r\nIhre Fassung wird nicht darüber abgelegt; sie bleibt im CheckOut-Verzeichnis:\r\n\r\n")
                  + kopie);
    EXPECT_TRUE(QFileInfo(kopie).isFile());
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "checkin_angemeldet || geloescht"), QStringLiteral("NN"));
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// a check-in of a version that is no longer the current one (another was
// filed since its check-out) never goes over it: the registration refuses
// it, with a message and the copy kept, and the archive service files none
TEST_F(CheckOut, AStaleCheckInNeverSupersedesTheNewerVersion)
{
    TCheckOutData s;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 7, true, 0, s));
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    // meanwhile another version became current (by a second write check-out the old routine let through)
    dokument(8, QStringLiteral("Plan.txt"), "Fassung von Anna");
    archivExec(QStringLiteral("update dokumente set version_stamm_nummer = 7, version_zaehler = 2, "
                              "version_vorgaenger_nummer = 7 where nummer = 8"));
    archivExec(QStringLiteral("update dokumente set version_aktuell = 'N' where nummer = 7"));

    EXPECT_EQ(archivWert(QStringLiteral("select o_inummer from dokumente_checkin_anmelden(%1, 7, 'TESTER')")
                             .arg(s.CheckOutNumber))
                  .toInt(),
              -2);
    m_dms->Indexieren = [](TDMSIndexDaten&) { return true; };
    m_dms->_CheckIn_Vormerken(s.CheckOutNumber, false);
    const QList<TErgebnis<>> gesagt = einchecken();
    ASSERT_EQ(gesagt.size(), 1);
    EXPECT_EQ(gesagt.last().art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(gesagt.last().Meldung().startsWith(
        QStringLiteral("Das Dokument \"Plan.txt\" wurde inzwischen in einer neueren Version abgelegt.")));
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_TRUE(QFileInfo(kopie).isFile());
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "checkin_angemeldet || geloescht"), QStringLiteral("NN"));
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());

    // registered before the other version was filed: the service refuses the filing
    archivExec(QStringLiteral("update dokumente_checkout set checkin_angemeldet = 'J' where nummer = %1")
                   .arg(s.CheckOutNumber));
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_name, version_stamm_nummer, version_zaehler) values "
                              "(600, 'Plan.txt', 600, 1)"));
    EXPECT_EQ(archivWert(QStringLiteral("select O_IVERSION_ZAEHLER from CHECKIN_VERSION_ABLEGEN(600, %1)")
                             .arg(s.CheckOutNumber))
                  .toInt(),
              -1);
    EXPECT_EQ(archivWert(QStringLiteral("select list(nummer || ':' || version_aktuell, ' ') from (select * from "
                                        "dokumente where nummer in (7, 8) order by nummer)"))
                  .toString(),
              QStringLiteral("7:N 8:J"));
    EXPECT_EQ(archivWert(QStringLiteral("select O_IDOK_NR from GET_VERSIONDOKUMENT_AKTUELL(7)")).toInt(), 8);
}

TEST_F(CheckOut, AVersionIsFiledOnlyForARegisteredCheckIn)
{
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_name, version_stamm_nummer, version_zaehler) values "
                              "(600, 'Plan.txt', 600, 1)"));
    // not registered: nothing changes
    EXPECT_EQ(archivWert(QStringLiteral("select O_IRESULT from CHECKOUT_DOKUMENT_SCHREIBEN(7, 'TESTER', '/x', '')")).toInt(), 3);
    EXPECT_EQ(archivWert(QStringLiteral("select O_IVERSION_ZAEHLER from CHECKIN_VERSION_ABLEGEN(600, 1)")).toInt(), 0);
    archivExec(QStringLiteral("update dokumente_checkout set checkin_angemeldet = 'J'"));
    EXPECT_EQ(archivWert(QStringLiteral("select O_IVERSION_ZAEHLER from CHECKIN_VERSION_ABLEGEN(600, 1)")).toInt(), 2);
    EXPECT_EQ(archivWert(QStringLiteral("select list(nummer || ':' || version_stamm_nummer || ':' || "
                                        "coalesce(version_vorgaenger_nummer, 0) || ':' || version_zaehler || ':' || "
                                        "version_aktuell, ' ') from (select * from dokumente order by nummer)"))
                  .toString(),
              QStringLiteral("7:7:0:1:N 600:7:7:2:J"));
    EXPECT_EQ(checkOutZeile(1), QStringLiteral("S|J"));
    EXPECT_EQ(archivWert(QStringLiteral("select O_IDOK_NR from GET_VERSIONDOKUMENT_AKTUELL(7)")).toInt(), 600);
    // the ended check-out files no second version
    EXPECT_EQ(archivWert(QStringLiteral("select O_IVERSION_ZAEHLER from CHECKIN_VERSION_ABLEGEN(600, 1)")).toInt(), 0);
}

TEST_F(CheckOut, ReadingGivesAReadOnlyCopyAndWritingAWritableOne)
{
    TCheckOutData d;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 7, true, 0, d));
    EXPECT_EQ(d.Status, 4);
    EXPECT_EQ(d.KindText, QStringLiteral("Lesen"));
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    EXPECT_EQ(QDir::cleanPath(d.CheckOutFolder + QLatin1Char('/') + d.CheckOutName), kopie);
    ASSERT_TRUE(QFileInfo(kopie).isFile());
    EXPECT_FALSE(QFileInfo(kopie).permissions() & QFileDevice::WriteOwner);
    EXPECT_FALSE(checkOutZeile(d.CheckOutNumber, "dok_last_write_time").isEmpty());
    ASSERT_EQ(m_dms->kbmMemTbl_CheckOut_List().size(), 1);
    EXPECT_EQ(m_dms->kbmMemTbl_CheckOut_List().first().CHECKOUT_ART, QStringLiteral("L"));

    // the same again: the existing check-out, nothing new
    TCheckOutData wieder;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 7, true, 0, wieder));
    EXPECT_EQ(wieder.Status, 2);
    EXPECT_EQ(wieder.CheckOutNumber, d.CheckOutNumber);

    // writing replaces the read copy by a writable one
    TCheckOutData s;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 7, true, 0, s));
    EXPECT_EQ(s.Status, 5);
    EXPECT_TRUE(QFileInfo(kopie).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(checkOutZeile(d.CheckOutNumber), QStringLiteral("L|J"));
    ASSERT_EQ(m_dms->kbmMemTbl_CheckOut_List().size(), 1);
    EXPECT_EQ(m_dms->kbmMemTbl_CheckOut_List().first().NUMMER, s.CheckOutNumber);
    EXPECT_TRUE(meldungen().isEmpty());

    // another user is refused without a word
    Anmeldename = QStringLiteral("ANNA");
    TCheckOutData anna;
    EXPECT_FALSE(m_dms->_Dokument_Auschecken(true, 7, true, 0, anna));
    EXPECT_EQ(anna.Status, 3);
    EXPECT_TRUE(meldungen().isEmpty());
    // the module itself never opens a box
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(CheckOut, ACheckOutWithoutCopyIsGivenBack)
{
    // the archive file is missing
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_name, dok_sub_dir, version_aktuell) values "
                              "(9, 'Weg.txt', 'Zeichnung', 'J')"));
    TCheckOutData d;
    const TErgebnis<> weg = m_dms->_Dokument_Auschecken(false, 9, true, 0, d);
    EXPECT_FALSE(d.Success);
    EXPECT_EQ(weg.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Das Dokument \"Weg.txt\" liegt im Archiv nicht vor.\r\n\r\nDas "
                                            "Dokument \"Weg.txt\" kann nicht auschecked werden."));
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(checkOutZeile(d.CheckOutNumber, "geloescht || checkin_verworfen"), QStringLiteral("JJ"));

    // a copy is there already and the user keeps it
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    QDir().mkpath(QFileInfo(kopie).absolutePath());
    {
        QFile f(kopie);
        f.open(QIODevice::WriteOnly);
        f.write("meine Notizen");
    }
    // the question is the answer, asked with no check-out held (given back)
    TCheckOutData s;
    const TErgebnis<> frage = m_dms->_Dokument_Auschecken(true, 7, true, 0, s);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(frage.Meldung().startsWith(QStringLiteral("Im CheckOut-Verzeichnis existiert bereits ein Dokument:")));
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_FALSE(s.Success);
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber), QStringLiteral("S|J"));
    {
        QFile f(kopie);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), QByteArray("meine Notizen"));
    }

    // called again with the user's yes: a new check-out overwrites the copy
    TCheckOutData ja;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 7, true, 0, ja, true));
    EXPECT_TRUE(ja.Success);
    EXPECT_NE(ja.CheckOutNumber, s.CheckOutNumber);
    EXPECT_EQ(checkOutZeile(ja.CheckOutNumber), QStringLiteral("S|N"));
    {
        QFile f(kopie);
        f.open(QIODevice::ReadOnly);
        EXPECT_NE(f.readAll(), QByteArray("meine Notizen"));
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(CheckOut, TheCheckOutFolderMustBeSetUp)
{
    EXPECT_TRUE(m_dms->_CheckOut_Verzeichnis_Pruefen());
    QDir(m_wurzel).removeRecursively();
    const TErgebnis<> fehlt = m_dms->_CheckOut_Verzeichnis_Pruefen();
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(fehlt.Meldung().startsWith(
        QStringLiteral("Das CheckIn-CheckOut-Verzeichnis ist nicht korrekt eingerichtet: \r\n\r\nVerzeichnis: ")
        + m_wurzel));
    iniSchreiben();
    const TErgebnis<> leer = m_dms->_CheckOut_Verzeichnis_Pruefen();
    EXPECT_EQ(leer.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(leer.Meldung().startsWith(QStringLiteral("Das CheckIn-CheckOut-Verzeichnis ist nicht eingerichtet.")));
    // answered, not told through the module's hooks, no box
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(CheckOut, FolderDeletionStaysBelowTheCheckOutFolder)
{
    m_dms->_DMS_Einstellungen_Lesen();
    ASSERT_TRUE(m_dms->_Verbinden(true));
    ASSERT_TRUE(mv::testing::erledigt(m_dms->_Verbinden(false)));
    const QString eigen = m_wurzel + QStringLiteral("/TESTER");
    const QString draussen = m_dir.filePath(QStringLiteral("Draussen"));
    QDir().mkpath(draussen);
    QDir().mkpath(eigen + QStringLiteral("/12"));
    QFile::link(draussen, eigen + QStringLiteral("/13"));
    const struct {
        QString ordner;
        bool ergebnis;
        const char* meldung;   // start of the error, empty: none
    } faelle[] = {
        {QStringLiteral(" "), false, "Das CheckOut-Verzeichnis darf nicht leer sein:"},
        {eigen + QStringLiteral("/"), false, "Verzeichnis ist das CheckOut-Hauptverzeichnis:"},
        {eigen + QStringLiteral("/12/../../x"), true, ""},   // missing: counts as deleted
        {eigen + QStringLiteral("/../../Draussen"), false, "Dokumentenverzeichnis ist dem CheckOut-Hauptverzeichnis"},
        {eigen + QStringLiteral("/13"), false, "Dokumentenverzeichnis ist dem CheckOut-Hauptverzeichnis"},
        {draussen, false, "Dokumentenverzeichnis ist dem CheckOut-Hauptverzeichnis"},
        {eigen + QStringLiteral("/12"), true, ""},
    };
    for (const auto& f : faelle) {
        m_meldungen.clear();
        const TErgebnis<> r = m_dms->_CheckOut_Verzeichnis_Loeschen(f.ordner);
        EXPECT_EQ(r.ok(), f.ergebnis) << f.ordner.toStdString();
        if (*f.meldung) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.ordner.toStdString();
            EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(f.meldung))) << r.Meldung().toStdString();
        }
        // the routine answers; it tells nobody itself
        EXPECT_TRUE(meldungen().isEmpty()) << f.ordner.toStdString();
    }
    EXPECT_TRUE(QFileInfo(draussen).isDir());
    EXPECT_TRUE(QFileInfo(eigen).isDir());
    EXPECT_FALSE(QFileInfo::exists(eigen + QStringLiteral("/12")));
}

TEST_F(CheckOut, ReadAndDiscardedCheckOutsAreGivenBack)
{
    dokument(8, QStringLiteral("Liste.txt"), "Liste");
    TCheckOutData l, s;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 8, true, 0, l));
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 7, true, 0, s));
    ASSERT_EQ(m_dms->kbmMemTbl_CheckOut_List().size(), 2);
    m_dms->_CheckIn_Vormerken(l.CheckOutNumber, false);
    m_dms->_CheckIn_Vormerken(s.CheckOutNumber, true);
    EXPECT_TRUE(einchecken().isEmpty());
    EXPECT_EQ(checkOutZeile(l.CheckOutNumber, "geloescht || checkin_verworfen"), QStringLiteral("JN"));
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "geloescht || checkin_verworfen"), QStringLiteral("JJ"));
    EXPECT_FALSE(QFileInfo::exists(m_wurzel + QStringLiteral("/TESTER/7")));
    EXPECT_FALSE(QFileInfo::exists(m_wurzel + QStringLiteral("/TESTER/8")));
    EXPECT_TRUE(m_dms->_CheckOut_Liste_Lesen());
    EXPECT_TRUE(m_dms->kbmMemTbl_CheckOut_List().isEmpty());
}

TEST_F(CheckOut, AWriteCheckInBecomesTheNextVersion)
{
    TCheckOutData s;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 7, true, 0, s));
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    {
        QFile f(kopie);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("Fassung 2");
    }
    ASSERT_TRUE(m_dms->_Set_Version_Info(s.CheckOutNumber, QStringLiteral("Maße geändert")));
    EXPECT_EQ(m_dms->_Get_Version_Info(s.CheckOutNumber).wertOder(QString()), QStringLiteral("Maße geändert"));

    // a cancelled indexing keeps the check-out as it was
    int gezeigt = 0;
    m_dms->Indexieren = [&](TDMSIndexDaten& x) {
        ++gezeigt;
        EXPECT_EQ(x.Gruppe_Nr, 4711);
        EXPECT_EQ(x.Dokument_Nr, -1);
        return false;
    };
    m_dms->_CheckIn_Vormerken(s.CheckOutNumber, false);
    // a cancelled indexing is nothing to tell
    EXPECT_TRUE(einchecken().isEmpty());
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "checkin_angemeldet || geloescht"), QStringLiteral("NN"));
    EXPECT_TRUE(QFileInfo(kopie).isFile());

    m_dms->Indexieren = [](TDMSIndexDaten&) { return true; };
    EXPECT_TRUE(einchecken().isEmpty());
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "checkin_angemeldet || geloescht"), QStringLiteral("JN"));
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_TRUE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_500}Plan.txt")));

    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    EXPECT_EQ(dienst.Durchlauf(), 1) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "geloescht"), QStringLiteral("J"));
    TDMSZeilen versionen;
    ASSERT_TRUE(m_dms->_Liste_Versionen_Lesen(7, versionen));
    ASSERT_EQ(versionen.size(), 2);
    EXPECT_EQ(versionen[1].value(QStringLiteral("NUMMER")).toInt(), 500);
    EXPECT_EQ(versionen[1].value(QStringLiteral("VERSION_ZAEHLER")).toInt(), 2);
    EXPECT_EQ(versionen[1].value(QStringLiteral("VERSION_AKTUELL")).toString(), QStringLiteral("J"));
    EXPECT_EQ(versionen[1].value(QStringLiteral("VERSION_INFO")).toString(), QStringLiteral("Maße geändert"));
    EXPECT_EQ(versionen[0].value(QStringLiteral("VERSION_AKTUELL")).toString(), QStringLiteral("N"));
    // the next check-out takes the current version
    TCheckOutData neu;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 7, true, 0, neu));
    EXPECT_EQ(neu.DocumentNumber, 500);
    QFile f(m_wurzel + QStringLiteral("/TESTER/500/Plan.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Fassung 2"));
}

TEST_F(CheckOut, MovingACopyOutNamesItByTheDocument)
{
    TCheckOutData s;
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 7, true, 0, s));
    const QString ziel = m_dir.filePath(QStringLiteral("Lokal"));
    QDir().mkpath(ziel);
    QString neu;
    ASSERT_TRUE(m_dms->_Dokument_Auslagern(s.CheckOutNumber, ziel, neu, QStringLiteral("Plan")));
    EXPECT_EQ(neu, ziel + QStringLiteral("/7_Plan.txt"));
    EXPECT_TRUE(QFileInfo(neu).isFile());
    EXPECT_EQ(checkOutZeile(s.CheckOutNumber, "checkout_dokument_local_dir"), neu);
    EXPECT_TRUE(meldungen().isEmpty());
    // a second time the question is the answer and nothing is copied;
    // confirmed, the copy is moved out again
    QFile::remove(neu);
    const TErgebnis<> frage = m_dms->_Dokument_Auslagern(s.CheckOutNumber, ziel, neu, QStringLiteral("Plan"));
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(frage.Meldung().startsWith(QStringLiteral("Das Dokument \"7_Plan.txt\" ist bereits in das lokale")));
    EXPECT_TRUE(neu.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("/7_Plan.txt")));
    EXPECT_TRUE(m_dms->_Dokument_Auslagern(s.CheckOutNumber, ziel, neu, QStringLiteral("Plan"), true));
    EXPECT_EQ(neu, ziel + QStringLiteral("/7_Plan.txt"));
    EXPECT_TRUE(QFileInfo(neu).isFile());
    // an unknown check-out
    const TErgebnis<> unbekannt = m_dms->_Dokument_Auslagern(999, ziel, neu, QStringLiteral("Plan"));
    EXPECT_EQ(unbekannt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(unbekannt.Meldung(), QStringLiteral("Das Dokument \"Plan\" konnte nicht ermittelt werden."));
    // the module asked and told nothing itself
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace

namespace {

// A read check-out whose list of check-outs cannot be read afterwards (the
// archive database refuses the connection by then): the copy is made and
// the check-out stands, and the answer says why the list is missing.
TEST_F(CheckOut, ACheckOutWhoseListCannotBeReadAfterwardsAnswersWhy)
{
    // the user's own session, opened while the archive still takes one
    Sitzung sitzung(m_archivDb);
    archivExec(QStringLiteral("create exception E_TEST 'keine Verbindung'"));
    archivExec(QStringLiteral("create trigger T_TEST_VERBINDUNG on connect as begin if (exists(select 1 from "
                              "dokumente_checkout where dok_last_write_time is not null)) then exception E_TEST; end"));
    TCheckOutData d;
    const TErgebnis<> r = m_dms->_Dokument_Auschecken(false, 7, true, 0, d);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Auf die DMS-Datenbank kann nicht zugegriffen werden:\r\n")))
        << r.Meldung().toStdString();
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("keine Verbindung"))) << r.Meldung().toStdString();
    EXPECT_TRUE(d.Success);
    EXPECT_EQ(d.Status, 4);
    EXPECT_TRUE(QFileInfo(m_wurzel + QStringLiteral("/TESTER/7/Plan.txt")).isFile());
    EXPECT_EQ(sitzung.zeile(QStringLiteral("select checkout_art || '|' || geloescht from dokumente_checkout")),
              QStringLiteral("L|N"));
    EXPECT_TRUE(m_dms->kbmMemTbl_CheckOut_List().isEmpty());
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
