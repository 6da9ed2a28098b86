/*
 * Runs the article service T_dataArtikel against a test database and compares its answers with
 * rows that the tests put there by SQL. The tests cover new articles and number proposals,
 * single-value lookups, group hierarchies and certificate links. A call reports in up to three
 * ways, and the tests look at them together: the returned result with its kind, message and
 * detail, the out-parameters, and the rows left in the tables. For the failure paths the tests
 * break the database on purpose, by dropping procedures, a column or a table, or by passing a
 * number that is too long. They then expect the kind Fehler with a fixed German message and a
 * filled detail, and many also check that no report was written.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QTreeWidget>

#include "admin/basisdaten/databasisdaten.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/warengruppenliste.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/transaction.h"

namespace {

// Fixture that adds one article service to the master-data fixture. The service lives strictly
// inside the base fixture's set-up and tear-down.
class Artikel : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, so that the service is created in an environment that
        // is already prepared.
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
    }
    void TearDown() override
    {
        // Released before the base tear-down, the reverse of the order in SetUp, so that the
        // service does not outlive what the base fixture provides.
        m_art.reset();
        StammdatenTest::TearDown();
    }
    // Reads one value of one article as text. The first argument goes into the select list
    // unquoted, so it may be a whole SQL expression as well as a column name. The number is placed
    // between quotes as it is, so it must not contain an apostrophe. It is compared exactly, which
    // means callers pass the stored upper-case form.
    QString zeile(const QString& spalten, const QString& nr)
    {
        return scalar(QStringLiteral("select %1 from ARTIKEL where ARTIKELNR = '%2'").arg(spalten, nr)).toString();
    }
    // Blechteile (1) with Laserteile (2, with Fein 4 below) and Kantteile (3)
    // below it; Baugruppen (5) on its own
    void gruppenbaumAnlegen()
    {
        // The third value is the number of the parent group, and 0 marks a top-level group. Names
        // and numbers sort differently on purpose: Kantteile (3) comes before Laserteile (2) by
        // name, and Baugruppen (5) before Blechteile (1), so an expected list shows which order
        // was used.
        for (const char* g : {"(1, 'Blechteile', 0)", "(2, 'Laserteile', 1)", "(3, 'Kantteile', 1)", "(4, 'Fein', 2)",
                              "(5, 'Baugruppen', 0)"})
            exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values %1")
                     .arg(QLatin1String(g)));
    }
    std::unique_ptr<T_dataArtikel> m_art;
};

TEST_F(Artikel, NewArticleWithItsDefaults)
{
    // One new article: two settings and a description go in, and the stored columns come out as
    // one text joined with '|'.
    struct Fall {
        const char* name;
        QString lagerteil;  // the named parameter "Artikel_Lagerteil"
        int vorgabeGruppe;
        QString bezeichnung;
        QString erwartet;  // TYP, KENNZEICHEN_FERTIGUNG, MEHNR, LAGERTEIL, PERSKZ, group, description
    };
    // A '-' in the expected text stands for a null column, put there by coalesce in the query
    // below. So a default group of 0 is stored as no group, and a description of two blanks is
    // stored as null, not as blanks.
    const Fall faelle[] = {
        {"parameter not read: stock part", QString(), 0, QStringLiteral("x"), QStringLiteral("E|F|1|J|TESTER|-|x")},
        {"no stock part", QStringLiteral("N"), 0, QStringLiteral("x"), QStringLiteral("E|F|1|N|TESTER|-|x")},
        {"default group, blank description", QStringLiteral("J"), 4, QStringLiteral("  "),
         QStringLiteral("E|F|1|J|TESTER|4|-")},
    };
    int lfd = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The settings are shared state of the fixture and keep their value between cases, so both
        // are set anew before the call.
        m_dg->Artikel_Lagerteil = f.lagerteil;
        m_dg->VORGABE_ARTIKEL_WARENGRUPPE = f.vorgabeGruppe;
        // Gives ab-1, ab-2 and ab-3. The lower-case letters are needed to show that the service
        // stores and returns the number in upper case.
        const QString nr = QStringLiteral("ab-%1").arg(++lfd);
        // A step of 0 reads the generator without advancing it. It must be read before the call,
        // because the new article is expected to take the next value.
        const int vorher = scalar(QStringLiteral("select gen_id(GEN_ARTIKEL, 0) from rdb$database")).toInt();
        QString ergebnis;
        EXPECT_TRUE(mv::testing::erledigt(m_art->_Artikel_Neu(nr, f.bezeichnung, ergebnis)));
        EXPECT_EQ(ergebnis, nr.toUpper());
        // In SQL a null operand makes the whole concatenation null, which would arrive here as an
        // empty text. Group and description may be null and are therefore wrapped in coalesce; a
        // null in one of the other columns makes the case fail.
        EXPECT_EQ(zeile(QStringLiteral("TYP || '|' || KENNZEICHEN_FERTIGUNG || '|' || MEHNR || '|' || LAGERTEIL || '|' "
                                       "|| PERSKZ || '|' || coalesce(GRUPPENNR, '-') || '|' || coalesce(ARTIKELBEZ, '-')"),
                        nr.toUpper()),
                  f.erwartet);
        // If the generator stood at 7 before the call, the article must carry 8.
        EXPECT_EQ(zeile(QStringLiteral("NUMMER"), nr.toUpper()).toInt(), vorher + 1);
        EXPECT_GT(zeile(QStringLiteral("DMS_GRUPPE_NR"), nr.toUpper()).toInt(), 0);
    }
    // a second call, in any letter case, writes nothing
    QString ergebnis;
    // The loop stored this article as AB-1 from the input ab-1. Asking for it again counts as
    // success and returns the existing number, while the new description is ignored.
    EXPECT_TRUE(mv::testing::erledigt(m_art->_Artikel_Neu(QStringLiteral("AB-1"), QStringLiteral("anders"), ergebnis)));
    EXPECT_EQ(ergebnis, QStringLiteral("AB-1"));
    // Still the three articles of the loop. The count covers the whole table, so the test relies
    // on no articles being there beforehand.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), 3);
    EXPECT_EQ(zeile(QStringLiteral("ARTIKELBEZ"), QStringLiteral("AB-1")), QStringLiteral("x"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without the number procedure no number is drawn: the proposal stays empty
// (not "A--1-X") and no article is written; the failure is answered.
TEST_F(Artikel, NoRecordNumberNoProposalAndNoArticle)
{
    m_dg->ARTIKELNR_PRAEFIX = QStringLiteral("A-");
    m_dg->ARTIKELNR_SUFFIX = QStringLiteral("-X");
    // Firebird refuses to drop a procedure that other objects still use, so the dependents have to
    // go first.
    dropDependents(QStringLiteral("ARTIKEL_NEXTNUMMER"));
    exec(QStringLiteral("drop procedure ARTIKEL_NEXTNUMMER"));
    const QString meldung = QStringLiteral("Problem beim Ermitteln einer neuen Satznummer für Artikel.");
    // Takes the common base of the result types, so that the same three checks serve calls with
    // and without a value.
    const auto fehler = [&](const TErgebnisBasis& r) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), meldung);
        EXPECT_FALSE(r.Detail().isEmpty());
    };
    fehler(m_art->_Artikel_Get_NextNummer());
    // The old text is there to be overwritten: if the service left the out-parameter alone on
    // failure, "alt" would still be in it and the next check would notice.
    QString vorschlag = QStringLiteral("alt");
    fehler(m_art->_Artikel_Get_Neue_ArtikelNr(vorschlag));
    // Qt treats a null and an empty QString as equal, so this accepts either.
    EXPECT_EQ(vorschlag, QString());
    QString neu = QStringLiteral("alt");
    fehler(m_art->_Artikel_Neu(QStringLiteral("AB-1"), QString(), neu));
    EXPECT_EQ(neu, QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1'")), 0);
    // the settings' miscellaneous article cannot be read either
    exec(QStringLiteral("alter table SYSTEM drop DIVERSER_ARTIKEL_DEFAULT"));
    // The column that holds this setting has just been dropped, so the query itself fails. As
    // above, the preset text shows whether the out-parameter is cleared.
    QString divers = QStringLiteral("alt");
    const TErgebnis<> d = m_art->_Get_Diversen_Artikel_Default(divers);
    EXPECT_EQ(d.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(d.Meldung(),
              QStringLiteral("Problem bei der Abfrage des Standard-Diverser-Artikel aus Systemeinstellungen."));
    EXPECT_EQ(divers, QString());
    // The service hands failures back to its caller; showing them to the user is not its job.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Artikel, ProposalsOfNewNumbersDiffer)
{
    m_dg->ARTIKELNR_PRAEFIX = QStringLiteral("A-");
    m_dg->ARTIKELNR_SUFFIX = QStringLiteral("-X");
    QString a, b;
    // An assertion that stops the test, since comparing the two proposals means nothing if one was
    // not made.
    ASSERT_TRUE(mv::testing::erledigt(m_art->_Artikel_Get_Neue_ArtikelNr(a)));
    ASSERT_TRUE(mv::testing::erledigt(m_art->_Artikel_Get_Neue_ArtikelNr(b)));
    EXPECT_TRUE(a.startsWith(QStringLiteral("A-")) && a.endsWith(QStringLiteral("-X"))) << a.toStdString();
    // No article is saved between the two calls. The numbers must differ all the same, so a
    // proposal uses up its number even if nobody takes it.
    EXPECT_NE(a, b);
}

// Single values the database cannot answer (a number longer than the column)
// come back as the failure with the database's text; no box, no report.
TEST_F(Artikel, SingleValuesTheDatabaseCannotAnswer)
{
    // The cases depend on 41 characters being too many for the database. If the article number is
    // ever widened, this text has to grow with it, or the calls will no longer fail.
    const QString zuLang(41, QLatin1Char('X'));
    // The calls return results with different value types. Converting them to TErgebnisBasis drops
    // the value and lets one table hold them all.
    struct Fall {
        const char* name;
        std::function<TErgebnisBasis()> fragen;
        QString meldung;
    };
    // The lambdas capture by reference and run later, in the loop below. Cases with out-parameters
    // check these inside the lambda, because the variables no longer exist once it returns.
    const Fall faelle[] = {
        {"raw weight", [&] { return TErgebnisBasis(m_art->_Rohgewicht_Gesamt(zuLang)); },
         QStringLiteral("Problem beim Ermitteln des Rohgewichts.")},
        {"stock part", [&] { return TErgebnisBasis(m_art->_Artikel_Ist_Lagerteil(zuLang)); },
         QStringLiteral("Problem bei der Abfrage des Artikels auf Lagerteil.")},
        {"description",
         [&] {
             // Both texts are preset, so their concatenation is empty just when the service has
             // cleared both.
             QString bez = QStringLiteral("alt"), beschr = QStringLiteral("alt");
             const TErgebnis<> r = m_art->_ART_GET_BEZ(zuLang, bez, beschr);
             EXPECT_EQ(bez + beschr, QString());
             return TErgebnisBasis(r);
         },
         QStringLiteral("Problem beim Ermitteln der Artikelbezeichnung für Artikel ") + zuLang},
        {"article description",
         [&] {
             QString bez = QStringLiteral("alt");
             const TErgebnis<> r = m_art->_ART_GET_ARTIKELBEZ(zuLang, bez);
             EXPECT_EQ(bez, QString());
             return TErgebnisBasis(r);
         },
         QStringLiteral("Problem beim Ermitteln der Artikelbezeichnung für Artikel ") + zuLang},
        {"customer",
         [&] {
             QString kd = QStringLiteral("alt");
             const TErgebnis<> r = m_art->_ART_GET_KDNR(zuLang, kd);
             EXPECT_EQ(kd, QString());
             return TErgebnisBasis(r);
         },
         QStringLiteral("Fehler beim Ermitteln der Artikel-KdNr. für Artikel ") + zuLang},
        {"stock in production at a date",
         [&] { return TErgebnisBasis(m_art->_ART_GET_FERTBESTAND_TERMIN(zuLang, QStringLiteral("01.01.2024"))); },
         QStringLiteral("Problem beim Ermitteln des Fertigungsbestandes für Artikel ") + zuLang},
        {"automatic group",
         [&] { return TErgebnisBasis(m_art->_Artikel_Get_Warengruppe_Automatik(zuLang, QStringLiteral("J"))); },
         QStringLiteral("Problem beim Ermitteln der Warengruppe für Artikel.")},
        {"foreign-language description",
         [&] {
             // This lookup differs from the others on failure: the out-parameter is not emptied
             // but receives the description passed in as default, here "Winkel". A caller
             // therefore still has a text to print.
             QString text;
             const TErgebnis<> r = m_art->_Art_get_FremdArtikelbez(QStringLiteral("Winkel"), zuLang, text, false,
                                                                   QStringLiteral("2"));
             EXPECT_EQ(text, QStringLiteral("Winkel"));
             return TErgebnisBasis(r);
         },
         QStringLiteral("Fehler beim Ermitteln der fremdsprachigen Artikelbezeichnung für Artikel ") + zuLang},
        {"automatic group mark", [&] { return TErgebnisBasis(m_art->_Artikel_Check_Warengruppe_Automatisch(zuLang)); },
         QStringLiteral("Problem beim Ermitteln des Kennzeichens 'Warengruppe automatisch zuordnen'.")},
        {"number of order positions", [&] { return TErgebnisBasis(m_art->_Artikel_Anzahl_Auftragspositionen(zuLang)); },
         QStringLiteral("Problem beim Ermitteln der Anzahl der Auftragspositionen.")},
        {"number of sales prices", [&] { return TErgebnisBasis(m_art->_Artikel_Anzahl_VkPreise(zuLang)); },
         QStringLiteral("Problem beim Ermitteln der Anzahl der Verkaufspreise.")},
    };
    for (const Fall& fall : faelle) {
        // Put in place before the call, so that a failed check inside the lambda is reported with
        // the case's name too.
        SCOPED_TRACE(fall.name);
        const TErgebnisBasis r = fall.fragen();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), fall.meldung);
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Artikel, LookupsAndSingleValues)
{
    // Two different units, so that mixing up the stock unit (1) and the order unit (2) of article
    // A1 would be noticed.
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stück')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, MEHNR, BESTELL_ME, FAKTOR_BESTME, GEWICHT, "
                        "MINBESTAND, GRUPPENNR, ARTIKELBEZ, ARTBESCHR, KUNDENNR, LAGERTEIL) values ('A1', 1, 'K', 1, 2, "
                        "2.5, 1.25, 10, 3, 'Winkel', 'lang', '7', 'J')"));
    // The counterpart to A1: no stock part, an order factor of 0, and the remaining columns left
    // out.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, FAKTOR_BESTME, LAGERTEIL) values ('A2', 2, 'E', 0, "
                        "'N')"));
    // The fallback given to wertOder is a value the test does not expect, here -1. A failed call
    // therefore cannot pass as the right answer; the checks below follow the same pattern.
    EXPECT_DOUBLE_EQ(m_art->_ART_GET_GEWICHT(QStringLiteral("A1")).wertOder(-1), 1.25);
    EXPECT_DOUBLE_EQ(m_art->_ART_GET_MINBESTAND(QStringLiteral("A1")).wertOder(-1), 10);
    EXPECT_EQ(m_art->_ART_GET_ARTIKELGRUPPENR(QStringLiteral("A1")).wertOder(-1), 3);
    // An unknown article is no failure here: the answer is group 0.
    EXPECT_EQ(m_art->_ART_GET_ARTIKELGRUPPENR(QStringLiteral("NIX")).wertOder(-1), 0);
    QString text;
    EXPECT_EQ(m_art->_Art_Get_MEH_Text(QStringLiteral("A1")).wertOder(QStringLiteral("?")), QStringLiteral("Stück"));
    EXPECT_EQ(m_art->_Art_Get_BestellMEH_Text(QStringLiteral("A1")).wertOder(QStringLiteral("?")), QStringLiteral("kg"));
    EXPECT_DOUBLE_EQ(m_art->_Art_Get_Best_ME_Faktor(QStringLiteral("A1")).wertOder(-1), 2.5);
    // The stored factor is 0 but the answer is 1, so quantities are not converted with a factor of
    // zero.
    EXPECT_DOUBLE_EQ(m_art->_Art_Get_Best_ME_Faktor(QStringLiteral("A2")).wertOder(-1), 1.0);
    QString bez, beschr, kd;
    EXPECT_TRUE(mv::testing::erledigt(m_art->_ART_GET_BEZ(QStringLiteral("A1"), bez, beschr)));
    EXPECT_TRUE(mv::testing::erledigt(m_art->_ART_GET_KDNR(QStringLiteral("A1"), kd)));
    EXPECT_EQ(bez + QLatin1Char('|') + beschr + QLatin1Char('|') + kd, QStringLiteral("Winkel|lang|7"));
    EXPECT_TRUE(m_art->_Artikel_Ist_Lagerteil(QStringLiteral("A1")).wertOder(false));
    EXPECT_FALSE(m_art->_Artikel_Ist_Lagerteil(QStringLiteral("A2")).wertOder(true));
    EXPECT_EQ(m_art->_Artikel_Get_Typ(QStringLiteral("A1")).wertOder(QStringLiteral("?")), QStringLiteral("K"));
    // An empty number is answered with success and an empty type; a failure would show up as "?".
    EXPECT_EQ(m_art->_Artikel_Get_Typ(QString()).wertOder(QStringLiteral("?")), QString());
    EXPECT_TRUE(m_art->_Letzte_ArtikelNr(text));
    // A2 has the higher NUMMER and also sorts last by article number, so this check holds for
    // either meaning of "last".
    EXPECT_EQ(text, QStringLiteral("A2"));
    // The stored number is A1, so the search ignores letter case.
    EXPECT_TRUE(m_art->_Artikel_Vorhanden(QStringLiteral("a1")).wertOder(false));
    EXPECT_TRUE(m_art->_Artikel_Pruefen(QStringLiteral("a1")));
    EXPECT_FALSE(m_art->_Artikel_Vorhanden(QStringLiteral("nix")).wertOder(true));
    // The two checks answer an unknown article differently. _Artikel_Vorhanden succeeds with the
    // value false, while _Artikel_Pruefen refuses with Abgelehnt, which is distinct from the
    // Fehler of a broken database. The message repeats the number as it was typed.
    const TErgebnis<> fehlt = m_art->_Artikel_Pruefen(QStringLiteral("nix"));
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Der Artikel mit der Artikelnummer nix konnte nicht ermittelt werden."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A lookup whose procedure fails answers the error with its message and the
// database's text; nothing is shown and no value stands in for it.
TEST_F(Artikel, LookupsAnswerTheirErrorInsteadOfAReport)
{
    struct Fall {
        const char* prozedur;  // dropped (with what depends on it)
        std::function<TErgebnis<>(T_dataArtikel&)> aufruf;
        QString meldung;
    };
    const QString a = QStringLiteral("A1");
    // Targets for the out-parameters of the price and tax calls. Their contents are not checked;
    // they just have to outlive the lambdas that refer to them.
    QString text, code;
    double x = 0, y = 0, z = 0;
    int n = 0;
    // The named procedure need not be the one the call is mainly about. _Herstellkosten, for
    // instance, passes on the message for production costs when ART_GET_FERTKOSTEN is missing.
    const Fall faelle[] = {
        {"ART_GET_BEST_ME_FAKTOR", [&](T_dataArtikel& d) { return TErgebnis<>(d._Art_Get_Best_ME_Faktor(a)); },
         QStringLiteral("Problem beim Ermitteln des Bestellmengeneinheits-Faktors von Artikel 'A1'")},
        {"ART_GET_FERTKOSTEN", [&](T_dataArtikel& d) { return TErgebnis<>(d._Herstellkosten(a, 1)); },
         QStringLiteral("Problem beim Ermitteln der Fertigungskosten.")},
        {"ART_GET_MATERIALKOSTEN", [&](T_dataArtikel& d) { return TErgebnis<>(d._ART_GET_MATERIALKOSTEN(a, 1)); },
         QStringLiteral("Problem beim Ermitteln der Materialkosten.")},
        {"ART_GET_RUESTKOSTEN", [&](T_dataArtikel& d) { return TErgebnis<>(d._ART_GET_RUESTKOSTEN(a, 1)); },
         QStringLiteral("Problem beim Ermitteln der Rüstkosten.")},
        {"ART_GET_MEHNR", [&](T_dataArtikel& d) { return TErgebnis<>(d._Art_Get_MEH_Text(a)); },
         QStringLiteral("Fehler beim Ermitteln der MEHNR des Artikels A1")},
        {"ART_GET_FERTB", [&](T_dataArtikel& d) { return TErgebnis<>(d._ART_GET_FERTB(a)); },
         QStringLiteral("Fehler beim Ermitteln des Fertigungsbestandes für Artikel A1")},
        {"ART_GET_EKKONTO", [&](T_dataArtikel& d) { return TErgebnis<>(d._ART_GET_EKKONTO(a, 10000)); },
         QStringLiteral("Problem beim Ermitteln der Kontos für Artikel-Einkauf.")},
        {"ART_GET_EKUST",
         [&](T_dataArtikel& d) { return TErgebnis<>(d._ART_GET_EkUST(a, QStringLiteral("10000"), QString())); },
         QStringLiteral("Fehler beim Ermitteln des Vorsteuer-Satzes für Artikel-Einkauf!")},
        {"ART_GET_EKPREIS",
         [&](T_dataArtikel& d) { return TErgebnis<>(d._Art_Get_EKPreis(a, 10000, text, x, y, z, 1)); },
         QStringLiteral("Problem beim Ermittlen von EK-Preis für Artikel A1")},
        {"ART_GET_VKPREIS",
         [&](T_dataArtikel& d) {
             return TErgebnis<>(d._Art_Get_VkPreis(a, QStringLiteral("7"), n, code, text, x, y, z,
                                                      QDateTime::currentDateTime(), 1));
         },
         QStringLiteral("Fehler beim Ermitteln des Artikelpreises für Artikel A1")},
        {"PREIS_VK_BERECHNET", [&](T_dataArtikel& d) { return TErgebnis<>(d._Preis_Vk_Berechnet(1, text, 5)); },
         QStringLiteral("Fehler beim Setzen des Berechnet-Kennzeichens im Preis!")},
        // the tax rate's search needs the article group
        {"ART_GET_ARTIKELGRUPPENR",
         [&](T_dataArtikel& d) {
             return TErgebnis<>(d._Art_Get_USt(a, QStringLiteral("7"), code, x, n, QStringLiteral("D"), QString()));
         },
         QStringLiteral("Problem beim Ermitteln des Umsatzsteuersatzes für Artikel 'A1'")},
    };
    // The drops add up: nothing is restored between the cases, so a later case runs without the
    // procedures of the earlier ones. A new case must therefore expect the message of the first
    // step that fails in this reduced database.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.prozedur);
        // gone already when it depended on one dropped before
        if (scalar(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'")
                       .arg(QLatin1String(f.prozedur)))
                .toInt()
            > 0) {
            dropDependents(QLatin1String(f.prozedur));
            exec(QStringLiteral("drop procedure ") + QLatin1String(f.prozedur));
        }
        // Created after the drop, so that nothing a service object may hold from an earlier case
        // plays a part.
        T_dataArtikel dienst;
        const TErgebnis<> r = f.aufruf(dienst);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Artikel, ForeignLanguageDescriptionAndAutomaticGroup)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('A1', 1, 'B')"));
    exec(QStringLiteral("insert into ARTIKEL_BEZEICHNUNG (NUMMER, ARTIKELNR, SPRACHE, BEZEICHNUNG) values (1, 'A1', '2', "
                        "'bracket')"));
    QString ergebnis;
    // without a language code the default stays
    EXPECT_TRUE(m_art->_Art_get_FremdArtikelbez(QStringLiteral("Winkel"), QStringLiteral("A1"), ergebnis, false, QString()));
    EXPECT_EQ(ergebnis, QStringLiteral("Winkel"));
    // Queries the procedure directly with language 2, which shows that the translation is there
    // and that the default above was kept because of the empty language code.
    EXPECT_EQ(scalar(QStringLiteral("select MTEXT from ART_GET_ARTIKELBEZ_FREMDSPRACHE(2, 'A1')")).toString(),
              QStringLiteral("bracket"));
    // automatic group: the group met most often among the parts
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('T1', 2, 5)"));
    // Together with T1 this gives one part in group 5 and two in group 6, so 6 is the most
    // frequent.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('T2', 3, 6)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('T3', 4, 6)"));
    // The placeholder %1 occurs twice and is replaced in both places. For i = 2 the row is (2,
    // 'A1', 20, 'T2', 1).
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (%1, 'A1', %2, "
                            "'T%1', 1)")
                 .arg(i)
                 .arg(i * 10));
    EXPECT_EQ(m_art->_Artikel_Get_Warengruppe_Automatik(QStringLiteral("A1"), QStringLiteral("J")).wertOder(0), 6);
    // With "N" the answer is the value -1, not a failure, since the fallback here is 0.
    EXPECT_EQ(m_art->_Artikel_Get_Warengruppe_Automatik(QStringLiteral("A1"), QStringLiteral("N")).wertOder(0), -1);
    // A1 was inserted without this mark, and a missing mark counts as not automatic.
    EXPECT_FALSE(m_art->_Artikel_Check_Warengruppe_Automatisch(QStringLiteral("A1")).wertOder(true));
    exec(QStringLiteral("update ARTIKEL set WARENGRUPPE_AUTOMATISCH = 'J' where ARTIKELNR = 'A1'"));
    EXPECT_TRUE(m_art->_Artikel_Check_Warengruppe_Automatisch(QStringLiteral("A1")).wertOder(false));
    // Starts at the part T1 and works upwards to A1, which contains it. A1 had no group until now
    // and receives 6, the group found above, not the 5 of T1 itself.
    EXPECT_TRUE(m_art->_Artikel_Set_Warengruppe_StueckLi_Rueckwaerts(QStringLiteral("T1"), QString()).ok());
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPENNR from ARTIKEL where ARTIKELNR = 'A1'")).toInt(), 6);
    // Setting a group directly stores it even though A1 is still marked as automatic.
    EXPECT_TRUE(m_art->_Artikel_Set_Warengruppe(QStringLiteral("A1"), 9).ok());
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPENNR from ARTIKEL where ARTIKELNR = 'A1'")).toInt(), 9);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Artikel, GroupListsCountsAndTreeOfTheBasicData)
{
    T_dataBasisdaten basisdaten;
    gruppenbaumAnlegen();
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('L1', 1, 2)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('L2', 2, 2)"));
    QString liste;
    EXPECT_TRUE(m_art->_Warengruppe_Mit_Untergruppen(1, liste));
    // The group itself comes first and siblings follow by name: Kantteile (3), then Laserteile (2)
    // with Fein (4) below it.
    EXPECT_EQ(liste, QStringLiteral("1, 3, 2, 4"));
    EXPECT_TRUE(m_art->_Warengruppe_Mit_Untergruppen(5, liste));
    EXPECT_EQ(liste, QStringLiteral("5"));
    // The list still holds "5" from the previous call, so the check after this one shows that it
    // is emptied. An unknown group counts as success.
    EXPECT_TRUE(m_art->_Warengruppe_Mit_Untergruppen(99, liste));
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_EQ(m_art->_Warengruppe_Anzahl_Artikel(2).wertOder(-1), 2);
    EXPECT_EQ(m_art->_Warengruppe_Anzahl_Artikel(3).wertOder(-1), 0);
    QTreeWidget baum;
    EXPECT_TRUE(m_art->_Warengruppen_Baum_Fuellen(&baum));
    // Stops the test if the tree is not as expected, because the items read below would otherwise
    // be null pointers.
    ASSERT_EQ(baum.topLevelItemCount(), 2);
    EXPECT_EQ(baum.topLevelItem(1)->text(0), QStringLiteral("Blechteile"));
    // The second child by name is Laserteile. Its group number, 2, is kept under Qt::UserRole in
    // the first column.
    EXPECT_EQ(baum.topLevelItem(1)->child(1)->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Artikel, GroupNumbersWithTheGroupsBelowForAFilter)
{
    T_dataBasisdaten basisdaten;
    gruppenbaumAnlegen();
    const struct {
        const char* name;
        int gruppe;
        // Decides what an unknown group yields: with true the list holds the number itself, with
        // false it is empty. For existing groups the flag makes no difference.
        bool gruppeImmer;
        QList<int> erwartet;
    } faelle[] = {
        {"leaf below two levels", 4, false, {4}},
        {"leaf below two levels, group kept", 4, true, {4}},
        {"top-level leaf", 5, false, {5}},
        {"group with two levels below, itself first", 1, false, {1, 3, 2, 4}},
        {"group with two levels below, group kept", 1, true, {1, 3, 2, 4}},
        {"middle group with its one level below", 2, true, {2, 4}},
        {"unknown group: no numbers", 99, false, {}},
        {"unknown group kept: filters on its own", 99, true, {99}},
    };
    // The fallback list {-2} matches no expected list, so a failed call cannot be mistaken for an
    // empty or a correct answer.
    for (const auto& f : faelle)
        EXPECT_EQ(m_art->_Warengruppe_Nummern_Mit_Untergruppen(f.gruppe, f.gruppeImmer).wertOder({-2}), f.erwartet)
            << f.name;
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A group hierarchy that cannot be read is answered as such: no filter is
// made of the chosen group alone as if it had no groups below it.
TEST_F(Artikel, AnUnreadableGroupHierarchyAnswersTheFaultInsteadOfAList)
{
    T_dataBasisdaten basisdaten;
    gruppenbaumAnlegen();
    // Dropped after the groups were created, so the failure comes from the missing table and not
    // from an empty hierarchy.
    dropTableWithDependents(QStringLiteral("ARTIKELGRUPPEN"));
    const QString text = QStringLiteral("Problem beim Öffnen der Warengruppen für Strukturbaum.");
    QString liste = QStringLiteral("alt");
    const TErgebnis<> r = m_art->_Warengruppe_Mit_Untergruppen(1, liste);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), text);
    EXPECT_TRUE(liste.isEmpty());
    // The flag that keeps an unknown group must not hide a read failure: the result is Fehler, not
    // the list {1}.
    const TErgebnis<QList<int>> nummern = m_art->_Warengruppe_Nummern_Mit_Untergruppen(1, true);
    EXPECT_EQ(nummern.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(nummern.Meldung(), text);
    QTreeWidget baum;
    // An old entry that has to disappear, since a tree left filled would look like a current
    // hierarchy. The tree widget owns the item and deletes it.
    baum.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("alt")}));
    const TErgebnis<> b = m_art->_Warengruppen_Baum_Fuellen(&baum);
    EXPECT_EQ(b.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(b.Meldung(), text);
    EXPECT_EQ(baum.topLevelItemCount(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Artikel, GroupDropDownListsEveryGroupByNameAfterTheCallersEntries)
{
    gruppenbaumAnlegen();
    QComboBox liste;
    // An entry of the caller's own, with an empty text and the number -1. The fill must append to
    // it rather than clear the list.
    liste.addItem(QString(), -1);
    mv::db::Transaction t;
    // The transaction is bound first, then started, and committed once the list is filled. The
    // entries are read after the commit, so they do not depend on an open transaction.
    datenzugriff::gebunden(&t);
    t.start();
    _Warengruppen_Liste_Fuellen(&t, &liste);
    t.commit();
    QStringList eintraege;
    // Writes an entry as name=number, which checks text, stored number and order in one
    // comparison. The list is flat: Fein (4) stands between Blechteile and Kantteile by name,
    // regardless of its parent.
    for (int i = 0; i < liste.count(); ++i)
        eintraege << liste.itemText(i) + QLatin1Char('=') + liste.itemData(i).toString();
    EXPECT_EQ(eintraege.join(QLatin1Char('|')),
              QStringLiteral("=-1|Baugruppen=5|Blechteile=1|Fein=4|Kantteile=3|Laserteile=2"));
}

TEST_F(Artikel, CertificateLinks)
{
    // The apostrophes would end an SQL string literal early, so the row read back shows that the
    // remark arrives unchanged.
    EXPECT_TRUE(m_art->_Zertifikat_Zuordnen(QStringLiteral("A1"), QStringLiteral("O'Neil's Werkszeugnis"), 17).ok());
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKEL_NUMMER || '|' || ZERTIFIKAT_NUMMER || '|' || ZERTIFIKAT_BEMERKUNG from "
                                    "ZERTIFIKATE"))
                  .toString(),
              QStringLiteral("A1|17|O'Neil's Werkszeugnis"));
    // The service draws the link's number itself and does not return it, so the test reads it from
    // the table's single row.
    const int nr = scalar(QStringLiteral("select NUMMER from ZERTIFIKATE")).toInt();
    EXPECT_TRUE(m_art->_Zertifikat_Loeschen(nr).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZERTIFIKATE")), 0);
    // no number drawn: nothing written, the step's failure answered, no box
    exec(QStringLiteral("drop procedure ZERTIFIKATE_NEXTNUMMER"));
    const TErgebnis<> r = m_art->_Zertifikat_Zuordnen(QStringLiteral("A1"), QString(), 17);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der nächsten Nummer für Zertifikat."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("ZERTIFIKATE_NEXTNUMMER"))) << r.Detail().toStdString();
    // The table was emptied above, so a count of 0 shows that the failed call left no row behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZERTIFIKATE")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace

