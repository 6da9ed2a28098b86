/*
 * Finds the load carriers laid down for an article and customer, splits an open position's
 * quantity over them and books the shares into a package of the shipping order. It also reads and
 * writes the order's transport data and supplies the lists and the picture for choosing agents,
 * usage keys and carriers. Reads run in short transactions of their own on ta_View, the transport
 * update on ta_Exec. Most functions hand errors back as a TErgebnis, while the carrier steps use
 * TLadungstraegerErgebnis with a message, detail and counts.
 */
#include "shipping/versandauftrag/ladungstraeger.h"

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "shipping/daten/zeilen.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

using namespace datenzugriff;

namespace {

// Runs one select in a new transaction that is committed at the end, and returns the rows or the
// failure under the given message. No rows is a success with an empty list, so callers test for
// that separately.
TErgebnis<QList<QVariantMap>> lesen(T_dataVersandauftrag* dm, const QString& meldung, const QString& sql,
                                    const QVariantMap& werte = {})
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(dm->ta_View), meldung, [&] { zeilen = lieferschein_intern::zeilenLesen(dm->ta_View, sql, werte); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

} // namespace

// Tries the customer's own rule first and then the general one stored under customer "0". For
// customer " 4711 " it looks up "4711", and only if that has no row "0"; nullopt means that
// neither has one. Database exceptions aren't turned into a result here and reach the caller.
std::optional<TLadungstraeger> ladungstraegerErmitteln(T_dataVersandauftrag* dm, const QString& ArtikelNr,
                                                       const QString& KundenNr, const QString& Typ)
{
    for (const QString& kunde : {KundenNr.trimmed(), QStringLiteral("0")}) {
        TransaktionsWaechter ta(gebunden(dm->ta_View), TransaktionsBeginn::Neu);
        // If several rules match, the lowest NUMMER wins, which keeps the choice stable. The join
        // drops rules whose PALETTENART row is missing.
        const auto zeilen = lieferschein_intern::zeilenLesen(
            dm->ta_View,
            QStringLiteral("select first 1 lt.NUMMER, lt.PALETTENART_NUMMER, lt.FUELLMENGE, pa.BEZEICHNUNG, pa.BEZEICHNUNG2 "
                           "from LADUNGSTRAEGER lt join PALETTENART pa on pa.NUMMER = lt.PALETTENART_NUMMER where "
                           "lt.SY_GELOESCHT = 'N' and lt.TEILENR = :A and lt.KUNDNR = :K and pa.LADUNGSTRAEGER_TYP = :T "
                           "order by lt.NUMMER"),
            {{QStringLiteral("A"), ArtikelNr}, {QStringLiteral("K"), kunde}, {QStringLiteral("T"), Typ}});
        // The commit comes before the row check, so the second pass can begin its own new
        // transaction on ta_View.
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

// Creates one inner packing unit per share and books the share into it, then adds the outer
// carriers to the same package. The first failure among the inner ones ends the work before any
// outer carrier is made. With three shares and a failed second booking, InnereTraeger is 1 and
// AeussereTraeger 0.
TLadungstraegerErgebnis ladungstraegerPacken(T_dataVersandauftrag* dm, int Versandauftrag, int OffenePosition,
                                             int Packstueck, const QList<TInnererTraeger>& Innen,
                                             const QList<int>& AeussereArten)
{
    TLadungstraegerErgebnis e;
    e.Packstueck = Packstueck;
    const QString meldung = QStringLiteral("Problem beim Übernehmen der offenen Lieferscheinposition in Packmittel.");
    try {
        for (const TInnererTraeger& t : Innen) {
            // The unit has to exist first, because its number is the booking target of _Einbuchen
            // below.
            const int einheit = dm->_Packmittel_Erzeugen(Versandauftrag, t.PalettenArt, 0, -1, Packstueck);
            if (einheit <= 0) {
                e.Fehler = meldung;
                return e;
            }
            const TErgebnis<> r = dm->_Einbuchen(OffenePosition, Packstueck, einheit, t.Menge, t.Verwendung);
            if (!r) {
                // The booking's own message is preferred as it is more exact; the general one
                // steps in when it is empty.
                e.Fehler = r.Meldung().isEmpty() ? meldung : r.Meldung();
                e.Detail = r.Detail();
                return e;
            }
            // Counted only after the booking, so the number covers carriers that are both created
            // and filled.
            ++e.InnereTraeger;
        }
        for (const int art : AeussereArten) {
            dm->_Packmittel_Erzeugen(Versandauftrag, art, 1, -1, Packstueck);
            ++e.AeussereTraeger;
        }
    } catch (const std::exception& ex) {
        // An exception keeps the counts reached so far, so the caller sees how far the packing
        // came.
        e.Fehler = meldung;
        e.Detail = fehlerText(ex);
    }
    return e;
}

// Gathers everything needed for packing before it changes anything: article, customer and package,
// then the inner carrier and its split, then the outer carriers. A missing inner rule or fill
// quantity therefore returns before a new package is created. Exceptions from these lookups pass
// through to the caller.
TLadungstraegerErgebnis ladungstraegerUebernehmen(T_dataVersandauftrag* dm, int Versandauftrag, int OffenePosition,
                                                  int Lfdnr, double Menge, const QString& Verwendung)
{
    TLadungstraegerErgebnis e;
    QString artikel, kunde;
    int packstueck = 0;
    {
        // The three reads share one transaction, which must be finished before
        // ladungstraegerErmitteln starts its own on ta_View.
        TransaktionsWaechter ta(gebunden(dm->ta_View), TransaktionsBeginn::Neu);
        artikel = wert(dm->ta_View, QStringLiteral("select ARTIKELNR from VERSANDAUF_OFFEN where NUMMER = :N"),
                       {{QStringLiteral("N"), OffenePosition}})
                      .toString();
        kunde = wert(dm->ta_View, QStringLiteral("select KUNDE_NUMMER from VERSANDAUF where NUMMER = :N"),
                     {{QStringLiteral("N"), Versandauftrag}})
                    .toString();
        packstueck = wert(dm->ta_View,
                          QStringLiteral("select NUMMER from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = :V and "
                                         "LFDNR = :L"),
                          {{QStringLiteral("V"), Versandauftrag}, {QStringLiteral("L"), Lfdnr}})
                         .toInt();
        ta.festschreiben();
    }
    // Type "S" is the inner carrier and is required; without it the user is asked to assign one by
    // hand.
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
    QList<TInnererTraeger> liste;
    // Each share becomes one carrier of the same kind with its own quantity, so the list's length
    // is also the number of inner carriers that the outer split works on.
    for (const mv::verpackung::Traeger& t : *teilung)
        liste.append({innen->PalettenArt, t.menge, Verwendung});
    QList<int> aussen;
    // Type "M" is optional: without a rule the list stays empty and packing goes on with inner
    // carriers only. Just the number of parts counts here. The outer fill quantity is cut to a
    // whole number, so 12.5 counts as 12 inner carriers.
    if (const auto o = ladungstraegerErmitteln(dm, artikel, kunde, QStringLiteral("M")))
        for (qsizetype i = 0; i < mv::verpackung::aeussereTraegerTeilen(int(liste.size()), int(o->Fuellmenge)).size(); ++i)
            aussen.append(o->PalettenArt);
    // A package number of 0 means that Lfdnr has no package in this order yet, so one is made now,
    // after all checks that can still return.
    if (packstueck <= 0)
        packstueck = dm->_Packstueck_Erzeugen(Versandauftrag, 0);
    return ladungstraegerPacken(dm, Versandauftrag, OffenePosition, packstueck, liste, aussen);
}

// Has three outcomes: a failed read gives the error, an unknown order gives false, and true means
// Daten was filled. Daten is left untouched in the first two, so callers must check both the
// result and its value.
TErgebnis<bool> transportDatenLesen(T_dataVersandauftrag* dm, int Versandauftrag, TTransportDaten& Daten)
{
    const TErgebnis<QList<QVariantMap>> gelesen = lesen(dm, QStringLiteral("Problem beim Lesen der Transportdaten des Versandauftrags."),
                         QStringLiteral("select VDA_FRACHT_FUEHRER, MV_FRACHT_UEBERGABE_DATUM_ZEIT, VDA_TRANSPORT_PARTNER_NR, "
                                        "VDA_TRANSPORT_MITTEL_SCHLUESSEL, VDA_TRANSPORT_MITTEL_NR from VERSANDAUF where "
                                        "NUMMER = :N"),
                         {{QStringLiteral("N"), Versandauftrag}});
    if (!gelesen)
        return gelesen;
    if (gelesen->isEmpty())
        return false;
    const QVariantMap& r = gelesen->first();
    Daten.Frachtfuehrer = r.value(QStringLiteral("VDA_FRACHT_FUEHRER")).toString();
    Daten.Uebergabe = r.value(QStringLiteral("MV_FRACHT_UEBERGABE_DATUM_ZEIT")).toDateTime();
    Daten.PartnerNr = r.value(QStringLiteral("VDA_TRANSPORT_PARTNER_NR")).toString();
    // Only the key is trimmed, so " 01 " arrives as "01"; the other texts keep their blanks.
    Daten.MittelSchluessel = r.value(QStringLiteral("VDA_TRANSPORT_MITTEL_SCHLUESSEL")).toString().trimmed();
    Daten.MittelNr = r.value(QStringLiteral("VDA_TRANSPORT_MITTEL_NR")).toString();
    return true;
}

// Overwrites all five transport columns at once, so Daten must hold the complete set and not just
// the changed fields.
TErgebnis<> transportDatenSpeichern(T_dataVersandauftrag* dm, int Versandauftrag, const TTransportDaten& Daten)
{
    return _Transaktion_Ausfuehren(
        gebunden(dm->ta_Exec), QStringLiteral("Problem beim Speichern der Transportdaten des Versandauftrags."),
        [&] {
            // An invalid handover time is written as null, which clears a stored one.
            ausfuehren(dm->ta_Exec,
                       QStringLiteral("update VERSANDAUF set VDA_FRACHT_FUEHRER = :F, MV_FRACHT_UEBERGABE_DATUM_ZEIT = :U, "
                                      "VDA_TRANSPORT_PARTNER_NR = :P, VDA_TRANSPORT_MITTEL_SCHLUESSEL = :S, "
                                      "VDA_TRANSPORT_MITTEL_NR = :M where NUMMER = :N"),
                       {{QStringLiteral("F"), Daten.Frachtfuehrer},
                        {QStringLiteral("U"), Daten.Uebergabe.isValid() ? QVariant(Daten.Uebergabe) : QVariant()},
                        {QStringLiteral("P"), Daten.PartnerNr},
                        {QStringLiteral("S"), Daten.MittelSchluessel},
                        {QStringLiteral("M"), Daten.MittelNr},
                        {QStringLiteral("N"), Versandauftrag}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Each entry is name, tab, number, such as "Muster" and 12 joined by a tab. Whoever shows the list
// must split at the tab to get the number that vdaSpedition takes.
TErgebnis<QStringList> vdaSpeditionen(T_dataVersandauftrag* dm)
{
    const TErgebnis<QList<QVariantMap>> gelesen =
        lesen(dm, QStringLiteral("Problem beim Ermitteln der Speditionen."),
              QStringLiteral("select NUMMER, NAME from SPEDITION where coalesce(trim(VDA_TRANS_PARTNER_NR), '') <> '' "
                             "order by NAME, NUMMER"));
    if (!gelesen)
        return gelesen;
    QStringList liste;
    for (const QVariantMap& z : *gelesen)
        liste << z.value(QStringLiteral("NAME")).toString() + QLatin1Char('\t') + z.value(QStringLiteral("NUMMER")).toString();
    return liste;
}

// An unknown number isn't an error: it gives an empty map, which the caller has to test for.
TErgebnis<QVariantMap> vdaSpedition(T_dataVersandauftrag* dm, int Nummer)
{
    const TErgebnis<QList<QVariantMap>> z = lesen(dm, QStringLiteral("Problem beim Lesen der Spedition."),
                         QStringLiteral("select NUMMER, NAME, VDA_TRANS_PARTNER_NR, VDA_TRANS_MITTEL_SCHLUESSEL, "
                                        "VDA_TRANS_MITTEL_NUMMER from SPEDITION where NUMMER = :N"),
                         {{QStringLiteral("N"), Nummer}});
    if (!z)
        return z;
    return z->isEmpty() ? QVariantMap() : z->first();
}

// Uses the same text, tab, key layout as vdaSpeditionen, but sorted by key instead of by text.
TErgebnis<QStringList> vdaVerwendungsschluessel(T_dataVersandauftrag* dm)
{
    const TErgebnis<QList<QVariantMap>> gelesen =
        lesen(dm, QStringLiteral("Problem beim Ermitteln der Verwendungsschlüssel."),
              QStringLiteral("select NUMMER, BEZEICHNUNG from EDI_VDA_LOOK_VWS order by NUMMER"));
    if (!gelesen)
        return gelesen;
    QStringList liste;
    for (const QVariantMap& z : *gelesen)
        liste << z.value(QStringLiteral("BEZEICHNUNG")).toString() + QLatin1Char('\t') +
                     z.value(QStringLiteral("NUMMER")).toString();
    return liste;
}

// Type "M" is also the one that ladungstraegerUebernehmen uses for outer carriers; the inner type
// "S" isn't offered here.
TErgebnis<QList<QVariantMap>> alternativeTraegerArten(T_dataVersandauftrag* dm)
{
    return lesen(dm, QStringLiteral("Problem beim Ermitteln der Ladungsträger."),
                 QStringLiteral("select NUMMER, BEZEICHNUNG, BEZEICHNUNG2 from PALETTENART where LADUNGSTRAEGER_TYP in "
                                "('B', 'M') order by BEZEICHNUNG, NUMMER"));
}

// Looks up by name, not number. If several kinds share the name, the lowest NUMMER decides, even
// if its picture is empty and a later one has one. No match also gives an empty array, not an
// error.
TErgebnis<QByteArray> traegerBild(T_dataVersandauftrag* dm, const QString& Bezeichnung)
{
    const TErgebnis<QList<QVariantMap>> z = lesen(dm, QStringLiteral("Problem beim Lesen des Ladungsträger-Bildes."),
                         QStringLiteral("select first 1 BILD from PALETTENART where BEZEICHNUNG = :B order by NUMMER"),
                         {{QStringLiteral("B"), Bezeichnung}});
    if (!z)
        return z;
    return z->isEmpty() ? QByteArray() : z->first().value(QStringLiteral("BILD")).toByteArray();
}
