#pragma once
// What a field needs of the component that holds its records (a dataset, or
// the single record of a statement).
#include <QByteArray>

namespace mv::db {

class DataSet;
class Field;
struct RecordValues;

class FieldOwner {
public:
    virtual ~FieldOwner() = default;
    // the values fields read: the current record, the record being edited
    // or the record whose calculated fields are computed; nullptr: none
    virtual const RecordValues* activeValues() const = 0;
    // the values fields write to; nullptr when the owner is not editing
    virtual RecordValues* editValues() = 0;
    virtual void fieldChanged(Field& f) = 0;
    virtual QByteArray readBlob(const Field& f, const RecordValues& r) const = 0;
    virtual QString ownerName() const = 0;
    virtual DataSet* asDataSet() { return nullptr; }
};

} // namespace mv::db
