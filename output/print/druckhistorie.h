#pragma once
// The output history of a window's print dialog.
#include <QString>

class TRavePrintDialog;

// Lets the print dialog write every output it archives as a row of the output
// history (through the report data module, when there is one). With a routine
// an error while writing is reported under it ("Fehler beim Schreiben der
// Druck-Historie!") and the print run goes on; without one the error reaches
// the dialog.
void druckhistorieAnbinden(TRavePrintDialog* Dialog, const QString& Routine = QString());

