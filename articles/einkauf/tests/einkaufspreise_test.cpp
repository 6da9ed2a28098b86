// The rules of the purchase price definitions against a real database; the
// formula batch against LibreOffice Calc on the office area's test workbook
// (Blatt1: E2 quantity, E3 unit price, F1 = E2 * E3).
#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "articles/daten/dataeinkaufspreise.h"
#include "output/office/dataoleoffice.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Checks the purchase price rules against a database that is seeded afresh for each test with two
// materials and six price rows. The list tests turn a filter into a statement, run it and compare
// the row numbers found. The others pass an open query or a filter to the module and then read the
// stored rows back with separate statements. Expected refusals and failures must come back as
// results, so the tests also check that no error report was written and, in places, that no
// message box opened. The expected numbers depend on the seeded rows, so a changed row affects
// several tests.
class EinkaufsPreise : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ek = std::make_unique<T_dataPreiseEinkauf>();
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (7, 'Blech')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (71, 'Rohr')"));
        // The rows differ just enough to tell the filters apart: SCHRAUBE-1 is the beginning of
        // SCHRAUBE-10 and 7 that of 71, row 2 alone has supplier 10002, and row 5 is the only one
        // of type E.
        const char* zeilen[] = {
            "(1, 'P', 'A', 'SCHRAUBE-1', 10001, 250, 100)",
            "(2, 'P', 'A', 'SCHRAUBE-10', 10002, 3, 1)",
            "(3, 'P', 'M', '7', 10001, 12, 1)",
            "(4, 'P', 'M', '71', 10001, 14, 1)",
            "(5, 'E', 'A', 'SCHRAUBE-1', null, null, null)",
            "(6, 'P', 'A', 'O''BRIEN', 10001, 1, 1)",
        };
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, WERT, PREISMENGE) "
                                "values ")
                 + QLatin1String(z));
        // Moves the generator past the seeded numbers 1 to 6, so that a number drawn from it
        // cannot collide with them.
        exec(QStringLiteral("set generator GEN_PREISE_EK to 40"));
    }
    void TearDown() override
    {
        // The module goes first, while what the base fixture set up still exists.
        m_ek.reset();
        StammdatenTest::TearDown();
    }
    // the numbers of the rows the list statement of the filter finds
    QString gefunden(const TPreiseEkFilter& f)
    {
        QVariantMap werte;
        // The call also fills werte with the parameters the statement names; they are bound by
        // name below.
        const QString sql = m_ek->_Liste_Sql(f, werte);
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(sql);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        // The commit at the end closes the transaction, so a second call within the same test has
        // to start a new one.
        if (!m_tr->active())
            m_tr->start();
        q.open();
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.fieldByName(QStringLiteral("NUMMER")).asString();
        q.close();
        m_tr->commit();
        return n.join(QLatin1Char(','));
    }
    std::unique_ptr<T_dataPreiseEinkauf> m_ek;
};

TEST(EinkaufsPreiseRechnen, UnitPriceAndValidity)
{
    struct Preis {
        double wert, preismenge, erwartet;
    };
    // The price is divided by its price quantity: 250 for 100 pieces gives 2.5 each. A quantity of
    // 0 or -5 does not divide, and the price stays 250.
    const Preis preise[] = {{250, 100, 2.5}, {250, 0, 250}, {250, -5, 250}, {3, 1, 3}};
    for (const Preis& p : preise)
        EXPECT_DOUBLE_EQ(T_dataPreiseEinkauf::_Preis_Je_Einheit(p.wert, p.preismenge), p.erwartet);

    struct Gueltig {
        QDate von, bis;
        bool ok;
    };
    // Only a start after the end is refused. A single day is a valid period, and a missing date
    // leaves that side open.
    const Gueltig faelle[] = {
        {QDate(2024, 2, 1), QDate(2024, 1, 1), false},
        {QDate(2024, 1, 1), QDate(2024, 1, 1), true},
        {QDate(2024, 1, 1), QDate(2024, 2, 1), true},
        {QDate(), QDate(2024, 1, 1), true},
        {QDate(2024, 2, 1), QDate(), true},
    };
    for (const Gueltig& g : faelle)
        EXPECT_EQ(T_dataPreiseEinkauf::_Gueltigkeit_Korrekt(g.von, g.bis), g.ok) << g.von.toString().toStdString();
}

TEST_F(EinkaufsPreise, ListFilters)
{
    struct Fall {
        const char* name;
        TEkTeileart art;
        TEkPreisart preisart;
        const char* suche;
        int lief;
        const char* joker;
        const char* erwartet;
    };
    // With automatic wildcards the material search 7 finds 7 and 71 (rows 3 and 4), without them
    // only row 3. Article searches ignore the setting: SCHRAUBE-1 would otherwise bring row 2 as
    // well. An empty search text or supplier 0 does not restrict the list.
    const Fall faelle[] = {
        {"articles without wildcard: exactly, even with automatic wildcards", TEkTeileart::Artikel, TEkPreisart::Preise,
         "SCHRAUBE-1", 0, "J", "1"},
        {"articles with a wildcard", TEkTeileart::Artikel, TEkPreisart::Preise, "SCHRAUBE%", 0, "J", "1,2"},
        {"materials with automatic wildcards", TEkTeileart::Material, TEkPreisart::Preise, "7", 0, "J", "3,4"},
        {"materials without automatic wildcards", TEkTeileart::Material, TEkPreisart::Preise, "7", 0, "N", "3"},
        {"supplier", TEkTeileart::Artikel, TEkPreisart::Preise, "", 10002, "J", "2"},
        {"accounts", TEkTeileart::Artikel, TEkPreisart::Konten, "", 0, "J", "5"},
        {"an apostrophe is a value", TEkTeileart::Artikel, TEkPreisart::Preise, "O'BRIEN", 0, "J", "6"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Set before the statement is built, because the setting decides whether the material
        // search is widened.
        m_dg->Filter_Automatisch_mit_Joker = QLatin1String(f.joker);
        TPreiseEkFilter filter;
        filter.Teileart = f.art;
        filter.Preisart = f.preisart;
        filter.Suchtext = QString::fromUtf8(f.suche);
        filter.LiefNr = f.lief;
        EXPECT_EQ(gefunden(filter), QLatin1String(f.erwartet));
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EinkaufsPreise, PostRulesAndNewRow)
{
    mv::db::Query q(m_db.get(), m_tr.get());
    q.setSql(QStringLiteral("select * from PREISE_EK where NUMMER = 1"));
    // Only the fields named here reach the table when the row is posted; the row is found by the
    // number it had before the edit.
    q.setModifySql(QStringLiteral("update PREISE_EK set ARTIKELNR = :ARTIKELNR, GUELTIGVON = :GUELTIGVON, "
                                  "GUELTIGBIS = :GUELTIGBIS, KONTONR = :KONTONR, STEUERNR = :STEUERNR "
                                  "where NUMMER = :OLD_NUMMER"));
    m_tr->start();
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("GUELTIGVON")).setAsDate(QDate(2024, 2, 1));
    q.fieldByName(QStringLiteral("GUELTIGBIS")).setAsDate(QDate(2024, 1, 1));
    // refused with the text; the module itself opens no box
    m_boxen->clear();
    // The row is checked while still in edit. After the refusal the same edit goes on below with a
    // corrected end date.
    const TErgebnis<> r = m_ek->_Preiszeile_Vorbereiten(q);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Die Angaben zur Gültigkeit sind nicht korrekt."));
    EXPECT_EQ(m_boxen->count(), 0);

    // empty texts and zero numbers are stored as null
    q.fieldByName(QStringLiteral("GUELTIGBIS")).setAsDate(QDate(2024, 3, 1));
    // Two blanks count as empty text, so the article number is expected as null and not as blanks.
    q.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(QStringLiteral("  "));
    q.fieldByName(QStringLiteral("KONTONR")).setAsInteger(0);
    q.fieldByName(QStringLiteral("STEUERNR")).setAsInteger(0);
    ASSERT_TRUE(m_ek->_Preiszeile_Vorbereiten(q));
    q.post();
    m_tr->commit();
    // Counts the row only if all conditions hold in the table, so it proves what was stored and
    // not just what the query object holds.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where NUMMER = 1 and ARTIKELNR is null and "
                                    "KONTONR is null and STEUERNR is null and GUELTIGBIS = '2024-03-01'")),
              1);

    // The new row takes its preset from the filter: material gives KZ M, accounts give TYP E, and
    // the search text and supplier number go into their columns.
    TPreiseEkFilter f;
    f.Teileart = TEkTeileart::Material;
    f.Preisart = TEkPreisart::Konten;
    f.Suchtext = QStringLiteral("7");
    f.LiefNr = 10003;
    // A failure becomes -1, which the following check stops before the row is looked up.
    const int nr = m_ek->_Preis_Neu(f).wertOder(-1);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where NUMMER = %1 and KZ = 'M' and TYP = 'E' and "
                                    "PREISMENGE = 1 and GUELTIGVON = current_date and ARTIKELNR = '7' and "
                                    "LIEFERANTENNR = 10003")
                      .arg(nr)),
              1);
    // An empty search text and supplier 0 must arrive as null, not as an empty text or a zero. Had
    // the insert failed, the number -1 would match no row and the count would be 0.
    f.Suchtext.clear();
    f.LiefNr = 0;
    const int leer = m_ek->_Preis_Neu(f).wertOder(-1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where NUMMER = %1 and ARTIKELNR is null and "
                                    "LIEFERANTENNR is null")
                      .arg(leer)),
              1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // no number drawn: no row, the failure answered and no box shown
    const int vorher = anzahl(QStringLiteral("select count(*) from PREISE_EK"));
    // Without this procedure no number can be drawn, which forces the failure. The rows were
    // counted beforehand to show that none is added.
    exec(QStringLiteral("drop procedure PREISE_EK_NEXTNUMMER"));
    const TErgebnis<int> ohne = m_ek->_Preis_Neu(f);
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ohne.Meldung(), QStringLiteral("Fehler beim Ermitteln einer neuen Nummer für Einkaufspreise."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK")), vorher);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EinkaufsPreise, FormulaBatch)
{
    T_dataArtikel artikel;
    T_dataOleOffice office;
    // E2 := the row's quantity, E3 := 2,5; the result F1 = E2 * E3
    exec(QStringLiteral("insert into EXCELFORMELN (NUMMER, RUBRIK, FORMELBEZ, FORMELTYP, EXCELPFADDATEI, EXCELTABELLE, "
                        "ZELLEEINGABE1INHALT, ZELLEEINGABE1, ZELLEEINGABE2INHALT, ZELLEEINGABE2, ZELLERUECKGABE1) "
                        "values (1, 'EK-Preise', 'Menge mal Preis', 'Formel', '" MV_OFFICE_DATEN "/formeln.xls', "
                        "'Blatt1', 'ab Menge', 'E2', '#2,5', 'E3', 'F1')"));
    exec(QStringLiteral("insert into EXCELFORMELN (NUMMER, RUBRIK, FORMELBEZ, FORMELTYP, EXCELPFADDATEI, EXCELTABELLE, "
                        "ZELLERUECKGABE1) values (2, 'EK-Preise', 'fehlt', 'Formel', '" MV_OFFICE_DATEN
                        "/fehlt.xls', 'Blatt1', 'F1')"));
    exec(QStringLiteral("update PREISE_EK set EXCELFORMELNR = 2, ABMENGE = 1 where NUMMER = 1"));
    // 3.5 rounds half to even to 4
    exec(QStringLiteral("update PREISE_EK set EXCELFORMELNR = 1, ABMENGE = 3.5 where NUMMER = 2"));

    mv::db::Query q(m_db.get(), m_tr.get());
    // Sorted by number, the failing row 1 comes before row 2, so the run also shows that one
    // failure does not end the batch.
    q.setSql(QStringLiteral("select * from PREISE_EK where KZ = 'A' and TYP = 'P' order by NUMMER"));
    // The batch may change nothing but the price, so WERT is the only column written.
    q.setModifySql(QStringLiteral("update PREISE_EK set WERT = :WERT where NUMMER = :OLD_NUMMER"));
    m_tr->start();
    q.open();
    m_boxen->clear();
    // row 1 fails (its workbook is missing), row 2 is computed, row 6 has no formula
    const TErgebnis<TFormelnBerechnet> lauf = m_ek->_Formeln_Berechnen(q);
    m_tr->commit();
    // The run as a whole counts as successful although one row failed; such rows are told in
    // Meldungen and left out of Berechnet.
    ASSERT_TRUE(lauf.ok());
    EXPECT_EQ(lauf->Berechnet, 1);
    QStringList mitgeteilt;
    for (const TErgebnis<>& m : lauf->Meldungen)
        mitgeteilt << m.Meldung();
    // the failing row is in the answer, and no box opens
    const QString text = QStringLiteral("Fehler bei der Formel-Berechnung für \r\nSCHRAUBE-1\r\n");
    EXPECT_TRUE(mitgeteilt.size() == 1 && mitgeteilt.first().startsWith(text))
        << mitgeteilt.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The quantity 3.5 goes in as 4, and 4 * 2.5 gives 10; unrounded it would be 8.75. Row 1 keeps
    // its 250 because its formula failed, and row 6 keeps its 1 because it has none.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE_EK where NUMMER = 2")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE_EK where NUMMER = 1")).toDouble(), 250);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from PREISE_EK where NUMMER = 6")).toDouble(), 1);
    EXPECT_EQ(office.Oeffnen_Locale(), 0);  // the workbook is closed

    // no formula, or one that is not there: nothing to tell
    for (int formelNr : {0, 99})
        EXPECT_EQ(artikel._Art_Get_Excelformel_Wert(formelNr, QStringLiteral("X"), 1, 0).art(),
                  TErgebnisBasis::Abgebrochen)
            << formelNr;
    // Even the missing workbook leaves no error report; it is told through the result alone.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
