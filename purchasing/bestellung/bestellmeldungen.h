#pragma once
// While a step of the purchase form runs, what the purchasing service
// refuses on its way (the purchase limit's warning, T_dataBestell::
// Mitteilung) is shown to the user; what was set before comes back after.
#include <functional>

class TErgebnisBasis;

class TBestellMeldungenZeigen {
public:
    TBestellMeldungenZeigen();
    ~TBestellMeldungenZeigen();
    TBestellMeldungenZeigen(const TBestellMeldungenZeigen&) = delete;
    TBestellMeldungenZeigen& operator=(const TBestellMeldungenZeigen&) = delete;

private:
    std::function<void(const TErgebnisBasis&)> m_vorher;
};
