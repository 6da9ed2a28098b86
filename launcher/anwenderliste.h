#pragma once
// The launcher's list of users (kbmMemTbl_User): the users of the rights
// text in text order, then the built-in administrator; each row numbered by
// NUMMER_INTERN from 1, which the drop-down list carries as its value.
//
// Passwords stay as the rights text stores them (hashes); the list checks a
// typed password against them and never hands out a stored one.
#include <QList>
#include <QString>
#include <QStringList>

#include "admin/rights/sicherheit.h"

struct TLauncherAnwender {
    int NUMMER_INTERN = 0;
    int USER_NR = 0;              // field 1; -1 for the built-in administrator
    QString USER_NAME;            // field 2, the display name
    QString USER_PASSWORT;        // field 3, as stored (hash); empty for the administrator
    QString USER_APPGUARD_NAME;   // field 8, the login name
    QString USER_DIR;             // field 7, the working folder
    bool Administrator = false;   // the built-in administrator row
};

class TAnwenderListe {
public:
    // Rebuilds the list from the lines of the rights text ("U" lines; a user
    // line without a login name cannot log in and is left out) and appends the
    // built-in administrator of `sicherheit`, whose folder is
    // `iniVerzeichnis` + "/User/" + its name.
    void Aufbauen(const QStringList& rechteZeilen, const TAppGuardSicherheit& sicherheit,
                  const QString& iniVerzeichnis);
    void Leeren() { m_zeilen.clear(); }

    const QList<TLauncherAnwender>& Zeilen() const { return m_zeilen; }
    int Anzahl() const { return int(m_zeilen.size()); }
    // the row of that internal number, nullptr when none
    const TLauncherAnwender* Nummer(int nummerIntern) const;
    // the first row whose login name equals `anmeldeName`, case ignored
    const TLauncherAnwender* AnmeldeName(const QString& anmeldeName) const;
    // the rows in the drop-down list's order (by login name, case ignored)
    QList<const TLauncherAnwender*> Sortiert() const;

    // true when the typed password is the user's (trimmed, case ignored)
    bool Kennwort_Pruefen(const TLauncherAnwender& anwender, const QString& eingabe) const;
    // the text the password field gets when the user is chosen: the display
    // name when it is also the password (case ignored), else empty
    QString Kennwort_Vorschlag(const TLauncherAnwender& anwender) const;

private:
    QList<TLauncherAnwender> m_zeilen;
    TAppGuardSicherheit m_sicherheit = TAppGuardSicherheit::Standard();
};

// The folder check of a chosen user: empty when the folder is fine, else
// "Kein Anwender-Verzeichnis angegeben." or "Anwender-Verzeichnis ungültig.".
// A folder written without a root ("DEMO/") lies below `basis` (the
// installation's user folder, see _Launcher_Anwender_Basis), as the main
// program takes it. The built-in administrator's folder is created when
// missing. It only informs; a start goes on.
QString _Anwender_Verzeichnis_Text(const TLauncherAnwender& anwender, const QString& basis = QString());
// The folder the check looks at: USER_DIR, below `basis` when it has no root.
QString _Anwender_Verzeichnis(const TLauncherAnwender& anwender, const QString& basis);
