// The location tree, the location types and their categories: reading,
// saving with their name rules, deleting with their refusals, and moving
// locations to another parent.
#include <QSet>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

const QString kBitteWert = QStringLiteral("Bitte geben sie einen gültigen Wert ein!");

// The next value of the generator that no row of the table carries yet
// and that is above 0 (an older database may hold rows numbered by hand).
int freieGeneratorNummer(mv::db::Transaction* t, const QString& generator, const QString& tabelle)
{
    // With the generator at 4 and rows 5 and 6 numbered by hand, the loop draws 5 and 6, finds
    // them taken and returns 7. The bound makes a generator that lies hopelessly far behind end in
    // an exception instead of an endless loop.
    for (int versuch = 0; versuch < 100000; ++versuch) {
        // Generator and table names cannot be bound as parameters, so they are put into the text;
        // the callers pass fixed names only. Firebird's generators stand outside transactions, so
        // a drawn number is used up even if the caller's work is rolled back.
        const int n = wert(t, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(generator)).toInt();
        if (n < 1)
            continue;
        // An invalid value is read as "no row found", which makes the number free.
        if (!wert(t, QStringLiteral("select 1 from %1 where NUMMER = :N").arg(tabelle), {{QStringLiteral("N"), n}})
                 .isValid())
            return n;
    }
    throw std::runtime_error(("Keine freie Nummer für " + tabelle + " gefunden.").toStdString());
}

bool vorhanden(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    // Only the presence of a value counts, the value itself is dropped; the statement should
    // therefore select a field that is filled in every row, such as the key.
    return wert(t, sql, werte).isValid();
}

// -2 duplicate, -1 empty or the default text, 0 fine
int namePruefen(bool doppelt, const QString& name, const QString& vorgabe)
{
    // The duplicate is reported first, so a default text that is already stored gives -2, not -1.
    // The default is compared trimmed and without regard to case: "neuer lagerort " still counts
    // as unnamed.
    if (doppelt)
        return -2;
    if (name.trimmed().isEmpty() || name.trimmed().compare(vorgabe, Qt::CaseInsensitive) == 0)
        return -1;
    return 0;
}

TLagerortSatz lagerortAus(mv::db::Query& q)
{
    TLagerortSatz s;
    // The field names must all occur in kLagerortSql, the statement whose rows are read here.
    s.NUMMER = q.fieldByName(QStringLiteral("NUMMER")).asInteger();
    s.LAGERORT = q.fieldByName(QStringLiteral("LAGERORT")).asString();
    s.LAGERART = q.fieldByName(QStringLiteral("LAGERART")).asInteger();
    s.OBERNUMMER = q.fieldByName(QStringLiteral("OBERNUMMER")).asInteger();
    // The type is fetched as a variant so that "no type" becomes -1 and stays distinct from a type
    // numbered 0; _Lagerort_Speichern refuses that -1.
    const QVariant typ = q.fieldByName(QStringLiteral("LAGERTYP")).value();
    s.LAGERTYP = !typ.isValid() ? -1 : typ.toInt();
    s.VERFUEGBAR = q.fieldByName(QStringLiteral("VERFUEGBAR")).asString();
    s.LCK_LAGERTYP_BEZEICHNUNG = q.fieldByName(QStringLiteral("LCK_LAGERTYP_BEZEICHNUNG")).asString();
    s.CALC_UNTERLAGERORTVORHANDEN = q.fieldByName(QStringLiteral("CALC_UNTERLAGERORTVORHANDEN")).asInteger() > 0;
    return s;
}

// The text ends with a space because callers append their own where clause. The outer join keeps
// locations without a type, and the exists test yields 1 or 0 for child locations without counting
// them.
const QString kLagerortSql = QStringLiteral(
    "select lo.NUMMER, lo.LAGERORT, lo.LAGERART, lo.OBERNUMMER, lo.LAGERTYP, lo.VERFUEGBAR, "
    "lt.BEZEICHNUNG as LCK_LAGERTYP_BEZEICHNUNG, "
    "iif(exists (select 1 from LAGERORT u where u.OBERNUMMER = lo.NUMMER), 1, 0) as CALC_UNTERLAGERORTVORHANDEN "
    "from LAGERORT lo left outer join LAGERTYPEN lt on (lt.NUMMER = lo.LAGERTYP) ");

// KUNDENNR is text, hence the cast; 11 characters hold every 32-bit integer with its sign. The
// category is joined by its short code, not by its number, so a short code used twice would list a
// type twice; _Lagerkategorie_Kurz_Pruefen refuses such duplicates.
const QString kLagertypSql = QStringLiteral(
    "select lt.NUMMER, lt.BEZEICHNUNG, lt.LAGER_KATEGORIE, lt.LAGER_KATEGORIE_NUMMER, lt.NORMALLAGER, "
    "lt.SPERRLAGER, lt.FREILAGER, lt.STAMMLAGER, lt.SCHRIFTFARBE, lt.HINTERGRUNDFARBE, lt.NUMMER_KUNDE, "
    "lt.NUMMER_LIEFERANT, lt.VERFUEGBAR, k.SUCHNAME as LCK_KUNDESUCHNAME, l.SUCHNAME as LCK_LIEFERANTSUCHNAME, "
    "kat.BEZEICHNUNG as LCK_KATEGORIEBEZEICHNUNG, lo.LAGERORT as LCK_STAMMLAGERORT "
    "from LAGERTYPEN lt "
    "left outer join KUNDEN k on (k.KUNDENNR = cast(lt.NUMMER_KUNDE as varchar(11))) "
    "left outer join LIEFERST l on (l.LIEFNR = lt.NUMMER_LIEFERANT) "
    "left outer join LAGER_KATEGORIEN kat on (kat.KURZ = lt.LAGER_KATEGORIE) "
    "left outer join LAGERORT lo on (lo.NUMMER = lt.STAMMLAGER) ");

int ganz(const QVariant& v, int leer)
{
    // This keeps a stored 0 apart from a missing value, which a plain toInt would merge.
    return v.isValid() ? v.toInt() : leer;
}

TLagertypSatz lagertypAus(mv::db::Query& q)
{
    TLagertypSatz s;
    auto f = [&](const char* n) { return q.fieldByName(QLatin1String(n)).value(); };
    s.NUMMER = f("NUMMER").toInt();
    s.BEZEICHNUNG = f("BEZEICHNUNG").toString();
    s.LAGER_KATEGORIE = f("LAGER_KATEGORIE").toString();
    // Missing numbers get a default for each field: -1 here and for STAMMLAGER, 0 for the partner
    // numbers. Since _Lagertyp_Speichern writes the record as it stands, reading and saving a type
    // stores these defaults in place of the missing values.
    s.LAGER_KATEGORIE_NUMMER = ganz(f("LAGER_KATEGORIE_NUMMER"), -1);
    s.NORMALLAGER = f("NORMALLAGER").toString();
    s.SPERRLAGER = f("SPERRLAGER").toString();
    s.FREILAGER = f("FREILAGER").toString();
    s.STAMMLAGER = ganz(f("STAMMLAGER"), -1);
    s.SCHRIFTFARBE = ganz(f("SCHRIFTFARBE"), 0);
    s.HINTERGRUNDFARBE = ganz(f("HINTERGRUNDFARBE"), 16777215);
    s.NUMMER_KUNDE = ganz(f("NUMMER_KUNDE"), 0);
    s.NUMMER_LIEFERANT = ganz(f("NUMMER_LIEFERANT"), 0);
    s.VERFUEGBAR = f("VERFUEGBAR").toString();
    s.LCK_KUNDESUCHNAME = f("LCK_KUNDESUCHNAME").toString();
    s.LCK_LIEFERANTSUCHNAME = f("LCK_LIEFERANTSUCHNAME").toString();
    s.LCK_KATEGORIEBEZEICHNUNG = f("LCK_KATEGORIEBEZEICHNUNG").toString();
    s.LCK_STAMMLAGERORT = f("LCK_STAMMLAGERORT").toString();
    return s;
}

TLagerkategorieSatz kategorieAus(mv::db::Query& q)
{
    TLagerkategorieSatz s;
    s.NUMMER = q.fieldByName(QStringLiteral("NUMMER")).asInteger();
    s.BEZEICHNUNG = q.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    s.KURZ = q.fieldByName(QStringLiteral("KURZ")).asString();
    s.VERFUEGBAR = q.fieldByName(QStringLiteral("VERFUEGBAR")).asString();
    return s;
}

// The record type cannot be deduced from the arguments, so callers name it, as in
// alleLesen<TLagerortSatz>. The function passed last turns the current row into one record and
// must not move the query itself.
template <typename Satz, typename Lesen>
QList<Satz> alleLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte, Lesen lesen)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    QList<Satz> liste;
    auto q = abfrage(t, sql, werte);
    q->open();
    for (; !q->eof(); q->next())
        liste << lesen(*q);
    // The rows are already copied into the list, so the query is closed before its transaction is
    // committed. There is no catch: a failure reaches the caller as an exception and no partial
    // list is returned.
    q->close();
    ta.festschreiben();
    return liste;
}

} // namespace

// --- name checks ----------------------------------------------------------------------------

int T_dataLager::_Lagerort_Bezeichnung_Pruefen(int Nummer, int OberNummer, const QString& Bezeichnung)
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    // Names need to be unique only below the same parent: "Regal 1" may exist under 5 and under 6.
    // Excluding the record's own number lets an unchanged location be saved again.
    const bool doppelt = vorhanden(ta_Lagerort,
                                  QStringLiteral("select first 1 NUMMER from LAGERORT where NUMMER <> :N and "
                                                 "OBERNUMMER = :O and LAGERORT = :B"),
                                  {{QStringLiteral("N"), Nummer}, {QStringLiteral("O"), OberNummer},
                                   {QStringLiteral("B"), Bezeichnung}});
    ta.festschreiben();
    return namePruefen(doppelt, Bezeichnung, QStringLiteral("Neuer Lagerort"));
}

int T_dataLager::_Lagertyp_Bezeichnung_Pruefen(int Nummer, const QString& Bezeichnung)
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    // Unlike locations, types have no levels, so a name may occur only once in the whole table.
    const bool doppelt = vorhanden(
        ta_Lagerort, QStringLiteral("select first 1 NUMMER from LAGERTYPEN where BEZEICHNUNG = :B and NUMMER <> :N"),
        {{QStringLiteral("N"), Nummer}, {QStringLiteral("B"), Bezeichnung}});
    ta.festschreiben();
    return namePruefen(doppelt, Bezeichnung, QStringLiteral("Neuer Lagertyp"));
}

int T_dataLager::_Lagerkategorie_Bezeichnung_Pruefen(int Nummer, const QString& Bezeichnung)
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    // The comparison uses the name as passed, blanks included, while the test for an empty or
    // default name works on the trimmed text.
    const bool doppelt = vorhanden(
        ta_Lagerort, QStringLiteral("select first 1 NUMMER from LAGER_KATEGORIEN where NUMMER <> :N and BEZEICHNUNG = :B"),
        {{QStringLiteral("N"), Nummer}, {QStringLiteral("B"), Bezeichnung}});
    ta.festschreiben();
    return namePruefen(doppelt, Bezeichnung, QStringLiteral("Neue Lagerkategorie"));
}

int T_dataLager::_Lagerkategorie_Kurz_Pruefen(int Nummer, const QString& Kurz)
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    // The code is compared as passed, so the caller has to upper-case it first, as
    // _Lagerkategorie_Speichern does.
    const bool doppelt = vorhanden(
        ta_Lagerort, QStringLiteral("select first 1 NUMMER from LAGER_KATEGORIEN where NUMMER <> :N and KURZ = :K"),
        {{QStringLiteral("N"), Nummer}, {QStringLiteral("K"), Kurz}});
    ta.festschreiben();
    // A short code has no default text to be refused, so the result is formed here with the same
    // meaning of -2, -1 and 0 instead of through namePruefen.
    if (doppelt)
        return -2;
    return Kurz.trimmed().isEmpty() ? -1 : 0;
}

QString T_dataLager::Kurz_Grossschreiben(const QString& Text)
{
    QString s = Text;
    // Only a to z are changed, so "kü1" becomes "Kü1". The length always stays the same, whereas
    // toUpper would turn "ß" into "SS".
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

// --- moving ---------------------------------------------------------------------------------

TErgebnis<> T_dataLager::_Lagerorte_Verschieben(const QString& Lagerorte, int NeueOberNummer)
{
    QList<int> nummern;
    // A malformed list is refused before any transaction is started, and the message quotes the
    // list as it was passed.
    if (!Lagerortliste_Lesen(Lagerorte, nummern))
        return TErgebnis<>::Fehler(QStringLiteral("ExecuteCommand: "),
                                   QStringLiteral("Ungültige Liste von Lagerorten: '%1'").arg(Lagerorte));
    try {
        TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
        // The set serves the lookups during the walk upwards; the update below uses the list
        // itself.
        const QSet<int> liste(nummern.cbegin(), nummern.cend());
        // the new parent and its ancestors must not be moved, or the moved
        // locations would hang below themselves and drop out of the tree
        int ort = NeueOberNummer;
        // With 4 below 1 and 9 below 4, moving 4 to 9 visits 9, then its parent 4, which is in the
        // list, and is refused. Moving 9 to 1 visits 1, reaches parent 0 and goes through.
        QSet<int> gesehen;
        // A new parent of 0 or less skips the walk, so the locations move to the top level without
        // an existence check. The set of visited numbers ends the walk if the stored parents
        // already form a circle.
        while (ort > 0 && !gesehen.contains(ort)) {
            if (liste.contains(ort))
                throw TLagerortAbweisung(QStringLiteral(
                    "Ein Lagerort kann nicht in sich selbst oder einen seiner Unterlagerorte verschoben werden."));
            gesehen.insert(ort);
            const QVariant ober = wert(ta_Lagerort, QStringLiteral("select OBERNUMMER from LAGERORT where NUMMER = :N"),
                                       {{QStringLiteral("N"), ort}});
            // A missing row matters only for the new parent itself. A gap further up just ends the
            // walk, since no ancestor can be followed beyond it.
            if (!ober.isValid()) {
                if (ort == NeueOberNummer)
                    throw TLagerortAbweisung(
                        QStringLiteral("Der Lagerort %1 existiert nicht.").arg(NeueOberNummer));
                break;
            }
            ort = ober.toInt();
        }
        QStringList in;
        for (int n : nummern)
            in << QString::number(n);
        // One statement moves all listed locations, so they change parent together or not at all.
        ausfuehren(ta_Lagerort,
                   QStringLiteral("update LAGERORT set OBERNUMMER = :O where NUMMER in (%1)").arg(in.join(QStringLiteral(", "))),
                   {{QStringLiteral("O"), NeueOberNummer}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // the reason follows the message, as in the report before
        return TErgebnis<>::Fehler(QStringLiteral("ExecuteCommand: ") + fehlerText(e), e);
    }
}

// --- locations ------------------------------------------------------------------------------

QList<TLagerortSatz> T_dataLager::_Lagerorte_Lesen(int OberNummer)
{
    // This reads one level of the tree, not the whole branch. CALC_UNTERLAGERORTVORHANDEN in each
    // record tells whether a further call with its number would find children.
    return alleLesen<TLagerortSatz>(ta_Lagerort, kLagerortSql + QStringLiteral("where lo.OBERNUMMER = :O order by lo.LAGERORT"),
                                    {{QStringLiteral("O"), OberNummer}}, lagerortAus);
}

bool T_dataLager::_Lagerort_Lesen(int Nummer, TLagerortSatz& Satz)
{
    const auto l = alleLesen<TLagerortSatz>(ta_Lagerort, kLagerortSql + QStringLiteral("where lo.NUMMER = :N"),
                                            {{QStringLiteral("N"), Nummer}}, lagerortAus);
    // When nothing is found, Satz keeps what the caller had in it.
    if (l.isEmpty())
        return false;
    Satz = l.first();
    return true;
}

void T_dataLager::_Lagerort_Speichern(TLagerortSatz& Satz)
{
    // Refusals leave this method as exceptions, not as a result. A negative type is the mark
    // lagerortAus sets for a location without one.
    if (Satz.LAGERTYP < 0)
        throw TLagerortAbweisung(QStringLiteral("Fehlender oder ungültiger Bezeichner für \"Lagertyp\""));
    // The check runs and commits a transaction of its own on ta_Lagerort, so it has to be finished
    // before the guard for the write is created. A refused name also uses up no generator number.
    switch (_Lagerort_Bezeichnung_Pruefen(Satz.NUMMER, Satz.OBERNUMMER, Satz.LAGERORT)) {
    case -2:
        throw TLagerortAbweisung(
            QStringLiteral("Ein Lagerort mit der Bezeichnung \"%1\" Ist in dieser Ebene bereits vorhanden").arg(Satz.LAGERORT));
    case -1:
        throw TLagerortAbweisung(QStringLiteral("Fehlende oder ungültige Bezeichnung für \"Lagerort\""));
    default:
        break;
    }
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    const bool neu = Satz.NUMMER <= 0;
    const int nummer = neu ? freieGeneratorNummer(ta_Lagerort, QStringLiteral("G_AUTO_INC_LAGERORT"), QStringLiteral("LAGERORT"))
                           : Satz.NUMMER;
    const QVariantMap werte{{QStringLiteral("NUMMER"), nummer},         {QStringLiteral("LAGERORT"), Satz.LAGERORT},
                            {QStringLiteral("LAGERART"), Satz.LAGERART}, {QStringLiteral("OBERNUMMER"), Satz.OBERNUMMER},
                            {QStringLiteral("LAGERTYP"), Satz.LAGERTYP}, {QStringLiteral("VERFUEGBAR"), Satz.VERFUEGBAR}};
    // Insert and update are kept apart so that an update touching 0 rows shows that the location
    // was deleted meanwhile. A combined "update or insert" would silently bring it back.
    if (neu)
        ausfuehren(ta_Lagerort,
                   QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, LAGERART, OBERNUMMER, LAGERTYP, VERFUEGBAR) "
                                  "values (:NUMMER, :LAGERORT, :LAGERART, :OBERNUMMER, :LAGERTYP, :VERFUEGBAR)"),
                   werte);
    else if (ausfuehren(ta_Lagerort,
                        QStringLiteral("update LAGERORT set LAGERORT = :LAGERORT, LAGERART = :LAGERART, OBERNUMMER = "
                                       ":OBERNUMMER, LAGERTYP = :LAGERTYP, VERFUEGBAR = :VERFUEGBAR where NUMMER = :NUMMER"),
                        werte)
             == 0)
        throw TLagerortAbweisung(QStringLiteral("Der Lagerort %1 existiert nicht mehr.").arg(nummer));
    // The type's label is read again because the caller may have changed the type; without this
    // the record would keep the label of the old one. If the type has no row, the label becomes
    // empty.
    Satz.LCK_LAGERTYP_BEZEICHNUNG =
        wert(ta_Lagerort, QStringLiteral("select BEZEICHNUNG from LAGERTYPEN where NUMMER = :N"),
             {{QStringLiteral("N"), Satz.LAGERTYP}})
            .toString();
    ta.festschreiben();
    // The number reaches the caller's record only after the commit. If a save fails, a new
    // location still counts as new and the next attempt inserts it.
    Satz.NUMMER = nummer;
}

void T_dataLager::_Lagerort_Loeschen(int Nummer)
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    const QVariantMap n{{QStringLiteral("N"), Nummer}};
    // Movements are tested before children, so a location that has both is refused with the
    // message about movements. Both tests and the delete share one transaction.
    if (wert(ta_Lagerort, QStringLiteral("select count(*) from LAGERBEW where LAGERORTNR = :N"), n).toInt() > 0)
        throw TLagerortAbweisung(
            QStringLiteral("Löschen nicht möglich, da Lagerbewegungen für diesen Lagerort vorhanden sind!"));
    if (wert(ta_Lagerort, QStringLiteral("select count(*) from LAGERORT where OBERNUMMER = :N"), n).toInt() > 0)
        throw TLagerortAbweisung(QStringLiteral("Löschen nicht Möglich, da Untergeordnete Lagerorte vorhanden sind!"));
    ausfuehren(ta_Lagerort, QStringLiteral("delete from LAGERORT where NUMMER = :N"), n);
    ta.festschreiben();
}

// --- types ----------------------------------------------------------------------------------

QList<TLagertypSatz> T_dataLager::_Lagertypen_Lesen()
{
    // No parameters are needed here, hence the empty map; the order clause relies on the trailing
    // space of kLagertypSql.
    return alleLesen<TLagertypSatz>(ta_Lagerort, kLagertypSql + QStringLiteral("order by lt.BEZEICHNUNG"), {},
                                    lagertypAus);
}

bool T_dataLager::_Lagertyp_Lesen(int Nummer, TLagertypSatz& Satz)
{
    const auto l = alleLesen<TLagertypSatz>(ta_Lagerort, kLagertypSql + QStringLiteral("where lt.NUMMER = :N"),
                                            {{QStringLiteral("N"), Nummer}}, lagertypAus);
    // The number is the key, so the list holds one record or none; on none Satz is left unchanged.
    if (l.isEmpty())
        return false;
    Satz = l.first();
    return true;
}

TLagertypSatz T_dataLager::_Lagertyp_Neu()
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    TLagertypSatz s;
    // Only a number is drawn, no row is written. The draft becomes a row in _Lagertyp_Speichern,
    // and a draft that is given up leaves a gap in the numbering.
    s.NUMMER = freieGeneratorNummer(ta_Lagerort, QStringLiteral("GEN_LAGERTYPEN_ID"), QStringLiteral("LAGERTYPEN"));
    ta.festschreiben();
    return s;
}

void T_dataLager::_Lagertyp_Speichern(TLagertypSatz& Satz)
{
    // As with locations, the check commits its own transaction and therefore comes before the
    // guard of this method. Any code other than -2 and -1 lets the save go on.
    switch (_Lagertyp_Bezeichnung_Pruefen(Satz.NUMMER, Satz.BEZEICHNUNG)) {
    case -2:
        throw TLagerortAbweisung(
            QStringLiteral("Eine Lagertyp mit der Bezeichnung \"%1\" ist bereits vorhanden").arg(Satz.BEZEICHNUNG));
    case -1:
        throw TLagerortAbweisung(QStringLiteral("Fehlender oder ungültiger Wert für \"Bezeichnung\""));
    default:
        break;
    }
    if (Satz.LAGER_KATEGORIE.trimmed().isEmpty())
        throw TLagerortAbweisung(kBitteWert);
    // The caller's record is changed too, so it shows what is stored. Categories are saved with
    // upper-case codes, and the join on KURZ needs the same spelling: "kg" entered here is stored
    // as "KG".
    Satz.LAGER_KATEGORIE = Kurz_Grossschreiben(Satz.LAGER_KATEGORIE);
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    // A draft from _Lagertyp_Neu already has its number and skips this step. A number drawn here
    // stays in the record even if the write below fails.
    if (Satz.NUMMER <= 0)
        Satz.NUMMER = freieGeneratorNummer(ta_Lagerort, QStringLiteral("GEN_LAGERTYPEN_ID"), QStringLiteral("LAGERTYPEN"));
    // The number alone cannot tell whether the row exists, because a draft is numbered before its
    // first save. Matching on NUMMER updates an existing type and inserts a draft.
    ausfuehren(ta_Lagerort,
               QStringLiteral("update or insert into LAGERTYPEN (NUMMER, BEZEICHNUNG, LAGER_KATEGORIE, "
                              "LAGER_KATEGORIE_NUMMER, NORMALLAGER, SPERRLAGER, FREILAGER, STAMMLAGER, SCHRIFTFARBE, "
                              "HINTERGRUNDFARBE, NUMMER_KUNDE, NUMMER_LIEFERANT, VERFUEGBAR) values (:NUMMER, "
                              ":BEZEICHNUNG, :LAGER_KATEGORIE, :LAGER_KATEGORIE_NUMMER, :NORMALLAGER, :SPERRLAGER, "
                              ":FREILAGER, :STAMMLAGER, :SCHRIFTFARBE, :HINTERGRUNDFARBE, :NUMMER_KUNDE, "
                              ":NUMMER_LIEFERANT, :VERFUEGBAR) matching (NUMMER)"),
               {{QStringLiteral("NUMMER"), Satz.NUMMER},
                {QStringLiteral("BEZEICHNUNG"), Satz.BEZEICHNUNG},
                {QStringLiteral("LAGER_KATEGORIE"), Satz.LAGER_KATEGORIE},
                {QStringLiteral("LAGER_KATEGORIE_NUMMER"), Satz.LAGER_KATEGORIE_NUMMER},
                {QStringLiteral("NORMALLAGER"), Satz.NORMALLAGER},
                {QStringLiteral("SPERRLAGER"), Satz.SPERRLAGER},
                {QStringLiteral("FREILAGER"), Satz.FREILAGER},
                {QStringLiteral("STAMMLAGER"), Satz.STAMMLAGER},
                {QStringLiteral("SCHRIFTFARBE"), Satz.SCHRIFTFARBE},
                {QStringLiteral("HINTERGRUNDFARBE"), Satz.HINTERGRUNDFARBE},
                {QStringLiteral("NUMMER_KUNDE"), Satz.NUMMER_KUNDE},
                {QStringLiteral("NUMMER_LIEFERANT"), Satz.NUMMER_LIEFERANT},
                {QStringLiteral("VERFUEGBAR"), Satz.VERFUEGBAR}});
    ta.festschreiben();
}

void T_dataLager::_Lagertyp_Loeschen(int Nummer)
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    const QVariantMap n{{QStringLiteral("N"), Nummer}};
    // One location is enough to refuse the deletion, so the query stops at the first row. Without
    // the refusal, locations would point to a type that no longer exists.
    if (vorhanden(ta_Lagerort, QStringLiteral("select first 1 NUMMER from LAGERORT where LAGERTYP = :N"), n))
        throw TLagerortAbweisung(QStringLiteral("Löschen nicht möglich, da Lagerorte für diesen Lagertyp vorhanden sind!"));
    ausfuehren(ta_Lagerort, QStringLiteral("delete from LAGERTYPEN where NUMMER = :N"), n);
    ta.festschreiben();
}

// --- categories -----------------------------------------------------------------------------

QList<TLagerkategorieSatz> T_dataLager::_Lagerkategorien_Lesen()
{
    // The selected fields have to be the ones kategorieAus reads; the single read below repeats
    // the same list.
    return alleLesen<TLagerkategorieSatz>(
        ta_Lagerort,
        QStringLiteral("select NUMMER, BEZEICHNUNG, KURZ, VERFUEGBAR from LAGER_KATEGORIEN order by BEZEICHNUNG"), {},
        kategorieAus);
}

bool T_dataLager::_Lagerkategorie_Lesen(int Nummer, TLagerkategorieSatz& Satz)
{
    const auto l = alleLesen<TLagerkategorieSatz>(
        ta_Lagerort, QStringLiteral("select NUMMER, BEZEICHNUNG, KURZ, VERFUEGBAR from LAGER_KATEGORIEN where NUMMER = :N"),
        {{QStringLiteral("N"), Nummer}}, kategorieAus);
    if (l.isEmpty())
        return false;
    Satz = l.first();
    return true;
}

TLagerkategorieSatz T_dataLager::_Lagerkategorie_Neu()
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    TLagerkategorieSatz s;
    // As with types, this reserves a number without writing a row, and the later save inserts it.
    s.NUMMER = freieGeneratorNummer(ta_Lagerort, QStringLiteral("GEN_LAGER_KATEGORIEN_ID"), QStringLiteral("LAGER_KATEGORIEN"));
    ta.festschreiben();
    return s;
}

void T_dataLager::_Lagerkategorie_Speichern(TLagerkategorieSatz& Satz)
{
    // Upper-casing comes before the checks so that the duplicate test compares the code as it will
    // be stored: "kg" is refused if "KG" belongs to another category.
    Satz.KURZ = Kurz_Grossschreiben(Satz.KURZ);
    switch (_Lagerkategorie_Bezeichnung_Pruefen(Satz.NUMMER, Satz.BEZEICHNUNG)) {
    case -2:
        throw TLagerortAbweisung(
            QStringLiteral("Eine Kategorie mit der Bezeichnung \"%1\" ist bereits vorhanden").arg(Satz.BEZEICHNUNG));
    case -1:
        throw TLagerortAbweisung(QStringLiteral("Fehlender oder ungültiger Wert für \"Bezeichnung\""));
    default:
        break;
    }
    // Name and code are checked one after the other, so only the first problem is reported. Both
    // checks finish their own transactions before the guard below begins.
    switch (_Lagerkategorie_Kurz_Pruefen(Satz.NUMMER, Satz.KURZ)) {
    case -2:
        throw TLagerortAbweisung(QStringLiteral("Eine Kategorie mit dem Kürzel \"%1\" ist bereits vorhanden").arg(Satz.KURZ));
    case -1:
        throw TLagerortAbweisung(QStringLiteral("Fehlender oder ungültiger Wert für \"Kürzel\""));
    default:
        break;
    }
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    if (Satz.NUMMER <= 0)
        Satz.NUMMER =
            freieGeneratorNummer(ta_Lagerort, QStringLiteral("GEN_LAGER_KATEGORIEN_ID"), QStringLiteral("LAGER_KATEGORIEN"));
    // The old code must be read before the write, which overwrites it. If "KG" becomes "KS", all
    // types with "KG" are set to "KS"; otherwise they would lose their category label and
    // _Lagerkategorie_Loeschen would no longer find them. For a new category there is no old value
    // and the types stay untouched.
    const QVariant alt = wert(ta_Lagerort, QStringLiteral("select KURZ from LAGER_KATEGORIEN where NUMMER = :N"),
                              {{QStringLiteral("N"), Satz.NUMMER}});
    ausfuehren(ta_Lagerort,
               QStringLiteral("update or insert into LAGER_KATEGORIEN (NUMMER, BEZEICHNUNG, KURZ, VERFUEGBAR) values "
                              "(:NUMMER, :BEZEICHNUNG, :KURZ, :VERFUEGBAR) matching (NUMMER)"),
               {{QStringLiteral("NUMMER"), Satz.NUMMER},
                {QStringLiteral("BEZEICHNUNG"), Satz.BEZEICHNUNG},
                {QStringLiteral("KURZ"), Satz.KURZ},
                {QStringLiteral("VERFUEGBAR"), Satz.VERFUEGBAR}});
    // the types follow a changed short code, in the same transaction
    if (alt.isValid() && alt.toString() != Satz.KURZ)
        ausfuehren(ta_Lagerort, QStringLiteral("update LAGERTYPEN set LAGER_KATEGORIE = :NEU where LAGER_KATEGORIE = :ALT"),
                   {{QStringLiteral("NEU"), Satz.KURZ}, {QStringLiteral("ALT"), alt.toString()}});
    ta.festschreiben();
}

void T_dataLager::_Lagerkategorie_Loeschen(int Nummer)
{
    TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
    // Types refer to their category by short code, so the number has to be translated into the
    // code before its use can be tested.
    const QVariant kurz = wert(ta_Lagerort, QStringLiteral("select KURZ from LAGER_KATEGORIEN where NUMMER = :N"),
                               {{QStringLiteral("N"), Nummer}});
    // A number without a category gives no code; the test is then skipped and the delete below
    // finds no row.
    if (kurz.isValid()
        && vorhanden(ta_Lagerort, QStringLiteral("select first 1 NUMMER from LAGERTYPEN where LAGER_KATEGORIE = :K"),
                     {{QStringLiteral("K"), kurz.toString()}}))
        throw TLagerortAbweisung(
            QStringLiteral("Löschen nicht möglich, da Lagertypen für diese Lagerkategorie vorhanden sind!"));
    // The delete is in the same transaction as the test for types, and a refusal thrown above
    // leaves before anything is changed.
    ausfuehren(ta_Lagerort, QStringLiteral("delete from LAGER_KATEGORIEN where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
    ta.festschreiben();
}
