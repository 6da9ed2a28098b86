#pragma once
// The head fields of the shipping windows: a caption with the label that
// shows the value, and the red "Gelöscht!" mark of a deleted order.
#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QWidget;

namespace versandauftrag_fenster {

// the caption at (Zeile, Spalte) of the grid and the empty value label
// named Name beside it; the value label
QLabel* kopfFeld(QWidget* Eltern, QGridLayout* Raster, int Zeile, int Spalte, const QString& Titel, const char* Name);

// the mark "Gelöscht!" (lbl_Geloescht, red, hidden at first); its context
// menu "'Gelöscht'-Kennzeichnung aufheben" runs Aufheben
QLabel* geloeschtMarke(QWidget* Eltern, std::function<void()> Aufheben);

} // namespace versandauftrag_fenster
