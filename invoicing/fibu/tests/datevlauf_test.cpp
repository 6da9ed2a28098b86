// DATEV runs against the test database: the written files byte for byte,
// the run counter, the marks, the log row and the protocol file; what a
// blocked, refused or failed run leaves behind; the user's decision on the
// marks taken after the run, with the counter free meanwhile. No run opens
// a box: its messages are its answer.
#include <gtest/gtest.h>

#include <QDir>
#include <QThread>

#include "invoicing/fibu/datadatevprotokoll.h"
#include "invoicing/fibu/datevlauf.h"
#include "invoicing/fibu/tests/fibutest.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"

using namespace fibu;
using mv::testing::extfZeilenRest;

namespace {

// Fixture for complete runs on the test database. The expectations rest on its starting state:
// counter 7 for outgoing and 3 for supplier invoices, and a clock fixed at 5 February 2024,
// 09:08:07, which appears in file headers, protocol texts and file names.
class DatevLaufTest : public mv::testing::FibuTest {
protected:
    // as the window runs it: the run, and when it asks whether the
    // written invoices are to be marked, the marks on `ja`; no box opens
    DatevErgebnis lauf(const DatevAuftrag& a, bool ja = false)
    {
        DatevErgebnis e = DatevLauf(&FibuTest::jetzt).ausfuehren(a);
        // The marking step gets the first answer because that holds the invoices really written.
        // Its own answer replaces the first, so after `ja` the tests see the messages of the
        // marking step alone.
        if (ja && e.Entscheidung.art() == TErgebnisBasis::Rueckfrage)
            e = DatevLauf(&FibuTest::jetzt).kennzeichnen(a, e);
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        return e;
    }
    static QString texte(const DatevErgebnis& e)
    {
        QStringList l;
        for (const FibuMeldung& m : e.Meldungen)
            l << m.Text;
        return l.join(QStringLiteral(" | "));
    }
    static bool enthaelt(const DatevErgebnis& e, const QString& teil) { return texte(e).contains(teil); }
    // Reads the counter afresh from SYSTEM. The default field counts the outgoing runs; supplier
    // runs have DATEVABRECHNR_EK.
    int zaehler(const char* feld = "DATEVABRECHNR")
    {
        return scalar(QStringLiteral("select %1 from SYSTEM").arg(QString::fromLatin1(feld))).toInt();
    }
    int protokollZeilen() { return anzahl(QStringLiteral("select count(*) from DATEV_PROTOKOLL")); }
    QStringList dateien(const QString& ordner)
    {
        return QDir(ordner).entryList(QDir::Files, QDir::Name);
    }
    // The files hold Windows-1252 bytes, so expected text is converted before it is compared with
    // them.
    static QByteArray cp(const QString& s) { return mv::text::toWin1252(s); }

    static const QByteArray kExtfKopf;
};

// The header for the client data and period of the test order. Its time stamp 20240205090807006 is
// the fixed clock, so the files can be compared byte for byte.
const QByteArray DatevLaufTest::kExtfKopf =
    "\"EXTF\";510;21;\"Buchungsstapel\";7;20240205090807006;;\"SV\";\"Admin\";\"\";12345;678;20240101;4;20240101;20240131;"
    "\"\";\"\";1;0;0;\"EUR\";;\"KP\";;;;;;;\r\n";

TEST_F(DatevLaufTest, ExtfRunWritesMarksAndLogs)
{
    // Of the two amounts in a position the second is booked: 1.5 appears in the file as 1,50,
    // while 1.26 does not appear.
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    // Account 0 stands for no account given: the run books this 19 % position to 8400. The
    // negative amount turns into 1,50 with "H".
    rechnung(1002, {{0, 19, -1.26, -1.5}}, QStringLiteral("10001"), QStringLiteral("G"));
    rechnung(1003, {}); // no positions: warned about, not written, not marked

    // `ja` stays false, yet the invoices end up marked: an EXTF run sets the marks itself and
    // leaves no question open.
    const DatevErgebnis e = lauf(auftrag(DatevFormat::Extf, {QStringLiteral("1001"), QStringLiteral("1002"),
                                                              QStringLiteral("1003")}));
    ASSERT_EQ(e.Code, 5) << texte(e).toStdString();
    EXPECT_TRUE(e.Markiert);
    EXPECT_TRUE(e.Entscheidung.ok()); // nothing to decide
    // The export number is the raised counter, 7 + 1.
    EXPECT_EQ(e.ExportNr, 8);
    EXPECT_EQ(e.Exportiert, (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));

    const QByteArray erwartet =
        kExtfKopf + cp(fibu::extfSpalten()) + "\r\n"
        + cp(QStringLiteral("1,50;\"S\";\"\";;;\"\";10001;8400;\"\";2412;\"1001\";\"150124\";;\"Muster & Co\";;\"\";")
             + extfZeilenRest())
        + "\r\n"
        + cp(QStringLiteral("1,50;\"H\";\"\";;;\"\";10001;8400;\"\";2412;\"1002\";\"150124\";;\"Muster & Co\";;\"\";")
             + extfZeilenRest())
        + "\r\n";
    const QByteArray datei = lesen(m_ordner.DatevPfAusRech + QStringLiteral("EXTF_Buchungsstapel.csv"));
    EXPECT_EQ(datei, erwartet);

    EXPECT_EQ(zaehler(), 8);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("J"));
    EXPECT_EQ(kopf(1002, QStringLiteral("EXPORTNR")), QStringLiteral("8"));
    // An invoice that wrote no line must stay open, or it would be missing from later exports
    // without having been booked.
    EXPECT_EQ(kopf(1003, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));

    // The old format writes no such row. EXPORT_ART is 1 for outgoing invoices here and 2 in the
    // supplier test, and EXPORT_BELEGE lists the written invoices, so 1003 is absent.
    ASSERT_EQ(protokollZeilen(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORT_ART from DATEV_PROTOKOLL")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORT_NUMMER from DATEV_PROTOKOLL")).toInt(), 8);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORT_BELEGE from DATEV_PROTOKOLL")).toString(), QStringLiteral("1001,1002"));
    EXPECT_EQ(scalar(QStringLiteral("select EXPORT_VON from DATEV_PROTOKOLL")).toString(), QStringLiteral("TESTER"));
    EXPECT_EQ(scalar(QStringLiteral("select GEPRUEFT from DATEV_PROTOKOLL")).toString(), QStringLiteral("N"));
    // The log row keeps the full content of the booking file; converted to Windows-1252 it must
    // equal the bytes on disk.
    EXPECT_EQ(cp(scalar(QStringLiteral("select EXPORT_TEXT from DATEV_PROTOKOLL")).toString()), datei);
    const QString protokoll = scalar(QStringLiteral("select PROTOKOLL_TEXT from DATEV_PROTOKOLL")).toString();
    EXPECT_TRUE(protokoll.startsWith(QStringLiteral("[05.02.2024 09:08:07] Datev-Export gestartet.")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Rechnung 1002 - Zeile schreiben: OK.")));

    // The name is built from the fixed clock, with dots in the time, as a colon is not allowed in
    // Windows file names.
    EXPECT_TRUE(dateien(m_ordner.DatevPfAusRech).contains(QStringLiteral("05.02.2024_09.08.07_Datev_Export_Protokoll.txt")));
    // One message for the whole run: invoice 1003, which has no positions, adds none of its own.
    ASSERT_EQ(e.Meldungen.size(), 1) << texte(e).toStdString();
    EXPECT_TRUE(e.Meldungen[0].Text.endsWith(QStringLiteral("Es wurde ein Export-Protokoll in der Datenbank angelegt!")));
    EXPECT_EQ(e.Meldungen[0].Typ, mv::vcl::MsgType::Information);
    EXPECT_TRUE(e.Fehler.ok()) << e.Fehler.Meldung().toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DatevLaufTest, OldFormatWithoutConverterAsksBeforeMarking)
{
    // Three groups, two lines: the 8300 group sums to zero and is left out. The 8200 group is
    // entered last but written first, with -0.1 as -10 cents.
    rechnung(1001, {{8400, 19, 1.26, 1.5}, {8300, 7, 0, 0}, {8200, 7, -0.09, -0.1}});
    const QString buchungen = m_ordner.DatevPfad + QStringLiteral("Buchungen.txt");
    const QByteArray erwartet = "BW;12345;678;124;010124;310124;1\r\n"
                                "-10;;8200;1001;;2412;10001;;;;;Muster & Co;DE1;;EUR;;;;;\r\n"
                                "+150;;8400;1001;;2412;10001;;;;;Muster & Co;DE1;;EUR;;;;;\r\n";

    // the file must be there beforehand
    DatevErgebnis e = lauf(auftrag(DatevFormat::Alt, {QStringLiteral("1001")}));
    // The run does not create Buchungen.txt in the old format but stops with a code of its own, 3;
    // a refused order gives -1. Counter and folder are left as they were.
    EXPECT_EQ(e.Code, 3);
    EXPECT_FALSE(QFile::exists(buchungen));
    EXPECT_EQ(zaehler(), 7);
    EXPECT_TRUE(dateien(m_ordner.DatevPfad).isEmpty());
    // the error is the run's answer, under the window's routine; no report box
    ASSERT_EQ(e.Fehler.art(), TErgebnisBasis::Fehler);
    // The failure is handed back with the name of the routine it is reported under, so the window
    // can show it; the run files no report itself.
    EXPECT_EQ(e.Fehler.Meldung(), QStringLiteral("Beim Vorbereiten der Ausgabedatei ist ein Fehler aufgetreten.\r\n"
                                                 "(Möglicherweise falsche Pfadangabe für Datev-Pfad.)"));
    EXPECT_EQ(e.FehlerRoutine, QStringLiteral("TFRechUebersicht._Export_In_Datev_BW"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // written, and the run asks; the user's "Nein" keeps the invoices open
    // (nothing more is called), the protocol file stays
    leereDatei(buchungen);
    // Same order, now with the file in place. Code 5 says that the file was written, not that the
    // invoices are marked: ExportNr stays 0 until the decision.
    e = lauf(auftrag(DatevFormat::Alt, {QStringLiteral("1001")}));
    EXPECT_EQ(e.Code, 5);
    EXPECT_FALSE(e.Markiert);
    EXPECT_EQ(e.ExportNr, 0);
    ASSERT_EQ(e.Entscheidung.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(e.Entscheidung.Meldung().startsWith(QStringLiteral("Die Buchungen wurden in die Datei \r\n") + buchungen));
    EXPECT_TRUE(e.Entscheidung.Meldung().contains(QStringLiteral("Der DATEV-Konverter DAMO32.exe ist hier nicht verfügbar")));
    EXPECT_TRUE(e.Entscheidung.Meldung().endsWith(QStringLiteral("Sollen die Rechnungen jetzt als exportiert\r\ngekennzeichnet werden?")));
    // The question is held in Entscheidung alone. If it were among the messages too, the window
    // would show it twice.
    EXPECT_TRUE(e.Meldungen.isEmpty()) << texte(e).toStdString();
    // At this point the file is complete while counter and invoice are untouched, so a "Nein"
    // needs no undoing.
    EXPECT_EQ(lesen(buchungen), erwartet);
    EXPECT_EQ(zaehler(), 7);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    EXPECT_TRUE(dateien(m_ordner.DatevPfad).contains(QStringLiteral("05.02.2024_09.08.07_Datev_Export_Protokoll.txt")));

    // "Ja": the marks in a step of their own
    e = lauf(auftrag(DatevFormat::Alt, {QStringLiteral("1001")}), true);
    // This call ran the export again before marking. The file is the same as before because a run
    // replaces its content.
    EXPECT_TRUE(e.Markiert);
    EXPECT_EQ(e.ExportNr, 8);
    EXPECT_EQ(texte(e), QStringLiteral("Die Rechnungen wurden entsprechend als exportiert gekennzeichnet."));
    EXPECT_EQ(lesen(buchungen), erwartet);
    // The counter goes from 7 to 8 although the file was written twice: a run without marks uses
    // up no number.
    EXPECT_EQ(zaehler(), 8);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTNR")), QStringLiteral("8"));
    EXPECT_EQ(protokollZeilen(), 0); // the old format keeps no log row
}

// A run opens no box: its question leaves the written invoices unmarked
// until the decision, and a refusal is told by its result only.
TEST_F(DatevLaufTest, ARunOpensNoBoxAndAnswersItsMessages)
{
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    // Without this file the run would stop with code 3 and not reach its question.
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    m_boxen->clear();
    DatevErgebnis e = lauf(auftrag(DatevFormat::Alt, {QStringLiteral("1001")}));
    EXPECT_EQ(e.Code, 5);
    EXPECT_FALSE(e.Markiert);
    EXPECT_EQ(e.Entscheidung.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    // An empty selection is refused with code -1 and an information, not with an error.
    e = lauf(auftrag(DatevFormat::Extf, {}));
    EXPECT_EQ(e.Code, -1);
    ASSERT_EQ(e.Meldungen.size(), 1);
    EXPECT_EQ(e.Meldungen[0].Text, QStringLiteral("Es wurden keine Rechnungen markiert!"));
    EXPECT_EQ(e.Meldungen[0].Typ, mv::vcl::MsgType::Information);
}

TEST_F(DatevLaufTest, SupplierInvoicesInBothFormats)
{
    // The position without an account is booked to 3400, and the 7 % position of zero writes no
    // line, so one line of 119,00 remains.
    eingangsrechnung(1, QStringLiteral("RE-2024-0000123"), {{0, 19, 100, 119}, {3400, 7, 0, 0}});
    DatevErgebnis e = lauf(auftrag(DatevFormat::Extf, {QStringLiteral("RE-2024-0000123")}, Belegseite::Eingang));
    ASSERT_EQ(e.Code, 5) << texte(e).toStdString();
    // The EXTF line carries the number cut to 12 characters, RE-2024-0000, and an empty due date;
    // the log row below keeps the full number.
    EXPECT_EQ(lesen(m_ordner.DatevPfEinRech + QStringLiteral("EXTF_Buchungsstapel.csv")),
              kExtfKopf + cp(fibu::extfSpalten()) + "\r\n"
                  + cp(QStringLiteral("119,00;\"S\";\"\";;;\"\";70001;3400;\"\";1001;\"RE-2024-0000\";\"\";;"
                                      "\"Stahlhandel Nord GmbH\";;\"\";")
                       + extfZeilenRest())
                  + "\r\n");
    // Supplier invoices have their own number range: 3 becomes 4 while the outgoing counter stays
    // at 7.
    EXPECT_EQ(zaehler("DATEVABRECHNR_EK"), 4);
    EXPECT_EQ(zaehler(), 7);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORTNR from BESTRECHKOPF where NUMMER = 1")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORT_ART from DATEV_PROTOKOLL")).toInt(), 2);
    // The list of supplier invoices ends with a comma, the one of outgoing invoices does not. Code
    // that splits this column must cope with an empty last part.
    EXPECT_EQ(scalar(QStringLiteral("select EXPORT_BELEGE from DATEV_PROTOKOLL")).toString(),
              QStringLiteral("RE-2024-0000123,"));
    EXPECT_TRUE(enthaelt(e, m_ordner.DatevPfEinRech + QStringLiteral("EXTF_Buchungsstapel.csv")));

    // the old format writes the number whole; a second run is refused
    eingangsrechnung(2, QStringLiteral("RE-2024-0000124"), {{3400, 19, 100, 119}});
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    e = lauf(auftrag(DatevFormat::Alt, {QStringLiteral("RE-2024-0000124")}, Belegseite::Eingang), true);
    EXPECT_TRUE(e.Markiert);
    EXPECT_EQ(lesen(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt")),
              QByteArray("BW;12345;678;124;010124;310124;1\r\n"
                         "+11900;;3400;RE-2024-0000124;;1001;70001;;;;;Stahlhandel Nord GmbH;DE2;;EUR;;;;;\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("select EXPORTIERT from BESTRECHKOPF where NUMMER = 2")).toString(), QStringLiteral("J"));
    // Unlike the outgoing run in the old format, the supplier run leaves no protocol file in this
    // folder.
    EXPECT_TRUE(dateien(m_ordner.DatevPfad).filter(QStringLiteral("Protokoll")).isEmpty());
}

TEST_F(DatevLaufTest, ExportedOrFaultyInvoicesBlockTheRun)
{
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    // The test data of customer 10002 lacks the debtor number, which is the second reason for a
    // refusal here.
    rechnung(1002, {{8400, 19, 1.26, 1.5}}, QStringLiteral("10002"));
    exec(QStringLiteral("update RECHKOPF set EXPORTIERT = 'J', EXPORTNR = 3 where RECHNR = 1001"));
    // The check goes through all invoices before it refuses, so one answer names both problems and
    // the user need not start again for each.
    const DatevErgebnis e = lauf(auftrag(DatevFormat::Extf, {QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(e.Code, -1);
    EXPECT_TRUE(enthaelt(e, QStringLiteral("! Rech.-Nr. 1001: wurde schon exportiert")));
    EXPECT_TRUE(enthaelt(e, QStringLiteral("! Rech.-Nr. 1002: keine Debitorennr.")));
    EXPECT_TRUE(lesen(m_ordner.DatevPfAusRech + QStringLiteral("EXTF_Buchungsstapel.csv")).isEmpty());
    EXPECT_EQ(zaehler(), 7);
    // The refused run must not replace the number of the earlier export, here 3.
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTNR")), QStringLiteral("3"));
    EXPECT_EQ(protokollZeilen(), 0);
}

TEST_F(DatevLaufTest, AFailedWriteMarksNothingAndDropsTheProtocol)
{
    // The Linux device /dev/full can be opened, but writing to it fails as on a full disk. Systems
    // without it skip the test.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    QDir().mkpath(m_ordner.DatevPfAusRech);
    // The link carries the name of the booking file, so the run opens the device in its place. The
    // folder has to exist beforehand for the link to be made.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), m_ordner.DatevPfAusRech + QStringLiteral("EXTF_Buchungsstapel.csv")));
    const DatevErgebnis e = lauf(auftrag(DatevFormat::Extf, {QStringLiteral("1001")}));
    EXPECT_EQ(e.Code, 0);
    EXPECT_FALSE(e.Markiert);
    // the writer's warning, then the run's
    ASSERT_EQ(e.Meldungen.size(), 2) << texte(e).toStdString();
    // The first message names the header, so the failure is noticed there and not just when the
    // file is closed.
    EXPECT_EQ(e.Meldungen[0].Text, QStringLiteral("_DATEV2017_EXPORT_KOPF!"));
    EXPECT_TRUE(e.Meldungen[1].Text.startsWith(QStringLiteral("Der Rechnungsexport wurde fehlerhaft beendet.")));
    EXPECT_EQ(e.Meldungen[1].Typ, mv::vcl::MsgType::Warning);
    // Neither counter, mark nor log row may remain, since the booking file is incomplete and the
    // invoices have to be exported again.
    EXPECT_EQ(zaehler(), 7);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    EXPECT_EQ(protokollZeilen(), 0);
    // The link is the only entry left: the protocol file of the failed run is gone.
    EXPECT_EQ(dateien(m_ordner.DatevPfAusRech), QStringList{QStringLiteral("EXTF_Buchungsstapel.csv")});
}

// EXTF folders that cannot be made: the check answers the message that
// names the folder and opens no box; the run answers it as an error and
// writes nothing.
TEST_F(DatevLaufTest, ExtfFoldersThatCannotBeMadeAreAnsweredAndTheRunTellsIt)
{
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    // a file where the folder tree should start
    FibuOrdner ordner = m_ordner;
    // The path is first used without a slash to create a plain file of that name. With the slash
    // added it is taken for a folder, and nothing can be created beneath a file, whatever rights
    // the test runs with.
    ordner.DatevPfad = m_ordner.DatevPfad + QStringLiteral("keinOrdner");
    leereDatei(ordner.DatevPfad);
    ordner.DatevPfad += QLatin1Char('/');
    const QString meldung = QStringLiteral("In dem Verzeichnis ") + ordner.DatevPfad
                            + QStringLiteral("konnten nicht alle Datev-Dateien gefunden werden.\r\nBitte überprüfen "
                                             "Sie die Pfadangabe in der Datei Haupt.ini.");
    const TErgebnis<> r = T_dataDatevProtokoll::_EXTF_Verzeichnisse_Pruefen(ordner);
    // The check itself answers a refusal with the text; the run passes the same text on as a
    // message of type Error with code -1.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), meldung);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The counter-check: with the folders of the fixture the same call succeeds.
    EXPECT_TRUE(T_dataDatevProtokoll::_EXTF_Verzeichnisse_Pruefen(m_ordner));

    DatevAuftrag a = auftrag(DatevFormat::Extf, {QStringLiteral("1001")});
    a.Ordner = ordner;
    const DatevErgebnis e = lauf(a);
    EXPECT_EQ(e.Code, -1);
    ASSERT_EQ(e.Meldungen.size(), 1);
    EXPECT_EQ(e.Meldungen[0].Text, meldung);
    EXPECT_EQ(e.Meldungen[0].Typ, mv::vcl::MsgType::Error);
    EXPECT_EQ(zaehler(), 7);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
}

TEST_F(DatevLaufTest, ConfiguredConverterNeedsItsFilesAndRunsWithoutAShell)
{
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    DatevAuftrag a = auftrag(DatevFormat::Alt, {QStringLiteral("1001")});
    // The name contains blanks and a semicolon. A file of exactly this name appears only if the
    // quoted part reaches touch as one argument.
    const QString spur = m_ordner.DatevPfad + QStringLiteral("gestartet; echo x");
    a.Ordner.DatevKonverter = QStringLiteral("/usr/bin/touch \"") + spur + QStringLiteral("\"");
    // With a converter configured, its three ini files must be in DatevPfad. They are missing
    // here, so the run is refused before the converter starts.
    const DatevErgebnis ohne = lauf(a);
    EXPECT_EQ(ohne.Code, -1);
    EXPECT_TRUE(enthaelt(ohne, QStringLiteral("konnten nicht alle Datev-Dateien gefunden werden.")));

    for (const char* f : {"Damo32.ini", "INPUT32.ini", "OUTPUT32.ini"})
        leereDatei(m_ordner.DatevPfad + QString::fromLatin1(f));
    // outgoing invoices after the converter: marked without a question
    const DatevErgebnis e = lauf(a);
    // `lauf` was called without `ja`, so these marks come from the run itself.
    EXPECT_TRUE(e.Markiert);
    EXPECT_TRUE(e.Entscheidung.ok());
    EXPECT_TRUE(enthaelt(e, QStringLiteral("Protokoll.prt")));
    // the whole argument reached the program: no shell split it
    for (int i = 0; i < 100 && !QFile::exists(spur); ++i)
        QThread::msleep(20);
    // The run does not wait for the converter to end, so the loop above gives it up to 100 times
    // 20 ms, two seconds, to create the file.
    EXPECT_TRUE(QFile::exists(spur));
}

// While the user decides on the marks, the run holds no claim: another
// connection raises the counter at once (a nowait transaction fails on a
// held row), and the marks take the next number.
TEST_F(DatevLaufTest, TheCounterIsFreeWhileTheUserDecides)
{
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    const DatevAuftrag a = auftrag(DatevFormat::Alt, {QStringLiteral("1001")});
    const DatevErgebnis e = lauf(a);
    ASSERT_EQ(e.Entscheidung.art(), TErgebnisBasis::Rueckfrage) << texte(e).toStdString();

    // The connection is declared before the transaction that uses it, so it is destroyed after it.
    auto zweite = openSecondConnection();
    mv::db::Transaction t;
    t.setDefaultDatabase(zweite.get());
    t.setParams(datenzugriff::rcParameter());
    {
        TransaktionsWaechter ta(&t);
        // If the run still held the SYSTEM row, this update would fail at once instead of waiting,
        // and the test would show it.
        EXPECT_NO_THROW(datenzugriff::ausfuehren(&t, QStringLiteral("update SYSTEM set DATEVABRECHNR = DATEVABRECHNR + 1")));
        ta.festschreiben();
    }
    EXPECT_EQ(zaehler(), 8);

    // The number is fetched when the marks are set, not when the file is written: the other
    // connection has taken 8, so these invoices get 9. A number reserved during the run would now
    // be used twice.
    const DatevErgebnis m = DatevLauf(&FibuTest::jetzt).kennzeichnen(a, e);
    EXPECT_TRUE(m.Markiert) << texte(m).toStdString();
    EXPECT_EQ(m.ExportNr, 9);
    EXPECT_EQ(zaehler(), 9);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTNR")), QStringLiteral("9"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// Another export marked an invoice while the user decided: the marks are
// refused with a warning naming it, nothing is marked, the counter stays.
TEST_F(DatevLaufTest, InvoicesMarkedMeanwhileRefuseTheMarks)
{
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    rechnung(1002, {{8400, 19, 1.26, 1.5}});
    eingangsrechnung(1, QStringLiteral("RE-2024-0000123"), {{3400, 19, 100, 119}});
    eingangsrechnung(2, QStringLiteral("RE-2024-0000124"), {{3400, 19, 100, 119}});
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    // `stand` is the value the counter must still have after the refusal: 7 for outgoing, 3 for
    // supplier invoices.
    struct Fall {
        const char* name;
        Belegseite seite;
        QStringList rechnungen;
        QString tabelle;
        const char* zaehler;
        int stand;
    };
    const QList<Fall> faelle{
        {"outgoing", Belegseite::Ausgang, {QStringLiteral("1001"), QStringLiteral("1002")}, QStringLiteral("RECHKOPF"),
         "DATEVABRECHNR", 7},
        {"supplier", Belegseite::Eingang, {QStringLiteral("RE-2024-0000123"), QStringLiteral("RE-2024-0000124")},
         QStringLiteral("BESTRECHKOPF"), "DATEVABRECHNR_EK", 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const DatevAuftrag a = auftrag(DatevFormat::Alt, f.rechnungen, f.seite);
        const DatevErgebnis e = lauf(a);
        ASSERT_EQ(e.Entscheidung.art(), TErgebnisBasis::Rueckfrage) << texte(e).toStdString();
        ASSERT_EQ(e.Exportiert, f.rechnungen);
        // Plays the other export and marks just the second invoice, with 42, a number neither
        // counter reaches here. RECHNR is compared as text because supplier numbers contain
        // letters.
        exec(QStringLiteral("update %1 set EXPORTIERT = 'J', EXPORTNR = 42 where RECHNR = '%2'").arg(f.tabelle, f.rechnungen[1]));

        const DatevErgebnis m = DatevLauf(&FibuTest::jetzt).kennzeichnen(a, e);
        EXPECT_FALSE(m.Markiert);
        EXPECT_EQ(m.ExportNr, 0);
        // A refusal is no failure: Fehler stays ok and the reason comes as a warning.
        EXPECT_TRUE(m.Fehler.ok());
        ASSERT_EQ(m.Meldungen.size(), 1);
        EXPECT_EQ(m.Meldungen[0].Typ, mv::vcl::MsgType::Warning);
        EXPECT_TRUE(m.Meldungen[0].Text.startsWith(
            QStringLiteral("Die Rechnungen wurden nicht als exportiert gekennzeichnet")));
        EXPECT_TRUE(m.Meldungen[0].Text.endsWith(QStringLiteral("\r\n") + f.rechnungen[1])) << texte(m).toStdString();
        EXPECT_EQ(zaehler(f.zaehler), f.stand);
        // An unmarked invoice may have no export number, and joining a null would make the whole
        // result null; coalesce turns it into 0, giving N/0.
        const QString marke = QStringLiteral("select EXPORTIERT || '/' || coalesce(EXPORTNR, 0) from %1 where RECHNR = '%2'");
        // The first invoice was still free but is left unmarked too: one invoice taken meanwhile
        // refuses the marks of the whole run.
        EXPECT_EQ(scalar(marke.arg(f.tabelle, f.rechnungen[0])).toString(), QStringLiteral("N/0"));
        EXPECT_EQ(scalar(marke.arg(f.tabelle, f.rechnungen[1])).toString(), QStringLiteral("J/42"));
    }
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// A second run while the user decided wrote its invoices over the booking
// file: the first run's invoices are no longer in it, so their marks are
// refused; the second run's marks are set.
TEST_F(DatevLaufTest, ABookingFileWrittenOverMeanwhileRefusesTheMarks)
{
    rechnung(1001, {{8400, 19, 1.26, 1.5}});
    // A different amount and number, so the two runs leave different contents in the same file.
    rechnung(1002, {{8400, 19, 2.52, 3.0}});
    const QString buchungen = m_ordner.DatevPfad + QStringLiteral("Buchungen.txt");
    leereDatei(buchungen);
    const DatevAuftrag a1 = auftrag(DatevFormat::Alt, {QStringLiteral("1001")});
    const DatevAuftrag a2 = auftrag(DatevFormat::Alt, {QStringLiteral("1002")});
    const DatevErgebnis e1 = lauf(a1);
    ASSERT_EQ(e1.Entscheidung.art(), TErgebnisBasis::Rueckfrage) << texte(e1).toStdString();
    const DatevErgebnis e2 = lauf(a2);
    ASSERT_EQ(e2.Entscheidung.art(), TErgebnisBasis::Rueckfrage) << texte(e2).toStdString();
    // Confirms the starting point: the second run replaced the file and did not append to it.
    ASSERT_FALSE(lesen(buchungen).contains(";1001;"));

    // Invoice 1001 itself is still open, so a check of the invoices alone would let the marks
    // pass. What counts here is that the file no longer holds what this run wrote; marked now,
    // 1001 would never reach the bookkeeping.
    const DatevErgebnis m1 = DatevLauf(&FibuTest::jetzt).kennzeichnen(a1, e1);
    EXPECT_FALSE(m1.Markiert);
    ASSERT_EQ(m1.Meldungen.size(), 1);
    EXPECT_EQ(m1.Meldungen[0].Typ, mv::vcl::MsgType::Warning);
    EXPECT_EQ(m1.Meldungen[0].Text, QStringLiteral("Die Rechnungen wurden nicht als exportiert gekennzeichnet: die Datei \r\n")
                                        + buchungen + QStringLiteral("\r\nwurde inzwischen von einem anderen Export überschrieben."));
    EXPECT_EQ(zaehler(), 7);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));

    // The refusal used up no number, so the second run still gets 8. Its answer matches the file
    // as it stands, and its marks go through.
    const DatevErgebnis m2 = DatevLauf(&FibuTest::jetzt).kennzeichnen(a2, e2);
    EXPECT_TRUE(m2.Markiert) << texte(m2).toStdString();
    EXPECT_EQ(kopf(1002, QStringLiteral("EXPORTNR")), QStringLiteral("8"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
