#pragma once
// Typed text filters of the lists, bound: the program-wide rule
// (`T_dataGlobal::_Joker_Umsetzen`, the setting Filter_Automatisch_mit_Joker)
// decides between a pattern with a trailing "%" and an exact value, and the
// caller binds the value instead of pasting it into the statement.
#include <QString>

struct TTextfilter {
    // " like " or " = "
    QString Vergleich;
    // the value to bind (empty: no filter)
    QString Wert;
    bool leer() const { return Wert.isEmpty(); }
};

// the filter of a typed text (trimmed); without the program-wide data module
// a pattern
TTextfilter _Textfilter(const QString& Text);

