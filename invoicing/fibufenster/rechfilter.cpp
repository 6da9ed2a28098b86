/*
 * Keeps saved filters as rows of USERFILTER, with all filter values packed into one INI text.
 * Functions that write first trim the name and make their checks, so a refusal or an empty name
 * comes back as a result with the table unchanged. Rows to change or delete are found through the
 * same list the user sees, so another user's private filter is out of reach. The transaction comes
 * from the caller, and nothing here commits it.
 */
#include "invoicing/fibufenster/rechfilter.h"

#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/inifile.h"

namespace rechfilter {

namespace {

const QString kFilter = QStringLiteral("FILTER");
const QString kSortierung = QStringLiteral("FLT_SORTIERUNG_AUSWAHL");
const QString kOeffentlich = QStringLiteral("Öffentlich");

// One INI key and the member of Werte it stands for. Through the member pointer, writing and
// reading walk the same table, so a field added there is handled in both directions.
struct Schluessel {
    const char* name;
    QString Werte::*feld;
};

// The sort criteria are missing here because they are a list of varying length and have an INI
// section of their own.
const Schluessel kSchluessel[] = {
    {"FLT_DATUM_VON", &Werte::DatumVon},          {"FLT_DATUM_BIS", &Werte::DatumBis},
    {"FLT_KUNDE", &Werte::Kunde},                 {"FLT_ART", &Werte::Art},
    {"FLT_BETRAG_OPERATOR", &Werte::BetragOperator}, {"FLT_BETRAG_BETRAG", &Werte::BetragBetrag},
    {"FLT_FIBU_EXPORTIERT", &Werte::FibuExportiert}, {"FLT_FIBU_EXPORT_NR", &Werte::FibuExportNr},
};

// a public filter is changed only by user 0
TErgebnis<> darfAendern(const Gespeichert& g, int persId)
{
    // Private rows pass without comparing the owner. That holds only because the callers take g
    // from liste, which returns just the user's own and the public rows.
    if (g.PersId != 0 || persId == 0)
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Öffentliche Filter können nicht geändert werden."));
}

// refused when the owner has another filter of that name
TErgebnis<> nameFrei(mv::db::Transaction* t, int besitzer, const QString& name, int ausser)
{
    // The name is compared without regard to case and only among the filters of besitzer, so one
    // name may exist both as a private and as a public filter. The row ausser is left out of the
    // count; a new filter passes 0.
    const QVariant n = datenzugriff::wert(t,
                                        QStringLiteral("select count(*) from USERFILTER where PERSID = :P and "
                                                       "FILTERBOXNAME = :BOX and upper(FILTERNAME) = upper(:N) and "
                                                       "NUMMER <> :NR"),
                                        {{QStringLiteral("P"), besitzer},
                                         {QStringLiteral("BOX"), Filterbox},
                                         {QStringLiteral("N"), name},
                                         {QStringLiteral("NR"), ausser}});
    if (n.toInt() == 0)
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Es existiert bereits ein Filter unter der Bezeichnung \"") + name
                                  + QStringLiteral("\" .Geben Sie einen anderen Filternamen an."));
}

} // namespace

Gespeichert finden(mv::db::Transaction* t, int persId, const QString& name)
{
    // liste sorts by PERSID descending: for user 7 the own rows come before the public ones with
    // 0, so the first match is the own filter. Unlike in nameFrei, upper and lower case must match
    // exactly.
    for (const Gespeichert& g : liste(t, persId))
        if (g.Filtername == name)
            return g;
    return {};
}

QString alsIni(const Werte& w)
{
    mv::win::MemIniFile ini;
    for (const Schluessel& s : kSchluessel)
        ini.writeString(kFilter, QString::fromLatin1(s.name), w.*(s.feld));
    // The display text becomes the key and the SQL part the value, so a criterion can be restored
    // from its line alone.
    for (const auto& k : w.Sortierung)
        ini.writeString(kSortierung, k.first, k.second);
    return ini.text();
}

Werte ausIni(const QString& text)
{
    mv::win::MemIniFile ini;
    ini.setText(text);
    Werte w;
    // The member's present value is handed over as the default. As w is freshly made, a text
    // without FLT_ART leaves Art at "0", and one without FLT_FIBU_EXPORTIERT leaves "2".
    for (const Schluessel& s : kSchluessel)
        w.*(s.feld) = ini.readString(kFilter, QString::fromLatin1(s.name), w.*(s.feld));
    // the amount relation is one of a fixed list
    if (!QStringList{QString(), QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")}.contains(w.BetragOperator))
        w.BetragOperator.clear();
    // These keys are not fixed names, so the section itself is asked for them. The order in which
    // they are returned becomes the rank of the criteria.
    for (const QString& k : ini.sectionKeys(kSortierung))
        w.Sortierung.append({k, ini.readString(kSortierung, k, QString())});
    return w;
}

QList<Gespeichert> liste(mv::db::Transaction* t, int persId)
{
    // For user 0 both halves of the condition mean the same rows, so that user gets the public
    // filters only.
    auto q = datenzugriff::abfrage(t,
                                 QStringLiteral("select uf.* from USERFILTER uf where ((uf.PERSID = :P) or (uf.PERSID = 0)) "
                                                "and (uf.FILTERBOXNAME = :BOX) order by uf.PERSID desc, uf.FILTERNAME"),
                                 {{QStringLiteral("P"), persId}, {QStringLiteral("BOX"), Filterbox}});
    t->ensureActive();
    q->open();
    QList<Gespeichert> l;
    // The fields are filled by position, so the order here has to follow the member order of
    // Gespeichert.
    for (; !q->eof(); q->next())
        l.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), q->fieldByName(QStringLiteral("PERSID")).asInteger(),
                  q->fieldByName(QStringLiteral("FILTERNAME")).asString(),
                  q->fieldByName(QStringLiteral("BESCHREIBUNG")).asString(),
                  q->fieldByName(QStringLiteral("FILTERDATEN")).asString(),
                  q->fieldByName(QStringLiteral("FILTERTYP")).asString()});
    q->close();
    return l;
}

TErgebnis<> speichern(mv::db::Transaction* t, int persId, const QString& name, const QString& beschreibung,
                      const Werte& w)
{
    // Trimming and cutting come before the lookup: a name of 210 characters is searched by its
    // first 200, the form in which it was stored, and so finds its row again.
    const QString n = name.trimmed().left(200);
    if (n.isEmpty())
        return TErgebnis<>::Abgebrochen();
    const Gespeichert g = finden(t, persId, n);
    if (g.Nummer != 0) {
        // When the user has no own filter of this name, g may be a public one. For users other
        // than 0 the save then ends in the refusal; no private filter of the same name is made
        // beside it.
        if (TErgebnis<> darf = darfAendern(g, persId); !darf)
            return darf;
        // Name, owner and type of the row stay as they are. ERSTELLT_AM moves along, so it tells
        // the time of the last save.
        datenzugriff::ausfuehren(t,
                               QStringLiteral("update USERFILTER set FILTERDATEN = :D, BESCHREIBUNG = :B, "
                                              "ERSTELLT_AM = current_timestamp where NUMMER = :NR"),
                               {{QStringLiteral("D"), alsIni(w)},
                                {QStringLiteral("B"), beschreibung},
                                {QStringLiteral("NR"), g.Nummer}});
        return {};
    }
    // The number is drawn only when a row is really to be inserted; a refused save uses none. The
    // procedure object must live until NEXT_ID has been read from it below.
    auto p = datenzugriff::prozedur(t, QStringLiteral("USERFILTER_NEXTNUMMER"));
    p->execProc();
    datenzugriff::ausfuehren(t,
                           QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, FILTERDATEN, "
                                          "ERSTELLT_AM, FILTERBOXNAME, FILTERTYP) values (:NR, :P, :N, :B, :D, "
                                          "current_timestamp, :BOX, '')"),
                           {{QStringLiteral("NR"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                            {QStringLiteral("P"), persId},
                            {QStringLiteral("N"), n},
                            {QStringLiteral("B"), beschreibung},
                            {QStringLiteral("D"), alsIni(w)},
                            {QStringLiteral("BOX"), Filterbox}});
    return {};
}

TErgebnis<> neu(mv::db::Transaction* t, int persId, const QString& name, const QString& beschreibung, bool oeffentlich,
                const Werte& w)
{
    const QString n = name.trimmed().left(200);
    // The name check and the insert both use this owner, so a public filter competes with public
    // names and not with the user's own.
    const int besitzer = oeffentlich ? 0 : persId;
    if (n.isEmpty())
        return TErgebnis<>::Abgebrochen();
    if (TErgebnis<> frei = nameFrei(t, besitzer, n, 0); !frei)
        return frei;
    auto p = datenzugriff::prozedur(t, QStringLiteral("USERFILTER_NEXTNUMMER"));
    p->execProc();
    datenzugriff::ausfuehren(t,
                           QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, FILTERDATEN, "
                                          "ERSTELLT_AM, FILTERBOXNAME, FILTERTYP) values (:NR, :P, :N, :B, :D, "
                                          "current_timestamp, :BOX, :TYP)"),
                           {{QStringLiteral("NR"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                            {QStringLiteral("P"), besitzer},
                            {QStringLiteral("N"), n},
                            {QStringLiteral("B"), beschreibung},
                            {QStringLiteral("D"), alsIni(w)},
                            {QStringLiteral("BOX"), Filterbox},
                            {QStringLiteral("TYP"), oeffentlich ? kOeffentlich : QString()}});
    return {};
}

TErgebnis<> aendern(mv::db::Transaction* t, int persId, int nummer, const QString& name, const QString& beschreibung,
                    const Werte& w)
{
    const QString n = name.trimmed().left(200);
    if (n.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // The row is found by number because name may already be the new one. A number outside the
    // user's list leaves g.Nummer at 0 and ends as cancelled.
    Gespeichert g;
    for (const Gespeichert& e : liste(t, persId))
        if (e.Nummer == nummer)
            g = e;
    if (g.Nummer == 0)
        return TErgebnis<>::Abgebrochen();
    if (TErgebnis<> darf = darfAendern(g, persId); !darf)
        return darf;
    // The filter's own number is left out, so saving it under its unchanged name, or with only the
    // case changed, is not taken for a duplicate.
    if (TErgebnis<> frei = nameFrei(t, g.PersId, n, g.Nummer); !frei)
        return frei;
    datenzugriff::ausfuehren(t,
                           QStringLiteral("update USERFILTER set FILTERNAME = :N, BESCHREIBUNG = :B, FILTERDATEN = :D, "
                                          "ERSTELLT_AM = current_timestamp where NUMMER = :NR"),
                           {{QStringLiteral("N"), n},
                            {QStringLiteral("B"), beschreibung},
                            {QStringLiteral("D"), alsIni(w)},
                            {QStringLiteral("NR"), g.Nummer}});
    return {};
}

TErgebnis<> loeschen(mv::db::Transaction* t, int persId, const QString& name)
{
    // If the name exists both as an own and as a public filter, the own one is deleted, and the
    // next lookup of that name finds the public one.
    const Gespeichert g = finden(t, persId, name.trimmed());
    if (g.Nummer == 0)
        return TErgebnis<>::Abgebrochen();
    if (TErgebnis<> darf = darfAendern(g, persId); !darf)
        return darf;
    datenzugriff::ausfuehren(t, QStringLiteral("delete from USERFILTER where NUMMER = :NR"), {{QStringLiteral("NR"), g.Nummer}});
    return {};
}

} // namespace rechfilter
