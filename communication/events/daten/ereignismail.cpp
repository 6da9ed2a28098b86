// Sending the e-mail of an e-mail reaction: through the default account of
// the mail type "Ereignis" of the e-mail accounts, else as a draft in the
// user's mail program. Attachments are regular files only.
#include <QFileInfo>

#include "communication/events/daten/dataereig.h"
#include "communication/mail/daten/datapostausgang.h"
#include "core/services/mailprogramm.h"

namespace {

const QString kFehler = QStringLiteral("Fehler beim Erstellen des E-Mails!");

// the default account of the type, else its first; 0 when it has none
int ereignisKonto(T_dataPostausgang* post)
{
    QStringList konten;
    int standard = 0;
    if (!post->_EMailKonten_Laden(QStringLiteral("Ereignis"), konten, standard))
        return 0;
    if (standard > 0)
        return standard;
    return konten.isEmpty() ? 0 : konten.first().section(QLatin1Char('\t'), -1).toInt();
}

} // namespace

TErgebnis<> T_dataEreig::_EMail_Senden(const TEreignisEMail& EMail, QStringList& Warnungen)
{
    Warnungen.clear();
    QStringList anhaenge;
    for (const QString& a : EMail.Anhaenge) {
        const QFileInfo f(a);
        if (f.isFile() && f.isReadable())
            anhaenge << f.absoluteFilePath();
        else
            Warnungen << QStringLiteral("Die Datei ") + a + QStringLiteral("\r\nkonnte nicht an das E-Mail angehängt werden!");
    }
    if (EMail.Empfaenger.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen E-Mail-Empfänger an."));
    T_dataPostausgang* post = _dataPostausgang();
    if (const int konto = post ? ereignisKonto(post) : 0; konto > 0) {
        TEMailKontoDaten k;
        if (!post->_EMailKonto_Daten_Lesen(QStringLiteral("Ereignis"), konto, k))
            return TErgebnis<>::Fehler(kFehler);
        QString status;
        if (post->_EMail_Senden(k.Adresse, EMail.Empfaenger.trimmed(), EMail.Betreff, EMail.Text, anhaenge, k.Smtp, k.Port,
                                k.Authentifizierung, k.Benutzer, k.Passwort, k.Antwortadresse, status))
            return TErgebnis<>();
        return TErgebnis<>::Abgelehnt(kFehler + QStringLiteral("\r\n\r\n") + status);
    }
    // no account for events: the draft in the user's mail program
    TMailEntwurf e;
    e.Empfaenger = EMail.Empfaenger.trimmed();
    e.Betreff = EMail.Betreff;
    e.Text = EMail.Text;
    e.Anhaenge = anhaenge;
    if (_Mailentwurf_Oeffnen(e) == Mail_Erfolg)
        return TErgebnis<>();
    return TErgebnis<>::Abgelehnt(kFehler);
}
