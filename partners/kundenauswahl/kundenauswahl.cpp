/*
 * Turns the filter values of the customer search into one select statement with named values, and
 * carries the rows picked from its result on to printing, labels and e-mail. The search builder
 * adds lines to the statement and entries to the value map side by side, so a placeholder and its
 * entry must keep the same name. Rows travel as maps from field name to value; the print run
 * stores them in KUNDEN_TEMP per user with a running number and removes them again per user. The
 * label and address functions read the same kind of maps and need no transaction.
 */
#include "partners/kundenauswahl/kundenauswahl.h"

#include <QPair>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/memorydataset.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace kundenauswahl {

namespace {

// "and (F = :N)"; every condition is bracketed, so both modes read alike
void bedingung(QStringList& sql, const QString& text)
{
    // The brackets keep an "or" inside its own condition; without them a row could pass on the
    // second half alone, whatever the conditions before it say.
    sql << QStringLiteral("  and (") + text + QLatin1Char(')');
}

// Egal adds neither text nor value. Mit and Ohne compare with "J" and "N", so a row whose field is
// null is found by neither.
void janein(QStringList& sql, QVariantMap& werte, TMitOhne w, const QString& feld, const QString& name)
{
    if (w == TMitOhne::Egal)
        return;
    bedingung(sql, feld + QStringLiteral(" = :") + name);
    werte.insert(name, w == TMitOhne::Mit ? QStringLiteral("J") : QStringLiteral("N"));
}

// the comparison of the joker setting: like with a trailing "%" or equality
void textVergleich(QStringList& sql, QVariantMap& werte, const QString& feld, QString text, const QString& name)
{
    if (_dataGlobal)
        text = _dataGlobal->_Joker_Umsetzen(text);
    // Equality is used only when the setting is "N" and the text itself holds no "%". With "J" the
    // input "GA" becomes like 'GA%' and finds GAMMA; with "N" it finds only a field that equals
    // "GA".
    const bool like = text.contains(QLatin1Char('%'))
                      || !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    bedingung(sql, feld + (like ? QStringLiteral(" like :") : QStringLiteral(" = :")) + name);
    werte.insert(name, like ? text + QLatin1Char('%') : text);
}

// A date filter covers whole days: the lower bound starts at midnight and the upper one ends at
// 23:59:59.999, so a time of day on the last day still counts.
QDateTime anfang(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
QDateTime ende(const QDate& d) { return QDateTime(d, QTime(23, 59, 59, 999)); }

} // namespace

QList<QPair<QString, QString>> Sortierkriterien(bool MitAnsprech)
{
    // The first part is the key that TKundenAuswahlFilter::Sortierung is matched against, the
    // second goes into "order by" as it stands. UMSATZ is the alias of a result column that the
    // statement selects with or without the turnover filter.
    QList<QPair<QString, QString>> s = {
        {QStringLiteral("Suchname"), QStringLiteral("K.SUCHNAME")}, {QStringLiteral("KundenNr"), QStringLiteral("K.KUNDENNR")},
        {QStringLiteral("Name"), QStringLiteral("K.NAME")},         {QStringLiteral("Bezeichnug"), QStringLiteral("K.BEZEICHNUNG")},
        {QStringLiteral("Strasse"), QStringLiteral("K.STRASSE")},   {QStringLiteral("PLZ"), QStringLiteral("K.PLZ")},
        {QStringLiteral("Land"), QStringLiteral("K.LAND")},         {QStringLiteral("Ort"), QStringLiteral("K.ORT")},
        {QStringLiteral("Umsatz"), QStringLiteral("UMSATZ desc")}};
    // KA is joined in contact mode only, so these parts would name an unknown table in customer
    // mode.
    if (MitAnsprech) {
        s << qMakePair(QStringLiteral("Ansprech_Name"), QStringLiteral("KA.NAME"));
        s << qMakePair(QStringLiteral("Ansprech_Funktion"), QStringLiteral("KA.FUNKTION"));
    }
    return s;
}

// Works in the order of the statement: result columns, joins, conditions, sort parts. The flags
// worked out first decide which joins exist, and later conditions may name kgu, rk, a or ag only
// under those same flags.
void _Suche_Bauen(const TKundenAuswahlFilter& F, QString& Sql, QVariantMap& Werte)
{
    Werte.clear();
    const bool schnell = !F.Schnellsuche.trimmed().isEmpty();
    // A filled quick filter switches these flags off, and with them the joins. Chosen groups also
    // switch on the group name column, as AlleWarengruppen does without narrowing the rows.
    const bool gruppe = !schnell && !F.Warengruppen.isEmpty();
    const bool umsatz = !schnell && F.Umsatz;
    const bool warengruppe = !schnell && (gruppe || F.AlleWarengruppen);
    const bool joins = gruppe || umsatz || warengruppe;

    // The invoice joins yield one row per invoice item; distinct folds them together again. With
    // the group name selected, a customer who bought from two groups still appears twice, once per
    // group.
    QStringList sql = {QStringLiteral("select distinct K.*")};
    // Both branches deliver a column of the same name, so sorting and Druckspalten can rely on
    // UMSATZ and WARENGRUPPE in any mode.
    sql << (umsatz ? QStringLiteral("  , kgu.ODUMSATZ as UMSATZ") : QStringLiteral("  , cast('0.0' as DPZAHL) as UMSATZ"));
    sql << (warengruppe ? QStringLiteral("  , ag.GRUPPENNAME as WARENGRUPPE") : QStringLiteral("  , '' as WARENGRUPPE "));
    // A null ART fails the comparison and ends up as 'K', in line with the filter for customers,
    // which also accepts null.
    sql << QStringLiteral("  , case when K.ART = 'Interessent' then 'I' else 'K' end as BERART");
    if (F.MitAnsprech)
        sql << QStringLiteral("  , KA.NAME as ANSPRECH_NAME, KA.FUNKTION as ANSPRECH_FUNKTION,")
            << QStringLiteral("  KA.ANSPRECH_WEIHNACHTSGESCHENK, KA.ANSPRECH_WEIHNACHTSKARTE,")
            << QStringLiteral("  KA.TELEFON as ANSPRECH_TELEFON, KA.FAX as ANSPRECH_FAX, ")
            << QStringLiteral("  KA.EMAIL as ANSPRECH_EMAIL, KA.NR, KA.BRIEFANREDE ");
    sql << QStringLiteral("from KUNDEN K");
    if (F.MitAnsprech)
        sql << QStringLiteral("  left outer join ANSPRECH KA on (K.KUNDENNR = KA.KUNDENNR)");
    if (joins) {
        // Left outer joins keep customers without invoices in the list as long as no condition on
        // the joined tables is added. The procedure takes the customer number as its argument, so
        // its join needs no condition of its own.
        sql << QStringLiteral("  left outer join KUNDE_GET_UMSATZ(K.KUNDENNR, :DUMSATZVON, :DUMSATZBIS) kgu on (1 = 1)")
            << QStringLiteral("  left outer join RECHKOPF rk on (rk.KUNDENNR = K.KUNDENNR)")
            << QStringLiteral("  left outer join RECHPOS rp on (rp.RECHNR = rk.RECHNR)")
            << QStringLiteral("      left outer join ARTIKEL a on (a.ARTIKELNR = rp.ARTIKELNR)")
            << QStringLiteral("        left outer join ARTIKELGRUPPEN ag on (ag.NUMMER = a.GRUPPENNR)");
        // the turnover's period; null leaves it open
        Werte.insert(QStringLiteral("DUMSATZVON"), umsatz && F.UmsatzVon.isValid() ? QVariant(anfang(F.UmsatzVon))
                                                                                   : QVariant(QMetaType(QMetaType::QDateTime)));
        Werte.insert(QStringLiteral("DUMSATZBIS"), umsatz && F.UmsatzBis.isValid() ? QVariant(ende(F.UmsatzBis))
                                                                                   : QVariant(QMetaType(QMetaType::QDateTime)));
    }
    // Gives the statement its "where", so that each later condition can simply start with "and".
    sql << QStringLiteral("where K.KUNDENNR <> ''");

    if (schnell) {
        textVergleich(sql, Werte, QStringLiteral("upper(K.SUCHNAME)"), F.Schnellsuche.trimmed().toUpper(),
                      QStringLiteral("SCHNELL"));
    } else {
        if (F.Art == 1)
            bedingung(sql, QStringLiteral("(K.ART = 'Kunde') or (K.ART is null)"));
        else if (F.Art == 2)
            bedingung(sql, QStringLiteral("K.ART = 'Interessent'"));
        if (!F.Suchname.trimmed().isEmpty())
            textVergleich(sql, Werte, QStringLiteral("upper(K.SUCHNAME)"), F.Suchname.trimmed().toUpper(),
                          QStringLiteral("SUCHNAME"));
        if (!F.Bezeichnung.trimmed().isEmpty())
            textVergleich(sql, Werte, QStringLiteral("upper(K.BEZEICHNUNG)"), F.Bezeichnung.trimmed().toUpper(),
                          QStringLiteral("BEZEICHNUNG"));
        if (!F.Land.trimmed().isEmpty()) {
            bedingung(sql, F.NichtLand ? QStringLiteral("K.LAND <> :LAND") : QStringLiteral("K.LAND = :LAND"));
            Werte.insert(QStringLiteral("LAND"), F.Land.trimmed());
        }
        // postcodes as a prefix range: from "10" to "19" holds 10000 and 19999
        if (!F.PlzVon.trimmed().isEmpty()) {
            bedingung(sql, QStringLiteral("K.PLZ >= :PLZVON"));
            Werte.insert(QStringLiteral("PLZVON"), F.PlzVon.trimmed());
        }
        if (!F.PlzBis.trimmed().isEmpty()) {
            // Postcodes are compared as text, where "19000" sorts after "19" and would fail "<="
            // alone; "starting with" brings it back in. The placeholder stands twice but has one
            // value.
            bedingung(sql, QStringLiteral("(K.PLZ <= :PLZBIS) or (K.PLZ starting with :PLZBIS)"));
            Werte.insert(QStringLiteral("PLZBIS"), F.PlzBis.trimmed());
        }
        if (!F.Ort.trimmed().isEmpty())
            textVergleich(sql, Werte, QStringLiteral("upper(K.ORT)"), F.Ort.trimmed().toUpper(), QStringLiteral("ORT"));
        janein(sql, Werte, F.Auftragssperre, QStringLiteral("K.AUFTRAGSSPERRE"), QStringLiteral("AUFTRAGSSPERRE"));
        janein(sql, Werte, F.Liefersperre, QStringLiteral("K.LIEFERSPERRE"), QStringLiteral("LIEFERSPERRE"));
        janein(sql, Werte, F.WeihGeschenk, QStringLiteral("K.KUNDE_WEIHNACHTSGESCHENK"), QStringLiteral("WEIHGESCHENK"));
        janein(sql, Werte, F.WeihKarte, QStringLiteral("K.KUNDE_WEIHNACHTSKARTE"), QStringLiteral("WEIHKARTE"));
        // One table for the four date limits. The dates are references into F, and the flag bis
        // chooses the end of the day instead of its start.
        const struct {
            const QDate& datum;
            const char* sql;
            const char* name;
            bool bis;
        } daten[] = {{F.KundeSeit, "K.DATUM_KUNDE >= :KUNDE_SEIT", "KUNDE_SEIT", false},
                     {F.KundeBis, "K.DATUM_KUNDE <= :KUNDE_BIS", "KUNDE_BIS", true},
                     {F.ErfasstVon, "K.DATUM_ERFASST >= :ERFASST_VON", "ERFASST_VON", false},
                     {F.ErfasstBis, "K.DATUM_ERFASST <= :ERFASST_BIS", "ERFASST_BIS", true}};
        for (const auto& d : daten) {
            if (!d.datum.isValid())
                continue;
            bedingung(sql, QLatin1String(d.sql));
            Werte.insert(QLatin1String(d.name), d.bis ? ende(d.datum) : anfang(d.datum));
        }
        if (F.GruppeGewaehlt) {
            // "-1" stands for customers without a group, whether the field is blank or null.
            // GruppeAusser turns the choice round, so "-1" then finds the customers that have one.
            const bool ohne = F.Gruppe.trimmed() == QLatin1String("-1");
            if (ohne)
                bedingung(sql, F.GruppeAusser ? QStringLiteral("(trim(K.GRUPPE) <> '') and (K.GRUPPE is not null)")
                                              : QStringLiteral("(trim(K.GRUPPE) = '') or (K.GRUPPE is null)"));
            else {
                bedingung(sql, F.GruppeAusser ? QStringLiteral("K.GRUPPE <> :GRUPPE") : QStringLiteral("K.GRUPPE = :GRUPPE"));
                Werte.insert(QStringLiteral("GRUPPE"), F.Gruppe.trimmed());
            }
        }
        if (umsatz && !F.UmsatzRelation.isEmpty() && !F.UmsatzWert.trimmed().isEmpty()) {
            static const QStringList relationen = {QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                                   QStringLiteral(">="), QStringLiteral(">")};
            bool ok = false;
            const double w = QString(F.UmsatzWert.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            // The operator is joined into the statement as text because it cannot be bound as a
            // value; only the five listed ones get through.
            if (ok && relationen.contains(F.UmsatzRelation)) {
                bedingung(sql, QStringLiteral("kgu.ODUMSATZ ") + F.UmsatzRelation + QStringLiteral(" :UMSATZWERT"));
                Werte.insert(QStringLiteral("UMSATZWERT"), w);
            }
        }
        // Reuses the value already bound for the turnover procedure. Customers without an invoice
        // in the period drop out here, since a null DRUCKDATUM fails the comparison.
        if (umsatz && F.UmsatzVon.isValid())
            sql << QStringLiteral("  and (rk.DRUCKDATUM >= :DUMSATZVON)");
        if (umsatz && F.UmsatzBis.isValid())
            sql << QStringLiteral("  and (rk.DRUCKDATUM <= :DUMSATZBIS)");
        if (gruppe) {
            QStringList namen;
            // Each id gets its own placeholder, counted from 1: the ids 7 and 12 become "in (:WG1,
            // :WG2)" with WG1 = 7 and WG2 = 12.
            for (int id : F.Warengruppen) {
                const QString n = QStringLiteral("WG%1").arg(namen.size() + 1);
                namen << QLatin1Char(':') + n;
                Werte.insert(n, id);
            }
            bedingung(sql, QStringLiteral("a.GRUPPENNR in (") + namen.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        if (F.MitAnsprech) {
            if (!F.AspName.trimmed().isEmpty()) {
                // Contact name and function are searched anywhere in the field, independent of the
                // joker setting: "tech" finds "Technik".
                bedingung(sql, QStringLiteral("upper(KA.NAME) like :ASPNAME"));
                Werte.insert(QStringLiteral("ASPNAME"), QLatin1Char('%') + F.AspName.trimmed().toUpper() + QLatin1Char('%'));
            }
            if (!F.AspFunktion.trimmed().isEmpty()) {
                bedingung(sql, QStringLiteral("upper(KA.FUNKTION) like :ASPFUNKTION"));
                Werte.insert(QStringLiteral("ASPFUNKTION"),
                             QLatin1Char('%') + F.AspFunktion.trimmed().toUpper() + QLatin1Char('%'));
            }
            janein(sql, Werte, F.AspWeihGeschenk, QStringLiteral("KA.ANSPRECH_WEIHNACHTSGESCHENK"),
                   QStringLiteral("ASPWEIHGESCHENK"));
            janein(sql, Werte, F.AspWeihKarte, QStringLiteral("KA.ANSPRECH_WEIHNACHTSKARTE"), QStringLiteral("ASPWEIHKARTE"));
        }
    }
    // only the mode's own sort parts reach the statement
    QStringList ordnung;
    // The outer loop follows the chosen parts, so their order is the order of sorting. A text
    // without a match in this mode is passed over, and a part named twice is used once.
    for (const QString& s : F.Sortierung) {
        for (const auto& k : Sortierkriterien(F.MitAnsprech)) {
            if (k.first == s && !ordnung.contains(k.second))
                ordnung << k.second;
        }
    }
    if (!ordnung.isEmpty())
        sql << QStringLiteral("order by ") + ordnung.join(QStringLiteral(", "));
    Sql = sql.join(QLatin1Char('\n'));
}

// These names serve as columns of KUNDEN_TEMP, as placeholders and as keys into the result rows,
// so a new entry has to exist in the table and in the search result.
QStringList Druckspalten(bool MitAnsprech)
{
    QStringList s = {QStringLiteral("KUNDENNR"), QStringLiteral("BERART"), QStringLiteral("SUCHNAME"),
                     QStringLiteral("NAME"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("STRASSE"),
                     QStringLiteral("LAND"), QStringLiteral("PLZ"), QStringLiteral("ORT"),
                     QStringLiteral("KUNDE_WEIHNACHTSGESCHENK"), QStringLiteral("KUNDE_WEIHNACHTSKARTE"),
                     QStringLiteral("LIEFERSPERRE"), QStringLiteral("AUFTRAGSSPERRE")};
    if (MitAnsprech)
        s << QStringLiteral("ANSPRECH_WEIHNACHTSGESCHENK") << QStringLiteral("ANSPRECH_WEIHNACHTSKARTE")
          << QStringLiteral("ANSPRECH_NAME") << QStringLiteral("ANSPRECH_FUNKTION") << QStringLiteral("ANSPRECH_TELEFON")
          << QStringLiteral("ANSPRECH_FAX") << QStringLiteral("ANSPRECH_EMAIL");
    s << QStringLiteral("UMSATZ") << QStringLiteral("WARENGRUPPE");
    return s;
}

// Builds one insert text and runs it once per row inside a single transaction step. Rows the user
// already has in KUNDEN_TEMP stay, and Druckdaten would read them too, so _Druckliste_Leeren
// belongs between two runs.
TErgebnis<> _Druckliste_Fuellen(mv::db::Transaction* Transaktion, const QString& Benutzer, const QList<QVariantMap>& Zeilen,
                         bool MitAnsprech)
{
    const QStringList spalten = Druckspalten(MitAnsprech);
    QStringList namen;
    for (const QString& s : spalten)
        namen << QLatin1Char(':') + s;
    const QString sql = QStringLiteral("insert into KUNDEN_TEMP (BENUTZER, LFDNR, ") + spalten.join(QStringLiteral(", "))
                        + QStringLiteral(") values (:BENUTZER, :LFDNR, ") + namen.join(QStringLiteral(", "))
                        + QLatin1Char(')');
    return _Transaktion_Ausfuehren(
        gebunden(Transaktion), QStringLiteral("Problem beim Füllen der Druckliste."),
        [&] {
            // Counts from 1 in the order of the list; Druckdaten sorts by this number.
            int lfd = 0;
            for (const QVariantMap& z : Zeilen) {
                QVariantMap w = {{QStringLiteral("BENUTZER"), Benutzer}, {QStringLiteral("LFDNR"), ++lfd}};
                for (const QString& s : spalten) {
                    // A field the row does not have comes back as a null value and is stored as
                    // empty text, or as zero in the case of UMSATZ.
                    const QVariant v = z.value(s);
                    if (s == QLatin1String("UMSATZ"))
                        w.insert(s, T_dataGlobal::_Float_Mit_Punkt(v.toDouble()));
                    else
                        w.insert(s, v.isNull() ? QString() : v.toString());
                }
                ausfuehren(Transaktion, sql, w);
            }
        },
        TransaktionsEnde::FestschreibenBehalten);
}

// Deletes by user name, so the print rows of other users stay.
TErgebnis<> _Druckliste_Leeren(mv::db::Transaction* Transaktion, const QString& Benutzer)
{
    return _Transaktion_Ausfuehren(
        gebunden(Transaktion), QStringLiteral("Problem beim Leeren der Druckliste."),
        [&] {
            ausfuehren(Transaktion, QStringLiteral("delete from KUNDEN_TEMP where BENUTZER = :BENUTZER"),
                       {{QStringLiteral("BENUTZER"), Benutzer}});
        },
        TransaktionsEnde::FestschreibenBehalten);
}

bool _Gueltige_EMail(const QVariantMap& Zeile, bool MitAnsprech)
{
    // There is no fallback here: a contact without an address is refused even if the customer has
    // one, while _Export_EMail_Gueltig accepts that row.
    const QString adresse = Zeile.value(MitAnsprech ? QStringLiteral("ANSPRECH_EMAIL") : QStringLiteral("EMAIL"))
                                .toString()
                                .trimmed();
    return adresse.contains(QLatin1Char('@'));
}

bool _Export_EMail_Gueltig(const QVariantMap& Zeile, bool MitAnsprech)
{
    const QString kunde = Zeile.value(QStringLiteral("EMAIL")).toString().trimmed();
    if (!MitAnsprech)
        return kunde.contains(QLatin1Char('@'));
    const QString ansprech = Zeile.value(QStringLiteral("ANSPRECH_EMAIL")).toString().trimmed();
    // The customer's address steps in only for an empty contact address. A contact entry such as
    // "kein" is not replaced and fails the test for "@".
    return (ansprech.isEmpty() ? kunde : ansprech).contains(QLatin1Char('@'));
}

QStringList Etikettenfelder(const QStringList& Felder)
{
    QStringList s;
    // The number is the outer loop, so NAME and ORT give NAME_1, ORT_1, NAME_2, ORT_2, NAME_3,
    // ORT_3.
    for (int n = 1; n <= 3; ++n)
        for (const QString& f : Felder)
            s << f + QLatin1Char('_') + QString::number(n);
    return s;
}

void _Etiketten_Dreireihig(mv::db::MemoryDataSet& Ziel, const QList<QVariantMap>& Zeilen, const QStringList& Felder)
{
    // The old fields have to go before new ones are defined; otherwise filling the same table a
    // second time would add them again.
    Ziel.close();
    Ziel.clearFieldDefs();
    for (const QString& f : Etikettenfelder(Felder))
        Ziel.addFieldDef(f, mv::db::FieldType::String, 200);
    Ziel.createDataSet();
    for (qsizetype i = 0; i < Zeilen.size(); i += 3) {
        Ziel.append();
        // The second test stops at the end of the list: five rows give one record with rows 0 to 2
        // and one with rows 3 and 4, whose "_3" fields are never set.
        for (qsizetype n = 0; n < 3 && i + n < Zeilen.size(); ++n)
            for (const QString& f : Felder) {
                const QVariant v = Zeilen[i + n].value(f);
                Ziel.fieldByName(f + QLatin1Char('_') + QString::number(n + 1))
                    .setAsString(v.isNull() ? QString() : v.toString().trimmed());
            }
        Ziel.post();
    }
    Ziel.first();
}

} // namespace kundenauswahl
