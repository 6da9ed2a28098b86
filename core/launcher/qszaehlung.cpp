/*
 * Holds one program-wide pointer, null until set, shared by setter and getter alike.
 */
#include "core/launcher/qszaehlung.h"

namespace {
IQSZaehlung*& zaehlung()
{
    static IQSZaehlung* z = nullptr;
    return z;
}
} // namespace

void _QS_Zaehlung_Setzen(IQSZaehlung* Zaehlung)
{
    zaehlung() = Zaehlung;
}

IQSZaehlung* _QS_Zaehlung()
{
    return zaehlung();
}
