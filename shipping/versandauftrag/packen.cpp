// Packages, packaging units and packed positions of a shipping order.
#include "shipping/versandauftrag/dataversandauftrag.h"

#include <stdexcept>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "shipping/daten/zeilen.h"
#include "shipping/versandauftrag/intern.h"

using namespace datenzugriff;
using versandauftrag_intern::oderNull;
using versandauftrag_intern::prozedurAusgabe;

// Keeps the three levels of a packed shipping order: packages, the packaging units in them and the
// positions in the units. The first two are created and deleted by stored procedures, positions by
// direct SQL; a position row carries the number of its package (VERSANDAUFTRAG_GRUPPEN_NUMMER) as
// well as that of its unit. The number returned for a new package is needed to create a unit, and
// both are needed to pack a position. Changes run on ta_Exec, plain reads on ta_View, each call in
// its own transaction. Methods returning TErgebnis report failures through it, the others have no
// such result.
int T_dataVersandauftrag::_Packstueck_Erzeugen(int Versandauftrag, double Bruttogewicht)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const int nr = prozedurAusgabe(ta_Exec, QStringLiteral("VERSANDAUF_ADD_PACKSTUECK"),
                                   {{QStringLiteral("I_IVERSANDAUFTRAG_NUMMER"), Versandauftrag},
                                    {QStringLiteral("I_DBRUTTOGEWICHT_PACKSTUECK"), Bruttogewicht}},
                                   QStringLiteral("O_IPACKSTUECK_NUMMER"))
                       .toInt();
    // Reached only when the procedure has run through; an exception above skips the commit and no
    // number is returned.
    ta.festschreiben();
    return nr;
}

void T_dataVersandauftrag::_Packstueck_Loeschen(int Versandauftrag, int Packstueck)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    // The package goes in together with its order number. No output is read, so the caller learns
    // of a failure by exception and not by a return value.
    prozedurAusgabe(ta_Exec, QStringLiteral("VERSANDAUF_DEL_PACKSTUECK"),
                    {{QStringLiteral("I_INUMMER"), Packstueck}, {QStringLiteral("I_IVERSANDAUFTRAG_NUMMER"), Versandauftrag}},
                    QString());
    ta.festschreiben();
}

// Creates a unit of the type PalettenArt (PALETTENART.NUMMER) in the package. Sort and Obernummer
// are passed on unchecked; the carrier take-over uses sort 0 without a parent for inner carriers
// and sort 1 for outer ones. The number returned is the Packmittel that _Einbuchen and
// _OPos_Packen expect.
int T_dataVersandauftrag::_Packmittel_Erzeugen(int Versandauftrag, int PalettenArt, int Sort, int Obernummer,
                                               int Packstueck)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    // The values are bound by parameter name, so their order here may differ from that of the
    // method's arguments, as it does.
    const int nr = prozedurAusgabe(ta_Exec, QStringLiteral("VERSANDAUF_ADD_PACKMITTEL"),
                                   {{QStringLiteral("I_IPALETTENART_NUMMER"), PalettenArt},
                                    {QStringLiteral("I_IVERSANDAUFTRAG_NUMMER"), Versandauftrag},
                                    {QStringLiteral("I_IPACKSTUECK_NUMMER"), Packstueck},
                                    {QStringLiteral("I_IPACKMITTEL_OBERNUMMER"), Obernummer},
                                    {QStringLiteral("I_IPACKMITTEL_SORT"), Sort}},
                                   QStringLiteral("O_IPACKMITTEL_NUMMER"))
                       .toInt();
    ta.festschreiben();
    return nr;
}

// Doesn't look whether the unit still holds positions; _Get_Anzahl_Pos_Packmittel gives that count
// to a caller who wants to ask first.
void T_dataVersandauftrag::_Packmittel_Loeschen(int Versandauftrag, int Packmittel)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    prozedurAusgabe(ta_Exec, QStringLiteral("VERSANDAUF_DEL_PACKMITTEL"),
                    {{QStringLiteral("I_INUMMER"), Packmittel}, {QStringLiteral("I_IVERSANDAUFTRAG_NUMMER"), Versandauftrag}},
                    QString());
    ta.festschreiben();
}

// Adds a new row on each call, even if the unit already holds the same article; _Einbuchen is the
// variant that adds to an existing row. Packstueck has to be the package Packmittel lies in, as
// both numbers are stored and not compared here.
TErgebnis<> T_dataVersandauftrag::_PackmittelPos_Erzeugen(int Packstueck, int Packmittel, int AuftragNr,
                                                          int AuftragPos, const QString& Verwendung, int LieferscheinNr,
                                                          int LieferscheinPos, double Gewicht, double Menge,
                                                          const QString& BestellNr, const QString& Aenderungsindex,
                                                          const QString& ArtikelBez, const QString& ArtikelNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Erzeugen der Packstück-Position."), [&] {
            // The description is cut to 200 characters and the usage key to its first one. The
            // row's own number comes from the generator and isn't handed back, so a caller who
            // needs it has to read the positions again.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into VERSANDAUF_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, "
                                      "SY_GELOESCHT, ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, AUFTRAGNR, AUFTRAGPOS, "
                                      "LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE, GEWICHT, BESTELLNR, VDA_VERWENDUNG_ART) "
                                      "values (gen_id(GEN_VERSANDAUF_POS_ID, 1), :PS, :PM, 'N', :A, :B, :I, :AN, :AP, "
                                      ":LN, :LP, :M, :G, :BN, :V)"),
                       {{QStringLiteral("PS"), Packstueck},
                        {QStringLiteral("PM"), Packmittel},
                        {QStringLiteral("A"), ArtikelNr},
                        {QStringLiteral("B"), ArtikelBez.left(200)},
                        {QStringLiteral("I"), Aenderungsindex},
                        {QStringLiteral("AN"), oderNull(AuftragNr)},
                        {QStringLiteral("AP"), oderNull(AuftragPos)},
                        {QStringLiteral("LN"), oderNull(LieferscheinNr)},
                        {QStringLiteral("LP"), oderNull(LieferscheinPos)},
                        {QStringLiteral("M"), Menge},
                        {QStringLiteral("G"), Gewicht},
                        {QStringLiteral("BN"), BestellNr},
                        {QStringLiteral("V"), Verwendung.left(1)}});
        });
}

TErgebnis<> T_dataVersandauftrag::_OPos_Packen(int OffenePosition, int Packstueck, int Packmittel, double Menge,
                                               const QString& Verwendung)
{
    // Declared outside the block so that the values outlive the read transaction, which is
    // finished before the insert starts its own on ta_Exec.
    QVariantMap o;
    {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const auto zeilen = lieferschein_intern::zeilenLesen(
            ta_View,
            QStringLiteral("select ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, "
                           "LIEFERSCHEINPOS, BESTELLNR, GEWICHT from VERSANDAUF_OFFEN where NUMMER = :N"),
            {{QStringLiteral("N"), OffenePosition}});
        // Committed before the check for an empty result, so the early return leaves no read
        // transaction open either.
        ta.festschreiben();
        if (zeilen.isEmpty())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die offene Position ist nicht mehr vorhanden."));
        o = zeilen.first();
    }
    // Turns a null column into -1, because toInt would make it 0 and hide the difference from a
    // stored 0. A position without a delivery note thus goes on with -1 for LIEFERSCHEINNR, and
    // oderNull receives it in the insert.
    auto zahl = [&](const char* f) {
        const QVariant v = o.value(QString::fromLatin1(f));
        return v.isNull() ? -1 : v.toInt();
    };
    auto t = [&](const char* f) { return versandauftrag_intern::text(o, f); };
    // The quantity is the caller's and may be part of the open one, while the weight is taken over
    // unscaled: packing 40 of 100 stores MENGE 40 with the same GEWICHT as the open position.
    return _PackmittelPos_Erzeugen(Packstueck, Packmittel, zahl("AUFTRAGNR"), zahl("AUFTRAGPOS"), Verwendung,
                                   zahl("LIEFERSCHEINNR"), zahl("LIEFERSCHEINPOS"),
                                   o.value(QStringLiteral("GEWICHT")).toDouble(), Menge, t("BESTELLNR"),
                                   t("AENDERUNGSINDEX"), t("ARTIKELBEZ"), t("ARTIKELNR"));
}

// Replaces the quantity by the given one, where _Einbuchen adds to it: a row of 30 called with 20
// holds 20 afterwards. Zero is stored like any other value and does not delete the row.
TErgebnis<> T_dataVersandauftrag::_PackmittelPos_Update_Menge(int PackmittelPos, double Menge)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec),
                           QStringLiteral("Problem beim Ändern der Menge in packstück-Position."), [&] {
                               ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUF_POS set MENGE = :M where NUMMER = :N"),
                                          {{QStringLiteral("M"), Menge}, {QStringLiteral("N"), PackmittelPos}});
                           });
}

// Removes the whole row whatever its quantity; _Ausbuchen is the way to take out a part. The
// number of deleted rows isn't looked at, so a position already gone counts as done.
TErgebnis<> T_dataVersandauftrag::_PackmittelPos_Loeschen(int PackmittelPos)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec),
                           QStringLiteral("Problem beim Löschen der Packstück-Position."), [&] {
                               ausfuehren(ta_Exec, QStringLiteral("delete from VERSANDAUF_POS where NUMMER = :N"),
                                          {{QStringLiteral("N"), PackmittelPos}});
                           });
}

namespace {

// Runs a statement that yields one number in its own read transaction. The statement must name its
// single parameter :N, since that is the only value bound; _Get_Max_Lfdnr uses it for a maximum as
// well.
int zaehlen(mv::db::Transaction* t, const QString& sql, int nummer)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const int n = wert(t, sql, {{QStringLiteral("N"), nummer}}).toInt();
    ta.festschreiben();
    return n;
}

} // namespace

int T_dataVersandauftrag::_Get_Anzahl_Pos_Packmittel(int Packmittel)
{
    return zaehlen(ta_View, QStringLiteral("select count(*) from VERSANDAUF_POS where PACKMITTEL_NUMMER = :N"), Packmittel);
}

int T_dataVersandauftrag::_Get_Anzahl_Pos_Packstueck(int Packstueck)
{
    // Goes from the positions through their unit to the package and does not use the package
    // number in the position row itself. A position whose unit row is gone is therefore not
    // counted.
    return zaehlen(ta_View,
                   QStringLiteral("select count(*) from VERSANDAUF_POS p join VERSANDAUF_PACKMITTEL pm on "
                                  "pm.NUMMER = p.PACKMITTEL_NUMMER where pm.PACKSTUECK_NUMMER = :N"),
                   Packstueck);
}

int T_dataVersandauftrag::_Get_Anzahl_Packstuecke(int Versandauftrag)
{
    return zaehlen(ta_View, QStringLiteral("select count(*) from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = :N"),
                   Versandauftrag);
}

// The highest running number, which need not equal the number of packages: with 1, 2 and 4 it
// answers 4 where _Get_Anzahl_Packstuecke answers 3. Without packages MAX is null and coalesce
// makes it 0.
int T_dataVersandauftrag::_Get_Max_Lfdnr(int Versandauftrag)
{
    return zaehlen(ta_View,
                   QStringLiteral("select coalesce(MAX(LFDNR), 0) from VERSANDAUF_PACKSTUECK where "
                                  "VERSANDAUFTRAG_NUMMER = :N"),
                   Versandauftrag);
}

int T_dataVersandauftrag::_Get_Packstueck_Nummer(int Versandauftrag, int Lfdnr)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    // Translates the running number within the order into the key NUMMER that the other methods
    // take. With no such package the empty value becomes 0, so a caller has to test for 0 before
    // packing into it.
    const int nr = wert(ta_View,
                        QStringLiteral("select NUMMER from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = :V and "
                                       "LFDNR = :L"),
                        {{QStringLiteral("V"), Versandauftrag}, {QStringLiteral("L"), Lfdnr}})
                       .toInt();
    ta.festschreiben();
    return nr;
}

int T_dataVersandauftrag::_Get_Packstuecke_Liste(int Versandauftrag, QStringList& Liste)
{
    // Emptied before the query, so old entries are gone even when the read fails.
    Liste.clear();
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    // Ordered by the key NUMMER and not by the running number LFDNR; the entries are keys as text,
    // ready for methods that take a Packstueck.
    const auto zeilen = lieferschein_intern::zeilenLesen(
        ta_View, QStringLiteral("select NUMMER from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = :N order by NUMMER"),
        {{QStringLiteral("N"), Versandauftrag}});
    ta.festschreiben();
    for (const QVariantMap& z : zeilen)
        Liste << z.value(QStringLiteral("NUMMER")).toString();
    return int(Liste.size());
}

// Stores a weight and switches the automatic mark to "N" in the same statement, so the two cannot
// disagree. To return to the calculated weight, the mark has to be set again with
// _Packstueck_Setze_BruttogewichtAuto.
TErgebnis<> T_dataVersandauftrag::_Set_Bruttogewicht_Packstueck(int Packstueck, double Gewicht)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec),
                           QStringLiteral("Problem beim Speichern des Bruttogewichtes im Packstück."), [&] {
                               ausfuehren(ta_Exec,
                                          QStringLiteral("update VERSANDAUF_PACKSTUECK set BRUTTOGEWICHT_PACKSTUECK = :G, "
                                                         "BRUTTOGEWICHT_PACKSTUECK_AUTO = 'N' where NUMMER = :N"),
                                          {{QStringLiteral("G"), Gewicht}, {QStringLiteral("N"), Packstueck}});
                           });
}

TErgebnis<> T_dataVersandauftrag::_Packstueck_Setze_BruttogewichtAuto(int Packstueck, bool Auto)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Setzen/Zurücksetzen des Kennzeichens zur automatischen Berechnung des "
                       "Packstück-Bruttogewichts."),
        [&] {
            // Writes the mark alone and leaves the weight column out;
            // _Packstueck_Rechne_Bruttogewicht is the separate step that has it calculated.
            ausfuehren(ta_Exec,
                       QStringLiteral("update VERSANDAUF_PACKSTUECK set BRUTTOGEWICHT_PACKSTUECK_AUTO = :A where NUMMER = :N"),
                       {{QStringLiteral("A"), Auto ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("N"), Packstueck}});
        });
}

// The calculation is done by the database procedure and nothing comes back, so a caller showing
// the weight has to read the package again afterwards.
void T_dataVersandauftrag::_Packstueck_Rechne_Bruttogewicht(int Packstueck)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    prozedurAusgabe(ta_Exec, QStringLiteral("PACKSTUECK_RECHNE_BRUTTOGEWICHT"),
                    {{QStringLiteral("I_IPACKSTUECK_NUMMER"), Packstueck}}, QString());
    ta.festschreiben();
}

// A failed read is answered with an empty list, the same as a table without rows; callers can't
// tell the two apart and get no message.
QList<QVariantMap> T_dataVersandauftrag::_PackmittelArten_Lesen()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto zeilen = lieferschein_intern::zeilenLesen(
            ta_View, QStringLiteral("select NUMMER, BEZEICHNUNG, BILD, GEWICHT from PALETTENART order by BEZEICHNUNG"));
        ta.festschreiben();
        return zeilen;
    } catch (const std::exception&) {
        return {};
    }
}

qint64 T_dataVersandauftrag::_Packstueck_Index(int Packstueck, int Versandauftrag, int Faktor)
{
    // The first factor is widened before multiplying, which makes the whole product 64 bits wide.
    // In int, 70000 * 40000 = 2800000000 would already exceed the limit of 2147483647.
    return qint64(Packstueck) * Versandauftrag * Faktor;
}

TErgebnis<QList<QVariantMap>> T_dataVersandauftrag::_Get_LiefPos_Verteilung_Packstuecke(int LieferscheinNr,
                                                                                     int LieferscheinPos)
{
    QList<QVariantMap> zeilen;
    // The lambda fills the list declared outside, because _Transaktion_Ausfuehren itself reports
    // only success or failure. The left join keeps positions whose package row is missing, with
    // null for order and running number.
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der Veteilung des Lieferscheins auf Packstücke."), [&] {
                        zeilen = lieferschein_intern::zeilenLesen(
                            ta_View,
                            QStringLiteral("select p.NUMMER, p.ARTIKELNR, p.MENGE, ps.VERSANDAUFTRAG_NUMMER, ps.LFDNR, "
                                           "p.VERSANDAUFTRAG_GRUPPEN_NUMMER from VERSANDAUF_POS p left join "
                                           "VERSANDAUF_PACKSTUECK ps on ps.NUMMER = p.VERSANDAUFTRAG_GRUPPEN_NUMMER "
                                           "where p.LIEFERSCHEINNR = :LN and p.LIEFERSCHEINPOS = :LP "
                                           "order by ps.VERSANDAUFTRAG_NUMMER, ps.LFDNR"),
                            {{QStringLiteral("LN"), LieferscheinNr}, {QStringLiteral("LP"), LieferscheinPos}});
                    });
    if (!r)
        return r;
    return zeilen;
}

// Packs a quantity of the open position into the unit: onto a matching row if there is one, as a
// new row otherwise. With 30 already packed, another 20 of the same position make one row of 50.
// Search and write share the transaction on ta_Exec.
TErgebnis<> T_dataVersandauftrag::_Einbuchen(int OffenePosition, int Packstueck, int Packmittel, double Menge,
                                             const QString& Verwendung)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Übernehmen der offenen Lieferscheinposition in Packmittel."), [&] {
            const QVariantMap nr{{QStringLiteral("O"), OffenePosition}, {QStringLiteral("PM"), Packmittel}};
            // A row matches on article and delivery-note position. Without a delivery note both
            // sides are null, which "is not distinct from" treats as equal, so the order position
            // has to match too; otherwise different orders of one article would fall together. The
            // lowest NUMMER wins when several fit.
            const QVariant vorhanden = wert(
                ta_Exec,
                QStringLiteral("select first 1 p.NUMMER from VERSANDAUF_POS p join VERSANDAUF_OFFEN o on o.NUMMER = :O "
                               "where p.PACKMITTEL_NUMMER = :PM and p.ARTIKELNR is not distinct from o.ARTIKELNR and "
                               "p.LIEFERSCHEINNR is not distinct from o.LIEFERSCHEINNR and p.LIEFERSCHEINPOS is not "
                               "distinct from o.LIEFERSCHEINPOS and (o.LIEFERSCHEINNR is not null or (p.AUFTRAGNR is not "
                               "distinct from o.AUFTRAGNR and p.AUFTRAGPOS is not distinct from o.AUFTRAGPOS)) "
                               "order by p.NUMMER"),
                nr);
            if (vorhanden.isValid() && !vorhanden.isNull()) {
                // The sum is formed in the database from the row's current quantity. Only MENGE
                // changes: the row keeps its usage key, and Verwendung has no effect in this
                // branch.
                ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUF_POS set MENGE = MENGE + :M where NUMMER = :N"),
                           {{QStringLiteral("M"), Menge}, {QStringLiteral("N"), vorhanden}});
                // Leaves the lambda only; finishing the transaction stays with
                // _Transaktion_Ausfuehren.
                return;
            }
            // Copies the article and order data straight from the open position, so nulls stay
            // null without the detour over -1 that _OPos_Packen takes. The returned row count
            // shows whether the source row existed.
            const int n = ausfuehren(
                ta_Exec,
                QStringLiteral("insert into VERSANDAUF_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, "
                               "SY_GELOESCHT, ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, "
                               "LIEFERSCHEINPOS, MENGE, GEWICHT, BESTELLNR, VDA_VERWENDUNG_ART) select "
                               "gen_id(GEN_VERSANDAUF_POS_ID, 1), :PS, :PM, 'N', o.ARTIKELNR, o.ARTIKELBEZ, "
                               "o.AENDERUNGSINDEX, o.AUFTRAGNR, o.AUFTRAGPOS, o.LIEFERSCHEINNR, o.LIEFERSCHEINPOS, :M, "
                               "o.GEWICHT, o.BESTELLNR, :V from VERSANDAUF_OFFEN o where o.NUMMER = :O"),
                {{QStringLiteral("PS"), Packstueck},
                 {QStringLiteral("PM"), Packmittel},
                 {QStringLiteral("M"), Menge},
                 {QStringLiteral("V"), Verwendung.left(1)},
                 {QStringLiteral("O"), OffenePosition}});
            // A vanished open position makes the select yield no row, and the search above finds
            // nothing either because of its join. The exception is how the lambda makes the call
            // fail.
            if (n != 1)
                throw std::runtime_error("Die offene Position ist nicht mehr vorhanden.");
        });
}

// Takes a quantity out of a packed position and sees to it that an open position exists to hold
// it. Everything runs in one transaction on ta_Exec, so the packed and the open side change
// together.
TErgebnis<> T_dataVersandauftrag::_Ausbuchen(int PackmittelPos, double Menge)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ausbuchen der Packstück-Position."), [&] {
            // Read before any change, because the row may be deleted below while its article and
            // order data are still needed for a new open position. OFFEN counts the open positions
            // of the same order that match by delivery note or, without one, by order position.
            const auto zeilen = lieferschein_intern::zeilenLesen(
                ta_Exec,
                QStringLiteral("select p.MENGE, ps.VERSANDAUFTRAG_NUMMER, p.ARTIKELNR, p.ARTIKELBEZ, p.AENDERUNGSINDEX, "
                               "p.AUFTRAGNR, p.AUFTRAGPOS, p.LIEFERSCHEINNR, p.LIEFERSCHEINPOS, p.BESTELLNR, p.GEWICHT, "
                               "(select count(*) from VERSANDAUF_OFFEN o where o.VERSANDAUFTRAG_NUMMER = "
                               "ps.VERSANDAUFTRAG_NUMMER and o.LIEFERSCHEINNR is not distinct from p.LIEFERSCHEINNR and "
                               "o.LIEFERSCHEINPOS is not distinct from p.LIEFERSCHEINPOS and (p.LIEFERSCHEINNR is not null "
                               "or (o.AUFTRAGNR is not distinct from p.AUFTRAGNR and o.AUFTRAGPOS is not distinct from "
                               "p.AUFTRAGPOS))) as OFFEN from VERSANDAUF_POS p join VERSANDAUF_PACKSTUECK ps on ps.NUMMER = "
                               "p.VERSANDAUFTRAG_GRUPPEN_NUMMER where p.NUMMER = :N"),
                {{QStringLiteral("N"), PackmittelPos}});
            if (zeilen.isEmpty())
                throw std::runtime_error("Die Packstück-Position ist nicht mehr vorhanden.");
            const QVariantMap& p = zeilen.first();
            // Used for a partial removal: of 30 packed, taking 10 leaves 20. Taking 30 or more
            // deletes the row instead, so no row with zero or less remains.
            const QVariantMap nr{{QStringLiteral("N"), PackmittelPos}, {QStringLiteral("M"), Menge}};
            // the trigger gives the open position its quantity back
            if (Menge >= p.value(QStringLiteral("MENGE")).toDouble())
                ausfuehren(ta_Exec, QStringLiteral("delete from VERSANDAUF_POS where NUMMER = :N"),
                           {{QStringLiteral("N"), PackmittelPos}});
            else
                ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUF_POS set MENGE = MENGE - :M where NUMMER = :N"), nr);
            // With no open position there is no row to take the quantity back, so one is created.
            // The count dates from before the change above.
            if (p.value(QStringLiteral("OFFEN")).toInt() == 0) {
                // The columns read are named like the insert's parameters and can be bound as they
                // are. OFFEN and MENGE have no parameter there and are taken out; the new row gets
                // the removed quantity, not the one that was packed.
                QVariantMap w = p;
                w.remove(QStringLiteral("OFFEN"));
                w.remove(QStringLiteral("MENGE"));
                w.insert(QStringLiteral("M"), Menge);
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into VERSANDAUF_OFFEN (NUMMER, VERSANDAUFTRAG_NUMMER, ARTIKELNR, ARTIKELBEZ, "
                                          "AENDERUNGSINDEX, AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS, BESTELLNR, "
                                          "MENGE, OFFENE_MENGE, GEWICHT) values (gen_id(GEN_VERSANDAUF_OFFEN_ID, 1), "
                                          ":VERSANDAUFTRAG_NUMMER, :ARTIKELNR, :ARTIKELBEZ, :AENDERUNGSINDEX, :AUFTRAGNR, "
                                          ":AUFTRAGPOS, :LIEFERSCHEINNR, :LIEFERSCHEINPOS, :BESTELLNR, :M, :M2, :GEWICHT)"),
                           [&] {
                               // MENGE and OFFENE_MENGE get the same value under two parameter
                               // names: the new open position starts with its whole quantity open.
                               w.insert(QStringLiteral("M2"), Menge);
                               return w;
                           }());
            }
        });
}
