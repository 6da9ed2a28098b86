#pragma once
// IAutoHinweise: the tab of the automatic notices that the article,
// customer, supplier and customer-order forms embed (made by its class name
// through the form register); owned by communication.
#include <QString>

namespace mv::vcl {
class Form;
}

class IAutoHinweise {
public:
    static constexpr const char* Name = "IAutoHinweise";
    virtual ~IAutoHinweise() = default;

    // the embedded tab shows the notices of the record with this key, of the
    // record kind it was made for
    virtual void Aktualisieren(mv::vcl::Form& Hinweise, const QString& Schluessel) = 0;
};
