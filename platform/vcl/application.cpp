#include "platform/vcl/application.h"

#include <QFont>
#include <QLocale>
#include <stdexcept>

#include "platform/vcl/screen.h"

namespace mv::vcl {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // the program speaks German whatever the system's language: calendars,
    // day and month names, numbers shown through the locale
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Glyphs fitted to the pixel grid: with the lighter hinting of the
    // desktop's default the marks of Ö and Ü reach two pixels above the
    // font's ascent at 9 pt, and a text sized to its line (a message box's
    // question, a label, a grid cell) showed "Ubernahme" for "Übernahme".
    QFont schrift = font();
    schrift.setHintingPreference(QFont::PreferFullHinting);
    setFont(schrift);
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
