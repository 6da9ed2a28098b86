// EDIFACT order files of 400 and 1,600 messages (two lines each) read by the
// EDI service, beside raw prepared inserts of the rows it writes: per message
// its transfer with the message's text and JSON form, its row in the
// register of incoming messages and its order lines with every mapped
// column, one transaction a message as the service commits them. Goal: at
// most three times the raw inserts, growing linearly; the counter
// "gespeichert/Datei" gives the bytes stored as message texts against the
// file's size (goal: about 1).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/data/testing/benchdatenbank.h"
#include "core/data/transaktionswaechter.h"
#include "interfaces/edidienst/edidienst.h"
#include "interfaces/edidienst/edifactjson.h"
#include "interfaces/edidienst/tests/ordersregeln.h"
#include "platform/db/query.h"
#include "platform/text/win1252.h"

namespace {

using namespace edidienst;

// one interchange of `anzahl` orders of two lines, their numbers made
// unique by `lauf`
QString ordersDatei(int anzahl, int lauf)
{
    // The UNA segment names the separators, with ? as the release character, so "40?+2" in the
    // first line's IMD stands for the text "40+2" and not for two elements. `lauf` is the
    // interchange reference here and comes back in the closing UNZ.
    QString t = QStringLiteral("UNA:+.? 'UNB+UNOC:3+XYZ:14+ABC:14+270301:0915+%1'\n").arg(lauf);
    // %1 is the message's number from 1 and %2 the run, so run 7 starts with order PO-7-1. The two
    // lines differ on purpose: the second has no IMD and no price quantity in its PRI, which the
    // raw inserts mirror with nulls.
    for (int i = 0; i < anzahl; ++i)
        t += QStringLiteral(
                 "UNH+%1+ORDERS:D:96A:UN'\nBGM+220+PO-%2-%1+9'\nDTM+137:20270301:102'\n"
                 "FTX+AAI+++Bitte Lieferschein beilegen'\nRFF+CT:MK-77'\nNAD+BY+20001::91++XYZ GmbH+Hauptstr. "
                 "1+Ulm++89073+DE'\nNAD+DP+++XYZ Werk 2+Werkstr. 5+Ulm++89079+DE'\nLIN+1++K-77:IN'\nIMD+F++:::Winkel "
                 "40?+2'\nQTY+21:250:PCE'\nDTM+2:20270310:102'\nPRI+AAA:2.5:::100:PCE'\nLIN+2++K-88:IN'\nQTY+21:10:PCE'\n"
                 "DTM+2:20270312:102'\nPRI+AAA:12.75'\nUNS+S'\nUNT+19+%1'\n")
                 .arg(i + 1)
                 .arg(lauf);
    return t + QStringLiteral("UNZ+%1+%2'\n").arg(anzahl).arg(lauf);
}

// One database and one run counter for both benchmarks. Rows are never removed between rounds, so
// whatever has to be unique is built from `lauf`.
struct Fixture : mv::testing::BenchDatenbank {
    QTemporaryDir ordner;
    // Raised before each use, so the first run is 1 and 0 stays free for the sample file of the
    // raw benchmark.
    int lauf = 0;
    // Partner number 20001 is the buyer in the NAD+BY segment of each message, and its NUMMER 3 is
    // the PARTNER value the raw register rows carry.
    Fixture()
    {
        festschreiben(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_NAME, "
                                     "EDI_FORMAT) values (3, 'K', 20001, 'XYZ', 'XYZ EDI', 'EDI')"));
        for (const QString& a : mv::testing::ordersRegeln())
            festschreiben(a);
    }
    // Built at the first call and kept for all later rounds, so its construction can stay outside
    // the timed part. As it is created after the fixture is complete, it is also destroyed before
    // the fixture's folder and database.
    TEdidienst& dienst()
    {
        static TEdidienst& d = [this]() -> TEdidienst& {
            TEdidienstEinstellungen e;
            e.Datenbank = path;
            e.Benutzer = QStringLiteral("SYSDBA");
            e.Basisordner = ordner.path();
            e.Wurzeln << ordner.path();
            static TEdidienst dienst(e);
            return dienst;
        }();
        return d;
    }
    // the bytes stored as message texts so far
    qint64 gespeichert()
    {
        // sum gives null over an empty table, hence the coalesce: the first reading is 0. Callers
        // take the difference of two readings, as the total covers all earlier rounds too.
        return wert(QStringLiteral("select coalesce(sum(octet_length(DATEN_EDI)), 0) from EDI_TRANSFER_IN")).toLongLong();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ORDERS_Lesen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    TEdidienst& dienst = f.dienst();
    const QString ein = QDir(f.ordner.path()).filePath(QStringLiteral("orders"));
    QDir().mkpath(ein);
    qint64 dateien = 0, texte = 0;
    for (auto _ : state) {
        // Writing the file and reading the stored size stay out of the measured time; only
        // Eingang_ORDERS is timed.
        state.PauseTiming();
        // a new interchange each time: the same one again would only be
        // found stored already
        const QByteArray inhalt = mv::text::toWin1252(ordersDatei(n, ++f.lauf));
        // The name is the same each round, and opening with WriteOnly truncates what an earlier
        // round may have left.
        QFile d(QDir(ein).filePath(QStringLiteral("orders.edi")));
        if (!d.open(QIODevice::WriteOnly) || d.write(inhalt) != inhalt.size()) {
            state.SkipWithError("Datei nicht geschrieben");
            break;
        }
        // Closing flushes the buffered bytes, so the service finds the whole file.
        d.close();
        const qint64 vorher = f.gespeichert();
        state.ResumeTiming();
        const int gelesen = dienst.Eingang_ORDERS();
        state.PauseTiming();
        // A round counts only if the call returns 1, whatever n is, and no log line contains
        // FEHLER. Otherwise the last 400 characters of the log become the error text.
        if (gelesen != 1 || dienst.Protokoll.filter(QStringLiteral("FEHLER")).size() > 0) {
            state.SkipWithError(dienst.Protokoll.join(QLatin1Char('\n')).right(400).toStdString().c_str());
            break;
        }
        texte += f.gespeichert() - vorher;
        dateien += inhalt.size();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    // `dateien` is still 0 when the first round failed, and the counter is then 0 instead of a
    // division by zero.
    state.counters["gespeichert/Datei"] = dateien ? double(texte) / double(dateien) : 0.0;
}

// the rows of a file of n messages, inserted raw: transfer, register row and
// lines with the values the mappings give, a transaction a message
void BM_ORDERS_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    const QString datei = ordersDatei(n, 0);
    // Parsing and the JSON texts are done once before the loop, so the timed part holds the
    // inserts and the binding of their values.
    const QList<TEdiNachricht> nachrichten = edifactLesen(datei);
    QStringList json;
    for (const TEdiNachricht& m : nachrichten)
        json << jsonText(m.Baum);
    mv::db::Query transfer, register_, zeile;
    for (auto* q : {&transfer, &register_, &zeile}) {
        q->setDatabase(&f.db);
        q->setTransaction(&f.ta);
    }
    transfer.setSql(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, EDI_TYP, STATUS_NR, FTP_NAME, DATEI_NAME, "
                                   "DATEN_EDI, DATEN_JSON, EDI_LOG) values (:n, 1000, 'EDI', 500, 'XYZ', 'orders.edi', :d, :j, "
                                   ":l)"));
    register_.setSql(QStringLiteral("insert into EDI_NACHRICHT_EINGANG (NUMMER, TYP_NR, PARTNER, BELEGNR, BELEGDATUM, "
                                    "NUMMER_EDI_IN, DATEI_NAME) values (next value for GEN_EDI_NACHRICHT_EINGANG_ID, 1000, "
                                    "'3', :b, '20270301', :n, 'orders.edi')"));
    zeile.setSql(QStringLiteral(
        "insert into EDI_IN_ORDERS (NUMMER, NUMMER_EDI_IN, STATUS_NR, EDI_AUFSTAMM_BESTELLNR, EDI_KND_KUNDENNR, "
        "EDI_KND_NAME, EDI_KND_SUCHNAME, EDI_LIEF_NAME, EDI_LIEF_STRASSE, EDI_LIEF_ORT, EDI_LIEF_PLZ, EDI_LIEF_LAND, "
        "EDI_BEMERKUNG, EDI_AUFPOS_RFF_MK, EDI_AUFPOS_NUMMER, EDI_AUFPOS_ARTIKEL_NR, EDI_AUFPOS_ARTIKEL_BEZ, "
        "EDI_AUFPOS_BEST_MENGE, EDI_AUFPOS_BEST_MENGEINHEIT_TXT, EDI_AUFPOS_LIEF_DATUM, EDI_AUFPOS_EINZEL_PREIS, "
        "EDI_AUFPOS_PREIS_MENGE) values (next value for GEN_EDI_IN_ORDERS_ID, :n, 500, :b, 20001, 'XYZ GmbH', 'XYZ', "
        "'XYZ Werk 2', 'Werkstr. 5', 'Ulm', '89079', 'DE', 'Bitte Lieferschein beilegen', 'MK-77', :p, :a, :bez, :m, "
        "'PCE', :t, :e, :pm)"));
    for (auto _ : state) {
        const int lauf = ++f.lauf;
        for (int i = 0; i < nachrichten.size(); ++i) {
            TransaktionsWaechter w(&f.ta, TransaktionsBeginn::Neu);
            // The number is set here rather than by a generator because the register row and both
            // lines refer to it. Each run has room for 10,000 messages: run 7 with i = 1599 gives
            // 100071599, run 8 starts at 100080000. A larger n would run into the next run's
            // numbers.
            const int nr = 100000000 + lauf * 10000 + i;
            const QString beleg = QStringLiteral("RAW-%1-%2").arg(lauf).arg(i);
            transfer.paramByName(QStringLiteral("n")).setValue(nr);
            transfer.paramByName(QStringLiteral("d")).setValue(nachrichten[i].Text);
            transfer.paramByName(QStringLiteral("j")).setValue(json[i]);
            transfer.paramByName(QStringLiteral("l"))
                .setValue(QStringLiteral("ORDERS eingelesen: orders.edi, Zuordnung 10, 2 Position(en)\r\n"
                                         "SQL-Mapping für EDI_AP_NAME nicht ausgeführt"));
            transfer.execSql();
            register_.paramByName(QStringLiteral("b")).setValue(beleg);
            register_.paramByName(QStringLiteral("n")).setValue(nr);
            register_.execSql();
            for (int p = 1; p <= 2; ++p) {
                zeile.paramByName(QStringLiteral("n")).setValue(nr);
                zeile.paramByName(QStringLiteral("b")).setValue(beleg);
                zeile.paramByName(QStringLiteral("p")).setValue(p);
                zeile.paramByName(QStringLiteral("a")).setValue(p == 1 ? QStringLiteral("K-77") : QStringLiteral("K-88"));
                // An empty QVariant writes null: the second line of the message has no
                // description, and below no price quantity either.
                zeile.paramByName(QStringLiteral("bez")).setValue(p == 1 ? QVariant(QStringLiteral("Winkel 40+2")) : QVariant());
                zeile.paramByName(QStringLiteral("m")).setValue(p == 1 ? 250.0 : 10.0);
                zeile.paramByName(QStringLiteral("t")).setValue(QDateTime(QDate(2027, 3, p == 1 ? 10 : 12), QTime(0, 0)));
                zeile.paramByName(QStringLiteral("e")).setValue(p == 1 ? 2.5 : 12.75);
                zeile.paramByName(QStringLiteral("pm")).setValue(p == 1 ? QVariant(100.0) : QVariant());
                zeile.execSql();
            }
            // Commits this message's transfer, register row and two lines together, before the
            // next message begins its own transaction.
            w.festschreiben();
        }
    }
    // Items are messages, not files or order lines, as in the reading benchmark, so the two rates
    // compare directly.
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

// The fixed count also fixes how far the tables grow: three rounds each of 400 and 1,600 make
// 6,000 messages with 12,000 lines. Linear growth shows as four times the time from the first size
// to the second.
BENCHMARK(BM_ORDERS_Lesen)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ORDERS_Roh)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Iterations(3);
