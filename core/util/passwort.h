#pragma once
// Scrambling of passwords that the program keeps in files and tables (the
// database password in Haupt.ini, the passwords of the e-mail accounts): a
// keyed byte stream followed by a 3-to-4 character coding into a printable
// alphabet. A keyed obfuscation, not a cipher: it keeps passwords from being
// read at a glance, nothing more.
#include <QByteArray>
#include <QString>
#include <cstdint>

// the key of the e-mail account passwords (table SYSTEM_EMAIL)
constexpr std::uint16_t EMail_Passwort_Schluessel = 0x5A3C;

// Texts are Windows-1252 byte strings; characters outside the code page
// become '?'.
QString _Passwort_Verschluesseln(const QString& klartext, std::uint16_t schluessel);
QString _Passwort_Entschluesseln(const QString& verschluesselt, std::uint16_t schluessel);

// the key of the Haupt.ini password: the low 16 bits of the installation number
inline std::uint16_t _Schluessel_Aus_KdNr(int kdNr) { return static_cast<std::uint16_t>(kdNr & 0xFFFF); }

// inner steps
QByteArray _Schluesselstrom_Verschluesseln(const QByteArray& daten, std::uint16_t schluessel);
QByteArray _Schluesselstrom_Entschluesseln(const QByteArray& daten, std::uint16_t schluessel);
QByteArray _Text_Kodieren_3zu4(const QByteArray& daten);
QByteArray _Text_Dekodieren_4zu3(const QByteArray& text);
// one group of 1 to 3 bytes -> 2 to 4 characters, and back (1 character -> nothing)
QByteArray _Gruppe_Kodieren(const QByteArray& gruppe);
QByteArray _Gruppe_Dekodieren(const QByteArray& gruppe);
