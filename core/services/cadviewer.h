#pragma once
// The drawing viewer that _dataGlobal._CADViewer_Erzeugen places on a
// panel. The program has no viewer of its own; an area that brings one
// installs its factory. Without one the viewer counts as not supported on
// this system.
#include <functional>

class QWidget;

// creates the viewer control (owner form, parent panel); may throw
using CADViewerFabrik = std::function<QWidget*(QWidget* Form, QWidget* Panel)>;
void _CADViewer_Fabrik_Setzen(CADViewerFabrik Fabrik);
