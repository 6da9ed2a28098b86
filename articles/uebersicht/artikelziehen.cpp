/*
 * Turns mouse movements on the article grid into drags that carry the current article's number. An
 * event filter notes the left press, waits until the mouse has moved far enough, and then reads
 * the number from the dataset.
 */
#include "articles/uebersicht/artikelziehen.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "articles/daten/artikelablage.h"
#include "components/grid/dbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace {

class Ziehen : public QObject {
public:
    // The grid as parent deletes the filter along with itself, so m_grid stays valid as long as
    // the filter lives.
    Ziehen(mv::comp::TwowDBGrid* grid, mv::db::DataSet* artikel) : QObject(grid), m_grid(grid), m_artikel(artikel) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_grid)
            return false;
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            m_gedrueckt = m->button() == Qt::LeftButton;
            m_start = m->position().toPoint();
            return false;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            m_gedrueckt = false;
            return false;
        }
        if (e->type() != QEvent::MouseMove || !m_gedrueckt)
            return false;
        auto* m = static_cast<QMouseEvent*>(e);
        // The release may have gone to another widget; the button state carried by the move event
        // corrects the flag.
        if (!(m->buttons() & Qt::LeftButton)) {
            m_gedrueckt = false;
            return false;
        }
        // The distance is the sum of both axes: 6 right and 5 down make 11, enough for Qt's
        // default of 10.
        if ((m->position().toPoint() - m_start).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Cleared before the checks below, so one press leads to at most one attempt.
        m_gedrueckt = false;
        if (!m_artikel || !m_artikel->active() || m_artikel->isEmpty())
            return false;
        const QString nummer = m_artikel->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
        if (nummer.isEmpty())
            return false;
        auto* daten = new QMimeData;
        daten->setText(nummer);
        daten->setData(Artikel_Ziehen_Format, nummer.toUtf8());
        // the drag lives on the grid; the target inserts the article
        QPointer<QDrag> drag = new QDrag(m_grid);
        drag->setMimeData(daten);
        drag->exec(Qt::CopyAction);
        return true;
    }

private:
    mv::comp::TwowDBGrid* m_grid;
    QPointer<mv::db::DataSet> m_artikel;
    bool m_gedrueckt = false;
    QPoint m_start;
};

} // namespace

namespace artikelziehen {

void einrichten(mv::comp::TwowDBGrid* Grid, mv::db::DataSet* Artikel)
{
    Grid->installEventFilter(new Ziehen(Grid, Artikel));
}

} // namespace artikelziehen
