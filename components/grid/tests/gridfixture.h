#pragma once
// A grid on a memory dataset of order-like rows, for the grid tests.
#include <QDate>
#include <memory>

#include "components/grid/dbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"

namespace gridtest {

struct Row {
    QString name;
    QDate date;     // invalid: NULL
    double amount;  // money, NUMERIC(15,2)
    int quantity;
    QString group;
};

// fields NAME (String 40), DATUM (Date), BETRAG (BCD 2), MENGE (Integer), GRUPPE (String 10)
std::unique_ptr<mv::db::MemoryDataSet> makeDataSet(const std::vector<Row>& rows);

// a grid with one column per field (named as the field), bound to the dataset
struct GridOnData {
    explicit GridOnData(const std::vector<Row>& rows, int width = 640, int height = 400);
    std::unique_ptr<mv::db::MemoryDataSet> data;
    std::unique_ptr<mv::db::DataSource> source;
    std::unique_ptr<mv::comp::TwowDBGrid> grid;
    mv::comp::TwowDBGridColumn* column(const char* name) { return grid->Columns().ColumnByName(QString::fromLatin1(name)); }
    // the NAME texts in display order ("#g" for the header line of group g)
    QStringList names() const;
    void bind();
};

} // namespace gridtest
