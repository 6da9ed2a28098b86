#pragma once
// The tasks' side of IAufgaben: the program-wide tasks module T_dataAufg
// and its task editor.
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"
#include "core/schnittstellen/aufgaben.h"

class TAufgaben : public IAufgaben {
public:
    // Where the tasks tell what went wrong in a call of another area (the
    // interface gives a plain number or flag, no window waits for the
    // answer): the tasks module's routine and its answer. The task windows'
    // registration installs the program's problem report; unset, as in a
    // test without a screen, nobody is told.
    using TMeldung = std::function<void(const QString& Routine, const TErgebnisBasis& Ergebnis)>;
    static TMeldung& _Meldeweg()
    {
        static TMeldung m;
        return m;
    }

    int Aufgabe_Anlegen(const TAufgabenVorgabe& Aufgabe) override;
    void Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe& Vorgabe, const QString& Caption) override;
    bool Aufgabe_Bearbeiten(int AufgabeNr, const QString& Caption) override;
    bool Aufgabe_Loeschen(int AufgabeNr) override;
    void Aufgaben_Anzeigen(int BetreffKz, const QString& BetreffText) override;
    std::optional<TAufgabenZahlen> Aufgaben_Summen(const QString& Benutzer, const QDateTime& BisUnerledigt,
                                                   const QDateTime& BisErinnern) override;
};
