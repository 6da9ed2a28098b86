/*
 * Turns one filter into the figures of the complaint evaluation. Each query function builds its
 * statement as a list of lines, and every condition goes in together with the bound value it
 * names, so text and value map must be changed as a pair. Most hand both to lesen, which passes
 * the rows to a lambda; Liste reads for itself and fills whole records. Datenmenge and
 * Anteil_Kosten work with such records, so dataset and cost share follow the same rules as the
 * list. Nothing is kept between calls, and each call reads the database again.
 */
#include "quality/daten/reklauswertung.h"

#include <QVariantMap>
#include <memory>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quality/daten/datareklamation.h"

using namespace datenzugriff;

namespace {

// runs a read in a transaction of its own; errors reach the caller
template <class F>
void lesen(const QString& sql, const QVariantMap& w, F zeile)
{
    // The order of declarations matters: when an exception leaves, the query is destroyed first,
    // then the guard, then the transaction they work on.
    mv::db::Transaction t;
    t.setParams(rcParameter());
    TransaktionsWaechter ta(gebunden(&t));
    auto q = abfrage(&t, sql, w);
    q->open();
    // The end is tested before the first row, so an empty result never calls zeile and the
    // caller's list or preset value stays as it was.
    for (; !q->eof(); q->next())
        zeile(*q);
    q->close();
    // Reached only when every row went through; an exception from open() or from zeile skips the
    // commit.
    ta.festschreiben();
}

// "where" for the first condition, "and" for the others
void bedingung(QStringList& s, bool& erste, const QString& text)
{
    // With two dates set, the first call gives "where R.DATUM >= :DatumVon" and the second "and
    // R.DATUM < :DatumBis". One statement needs one erste from start to end, and its joins must
    // stand before the first call, its grouping and order after the last.
    s << (erste ? QStringLiteral("where ") : QStringLiteral("and ")) + text;
    erste = false;
}

} // namespace

namespace reklauswertung {

QString Listenanweisung(const TReklAuswertFilter& f, QVariantMap& w)
{
    // The costs are subselects because joining both tables would multiply rows: two material and
    // three time bookings would make six. The outer coalesce turns the null sum of a position
    // without bookings into 0, else the whole addition would be null; the inner ones keep a time
    // row with only one of its two costs filled.
    QStringList s{
        QStringLiteral("select R.NUMMER, R.DATUM, R.AUFTRAGNR, R.POS, R.ORIGINALAUFTRAGNR, R.ORIGINALPOS, R.GRUND, "
                       "R.PROBLEM, R.DATEINAME, K.KUNDENNR, K.SUCHNAME, P.ARTIKELNR, P.ARTIKELBEZ, G.BEZEICHNUNG as "
                       "BERREKLGRUND,"),
        QStringLiteral("  coalesce((select sum(M.WERT) from MATVERBR M where M.AUFTRAGNR = R.AUFTRAGNR and M.POS = R.POS), 0)"),
        QStringLiteral("  + coalesce((select sum(coalesce(Z.RUESTKOST, 0) + coalesce(Z.FERTIGKOST, 0)) from ZEIT Z where "
                       "Z.AUFTRAGSNUMMER = R.AUFTRAGNR and Z.AUFTRPOS = R.POS), 0) as KOSTEN"),
        QStringLiteral("from REKLAMATION R"),
        QStringLiteral("join AUFSTAMM A on (A.AUFTRAGNR = R.ORIGINALAUFTRAGNR)"),
        QStringLiteral("join KUNDEN K on (K.KUNDENNR = A.KUNDENUM)"),
        QStringLiteral("left outer join AUFPOS P on (P.AUFTRAGNR = R.ORIGINALAUFTRAGNR and P.AUFPOS = R.ORIGINALPOS and "
                       "P.PREISART = 'A')"),
        QStringLiteral("left outer join REKLAMATIONSGRUND G on (G.GRUNDNR = R.GRUND)")};
    bool erste = true;
    if (f.Von.isValid()) {
        bedingung(s, erste, QStringLiteral("R.DATUM >= :DatumVon"));
        w.insert(QStringLiteral("DatumVon"), QDateTime(f.Von, QTime(0, 0)));
    }
    if (f.Bis.isValid()) {
        bedingung(s, erste, QStringLiteral("R.DATUM < :DatumBis"));
        // Bound as the start of the following day with "<", so the last day counts in full: Bis
        // 31.03. becomes "< 01.04. 00:00" and a complaint of 31.03. 15:20 is still listed.
        w.insert(QStringLiteral("DatumBis"), QDateTime(f.Bis.addDays(1), QTime(0, 0)));
    }
    // Blanks alone count as no customer, and the trimmed text is what gets compared.
    if (!f.KundenNr.trimmed().isEmpty()) {
        bedingung(s, erste, QStringLiteral("K.KUNDENNR = cast(:KundenNr as varchar(50))"));
        w.insert(QStringLiteral("KundenNr"), f.KundenNr.trimmed());
    }
    // Any value other than 1 and 2 sorts by date. Rows equal in the sort column have no fixed
    // order among themselves.
    s << (f.Sortierung == 1   ? QStringLiteral("order by R.AUFTRAGNR, R.POS")
          : f.Sortierung == 2 ? QStringLiteral("order by R.GRUND")
                              : QStringLiteral("order by R.DATUM"));
    return s.join(QLatin1Char('\n'));
}

QList<TReklAuswertZeile> Liste(const TReklAuswertFilter& f)
{
    QList<TReklAuswertZeile> liste;
    QVariantMap w;
    // Must run before abfrage, since it fills w with the values the statement refers to.
    const QString sql = Listenanweisung(f, w);
    mv::db::Transaction t;
    t.setParams(rcParameter());
    TransaktionsWaechter ta(gebunden(&t));
    auto q = abfrage(&t, sql, w);
    q->open();
    // the fields once: they keep their place from row to row
    const auto fld = [&](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
    const mv::db::Field &nummer = fld("NUMMER"), &datum = fld("DATUM"), &auftrag = fld("AUFTRAGNR"), &pos = fld("POS"),
                        &original = fld("ORIGINALAUFTRAGNR"), &opos = fld("ORIGINALPOS"), &grund = fld("GRUND"),
                        &grundtext = fld("BERREKLGRUND"), &problem = fld("PROBLEM"), &datei = fld("DATEINAME"),
                        &kunde = fld("KUNDENNR"), &suchname = fld("SUCHNAME"), &artikel = fld("ARTIKELNR"),
                        &artikelbez = fld("ARTIKELBEZ"), &kosten = fld("KOSTEN");
    for (; !q->eof(); q->next()) {
        TReklAuswertZeile z;
        z.Nummer = nummer.asInteger();
        z.Datum = datum.asDateTime().date();
        z.AuftragNr = auftrag.asInteger();
        z.Pos = pos.asInteger();
        z.OriginalAuftragNr = original.asInteger();
        z.OriginalPos = opos.asInteger();
        // -1 marks a complaint without a reason; Datenmenge turns it back into null.
        z.Grund = grund.isNull() ? -1 : grund.asInteger();
        z.Grundbezeichnung = grundtext.asString();
        z.Problem = problem.asString();
        z.Dateiname = datei.asString();
        z.KundenNr = kunde.asString();
        z.Suchname = suchname.asString();
        z.ArtikelNr = artikel.asString();
        z.Artikelbez = artikelbez.asString();
        z.Kosten = kosten.asDouble();
        liste << z;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

void Datenmenge(const QList<TReklAuswertZeile>& Liste, mv::db::MemoryDataSet& Ziel)
{
    using mv::db::FieldType;
    Ziel.close();
    // Drops the fields of an earlier fill, so the same dataset can be filled again without
    // defining its columns twice.
    Ziel.clearFieldDefs();
    for (const char* n : {"NUMMER", "AUFTRAGNR", "POS", "ORIGINALAUFTRAGNR", "ORIGINALPOS", "GRUND"})
        Ziel.addFieldDef(QLatin1String(n), FieldType::Integer);
    Ziel.addFieldDef(QStringLiteral("DATUM"), FieldType::Date);
    for (const char* n : {"KUNDENNR", "SUCHNAME", "ARTIKELNR", "BERREKLGRUND"})
        Ziel.addFieldDef(QLatin1String(n), FieldType::String, 100);
    for (const char* n : {"ARTIKELBEZ", "PROBLEM", "DATEINAME"})
        Ziel.addFieldDef(QLatin1String(n), FieldType::String, 4000);
    Ziel.addFieldDef(QStringLiteral("KOSTEN"), FieldType::Float);
    Ziel.createDataSet();
    for (const TReklAuswertZeile& z : Liste) {
        Ziel.append();
        // Finds the field by name, so a new column needs both an addFieldDef above and a setzen
        // here, spelled alike.
        const auto setzen = [&](const char* n, const QVariant& v) { Ziel.fieldByName(QLatin1String(n)).setValue(v); };
        setzen("NUMMER", z.Nummer);
        setzen("AUFTRAGNR", z.AuftragNr);
        setzen("POS", z.Pos);
        setzen("ORIGINALAUFTRAGNR", z.OriginalAuftragNr);
        setzen("ORIGINALPOS", z.OriginalPos);
        // Everything below 1 is written as null, which covers the -1 that Liste sets.
        setzen("GRUND", z.Grund > 0 ? QVariant(z.Grund) : QVariant());
        setzen("DATUM", z.Datum);
        setzen("KUNDENNR", z.KundenNr);
        setzen("SUCHNAME", z.Suchname);
        setzen("ARTIKELNR", z.ArtikelNr);
        setzen("BERREKLGRUND", z.Grundbezeichnung);
        setzen("ARTIKELBEZ", z.Artikelbez);
        setzen("PROBLEM", z.Problem);
        setzen("DATEINAME", z.Dateiname);
        setzen("KOSTEN", z.Kosten);
        Ziel.post();
    }
    // After the last post the cursor is on the row just added; a reader is to start at the first.
    Ziel.first();
}

namespace {

// the lines of customer and delivery dates of the order position shares
void lieferbedingungen(QStringList& s, bool& erste, const TReklAuswertFilter& f, QVariantMap& w,
                       const QString& tabelle = QString())
{
    // The prefix brings its own dot: "ap." gives "ap.KUNDENNR", the empty default the bare column.
    // A statement that joins KUNDEN needs it, as that table has a KUNDENNR too.
    if (!f.KundenNr.trimmed().isEmpty()) {
        bedingung(s, erste, tabelle + QStringLiteral("KUNDENNR = cast(:KundenNr as varchar(50))"));
        w.insert(QStringLiteral("KundenNr"), f.KundenNr.trimmed());
    }
    if (f.Von.isValid()) {
        bedingung(s, erste, tabelle + QStringLiteral("LIEFDATUM >= :LieferVon"));
        w.insert(QStringLiteral("LieferVon"), f.Von);
    }
    // Both ends of the delivery range are included and bound as plain dates, unlike the complaint
    // date with its following day.
    if (f.Bis.isValid()) {
        bedingung(s, erste, tabelle + QStringLiteral("LIEFDATUM <= :LieferBis"));
        w.insert(QStringLiteral("LieferBis"), f.Bis);
    }
}

} // namespace

QList<TReklAnteil> Anteil_Reklamationen(const TReklAuswertFilter& f)
{
    // The places are fixed: pass 0 fills the first entry, pass 1 the second. The first count
    // includes the complained positions, so 200 positions with 5 complaints give 200 and 5.
    QList<TReklAnteil> anteile{{QStringLiteral("Aufträge"), 0}, {QStringLiteral("Reklamationen"), 0}};
    for (int i = 0; i < 2; ++i) {
        QStringList s{QStringLiteral("select count(AUFTRAGNR) from AUFPOS")};
        bool erste = true;
        QVariantMap w;
        if (i == 1)
            bedingung(s, erste, QStringLiteral("REKLAMATION = 'J'"));
        lieferbedingungen(s, erste, f, w);
        // A count without grouping returns exactly one row, so the lambda runs once per pass.
        lesen(s.join(QLatin1Char('\n')), w, [&](mv::db::Query& q) { anteile[i].Wert = q.field(0).asInteger(); });
    }
    return anteile;
}

QList<TReklAnteil> Reklamationen_bei_Kunden(const TReklAuswertFilter& f)
{
    QList<TReklAnteil> anteile;
    // Grouping is by number, so the name has to pass through an aggregate, here max. The left join
    // keeps positions whose customer has no row in KUNDEN.
    QStringList s{QStringLiteral("select count(ap.AUFTRAGNR), max(k.SUCHNAME) from AUFPOS ap left join KUNDEN k on "
                                 "(k.KUNDENNR = ap.KUNDENNR)")};
    bool erste = true;
    QVariantMap w;
    bedingung(s, erste, QStringLiteral("ap.REKLAMATION = 'J'"));
    lieferbedingungen(s, erste, f, w, QStringLiteral("ap."));
    s << QStringLiteral("group by ap.KUNDENNR order by ap.KUNDENNR");
    lesen(s.join(QLatin1Char('\n')), w, [&](mv::db::Query& q) {
        // The explicit double is needed, as braces do not allow the narrowing from an integer.
        anteile << TReklAnteil{q.field(1).asString(), double(q.field(0).asInteger())};
    });
    return anteile;
}

QList<TReklAnteil> Gruende(const TReklAuswertFilter& f)
{
    QList<TReklAnteil> anteile;
    QStringList s{QStringLiteral("select count(R.AUFTRAGNR), max(G.BEZEICHNUNG) from REKLAMATION R left join "
                                 "REKLAMATIONSGRUND G on (G.GRUNDNR = R.GRUND)")};
    bool erste = true;
    QVariantMap w;
    // The join is added only for a customer filter and has to precede the first condition. The
    // customer compared is that of the original order's position, whereas Liste takes the one of
    // the order itself.
    if (!f.KundenNr.trimmed().isEmpty()) {
        s << QStringLiteral("join AUFPOS A on (R.ORIGINALAUFTRAGNR = A.AUFTRAGNR) and (R.ORIGINALPOS = A.AUFPOS)");
        bedingung(s, erste, QStringLiteral("A.KUNDENNR = cast(:KundenNr as varchar(50))"));
        w.insert(QStringLiteral("KundenNr"), f.KundenNr.trimmed());
    }
    if (f.Von.isValid()) {
        bedingung(s, erste, QStringLiteral("R.DATUM >= :DatumVon"));
        w.insert(QStringLiteral("DatumVon"), QDateTime(f.Von, QTime(0, 0)));
    }
    if (f.Bis.isValid()) {
        bedingung(s, erste, QStringLiteral("R.DATUM < :DatumBis"));
        w.insert(QStringLiteral("DatumBis"), QDateTime(f.Bis.addDays(1), QTime(0, 0)));
    }
    // All complaints without a reason have a null GRUND and fall into one group, hence one slice.
    s << QStringLiteral("group by R.GRUND order by R.GRUND");
    lesen(s.join(QLatin1Char('\n')), w, [&](mv::db::Query& q) {
        anteile << TReklAnteil{q.field(1).asString(), double(q.field(0).asInteger())};
    });
    return anteile;
}

QList<QPair<QString, QString>> Kunden()
{
    QList<QPair<QString, QString>> kunden;
    lesen(QStringLiteral("select k.KUNDENNR, k.SUCHNAME from KUNDEN k order by k.SUCHNAME"), {},
          [&](mv::db::Query& q) { kunden << qMakePair(q.field(0).asString(), q.field(1).asString()); });
    return kunden;
}

QList<TReklAnteil> Anteil_Kosten(const TReklAuswertFilter& f)
{
    // Owns a module only when the global one is absent; declared outside the if so that it
    // outlives the call through rekl.
    std::unique_ptr<T_dataReklamation> eigener;
    T_dataReklamation* rekl = _dataReklamation;
    if (!rekl) {
        eigener = std::make_unique<T_dataReklamation>();
        rekl = eigener.get();
    }
    const double umsatz = rekl->_Get_Auftragsumsatz(f.KundenNr, f.Von, f.Bis);
    double kosten = 0;
    // Adds up the rows of the list itself, so the slice equals the total of the listed costs for
    // the same filter.
    for (const TReklAuswertZeile& z : Liste(f))
        kosten += z.Kosten;
    return {{QStringLiteral("Umsatz"), umsatz}, {QStringLiteral("Reklamationskosten"), kosten}};
}

} // namespace reklauswertung
