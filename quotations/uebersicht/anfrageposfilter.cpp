/*
 * Turns the filter criteria of an enquiry position list into a parameterised SQL statement and
 * keeps them as INI text in USERFILTER. Criteria come from the presets or from stored text.
 * Positionen reads them through flt and datum, so a missing key acts like its default.
 * Filterschluessel drives both writing and reading of the text, while Sortierung_Bekannt decides
 * which sort parts may enter the SQL. Speicher handles that text as an opaque string: it lists,
 * saves and deletes rows on the transaction it was given, and the two changing methods ask
 * Darf_Aendern before they write.
 */
#include "quotations/uebersicht/anfrageposfilter.h"

#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/win/inifile.h"

namespace anfrageposfilter {

namespace {

// The section names are part of the stored text, written by Filterdaten_Schreiben and looked up by
// Filterdaten_Lesen. With a changed name, rows already saved would fall back to the defaults.
const QString kAnfFilter = QStringLiteral("FILTER");
const QString kAnfAufklapp = QStringLiteral("EXPAND_STATUS");
const QString kAnfSortierung = QStringLiteral("FLT_SORTIERUNG_AUSWAHL");
// Used both to parse the date criteria in Kriterien::datum and to print the date in Hinweis, so a
// change here also alters which stored dates can be read.
const QString kAnfDatumsformat = QStringLiteral("dd.MM.yyyy");

// Cuts a trailing direction in any case, so "P.AbgabeTermin DESC" gives "P.AbgabeTermin". Trimming
// comes first because the pattern is anchored to the end of the text.
QString feldOhneRichtung(const QString& sql)
{
    static const QRegularExpression richtung(QStringLiteral("\\s+(asc|desc)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return sql.trimmed().remove(richtung);
}

} // namespace

// The default replaces only a key that is absent. A key present with an empty value stays empty,
// which for "FLT_ANGEBOT_KALKULIERT" has the same effect in Positionen as "Egal".
QString Kriterien::flt(const QString& Schluessel) const
{
    return Filter.value(Schluessel, Vorgabewert(Schluessel)).trimmed();
}

// Empty or unparsable text gives an invalid QDate, and Positionen then leaves out that end of the
// range.
QDate Kriterien::datum(const QString& Schluessel) const
{
    return QDate::fromString(flt(Schluessel), kAnfDatumsformat);
}

// A key must stand in this list to be saved and loaded at all; one used only in Positionen would
// be lost on the way through FILTERDATEN.
const QStringList& Filterschluessel()
{
    static const QStringList s{
        QStringLiteral("FLT_KUNDEN_NR"),          QStringLiteral("FLT_KUNDEN_ANFRAGE_NR"),
        QStringLiteral("FLT_PROJEKT_NR"),         QStringLiteral("FLT_ANGEBOT_NR"),
        QStringLiteral("FLT_ANGEBOT_ANGEBOTEN"),  QStringLiteral("FLT_ANGEBOT_KALKULIERT"),
        QStringLiteral("FLT_ANGEBOT_DATUM_VON"),  QStringLiteral("FLT_ANGEBOT_DATUM_BIS"),
        QStringLiteral("FLT_ABGABE_DATUM_VON"),   QStringLiteral("FLT_ABGABE_DATUM_BIS"),
        QStringLiteral("FLT_BESTAETIGT_DATUM_VON"), QStringLiteral("FLT_BESTAETIGT_DATUM_BIS"),
        QStringLiteral("FLT_ANGEBOT_BESTAETIGT"), QStringLiteral("FLT_ZUSTAENDIG")};
    return s;
}

// "Egal" matches neither choice tested in Positionen and so adds no condition, whereas "Nein" does
// restrict the list to unconfirmed enquiries.
QString Vorgabewert(const QString& Schluessel)
{
    if (Schluessel == QLatin1String("FLT_ANGEBOT_ANGEBOTEN") || Schluessel == QLatin1String("FLT_ANGEBOT_KALKULIERT"))
        return QStringLiteral("Egal");
    if (Schluessel == QLatin1String("FLT_ANGEBOT_BESTAETIGT"))
        return QStringLiteral("Nein");
    return QString();
}

// K.AnfrageDatum is listed twice on purpose: the first entry carries its direction as offered in
// Sortierkriterien, and the bare one lets "K.AnfrageDatum desc" pass, since that is compared after
// its direction is cut off.
const QStringList& Feldnamen()
{
    static const QStringList f{QStringLiteral("K.AnfrageDatum asc"), QStringLiteral("P.AbgabeTermin"),
                               QStringLiteral("K.Anfragebestaetigung"), QStringLiteral("K.Zustaendig"),
                               QStringLiteral("K.KundenNr"), QStringLiteral("S.Suchname"),
                               QStringLiteral("K.AnfrageDatum")};
    return f;
}

// Each SQL part here has to satisfy Sortierung_Bekannt; otherwise the criterion could be chosen
// but would be dropped by Filterdaten_Lesen and Positionen.
const QList<QPair<QString, QString>>& Sortierkriterien()
{
    static const QList<QPair<QString, QString>> k{
        {QStringLiteral("Anfrage-Datum"), QStringLiteral("K.AnfrageDatum asc")},
        {QStringLiteral("Abgabe-Datum"), QStringLiteral("P.AbgabeTermin")},
        {QStringLiteral("bestätigt"), QStringLiteral("K.Anfragebestaetigung")},
        {QStringLiteral("zuständig"), QStringLiteral("K.Zustaendig")},
        {QStringLiteral("Kd-Nr."), QStringLiteral("K.KundenNr")},
        {QStringLiteral("Kunde"), QStringLiteral("S.Suchname")}};
    return k;
}

QList<QPair<QString, QString>> Vorgabe_Sortierung()
{
    return {{QStringLiteral("Abgabe-Datum"), QStringLiteral("P.AbgabeTermin asc")}};
}

// Compares both the whole trimmed text and the text without direction, ignoring case.
// "p.abgabetermin desc" is accepted through the second comparison, "K.AnfrageDatum asc" already
// through the first; empty text matches nothing.
bool Sortierung_Bekannt(const QString& Sql)
{
    const QString feld = feldOhneRichtung(Sql);
    for (const QString& f : Feldnamen())
        if (f.compare(Sql.trimmed(), Qt::CaseInsensitive) == 0 || f.compare(feld, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every key is filled in explicitly, while AnfrageVon and AnfrageBis stay invalid dates and
// therefore do not limit the list.
Kriterien Aufgehoben()
{
    Kriterien k;
    for (const QString& s : Filterschluessel())
        k.Filter.insert(s, Vorgabewert(s));
    k.Sortierung = Vorgabe_Sortierung();
    return k;
}

Kriterien Anfangswerte()
{
    Kriterien k = Aufgehoben();
    // Inserting into a QMap replaces the "Egal" that Aufgehoben has just set for the key.
    k.Filter.insert(QStringLiteral("FLT_ANGEBOT_ANGEBOTEN"), QStringLiteral("Nicht angeboten"));
    k.Filter.insert(QStringLiteral("FLT_ANGEBOT_KALKULIERT"), QStringLiteral("Nicht kalkuliert"));
    return k;
}

// Keys missing from the criteria are written with their default, so the text holds the full key
// set. Values go out untrimmed; flt trims them when they are used.
QString Filterdaten_Schreiben(const Kriterien& K)
{
    mv::win::MemIniFile ini;
    for (const QString& s : Filterschluessel())
        ini.writeString(kAnfFilter, s, K.Filter.value(s, Vorgabewert(s)));
    for (auto it = K.Aufklappstatus.cbegin(); it != K.Aufklappstatus.cend(); ++it)
        ini.writeBool(kAnfAufklapp, it.key(), it.value());
    for (const auto& s : K.Sortierung)
        ini.writeString(kAnfSortierung, s.first, s.second);
    return ini.text();
}

// Sortierung gets no preset: text without a usable sort line leaves it empty, and Positionen then
// writes no "order by".
Kriterien Filterdaten_Lesen(const QString& Text, const QStringList& Elementnamen)
{
    mv::win::MemIniFile ini;
    ini.setText(Text);
    Kriterien k;
    for (const QString& s : Filterschluessel())
        k.Filter.insert(s, ini.readString(kAnfFilter, s, Vorgabewert(s)));
    // Names are matched without regard to case but stored in the spelling of Elementnamen, so that
    // lookups by the item's own name succeed. States of items not in that list are dropped.
    for (const QString& name : ini.sectionKeys(kAnfAufklapp))
        for (const QString& bekannt : Elementnamen)
            if (bekannt.compare(name, Qt::CaseInsensitive) == 0)
                k.Aufklappstatus.insert(bekannt, ini.readBool(kAnfAufklapp, name, false));
    // The display text is the INI key and the SQL part its value. The order in which the keys are
    // returned becomes the sort priority.
    for (const QString& anzeige : ini.sectionKeys(kAnfSortierung)) {
        const QString sql = ini.readString(kAnfSortierung, anzeige, QString()).trimmed();
        if (Sortierung_Bekannt(sql))
            k.Sortierung << qMakePair(anzeige, sql);
    }
    return k;
}

// Builds the statement and its values side by side: a condition is added only for a criterion that
// is set, and its value goes into Werte under the placeholder's name.
Abfrage Positionen(const Kriterien& K)
{
    Abfrage a;
    // The joins are outer joins, so a position without quotation, unit or customer still appears;
    // one with several quotation positions appears once for each. Without a quotation, ANGEBOTNR
    // is null, the comparison is not true and the label is ''; quotation 4711, position 2 gives
    // "4711/2". The closing "where P.NUMMER > 0" lets every later condition start with "and".
    QStringList sql{QStringLiteral("select P.*, K.KUNDANFRAGENR, K.KUNDENNR, K.ANFRAGEDATUM,"),
                    QStringLiteral("K.ZUSTAENDIG, M.MENG_EINH, S.SUCHNAME, K.ANFRAGEBESTAETIGUNG,"),
                    QStringLiteral("A.ANGEBOTNR as ANGEBOTNR, A.POS as ANGEBOTPOS,"),
                    QStringLiteral("case when A.ANGEBOTNR >= 1 then A.ANGEBOTNR || '/' || A.POS else '' end as "
                                   "BERANGEBOTNRPOS"),
                    QStringLiteral("from KUNDANFRAGEPOS P"),
                    QStringLiteral("left outer join MENGEINH M on (P.MEHNR = M.NUMMER)"),
                    QStringLiteral("left outer join KUNDANFRAGEKOPF K on (P.ANFRAGENR = K.NUMMER)"),
                    QStringLiteral("left outer join KUNDEN S on (K.KUNDENNR = S.KUNDENNR)"),
                    QStringLiteral("left outer join ANGEBOTPOS A on ((A.ANFRAGENR = P.ANFRAGENR)"),
                    QStringLiteral("and (A.ANFRAGEPOS = P.ANFRAGEPOS))"),
                    QStringLiteral("where P.NUMMER > 0")};
    // The name is given without the colon and must be unique within one statement, because a
    // second insert under the same name would replace the first value.
    const auto binden = [&](const QString& bedingung, const QString& name, const QVariant& wert) {
        sql << bedingung;
        a.Werte.insert(name, wert);
    };
    // a date range: from the start of the first day to the end of the last
    const auto bereich = [&](const QString& feld, const QString& name, const QDate& von, const QDate& bis) {
        // Each end is optional. For K.ANFRAGEDATUM and the name ANGEBOTSDATUM this gives "and
        // K.ANFRAGEDATUM >= :ANGEBOTSDATUM_VON".
        if (von.isValid())
            binden(QStringLiteral("and %1 >= :%2_VON").arg(feld, name), name + QStringLiteral("_VON"),
                   QDateTime(von, QTime(0, 0)));
        // The upper end is exclusive at midnight of the following day. With both ends on the 5th,
        // the range runs from the 5th 00:00 to just before the 6th 00:00, so a time of 23:59 on
        // the 5th is included.
        if (bis.isValid())
            binden(QStringLiteral("and %1 < :%2_BIS").arg(feld, name), name + QStringLiteral("_BIS"),
                   QDateTime(bis.addDays(1), QTime(0, 0)));
    };
    if (const QString v = K.flt(QStringLiteral("FLT_KUNDEN_NR")); !v.isEmpty())
        binden(QStringLiteral("and K.KUNDENNR = :KUNDENNR"), QStringLiteral("KUNDENNR"), v);
    // The entry is used as the pattern itself: without "%" or "_" it has to fit the whole number,
    // and "%12%" finds it anywhere.
    if (const QString v = K.flt(QStringLiteral("FLT_KUNDEN_ANFRAGE_NR")); !v.isEmpty())
        binden(QStringLiteral("and K.KUNDANFRAGENR like :KUNDANFRAGENR"), QStringLiteral("KUNDANFRAGENR"), v);
    if (const QString v = K.flt(QStringLiteral("FLT_PROJEKT_NR")); !v.isEmpty())
        binden(QStringLiteral("and K.PROJEKTNR like :PROJEKTNR"), QStringLiteral("PROJEKTNR"), v);
    // Bound as an integer, not as text. The condition sits on the outer-joined table, so positions
    // without a quotation drop out, and together with "Nicht angeboten" no row is left.
    if (const QString v = K.flt(QStringLiteral("FLT_ANGEBOT_NR")); !v.isEmpty()) {
        bool zahl = false;
        const qint64 nr = v.toLongLong(&zahl);
        if (zahl)
            binden(QStringLiteral("and A.ANGEBOTNR = :ANGEBOTNR"), QStringLiteral("ANGEBOTNR"), nr);
        else
            sql << QStringLiteral("and 1 = 0");  // no quotation has such a number
    }
    // Upper-casing makes the test independent of the stored spelling. Rows whose KALKULIERT is
    // null match neither "J" nor "N" and show up only when no condition is added.
    const QString kalkuliert = K.flt(QStringLiteral("FLT_ANGEBOT_KALKULIERT")).toUpper();
    if (kalkuliert == QLatin1String("KALKULIERT"))
        binden(QStringLiteral("and P.KALKULIERT = :KALKULIERT"), QStringLiteral("KALKULIERT"), QStringLiteral("J"));
    else if (kalkuliert == QLatin1String("NICHT KALKULIERT"))
        binden(QStringLiteral("and P.KALKULIERT = :KALKULIERT"), QStringLiteral("KALKULIERT"), QStringLiteral("N"));
    // A null ANGEBOTNR here means that the outer join found no quotation position.
    const QString angeboten = K.flt(QStringLiteral("FLT_ANGEBOT_ANGEBOTEN")).toUpper();
    if (angeboten == QLatin1String("ANGEBOTEN"))
        sql << QStringLiteral("and A.ANGEBOTNR is not null");
    else if (angeboten == QLatin1String("NICHT ANGEBOTEN"))
        sql << QStringLiteral("and A.ANGEBOTNR is null");
    // Despite the key and placeholder names, this range applies to the enquiry date in the enquiry
    // head.
    bereich(QStringLiteral("K.ANFRAGEDATUM"), QStringLiteral("ANGEBOTSDATUM"), K.datum(QStringLiteral("FLT_ANGEBOT_DATUM_VON")),
            K.datum(QStringLiteral("FLT_ANGEBOT_DATUM_BIS")));
    bereich(QStringLiteral("P.ABGABETERMIN"), QStringLiteral("ABGABE"), K.datum(QStringLiteral("FLT_ABGABE_DATUM_VON")),
            K.datum(QStringLiteral("FLT_ABGABE_DATUM_BIS")));
    // These two dates come straight from the struct, not from Filter, so they have no effect after
    // Filterdaten_Lesen unless the caller sets them.
    bereich(QStringLiteral("K.ERFASSDATUM"), QStringLiteral("ANFRAGE"), K.AnfrageVon, K.AnfrageBis);
    // Any value other than "Ja" limits the list to unconfirmed enquiries and ignores the
    // confirmation dates. With "Ja", only the dates restrict: if neither is valid, no condition is
    // added.
    if (K.flt(QStringLiteral("FLT_ANGEBOT_BESTAETIGT")).toUpper() != QLatin1String("JA"))
        sql << QStringLiteral("and K.ANFRAGEBESTAETIGUNG is null");
    else
        bereich(QStringLiteral("K.ANFRAGEBESTAETIGUNG"), QStringLiteral("BESTAETIGT"),
                K.datum(QStringLiteral("FLT_BESTAETIGT_DATUM_VON")), K.datum(QStringLiteral("FLT_BESTAETIGT_DATUM_BIS")));
    if (const QString v = K.flt(QStringLiteral("FLT_ZUSTAENDIG")); !v.isEmpty())
        binden(QStringLiteral("and K.ZUSTAENDIG = :ZUSTAENDIG"), QStringLiteral("ZUSTAENDIG"), v);
    // Column names cannot be bound as parameters, so the sort parts enter the SQL as text. They
    // are checked again here because Sortierung is a public field that can be filled without
    // Filterdaten_Lesen.
    QStringList ordnung;
    for (const auto& s : K.Sortierung)
        if (Sortierung_Bekannt(s.second))
            ordnung << s.second.trimmed();
    if (!ordnung.isEmpty())
        sql << QStringLiteral("order by ") + ordnung.join(QStringLiteral(", "));
    a.Sql = sql.join(QLatin1Char('\n'));
    return a;
}

QString Hinweis(const Gespeichert& F)
{
    QString beschreibung = F.Beschreibung;
    // Keeps the description on one line of the hint. The pair "\r\n" has to go first, or replacing
    // "\n" alone would leave a stray "\r".
    beschreibung.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringList{F.Filtername, beschreibung,
                       QStringLiteral("Filter erstellt / geändert am: ") + F.Erstellt.date().toString(kAnfDatumsformat),
                       F.Oeffentlich() ? QStringLiteral("(Öffentlicher Filter)") : QStringLiteral("(Privater Filter)")}
        .join(QLatin1Char('\n'));
}

// Speichern and Loeschen pass an object in which only PersId is set, so a rule that looks at
// further fields would need them loaded there first.
bool Darf_Aendern(const Gespeichert& F, int Benutzer)
{
    return !F.Oeffentlich() || Benutzer == 0;
}

// --- saved filters ----------------------------------------------------------------------------

TErgebnis<QList<Gespeichert>> Speicher::Liste(int Benutzer)
{
    QList<Gespeichert> liste;
    // The guard is created inside the try block, so a failure to start the transaction is also
    // returned as Fehler instead of leaving the method.
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(m_ta), TransaktionsBeginn::Neu);
        // Descending PERSID puts the rows of a user such as 7 before the public ones with 0.
        // FILTERBOXNAME keeps out filters saved for other filter boxes.
        auto q = datenzugriff::abfrage(
            m_ta,
            QStringLiteral("SELECT * from USERFILTER where (PERSID =:PERSID or PERSID = 0) AND "
                           "FILTERBOXNAME =:FILTERBOXNAME ORDER BY PERSID desc, FILTERNAME"),
            {{QStringLiteral("PERSID"), Benutzer}, {QStringLiteral("FILTERBOXNAME"), Filterbox}});
        q->open();
        for (; !q->eof(); q->next()) {
            Gespeichert f;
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
        // Reached only after all rows are read; an exception before it skips the commit and ends
        // in the catch block.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der gespeicherten Filter."), e);
    }
    return liste;
}

TErgebnis<int> Speicher::Speichern(int Nummer, const QString& Filtername, const QString& Beschreibung, int PersId,
                                   const QString& Filterdaten, int Benutzer)
{
    // A blank name ends the call before any transaction is started.
    if (Filtername.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    // A working copy, captured by reference, so that a number drawn inside the lambda is available
    // for the return value.
    int nummer = Nummer;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        datenzugriff::gebunden(m_ta), QStringLiteral("Fehler beim Speichern des Filters."), [&] {
            // For a new filter the requested owner is checked, which means that only user 0 can
            // create a public one. For an existing filter the stored owner takes its place below.
            Gespeichert alt;
            alt.PersId = PersId;
            if (nummer > 0) {
                const QVariant besitzer = datenzugriff::wert(
                    m_ta, QStringLiteral("select PERSID from USERFILTER where NUMMER = :NUMMER"),
                    {{QStringLiteral("NUMMER"), nummer}});
                // No owner found means the row is gone. The Abort leaves the lambda before
                // anything is written.
                if (!besitzer.isValid())
                    throw mv::db::Abort();
                alt.PersId = besitzer.toInt();
            }
            // The exception carries the finished refusal out of the lambda, ahead of the insert or
            // update.
            if (!Darf_Aendern(alt, Benutzer))
                throw TErgebnisAbbruch{
                    TErgebnis<>::Abgelehnt(QStringLiteral("Öffentliche Filter können nicht geändert werden."))};
            // These values serve both statements. The name is cut to 200 characters, FILTERTYP
            // follows from the owner, and ERSTELLT_AM is set anew on a change too, which is why
            // Hinweis speaks of created or changed.
            QVariantMap w = {{QStringLiteral("FILTERNAME"), Filtername.trimmed().left(200)},
                             {QStringLiteral("BESCHREIBUNG"), Beschreibung},
                             {QStringLiteral("PERSID"), PersId},
                             {QStringLiteral("ERSTELLT_AM"), QDateTime::currentDateTime()},
                             {QStringLiteral("FILTERDATEN"), Filterdaten},
                             {QStringLiteral("FILTERTYP"), PersId == 0 ? QStringLiteral("Öffentlich") : QString()}};
            if (nummer <= 0) {
                // The generator is drawn before the insert so the number can be returned. Firebird
                // generators are not rolled back, so a failed insert leaves a gap in the numbers.
                nummer = datenzugriff::wert(m_ta, QStringLiteral("select gen_id(GEN_USERFILTER, 1) from RDB$DATABASE"))
                             .toInt();
                w.insert(QStringLiteral("NUMMER"), nummer);
                w.insert(QStringLiteral("FILTERBOXNAME"), Filterbox);
                datenzugriff::ausfuehren(
                    m_ta,
                    QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, FILTERDATEN, "
                                   "ERSTELLT_AM, FILTERBOXNAME, FILTERTYP) values (:NUMMER, :PERSID, :FILTERNAME, "
                                   ":BESCHREIBUNG, :FILTERDATEN, :ERSTELLT_AM, :FILTERBOXNAME, :FILTERTYP)"),
                    w);
            } else {
                // FILTERBOXNAME is not among the updated columns, so a filter stays with its
                // filter box.
                w.insert(QStringLiteral("NUMMER"), nummer);
                datenzugriff::ausfuehren(
                    m_ta,
                    QStringLiteral("update USERFILTER set PERSID = :PERSID, FILTERNAME = :FILTERNAME, BESCHREIBUNG = "
                                   ":BESCHREIBUNG, FILTERDATEN = :FILTERDATEN, ERSTELLT_AM = :ERSTELLT_AM, FILTERTYP "
                                   "= :FILTERTYP where NUMMER = :NUMMER"),
                    w);
            }
        });
    // The number may already have been drawn when the insert fails, so it is returned only after
    // success.
    if (!r)
        return r;
    return nummer;
}

// Meant to be called twice: without Bestaetigt it runs the checks and returns the question, with
// it the same checks run again before the delete, since the row may have changed in between.
TErgebnis<bool> Speicher::Loeschen(int Nummer, int Benutzer, bool Bestaetigt)
{
    // A filter that was not saved yet has no row, so there is nothing to ask or delete.
    if (Nummer <= 0)
        return false;
    bool geloescht = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        datenzugriff::gebunden(m_ta), QStringLiteral("Fehler beim Löschen des Filters."), [&] {
                        const QVariant besitzer = datenzugriff::wert(
                            m_ta, QStringLiteral("select PERSID from USERFILTER where NUMMER = :NUMMER"),
                            {{QStringLiteral("NUMMER"), Nummer}});
                        if (!besitzer.isValid())
                            throw mv::db::Abort();
                        Gespeichert f;
                        f.PersId = besitzer.toInt();
                        // The refusal comes before the question, so nobody is asked to confirm a
                        // deletion that would then be denied.
                        if (!Darf_Aendern(f, Benutzer))
                            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                                QStringLiteral("Öffentliche Filter können nicht gelöscht werden."))};
                        // the window asks, then deletes with the user's yes
                        if (!Bestaetigt)
                            throw TErgebnisAbbruch{TErgebnis<>::Rueckfrage(
                                QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?"))};
                        // Records whether a row was really removed; the flag is returned only if
                        // the transaction succeeded.
                        geloescht = datenzugriff::ausfuehren(m_ta,
                                                           QStringLiteral("delete from USERFILTER where NUMMER = :NUMMER"),
                                                           {{QStringLiteral("NUMMER"), Nummer}})
                                    > 0;
                    });
    if (!r)
        return r;
    return geloescht;
}

} // namespace anfrageposfilter
