// The stocktaking evaluation prints the listed stock with the values the
// window shows (PDF through the print dialog).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/daten/datenzugriff.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/inventurauswertung/finventurauswertung.h"

namespace {

class InventurlisteDruck : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        QDir ordner(mv::testing::ownTestDir());
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_INVENTURAUSWERTUNG_PROJECTS)).absolutePath() + QLatin1Char('/');
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, 'Inventurliste', "
                            "'Inventurliste.rav', 'Inventurliste')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                            "values (1, '<ALLE>', 'Datei', 'J', 'Pdf')"));
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        mv::vcl::Form::setModalDriver(nullptr);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Listendienste() = TListendienste();
        m_report.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        LagerTest::TearDown();
    }
    std::unique_ptr<T_dataReport> m_report;
    TFInventurAuswertung* m_fenster = nullptr;
};

TEST_F(InventurlisteDruck, TheListWithTheWindowsValues)
{
    // 10 pieces at the calculated purchase price 3 with degree 50: 15,00; a
    // later movement of another part outside the print
    exec(QStringLiteral("update ARTIKEL set KALKEKPREIS = 3, INVENTURPREIS = 4 where ARTIKELNR = 'A-1'"));
    TLagerbewegung b = bewegung(10);
    b.Buchungsgrund = 2;
    b.Bewertung_Grad = 50;
    b.Datum = QDateTime::currentDateTime().addDays(-1);
    buchen(b);
    if (m_tr->active())
        m_tr->commit();
    m_fenster = mv::vcl::createForm<TFInventurAuswertung>(nullptr);
    m_fenster->show();
    m_fenster->btn_Drucken->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Drucken nicht möglich:\r\nEs wurde kein Bereich ausgewählt."));
    m_fenster->Seite_Aktivieren(11);
    m_fenster->btn_Drucken->click();
    ASSERT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
    TInventurAuswertungSeite* s = m_fenster->Artikel;
    s->chbx_MitLagerwert->setChecked(true);
    s->cbLagerwert->setCurrentIndex(3);
    s->btn_Aktualisieren->click();
    ASSERT_EQ(s->grdInvAuswert->rowCount(), 1);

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
    m_fenster->btn_Drucken->click();
    QDir ordner(Aktuelles_Benutzerverzeichnis);
    QString text;
    for (const QString& p : ordner.entryList({QStringLiteral("*.pdf")}))
        text += pdfText(Aktuelles_Benutzerverzeichnis + p);
    EXPECT_TRUE(text.contains(QStringLiteral("Inventurliste Artikel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("10,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("Inventurwert: 15,00"))) << text.toStdString();
    EXPECT_EQ(stammdaten::wert(m_tr.get(), QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}

} // namespace
