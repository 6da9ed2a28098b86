// The stock form's business without a screen: finding the part, figures,
// manual booking and reservations.
#include <gtest/gtest.h>

#include <functional>

#include "admin/system/datasystem.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/lagerform/lagerformdaten.h"
#include "core/data/transaktionswaechter.h"

using mv::testing::wertErledigt;

namespace {

// Tests TLagerformDaten without a window: the tests insert or book rows through LagerTest, call
// the service and compare the messages, figures or query rows it gives back. An empty message
// means success, and the others are compared word for word. SetUp creates the service after the
// database is ready, and TearDown drops it before the database goes. The last test covers a plain
// function and does without the fixture.
class Lagerform : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, MSTFORMAT, FORMATX, FORMATY) "
                            "values (4711, 'Blech', 'S235', 'Tafel', 2000, 1000)"));
        // Exists as an article but is marked 'N', so it can be found and still be refused.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('N-1', 'Montage', 'N')"));
        m_daten = std::make_unique<TLagerformDaten>();
    }
    void TearDown() override
    {
        m_daten.reset();
        LagerTest::TearDown();
    }
    // Takes the kind by value because Teil_Laden may write the other kind into it. Result and
    // message are dropped, so a number that is not found does not fail here but in the checks that
    // follow.
    TLagerTeil teil(const QString& nr, QString art = QStringLiteral("A"))
    {
        TLagerTeil t;
        QString meldung;
        m_daten->Teil_Laden(nr, art, t, meldung);
        return t;
    }
    std::unique_ptr<TLagerformDaten> m_daten;
};

TEST_F(Lagerform, FindingThePart)
{
    struct Fall {
        const char* nr;
        const char* art;
        TTeilLaden ergebnis;
        const char* artDanach;
        const char* meldung;
    };
    // A whole number that is found nowhere keeps the kind asked for, and its message names that
    // kind. X-9, asked for as a material, becomes an article even though it is not found. A blank
    // number is a result of its own without a message.
    const QList<Fall> faelle = {
        {"4711", "A", TTeilLaden::Geladen, "M", ""},  // no article 4711: the material
        {"4711", "M", TTeilLaden::Geladen, "M", ""},
        {"A-1", "M", TTeilLaden::Geladen, "A", ""},  // not an integer: always an article
        {"X-9", "M", TTeilLaden::NichtVorhanden, "A", "Der angegebene Artikel ist nicht vorhanden."},
        {"999", "M", TTeilLaden::NichtVorhanden, "M", "Das angegebene Material ist nicht vorhanden."},
        {"999", "A", TTeilLaden::NichtVorhanden, "A", "Der angegebene Artikel ist nicht vorhanden."},
        {"N-1", "A", TTeilLaden::KeinLagerteil, "A", "Der gewählte Artikel ist kein Lagerteil."},
        {"  ", "A", TTeilLaden::Leer, "A", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.nr) + "/" + f.art);
        QString art = QLatin1String(f.art), meldung;
        TLagerTeil t;
        EXPECT_EQ(m_daten->Teil_Laden(QLatin1String(f.nr), art, t, meldung), f.ergebnis);
        // The kind is both input and output and is checked after failed loads too, because the
        // caller goes on with the corrected value.
        EXPECT_EQ(art, QLatin1String(f.artDanach));
        EXPECT_EQ(meldung, QString::fromUtf8(f.meldung));
    }
    // Name, material grade, format and size are joined by commas, the two sizes by an x. An
    // article shows its name alone.
    EXPECT_EQ(teil(QStringLiteral("4711")).Bezeichnung, QStringLiteral("Blech,S235,Tafel,2000x1000"));
    EXPECT_EQ(teil(QStringLiteral("A-1")).Bezeichnung, QStringLiteral("Welle"));
}

TEST_F(Lagerform, AvailableIsStockLessReservedPlusOrderedPlusInProduction)
{
    buchen(bewegung(10));
    buchen(bewegung(6, 1, 0, QStringLiteral("4711"), QStringLiteral("M")));
    // Gives the article and the material the same reservation, order and production rows, so that
    // differences in the result come only from the stock and the kind of part.
    for (const char* teilArt : {"A", "M"}) {
        const QString nr = QLatin1String(teilArt) == QLatin1String("A") ? QStringLiteral("A-1") : QStringLiteral("4711");
        exec(QStringLiteral("insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT) values ('%1', '%2', 4, 'N')")
                 .arg(QLatin1String(teilArt), nr));
        // The article's rows use number 1 and the material's number 2, which keeps the keys apart.
        // The order's head is inserted before its position.
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (%1, 'B')").arg(teilArt[0] == 'A' ? 1 : 2));
        // Both places of %1 take the same number. The quantities 5 and 2 leave 3 still on order.
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, KENNZEICHEN, TEILENR, BMENGE, LMENGE) values (%1, %1, '%2', "
                            "'%3', 5, 2)")
                 .arg(teilArt[0] == 'A' ? 1 : 2)
                 .arg(QLatin1String(teilArt), nr));
        // production positions: the article's count, a material has none
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (%1, '%2', 7, 1, 'N')")
                 .arg(teilArt[0] == 'A' ? 1 : 2)
                 .arg(nr));
    }
    transaktionFestschreiben(m_tr.get());
    struct Fall {
        const char* nr;
        double bestand, reserviert, bestellt, inFertigung, verfuegbar;
    };
    // A-1: 10 - 4 + 3 + 6 = 15, where 6 is the production quantity 7 less the 1 finished. 4711: 6
    // - 4 + 3 + 0 = 5; its production row exists as well and must be left out.
    for (const Fall f : {Fall{"A-1", 10, 4, 3, 6, 15}, Fall{"4711", 6, 4, 3, 0, 5}}) {
        SCOPED_TRACE(f.nr);
        const TLagerKennzahlen k = wertErledigt(m_daten->Kennzahlen(teil(QLatin1String(f.nr))));
        EXPECT_DOUBLE_EQ(k.Bestand, f.bestand);
        EXPECT_DOUBLE_EQ(k.Reserviert, f.reserviert);
        EXPECT_DOUBLE_EQ(k.Bestellt, f.bestellt);
        EXPECT_DOUBLE_EQ(k.InFertigung, f.inFertigung);
        EXPECT_DOUBLE_EQ(k.Verfuegbar, f.verfuegbar);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A value of the figures that cannot be read is the answer (the window shows
// it and leaves the figures empty), never a 0 that would read as real.
TEST_F(Lagerform, AValueThatCannotBeReadIsTheAnswerNotZero)
{
    buchen(bewegung(10));
    buchen(bewegung(6, 1, 0, QStringLiteral("4711"), QStringLiteral("M")));
    transaktionFestschreiben(m_tr.get());
    // Both parts are loaded while the procedures still exist, so that only Kennzahlen() meets the
    // gap.
    const TLagerTeil artikelTeil = teil(QStringLiteral("A-1"));
    const TLagerTeil materialTeil = teil(QStringLiteral("4711"));
    struct Fall {
        const char* prozedur;
        const TLagerTeil* teil;
        QString meldung;
    };
    // The order matters little: the article's procedure is still gone when the material is read,
    // and the expected message shows that a material does not need it.
    const Fall faelle[] = {
        {"ART_GET_FERTB", &artikelTeil, QStringLiteral("Fehler beim Ermitteln des Fertigungsbestandes für Artikel A-1")},
        {"MAT_GET_MATERIALWERT", &materialTeil, QStringLiteral("Problem beim Ermitteln des Materialwertes von Material 4711.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.prozedur);
        dropDependents(QLatin1String(f.prozedur));
        exec(QStringLiteral("drop procedure ") + QLatin1String(f.prozedur));
        // Kept as the whole result instead of being unwrapped, because the kind of outcome and its
        // message are what is tested.
        const TErgebnis<TLagerKennzahlen> k = m_daten->Kennzahlen(*f.teil);
        EXPECT_EQ(k.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(k.Meldung(), f.meldung);
    }
    // The service only returns the failure. Reporting it is left to the caller, so a report from
    // here would make two of one failure.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Lagerform, ManualBookingChecksInTheUsersOrder)
{
    T_dataSystem system;
    _dataSystem = &system;
    // Resets the global pointer on every way out, including a failed ASSERT. Declared after
    // system, it is destroyed first, so the pointer never refers to a dead object.
    struct Weg {
        ~Weg() { _dataSystem = nullptr; }
    } weg;
    const TLagerTeil a1 = teil(QStringLiteral("A-1"));
    // An entry that passes every check; each case below changes only what it is about.
    auto eingabe = [] {
        TManuelleBuchung e;
        e.Menge = QStringLiteral("3");
        e.AuftragNr = QStringLiteral("100");
        e.Position = QStringLiteral("2");
        e.LagerortNr = 1;
        return e;
    };
    struct Fall {
        const char* name;
        std::function<void(TManuelleBuchung&)> aendern;
        bool personPflicht;
        const char* meldung;
    };
    // Cases with more than one fault fix the order of the checks. With a person required, "abc"
    // brings up the missing person and not the bad number, while an entirely empty entry brings up
    // the quantity first.
    const QList<Fall> faelle = {
        {"no quantity, nothing else either",
         [](TManuelleBuchung& e) {
             e = TManuelleBuchung();
         },
         true, "Bitte geben Sie eine Menge ein."},
        {"no order and no reason", [](TManuelleBuchung& e) { e.AuftragNr.clear(); }, true,
         "Bitte wählen Sie einen Buchungsgrund."},
        {"person required before the quantity is read", [](TManuelleBuchung& e) { e.Menge = QStringLiteral("abc"); },
         true, "Bitte geben Sie eine Person an."},
        {"quantity no number", [](TManuelleBuchung& e) { e.Menge = QStringLiteral("abc"); }, false,
         "Bitte geben Sie eine gültige Menge ein."},
        {"nesting job without positions",
         [](TManuelleBuchung& e) {
             // Order 123 without a position is looked up as a nesting job. The location is filled
             // in, so only the unknown job can be refused.
             e.Menge = QStringLiteral("-5");
             e.AuftragNr = QStringLiteral("123");
             e.Position.clear();
         },
         false, "Der angegebene Tops-Auftrag existiert nicht."},
        {"no location", [](TManuelleBuchung& e) { e.LagerortNr = -1; }, false, "Bitte geben Sie einen Lagerort an."},
        {"complete", [](TManuelleBuchung&) {}, false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The duty to name a person is a stored setting and not an argument, so each case writes
        // it before the check.
        ASSERT_TRUE(system._Set_SystemParameter(QStringLiteral("Lager_Buchung_Person_Erforderlich"), QStringLiteral("N"),
                                                f.personPflicht ? QStringLiteral("J") : QStringLiteral("N"), QString()));
        TManuelleBuchung e = eingabe();
        f.aendern(e);
        TLagerbewegung b;
        EXPECT_EQ(m_daten->Manuelle_Buchung_Pruefen(e, a1, 2.5, b), QString::fromUtf8(f.meldung));
    }
    // a setting that cannot be read: the check goes on with its default
    // ("N", no person required) instead of failing out of the check
    system.qry_GetParam->setSql(QStringLiteral("select WERT from GIBTS_NICHT where PARAM_NAME = :cParamName"));
    // The changed query belongs to the local system object and goes with it, so later tests read
    // their settings as before.
    TLagerbewegung b;
    EXPECT_EQ(m_daten->Manuelle_Buchung_Pruefen(eingabe(), a1, 2.5, b), QString());
}

TEST_F(Lagerform, ManualBookingForAnOrderPosition)
{
    // The name of the logged-in user is global and is taken over into the movement.
    Anmeldename = QStringLiteral("MEIER");
    const TLagerTeil a1 = teil(QStringLiteral("A-1"));
    TManuelleBuchung e;
    e.Menge = QStringLiteral("3");
    e.AuftragNr = QStringLiteral("100");
    e.Position = QStringLiteral("2");
    e.LagerortNr = 1;
    e.ChargenNr = QStringLiteral("x");  // no number: no batch
    TLagerbewegung b;
    // The unit value is negative on purpose: 3 times -2.5 is -7.5, and the movement carries 7.5.
    ASSERT_EQ(m_daten->Manuelle_Buchung_Pruefen(e, a1, -2.5, b), QString());
    EXPECT_EQ(b.BelegArt, QStringLiteral("F"));
    EXPECT_EQ(b.Buchungsgrund, 1);
    EXPECT_EQ(b.BelegNr, 100);
    EXPECT_EQ(b.BelegPos, 2);
    EXPECT_DOUBLE_EQ(b.Wert, 7.5);
    EXPECT_EQ(b.Benutzer, QStringLiteral("MEIER"));
    ASSERT_GT(buchen(b), 0);
    // Looks at the stored row too, since the check only fills the movement. The batch "x" has
    // become 0.
    EXPECT_EQ(zeilen(QStringLiteral("BELEGART = 'F' and BUCHUNGSGRUND = 1 and BELEGNR = 100 and BELEGPOS = 2 and MENGE = 3 "
                                    "and CHARGENNUMMER = 0")),
              1);
    // a chosen reason wins; an issue keeps a positive value
    e.Buchungsgrund = 5;
    e.Menge = QStringLiteral("-1,5");
    // Fills the same movement again, so values of the first check must be overwritten. The comma
    // is read as the decimal sign, and -1.5 times 2 is stored as 3.
    ASSERT_EQ(m_daten->Manuelle_Buchung_Pruefen(e, a1, 2, b), QString());
    EXPECT_EQ(b.Buchungsgrund, 5);
    EXPECT_DOUBLE_EQ(b.Menge, -1.5);
    EXPECT_DOUBLE_EQ(b.Wert, 3);
}

TEST_F(Lagerform, ReservationForACustomerOrderPosition)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (100, '10001')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, TERMIN) values (1, 100, 2, '2026-05-04')"));
    const TLagerTeil a1 = teil(QStringLiteral("A-1"));
    struct Fall {
        const char* menge;
        const char* auftrag;
        const char* pos;
        const char* meldung;
    };
    // Each case fills in one field more, so the next check answers. Position 3 is refused although
    // order 100 exists. The last two succeed and leave reservations of 2 and 1.5.
    for (const Fall f : {Fall{"", "", "", "Bitte tragen Sie eine Reservierungsmenge ein."},
                         Fall{"2", "", "", "Bitte tragen Sie eine Auftragsnummer ein."},
                         Fall{"2", "100", "", "Bitte tragen Sie eine Auftragsposition ein."},
                         Fall{"2", "100", "3", "Der angegebene Auftrag existiert nicht."},
                         Fall{"2", "100", "2", ""}, Fall{"1,5", "100", "2", ""}}) {
        SCOPED_TRACE(f.meldung);
        EXPECT_EQ(m_daten->Reservierung_Anlegen(QLatin1String(f.menge), QLatin1String(f.auftrag), QLatin1String(f.pos), a1),
                  QString::fromUtf8(f.meldung));
    }
    mv::db::Query q;
    m_daten->Reservierungen_Oeffnen(&q, a1, false);
    ASSERT_FALSE(q.eof());
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asDouble(), 1.5);  // newest first
    EXPECT_EQ(q.fieldByName(QStringLiteral("OBERAUFART")).asString(), QStringLiteral("K"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("TERMIN")).asDate(), QDate(2026, 5, 4));
    EXPECT_EQ(q.recordCount(), 2);
    // Read before the query is closed, while its row is still there.
    const int nummer = q.fieldByName(QStringLiteral("NUMMER")).asInteger();
    q.close();
    EXPECT_TRUE(m_daten->Reservierung_Loeschen(nummer));
    m_daten->Reservierungen_Oeffnen(&q, a1, true);
    EXPECT_EQ(q.recordCount(), 1);
    // Only the row with the given number was deleted: 1.5, the newest, is gone and 2 is left.
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asDouble(), 2);
    q.close();
}

TEST_F(Lagerform, StockPerLocationLeavesEmptyOnesOut)
{
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Halle 2', 0)"));
    buchen(bewegung(4, 1));
    buchen(bewegung(3, 2));
    // Brings location 2 back to 0. It has movements but no stock, unlike a location that was never
    // used.
    buchen(bewegung(-3, 2));
    const TLagerTeil a1 = teil(QStringLiteral("A-1"));
    for (const bool mitNull : {false, true}) {
        mv::db::Query q;
        m_daten->Bestaende_Oeffnen(&q, a1, mitNull);
        QStringList orte;
        for (; !q.eof(); q.next())
            orte << q.fieldByName(QStringLiteral("LAGERORT")).asString();
        // With the flag the emptied location is listed after Halle 1, without it only the one
        // holding 4 remains.
        EXPECT_EQ(orte, mitNull ? (QStringList{QStringLiteral("Halle 1"), QStringLiteral("Halle 2")})
                                : QStringList{QStringLiteral("Halle 1")});
    }
}

TEST(Lagerbeleg, TheDocumentOfAMovementByItsKind)
{
    // goods receipt ("L") keeps the purchase order's number: it opens that order
    EXPECT_EQ(_Belegziel(QStringLiteral("L")), TBelegziel::Bestellung);
    EXPECT_EQ(_Belegziel(QStringLiteral("K")), TBelegziel::Kundenauftrag);
    EXPECT_EQ(_Belegziel(QStringLiteral("F")), TBelegziel::Fertigungsauftrag);
    // A kind without a document gives Keins, as does a movement with no kind, so there is nothing
    // to open.
    EXPECT_EQ(_Belegziel(QStringLiteral("T")), TBelegziel::Keins);
    EXPECT_EQ(_Belegziel(QString()), TBelegziel::Keins);
}

} // namespace
