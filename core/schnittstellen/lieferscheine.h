#pragma once
// ILieferscheine: the customer delivery notes other areas make; owned by
// shipping.

class QWidget;

namespace mv::vcl {
class Form;
}

class ILieferscheine {
public:
    static constexpr const char* Name = "ILieferscheine";
    virtual ~ILieferscheine() = default;

    // A new delivery note in a new delivery note window, shown, that offers
    // the open positions of the customer order to take over (the first one
    // taken fills the head from the order); what went wrong the window tells
    // the user itself. The window.
    virtual mv::vcl::Form* Lieferschein_Aus_Auftrag(int AuftragNr) = 0;

    // The picker of customer delivery notes for Owner, set to mark several
    // notes (or positions on its positions page) and not yet shown: the
    // caller shows it modally (_Auswahl_Modal) and reads the marked notes as
    // number, the marked positions as name (" in (n1,n2) "). When the picker
    // is not part of the program the user is told so and nullptr answered.
    virtual mv::vcl::Form* Lieferscheinauswahl_Mehrfach(QWidget* Owner) = 0;
};
