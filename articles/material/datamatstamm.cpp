/*
 * Computes the derived values of a material record and answers questions about a material number
 * from the database. The static functions see only the dataset handed in and read it by field
 * name. _Feld_Geaendert chooses what to recompute; its writes may raise the field's change handler
 * and so lead back into _Feld_Geaendert. The query methods work on the two transactions of the
 * instance, ta_Lesen for counts and ta_Schreiben for drawing a number, and turn exceptions into a
 * Fehler.
 */
#include "articles/material/datamatstamm.h"

#include <cmath>

#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// A field the dataset does not have reads as 0, so a calculation also runs on a query with fewer
// columns. The calls further down that take a transaction and an SQL text are another overload.
double wert(const mv::db::DataSet& s, const char* feld)
{
    const mv::db::Field* f = s.findField(QLatin1String(feld));
    return f ? f->asDouble() : 0;
}

int ganz(const mv::db::DataSet& s, const char* feld)
{
    const mv::db::Field* f = s.findField(QLatin1String(feld));
    return f ? f->asInteger() : 0;
}

// stores the value when it differs from the stored one rounded to the decimals
void speichernWennAnders(mv::db::DataSet& s, const char* feld, double neu, int stellen)
{
    mv::db::Field* f = s.findField(QLatin1String(feld));
    if (!f)
        return;
    // neu must already be rounded to stellen, or the comparison could miss. With 2 decimals a
    // stored 12.344 counts as 12.34 and is left alone for a new 12.34, while 12.35 is replaced. A
    // null field is written even when the new value is 0.
    if (f->isNull() || _Runden(stellen, f->asDouble()) != neu)
        f->setAsDouble(neu);
}

bool istFeld(const QString& feld, std::initializer_list<const char*> namen)
{
    for (const char* n : namen)
        if (feld.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

T_dataMatstamm::T_dataMatstamm(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataMatstamm"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    ta_Schreiben = neueTransaktion(this, QStringLiteral("ta_Schreiben"));
}

T_dataMatstamm::~T_dataMatstamm()
{
    // This body runs before ~QObject deletes child objects, so the transactions can still be
    // reached here.
    transaktionenAbschliessen({ta_Lesen, ta_Schreiben});
}

double T_dataMatstamm::_Formatpreis_Mit_MGK(double FormatPreis, double MatGem)
{
    // For example 200 with an overhead of 5 percent gives 200 / 100 x 105 = 210.
    return FormatPreis / 100 * (MatGem + 100);
}

double T_dataMatstamm::_Preis_Aus_Zuschlaegen(double Grundpreis, double Legierung, double Schrott, double Folie,
                                              double Buersten)
{
    return Grundpreis + Legierung + Schrott + Folie + Buersten;
}

double T_dataMatstamm::_Faktor_Berechnen(double FormatPreis, double Preis, double PreisEinheit, double X, double Y,
                                         double Z)
{
    if (FormatPreis == 0 || Preis == 0)
        return 0;
    // A dimension of 0 drops out of the formula: 1000 cancels the x 1000 for X and Y, and Z is
    // divided by as it is, so 1 is neutral there.
    const double pe = PreisEinheit == 0 ? 1 : PreisEinheit;
    const double x = X == 0 ? 1000 : X;
    const double y = Y == 0 ? 1000 : Y;
    const double z = Z == 0 ? 1 : Z;
    // Example: 50 / 2.5 = 20, price unit 1, X 2000 makes it 10, Y 1000 keeps 10, Z 2 gives the
    // factor 5.
    return _Runden(6, FormatPreis / Preis * pe / x * 1000 / y * 1000 / z);
}

TErgebnis<double> T_dataMatstamm::_Formatwert(const mv::db::DataSet& Satz)
{
    if (!_dataMaterial)
        return 0.0;
    const TErgebnis<double> w = _dataMaterial->_Mat_rechne_Wert(ganz(Satz, "MEHNR"), ganz(Satz, "PREISMENGENEINHEIT"),
                                                     wert(Satz, "FORMATX"), wert(Satz, "FORMATY"),
                                                     wert(Satz, "FORMATZ"), wert(Satz, "PREIS"), 1,
                                                     wert(Satz, "PREISEINH"), wert(Satz, "FAKTOR"), 0);
    if (!w)
        return w;
    return _Runden(2, *w);
}

namespace {

// the format value stored when it differs; a value that could not be
// computed leaves the stored one as it is
TErgebnis<> formatwertSpeichern(mv::db::DataSet& Satz)
{
    const TErgebnis<double> w = T_dataMatstamm::_Formatwert(Satz);
    if (!w)
        return w;
    // The 2 decimals match the rounding in _Formatwert; change both together.
    speichernWennAnders(Satz, "FORMATPREIS", *w, 2);
    return {};
}

} // namespace

double T_dataMatstamm::_Gewicht(const mv::db::DataSet& Satz)
{
    return _Runden(3, T_dataMaterial::_Mat_Gewicht_Berechnen(wert(Satz, "FORMATX"), wert(Satz, "FORMATY"),
                                                             wert(Satz, "FORMATZ"),
                                                             wert(Satz, "SPEZIFISCHES_GEWICHT")));
}

TErgebnis<> T_dataMatstamm::_Feld_Geaendert(mv::db::DataSet& Satz, const QString& Feld)
{
    // The steps below write to the record, which needs edit or insert state; in other states a
    // change is ignored without an error.
    if (!Satz.isEditing())
        return {};
    if (istFeld(Feld, {"FORMATX", "FORMATY", "FORMATZ"})) {
        // The weight goes first because it cannot fail: it is stored even when the format value
        // then ends in a Fehler.
        speichernWennAnders(Satz, "GEWICHT", _Gewicht(Satz), 3);
        return formatwertSpeichern(Satz);
    } else if (istFeld(Feld, {"FAKTOR", "PREISMENGENEINHEIT", "PREISEINH"})) {
        return formatwertSpeichern(Satz);
    } else if (istFeld(Feld, {"SPEZIFISCHES_GEWICHT"})) {
        speichernWennAnders(Satz, "GEWICHT", _Gewicht(Satz), 3);
    } else if (istFeld(Feld, {"PREIS"})) {
        if (mv::db::Field* d = Satz.findField(QStringLiteral("PREISDATUM")))
            d->setAsDate(QDate::currentDate());
        return formatwertSpeichern(Satz);
    } else if (istFeld(Feld, {"GRUNDPREIS", "LEGIERUNGSZUSCHLAG", "SCHROTTZUSCHLAG", "FOLIERZUSCHLAG",
                              "BUERSTENZUSCHLAG"})) {
        // PREIS is written without a comparison. This branch itself reports success; a Fehler of
        // the format value comes out of the nested call that the change handler of PREIS makes.
        if (mv::db::Field* p = Satz.findField(QStringLiteral("PREIS")))
            p->setAsDouble(_Preis_Aus_Zuschlaegen(wert(Satz, "GRUNDPREIS"), wert(Satz, "LEGIERUNGSZUSCHLAG"),
                                                  wert(Satz, "SCHROTTZUSCHLAG"), wert(Satz, "FOLIERZUSCHLAG"),
                                                  wert(Satz, "BUERSTENZUSCHLAG")));
    } else if (istFeld(Feld, {"MEHNR"})) {
        // the stock unit also changes the format value (as closing its drop-down does)
        if (ganz(Satz, "BESTELL_ME") == 0)
            if (mv::db::Field* b = Satz.findField(QStringLiteral("BESTELL_ME")))
                b->setAsInteger(ganz(Satz, "MEHNR"));
        return formatwertSpeichern(Satz);
    }
    // Fields without dependants end here, among them GEWICHT, FORMATPREIS, PREISDATUM and
    // BESTELL_ME. As the branches above write these, this is also what ends the chain of nested
    // calls.
    return {};
}

TErgebnis<int> T_dataMatstamm::_Neue_Materialnummer()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Schreiben), TransaktionsBeginn::Neu);
        // An increment of 0 reads the generator without moving it, so a number that was offered
        // but not used is offered again. With the generator at 120 and materials 120 and 121
        // present, the loop moves on to 122 and returns it.
        int nr = wert(ta_Schreiben, QStringLiteral("select gen_id(MATSTAMM_MATERIALNR, 0) from RDB$DATABASE")).toInt();
        for (;;) {
            // A value of 0 or less is not a usable number. An invalid QVariant from the query
            // means that no row holds the number.
            if (nr > 0
                && !wert(ta_Schreiben,
                         QStringLiteral("Select First (1) MATERIALNR as NUMMER From MATSTAMM M Where MATERIALNR = "
                                        ":MATERIALNR"),
                         {{QStringLiteral("MATERIALNR"), nr}})
                        .isValid())
                break;
            // Firebird generators stand outside transactions, so this step stays even if the
            // transaction is rolled back.
            nr = wert(ta_Schreiben, QStringLiteral("select gen_id(MATSTAMM_MATERIALNR, 1) from RDB$DATABASE")).toInt();
        }
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen der Materialnummer."), e);
    }
}

TErgebnis<int> T_dataMatstamm::_Bewertungen_Anzahl(int MaterialNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        // LIEFBEWERT is matched by ARTIKELNR as text, hence the number is bound as a string; the
        // kind 'M' keeps out evaluations of other kinds.
        const QVariant n = wert(ta_Lesen,
                                QStringLiteral("select count(*) from LIEFBEWERT lb where lb.KENNZEICHEN = 'M' and "
                                               "lb.ARTIKELNR = :cTeileNr"),
                                {{QStringLiteral("cTeileNr"), QString::number(MaterialNr)}});
        ta.festschreiben();
        return n.toInt();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Lieferantenbewertungen."), e);
    }
}

TErgebnis<int> T_dataMatstamm::_Anzahl_Verwendet(int MaterialNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant n = wert(ta_Lesen,
                                QStringLiteral("select count(a.NUMMER) as ANZAHL_VERWENDET from ARTIKEL a "
                                               "where a.MATERIALNR = :iMaterialNr"),
                                {{QStringLiteral("iMaterialNr"), MaterialNr}});
        ta.festschreiben();
        return n.toInt();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der Verwendung des Materials in Artikeln.\r\n") + fehlerText(e), e);
    }
}

TErgebnis<> T_dataMatstamm::_Loeschen_Erlaubt(int MaterialNr)
{
    const TErgebnis<int> n = _Anzahl_Verwendet(MaterialNr);
    if (!n)
        return n;  // a count that failed never lets the delete through
    // Only use in articles blocks the deletion; evaluations and remnants are not looked at here.
    if (*n > 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Material kann nicht gelöscht werden,\r\nda es in ")
                                      + QString::number(*n) + QStringLiteral(" Artikeln verwendet wird."));
    return {};
}
