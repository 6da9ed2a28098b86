#pragma once
// The secrets of the users-and-rights module, read from Haupt.ini section
// [SICHERHEIT] so that an installation can change them:
//
//   ADMIN_NAME            login name of the built-in administrator
//                         (default "xxOwner")
//   ADMIN_KENNWORT        password of the built-in administrator, as a hash
//                         made by _Kennwort_Hash (default: "quibez")
//   ADMINMODUS_KENNWORT   password of the administrator mode, as a hash
//                         (default: "quibez")
//   DB_BENUTZER_PASSWORT  the one password of the users' own database
//                         logins, scrambled with the installation number as
//                         [Haupt] "Password" is (default: "gulb")
//   DB_ROLLE              the role the users' logins attach with: on a server
//                         installation the firm's objects are granted to it,
//                         not to every login of the server (default: none)
//
// A password value that is not a hash is taken as the password itself (for
// a quick change by hand); the hash form keeps it out of the file. The main
// program and the launcher read the same values. Nothing here is ever
// written to a log or shown.
#include <QString>
#include <QStringList>

struct TAppGuardSicherheit {
    QString AdminName;
    // stored form (hash, or the password itself)
    QString AdminKennwort;
    QString AdminModusKennwort;
    // the database password in the clear, ready for the connection
    QString DB_Benutzer_Passwort;
    QString DB_Rolle;

    // the values a fresh installation has
    static TAppGuardSicherheit Standard();
    // Haupt.ini at `iniDatei` (a missing file or key gives the default); the
    // installation number for descrambling is [Haupt] "KdNr" (default 99999)
    static TAppGuardSicherheit Lesen(const QString& iniDatei);

    // the parameters of a user's own database login: "user_name=",
    // "password=" the users' password, "lc_ctype=WIN1252" and, when the
    // installation names one, "sql_role_name=" its role
    QStringList Anmeldeparameter(const QString& Benutzer) const;

    bool AdminKennwort_Pruefen(const QString& eingabe) const;
    // compared trimmed and without regard to case
    bool AdminModusKennwort_Pruefen(const QString& eingabe) const;
};

inline const QString AppGuard_Sicherheit_Sektion = QStringLiteral("SICHERHEIT");
