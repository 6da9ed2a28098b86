#include "admin/rights/asciivergleich.h"

bool asciiGleichOhneGross(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a[i], y = b[i];
        if (x.unicode() < 128)
            x = x.toUpper();
        if (y.unicode() < 128)
            y = y.toUpper();
        if (x != y)
            return false;
    }
    return true;
}
