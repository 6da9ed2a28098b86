#pragma once
// The one-definition check: every class, struct, union and enum that a
// source file of the checkout defines at namespace scope, by its qualified
// name. Two files that define one name break the one-definition rule once
// both land in one program: the linker keeps one inline destructor, one
// vtable or one layout for both, and the program crashes where the other
// was meant. Names inside an unnamed namespace are the file's own.
//
//   for (const auto& d : mv::layers::doppelteDefinitionen(wurzel))
//       puts(qPrintable(d.text()));
#include <QList>
#include <QString>
#include <QStringList>

namespace mv::layers {

struct Definition {
    QString name;  // qualified: "mv::db::Transaction", "TKundenFilter"
    QString file;  // relative to the checkout
    int line = 0;  // 1-based
};

// the definitions of one source text at namespace scope (comments, strings
// and preprocessor lines ignored); file goes into each entry
QList<Definition> definitionen(const QString& text, const QString& file);

struct Doppelt {
    QString name;
    QList<Definition> orte;  // two or more, by file
    // "name: file:line, file:line"
    QString text() const;
};

// every name that more than one file below root defines (sources and
// headers of the program and its libraries; build trees, .git and test code
// skipped), by name
QList<Doppelt> doppelteDefinitionen(const QString& root, int* dateien = nullptr);

} // namespace mv::layers
