#pragma once
// The program as ./scripts/run.sh installs it, driven offscreen: a copy of
// the database `moltrevo-db demo` made (made once per schema state), the
// demo's report folder and Haupt.ini as the script writes them, the
// document archive (its demo database, folders and password file), every
// subsystem's windows registered, logged in as DEMO with the password "demo"
// under the database grants a normal login gets.
//
// One installation serves every test of a suite (the tests of a suite see
// each other's data); each test starts the program anew.
//
// Every problem report fails the test; message boxes are answered from the
// script of m_boxen; a print's settings dialog writes a PDF file; other modal
// windows go to the test's own driver (m_dialog).
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "apps/moltrevo/programm.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"

class QAction;
class TFHaupt;

namespace mv::e2e {

// one problem report as the program showed it
struct Problem {
    QString routine, fehler, fehlertext, meldung, formular;
    QString text() const;
};

class Installation : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // the demo database: a copy of the template built by `moltrevo-db demo`
    static QString demoVorlage();
    // Called first in a suite's own SetUpTestSuite: the suite's database
    // lies on the Firebird server the tests are given (MV_TEST_SERVER,
    // MV_TEST_SERVER_USER, MV_TEST_SERVER_PASSWORD) as "host:path", Haupt.ini
    // names it there with the server administrator's password and lets the
    // first login create the user's database login, as scripts/server.sh
    // writes it. Without a server the suite's tests are skipped (they fail
    // in a run that asks for the server: mv::testing::ohneServer).
    static void aufDemServer();
    // the demo archive database (`moltrevo-db demo --archiv`)
    static QString archivVorlage();

    // starts the program as DEMO up to the shown main window
    void starten();
    TFHaupt* haupt() const;

    // the menu entry under the path of its texts ("Verkauf", "Rechnungen an
    // Fibu"); "&" of accelerators is ignored. Fails the test when missing.
    QAction* menuepunkt(const QStringList& pfad) const;
    // triggers the entry as a click would, and lets the events run
    void menue(const QStringList& pfad);
    // every entry of the menus that opens something (path and action)
    QList<QPair<QStringList, QAction*>> alleMenuepunkte() const;

    // the open window of that class (the last one opened), nullptr when none
    mv::vcl::Form* fenster(const QString& klasse) const;
    template <class T>
    T* fenster() const
    {
        return qobject_cast<T*>(fenster(QString::fromLatin1(T::staticMetaObject.className())));
    }
    // closes every window but the main window
    void fensterSchliessen();

    // the PDF files written by prints since the start, in their order
    QStringList pdfDateien() const { return m_pdfs; }
    // what the program said since the start: the boxes, the problem reports
    // and the dialogs cancelled for want of a driver (for a failure's text)
    QString texte() const;
    // the text of the last printed PDF (pdftotext)
    QString letzterDruck() const;

    // a value from the database, read outside the program as its owner
    QVariant wert(const QString& sql) const;
    void ausfuehren(const QString& sql) const;

    QString m_ordner, m_datenbank, m_archivDatenbank, m_ini, m_benutzer;
    std::unique_ptr<TProgramm> m_programm;
    mv::vcl::ScriptedMessages m_boxen;
    QList<Problem> m_probleme;
    QStringList m_pdfs;
    // the test's driver of modal windows other than problem reports and
    // print settings; without one they are cancelled and listed
    std::function<void(mv::vcl::Form&)> m_dialog;
    QStringList m_abgebrocheneDialoge;

private:
    void druckeinstellung(mv::vcl::Form& f);
};

} // namespace mv::e2e
