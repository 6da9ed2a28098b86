#pragma once
// The picture on the left of the launcher's window: the product's name on a
// drawn background (our own artwork, painted at run time).
#include <QPixmap>
#include <QSize>

QPixmap _Launcher_Bild(const QSize& groesse);
