// The variant shipping order's data module: the grids of the form and the
// label rows of a print run.
#include <QList>

#include "components/grid/dbgrid.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"
#include "shipping/versandvariante/intern.h"

using namespace datenzugriff;
using versandvariante_intern::melden;

namespace {

// loads the rows of a statement into the grid with its updates held back;
// false (reported) on a database error
bool rasterLaden(mv::db::Transaction* t, mv::comp::TwowCustomDBGrid* Grid, const QString& sql, const QVariantMap& werte,
                 const char* routine, const char* meldung)
{
    // A missing grid returns false without a message, unlike a database error, which is also
    // reported through melden.
    if (!Grid)
        return false;
    // Each path below must reach exactly one EndUpdate for this BeginUpdate, the normal one before
    // the return and the failing one in the catch.
    Grid->BeginUpdate();
    try {
        // Emptied before the statement runs, so a failed query leaves an empty grid and not the
        // rows of the record shown before.
        Grid->Clear();
        // The guard lives inside the try block: when something throws, it is destroyed before the
        // catch body runs, so the message appears after the guard has let go of the transaction.
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        auto q = abfrage(t, sql, werte);
        q->open();
        // The rows are taken over while the query is still open; closing it first would leave
        // nothing to load.
        Grid->DataLink().LoadFromQuery(*q);
        q->close();
        ta.festschreiben();
        Grid->EndUpdate();
        return true;
    } catch (const std::exception& e) {
        // The exception skipped the EndUpdate above, so the grid is released here, before the
        // message is shown.
        Grid->EndUpdate();
        melden(routine, meldung, e);
        return false;
    }
}

} // namespace

// Fills the grid with the open positions of one order, sorted by delivery note and position, then
// by order and its position: 7/2, 5/3 and 7/1 appear as 5/3, 7/1, 7/2. An order without open
// positions gives true and an empty grid; false means that there was no grid or that the load
// failed.
bool T_dataVersandauftrag_Tarv::_Get_OffenePositionen(mv::comp::TwowCustomDBGrid* Grid, int VersandauftragNr)
{
    return rasterLaden(ta_View, Grid,
                       QStringLiteral("select vao.NUMMER, vao.VERSANDAUFTRAG_NUMMER, vao.ARTIKELNR, vao.ARTIKELBEZ, "
                                      "vao.AENDERUNGSINDEX, vao.AUFTRAGNR, vao.AUFTRAGPOS, vao.LIEFERSCHEINNR, "
                                      "vao.LIEFERSCHEINPOS, vao.BESTELLNR, vao.MENGE, vao.OFFENE_MENGE, vao.GEWICHT "
                                      "from VERSANDAUFTRAG_OFFEN vao where (vao.VERSANDAUFTRAG_NUMMER = :iNummer) "
                                      "order by vao.LIEFERSCHEINNR, vao.LIEFERSCHEINPOS, vao.AUFTRAGNR, vao.AUFTRAGPOS"),
                       {{QStringLiteral("iNummer"), VersandauftragNr}},
                       "T_dataVersandauftrag_Tarv._Get_OffenePositionen()", "Problem beim Ermitteln der offenen Positionen.");
}

// Lists what is packed in one package, one row per packed position and without summing. The filter
// is on the position's own column, so the left join can't drop a row: a position without its group
// row still appears, with an empty VERSANDAUFTRAG_NUMMER.
bool T_dataVersandauftrag_Tarv::_Get_PackstueckInhalt(mv::comp::TwowCustomDBGrid* Grid, int PackstueckNr)
{
    return rasterLaden(ta_View, Grid,
                       QStringLiteral("select vap.NUMMER, vap.VERSANDAUFTRAG_GRUPPEN_NUMMER, vap.ARTIKELNR, vap.ARTIKELBEZ, "
                                      "vap.AENDERUNGSINDEX, vap.AUFTRAGNR, vap.AUFTRAGPOS, vap.LIEFERSCHEINNR, "
                                      "vap.LIEFERSCHEINPOS, vap.BESTELLNR, vap.MENGE, vap.GEWICHT, vag.VERSANDAUFTRAG_NUMMER "
                                      "from VERSANDAUFTRAG_POS vap left join VERSANDAUFTRAG_GRUPPEN vag on "
                                      "(vag.NUMMER = vap.VERSANDAUFTRAG_GRUPPEN_NUMMER) "
                                      "where (vap.VERSANDAUFTRAG_GRUPPEN_NUMMER = :iNummer) "
                                      "order by vap.LIEFERSCHEINNR, vap.LIEFERSCHEINPOS"),
                       {{QStringLiteral("iNummer"), PackstueckNr}},
                       "T_dataVersandauftrag_Tarv._Get_PackstueckInhalt()", "Problem beim Ermitteln des Packstück-Inhaltes.");
}

// Shows over which packages one delivery-note position is spread. The statement doesn't filter by
// shipping order, so packages of other orders that hold the same position are listed as well,
// sorted by order and then by LFDNR. Quantities aren't summed: a package that holds the position
// twice gives two rows.
bool T_dataVersandauftrag_Tarv::_Get_LiefPos_Verteilung_Packstuecke(mv::comp::TwowCustomDBGrid* Grid,
                                                                    int LieferscheinNr, int LieferscheinPos)
{
    return rasterLaden(ta_View, Grid,
                       QStringLiteral("select vap.NUMMER, vap.ARTIKELNR, vap.MENGE, vag.VERSANDAUFTRAG_NUMMER, vag.LFDNR, "
                                      "vap.VERSANDAUFTRAG_GRUPPEN_NUMMER from VERSANDAUFTRAG_POS vap "
                                      "left join VERSANDAUFTRAG_GRUPPEN vag on (vag.NUMMER = vap.VERSANDAUFTRAG_GRUPPEN_NUMMER) "
                                      "where (vap.LIEFERSCHEINNR = :iLieferscheinNr) and (vap.LIEFERSCHEINPOS = :iLieferscheinPos) "
                                      "order by vag.VERSANDAUFTRAG_NUMMER, vag.LFDNR"),
                       {{QStringLiteral("iLieferscheinNr"), LieferscheinNr},
                        {QStringLiteral("iLieferscheinPos"), LieferscheinPos}},
                       "T_dataVersandauftrag_Tarv._Get_LiefPos_Verteilung_Packstuecke()",
                       "Problem beim Ermitteln der Veteilung des Lieferscheins auf Packstücke.");
}

// ---------------------------------------------------------------- labels

void T_dataVersandauftrag_Tarv::_Druckdaten_Loeschen(int UserNr)
{
    // There is no catch in this method, so a database error reaches the caller, which has to
    // handle it as the window's doDestroy does.
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    // The delete goes by user alone and not by DRUCKID, so it removes the rows of all print runs
    // of this user and leaves those of other users.
    ausfuehren(ta_Exec, QStringLiteral("delete from DRUCK_VDA_ETIKETT dve where (dve.USERNR = :iUserNr)"),
               {{QStringLiteral("iUserNr"), UserNr}});
    ta.festschreiben();
}

// Writes the label rows of one package in two passes: the contents are read and summed first, then
// one row is inserted for each group. The print run, the package count and the head K are the same
// in each row; article, delivery note and quantity come from the group. Call it once per package
// with the same DruckID to collect a whole run.
bool T_dataVersandauftrag_Tarv::_Druckdaten_Packstueck_Erzeugen(int UserNr, int DruckID, int PackstueckNr,
                                                                int AnzahlPackstuecke, const TEtikettKopf_Tarv& K)
{
    try {
        // Reading and writing share ta_Exec and this one guard, so the label rows of a package are
        // committed together at the end.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // one line per article, description, change index, customer's order and delivery-note position
        auto q = abfrage(
            ta_Exec,
            QStringLiteral("select vap.ARTIKELNR, coalesce(vap.ARTIKELBEZ, '') as ARTIKELBEZ, "
                           "coalesce(vap.AENDERUNGSINDEX, '') as AENDERUNGSINDEX, coalesce(vap.BESTELLNR, '') as BESTELLNR, "
                           "vap.LIEFERSCHEINNR, vap.LIEFERSCHEINPOS, vag.BRUTTOGEWICHT_PACKSTUECK, "
                           "vag.NETTOGEWICHT_ARTIKEL_GESAMT, vag.LFDNR, pa.BEZEICHNUNG as PACKSTUECK_ART, "
                           "sum(vap.MENGE) as ANZAHL_TEILE from VERSANDAUFTRAG_POS vap "
                           "left join VERSANDAUFTRAG_GRUPPEN vag on (vag.NUMMER = vap.VERSANDAUFTRAG_GRUPPEN_NUMMER) "
                           "left join PALETTENART pa on (pa.NUMMER = vag.PACKSTUECK_ART) "
                           "where (vap.VERSANDAUFTRAG_GRUPPEN_NUMMER = :iPackstueckNr) "
                           "group by vap.ARTIKELNR, 2, 3, 4, vap.LIEFERSCHEINNR, vap.LIEFERSCHEINPOS, "
                           "vag.BRUTTOGEWICHT_PACKSTUECK, vag.NETTOGEWICHT_ARTIKEL_GESAMT, vag.LFDNR, pa.BEZEICHNUNG "
                           "order by vap.LIEFERSCHEINNR, vap.LIEFERSCHEINPOS"),
            {{QStringLiteral("iPackstueckNr"), PackstueckNr}});
        // Packed rows that agree in all grouped columns become one label: 10 and 5 pieces of the
        // same article and note position give ANZAHL_TEILE 15. The numbers 2, 3 and 4 in the group
        // by mean the coalesced columns, so a null and an empty description fall into the same
        // group and don't make two labels.
        q->open();
        // The result is copied into memory so that the query can be closed before the inserts
        // start on the same transaction.
        QList<QVariantMap> zeilen;
        for (; !q->eof(); q->next()) {
            QVariantMap z;
            // The names are stored in upper case because the lookups below use upper-case keys and
            // a QVariantMap tells upper from lower case. A key that doesn't match would give an
            // empty value and no error.
            for (mv::db::Field* f : q->fields())
                z.insert(f->fieldName().toUpper(), f->value());
            zeilen << z;
        }
        q->close();
        // A package without positions runs through this loop zero times; the method still commits
        // and returns true, so true doesn't prove that a label row exists. _Druckdaten_Vorhanden
        // answers that question.
        for (const QVariantMap& z : zeilen) {
            // gen_id advances the generator by 1 for each insert, so each label row gets its own
            // NUMMER. The summed quantity passes through etikettMenge before it becomes
            // FUELLMENGE, while both weights are taken unchanged from the package and repeat on
            // each of its rows.
            ausfuehren(
                ta_Exec,
                QStringLiteral("insert into DRUCK_VDA_ETIKETT (NUMMER, DRUCKID, USERNR, LIEFERANT_NUMMER, "
                               "ANZAHL_PACKSTUECKE_GESAMT, VERSANDAUFTRAG_GRUPPE_NUMMER, BRUTTOGEWICHT_PACKSTUECK, "
                               "NETTOGEWICHT_ARTIKEL_GESAMT, FUELLMENGE, ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, "
                               "LIEFERSCHEINNR, LIEFERSCHEINPOS, PACKSTUECK_ART, BESTELLNR, KUNDE_NAME, "
                               "KUNDE_BEZEICHNUNG, KUNDE_STRASSE, KUNDE_PLZ_ORT, LIEFERUNG_NAME, LIEFERUNG_BEZEICHNUNG, "
                               "LIEFERUNG_STRASSE, LIEFERUNG_PLZ_ORT, PACKSTUECK_LFDNR) values "
                               "(gen_id(GEN_DRUCK_VDA_ETIKETT_ID, 1), :iDruckID, :iUserNr, :cLieferant, :iAnzahl, "
                               ":iPackstueckNr, :dBrutto, :dNetto, :iFuellmenge, :cArtikelNr, :cArtikelBez, "
                               ":cAenderungsindex, :iLieferscheinNr, :iLieferscheinPos, :cPackstueckArt, :cBestellNr, "
                               ":cKName, :cKBezeichnung, :cKStrasse, :cKPlzOrt, :cLName, :cLBezeichnung, :cLStrasse, "
                               ":cLPlzOrt, :iLfdNr)"),
                {{QStringLiteral("iDruckID"), DruckID},
                 {QStringLiteral("iUserNr"), UserNr},
                 {QStringLiteral("cLieferant"), K.Lieferant},
                 {QStringLiteral("iAnzahl"), AnzahlPackstuecke},
                 {QStringLiteral("iPackstueckNr"), PackstueckNr},
                 {QStringLiteral("dBrutto"), z.value(QStringLiteral("BRUTTOGEWICHT_PACKSTUECK"))},
                 {QStringLiteral("dNetto"), z.value(QStringLiteral("NETTOGEWICHT_ARTIKEL_GESAMT"))},
                 {QStringLiteral("iFuellmenge"),
                  mv::verpackung::etikettMenge(z.value(QStringLiteral("ANZAHL_TEILE")).toDouble())},
                 {QStringLiteral("cArtikelNr"), z.value(QStringLiteral("ARTIKELNR"))},
                 {QStringLiteral("cArtikelBez"), z.value(QStringLiteral("ARTIKELBEZ"))},
                 {QStringLiteral("cAenderungsindex"), z.value(QStringLiteral("AENDERUNGSINDEX"))},
                 {QStringLiteral("iLieferscheinNr"), z.value(QStringLiteral("LIEFERSCHEINNR"))},
                 {QStringLiteral("iLieferscheinPos"), z.value(QStringLiteral("LIEFERSCHEINPOS"))},
                 {QStringLiteral("cPackstueckArt"), z.value(QStringLiteral("PACKSTUECK_ART"))},
                 {QStringLiteral("cBestellNr"), z.value(QStringLiteral("BESTELLNR"))},
                 {QStringLiteral("cKName"), K.KundeName},
                 {QStringLiteral("cKBezeichnung"), K.KundeBezeichnung},
                 {QStringLiteral("cKStrasse"), K.KundeStrasse},
                 {QStringLiteral("cKPlzOrt"), K.KundePlzOrt},
                 {QStringLiteral("cLName"), K.LieferungName},
                 {QStringLiteral("cLBezeichnung"), K.LieferungBezeichnung},
                 {QStringLiteral("cLStrasse"), K.LieferungStrasse},
                 {QStringLiteral("cLPlzOrt"), K.LieferungPlzOrt},
                 {QStringLiteral("iLfdNr"), z.value(QStringLiteral("LFDNR"))}});
        }
        // Reached after the last insert has succeeded; an error in any insert jumps past it to the
        // catch.
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Druckdaten_Packstueck_Erzeugen()",
               "Problem beim Schreiben der Druckdaten für Packstück.", e);
        return false;
    }
}

// Tells whether a print run has label rows for this user. Both numbers must match, so rows left
// from another run of the same user don't count.
bool T_dataVersandauftrag_Tarv::_Druckdaten_Vorhanden(int UserNr, int DruckID)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // count(*) gives one row even when nothing matches, so an empty run arrives here as 0 and
        // not as a missing value.
        const int n = wert(ta_View,
                           QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT dve where (dve.USERNR = :iUserNr) "
                                          "and (dve.DRUCKID = :iDruckID)"),
                           {{QStringLiteral("iUserNr"), UserNr}, {QStringLiteral("iDruckID"), DruckID}})
                          .toInt();
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception&) {
        // An error is answered like an empty run and without a message; false therefore means
        // "none found or not readable".
        return false;
    }
}
