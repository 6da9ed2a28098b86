#pragma once
// The tasks' side of IAufgaben: the program-wide tasks module T_dataAufg
// and its task editor.
#include "core/schnittstellen/aufgaben.h"

class TAufgaben : public IAufgaben {
public:
    int Aufgabe_Anlegen(const TAufgabenVorgabe& Aufgabe) override;
    void Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe& Vorgabe, const QString& Caption) override;
    bool Aufgabe_Bearbeiten(int AufgabeNr, const QString& Caption) override;
    bool Aufgabe_Loeschen(int AufgabeNr) override;
    void Aufgaben_Anzeigen(int BetreffKz, const QString& BetreffText) override;
    std::optional<TAufgabenZahlen> Aufgaben_Summen(const QString& Benutzer, const QDateTime& BisUnerledigt,
                                                   const QDateTime& BisErinnern) override;
};
