/*
 * Checks that the built-in defaults for cases and barcode types are brought into their tables
 * without doubling or losing what is stored there. A test opens a list on the fixture's
 * transaction, hands both to Vorgaben_Pruefen or Symbology_Pruefen, commits, and reads the table
 * back with SQL. The commit ends the transaction the list was opened in, so a second run over the
 * same table begins with a new list.
 */
#include <gtest/gtest.h>

#include "admin/settings/vorgabewerte.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/forms/fensterbau.h"
#include "platform/db/query.h"

namespace {

using namespace Vorgabewerte;

class VorgabewerteTest : public mv::testing::DataGlobalFixture {
protected:
    // the page's list: every column written by NUMMER
    std::unique_ptr<mv::db::Query> liste(const QString& select, const QString& tabelle, const QStringList& spalten)
    {
        auto q = std::make_unique<mv::db::Query>(m_db.get(), m_tr.get());
        q->setSql(select);
        fensterbau::schreibSql(q.get(), tabelle, spalten);
        // The transaction may still be running or may have been ended by a test's commit, so it is
        // started only if needed, and before the list is opened in it.
        if (!m_tr->active())
            m_tr->start();
        q->open();
        return q;
    }
    std::unique_ptr<mv::db::Query> statusliste()
    {
        return liste(Status().Select, Status().Tabelle,
                     {QStringLiteral("NUMMER"), QStringLiteral("STATUS"), QStringLiteral("GELOESCHT"),
                      QStringLiteral("VORGANG_ERLEDIGT_SETZEN")});
    }
    std::unique_ptr<mv::db::Query> barcodeliste()
    {
        return liste(QStringLiteral("select bs.* from barcode_symbology bs order by bs.barcode_name"),
                     QStringLiteral("BARCODE_SYMBOLOGY"),
                     {QStringLiteral("NUMMER"), QStringLiteral("BARCODE_SYMBOLOGY"), QStringLiteral("BARCODE_NAME")});
    }
    // One string in the order of NUMMER, with the done flag before the withdrawn flag:
    // 'Erledigt:JN' is done and not withdrawn.
    QString statuswerte()
    {
        return scalar(QStringLiteral("select list(STATUS || ':' || VORGANG_ERLEDIGT_SETZEN || GELOESCHT, ', ') "
                                     "from (select * from VORGANG_STATUS order by NUMMER)"))
            .toString();
    }
};

TEST_F(VorgabewerteTest, CaseStatusDefaultsAreAddedOnce)
{
    auto q = statusliste();
    // The result is the number of rows added: 5 for the empty table, 0 when the check runs again.
    EXPECT_EQ(Vorgaben_Pruefen(*q, Status(), m_tr.get()), 5);
    m_tr->commit();
    EXPECT_EQ(statuswerte(), QStringLiteral("Offen:NN, In Bearbeitung:NN, In Rücksprache:NN, Erledigt:JN, Abgelehnt:JN"));
    q = statusliste();
    EXPECT_EQ(Vorgaben_Pruefen(*q, Status(), m_tr.get()), 0);
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VORGANG_STATUS")).toInt(), 5);
}

TEST_F(VorgabewerteTest, ExistingValuesAreLeftAsTheyAre)
{
    // "offen" in lower case counts; a withdrawn default stays withdrawn; a
    // done flag set otherwise stays
    exec(QStringLiteral("insert into VORGANG_STATUS (NUMMER, STATUS, GELOESCHT, VORGANG_ERLEDIGT_SETZEN) "
                        "values (1, 'offen', 'N', 'J')"));
    exec(QStringLiteral("insert into VORGANG_STATUS (NUMMER, STATUS, GELOESCHT, VORGANG_ERLEDIGT_SETZEN) "
                        "values (2, 'ABGELEHNT', 'J', 'N')"));
    auto q = statusliste();
    // Two of the five defaults are found, whatever their letters and even if withdrawn, which
    // leaves 3 to add.
    EXPECT_EQ(Vorgaben_Pruefen(*q, Status(), m_tr.get()), 3);
    m_tr->commit();
    // Both stored done flags are the reverse of the defaults, which are N for Offen and J for
    // Abgelehnt. A check that set them back would show here as NN and JJ.
    EXPECT_EQ(statuswerte(), QStringLiteral("offen:JN, ABGELEHNT:NJ, In Bearbeitung:NN, In Rücksprache:NN, Erledigt:JN"));

    // the new rows came from the numbering procedure, passing over numbers in use
    EXPECT_EQ(scalar(QStringLiteral("select min(NUMMER) from VORGANG_STATUS where NUMMER > 2")).toInt(), 3);
}

TEST_F(VorgabewerteTest, TypeAndCaptureTypeDefaults)
{
    // The two lists differ only in select, table and name column, all taken from the descriptor,
    // so the same check serves both.
    for (const TVorgangsliste* art : {&Typen(), &Erfassungsarten()}) {
        auto q = liste(art->Select, art->Tabelle,
                       {QStringLiteral("NUMMER"), art->Namensfeld, QStringLiteral("GELOESCHT")});
        EXPECT_EQ(Vorgaben_Pruefen(*q, *art, m_tr.get()), 5);
        m_tr->commit();
    }
    // Sorting by NUMMER makes the string test the order in which the defaults were numbered as
    // well as their names.
    EXPECT_EQ(scalar(QStringLiteral("select list(TYP, ',') from (select TYP from VORGANG_TYP order by NUMMER)")).toString(),
              QStringLiteral("Allgemein,Anfrage,Angebot,Bestellung,Auftrag"));
    EXPECT_EQ(scalar(QStringLiteral("select list(TYP_ERFASSUNG, ',') from "
                                    "(select TYP_ERFASSUNG from VORGANG_TYP_ERFASSUNG order by NUMMER)"))
                  .toString(),
              QStringLiteral("Allgemein,E-Mail,Fax,Brief/Post,Telefon"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VORGANG_TYP where GELOESCHT <> 'N'")).toInt(), 0);
}

TEST_F(VorgabewerteTest, BarcodeTypesFromTheBuiltInList)
{
    ASSERT_EQ(Barcodetypen().size(), 84);
    // Stored types are matched without regard to case, so two built-in ones differing only in case
    // would fall on the same row. 84 different names in capitals rule that out.
    QSet<QString> ids;
    for (const auto& [id, name] : Barcodetypen())
        ids.insert(id.toUpper());
    EXPECT_EQ(ids.size(), 84);

    // a type stored in other letters keeps its row and gets its built-in name
    exec(QStringLiteral("insert into BARCODE_SYMBOLOGY (NUMMER, BARCODE_SYMBOLOGY, BARCODE_NAME) "
                        "values (500, 'SYCODE128', 'Mein Code')"));
    auto q = barcodeliste();
    int angelegt = 0, umbenannt = 0;
    for (const auto& [id, name] : Barcodetypen()) {
        switch (Symbology_Pruefen(*q, m_tr.get(), id, name)) {
        case TPruefung::Angelegt: ++angelegt; break;
        case TPruefung::Umbenannt: ++umbenannt; break;
        default: break;
        }
    }
    m_tr->commit();
    // Of the 84 types one is already stored as SYCODE128: 83 are added, and that one is only
    // renamed, which again makes 84 rows.
    EXPECT_EQ(angelegt, 83);
    EXPECT_EQ(umbenannt, 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BARCODE_SYMBOLOGY")).toInt(), 84);
    EXPECT_EQ(scalar(QStringLiteral("select BARCODE_SYMBOLOGY || '|' || BARCODE_NAME from BARCODE_SYMBOLOGY "
                                    "where NUMMER = 500")).toString(),
              QStringLiteral("SYCODE128|Code 128 (automatic subset switching)"));

    // a second run changes nothing; a name changed by the user is set back
    exec(QStringLiteral("update BARCODE_SYMBOLOGY set BARCODE_NAME = 'QR' where BARCODE_SYMBOLOGY = 'syQRCode'"));
    q = barcodeliste();
    QList<TPruefung> zweiter;
    for (const auto& [id, name] : Barcodetypen()) {
        const TPruefung p = Symbology_Pruefen(*q, m_tr.get(), id, name);
        // Only results other than Vorhanden are kept, so one comparison shows that a single type
        // was renamed and the other 83 were left alone.
        if (p != TPruefung::Vorhanden)
            zweiter << p;
    }
    m_tr->commit();
    EXPECT_EQ(zweiter, QList<TPruefung>{TPruefung::Umbenannt});
    EXPECT_EQ(scalar(QStringLiteral("select BARCODE_NAME from BARCODE_SYMBOLOGY where BARCODE_SYMBOLOGY = 'syQRCode'"))
                  .toString(),
              QStringLiteral("QR Code"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BARCODE_SYMBOLOGY")).toInt(), 84);
}

} // namespace
