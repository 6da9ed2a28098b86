// The stock monitor's watch list: a material put under the user's watch and
// taken off, and a failing step as the error with the database's text.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/testing/stammdatentest.h"
#include "stock/daten/lagerueberwachung.h"

namespace {

// Runs the watch list's add and remove steps through the fixture's transaction and reads the table
// back after each one. Both tests look up the new entry's NUMMER by query and hand it to the
// removal. The second test blocks the table with a trigger and expects both steps to report the
// failure and leave the earlier row alone.
class Lagerueberwachung : public mv::testing::StammdatenTest {
protected:
    QString beobachtet()
    {
        // Folds each row into user:number:kind, so one string comparison covers content and row
        // count. Over an empty table list() gives null, which toString() turns into an empty
        // string.
        return scalar(QStringLiteral("select list(BENUTZER || ':' || MAT_TEILE_NR || ':' || TEILEART, ' ') from "
                                     "LAGERBESTAENDE_UEBERWACHUNG"))
            .toString();
    }
};

TEST_F(Lagerueberwachung, AMaterialIsWatchedByTheUserAndTakenOff)
{
    ASSERT_TRUE(_Ueberwachung_Material_Hinzufuegen(m_tr.get(), 7, QStringLiteral("meier")));
    // The user goes in as meier and is stored in capitals; the kind M comes from the step itself.
    EXPECT_EQ(beobachtet(), QStringLiteral("MEIER:7:M"));
    const int nummer = anzahl(QStringLiteral("select NUMMER from LAGERBESTAENDE_UEBERWACHUNG"));
    ASSERT_TRUE(_Ueberwachung_Entfernen(m_tr.get(), nummer));
    EXPECT_EQ(beobachtet(), QString());
}

TEST_F(Lagerueberwachung, AFailingStepIsTheErrorAndChangesNothing)
{
    ASSERT_TRUE(_Ueberwachung_Material_Hinzufuegen(m_tr.get(), 7, QStringLiteral("meier")));
    const int nummer = anzahl(QStringLiteral("select NUMMER from LAGERBESTAENDE_UEBERWACHUNG"));
    // Created after the first add, which has to succeed to leave a row for the removal to fail on.
    exec(QStringLiteral("create exception E_UEBERWACHUNG_TEST 'Überwachung gesperrt'"));
    exec(QStringLiteral("create trigger UEBERWACHUNG_TEST for LAGERBESTAENDE_UEBERWACHUNG before insert or delete as "
                        "begin exception E_UEBERWACHUNG_TEST; end"));
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> schritt;
        const char* meldung;
    };
    // The steps are held as functions so that each runs inside the loop, under its own trace name.
    const Fall faelle[] = {
        {"put under watch", [&] { return _Ueberwachung_Material_Hinzufuegen(m_tr.get(), 8, QStringLiteral("meier")); },
         "Fehler beim Speichern in Tabelle LAGERBESTAENDE_UEBERWACHUNG"},
        {"taken off", [&] { return _Ueberwachung_Entfernen(m_tr.get(), nummer); },
         "Fehler beim Entfernen aus Tabelle LAGERBESTAENDE_UEBERWACHUNG"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.schritt();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Überwachung gesperrt"))) << r.Detail().toStdString();
        EXPECT_EQ(beobachtet(), QStringLiteral("MEIER:7:M"));
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

} // namespace
