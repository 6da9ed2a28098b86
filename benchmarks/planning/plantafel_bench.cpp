// The planning board's full load of 1,000 and 10,000 operations (fetched
// through the event interface, split into bars and list, running times,
// booked sums, delays and states, every bar built on the chart) beside the
// raw select of the board's operations procedure fetched to the end. Half
// of the operations are planned (bars), every tenth has booked time. Goal:
// at most three times the raw select, both linear.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "components/gantt/gantt.h"
#include "core/data/testing/benchdatenbank.h"
#include "core/data/testing/benchmain.h"
#include "core/data/transaktionswaechter.h"
#include "planning/board/fplantafel.h"
#include "planning/board/plantafelmodule.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

// work centres 101…110 hold 1,000 operations, 201…210 hold 10,000
struct Fixture : mv::testing::BenchDatenbank {
    // The order of the steps matters: the rows are written and committed, then the program's
    // global data is attached, then both ini files are written, and only then are the data module
    // and the interface object created and joined by their events. Everything the board reads is
    // therefore in place before the first form is built.
    Fixture()
    {
        for (int gruppe : {100, 200})
            for (int k = 1; k <= 10; ++k)
                ausfuehren(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KAPAZITAET, KAPAFAKTOR, VORLAUFTAGE, "
                                          "FREMDKOST, FERTPLANRELEVANT) values (%1, 'Platz %1', 16, 1, 0, 'N', 'J')")
                               .arg(gruppe + k));
        ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('TEIL', 'Teil')"));
        // one production order position a part, ten operations a part
        ausfuehren(QStringLiteral(
            "execute block as declare variable i integer = 0; declare variable g integer; begin\n"
            "  while (i < 11000) do begin\n"
            "    g = case when :i < 1000 then 100 else 200 end;\n"
            "    if (mod(:i, 10) = 0) then begin\n"
            "      insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, BEDARF)\n"
            "        values (:i / 10 + 1, 50000 + :i / 10, 1, 0, 'TEIL', 10);\n"
            "      insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, TEILEID, PRIORITAET)\n"
            "        values (:i / 10 + 1, 50000 + :i / 10, 1, 'TEIL', :i / 10 + 1, mod(:i / 10, 5));\n"
            "    end\n"
            "    insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT, TERMIN, ARBGANG, STARTTERMIN,\n"
            "                         EINGEPLANT)\n"
            "    values (:i + 1, :i / 10 + 1, mod(:i, 10) * 10, :g + 1 + mod(:i, 10), 10, 50, 'N',\n"
            "            dateadd(:i / 50 day to date '2027-03-01'), 'Gang', dateadd(:i * 7 minute to timestamp '2027-03-01 06:00'),\n"
            "            case when mod(:i, 2) = 0 then 'J' else 'N' end);\n"
            "    if (mod(:i, 10) = 0) then\n"
            "      insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT, MENGE) values (:i + 1, :i + 1, 5, 30, 4);\n"
            "    i = i + 1; end end"));
        // Traced for i = 1234, the block writes operation 1235 of part 124, AGPOS 40, on work
        // centre 205, planned ('J') because i is even, starting 8,638 minutes after 2027-03-01
        // 06:00, which is 2027-03-07 05:58. It gets no ZEIT row, as only multiples of 10 do. The
        // commit makes all of this visible to transactions other than ta.
        transaktionFestschreiben(&ta);
        dataGlobalAnbinden();
        QDir().mkpath(ordner.path());
        const QString mapping = ordner.filePath(QStringLiteral("mapping.ini"));
        QString text = QStringLiteral("[MAPPING_ARBEITSGANG]\r\n");
        for (const char* f : {"KOSTRESNR", "ARBGANG", "ERLEDIGT", "TEILEID", "STARTTERMIN", "TERMIN", "RUESTZEIT",
                              "FERTZEIT", "KOSTENSTNR", "KOSTBEZ", "FERTPLANRELEVANT", "AUFTRAGNR", "AUFTRAGPOS",
                              "PRIORITAET", "SOLLMENGE", "ERLEDIGT_DATUM", "SORTIERUNG", "TEILEBEZEICHNUNG", "TEILENUMMER"})
            text += QStringLiteral("%1=%1\r\n").arg(QLatin1String(f));
        // Eingeplant stands outside the loop because its key and value differ in case. It has to
        // be appended before the next section header, as it still belongs to MAPPING_ARBEITSGANG.
        text += QStringLiteral("Eingeplant=EINGEPLANT\r\n[MAPPING_BDE]\r\nKOSTRESNR=KOSTRESNR\r\n"
                               "SUMME_RUESTZEIT=SUMME_RUESTZEIT\r\nSUMME_FERTIGZEIT=SUMME_FERTIGZEIT\r\n"
                               "SUMME_FERTIGMENGE=SUMME_FERTIGMENGE\r\n[MAPPING_AG_BEGONNEN]\r\nKOSTRESNR=KOSTRESNR\r\n"
                               "STARTZEIT=STARTZEIT\r\n");
        schreiben(mapping, text);
        Plantafel_Einstellungsdatei = ordner.filePath(QStringLiteral("Plantafel.ini"));
        // The arg call with two strings replaces both markers in one pass, so a per cent sign in
        // the mapping path can't be taken for the second marker. The export path points into the
        // temporary directory, which goes with the fixture.
        schreiben(Plantafel_Einstellungsdatei,
                  QStringLiteral("[MAPPING]\r\nMappingDatei=%1\r\n[EXPORT]\r\nExportPfad_AG_Geplant=%2\r\n"
                                 "[XGANTT]\r\nXGantt_ConfigDatei=intern\r\n")
                      .arg(mapping, ordner.path()));
        dataPlantafel_MV = std::make_unique<T_dataPlantafel_MV>();
        IPlantafel_MV = std::make_unique<TIPlantafel_MV>();
        // The handlers below capture this plain pointer and own nothing. It stays valid only while
        // dataPlantafel_MV holds the module.
        T_dataPlantafel_MV* d = dataPlantafel_MV.get();
        IPlantafel_MV->OnGetArbeitsgaenge = [d](const QDateTime& s, bool g, mv::db::MemoryDataSet& t) {
            return d->_Get_Arbeitsgaenge(s, g, t);
        };
        IPlantafel_MV->OnGetAGBegonnen = [d](mv::db::MemoryDataSet& t) { return d->_Get_AGBegonnen(t); };
        IPlantafel_MV->OnGet_Status_Begonnen_InFertigung_AG = [d](mv::db::MemoryDataSet& t) {
            return d->_Get_Status_Begonnen_InFertigung_AG(t);
        };
        IPlantafel_MV->OnGetBDEZeiten = [d](int ab, mv::db::MemoryDataSet& t) { return d->_Get_BDEZeiten(ab, t); };
    }
    ~Fixture() override
    {
        // The interface object goes first because its handlers point into the data module. In the
        // other order they would hold a dangling pointer for a moment.
        IPlantafel_MV.reset();
        dataPlantafel_MV.reset();
    }
    // Replaces the whole file by the text as UTF-8. The file is closed when f leaves scope, so the
    // content is written out when the function returns.
    static void schreiben(const QString& pfad, const QString& text)
    {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }
    // only the work centres of the size are relevant to planning
    void groesse(int n)
    {
        // For n = 1000 the centres 101 to 110 get 'J' and 201 to 210 get 'N'; for any other n it
        // is the reverse. The change is committed, so it holds until the next call, and each
        // benchmark has to set its own size first.
        festschreiben(QStringLiteral("update KOSTENST set FERTPLANRELEVANT = case when KOSTENSTNR between %1 and %2 "
                                     "then 'J' else 'N' end where KOSTENSTNR > 100")
                          .arg(n == 1000 ? 101 : 201)
                          .arg(n == 1000 ? 110 : 210));
    }
    QTemporaryDir ordner;
};

Fixture& fixture()
{
    // The lambda runs on the first call only. The static is a plain pointer, so no static
    // destructor touches the fixture; its deletion is left to the handler registered here.
    static Fixture* f = [] {
        auto* neu = new Fixture;
        mv::testing::amBenchEnde([neu] { delete neu; });
        return neu;
    }();
    return *f;
}

// one board built and loaded: the bars and the rows of the list
std::pair<int, int> tafelLaden(benchmark::State* state)
{
    // Creating and deleting the form stay outside the measured time. With a state, the clock must
    // be paused on entry and is paused again on return; with null, nothing is timed.
    auto* tafel = mv::vcl::createForm<TFPlantafel>(nullptr, false, QStringLiteral("BENCH"), true);
    if (state)
        state->ResumeTiming();
    tafel->_Plantafel_Aufbauen(false);
    if (state)
        state->PauseTiming();
    // The counts have to be taken before the delete, since chart and list belong to the form.
    const std::pair<int, int> geladen{tafel->vcg_Plantafel->Anzahl(), tafel->MemTbl_Plandaten.recordCount()};
    delete tafel;
    return geladen;
}

// the raw select fetched to the end: its rows
int rohLesen(Fixture& f)
{
    TransaktionsWaechter w(&f.ta);
    mv::db::Query q(&f.db, &f.ta);
    // Priorities 1 to 3 sort first by their value; others, such as 0, 4 or null, become 999 and
    // follow them.
    q.setSql(QStringLiteral(
        "select pga.*, case when (pga.OIPRIORITAET in (1,2,3)) then pga.OIPRIORITAET else 999 end as OISORTIERUNG "
        "from PLANTAFEL_GET_ARBEITSGAENGE('J', 'N', :D) pga order by case when (pga.OIPRIORITAET in (1,2,3)) then "
        "pga.OIPRIORITAET else 999 end, pga.ODTTERMIN asc, pga.OIAUFTRAGNR asc, pga.OIKOSTRESNR desc"));
    q.paramByName(QStringLiteral("D")).setValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    q.open();
    int zeilen = 0;
    for (; !q.eof(); q.next())
        ++zeilen;
    // The cursor is closed before the transaction it reads in is committed.
    q.close();
    w.festschreiben();
    return zeilen;
}

// Both sides run once unmeasured before they are measured (caches of the
// engine and of the program warm alike).
void BM_PlantafelLaden(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    f.groesse(n);
    mv::vcl::ScriptedMessages boxen;
    tafelLaden(nullptr);
    std::pair<int, int> geladen;
    for (auto _ : state) {
        // The library expects a running clock at the end of an iteration. The pause here and the
        // resume below therefore enclose the call, and only the stretch that tafelLaden resumes
        // itself is counted.
        state.PauseTiming();
        geladen = tafelLaden(&state);
        state.ResumeTiming();
    }
    const auto [balken, liste] = geladen;
    // For n = 1000 this expects 500 bars and 500 list rows, as every second operation is planned.
    // A load that loses rows would look fast, so it is reported as an error.
    if (balken + liste != n)
        state.SkipWithError("nicht alle Arbeitsgänge geladen");
    state.counters["balken"] = balken;
    state.counters["liste"] = liste;
}

void BM_PlantafelRoh(benchmark::State& state)
{
    Fixture& f = fixture();
    const int n = int(state.range(0));
    f.groesse(n);
    rohLesen(f);
    int zeilen = 0;
    // Setting up the query, binding, fetching and the commit are all measured here.
    for (auto _ : state)
        zeilen = rohLesen(f);
    if (zeilen != n)
        state.SkipWithError("falsche Anzahl");
}

// each size's raw select right before its load, so that both run under the
// same conditions of the machine
BENCHMARK(BM_PlantafelRoh)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlantafelLaden)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
// The benchmarks run in the order of registration, and each one switches the work centres to its
// own size.
BENCHMARK(BM_PlantafelRoh)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlantafelLaden)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
