#pragma once
// The supplier evaluation window opened from a master record (supplier,
// material), reached by its class name TFLiefBewert.
#include <QList>
#include <QPair>
#include <QString>

#include "core/data/ergebnis.h"

namespace stammdaten {

// Opens the evaluation window: the box "cb_Kennzeichen" takes the entry of
// `kennzeichen` (when one is given), the named line edits their texts,
// "Neu" and "Löschen" are off, its range is loaded and it is shown. Without
// the window the answer is refused, saying so (the calling window shows it).
TErgebnis<> bewertungenZeigen(const QList<QPair<QString, QString>>& felder, const QString& kennzeichen = QString());

} // namespace stammdaten
