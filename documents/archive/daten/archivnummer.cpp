/*
 * Takes the number from Vorgabe when it is set, otherwise from _dataGlobal; a negative answer or a
 * missing _dataGlobal gives Abgebrochen, while 0 counts.
 */
#include "documents/archive/daten/archivnummer.h"

#include "core/data/dataglobal.h"
#include "core/globals.h"

namespace archivnummer {

TErgebnis<int> naechste(const std::function<int()>& Vorgabe)
{
    if (Vorgabe) {
        const int n = Vorgabe();
        if (n < 0)
            return TErgebnis<>::Abgebrochen();
        return n;
    }
    if (!_dataGlobal)
        return TErgebnis<>::Abgebrochen();
    return _dataGlobal->_Get_DMS_DokNummer();
}

}  // namespace archivnummer
