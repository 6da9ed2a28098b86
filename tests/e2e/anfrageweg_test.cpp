// A customer's enquiry as a user captures it: main menu "Kalkulation ›
// Anfragen von Kunden", "Neu", the customer number typed into
// "Kundennummer", a position whose article and quantity are typed into the
// grid, "Angebot erzeugen" with the position ticked in the picker "Offene
// Positionen aus Kundenanfragen".
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>

#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "tests/e2e/installation.h"

namespace {

using AnfrageWeg = mv::e2e::Installation;

// types `text` into the cell of the highlighted row as a user does: the
// first character on the grid opens the editor, the rest and Enter in it
void zelleTippen(mv::comp::TwowCustomDBGrid* g, const QString& spalte, const QString& text)
{
    const auto& order = g->Columns().DisplayOrder;
    const auto it = std::find(order.begin(), order.end(), g->Columns().ColumnByName(spalte)->Index());
    g->setFocus();
    g->SetCellCursorColumn(int(it - order.begin()));
    mv::vcl::sendText(g, text.left(1));
    QWidget* editor = mv::comp::InlineEditor(*g);
    ASSERT_NE(editor, nullptr) << spalte.toStdString();
    mv::vcl::sendText(editor, text.mid(1));
    mv::vcl::sendKeyClick(editor, Qt::Key_Return);
    mv::vcl::processMessages();
}

TEST_F(AnfrageWeg, KundennummerGetipptPositionImRasterUndAngebotAusDemAuswahlfenster)
{
    starten();
    menue({QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")});
    auto* f = fenster<TFKundenAnfrage>();
    ASSERT_NE(f, nullptr);
    f->btn_AnfrageNeu->click();
    mv::vcl::processMessages();
    const int nr = f->tAnfrageNr->text().toInt();
    ASSERT_GT(nr, 0) << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();

    // the customer number typed in and left with Enter
    auto* kunde = f->findChild<QLineEdit*>(QStringLiteral("edKdNr"));
    ASSERT_NE(kunde, nullptr);
    kunde->setFocus();
    mv::vcl::sendText(kunde, QStringLiteral("10001"));
    mv::vcl::sendKeyClick(kunde, Qt::Key_Return);
    mv::vcl::processMessages();
    EXPECT_EQ(wert(QStringLiteral("select KUNDENNR || '/' || NAME from KUNDANFRAGEKOPF where NUMMER = %1").arg(nr))
                  .toString(),
              QStringLiteral("10001/") + wert(QStringLiteral("select NAME from KUNDEN where KUNDENNR = '10001'")).toString())
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(kunde->text(), QStringLiteral("10001"));

    // a position: the article and the quantity typed into its cells
    f->btPositionNeu->click();
    mv::vcl::processMessages();
    ASSERT_EQ(f->grdAnfragePos->Count(), 1);
    f->grdAnfragePos->SetIndex(0);
    zelleTippen(f->grdAnfragePos, QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"));
    f->grdAnfragePos->SetIndex(0);
    zelleTippen(f->grdAnfragePos, QStringLiteral("MENGE"), QStringLiteral("12"));
    EXPECT_EQ(wert(QStringLiteral("select ARTIKELNR || '/' || cast(MENGE as integer) from KUNDANFRAGEPOS where "
                                  "ANFRAGENR = %1")
                       .arg(nr))
                  .toString(),
              QStringLiteral("WINKEL-40/12"))
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();

    // "Angebot erzeugen": in the picker every position of the enquiry, the
    // position ticked in "Auswahl", "Übernehmen"
    bool gewaehlt = false;
    QString lage;
    m_dialog = [&gewaehlt, &lage](mv::vcl::Form& d) {
        auto* p = qobject_cast<TFKundenAnfrPosAuswahl*>(&d);
        if (!p) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        p->cbKalkuliert->setCurrentIndex(0);
        p->btn_Aktualisieren->click();
        mv::comp::TwowCustomDBGrid* g = p->grdKundAnfrPos;
        if (g->Count() != 1) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        g->grab();
        const QRect haken = g->DataLink().Nodes[size_t(g->DataLink().RecNoOfIndex(0))].HitRect(mv::comp::HitCheck);
        if (haken.isValid() && haken.left() >= 0) {
            // a click on the row's tick box
            const QPointF punkt(haken.center());
            QMouseEvent druck(QEvent::MouseButtonPress, punkt, g->mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(g, &druck);
            QMouseEvent los(QEvent::MouseButtonRelease, punkt, g->mapToGlobal(punkt), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(g, &los);
        }
        gewaehlt = !p->Markierte_Positionen().isEmpty();
        lage = QStringLiteral("sichtbar %1, %2x%3, Haken %4,%5 %6x%7")
                   .arg(g->isVisible())
                   .arg(g->width())
                   .arg(g->height())
                   .arg(haken.x())
                   .arg(haken.y())
                   .arg(haken.width())
                   .arg(haken.height());
        p->btn_Uebernehmen->click();
        if (d.modalResult() == 0)
            d.setModalResult(mv::vcl::mrCancel);
    };
    m_boxen.clear();
    f->btn_AngebotErzeugen->click();
    mv::vcl::processMessages();
    EXPECT_TRUE(gewaehlt) << "no row could be ticked: " << lage.toStdString();
    EXPECT_FALSE(m_boxen.contains(QStringLiteral("Bitte wählen Sie mindestens eine Anfrageposition aus.")));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANGEBOTPOS where ANFRAGENR = %1").arg(nr)).toInt(), 1)
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
