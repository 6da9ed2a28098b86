#pragma once
// The drawings of a production-papers print run: one TEMP_DRUCK_ZEICHNUNG
// row per printable drawing (DRUCKEN_FA "J") of the articles of the marked
// positions, keyed by the run's print id, so that two runs of one user
// never clear each other's rows; the run deletes its rows again at its end.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

class QWidget;

namespace auftragaufpos {

struct TZeichnungsPosition {
    QString ArtikelNr;
    QString ArtikelBez;
};

// Turns a drawing file into a printable picture file (n: running number of
// the run); empty when the file cannot be read. No converter: no drawings.
using Zeichnungswandler = std::function<QString(const QString& Datei, int n)>;

// The converter of the program's drawing viewer (created through
// _dataGlobal._CADViewer_Erzeugen): loads the drawing and saves it as the
// picture "DruckDXF<n>.png" in the user's folder (the temporary folder when
// the user has none). Empty when this system has no drawing viewer.
Zeichnungswandler _Zeichnungswandler_Viewer(QWidget* Form);
// size of the drawing pictures of the papers: A4 landscape at 150 dpi
inline constexpr int Zeichnungsbild_Breite = 1754;
inline constexpr int Zeichnungsbild_Hoehe = 1240;

// Writes the rows of the run; the number of rows, Fehler when they could not
// be written (none is left).
TErgebnis<int> _Zeichnungen_Vorbereiten(int DruckID, int UserNr, int AuftragNr,
                                        const QList<TZeichnungsPosition>& Positionen, const Zeichnungswandler& Wandler);
// The reports of the printable drawings (DRUCKEN_FA "J") of the positions'
// articles as print-dialog entries "REPORTNAME;9", as often as they occur;
// documents without a report name offer none; Fehler when they cannot be read.
TErgebnis<QStringList> _Zeichnungsberichte(const QList<TZeichnungsPosition>& Positionen);
// Deletes the rows of the run; Fehler when they could not be deleted.
TErgebnis<> _Zeichnungen_Loeschen(int DruckID);

} // namespace auftragaufpos
