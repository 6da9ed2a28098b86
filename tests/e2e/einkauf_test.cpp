// The purchase document as a new user meets it: main menu "Einkauf ›
// Bestellung / Anfrage", "Neu" with the kind chooser, the supplier typed in,
// the orderer chosen from the program's users, a position added, saved;
// opened again from the menu by its number, its deletion is refused while
// it has a position.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "purchasing/bestellung/fbestell.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "tests/e2e/installation.h"

namespace {

using EinkaufWeg = mv::e2e::Installation;

TEST_F(EinkaufWeg, BestellungVomMenueAnlegenWiederOeffnenLoeschenVerweigert)
{
    starten();
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")});
    auto* f = fenster<TFBestell>();
    ASSERT_NE(f, nullptr);
    const int letzte = wert(QStringLiteral("select max(BESTNR) from BESTKOPF")).toInt();

    // "Neu": a purchase order from the kind chooser
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* wahl = qobject_cast<TFBestellNeu*>(&d)) {
            wahl->rgArt->button(2)->setChecked(true);
            wahl->btn_Uebernehmen->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    f->btn_Neu->click();
    mv::vcl::processMessages();
    const int nr = f->BestNr();
    ASSERT_GT(nr, letzte) << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->lbl_Belegart->text(), QStringLiteral("Bestellung"));
    EXPECT_EQ(f->edSuchen->text(), QString::number(nr));

    // the supplier typed in, the orderer one of the program's users
    f->ed_LIEFNR->setFocus();
    f->ed_LIEFNR->setText(QStringLiteral("10001"));
    emit f->ed_LIEFNR->editingFinished();
    ASSERT_GT(f->cb_BESTELLER->count(), 0);
    const int letzterBenutzer = f->cb_BESTELLER->count() - 1;
    const QString besteller = f->cb_BESTELLER->itemText(letzterBenutzer);
    f->cb_BESTELLER->setCurrentIndex(letzterBenutzer);
    emit f->cb_BESTELLER->activated(letzterBenutzer);
    emit f->cb_BESTELLER->textActivated(besteller);
    f->btn_Speichern->click();
    f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE-M8"), 10001);
    EXPECT_EQ(f->brBestpos->Count(), 1);
    EXPECT_EQ(wert(QStringLiteral("select LIEFNR || '/' || BELEGART || '/' || BESTELLER from BESTKOPF where BESTNR = %1")
                       .arg(nr))
                  .toString(),
              QStringLiteral("10001/B/") + besteller);
    f->close();
    mv::vcl::processMessages();

    // opened again from the menu by its number; not deleted while it has a position
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")});
    auto* g = fenster<TFBestell>();
    ASSERT_NE(g, nullptr);
    g->edSuchen->setText(QString::number(nr));
    g->BtSuchen->click();
    ASSERT_EQ(g->BestNr(), nr);
    EXPECT_EQ(g->brBestpos->Count(), 1);
    EXPECT_EQ(g->cb_BESTELLER->currentText(), besteller);
    m_boxen.clear();
    g->btn_BelegLoeschen->click();
    EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Bitte erst Bestellpositionen löschen.")});
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BESTKOPF where BESTNR = %1").arg(nr)).toInt(), 1);
    EXPECT_TRUE(m_probleme.isEmpty());
    EXPECT_TRUE(m_abgebrocheneDialoge.isEmpty()) << m_abgebrocheneDialoge.join(QLatin1Char(' ')).toStdString();
}

} // namespace
