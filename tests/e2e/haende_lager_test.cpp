// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QPushButton>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "shipping/lieferpos/fliefuebersicht.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;
using HaendeLager = mv::e2e::Installation;

// "Verkauf › Lieferscheinübersicht": the demo's unbilled article positions
// of its delivery notes are listed after "Aktualisieren".
TEST_F(HaendeLager, DieLieferscheinuebersichtZeigtDieUnberechnetenPositionen)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Lieferscheinübersicht")});
    auto* f = fenster<TFLiefUebersicht>();
    ASSERT_NE(f, nullptr);
    klicken(f->btn_Aktualisieren);
    const int unberechnet =
        wert(QStringLiteral("select count(*) from LIEFPOS P join LIEFKOPF L on (L.LIEFSCHNR = P.LIEFERSCHEINNR) "
                            "join KUNDEN K on (K.KUNDENNR = L.KUNDENR) where P.BERECHNET = 'N'"))
            .toInt();
    EXPECT_EQ(unberechnet, 7);
    EXPECT_EQ(f->grd_Liste->DataLink().RecordCount(), unberechnet);
    for (const char* schein : {"9001", "9004", "9101"})
        EXPECT_GE(zeileMit(f->grd_Liste, QStringLiteral("LIEFERSCHEINNR"), QLatin1String(schein)), 0) << schein;
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
