// The Tarv time booking service: time records, the stock of a finished last
// operation, the reservations of its sub-parts, small lookups.
#include "shopfloor/variants/datazeittarv.h"

#include <QHash>
#include <algorithm>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/zeithilfen.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// Shared by Zeit_Buchen and Zeit_Und_Lager_Buchen, so a database failure while saving time reads
// the same whether the booking runs alone, inside a caller's transaction or together with stock.
const QString kZeitsatzFehler = QStringLiteral("Problem beim Speichern von Zeitsatz.");

// the value of a quantity of an article: its material and production cost
double artikelWert(mv::db::Transaction* t, const QString& artikel, double menge)
{
    // Spares the two cost queries for a zero quantity. Both procedures get the whole quantity, so
    // the result is already a total and must not be multiplied by the quantity again.
    if (menge == 0)
        return 0;
    const QVariantMap w{{QStringLiteral("NR"), artikel}, {QStringLiteral("M"), menge}};
    return wert(t, QStringLiteral("select coalesce(WERT, 0) from ART_GET_MATERIALKOSTEN(:NR, :M)"), w).toDouble()
           + wert(t, QStringLiteral("select coalesce(WERT, 0) from ART_GET_FERTKOSTEN(:NR, :M)"), w).toDouble();
}

// the value of one unit of a material at its calculated purchase price
double materialEinzelwert(mv::db::Transaction* t, const QString& materialNr)
{
    // Asks for the price of quantity 1, so the caller multiplies by its consumption. The part
    // number arrives as text and is bound as an integer; text that is no number becomes 0.
    return wert(t, QStringLiteral("select coalesce(WERT, 0) from MAT_GET_MATERIALWERT(:NR, 1, 0)"),
                {{QStringLiteral("NR"), materialNr.toInt()}})
        .toDouble();
}

// The sign of menge gives the direction: lagerBuchen passes a negative quantity for a withdrawal
// and a positive one for a receipt. wertGesamt is the value of the whole movement, not of one
// unit, and for withdrawals it is worked out from the unsigned consumption. NegativBestaetigt is
// not set here; the caller adds it just before booking.
TLagerbewegung tarvBewegung(const QString& art, const QString& teil, double menge, double wertGesamt, int ort,
                            int belegNr, int belegPos, int personal, const QDateTime& jetzt)
{
    TLagerbewegung b;
    b.TeileArt = art;
    b.TeileNr = teil;
    b.Datum = jetzt;
    b.Menge = menge;
    b.Bemerkung = QStringLiteral("ZE");
    b.Wert = wertGesamt;
    b.LagerortNr = ort;
    b.Buchungsgrund = 1;
    b.BelegNr = belegNr;
    b.BelegPos = belegPos;
    b.BelegArt = QStringLiteral("K");
    b.Benutzer = Anmeldename;
    b.PersonalNr = personal;
    b.Bewertung_Grad = 100;
    // refusals come back to the caller instead of a box
    b.Meldung = false;
    return b;
}

} // namespace

// The first instance created registers itself in the global _dataZeitTarv; a further one leaves
// that pointer alone and works with its own transactions and lists.
T_dataZeitTarv::T_dataZeitTarv(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataZeitTarv"));
    // no database work here: the module is made before the connection opens
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    if (!_dataZeitTarv)
        _dataZeitTarv = this;
}

T_dataZeitTarv::~T_dataZeitTarv()
{
    // Only the registered instance clears the global pointer, so destroying a second one does not
    // take the service away from the rest of the program.
    if (_dataZeitTarv == this)
        _dataZeitTarv = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_View});
}

// Falls back to the system clock while no function is set in Jetzt. Callers read it once and keep
// the value, so all rows or movements of one call carry the same time.
QDateTime T_dataZeitTarv::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentDateTime();
}

// --- time records ----------------------------------------------------------------------------

QString T_dataZeitTarv::zeilenBuchen(mv::db::Transaction* t, const TTarvZeitBuchung& b)
{
    // the done test before any row, from what was booked so far
    QString erledigt = QStringLiteral("N");
    // Stays null when the booking is neither of type "T" nor has an order number above 0, as with
    // overhead time. The test below is then skipped and the flag remains "N".
    std::unique_ptr<mv::db::Query> q;
    if (b.Auftragsart == QLatin1String("T")) {
        // a nesting job is done by the parts of its positions
        q = abfrage(t, QStringLiteral("select RISTMENGE, RSOLLMENGE from ZEIT_TA_MENGE_ERLEDIGT(:iAuftrNr, :iKostenSt)"),
                    {{QStringLiteral("iAuftrNr"), b.AuftragNr}, {QStringLiteral("iKostenSt"), b.SollKostSt}});
    } else if (b.AuftragNr > 0) {
        q = abfrage(t,
                    QStringLiteral("select RISTMENGE, RSOLLMENGE from ZEIT_MENGE_ERLEDIGT(:IAUFTRNR, :IAUFTRPOS, "
                                   ":CARTIKELNR, :IKOSTENST, :ITEILEID, :IKOSTRESNR)"),
                    {{QStringLiteral("IAUFTRNR"), b.AuftragNr},
                     {QStringLiteral("IAUFTRPOS"), b.AuftragPos},
                     {QStringLiteral("CARTIKELNR"), b.ArtikelNr},
                     {QStringLiteral("IKOSTENST"), b.SollKostSt},
                     {QStringLiteral("ITEILEID"), b.TeileID},
                     {QStringLiteral("IKOSTRESNR"), b.KostResNr}});
    }
    if (q) {
        q->open();
        // The quantity of this booking is added by hand because its rows are not written yet. With
        // 7 booked and 10 required, a booking of 3 gives 10 >= 10 and "J", a booking of 2 gives
        // "N". No result row also leaves "N".
        if (!q->eof() && q->field(0).asDouble() + b.Menge >= q->field(1).asDouble())
            erledigt = QStringLiteral("J");
        q->close();
    }

    // Costs follow the work centre where the work was really done (IstKostSt), while the done test
    // above asks for the planned one (SollKostSt).
    const double satz = kostensatz(t, b.IstKostSt);
    const QDateTime ende = jetzt();
    // Without a valid start the stretch begins and ends now. That gives a single row, which still
    // takes all the production minutes of the booking.
    const QDateTime start = b.Start.isValid() ? b.Start : ende;
    // Both checks run before the first row is written. The first message that is not empty is
    // thrown as a refusal, which ends the booking and reaches the user as its text.
    for (const QString& f : {zeitwerteFehler(b.Menge, b.Fertigungszeit, b.Ruestzeit), zeitraumFehler(start, ende)})
        if (!f.isEmpty())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(f)};

    // One record is reused for all days of the stretch. What is set here is the same on each row,
    // including the done flag and the entry time; the loop below changes only the period, minutes,
    // costs and quantity.
    TZeitZeile z;
    z.PersNr = b.PersNr;
    z.AuftrNr = QString::number(b.AuftragNr);
    z.AuftrPos = b.AuftragPos;
    z.ArtikelNr = b.ArtikelNr;
    z.KostenSt = QString::number(b.IstKostSt);
    z.SollKostNr = b.SollKostSt;
    z.ZeitArt = b.Zeitart;
    z.AuftragArt = b.Auftragsart;
    z.TeileID = b.TeileID;
    z.KostresNr = b.KostResNr;
    z.Bemerkung = b.Bemerkung;
    z.ErfassArt = QStringLiteral("B");
    z.Erledigt = erledigt;
    z.ErfassDat = ende;

    // one row per calendar day: every day but the last ends at 23:59:59
    // with its running minutes, the last takes the rest of the minutes;
    // set-up time and quantity go with the first row, the reasons of a
    // deviation too (once per booking)
    double gebucht = 0;
    QDateTime von = start;
    bool erste = true;
    // Example: start Monday 22:00, end Tuesday 06:00, 400 production minutes. If laufMinuten gives
    // 119 for Monday, that row takes 119 and Tuesday takes the remaining 281. With only 100
    // minutes Monday takes 100 and Tuesday is still written, with 0. The minutes of all rows thus
    // add up to Fertigungszeit, even where that differs from the clock time.
    for (;;) {
        // Compares with >= and not ==, so the loop also ends after one row if the start should lie
        // on a later day than the end.
        const bool letzte = von.date() >= ende.date();
        const QDateTime bis = letzte ? ende : tagesende(von);
        z.FertigVon = von;
        z.FertigBis = bis;
        // a day never takes more than the minutes not yet booked
        z.FertigZeit = letzte ? std::max(0.0, b.Fertigungszeit - gebucht)
                              : std::clamp<double>(laufMinuten(von, bis), 0.0, std::max(0.0, b.Fertigungszeit - gebucht));
        // Set-up time and quantity must stand on one row only, because readers add up the rows:
        // Gebuchte_Menge sums MENGE over an operation and would otherwise count a booking over two
        // days twice.
        z.RuestZeit = erste ? b.Ruestzeit : 0;
        z.Menge = erste ? b.Menge : 0.0;
        z.FertigKost = kosten(satz, z.FertigZeit);
        z.RuestKost = kosten(satz, z.RuestZeit);
        const int zeitNr = zeitZeileSchreiben(t, z);
        // Relies on the state the last deviation check and the reason dialog left in ZeitAbw.
        // Another check between that dialog and this booking would clear it, and the reasons would
        // be lost. They are tied to the number of the first row, so this has to follow its
        // writing.
        if (erste && ZeitAbw.RegelGefunden && ZeitAbw.Begruendet)
            Zeitabw_Schreibe_Datensaetze(t, b.KostResNr, zeitNr);
        gebucht += z.FertigZeit;
        erste = false;
        if (letzte)
            break;
        // The next day starts at 00:00:00 and so follows directly on the 23:59:59 that closed the
        // row before.
        von = QDateTime(von.date().addDays(1), QTime(0, 0));
    }
    return erledigt;
}

// With a transaction given, the work runs inside it and exceptions are turned into an answer here;
// without one, _Transaktion_Ausfuehren runs and commits it on ta_Exec. A caller that passes its
// own transaction has to roll back on a failed answer, since an error on the second day comes
// after the first day's row was written.
TErgebnis<QString> T_dataZeitTarv::Zeit_Buchen(const TTarvZeitBuchung& b, mv::db::Transaction* t)
{
    QString erledigt;
    if (t) {
        try {
            // joins the caller's work: its commit or rollback decides
            TransaktionsWaechter ta(gebunden(t));
            return zeilenBuchen(t, b);
        } catch (const TErgebnisAbbruch& a) {
            // A refusal keeps its own kind and text, so the user sees the real reason. Other
            // exceptions get the general message below.
            return a.Ergebnis;
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(kZeitsatzFehler, e);
        }
    }
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, kZeitsatzFehler, [&] { erledigt = zeilenBuchen(ta_Exec, b); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    // The flag is handed out only when the work succeeded; otherwise the failed result is passed
    // on and the value of erledigt is not used.
    if (!r)
        return r;
    return erledigt;
}

// --- stock -------------------------------------------------------------------------------------

void T_dataZeitTarv::lagerBuchen(mv::db::Transaction* t, const QString& TeileNr, double Menge, int KostResNr,
                                 int PersNr, int TeileID, int AufPos, int AuftragNr, bool NegativBestaetigt)
{
    // Asked in the booking's own transaction instead of through TeileID_Get_Last_AG, which would
    // run a separate one on ta_View.
    const int letzter = wert(t, QStringLiteral("select R_KOSTRESNUMMER from TEILEID_GET_LAST_AG(:iTeileID)"),
                             {{QStringLiteral("iTeileID"), TeileID}})
                            .toInt();
    // This is a silent return and not a refusal: an earlier operation books no stock, yet its time
    // record must still be committed. If the last operation is 40, a booking on 30 ends here and
    // one on 40 goes on.
    if (Menge == 0 || KostResNr != letzter)
        return;
    const QDateTime now = jetzt();
    // Books one movement or throws. It takes the movement by value, so setting the flag touches
    // only its own copy, and a throw at any movement undoes the earlier ones and the time rows
    // with them.
    const auto buchen = [&](TLagerbewegung bew) {
        // in the caller's transaction, committed with its time records
        bew.NegativBestaetigt = NegativBestaetigt;
        // These three kinds are thrown unchanged so that the caller can still tell a question,
        // which may be answered and repeated, from a refusal or an error.
        const TErgebnis<int> r = Schnittstelle<ILagerbuchung>().Buchen_In_Transaktion(t, bew);
        // the settings' question on negative stock goes to the window with
        // everything rolled back; it books again with the user's yes
        if (r.art() == TErgebnisBasis::Abgelehnt || r.art() == TErgebnisBasis::Fehler
            || r.art() == TErgebnisBasis::Rueckfrage)
            throw TErgebnisAbbruch{r};
        // Whatever else did not yield a movement number above 0 becomes a refusal. Without this,
        // the time would be committed while the stock movement is missing.
        if (!r || *r <= 0)
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                QStringLiteral("Die Lagerbuchung von %1 wurde nicht ausgeführt.").arg(bew.TeileNr))};
    };
    // the withdrawals, which the stock service may refuse, go first
    for (const TLagerorteMengenUT& u : std::as_const(UnterteilVerbrauch)) {
        // Passes over rows without consumption, like those Verbrauch_Vorschlagen sets to 0 because
        // another location of the same part takes the whole amount.
        if (u.Verbrauch <= 0)
            continue;
        const bool material = u.TeileArt == QLatin1String("M");
        const double w =
            material ? u.Verbrauch * materialEinzelwert(t, u.TeileNr) : artikelWert(t, u.TeileNr, u.Verbrauch);
        // The amounts are booked as they stand in UnterteilVerbrauch and are not scaled by Menge.
        // Nothing here empties the list, so it must be filled anew for each booking, also within a
        // run of several in one transaction.
        buchen(tarvBewegung(material ? QStringLiteral("M") : QStringLiteral("A"), u.TeileNr, -u.Verbrauch, w,
                            u.LagerortNr, AuftragNr, AufPos, 0, now));
    }
    // Menge only decides whether receipts are booked; the amounts come from FertigteilLagerorte.
    // Each location gets its own movement, valued for the quantity that goes there.
    if (Menge > 0)
        for (const TLagerortMenge& o : std::as_const(FertigteilLagerorte))
            if (o.Menge != 0)
                buchen(tarvBewegung(QStringLiteral("A"), TeileNr, o.Menge, artikelWert(t, TeileNr, o.Menge),
                                    o.LagerortNr, AuftragNr, AufPos, PersNr, now));
    // the reservations of the sub-parts: lowered by what the quantity used
    // (the rule "Istmenge"), else done
    const bool istmenge =
        _dataGlobal && _dataGlobal->FERTIGMENGE_LAGER_BUCHEN.trimmed() == QLatin1String("Istmenge");
    // The rows are read completely before the loop starts to change reservations. The outer join
    // keeps a sub-part without a STUECKFERT row; it then counts with 0 per piece, and under
    // "Istmenge" its reservation stays as it is.
    const QList<QVariantMap> res = zeilenLesen(
        t,
        QStringLiteral("select r.RTEILEID, r.DRESMENGE, coalesce(s.MENGE, 0) as STUECKMENGE from "
                       "TEILEID_GET_UTEILE_RES(:iTeileID) r left outer join STUECKFERT s on (s.NUMMER = r.RTEILEID)"),
        {{QStringLiteral("iTeileID"), TeileID}});
    for (const QVariantMap& r : res) {
        // Under "Istmenge", a reservation of 10 with 2 per piece and 3 pieces finished leaves 10 -
        // 3 * 2 = 4. With 6 pieces the result would be -2 and is held at 0. Under another setting,
        // or without _dataGlobal, it is 0 at once.
        double neu = 0;
        if (istmenge)
            neu = std::max(0.0, r.value(QStringLiteral("DRESMENGE")).toDouble()
                                    - Menge * r.value(QStringLiteral("STUECKMENGE")).toDouble());
        // The procedure is run through a select and its answer is dropped. It is given the new
        // reservation itself, not the difference.
        wert(t, QStringLiteral("select RRESMENGE from TEIL_SET_RESMENGE(:iTeileID, :dMenge)"),
             {{QStringLiteral("iTeileID"), r.value(QStringLiteral("RTEILEID")).toInt()},
              {QStringLiteral("dMenge"), neu}});
    }
}

// When the stock service asks about negative stock, the time rows are rolled back along with the
// movements. The second call, with NegativBestaetigt set, therefore books everything from the
// start and creates no duplicate time record.
TErgebnis<QString> T_dataZeitTarv::Zeit_Und_Lager_Buchen(const TTarvZeitBuchung& b, bool MitLager,
                                                          bool NegativBestaetigt)
{
    QString erledigt;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, kZeitsatzFehler,
        [&] { erledigt = MitLager ? Zeit_Und_Lager_In_Transaktion(b, NegativBestaetigt) : zeilenBuchen(ta_Exec, b); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return erledigt;
}

// Starts no transaction of its own, so ta_Exec must already be running and the caller must let the
// exceptions through to the guarded work. FertigteilLagerorte and UnterteilVerbrauch have to match
// this booking when it is called.
QString T_dataZeitTarv::Zeit_Und_Lager_In_Transaktion(const TTarvZeitBuchung& b, bool NegativBestaetigt)
{
    const QString erledigt = zeilenBuchen(ta_Exec, b);
    // A booking without quantity, such as pure set-up time, needs no stock work; the query for the
    // last operation is saved as well.
    if (b.Menge != 0)
        lagerBuchen(ta_Exec, b.ArtikelNr, b.Menge, b.KostResNr, b.PersNr, b.TeileID, b.AuftragPos, b.AuftragNr,
                    NegativBestaetigt);
    return erledigt;
}

TErgebnis<> T_dataZeitTarv::Teil_Lager_Buchen(const QString& TeileNr, double Menge, int KostResNr, int PersNr,
                                              int TeileID, int AufPos, int AuftragNr, bool NegativBestaetigt)
{
    // Zero counts as success and not as a refusal, and no transaction is opened for it.
    if (Menge == 0)
        return {};
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem bei Lagerbuchung"),
        [&] { lagerBuchen(ta_Exec, TeileNr, Menge, KostResNr, PersNr, TeileID, AufPos, AuftragNr, NegativBestaetigt); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// --- lookups -----------------------------------------------------------------------------------

namespace {

// Frame of the lookups: runs f in a fresh transaction and ends it with a commit, so no read
// transaction stays open between calls. f must read through the same transaction that is passed as
// t. If the work fails, its answer is returned in place of the default value.
template <class T, class F>
TErgebnis<T> lesen(mv::db::Transaction* t, const QString& meldung, F&& f)
{
    T ergebnis{};
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, meldung, [&] { ergebnis = f(); }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return ergebnis;
}

} // namespace

TErgebnis<std::pair<double, double>> T_dataZeitTarv::Get_KostenSt_Stundensatz(int KostSt)
{
    return lesen<std::pair<double, double>>(ta_View, QStringLiteral("Problem beim Lesen der Kostenstelle."), [&] {
        const QList<QVariantMap> z =
            zeilenLesen(ta_View, QStringLiteral("select KSTDSATZ, KGEMKOST from KOSTENST where KOSTENSTNR = :K"),
                        {{QStringLiteral("K"), KostSt}});
        // An unknown work centre gives two zeros and no error, just like one whose rates are 0.
        // Get_KostenSt_Vorhanden tells the two apart.
        if (z.isEmpty())
            return std::pair<double, double>{0, 0};
        return std::pair<double, double>{z.first().value(QStringLiteral("KSTDSATZ")).toDouble(),
                                         z.first().value(QStringLiteral("KGEMKOST")).toDouble()};
    });
}

TErgebnis<bool> T_dataZeitTarv::Get_KostenSt_Vorhanden(int KostSt)
{
    return lesen<bool>(ta_View, QStringLiteral("Problem beim Lesen der Kostenstelle."), [&] {
        // The selected 1 has no meaning of its own; a valid value shows that a row was found.
        return wert(ta_View, QStringLiteral("select 1 from KOSTENST where KOSTENSTNR = :K"), {{QStringLiteral("K"), KostSt}})
            .isValid();
    });
}

TErgebnis<QList<std::pair<int, QString>>> T_dataZeitTarv::Kostenstellen_Angebot(int SollKostSt)
{
    return lesen<QList<std::pair<int, QString>>>(ta_View, QStringLiteral("Problem beim Lesen der Kostenstellen."), [&] {
        // A missing work centre and an empty group both end up as 0 here and lead to the full list
        // below.
        const int gruppe = wert(ta_View, QStringLiteral("select KOSTENSTGRUPPE from KOSTENST where KOSTENSTNR = :K"),
                                {{QStringLiteral("K"), SollKostSt}})
                               .toInt();
        // The choice of statement and the choice of parameters hang on the same test, because :G
        // exists only in the first one. For group 3 the list holds the centres of that group plus
        // number 20, even when 20 belongs to another group.
        const QList<QVariantMap> z = zeilenLesen(
            ta_View,
            gruppe > 0 ? QStringLiteral("select KOSTENSTNR, KOSTBEZ from KOSTENST where KOSTENSTGRUPPE = :G or "
                                        "KOSTENSTNR = 20 order by KOSTENSTNR")
                       : QStringLiteral("select KOSTENSTNR, KOSTBEZ from KOSTENST where KOSTENSTNR > 0 order by "
                                        "KOSTENSTNR"),
            gruppe > 0 ? QVariantMap{{QStringLiteral("G"), gruppe}} : QVariantMap{});
        QList<std::pair<int, QString>> l;
        for (const QVariantMap& k : z)
            l.append({k.value(QStringLiteral("KOSTENSTNR")).toInt(), k.value(QStringLiteral("KOSTBEZ")).toString()});
        return l;
    });
}

TErgebnis<QList<QVariantMap>> T_dataZeitTarv::Zeiten_Der_Person(int PersNr, const QDate& Ab)
{
    return lesen<QList<QVariantMap>>(ta_View, QStringLiteral("Problem beim Lesen der Zeiten."), [&] {
        // The first day counts from midnight, so all of it is included. The filter looks at the
        // entry time and not at the start of the work. Both times are coalesced because a null in
        // one of them would make the whole sum null.
        return zeilenLesen(ta_View,
                           QStringLiteral("select AUFTRNR, AUFTRPOS, AUFTRAG_ART, ERFASSDAT, FERTIGZEIT, RUESTZEIT, "
                                          "KOSTENST, BEMERKUNG, coalesce(FERTIGZEIT, 0) + coalesce(RUESTZEIT, 0) as "
                                          "GESAMTZEIT from ZEIT where PERSNR = :iPersonalNr and ERFASSDAT >= :dDatum "
                                          "order by ZEITNR desc"),
                           {{QStringLiteral("iPersonalNr"), PersNr}, {QStringLiteral("dDatum"), QDateTime(Ab, QTime(0, 0))}});
    });
}

TErgebnis<int> T_dataZeitTarv::TeileID_Get_Last_AG(int TeileID)
{
    return lesen<int>(ta_View, QStringLiteral("Problem beim Ermitteln des letzten Arbeitsganges."), [&] {
        return wert(ta_View, QStringLiteral("select R_KOSTRESNUMMER from TEILEID_GET_LAST_AG(:iTeileID)"),
                    {{QStringLiteral("iTeileID"), TeileID}})
            .toInt();
    });
}

TErgebnis<QList<QVariantMap>> T_dataZeitTarv::Stueckliste(int AuftragNr, int AufPos)
{
    // The part type stands in the join conditions, so a row takes its name either from ARTIKEL or
    // from MATSTAMM, even if both use the same number. As outer joins they keep a part without
    // master data, with an empty name.
    return lesen<QList<QVariantMap>>(ta_View, QStringLiteral("Problem beim Lesen der Stückliste."), [&] {
        return zeilenLesen(ta_View,
                           QStringLiteral("select s.TEILENR, s.TEILEART, cast(substring(coalesce(a.ARTIKELBEZ, "
                                          "m.MATBEZEICH, '') from 1 for 200) as varchar(200)) as BEZEICHNUNG, "
                                          "coalesce(s.MENGE, 0) as MENGE from STUECKFERT s left outer join ARTIKEL a "
                                          "on (a.ARTIKELNR = s.TEILENR and s.TEILEART <> 'M') left outer join MATSTAMM "
                                          "m on (s.TEILEART = 'M' and cast(m.MATERIALNR as varchar(40)) = s.TEILENR) "
                                          "where s.AUFTRAGNR = :A and s.AUFPOS = :P order by s.STPOS, s.NUMMER"),
                           {{QStringLiteral("A"), AuftragNr}, {QStringLiteral("P"), AufPos}});
    });
}

TErgebnis<double> T_dataZeitTarv::Get_Offene_Menge(int TeileID)
{
    // The need less what is already allotted: 12 and 5 give 7. The result can be negative when
    // more was allotted than needed, and it is 0 for a missing node; Max_Buchbare_Menge turns both
    // into 0.
    return lesen<double>(ta_View, QStringLiteral("Problem beim Ermitteln der offenen Menge."), [&] {
        return wert(ta_View,
                    QStringLiteral("select (coalesce(s.BEDARF, 0) - coalesce(s.ZUTEILUNGSMENGE, 0)) from STUECKFERT s "
                                   "where s.NUMMER = :iTeileID"),
                    {{QStringLiteral("iTeileID"), TeileID}})
            .toDouble();
    });
}

TErgebnis<std::optional<double>> T_dataZeitTarv::TeileID_Get_Menge(int TeileID)
{
    return lesen<std::optional<double>>(ta_View, QStringLiteral("Problem beim Ermitteln der Menge."), [&] {
        // The coalesce turns an empty quantity into 0, so an invalid value can only mean that the
        // node does not exist.
        const QVariant v = wert(ta_View, QStringLiteral("select coalesce(MENGE, 0) from STUECKFERT where NUMMER = :T"),
                                {{QStringLiteral("T"), TeileID}});
        return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
    });
}

double T_dataZeitTarv::Max_Buchbare_Menge(double Offen, double Menge)
{
    // With 7 open, a request for 10 gives 7 and a request for 4 gives 4. With nothing open, or an
    // overdrawn -2, nothing may be booked.
    if (Offen <= 0)
        return 0;
    return std::min(Offen, Menge);
}

TErgebnis<double> T_dataZeitTarv::Get_Max_Buchbare_Menge(int TeileID, double Menge)
{
    const TErgebnis<double> offen = Get_Offene_Menge(TeileID);
    if (!offen)
        return offen;
    return Max_Buchbare_Menge(*offen, Menge);
}

TErgebnis<int> T_dataZeitTarv::Lagerort_Nummer_Ermitteln(const QString& Name)
{
    return lesen<int>(ta_View, QStringLiteral("Problem beim Ermitteln von Lagerort"), [&] {
        // The name is trimmed and compared in upper case. The statement has no order, so if
        // several locations differ only in case, which one is returned is not fixed.
        return wert(ta_View,
                    QStringLiteral("select first 1 L.NUMMER from LAGERORT L where upper(L.LAGERORT) = upper(:NAME)"),
                    {{QStringLiteral("NAME"), Name.trimmed()}})
            .toInt();
    });
}

TErgebnis<std::pair<int, QString>> T_dataZeitTarv::Lagerort_Aus_Text(const QString& Text)
{
    const QString t = Text.trimmed();
    std::pair<int, QString> ort{0, QString()};
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Ermitteln von Lagerort"),
        [&] {
            QList<QVariantMap> z;
            // "211.57" is cut after the fourth character and looks up number 57. Text with this
            // prefix is not tried as a name: "211.abc" fails the conversion, leaves the list empty
            // and is refused below. Empty text runs no query and is refused too.
            if (t.startsWith(QLatin1String("211."))) {
                bool ok = false;
                const int nr = t.mid(4, 16).toInt(&ok);
                if (ok)
                    z = zeilenLesen(ta_View, QStringLiteral("select NUMMER, LAGERORT from LAGERORT where NUMMER = :N"),
                                    {{QStringLiteral("N"), nr}});
            } else if (!t.isEmpty()) {
                z = zeilenLesen(ta_View,
                                QStringLiteral("select first 1 NUMMER, LAGERORT from LAGERORT where upper(LAGERORT) = "
                                               "upper(:NAME)"),
                                {{QStringLiteral("NAME"), t}});
            }
            if (!z.isEmpty())
                ort = {z.first().value(QStringLiteral("NUMMER")).toInt(),
                       z.first().value(QStringLiteral("LAGERORT")).toString()};
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // Checked after the transaction has ended well, so a database failure keeps its own message
    // and is not reported as an unknown location.
    if (ort.first <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Lagerort existiert nicht !"));
    return ort;
}

TErgebnis<double> T_dataZeitTarv::Gebuchte_Menge(int KostResNr)
{
    return lesen<double>(ta_View, QStringLiteral("Problem beim Ermitteln der gebuchten Menge."), [&] {
        return wert(ta_View, QStringLiteral("select coalesce(sum(MENGE), 0) from ZEIT where KOSTRESNR = :KostresNr"),
                    {{QStringLiteral("KostresNr"), KostResNr}})
            .toDouble();
    });
}

TErgebnis<QList<TUnterteilLagerort>> T_dataZeitTarv::Unterteile_Lagerorte(int TeileID)
{
    return lesen<QList<TUnterteilLagerort>>(
        ta_View, QStringLiteral("Problem beim Ermitteln der Lagerorte der Unterteile."), [&] {
            QList<TUnterteilLagerort> zeilen;
            // The procedure can return several rows for a part, so the reservations are added up
            // per part. The max calls only satisfy the grouping. Parts whose reservation has been
            // lowered to 0, as lagerBuchen does, no longer appear.
            const QList<QVariantMap> z = zeilenLesen(
                ta_View,
                QStringLiteral(
                    "select r.RTEILEID, r.RTEILENR, r.RTEILEART, sum(r.DRESMENGE) as RESMENGE, "
                    "max(b.O_CTEILEBEZEICHNUNG) as BEZ, coalesce(max(s.MENGE), 0) as MENGE, "
                    "(select NUMMER from LAG_LAGERORTNR(r.RTEILEART, r.RTEILENR)) as STAMM from "
                    "TEILEID_GET_UTEILE_RES2(:iTeileID) r left outer join ART_MAT_GET_BEZEICHNUNG(r.RTEILENR, "
                    "r.RTEILEART) b on (1 = 1) left outer join STUECKFERT s on (s.NUMMER = r.RTEILEID) where "
                    "r.DRESMENGE > 0 group by r.RTEILEID, r.RTEILENR, r.RTEILEART order by r.RTEILENR"),
                {{QStringLiteral("iTeileID"), TeileID}});
            for (const QVariantMap& t : z) {
                TUnterteilLagerort basis;
                basis.Teil.TeileID = t.value(QStringLiteral("RTEILEID")).toInt();
                basis.Teil.TeileNr = t.value(QStringLiteral("RTEILENR")).toString().trimmed();
                basis.Teil.TeileArt = t.value(QStringLiteral("RTEILEART")).toString().trimmed();
                basis.Bezeichnung = t.value(QStringLiteral("BEZ")).toString();
                basis.ResMenge = t.value(QStringLiteral("RESMENGE")).toDouble();
                basis.MengeProEinheit = t.value(QStringLiteral("MENGE")).toDouble();
                const int stamm = t.value(QStringLiteral("STAMM")).toInt();
                // The order by stock matters beyond display: Verbrauch_Vorschlagen takes a part's
                // first row when its main location is not among them, which is then the location
                // with the most stock.
                const QList<QVariantMap> orte = zeilenLesen(
                    ta_View,
                    QStringLiteral("select l.FBESTAND, l.ILAGERORTNR, o.LAGERORT from LAGERBESTAND_ORTE_CHARGEN(:ART, "
                                   ":NR) l join LAGERORT o on (o.NUMMER = l.ILAGERORTNR) where l.FBESTAND > 0 and "
                                   "o.LAGERORT <> '' order by l.FBESTAND desc"),
                    {{QStringLiteral("ART"), basis.Teil.TeileArt}, {QStringLiteral("NR"), basis.Teil.TeileNr}});
                // A part without stock still gets one row, with location number 0 and no stock, so
                // it stays visible to the worker.
                if (orte.isEmpty())
                    zeilen << basis;
                for (const QVariantMap& o : orte) {
                    TUnterteilLagerort zeile = basis;
                    zeile.Teil.LagerortNr = o.value(QStringLiteral("ILAGERORTNR")).toInt();
                    zeile.Teil.Lagerort = o.value(QStringLiteral("LAGERORT")).toString();
                    zeile.Bestand = o.value(QStringLiteral("FBESTAND")).toDouble();
                    // A part without a main location has 0 in stamm; the first condition keeps
                    // that 0 from matching a location number.
                    zeile.Stammlagerort = stamm > 0 && zeile.Teil.LagerortNr == stamm;
                    zeilen << zeile;
                }
            }
            return zeilen;
        });
}

void T_dataZeitTarv::Verbrauch_Vorschlagen(QList<TUnterteilLagerort>& Zeilen, double Menge)
{
    QHash<int, int> ziel;  // part id -> the row that takes the proposal
    for (int i = 0; i < Zeilen.size(); ++i) {
        const int id = Zeilen.at(i).Teil.TeileID;
        // The first row of a part is taken for now and gives way to a row at the main location.
        // Once such a row is chosen, later ones no longer replace it.
        if (!ziel.contains(id) || (Zeilen.at(i).Stammlagerort && !Zeilen.at(ziel.value(id)).Stammlagerort))
            ziel.insert(id, i);
    }
    for (int i = 0; i < Zeilen.size(); ++i) {
        TUnterteilLagerort& z = Zeilen[i];
        // Each row is overwritten, so earlier entries are lost. For a part with 1.5 per unit and 4
        // finished, the chosen row gets 6 and its other rows 0. The proposal is not limited by the
        // stock at that location.
        z.Teil.Verbrauch = ziel.value(z.Teil.TeileID) == i ? Menge * z.MengeProEinheit : 0;
    }
}
