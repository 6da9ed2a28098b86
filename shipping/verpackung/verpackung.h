#pragma once
// Pure calculations of packing shared by the standard shipping order and the
// customer variant: how a quantity fills load carriers, which packages the
// take-over dialog offers, the whole-number quantity printed on a label and
// the keys of the packing-list tree.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mv::verpackung {

// One carrier of a split: its running number (1, 2, 3 ...) and what it holds.
struct Traeger
{
    int nr = 0;
    double menge = 0.0;
};

// Inner carriers holding parts: a quantity of 250 at 100 per carrier gives
// 100/100/50, 200 gives 100/100, 80 gives one carrier of 80. A quantity not
// above 0 counts as 0 (one empty carrier). A fill quantity not above 0 cannot
// be divided into: nullopt.
std::optional<QList<Traeger>> innereTraegerTeilen(double menge, double fuellmenge);

// Outer carriers holding inner carriers: five inner carriers at 2 per outer
// carrier give 2/2/1. A count not above 0 counts as 0. A fill of 0 (an
// alternative carrier without a registered fill) gives one carrier holding 0.
QList<Traeger> aeussereTraegerTeilen(int anzahlInnen, int fuellmenge);

// The choices of the package box: "01" ... the highest running number of the
// order, then the next one marked " (NEU)"; "01 (NEU)" alone in an empty
// order. The proposal is the new package.
struct PackstueckAuswahl
{
    QStringList eintraege;
    int vorschlag = 1;       // LFDNR of the proposed (new) package
    int vorschlagIndex = 0;  // its entry
};
PackstueckAuswahl packstueckAuswahl(int hoechsteLfdnr);

// The package's running number of an entry ("03", "04 (NEU)"): its first two
// characters; 0 when they are no number.
int lfdnrAusEintrag(const QString& eintrag);

// The quantity printed on a label: the sum of the packed quantities rounded
// to a whole number, half to the even neighbour (2.5 -> 2, 3.5 -> 4).
int etikettMenge(double summe);

// Keys of the packing-list tree: a row is identified by its kind, its level
// (0 for a package, 1.. for nested packaging units, the unit's level + 1 for
// a packed position) and its record number, so no record number or nesting
// depth can make two rows share a key.
enum class Knotenart { Packstueck, Packmittel, Position };
QString baumSchluessel(Knotenart art, int ebene, qint64 nummer);

} // namespace mv::verpackung
