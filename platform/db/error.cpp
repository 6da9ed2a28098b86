/*
 * Builds the layer's exceptions and sorts errors and field types into groups. An Error carries
 * text and codes from the throwing place to the handler, which can ask isLockConflict() whether
 * another transaction was in the way. The type helpers are pure functions of the enum value, and
 * types they don't list give false or "Unknown".
 */
#include "platform/db/error.h"
#include "platform/db/types.h"

namespace mv::db {

// m_what is built from the member, as the parameter has been moved from by then. This relies on
// m_message being declared before m_what. Keeping the std::string lets what() return a pointer
// that lives as long as the exception.
Error::Error(QString message, int sqlCode, long gdsCode)
    : m_message(std::move(message)), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
      m_what(m_message.toStdString())
{
}

// Passes 0 as SQL code, so isLockConflict() depends on gdsCode alone here and is false for the
// default of 0.
UpdateConflict::UpdateConflict(QString message, QString table, QString keyField, QVariant key, long gdsCode)
    : Error(std::move(message), 0, gdsCode), m_table(std::move(table)), m_keyField(std::move(keyField)),
      m_key(std::move(key))
{
}

bool Error::isLockConflict() const
{
    // isc_lock_conflict, isc_update_conflict, isc_deadlock
    return m_gdsCode == 335544345L || m_gdsCode == 335544451L || m_gdsCode == 335544336L
        || m_sqlCode == -913 || (m_sqlCode == -901 && m_message.contains(QLatin1String("conflict")));
}

bool isNumericType(FieldType t)
{
    switch (t) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Word:
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD:
    case FieldType::AutoInc: case FieldType::Largeint: case FieldType::FMTBcd:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(FieldType t)
{
    return t == FieldType::Smallint || t == FieldType::Integer || t == FieldType::Word
        || t == FieldType::AutoInc || t == FieldType::Largeint;
}

bool isDateTimeType(FieldType t)
{
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime
        || t == FieldType::TimeStamp;
}

bool isBlobType(FieldType t)
{
    return t == FieldType::Blob || t == FieldType::Memo;
}

const char* fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::String: return "String";
    case FieldType::Smallint: return "Smallint";
    case FieldType::Integer: return "Integer";
    case FieldType::Word: return "Word";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Float: return "Float";
    case FieldType::Currency: return "Currency";
    case FieldType::BCD: return "BCD";
    case FieldType::Date: return "Date";
    case FieldType::Time: return "Time";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Bytes: return "Bytes";
    case FieldType::VarBytes: return "VarBytes";
    case FieldType::AutoInc: return "AutoInc";
    case FieldType::Blob: return "Blob";
    case FieldType::Memo: return "Memo";
    case FieldType::FixedChar: return "FixedChar";
    case FieldType::WideString: return "WideString";
    case FieldType::Largeint: return "Largeint";
    case FieldType::TimeStamp: return "TimeStamp";
    case FieldType::FMTBcd: return "FMTBcd";
    default: return "Unknown";
    }
}

} // namespace mv::db
