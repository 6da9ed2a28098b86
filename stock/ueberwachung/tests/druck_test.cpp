// The stock monitoring prints its result list (PDF through the print
// dialog) and stays open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/daten/datenzugriff.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/ueberwachung/flagerueberwachung.h"

namespace {

class UeberwachungDruck : public mv::testing::LagerTest {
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
        Report_Verzeichnis = QDir(QStringLiteral(MV_UEBERWACHUNG_PROJECTS)).absolutePath() + QLatin1Char('/');
        for (const char* s :
             {"insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)",
              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, MINBESTAND, MELDEBESTAND) values (1, 'Zinkblech', 2, 5)",
              "insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (10, 'Alu')",
              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '10', 'M')",
              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '1', 'M')",
              "insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN) values ('M', '1', 1.5, 'N', "
              "'2026-03-20')",
              "insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, 'Lagerueberwachung', "
              "'Lagerueberwachung.rav', 'Lagerueberwachung')",
              "insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) values (1, '<ALLE>', "
              "'Datei', 'J', 'Pdf')"})
            exec(QString::fromLatin1(s));
        buchen(bewegung(4, 1, 0, QStringLiteral("1"), QStringLiteral("M")));
        if (m_tr->active())
            m_tr->commit();
        m_fenster = mv::vcl::createForm<TFLagerUeberwachung>(nullptr);
        m_fenster->show();
        m_fenster->tmr_Start.stop();
    }
    void TearDown() override
    {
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
    QString drucken()
    {
        QDir ordner(Aktuelles_Benutzerverzeichnis);
        for (const QString& p : ordner.entryList({QStringLiteral("*.pdf")}))
            ordner.remove(p);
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
        QString text;
        for (const QString& p : ordner.entryList({QStringLiteral("*.pdf")}))
            text += pdfText(Aktuelles_Benutzerverzeichnis + p);
        return text;
    }
    std::unique_ptr<T_dataReport> m_report;
    TFLagerUeberwachung* m_fenster = nullptr;
};

TEST_F(UeberwachungDruck, TheResultListAsTheWindowShowsIt)
{
    m_fenster->btn_Drucken->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
    ASSERT_TRUE(m_fenster->btn_AktualisierenClick());
    QString text = drucken();
    EXPECT_TRUE(m_fenster->isVisible());
    EXPECT_TRUE(text.contains(QStringLiteral("Zinkblech"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2,50")));  // 4 less 1.5 reserved
    EXPECT_LT(text.indexOf(QStringLiteral("Zinkblech")), text.indexOf(QStringLiteral("Alu")));  // 1 before 10
    // reservations up to a day before the reservation: all 4 available
    m_fenster->edReservierungenBis->setDate(QDate(2026, 3, 1));
    ASSERT_TRUE(m_fenster->btn_AktualisierenClick());
    text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("4,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("2,50"))) << text.toStdString();
    EXPECT_EQ(stammdaten::wert(m_tr.get(), QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}

} // namespace
