// The secrets of the rights module from Haupt.ini [SICHERHEIT], with their
// defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "admin/rights/kennwort.h"
#include "admin/rights/sicherheit.h"
#include "core/util/passwort.h"
#include "testhilfe.h"

namespace {
// Creates or overwrites Haupt.ini in the test's temporary directory and returns its path. The
// QFile closes when it goes out of scope, so the content is written out before
// TAppGuardSicherheit::Lesen opens the file.
QString schreiben(const QTemporaryDir& dir, const QByteArray& inhalt)
{
    const QString pfad = dir.filePath(QStringLiteral("Haupt.ini"));
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}
} // namespace

TEST(Sicherheit, DefaultsWithoutFileOrKeys)
{
    QTemporaryDir dir;
    // An empty path, a path with no file behind it and a file without the [SICHERHEIT] section
    // must all give the same defaults.
    for (const QString& pfad : {QString(), dir.filePath(QStringLiteral("fehlt.ini")),
                                schreiben(dir, "[Haupt]\r\nKdNr=12\r\n")}) {
        const TAppGuardSicherheit s = TAppGuardSicherheit::Lesen(pfad);
        EXPECT_EQ(s.AdminName, QStringLiteral("xxOwner"));
        // The upper-case spelling passes, so letter case does not count, while one letter short
        // fails. The administrator-mode check also has to ignore surrounding spaces.
        EXPECT_TRUE(s.AdminKennwort_Pruefen(QStringLiteral("QUIBEZ")));
        EXPECT_FALSE(s.AdminKennwort_Pruefen(QStringLiteral("quibe")));
        EXPECT_TRUE(s.AdminModusKennwort_Pruefen(QStringLiteral(" Quibez ")));
        EXPECT_EQ(s.DB_Benutzer_Passwort, QStringLiteral("gulb"));
        // no role: the login's parameters name none
        EXPECT_EQ(s.Anmeldeparameter(QStringLiteral("DEMO")),
                  QStringList({QStringLiteral("user_name=DEMO"), QStringLiteral("password=gulb"),
                               QStringLiteral("lc_ctype=WIN1252")}));
    }
}

TEST(Sicherheit, ValuesFromTheFile)
{
    QTemporaryDir dir;
    // The database password is stored encrypted, not hashed, because Anmeldeparameter has to hand
    // it over in plain text. Its key comes from 4711, so the file below carries the same KdNr.
    const QString db = _Passwort_Verschluesseln(QStringLiteral("s3cret"), _Schluessel_Aus_KdNr(4711));
    const QString pfad =
        schreiben(dir, QByteArray("[Haupt]\r\nKdNr=4711\r\n[SICHERHEIT]\r\nADMIN_NAME=Chef\r\nADMIN_KENNWORT=")
                           + Hash_Geheim.toLatin1() + "\r\nADMINMODUS_KENNWORT=" + Hash_Anna.toLatin1()
                           + "\r\nDB_BENUTZER_PASSWORT=" + db.toLatin1() + "\r\nDB_ROLLE= ROLLE_FIRMA \r\n");
    const TAppGuardSicherheit s = TAppGuardSicherheit::Lesen(pfad);
    EXPECT_EQ(s.AdminName, QStringLiteral("Chef"));
    EXPECT_TRUE(s.AdminKennwort_Pruefen(QStringLiteral("geheim")));
    // Once the file sets a password, the default one must no longer pass.
    EXPECT_FALSE(s.AdminKennwort_Pruefen(QStringLiteral("quibez")));
    EXPECT_TRUE(s.AdminModusKennwort_Pruefen(QStringLiteral(" anna ")));
    EXPECT_FALSE(s.AdminModusKennwort_Pruefen(QStringLiteral("quibez")));
    EXPECT_EQ(s.DB_Benutzer_Passwort, QStringLiteral("s3cret"));
    // a server installation's users attach with the firm's role
    EXPECT_EQ(s.Anmeldeparameter(QStringLiteral("DEMO")),
              QStringList({QStringLiteral("user_name=DEMO"), QStringLiteral("password=s3cret"),
                           QStringLiteral("lc_ctype=WIN1252"), QStringLiteral("sql_role_name=ROLLE_FIRMA")}));
}
