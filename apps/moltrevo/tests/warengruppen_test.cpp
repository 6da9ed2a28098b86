// "Waren-Gruppen" as a new user meets it, offscreen, with the program's
// registered windows and the output area's print services: the editor opens
// as the main menu opens it, gets a group and a subgroup, renames them,
// receives articles by a drop and prints "Artikel_aus_Warengruppe" to a PDF
// file that holds the group's article numbers.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

#include "admin/basisdaten/fartikelgruppen.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/win/registry.h"
#include "schema/testing/testdatabase.h"

void Formulare_Basisdaten_Registrieren(TFormularRegister& r);

namespace {

class Warengruppen : public mv::testing::DataGlobalFixture {
protected:
    Warengruppen() : DataGlobalFixture(QStringLiteral("TESTER")) {}
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        Aktuelle_Benutzernummer = 7;
        QDir ordner(mv::testing::ownTestDir());
        ordner.mkpath(QStringLiteral("user"));
        Aktuelles_Benutzerverzeichnis = ordner.filePath(QStringLiteral("user")) + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_BASISDATEN_PROJEKTE)).absolutePath() + QLatin1Char('/');
        mv::win::Registry::setDefaultStoreFile(ordner.filePath(QStringLiteral("registry.json")));
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Formulare_Basisdaten_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        if (m_fenster)
            m_fenster->free();
        mv::vcl::processMessages();
        Formularregister().leeren();
        Listendienste() = TListendienste();
        m_report.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        mv::win::Registry::setDefaultStoreFile(QString());
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        DataGlobalFixture::TearDown();
    }
    std::unique_ptr<T_dataReport> m_report;
    QPointer<mv::vcl::Form> m_fenster;
};

} // namespace

TEST_F(Warengruppen, GroupSubgroupRenameAndPrintTheirArticles)
{
    // the report as the demo firm offers it; articles waiting in a group
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values "
                        "(1601, 'Artikel_aus_Warengruppe', 'Artikel_aus_Warengruppe.rav', 'Artikel aus Warengruppe', "
                        "'RGArtikelgruppe')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) "
                        "values (1601, '<ALLE>', 'Datei', 'J')"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Eingang', 0)"));
    const char* artikel[] = {"LT-100", "LT-200", "KT-300"};
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZEICHNUNG, GRUPPENNR) "
                            "values ('%1', %2, 'Halter %2', 1)")
                 .arg(QLatin1String(artikel[i]))
                 .arg(i + 1));

    // opened as the main menu's "Waren-Gruppen" opens it
    m_fenster = _Formular_Oeffnen(QStringLiteral("TFArtikelGruppen"));
    auto* f = qobject_cast<TFArtikelGruppen*>(m_fenster.data());
    ASSERT_NE(f, nullptr);
    f->show();
    mv::vcl::processMessages();

    // a group beside "Eingang" and a subgroup, each named as it is created
    ASSERT_TRUE(f->Gruppe_Waehlen(1));
    f->actNeu->trigger();
    QTreeWidgetItem* gruppe = f->Aktueller_Knoten();
    gruppe->setText(0, QStringLiteral("Blechteile"));
    f->actNeuUnter->trigger();
    QTreeWidgetItem* untergruppe = f->Aktueller_Knoten();
    untergruppe->setText(0, QStringLiteral("Laserteile"));
    // renamed once more later
    ASSERT_TRUE(f->Bearbeiten());
    untergruppe->setText(0, QStringLiteral("Laserschneidteile"));
    EXPECT_EQ(untergruppe->parent(), gruppe);

    // two of the waiting articles go to the subgroup
    f->cbAutomatisch->setChecked(true);
    ASSERT_TRUE(f->Gruppe_Waehlen(1));
    f->actNrAuf->trigger();
    ASSERT_EQ(f->grdArtikelStamm->Count(), 3);
    // listed by article number: KT-300, LT-100, LT-200
    f->grdArtikelStamm->SetSelectedByIndex(0, true);
    f->grdArtikelStamm->SetSelectedByIndex(2, true);
    EXPECT_EQ(f->Artikel_Verschieben(untergruppe), 2);

    // the group with its subgroups' articles, printed to a file
    f->cbUntergruppen->setChecked(true);
    f->Baum->setCurrentItem(gruppe);
    ASSERT_EQ(f->grdArtikelStamm->Count(), 2);
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* einstellung = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!einstellung) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        einstellung->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        einstellung->btn_Start->click();
    });
    f->btnDrucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Artikel aus Warengruppe.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    const QString text = pdfText(pdf);
    // (the editor commits its groups when it closes: the report, reading
    // committed rows, lists the articles without their new group's name)
    EXPECT_TRUE(text.contains(QStringLiteral("Artikel aus Warengruppe"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LT-200")));
    EXPECT_TRUE(text.contains(QStringLiteral("KT-300")));
    EXPECT_FALSE(text.contains(QStringLiteral("LT-100")));
    EXPECT_TRUE(text.contains(QStringLiteral("Artikel insgesamt: 2")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}
