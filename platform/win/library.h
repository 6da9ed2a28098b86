#pragma once
// Libraries the program loads at run time (dlopen, in place of LoadLibrary):
// converters and the modules that keep large libraries out of the start.
#include <QString>

namespace mv::win {

// Opens the library file path when it is set; else the copy of name beside
// the running program first, then the system's search by bare name. Null
// when it cannot be loaded (dlerror() says why).
void* loadProgramLibrary(const QString& name, const QString& path);

// The entry point entry of the module name (found as loadProgramLibrary
// finds it); null when the module cannot be loaded or lacks the entry, with
// the reason in reason. A module that has the entry stays loaded.
void* programModuleEntry(const QString& name, const QString& path, const char* entry, QString& reason);

} // namespace mv::win
