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

// The bounds of a metafile handed to the converter: a larger one, or one
// of more records, is not converted (a state's picture is a symbol; a
// picture of a million records keeps the converter busy for seconds).
constexpr qsizetype kMetafileHoechstBytes = qsizetype(8) << 20;
constexpr int kMetafileHoechstSaetze = 100000;
// A metafile whose records hold together for the converter (every record
// inside the bytes and at least its type's fixed size, the counts and
// offsets of points, texts, spacings and bitmaps inside their record, the
// end record last) and that stays within the bounds. What fails this is
// never converted: its picture is a null image.
bool metafileZulaessig(const QByteArray& Daten);
QImage bildAusDaten(const QByteArray& Daten);
QImage bildAusDatei(const QString& Datei);

} // namespace mv::vcl
