/*
 * Opens shared libraries from a set path, the program's folder or the system's search, and looks
 * up one entry point in them.
 */
#include "platform/win/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace mv::win {

void* loadProgramLibrary(const QString& name, const QString& path)
{
    // A set path is final: when it fails, no other place is tried.
    if (!path.isEmpty())
        return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // A copy that exists but does not load falls through to the search by bare name.
    if (QFileInfo::exists(besideProgram))
        if (void* h = dlopen(QFile::encodeName(besideProgram).constData(), RTLD_NOW | RTLD_LOCAL))
            return h;
    return dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
}

void* programModuleEntry(const QString& name, const QString& path, const char* entry, QString& reason)
{
    reason.clear();
    void* h = loadProgramLibrary(name, path);
    if (!h) {
        // dlerror() clears its message when read, so it is called once and the result kept.
        const char* text = dlerror();
        reason = text ? QString::fromLocal8Bit(text) : QStringLiteral("unbekannter Fehler");
        return nullptr;
    }
    if (void* e = dlsym(h, entry))
        return e;
    reason = QStringLiteral("das Modul passt nicht zu diesem Programm");
    dlclose(h);
    return nullptr;
}

} // namespace mv::win
