// Taking a shipping order's packages, packaging units and packed positions
// into a forwarding-agent order.
#include <QHash>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "shipping/daten/zeilen.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"

using namespace datenzugriff;

// Gives the gross weight of one package, but only where BRUTTOGEWICHT_PACKSTUECK_AUTO is 'N'.
// _SpedAuf_Get_VersandAuf_Pos reads a result of 0 as "no such weight" and then falls back to the
// weights of the units and positions.
TErgebnis<double> T_dataSpeditionsauftrag::_VERSANDAUF_PACKSTUECK_Gewicht(int Versandauftrag, int Packstueck)
{
    if (Versandauftrag == -1)
        return 0.0;
    double gewicht = 0;
    // The lambda writes into gewicht by reference, so the value outlives the transaction block. r
    // carries only success or failure.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Prüfen des Bruttogewicht des Packstückes."), [&] {
                        gewicht = wert(ta_View,
                                       QStringLiteral("select p.BRUTTOGEWICHT_PACKSTUECK from VERSANDAUF_PACKSTUECK p "
                                                      "where p.VERSANDAUFTRAG_NUMMER = :VersandAufNr and p.NUMMER = "
                                                      ":PackStueckNr and p.BRUTTOGEWICHT_PACKSTUECK_AUTO ='N'"),
                                       {{QStringLiteral("VersandAufNr"), Versandauftrag},
                                        {QStringLiteral("PackStueckNr"), Packstueck}})
                                      .toDouble();
                    });
    if (!r)
        return r;
    return gewicht;
}

// Tells whether a delivery note position already stands in a forwarding order linked to this
// shipping order through VERSANDAUF_SPEDAUF. The link may lead to several forwarding orders, and a
// hit in one of them is enough.
TErgebnis<bool> T_dataSpeditionsauftrag::_Position_Verbucht(int Versandauftrag, int LieferscheinNr, int LieferscheinPos)
{
    if (Versandauftrag == -1)
        return false;
    bool verbucht = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Problem beim Prüfen."), [&] {
                        verbucht = wert(ta_View,
                                        QStringLiteral("select count(*) from VERSANDAUF_SPEDAUF vs join SPEDAUF_POS sp on "
                                                       "sp.SPEDITIONSAUFTRAG_NUMMER = vs.SPEDAUF_NUMMER where "
                                                       "vs.VERSANDAUF_NUMMER = :VERSANDAUF_NUMMER and sp.LIEFERSCHEINNR = "
                                                       ":LIEFERSCHEINNR and sp.LIEFERSCHEINPOS = :LIEFERSCHEINPOS"),
                                        {{QStringLiteral("VERSANDAUF_NUMMER"), Versandauftrag},
                                         {QStringLiteral("LIEFERSCHEINNR"), LieferscheinNr},
                                         {QStringLiteral("LIEFERSCHEINPOS"), LieferscheinPos}})
                                       .toInt() > 0;
                    });
    // An error is passed on as an error and not as false, which would read as "not booked yet".
    if (!r)
        return r;
    return verbucht;
}

// Flattens the tree of packages, packaging units and positions into one list of rows for display
// and selection. The tree is read first in one block. The rows are then built in a second pass
// that asks _VERSANDAUF_PACKSTUECK_Gewicht and _Position_Verbucht, both of which run on ta_View
// themselves and so are called after the block has ended. A shipping order without packages gives
// an empty list as a success, which differs from Abgebrochen.
TErgebnis<QList<QVariantMap>> T_dataSpeditionsauftrag::_SpedAuf_Get_VersandAuf_Pos(int Versandauftrag)
{
    QList<QVariantMap> Zeilen;
    if (Versandauftrag <= 0)
        return TErgebnis<>::Abgebrochen();
    // One package as read. positionen is keyed by the packaging unit's number, so the second pass
    // can find a unit's positions without another query.
    struct Paket {
        int nummer;
        double gewicht;
        QList<QVariantMap> einheiten;
        QHash<int, QList<QVariantMap>> positionen;
    };
    QList<Paket> pakete;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ausführen der Abfrage (Versandauftragspositionen ermitteln)"), [&] {
            // The block starts from an empty list, so running it again could not double the
            // packages.
            pakete.clear();
            for (const QVariantMap& p : lieferschein_intern::zeilenLesen(
                     ta_View,
                     QStringLiteral("select NUMMER, VERSANDAUFTRAG_NUMMER from VERSANDAUF_PACKSTUECK Where "
                                    "VERSANDAUFTRAG_NUMMER =:VersandAuftrag_Nummer Order By NUMMER"),
                     {{QStringLiteral("VersandAuftrag_Nummer"), Versandauftrag}})) {
                // The weight stays 0 here and is set in the second pass.
                Paket pk{p.value(QStringLiteral("NUMMER")).toInt(), 0, {}, {}};
                const QVariantMap werte{{QStringLiteral("V"), Versandauftrag}, {QStringLiteral("P"), pk.nummer}};
                pk.einheiten = lieferschein_intern::zeilenLesen(
                    ta_View,
                    QStringLiteral("select Vp.GEWICHT, Vp.NUMMER, Pa.BEZEICHNUNG from VERSANDAUF_PACKMITTEL Vp left outer "
                                   "join PALETTENART Pa on (Pa.NUMMER = Vp.PALETTENART_NUMMER) Where "
                                   "Vp.VERSANDAUFTRAG_NUMMER = :V and Vp.PACKSTUECK_NUMMER = :P order by Vp.NUMMER"),
                    werte);
                // One query fetches the positions of the whole package, and the loop sorts them
                // into lists by PACKMITTEL_NUMMER. Appending keeps the query's order by delivery
                // note and position within each list.
                for (const QVariantMap& pos : lieferschein_intern::zeilenLesen(
                         ta_View,
                         QStringLiteral("select vp.NUMMER, vp.PACKMITTEL_NUMMER, vp.ARTIKELNR, vp.ARTIKELBEZ, "
                                        "vp.LIEFERSCHEINNR, vp.LIEFERSCHEINPOS, vp.MENGE, vp.GEWICHT from "
                                        "VERSANDAUF_PACKMITTEL vpm join VERSANDAUF_POS vp on (vp.PACKMITTEL_NUMMER = "
                                        "vpm.NUMMER) where (vpm.VERSANDAUFTRAG_NUMMER = :V) and (vpm.PACKSTUECK_NUMMER = :P) "
                                        "order by vp.LIEFERSCHEINNR, vp.LIEFERSCHEINPOS"),
                         werte))
                    pk.positionen[pos.value(QStringLiteral("PACKMITTEL_NUMMER")).toInt()] << pos;
                pakete << pk;
            }
        });
    if (!gelesen)
        return gelesen;
    int zeile = 0, zaehler = 0;
    // Completes a row and appends it. NUMMER runs from 0 through all three kinds of row, so it is
    // the row's place in the list and not a database key. Text fields the caller left out become
    // empty strings and SCHONGEBUCHT becomes 0, so package and unit rows carry the same keys as
    // position rows.
    auto anhaengen = [&](QVariantMap z) {
        z.insert(QStringLiteral("NUMMER"), zeile++);
        for (const char* f : {"LIEFERSCHEINNR", "LIEFERSCHEINPOS", "ARTIKELNR", "ARTIKELBEZ", "PALETTENART_BEZ"})
            if (!z.contains(QString::fromLatin1(f)))
                z.insert(QString::fromLatin1(f), QString());
        if (!z.contains(QStringLiteral("SCHONGEBUCHT")))
            z.insert(QStringLiteral("SCHONGEBUCHT"), 0);
        Zeilen << z;
    };
    // For each package the order is: package row, then each unit row followed directly by its
    // positions. The rows hold no reference to their parent, so this order is what shows what
    // belongs together.
    for (Paket& pk : pakete) {
        // The number shown counts the packages from 1 and is not their NUMMER: packages 3 and 7
        // appear as "PACKSTÜCK Nr.: 1" and "PACKSTÜCK Nr.: 2".
        ++zaehler;
        // a weight or booking state that could not be read is no list: the
        // user would take over wrong weights or positions booked already
        const TErgebnis<double> gewicht = _VERSANDAUF_PACKSTUECK_Gewicht(Versandauftrag, pk.nummer);
        if (!gewicht)
            return gewicht;
        pk.gewicht = *gewicht;
        anhaengen({{QStringLiteral("MENGE"), 1.0},
                   {QStringLiteral("GEWICHT"), pk.gewicht},
                   {QStringLiteral("PALETTENART_BEZ"), QStringLiteral("PACKSTÜCK Nr.: ") + QString::number(zaehler)}});
        for (const QVariantMap& e : pk.einheiten) {
            // Weight is shown at one level only, so that adding up the rows counts nothing twice.
            // With a package weight of 120, the package row has 120 and its units and positions 0.
            // With 0, a unit of 15 and a position of 4 pieces at 2.5 give 0 + 15 + 10 = 25.
            anhaengen({{QStringLiteral("MENGE"), 1.0},
                       {QStringLiteral("GEWICHT"), pk.gewicht == 0 ? e.value(QStringLiteral("GEWICHT")).toDouble() : 0.0},
                       {QStringLiteral("PALETTENART_BEZ"), e.value(QStringLiteral("BEZEICHNUNG")).toString()}});
            // A unit without positions gets an empty list from value() and adds just its own row.
            for (const QVariantMap& pos : pk.positionen.value(e.value(QStringLiteral("NUMMER")).toInt())) {
                const int ls = pos.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
                const int lsPos = pos.value(QStringLiteral("LIEFERSCHEINPOS")).toInt();
                const double menge = pos.value(QStringLiteral("MENGE")).toDouble();
                const double einzel = pk.gewicht == 0 ? pos.value(QStringLiteral("GEWICHT")).toDouble() : 0.0;
                const TErgebnis<bool> verbucht = _Position_Verbucht(Versandauftrag, ls, lsPos);
                // This tests whether the query succeeded, not whether the position is booked. The
                // answer itself is *verbucht, read further down.
                if (!verbucht)
                    return verbucht;
                // Note number and position are kept as text, so a NULL from the database becomes
                // an empty string, which _SpedAuf_Uebernahme_VersandAufPos turns back into NULL.
                anhaengen({{QStringLiteral("LIEFERSCHEINNR"), pos.value(QStringLiteral("LIEFERSCHEINNR")).toString()},
                           {QStringLiteral("LIEFERSCHEINPOS"), pos.value(QStringLiteral("LIEFERSCHEINPOS")).toString()},
                           {QStringLiteral("MENGE"), menge},
                           {QStringLiteral("GEWICHT"), einzel * menge},
                           {QStringLiteral("ARTIKELNR"), pos.value(QStringLiteral("ARTIKELNR")).toString()},
                           {QStringLiteral("ARTIKELBEZ"), pos.value(QStringLiteral("ARTIKELBEZ")).toString()},
                           {QStringLiteral("SCHONGEBUCHT"), *verbucht ? 1 : 0}});
            }
        }
    }
    return Zeilen;
}

// Writes the selected rows as positions of the forwarding order, using the keys that
// _SpedAuf_Get_VersandAuf_Pos gives its rows. The row's NUMMER is ignored, as GEN_SPEDAUF_POS_ID
// supplies the new key. SCHONGEBUCHT is not read either: the caller's selection alone decides what
// is inserted.
TErgebnis<> T_dataSpeditionsauftrag::_SpedAuf_Uebernahme_VersandAufPos(const QList<QVariantMap>& Auswahl,
                                                                      int Speditionsauftrag)
{
    if (Auswahl.isEmpty() || Speditionsauftrag == -1)
        return TErgebnis<>::Abgebrochen();
    // Package and unit rows have no delivery note. Their empty or blank text is stored as NULL.
    auto textOderNull = [](const QVariant& v) {
        const QString s = v.toString().trimmed();
        return s.isEmpty() ? QVariant() : QVariant(s);
    };
    int fehler = 0;
    TErgebnis<> ersterFehler;
    // Each row has its own transaction call, and the loop goes on after a failure, so rows that
    // succeeded are kept when others fail.
    for (const QVariantMap& z : Auswahl) {
        const TErgebnis<> r = _Transaktion_Ausfuehren(
            gebunden(ta_Exec), QStringLiteral("Problem beim Erzeugen der Speditionsauftragsposition(en)."), [&] {
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into SPEDAUF_POS (NUMMER, SPEDITIONSAUFTRAG_NUMMER, ARTIKELNR, ARTIKELBEZ, "
                                          "LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE, GEWICHT, PACKMITTEL_BEZEICHNUNG) VALUES "
                                          "(gen_id(GEN_SPEDAUF_POS_ID, 1), :SPEDITIONSAUFTRAG_NUMMER, :ARTIKELNR, "
                                          ":ARTIKELBEZ, :LIEFERSCHEINNR, :LIEFERSCHEINPOS, :MENGE, :GEWICHT, "
                                          ":PACKMITTEL_BEZEICHNUNG)"),
                           {{QStringLiteral("SPEDITIONSAUFTRAG_NUMMER"), Speditionsauftrag},
                            {QStringLiteral("ARTIKELNR"), z.value(QStringLiteral("ARTIKELNR")).toString()},
                            {QStringLiteral("ARTIKELBEZ"), z.value(QStringLiteral("ARTIKELBEZ")).toString().left(200)},
                            {QStringLiteral("LIEFERSCHEINNR"), textOderNull(z.value(QStringLiteral("LIEFERSCHEINNR")))},
                            {QStringLiteral("LIEFERSCHEINPOS"), textOderNull(z.value(QStringLiteral("LIEFERSCHEINPOS")))},
                            {QStringLiteral("MENGE"), z.value(QStringLiteral("MENGE")).toDouble()},
                            {QStringLiteral("GEWICHT"), z.value(QStringLiteral("GEWICHT")).toDouble()},
                            {QStringLiteral("PACKMITTEL_BEZEICHNUNG"), z.value(QStringLiteral("PALETTENART_BEZ")).toString()}});
            });
        // fehler++ is reached only for a failed row, and its old value is 0 just once, so the
        // first error is the one kept. If rows 2 and 5 of 6 fail, the message is that of row 2,
        // followed by "2 von 6".
        if (!r && fehler++ == 0)
            ersterFehler = r;
    }
    if (fehler == 0)
        return {};
    // the count, with the first failure's message and the database's text
    return TErgebnis<>::Fehler(ersterFehler.Meldung() + QStringLiteral("\r\n") + QString::number(fehler)
                                   + QStringLiteral(" von ") + QString::number(Auswahl.size())
                                   + QStringLiteral(" Versandauftragspositionen konnten nicht übernommen werden."),
                               ersterFehler.Detail());
}
