#pragma once
// The search of the material list (TFMatlist): the statement built from
// the filter controls in a fixed order, every typed or picked value bound
// as a parameter, and the name of its CSV export.
#include <QDateTime>
#include <QList>
#include <QString>

#include "articles/artikelform/artikelsuche.h"

struct TMaterialFilter {
    bool NurAktive = true;
    int LiefNr = 0;
    // the chosen group with all groups below it (empty: none)
    QList<int> Gruppen;
    QString MaterialNr;
    QString Bezeichnung;
    QString Werkstoff;
    QString TrumpfNr;
    double FormatX = 0;
    double FormatY = 0;
    double FormatZ = 0;
    // "Genau dieses Format" (true) or "Ein X,Y-Format in der Tafel"
    bool GenauesFormat = true;
    // 0 "Standardformate", 1 "Reste", 2 "Standardformate u. Reste"
    int Formatart = 2;
    bool MitBestand = false;
    bool FreierBestand = false;
    QString Formatbezeichnung;
    // 0 "Materialnummer", 1 "Materialbezeichnung", 2 "Werkstoff",
    // 3 "Z-Format", 4 "Erfassung"
    int Sortierfeld = 0;
    bool Absteigend = true;
};

TSqlAbfrage Materialsuche_Sql(const TMaterialFilter& Filter);

// a number typed into a format field: 0 when it is none (German or
// plain decimal separator)
double Materialsuche_Zahl(const QString& Text, bool* Ok = nullptr);

// "Materialliste_" + ddMMyy_hhmmss (no file extension)
QString Materialliste_Dateiname(const QDateTime& Zeit);
