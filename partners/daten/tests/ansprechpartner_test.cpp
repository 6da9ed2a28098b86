/*
 * Checks how TAnsprechpartner stores, loads and deletes a contact in ANSPRECH, reading the table
 * directly to compare. Flags are kept as the letters J and N.
 */
#include <gtest/gtest.h>

#include "partners/daten/ansprechpartner.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/error.h"

namespace {

using Ansprechpartner = mv::testing::StammdatenTest;

TEST_F(Ansprechpartner, SaveInsertsThenUpdatesTheSameRow)
{
    TAnsprechpartner a(m_db.get());
    a.NR = 41;
    a.KundenNr = 7;
    a.Name = QStringLiteral("Meier");
    a.Vorname = QStringLiteral("Anna");
    a.Weihnachtskarte = true;
    a._Speichern();
    a.Funktion = QStringLiteral("Einkauf");
    // The second save with the same NR must update, so the count below stays 1.
    a._Speichern();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
    // Card, gift and newsletter lock in this order: only the card was set, hence JNN.
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENNR || '|' || FUNKTION || '|' || ANSPRECH_WEIHNACHTSKARTE || "
                                    "ANSPRECH_WEIHNACHTSGESCHENK || NEWSLETTER_SPERRE from ANSPRECH where NR = 41"))
                  .toString(),
              QStringLiteral("7|Einkauf|JNN"));
}

TEST_F(Ansprechpartner, LoadReadsTheFlagsOnlyAsJ)
{
    // Covers the three cases of a flag: J, null and a foreign letter.
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, NEWSLETTER_SPERRE, ANSPRECH_WEIHNACHTSGESCHENK, "
                        "ANSPRECH_WEIHNACHTSKARTE) values (5, '12', 'Huber', 'J', null, 'x')"));
    TAnsprechpartner a(m_db.get());
    a._Laden(5);
    EXPECT_EQ(a.KundenNr, 12);
    EXPECT_EQ(a.Name, QStringLiteral("Huber"));
    EXPECT_TRUE(a.NewsletterSperre);
    EXPECT_FALSE(a.Weihnachtsgeschenk);
    EXPECT_FALSE(a.Weihnachtskarte);
    // written back as "N"
    a._Speichern();
    // A null in either column would make the whole concatenation null, so NN also shows that the
    // null was replaced.
    EXPECT_EQ(scalar(QStringLiteral("select ANSPRECH_WEIHNACHTSGESCHENK || ANSPRECH_WEIHNACHTSKARTE from ANSPRECH")).toString(),
              QStringLiteral("NN"));
}

TEST_F(Ansprechpartner, LoadingAMissingPersonFailsDeletingOneDoesNot)
{
    TAnsprechpartner a(m_db.get());
    EXPECT_THROW(a._Laden(99), mv::db::Error);
    a.NR = 99;
    EXPECT_NO_THROW(a._Loeschen());
}

} // namespace
