// Articles dragged from the article overview (the article number in the
// overview's own format) onto the quotation's positions: the grid accepts
// the drag while a quotation with a customer is shown and positions may be
// added, and a drop inserts the article as "Stammartikel" does.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

#include "articles/daten/artikelablage.h"
#include "components/grid/dbgrid.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebotform/fangebot.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

bool ausDerArtikeluebersicht(const QDropEvent* d)
{
    return d->mimeData() && d->mimeData()->hasFormat(Artikel_Ziehen_Format);
}

} // namespace

bool TFAngebot::ablageEreignis(QObject* o, QEvent* e)
{
    if (o != grdAngebotPos)
        return false;
    const bool frei = AngebotNr() > 0 && btnStammartikel->isEnabled() && !Kopf("KUNDENNR").isEmpty();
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

void TFAngebot::_Artikel_Ablegen(const QString& ArtikelNr)
{
    const QString nummer = ArtikelNr.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QString kunde = Kopf("KUNDENNR");
    if (nummer.isEmpty() || AngebotNr() <= 0 || !btnStammartikel->isEnabled() || kunde.isEmpty())
        return;
    _Positionen_Speichern();
    QVariantMap artikel{{QStringLiteral("ARTIKELNR"), nummer}};
    if (!artikelPruefen(artikel, kunde))
        return;
    stammartikelEinfuegen(artikel.value(QStringLiteral("ARTIKELNR")).toString(),
                          T_dataAngebot::_Positionsart(artikel.value(QStringLiteral("TYP")).toString()), 0, 0,
                          artikel.value(QStringLiteral("ARTIKELBEZ")).toString());
    activateWindow();
    grdAngebotPos->setFocus();
}
