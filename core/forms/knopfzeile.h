#pragma once
// A push button of a window's button row: named for the stored settings
// and rights, placed at the end of the row, its hint as tool tip.
#include <QBoxLayout>
#include <QPushButton>
#include <QString>

#include "platform/vcl/buttons.h"

namespace fensterbau {

inline QPushButton* knopfInZeile(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text,
                                 const QString& hinweis = QString())
{
    QPushButton* b = mv::vcl::button(eltern, QLatin1String(name), text, hinweis);
    zeile->addWidget(b);
    return b;
}

} // namespace fensterbau
