#pragma once
// The program's side of the archive module for callers that show nothing
// themselves: what the module cannot do is shown as the window kit shows a
// service's answer, a check-in asks for the index data in the window
// "Dokumenten-Indexierung" (TFDMS_DokIndexierung), and the
// module's routines that show something (group master, cases, archiving
// dialog, version note and versions) open their windows here.
// Installed when the archive windows are registered.
namespace mv::vcl {
class Form;
}

void Archiv_Ansprache_Einrichten();

// the archiving dialog for loose files the module's routine opened last
// (null when none is alive)
mv::vcl::Form* Archiv_Archivierdialog();
