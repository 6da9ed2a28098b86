// GEO part files of 10,000 and 100,000 elements (a closed chain of lines
// with an arc every tenth element): the viewer's parse beside reading the
// file into its lines. It should stay within three times the reading and
// grow linearly.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "components/geoviewer/geodatei.h"

namespace {

QString geoDatei(int elemente)
{
    static QTemporaryDir ordner;
    static std::map<int, QString> dateien;
    auto it = dateien.find(elemente);
    if (it != dateien.end())
        return it->second;
    QByteArray t;
    t.reserve(qsizetype(elemente) * 60);
    t += "#~1\r\nZA,DA,1\r\n##~~\r\n";
    for (int i = 1; i <= elemente + 1; ++i)
        t += "P\r\n" + QByteArray::number(i) + "\r\n" + QByteArray::number(i * 0.37, 'f', 3) + " " +
             QByteArray::number((i % 97) * 1.25, 'f', 3) + " 0\r\n|~\r\n";
    t += "#~331\r\n";
    for (int i = 1; i <= elemente; ++i) {
        if (i % 10 == 0)
            t += "ARC\r\n1 0\r\n" + QByteArray::number(i) + " " + QByteArray::number(i - 1) + " " +
                 QByteArray::number(i + 1) + "\r\n-1\r\n|~\r\n";
        else
            t += "LIN\r\n1 0\r\n" + QByteArray::number(i) + " " + QByteArray::number(i + 1) + "\r\n|~\r\n";
    }
    t += "##~~\r\n";
    const QString pfad = ordner.filePath(QStringLiteral("teil%1.geo").arg(elemente));
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(t);
    return dateien[elemente] = pfad;
}

void BM_GeoEinlesen(benchmark::State& state)
{
    const QString pfad = geoDatei(int(state.range(0)));
    mv::comp::TGeoDatei d;
    for (auto _ : state) {
        d.Laden(pfad);
        benchmark::DoNotOptimize(d.Elemente().size());
    }
    state.counters["Elemente"] = double(d.Elemente().size());
}
BENCHMARK(BM_GeoEinlesen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// the reference: the file read whole and split into its lines
void BM_GeoZeilenLesen(benchmark::State& state)
{
    const QString pfad = geoDatei(int(state.range(0)));
    for (auto _ : state) {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        const QList<QByteArray> zeilen = f.readAll().split('\n');
        benchmark::DoNotOptimize(zeilen.size());
    }
}
BENCHMARK(BM_GeoZeilenLesen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
