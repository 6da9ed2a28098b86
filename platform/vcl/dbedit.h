#pragma once
// Edit box for one field: shows the field's display text, and its edit
// text while it has the focus; typing puts the dataset into edit state
// (when the source edits automatically), the text is written into the field
// when the dataset posts or the control is left; Escape drops the typing.
#include <QLineEdit>

#include "platform/vcl/dataaware.h"

namespace mv::vcl {

class DBEdit : public QLineEdit, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBEdit")
    Q_CLASSINFO("VclDataAware", "1")
public:
    explicit DBEdit(QWidget* parent = nullptr);

    // the control's own switch (QLineEdit::isReadOnly tells the effective state)
    void setReadOnly(bool on) { m_link.setControlReadOnly(on); }

protected:
    // text to show; `editing`: the control has the focus
    virtual QString fieldText(bool editing) const;
    // writes the control's text into the field
    virtual void writeText(const QString& text);
    // a typed character; false drops it (may change it)
    virtual bool filterChar(QChar& c) { return true; }
    void showField();
    void updateState();

    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void onTextEdited();
    bool m_showing = false;
};

} // namespace mv::vcl
