// Every report project of the order documents and production papers,
// rendered for the demo firm's normal order into a PDF that names the
// order and its articles.
#include <gtest/gtest.h>

#include <QDir>

#include "orders/daten/tests/auftragtest.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/report/writers.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemabuilder.h"

namespace {

// Seeds the database with demo data, print rows and serial numbers, then runs each report project
// through the same path: open, select the report, set database and parameters, render, write a PDF
// and read its text back. The seeding has to come first because the reports are tied to it by
// order number 26003 and print id 4711. The text check looks for data of the order, so a PDF that
// is written but lacks it still fails.
class Auftragsberichte : public mv::testing::AuftragTest {};

TEST_F(Auftragsberichte, EveryProjectRendersTheDemoOrder)
{
    // addDemoData gets the database's path and not this transaction, so work still open in the
    // fixture is committed before it runs.
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    // the production papers print the marked positions under a print id
    exec(QStringLiteral("insert into TEMP_DRUCK (NUMMER, DRUCKID, DATENSATZNR) select 900000 + NUMMER, 4711, NUMMER "
                        "from AUFPOS where AUFTRAGNR = 26003 and PREISART = 'A'"));
    // the disposition work plan prints the plan rows written under the print id
    exec(QStringLiteral("insert into DRUCK_KOSTRES_GESAMT (NUMMER, DRUCKID, NUMMER_AUFPOS, KOSTST, KOSTBEZ, TEILENR) "
                        "select 900000 + NUMMER, 4711, NUMMER, 200, 'Abkantpresse', ARTIKELNR from AUFPOS "
                        "where AUFTRAGNR = 26003 and PREISART = 'A'"));

    struct Fall {
        const char* ordner;
        const char* projekt;
    };
    // Each name serves three times: as the .rav file, as the report selected inside it and as the
    // PDF. A new entry therefore needs a file and a report of the same name.
    const Fall faelle[] = {
        {MV_AUFTRAGSFORM_PROJECTS, "AB"},           {MV_AUFTRAGSFORM_PROJECTS, "AufposListe"},
        {MV_AUFTRAGSFORM_PROJECTS, "AB_englisch"},  {MV_AUFTRAGSFORM_PROJECTS, "ABMK"},
        {MV_AUFTRAGSFORM_PROJECTS, "ABKB"},         {MV_AUFTRAGSFORM_PROJECTS, "Kostenvoranschlag"},
        {MV_AUFTRAGSFORM_PROJECTS, "ABMK_englisch"}, {MV_AUFTRAGSFORM_PROJECTS, "Reparaturauftrag"},
        {MV_AUFTRAGSFORM_PROJECTS, "Erstmusterpruefbericht_A"},
        {MV_AUFPOS_PROJECTS, "KAFertigungsauftrag"}, {MV_AUFPOS_PROJECTS, "KAStueckliste"},
        {MV_AUFPOS_PROJECTS, "KAArbeitsplan"},      {MV_AUFPOS_PROJECTS, "KAMaterialliste"},
        {MV_AUFPOS_PROJECTS, "KAArtikelEtiketten"}, {MV_AUFPOS_PROJECTS, "KAEinlagerungsschein"},
        {MV_AUFPOS_PROJECTS, "BoxEtikett"},         {MV_AUFPOS_PROJECTS, "Dispositionsarbeitsplan"},
        {MV_AUFPOS_PROJECTS, "KAArtikel_Etiketten_mit_Seriennummer"},
    };
    // two serial numbers of the angle: one label each
    exec(QStringLiteral("insert into SERIENNUMMERN (NUMMER, SERIENNUMMER_VON, AUFTRAG_NR, AUFTRAG_POS) values "
                        "(900001, 'SN-26003-1-1', 26003, 1)"));
    exec(QStringLiteral("insert into SERIENNUMMERN (NUMMER, SERIENNUMMER_VON, AUFTRAG_NR, AUFTRAG_POS) values "
                        "(900002, 'SN-26003-1-2', 26003, 1)"));
    const QString ziel = mv::testing::ownTestDir();
    for (const Fall& f : faelle) {
        const QString name = QLatin1String(f.projekt);
        SCOPED_TRACE(f.projekt);
        mv::report::Project p(QLatin1String(f.ordner) + QLatin1Char('/') + name + QStringLiteral(".rav"));
        // An ASSERT ends the whole test, so the projects after a failing one are not rendered; the
        // EXPECT checks further down let the loop go on.
        ASSERT_NO_THROW(p.open());
        ASSERT_TRUE(p.selectReport(name));
        p.setDatabase(m_db.get());
        p.setParameter(QStringLiteral("AufNr"), 26003);
        // Must equal the DRUCKID of the rows inserted above. Both parameters are set for every
        // project, whichever of them it uses.
        p.setParameter(QStringLiteral("iDRUCKID"), 4711);
        const QString pdf = ziel + QLatin1Char('/') + name + QStringLiteral(".pdf");
        ASSERT_NO_THROW(mv::report::writePdf(p.render(), pdf));
        const QString text = pdfText(pdf);
        for (const char* s : {"26003", "WINKEL-40"})
            EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
        // Of the names in the table only KAArtikel_Etiketten_mit_Seriennummer matches; finding
        // both numbers shows that neither label was dropped.
        if (name.contains(QLatin1String("Seriennummer")))
            for (const char* s : {"SN-26003-1-1", "SN-26003-1-2"})
                EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    }
}

} // namespace
