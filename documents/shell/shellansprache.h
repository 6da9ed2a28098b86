#pragma once
// The program's side of the shell services module: a failed start is shown
// in an error box. Installed when the module is registered.
void Shell_Ansprache_Einrichten();
