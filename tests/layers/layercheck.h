#pragma once
// The include check of the layers: the table of allowed directions
// (layers.txt beside this file) and the walk that holds every quoted include
// of every source file of a checkout against it.
//
//   QStringList fehler;
//   const auto tabelle = mv::layers::Table::parse(text, &fehler);
//   for (const auto& v : mv::layers::checkTree(tabelle, wurzel))
//       puts(qPrintable(v.text()));
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace mv::layers {

struct Row {
    QString folder;            // "core", "platform/db"
    int rank = 0;
    // the rows of the same rank it may include: a row's folder ("partners"),
    // "*" for all of them, either followed by a folder inside the row
    // ("partners/daten", "*/daten") for only the files below it
    QStringList sideways;
    bool testCode = false;     // every file of the row is test code
    bool testSupport = false;  // every test may include it
};

class Table {
public:
    // The rows of the table text; each fault (with its line) goes to errors.
    static Table parse(const QString& text, QStringList* errors);

    // the row of the longest folder that contains the path, or null
    const Row* rowOf(const QString& path) const;

    QList<Row> rows;
};

// Whether the file may include the target (both relative to the checkout,
// with "/"): empty when it may, else why not.
QString check(const Table& table, const QString& file, const QString& target);

struct Violation {
    QString file;     // relative to the checkout
    int line = 0;     // 1-based
    QString include;  // as written
    QString reason;
    // "file:line: #include "x": reason"
    QString text() const;
};

struct Result {
    int files = 0;
    int includes = 0;  // the checked ones
    QList<Violation> violations;  // by file, then line
    // every include into another row of the same rank: file, target
    QList<QPair<QString, QString>> sideways;
};

// Every source file below root (C and C++ sources and headers, and their
// ".in" templates), leaving out hidden folders and build trees (a folder
// with a CMakeCache.txt, and the checkout's own folders "build…").
Result checkTree(const Table& table, const QString& root);

// The sideways includes of a walk per row and target row, split by the
// folder inside the target row they reach ("daten", "kunden" …; "" for a
// file of the row's own folder): the neighbours each row needs, and how
// many of its includes go past their data modules. One line each:
//   "orders -> partners: daten 12, kunden 2"
QStringList sidewaysReport(const Table& table, const Result& result);

// The cycles among the rows of one rank: a row that reaches itself through
// the rows its sideways entries name ("*" names every row of its rank), so
// the folders could include each other round. Empty when there is none;
// else one text per cycle the walk meets (every row that lies on a cycle
// is met on at least one), starting at its first row in the table:
// "partners -> orders -> partners".
QStringList sidewaysCycles(const Table& table);

} // namespace mv::layers
