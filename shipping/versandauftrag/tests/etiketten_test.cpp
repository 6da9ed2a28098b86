// From demo delivery note 9101 a new shipping order is packed, its label
// rows are written for one print run and the VDA label project prints them
// to PDF: one label per package line with the package numbers. The demo
// shipping order is there with its two packages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "schema/testing/testdatabase.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

namespace {

// Follows a delivery note to its printed label on the demo data: an order is created, the note
// added, its open positions packed into three packages, the label rows written and the report
// printed to a PDF whose text is checked. The steps build on each other, as packing needs the open
// positions the note brings and printing needs the label rows. The 1 and 501 given to
// _Druckdaten_Erzeugen must return as the report parameters iUSERNR and iDRUCKID. The helper
// drucken knows nothing of the order and works from its parameters alone.
class Etiketten : public mv::testing::StammdatenTest {
protected:
    Etiketten() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
    }
    QString drucken(const QVariantMap& parameter)
    {
        mv::report::Project projekt;
        projekt.open(QStringLiteral(MV_VERSANDAUFTRAG_PROJECTS) + QStringLiteral("/VDA_Etikett.rav"));
        projekt.setDatabase(m_db.get());
        for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
            projekt.setParameter(it.key(), it.value());
        // EXPECT and not ASSERT, because the fatal macros of GoogleTest return without a value and
        // so cannot stand in a function that returns a QString.
        EXPECT_TRUE(projekt.selectReport(QStringLiteral("VDA_Etikett")));
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        const QString pdf = QDir(mv::testing::ownTestDir()).filePath(QStringLiteral("etikett.pdf"));
        // Removes the file of an earlier run, so that a failed print cannot pass with old text.
        QFile::remove(pdf);
        system.setOutputFile(pdf);
        EXPECT_GT(system.execute(projekt), 0);
        return pdfText(pdf);
    }
};

} // namespace

TEST_F(Etiketten, DemoNotePackedAndItsLabelsPrinted)
{
    T_dataVersandauftrag va;
    // the demo order holds its packed rows and what is still open
    EXPECT_EQ(va._Get_Anzahl_Packstuecke(1), 2);
    // If the query fails, the empty list makes value(0) yield an empty row and the comparison sees
    // 0 instead of 50, so the test fails without an index out of range.
    EXPECT_DOUBLE_EQ(va._Get_OffenePositionen(1).wertOder({}).value(0).value(QStringLiteral("OFFENE_MENGE")).toDouble(), 50);
    EXPECT_GT(scalar(QStringLiteral("select BRUTTOGEWICHT_PACKSTUECK from VERSANDAUF_PACKSTUECK where NUMMER = 1")).toDouble(), 110);

    TVersandauftragDaten d;
    d.KundeNummer = 10001;
    d.KundeName = QStringLiteral("Alpha Maschinenbau GmbH");
    d.KundeLieferant = QStringLiteral("L-4711");
    d.LieferungName = QStringLiteral("Alpha Werk 2");
    // A failure becomes 0 here and is stopped by the next line, before the number is used for
    // packing.
    const int nr = va._Versandauftrag_Erzeugen(d).wertOder(0);
    ASSERT_GT(nr, 0);
    const TErgebnis<TLieferscheinHinzufuegen> hinzu = va._Lieferschein_Hinzufuegen(nr, 9101);
    ASSERT_TRUE(hinzu.ok()) << hinzu.Meldung().toStdString();
    EXPECT_EQ(hinzu->Abgelehnt, 0);
    const auto offen = va._Get_OffenePositionen(nr).wertOder({});
    // Has to be fatal, since offen[0] and offen[1] are indexed below.
    ASSERT_EQ(offen.size(), 2);
    // the angles in boxes of 100, the straps in a third package
    const auto teilung = mv::verpackung::innereTraegerTeilen(offen[0].value(QStringLiteral("OFFENE_MENGE")).toDouble(), 100);
    ASSERT_TRUE(teilung.has_value());
    for (const mv::verpackung::Traeger& t : *teilung) {
        // Each carrier gets a package and a box of its own; the position is then packed under both
        // numbers.
        const int ps = va._Packstueck_Erzeugen(nr, 0);
        const int box = va._Packmittel_Erzeugen(nr, 2, 0, -1, ps);
        ASSERT_TRUE(va._OPos_Packen(offen[0].value(QStringLiteral("NUMMER")).toInt(), ps, box, t.menge, QStringLiteral("S")));
        // Calculated last, when the box and its contents are already in the package.
        va._Packstueck_Rechne_Bruttogewicht(ps);
    }
    const int ps3 = va._Packstueck_Erzeugen(nr, 0);
    ASSERT_TRUE(va._OPos_Packen(offen[1].value(QStringLiteral("NUMMER")).toInt(), ps3,
                                va._Packmittel_Erzeugen(nr, 1, 0, -1, ps3), 200));

    ASSERT_TRUE(va._Druckdaten_Erzeugen(nr, 1, 501));
    const QString text = drucken({{QStringLiteral("iDRUCKID"), 501}, {QStringLiteral("iUSERNR"), 1}});
    // L-4711 and Alpha Werk 2 were set only in the order data above, so finding them shows that
    // the label takes them from the order. A miss prints the whole PDF text to help the search.
    for (const QString& teil : {QStringLiteral("Packstück 1 von 3"), QStringLiteral("Packstück 2 von 3"),
                                QStringLiteral("Packstück 3 von 3"), QStringLiteral("WINKEL-40"), QStringLiteral("LASCHE-60"),
                                QStringLiteral("L-4711"), QStringLiteral("Alpha Werk 2"), QStringLiteral("9101/1"),
                                QStringLiteral("Europalette")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);  // one page per label line

    EXPECT_TRUE(berichte().isEmpty());
}
