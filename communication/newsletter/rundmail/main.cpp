// moltrevo-rundmail "<mail number>" "<product>": sends a mass mail of the
// e-mail assistant, one SMTP mail per recipient still without dispatch date,
// through the account of the mail type "Newsletter". The database comes from
// the environment the program is started with: MV_DATENBANK, MV_BENUTZER,
// MV_PASSWORT (never from the command line, where every user of the
// machine could read it; wiped from the environment once read) and MV_ROLLE
// (the role the program's login attached with, if any); MV_INI
// names the Haupt.ini ([EMAIL] ZERTIFIKATE). Two runs of one mail at once
// share its recipients: each gets the mail once.
// Exit code 0 when every recipient got the mail, 1 when some failed, 2 when
// nothing could be sent. Lines go to the standard error output.
#include <QCoreApplication>
#include <QTextStream>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/newsletter/daten/rundmailversand.h"
#include "core/globals.h"
#include "core/services/mailpasswoerter.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/text/localzone.h"
#include "platform/win/environment.h"

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList a = app.arguments();
    bool zahl = false;
    const int nummer = a.size() >= 2 ? a[1].trimmed().toInt(&zahl) : 0;
    if (a.size() < 2 || a.size() > 3 || !zahl || nummer <= 0) {
        err << "Aufruf: moltrevo-rundmail \"<E-Mail-Nummer>\" [\"<Produkt>\"]\n";
        return 2;
    }
    const QString datenbank = qEnvironmentVariable("MV_DATENBANK").trimmed();
    const QString benutzer = qEnvironmentVariable("MV_BENUTZER").trimmed();
    // taken and wiped from the environment (other programs of the user read it there)
    const QString passwort = mv::win::takeSecretVariable("MV_PASSWORT");
    if (datenbank.isEmpty() || benutzer.isEmpty()) {
        err << "Es fehlen MV_DATENBANK und MV_BENUTZER in der Umgebung\n";
        return 2;
    }
    Ini_Datei = qEnvironmentVariable("MV_INI").trimmed();
    Anmeldename = benutzer.toUpper();

    // the accounts' passwords as the program keeps them (the user's keyring)
    mailpasswoerter::programmSpeicherSetzen(datenbank);
    mv::db::Database db;
    db.setDatabaseName(datenbank);
    QStringList anmeldung{QStringLiteral("user_name=") + benutzer, QStringLiteral("password=") + passwort,
                          QStringLiteral("lc_ctype=WIN1252")};
    // on a server installation the firm's tables are the role's
    if (const QString rolle = qEnvironmentVariable("MV_ROLLE").trimmed(); !rolle.isEmpty())
        anmeldung << QStringLiteral("sql_role_name=") + rolle;
    db.setParams(anmeldung);
    try {
        db.open();
    } catch (const std::exception& e) {
        err << "Keine Verbindung zur Datenbank: " << e.what() << '\n';
        return 2;
    }
    T_dataPostausgang post;
    // the module's transactions on the program's one connection
    for (mv::db::Transaction* t : post.findChildren<mv::db::Transaction*>())
        t->setDefaultDatabase(&db);
    mv::db::Transaction ta;
    ta.setDefaultDatabase(&db);
    // a recipient another run holds is skipped at once, not waited for
    ta.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    const TErgebnis<TRundmailLauf> r = _Rundmail_Versenden(post, &ta, nummer, [&](const QString& z) {
        err << z << '\n';
        err.flush();
    });
    if (!r) {
        err << r.Meldung() << (r.Detail().isEmpty() ? QString() : QStringLiteral(": ") + r.Detail()) << '\n';
        return 2;
    }
    err << "E-Mail " << nummer << ": " << r->Gesendet << " gesendet, " << r->Fehlgeschlagen << " fehlgeschlagen";
    if (r->Uebersprungen > 0)
        err << ", " << r->Uebersprungen << " von einem anderen Lauf versandt";
    err << '\n';
    return r->Fehlgeschlagen > 0 ? 1 : 0;
}
