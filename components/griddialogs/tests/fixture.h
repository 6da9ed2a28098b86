#pragma once
// A grid on a memory dataset of article rows, for the dialog tests.
#include <gtest/gtest.h>

#include <memory>

#include "components/grid/dbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/scriptedmessages.h"

std::ostream& operator<<(std::ostream& os, const QString& s);

class GridDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // fields NUMMER (Integer), NAME (String 40), DATUM (Date), PREIS (Float),
    // AKTIV (String 1), KLEIN (Smallint), GROSS (Largeint)
    void bauen();
    mv::comp::TwowDBGridColumn* spalte(const char* name)
    {
        return grid->Columns().ColumnByName(QString::fromLatin1(name));
    }
    // editing allowed for the column, in place or in the dialog
    void bearbeitbar(const char* name, bool inPlace, const QString& dialogText = QString());

    std::unique_ptr<mv::db::MemoryDataSet> daten;
    std::unique_ptr<mv::db::DataSource> quelle;
    std::unique_ptr<mv::comp::TwowDBGrid> grid;
    std::unique_ptr<mv::vcl::ScriptedMessages> boxen;
    QStringList geschrieben;  // OnWriteData
};
