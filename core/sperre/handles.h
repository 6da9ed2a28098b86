#pragma once
// The identities a record lock carries besides the user: the program
// instance and the window that holds it. Numbers of our own: the program
// instance is the process id, a window gets a number of its own the first
// time it is asked for (stable for the window's life, unique in the process).
class QObject;

// the process id of this program run
int _Application_Handle();
// the number of a window (any QObject); 0 for nullptr
int _Form_Handle(QObject* fenster);
