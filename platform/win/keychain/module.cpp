// The keychain module: passwords read through the keychain library.
#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include "platform/win/keychain/keychain.h"

namespace {

QString readPassword(const QString& service, const QString& key, QString& error)
{
    QKeychain::ReadPasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(key);
    QEventLoop wait;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &wait, [&] {
        done = true;
        wait.quit();
    });
    job.start();
    if (!done)
        wait.exec();
    if (job.error() != QKeychain::NoError) {
        error = job.errorString();
        return QString();
    }
    error.clear();
    return job.textData();
}

const mv::win::KeychainModule kTable{mv::win::kKeychainModuleVersion, &readPassword};

} // namespace

extern "C" __attribute__((visibility("default"))) const mv::win::KeychainModule* mv_keychain()
{
    return &kTable;
}
