// The database routines of the archive: in the main database and in the
// archive's own database.
#include <gtest/gtest.h>

#include "documents/archive/tests/archivtest.h"

namespace {

using ArchivSchema = archivtest::ArchivFixture;

TEST_F(ArchivSchema, RegisteringADocumentAtARecordUpdatesItsRow)
{
    // The execute block turns the procedure's output value into a result row that scalar() can
    // read. arg() replaces both places of %1, so the two fields get the same file name.
    const QString aufruf = QStringLiteral(
        "execute block returns (N integer) as begin execute procedure DMS_DOKUMENTE_IU(2, 'Artikel', '%1', '%1', '', "
        "'DEMO', 3, 'WINKEL-40', 900) returning_values N; suspend; end");
    const int erste = scalar(aufruf.arg(QStringLiteral("a.dxf"))).toInt();
    const int zweite = scalar(aufruf.arg(QStringLiteral("b.dxf"))).toInt();
    // Both calls name the same record, WINKEL-40, and differ only in the file. The equal numbers
    // show that the second call found the row of the first instead of adding one.
    EXPECT_EQ(erste, zweite);
    EXPECT_EQ(scalar(QStringLiteral("select DATEINAME from DOKUMENTE where NUMMER = %1").arg(erste)).toString(),
              QStringLiteral("b.dxf"));
    // another record gets a row of its own
    EXPECT_NE(scalar(QStringLiteral("execute block returns (N integer) as begin execute procedure "
                                    "DMS_DOKUMENTE_IU(2, 'Artikel', 'c', 'c', '', 'DEMO', 3, 'LASCHE-60', 900) "
                                    "returning_values N; suspend; end"))
                  .toInt(),
              erste);
}

TEST_F(ArchivSchema, NumberRoutinesSkipNumbersInUse)
{
    // Each case names a generator, the routine that draws from it and an insert that occupies a
    // number in the matching table. A new numbered table can be covered by adding a line here.
    const struct {
        const char* generator;
        const char* routine;
        const char* einfuegen;   // %1: the number
    } faelle[] = {
        {"GEN_DMS_STAMM_GRUPPEN_ID", "SP_GEN_DMS_STAMM_GRUPPEN_ID",
         "insert into DMS_STAMM_GRUPPEN (NUMMER, DMS_GRUPPE_NR) values (%1, %1)"},
        {"GEN_DMS_ELEMENTE_GRUPPEN_ID", "SP_GEN_DMS_ELEMENTE_GRUPPEN_ID",
         "insert into DMS_ELEMENTE_GRUPPEN (NUMMER, STAMM_GRUPPEN_NR, ELEMENT_GRUPPEN_NR) values (%1, 1, 2)"},
        {"GEN_DMS_CONF_GT_REGISTER_ID", "SP_GEN_DMS_CONF_GT_REGISTER_ID",
         "insert into DMS_CONF_GT_REGISTER (NUMMER) values (%1)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.routine);
        // gen_id with a step of 0 reads the generator without advancing it, so the routine under
        // test still starts from this value.
        const int stand =
            scalar(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(f.generator))).toInt();
        // Occupies the next two numbers by hand. With the generator at 0, numbers 1 and 2 are
        // taken and the routine has to answer 3.
        for (int i = 1; i <= 2; ++i)
            exec(QString::fromLatin1(f.einfuegen).arg(stand + i));
        EXPECT_EQ(scalar(QStringLiteral("execute block returns (N integer) as begin execute procedure %1 "
                                        "returning_values N; suspend; end")
                             .arg(QLatin1String(f.routine)))
                      .toInt(),
                  stand + 3);
    }
}

TEST_F(ArchivSchema, TheArchiveDatabasesRoutines)
{
    // The short name is stored in mixed case with blanks around it, yet the cases below look it up
    // as RECHNUNG: the search must ignore both.
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, datei_name_vorgabe) values "
                              "(2, 'Rechnung', ' Rechnung ', 'Rechnung')"));
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_name, dok_sub_dir) values (5, 'x.pdf', 'Rechnung')"));
    // Unknown keys must still give a row with usable values. In Firebird a null operand makes the
    // whole concatenation null, so "-1|" and "|" prove that the fields are empty texts and not
    // null. The plain name lookup for type 9 is less strict, as a null also reads as an empty text
    // there.
    const struct {
        const char* sql;
        const char* wert;
    } faelle[] = {
        {"select O_CNAME from GET_DOKUMENTENTYP_NAME(2)", "Rechnung"},
        {"select O_CNAME from GET_DOKUMENTENTYP_NAME(9)", ""},
        {"select O_INUMMER || '|' || O_CDATEI_NAME_VORGABE from GET_DOKTYP_NUMMER_BY_KUERZEL('RECHNUNG')", "2|Rechnung"},
        {"select O_INUMMER || '|' || O_CDATEI_NAME_VORGABE from GET_DOKTYP_NUMMER_BY_KUERZEL('AB')", "-1|"},
        {"select O_INUMMER || '|' || O_CDATEI_NAME_VORGABE from GET_DOKTYP_NUMMER_BY_KUERZEL('')", "-1|"},
        {"select O_CDOK_SUB_DIR || '|' || O_CDOK_NAME from GET_DOKUMENTE_SUBDIR(5)", "Rechnung|x.pdf"},
        {"select O_CDOK_SUB_DIR || '|' || O_CDOK_NAME from GET_DOKUMENTE_SUBDIR(6)", "|"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(archivWert(QString::fromLatin1(f.sql)).toString(), QString::fromLatin1(f.wert)) << f.sql;
    // a user is added once, by the upper-cased name
    const int demo = archivWert(QStringLiteral("select O_INUMMER from GET_USER_NUMMER(' demo ')")).toInt();
    EXPECT_GT(demo, 0);
    // The first call passed ' demo ', this one 'DEMO'. The same number means that blanks and case
    // are evened out before the search, and that no second user was added.
    EXPECT_EQ(archivWert(QStringLiteral("select O_INUMMER from GET_USER_NUMMER('DEMO')")).toInt(), demo);
    // An empty name gives null and no number, so a caller has to tell this case from a real user.
    EXPECT_TRUE(archivWert(QStringLiteral("select O_INUMMER from GET_USER_NUMMER('')")).isNull());
    EXPECT_EQ(archivWert(QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL")).toInt(), 1);
}

} // namespace
