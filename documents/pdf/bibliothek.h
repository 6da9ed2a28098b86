#pragma once
// Libraries the program loads at run time (dlopen).
#include <QString>

// Opens the library file Pfad when it is set; else the copy of Name beside
// the running program first, then the system's search by bare name. Null
// when it cannot be loaded (dlerror() says why).
void* programmBibliothekLaden(const QString& Name, const QString& Pfad);
