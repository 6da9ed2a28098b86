#pragma once
// Enumerations shared by the datasets, fields and controls.
#include <cstdint>

namespace mv::db {

// Kinds of field values; the numbers are those of the class library's field
// type enumeration, which layouts and callers store as numbers.
enum class FieldType : std::uint8_t {
    Unknown = 0,
    String = 1,
    Smallint = 2,
    Integer = 3,
    Word = 4,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    BCD = 8,
    Date = 9,
    Time = 10,
    DateTime = 11,
    Bytes = 12,
    VarBytes = 13,
    AutoInc = 14,
    Blob = 15,
    Memo = 16,
    FixedChar = 23,
    WideString = 24,
    Largeint = 25,
    TimeStamp = 36,
    FMTBcd = 37,
};

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

enum class FieldKind { Data, Calculated };

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };

bool isNumericType(FieldType t);
bool isIntegerType(FieldType t);
bool isDateTimeType(FieldType t);
bool isBlobType(FieldType t);
const char* fieldTypeName(FieldType t);

} // namespace mv::db
