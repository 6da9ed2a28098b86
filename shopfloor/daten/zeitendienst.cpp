// The time record overview's statement and the time record editor's
// reading, checking and saving.
#include "shopfloor/daten/zeitendienst.h"

#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// Decides whether the overview takes the part number from the order position or from the time
// record's own column. Without _dataGlobal the record's column is used.
bool artikelAusAuftrag()
{
    return _dataGlobal && _dataGlobal->Zeiten_Anzeige_Quelle_ArtikelNr.trimmed() == QLatin1String("ARTIKELNR_AUFPOS");
}

// a whole number of a filter; false for a text that is none
bool ganzzahl(const QString& text, int& wert)
{
    bool ok = false;
    wert = text.trimmed().toInt(&ok);
    return ok;
}

// Leaves Abfrage_Bilden as an exception when a number field holds other text; Zeiten_Laden catches
// it and puts Feld into the refusal the user reads.
struct UngueltigerFilter {
    QString Feld;
};

// Callers test for an empty field first, because an empty text is no number either and would throw
// here.
int filterZahl(const QString& text, const char* feld)
{
    int wert = 0;
    if (!ganzzahl(text, wert))
        throw UngueltigerFilter{QLatin1String(feld)};
    return wert;
}

// An invalid QDateTime becomes an empty QVariant, so the column is written as NULL instead of some
// substitute date.
QVariant nullWennLeer(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Tells Zeiten_Laden whether the filter narrows the records enough to go without the default date.
// Order position, delivery note, operating state and kind of work centre don't count: a filter
// with just AuftrPos set still gets the ten-day limit.
bool TZeitFilter::belegt() const
{
    return !AuftrNr.trimmed().isEmpty() || ErfassVon.isValid() || ErfassBis.isValid() || FertigVon.isValid()
           || FertigBis.isValid() || !KostenSt.trimmed().isEmpty() || !Kostengruppen.isEmpty()
           || !PersonalNr.trimmed().isEmpty() || !ZeitSatzNr.trimmed().isEmpty() || !KostresNr.trimmed().isEmpty()
           || !TeileNr.trimmed().isEmpty();
}

TZeitenDienst::TZeitenDienst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TZeitenDienst"));
    // The one transaction object that loading, checking and saving share. Each step asks for a new
    // beginning and a commit at its end, so none is written to continue the work of another.
    IBTa = neueTransaktion(this, QStringLiteral("IBTa"));
}

TZeitenDienst::~TZeitenDienst()
{
    transaktionenAbschliessen({IBTa});
}

// Builds the statement piece by piece and puts the value for each placeholder into w next to the
// condition that names it; a new condition has to do both. A number field with other text throws
// UngueltigerFilter halfway, which leaves w partly filled, so w is of use only after a normal
// return.
QString TZeitenDienst::Abfrage_Bilden(const TZeitFilter& f, QVariantMap& w, bool MitReihenfolge)
{
    // Read once, so that the column list and the joins further down follow the same choice: zgaa
    // may be selected only when it is also joined.
    const bool ausAuftrag = artikelAusAuftrag();
    QStringList s;
    s << QStringLiteral("Select ")
      << (ausAuftrag ? QStringLiteral("  Z.ZEITNR, Z.PERSNR, Z.AUFTRAGSNUMMER, Z.AUFTRPOS, zgaa.OC_ARTIKELNR as ARTIKELNR, ")
                     : QStringLiteral("  Z.ZEITNR, Z.PERSNR, Z.AUFTRAGSNUMMER, Z.AUFTRPOS, Z.ARTIKELNR, "))
      << QStringLiteral("  Z.ERFASSDAT, Z.KOSTENST, Z.RUESTZEIT, Z.FERTIGVON, Z.FERTIGBIS, ")
      << QStringLiteral("  Z.MENGE, Z.RUESTKOST, Z.FERTIGZEIT, Z.FERTIGKOST, Z.ERLEDIGT, ")
      << QStringLiteral("  Z.BEMERKUNG, Z.SOLLKOSTNR, Z.AUSSCHUSS_MENGE, Z.KOSTRESNR, ")
      << QStringLiteral("  Z.TEILEID, Z.ANZABWGRUENDE, ")
      << QStringLiteral("  case Z.AUFTRAG_ART when 'A' then 'Auftrag' when 'F' then 'Fertigungsauftrag' when 'T' then "
                        "'Topsauftrag' else '<unbekannt>' end as AUFTRAG_ART, ")
      << QStringLiteral("  case Z.ERFASSART when 'B' then 'Barcode' when 'M' then 'Manuell' when 'A' then 'Automatik' "
                        "else '<unbekannt>' end as ERFASSART, ")
      << QStringLiteral("  P.NACHNAME, A.ARTIKELBEZ, K.KOSTBEZ, B.BEZEICHNUNG as ZEITART, KS.KUNDENNR, KS.SUCHNAME, ")
      << QStringLiteral("  (Z.RUESTZEIT + Z.FERTIGZEIT) as GESAMTZEIT, ")
      << QStringLiteral("  ((Z.RUESTZEIT + Z.FERTIGZEIT) / 60) as GESAMTZEITSTD ")
      << QStringLiteral("From ZEIT Z ")
      << QStringLiteral("  Left Outer Join PERSONAL P On (P.PERSNR = Z.PERSNR) ")
      << QStringLiteral("  Left Outer Join KOSTENST K On (K.KOSTENSTNR = Z.KOSTENST) ")
      << QStringLiteral("  Left Outer Join BELEGUNGSART B On (B.NUMMER = Z.ZEITART) ")
      << QStringLiteral("  Left Outer Join KUNDEN KS On (KS.KUNDENNR = ")
      << QStringLiteral("    (Select KUNDENUM From AUFSTAMM Where AUFTRAGNR = Z.AUFTRAGSNUMMER) And (Z.AUFTRAG_ART = 'A')) ");
    // The procedure gets its arguments from the current row of Z, so the join needs no condition
    // of its own and uses (1 = 1). Both branches name the part master A; the columns and the part
    // number filter therefore work with either source. The outer joins keep records whose part
    // isn't in ARTIKEL.
    if (ausAuftrag)
        s << QStringLiteral("  left outer join ZEITEN_GET_ARTIKELNR_AUFTRAGTYP(Z.AUFTRAG_ART, Z.AUFTRAGSNUMMER, Z.AUFTRPOS) "
                            "zgaa on (1 = 1) ")
          << QStringLiteral("  Left Outer Join ARTIKEL A On (A.ARTIKELNR = zgaa.OC_ARTIKELNR) ");
    else
        s << QStringLiteral("  Left Outer Join ARTIKEL A On (A.ARTIKELNR = Z.ARTIKELNR) ");
    // Gives the statement its Where, so each optional condition below can start with And,
    // whichever of them come first.
    s << QStringLiteral("Where Z.ZEITNR > 0 ");
    if (!f.AuftrNr.trimmed().isEmpty()) {
        s << QStringLiteral("  And Z.AUFTRAGSNUMMER = :AUFTRNR ");
        w.insert(QStringLiteral("AUFTRNR"), filterZahl(f.AuftrNr, "Auftragsnummer"));
    }
    if (!f.AuftrPos.trimmed().isEmpty()) {
        s << QStringLiteral("  And Z.AUFTRPOS = :AUFTRPOS ");
        w.insert(QStringLiteral("AUFTRPOS"), filterZahl(f.AuftrPos, "Auftragsposition"));
    }
    // A single work centre takes precedence over the groups, which are looked at only when this
    // field is empty. ZEIT.KOSTENST is compared as text and SOLLKOSTNR as a number, hence two
    // placeholders for one input. With neither KstIst nor KstSoll set the number is still checked,
    // but no condition is added.
    if (!f.KostenSt.trimmed().isEmpty()) {
        const int k = filterZahl(f.KostenSt, "Kostenstelle");
        if (f.KstIst && f.KstSoll)
            s << QStringLiteral("  And (Z.KOSTENST = :KOSTENST_TEXT Or Z.SOLLKOSTNR = :KOSTENST) ");
        else if (f.KstIst)
            s << QStringLiteral("  And (Z.KOSTENST = :KOSTENST_TEXT) ");
        else if (f.KstSoll)
            s << QStringLiteral("  And (Z.SOLLKOSTNR = :KOSTENST) ");
        // Follows the branches above: a value is bound only if its placeholder stands in the
        // statement. The text is made from the number, so an input of " 0120" looks for "120", the
        // form Zeitsatz_Speichern writes.
        if (f.KstIst)
            w.insert(QStringLiteral("KOSTENST_TEXT"), QString::number(k));
        if (f.KstSoll)
            w.insert(QStringLiteral("KOSTENST"), k);
    } else if (!f.Kostengruppen.isEmpty()) {
        // One placeholder for each group, so the values are bound and not pasted into the text:
        // three groups give ":KGRUPPE0, :KGRUPPE1, :KGRUPPE2". The list has at least one entry
        // here, so the brackets are never empty.
        QStringList namen;
        for (int i = 0; i < f.Kostengruppen.size(); ++i) {
            const QString n = QStringLiteral("KGRUPPE%1").arg(i);
            namen << QLatin1Char(':') + n;
            w.insert(n, f.Kostengruppen.at(i));
        }
        // The cast turns the numbers of KOSTENST into text, to match the text column of ZEIT they
        // are compared with.
        s << QStringLiteral("  And (Z.KOSTENST in (Select cast(k.KOSTENSTNR as varchar(10)) from KOSTENST k where "
                            "K.KOSTENSTGRUPPE in (")
                 + namen.join(QStringLiteral(", ")) + QStringLiteral("))) ");
    }
    if (!f.PersonalNr.trimmed().isEmpty()) {
        s << QStringLiteral("  And Z.PERSNR = :PERSNR ");
        w.insert(QStringLiteral("PERSNR"), filterZahl(f.PersonalNr, "Personalnummer"));
    }
    if (f.ErfassVon.isValid()) {
        s << QStringLiteral("  And Z.ERFASSDAT >= :ERFASSVON ");
        w.insert(QStringLiteral("ERFASSVON"), QDateTime(f.ErfassVon, QTime(0, 0)));
    }
    // The last day counts up to 23:59:59; with its midnight as the limit, records entered during
    // that day would be missing.
    if (f.ErfassBis.isValid()) {
        s << QStringLiteral("  And Z.ERFASSDAT <= :ERFASSBIS ");
        w.insert(QStringLiteral("ERFASSBIS"), QDateTime(f.ErfassBis, QTime(23, 59, 59)));
    }
    if (f.FertigVon.isValid()) {
        s << QStringLiteral("  And (Z.FERTIGVON >= :FERTIGVON) ");
        w.insert(QStringLiteral("FERTIGVON"), QDateTime(f.FertigVon, QTime(0, 0)));
    }
    // Both limits compare FERTIGVON, the start of the work. Work from 10 March 22:00 to 11 March
    // 06:00 therefore belongs to 10 March, and its end plays no part.
    if (f.FertigBis.isValid()) {
        s << QStringLiteral("  And (Z.FERTIGVON <= :FERTIGBIS) ");
        w.insert(QStringLiteral("FERTIGBIS"), QDateTime(f.FertigBis, QTime(23, 59, 59)));
    }
    // Zero stands for no delivery note filter.
    if (f.LieferscheinNr > 0) {
        s << QStringLiteral("  And Z.LIEFERSCHEINNR = :LIEFERSCHEINNR ");
        w.insert(QStringLiteral("LIEFERSCHEINNR"), f.LieferscheinNr);
    }
    // operating states 1 and 4 are the productive ones
    if (f.Zeitart == 0)
        s << QStringLiteral("  And Z.ZEITART in (1, 4) ");
    else if (f.Zeitart == 1)
        s << QStringLiteral("  And Z.ZEITART not in (1, 4) ");
    if (!f.ZeitSatzNr.trimmed().isEmpty()) {
        s << QStringLiteral("  And Z.ZEITNR = :ZEITNR ");
        w.insert(QStringLiteral("ZEITNR"), filterZahl(f.ZeitSatzNr, "Zeitsatznummer"));
    }
    if (!f.KostresNr.trimmed().isEmpty()) {
        s << QStringLiteral("  And Z.KOSTRESNR = :KOSTRESNR ");
        w.insert(QStringLiteral("KOSTRESNR"), filterZahl(f.KostresNr, "Arbeitsgangnummer"));
    }
    // Both sides are in upper case, so the case of the input doesn't matter; _Textfilter supplies
    // the comparison and the value that fits it. The comparison uses the joined part master, not
    // the record, so it needs the alias A from whichever branch was taken above.
    if (!f.TeileNr.trimmed().isEmpty()) {
        const TTextfilter t = _Textfilter(f.TeileNr.trimmed().toUpper());
        s << QStringLiteral("  And (Upper(A.ARTIKELNR)") + t.Vergleich + QStringLiteral(":TEILENR) ");
        w.insert(QStringLiteral("TEILENR"), t.Wert);
    }
    // Values other than 1 and 2 set no limit. With 1 or 2, records without a matching work centre
    // drop out too, because K.KOSTART is NULL for them and the comparison isn't true.
    if (f.Kostart == 1)
        s << QStringLiteral("  And K.KOSTART = 0 ");
    else if (f.Kostart == 2)
        s << QStringLiteral("  And K.KOSTART = 1 ");
    // Without MitReihenfolge the text ends after the conditions. With it, an unknown or empty
    // Sortierung falls back to the highest record number first.
    if (MitReihenfolge) {
        if (f.Sortierung == QLatin1String("Auftrag"))
            s << QStringLiteral("order by Z.AUFTRNR");
        else if (f.Sortierung == QLatin1String("Kunde"))
            s << QStringLiteral("order by KS.SUCHNAME");
        else if (f.Sortierung == QLatin1String("Kostenstelle"))
            s << QStringLiteral("order by Z.KOSTENST");
        else if (f.Sortierung == QLatin1String("Artikel"))
            s << QStringLiteral("order by Z.ARTIKELNR");
        else if (f.Sortierung == QLatin1String("Personal"))
            s << QStringLiteral("order by P.NACHNAME");
        else
            s << QStringLiteral("order by Z.ZEITNR desc");
    }
    return s.join(QLatin1Char('\n'));
}

// Filter is changed in place when it is too wide, so the caller sees the date that was really used
// and can show it.
TErgebnis<QList<QVariantMap>> TZeitenDienst::Zeiten_Laden(TZeitFilter& Filter, const QDate& Heute)
{
    // An unlimited search would read the whole table. With 10 March 2027 as Heute the search
    // starts at 28 February. The date then counts as set, so a further call with the same filter
    // keeps it even if Heute has moved on.
    if (!Filter.belegt())
        Filter.ErfassVon = Heute.addDays(-10);
    QVariantMap werte;
    QString sql;
    // The statement is built before the transaction starts, so a wrong number in a filter is
    // refused without touching the database.
    try {
        sql = Abfrage_Bilden(Filter, werte);
    } catch (const UngueltigerFilter& u) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Im Filter \"%1\" steht keine gültige Zahl.").arg(u.Feld));
    }
    QList<QVariantMap> zeilen;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(IBTa, QStringLiteral("Problem beim Ausführen der Abfrage."),
                                [&] { zeilen = zeilenLesen(IBTa, sql, werte); }, TransaktionsEnde::Festschreiben,
                                TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

// The rows are in the form Gruppe_Mit_Untergruppen expects. A group without a parent has
// OBERNUMMER 0 instead of NULL, so top groups can be recognised by one value.
TErgebnis<QList<QVariantMap>> TZeitenDienst::Kostenstellengruppen()
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        IBTa, QStringLiteral("Problem beim Öffnen der Kostenstellengruppen."),
        [&] {
            zeilen = zeilenLesen(IBTa, QStringLiteral("select g.NUMMER, coalesce(g.OBERNUMMER, 0) as OBERNUMMER, "
                                                      "g.BEZEICHNUNG from KOSTENSTGRUPPE g order by g.BEZEICHNUNG"));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

QList<int> TZeitenDienst::Gruppe_Mit_Untergruppen(const QList<QVariantMap>& Gruppen, int Gruppe)
{
    // The list is both result and work queue: it grows while the loop walks through it. With group
    // 2 below 1 and 3 below 2, a call for 1 goes from [1] to [1, 2] to [1, 2, 3]. The starting
    // group is in the result even if Gruppen doesn't list it.
    QList<int> ergebnis{Gruppe};
    // breadth first; a group that is its own ancestor is taken once
    for (int i = 0; i < ergebnis.size(); ++i)
        for (const QVariantMap& g : Gruppen) {
            const int nr = g.value(QStringLiteral("NUMMER")).toInt();
            // The contains test also ends the loop: each number enters the list at most once, so a
            // circle of parents can't make it grow without limit.
            if (g.value(QStringLiteral("OBERNUMMER")).toInt() == ergebnis.at(i) && !ergebnis.contains(nr))
                ergebnis << nr;
        }
    return ergebnis;
}

int TZeitenDienst::Minuten_Zwischen(const QDateTime& Von, const QDateTime& Bis)
{
    return laufMinuten(Von, Bis);
}

// --- the editor -----------------------------------------------------------------------------------------

TErgebnis<TZeitSatzDaten> TZeitenDienst::Zeitsatz_Lesen(int ZeitNr)
{
    TZeitSatzDaten z;
    // Set from the argument, since the reading step below doesn't copy ZEITNR from the row.
    // Zeitsatz_Speichern later decides by this number between changing and inserting.
    z.ZeitNr = ZeitNr;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        IBTa, QStringLiteral("Problem beim Lesen des Zeitsatzes."),
        [&] {
            const QList<QVariantMap> zeilen = zeilenLesen(
                IBTa,
                QStringLiteral("Select ZEITNR, PERSNR, AUFTRAGSNUMMER, AUFTRPOS, ARTIKELNR, ERFASSDAT, KOSTENST, "
                               "RUESTZEIT, FERTIGVON, FERTIGBIS, FERTIGZEIT, RUESTKOST, FERTIGKOST, MENGE, ERLEDIGT, "
                               "ZEITART, LIEFERSCHEINNR, AUFTRAG_ART, AUSSCHUSS_MENGE, SOLLKOSTNR, BEMERKUNG, TEILEID, "
                               "KOSTRESNR, ERFASSART, ANZABWGRUENDE, PLANFAUSERKZ From ZEIT Where ZEITNR = :ZEITNR"),
                {{QStringLiteral("ZEITNR"), ZeitNr}});
            // Someone may have deleted the record since the overview was loaded. The exception
            // leaves the step with a refusal, so the editor doesn't get an empty record that looks
            // like a real one.
            if (zeilen.isEmpty())
                throw TErgebnisAbbruch{
                    TErgebnis<>::Abgelehnt(QStringLiteral("Der Zeitsatz %1 ist nicht mehr vorhanden.").arg(ZeitNr))};
            const QVariantMap& d = zeilen.first();
            // Number columns such as PERSNR go into text fields, which hold what the editor shows
            // and the user types; Zeitsatz_Speichern turns them back into numbers.
            const auto text = [&](const char* n) {
                const QVariant v = d.value(QLatin1String(n));
                return v.isValid() ? v.toString().trimmed() : QString();
            };
            z.PersNr = text("PERSNR");
            z.AuftragsNummer = text("AUFTRAGSNUMMER");
            z.AuftrPos = text("AUFTRPOS");
            z.ArtikelNr = text("ARTIKELNR");
            z.ErfassDat = d.value(QStringLiteral("ERFASSDAT")).toDateTime();
            z.KostenSt = text("KOSTENST");
            z.RuestZeit = d.value(QStringLiteral("RUESTZEIT")).toDouble();
            z.FertigVon = d.value(QStringLiteral("FERTIGVON")).toDateTime();
            z.FertigBis = d.value(QStringLiteral("FERTIGBIS")).toDateTime();
            z.FertigZeit = d.value(QStringLiteral("FERTIGZEIT")).toDouble();
            z.RuestKost = d.value(QStringLiteral("RUESTKOST")).toDouble();
            z.FertigKost = d.value(QStringLiteral("FERTIGKOST")).toDouble();
            z.Menge = d.value(QStringLiteral("MENGE")).toDouble();
            // Only "J", in either case, means done; NULL and other values read as not done. Saving
            // writes "J" or "N".
            z.Erledigt = text("ERLEDIGT").toUpper() == QLatin1String("J");
            z.ZeitArt = d.value(QStringLiteral("ZEITART")).toInt();
            z.AuftragArt = text("AUFTRAG_ART");
            z.Ausschuss = d.value(QStringLiteral("AUSSCHUSS_MENGE")).toDouble();
            z.SollKostNr = text("SOLLKOSTNR");
            // Not trimmed, unlike the fields read through text, so blanks in a remark survive
            // loading and saving.
            z.Bemerkung = d.value(QStringLiteral("BEMERKUNG")).toString();
            z.TeileID = text("TEILEID");
            z.KostresNr = text("KOSTRESNR");
            // Carried along for new records only: the insert writes it, while a change leaves the
            // stored value alone.
            z.LieferscheinNr = d.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return z;
}

// Keeps two outcomes apart: a failed database step returns an error, while complaints about the
// input come back as a successful result with a list of texts. An empty list means the record may
// be saved, so callers must look at both.
TErgebnis<QStringList> TZeitenDienst::Zeitsatz_Pruefen(const TZeitSatzDaten& s)
{
    QStringList meldungen;
    // An empty field and "0" both mean that nothing is referred to; this lets the checks below
    // test for one value.
    const auto nummer = [](const QString& text) {
        const QString t = text.trimmed();
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        IBTa, QStringLiteral("Problem beim Verifizieren der Zeitsatz-Daten."),
        [&] {
            // A reference exists if the query returns a value. Text that is no number throws and
            // ends the whole check, so it is not reported as an unknown number and the complaints
            // collected so far are not returned.
            const auto vorhanden = [&](const char* sql, const QString& text) {
                int n = 0;
                if (!ganzzahl(text, n))
                    throw std::runtime_error("\"" + text.toStdString() + "\" ist keine Zahl.");
                return wert(IBTa, QLatin1String(sql), {{QStringLiteral("N"), n}}).isValid();
            };
            // The person is the one required reference: an empty field is looked up as 0 and not
            // skipped, unlike the fields below. "first 1" limits the answer to one row should
            // several rows share a PERSNR.
            if (!vorhanden("select first 1 1 from PERSONAL where PERSNR = :N", nummer(s.PersNr)))
                meldungen << QStringLiteral("Bitte eine gültige Personalnummer angeben.");
            // From here on the references are optional; empty or "0" passes without a query.
            if (nummer(s.KostenSt) != QLatin1String("0")
                && !vorhanden("select 1 from KOSTENST where KOSTENSTNR = :N", s.KostenSt))
                meldungen << QStringLiteral("Bitte eine gültige Kostenstellennummer angeben.");
            if (nummer(s.SollKostNr) != QLatin1String("0")
                && !vorhanden("select 1 from KOSTENST where KOSTENSTNR = :N", s.SollKostNr))
                meldungen << QStringLiteral("Bitte eine gültige SollKostenstellennummer angeben.");
            if (nummer(s.TeileID) != QLatin1String("0")
                && !vorhanden("select 1 from STUECKFERT where NUMMER = :N", s.TeileID))
                meldungen << QStringLiteral("Bitte eine gültige TeileID angeben.");
            if (nummer(s.KostresNr) != QLatin1String("0")
                && !vorhanden("select 1 from KOSTRES where NUMMER = :N", s.KostresNr))
                meldungen << QStringLiteral("Bitte eine gültige Arbeitsgangnummer angeben.");
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // These checks need no database and come after the transaction. Their texts join the others,
    // so the user sees the complaints of both kinds at once.
    meldungen << werteFehler(s);
    return meldungen;
}

// Checks what can be judged from the values alone. Zeitsatz_Pruefen shows the texts to the user,
// and Zeitsatz_Speichern refuses to write while there are some.
QStringList TZeitenDienst::werteFehler(const TZeitSatzDaten& s)
{
    QStringList fehler;
    // The scrap quantity goes through the same check as the good quantity. Its times are passed as
    // 0, so a wrong time isn't reported twice, and the replaced words tell the user which quantity
    // is meant. This relies on the wording "Die Menge" in the text of zeitwerteFehler.
    for (const QString& f : {zeitwerteFehler(s.Menge, s.FertigZeit, s.RuestZeit),
                             zeitwerteFehler(s.Ausschuss, 0, 0).replace(QStringLiteral("Die Menge"),
                                                                        QStringLiteral("Die Ausschussmenge")),
                             zeitraumFehler(s.FertigVon, s.FertigBis)})
        if (!f.isEmpty())
            fehler << f;
    // Refuses NaN and infinity, which a calculation can produce and which would spoil later sums;
    // negative costs pass.
    if (!std::isfinite(s.RuestKost) || !std::isfinite(s.FertigKost))
        fehler << QStringLiteral("Die Kosten sind keine gültige Zahl.");
    return fehler;
}

// Called inside the saving step right after the write, so the note is registered with the same
// transaction as the change it reports. Art is a value of TAenderung::Art passed as int.
void TZeitenDienst::zeitsatzMelden(int ZeitNr, int Art)
{
    TransaktionsWaechter ta(IBTa);
    ta.melden(aenderung::tabellenNotiz(QStringLiteral("ZEIT"), QString::number(ZeitNr), TAenderung::Art(Art), this));
}

// Changes the record if ZeitNr is above 0 and otherwise inserts a new one; the result is the
// number of the record in both cases. Whether person, work centre or operation exist is not asked
// here but in Zeitsatz_Pruefen, which the caller runs beforehand.
TErgebnis<int> TZeitenDienst::Zeitsatz_Speichern(const TZeitSatzDaten& s)
{
    // Text that isn't a whole number becomes 0, the value for no reference: " 12 " gives 12, an
    // empty field gives 0.
    const auto ganz = [](const QString& text) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    // nothing a record cannot hold is written, whoever calls
    if (const QStringList f = werteFehler(s); !f.isEmpty())
        return TErgebnis<>::Abgelehnt(f.join(QStringLiteral("\r\n")));
    // Kept outside the step, which captures it by reference, so the number drawn for a new record
    // is still there for the return.
    int nummer = s.ZeitNr;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        IBTa, QStringLiteral("Problem beim Speichern der Zeitsatz-Daten."),
        [&] {
            // The columns that changing and inserting have in common. KOSTENST is written as the
            // text of a number, so "0120" is stored as "120" and the overview's filter finds it.
            // Empty AUFTRAG_ART and BEMERKUNG become NULL, whereas an empty part number stays an
            // empty text.
            const QVariantMap werte{
                {QStringLiteral("PERSNR"), ganz(s.PersNr)},
                {QStringLiteral("AUFTRAGSNUMMER"), ganz(s.AuftragsNummer)},
                {QStringLiteral("AUFTRPOS"), ganz(s.AuftrPos)},
                {QStringLiteral("ARTIKELNR"), s.ArtikelNr.trimmed()},
                {QStringLiteral("ERFASSDAT"), nullWennLeer(s.ErfassDat)},
                {QStringLiteral("KOSTENST"), QString::number(ganz(s.KostenSt))},
                {QStringLiteral("RUESTZEIT"), s.RuestZeit},
                {QStringLiteral("FERTIGVON"), nullWennLeer(s.FertigVon)},
                {QStringLiteral("FERTIGBIS"), nullWennLeer(s.FertigBis)},
                {QStringLiteral("FERTIGZEIT"), s.FertigZeit},
                {QStringLiteral("RUESTKOST"), s.RuestKost},
                {QStringLiteral("FERTIGKOST"), s.FertigKost},
                {QStringLiteral("MENGE"), s.Menge},
                {QStringLiteral("ERLEDIGT"), s.Erledigt ? QStringLiteral("J") : QStringLiteral("N")},
                {QStringLiteral("ZEITART"), s.ZeitArt},
                {QStringLiteral("AUFTRAG_ART"), s.AuftragArt.isEmpty() ? QVariant() : QVariant(s.AuftragArt)},
                {QStringLiteral("AUSSCHUSS_MENGE"), s.Ausschuss},
                {QStringLiteral("SOLLKOSTNR"), ganz(s.SollKostNr)},
                {QStringLiteral("BEMERKUNG"), s.Bemerkung.isEmpty() ? QVariant() : QVariant(s.Bemerkung)},
                {QStringLiteral("TEILEID"), ganz(s.TeileID)},
                {QStringLiteral("KOSTRESNR"), ganz(s.KostresNr)}};
            if (nummer > 0) {
                // a change keeps the delivery note, the deviations and the
                // planning system's mark
                QVariantMap w = werte;
                // The update has no placeholder for the delivery note, so only the key is added to
                // the common values. ERFASSART is set to 'M' in the statement: a record from a
                // terminal or an automatic booking counts as entered by hand once it has been
                // saved here.
                w.insert(QStringLiteral("ZEITNR"), nummer);
                const int n = ausfuehren(
                    IBTa,
                    QStringLiteral("update ZEIT set PERSNR = :PERSNR, AUFTRAGSNUMMER = :AUFTRAGSNUMMER, AUFTRPOS = "
                                   ":AUFTRPOS, ARTIKELNR = :ARTIKELNR, ERFASSDAT = :ERFASSDAT, KOSTENST = :KOSTENST, "
                                   "RUESTZEIT = :RUESTZEIT, FERTIGVON = :FERTIGVON, FERTIGBIS = :FERTIGBIS, FERTIGZEIT = "
                                   ":FERTIGZEIT, RUESTKOST = :RUESTKOST, FERTIGKOST = :FERTIGKOST, MENGE = :MENGE, "
                                   "ERLEDIGT = :ERLEDIGT, ZEITART = :ZEITART, AUFTRAG_ART = :AUFTRAG_ART, "
                                   "AUSSCHUSS_MENGE = :AUSSCHUSS_MENGE, SOLLKOSTNR = :SOLLKOSTNR, BEMERKUNG = :BEMERKUNG, "
                                   "TEILEID = :TEILEID, KOSTRESNR = :KOSTRESNR, ERFASSART = 'M' where ZEITNR = :ZEITNR"),
                    w);
                // No row changed means that the record was deleted while it was being edited. The
                // exception also skips the change note, so nothing is reported for a record that
                // no longer exists.
                if (n == 0)
                    throw TErgebnisAbbruch{
                        TErgebnis<>::Abgelehnt(QStringLiteral("Der Zeitsatz %1 ist nicht mehr vorhanden.").arg(nummer))};
                zeitsatzMelden(nummer, TAenderung::Geaendert);
            } else {
                // Drawn before the insert, because the row, the change note and the returned
                // result all need the same number.
                nummer = naechsteNummer(IBTa, QStringLiteral("ZEIT_NEXTNUMMER"));
                QVariantMap w = werte;
                w.insert(QStringLiteral("ZEITNR"), nummer);
                w.insert(QStringLiteral("LIEFERSCHEINNR"), s.LieferscheinNr);
                // A new record starts without deviations (ANZABWGRUENDE 0) and without the
                // planning mark (PLANFAUSERKZ 'N'); as with a change, ERFASSART is 'M'.
                ausfuehren(IBTa,
                           QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, AUFTRAGSNUMMER, AUFTRPOS, ARTIKELNR, "
                                          "ERFASSDAT, KOSTENST, RUESTZEIT, FERTIGVON, FERTIGBIS, FERTIGZEIT, RUESTKOST, "
                                          "FERTIGKOST, MENGE, ERLEDIGT, ZEITART, LIEFERSCHEINNR, AUFTRAG_ART, "
                                          "AUSSCHUSS_MENGE, SOLLKOSTNR, BEMERKUNG, TEILEID, KOSTRESNR, ERFASSART, "
                                          "ANZABWGRUENDE, PLANFAUSERKZ) values (:ZEITNR, :PERSNR, :AUFTRAGSNUMMER, "
                                          ":AUFTRPOS, :ARTIKELNR, :ERFASSDAT, :KOSTENST, :RUESTZEIT, :FERTIGVON, "
                                          ":FERTIGBIS, :FERTIGZEIT, :RUESTKOST, :FERTIGKOST, :MENGE, :ERLEDIGT, :ZEITART, "
                                          ":LIEFERSCHEINNR, :AUFTRAG_ART, :AUSSCHUSS_MENGE, :SOLLKOSTNR, :BEMERKUNG, "
                                          ":TEILEID, :KOSTRESNR, 'M', 0, 'N')"),
                           w);
                zeitsatzMelden(nummer, TAenderung::Neu);
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // On failure the error goes back instead of nummer, which may already hold a number drawn for
    // a row that was not stored.
    if (!r)
        return r;
    return nummer;
}
