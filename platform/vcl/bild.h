#pragma once
// Pictures as the program stores them (a state's symbol, a picture file):
// bitmaps, icons, PNG and JPEG as Qt reads them, and enhanced metafiles
// (EMF, the Windows vector format), which are converted to SVG and drawn at
// their own size. Unreadable bytes give a null image.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace mv::vcl {

// bytes that begin with an enhanced metafile's header record
bool istMetafile(const QByteArray& Daten);
QImage bildAusDaten(const QByteArray& Daten);
QImage bildAusDatei(const QString& Datei);

} // namespace mv::vcl
