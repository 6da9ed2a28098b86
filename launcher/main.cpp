// The launcher: the start program users run on their workstations. It shows
// the login list and starts the main program with the chosen user's login.
#include <QApplication>

#include "launcher/hauptform.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/text/localzone.h"

int main(int argc, char* argv[])
{
    mv::text::pinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moltrevo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Moltrevo"));

    QStringList parameter = QApplication::arguments();
    parameter.removeFirst();
    auto* fenster = mv::vcl::createForm<mv::launcher::TFHaupt>(parameter);
    mv::vcl::Screen::instance().setMainForm(fenster);
    fenster->show();
    const int ergebnis = app.exec();
    if (!fenster->isReleased())
        fenster->free();
    return ergebnis;
}
