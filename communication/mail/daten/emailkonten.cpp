/*
 * Reads and writes the mail accounts, the mail types, the assignments of types to accounts and the
 * basic settings, and can send a test mail through an account. All queries run on the one
 * transaction ta. The list and account readers open a guard, copy the rows into plain values and
 * commit; the writers pass a lambda to _Transaktion_Ausfuehren, which returns the outcome.
 * Accounts, types and assignments are known by number: a save without a valid one draws it first
 * and returns it. Passwords take another path, through mailpasswoerter, so saving or testing an
 * account touches both stores.
 */
#include "communication/mail/daten/emailkonten.h"

#include <QDir>

#include "communication/mail/daten/datapostausgang.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/services/mailpasswoerter.h"
#include "core/util/passwort.h"
#include "platform/db/query.h"

using namespace datenzugriff;

namespace {

// an empty port is none; else a number from 1 to 65535
bool portWert(const QString& text, QVariant& wert)
{
    // Three outcomes matter to the callers: blank text gives true with an invalid QVariant, which
    // is stored as null; "995" gives true with 995; "0", "65536" or "abc" gives false and leaves
    // wert as it was.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = QVariant();
        return true;
    }
    bool ok = false;
    const int p = t.toInt(&ok);
    if (!ok || p < 1 || p > 65535)
        return false;
    wert = p;
    return true;
}

// Blank input becomes null, so the database holds one form of "nothing entered"; other text is
// stored without its outer spaces, "  a@b " as "a@b".
QVariant nullText(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}

// Shared by saving and testing an account, which both check their ports with portWert.
const QString kPortUngueltig = QStringLiteral("Bitte geben Sie einen gültigen Port an.");

// a mail type's name: as long as the list of names and the assignments hold it
constexpr qsizetype kTypLaenge = 30;
// The numbers in this text repeat kTypLaenge and must be changed together with it.
const QString kTypLaengeFalsch = QStringLiteral("Der Name eines E-Mail-Typs muss 1 bis 30 Zeichen lang sein.");

} // namespace

TEMailKonten::TEMailKonten(QObject* Besitzer)
{
    ta = neueTransaktion(Besitzer, QStringLiteral("ta_EMailKonten"));
}

// Gives number and name of each account, in order of number. An empty table is a success with an
// empty list; after an exception the rows read so far are dropped and only the error goes back.
TErgebnis<QList<QPair<int, QString>>> TEMailKonten::_Konten_Lesen()
{
    QList<QPair<int, QString>> out;
    try {
        TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
        auto q = abfrage(ta, QStringLiteral("select NUMMER, EMAIL_KONTONAME from SYSTEM_EMAIL order by NUMMER"));
        q->open();
        while (!q->eof()) {
            out.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                        q->fieldByName(QStringLiteral("EMAIL_KONTONAME")).asString()});
            q->next();
        }
        q->close();
        // The commit comes after the query is closed and all values are copied, so the list no
        // longer depends on the transaction.
        w.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der E-Mail-Konten."), e);
    }
    return out;
}

// A number without a row is a refusal, not an error: the account may have been deleted since the
// caller listed it. The database values are copied as they stand, so a null or blank port arrives
// as text and is checked only on saving or testing.
TErgebnis<TEMailKonto> TEMailKonten::_Konto_Lesen(int Nummer)
{
    TEMailKonto k;
    try {
        TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
        auto q = abfrage(ta, QStringLiteral("select * from SYSTEM_EMAIL where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
        q->open();
        if (q->eof())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Das E-Mail-Konto ist nicht mehr vorhanden."));
        // Reads a column of the current row as text. It holds q by reference, so it may be used
        // only while the query is open and standing on the row.
        auto f = [&](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
        k.Nummer = Nummer;
        k.Kontoname = f("EMAIL_KONTONAME");
        k.Adresse = f("EMAIL_ADRESSE");
        k.Antwortadresse = f("EMAIL_ANTWORTADRESSE");
        k.Weiterleitungsadresse = f("EMAIL_WEITERLEITUNGSADRESSE");
        k.Pop3 = f("EMAIL_POP3");
        k.Pop3Port = f("EMAIL_POP3_PORT");
        k.Smtp = f("EMAIL_SMTP");
        k.SmtpPort = f("EMAIL_SMTP_PORT");
        // Only "J" counts as yes; "N", null or anything else reads as no. _Konto_Speichern writes
        // just these two letters.
        k.Authentifizierung = f("EMAIL_AUTHENTIFIZIERUNG") == QLatin1String("J");
        k.Benutzername = f("EMAIL_BENUTZERNAME");
        // Tells only whether a password is stored; the password itself is not copied into k.
        // Passwort therefore stays empty, and saving the account back unchanged leaves the stored
        // password alone.
        k.PasswortGesetzt = !mailpasswoerter::passwort(Nummer).isEmpty();
        k.Signatur = f("EMAIL_SIGNATUR");
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des E-Mail-Kontos."), e);
    }
    return k;
}

// Creates or changes an account and returns its number. The ports are checked before the
// transaction starts, so bad input neither uses up a number nor writes anything. The row is
// written first and the password after it, because a new account has no number to file the
// password under until then.
TErgebnis<int> TEMailKonten::_Konto_Speichern(const TEMailKonto& k)
{
    QVariant pop3, smtp;
    if (!portWert(k.Pop3Port, pop3) || !portWert(k.SmtpPort, smtp))
        return TErgebnis<>::Abgelehnt(kPortUngueltig);
    // A copy, as k is const. The lambda captures it by reference, so a number drawn inside reaches
    // the password step and the return value.
    int nr = k.Nummer;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta), QStringLiteral("Problem beim Speichern des E-Mail-Kontos."), [&] {
        TransaktionsWaechter w(ta);
        const bool neu = nr <= 0;
        // A number of 0 or below means a new account. It is drawn before the statement because the
        // same value serves as key for both the insert and the password.
        if (neu)
            nr = naechsteNummer(ta, QStringLiteral("SP_GEN_SYSTEM_EMAIL_ID"));
        const QVariantMap werte{{QStringLiteral("NR"), nr},
                                {QStringLiteral("NAME"), k.Kontoname.trimmed()},
                                {QStringLiteral("ADR"), k.Adresse.trimmed()},
                                {QStringLiteral("ANTWORT"), nullText(k.Antwortadresse)},
                                {QStringLiteral("WEITER"), nullText(k.Weiterleitungsadresse)},
                                {QStringLiteral("POP3"), nullText(k.Pop3)},
                                {QStringLiteral("POP3PORT"), pop3},
                                {QStringLiteral("SMTP"), nullText(k.Smtp)},
                                {QStringLiteral("SMTPPORT"), smtp},
                                {QStringLiteral("AUTH"), k.Authentifizierung ? QStringLiteral("J") : QStringLiteral("N")},
                                {QStringLiteral("USER"), nullText(k.Benutzername)},
                                {QStringLiteral("SIG"), k.Signatur}};
        // Matching on NUMMER lets one statement serve both cases: an existing row is updated,
        // otherwise one is inserted. The literal null for EMAIL_PASSWORT also empties that column
        // in rows that still hold a value.
        ausfuehren(ta,
                   QStringLiteral("update or insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, "
                                  "EMAIL_ANTWORTADRESSE, EMAIL_WEITERLEITUNGSADRESSE, EMAIL_POP3, EMAIL_POP3_PORT, EMAIL_SMTP, "
                                  "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG, EMAIL_BENUTZERNAME, "
                                  "EMAIL_SIGNATUR, EMAIL_PASSWORT) values (:NR, :NAME, :ADR, :ANTWORT, :WEITER, :POP3, "
                                  ":POP3PORT, :SMTP, :SMTPPORT, :AUTH, :USER, :SIG, null) matching (NUMMER)"),
                   werte);
    });
    if (!r)
        return r;
    // the password never goes into the database (every login reads it): it
    // is kept for this user (keyring), and changes only with a new one typed
    QString grund;
    // An empty Passwort means "unchanged", not "delete". If storing fails, the account row stays
    // saved, and the message says so and adds the reason from grund.
    if (!k.Passwort.isEmpty() && !mailpasswoerter::speichern(nr, k.Passwort, &grund))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das E-Mail-Konto ist gespeichert, sein Passwort nicht: ") + grund);
    return nr;
}

// Counts the assignments that point to the account. A database error is not reported and gives 0
// as well.
int TEMailKonten::_Konto_In_Verwendung(int Nummer)
{
    try {
        return festLesen(gebunden(ta), QStringLiteral("select count(*) from SYSTEM_EMAIL_TYP where NUMMER_EMAIL = :NR"),
                         {{QStringLiteral("NR"), Nummer}})
            .toInt();
    } catch (const std::exception&) {
        return 0;
    }
}

TErgebnis<> TEMailKonten::_Konto_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta), QStringLiteral("Problem beim Löschen des E-Mail-Kontos."), [&] {
        TransaktionsWaechter w(ta);
        // The assignments are released first, within the same transaction as the delete, so they
        // survive without an account. The -1 set here is read as 0 by _Zuordnungen_Lesen.
        ausfuehren(ta, QStringLiteral("update SYSTEM_EMAIL_TYP set NUMMER_EMAIL = -1 where NUMMER_EMAIL = :NR"),
                   {{QStringLiteral("NR"), Nummer}});
        ausfuehren(ta, QStringLiteral("delete from SYSTEM_EMAIL where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
    });
}

// Gives the names alone, sorted; the numbers that _Typ_Loeschen expects are not part of the
// result.
TErgebnis<QStringList> TEMailKonten::_Typnamen_Lesen()
{
    QStringList out;
    try {
        TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
        auto q = abfrage(ta, QStringLiteral("select TYP from SYSTEM_EMAIL_TYPEN order by TYP"));
        q->open();
        while (!q->eof()) {
            out << q->fieldByName(QStringLiteral("TYP")).asString();
            q->next();
        }
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der E-Mail-Typen."), e);
    }
    return out;
}

TErgebnis<QList<TEMailTypZuordnung>> TEMailKonten::_Zuordnungen_Lesen()
{
    QList<TEMailTypZuordnung> out;
    try {
        TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
        // Sorted by type and then number, so the assignments of one type stand together in a fixed
        // order.
        auto q = abfrage(ta, QStringLiteral("select NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO, PRUEFUNG_KUERZEL, "
                                            "PRUEFUNG_ERKLAERUNG, DEFAULT_BETREFF, DEFAULT_NACHRICHT from SYSTEM_EMAIL_TYP "
                                            "order by TYP, NUMMER"));
        q->open();
        while (!q->eof()) {
            auto f = [&](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
            TEMailTypZuordnung z;
            z.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            z.Typ = f("TYP");
            // Folds the -1 left by _Konto_Loeschen into 0, the value for "no account": -1 becomes
            // 0, 7 stays 7. Saving such an assignment again writes null, since only numbers above
            // 0 are stored.
            z.Konto = qMax(0, q->fieldByName(QStringLiteral("NUMMER_EMAIL")).asInteger());
            z.Standard = f("DEFAULT_KONTO") == QLatin1String("J");
            z.Kuerzel = f("PRUEFUNG_KUERZEL");
            z.Erklaerung = f("PRUEFUNG_ERKLAERUNG");
            z.Betreff = f("DEFAULT_BETREFF");
            z.Nachricht = f("DEFAULT_NACHRICHT");
            out << z;
            q->next();
        }
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der E-Mail-Typen."), e);
    }
    return out;
}

// Creates or changes an assignment and returns its number. The type is held by name, so its
// trimmed length is checked here against the same limit as in _Typ_Anlegen; a missing name gets
// its own message.
TErgebnis<int> TEMailKonten::_Zuordnung_Speichern(const TEMailTypZuordnung& z)
{
    const QString typ = z.Typ.trimmed();
    if (typ.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie einen E-Mail-Typ aus."));
    if (typ.size() > kTypLaenge)
        return TErgebnis<>::Abgelehnt(kTypLaengeFalsch);
    int nr = z.Nummer;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta), QStringLiteral("Problem beim Speichern des E-Mail-Typs."), [&] {
        TransaktionsWaechter w(ta);
        if (nr <= 0)
            nr = naechsteNummer(ta, QStringLiteral("SP_GEN_SYSTEM_EMAIL_TYP_ID"));
        // Short texts are trimmed and become null when blank. The default message is stored
        // exactly as typed, including spaces and line breaks at its ends, and becomes null only
        // when it is completely empty.
        ausfuehren(ta,
                   QStringLiteral("update or insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO, "
                                  "PRUEFUNG_KUERZEL, PRUEFUNG_ERKLAERUNG, DEFAULT_BETREFF, DEFAULT_NACHRICHT) values (:NR, "
                                  ":TYP, :KONTO, :STD, :KUERZEL, :ERKL, :BETREFF, :NACHRICHT) matching (NUMMER)"),
                   {{QStringLiteral("NR"), nr},
                    {QStringLiteral("TYP"), typ},
                    {QStringLiteral("KONTO"), z.Konto > 0 ? QVariant(z.Konto) : QVariant()},
                    {QStringLiteral("STD"), z.Standard ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("KUERZEL"), nullText(z.Kuerzel)},
                    {QStringLiteral("ERKL"), nullText(z.Erklaerung)},
                    {QStringLiteral("BETREFF"), nullText(z.Betreff)},
                    {QStringLiteral("NACHRICHT"), z.Nachricht.isEmpty() ? QVariant() : QVariant(z.Nachricht)}});
    });
    if (!r)
        return r;
    return nr;
}

TErgebnis<> TEMailKonten::_Zuordnung_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta), QStringLiteral("Problem beim Löschen des E-Mail-Typs."), [&] {
        TransaktionsWaechter w(ta);
        ausfuehren(ta, QStringLiteral("delete from SYSTEM_EMAIL_TYP where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
    });
}

// Adds a type name of 1 to 30 characters, counted after trimming, and returns its number.
TErgebnis<int> TEMailKonten::_Typ_Anlegen(const QString& Typ)
{
    const QString t = Typ.trimmed();
    if (t.isEmpty() || t.size() > kTypLaenge)
        return TErgebnis<>::Abgelehnt(kTypLaengeFalsch);
    int nr = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta), QStringLiteral("Problem beim Speichern des E-Mail-Typs."), [&] {
        TransaktionsWaechter w(ta);
        // Both sides are put in upper case, so "Rechnung" is refused when "RECHNUNG" exists. The
        // check runs in the same transaction as the insert and before a number is drawn. The
        // lambda returns nothing, so the refusal leaves it as an exception that carries the
        // result.
        if (wert(ta, QStringLiteral("select count(*) from SYSTEM_EMAIL_TYPEN where upper(TYP) = upper(:TYP)"),
                 {{QStringLiteral("TYP"), t}})
                .toInt()
            > 0)
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Diesen E-Mail-Typ gibt es bereits."))};
        nr = naechsteNummer(ta, QStringLiteral("SP_GEN_SYSTEM_EMAIL_TYPEN_ID"));
        // SYSTEM is 'N' for types added here, which keeps them deletable: _Typ_Loeschen refuses
        // those marked 'J'.
        ausfuehren(ta, QStringLiteral("insert into SYSTEM_EMAIL_TYPEN (NUMMER, TYP, SYSTEM) values (:NR, :TYP, 'N')"),
                   {{QStringLiteral("NR"), nr}, {QStringLiteral("TYP"), t}});
        // Reports the new row under its table and number; this comes after the insert, so a
        // refused or failed one is not reported.
        w.melden(aenderung::tabellenNotiz(QStringLiteral("SYSTEM_EMAIL_TYPEN"), QString::number(nr), TAenderung::Neu));
    });
    if (!r)
        return r;
    return nr;
}

TErgebnis<> TEMailKonten::_Typ_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta), QStringLiteral("Problem beim Löschen des E-Mail-Typs."), [&] {
        TransaktionsWaechter w(ta);
        // The mark is read from the database inside the transaction, not taken from the caller, so
        // a required type is refused whatever the window shows. The exception leaves before the
        // delete.
        if (wert(ta, QStringLiteral("select SYSTEM from SYSTEM_EMAIL_TYPEN where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}})
                .toString()
            == QLatin1String("J"))
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                QStringLiteral("Achtung! Dieser E-Mail-Typ wird zwingend\r\nbenötigt und kann nicht gelöscht werden."))};
        ausfuehren(ta, QStringLiteral("delete from SYSTEM_EMAIL_TYPEN where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
        w.melden(aenderung::tabellenNotiz(QStringLiteral("SYSTEM_EMAIL_TYPEN"), QString::number(Nummer),
                                          TAenderung::Geloescht));
    });
}

// Creates the first row of the basic settings, with the filing folder and a check interval of 10.
// The folder must already exist; it is not created here.
TErgebnis<> TEMailKonten::_Grundeinstellungen_Initialisieren(const QString& Ordner)
{
    QString o = Ordner.trimmed();
    // Brings the path to forward slashes with one at the end: "D:\Ablage" becomes "D:/Ablage/".
    // The slash is added only to a path that isn't empty, as a lone "/" would name the root
    // folder.
    o.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/')))
        o += QLatin1Char('/');
    // The test for an empty path is needed besides exists(): QDir takes an empty path as the
    // current directory, which would pass.
    if (o.isEmpty() || !QDir(o).exists())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der zentrale Ablagepfad für Dokumente konnte nicht gefunden werden.\r\n\r\n"
                                                     "Bitte lassen Sie das entsprechende Verzeichnis prüfen bzw. einrichten."));
    return _Transaktion_Ausfuehren(gebunden(ta), QStringLiteral("Problem beim Anlegen der Grundeinstellungen."), [&] {
        TransaktionsWaechter w(ta);
        // Keeps the settings to a single row: any existing row leads to a refusal, and nothing is
        // overwritten.
        if (wert(ta, QStringLiteral("select count(*) from SYSTEM_EMAIL_EINSTELLUNGEN")).toInt() > 0)
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Es gibt bereits Grundeinstellungen."))};
        ausfuehren(ta,
                   QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, PRUEFINTERVALL, ZENTRALER_ABLAGEPFAD) "
                                  "values (next value for GEN_SYSTEM_EMAIL_EINST_ID, 10, :PFAD)"),
                   {{QStringLiteral("PFAD"), o}});
    });
}

// Ends a path with a separator so that names can be appended. A path ending in either kind of
// slash is left as it is, and backslashes inside are kept: "D:\Ablage" becomes "D:\Ablage/". Empty
// stays empty, so "no folder" does not turn into "/".
QString TEMailKonten::_Mit_Trenner(QString Pfad)
{
    Pfad = Pfad.trimmed();
    if (!Pfad.isEmpty() && !Pfad.endsWith(QLatin1Char('/')) && !Pfad.endsWith(QLatin1Char('\\')))
        Pfad += QLatin1Char('/');
    return Pfad;
}

// Changes the existing row G.Nummer and never inserts one; the row has to come from
// _Grundeinstellungen_Initialisieren. Unlike there, the folders are not checked for existence.
TErgebnis<> TEMailKonten::_Grundeinstellungen_Speichern(const TEMailGrundeinstellungen& G)
{
    // For the two service limits 0 and negative numbers mean "not set" and are stored as null; 25
    // is stored as 25.
    const auto zahlOderNull = [](int n) { return n > 0 ? QVariant(n) : QVariant(); };
    // Worked out beforehand because the value is used twice: an empty service folder is stored as
    // null, while the central folder is written as text even when empty.
    const QString dienstAblage = _Mit_Trenner(G.DienstAblagepfad);
    return _Transaktion_Ausfuehren(
        gebunden(ta), QStringLiteral("Die Grundeinstellungen des E-Mail-Versands konnten nicht gespeichert werden."), [&] {
            TransaktionsWaechter w(ta);
            ausfuehren(ta,
                       QStringLiteral("update SYSTEM_EMAIL_EINSTELLUNGEN set PRUEFINTERVALL = :PRUEFINTERVALL, "
                                      "STARTZEITPUNKT = :STARTZEITPUNKT, LESEBEST_NACH_ABRUF_LOESCHEN = :LESEBEST, "
                                      "VERSAND_ART = :VERSAND_ART, DIENST_ANZAHL_EMAILS_MAX = :ANZAHL, "
                                      "DIENST_VERSAND_NACH_MIN = :NACH, ZENTRALER_ABLAGEPFAD = :ABLAGE, "
                                      "DIENST_ZENTRALER_ABLAGEPFAD = :DIENSTABLAGE where NUMMER = :NUMMER"),
                       {{QStringLiteral("PRUEFINTERVALL"), G.Pruefintervall},
                        {QStringLiteral("STARTZEITPUNKT"), G.Startzeitpunkt.isValid() ? QVariant(G.Startzeitpunkt) : QVariant()},
                        {QStringLiteral("LESEBEST"), G.LesebestLoeschen ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("VERSAND_ART"), G.VersandArt.isEmpty() ? QVariant() : QVariant(G.VersandArt)},
                        {QStringLiteral("ANZAHL"), zahlOderNull(G.DienstAnzahlMax)},
                        {QStringLiteral("NACH"), zahlOderNull(G.DienstVersandNachMin)},
                        {QStringLiteral("ABLAGE"), _Mit_Trenner(G.Ablagepfad)},
                        {QStringLiteral("DIENSTABLAGE"), dienstAblage.isEmpty() ? QVariant() : QVariant(dienstAblage)},
                        {QStringLiteral("NUMMER"), G.Nummer}});
            w.melden(aenderung::tabellenNotiz(QStringLiteral("SYSTEM_EMAIL_EINSTELLUNGEN"), QString::number(G.Nummer)));
        });
}

// Once the only row is gone, _Grundeinstellungen_Initialisieren can create a new one.
TErgebnis<> TEMailKonten::_Grundeinstellungen_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta), QStringLiteral("Die Grundeinstellungen des E-Mail-Versands konnten nicht gelöscht werden."), [&] {
            TransaktionsWaechter w(ta);
            ausfuehren(ta, QStringLiteral("delete from SYSTEM_EMAIL_EINSTELLUNGEN where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Nummer}});
            w.melden(aenderung::tabellenNotiz(QStringLiteral("SYSTEM_EMAIL_EINSTELLUNGEN"), QString::number(Nummer),
                                              TAenderung::Geloescht));
        });
}

// Sends a test mail with the values in k, not those in the database, so settings can be tried
// before they are saved. The checks run from the recipient to the port and stop at the first
// refusal, before anything is sent. Addresses are only checked for an "@"; the reply and
// forwarding addresses may be blank.
TErgebnis<> TEMailKonten::_Konto_Testen(const TEMailKonto& k, const QString& Empfaenger, const QString& Betreff,
                                        const QString& Nachricht, QString& Status)
{
    // Cleared first, so a refusal by one of the checks does not leave the text of an earlier test
    // with the caller.
    Status.clear();
    const QString an = Empfaenger.trimmed();
    if (an.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen E-Mail-Empfänger an."));
    if (!an.contains(QLatin1Char('@')))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Empfänger-E-Mail-Adresse ist ungültig."));
    if (!k.Adresse.contains(QLatin1Char('@')))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Absender-E-Mail-Adresse ist ungültig."));
    if (!k.Antwortadresse.trimmed().isEmpty() && !k.Antwortadresse.contains(QLatin1Char('@')))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Antwort-E-Mail-Adresse ist ungültig."));
    if (!k.Weiterleitungsadresse.trimmed().isEmpty() && !k.Weiterleitungsadresse.contains(QLatin1Char('@')))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Weiterleitungs-E-Mail-Adresse ist ungültig."));
    QVariant port;
    // portWert accepts a blank port as "none", which is fine for saving; sending needs a number,
    // so the invalid QVariant is refused here too.
    if (!portWert(k.SmtpPort, port) || !port.isValid())
        return TErgebnis<>::Abgelehnt(kPortUngueltig);
    T_dataPostausgang* post = _dataPostausgang();
    if (!post)
        return TErgebnis<>::Abgebrochen();
    // A blank subject or message is replaced by a default. A subject that was typed is trimmed; a
    // message is sent exactly as typed.
    const QString betreff = Betreff.trimmed().isEmpty() ? QStringLiteral("E-Mail-Test") : Betreff.trimmed();
    const QString text = Nachricht.trimmed().isEmpty()
                             ? QStringLiteral("Dies ist eine Test-E-Mail.\r\n\r\nBitte nicht antworten.\r\n\r\n----------\r\n\r\n"
                                              "Fa. Quorvand Software GmbH")
                             : Nachricht;
    // nothing typed: the account's stored password
    QString passwort = k.Passwort;
    // Only an account with a number can have a stored password. For a new account with none typed,
    // the password stays empty and the mail is tried that way.
    if (passwort.isEmpty() && k.Nummer > 0) {
        try {
            passwort = mailpasswoerter::passwort(k.Nummer);
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des E-Mail-Kontos."), e);
        }
    }
    if (post->_EMail_Senden(k.Adresse.trimmed(), an, betreff, text, {}, k.Smtp.trimmed(), port.toInt(), k.Authentifizierung,
                            k.Benutzername, passwort, k.Antwortadresse.trimmed(), Status))
        return TErgebnis<>();
    // The status text filled in by _EMail_Senden is added to the message, and the caller also gets
    // it in Status.
    return TErgebnis<>::Abgelehnt(QStringLiteral("Der Versand der Test-E-Mail ist fehlgeschlagen.\r\n\r\nBitte prüfen Sie die "
                                                 "Kontoeinstellungen und\r\nkorrigieren Sie diese gegebenenfalls.\r\n\r\n"
                                                 "Statusinformationen:\r\n")
                                  + Status);
}
