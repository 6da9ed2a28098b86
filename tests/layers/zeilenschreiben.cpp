#include "zeilenschreiben.h"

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

// Walks the text's code: comments and preprocessor lines left out, string
// and character literals taken apart. Each ";", "{" or "}" outside them ends
// a statement; `aufruf` gets every identifier followed by "(" with its line.
QList<Anweisung> anweisungen(const QString& s, QList<std::pair<QString, int>>* aufrufe)
{
    QList<Anweisung> out;
    Anweisung a;
    int line = 1;
    bool zeilenanfang = true;
    const qsizetype n = s.size();
    QString wort;
    int wortZeile = 0;
    const auto wortEnde = [&](qsizetype i) {
        if (wort.isEmpty())
            return;
        qsizetype j = i;
        while (j < n && (s[j] == QLatin1Char(' ') || s[j] == QLatin1Char('\t')))
            ++j;
        if (aufrufe && j < n && s[j] == QLatin1Char('('))
            aufrufe->append({wort, wortZeile});
        wort.clear();
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (zeilenanfang && c == QLatin1Char('#')) {
            // a directive with its continued lines
            while (i < n && s[i] != QLatin1Char('\n')) {
                if (s[i] == QLatin1Char('\\') && i + 1 < n && s[i + 1] == QLatin1Char('\n')) {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        if (c != QLatin1Char('\n') && !c.isSpace())
            zeilenanfang = false;
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            // a raw string R"delim( … )delim", also with a prefix (u8R, LR)
            if (c == QLatin1Char('R') && i + 1 < n && s[i + 1] == QLatin1Char('"')
                && (wort.isEmpty() || wort == QLatin1String("u8") || wort == QLatin1String("u")
                    || wort == QLatin1String("L") || wort == QLatin1String("U"))) {
                wort.clear();
                const qsizetype auf = s.indexOf(QLatin1Char('('), i + 2);
                if (auf > 0) {
                    const QString ende = QLatin1Char(')') + s.mid(i + 2, auf - i - 2) + QLatin1Char('"');
                    const qsizetype zu = s.indexOf(ende, auf);
                    const qsizetype bis = zu < 0 ? n : zu;
                    if (a.text.isEmpty())
                        a.zeile = line;
                    a.text += s.mid(auf + 1, bis - auf - 1);
                    line += int(s.mid(i, bis - i).count(QLatin1Char('\n')));
                    i = zu < 0 ? n : zu + ende.size();
                    continue;
                }
            }
            if (wort.isEmpty())
                wortZeile = line;
            wort += c;
            ++i;
            continue;
        }
        wortEnde(i);
        if (c == QLatin1Char('\n')) {
            ++line;
            zeilenanfang = true;
            ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/'))) {
                if (s[i] == QLatin1Char('\n'))
                    ++line;
                ++i;
            }
            i += 2;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // a literal with its escapes; a string's text goes to the statement
            QString inhalt;
            ++i;
            while (i < n && s[i] != c && s[i] != QLatin1Char('\n')) {
                if (s[i] == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = s[i + 1];
                    inhalt += e == QLatin1Char('n') || e == QLatin1Char('r') || e == QLatin1Char('t') ? QLatin1Char(' ') : e;
                    i += 2;
                    continue;
                }
                inhalt += s[i];
                ++i;
            }
            ++i;
            if (c == QLatin1Char('"')) {
                if (a.text.isEmpty())
                    a.zeile = line;
                a.text += inhalt;
            }
        } else if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            if (!a.text.isEmpty())
                out.append(a);
            a = Anweisung{};
            ++i;
        } else {
            ++i;
        }
    }
    wortEnde(n);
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
    static const QRegularExpression zuweisung(QStringLiteral("^\\s*(\\w+)\\s*=\\s*:(\\w+)\\s*$"));
    static const QRegularExpression alterSchluessel(QStringLiteral(":OLD_\\w+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = update.match(text);
    if (!m.hasMatch() || !alterSchluessel.match(m.captured(3)).hasMatch())
        return {};
    const QStringList teile = m.captured(2).split(QLatin1Char(','));
    if (teile.size() < 2)
        return {};
    for (const QString& t : teile) {
        const QRegularExpressionMatch z = zuweisung.match(t);
        if (!z.hasMatch() || z.captured(1).compare(z.captured(2), Qt::CaseInsensitive) != 0)
            return {};
    }
    return m.captured(1).toUpper();
}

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
        const QString z = zeile.section(QLatin1Char('#'), 0, 0).simplified();
        if (!z.isEmpty())
            erlaubt.insert(z);
    }
    QList<GanzeZeile> out;
    for (const GanzeZeile& g : gefunden) {
        const QString schluessel = g.file + QLatin1Char(' ') + g.table;
        if (erlaubt.contains(schluessel))
            gesehen.insert(schluessel);
        else
            out.append(g);
    }
    if (erledigt) {
        QStringList e(erlaubt.begin(), erlaubt.end());
        e.removeIf([&](const QString& s) { return gesehen.contains(s); });
        e.sort();
        *erledigt = e;
    }
    return out;
}

} // namespace mv::layers
