#pragma once
// Passwords in the desktop's keychain (Secret Service over D-Bus, in place
// of the Windows credential store). The keychain library lives in a module
// of its own (libmv_keychain.so, built beside the programs) that is loaded
// on the first call, so it is not mapped at program start. Both sides share
// the program's Qt; the version changes with every change to the table.
#include <QString>

namespace mv::win {

// The password stored for the key of service; empty when there is none, the
// keychain cannot be reached or the module cannot be loaded (the reason is
// logged as a warning, and the next call tries again). Waits for the answer.
QString readStoredPassword(const QString& service, const QString& key);

// Stores the password for the key of service (an empty one removes it);
// false and the reason when the keychain cannot be reached, refused it or
// the module cannot be loaded. Waits for the answer.
bool writeStoredPassword(const QString& service, const QString& key, const QString& password,
                         QString* reason = nullptr);

// The module file (tests: another or a missing one); empty: the file beside
// the program, else the system's search by bare name. The next call loads
// from there.
void setKeychainLibrary(const QString& path);

// the module's entry table
struct KeychainModule {
    int version;
    // the password or empty, and an error text when the keychain refused
    QString (*readPassword)(const QString& service, const QString& key, QString& error);
    // true when stored (an empty password: removed), else the error text
    bool (*writePassword)(const QString& service, const QString& key, const QString& password, QString& error);
};

inline constexpr int kKeychainModuleVersion = 2;

// the module's one export, bound by name
#define MV_KEYCHAIN_ENTRY "mv_keychain"
using KeychainEntry = const KeychainModule* (*)();

} // namespace mv::win
