#pragma once
// File helpers of the Windows stand-ins: paths as the program writes them
// ("\" or "/", any case) and files replaced in one step.
#include <QByteArray>
#include <QString>

namespace mv::win {

// A path of the local file system for a path as the program or a setting
// writes it: "\" becomes "/", and where the path does not exist as written,
// every folder and file name that exists in another case is taken in that
// case (Windows file names ignore case). The unmatched rest stays as given.
// With a base folder, a relative path is taken below it (and looked up
// there in any case); without one, below the working folder.
QString localPath(const QString& path, const QString& base = QString());

// Replaces the file's content in one step (a new file renamed over the old
// one, so that readers see either the old or the new content); where the
// folder allows no new file, the file is written in place. False with
// `error` set when it cannot be written.
bool writeFileAtomically(const QString& path, const QByteArray& content, QString* error = nullptr);

// Identity of a file's current content for cheap "has it changed?" checks:
// inode, size and modification time; empty when the file does not exist.
QByteArray fileStamp(const QString& path);

} // namespace mv::win
