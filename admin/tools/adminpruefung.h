#pragma once
// The windows of the administration area check the administrator mode
// themselves when they are created (the main menu is not the only way to
// open them): without it they say "Sie haben nicht die erforderliche
// Berechtigung !" and close again.
namespace mv::vcl {
class Form;
}

// true when the administrator mode is on; otherwise the message is shown,
// the window is closed and false given
bool _Adminbereich_Pruefen(mv::vcl::Form* Fenster);
