// Invoices made from delivery notes by several programs at once, each in a
// process of its own (started from this test program): on a Firebird server
// (MV_TEST_SERVER) and on the shared embedded database.
//  - Two programs invoice the same 60 notes at the same time: no note ends in
//    two invoices, no head stays without positions, and the program that
//    comes second is told which note the other one is invoicing.
//  - A program killed (kill -9) in the middle of making an invoice from a
//    note leaves no head behind, and the note can be invoiced right after.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "invoicing/daten/datarechnung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

constexpr int kErsterLs = 1001;
constexpr int kNoten = 60;

void sqlAusfuehren(mv::db::Database* db, const QStringList& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    t.start();
    for (const QString& s : sql)
        datenzugriff::ausfuehren(&t, s);
    t.commit();
}

QVariant abfragen(mv::db::Database* db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    const QVariant v = datenzugriff::wert(&t, sql);
    if (t.active())
        t.commit();
    return v;
}

// A customer, an article, order 500 with one position per note (1 piece at
// `preis`) and the notes kErsterLs … of one position each, delivered in full.
void notenAnlegen(mv::db::Database* db, int anzahl, double preis)
{
    QStringList sql{
        QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, LAND, PLZ, ORT) values ('10001', 'MUSTER', "
                       "'Muster GmbH', 'D', '12345', 'Stadt')"),
        QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('A-1', 'Welle', 'N')"),
        QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT, UST_CODE) values (1, 'voll', 19, '19')"),
        QStringLiteral("insert into PREISE (NUMMER, TYP, USTNR, GUELTIGVON, LANDKZ) values (9001, 'S', 1, "
                       "'2000-01-01', 'D')"),
        QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, BESTELLNR, NAME, LAND, PLZ, ORT, RECHADRESS) "
                       "values (500, '10001', 'PO-1', 'Muster GmbH', 'D', '12345', 'Stadt', 0)")};
    for (int i = 1; i <= anzahl; ++i) {
        const int ls = kErsterLs + i - 1;
        sql << QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                              "LIEFMENGE, PREISART, MEHNR, EINZELPREIS, PREISMENGE, RABATT, SKONTOFAEHIG, RECHKZ) values "
                              "(%1, 500, %1, '10001', 'A-1', 'Welle', 1, 0, 'A', 1, %2, 1, 0, 'J', 'N')")
                   .arg(i)
                   .arg(preis)
            << QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, AUFTRAGNR, NAME) values (%1, '10001', 500, "
                              "'Muster GmbH')")
                   .arg(ls)
            << QStringLiteral("insert into LIEFPOS (LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE, MEHNR, "
                              "ARTIKELBEZ, ARTIKELNR, BERECHNET) values (%1, 1, 500, %2, 1, 1, 'Welle', 'A-1', 'N')")
                   .arg(ls)
                   .arg(i);
    }
    sqlAusfuehren(db, sql);
}

// --- the program in the child process ------------------------------------------------------

// The connection the parent names in MV_KIND_DB, as the program has it:
// the data module wired to it, message boxes and problem reports recorded.
class KindProgramm {
public:
    KindProgramm()
    {
        const QString name = qEnvironmentVariable("MV_KIND_DB");
        m_db.setDatabaseName(name);
        if (mv::db::Database::isRemoteName(name))
            m_db.setParams({QStringLiteral("user_name=") + qEnvironmentVariable("MV_TEST_SERVER_USER", QStringLiteral("SYSDBA")),
                            QStringLiteral("password=") + qEnvironmentVariable("MV_TEST_SERVER_PASSWORD"),
                            QStringLiteral("lc_ctype=WIN1252")});
        else
            m_db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        m_db.open();
        m_tr.setDefaultDatabase(&m_db);
        _dataGlobal = &m_dg;
        m_dg.setHauptDatenbank(&m_db, &m_tr);
        m_dg.setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    }
    ~KindProgramm() { _dataGlobal = nullptr; }

    // one line to the parent
    static void sagen(const QString& zeile)
    {
        std::fputs((QString(zeile).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
                    + QLatin1Char('\n'))
                       .toUtf8()
                       .constData(),
                   stdout);
        std::fflush(stdout);
    }

    mv::vcl::ScriptedMessages m_boxen;
    mv::db::Database m_db;
    mv::db::Transaction m_tr;
    T_dataGlobal m_dg;
};

// Invoices every note named in MV_KIND_NOTEN, one invoice per note; tells
// the parent "RECHNUNG <note> <number>" or "ABGELEHNT <note> <message>",
// and "BERICHT <text>" for a failure and every problem report.
TEST(RechnungMehrplatzKind, InvoicesTheNotesItIsGiven)
{
    if (qEnvironmentVariableIsEmpty("MV_KIND_DB") || qEnvironmentVariable("MV_KIND_AUFGABE") != QLatin1String("noten"))
        GTEST_SKIP() << "started only by the tests below";
    KindProgramm p;
    T_dataRechnung re;
    for (const QString& t : qEnvironmentVariable("MV_KIND_NOTEN").split(QLatin1Char(','))) {
        const int ls = t.toInt();
        const TErgebnis<int> nr = re._Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), ls);
        if (nr.ok())
            KindProgramm::sagen(QStringLiteral("RECHNUNG %1 %2").arg(ls).arg(*nr));
        else if (nr.art() == TErgebnisBasis::Fehler)
            KindProgramm::sagen(QStringLiteral("BERICHT ") + nr.Meldung() + QLatin1Char(' ') + nr.Detail());
        else
            KindProgramm::sagen(QStringLiteral("ABGELEHNT %1 %2").arg(ls).arg(nr.Meldung()));
    }
    for (const FehlerBericht& b : FehlerFensterAufzeichnung::berichte())
        KindProgramm::sagen(QStringLiteral("BERICHT ") + b.meldung + QLatin1Char(' ') + b.fehler);
}

// Makes an invoice from note MV_KIND_NOTEN whose order row has no price:
// at the price question (positions are being written) it tells the parent
// "MITTEN" and waits to be killed.
TEST(RechnungMehrplatzKind, StopsInTheMiddleOfAnInvoice)
{
    if (qEnvironmentVariableIsEmpty("MV_KIND_DB") || qEnvironmentVariable("MV_KIND_AUFGABE") != QLatin1String("abbruch"))
        GTEST_SKIP() << "started only by the tests below";
    KindProgramm p;
    T_dataRechnung re;
    re.PreisAufPosFrage = [](int, int, bool&) {
        KindProgramm::sagen(QStringLiteral("MITTEN"));
        QThread::sleep(600);
        return 1;
    };
    const TErgebnis<int> r =
        re._Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), qEnvironmentVariable("MV_KIND_NOTEN").toInt());
    ADD_FAILURE() << "not killed, the answer: " << r.Meldung().toStdString();
}

// --- the parent --------------------------------------------------------------------------------------

std::unique_ptr<QProcess> kindStarten(const QString& db, const QString& aufgabe, const QString& noten)
{
    auto kind = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MV_KIND_DB"), db);
    env.insert(QStringLiteral("MV_KIND_AUFGABE"), aufgabe);
    env.insert(QStringLiteral("MV_KIND_NOTEN"), noten);
    kind->setProcessEnvironment(env);
    kind->setProcessChannelMode(QProcess::SeparateChannels);
    kind->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RechnungMehrplatzKind.*")});
    return kind;
}

QStringList zeilen(QProcess& kind)
{
    QStringList out;
    for (const QString& z : QString::fromUtf8(kind.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (z.startsWith(QLatin1String("RECHNUNG ")) || z.startsWith(QLatin1String("ABGELEHNT "))
            || z.startsWith(QLatin1String("BERICHT ")))
            out << z.trimmed();
    return out;
}

void zweiProgrammeRechnen(mv::db::Database* db, const QString& name)
{
    notenAnlegen(db, kNoten, 12.5);
    QStringList noten;
    for (int i = 0; i < kNoten; ++i)
        noten << QString::number(kErsterLs + i);
    // both go through the notes in the same order: they meet on every note
    auto a = kindStarten(name, QStringLiteral("noten"), noten.join(QLatin1Char(',')));
    auto b = kindStarten(name, QStringLiteral("noten"), noten.join(QLatin1Char(',')));
    for (QProcess* k : {a.get(), b.get()}) {
        ASSERT_TRUE(k->waitForFinished(240000)) << "a program did not finish";
        ASSERT_EQ(k->exitCode(), 0) << k->readAllStandardError().constData();
    }
    QStringList alle = zeilen(*a) + zeilen(*b);
    QMap<int, int> rechnungenJeNote;
    for (const QString& z : std::as_const(alle)) {
        const QStringList teile = z.split(QLatin1Char(' '));
        EXPECT_FALSE(z.startsWith(QLatin1String("BERICHT "))) << z.toStdString();
        if (z.startsWith(QLatin1String("RECHNUNG ")))
            ++rechnungenJeNote[teile.value(1).toInt()];
        if (z.startsWith(QLatin1String("ABGELEHNT "))) {
            // the program that comes second learns which note stopped it
            EXPECT_TRUE(z.contains(QStringLiteral("Lieferschein ") + teile.value(1))) << z.toStdString();
        }
    }
    for (int i = 0; i < kNoten; ++i)
        EXPECT_LE(rechnungenJeNote.value(kErsterLs + i), 1) << "note " << kErsterLs + i << " in two invoices";

    // the database: each note in one invoice at most, nothing invoiced
    // twice, no head without positions
    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from (select LIEFERSCHEINNR from RECHPOS where PREISART = 'A' "
                                          "group by LIEFERSCHEINNR having count(distinct RECHNR) > 1)"))
                  .toInt(),
              0);
    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from RECHKOPF rk where not exists (select 1 from RECHPOS rp "
                                          "where rp.RECHNR = rk.RECHNR)"))
                  .toInt(),
              0);
    const double geliefert = abfragen(db, QStringLiteral("select sum(LMENGE) from LIEFPOS")).toDouble();
    EXPECT_DOUBLE_EQ(abfragen(db, QStringLiteral("select coalesce(sum(RMENGE), 0) from RECHPOS where PREISART = 'A'"))
                         .toDouble(),
                     geliefert);
    // every note was invoiced by one of the two
    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from LIEFPOS where BERECHNET = 'J'")).toInt(), kNoten);
    EXPECT_EQ(rechnungenJeNote.size(), kNoten);
}

void abbruchMitten(mv::db::Database* db, const QString& name)
{
    notenAnlegen(db, 2, 0);
    auto kind = kindStarten(name, QStringLiteral("abbruch"), QString::number(kErsterLs));
    QElapsedTimer uhr;
    uhr.start();
    QByteArray gelesen;
    while (!gelesen.contains("MITTEN") && uhr.elapsed() < 60000 && kind->state() != QProcess::NotRunning) {
        kind->waitForReadyRead(200);
        gelesen += kind->readAllStandardOutput();
    }
    ASSERT_TRUE(gelesen.contains("MITTEN")) << gelesen.constData() << kind->readAllStandardError().constData();
    kind->kill();  // SIGKILL
    ASSERT_TRUE(kind->waitForFinished(30000));

    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from RECHKOPF")).toInt(), 0) << "a head without positions";
    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from RECHPOS")).toInt(), 0);
    EXPECT_EQ(abfragen(db, QStringLiteral("select BERECHNET from LIEFPOS where LIEFERSCHEINNR = %1").arg(kErsterLs))
                  .toString(),
              QStringLiteral("N"));

    // the killed program's claim is gone: the note is invoiced now, in full
    T_dataRechnung re;
    mv::vcl::ScriptedMessages boxen;
    boxen.answer(mv::vcl::mrOk);
    const TErgebnis<int> neu = re._Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), kErsterLs);
    ASSERT_TRUE(neu.ok()) << neu.Meldung().toStdString() << boxen.texts().join(QLatin1Char('|')).toStdString();
    const int nr = *neu;
    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(nr)).toInt(), 1);
    EXPECT_EQ(abfragen(db, QStringLiteral("select BERECHNET from LIEFPOS where LIEFERSCHEINNR = %1").arg(kErsterLs))
                  .toString(),
              QStringLiteral("J"));
}

// A program invoicing one note after the other, killed (kill -9) at random
// moments, 25 times: the invoice numbers have no gap, no head stays
// without positions, no note is in two invoices, and the next invoice
// continues right after the highest number.
void abbruchBeimRechnen(mv::db::Database* db, const QString& name)
{
    notenAnlegen(db, 100, 12.5);
    for (int kill = 0; kill < 25; ++kill) {
        const QStringList offen =
            abfragen(db, QStringLiteral("select list(LIEFERSCHEINNR) from (select LIEFERSCHEINNR from LIEFPOS where "
                                        "BERECHNET = 'N' order by LIEFERSCHEINNR)"))
                .toString()
                .split(QLatin1Char(','), Qt::SkipEmptyParts);
        ASSERT_FALSE(offen.isEmpty());
        auto kind = kindStarten(name, QStringLiteral("noten"), offen.join(QLatin1Char(',')));
        const int rechnungen = 1 + QRandomGenerator::global()->bounded(3);
        QElapsedTimer uhr;
        uhr.start();
        QByteArray gelesen;
        while (gelesen.count("RECHNUNG ") < rechnungen && uhr.elapsed() < 60000 && kind->state() != QProcess::NotRunning) {
            kind->waitForReadyRead(50);
            gelesen += kind->readAllStandardOutput();
        }
        ASSERT_GE(gelesen.count("RECHNUNG "), rechnungen) << gelesen.constData() << kind->readAllStandardError().constData();
        QThread::usleep(QRandomGenerator::global()->bounded(15000));
        kind->kill();  // SIGKILL
        ASSERT_TRUE(kind->waitForFinished(30000));
    }
    const int anzahl = abfragen(db, QStringLiteral("select count(*) from RECHKOPF")).toInt();
    const int erste = abfragen(db, QStringLiteral("select min(RECHNR) from RECHKOPF")).toInt();
    const int letzte = abfragen(db, QStringLiteral("select max(RECHNR) from RECHKOPF")).toInt();
    ASSERT_GE(anzahl, 25);
    EXPECT_EQ(letzte - erste + 1, anzahl) << "gaps between " << erste << " and " << letzte;
    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from RECHKOPF rk where not exists (select 1 from RECHPOS rp "
                                          "where rp.RECHNR = rk.RECHNR)"))
                  .toInt(),
              0);
    EXPECT_EQ(abfragen(db, QStringLiteral("select count(*) from (select LIEFERSCHEINNR from RECHPOS where PREISART = 'A' "
                                          "group by LIEFERSCHEINNR having count(distinct RECHNR) > 1)"))
                  .toInt(),
              0);
    T_dataRechnung re;
    mv::vcl::ScriptedMessages boxen;
    boxen.answer(mv::vcl::mrOk);
    const int offen = abfragen(db, QStringLiteral("select min(LIEFERSCHEINNR) from LIEFPOS where BERECHNET = 'N'")).toInt();
    const TErgebnis<int> neu = re._Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), offen);
    ASSERT_TRUE(neu.ok()) << neu.Meldung().toStdString();
    EXPECT_EQ(*neu, letzte + 1);
}

class RechnungMehrplatzServer : public mv::testing::ServerDataGlobalFixture {
protected:
    RechnungMehrplatzServer() : ServerDataGlobalFixture(QStringLiteral("mehrplatz"), EineVerbindung) {}
};

TEST_F(RechnungMehrplatzServer, TwoProgramsInvoicingTheSameNotes)
{
    zweiProgrammeRechnen(m_db.get(), m_server.name());
}

TEST_F(RechnungMehrplatzServer, AProgramKilledWhileMakingAnInvoiceLeavesNoHead)
{
    abbruchMitten(m_db.get(), m_server.name());
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

TEST_F(RechnungMehrplatzServer, KillsWhileInvoicingLeaveNoGapInTheNumbers)
{
    abbruchBeimRechnen(m_db.get(), m_server.name());
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

class RechnungMehrplatzEingebettet : public mv::testing::DataGlobalFixture {};

TEST_F(RechnungMehrplatzEingebettet, TwoProgramsInvoicingTheSameNotes)
{
    zweiProgrammeRechnen(m_db.get(), m_path);
}

TEST_F(RechnungMehrplatzEingebettet, AProgramKilledWhileMakingAnInvoiceLeavesNoHead)
{
    abbruchMitten(m_db.get(), m_path);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
