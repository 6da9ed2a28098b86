#include "launcher/anwenderliste.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "admin/rights/kennwort.h"
#include "admin/rights/rechtetext.h"
#include "platform/win/files.h"

void TAnwenderListe::Aufbauen(const QStringList& rechteZeilen, const TAppGuardSicherheit& sicherheit,
                              const QString& iniVerzeichnis)
{
    m_zeilen.clear();
    m_sicherheit = sicherheit;
    int nummer = 0;
    for (const TAppGuardTextUser& u : _AppGuard_Text_User(_AppGuard_Text(rechteZeilen))) {
        if (u.AnmeldeName.trimmed().isEmpty())
            continue;
        TLauncherAnwender a;
        a.NUMMER_INTERN = ++nummer;
        a.USER_NR = u.Nummer;
        a.USER_NAME = u.Name;
        a.USER_PASSWORT = u.Passwort;
        a.USER_APPGUARD_NAME = u.AnmeldeName;
        a.USER_DIR = u.Arbeitsverzeichnis;
        m_zeilen << a;
    }
    TLauncherAnwender admin;
    admin.NUMMER_INTERN = ++nummer;
    admin.USER_NR = -1;
    admin.USER_NAME = sicherheit.AdminName;
    admin.USER_APPGUARD_NAME = sicherheit.AdminName;
    admin.USER_DIR = iniVerzeichnis + QStringLiteral("/User/") + sicherheit.AdminName;
    admin.Administrator = true;
    m_zeilen << admin;
}

const TLauncherAnwender* TAnwenderListe::Nummer(int nummerIntern) const
{
    for (const TLauncherAnwender& a : m_zeilen)
        if (a.NUMMER_INTERN == nummerIntern)
            return &a;
    return nullptr;
}

const TLauncherAnwender* TAnwenderListe::AnmeldeName(const QString& anmeldeName) const
{
    for (const TLauncherAnwender& a : m_zeilen)
        if (a.USER_APPGUARD_NAME.compare(anmeldeName, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QList<const TLauncherAnwender*> TAnwenderListe::Sortiert() const
{
    QList<const TLauncherAnwender*> l;
    for (const TLauncherAnwender& a : m_zeilen)
        l << &a;
    std::stable_sort(l.begin(), l.end(), [](const TLauncherAnwender* x, const TLauncherAnwender* y) {
        const int c = x->USER_APPGUARD_NAME.compare(y->USER_APPGUARD_NAME, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x->NUMMER_INTERN < y->NUMMER_INTERN;
    });
    return l;
}

bool TAnwenderListe::Kennwort_Pruefen(const TLauncherAnwender& anwender, const QString& eingabe) const
{
    const QString e = eingabe.trimmed();
    if (e.isEmpty())
        return false;
    if (anwender.Administrator)
        return m_sicherheit.AdminKennwort_Pruefen(e);
    const QString gespeichert = anwender.USER_PASSWORT;
    // a password kept in the clear by an old rights text counts trimmed
    return _Kennwort_Pruefen(_Ist_Kennwort_Hash(gespeichert) ? gespeichert : gespeichert.trimmed(), e);
}

QString TAnwenderListe::Kennwort_Vorschlag(const TLauncherAnwender& anwender) const
{
    const QString name = anwender.USER_NAME.trimmed();
    if (name.isEmpty())
        return QString();
    return Kennwort_Pruefen(anwender, name) ? name : QString();
}

QString _Anwender_Verzeichnis(const TLauncherAnwender& anwender, const QString& basis)
{
    QString ordner = anwender.USER_DIR.trimmed();
    if (ordner.isEmpty())
        return QString();
    ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!ordner.startsWith(QLatin1Char('/')) && !basis.isEmpty())
        ordner = basis + QLatin1Char('/') + ordner;
    return mv::win::localPath(ordner);
}

QString _Anwender_Verzeichnis_Text(const TLauncherAnwender& anwender, const QString& basis)
{
    if (anwender.USER_DIR.trimmed().isEmpty())
        return QStringLiteral("Kein Anwender-Verzeichnis angegeben.");
    const QString lokal = _Anwender_Verzeichnis(anwender, basis);
    if (QFileInfo(lokal).isDir())
        return QString();
    if (anwender.Administrator) {
        QDir().mkpath(lokal);
        if (QFileInfo(lokal).isDir())
            return QString();
    }
    return QStringLiteral("Anwender-Verzeichnis ungültig.");
}
