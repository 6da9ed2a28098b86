#pragma once
// A named mutex for "is the program already running?": the first process of
// a user that takes a name holds it until it releases it or ends (also by a
// crash); every other attempt under that name, in another process or the
// same one, reports that it already exists. Names are compared exactly.
//
//   NamedMutex mutex(Param_Mutex);
//   if (mutex.alreadyExists()) { … "Moltrevo wurde bereits gestartet!" … }
//
// Held as an exclusive lock on a file in the user's runtime folder (not
// handed on to programs the process starts).
#include <QString>

namespace mv::win {

class NamedMutex {
public:
    enum class State { Owned, AlreadyExists, Failed, Released };

    explicit NamedMutex(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    const QString& name() const { return m_name; }
    State state() const { return m_state; }
    bool isOwned() const { return m_state == State::Owned; }
    bool alreadyExists() const { return m_state == State::AlreadyExists; }
    // why the state is Failed (the lock file could not be made)
    const QString& errorString() const { return m_error; }

    // Gives the name free (state Released); nothing when not owned.
    void release();

    // The folder of the lock files: the user's runtime folder plus
    // "moltrevo-mutex", or the folder set here (tests; empty restores it).
    static QString folder();
    static void setFolder(const QString& path);

private:
    QString m_name;
    State m_state = State::Failed;
    QString m_error;
    int m_fd = -1;
};

} // namespace mv::win
