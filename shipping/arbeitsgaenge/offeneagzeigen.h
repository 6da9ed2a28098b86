#pragma once
// The window's side of the open operations the delivery-note take-over
// finds on a position: the booking dialog TFOffene_Arbeitsgaenge or the
// warning list TFOffene_Arbeitsgaenge_2, shown modally, and whether the
// position goes on. A window that runs a take-over sets it on the service
// for its step:
//
//   TOffeneArbeitsgaengeImFenster offene(dienst);
//   _Uebernahme_Im_Fenster(dienst->_Auftrag_Uebernehmen(nr, auftrag), weiter, routine);
#include <functional>

#include "shipping/daten/datalieferscheinkunde.h"

// Shows the operations and answers whether the position goes on: after the
// booking dialog unless it was abandoned ("Abbrechen"), after the warning
// list on "Weiter" or when it was closed otherwise without abandoning it.
bool _Offene_Arbeitsgaenge_Zeigen(const T_OffeneArbeitsgaenge& Offene);

// While it lives, the service's open operations are shown by
// _Offene_Arbeitsgaenge_Zeigen; what was set before comes back afterwards.
class TOffeneArbeitsgaengeImFenster {
public:
    explicit TOffeneArbeitsgaengeImFenster(T_dataLieferscheinKunde* dienst);
    ~TOffeneArbeitsgaengeImFenster();
    TOffeneArbeitsgaengeImFenster(const TOffeneArbeitsgaengeImFenster&) = delete;
    TOffeneArbeitsgaengeImFenster& operator=(const TOffeneArbeitsgaengeImFenster&) = delete;

private:
    T_dataLieferscheinKunde* m_dienst;
    std::function<bool(const T_OffeneArbeitsgaenge&)> m_vorher;
};
