// The label rows (DRUCK_VDA_ETIKETT) of a shipping order's packages.
#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "shipping/daten/zeilen.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

using namespace datenzugriff;

// Removes the rows of the user across all print runs, since DRUCKID is not part of the condition.
// Rows of other users stay. The deletion is committed here, before any new row is written, and a
// database error goes on to the caller.
void T_dataVersandauftrag::_Druckdaten_Loeschen(int UserNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    ausfuehren(ta_Exec, QStringLiteral("delete from DRUCK_VDA_ETIKETT where USERNR = :U"), {{QStringLiteral("U"), UserNr}});
    ta.festschreiben();
}

// Writes the label rows of one package, one per group of equal article, texts, order number,
// delivery note position and packaging kind. The query and all inserts share one transaction, so a
// package gets its rows together or not at all. Customer and delivery texts are stored as passed
// in; the caller has already cleaned them.
TErgebnis<> T_dataVersandauftrag::_Druckdaten_Packstueck_Erzeugen(
    int UserNr, int DruckId, int Packstueck, int AnzahlPackstuecke, const QString& LieferantNr,
    const QString& KundeName, const QString& KundeBezeichnung, const QString& KundeStrasse, const QString& KundePlzOrt,
    const QString& LieferungName, const QString& LieferungBezeichnung, const QString& LieferungStrasse,
    const QString& LieferungPlzOrt)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Schreiben der Druckdaten für Packstück."), [&] {
            // Two packed rows of 30 and 20 that agree in all grouped columns become one label row
            // with ANZAHL_TEILE 50; a different BESTELLNR or packaging kind keeps them apart. The
            // numbers 2, 3, 4 in the group by mean the coalesce columns by their place in the
            // select list, so reordering that list changes the grouping. The left joins keep
            // positions whose unit or packaging kind is not found, with PACKSTUECK_ART null. A
            // package without packed positions yields no group and so no label row.
            const auto gruppen = lieferschein_intern::zeilenLesen(
                ta_Exec,
                QStringLiteral("select p.ARTIKELNR, coalesce(p.ARTIKELBEZ, '') as ARTIKELBEZ, coalesce(p.AENDERUNGSINDEX, "
                               "'') as AENDERUNGSINDEX, coalesce(p.BESTELLNR, '') as BESTELLNR, p.LIEFERSCHEINNR, "
                               "p.LIEFERSCHEINPOS, ps.BRUTTOGEWICHT_PACKSTUECK, ps.NETTOGEWICHT_ARTIKEL_GESAMT, ps.LFDNR, "
                               "pa.BEZEICHNUNG as PACKSTUECK_ART, sum(p.MENGE) as ANZAHL_TEILE from VERSANDAUF_POS p "
                               "join VERSANDAUF_PACKSTUECK ps on ps.NUMMER = p.VERSANDAUFTRAG_GRUPPEN_NUMMER "
                               "left join VERSANDAUF_PACKMITTEL pm on pm.NUMMER = p.PACKMITTEL_NUMMER "
                               "left join PALETTENART pa on pa.NUMMER = pm.PALETTENART_NUMMER "
                               "where p.VERSANDAUFTRAG_GRUPPEN_NUMMER = :PS group by p.ARTIKELNR, 2, 3, 4, "
                               "p.LIEFERSCHEINNR, p.LIEFERSCHEINPOS, ps.BRUTTOGEWICHT_PACKSTUECK, "
                               "ps.NETTOGEWICHT_ARTIKEL_GESAMT, ps.LFDNR, pa.BEZEICHNUNG "
                               "order by p.LIEFERSCHEINNR, p.LIEFERSCHEINPOS"),
                {{QStringLiteral("PS"), Packstueck}});
            // Each group becomes one insert, in the order of delivery note and position; NUMMER is
            // drawn from the generator within the statement, so the numbers rise in that order.
            for (const QVariantMap& g : gruppen) {
                QString bez;
                // The article text may hold RTF markup; the label needs the plain text. Converting
                // comes before the cut to 200 characters below, as a cut through the markup would
                // spoil the conversion and count control words as text.
                _RTF_In_Text(g.value(QStringLiteral("ARTIKELBEZ")).toString(), false, bez);
                // The weights and LFDNR belong to the package, so they repeat on each of its rows,
                // while FUELLMENGE comes from the group's own sum. Summing the weight columns over
                // the rows would count a package several times.
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into DRUCK_VDA_ETIKETT (NUMMER, DRUCKID, USERNR, LIEFERANT_NUMMER, "
                                          "ANZAHL_PACKSTUECKE_GESAMT, VERSANDAUFTRAG_GRUPPE_NUMMER, BRUTTOGEWICHT_PACKSTUECK, "
                                          "NETTOGEWICHT_ARTIKEL_GESAMT, FUELLMENGE, ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, "
                                          "BESTELLNR, LIEFERSCHEINNR, LIEFERSCHEINPOS, PACKSTUECK_ART, KUNDE_NAME, "
                                          "KUNDE_BEZEICHNUNG, KUNDE_STRASSE, KUNDE_PLZ_ORT, LIEFERUNG_NAME, "
                                          "LIEFERUNG_BEZEICHNUNG, LIEFERUNG_STRASSE, LIEFERUNG_PLZ_ORT, PACKSTUECK_LFDNR) "
                                          "values (gen_id(GEN_DRUCK_VDA_ETIKETT_ID, 1), :DID, :U, :LF, :ANZ, :PS, :BG, :NG, "
                                          ":FM, :A, :B, :I, :BN, :LN, :LP, :ART, :KN, :KB, :KS, :KPO, :LNA, :LB, :LS, "
                                          ":LPO, :LFD)"),
                           {{QStringLiteral("DID"), DruckId},
                            {QStringLiteral("U"), UserNr},
                            {QStringLiteral("LF"), LieferantNr},
                            {QStringLiteral("ANZ"), AnzahlPackstuecke},
                            {QStringLiteral("PS"), Packstueck},
                            {QStringLiteral("BG"), g.value(QStringLiteral("BRUTTOGEWICHT_PACKSTUECK"))},
                            {QStringLiteral("NG"), g.value(QStringLiteral("NETTOGEWICHT_ARTIKEL_GESAMT"))},
                            {QStringLiteral("FM"),
                             mv::verpackung::etikettMenge(g.value(QStringLiteral("ANZAHL_TEILE")).toDouble())},
                            {QStringLiteral("A"), g.value(QStringLiteral("ARTIKELNR"))},
                            {QStringLiteral("B"), bez.left(200)},
                            {QStringLiteral("I"), g.value(QStringLiteral("AENDERUNGSINDEX"))},
                            {QStringLiteral("BN"), g.value(QStringLiteral("BESTELLNR"))},
                            {QStringLiteral("LN"), g.value(QStringLiteral("LIEFERSCHEINNR"))},
                            {QStringLiteral("LP"), g.value(QStringLiteral("LIEFERSCHEINPOS"))},
                            {QStringLiteral("ART"), g.value(QStringLiteral("PACKSTUECK_ART"))},
                            {QStringLiteral("KN"), KundeName},
                            {QStringLiteral("KB"), KundeBezeichnung},
                            {QStringLiteral("KS"), KundeStrasse},
                            {QStringLiteral("KPO"), KundePlzOrt},
                            {QStringLiteral("LNA"), LieferungName},
                            {QStringLiteral("LB"), LieferungBezeichnung},
                            {QStringLiteral("LS"), LieferungStrasse},
                            {QStringLiteral("LPO"), LieferungPlzOrt},
                            {QStringLiteral("LFD"), g.value(QStringLiteral("LFDNR"))}});
            }
        });
}

// Tells whether the given print run of the user left any label rows. A database error answers
// false as well, so false does not prove that the table holds none.
bool T_dataVersandauftrag::_Druckdaten_Vorhanden(int UserNr, int DruckId)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // Both user and print run must match; rows of the same user under another DRUCKID do not
        // count.
        const int n = wert(ta_View, QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT where USERNR = :U and DRUCKID = :D"),
                           {{QStringLiteral("U"), UserNr}, {QStringLiteral("D"), DruckId}})
                          .toInt();
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Builds a print run from the order's head and its package list: read the head, delete the user's
// old rows, then write package by package. Each of these steps has its own transaction, so when a
// package fails, the rows of the packages before it are already committed and the remaining
// packages are not attempted.
TErgebnis<> T_dataVersandauftrag::_Druckdaten_Erzeugen(int Versandauftrag, int UserNr, int DruckId)
{
    TVersandauftragKopf k;
    const TErgebnis<bool> gefunden = _Get_Versandauftrag(Versandauftrag, k);
    // Two different negatives: the result itself tests false on a database error and is passed on
    // with its message, while the value inside is false when the order does not exist. Both leave
    // before the deletion, so the user's old rows survive them.
    if (!gefunden)
        return gefunden;
    if (!*gefunden)
        return TErgebnis<>::Abgebrochen();
    // A head field holding just "-" is printed as empty. Only the exact single dash is replaced;
    // "Nord-Süd" stays as it is.
    auto t = [](const QString& s) { return s == QLatin1String("-") ? QString() : s; };
    _Druckdaten_Loeschen(UserNr);
    QStringList pakete;
    // The count goes onto every label row as the total number of packages, so it has to be known
    // before the first package is written.
    const int anzahl = _Get_Packstuecke_Liste(Versandauftrag, pakete);
    // The list carries the package numbers as text, hence toInt. An order without packages skips
    // the loop and answers success, with the user's old rows gone and no new ones.
    for (const QString& p : pakete)
        if (TErgebnis<> r = _Druckdaten_Packstueck_Erzeugen(UserNr, DruckId, p.toInt(), anzahl, t(k.KundeLieferant),
                                                            t(k.KundeName), t(k.KundeBezeichnung), t(k.KundeStrasse),
                                                            t(k.KundePlzOrt), t(k.LieferungName), t(k.LieferungBezeichnung),
                                                            t(k.LieferungStrasse), t(k.LieferungPlzOrt));
            !r)
            return r;
    return {};
}
