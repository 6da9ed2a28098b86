// The VDA files of 1,000 and 10,000 lines: the EDI service reading a 4905
// call-off file (one article call-off per five schedule lines) and the
// 4913 despatch advice of a shipping order (one package per ten positions),
// each beside raw inserts of the rows it writes, prepared once in one
// transaction. Both should stay within three times their raw inserts and
// grow linearly.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/data/testing/benchdatenbank.h"
#include "interfaces/edidienst/edidienst.h"
#include "interfaces/edidienst/vdasaetze.h"
#include "interfaces/vda/daten/vdalieferavis.h"
#include "platform/db/query.h"
#include "platform/text/win1252.h"

namespace {

using namespace edidienst;

struct Fixture : mv::testing::BenchDatenbank {
    QTemporaryDir ordner;
    Fixture()
    {
        dataGlobalAnbinden();
        festschreiben(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, LAND) values ('20001', 'XYZ', 'D')"));
        festschreiben(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, MEHNR) values ('A-1', 'E', 1)"));
        festschreiben(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_FORMAT, "
                                     "VDA_DATEN_EMFAENGER) values (1, 'K', 20001, 'XYZ', 'VDA', 'EMPF')"));
        festschreiben(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, EXTENSION, KUNDENNR, VERZEICHNIS, "
                                     "TYP_NR, EDI_NUMMER) values (1, 'E', 'LAB', '20001', 'ein', 1400, '4905')"));
        // shipping orders of 1,000 and 10,000 positions
        for (int n : {1000, 10000})
            festschreiben(QStringLiteral(
                              "execute block as declare i integer = 0; begin "
                              "insert into VERSANDAUF (NUMMER, KUNDE_NUMMER) values (%1, 20001); "
                              "while (i < %1) do begin "
                              "if (mod(i, 10) = 0) then insert into VERSANDAUF_PACKSTUECK (NUMMER, VERSANDAUFTRAG_NUMMER) "
                              "values (%1 * 10 + :i / 10, %1); "
                              "insert into VERSANDAUF_PACKMITTEL (NUMMER, VERSANDAUFTRAG_NUMMER, PACKSTUECK_NUMMER) values "
                              "(%1 * 10 + :i, %1, %1 * 10 + :i / 10); "
                              "insert into VERSANDAUF_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, "
                              "ARTIKELNR, LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE) values (%1 * 10 + :i, %1 * 10 + :i / 10, "
                              "%1 * 10 + :i, 'A-1', 1, :i, 5); i = i + 1; end end")
                              .arg(n));
    }
    QString datei(int n) const
    {
        QStringList s{vdaSatz(QStringLiteral("511"), {{"VDA_VERSION_511", 3}, {"VDA_KUNDENNR", "4711"}})};
        for (int a = 0; a < n / 5; ++a) {
            s << vdaSatz(QStringLiteral("512"), {{"VDA_VERSION_512", 2}, {"VDA_SACHNR_KUNDE", QStringLiteral("K-%1").arg(a)}});
            QVariantMap z;
            for (int i = 1; i <= 5; ++i) {
                z.insert(QStringLiteral("ABRUF_%1_DATUM").arg(i), QStringLiteral("2704%1").arg(10 + i));
                z.insert(QStringLiteral("ABRUF_%1_MENGE").arg(i), 10 * i);
            }
            s << vdaSatz(QStringLiteral("513"), z);
        }
        s << vdaSatz(QStringLiteral("519"), {});
        return s.join(QStringLiteral("\r\n"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_VDA4905_Lesen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    const QByteArray inhalt = mv::text::toWin1252(f.datei(n));
    TEdidienstEinstellungen e;
    e.Datenbank = f.path;
    e.Benutzer = QStringLiteral("SYSDBA");
    e.Basisordner = f.ordner.path();
    TEdidienst dienst(e);
    dienst.Durchlauf();
    const QString ein = QDir(f.ordner.path()).filePath(QStringLiteral("ein"));
    QDir().mkpath(ein);
    for (auto _ : state) {
        state.PauseTiming();
        QFile d(QDir(ein).filePath(QStringLiteral("abruf.lab")));
        d.open(QIODevice::WriteOnly);
        d.write(inhalt);
        d.close();
        state.ResumeTiming();
        if (dienst.Eingang_VDA4905() != 1)
            state.SkipWithError("nicht eingelesen");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// the rows of a call-off file of n lines, inserted raw
void BM_VDA4905_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    mv::db::Query art, ar;
    for (auto* q : {&art, &ar}) {
        q->setDatabase(&f.db);
        q->setTransaction(&f.ta);
    }
    art.setSql(QStringLiteral("insert into EDI_VDA_DELFOR_512 (NUMMER, NUMMER_511, VDA_SACHNR_KUNDE) values "
                              "(gen_id(GEN_EDI_VDA_DELFOR_512_ID, 1), 0, :s)"));
    ar.setSql(QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFMENGE, "
                             "VDA_ABRUFDATUM) values (gen_id(GEN_EDI_VDA_DELFOR_513_AR_ID, 1), 0, :f, :m, :d)"));
    for (auto _ : state) {
        if (!f.ta.active())
            f.ta.start();
        for (int a = 0; a < n / 5; ++a) {
            art.paramByName(QStringLiteral("s")).setValue(QStringLiteral("K-%1").arg(a));
            art.execSql();
            for (int i = 1; i <= 5; ++i) {
                ar.paramByName(QStringLiteral("f")).setValue(i);
                ar.paramByName(QStringLiteral("m")).setValue(10 * i);
                ar.paramByName(QStringLiteral("d")).setValue(QStringLiteral("2704%1").arg(10 + i));
                ar.execSql();
            }
        }
        f.ta.commit();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_VDA4913_Erzeugen(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    TDM_EDI_VDALieferavis dm;
    for (auto _ : state)
        if (!dm._VDA_Lieferavis_Erzeugen(n))
            state.SkipWithError("nicht erzeugt");
    state.SetItemsProcessed(state.iterations() * n);
}

// the 713, 714 and 715 rows of an advice of n positions, inserted raw
void BM_VDA4913_Roh(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    mv::db::Query q3, q4, q5;
    for (auto* q : {&q3, &q4, &q5}) {
        q->setDatabase(&f.db);
        q->setTransaction(&f.ta);
    }
    q3.setSql(QStringLiteral("insert into EDI_VDA_DESADV_713 (NUMMER, NUMMER_712, VDA_LIEFERSCHEIN_NR) values "
                             "(gen_id(GEN_EDI_VDA_DESADV_713_ID, 1), 0, :l)"));
    q4.setSql(QStringLiteral("insert into EDI_VDA_DESADV_714 (NUMMER, NUMMER_713, VDA_SACH_NR_KUNDE, VDA_LIEFERMENGE_1) "
                             "values (gen_id(GEN_EDI_VDA_DESADV_714_ID, 1), 0, :a, :m)"));
    q5.setSql(QStringLiteral("insert into EDI_VDA_DESADV_715 (NUMMER, NUMMER_714, VDA_FUELL_MENGE, VDA_PACK_STUECK_NR_VON) "
                             "values (gen_id(GEN_EDI_VDA_DESADV_715_ID, 1), 0, :m, :v)"));
    for (auto _ : state) {
        if (!f.ta.active())
            f.ta.start();
        for (int i = 0; i < n; ++i) {
            q3.paramByName(QStringLiteral("l")).setValue(1);
            q3.execSql();
            q4.paramByName(QStringLiteral("a")).setValue(QStringLiteral("A-1"));
            q4.paramByName(QStringLiteral("m")).setValue(5);
            q4.execSql();
            q5.paramByName(QStringLiteral("m")).setValue(5);
            q5.paramByName(QStringLiteral("v")).setValue(QString::number(i));
            q5.execSql();
        }
        f.ta.commit();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_VDA4905_Lesen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VDA4905_Roh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VDA4913_Erzeugen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VDA4913_Roh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
