#pragma once
// Whether a hand-over holds the same version of a document as the one filed
// already: the same bytes, or two PDF files that differ only in what every
// rendering writes anew (the creation and change times, the file's ids, its
// metadata packet and the byte offsets that follow from them). A document
// printed twice, or printed and then mailed, is the same version; a changed
// one is not.
#include <QByteArray>

bool gleicheFassung(const QByteArray& abgelegt, const QByteArray& neu);
