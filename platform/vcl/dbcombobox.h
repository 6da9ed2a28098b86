#pragma once
// Combo box for one field. Items are plain texts (the text is the value) or
// value-list lines "display text<TAB>stored value" (only the stored value is
// written). A list-style box (the default) picks one of its items; an
// editable one also takes free text. Picking an item puts the dataset into
// edit state and writes the field at once; typed text is written when the
// dataset posts or the box is left. A field value that is no item shows as
// free text in an editable box and as no selection in a list box.
#include <QComboBox>

#include "platform/vcl/dataaware.h"

namespace mv::vcl {

class DBComboBox : public QComboBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBComboBox")
    Q_CLASSINFO("VclDataAware", "1")
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    // replaces the items (lines, each "text" or "text\tvalue")
    void setItems(const QStringList& lines);
    QStringList items() const { return m_lines; }
    // free text allowed
    void setEditableText(bool on);
    // stored value of an item
    QString itemValue(int index) const;
    // index of the item with that stored value (without regard to case), -1
    int indexOfValue(const QString& value) const;
    void setReadOnly(bool on) { m_link.setControlReadOnly(on); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showPopup() override;

private:
    void showField();
    void writeField();
    void updateState();
    void onActivated(int index);
    void onTextEdited();
    bool m_showing = false;
    QStringList m_lines;
};

} // namespace mv::vcl
