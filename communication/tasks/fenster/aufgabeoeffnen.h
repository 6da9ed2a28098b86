#pragma once
// Opening the task windows by name: the task editor (TFAufgabeDetail) for
// one task, modal, and the task list (TFAufgaben) filtered to one subject.
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

class T_dataAufg;

// The task windows as they are set up after being made (the windows
// implement these):
// the task editor takes the values of a new task before it is shown
// (TFAufgabeDetail),
class IAufgabeVorbelegung {
public:
    virtual ~IAufgabeVorbelegung() = default;
    virtual void _Vorbelegen(const QVariantMap& Werte) = 0;
};
// the task list shows one subject's tasks (TFAufgaben).
class IAufgabenBetreffFilter {
public:
    virtual ~IAufgabenBetreffFilter() = default;
    virtual void _Betreff_Filtern(int BetreffKz, const QString& BetreffText) = 0;
};

// The task editor for one task, modal: Nummer −1 a new task prefilled from
// Art, Betreff_KZ, Betreff_Text, Termin, Kundenname (Aufgabe_KZ 4 unless
// given), with Caption and Hinweis. False when the task is gone or the
// editor is not offered (the launcher's "nicht enthalten"); the error when
// the task could not be read.
TErgebnis<bool> _Aufgabe_Oeffnen(T_dataAufg& Aufgaben, int AufgabeNr, const QVariantMap& Werte);
// the open task list, else a new one, filtered to one subject
void _Aufgaben_Anzeigen(int BetreffKz, const QString& BetreffText);
