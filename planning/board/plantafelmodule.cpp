/*
 * Counts the users of one shared settings module: each taking needs one release, since the object
 * is destroyed when the count falls to 0 and references to it then dangle.
 */
#include "planning/board/plantafelmodule.h"

#include <QDir>
#include <QFileInfo>

#include "core/globals.h"

namespace {

std::unique_ptr<T_dataPlantafel> moduleEinstellungen;
int moduleNutzer = 0;

} // namespace

T_dataPlantafel& Plantafel_Einstellungen_Nutzen(bool& Neu)
{
    Neu = !moduleEinstellungen;
    if (Neu) {
        // beside the settings file in use
        QString datei = Plantafel_Einstellungsdatei;
        if (datei.isEmpty() && !Ini_Datei.isEmpty())
            datei = QFileInfo(Ini_Datei).dir().filePath(QStringLiteral("Plantafel.ini"));
        moduleEinstellungen = std::make_unique<T_dataPlantafel>(datei);
    }
    ++moduleNutzer;
    return *moduleEinstellungen;
}

void Plantafel_Einstellungen_Freigeben()
{
    // A release without a user changes nothing; the count never falls below 0.
    if (moduleNutzer > 0 && --moduleNutzer == 0)
        moduleEinstellungen.reset();
}

int Plantafel_Einstellungen_Nutzer()
{
    return moduleNutzer;
}
