// The forwarding agents: create, change (VDA numbers cut), list, delete,
// and the pallet bookings that keep an agent.
#include <gtest/gtest.h>

#include <functional>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "shipping/spedition/dataspedition.h"

namespace {

using Spedition = mv::testing::StammdatenTest;

// Takes two agents through their whole life against the database. Each step builds on the rows the
// steps before it left: the number handed out first is read back, changed and booked on, and the
// second agent exists so that there is one without bookings to delete.
TEST_F(Spedition, AgentsAreCreatedChangedListedAndDeleted)
{
    T_dataSpedition sp;
    // Twenty characters are more than the 14 kept of the partner number, and doubled to 40 they
    // are more than the 25 kept of the transport number, so both cuts really take place.
    const QString lang = QStringLiteral("12345678901234567890");
    const TErgebnis<int> erste = sp._Spedition_Erzeugen(QStringLiteral("Schnell"), QString(), QString(), QString(),
                                                        QString(), QStringLiteral("D"), lang, lang + lang, 3);
    ASSERT_TRUE(erste.ok()) << erste.Meldung().toStdString();
    const int nr = *erste;
    EXPECT_GT(nr, 0);
    // Of 12345678901234567890 the first 14 characters, 12345678901234, must have been stored.
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_PARTNER_NR from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              lang.left(14));
    EXPECT_EQ(scalar(QStringLiteral("select NAME from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("Schnell"));
    ASSERT_TRUE(sp._Spedition_Aendern(nr, QStringLiteral("Schnell & Co"), QStringLiteral("Stückgut"), QStringLiteral("Weg 1"),
                                      QStringLiteral("89079"), QStringLiteral("Ulm"), QStringLiteral("D"), lang,
                                      lang + lang, 7)
                    .ok());
    // Changing is a separate call with its own values, so the cut to 14 is checked again after it
    // and not only after creating.
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_PARTNER_NR from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              lang.left(14));
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_MITTEL_NUMMER from SPEDITION where NUMMER = %1").arg(nr)).toString(),
              (lang + lang).left(25));
    EXPECT_EQ(scalar(QStringLiteral("select VDA_TRANS_MITTEL_SCHLUESSEL from SPEDITION where NUMMER = %1").arg(nr)).toInt(), 7);

    // Empty texts and a key of 0 are accepted. Should the call fail, wertOder(0) gives 0, which
    // the comparison with nr then catches.
    const int zweite = sp._Spedition_Erzeugen(QStringLiteral("Paket"), QString(), QString(), QString(), QString(),
                                              QString(), QString(), QString(), 0)
                           .wertOder(0);
    EXPECT_GT(zweite, nr);
    // the picker's grid and its columns
    mv::comp::TwowDBGrid grid;
    // No form supplies this grid, so its columns are added by hand, each with the same text as
    // name and field name.
    for (const char* n : {"NUMMER", "NAME", "BEZEICHNUNG", "STRASSE", "PLZ", "ORT", "LAND"}) {
        auto* spalte = grid.Columns().Add();
        spalte->SetName(QString::fromLatin1(n));
        spalte->SetFieldName(QString::fromLatin1(n));
    }
    // The cast gives the null pointer the grid's type. A missing grid must be answered as not ok.
    EXPECT_FALSE(sp._Get_Speditionen(static_cast<mv::comp::TwowCustomDBGrid*>(nullptr)).ok());
    // as the master form's interface calls it, with its grid
    const TErgebnis<> gelesen = sp._Get_Speditionen(&grid);
    ASSERT_TRUE(gelesen.ok()) << gelesen.Meldung().toStdString();
    EXPECT_EQ(grid.DataLink().RecordCount(), 2);
    // The changed name shows that the list reads current data. Row 0 is the agent created first,
    // although Paket would come before it in an order by name.
    EXPECT_EQ(grid.GetAsStringByIndex(0, QStringLiteral("NAME")), QStringLiteral("Schnell & Co"));

    // One booking of two pallets: the expected 1 below shows that bookings are counted and ANZAHL
    // is not summed.
    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, ANZAHL, PALETTEN_ART, SPEDITION) values (1, 2, 1, %1)").arg(nr));
    // The fallback -1 keeps a failed query apart from a true count of 0, which the next line
    // expects.
    EXPECT_EQ(sp._Get_Spedition_AnzahlPalettenVerwendet(nr).wertOder(-1), 1);
    EXPECT_EQ(sp._Get_Spedition_AnzahlPalettenVerwendet(zweite).wertOder(-1), 0);
    ASSERT_TRUE(sp._Spedition_Loeschen(zweite).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDITION")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A failing statement is answered as Fehler with the message the user has
// always been told, and nothing is shown by the module.
TEST_F(Spedition, FailuresAreAnsweredWithTheirMessageAndShowNothing)
{
    T_dataSpedition sp;
    // This row has to be in place before the trigger is created, as the trigger refuses inserts
    // too. Change and delete need it, because the trigger fires only for rows a statement touches.
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (1, 'Nord')"));
    exec(QStringLiteral("create exception E_TEST_SPEDITION 'Spedition gesperrt'"));
    exec(QStringLiteral("create trigger T_TEST_SPEDITION for SPEDITION before insert or update or delete as begin "
                        "exception E_TEST_SPEDITION; end"));
    // The pallet count only reads, so no trigger can make it fail. Without its table the select
    // itself fails, and the error names PALETTENKONTO.
    dropTableWithDependents(QStringLiteral("PALETTENKONTO"));
    mv::comp::TwowDBGrid grid;
    // The calls return results of different types; converting each to TErgebnisBasis lets one loop
    // check them all.
    struct Fall {
        const char* name;
        std::function<TErgebnisBasis()> aufruf;
        const char* meldung;
        const char* detail;
    };
    const Fall faelle[] = {
        {"create", [&] { return TErgebnisBasis(sp._Spedition_Erzeugen(QStringLiteral("Neu"), {}, {}, {}, {}, {}, {}, {}, 0)); },
         "Problem beim Anlegen der Spedition.", "Spedition gesperrt"},
        {"change", [&] { return TErgebnisBasis(sp._Spedition_Aendern(1, QStringLiteral("Süd"), {}, {}, {}, {}, {}, {}, {}, 0)); },
         "Problem beim Ändern der Spedition.", "Spedition gesperrt"},
        {"delete", [&] { return TErgebnisBasis(sp._Spedition_Loeschen(1)); }, "Problem beim Löschen der Spedition.",
         "Spedition gesperrt"},
        {"pallet bookings", [&] { return TErgebnisBasis(sp._Get_Spedition_AnzahlPalettenVerwendet(1)); },
         "Problem beim Ermitteln der Palettenanzahl in Verwendung für Spedition.", "PALETTENKONTO"},
    };
    for (const Fall& f : faelle) {
        const TErgebnisBasis r = f.aufruf();
        // A database failure must come back as Fehler and not as a refusal.
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.name;
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung)) << f.name;
        // The detail only has to contain the expected fragment, so other text around it does not
        // matter.
        EXPECT_TRUE(r.Detail().contains(QLatin1String(f.detail), Qt::CaseInsensitive))
            << f.name << ": " << r.Detail().toStdString();
    }
    // The name is still Nord, so neither the change to Süd nor the delete left a trace.
    EXPECT_EQ(scalar(QStringLiteral("select NAME from SPEDITION where NUMMER = 1")).toString(), QStringLiteral("Nord"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
