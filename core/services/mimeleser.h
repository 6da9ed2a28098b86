#pragma once
// Reads a received mail (RFC 5322 with MIME): the decoded headers (encoded
// words of RFC 2047 in any charset Qt knows), the body of a single-part
// mail and the leaf parts of a multipart mail in their order, each decoded
// (base64, quoted-printable) and, for text, converted from its charset.
// A part is an attachment when its disposition says so or it names a file;
// the other text and message parts are text parts.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mv::mail {

struct MimePart {
    QString contentType;  // lower case, without parameters ("text/plain")
    bool attachment = false;
    QString fileName;     // as the mail names it (not a safe path!)
    QByteArray data;      // decoded
    QString text;         // for text parts: the decoded text
};

struct MimeMail {
    QString subject;
    QString from;          // as the mail gives it ("Name <a@b>")
    QString messageId;     // with its angle brackets
    QDateTime date;        // invalid when missing or unreadable
    QString contentType;   // the whole header value
    QString body;          // text of a single-part mail; empty for multipart
    QList<MimePart> parts; // leaf parts of a multipart mail
};

MimeMail readMime(const QByteArray& raw);

// a header value with its encoded words decoded
QString decodeHeader(const QByteArray& value);

} // namespace mv::mail
