// The count-list selection: heads above 0 with their filters (the title
// as a bound pattern) and the marked numbers as the callers take them.
#include <gtest/gtest.h>

#include "stock/inventur/inventurlistenauswahl.h"
#include "stock/inventur/tests/inventurtest.h"

namespace {

// Each result is reduced to its head numbers in list order, so one string comparison covers both
// which heads match and how they are sorted.
class Listenauswahl : public mv::testing::InventurTest {
protected:
    // The string is empty both for no match and for a refused filter; pass meldung to tell the two
    // apart.
    QString nummern(const TInventurListenFilter& f, QString* meldung = nullptr)
    {
        TInventurListenAuswahl a(m_t);
        QList<TInventurKopfZeile> z;
        QString m;
        a._Aktualisieren(f, z, m);
        if (meldung)
            *meldung = m;
        QStringList t;
        for (const TInventurKopfZeile& k : z)
            t << QString::number(k.Nummer);
        return t.join(QLatin1Char(' '));
    }
};

TEST_F(Listenauswahl, HeadsAboveZeroAreListedLatestFirstAndFiltered)
{
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 7, 'Berg', 'Anna')"));
    exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, ERSTELLT_VON_PERSNR, LISTE_FUER_TEILEART) values "
                        "(0, 2026, 'Null', -1, '0')"));
    exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, ERSTELLT_VON_PERSNR, LISTE_FUER_TEILEART) values "
                        "(3, 2025, 'Halle 1', 7, 'M')"));
    exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, ERSTELLT_VON_PERSNR, LISTE_FUER_TEILEART) values "
                        "(4, 2026, '100% Halle 2', -1, 'X')"));
    exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL, ERSTELLT_VON_PERSNR) values (5, 2026, '', -1)"));
    // The selection reads through m_t, a separate transaction, so the inserted rows must be
    // committed first.
    fest();
    EXPECT_EQ(nummern({}), QStringLiteral("5 4 3"));
    EXPECT_EQ(nummern({QStringLiteral(" 2025 "), -1, QString()}), QStringLiteral("3"));
    EXPECT_EQ(nummern({QString(), 7, QString()}), QStringLiteral("3"));
    struct Fall {
        const char* titel;
        const char* nummern;
    };
    // "%" finds only head 4, whose title holds a real percent sign, so it is no wildcard. The star
    // is one: "H*e 1" matches "Halle 1". "halle" matches regardless of case and position, and the
    // quoted text is compared as plain data.
    for (const Fall f : {Fall{"halle", "4 3"}, Fall{"%", "4"}, Fall{"' or 1=1 --", ""}, Fall{"H*e 1", "3"}}) {
        SCOPED_TRACE(f.titel);
        EXPECT_EQ(nummern({QString(), -1, QString::fromUtf8(f.titel)}), QLatin1String(f.nummern));
    }
    QString meldung;
    // An unreadable year empties the list and gives a message; the filter is not ignored.
    EXPECT_EQ(nummern({QStringLiteral("20x4"), -1, QString()}, &meldung), QString());
    EXPECT_EQ(meldung, QStringLiteral("Die Angabe Jahr ist ungültig."));

    TInventurListenAuswahl a(m_t);
    QList<TInventurKopfZeile> z;
    a._Aktualisieren({QStringLiteral("2025")}, z, meldung);
    ASSERT_EQ(z.size(), 1);
    // Number 7 is resolved through PERSONAL to "surname, first name", and the code M to its word.
    EXPECT_EQ(z[0].ErstelltVon, QStringLiteral("Berg, Anna"));
    EXPECT_EQ(z[0].ListeTeileart, QStringLiteral("Material"));
}

TEST(Listenauswahl_Nummern, MarkedNumbersAreSortedAsText)
{
    // As text "10" and "12" come before "9", because the first characters are compared first.
    EXPECT_EQ(TInventurListenAuswahl::Nummern_Verbinden({9, 10, 12}), QStringLiteral("10,12,9"));
    EXPECT_EQ(TInventurListenAuswahl::Nummern_Verbinden({}), QString());
}

} // namespace
