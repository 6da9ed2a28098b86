/*
 * Handles drags of article numbers onto one target: entering and moving only decide whether the
 * drag is taken, while the drop reads the numbers and queues the insertion.
 */
#include "core/forms/artikelablage.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QRegularExpression>

#include "platform/vcl/screen.h"

namespace artikelablage {

QStringList nummern(const QMimeData* daten, const QString& format)
{
    if (!daten || !daten->hasFormat(format))
        return {};
    // Tabs part numbers as well as line ends do: "A1\tA2\r\n A3 " gives A1, A2 and A3.
    static const QRegularExpression trenner(QStringLiteral("[\r\n\t]+"));
    QStringList out;
    for (const QString& n : QString::fromUtf8(daten->data(format)).split(trenner, Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}

bool ereignis(QObject* o, QEvent* e, const QObject* ziel, const QString& format, QObject* fenster,
              const std::function<bool()>& frei, const std::function<void(const QStringList&)>& ablegen)
{
    if (!o || o != ziel)
        return false;
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
        auto* d = static_cast<QDragMoveEvent*>(e);
        if (d->mimeData() && d->mimeData()->hasFormat(format) && frei())
            d->acceptProposedAction();
        else
            d->ignore();
        // True even after a refusal, so that the target does not handle the drag itself.
        return true;
    }
    if (e->type() != QEvent::Drop)
        return false;
    auto* d = static_cast<QDropEvent*>(e);
    const QStringList artikel = nummern(d->mimeData(), format);
    // Asked again at the drop, because the document may have changed since the last move.
    if (artikel.isEmpty() || !frei()) {
        d->ignore();
        return true;
    }
    // The queued call holds copies, since the event and its data are gone by then.
    d->acceptProposedAction();
    // after the drag has ended: the insertion asks its questions
    QMetaObject::invokeMethod(
        fenster, [ablegen, artikel] { mv::vcl::guarded([&] { ablegen(artikel); }); }, Qt::QueuedConnection);
    return true;
}

} // namespace artikelablage
