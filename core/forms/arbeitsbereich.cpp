/*
 * Adds title bar and frame to the height a form needs and compares the sum with the viewport of
 * its host's work area.
 */
#include "core/forms/arbeitsbereich.h"

#include <QMdiArea>
#include <QStyle>

#include "platform/vcl/form.h"

bool zuWenigRaum(mv::vcl::Form& Fenster)
{
    const mv::vcl::Form* host = Fenster.mdiHost();
    const QMdiArea* area = host ? host->mdiArea() : nullptr;
    if (!area || !area->isVisible())
        return false;
    // the sub-window's title bar and frame around the form
    const int rahmen = Fenster.style()->pixelMetric(QStyle::PM_TitleBarHeight)
                       + 2 * Fenster.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    // A sum equal to the viewport still fits.
    return Fenster.neededSize().height() + rahmen > area->viewport()->height();
}
