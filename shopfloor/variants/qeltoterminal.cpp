// The rules of the Qelto terminal.
#include "shopfloor/variants/qeltoterminal.h"

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/daten/fertigmengenbuchung.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// The rules behind a barcode terminal that opens, switches and ends a person's occupations of a
// work centre, kept as rows in KOSTZEIT. A scanned code is resolved to a work centre, the running
// row is looked up, and a pure decision on the new and the running state says which step the
// caller takes next. Opening inserts a row, while ending turns it into time records, finished
// quantity and stock movements within one transaction. The database work shares the transaction
// object ta_Exec, in blocks that commit one after another. The running record handed to the ending
// must come from a search made beforehand.
bool arbeitsart(const QString& laufzeitart)
{
    return laufzeitart == QLatin1String("Standzeit") || laufzeitart == QLatin1String("Produktion")
           || laufzeitart == QStringLiteral("Rüsten");
}

// Wraps a fixed text as a refusal. The literals hold umlauts in UTF-8, hence fromUtf8 and not a
// Latin-1 conversion. Thrown inside TErgebnisAbbruch it ends a transaction block early, and
// returned directly it refuses before one starts.
TErgebnis<> qeltoAbgelehnt(const char* text)
{
    return TErgebnis<>::Abgelehnt(QString::fromUtf8(text));
}

} // namespace

// Picks the two settings of the part's kind and compares them with the fixed texts that kind uses.
// With kind "B", the add setting "letzter AG" and Letzter true, Zubuchen becomes true. With the
// setting "Kostenstelle" the position of the operation no longer matters and KstZubuchen alone
// decides. A setting that matches none of the texts books nothing.
TLagerbuchungsRegel Qelto_Lagerregel(const QString& Typ, bool Erster, bool Letzter, bool KstZubuchen, bool KstAbbuchen)
{
    TLagerbuchungsRegel r;
    if (!_dataGlobal)
        return r;
    // The setting is trimmed but compared case-sensitively, so "letzter AG" and "Letzter AG
    // zubuchen" are different values. The texts below must match the stored settings letter for
    // letter.
    const auto ist = [](const QString& wert, const char* text) { return wert.trimmed() == QLatin1String(text); };
    QString zu;
    QString ab;
    // Kinds "E" and "K" share this text for adding, and "B" replaces it. The two consumption texts
    // differ per kind and are set in each branch that goes on to the comparison.
    const char* letzterZu = "Letzter AG zubuchen";
    const char* letzterAb = nullptr;
    const char* ersterAb = nullptr;
    if (Typ == QLatin1String("E")) {
        zu = _dataGlobal->DISPO_ET_LAGER_FT_ZUBUCH;
        ab = _dataGlobal->DISPO_ET_LAGER_MAT_ABBUCH;
        letzterAb = "Letzter AG res Mat abbuchen";
        ersterAb = "Erster AG res Mat abbuchen";
    } else if (Typ == QLatin1String("B")) {
        zu = _dataGlobal->DISPO_BG_LAGER_FT_ZUBUCH;
        ab = _dataGlobal->DISPO_BG_LAGER_UT_ABBUCH;
        letzterZu = "letzter AG";
        letzterAb = "letzter AG";
        ersterAb = "erster AG";
    } else if (Typ == QLatin1String("K")) {
        zu = _dataGlobal->DISPO_KT_LAGER_FT_ZUBUCH;
        ab = _dataGlobal->DISPO_KT_LAGER_KT_ABBUCH;
        letzterAb = "Letzter AG res KT abbuchen";
        ersterAb = "Erster AG res KT abbuchen";
    } else {
        return r;
    }
    // the work centre's flags act only under "Kostenstelle"
    r.Zubuchen = (ist(zu, letzterZu) && Letzter) || (ist(zu, "Kostenstelle") && KstZubuchen);
    // Consumption can hang on the first or the last operation, whereas adding knows only the last.
    // For an order with a single operation both flags are true, so either setting takes effect
    // there.
    r.Abbuchen = (ist(ab, letzterAb) && Letzter) || (ist(ab, ersterAb) && Erster) || (ist(ab, "Kostenstelle") && KstAbbuchen);
    return r;
}

// The booking service is held by reference, so it must outlive the terminal.
TQeltoTerminal::TQeltoTerminal(T_data_Zeit& Zeit, QObject* owner)
    : QObject(owner), ta_Exec(neueTransaktion(this, QStringLiteral("TA_Lokal"))), m_zeit(Zeit)
{
}

// Start and end times go through this one clock, so a clock set in Jetzt governs the opening, the
// ending and the split by day alike. Without one the system time counts.
QDateTime TQeltoTerminal::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentDateTime();
}

// Both kinds of code end in the same lookup of the work centre, so an operation whose work centre
// has no KOSTENST row is refused too. A refusal is thrown out of the block and comes back to the
// caller through the result r.
TErgebnis<TQeltoKostenstelle> TQeltoTerminal::Kostenstelle_Pruefen(const QString& Text)
{
    const QString t = Text.trimmed();
    TQeltoKostenstelle k;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Prüfen der Kostenstelle."),
        [&] {
            bool ok = false;
            if (t.contains(QLatin1Char('N'))) {
                // "N" and the operation number
                k.Arbeitsgang_Nr = t.mid(1).toInt(&ok);
                // The inner join also demands a LAUFPOS row for the part, so an operation without
                // a production-order position counts as not found.
                const QList<QVariantMap> ag =
                    ok ? zeilenLesen(ta_Exec, QStringLiteral("select K.TEILEID, K.KOSTST from KOSTRES K join LAUFPOS L on "
                                                             "(L.TEILEID = K.TEILEID) where K.NUMMER = :iNummer"),
                                     {{QStringLiteral("iNummer"), k.Arbeitsgang_Nr}})
                       : QList<QVariantMap>();
                if (ag.isEmpty())
                    throw TErgebnisAbbruch{qeltoAbgelehnt("Arbeitsgang nicht gefunden !")};
                k.Kostenstelle = ag.first().value(QStringLiteral("KOSTST")).toInt();
                k.TeileID = ag.first().value(QStringLiteral("TEILEID")).toInt();
            } else {
                // " 120 " is trimmed to 120 before this, while "12a" and an empty entry fail the
                // conversion and are refused.
                k.Kostenstelle = t.toInt(&ok);
                if (!ok)
                    throw TErgebnisAbbruch{qeltoAbgelehnt("Kostenstelle muss eine Zahl sein!")};
            }
            const QList<QVariantMap> z = zeilenLesen(
                ta_Exec,
                QStringLiteral("select KOSTBEZ, coalesce(ANZAHL_BELEGUNGEN_PERSONEN, 0) as ANZAHL from KOSTENST where "
                               "KOSTENSTNR = :K"),
                {{QStringLiteral("K"), k.Kostenstelle}});
            if (z.isEmpty())
                throw TErgebnisAbbruch{qeltoAbgelehnt("Kostenstellen-Nr. wurde nicht gefunden !")};
            k.Kostbez = z.first().value(QStringLiteral("KOSTBEZ")).toString();
            k.Anzahl_Belegungen = z.first().value(QStringLiteral("ANZAHL")).toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return k;
}

// The person's own records are left out of the count, so someone already on the work centre is not
// blocked by their own occupation. With Erlaubt 2, one record of another person lets the entry
// pass and two refuse it. An Erlaubt of 0 refuses every time, because no count is below 0.
TErgebnis<> TQeltoTerminal::Kapazitaet_Pruefen(int KostNr, int PersonalNr, int Erlaubt)
{
    int anzahl = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Prüfen der Kostenstelle."),
        [&] {
            anzahl = wert(ta_Exec,
                          QStringLiteral("select count(PERSONALNR) from KOSTZEIT where KOSTNR = :KstNr and PERSONALNR <> "
                                         ":PersNr"),
                          {{QStringLiteral("KstNr"), KostNr}, {QStringLiteral("PersNr"), PersonalNr}})
                         .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    if (anzahl < Erlaubt)
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Auf der Kostenstellen können nur %1 Personen gleichzeitig arbeiten.\r\nEs "
                                                 "gibt bereits %2 laufende Zeitsätze! Der Vorgang wird abgebrochen.")
                                      .arg(Erlaubt)
                                      .arg(anzahl));
}

// The search goes by the planned work centre SOLLKOSTNR, unlike the capacity check and the order
// count, which go by KOSTNR. KostresNr 0 switches the filter on the operation off. Several matches
// are settled by the latest start, and equal starts by the higher number.
TErgebnis<TLaufender_ZeitSatz> TQeltoTerminal::Laufenden_Zeitsatz_Suchen(int KostNr, int PersonalNr, int KostresNr)
{
    TLaufender_ZeitSatz l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen der Belegungen."),
        [&] {
            // occupations of parts without article or of removed persons are
            // found as well
            const QList<QVariantMap> z = zeilenLesen(
                ta_Exec,
                QStringLiteral("select first 1 k.NUMMER, k.PERSONALNR, k.SOLLKOSTNR, k.KOSTNR, k.BELEGUNGSART, "
                               "b.LAUFZEITART, k.AUFTRAGID, k.TEILENR, k.STARTZEIT, k.KOSTRESNUMMER, k.MEHRFACHBELEGUNG, "
                               "k.AUFTRAGART, a.TYP from KOSTZEIT k left outer join BELEGUNGSART b on (b.NUMMER = "
                               "k.BELEGUNGSART) left outer join ARTIKEL a on (a.ARTIKELNR = k.TEILENR) where k.SOLLKOSTNR "
                               "= :K and k.PERSONALNR = :P and (:KR = 0 or k.KOSTRESNUMMER = :KR) order by k.STARTZEIT "
                               "desc, k.NUMMER desc"),
                {{QStringLiteral("K"), KostNr}, {QStringLiteral("P"), PersonalNr}, {QStringLiteral("KR"), KostresNr}});
            // No match is a success and not an error: the caller gets a record with Gefunden false
            // and an empty Laufzeitart, which is what Zustand_Entscheiden and Zeitsatz_Beenden
            // test for.
            if (z.isEmpty())
                return;
            const QVariantMap& b = z.first();
            l.Gefunden = true;
            l.Nummer = b.value(QStringLiteral("NUMMER")).toInt();
            l.PersonalNr = b.value(QStringLiteral("PERSONALNR")).toInt();
            l.SollKostNr = b.value(QStringLiteral("SOLLKOSTNR")).toInt();
            l.KostNr = b.value(QStringLiteral("KOSTNR")).toInt();
            l.Belegungsart = b.value(QStringLiteral("BELEGUNGSART")).toInt();
            // Trimmed because the later comparisons with "Standzeit", "Produktion" and the like
            // are exact, and padding from the database would make them fail. It stays empty when
            // the occupation kind has no BELEGUNGSART row.
            l.Laufzeitart = b.value(QStringLiteral("LAUFZEITART")).toString().trimmed();
            l.AuftragID = b.value(QStringLiteral("AUFTRAGID")).toInt();
            l.TeileNr = b.value(QStringLiteral("TEILENR")).toString().trimmed();
            l.Startzeit = b.value(QStringLiteral("STARTZEIT")).toDateTime();
            l.KostresNummer = b.value(QStringLiteral("KOSTRESNUMMER")).toInt();
            l.Mehrfachbelegung = b.value(QStringLiteral("MEHRFACHBELEGUNG")).toString().trimmed();
            l.Typ = b.value(QStringLiteral("TYP")).toString().trimmed();
            l.AuftragArt = b.value(QStringLiteral("AUFTRAGART")).toString().trimmed();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return l;
}

// Counts by the actual work centre KOSTNR, with the same condition that Zeitsatz_Eroeffnen uses to
// decide on the mark for multiple occupation.
TErgebnis<int> TQeltoTerminal::Auftraege_Zaehlen(int KostNr, int PersonalNr)
{
    int n = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen der Belegungen."),
        [&] {
            n = wert(ta_Exec, QStringLiteral("select count(AUFTRAGID) from KOSTZEIT where KOSTNR = :K and PERSONALNR = :P"),
                     {{QStringLiteral("K"), KostNr}, {QStringLiteral("P"), PersonalNr}})
                    .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return n;
}

// Works on its two arguments alone, without the database, and the order of the tests matters.
// "keine" comes first because it is not a working state and would otherwise fall into the second
// test.
TQeltoSchritt TQeltoTerminal::Zustand_Entscheiden(const TNeuer_ZeitSatz& n, const TLaufender_ZeitSatz& l)
{
    if (n.Laufzeitart == QLatin1String("keine"))
        return l.Gefunden ? TQeltoSchritt::Beenden : TQeltoSchritt::KeinLaufender;
    // A search without a match has an empty Laufzeitart, which is not a working state, so a new
    // "Produktion" with nothing running lands here and opens. If something runs but one of the two
    // states is not a working one, nothing changes.
    if (!arbeitsart(n.Laufzeitart) || !arbeitsart(l.Laufzeitart))
        return l.Gefunden ? TQeltoSchritt::Nichts : TQeltoSchritt::Eroeffnen;
    // Refused only when both sides carry an order: 7 against 9 is refused, while 7 against 7, or 0
    // against 7, goes on to the switch.
    if (n.AuftragID > 0 && l.AuftragID > 0 && n.AuftragID != l.AuftragID)
        return TQeltoSchritt::AndererAuftrag;
    return TQeltoSchritt::Wechseln;
}

// An idle stretch needs no dialog because Zeitsatz_Beenden works out its minutes itself and sets
// the quantities to 0. The "J" tested here is the mark that Zeitsatz_Eroeffnen sets once several
// records stand side by side.
TQeltoDialog TQeltoTerminal::Dialog(const TLaufender_ZeitSatz& l)
{
    if (l.Laufzeitart == QLatin1String("Standzeit"))
        return TQeltoDialog::Keiner;
    // every other ending asks, so that no minutes of an earlier ending are booked
    return l.Mehrfachbelegung == QLatin1String("J") ? TQeltoDialog::Verbrauch3 : TQeltoDialog::Verbrauch2;
}

// Number, insert and the mark for multiple occupation share one transaction, so no record appears
// without its mark. Without an order the part, order type and order numbers are stored empty or as
// 0, whatever the entry still holds, while the planned work centre and the operation are written
// as given.
TErgebnis<int> TQeltoTerminal::Zeitsatz_Eroeffnen(const TNeuer_ZeitSatz& n)
{
    int nr = 0;
    const bool auftrag = n.AuftragID > 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Neuer Zeitsatz konnte nicht erzeugt werden !"),
        [&] {
            nr = naechsteNummer(ta_Exec, QStringLiteral("KOSTZEIT_NEXTNUMMER"));
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, PERSONALNR, STARTZEIT, TEILENR, BELEGUNGSART, "
                                      "AUFTRAGART, AUFTRAGNR, AUFTRAGPOS, AUFTRAGID, SOLLKOSTNR, KOSTRESNUMMER, "
                                      "MEHRFACHBELEGUNG, ERSTELLUNGART) values (:NR, :K, :P, :S, :T, :B, :ART, :AN, :AP, "
                                      ":AID, :SK, :KR, 'N', 'M')"),
                       {{QStringLiteral("NR"), nr},
                        {QStringLiteral("K"), n.KostNr},
                        {QStringLiteral("P"), n.PersonalNr},
                        {QStringLiteral("S"), jetzt()},
                        {QStringLiteral("T"), auftrag ? n.TeileNr : QString()},
                        {QStringLiteral("B"), n.Belegungsart},
                        {QStringLiteral("ART"), auftrag ? n.Auftragsart : QString()},
                        {QStringLiteral("AN"), auftrag ? n.AuftragNr : 0},
                        {QStringLiteral("AP"), auftrag ? n.AuftragPos : 0},
                        {QStringLiteral("AID"), auftrag ? n.AuftragID : 0},
                        {QStringLiteral("SK"), n.SollKostNr},
                        {QStringLiteral("KR"), n.KostresNr}});
            // Counted after the insert and in the same transaction, so the new record is included.
            // The update below then marks the person's earlier records on this work centre as
            // well, since each of them is now one of several.
            const int auftraege = wert(ta_Exec,
                                       QStringLiteral("select count(AUFTRAGID) from KOSTZEIT where KOSTNR = :K and "
                                                      "PERSONALNR = :P"),
                                       {{QStringLiteral("K"), n.KostNr}, {QStringLiteral("P"), n.PersonalNr}})
                                      .toInt();
            if (auftraege > 1)
                ausfuehren(ta_Exec,
                           QStringLiteral("update KOSTZEIT set MEHRFACHBELEGUNG = 'J' where KOSTNR = :K and PERSONALNR = "
                                          ":P"),
                           {{QStringLiteral("K"), n.KostNr}, {QStringLiteral("P"), n.PersonalNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

// Runs in four stages: check the values, work out the done flag, work out the stock rule, then
// write everything in one transaction. The running record l says what is ended and supplies start,
// occupation kind and rate. The entry n supplies person, order and part for the time rows.
TErgebnis<TFertigmengenBuchung> TQeltoTerminal::Zeitsatz_Beenden(const TNeuer_ZeitSatz& n,
                                                                 const TLaufender_ZeitSatz& l, double Menge,
                                                                 double Ausschuss, double Minuten,
                                                                 const QString& Bemerkung)
{
    if (!l.Gefunden || l.Laufzeitart.isEmpty())
        return qeltoAbgelehnt("Es wurde kein laufender Zeitsatz gefunden !");
    const QDateTime ende = jetzt();
    const bool stand = l.Laufzeitart == QLatin1String("Standzeit");
    // For an idle stretch the values passed in are overwritten, so a quantity left over from an
    // earlier entry cannot be booked. The computed minutes then go through the same checks as
    // typed ones.
    if (stand) {
        Minuten = laufMinuten(l.Startzeit, ende);
        Menge = Ausschuss = 0;
    }
    if (Minuten < 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung !\r\nnegative Zeit !!!"));
    if (const QString f = zeitwerteFehler(Menge, Minuten, 0); !f.isEmpty())
        return TErgebnis<>::Abgelehnt(f);
    // Scrap runs through the quantity check a second time with neutral minutes, and the prefix
    // tells the user which of the two numbers was refused.
    if (const QString f = zeitwerteFehler(Ausschuss, 0, 0); !f.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Ausschuss: ") + f);
    if (const QString f = zeitraumFehler(l.Startzeit, ende); !f.isEmpty())
        return TErgebnis<>::Abgelehnt(f);
    // the done flag and whether the finished part is added, read before
    QString erledigt = QStringLiteral("N");
    if (n.AuftragNr > 0) {
        const TErgebnis<TErledigtMenge> e =
            m_zeit.Zeit_Menge_Erledigt(n.AuftragNr, n.AuftragPos, n.TeileNr, n.SollKostNr, l.AuftragID, l.KostresNummer);
        if (!e)
            return e;
        // Good quantity counts towards the target and scrap does not. With a target of 100 and 80
        // already booked, a quantity of 20 gives "J" and 19 leaves "N".
        if (e->Ist + Menge >= e->Soll)
            erledigt = QStringLiteral("J");
    }
    TLagerbuchungsRegel regel;
    // Without a quantity or an order there is nothing to move in stock, so the settings are not
    // read and the rule keeps its initial state.
    if (Menge != 0 && l.AuftragID > 0) {
        const TErgebnis<> g = _Transaktion_Ausfuehren(
            ta_Exec, QStringLiteral("Problem beim Ermitteln der Lagerbuchungen des Arbeitsganges."),
            [&] {
                const QList<QVariantMap> ag = zeilenLesen(
                    ta_Exec, QStringLiteral("select R_FIRST_KOSTRESNUMMER, R_LAST_KOSTRESNUMMER from "
                                            "TEILEID_GET_FIRST_LAST_AG(:iTeileID)"),
                    {{QStringLiteral("iTeileID"), l.AuftragID}});
                const QList<QVariantMap> k = zeilenLesen(
                    ta_Exec, QStringLiteral("select coalesce(LAGER_ZUBUCHUNG_FERTIGTEIL, 'N') as ZU, "
                                            "coalesce(LAGER_ABBUCHUNG_UTEILE_MAT, 'N') as AB from KOSTENST where "
                                            "KOSTENSTNR = :K"),
                    {{QStringLiteral("K"), l.SollKostNr}});
                // If the procedure gives no row, the operation counts as neither first nor last,
                // and rules tied to those positions do not act.
                const bool erster = !ag.isEmpty()
                                    && ag.first().value(QStringLiteral("R_FIRST_KOSTRESNUMMER")).toInt() == l.KostresNummer;
                const bool letzter = !ag.isEmpty()
                                     && ag.first().value(QStringLiteral("R_LAST_KOSTRESNUMMER")).toInt() == l.KostresNummer;
                // A work centre without a row counts as "N" for both flags.
                const auto flag = [&](const char* f) {
                    return !k.isEmpty() && k.first().value(QLatin1String(f)).toString().trimmed() == QLatin1String("J");
                };
                regel = Qelto_Lagerregel(l.Typ, erster, letzter, flag("ZU"), flag("AB"));
            },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        if (!g)
            return g;
    }
    const bool zubuchen = regel.Zubuchen;
    TFertigmengenBuchung lager;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."),
        [&] {
            // the running record is claimed first: a second terminal ending
            // it is told by whom, and writes nothing
            belegungBeenden(ta_Exec, l.Nummer, n.PersonalNr,
                            QStringLiteral("Es wurde kein laufender Zeitsatz gefunden !"));
            const double satz = kostensatz(ta_Exec, l.KostNr);
            TZeitZeile z;
            z.PersNr = n.PersonalNr;
            z.KostenSt = QString::number(n.KostNr);
            z.AuftrNr = stand ? QStringLiteral("0") : QString::number(n.AuftragNr);
            z.AuftrPos = stand ? 0 : n.AuftragPos;
            z.ArtikelNr = stand ? QString() : n.TeileNr;
            z.ErfassDat = ende;
            z.ZeitArt = l.Belegungsart;
            z.SollKostNr = n.SollKostNr;
            z.AuftragArt = n.Auftragsart;
            z.KostresNr = n.KostresNr;
            z.Bemerkung = Bemerkung;
            z.Erledigt = erledigt;
            z.ErfassArt = QStringLiteral("B");
            // a row per calendar day; quantity and scrap on the first
            QDateTime von = l.Startzeit.isValid() ? l.Startzeit : ende;
            double rest = Minuten;
            bool erste = true;
            while (true) {
                const bool letzte = von.date() >= ende.date();
                const QDateTime bis = letzte ? ende : tagesende(von);
                // A day before the last takes at most its own running time, and the last day takes
                // whatever remains, so the rows add up to Minuten exactly. With 150 minutes and a
                // first day measuring 120, the rows hold 120 and 30. With 90 minutes they hold 90
                // and 0.
                const double minuten = letzte ? rest : std::min<double>(rest, laufMinuten(von, bis));
                z.FertigVon = von;
                z.FertigBis = bis;
                z.FertigZeit = minuten;
                z.FertigKost = kosten(satz, minuten);
                z.Menge = erste ? Menge : 0.0;
                z.Ausschuss = erste ? Ausschuss : 0.0;
                zeitZeileSchreiben(ta_Exec, z);
                rest -= minuten;
                erste = false;
                if (letzte)
                    break;
                von = QDateTime(von.date().addDays(1), QTime(0, 0));
            }
            // The position's finished quantity rises only if the stock rule adds the part and the
            // running record is of order type "F". It is added to the stored value, with NULL read
            // as 0, so earlier partial quantities stay.
            if (zubuchen && l.AuftragArt == QLatin1String("F"))
                ausfuehren(ta_Exec,
                           QStringLiteral("update LAUFPOS set FERTIGMENGE = coalesce(FERTIGMENGE, 0) + :Q where TEILEID "
                                          "= :T"),
                           {{QStringLiteral("Q"), Menge}, {QStringLiteral("T"), l.AuftragID}});
            // the stock of the finished quantity commits with its record
            if (Menge != 0 && regel.irgendeine()) {
                TFertigmeldung m;
                m.ArtikelNr = n.TeileNr;
                m.AuftragNr = n.AuftragNr;
                m.AufPos = n.AuftragPos;
                m.Kostenstelle = l.SollKostNr;
                m.TeileID = l.AuftragID;
                m.PersNr = n.PersonalNr;
                m.KostresNr = l.KostresNummer;
                m.Menge = Menge;
                lager = fertigmengeBuchenIn(ta_Exec, m);
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // Stays empty when no stock movement was due, for example after an idle stretch.
    return lager;
}
