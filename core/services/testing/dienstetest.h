#pragma once
// Test frame of the core services: a fresh database with the program-wide
// data module wired to it, recorded problem reports, scripted message
// boxes, a shell launcher that records instead of starting anything, a
// registry store and a work folder of the test's own.
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <ostream>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/win/shell.h"
#include "schema/testing/testdatabase.h"

std::ostream& operator<<(std::ostream& os, const QString& s);

// records what the shell would open or start; nothing runs
class AufzeichnenderStarter : public mv::win::ShellLauncher {
public:
    AufzeichnenderStarter() { mv::win::setShellLauncher(this); }
    ~AufzeichnenderStarter() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return urlErgebnis;
    }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                       qint64*) override
    {
        programme << program;
        argumente << arguments;
        ordner << workingFolder;
        return startErgebnis;
    }
    QList<QUrl> urls;
    QStringList programme;
    QList<QStringList> argumente;
    QStringList ordner;
    bool urlErgebnis = true;
    bool startErgebnis = true;
};

// a frame without a database (helpers, widgets)
class OberflaechenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // a file in the work folder with the content (folders made as needed)
    QString datei(const QString& name, const QByteArray& inhalt = QByteArray()) const;
    // an executable script file in the work folder
    QString programm(const QString& name) const;

    QTemporaryDir m_dir;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
    std::unique_ptr<AufzeichnenderStarter> m_starter;
};

class DiensteTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;
    const QList<FehlerBericht>& berichte() const { return FehlerFensterAufzeichnung::berichte(); }
    QString datei(const QString& name, const QByteArray& inhalt = QByteArray()) const;

    QTemporaryDir m_dir;
    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
    std::unique_ptr<AufzeichnenderStarter> m_starter;
};

// lets waiting events run, released forms included
void abarbeiten();
