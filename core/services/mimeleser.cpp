/*
 * Turns the raw bytes of a mail into a MimeMail. readMime cuts the headers off the body, decodes
 * the header fields it needs and then either decodes a single body or hands a multipart body to
 * teileSammeln, which cuts it at its boundary, treats each piece as a small mail of its own and
 * appends the leaves in their order. The cut in trennen has to come first, because it reduces line
 * ends to a bare line feed, which the boundary search and the quoted-printable decoder rely on.
 * Malformed input raises no error: unknown charsets, encodings and escapes have a fallback.
 */
#include "core/services/mimeleser.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace mv::mail {

namespace {

struct Kopf {
    QList<QPair<QByteArray, QByteArray>> felder;  // name lower case, value unfolded
    // Names are compared exactly, so callers pass them in lower case. The first of several equal
    // fields wins, and a missing field gives an empty value just like an empty one.
    QByteArray wert(const QByteArray& name) const
    {
        for (const auto& [n, w] : felder) {
            if (n == name)
                return w;
        }
        return QByteArray();
    }
};

// splits headers and body at the first empty line
void trennen(const QByteArray& roh, Kopf& kopf, QByteArray& rumpf)
{
    QByteArray t = roh;
    t.replace("\r\n", "\n");
    // Without an empty line the whole input counts as header and the body stays empty.
    int ende = t.indexOf("\n\n");
    const QByteArray k = ende < 0 ? t : t.left(ende);
    rumpf = ende < 0 ? QByteArray() : t.mid(ende + 2);
    for (const QByteArray& zeile : k.split('\n')) {
        // A line that begins with a blank or tab continues the field before it and is joined with
        // one space. The field list must not be empty, as last() needs an element.
        if ((zeile.startsWith(' ') || zeile.startsWith('\t')) && !kopf.felder.isEmpty()) {
            kopf.felder.last().second += ' ' + zeile.trimmed();
            continue;
        }
        const int d = zeile.indexOf(':');
        if (d <= 0)
            continue;
        kopf.felder.append({zeile.left(d).trimmed().toLower(), zeile.mid(d + 1).trimmed()});
    }
}

QString text(const QByteArray& daten, const QByteArray& zeichensatz)
{
    QByteArray cs = zeichensatz.trimmed().toLower();
    // ASCII is a subset of UTF-8, so a missing or plain ASCII charset can be read as UTF-8 without
    // changing a valid text.
    if (cs.isEmpty() || cs == "us-ascii")
        cs = "utf-8";
    QStringDecoder d(cs.constData());
    // Latin-1 gives every byte a character, so an unknown charset name still yields text.
    if (!d.isValid())
        d = QStringDecoder(QStringDecoder::Latin1);
    return d.decode(daten);
}

QByteArray quotedPrintable(const QByteArray& in, bool kopf)
{
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (kopf && c == '_') {
            out += ' ';
        } else if (c == '=' && i + 1 < in.size() && in[i + 1] == '\n') {
            ++i;  // soft line break
        } else if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            // "=41" gives 0x41, the letter A, and the loop skips both digits. If the two
            // characters are no hex number, the "=" is kept and they follow as ordinary text.
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// the main value and the parameters of a structured header (lower-case names)
QByteArray parameter(const QByteArray& wert, const QByteArray& name)
{
    const QList<QByteArray> teile = wert.split(';');
    QByteArray fortsetzung;
    for (int i = 1; i < teile.size(); ++i) {
        const QByteArray t = teile[i].trimmed();
        const int g = t.indexOf('=');
        if (g <= 0)
            continue;
        const QByteArray n = t.left(g).trimmed().toLower();
        QByteArray v = t.mid(g + 1).trimmed();
        if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2)
            v = v.mid(1, v.size() - 2);
        if (n == name)
            return v;
        // RFC 2231: name*=charset''percent-encoded
        if (n == name + "*" || n == name + "*0*") {
            // A value of utf-8''a%20b splits at the two quotes into the charset utf-8 and the text
            // "a b". The result goes back as UTF-8 bytes, which decodeHeader expects outside
            // encoded words.
            const int a = v.indexOf("''");
            const QByteArray cs = a >= 0 ? v.left(a) : QByteArray("utf-8");
            return text(QByteArray::fromPercentEncoding(a >= 0 ? v.mid(a + 2) : v), cs).toUtf8();
        }
    }
    return fortsetzung;
}

QByteArray hauptwert(const QByteArray& wert)
{
    // "Text/HTML; charset=x" gives "text/html"; an empty header gives an empty value.
    return wert.split(';').value(0).trimmed().toLower();
}

QByteArray dekodieren(const QByteArray& daten, const QByteArray& kodierung)
{
    const QByteArray k = kodierung.trimmed().toLower();
    if (k == "base64")
        return QByteArray::fromBase64(QByteArray(daten).replace("\n", "").replace(" ", ""));
    if (k == "quoted-printable")
        return quotedPrintable(daten, false);
    // Other encodings, named or missing, leave the bytes as they are.
    return daten;
}

void teileSammeln(const Kopf& kopf, const QByteArray& rumpf, QList<MimePart>& teile, int tiefe)
{
    const QByteArray ct = kopf.wert("content-type");
    const QByteArray typ = ct.isEmpty() ? QByteArray("text/plain") : hauptwert(ct);
    // The depth limit bounds the recursion on nested mails; a multipart found at depth 20 is
    // stored undivided as a leaf.
    if (typ.startsWith("multipart/") && tiefe < 20) {
        const QByteArray grenze = parameter(ct, "boundary");
        if (grenze.isEmpty())
            return;
        const QByteArray trenner = "--" + grenze;
        QList<QByteArray> stuecke;
        int pos = rumpf.indexOf(trenner);
        while (pos >= 0) {
            int start = rumpf.indexOf('\n', pos);
            // Two dashes right after the delimiter mark the closing one, so the text behind it is
            // not taken as a part.
            if (start < 0 || rumpf.mid(pos + trenner.size(), 2) == "--")
                break;
            ++start;
            // The line feed before a delimiter belongs to the delimiter and not to the part. If no
            // further delimiter follows, the last part runs to the end of the body.
            int naechste = rumpf.indexOf("\n" + trenner, start - 1);
            if (naechste < 0)
                naechste = rumpf.size();
            stuecke << rumpf.mid(start, naechste - start);
            pos = naechste < rumpf.size() ? naechste + 1 : -1;
        }
        for (const QByteArray& s : stuecke) {
            Kopf k;
            QByteArray r;
            trennen(s, k, r);
            teileSammeln(k, r, teile, tiefe + 1);
        }
        return;
    }
    MimePart p;
    p.contentType = QString::fromLatin1(typ);
    p.data = dekodieren(rumpf, kopf.wert("content-transfer-encoding"));
    const QByteArray dispo = kopf.wert("content-disposition");
    QByteArray name = parameter(dispo, "filename");
    if (name.isEmpty())
        name = parameter(ct, "name");
    p.fileName = decodeHeader(name);
    const bool textArt = typ.startsWith("text/") || typ.startsWith("message/");
    // An unnamed inline image also counts as an attachment, because its type is neither text nor
    // message.
    p.attachment = hauptwert(dispo) == "attachment" || !p.fileName.isEmpty() || !textArt;
    // An attached text file gets no text; its bytes stay in data without charset conversion.
    if (!p.attachment)
        p.text = text(p.data, parameter(ct, "charset"));
    teile << p;
}

} // namespace

QString decodeHeader(const QByteArray& value)
{
    static const QRegularExpression wort(QStringLiteral("=\\?([^?]+)\\?([bBqQ])\\?([^?]*)\\?="));
    // Latin-1 maps bytes to characters one to one, so the regular expression can run on a QString
    // and toLatin1 restores the exact bytes. Raw UTF-8 between encoded words survives this way.
    const QString roh = QString::fromLatin1(value);
    QString out;
    qsizetype pos = 0;
    qsizetype letztesEnde = -1;
    auto it = wort.globalMatch(roh);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString zwischen = roh.mid(pos, m.capturedStart() - pos);
        // blanks between two encoded words vanish
        if (!(letztesEnde == pos && zwischen.trimmed().isEmpty()))
            out += text(zwischen.toLatin1(), "utf-8");
        const QByteArray daten = m.captured(3).toLatin1();
        const QByteArray roh2 = m.captured(2).toUpper() == QLatin1String("B") ? QByteArray::fromBase64(daten)
                                                                              : quotedPrintable(daten, true);
        // A charset may carry a language, as in "utf-8*en"; only the part before the star names
        // the charset.
        out += text(roh2, m.captured(1).section(QLatin1Char('*'), 0, 0).toLatin1());
        pos = m.capturedEnd();
        letztesEnde = pos;
    }
    out += text(roh.mid(pos).toLatin1(), "utf-8");
    return out;
}

MimeMail readMime(const QByteArray& raw)
{
    MimeMail m;
    Kopf kopf;
    QByteArray rumpf;
    trennen(raw, kopf, rumpf);
    m.subject = decodeHeader(kopf.wert("subject"));
    m.from = decodeHeader(kopf.wert("from"));
    m.messageId = QString::fromLatin1(kopf.wert("message-id")).trimmed();
    QString datum = QString::fromLatin1(kopf.wert("date")).trimmed();
    // Takes off a trailing comment, so that "+0200 (CEST)" ends in "+0200" before the date is
    // parsed.
    datum.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)$")));
    m.date = QDateTime::fromString(datum, Qt::RFC2822Date);
    m.contentType = QString::fromLatin1(kopf.wert("content-type"));
    // A mail without a content type takes the second branch and is read as UTF-8 text.
    if (hauptwert(kopf.wert("content-type")).startsWith("multipart/")) {
        teileSammeln(kopf, rumpf, m.parts, 0);
    } else {
        const QByteArray daten = dekodieren(rumpf, kopf.wert("content-transfer-encoding"));
        m.body = text(daten, parameter(kopf.wert("content-type"), "charset"));
    }
    return m;
}

} // namespace mv::mail
