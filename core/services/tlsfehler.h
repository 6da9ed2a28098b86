#pragma once
// The refusal of an encrypted connection to a mail server in the user's
// words: what is wrong with the server's certificate (self-signed, of an
// unknown authority, expired, for another name, ...) and what to do about
// it, in place of the TLS library's English texts.
#include <QList>
#include <QSslError>
#include <QString>

namespace mv::mail {

// "Die verschlüsselte Verbindung zum <Dienst>-Server <host> ist
// fehlgeschlagen: <reasons>" and the remedy; `sonst` (the socket's own text)
// when the handshake named no error
QString tlsFehlertext(const QString& dienst, const QString& host, const QList<QSslError>& fehler, const QString& sonst);

} // namespace mv::mail
