#pragma once
// The values a quick quotation takes from the kind chooser's quantity and
// price edits: an empty or unreadable quantity is 1, an empty or unreadable
// price 0, so that a quick choice never hands back undefined values. Both
// edits take German numbers ("1.234,50") as well as a decimal point.
#include <QString>

double _Schnell_Menge(const QString& Text);
double _Schnell_Preis(const QString& Text);
