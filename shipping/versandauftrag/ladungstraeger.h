#pragma once
// The load carriers registered for an article (LADUNGSTRAEGER with the
// role of their type): the customer's own rows first, the default rows of
// customer "0" otherwise; and the take-over of an open position into
// carriers: one packaging unit per inner carrier holding its share, the
// outer carriers beside them, in a new or an existing package.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/ergebnis.h"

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
    QString Detail;             // the database's message behind a failure
};

// One inner carrier of a take-over: its type and what it holds, with the
// VDA usage key of the packed row.
struct TInnererTraeger {
    int PalettenArt = 0;
    double Menge = 0;
    QString Verwendung = QStringLiteral(" ");
};

// Packs the open position into the package (its NUMMER): one packaging unit
// (sort 0, no parent) per inner carrier holding its quantity, then one unit
// (sort 1) per outer carrier type given. A database error ends the
// take-over with its message (Fehler, Detail) for the window to report;
// the rows done so far stay.
TLadungstraegerErgebnis ladungstraegerPacken(T_dataVersandauftrag* dm, int Versandauftrag, int OffenePosition,
                                             int Packstueck, const QList<TInnererTraeger>& Innen,
                                             const QList<int>& AeussereArten);

// The VDA transport data of a shipping order (VERSANDAUF).
struct TTransportDaten {
    QString Frachtfuehrer;   // the carrier's text "name TAB number"
    QDateTime Uebergabe;     // freight hand-over
    QString PartnerNr;
    QString MittelSchluessel;  // "01", "02" ...
    QString MittelNr;
};
// Each routine below answers a database error as Fehler with the message
// for the user; the window shows it.
// the data read into Daten: false when the order does not exist
TErgebnis<bool> transportDatenLesen(T_dataVersandauftrag* dm, int Versandauftrag, TTransportDaten& Daten);
// writes the five columns
TErgebnis<> transportDatenSpeichern(T_dataVersandauftrag* dm, int Versandauftrag, const TTransportDaten& Daten);

// the forwarding agents with VDA transport data, "name TAB number", by name
TErgebnis<QStringList> vdaSpeditionen(T_dataVersandauftrag* dm);
// NUMMER, NAME, VDA_TRANS_PARTNER_NR, VDA_TRANS_MITTEL_SCHLUESSEL,
// VDA_TRANS_MITTEL_NUMMER of one agent (empty when unknown)
TErgebnis<QVariantMap> vdaSpedition(T_dataVersandauftrag* dm, int Nummer);
// the VDA usage keys, "text TAB number" by number; the text begins with the key
TErgebnis<QStringList> vdaVerwendungsschluessel(T_dataVersandauftrag* dm);
// the load-carrier types that can hold carriers (LADUNGSTRAEGER_TYP "B" or
// "M"), by name: NUMMER, BEZEICHNUNG, BEZEICHNUNG2
TErgebnis<QList<QVariantMap>> alternativeTraegerArten(T_dataVersandauftrag* dm);
// the picture of the load-carrier type of that name (empty when none)
TErgebnis<QByteArray> traegerBild(T_dataVersandauftrag* dm, const QString& Bezeichnung);

// Takes the quantity of the open position into carriers of the package with
// running number Lfdnr (a new package when the order has none of that
// number). Refused, with the reason in Fehler, when the article has no inner
// carrier or its fill quantity is 0.
TLadungstraegerErgebnis ladungstraegerUebernehmen(T_dataVersandauftrag* dm, int Versandauftrag, int OffenePosition,
                                                  int Lfdnr, double Menge, const QString& Verwendung);
