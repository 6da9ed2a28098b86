#pragma once
// Number of one field with a decimal comma: shows the number with its
// decimals and thousands points, and without thousands points while it has
// the focus; takes digits, one comma (a typed "." becomes ",") and a leading
// minus. An empty text writes NULL; integer fields get whole numbers.
#include "platform/vcl/dbedit.h"

namespace mv::vcl {

class DBNumericEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBNumericEdit(QWidget* parent = nullptr);

    // digits after the comma; -1 (default): the field's scale (0 for
    // integer fields, 2 for floating point fields)
    int decimals() const { return m_decimals; }
    void setDecimals(int d);
    // the shown number, NaN when empty or not a number
    double number() const;

protected:
    QString fieldText(bool editing) const override;
    void writeText(const QString& text) override;
    bool filterChar(QChar& c) override;

private:
    int effectiveDecimals() const;
    int m_decimals = -1;
};

} // namespace mv::vcl
