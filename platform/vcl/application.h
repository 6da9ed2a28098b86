#pragma once
// The program's application object: the message loop of the main program.
// An error that escapes an event handler (a click, a timer, a deferred call,
// a paint) never ends the program: it goes to handleException (the main
// window's problem report once the program installed it) and the loop goes
// on with the next event. Its locale is German (calendars, day and month
// names), whatever the system's language; its font is fully hinted, so the
// marks of capitals (Ä, Ö, Ü) stay inside the line they are drawn in.
#include <QApplication>

namespace mv::vcl {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace mv::vcl
