/*
 * Checks both directions between the stored order text, one name per line, and the list of four
 * known names with their ticks.
 */
#include <gtest/gtest.h>

#include "admin/settings/bestelltext.h"

namespace {

using Bestelltext::TEintrag;

// Renders order and ticks as one string, so a single comparison covers both.
QString zeigen(const QList<TEintrag>& l)
{
    QStringList t;
    for (const TEintrag& e : l)
        t << (e.Gewaehlt ? QStringLiteral("+") : QStringLiteral("-")) + e.Name;
    return t.join(QLatin1Char(' '));
}

TEST(Bestelltext, StoredLinesComeFirstTickedThenTheRestUnticked)
{
    const struct {
        const char* gespeichert;
        const char* liste;
    } faelle[] = {
        {"", "-Beschreibung -Materialwerkstoff -Materialformat -Materialbezeichnung"},
        {"materialformat\r\nBeschreibung",
         "+Materialformat +Beschreibung -Materialwerkstoff -Materialbezeichnung"},
        // trimmed lines, other line ends, unknown lines dropped, a name once
        {"  MATERIALBEZEICHNUNG \nPreis\rmaterialbezeichnung\r\n",
         "+Materialbezeichnung -Beschreibung -Materialwerkstoff -Materialformat"},
        {"Beschreibung\r\nMaterialwerkstoff\r\nMaterialformat\r\nMaterialbezeichnung\r\n",
         "+Beschreibung +Materialwerkstoff +Materialformat +Materialbezeichnung"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zeigen(Bestelltext::Liste(QString::fromUtf8(f.gespeichert))), QLatin1String(f.liste))
            << f.gespeichert;
}

TEST(Bestelltext, OnlyTickedNamesAreStoredInListOrder)
{
    QList<TEintrag> l = Bestelltext::Liste(QStringLiteral("materialformat\r\nBeschreibung"));
    EXPECT_EQ(Bestelltext::Text(l), QStringLiteral("Materialformat\r\nBeschreibung\r\n"));
    // The list is now Materialbezeichnung, Materialformat, Beschreibung, Materialwerkstoff. Index
    // 2 below is therefore Beschreibung, and unticking it leaves Materialformat as the second
    // stored line.
    l.move(3, 0);  // "Materialbezeichnung" moved up, ticked
    l[0].Gewaehlt = true;
    l[2].Gewaehlt = false;
    EXPECT_EQ(Bestelltext::Text(l), QStringLiteral("Materialbezeichnung\r\nMaterialformat\r\n"));
    // Without stored text all four names are listed unticked, and nothing ticked gives an empty
    // text, not a lone line end.
    EXPECT_EQ(Bestelltext::Text(Bestelltext::Liste(QString())), QString());
    // what is written reads back the same
    EXPECT_EQ(Bestelltext::Liste(Bestelltext::Text(l)).first(), (TEintrag{QStringLiteral("Materialbezeichnung"), true}));
}

} // namespace
