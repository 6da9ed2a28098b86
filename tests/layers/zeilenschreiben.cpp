/*
 * Finds statements in C++ source that write a whole database row, and compares them with a list of
 * tolerated places. Each text is cut into tokens and grouped into statements, whose joined string
 * literals are matched against the update pattern, while calls of setModifySql are found by name.
 * The directory search feeds each source it can read through that same path and sorts by path
 * first, so the result has a steady file order. The findings then go to the list comparison, which
 * works on file and table alone.
 */
#include "zeilenschreiben.h"
#include "quelltext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace mv::layers {

namespace {

// one C++ statement's string literals, joined, and where it begins
struct Anweisung {
    QString text;
    int zeile = 0;
};

// The statements of the text (each ends at a ";", "{" or "}") that hold
// string literals; `aufrufe` gets every identifier followed by "(" with its
// line.
QList<Anweisung> anweisungen(const QString& s, QList<std::pair<QString, int>>* aufrufe)
{
    QList<Anweisung> out;
    Anweisung a;
    const QList<QuellToken> t = quellTokens(s);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QuellToken& k = t[i];
        if (k.zeichenkette) {
            // The line is that of the first literal with text: an empty one before it leaves
            // a.text empty, so the next literal sets the line again.
            if (a.text.isEmpty())
                a.zeile = k.line;
            a.text += k.inhalt;
        } else if (k.text == QLatin1String(";") || k.text == QLatin1String("{") || k.text == QLatin1String("}")) {
            if (!a.text.isEmpty())
                out.append(a);
            // Without this reset, "A = :A, " in one statement and "B = :B where …" in the next
            // would join into a match.
            a = Anweisung{};
        } else if (aufrufe && i + 1 < t.size() && t[i + 1].text == QLatin1String("(") && !k.text.isEmpty()
                   && (k.text[0].isLetter() || k.text[0] == QLatin1Char('_'))) {
            // Keywords and macros such as if( or QStringLiteral( land here too; the caller filters
            // by name.
            aufrufe->append({k.text, k.line});
        }
    }
    // A text that ends without ";" or a brace still yields its last statement.
    if (!a.text.isEmpty())
        out.append(a);
    return out;
}

// "update T set A = :A, B = :B where … :OLD_…": the table, or empty
QString ganzeZeileAktualisiert(const QString& text)
{
    static const QRegularExpression update(
        QStringLiteral("\\bupdate\\s+(\\w+)\\s+set\\s+(.+?)\\s+where\\s+(.*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Anchored at both ends, so a computed value such as "A = A + :M" fails.
    static const QRegularExpression zuweisung(QStringLiteral("^\\s*(\\w+)\\s*=\\s*:(\\w+)\\s*$"));
    static const QRegularExpression alterSchluessel(QStringLiteral(":OLD_\\w+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = update.match(text);
    if (!m.hasMatch() || !alterSchluessel.match(m.captured(3)).hasMatch())
        return {};
    // A comma inside an expression splits as well: "A = coalesce(:A, 0), B = :B" gives "A =
    // coalesce(:A", which is no plain assignment, so the statement is not reported.
    const QStringList teile = m.captured(2).split(QLatin1Char(','));
    if (teile.size() < 2)
        return {};
    for (const QString& t : teile) {
        const QRegularExpressionMatch z = zuweisung.match(t);
        if (!z.hasMatch() || z.captured(1).compare(z.captured(2), Qt::CaseInsensitive) != 0)
            return {};
    }
    // Upper case makes the table's spelling in the source irrelevant, but the list is compared
    // case-sensitively and must name it in upper case.
    return m.captured(1).toUpper();
}

// Paths are judged relative to the root searched, so the prefixes only fit when that root is the
// checkout itself. "build-debug/" is skipped like "build/".
bool istPruefcode(const QString& rel)
{
    if (rel.startsWith(QLatin1String("build")) || rel.startsWith(QLatin1String(".git"))
        || rel.contains(QLatin1String("/build")))
        return false;
    if (rel.startsWith(QLatin1String("tests/")) || rel.contains(QLatin1String("/tests/"))
        || rel.contains(QLatin1String("/testing/")))
        return false;
    // the database layer holds the changed-columns write itself
    return !rel.startsWith(QLatin1String("platform/db/"));
}

} // namespace

QString GanzeZeile::text() const
{
    // Table names are stored in upper case, so none can be mistaken for this mixed-case marker.
    return table == QLatin1String("setModifySql")
               ? QStringLiteral("%1:%2: setModifySql (ein Datensatz schreibt jede Spalte seiner Anweisung)")
                     .arg(file)
                     .arg(line)
               : QStringLiteral("%1:%2: update %3 (jede Spalte der Zeile)").arg(file).arg(line).arg(table);
}

QList<GanzeZeile> ganzeZeilen(const QString& text, const QString& file)
{
    QList<std::pair<QString, int>> aufrufe;
    QList<GanzeZeile> out;
    // This call also fills aufrufe, so it has to come before the loop over the calls. A
    // setModifySql call with a matching literal gives two entries, one for the table and one for
    // the call.
    for (const Anweisung& a : anweisungen(text, &aufrufe)) {
        const QString tabelle = ganzeZeileAktualisiert(a.text);
        if (!tabelle.isEmpty())
            out.append({file, a.zeile, tabelle});
    }
    for (const auto& [name, zeile] : aufrufe)
        if (name == QLatin1String("setModifySql"))
            out.append({file, zeile, QStringLiteral("setModifySql")});
    std::sort(out.begin(), out.end(), [](const GanzeZeile& a, const GanzeZeile& b) { return a.line < b.line; });
    return out;
}

QList<GanzeZeile> ganzeZeilenUnter(const QString& root, int* dateien)
{
    const QDir basis(QDir(root).absolutePath());
    QList<GanzeZeile> out;
    int anzahl = 0;
    QDirIterator it(basis.path(), {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                           QStringLiteral("*.cc"), QStringLiteral("*.inc")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList pfade;
    while (it.hasNext())
        pfade << it.next();
    pfade.sort();
    for (const QString& pfad : pfade) {
        const QString rel = basis.relativeFilePath(pfad);
        if (!istPruefcode(rel))
            continue;
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Counts only files actually read; the main program fails on zero, so a wrong root does
        // not pass as a success.
        ++anzahl;
        out += ganzeZeilen(QString::fromUtf8(f.readAll()), rel);
    }
    if (dateien)
        *dateien = anzahl;
    return out;
}

QList<GanzeZeile> nichtErlaubt(const QList<GanzeZeile>& gefunden, const QString& liste, QStringList* erledigt)
{
    QSet<QString> erlaubt, gesehen;
    for (const QString& zeile : liste.split(QLatin1Char('\n'))) {
        // Cuts the comment and evens out blanks: " c/z.cpp ZEIT  # gone" becomes "c/z.cpp ZEIT",
        // the form of the key built below.
        const QString z = zeile.section(QLatin1Char('#'), 0, 0).simplified();
        if (!z.isEmpty())
            erlaubt.insert(z);
    }
    QList<GanzeZeile> out;
    for (const GanzeZeile& g : gefunden) {
        // The line number is left out, so an entry survives edits above its place, and one entry
        // covers every write of that table in the file.
        const QString schluessel = g.file + QLatin1Char(' ') + g.table;
        if (erlaubt.contains(schluessel))
            gesehen.insert(schluessel);
        else
            out.append(g);
    }
    if (erledigt) {
        QStringList e(erlaubt.begin(), erlaubt.end());
        e.removeIf([&](const QString& s) { return gesehen.contains(s); });
        // A QSet has no fixed order; sorting keeps the output the same between runs.
        e.sort();
        *erledigt = e;
    }
    return out;
}

} // namespace mv::layers
