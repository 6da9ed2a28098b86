// moltrevo-db: creates, fills with the demo firm and upgrades a Moltrevo database.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "platform/text/localzone.h"
#include "schema/tool/tool.h"

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return mv::schema::runTool(app.arguments().mid(1), out, err);
}
