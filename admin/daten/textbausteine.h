#pragma once
// The header texts (VORSPANN) and footer texts (NACHSPAN) of the documents
// as their editors write them: a text saved, a new one numbered
// (VORSPANN_NEXTNUMMER; the footer generator GEN_NACHSPAN, skipping taken
// numbers), a text deleted.
// Each runs in a short transaction of its own on the main connection and is
// committed at once; a failure is rolled back and answered with the message
// the user reads (nothing is shown here).
#include <QString>

#include "core/data/ergebnis.h"

// Writes the text of the header text `Nummer`; 0 makes a new one. The
// number written (the new one for 0).
TErgebnis<int> _Vorspanntext_Speichern(int Nummer, const QString& Text);
// Deletes the header text.
TErgebnis<> _Vorspanntext_Loeschen(int Nummer);

// The same for a footer text.
TErgebnis<int> _Nachspanntext_Speichern(int Nummer, const QString& Text);
TErgebnis<> _Nachspanntext_Loeschen(int Nummer);
