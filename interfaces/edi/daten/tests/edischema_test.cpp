// The database routines of the EDI area against a real database.
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/upgrade.h"

namespace mv::testing {

// Calls the stored procedures of the EDI area directly by SQL, without the service classes above
// them, and compares their output and the rows they leave behind. Each test inserts the rows it
// needs through exec and reads single values through scalar, often several columns joined into one
// text. The two helpers cover the repeated cases of adding a partner and of expecting a statement
// to fail. The last test goes further: it takes columns away, closes the database, runs the schema
// upgrade on the file and opens it again.
class EdiSchema : public StammdatenTest {
protected:
    // Gives back the number of the new partner. The search name is passed as ' muster ' so that
    // trimming and capitals can be checked in the stored row. The FTP name is placed in the SQL
    // text as it is, so a name given here must hold no single quote.
    int partnerAnlegen(const QString& ftp, int kunde = 20001)
    {
        return scalar(QStringLiteral("select O_INUMMER from EDI_PARTNER_I('K', %1, ' muster ', '%2', 'Muster', '', '')")
                          .arg(kunde)
                          .arg(ftp))
            .toInt();
    }
    // True when the statement raises an exception derived from std::exception, which is how a
    // refusal by a procedure reaches the test.
    bool wirft(const QString& sql)
    {
        try {
            exec(sql);
        } catch (const std::exception&) {
            return true;
        }
        return false;
    }
};

TEST_F(EdiSchema, LookupsOfTheMessagesGiveCodesOrEmptyTexts)
{
    // The key is stored as 'D' and looked up below as ' d ', so blanks and small letters must not
    // matter.
    exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG, ISO_LAENDERKENNZEICHEN) values ('D', 'Deutschland', 'DE')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH, MENG_EINH_ISO, MENG_EINH_EDI_VDA) values (7, 'Stück', "
                        "'PCE', 'ST')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH, MENG_EINH_ISO, MENG_EINH_EDI_VDA) values (8, 'kg', "
                        "'KGM', 'KG')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, ARTIKELNR_FREMD, IDENTNR) values ('A-1', 'E', 'K-77', "
                        "'ID-5')"));
    // The type of the expected value also chooses the comparison: an int is compared as a number,
    // anything else as text.
    struct Fall {
        const char* sql;
        QVariant erwartet;
    };
    // Unknown keys give an empty text, or -1 for a unit number. The "/" expected for article 'NIX'
    // says more than an empty text would: joining with a null gives null in SQL, so both columns
    // must really be empty texts.
    const Fall faelle[] = {
        {"select O_CISO_LAENDERKENNZEICHEN from GET_LAND_ISO_LKZ(' d ')", QStringLiteral("DE")},
        {"select O_CISO_LAENDERKENNZEICHEN from GET_LAND_ISO_LKZ('XX')", QString()},
        {"select O_CMENG_EINH_ISO from GET_MENGEINH_ISO(8)", QStringLiteral("KGM")},
        {"select O_CMENG_EINH_ISO from GET_MENGEINH_ISO(99)", QString()},
        {"select O_CARTIKELNR_FREMD || '/' || O_CIDENTNR from GET_ARTIKELNR_FREMD('A-1')", QStringLiteral("K-77/ID-5")},
        {"select O_CARTIKELNR_FREMD || '/' || O_CIDENTNR from GET_ARTIKELNR_FREMD('NIX')", QStringLiteral("/")},
        {"select O_IMENGEINH_NR from EDI_VDA_GET_MENGEINH_NR(' st ')", 7},
        {"select O_IMENGEINH_NR from EDI_VDA_GET_MENGEINH_NR('   ')", -1},
        {"select O_IMENGEINH_NR from EDI_VDA_GET_MENGEINH_NR('LTR')", -1},
    };
    for (const Fall& f : faelle) {
        // Names the statement in a failure message, as the cases share the same lines.
        SCOPED_TRACE(f.sql);
        const QVariant v = scalar(QLatin1String(f.sql));
        if (f.erwartet.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toInt(), f.erwartet.toInt());
        else
            EXPECT_EQ(v.toString(), f.erwartet.toString());
    }
}

// Open incoming transfers are those neither deleted nor at 590 or above;
// the call-off flags of their transmissions are counted per transfer.
TEST_F(EdiSchema, TheStatusCountsOpenTransfersAndTheirCallOffs)
{
    // Transfers 1, 2 and 3 are open. Number 4 lies exactly on the limit of 590, 5 above it, and 6
    // is at 500 but marked deleted, so the total must be 3.
    for (const auto& [nr, status, geloescht] : {std::tuple{1, 500, "N"}, std::tuple{2, 500, "N"}, std::tuple{3, 400, "N"},
                                               std::tuple{4, 590, "N"}, std::tuple{5, 599, "N"}, std::tuple{6, 500, "J"}})
        exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, STATUS_NR, SY_GELOESCHT) values (%1, 1400, %2, "
                            "'%3')")
                 .arg(nr)
                 .arg(status)
                 .arg(QLatin1String(geloescht)));
    // Open transfer 2 carries two flags in one row and so adds one to each of the two counts.
    exec(QStringLiteral("insert into EDI_VDA_DELFOR_511 (NUMMER, NUMMER_EDI_IN, EDI_VDA_SOFORTABRUF, EDI_VDA_RUECKSTAND) "
                        "values (1, 2, 'J', 'J')"));
    // Transfer 4 is at 590, so its flag must not be counted; otherwise EDI_VDA_SOFORTABRUF would
    // come to 2.
    exec(QStringLiteral("insert into EDI_VDA_DELFOR_511 (NUMMER, NUMMER_EDI_IN, EDI_VDA_SOFORTABRUF) values (2, 4, 'J')"));
    exec(QStringLiteral("insert into EDI_VDA_DELFOR_511 (NUMMER, NUMMER_EDI_IN, EDI_VDA_KEIN_BEDARF) values (3, 3, 'J')"));
    // Read as total, SOFORTABRUF, RUECKSTAND and KEIN_BEDARF: three open transfers, the two flags
    // of transfer 2 and the one of transfer 3.
    EXPECT_EQ(scalar(QStringLiteral("select O_IANZAHL_GESAMT || '/' || O_IANZAHL_SOFORTABRUF || '/' || "
                                    "O_IANZAHL_RUECKSTAND || '/' || O_IANZAHL_KEIN_BEDARF from EDI_TRANSFER_GET_STATUS"))
                  .toString(),
              QStringLiteral("3/1/1/1"));
}

TEST_F(EdiSchema, PartnersNeedAPlainUniqueFtpNameAndAreMarkedDeleted)
{
    // The outer blanks and small letters are part of the check: the row must hold XYZ.
    const int p = partnerAnlegen(QStringLiteral(" xyz "));
    ASSERT_GT(p, 0);
    EXPECT_EQ(scalar(QStringLiteral("select FTP_NAME || '|' || PARTNER_SUCHNAME || '|' || SY_GELOESCHT from EDI_PARTNER "
                                    "where NUMMER = %1")
                         .arg(p))
                  .toString(),
              QStringLiteral("XYZ|MUSTER|N"));
    // a second partner of that name, names with other characters, an empty name
    for (const char* name : {"XYZ", "X/Y", "A B", "A'B", ""}) {
        SCOPED_TRACE(name);
        // Quotes are doubled so that A'B reaches the procedure as a name; undoubled it would end
        // the literal, and the test would pass on a syntax error instead of on the rule. XYZ is
        // refused even though the partner number here is 2 and not 20001.
        EXPECT_TRUE(wirft(QStringLiteral("select O_INUMMER from EDI_PARTNER_I('K', 2, 'B', '%1', 'B', '', '')")
                              .arg(QString::fromLatin1(name).replace(QLatin1String("'"), QLatin1String("''")))));
    }
    // the master data; its own name may stay
    exec(QStringLiteral("execute procedure EDI_PARTNER_U(%1, 'xyz', 'xyz gmbh', '', '', '.', '', '', 'edi', '', 'W1', "
                        "'EMPF', 'SEND', 'SPED', null, null, null)")
             .arg(p));
    // 'xyz' was passed as the FTP name the row already has, so the check for duplicates must leave
    // out the row itself. EDI name and format come back in capitals.
    EXPECT_EQ(scalar(QStringLiteral("select EDI_NAME || '|' || EDI_FORMAT || '|' || EDI_ZEICHEN_DEZIMAL from EDI_PARTNER "
                                    "where NUMMER = %1")
                         .arg(p))
                  .toString(),
              QStringLiteral("XYZ GMBH|EDI|."));
    // assignments: new, unticked, ticked again (the same row), unticked without one
    exec(QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU(0, %1, 1100, 'N')").arg(p));
    // Remembered so that the later steps can show that this very row is used again.
    const int v = scalar(QStringLiteral("select NUMMER from EDI_PARTNER_VERIFY where NUMMER_PARTNER = %1").arg(p)).toInt();
    // The arguments are the assignment's number, the partner, the type and the deletion mark; J
    // unticks the row.
    exec(QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU(%1, %2, 1100, 'J')").arg(v).arg(p));
    // Passes 0 instead of the known number: the procedure has to find the marked row by partner
    // and type and revive it.
    exec(QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU(0, %1, 1100, 'N')").arg(p));
    // Type 1200 was never assigned, so unticking it must not create a row that is already deleted.
    exec(QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU(0, %1, 1200, 'J')").arg(p));
    // Lists the whole table, marked rows included. A second row for 1100 or one for 1200 would
    // lengthen the text, so a single entry proves both steps above.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER || ':' || TYP_NR || ':' || SY_GELOESCHT) from EDI_PARTNER_VERIFY"))
                  .toString(),
              QString::number(v) + QStringLiteral(":1100:N"));
    // deleting marks the partner and its assignments; the name is free again
    exec(QStringLiteral("execute procedure EDI_PARTNER_D(%1)").arg(p));
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from EDI_PARTNER where NUMMER = %1").arg(p)).toString(),
              QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from EDI_PARTNER_VERIFY where NUMMER = %1").arg(v)).toString(),
              QStringLiteral("J"));
    // The marked row still holds XYZ, so only unmarked partners count for uniqueness. The higher
    // number shows that a new row was made and the old one not revived.
    EXPECT_GT(partnerAnlegen(QStringLiteral("XYZ")), p);
}

TEST_F(EdiSchema, RulesAndMappingsAreAddedChangedAndRemoved)
{
    // The number -1 asks for a new row; its own number comes back.
    const int r = scalar(QStringLiteral("select O_INUMMER from EDI_VERIFY_DATEN_IU(-1, 5, '$.UNB.S003', 'XYZ', 'N')")).toInt();
    ASSERT_GT(r, 0);
    // With an existing number the same row is changed and its number returned, here to set the
    // deletion mark.
    EXPECT_EQ(scalar(QStringLiteral("select O_INUMMER from EDI_VERIFY_DATEN_IU(%1, 5, '$.UNB.S003', 'XYZ', 'J')").arg(r))
                  .toInt(),
              r);
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from EDI_VERIFY_DATEN where NUMMER = %1").arg(r)).toString(),
              QStringLiteral("J"));
    // removing a column that never had a mapping writes nothing
    EXPECT_EQ(scalar(QStringLiteral("select O_INUMMER from EDI_MAPPING_DATEN_IU(-1, -1, 'EDI_KND_NAME', '', null, null, "
                                    "'J', null)"))
                  .toInt(),
              -1);
    // The type is given in small letters and expected in capitals, while the path must keep its
    // case, as JSON keys are case-sensitive.
    const int m = scalar(QStringLiteral("select O_INUMMER from EDI_MAPPING_DATEN_IU(-1, 5, 'EDI_KND_NAME', 'json', "
                                        "'$.NAD.name', null, 'N', 'Muster')"))
                      .toInt();
    ASSERT_GT(m, 0);
    EXPECT_EQ(scalar(QStringLiteral("select MAPPING_TYP || '|' || MAPPING from EDI_MAPPING_DATEN where NUMMER = %1").arg(m))
                  .toString(),
              QStringLiteral("JSON|$.NAD.name"));
    // One row in the table: the removal with number -1 further up left nothing behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_MAPPING_DATEN")), 1);
    // A mapping type the procedure does not know is refused, for an existing row as well.
    EXPECT_TRUE(wirft(QStringLiteral("select O_INUMMER from EDI_MAPPING_DATEN_IU(%1, 5, 'EDI_KND_NAME', 'PERL', 'x', "
                                     "null, 'N', null)")
                          .arg(m)));
}

// The job columns written under either name carry the same values.
TEST_F(EdiSchema, JobColumnsAreKeptUnderBothNames)
{
    // Row 1 is written under one set of names and row 2 under the other, so that the copying is
    // checked in both directions.
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP, EDI_PARTNER_NR, ZIEL_GRUPPE_NR) values (1, 1100, 4, 9)"));
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, EDI_PARTNER_NUMMER, ZIEL_DMS_GRUPPE_NR) values "
                        "(2, 1200, 5, 8)"));
    // The row was inserted through TYP and is now changed through TYP_NR; TYP must follow to 1300
    // and not pull the new value back to 1100.
    exec(QStringLiteral("update EDI_TRANSFER_OUT set TYP_NR = 1300 where NUMMER = 1"));
    // Also checks what the inserts left out: the deletion mark must be N and the creation time
    // filled, shown as "+". A column left null would make its row's joined text null, and list
    // skips nulls, so that row would be missing. The inner order by puts row 1 first.
    EXPECT_EQ(scalar(QStringLiteral("select list(TYP || '=' || TYP_NR || ',' || EDI_PARTNER_NR || '=' || "
                                    "EDI_PARTNER_NUMMER || ',' || ZIEL_GRUPPE_NR || '=' || ZIEL_DMS_GRUPPE_NR || ',' || "
                                    "SY_GELOESCHT || iif(SY_ERSTELLT_AM is null, '-', '+'), ' ') from (select * from "
                                    "EDI_TRANSFER_OUT order by NUMMER)"))
                  .toString(),
              QStringLiteral("1300=1300,4=4,9=9,N+ 1200=1200,5=5,8=8,N+"));
}

// A database whose incoming transfers lack the EDI kind and the call-off
// flags gains them by the upgrade; the rows there (all VDA call-offs) stay
// and read as VDA transfers without special dates.
TEST_F(EdiSchema, UpgradeAddsTheKindAndFlagsOfIncomingTransfers)
{
    // Rebuilds the older structure by dropping the columns, so that the row inserted next knows
    // nothing of them.
    for (const char* spalte : {"EDI_TYP", "EDI_VDA_SOFORTABRUF", "EDI_VDA_RUECKSTAND", "EDI_VDA_KEIN_BEDARF"})
        exec(QStringLiteral("alter table EDI_TRANSFER_IN drop %1").arg(QLatin1String(spalte)));
    exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, STATUS_NR) values (7, 1400, 500)"));
    // The row must be committed before the database is closed, or the upgrade would not find it.
    transaktionFestschreiben(m_tr.get());
    // The upgrade is given the path of the file and not this connection, so the test lets go of
    // the database first.
    m_db->close();

    // A fresh copy of the template serves as the reference for the upgrade and is deleted as soon
    // as that has run.
    const QString referenz = copyOfTemplate();
    const mv::schema::UpgradeResult r = mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, referenz);
    removeDatabaseFile(referenz);
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    // Each dropped column must be reported by name; the list of changes may hold further entries.
    for (const char* spalte : {"EDI_TYP", "EDI_VDA_SOFORTABRUF", "EDI_VDA_RUECKSTAND", "EDI_VDA_KEIN_BEDARF"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte EDI_TRANSFER_IN.%1 ergänzt").arg(QLatin1String(spalte))))
            << spalte << qPrintable(r.changes.join(QLatin1Char('\n')));

    m_db->open();
    // The old row must have been given values, not only columns: a single null would make the
    // joined text null. VDA500NNN is the kind VDA, the untouched status 500 and three flags at N.
    EXPECT_EQ(scalar(QStringLiteral("select EDI_TYP || STATUS_NR || EDI_VDA_SOFORTABRUF || EDI_VDA_RUECKSTAND || "
                                    "EDI_VDA_KEIN_BEDARF from EDI_TRANSFER_IN where NUMMER = 7"))
                  .toString(),
              QStringLiteral("VDA500NNN"));
    // A row added after the upgrade takes the flags from the column defaults, which is a separate
    // matter from filling the old rows.
    exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER) values (8)"));
    EXPECT_EQ(scalar(QStringLiteral("select EDI_VDA_SOFORTABRUF || EDI_VDA_RUECKSTAND || EDI_VDA_KEIN_BEDARF from "
                                    "EDI_TRANSFER_IN where NUMMER = 8"))
                  .toString(),
              QStringLiteral("NNN"));
}

} // namespace mv::testing
