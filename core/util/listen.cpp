/*
 * Walks a dataset from the first to the last record and turns two fields of each record into one
 * tab-separated line; both public functions share that walk and differ in the line put in front.
 */
#include "core/util/listen.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace {

int fuellen(QStringList& liste, mv::db::Field& textFeld, mv::db::Field& nummerFeld)
{
    // Only this dataset is moved, so nummerFeld has to belong to it too for its value to follow.
    mv::db::DataSet* ds = textFeld.dataSet();
    if (!ds)
        return 0;
    int anzahl = 0;
    ds->disableControls();
    try {
        ds->first();
        while (!ds->eof()) {
            liste << textFeld.displayText() + QLatin1Char('\t') + nummerFeld.displayText();
            ++anzahl;
            ds->next();
        }
    } catch (...) {
        // Without this an exception would leave the controls disabled; lines already added stay in
        // the list.
        ds->enableControls();
        throw;
    }
    ds->enableControls();
    return anzahl;
}

} // namespace

int _Liste_Fuellen(QStringList& liste, mv::db::Field& textFeld, mv::db::Field& nummerFeld, bool leeren)
{
    if (leeren)
        liste.clear();
    return fuellen(liste, textFeld, nummerFeld);
}

int _Liste_Fuellen_Mit_Eintrag(QStringList& liste, mv::db::Field& textFeld, mv::db::Field& nummerFeld,
                               const QString& ersterText, const QString& ersterWert, bool leeren)
{
    if (leeren)
        liste.clear();
    liste << ersterText + QLatin1Char('\t') + ersterWert;
    return 1 + fuellen(liste, textFeld, nummerFeld);
}
