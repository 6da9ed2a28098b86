// The keychain module: passwords read through the keychain library.
#include <QEventLoop>
#include <memory>
#include <qt6keychain/keychain.h>

#include "platform/win/keychain/keychain.h"

namespace {

QString readPassword(const QString& service, const QString& key, QString& error)
{
    QKeychain::ReadPasswordJob job(service);
    // The job lives on the stack, so the library must not delete it when it finishes.
    job.setAutoDelete(false);
    job.setKey(key);
    QEventLoop wait;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &wait, [&] {
        done = true;
        wait.quit();
    });
    job.start();
    // finished may already arrive inside start(). A quit() before exec() has no effect, so
    // entering the loop then would wait forever; done covers that case.
    if (!done)
        wait.exec();
    // A missing entry lands here too and gives an empty password with an error text.
    if (job.error() != QKeychain::NoError) {
        error = job.errorString();
        return QString();
    }
    error.clear();
    return job.textData();
}

// stores the password (an empty one: removes the entry); false and the
// keychain's error text when it refused
bool writePassword(const QString& service, const QString& key, const QString& password, QString& error)
{
    std::unique_ptr<QKeychain::Job> job;
    if (password.isEmpty()) {
        auto* d = new QKeychain::DeletePasswordJob(service);
        d->setKey(key);
        job.reset(d);
    } else {
        auto* w = new QKeychain::WritePasswordJob(service);
        w->setKey(key);
        w->setTextData(password);
        job.reset(w);
    }
    // job owns the object through the unique_ptr; deletion by the library as well would free it
    // twice.
    job->setAutoDelete(false);
    QEventLoop wait;
    bool done = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &wait, [&] {
        done = true;
        wait.quit();
    });
    job->start();
    if (!done)
        wait.exec();
    // Removing an entry that does not exist counts as success, since no password is stored either
    // way. For a non-empty password the same code stays a failure.
    if (job->error() != QKeychain::NoError
        && !(password.isEmpty() && job->error() == QKeychain::EntryNotFound)) {
        error = job->errorString();
        return false;
    }
    error.clear();
    return true;
}

const mv::win::KeychainModule kTable{mv::win::kKeychainModuleVersion, &readPassword, &writePassword};

} // namespace

extern "C" __attribute__((visibility("default"))) const mv::win::KeychainModule* mv_keychain()
{
    return &kTable;
}
