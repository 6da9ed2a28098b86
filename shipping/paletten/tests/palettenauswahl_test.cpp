// The choice of pallet notes for a delivery note: the customer's notes under
// the filters, the ticked ones handed back, none after "Abbrechen".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/vcl/form.h"
#include "shipping/paletten/fpalettenauswahl.h"

namespace {

using PalettenauswahlDB = mv::testing::StammdatenTest;

TEST_F(PalettenauswahlDB, TheCustomersNotesUnderTheFiltersAndTheTickedOnesHandedBack)
{
    const char* scheine[][3] = {{"801", "10003", "N"}, {"802", "10003", "N"}, {"803", "10004", "N"}, {"804", "10003", "J"}};
    for (const auto& s : scheine)
        exec(QStringLiteral("insert into PALETTENSCHEIN (NUMMER, KUNDENNUMMER, DATUM, GELIEFERT) values (%1, %2, "
                            "current_timestamp, '%3')")
                 .arg(QLatin1String(s[0]), QLatin1String(s[1]), QLatin1String(s[2])));
    auto* a = mv::vcl::createForm<TFPalettenAuswahl>(nullptr);
    a->KundenNr = 10003;
    a->KundenName = QStringLiteral("Muster");
    a->btn_AktualisierenClick();
    // not the other customer's, not the delivered one while "Nein" is chosen
    ASSERT_EQ(a->grd_Paletten->Count(), 2);
    EXPECT_EQ(a->lbl_Paletten->text(), QStringLiteral("Paletten zu Kunde 10003 | Muster [Anzahl: 2]"));
    a->edt_PalettenNr->setText(QStringLiteral("80x"));
    a->btn_AktualisierenClick();
    EXPECT_EQ(a->grd_Paletten->Count(), 0);  // no number matches nothing
    a->btn_FilterLoeschen->click();
    EXPECT_EQ(a->cb_Geliefert->currentIndex(), 0);
    a->btn_AktualisierenClick();
    ASSERT_EQ(a->grd_Paletten->Count(), 3);

    // none ticked: taken over, but no note
    a->btn_Uebernehmen->click();
    EXPECT_FALSE(a->Abgebrochen);
    EXPECT_EQ(a->Auswahl, QString());

    // taking over closed the list: read it again
    a->btn_AktualisierenClick();
    auto& zeilen = a->grd_Paletten->DataLink();
    zeilen.SelectRecord(zeilen.RecNoOfIndex(0), true, false);
    zeilen.SelectRecord(zeilen.RecNoOfIndex(2), true, false);
    a->btn_Uebernehmen->click();
    EXPECT_FALSE(a->Abgebrochen);
    EXPECT_EQ(a->Auswahl, QStringLiteral("801,804"));

    a->btn_Abbrechen->click();
    EXPECT_TRUE(a->Abgebrochen);
    EXPECT_TRUE(berichte().isEmpty());
    a->free();
}

} // namespace
