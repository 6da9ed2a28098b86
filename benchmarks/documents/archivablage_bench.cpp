// Filing a printed document into the archive inbox through the index data
// (ticket, marker, index file, copy) beside the same hand-over written by
// hand with the inbox's own writer. A filing that copies at the first
// attempt should cost about what the reference costs: it waits for nothing.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/services/archiveingang.h"
#include "documents/archive/daten/indexdaten.h"

namespace {

struct Eingang {
    QTemporaryDir dir;
    QString eingang, ini, quelle;
    Eingang()
    {
        eingang = dir.filePath(QStringLiteral("Eingang"));
        QDir().mkpath(eingang);
        ini = dir.filePath(QStringLiteral("Haupt.ini"));
        QFile i(ini);
        i.open(QIODevice::WriteOnly);
        i.write("[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=" + eingang.toUtf8() + "\r\n");
        i.close();
        quelle = dir.filePath(QStringLiteral("Rechnung_36003.pdf"));
        QFile q(quelle);
        q.open(QIODevice::WriteOnly);
        q.write(QByteArray(40 * 1024, 'x'));
    }
    // the hand-overs of the last round gone, as the archive service takes them
    void leeren() const
    {
        QDir d(eingang);
        for (const QString& f : d.entryList(QDir::Files))
            d.remove(f);
    }
};

void indexdaten(TDMSIndexDaten& x, const QString& ini, int nummer)
{
    x.IniDatei = ini;
    x.NeueNummer = [nummer] { return nummer; };
    x.Erstellt_Von_Name = QStringLiteral("DEMO");
    x.Dokument_Typ_Nr = 3;
    x.Gruppe_Nr = 4711;
    x._IndexGruppe_Hinzufuegen(QStringLiteral("RECHNUNG_NUMMER"), QStringLiteral("36003"));
}

// the filing as a print hands it over (default waits: the message loop)
void BM_Ablage_Dokument_Archivieren(benchmark::State& state)
{
    Eingang e;
    int nummer = 10000;
    for (auto _ : state) {
        TDMSIndexDaten x;
        indexdaten(x, e.ini, ++nummer);
        if (!x._Dokument_Archivieren(e.quelle, QString()))
            state.SkipWithError("nicht abgelegt");
        state.PauseTiming();
        e.leeren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Ablage_Dokument_Archivieren)->Unit(benchmark::kMillisecond);

// reference: marker, index file, copy and marker removed, nothing more
void BM_Ablage_Referenz_Von_Hand(benchmark::State& state)
{
    Eingang e;
    int nummer = 10000;
    for (auto _ : state) {
        TDMSIndexDaten x;
        indexdaten(x, e.ini, ++nummer);
        const QString ziel = e.eingang + QStringLiteral("/{MV_") + QString::number(nummer)
            + QStringLiteral("}") + QFileInfo(e.quelle).fileName();
        const QString marker = archiveingang::markerDatei(ziel);
        archiveingang::markerAnlegen(marker);
        archiveingang::indexSchreiben(archiveingang::indexDatei(ziel), x._Index_Text(true, false));
        if (!archiveingang::kopieren(e.quelle, ziel, 1, 0))
            state.SkipWithError("nicht kopiert");
        archiveingang::markerEntfernen(marker);
        state.PauseTiming();
        e.leeren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Ablage_Referenz_Von_Hand)->Unit(benchmark::kMillisecond);

} // namespace
