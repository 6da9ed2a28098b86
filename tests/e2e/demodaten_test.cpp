// The demo firm as `moltrevo-db demo` makes it: new documents continue the
// demo's numbers, every document kind has its print and its own standard
// texts, every article has a named type and a master location, and the
// booking reasons the program writes are named for what it writes; a demo
// made in the small hours lets the first worker book.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/e2e/installation.h"

namespace {

using DemoDaten = mv::e2e::Installation;

TEST_F(DemoDaten, NeueBelegeSetzenDieNummernDerDemoFort)
{
    const struct {
        const char* prozedur;
        const char* hoechste;
    } faelle[] = {
        {"BESTKOPF_NEXTBESTNR", "select max(BESTNR) from BESTKOPF"},
        {"LIEFKOPF_NEXTNUMMER", "select max(LIEFSCHNR) from LIEFKOPF"},
        {"RECHKOPF_NEXTNUMMER", "select max(RECHNR) from RECHKOPF"},
    };
    for (const auto& f : faelle) {
        const int hoechste = wert(QString::fromLatin1(f.hoechste)).toInt();
        EXPECT_GT(hoechste, 1000) << f.prozedur;
        EXPECT_EQ(wert(QStringLiteral("execute procedure %1").arg(QLatin1String(f.prozedur))).toInt(), hoechste + 1)
            << f.prozedur;
    }
}

TEST_F(DemoDaten, JedeBelegartHatIhrenDruckUndIhreTexte)
{
    // the reports the delivery note, the invoice, the quotation and the
    // order confirmation ask for, offered to every user and chosen first
    for (const char* report : {"Lieferschein", "RECHNUNG", "Angebot", "AB"})
        EXPECT_EQ(wert(QStringLiteral("select count(*) from REPORTOBJEKTE o join REPORTLISTE l on l.REPORTOBJEKTNR = "
                                      "o.NUMMER where o.REPORT = '%1' and l.USERNAME = '<ALLE>' and l.AKTIV = 'J' "
                                      "and l.AUTOAUSWAHL = 'J'")
                           .arg(QLatin1String(report)))
                      .toInt(),
                  1)
            << report;
    // one standard header and footer per kind, each its own
    const char* arten[] = {"ANGEBOT", "AUFTRAG", "LIEFERSCHEIN", "RECHNUNG", "BESTELLUNG"};
    for (const char* tabelle : {"VORSPANN", "NACHSPAN"}) {
        QStringList nummern;
        for (const char* art : arten) {
            EXPECT_EQ(wert(QStringLiteral("select count(*) from %1 where STANDARD_%2 = 'J'")
                               .arg(QLatin1String(tabelle), QLatin1String(art)))
                          .toInt(),
                      1)
                << tabelle << " " << art;
            nummern << wert(QStringLiteral("select NUMMER from %1 where STANDARD_%2 = 'J'")
                                .arg(QLatin1String(tabelle), QLatin1String(art)))
                           .toString();
        }
        nummern.removeDuplicates();
        EXPECT_EQ(nummern.size(), 5) << tabelle;
    }
}

TEST_F(DemoDaten, KundenHabenIhreVerkaufsbedingungen)
{
    // an invoice gets its due date from the customer's payment term
    EXPECT_EQ(wert(QStringLiteral("select count(*) from KUNDEN k join ZAHLUNGSZIELE z on z.NUMMER = k.ZAHLZIELNR "
                                  "where k.KUNDENNR between '10001' and '10004'"))
                  .toInt(),
              4);
    // turnover tax of a German customer's article: 19 %
    EXPECT_EQ(wert(QStringLiteral("select u.PROZENT from PREISE p join UST_SATZ u on u.NUMMER = p.USTNR where p.TYP = 'S' "
                                  "and p.LANDKZ = (select LAND from KUNDEN where KUNDENNR = '10001')"))
                  .toInt(),
              19);
}

TEST_F(DemoDaten, ArtikelHabenIhrenTypUndIhrenLagerort)
{
    // the article window shows the type's name (an empty box otherwise)
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ARTIKEL a where not exists (select 1 from ARTIKELTYP t where "
                                  "t.ARTIKELTYP = a.TYP)"))
                  .toInt(),
              0);
    // bookings of orders go to the master location, not to location 0
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ARTIKEL a where a.LAGERTEIL = 'J' and not exists (select 1 "
                                  "from LAGERORT o where o.NUMMER = a.LAGERORTNR)"))
                  .toInt(),
              0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MATSTAMM m where not exists (select 1 from LAGERORT o where "
                                  "o.NUMMER = m.LAGERORTNR)"))
                  .toInt(),
              0);
}

TEST_F(DemoDaten, BuchungsgruendeWieDasProgrammSieSchreibt)
{
    const struct {
        int nummer;
        const char* name;
    } faelle[] = {{1, "Belegbuchung"}, {2, "Inventur"}, {99, "Umlagerung"}};
    for (const auto& f : faelle)
        EXPECT_EQ(wert(QStringLiteral("select BEZEICHNUNG || '/' || INTERNEVERWENDUNG from LAGERBUCHUNGSGRUND where "
                                      "NUMMER = %1")
                           .arg(f.nummer))
                      .toString(),
                  QLatin1String(f.name) + QStringLiteral("/J"))
            << f.nummer;
}

// The demo made in the small hours (its clock at 03:00 local time): its
// running occupations began before it was made, so that the first worker
// at the terminal can end them instead of being refused ("Das Ende liegt
// vor dem Beginn").
TEST_F(DemoDaten, DieDemoLaesstFruehmorgensBuchen)
{
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-db");
    ASSERT_TRUE(QFileInfo::exists(tool)) << tool.toStdString();
    const QString datei = QFileInfo(m_ini).dir().filePath(QStringLiteral("fruehschicht.fdb"));
    QFile::remove(datei);
    // a zone whose local time is now about 03:00
    const int verschiebung = QDateTime::currentDateTimeUtc().time().hour() - 3;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("MVZ%1").arg(verschiebung));
    p.setProcessEnvironment(env);
    p.start(tool, {QStringLiteral("demo"), datei});
    ASSERT_TRUE(p.waitForFinished(300000)) << p.errorString().toStdString();
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // the local time of that zone once the demo was made
    const QDateTime dort = QDateTime::currentDateTimeUtc().addSecs(-3600 * verschiebung);
    const QString dortText = dort.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString eigene = m_datenbank;
    m_datenbank = datei;
    const int spaeter = wert(QStringLiteral("select count(*) from KOSTZEIT where STARTZEIT > '%1'").arg(dortText)).toInt();
    const int laufend = wert(QStringLiteral("select count(*) from KOSTZEIT")).toInt();
    m_datenbank = eigene;
    EXPECT_EQ(laufend, 2);
    EXPECT_EQ(spaeter, 0) << "occupations beginning after " << dortText.toStdString();
}

} // namespace
