// The launcher's user list: the users of the rights text and the built-in
// administrator, password checks against the stored hashes, the folder check.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "launcher/anwenderliste.h"
#include "rechtetext_fixture.h"
#include "schema/testing/testdatabase.h"

namespace {

class LauncherAnwenderliste : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ordner = mv::testing::testWorkDir() + QStringLiteral("/launcher_anwender_")
                   + QString::number(QCoreApplication::applicationPid());
        QDir(m_ordner).removeRecursively();
        QDir().mkpath(m_ordner + QStringLiteral("/Meier"));
        QDir().mkpath(m_ordner + QStringLiteral("/Huber"));
        m_liste.Aufbauen(launchertest::rechteZeilen(m_ordner), TAppGuardSicherheit::Standard(), m_ordner);
    }
    void TearDown() override { QDir(m_ordner).removeRecursively(); }

    const TLauncherAnwender& anwender(const QString& name) const
    {
        const TLauncherAnwender* a = m_liste.AnmeldeName(name);
        if (!a)
            throw std::runtime_error("kein Anwender");
        return *a;
    }

    QString m_ordner;
    TAnwenderListe m_liste;
};

} // namespace

TEST_F(LauncherAnwenderliste, AnwenderDesRechtetextsUndDerAdministrator)
{
    ASSERT_EQ(m_liste.Anzahl(), 5);
    QStringList namen;
    for (const TLauncherAnwender& a : m_liste.Zeilen())
        namen << QString::number(a.NUMMER_INTERN) + QLatin1Char(':') + a.USER_APPGUARD_NAME;
    EXPECT_EQ(namen, QStringList({"1:Meier", "2:huber", "3:berg", "4:Zander", "5:xxOwner"}));

    const TLauncherAnwender& meier = anwender(QStringLiteral("MEIER"));
    EXPECT_EQ(meier.USER_NR, 7);
    EXPECT_EQ(meier.USER_NAME, QStringLiteral("Hans Meier"));
    EXPECT_EQ(meier.USER_DIR, m_ordner + QStringLiteral("/Meier"));
    EXPECT_TRUE(_Ist_Kennwort_Hash(meier.USER_PASSWORT));

    const TLauncherAnwender& admin = anwender(QStringLiteral("xxowner"));
    EXPECT_TRUE(admin.Administrator);
    EXPECT_EQ(admin.USER_NR, -1);
    EXPECT_EQ(admin.USER_NAME, QStringLiteral("xxOwner"));
    EXPECT_EQ(admin.USER_DIR, m_ordner + QStringLiteral("/User/xxOwner"));

    // the drop-down order: by login name, case ignored
    QStringList sortiert;
    for (const TLauncherAnwender* a : m_liste.Sortiert())
        sortiert << a->USER_APPGUARD_NAME;
    EXPECT_EQ(sortiert, QStringList({"berg", "huber", "Meier", "xxOwner", "Zander"}));

    EXPECT_EQ(m_liste.Nummer(3)->USER_APPGUARD_NAME, QStringLiteral("berg"));
    EXPECT_EQ(m_liste.Nummer(6), nullptr);
    EXPECT_EQ(m_liste.AnmeldeName(QStringLiteral("niemand")), nullptr);

    // an empty rights text: only the administrator
    TAnwenderListe leer;
    leer.Aufbauen({}, TAppGuardSicherheit::Standard(), m_ordner);
    ASSERT_EQ(leer.Anzahl(), 1);
    EXPECT_EQ(leer.Zeilen().first().USER_APPGUARD_NAME, QStringLiteral("xxOwner"));
    EXPECT_EQ(leer.Zeilen().first().NUMMER_INTERN, 1);
}

TEST_F(LauncherAnwenderliste, KennwortPruefungOhneGrossKlein)
{
    struct Fall {
        QString anwender, eingabe;
        bool richtig;
    };
    const QList<Fall> faelle = {
        {"Meier", "geheim", true},   {"Meier", "GEHEIM", true},   {"Meier", " geheim ", true},
        {"Meier", "geheim2", false}, {"Meier", "", false},         {"Meier", "huber", false},
        {"berg", "alt", true},       {"berg", "Alt ", true},       {"berg", "neu", false},
        {"xxOwner", "QUIBEZ", true}, {"xxOwner", "geheim", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(m_liste.Kennwort_Pruefen(anwender(f.anwender), f.eingabe), f.richtig)
            << qPrintable(f.anwender + '/' + f.eingabe);

    // the administrator's password as Haupt.ini [SICHERHEIT] sets it
    TAppGuardSicherheit s = TAppGuardSicherheit::Standard();
    s.AdminName = QStringLiteral("Chef");
    s.AdminKennwort = _Kennwort_Hash(QStringLiteral("Neu"));
    TAnwenderListe l;
    l.Aufbauen({}, s, m_ordner);
    EXPECT_TRUE(l.Kennwort_Pruefen(*l.AnmeldeName(QStringLiteral("chef")), QStringLiteral("neu")));
    EXPECT_FALSE(l.Kennwort_Pruefen(*l.AnmeldeName(QStringLiteral("chef")), QStringLiteral("quibez")));
}

TEST_F(LauncherAnwenderliste, KennwortVorschlagNurWennNameGleichKennwort)
{
    EXPECT_EQ(m_liste.Kennwort_Vorschlag(anwender(QStringLiteral("huber"))), QStringLiteral("Huber"));
    EXPECT_EQ(m_liste.Kennwort_Vorschlag(anwender(QStringLiteral("Meier"))), QString());
    EXPECT_EQ(m_liste.Kennwort_Vorschlag(anwender(QStringLiteral("xxOwner"))), QString());
}

TEST_F(LauncherAnwenderliste, VerzeichnisPruefung)
{
    EXPECT_EQ(_Anwender_Verzeichnis_Text(anwender(QStringLiteral("Meier"))), QString());
    EXPECT_EQ(_Anwender_Verzeichnis_Text(anwender(QStringLiteral("berg"))), QStringLiteral("Anwender-Verzeichnis ungültig."));
    EXPECT_FALSE(QFileInfo::exists(m_ordner + QStringLiteral("/gibtsnicht")));
    EXPECT_EQ(_Anwender_Verzeichnis_Text(anwender(QStringLiteral("Zander"))),
              QStringLiteral("Kein Anwender-Verzeichnis angegeben."));
    // the administrator's folder is made when missing
    EXPECT_EQ(_Anwender_Verzeichnis_Text(anwender(QStringLiteral("xxOwner"))), QString());
    EXPECT_TRUE(QFileInfo(m_ordner + QStringLiteral("/User/xxOwner")).isDir());
}
