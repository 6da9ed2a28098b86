#pragma once
// One row of USERFILTER: a filter a user saved for one filter box of a
// list or view. Every window with saved filters reads and writes these rows;
// the row's text (FILTERDATEN) is each box's own INI format.
#include <QDateTime>
#include <QString>

struct TGespeicherterFilter {
    int Nummer = 0;
    int PersId = 0;  // the owner; 0 for a public filter
    QString Filtername;
    QString Beschreibung;
    QString Filterdaten;
    QString Filtertyp;
    QDateTime Erstellt;
    bool Oeffentlich() const { return PersId == 0; }
    // name, type and owner: picking the row with this key again applies it
    // only when an item changed in between
    QString Schluessel() const { return Filtername + Filtertyp + QString::number(PersId); }
};
