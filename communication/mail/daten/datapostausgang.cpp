/*
 * Keeps the outgoing e-mail queue in the database: it reads accounts, templates and settings,
 * creates and changes send orders in MAILVERSAND, and maintains their attachments and send logs.
 * An order is entered by _MailVersand_Speichern, can then be edited, released, cancelled, reopened
 * or deleted, and leaves its history in MAILVERSAND_PROTOKOLL; no mail is sent here. The methods
 * share the object's transactions, mainly ta_Lokal, so one must be finished with it before the
 * next starts. Database methods returning a plain bool, int or QString catch exceptions and give
 * back false, -1, 0 or an empty text, while those returning TErgebnis carry a message for the
 * user. Changes to an order are announced through melden as aenderung::MailVersand with the
 * order's number.
 */
#include "communication/mail/daten/datapostausgang.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/mailpasswoerter.h"
#include "core/util/passwort.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

namespace {

// Set by the first instance constructed and cleared by that same instance's destructor. It does
// not own the object.
T_dataPostausgang* g_postausgang = nullptr;

// Turns an empty text into an invalid QVariant so that the column is bound as NULL instead of as
// an empty string. Callers trim first, because a text of blanks does not count as empty here.
QVariant nullWenn(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// an attachment's full path from its folder (either delimiter) and file
QString anhangPfad(QString Ordner, const QString& Datei)
{
    // Folder and file name are stored in separate columns, and the folder may come with
    // backslashes and without a closing delimiter. "D:\Ablage" and " a.pdf " become
    // "D:/Ablage/a.pdf" before localPath sees them.
    Ordner = Ordner.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty folder gets no slash, otherwise a bare file name would turn into a path below the
    // root.
    if (!Ordner.isEmpty() && !Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    return mv::win::localPath(Ordner + Datei.trimmed());
}

} // namespace

const QString T_dataPostausgang::Belegart_Rechnungen = QStringLiteral("Rechnung / Korrekturrechnung Ausgang");

// Null until an instance has been constructed and again after the registered one is destroyed, so
// callers have to check the pointer.
T_dataPostausgang* T_dataPostausgang::programmweit()
{
    return g_postausgang;
}

// Decides whether read receipts may be requested at all. A value in Lesebestaetigung takes
// precedence, even an empty one; without it the program-wide setting counts, and without
// _dataGlobal the answer is no. The comparison is case-sensitive: " J " allows receipts, "j" does
// not.
bool T_dataPostausgang::lesebestaetigungErlaubt() const
{
    const QString wert = Lesebestaetigung ? *Lesebestaetigung
                                          : (_dataGlobal ? _dataGlobal->Versand_mit_Lesebestaetigung : QString());
    return wert.trimmed() == QLatin1String("J");
}

T_dataPostausgang::T_dataPostausgang(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataPostausgang"));
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    // Zertifikate is only replaced when the INI file names a path under EMAIL/ZERTIFIKATE; without
    // an INI file or with a blank entry it stays as it was.
    if (!Ini_Datei.isEmpty()) {
        const QString datei = mv::win::IniFile(Ini_Datei).readString(QStringLiteral("EMAIL"),
                                                                     QStringLiteral("ZERTIFIKATE"), QString());
        if (!datei.trimmed().isEmpty())
            Zertifikate = QSslCertificate::fromPath(mv::win::localPath(datei.trimmed()));
    }
    // Only the first instance becomes the program-wide one. Later instances work normally but do
    // not displace it, and none of them moves up when the first is destroyed.
    if (!g_postausgang)
        g_postausgang = this;
}

T_dataPostausgang::~T_dataPostausgang()
{
    // The global pointer is withdrawn before the transaction is ended, so programmweit() no longer
    // hands out an object that is being taken apart. Other instances leave the pointer alone.
    if (g_postausgang == this)
        g_postausgang = nullptr;
    try {
        transaktionAbschliessen(ta_Lokal);
    } catch (const std::exception&) {
        // a destructor may not throw; the connection is going away, nothing stays open either way
    }
}

// --- accounts and settings ---------------------------------------------------------------------

bool T_dataPostausgang::_EMailKonto_Vorhanden(const QString& Typ)
{
    try {
        return festLesen(gebunden(ta_Lokal),
                         QStringLiteral("select count(*) from SYSTEM_EMAIL_TYP where TYP = :TYP and NUMMER_EMAIL > 0"),
                         {{QStringLiteral("TYP"), Typ}})
                   .toInt()
               > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Fills Liste with one entry per account of the type, in order of account number, and Standard
// with the default account's number. No matching account still counts as success, with an empty
// list and Standard 0. After false the list may be partly filled, so only use it when the result
// is true.
bool T_dataPostausgang::_EMailKonten_Laden(const QString& Typ, QStringList& Liste, int& Standard)
{
    Liste.clear();
    Standard = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select e.NUMMER, e.EMAIL_KONTONAME, e.EMAIL_ADRESSE, t.DEFAULT_KONTO from "
                                        "SYSTEM_EMAIL e join SYSTEM_EMAIL_TYP t on (t.NUMMER_EMAIL = e.NUMMER) "
                                        "where t.TYP = :TYP order by e.NUMMER"),
                         {{QStringLiteral("TYP"), Typ}});
        q->open();
        while (!q->eof()) {
            const int nr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            // The account number follows a tab after the display text, so an entry reads "Name
            // <Adresse>", tab, "7". Code that takes the number back out depends on this layout.
            Liste << q->fieldByName(QStringLiteral("EMAIL_KONTONAME")).asString() + QStringLiteral(" <")
                         + q->fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString() + QStringLiteral(">\t")
                         + QString::number(nr);
            // There is no check for a single default. If accounts 3 and 7 are both marked 'J', the
            // later row wins and Standard becomes 7.
            if (q->fieldByName(QStringLiteral("DEFAULT_KONTO")).asString() == QLatin1String("J"))
                Standard = nr;
            q->next();
        }
        q->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Loads one account, but only if it is assigned to the given type; the join makes an existing
// account of another type look like a missing one. Daten is reset first, so nothing from an
// earlier call survives a failed read.
bool T_dataPostausgang::_EMailKonto_Daten_Lesen(const QString& Typ, int Konto, TEMailKontoDaten& Daten)
{
    Daten = TEMailKontoDaten();
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select first 1 e.* from SYSTEM_EMAIL e join SYSTEM_EMAIL_TYP t on "
                                        "(t.NUMMER_EMAIL = e.NUMMER) where t.TYP = :TYP and e.NUMMER = :NR"),
                         {{QStringLiteral("TYP"), Typ}, {QStringLiteral("NR"), Konto}});
        q->open();
        // Leaves without festschreiben, since nothing was changed; ending the transaction is left
        // to the guard.
        if (q->eof())
            return false;
        Daten.Adresse = q->fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString().trimmed();
        Daten.Smtp = q->fieldByName(QStringLiteral("EMAIL_SMTP")).asString().trimmed();
        // -1 marks a port that was never entered, which keeps it apart from a stored 0.
        Daten.Port = q->fieldByName(QStringLiteral("EMAIL_SMTP_PORT")).isNull()
                         ? -1
                         : q->fieldByName(QStringLiteral("EMAIL_SMTP_PORT")).asInteger();
        Daten.Benutzer = q->fieldByName(QStringLiteral("EMAIL_BENUTZERNAME")).asString();
        // The password is not taken from the row just read but fetched by account number through
        // mailpasswoerter.
        Daten.Passwort = mailpasswoerter::passwort(Konto);
        Daten.Signatur = q->fieldByName(QStringLiteral("EMAIL_SIGNATUR")).asString();
        Daten.Authentifizierung = q->fieldByName(QStringLiteral("EMAIL_AUTHENTIFIZIERUNG")).asString() == QLatin1String("J");
        Daten.Antwortadresse = q->fieldByName(QStringLiteral("EMAIL_ANTWORTADRESSE")).asString().trimmed();
        q->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Goes through the full account read, so the same tie between type and account applies. An empty
// result can mean an unknown account, a read error or an account without an address.
QString T_dataPostausgang::_EMailKonto_Adresse_Lesen(const QString& Typ, int Konto)
{
    TEMailKontoDaten d;
    return _EMailKonto_Daten_Lesen(Typ, Konto, d) ? d.Adresse : QString();
}

// Supplies the default subject and text for a new mail of this type sent from this account. Both
// outputs are cleared first and stay empty when the type and account do not belong together.
bool T_dataPostausgang::_EMailTyp_Vorgaben_Lesen(const QString& Typ, int Konto, QString& Betreff, QString& Nachricht)
{
    Betreff.clear();
    Nachricht.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select first 1 t.DEFAULT_BETREFF, t.DEFAULT_NACHRICHT, e.EMAIL_SIGNATUR from "
                                        "SYSTEM_EMAIL_TYP t join SYSTEM_EMAIL e on (e.NUMMER = t.NUMMER_EMAIL) "
                                        "where t.TYP = :TYP and t.NUMMER_EMAIL = :NR"),
                         {{QStringLiteral("TYP"), Typ}, {QStringLiteral("NR"), Konto}});
        q->open();
        if (q->eof())
            return false;
        Betreff = q->fieldByName(QStringLiteral("DEFAULT_BETREFF")).asString();
        Nachricht = q->fieldByName(QStringLiteral("DEFAULT_NACHRICHT")).asString();
        const QString signatur = q->fieldByName(QStringLiteral("EMAIL_SIGNATUR")).asString();
        // The signature is set off by one blank line: "Text" and "Gruss" give "Text", an empty
        // line, "Gruss". A signature of blanks is skipped so that the message does not end in
        // stray empty lines.
        if (!signatur.trimmed().isEmpty())
            Nachricht += QStringLiteral("\r\n\r\n") + signatur;
        q->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the central storage folder and the default send mode from the settings row with the lowest
// NUMMER. The outputs start as an empty path and "M", so a caller that ignores a false result for
// a missing row still has usable defaults.
bool T_dataPostausgang::_Zentrale_Einstellungen_Lesen(QString& Ablage, QString& VersandArt)
{
    Ablage.clear();
    VersandArt = QStringLiteral("M");
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal, QStringLiteral("select first 1 ZENTRALER_ABLAGEPFAD, VERSAND_ART from "
                                                  "SYSTEM_EMAIL_EINSTELLUNGEN order by NUMMER"));
        q->open();
        if (q->eof())
            return false;
        Ablage = q->fieldByName(QStringLiteral("ZENTRALER_ABLAGEPFAD")).asString().trimmed();
        if (!Ablage.isEmpty()) {
            Ablage = mv::win::localPath(Ablage);
            // A non-empty path always ends in a slash. _Anhang_Hinzufuegen relies on this when it
            // appends the order's subfolder directly. An empty path stays empty, so it can be
            // recognised as "not configured".
            if (!Ablage.endsWith(QLatin1Char('/')))
                Ablage += QLatin1Char('/');
        }
        const QString art = q->fieldByName(QStringLiteral("VERSAND_ART")).asString().trimmed().toUpper();
        VersandArt = art.isEmpty() ? QStringLiteral("M") : art;
        q->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- orders ------------------------------------------------------------------------------------

TErgebnis<int> T_dataPostausgang::_MailVersand_Speichern(const TMailVersandDaten& d)
{
    // With this setting on, a person has to release each order: it is stored with FREIGABE_VERSAND
    // 'N' and no releasing user. Otherwise it is released at once in the name of the logged-in
    // user.
    const bool personFreigabe = _dataGlobal && _dataGlobal->Versandauftraege_Freigabe_Person.trimmed() == QLatin1String("J");
    const bool lesebest = lesebestaetigungErlaubt();
    QString art = d.VersandArt.trimmed().toUpper();
    if (art.isEmpty())
        art = QStringLiteral("M");
    int nr = 0;
    // Remembers the attachment being written, because the lambda's failure only comes back as a
    // general result. It is set before each insert and cleared after the last one, so a non-empty
    // value after a failure means that an attachment was the cause.
    QString anhangFehler;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("E-Mail-Versand: Problem beim Speichern der E-Mail."), [&] {
            // The number is drawn before the insert because the attachment rows, the change
            // message and the return value all need it.
            nr = naechsteNummer(ta_Lokal, QStringLiteral("SP_GEN_MAILVERSAND_ID"));
            // A new order starts with ERLEDIGT 'N'. Account and MailVersandID are bound as NULL
            // unless they are above 0, so the -1 that _Get_MailVersand_ID returns on failure never
            // reaches the table. A read receipt is stored as 'J' only if the setting allows it and
            // the order asks for it.
            ausfuehren(ta_Lokal,
                       QStringLiteral("insert into MAILVERSAND (NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, BELEGART, "
                                      "BELEGNUMMER, EMAIL_ADRESSE_ABSENDER, BETREFF, NACHRICHT, ERLEDIGT, "
                                      "NUMMER_EMAILKONTO, EMAIL_NUMMER, MAILVERSAND_ID, FREIGABE_VERSAND, "
                                      "FREIGABE_VERSAND_ANWENDER, LESEBESTAETIGUNG_ANGEFORDERT, "
                                      "LESEBESTAETIGUNG_ERHALTEN, EMAIL_ADRESSE_CC, EMAIL_ADRESSE_BCC, VERSAND_ART) "
                                      "values (:NR, :DATUM, :ANWENDER, :ADRESSE, :BELEGART, :BELEGNR, :ABSENDER, "
                                      ":BETREFF, :NACHRICHT, 'N', :KONTO, :EMAILNR, :MVID, :FREIGABE, :FREIGABE_ANW, "
                                      ":LESEBEST, 'N', :CC, :BCC, :ART)"),
                       {{QStringLiteral("NR"), nr},
                        {QStringLiteral("DATUM"), QDateTime::currentDateTime()},
                        {QStringLiteral("ANWENDER"), Anmeldename},
                        {QStringLiteral("ADRESSE"), d.EMailAdresse.trimmed()},
                        {QStringLiteral("BELEGART"), d.Belegart},
                        {QStringLiteral("BELEGNR"), d.Belegnummer},
                        {QStringLiteral("ABSENDER"), d.Absender.trimmed()},
                        {QStringLiteral("BETREFF"), d.Betreff},
                        {QStringLiteral("NACHRICHT"), d.Nachricht},
                        {QStringLiteral("KONTO"), d.Konto > 0 ? QVariant(d.Konto) : QVariant()},
                        {QStringLiteral("EMAILNR"), d.EMailNummer},
                        {QStringLiteral("MVID"), d.MailVersandID > 0 ? QVariant(d.MailVersandID) : QVariant()},
                        {QStringLiteral("FREIGABE"), personFreigabe ? QStringLiteral("N") : QStringLiteral("J")},
                        {QStringLiteral("FREIGABE_ANW"), personFreigabe ? QVariant() : QVariant(Anmeldename)},
                        {QStringLiteral("LESEBEST"),
                         lesebest && d.Lesebestaetigung.trimmed().toUpper() == QLatin1String("J") ? QStringLiteral("J")
                                                                                                  : QStringLiteral("N")},
                        {QStringLiteral("CC"), nullWenn(d.Kopie.trimmed())},
                        {QStringLiteral("BCC"), nullWenn(d.Blindkopie.trimmed())},
                        {QStringLiteral("ART"), art}});
            // Splitting on runs of CR and LF accepts both kinds of line ending and swallows blank
            // lines. Lines holding only spaces are caught by the isEmpty check below.
            const QStringList zeilen = d.Anhaenge.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
            for (const QString& z : zeilen) {
                const QString pfad = QString(z).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
                if (pfad.isEmpty())
                    continue;
                // The folder part keeps its closing slash. For "D:/Ablage/a.pdf" s is 9, which
                // gives "D:/Ablage/" and "a.pdf". Without a slash s is -1, so the folder is empty
                // and the whole text is the file name; anhangPfad puts both forms together again.
                const int s = int(pfad.lastIndexOf(QLatin1Char('/')));
                anhangFehler = pfad;
                ausfuehren(ta_Lokal,
                           QStringLiteral("insert into MAILVERSAND_ANHANG (NUMMER, NUMMER_MAILVERSAND, ANHANG_PFAD, "
                                          "ANHANG_DATEI) values (next value for GEN_MAILVERSAND_ANHANG_ID, :NR, :PFAD, "
                                          ":DATEI)"),
                           {{QStringLiteral("NR"), nr},
                            {QStringLiteral("PFAD"), pfad.left(s + 1)},
                            {QStringLiteral("DATEI"), pfad.mid(s + 1)}});
            }
            anhangFehler.clear();
            // This guard is only needed to announce the new order. It is made without
            // TransaktionsBeginn::Neu and there is no festschreiben, because the surrounding
            // _Transaktion_Ausfuehren runs the transaction; the other lambdas here follow the same
            // pattern.
            TransaktionsWaechter w(ta_Lokal);
            w.melden(aenderung::MailVersand{nr}, TAenderung::Neu);
        });
    if (!r) {
        // Names the path of the failing attachment in the message and keeps the technical detail
        // of the original result.
        if (!anhangFehler.isEmpty())
            return TErgebnis<>::Fehler(QStringLiteral("E-Mail-Versand: Problem beim Speichern des Anhangs zur E-Mail.")
                                           + QStringLiteral("\r\n") + anhangFehler,
                                       r.Detail());
        return r;
    }
    return nr;
}

// Draws the ID that is stored as MAILVERSAND_ID and by which _Versandprotokolle_Lesen can narrow
// its search. -1 reports a failure and has to be checked before the value is used as a key.
int T_dataPostausgang::_Get_MailVersand_ID()
{
    try {
        return festProzedurAusgabe(gebunden(ta_Lokal), QStringLiteral("GET_MAILVERSAND_ID"), {},
                                   QStringLiteral("NEXT_ID"))
            .toInt();
    } catch (const std::exception&) {
        return -1;
    }
}

// Draws the number in a transaction of its own; -1 reports a failure.
int T_dataPostausgang::_Get_MailVersandAnhang_ID()
{
    try {
        return naechsteNummer(gebunden(ta_Lokal), QStringLiteral("SP_GEN_MAILVERSAND_ANHANG_ID"), TransaktionsBeginn::Neu);
    } catch (const std::exception&) {
        return -1;
    }
}

// Full paths of the order's attachments, separated by CRLF, which is a form that d.Anhaenge in
// _MailVersand_Speichern accepts. An empty text means either no attachments or a failed read; use
// _Anhaenge_Lesen where the difference matters.
QString T_dataPostausgang::_Get_EMail_AnhangListe(int Nummer)
{
    const TErgebnis<QList<TAnhang>> r = _Anhaenge_Lesen(Nummer);
    if (!r)
        return QString();
    QStringList pfade;
    for (const TAnhang& a : *r)
        pfade << a.Pfad;
    return pfade.join(QStringLiteral("\r\n"));
}

// Returns number and full path of each attachment in the order of their numbers. The number is the
// one _Anhang_Entfernen expects. An order without attachments gives an empty list, not an error.
TErgebnis<QList<T_dataPostausgang::TAnhang>> T_dataPostausgang::_Anhaenge_Lesen(int Nummer)
{
    QList<TAnhang> out;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select NUMMER, ANHANG_PFAD, ANHANG_DATEI from MAILVERSAND_ANHANG where "
                                        "NUMMER_MAILVERSAND = :NR order by NUMMER"),
                         {{QStringLiteral("NR"), Nummer}});
        q->open();
        while (!q->eof()) {
            out.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                        anhangPfad(q->fieldByName(QStringLiteral("ANHANG_PFAD")).asString(),
                                   q->fieldByName(QStringLiteral("ANHANG_DATEI")).asString())});
            q->next();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Anhänge zum Versandauftrag."), e);
    }
    return out;
}

// Finds log entries by the document they belong to, not by order number, so the entries of several
// orders for the same document come back together, newest first. A MailVersandID above 0 narrows
// this to orders with that ID; 0 or less means no restriction.
TErgebnis<QList<T_dataPostausgang::TProtokoll>> T_dataPostausgang::_Versandprotokolle_Lesen(int Belegnummer,
                                                                                          const QString& Belegart,
                                                                                          int MailVersandID)
{
    QList<TProtokoll> out;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        QVariantMap werte{{QStringLiteral("BELEG"), Belegnummer}, {QStringLiteral("ART"), Belegart}};
        QString sql = QStringLiteral("select p.STATUS, p.VERSANDDATUM, p.PROTOKOLL from MAILVERSAND_PROTOKOLL p join "
                                     "MAILVERSAND m on (m.NUMMER = p.NUMMER_MAILVERSAND) where m.BELEGNUMMER = :BELEG "
                                     "and m.BELEGART = :ART");
        if (MailVersandID > 0) {
            // The condition and its value are added together, so the statement never has a
            // parameter without a value or the reverse.
            sql += QStringLiteral(" and m.MAILVERSAND_ID = :ID");
            werte.insert(QStringLiteral("ID"), MailVersandID);
        }
        auto q = abfrage(ta_Lokal, sql + QStringLiteral(" order by p.NUMMER desc"), werte);
        q->open();
        while (!q->eof()) {
            TProtokoll p;
            p.Status = q->fieldByName(QStringLiteral("STATUS")).asInteger();
            // Entries written with a status other than 20 have no send date (see
            // protokollEinfuegen); for them Versanddatum keeps its default.
            if (!q->fieldByName(QStringLiteral("VERSANDDATUM")).isNull())
                p.Versanddatum = q->fieldByName(QStringLiteral("VERSANDDATUM")).asDateTime();
            p.Text = q->fieldByName(QStringLiteral("PROTOKOLL")).asString();
            out.append(p);
            q->next();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Versandprotokolle."), e);
    }
    return out;
}

// Document number, order number and document type must all match, so a number paired with the
// wrong document changes nothing. False means that no row matched or that the update failed.
bool T_dataPostausgang::_MailVersand_Erledigt_Setzen(int BelegNr, int Nummer, const QString& Belegart,
                                                     const QString& Erledigt, int Status)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        const int n = ausfuehren(ta_Lokal,
                                 QStringLiteral("update MAILVERSAND set ERLEDIGT = :ERL, STATUS = :STATUS where "
                                                "BELEGNUMMER = :BELEGNR and NUMMER = :NR and BELEGART = :ART"),
                                 {{QStringLiteral("ERL"), Erledigt},
                                  {QStringLiteral("STATUS"), Status},
                                  {QStringLiteral("BELEGNR"), BelegNr},
                                  {QStringLiteral("NR"), Nummer},
                                  {QStringLiteral("ART"), Belegart}});
        ta.melden(aenderung::MailVersand{Nummer});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Changes the send mode of an order that is still open; a blank mode becomes "M". The ERLEDIGT
// condition sits in the update itself, so a finished order is left alone and the result is false.
// Runs on ta_Exec and so does not touch work on ta_Lokal.
bool T_dataPostausgang::_MailVersand_VersandArt_Setzen(int Nummer, const QString& VersandArt)
{
    QString art = VersandArt.trimmed().toUpper();
    if (art.isEmpty())
        art = QStringLiteral("M");
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int n = ausfuehren(ta_Exec,
                                 QStringLiteral("update MAILVERSAND set VERSAND_ART = :ART where NUMMER = :NR and "
                                                "ERLEDIGT = 'N'"),
                                 {{QStringLiteral("ART"), art}, {QStringLiteral("NR"), Nummer}});
        ta.melden(aenderung::MailVersand{Nummer});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Adds a log entry within the caller's transaction and does not commit, so that the entry stands
// or falls with the change it describes. Status 20 marks the entry as sent and stamps the current
// time; with 40, for example, VERSENDET is 'N' and the date is NULL.
void protokollEinfuegen(mv::db::Transaction* t, int Nummer, const QString& Text, int Status)
{
    ausfuehren(t,
               QStringLiteral("insert into MAILVERSAND_PROTOKOLL (NUMMER, NUMMER_MAILVERSAND, STATUS, PROTOKOLL, "
                              "VERSENDET, VERSANDDATUM) values (next value for GEN_MAILVERSAND_PROTOKOLL_ID, :NR, "
                              ":STATUS, :TEXT, :VERSENDET, :DATUM)"),
               {{QStringLiteral("NR"), Nummer},
                {QStringLiteral("STATUS"), Status},
                {QStringLiteral("TEXT"), Text},
                {QStringLiteral("VERSENDET"), Status == 20 ? QStringLiteral("J") : QStringLiteral("N")},
                {QStringLiteral("DATUM"), Status == 20 ? QVariant(QDateTime::currentDateTime()) : QVariant()}});
}

// Local time in square brackets on a 24-hour clock, put in front of the log texts for cancelling
// and reopening.
QString zeitstempel()
{
    return QStringLiteral("[") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
           + QStringLiteral("]");
}

} // namespace

// Writes a single log entry in a transaction of its own. The status goes only into the entry;
// STATUS and ERLEDIGT of the order stay as they are. The text is stored as given, without a time
// stamp being added.
bool T_dataPostausgang::_Protokoll_Schreiben(int Nummer, const QString& Text, int Status)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        protokollEinfuegen(ta_Lokal, Nummer, Text, Status);
        ta.melden(aenderung::MailVersand{Nummer});
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Counts the user's orders with send mode 'M' whose status is 0, 10 or 30 and that belong to a
// document type. Cancelled orders drop out because they get status 40, and reopened ones count
// again because they go back to 10.
int T_dataPostausgang::_Offene_Versandauftraege(const QString& Login)
{
    try {
        return festLesen(gebunden(ta_Exec),
                         QStringLiteral("select count(*) from MAILVERSAND where BELEGART is not null and ANWENDER = "
                                        ":LOGIN and STATUS in (0, 10, 30) and VERSAND_ART = 'M'"),
                         {{QStringLiteral("LOGIN"), Login}})
            .toInt();
    } catch (const std::exception& e) {
        // a count for the start question: logged, no question asked
        qWarning().noquote() << QStringLiteral("Problem beim Ermitteln der offenen E-Mail-Versandaufträge für Anwender ")
                                    + Login + QStringLiteral(": ") + fehlerText(e);
        return 0;
    }
}

int T_dataPostausgang::_Get_EMails_Offen_User_Anzahl()
{
    return _Offene_Versandauftraege(Anmeldename);
}

// --- the outbox's actions --------------------------------------------------------------------

TErgebnis<> T_dataPostausgang::_Versandfreigabe_Setzen(const QList<int>& Nummern, bool Freigabe)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Problem beim Setzen der Versandfreigabe."), [&] {
        TransaktionsWaechter ta(ta_Lokal);
        for (int nr : Nummern) {
            ausfuehren(ta_Lokal,
                       QStringLiteral("update MAILVERSAND set FREIGABE_VERSAND = :F, FREIGABE_VERSAND_ANWENDER = :A "
                                      "where NUMMER = :NR"),
                       {{QStringLiteral("F"), Freigabe ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("A"), Anmeldename},
                        {QStringLiteral("NR"), nr}});
            ta.melden(aenderung::MailVersand{nr});
        }
    });
}

namespace {

// The few columns needed to judge an order before changing it. Nummer stays 0 when the order was
// not found, and callers test exactly that.
struct TAuftragKopf {
    int Nummer = 0;
    int Belegnummer = 0;
    QString Belegart, Erledigt, EMailNummer;
};

// Reads within the caller's transaction, so a check and the update that follows it belong
// together. Nummer is only set once a row has been found.
TAuftragKopf kopfLesen(mv::db::Transaction* t, int Nummer)
{
    TAuftragKopf k;
    auto q = abfrage(t, QStringLiteral("select NUMMER, BELEGNUMMER, BELEGART, ERLEDIGT, EMAIL_NUMMER from MAILVERSAND "
                                       "where NUMMER = :NR"),
                     {{QStringLiteral("NR"), Nummer}});
    q->open();
    if (!q->eof()) {
        k.Nummer = Nummer;
        k.Belegnummer = q->fieldByName(QStringLiteral("BELEGNUMMER")).asInteger();
        k.Belegart = q->fieldByName(QStringLiteral("BELEGART")).asString();
        k.Erledigt = q->fieldByName(QStringLiteral("ERLEDIGT")).asString();
        k.EMailNummer = q->fieldByName(QStringLiteral("EMAIL_NUMMER")).asString();
    }
    q->close();
    return k;
}

} // namespace

// Cancels an open order by marking it as done with status 40 and logging who did it. The update
// and the log entry share one transaction, so neither exists without the other.
TErgebnis<> T_dataPostausgang::_Versandauftrag_Stornieren(int Nummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Der Versandauftrag konnte nicht auf 'Erledigt' "
                                                                      "gesetzt werden."),
                                   [&] {
                                       TransaktionsWaechter ta(ta_Lokal);
                                       const TAuftragKopf k = kopfLesen(ta_Lokal, Nummer);
                                       // A missing order and one already done are refused alike.
                                       // Throwing TErgebnisAbbruch leaves the lambda before
                                       // anything is written and carries the refusal out as the
                                       // result.
                                       if (k.Nummer <= 0 || k.Erledigt == QLatin1String("J"))
                                           throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                                               QStringLiteral("Der Versandauftrag konnte nicht auf 'Erledigt' gesetzt "
                                                              "werden."))};
                                       ausfuehren(ta_Lokal,
                                                  QStringLiteral("update MAILVERSAND set ERLEDIGT = 'J', STATUS = 40 "
                                                                 "where NUMMER = :NR"),
                                                  {{QStringLiteral("NR"), Nummer}});
                                       protokollEinfuegen(ta_Lokal, Nummer,
                                                          zeitstempel() + QStringLiteral(" Versandauftrag: Storniert durch ")
                                                              + QStringLiteral("Anwender ") + Anmeldename
                                                              + QStringLiteral("."),
                                                          40);
                                       ta.melden(aenderung::MailVersand{Nummer});
                                   });
}

// The counterpart to cancelling: only an order marked 'J' can be reopened. It returns to ERLEDIGT
// 'N' and status 10, which makes _Offene_Versandauftraege count it again if its other conditions
// hold.
TErgebnis<> T_dataPostausgang::_Versandauftrag_Wiedereroeffnen(int Nummer)
{
    const QString meldung = QStringLiteral("Der 'Erledigt'-Status des Versandauftrages konnte nicht zurückgesetzt werden.");
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), meldung, [&] {
        TransaktionsWaechter ta(ta_Lokal);
        const TAuftragKopf k = kopfLesen(ta_Lokal, Nummer);
        if (k.Nummer <= 0 || k.Erledigt != QLatin1String("J"))
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(meldung)};
        ausfuehren(ta_Lokal, QStringLiteral("update MAILVERSAND set ERLEDIGT = 'N', STATUS = 10 where NUMMER = :NR"),
                   {{QStringLiteral("NR"), Nummer}});
        // The log entry carries 50 although the order itself gets 10: the first records the event,
        // the second the state. As 50 is not 20, the entry does not count as a sending.
        protokollEinfuegen(ta_Lokal, Nummer,
                           zeitstempel() + QStringLiteral(" Versandauftrag: Manuell freigegeben ")
                               + QStringLiteral("durch Anwender ") + Anmeldename + QStringLiteral("."),
                           50);
        ta.melden(aenderung::MailVersand{Nummer});
    });
}

TErgebnis<> T_dataPostausgang::_Versandauftrag_Loeschen(int Nummer)
{
    // The paths come from the attachment rows, so they have to be read while the order still
    // exists. Without attachments the list is an empty text, and SkipEmptyParts then yields no
    // pass at all instead of one with an empty path.
    for (const QString& datei : _Get_EMail_AnhangListe(Nummer).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (QFileInfo::exists(datei))
            QFile::remove(datei);
    }
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Problem beim Löschen des Versandauftrages."), [&] {
        TransaktionsWaechter ta(ta_Lokal);
        auto p = prozedur(ta_Lokal, QStringLiteral("MAILVERSAND_LOESCHEN"), {{QStringLiteral("INUMMER"), Nummer}});
        p->execProc();
        // Announced as Geloescht, unlike the other changes, so that receivers can drop the order
        // instead of reading it again.
        ta.melden(aenderung::MailVersand{Nummer}, TAenderung::Geloescht);
    });
}

// Copies a file into the order's storage folder, records it as an attachment and returns the path
// of the copy. The file comes first and the row second, so a row is only written once its file is
// in place; if the row fails, the copy is removed again. The source file is left untouched.
TErgebnis<QString> T_dataPostausgang::_Anhang_Hinzufuegen(int Nummer, const QString& Datei)
{
    QString ablage, art;
    // The three conditions build on each other: settings readable, path configured, folder
    // present. The root folder is not created here; only the order's subfolder is made below.
    if (!_Zentrale_Einstellungen_Lesen(ablage, art) || ablage.isEmpty() || !QDir(ablage).exists())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Ablageverzeichnis für E-Mail-Anlagen \"") + ablage
                                      + QStringLiteral("\" ist nicht verfügbar."));
    // The head is read in a short transaction that ends before the file work, so ta_Lokal is not
    // held open while a large file is being copied.
    TAuftragKopf k;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        k = kopfLesen(ta_Lokal, Nummer);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Versandauftrages."), e);
    }
    if (k.Nummer <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Versandauftrag ist nicht mehr vorhanden."));
    // Each order has its own subfolder named after EMAIL_NUMMER: "D:/Ablage/" and "4711" give
    // "D:/Ablage/4711/". mkpath also succeeds if the folder is already there from an earlier
    // attachment.
    const QString ordner = ablage + k.EMailNummer + QLatin1Char('/');
    if (!QDir().mkpath(ordner))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Ablageverzeichnis für E-Mail-Anlagen \"") + ordner
                                      + QStringLiteral("\" ist nicht verfügbar."));
    // QFile::copy refuses to overwrite an existing file, so a second attachment of the same name
    // needs a free name first.
    const QString ziel = _Freier_Dateiname(ordner, QFileInfo(Datei).fileName());
    if (!QFile::copy(Datei, ziel))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei \"") + Datei
                                      + QStringLiteral("\" konnte nicht in das Ablageverzeichnis kopiert werden."));
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Problem beim Speichern des Anhangs zum Versandauftrag."), [&] {
            TransaktionsWaechter ta(ta_Lokal);
            const int id = naechsteNummer(ta_Lokal, QStringLiteral("SP_GEN_MAILVERSAND_ANHANG_ID"));
            // The stored name is taken from the copy, not from the source, because
            // _Freier_Dateiname may have changed it.
            ausfuehren(ta_Lokal,
                       QStringLiteral("insert into MAILVERSAND_ANHANG (NUMMER, NUMMER_MAILVERSAND, ANHANG_PFAD, "
                                      "ANHANG_DATEI) values (:ID, :NR, :PFAD, :DATEI)"),
                       {{QStringLiteral("ID"), id},
                        {QStringLiteral("NR"), Nummer},
                        {QStringLiteral("PFAD"), ordner},
                        {QStringLiteral("DATEI"), QFileInfo(ziel).fileName()}});
            ta.melden(aenderung::MailVersand{Nummer});
        });
    if (!r) {
        QFile::remove(ziel);
        return r;
    }
    return ziel;
}

// Removes the attachment's row and then its file. The order's number is not passed in but read
// from the row, because the change is announced for the order, not for the attachment.
TErgebnis<> T_dataPostausgang::_Anhang_Entfernen(int AnhangNummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Problem beim Entfernen des Anhangs."), [&] {
        TransaktionsWaechter ta(ta_Lokal);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select NUMMER_MAILVERSAND, ANHANG_PFAD, ANHANG_DATEI from MAILVERSAND_ANHANG "
                                        "where NUMMER = :NR"),
                         {{QStringLiteral("NR"), AnhangNummer}});
        q->open();
        // An attachment that is already gone counts as success, so removing it twice does no harm
        // and announces nothing.
        if (q->eof())
            return;
        const int auftrag = q->fieldByName(QStringLiteral("NUMMER_MAILVERSAND")).asInteger();
        const QString datei = anhangPfad(q->fieldByName(QStringLiteral("ANHANG_PFAD")).asString(),
                                         q->fieldByName(QStringLiteral("ANHANG_DATEI")).asString());
        q->close();
        ausfuehren(ta_Lokal, QStringLiteral("delete from MAILVERSAND_ANHANG where NUMMER = :NR"),
                   {{QStringLiteral("NR"), AnhangNummer}});
        ta.melden(aenderung::MailVersand{auftrag});
        // Comes after the delete statement, so an error there leaves the file in place. A file
        // that has already disappeared is not treated as an error.
        if (QFileInfo::exists(datei))
            QFile::remove(datei);
    });
}

// Returns a path in Ordner that does not exist yet, counting upwards until one is free: if "a.pdf"
// and "a (1).pdf" exist, the result is "a (2).pdf". Ordner has to end in a slash because the name
// is appended directly.
QString _Freier_Dateiname(const QString& Ordner, const QString& Name)
{
    const QFileInfo fi(Name);
    // Only the last suffix is split off, so "a.tar.gz" becomes "a.tar (1).gz". A name without a
    // suffix gets no dot.
    const QString basis = fi.completeBaseName();
    const QString endung = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
    QString ziel = Ordner + Name;
    for (int n = 1; QFileInfo::exists(ziel); ++n)
        ziel = Ordner + basis + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") + endung;
    return ziel;
}

// Reads the parts of an order needed for display and editing. Sender, account, MailVersandID and
// attachments are not read and keep their defaults, so the result is not a full copy to pass back
// to _MailVersand_Speichern. Erledigt is only written when the order was found.
TErgebnis<TMailVersandDaten> T_dataPostausgang::_MailVersand_Lesen(int Nummer, QString& Erledigt)
{
    TMailVersandDaten d;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select EMAIL_ADRESSE, BETREFF, NACHRICHT, EMAIL_ADRESSE_CC, EMAIL_ADRESSE_BCC, "
                                        "LESEBESTAETIGUNG_ANGEFORDERT, VERSAND_ART, ERLEDIGT, EMAIL_NUMMER, BELEGART, "
                                        "BELEGNUMMER from MAILVERSAND where NUMMER = :NR"),
                         {{QStringLiteral("NR"), Nummer}});
        q->open();
        if (q->eof())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Versandauftrag ist nicht mehr vorhanden."));
        d.EMailAdresse = q->fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString();
        d.Betreff = q->fieldByName(QStringLiteral("BETREFF")).asString();
        d.Nachricht = q->fieldByName(QStringLiteral("NACHRICHT")).asString();
        d.Kopie = q->fieldByName(QStringLiteral("EMAIL_ADRESSE_CC")).asString();
        d.Blindkopie = q->fieldByName(QStringLiteral("EMAIL_ADRESSE_BCC")).asString();
        d.Lesebestaetigung = q->fieldByName(QStringLiteral("LESEBESTAETIGUNG_ANGEFORDERT")).asString();
        d.VersandArt = q->fieldByName(QStringLiteral("VERSAND_ART")).asString().trimmed();
        d.EMailNummer = q->fieldByName(QStringLiteral("EMAIL_NUMMER")).asString();
        d.Belegart = q->fieldByName(QStringLiteral("BELEGART")).asString();
        d.Belegnummer = q->fieldByName(QStringLiteral("BELEGNUMMER")).asInteger();
        Erledigt = q->fieldByName(QStringLiteral("ERLEDIGT")).asString();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Versandauftragsdaten."), e);
    }
    return d;
}

// Saves the editable fields of an open order: recipients, subject, text, receipt and send mode.
// Sender, account, document, release and attachments stay as they are, whatever d contains for
// them.
TErgebnis<> T_dataPostausgang::_MailVersand_Aendern(int Nummer, const TMailVersandDaten& d)
{
    // The permission is checked again on each change, so an order that once asked for a receipt
    // loses the request if the setting no longer allows it. Here d.Lesebestaetigung has to be
    // exactly "J", as _MailVersand_Speichern stores it.
    const bool lesebest = lesebestaetigungErlaubt();
    QString art = d.VersandArt.trimmed().toUpper();
    if (art.isEmpty())
        art = QStringLiteral("M");
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Problem beim Speichern des Versandauftrages."), [&] {
        TransaktionsWaechter ta(ta_Lokal);
        const int n = ausfuehren(
            ta_Lokal,
            QStringLiteral("update MAILVERSAND set EMAIL_ADRESSE = :ADRESSE, BETREFF = :BETREFF, NACHRICHT = :NACHRICHT, "
                           "EMAIL_ADRESSE_CC = :CC, EMAIL_ADRESSE_BCC = :BCC, LESEBESTAETIGUNG_ANGEFORDERT = :LB, "
                           "VERSAND_ART = :ART where NUMMER = :NR and ERLEDIGT = 'N'"),
            {{QStringLiteral("ADRESSE"), d.EMailAdresse.trimmed()},
             {QStringLiteral("BETREFF"), d.Betreff},
             {QStringLiteral("NACHRICHT"), d.Nachricht},
             {QStringLiteral("CC"), nullWenn(d.Kopie.trimmed())},
             {QStringLiteral("BCC"), nullWenn(d.Blindkopie.trimmed())},
             {QStringLiteral("LB"), lesebest && d.Lesebestaetigung == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N")},
             {QStringLiteral("ART"), art},
             {QStringLiteral("NR"), Nummer}});
        // The update itself carries the ERLEDIGT condition, so an order finished while it was
        // being edited is caught here and not overwritten. A number that no longer exists also
        // gives 0 rows and the same refusal.
        if (n == 0)
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                QStringLiteral("Der Versandauftrag ist erledigt und kann nicht mehr bearbeitet werden!"))};
        ta.melden(aenderung::MailVersand{Nummer});
    });
}
