/*
 * Turns a password into printable text and back. On the way out the text becomes Windows-1252
 * bytes, these pass through a keyed byte stream, and the result is coded in groups of three bytes
 * to four characters; the way back undoes the steps in reverse order. The stream's state follows
 * from the key and the scrambled bytes so far, so both directions stay in step when they start
 * from the same key.
 */
#include "core/util/passwort.h"

#include <array>

#include "platform/text/win1252.h"

namespace {

// 64 distinct printable characters; position = 6-bit value
constexpr char kAlphabet[] = "Kq7Xb2Lm9ZcR4vTn0PwYd8Hs5JfG3kVx1NgQ6rBh_MtDyWj-CpEzSuFaAeUoIiOl";
// sizeof counts the closing zero byte too, hence 65.
static_assert(sizeof(kAlphabet) == 65, "the alphabet has 64 characters");

// Texts already stored depend on both constants and on the order of the alphabet; after a change
// they no longer decode.
constexpr std::uint16_t kAddend = 0x3A7D;
constexpr std::uint16_t kMultiplier = 0x6C1B;

// inverse table: character -> 6-bit value; characters outside the alphabet
// count as 0
const std::array<std::uint8_t, 256>& inverse()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int v = 0; v < 64; ++v)
            t[static_cast<unsigned char>(kAlphabet[v])] = static_cast<std::uint8_t>(v);
        return t;
    }();
    return table;
}

std::uint16_t nextState(std::uint16_t s, std::uint8_t scrambled)
{
    // The largest product, (65535 + 255) * 27675 = 1820738250, still fits an int; the casts keep
    // the low 16 bits. State 0 with byte 1 gives 14973 - 27675, which wraps to 52834.
    return static_cast<std::uint16_t>(kAddend - static_cast<std::uint16_t>((s + scrambled) * kMultiplier));
}

} // namespace

QByteArray _Schluesselstrom_Verschluesseln(const QByteArray& daten, std::uint16_t schluessel)
{
    QByteArray out(daten.size(), Qt::Uninitialized);
    std::uint16_t s = schluessel;
    for (qsizetype i = 0; i < daten.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(static_cast<std::uint8_t>(daten[i]) ^ (s >> 8));
        out[i] = static_cast<char>(c);
        s = nextState(s, c);
    }
    return out;
}

QByteArray _Schluesselstrom_Entschluesseln(const QByteArray& daten, std::uint16_t schluessel)
{
    QByteArray out(daten.size(), Qt::Uninitialized);
    std::uint16_t s = schluessel;
    for (qsizetype i = 0; i < daten.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(daten[i]);
        out[i] = static_cast<char>(c ^ (s >> 8));
        // Fed with the scrambled byte c, not the restored one, because the other direction does
        // the same.
        s = nextState(s, c);
    }
    return out;
}

QByteArray _Gruppe_Kodieren(const QByteArray& gruppe)
{
    std::uint32_t zahl = 0;
    // The first byte goes lowest: a single byte 65 gives 65 & 63 = 1, then 65 >> 6 = 1, so the
    // text is "qq".
    for (qsizetype i = 0; i < gruppe.size() && i < 3; ++i)
        zahl |= std::uint32_t(static_cast<std::uint8_t>(gruppe[i])) << (8 * i);
    const qsizetype zeichen = gruppe.isEmpty() ? 0 : qMin<qsizetype>(gruppe.size(), 3) + 1;
    QByteArray out;
    for (qsizetype i = 0; i < zeichen; ++i) {
        out += kAlphabet[zahl & 0x3F];
        zahl >>= 6;
    }
    return out;
}

QByteArray _Gruppe_Dekodieren(const QByteArray& gruppe)
{
    const auto& inv = inverse();
    std::uint32_t zahl = 0;
    for (qsizetype i = 0; i < gruppe.size() && i < 4; ++i)
        zahl += std::uint32_t(inv[static_cast<unsigned char>(gruppe[i])]) << (6 * i);
    // One byte fewer than characters; an empty group gives -1 and the loop does not run.
    const qsizetype bytes = qMin<qsizetype>(gruppe.size(), 4) - 1;
    QByteArray out;
    for (qsizetype i = 0; i < bytes; ++i) {
        out += static_cast<char>(zahl & 0xFF);
        zahl >>= 8;
    }
    return out;
}

QByteArray _Text_Kodieren_3zu4(const QByteArray& daten)
{
    QByteArray out;
    // Only the last group can be short: 7 bytes go as 3, 3 and 1 and become 4 + 4 + 2 = 10
    // characters.
    for (qsizetype i = 0; i < daten.size(); i += 3)
        out += _Gruppe_Kodieren(daten.mid(i, 3));
    return out;
}

QByteArray _Text_Dekodieren_4zu3(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); i += 4)
        out += _Gruppe_Dekodieren(text.mid(i, 4));
    return out;
}

QString _Passwort_Verschluesseln(const QString& klartext, std::uint16_t schluessel)
{
    const QByteArray roh = mv::text::toWin1252(klartext);
    return QString::fromLatin1(_Text_Kodieren_3zu4(_Schluesselstrom_Verschluesseln(roh, schluessel)));
}

QString _Passwort_Entschluesseln(const QString& verschluesselt, std::uint16_t schluessel)
{
    const QByteArray text = mv::text::toWin1252(verschluesselt);
    return mv::text::fromWin1252(_Schluesselstrom_Entschluesseln(_Text_Dekodieren_4zu3(text), schluessel));
}
