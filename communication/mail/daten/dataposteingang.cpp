/*
 * Fetches read receipts from a POP3 mailbox, stores them in MAILVERSAND_LESEBESTAET and ties them
 * to dispatch orders in MAILVERSAND. A fetch loads the settings and then the account into member
 * fields, opens the connection from those fields, and turns each mail into a text, saved
 * attachments and one row. A check key found in the text selects the order; a receipt without a
 * match is stored unassigned and can be assigned by hand later. Forwarding goes out through the
 * outbox module's SMTP routine and is recorded afterwards. Settings and account data are read on
 * ta_Lokal, while changes to receipts and orders run on ta_Exec, so steps sharing one of them
 * follow one another.
 */
#include "communication/mail/daten/dataposteingang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "communication/mail/daten/datapostausgang.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/mimeleser.h"
#include "core/services/pop3.h"
#include "core/services/mailpasswoerter.h"
#include "core/util/passwort.h"
#include "platform/db/query.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

namespace {

// The TYP value in SYSTEM_EMAIL_TYP that selects the receipt account; the fetch and both
// forwarding routines look it up together with DEFAULT_KONTO = 'J'.
const QString kLesebestaetigung = QStringLiteral("Lesebestätigung");

// the lines of a text as one comma-separated line; a line holding a blank,
// a control character, a comma or a double quote is quoted
QString kommaText(const QString& text)
{
    QStringList teile;
    // "\r\n" stands first in the pattern so that a Windows line break counts once and not as two
    // breaks with an empty line between. Empty parts are kept, so "A\r\n\r\nB" becomes "A,,B".
    for (const QString& z : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::KeepEmptyParts)) {
        bool quoten = false;
        for (QChar c : z) {
            if (c.unicode() <= 32 || c == QLatin1Char(',') || c == QLatin1Char('"'))
                quoten = true;
        }
        // Quotes inside a quoted line are doubled, so that they can be told from the closing one:
        // the line a "b" becomes "a ""b""".
        teile << (quoten ? QStringLiteral("\"") + QString(z).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                               + QStringLiteral("\"")
                         : z);
    }
    // Trailing empty lines would leave commas at the end, so "A\r\n\r\n" gives "A". An empty text
    // splits into one empty part, which is dropped here, and the result is empty.
    while (!teile.isEmpty() && teile.last().isEmpty())
        teile.removeLast();
    return teile.join(QLatin1Char(','));
}

// whole lines as long as they fit the column
QString aufBreite(const QStringList& zeilen, int breite)
{
    QString out;
    for (const QString& z : zeilen) {
        // The two characters of the line break count towards the width. With a width of 255, three
        // lines of 100 give 100, then 202, then 304, so the result holds the first two.
        const QString neu = out.isEmpty() ? z : out + QStringLiteral("\r\n") + z;
        // Stops at the first line that does not fit, even if a later one would. A first line that
        // is too long gives an empty result; cutting a path in the middle would leave one that
        // names no file.
        if (neu.size() > breite)
            break;
        out = neu;
    }
    return out;
}

} // namespace

// Creates the two transactions that the methods share and takes the outbox module's additional
// certificate authorities as they are at this moment. The fetch hands them to the POP3 connection.
T_dataPosteingang::T_dataPosteingang(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataPosteingang"));
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    if (T_dataPostausgang* p = _dataPostausgang())
        Zertifikate = p->Zertifikate;
}

T_dataPosteingang::~T_dataPosteingang()
{
    for (mv::db::Transaction* t : {ta_Lokal, ta_Exec}) {
        // The try block sits inside the loop so that a failure on ta_Lokal does not keep ta_Exec
        // from being closed.
        try {
            transaktionAbschliessen(t);
        } catch (const std::exception&) {
            // a destructor may not throw; the connection is going away, nothing stays open either way
        }
    }
}

// Finds the first check key in a text: the prefix followed by at least one digit. With the prefix
// "MV", the text "Gelesen: MV123 ok" gives "MV123"; no match gives an empty string, which the
// order lookup answers with -1.
QString T_dataPosteingang::_Pruefschluessel(const QString& Text, const QString& Kuerzel)
{
    const QString k = Kuerzel.trimmed();
    // Without this exit an empty prefix would leave a pattern of digits alone, and the receipt
    // time at the start of the fetched text would already match as a key.
    if (k.isEmpty())
        return QString();
    // The prefix is escaped because it may hold characters with a meaning in a pattern, such as
    // "{". A prefix opening with "{" also demands the closing brace: "{MV" finds "{MV123}" but not
    // "{MV123".
    const QString muster = QRegularExpression::escape(k) + QStringLiteral("\\d+")
                           + (k.startsWith(QLatin1Char('{')) ? QStringLiteral("\\}") : QString());
    const QRegularExpressionMatch m = QRegularExpression(muster).match(Text);
    return m.hasMatch() ? m.captured(0) : QString();
}

// Builds a file name from the mail's position in the mailbox, the part's index and the cleaned
// name from the mail. Mail 3, part 1, "C:\tmp\a?.pdf" becomes "3_1_a_.pdf". The two numbers keep
// attachments of the same name apart within one fetch.
QString T_dataPosteingang::_Anhang_Dateiname(int Mail, int Teil, const QString& Name)
{
    QString n = Name;
    // Backslashes become slashes first, so that the next step cuts off Windows and Unix paths
    // alike and the name cannot lead out of the target folder.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.section(QLatin1Char('/'), -1);
    n.remove(QStringLiteral(".."));
    for (QChar& c : n) {
        if (c.unicode() < 32 || QStringLiteral(":*?\"<>|'").contains(c))
            c = QLatin1Char('_');
    }
    n = n.trimmed();
    // Catches names that the cleaning has used up: ".." becomes empty, "..." becomes ".", and a
    // path ending in a slash has no last section.
    if (n.isEmpty() || n == QLatin1String("."))
        n = QStringLiteral("Anhang");
    return QString::number(Mail) + QLatin1Char('_') + QString::number(Teil) + QLatin1Char('_') + n;
}

// Reads the row with the lowest NUMMER. False means no row or a database error; the fetch ignores
// the answer and works with whatever the fields then hold.
bool T_dataPosteingang::_Posteingang_Einstellungen_Lesen()
{
    // The defaults are set before the query, so that a missing row or an early error does not
    // leave values of a previous call behind: mails stay on the server and there is no filing
    // folder.
    LoeschenNachAbruf = QStringLiteral("N");
    Ablage.clear();
    VersandArt = QStringLiteral("M");
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal, QStringLiteral("select first 1 LESEBEST_NACH_ABRUF_LOESCHEN, ZENTRALER_ABLAGEPFAD, "
                                                  "VERSAND_ART from SYSTEM_EMAIL_EINSTELLUNGEN order by NUMMER"));
        q->open();
        if (q->eof())
            return false;
        const QString l = q->fieldByName(QStringLiteral("LESEBEST_NACH_ABRUF_LOESCHEN")).asString().trimmed().toUpper();
        // Anything other than "J" counts as "N", so that deleting mails from the server takes an
        // explicit setting.
        LoeschenNachAbruf = l == QLatin1String("J") ? l : QStringLiteral("N");
        Ablage = q->fieldByName(QStringLiteral("ZENTRALER_ABLAGEPFAD")).asString().trimmed();
        // An empty path has to stay empty: with a slash appended it would be the root folder, and
        // the fetch could no longer recognise it as not set.
        if (!Ablage.isEmpty()) {
            Ablage = mv::win::localPath(Ablage);
            if (!Ablage.endsWith(QLatin1Char('/')))
                Ablage += QLatin1Char('/');
        }
        const QString art = q->fieldByName(QStringLiteral("VERSAND_ART")).asString().trimmed().toUpper();
        if (!art.isEmpty())
            VersandArt = art;
        q->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Loads the POP3 data of one account into the member fields that the fetch connects with. False
// means an unknown account or a database error.
bool T_dataPosteingang::_AbrufPostfach_Daten_Lesen(int Konto)
{
    // Stays false until the read has been committed. After an error halfway the other fields may
    // be partly filled, so this flag tells whether they belong together.
    KontoGueltig = false;
    Pop3Host.clear();
    Benutzer.clear();
    m_passwort.clear();
    Adresse.clear();
    Antwortadresse.clear();
    Pop3Port = 110;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select EMAIL_POP3, EMAIL_POP3_PORT, EMAIL_BENUTZERNAME, "
                                        "EMAIL_ADRESSE, EMAIL_ANTWORTADRESSE from SYSTEM_EMAIL where NUMMER = :NR"),
                         {{QStringLiteral("NR"), Konto}});
        q->open();
        if (q->eof())
            return false;
        Pop3Host = q->fieldByName(QStringLiteral("EMAIL_POP3")).asString().trimmed();
        // A null port keeps the 110 set above, the standard POP3 port.
        if (!q->fieldByName(QStringLiteral("EMAIL_POP3_PORT")).isNull())
            Pop3Port = q->fieldByName(QStringLiteral("EMAIL_POP3_PORT")).asInteger();
        Benutzer = q->fieldByName(QStringLiteral("EMAIL_BENUTZERNAME")).asString();
        // The password comes from the separate password module by account number, not from the
        // account row.
        m_passwort = mailpasswoerter::passwort(Konto);
        Adresse = q->fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString().trimmed();
        Antwortadresse = q->fieldByName(QStringLiteral("EMAIL_ANTWORTADRESSE")).asString().trimmed();
        q->close();
        ta.festschreiben();
        KontoGueltig = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Finds the order whose EMAIL_NUMMER equals the key, marks its receipt as received and returns its
// number. An empty key, no match and a database error all give -1, which makes the fetch store the
// receipt unassigned. It runs a transaction of its own on ta_Exec.
int T_dataPosteingang::_Versandauftrag_Zu_Lesebestaetigung_Zuordnen(const QString& Schluessel)
{
    if (Schluessel.trimmed().isEmpty())
        return -1;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // If several orders carry the same key, the one with the lowest number gets the receipt.
        const QVariant nr = wert(ta_Exec,
                                 QStringLiteral("select first 1 NUMMER from MAILVERSAND where EMAIL_NUMMER = :KEY "
                                                "order by NUMMER"),
                                 {{QStringLiteral("KEY"), Schluessel.trimmed()}});
        if (!nr.isValid() || nr.isNull()) {
            ta.festschreiben();
            return -1;
        }
        ausfuehren(ta_Exec, QStringLiteral("update MAILVERSAND set LESEBESTAETIGUNG_ERHALTEN = 'J' where NUMMER = :NR"),
                   {{QStringLiteral("NR"), nr.toInt()}});
        // The change is registered with the transaction guard before the commit, as in the other
        // writing routines here.
        ta.melden(aenderung::MailVersand{nr.toInt()});
        ta.festschreiben();
        return nr.toInt();
    } catch (const std::exception&) {
        return -1;
    }
}

// Runs one complete fetch. A missing account, bad account data or a failed connection is refused
// before a mail is read; a problem with the folder or with retrieving a mail becomes a note in the
// result; a database error while storing ends the fetch as an error.
TErgebnis<TAbrufErgebnis> T_dataPosteingang::_AbrufPostfach_EMailsAbrufen()
{
    TAbrufErgebnis erg;
    _Posteingang_Einstellungen_Lesen();
    // 1. the attachment folder
    const QString ordner = Ablage.isEmpty() ? QString() : Ablage + QStringLiteral("Lesebestätigungen/");
    // mkpath also succeeds when the folder exists already. Without a folder the fetch goes on and
    // stores the receipts, but writes no attachment files.
    const bool speichern = !ordner.isEmpty() && QDir().mkpath(ordner);
    if (!speichern)
        erg.Hinweise << QStringLiteral("Das angegebene Verzeichnis existiert nicht und konnte nicht angelegt werden.\r\n"
                                       "E-Mail-Anhänge können nicht gespeichert werden.");
    // 2. the one receipt account
    int konto = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select NUMMER_EMAIL, PRUEFUNG_KUERZEL from SYSTEM_EMAIL_TYP where TYP = :TYP "
                                        "and DEFAULT_KONTO = 'J'"),
                         {{QStringLiteral("TYP"), kLesebestaetigung}});
        q->open();
        int zeilen = 0;
        // Runs through all rows in order to count them. The account and the check prefix come from
        // the last row, which is why the count is tested before the account is used.
        while (!q->eof()) {
            ++zeilen;
            konto = q->fieldByName(QStringLiteral("NUMMER_EMAIL")).asInteger();
            Pruefkuerzel = q->fieldByName(QStringLiteral("PRUEFUNG_KUERZEL")).asString().trimmed();
            q->next();
        }
        q->close();
        ta.festschreiben();
        // Exactly one default account is accepted. With two rows the loop ends holding the second
        // account, and choosing it would be arbitrary, so it is reset to 0 and refused below.
        if (zeilen != 1)
            konto = 0;
    } catch (const std::exception&) {
        konto = 0;
    }
    if (konto <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das angegebene E-Mail-Abrufpostfach ist nicht existent\r\n"
                                                     "oder wurde nicht eingerichtet."));
    // 3. its data
    if (!_AbrufPostfach_Daten_Lesen(konto))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebenen Kontodaten des Abrufpostfachs sind ungültig.\r\n"
                                                     "Bitte lassen Sie die Einstellungen prüfen."));
    // 4. the connection
    mv::mail::Pop3Settings s;
    s.host = Pop3Host;
    s.port = Pop3Port;
    s.user = Benutzer;
    s.password = m_passwort;
    s.connectTimeoutMs = Timeout;
    s.caCertificates = Zertifikate;
    mv::mail::Pop3Client c(s);
    if (!c.open())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Abrufpostfach konnte nicht abgerufen werden:\r\n")
                                      + c.errorText());
    const int anzahl = c.count();
    // A negative count signals a failure; 0 is an empty mailbox, for which the loop does not run
    // and the result is returned without mails.
    if (anzahl < 0) {
        c.close();
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Abrufpostfach konnte nicht abgerufen werden:\r\n")
                                      + c.errorText());
    }
    // 5. every mail
    for (int n = 1; n <= anzahl; ++n) {
        QByteArray roh;
        // Ends the loop but not the fetch with an error: mails stored so far stay stored, and the
        // result carries the reason as a note.
        if (!c.retrieve(n, roh)) {
            erg.Hinweise << c.errorText();
            break;
        }
        // Counts mails already known from an earlier fetch too, so this number can be higher than
        // Gespeichert.
        ++erg.Abgerufen;
        const mv::mail::MimeMail m = mv::mail::readMime(roh);
        QStringList anhaenge;
        QString teiltexte;
        for (int k = 0; k < m.parts.size(); ++k) {
            const mv::mail::MimePart& p = m.parts[k];
            if (p.attachment) {
                // The index k counts text parts as well, so an attachment after two text parts of
                // mail 5 gets the prefix "5_2_".
                const QString ziel = ordner + _Anhang_Dateiname(n, k, p.fileName);
                anhaenge << ziel;
                if (speichern && !QFileInfo::exists(ziel)) {
                    QFile f(ziel);
                    if (!f.open(QIODevice::WriteOnly) || f.write(p.data) != p.data.size())
                        erg.Hinweise << QStringLiteral("Problem beim Speichern des E-Mail-Anhangs.\r\n") + ziel;
                }
            } else {
                teiltexte += QStringLiteral("\r\n") + p.text.trimmed();
            }
        }
        // The body is used for a simple mail alone. With parts, their text is already in
        // teiltexte; a multipart mail that yielded no parts would bring its raw separators into
        // the text, so its body is left out.
        const QString koerper = m.parts.isEmpty() && !m.contentType.toUpper().contains(QLatin1String("MULTIPART"))
                                    ? kommaText(m.body.trimmed())
                                    : QString();
        // The subject and the texts go into one string because the check key is searched in
        // exactly this string; it may stand in either of them. A mail without a valid date gets an
        // empty place after "Empfangen am".
        const QString text = (QStringLiteral("Empfangen am ")
                              + (m.date.isValid() ? m.date.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                                                  : QString())
                              + QStringLiteral(" von ") + m.from + QStringLiteral(".\r\n") + m.subject.trimmed()
                              + QStringLiteral("\r\n\r\n") + koerper.trimmed() + QStringLiteral("\r\n\r\n") + teiltexte)
                                 .trimmed();
        try {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            // Recognises a mail left on the server by an earlier fetch. The Message-ID is cut to
            // 255 characters here as in the insert, otherwise a longer one would not match its
            // stored form. A mail without an ID counts as new.
            const bool bekannt =
                !m.messageId.isEmpty()
                && wert(ta_Exec, QStringLiteral("select count(*) from MAILVERSAND_LESEBESTAET where MESSAGE_ID = :ID"),
                        {{QStringLiteral("ID"), m.messageId.left(255)}})
                           .toInt()
                       > 0;
            // Committed before the assignment below, which starts its own transaction on the same
            // ta_Exec.
            ta.festschreiben();
            if (!bekannt) {
                const int auftrag = _Versandauftrag_Zu_Lesebestaetigung_Zuordnen(_Pruefschluessel(text, Pruefkuerzel));
                TransaktionsWaechter ta2(gebunden(ta_Exec), TransaktionsBeginn::Neu);
                // STATUS is 1 with an order and 2 without one, where NUMMER_MAILVERSAND stays
                // null. The attachment paths are limited to whole lines within 255 characters, and
                // a missing Message-ID is stored as null.
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into MAILVERSAND_LESEBESTAET (NUMMER, TEXT, ANHANG, "
                                          "NUMMER_MAILVERSAND, STATUS, MESSAGE_ID) values "
                                          "(next value for GEN_MAILVERSAND_LESEBESTAET_ID, :TEXT, :ANHANG, :AUFTRAG, "
                                          ":STATUS, :ID)"),
                           {{QStringLiteral("TEXT"), text},
                            {QStringLiteral("ANHANG"), aufBreite(anhaenge, 255)},
                            {QStringLiteral("AUFTRAG"), auftrag > 0 ? QVariant(auftrag) : QVariant()},
                            {QStringLiteral("STATUS"), auftrag > 0 ? 1 : 2},
                            {QStringLiteral("ID"), m.messageId.isEmpty() ? QVariant() : QVariant(m.messageId.left(255))}});
                // The number is generated inside the insert and not read back, so the change is
                // reported with 0 and marked as new.
                ta2.melden(aenderung::Lesebestaetigung{0}, TAenderung::Neu);
                ta2.festschreiben();
                ++erg.Gespeichert;
                if (auftrag > 0)
                    ++erg.Zugeordnet;
            }
        } catch (const std::exception& e) {
            c.close();
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der abgerufenen Lesebestätigungen."), e);
        }
        // Reached after the receipt's row has been committed or found to exist already; a storage
        // error returns before this point, so that mail is not removed.
        if (LoeschenNachAbruf == QLatin1String("J"))
            c.remove(n);
    }
    c.close();
    return erg;
}

// Moves a receipt to another order, or releases it when the order number is 0 or less. Moving
// receipt 7 from order 12 to 15 sets the receipt to 15 with status 1, order 15 to 'J' and order 12
// to 'N'; releasing it gives null, status 2 and order 12 'N'.
TErgebnis<> T_dataPosteingang::_Versandauftrag_Zuordnen(int Lesebestaetigung, int Versandauftrag)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Zuordnen des Versandauftrages."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        // The previous order has to be read before the update overwrites it, as it is needed below
        // to take back its mark.
        const QVariant alt = wert(ta_Exec,
                                  QStringLiteral("select NUMMER_MAILVERSAND from MAILVERSAND_LESEBESTAET where NUMMER = :NR"),
                                  {{QStringLiteral("NR"), Lesebestaetigung}});
        // The forwarding time is cleared along with the status, because a forwarded receipt
        // (status 3) goes back to 1 or 2 here.
        ausfuehren(ta_Exec,
                   QStringLiteral("update MAILVERSAND_LESEBESTAET set NUMMER_MAILVERSAND = :MV, STATUS = :ST, "
                                  "WEITERGELEITET_AM = null where NUMMER = :NR"),
                   {{QStringLiteral("MV"), Versandauftrag > 0 ? QVariant(Versandauftrag) : QVariant()},
                    {QStringLiteral("ST"), Versandauftrag > 0 ? 1 : 2},
                    {QStringLiteral("NR"), Lesebestaetigung}});
        if (Versandauftrag > 0)
            ausfuehren(ta_Exec,
                       QStringLiteral("update MAILVERSAND set LESEBESTAETIGUNG_ERHALTEN = 'J' where NUMMER = :NR"),
                       {{QStringLiteral("NR"), Versandauftrag}});
        // Assigning the same order again must not get here, or the 'J' just written would be
        // turned back into 'N'.
        if (alt.isValid() && !alt.isNull() && alt.toInt() > 0 && alt.toInt() != Versandauftrag) {
            ausfuehren(ta_Exec,
                       QStringLiteral("update MAILVERSAND set LESEBESTAETIGUNG_ERHALTEN = 'N' where NUMMER = :NR"),
                       {{QStringLiteral("NR"), alt.toInt()}});
            ta.melden(aenderung::MailVersand{alt.toInt()});
        }
        ta.melden(aenderung::MailVersand{Versandauftrag});
        ta.melden(aenderung::Lesebestaetigung{Lesebestaetigung});
    });
}

// Reads the forwarding address of the default receipt account. No account, no address and a
// database error all give an empty string, so a caller cannot tell them apart.
QString T_dataPosteingang::_Weiterleitungsadresse_Lesen()
{
    try {
        return festLesen(gebunden(ta_Lokal),
                         QStringLiteral("select first 1 e.EMAIL_WEITERLEITUNGSADRESSE from SYSTEM_EMAIL e join "
                                        "SYSTEM_EMAIL_TYP t on (t.NUMMER_EMAIL = e.NUMMER) where t.TYP = :TYP and "
                                        "t.DEFAULT_KONTO = 'J'"),
                         {{QStringLiteral("TYP"), kLesebestaetigung}})
            .toString()
            .trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

// Sends a stored receipt by mail in the name of the receipt account and then marks it as
// forwarded. Account and receipt are read in one transaction that is finished before sending, so
// ta_Lokal is not held during the SMTP dialogue.
TErgebnis<> T_dataPosteingang::_Lesebestaetigung_Weiterleiten(int Lesebestaetigung, const QString& Ziel)
{
    QString text, anhang, smtp, benutzer, passwort, adresse, antwort, weiter;
    int port = -1;
    bool auth = false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select first 1 e.* from SYSTEM_EMAIL e join SYSTEM_EMAIL_TYP t on "
                                        "(t.NUMMER_EMAIL = e.NUMMER) where t.TYP = :TYP and t.DEFAULT_KONTO = 'J'"),
                         {{QStringLiteral("TYP"), kLesebestaetigung}});
        q->open();
        if (!q->eof()) {
            smtp = q->fieldByName(QStringLiteral("EMAIL_SMTP")).asString().trimmed();
            // A null port is passed on as -1, which keeps "not set" apart from a real port number.
            port = q->fieldByName(QStringLiteral("EMAIL_SMTP_PORT")).isNull()
                       ? -1
                       : q->fieldByName(QStringLiteral("EMAIL_SMTP_PORT")).asInteger();
            auth = q->fieldByName(QStringLiteral("EMAIL_AUTHENTIFIZIERUNG")).asString().trimmed().toUpper() == QLatin1String("J");
            benutzer = q->fieldByName(QStringLiteral("EMAIL_BENUTZERNAME")).asString();
            passwort = mailpasswoerter::passwort(q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            adresse = q->fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString().trimmed();
            antwort = q->fieldByName(QStringLiteral("EMAIL_ANTWORTADRESSE")).asString().trimmed();
            weiter = q->fieldByName(QStringLiteral("EMAIL_WEITERLEITUNGSADRESSE")).asString().trimmed();
        }
        q->close();
        auto r = abfrage(ta_Lokal, QStringLiteral("select TEXT, ANHANG from MAILVERSAND_LESEBESTAET where NUMMER = :NR"),
                         {{QStringLiteral("NR"), Lesebestaetigung}});
        r->open();
        if (!r->eof()) {
            text = r->fieldByName(QStringLiteral("TEXT")).asString();
            anhang = r->fieldByName(QStringLiteral("ANHANG")).asString();
        }
        r->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Lesebestätigung."), e);
    }
    // An address given by the caller takes precedence; a blank one falls back to the account's
    // forwarding address.
    const QString ziel = Ziel.trimmed().isEmpty() ? weiter : Ziel.trimmed();
    // Also catches the case that no account or no forwarding address was found, since the target
    // is then empty.
    if (!ziel.contains(QLatin1Char('@')))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte lassen Sie "
                                                     "die Voreinstellung prüfen\r\noder korrigieren Sie Ihre Eingabe."));
    QStringList dateien;
    // Reverses the storage form of ANHANG, one path per line. Runs of line breaks count as one, so
    // no empty path gets into the list.
    for (const QString& z : anhang.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        dateien << z.trimmed();
    QString status;
    T_dataPostausgang* post = _dataPostausgang();
    // The status lines of a failed send go into the refusal, and the receipt keeps its previous
    // status, so it can be forwarded again.
    if (!post || !post->_EMail_Senden(adresse, ziel, QStringLiteral("Nachrichtenweiterleitung von '") + adresse
                                                         + QStringLiteral("'"),
                                      text, dateien, smtp, port, auth, benutzer, passwort, antwort, status))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die E-Mail konnte nicht an '") + ziel
                                      + QStringLiteral("' weitergeleitet werden.\r\n\r\n") + status);
    // The mail has already gone out at this point; an error from here on means that the forwarding
    // was not recorded, not that it was not sent.
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Weiterleitung."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        ausfuehren(ta_Exec,
                   QStringLiteral("update MAILVERSAND_LESEBESTAET set STATUS = 3, WEITERGELEITET_AM = :JETZT where "
                                  "NUMMER = :NR"),
                   {{QStringLiteral("JETZT"), QDateTime::currentDateTime()}, {QStringLiteral("NR"), Lesebestaetigung}});
        ta.melden(aenderung::Lesebestaetigung{Lesebestaetigung});
    });
}
