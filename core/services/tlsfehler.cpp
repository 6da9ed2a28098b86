/*
 * Turns the errors of a failed TLS handshake into one German message for the user. Each error is
 * translated on its own, repeated reasons are dropped, and the rest follow a sentence that names
 * the service and the host. A flag gathered over the whole list decides whether instructions for
 * trusting the certificate are added. No state is kept between calls.
 */
#include "core/services/tlsfehler.h"

#include <QStringList>

namespace mv::mail {

namespace {

// one reason in German; `zertifikat` is set when trusting the server's own
// certificate (or its authority) would help
QString grund(const QSslError& e, bool& zertifikat)
{
    // The flag is only ever set, never cleared, so one trust problem in the list is enough to
    // bring the hint. Expiry, a wrong host name or a revocation leave it alone, because trusting
    // the certificate would not cure them.
    switch (e.error()) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
        zertifikat = true;
        return QStringLiteral("Das Zertifikat des Servers ist selbst ausgestellt (selbst signiert) und wird nicht als "
                              "vertrauenswürdig anerkannt.");
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateRejected:
        zertifikat = true;
        return QStringLiteral("Das Zertifikat des Servers stammt von einer Zertifizierungsstelle, der dieser "
                              "Rechner nicht vertraut.");
    case QSslError::CertificateExpired:
        return QStringLiteral("Das Zertifikat des Servers ist abgelaufen.");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("Das Zertifikat des Servers ist noch nicht gültig (Datum und Uhrzeit des Rechners "
                              "prüfen).");
    case QSslError::HostNameMismatch:
        return QStringLiteral("Das Zertifikat des Servers gilt nicht für diesen Servernamen (im Mailkonto den Namen "
                              "eintragen, auf den das Zertifikat ausgestellt ist).");
    case QSslError::CertificateRevoked:
        return QStringLiteral("Das Zertifikat des Servers wurde zurückgezogen.");
    // The empty text tells the caller to skip this entry.
    case QSslError::NoError:
        return QString();
    default:
        // The library's text is filled in last, so a percent sign in it is not taken for a
        // placeholder.
        return QStringLiteral("Das Zertifikat des Servers ist ungültig (Fehler %1: %2).")
            .arg(int(e.error()))
            .arg(e.errorString());
    }
}

} // namespace

QString tlsFehlertext(const QString& dienst, const QString& host, const QList<QSslError>& fehler, const QString& sonst)
{
    QStringList texte;
    bool zertifikat = false;
    for (const QSslError& e : fehler) {
        const QString t = grund(e, zertifikat);
        // One untrusted chain often gives several errors with the same sentence, such as a missing
        // local issuer and an unverified first certificate. The user sees it once.
        if (!t.isEmpty() && !texte.contains(t))
            texte << t;
    }
    // Reached when the list is empty or holds only NoError; the caller's own text then gives the
    // reason.
    if (texte.isEmpty())
        texte << sonst;
    // Both values go in with one arg() call, so a "%1" inside the host name stays as it is.
    QString text = QStringLiteral("Die verschlüsselte Verbindung zum %1-Server %2 ist fehlgeschlagen: ").arg(dienst, host)
                   + texte.join(QLatin1Char(' '));
    if (zertifikat)
        text += QStringLiteral("\r\nUm dem eigenen Zertifikat der Firma (oder ihrer Zertifizierungsstelle) zu "
                               "vertrauen, tragen Sie die Datei des Zertifikats (PEM) in Haupt.ini im Abschnitt "
                               "[EMAIL] unter ZERTIFIKATE ein (z. B. ZERTIFIKATE=/etc/moltrevo/mailserver.pem) und "
                               "starten das Programm (oder den E-Mail-Versanddienst) neu.");
    return text;
}

} // namespace mv::mail
