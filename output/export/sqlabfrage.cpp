#include "output/export/sqlabfrage.h"

#include <QElapsedTimer>
#include <QSet>
#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

enum class Art { Wort, Name, Zeichen };

struct Token {
    Art art;
    QString text;
};

bool istBuchstabe(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool istWortzeichen(QChar c)
{
    return istBuchstabe(c) || istZiffer(c) || c == u'_' || c == u'$';
}

// upper case for a to z only, as the database folds names
QString grossAscii(QStringView s)
{
    QString out = s.toString();
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// the closing character of a q'…' text for its opening one
QChar qEnde(QChar c)
{
    switch (c.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    case u'<': return u'>';
    default: return c;
    }
}

// The statement as the engine's lexer reads it: at every place the construct
// that starts there is taken whole (comment, text, quoted name, word,
// number), so that a comment mark inside a text and a quote inside a
// comment are what the engine takes them for. Without `qTexte` a q'…' is
// read as the word Q followed by a plain text.
QList<Token> zerlegen(const QString& s, bool qTexte)
{
    QList<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // to the end of the line; a lone CR ends it too, which at worst
            // checks more than the engine runs
            while (i < n && s[i] != u'\n' && s[i] != u'\r')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype ende = s.indexOf(QLatin1String("*/"), i + 2);
            i = ende < 0 ? n : ende + 2;
        } else if (qTexte && (c == u'q' || c == u'Q') && i + 2 < n && s[i + 1] == u'\'') {
            const QChar schluss = qEnde(s[i + 2]);
            qsizetype j = i + 3;
            while (j < n && !(s[j] == schluss && j + 1 < n && s[j + 1] == u'\''))
                ++j;
            i = j < n ? j + 2 : n;
        } else if (c == u'\'' || c == u'"') {
            // '' and "" stand for the quote itself
            qsizetype j = i + 1;
            QString inhalt;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        inhalt += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                inhalt += s[j++];
            }
            if (c == u'"')
                out.append({Art::Name, inhalt});
            i = j < n ? j + 1 : n;
        } else if (istBuchstabe(c) || c == u'_') {
            qsizetype j = i + 1;
            while (j < n && istWortzeichen(s[j]))
                ++j;
            out.append({Art::Wort, grossAscii(QStringView(s).mid(i, j - i))});
            i = j;
        } else if (istZiffer(c)) {
            // digits and points only: a letter behind them starts a word
            while (i < n && (istZiffer(s[i]) || s[i] == u'.'))
                ++i;
            out.append({Art::Zeichen, QStringLiteral("0")});
        } else {
            out.append({Art::Zeichen, QString(c)});
            ++i;
        }
    }
    return out;
}

bool istWort(const QList<Token>& t, qsizetype i, const char* wort)
{
    return i < t.size() && t[i].art == Art::Wort && t[i].text == QLatin1String(wort);
}

// a word sequence that moves a number sequence or runs a PSQL block
bool bewegtNummernkreis(const QList<Token>& t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (istWort(t, i, "GEN_ID"))
            return true;
        if (istWort(t, i, "NEXT") && istWort(t, i + 1, "VALUE") && istWort(t, i + 2, "FOR"))
            return true;
        if (istWort(t, i, "EXECUTE") && istWort(t, i + 1, "BLOCK"))
            return true;
        if ((istWort(t, i, "SET") || istWort(t, i, "ALTER") || istWort(t, i, "CREATE") || istWort(t, i, "RECREATE"))
            && (istWort(t, i + 1, "GENERATOR") || istWort(t, i + 1, "SEQUENCE")))
            return true;
    }
    return false;
}

} // namespace

bool _SQL_Nur_Abfrage(const QString& sql)
{
    const QString text = sql.toUpper();
    for (const char* wort : {"INSERT ", "UPDATE ", "DELETE ", "CREATE ", "ALTER ", "DROP "})
        if (text.contains(QLatin1String(wort)))
            return false;
    // both readings of q'…', so that neither hides a word from the check
    return !bewegtNummernkreis(zerlegen(sql, true)) && !bewegtNummernkreis(zerlegen(sql, false));
}

QStringList _SQL_Namen(const QString& sql)
{
    QStringList out;
    for (bool qTexte : {true, false})
        for (const Token& t : zerlegen(sql, qTexte))
            if (t.art != Art::Zeichen && !out.contains(t.text))
                out << t.text;
    return out;
}

TSQLAbfrage::TSQLAbfrage(QObject* owner) : QObject(owner)
{
    m_tr = new mv::db::Transaction(this);
    m_tr->setObjectName(QStringLiteral("IBTransaction"));
    // read only: the database refuses every change made through it
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                     QStringLiteral("read")});
    m_query = new mv::db::Query(this);
    m_query->setObjectName(QStringLiteral("IBQuery"));
    m_query->setTransaction(m_tr);
    if (_dataGlobal) {
        _dataGlobal->_Transaktion_DB_Setzen(m_tr);
        _dataGlobal->_Dataset_DB_Setzen(m_query);
        if (m_tr->defaultDatabase())
            m_tr->start();
    }
}

TSQLAbfrage::~TSQLAbfrage()
{
    try {
        Beenden();
    } catch (const std::exception&) {
    }
}

void TSQLAbfrage::Ausfuehren(const QString& sql, int& Sekunden, int& Anzahl)
{
    m_query->close();
    m_query->setSql(sql);
    // the text is the user's own statement; ":" is no parameter mark in it
    m_query->setParamCheck(false);
    if (!m_tr->active())
        m_tr->start();
    QElapsedTimer uhr;
    uhr.start();
    m_query->open();
    Sekunden = int(std::lround(double(uhr.elapsed()) / 1000.0));
    Anzahl = _dataGlobal ? _dataGlobal->_Get_Anzahl_Datensaetze(m_query) : m_query->recordCount();
}

void TSQLAbfrage::Beenden()
{
    m_query->close();
    transaktionFestschreiben(m_tr);
}

bool TSQLAbfrage::Nutzt_Nummernkreis(const QString& sql)
{
    if (!m_tr->defaultDatabase())
        return false;
    if (!m_tr->active())
        m_tr->start();
    // who uses what: views (1), procedures (5), functions (15) and packages
    // (18, 19) on sequences (14) and on each other
    mv::db::Statement abfrage(m_tr->defaultDatabase(), m_tr);
    abfrage.setSql(QStringLiteral("select d.RDB$DEPENDENT_NAME, d.RDB$DEPENDED_ON_NAME, d.RDB$DEPENDED_ON_TYPE "
                                  "from RDB$DEPENDENCIES d where d.RDB$DEPENDENT_TYPE in (1, 5, 15, 18, 19)"));
    QSet<QString> nutzer;
    QList<std::pair<QString, QString>> kanten;
    for (abfrage.execQuery(); !abfrage.eof(); abfrage.next()) {
        const QString wer = abfrage.field(0).asString().trimmed();
        const QString wen = abfrage.field(1).asString().trimmed();
        if (abfrage.field(2).asInteger() == 14)
            nutzer.insert(wer);
        else
            kanten.append({wer, wen});
    }
    abfrage.close();
    for (bool mehr = true; mehr;) {
        mehr = false;
        for (const auto& [wer, wen] : kanten)
            if (!nutzer.contains(wer) && nutzer.contains(wen)) {
                nutzer.insert(wer);
                mehr = true;
            }
    }
    for (const QString& name : _SQL_Namen(sql))
        if (nutzer.contains(name))
            return true;
    return false;
}
