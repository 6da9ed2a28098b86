#pragma once
// The distribution of a nesting job's LST parts to customer orders: the
// lines found for the parts' programmes (one per part number, order and
// position, with the quantity to produce the user may change) and the parts
// no open order was found for.
#include <QDateTime>
#include <QList>
#include <QString>

namespace tops {

struct TVerteilZeile {
    int AuftragNr = 0;
    int AufPos = 0;
    QString TeileNr;
    QString TeileBez;
    bool Geliefert = false;
    double Menge = 0;    // from the LST file
    double MengeUen = 0; // to produce for the order position
    bool Uebernehmen = true;
    QString Programm;
    int KostResNr = 0;
    QString TrumpfMatId;
    QDateTime Termin;
    int Kostenstelle = 0;
    int TeileId = 0;
    QString TeileMass;
    QString GeoFile;
};

struct TNichtVerteilt {
    QString TeileNr;
    QString TeileBez;
    double Menge = 0;
};

struct TVerteilung {
    QList<TVerteilZeile> Zeilen;
    QList<TNichtVerteilt> NichtVerteilt;
};

// Sums the lines found per part row (in search order) into one line per part
// number, order and position: the LST quantities added, the quantity to
// produce the sum, marked for taking over. Sorted by part, order, position.
QList<TVerteilZeile> _Verteilung_Zusammenfassen(QList<TVerteilZeile> Suche);

// The shares of a job's positions summed (machine time and sheet area, in
// per cent): off when either lies below 98 or above 102.
struct TAnteilSummen {
    double Material = 0;
    double Zeit = 0;
    bool Abweichend() const;
};

} // namespace tops
