// Quotation to customer order against the real database.
#include <gtest/gtest.h>

#include "quotations/angebot/tests/angebottest.h"

namespace {

using mv::testing::AngebotTest;

// Each test here starts from quotation 1 of customer 20001 and three articles already in the
// master. It adds its own rows with zeile() and passes their record numbers, not their position
// numbers, to _Auftrag_Erzeugen. The outcome is then read from three places: the returned result,
// the AUFSTAMM and AUFPOS tables, and the message boxes, which must stay unused.
class AngebotAuftrag : public AngebotTest {
protected:
    void SetUp() override
    {
        AngebotTest::SetUp();
        // kopf() writes the same terms as the customer's, so changing ZAHLZIELNR alone is enough
        // to make the two differ.
        kopf(1);
        // terms differ from the customer's (2, 4, 1)
        exec(QStringLiteral("update ANGEBOTSTAMM set ZAHLZIELNR = 6, KUNDEANSPRECHPARTNER = 'Muster Max', "
                            "BRIEF_ANREDE = 'Herr Muster' where ANGEBOTNR = 1"));
        // Rows naming one of these three numbers need no new master article, so tests about
        // creating articles must use other numbers.
        artikel(QStringLiteral("A-1"), QStringLiteral("Lager"));
        artikel(QStringLiteral("A-3"), QStringLiteral("Flansch"));
        artikel(QStringLiteral("PAUSCH"), QStringLiteral("Pauschale"));
    }
    // Gives one "order position:article:quotation position" entry per row, so "2:A-1:1" is order
    // position 2 with article A-1 from quotation position 1. The inner select sorts by NUMMER
    // because list() joins the rows in the order it receives them.
    QString auftragsZeilen(int auftrag)
    {
        return text(QStringLiteral("select list(AUFPOS || ':' || ARTIKELNR || ':' || ANGEBOTPOS, ' ') from (select * "
                                   "from AUFPOS where AUFTRAGNR = %1 order by NUMMER)")
                        .arg(auftrag));
    }
};

// A locked customer: the service asks nothing itself. Without the window's
// question the take-over is refused with the lock; the question's answer
// decides, asked once per lock.
TEST_F(AngebotAuftrag, ALockedCustomerIsAskedByTheWindowNotTheService)
{
    const int z = zeile(1, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    // Both locks are set so that the test can see in which order they are raised and whether the
    // second still matters after a "no" to the first.
    exec(QStringLiteral("update KUNDEN set AUFTRAGSSPERRE = 'J', LIEFERSPERRE = 'J' where KUNDENNR = '20001'"));
    const TErgebnis<int> ohne = m_angebot->_Auftrag_Erzeugen(1, {z}, QStringLiteral("Auftrag"), nullptr);
    EXPECT_FALSE(ohne.ok());
    EXPECT_EQ(ohne.Meldung(), QStringLiteral("Achtung: Kunde 20001 hat Auftragssperre!"));
    QStringList gefragt;
    // Builds a question callback with a fixed answer that logs each call as "customer/kind". The
    // answer is captured by value because the parameter is gone once the outer lambda returns; the
    // log is captured by reference so that all callbacks write to the same list.
    const auto antwort = [&gefragt](bool ja) {
        return [&gefragt, ja](int kunde, int art) {
            gefragt << QStringLiteral("%1/%2").arg(kunde).arg(art);
            return ja;
        };
    };
    EXPECT_FALSE(
        m_angebot->_Auftrag_Erzeugen(1, {z}, QStringLiteral("Auftrag"), nullptr, nullptr, nullptr, antwort(false)).ok());
    // A "no" to the first lock ends the take-over at once: kind 1 is never asked although that
    // lock is set too, and no order head is left behind.
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("20001/0")});
    EXPECT_EQ(text(QStringLiteral("select count(*) from AUFSTAMM")), QStringLiteral("0"));
    // Without clearing, the entry of the refused run would still stand in front of the two
    // expected below.
    gefragt.clear();
    const int auftrag =
        m_angebot->_Auftrag_Erzeugen(1, {z}, QStringLiteral("Auftrag"), nullptr, nullptr, nullptr, antwort(true))
            .wertOder(0);
    EXPECT_GT(auftrag, 0);
    EXPECT_EQ(gefragt, (QStringList{QStringLiteral("20001/0"), QStringLiteral("20001/1")}));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
}

// An article that cannot be taken into the master on a database error: the
// error comes back among the notes, before the refusal that stops the
// take-over; the service shows nothing and makes no order.
TEST_F(AngebotAuftrag, AnArticleTheMasterCannotTakeGivesItsErrorAndTheRefusal)
{
    // NEU-7 is not in ARTIKEL, so the take-over has to create it, and that step needs the
    // VKARTIKEL table dropped next.
    const int z = zeile(1, 1, QStringLiteral("A"), QStringLiteral("NEU-7"));
    dropTableWithDependents(QStringLiteral("VKARTIKEL"));
    QList<TAngebotHinweis> hinweise;
    const TErgebnis<int> r =
        m_angebot->_Auftrag_Erzeugen(1, {z}, QStringLiteral("Auftrag"), nullptr, nullptr, &hinweise);
    // Two different kinds of answer are expected: the call itself is a refusal, while the database
    // error that caused it travels separately in the notes as Fehler.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Der Artikel mit der Nummer 'NEU-7'\r\nkonnte nicht als Stammartikel "
                                          "angelegt werden.\r\nDer Vorgang wird abgebrochen."));
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_EQ(hinweise.first().Problem.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(hinweise.first().Problem.Meldung(), QStringLiteral("Problem beim Erzeugen des Stammartikels."));
    EXPECT_EQ(text(QStringLiteral("select count(*) from AUFSTAMM")), QStringLiteral("0"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AngebotAuftrag, TickedRowsBecomeOrderPositionsByRunningNumber)
{
    // Position 3 is inserted before position 1 on purpose, so that record order and position order
    // differ.
    const int z3 = zeile(1, 3, QStringLiteral("A"), QStringLiteral("A-3"));
    const int z1a = zeile(1, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    const int z1b = zeile(1, 1, QStringLiteral("P"), QStringLiteral("PAUSCH"));
    const int offen = zeile(1, 2, QStringLiteral("A"), QStringLiteral("A-1"));
    QList<TAngebotHinweis> hinweise;
    const int auftrag =
        m_angebot->_Auftrag_Erzeugen(1, {z3, z1a, z1b}, QStringLiteral("Auftrag"), nullptr, nullptr, &hinweise)
            .wertOder(0);
    ASSERT_GT(auftrag, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // Order positions are numbered afresh in the order of the rows handed over: quotation position
    // 3 becomes 1 and quotation position 1 becomes 2. The two rows sharing position 1 also share
    // order position 2, so the price row PAUSCH stays with its article.
    EXPECT_EQ(auftragsZeilen(auftrag), QStringLiteral("1:A-3:3 2:A-1:1 2:PAUSCH:1"));
    // The three term numbers are joined without a separator: 641 is payment term 6 from the
    // quotation, delivery term 4 and shipping 1.
    EXPECT_EQ(text(QStringLiteral("select BEMERKUNG || '|' || AUFTRAGTYP || '|' || ZAHLZIELNR || LIEFERBEDNR || "
                                  "VERSANDARTNR || '|' || BESTELLER || '|' || BRIEF_ANREDE || '|' || KUNDENUM from "
                                  "AUFSTAMM where AUFTRAGNR = %1")
                       .arg(auftrag)),
              QStringLiteral("Auftrag aus Angebot 1 übernommen.|Auftrag|641|Muster Max|Herr Muster|20001"));
    // Only the rows handed over are marked J; the fourth, left out of the call, keeps N and can
    // still be ordered later.
    EXPECT_EQ(text(QStringLiteral("select list(NUMMER || AUFTRAGERHALTEN) from (select * from ANGEBOTPOS order by "
                                  "NUMMER)")),
              QStringLiteral("%1J,%2J,%3J,%4N").arg(z3).arg(z1a).arg(z1b).arg(offen));
    // the quotation's terms win, with the message: handed back as a note,
    // no box opens without a window
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_EQ(hinweise.first().Text,
              QStringLiteral("Zahlungsbedingungen, Lieferbedingungen oder Versandart\nunterscheiden "
                             "sich vom Angebot zu den im Kundenstamm\nhinterlegten Daten.\n\nEs werden "
                             "die Bedingungen aus dem Angebot übernommen."));
    EXPECT_FALSE(hinweise.first().Warnung);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AngebotAuftrag, EqualTermsGiveNoMessageAndTheKindTextIsKept)
{
    // Back to the customer's payment term, so all three terms match again (2, 4, 1).
    exec(QStringLiteral("update ANGEBOTSTAMM set ZAHLZIELNR = 2"));
    const int z = zeile(1, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    QList<TAngebotHinweis> hinweise;
    const int auftrag = m_angebot->_Auftrag_Erzeugen(1, {z}, QStringLiteral("Lagerauftrag Tank"), nullptr, nullptr,
                                                     &hinweise)
                            .wertOder(0);
    ASSERT_GT(auftrag, 0);
    EXPECT_EQ(text(QStringLiteral("select AUFTRAGTYP from AUFSTAMM where AUFTRAGNR = %1").arg(auftrag)),
              QStringLiteral("Lagerauftrag Tank"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hinweise.isEmpty());
}

TEST_F(AngebotAuftrag, RefusedBeforeAnythingIsCreated)
{
    // One refusal case: vorbereiten spoils an otherwise valid quotation, and an empty meldung
    // stands for a cancelled dialog rather than a refusal with text.
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        QString meldung;
    };
    const QString zweiArtikel = QStringLiteral("Es wurde zu einer Angebotspositionsnummer unterschiedliche Artikel "
                                               "(Kennzeichen) erkannt.\rVorgang wird abgebrochen.");
    const QString interessent = QStringLiteral("Ausgewählte Adresse ist kein Kunde, sondern ein Interessent. \r\nBitte "
                                               "im Kundenstamm entsprechende Änderungen vornehmen.");
    const Fall faelle[] = {
        {"prospect", [&] { exec(QStringLiteral("update ANGEBOTSTAMM set KUNDENNR = '20002'")); }, interessent},
        {"two articles", [&] { zeile(1, 1, QStringLiteral("A"), QStringLiteral("A-3")); }, zweiArtikel},
        // a row without article number and the article dialog cancelled
        {"no article", [&] { zeile(1, 2, QStringLiteral("A"), QString()); }, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one database, so the rows and the customer changed by the previous case
        // are put back before the next preparation runs.
        exec(QStringLiteral("delete from ANGEBOTPOS"));
        exec(QStringLiteral("update ANGEBOTSTAMM set KUNDENNR = '20001'"));
        const int z = zeile(1, 1, QStringLiteral("A"), QStringLiteral("A-1"));
        f.vorbereiten();
        // The preparation may have added a row whose record number it does not return. Counting
        // from z to the highest number picks it up: one row for the prospect, two for the other
        // cases.
        QList<int> alle;
        for (int n = z; n <= scalar(QStringLiteral("select max(NUMMER) from ANGEBOTPOS")).toInt(); ++n)
            alle << n;
        const TErgebnis<int> r = m_angebot->_Auftrag_Erzeugen(1, alle, QStringLiteral("Auftrag"),
                                                              [](int) { return QString(); });
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 0);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTPOS where AUFTRAGERHALTEN = 'J'")), 0);
        // the refusal is answered (a cancelled dialog stops without one); no box
        EXPECT_EQ(r.art(), f.meldung.isEmpty() ? TErgebnisBasis::Abgebrochen : TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(AngebotAuftrag, MissingArticlesAreCreatedOrTakenOverAndOrdered)
{
    // VK-9 is known to the pre-calculation but not to the master, so it is taken over from there
    // without asking for a number.
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, KALKART) values (1, 'VK-9', "
                        "'Gehäuse', 'E', 0)"));
    const int vk = zeile(1, 1, QStringLiteral("A"), QStringLiteral("VK-9"));
    const int ohne = zeile(1, 2, QStringLiteral("A"), QString());
    QStringList uebernommen;
    int gefragt = 0;
    const int auftrag = m_angebot->_Auftrag_Erzeugen(
        1, {vk, ohne}, QStringLiteral("Auftrag"),
        [&](int nummer) {
            // The callback receives the record number of the row without an article, which lets
            // the caller show which row it is asking about.
            gefragt = nummer;
            return QStringLiteral("NEU-5");
        },
        &uebernommen).wertOder(0);
    ASSERT_GT(auftrag, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gefragt, ohne);
    // Both ways into the master are reported, in row order: the article taken over and the one
    // newly created.
    EXPECT_EQ(uebernommen, QStringList({QStringLiteral("VK-9"), QStringLiteral("NEU-5")}));
    EXPECT_EQ(auftragsZeilen(auftrag), QStringLiteral("1:VK-9:1 2:NEU-5:2"));
    // the generated number is written into the quotation row; the new master
    // article carries the row's description
    EXPECT_EQ(text(QStringLiteral("select ARTIKELNR from ANGEBOTPOS where NUMMER = %1").arg(ohne)), QStringLiteral("NEU-5"));
    EXPECT_EQ(text(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'NEU-5'")), QStringLiteral("Zeile 2"));
    // The name comes from VKARTIKEL; the row's own text, "Zeile 1", is not used when the
    // pre-calculation knows the article.
    EXPECT_EQ(text(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'VK-9'")), QStringLiteral("Gehäuse"));
}

TEST_F(AngebotAuftrag, PercentageRowGoesOverWithThePriceListPercentage)
{
    artikel(QStringLiteral("PROZ"), QStringLiteral("Mindermengenzuschlag"));
    // The price is valid since yesterday and from quantity 1, so it applies to the row below; its
    // WERT of 3 is a percentage because WERTART is "% gesamt".
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, LFDNR, GUELTIGVON, ABMENGE, WERT, PREISMENGE, WERTART, "
                        "TYP, BERECHERLEDIGT, SKONTOFAEHIG) values (1, 'PROZ', 1, current_date - 1, 1, 3, 1, "
                        "'% gesamt', 'P', 'N', 'J')"));
    const int a = zeile(1, 1, QStringLiteral("A"), QStringLiteral("A-1"), 2, 100);
    // the quotation holds the computed amount (3 % of 200)
    const int p = zeile(1, 2, QStringLiteral("P"), QStringLiteral("PROZ"), 1, 6, QStringLiteral("% gesamt"));
    const int auftrag = m_angebot->_Auftrag_Erzeugen(1, {a, p}, QStringLiteral("Auftrag"), nullptr).wertOder(0);
    ASSERT_GT(auftrag, 0);
    // The order position must hold 3, the percentage from PREISE, and not 6, the amount calculated
    // in the quotation row.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EINZELPREIS from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR = 'PROZ'")
                                .arg(auftrag))
                         .toDouble(),
                     3);
}

} // namespace
