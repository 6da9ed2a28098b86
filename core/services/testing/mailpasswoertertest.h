#pragma once
// The mail passwords of a test: no keyring is reachable (the keychain
// module is pointed at a file that does not exist), so the program keeps
// them in the user's own file, here in a folder of the test. Undone at the
// end of the scope.
#include <QTemporaryDir>

#include "core/services/mailpasswoerter.h"
#include "platform/win/keychain/keychain.h"

namespace mv::testing {

class TestMailPasswoerter {
public:
    TestMailPasswoerter()
    {
        mv::win::setKeychainLibrary(m_dir.path() + QStringLiteral("/kein-schluesselbund.so"));
        mailpasswoerter::programmSpeicherSetzen(QStringLiteral("test.fdb"), datei());
    }
    ~TestMailPasswoerter()
    {
        mailpasswoerter::programmSpeicherSetzen(QString());
        mv::win::setKeychainLibrary(QString());
    }
    TestMailPasswoerter(const TestMailPasswoerter&) = delete;
    TestMailPasswoerter& operator=(const TestMailPasswoerter&) = delete;

    QString datei() const { return m_dir.path() + QStringLiteral("/email-passwoerter"); }
    // the account's password as the account page stores it
    bool setzen(int Konto, const QString& Passwort) { return mailpasswoerter::speichern(Konto, Passwort); }

private:
    QTemporaryDir m_dir;
};

} // namespace mv::testing
