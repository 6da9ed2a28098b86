/*
 * Sends one stored mail to those of its recipients that have no dispatch date. Mail and recipient
 * list are read into memory in one short transaction, then the account is looked up, then each
 * recipient gets a transaction step of its own: lock the row, check the date, send, write the
 * date, commit. What was committed therefore stays when a later recipient fails. Counts and
 * messages gather in lauf, which is returned only if the run reaches its end.
 */
#include "communication/newsletter/daten/rundmailversand.h"

#include <QList>
#include <QRegularExpression>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/newsletter/daten/anrede.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

namespace {
// One open recipient row held in memory; Nummer is the key by which the row is locked and dated
// later.
struct TEmpfaenger {
    int Nummer = 0;
    QString Anrede, Name, Adresse;
};
} // namespace

TErgebnis<TRundmailLauf> _Rundmail_Versenden(T_dataPostausgang& Post, mv::db::Transaction* Ta, int EMail,
                                             const std::function<void(const QString&)>& Protokoll)
{
    // Protokoll may be empty, and calling an empty std::function throws, so the test sits here
    // once.
    auto protokoll = [&](const QString& z) {
        if (Protokoll)
            Protokoll(z);
    };
    QString betreff, nachricht;
    QStringList anhaenge;
    QList<TEmpfaenger> empfaenger;
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        auto m = abfrage(Ta, QStringLiteral("select BETREFF, NACHRICHT, ANHANGLISTE from EMAIL where NUMMER = :NR"),
                         {{QStringLiteral("NR"), EMail}});
        m->open();
        if (m->eof())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die E-Mail %1 ist nicht vorhanden.").arg(EMail));
        betreff = m->field(0).asString().trimmed();
        nachricht = m->field(1).asString();
        // The list holds one path a line. A run of line breaks counts as one separator, so
        // "a.pdf", two line breaks and "b.pdf" give two entries; lines of blanks are dropped.
        for (const QString& z : m->field(2).asString().split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                                             Qt::SkipEmptyParts))
            if (!z.trimmed().isEmpty())
                anhaenge << z.trimmed();
        m->close();
        auto q = abfrage(Ta, QStringLiteral("select NUMMER, ANREDE, NAME, EMAIL_ADRESSE from EMAIL_ADR_VERSAND where "
                                            "EMAILNUMMER = :NR and VERSANDDATUM is null order by NUMMER"),
                         {{QStringLiteral("NR"), EMail}});
        for (q->open(); !q->eof(); q->next())
            empfaenger << TEmpfaenger{q->field(0).asInteger(), q->field(1).asString(), q->field(2).asString(),
                                      q->field(3).asString().trimmed()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Lesen der E-Mail und ihrer Empfänger."), e);
    }
    TRundmailLauf lauf;
    // Nobody left to serve is a success with zero counts. This is decided before the account is
    // asked for, so a finished mail can be started again even without an account.
    if (empfaenger.isEmpty())
        return lauf;

    QStringList konten;
    int konto = 0;
    if (!Post._EMailKonten_Laden(QStringLiteral("Newsletter"), konten, konto) || konten.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Für den E-Mail-Typ \"Newsletter\" ist kein E-Mail-Konto hinterlegt."));
    // Without a usable account number the first entry is taken. Its number stands after the last
    // tab, so "Rundmail", a tab and "12" give 12.
    if (konto <= 0)
        konto = konten.first().section(QLatin1Char('\t'), -1).toInt();
    TEMailKontoDaten k;
    if (!Post._EMailKonto_Daten_Lesen(QStringLiteral("Newsletter"), konto, k) || k.Smtp.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das E-Mail-Konto für \"Newsletter\" ist unvollständig."));

    for (const TEmpfaenger& e : empfaenger) {
        // No lock is taken and no date written here, so the recipient stays open and is reported
        // again in the next run.
        if (!e.Adresse.contains(QLatin1Char('@'))) {
            ++lauf.Fehlgeschlagen;
            lauf.Meldungen << QStringLiteral("Ungültige E-Mail-Adresse: ") + e.Adresse;
            protokoll(lauf.Meldungen.last());
            continue;
        }
        // the recipient claimed for this run: its row locked (until its
        // dispatch date is committed) and still without a date; one held
        // or served by another run is left to that run. The date is read
        // after the lock: the row the lock met may have been dated and
        // committed by another run after this one read it.
        try {
            TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
            // The inner handler turns a lock conflict into a skip; another database error is
            // rethrown to the outer handler and ends the run.
            try {
                if (!wert(Ta, QStringLiteral("select NUMMER from EMAIL_ADR_VERSAND where NUMMER = :NR with lock"),
                          {{QStringLiteral("NR"), e.Nummer}})
                         .isValid()
                    || wert(Ta, QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where NUMMER = :NR and "
                                               "VERSANDDATUM is null"),
                            {{QStringLiteral("NR"), e.Nummer}})
                               .toInt()
                           == 0) {
                    ++lauf.Uebersprungen;
                    continue;
                }
            } catch (const mv::db::Error& ex) {
                if (!ex.isLockConflict())
                    throw;
                ++lauf.Uebersprungen;
                protokoll(QStringLiteral("Wird von einem anderen Lauf versandt: ") + e.Adresse);
                continue;
            }
            const QString zeile = _Anredezeile(e.Anrede, e.Name);
            const QString text = zeile.isEmpty() ? nachricht : zeile + QStringLiteral("\r\n\r\n") + nachricht;
            QString status;
            // On failure the loop moves on without festschreiben(), so the date stays null and a
            // later run tries this recipient again. Only the first line of status is kept, to have
            // one message line a recipient.
            if (!Post._EMail_Senden(k.Adresse, e.Adresse, betreff, text, anhaenge, k.Smtp, k.Port, k.Authentifizierung,
                                    k.Benutzer, k.Passwort, k.Antwortadresse, status)) {
                ++lauf.Fehlgeschlagen;
                lauf.Meldungen << e.Adresse + QStringLiteral(": ") + status.section(QStringLiteral("\r\n"), 0, 0);
                protokoll(lauf.Meldungen.last());
                continue;
            }
            ausfuehren(Ta, QStringLiteral("update EMAIL_ADR_VERSAND set VERSANDDATUM = current_timestamp where NUMMER = :NR"),
                       {{QStringLiteral("NR"), e.Nummer}});
            ta.festschreiben();
        } catch (const std::exception& ex) {
            // A failure here ends the run: going on without being able to record dates would leave
            // more sent mails looking unsent.
            return TErgebnis<>::Fehler(QStringLiteral("Das Versanddatum für %1 konnte nicht gespeichert werden.").arg(e.Adresse),
                                       ex);
        }
        // Counted after the commit, so Gesendet covers only recipients whose date is stored.
        ++lauf.Gesendet;
        protokoll(QStringLiteral("Gesendet an ") + e.Adresse);
    }
    return lauf;
}
