#pragma once
// Stock's side of ISeriennummern: the dialog TFSeriennummer_Edit.
#include "core/schnittstellen/seriennummern.h"

class TSeriennummern : public ISeriennummern {
public:
    void Seriennummern_Bearbeiten(const TSeriennummernZuordnung& Zuordnung, QWidget* Owner) override;
};
