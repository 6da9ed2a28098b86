#pragma once
// A plain MDI frame: a form of style MdiForm with a menu bar above its MDI
// area. Becomes the main form when none is set, so that MDI children find
// it. The program's own main window is a form of its own class set to
// FormStyle::MdiForm; this one serves tools and tests.
#include <QMenuBar>

#include "platform/vcl/form.h"

namespace mv::vcl {

class MdiMainWindow : public Form {
    Q_OBJECT
public:
    explicit MdiMainWindow(QWidget* owner = nullptr);
    QMenuBar* menuBar() const { return m_menuBar; }

private:
    QMenuBar* m_menuBar;
};

} // namespace mv::vcl
