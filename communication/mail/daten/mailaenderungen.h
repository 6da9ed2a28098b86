#pragma once
// The change notices of the e-mail area: a dispatch order of the outbox
// (MAILVERSAND) and a fetched read receipt (MAILVERSAND_LESEBESTAET), told
// by the outbox and receipt modules after their commits; the outbox and
// read-receipt windows reload on them.
#include <QString>

namespace aenderung {

struct MailVersand {
    static inline const QString Satzart = QStringLiteral("MAILVERSAND");
    int Nummer = 0;
    QString Schluessel() const { return QString::number(Nummer); }
    static MailVersand Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const MailVersand&) const = default;
};

struct Lesebestaetigung {
    static inline const QString Satzart = QStringLiteral("MAILVERSAND_LESEBESTAET");
    int Nummer = 0;
    QString Schluessel() const { return QString::number(Nummer); }
    static Lesebestaetigung Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Lesebestaetigung&) const = default;
};

} // namespace aenderung
