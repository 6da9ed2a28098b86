#pragma once
// The small pictures of the list toolkit's buttons and menus, known by the
// names the program gives them ("IMG_SAVE", "IMG_ASC", …). Our own artwork,
// 16 × 16, drawn once per name; an unknown name gives an empty picture.
#include <QPixmap>
#include <QString>

QPixmap Programmbild(const QString& name);
