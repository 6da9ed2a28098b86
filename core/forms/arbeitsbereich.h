#pragma once
// Whether a window in the work area would need more height than the work
// area offers: its content measured anew, with the sub-window's title bar
// and frame. A window that folds parts of itself on a short screen asks it
// when it is placed.
namespace mv::vcl {
class Form;
}

// false when the form is not shown in a visible work area
bool zuWenigRaum(mv::vcl::Form& Fenster);
