// The bookings of the Lunsk and Ostrimo barcode terminals.
#include "shopfloor/variants/barcodebuchungen.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/text/format.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/daten/fertigmengenbuchung.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// Tells whether a state needs an order, which production and set-up do. Zustand_Planen then
// demands an order ID, and a change of state in Zustand_Verbuchen keeps the order columns filled.
// The comparison is exact, so callers trim the database text first.
bool mitAuftrag(const QString& laufzeitart)
{
    return laufzeitart == QLatin1String("Produktion") || laufzeitart == QStringLiteral("Rüsten");
}

// Builds a plan that carries a red notice, how long it shows and the name of the entry field
// concerned. A refusal is therefore a successful TErgebnis with a plan inside, while a failed
// database read comes back as a failed TErgebnis.
TZustandsplan ablehnung(const QString& text, int ms, const char* feld)
{
    TZustandsplan p;
    p.Hinweis = {text, ms, THinweis::Rot};
    p.Feld = QLatin1String(feld);
    return p;
}

// The records of a nesting job: the job itself with the quantity and no
// minutes, then each customer-order position cut in it with its part
// quantity and its share of the minutes (ZEITANTEIL in percent, 0 meaning
// all), rounded half away from zero.
QList<TZeitBuchung> topsBuchungen(mv::db::Transaction* t, const TZeitBuchung& b)
{
    QList<TZeitBuchung> out;
    // The copy keeps the Auftragsart "T", by which Ende_Buchen later leaves this record out of the
    // stock movements.
    TZeitBuchung auftrag = b;
    auftrag.AufPos = 0;
    auftrag.Fertigungszeit = 0;
    auftrag.Ruestzeit = 0;
    // the job's number is no part ID: kept there it would count as done
    // quantity of the part with that number
    auftrag.TeileID = 0;
    auftrag.KostresNr = 0;
    out << auftrag;
    // Without positions the result is the job record alone, with 0 minutes.
    const QList<QVariantMap> pos = zeilenLesen(
        t,
        QStringLiteral("select AUFTRAGNR, AUFPOS, KOSTENSTELLE, TEILENR, TEILEMENGE, ZEITANTEIL, TEILEID, KOSTRESNUMMER "
                       "from TOPSAUFPOS where TOPS_AUFTRAGNR = :N order by TOPS_AUFPOS, NUMMER"),
        {{QStringLiteral("N"), b.AuftragNr}});
    for (const QVariantMap& z : pos) {
        double anteil = z.value(QStringLiteral("ZEITANTEIL")).toDouble();
        if (anteil == 0)
            anteil = 100;
        TZeitBuchung p = b;
        p.Auftragsart = QStringLiteral("A");
        p.ArtikelNr = z.value(QStringLiteral("TEILENR")).toString().trimmed();
        p.AuftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
        p.AufPos = z.value(QStringLiteral("AUFPOS")).toInt();
        p.Kostenstelle_Plan = z.value(QStringLiteral("KOSTENSTELLE")).toInt();
        p.Menge = z.value(QStringLiteral("TEILEMENGE")).toDouble();
        // Each share is rounded on its own: 90 minutes at 33 percent are 29.7 and become 30. The
        // shares need not add up to the run: 45 minutes on two positions of 50 percent give 22.5
        // each, so 23 and 23.
        p.Fertigungszeit = std::round(b.Fertigungszeit * anteil / 100);
        p.Ruestzeit = std::round(b.Ruestzeit * anteil / 100);
        // Read as text and converted, so a null or a text that is no number gives the part ID 0.
        p.TeileID = z.value(QStringLiteral("TEILEID")).toString().trimmed().toInt();
        p.KostresNr = z.value(QStringLiteral("KOSTRESNUMMER")).toInt();
        out << p;
    }
    return out;
}

// Turns one row of kBelegungSelect into a TBarcodeBelegung; a column renamed in the select has to
// be renamed here too. Null columns become 0 or an empty text, so AuftragNr 0 stands for an
// occupation without an order. The texts are trimmed because they are later compared exactly.
TBarcodeBelegung belegungAus(const QVariantMap& z)
{
    TBarcodeBelegung b;
    b.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
    b.KostNr = z.value(QStringLiteral("KOSTNR")).toInt();
    b.SollKostNr = z.value(QStringLiteral("SOLLKOSTNR")).toInt();
    b.PersonalNr = z.value(QStringLiteral("PERSONALNR")).toInt();
    b.Startzeit = z.value(QStringLiteral("STARTZEIT")).toDateTime();
    b.Belegart = z.value(QStringLiteral("BELEGUNGSART")).toInt();
    b.Laufzeitart = z.value(QStringLiteral("LAUFZEITART")).toString().trimmed();
    b.TeileNr = z.value(QStringLiteral("TEILENR")).toString().trimmed();
    b.AuftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
    b.AuftragPos = z.value(QStringLiteral("AUFTRAGPOS")).toInt();
    b.AuftragID = z.value(QStringLiteral("AUFTRAGID")).toString().trimmed();
    b.KostresNr = z.value(QStringLiteral("KOSTRESNUMMER")).toInt();
    return b;
}

// Ends in an open "where": each user appends its condition, with the alias k, and the sort order.
// The outer join keeps occupations whose state has no row in BELEGUNGSART; their Laufzeitart is
// then empty.
const QString kBelegungSelect = QStringLiteral(
    "select k.NUMMER, k.KOSTNR, k.SOLLKOSTNR, k.PERSONALNR, k.STARTZEIT, k.BELEGUNGSART, b.LAUFZEITART, k.TEILENR, "
    "k.AUFTRAGNR, k.AUFTRAGPOS, k.AUFTRAGID, k.KOSTRESNUMMER from KOSTZEIT k left outer join BELEGUNGSART b on "
    "(b.NUMMER = k.BELEGUNGSART) where ");

// Blank text counts as the quantity 0. Other text that is no number throws TErgebnisAbbruch, so
// the call belongs inside a block run by _Transaktion_Ausfuehren, where it ends the whole booking.
double mengeAus(const QString& text)
{
    double d = 0;
    if (!text.trimmed().isEmpty() && !mv::text::tryStrToFloat(text.trimmed(), d))
        throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("fehlerhafte Menge !"))};
    return d;
}


// The occupation that goes on in a new state, locked for the rest of the
// transaction; refused when another terminal ended or switched it since it
// was read (its row gone or started anew).
void belegungFesthalten(mv::db::Transaction* t, const TBarcodeBelegung& b)
{
    // A row held by another transaction makes the locking select fail with a database error, so
    // the select is repeated. The time is looked at only after a failed attempt, and once 20
    // seconds are over the last error is passed on.
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        try {
            const QList<QVariantMap> z = zeilenLesen(
                t, QStringLiteral("select STARTZEIT from KOSTZEIT where NUMMER = :N with lock"), {{QStringLiteral("N"), b.Nummer}});
            // STARTZEIT serves as a version mark: a change of state keeps the NUMMER of the row
            // but sets a new start. If the row was read with 08:00 and now says 09:30, another
            // terminal has switched it and the plan is out of date.
            if (z.isEmpty() || z.first().value(QStringLiteral("STARTZEIT")).toDateTime() != b.Startzeit)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                    QStringLiteral("Der Zeitsatz wurde nicht gefunden."))};
            return;
        } catch (const mv::db::Error&) {
            if (uhr.elapsed() > 20000)
                throw;
            // The pause is 2 to 11 milliseconds, drawn at random so that two waiting terminals do
            // not keep retrying in step.
            QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
        }
    }
}

} // namespace

// The methods that use the database share the one transaction ta_Exec. Art decides the steps in
// Auftragsschritt and the wording of one refusal in Zustand_Planen.
TBarcodeBuchungen::TBarcodeBuchungen(T_data_Zeit& Zeit, Terminal Art, QObject* owner)
    : QObject(owner), ta_Exec(neueTransaktion(this, QStringLiteral("ta_Exec"))), m_zeit(Zeit), m_art(Art)
{
}

// A function set in Jetzt replaces the system clock, which lets a caller book at a chosen time.
QDateTime TBarcodeBuchungen::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentDateTime();
}

// Works out what an entry would do to the work centre and writes nothing itself. The checks ahead
// of the transaction need no database and stop at the first missing field. The plan is then handed
// to Zustand_Verbuchen, together with the occupation as it was read here, so that the booking can
// notice a change made in between.
TErgebnis<TZustandsplan> TBarcodeBuchungen::Zustand_Planen(const TBarcodeEingabe& e)
{
    if (e.PersNr == 0)
        return ablehnung(QStringLiteral("Personal-Nr. fehlt !"), 3000, "edPersonalNr");
    if (e.Kostenstelle.trimmed().isEmpty())
        return ablehnung(QStringLiteral("Kostenstelle fehlt !"), 3000, "edKostenstelle");
    bool ok = false;
    const int kst = e.Kostenstelle.trimmed().toInt(&ok);
    if (!ok)
        return ablehnung(QStringLiteral("Kostenstellen-Nr. wurde nicht gefunden !"), 2000, "edKostenstelle");
    // ok is set anew here but judged only inside the transaction, where text that is no number and
    // an unknown state get the same refusal.
    const int zustand = e.Zustand.trimmed().toInt(&ok);
    TZustandsplan p;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen der Belegungen."),
        [&] {
            const QList<QVariantMap> art =
                zeilenLesen(ta_Exec, QStringLiteral("select LAUFZEITART from BELEGUNGSART where NUMMER = :N"),
                            {{QStringLiteral("N"), zustand}});
            if (!ok || art.isEmpty()) {
                // The return leaves only the block: the transaction still ends normally and the
                // refusal goes out as the plan p.
                p = ablehnung(QStringLiteral("falscher Betriebszustand !"), 2000, "edZustand");
                return;
            }
            const QString laufzeitart = art.first().value(QStringLiteral("LAUFZEITART")).toString().trimmed();
            if (mitAuftrag(laufzeitart) && e.AuftragID.trimmed().isEmpty()) {
                p = ablehnung(QStringLiteral("Auftrag-ID fehlt !"), 3000, "edAuftragID");
                return;
            }
            QList<TBarcodeBelegung> belegt;
            for (const QVariantMap& z : zeilenLesen(ta_Exec, kBelegungSelect + QStringLiteral("k.KOSTNR = :K order by k.NUMMER"),
                                                    {{QStringLiteral("K"), kst}}))
                belegt << belegungAus(z);
            // Neu stays when the work centre is free, or when only other people occupy it and
            // Anzahl_Belegungen is above 1, so that a further occupation may run beside theirs.
            p.Art = TZustandsplan::Neu;
            if (!belegt.isEmpty()) {
                const TBarcodeBelegung* eigene = nullptr;
                for (const TBarcodeBelegung& b : std::as_const(belegt))
                    if (b.PersonalNr == e.PersNr) {
                        // Points into belegt, which must not change until the occupation is copied
                        // into the plan. The rows come by NUMMER, so the person's lowest number is
                        // taken.
                        eigene = &b;
                        break;
                    }
                if (eigene) {
                    // A person's own running production can only be followed by an entry with the
                    // same order ID. With 512 running, 513 or an empty ID is refused, and that
                    // holds for the state that ends the run as well. Other states, set-up among
                    // them, may be left for any order.
                    if (eigene->Laufzeitart == QLatin1String("Produktion")
                        && eigene->AuftragID != e.AuftragID.trimmed()) {
                        p = ablehnung(QStringLiteral("bitte erst laufenden Auftrag abschließen ! "), 4000, "edAuftragID");
                        return;
                    }
                    p.Art = TZustandsplan::Aendern;
                    p.Belegung = *eigene;
                } else if (e.Anzahl_Belegungen <= 1) {
                    // Where only one occupation is allowed, another person's production blocks the
                    // work centre. Any other state of theirs is taken over by changing their
                    // record instead of adding a second one.
                    if (belegt.first().Laufzeitart == QLatin1String("Produktion")) {
                        p = ablehnung(m_art == Terminal::Lunsk
                                          ? QStringLiteral("in dieser Kostenstelle läuft ein Auftrag, \n\rder erst von "
                                                           "anderer Person beendet werden muß !")
                                          : QStringLiteral("in dieser Kostenstelle läuft ein Auftrag, \n\rder erst von "
                                                           "einer anderern Person beendet werden muß!"),
                                      5000, "edPersonalNr");
                        return;
                    }
                    p.Art = TZustandsplan::Aendern;
                    p.Belegung = belegt.first();
                }
            }
            // The LAUFZEITART "keine" ends what is running, so a planned change becomes a
            // deletion. With nothing to end the plan becomes Zeiteingabe, which Zustand_Verbuchen
            // refuses to book.
            if (laufzeitart == QLatin1String("keine"))
                p.Art = p.Art == TZustandsplan::Aendern ? TZustandsplan::Loeschen : TZustandsplan::Zeiteingabe;
            // Only a plan with an occupation has a start from which minutes can be counted.
            if (p.Belegung.Nummer > 0)
                p.Laufminuten = laufMinuten(p.Belegung.Startzeit, jetzt());
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return p;
}

// Carries out a plan of Zustand_Planen in one transaction: the state that ends is written as a
// time record, and the occupation is inserted, changed or removed. The values in w take precedence
// where they are set: Minuten for the stretch that ends, Kostenstelle and Start for a new
// occupation only.
TErgebnis<TTerminalAntwort> TBarcodeBuchungen::Zustand_Verbuchen(const TBarcodeEingabe& e, const TZustandsplan& p,
                                                                 const TZustandswerte& w)
{
    if (p.Art == TZustandsplan::Abgelehnt || p.Art == TZustandsplan::Zeiteingabe)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Eingabe bucht keinen Zustand."));
    const int kst = e.Kostenstelle.trimmed().toInt();
    const int zustand = e.Zustand.trimmed().toInt();
    // Taken once for the whole booking, so that on a change of state the old stretch ends at the
    // very moment the new one starts.
    const QDateTime n = jetzt();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Fehler beim Speichern !"),
        [&] {
            const bool auftragsZustand =
                mitAuftrag(wert(ta_Exec, QStringLiteral("select LAUFZEITART from BELEGUNGSART where NUMMER = :N"),
                                {{QStringLiteral("N"), zustand}})
                               .toString()
                               .trimmed());
            // Null and not 0 for a missing ID, because the update below keeps the stored ID only
            // when it is given null.
            const QVariant auftragID =
                e.AuftragID.trimmed().isEmpty() ? QVariant() : QVariant(e.AuftragID.trimmed().toInt());
            if (p.Art == TZustandsplan::Aendern || p.Art == TZustandsplan::Loeschen) {
                const TBarcodeBelegung& b = p.Belegung;
                // the stretch of the state that ends
                const double minuten = w.Minuten.value_or(p.Laufminuten);
                const double menge = mengeAus(e.Menge);
                // An empty text means the values are accepted; otherwise the text itself becomes
                // the refusal, before the occupation is touched.
                if (const QString f = zeitwerteFehler(menge, minuten, 0); !f.isEmpty())
                    throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(f)};
                // the occupation is claimed before its stretch is booked: a
                // second terminal ending or switching it at the same moment
                // is told, and books nothing
                if (p.Art == TZustandsplan::Loeschen)
                    belegungBeenden(ta_Exec, b.Nummer, e.PersNr, QStringLiteral("Der Zeitsatz wurde nicht gefunden."));
                else
                    belegungFesthalten(ta_Exec, b);
                // The state that ends decides where the minutes go, not the one entered. Thirty
                // minutes of set-up give RuestZeit 30 and FertigZeit 0, and the costs follow the
                // same split.
                const bool ruesten = b.Laufzeitart == QStringLiteral("Rüsten");
                const double satz = kostensatz(ta_Exec, kst);
                TZeitZeile z;
                // The stretch belongs to the person who ran the state. When someone else takes
                // over the work centre, that is not the person in the entry.
                z.PersNr = b.PersonalNr;
                z.KostenSt = QString::number(b.KostNr);
                // Number "0" and position 0 mark a record without an order. Within an order a
                // missing position is written as null instead.
                z.AuftrNr = QStringLiteral("0");
                z.AuftrPos = 0;
                if (b.AuftragNr != 0) {
                    z.AuftrNr = QString::number(b.AuftragNr);
                    z.AuftrPos = b.AuftragPos != 0 ? QVariant(b.AuftragPos) : QVariant();
                    z.ArtikelNr = b.TeileNr;
                }
                z.ErfassDat = n;
                z.FertigVon = b.Startzeit;
                z.FertigBis = n;
                z.RuestZeit = ruesten ? minuten : 0;
                z.FertigZeit = ruesten ? 0 : minuten;
                z.RuestKost = kosten(satz, z.RuestZeit);
                z.FertigKost = kosten(satz, z.FertigZeit);
                z.Menge = menge;
                z.ZeitArt = b.Belegart;
                z.Bemerkung = e.Bemerkung;
                z.ErfassArt = QStringLiteral("B");
                zeitZeileSchreiben(ta_Exec, z);
            }
            if (p.Art == TZustandsplan::Neu) {
                // For a new occupation the order number in the entry decides, not the state: with
                // 0 the order columns are all written as null.
                const bool auftrag = e.AuftragNr != 0;
                // KOSTNR takes the work centre from w if there is one, while SOLLKOSTNR keeps the
                // one entered, so the two can differ.
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, PERSONALNR, BELEGUNGSART, "
                                          "STARTZEIT, AUFTRAGART, AUFTRAGNR, AUFTRAGPOS, AUFTRAGID, TEILENR, "
                                          "ERSTELLUNGART) values (:NR, :K, :SK, :P, :B, :S, 'F', :AN, :AP, :AID, :T, "
                                          "'M')"),
                           {{QStringLiteral("NR"), naechsteNummer(ta_Exec, QStringLiteral("KOSTZEIT_NEXTNUMMER"))},
                            {QStringLiteral("K"), w.Kostenstelle.value_or(kst)},
                            {QStringLiteral("SK"), kst},
                            {QStringLiteral("P"), e.PersNr},
                            {QStringLiteral("B"), zustand},
                            {QStringLiteral("S"), w.Start.value_or(n)},
                            {QStringLiteral("AN"), auftrag ? QVariant(e.AuftragNr) : QVariant()},
                            {QStringLiteral("AP"), auftrag ? QVariant(e.AuftragPos) : QVariant()},
                            {QStringLiteral("AID"), auftrag ? auftragID : QVariant()},
                            {QStringLiteral("T"), auftrag ? QVariant(e.Teilenummer) : QVariant()}});
            } else if (p.Art == TZustandsplan::Aendern) {
                // The row keeps its NUMMER and gets the new person, state and start. In a state
                // without an order, number and position become 0 and the part is emptied, but the
                // ID is passed as null and coalesce leaves the old AUFTRAGID in place.
                ausfuehren(ta_Exec,
                           QStringLiteral("update KOSTZEIT set PERSONALNR = :P, BELEGUNGSART = :B, AUFTRAGNR = :AN, "
                                          "AUFTRAGPOS = :AP, AUFTRAGID = coalesce(:AID, AUFTRAGID), TEILENR = :T, "
                                          "STARTZEIT = :S, AUFTRAGART = 'F' where NUMMER = :NR"),
                           {{QStringLiteral("P"), e.PersNr},
                            {QStringLiteral("B"), zustand},
                            {QStringLiteral("AN"), auftragsZustand ? e.AuftragNr : 0},
                            {QStringLiteral("AP"), auftragsZustand ? e.AuftragPos : 0},
                            {QStringLiteral("AID"), auftragsZustand ? auftragID : QVariant()},
                            {QStringLiteral("T"), auftragsZustand ? e.Teilenummer : QString()},
                            {QStringLiteral("S"), n},
                            {QStringLiteral("NR"), p.Belegung.Nummer}});
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    TTerminalAntwort a;
    a.Gebucht = true;
    a.Hinweis = {QStringLiteral("Ihre Eingabe wurde verbucht."), 2000, THinweis::Gruen};
    return a;
}

// Common reader of the three lookups below. bedingung must compare one column with the placeholder
// :W, which is bound to w; the person is added here for all of them. An empty list is a success
// and means that nothing matching is running.
TErgebnis<QList<TBarcodeBelegung>> TBarcodeBuchungen::belegungen(const QString& bedingung, int w, int PersNr)
{
    QList<TBarcodeBelegung> liste;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen der Belegungen."),
        [&] {
            for (const QVariantMap& z :
                 zeilenLesen(ta_Exec, kBelegungSelect + bedingung + QStringLiteral(" and k.PERSONALNR = :P order by k.NUMMER"),
                             {{QStringLiteral("W"), w}, {QStringLiteral("P"), PersNr}}))
                liste << belegungAus(z);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

// Searches by the work centre that was entered, even if the occupation was placed on another one.
TErgebnis<QList<TBarcodeBelegung>> TBarcodeBuchungen::Belegungen_Sollkostenstelle(int SollKostNr, int PersNr)
{
    return belegungen(QStringLiteral("k.SOLLKOSTNR = :W"), SollKostNr, PersNr);
}

// Searches by the work centre on which the occupation actually runs.
TErgebnis<QList<TBarcodeBelegung>> TBarcodeBuchungen::Belegungen_Kostenstelle(int KostNr, int PersNr)
{
    return belegungen(QStringLiteral("k.KOSTNR = :W"), KostNr, PersNr);
}

// Finds occupations that carry an operation number. Belegung_Anlegen writes one when it is given;
// the insert in Zustand_Verbuchen does not fill that column.
TErgebnis<QList<TBarcodeBelegung>> TBarcodeBuchungen::Belegungen_Arbeitsgang(int KostresNr, int PersNr)
{
    return belegungen(QStringLiteral("k.KOSTRESNUMMER = :W"), KostresNr, PersNr);
}

// Chooses the next step from the count n and the command letter, without touching the database.
// The letters are compared exactly, so a lower-case letter counts as no known command.
TAuftragsschritt TBarcodeBuchungen::Auftragsschritt(int n, const QString& befehl, bool Standzeit) const
{
    const bool ende = befehl == QLatin1String("E");
    const bool start = befehl == QLatin1String("F") || befehl == QLatin1String("R");
    // Ostrimo accepts three cases only: nothing running with "E", nothing running with a start
    // letter, and one running with "E". A start while something runs is refused, and Standzeit
    // plays no part.
    if (m_art == Terminal::Ostrimo) {
        if (n == 0 && ende)
            return TAuftragsschritt::Direkt;
        if (n == 0 && start)
            return TAuftragsschritt::Starten;
        if (n == 1 && ende)
            return TAuftragsschritt::Beenden;
        return TAuftragsschritt::Ablehnen;
    }
    // The order of the tests matters: two or more with "E" lead to a selection even when Standzeit
    // is set, while exactly one with "E" and Standzeit matches none of the tests and is refused.
    if (n >= 2 && ende)
        return TAuftragsschritt::Auswaehlen;
    if (n == 1 && ende && !Standzeit)
        return TAuftragsschritt::Beenden;
    // Here a start is accepted whatever n is, so runs can be added beside those already going.
    if (start)
        return TAuftragsschritt::Starten;
    if (n == 0 && ende)
        return TAuftragsschritt::Direkt;
    // A code without a letter starts a run only if nothing is running; with n at 1 or more it is
    // refused.
    if (n == 0 && befehl.isEmpty())
        return TAuftragsschritt::Starten;
    return TAuftragsschritt::Ablehnen;
}

// Inserts a new occupation and returns its number, which is drawn in the same transaction as the
// insert.
TErgebnis<int> TBarcodeBuchungen::Belegung_Anlegen(const TNeueBelegung& b)
{
    int nr = 0;
    // The kind "A" is stored as "K" and "T" as "T"; everything else, an empty kind included, stays
    // "F".
    QString art = QStringLiteral("F");
    if (b.Auftragskennung == QLatin1String("A"))
        art = QStringLiteral("K");
    else if (b.Auftragskennung == QLatin1String("T"))
        art = QStringLiteral("T");
    // AuftragNr 0 means no order and leaves number, position, ID and part null. The operation
    // number does not depend on it and is written whenever it is not 0.
    const bool auftrag = b.AuftragNr != 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Fehler beim Erzeugen eines neuen Zeitsatzes !"),
        [&] {
            nr = naechsteNummer(ta_Exec, QStringLiteral("KOSTZEIT_NEXTNUMMER"));
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, PERSONALNR, BELEGUNGSART, "
                                      "STARTZEIT, AUFTRAGART, AUFTRAGNR, AUFTRAGPOS, AUFTRAGID, TEILENR, KOSTRESNUMMER, "
                                      "ERSTELLUNGART) values (:NR, :K, :SK, :P, :B, :S, :ART, :AN, :AP, :AID, :T, :KR, "
                                      "'M')"),
                       {{QStringLiteral("NR"), nr},
                        {QStringLiteral("K"), b.KostNr},
                        {QStringLiteral("SK"), b.SollKostNr},
                        {QStringLiteral("P"), b.PersNr},
                        {QStringLiteral("B"), b.Belegart},
                        {QStringLiteral("S"), b.Start},
                        {QStringLiteral("ART"), art},
                        {QStringLiteral("AN"), auftrag ? QVariant(b.AuftragNr) : QVariant()},
                        {QStringLiteral("AP"), auftrag ? QVariant(b.AuftragPos) : QVariant()},
                        {QStringLiteral("AID"), auftrag && !b.AuftragID.trimmed().isEmpty()
                                                    ? QVariant(b.AuftragID.trimmed().toInt())
                                                    : QVariant()},
                        {QStringLiteral("T"), auftrag ? QVariant(b.TeileNr) : QVariant()},
                        {QStringLiteral("KR"), b.KostresNr != 0 ? QVariant(b.KostresNr) : QVariant()}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

// Books the end of a run in a fixed order: claim the occupation, form the time records, write them
// through m_zeit, then book the finished quantities. A BelegungNr of 0 skips the claim, for time
// that has no occupation behind it. A KalenderID above 0 sends the record through the calendar
// variant. The result gathers what the stock bookings returned and is handed out only after the
// transaction succeeded.
TErgebnis<TFertigmengenBuchung> TBarcodeBuchungen::Ende_Buchen(const TZeitBuchung& b, int BelegungNr, int KalenderID)
{
    const bool tops = b.Auftragsart == QLatin1String("T");
    if (tops && KalenderID > 0)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die Zeit eines Topsauftrags kann nicht über Kalendersätze gebucht werden."));
    // An empty Auftragsart is accepted only together with AuftragNr 0, that is for time without an
    // order.
    if (b.Auftragsart.isEmpty() && b.AuftragNr != 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Ohne Auftrag kann nichts gebucht werden."));
    const QString meldung = QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen.");
    // the end of the run, its time records, their finished quantities and
    // the stock they move: one transaction, all or nothing
    TFertigmengenBuchung lager;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, meldung,
        [&] {
            // the occupation is claimed first: a second terminal ending the
            // same run is told it was ended, and writes nothing
            if (BelegungNr > 0)
                belegungBeenden(ta_Exec, BelegungNr, b.PersNr, QStringLiteral("Der Zeitsatz wurde nicht gefunden."));
            // A nesting job of 90 minutes with two positions at 60 and 40 percent gives three
            // records: the job with 0 minutes and the positions with 54 and 36. Any other booking
            // stays a single record.
            const QList<TZeitBuchung> saetze = tops ? topsBuchungen(ta_Exec, b) : QList<TZeitBuchung>{b};
            for (const TZeitBuchung& s : saetze) {
                const TErgebnis<QString> z = KalenderID > 0
                                                 ? m_zeit.Zeit_Verbuchen_Kalender_In_Transaktion(ta_Exec, KalenderID, s)
                                                 : m_zeit.Zeit_Verbuchen_In_Transaktion(ta_Exec, s);
                // These calls report a failure as a value. It has to be thrown here, or the block
                // would go on and commit the claim and the records written so far.
                if (!z)
                    throw TErgebnisAbbruch{z};
            }
            // the job's own record moves no stock, its positions do
            for (const TZeitBuchung& s : saetze)
                if (s.Menge != 0 && s.Auftragsart != QLatin1String("T"))
                    lager.anfuegen(fertigmengeBuchenIn(ta_Exec, fertigmeldungAus(s)));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return lager;
}

TErgebnis<bool> TBarcodeBuchungen::Topsauftrag_Vorhanden(int TopsAuftragNr)
{
    bool da = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen des Topsauftrags."), [&] {
            // The selected value does not matter: a valid QVariant means that a row was found.
            da = wert(ta_Exec, QStringLiteral("select 1 from TOPSAUFKOPF where AUFTRAGNR = :N"),
                      {{QStringLiteral("N"), TopsAuftragNr}})
                     .isValid();
        });
    if (!r)
        return r;
    return da;
}

// Looks up the operation of a part at a work centre. Finding none is no failure: the result is
// then 0, which the caller has to test for. Codes with an "A" get the same lookup in
// Lunsk_Code_Zerlegen.
TErgebnis<int> TBarcodeBuchungen::Arbeitsgang_Suchen(int TeileID, int KostNr)
{
    int nr = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Suchen des Arbeitsgangs."),
        [&] {
            nr = wert(ta_Exec, QStringLiteral("select RKOSTRESNUMMER from TEILEID_KOST_GET_KOSTRESNR(:T, :K)"),
                      {{QStringLiteral("T"), TeileID}, {QStringLiteral("K"), KostNr}})
                     .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

// Splits a scanned code by the letter it contains. "300A512" is part ID 512 at work centre 300,
// "300T45" is nesting job 45 there, "E1234" is operation 1234, whose work centre is looked up, and
// "300" is a work centre alone. Upper-casing first lets small letters pass as well. A command
// letter ahead of an "A" or "T" code has to be taken off beforehand, because "F300" is no number
// and is refused.
TErgebnis<TLunskCode> TBarcodeBuchungen::Lunsk_Code_Zerlegen(const QString& Text)
{
    const QString t = Text.trimmed().toUpper();
    TLunskCode c;
    // Throws on text that is no number, so it may be called only inside the block below. Empty
    // text fails too: "300A" without an ID is refused.
    const auto zahl = [](const QString& s) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (!ok)
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Kostenstellen-Nr. wurde nicht gefunden !"))};
        return n;
    };
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Prüfen der Kostenstelle."),
        [&] {
            const int a = t.indexOf(QLatin1Char('A'));
            const int tops = t.indexOf(QLatin1Char('T'));
            int befehl = -1;
            // Looks for R, then F, then E, and takes the first of these that occurs, not the
            // leftmost. A second letter would stay in the text and make zahl refuse it.
            for (QChar b : {QLatin1Char('R'), QLatin1Char('F'), QLatin1Char('E')})
                if (befehl < 0)
                    befehl = t.indexOf(b);
            // "A" is tested before "T" and the command letters, so a code that contains an "A" is
            // always read as work centre and part ID.
            if (a >= 0) {
                c.Kostenstelle = zahl(t.left(a));
                // Going through a number drops leading zeros, so "007" becomes "7".
                c.TeileID = QString::number(zahl(t.mid(a + 1)));
                c.KostresNr = wert(ta_Exec, QStringLiteral("select RKOSTRESNUMMER from TEILEID_KOST_GET_KOSTRESNR(:T, :K)"),
                                   {{QStringLiteral("T"), c.TeileID.toInt()}, {QStringLiteral("K"), c.Kostenstelle}})
                                  .toInt();
            } else if (tops >= 0) {
                c.Auftragskennung = QStringLiteral("T");
                c.Kostenstelle = zahl(t.left(tops));
                // For a nesting job the field TeileID carries the job's number and not a part ID;
                // Auftragskennung "T" tells the two apart.
                c.TeileID = QString::number(zahl(t.mid(tops + 1)));
            } else if (befehl >= 0) {
                // the operation number without its letter, on its work centre
                QString nummer = t;
                nummer.remove(befehl, 1);
                // Only the number is kept. Which letter stood beside it is not recorded in c, so a
                // caller that needs the command has to read it from the text.
                c.KostresNr = zahl(nummer);
                const QList<QVariantMap> ag =
                    zeilenLesen(ta_Exec, QStringLiteral("select RTEILEID, RKOSTST from KOSTRES_GET_TEILEID(:N)"),
                                {{QStringLiteral("N"), c.KostresNr}});
                // The procedure may return a row without a work centre, so an empty result and a
                // null RKOSTST are both taken as an unknown operation.
                if (ag.isEmpty() || ag.first().value(QStringLiteral("RKOSTST")).isNull())
                    throw TErgebnisAbbruch{
                        TErgebnis<>::Abgelehnt(QStringLiteral("Die Arbeitsgangnummer wurde nicht gefunden!"))};
                c.Kostenstelle = ag.first().value(QStringLiteral("RKOSTST")).toInt();
                // An operation without a part leaves TeileID as it was, instead of storing "0".
                if (ag.first().value(QStringLiteral("RTEILEID")).toInt() > 0)
                    c.TeileID = QString::number(ag.first().value(QStringLiteral("RTEILEID")).toInt());
            } else {
                c.Kostenstelle = zahl(t);
            }
            // Every form of the code ends here: the work centre has to exist in KOSTENST, whether
            // it was scanned or looked up. A null flag reads as "N", so only "J" turns ApPruefen
            // on.
            const QList<QVariantMap> k = zeilenLesen(
                ta_Exec, QStringLiteral("select coalesce(ZEITERF_AP_PRUEFEN, 'N') as AP from KOSTENST where KOSTENSTNR = :K"),
                {{QStringLiteral("K"), c.Kostenstelle}});
            if (k.isEmpty())
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Kostenstellen-Nr. wurde nicht gefunden !"))};
            c.ApPruefen = k.first().value(QStringLiteral("AP")).toString().trimmed() == QLatin1String("J");
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // After a refusal c may be half filled; only the failure is returned then.
    if (!r)
        return r;
    return c;
}

// True only for the setting "J"; a null, another letter or an empty SYSTEM table gives false. A
// failed read is returned as a failure, so callers have to tell it apart from false.
TErgebnis<bool> TBarcodeBuchungen::Kalenderbuchung()
{
    bool kalender = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen der Einstellungen."),
        [&] {
            kalender = wert(ta_Exec, QStringLiteral("select first 1 ZEITERF_BARCODE_KALENDER from SYSTEM"))
                           .toString()
                           .trimmed()
                       == QLatin1String("J");
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return kalender;
}

// Returns the rows as maps keyed by column name, so callers depend on the names in this select.
TErgebnis<QList<QVariantMap>> TBarcodeBuchungen::Kostenstellen()
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen der Kostenstellen."),
        [&] {
            zeilen = zeilenLesen(ta_Exec, QStringLiteral("select KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE from KOSTENST order "
                                                         "by KOSTENSTNR"));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

// Finds the personnel number behind a login name, ignoring upper and lower case. The result is 0
// both for an unknown name and for a user without a personnel number, and the caller has to handle
// it as nobody.
TErgebnis<int> TBarcodeBuchungen::Person_Des_Benutzers(const QString& Anmeldename)
{
    int nr = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen des Benutzers."),
        [&] {
            nr = wert(ta_Exec,
                      QStringLiteral("select first 1 PERSONAL_PERSNR from APPGUARD_USER where upper(NAME_ANMELDUNG) = "
                                     "upper(:A)"),
                      {{QStringLiteral("A"), Anmeldename}})
                     .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

// Sorted by surname alone, so people with the same surname come in no fixed order and are told
// apart by PERSNR.
TErgebnis<QList<QVariantMap>> TBarcodeBuchungen::Personen()
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Lesen des Personals."),
        [&] { zeilen = zeilenLesen(ta_Exec, QStringLiteral("select PERSNR, NACHNAME from PERSONAL order by NACHNAME")); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}
