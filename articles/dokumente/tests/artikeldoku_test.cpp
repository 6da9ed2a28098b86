// The rules of the article's documents, certificates, delivery statistics
// and ident number, against the test database where they read or write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "articles/daten/dataartikel.h"
#include "articles/daten/artikeldoku.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"

using namespace artikeldoku;

namespace {

// Base for the cases that touch the database. StammdatenTest supplies the connection and helpers
// such as exec, scalar and anzahl; the article data module lives beside it from SetUp to TearDown.
// The functions under test are free functions, so no test body uses m_art itself.
class ArtikelDoku : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
    }
    void TearDown() override
    {
        // gtest destroys the fixture object only after TearDown, so without this reset the module
        // would outlive what the base takes down in the next line.
        m_art.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataArtikel> m_art;
};

// --- delivery statistics ---------------------------------------------------------------

// 4 and 6 in March 2023, 5 in May 2023, a zero and a negative
// position; 7 of another article in March.
class Lieferstatistik : public ArtikelDoku {
protected:
    void SetUp() override
    {
        ArtikelDoku::SetUp();
        // Note 1 carries a time of day, the others only a date. Notes 1 and 2 must still fall into
        // the same month.
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, DRUCKDATUM) values (1, '03.03.2023 10:00')"));
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, DRUCKDATUM) values (2, '28.03.2023')"));
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, DRUCKDATUM) values (3, '15.05.2023')"));
        exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, DRUCKDATUM) values (4, '20.06.2023')"));
        // Each tuple is position, delivery note, article, quantity. Note 4 holds only 0 and -2, so
        // a June line would show that such positions are counted. Position 6 shares note 1 with
        // position 1: without the article filter March would be 17 instead of 10.
        const char* pos[] = {"(1, 1, 'A-1', 4)", "(2, 2, 'A-1', 6)", "(3, 3, 'A-1', 5)",
                             "(4, 4, 'A-1', 0)", "(5, 4, 'A-1', -2)", "(6, 1, 'B-2', 7)"};
        for (const char* p : pos)
            exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, ARTIKELNR, LMENGE) values %1")
                     .arg(QLatin1String(p)));
    }
    // Turns each row into label=quantity, such as "3 / 2023=10", so one list comparison checks
    // order, labels and sums together.
    QStringList auswertung(const QString& nr, bool jaehrlich)
    {
        mv::db::Transaction t;
        QStringList s;
        for (const TLieferstatistikZeile& z : lieferstatistik(&t, nr, jaehrlich))
            s << z.Beschriftung() + QLatin1Char('=') + QString::number(z.Liefermenge);
        t.commit();
        return s;
    }
};

TEST_F(Lieferstatistik, MonthlyNewestFirstYearlySummedPositiveQuantitiesOnly)
{
    EXPECT_EQ(auswertung(QStringLiteral("A-1"), false), (QStringList{"5 / 2023=5", "3 / 2023=10"}));
    // 10 from March and 5 from May. Subtracting the negative position would give 13.
    EXPECT_EQ(auswertung(QStringLiteral("A-1"), true), (QStringList{"2023=15"}));
    // An article without deliveries yields an empty list, not an error; the text for the user is
    // built separately by keineLieferungenText.
    EXPECT_TRUE(auswertung(QStringLiteral("C-3"), false).isEmpty());
    EXPECT_EQ(keineLieferungenText(QStringLiteral("C-3")),
              QStringLiteral("Für Artikel 'C-3' sind keine Lieferungen erfasst worden."));
}

// --- ident number --------------------------------------------------------------------------

TEST(Identnummer, PartFromIdentNumberOrCustomerNumber)
{
    EXPECT_EQ(identTeil(QStringLiteral("123-045"), 0), QStringLiteral("123"));
    // With 1 as the second argument the text is a customer number, and its leading 10 is dropped:
    // 10123 becomes 123.
    EXPECT_EQ(identTeil(QStringLiteral("10123"), 1), QStringLiteral("123"));
    EXPECT_EQ(identTeil(QString(), 1), QString());
}

TEST(Identnummer, ProposalIsNewestPlusOneSkippingNumbersInUse)
{
    struct Fall {
        QStringList nummern; // newest article first
        QString vorschlag;
    };
    // The search starts at the first entry, not the highest: 045 gives 046 although 050 exists.
    // Numbers compare by value, so "47" blocks 047 and the third case ends at 049. Three digits
    // are a minimum width, as 999 leads to 1000. If the first entry is not numeric or is zero, or
    // the list is empty, there is no proposal, even when a later entry would be usable.
    const Fall faelle[] = {
        {{"123-045", "123-050"}, "046"},
        {{"123-045", "123-050", "123-046"}, "047"},
        {{"123-045", "123-47", "123-046", "123-048"}, "049"},
        {{"123-999"}, "1000"},
        {{"123-ABC", "123-010"}, ""},
        {{"123-000"}, ""},
        {{}, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(identVorschlag(QStringLiteral("123"), f.nummern), f.vorschlag) << f.nummern.join(',').toStdString();
}

TEST_F(ArtikelDoku, ProposalFromTheArticlesOfThePart)
{
    // 123-050 older, 123-045 newest, 123-046 in use by an older article
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, IDENTNR) values ('X-1', 1, '123-046')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, IDENTNR) values ('X-2', 2, '123-050')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, IDENTNR) values ('X-3', 3, '123-045')"));
    // The highest NUMMER but another part. If it slipped into the list, it would come first and
    // the search would start from 900.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, IDENTNR) values ('X-4', 4, '124-900')"));
    mv::db::Transaction t;
    // identVorschlag relies on identNummernZumTeil delivering the newest article first. X-3 has
    // the highest NUMMER of the part, so the search starts at 045, finds 046 taken by X-1 and
    // stops at 047.
    EXPECT_EQ(identVorschlag(QStringLiteral("123"), identNummernZumTeil(&t, QStringLiteral("123"))),
              QStringLiteral("047"));
    t.commit();
}

// --- documents ------------------------------------------------------------------------------

TEST(Dokumente, KindByExtensionAndChangeIndexWithoutLeadingZeros)
{
    // Case does not matter. Only doc, xls, dxf and pdf have a kind of their own; the rest,
    // including docx and a name without extension, is 4.
    const std::pair<const char*, int> arten[] = {{"a.doc", 0},  {"A.DOC", 0},   {"b.xls", 1}, {"c.dxf", 2},
                                                 {"d.Pdf", 3},  {"e.docx", 4},  {"f.png", 4}, {"ohne", 4}};
    for (const auto& [name, art] : arten)
        EXPECT_EQ(dokuArtNr(QLatin1String(name)), art) << name;
    // Only zeros at the very start go: "A01" and "10" stay whole, while "000" becomes empty rather
    // than "0".
    const std::pair<const char*, const char*> indizes[] = {{"007", "7"}, {"000", ""}, {"A01", "A01"}, {"10", "10"}};
    for (const auto& [ein, aus] : indizes)
        EXPECT_EQ(fuehrendeNullenEntfernen(QLatin1String(ein)), QLatin1String(aus)) << ein;
}

TEST_F(ArtikelDoku, NewRowReplaceAndRemove)
{
    TArtikelDokument d;
    d.ArtikelNr = QStringLiteral("A-1");
    d.Dateipfad = QStringLiteral("/srv/zeichnungen/");
    d.Dateiname = QStringLiteral("a1.dxf");
    d.FormularNr = 5;
    d.Bearbeiter = QStringLiteral("TESTER");
    d.Reportvorgabe = QStringLiteral("/srv/reports/zeichnung.rav");
    const TErgebnis<int> angelegt = dokumentAnlegen(d);
    ASSERT_TRUE(angelegt.ok()) << angelegt.Meldung().toStdString();
    const int nr = *angelegt;
    ASSERT_GT(nr, 0);
    // In SQL one null operand makes the whole concatenation null, so this comparison also proves
    // that each listed column is filled. The name of the document is taken from the file name, and
    // kind 2 from its extension.
    EXPECT_EQ(scalar(QStringLiteral("select DOKUID || '|' || SATZID || '|' || DOKUBEZ || '|' || DOKUARTNR || '|' || "
                                    "REPORTDATEI || '|' || DRUCKEN_FA || DRUCKEN_BESTELLUNG || SY_GELOESCHT || '|' || "
                                    "BEARBEITER || '|' || FORMULARNR from DOKUMENTE where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("Artikel|A-1|a1.dxf|2|/srv/reports/zeichnung.rav|NNN|TESTER|5"));

    // a PDF gets no report file; a drawing replacing it later keeps none it lacks … and gets the default
    d.Dateiname = QStringLiteral("a1.pdf");
    // The report default is still set in d, so the empty REPORTDATEI comes from the file being a
    // PDF.
    const int pdf = dokumentAnlegen(d).wertOder(-1);
    EXPECT_TRUE(scalar(QStringLiteral("select REPORTDATEI from DOKUMENTE where NUMMER = %1").arg(pdf)).toString().isEmpty());
    ASSERT_TRUE(dokumentDateiSetzen(nr, QStringLiteral("/srv/neu/"), QStringLiteral("a2.dxf"),
                                    QStringLiteral("/srv/reports/anders.rav"))
                    .ok());
    // The row already had a report file, so the default passed with the new drawing does not
    // displace it. Kind and path follow the new file.
    EXPECT_EQ(scalar(QStringLiteral("select DATEIPFAD || DATEINAME || '|' || DOKUARTNR || '|' || REPORTDATEI from "
                                    "DOKUMENTE where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("/srv/neu/a2.dxf|2|/srv/reports/zeichnung.rav"));

    ASSERT_TRUE(dokumentLoeschen(nr).ok());
    // No filter on SY_GELOESCHT here: the count of 1, the PDF, shows that the row is really
    // deleted and not just flagged.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE")), 1);
}

// A refused write answers Fehler with the message the user is shown; no
// problem window opens and nothing stays written.
TEST_F(ArtikelDoku, RefusedWriteAnswersFehlerWithoutBox)
{
    // Inserted before the trigger exists, because the trigger refuses inserts too. Changing and
    // deleting need this row as their target.
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, SY_GELOESCHT) values (1, 'Artikel', 'A-1', 'N')"));
    exec(QStringLiteral("create exception E_DOKU_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger DOKUMENTE_TEST for DOKUMENTE before insert or update or delete as "
                        "begin exception E_DOKU_TEST; end"));
    TArtikelDokument d;
    d.ArtikelNr = QStringLiteral("A-1");
    d.Dateiname = QStringLiteral("a1.dxf");
    // The three writes run while the array is being filled, in the order of its rows; the loop
    // below only inspects their results.
    const struct {
        const char* was;
        TErgebnis<> ergebnis;
        const char* meldung;
    } faelle[] = {
        {"anlegen", dokumentAnlegen(d), "Problem beim Registrieren des Dokuments."},
        {"datei", dokumentDateiSetzen(1, QStringLiteral("/srv/"), QStringLiteral("b.dxf"), QString()),
         "Problem beim Übernehmen des Dokuments."},
        {"loeschen", dokumentLoeschen(1), "Problem beim Aufheben der Registrierung des Dokuments."},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler) << f.was;
        EXPECT_EQ(f.ergebnis.Meldung(), QString::fromUtf8(f.meldung)) << f.was;
        // Meldung is the text for the user, while Detail carries the database's own text, here
        // that of the exception.
        EXPECT_TRUE(f.ergebnis.Detail().contains(QStringLiteral("gesperrt"))) << f.was;
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The coalesce keeps the comparison from turning null, since DATEINAME was never filled.
    // "b.dxf" showing up here would mean the refused change was stored.
    EXPECT_EQ(scalar(QStringLiteral("select SATZID || '|' || coalesce(DATEINAME, '') from DOKUMENTE")).toString(),
              QStringLiteral("A-1|"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE")), 1);
}

TEST_F(ArtikelDoku, ListShowsDeletedRowsOnlyWhenAsked)
{
    // The rows differ from this one in one respect each: 2 is flagged deleted, 3 has another
    // DOKUID, 4 another article. That gives 1 row normally and 2 with deleted ones.
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, SY_GELOESCHT) values (1, 'Artikel', 'A-1', 'N')"));
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, SY_GELOESCHT) values (2, 'Artikel', 'A-1', 'J')"));
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, SY_GELOESCHT) values (3, 'Kunde', 'A-1', 'N')"));
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, SY_GELOESCHT) values (4, 'Artikel', 'B-2', 'N')"));
    for (bool geloeschte : {false, true}) {
        QString sql = dokumenteSql(geloeschte);
        // Literals take the place of the named parameters, so the statement can be wrapped in a
        // count and run as plain text.
        sql.replace(QStringLiteral(":cArtikelNr"), QStringLiteral("'A-1'"));
        sql.replace(QStringLiteral(":cDokuID"), QStringLiteral("'Artikel'"));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from (") + sql + QStringLiteral(")")), geloeschte ? 2 : 1);
    }
}

// a drawing folder with a file, a file outside it, a link leading out, a program
TEST(Dokumente, OnlyFilesInsideTheDrawingFoldersMayBeOpened)
{
    QTemporaryDir tmp;
    const QString zeichnungen = tmp.filePath(QStringLiteral("zeichnungen"));
    const QString draussen = tmp.filePath(QStringLiteral("draussen"));
    QDir().mkpath(zeichnungen + QStringLiteral("/unter"));
    QDir().mkpath(draussen);
    for (const QString& f : {zeichnungen + QStringLiteral("/a.pdf"), zeichnungen + QStringLiteral("/unter/b.dxf"),
                             draussen + QStringLiteral("/geheim.pdf")}) {
        QFile d(f);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("x");
    }
    // The link lies in the folder but its target does not, so the target has to decide.
    QFile::link(draussen + QStringLiteral("/geheim.pdf"), zeichnungen + QStringLiteral("/link.pdf"));
    // The empty entry stands for a folder that is not set. It must neither admit the outside files
    // nor keep the second folder from being checked.
    const QStringList ordner{QString(), zeichnungen};
    struct Fall {
        QString pfad;
        bool erlaubt;
    };
    // Backslashes count as separators and subfolders belong to the folder. The path with ".."
    // begins with the folder's name but leads out, so it has to be resolved before comparing. A
    // missing file, the folder itself and an empty path are refused.
    const Fall faelle[] = {
        {zeichnungen + QStringLiteral("/a.pdf"), true},
        {zeichnungen + QStringLiteral("\\unter\\b.dxf"), true},
        {zeichnungen + QStringLiteral("/../draussen/geheim.pdf"), false},
        {draussen + QStringLiteral("/geheim.pdf"), false},
        {zeichnungen + QStringLiteral("/link.pdf"), false},
        {zeichnungen + QStringLiteral("/fehlt.pdf"), false},
        {zeichnungen, false},
        {QString(), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(pfadImOrdner(f.pfad, ordner), f.erlaubt) << f.pfad.toStdString();
    EXPECT_FALSE(pfadImOrdner(zeichnungen + QStringLiteral("/a.pdf"), {}));
    // a folder whose name only begins like the drawing folder's is another folder
    QDir().mkpath(zeichnungen + QStringLiteral("2"));
    // "zeichnungen2/c.pdf" starts with the text "zeichnungen", so a bare prefix comparison would
    // let it through; the match must end at a separator.
    QFile n(zeichnungen + QStringLiteral("2/c.pdf"));
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.close();
    EXPECT_FALSE(pfadImOrdner(zeichnungen + QStringLiteral("2/c.pdf"), ordner));
}

// --- certificates ------------------------------------------------------------------------------

TEST_F(ArtikelDoku, PickedCertificatesAreAssignedInMarkingOrder)
{
    // Each number is preceded by a line break, so the piece before the first one is empty and must
    // not count: 3, not 4.
    EXPECT_EQ(zertifikateZuordnen(QStringLiteral("A-1"), QStringLiteral("\r\n30\r\n10\r\n20")).wertOder(-1), 3);
    // Picking nothing is a success with 0 assignments; a failure would show as -1.
    EXPECT_EQ(zertifikateZuordnen(QStringLiteral("A-1"), QString()).wertOder(-1), 0);
    // Ordered by the rows' own NUMMER, the list shows that they were numbered in marking order and
    // not by certificate.
    EXPECT_EQ(scalar(QStringLiteral("select list(ZERTIFIKAT_NUMMER, ',') from (select ZERTIFIKAT_NUMMER from "
                                    "ZERTIFIKATE where ARTIKEL_NUMMER = 'A-1' order by NUMMER)"))
                  .toString(),
              QStringLiteral("30,10,20"));
}

} // namespace
