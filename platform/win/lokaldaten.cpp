/*
 * Builds the path of the program's folder below the user's generic data location, without creating
 * the folder.
 */
#include "platform/win/lokaldaten.h"

#include <QStandardPaths>

namespace mv::win {

QString localDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.trimmed().isEmpty())
        base = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).value(0);
    return base + QStringLiteral("/moltrevo");
}

} // namespace mv::win
