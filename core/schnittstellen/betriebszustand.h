#pragma once
// IBetriebszustand: the automatic watching of the work centres' operating
// states that the main window starts and its terminal entry asks; owned by
// shopfloor.

class IBetriebszustand {
public:
    static constexpr const char* Name = "IBetriebszustand";
    virtual ~IBetriebszustand() = default;

    // The watching set up as the settings say, its status "Inaktiv" until it
    // runs (made on the first call).
    virtual void Ueberwachung_Starten() = 0;
    // 1 while the watching is on (one terminal window), 0 when it is off or
    // was never started.
    virtual int Modus() = 0;
};
