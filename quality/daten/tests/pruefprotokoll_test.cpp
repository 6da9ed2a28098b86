// Inspection protocol masters, the inspection plan of an article, and
// certificates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "quality/daten/datapruefprotokoll.h"
#include "quality/daten/datazertifikate.h"
#include "schema/testing/testdatabase.h"

namespace {

// Tests two services that share the report folder: T_dataPruefprotokoll for protocol masters and
// their copies on an article, and T_dataZertifikate for certificates. Masters are attached to an
// article as headers with texts of their own, and positions hang below a header, so the tests
// build master, header and position in that order. The folder is the global Report_Verzeichnis,
// which the fixture points at a test directory before the service is created and restores
// afterwards. Refused changes are provoked with database triggers and must come back as a
// TErgebnis.
class Pruefprotokolle : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The folder is a global, so its old value is kept for TearDown.
        m_altReport = Report_Verzeichnis;
        // The closing slash matters, because file names are appended to this text directly.
        Report_Verzeichnis = mv::testing::ownTestDir() + QStringLiteral("/Reports/");
        // The certificate test writes a file here, and QFile does not create missing directories.
        QDir().mkpath(Report_Verzeichnis);
        m_p = std::make_unique<T_dataPruefprotokoll>();
    }
    void TearDown() override
    {
        m_p.reset();
        // Without this, later tests in the same process would go on using this test's folder.
        Report_Verzeichnis = m_altReport;
        StammdatenTest::TearDown();
    }
    // Inserts a master past the service and returns its SATZNUMMER, the key the service works
    // with, not the protocol number passed in. The key is looked up by that number, so a test must
    // not use the same number twice. The introductory text contains the description, which lets a
    // test tell whose text was copied.
    int stamm(int nummer, const char* bezeichnung, const char* drucken = "N")
    {
        exec(QStringLiteral("insert into PRUEFPROTOKOLL_STAMM (PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, DRUCKEN_FA, "
                            "VORSPANNTEXT) values (%1, '%2', '%3', 'Vorspann %2')")
                 .arg(nummer)
                 .arg(QString::fromUtf8(bezeichnung), QLatin1String(drucken)));
        return scalar(QStringLiteral("select SATZNUMMER from PRUEFPROTOKOLL_STAMM where PRUEFPROTOKOLLNUMMER = %1").arg(nummer))
            .toInt();
    }
    std::unique_ptr<T_dataPruefprotokoll> m_p;
    QString m_altReport;
};

TEST_F(Pruefprotokolle, MastersAreFilteredByNumberPrefixAndDescriptionAnywhere)
{
    stamm(12, "Sichtprüfung");
    stamm(120, "Maßprotokoll");
    stamm(312, "Härteprüfung");
    struct Fall {
        const char* nummer;
        const char* bezeichnung;
        QList<int> erwartet;
    };
    // The number is matched as text from its beginning: 12 finds 12 and 120 but not 312. The
    // description matches anywhere and ignores case, umlauts included. Both conditions must hold,
    // so 1 with prüf leaves just 12, and an empty text does not restrict the list.
    const Fall faelle[] = {
        {"12", "", {12, 120}},
        {"", "prüf", {12, 312}},
        {"", "PRÜF", {12, 312}},
        {"1", "prüf", {12}},
        {"", "", {12, 120, 312}},
        // a quote is a value like any other
        {"", "x' or '1'='1", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.nummer) + "/" + f.bezeichnung);
        QList<int> nummern;
        const TErgebnis<QList<TPruefprotokoll>> gefunden =
            m_p->Protokolle(QLatin1String(f.nummer), QString::fromUtf8(f.bezeichnung));
        // The case with the quotes must also succeed: it finds nothing, but it is not an error.
        ASSERT_TRUE(gefunden.ok());
        for (const TPruefprotokoll& p : *gefunden)
            nummern << p.PruefprotokollNummer;
        // Compared without sorting, so the masters have to arrive in ascending order of their
        // number.
        EXPECT_EQ(nummern, f.erwartet);
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Pruefprotokolle, ANewMasterIsStoredAtOnceWithTheStandardReport)
{
    // Returns the key of the stored record; the fallback -1 makes a failure visible in the next
    // check.
    const int satz = m_p->Protokoll_Neu().wertOder(-1);
    ASSERT_GT(satz, 0);
    // Without arguments Protokolle lists all the masters.
    const QList<TPruefprotokoll> alle = *m_p->Protokolle();
    ASSERT_EQ(alle.size(), 1);
    EXPECT_GT(alle.first().PruefprotokollNummer, 0);
    EXPECT_EQ(alle.first().Report, QStringLiteral("Standard"));
    EXPECT_FALSE(alle.first().DruckenFA);
    EXPECT_EQ(alle.first().Reportprojekt, Report_Verzeichnis + QStringLiteral("Prüfprotokolle.rav"));
    // another file is not taken: the report file is always the folder's
    TPruefprotokoll p = alle.first();
    p.Bezeichnung = QStringLiteral("Sichtprüfung");
    // Saving succeeds nevertheless: the foreign path is replaced without an error, whereas a
    // certificate with such a path is turned down.
    p.Reportprojekt = QStringLiteral("/etc/passwd");
    p.DruckenFA = true;
    ASSERT_TRUE(m_p->Protokoll_Speichern(p).ok());
    const TPruefprotokoll gespeichert = m_p->Protokolle()->first();
    EXPECT_EQ(gespeichert.Reportprojekt, Report_Verzeichnis + QStringLiteral("Prüfprotokolle.rav"));
    EXPECT_TRUE(gespeichert.DruckenFA);
    EXPECT_TRUE(m_p->Protokoll_Loeschen(satz).ok());
    EXPECT_TRUE(m_p->Protokolle()->isEmpty());
}

TEST_F(Pruefprotokolle, AnArticleTakesEachMasterOnceWithItsOwnTexts)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('AB-1', 'Welle')"));
    const int sicht = stamm(12, "Sichtprüfung", "J");
    const int mass = stamm(13, "Maßprotokoll");
    // The answer is the number of newly attached masters, so two here.
    EXPECT_EQ(m_p->Protokolle_Zuordnen(QStringLiteral("AB-1"), {sicht, mass}).wertOder(-1), 2);
    // Attaching a master again is no failure; it is skipped and the count is 0. The fallback -1
    // keeps a real failure apart from that.
    EXPECT_EQ(m_p->Protokolle_Zuordnen(QStringLiteral("AB-1"), {sicht}).wertOder(-1), 0);
    QList<TPruefplanKopf> k = *m_p->Kopfzeilen(QStringLiteral("AB-1"));
    ASSERT_EQ(k.size(), 2);
    // The header takes description, print flag and introductory text from the master.
    EXPECT_EQ(k[0].Bezeichnung, QStringLiteral("Sichtprüfung"));
    EXPECT_TRUE(k[0].DruckenFA);
    EXPECT_EQ(k[0].Vorspanntext, QStringLiteral("Vorspann Sichtprüfung"));
    // later changes of the master do not reach the article's copy
    exec(QStringLiteral("update PRUEFPROTOKOLL_STAMM set VORSPANNTEXT = 'neu'"));
    EXPECT_EQ(m_p->Kopfzeilen(QStringLiteral("AB-1"))->at(0).Vorspanntext, QStringLiteral("Vorspann Sichtprüfung"));
    // Switching works on the header's own key and turns the J taken from the master into N.
    ASSERT_TRUE(m_p->Kopf_Drucken_Umschalten(k[0].SatzNummer).ok());
    EXPECT_FALSE(m_p->Kopfzeilen(QStringLiteral("AB-1"))->at(0).DruckenFA);
}

TEST_F(Pruefprotokolle, PositionsAreNumberedAboveTheHighest)
{
    const int sicht = stamm(12, "Sichtprüfung");
    ASSERT_TRUE(mv::testing::erledigt(m_p->Protokolle_Zuordnen(QStringLiteral("AB-1"), {sicht})));
    const int kopf = m_p->Kopfzeilen(QStringLiteral("AB-1"))->first().SatzNummer;
    QList<int> satz;
    // The third value is the position number. It is passed as 0, and the service assigns 1, 2 and
    // 3; the fourth is the quantity.
    for (int i = 1; i <= 3; ++i)
        satz << m_p->Position_Neu({0, kopf, 0, i, QStringLiteral("Maß %1").arg(i), QStringLiteral("10 ± 0,1"), {}})
                    .wertOder(-1);
    // nothing typed in: not stored
    EXPECT_EQ(m_p->Position_Neu({0, kopf, 0, 0, QStringLiteral("  "), {}, {}}).wertOder(-1), 0);
    // Position 2 goes, leaving 1 and 3. The next one becomes 4, one above the highest, and the gap
    // is not filled.
    ASSERT_TRUE(m_p->Position_Loeschen(satz[1]).ok());
    ASSERT_TRUE(mv::testing::erledigt(m_p->Position_Neu({0, kopf, 0, 4, QStringLiteral("Maß 4"), {}, {}})));
    QStringList pos;
    const TErgebnis<QList<TPruefplanPosition>> positionen = m_p->Positionen(kopf);
    ASSERT_TRUE(positionen.ok());
    for (const TPruefplanPosition& p : *positionen)
        pos << QString::number(p.Pos) + QLatin1Char(':') + p.Bezeichnung;
    EXPECT_EQ(pos, (QStringList{"1:Maß 1", "3:Maß 3", "4:Maß 4"}));

    // removing the protocol takes its positions with it
    ASSERT_TRUE(m_p->Kopf_Entfernen(kopf).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PRUEFPROTOKOLL_DETAILS")), 0);
    EXPECT_TRUE(m_p->Kopfzeilen(QStringLiteral("AB-1"))->isEmpty());
}

TEST_F(Pruefprotokolle, AChangeTheDatabaseRefusesAnswersTheFailureWithItsMessageWithoutABox)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('AB-1', 'Welle')"));
    const int sicht = stamm(12, "Sichtprüfung");
    // Stays unattached on purpose. Attaching the first master again would be skipped without a
    // write, and the trigger would never fire.
    const int mass = stamm(13, "Maßprotokoll");
    ASSERT_EQ(m_p->Protokolle_Zuordnen(QStringLiteral("AB-1"), {sicht}).wertOder(-1), 1);
    const TPruefplanKopf kopf = m_p->Kopfzeilen(QStringLiteral("AB-1"))->first();
    const int pos = m_p->Position_Neu({0, kopf.SatzNummer, 0, 1, QStringLiteral("Maß 1"), {}, {}}).wertOder(-1);
    ASSERT_GT(pos, 0);
    exec(QStringLiteral("create exception E_PRUEF_TEST 'Prüfprotokoll gesperrt'"));
    // Installed after the records above, which the triggers would otherwise refuse as well.
    for (const char* tabelle : {"PRUEFPROTOKOLL_STAMM", "PRUEFPROTOKOLL_KOPF", "PRUEFPROTOKOLL_DETAILS"})
        exec(QStringLiteral("create trigger %1_TEST for %1 before insert or update or delete as "
                            "begin exception E_PRUEF_TEST; end")
                 .arg(QLatin1String(tabelle)));
    const TPruefprotokoll stammSatz{sicht, 12, QStringLiteral("neu")};
    // Differs from the stored position in quantity and description, so a change that slipped
    // through would show in the last check.
    const TPruefplanPosition position{pos, kopf.SatzNummer, 1, 2, QStringLiteral("Maß 2")};
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> tun;
        const char* meldung;
    };
    // The texts are compared exactly. Calls that return a value are converted to TErgebnis<> so
    // that they fit the same table.
    const Fall faelle[] = {
        {"new master", [&] { return TErgebnis<>(m_p->Protokoll_Neu()); }, "Fehler beim Anlegen des Prüfprotokolls."},
        {"master saved", [&] { return m_p->Protokoll_Speichern(stammSatz); }, "Fehler beim Speichern des Prüfprotokolls."},
        {"master deleted", [&] { return m_p->Protokoll_Loeschen(mass); }, "Das Prüfprotokoll konnte nicht gelöscht werden."},
        {"attached", [&] { return TErgebnis<>(m_p->Protokolle_Zuordnen(QStringLiteral("AB-1"), {mass})); },
         "Fehler beim Zuordnen der Prüfprotokolle."},
        {"header saved", [&] { return m_p->Kopf_Speichern(kopf); }, "Fehler beim Speichern des Prüfprotokolls."},
        {"print switched", [&] { return m_p->Kopf_Drucken_Umschalten(kopf.SatzNummer); },
         "Fehler beim Speichern des Prüfprotokolls."},
        {"header removed", [&] { return m_p->Kopf_Entfernen(kopf.SatzNummer); },
         "Das Prüfprotokoll konnte nicht aus dem Artikel entfernt werden."},
        {"new position", [&] { return TErgebnis<>(m_p->Position_Neu(position)); },
         "Fehler beim Speichern der Prüfprotokoll-Position."},
        {"position saved", [&] { return m_p->Position_Speichern(position); },
         "Fehler beim Speichern der Prüfprotokoll-Position."},
        {"position deleted", [&] { return m_p->Position_Loeschen(pos); },
         "Die Prüfprotokoll-Position konnte nicht gelöscht werden."},
        {"positions deleted", [&] { return m_p->Positionen_Loeschen(kopf.SatzNummer); },
         "Die Prüfprotokoll-Positionen konnten nicht gelöscht werden."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.tun();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The detail carries the text of the database exception, which proves that the trigger
        // caused the failure and not an earlier check in the service.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Prüfprotokoll gesperrt"))) << r.Detail().toStdString();
    }
    // nothing written, nothing shown
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PRUEFPROTOKOLL_STAMM")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PRUEFPROTOKOLL_KOPF")), 1);
    // Description and quantity joined: Maß 1 followed by 1 gives Maß 11. A written change would
    // read Maß 22.
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG || ANZAHL from PRUEFPROTOKOLL_DETAILS")).toString(),
              QStringLiteral("Maß 11"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Pruefprotokolle, ANewCertificateIsStoredAtOnceAndItsReportLiesInTheReportFolder)
{
    T_dataZertifikate z;
    const TErgebnis<int> neu = z.Zertifikat_Neu();
    ASSERT_TRUE(neu.ok()) << neu.Detail().toStdString();
    const int nr = *neu;
    ASSERT_GT(nr, 0);
    // The brackets make the description visible: a new certificate gets a single blank as its
    // name. It is filed under Artikel with type Z and is not printed.
    EXPECT_EQ(scalar(QStringLiteral("select '[' || DOKUBEZ || ']' || DOKUID || '|' || TYP || '|' || DRUCKEN_FA from "
                                    "DOKUMENTE where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("[ ]Artikel|Z|N"));

    // Lies directly in the report folder, which Zertifikat_Speichern demands below.
    const QString datei = Report_Verzeichnis + QStringLiteral("Zertifikate.rav");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A small project with two reports, just enough for Reportnamen to find their names.
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reportproject version=\"1\"><report name=\"Werkszeugnis\">"
            "<page size=\"A4\"/></report><report name=\"Abnahme\"><page size=\"A4\"/></report></reportproject>\n");
    // Closing writes out the buffered text before Reportnamen opens the same file.
    f.close();
    // The names come back in the order in which they stand in the file.
    EXPECT_EQ(T_dataZertifikate::Reportnamen(datei), (QStringList{"Werkszeugnis", "Abnahme"}));

    TZertifikat c{nr, QStringLiteral("Werkszeugnis 2.2"), datei, QStringLiteral("Werkszeugnis"), true, QStringLiteral("intern")};
    EXPECT_TRUE(z.Zertifikat_Speichern(c).ok());
    EXPECT_EQ(z.Zertifikate()->first().Reportname, QStringLiteral("Werkszeugnis"));
    // The second path begins with the report folder but leaves it again through the two dots, so
    // comparing the beginning of the text would not be enough.
    for (const QString& ausserhalb : {QStringLiteral("/tmp/fremd.rav"), Report_Verzeichnis + QStringLiteral("../x.rav")}) {
        SCOPED_TRACE(ausserhalb.toStdString());
        c.Dateipfad = ausserhalb;
        const TErgebnis<> r = z.Zertifikat_Speichern(c);
        // Abgelehnt, not Fehler: the rule about the folder turns the path down, and the database
        // is not the cause.
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Die Reportdatei muss im Report-Verzeichnis liegen."));
        EXPECT_TRUE(T_dataZertifikate::Reportnamen(ausserhalb).isEmpty());
    }
    // The stored path is still the one from the successful save.
    EXPECT_EQ(z.Zertifikate()->first().Dateipfad, datei);
    EXPECT_TRUE(z.Zertifikat_Loeschen(nr).ok());
    EXPECT_TRUE(z.Zertifikate()->isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Pruefprotokolle, ACertificateTheDatabaseRefusesAnswersTheFailureWithoutABox)
{
    T_dataZertifikate z;
    // Created before the trigger exists, so that there is a record to save and delete.
    const TErgebnis<int> da = z.Zertifikat_Neu();
    ASSERT_TRUE(da.ok());
    exec(QStringLiteral("create exception E_DOKU_TEST 'Dokument gesperrt'"));
    exec(QStringLiteral("create trigger DOKUMENTE_TEST for DOKUMENTE before insert or update or delete as "
                        "begin exception E_DOKU_TEST; end"));
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> tun;
        const char* meldung;
    };
    // The certificate to be saved has no file path. The folder rule lets that pass, so the call
    // gets as far as the trigger and answers Fehler.
    const Fall faelle[] = {
        {"new", [&] { return TErgebnis<>(z.Zertifikat_Neu()); }, "Fehler beim Anlegen des Zertifikats."},
        {"saved", [&] { return TErgebnis<>(z.Zertifikat_Speichern({*da, QStringLiteral("X")})); },
         "Fehler beim Speichern des Zertifikats."},
        {"deleted", [&] { return TErgebnis<>(z.Zertifikat_Loeschen(*da)); },
         "Das Zertifikat konnte nicht gelöscht werden."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.tun();
        // ASSERT ends the test at the first wrong kind of result, since message and detail would
        // mean nothing after that.
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Dokument gesperrt"))) << r.Detail().toStdString();
    }
    // nothing written, nothing shown
    const TErgebnis<QList<TZertifikat>> alle = z.Zertifikate();
    ASSERT_TRUE(alle.ok());
    ASSERT_EQ(alle->size(), 1);
    // Still the blank from its creation: neither the name X nor the deletion reached the table,
    // and no second certificate was added.
    EXPECT_EQ(alle->first().Bezeichnung, QStringLiteral(" "));
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
