/*
 * Loads a shared library with dlopen, binding its symbols at once (RTLD_NOW) and keeping them out
 * of the global scope (RTLD_LOCAL).
 */
#include "documents/pdf/bibliothek.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

void* programmBibliothekLaden(const QString& Name, const QString& Pfad)
{
    if (!Pfad.isEmpty())
        return dlopen(QFile::encodeName(Pfad).constData(), RTLD_NOW | RTLD_LOCAL);
    const QString beiProgramm = QDir(QCoreApplication::applicationDirPath()).filePath(Name);
    // A copy that exists but fails to load does not end the search.
    if (QFileInfo::exists(beiProgramm))
        if (void* h = dlopen(QFile::encodeName(beiProgramm).constData(), RTLD_NOW | RTLD_LOCAL))
            return h;
    return dlopen(QFile::encodeName(Name).constData(), RTLD_NOW | RTLD_LOCAL);
}
