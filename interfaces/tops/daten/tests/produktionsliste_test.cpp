// The production list per work centre against a real database: the open
// operations of a work centre or group, each filter of the list, values
// that stay values, the print rows, and the part measure of a GEO file.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/daten/produktionsliste.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/data/datenzugriff.h"
#include "platform/text/format.h"
#include "platform/win/shell.h"

namespace {

// Seeds a small order and turns a filter into the list of operation numbers it yields. Part 10
// (position 1, material 500) has operation 1 at work centre 200, due 10 December, and operation 3
// at 300. Part 20 (position 2, material 501) has the undated operation 2 with job 9001 and the
// finished operation 4, both at 200. The expected strings in the tests rest on these rows.
class ProduktionslisteTest : public mv::testing::DataGlobalFixture {
protected:
    // The print-row test looks for this name in USERNAME.
    ProduktionslisteTest() : DataGlobalFixture(QStringLiteral("MEIER")) {}
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        // Materials hang below their part as STUECKFERT rows of kind 'M', whose OBERTEILEID is the
        // part's NUMMER and whose TEILENR is the material number. Material filters have to go
        // through these child rows.
        for (const char* sql : {
                 "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) values (200, 'Laser', 5)",
                 "insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (300, 'Kanten')",
                 "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')",
                 "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME) values (500, '10001', 'Alpha GmbH')",
                 "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR) values (1, 500, 1, 'A', 'T1')",
                 "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR) values (2, 500, 2, 'A', 'T2')",
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('T1', 'Winkel')",
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('T2', 'Blech')",
                 "insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Stahl', 0)",
                 "insert into MATSTAMM (MATERIALNR, GRUPPE, TRUMPF_MATERIALIDENTNR) values (500, 3, 'ST0300')",
                 "insert into MATSTAMM (MATERIALNR, TRUMPF_MATERIALIDENTNR) values (501, 'AL0200')",
                 "insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, FERTIGUNGSMENGE) "
                 "values (10, 500, 1, 0, 'T1', 'A', 10)",
                 "insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART) values (11, 10, '500', 'M')",
                 "insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, FERTIGUNGSMENGE) "
                 "values (20, 500, 2, 0, 'T2', 'A', 4)",
                 "insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART) values (21, 20, '501', 'M')",
                 "insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TERMIN, TOPSAUFTRAG) values (1, 10, 200, 'N', "
                 "'2026-12-10 08:00:00', 0)",
                 "insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TERMIN, TOPSAUFTRAG) values (2, 20, 200, 'N', "
                 "null, 9001)",
                 "insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TERMIN, TOPSAUFTRAG) values (3, 10, 300, 'N', "
                 "'2026-12-20 08:00:00', 0)",
                 "insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TOPSAUFTRAG) values (4, 20, 200, 'J', 0)"})
            exec(QString::fromUtf8(sql));
    }
    // the operations listed, in the list's order
    QString liste(const tops::TProduktionslisteFilter& f)
    {
        QString sql;
        QVariantMap werte;
        // "-" stands for a filter the builder refuses, to keep it apart from the empty string of a
        // statement that ran and found nothing.
        if (!tops::_Produktionsliste_Sql(f, sql, werte))
            return QStringLiteral("-");
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        // The filter values travel in werte beside the statement text, which is what lets an ident
        // containing quotes stay a plain value.
        auto q = datenzugriff::abfrage(&t, sql, werte);
        QStringList out;
        for (q->open(); !q->eof(); q->next())
            out << q->fieldByName(QStringLiteral("KOSTRESNR")).asString();
        // The query is released before the transaction it reads in is committed.
        q.reset();
        t.commit();
        return out.join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(ProduktionslisteTest, EachFilterNarrowsTheOpenOperations)
{
    using F = tops::TProduktionslisteFilter;
    // Starting from one work centre lets each case add its own restriction. For "200" only
    // operations 1 and 2 can appear, since 3 is elsewhere and 4 is finished.
    auto kst = [](const char* k) {
        F f;
        f.Kostenstelle = QLatin1String(k);
        return f;
    };
    F ohne;
    // Only work centre 200 carries group 5, so the group gives the same list as the centre itself.
    F gruppe;
    gruppe.KostenstGruppe = 5;
    F fehlt = kst("200");
    // Operation 1 has TOPSAUFTRAG 0 and counts as not given to a job; operation 2 has 9001.
    fehlt.TopsStatus = F::Fehlt;
    F erstellt = kst("200");
    erstellt.TopsStatus = F::Erstellt;
    F nurBis = kst("200");
    nurBis.TerminBis = QDate(2026, 12, 15);
    F nurVon = kst("200");
    nurVon.TerminVon = QDate(2026, 12, 1);
    // Operation 1 is due on the 10th at 08:00, so comparing with midnight of TerminBis would lose
    // it. The lower bound removes the undated operation 2.
    F vonBis = kst("200");
    vonBis.TerminVon = QDate(2026, 12, 1);
    vonBis.TerminBis = QDate(2026, 12, 10);
    F matGruppe = kst("200");
    matGruppe.MaterialGruppe = 3;
    F ident = kst("200");
    ident.TrumpfIdent = QStringLiteral("AL0200");
    F kunde = kst("200");
    kunde.KundenNr = QStringLiteral("10001");
    F tops = kst("200");
    // 9001 is the upper bound itself and must be included; the 0 of operation 1 lies below the
    // range.
    tops.TopsVon = QStringLiteral("9000");
    tops.TopsBis = QStringLiteral("9001");
    F material = kst("200");
    material.MaterialNr = QStringLiteral("500");
    F auftrag = kst("200");
    auftrag.AuftragNr = QStringLiteral("500");
    F fremd = kst("200");
    // Pasted into the statement this would be true for every row; as a value it matches no ident,
    // hence the empty list.
    fremd.TrumpfIdent = QStringLiteral("x' or '1'='1");
    F sortiert = kst("200");
    // Reihenfolge is a whole order clause using the alias K, so that alias in the statement must
    // stay. Descending puts the undated operation last, giving "1,2" instead of "2,1".
    sortiert.Reihenfolge = QStringLiteral("order by K.TERMIN desc");

    const struct {
        const char* name;
        F filter;
        const char* erwartet;
    } faelle[] = {
        {"no work centre", ohne, "-"},
        {"work centre (undated first)", kst("200"), "2,1"},
        {"other work centre", kst("300"), "3"},
        {"work-centre group", gruppe, "2,1"},
        {"not given to a job", fehlt, "1"},
        {"given to a job", erstellt, "2"},
        {"date to only: undated too", nurBis, "2,1"},
        {"date from only", nurVon, "1"},
        {"date from and to, the day's end included", vonBis, "1"},
        {"material group", matGruppe, "1"},
        {"material ident", ident, "2"},
        {"customer", kunde, "2,1"},
        {"job numbers", tops, "2"},
        {"material", material, "1"},
        {"order", auftrag, "2,1"},
        {"an ident with quotes stays a value", fremd, ""},
        {"sort panel", sortiert, "1,2"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(liste(f.filter), QLatin1String(f.erwartet)) << f.name;

    // positions without a kind are listed; cancelled and blocked ones are not
    const struct {
        const char* typ;
        const char* erwartet;
    } arten[] = {{"''", "2,1"}, {"'Storno'", "2"}, {"'Sperre'", "2"}, {"'Muster'", "2,1"}};
    for (const auto& a : arten) {
        // Only position 1 changes, so operation 1 comes and goes while operation 2 stays. Position
        // 2 never gets a TYP, which covers null next to the empty string.
        exec(QStringLiteral("update AUFPOS set TYP = %1 where AUFPOS = 1").arg(QLatin1String(a.typ)));
        EXPECT_EQ(liste(kst("200")), QLatin1String(a.erwartet)) << a.typ;
    }
}

TEST_F(ProduktionslisteTest, ThePrintRowsOfAUserAreReplacedUnderANewId)
{
    T_dataTopsAuftrag dm;
    // A row of another user that both calls below must leave alone.
    exec(QStringLiteral("insert into TEMP_PRODUKTIONSLISTE (USERNAME, DRUCKID, NUMMER_KOSTRES) values ('SCHULZ', 1, 9)"));
    // Each pair is the KOSTRES number followed by the STUECKFERT number, as the "3:10" below
    // shows.
    const TErgebnis<int> erste = dm._Temp_Druck_Produktionsliste({{1, 10}, {2, 20}});
    ASSERT_TRUE(erste) << erste.Meldung().toStdString();
    const TErgebnis<int> zweite = dm._Temp_Druck_Produktionsliste({{3, 10}});
    ASSERT_TRUE(zweite);
    EXPECT_NE(erste.wert(), zweite.wert());
    // list() joins all rows of the user into one text, so a row left from the first call would
    // break the comparison. Without coalesce a null part number would make its whole entry null
    // and hide the row.
    EXPECT_EQ(scalar(QStringLiteral("select list(USERNAME || ':' || DRUCKID || ':' || NUMMER_KOSTRES || ':' || "
                                    "coalesce(NUMMER_STUECKFERT, 0)) from TEMP_PRODUKTIONSLISTE where USERNAME = 'MEIER'"))
                  .toString(),
              QStringLiteral("MEIER:%1:3:10").arg(zweite.wert()));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_PRODUKTIONSLISTE where USERNAME = 'SCHULZ'")).toInt(), 1);
}

TEST_F(ProduktionslisteTest, ThePartMeasureComesFromTheSixthLineOfTheGeoFile)
{
    QTemporaryDir dir;
    const QString geo = dir.filePath(QStringLiteral("t1.geo"));
    QFile f(geo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first two numbers of the sixth line form the measure and the third is not used: "120.5
    // 80 0" becomes 120.50x80.00 with the local separator.
    f.write("#~1\r\n1.03\r\n1\r\n26.10.2026\r\n1\r\n120.5 80 0\r\n");
    f.close();
    // the file's decimal point; the text in the workstation's format
    const QChar komma = mv::text::formatSettings().decimalSeparator;
    EXPECT_EQ(tops::_Teilemass(geo), QStringLiteral("120") + komma + QStringLiteral("50x80") + komma + QStringLiteral("00"));
    // A missing file or an empty name gives an empty text rather than an error.
    EXPECT_EQ(tops::_Teilemass(dir.filePath(QStringLiteral("fehlt.geo"))), QString());
    EXPECT_EQ(tops::_Teilemass(QString()), QString());
}

namespace {

// Stands in for the desktop and records each call. A program start gets a prefix, so it can't pass
// for an opened file in the final comparison.
struct GeoShell : mv::win::ShellLauncher {
    QStringList geoeffnet;
    bool openUrl(const QUrl& url) override
    {
        geoeffnet << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString& program, const QStringList&, const QString&, qint64*) override
    {
        geoeffnet << QStringLiteral("gestartet: ") + program;
        return true;
    }
};

} // namespace

// only an existing ".geo" file is handed to the desktop, and never run
TEST(TopsGeoDatei, OnlyAnExistingGeoFileIsOpened)
{
    QTemporaryDir dir;
    // Both files are executable and begin like a script, so only the ending can tell them apart.
    // The upper-case ".GEO" shows that case does not matter.
    for (const char* name : {"t1.GEO", "start.sh"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    GeoShell shell;
    // The launcher is set globally and points to a local object, so it must be reset before the
    // test returns. The checks in between use EXPECT, which lets the test go on to that reset
    // after a failure.
    mv::win::setShellLauncher(&shell);
    const struct {
        QString datei;
        bool geoeffnet;
    } faelle[] = {{dir.filePath(QStringLiteral("t1.GEO")), true},
                  {dir.filePath(QStringLiteral("start.sh")), false},
                  {dir.filePath(QStringLiteral("fehlt.geo")), false},
                  {dir.path(), false},
                  {QString(), false}};
    for (const auto& f : faelle)
        EXPECT_EQ(tops::_GeoDatei_Oeffnen(f.datei), f.geoeffnet) << f.datei.toStdString();
    mv::win::setShellLauncher(nullptr);
    // Exactly one entry: the refused names, the directory among them, never reached the shell.
    EXPECT_EQ(shell.geoeffnet, QStringList{dir.filePath(QStringLiteral("t1.GEO"))});
}
