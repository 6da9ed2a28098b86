// The caller of an incoming call looked up in the phone directory, and the
// caller's latest documents.
#include <algorithm>

#include "communication/telephony/daten/dmtapi.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionslauf.h"
#include "core/globals.h"

using namespace datenzugriff;

namespace {

// the non-empty trimmed values, one per line
QString zeilen(const QStringList& werte, const QString& trenner)
{
    // Blank values leave no empty line or doubled separator: "Meyer", " ", "20095 Hamburg" become
    // two parts, not three. If all are blank the result is an empty string, which
    // _Anrufer_Ermitteln takes as no company text.
    QStringList l;
    for (const QString& w : werte)
        if (!w.trimmed().isEmpty())
            l << w.trimmed();
    return l.join(trenner);
}

// The order of the names is the order of the lines shown. A column missing from the row or null
// reads as an empty string and drops out in zeilen.
QString firmentext(const QVariantMap& z)
{
    QStringList w;
    for (const char* f : {"FIRMA_NAME", "BEZEICHNUNG", "FIRMA_TELEFON", "PLZ_ORT", "STRASSE"})
        w << z.value(QLatin1String(f)).toString();
    return zeilen(w, QStringLiteral("\r\n"));
}

QString kontaktzeile(const QVariantMap& z)
{
    // A contact without FUNKTION gives just the name, without a trailing comma.
    return zeilen({z.value(QStringLiteral("AP_NAME")).toString(), z.value(QStringLiteral("FUNKTION")).toString()},
                  QStringLiteral(", "));
}

// One directory search. Its sql has to bind :NUMMER and name its columns as firmentext,
// kontaktzeile and the PARTNERNR lookup expect, because a misnamed column would silently read as
// empty.
struct TSuche {
    const char* sql;
    const char* fehler;
};

// the caller's number as data, bound
const TSuche kundenKontakte{
    "select t.RUFNUMMER_INTERNATIONAL, ka.NAME as AP_NAME, ka.FUNKTION, ka.TELEFON as AP_TELEFON, k.NAME as FIRMA_NAME, "
    "k.BEZEICHNUNG, k.STRASSE, k.PLZ_ORT, k.TELEFON as FIRMA_TELEFON, k.KUNDENNR as PARTNERNR from TELEFONVERZEICHNIS t "
    "join ANSPRECH ka on ka.NR = t.DB_BEREICH_SATZ_NR join KUNDEN k on k.KUNDENNR = ka.KUNDENNR "
    "where t.RUFNUMMER_INTERNATIONAL <> '' and t.RUFNUMMER_INTERNATIONAL = :NUMMER and t.DB_BEREICH = 'KA' "
    "order by k.KUNDENNR, ka.NR",
    "Problem beim Lesen der Kunden-Kontaktdaten."};
// DB_BEREICH decides which table DB_BEREICH_SATZ_NR points into: KA to ANSPRECH, LA to
// ANSPRECH_LIEF, KS to KUNDEN, LS to LIEFERST. Without that condition equal record numbers of
// different tables would be mixed up.
const TSuche lieferantenKontakte{
    "select t.RUFNUMMER_INTERNATIONAL, la.NAME as AP_NAME, la.FUNKTION, la.TELEFON as AP_TELEFON, l.NAME as FIRMA_NAME, "
    "l.BEZEICHNUNG, l.STRASSE, l.PLZ_ORT, l.TELEFON as FIRMA_TELEFON, l.LIEFNR as PARTNERNR from TELEFONVERZEICHNIS t "
    "join ANSPRECH_LIEF la on la.NR = t.DB_BEREICH_SATZ_NR join LIEFERST l on l.LIEFNR = la.LIEFERANT "
    "where t.RUFNUMMER_INTERNATIONAL <> '' and t.RUFNUMMER_INTERNATIONAL = :NUMMER and t.DB_BEREICH = 'LA' "
    "order by l.LIEFNR, la.NR",
    "Problem beim Lesen der Lieferanten-Kontaktdaten."};
// The two company searches deliver no AP_NAME or FUNKTION, so only the company text and the
// partner number are taken from them.
const TSuche kunden{
    "select k.NAME as FIRMA_NAME, k.BEZEICHNUNG, k.STRASSE, k.PLZ_ORT, k.TELEFON as FIRMA_TELEFON, k.KUNDENNR as PARTNERNR "
    "from TELEFONVERZEICHNIS t join KUNDEN k on k.KUNDENNR = t.DB_BEREICH_SATZ_NR "
    "where t.RUFNUMMER_INTERNATIONAL <> '' and t.RUFNUMMER_INTERNATIONAL = :NUMMER and t.DB_BEREICH = 'KS' "
    "order by k.KUNDENNR",
    "Problem beim Lesen der Kundendaten."};
const TSuche lieferanten{
    "select l.NAME as FIRMA_NAME, l.BEZEICHNUNG, l.STRASSE, l.PLZ_ORT, l.TELEFON as FIRMA_TELEFON, l.LIEFNR as PARTNERNR "
    "from TELEFONVERZEICHNIS t join LIEFERST l on l.LIEFNR = t.DB_BEREICH_SATZ_NR "
    "where t.RUFNUMMER_INTERNATIONAL <> '' and t.RUFNUMMER_INTERNATIONAL = :NUMMER and t.DB_BEREICH = 'LS' "
    "order by l.LIEFNR",
    "Problem beim Lesen der Lieferantendaten."};

} // namespace

// Contact persons are searched first, on the customer and the supplier side; a side left without
// company text then falls back to the company's own directory entry. The sides are independent, so
// one number can fill both. At least two and at most four searches run for a call.
TErgebnis<> TDM_TAPI::_Anrufer_Ermitteln(const QString& Nummer)
{
    // A blank number counts as success but adds no call and sends no signal.
    if (Nummer.trimmed().isEmpty())
        return {};
    // the first search that failed; the others still run
    TErgebnis<> ergebnis;
    TAnruf a;
    // The running number identifies the call for _Anruf_Entfernen, since time and phone number may
    // repeat.
    a.Nummer = m_naechsterAnruf++;
    a.Zeitpunkt = QDateTime::currentDateTime();
    // Only the number shown is cut to 30 characters; the lookup below gets the full text.
    a.Rufnummer = Nummer.trimmed().left(30);
    const QString international = _Telefonnummer_International(Nummer);
    // Runs one search in its own new transaction. A failed search answers an empty list, so the
    // code below treats it like no match and goes on; ergebnis tests true only while no error is
    // stored, which keeps the first one.
    auto lesen = [&](const TSuche& s) {
        try {
            TransaktionsLauf lauf(gebunden(ta_Tapi), TransaktionsBeginn::Neu);
            QList<QVariantMap> z = lauf.zeilen(QLatin1String(s.sql), {{QStringLiteral("NUMMER"), international}});
            // The rows are already held in z. If this step throws, they are discarded and the
            // search counts as failed.
            lauf.festschreiben();
            return z;
        } catch (const std::exception& e) {
            // the call is listed with what was found
            if (ergebnis)
                ergebnis = TErgebnis<>::Fehler(QString::fromUtf8(s.fehler), e);
            return QList<QVariantMap>();
        }
    };
    // The rows come sorted by partner number, so the first one decides company and partner, while
    // each row adds a contact line. Without a match the three targets keep their empty defaults.
    auto kontakte = [&](const TSuche& s, QString& firma, QString& kontakt, QString& partner) {
        const QList<QVariantMap> z = lesen(s);
        if (z.isEmpty())
            return;
        firma = firmentext(z.first());
        partner = z.first().value(QStringLiteral("PARTNERNR")).toString().trimmed();
        QStringList l;
        for (const QVariantMap& r : z)
            l << kontaktzeile(r);
        kontakt = zeilen(l, QStringLiteral("\r\n"));
    };
    kontakte(kundenKontakte, a.Kunde_Firmendaten, a.Kunde_Kontaktdaten, a.Kunden_Nummer);
    kontakte(lieferantenKontakte, a.Lieferant_Firmendaten, a.Lieferant_Kontaktdaten, a.Lieferanten_Nummer);
    // The test is on the company text, not on the number of rows, so the fallback also runs after
    // a failed contact search. If it finds nothing either, a partner number already set stays.
    if (a.Kunde_Firmendaten.isEmpty()) {
        const QList<QVariantMap> z = lesen(kunden);
        if (!z.isEmpty()) {
            a.Kunde_Firmendaten = firmentext(z.first());
            a.Kunden_Nummer = z.first().value(QStringLiteral("PARTNERNR")).toString().trimmed();
        }
    }
    if (a.Lieferant_Firmendaten.isEmpty()) {
        const QList<QVariantMap> z = lesen(lieferanten);
        if (!z.isEmpty()) {
            a.Lieferant_Firmendaten = firmentext(z.first());
            a.Lieferanten_Nummer = z.first().value(QStringLiteral("PARTNERNR")).toString().trimmed();
        }
    }
    m_anrufe.prepend(a);
    // Stable, so of two calls with the same time the one just prepended stays in front.
    std::stable_sort(m_anrufe.begin(), m_anrufe.end(),
                     [](const TAnruf& x, const TAnruf& y) { return x.Zeitpunkt > y.Zeitpunkt; });
    // Sent after failed searches too, because the call is in the list either way.
    emit anrufeGeaendert();
    return ergebnis;
}

namespace {

// What belongs to one kind of document: the window class, a search that binds :NR and selects a
// single column, and the texts for no document and for a failure.
struct TBelegSuche {
    const char* klasse;
    const char* sql;
    const char* keiner;
    const char* fehler;
};

// The first four kinds filter by customer number, the other three by supplier number, so the
// caller has to pass the partner number of the matching side. The latest document is the one with
// the highest number; no date is consulted.
TBelegSuche belegSuche(TBelegArt art)
{
    switch (art) {
    case TBelegArt::Angebot:
        return {"TFAngebot",
                "select first 1 a.ANGEBOTNR from ANGEBOTSTAMM a where a.KUNDENNR = :NR order by a.ANGEBOTNR desc",
                "Es liegt kein Angebot vor.", "Problem beim Ermitteln des letzten Angebots."};
    case TBelegArt::Auftrag:
        return {"TFAuftrag", "select first 1 a.AUFTRAGNR from AUFSTAMM a where a.KUNDENUM = :NR order by a.AUFTRAGNR desc",
                "Es liegt kein Auftrag vor.", "Problem beim Ermitteln des letzten Auftrags."};
    case TBelegArt::Lieferschein:
        return {"TFLieferschein_Kunde",
                "select first 1 l.LIEFSCHNR from LIEFKOPF l where l.KUNDENR = :NR order by l.LIEFSCHNR desc",
                "Es liegt kein Lieferschein vor.", "Problem beim Ermitteln des letzten Lieferschein Kunde."};
    case TBelegArt::Rechnung:
        return {"TFRechnung", "select first 1 r.RECHNR from RECHKOPF r where r.KUNDENNR = :NR order by r.RECHNR desc",
                "Es liegt keine Rechnung vor.", "Problem beim Ermitteln des letzten Rechnung des Kunden."};
    // Anfrage and Bestellung share table and window class; only BELEGART tells them apart.
    case TBelegArt::Anfrage:
        return {"TFBestell",
                "select first 1 b.BESTNR from BESTKOPF b where b.LIEFNR = :NR and b.BELEGART = 'A' order by b.BESTNR desc",
                "Es liegt keine Anfrage vor.", "Problem beim Ermitteln der letzten Anfrage / Bestellung."};
    case TBelegArt::Bestellung:
        return {"TFBestell",
                "select first 1 b.BESTNR from BESTKOPF b where b.LIEFNR = :NR and b.BELEGART = 'B' order by b.BESTNR desc",
                "Es liegt keine Bestellung vor.", "Problem beim Ermitteln der letzten Anfrage / Bestellung."};
    // Leaves the switch for the return below, which also gives the function a value on every path.
    // A new kind added without its own case would end up there too.
    case TBelegArt::Eingangsrechnung:
        break;
    }
    return {"TFBestRech", "select first 1 b.RECHNR from BESTRECHKOPF b where b.LIEFNR = :NR order by b.RECHNR desc",
            "Es liegt keine Eingangsrechnung vor.", "Problem beim Ermitteln der letzten Eingangsrechnung."};
}

} // namespace

// Three answers are possible: the number, a refusal when there is no document, or an error when
// reading failed. A blank partner number is refused without asking the database.
TErgebnis<QString> TDM_TAPI::_Letzter_Beleg(TBelegArt Art, const QString& PartnerNr)
{
    const TBelegSuche s = belegSuche(Art);
    if (PartnerNr.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QString::fromUtf8(s.keiner));
    try {
        const QVariant v = festLesen(gebunden(ta_Tapi), QLatin1String(s.sql), {{QStringLiteral("NR"), PartnerNr.trimmed()}});
        // An invalid value and a blank one both count as no document.
        if (!v.isValid() || v.toString().trimmed().isEmpty())
            return TErgebnis<>::Abgelehnt(QString::fromUtf8(s.keiner));
        return v.toString().trimmed();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QString::fromUtf8(s.fehler), e);
    }
}

QString TDM_TAPI::_Beleg_Klasse(TBelegArt Art)
{
    // Taken from the same entry as the search, so window class and document number cannot drift
    // apart.
    return QLatin1String(belegSuche(Art).klasse);
}
