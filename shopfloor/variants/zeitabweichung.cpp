// Time deviations of bookings: planned against recorded minutes, the band
// of ZEITABW_DIFF that holds the deviation, the reasons written beside the
// time record, the event "Zeitabweichung".
#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/zeithilfen.h"
#include "shopfloor/variants/datazeittarv.h"

using namespace datenzugriff;

namespace {

// The value travels as text whatever its kind; typ tells the receiver how to read it.
TEreignisWert ereignisWert(const char* bez, const QString& wert, int typ)
{
    return {QLatin1String(bez), wert, typ};
}

// the kind codes of the event service
constexpr int kText = 2;
constexpr int kGanzzahl = 4;
constexpr int kGleitzahl = 8;

// the name of the group of a work centre; empty for none
QString gruppenName(mv::db::Transaction* t, int KostSt)
{
    // 0 stands for no work centre and saves the query.
    if (KostSt == 0)
        return {};
    // The inner join finds no row for a work centre without a group, so the name stays empty then
    // too.
    return wert(t,
                QStringLiteral("select first 1 g.BEZEICHNUNG from KOSTENST k join KOSTENSTGRUPPE g on (g.NUMMER = "
                               "k.KOSTENSTGRUPPE) where k.KOSTENSTNR = :K"),
                {{QStringLiteral("K"), KostSt}})
        .toString();
}

} // namespace

// Only a stored "J" switches the check on; null or any other content leaves it off.
TErgebnis<bool> T_dataZeitTarv::KostSt_ZeitAbwPruefung(int KostSt)
{
    bool pruefen = false;
    // The lambda works inside the transaction and hands its value out through a captured variable.
    // That variable counts only if the result is good, so r is tested before it is returned. The
    // other reads here follow the same pattern.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Kostenstelle."),
        [&] {
            pruefen = wert(ta_View, QStringLiteral("select ZEITABWPRUEFUNG from KOSTENST where KOSTENSTNR = :KostStNr"),
                           {{QStringLiteral("KostStNr"), KostSt}})
                          .toString()
                      == QLatin1String("J");
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return pruefen;
}

// The planned minutes are the quantity times FZEIT divided by BEDARF. With FZEIT 50, BEDARF 10 and
// quantity 4 the plan is 20 minutes; 25 recorded minutes then give a deviation of 5 minutes or 25
// percent. Less time than planned gives negative values.
TErgebnis<TZeitAbwDaten> T_dataZeitTarv::ZeitAbw_Get_Abw_Data(int KostResNr, double Minuten, double Menge)
{
    TZeitAbwDaten d;
    // Without a quantity or without minutes there is nothing to compare, so the default data goes
    // back without a read.
    if (Menge == 0 || Minuten == 0)
        return d;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Ermitteln der Zeitabweichungsdaten"),
        [&] {
            const QList<QVariantMap> z = datenzugriff::zeilenLesen(
                ta_View,
                QStringLiteral("select K.FZEIT, S.BEDARF from KOSTRES K left outer join STUECKFERT S on (S.NUMMER = "
                               "K.TEILEID) where K.NUMMER = :iKostResNr"),
                {{QStringLiteral("iKostResNr"), KostResNr}});
            // An unknown KostResNr also leaves the default data and is not a failure.
            if (z.isEmpty())
                return;
            const double bedarf = z.first().value(QStringLiteral("BEDARF")).toDouble();
            // The outer join may give no BEDARF, which reads as 0. The test keeps that, and a
            // negative value, out of the division; the planned time per piece is then 0.
            const double proStueck = bedarf > 0 ? z.first().value(QStringLiteral("FZEIT")).toDouble() / bedarf : 0;
            d.SollMinuten = Menge * proStueck;
            d.Minuten = Minuten - d.SollMinuten;
            // Guards the division again, for a plan of 0 minutes. Abweichung follows the
            // percentage, so it stays false in that case even though Minuten holds the full
            // recorded time.
            d.Prozent = d.SollMinuten != 0 ? d.Minuten / d.SollMinuten * 100 : 0;
            d.Abweichung = d.Prozent != 0;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return d;
}

// An empty optional means that no band holds the percentage. That is a normal outcome, kept apart
// from a failed read.
TErgebnis<std::optional<TZeitAbwRegel>> T_dataZeitTarv::ZeitAbw_Check_Regel_Vorhanden(double Prozent)
{
    std::optional<TZeitAbwRegel> regel;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Prüfen der Zeitabweichungsregeln."),
        [&] {
            // Both limits belong to the band. If one band ends at 20 and the next begins at 20, a
            // deviation of exactly 20 takes the one with the lower ABWPROZ_VON. The casts keep the
            // parameter a double, so a fraction such as 10.4 is not fitted to the type of the
            // column.
            const QList<QVariantMap> z = datenzugriff::zeilenLesen(
                ta_View,
                QStringLiteral("select first 1 A.GRUENDEABFRAGEN, A.EREIGNISAUSLOESEN, A.REAKTION_HINWEISTEXT from "
                               "ZEITABW_DIFF A where cast(:DiffProzent as double precision) >= A.ABWPROZ_VON and "
                               "cast(:DiffProzent as double precision) <= A.ABWPROZ_BIS order by A.ABWPROZ_VON asc"),
                {{QStringLiteral("DiffProzent"), Prozent}});
            if (z.isEmpty())
                return;
            TZeitAbwRegel g;
            g.GruendeAbfragen = z.first().value(QStringLiteral("GRUENDEABFRAGEN")).toString() == QLatin1String("J");
            g.EreignisAusloesen = z.first().value(QStringLiteral("EREIGNISAUSLOESEN")).toString() == QLatin1String("J");
            g.Hinweistext = z.first().value(QStringLiteral("REAKTION_HINWEISTEXT")).toString();
            regel = g;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return regel;
}

void T_dataZeitTarv::ZeitAbw_in_Array_Merken(int KostResNr, double Prozent, double Minuten)
{
    // The entry is filled by position, minutes before percent, the reverse of the parameters. Both
    // are double, so the compiler would not notice a swap.
    ZeitAbwListe.append({KostResNr, Minuten, Prozent});
}

// Summary and list describe the same check and are emptied together; an old entry left in the list
// could be written to a later time record with the same KostResNr.
void T_dataZeitTarv::ZeitAbw_Leeren()
{
    ZeitAbw = TZeitAbwGesamt{};
    ZeitAbwListe.clear();
}

namespace {

// Copies what both checks share. TeileNr is not among it: ZeitAbw_Pruefen sets it by itself.
void rahmenEintragen(TZeitAbwGesamt& g, const TZeitAbwRahmen& r)
{
    g.AuftragNr = r.AuftragNr;
    g.AuftragPos = r.AuftragPos;
    g.PersNr = r.PersNr;
    g.PersName = r.PersName;
    g.IstKostSt = r.IstKostSt;
    g.SollKostSt = r.SollKostSt;
}

// RegelGefunden is what ZeitAbw_Ereignis asks first; it is cleared again only by ZeitAbw_Leeren.
void regelEintragen(TZeitAbwGesamt& g, const TZeitAbwRegel& r)
{
    g.RegelGefunden = true;
    g.Hinweistext = r.Hinweistext;
    g.GruendeAbfragen = r.GruendeAbfragen;
    g.EreignisAusloesen = r.EreignisAusloesen;
}

} // namespace

// Checks one booking in steps, from the cheapest question on: work centre flag, deviation, band.
// The first "no" ends in Buchen, and a failed read is handed on to the caller.
TErgebnis<TZeitAbwPruefung> T_dataZeitTarv::ZeitAbw_Pruefen(const TZeitAbwRahmen& Rahmen, int KostResNr,
                                                            double Minuten, double Menge)
{
    // Comes before the first return, so that no outcome leaves the rule or the entries of the
    // previous booking behind.
    ZeitAbw_Leeren();
    const TErgebnis<bool> pruefen = KostSt_ZeitAbwPruefung(Rahmen.IstKostSt);
    if (!pruefen)
        return pruefen;
    if (!*pruefen)
        return TZeitAbwPruefung::Buchen;
    const TErgebnis<TZeitAbwDaten> daten = ZeitAbw_Get_Abw_Data(KostResNr, Minuten, Menge);
    if (!daten)
        return daten;
    if (!daten->Abweichung)
        return TZeitAbwPruefung::Buchen;
    const TErgebnis<std::optional<TZeitAbwRegel>> regel = ZeitAbw_Check_Regel_Vorhanden(daten->Prozent);
    if (!regel)
        return regel;
    if (!*regel)
        return TZeitAbwPruefung::Buchen;
    // From here on the summary is filled even if the answer is still Buchen: a band may ask for
    // the event without asking for reasons.
    regelEintragen(ZeitAbw, **regel);
    rahmenEintragen(ZeitAbw, Rahmen);
    ZeitAbw.AbwMinuten = daten->Minuten;
    ZeitAbw.AbwProzent = daten->Prozent;
    // Goes into the event as it stands; the check over several parts sets "T" instead.
    ZeitAbw.Auftragsart = QStringLiteral("K");
    ZeitAbw.TeileNr = Rahmen.TeileNr;
    // The list stays empty in this case, so Zeitabw_Schreibe_Datensaetze will write nothing for
    // the booking.
    if (!ZeitAbw.GruendeAbfragen)
        return TZeitAbwPruefung::Buchen;
    ZeitAbw_in_Array_Merken(KostResNr, ZeitAbw.AbwProzent, ZeitAbw.AbwMinuten);
    // Stays open until ZeitAbw_Begruendung is called with the answer.
    ZeitAbw.Begruendet = false;
    return TZeitAbwPruefung::Begruendung_Noetig;
}

// Checks one booking that covers several parts. The deviations are added up and the band is chosen
// by the total. With planned times of 60 and 40 minutes and deviations of +12 and -2, the total is
// +10 minutes on 100, so the band for 10 percent applies.
TErgebnis<TZeitAbwPruefung> T_dataZeitTarv::Verbuchen_Teile_Check_To_Array(const TZeitAbwRahmen& Rahmen,
                                                                           int TopsAuftragNr, int TopsAufPos,
                                                                           const QList<TZeitAbwTeil>& Teile,
                                                                           double Fertigungszeit)
{
    ZeitAbw_Leeren();
    // Set after the clearing, which would reset it. It holds for each early return below and is
    // taken back only when reasons are needed.
    ZeitAbw.Begruendet = true;
    const TErgebnis<bool> pruefen = KostSt_ZeitAbwPruefung(Rahmen.IstKostSt);
    if (!pruefen)
        return pruefen;
    if (!*pruefen)
        return TZeitAbwPruefung::Buchen;

    // each part's minutes: its share of the production minutes, rounded
    // half to even
    const auto teilMinuten = [&](const TZeitAbwTeil& t) { return std::nearbyint(Fertigungszeit / 100 * t.Zeitanteil); };
    double minuten = 0;
    double soll = 0;
    QList<TZeitAbwDaten> abw;
    for (const TZeitAbwTeil& t : Teile) {
        // Zeitanteil is a percentage: of 90 production minutes a share of 25 is 22.5, rounded to
        // 22. Each part is read in a call of its own, and the first failure ends the check before
        // the summary is filled.
        const TErgebnis<TZeitAbwDaten> d = ZeitAbw_Get_Abw_Data(t.KostResNr, teilMinuten(t), t.Istmenge);
        if (!d)
            return d;
        // Added for parts without a deviation too, so that the index in abw matches the index in
        // Teile further down.
        abw << *d;
        if (d->Abweichung)
            minuten += d->Minuten;
        soll += d->SollMinuten;
    }
    double prozent = 0;
    // The percentage refers to the planned minutes of all parts, not to the average of their
    // percentages.
    if (soll > 0)
        prozent = minuten / (soll / 100);
    else if (minuten > 0)
        prozent = 100;
    else if (minuten < 0)
        prozent = -100;

    const TErgebnis<std::optional<TZeitAbwRegel>> regel = ZeitAbw_Check_Regel_Vorhanden(prozent);
    if (!regel)
        return regel;
    if (!*regel)
        return TZeitAbwPruefung::Buchen;
    regelEintragen(ZeitAbw, **regel);
    rahmenEintragen(ZeitAbw, Rahmen);
    ZeitAbw.AbwMinuten = minuten;
    ZeitAbw.AbwProzent = prozent;
    ZeitAbw.Auftragsart = QStringLiteral("T");
    // Replaces the order and position that rahmenEintragen has just copied from the frame, so it
    // must come after that call.
    ZeitAbw.AuftragNr = TopsAuftragNr;
    ZeitAbw.AuftragPos = TopsAufPos;
    if (!ZeitAbw.GruendeAbfragen)
        return TZeitAbwPruefung::Buchen;
    // only the parts whose deviation has the sign of the whole
    for (int i = 0; i < Teile.size(); ++i) {
        // With +12 and -2 minutes and a total of +10, only the part with +12 is kept for a reason;
        // the other one worked against the deviation that has to be explained.
        const TZeitAbwDaten& d = abw.at(i);
        if (d.Abweichung && ((minuten > 0 && d.Minuten > 0) || (minuten < 0 && d.Minuten < 0)))
            ZeitAbw_in_Array_Merken(Teile.at(i).KostResNr, d.Prozent, d.Minuten);
    }
    ZeitAbw.Begruendet = false;
    return TZeitAbwPruefung::Begruendung_Noetig;
}

void T_dataZeitTarv::ZeitAbw_Begruendung(bool Begruendet, int GrundNr, const QString& GrundText)
{
    ZeitAbw.Begruendet = Begruendet;
    // A declined reason only marks the deviation as not explained; the number and text are left as
    // they were.
    if (!Begruendet)
        return;
    ZeitAbw.GrundNr = GrundNr;
    ZeitAbw.GrundText = GrundText;
}

// Runs in the caller's transaction and does not end it, so the reasons can be committed together
// with the time record. It needs the reason from ZeitAbw_Begruendung first and does not look at
// Begruendet itself. It returns the number of rows written.
int T_dataZeitTarv::Zeitabw_Schreibe_Datensaetze(mv::db::Transaction* t, int KostResNr, int ZeitNr)
{
    int n = 0;
    for (const TZeitAbwEintrag& e : std::as_const(ZeitAbwListe)) {
        // With several parts the list holds entries for other KostResNr values, which belong to
        // other calls.
        if (e.KostResNr != KostResNr)
            continue;
        ausfuehren(t,
                   QStringLiteral("insert into ZEITABWEICHUNGEN (ZEITNR, GRUNDNR, GRUNDTEXT, ABW_ANTEIL_MINUTEN, "
                                  "ABW_ANTEIL_PROZENT) values (:ZEITNR, :GRUNDNR, :GRUNDTEXT, :ABW_ANTEIL_MINUTEN, "
                                  ":ABW_ANTEIL_PROZENT)"),
                   {{QStringLiteral("ZEITNR"), ZeitNr},
                    {QStringLiteral("GRUNDNR"), ZeitAbw.GrundNr},
                    {QStringLiteral("GRUNDTEXT"), ZeitAbw.GrundText},
                    {QStringLiteral("ABW_ANTEIL_MINUTEN"), e.Minuten},
                    {QStringLiteral("ABW_ANTEIL_PROZENT"), ZeitAbw.AbwProzent}});
        ++n;
    }
    // The count is added to the stored one. Without coalesce a null counter would stay null, since
    // null plus a number is null in SQL.
    if (n > 0)
        ausfuehren(t, QStringLiteral("update ZEIT set ANZABWGRUENDE = coalesce(ANZABWGRUENDE, 0) + :N where ZEITNR = :Z"),
                   {{QStringLiteral("N"), n}, {QStringLiteral("Z"), ZeitNr}});
    return n;
}

// Turns the summary of the last check into the values of the event. It must run before the next
// check clears that summary.
TErgebnis<QList<TEreignisWert>> T_dataZeitTarv::ZeitAbw_Ereignis_Parameter()
{
    QString sollGruppe;
    QString istGruppe;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Kostenstellengruppe."),
        [&] {
            sollGruppe = gruppenName(ta_View, ZeitAbw.SollKostSt);
            istGruppe = gruppenName(ta_View, ZeitAbw.IstKostSt);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    const TZeitAbwGesamt& g = ZeitAbw;
    // QString::number writes a decimal point and at most six significant digits, so 12.3456789
    // goes out as 12.3457.
    return QList<TEreignisWert>{ereignisWert("Auftragsart", g.Auftragsart, kText),
                                ereignisWert("AuftragNr", QString::number(g.AuftragNr), kGanzzahl),
                                ereignisWert("AuftragPos", QString::number(g.AuftragPos), kGanzzahl),
                                ereignisWert("TeileNr", g.TeileNr, kText),
                                ereignisWert("PersNr", QString::number(g.PersNr), kGanzzahl),
                                ereignisWert("PersName", g.PersName, kText),
                                ereignisWert("AbwProzent", QString::number(g.AbwProzent), kGleitzahl),
                                ereignisWert("Grund", g.GrundText, kText),
                                ereignisWert("SollKostNr", QString::number(g.SollKostSt), kGanzzahl),
                                ereignisWert("IstKostNr", QString::number(g.IstKostSt), kGanzzahl),
                                ereignisWert("SollKostgruppeBez", sollGruppe, kText),
                                ereignisWert("IstKostgruppeBez", istGruppe, kText)};
}

// Only puts the event together; raising it is left to the caller. An empty optional means that no
// event is due, either because no band was found or because the band does not ask for one.
TErgebnis<std::optional<TEreignisAusloesung>> T_dataZeitTarv::ZeitAbw_Ereignis()
{
    if (!ZeitAbw.RegelGefunden || !ZeitAbw.EreignisAusloesen)
        return std::optional<TEreignisAusloesung>();
    const TErgebnis<QList<TEreignisWert>> werte = ZeitAbw_Ereignis_Parameter();
    if (!werte)
        return werte;
    return std::optional<TEreignisAusloesung>(TEreignisAusloesung{QStringLiteral("Zeitabweichung"), *werte});
}

TErgebnis<> ZeitAbw_Regel_Pruefen(const QVariant& Von, const QVariant& Bis)
{
    bool vonOk = false;
    bool bisOk = false;
    // Only whole numbers are read: "12,5" and an empty text both fail and lead to the first
    // refusal.
    const int von = Von.toString().trimmed().toInt(&vonOk);
    const int bis = Bis.toString().trimmed().toInt(&bisOk);
    if (Von.isNull() || Bis.isNull() || !vonOk || !bisOk)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte Abweichung von/bis in % angeben!"));
    // Equal limits are allowed; a band from 10 to 10 holds exactly 10 percent. Negative bands
    // begin with the smaller number, as in -20 to -10.
    if (bis < von)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bis-% ist kleiner als Von-%!"));
    // Since Bis is not below Von here, this is the only way the signs can differ. A limit of 0
    // goes with either side: -10 to 0 and 0 to 10 both pass.
    if (von < 0 && bis > 0)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Von-% und Bis-% müssen beide entweder positiv oder negativ sein!"));
    return {};
}

// Anzahl is the number of deviations that use the reason, counted by the caller. Only a reason
// without use may be deleted.
TErgebnis<> ZeitAbw_Grund_Loeschen_Pruefen(int Anzahl)
{
    if (Anzahl <= 0)
        return {};
    return TErgebnis<>::Abgelehnt(
        QStringLiteral("Der Grund, den Sie löschen wollen wird in %1 erfassten Zeitabweichungen verwendet.\r\n"
                       "Sie können den Grund daher nicht löschen! \r\n"
                       "Damit der Grund nicht mehr bei Zeitabweichungen angeboten wird, können Sie sein\r\n"
                       "Anzeige-Kennzeichen herausnehmen.")
            .arg(Anzahl));
}
