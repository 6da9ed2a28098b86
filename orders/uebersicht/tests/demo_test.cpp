// The overview on the demo firm, as a user meets it: the list, its printout
// and the order intake chart with its printed picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "orders/daten/dataauftrag.h"
#include "components/diagramme/saeulendiagramm.h"
#include "orders/uebersicht/foffkundauf2.h"
#include "orders/uebersicht/foffkundauf_auswertung.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

namespace {

// Drives the real windows through one continuous session. The overview is created by name through
// the register, searched and printed to PDF, and then opens the chart window, which is paged and
// printed on its own. A modal driver answers the dialogs on the way, so nothing waits for a user.
// Each stage needs the one before: without listed rows there is nothing to print or to chart.
class Auftragsuebersicht_Demo : public mv::testing::StammdatenTest {
protected:
    // googletest constructs the fixture before it calls SetUp, so the wish for demo data is known
    // by the time the base class sets up.
    Auftragsuebersicht_Demo() { withDemoData(); }
};

TEST_F(Auftragsuebersicht_Demo, ListPrintAndIntakeChartOfTheDemoFirm)
{
    T_dataReport report;
    _dataReport = &report;
    T_dataAuftrag auftrag;
    // The name given here must be the one passed to erzeugen below, and the type the one it is
    // cast to.
    Formularregister().registrieren<TFOffKundAuf2>(QStringLiteral("TFOffKundAuf2"));
    Formularregister().registrieren<TFOffKundAuf_Auswertung>(QStringLiteral("TFOffKundAuf_Auswertung"));
    // The slash at the end is needed because file names are appended directly.
    const QString ordner = mv::testing::ownTestDir() + QLatin1Char('/');
    Aktuelles_Benutzerverzeichnis = ordner;
    Report_Verzeichnis = QDir(QStringLiteral(MV_UEBERSICHT_PROJECTS)).absolutePath() + QLatin1Char('/');
    // Dialogs other than the print settings are cancelled, so an unexpected one cannot block the
    // run. In the print settings all reports are ticked, output to a document is chosen and the
    // start button is pressed.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    // The cast yields null both for a window that was not created and for one of another type.
    auto* f = qobject_cast<TFOffKundAuf2*>(Formularregister().erzeugen(QStringLiteral("TFOffKundAuf2"), nullptr));
    ASSERT_NE(f, nullptr);
    f->show();
    // every status: two years of delivered intake beside the open orders
    f->cbStatus->setCurrentIndex(f->cbStatus->findText(QStringLiteral("<Keine Auswahl>")));
    f->BtStarten->click();
    ASSERT_GT(f->wowGridAuftrag->Count(), 0);
    f->BtDrucken->click();
    QString text;
    // The name of the printed file is not known here, so the text of all PDFs in the folder is
    // gathered.
    for (const QString& p : QDir(ordner).entryList({QStringLiteral("*.pdf")}))
        text += pdfText(ordner + p);
    EXPECT_TRUE(text.contains(QStringLiteral("26003"))) << text.left(400).toStdString();

    f->BitBtn_GrafischeAuswertung->click();
    TFOffKundAuf_Auswertung* chart = nullptr;
    // The click hands back no window, so the chart is looked for among the visible top-level
    // widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TFOffKundAuf_Auswertung*>(w); c && c->isVisible())
            chart = c;
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Gesamtanzahl(), f->wowGridAuftrag->Count()) << "every listed position is counted";
    // At twelve points a page, 24 points fill two pages, which is why the last page below must be
    // at least 2.
    EXPECT_GE(chart->chrt_Auswertung->Punkte().size(), 24) << "two years of months";
    // twelve months a page, paged by the buttons under the chart
    EXPECT_EQ(chart->chrt_Auswertung->Gezeigte_Beschriftungen().size(), 12);
    chart->btn_LetzteSeite->click();
    EXPECT_GE(chart->chrt_Auswertung->Seite(), 2);
    EXPECT_EQ(chart->chrt_Auswertung->Seite(), chart->chrt_Auswertung->Seiten());
    chart->btn_VorigeSeite->click();
    EXPECT_EQ(chart->chrt_Auswertung->Seite(), chart->chrt_Auswertung->Seiten() - 1);
    chart->btn_ErsteSeite->click();
    EXPECT_EQ(chart->chrt_Auswertung->Seite(), 1);
    // The first page starts with the first of all points, so paging only changes which part is
    // shown.
    EXPECT_EQ(chart->chrt_Auswertung->Gezeigte_Beschriftungen().first(), chart->chrt_Auswertung->Punkte().first().Beschriftung);
    const QString pdf = ordner + QStringLiteral("diagramm.pdf");
    {
        // The inner block destroys the printer before its file is read.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        chart->Grafik_Drucken(&drucker);
    }
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Aufträge gesamt:")));
    chart->close();
    f->close();
    // No event loop runs here, so deletions put off by closing the windows are carried out by
    // hand, while the local data modules still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Otherwise the driver would go on answering the dialogs of later tests in the same process.
    mv::vcl::Form::setModalDriver(nullptr);
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    _dataReport = nullptr;
}

} // namespace
