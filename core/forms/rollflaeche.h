#pragma once
// Content that rolls inside its room: a scroll area without a frame whose
// content follows the room's size, so that a page or a column taller than a
// notebook's screen rolls in itself while the window around keeps its size.
#include <QScrollArea>
#include <QString>

class QBoxLayout;

// `inhalt` in a scroll area named `name`, a child of `eltern`
QScrollArea* rollhuelle(QWidget* inhalt, const QString& name, QWidget* eltern);

// a new content widget, named after `eltern` with "_Inhalt", in a scroll area
// named `name` that `rahmen` takes with a stretch of 1; the content has no
// layout yet
QWidget* rollflaeche(QWidget* eltern, QBoxLayout* rahmen, const QString& name);

// the same filling the whole page `seite`, which has no layout yet
QWidget* rollseite(QWidget* seite, const QString& name);

// a column of controls (filters) that rolls only up and down: the scroll
// area is at least as wide as the column needs beside its scroll bar
QScrollArea* rollspalte(QWidget* inhalt, const QString& name);
