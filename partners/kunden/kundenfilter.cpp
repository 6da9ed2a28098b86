/*
 * Turns the values of a customer search panel into an SQL statement with parameters, converts them
 * to and from ini text, and keeps such texts as named filters in the table USERFILTER. A
 * TKundenFilter carries the state: _Suche_Bauen reads it, _Filterdaten_Schreiben makes the text
 * that _Filter_Speichern stores, and _Filterdaten_Lesen rebuilds the state from a text that
 * _Filter_Liste returned. Typed values enter the statement as parameters, while column names and
 * sort parts come from tables in the code. Rows with PERSID 0 are public filters, which only an
 * administrator may change or delete.
 */
#include "partners/kunden/kundenfilter.h"

#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

namespace kundenfilter {

namespace {

// Section names of the ini text. They are part of the filters already stored in the database, so
// renaming one would make its values in old filters read as missing.
const QString kFilter = QStringLiteral("FILTER");
const QString kId = QStringLiteral("ID");
const QString kAufklapp = QStringLiteral("EXPAND_STATUS");
const QString kSortierung = QStringLiteral("FLT_SORTIERUNG_AUSWAHL");

// " like :NAME" with a trailing "%" or " = :NAME", as the joker setting says
void vergleich(const QString& sqlFeld, const QString& name, QString text, QStringList& sql, QVariantMap& werte)
{
    // The conversion has to come first, because the choice below looks for "%" in the converted
    // text.
    if (_dataGlobal)
        text = _dataGlobal->_Joker_Umsetzen(text);
    // "like" is chosen for a text with "%", when there is no _dataGlobal, or when the setting is
    // anything but "N". With "N", "MEI" becomes an exact "= :SUCHNAME"; with another setting it is
    // searched as "MEI%". "%MEI" is searched as "%MEI%" even with "N".
    const bool like = text.contains(QLatin1Char('%'))
                      || !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    if (like) {
        sql << QStringLiteral("and ") + sqlFeld + QStringLiteral(" like :") + name;
        werte.insert(name, text + QLatin1Char('%'));
    } else {
        sql << QStringLiteral("and ") + sqlFeld + QStringLiteral(" = :") + name;
        werte.insert(name, text);
    }
}

// the ABC letters of an item: "and F in (:N1, …)", "and F is null" for
// "Keine Einstufung"; false for anything but single letters A to D
bool abc(const QString& text, const QString& sqlFeld, const QString& name, QStringList& sql, QVariantMap& werte)
{
    // An empty field is valid and means no restriction, so no condition is added.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // Recognised only when it is the whole text. In "A, Keine Einstufung" the split below yields
    // the part "Keine", which is longer than one letter and is refused.
    if (t.compare(QStringLiteral("Keine Einstufung"), Qt::CaseInsensitive) == 0) {
        sql << QStringLiteral("and ") + sqlFeld + QStringLiteral(" is null");
        return true;
    }
    // "a, b+D" gives A, B and D and, for the name ABC, the condition in (:ABC1, :ABC2, :ABC3).
    // "AB" without a separator is one part of two letters and makes the whole input invalid.
    static const QRegularExpression trenner(QStringLiteral("[ ,;.+]"));
    QStringList namen;
    for (const QString& teil : t.split(trenner, Qt::SkipEmptyParts)) {
        const QString b = teil.trimmed().toUpper();
        // Letters accepted before the bad one have already left parameters in werte. _Suche_Bauen
        // then returns false without setting Sql, so the caller must not use the values after a
        // refusal.
        if (b.size() != 1 || b[0] < QLatin1Char('A') || b[0] > QLatin1Char('D'))
            return false;
        const QString n = name + QString::number(namen.size() + 1);
        if (!werte.contains(n)) {
            namen << QLatin1Char(':') + n;
            werte.insert(n, b);
        }
    }
    // A text of separators only, such as ", ;", leaves no letters. The condition is then left out,
    // since "in ()" is not valid SQL.
    if (!namen.isEmpty())
        sql << QStringLiteral("and ") + sqlFeld + QStringLiteral(" in (") + namen.join(QStringLiteral(", "))
                   + QLatin1Char(')');
    return true;
}

// a number behind a lookup; a key that is no number matches nothing
void schluessel(const QString& flt, const QString& id, const QString& sqlFeld, const QString& name,
                QStringList& sql, QVariantMap& werte)
{
    // Both the shown text and the key must be filled. When the user has cleared the text, a key
    // left over from an earlier choice no longer restricts the search.
    if (flt.trimmed().isEmpty() || id.trimmed().isEmpty())
        return;
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    sql << QStringLiteral("and ") + sqlFeld + QStringLiteral(" = :") + name;
    // The condition is added even for an unusable key: "12" searches for 12, "12a" for -1. Leaving
    // it out would show all customers instead of none.
    werte.insert(name, ok ? n : -1);
}

} // namespace

// Saving and loading both walk through this list, so a filter value whose key is missing here is
// neither stored nor restored.
const QStringList& FilterSchluessel()
{
    static const QStringList s = {
        QStringLiteral("FLT_ART"), QStringLiteral("FLT_NAME"), QStringLiteral("FLT_ABC_UNSERE_EINSTUFUNG"),
        QStringLiteral("FLT_ABC_KUNDEN_EINSTUFUNG"), QStringLiteral("FLT_KUNDE_SEIT"), QStringLiteral("FLT_DEBITOR_NR"),
        QStringLiteral("FLT_VERTRETER"), QStringLiteral("FLT_STANDORT_PLZ"), QStringLiteral("FLT_STANDORT_ORT"),
        QStringLiteral("FLT_STANDORT_LAND"), QStringLiteral("FLT_STANDORT_LANDTYP"), QStringLiteral("FLT_ZUSTAENDIG_AV"),
        QStringLiteral("FLT_ZUSTAENDIG_FERTIGUNG"), QStringLiteral("FLT_ZUSTAENDIG_KALKULATION"),
        QStringLiteral("FLT_ZUSTAENDIG_VERKAUF")};
    return s;
}

// The keys behind the lookup fields, kept apart from the shown texts. They are stored in a section
// of their own and, like the filter keys, are lost on saving when not listed.
const QStringList& IdSchluessel()
{
    static const QStringList s = {QStringLiteral("ID_STANDORT_LAND"),         QStringLiteral("ID_STANDORT_LANDTYP"),
                                  QStringLiteral("ID_VERTRETER"),             QStringLiteral("ID_ZUSTAENDIG_AV"),
                                  QStringLiteral("ID_ZUSTAENDIG_FERTIGUNG"), QStringLiteral("ID_ZUSTAENDIG_KALKULATION"),
                                  QStringLiteral("ID_ZUSTAENDIG_VERKAUF")};
    return s;
}

// Pairs of shown text and SQL expression. The second part also serves as the list of permitted
// sort expressions: loading a filter and building the statement both drop whatever is not in it.
const QList<QPair<QString, QString>>& Sortierkriterien()
{
    static const QList<QPair<QString, QString>> s = {
        {QStringLiteral("Kundennummer"), QStringLiteral("K.KUNDENNR")},
        {QStringLiteral("Suchname"), QStringLiteral("K.SUCHNAME")},
        {QStringLiteral("Erfassungsdatum"), QStringLiteral("K.DATUM_ERFASST")}};
    return s;
}

TKundenFilter Vorgabe()
{
    TKundenFilter f;
    f.Filter.insert(QStringLiteral("FLT_ART"), QStringLiteral("0"));
    // Index 1 is "Suchname". Reordering the table above would change the default sorting as well.
    f.Sortierung << Sortierkriterien().at(1);
    return f;
}

// Writes each listed key, including empty ones, so the text has the same entries whatever the user
// filled in. FLT_ART gets "0" when the filter has no entry for it, the same default that reading
// uses.
QString _Filterdaten_Schreiben(const TKundenFilter& Filter)
{
    mv::win::MemIniFile ini;
    for (const QString& s : FilterSchluessel())
        ini.writeString(kFilter, s,
                        s == QLatin1String("FLT_ART") ? Filter.Filter.value(s, QStringLiteral("0")) : Filter.flt(s));
    for (const QString& s : IdSchluessel())
        ini.writeString(kId, s, Filter.id(s));
    for (auto it = Filter.Aufklappstatus.cbegin(); it != Filter.Aufklappstatus.cend(); ++it)
        ini.writeBool(kAufklapp, it.key(), it.value());
    // The shown text is the ini key and the SQL expression its value; _Filterdaten_Lesen depends
    // on this direction.
    for (const auto& s : Filter.Sortierung)
        ini.writeString(kSortierung, s.first, s.second);
    return ini.text();
}

// Rebuilds the filter from the ini text. Missing keys become empty strings, or "0" for FLT_ART, so
// a text from before a key was added, or an empty one, still gives a complete filter.
TKundenFilter _Filterdaten_Lesen(const QString& Text, const QStringList& Elementnamen)
{
    mv::win::MemIniFile ini;
    ini.setText(Text);
    TKundenFilter f;
    for (const QString& s : IdSchluessel())
        f.Id.insert(s, ini.readString(kId, s, QString()));
    for (const QString& s : FilterSchluessel())
        f.Filter.insert(s, ini.readString(kFilter, s, s == QLatin1String("FLT_ART") ? QStringLiteral("0") : QString()));
    // Only elements the panel names in Elementnamen are taken over, and in the panel's own
    // spelling. A lookup by the exact name then works even if the stored text differs in upper and
    // lower case.
    for (const QString& name : ini.sectionKeys(kAufklapp)) {
        for (const QString& bekannt : Elementnamen) {
            if (bekannt.compare(name, Qt::CaseInsensitive) == 0)
                f.Aufklappstatus.insert(bekannt, ini.readBool(kAufklapp, name, false));
        }
    }
    // The stored SQL expression is matched against the permitted ones and replaced by the table's
    // spelling; an unknown one is skipped. The shown text is kept as it was stored.
    for (const QString& anzeige : ini.sectionKeys(kSortierung)) {
        const QString sql = ini.readString(kSortierung, anzeige, QString()).trimmed();
        for (const auto& k : Sortierkriterien()) {
            if (k.second.compare(sql, Qt::CaseInsensitive) == 0) {
                f.Sortierung << qMakePair(anzeige, k.second);
                break;
            }
        }
    }
    return f;
}

// Collects the conditions in sql and their values in Werte, and joins the lines only at the end.
// On false, Sql is untouched and Meldung names the field with the wrong input; the ABC letters are
// the only input that stops the search.
bool _Suche_Bauen(const TKundenFilter& Filter, QString& Sql, QVariantMap& Werte, QString& Meldung)
{
    // The fixed first condition lets each further part begin with "and". It also leaves out
    // customers whose number is empty or NULL.
    QStringList sql = {QStringLiteral("Select K.* from Kunden K "), QStringLiteral("where K.KUNDENNR <> ''")};
    Werte.clear();
    Meldung.clear();

    // "1" means customers, including rows without an Art, and "2" prospects. Any other value, such
    // as the default "0", adds no condition and finds both.
    const QString art = Filter.flt(QStringLiteral("FLT_ART")).trimmed();
    if (art == QLatin1String("1"))
        sql << QStringLiteral("and ((K.Art = 'Kunde') or (K.Art is null))");
    else if (art == QLatin1String("2"))
        sql << QStringLiteral("and K.Art = 'Interessent'");

    // The name is the stem of the numbered parameters. The stems must differ, so that ABC1 and
    // ABC_KUNDE1 can stand side by side in Werte; titel appears only in the message.
    const struct {
        const char* flt;
        const char* feld;
        const char* name;
        const char* titel;
    } abcItems[] = {
        {"FLT_ABC_KUNDEN_EINSTUFUNG", "K.ABC", "ABC", "Einstufung des Kunden"},
        {"FLT_ABC_UNSERE_EINSTUFUNG", "K.ABC_KUNDE", "ABC_KUNDE", "Unsere Einstufung des Kunden"},
    };
    for (const auto& a : abcItems) {
        if (!abc(Filter.flt(QLatin1String(a.flt)), QLatin1String(a.feld), QLatin1String(a.name), sql, Werte)) {
            Meldung = QStringLiteral("Die Eingabe der ABC-Werte im Feld \"ABC -> ") + QLatin1String(a.titel)
                      + QStringLiteral("\" ist nicht korrekt.");
            return false;
        }
    }

    // Column and input are both put in upper case, which makes the search independent of the
    // spelling. The town below is handled the same way, the postcode is compared as typed.
    const QString name = Filter.flt(QStringLiteral("FLT_NAME")).trimmed();
    if (!name.isEmpty())
        vergleich(QStringLiteral("Upper(K.Suchname)"), QStringLiteral("SUCHNAME"), name.toUpper(), sql, Werte);

    const QString seit = Filter.flt(QStringLiteral("FLT_KUNDE_SEIT")).trimmed();
    if (!seit.isEmpty()) {
        // Accepts the German form first, then ISO: "01.03.2020" and "2020-03-01" mean the same
        // day. A text that is neither adds no condition. Midnight as the time makes ">=" include
        // the whole first day.
        QDate d = QDate::fromString(seit, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(seit, Qt::ISODate);
        if (d.isValid()) {
            sql << QStringLiteral("and K.Datum_Kunde >= :DATUM_KUNDE");
            Werte.insert(QStringLiteral("DATUM_KUNDE"), QDateTime(d, QTime(0, 0)));
        }
    }

    const QString debitor = Filter.flt(QStringLiteral("FLT_DEBITOR_NR")).trimmed();
    if (!debitor.isEmpty()) {
        sql << QStringLiteral("and K.DEBITORNR = :DEBITORNR");
        Werte.insert(QStringLiteral("DEBITORNR"), debitor);
    }

    const QString plz = Filter.flt(QStringLiteral("FLT_STANDORT_PLZ")).trimmed();
    if (!plz.isEmpty())
        vergleich(QStringLiteral("K.PLZ"), QStringLiteral("PLZ"), plz, sql, Werte);
    const QString ort = Filter.flt(QStringLiteral("FLT_STANDORT_ORT")).trimmed();
    if (!ort.isEmpty())
        vergleich(QStringLiteral("Upper(K.ORT)"), QStringLiteral("ORT"), ort.toUpper(), sql, Werte);

    // Needs text and key like the lookups further down, but the country key is a text code.
    // Through schluessel it would turn into -1 and find nothing.
    if (!Filter.flt(QStringLiteral("FLT_STANDORT_LAND")).trimmed().isEmpty()
        && !Filter.id(QStringLiteral("ID_STANDORT_LAND")).trimmed().isEmpty()) {
        sql << QStringLiteral("and K.LAND = :LAND");
        Werte.insert(QStringLiteral("LAND"), Filter.id(QStringLiteral("ID_STANDORT_LAND")).trimmed());
    }
    // Searches by the shown type name, not by its key. The inner select stands after "=", so it
    // may return at most one row for a TYP.
    const QString landtyp = Filter.flt(QStringLiteral("FLT_STANDORT_LANDTYP")).trimmed();
    if (!landtyp.isEmpty()) {
        sql << QStringLiteral("and K.LAND in (Select KENNZEICH From LAND Where LANDTYPNR = "
                              "(Select NUMMER From LANDTYP Where TYP = :LANDTYP))");
        Werte.insert(QStringLiteral("LANDTYP"), landtyp);
    }

    // The parameter names have to be unique across the whole statement, because Werte holds one
    // value per name. Filter key and column may differ, as with ZUSTAENDIG_KALKULATION and
    // K.ZUSTAENDIG_KALK.
    const struct {
        const char* flt;
        const char* id;
        const char* feld;
        const char* name;
    } schluesselItems[] = {
        {"FLT_VERTRETER", "ID_VERTRETER", "K.VERTRETERNR", "VERTRETERNR"},
        {"FLT_ZUSTAENDIG_AV", "ID_ZUSTAENDIG_AV", "K.ZUSTAENDIG_AV", "ZUSTAENDIG_AV"},
        {"FLT_ZUSTAENDIG_FERTIGUNG", "ID_ZUSTAENDIG_FERTIGUNG", "K.ZUSTAENDIG_FERTIGUNG", "ZUSTAENDIG_FERTIGUNG"},
        {"FLT_ZUSTAENDIG_KALKULATION", "ID_ZUSTAENDIG_KALKULATION", "K.ZUSTAENDIG_KALK", "ZUSTAENDIG_KALK"},
        {"FLT_ZUSTAENDIG_VERKAUF", "ID_ZUSTAENDIG_VERKAUF", "K.ZUSTAENDIG_VERKAUF", "ZUSTAENDIG_VERKAUF"},
    };
    for (const auto& s : schluesselItems)
        schluessel(Filter.flt(QLatin1String(s.flt)), Filter.id(QLatin1String(s.id)), QLatin1String(s.feld),
                   QLatin1String(s.name), sql, Werte);

    // only the panel's own sort parts reach the statement
    QStringList ordnung;
    // The outer loop runs over the user's choice, so its order decides the sort priority.
    // "k.suchname", "K.SUCHNAME" and "K.NAME" together give only K.SUCHNAME: the repeat is dropped
    // and the last one is not in the table.
    for (const auto& s : Filter.Sortierung) {
        for (const auto& k : Sortierkriterien()) {
            if (k.second.compare(s.second.trimmed(), Qt::CaseInsensitive) == 0 && !ordnung.contains(k.second))
                ordnung << k.second;
        }
    }
    if (!ordnung.isEmpty())
        sql << QStringLiteral("order by ") + ordnung.join(QStringLiteral(", "));
    Sql = sql.join(QLatin1Char('\n'));
    return true;
}

} // namespace kundenfilter

// --- saved filters ----------------------------------------------------------------------------

namespace {
QString oeffentlichNichtAenderbar()
{
    return QStringLiteral("Öffentliche Filter können nicht geändert werden.");
}
} // namespace

// Reads the person's own filters and the public ones in a new transaction. An exception turns into
// an error result, so the caller never receives a list that was only partly read.
TErgebnis<QList<TGespeicherterFilter>> TKundenFilterSpeicher::_Filter_Liste(int PersId)
{
    QList<TGespeicherterFilter> liste;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // PERSID descending puts the person's own filters before the public ones with 0, each
        // group sorted by name. FILTERBOXNAME limits the result to the filters of this panel.
        auto q = abfrage(m_ta,
                         QStringLiteral("SELECT * from USERFILTER where (PERSID =:PERSID or PERSID = 0) AND "
                                        "FILTERBOXNAME =:FILTERBOXNAME ORDER BY PERSID desc, FILTERNAME"),
                         {{QStringLiteral("PERSID"), PersId}, {QStringLiteral("FILTERBOXNAME"), kundenfilter::Filterbox}});
        q->open();
        for (; !q->eof(); q->next()) {
            TGespeicherterFilter f;
            f.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            f.PersId = q->fieldByName(QStringLiteral("PERSID")).asInteger();
            f.Filtername = q->fieldByName(QStringLiteral("FILTERNAME")).asString();
            f.Beschreibung = q->fieldByName(QStringLiteral("BESCHREIBUNG")).asString();
            f.Filterdaten = q->fieldByName(QStringLiteral("FILTERDATEN")).asString();
            f.Erstellt = q->fieldByName(QStringLiteral("ERSTELLT_AM")).asDateTime();
            f.Filtertyp = q->fieldByName(QStringLiteral("FILTERTYP")).asString();
            liste << f;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der gespeicherten Filter."), e);
    }
    return liste;
}

// Inserts a filter when Nummer is 0 or less, otherwise updates that row, and returns its number. A
// blank name ends the call as cancelled before the database is touched.
TErgebnis<int> TKundenFilterSpeicher::_Filter_Speichern(int Nummer, const QString& Filtername,
                                                        const QString& Beschreibung, int PersId,
                                                        const QString& Filterdaten, bool Administrator)
{
    if (Filtername.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    // Working copies that the lambda changes by reference: nummer receives the new row's number
    // for the return value, besitzer the owner that is really written.
    int nummer = Nummer;
    int besitzer = PersId;
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Fehler beim Speichern des Filters."), [&] {
            if (nummer > 0) {
                const QVariant alt = wert(m_ta, QStringLiteral("select PERSID from USERFILTER where NUMMER = :NUMMER"),
                                          {{QStringLiteral("NUMMER"), nummer}});
                // The row was deleted in the meantime. Leaving here prevents an update that would
                // find no row.
                if (!alt.isValid())
                    throw mv::db::Abort();
                // a public filter stays public and is changed only by the administrator
                if (alt.toInt() == 0) {
                    if (!Administrator)
                        throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(oeffentlichNichtAenderbar())};
                    // The owner passed in is overridden; otherwise an administrator saving a
                    // public filter would turn it into a personal one.
                    besitzer = 0;
                }
            } else if (besitzer == 0 && !Administrator) {
                // A new filter for person 0 would be public from the start, so it needs the same
                // right as changing one.
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(oeffentlichNichtAenderbar())};
            }
            // FILTERTYP is derived from the owner, so both always match in the stored row.
            // ERSTELLT_AM is set on an update too and therefore holds the time of the last save.
            QVariantMap w = {{QStringLiteral("FILTERNAME"), Filtername.trimmed()},
                             {QStringLiteral("BESCHREIBUNG"), Beschreibung},
                             {QStringLiteral("PERSID"), besitzer},
                             {QStringLiteral("ERSTELLT_AM"), QDateTime::currentDateTime()},
                             {QStringLiteral("FILTERDATEN"), Filterdaten},
                             {QStringLiteral("FILTERTYP"), besitzer > 0 ? QString() : QStringLiteral("Öffentlich")}};
            if (nummer <= 0) {
                // The number comes from a generator, so two users saving at once get different
                // ones. Generators are not rolled back, so a failed insert leaves a gap.
                nummer = wert(m_ta, QStringLiteral("select gen_id(GEN_USERFILTER, 1) from RDB$DATABASE")).toInt();
                // These two values are added only here. The update names its row by NUMMER and
                // does not touch FILTERBOXNAME, so it has no parameter for it.
                w.insert(QStringLiteral("NUMMER"), nummer);
                w.insert(QStringLiteral("FILTERBOXNAME"), kundenfilter::Filterbox);
                ausfuehren(m_ta,
                           QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, FILTERDATEN, "
                                          "ERSTELLT_AM, FILTERBOXNAME, FILTERTYP) values (:NUMMER, :PERSID, :FILTERNAME, "
                                          ":BESCHREIBUNG, :FILTERDATEN, :ERSTELLT_AM, :FILTERBOXNAME, :FILTERTYP)"),
                           w);
            } else {
                w.insert(QStringLiteral("NUMMER"), nummer);
                ausfuehren(m_ta,
                           QStringLiteral("update USERFILTER set PERSID = :PERSID, FILTERNAME = :FILTERNAME, "
                                          "BESCHREIBUNG = :BESCHREIBUNG, FILTERDATEN = :FILTERDATEN, ERSTELLT_AM = "
                                          ":ERSTELLT_AM, FILTERTYP = :FILTERTYP where NUMMER = :NUMMER"),
                           w);
            }
        });
    if (!ok)
        return ok;
    return nummer;
}

// Works in two calls: without Bestaetigt it only checks that the filter exists and returns the
// question, with Bestaetigt it deletes. A number of 0 or less means nothing is selected and counts
// as cancelled.
TErgebnis<> TKundenFilterSpeicher::_Filter_Loeschen(int Nummer, bool Administrator, bool Bestaetigt)
{
    if (Nummer <= 0)
        return TErgebnis<>::Abgebrochen();
    // the row gone meanwhile: nothing to ask and nothing to delete
    auto besitzerLesen = [&] {
        // Used by both calls inside their transactions. It returns the owner, 0 for a public
        // filter, and leaves by exception when there is no row.
        const QVariant besitzer = wert(m_ta, QStringLiteral("select PERSID from USERFILTER where NUMMER = :NUMMER"),
                                       {{QStringLiteral("NUMMER"), Nummer}});
        if (!besitzer.isValid())
            throw mv::db::Abort();
        return besitzer.toInt();
    };
    if (!Bestaetigt) {
        const TErgebnis<> vorhanden = _Transaktion_Ausfuehren(
            gebunden(m_ta), QStringLiteral("Fehler beim Löschen des Filters."), [&] { besitzerLesen(); });
        if (!vorhanden)
            return vorhanden;
        return TErgebnis<>::Rueckfrage(QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?"));
    }
    // The owner is read again, because the row may have changed or disappeared while the question
    // was open; the answer from the first call is not relied on.
    return _Transaktion_Ausfuehren(gebunden(m_ta), QStringLiteral("Fehler beim Löschen des Filters."), [&] {
        if (besitzerLesen() == 0 && !Administrator)
            throw TErgebnisAbbruch{
                TErgebnis<>::Abgelehnt(QStringLiteral("Öffentliche Filter können nicht gelöscht werden."))};
        // No deleted row means someone else was faster. The exception keeps this from being
        // reported as a successful deletion.
        if (ausfuehren(m_ta, QStringLiteral("delete from USERFILTER where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Nummer}})
            == 0)
            throw mv::db::Abort();
    });
}
