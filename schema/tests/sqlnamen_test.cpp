// Every database object the program's SQL texts name exists in a new
// database: the procedures selected from or joined (`from NAME(`,
// `join NAME(`), executed (`execute procedure NAME`), the generators
// (`gen_id(NAME`) and the tables, views and procedures read or written
// (`from`, `join`, `into`, `update`). The texts are the string literals of
// the program's sources (tests, test helpers and benchmarks left out); a
// name is looked up in the main database and in the document archive's.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"

namespace {

// words that follow the key words in SQL but name no object, and the names
// that stand for a part of a statement the program completes itself
const QSet<QString> kKeineObjekte{
    // key words
    QStringLiteral("SELECT"), QStringLiteral("SET"), QStringLiteral("OR"), QStringLiteral("OF"),
    QStringLiteral("WHERE"), QStringLiteral("CASCADE"), QStringLiteral("WITH"), QStringLiteral("ORDER"),
    QStringLiteral("GROUP"), QStringLiteral("ON"), QStringLiteral("AND"), QStringLiteral("LATERAL"),
    QStringLiteral("FIRST"), QStringLiteral("SKIP"), QStringLiteral("NULL"), QStringLiteral("LOCK"),
    // system tables of the server
    QStringLiteral("RDB$DATABASE"),
    // tables of the outside programs' own databases, read through their own
    // connections: the contacts database (its table and its procedure of
    // the events of an address), the planning system's exchange tables and
    // the CAM program's material tables
    QStringLiteral("ADRESS"), QStringLiteral("GET_AKTREA_ZUSAMMEN"), QStringLiteral("EXP_MES"), QStringLiteral("EXP_PRMES"), QStringLiteral("MATERIAL_TYPE"),
    QStringLiteral("PRICE"), QStringLiteral("THICKNESS"),
};

struct Fundstelle {
    QString datei;
    QString art;  // "Prozedur", "Generator" or "Tabelle"
};

// the string literals of a source text, adjacent literals joined ("a" "b"
// is one literal), escapes left as they are
QStringList literale(const QString& text)
{
    QStringList l;
    QString aktuell;
    bool offen = false;  // a literal was closed and only blanks followed
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('/')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const int ende = text.indexOf(QLatin1String("*/"), i + 2);
            i = ende < 0 ? n : ende + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {  // a character literal
            i += (i + 2 < n && text.at(i + 1) == QLatin1Char('\\')) ? 4 : 3;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // a raw literal R"(...)" is not used for SQL here
            ++i;
            while (i < n && text.at(i) != QLatin1Char('"')) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    aktuell += text.at(i);
                    ++i;
                }
                aktuell += text.at(i);
                ++i;
            }
            ++i;
            offen = true;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (offen) {
            l << aktuell;
            aktuell.clear();
            offen = false;
        }
        ++i;
    }
    if (offen)
        l << aktuell;
    return l;
}

// the object names one SQL text names, each with its kind
QList<std::pair<QString, QString>> namenIn(QString sql)
{
    // line breaks the program writes into its statements
    sql.replace(QLatin1String("\\r"), QLatin1String(" ")).replace(QLatin1String("\\n"), QLatin1String(" "));
    // "from" inside functions and predicates names no table
    static const QRegularExpression ohneTabelle(
        QStringLiteral("\\b(extract\\s*\\(\\s*\\w+\\s+from|distinct\\s+from|(leading|trailing|both)(\\s+'[^']*')?\\s+"
                       "from|substring\\s*\\([^()]*?\\bfrom)"),
        QRegularExpression::CaseInsensitiveOption);
    sql.replace(ohneTabelle, QStringLiteral(" "));
    static const QString name = QStringLiteral("([A-Za-z][A-Za-z0-9_$]*)");
    static const QRegularExpression prozedur(QStringLiteral("\\b(?:from|join)\\s+") + name + QStringLiteral("\\s*\\("),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ausfuehren(QStringLiteral("\\bexecute\\s+procedure\\s+") + name,
                                               QRegularExpression::CaseInsensitiveOption);
    // (a name the program completes, "gen_id(GEN_%1_ID", is not one)
    static const QRegularExpression generator(QStringLiteral("\\bgen_id\\s*\\(\\s*") + name + QStringLiteral("(?=\\s*[,)])"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tabelle(
        QStringLiteral("\\b(?:from|join|into|update)\\s+") + name + QStringLiteral("(?=\\s|$|\\)|,|;)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<QString, QString>> l;
    for (const auto& [re, art] : {std::pair{&prozedur, QStringLiteral("Prozedur")},
                                  std::pair{&ausfuehren, QStringLiteral("Prozedur")},
                                  std::pair{&generator, QStringLiteral("Generator")},
                                  std::pair{&tabelle, QStringLiteral("Tabelle")}}) {
        auto it = re->globalMatch(sql);
        while (it.hasNext())
            l.append({it.next().captured(1).toUpper(), art});
    }
    return l;
}

// a literal that reads as SQL: it begins with a statement's key word or
// holds one of the clauses the names are taken from
bool istSql(const QString& literal)
{
    static const QRegularExpression sql(
        QStringLiteral("^\\s*(select|insert|delete|execute|merge|with|from|join|left|inner)\\b|"
                       "\\b(select\\b.*\\bfrom|insert\\s+into|delete\\s+from|execute\\s+procedure|gen_id\\s*\\(|"
                       "update\\s+\\w+\\s+set|update\\s+or\\s+insert|(left|right|inner|outer)\\s+(outer\\s+)?join)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return sql.match(literal).hasMatch();
}

// every name the program's sources name, with the first place that does
QHash<QString, Fundstelle> genannteNamen()
{
    const QDir quelle(QDir::cleanPath(QDir(QStringLiteral(MV_QUELLE)).absolutePath()));
    QHash<QString, Fundstelle> namen;
    QDirIterator it(quelle.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = quelle.relativeFilePath(it.next());
        const QString erster = datei.section(QLatin1Char('/'), 0, 0);
        if (erster == QLatin1String("build") || erster.startsWith(QLatin1String("build-"))
            || erster == QLatin1String("tests") || erster == QLatin1String("benchmarks")
            || datei.contains(QLatin1String("/tests/")) || datei.contains(QLatin1String("/testing/"))
            || datei.contains(QLatin1String("/bench/")))
            continue;
        QFile f(quelle.filePath(datei));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& l : literale(QString::fromUtf8(f.readAll()))) {
            if (!istSql(l))
                continue;
            for (const auto& [name, art] : namenIn(l))
                if (!kKeineObjekte.contains(name) && !namen.contains(name))
                    namen.insert(name, {datei, art});
        }
    }
    return namen;
}

// the names of the tables, views, procedures, functions and generators of
// a database
QSet<QString> objekte(const QString& pfad)
{
    mv::db::Database db;
    db.setDatabaseName(pfad);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                  QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    mv::db::Transaction t;
    t.setDefaultDatabase(&db);
    mv::db::Statement s(&db, &t);
    s.setSql(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS union all "
                            "select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES union all "
                            "select trim(RDB$FUNCTION_NAME) from RDB$FUNCTIONS union all "
                            "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS"));
    s.execQuery();
    QSet<QString> namen;
    for (; !s.eof(); s.next())
        namen.insert(s.field(0).asString());
    s.close();
    t.commit();
    return namen;
}

TEST(SqlNamen, TheLiteralsYieldTheNamedObjects)
{
    struct Fall {
        const char* quelle;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {R"~(x = "select A.* from AUFPOS A left outer join AUFPOS_GET_FERTKOSTEN(A.AUFTRAGNR, A.AUFPOS) FK on (1=1)";)~",
         {QStringLiteral("AUFPOS_GET_FERTKOSTEN"), QStringLiteral("AUFPOS")}},
        {R"~(x = "select * from " "LAGERBESTAND_DATUM('M', 1, 'NOW')";)~", {QStringLiteral("LAGERBESTAND_DATUM")}},
        {R"~(x = QStringLiteral("execute procedure ZEIT_NEXTNUMMER");)~", {QStringLiteral("ZEIT_NEXTNUMMER")}},
        {R"~(x = "select gen_id(GEN_LAGERBEW, 1) from RDB$DATABASE";)~", {QStringLiteral("GEN_LAGERBEW")}},
        {R"~(x = "update or insert into KUNDEN (KUNDENNR) values (:K)";)~", {QStringLiteral("KUNDEN")}},
        {R"~(x = "select extract(year from L.DATUM), trim(leading '0' from L.NR) from LAGERBEW L";)~",
         {QStringLiteral("LAGERBEW")}},
        // not SQL, a comment, a name completed by the program
        {R"~(x = "Update der Daten"; // select * from GIBT_ES_NICHT)~", {}},
        {R"~(x = "delete from " + tabelle;)~", {}},
        {R"~(x = QStringLiteral("select gen_id(GEN_%1_ID, 1) from RDB$DATABASE").arg(n);)~", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.quelle);
        QStringList gefunden;
        for (const QString& l : literale(QString::fromUtf8(f.quelle)))
            if (istSql(l))
                for (const auto& [name, art] : namenIn(l))
                    if (!kKeineObjekte.contains(name))
                        gefunden << name;
        EXPECT_EQ(gefunden, f.erwartet);
    }
}

TEST(SqlNamen, EveryObjectTheProgramNamesExists)
{
    const QHash<QString, Fundstelle> namen = genannteNamen();
    ASSERT_GT(namen.size(), 300);
    const QSet<QString> da = objekte(mv::testing::templateDatabase())
                             + objekte(mv::testing::templateDatabase(mv::schema::archivSchemaDir()));
    QStringList fehlend;
    for (auto it = namen.cbegin(); it != namen.cend(); ++it)
        if (!da.contains(it.key()))
            fehlend << QStringLiteral("%1 %2 (%3)").arg(it.value().art, it.key(), it.value().datei);
    fehlend.sort();
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.size() << " Namen:\n" << fehlend.join(QLatin1Char('\n')).toStdString();
}

} // namespace
