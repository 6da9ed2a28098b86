// The print rows of a forwarding-agent order (DRUCK_SPEDITIONSAUF_KOPF,
// DRUCK_SPEDITIONSAUF_POS).
#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "shipping/daten/zeilen.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"

using namespace datenzugriff;

// Removes all print rows of the user, whatever their print number or order, heads and positions in
// one commit. It therefore has to run before new rows are written; run between writing and
// printing, it would take away the rows about to be printed. A database error reaches the caller
// as an exception.
void T_dataSpeditionsauftrag::_Druckdaten_Loeschen(int UserNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    ausfuehren(ta_Exec, QStringLiteral("delete from DRUCK_SPEDITIONSAUF_KOPF dve where (dve.USERNR = :iUserNr)"),
               {{QStringLiteral("iUserNr"), UserNr}});
    ausfuehren(ta_Exec, QStringLiteral("delete from DRUCK_SPEDITIONSAUF_POS dve where (dve.USERNR = :iUserNr)"),
               {{QStringLiteral("iUserNr"), UserNr}});
    ta.festschreiben();
}

// Writes one head row and then one row for each position in a single transaction, so they are
// committed together. Rows of earlier prints are not removed here; the caller does that first with
// _Druckdaten_Loeschen.
TErgebnis<> T_dataSpeditionsauftrag::_Druckdaten_SpeditionsAuft_Erzeugen(int UserNr, int DruckId,
                                                                         const QDateTime& Abholdatum, int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Schreiben der Druckdaten für Speditionsauftrag."), [&] {
            // The values shared by the head and every position row, keyed by placeholder name.
            // Each row starts from a fresh copy, so nothing set for one position can slip into the
            // next.
            const QVariantMap basis{{QStringLiteral("DID"), DruckId},
                                    {QStringLiteral("U"), UserNr},
                                    {QStringLiteral("SA"), Nummer}};
            QVariantMap kopfWerte = basis;
            kopfWerte.insert(QStringLiteral("AB"), Abholdatum);
            // The head is copied from SPEDAUF by the database itself. If the order has no row
            // there, the select yields nothing and no head is written, without an error. The
            // recipient comes from the order's delivery address, the sender from the first row of
            // SYSTEM.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into DRUCK_SPEDITIONSAUF_KOPF (NUMMER, DRUCKID, USERNR, SPEDITIONSAUFTRAG_NUMMER, "
                                      "SPEDITION_NAME, SPEDITION_BEZEICHNUNG, SPEDITION_STRASSE, SPEDITION_PLZ_ORT, "
                                      "EMPFAENGER_NAME, EMPFAENGER_BEZEICHNUNG, EMPFAENGER_STRASSE, EMPFAENGER_PLZ_ORT, "
                                      "VERSENDER_NAME, VERSENDER_BEZEICHNUNG, VERSENDER_STRASSE, VERSENDER_PLZ_ORT, "
                                      "KUNDE_NAME, KUNDE_BEZEICHNUNG, KUNDE_STRASSE, KUNDE_PLZ_ORT, ABHOLDATUM, "
                                      "VERMERK_ZEILE1, VERMERK_ZEILE2) select gen_id(GEN_DRUCK_SPEDITIONSAUF_KOPF_ID, 1), "
                                      ":DID, :U, spe.NUMMER, spe.SPEDITION_NAME, spe.SPEDITION_BEZEICHNUNG, "
                                      "spe.SPEDITION_STRASSE, spe.SPEDITION_PLZ_ORT, spe.LIEFERUNG_NAME, "
                                      "spe.LIEFERUNG_BEZEICHNUNG, spe.LIEFERUNG_STRASSE, spe.LIEFERUNG_PLZ_ORT, "
                                      "(select first 1 NAME from SYSTEM), (select first 1 BEZEICHNUNG from SYSTEM), "
                                      "(select first 1 STRASSE from SYSTEM), (select first 1 PLZORT from SYSTEM), "
                                      "spe.KUNDE_NAME, spe.KUNDE_BEZEICHNUNG, spe.KUNDE_STRASSE, spe.KUNDE_PLZ_ORT, :AB, "
                                      "'', '' from SPEDAUF spe where (spe.NUMMER = :SA)"),
                       kopfWerte);
            // Read through ta_Exec, the transaction the print rows are written in. The whole list
            // is in memory before the first insert, and its order by NUMMER means the print rows
            // are numbered in the order of the positions.
            for (const QVariantMap& p : lieferschein_intern::zeilenLesen(
                     ta_Exec,
                     QStringLiteral("select spos.LIEFERSCHEINNR, spos.LIEFERSCHEINPOS, spos.ARTIKELNR, spos.ARTIKELBEZ, "
                                    "spos.MENGE, spos.GEWICHT, spos.PACKMITTEL_NUMMER, spos.PACKMITTEL_BEZEICHNUNG from "
                                    "SPEDAUF_POS spos where (spos.SPEDITIONSAUFTRAG_NUMMER = :SA) order by spos.NUMMER asc"),
                     {{QStringLiteral("SA"), Nummer}})) {
                QString bez;
                // The description is converted first and cut to 1000 characters further down. That
                // way the limit applies to the converted text: one of 1200 characters keeps its
                // first 1000, a shorter one stays whole.
                _RTF_In_Text(p.value(QStringLiteral("ARTIKELBEZ")).toString(), true, bez);
                // A delivery note number of null or 0 means there is none, and then both columns
                // are stored as null. Number 0 with position 3 gives null and null; number 4711
                // with position 2 keeps both.
                const bool mitLs = p.value(QStringLiteral("LIEFERSCHEINNR")).toInt() != 0;
                QVariantMap w = basis;
                w.insert(QStringLiteral("LN"), mitLs ? p.value(QStringLiteral("LIEFERSCHEINNR")) : QVariant());
                w.insert(QStringLiteral("LP"), mitLs ? p.value(QStringLiteral("LIEFERSCHEINPOS")) : QVariant());
                w.insert(QStringLiteral("A"), p.value(QStringLiteral("ARTIKELNR")));
                w.insert(QStringLiteral("B"), bez.left(1000));
                w.insert(QStringLiteral("M"), p.value(QStringLiteral("MENGE")));
                w.insert(QStringLiteral("G"), p.value(QStringLiteral("GEWICHT")));
                w.insert(QStringLiteral("PM"), p.value(QStringLiteral("PACKMITTEL_NUMMER")));
                w.insert(QStringLiteral("PB"), p.value(QStringLiteral("PACKMITTEL_BEZEICHNUNG")));
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into DRUCK_SPEDITIONSAUF_POS (NUMMER, DRUCKID, USERNR, "
                                          "SPEDITIONSAUFTRAG_NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, ARTIKELNR, ARTIKELBEZ, "
                                          "MENGE, GEWICHT, PACKMITTEL_NUMMER, PACKMITTEL_BEZEICHNUNG) values "
                                          "(gen_id(GEN_DRUCK_SPEDITIONSAUF_POS_ID, 1), :DID, :U, :SA, :LN, :LP, :A, :B, :M, "
                                          ":G, :PM, :PB)"),
                           w);
            }
        });
}

// Looks only at the head rows for this user and print number; position rows are not counted. False
// can mean either that no head exists or that the database could not be asked.
bool T_dataSpeditionsauftrag::_Druckdaten_Vorhanden(int UserNr, int DruckId)
{
    // The guard is declared inside the try, so after an error it is destroyed before the handler
    // returns false.
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const int n = wert(ta_View,
                           QStringLiteral("select count(dve.NUMMER) as ANZAHL_DRUCKDATENSAETZE from DRUCK_SPEDITIONSAUF_KOPF "
                                          "dve where (dve.USERNR = :iUserNr) and (dve.DRUCKID = :iDruckID)"),
                           {{QStringLiteral("iUserNr"), UserNr}, {QStringLiteral("iDruckID"), DruckId}})
                          .toInt();
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception&) {
        return false;
    }
}
