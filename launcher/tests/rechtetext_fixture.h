#pragma once
// A rights text as the user administration writes it: users with hashed
// passwords, one legacy user with a password in the clear, and lines of the
// other kinds that the launcher passes over.
#include <QString>
#include <QStringList>

#include "admin/rights/kennwort.h"
#include "admin/rights/rechtetext.h"

namespace launchertest {

// users: Meier (password "geheim"), Huber (display name = password),
// berg (legacy clear password "Alt"), Zander (no folder)
inline QStringList rechteZeilen(const QString& ordner)
{
    return {
        _AppGuard_Zeile("G", {"1", "Verwaltung", "1"}),
        _AppGuard_Zeile("U", {"7", "Hans Meier", _Kennwort_Hash("geheim"), "1", "0", "0", ordner + "/Meier", "Meier"}),
        _AppGuard_Zeile("F", {"3", "Aufträge", "TFAuftrag"}),
        _AppGuard_Zeile("U", {"8", "Huber", _Kennwort_Hash("huber"), "1", "0", "0", ordner + "/Huber", "huber"}),
        _AppGuard_Zeile("u", {"9", "Anna Berg", "Alt", "1", "0", "0", ordner + "/gibtsnicht", "berg"}),
        _AppGuard_Zeile("R", {"1", "1", "3", "btnLoeschen", "2"}),
        // a user line without a login name cannot log in
        QStringLiteral("U~10~Ohne Anmeldung~x~1~"),
        _AppGuard_Zeile("U", {"11", "Zander", _Kennwort_Hash("z"), "1", "0", "0", "", "Zander"}),
    };
}

} // namespace launchertest
