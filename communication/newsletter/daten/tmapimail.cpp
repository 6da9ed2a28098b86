/*
 * Turns the fields and lists of one mail into a draft and opens it in the desktop's mail program;
 * Send() builds the draft anew on each call and keeps result and exit code for later questions.
 */
#include "communication/newsletter/daten/tmapimail.h"

#include <QFileInfo>

#include "core/services/mailprogramm.h"

TMAPIMail::TMAPIMail(QObject* owner) : QObject(owner) {}

TMailEntwurf TMAPIMail::Entwurf() const
{
    TMailEntwurf e;
    e.Betreff = Subject;
    e.Text = Body;
    e.Absender = SenderAddress;
    e.AbsenderName = SenderName.isEmpty() ? SenderAddress : SenderName;
    QStringList an;
    // The prefix is cut off by its length, 4 for "BCC:" and 3 for "CC:"; blank lines are left out.
    for (const QString& zeile : Recipients) {
        const QString z = zeile.trimmed();
        if (z.startsWith(QLatin1String("BCC:"), Qt::CaseInsensitive))
            e.Blindkopie << z.mid(4).trimmed();
        else if (z.startsWith(QLatin1String("CC:"), Qt::CaseInsensitive))
            e.Kopie << z.mid(3).trimmed();
        else if (!z.isEmpty())
            an << z;
    }
    e.Empfaenger = an.join(QLatin1Char(','));
    // Relative paths are resolved against this process's current directory, which the mail program
    // need not share.
    for (const QString& a : Attachments)
        if (!a.trimmed().isEmpty())
            e.Anhaenge << QFileInfo(a.trimmed()).absoluteFilePath();
    return e;
}

bool TMAPIMail::Send()
{
    m_ergebnis = _Mailentwurf_Oeffnen(Entwurf(), &m_rueckgabe);
    return m_ergebnis == Mail_Erfolg;
}
