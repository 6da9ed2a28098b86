// The mark of a page that holds something.
#include "core/forms/seitenmarke.h"

#include <QColor>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

void _Seite_Markieren(QTabWidget* Pager, QWidget* Seite, bool An)
{
    const int i = Pager->indexOf(Seite);
    if (i < 0)
        return;
    // Unmarking stores the palette's present colour on the tab, so a later palette change reaches
    // it only when this is called again.
    Pager->tabBar()->setTabTextColor(i, An ? QColor(0, 0, 128) : Pager->tabBar()->palette().color(QPalette::WindowText));
    Seite->setProperty("Fett", An);
}
