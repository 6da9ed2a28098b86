// The two evaluation windows offscreen: the purchase statistics with its
// criterion tree, panels, bars and the material-group list with details
// and CSV; the material deliveries with the group tree narrowing the list
// and the export of the shown rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "components/diagramme/diagrammdruck.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/diagramme/saeulendiagramm.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/vcl/modaltreiber.h"
#include "purchasing/statistik/fauswertunglieferungenmaterial.h"
#include "purchasing/statistik/flieferantenstatistik.h"
#include "schema/testing/testdatabase.h"

namespace {

// Drives the two evaluation windows as a user would: choose a node or set fields, press the
// button, then read the charts, grids, labels and files. Before each test the fixture writes two
// suppliers, their order positions and four deliveries, and directs file output to the test's own
// directory; afterwards it frees the windows before the database goes. A test must store its
// window in the matching member, since that is what the clean-up frees. The static helpers find
// tree nodes by criterion code and read grid columns as texts.
class StatistikFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (20001, 'WEBER', 'Weber')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (20002, 'KLEIN', 'Klein')"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Bleche', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Edelstahl', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Rohre', 0)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE, GEWICHT, FORMATPREIS) values (1, 'DC01', "
                            "1, 2, 3)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE, GEWICHT) values (2, '1.4301', 2, 1)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (3, 'Rohr', 3)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (4, 'Ohne', 0)"));
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (1, 20001, "
                            "'2024-03-01', 'B', 'N', 'N')"));
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (2, 20002, "
                            "'2024-03-01', 'B', 'N', 'N')"));
        // Weber gets 1200 + 300 = 1500 and Klein 999, one on each side of a threshold of 1000. All
        // three positions are due in March 2024.
        pos(11, 1, 1, 'M', "1", 1200, 10);
        pos(12, 1, 2, 'M', "2", 300, 5);
        pos(21, 2, 1, 'M', "3", 999, 1);
        // Deliveries are dated today because the delivery window is first run with the period it
        // opens with; a fixed date would drop out of it as time passes.
        const QString heute = QDate::currentDate().toString(Qt::ISODate);
        lief(1, "1", 4, heute);
        lief(2, "2", 3, heute);
        lief(3, "3", 1, heute);
        lief(4, "4", 2, heute);
        // A global setting: the CSV export writes its file below this directory.
        Aktuelles_Benutzerverzeichnis = mv::testing::ownTestDir();
    }
    void TearDown() override
    {
        // The export handler is global and the last test's lambda refers to local variables of
        // that test, so it must not outlive the test.
        Listendienste().Exportieren = nullptr;
        // Each test creates only one of the windows, the other pointer stays null. They go before
        // the base class's TearDown(), while the database is still there.
        for (mv::vcl::Form* f : {static_cast<mv::vcl::Form*>(m_statistik), static_cast<mv::vcl::Form*>(m_material)})
            if (f)
                f->free();
        // processEvents() alone does not carry out deferred deletions, so they are sent
        // explicitly. Deleting one object can post further events, which the next round picks up.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        StammdatenTest::TearDown();
    }
    // Writes the kind of order and the flags as constants, so they have to agree with the heads
    // inserted in SetUp().
    void pos(int nummer, int best, int p, char kz, const char* teil, double gesamt, double lmenge)
    {
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LMENGE, GESAMT, "
                            "TERMIN, BELEGART, MKKZ, MKABRUF) values (%1, %2, %3, '%4', '%5', 1, %6, %7, '2024-03-10', "
                            "'B', 'N', 'N')")
                 .arg(nummer)
                 .arg(best)
                 .arg(p)
                 .arg(QLatin1Char(kz))
                 .arg(QLatin1String(teil))
                 .arg(lmenge)
                 .arg(gesamt));
    }
    void lief(int nr, const char* teil, double menge, const QString& datum)
    {
        exec(QStringLiteral("insert into LIEFBEST (NUMMER, KENNZEICHEN, TEILENR, LMENGE, LDATUM, BUCHUNGTYP) values (%1, "
                            "'M', '%2', %3, '%4', 'LWE')")
                 .arg(nr)
                 .arg(QLatin1String(teil))
                 .arg(menge)
                 .arg(datum));
    }
    // Searches all levels of the tree, as a code may sit on a child node; null if no node carries
    // it.
    static QTreeWidgetItem* knoten(QTreeWidget* baum, int code)
    {
        for (QTreeWidgetItemIterator it(baum); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == code)
                return *it;
        return nullptr;
    }
    // Reads the grid's records through its data link by record number, so the result covers the
    // records the grid holds, whether or not they are scrolled into view.
    static QStringList spalte(mv::comp::TwowDBGrid& g, const char* feld)
    {
        QStringList l;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        for (int r = 0; r < link.RecordCount(); ++r)
            l << link.GetAsStringByRecNo(r, QLatin1String(feld));
        return l;
    }
    // A cell without an item gives an empty text, so the list still has one entry per row taken
    // in.
    static QStringList spalte(QTableWidget* t, int c, bool nurGezeigte = false)
    {
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r)
            if (!nurGezeigte || !t->isRowHidden(r))
                l << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return l;
    }
    TFLieferantenStatistik* m_statistik = nullptr;
    TFAuswertungLieferungenMaterial* m_material = nullptr;
};

TEST_F(StatistikFenster, TheTreeChoosesCriteriaAndPanelsAndTheRunShowsBarsAndTotal)
{
    m_statistik = mv::vcl::createForm<TFLieferantenStatistik>();
    m_statistik->show();
    EXPECT_EQ(m_statistik->dtp_von->date(), QDate(QDate::currentDate().year(), 1, 1));
    TFLieferantenStatistik& f = *m_statistik;
    f.tv_Mf->setCurrentItem(knoten(f.tv_Mf, 123));
    // Takes over the criteria of the current node; changing the node and pressing this button are
    // separate steps throughout these tests. The panel heights are those computed for code 123:
    // 375, 375 + 89 = 464 and 464 + 49 = 513.
    f.btn_AuswertungClick();
    EXPECT_EQ(f.pnl_Zeitraum->property("Oben").toInt(), 375);
    EXPECT_EQ(f.pnl_Lieferant->property("Oben").toInt(), 464);
    EXPECT_EQ(f.pnl_Warengruppe->property("Oben").toInt(), 513);
    EXPECT_TRUE(f.pnl_Materialgruppe->isHidden());
    // The month choice belongs to the period as main criterion: shown for 123, hidden for 200
    // below.
    EXPECT_FALSE(f.rb_monat->isHidden());
    EXPECT_EQ(f.mem_Auswertung->toPlainText(),
              QStringLiteral("Auswertung nach Zeitraum von Lieferanten der Warengruppen"));

    f.tv_Mf->setCurrentItem(knoten(f.tv_Mf, 200));
    f.btn_AuswertungClick();
    EXPECT_TRUE(f.rb_monat->isHidden());
    // Code 200 has no period, so the positions of 2024 count although the start date shown is 1
    // January of the current year.
    f.btn_AktualisierenClick();
    // the bar chart: one bar per supplier above the threshold
    EXPECT_EQ(f.chrt_liefstatistik->Gezeigte_Beschriftungen(), QStringList{QStringLiteral("Weber")}) << "999 stays below 1000";
    EXPECT_EQ(f.chrt_liefstatistik->Gezeigte_Werte(QStringLiteral("Bestellwert")), QList<double>{1500});
    // The table also lists Klein, who has no bar, and the total includes him: 1500 + 999 = 2499.
    EXPECT_EQ(f.grd_liefstat->rowCount(), 2);
    EXPECT_EQ(f.Titelzeilen.value(0), QStringLiteral("Umsatzauswertung / Lieferanten"));
    EXPECT_EQ(f.Titelzeilen.value(3), QStringLiteral("Gesamt: 2.499"));
    EXPECT_TRUE(f.btn_ExportExcelAdresse->isEnabled());
    EXPECT_TRUE(f.btn_Aktualisieren->isEnabled());

    // a period evaluation titled " seit " without to-date
    f.tv_Mf->setCurrentItem(knoten(f.tv_Mf, 120));
    f.btn_AuswertungClick();
    // Now the period applies, so the start must be moved back to 2024 to reach the positions.
    f.dtp_von->setDate(QDate(2024, 1, 1));
    f.edt_liefnr->setText(QStringLiteral("20002"));
    // Klein's 999 would stay below the initial threshold and leave the chart empty.
    f.edt_umsatz->setText(QStringLiteral("0"));
    f.btn_AktualisierenClick();
    EXPECT_EQ(f.chrt_liefstatistik->Gezeigte_Beschriftungen(), QStringList{QStringLiteral("3/24")});
    EXPECT_EQ(f.Titelzeilen.value(1), QStringLiteral(" Lieferant Klein"));
    EXPECT_EQ(f.Titelzeilen.value(2), QStringLiteral(" seit 01.01.2024"));
    // Off again: the rows are now months rather than suppliers, so there are no addresses to
    // export.
    EXPECT_FALSE(f.btn_ExportExcelAdresse->isEnabled());
}

// "Drucken" opens the chart's print preview as the modal window; its page
// holds the bars and the evaluation's title lines
TEST_F(StatistikFenster, PrintShowsTheChartPageWithItsTitleInThePreview)
{
    m_statistik = mv::vcl::createForm<TFLieferantenStatistik>();
    m_statistik->show();
    TFLieferantenStatistik& f = *m_statistik;
    EXPECT_EQ(f.btn_Drucken->text(), QStringLiteral("Drucken"));
    EXPECT_EQ(f.btn_Drucken->toolTip(), QStringLiteral("Daten drucken"));
    f.tv_Mf->setCurrentItem(knoten(f.tv_Mf, 200));
    f.btn_AuswertungClick();
    f.btn_AktualisierenClick();
    // Stops here if the chart is empty, since the checks on the printed page would then prove
    // nothing.
    ASSERT_EQ(f.chrt_liefstatistik->Gezeigte_Beschriftungen(), QStringList{QStringLiteral("Weber")});

    const QString pdf = mv::testing::ownTestDir() + QStringLiteral("/auswertung.pdf");
    QStringList fenster;
    // Stays -1 if no preview opens, which differs from a preview without pages.
    int seiten = -1;
    // Has to exist before the click, because the preview is modal and the code after click() only
    // runs once it has closed.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        // Noted before the type check, so that an unexpected window, such as a message, shows up
        // in the comparison below.
        fenster << form.className() + QLatin1Char('|') + form.caption();
        auto* v = qobject_cast<TFDiagrammVorschau*>(&form);
        if (!v)
            return;
        seiten = v->Vorschau->pageCount();
        // Prints the preview's page into a PDF file, from which the text can be read back without
        // a printer.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        v->Seite_Drucken(&drucker);
    });
    f.btn_Drucken->click();
    EXPECT_EQ(fenster, QStringList{QStringLiteral("TFDiagrammVorschau|Auswertung drucken")});
    EXPECT_EQ(seiten, 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Weber"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Umsatzauswertung / Lieferanten"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Gesamt: 2.499"))) << text.toStdString();
    // The title lines belong to the printed page; the chart in the window must come out of
    // printing unchanged.
    EXPECT_TRUE(f.chrt_liefstatistik->Titel().isEmpty()) << "the window's chart keeps its own title";
}

TEST_F(StatistikFenster, MaterialGroupListModeKeepsItsCriterionShowsDetailsAndWritesCsv)
{
    m_statistik = mv::vcl::createForm<TFLieferantenStatistik>();
    m_statistik->show();
    TFLieferantenStatistik& f = *m_statistik;
    f.tv_Mf->setCurrentItem(knoten(f.tv_Mf, 400));
    f.btn_AuswertungClick();
    // The list is opened and closed once before the group is looked up in it.
    f.trcb_materialgruppe->showPopup();
    f.trcb_materialgruppe->hidePopup();
    f.trcb_materialgruppe->setCurrentIndex(f.trcb_materialgruppe->findData(1));
    // findData() gives -1 for an unknown group; 0 would be the first entry, which is not the group
    // wanted.
    ASSERT_GT(f.trcb_materialgruppe->currentIndex(), 0);
    f.btn_Matgruppe_in_BoxClick();
    f.btn_Matgruppe_in_BoxClick();
    EXPECT_EQ(f.lvw_Matgruppen->topLevelItemCount(), 1) << "a group is listed once";
    f.edt_umsatz->setText(QStringLiteral("0"));
    f.btn_AktualisierenClick();
    // With groups in the list, the run moves the main criterion from 4 to 7, and the page with
    // index 2 replaces the one with index 1.
    EXPECT_EQ(f.Kriterien.Haupt, 7);
    EXPECT_FALSE(f.pc_Auswertung->isTabVisible(1));
    EXPECT_TRUE(f.pc_Auswertung->isTabVisible(2));
    // The sub-group is included: 1200 of material 1 in Bleche and 300 of material 2 in Edelstahl.
    // The 999 belongs to Rohre, which is not in the list.
    EXPECT_EQ(spalte(f.grd_Matgruppen, 3), QStringList{QStringLiteral("1500")});
    EXPECT_EQ(spalte(f.grd_Matgruppen, 2), QStringList{QStringLiteral("25")}) << "10 × 2 + 5 × 1";
    // The detail table is filled by the same run and lists the materials behind the group's sum,
    // here by material number.
    EXPECT_EQ(spalte(f.grd_Matgrupp_Detail, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    f.btn_AktualisierenClick();
    EXPECT_EQ(f.Kriterien.Haupt, 7) << "kept for the next run";
    // Returns the path of the file written; an empty path means there is nothing to open.
    const QString datei = f.Tabelle_Exportieren(f.grd_Matgruppen);
    ASSERT_FALSE(datei.isEmpty());
    EXPECT_TRUE(datei.startsWith(Aktuelles_Benutzerverzeichnis));
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\"Umsatzauswertung / Materialgruppen\"")));
    // Numbers are quoted like texts and have no thousands separator: the total 1500 is written as
    // it stands in the table, unlike in the title lines.
    EXPECT_TRUE(text.contains(QStringLiteral("\"1\";\"Bleche\";\"25\";\"1500\""))) << text.toStdString();
}

TEST_F(StatistikFenster, DeliveryListFollowsTheGroupTreeAndExportsTheShownRows)
{
    m_material = mv::vcl::createForm<TFAuswertungLieferungenMaterial>();
    m_material->show();
    TFAuswertungLieferungenMaterial& f = *m_material;
    EXPECT_EQ(f.Gezeigt(), 0) << "read on \"Aktualisieren\" only";
    f.btn_Aktualisieren->click();
    // One row per material, including the one without a group.
    ASSERT_EQ(f.Gezeigt(), 4);
    EXPECT_EQ(f.lbl_Anzahl->text(), QStringLiteral("Materiallieferungen [4 Material(ien)]"));
    QStringList gruppen;
    for (QTreeWidgetItemIterator it(f.wowgrd_MatGruppen); *it; ++it)
        gruppen << (*it)->text(0);
    // Names in the order of the tree, children after their parent: Edelstahl is the child of
    // Bleche, and the node for materials without a group comes last.
    EXPECT_EQ(gruppen, (QStringList{QStringLiteral("Bleche"), QStringLiteral("Edelstahl"), QStringLiteral("Rohre"),
                                    QStringLiteral("<keine Materialgruppe>")}));
    QTreeWidgetItem* bleche = f.wowgrd_MatGruppen->topLevelItem(0);
    // Checking a node narrows the list at once, without reading again: material 1 in Bleche and
    // material 2 in the sub-group remain.
    bleche->setCheckState(0, Qt::Checked);
    EXPECT_EQ(bleche->child(0)->checkState(0), Qt::Checked) << "the sub-group follows";
    EXPECT_EQ(f.Gezeigt(), 2);
    EXPECT_EQ(f.lbl_Anzahl->text(), QStringLiteral("Materiallieferungen [2 Material(ien)]"));
    f.btn_UnselectAllClick();
    // With nothing checked the list is not narrowed, so all four rows return.
    EXPECT_EQ(f.Gezeigt(), 4);
    // Switched off only after the selection was cleared; otherwise the sub-group would still be
    // checked from before.
    f.chbx_AutoSelect_SubNodes->setChecked(false);
    bleche->setCheckState(0, Qt::Checked);
    EXPECT_EQ(bleche->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(spalte(*f.wowgrd_Lieferungen, "MATERIALBEZEICHNUNG"), QStringList{QStringLiteral("DC01")});
    EXPECT_EQ(spalte(*f.wowgrd_Lieferungen, "GESAMTGEWICHT"), QStringList{QStringLiteral("8")}) << "4 × 2";
    EXPECT_EQ(spalte(*f.wowgrd_Lieferungen, "GESAMTWERT"), QStringList{QStringLiteral("12")}) << "4 × 3";
    // The sums follow the rows shown, not the rows read: only the 4 of material 1 remain.
    EXPECT_EQ(f.lbl_Summen->text(), QStringLiteral("Liefermenge 4,00   Gewicht 8,00   Wert 12,00"));

    // -1 means that the handler was not called; a call with no rows would give 0.
    int exportiert = -1;
    QString betreff;
    // Stands in for the program's export and looks at the data set while it is being handed over.
    Listendienste().Exportieren = [&](mv::db::DataSet* d, const QString& b) {
        exportiert = d->recordCount();
        betreff = b;
        // The position on arrival is not relied on, so the first record is sought before reading.
        d->first();
        EXPECT_EQ(d->fieldByName(QStringLiteral("MATERIALNUMMER")).asInteger(), 1);
        EXPECT_DOUBLE_EQ(d->fieldByName(QStringLiteral("GESAMTGEWICHT")).asDouble(), 8);
    };
    f.btn_CSVExportClick();
    // Four materials were read, but only the one shown reaches the export.
    EXPECT_EQ(exportiert, 1);
    EXPECT_TRUE(betreff.startsWith(QStringLiteral("Auswertung_Materiallieferungen_Einkauf_")));
    // nothing shown: nothing exported
    exportiert = -1;
    // No delivery is dated in these two days, so the list becomes empty whatever is checked in the
    // tree.
    f.dtp_DatumVon->setDate(QDate(2000, 1, 1));
    f.dtp_DatumBis->setDate(QDate(2000, 1, 2));
    f.btn_AktualisierenClick();
    EXPECT_EQ(f.Gezeigt(), 0);
    f.btn_CSVExportClick();
    EXPECT_EQ(exportiert, -1);
}

} // namespace
