/*
 * Serves the purchase price rows of PREISE_EK: it composes their list statement, tidies a row
 * before posting, inserts new rows and fills WERT from Excel formulas. The statement is put
 * together from a fixed select, the conditions of the filter and one order clause; the conditions
 * use the table aliases of the select, so these parts must change together. Numbering and
 * inserting a row run as two separate transactions on ta_Exec. The formula run works on a dataset
 * that the caller has opened and asks the article module for each value.
 */
#include "articles/daten/dataeinkaufspreise.h"

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "output/office/dataoleoffice.h"
#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/waitcursor.h"

using namespace datenzugriff;

namespace {
// NUMMER as second key gives several price rows of one part a fixed order. The alias pek has to
// exist in both variants of the select.
const char* const kReihenfolge = "order by pek.ARTIKELNR, pek.NUMMER";
}

T_dataPreiseEinkauf::T_dataPreiseEinkauf(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataPreiseEinkauf"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataPreiseEinkauf::~T_dataPreiseEinkauf()
{
    // The destructor body runs before QObject deletes the children, so the transaction created
    // with this object as owner can still be ended here.
    transaktionAbschliessen(ta_Exec);
}

QString T_dataPreiseEinkauf::_Kz(TEkTeileart Art)
{
    return Art == TEkTeileart::Material ? QStringLiteral("M") : QStringLiteral("A");
}

QString T_dataPreiseEinkauf::_Typ(TEkPreisart Art)
{
    // Preise leaves the switch and shares the final return, so a value outside the enumeration
    // also yields "P". There is no default label, which lets a compiler warn when a new kind is
    // not handled.
    switch (Art) {
    case TEkPreisart::Konten:
        return QStringLiteral("E");
    case TEkPreisart::Steuersaetze:
        return QStringLiteral("S");
    case TEkPreisart::Preise:
        break;
    }
    return QStringLiteral("P");
}

double T_dataPreiseEinkauf::_Preis_Je_Einheit(double Wert, double PreisMenge)
{
    // A price of 250 for 100 pieces gives 2.5. With a quantity of 0 or below there is no division
    // and 250 is returned as it is.
    return PreisMenge > 0 ? Wert / PreisMenge : Wert;
}

bool T_dataPreiseEinkauf::_Gueltigkeit_Korrekt(const QDate& Von, const QDate& Bis)
{
    // An unset date leaves that side open and passes. Equal dates pass too, which allows a
    // validity of a single day.
    return !Von.isValid() || !Bis.isValid() || Bis >= Von;
}

// Both variants deliver the same columns: the group column that belongs to the other part kind is
// filled with a blank. The left outer joins keep a price row in the list even when its part or its
// group has no matching record.
QString T_dataPreiseEinkauf::_Liste_Select(TEkTeileart Art)
{
    if (Art == TEkTeileart::Material)
        return QStringLiteral("select \n  pek.*, \n  ' ' as GRUPPENNAME, \n  mg.BEZEICHNUNG \nfrom PREISE_EK pek \n"
                              "  left outer join MATSTAMM m on (pek.ARTIKELNR = m.MATERIALNR_STR) \n"
                              "    left outer join MATGRUPP mg on (m.GRUPPE = mg.NUMMER) ");
    return QStringLiteral("select \n  pek.*, \n  ag.GRUPPENNAME, \n  ' ' as BEZEICHNUNG \nfrom PREISE_EK pek \n"
                          "  left outer join ARTIKEL a on (pek.ARTIKELNR = a.ARTIKELNR) \n"
                          "    left outer join ARTIKELGRUPPEN ag on (a.GRUPPENNR = ag.NUMMER) ");
}

// Each condition with a placeholder is added in the same branch as its value, so the statement
// text and Werte always fit together. The method only appends; clearing Werte is left to
// _Liste_Sql.
void T_dataPreiseEinkauf::_Liste_Bedingungen(const TPreiseEkFilter& Filter, QStringList& s, QVariantMap& Werte) const
{
    const bool material = Filter.Teileart == TEkTeileart::Material;
    s << QStringLiteral("pek.NUMMER > 0");
    // Tax rate rows are not separated by KZ, so the list shows them for articles and materials
    // alike. The part kind still decides which select is used.
    if (Filter.Preisart != TEkPreisart::Steuersaetze) {
        s << QStringLiteral("pek.KZ = :KZ");
        Werte.insert(QStringLiteral("KZ"), _Kz(Filter.Teileart));
    }
    if (!Filter.Suchtext.isEmpty()) {
        const QString umgesetzt = _dataGlobal ? _dataGlobal->_Joker_Umsetzen(Filter.Suchtext) : Filter.Suchtext;
        if (!material && !umgesetzt.contains(QLatin1Char('%'))) {
            s << QStringLiteral("pek.ARTIKELNR = :SUCHTEXT");
            Werte.insert(QStringLiteral("SUCHTEXT"), Filter.Suchtext);
        } else {
            // An article text gets here only if it holds a %, so the system parameter matters for
            // materials alone. Material text "47" becomes like '47%', or = '47' when the parameter
            // is "N". A text "12%" is bound as "12%%", which matches the same rows as "12%".
            const bool like = umgesetzt.contains(QLatin1Char('%'))
                              || !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
            if (like) {
                s << QStringLiteral("pek.ARTIKELNR like :SUCHTEXT");
                Werte.insert(QStringLiteral("SUCHTEXT"), umgesetzt + QLatin1Char('%'));
            } else {
                s << QStringLiteral("pek.ARTIKELNR = :SUCHTEXT");
                Werte.insert(QStringLiteral("SUCHTEXT"), umgesetzt);
            }
        }
    }
    if (Filter.LiefNr > 0) {
        s << QStringLiteral("pek.LIEFERANTENNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), Filter.LiefNr);
    }
    if (Filter.GruppeNr > 0) {
        // The group is a column of the joined part table. Once a group is chosen, price rows
        // without a matching part therefore drop out despite the outer join.
        s << (material ? QStringLiteral("m.GRUPPE = :GRUPPE") : QStringLiteral("a.GRUPPENNR = :GRUPPE"));
        Werte.insert(QStringLiteral("GRUPPE"), Filter.GruppeNr);
    }
    s << QStringLiteral("pek.TYP = :TYP");
    Werte.insert(QStringLiteral("TYP"), _Typ(Filter.Preisart));
}

QString T_dataPreiseEinkauf::_Liste_Sql(const TPreiseEkFilter& Filter, QVariantMap& Werte) const
{
    Werte.clear();
    QStringList bedingungen;
    _Liste_Bedingungen(Filter, bedingungen, Werte);
    // The list of conditions is never empty, because NUMMER and TYP are added for every filter;
    // "where" is thus always followed by something.
    return _Liste_Select(Filter.Teileart) + QStringLiteral("\nwhere ") + bedingungen.join(QStringLiteral("\n  and "))
           + QStringLiteral("\n") + QLatin1String(kReihenfolge);
}

// Changes the fields of the row in place and then checks the validity, so a refused row keeps the
// values already cleared. Fields are looked up with findField, and a column the dataset lacks is
// skipped.
TErgebnis<> T_dataPreiseEinkauf::_Preiszeile_Vorbereiten(mv::db::DataSet& Zeile)
{
    auto f = [&Zeile](const char* name) { return Zeile.findField(QLatin1String(name)); };
    // A text of blanks alone counts as empty. A part number with content is left untouched,
    // including blanks around it.
    if (mv::db::Field* art = f("ARTIKELNR"); art && !art->isNull() && art->asString().trimmed().isEmpty())
        art->clear();
    // 30.12.1899 is day zero of OLE dates, so this day and earlier ones stand for "no date". They
    // must be cleared before the check below, or a zero end date would lie before every real start
    // and get the row refused.
    for (const char* datum : {"GUELTIGVON", "GUELTIGBIS"})
        if (mv::db::Field* d = f(datum); d && !d->isNull() && (!d->asDate().isValid() || d->asDate() <= QDate(1899, 12, 30)))
            d->clear();
    for (const char* nr : {"KONTONR", "STEUERNR"})
        if (mv::db::Field* n = f(nr); n && !n->isNull() && n->asInteger() == 0)
            n->clear();
    mv::db::Field* von = f("GUELTIGVON");
    mv::db::Field* bis = f("GUELTIGBIS");
    if (von && bis && !von->isNull() && !bis->isNull() && !_Gueltigkeit_Korrekt(von->asDate(), bis->asDate())) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Angaben zur Gültigkeit sind nicht korrekt."));
    }
    return {};
}

TErgebnis<int> T_dataPreiseEinkauf::_Naechste_Nummer()
{
    int nr = 0;
    // The number is committed on its own, before any row uses it. If the insert that follows
    // fails, the number stays used up and a gap remains.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Ermitteln einer neuen Nummer für Einkaufspreise."),
        [&] { nr = naechsteNummer(ta_Exec, QStringLiteral("PREISE_EK_NEXTNUMMER")); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

TErgebnis<int> T_dataPreiseEinkauf::_Preis_Neu(const TPreiseEkFilter& Filter)
{
    const TErgebnis<int> nr = _Naechste_Nummer();
    if (!nr)
        return nr;
    QVariantMap w{{QStringLiteral("NUMMER"), *nr},
                  {QStringLiteral("KZ"), _Kz(Filter.Teileart)},
                  {QStringLiteral("TYP"), _Typ(Filter.Preisart)},
                  {QStringLiteral("HEUTE"), QDate::currentDate()},
                  {QStringLiteral("ARTIKELNR"), Filter.Suchtext.isEmpty() ? QVariant() : QVariant(Filter.Suchtext)},
                  {QStringLiteral("LIEFNR"), Filter.LiefNr > 0 ? QVariant(Filter.LiefNr) : QVariant()}};
    // ta_Exec needs no gebunden here, since _Naechste_Nummer has just done that in the same call.
    // The fixed PREISMENGE of 1 makes the unit price of a new row equal to its WERT.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Fehler beim Speichern der Einkaufspreise."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into PREISE_EK (NUMMER, KZ, TYP, PREISMENGE, GUELTIGVON, ARTIKELNR, "
                                      "LIEFERANTENNR) values (:NUMMER, :KZ, :TYP, 1, :HEUTE, :ARTIKELNR, :LIEFNR)"),
                       w);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

TErgebnis<double> T_dataPreiseEinkauf::_Formel_Wert(int FormelNr, const QString& TeileNr, double AbMenge, int LiefNr)
{
    if (!_dataArtikel)
        return TErgebnis<>::Abgebrochen();
    // The formula receives a whole quantity: 2.5 is passed as 2 and 3.5 as 4.
    return _dataArtikel->_Art_Get_Excelformel_Wert(FormelNr, TeileNr, int(_Runden(0, AbMenge)), LiefNr);
}

TErgebnis<TFormelnBerechnet> T_dataPreiseEinkauf::_Formeln_Berechnen(mv::db::DataSet& Liste)
{
    TFormelnBerechnet lauf;
    // Article and formula number are declared outside the try block so that the handler can still
    // name the row being worked on.
    QString artikel;
    int formel = 0;
    mv::vcl::WaitCursor warten;
    try {
        Liste.first();
        while (!Liste.eof()) {
            formel = Liste.fieldByName(QStringLiteral("EXCELFORMELNR")).asInteger();
            artikel = Liste.fieldByName(QStringLiteral("ARTIKELNR")).asString();
            if (formel > 0) {
                const TErgebnis<double> wert = _Formel_Wert(formel, artikel,
                                                            Liste.fieldByName(QStringLiteral("ABMENGE")).asDouble(),
                                                            Liste.fieldByName(QStringLiteral("LIEFERANTENNR")).asInteger());
                if (wert) {
                    // The row is put into edit mode only after its value is known, so a failing
                    // formula leaves the row unedited and the loop can move on.
                    Liste.edit();
                    Liste.fieldByName(QStringLiteral("WERT")).setAsDouble(*wert);
                    Liste.post();
                    ++lauf.Berechnet;
                } else {
                    // a failed read is told first, then the row
                    if (wert.art() == TErgebnisBasis::Fehler)
                        lauf.Meldungen << TErgebnis<>(wert);
                    // This message is added for every kind of failure. A failed read thus produces
                    // two entries, a cancelled calculation only this one.
                    lauf.Meldungen << TErgebnis<>::Abgelehnt(
                        QStringLiteral("Fehler bei der Formel-Berechnung für \r\n") + artikel
                        + QStringLiteral("\r\nBitte überprüfen Sie die Excel-Formel!"));
                }
            }
            Liste.next();
        }
        Liste.first();
    } catch (const std::exception& e) {
        // Drops the changes of the row being edited. Rows posted before the error are not taken
        // back here, while the count and messages gathered so far are lost, because the answer
        // carries only the error.
        if (Liste.isEditing())
            Liste.cancel();
        if (_dataOleOffice)
            _dataOleOffice->_Excel_Schliessen(false);
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Berechnen der Excelformel für Artikel: ") + artikel,
                                   QStringLiteral("FormelNr: ") + QString::number(formel) + QStringLiteral("\r\n")
                                       + fehlerText(e));
    }
    if (_dataOleOffice)
        _dataOleOffice->_Excel_Schliessen(false);
    return lauf;
}
