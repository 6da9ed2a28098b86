#pragma once
// Articles dragged onto the position grid of a document (an order, a
// quotation, an invoice): the grid takes a drag that carries article numbers
// in the format of the article drag while the document takes positions,
// and hands the numbers to the document once the drag has ended, so that
// the insertion may ask its questions.
//
//     bool TFAuftrag::ablageEreignis(QObject* o, QEvent* e)
//     {
//         return artikelablage::ereignis(o, e, brAufpos, Artikel_Ziehen_Format, this,
//                                        [this] { return Auftragsnummer() > 0; },
//                                        [this](const QStringList& a) { _Artikel_Ablegen(a.first()); });
//     }
#include <QString>
#include <QStringList>
#include <functional>

class QEvent;
class QMimeData;
class QObject;

namespace artikelablage {

// The article numbers a drag carries in `format` (one a line; blanks, tabs
// and empty lines dropped); none when it carries nothing in that format.
QStringList nummern(const QMimeData* daten, const QString& format);

// An event of `o`, filtered by the window: when `o` is `ziel` and the event
// is one of a drag (entering, moving, dropping), the drag is taken while
// `frei` says the document takes an article now and it carries `format`,
// else refused; true then (the event is handled). A taken drop calls
// `ablegen` with the numbers after the drag has ended, queued on `fenster`
// (not called when `fenster` is gone; an error is reported as the
// program's actions report theirs). False for every other event.
bool ereignis(QObject* o, QEvent* e, const QObject* ziel, const QString& format, QObject* fenster,
              const std::function<bool()>& frei, const std::function<void(const QStringList&)>& ablegen);

} // namespace artikelablage
