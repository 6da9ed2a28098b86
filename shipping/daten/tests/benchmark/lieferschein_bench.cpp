// A delivery note of 500 order positions: made by the delivery-note service
// (a new note, then the take-over of the positions in one run with every
// check) beside the bare statements that write the same rows: the note's
// number, group and head, the standard texts, the order head and the
// customer once; per position the order line, the article, the stock and
// the LIEFPOS row; the head's weight once; one commit. Each bare statement
// is prepared once. The database's triggers run in both. After the bare
// run its note is compared with the service's note, column by column.
//
// Each side starts with the old record versions of the other collected, and
// ends each round with no transaction open (the service's automatic notices
// leave the program's main transaction running, which would hold back the
// garbage collection of the order lines' versions until the other side
// pays for it).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "shipping/daten/datalieferscheinkunde.h"

namespace {

// One count drives the seeded order lines, the list handed to the service and the loop of the bare
// statements, so both sides write the same number of rows.
constexpr int kPositionen = 500;

// Both benchmarks work on the one instance from fixture(), so the rows seeded here and the number
// in lsDienst carry over from one side to the other.
struct Fixture : mv::testing::BenchDatenbank {
    mv::vcl::ScriptedMessages boxen;
    // the last note of each side
    int lsDienst = 0;

    Fixture()
    {
        ausfuehren(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, UST_IDENT, LIEFERANT) values "
                                  "('10001', 'KUNDE', 'DE1', 'L-1')"));
        ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, GEWICHT, LAGERTEIL) values ('ART-1', 1.5, 'J')"));
        ausfuehren(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, RAKZ, NAME, STRASSE, PLZ, ORT) "
                                  "values (1, '10001', 'Auftrag', 'N', 'Kunde', 'Weg 1', '12345', 'Stadt')"));
        // p serves as NUMMER and as AUFPOS, so the lines run from 1 to 500 without gaps and both
        // sides can address them by counting. Each round delivers 1 piece per line against 1000000
        // ordered, which leaves the lines open however many rounds the library chooses to run.
        ausfuehren(QStringLiteral(
                       "execute block as declare p integer = 1; begin while (p <= %1) do begin "
                       "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, PREISART, BMENGE, LIEFMENGE, "
                       "ARTIKELBEZ, MEHNR, BESTELLNR, BESTPOS, RECHKZ) values (:p, 1, :p, '10001', 'ART-1', 'A', "
                       "1000000, 0, 'Drehteil ' || :p, 1, 'B-' || :p, :p, 'N'); "
                       "p = p + 1; end end")
                       .arg(kPositionen));
        // The bare side reads in a transaction of its own, which cannot see the seeded rows before
        // this commit.
        ta.commit();
        dataGlobalAnbinden();
        // The fixture books no stock for ART-1, so the deliveries take place without any cover and
        // the program must be set to accept that.
        dg->LAGERBESTANDMINUSERLAUBT = true;
    }

    // commits the main transaction and visits every row the rounds change,
    // so that their old versions are gone before the next side starts
    void aufraeumen()
    {
        if (ta.active())
            ta.commit();
        // Firebird removes outdated record versions when a later transaction reads the record, and
        // a count without a condition reads the whole table. The commit above comes first because
        // an open transaction could still need the old versions.
        for (const char* tabelle : {"AUFPOS", "LIEFPOS", "LIEFKOPF"}) {
            mv::db::Statement s(&db, &ta);
            s.setSql(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle)));
            ta.ensureActive();
            s.execQuery();
        }
        ta.commit();
    }

    // every column of the note's head and positions but the keys, the group
    // number and the audit columns, in position order
    QString zeilen(int nr)
    {
        QString text;
        auto lesen = [&](const QString& sql, const QStringList& ohne) {
            mv::db::Statement s(&db, &ta);
            s.setSql(sql);
            s.paramByName(QStringLiteral("NR")).setValue(nr);
            ta.ensureActive();
            // The rows become one text of NAME=value; pairs with a line break per row, so two
            // notes can be compared as plain strings. A differing value, a missing row or another
            // row order makes the strings unequal.
            for (s.execQuery(); !s.eof(); s.next()) {
                for (int i = 0; i < s.fieldCount(); ++i)
                    if (!ohne.contains(s.field(i).fieldName()) && !s.field(i).fieldName().startsWith(QLatin1String("SY_")))
                        text += s.field(i).fieldName() + QLatin1Char('=') + s.field(i).asString() + QLatin1Char(';');
                text += QLatin1Char('\n');
            }
        };
        // These two columns get a new value for each note and would make equal notes look
        // different.
        lesen(QStringLiteral("select * from LIEFKOPF where LIEFSCHNR = :NR"),
              {QStringLiteral("LIEFSCHNR"), QStringLiteral("DMS_GRUPPE_NR")});
        lesen(QStringLiteral("select * from LIEFPOS where LIEFERSCHEINNR = :NR order by LIEFERSCHEINPOS"),
              {QStringLiteral("NUMMER"), QStringLiteral("LIEFERSCHEINNR")});
        // Ends the transaction that the reading opened, so that the comparison leaves nothing
        // running either.
        ta.commit();
        return text;
    }
};

Fixture& fixture()
{
    // Built at the first call and then kept: the library may call a benchmark function several
    // times with different round counts, and the seeding must not run again.
    static Fixture f;
    return f;
}

void BM_Uebernahme(benchmark::State& state)
{
    Fixture& f = fixture();
    T_dataLieferscheinKunde ls;
    QList<T_Uebernahmeposition> positionen;
    // The order and position numbers here must match the lines the fixture inserted, order 1 with
    // positions 1 to 500.
    for (int p = 1; p <= kPositionen; ++p)
        positionen << T_Uebernahmeposition{1, p, 0, 1.0, -1};
    int genommen = 0;
    f.aufraeumen();
    for (auto _ : state) {
        // A failed creation leaves -1 here, and the later comparison of the two notes is then
        // skipped because it asks for a number above 0.
        f.lsDienst = ls._Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
        genommen = ls._Auftragspositionen_Uebernehmen(f.lsDienst, positionen).Anzahl;
        if (f.ta.active())
            f.ta.commit();
    }
    // Holds the count of the last round. A short take-over would be measured as too fast, so the
    // result is marked as failed instead of being reported.
    if (genommen != kPositionen)
        state.SkipWithError("nicht alle Positionen übernommen");
    // A message box in any round means the service left its normal path, which also makes the time
    // worthless.
    if (f.boxen.count() > 0)
        state.SkipWithError(("Meldung: " + f.boxen.last().text).toStdString().c_str());
    state.counters["positionen"] = genommen;
}
// Registered before the bare statements because the library runs benchmarks in this order by
// default, and the other side needs the service's note for its comparison. If a filter leaves this
// one out, lsDienst stays 0 and nothing is compared.
BENCHMARK(BM_Uebernahme)->Unit(benchmark::kMillisecond);

void BM_Rohanweisungen(benchmark::State& state)
{
    Fixture& f = fixture();
    // Declared before the statements that point to it: locals are destroyed in reverse order, so
    // the transaction outlives them.
    mv::db::Transaction ta;
    ta.setDefaultDatabase(&f.db);
    // Takes the settings of the main transaction, so that both sides work under the same
    // transaction rules.
    ta.setParams(f.ta.params());
    // The statements are made once per call, outside the timed loop, and live until the function
    // ends; the rounds only set parameters and execute.
    auto anweisung = [&](const char* sql) {
        auto s = std::make_unique<mv::db::Statement>(&f.db, &ta);
        s->setSql(QString::fromUtf8(sql));
        return s;
    };
    auto nummer = anweisung("execute procedure LIEFKOPF_NEXTNUMMER");
    auto gruppe = anweisung("execute procedure SP_GEN_DMS_GRUPPEN_NR");
    auto vorspann = anweisung("select VORSPANNTEXT from VORSPANN where STANDARD_LIEFERSCHEIN = 'J'");
    auto nachspann = anweisung("select NACHSPANNTEXT from NACHSPAN where STANDARD_LIEFERSCHEIN = 'J'");
    auto kopfNeu = anweisung("insert into LIEFKOPF (LIEFSCHNR, BERECHNET, VERSANDARTNR, LIEFERBEDNR, BEARBEITER, "
                             "DMS_GRUPPE_NR, VORSPANN, NACHSPANN, KUNDENR, ADRESSE_VERSION) values (:NR, 'N', 0, 0, "
                             ":BEARBEITER, :DMS, :VORSPANN, :NACHSPANN, :KUNDE, 0)");
    auto auftrag = anweisung("select KUNDENUM, LIEFAD_ANREDE, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, LAND, PLZ, ORT, "
                             "VERSANDARTNR, LIEFERBEDNR, RECHADRESS from AUFSTAMM where AUFTRAGNR = :A");
    auto kunde = anweisung("select UST_IDENT, LIEFERANT from KUNDEN where KUNDENNR = :K");
    auto adresse = anweisung("update LIEFKOPF set ANREDE = :ANREDE, NAME = :NAME, BEZEICHNUNG = :BEZEICHNUNG, "
                             "STRASSE = :STRASSE, PLZ_ORT = :PLZ_ORT, LAND = :LAND, PLZ = :PLZ, ORT = :ORT "
                             "where LIEFSCHNR = :NR");
    // A note without positions has no maximum, so coalesce gives 0 and the first position becomes
    // 1.
    auto naechste = anweisung("select coalesce(max(LIEFERSCHEINPOS), 0) + 1 from LIEFPOS where LIEFERSCHEINNR = :NR");
    auto position = anweisung("select AUFTRAGNR, AUFPOS, MEHNR, ARTIKELBEZ, ARTIKELBEZ_FREMDSPRACHE, ARTIKELNR, "
                              "AENDERINDEX, BESTELLNR, PREISART, BESTPOS, RECHKZ, TEILEID from AUFPOS "
                              "where AUFTRAGNR = :A and AUFPOS = :P and PREISART = 'A'");
    auto artikel = anweisung("select GEWICHT, HERSTELLERNUMMERN, LAGERTEIL from ARTIKEL where ARTIKELNR = :A");
    auto bestand = anweisung("select ODSUMME_BESTAND from LAG_LAGERORTE_SUMME_BESTAND(:A, 'A')");
    auto zeile = anweisung("insert into LIEFPOS (LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE, MEHNR, "
                           "ARTIKELBEZ, ARTIKELBEZ_FREMDSPRACHE, ARTIKELNR, AENDERINDEX, BESTELLNR, POS_KZ, BESTPOS, "
                           "GRUPPENR, SKONTOFAEHIG, BERECHNET, GEWICHT, LAGERBESTAND, TEILEID) values (:NR, :LSPOS, "
                           ":AUFTRAGNR, :POS, 1, :MEHNR, :ARTIKELBEZ, :FREMD, :ARTIKELNR, :AENDERINDEX, :BESTELLNR, "
                           ":POS_KZ, :BESTPOS, null, 'N', :BERECHNET, :GEWICHT, :LAGERBESTAND, :TEILEID)");
    auto gewicht = anweisung("update LIEFKOPF set GEWICHT = (select coalesce(sum(GEWICHT), 0) from LIEFPOS "
                             "where LIEFERSCHEINNR = :NR) where LIEFSCHNR = :NR");
    // The return type is written out because the caller must set the statement's own parameter; a
    // plain lambda would return a copy and the value would be lost.
    auto p = [](mv::db::Statement& s, const char* name) -> mv::db::Param& {
        return s.paramByName(QString::fromLatin1(name));
    };
    auto feld = [](mv::db::Statement& s, const char* name) { return s.fieldByName(QString::fromLatin1(name)).value(); };
    // Gives the first field of the first row, or an invalid QVariant if there is no row. The value
    // is copied before the close, which frees the statement for its next execution.
    auto text = [](mv::db::Statement& s) {
        s.execQuery();
        const QVariant v = s.eof() ? QVariant() : s.field(0).value();
        s.close();
        return v;
    };
    int nr = 0;
    f.aufraeumen();
    for (auto _ : state) {
        ta.start();
        nummer->execQuery();
        // nr lives outside the loop, so after the last round it still names the note to compare.
        nr = nummer->fieldByName(QStringLiteral("NEXT_ID")).asInteger();
        gruppe->execQuery();
        p(*kopfNeu, "NR").setValue(nr);
        p(*kopfNeu, "BEARBEITER").setValue(Anmeldename.left(20));
        p(*kopfNeu, "DMS").setValue(gruppe->fieldByName(QStringLiteral("ID")).value());
        p(*kopfNeu, "VORSPANN").setValue(text(*vorspann));
        p(*kopfNeu, "NACHSPANN").setValue(text(*nachspann));
        p(*kopfNeu, "KUNDE").setValue(QStringLiteral("10001"));
        kopfNeu->execQuery();

        p(*auftrag, "A").setValue(1);
        auftrag->execQuery();
        // The customer's row is fetched for its share of the work; no column of the note is filled
        // from it.
        p(*kunde, "K").setValue(feld(*auftrag, "KUNDENUM"));
        kunde->execQuery();
        kunde->close();
        p(*adresse, "ANREDE").setValue(feld(*auftrag, "LIEFAD_ANREDE"));
        for (const char* a : {"NAME", "BEZEICHNUNG", "STRASSE", "PLZ_ORT", "LAND", "PLZ", "ORT"})
            p(*adresse, a).setValue(feld(*auftrag, a));
        p(*adresse, "NR").setValue(nr);
        adresse->execQuery();
        // Closed only here, because feld reads from the current row and the address above still
        // needed it.
        auftrag->close();
        p(*naechste, "NR").setValue(nr);
        int lsPos = text(*naechste).toInt();

        for (int pos = 1; pos <= kPositionen; ++pos) {
            p(*position, "A").setValue(1);
            p(*position, "P").setValue(pos);
            position->execQuery();
            p(*artikel, "A").setValue(feld(*position, "ARTIKELNR"));
            artikel->execQuery();
            p(*bestand, "A").setValue(feld(*position, "ARTIKELNR"));
            const QVariant lager = text(*bestand);
            p(*zeile, "NR").setValue(nr);
            // The start number is queried once and then counted on in memory: the new note starts
            // at 1 and ends at 500.
            p(*zeile, "LSPOS").setValue(lsPos++);
            p(*zeile, "AUFTRAGNR").setValue(feld(*position, "AUFTRAGNR"));
            p(*zeile, "POS").setValue(feld(*position, "AUFPOS"));
            for (const char* a : {"MEHNR", "ARTIKELBEZ", "ARTIKELNR", "AENDERINDEX", "BESTELLNR", "BESTPOS", "TEILEID"})
                p(*zeile, a).setValue(feld(*position, a));
            p(*zeile, "FREMD").setValue(feld(*position, "ARTIKELBEZ_FREMDSPRACHE"));
            p(*zeile, "POS_KZ").setValue(feld(*position, "PREISART"));
            p(*zeile, "BERECHNET").setValue(feld(*position, "RECHKZ"));
            p(*zeile, "GEWICHT").setValue(artikel->fieldByName(QStringLiteral("GEWICHT")).asDouble());
            // A missing or null stock becomes 0 by the conversion of the QVariant.
            p(*zeile, "LAGERBESTAND").setValue(lager.toDouble());
            artikel->close();
            // The order line stays open until its last field has been copied into the insert's
            // parameters; the next pass executes the same statement again.
            position->close();
            zeile->execQuery();
        }
        // Has to follow the loop, since the sum is taken from the rows just written: 500 positions
        // of 1.5 give 750.
        p(*gewicht, "NR").setValue(nr);
        gewicht->execQuery();
        ta.commit();
    }
    // Runs after the timing and reads through the fixture's transaction, which sees the bare note
    // because each round was committed. It compares the last note of each side.
    if (f.lsDienst > 0 && f.zeilen(nr) != f.zeilen(f.lsDienst))
        state.SkipWithError("die Rohanweisungen schreiben andere Zeilen als der Dienst");
    state.counters["positionen"] = kPositionen;
}
BENCHMARK(BM_Rohanweisungen)->Unit(benchmark::kMillisecond);

} // namespace
