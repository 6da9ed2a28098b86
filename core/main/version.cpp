/*
 * Gives the version record its schema number, replacing the header's 0.
 */
#include "core/main/version.h"

T_dataVersion::T_dataVersion(QObject* owner) : QObject(owner), Versionsnummer(MV_SCHEMA_LEVEL)
{
    setObjectName(QStringLiteral("dataVersion"));
}
