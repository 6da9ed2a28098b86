// The semi-finished stocktaking window offscreen: a new list of the begun
// positions, its valuation and the list as PDF.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/daten/testing/stammdatentest.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"
#include "stock/inventur_he/finventurhe.h"

namespace {

class InventurHEFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("create table TEST_GRAD (AUFTRAGNR integer, AUFPOS integer, GRAD double precision)"));
        if (m_tr->active())
            m_tr->commit();
        exec(QStringLiteral("create or alter procedure AUFPOS_GET_FERTSTATUS (AUFTRAGNR integer, AUFPOS integer) returns "
                            "(RFERTIGUNGSGRAD double precision) as begin RFERTIGUNGSGRAD = 0; select GRAD from TEST_GRAD "
                            "where AUFTRAGNR = :AUFTRAGNR and AUFPOS = :AUFPOS into :RFERTIGUNGSGRAD; suspend; end"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (4711, 'Auftrag')"));
        for (int pos : {1, 2}) {
            exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, ARTIKELBEZ, BMENGE, LIEFMENGE, "
                                "EINZELPREIS, PREISMENGE, PREISART, LIEFERKZ) values (%1, 4711, %1, 'W-%1', 'Welle %1', "
                                "10, 0, 20, 1, 'A', 'N')")
                     .arg(pos));
            exec(QStringLiteral("insert into TEST_GRAD values (4711, %1, %2)").arg(pos).arg(pos == 1 ? 50 : 0));
        }
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (3, "
                            "'Inventurliste_HE', 'Inventur_HE.rav', 'Inventurliste_HE')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (3, "
                            "'<ALLE>', 'Drucker', 'J')"));
        if (m_tr->active())
            m_tr->commit();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        Aktuelles_Benutzerverzeichnis = QDir(mv::testing::ownTestDir()).absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_INVENTUR_HE_PROJECTS)).absolutePath() + QLatin1Char('/');
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1200, 800);
        m_haupt->show();
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Listendienste() = TListendienste();
        m_report.reset();
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataReport> m_report;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
};

TEST_F(InventurHEFenster, ANewListIsValuedAndPrinted)
{
    auto* w = mv::vcl::createForm<TFInventur_HE>(m_haupt);
    w->show();
    w->edt_NeuTitel->setText(QStringLiteral("Halbfertig Dezember"));
    w->btn_Neu->click();
    ASSERT_GT(w->Kopfnummer(), 0);
    EXPECT_EQ(w->lbl_Titel->text(), QStringLiteral("%1  (Halbfertig Dezember)").arg(w->Kopfnummer()));
    ASSERT_EQ(w->grd_Inventurliste->rowCount(), 1);  // 0 % is not begun
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 50, ZAEHL_MENGE = 4"));
    if (m_tr->active())
        m_tr->commit();
    w->btn_Bewertung->click();
    EXPECT_EQ(w->grd_Inventurliste->item(0, 10)->text(), QStringLiteral("40,00"));

    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    w->AdvGlowBtn_Print->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Inventurliste_HE.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    for (const char* s : {"A4711P1", "W-1", "Welle 1", "4,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << text.toStdString();
    w->free();
}

} // namespace
