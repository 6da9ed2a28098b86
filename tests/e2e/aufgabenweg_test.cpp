// Tasks as the demo user meets them: the task window creates a task with
// "Neu" and shows its list of new tasks with room for rows; a right click
// in the order's task tab opens the tab's menu once.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include "communication/tasks/fenster/faufgabedetail.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "components/grid/dbgrid.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/db/query.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

using Aufgabenweg = mv::e2e::Installation;

// The test counts the stored tasks, lets a handler play the user inside the editor, and counts
// again afterwards, so it proves that the task reached the database and not just that a window
// opened.
TEST_F(Aufgabenweg, DasAufgabenfensterErstelltEineAufgabe)
{
    starten();
    QAction* eintrag = nullptr;
    // The entry is found by its property and not by its menu path, so it may move within the menu;
    // with several matches the last one wins.
    for (const auto& [pfad, a] : alleMenuepunkte())
        if (a->property("mv_bedingung").toString() == QLatin1String("TFAufgaben"))
            eintrag = a;
    ASSERT_NE(eintrag, nullptr);
    eintrag->trigger();
    mv::vcl::processMessages();
    auto* liste = fenster<TFAufgaben>();
    ASSERT_NE(liste, nullptr);

    // the list of new tasks below has room for rows
    ASSERT_TRUE(liste->grdNeu->isVisible());
    // Whole rows that fit below the title band: with a band of 25 and rows of 20, a height of 85
    // gives (85 - 25) / 20 = 3 and passes, 84 gives 2. The max keeps a row height of 0 from
    // dividing by zero.
    EXPECT_GE((liste->grdNeu->height() - liste->grdNeu->TitleBandHeight()) / std::max(1, liste->grdNeu->RowHeight()), 3)
        << liste->grdNeu->height();

    // "Neu" opens the task editor; the task typed there is stored
    ASSERT_TRUE(liste->btn_Neu->isVisible());
    ASSERT_TRUE(liste->btn_Neu->isEnabled());
    const int vorher = wert(QStringLiteral("select count(*) from AUFGABEN")).toInt();
    bool editor = false;
    // The handler has to be in place before the click that opens the editor. It captures locals by
    // reference, so it is taken out again once the click has been processed.
    m_dialog = [&](mv::vcl::Form& f) {
        auto* e = qobject_cast<TFAufgabeDetail*>(&f);
        if (!e) {
            f.setModalResult(mv::vcl::mrCancel);
            return;
        }
        editor = true;
        e->mmAufgabeText->setFocus();
        e->mmAufgabeText->setPlainText(QStringLiteral("Zeichnung Winkel prüfen"));
        e->btn_Speichern->click();
        e->setModalResult(mv::vcl::mrOk);
    };
    liste->btn_Neu->click();
    mv::vcl::processMessages();
    m_dialog = nullptr;
    ASSERT_TRUE(editor) << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABEN")).toInt(), vorher + 1)
        << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    // The count alone would accept an empty task; this also ties the new row to the typed text and
    // to the user who is logged in.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABEN where AUFGABE_TEXT containing 'Zeichnung Winkel' and "
                                  "ABSENDER = 'DEMO'"))
                  .toInt(),
              1);
}

TEST_F(Aufgabenweg, EinRechtsklickImAufgabenreiterDesAuftragsOeffnetEinMenue)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    auftrag->edt_suchtxt->setText(QStringLiteral("26003"));
    mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(auftrag->Auftragsnummer(), 26003);
    // on a work area too short for them the head's pages start folded
    if (!auftrag->PageControl1->isVisible())
        auftrag->btn_OpenCloseKopfdaten->click();
    auftrag->PageControl1->setCurrentWidget(auftrag->TSAufgaben);
    mv::vcl::processMessages();
    mv::comp::TwowDBGrid* gitter = auftrag->wowgrd_Aufgaben;
    ASSERT_TRUE(gitter->isVisible());

    // Names are collected instead of setting a flag: a menu that opens twice leaves two entries,
    // and the comparison at the end fails.
    QStringList gezeigt;
    for (QMenu* m : auftrag->findChildren<QMenu*>())
        QObject::connect(m, &QMenu::aboutToShow, m, [&gezeigt, m] {
            gezeigt << m->objectName();
            m->hide();
        });
    // Half a row below the title band is the first data row: with a band of 20 and rows of 18, y
    // is 20 + 9 + 2 = 31, between 20 and 38.
    const QPoint p(30, gitter->TitleBandHeight() + gitter->RowHeight() / 2 + 2);
    QMouseEvent druck(QEvent::MouseButtonPress, p, gitter->mapToGlobal(p), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(gitter, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, gitter->mapToGlobal(p), Qt::RightButton, Qt::NoButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(gitter, &los);
    // Events sent directly bring no follow-up from the window system, so the context menu request
    // that belongs to a right click is sent by hand after press and release.
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, p, gitter->mapToGlobal(p));
    QCoreApplication::sendEvent(gitter, &anfrage);
    mv::vcl::processMessages();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("PopupAufgaben")});
}

} // namespace
