/*
 * Checks how the address head of an order is read from a database row and turned back into values
 * for an insert. adresseLesen fills the heads of shipping and forwarding orders from the same
 * column names, with textOderStrich giving a dash for texts that are blank; adressWerte goes the
 * other way and adds the address to values the caller already has. The tests work on hand-made
 * rows and need no database. The two cases on reading a head start from one filled row and change
 * just the columns they are about.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <tuple>

#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/versandauftrag/kopfadresse.h"

namespace {

// the head row as the database gives it, every text filled
QVariantMap volleZeile()
{
    // Number and creation time carry their own types, as a query would give them; the rest are
    // texts. The time of day is there so that its loss in the displayed date can be seen.
    return {{QStringLiteral("KUNDE_NUMMER"), 10001},
            {QStringLiteral("KUNDE_SUCHNAME"), QStringLiteral("MUSTER")},
            {QStringLiteral("KUNDE_NAME"), QStringLiteral("Muster GmbH")},
            {QStringLiteral("KUNDE_BEZEICHNUNG"), QStringLiteral("Werk 2")},
            {QStringLiteral("KUNDE_STRASSE"), QStringLiteral("Hauptstr. 1")},
            {QStringLiteral("KUNDE_PLZ_ORT"), QStringLiteral("D 12345 Stadt")},
            {QStringLiteral("KUNDE_LIEFERANT"), QStringLiteral("L-77")},
            {QStringLiteral("LIEFERUNG_ANREDE"), QStringLiteral("Firma")},
            {QStringLiteral("LIEFERUNG_NAME"), QStringLiteral("Muster Lager")},
            {QStringLiteral("LIEFERUNG_BEZEICHNUNG"), QStringLiteral("Tor 3")},
            {QStringLiteral("LIEFERUNG_STRASSE"), QStringLiteral("Lagerweg 5")},
            {QStringLiteral("LIEFERUNG_PLZ_ORT"), QStringLiteral("D 12399 Stadt")},
            {QStringLiteral("SY_ERSTELLT_AM"), QDateTime(QDate(2026, 3, 9), QTime(14, 30))},
            {QStringLiteral("SY_ERSTELLT_VON"), QStringLiteral("MEIER")},
            {QStringLiteral("SY_GELOESCHT"), QStringLiteral("N")}};
}

} // namespace

TEST(KopfAdresse, TextsAreShownOrReplacedByADash)
{
    struct Fall {
        QVariant wert;
        QString erwartet;
    };
    // Blank text is judged after trimming but shown untrimmed: " Muster " keeps its blanks, while
    // three blanks become a dash just like an empty or a null value.
    const Fall faelle[] = {
        {QStringLiteral("Muster GmbH"), QStringLiteral("Muster GmbH")},
        {QStringLiteral(" Muster "), QStringLiteral(" Muster ")},  // kept as stored
        {QString(), QStringLiteral("-")},
        {QStringLiteral("   "), QStringLiteral("-")},
        {QVariant(), QStringLiteral("-")},
    };
    for (const Fall& f : faelle) {
        const QVariantMap z{{QStringLiteral("KUNDE_NAME"), f.wert}};
        EXPECT_EQ(versandauftrag_kopf::textOderStrich(z, "KUNDE_NAME"), f.erwartet) << f.wert.toString().toStdString();
    }
    // A column missing from the row is treated like a null one.
    EXPECT_EQ(versandauftrag_kopf::textOderStrich({}, "KUNDE_NAME"), QStringLiteral("-"));
}

TEST(KopfAdresse, BothHeadsReadTheSameAddressAndCreation)
{
    const QVariantMap z = volleZeile();
    TVersandauftragKopf v;
    TSpeditionsauftragKopf s;
    versandauftrag_kopf::adresseLesen(z, v);
    versandauftrag_kopf::adresseLesen(z, s);
    // The two heads are different types, so the compared fields are copied into tuples of equal
    // type and one loop can check both.
    for (const auto& [kunde, lieferung, am, von] :
         {std::tuple{v.KundeName, v.LieferungPlzOrt, v.ErstelltAm, v.ErstelltVon},
          std::tuple{s.KundeName, s.LieferungPlzOrt, s.ErstelltAm, s.ErstelltVon}}) {
        EXPECT_EQ(kunde, QStringLiteral("Muster GmbH"));
        EXPECT_EQ(lieferung, QStringLiteral("D 12399 Stadt"));
        // Day and month are filled to two digits and the 14:30 is dropped.
        EXPECT_EQ(am, QStringLiteral("09.03.2026"));
        EXPECT_EQ(von, QStringLiteral("MEIER"));
    }
    EXPECT_EQ(v.KundeNummer, 10001);
    EXPECT_EQ(s.KundeLieferant, QStringLiteral("L-77"));
    EXPECT_FALSE(v.Geloescht);
}

TEST(KopfAdresse, MissingCreationAndDeletedMark)
{
    QVariantMap z = volleZeile();
    z.insert(QStringLiteral("SY_ERSTELLT_AM"), QVariant());
    z.insert(QStringLiteral("SY_ERSTELLT_VON"), QString());
    // The trailing blank must not matter: "J " still means deleted, as a padded character column
    // would return it.
    z.insert(QStringLiteral("SY_GELOESCHT"), QStringLiteral("J "));
    TVersandauftragKopf k;
    versandauftrag_kopf::adresseLesen(z, k);
    // Null time and empty name both end as a dash and not as an empty label.
    EXPECT_EQ(k.ErstelltAm, QStringLiteral("-"));
    EXPECT_EQ(k.ErstelltVon, QStringLiteral("-"));
    EXPECT_TRUE(k.Geloescht);
}

TEST(KopfAdresse, InsertValuesCarryTheAddressBesideTheOthers)
{
    TVersandauftragDaten d;
    d.KundeNummer = 10001;
    d.KundeName = QStringLiteral("Muster GmbH");
    d.LieferungPlzOrt = QStringLiteral("D 12399 Stadt");
    const QVariantMap w = versandauftrag_kopf::adressWerte(d, {{QStringLiteral("NUMMER"), 7}});
    // Twelve address values, seven of the customer and five of the delivery, plus the NUMMER
    // passed in.
    EXPECT_EQ(w.size(), 13);
    EXPECT_EQ(w.value(QStringLiteral("NUMMER")).toInt(), 7);
    EXPECT_EQ(w.value(QStringLiteral("KN")).toInt(), 10001);
    EXPECT_EQ(w.value(QStringLiteral("KNA")).toString(), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(w.value(QStringLiteral("LPO")).toString(), QStringLiteral("D 12399 Stadt"));
    // LA is not among the three fields checked above, yet its key is there: a field left unset is
    // handed on and not dropped, so the statement finds a value for it.
    EXPECT_TRUE(w.contains(QStringLiteral("LA")));
}
