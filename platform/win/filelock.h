#pragma once
// A lock held across processes for changing one file: an exclusive flock on
// "<file>.lock" beside it (created when missing, left in place). The file
// itself cannot carry the lock, because writers replace it by a new file.
// Where the folder allows no new file, the file itself is locked when it
// exists (it is then written in place, so it keeps its identity). The
// folder must exist.
#include <QString>

namespace mv::win {

class FileLock {
public:
    // Waits for the lock; raises Error with "<what> <path> kann nicht
    // gesperrt werden: <reason>" when it cannot be taken.
    FileLock(const QString& path, const QString& what);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace mv::win
