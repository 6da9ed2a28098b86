// moltrevo-maildienst: sends the outbox's orders of kind "A", pass after
// pass (or once with --einmal), with the database of an installation's
// Haupt.ini: [MAILDIENST] DB (else [Haupt] Database), USER and
// PASSWORT_DATEI (a file readable by the service's account only, else the
// service refuses to start; its first line is the password), ANHANG_ORDNER
// (the folders, separated by ";", attachments are read from; none: orders
// with attachments fail) and KONTO_PASSWOERTER (the passwords of the mail
// accounts, a file readable by the service's account only, one
// "<account number>=<password>" a line; the database holds none). Log lines go to the standard error output (the
// journal); no password is ever written there.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/dienst/maildienst.h"
#include "core/globals.h"
#include "core/services/mailpasswoerter.h"
#include "core/util/pfadpruefung.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/text/localzone.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString ini;
    bool einmal = false;
    const QStringList a = app.arguments();
    for (qsizetype i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--ini") && i + 1 < a.size())
            ini = a[++i];
        else if (a[i] == QLatin1String("--einmal"))
            einmal = true;
        else {
            err << "Aufruf: moltrevo-maildienst --ini HAUPT.INI [--einmal]\n";
            return 2;
        }
    }
    if (ini.isEmpty()) {
        err << "Es fehlt --ini HAUPT.INI\n";
        return 2;
    }
    const mv::win::IniFile i(ini);
    const QString datenbank = i.readString(QStringLiteral("MAILDIENST"), QStringLiteral("DB"),
                                           i.readString(QStringLiteral("Haupt"), QStringLiteral("Database"), QString()))
                                  .trimmed();
    const QString benutzer = i.readString(QStringLiteral("MAILDIENST"), QStringLiteral("USER"), QString()).trimmed();
    const QString pwDatei =
        mv::win::localPath(i.readString(QStringLiteral("MAILDIENST"), QStringLiteral("PASSWORT_DATEI"), QString()).trimmed());
    QString passwort, grund;
    if (datenbank.isEmpty() || benutzer.isEmpty() || pwDatei.isEmpty()) {
        QStringList fehlt;
        if (datenbank.isEmpty())
            fehlt << QStringLiteral("DB (oder [Haupt] Database)");
        if (benutzer.isEmpty())
            fehlt << QStringLiteral("USER");
        if (pwDatei.isEmpty())
            fehlt << QStringLiteral("PASSWORT_DATEI");
        err << "In " << ini << " fehlt im Abschnitt [MAILDIENST]: " << fehlt.join(QStringLiteral(", "))
            << " (siehe docs/dienste.md)\n";
        return 2;
    }
    // as the archive and EDI services: a password file others can read is refused
    if (!pfadpruefung::passwortDateiLesen(pwDatei, passwort, &grund)) {
        err << grund << '\n';
        return 2;
    }
    // the accounts' passwords: only from the service's own store
    const QString kontoDatei = mv::win::localPath(
        i.readString(QStringLiteral("MAILDIENST"), QStringLiteral("KONTO_PASSWOERTER"), QString()).trimmed());
    if (!kontoDatei.isEmpty()) {
        QHash<int, QString> konten;
        if (!mailpasswoerter::dateiLesen(kontoDatei, konten, &grund)) {
            err << grund << '\n';
            return 2;
        }
        mailpasswoerter::dienstSpeicherSetzen(konten);
    } else {
        mailpasswoerter::dienstSpeicherSetzen({});
    }
    Ini_Datei = ini;
    Anmeldename = QStringLiteral("MAILDIENST");

    mv::db::Database db;
    db.setDatabaseName(datenbank);
    db.setParams({QStringLiteral("user_name=") + benutzer, QStringLiteral("password=") + passwort,
                  QStringLiteral("lc_ctype=WIN1252")});
    T_dataPostausgang post;
    // the module's transactions on the service's one connection
    for (mv::db::Transaction* t : post.findChildren<mv::db::Transaction*>())
        t->setDefaultDatabase(&db);
    // attachments only from the folders of this file, never from a row
    QStringList anhangOrdner;
    for (const QString& o : i.readString(QStringLiteral("MAILDIENST"), QStringLiteral("ANHANG_ORDNER"), QString())
                                .split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!o.trimmed().isEmpty())
            anhangOrdner << pfadpruefung::sauber(mv::win::localPath(o.trimmed(), QFileInfo(ini).absolutePath()),
                                                 QFileInfo(ini).absolutePath());
    post.AnhangWurzeln = anhangOrdner;
    // its own settings and passwords are never attached, wherever they lie
    post.EigeneDateien = {QFileInfo(ini).absoluteFilePath(), pwDatei, kontoDatei};
    TMaildienst dienst(post);
    dienst.Protokollieren = [&](const QString& z) {
        err << z << '\n';
        err.flush();
    };
    bool gemeldet = false;
    for (;;) {
        int sekunden = 600;
        try {
            if (!db.connected())
                db.open();
            const TMaildienstEinstellungen e = dienst.Einstellungen_Lesen();
            if (!gemeldet) {
                err << "Angemeldet an " << datenbank << " als " << benutzer << ". " << TMaildienst::Startmeldung(e)
                    << (post.AnhangWurzeln->isEmpty() ? QStringLiteral(" Anhänge: keine (ANHANG_ORDNER fehlt).")
                                                      : QStringLiteral(" Anhänge aus: ")
                                                            + post.AnhangWurzeln->join(QStringLiteral("; ")))
                    << '\n';
                err.flush();
                gemeldet = true;
            }
            sekunden = 60 * e.Pruefintervall;
            dienst.Durchlauf();
            if (!einmal)
                sekunden = dienst.Wartezeit(e);
        } catch (const std::exception& e) {
            err << "FEHLER " << QString::fromUtf8(e.what()) << '\n';
            err.flush();
            if (einmal)
                return 1;
        }
        if (einmal)
            return 0;
        QThread::sleep(static_cast<unsigned long>(sekunden));
    }
}
