// The rules of the order positions without a window.
#include "orders/auftragsform/positionsregeln.h"

#include <functional>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/zahlpruefung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// runs a read in the transaction (joined when it runs, else its own);
// Fehler with the message and the database's text when it fails
TErgebnis<> lesen(mv::db::Transaction* t, const QString& meldung, const std::function<void()>& arbeit)
{
    // The work runs at once, before this returns, so callers can let their lambdas capture locals
    // by reference. Failures come back as a Fehler result instead of an exception, provided the
    // exception derives from std::exception; another type would pass through to the caller.
    try {
        TransaktionsWaechter ta(gebunden(t));
        arbeit();
        // Reached only when the work returned normally. An exception thrown by the commit itself
        // also ends in the catch below, so success is reported only after this call.
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung + fehlerText(e), e);
    }
}

// A field that is missing from the data set and a field that is null both count as 0, so the
// calculations need no special case for either. A caller that has to tell empty from 0 must look
// at the field itself.
double zahl(const mv::db::DataSet& ds, const char* feld)
{
    const mv::db::Field* f = ds.findField(QLatin1String(feld));
    return f && !f->isNull() ? f->asDouble() : 0.0;
}

} // namespace

const QString TAufposRegeln::Meldung_Preismenge =
    QStringLiteral("Die Preismenge darf nicht 0 sein\r\noder fehlen. Bitte korrigieren.");
// Compared exactly, including case and the inner blank, with the trimmed WERTART of a line.
// Changing this text changes which stored lines restart the sum in Prozent_Gesamt_Basis.
const QString TAufposRegeln::Wertart_Prozent_Gesamt = QStringLiteral("% gesamt");

TAufposRegeln::TAufposRegeln(QObject* owner) : QObject(owner) {}

TAufposRegeln::~TAufposRegeln() = default;

// --- values ----------------------------------------------------------------------------------

TAufposWerte TAufposRegeln::Werte(double Einzelpreis, double Preismenge, double BMenge, double LiefMenge,
                                  double Rabatt)
{
    // Keeps the division below from dividing by 0 while a position has no price unit yet. This
    // only makes the values computable; Preismenge_Fehlt still reports such a position.
    const double einheit = Preismenge == 0.0 ? 1.0 : Preismenge;
    // Example: price 200 per 100 units, 50 ordered, 20 delivered, discount 10 gives open = 200 /
    // 100 * 30 = 60 and full = 200 / 100 * 50 = 100, so the result is 54 and 90. More delivered
    // than ordered makes the open value negative; it is not cut off at 0.
    const double offen = Einzelpreis / einheit * (BMenge - LiefMenge);
    const double voll = Einzelpreis / einheit * BMenge;
    return {offen - Rabatt * offen / 100.0, voll - Rabatt * voll / 100.0};
}

void TAufposRegeln::Werte_Setzen(mv::db::DataSet& Pos)
{
    // Empty input fields enter the calculation as 0: without a LIEFMENGE the whole quantity is
    // open, without a RABATT nothing is deducted.
    const TAufposWerte w = Werte(zahl(Pos, "EINZELPREIS"), zahl(Pos, "PREISMENGE"), zahl(Pos, "BMENGE"),
                                 zahl(Pos, "LIEFMENGE"), zahl(Pos, "RABATT"));
    Pos.fieldByName(QStringLiteral("SUMME")).setAsDouble(w.Summe);
    Pos.fieldByName(QStringLiteral("BESTELLWERT")).setAsDouble(w.Bestellwert);
}

// Position_Pruefen does not call this, so a caller that wants an empty price unit refused has to
// ask here as well.
bool TAufposRegeln::Preismenge_Fehlt(const mv::db::DataSet& Pos)
{
    const mv::db::Field* f = Pos.findField(QStringLiteral("PREISMENGE"));
    return !f || f->isNull() || f->asDouble() == 0.0;
}

QString TAufposRegeln::Position_Pruefen(mv::db::Transaction* T, const mv::db::DataSet& Pos)
{
    // SUMME and BESTELLWERT are taken as they stand in the fields and not computed again here.
    // Werte_Setzen must therefore have run after the last change of quantity, price or discount,
    // or the check judges old values. The numbers come first, so a position refused for them costs
    // no database read.
    const QString zahlFehler = _Zahlen_Pruefen({{QStringLiteral("Die Menge"), zahl(Pos, "BMENGE")},
                                                {QStringLiteral("Der Einzelpreis"), zahl(Pos, "EINZELPREIS")},
                                                {QStringLiteral("Die Preismenge"), zahl(Pos, "PREISMENGE")},
                                                {QStringLiteral("Der Rabatt"), zahl(Pos, "RABATT")},
                                                {QStringLiteral("Der offene Wert"), zahl(Pos, "SUMME")},
                                                {QStringLiteral("Der Bestellwert"), zahl(Pos, "BESTELLWERT")}});
    if (!zahlFehler.isEmpty())
        return zahlFehler + QStringLiteral("\r\nDie Position wird nicht gespeichert.");
    const mv::db::Field* artikel = Pos.findField(QStringLiteral("ARTIKELNR"));
    const QString nr = artikel && !artikel->isNull() ? artikel->asString() : QString();
    // A position without an article number, or with blanks only, is accepted without a look into
    // ARTIKEL.
    if (nr.trimmed().isEmpty())
        return QString();
    // read in the transaction that saves the position
    bool da = true;
    const TErgebnis<> geprueft = lesen(T, QStringLiteral("Fehler beim Prüfen der Artikelnummer.\r\n"), [&] {
        // The query yields a value only when a row matches, so a null result means that the
        // article does not exist. If the read fails, this variable keeps its starting value of
        // true, which is why the result of the read has to be tested before it.
        da = !wert(gebunden(T), QStringLiteral("select 1 from ARTIKEL where ARTIKELNR = :A"), {{QStringLiteral("A"), nr}})
                  .isNull();
    });
    // the refusal carries the database's reason
    if (!geprueft)
        return QStringLiteral("Die Artikelnummer konnte nicht geprüft werden.\r\nDie Position wird nicht gespeichert.")
               + QStringLiteral("\r\n\r\n") + geprueft.Meldung();
    if (!da)
        return QStringLiteral("Der Artikel \"%1\" existiert nicht.\r\nDie Position wird nicht gespeichert.")
            .arg(nr.trimmed());
    return QString();
}

// --- numbering -----------------------------------------------------------------------------

void TAufposRegeln::Letzte_Artikelposition(const QList<TAufposZeile>& Zeilen, int Aktuell, int& Aufpos,
                                           int& Bestpos)
{
    Aufpos = 0;
    Bestpos = 0;
    if (Zeilen.isEmpty() || Aktuell < 0)
        return;
    // An index past the end is treated as the last line: with 3 lines, an Aktuell of 7 becomes 2.
    int i = std::min(Aktuell, int(Zeilen.size()) - 1);
    // The search stops at index 0 whatever kind that line has, so an order without an article line
    // up to here answers with the numbers of its first line.
    while (i > 0 && Zeilen.at(i).Preisart != QLatin1String("A"))
        --i;
    Aufpos = Zeilen.at(i).Aufpos;
    Bestpos = Zeilen.at(i).Bestpos;
}

int TAufposRegeln::Naechste_Bestpos(int Letzte, int Startwert, int Schrittweite)
{
    // Example with start value 10 and step 5: a Letzte of 0 gives 10, a Letzte of 10 gives 15.
    return Letzte != 0 ? Letzte + Schrittweite : Startwert;
}

double TAufposRegeln::Prozent_Gesamt_Basis(const QList<TAufposZeile>& Zeilen, int NeueAufpos)
{
    double summe = 0;
    for (const TAufposZeile& z : Zeilen) {
        // Leaving the loop here relies on the lines being sorted by ascending AUFPOS, as Zeilen
        // returns them. Lines that already carry the number NeueAufpos are left out too.
        if (z.Aufpos > NeueAufpos - 1)
            break;
        // The value of the percent line itself is not added either. Example for NeueAufpos 4:
        // position 1 with 100, position 2 "% gesamt", position 3 with 40 gives a base of 40, not
        // 140.
        if (z.Wertart == Wertart_Prozent_Gesamt)
            summe = 0;
        else
            summe += z.Bestellwert;
    }
    return summe;
}

// --- status ------------------------------------------------------------------------------------

QString TAufposRegeln::Status_Gespeichert(const QString& Status)
{
    return Status == QLatin1String("Freigabe") ? QString() : Status;
}

QString TAufposRegeln::Status_Bemerkungszeile(int Aufpos, const QString& Status, const QString& Zeitpunkt,
                                              const QString& Benutzer)
{
    // For position 3 the text begins "Status von Position 3 auf ", followed by the status, "
    // geändert: ", the time and the user. Status is used as passed in, so an empty one leaves a
    // gap in the sentence.
    return QStringLiteral("Status von Position ") + QString::number(Aufpos) + QStringLiteral(" auf ") + Status
           + QStringLiteral(" geändert") + QStringLiteral(": ") + Zeitpunkt + QLatin1Char(' ') + Benutzer;
}

// --- the order in the database ------------------------------------------------------------------

TErgebnis<QList<TAufposZeile>> TAufposRegeln::Zeilen(mv::db::Transaction* T, int AuftragNr, int Ausser)
{
    QList<TAufposZeile> zeilen;
    const TErgebnis<> ok = lesen(T, QStringLiteral("Problem beim Lesen der Auftragspositionen.\r\n"), [&] {
        auto q = abfrage(T,
                         QStringLiteral("select ap.NUMMER, ap.AUFPOS, ap.PREISART, ap.BESTPOS, ap.WERTART, "
                                        "ap.BESTELLWERT from AUFPOS ap where ap.AUFTRAGNR = :iAuftragNr and "
                                        "ap.NUMMER <> :iAusser order by ap.AUFPOS, ap.NUMMER"),
                         {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAusser"), Ausser}});
        q->open();
        for (; !q->eof(); q->next()) {
            TAufposZeile z;
            z.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            z.Aufpos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
            // Trimmed because the numbering compares with "A" and the percent base with "% gesamt"
            // exactly; trailing blanks from the column would make both comparisons fail.
            z.Preisart = q->fieldByName(QStringLiteral("PREISART")).asString().trimmed();
            z.Bestpos = q->fieldByName(QStringLiteral("BESTPOS")).asInteger();
            z.Wertart = q->fieldByName(QStringLiteral("WERTART")).asString().trimmed();
            z.Bestellwert = q->fieldByName(QStringLiteral("BESTELLWERT")).asDouble();
            zeilen << z;
        }
        q->close();
    });
    // Lines collected before a failure are dropped with the local list; the caller gets the error
    // and never a partial order.
    if (!ok)
        return ok;
    return zeilen;
}

TErgebnis<> TAufposRegeln::Nettosumme(mv::db::Transaction* T, int AuftragNr, double& Summe, int Ausser, double Wert)
{
    Summe = 0;
    double s = 0;
    const TErgebnis<> ok = lesen(T, QStringLiteral("Problem beim Ermitteln des Auftragswertes.\r\n"), [&] {
                              s = wert(T,
                                       QStringLiteral("select coalesce(sum(ap.BESTELLWERT), 0) from AUFPOS ap where "
                                                      "ap.AUFTRAGNR = :iAuftragNr and ap.NUMMER <> :iAusser"),
                                       {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAusser"), Ausser}})
                                      .toDouble();
                          });
    if (!ok)
        return ok;
    // Example: stored lines of 100 and 50, the second being Ausser with a Wert of 80 in the
    // window, give 100 + 80 = 180. When Ausser matches no stored line, Wert is added to the full
    // stored sum. With Ausser 0, Wert is ignored.
    Summe = s + (Ausser != 0 ? Wert : 0.0);
    return {};
}

TErgebnis<> TAufposRegeln::Anzahl(mv::db::Transaction* T, int AuftragNr, int& Alle, int& Positionen)
{
    Alle = 0;
    Positionen = 0;
    int a = 0;
    int p = 0;
    const TErgebnis<> ok =
        lesen(T, QStringLiteral("Problem beim Zählen der Auftragspositionen.\r\n"), [&] {
            // An aggregate without grouping returns exactly one row, even for an order without
            // lines, so the fields are read without an eof test. Lines with AUFPOS 1, 1 and 2 give
            // ALLE 3 and POSITIONEN 2.
            auto q = abfrage(T,
                             QStringLiteral("select count(*) as ALLE, count(distinct ap.AUFPOS) as POSITIONEN from "
                                            "AUFPOS ap where ap.AUFTRAGNR = :iAuftragNr"),
                             {{QStringLiteral("iAuftragNr"), AuftragNr}});
            q->open();
            a = q->fieldByName(QStringLiteral("ALLE")).asInteger();
            p = q->fieldByName(QStringLiteral("POSITIONEN")).asInteger();
            q->close();
        });
    if (ok) {
        Alle = a;
        Positionen = p;
    }
    return ok;
}

TErgebnis<int> TAufposRegeln::Count_Auftragsposition(mv::db::Transaction* T, int AuftragNr, int Aufpos)
{
    // The -1 does not reach the caller: a successful read overwrites it, and a failed one returns
    // the error instead.
    int n = -1;
    const TErgebnis<> ok = lesen(T, QStringLiteral("Fehler beim Ermitteln der Anzahl der Auftragspositionsnummer.\r\n"), [&] {
                              n = wert(T,
                                       QStringLiteral("select count(*) from AUFPOS ap where ap.AUFTRAGNR = :iAuftragNr "
                                                      "and ap.AUFPOS = :iAufPos and ap.PREISART = 'A'"),
                                       {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAufPos"), Aufpos}})
                                      .toInt();
                          });
    if (!ok)
        return ok;
    return n;
}

TErgebnis<int> TAufposRegeln::Auftrag_Get_MaxAufpos(mv::db::Transaction* T, int AuftragNr)
{
    int n = 0;
    const TErgebnis<> ok = lesen(T, QStringLiteral("Fehler beim Ermitteln der nächsten Auftragspositionsnummer.\r\n"), [&] {
                              n = wert(T,
                                       QStringLiteral("select coalesce(max(ap.AUFPOS), 0) as MAXAUFPOS from AUFPOS ap "
                                                      "where ap.AUFTRAGNR = :iAuftragNr"),
                                       {{QStringLiteral("iAuftragNr"), AuftragNr}})
                                      .toInt();
                          });
    if (!ok)
        return ok;
    // Gaps are not filled: position numbers 1, 2 and 5 give 6.
    return n + 1;
}

TErgebnis<bool> TAufposRegeln::Disposition_Durchgefuehrt(mv::db::Transaction* T, int AuftragNr)
{
    int n = 0;
    const TErgebnis<> ok = lesen(T, QStringLiteral("Problem beim Prüfen der Disposition der Auftragspositionen.\r\n"), [&] {
              // A line where both DISPONIERT and TEILEID are null does not count, since a
              // comparison with null is not true in SQL.
              n = wert(T,
                       QStringLiteral("select count(*) from AUFPOS ap where ap.AUFTRAGNR = :iAuftragNr and "
                                      "(ap.DISPONIERT = 'J' or ap.TEILEID >= 1)"),
                       {{QStringLiteral("iAuftragNr"), AuftragNr}})
                      .toInt();
          });
    if (!ok)
        return ok;
    return n > 0;
}

TErgebnis<int> TAufposRegeln::Naechste_Bestpos_Kunde(mv::db::Transaction* T, const QString& KundenNr, int Letzte)
{
    // These zeros stay when no customer has the number. Naechste_Bestpos then returns Letzte
    // unchanged, because the step is 0, and 0 when there was no Letzte.
    int start = 0;
    int schritt = 0;
    const TErgebnis<> ok = lesen(T, QStringLiteral("Problem beim Ermitteln der Bestellposition des Kunden.\r\n"), [&] {
                              auto q = abfrage(T,
                                               QStringLiteral("select k.BESTPOSSTARTWERT, k.BESTPOSSCHRITTWEITE from "
                                                              "KUNDEN k where k.KUNDENNR = :cKundenNr"),
                                               {{QStringLiteral("cKundenNr"), KundenNr.trimmed()}});
                              q->open();
                              if (!q->eof()) {
                                  start = q->fieldByName(QStringLiteral("BESTPOSSTARTWERT")).asInteger();
                                  schritt = q->fieldByName(QStringLiteral("BESTPOSSCHRITTWEITE")).asInteger();
                              }
                              q->close();
                          });
    if (!ok)
        return ok;
    return Naechste_Bestpos(Letzte, start, schritt);
}
