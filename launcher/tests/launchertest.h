#pragma once
// Fixture of the launcher window: a fresh database whose rights text holds
// the users of rechtetext_fixture.h, an installation folder with Haupt.ini
// pointing at it, and two fake programs ("moltrevo", "scan/scansnap") that
// record their arguments and working folder.
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <memory>

#include "launcher/hauptform.h"
#include "platform/db/query.h"
#include "platform/vcl/scriptedmessages.h"
#include "rechtetext_fixture.h"
#include "schema/testing/testdatabase.h"

namespace launchertest {

class LauncherTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        static int zaehler = 0;
        m_ordner = mv::testing::testWorkDir() + QStringLiteral("/launcher_%1_%2 Mv")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(++zaehler);
        QDir(m_ordner).removeRecursively();
        QDir().mkpath(m_ordner + QStringLiteral("/Meier"));
        QDir().mkpath(m_ordner + QStringLiteral("/Huber"));
        QDir().mkpath(m_ordner + QStringLiteral("/scan"));
        m_ini = m_ordner + QStringLiteral("/Haupt.ini");
        rechteSchreiben(rechteZeilen(m_ordner));
        iniSchreiben(QString());
        fakeProgramm(QStringLiteral("moltrevo"));
        fakeProgramm(QStringLiteral("scan/scansnap"));
    }

    void TearDown() override
    {
        m_fenster.reset();
        QDir(m_ordner).removeRecursively();
        DatabaseTest::TearDown();
    }

    void rechteSchreiben(const QStringList& zeilen)
    {
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(QStringLiteral("update APPLICATIONGUARD set APPGUARDDATA = :APPGUARDDATA where NUMMER = 1"));
        q.paramByName(QStringLiteral("APPGUARDDATA")).setAsString(_AppGuard_Text(zeilen));
        q.execSql();
        m_tr->commit();
    }

    // Haupt.ini with the database and both programs, plus `zusatz` (lines
    // of further sections)
    void iniSchreiben(const QString& zusatz, const QString& haupt = QString())
    {
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // the first of two equal keys counts: the test's values go first
        QString t = QStringLiteral("[Haupt]\r\n") + haupt + QStringLiteral("\r\nDatabase=") + m_path
                    + QStringLiteral("\r\nMV_EXE_AKTUELL=moltrevo\r\nSCANSNAP_EXE_AKTUELL=scan/scansnap\r\n")
                    + zusatz;
        f.write(t.toLatin1());
    }

    // a program that writes each argument on a line, then "KENNWORT=" and
    // the password handed over in its environment (when there is one),
    // "ADMINKENNWORT=" and the administrator password (likewise), then
    // "PWD=" and its working folder, to "<name>.aufruf" in the installation
    // folder
    void fakeProgramm(const QString& name)
    {
        const QString pfad = m_ordner + QLatin1Char('/') + name;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString aufruf = pfad + QStringLiteral(".aufruf");
        f.write(QStringLiteral("#!/bin/sh\nout='%1.tmp'\n: > \"$out\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> "
                               "\"$out\"; done\nif [ -n \"${MV_ANMELDEKENNWORT+x}\" ]; then printf 'KENNWORT=%s\\n' "
                               "\"$MV_ANMELDEKENNWORT\" >> \"$out\"; fi\nif [ -n \"${MV_ADMINKENNWORT+x}\" ]; then printf "
                               "'ADMINKENNWORT=%s\\n' \"$MV_ADMINKENNWORT\" >> \"$out\"; fi\nprintf 'PWD=%s\\n' \"$(pwd)\" >> "
                               "\"$out\"\nmv "
                               "\"$out\" '%1'\n")
                    .arg(aufruf)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // the lines the fake program wrote (waits up to 10 s); empty when it
    // was not started
    QStringList aufruf(const QString& name, int warteMs = 10000)
    {
        QFile f(m_ordner + QLatin1Char('/') + name + QStringLiteral(".aufruf"));
        QElapsedTimer uhr;
        uhr.start();
        while (!f.exists() && uhr.elapsed() < warteMs)
            QThread::msleep(20);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        return zeilen;
    }
    bool gestartet(const QString& name) const
    {
        return QFile::exists(m_ordner + QLatin1Char('/') + name + QStringLiteral(".aufruf"));
    }

    // the window with the launcher's command line (the INI switch first)
    mv::launcher::TFHaupt& fenster(QStringList parameter = {})
    {
        parameter.prepend(QStringLiteral("/INI") + m_ini);
        m_fenster.reset(mv::vcl::createForm<mv::launcher::TFHaupt>(parameter));
        m_fenster->Wartezeit_Verbindung = 0;
        m_fenster->Wartezeit_Wartung = 0;
        return *m_fenster;
    }

    // chooses a user as a click in the list does
    void waehlen(const QString& anmeldeName)
    {
        const int i = m_fenster->wwDBCBox_User->findText(anmeldeName);
        ASSERT_GE(i, 0) << qPrintable(anmeldeName);
        m_fenster->wwDBCBox_User->setCurrentIndex(i);
    }

    QString m_ordner;
    QString m_ini;
    struct Freigeben {
        void operator()(mv::launcher::TFHaupt* f) const { f->free(); }
    };
    std::unique_ptr<mv::launcher::TFHaupt, Freigeben> m_fenster;
    mv::vcl::ScriptedMessages m_meldungen;
};

} // namespace launchertest
