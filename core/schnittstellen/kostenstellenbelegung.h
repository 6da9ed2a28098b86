#pragma once
// IKostenstellenbelegung: the work centres' loading by day (the scheduling
// board), opened from the welcome page; owned by planning.

namespace mv::vcl {
class Form;
}

class IKostenstellenbelegung {
public:
    static constexpr const char* Name = "IKostenstellenbelegung";
    virtual ~IKostenstellenbelegung() = default;

    // The board of the work centres' loading, shown and filled at once
    // (opened from the menu it waits for its timer). The window; nullptr
    // when it could not be made (reported).
    virtual mv::vcl::Form* Kostenstellenbelegung_Zeigen() = 0;
};
