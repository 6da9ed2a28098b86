#include "platform/vcl/application.h"

#include <QLocale>
#include <stdexcept>

#include "platform/vcl/screen.h"

namespace mv::vcl {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // the program speaks German whatever the system's language: calendars,
    // day and month names, numbers shown through the locale
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        handleException(e);
    } catch (...) {
        handleException(std::runtime_error("Unbekannter Fehler in der Ereignisbehandlung"));
    }
    return false;
}

} // namespace mv::vcl
