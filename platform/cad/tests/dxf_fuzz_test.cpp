// Mutated drawings: a fixed-seed run of mutations over a small corpus of
// valid files, each handed to the reader in a child process whose address
// space and time are bounded. Whatever a mutation makes, the reader either
// reads it or refuses it; it never runs out of memory (the bounds on what
// dxflib is handed must hold for every file), never crashes and never hangs.
#include <gtest/gtest.h>

#include "dxf_testhilfe.h"
#include "platform/cad/dxf.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <cstring>

#include <random>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mv::cad;
using namespace mv::cad::testing;

namespace {

QList<QByteArray> korpus()
{
    const QString spline = paare({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"}, {74, "0"},
                                  {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"},
                                  {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "2"},
                                  {10, "4"}, {20, "0"}});
    const QString polylinie = paare({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"},
                                     {42, "0.5"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"}});
    const QString schraffur = paare({{0, "HATCH"}, {8, "0"}, {2, "SOLID"}, {70, "1"}, {91, "1"}, {92, "2"},
                                     {72, "0"}, {73, "1"}, {93, "3"}, {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"},
                                     {10, "4"}, {20, "4"}, {97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}});
    const QString fuehrung = paare({{0, "LEADER"}, {8, "0"}, {76, "2"}, {10, "0"}, {20, "0"}, {10, "3"}, {20, "3"}});
    const QString texte = paare({{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {1, "Winkel 40"}}) +
                          paare({{0, "MTEXT"}, {8, "0"}, {10, "1"}, {20, "5"}, {40, "2.5"}, {1, "\\P{\\fArial;Ma\\S1^2;}"}});
    const QString boegen = paare({{0, "CIRCLE"}, {8, "0"}, {10, "5"}, {20, "5"}, {40, "2"}}) +
                           paare({{0, "ARC"}, {8, "0"}, {10, "5"}, {20, "5"}, {40, "3"}, {50, "0"}, {51, "90"}}) +
                           paare({{0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {40, "0.5"},
                                  {41, "0"}, {42, "6.283"}});
    return {
        datei(linie(0, 0, 10, 10) + linie(10, 10, 20, 0, 1, "KONTUR")),
        datei(spline + polylinie),
        datei(schraffur + fuehrung),
        datei(texte + boegen),
        datei(einfuegen("B", 0, 0, 2, 45) + einfuegen("B", 10, 0), block("B", linie(0, 0, 1, 1) + einfuegen("C", 1, 1)) +
                                                                      block("C", boegen)),
        // shapes where dxflib takes them too: outside the shape sections
        datei(linie(0, 0, 1, 1)) + (paare({{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}, {90, "3"}}) +
                                    spline + polylinie + fuehrung + paare({{0, "ENDSEC"}}))
                                       .toUtf8(),
    };
}

// one mutation of the file
void mutieren(QByteArray& d, std::mt19937& zufall)
{
    static const char* const werte[] = {"2000000000", "-2000000000", "99999999x", "4294967297", "1e308", "nan",
                                        "-0", "", "0", "65536", "SPLINE", "LWPOLYLINE", "HATCH", "LEADER",
                                        "SECTION", "ENTITIES", "OBJECTS", "BLOCK", "INSERT", "EOF"};
    auto irgendwo = [&](qsizetype n) { return n > 0 ? qsizetype(zufall() % quint64(n)) : 0; };
    QList<QByteArray> zeilen = d.split('\n');
    // the lines of values after a group code of the given kind
    auto wertzeilen = [&](auto passt) {
        QList<qsizetype> aus;
        for (qsizetype i = 0; i + 1 < zeilen.size(); i += 2) {
            bool ok = false;
            const int code = zeilen[i].trimmed().toInt(&ok);
            if (ok && passt(code))
                aus << i + 1;
        }
        return aus;
    };
    switch (zufall() % 10) {
    case 7:
    case 8: { // a name with a NUL byte and more after it
        const QList<qsizetype> namen = wertzeilen([](int code) { return code == 0; });
        if (!namen.isEmpty())
            zeilen[namen[irgendwo(namen.size())]] += QByteArray("\0", 1) + QByteArray(werte[zufall() % std::size(werte)]);
        break;
    }
    case 9: { // a count far beyond the file
        const QList<qsizetype> zahlen = wertzeilen([](int code) { return (code >= 70 && code <= 79) || (code >= 90 && code <= 99); });
        if (!zahlen.isEmpty())
            zeilen[zahlen[irgendwo(zahlen.size())]] = werte[zufall() % 6];
        break;
    }
    case 0: // one byte changed
        if (!d.isEmpty())
            d[irgendwo(d.size())] = char(zufall() % 256);
        return;
    case 1: // a NUL byte where a C string would end
        d.insert(irgendwo(d.size() + 1), '\0');
        return;
    case 2: // a value replaced by a hostile one, maybe with a NUL after it
        if (!zeilen.isEmpty()) {
            QByteArray w(werte[zufall() % std::size(werte)]);
            if (zufall() % 3 == 0)
                w += QByteArray("\0x", 2);
            zeilen[std::min(irgendwo(zeilen.size() / 2) * 2 + 1, zeilen.size() - 1)] = w;
        }
        break;
    case 3: // a pair of lines repeated
        if (zeilen.size() > 2) {
            const qsizetype i = irgendwo(zeilen.size() / 2) * 2;
            const QByteArray a = zeilen[i], b = zeilen[i + 1];
            for (int n = int(zufall() % 50); n > 0; --n) {
                zeilen.insert(i, b);
                zeilen.insert(i, a);
            }
        }
        break;
    case 4: // a pair dropped
        if (zeilen.size() > 2) {
            const qsizetype i = irgendwo(zeilen.size() / 2) * 2;
            zeilen.remove(i, std::min<qsizetype>(2, zeilen.size() - i));
        }
        break;
    case 5: // cut short
        d.truncate(irgendwo(d.size() + 1));
        return;
    default: // a pair moved elsewhere
        if (zeilen.size() > 3) {
            const qsizetype paare = zeilen.size() / 2;
            const qsizetype von = irgendwo(paare) * 2, nach = irgendwo(paare) * 2;
            const QByteArray a = zeilen[von], b = zeilen[von + 1];
            zeilen.remove(von, 2);
            const qsizetype ziel = std::min(nach, zeilen.size());
            zeilen.insert(ziel, b);
            zeilen.insert(ziel, a);
        }
        break;
    }
    d = zeilen.join('\n');
}

} // namespace

TEST(DxfFuzz, MutatedDrawingsAreReadOrRefusedWithinTimeAndMemory)
{
    // the input in work, shared with the child: what it read when it died
    constexpr size_t kPlatz = 4 << 20;
    void* geteilt = ::mmap(nullptr, kPlatz, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(geteilt, MAP_FAILED);
    const auto freigeben = qScopeGuard([geteilt] { ::munmap(geteilt, kPlatz); });
    auto* laenge = static_cast<qint64*>(geteilt);
    char* letzte = static_cast<char*>(geteilt) + sizeof(qint64);
    *laenge = 0;
    const QList<QByteArray> dateien = korpus();
    for (const QByteArray& d : dateien) {
        DxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(dxfAusDaten(d, z, fehler)) << fehler.toStdString();
    }
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // the child: at most 1 GiB more address space than it has, 120 s in all
        long seiten = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &seiten) != 1)
                seiten = 0;
            std::fclose(f);
        }
        const rlim_t grenze = rlim_t(seiten) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
        const rlimit r{grenze, grenze};
        ::setrlimit(RLIMIT_AS, &r);
        ::alarm(120);
        std::mt19937 zufall(20261217);
        QElapsedTimer uhr;
        uhr.start();
        for (int n = 0; n < 100000 && uhr.elapsed() < 20000; ++n) {
            QByteArray d = dateien[qsizetype(zufall() % quint64(dateien.size()))];
            for (int m = 1 + int(zufall() % 5); m > 0; --m)
                mutieren(d, zufall);
            *laenge = std::min<qint64>(d.size(), qint64(kPlatz - sizeof(qint64)));
            std::memcpy(letzte, d.constData(), size_t(*laenge));
            DxfZeichnung z;
            QString fehler;
            DxfGrenzen g;
            g.maxDateigroesse = 64 * 1024;
            dxfAusDaten(d, z, fehler, g);
            // the memory ran out: a bound did not hold
            if (fehler.contains(QStringLiteral("Speicher")))
                ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    const QByteArray zuletzt(letzte, qsizetype(*laenge));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                : "exit " + std::to_string(WEXITSTATUS(status)))
        << " with this input: " << zuletzt.toBase64().toStdString();
}
