#pragma once
// IBetriebszustand: the automatic watching of the work centres' operating
// states that the main window starts and its terminal entry asks; owned by
// shopfloor.
#include <functional>

#include "core/data/ergebnis.h"

class IBetriebszustand {
public:
    static constexpr const char* Name = "IBetriebszustand";
    virtual ~IBetriebszustand() = default;

    // The watching set up as the settings say, its status "Inaktiv" until it
    // runs (made on the first call). What a timer's run could not do goes to
    // Melden (the caller shows it), the last call's Melden only.
    virtual void Ueberwachung_Starten(std::function<void(const TErgebnisBasis&)> Melden) = 0;
    // 1 while the watching is on (one terminal window), 0 when it is off or
    // was never started.
    virtual int Modus() = 0;
};
