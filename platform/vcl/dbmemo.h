#pragma once
// Multi-line text of one field (memo or text blob). Lines are kept with
// CR LF in the field, as the database holds them.
#include <QPlainTextEdit>

#include "platform/vcl/dataaware.h"

namespace mv::vcl {

class DBMemo : public QPlainTextEdit, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBMemo")
    Q_CLASSINFO("VclDataAware", "1")
public:
    explicit DBMemo(QWidget* parent = nullptr);

    void setReadOnly(bool on) { m_link.setControlReadOnly(on); }
    // the text as the field will hold it (CR LF line ends)
    QString fieldValue() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void showField();
    void updateState();
    void onTextChanged();
    bool m_showing = false;
};

} // namespace mv::vcl
