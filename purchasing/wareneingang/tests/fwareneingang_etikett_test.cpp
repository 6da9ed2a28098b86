// The labels of a booked goods receipt: the receipt's number as the report
// parameter, the material or article group of labels when the installation
// has one.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/wareneingang/fwareneingangbuchung.h"
#include "schema/tool/schemafiles.h"

namespace {

// Fixture for printing receipt labels on the demo data. It empties both report tables, so the
// label button finds just the reports a test offers through berichtAnbieten, and it releases the
// test's window before the base class tears down.
class WareneingangEtikett : public mv::testing::DruckFensterTest {
protected:
    WareneingangEtikett() : DruckFensterTest(QStringLiteral(MV_WARENEINGANG_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        exec(QStringLiteral("delete from REPORTLISTE"));
        exec(QStringLiteral("delete from REPORTOBJEKTE"));
    }
    void TearDown() override
    {
        // The pointer is still null when a test stops before creating the window. What freeing the
        // window leaves pending is worked off before the base tear-down.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    TFWareneingangbuchung* m_fenster = nullptr;
};

TEST_F(WareneingangEtikett, TheLabelOfTheCurrentReceiptPrintsItsPartAndDeliveryNote)
{
    berichtAnbieten(971, QStringLiteral("Teile_Etikett"), QStringLiteral("Teile_Etikett"));
    m_fenster = mv::vcl::createForm<TFWareneingangbuchung>();
    m_fenster->show();
    m_fenster->_BuchungenAnzeigen(false, false);
    ASSERT_TRUE(m_fenster->qry_Buchungen->active());
    // The highest NUMMER is the newest receipt of order 5030, position 2. Locate makes it the
    // current row, and the button prints the label of that row.
    const int nr = anzahl(QStringLiteral("select max(NUMMER) from LIEFBEST where BESTNR = 5030 and POS = 2"));
    ASSERT_TRUE(m_fenster->grd_Buchungen->Locate(QStringLiteral("NUMMER"), nr));
    druckenNachPdf();
    m_fenster->btn_EtikettDruckenClick();
    QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const char* teil : {"Edelstahlblech 1.4301 1,5", "LS-88412", "5030 / 2", "8"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    // The material of another receipt must not appear, which shows that the report was limited to
    // the one number.
    EXPECT_FALSE(text.contains(QStringLiteral("Aluminiumblech")));
    // The first PDF has to go, because the second print again expects exactly one file.
    QFile::remove(pdfs.first());

    // a material receipt takes the labels of the group's subgroup "Material"
    berichtAnbieten(972, QStringLiteral("Material_Etikett"), QStringLiteral("Material_Etikett"));
    // Both reports are on offer now, so the name of the single PDF tells which one the window
    // chose.
    exec(QStringLiteral("update REPORTOBJEKTE set REPORTGRUPPE = 'RGWareneingangbuchen', REPORTUNTERGRUPPE = 'Material' "
                        "where REPORT = 'Material_Etikett'"));
    druckenNachPdf();
    m_fenster->btn_EtikettDruckenClick();
    pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pdfs.first().contains(QStringLiteral("Material_Etikett"))) << pdfs.first().toStdString();
}

} // namespace
