// The SMTP dispatch of the outbox module: the batch of orders and the
// single mail.
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "communication/mail/daten/datapostausgang.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/archiveingang.h"
#include "core/services/smtp.h"
#include "core/services/mailpasswoerter.h"
#include "core/util/passwort.h"
#include "core/util/pfadpruefung.h"
#include "platform/db/query.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

// One row of MAILVERSAND copied into memory, so that the reading transaction can end before the
// first mail goes out. sendeEinen checks just ERLEDIGT and VERSAND_ART again under the lock;
// addresses, subject and text are sent as they were read here.
struct T_dataPostausgang::Auftrag {
    int Nummer = 0;
    int Belegnummer = 0;
    int Konto = 0;
    QString Adresse, Belegart, Absender, Betreff, Nachricht, EMailNummer, Kopie, Blindkopie, Lesebestaetigung;
};

namespace {

QString versandZeit()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// TLS from the start on 465; on 25 encrypted when the server offers it
// (a login is never sent in the clear); on every other port STARTTLS required
mv::mail::SmtpSettings verbindung(const QString& Host, int Port, bool Auth, const QString& Benutzer,
                                  const QString& Passwort, int Timeout, const QList<QSslCertificate>& Zertifikate)
{
    mv::mail::SmtpSettings s;
    s.host = Host;
    // A missing port arrives as 0 or -1 and becomes 25. The security is then chosen from s.port,
    // not from Port, so the fallback counts: -1 gives 25 and Auto, 465 gives Tls, 587 gives
    // StartTls.
    s.port = Port > 0 ? Port : 25;
    s.security = s.port == 465  ? mv::mail::SmtpSecurity::Tls
                 : s.port == 25 ? mv::mail::SmtpSecurity::Auto
                                : mv::mail::SmtpSecurity::StartTls;
    s.authenticate = Auth;
    // Without a login the credentials stay out of the settings, even when the account has some
    // stored.
    s.user = Auth ? Benutzer : QString();
    s.password = Auth ? Passwort : QString();
    s.connectTimeoutMs = Timeout;
    s.caCertificates = Zertifikate;
    return s;
}

// Valid means at least one address, and an '@' in each; nothing more is checked. An empty list is
// invalid, so callers with an optional field such as the copy test for empty first.
bool adressenGueltig(const QString& Liste)
{
    const QStringList a = mv::mail::addressList(Liste);
    if (a.isEmpty())
        return false;
    for (const QString& s : a) {
        if (!s.contains(QLatin1Char('@')))
            return false;
    }
    return true;
}

} // namespace

void T_dataPostausgang::status(const QString& Zeile, bool Fehler)
{
    // New lines go to the front: the joined status reads from the newest entry down to the oldest,
    // and an error added last stands at the top.
    m_status.prepend(QStringLiteral("[") + versandZeit() + (Fehler ? QStringLiteral("] FEHLER: ") : QStringLiteral("] STATUS: "))
                     + Zeile.trimmed());
}

// the server dialogue as status lines: no login step, no credentials
void T_dataPostausgang::statusAusProtokoll(const QStringList& Transkript)
{
    for (const QString& z : Transkript) {
        // The first three characters of a transcript line are cut off before the tests, so that a
        // server reply begins with its code. 334 is the login challenge and 235 the accepted
        // login. The AUTH test looks anywhere in the line, so the server's list of login methods
        // is dropped too.
        const QString t = z.mid(3).trimmed();
        if (t.contains(QLatin1String("AUTH"), Qt::CaseInsensitive) || t.contains(QLatin1String("***"))
            || t.startsWith(QLatin1String("334")) || t.startsWith(QLatin1String("235")))
            continue;
        status(t);
    }
}

// Works in three phases: read the open orders in one short transaction, check the addresses of all
// of them, then hand them one by one to sendeEinen, which commits each order on its own. A fault
// in the first two phases returns before anything is sent; later faults appear just in the
// counters of the result.
TErgebnis<TVersandLauf> T_dataPostausgang::_EMails_Versenden(const QString& Belegart, const QList<int>& Nummern,
                                                            int Prioritaet, const QString& VersandArt,
                                                            const std::function<void(int, int)>& Fortschritt)
{
    // sendeEinen clears the status again for each order, so after a batch it holds the lines of
    // the last order. The earlier ones are found in MAILVERSAND_PROTOKOLL.
    m_status.clear();
    TVersandLauf lauf;
    // Without this return the statement would contain "in ()", which is not valid SQL.
    if (Nummern.isEmpty())
        return lauf;
    QStringList liste;
    // The numbers are written straight into the statement because the list has no fixed length for
    // placeholders; as they are ints, they need no quoting.
    for (int n : Nummern)
        liste << QString::number(n);
    // Orders already done, or meant for another kind of dispatch, drop out here without a message.
    // They are counted as skipped after the loop.
    QString sql = QStringLiteral("select NUMMER, EMAIL_ADRESSE, BELEGART, BELEGNUMMER, EMAIL_ADRESSE_ABSENDER, BETREFF, "
                                 "NACHRICHT, NUMMER_EMAILKONTO, EMAIL_NUMMER, EMAIL_ADRESSE_CC, EMAIL_ADRESSE_BCC, "
                                 "LESEBESTAETIGUNG_ANGEFORDERT from MAILVERSAND where NUMMER in (")
                  + liste.join(QLatin1Char(',')) + QStringLiteral(") and ERLEDIGT = 'N' and VERSAND_ART = :ART");
    QVariantMap werte{{QStringLiteral("ART"), VersandArt.trimmed().toUpper()}};
    // Belegart_Rechnungen stands for two stored types, outgoing invoices and outgoing correction
    // invoices, and so needs its own condition. An empty Belegart sets no filter.
    if (Belegart == Belegart_Rechnungen) {
        sql += QStringLiteral(" and BELEGART in ('Rechnung Ausgang', 'Korrekturrechnung Ausgang')");
    } else if (!Belegart.isEmpty()) {
        sql += QStringLiteral(" and BELEGART = :BELEGART");
        werte.insert(QStringLiteral("BELEGART"), Belegart);
    }
    // Lowest PRIORITAET first and, within it, the highest number first: orders 7 and 9 with
    // priority 1 and order 12 with priority 2 go out as 9, 7, 12.
    sql += QStringLiteral(" order by PRIORITAET, NUMMER desc");
    QList<Auftrag> auftraege;
    try {
        // Committed as soon as the rows are copied, so this transaction does not stay open while
        // the mail servers answer.
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, sql, werte);
        q->open();
        while (!q->eof()) {
            Auftrag a;
            a.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            a.Belegnummer = q->fieldByName(QStringLiteral("BELEGNUMMER")).asInteger();
            a.Konto = q->fieldByName(QStringLiteral("NUMMER_EMAILKONTO")).asInteger();
            a.Adresse = q->fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString().trimmed();
            a.Belegart = q->fieldByName(QStringLiteral("BELEGART")).asString();
            a.Absender = q->fieldByName(QStringLiteral("EMAIL_ADRESSE_ABSENDER")).asString().trimmed();
            a.Betreff = q->fieldByName(QStringLiteral("BETREFF")).asString();
            a.Nachricht = q->fieldByName(QStringLiteral("NACHRICHT")).asString();
            a.EMailNummer = q->fieldByName(QStringLiteral("EMAIL_NUMMER")).asString().trimmed();
            a.Kopie = q->fieldByName(QStringLiteral("EMAIL_ADRESSE_CC")).asString().trimmed();
            a.Blindkopie = q->fieldByName(QStringLiteral("EMAIL_ADRESSE_BCC")).asString().trimmed();
            a.Lesebestaetigung = q->fieldByName(QStringLiteral("LESEBESTAETIGUNG_ANGEFORDERT")).asString();
            auftraege << a;
            q->next();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der zu versendenden E-Mails."), e);
    }

    // The faults of all orders are gathered before anything is refused, so the user sees them
    // together instead of one per attempt.
    QStringList ungueltig;
    for (const Auftrag& a : auftraege) {
        if (!adressenGueltig(a.Adresse))
            ungueltig << QStringLiteral("Belegnummer ") + QString::number(a.Belegnummer)
                             + QStringLiteral(": Die angegebene Empfänger-E-Mail-Adresse '") + a.Adresse
                             + QStringLiteral("' ist ungültig.");
        // The sender is tested as one string for an '@', not split into a list as the recipients
        // are.
        if (!a.Absender.contains(QLatin1Char('@')))
            ungueltig << QStringLiteral("Belegnummer ") + QString::number(a.Belegnummer)
                             + QStringLiteral(": Die angegebene Absender-E-Mail-Adresse '") + a.Absender
                             + QStringLiteral("' ist ungültig.");
        // Copy and blind copy are optional: empty passes, but a filled field must meet the same
        // rule as the recipient.
        for (const QString& liste2 : {a.Kopie, a.Blindkopie}) {
            if (!liste2.isEmpty() && !adressenGueltig(liste2))
                ungueltig << QStringLiteral("Belegnummer ") + QString::number(a.Belegnummer)
                                 + QStringLiteral(": Die angegebene Kopie-E-Mail-Adresse '") + liste2
                                 + QStringLiteral("' ist ungültig.");
        }
    }
    // One bad address refuses the whole batch, including the orders that are in order. No order
    // has been locked or changed at this point.
    if (!ungueltig.isEmpty())
        return TErgebnis<>::Abgelehnt(ungueltig.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")
                                      + QStringLiteral("Bitte überprüfen Sie die angegebenen E-Mail-Adresse(n)."));

    for (int i = 0; i < auftraege.size(); ++i) {
        // Told before the order is sent, counting from 1 and against the orders found, not the
        // numbers asked for: the first of three reports 1 and 3.
        if (Fortschritt)
            Fortschritt(i + 1, int(auftraege.size()));
        // The kind of dispatch is normalised just as for the query above, because sendeEinen
        // compares it with the row once more. A std::exception in one order is caught there, so
        // the next one still gets its turn.
        sendeEinen(auftraege[i], VersandArt.trimmed().toUpper(), Prioritaet, lauf);
    }
    // Five numbers asked for and three rows found add 2 to those sendeEinen skipped itself. A
    // number given twice yields one row, so its repetition counts as skipped too.
    lauf.Uebersprungen += int(Nummern.size() - auftraege.size());
    return lauf;
}

// Locks the order, gathers account and attachments, sends, and logs the outcome. A mail that
// reaches the handover uses two transactions: the first ends in beforeData, the second records the
// result. If it fails earlier, lock and result share the first one.
void T_dataPostausgang::sendeEinen(const Auftrag& a, const QString& VersandArt, int Prioritaet, TVersandLauf& Lauf)
{
    m_status.clear();
    // the order's state committed before DATA ("being handed over"): from
    // then on the order is never sent again without a look by a user
    bool uebergeben = false;
    // Adds a log row within the transaction open at the time, so it lasts only if that one is
    // committed. The states used below are -1 for started, 15 for unknown, 20 for sent and 30 for
    // failed; 20 alone sets VERSENDET to 'J' and fills the date.
    auto protokoll = [&](const QString& text, int st) {
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into MAILVERSAND_PROTOKOLL (NUMMER, NUMMER_MAILVERSAND, STATUS, PROTOKOLL, "
                                  "VERSENDET, VERSANDDATUM) values (next value for GEN_MAILVERSAND_PROTOKOLL_ID, "
                                  ":NR, :STATUS, :TEXT, :VERSENDET, :DATUM)"),
                   {{QStringLiteral("NR"), a.Nummer},
                    {QStringLiteral("STATUS"), st},
                    {QStringLiteral("TEXT"), text},
                    {QStringLiteral("VERSENDET"), st == 20 ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("DATUM"), st == 20 ? QVariant(QDateTime::currentDateTime()) : QVariant()}});
    };
    try {
        // Optional because beforeData must end this transaction in the middle of the sending, and
        // a second one is then put in its place.
        std::optional<TransaktionsWaechter> ta;
        ta.emplace(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // claimed: another workstation or the service sending it holds the row
        // (its state read after the lock: the row the lock met may have been
        // sent and committed by the other sender after this one read it)
        QVariant frei;
        try {
            // An invalid value has one meaning for what follows: leave this order alone. It
            // results from a deleted row, from a failed recheck or from an exception.
            frei = wert(ta_Exec, QStringLiteral("select NUMMER from MAILVERSAND where NUMMER = :NR with lock"),
                        {{QStringLiteral("NR"), a.Nummer}});
            if (frei.isValid()
                && wert(ta_Exec,
                        QStringLiteral("select count(*) from MAILVERSAND where NUMMER = :NR and ERLEDIGT = 'N' and "
                                       "VERSAND_ART = :ART"),
                        {{QStringLiteral("NR"), a.Nummer}, {QStringLiteral("ART"), VersandArt}})
                           .toInt()
                       == 0)
                frei = QVariant();
        } catch (const std::exception&) {
            // An error while locking, such as a conflict with another sender, skips the order and
            // does not count as a failed dispatch.
            frei = QVariant();
        }
        if (!frei.isValid()) {
            ++Lauf.Uebersprungen;
            return;
        }
        // Written after the claim, so skipped orders leave no log row. It is committed together
        // with the handover, or with the result if there is no handover.
        protokoll(QStringLiteral("[") + versandZeit() + QStringLiteral("] E-Mail-Versand gestartet an '") + a.Adresse
                      + QStringLiteral("' von Anwender ") + Anmeldename + QStringLiteral("."),
                  -1);

        // the order's own account
        TEMailKontoDaten k;
        // A missing account is not reported at once but after the attachments, so that one log
        // entry names all the reasons.
        bool kontoDa = false;
        {
            auto q = abfrage(ta_Exec, QStringLiteral("select * from SYSTEM_EMAIL where NUMMER = :NR"),
                             {{QStringLiteral("NR"), a.Konto}});
            q->open();
            if (!q->eof()) {
                kontoDa = true;
                k.Smtp = q->fieldByName(QStringLiteral("EMAIL_SMTP")).asString().trimmed();
                // NULL becomes -1, which verbindung turns into port 25.
                k.Port = q->fieldByName(QStringLiteral("EMAIL_SMTP_PORT")).isNull()
                             ? -1
                             : q->fieldByName(QStringLiteral("EMAIL_SMTP_PORT")).asInteger();
                k.Benutzer = q->fieldByName(QStringLiteral("EMAIL_BENUTZERNAME")).asString();
                // The password comes from mailpasswoerter by account number, not from the row
                // being read here.
                k.Passwort = mailpasswoerter::passwort(a.Konto);
                k.Authentifizierung =
                    q->fieldByName(QStringLiteral("EMAIL_AUTHENTIFIZIERUNG")).asString().trimmed().toUpper() == QLatin1String("J");
                k.Antwortadresse = q->fieldByName(QStringLiteral("EMAIL_ANTWORTADRESSE")).asString().trimmed();
            }
            q->close();
        }
        // its attachments: a missing file fails the order
        QStringList anhaenge;
        {
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select ANHANG_PFAD, ANHANG_DATEI from MAILVERSAND_ANHANG where "
                                            "NUMMER_MAILVERSAND = :NR order by NUMMER"),
                             {{QStringLiteral("NR"), a.Nummer}});
            q->open();
            while (!q->eof()) {
                QString ordner = q->fieldByName(QStringLiteral("ANHANG_PFAD")).asString().trimmed();
                // Both the stored folder and AblageClient are brought to forward slashes,
                // otherwise the prefix comparison below would miss paths written with backslashes.
                ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
                if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
                    ordner += QLatin1Char('/');
                QString pfad = ordner + q->fieldByName(QStringLiteral("ANHANG_DATEI")).asString().trimmed();
                const QString client = QString(AblageClient).replace(QLatin1Char('\\'), QLatin1Char('/'));
                // Exchanges the workstation's view of the filing folder for the service's: with
                // AblageClient "M:\Mail\" and AblageDienst "/srv/mail/", "M:/Mail/4711/a.pdf"
                // becomes "/srv/mail/4711/a.pdf". The comparison is case-sensitive, and with
                // either setting empty the path stays as it is.
                if (!client.isEmpty() && !AblageDienst.isEmpty() && pfad.startsWith(client))
                    pfad = QString(AblageDienst).replace(QLatin1Char('\\'), QLatin1Char('/')) + pfad.mid(client.size());
                anhaenge << mv::win::localPath(pfad);
                q->next();
            }
            q->close();
        }
        int fehler = 0;
        bool endgueltig = false;  // sending again as it is fails again
        // read here, below the attachment folders, without following a link
        QList<QPair<QString, QByteArray>> inhalte;
        const QStringList wurzeln = anhangWurzeln();
        // The loop goes on after a fault, so the log lists each attachment that stands in the way.
        for (const QString& d : anhaenge) {
            QByteArray inhalt;
            QString grund;
            // exists() is also false for a link whose target is gone. Such a link is not reported
            // as missing here but goes on to the two stricter checks.
            if (!QFileInfo::exists(d) && !QFileInfo(d).isSymLink()) {
                status(QStringLiteral("Der Anhang \"") + d + QStringLiteral("\" ist nicht vorhanden."), true);
                // A missing file may turn up later, so endgueltig stays false and the order keeps
                // its release. The two refusals below set it, because the same path would be
                // refused again.
                ++fehler;
            } else if (geheimeDatei(d)) {
                status(QStringLiteral("Der Anhang \"") + d
                           + QStringLiteral("\" wird nicht versendet: Einstellungen und Passwörter werden nie "
                                            "angehängt."),
                       true);
                ++fehler;
                endgueltig = true;
            } else if (!pfadpruefung::dateiLesen(d, wurzeln, inhalt, &grund)) {
                status(QStringLiteral("Der Anhang \"") + d
                           + QStringLiteral("\" wird nicht versendet: Anhänge werden nur aus den Ablageordnern für "
                                            "E-Mail-Anlagen gelesen. ")
                           + grund,
                       true);
                ++fehler;
                endgueltig = true;
            } else {
                // The content is held in memory from here on: the bytes that passed the check are
                // the ones sent, even if the file changes meanwhile. The recipient sees the file
                // name without its folder.
                inhalte.append({QFileInfo(d).fileName(), inhalt});
            }
        }
        if (!kontoDa) {
            status(QStringLiteral("Das E-Mail-Konto ") + QString::number(a.Konto) + QStringLiteral(" ist nicht vorhanden."),
                   true);
            ++fehler;
        }
        bool unbekannt = false;  // handed over, the server's answer missing
        // With any fault so far no connection is opened, and the order goes straight to the
        // failure entry.
        if (!fehler) {
            mv::mail::MailMessage m;
            m.from = a.Absender;
            m.to = a.Adresse;
            m.cc = a.Kopie;
            m.bcc = a.Blindkopie;
            m.subject = a.Betreff + QLatin1Char(' ') + a.EMailNummer;
            m.body = a.Nachricht;
            m.attachmentData = inhalte;
            m.priority = Prioritaet;
            m.replyTo = k.Antwortadresse;
            // A read receipt needs both the general permission and the order's own 'J'. It is
            // directed to the account's reply address, not to the sender address of the order.
            if (lesebestaetigungErlaubt()
                && a.Lesebestaetigung == QLatin1String("J"))
                m.dispositionNotificationTo = k.Antwortadresse;
            mv::mail::SmtpSettings einst = verbindung(k.Smtp, k.Port, k.Authentifizierung, k.Benutzer, k.Passwort,
                                                      VerbindungsTimeout, Zertifikate);
            einst.commandTimeoutMs = AntwortTimeout;
            einst.dataEndTimeoutMs = DatenEndeTimeout;
            mv::mail::SmtpClient c(einst);
            // The order inside matters. uebergeben is set after the commit, so a failed commit
            // still counts as not handed over, and the reset makes room for the second
            // transaction. The commit also gives up the row lock; from then on ERLEDIGT = 'J'
            // keeps other senders away, since their recheck looks for 'N'.
            c.beforeData = [&] {
                try {
                    ausfuehren(ta_Exec,
                               QStringLiteral("update MAILVERSAND set STATUS = 15, ERLEDIGT = 'J' where NUMMER = :NR"),
                               {{QStringLiteral("NR"), a.Nummer}});
                    ta->melden(aenderung::MailVersand{a.Nummer});
                    ta->festschreiben();
                    uebergeben = true;
                    ta.reset();
                    return true;
                } catch (const std::exception& e) {
                    // The database error is kept as a status line and answered with false, so its
                    // text reaches the log of this order.
                    status(fehlerText(e), true);
                    return false;
                }
            };
            const bool ok = c.send(m);
            statusAusProtokoll(c.transcript());
            if (!ok) {
                status(c.errorText(), true);
                ++fehler;
                unbekannt = c.deliveryUnknown();
                // Overwriting is harmless here: endgueltig is set above only together with a
                // fault, and then this block is not entered.
                endgueltig = c.permanentlyRejected();
            }
        }
        // Empty only if beforeData has committed. Otherwise the first transaction is still open
        // and takes the result as well.
        if (!ta)
            ta.emplace(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Done after a successful dispatch only, and for the first attachment alone: its bare file
        // name is looked up in the inbox folder named by DIR_USER.
        if (!fehler && !anhaenge.isEmpty() && !Ini_Datei.isEmpty()) {
            // the archive inbox's marker of the sent document goes
            const QString eingang = mv::win::IniFile(Ini_Datei)
                                        .readString(QStringLiteral("DMS_DOKUMENTENEINGANG"), QStringLiteral("DIR_USER"),
                                                    QString())
                                        .trimmed();
            if (!eingang.isEmpty())
                archiveingang::markerEntfernen(archiveingang::markerDatei(
                    mv::win::localPath(eingang) + QLatin1Char('/') + QFileInfo(anhaenge.first()).fileName()));
        }
        const QString liste = m_status.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // Must be tested before fehler, which is also set when the answer is missing; the other
        // way round such an order would be logged as an ordinary failure.
        if (unbekannt) {
            // the order keeps its state 15: a user checks and opens it again
            protokoll(QStringLiteral("[") + versandZeit()
                          + QStringLiteral("] E-Mail übergeben, die Bestätigung des Servers fehlt: Versand unbekannt, "
                                           "bitte prüfen. Der Versandauftrag wird nicht erneut gesendet.\r\n")
                          + liste,
                      15);
        } else if (fehler) {
            protokoll(QStringLiteral("[") + versandZeit() + QStringLiteral("] Versandauftrag nach fehl")
                          + QStringLiteral("geschlagenem E-Mail-Versand nicht auf ERLEDIGT gesetzt.\r\n")
                          + (endgueltig ? QStringLiteral("Dauerhaft abgelehnt: die Versandfreigabe ist zurückgenommen, "
                                                         "nach einer Korrektur bitte erneut freigeben.\r\n")
                                        : QString())
                          + liste,
                      30);
            // Taking the release back keeps an order that cannot succeed unchanged from standing
            // there as released. After a passing fault, such as a missing attachment, the release
            // remains.
            if (endgueltig)
                ausfuehren(ta_Exec, QStringLiteral("update MAILVERSAND set FREIGABE_VERSAND = 'N' where NUMMER = :NR"),
                           {{QStringLiteral("NR"), a.Nummer}});
        } else {
            protokoll(QStringLiteral("[") + versandZeit() + QStringLiteral("] Versandauftrag nach erfolg")
                          + QStringLiteral("reichem E-Mail-Versand auf ERLEDIGT gesetzt.\r\n") + liste,
                      20);
        }
        ta->melden(aenderung::MailVersand{a.Nummer});
        ta->festschreiben();
        // Counted after the commit, so an order whose commit throws is counted once, in the
        // handler below. An unknown outcome has fehler set and so counts as failed.
        if (fehler)
            ++Lauf.Fehlgeschlagen;
        else
            ++Lauf.Gesendet;
    } catch (const std::exception& e) {
        status(fehlerText(e), true);
        // The transaction guard is local to the try block and already destroyed when this handler
        // runs, so the failure entry does not depend on the broken transaction.
        ++Lauf.Fehlgeschlagen;
        // once handed over, the order keeps its state: never marked to send again
        if (!uebergeben)
            _Protokoll_Schreiben(a.Nummer,
                                 QStringLiteral("[") + versandZeit() + QStringLiteral("] Versandauftrag nach fehl")
                                     + QStringLiteral("geschlagenem E-Mail-Versand nicht auf ERLEDIGT gesetzt.\r\n")
                                     + m_status.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                 30);
    }
}

QStringList T_dataPostausgang::anhangWurzeln()
{
    // A list set by the caller replaces the one from the ini file completely, even when it is
    // empty.
    if (AnhangWurzeln)
        return *AnhangWurzeln;
    // the program: the folders of the installation's Haupt.ini, never a row
    // (any login may change the central filing folder of the settings)
    QStringList w;
    if (Ini_Datei.isEmpty())
        return w;
    const QString basis = QFileInfo(Ini_Datei).absolutePath();
    // Several folders are separated by semicolons; blanks around them are dropped and empty
    // entries ignored, so "Anlagen; ;Scans" gives two. The folder of the ini file serves as the
    // base for resolving them.
    for (const QString& o : mv::win::IniFile(Ini_Datei)
                                .readString(QStringLiteral("EMAIL"), QStringLiteral("ANHANG_ORDNER"), QString())
                                .split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!o.trimmed().isEmpty())
            w << pfadpruefung::sauber(mv::win::localPath(o.trimmed(), basis), basis);
    return w;
}

// Tests in two ways: the settings folder by comparing cleaned paths, which covers everything below
// it, and single files by gleicheDatei, as these can lie anywhere.
bool T_dataPostausgang::geheimeDatei(const QString& Pfad) const
{
    // the program's settings and secrets folder (the user's fallback store of
    // the mail passwords lies there), and the files of the sender itself
    const QString einstellungen =
        pfadpruefung::sauber(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/moltrevo"));
    const QString pfad = pfadpruefung::sauber(Pfad);
    // The added '/' limits the match to real contents: for a folder ".../abc" the file ".../abc/x"
    // matches, ".../abcd/x" does not.
    if (pfad == einstellungen || pfad.startsWith(einstellungen + QLatin1Char('/')))
        return true;
    QStringList eigene = EigeneDateien;
    const QString ersatz = mailpasswoerter::ersatzdatei();
    // The key file's place is derived from that of the fallback store, so both are covered
    // wherever the store lies. Unset names are passed over in the loop.
    eigene << ersatz << mailpasswoerter::schluesseldatei(ersatz) << Ini_Datei;
    for (const QString& e : eigene)
        if (!e.isEmpty() && pfadpruefung::gleicheDatei(Pfad, e))
            return true;
    return false;
}

// Sends one mail entirely from its arguments: it reads no order, locks nothing and writes no log
// row. The caller learns the outcome from the return value and Status, which is filled on success
// too.
bool T_dataPostausgang::_EMail_Senden(const QString& Absender, const QString& Empfaenger, const QString& Betreff,
                                      const QString& Nachricht, const QStringList& Anhaenge, const QString& Host,
                                      int Port, bool Authentifizierung, const QString& Benutzer,
                                      const QString& Passwort, const QString& Antwortadresse, QString& Status)
{
    m_status.clear();
    Status.clear();
    mv::mail::MailMessage m;
    m.from = Absender;
    m.to = Empfaenger;
    m.subject = Betreff;
    m.body = Nachricht;
    for (const QString& d : Anhaenge) {
        if (QFileInfo(d).isFile())
            m.attachments << d;
    }
    m.replyTo = Antwortadresse;
    // sent while the user waits (account test, forwarding): a silent server
    // is given up after half a minute; the confirmation of the mail itself
    // is awaited as long as a server may take for it
    mv::mail::SmtpSettings einst = verbindung(Host, Port, Authentifizierung, Benutzer, Passwort, EinzelTimeout, Zertifikate);
    // The value is in milliseconds and is capped, never raised: 120000 becomes 30000, while 10000
    // stays 10000.
    einst.commandTimeoutMs = qMin(AntwortTimeout, 30000);
    einst.dataEndTimeoutMs = DatenEndeTimeout;
    // No beforeData is set, because there is no order whose state would have to be committed
    // before the handover.
    mv::mail::SmtpClient c(einst);
    const bool ok = c.send(m);
    statusAusProtokoll(c.transcript());
    // Added after the dialogue so that, with new lines going to the front, the error is the first
    // line of Status.
    if (!ok)
        status(c.errorText(), true);
    Status = m_status.join(QStringLiteral("\r\n"));
    return ok;
}
