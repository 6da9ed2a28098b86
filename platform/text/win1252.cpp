/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte for one code unit. Only 0x80 to
 * 0x9F need the table; other bytes equal their code. toWin1252 builds on appendWin1252, which
 * sizes the array and lets encodeWin1252 fill it.
 */
#include "platform/text/win1252.h"

namespace mv::text {

namespace {

// 0x80..0x9F; the unassigned positions map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// Reverse search in the table: 0x20AC is found at index 0 and gives 0x80.
int win1252Byte(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

QString fromWin1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        dst[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

qsizetype encodeWin1252(const QString& text, char* buffer, qsizetype capacity)
{
    const qsizetype n = text.size();
    const QChar* src = text.constData();
    // Writing stops at the capacity, but the full length is returned, so a result above capacity
    // means the text was cut.
    const qsizetype limit = n < capacity ? n : capacity;
    for (qsizetype i = 0; i < limit; ++i) {
        const char16_t c = src[i].unicode();
        if (c < 0x80) {
            buffer[i] = char(c);
        } else {
            const int b = win1252Byte(c);
            // A character stored as a surrogate pair gives two question marks.
            buffer[i] = b < 0 ? '?' : char(b);
        }
    }
    return n;
}

qsizetype appendWin1252(QByteArray& out, const QString& text)
{
    const qsizetype start = out.size();
    // Resize first: it may move the data, so the pointer is taken afterwards.
    out.resize(start + text.size());
    encodeWin1252(text, out.data() + start, text.size());
    return text.size();
}

QByteArray toWin1252(const QString& text)
{
    QByteArray out;
    appendWin1252(out, text);
    return out;
}

} // namespace mv::text
