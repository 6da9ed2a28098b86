// Cases: the table's numbering and stamps, creating and saving a case,
// filing its files, the overview's filters and the take-over's check.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "documents/archive/tests/archivtest.h"
#include "documents/cases/daten/vorgaenge.h"

namespace {

// Puts the case service on top of the archive fixture, whose m_dms, m_dg, m_dir, m_eingang, exec
// and scalar the tests use directly. GoogleTest builds a new fixture object for each TEST_F, so
// the document counter starts at 700 again every time.
class Vorgaenge : public archivtest::ArchivFixture {
protected:
    void SetUp() override
    {
        ArchivFixture::SetUp();
        // Needs m_dms, so the base SetUp has to come first. The counter makes document numbers
        // predictable: the first filed document gets 700, which is where {MV_700} in the file
        // names below comes from. The lambda holds this and may only be called while the fixture
        // lives.
        m_dms->NeueNummer = [this] { return m_nummer++; };
        m_dienst = std::make_unique<TDMS_Vorgaenge>();
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, so the service is gone before the base fixture
        // takes down what it set up.
        m_dienst.reset();
        ArchivFixture::TearDown();
    }
    // a case as the overview's tests need it
    void vorgang(int nummer, int status, const QString& termin, const QString& erledigt = QStringLiteral("N"))
    {
        // nummer and vorgang_id get the same value, so the ids returned by a filter can be
        // compared with the numbers inserted here. The texts are pasted into the statement between
        // quotes, so an apostrophe in termin or erledigt would break it.
        exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, status, kurz_text, termin, erledigt) values "
                            "(%1, %1, %2, 'Fall %1', '%3', '%4')")
                 .arg(nummer)
                 .arg(status)
                 .arg(termin, erledigt));
    }
    // Keeps the order the service delivers, so a comparison with the expected list checks the
    // sorting as well.
    QList<int> ids(const TVorgangFilter& f)
    {
        const auto r = m_dienst->_Vorgaenge_Lesen(f);
        // Without this check a failed read would look like an empty result, and the filter cases
        // that expect nothing would pass by mistake.
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
        QList<int> liste;
        if (r.ok())
            for (const QVariantMap& z : *r)
                liste << z.value(QStringLiteral("VORGANG_ID")).toInt();
        return liste;
    }

    std::unique_ptr<TDMS_Vorgaenge> m_dienst;
    int m_nummer = 700;
};

TEST_F(Vorgaenge, TheTableNumbersAndStampsCases)
{
    // gen_id with step 0 reads the generator without advancing it, so the row sits one above the
    // generator's value. The selects and updates below have no where clause and rely on this being
    // the only row.
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id) values (gen_id(GEN_VORGANG_ID, 0) + 1, 0)"));
    const int stand = scalar(QStringLiteral("select gen_id(GEN_VORGANG_ID, 0) from rdb$database")).toInt();
    // The block turns the procedure's return value into a one-row result that scalar can read;
    // suspend is what emits the row.
    const int neu = scalar(QStringLiteral("execute block returns (N integer) as begin execute procedure SP_GEN_VORGANG_ID "
                                          "returning_values N; suspend; end"))
                        .toInt();
    // One number has to be passed over because a row already uses it. With the generator at 5
    // before and after the insert, the row holds 6 and the next number must be 7, not 6.
    EXPECT_EQ(neu, stand + 2);
    // The insert named neither erledigt nor geloescht, so both N values must come from the table
    // itself. A null in either would make the whole concatenation null and fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("select iif(erstellt_am is not null and erstellt_von <> '' and geaendert_am is null, "
                                    "'J', 'N') || erledigt || geloescht from vorgang"))
                  .toString(),
              QStringLiteral("JNN"));
    // Tries to clear the creation stamp on purpose: it must survive, while the change and deletion
    // stamps appear without being named.
    exec(QStringLiteral("update vorgang set geloescht = 'J', erstellt_am = null"));
    EXPECT_EQ(scalar(QStringLiteral("select iif(erstellt_am is not null and geaendert_am is not null and geloescht_am is "
                                    "not null, 'J', 'N') from vorgang"))
                  .toString(),
              QStringLiteral("J"));
    exec(QStringLiteral("update vorgang set geloescht = 'N'"));
    EXPECT_TRUE(scalar(QStringLiteral("select geloescht_am from vorgang")).isNull());
}

TEST_F(Vorgaenge, ANewCaseGetsItsOwnGroupAndSavingFollowsTheStatus)
{
    const auto a = m_dienst->_Vorgang_Anlegen();
    const auto b = m_dienst->_Vorgang_Anlegen();
    // Both results are dereferenced below, so the test has to stop here if either one failed.
    ASSERT_TRUE(a.ok()) << a.Detail().toStdString();
    ASSERT_TRUE(b.ok());
    auto v = m_dienst->_Vorgang_Laden(*a);
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->Nummer, *a);
    EXPECT_EQ(v->Kurz_Text, QStringLiteral("<Neuer Vorgang %1>").arg(*a));
    EXPECT_EQ(v->Status, 1);
    EXPECT_GT(v->DMS_Gruppe_Nr, 0);
    EXPECT_NE(m_dienst->_Vorgang_Laden(*b)->DMS_Gruppe_Nr, v->DMS_Gruppe_Nr);
    EXPECT_FALSE(m_dienst->_Vorgang_Laden(999999).ok());

    exec(QStringLiteral("insert into vorgang_status (nummer, status, vorgang_erledigt_setzen) values (7, 'Fertig', 'J')"));
    TVorgangDaten d = *v;
    d.Status = 7;
    // Set against the status on purpose. Saving derives the flag from status 7 and also writes it
    // back into d, as the next check on d shows.
    d.Erledigt = QStringLiteral("N");
    d.Kurz_Text = QStringLiteral("Rückfrage Lieferung");
    d.KundenNr = QStringLiteral(" 10001 ");
    ASSERT_TRUE(m_dienst->_Vorgang_Speichern(d).ok());
    EXPECT_EQ(d.Erledigt, QStringLiteral("J"));
    const auto gelesen = m_dienst->_Vorgang_Laden(*a);
    EXPECT_EQ(gelesen->Erledigt, QStringLiteral("J"));
    EXPECT_EQ(gelesen->Kurz_Text, QStringLiteral("Rückfrage Lieferung"));
    EXPECT_EQ(gelesen->KundenNr, QStringLiteral("10001"));
    // a status without the flag opens it again
    d.Status = 1;
    // d still carries Erledigt J from the first save, so reading N afterwards proves that the flag
    // follows the status in both directions.
    ASSERT_TRUE(m_dienst->_Vorgang_Speichern(d).ok());
    EXPECT_EQ(m_dienst->_Vorgang_Laden(*a)->Erledigt, QStringLiteral("N"));
}

TEST(VorgangTexte, KeyWords)
{
    // Semicolon, comma, blank and line break all separate. The trailing separators and the double
    // blank leave no empty words, and the first text's words come before the second's.
    EXPECT_EQ(TDMS_Vorgaenge::_Schluesselwoerter(QStringLiteral("eilt; Muster ,\r\n"), QStringLiteral("Rückfrage  Lieferung")),
              (QStringList{QStringLiteral("eilt"), QStringLiteral("Muster"), QStringLiteral("Rückfrage"),
                           QStringLiteral("Lieferung")}));
}

TEST_F(Vorgaenge, FilesAreFiledWithTheCasesIndexValues)
{
    // No row is inserted for case 41; the values expected in the index file come from this
    // structure and from texte.
    TVorgangDaten v;
    v.Vorgang_ID = 41;
    v.DMS_Gruppe_Nr = 9041;
    v.Kurz_Text = QStringLiteral("Rückfrage Lieferung");
    const TVorgangTexte texte{QStringLiteral("E-Mail"), QStringLiteral("Anfrage"), QString(), QString()};
    const QString quelle = m_dir.filePath(QStringLiteral("Scan 1.PDF"));
    {
        // The inner block closes the file before filing starts, so its content is written out and
        // no open handle hinders the move.
        QFile f(quelle);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
    }
    QList<TVorgangDatei> dateien(2);
    dateien[0].FILE_NAME_ORIGINAL = QStringLiteral("Scan 1.PDF");
    // The new name has no extension; the filed document takes it from the original name, upper
    // case included, and becomes Rechnung.PDF.
    dateien[0].FILE_NAME_NEW = QStringLiteral("Rechnung");
    dateien[0].FILE_DOK_DIR_NAME = quelle;
    dateien[1].FILE_NAME_ORIGINAL = QStringLiteral("weg.pdf");
    // Never created on disk. Its failure must be reported by the bare path and must not undo the
    // filing of the first file.
    dateien[1].FILE_DOK_DIR_NAME = m_dir.filePath(QStringLiteral("weg.pdf"));
    const QStringList fehler = m_dienst->_Dateien_Archivieren(*m_dms, v, texte, dateien);
    EXPECT_EQ(fehler, QStringList{m_dir.filePath(QStringLiteral("weg.pdf"))});
    EXPECT_TRUE(dateien[0].ARCHIVIERT);
    EXPECT_FALSE(dateien[1].ARCHIVIERT);
    // a moved file goes once it is filed
    EXPECT_FALSE(QFileInfo::exists(quelle));
    const QString abgelegt = m_eingang + QStringLiteral("/{MV_700}Rechnung.PDF");
    ASSERT_TRUE(QFileInfo::exists(abgelegt));
    QFile idx(m_eingang + QStringLiteral("/{MV_700}Rechnung.idx_dms"));
    ASSERT_TRUE(idx.open(QIODevice::ReadOnly));
    const QString index = QString::fromLatin1(idx.readAll());
    // The index file is Latin-1, where byte DC is Ü. The literal is split after it because the hex
    // escape would otherwise swallow the following C. The blank line closing each section proves
    // that nothing else follows in it, so the two empty texts leave no entry.
    for (const char* zeile : {"GRUPPE_NR=9041\r\n", "VORGANG_ID=41\r\n", "DOK_NAME=Rechnung.PDF\r\n",
                              "[INDEX_GRUPPEN]\r\nEINGANG_ART=E-MAIL\r\nEINGANG_TYP=ANFRAGE\r\n\r\n",
                              "[INDEX_WORT]\r\nR\xDC""CKFRAGE\r\nLIEFERUNG\r\n\r\n"})
        EXPECT_TRUE(index.contains(QString::fromLatin1(zeile))) << zeile << "\n" << index.toStdString();
}

// A refused filing (no inbox folder) keeps the file for another try and
// names the reason beside it; nothing is told on the way, no box opens.
TEST_F(Vorgaenge, AFailedFilingNamesItsReasonBesideTheFile)
{
    m_dms->IniDatei = m_dir.filePath(QStringLiteral("ohne_eingang.ini"));
    TVorgangDaten v;
    v.Vorgang_ID = 42;
    v.DMS_Gruppe_Nr = 9042;
    const QString quelle = m_dir.filePath(QStringLiteral("Lieferschein.pdf"));
    {
        QFile f(quelle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }
    QList<TVorgangDatei> dateien(1);
    dateien[0].FILE_NAME_ORIGINAL = QStringLiteral("Lieferschein.pdf");
    dateien[0].FILE_DOK_DIR_NAME = quelle;
    // MOVE would remove the source after a successful filing, so the file still being there shows
    // that removal depends on success.
    dateien[0].DROP_EFFECT = QStringLiteral("MOVE");
    const QStringList fehler = m_dienst->_Dateien_Archivieren(*m_dms, v, TVorgangTexte{}, dateien);
    // Here the entry is the path, a colon, a line break and the reason, unlike the bare path
    // reported for a missing file.
    EXPECT_EQ(fehler, QStringList{quelle + QStringLiteral(":\r\nDer Eingangsordner für Dokumente zur Archivierung ist "
                                                          "nicht angegeben. Dokumente können nicht archviert werden.")});
    EXPECT_FALSE(dateien[0].ARCHIVIERT);
    EXPECT_TRUE(QFileInfo::exists(quelle));
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST(VorgangFilter, NumberListsAndBoundValues)
{
    // Pieces are reduced to their digits, so x7 becomes 7; a piece without digits disappears, and
    // a list made only of such pieces comes back empty.
    EXPECT_EQ(TDMS_Vorgaenge::_Nummern_Liste(QStringLiteral("12; 15 ,x7")), QStringLiteral("12,15,7"));
    EXPECT_EQ(TDMS_Vorgaenge::_Nummern_Liste(QStringLiteral(" ;x ")), QString());
    TVorgangFilter f;
    f.KundenNr = QStringLiteral("1' or '1'='1");
    f.Beschreibung = QStringLiteral("O'Brien");
    QVariantMap werte;
    // Fills werte with the values to bind, keyed by parameter name, so typed text stays out of the
    // statement. The customer number arrives there unchanged, quotes included.
    const QString sql = TDMS_Vorgaenge::_Uebersicht_Sql(f, werte);
    EXPECT_FALSE(sql.contains(QStringLiteral("O'Brien")));
    EXPECT_FALSE(sql.contains(QStringLiteral("'1'='1")));
    EXPECT_EQ(werte.value(QStringLiteral("KUNDENNR")).toString(), f.KundenNr);
    EXPECT_TRUE(sql.startsWith(QStringLiteral("select\n  first (30)\n")));
}

TEST_F(Vorgaenge, TheOverviewsFilters)
{
    // The dates sit on the edges of 10 March: 5 the day before, 6 at its first minute, 7 at its
    // last and already done, 8 at midnight of the next day. An end date of 10 March must therefore
    // include 7 and leave out 8.
    vorgang(5, 2, QStringLiteral("2026-03-09 14:00"));
    vorgang(6, 1, QStringLiteral("2026-03-10 00:00"));
    vorgang(7, 1, QStringLiteral("2026-03-10 23:59"), QStringLiteral("J"));
    vorgang(8, 1, QStringLiteral("2026-03-11 00:00"));
    exec(QStringLiteral("update vorgang set kurz_text = 'Frage von O''Brien' where nummer = 8"));
    exec(QStringLiteral("update vorgang set kundennr = '10001' where nummer in (6, 7)"));
    // Each case starts with done cases included; the setter runs last and can switch that off
    // again.
    const auto filter = [](auto setzen) {
        TVorgangFilter f;
        f.Erledigt = true;
        setzen(f);
        return f;
    };
    // The expected ids are listed in the order of the overview, latest date first. The search for
    // o'brien in lower case finds O'Brien, so the description ignores case.
    const struct {
        const char* fall;
        TVorgangFilter filter;
        QList<int> ergebnis;
    } faelle[] = {
        {"alle", filter([](TVorgangFilter&) {}), {8, 7, 6, 5}},
        {"offene", filter([](TVorgangFilter& f) { f.Erledigt = false; }), {8, 6, 5}},
        {"Status", filter([](TVorgangFilter& f) { f.Status = 1; }), {8, 7, 6}},
        {"Nummern vor Status", filter([](TVorgangFilter& f) {
             // A number list overrides the other filters: 5 has status 2 and 7 is done, yet both
             // are found.
             f.VorgangNummern = QStringLiteral("5;x7");
             f.Status = 1;
             f.Erledigt = false;
         }),
         {7, 5}},
        {"Termin von", filter([](TVorgangFilter& f) { f.TerminVon = QDate(2026, 3, 10); }), {8, 7, 6}},
        {"Termin bis", filter([](TVorgangFilter& f) { f.TerminBis = QDate(2026, 3, 10); }), {7, 6, 5}},
        {"ein Tag", filter([](TVorgangFilter& f) { f.TerminVon = f.TerminBis = QDate(2026, 3, 10); }), {7, 6}},
        {"Beschreibung", filter([](TVorgangFilter& f) { f.Beschreibung = QStringLiteral("o'brien"); }), {8}},
        {"Kunde", filter([](TVorgangFilter& f) { f.KundenNr = QStringLiteral("10001"); }), {7, 6}},
        // longer than a customer number can be: nothing found, no error
        {"Kunde zu lang", filter([](TVorgangFilter& f) { f.KundenNr = QStringLiteral("100012"); }), {}},
        {"Kunde sehr lang", filter([](TVorgangFilter& f) { f.KundenNr = QString(250, QLatin1Char('9')); }), {}},
        {"Zielbeleg zu lang", filter([](TVorgangFilter& f) { f.ZielBelegNr = QString(150, QLatin1Char('4')); }), {}},
        {"Grenze", filter([](TVorgangFilter& f) { f.Limit = 2; }), {8, 7}},
        {"ohne Grenze", filter([](TVorgangFilter& f) { f.Limit = 0; }), {8, 7, 6, 5}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ids(f.filter), f.ergebnis) << f.fall;
}

TEST_F(Vorgaenge, TakingACaseOver)
{
    // The checks run in the order of choice, document type, number, and a text of blanks counts as
    // missing.
    const struct {
        TVorgangUebernahme eingabe;
        const char* meldung;
    } abgelehnt[] = {
        {{-1, {}, {}, {}}, "Bitte wählen Sie zunächst aus, wie Sie den Vorgang übernehmen möchten."},
        {{TVorgangUebernahme::Zuordnen, QStringLiteral(" "), QStringLiteral("4711"), {}},
         "Bitte geben Sie die gewünschte Belegart an."},
        {{TVorgangUebernahme::Zuordnen, QStringLiteral("Auftrag (Kunde)"), QStringLiteral(" "), {}},
         "Bitte geben Sie die Beleg-Nummer an."},
    };
    for (const auto& a : abgelehnt) {
        const auto r = TDMS_Vorgaenge::_Uebernahme_Pruefen(a.eingabe, 1);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(a.meldung));
    }
    // a new document: its form links the case later
    const auto neu = TDMS_Vorgaenge::_Uebernahme_Pruefen({3, {}, {}, {}}, 1);
    ASSERT_TRUE(neu.ok());
    EXPECT_FALSE(neu->Aktiv);
    EXPECT_EQ(neu->BelegArt, QStringLiteral("Auftrag (Kunde)"));

    vorgang(12, 1, QStringLiteral("2026-03-10 10:00"));
    // The number is trimmed to 4711 and the empty position becomes 0. The second argument names
    // the case to link, so row 12 has to exist before the target is written.
    const auto link = TDMS_Vorgaenge::_Uebernahme_Pruefen(
        {TVorgangUebernahme::Zuordnen, QStringLiteral("Auftrag (Kunde)"), QStringLiteral(" 4711 "), QString()}, 12);
    ASSERT_TRUE(link.ok());
    EXPECT_TRUE(link->Aktiv);
    EXPECT_EQ(link->PosNr, 0);
    m_dg->_Vorgang_Ziel_Beleg_Setzen(*link);
    EXPECT_EQ(scalar(QStringLiteral("select ziel_beleg_art || '|' || ziel_beleg_nr || '|' || ziel_beleg_pos from vorgang "
                                    "where nummer = 12"))
                  .toString(),
              QStringLiteral("Auftrag (Kunde)|4711|0"));
    // Closes the circle: the target just written must be found again through the overview's own
    // filter.
    TVorgangFilter f;
    f.ZielBelegArt = QStringLiteral("Auftrag (Kunde)");
    f.ZielBelegNr = QStringLiteral("4711");
    EXPECT_EQ(ids(f), QList<int>{12});
}

} // namespace
