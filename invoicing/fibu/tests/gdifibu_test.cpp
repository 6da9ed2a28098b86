// GDI-FiBu, Lexware and RHV hand-overs against the test database: the files,
// the questions before an existing file is replaced and the marks. The
// exports open no box: their messages and questions are in the answer.
#include <gtest/gtest.h>

#include <functional>

#include "invoicing/fibu/fibusaetze.h"
#include "invoicing/fibu/gdifibu.h"
#include "invoicing/fibu/tests/fibutest.h"
#include "platform/win/files.h"

using namespace fibu;

namespace {

// Adds a country, a payment term and an address for the supplier to the basic rows, and fails a
// test at its end if a message box was shown. The tests follow one order of calls: erzeugen builds
// the lines, speichern writes them, entscheidung tells whether the user has to be asked,
// kennzeichnen sets the marks.
class GdiFibuTest : public mv::testing::FibuTest {
protected:
    void SetUp() override
    {
        // The basic rows have to be there first: the update of LIEFERST below changes the supplier
        // they contain and would otherwise find no row.
        FibuTest::SetUp();
        exec(QStringLiteral("insert into LANDTYP (NUMMER, TYP, KENNZEICHEN) values (1, 'Inland', 'I')"));
        exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG, LANDTYPNR) values ('D', 'Deutschland', 1)"));
        // The term has two numbers, 1 in this table and 30 in the accounts. An outgoing booking
        // shows the 30, a supplier's Pk line the 1.
        exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, ZAHLUNGSZIELNR_IN_BUCHHALTUNG) "
                            "values (1, '30 Tage netto', 30)"));
        exec(QStringLiteral("update LIEFERST set LAND = 'D', PLZ = '20095', ORT = 'Hamburg'"));
    }
    // 100.00 at 19 % and 50.00 at 7 %
    void zweiGruppen(int nr, double gesamt = 172.5)
    {
        // The positions come to 172.50 gross. Another total changes the header alone, so 172.51
        // leaves a cent that the export has to place. The payment term is set here too, as
        // rechnung writes none.
        rechnung(nr, {{8400, 19, 100, 119}, {8300, 7, 50, 53.5}});
        exec(QStringLiteral("update RECHKOPF set GESAMT = %1, ZAHLZIELNR = 1 where RECHNR = %2").arg(gesamt).arg(nr));
    }
    // the texts of an export's messages, each with its kind
    static QStringList texte(const QList<FibuMeldung>& meldungen)
    {
        // The kind is put in front as a number, so one comparison of lists checks kind, wording,
        // order and count of the messages together.
        QStringList l;
        for (const FibuMeldung& m : meldungen)
            l << QString::number(int(m.Typ)) + QLatin1Char(' ') + m.Text;
        return l;
    }
    static QString text(mv::vcl::MsgType typ, const QString& t) { return QString::number(int(typ)) + QLatin1Char(' ') + t; }
    void TearDown() override
    {
        // Looked at before the base class tears down, while the record of the boxes can still be
        // read.
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
        FibuTest::TearDown();
    }
    // The export's paths put a backslash behind the folder's own slash, as in FiBu/\GDIFIBU2.STD,
    // so they go through localPath before a file is opened.
    static QByteArray inhalt(const QString& pfad) { return lesen(mv::win::localPath(pfad)); }
    static const QDate kHeute;
};

// The same day as the fixed clock jetzt(). The test invoices have dates of their own, and those
// are what the records show.
const QDate GdiFibuTest::kHeute(2024, 2, 5);

TEST_F(GdiFibuTest, OutgoingGdiFibuFileAndMarks)
{
    // One cent above the 172.50 of the positions; it turns up below in the net amount of the 8400
    // line, as 100.01.
    zweiGruppen(1001, 172.51);
    rechnung(1002, {}); // no groups: no block, not marked
    GdiFibuExport x(false, GdiFibu, m_ordner);
    // Invoice 1001 is handed over twice but processed once: the closing lines count two invoices,
    // 1001 and 1002, and one booking, since 1002 has no positions.
    ASSERT_TRUE(x.erzeugen({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1001")}, kHeute).wert());
    EXPECT_TRUE(x.speicherbar());
    EXPECT_EQ(x.mitSatz(), QStringList{QStringLiteral("1001")});
    const QStringList z = x.zeilen();
    EXPECT_TRUE(z.contains(QStringLiteral("<GKt>=8400.0<Txt>=Muster & Co KG<Btr>=-100.01<StB>=-19.00")))
        << z.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("<GKt>=8300.0<Txt>=Muster & Co KG<Btr>=-50.00<StB>=-3.50")));
    EXPECT_TRUE(z[7].contains(QStringLiteral("<ZBd>=30<WKz>=2"))) << z[7].toStdString();
    EXPECT_EQ(z.mid(z.size() - 2),
              (QStringList{QStringLiteral("[Anzahl der abgearbeiteten Rechnungen: 2]"),
                           QStringLiteral("[Anzahl der erzeugten Buchungen: 1]")}));

    EXPECT_TRUE(x.meldungen().isEmpty());
    // no marks before the user decided
    EXPECT_EQ(x.entscheidung().art(), TErgebnisBasis::Erledigt);
    // Without a saved file there is nothing to mark, so the call answers 0 and leaves the invoice
    // as it was.
    EXPECT_EQ(x.kennzeichnen().wert(), 0);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));

    EXPECT_TRUE(x.speichern().wert());
    // The file is the same lines in Windows-1252, each ended by CR LF, the last one included.
    EXPECT_EQ(inhalt(x.datei()), mv::text::toWin1252(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // the file is written, the marks wait for the user's decision
    const TErgebnis<> frage = x.entscheidung();
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Die Buchungen wurden gespeichert.\r\nName der Buchungsdatei: ") + x.datei()
                                   + QStringLiteral("\r\n\r\nSollen die Rechnungen jetzt als exportiert gekennzeichnet werden?"));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    // The answer is the export number the marks were given, not a count of invoices; 0 means that
    // nothing was marked. The same 1 is found in EXPORTNR below.
    EXPECT_EQ(x.kennzeichnen().wert(), 1);
    // marked once: a second call marks nothing
    EXPECT_EQ(x.kennzeichnen().wert(), 0);
    EXPECT_TRUE(x.datei().endsWith(QStringLiteral("FiBu/\\GDIFIBU2.STD")));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("J"));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTNR")), QStringLiteral("1"));
    EXPECT_EQ(kopf(1002, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));

    // a second time: refused
    EXPECT_FALSE(x.erzeugen({QStringLiteral("1001")}, kHeute).wert());
    // The object is used again here: the refused run takes away the earlier permission to save and
    // leaves its own warning as the sole message.
    EXPECT_FALSE(x.speicherbar());
    EXPECT_EQ(texte(x.meldungen()), QStringList{text(mv::vcl::MsgType::Warning, QStringLiteral("! Rech.-Nr. 1001: wurde schon exportiert"))});
}

// The user decides with no transaction open: an invoice another export
// marked meanwhile refuses the marks (a warning) and none of the file's
// invoices is marked.
TEST_F(GdiFibuTest, MarksRefusedWhenAnotherExportMarkedMeanwhile)
{
    zweiGruppen(1001);
    zweiGruppen(1002);
    GdiFibuExport x(false, GdiFibu, m_ordner);
    ASSERT_TRUE(x.erzeugen({QStringLiteral("1001"), QStringLiteral("1002")}, kHeute).wert());
    ASSERT_TRUE(x.speichern().wert());
    ASSERT_EQ(x.entscheidung().art(), TErgebnisBasis::Rueckfrage);
    // The change falls between the question and the answer, when the file is already written. The
    // check made by erzeugen no longer holds then, so kennzeichnen has to look at the rows again.
    exec(QStringLiteral("update RECHKOPF set EXPORTIERT = 'J', EXPORTNR = 7 where RECHNR = 1002"));

    EXPECT_EQ(x.kennzeichnen().wert(), 0);
    EXPECT_EQ(texte(x.meldungen()),
              QStringList{text(mv::vcl::MsgType::Warning,
                               QStringLiteral("Die Rechnungen wurden nicht gekennzeichnet: inzwischen exportiert wurden 1002."))});
    // The marks are set for the whole file or not at all: 1001 was still free and stays unmarked,
    // and 1002 keeps the number 7 of the other export.
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    EXPECT_EQ(kopf(1002, QStringLiteral("EXPORTNR")), QStringLiteral("7"));

}

TEST_F(GdiFibuTest, MissingAccountsAndDebtorsStopTheSave)
{
    // A missing account does not end the run. erzeugen succeeds and the lines can be shown, with
    // the error count as the last of them, but speicherbar and speichern refuse.
    rechnung(1001, {{0, 19, 100, 119}});
    GdiFibuExport x(false, GdiFibu, m_ordner);
    ASSERT_TRUE(x.erzeugen({QStringLiteral("1001")}, kHeute).wert());
    EXPECT_FALSE(x.speicherbar());
    ASSERT_EQ(x.meldungen().size(), 1);
    EXPECT_EQ(x.meldungen()[0].Text, QStringLiteral("Konto-Nr. fehlt in Rechnung 1001 !"));
    EXPECT_EQ(x.meldungen()[0].Typ, mv::vcl::MsgType::Error);
    EXPECT_EQ(x.meldungen()[0].Knoepfe, mv::vcl::mbCancel);
    EXPECT_EQ(x.zeilen().last(), QStringLiteral("*** Fehler: 1 ! *** Buchungen werden nicht exportiert !"));
    EXPECT_FALSE(x.speichern().wert());
    EXPECT_EQ(x.entscheidung().art(), TErgebnisBasis::Erledigt);
    EXPECT_FALSE(QFile::exists(mv::win::localPath(x.datei())));

    // Customer 10002 has no debtor number. Unlike the missing account this ends the run itself, so
    // erzeugen already answers false.
    rechnung(1002, {{8400, 19, 100, 119}}, QStringLiteral("10002"));
    EXPECT_FALSE(x.erzeugen({QStringLiteral("1002")}, kHeute).wert());
    EXPECT_EQ(texte(x.meldungen()),
              QStringList{text(mv::vcl::MsgType::Warning, QStringLiteral("Bei Rechnung 1002 fehlt die Debitornummer.\r\n\r\n"
                                                                  "Der Vorgang wird abgebrochen."))});
}

TEST_F(GdiFibuTest, LexwareRowsAndTheOverwriteQuestion)
{
    zweiGruppen(1001);
    GdiFibuExport x(false, Lexware, m_ordner);
    ASSERT_TRUE(x.erzeugen({QStringLiteral("1001")}, kHeute).wert());
    // The groups come by account number, 8300 before 8400, although the positions were inserted
    // the other way round. The first row carries the total of 172.50 with contra account 0, and
    // the two below make it up: 53.50 + 119.00.
    EXPECT_EQ(x.zeilen(),
              (QStringList{lexwareKopf(),
                           QStringLiteral("\"24.12.2023\";\"1001\";\"Muster & Co KG\";\"172.50\";\"EUR\";\"10001\";\"0\""),
                           QStringLiteral(";;\"\";\"53.50\";\"EUR\";\"\";\"8300\""),
                           QStringLiteral(";;\"\";\"119.00\";\"EUR\";\"\";\"8400\"")}));
    // Even a file of length 0 counts as existing and brings up the question.
    leereDatei(mv::win::localPath(x.datei()));
    // the question first, the old file kept until the user's "Ja"
    const TErgebnis<bool> frage = x.speichern();
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Die Übergabedatei ") + x.datei()
                                   + QStringLiteral(" existiert bereits !\n\rSoll die Datei überschrieben werden ?"));
    EXPECT_TRUE(inhalt(x.datei()).isEmpty());
    // As long as the question is open nothing counts as saved, so there is no decision about marks
    // and kennzeichnen answers 0.
    EXPECT_EQ(x.entscheidung().art(), TErgebnisBasis::Erledigt);
    EXPECT_EQ(x.kennzeichnen().wert(), 0);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));

    // The user's "Ja" is passed as a second call with true; the lines built by erzeugen are still
    // held and need not be made again.
    EXPECT_TRUE(x.speichern(true).wert());
    EXPECT_FALSE(inhalt(x.datei()).isEmpty());
    EXPECT_EQ(x.entscheidung().art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(x.kennzeichnen().wert(), 1);
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("J"));
}

TEST_F(GdiFibuTest, SupplierInvoices)
{
    eingangsrechnung(1, QStringLiteral("RE-77"), {{3400, 19, 100, 119}});
    eingangsrechnung(2, QStringLiteral("RE-78"), {{3400, 19, 10, 11.9}});
    // Only RE-77 gets a payment term. RE-78 has none, which is why it is listed as not exportable
    // until the term is added further down.
    exec(QStringLiteral("update BESTRECHKOPF set ZAHLZIELNR = 1 where NUMMER = 1"));
    GdiFibuExport x(true, GdiFibu, m_ordner);
    EXPECT_EQ(x.nichtExportierbar({QStringLiteral("RE-77"), QStringLiteral("RE-78")}), QStringList{QStringLiteral("'RE-78'")});
    ASSERT_EQ(x.meldungen().size(), 1);
    EXPECT_TRUE(x.meldungen()[0].Text.startsWith(QStringLiteral("Folgende Rechnungen sind nicht exportierbar:\r\n\r\n'RE-78'")));
    EXPECT_EQ(x.meldungen()[0].Typ, mv::vcl::MsgType::Information);

    ASSERT_TRUE(x.erzeugen({QStringLiteral("RE-77")}, kHeute).wert());
    // The LKz is not the country code D but the mark of the country's type, I, found by way of
    // LAND and LANDTYP. D goes in front of postal code and town instead. The ZBd is the key 1 of
    // the payment term, not the 30 of the accounts.
    EXPECT_EQ(x.zeilen()[6], QStringLiteral("[Pk]=70001<SuN>=STAHL<Nam>=Stahlhandel Nord GmbH<Bra>=<Str>=<Ort>=D 20095 Hamburg"
                                            "<LKz>=I<Tel>=<Fax>=<MKz>=1<WKz>=2<ZBd>=1<ISO>=EUR"));
    EXPECT_EQ(x.zeilen()[8], QStringLiteral("<GKt>=3400.0<Art>=R<BNr>=RE-77<Dat>=100124<Txt>=Stahlhandel Nord GmbH"
                                            "<Btr>=100.00<StB>=19.00"));
    // an existing FIBU2.STD is never replaced
    leereDatei(mv::win::localPath(x.datei()));
    // The permission to overwrite makes no difference for this file. There is still one message
    // after the second round, so each call to speichern starts with an empty list.
    for (const bool ueberschreiben : {false, true}) {
        EXPECT_FALSE(x.speichern(ueberschreiben).wert());
        EXPECT_EQ(texte(x.meldungen()), QStringList{text(mv::vcl::MsgType::Information,
                                                         QStringLiteral("Die Übergabedatei ") + x.datei()
                                                             + QStringLiteral(" existiert bereits !\n\rDie Datei muss nach "
                                                                              "der Übernahme von der Fibu gelöscht werden !"))});
        EXPECT_TRUE(inhalt(x.datei()).isEmpty());
    }
    // Once the file is gone the same object saves without a new erzeugen.
    QFile::remove(mv::win::localPath(x.datei()));
    EXPECT_TRUE(x.speichern().wert());
    EXPECT_TRUE(x.meldungen().isEmpty());
    EXPECT_EQ(x.kennzeichnen().wert(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORTNR from BESTRECHKOPF where NUMMER = 1")).toInt(), 1);

    // with Lexware as target, supplier invoices keep the GDI-FiBu records,
    // in EingangsRechnungen.txt, whose old content is replaced after asking
    exec(QStringLiteral("update BESTRECHKOPF set ZAHLZIELNR = 1 where NUMMER = 2"));
    GdiFibuExport lex(true, Lexware, m_ordner);
    ASSERT_TRUE(lex.erzeugen({QStringLiteral("RE-78")}, kHeute).wert());
    // The target Lexware changes the file's name and the way an existing file is treated, not the
    // records.
    EXPECT_EQ(lex.zeilen().first(), QStringLiteral("[GDI-Fibu]"));
    EXPECT_TRUE(lex.datei().endsWith(QStringLiteral("\\EingangsRechnungen.txt")));
    leereDatei(mv::win::localPath(lex.datei()));
    EXPECT_EQ(lex.speichern().art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(lex.speichern(true).wert());
    // RE-78 alone is marked here; the 2 is the next export number after the 1 given to RE-77.
    EXPECT_EQ(lex.kennzeichnen().wert(), 2);
    EXPECT_FALSE(inhalt(lex.datei()).isEmpty());
}

TEST_F(GdiFibuTest, RhvDebiTxt)
{
    zweiGruppen(1001);
    zweiGruppen(1002);
    rechnung(1003, {});
    // zweiGruppen makes ordinary invoices, so 1002 is turned into a credit note afterwards; its
    // records then read Gutschrift.
    exec(QStringLiteral("update RECHKOPF set RECHGUTKZ = 'G' where RECHNR = 1002"));
    const TErgebnis<RhvErgebnis> r = rhvExportieren({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}, m_ordner);
    ASSERT_TRUE(r);
    // Two invoices with two groups each; 1003 has no positions and adds no record.
    EXPECT_EQ(r->Saetze, 4);
    const QByteArray debi = inhalt(m_ordner.FibuPfad + QStringLiteral("\\Debi.txt"));
    // Four records of 80 characters make 320, so no line breaks stand between them.
    ASSERT_EQ(debi.size(), 320);
    // The amount is the group's gross, 53.50 for 50.00 net. The text shown is 57 characters long;
    // the 23 blanks are the empty tax code and the end of the record.
    EXPECT_EQ(debi.left(80), QByteArray("100018300 1001  Rechnung          24.12.23          53.50") + QByteArray(23, ' '));
    // Offset 240 is the fourth record: the records run by invoice and, within one, by account, so
    // it is account 8400 of invoice 1002.
    EXPECT_EQ(debi.mid(240, 34), QByteArray("100018400 1002  Gutschrift        "));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("J"));
    // This hand-over marks invoices as exported without giving them an export number.
    EXPECT_EQ(kopf(1002, QStringLiteral("EXPORTNR")), QString());
    EXPECT_EQ(kopf(1003, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    ASSERT_EQ(r->Meldungen.size(), 1);
    EXPECT_TRUE(r->Meldungen[0].Text.contains(QStringLiteral("Es wurden hierfür 4 Buchungssätze erzeugt.")));
    EXPECT_EQ(r->Meldungen[0].Typ, mv::vcl::MsgType::Information);

    // the old batch is not lost unasked; exported invoices are refused
    zweiGruppen(1004);
    const TErgebnis<RhvErgebnis> frage = rhvExportieren({QStringLiteral("1004")}, m_ordner);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Die Datei ") + m_ordner.FibuPfad
                                   + QStringLiteral("\\Debi.txt enthält noch Buchungssätze.\r\nSoll sie überschrieben werden?"));
    EXPECT_EQ(inhalt(m_ordner.FibuPfad + QStringLiteral("\\Debi.txt")), debi);
    EXPECT_EQ(kopf(1004, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    // exported invoices are refused, asked or not
    for (const bool ueberschreiben : {false, true}) {
        const TErgebnis<RhvErgebnis> schon = rhvExportieren({QStringLiteral("1001")}, m_ordner, ueberschreiben);
        // The refusal is a regular answer with -1 records, not a failure. It comes even without
        // permission to overwrite while the old batch still lies there, so the invoices are
        // checked before the question about the file.
        ASSERT_TRUE(schon);
        EXPECT_EQ(schon->Saetze, -1);
        ASSERT_EQ(schon->Meldungen.size(), 1);
        EXPECT_TRUE(schon->Meldungen[0].Text.contains(QStringLiteral("! Rech.-Nr. 1001: wurde schon exportiert")));
        EXPECT_EQ(schon->Meldungen[0].Typ, mv::vcl::MsgType::Warning);
    }
    EXPECT_EQ(inhalt(m_ordner.FibuPfad + QStringLiteral("\\Debi.txt")), debi);
    // on the user's "Ja" the old batch is replaced
    const TErgebnis<RhvErgebnis> neu = rhvExportieren({QStringLiteral("1004")}, m_ordner, true);
    ASSERT_TRUE(neu);
    // Two records of 80 characters give 160, so the new batch takes the place of the old 320 and
    // is not appended.
    EXPECT_EQ(neu->Saetze, 2);
    EXPECT_EQ(inhalt(m_ordner.FibuPfad + QStringLiteral("\\Debi.txt")).size(), 160);
    EXPECT_EQ(kopf(1004, QStringLiteral("EXPORTIERT")), QStringLiteral("J"));

    // nothing handed over: told, nothing written
    const TErgebnis<RhvErgebnis> leer = rhvExportieren({}, m_ordner);
    ASSERT_TRUE(leer);
    EXPECT_EQ(leer->Saetze, -1);
    EXPECT_EQ(texte(leer->Meldungen), QStringList{text(mv::vcl::MsgType::Information,
                                                       QStringLiteral("Es stehen keine Rechnungen zur Verfügung (Bitte erst "
                                                                      "den Start-Schalter drücken)."))});
}

// A database failure is the runs' answer (with the text the report box
// showed before, under the routine the window names), not a box of their
// own: a database that cannot be reached, and marks a trigger refuses.
TEST_F(GdiFibuTest, DatabaseFailuresAreAnswered)
{
    zweiGruppen(1001);
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    mv::db::Database kaputt;
    // The name points to a file that does not exist, so opening the database fails. The exports
    // receive this object by pointer; where none is passed they work on the test database.
    kaputt.setDatabaseName(m_ordner.DatevPfad + QStringLiteral("gibts_nicht.fdb"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});

    // The runs are stored as functions and start when pruefen calls them, so the second list can
    // be set up before the trigger exists.
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> lauf;
        QString anfang;
        QString routine; // the DATEV run names the window's routine itself
    };
    const auto datev = [&](mv::db::Database* db, QString& routine) {
        // the run, and its marks as the window sets them on the user's "Ja"
        const DatevAuftrag a = auftrag(m_ordner, DatevFormat::Alt, {QStringLiteral("1001")});
        // With an unreachable database the first step already answers with the error and the marks
        // are skipped. With the trigger in place the first step ends in the question, and the
        // error comes from kennzeichnen.
        DatevErgebnis e = DatevLauf(&FibuTest::jetzt, db).ausfuehren(a);
        if (e.Entscheidung.art() == TErgebnisBasis::Rueckfrage)
            e = DatevLauf(&FibuTest::jetzt, db).kennzeichnen(a, e);
        routine = e.FehlerRoutine;
        EXPECT_FALSE(e.Markiert);
        return e.Fehler;
    };
    QString routine;
    const QList<Fall> vorher{
        {"records, database unreachable",
         [&] { return TErgebnis<>(GdiFibuExport(false, GdiFibu, m_ordner, &kaputt)
                                      .erzeugen({QStringLiteral("1001")}, kHeute)); },
         QStringLiteral("Problem beim Öffnen "), QString()},
        {"RHV, database unreachable",
         [&] { return TErgebnis<>(rhvExportieren({QStringLiteral("1001")}, m_ordner, false, &kaputt)); },
         QStringLiteral("Problem beim Setzen der Rechnungen auf \"exportiert\".\r\n"), QString()},
        {"DATEV, database unreachable", [&] { return datev(&kaputt, routine); },
         QStringLiteral("Fehler beim Update der Abrechnungsnummer.\r\n"),
         QStringLiteral("TFRechUebersicht._Export_DATEV()")},
    };
    const QList<Fall> markenGesperrt{
        {"GDI-FiBu marks",
         [&] {
             // The steps before the marks have to succeed, or the error would come from the wrong
             // place. wertOder turns a failed answer into false, which the expectation then
             // reports.
             GdiFibuExport x(false, GdiFibu, m_ordner);
             EXPECT_TRUE(x.erzeugen({QStringLiteral("1001")}, kHeute).wertOder(false));
             EXPECT_TRUE(x.speichern(true).wertOder(false));
             return TErgebnis<>(x.kennzeichnen());
         },
         QStringLiteral("Fehler beim Setzen von Exportkennzeichen und Exportnummer im Rechnungskopf.\r\n"), QString()},
        {"RHV marks",
         [&] { return TErgebnis<>(rhvExportieren({QStringLiteral("1001")}, m_ordner, true)); },
         QStringLiteral("Problem beim Setzen der Rechnungen auf \"exportiert\".\r\n"), QString()},
        {"DATEV marks", [&] { return datev(nullptr, routine); },
         QStringLiteral("Fehler beim Update des Rechnungskopfes für Rechnungsnummer(n) 1001 (Exportiert-Kennzeichnung).\r\n"),
         QStringLiteral("TFRechUebersicht._Export_DATEV()")},
    };
    const auto pruefen = [&](const QList<Fall>& faelle) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            // Only the DATEV runs write the routine. Clearing it keeps the name left by one case
            // from showing up in the next, where an empty one is expected.
            routine.clear();
            const TErgebnis<> r = f.lauf();
            EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(r.Meldung().startsWith(f.anfang)) << r.Meldung().toStdString();
            EXPECT_FALSE(r.Detail().isEmpty());
            EXPECT_EQ(routine, f.routine);
            EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
            // Checked after each case because the next one exports invoice 1001 again; once
            // marked, it would be refused as already exported and the failure under test would not
            // be reached.
            EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
        }
    };
    // These cases run before the trigger is created, so what fails is the connection alone.
    pruefen(vorher);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();

    // The exception has to exist before the trigger that names it. The trigger stops an update
    // only when EXPORTIERT becomes J, so the runs get as far as setting the marks and fail there.
    exec(QStringLiteral("create exception E_FIBU_TEST 'Rechnung gesperrt'"));
    exec(QStringLiteral("create trigger RECHKOPF_FIBU_TEST for RECHKOPF before update as begin "
                        "if (new.EXPORTIERT = 'J') then exception E_FIBU_TEST; end"));
    pruefen(markenGesperrt);
}

} // namespace
