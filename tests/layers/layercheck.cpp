/*
 * Checks the quoted includes of a source tree against a table that gives folders a rank and lists
 * the rows of equal rank they may include. Table::parse reads that table, check judges a single
 * include, and checkTree walks the tree, resolves the includes and passes each to check. The
 * Result then feeds sidewaysReport, while sidewaysCycles needs the table alone. Rows are handed
 * around as pointers into Table::rows and compared by address, so one unchanged table has to serve
 * a whole check.
 */
#include "layercheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

namespace mv::layers {

namespace {

// The added slash keeps the match on whole folder names: "core" holds "core/a.h" but not
// "corex/a.h".
bool contains(const QString& folder, const QString& path)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// below a folder "tests" or "testing" (the file name itself does not count)
bool inTestFolder(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; i + 1 < parts.size(); ++i)
        if (parts[i] == QLatin1String("tests") || parts[i] == QLatin1String("testing"))
            return true;
    return false;
}

// The flag marks a whole row as test code; the path catches test folders inside a production row.
bool isTestCode(const Row& row, const QString& path)
{
    return row.testCode || inTestFolder(path);
}

bool isSource(const QString& name)
{
    static const QStringList endungen = {QStringLiteral(".h"),   QStringLiteral(".hpp"), QStringLiteral(".c"),
                                         QStringLiteral(".cc"),  QStringLiteral(".cpp"), QStringLiteral(".cxx"),
                                         QStringLiteral(".inc")};
    // A template such as "config.h.in" is judged by the name below its ".in", here "config.h".
    // ".inc" does not end in ".in" and stays whole.
    QString n = name;
    if (n.endsWith(QLatin1String(".in")))
        n.chop(3);
    for (const QString& e : endungen)
        if (n.endsWith(e))
            return true;
    return false;
}

// the target of an include, relative to the root; empty when it names no
// file of the checkout
QString resolve(const QDir& root, const QString& file, const QString& include)
{
    // A file outside the root comes back with a leading "../" and is treated like one that was not
    // found.
    auto innen = [&](const QString& absolut) -> QString {
        const QString rel = QDir::cleanPath(root.relativeFilePath(absolut));
        if (rel.startsWith(QLatin1String("../")) || rel == QLatin1String(".."))
            return QString();
        return rel;
    };
    // The root is tried before the including file's own folder, so a file found from the root wins
    // when both exist.
    if (QFileInfo(root.filePath(include)).isFile())
        return innen(root.filePath(include));
    const QString neben = QFileInfo(root.filePath(file)).dir().filePath(include);
    if (QFileInfo(neben).isFile())
        return innen(neben);
    return QString();
}

// A sideways entry: every row ("*") or one row, either whole or only below
// a folder inside it ("partners/daten", "*/daten").
struct Sideways {
    // With all false and row null the entry matches no row, which parse reports as an error.
    bool all = false;
    const Row* row = nullptr;
    QString sub;  // the folder inside the row; empty: the whole row
};

Sideways sideways(const Table& t, const QString& entry)
{
    Sideways e;
    if (entry == QLatin1String("*") || entry.startsWith(QLatin1String("*/"))) {
        e.all = true;
        e.sub = entry.mid(2);
        return e;
    }
    for (const Row& r : t.rows) {
        if (r.folder == entry) {
            e.row = &r;
            e.sub.clear();
            return e;
        }
        // Without an exact match the longest folder wins: with rows "a" and "a/b", the entry
        // "a/b/c" means row "a/b" and sub "c".
        if (entry.startsWith(r.folder + QLatin1Char('/')) && (!e.row || r.folder.size() > e.row->folder.size())) {
            e.row = &r;
            e.sub = entry.mid(r.folder.size() + 1);
        }
    }
    return e;
}

// the folder inside the row that holds the path ("" for the row's own folder)
QString innerFolder(const Row& row, const QString& path)
{
    // The path must lie below the row's folder, since its length plus the slash is cut off
    // unchecked. For row "partners", "partners/daten/x.h" leaves "daten/x.h" and so "daten";
    // "partners/x.h" leaves no slash and so "".
    const QString rest = path.mid(row.folder.size() + 1);
    const int schnitt = rest.lastIndexOf(QLatin1Char('/'));
    return schnitt < 0 ? QString() : rest.left(schnitt);
}

bool below(const QString& inner, const QString& sub)
{
    return sub.isEmpty() || inner == sub || inner.startsWith(sub + QLatin1Char('/'));
}

// the folder of a row that holds its implementations of the interfaces
// between the areas (the interfaces themselves: core/schnittstellen)
const QString kImplementierungen = QStringLiteral("schnittstellen");

// the folder of implementations inside the row ("communication/telephony/
// schnittstellen") that holds the path, or empty when none does
QString implementierungsordner(const Row& row, const QString& path)
{
    // For row "communication" and a file in communication/telephony/schnittstellen/a, the parts
    // are telephony, schnittstellen, a; the match at index 1 keeps the first two. Only folders
    // inside the row count, so a row whose own folder ends in that name is not caught by it.
    const QStringList teile = innerFolder(row, path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const qsizetype i = teile.indexOf(kImplementierungen);
    if (i < 0)
        return QString();
    return row.folder + QLatin1Char('/') + teile.mid(0, i + 1).join(QLatin1Char('/'));
}

} // namespace

// A faulty line is reported and dropped while reading goes on, so the table returned may be
// incomplete; the caller has to look at errors. With errors null the messages are lost but the
// result is the same.
Table Table::parse(const QString& text, QStringList* errors)
{
    Table t;
    QHash<QString, int> zeileVon;
    // Runs parallel to t.rows: zeilen[i] is the line of t.rows[i], so both must be appended
    // together. The second pass needs it for its messages.
    QList<int> zeilen;
    auto fehler = [&](int zeile, const QString& was) {
        if (errors)
            errors->append(QStringLiteral("line %1: %2").arg(zeile).arg(was));
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int nr = i + 1;
        QString line = lines[i];
        const int kommentar = line.indexOf(QLatin1Char('#'));
        if (kommentar >= 0)
            line.truncate(kommentar);
        const QStringList spalten = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (spalten.isEmpty())
            continue;
        if (spalten.size() < 3) {
            fehler(nr, QStringLiteral("a row needs a folder, a rank and its sideways rows"));
            continue;
        }
        Row r;
        r.folder = spalten[0];
        // contains() adds its own slash, so a folder kept as "core/" would match no file.
        while (r.folder.endsWith(QLatin1Char('/')))
            r.folder.chop(1);
        bool ok = false;
        r.rank = spalten[1].toInt(&ok);
        if (!ok) {
            fehler(nr, QStringLiteral("the rank \"%1\" is no number").arg(spalten[1]));
            continue;
        }
        // The columns are split at white space first, so the list must be written without blanks:
        // "a,b/daten".
        if (spalten[2] != QLatin1String("-"))
            r.sideways = spalten[2].split(QLatin1Char(','), Qt::SkipEmptyParts);
        bool flagsOk = true;
        for (int s = 3; s < spalten.size(); ++s) {
            if (spalten[s] == QLatin1String("test-code")) {
                r.testCode = true;
            } else if (spalten[s] == QLatin1String("test-support")) {
                r.testSupport = true;
            } else {
                // The loop goes on after an unknown flag so that each one on the line is reported
                // before the row is dropped.
                fehler(nr, QStringLiteral("unknown flag \"%1\"").arg(spalten[s]));
                flagsOk = false;
            }
        }
        if (!flagsOk)
            continue;
        if (zeileVon.contains(r.folder)) {
            fehler(nr, QStringLiteral("the folder \"%1\" has a row already (line %2)")
                           .arg(r.folder)
                           .arg(zeileVon.value(r.folder)));
            continue;
        }
        zeileVon.insert(r.folder, nr);
        zeilen.append(nr);
        t.rows.append(r);
    }
    // sideways rows must exist and share the rank
    for (int i = 0; i < t.rows.size(); ++i) {
        const Row& r = t.rows[i];
        for (const QString& s : r.sideways) {
            // Looked up only after all lines are read, so a row may name one further down. A row
            // dropped above for a bad rank counts as missing here.
            const Sideways e = sideways(t, s);
            if (e.all)
                continue;
            if (!e.row)
                fehler(zeilen[i], QStringLiteral("the sideways row \"%1\" is not in the table").arg(s));
            else if (e.row->rank != r.rank)
                fehler(zeilen[i], QStringLiteral("the sideways row \"%1\" has rank %2, not %3")
                                      .arg(e.row->folder)
                                      .arg(e.row->rank)
                                      .arg(r.rank));
        }
    }
    return t;
}

// The longest matching folder wins, so a row for "a/b" takes its files away from a row for "a".
// Null when no row holds the path.
const Row* Table::rowOf(const QString& path) const
{
    const Row* best = nullptr;
    for (const Row& r : rows)
        if (contains(r.folder, path) && (!best || r.folder.size() > best->folder.size()))
            best = &r;
    return best;
}

// Returns the reason why file may not include target, or an empty string when it may. Both paths
// are relative to the root. The first rule that fits decides, so the order of the tests below is
// part of the rules.
QString check(const Table& table, const QString& file, const QString& target)
{
    const Row* von = table.rowOf(file);
    if (!von)
        return QStringLiteral("its folder has no row in the layer table");
    const Row* nach = table.rowOf(target);
    if (!nach)
        return QStringLiteral("\"%1\" lies in a folder without a row in the layer table").arg(target);
    const bool vonTest = isTestCode(*von, file);
    // Stands before the test for the same row, so production code cannot include the tests of its
    // own row either.
    if (isTestCode(*nach, target) && !vonTest)
        return QStringLiteral("production code may not include test code");
    if (nach == von)
        return QString();
    // an area's implementations of the interfaces between the areas are its
    // own: others, their tests included, reach them through the interface
    if (const QString ordner = implementierungsordner(*nach, target); !ordner.isEmpty())
        return QStringLiteral("%1 holds the implementations of the interfaces of %2; include the interface instead")
            .arg(ordner, nach->folder);
    // Test code may use a test-support row of any rank; production code gets no such exception and
    // goes on to the ranks.
    if (vonTest && nach->testSupport)
        return QString();
    if (nach->rank < von->rank)
        return QString();
    if (nach->rank == von->rank) {
        QStringList nur;
        const QString inner = innerFolder(*nach, target);
        for (const QString& eintrag : von->sideways) {
            const Sideways e = sideways(table, eintrag);
            if (!e.all && e.row != nach)
                continue;
            if (below(inner, e.sub))
                return QString();
            // e.sub is not empty here, because below() accepts an empty one.
            nur << nach->folder + QLatin1Char('/') + e.sub;
        }
        if (!nur.isEmpty())
            return QStringLiteral("%1 (rank %2) may include %3 only through %4")
                .arg(von->folder)
                .arg(von->rank)
                .arg(nach->folder, nur.join(QStringLiteral(", ")));
    }
    // Reached for a target of higher rank, or of equal rank that no sideways entry names.
    return QStringLiteral("%1 (rank %2) may not include %3 (rank %4)")
        .arg(von->folder)
        .arg(von->rank)
        .arg(nach->folder)
        .arg(nach->rank);
}

QString Violation::text() const
{
    return QStringLiteral("%1:%2: #include \"%3\": %4").arg(file).arg(line).arg(include, reason);
}

// Collects the source files first, then reads them line by line. The counts cover files that could
// be opened and includes that resolve to a file below the root.
Result checkTree(const Table& table, const QString& root)
{
    Result ergebnis;
    const QDir wurzel(root);
    // Matches the quoted form only; includes in angle brackets are not looked at.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));

    // the folders to leave out: hidden ones and build trees
    QStringList dateien;
    QStringList ordner{wurzel.absolutePath()};
    while (!ordner.isEmpty()) {
        const QString pfad = ordner.takeFirst();
        const QDir d(pfad);
        // A CMakeCache.txt marks a build tree of whatever name at any depth. The root is exempt,
        // so a checkout built in place is still checked.
        if (pfad != wurzel.absolutePath() && QFileInfo::exists(d.filePath(QStringLiteral("CMakeCache.txt"))))
            continue;
        const bool oben = pfad == wurzel.absolutePath();
        for (const QFileInfo& i : d.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
            if (i.fileName().startsWith(QLatin1Char('.')))
                continue;
            // the build trees of the checkout ("build", "build-release", ...)
            if (oben && i.isDir() && i.fileName().startsWith(QLatin1String("build")))
                continue;
            // Linked folders are not entered, which keeps a link to a parent folder from making
            // the walk endless.
            if (i.isDir() && !i.isSymLink())
                ordner.append(i.absoluteFilePath());
            else if (i.isFile() && isSource(i.fileName()))
                dateien.append(wurzel.relativeFilePath(i.absoluteFilePath()));
        }
    }
    // The walk goes level by level; sorting makes the results come by path instead.
    std::sort(dateien.begin(), dateien.end());

    for (const QString& datei : dateien) {
        QFile f(wurzel.filePath(datei));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++ergebnis.files;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const auto m = include.match(lines[i]);
            if (!m.hasMatch())
                continue;
            const QString inc = m.captured(1);
            // An include without a folder part, such as "layercheck.h", is neither judged nor
            // counted.
            if (!inc.contains(QLatin1Char('/')))
                continue;
            const QString ziel = resolve(wurzel, datei, inc);
            if (ziel.isEmpty())
                continue;
            ++ergebnis.includes;
            const Row* von = table.rowOf(datei);
            const Row* nach = table.rowOf(ziel);
            // Recorded whether check allows it or not. Both rows are known to exist here, and
            // sidewaysReport relies on that.
            if (von && nach && von != nach && von->rank == nach->rank)
                ergebnis.sideways.append({datei, ziel});
            const QString grund = check(table, datei, ziel);
            if (!grund.isEmpty())
                ergebnis.violations.append({datei, i + 1, inc, grund});
        }
    }
    return ergebnis;
}

// Must get the table that checkTree used: the rows are looked up again and used without a null
// test.
QStringList sidewaysReport(const Table& table, const Result& result)
{
    // row -> target row -> inner folder -> count, each in the order of the table
    QMap<QString, QMap<QString, QMap<QString, int>>> zahlen;
    for (const auto& [datei, ziel] : result.sideways) {
        const Row* von = table.rowOf(datei);
        const Row* nach = table.rowOf(ziel);
        QString inner = innerFolder(*nach, ziel);
        // Only the first folder counts: "daten/sql" is added to "daten". A file directly in the
        // row's folder gives "", shown as "(top)".
        inner = inner.section(QLatin1Char('/'), 0, 0);
        ++zahlen[von->folder][nach->folder][inner];
    }
    QStringList zeilen;
    // Looping over the table gives its order to both sides of the arrow, as the map would sort by
    // name; the inner folders do come sorted by name.
    for (const Row& von : table.rows) {
        if (!zahlen.contains(von.folder))
            continue;
        for (const Row& nach : table.rows) {
            const auto it = zahlen[von.folder].constFind(nach.folder);
            if (it == zahlen[von.folder].constEnd())
                continue;
            QStringList teile;
            for (auto f = it->cbegin(); f != it->cend(); ++f)
                teile << QStringLiteral("%1 %2").arg(f.key().isEmpty() ? QStringLiteral("(top)") : f.key()).arg(f.value());
            zeilen << QStringLiteral("%1 -> %2: %3").arg(von.folder, nach.folder, teile.join(QStringLiteral(", ")));
        }
    }
    return zeilen;
}

// Finds circles in what the table permits, without looking at a source file. Each text names the
// rows in order and repeats the first at the end.
QStringList sidewaysCycles(const Table& table)
{
    // the rows each row may include sideways
    const int n = int(table.rows.size());
    QList<QList<int>> nach(n);
    for (int i = 0; i < n; ++i) {
        const Row& r = table.rows[i];
        for (const QString& eintrag : r.sideways) {
            if (eintrag == QLatin1String("-"))
                continue;
            const Sideways e = sideways(table, eintrag);
            for (int j = 0; j < n; ++j) {
                const Row& z = table.rows[j];
                // "*" matches rows of every rank, so the rank is compared here; the row itself and
                // repeated targets are left out.
                if (j == i || z.rank != r.rank || nach[i].contains(j))
                    continue;
                // The sub folder is ignored: an entry "partners/daten" counts as a step to
                // partners as a whole.
                if (e.all || e.row == &z)
                    nach[i] << j;
            }
        }
    }
    // a walk from each row; a row met again on the walk's own path closes
    // a cycle, kept once (turned to start at its first row in the table)
    QStringList kreise;
    QList<int> pfad;
    QList<int> zustand(n, 0);  // 0 not seen, 1 on the path, 2 done
    // A std::function, because the lambda calls itself by name.
    std::function<void(int)> gehen = [&](int i) {
        zustand[i] = 1;
        pfad << i;
        for (int j : nach[i]) {
            if (zustand[j] == 1) {
                // With rows a, b, c as 0, 1, 2 and the path 0, 2, 1, a step from 1 back to 2 cuts
                // out 2, 1; turned to 1, 2 it reads "b -> c -> b".
                QList<int> kreis = pfad.mid(pfad.indexOf(j));
                std::rotate(kreis.begin(), std::min_element(kreis.begin(), kreis.end()), kreis.end());
                QStringList namen;
                for (int k : kreis)
                    namen << table.rows[k].folder;
                namen << table.rows[kreis.first()].folder;
                const QString text = namen.join(QStringLiteral(" -> "));
                if (!kreise.contains(text))
                    kreise << text;
            } else if (zustand[j] == 0) {
                gehen(j);
            }
        }
        // Leaving the path and the change to 2 belong together: state 1 must mean that the row is
        // in pfad, or indexOf above finds nothing.
        pfad.removeLast();
        zustand[i] = 2;
    };
    // Rows need not be connected, so a walk starts at each one not yet seen.
    for (int i = 0; i < n; ++i)
        if (zustand[i] == 0)
            gehen(i);
    return kreise;
}

} // namespace mv::layers
