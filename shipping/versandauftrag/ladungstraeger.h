#pragma once
// The load carriers registered for an article (LADUNGSTRAEGER with the
// role of their type): the customer's own rows first, the default rows of
// customer "0" otherwise; and the take-over of an open position into
// carriers: one packaging unit per inner carrier holding its share, the
// outer carriers beside them, in a new or an existing package.
#include <QList>
#include <QString>
#include <optional>

struct TLadungstraeger {
    int Nummer = 0;
    int PalettenArt = 0;  // PALETTENART.NUMMER
    QString Bezeichnung, Bezeichnung2;
    double Fuellmenge = 0;
};

class T_dataVersandauftrag;

// the article's carrier of the role ("S" inner, "M" outer) for the
// customer, or for every customer
std::optional<TLadungstraeger> ladungstraegerErmitteln(T_dataVersandauftrag* dm, const QString& ArtikelNr,
                                                       const QString& KundenNr, const QString& Typ);

struct TLadungstraegerErgebnis {
    int Packstueck = -1;        // the package used
    int InnereTraeger = 0;      // units holding positions
    int AeussereTraeger = 0;    // outer units
    QString Fehler;             // empty when done
};

// Takes the quantity of the open position into carriers of the package with
// running number Lfdnr (a new package when the order has none of that
// number). Refused, with the reason in Fehler, when the article has no inner
// carrier or its fill quantity is 0.
TLadungstraegerErgebnis ladungstraegerUebernehmen(T_dataVersandauftrag* dm, int Versandauftrag, int OffenePosition,
                                                  int Lfdnr, double Menge, const QString& Verwendung);
