// The packing-list tree of a shipping order, built from three statements
// (packages, packaging units, packed positions of the order) in memory.
#include <QHash>
#include <algorithm>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "shipping/daten/zeilen.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

using namespace datenzugriff;
using mv::verpackung::baumSchluessel;
using mv::verpackung::Knotenart;

namespace {

// Collects rows while walking the tree depth first, so a parent always stands before its children
// in the list. zeilen refers to the caller's list, which must outlive the builder, and both maps
// have to be filled before einheiten() is called.
struct Baumbauer {
    QList<TPacklistenZeile>& zeilen;
    QHash<int, QList<QVariantMap>> einheitenUnter;  // parent unit -> units
    QHash<int, QList<QVariantMap>> positionenIn;     // unit -> packed positions

    // Appends each unit of liste, then by recursion the units inside it with their contents, and
    // last the positions packed directly in it. The recursion ends where the map has no entry, as
    // value() then gives an empty list. For a box on a pallet the levels run: pallet 1, box 2, the
    // box's positions 3, then the pallet's own positions 2.
    void einheiten(const QList<QVariantMap>& liste, int ebene, const QString& elternId)
    {
        for (const QVariantMap& pm : liste) {
            const int nr = pm.value(QStringLiteral("NUMMER")).toInt();
            TPacklistenZeile z;
            z.Id = baumSchluessel(Knotenart::Packmittel, ebene, nr);
            z.PrevId = elternId;
            z.Baum = (pm.value(QStringLiteral("BEZEICHNUNG")).toString() + QLatin1Char(' ') +
                      pm.value(QStringLiteral("BEZEICHNUNG2")).toString());
            z.Typ = QStringLiteral("PACKMITTEL");
            z.Ebene = ebene;
            z.Werte = {{QStringLiteral("NUMMER"), nr},
                       {QStringLiteral("PACKMITTEL_OBERNUMMER"), pm.value(QStringLiteral("PACKMITTEL_OBERNUMMER"))},
                       {QStringLiteral("SORT"), pm.value(QStringLiteral("SORT_PACKMITTEL_ID"))},
                       {QStringLiteral("GEWICHT"), pm.value(QStringLiteral("GEWICHT"))},
                       {QStringLiteral("PALETTENART_NUMMER"), pm.value(QStringLiteral("PALETTENART_NUMMER"))}};
            const QString id = z.Id;
            zeilen << z;
            einheiten(einheitenUnter.value(nr), ebene + 1, id);
            for (const QVariantMap& p : positionenIn.value(nr)) {
                TPacklistenZeile pz;
                pz.Id = baumSchluessel(Knotenart::Position, ebene + 1, p.value(QStringLiteral("NUMMER")).toInt());
                pz.PrevId = id;
                // A null delivery-note number marks a position taken from an order; an empty but
                // non-null one still counts as a delivery-note position.
                pz.Baum = p.value(QStringLiteral("LIEFERSCHEINNR")).isNull() ? QStringLiteral("Auftragsposition")
                                                                             : QStringLiteral("Lieferscheinposition");
                pz.Typ = QStringLiteral("POSITION");
                pz.Ebene = ebene + 1;
                pz.Werte = p;
                zeilen << pz;
            }
        }
    }
};

} // namespace

// Reads the flat rows of the order first, groups them by parent in memory and then lets Baumbauer
// write one subtree per package, in the order of LFDNR. A number of zero or below gives an empty
// list without a database access.
QList<TPacklistenZeile> T_dataVersandauftrag::_Packliste_Fuellen(int Versandauftrag)
{
    QList<TPacklistenZeile> zeilen;
    if (Versandauftrag <= 0)
        return zeilen;
    const QVariantMap auftrag{{QStringLiteral("V"), Versandauftrag}};
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const auto pakete = lieferschein_intern::zeilenLesen(
        ta_View,
        QStringLiteral("select NUMMER, LFDNR, BRUTTOGEWICHT_PACKSTUECK, NETTOGEWICHT_ARTIKEL_GESAMT, "
                       "NETTOGEWICHT_PACKMITTEL_GESAMT, BRUTTOGEWICHT_PACKSTUECK_AUTO from VERSANDAUF_PACKSTUECK "
                       "where VERSANDAUFTRAG_NUMMER = :V order by LFDNR"),
        auftrag);
    // The left join keeps a unit whose packaging type is not found; coalesce gives it empty names,
    // so its tree text is a single blank instead of the row being lost.
    const auto einheiten = lieferschein_intern::zeilenLesen(
        ta_View,
        QStringLiteral("select pm.NUMMER, pm.PACKSTUECK_NUMMER, pm.PACKMITTEL_OBERNUMMER, pm.SORT_PACKMITTEL_ID, "
                       "pm.GEWICHT, pm.PALETTENART_NUMMER, coalesce(pa.BEZEICHNUNG, '') as BEZEICHNUNG, "
                       "coalesce(pa.BEZEICHNUNG2, '') as BEZEICHNUNG2 from VERSANDAUF_PACKMITTEL pm left join "
                       "PALETTENART pa on pa.NUMMER = pm.PALETTENART_NUMMER where pm.VERSANDAUFTRAG_NUMMER = :V "
                       "order by pm.SORT_PACKMITTEL_ID, pm.NUMMER"),
        auftrag);
    // VERSANDAUFTRAG_GRUPPEN_NUMMER holds the package's number, not the order's, so the order is
    // reached only through the join to the package.
    const auto positionen = lieferschein_intern::zeilenLesen(
        ta_View,
        QStringLiteral("select p.NUMMER, p.PACKMITTEL_NUMMER, p.ARTIKELNR, p.ARTIKELBEZ, p.AENDERUNGSINDEX, p.AUFTRAGNR, "
                       "p.AUFTRAGPOS, p.LIEFERSCHEINNR, p.LIEFERSCHEINPOS, p.MENGE, p.GEWICHT, p.BESTELLNR, "
                       "p.VDA_VERWENDUNG_ART from VERSANDAUF_POS p join VERSANDAUF_PACKSTUECK ps on "
                       "ps.NUMMER = p.VERSANDAUFTRAG_GRUPPEN_NUMMER where ps.VERSANDAUFTRAG_NUMMER = :V "
                       "order by p.LIEFERSCHEINNR, p.LIEFERSCHEINPOS, p.NUMMER"),
        auftrag);
    ta.festschreiben();

    Baumbauer b{zeilen, {}, {}};
    QHash<int, QList<QVariantMap>> obersteIn;  // package -> units without parent
    for (const QVariantMap& pm : einheiten) {
        // The two maps have different keys: a unit with a null parent is filed under its package
        // number, a nested one under its parent's unit number. Appending keeps the sort order of
        // the statement among siblings.
        const QVariant ober = pm.value(QStringLiteral("PACKMITTEL_OBERNUMMER"));
        if (ober.isNull())
            obersteIn[pm.value(QStringLiteral("PACKSTUECK_NUMMER")).toInt()] << pm;
        else
            b.einheitenUnter[ober.toInt()] << pm;
    }
    for (const QVariantMap& p : positionen)
        b.positionenIn[p.value(QStringLiteral("PACKMITTEL_NUMMER")).toInt()] << p;

    for (const QVariantMap& ps : pakete) {
        const int nr = ps.value(QStringLiteral("NUMMER")).toInt();
        TPacklistenZeile z;
        z.Id = baumSchluessel(Knotenart::Packstueck, 0, nr);
        z.Baum = QStringLiteral("Packstück: ") + ps.value(QStringLiteral("LFDNR")).toString();
        z.Typ = QStringLiteral("PACKSTÜCK");
        z.Werte = ps;
        z.Werte.insert(QStringLiteral("PACKSTUECK_INDEX"), _Packstueck_Index(nr, Versandauftrag, -1));
        zeilen << z;
        // Packages are level 0, so their outermost units start at level 1 with the package's key
        // as parent.
        b.einheiten(obersteIn.value(nr), 1, z.Id);
    }
    return zeilen;
}
