/*
 * Turns the filter items of a controlling view into INI text and back, and lists, saves and
 * deletes the USERFILTER rows that store such texts. A list of tags with defaults per view drives
 * both directions, so writing and reading agree on the items. The row functions hand their work to
 * gfImLesen, which gives each call a transaction of its own, so nothing is shared between calls. A
 * refusal found in the middle of that work is thrown as TErgebnisAbbruch, which skips the
 * statements after it.
 */
#include "controlling/daten/gespeichertefilter.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/inidocument.h"

using namespace datenzugriff;

namespace {

// Joins the prefix to each tag, so "FLT_KOA_" and "ZR_JAHR" give "FLT_KOA_ZR_JAHR". Tags are taken
// as Latin-1 and defaults as UTF-8, so only a default may be written with umlauts in the source.
QList<TControllingFilterElement> gfElemente(const char* prefix,
                                            std::initializer_list<std::pair<const char*, const char*>> l)
{
    QList<TControllingFilterElement> e;
    for (const auto& [tag, vorgabe] : l)
        e << TControllingFilterElement{QLatin1String(prefix) + QLatin1String(tag), QString::fromUtf8(vorgabe)};
    return e;
}

// the period items both views save, after their own ones
const std::initializer_list<std::pair<const char*, const char*>> kGfPeriode = {
    {"ZR_AUTO", "-"},    {"ZR_AUTO_ZS", ""},  {"ZR_JAHR", "-"},    {"ZR_JAHR_VON", "-"}, {"ZR_JAHR_BIS", "-"},
    {"ZR_MONAT", "-"},   {"ZR_MON_VON", "-"}, {"ZR_MON_BIS", "-"}, {"ZR_DAT_VON", ""},   {"ZR_DAT_BIS", ""}};

// The two section names are part of every saved text. With another name here, reading would miss
// the stored items and fall back to their defaults.
const QString kGfFilter = QStringLiteral("FILTER");
const QString kGfAufklappen = QStringLiteral("EXPAND_STATUS");
const QString kGfOeffentlichGeaendert = QStringLiteral("Öffentliche Filter können nicht geändert werden.");

// The transaction lives on the stack for this one call, so `arbeit` must not keep the pointer. The
// parameters are set before the transaction is handed on to run the work.
TErgebnis<> gfImLesen(const QString& meldung, const std::function<void(mv::db::Transaction*)>& arbeit)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    return _Transaktion_Ausfuehren(gebunden(&t), meldung, [&] { arbeit(&t); });
}

// the owner of a row; none when the row is gone
std::optional<int> gfBesitzer(mv::db::Transaction* t, int nummer)
{
    const QVariant v = wert(t, QStringLiteral("select PERSID from USERFILTER where NUMMER = :NUMMER"),
                            {{QStringLiteral("NUMMER"), nummer}});
    // toInt() of an invalid value would give 0, which is the owner number of public filters, so a
    // missing row has to be told apart first.
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

} // namespace

const QList<TControllingFilterElement>& _Zeitabweichung_Filterelemente()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The view's own items come first, the shared period items after them.
    static const QList<TControllingFilterElement> e =
        gfElemente("FLT_ZEITABW_", {{"ABWEICHUNG", "Alles"},
                                    {"GRUENDE", "-"},
                                    {"KOSTSTGRP", "-"},
                                    {"KOSTST", "-"},
                                    {"KOSTSTNR", ""},
                                    {"ABT", "-"},
                                    {"MITARB", "-"},
                                    {"ZR_TYPEN", "Datum"}})
        + gfElemente("FLT_ZEITABW_", kGfPeriode);
    return e;
}

const QList<TControllingFilterElement>& _KoSt_Filterelemente()
{
    // The period items carry this view's prefix too, so FLT_KOA_ZR_JAHR and FLT_ZEITABW_ZR_JAHR
    // remain different keys.
    static const QList<TControllingFilterElement> e =
        gfElemente("FLT_KOA_", {{"AUSWERTUNG", "Kompakt"},
                                {"UNTERNEHMEN", "-"},
                                {"UNT_ABT", "-"},
                                {"UNT_MITARB", "-"},
                                {"KOSTENART", "Alle"},
                                {"ZR_TYPEN", "-"}})
        + gfElemente("FLT_KOA_", kGfPeriode);
    return e;
}

QString _Controlling_Filtertext(const QList<TControllingFilterElement>& Elemente, const TControllingFiltertext& F)
{
    mv::win::IniDocument ini;
    // The list decides what is written: a text whose tag is not in it is dropped. The default
    // steps in only for a tag absent from the map; an item present with an empty text stays empty.
    for (const TControllingFilterElement& e : Elemente)
        ini.setValue(kGfFilter, e.Tag, F.Texte.value(e.Tag, e.Vorgabe));
    // The states are written as they come, without a check against a list; the choice of permitted
    // tags is made on reading.
    for (auto it = F.Aufklappstatus.cbegin(); it != F.Aufklappstatus.cend(); ++it)
        ini.setValue(kGfAufklappen, it.key(), it.value() ? QStringLiteral("1") : QStringLiteral("0"));
    return ini.toText();
}

TControllingFiltertext _Controlling_Filtertext_Lesen(const QList<TControllingFilterElement>& Elemente,
                                                     const QStringList& Aufklappbar, const QString& Text)
{
    mv::win::IniDocument ini;
    ini.parse(Text);
    TControllingFiltertext f;
    // Walks the view's items, not the keys of the text, so foreign keys never reach the result and
    // every item has an entry afterwards.
    for (const TControllingFilterElement& e : Elemente)
        f.Texte.insert(e.Tag, ini.value(kGfFilter, e.Tag).value_or(e.Vorgabe));
    // A tag without a saved state gets no entry, so the caller can tell "not saved" from
    // "collapsed". A saved value other than "1" counts as collapsed.
    for (const QString& tag : Aufklappbar) {
        if (const auto v = ini.value(kGfAufklappen, tag))
            f.Aufklappstatus.insert(tag, *v == QLatin1String("1"));
    }
    return f;
}

TErgebnis<QList<TGespeicherterFilter>> _Controlling_Filter_Liste(const QString& Filterbox, int Benutzer)
{
    QList<TGespeicherterFilter> liste;
    const TErgebnis<> r = gfImLesen(QStringLiteral("Fehler beim Ermitteln der gespeicherten Filter."),
                                    [&](mv::db::Transaction* t) {
        // The descending PERSID puts the user's rows ahead of the public ones, as 17 sorts before
        // 0. For user 0 both halves of the condition mean the same rows, and only public filters
        // are listed.
        auto q = abfrage(t,
                         QStringLiteral("SELECT * from USERFILTER where (PERSID =:PERSID or PERSID = 0) AND "
                                        "FILTERBOXNAME =:FILTERBOXNAME ORDER BY PERSID desc, FILTERNAME"),
                         {{QStringLiteral("PERSID"), Benutzer}, {QStringLiteral("FILTERBOXNAME"), Filterbox}});
        for (q->open(); !q->eof(); q->next()) {
            TGespeicherterFilter f;
            f.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            f.PersId = q->fieldByName(QStringLiteral("PERSID")).asInteger();
            f.Filtername = q->fieldByName(QStringLiteral("FILTERNAME")).asString();
            f.Beschreibung = q->fieldByName(QStringLiteral("BESCHREIBUNG")).asString();
            // Handed on as raw text; it is taken apart only by _Controlling_Filtertext_Lesen.
            f.Filterdaten = q->fieldByName(QStringLiteral("FILTERDATEN")).asString();
            f.Erstellt = q->fieldByName(QStringLiteral("ERSTELLT_AM")).asDateTime();
            f.Filtertyp = q->fieldByName(QStringLiteral("FILTERTYP")).asString();
            liste << f;
        }
        q->close();
    });
    // On an error the rows read so far are dropped and only the error goes back.
    if (!r)
        return r;
    return liste;
}

TErgebnis<int> _Controlling_Filter_Speichern(const QString& Filterbox, int Nummer, const QString& Filtername,
                                             const QString& Beschreibung, int Besitzer, const QString& Filterdaten,
                                             int Benutzer, bool OeffentlichRecht)
{
    // A name of blanks only ends the call before a transaction is opened, as a cancellation
    // without a message.
    if (Filtername.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    // This test covers new rows only and needs no database. For an existing row the stored owner
    // has to be read first, which happens inside the transaction.
    if (Nummer <= 0 && Besitzer == 0 && Benutzer != 0 && !OeffentlichRecht)
        return TErgebnis<>::Abgelehnt(kGfOeffentlichGeaendert);
    // A copy, because the work below replaces it with the generated number of a new row, and that
    // is the value returned.
    int nummer = Nummer;
    const TErgebnis<> r = gfImLesen(QStringLiteral("Fehler beim Speichern des Filters."), [&](mv::db::Transaction* t) {
        // ERSTELLT_AM is set on every save, so after an update it holds the time of the last save.
        // FILTERTYP is derived from the owner, which keeps it in step with PERSID.
        QVariantMap w = {{QStringLiteral("FILTERNAME"), Filtername.trimmed().left(200)},
                         {QStringLiteral("BESCHREIBUNG"), Beschreibung},
                         {QStringLiteral("PERSID"), Besitzer},
                         {QStringLiteral("ERSTELLT_AM"), QDateTime::currentDateTime()},
                         {QStringLiteral("FILTERDATEN"), Filterdaten},
                         {QStringLiteral("FILTERTYP"), Besitzer == 0 ? QStringLiteral("Öffentlich") : QString()}};
        if (nummer > 0) {
            // The owner is read in the transaction of the update, since the row may have been
            // deleted after the caller listed it.
            const std::optional<int> alt = gfBesitzer(t, nummer);
            if (!alt)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Der Filter ist nicht mehr vorhanden."))};
            // The owner stored in the row counts here, not the `Besitzer` passed in.
            if (*alt == 0 && Benutzer != 0)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kGfOeffentlichGeaendert)};
            w.insert(QStringLiteral("NUMMER"), nummer);
            // The statement leaves FILTERBOXNAME alone, so a filter stays in its box. The value
            // joins the map only for the insert further down, which names it.
            ausfuehren(t,
                       QStringLiteral("update USERFILTER set PERSID = :PERSID, FILTERNAME = :FILTERNAME, BESCHREIBUNG "
                                      "= :BESCHREIBUNG, FILTERDATEN = :FILTERDATEN, ERSTELLT_AM = :ERSTELLT_AM, "
                                      "FILTERTYP = :FILTERTYP where NUMMER = :NUMMER"),
                       w);
            return;
        }
        // RDB$DATABASE holds exactly one row, so the generator steps once. Generators work outside
        // transactions: a failed insert leaves a gap in the numbers, but no number is given out
        // twice.
        nummer = wert(t, QStringLiteral("select gen_id(GEN_USERFILTER, 1) from RDB$DATABASE")).toInt();
        w.insert(QStringLiteral("NUMMER"), nummer);
        w.insert(QStringLiteral("FILTERBOXNAME"), Filterbox);
        ausfuehren(t,
                   QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, BESCHREIBUNG, FILTERDATEN, "
                                  "ERSTELLT_AM, FILTERBOXNAME, FILTERTYP) values (:NUMMER, :PERSID, :FILTERNAME, "
                                  ":BESCHREIBUNG, :FILTERDATEN, :ERSTELLT_AM, :FILTERBOXNAME, :FILTERTYP)"),
                   w);
    });
    if (!r)
        return r;
    return nummer;
}

TErgebnis<> _Controlling_Filter_Loeschen(int Nummer, int Benutzer)
{
    return gfImLesen(QStringLiteral("Fehler beim Löschen des Filters."), [&](mv::db::Transaction* t) {
        const std::optional<int> alt = gfBesitzer(t, Nummer);
        // A row already gone counts as deleted, so the call succeeds without running a statement.
        if (!alt)
            return;
        if (*alt == 0 && Benutzer != 0)
            throw TErgebnisAbbruch{
                TErgebnis<>::Abgelehnt(QStringLiteral("Öffentliche Filter können nicht gelöscht werden."))};
        ausfuehren(t, QStringLiteral("delete from USERFILTER where NUMMER = :NUMMER"), {{QStringLiteral("NUMMER"), Nummer}});
    });
}
