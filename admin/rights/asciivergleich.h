#pragma once
// Comparing texts the way the stored rights and passwords are compared
// without regard to case: only the letters A-Z/a-z count as equal in either
// case; every other character (umlauts too) must be the same.
#include <QString>

bool asciiGleichOhneGross(const QString& a, const QString& b);
