/*
 * Forwards password reads and writes to a table of functions supplied by a module that is loaded
 * on demand. Both calls fetch the table through table(), which checks it once and then returns the
 * cached pointer; the path and the pointer sit in one static object guarded by its lock. That lock
 * is released before a function of the table runs, so a keychain call that waits does not hold up
 * others in table().
 */
#include "platform/win/keychain/keychain.h"

#include <QDebug>

#include <mutex>

#include "platform/win/library.h"

namespace mv::win {

namespace {

const char* const kModule = "libmv_keychain.so";

struct Module {
    std::mutex lock;
    const KeychainModule* table = nullptr;
    QString path;
};

Module& module()
{
    static Module m;
    return m;
}

// the module's table, loaded on the first call; null (reason logged) when it
// cannot be loaded
const KeychainModule* table()
{
    Module& m = module();
    const std::lock_guard<std::mutex> lock(m.lock);
    if (m.table)
        return m.table;
    QString reason;
    // stays loaded: the keychain library keeps its D-Bus connection
    if (const auto entry = reinterpret_cast<KeychainEntry>(
            programModuleEntry(QString::fromLatin1(kModule), m.path, MV_KEYCHAIN_ENTRY, reason))) {
        const KeychainModule* t = entry();
        // The version is compared before any function pointer is used, because a table of another
        // layout would be called with the wrong signatures.
        if (t && t->version == kKeychainModuleVersion)
            m.table = t;
        else
            reason = QStringLiteral("das Modul passt nicht zu diesem Programm");
    }
    if (!m.table)
        qWarning().noquote() << QStringLiteral("Der Schlüsselbund (%1) ist nicht verfügbar: %2")
                                    .arg(m.path.isEmpty() ? QString::fromLatin1(kModule) : m.path, reason);
    return m.table;
}

} // namespace

QString readStoredPassword(const QString& service, const QString& key)
{
    const KeychainModule* t = table();
    if (!t)
        return QString();
    QString error;
    return t->readPassword(service, key, error);
}

bool writeStoredPassword(const QString& service, const QString& key, const QString& password, QString* reason)
{
    const KeychainModule* t = table();
    if (!t) {
        if (reason)
            *reason = QStringLiteral("Der Schlüsselbund ist nicht verfügbar.");
        return false;
    }
    QString error;
    const bool ok = t->writePassword(service, key, password, error);
    if (!ok && reason)
        *reason = error;
    return ok;
}

void setKeychainLibrary(const QString& path)
{
    Module& m = module();
    const std::lock_guard<std::mutex> lock(m.lock);
    m.path = path;
    // Clearing the pointer forces a new load; the old module is not closed, so a table already
    // handed out stays usable.
    m.table = nullptr;
}

} // namespace mv::win
