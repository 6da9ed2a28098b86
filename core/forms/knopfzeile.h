#pragma once
// A push button of a window's button row: named for the stored settings
// and rights, placed at the end of the row, its hint as tool tip.
#include <QBoxLayout>
#include <QPushButton>
#include <QString>

namespace fensterbau {

inline QPushButton* knopfInZeile(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text,
                                 const QString& hinweis = QString())
{
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QLatin1String(name));
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    zeile->addWidget(b);
    return b;
}

} // namespace fensterbau
