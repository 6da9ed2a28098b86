// Serial numbers of a position: the list, new rows, generation.
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "stock/daten/seriennummerndaten.h"

namespace {

class Seriennummern : public mv::testing::StammdatenTest {
protected:
    // Position 2 of order 100 with quantity 3, filtered by the order alone. The blanks around 100
    // are deliberate: the tests expect the number to be trimmed before use.
    TSeriennummernZuordnung auftrag()
    {
        TSeriennummernZuordnung z;
        z.AuftragNr = QStringLiteral(" 100 ");
        z.AuftragPos = QStringLiteral("2");
        z.FilterAuftrag = true;
        z.KundeBestellNr = QStringLiteral("4711");
        z.KundeBestellPos = QStringLiteral("2");
        z.Bestellmenge = 3;
        return z;
    }
    // Counts within the fixture's own transaction, so rows written through it count without a
    // commit.
    int zaehlen(const QString& sql) { return datenzugriff::wert(m_tr.get(), sql).toInt(); }
    // Runs the list statement as the dialog does and returns the Von values in result order, so
    // that tests can check both selection and order.
    QStringList liste(const TSeriennummernZuordnung& z)
    {
        QVariantMap werte;
        const QString sql = TSeriennummernDaten::Liste_Sql(z, werte);
        QStringList l;
        auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
        q->open();
        for (; !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("SERIENNUMMER_VON")).asString();
        return l;
    }
};

TEST_F(Seriennummern, OneNumberPerOrderedPieceAndNoneTwice)
{
    const TSeriennummernZuordnung z = auftrag();
    // The return value is the number of rows added: quantity 3 gives 4711-2-1, 4711-2-2 and
    // 4711-2-3.
    EXPECT_EQ(TSeriennummernDaten::Generieren(m_tr.get(), z), 3);
    EXPECT_EQ(liste(z), (QStringList{QStringLiteral("4711-2-1"), QStringLiteral("4711-2-2"), QStringLiteral("4711-2-3")}));
    // A second run finds all three numbers and adds none, so generating can be repeated.
    EXPECT_EQ(TSeriennummernDaten::Generieren(m_tr.get(), z), 0);
    // References that were not given must be stored as null, not as 0 or empty text.
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN where AUFTRAG_NR = 100 and AUFTRAG_POS = 2 "
                                    "and LIEFERSCHEIN_NR is null and BESTELLUNG_NR is null")),
              3);
    // another position's numbers are not this one's
    TSeriennummernZuordnung andere = z;
    andere.AuftragPos = QStringLiteral("3");
    // Position 3 of the order has the same customer reference and so the same number texts, yet
    // still gets its three rows. Existing numbers are therefore looked for per position, not in
    // the whole table.
    EXPECT_EQ(TSeriennummernDaten::Generieren(m_tr.get(), andere), 3);
    EXPECT_EQ(liste(z).size(), 3);
}

TEST_F(Seriennummern, NothingToGenerate)
{
    // One case: the customer's number and position, the quantity, and the warning expected from
    // Generieren_Pruefen, where empty means no objection.
    struct Fall {
        const char* name;
        const char* nr;
        const char* pos;
        int menge;
        const char* warnung;
    };
    // Quantity 0 passes the check without a warning and simply yields no rows. A missing number or
    // position gives a warning, and a blank counts as missing.
    for (const Fall f : {Fall{"quantity 0", "4711", "2", 0, ""},
                         Fall{"no customer order number", " ", "2", 3,
                              "Die Bestelldaten des Kunden (Bestellnummer /-position) sind unvollständig."},
                         Fall{"no customer position", "4711", "", 3,
                              "Die Bestelldaten des Kunden (Bestellnummer /-position) sind unvollständig."}}) {
        SCOPED_TRACE(f.name);
        TSeriennummernZuordnung z = auftrag();
        z.KundeBestellNr = QLatin1String(f.nr);
        z.KundeBestellPos = QLatin1String(f.pos);
        z.Bestellmenge = f.menge;
        EXPECT_EQ(TSeriennummernDaten::Generieren_Pruefen(z), QString::fromUtf8(f.warnung));
        // Generieren has to refuse on its own too, since it is called here in spite of the
        // warning.
        EXPECT_EQ(TSeriennummernDaten::Generieren(m_tr.get(), z), 0);
    }
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN")), 0);
}

TEST_F(Seriennummern, TheListOfADeliveryNotePosition)
{
    // A delivery note position that also names its order, with both filters on. A row must match
    // both references to be listed.
    TSeriennummernZuordnung ls;
    ls.LieferscheinNr = QStringLiteral("500");
    ls.LieferscheinPos = QStringLiteral("1");
    ls.FilterLieferschein = true;
    ls.AuftragNr = QStringLiteral("100");
    ls.AuftragPos = QStringLiteral("2");
    ls.FilterAuftrag = true;
    ls.KundeBestellNr = QStringLiteral("K");
    ls.KundeBestellPos = QStringLiteral("1");
    ls.Bestellmenge = 1;
    TSeriennummernDaten::Generieren(m_tr.get(), ls);  // K-1-1: both references
    TSeriennummernZuordnung nurAuftrag = auftrag();
    nurAuftrag.Bestellmenge = 1;
    TSeriennummernDaten::Generieren(m_tr.get(), nurAuftrag);  // 4711-2-1: the order only
    EXPECT_EQ(liste(ls), QStringList{QStringLiteral("K-1-1")});
    // Filtering by the order alone finds both rows, because K-1-1 carries the order reference as
    // well. K-1-1 comes first although 4711 sorts before it as text: the list follows creation.
    EXPECT_EQ(liste(nurAuftrag), (QStringList{QStringLiteral("K-1-1"), QStringLiteral("4711-2-1")}));
    // a filter that is off, or a value that is no number
    TSeriennummernZuordnung aus = ls;
    aus.FilterLieferschein = aus.FilterAuftrag = false;
    // With both filters off the references no longer restrict the list, so both rows appear.
    EXPECT_EQ(liste(aus).size(), 2);
    TSeriennummernZuordnung falsch = ls;
    falsch.LieferscheinNr = QStringLiteral("500 or 1=1");
    // Text that is not a number must give an empty list. Dropping the condition instead would list
    // rows of other positions.
    EXPECT_TRUE(liste(falsch).isEmpty());
    const QVariantMap neu = TSeriennummernDaten::Neue_Zeile_Bezuege(ls);
    EXPECT_EQ(neu.value(QStringLiteral("LIEFERSCHEIN_NR")).toInt(), 500);
    EXPECT_EQ(neu.value(QStringLiteral("AUFTRAG_POS")).toInt(), 2);
    // The purchase order was not set, so its entry has to be an invalid QVariant, which is bound
    // as null.
    EXPECT_FALSE(neu.value(QStringLiteral("BESTELLUNG_NR")).isValid());
}

} // namespace

namespace {

// Only the editable columns reach the statement; a column name from
// elsewhere is refused and changes nothing.
TEST_F(Seriennummern, OnlyTheEditableColumnsAreSaved)
{
    // Ends the fixture's transaction first, because Zeile_Anlegen and Feld_Speichern take no
    // transaction and so cannot work inside this one.
    transaktionFestschreiben(m_tr.get());
    const TErgebnis<int> nr = TSeriennummernDaten::Zeile_Anlegen(auftrag());
    ASSERT_TRUE(nr.ok()) << nr.Meldung().toStdString();
    EXPECT_TRUE(TSeriennummernDaten::Feld_Speichern(*nr, QStringLiteral("BEMERKUNG"), QStringLiteral("ok")).ok());
    // A reference column, an editable name with SQL appended, and the key. The second shows that
    // the whole name has to match, not just its beginning.
    for (const char* spalte : {"AUFTRAG_NR", "BEMERKUNG = 'x', AUFTRAG_NR", "NUMMER"}) {
        SCOPED_TRACE(spalte);
        const TErgebnis<> r = TSeriennummernDaten::Feld_Speichern(*nr, QLatin1String(spalte), QStringLiteral("7"));
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    }
    // Order number and remark are unchanged after the three refusals.
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN where AUFTRAG_NR = 100 and BEMERKUNG = 'ok'")), 1);
    // A refused column comes back as a result to the caller; it produces neither an error report
    // nor a message box.
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
