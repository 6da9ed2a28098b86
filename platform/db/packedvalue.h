#pragma once
// A field's value packed into eight bytes, for copies of many records that
// keep no record buffer of their own: integers and scaled numbers as their
// integer, floating point numbers as a double's bits, dates and times as the
// server's day and time numbers. Values of up to 32 bits (small integers,
// dates, times) leave the high half zero. Texts, blobs, booleans and calculated
// fields are not packed.
#include <QString>
#include <QtGlobal>

namespace mv::db {

class Field;
struct RecordValues;

struct PackedType {
    quint16 sqlType = 0;  // 0: the values are not packed
    qint16 scale = 0;     // <= 0, of scaled numbers

    bool packs() const { return sqlType != 0; }
    // the text Field::stringIn gives for the value
    QString text(quint64 packed) const;
    // the value as a number: dates and times as day numbers
    double number(quint64 packed) const;

    friend bool operator==(const PackedType&, const PackedType&) = default;
};

// how the field's values are packed (an empty type when they are not)
PackedType packedTypeOf(const Field& field);

// the field's value in `values` packed as `type` says (the field's own
// type); false when the value is null or the type packs none
bool packValue(const Field& field, const PackedType& type, const RecordValues& values, quint64& out);

} // namespace mv::db
