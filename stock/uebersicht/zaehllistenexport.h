#pragma once
// Copies the rows of a stock-level page into a stocktaking count list: a
// new list (head "Erstellt aus Lagerübersicht.") or an existing one. All
// checks come first; the head and every line are written in one
// transaction, so a failure leaves no half list.
#include <QList>
#include <QString>
#include <functional>

namespace mv::db {
class Transaction;
}

struct TZaehllistenZeile {
    int LagerortNr = 0;
    QString Lagerort;
    QString TeileNr;
    QString Bezeichnung;
    double Bestand = 0;
    int MehNr = 0;
    int ChargenNr = 0;
    // materials
    QString MatWerkst, MstFormat;
    double FormatX = 0, FormatY = 0, FormatZ = 0;
};

struct TZaehllistenExport {
    QString TeileArt = QStringLiteral("A");
    bool NeueListe = true;
    QString Titel;       // new list
    QString ListenNr;    // existing list, as typed
    bool ListeGeladen = false;
    int PersNr = -1;     // who creates the list
};

// The list number written to (above 0), or 0 with Meldung set: the
// information text of a refused export or the error of a failed one
// (nothing written). Fortschritt, when given, hears the number of lines
// written so far after each line.
int _Zaehlliste_Exportieren(mv::db::Transaction* t, const TZaehllistenExport& Export,
                            const QList<TZaehllistenZeile>& Zeilen, QString& Meldung,
                            const std::function<void(int)>& Fortschritt = {});
