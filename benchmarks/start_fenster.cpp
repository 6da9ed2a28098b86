// The yardstick of the start benchmark: a trivial Qt Widgets main window of
// the program's size, built with the same Qt. It writes "bereit" to its
// standard output when its window is painted for the first time (as the
// program does under MOLTREVO_QUIT_AFTER_START) and closes right after.
#include <QApplication>

#include "start_erstesbild.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return start_bench::fensterZeigen();
}
