#pragma once
// The check of whole-row writes: a row a user changed is written only by
// the changed-columns write of the database layer (mv::db::Query::
// setChangedColumnsWrite, through satzaenderung::nurGeaenderteSchreiben or
// datensatz::schreibenVorbereiten), which writes the columns the user
// changed and refuses a save over another workstation's newer change. Any
// other update of a whole row overwrites that change in silence. Outside
// platform/db and test code the check finds
//  - every call of setModifySql: a dataset's own modify statement writes
//    every column it lists, whatever changed;
//  - every statement text (the string literals of one C++ statement, up to
//    its ";", "{" or "}", joined; preprocessor lines left out) of the form "update <table> set A = :A, B = :B [, …]
//    where … :OLD_…": two or more columns each set from the parameter of its
//    own name, the row found by a key as read, i.e. a dataset's modify
//    statement run by hand.
// Not found: a statement whose text is built piece by piece in several
// statements (its setModifySql call is found).
//
//   for (const auto& s : mv::layers::ganzeZeilen(wurzel))
//       puts(qPrintable(s.text()));
#include <QList>
#include <QString>
#include <QStringList>

namespace mv::layers {

struct GanzeZeile {
    QString file;   // relative to the checkout
    int line = 0;   // 1-based, where the statement begins
    QString table;  // the table of an update statement; "setModifySql" for a dataset's modify statement
    // "file:line: what"
    QString text() const;
};

// the whole-row writes of one source text; file goes into each entry
QList<GanzeZeile> ganzeZeilen(const QString& text, const QString& file);

// those of every source below root (build trees, .git, test code and
// platform/db skipped), by file and line
QList<GanzeZeile> ganzeZeilenUnter(const QString& root, int* dateien = nullptr);

// The places still to be moved to the changed-columns write, one "file
// table" a line ("#" comments): the check tolerates them. Answers the
// found places not on the list, and in `erledigt` the listed ones no
// longer found (the list is then shortened).
QList<GanzeZeile> nichtErlaubt(const QList<GanzeZeile>& gefunden, const QString& liste, QStringList* erledigt);

} // namespace mv::layers
