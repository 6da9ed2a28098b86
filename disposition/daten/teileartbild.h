#pragma once
// The images of the part kinds in the disposition trees: "B" assembly 1,
// "E" part made in house 2, "K" bought part 3, "M" material 4, "D"
// service 7, anything else (a missing article too) 0.
#include <QIcon>
#include <QString>

namespace dispo {

int teileartBildNr(const QString& TeileArt);
// the image of that number (drawn once, kept)
QIcon teileartBild(int BildNr);
inline QIcon teileartBild(const QString& TeileArt) { return teileartBild(teileartBildNr(TeileArt)); }

} // namespace dispo
