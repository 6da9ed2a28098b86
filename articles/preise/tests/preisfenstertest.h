#pragma once
// Fixture of the price windows' tests: the master-data test database with
// the price module, the article service, the report module and the output
// area's list services, the MDI form control, and the program's report
// projects of this folder as report folder.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <memory>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datapreise.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/vcl/form.h"

class PreisFensterTest : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_preise = std::make_unique<T_dataPreise>();
        m_artikel = std::make_unique<T_dataArtikel>();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        QDir ordner(mv::testing::testWorkDir() + QStringLiteral("/preise_")
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ordner.removeRecursively();
        ordner.mkpath(QStringLiteral("."));
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_PREISE_PROJECTS)).absolutePath() + QLatin1Char('/');
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        abarbeiten();
        Formularregister().leeren();
        Listendienste() = TListendienste();
        m_report.reset();
        m_artikel.reset();
        m_preise.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    // lets waiting events run (released forms go)
    static void abarbeiten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<T_dataPreise> m_preise;
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataReport> m_report;
};
