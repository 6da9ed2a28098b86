// The way of a requisition as the demo user meets it: from the demand list
// of the menu "Einkauf" into a new purchase order, with the note that the
// date cannot be kept within the part's delivery time.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "platform/vcl/form.h"
#include "purchasing/anforderung/fanforderung.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "tests/e2e/installation.h"

namespace {

using BedarfsWeg = mv::e2e::Installation;

// A requisition due sooner than its part can be delivered is put into the demand list and taken
// over into a purchase order. The note must appear, yet the requisition must still end up done and
// linked to an order.
TEST_F(BedarfsWeg, UebernahmeInBestellungNenntDieLieferzeitDieDerTerminNichtHaelt)
{
    starten();
    // Fixes the number of days the note must name; the date set below, 3 days ahead, falls short
    // of these 14.
    ausfuehren(QStringLiteral("update ARTIKEL set LIEFERZEIT = 14 where ARTIKELNR = 'SCHRAUBE-M8'"));
    // The next free number, or 1 in an empty table; it identifies the requisition from here on.
    const int nr = wert(QStringLiteral("select coalesce(max(NUMMER), 0) + 1 from ANFORDERUNG")).toInt();
    // It starts open ('N') and without an order (-1), which would read N/-1 in the last query; the
    // take-over turns that into J/1.
    ausfuehren(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, DATUM, "
                              "BENUTZER, ERLEDIGT, OBERAUFART, OBERAUFNR, OBERAUFPOS, BESTELLNR, BESTPOS) values (%1, "
                              "'K', 'SCHRAUBE-M8', 100, 1, dateadd(3 day to current_date), current_date, 'DEMO', 'N', "
                              "'K', -1, -1, -1, -1)")
                   .arg(nr));
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bedarfsliste Einkauf")});
    auto* f = fenster<TFAnforderung>();
    ASSERT_NE(f, nullptr);
    f->Aktualisieren();
    // Stays at -1 if the requisition is not listed, which stops the test before a row is selected.
    int zeile = -1;
    for (int i = 0; i < f->grd_Liste->Count(); ++i)
        if (f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")).toInt() == nr)
            zeile = i;
    ASSERT_GE(zeile, 0);
    f->grd_Liste->SetSelectedByIndex(zeile, true);
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* wahl = qobject_cast<TFBestellNeu*>(&d)) {
            // The button is fetched by its id in the group, not by its place on the form.
            wahl->rgArt->button(2)->setChecked(true);
            wahl->btn_Uebernehmen->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    // Drops earlier messages, so the note found below can only come from the take-over.
    m_boxen.clear();
    f->btnUebernahmeEinkaufsbeleg->click();
    mv::vcl::processMessages();
    EXPECT_TRUE(m_boxen.texts().contains(
        QStringLiteral("Der Termin kann nicht eingehalten werden.\n\rLieferzeit: 14 Tage.")))
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    // the take-over goes on
    EXPECT_EQ(wert(QStringLiteral("select ERLEDIGT || '/' || sign(BESTELLNR) from ANFORDERUNG where NUMMER = %1")
                       .arg(nr))
                  .toString(),
              QStringLiteral("J/1"));
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
