/*
 * Walks the tree rows once and copies the archive file of each document row to the target. For a
 * row it builds the source path, makes sure of the folder, cleans the name, settles a name clash
 * and only then copies. Trouble with one file is noted in the result and the loop goes on; a
 * folder that can't be made ends the run with what was gathered so far.
 */
#include "documents/archive/daten/dokexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "documents/shell/dateiname.h"
#include "platform/win/files.h"

namespace {

// the first "<base>_<n>.<ext>" not in the folder
QString exFreierName(const QDir& ordner, const QString& name)
{
    // Only the last suffix counts as extension: "plan.tar.gz" is tried as "plan.tar_1.gz", then
    // "plan.tar_2.gz". Without a suffix the number goes at the very end.
    const QFileInfo f(name);
    const QString endung = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
    const QString basis = endung.isEmpty() ? name : name.left(name.size() - endung.size());
    for (int i = 1;; ++i) {
        const QString kandidat = basis + QLatin1Char('_') + QString::number(i) + endung;
        if (!QFileInfo::exists(ordner.filePath(kandidat)))
            return kandidat;
    }
}

} // namespace

TDMSExportErgebnis _Dokumente_Exportieren(const TDM_DMS& Dms, const QList<TDMSBaumZeile>& Zeilen, const QString& Ziel,
                                          TDMSExportKonflikt Konflikt, bool GruppenOrdner)
{
    TDMSExportErgebnis e;
    QString ziel = mv::win::localPath(Ziel.trimmed());
    while (ziel.size() > 1 && (ziel.endsWith(QLatin1Char('/')) || ziel.endsWith(QLatin1Char('\\'))))
        ziel.chop(1);
    if (ziel.isEmpty() || !QFileInfo(ziel).isDir())
        return e;
    for (const TDMSBaumZeile& z : Zeilen) {
        if (z.TYP != QLatin1String("GLOBAL_DOKUMENT") && z.TYP != QLatin1String("GRUPPE_DOKUMENT"))
            continue;
        const QString quelle =
            Dms._Get_Archiv_Dateipfad(z.SUB_DIR, QString::number(z.NUMMER) + QStringLiteral("__") + z.NAME);
        const QString ordnerPfad = GruppenOrdner ? ziel + QLatin1Char('/') + QString::number(z.DMS_GRUPPEN_NR) : ziel;
        if (!QDir().mkpath(ordnerPfad) || !QFileInfo(ordnerPfad).isDir()) {
            e.OrdnerFehlt = ordnerPfad;
            return e;
        }
        if (!QFileInfo(quelle).isFile()) {
            e.Fehlend << quelle;
            continue;
        }
        // the stored name is the archive's: no folder part of it reaches the target
        QString name = dateinameBereinigt(z.NAME, QStringLiteral("_")).trimmed();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            name = QString::number(z.NUMMER);
        const QDir ordner(ordnerPfad);
        // exists() follows a link and is false when the link's target is gone, so isSymLink() is
        // needed to treat a dangling link as a taken name.
        if (QFileInfo::exists(ordner.filePath(name)) || QFileInfo(ordner.filePath(name)).isSymLink()) {
            if (Konflikt == TDMSExportKonflikt::Ueberspringen) {
                e.Vorhanden << name;
                continue;
            }
            name = exFreierName(ordner, name);
        }
        QFile datei(quelle);
        if (!datei.copy(ordner.filePath(name))) {
            e.Fehler << QFileInfo(quelle).fileName() + QStringLiteral(": ") + datei.errorString();
            continue;
        }
        // QFile::copy hands on the source's permissions, so a read-only archive file would give a
        // read-only copy; the write bits are added to the others.
        QFile::setPermissions(ordner.filePath(name),
                              QFile::permissions(ordner.filePath(name)) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        ++e.Anzahl;
    }
    return e;
}
