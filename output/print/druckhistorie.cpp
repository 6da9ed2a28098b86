/*
 * Puts a handler on the dialog's OnHistorieAppend that passes the values of an output on to
 * _dataReport. The handler keeps its own copy of Routine, because it runs after
 * druckhistorieAnbinden has returned. Dialog must not be null.
 */
#include "output/print/druckhistorie.h"

#include "core/forms/ergebnisanzeige.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"

void druckhistorieAnbinden(TRavePrintDialog* Dialog, const QString& Routine)
{
    Dialog->OnHistorieAppend = [Routine](QObject*, int nr, const QString& ausgabe, const QString& datei,
                                         const QString& art, const QString& satz, const QString& bearbeiter,
                                         const QString& mail, const QString& ziel) {
        // Looked up at each call, so the data module may be created after the binding; without it
        // the output leaves no row.
        if (!_dataReport)
            return;
        if (Routine.isEmpty()) {
            _dataReport->_Druckhistorie_Schreiben(nr, ausgabe, datei, art, satz, bearbeiter, mail, ziel);
            return;
        }
        try {
            _dataReport->_Druckhistorie_Schreiben(nr, ausgabe, datei, art, satz, bearbeiter, mail, ziel);
        } catch (const std::exception& ex) {
            // the print dialog's step: the window's side shows it
            _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der Druck-Historie!"), ex), Routine);
        }
    };
}
