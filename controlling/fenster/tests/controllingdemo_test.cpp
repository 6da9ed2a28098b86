// The controlling on the demo firm: its public filters and the welders'
// bookings against their planned time give both views of the controlling
// window something to show, its two years of invoices the turnover
// statistics, its finished order of straps the post-calculation, the
// production performance and the scrap analysis.
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>

#include "components/diagramme/kreisdiagramm.h"
#include "controlling/daten/datacontrolling.h"
#include "controlling/daten/nkfertigung.h"
#include "controlling/daten/produktion.h"
#include "controlling/daten/umsatzdaten.h"
#include "controlling/fenster/fcontrolling.h"
#include "controlling/fenster/fkostenstellen.h"
#include "controlling/fenster/fzeitabweichung.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckumgebung.h"
#include "platform/vcl/scriptedmessages.h"

// Runs the controlling against the demo firm's data and checks relations rather than fixed sums,
// since the demo bookings are placed relative to today. The first test goes through the window and
// its two views; the other two call the data classes directly and open no window. The turnover
// test first fills TMPUMSATZ for one user and then reads every cumulation from those rows, so each
// fill must come before its queries. The straps test follows one finished order through
// post-calculation, booked times, production performance and scrap, whose figures must agree with
// each other.
void Formulare_Controlling_Registrieren(TFormularRegister& r);

namespace {

class ControllingDemo : public mv::testing::StammdatenTest {
protected:
    // Asked for in the constructor because gtest builds the fixture before it calls SetUp, so the
    // request is in place when the base class sets up.
    ControllingDemo() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_CONTROLLING_PROJECTS));
        Formulare_Controlling_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // Null in the tests that open no window, which makes this a no-op. The window goes before
        // _dataControlling, the data its views work with.
        delete m_fenster.data();
        delete _dataControlling;
        m_druck.reset();
        StammdatenTest::TearDown();
    }
    // the public filter of that name picked in the view's combo
    static void filterWaehlen(TControllingAnsicht* a, const QString& name)
    {
        // The position in the combo is used as the index into Filter() too, so both must list the
        // filters in the same order. A name that is not found gives -1 and ends this helper before
        // that index is used.
        const int i = a->FilterAuswahl()->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        EXPECT_TRUE(a->Filter().at(i).Oeffentlich());
        a->_Filter_Auswahl(i);
    }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    QPointer<mv::vcl::Form> m_fenster;
};

TEST_F(ControllingDemo, ThePublicFiltersShowTheWeldersDeviationsAndTheCostKinds)
{
    auto* f = qobject_cast<TFControlling*>(Formularregister().erzeugen(QStringLiteral("TFControlling"), nullptr));
    ASSERT_NE(f, nullptr);
    m_fenster = f;
    f->show();
    // A view is made when its page is first shown, so the page has to be switched before
    // Zeitabweichung() returns anything.
    f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
    TFFrameControllingZeitabweichung* zw = f->Zeitabweichung();
    ASSERT_NE(zw, nullptr);
    filterWaehlen(zw, QStringLiteral("Zeitabweichungen dieses Jahr"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_TYPEN")), QStringLiteral("ZRT_AUTO"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_AUTO")), QStringLiteral("AZR_J_-0"));
    // the last four weeks, whatever the day of the year
    zw->DatumVon()->setDate(QDate::currentDate().addDays(-28));
    // On 3 January the year so far would hold three days; counted back 28 days, the range starts
    // on 6 December and still holds bookings.
    zw->DatumBis()->setDate(QDate::currentDate());
    zw->Auswerten();
    // A refused evaluation reports through a message box. An empty list therefore shows that the
    // counts below come from a completed run, and the texts are printed if it is not empty.
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
    EXPECT_GE(zw->grdZeitabweichung->rowCount(), 6);
    EXPECT_GT(zw->Summen().Ueber, 0);
    // The two sums keep their signs: over-runs add up to a positive figure, under-runs to a
    // negative one.
    EXPECT_LT(zw->Summen().Unter, 0);
    // The four slices are planned time, under-run, over-run and actual time.
    EXPECT_EQ(zw->chart_Gesamt->Reihe()->count(), 4);
    EXPECT_GE(zw->chart_GruendeUeber->Reihe()->count(), 3);
    EXPECT_GE(zw->chart_GruendeUnter->Reihe()->count(), 2);

    f->page_Auswertung->setCurrentWidget(f->tsKostenstellen);
    TFFrameControllingKostenstellen* ks = f->Kostenstellen();
    ASSERT_NE(ks, nullptr);
    filterWaehlen(ks, QStringLiteral("Kostenarten dieses Jahr"));
    EXPECT_EQ(ks->Element_Code(QStringLiteral("AUSWERTUNG")), QStringLiteral("AUSW_KOMP"));
    ks->DatumVon()->setDate(QDate::currentDate().addDays(-28));
    ks->DatumBis()->setDate(QDate::currentDate());
    ks->Auswerten();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
    EXPECT_EQ(ks->Schluessel(), QStringLiteral("K000A"));
    QStringList stuecke;
    // The first word of a label is the cost kind; the figures after it depend on the demo bookings
    // and are cut off.
    for (QPieSlice* s : ks->chrt_Kreis->Reihe()->slices())
        stuecke << s->label().section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(stuecke, (QStringList{QStringLiteral("Einzelkosten"), QStringLiteral("Gemeinkosten")}));
}

// Every month of the last two years has turnover; proforma and cancelled
// invoices stay out, correction invoices lower it; the second year sells
// more than the first; several customers share the weeks; the contribution
// margin covers all four customers.
TEST_F(ControllingDemo, TwoYearsOfInvoicesFillTheTurnoverStatistics)
{
    constexpr int kUser = 1;
    TUmsatzDaten daten;
    const QDate heute = QDate::currentDate();
    // Whole months only, so that the unfinished current month cannot spoil the comparison. With
    // today at 15 May 2024 the range runs from 1 May 2022 to 30 April 2024, exactly 24 months.
    const QDate monatsanfang(heute.year(), heute.month(), 1);
    TUmsatzFilter f;
    f.Von = monatsanfang.addMonths(-24);
    f.Bis = monatsanfang.addDays(-1);
    // The user's rows are deleted before each fill, so the contribution-margin run further down
    // does not add to the turnover rows. A failed assertion leaves just the lambda, not the test
    // around it.
    const auto fuellen = [&](TUmsatzArt art) {
        ASSERT_TRUE(daten._Umsatzdaten_Loeschen(kUser).ok());
        const auto r = daten._Daten_Erzeugen(art, kUser, f, false);
        ASSERT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
    };

    fuellen(TUmsatzArt::Umsatzauswertung);
    const auto monate = daten._Kumulation(TUmsatzKumulation::Monatlich, kUser, TUmsatzSortierung::Zeit);
    ASSERT_TRUE(monate.ok()) << monate.Meldung().toStdString();
    // Year and month are packed into one number, March 2024 as 202403, and a month enters the set
    // only with a sum above zero. The loop below then looks up each of the 24 months.
    QSet<int> mitUmsatz;
    for (const TUmsatzGruppe& g : *monate)
        if (g.Summe > 0)
            mitUmsatz.insert(g.Jahr * 100 + g.Monat);
    for (QDate m = f.Von; m < monatsanfang; m = m.addMonths(1))
        EXPECT_TRUE(mitUmsatz.contains(m.year() * 100 + m.month())) << qPrintable(m.toString(Qt::ISODate));
    // Counts invoices in the source table. The upper bound is the first day after the range and
    // excluded, so an invoice with a time of day on the last day still counts.
    const auto belege = [&](const char* bedingung) {
        return anzahl(QStringLiteral("select count(*) from RECHKOPF k where k.DRUCKDATUM >= '%1' and k.DRUCKDATUM < "
                                     "'%2' and %3")
                          .arg(f.Von.toString(Qt::ISODate), monatsanfang.toString(Qt::ISODate),
                               QLatin1String(bedingung)));
    };
    // Counts invoice headers that reached TMPUMSATZ for this user. The subquery on RECHNR counts
    // an invoice once, however many rows it has there.
    const auto gefuellt = [&](const char* bedingung) {
        return anzahl(QStringLiteral("select count(*) from RECHKOPF k where k.RECHNR in (select tu.RECHNR from "
                                     "TMPUMSATZ tu where tu.USERNR = %1) and %2")
                          .arg(kUser)
                          .arg(QLatin1String(bedingung)));
    };
    // The demo data must hold at least one invoice of each kind, or the checks on what was left
    // out and what was kept would compare zero with zero.
    EXPECT_GE(belege("k.RECHGUTKZ = 'P'"), 1);
    EXPECT_GE(belege("k.STORNO = 'J'"), 1);
    EXPECT_GE(belege("k.RECHGUTKZ = 'G'"), 1);
    EXPECT_EQ(gefuellt("(k.RECHGUTKZ = 'P' or k.STORNO = 'J')"), 0);
    // Correction invoices must all arrive, not just some, hence the comparison of both counts.
    EXPECT_EQ(gefuellt("k.RECHGUTKZ = 'G'"), belege("k.RECHGUTKZ = 'G'"));
    EXPECT_GT(anzahl(QStringLiteral("select count(*) from TMPUMSATZ where USERNR = %1 and BETRAG < 0").arg(kUser)), 0);

    // the last twelve months against the twelve before
    const auto vergleich = daten._Kumulation_Monatlich_Vergleich(kUser, monatsanfang.addMonths(-12), f.Bis);
    ASSERT_TRUE(vergleich.ok()) << vergleich.Meldung().toStdString();
    ASSERT_EQ(vergleich->size(), 12);
    // With today in May 2024, May 2023 to April 2024 stand against May 2022 to April 2023. This is
    // why the fill above had to reach back 24 months.
    double jahr = 0, vorjahr = 0;
    for (const TUmsatzVergleich& v : *vergleich) {
        EXPECT_GT(v.Summe, 0);
        EXPECT_GT(v.SummeVJ, 0);
        jahr += v.Summe;
        vorjahr += v.SummeVJ;
    }
    EXPECT_GT(jahr, vorjahr);

    // the weekly strongest customers: more than one customer in some week
    const auto wochen = daten._Kumulation_Woechentlich_DetailKunde(kUser, 3, TUmsatzSortierung::Wert);
    ASSERT_TRUE(wochen.ok()) << wochen.Meldung().toStdString();
    ASSERT_EQ(wochen->Reihen.size(), TUmsatzDaten::kReihen);
    EXPECT_GT(wochen->Gesamt, 0);
    // The key is year times 100 plus week, and the set counts a customer once per week even if
    // several rows name it.
    QHash<int, QSet<QString>> kundenJeWoche;
    for (const TUmsatzGruppe& g : wochen->Zeilen)
        kundenJeWoche[g.Jahr * 100 + g.Woche].insert(g.Kunde);
    EXPECT_TRUE(std::any_of(kundenJeWoche.cbegin(), kundenJeWoche.cend(),
                            [](const QSet<QString>& k) { return k.size() > 1; }));

    // Replaces the turnover rows in TMPUMSATZ; the cumulations below now read contribution
    // margins.
    fuellen(TUmsatzArt::Deckungsbeitrag1);
    EXPECT_GT(daten._Umsatz_Gesamtsumme(kUser), 0);
    const auto kunden = daten._Kumulation(TUmsatzKumulation::ProKunde, kUser, TUmsatzSortierung::Kunde);
    ASSERT_TRUE(kunden.ok()) << kunden.Meldung().toStdString();
    QStringList nummern;
    // Trimmed so that padding in the key does not matter. The list is compared as it stands, so
    // the order by customer number is tested along with completeness.
    for (const TUmsatzGruppe& g : *kunden)
        nummern << g.Kunde.trimmed();
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("10001"), QStringLiteral("10002"), QStringLiteral("10003"),
                                    QStringLiteral("10004")}));
}

// The straps finished last week: the laser took longer than planned and cut
// scrap, the press was quicker; the post-calculation of the last two weeks
// shows the overrun, the production performance both cost centres and the
// scrap analysis the laser's scrap with its costs.
TEST_F(ControllingDemo, TheFinishedStrapsShowOverrunUnderrunAndScrap)
{
    const QDate heute = QDate::currentDate();
    TNKFertigung nk;
    TNKFertFilter f;
    f.Status = QStringLiteral("J");
    f.FertigVon = heute.addDays(-14);
    f.FertigBis = heute;
    const auto auftraege = nk._Auftraege_Ermitteln(f);
    ASSERT_TRUE(auftraege.ok()) << auftraege.Meldung().toStdString() << auftraege.Detail().toStdString();
    // The query result is const, so the rows are copied into a list that _Kosten_Ermitteln can
    // work on. The checks below read the costs from this copy.
    QList<TNKFertZeile> zeilen = *auftraege;
    ASSERT_TRUE(nk._Kosten_Ermitteln(zeilen).ok());
    // The iterator points into zeilen, so that list must not be changed while laschen is in use.
    const auto laschen = std::find_if(zeilen.cbegin(), zeilen.cend(), [](const TNKFertZeile& z) {
        return z.TeileNr.trimmed() == QLatin1String("LASCHE-60");
    });
    ASSERT_NE(laschen, zeilen.cend());
    EXPECT_DOUBLE_EQ(laschen->Menge, 50);
    // 47 of 50 pieces were finished; the missing 3 are the scrap quantity expected at the end of
    // this test.
    EXPECT_DOUBLE_EQ(laschen->FertigMenge, 47);
    EXPECT_GT(laschen->FertSoll, 0);
    EXPECT_GT(laschen->FertIst, laschen->FertSoll);
    EXPECT_LT(laschen->GewinnVerlust, 0);

    // booked minutes per cost centre against the plan: laser over, press under
    const auto zeiten = nk._Zeitsatz(laschen->AuftragNr, laschen->Pos);
    ASSERT_TRUE(zeiten.ok()) << zeiten.Meldung().toStdString();
    // Set-up and production time are added because the plan below also sums RZEIT and FZEIT.
    // Assignment expects one row per cost centre, as a second one would replace the first.
    QHash<QString, double> gebucht;
    for (const QVariantMap& z : *zeiten)
        gebucht[z.value(QStringLiteral("KOSTENST")).toString().trimmed()] =
            z.value(QStringLiteral("RUESTZEIT")).toDouble() + z.value(QStringLiteral("FZEIT")).toDouble();
    // Sums the planned minutes of the ordered part at one cost centre. The cast is there because
    // anzahl delivers a whole number.
    const auto geplant = [&](int kostSt) {
        return anzahl(QStringLiteral("select cast(sum(kr.RZEIT + kr.FZEIT) as integer) from KOSTRES kr join LAUFPOS "
                                     "lp on (lp.TEILEID = kr.TEILEID) where lp.AUFTRAGNR = %1 and lp.POS = %2 and "
                                     "kr.KOSTST = %3")
                          .arg(laschen->AuftragNr)
                          .arg(laschen->Pos)
                          .arg(kostSt));
    };
    // A cost centre without bookings reads as 0 from the hash, so this fails if the laser was
    // never booked.
    EXPECT_GT(gebucht.value(QStringLiteral("100")), geplant(100));
    EXPECT_GT(geplant(200), 0);
    EXPECT_LT(gebucht.value(QStringLiteral("200")), geplant(200));

    TProdLeistFilter pf;
    pf.Von = heute.addDays(-14);
    pf.Bis = heute;
    const auto leistung = produktion::Auswertung(1, pf);
    ASSERT_TRUE(leistung.ok()) << leistung.Meldung().toStdString();
    // Cost centres without a positive value are left out, so being in the set means that the
    // bookings were valued.
    QSet<int> kostenstellen;
    for (const TProdLeistung& l : *leistung)
        if (l.Wert > 0)
            kostenstellen.insert(l.KostSt);
    EXPECT_TRUE(kostenstellen.contains(100));
    EXPECT_TRUE(kostenstellen.contains(200));

    // The same 14 days as the post-calculation, narrowed to the straps so that scrap of other
    // articles cannot change the exact quantity.
    TAusschussFilter af;
    af.Von = heute.addDays(-14);
    af.Bis = heute;
    af.ArtikelNr = QStringLiteral("LASCHE-60");
    const auto ausschuss = produktion::Ausschuss(af);
    ASSERT_TRUE(ausschuss.ok()) << ausschuss.Meldung().toStdString();
    EXPECT_DOUBLE_EQ(ausschuss->Menge, 3);
    EXPECT_GT(ausschuss->Kosten, 0);
    EXPECT_FALSE(ausschuss->Monate.isEmpty());
}

} // namespace
