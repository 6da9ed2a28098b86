// An invoice of 1 and of 100 positions printed to a PDF file from the open
// invoice window ("Drucken", the print dialog writing the document, the
// window showing the invoice again), beside its two references in the same
// run: the invoice's SQL (head and positions as the window reads them,
// fetched through the client) and the renderer's own time (the report
// project "Rechnung" rendered to PDF without a window). Goal: the window's
// print takes at most three times the SQL plus the renderer's time.
// BM_DruckdialogAbbrechen is the part of every print from the window that
// is not the renderer's: "Drucken" clicked, the print settings dialog
// built and shown, "Schließen" clicked, nothing printed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/data/testing/benchdatenbank.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/benchmain.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/rechnung/frechnung.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "platform/db/statement.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"

void Formulare_Rechnung_Registrieren(TFormularRegister& r);
// the EDI area's interfaces: the print asks it for the customer's partner
void Schnittstellen_EDI_Registrieren(TFormularRegister& r);

namespace {

// invoice 1000 + n has n positions
int rechnung(int positionen)
{
    return 1000 + positionen;
}

struct Fixture : mv::testing::BenchDatenbank {
    Fixture()
    {
        ausfuehren(QStringLiteral("update SYSTEM set NAME = 'Muster GmbH', USTID = 'DE123456789' where NUMMER = 1"));
        ausfuehren(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, LAND, PLZ, ORT) values ('10001', "
                                  "'ALPHA', 'Alpha GmbH', 'D', '89073', 'Ulm')"));
        ausfuehren(QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT, UST_CODE) values (1, 'voll', 19, "
                                  "'19')"));
        ausfuehren(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stück')"));
        for (int n : {1, 100}) {
            ausfuehren(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NAME, STRASSE, PLZ_ORT, STORNO, "
                                      "ERLEDIGT, EXPORTIERT, RECHNUNG_EMAIL, DRUCKDATUM) values (%1, 'R', '10001', "
                                      "'Alpha GmbH', 'Industriestraße 12', 'D 89073 Ulm', 'N', 'N', 'N', 'N', "
                                      "'2026-03-02')")
                           .arg(rechnung(n)));
            ausfuehren(QStringLiteral("execute block as declare p integer = 1; begin while (p <= %2) do begin "
                                      "insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, "
                                      "MEHNR, EPREIS, PREISMENGE, RABATT, GPREIS, MWSTNR, MWSTPROZ, MWST, SKONTOFAEHIG) "
                                      "values (%1, :p, 'A', 'ART-' || :p, 'Blechwinkel ' || :p, 2, 1, 12.5, 1, 0, 25, "
                                      "1, 19, 4.75, 'J'); p = p + 1; end end")
                           .arg(rechnung(n))
                           .arg(n));
        }
        ausfuehren(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (13001, "
                                  "'RECHNUNG', 'Rechnung.rav', 'Rechnung')"));
        festschreiben(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                                     "EXPORTFORMAT) values (13001, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
        dataGlobalAnbinden().setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
        Aktueller_Anwendername = QStringLiteral("Bench");
        Aktueller_Anmeldename = QStringLiteral("BENCH");
        Aktuelle_Benutzernummer = 7;
        Aktuelles_Benutzerverzeichnis = ordner.path() + QLatin1Char('/');
        Report_Verzeichnis = QStringLiteral(MV_RECHNUNG_PROJECTS) + QLatin1Char('/');
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Formulare_Rechnung_Registrieren(Formularregister());
        Schnittstellen_EDI_Registrieren(Formularregister());
        // the print dialog writes the document; other modal forms are cancelled
        mv::vcl::Form::setModalDriver([this](mv::vcl::Form& d) {
            auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
            if (!dialog) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            ++dialoge;
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            (schliessenStattStart ? dialog->btn_Schliessen : dialog->btn_Start)->click();
        });
        mv::testing::amBenchEnde([this] { schliessen(); });
    }
    void schliessen()
    {
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().leeren();
        Schnittstellen().Dienste_Freigeben();
        Listendienste() = TListendienste();
        report.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        if (ta.active())
            ta.commit();
        db.close();
    }
    // the PDF files written into the user folder, removed
    int pdfsAufraeumen()
    {
        int n = 0;
        for (const QString& f : QDir(ordner.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::NoSort)) {
            QFile::remove(QDir(ordner.path()).filePath(f));
            ++n;
        }
        return n;
    }

    QTemporaryDir ordner;
    std::unique_ptr<T_dataReport> report;
    // the dialog is closed instead of started
    bool schliessenStattStart = false;
    int dialoge = 0;
    // no box waits for an answer (the print tells where the file went)
    mv::vcl::ScriptedMessages boxen;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// the invoice window of the benchmark's invoice, shown with its positions;
// nullptr (the benchmark skipped) when it cannot be opened
TFRechnung* rechnungsfenster(benchmark::State& state)
{
    const int nr = rechnung(int(state.range(0)));
    auto* f = qobject_cast<TFRechnung*>(
        Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr, TFormularSchluessel(QString::number(nr))));
    if (!f) {
        state.SkipWithError("kein Rechnungsfenster");
        return nullptr;
    }
    f->show();
    if (f->Rechnungsnummer() != nr || f->grd_Positionen->rowCount() != state.range(0)) {
        state.SkipWithError("Rechnung nicht geladen");
        f->free();
        return nullptr;
    }
    return f;
}

void BM_FensterDruck(benchmark::State& state)
{
    Fixture& fx = fixture();
    TFRechnung* f = rechnungsfenster(state);
    if (!f)
        return;
    fx.pdfsAufraeumen();
    int pdfs = 0;
    for (auto _ : state) {
        f->btn_Drucken->click();
        state.PauseTiming();
        pdfs += fx.pdfsAufraeumen();
        // the note where the file went
        fx.boxen.clear();
        state.ResumeTiming();
    }
    if (pdfs != state.iterations() || !FehlerFensterAufzeichnung::berichte().isEmpty())
        state.SkipWithError(("nicht jeder Druck schrieb ein PDF "
                             + (FehlerFensterAufzeichnung::berichte().isEmpty()
                                    ? std::string()
                                    : FehlerFensterAufzeichnung::berichte().first().meldung.toStdString()))
                                .c_str());
    f->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_FensterDruck)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// "Drucken" and the print settings dialog closed at once: the least a print
// from the window takes beside the renderer
void BM_DruckdialogAbbrechen(benchmark::State& state)
{
    Fixture& fx = fixture();
    TFRechnung* f = rechnungsfenster(state);
    if (!f)
        return;
    fx.pdfsAufraeumen();
    fx.schliessenStattStart = true;
    fx.dialoge = 0;
    for (auto _ : state)
        f->btn_Drucken->click();
    fx.schliessenStattStart = false;
    if (fx.dialoge != state.iterations() || fx.pdfsAufraeumen() != 0)
        state.SkipWithError("nicht jeder Klick zeigte den Dialog, oder es wurde gedruckt");
    fx.boxen.clear();
    f->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_DruckdialogAbbrechen)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// the renderer's own time: the report project to PDF, without a window
void BM_Bericht(benchmark::State& state)
{
    Fixture& fx = fixture();
    const int nr = rechnung(int(state.range(0)));
    const QString pdf = QDir(fx.ordner.path()).filePath(QStringLiteral("bericht.pdf"));
    for (auto _ : state) {
        mv::report::Project projekt;
        projekt.open(QStringLiteral(MV_RECHNUNG_PROJECTS) + QStringLiteral("/Rechnung.rav"));
        projekt.setDatabase(&fx.db);
        projekt.setParameter(QStringLiteral("RechnungsNr"), nr);
        projekt.selectReport(QStringLiteral("RECHNUNG"));
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        system.setOutputFile(pdf);
        if (system.execute(projekt) <= 0)
            state.SkipWithError("kein Bericht");
    }
    QFile::remove(pdf);
}
BENCHMARK(BM_Bericht)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// the invoice's SQL: head and positions as the window reads them
void BM_Sql(benchmark::State& state)
{
    Fixture& fx = fixture();
    const int nr = rechnung(int(state.range(0)));
    mv::db::Statement kopf(&fx.db, &fx.ta);
    kopf.setSql(QStringLiteral("select * from RECHKOPF where RECHNR = %1").arg(nr));
    mv::db::Statement positionen(&fx.db, &fx.ta);
    positionen.setSql(QStringLiteral("select * from RECHPOS where RECHNR = %1 order by RECHPOS, NUMMER").arg(nr));
    int zeilen = 0;
    for (auto _ : state) {
        fx.ta.ensureActive();
        zeilen = 0;
        for (mv::db::Statement* s : {&kopf, &positionen}) {
            s->execQuery();
            for (; !s->eof(); s->next())
                ++zeilen;
            s->close();
        }
        fx.ta.commit();
    }
    state.counters["zeilen"] = zeilen;
}
BENCHMARK(BM_Sql)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
