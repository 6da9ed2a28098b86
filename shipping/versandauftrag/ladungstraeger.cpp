#include "shipping/versandauftrag/ladungstraeger.h"

#include "core/data/transaktionswaechter.h"
#include "partners/daten/datenzugriff.h"
#include "shipping/daten/zeilen.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

using namespace stammdaten;

std::optional<TLadungstraeger> ladungstraegerErmitteln(T_dataVersandauftrag* dm, const QString& ArtikelNr,
                                                       const QString& KundenNr, const QString& Typ)
{
    for (const QString& kunde : {KundenNr.trimmed(), QStringLiteral("0")}) {
        TransaktionsWaechter ta(gebunden(dm->ta_View), TransaktionsBeginn::Neu);
        const auto zeilen = lieferschein_intern::zeilenLesen(
            dm->ta_View,
            QStringLiteral("select first 1 lt.NUMMER, lt.PALETTENART_NUMMER, lt.FUELLMENGE, pa.BEZEICHNUNG, pa.BEZEICHNUNG2 "
                           "from LADUNGSTRAEGER lt join PALETTENART pa on pa.NUMMER = lt.PALETTENART_NUMMER where "
                           "lt.SY_GELOESCHT = 'N' and lt.TEILENR = :A and lt.KUNDNR = :K and pa.LADUNGSTRAEGER_TYP = :T "
                           "order by lt.NUMMER"),
            {{QStringLiteral("A"), ArtikelNr}, {QStringLiteral("K"), kunde}, {QStringLiteral("T"), Typ}});
        ta.festschreiben();
        if (zeilen.isEmpty())
            continue;
        const QVariantMap& z = zeilen.first();
        TLadungstraeger t;
        t.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
        t.PalettenArt = z.value(QStringLiteral("PALETTENART_NUMMER")).toInt();
        t.Fuellmenge = z.value(QStringLiteral("FUELLMENGE")).toDouble();
        t.Bezeichnung = z.value(QStringLiteral("BEZEICHNUNG")).toString();
        t.Bezeichnung2 = z.value(QStringLiteral("BEZEICHNUNG2")).toString();
        return t;
    }
    return std::nullopt;
}

TLadungstraegerErgebnis ladungstraegerUebernehmen(T_dataVersandauftrag* dm, int Versandauftrag, int OffenePosition,
                                                  int Lfdnr, double Menge, const QString& Verwendung)
{
    TLadungstraegerErgebnis e;
    QString artikel, kunde;
    {
        TransaktionsWaechter ta(gebunden(dm->ta_View), TransaktionsBeginn::Neu);
        artikel = wert(dm->ta_View, QStringLiteral("select ARTIKELNR from VERSANDAUF_OFFEN where NUMMER = :N"),
                       {{QStringLiteral("N"), OffenePosition}})
                      .toString();
        kunde = wert(dm->ta_View, QStringLiteral("select KUNDE_NUMMER from VERSANDAUF where NUMMER = :N"),
                     {{QStringLiteral("N"), Versandauftrag}})
                    .toString();
        e.Packstueck = wert(dm->ta_View,
                            QStringLiteral("select NUMMER from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = :V and "
                                           "LFDNR = :L"),
                            {{QStringLiteral("V"), Versandauftrag}, {QStringLiteral("L"), Lfdnr}})
                           .toInt();
        ta.festschreiben();
    }
    const auto innen = ladungstraegerErmitteln(dm, artikel, kunde, QStringLiteral("S"));
    if (!innen) {
        e.Fehler = QStringLiteral("Hinweis:\r\nFür diesen Artikel gibt es keine Vorgabe des Kunden für den "
                                  "Ladungsträger.\r\nBitte den Ladungsträger manuell zuordnen. ");
        return e;
    }
    const auto teilung = mv::verpackung::innereTraegerTeilen(Menge, innen->Fuellmenge);
    if (!teilung) {
        e.Fehler = QStringLiteral("Für den Ladungsträger ") + innen->Bezeichnung +
                   QStringLiteral(" ist keine Füllmenge hinterlegt.\r\nBitte den Ladungsträger manuell zuordnen.");
        return e;
    }
    if (e.Packstueck <= 0)
        e.Packstueck = dm->_Packstueck_Erzeugen(Versandauftrag, 0);
    for (const mv::verpackung::Traeger& t : *teilung) {
        const int einheit = dm->_Packmittel_Erzeugen(Versandauftrag, innen->PalettenArt, 0, -1, e.Packstueck);
        if (!dm->_Einbuchen(OffenePosition, e.Packstueck, einheit, t.menge, Verwendung))
            return e;
        ++e.InnereTraeger;
    }
    if (const auto aussen = ladungstraegerErmitteln(dm, artikel, kunde, QStringLiteral("M")))
        for (int i = 0; i < int(mv::verpackung::aeussereTraegerTeilen(e.InnereTraeger, int(aussen->Fuellmenge)).size());
             ++i) {
            dm->_Packmittel_Erzeugen(Versandauftrag, aussen->PalettenArt, 1, -1, e.Packstueck);
            ++e.AeussereTraeger;
        }
    return e;
}
