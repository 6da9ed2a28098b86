#pragma once
// Filter expressions of datasets: comparisons of fields with literals,
// joined by AND / OR, NOT and parentheses, e.g. "OBJEKT_NAME='Kunde' and
// ANZAHL < 1". A text literal ending in "*" matches by prefix.
#include <QString>
#include <memory>

namespace mv::db {

class DataSet;
struct RecordValues;

class FilterExpression {
public:
    // raises Error for a malformed expression or an unknown field
    FilterExpression(const QString& text, const DataSet& ds);
    ~FilterExpression();
    bool matches(const RecordValues& r) const;

    struct Node;
private:
    std::unique_ptr<Node> m_root;
};

} // namespace mv::db
