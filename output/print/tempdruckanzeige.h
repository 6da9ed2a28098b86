#pragma once
// How a window shows the answers of the print records (T_dataReport's
// _Selected_To_TempDruck and _TempDruck_Delete): a failure in the problem
// report under the routine's name, then the value the window goes on with.
//
//   m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(nummern));
//   rpd->OnEnding = [&](auto&) { _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId)); };
#include "core/data/ergebnis.h"

// the print id; 0 (nothing to print) when the rows could not be written
int _TempDruck_Id(const TErgebnis<int>& Ergebnis);
// true when the rows were deleted
bool _TempDruck_Geloescht(const TErgebnisBasis& Ergebnis);
