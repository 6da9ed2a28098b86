// Articles dragged from the article overview (the article number in the
// overview's own format) onto the order's positions: the grid accepts the
// drag while an order with a customer is shown and positions may be added,
// and a drop inserts the article as "+ Artikel" does.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

#include "articles/daten/artikelablage.h"
#include "components/grid/dbgrid.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

bool ausDerArtikeluebersicht(const QDropEvent* d)
{
    return d->mimeData() && d->mimeData()->hasFormat(Artikel_Ziehen_Format);
}

} // namespace

bool TFAuftrag::ablageEreignis(QObject* o, QEvent* e)
{
    if (o != brAufpos)
        return false;
    const bool frei = Auftragsnummer() > 0 && btArtikelListe->isEnabled() && !tKundenum->text().trimmed().isEmpty();
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
        auto* d = static_cast<QDragMoveEvent*>(e);
        if (frei && ausDerArtikeluebersicht(d))
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    if (e->type() == QEvent::Drop) {
        auto* d = static_cast<QDropEvent*>(e);
        if (!frei || !ausDerArtikeluebersicht(d)) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        // after the drag has ended: the insertion asks its questions
        const QString artikel = QString::fromUtf8(d->mimeData()->data(Artikel_Ziehen_Format)).trimmed();
        QMetaObject::invokeMethod(
            this, [this, artikel] { mv::vcl::guarded([this, artikel] { _Artikel_Ablegen(artikel); }); },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

void TFAuftrag::_Artikel_Ablegen(const QString& ArtikelNr)
{
    const QString artikel = ArtikelNr.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (artikel.isEmpty() || Auftragsnummer() <= 0 || !btArtikelListe->isEnabled()
        || tKundenum->text().trimmed().isEmpty())
        return;
    if (!_Speichern_Ausstehend())
        return;
    artikelEinfuegen(artikel, QString(), true);
    activateWindow();
    brAufpos->setFocus();
}
