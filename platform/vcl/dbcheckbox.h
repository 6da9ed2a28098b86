#pragma once
// Check box for one field. It is ticked when the field holds the checked
// value ("J" unless set otherwise; several accepted values separated by
// ";", compared without regard to case, the first one is written) and
// clear for the unchecked value ("N"); boolean fields take true and false.
// A value that is neither shows grey with allowGrayed, else clear. A click
// puts the dataset into edit state and writes the field at once; the box
// does not change when the field cannot be changed.
#include <QCheckBox>

#include "platform/vcl/dataaware.h"

namespace mv::vcl {

class DBCheckBox : public QCheckBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBCheckBox")
    Q_CLASSINFO("VclDataAware", "1")
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& caption, QWidget* parent = nullptr);

    QString valueChecked() const { return m_checked; }
    void setValueChecked(const QString& v);
    QString valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString& v);
    bool allowGrayed() const { return m_allowGrayed; }
    void setAllowGrayed(bool on);
    void setReadOnly(bool on) { m_link.setControlReadOnly(on); }

protected:
    void nextCheckState() override;

private:
    void showField();
    void writeField();
    Qt::CheckState stateOfValue(const QString& value, bool isNull) const;

    QString m_checked = QStringLiteral("J");
    QString m_unchecked = QStringLiteral("N");
    bool m_allowGrayed = false;
};

} // namespace mv::vcl
