/*
 * Runs the forwarding order's data module against a test database, without windows. The fixture
 * packs a small shipping order; the tests then follow its path: the packing list is flattened into
 * rows, the rows are taken over into a new order linked to the shipping order, and that order is
 * marked, shortened or written to the print tables. Results come back as TErgebnis values that
 * tell a refusal, an open question and a failure apart. Several tests therefore also check that no
 * message box was opened.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data/testing/werterledigt.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/versandauftrag/tests/versandauftragtest.h"

namespace {

// A shipping order of note 900 with two packages: package 1 (automatic
// weight) holds a KLT with 4 of position 1 (2.5 kg each); package 2 (120 kg
// entered by hand) holds a pallet with 10 of position 2. Agent 3.
class SpedaufTest : public mv::testing::VersandauftragTest {
protected:
    // The order of steps matters: the note must be on the shipping order before its open positions
    // can be looked up, and packages must exist before packaging and goods go into them. The
    // hand-entered weight of package 2 comes last, after its content.
    void SetUp() override
    {
        VersandauftragTest::SetUp();
        exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT) values "
                            "(3, 'Schnell Logistik', 'Niederlassung Süd', 'Ring 1', 'D', '80000', 'München')"));
        exec(QStringLiteral("update SYSTEM set NAME = 'Eigene Firma'"));
        m_sa = std::make_unique<T_dataSpeditionsauftrag>();
        m_auftrag = neuerAuftrag();
        ASSERT_TRUE(mv::testing::erledigt(m_va->_Lieferschein_Hinzufuegen(m_auftrag, 900)));
        const int p1 = m_va->_Packstueck_Erzeugen(m_auftrag, 0);
        const int p2 = m_va->_Packstueck_Erzeugen(m_auftrag, 0);
        const int klt = m_va->_Packmittel_Erzeugen(m_auftrag, 1, 0, -1, p1);
        const int palette = m_va->_Packmittel_Erzeugen(m_auftrag, 2, 0, -1, p2);
        EXPECT_TRUE(m_va->_OPos_Packen(offenePosition(m_auftrag, 900, 1), p1, klt, 4));
        EXPECT_TRUE(m_va->_OPos_Packen(offenePosition(m_auftrag, 900, 2), p2, palette, 10));
        EXPECT_TRUE(m_va->_Set_Bruttogewicht_Packstueck(p2, 120));
    }
    // The module is dropped before the base class takes down what the tests ran on.
    void TearDown() override
    {
        m_sa.reset();
        VersandauftragTest::TearDown();
    }
    // a new forwarding order for the shipping order (the dialog's new mode)
    int neuerSpeditionsauftrag(const QList<QVariantMap>& zeilen)
    {
        // Takes the same steps as a real take-over: customer and agent data make the order, then
        // the link, then the positions. The link comes before the rows, and both need the new
        // number. A failed creation turns into -1 and is reported here, so callers may rely on a
        // positive number when no check failed.
        TVersandauftragDaten d;
        EXPECT_TRUE(m_va->_Get_KundenDaten(7, d));
        TSpeditionDaten s;
        EXPECT_TRUE(m_sa->_Get_Spedition(3, s));
        const int nr = m_sa->_Speditionsauftrag_Erzeugen(d, s).wertOder(-1);
        EXPECT_GT(nr, 0);
        EXPECT_TRUE(m_sa->_Erzeuge_VersandAuf_SpedAuf_Verknuepfung(m_auftrag, nr));
        EXPECT_TRUE(m_sa->_SpedAuf_Uebernahme_VersandAufPos(zeilen, nr));
        return nr;
    }

    std::unique_ptr<T_dataSpeditionsauftrag> m_sa;
    // Number of the shipping order packed in SetUp; 0 until then.
    int m_auftrag = 0;
};

// Reads one column as texts, so a whole column can be compared at once. Null and missing values
// both become an empty text, which is why tests that care about null ask the row itself.
QStringList spalte(const QList<QVariantMap>& zeilen, const char* feld)
{
    QStringList s;
    for (const QVariantMap& z : zeilen)
        s << z.value(QString::fromLatin1(feld)).toString();
    return s;
}

} // namespace

TEST_F(SpedaufTest, PackingListBecomesAFlatListWithTheShipmentsWeight)
{
    const TErgebnis<QList<QVariantMap>> liste = m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag);
    ASSERT_TRUE(liste.ok()) << liste.Meldung().toStdString();
    const QList<QVariantMap> zeilen = *liste;
    // Each package gives three rows here: its heading, the packaging, and the packed position,
    // which has no packaging name. Two packages make six rows.
    EXPECT_EQ(spalte(zeilen, "PALETTENART_BEZ"),
              (QStringList{QStringLiteral("PACKSTÜCK Nr.: 1"), QStringLiteral("KLT"), QString(),
                           QStringLiteral("PACKSTÜCK Nr.: 2"), QStringLiteral("Europalette"), QString()}));
    // Weights must add up to the shipment without counting anything twice. Package 1 is weighed by
    // content: 0.5 for the KLT and 4 x 2.5 = 10 for the goods, with 0 in the heading. Package 2
    // has 120 entered by hand, so the heading carries it and its content shows 0. The sum is
    // 130.5.
    EXPECT_EQ(spalte(zeilen, "GEWICHT"), (QStringList{QStringLiteral("0"), QStringLiteral("0.5"), QStringLiteral("10"),
                                                       QStringLiteral("120"), QStringLiteral("0"), QStringLiteral("0")}));
    // Just the rows of packed goods point to a delivery note position; headings and packaging
    // leave it empty.
    EXPECT_EQ(spalte(zeilen, "LIEFERSCHEINPOS"),
              (QStringList{QString(), QString(), QStringLiteral("1"), QString(), QString(), QStringLiteral("2")}));
    EXPECT_EQ(spalte(zeilen, "SCHONGEBUCHT"), QStringList(6, QStringLiteral("0")));
    // The rows are numbered through from 0 across both packages, not per package.
    EXPECT_EQ(spalte(zeilen, "NUMMER"), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    // Without a valid shipping order the answer is Abgebrochen, which is neither an empty list nor
    // a failure.
    EXPECT_EQ(m_sa->_SpedAuf_Get_VersandAuf_Pos(0).art(), TErgebnisBasis::Abgebrochen);
}

TEST_F(SpedaufTest, TakeOverWritesOrderPositionsAndOneLink)
{
    const TErgebnis<QList<QVariantMap>> liste = m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag);
    ASSERT_TRUE(liste.ok()) << liste.Meldung().toStdString();
    const QList<QVariantMap> zeilen = *liste;
    // The fallback is the opposite of what is expected, so a failed query cannot pass for a "no".
    // The later check uses false for the same reason.
    EXPECT_FALSE(m_sa->_SpedAuf_fuer_Versandauftrag_Vorhanden(m_auftrag).wertOder(true));
    const int nr = neuerSpeditionsauftrag(zeilen);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDAUF")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_SPEDAUF")), 1);
    // Linking again succeeds but writes nothing: the count stays at 1.
    EXPECT_TRUE(m_sa->_Erzeuge_VersandAuf_SpedAuf_Verknuepfung(m_auftrag, nr));  // no second link
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_SPEDAUF")), 1);
    EXPECT_TRUE(m_sa->_SpedAuf_fuer_Versandauftrag_Vorhanden(m_auftrag).wertOder(false));
    EXPECT_FALSE(m_sa->_Erzeuge_VersandAuf_SpedAuf_Verknuepfung(-1, nr));

    const auto pos = m_sa->_SpedAuf_Get_SpedAufPos(nr).wertOder({});
    ASSERT_EQ(pos.size(), 6);
    EXPECT_EQ(pos[0].value(QStringLiteral("PACKMITTEL_BEZEICHNUNG")).toString(), QStringLiteral("PACKSTÜCK Nr.: 1"));
    // A heading stores null as its note number, not 0; the print rows are later counted by that.
    EXPECT_TRUE(pos[0].value(QStringLiteral("LIEFERSCHEINNR")).isNull());
    EXPECT_EQ(pos[2].value(QStringLiteral("LIEFERSCHEINNR")).toInt(), 900);
    EXPECT_DOUBLE_EQ(pos[2].value(QStringLiteral("MENGE")).toDouble(), 4);

    TSpeditionsauftragKopf k;
    // Success alone does not mean the order was found; the contained value says so. A failure
    // falls back to false and stops the test too.
    ASSERT_TRUE(m_sa->_Get_Speditionsauftrag(nr, k).wertOder(false));
    EXPECT_EQ(k.SpeditionName, QStringLiteral("Schnell Logistik"));
    // Joined from the agent's LAND, PLZ and ORT as inserted in SetUp.
    EXPECT_EQ(k.SpeditionPlzOrt, QStringLiteral("D 80000 München"));
    EXPECT_EQ(k.LieferungAnrede, QStringLiteral("Firma"));
    EXPECT_EQ(k.KundeLieferant, QStringLiteral("L-77"));

    // the positions now count as booked
    const TErgebnis<QList<QVariantMap>> danach = m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag);
    ASSERT_TRUE(danach.ok()) << danach.Meldung().toStdString();
    // Just rows 2 and 5, the packed goods, can become booked. Headings and packaging stay 0 even
    // though they were taken over as well.
    EXPECT_EQ(spalte(*danach, "SCHONGEBUCHT"),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(SpedaufTest, FailedRowsAreCountedAndTold)
{
    const TErgebnis<QList<QVariantMap>> liste = m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag);
    ASSERT_TRUE(liste.ok()) << liste.Meldung().toStdString();
    const QList<QVariantMap> zeilen = *liste;
    // An empty head is enough, as this test is about the rows.
    const int nr = m_sa->_Speditionsauftrag_Erzeugen(TSpeditionsauftragDaten{}, TSpeditionDaten{}).wertOder(-1);
    ASSERT_GT(nr, 0);
    QList<QVariantMap> auswahl = {zeilen[0], zeilen[2], zeilen[5]};
    // Entry 1 of the selection is row 2 of the list, a goods row, and "9x" cannot be turned into a
    // note number. The rows before and after it are good, which shows whether the loop carries on
    // past a failure.
    auswahl[1].insert(QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("9x"));  // no number
    const TErgebnis<> r = m_sa->_SpedAuf_Uebernahme_VersandAufPos(auswahl, nr);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // The message counts failed rows against chosen ones: 1 of 3. The other two stay written, as
    // the count of 2 below shows, so a failed answer does not mean that nothing was stored.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Erzeugen der Speditionsauftragsposition(en).\r\n"
                                          "1 von 3 Versandauftragspositionen konnten nicht übernommen werden."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDAUF_POS")), 2);
    // An empty selection and an invalid order number are both turned down.
    EXPECT_FALSE(m_sa->_SpedAuf_Uebernahme_VersandAufPos({}, nr));
    EXPECT_FALSE(m_sa->_SpedAuf_Uebernahme_VersandAufPos(zeilen, -1));
}

TEST_F(SpedaufTest, OnlyTheLastPositionCanBeDeleted)
{
    const TErgebnis<QList<QVariantMap>> liste = m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag);
    ASSERT_TRUE(liste.ok()) << liste.Meldung().toStdString();
    const QList<QVariantMap> zeilen = *liste;
    // The first three rows are package 1 alone, which is enough to have a first, a middle and a
    // last position.
    const int nr = neuerSpeditionsauftrag(zeilen.mid(0, 3));
    const auto pos = m_sa->_SpedAuf_Get_SpedAufPos(nr).wertOder({});
    ASSERT_EQ(pos.size(), 3);
    const int erste = pos[0].value(QStringLiteral("NUMMER")).toInt();
    const int letzte = pos[2].value(QStringLiteral("NUMMER")).toInt();

    // refusals and the question are answered; without a window no box opens
    const struct {
        const char* name;
        int nummer, position;
        bool bestaetigt;
        TErgebnisBasis::Art art;
        const char* meldung;
    } faelle[] = {
        {"not the last", nr, erste, true, TErgebnisBasis::Abgelehnt,
         "Es kann immer nur die letzte Position gelöscht werden!"},
        {"the last, not confirmed", nr, letzte, false, TErgebnisBasis::Rueckfrage, "Möchten Sie diese Position löschen?"},
        {"no positions", nr + 100, 1, true, TErgebnisBasis::Abgelehnt, "Es ist keine  Position zum löschen vorhanden!"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = m_sa->_Position_Loeschen(f.nummer, f.position, f.bestaetigt);
        EXPECT_EQ(r.art(), f.art);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // None of these answers may have removed a row.
        EXPECT_EQ(m_sa->_SpedAuf_Get_SpedAufPos(nr).wertOder({}).size(), 3);
    }
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_sa->_Position_Loeschen(nr, letzte, true));
    EXPECT_EQ(m_sa->_SpedAuf_Get_SpedAufPos(nr).wertOder({}).size(), 2);
    // The middle row has moved up: what counts as last is worked out from the rows still there.
    EXPECT_TRUE(m_sa->_Ist_Letzte_Position(nr, pos[1].value(QStringLiteral("NUMMER")).toInt()));
}

TEST_F(SpedaufTest, DeletedMarkAndMissingAgent)
{
    const int nr = m_sa->_Speditionsauftrag_Erzeugen(TSpeditionsauftragDaten{}, TSpeditionDaten{}).wertOder(-1);
    ASSERT_GT(nr, 0);
    TSpeditionsauftragKopf k;
    ASSERT_TRUE(m_sa->_Set_Speditionsauftrag_Geloescht(nr, true));
    ASSERT_TRUE(m_sa->_Get_Speditionsauftrag(nr, k).wertOder(false));
    EXPECT_TRUE(k.Geloescht);
    ASSERT_TRUE(m_sa->_Set_Speditionsauftrag_Geloescht(nr, false));
    ASSERT_TRUE(m_sa->_Get_Speditionsauftrag(nr, k).wertOder(false));
    EXPECT_FALSE(k.Geloescht);
    // An order that does not exist is a successful answer holding false, not a failure.
    const TErgebnis<bool> fehlt = m_sa->_Get_Speditionsauftrag(nr + 1, k);
    ASSERT_TRUE(fehlt.ok());
    EXPECT_FALSE(*fehlt);

    TSpeditionDaten s;
    const TErgebnis<> r = m_sa->_Get_Spedition(99, s);
    // A missing agent is a refusal and not a failure: the query worked, there was just nothing to
    // find.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es konnten keine gültigen Speditionsdaten gefunden werden."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(SpedaufTest, NoNumberIsAReportedFailure)
{
    // the number generator hands out -1 next
    exec(QStringLiteral("set generator GEN_SPEDAUF_ID to -2"));
    // The -1 must be caught before the insert. The user gets the general message, the cause goes
    // into Detail(), and the table stays empty.
    const TErgebnis<int> r = m_sa->_Speditionsauftrag_Erzeugen(TSpeditionsauftragDaten{}, TSpeditionDaten{});
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Anlegen des Speditionsauftrags."));
    EXPECT_EQ(r.Detail(), QStringLiteral("Keine gültige Speditionsauftragsnummer erhalten."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDAUF")), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());

    // the next number is fine again
    EXPECT_TRUE(m_sa->_Speditionsauftrag_Erzeugen(TSpeditionsauftragDaten{}, TSpeditionDaten{}).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDAUF")), 1);
}

TEST_F(SpedaufTest, PrintRowsOfAnOrder)
{
    const TErgebnis<QList<QVariantMap>> liste = m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag);
    ASSERT_TRUE(liste.ok()) << liste.Meldung().toStdString();
    const QList<QVariantMap> zeilen = *liste;
    const int nr = neuerSpeditionsauftrag(zeilen);
    // Clears by user, whatever the print id; the rows written next belong to user 5 and run 41.
    m_sa->_Druckdaten_Loeschen(5);
    const QDateTime abholung(QDate(2026, 3, 2), QTime(8, 0));
    ASSERT_TRUE(m_sa->_Druckdaten_SpeditionsAuft_Erzeugen(5, 41, abholung, nr));
    EXPECT_TRUE(m_sa->_Druckdaten_Vorhanden(5, 41));
    // User and print id must both match, so another run of the same user is not found.
    EXPECT_FALSE(m_sa->_Druckdaten_Vorhanden(5, 42));
    // The sender is the own firm from the SYSTEM table, which SetUp names "Eigene Firma".
    EXPECT_EQ(scalar(QStringLiteral("select VERSENDER_NAME from DRUCK_SPEDITIONSAUF_KOPF")).toString(),
              QStringLiteral("Eigene Firma"));
    // The receiver is the delivery address and not the customer's own.
    EXPECT_EQ(scalar(QStringLiteral("select EMPFAENGER_NAME from DRUCK_SPEDITIONSAUF_KOPF")).toString(),
              QStringLiteral("Muster Lager"));
    EXPECT_EQ(scalar(QStringLiteral("select ABHOLDATUM from DRUCK_SPEDITIONSAUF_KOPF")).toDateTime(), abholung);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_SPEDITIONSAUF_POS where DRUCKID = 41")), 6);
    // Six rows in all, of which two headings and two packagings have no delivery note: 4.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_SPEDITIONSAUF_POS where LIEFERSCHEINNR is null")), 4);
    m_sa->_Druckdaten_Loeschen(5);
    EXPECT_FALSE(m_sa->_Druckdaten_Vorhanden(5, 41));
    // Clearing removes the position rows along with the head, so none are left behind without one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_SPEDITIONSAUF_POS")), 0);
}

// A table the module reads or writes fails: each routine answers Fehler with
// the message the user has always been told, shows nothing, and a booking
// state it cannot read makes no list (it would offer booked positions as
// open) and no second link.
TEST_F(SpedaufTest, FailuresAreAnsweredWithTheirMessage)
{
    // List and order are made while everything still works, because the dropped table would stop
    // both.
    const TErgebnis<QList<QVariantMap>> liste = m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag);
    ASSERT_TRUE(liste.ok());
    const int nr = neuerSpeditionsauftrag(*liste);
    ASSERT_GT(nr, 0);
    exec(QStringLiteral("create exception E_TEST_SPEDAUF 'Speditionsauftrag gesperrt'"));
    // The trigger blocks changes to SPEDAUF but leaves reading it possible, so the head can still
    // be checked after the failed update.
    exec(QStringLiteral("create trigger T_TEST_SPEDAUF for SPEDAUF before update as begin exception E_TEST_SPEDAUF; end"));
    dropTableWithDependents(QStringLiteral("VERSANDAUF_SPEDAUF"));
    struct Fall {
        const char* name;
        // The routines return results with different value types. Cutting each down to the common
        // base keeps kind, message and detail, which is all the loop compares, and lets them share
        // one table.
        std::function<TErgebnisBasis()> aufruf;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"packing list", [&] { return TErgebnisBasis(m_sa->_SpedAuf_Get_VersandAuf_Pos(m_auftrag)); },
         "Problem beim Prüfen."},
        {"order linked", [&] { return TErgebnisBasis(m_sa->_SpedAuf_fuer_Versandauftrag_Vorhanden(m_auftrag)); },
         "Problem beim Prüfen der Speditionsauftragsverknüpfung zum Versandauftrag."},
        {"link", [&] { return TErgebnisBasis(m_sa->_Erzeuge_VersandAuf_SpedAuf_Verknuepfung(m_auftrag, nr)); },
         "Problem beim Prüfen der Speditionsauftragsverknüpfung zum Versandauftrag."},
        {"deleted mark", [&] { return TErgebnisBasis(m_sa->_Set_Speditionsauftrag_Geloescht(nr, true)); },
         "Problem beim Setzen/Zurücksetzen der 'Gelöscht'-Markierung des Speditionsauftrags."},
    };
    // Meldung() is for the user and must match word for word; Detail() carries the cause, so it
    // just has to be filled.
    for (const Fall& f : faelle) {
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.name;
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung)) << f.name;
        EXPECT_FALSE(r.Detail().isEmpty()) << f.name;
    }
    TSpeditionsauftragKopf k;
    ASSERT_TRUE(m_sa->_Get_Speditionsauftrag(nr, k).wertOder(false));
    // The failed update must have left the mark as it was.
    EXPECT_FALSE(k.Geloescht);

    // without the positions' table neither the list nor a deletion goes on
    dropTableWithDependents(QStringLiteral("SPEDAUF_POS"));
    const TErgebnis<QList<QVariantMap>> pos = m_sa->_SpedAuf_Get_SpedAufPos(nr);
    EXPECT_EQ(pos.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(pos.Meldung(), QStringLiteral("Problem beim Ausführen der Abfrage (Speditionsauftragspositionen ermitteln)"));
    // Confirmed in advance, so the answer cannot be the question; the positions cannot be read,
    // and that has to end as a failure and not as "no position".
    EXPECT_EQ(m_sa->_Position_Loeschen(nr, 1, true).art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
