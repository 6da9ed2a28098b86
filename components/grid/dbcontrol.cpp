/*
 * Passes data source events on to a bound control and supplies the grid's small pictures and
 * cursors. The link's callbacks do nothing while no control is attached. Check boxes, plus and
 * minus signs and sort arrows are painted in code on request, chosen by name. The bitmap cache
 * sits in front of this painting and of the image lists, so a picture is produced on its first
 * request and then returned by reference.
 */
#include "components/grid/dbcontrol.h"

#include <QCursor>
#include <QPainter>

#include "components/util/errors.h"
#include "components/util/imagelist.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace mv::comp {

TwowDBControl::TwowDBControl(QWidget* parent) : QWidget(parent) {}

void TwowDataLink::activeChanged()
{
    if (Control)
        Control->DataChanged();
}

void TwowDataLink::layoutChanged()
{
    if (Control)
        Control->DataChanged();
}

void TwowDataLink::recordChanged(mv::db::Field* field)
{
    if (Control)
        Control->FieldChanged(field);
}

// The request is taken only by a control that shows this very field and accepts focus. Clearing
// the caller's pointer marks it as taken, and this happens before setFocus, which can run focus
// handlers.
void TwowDataLink::FocusControl(mv::db::Field*& field)
{
    if (Control && field && field == Control->ControlField && Control->focusPolicy() != Qt::NoFocus) {
        field = nullptr;
        Control->setFocus();
    }
}

// --- bitmaps -------------------------------------------------------------------

namespace {

QPixmap checkBox(bool on)
{
    QPixmap pm(13, 13);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(51, 51, 51));
    // With a one pixel pen the outline covers one pixel more than the size given, so 12 fills the
    // 13 pixel bitmap to its edge.
    p.drawRect(0, 0, 12, 12);
    if (on) {
        QPen pen(Qt::black, 2);
        p.setPen(pen);
        // Switched on only for the tick, which keeps the frame sharp.
        p.setRenderHint(QPainter::Antialiasing);
        p.drawLine(QPointF(3, 6.5), QPointF(5.5, 9));
        p.drawLine(QPointF(5.5, 9), QPointF(10, 3.5));
    }
    return pm;
}

QPixmap plusMinus(bool plus)
{
    QPixmap pm(9, 9);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, 8, 8);
    p.setPen(Qt::black);
    p.drawLine(2, 4, 6, 4);
    if (plus)
        p.drawLine(4, 2, 4, 6);
    return pm;
}

QPixmap sortArrow(bool up)
{
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF upPts[3] = {{1, 8}, {9, 8}, {5, 2}};
    const QPointF downPts[3] = {{1, 2}, {9, 2}, {5, 8}};
    p.drawPolygon(up ? upPts : downPts, 3);
    return pm;
}

} // namespace

QPixmap LoadResourceBitmap(const QString& name)
{
    if (name == QLatin1String("CHECKBOXON")) return checkBox(true);
    if (name == QLatin1String("CHECKBOXOFF")) return checkBox(false);
    if (name == QLatin1String("PLUS2")) return plusMinus(true);
    if (name == QLatin1String("MINUS2")) return plusMinus(false);
    if (name == QLatin1String("SORTUP")) return sortArrow(true);
    if (name == QLatin1String("SORTDOWN")) return sortArrow(false);
    throw ComponentError(QStringLiteral("Ressource %1 wurde nicht gefunden").arg(name));
}

QCursor GridCursor(int number)
{
    switch (number) {
    case 100: return QCursor(Qt::UpArrowCursor);          // CR_SORT
    case 101: return QCursor(Qt::PointingHandCursor);     // CR_JUMP
    case 102: return QCursor(Qt::DragCopyCursor);         // CR_SORTPLUS
    case 103: return QCursor(Qt::DragMoveCursor);         // CR_SORTMINUS
    case 104: return QCursor(Qt::WhatsThisCursor);        // CR_JUMPINFO
    default: return QCursor(Qt::ArrowCursor);
    }
}

// Entries are matched by the list's object name and the image index, not by the pointer. A null
// list yields an empty bitmap, which is cached like any other.
const QPixmap& TwowBitmapCache::GetListBitmap(const TImageList* list, int index)
{
    const QString listName = list ? list->objectName() : QString();
    for (const Entry& e : m_entries)
        if (e.ResourceName.isEmpty() && e.ListName == listName && e.ImageIndex == index)
            return *e.Bitmap;
    Entry e;
    // The pixmap lives on the heap, so references handed out earlier stay valid when m_entries
    // grows and moves its entries.
    e.Bitmap = std::make_unique<QPixmap>(list ? list->GetBitmap(index) : QPixmap());
    e.ListName = listName;
    e.ImageIndex = index;
    m_entries.push_back(std::move(e));
    return *m_entries.back().Bitmap;
}

const QPixmap& TwowBitmapCache::GetResourceBitmap(const QString& name)
{
    // An empty resource name marks an entry that came from an image list, hence the extra test.
    for (const Entry& e : m_entries)
        if (!e.ResourceName.isEmpty() && e.ResourceName == name)
            return *e.Bitmap;
    Entry e;
    e.Bitmap = std::make_unique<QPixmap>();
    e.ResourceName = name;
    m_entries.push_back(std::move(e));
    QPixmap& bitmap = *m_entries.back().Bitmap;
    bitmap = LoadResourceBitmap(name);  // raises for an unknown name; the empty entry stays
    return bitmap;
}

} // namespace mv::comp
