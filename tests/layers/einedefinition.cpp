#include "einedefinition.h"
#include "quelltext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

namespace mv::layers {

namespace {

using Token = QuellToken;

// the tokens of the text: identifiers, "::" and single punctuation (a
// string literal as "\"\""); comments, character literals and preprocessor
// lines are left out
QList<Token> zerlegen(const QString& s)
{
    return quellTokens(s);
}

bool istKlassenwort(const QString& w)
{
    return w == QLatin1String("struct") || w == QLatin1String("class") || w == QLatin1String("union")
           || w == QLatin1String("enum");
}

enum class Art { Namensraum, Unbenannt, Durchlaessig, Klasse, Anderes };

struct Bereich {
    Art art;
    QString name;  // of a namespace: its (possibly nested) name
};

// The name a statement's head defines when it opens a class body: "struct X
// : Y", "class EXPORT X final", "enum class X : int"; empty for anything
// else (a function, an initializer, a specialization, an unnamed struct).
QString klassenname(const QList<Token>& kopf, int* zeile)
{
    int i = 0;
    if (!kopf.isEmpty() && kopf[0].text == QLatin1String("typedef"))
        return {};
    if (kopf.isEmpty() || !istKlassenwort(kopf[0].text))
        return {};
    ++i;
    if (kopf[0].text == QLatin1String("enum") && i < kopf.size()
        && (kopf[i].text == QLatin1String("class") || kopf[i].text == QLatin1String("struct")))
        ++i;
    QString name;
    for (; i < kopf.size(); ++i) {
        const QString& w = kopf[i].text;
        if (w == QLatin1String(":"))
            break;
        if (w == QLatin1String("[")) {  // [[attribute]]
            int tiefe = 0;
            for (; i < kopf.size(); ++i) {
                if (kopf[i].text == QLatin1String("["))
                    ++tiefe;
                else if (kopf[i].text == QLatin1String("]") && --tiefe == 0)
                    break;
            }
            continue;
        }
        if (w == QLatin1String("alignas") && i + 1 < kopf.size() && kopf[i + 1].text == QLatin1String("(")) {
            while (i < kopf.size() && kopf[i].text != QLatin1String(")"))
                ++i;
            continue;
        }
        if (w == QLatin1String("<") || w == QLatin1String("=") || w == QLatin1String("(")
            || w == QLatin1String("::"))
            return {};  // a specialization, a variable, a function, a member defined outside
        if (w == QLatin1String("final"))
            continue;
        if (!istNamenszeichen(w[0]))
            return {};
        name = w;
        *zeile = kopf[i].line;
    }
    return name;
}

} // namespace

QList<Definition> definitionen(const QString& text, const QString& file)
{
    const QList<Token> t = zerlegen(text);
    QList<Definition> out;
    QList<Bereich> stapel;
    QList<Token> kopf;  // the statement since the last ; { }
    // the name of the enclosing namespaces; empty when inside a class, a
    // function or an unnamed namespace (nothing recorded there)
    auto aktuell = [&](bool* aufNamensraumebene) {
        QStringList teile;
        *aufNamensraumebene = true;
        for (const Bereich& b : stapel) {
            if (b.art == Art::Namensraum)
                teile << b.name;
            else if (b.art != Art::Durchlaessig)
                *aufNamensraumebene = false;
        }
        return teile;
    };
    for (int i = 0; i < t.size(); ++i) {
        const QString& w = t[i].text;
        if (w == QLatin1String("{")) {
            Bereich b{Art::Anderes, {}};
            if (!kopf.isEmpty() && kopf[0].text == QLatin1String("namespace")) {
                QString name;
                for (int k = 1; k < kopf.size(); ++k)
                    name += kopf[k].text;
                b = name.isEmpty() ? Bereich{Art::Unbenannt, {}} : Bereich{Art::Namensraum, name};
                if (name.startsWith(QLatin1String("inline")))
                    b.name = name.mid(6);
            } else if (kopf.size() == 2 && kopf[0].text == QLatin1String("extern")) {
                b = Bereich{Art::Durchlaessig, {}};  // extern "C" { … }
            } else {
                // a template's head is not a definition of a plain name
                const bool schablone = !kopf.isEmpty() && kopf[0].text == QLatin1String("template");
                int zeile = 0;
                const QString name = schablone ? QString() : klassenname(kopf, &zeile);
                if (!name.isEmpty()) {
                    bool ebene = false;
                    QStringList teile = aktuell(&ebene);
                    if (ebene) {
                        teile << name;
                        out.append({teile.join(QLatin1String("::")), file, zeile});
                    }
                    b = Bereich{Art::Klasse, {}};
                }
            }
            stapel.append(b);
            kopf.clear();
        } else if (w == QLatin1String("}")) {
            if (!stapel.isEmpty())
                stapel.removeLast();
            kopf.clear();
        } else if (w == QLatin1String(";")) {
            kopf.clear();
        } else {
            kopf.append(t[i]);
        }
    }
    return out;
}

QString Doppelt::text() const
{
    QStringList o;
    for (const Definition& d : orte)
        o << QStringLiteral("%1:%2").arg(d.file).arg(d.line);
    return name + QStringLiteral(": ") + o.join(QStringLiteral(", "));
}

QList<Doppelt> doppelteDefinitionen(const QString& root, int* dateien)
{
    const QDir basis(root);
    QMap<QString, QList<Definition>> nachName;
    int anzahl = 0;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                           QStringLiteral("*.cc"), QStringLiteral("*.inc")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString rel = basis.relativeFilePath(pfad);
        if (rel.startsWith(QLatin1String("build")) || rel.startsWith(QLatin1String(".git"))
            || rel.contains(QLatin1String("/build")))
            continue;
        // test code: a test program stands in for a window with a class of
        // the window's name (its key in the form register) and never links
        // the window itself
        if (rel.startsWith(QLatin1String("tests/")) || rel.contains(QLatin1String("/tests/"))
            || rel.contains(QLatin1String("/testing/")))
            continue;
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++anzahl;
        for (const Definition& d : definitionen(QString::fromUtf8(f.readAll()), rel))
            nachName[d.name].append(d);
    }
    if (dateien)
        *dateien = anzahl;
    QList<Doppelt> out;
    for (auto i = nachName.cbegin(); i != nachName.cend(); ++i) {
        QStringList dateienDesNamens;
        for (const Definition& d : i.value())
            if (!dateienDesNamens.contains(d.file))
                dateienDesNamens << d.file;
        if (dateienDesNamens.size() > 1)
            out.append({i.key(), i.value()});
    }
    return out;
}

} // namespace mv::layers
