#pragma once
// TFSystemEinstellungEreignisse: the page "Konfiguration - Ereignisse und
// Reaktionen" of the system settings. It stores nothing itself; its button
// opens the event definitions (TFEreignisDef) as a window of their own.
#include "core/forms/quorform_mv.h"

class QPushButton;

class TFSystemEinstellungEreignisse : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSystemEinstellungEreignisse")
public:
    Q_INVOKABLE explicit TFSystemEinstellungEreignisse(QWidget* owner = nullptr);

    Q_INVOKABLE void AdvGlowBtn_DefClick();

    QPushButton* AdvGlowBtn_Def;
};
