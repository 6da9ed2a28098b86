// The EDI service against a real database and a folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include "interfaces/edidienst/edidienst.h"
#include "interfaces/edidienst/edifactjson.h"
#include "interfaces/edidienst/tests/ordersregeln.h"
#include "interfaces/edidienst/vdasaetze.h"
#include "platform/text/win1252.h"
#include "schema/testing/testdatabase.h"

// GoogleTest finds PrintTo by the namespace of the printed type. QString lives in the global
// namespace, so this function must stay outside mv::testing; there it would not be found and
// failures would show raw bytes or elements.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace mv::testing {

using namespace edidienst;

// Calls the passes of TEdidienst directly in the test process, so their return values, the log
// list Protokoll and thrown exceptions can be checked, which a separate process would not show.
// Base folder and allowed root are both the temporary folder.
class EdiDienst : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class comes first: m_path and exec() used below need its database.
        DatabaseTest::SetUp();
        ASSERT_TRUE(m_ordner.isValid());
        TEdidienstEinstellungen e;
        e.Datenbank = m_path;
        e.Benutzer = QStringLiteral("SYSDBA");
        e.Basisordner = m_ordner.path();
        e.Wurzeln << m_ordner.path();
        m_dienst = std::make_unique<TEdidienst>(e);
        // The clock is fixed, so the sending time in the database and the time at the start of log
        // lines can be compared as exact text.
        m_dienst->Jetzt = [] { return QDateTime(QDate(2027, 3, 4), QTime(7, 30)); };
        exec(QStringLiteral("insert into EDI_STAMM (NUMMER, FTP_NAME) values (1, 'ABC')"));
        exec(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_NAME, EDI_FORMAT) "
                            "values (3, 'K', 20001, 'XYZ', 'XYZ EDI', 'EDI')"));
    }
    void TearDown() override
    {
        // The service goes before the database it works on, since the base class takes that away
        // next.
        m_dienst.reset();
        DatabaseTest::TearDown();
    }
    // Outgoing and VDA files are Windows-1252, so they are decoded before the comparison. A file
    // that cannot be opened gives "(fehlt)", which no expected text equals.
    QString datei(const QString& pfad)
    {
        QFile f(QDir(m_ordner.path()).filePath(pfad));
        return f.open(QIODevice::ReadOnly) ? mv::text::fromWin1252(f.readAll()) : QStringLiteral("(fehlt)");
    }
    // Sets up one order response ready to be sent: a transfer of type 1100 in status 1150 and its
    // two order lines. The partner number 3 refers to the row inserted by SetUp().
    void job(int nr, const QString& datei, const QString& segmentende = QStringLiteral("'"))
    {
        // The file name and the segment terminator go in with one arg() call after the number. The
        // terminator is an apostrophe by default and has to be doubled inside an SQL literal.
        exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, FTP_NAME, FTP_FILE_NAME, "
                            "EDI_PARTNER_NUMMER, EDI_ZEICHEN_COMPOSIT, EDI_ZEICHEN_DATENELEMENT, EDI_ZEICHEN_DEZIMAL, "
                            "EDI_ZEICHEN_RELEASE, EDI_ZEICHEN_SEGMENTENDE, SY_ERSTELLT_AM) values (%1, 1100, 1150, 'XYZ', "
                            "'%2', 3, ':', '+', ',', '?', '%3', '2027-03-01 09:15')")
                 .arg(nr)
                 .arg(datei, QString(segmentende).replace(QLatin1String("'"), QLatin1String("''"))));
        // The IDs come from nr * 10 + p, so job 17 gets 171 and 172 and two jobs in one test do
        // not collide. The second line has no date, which leaves a segment out of the file.
        for (int p = 1; p <= 2; ++p)
            exec(QStringLiteral("insert into EDI_OUT_AUFTRAG (ID, NUMMER_EDI_OUT, LFD_NR, MV_AUFTRAGNR, MV_BESTELLNR, "
                                "MV_KND_NAME, MV_KND_LAND_ISO, MV_LIEFAD_NAME, MV_NETTOSUMME, MV_POS_ARTIKELNR, "
                                "MV_POS_BMENGE, MV_POS_MENG_EINH_TXT, MV_POS_TERMIN, MV_POS_EINZELPREIS) values (%1, %2, %3, "
                                "500, 'PO+1', 'XYZ GmbH', 'DE', 'Werk 2', 27.5, 'A-%3', %3.5, 'PCE', %4, 2.5)")
                     .arg(nr * 10 + p)
                     .arg(nr)
                     .arg(p)
                     .arg(p == 1 ? QStringLiteral("'2027-04-01'") : QStringLiteral("null")));
    }

    // the customer's VDA partner and folder for delivery advices, and the
    // head record 711 (NUMMER 1) of an advice
    void vdaKopf()
    {
        exec(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_FORMAT) "
                            "values (4, 'K', 20001, 'XYZ-VDA', 'VDA')"));
        exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, EXTENSION, KUNDENNR, VERZEICHNIS, "
                            "TYP_NR, EDI_NUMMER) values (9, 'A', 'LAV', 'LAV', '20001', 'vda', 1200, '4913')"));
        // VDA_TYP_NR 9 ties the head record to the folder entry inserted just before.
        // NUMMER_EDI_OUT stays unset here; Ausgang_VDA() fills it with the number of the transfer.
        exec(QStringLiteral("insert into EDI_VDA_DESADV_711 (NUMMER, VDA_VERSION_711, VDA_DATEN_EMPFAENGER_NR, "
                            "VDA_DATEN_SENDER_NR, VDA_UEBERTRAGUNGSNR_ALT, VDA_UEBERTRAGUNGSNR_NEU, "
                            "VDA_UEBERTRAGUNGS_DATUM, VDA_TYP_NR) values (1, 3, 'EMPF', 'SEND', 0, 1, '270304', 9)"));
    }

    // a file of the test data into the folder
    void ablegen(const QString& quelle, const QString& ziel)
    {
        // QFile::copy does not create folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(QDir(m_ordner.path()).filePath(ziel)).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(MV_EDIDIENST_TESTDATEN "/") + quelle, QDir(m_ordner.path()).filePath(ziel)));
    }

    QTemporaryDir m_ordner;
    std::unique_ptr<TEdidienst> m_dienst;
};

// The test data are UTF-8, unlike the files datei() reads, hence a function of their own.
QString testdatei(const QString& name)
{
    QFile f(QStringLiteral(MV_EDIDIENST_TESTDATEN "/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(fehlt)");
}

TEST(EdifactJson, TheOrderFileBecomesItsJsonForm)
{
    // The reader gives a list because an interchange may hold several messages; this file holds
    // one, with two lines.
    const QList<TEdiNachricht> n = edifactLesen(testdatei(QStringLiteral("orders_xyz.edi")));
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0].Typ, QStringLiteral("ORDERS"));
    EXPECT_EQ(n[0].Positionen, 2);
    EXPECT_EQ(jsonText(n[0].Baum), testdatei(QStringLiteral("orders_xyz.json")));
}

TEST(EdifactJson, SeparatorsQualifiersRepeatsAndLines)
{
    // own separators from UNA, a released separator, two segments of one name,
    // lines addressed through the example's line
    const QList<TEdiNachricht> n = edifactLesen(
        QStringLiteral("UNA|*,!_~UNB*UNOC|3*A*B~UNH*7*ORDERS|D|96A~FTX*AAI***a!*b~FTX*AAI***c~LIN*1~QTY*21|1,5~LIN*2~"
                       "QTY*21|3~UNS*S~UNT*9*7~UNH*8*ORDCHG~UNT*2*8~UNZ*2*1~"));
    // UNA names the separators in a fixed order: component |, element *, decimal comma, release !,
    // a reserved place (here _), terminator ~. The released star in "a!*b" is therefore text and
    // does not begin a new element.
    ASSERT_EQ(n.size(), 2);
    EXPECT_EQ(n[0].Dezimal, QLatin1Char(','));
    EXPECT_EQ(n[1].Typ, QStringLiteral("ORDCHG"));
    // each message's own text: the interchange's head and its segments
    EXPECT_EQ(n[1].Text, QStringLiteral("UNA|*,!_~UNB*UNOC|3*A*B~UNH*8*ORDCHG~UNT*2*8~"));
    // The first message ends with its own UNT; neither the second message nor the closing UNZ
    // belongs to its text.
    EXPECT_TRUE(n[0].Text.endsWith(QStringLiteral("~UNH*7*ORDERS|D|96A~FTX*AAI***a!*b~FTX*AAI***c~LIN*1~QTY*21|1,5~LIN*2~"
                                                  "QTY*21|3~UNS*S~UNT*9*7~")));
    const struct {
        const char* pfad;
        int position;
        const char* wert;
    } faelle[] = {
        {"/UNB/1/1", 0, "UNOC"},         {"/FTX_AAI/4", 0, "a*b"},  {"/FTX_AAI_2/4", 0, "c"},
        {"/Positionen/1/QTY_21/1/2", 0, "1,5"}, {"/Positionen/1/QTY_21/1/2", 2, "3"}, {"/positionen/2/qty_21/1/1", 0, "21"},
        {"/UNS/1", 0, "S"},              {"/UNT/1", 0, "9"},        {"/FTX_AAI", 0, ""},
        {"/NAD_BY/4", 0, ""},            {"/Positionen/1/QTY_21/1/2", 3, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(jsonWert(n[0].Baum, QLatin1String(f.pfad), f.position), QString::fromUtf8(f.wert))
            << f.pfad << " " << f.position;
}

TEST(EdifactJson, ATextWithoutMessageIsRefused)
{
    // Three ways to hold no message: nothing at all, an interchange without UNH, and a segment
    // standing outside a message. Each must throw and not return an empty list, which a caller
    // could take for a file that is done.
    for (const char* t : {"", "UNB+UNOC:3+A+B'UNZ+0+1'", "BGM+220+1'"})
        EXPECT_THROW(edifactLesen(QString::fromLatin1(t)), std::runtime_error) << t;
}

TEST_F(EdiDienst, AnOrderResponseJobBecomesItsEdifactFile)
{
    job(17, QStringLiteral("ORDERSP_ABC_XYZ_OUT_17.edi"));
    // The return value counts the jobs that were sent.
    EXPECT_EQ(m_dienst->Ausgang_EDIFACT(), 1);
    const QString erwartet = QStringLiteral(
        "UNA:+,? 'UNB+UNOC:3+ABC+XYZ EDI+270301:0915+17'UNH+17+ORDRSP:D:96A:UN'BGM+231+500+9'DTM+137:20270301:102'"
        "RFF+ON:PO?+1'NAD+BY+++XYZ GmbH+++++DE'NAD+DP+++Werk 2+++++'LIN+1++A-1:IN'PIA+1+A-1:SA'QTY+21:1,5:PCE'"
        "DTM+2:20270401:102'PRI+AAA:2,5'LIN+2++A-2:IN'PIA+1+A-2:SA'QTY+21:2,5:PCE'PRI+AAA:2,5'UNS+S'MOA+79:27,5'"
        "UNT+18+17'UNZ+1+17'");
    // Without a folder entry for the customer the file goes to EDI/, the partner's FTP_NAME and
    // Ausgang below the base folder, which the pass creates.
    EXPECT_EQ(datei(QStringLiteral("EDI/XYZ/Ausgang/ORDERSP_ABC_XYZ_OUT_17.edi")), erwartet);
    // 1590 is the status of a sent job; DATUM_AUSGANG is the fixed clock of SetUp().
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || '|' || DATUM_AUSGANG from EDI_TRANSFER_OUT where NUMMER = 17"))
                  .toString(),
              QStringLiteral("1590|2027-03-04 07:30:00.0000"));
    EXPECT_EQ(scalar(QStringLiteral("select DATEN_EDI from EDI_TRANSFER_OUT where NUMMER = 17")).toString(), erwartet);
}

TEST_F(EdiDienst, AJobWithAFileNameOfFolderPartsFails)
{
    // This name would lead out of the exchange folder. The job has to end in an error status and
    // must not keep the job after it from being sent.
    job(18, QStringLiteral("../../etc/x.edi"));
    // the partner's own folder entry for order responses
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR) values (1, 'A', "
                        "'20001', 'aus', 1100)"));
    // The entry just inserted, for customer 20001 and type 1100, takes precedence over the default
    // folder, so this file is expected in "aus" and not in EDI/XYZ/Ausgang.
    job(19, QStringLiteral("ORDERSP_ABC_XYZ_OUT_19.edi"));
    EXPECT_EQ(m_dienst->Ausgang_EDIFACT(), 1);
    // In order of NUMMER: job 18 failed with 1299, job 19 was sent with 1590. The failed one is
    // not in the count of 1 above.
    EXPECT_EQ(scalar(QStringLiteral("select list(STATUS_NR, ' ') from (select STATUS_NR from EDI_TRANSFER_OUT order by "
                                    "NUMMER)"))
                  .toString(),
              QStringLiteral("1299 1590"));
    EXPECT_TRUE(QFile::exists(QDir(m_ordner.path()).filePath(QStringLiteral("aus/ORDERSP_ABC_XYZ_OUT_19.edi"))));
}

TEST_F(EdiDienst, AVdaExportBecomesItsRecordsAndATransfer)
{
    vdaKopf();
    exec(QStringLiteral("insert into EDI_VDA_DESADV_712 (NUMMER, NUMMER_711, VDA_VERSION_712, VDA_ANZAHL_PACKSTUECKE, "
                        "VDA_SENDUNGS_GEWICHT_BRUTTO) values (2, 1, 3, 2, 170.4)"));
    exec(QStringLiteral("insert into EDI_VDA_DESADV_719 (NUMMER, NUMMER_711, VDA_VERSION_719, VDA_ZAEHLER_SATZART_711, "
                        "VDA_ZAEHLER_SATZART_712, VDA_ZAEHLER_SATZART_719) values (3, 1, 2, 1, 1, 1)"));
    exec(QStringLiteral("insert into EDI_VDA_MV_EXPORT (NUMMER, NUMMER_EDI_OUT, MV_VERSANDAUFTRAG, TYP_NR, STATUS_NR) "
                        "values (1, 1, 7, 1200, 1150)"));
    EXPECT_EQ(m_dienst->Ausgang_VDA(), 1);
    // The number is given out during the pass and forms part of the file name, so it is read from
    // the head record first.
    const int transfer = scalar(QStringLiteral("select NUMMER_EDI_OUT from EDI_VDA_DESADV_711")).toInt();
    // Records are ended by CR LF; the empty part behind the last one is dropped, so the size is
    // the number of records.
    const QStringList saetze = datei(QStringLiteral("vda/4913_XYZ-VDA_%1.LAV").arg(transfer))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(saetze.size(), 3);
    // VDA records have a fixed length of 128 characters, padded with blanks, whatever the fields
    // hold.
    for (const QString& s : saetze)
        EXPECT_EQ(s.size(), 128);
    // Text is filled with blanks on the right, numbers with zeros on the left: record type 711,
    // version 03, EMPF and SEND in nine places each, the old and new transmission numbers 0 and 1
    // in five digits each, then the date 270304.
    EXPECT_TRUE(saetze[0].startsWith(QStringLiteral("71103EMPF     SEND     0000000001270304")));
    // sendlad number 0, plant blank, 2 packages, 170 kg
    EXPECT_TRUE(saetze[1].startsWith(QStringLiteral("7120300000000   00020000170"))) << saetze[1].toStdString();
    // After 719 and version 02 come counters of seven digits: one record 711, one 712, six kinds
    // that do not occur and were left unset in the row, and the 719 itself.
    EXPECT_TRUE(saetze[2].startsWith(QStringLiteral("71902") + QStringLiteral("0000001").repeated(2)
                                     + QStringLiteral("0000000").repeated(6) + QStringLiteral("0000001")))
        << saetze[2].toStdString();
    // The export row and the transfer made from it reach 1590 together. The transfer takes type
    // 1200 from the export.
    EXPECT_EQ(scalar(QStringLiteral("select e.STATUS_NR || '|' || t.STATUS_NR || '|' || t.TYP_NR from EDI_VDA_MV_EXPORT e, "
                                    "EDI_TRANSFER_OUT t where t.NUMMER = %1")
                         .arg(transfer))
                  .toString(),
              QStringLiteral("1590|1590|1200"));
}

TEST_F(EdiDienst, AVdaExportWhoseBookingFailsLeavesNoTransferAndTheNextPassTakesIt)
{
    vdaKopf();
    // The advice has just its head record here; the records 712 and 719 are not needed for an
    // export to be sent.
    exec(QStringLiteral("insert into EDI_VDA_MV_EXPORT (NUMMER, NUMMER_EDI_OUT, MV_VERSANDAUFTRAG, TYP_NR, STATUS_NR) "
                        "values (1, 1, 7, 1200, 1150)"));
    // the export's last step, its status, is refused for shipping order 7
    exec(QStringLiteral("alter table EDI_VDA_MV_EXPORT add constraint CHK_EXPORT_FAELLT check (STATUS_NR <> 1590 or "
                        "MV_VERSANDAUFTRAG <> 7)"));
    // The error reaches the caller. By then the transfer had been inserted and the head record
    // numbered, so the three checks below hold only if these steps share one transaction with the
    // refused status update.
    EXPECT_ANY_THROW(m_dienst->Ausgang_VDA());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_OUT")).toInt(), 0);
    // coalesce turns a null into 0, so this holds both for a number never set and for one set back
    // to 0.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(NUMMER_EDI_OUT, 0) from EDI_VDA_DESADV_711")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR from EDI_VDA_MV_EXPORT")).toInt(), 1150);

    // Order 8 does not fall under the constraint, so the same export, still in status 1150, can be
    // booked. It stands for a fault that has gone away by the next pass.
    exec(QStringLiteral("update EDI_VDA_MV_EXPORT set MV_VERSANDAUFTRAG = 8"));
    EXPECT_EQ(m_dienst->Ausgang_VDA(), 1);
    // One transfer, not two: the failed attempt left nothing behind that the second could double.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_OUT where STATUS_NR = 1590")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR from EDI_VDA_MV_EXPORT")).toInt(), 1590);
}

TEST_F(EdiDienst, ACallOffFileBecomesAnIncomingTransferWithItsLines)
{
    // Links the customer's article number K-77 to the own number A-1 for customer 20001. The lines
    // of the call-off take MV_ARTIKELNR from here.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, ARTIKELNR_FREMD, KUNDENNR) values ('A-1', 'E', 'K-77', "
                        "'20001')"));
    // The extension is entered as LAB while the files below end in .lab; they must be found all
    // the same.
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, EXTENSION, KUNDENNR, VERZEICHNIS, TYP_NR, "
                        "EDI_NUMMER) values (5, 'E', 'LAB', 'LAB', '20001', 'ein', 1400, '4905')"));
    QStringList saetze;
    // The records are built from named fields by vdaSatz, so the test does not depend on counted
    // columns. Field names have to match its tables letter by letter, as VDA_UEBETRAGUNGSDATUM and
    // VDA_ZAHELER_511 do. The call-offs are spread on purpose: two in record 513, the third in its
    // continuation 514, where the field names start again at 1.
    saetze << vdaSatz(QStringLiteral("511"), {{"VDA_VERSION_511", 3}, {"VDA_KUNDENNR", "4711"}, {"VDA_LIEFERANTENNR", "98765"},
                                              {"VDA_UEBERTRAGUNGSNR_NEU", 12}, {"VDA_UEBETRAGUNGSDATUM", "270304"}})
           << vdaSatz(QStringLiteral("512"), {{"VDA_VERSION_512", 2}, {"VDA_SACHNR_KUNDE", "K-77"},
                                              {"VDA_ABLADESTELLE", "TOR1"}, {"VDA_MENGEEINHEIT", "ST"}})
           << vdaSatz(QStringLiteral("513"), {{"VDA_ERFDATLETZTEING", "270301"}, {"VDA_MENGELETZTEING", 40},
                                              {"ABRUF_1_DATUM", "444444"}, {"ABRUF_1_MENGE", 20},
                                              {"ABRUF_2_DATUM", "270310"}, {"ABRUF_2_MENGE", 120}})
           << vdaSatz(QStringLiteral("514"), {{"ABRUF_1_DATUM", "270401"}, {"ABRUF_1_MENGE", 80}})
           << vdaSatz(QStringLiteral("518"), {{"TEXT_1", "Bitte pünktlich"}})
           << vdaSatz(QStringLiteral("519"), {{"VDA_ZAHELER_511", 1}, {"VDA_ZAHELER_512", 1}});
    QDir().mkpath(QDir(m_ordner.path()).filePath(QStringLiteral("ein")));
    QFile f(QDir(m_ordner.path()).filePath(QStringLiteral("ein/abruf1.lab")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as Windows-1252, so that the umlaut of record 518 passes through the real decoding.
    f.write(mv::text::toWin1252(saetze.join(QStringLiteral("\r\n"))));
    f.close();
    QFile kaputt(QDir(m_ordner.path()).filePath(QStringLiteral("ein/kaputt.lab")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // A record type the reader does not know makes the whole file faulty.
    kaputt.write("999 unbekannt\r\n");
    kaputt.close();

    // Two files lie in the folder, one is counted: the faulty one must neither stop the pass nor
    // raise the result.
    EXPECT_EQ(m_dienst->Eingang_VDA4905(), 1) << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(QDir(m_ordner.path()).filePath(QStringLiteral("ein/erledigt/abruf1.lab"))));
    EXPECT_TRUE(QFile::exists(QDir(m_ordner.path()).filePath(QStringLiteral("ein/Fehler/kaputt.lab"))));
    // Sorted by file name, abruf1.lab (500) comes before kaputt.lab (599). A faulty file is
    // registered as well, so that the user can see it.
    EXPECT_EQ(scalar(QStringLiteral("select list(STATUS_NR, ' ') from (select STATUS_NR from EDI_TRANSFER_IN order by "
                                    "DATEI_NAME)"))
                  .toString(),
              QStringLiteral("500 599"));
    // The customer number here is the one written in the file, 4711. J follows from the date
    // 444444, which stands for an immediate call-off. The counter from the closing record 519 is
    // stored in this head row.
    EXPECT_EQ(scalar(QStringLiteral("select VDA_KUNDENNR || '|' || VDA_UEBERTRAGUNGSNR_NEU || '|' || EDI_VDA_SOFORTABRUF || "
                                    "'|' || VDA_ZAHELER_512 from EDI_VDA_DELFOR_511"))
                  .toString(),
              QStringLiteral("4711|12|J|1"));
    // the call-off list reads kind and special dates from the transfer itself
    EXPECT_EQ(scalar(QStringLiteral("select EDI_TYP || '|' || EDI_VDA_SOFORTABRUF || EDI_VDA_RUECKSTAND || "
                                    "EDI_VDA_KEIN_BEDARF from EDI_TRANSFER_IN where STATUS_NR = 500"))
                  .toString(),
              QStringLiteral("VDA|JNN"));
    // MV_KUNDENNR is the own customer number 20001 from the folder entry, not the 4711 of the
    // file.
    EXPECT_EQ(scalar(QStringLiteral("select MV_KUNDENNR || '|' || MV_ARTIKELNR || '|' || VDA_ABLADESTELLE from "
                                    "EDI_VDA_DELFOR_512"))
                  .toString(),
              QStringLiteral("20001|A-1|TOR1"));
    // The call-offs are numbered through across the records: 1 and 2 from the 513, 3 from the 514,
    // although that one counts from 1 again.
    EXPECT_EQ(scalar(QStringLiteral("select list(VDA_NUMMER_FLD || ':' || VDA_ABRUFDATUM || ':' || cast(VDA_ABRUFMENGE as "
                                    "integer), ' ') from (select * from EDI_VDA_DELFOR_513_AR order by VDA_NUMMER_FLD)"))
                  .toString(),
              QStringLiteral("1:444444:20 2:270310:120 3:270401:80"));
    // the dates as dates, a special date (444444) none
    EXPECT_EQ(scalar(QStringLiteral("select list(coalesce(cast(cast(MV_ABRUFDATUM_VON as date) as varchar(10)), '-'), "
                                    "' ') from (select * from EDI_VDA_DELFOR_513_AR order by VDA_NUMMER_FLD)"))
                  .toString(),
              QStringLiteral("- 2027-03-10 2027-04-01"));
    EXPECT_EQ(scalar(QStringLiteral("select cast(cast(MV_UEBETRAGUNGSDATUM as date) as varchar(10)) from "
                                    "EDI_VDA_DELFOR_511"))
                  .toString(),
              QStringLiteral("2027-03-04"));
    // The umlaut arrives unchanged, so the file was decoded as Windows-1252.
    EXPECT_EQ(scalar(QStringLiteral("select MV_LIEFABRUFTEXT from EDI_VDA_DELFOR_518")).toString(),
              QStringLiteral("Bitte pünktlich"));
}

TEST_F(EdiDienst, AnOrderFileBecomesItsLinesByTheRulesOfItsPartner)
{
    // The rules and the folder entry for orders have to be in the database before the pass, which
    // finds partner and fields by them.
    for (const QString& a : ordersRegeln())
        exec(a);
    ablegen(QStringLiteral("orders_xyz.edi"), QStringLiteral("orders/orders_xyz.edi"));
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1) << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(ordersZeilenAbfrage()).toString(), ordersZeilenErwartet());
    // The sub-select counts the lines that belong to this transfer, so the 2 also proves that they
    // carry its number.
    EXPECT_EQ(scalar(QStringLiteral("select TYP_NR || '|' || EDI_TYP || '|' || STATUS_NR || '|' || DATEI_NAME || '|' || "
                                    "(select count(*) from EDI_IN_ORDERS o where o.NUMMER_EDI_IN = t.NUMMER) from "
                                    "EDI_TRANSFER_IN t"))
                  .toString(),
              QStringLiteral("1000|EDI|500|orders_xyz.edi|2"));
    // The stored JSON is the same text that the reader gives for this file, without loss on the
    // way through the database.
    EXPECT_EQ(scalar(QStringLiteral("select DATEN_JSON from EDI_TRANSFER_IN")).toString(),
              testdatei(QStringLiteral("orders_xyz.json")));
    // One mapping consists of SQL, which the service does not run. The log says so, and the order
    // is taken in nevertheless.
    EXPECT_EQ(scalar(QStringLiteral("select EDI_LOG from EDI_TRANSFER_IN")).toString(),
              QStringLiteral("ORDERS eingelesen: orders_xyz.edi, Zuordnung 10, 2 Position(en)\r\n"
                             "SQL-Mapping für EDI_AP_NAME nicht ausgeführt"));
    EXPECT_TRUE(QFile::exists(QDir(m_ordner.path()).filePath(QStringLiteral("orders/erledigt/orders_xyz.edi"))));
}

TEST_F(EdiDienst, AnOrderFileThatCannotBeTakenIsAFaultyTransfer)
{
    for (const QString& a : ordersRegeln())
        exec(a);
    // a value that is no date; no order message; no partner's rules hold
    const struct {
        const char* aenderung;
        const char* datei;
        const char* log;
    } faelle[] = {
        {"update EDI_MAPPING_DATEN set MAPPING = '/Positionen/1/QTY_21/1/3' where FELDNAME_MV = 'EDI_AUFPOS_LIEF_DATUM'",
         "orders_xyz.edi", "kein Datum für EDI_AUFPOS_LIEF_DATUM: PCE"},
        {"update EDI_MAPPING_DATEN set MAPPING = '/Positionen/1/QTY_21/1/3' where FELDNAME_MV = 'EDI_AUFPOS_LIEF_DATUM'",
         "orders_kaputt.edi", "Segment außerhalb einer Nachricht: BGM"},
        {"update EDI_VERIFY_DATEN set VERIFY_WERT = 'XY' where NUMMER = 1", "orders_xyz.edi",
         "keine Zuordnung: die Verify-Regeln keines Partners treffen zu"},
    };
    // The changes add up, since no case undoes the one before. In the third case the mapping still
    // points to PCE, yet the expected message is that no partner fits: the verify rules are
    // checked before a value is mapped. In the second the text already fails while being read,
    // before the rules matter.
    for (const auto& f : faelle) {
        exec(QLatin1String(f.aenderung));
        // Leaves one transfer per case, because the query below reads the first row without a
        // filter.
        exec(QStringLiteral("delete from EDI_TRANSFER_IN"));
        // Takes the Fehler folder of the case before along with it; orders_xyz.edi is used twice
        // and would otherwise be found there already.
        QDir(QDir(m_ordner.path()).filePath(QStringLiteral("orders"))).removeRecursively();
        QDir().mkpath(QDir(m_ordner.path()).filePath(QStringLiteral("orders")));
        QFile d(QDir(m_ordner.path()).filePath(QStringLiteral("orders/") + QLatin1String(f.datei)));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The broken file is a BGM without a UNH before it, written here and not taken from the
        // test data.
        d.write(QLatin1String(f.datei) == QLatin1String("orders_xyz.edi")
                    ? testdatei(QStringLiteral("orders_xyz.edi")).toUtf8()
                    : QByteArray("BGM+220+1'"));
        d.close();
        EXPECT_EQ(m_dienst->Eingang_ORDERS(), 0) << f.log;
        EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || '|' || EDI_LOG from EDI_TRANSFER_IN")).toString(),
                  QStringLiteral("599|") + QString::fromUtf8(f.log));
        // The faulty transfer is kept, but no line of it: a value that fails in the middle must
        // not leave part of an order behind.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_IN_ORDERS")).toInt(), 0) << f.log;
        EXPECT_TRUE(QFile::exists(QDir(m_ordner.path()).filePath(QStringLiteral("orders/Fehler/") + QLatin1String(f.datei))));
    }
}

// an order file of the test data with other quantities, document date and
// message function
QByteArray ordersVariante(const QString& menge, const QString& funktion, const QString& datum = QStringLiteral("20270301"))
{
    // The texts are replaced literally, and a text that is not found would leave the file as it is
    // without notice. Only the first line has 250 pieces, so the second keeps its 10 in every
    // variant. The function code is 9 for an original, 5 for a replacement. Without a date
    // argument the message keeps the date of the original.
    return testdatei(QStringLiteral("orders_xyz.edi"))
        .replace(QStringLiteral("QTY+21:250:PCE"), QStringLiteral("QTY+21:") + menge + QStringLiteral(":PCE"))
        .replace(QStringLiteral("PO-4711+9'"), QStringLiteral("PO-4711+") + funktion + QLatin1Char('\''))
        .replace(QStringLiteral("DTM+137:20270301"), QStringLiteral("DTM+137:") + datum)
        .toUtf8();
}

TEST_F(EdiDienst, AReplacementOrderReplacesTheLinesOfItsOriginalWhileNobodyTookThemOver)
{
    for (const QString& a : ordersRegeln())
        exec(a);
    // The file object ends with the lambda, which closes and flushes the file before the pass that
    // follows.
    const auto einstellen = [&](const QString& name, const QByteArray& inhalt) {
        QDir().mkpath(QDir(m_ordner.path()).filePath(QStringLiteral("orders")));
        QFile d(QDir(m_ordner.path()).filePath(QStringLiteral("orders/") + name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
    };
    // One text for the valid lines, each as line number, quantity, status and transfer. Lines
    // marked as deleted are left out, so lines that should have been replaced would show up as
    // extra entries.
    const QString offen = QStringLiteral(
        "select list(EDI_AUFPOS_NUMMER || ':' || cast(EDI_AUFPOS_BEST_MENGE as integer) || ':' || STATUS_NR || ':' || "
        "NUMMER_EDI_IN, ' ') from (select * from EDI_IN_ORDERS where SY_GELOESCHT = 'N' order by NUMMER)");
    einstellen(QStringLiteral("original.edi"), ordersVariante(QStringLiteral("5"), QStringLiteral("9")));
    ASSERT_EQ(m_dienst->Eingang_ORDERS(), 1);
    // Transfer numbers grow, so the highest is the one just read.
    const int original = scalar(QStringLiteral("select max(NUMMER) from EDI_TRANSFER_IN")).toInt();

    // the replacement: quantity 50 instead of 5, a day later
    einstellen(QStringLiteral("ersatz.edi"), ordersVariante(QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("20270302")));
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1) << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
    const int ersatz = scalar(QStringLiteral("select max(NUMMER) from EDI_TRANSFER_IN")).toInt();
    ASSERT_NE(ersatz, original);
    // Both lines now belong to the replacement, also the second one, whose quantity of 10 did not
    // change: the order is replaced as a whole and not line by line.
    EXPECT_EQ(scalar(offen).toString(), QStringLiteral("1:50:500:%1 2:10:500:%1").arg(ersatz));
    // The original stays on record with status 590. The note is added behind its old log text, so
    // the history remains readable.
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || '|' || EDI_LOG from EDI_TRANSFER_IN where NUMMER = %1").arg(original))
                  .toString(),
              QStringLiteral("590|ORDERS eingelesen: original.edi, Zuordnung 10, 2 Position(en)\r\n"
                             "SQL-Mapping für EDI_AP_NAME nicht ausgeführt\r\nErsetzt durch Übertragung %1")
                  .arg(ersatz));
    EXPECT_TRUE(scalar(QStringLiteral("select EDI_LOG from EDI_TRANSFER_IN where NUMMER = %1").arg(ersatz))
                    .toString()
                    .contains(QStringLiteral("Ersetzt die offenen Zeilen der Übertragung %1").arg(original)));

    // the same replacement again, and the original again: duplicates, their
    // files done
    for (const auto& [name, inhalt] :
         {std::pair{QStringLiteral("ersatz2.edi"), ordersVariante(QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("20270302"))},
          std::pair{QStringLiteral("original2.edi"), ordersVariante(QStringLiteral("5"), QStringLiteral("9"))}}) {
        // The names are new but the messages are known, so the files are recognised by content and
        // not by name.
        einstellen(name, inhalt);
        EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1) << name.toStdString();
        EXPECT_EQ(scalar(offen).toString(), QStringLiteral("1:50:500:%1 2:10:500:%1").arg(ersatz)) << name.toStdString();
        // A duplicate counts as a file that is done, hence the 1 above, but its last trace is this
        // log line; it gets no transfer, as the count after the loop shows.
        EXPECT_TRUE(m_dienst->Protokoll.last().startsWith(QStringLiteral("2027-03-04 07:30:00 DOPPELT")))
            << m_dienst->Protokoll.last().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN")).toInt(), 2);

    // a second replacement of the same date replaces the first
    einstellen(QStringLiteral("ersatz3.edi"), ordersVariante(QStringLiteral("70"), QStringLiteral("5"), QStringLiteral("20270302")));
    // The date is the same as in the first replacement, but the quantity is 70, so the message is
    // not a duplicate and the one read last wins.
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1);
    EXPECT_EQ(scalar(offen).toString(),
              QStringLiteral("1:70:500:%1 2:10:500:%1").arg(scalar(QStringLiteral("select max(NUMMER) from EDI_TRANSFER_IN")).toInt()));
}

// Files are read by name: a replacement (BGM function 5) whose file comes
// first is read before its original. Either way one order stands, with the
// replacement's quantities: an original read after its replacement is
// registered with its lines set aside (transfer at 590), and the log says
// so; one of the replacement's date is not stored again. A later
// replacement still replaces the lines of the first one.
TEST_F(EdiDienst, AReplacementReadBeforeItsOriginalLeavesOneOrderWithTheReplacementsQuantities)
{
    for (const QString& a : ordersRegeln())
        exec(a);
    // Other than in the test before, status 500 is asked for too, so lines set aside with 590
    // cannot appear.
    const QString offen = QStringLiteral(
        "select list(cast(EDI_AUFPOS_BEST_MENGE as integer), ' ') from (select * from EDI_IN_ORDERS where SY_GELOESCHT "
        "= 'N' and STATUS_NR = 500 order by NUMMER)");
    // The prefixes a_ and b_ decide which file is read first. The last number is what remains in
    // EDI_TRANSFER_IN: an original of the same date as the replacement read before it gets no
    // transfer, so 1.
    const struct {
        const char* fall;
        const char* original;  // file names: read in this order by name
        const char* ersatz;
        const char* ersatzDatum;
        int transfers;  // stored
    } faelle[] = {
        {"original first", "a_original.edi", "b_ersatz.edi", "20270302", 2},
        {"replacement first, a day later", "b_original.edi", "a_ersatz.edi", "20270302", 2},
        {"replacement first, of the original's date", "b_original.edi", "a_ersatz.edi", "20270301", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The cases use the same messages again. EDI_NACHRICHT_EINGANG is emptied with the rest so
        // that a case does not meet what the one before has left.
        for (const char* t : {"EDI_IN_ORDERS", "EDI_TRANSFER_IN", "EDI_NACHRICHT_EINGANG"})
            exec(QStringLiteral("delete from ") + QLatin1String(t));
        const QDir ordner(QDir(m_ordner.path()).filePath(QStringLiteral("orders")));
        QDir(ordner).removeRecursively();
        QDir().mkpath(ordner.path());
        for (const auto& [name, inhalt] :
             {std::pair{QLatin1String(f.original), ordersVariante(QStringLiteral("5"), QStringLiteral("9"))},
              std::pair{QLatin1String(f.ersatz),
                        ordersVariante(QStringLiteral("50"), QStringLiteral("5"), QString::fromLatin1(f.ersatzDatum))}}) {
            QFile d(ordner.filePath(name));
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(inhalt);
        }
        // The search for "NACH ERSATZ" below must not find a line of the case before.
        m_dienst->Protokoll.clear();
        // Counts files that are done, not transfers stored: it is 2 in the third case as well,
        // where one transfer remains.
        EXPECT_EQ(m_dienst->Eingang_ORDERS(), 2) << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
        // one order: the replacement's lines
        EXPECT_EQ(scalar(offen).toString(), QStringLiteral("50 10")) << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN")).toInt(), f.transfers);
        EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("erledigt/") + QLatin1String(f.original))));
        // A name with a stands for the case in which the original came first. The checks below
        // concern an original read after its replacement.
        if (QLatin1String(f.original).startsWith(QLatin1Char('a')))
            continue;
        // The replacement was read first and so has the lower number; the other transfer, if there
        // is one, is the original.
        const int ersatz = scalar(QStringLiteral("select min(NUMMER) from EDI_TRANSFER_IN")).toInt();
        EXPECT_TRUE(m_dienst->Protokoll.join(QLatin1Char('\n')).contains(QStringLiteral("NACH ERSATZ")))
            << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
        // With the original's date on both there is no second transfer to look at.
        if (f.transfers == 2) {
            EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || '|' || EDI_LOG from EDI_TRANSFER_IN where NUMMER <> %1")
                                 .arg(ersatz))
                          .toString(),
                      QStringLiteral("590|ORDERS eingelesen: b_original.edi, Zuordnung 10, 2 Position(en)\r\nOriginal "
                                     "nach seinem Ersatz eingelesen: die Bestellung ist bereits durch Übertragung %1 "
                                     "ersetzt, ihre Zeilen werden nicht übernommen\r\nSQL-Mapping für EDI_AP_NAME nicht "
                                     "ausgeführt")
                          .arg(ersatz));
            // The two lines of the late original are stored, but marked as deleted and with 590,
            // so they do not count as open.
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_IN_ORDERS where SY_GELOESCHT = 'J' and STATUS_NR = 590"))
                          .toInt(),
                      2);
        }
        // a second replacement replaces the first one's lines
        QFile d(ordner.filePath(QStringLiteral("c_ersatz.edi")));
        // Its date, 20270303, is later than that of both earlier messages, and its lines take the
        // place of the first replacement's.
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(ordersVariante(QStringLiteral("70"), QStringLiteral("5"), QStringLiteral("20270303")));
        d.close();
        EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1);
        EXPECT_EQ(scalar(offen).toString(), QStringLiteral("70 10"));
    }
}

TEST_F(EdiDienst, AChangeOfAnOrderTakenOverWaitsForTheUserBesideTheOldLines)
{
    for (const QString& a : ordersRegeln())
        exec(a);
    // replaced after its first line went into order 26001; replaced after
    // the user set its lines done; cancelled; a change of an order never read
    const struct {
        const char* vorher;  // the state of the original's lines, or null: no original
        const char* funktion;
        const char* grund;
    } faelle[] = {
        {"update EDI_IN_ORDERS set MV_AUFTRAGNR = 26001, STATUS_NR = 590 where EDI_AUFPOS_NUMMER = 1", "5",
         "Ersatz für Übertragung %1, deren Zeilen schon in Auftrag 26001 übernommen sind"},
        {"update EDI_IN_ORDERS set STATUS_NR = 590", "5", "Ersatz für Übertragung %1, deren Zeilen schon erledigt sind"},
        {"update EDI_IN_ORDERS set STATUS_NR = 500", "1", "Änderung (Nachrichtenfunktion 1) zur Übertragung %1"},
        {nullptr, "4", "Änderung (Nachrichtenfunktion 4) einer nicht eingelesenen Bestellung"},
    };
    for (const auto& f : faelle) {
        for (const char* t : {"EDI_IN_ORDERS", "EDI_TRANSFER_IN", "EDI_NACHRICHT_EINGANG"})
            exec(QStringLiteral("delete from ") + QLatin1String(t));
        QDir(QDir(m_ordner.path()).filePath(QStringLiteral("orders"))).removeRecursively();
        QDir().mkpath(QDir(m_ordner.path()).filePath(QStringLiteral("orders")));
        // Stays 0 without an original. No line belongs to transfer 0, so the comparison with the
        // old lines is then one of two empty texts.
        int original = 0;
        if (f.vorher) {
            QFile d(QDir(m_ordner.path()).filePath(QStringLiteral("orders/original.edi")));
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(ordersVariante(QStringLiteral("5"), QStringLiteral("9")));
            d.close();
            ASSERT_EQ(m_dienst->Eingang_ORDERS(), 1);
            exec(QLatin1String(f.vorher));
            original = scalar(QStringLiteral("select max(NUMMER) from EDI_TRANSFER_IN")).toInt();
        }
        // Remembered before the new file is read, to show afterwards that the old lines were not
        // touched.
        const QString alt = scalar(QStringLiteral("select list(MV_AUFTRAGNR || ':' || STATUS_NR) from EDI_IN_ORDERS")).toString();
        QFile d(QDir(m_ordner.path()).filePath(QStringLiteral("orders/neu.edi")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // Date and order number are those of the original; function and quantity differ, so the
        // message is not taken for a duplicate.
        d.write(ordersVariante(QStringLiteral("50"), QLatin1String(f.funktion)));
        d.close();
        EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1) << f.grund;
        // The reason for a message without an original has no %1, so nothing is put in there.
        const QString grund = f.vorher ? QString::fromUtf8(f.grund).arg(original) : QString::fromUtf8(f.grund);
        // the old lines as they were, the new ones faulty until the user looked
        EXPECT_EQ(scalar(QStringLiteral("select list(MV_AUFTRAGNR || ':' || STATUS_NR) from EDI_IN_ORDERS where "
                                        "NUMMER_EDI_IN = %1 and SY_GELOESCHT = 'N'")
                             .arg(original))
                      .toString(),
                  alt)
            << f.grund;
        // The new message has the highest number. Its lines are stored with 599, so they can be
        // looked at but are not open for taking over.
        EXPECT_EQ(scalar(QStringLiteral("select list(cast(EDI_AUFPOS_BEST_MENGE as integer) || ':' || STATUS_NR, ' ') from "
                                        "EDI_IN_ORDERS where NUMMER_EDI_IN = (select max(NUMMER) from EDI_TRANSFER_IN)"))
                      .toString(),
                  QStringLiteral("50:599 10:599"))
            << f.grund;
        // Compared from the start only, since further notes may follow the reason.
        EXPECT_TRUE(scalar(QStringLiteral("select STATUS_NR || '|' || EDI_LOG from EDI_TRANSFER_IN where NUMMER = (select "
                                          "max(NUMMER) from EDI_TRANSFER_IN)"))
                        .toString()
                        .startsWith(QStringLiteral("599|ORDERS eingelesen: neu.edi, Zuordnung 10, 2 Position(en)\r\n") + grund))
            << grund.toStdString();
        EXPECT_TRUE(m_dienst->Protokoll.join(QLatin1Char('\n')).contains(QStringLiteral("PRÜFEN ")))
            << f.grund;
    }
}

TEST_F(EdiDienst, EachTransferKeepsTheTextOfItsOwnMessage)
{
    for (const QString& a : ordersRegeln())
        exec(a);
    // one interchange of three orders
    const QString eins = testdatei(QStringLiteral("orders_xyz.edi"));
    // The text before the first UNH is the interchange's head; from there to UNZ reaches the one
    // message that is copied.
    const qsizetype von = eins.indexOf(QStringLiteral("UNH+")), bis = eins.indexOf(QStringLiteral("UNZ+"));
    QString datei = eins.left(von);
    // The copies differ in their order number, PO-1 to PO-3. Without that they would be the same
    // order three times.
    for (int i = 1; i <= 3; ++i)
        datei += eins.mid(von, bis - von).replace(QStringLiteral("PO-4711"), QStringLiteral("PO-%1").arg(i));
    datei += QStringLiteral("UNZ+3+4711'\n");
    QDir().mkpath(QDir(m_ordner.path()).filePath(QStringLiteral("orders")));
    QFile d(QDir(m_ordner.path()).filePath(QStringLiteral("orders/drei.edi")));
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(datei.toUtf8());
    d.close();
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1);
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN")).toInt(), 3);
    qsizetype gespeichert = 0;
    for (int i = 1; i <= 3; ++i) {
        // Finds the transfer through the order number of its lines, so lines and text must belong
        // to the same message, whatever the order of the numbers.
        const QString text =
            scalar(QStringLiteral("select DATEN_EDI from EDI_TRANSFER_IN t where exists (select 1 from EDI_IN_ORDERS o where "
                                  "o.NUMMER_EDI_IN = t.NUMMER and o.EDI_AUFSTAMM_BESTELLNR = 'PO-%1')")
                       .arg(i))
                .toString();
        gespeichert += text.size();
        // the message itself, read back alone
        const QList<TEdiNachricht> n = edifactLesen(text);
        // The stored text can be read by itself because it begins with the head. One message and
        // not three shows that the neighbours are not in it; the sender from UNB is checked below.
        ASSERT_EQ(n.size(), 1) << text.toStdString();
        EXPECT_EQ(jsonWert(n[0].Baum, QStringLiteral("/BGM/2")), QStringLiteral("PO-%1").arg(i));
        EXPECT_EQ(jsonWert(n[0].Baum, QStringLiteral("/UNB/2/1")), QStringLiteral("XYZ"));
    }
    // the file once, and the interchange's head for each message
    EXPECT_LE(gespeichert, datei.size() + 2 * von);
}

TEST_F(EdiDienst, AnEntrysRelativeFolderLiesBelowTheBaseFolderAndAMissingOneIsLoggedOnce)
{
    for (const QString& a : ordersRegeln())
        exec(a);
    // the entry names "Bestellungen\Ein" as written on Windows; the base
    // folder holds it as "bestellungen/ein" (the working folder has none)
    exec(QStringLiteral("update EDI_VDA_ODETTE_DIR set VERZEICHNIS = 'Bestellungen\\Ein' where NUMMER = 20"));
    // Two passes of the same service object: a missing folder is no error, gives 0, and is
    // remembered so that the second pass does not log it again.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(m_dienst->Eingang_ORDERS(), 0);
    EXPECT_EQ(m_dienst->Protokoll.filter(QStringLiteral("Bestellungen/Ein fehlt")).size(), 1)
        << "said once while it is missing:\n" << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
    // The folder now exists, in lower case, and the same service finds it although the entry says
    // "Bestellungen\Ein". That needs a search without regard to case on systems whose file names
    // distinguish it.
    ablegen(QStringLiteral("orders_xyz.edi"), QStringLiteral("bestellungen/ein/orders_xyz.edi"));
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 1) << m_dienst->Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(QDir(m_ordner.path()).filePath(QStringLiteral("bestellungen/ein/erledigt/orders_xyz.edi"))));
}

TEST_F(EdiDienst, TheLogKeepsOnlyItsLastLines)
{
    // every pass with a faulty file logs; the list stays bounded
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR, EXTENSION) values "
                        "(20, 'E', '20001', 'orders', 1000, 'edi')"));
    // Five files more than the log has room for, read in a single pass. The names differ, so no
    // file overwrites another.
    for (int i = 0; i < TEdidienst::kProtokollZeilen + 5; ++i) {
        QDir().mkpath(QDir(m_ordner.path()).filePath(QStringLiteral("orders")));
        QFile d(QDir(m_ordner.path()).filePath(QStringLiteral("orders/x%1.edi").arg(i)));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // One segment outside a message, so the file is faulty and leaves at least one line in the
        // log.
        d.write("x'");
        d.close();
    }
    EXPECT_EQ(m_dienst->Eingang_ORDERS(), 0);
    // The limit applies to the log list alone; a transfer is stored for each file, also for those
    // whose line has been dropped.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_TRANSFER_IN where STATUS_NR = 599")).toInt(), TEdidienst::kProtokollZeilen + 5);
    ASSERT_EQ(m_dienst->Protokoll.size(), TEdidienst::kProtokollZeilen);
    // Files are read by name as text, where x99 comes after x104. It is the last one as long as
    // there are between 100 and 990 files, so a much different kProtokollZeilen needs another name
    // here.
    EXPECT_TRUE(m_dienst->Protokoll.last().contains(QStringLiteral("x99.edi")));
}

} // namespace mv::testing
