#pragma once
// The hourglass for the time of a piece of work: set while the guard lives,
// restored on every way out (also after an exception). Without a graphical
// application (command-line tools, headless tests) it does nothing.
//
//     mv::vcl::WaitCursor wait;                 // or WaitCursor wait(Qt::BusyCursor)
//     …
//     wait.modal(dialog);                       // a modal form runs under the normal cursor
#include <Qt>

namespace mv::vcl {

class Form;

class WaitCursor {
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // shows the form modally under the normal cursor; the hourglass returns
    // after it (also when the form throws). The form's modal result.
    int modal(Form* form);
    // true while this guard holds the hourglass
    bool active() const { return m_active; }

private:
    void set();
    void restore();

    Qt::CursorShape m_shape;
    bool m_active = false;
};

} // namespace mv::vcl
