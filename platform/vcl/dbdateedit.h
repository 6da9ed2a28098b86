#pragma once
// Date of one field, "dd.MM.yyyy", with a drop-down calendar. An empty
// field shows an empty box; Delete empties it. Typing or picking puts the
// dataset into edit state; the date is written when the dataset posts or
// the box is left. A date-time field keeps its time of day.
#include <QDateEdit>

#include "platform/vcl/dataaware.h"

namespace mv::vcl {

class DBDateEdit : public QDateEdit, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwwDBDateTimePicker")
    Q_CLASSINFO("VclDataAware", "1")
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    void setReadOnly(bool on) { m_link.setControlReadOnly(on); }
    // the shown date; invalid when empty
    QDate value() const;
    // sets the shown date as the user would (edit state, modified)
    void setValue(const QDate& d);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void writeField();
    void updateState();
    void onDateChanged();
    bool m_showing = false;
};

} // namespace mv::vcl
