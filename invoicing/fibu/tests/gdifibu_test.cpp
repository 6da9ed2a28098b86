// GDI-FiBu, Lexware and RHV hand-overs against the test database: the files,
// the questions before an existing file is replaced and the marks.
#include <gtest/gtest.h>

#include <functional>

#include "invoicing/fibu/fibusaetze.h"
#include "invoicing/fibu/gdifibu.h"
#include "invoicing/fibu/tests/fibutest.h"
#include "platform/win/files.h"

using namespace fibu;

namespace {

class GdiFibuTest : public mv::testing::FibuTest {
protected:
    void SetUp() override
    {
        FibuTest::SetUp();
        exec(QStringLiteral("insert into LANDTYP (NUMMER, TYP, KENNZEICHEN) values (1, 'Inland', 'I')"));
        exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG, LANDTYPNR) values ('D', 'Deutschland', 1)"));
        exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, ZAHLUNGSZIELNR_IN_BUCHHALTUNG) "
                            "values (1, '30 Tage netto', 30)"));
        exec(QStringLiteral("update LIEFERST set LAND = 'D', PLZ = '20095', ORT = 'Hamburg'"));
    }
    // 100.00 at 19 % and 50.00 at 7 %
    void zweiGruppen(int nr, double gesamt = 172.5)
    {
        rechnung(nr, {{8400, 19, 100, 119}, {8300, 7, 50, 53.5}});
        exec(QStringLiteral("update RECHKOPF set GESAMT = %1, ZAHLZIELNR = 1 where RECHNR = %2").arg(gesamt).arg(nr));
    }
    // the window's boxes for the run's messages and questions
    static int box(const QString& text, mv::vcl::MsgType typ, int knoepfe) { return mv::vcl::messageDlg(text, typ, knoepfe); }
    static QByteArray inhalt(const QString& pfad) { return lesen(mv::win::localPath(pfad)); }
    static const QDate kHeute;
};

const QDate GdiFibuTest::kHeute(2024, 2, 5);

TEST_F(GdiFibuTest, OutgoingGdiFibuFileAndMarks)
{
    zweiGruppen(1001, 172.51);
    rechnung(1002, {}); // no groups: no block, not marked
    GdiFibuExport x(false, GdiFibu, m_ordner, &GdiFibuTest::box);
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

    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_EQ(x.speichern().wert(), 1);
    EXPECT_EQ(inhalt(x.datei()), mv::text::toWin1252(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    EXPECT_TRUE(x.datei().endsWith(QStringLiteral("FiBu/\\GDIFIBU2.STD")));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("J"));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTNR")), QStringLiteral("1"));
    EXPECT_EQ(kopf(1002, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));

    // a second time: refused
    m_boxen->clear();
    EXPECT_FALSE(x.erzeugen({QStringLiteral("1001")}, kHeute).wert());
    EXPECT_FALSE(x.speicherbar());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("! Rech.-Nr. 1001: wurde schon exportiert")));
}

TEST_F(GdiFibuTest, MissingAccountsAndDebtorsStopTheSave)
{
    rechnung(1001, {{0, 19, 100, 119}});
    GdiFibuExport x(false, GdiFibu, m_ordner, &GdiFibuTest::box);
    ASSERT_TRUE(x.erzeugen({QStringLiteral("1001")}, kHeute).wert());
    EXPECT_FALSE(x.speicherbar());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Konto-Nr. fehlt in Rechnung 1001 !")));
    EXPECT_EQ(x.zeilen().last(), QStringLiteral("*** Fehler: 1 ! *** Buchungen werden nicht exportiert !"));
    EXPECT_EQ(x.speichern().wert(), 0);
    EXPECT_FALSE(QFile::exists(mv::win::localPath(x.datei())));

    rechnung(1002, {{8400, 19, 100, 119}}, QStringLiteral("10002"));
    EXPECT_FALSE(x.erzeugen({QStringLiteral("1002")}, kHeute).wert());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bei Rechnung 1002 fehlt die Debitornummer.")));
}

TEST_F(GdiFibuTest, LexwareRowsAndTheOverwriteQuestion)
{
    zweiGruppen(1001);
    GdiFibuExport x(false, Lexware, m_ordner, &GdiFibuTest::box);
    ASSERT_TRUE(x.erzeugen({QStringLiteral("1001")}, kHeute).wert());
    EXPECT_EQ(x.zeilen(),
              (QStringList{lexwareKopf(),
                           QStringLiteral("\"24.12.2023\";\"1001\";\"Muster & Co KG\";\"172.50\";\"EUR\";\"10001\";\"0\""),
                           QStringLiteral(";;\"\";\"53.50\";\"EUR\";\"\";\"8300\""),
                           QStringLiteral(";;\"\";\"119.00\";\"EUR\";\"\";\"8400\"")}));
    leereDatei(mv::win::localPath(x.datei()));
    m_boxen->answer(mv::vcl::mrNo); // keep the old file
    EXPECT_EQ(x.speichern().wert(), 0);
    EXPECT_TRUE(inhalt(x.datei()).isEmpty());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral(" existiert bereits !\n\rSoll die Datei überschrieben werden ?")));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
}

TEST_F(GdiFibuTest, SupplierInvoices)
{
    eingangsrechnung(1, QStringLiteral("RE-77"), {{3400, 19, 100, 119}});
    eingangsrechnung(2, QStringLiteral("RE-78"), {{3400, 19, 10, 11.9}});
    exec(QStringLiteral("update BESTRECHKOPF set ZAHLZIELNR = 1 where NUMMER = 1"));
    GdiFibuExport x(true, GdiFibu, m_ordner, &GdiFibuTest::box);
    EXPECT_EQ(x.nichtExportierbar({QStringLiteral("RE-77"), QStringLiteral("RE-78")}), QStringList{QStringLiteral("'RE-78'")});
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Folgende Rechnungen sind nicht exportierbar:\r\n\r\n'RE-78'")));

    ASSERT_TRUE(x.erzeugen({QStringLiteral("RE-77")}, kHeute).wert());
    EXPECT_EQ(x.zeilen()[6], QStringLiteral("[Pk]=70001<SuN>=STAHL<Nam>=Stahlhandel Nord GmbH<Bra>=<Str>=<Ort>=D 20095 Hamburg"
                                            "<LKz>=I<Tel>=<Fax>=<MKz>=1<WKz>=2<ZBd>=1<ISO>=EUR"));
    EXPECT_EQ(x.zeilen()[8], QStringLiteral("<GKt>=3400.0<Art>=R<BNr>=RE-77<Dat>=100124<Txt>=Stahlhandel Nord GmbH"
                                            "<Btr>=100.00<StB>=19.00"));
    // an existing FIBU2.STD is never replaced
    leereDatei(mv::win::localPath(x.datei()));
    EXPECT_EQ(x.speichern().wert(), 0);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Datei muss nach der Übernahme von der Fibu gelöscht werden !")));
    QFile::remove(mv::win::localPath(x.datei()));
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_EQ(x.speichern().wert(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORTNR from BESTRECHKOPF where NUMMER = 1")).toInt(), 1);

    // with Lexware as target, supplier invoices keep the GDI-FiBu records,
    // in EingangsRechnungen.txt, whose old content is replaced after asking
    exec(QStringLiteral("update BESTRECHKOPF set ZAHLZIELNR = 1 where NUMMER = 2"));
    GdiFibuExport lex(true, Lexware, m_ordner, &GdiFibuTest::box);
    ASSERT_TRUE(lex.erzeugen({QStringLiteral("RE-78")}, kHeute).wert());
    EXPECT_EQ(lex.zeilen().first(), QStringLiteral("[GDI-Fibu]"));
    EXPECT_TRUE(lex.datei().endsWith(QStringLiteral("\\EingangsRechnungen.txt")));
    leereDatei(mv::win::localPath(lex.datei()));
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_EQ(lex.speichern().wert(), 2);
    EXPECT_FALSE(inhalt(lex.datei()).isEmpty());
}

TEST_F(GdiFibuTest, RhvDebiTxt)
{
    zweiGruppen(1001);
    zweiGruppen(1002);
    rechnung(1003, {});
    exec(QStringLiteral("update RECHKOPF set RECHGUTKZ = 'G' where RECHNR = 1002"));
    EXPECT_EQ(rhvExportieren({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}, m_ordner, &GdiFibuTest::box).wert(), 4);
    const QByteArray debi = inhalt(m_ordner.FibuPfad + QStringLiteral("\\Debi.txt"));
    ASSERT_EQ(debi.size(), 320);
    EXPECT_EQ(debi.left(80), QByteArray("100018300 1001  Rechnung          24.12.23          53.50") + QByteArray(23, ' '));
    EXPECT_EQ(debi.mid(240, 34), QByteArray("100018400 1002  Gutschrift        "));
    EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("J"));
    EXPECT_EQ(kopf(1002, QStringLiteral("EXPORTNR")), QString());
    EXPECT_EQ(kopf(1003, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es wurden hierfür 4 Buchungssätze erzeugt.")));

    // the old batch is not lost unasked; exported invoices are refused
    zweiGruppen(1004);
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(rhvExportieren({QStringLiteral("1004")}, m_ordner, &GdiFibuTest::box).wert(), -1);
    EXPECT_EQ(inhalt(m_ordner.FibuPfad + QStringLiteral("\\Debi.txt")), debi);
    EXPECT_EQ(kopf(1004, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
    EXPECT_EQ(rhvExportieren({QStringLiteral("1001")}, m_ordner, &GdiFibuTest::box).wert(), -1);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("! Rech.-Nr. 1001: wurde schon exportiert")));
}

// A database failure is the runs' answer (with the text the report box
// showed before, under the routine the window names), not a box of their
// own: a database that cannot be reached, and marks a trigger refuses.
TEST_F(GdiFibuTest, DatabaseFailuresAreAnswered)
{
    zweiGruppen(1001);
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    mv::db::Database kaputt;
    kaputt.setDatabaseName(m_ordner.DatevPfad + QStringLiteral("gibts_nicht.fdb"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});

    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> lauf;
        QString anfang;
        QString routine; // the DATEV run names the window's routine itself
    };
    const auto datev = [&](mv::db::Database* db, QString& routine) {
        // the run, and its marks as the window sets them on the user's "Ja"
        const DatevAuftrag a = auftrag(m_ordner, DatevFormat::Alt, {QStringLiteral("1001")});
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
         [&] { return TErgebnis<>(GdiFibuExport(false, GdiFibu, m_ordner, &GdiFibuTest::box, &kaputt)
                                      .erzeugen({QStringLiteral("1001")}, kHeute)); },
         QStringLiteral("Problem beim Öffnen "), QString()},
        {"RHV, database unreachable",
         [&] { return TErgebnis<>(rhvExportieren({QStringLiteral("1001")}, m_ordner, &GdiFibuTest::box, &kaputt)); },
         QStringLiteral("Problem beim Setzen der Rechnungen auf \"exportiert\".\r\n"), QString()},
        {"DATEV, database unreachable", [&] { return datev(&kaputt, routine); },
         QStringLiteral("Fehler beim Update der Abrechnungsnummer.\r\n"),
         QStringLiteral("TFRechUebersicht._Export_DATEV()")},
    };
    const QList<Fall> markenGesperrt{
        {"GDI-FiBu marks",
         [&] {
             GdiFibuExport x(false, GdiFibu, m_ordner, &GdiFibuTest::box);
             EXPECT_TRUE(x.erzeugen({QStringLiteral("1001")}, kHeute).wertOder(false));
             return TErgebnis<>(x.speichern());
         },
         QStringLiteral("Fehler beim Setzen von Exportkennzeichen und Exportnummer im Rechnungskopf.\r\n"), QString()},
        {"RHV marks",
         [&] { return TErgebnis<>(rhvExportieren({QStringLiteral("1001")}, m_ordner, &GdiFibuTest::box)); },
         QStringLiteral("Problem beim Setzen der Rechnungen auf \"exportiert\".\r\n"), QString()},
        {"DATEV marks", [&] { return datev(nullptr, routine); },
         QStringLiteral("Fehler beim Update des Rechnungskopfes für Rechnungsnummer(n) 1001 (Exportiert-Kennzeichnung).\r\n"),
         QStringLiteral("TFRechUebersicht._Export_DATEV()")},
    };
    const auto pruefen = [&](const QList<Fall>& faelle) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            m_boxen->clear();
            m_boxen->answer(mv::vcl::mrYes);
            routine.clear();
            const TErgebnis<> r = f.lauf();
            EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(r.Meldung().startsWith(f.anfang)) << r.Meldung().toStdString();
            EXPECT_FALSE(r.Detail().isEmpty());
            EXPECT_EQ(routine, f.routine);
            EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(kopf(1001, QStringLiteral("EXPORTIERT")), QStringLiteral("N"));
        }
    };
    pruefen(vorher);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();

    exec(QStringLiteral("create exception E_FIBU_TEST 'Rechnung gesperrt'"));
    exec(QStringLiteral("create trigger RECHKOPF_FIBU_TEST for RECHKOPF before update as begin "
                        "if (new.EXPORTIERT = 'J') then exception E_FIBU_TEST; end"));
    pruefen(markenGesperrt);
}

} // namespace
