// The bookings of the Tarv data entry.
#include "shopfloor/variants/tarvdatenerfassung.h"

#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "shopfloor/daten/zeithilfen.h"
#include "shopfloor/variants/datazeittarv.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

// Collects what a worker reports for a job, namely finished parts and consumed material, in work
// tables and then books it to time records and stock. The rows in LAGERRESTEILE and
// LAGERRESMATVERBR are keyed by user number and a run number that is drawn once and kept in
// m_lauf, so two captures do not mix. Parts are loaded first, then given their quantities, and
// finally booked from the table, while material is booked from a list the caller passes. The
// database work goes through the transaction of the time booking service m_daten, which must
// therefore outlive this object.
TTarvDatenerfassung::TTarvDatenerfassung(T_dataZeitTarv* Daten) : m_daten(Daten) {}

// Draws the run number on first use and returns the kept one afterwards, so the methods that touch
// the work tables can call it without a fixed starting step. While m_lauf is 0 the next call tries
// again. A generator value is not taken back by a rollback, so gaps in the numbers are normal.
TErgebnis<int> TTarvDatenerfassung::Lauf()
{
    if (m_lauf > 0)
        return m_lauf;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_daten->ta_Exec, QStringLiteral("Problem beim Beginnen der Datenerfassung."),
        [&] {
            m_lauf = wert(m_daten->ta_Exec, QStringLiteral("select gen_id(GEN_ERFASSUNGSLAUF, 1) from RDB$DATABASE"))
                         .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return m_lauf;
}

// A part's share in whole minutes: 25 minutes at 50 percent are 12.5 and become 12, while 27 at 50
// percent are 13.5 and become 14. Each share is rounded for itself, so the shares need not add up
// to the total: 10 minutes in three shares of 33.33 percent give 3 each.
double TTarvDatenerfassung::Zeitanteil(double Minuten, double Prozent)
{
    return std::nearbyint(Minuten * Prozent / 100.0);  // the default rounding: half to even
}

// What stays reserved after consumption. If the reserved material itself was used, 100 less 30
// leaves 70, and 100 less 120 leaves 0 and not a negative reservation. If another material was
// used in its place, the whole reservation is released.
double TTarvDatenerfassung::Reservierung_Nach_Verbrauch(double Reserviert, double Verbrauch, bool ReserviertesMaterial)
{
    return ReserviertesMaterial ? std::max(0.0, Reserviert - Verbrauch) : 0.0;
}

// Compares the amounts spread over the storage locations with the consumption. With a consumption
// of 10, a sum of 12 gives "maximale Menge = 10", while 10 or less gives an empty text, meaning no
// objection.
QString TTarvDatenerfassung::Verbrauch_Hinweis(double Verbrauch, double SummeLagerorte)
{
    if (SummeLagerorte > Verbrauch)
        return QStringLiteral("maximale Menge = %1").arg(Verbrauch, 0, 'f', 0);
    return QString();
}

// Rebuilds the part rows of this run and reads them back. For type "T" AuftragNr selects the parts
// and TeileID is not used; for other types TeileID and SollKostSt select one part and AuftragNr is
// not used. Quantities already entered in this run are lost, because its rows are deleted first.
TErgebnis<QList<TErfassungsteil>> TTarvDatenerfassung::Teile_Laden(const QString& Auftragsart, int AuftragNr,
                                                                    int TeileID, int SollKostSt)
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Teile."),
        [&] {
            // User and run together form the key, so the delete leaves the rows of other users and
            // other runs alone. It shares the transaction with the inserts, so a failed load keeps
            // the previous rows.
            const QVariantMap schluessel{{QStringLiteral("U"), Anwender_Nummer}, {QStringLiteral("L"), *lauf}};
            ausfuehren(t, QStringLiteral("delete from LAGERRESTEILE where USERNR = :U and LAUFNR = :L"), schluessel);
            const QString einfuegen = QStringLiteral(
                "insert into LAGERRESTEILE (NUMMER, USERNR, LAUFNR, TOPS_AUFTRAGNR, TOPS_AUFPOS, TEILENR, TEILEBEZ, "
                "SOLLMENGE, ZEITANTEIL, TEILEID, KOSTRESNR, AUFTRAGNR, AUFPOS) values (gen_id(GEN_LAGERRESTEILE, 1), :U, "
                ":L, :TA, :TP, :TNR, :BEZ, :SOLL, :ANTEIL, :T, :KR, :AN, :AP)");
            if (Auftragsart == QLatin1String("T")) {
                // the parts cut in the nesting job, each with its share of the time
                const QList<QVariantMap> teile = zeilenLesen(
                    t,
                    QStringLiteral("select T.TOPS_AUFTRAGNR, T.TOPS_AUFPOS, T.TEILENR, cast(substring(coalesce("
                                   "T.ARTIKELBEZ, '') from 1 for 200) as varchar(200)) as BEZ, coalesce(T.TEILEMENGE, 0) "
                                   "as SOLL, coalesce(T.ZEITANTEIL, 0) as ANTEIL, T.TEILEID, T.KOSTRESNUMMER, "
                                   "T.AUFTRAGNR, T.AUFPOS from TOPSAUFPOS T where T.TOPS_AUFTRAGNR = :TA order by "
                                   "T.TOPS_AUFPOS, T.NUMMER"),
                    {{QStringLiteral("TA"), AuftragNr}});
                // The source rows are copied in the order of the job's positions, and the row
                // numbers rise in that order, which Teile relies on for its sorting. The part ID
                // is read as text and trimmed first, so an ID that is not a number becomes 0
                // instead of stopping the load.
                for (const QVariantMap& z : teile)
                    ausfuehren(t, einfuegen,
                               {{QStringLiteral("U"), Anwender_Nummer},
                                {QStringLiteral("L"), *lauf},
                                {QStringLiteral("TA"), z.value(QStringLiteral("TOPS_AUFTRAGNR"))},
                                {QStringLiteral("TP"), z.value(QStringLiteral("TOPS_AUFPOS"))},
                                {QStringLiteral("TNR"), z.value(QStringLiteral("TEILENR"))},
                                {QStringLiteral("BEZ"), z.value(QStringLiteral("BEZ"))},
                                {QStringLiteral("SOLL"), z.value(QStringLiteral("SOLL"))},
                                {QStringLiteral("ANTEIL"), z.value(QStringLiteral("ANTEIL"))},
                                {QStringLiteral("T"), z.value(QStringLiteral("TEILEID")).toString().trimmed().toInt()},
                                {QStringLiteral("KR"), z.value(QStringLiteral("KOSTRESNUMMER"))},
                                {QStringLiteral("AN"), z.value(QStringLiteral("AUFTRAGNR"))},
                                {QStringLiteral("AP"), z.value(QStringLiteral("AUFPOS"))}});
                // Leaves the block and not the method: the inserts are still committed and the
                // rows are read back at the end.
                return;
            }
            const QList<QVariantMap> teil = zeilenLesen(
                t,
                QStringLiteral("select S.TEILENR, cast(substring(coalesce(A.ARTIKELBEZ, '') from 1 for 200) as "
                               "varchar(200)) as BEZ, coalesce(S.FERTIGUNGSMENGE, 0) as SOLL, S.AUFTRAGNR, S.AUFPOS from "
                               "STUECKFERT S left outer join ARTIKEL A on (S.TEILENR = A.ARTIKELNR) where S.NUMMER = :T"),
                {{QStringLiteral("T"), TeileID}});
            // An unknown part is not an error. The delete above is still committed and the caller
            // receives an empty list.
            if (teil.isEmpty())
                return;
            // Looks up the operation of the part at the planned work centre now, so the row
            // carries it through to the booking, where it becomes KostResNr.
            const int kostres =
                wert(t, QStringLiteral("select RKOSTRESNUMMER from TEILEID_KOST_GET_KOSTRESNR(:T, :K)"),
                     {{QStringLiteral("T"), TeileID}, {QStringLiteral("K"), SollKostSt}})
                    .toInt();
            const QVariantMap& z = teil.first();
            // A single part takes the whole time, hence a share of 100: Zeitanteil turns 45
            // minutes into 45. The two nesting columns stay NULL and are read back by Teile as 0.
            ausfuehren(t, einfuegen,
                       {{QStringLiteral("U"), Anwender_Nummer},
                        {QStringLiteral("L"), *lauf},
                        {QStringLiteral("TA"), QVariant()},
                        {QStringLiteral("TP"), QVariant()},
                        {QStringLiteral("TNR"), z.value(QStringLiteral("TEILENR"))},
                        {QStringLiteral("BEZ"), z.value(QStringLiteral("BEZ"))},
                        {QStringLiteral("SOLL"), z.value(QStringLiteral("SOLL"))},
                        {QStringLiteral("ANTEIL"), 100},
                        {QStringLiteral("T"), TeileID},
                        {QStringLiteral("KR"), kostres},
                        {QStringLiteral("AN"), z.value(QStringLiteral("AUFTRAGNR"))},
                        {QStringLiteral("AP"), z.value(QStringLiteral("AUFPOS"))}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // Reading back supplies the row numbers drawn by the database, which Teil_Erfassen needs to
    // address a part.
    return Teile();
}

// Returns the rows of this user and run in the order they were inserted. Columns that are NULL
// arrive as 0 or as empty text through the QVariant conversions, so a part without an entered
// quantity looks the same as one entered with 0.
TErgebnis<QList<TErfassungsteil>> TTarvDatenerfassung::Teile()
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    QList<TErfassungsteil> teile;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Teile."),
        [&] {
            for (const QVariantMap& z :
                 zeilenLesen(t, QStringLiteral("select * from LAGERRESTEILE where USERNR = :U and LAUFNR = :L order by "
                                               "NUMMER"),
                             {{QStringLiteral("U"), Anwender_Nummer}, {QStringLiteral("L"), *lauf}})) {
                TErfassungsteil e;
                e.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
                e.TopsAuftragNr = z.value(QStringLiteral("TOPS_AUFTRAGNR")).toInt();
                e.TopsAufPos = z.value(QStringLiteral("TOPS_AUFPOS")).toInt();
                e.TeileNr = z.value(QStringLiteral("TEILENR")).toString();
                e.TeileBez = z.value(QStringLiteral("TEILEBEZ")).toString();
                e.SollMenge = z.value(QStringLiteral("SOLLMENGE")).toDouble();
                e.IstMenge = z.value(QStringLiteral("ISTMENGE")).toDouble();
                e.LagerFach = z.value(QStringLiteral("LAGER_FACH")).toString();
                e.LagerInfo = z.value(QStringLiteral("LAGER_INFO")).toString();
                e.Zeitanteil = z.value(QStringLiteral("ZEITANTEIL")).toDouble();
                e.TeileID = z.value(QStringLiteral("TEILEID")).toInt();
                e.KostResNr = z.value(QStringLiteral("KOSTRESNR")).toInt();
                e.AuftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
                e.AufPos = z.value(QStringLiteral("AUFPOS")).toInt();
                teile << e;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return teile;
}

// Replaces the stored values and does not add to them: entering 5 and then 3 leaves 3. A quantity
// of 0 takes the part out of the booking again, since Teile_Verbuchen skips such rows.
TErgebnis<> TTarvDatenerfassung::Teil_Erfassen(int Nummer, double IstMenge, const QString& LagerFach,
                                               const QString& LagerInfo)
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    mv::db::Transaction* t = m_daten->ta_Exec;
    return _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Speichern des Teils."),
        [&] {
            // User and run stand in the condition beside the row number, so a number from another
            // capture matches no row.
            ausfuehren(t,
                       QStringLiteral("update LAGERRESTEILE set ISTMENGE = :I, LAGER_FACH = :F, LAGER_INFO = :INFO where "
                                      "NUMMER = :N and USERNR = :U and LAUFNR = :L"),
                       {{QStringLiteral("I"), IstMenge},
                        {QStringLiteral("F"), LagerFach},
                        {QStringLiteral("INFO"), LagerInfo},
                        {QStringLiteral("N"), Nummer},
                        {QStringLiteral("U"), Anwender_Nummer},
                        {QStringLiteral("L"), *lauf}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Lists the material reservations from which consumption can be taken. It reads the reservations
// directly and needs no run number. As with loading the parts, type "T" goes by AuftragNr and the
// other types go by TeileID.
TErgebnis<QList<TMaterialreservierung>> TTarvDatenerfassung::Reservierungen(const QString& Auftragsart, int AuftragNr,
                                                                            int TeileID)
{
    QList<TMaterialreservierung> liste;
    mv::db::Transaction* t = m_daten->ta_Exec;
    // a nesting job's material is reserved for the job itself, an order
    // part's for the sub-parts of the part
    const bool tops = Auftragsart == QLatin1String("T");
    // The statement is put together from fixed pieces and the values stay bound parameters.
    // LAGERRES keeps the material number as text, hence the cast in the join. The outer join keeps
    // a reservation whose material has no master row; it then shows no name and sizes of 0.
    const QString sql =
        QStringLiteral("select L.NUMMER, L.TEILENR, coalesce(L.RESERVIERUNGSMENGE, 0) as MENGE, L.OBERAUFNR, "
                       "L.OBERAUFPOS, M.MATBEZEICH, M.FORMATX, M.FORMATY, M.FORMATZ from LAGERRES L ")
        + (tops ? QStringLiteral("left outer join MATSTAMM M on (cast(M.MATERIALNR as varchar(40)) = L.TEILENR) where "
                                 "L.TEILEART = 'M' and L.OBERAUFART = 'T' and L.OBERAUFNR = :A ")
                : QStringLiteral("join TEILEID_GET_UTEILE_RES2(:T) R on (L.NUMMER = R.ILAGERRESNR) left outer join "
                                 "MATSTAMM M on (cast(M.MATERIALNR as varchar(40)) = L.TEILENR) where L.TEILEART = 'M' "))
        + QStringLiteral("order by L.TEILENR, L.NUMMER");
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Reservierungen."),
        [&] {
            // The parameters must follow the same choice as the statement: the nesting form knows
            // only :A and the other form only :T.
            for (const QVariantMap& z :
                 zeilenLesen(t, sql,
                             tops ? QVariantMap{{QStringLiteral("A"), AuftragNr}}
                                  : QVariantMap{{QStringLiteral("T"), TeileID}})) {
                TMaterialreservierung m;
                m.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
                m.MatNr = z.value(QStringLiteral("TEILENR")).toString().trimmed().toInt();
                m.Bezeichnung = z.value(QStringLiteral("MATBEZEICH")).toString();
                // Three sizes make a text such as "2500 x 1250 x 3". The last one is also kept as
                // a number in Dicke, so callers need not take the text apart.
                m.Format = QStringLiteral("%1 x %2 x %3")
                               .arg(z.value(QStringLiteral("FORMATX")).toDouble())
                               .arg(z.value(QStringLiteral("FORMATY")).toDouble())
                               .arg(z.value(QStringLiteral("FORMATZ")).toDouble());
                m.Dicke = z.value(QStringLiteral("FORMATZ")).toDouble();
                m.Menge = z.value(QStringLiteral("MENGE")).toDouble();
                m.OberAufNr = z.value(QStringLiteral("OBERAUFNR")).toInt();
                m.OberAufPos = z.value(QStringLiteral("OBERAUFPOS")).toInt();
                liste << m;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

// Offers the storage locations that hold stock of the material. Sorting by the first column means
// by stock, smallest first, so remainders appear before full locations. A location without a
// master row is still listed, with its name empty.
TErgebnis<QList<QVariantMap>> TTarvDatenerfassung::Material_Lagerorte(int MatNr)
{
    QList<QVariantMap> liste;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Laden der Lagerorte."),
        [&] {
            liste = zeilenLesen(t,
                                QStringLiteral("select l.FBESTAND, l.ILAGERORTNR, o.LAGERORT from "
                                               "LAGERBESTAND_ORTE_CHARGEN('M', :MatNr) l left outer join LAGERORT o on "
                                               "(o.NUMMER = l.ILAGERORTNR) where l.FBESTAND > 0 order by 1"),
                                {{QStringLiteral("MatNr"), QString::number(MatNr)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

// Notes a consumption in the work table of this run and changes neither stock nor reservation,
// which is left to Material_Verbuchen. The number returned identifies the record, and Mat_Lag_Res
// can leave it out of its sum by that number.
TErgebnis<int> TTarvDatenerfassung::Verbrauch_Erfassen(const TMaterialverbrauch& v)
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    int nr = 0;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem bei Übernahme von Materialverbrauch"),
        [&] {
            nr = naechsteNummer(t, QStringLiteral("LAGERRESMATVERBR_NEXTNUMMER"));
            // Optional numbers use 0 for "not given" and are stored as NULL, so a missing
            // reservation or remnant stays distinct from a real value. The text of the remnant's
            // location is kept only together with a location number, and a remark of blanks counts
            // as none. Material, consumption and reserved amount are stored as passed.
            ausfuehren(t,
                       QStringLiteral("insert into LAGERRESMATVERBR (NUMMER, USERNR, LAUFNR, LAGERRES_NUMMER, "
                                      "LAGERRES_MATNR, MATNR, MATVERBRAUCH, RESERVIERUNGSMENGE, OBERAUFNR, OBERAUFPOS, "
                                      "REST_FORMATX, REST_FORMATY, REST_MENGE, REST_MATNR_NEU, REST_BEMERKUNG, "
                                      "REST_LAGERORTNR, REST_LAGERORTTEXT) values (:N, :U, :L, :RES, :RESMAT, :MAT, :V, "
                                      ":RM, :OA, :OP, :RX, :RY, :RMENGE, :RNR, :RBEM, :RORT, :RORTTEXT)"),
                       {{QStringLiteral("N"), nr},
                        {QStringLiteral("U"), Anwender_Nummer},
                        {QStringLiteral("L"), *lauf},
                        {QStringLiteral("RES"), v.LagerresNummer > 0 ? QVariant(v.LagerresNummer) : QVariant()},
                        {QStringLiteral("RESMAT"), v.LagerresMatNr > 0 ? QVariant(v.LagerresMatNr) : QVariant()},
                        {QStringLiteral("MAT"), v.MatNr},
                        {QStringLiteral("V"), v.Verbrauch},
                        {QStringLiteral("RM"), v.Reservierungsmenge},
                        {QStringLiteral("OA"), v.OberAufNr},
                        {QStringLiteral("OP"), v.OberAufPos},
                        {QStringLiteral("RX"), v.RestFormatX > 0 ? QVariant(v.RestFormatX) : QVariant()},
                        {QStringLiteral("RY"), v.RestFormatY > 0 ? QVariant(v.RestFormatY) : QVariant()},
                        {QStringLiteral("RMENGE"), v.RestMenge > 0 ? QVariant(v.RestMenge) : QVariant()},
                        {QStringLiteral("RNR"), v.RestMatNrNeu > 0 ? QVariant(v.RestMatNrNeu) : QVariant()},
                        {QStringLiteral("RBEM"), v.RestBemerkung.trimmed().isEmpty() ? QVariant() : QVariant(v.RestBemerkung)},
                        {QStringLiteral("RORT"), v.RestLagerortNr > 0 ? QVariant(v.RestLagerortNr) : QVariant()},
                        {QStringLiteral("RORTTEXT"),
                         v.RestLagerortNr > 0 ? QVariant(v.RestLagerortText) : QVariant()}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

// Pure arithmetic, apart from the database. With 100 in stock, 60 reserved of which 20 for this
// order, and 10 already noted, 40 are free, 40 are reserved for others and 20 + 40 - 10 = 50 can
// be booked. With only 50 in stock nothing is free, and 20 - 10 = 10 remain from the order's own
// reservation.
TMatLagerRes TTarvDatenerfassung::Mat_Lag_Res_Rechnen(double Gesamt, double Reserviert, double ReserviertAuftrag,
                                                      double Erfasst)
{
    TMatLagerRes m;
    m.Gesamt = Gesamt;
    m.ReserviertAuftrag = ReserviertAuftrag;
    // More may be reserved than is in stock, and a negative free amount would eat into the order's
    // own reservation in the sum below. The other results are held at 0 for the same reason, as
    // they are amounts on offer.
    m.Frei = std::max(0.0, Gesamt - Reserviert);
    m.Erfasst = Erfasst;
    m.ReserviertSonst = std::max(0.0, Reserviert - ReserviertAuftrag);
    m.Verbuchbar = std::max(0.0, ReserviertAuftrag + m.Frei - Erfasst);
    return m;
}

// Gathers the figures for Mat_Lag_Res_Rechnen: stock and total reservation from the stock
// interface, and the consumption noted but not yet booked from the work table. The first of these
// reads to fail ends the method with its own message.
TErgebnis<TMatLagerRes> TTarvDatenerfassung::Mat_Lag_Res(int MatNr, int OhneNummer, double ReserviertAuftrag)
{
    const TErgebnis<int> lauf = Lauf();
    if (!lauf)
        return lauf;
    const QString nr = QString::number(MatNr);
    ILagerbuchung& lager = Schnittstelle<ILagerbuchung>();
    const TErgebnis<double> gesamt = lager.Bestand_Gesamt(QStringLiteral("M"), nr);
    if (!gesamt)
        return gesamt;
    const TErgebnis<double> reserviert = lager.Reserviert(QStringLiteral("M"), nr);
    if (!reserviert)
        return reserviert;
    double erfasst = 0;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Ermitteln der bereits erfassten Verbräuche für ") + nr,
        [&] {
            // Consumption noted earlier in this run has not reduced the stock yet, so it must be
            // deducted here or the same material could be offered twice. The record OhneNummer is
            // left out because, while it is being changed, its old amount would otherwise count
            // against its new one. No records give 0.
            erfasst = wert(t,
                           QStringLiteral("select coalesce(sum(L.MATVERBRAUCH), 0) from LAGERRESMATVERBR L where "
                                          "L.USERNR = :U and L.LAUFNR = :L and L.MATNR = :M and L.NUMMER <> :N"),
                           {{QStringLiteral("U"), Anwender_Nummer},
                            {QStringLiteral("L"), *lauf},
                            {QStringLiteral("M"), MatNr},
                            {QStringLiteral("N"), OhneNummer}})
                          .toDouble();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return Mat_Lag_Res_Rechnen(*gesamt, *reserviert, ReserviertAuftrag, erfasst);
}

// Draws a material number for a remnant and commits at once. No material row is written here, so a
// number that is drawn and then not used simply remains unused.
TErgebnis<int> TTarvDatenerfassung::RestMatNr_Neu()
{
    int nr = 0;
    mv::db::Transaction* t = m_daten->ta_Exec;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("_Get_RestMatNr_Neu: Problem beim generieren der Materialnr."),
        [&] { nr = naechsteNummer(t, QStringLiteral("MATSTAMM_NEXTMATERIALNR")); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

// Books the entered parts with their shares of setup and production time and returns how many were
// booked. The quantities come from the work table, so they must have been saved with Teil_Erfassen
// before. Negativ carries the user's answer to the question about negative stock; with an answer
// other than "Nein" the question itself goes back to the caller.
TErgebnis<int> TTarvDatenerfassung::Teile_Verbuchen(double Ruestzeit, double Fertigungszeit, int SollKostSt,
                                                    int IstKostSt, int PersNr, const QString& Bemerkung,
                                                    TNegativBestand Negativ)
{
    const TErgebnis<QList<TErfassungsteil>> teile = Teile();
    if (!teile)
        return teile;
    QList<TTarvZeitBuchung> buchungen;
    QList<double> mengen;
    // Taken once before the loop, so the parts of one capture share the same start, and a repeated
    // run uses it again.
    const QDateTime start = m_daten->Jetzt ? m_daten->Jetzt() : QDateTime::currentDateTime();
    for (const TErfassungsteil& e : *teile) {
        // A part without a quantity gets no time either, and its share is not spread over the
        // others: with 60 minutes and two parts at 50 percent, one of them left at 0, 30 minutes
        // are booked.
        if (e.IstMenge == 0)
            continue;
        TTarvZeitBuchung b;
        b.Auftragsart = QStringLiteral("A");
        b.ArtikelNr = e.TeileNr;
        b.AuftragNr = e.AuftragNr;
        b.AuftragPos = e.AufPos;
        b.SollKostSt = SollKostSt;
        b.Zeitart = 4;
        b.PersNr = PersNr;
        b.IstKostSt = IstKostSt;
        b.Menge = e.IstMenge;
        b.Fertigungszeit = Zeitanteil(Fertigungszeit, e.Zeitanteil);
        b.Ruestzeit = Zeitanteil(Ruestzeit, e.Zeitanteil);
        b.Start = start;
        b.TeileID = e.TeileID;
        b.KostResNr = e.KostResNr;
        b.Bemerkung = Bemerkung;
        buchungen << b;
    }
    // With "Nein" the run is repeated without the part that asked and those
    // after it; each run commits all its parts or none.
    qsizetype bis = buchungen.size();
    for (;;) {
        // Reset for every run; -1 means that no part has asked, which tells a question apart from
        // any other failure after the block has ended.
        qsizetype gefragt = -1;
        const TErgebnis<> r = _Transaktion_Ausfuehren(
            m_daten->ta_Exec, QStringLiteral("Problem beim Speichern von Zeitsatz."),
            [&] {
                for (qsizetype i = 0; i < bis; ++i) {
                    const TTarvZeitBuchung& b = buchungen.at(i);
                    // the part's finished quantity to its master location, no sub-part consumption
                    m_daten->FertigteilLagerorte = {TLagerortMenge{0, b.Menge}};
                    m_daten->UnterteilVerbrauch.clear();
                    try {
                        m_daten->Zeit_Und_Lager_In_Transaktion(b, Negativ == TNegativBestand::Ja);
                    } catch (const TErgebnisAbbruch& a) {
                        // Notes which part asked and lets the exception pass on. It must leave the
                        // block, since swallowing it here would let the parts booked so far be
                        // committed and the loop go on.
                        if (a.Ergebnis.art() == TErgebnisBasis::Rueckfrage)
                            gefragt = i;
                        throw;
                    }
                }
            },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        if (r)
            return static_cast<int>(bis);
        // Of five parts, if the one at index 3 asks, the range becomes 3 and the next run books
        // indexes 0 to 2 and returns 3. If the first part asks, an empty run follows and the
        // answer is 0. The new end is always below the old one, so the repetition comes to a stop.
        if (Negativ == TNegativBestand::Nein && gefragt >= 0 && gefragt < bis) {
            bis = gefragt;
            continue;
        }
        // Reached by ordinary failures and by a question that has not been answered with "Nein".
        // The transaction block did not succeed, so no part of this run is booked.
        return r;
    }
}

// Books the consumption records passed in: for each it lowers the reservation and takes the
// amounts out of the storage locations. The whole list is one transaction, so a failure at the
// last record also undoes the first.
TErgebnis<> TTarvDatenerfassung::Material_Verbuchen(const QList<TMaterialverbrauch>& Verbraeuche, int PersNr,
                                                    const QString& Auftragsart)
{
    mv::db::Transaction* t = m_daten->ta_Exec;
    const QDateTime jetzt = m_daten->Jetzt ? m_daten->Jetzt() : QDateTime::currentDateTime();
    return _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Verbuchen von Material."),
        [&] {
            for (const TMaterialverbrauch& v : Verbraeuche) {
                if (v.Verbrauch <= 0)
                    continue;
                // A consumption without a reservation number leaves LAGERRES alone. Otherwise the
                // remainder is written as a fixed value, worked out from the amount carried in the
                // record and not from the one now in the table.
                if (v.LagerresNummer > 0)
                    ausfuehren(t, QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = :M where NUMMER = :N"),
                               {{QStringLiteral("M"), Reservierung_Nach_Verbrauch(v.Reservierungsmenge, v.Verbrauch,
                                                                                  v.MatNr == v.LagerresMatNr)},
                                {QStringLiteral("N"), v.LagerresNummer}});
                // Read once per consumption and used below as the value of one unit for each of
                // its storage locations.
                const double einzelwert =
                    wert(t, QStringLiteral("select coalesce(WERT, 0) from MAT_GET_MATERIALWERT(:NR, 1, 0)"),
                         {{QStringLiteral("NR"), v.MatNr}})
                        .toDouble();
                // One movement per storage location. Locations offered but left at 0 are skipped,
                // so they leave no empty movements behind.
                for (const auto& [ort, menge] : v.Lagerorte) {
                    if (menge <= 0)
                        continue;
                    TLagerbewegung b;
                    b.TeileArt = QStringLiteral("M");
                    b.TeileNr = QString::number(v.MatNr);
                    b.Datum = jetzt;
                    // Taking out of stock is a negative movement, and the value carries the same
                    // sign: 4 units at 2.5 give a quantity of -4 and a value of -10.
                    b.Menge = -menge;
                    b.Bemerkung = QStringLiteral("ZE");
                    b.Wert = -menge * einzelwert;
                    b.LagerortNr = ort;
                    b.BelegNr = v.OberAufNr;
                    b.BelegPos = v.OberAufPos;
                    b.BelegArt = Auftragsart;
                    b.Benutzer = Anmeldename;
                    b.PersonalNr = PersNr;
                    b.Meldung = false;
                    // The movement is booked in the transaction t that also holds the reservation
                    // update, so stock and reservation change together or not at all.
                    const TErgebnis<int> n = Schnittstelle<ILagerbuchung>().Buchen(t, b);
                    // The interface reports failure as a result and not as an exception. It has to
                    // be thrown from here, because a plain return would end the block normally and
                    // commit the movements made so far.
                    if (!n)
                        throw TErgebnisAbbruch{n};
                }
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
