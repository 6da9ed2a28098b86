// The component list of the object inspector over forms of 200 and 2,000
// components: the build (controls in panels, grids with columns, menus) must
// grow linearly. The second case records every grid column before its grid
// (the columns are added while the form itself is recorded), so that all of
// them wait for their parent: placing them must not scan the waiting list
// for every entry.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "admin/rights/komponentenliste.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "platform/vcl/form.h"

namespace {

// a form of about `anzahl` components: per group of ten a panel with six
// buttons, a grid with two columns and a menu item
class TFGross : public mv::vcl::Form {
public:
    explicit TFGross(int anzahl) : Form(nullptr)
    {
        setObjectName(QStringLiteral("FGross"));
        setClassName(QStringLiteral("TFGross"));
        auto* menue = new QMenu(this);
        menue->setObjectName(QStringLiteral("pmGross"));
        for (int g = 0; g < anzahl / 10; ++g) {
            auto* panel = new QWidget(this);
            panel->setObjectName(QStringLiteral("pnl%1").arg(g));
            for (int b = 0; b < 6; ++b)
                new QPushButton(panel), panel->children().last()->setObjectName(QStringLiteral("btn%1_%2").arg(g).arg(b));
            auto* grid = new mv::comp::TwowDBGrid(panel);
            grid->setObjectName(QStringLiteral("grd%1").arg(g));
            for (const char* f : {"MENGE", "PREIS"})
                grid->Columns().Add()->SetFieldName(QLatin1String(f) + QString::number(g));
            grids << grid;
            menue->addAction(QStringLiteral("Punkt %1").arg(g))->setObjectName(QStringLiteral("mnu%1").arg(g));
        }
    }
    QList<mv::comp::TwowDBGrid*> grids;
};

void spalten(TqvAppGuardComponentList& l, mv::comp::TwowDBGrid* g)
{
    for (int i = 0; i < g->Columns().Count(); ++i)
        l.AddGridColumn(g, g->Columns()[i]->FieldName(), QString(), false, QString(), 50);
}

void bauen(benchmark::State& state, bool spaltenVorDemGrid)
{
    const int anzahl = int(state.range(0));
    std::unique_ptr<TFGross> form(new TFGross(anzahl));
    TqvAppGuardComponentList liste;
    liste.OnGetGridSpalten = [&](TqvAppGuardComponentList& l, QObject* k) {
        if (spaltenVorDemGrid) {
            if (k == form.get())
                for (mv::comp::TwowDBGrid* g : form->grids)
                    spalten(l, g);
        } else if (auto* g = qobject_cast<mv::comp::TwowDBGrid*>(k)) {
            spalten(l, g);
        }
    };
    for (auto _ : state) {
        liste.Build(form.get(), form.get(), false);
        benchmark::DoNotOptimize(liste.Count());
    }
    state.counters["eintraege"] = liste.Count();
    state.SetComplexityN(liste.Count());
}

void BM_KomponentenlisteBauen(benchmark::State& state)
{
    bauen(state, false);
}
void BM_KomponentenlisteSpaltenVorDemGrid(benchmark::State& state)
{
    bauen(state, true);
}
BENCHMARK(BM_KomponentenlisteBauen)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_KomponentenlisteSpaltenVorDemGrid)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
