#pragma once
// Small helpers the disposition and production modules share: the login
// name they write and the weighing of a shortfall. The shared database steps
// (bound dates, settings with defaults, short committed steps) are those of
// core/data/datenzugriff.h.
#include <QString>

#include "core/data/datenzugriff.h"

namespace dispo {

// the login name written into BENUTZER
QString benutzer();

// The part's shortfall over all orders at the date (negative: stock left
// over) weighed against a node's open quantity `Offen` (> 0): no shortfall
// covers the node, stock left over lowers it (a node it fully covers goes to
// 0), a larger shortfall raises it to the shortfall. True when the weighing
// covered the node (`Offen` is 0 then).
bool fehlmengeAnrechnen(double Fehlmenge, double& Offen);

} // namespace dispo
