// The user's hands in the EDI window: opened from the main menu, each area
// of its tree clicked, each page of the incoming orders turned to.
#include <QImage>
#include <QTabWidget>
#include <QTreeWidget>

#include "interfaces/edi/fenster/fedihaupt.h"
#include "interfaces/edi/fenster/fediinorders.h"
#include "interfaces/edi/fenster/fediprotokoll.h"
#include "platform/vcl/messages.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using mv::e2e::haende::klicken;
using mv::e2e::haende::reiterKlicken;
using mv::e2e::haende::zeileMit;
using mv::e2e::haende::zelle;

using EdiHaende = mv::e2e::Installation;

// every node of the area tree, top nodes before their children
QList<QTreeWidgetItem*> alleKnoten(QTreeWidget* baum)
{
    QList<QTreeWidgetItem*> knoten;
    for (int i = 0; i < baum->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = baum->topLevelItem(i);
        knoten << g;
        for (int k = 0; k < g->childCount(); ++k)
            knoten << g->child(k);
    }
    return knoten;
}

void knotenKlicken(QTreeWidget* baum, QTreeWidgetItem* k)
{
    baum->scrollToItem(k);
    klicken(baum->viewport(), baum->visualItemRect(k).center());
    mv::vcl::processMessages();
}

TEST_F(EdiHaende, EveryAreaAndPageOfTheEdiWindowOpensWithoutAProblemReport)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("EDI"), QStringLiteral("EDI")});
    auto* h = fenster<TFEDI_Haupt>();
    ASSERT_NE(h, nullptr);
    mv::vcl::processMessages();
    const QList<QTreeWidgetItem*> knoten = alleKnoten(h->TV_Struktur);
    ASSERT_FALSE(knoten.isEmpty());
    for (QTreeWidgetItem* k : knoten) {
        SCOPED_TRACE(k->text(0).toStdString());
        knotenKlicken(h->TV_Struktur, k);
        EXPECT_EQ(h->TV_Struktur->currentItem(), k);
        EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
        for (QTabWidget* reiter : h->pnl_Fenster->currentWidget()->findChildren<QTabWidget*>()) {
            if (!reiter->isVisible())
                continue;
            for (int i = 0; i < reiter->count(); ++i) {
                if (!reiter->isTabVisible(i))
                    continue;
                reiterKlicken(reiter, reiter->tabText(i));
                mv::vcl::processMessages();
                EXPECT_EQ(reiter->currentIndex(), i);
            }
        }
        EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
    }
}

// the share of the cell's pixels drawn in red (the text or the background)
double rotAnteil(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld)
{
    const QRect r = zelle(g, zeile, feld);
    if (r.isEmpty())
        return -1;
    const QImage bild = g->grab(r).toImage();
    int rot = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            rot += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return double(rot) / std::max(1, bild.width() * bild.height());
}

// The rows of the incoming transfers and orders are coloured by their
// status: a faulty one red (the transfer's colour cell filled, the order's
// text drawn in red), an open one or one in work in the grid's own colours
TEST_F(EdiHaende, TheRowsOfTheIncomingTransfersAndOrdersAreColouredByTheirStatus)
{
    const struct {
        int nummer, status;
        bool rot;
    } transfers[] = {{9001, 500, false}, {9002, 580, false}, {9003, 599, true}};
    for (const auto& t : transfers)
        ausfuehren(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, STATUS_NR, DATEI_NAME) values "
                                  "(%1, 1000, %2, 'T%1.edi')")
                       .arg(t.nummer)
                       .arg(t.status));
    const int bestellung = wert(QStringLiteral("select min(NUMMER) from EDI_IN_ORDERS")).toInt();
    ASSERT_GT(bestellung, 0);
    ausfuehren(QStringLiteral("update EDI_IN_ORDERS set STATUS_NR = 599 where NUMMER = %1").arg(bestellung));
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("EDI"), QStringLiteral("EDI")});
    auto* h = fenster<TFEDI_Haupt>();
    ASSERT_NE(h, nullptr);
    mv::vcl::processMessages();
    QTreeWidgetItem* eingang = h->TV_Struktur->topLevelItem(0);
    ASSERT_NE(eingang, nullptr);

    // the incoming orders' page the menu opens: the faulty line in red
    auto* o = qobject_cast<TFEDI_IN_Orders*>(h->pnl_Fenster->currentWidget());
    ASSERT_NE(o, nullptr);
    const int z = zeileMit(o->grd_Liste, QStringLiteral("NUMMER"), QString::number(bestellung));
    ASSERT_GE(z, 0);
    EXPECT_GT(rotAnteil(o->grd_Liste, z, QStringLiteral("STATUS_TEXT")), 0.0);

    QTreeWidgetItem* protokoll = nullptr;
    for (int k = 0; k < eingang->childCount(); ++k)
        if (eingang->child(k)->text(0) == QStringLiteral("Transferprotokoll"))
            protokoll = eingang->child(k);
    ASSERT_NE(protokoll, nullptr);
    knotenKlicken(h->TV_Struktur, protokoll);
    auto* p = qobject_cast<TFListenfenster*>(h->pnl_Fenster->currentWidget());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->className(), QStringLiteral("TFEDI_IN_Transferprotokoll"));
    for (const auto& t : transfers) {
        SCOPED_TRACE(t.status);
        const int zeile = zeileMit(p->grd_Liste, QStringLiteral("NUMMER"), QString::number(t.nummer));
        ASSERT_GE(zeile, 0);
        const double rot = rotAnteil(p->grd_Liste, zeile, QStringLiteral("STATUS_COLOR"));
        if (t.rot)
            EXPECT_GT(rot, 0.5);
        else
            EXPECT_EQ(rot, 0.0);
    }
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

} // namespace
