#pragma once
// IZeiterfassung: the time record overview other areas open on a job or a
// record; owned by shopfloor.

namespace mv::vcl {
class Form;
}

class IZeiterfassung {
public:
    static constexpr const char* Name = "IZeiterfassung";
    virtual ~IZeiterfassung() = default;

    // A new time record overview, its order filter set to the job (none for
    // 0), searched and shown. The window.
    virtual mv::vcl::Form* Zeiten_Des_Auftrags_Zeigen(int AuftragNr) = 0;
    // The same with its record filter set to one time record.
    virtual mv::vcl::Form* Zeitsatz_Zeigen(int ZeitNr) = 0;
};
