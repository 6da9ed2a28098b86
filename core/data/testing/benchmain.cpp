// Entry point of the benchmark programs: a Qt application (offscreen unless
// QT_QPA_PLATFORM says otherwise) around Google Benchmark.
#include "core/data/testing/benchmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "platform/text/localzone.h"
#include "schema/testing/testdatabase.h"

namespace {

std::vector<std::function<void()>>& endAktionen()
{
    static std::vector<std::function<void()>> a;
    return a;
}

} // namespace

void mv::testing::amBenchEnde(std::function<void()> Aktion)
{
    endAktionen().push_back(std::move(Aktion));
}

int main(int argc, char** argv)
{
    // as the program does: the local zone read once per process
    mv::text::pinLocalTimeZone();
    // measured on databases with the firm's page size, not the tests' small one
    mv::testing::setTemplatePageSize(16384);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::vector<std::function<void()>> aktionen = std::move(endAktionen());
    for (auto it = aktionen.rbegin(); it != aktionen.rend(); ++it)
        (*it)();
    return 0;
}
