#pragma once
// The archive module against real databases: the main test database (with
// the program-wide data module) and a copy of the archive database's
// template, an installation folder with Haupt.ini, the inbox and the
// archive folder, and a password file.
#include <QDir>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/data/testing/dataglobaltest.h"
#include "documents/archive/daten/dmsmodul.h"

namespace archivtest {

// a copy of the archive database's template (the caller removes it)
QString archivDatenbank();

class ArchivFixture : public mv::testing::DataGlobalFixture {
protected:
    ArchivFixture() : DataGlobalFixture(QStringLiteral("DEMO")) {}
    void SetUp() override;
    void TearDown() override;

    // writes Haupt.ini with the archive's sections (STATUS as given)
    void iniSchreiben(const QString& wartung = QStringLiteral("N"));
    // runs a statement in the archive database and commits
    void archivExec(const QString& sql);
    QVariant archivWert(const QString& sql);

    // the failures the module kept for the archive window (fetched from it
    // and gathered until cleared)
    QStringList meldungen();
    QStringList m_meldungen;

    QDir m_dir;
    QString m_archivDb, m_ini, m_eingang, m_archiv;
    std::unique_ptr<TDM_DMS> m_dms;
};

} // namespace archivtest
