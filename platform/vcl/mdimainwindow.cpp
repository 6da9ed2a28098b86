/*
 * Hangs the menu bar on a margin-free layout, then switches the form to MdiForm style and gives it
 * a starting size.
 */
#include "platform/vcl/mdimainwindow.h"

#include <QVBoxLayout>

namespace mv::vcl {

MdiMainWindow::MdiMainWindow(QWidget* owner) : Form(owner)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    setFormStyle(FormStyle::MdiForm);
    resize(1024, 768);
}

} // namespace mv::vcl
