#pragma once
// Windows-1252, the code page of the database and of the files the program
// writes byte-exact. Our own table, independent of the platform's codecs.
#include <QByteArray>
#include <QString>

namespace mv::text {

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252;
// they decode to the C1 control of the same number and encode back to it,
// so every byte string survives a round trip.
QString fromWin1252(const char* data, qsizetype size);
inline QString fromWin1252(const QByteArray& bytes) { return fromWin1252(bytes.constData(), bytes.size()); }

// Characters outside the code page become '?'.
QByteArray toWin1252(const QString& text);

// Appends the encoding of `text` to `out`, returns the number of bytes written.
qsizetype appendWin1252(QByteArray& out, const QString& text);

// Encodes into a fixed buffer; returns the number of bytes the text needs
// (may exceed `capacity`, in which case only `capacity` bytes are written).
qsizetype encodeWin1252(const QString& text, char* buffer, qsizetype capacity);

// The byte of one character, or -1 when the code page has none.
int win1252Byte(char16_t ch);

} // namespace mv::text
