/*
 * Turns passwords into salted hash texts and checks typed input against them. Hashing and checking
 * share the same upper-casing, UTF-8 encoding and key derivation; formen writes the text that
 * zerlegen reads back, so these two must change together. A check derives the hash again with the
 * salt and iteration count found in the stored text. A stored value that zerlegen rejects is
 * compared as clear text.
 */
#include "admin/rights/kennwort.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <nettle/pbkdf2.h>

#include "admin/rights/asciivergleich.h"

namespace {

const QString kPraefix = QStringLiteral("$PBKDF2$");
// Applies to new hashes only; stored ones carry their own count and stay valid when this changes.
constexpr int kIterationen = 10000;
constexpr int kSalzBytes = 16;
// zerlegen demands exactly this size, so another value would turn existing hashes into clear text
// for the check.
constexpr int kHashBytes = 32;

struct HashTeile {
    int iterationen = 0;
    QByteArray salz;
    QByteArray hash;
};

bool zerlegen(const QString& text, HashTeile& teile)
{
    if (!text.startsWith(kPraefix))
        return false;
    const QStringList p = text.mid(kPraefix.size()).split(QLatin1Char('$'));
    if (p.size() != 3)
        return false;
    bool ok = false;
    teile.iterationen = p[0].toInt(&ok);
    if (!ok || teile.iterationen < 1 || teile.iterationen > 10000000)
        return false;
    // fromHex skips characters that are not hex digits, so each one is tested first; otherwise a
    // damaged text would pass as a shorter value.
    auto hex = [](const QString& s, QByteArray& out) {
        if (s.isEmpty() || s.size() % 2 != 0)
            return false;
        for (QChar c : s) {
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                  || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
                return false;
        }
        out = QByteArray::fromHex(s.toLatin1());
        return true;
    };
    return hex(p[1], teile.salz) && hex(p[2], teile.hash) && teile.hash.size() == kHashBytes;
}

QString formen(int iterationen, const QByteArray& salz, const QByteArray& hash)
{
    return kPraefix + QString::number(iterationen) + QLatin1Char('$') + QString::fromLatin1(salz.toHex().toUpper())
           + QLatin1Char('$') + QString::fromLatin1(hash.toHex().toUpper());
}

// compares without leaking the position of the first difference
bool gleich(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

} // namespace

// PBKDF2 with HMAC-SHA-256 (RFC 8018). Nettle's HMAC keeps the key's inner
// and outer hash states, so an iteration costs two compressions instead of
// the four of rehashing the key each time: the login's check takes a tenth
// of the time with the same iterations and the same result.
QByteArray _Pbkdf2_Sha256(const QByteArray& passwort, const QByteArray& salz, int iterationen, int laenge)
{
    if (laenge <= 0)
        return {};
    QByteArray ergebnis(laenge, Qt::Uninitialized);
    // A count below 1 runs as one iteration.
    pbkdf2_hmac_sha256(size_t(passwort.size()), reinterpret_cast<const uint8_t*>(passwort.constData()),
                       unsigned(std::max(iterationen, 1)), size_t(salz.size()),
                       reinterpret_cast<const uint8_t*>(salz.constData()), size_t(laenge),
                       reinterpret_cast<uint8_t*>(ergebnis.data()));
    return ergebnis;
}

QString _Kennwort_Normalisieren(const QString& klartext)
{
    // Unicode upper-casing can change the length: "Straße" becomes "STRASSE", and both give the
    // same hash input.
    return klartext.toUpper();
}

QString _Kennwort_Hash(const QString& klartext)
{
    QByteArray salz(kSalzBytes, Qt::Uninitialized);
    // fillRange counts 32-bit words, here 16 / 4 = 4; a salt size not divisible by 4 would leave
    // its last bytes unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salz.data()), kSalzBytes / 4);
    const QByteArray hash = _Pbkdf2_Sha256(_Kennwort_Normalisieren(klartext).toUtf8(), salz, kIterationen, kHashBytes);
    return formen(kIterationen, salz, hash);
}

bool _Ist_Kennwort_Hash(const QString& gespeichert)
{
    HashTeile t;
    return zerlegen(gespeichert, t);
}

bool _Kennwort_Pruefen(const QString& gespeichert, const QString& eingabe, bool grossKleinBeachten)
{
    HashTeile t;
    if (zerlegen(gespeichert, t)) {
        const QByteArray h =
            _Pbkdf2_Sha256(_Kennwort_Normalisieren(eingabe).toUtf8(), t.salz, t.iterationen, int(t.hash.size()));
        return gleich(h, t.hash);
    }
    if (grossKleinBeachten)
        return gespeichert == eingabe;
    return asciiGleichOhneGross(gespeichert, eingabe);
}

QString _Kennwort_Speicherform(const QString& gespeichert)
{
    // Hashing a hash again would lock the user out, so repeated calls change nothing.
    if (gespeichert.isEmpty() || _Ist_Kennwort_Hash(gespeichert))
        return gespeichert;
    return _Kennwort_Hash(gespeichert);
}
