#pragma once
// The program's folder below the user's local data (the local application
// data of Windows).
#include <QString>

namespace mv::win {

// "moltrevo" below $XDG_DATA_HOME (~/.local/share): the one folder of this
// user's local files, spelt as ./scripts/run.sh spells the demo
// installation's folder beside it.
QString localDataFolder();

} // namespace mv::win
