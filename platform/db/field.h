#pragma once
// One field (column) of a dataset, with typed access to the current record.
// Texts of numbers and dates follow the program's formats (decimal comma,
// day.month.year).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/fieldowner.h"
#include "platform/db/record.h"
#include "platform/db/types.h"

namespace mv::db {

class DataSet;

class Field {
public:
    Field(FieldOwner* owner, int index, QString name, FieldType type, const FieldLayout& layout,
          FieldKind kind = FieldKind::Data);

    // the dataset the field belongs to (nullptr for a statement's field)
    DataSet* dataSet() const { return m_owner->asDataSet(); }
    FieldOwner* owner() const { return m_owner; }
    int index() const { return m_index; }
    const QString& fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind fieldKind() const { return m_kind; }
    bool isCalculated() const { return m_kind == FieldKind::Calculated; }
    bool isBlob() const { return isBlobType(m_type); }
    // characters of a text field; for numbers 0
    int size() const;
    // digits after the decimal point of a NUMERIC/DECIMAL field
    int scale() const { return -m_layout.scale; }
    // table and column the value comes from ("TABLE.COLUMN"), when known
    QString origin() const { return m_origin; }
    void setOrigin(const QString& o) { m_origin = o; }

    // presentation, used by controls and grids
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString& s) { m_displayLabel = s; }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    bool required() const { return m_required; }
    void setRequired(bool v) { m_required = v; }
    int displayWidth() const;
    void setDisplayWidth(int w) { m_displayWidth = w; }
    // number pattern ("#,##0.00") or date pattern ("dd.mm.yyyy")
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& f) { m_displayFormat = f; }
    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& f) { m_editFormat = f; }

    // values of the current record (or of the record being edited)
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asDouble() const;
    double asFloat() const { return asDouble(); }
    double asCurrency() const { return asDouble(); }
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QTime asTime() const;
    QByteArray asBytes() const;
    QVariant value() const;  // typed, invalid QVariant for NULL
    // text to show (display format, OnGetText) and to edit
    QString displayText() const;
    QString text() const;

    // Setting values requires the dataset in edit or insert state (or, for
    // calculated fields, while it computes them). Texts longer than the
    // field are cut to its size.
    void setAsString(const QString& v);
    void setAsInteger(int v);
    void setAsInt64(qint64 v);
    void setAsDouble(double v);
    void setAsFloat(double v) { setAsDouble(v); }
    void setAsCurrency(double v) { setAsDouble(v); }
    void setAsBoolean(bool v);
    void setAsDateTime(const QDateTime& v);
    void setAsDate(const QDate& v);
    void setAsTime(const QTime& v);
    void setAsBytes(const QByteArray& v);
    void setValue(const QVariant& v);
    void clear();  // NULL
    // text typed by a user (OnSetText, else setAsString)
    void setText(const QString& v);

    // value before the current edit began (NULL variant when none)
    QVariant oldValue() const;

    // events
    std::function<void(Field&)> onChange;
    std::function<void(Field&)> onValidate;
    std::function<void(Field&, QString& text, bool displayText)> onGetText;
    std::function<void(Field&, const QString& text)> onSetText;

    // layer internals
    const FieldLayout& layout() const { return m_layout; }
    QVariant valueIn(const RecordValues& r) const;
    bool isNullIn(const RecordValues& r) const;
    QString stringIn(const RecordValues& r) const;
    // the day number of a date, time or timestamp column (false for other
    // columns and for null)
    bool dayNumberIn(const RecordValues& r, double& out) const;
    void storeIn(RecordValues& r, const QVariant& v) const;  // no events, no checks

private:
    friend class DataSet;
    const RecordValues* current() const;
    RecordValues* writable();
    void changed();
    QByteArray blobBytes(const RecordValues& r) const;

    FieldOwner* m_owner;
    int m_index;
    QString m_name;
    FieldType m_type;
    FieldLayout m_layout;
    FieldKind m_kind;
    QString m_origin;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editFormat;
    int m_displayWidth = -1;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
};

} // namespace mv::db
