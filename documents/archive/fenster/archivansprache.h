#pragma once
// The program's side of the archive module for callers that show nothing
// themselves: what the module cannot do is shown as the window kit shows a
// service's answer, and a check-in asks for the index data in the window
// "Dokumenten-Indexierung" (TFDMS_DokIndexierung, reached by name).
// Installed when the archive windows are registered.
void Archiv_Ansprache_Einrichten();
