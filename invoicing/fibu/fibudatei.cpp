/*
 * Opens a file empty and unbuffered, encodes each text to Windows-1252 before it is written, and
 * expects a final schliessen, because the destructor also closes the file but reports no error.
 */
#include "invoicing/fibu/fibudatei.h"

#include "platform/text/win1252.h"
#include "platform/win/files.h"

namespace fibu {

FibuDatei::FibuDatei(const QString& pfad) : m_datei(mv::win::localPath(pfad))
{
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FibuDateiFehler(m_datei.errorString());
}

FibuDatei::~FibuDatei()
{
    if (m_datei.isOpen())
        m_datei.close();
}

void FibuDatei::schreiben(const QString& text)
{
    const QByteArray b = mv::text::toWin1252(text);
    // A write that takes only part of the bytes, as on a full disk, counts as failed.
    if (m_datei.write(b) != b.size())
        throw FibuDateiFehler(m_datei.errorString());
}

void FibuDatei::zeile(const QString& text)
{
    schreiben(text + QStringLiteral("\r\n"));
}

void FibuDatei::schliessen()
{
    if (!m_datei.flush())
        throw FibuDateiFehler(m_datei.errorString());
    m_datei.close();
    if (m_datei.error() != QFileDevice::NoError)
        throw FibuDateiFehler(m_datei.errorString());
}

} // namespace fibu
