/*
 * Builds the in-memory rows and the grid that the grid tests run on. makeDataSet fills a dataset,
 * the constructor adds one column per field and hands the dataset to the data source, and bind
 * joins the grid to that source, so a test can set the grid up first.
 */
#include "gridfixture.h"

#include "platform/db/field.h"

using namespace mv::db;

namespace gridtest {

std::unique_ptr<MemoryDataSet> makeDataSet(const std::vector<Row>& rows)
{
    auto m = std::make_unique<MemoryDataSet>();
    m->addFieldDef(QStringLiteral("NAME"), FieldType::String, 40);
    m->addFieldDef(QStringLiteral("DATUM"), FieldType::Date);
    m->addFieldDef(QStringLiteral("BETRAG"), FieldType::BCD, 2);
    m->addFieldDef(QStringLiteral("MENGE"), FieldType::Integer);
    m->addFieldDef(QStringLiteral("GRUPPE"), FieldType::String, 10);
    m->createDataSet();
    for (const Row& r : rows) {
        m->append();
        m->fieldByName(QStringLiteral("NAME")).setAsString(r.name);
        if (r.date.isValid())
            m->fieldByName(QStringLiteral("DATUM")).setAsDate(r.date);
        m->fieldByName(QStringLiteral("BETRAG")).setAsDouble(r.amount);
        m->fieldByName(QStringLiteral("MENGE")).setAsInteger(r.quantity);
        m->fieldByName(QStringLiteral("GRUPPE")).setAsString(r.group);
        m->post();
    }
    // Appending leaves the last row current; the tests start from the first record.
    m->first();
    return m;
}

GridOnData::GridOnData(const std::vector<Row>& rows, int width, int height)
    : data(makeDataSet(rows)), source(std::make_unique<DataSource>()), grid(std::make_unique<mv::comp::TwowDBGrid>())
{
    grid->setObjectName(QStringLiteral("grdListe"));
    grid->resize(width, height);
    // Same order as the field definitions, so NAME is column 0 and GRUPPE is column 4, which
    // DisplayOrder lists in the tests count on.
    for (const char* f : {"NAME", "DATUM", "BETRAG", "MENGE", "GRUPPE"}) {
        mv::comp::TwowDBGridColumn* c = grid->Columns().Add();
        c->SetFieldName(QString::fromLatin1(f));
    }
    source->setDataSet(data.get());
}

void GridOnData::bind()
{
    grid->SetDataSource(source.get());
}

QStringList GridOnData::names() const
{
    QStringList out;
    const auto& link = grid->DataLink();
    // Order mixes record numbers with negative entries for group header lines: -2 gives "#2".
    for (int e : link.Order)
        out << (e < 0 ? QStringLiteral("#%1").arg(-e) : link.GetAsStringByRecNo(e, QStringLiteral("NAME")));
    return out;
}

} // namespace gridtest
