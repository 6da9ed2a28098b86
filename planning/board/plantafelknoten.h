#pragma once
// The planning board's chart: its design (rows per work centre, the bar
// layers, the colour maps "Farbe" and "FarbeNV", the histogram of the
// total load, the date line and the calendar "Kalender1"), the node record
// of an operation (33 fields separated by ";"), the colour code, the delays
// of the operations, the tooltip of a bar and the start of an operation
// taken over relative to a bar.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include "components/gantt/gantt.h"

namespace mv::db {
class DataSet;
class Field;
class MemoryDataSet;
}
class T_dataPlantafel;

// The fields of a board table by name, each looked up once (the fields of
// a table stay while it lives); a field reads the table's current row.
class TPlantafelZeile {
public:
    explicit TPlantafelZeile(const mv::db::DataSet& Tabelle) : m_tabelle(Tabelle) {}
    mv::db::Field& operator()(const char* Feld) const;

private:
    const mv::db::DataSet& m_tabelle;
    mutable QHash<QByteArray, mv::db::Field*> m_felder;
};

// the row of the chart an operation's bar lies in: its work centre's number,
// a blank and its name (field 1 of the node record)
QString Plantafel_Kostenstelle(const TPlantafelZeile& Zeile);

// the fields of a node record
namespace PlantafelFeld {
enum : int {
    ID = 0, Kostenstelle = 1, AuftragNr = 2, AuftragPos = 3, ArbgangNummer = 4, Arbgang = 5, Start = 6, Ende = 7,
    Dauer = 8, FertGrad = 9, Kalender = 10, NodeText = 11, FZeit = 12, RZeit = 13, Prioritaet = 14,
    StartRuesten = 15, StartFertigen = 16, Eingeplant = 17, SollMenge = 18, FertigMenge = 19, TeileID = 20,
    VerzugsStufe = 21, VerzugMinutenStueck = 22, VerzugMinutenGesamt = 23, VerzugProzent = 24,
    KostenstelleNummer = 25, Begonnen = 26, Prioritaet_Ausgabe = 27, Farbe = 28, TeileNummer = 29, InFertigung = 30,
    FertGrad_Int = 31, Erledigt = 32, Anzahl = 33
};
}

inline const QString Plantafel_Histogramm = QStringLiteral("Kostenstellen_Belegung_Gesamt");
inline const QString Plantafel_Kurve = QStringLiteral("Auslastung_Gesamt");

// the date-times of the node records
QString Plantafel_Datum(const QDateTime& T);
QDateTime Plantafel_Datum_Lesen(const QString& Text);

TGanttGestaltung Plantafel_Gestaltung();

// The record of the current row of `Zeile` (the board's operation table)
// with the node number and start; RZ and FZ take the minimum run times for
// 0, a target quantity of 0 gives the progress 0.
QString Plantafel_Knotensatz(const mv::db::DataSet& Zeile, int KnotenNr, const QDateTime& Start,
                             const T_dataPlantafel& E);
QString Plantafel_Knotensatz(const TPlantafelZeile& Zeile, int KnotenNr, const QDateTime& Start,
                             const T_dataPlantafel& E);
// the same record's fields, apart
QStringList Plantafel_Knotenfelder(const TPlantafelZeile& Zeile, int KnotenNr, const QDateTime& Start,
                                   const T_dataPlantafel& E);
// the progress in percent, two decimals (0 without a target quantity)
double Plantafel_Fortschritt(double IstMenge, double SollMenge);
// 40 done, 30/31/32 delay level 1/2/3, 25 in production, 10 not begun,
// 20 begun
int Plantafel_Farbcode(const mv::db::DataSet& Zeile);
int Plantafel_Farbcode(const TPlantafelZeile& Zeile);

// the delays of every row with actual and target quantity (the others keep
// theirs)
void Plantafel_Verzuege_Berechnen(mv::db::MemoryDataSet& T, const T_dataPlantafel& E);

// the tooltip lines of a bar
QString Plantafel_Tooltip(const TGanttKnoten& K);

// the start of an operation with set-up `rz` and production `fz` minutes
// taken over relative to a bar starting at `S` with duration `D` and set-up
// `R` minutes
enum class PlantafelBezug { Vor, Nach, GleicherStart, GleichesEnde, FertigenNachFertigen, RuestenBeiFertigen };
QDateTime Plantafel_Relativer_Start(PlantafelBezug Bezug, const QDateTime& S, double D, double R, double rz,
                                    double fz);
