/*
 * Checks the SQL helpers around m_dg: opening and executing datasets, reading single values,
 * turning typed filter text into conditions, building IN lists from a tree, paging through records
 * and looking up an index. Filter text passes through several steps, from _Filtertext_Pruefen to
 * _Filter_Bedingung and, where the double quote convention is used, _SQL_Anfuehrungszeichen, and
 * the tests check these steps singly and chained. Wrong use of a dataset is raised as
 * mv::db::Error, while database failures and refused input are answered as a TErgebnis. Many tests
 * are tables of cases run in a loop, and they compare m_boxen and berichte() to make sure that
 * nothing was shown or reported.
 */
#include <functional>
#include <gtest/gtest.h>

#include "core/data/transaktionswaechter.h"
#include "core/util/baumknoten.h"
#include "fixture.h"
#include "platform/db/error.h"
#include "platform/db/database.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

using mv::db::Query;
// The yen sign stands in for the inch sign in SQL text where double quotes delimit strings, so
// that a typed inch sign is not taken for the end of a literal.
const QChar kYen(0x00A5);

TEST_F(DataGlobalTest, OpenAnswersWithTheStatementAndShowsNothing)
{
    // a dataset of another kind is the calling code's fault: raised with the
    // text, nothing shown
    mv::db::MemoryDataSet m;
    // Reaching the line after the call means that nothing was thrown. ADD_FAILURE records this
    // without leaving the test, so the checks below still run.
    try {
        const TErgebnis<> r = m_dg->_DatasetOpen(&m, QString());
        ADD_FAILURE() << "no error, the answer: " << r.Meldung().toStdString();
    } catch (const mv::db::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Für das übergebene Dataset gibt es die Methode \"Open\" nicht.\r\n"
                                              "Bitte verwenden Sie gegebenenfalls die Routine _DataSetExec!"));
    }
    EXPECT_EQ(m_boxen->count(), 0);
    Query q(m_db.get(), m_tr.get());
    q.setObjectName(QStringLiteral("qKaputt"));
    q.setSql(QStringLiteral("select * from GIBTS_NICHT where A = :A"));
    // The value is set so that the detail text has a parameter to list; it must end with "A=5; ".
    q.paramByName(QStringLiteral("A")).setAsInteger(5);
    const TErgebnis<> r = m_dg->_DatasetOpen(&q, QStringLiteral("Problem beim Laden."));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // The caller's wording becomes the message, while the failed step, the statement and its
    // parameters go into the detail. With an empty wording the step's text moves up into the
    // message.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Laden."));
    EXPECT_TRUE(r.Detail().startsWith(QStringLiteral("Fehler beim Öffnen von Dataset qKaputt\r\n"))) << r.Detail().toStdString();
    EXPECT_TRUE(r.Detail().endsWith(QStringLiteral("select * from GIBTS_NICHT where A = :A\r\n\r\nParameter:\r\nA=5; ")))
        << r.Detail().toStdString();
    // without a message of its own: the step's text
    EXPECT_EQ(m_dg->_DatasetOpen(&q, QString()).Meldung(), QStringLiteral("Fehler beim Öffnen von Dataset qKaputt"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(DataGlobalTest, ExecuteComponentsInTheirOwnOrAPrivateTransaction)
{
    mv::db::MemoryDataSet m;
    // Both overloads, with and without a transaction argument, are wrapped as functions so that
    // one loop can check them. Only the start of each text is compared.
    const struct {
        std::function<TErgebnis<>()> aufruf;
        QString anfang;
    } falscheArt[] = {
        {[&] { return m_dg->_DatasetExec(&m, QString()); },
         QStringLiteral("Für das übergebene Dataset gibt es die Methode \"ExecSql\"")},
        {[&] { return m_dg->_DatasetExec(&m, nullptr, QString()); },
         QStringLiteral("Für das übergebene IBDataset gibt es")},
    };
    for (const auto& f : falscheArt) {
        try {
            const TErgebnis<> r = f.aufruf();
            ADD_FAILURE() << "no error: " << f.anfang.toStdString() << ", the answer: " << r.Meldung().toStdString();
        } catch (const mv::db::Error& e) {
            EXPECT_TRUE(e.message().startsWith(f.anfang)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(m_boxen->count(), 0);

    // in the component's own transaction: not committed
    mv::db::Transaction eigene;
    // eigene is set up by the test and stays under its control, so the checks below can tell
    // whether _DatasetExec ended it or left it open.
    eigene.setDefaultDatabase(m_db.get());
    Query q(m_db.get(), &eigene);
    q.setSql(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    EXPECT_TRUE(m_dg->_DatasetExec(&q, QString()));
    EXPECT_TRUE(eigene.active());
    // If _DatasetExec had committed, this rollback would come too late and the count would be 1
    // instead of 0.
    eigene.rollback();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH")).toInt(), 0);

    // without a transaction: a private one, committed; the component is put back
    EXPECT_TRUE(m_dg->_DatasetExec(&q, nullptr, QString()));
    // The same insert can run again because key 1 was freed by the rollback. Afterwards q must
    // point to eigene again, and eigene must be inactive because the work was done in another
    // transaction.
    EXPECT_EQ(q.transaction(), &eigene);
    EXPECT_FALSE(eigene.active());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH")).toInt(), 1);

    // with the caller's transaction: the caller commits
    mv::db::Transaction aufrufer;
    aufrufer.setDefaultDatabase(m_db.get());
    q.setSql(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    EXPECT_TRUE(m_dg->_DatasetExec(&q, &aufrufer, QString()));
    EXPECT_TRUE(aufrufer.active());
    // Undoing the insert of key 2 leaves the count at 1, which shows that the method did not
    // commit a transaction passed in by the caller.
    aufrufer.rollback();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH")).toInt(), 1);

    // a failing step answers its message and the step, shows nothing; the
    // component is put back
    mv::db::StoredProcedure p;
    // The procedure is given no transaction, so null is the state it has to return to after the
    // failed call; this is checked after the loop.
    p.setObjectName(QStringLiteral("spNix"));
    p.setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    Query kaputt(m_db.get(), &eigene);
    kaputt.setObjectName(QStringLiteral("qNix"));
    kaputt.setSql(QStringLiteral("update GIBTS_NICHT set A = 1"));
    // The first case passes its own message and must get it back. The other two pass none, so the
    // answer names the dataset, or speaks of a general database action when there is only SQL text
    // and no component to name.
    const struct {
        const char* name;
        std::function<TErgebnis<>()> aufruf;
        QString meldung, detailAnfang;
    } faelle[] = {
        {"procedure, private transaction", [&] { return m_dg->_DatasetExec(&p, nullptr, QStringLiteral("Meldung")); },
         QStringLiteral("Meldung"), QStringLiteral("Fehler beim Ausführen von Dataset spNix\r\n")},
        {"query, its own transaction", [&] { return m_dg->_DatasetExec(&kaputt, QString()); },
         QStringLiteral("Fehler beim Ausführen von Dataset qNix"), QStringLiteral("Fehler beim Ausführen von Dataset qNix\r\n")},
        {"SQL text", [&] { return m_dg->_DatasetExec(nullptr, QStringLiteral("update GIBTS_NICHT set A = 1"), QString()); },
         QStringLiteral("Fehler beim Ausführen von einer Datenbankaktion."), QStringLiteral("update GIBTS_NICHT set A = 1\r\n")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_TRUE(r.Detail().startsWith(f.detailAnfang)) << r.Detail().toStdString();
    }
    // The second case ran in eigene, which _DatasetExec leaves to its owner, so it is ended here.
    transaktionZuruecknehmen(&eigene);
    EXPECT_EQ(p.transaction(), nullptr);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(DataGlobalTest, DoubleQuoteConvention)
{
    // Double quotes become apostrophes and the yen sign becomes a double quote. The order of the
    // two matters: "3¥" in double quotes must end as '3"', not with a third apostrophe.
    EXPECT_EQ(T_dataGlobal::_SQL_Anfuehrungszeichen(QStringLiteral("where NAME = \"Meier\"")),
              QStringLiteral("where NAME = 'Meier'"));
    EXPECT_EQ(T_dataGlobal::_SQL_Anfuehrungszeichen(QStringLiteral("where X = \"3") + kYen + QStringLiteral("\"")),
              QStringLiteral("where X = '3\"'"));
    // the inch sign typed into a filter survives the conversion
    EXPECT_EQ(m_dg->_Filtertext_Pruefen(QStringLiteral("3\"")), QStringLiteral("3") + kYen);
    EXPECT_EQ(m_boxen->count(), 0);

    // A null dataset means that the SQL text itself is run, and the convention is applied to it on
    // the way. The row therefore holds 3", and the count below finds it with the same spelling.
    EXPECT_TRUE(m_dg->_DatasetExec(nullptr, QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, \"3")
                                                + kYen + QStringLiteral("\")"),
                                   QString()));
    EXPECT_EQ(scalar(QStringLiteral("select MENG_EINH from MENGEINH where NUMMER = 1")).toString(), QStringLiteral("3\""));
    EXPECT_EQ(m_dg->_DatasetExec_GetInteger(nullptr, QStringLiteral("select count(*) from MENGEINH where MENG_EINH = \"3")
                                                         + kYen + QStringLiteral("\""),
                                            QString())
                  .wert(),
              1);
}

TEST_F(DataGlobalTest, FilterTextChecksAndWildcards)
{
    const QString yen = QStringLiteral("Der Ausdruck enthält bereits das ¥-Zeichen!\r\n"
                                       "Dieses Zeichen ist für die Konvertierung von Zollangaben reserviert.");
    const QString hochkomma =
        QStringLiteral("Der Ausdruck enthält ein unerlaubtes Zeichen!\r\nDie Abfrage wird zu einem Fehler führen.");
    // When both characters occur, both hints are expected, with the one about the yen sign first.
    const struct {
        QString text;
        QStringList hinweise;
    } faelle[] = {
        {QStringLiteral("3\""), {}},
        {QStringLiteral("a") + kYen, {yen}},
        {QStringLiteral("O'B"), {hochkomma}},
        {QStringLiteral("O'B") + kYen, {yen, hochkomma}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(T_dataGlobal::_Filtertext_Hinweise(f.text), f.hinweise) << f.text.toStdString();
    // The apostrophe passes through unchanged at this stage; doubling it is left to
    // _Filter_Bedingung.
    EXPECT_EQ(m_dg->_Filtertext_Pruefen(QStringLiteral("O'B")), QStringLiteral("O'B"));
    // The switch decides whether * and ? are translated at all. It is a member of m_dg, so its
    // setting carries over to the calls that follow.
    m_dg->EXCELJOKERBERUECKSICHTIGEN = false;
    EXPECT_EQ(m_dg->_Joker_Umsetzen(QStringLiteral("A*B?")), QStringLiteral("A*B?"));
    m_dg->EXCELJOKERBERUECKSICHTIGEN = true;
    EXPECT_EQ(m_dg->_Joker_Umsetzen(QStringLiteral("A*B?")), QStringLiteral("A%B_"));
    // Both conversions apply in one call: in 1/2"* the inch sign becomes the yen sign and the star
    // becomes a percent sign.
    EXPECT_EQ(m_dg->_Filtertext_Pruefen(QStringLiteral("1/2\"*")), QStringLiteral("1/2") + kYen + QStringLiteral("%"));
    const int boxen = m_boxen->count();
    EXPECT_TRUE(m_dg->_Zoll_Angabe_Pruefen(QString()));
    EXPECT_TRUE(m_dg->_Zoll_Angabe_Pruefen(QStringLiteral("3\"")));
    EXPECT_EQ(m_boxen->count(), boxen);
    // An apostrophe used as an inch mark is refused as input, so the kind is Abgelehnt and not
    // Fehler. An empty text is accepted.
    const TErgebnis<> zoll = m_dg->_Zoll_Angabe_Pruefen(QStringLiteral("3'"));
    EXPECT_EQ(zoll.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(zoll.Meldung(),
              QStringLiteral("Zoll-Angaben mit ' führen zu fehlerhaften Abfragen.\r\nBitte korrigieren Sie Ihre Eingabe!"));
    EXPECT_EQ(m_boxen->count(), boxen);
}

TEST_F(DataGlobalTest, FilterCondition)
{
    // With "J" the flags vorne and hinten decide on which side a percent sign is added; with "N"
    // they have no effect, so ABC stays an exact comparison. A percent sign that is already in the
    // text leads to "like" even with "N". An apostrophe inside the value is doubled, so O'B
    // becomes 'O''B'.
    const struct {
        const char* wert;
        const char* joker;
        bool hochkomma, vorne, hinten;
        const char* ergebnis;
    } faelle[] = {
        {"ABC", "J", true, true, true, " like '%ABC%' "},
        {"ABC", "N", true, true, true, " = 'ABC' "},
        {"AB%", "N", true, false, false, " like 'AB%' "},
        {"AB", "J", true, false, true, " like 'AB%' "},
        {"12", "N", false, false, false, " = 12 "},
        {"O'B", "N", true, false, false, " = 'O''B' "},
        // no number without apostrophes: still a literal
        {"1 or 1=1", "N", false, false, false, " = '1 or 1=1' "},
    };
    for (const auto& f : faelle) {
        m_dg->Filter_Automatisch_mit_Joker = QLatin1String(f.joker);
        // The blanks at both ends are part of the expected text, because callers append the
        // condition directly to a field name.
        EXPECT_EQ(m_dg->_Filter_Bedingung(QString::fromUtf8(f.wert), f.hochkomma, f.vorne, f.hinten),
                  QString::fromUtf8(f.ergebnis))
            << f.wert;
    }
}

TEST_F(DataGlobalTest, FilterConditionFindsTypedTextWithAndWithoutTheConvention)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, '3\"')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'x')"));
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("N");
    // The first text equals the stored 3" and must find one row. The other two contain quotes and
    // an "or", but have to be compared as plain text, which matches neither row.
    const QString typed[] = {QStringLiteral("3\""), QStringLiteral("x\" or \"1\"=\"1"), QStringLiteral("x' or '1'='1")};
    const int erwartet[] = {1, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString bedingung =
            m_dg->_Filter_Bedingung(m_dg->_Filtertext_Pruefen(typed[i]), true, false, false);
        const QString sql = QStringLiteral("select count(*) from MENGEINH where MENG_EINH") + bedingung;
        // The same condition must count alike with and without the conversion. It therefore cannot
        // leave a bare yen sign in the literal for a later step to resolve, since that would not
        // match the stored 3" in the unconverted run.
        EXPECT_EQ(scalar(T_dataGlobal::_SQL_Anfuehrungszeichen(sql)).toInt(), erwartet[i]) << sql.toStdString();
        EXPECT_EQ(scalar(sql).toInt(), erwartet[i]) << sql.toStdString();
    }
}

TEST_F(DataGlobalTest, GetVariantNeedsAnAggregate)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (4, 'Stk')"));
    // The start value 17 makes it visible that the output is cleared even when the statement is
    // refused: it must read 0 afterwards.
    QVariant wert = 17;
    // a statement without an aggregate is the calling code's fault: answered,
    // not run, nothing shown
    const TErgebnis<> ohne = m_dg->_DatasetExec_GetVariant(nullptr, QStringLiteral("select NUMMER from MENGEINH"),
                                                           QString(), QStringLiteral("integer"), wert);
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(ohne.Meldung().startsWith(QStringLiteral("_DatasetExec_GetVariant:\r\nDer übergebene SQL-String")));
    EXPECT_EQ(wert.toInt(), 0);
    EXPECT_EQ(m_dg->_DatasetExec_GetInteger(nullptr, QStringLiteral("select count(*) from MENGEINH"), QString()).wert(), 1);
    // A select limited with first(1) is accepted without an aggregate function; it also yields at
    // most one row.
    EXPECT_EQ(m_dg->_DatasetExec_GetString(nullptr, QStringLiteral("select first(1) MENG_EINH from MENGEINH"), QString())
                  .wert(),
              QStringLiteral("Stk"));
    // max() over no rows still gives one row, with NULL in it. That is a successful read, so the
    // answer is positive and the variant is null.
    EXPECT_TRUE(m_dg->_DatasetExec_GetVariant(nullptr, QStringLiteral("select max(NUMMER) from MENGEINH where NUMMER > 100"),
                                              QString(), QStringLiteral("integer"), wert));
    EXPECT_TRUE(wert.isNull());  // NULL stays NULL
    // The integer form turns this NULL into 0, so its caller cannot tell "no rows" from a real 0;
    // the variant form can.
    EXPECT_EQ(m_dg->_DatasetExec_GetInteger(nullptr, QStringLiteral("select max(NUMMER) from MENGEINH where NUMMER > 100"),
                                            QString())
                  .wert(),
              0);
    // a failing statement: the caller's message (or the general one), the
    // statement and the database's text; never an empty value as if read
    const struct {
        const char* name;
        // The answers for a string and for an integer convert to this common type, so one table
        // can hold both. The value itself is not needed here, only kind, message and detail.
        std::function<TErgebnisBasis()> aufruf;
        QString meldung;
    } faelle[] = {
        {"string, general message",
         [&] { return m_dg->_DatasetExec_GetString(nullptr, QStringLiteral("select max(X) from GIBTS_NICHT"), QString()); },
         QStringLiteral("Fehler beim Ausführen von einer Datenbankaktion.")},
        {"integer, own message",
         [&] {
             return m_dg->_DatasetExec_GetInteger(nullptr, QStringLiteral("select max(X) from GIBTS_NICHT"),
                                                  QStringLiteral("Problem beim Zählen."));
         },
         QStringLiteral("Problem beim Zählen.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_TRUE(r.Detail().startsWith(QStringLiteral("select max(X) from GIBTS_NICHT\r\n"))) << r.Detail().toStdString();
    }
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // values reach the statement as parameters
    EXPECT_EQ(m_dg->_DatasetExec_GetInteger(nullptr, QStringLiteral("select count(*) from MENGEINH where MENG_EINH = :E"),
                                            QString(), {{QStringLiteral("E"), QStringLiteral("Stk")}})
                  .wert(),
              1);
}

TEST_F(DataGlobalTest, ListItems)
{
    // Positions count from 1, and a comma between apostrophes does not separate. The list has
    // three items: a, then b,c without its apostrophes and surrounding blanks, then d. Position 4
    // lies past the end and gives an empty string.
    const QString liste = QStringLiteral("a, 'b,c' ,d");
    EXPECT_EQ(T_dataGlobal::_Listenelement(1, liste), QStringLiteral("a"));
    EXPECT_EQ(T_dataGlobal::_Listenelement(2, liste), QStringLiteral("b,c"));
    EXPECT_EQ(T_dataGlobal::_Listenelement(3, liste), QStringLiteral("d"));
    EXPECT_EQ(T_dataGlobal::_Listenelement(4, liste), QString());
    // Double quotes enclose an item as well, and what follows the closing quote, here the star, is
    // dropped.
    EXPECT_EQ(T_dataGlobal::_Listenelement(1, QStringLiteral("\"X\"*, Y")), QStringLiteral("X"));
}

// a tree kept as a flat list of (id, level) in tree order
class Baum {
public:
    // A node stores just its index and a pointer to the tree and looks everything up there, so the
    // tree has to stay in place for as long as its nodes are used.
    class Knoten : public BaumKnoten {
    public:
        Knoten(Baum* b, int i) : m_b(b), m_i(i) {}
        QString stringDaten() const override { return m_b->m_ids[m_i]; }
        int ebene() const override { return m_b->m_ebenen[m_i]; }
        const BaumKnoten* naechster() const override
        {
            // The next node in list order is returned whatever its level; null after the last one
            // ends the walk. A caller has to compare ebene() itself to see where a subtree stops.
            return m_i + 1 < int(m_b->m_knoten.size()) ? m_b->m_knoten[m_i + 1].get() : nullptr;
        }

    private:
        Baum* m_b;
        int m_i;
    };
    void add(const QString& id, int ebene)
    {
        m_ids << id;
        m_ebenen << ebene;
        // The size is read before the node is added, so it equals the index at which the id and
        // the level were just stored. The three lists must keep the same length for this to hold.
        m_knoten.push_back(std::make_unique<Knoten>(this, int(m_knoten.size())));
    }
    // The index is not checked, so it must be that of a node already added.
    const BaumKnoten* operator[](int i) const { return m_knoten[i].get(); }

private:
    QStringList m_ids;
    QList<int> m_ebenen;
    // Held through pointers, the nodes keep their addresses when the vector grows, so a pointer
    // handed out earlier stays valid after another add().
    std::vector<std::unique_ptr<Knoten>> m_knoten;
};

TEST_F(DataGlobalTest, TreeIdsOfANodeAndItsDescendants)
{
    Baum b;
    b.add(QStringLiteral("1"), 0);
    b.add(QStringLiteral("2"), 1);
    b.add(QString(), 2);  // empty string data counts as 0
    b.add(QStringLiteral("4"), 1);
    b.add(QStringLiteral("5"), 0);
    // The list starts with the node itself and goes on while the following levels are deeper. From
    // node 1 at level 0 it takes 2, the empty one and 4, and stops at 5, which is at level 0
    // again. From node 2 it stops at 4, a sibling.
    EXPECT_EQ(T_dataGlobal::_Baum_ID_Liste(b[0]), QStringLiteral("1,2,0,4"));
    EXPECT_EQ(T_dataGlobal::_Baum_ID_Liste(b[1]), QStringLiteral("2,0"));
    EXPECT_EQ(T_dataGlobal::_Baum_ID_Liste(b[4]), QStringLiteral("5"));
    EXPECT_EQ(T_dataGlobal::_Baum_ID_Liste(nullptr), QString());
    EXPECT_EQ(T_dataGlobal::_Baum_IN_Bedingung(QStringLiteral("G.NR"), b[1]), QStringLiteral("(G.NR in (2,0))"));
    // Without a node the condition is empty rather than an empty IN list, which would not be valid
    // SQL; a caller has to allow for that when joining it to other text.
    EXPECT_EQ(T_dataGlobal::_Baum_IN_Bedingung(QStringLiteral("G.NR"), nullptr), QString());
}

TEST_F(DataGlobalTest, TreeConditionOverThreeThousandDescendants)
{
    Baum b;
    b.add(QStringLiteral("1"), 0);
    // The levels vary between 1 and 3 but stay below the root at level 0, so all 3000 nodes count
    // as its descendants. With the root there are 3001 distinct ids.
    for (int i = 2; i <= 3001; ++i)
        b.add(QString::number(i), 1 + (i % 3));
    b.add(QStringLiteral("1"), 1);  // an id listed twice is taken once
    const QString bedingung = T_dataGlobal::_Baum_IN_Bedingung(QStringLiteral("NUMMER"), b[0]);
    const QStringList gruppen = bedingung.split(QStringLiteral(" OR "));
    ASSERT_EQ(gruppen.size(), 3);
    // Commas plus one gives the number of ids in a group. The groups hold 1401, 1401 and 199 ids,
    // which add up to 3001, so the repeated 1 was left out.
    EXPECT_EQ(gruppen[0].count(QLatin1Char(',')) + 1, 1401);
    EXPECT_EQ(gruppen[1].count(QLatin1Char(',')) + 1, 1401);
    EXPECT_EQ(gruppen[2].count(QLatin1Char(',')) + 1, 199);
    EXPECT_TRUE(gruppen[0].endsWith(QStringLiteral(") \r\n")));
    EXPECT_TRUE(bedingung.startsWith(QStringLiteral("(NUMMER in (1,2,3,")));
    // One pair of outer brackets encloses the OR groups, so they stay together when the condition
    // is combined with others by AND.
    EXPECT_TRUE(bedingung.endsWith(QStringLiteral(",3001))")));
    // the condition runs: every IN list stays below the database's limit
    for (int nr : {1, 1500, 3001, 3002})
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (%1, 'x')").arg(nr));
    // The ids 1, 1500 and 3001 fall into the first, second and third group, so each group has to
    // match once; 3002 is in none of them, hence 3 out of 4 rows.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH where ") + bedingung).toInt(), 3);
}

TEST_F(DataGlobalTest, RecordPaging)
{
    for (int nr : {10, 20, 30})
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (%1, 'x')").arg(nr));
    const QString t = QStringLiteral("MENGEINH"), f = QStringLiteral("NUMMER");
    // Directions 2 and 3 move to the neighbour of the given value. Beyond the first or last record
    // the answer is an empty string, and it still counts as a success, so a caller must test the
    // value and not just the answer.
    const struct {
        quint8 richtung;
        QString wert, ziel;
    } faelle[] = {
        {0, QStringLiteral("20"), QStringLiteral("10")},
        {1, QStringLiteral("20"), QStringLiteral("30")},
        {2, QStringLiteral("20"), QStringLiteral("10")},
        {3, QStringLiteral("20"), QStringLiteral("30")},
        {2, QString(), QStringLiteral("10")},  // previous -> first
        {3, QString(), QStringLiteral("30")},  // next -> last
        {3, QStringLiteral("30"), QString()},
        {2, QStringLiteral("10"), QString()},
    };
    for (const auto& k : faelle) {
        const TErgebnis<QString> r = m_dg->_Datensatz_Blaettern(k.richtung, t, f, k.wert);
        // This has to stop the test, because the next line reads the value, which is there only in
        // a successful answer.
        ASSERT_TRUE(r) << int(k.richtung) << " " << k.wert.toStdString();
        EXPECT_EQ(*r, k.ziel) << int(k.richtung) << " " << k.wert.toStdString();
    }
    EXPECT_FALSE(m_dg->IBTransactionTemp->active());
    // the value is bound; table and field must be plain names; what cannot
    // be read is answered with the message, and nothing is shown
    const QString meldung = QStringLiteral("Der Datensatz konnte nicht ermittelt werden.");
    // The text is bound as one value for the numeric key and cannot be converted, so the read
    // fails in the database. A condition pasted into the statement would have found a row instead.
    const TErgebnis<QString> gebunden = m_dg->_Datensatz_Blaettern(3, t, f, QStringLiteral("0 or 1=1"));
    EXPECT_EQ(gebunden.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gebunden.Meldung(), meldung);
    EXPECT_FALSE(m_dg->IBTransactionTemp->active());
    const TErgebnis<QString> name =
        m_dg->_Datensatz_Blaettern(0, QStringLiteral("MENGEINH; delete from MENGEINH"), f, QString());
    // A name that is not plain is refused beforehand, hence Abgelehnt where the failed read above
    // gave Fehler. The same goes for direction 4, which is outside 0 to 3.
    EXPECT_EQ(name.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(name.Meldung(), meldung);
    EXPECT_EQ(m_dg->_Datensatz_Blaettern(4, t, f, QString()).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    // All three rows are still there, so the delete contained in the table name was not run.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MENGEINH")).toInt(), 3);
}

TEST_F(DataGlobalTest, SmallDatasetHelpers)
{
    mv::db::MemoryDataSet m;
    m.addFieldDef(QStringLiteral("A"), mv::db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("M"), mv::db::FieldType::Memo);
    m.createDataSet();
    EXPECT_EQ(m_dg->_Get_Anzahl_Datensaetze(&m), 0);
    for (int i = 0; i < 4; ++i) {
        m.append();
        m.fieldByName(QStringLiteral("A")).setAsInteger(i);
        m.fieldByName(QStringLiteral("M")).setAsString(QStringLiteral("Text %1").arg(i));
        m.post();
    }
    // The cursor is put on record 2, away from both ends, so that it shows if counting moves it.
    // The controls must not stay disabled afterwards either.
    m.setRecNo(2);
    EXPECT_EQ(m_dg->_Get_Anzahl_Datensaetze(&m), 4);
    EXPECT_EQ(m.recNo(), 2);
    EXPECT_FALSE(m.controlsDisabled());
    m_dg->_Blobfelder_Neu_Schreiben(&m);
    // The record is left in edit state with its memo text unchanged, so posting is up to the
    // caller. Record 2 was filled with i = 1, hence "Text 1".
    EXPECT_TRUE(m.isEditing());
    EXPECT_EQ(m.fieldByName(QStringLiteral("M")).asString(), QStringLiteral("Text 1"));
    m.post();

    Query q;
    // Setting the text is enough to create the parameters; the query needs neither a database nor
    // to be opened for this.
    q.setSql(QStringLiteral("select * from X where A = :A and B = :B and KENNWORT = :KENNWORT"));
    q.paramByName(QStringLiteral("A")).setAsInteger(1);
    q.paramByName(QStringLiteral("KENNWORT")).setAsString(QStringLiteral("geheim"));
    // every parameter, also one without a value; a password is never shown
    EXPECT_EQ(T_dataGlobal::_Parameter_Text(q.params()), QStringLiteral("A=1; B=; KENNWORT=***; "));
}

TEST_F(DataGlobalTest, IndexCheck)
{
    // The name is found in either case, and an unknown or overlong name gives a plain false
    // instead of an error.
    EXPECT_TRUE(m_dg->_Check_Index_Vorhanden(QStringLiteral("PK_MENGEINH")).wert());
    EXPECT_TRUE(m_dg->_Check_Index_Vorhanden(QStringLiteral("pk_mengeinh")).wert());
    EXPECT_FALSE(m_dg->_Check_Index_Vorhanden(QStringLiteral("IX_GIBTS_NICHT")).wert());
    EXPECT_FALSE(m_dg->_Check_Index_Vorhanden(QString(32, QLatin1Char('A'))).wert());
    EXPECT_FALSE(m_dg->ta_Exec->active());
    EXPECT_TRUE(berichte().isEmpty());

    // the procedure fails: answered with the old message, rolled back
    m_dg->sp_CheckIndexVorhanden->setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    // The component of m_dg now points to a procedure that does not exist, so this part has to
    // come after the lookups that are meant to succeed.
    const TErgebnis<bool> r = m_dg->_Check_Index_Vorhanden(QStringLiteral("PK_MENGEINH"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Prüfen des Indexes 'PK_MENGEINH' auf Vorhandensein."));
    // The failed call must end its transaction too, or the next use of ta_Exec would start inside
    // it.
    EXPECT_FALSE(m_dg->ta_Exec->active());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
