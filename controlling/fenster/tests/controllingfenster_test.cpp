// The controlling window offscreen: its two views made once each, the
// time-deviation pies filled by an evaluation and printed as shown, the
// cost-centre keys with their charts, the period items and the saved
// filters.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "components/diagramme/kreisdiagramm.h"
#include "components/diagramme/saeulendiagramm.h"
#include "components/infopanel/infopanel.h"
#include "controlling/daten/datacontrolling.h"
#include "controlling/fenster/fcontrolling.h"
#include "controlling/fenster/fkostenstellen.h"
#include "controlling/fenster/fzeitabweichung.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/steuerelemente.h"
#include "output/lists/filtereigenschaften.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/scriptedmessages.h"

// Drives the controlling window offscreen with a small fixed set of bookings from March and April
// 2024, so that sums, labels and colours can be checked exactly. Each test opens the window,
// switches to a page, which makes that page's view, sets inspector items or dates, and evaluates.
// Messages collect in m_boxen and must be cleared between steps that check them. Helpers imitate a
// user's pick, read pie labels and print the chart shown into a PDF. Dialogs are answered by a
// modal driver, and component rights by a function that TearDown takes away again.
void Formulare_Controlling_Registrieren(TFormularRegister& r);

namespace {

class ControllingFenster : public mv::testing::DruckFensterTest {
protected:
    ControllingFenster() : DruckFensterTest(QStringLiteral(MV_CONTROLLING_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Controlling_Registrieren(Formularregister());
        // Works whether or not row 7 is already there. Its number reappears as the owner of the
        // filter saved in the last test.
        exec(QStringLiteral("update or insert into USERDATEN (NUMMER, USERNAME) values (7, 'anna') matching (NUMMER)"));
        exec(QStringLiteral("insert into ABTEIL (NUMMER, ABTEILUNG, ABTNR) values (1, 'Fertigung', 'F1')"));
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, ABTNR, EINTRITTSDATUM) values (11, 11, "
                            "'Huber', 'Jan', 'F1', '2010-01-01')"));
        // Lang has no department, so an evaluation for Fertigung takes in Huber's bookings alone.
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, EINTRITTSDATUM) values (12, 12, 'Lang', "
                            "'Eva', '2012-01-01')"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (1, 'Mechanik')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE, KOSTART) values (300, 'Laser', "
                            "1, 0)"));
        // Has no cost-centre group, unlike Laser. KOSTART 0 marks direct costs here and 1, as for
        // Reinigung, overheads.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTART) values (400, 'Biegen', 0)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTART) values (900, 'Reinigung', 1)"));
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, BEDARF) values (50, 10)"));
        // 100 minutes for a need of 10 pieces make 10 minutes a piece. The March bookings cover 8
        // + 5 + 4 + 0 = 17 pieces, which gives the planned time of 170 checked below.
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, FZEIT) values (1, 50, 300, 100)"));
        exec(QStringLiteral("insert into ZEITABW_GRUENDE (NUMMER, GRUND, ART) values (1, 'Maschine', 'Intern')"));
        exec(QStringLiteral("insert into ZEITABW_GRUENDE (NUMMER, GRUND, ART) values (2, 'Vorrichtung', 'Intern')"));
        // Rows 1 to 4 add up to 270 minutes and costs of 135 in March. Row 5 is booked at midnight
        // on 1 April, right on the edge, so a range ending on 31 March must not take it in, while
        // an evaluation of the year does.
        const struct {
            int nr, pers;
            const char* kostenst;
            double zeit, kost, menge;
            const char* datum;
        } zeiten[] = {
            {1, 11, "300", 120, 60, 8, "2024-03-10 08:05:00"},  // 30 minutes over
            {2, 12, "300", 50, 25, 5, "2024-03-11 09:00:00"},   // 10 minutes under
            {3, 11, "400", 40, 20, 4, "2024-03-12 10:00:00"},   // no deviation row
            {4, 12, "900", 60, 30, 0, "2024-03-13 10:00:00"},   // overheads
            {5, 11, "300", 40, 20, 4, "2024-04-01 00:00:00"},   // after March
        };
        // All bookings point to the same part 50 and the same planned step 1; they differ in
        // person, cost centre, time, cost, quantity and date.
        for (const auto& z : zeiten)
            exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, TEILEID, KOSTRESNR, FERTIGZEIT, FERTIGKOST, "
                                "MENGE, ERFASSDAT) values (%1, %2, '%3', 50, 1, %4, %5, %6, '%7')")
                     .arg(z.nr)
                     .arg(z.pers)
                     .arg(QLatin1String(z.kostenst))
                     .arg(z.zeit)
                     .arg(z.kost)
                     .arg(z.menge)
                     .arg(QLatin1String(z.datum)));
        // Only bookings 1 and 2 get a deviation. The percentages relate to the booked time: 30 of
        // 120 minutes are 25, and -10 of 50 are -20.
        exec(QStringLiteral("insert into ZEITABWEICHUNGEN (NUMMER, ZEITNR, GRUNDNR, ABW_ANTEIL_MINUTEN, "
                            "ABW_ANTEIL_PROZENT) values (1, 1, 1, 30, 25)"));
        exec(QStringLiteral("insert into ZEITABWEICHUNGEN (NUMMER, ZEITNR, GRUNDNR, ABW_ANTEIL_MINUTEN, "
                            "ABW_ANTEIL_PROZENT) values (2, 2, 2, -10, -20)"));
    }
    void TearDown() override
    {
        // The rights function is global, so one left over from the filter test would act on the
        // next test too. The windows are then deleted before the data object they use.
        _Komponentenrecht_Setzen(nullptr);
        for (auto& f : m_fenster)
            delete f.data();
        delete _dataControlling;
        DruckFensterTest::TearDown();
    }
    TFControlling* oeffnen()
    {
        // Null if the register makes no such form, so each test asserts the result first.
        auto* f = qobject_cast<TFControlling*>(Formularregister().erzeugen(QStringLiteral("TFControlling"), nullptr));
        m_fenster << QPointer<mv::vcl::Form>(f);
        if (f)
            f->show();
        return f;
    }
    // what a user's pick in the inspector does
    static void waehlen(TControllingAnsicht* a, const QString& tag, const QString& text)
    {
        // Setting the text alone does not run the view's reaction to a change, so the inspector's
        // handler is called by hand afterwards. Tests that want a silent change call
        // Element_Setzen directly. The item's name is the view's prefix plus the tag.
        a->Element_Setzen(tag, text);
        TwwInspectorItem* i = a->Inspektor()->GetItemByName(a->Praefix() + tag);
        ASSERT_NE(i, nullptr) << tag.toStdString();
        a->Inspektor()->OnItemChanged(*a->Inspektor(), *i);
    }
    static void maerz(TControllingAnsicht* a)
    {
        // Sets the dates through the editors, which also carry them over into the items ZR_DAT_VON
        // and ZR_DAT_BIS.
        a->DatumVon()->setDate(QDate(2024, 3, 1));
        a->DatumBis()->setDate(QDate(2024, 3, 31));
    }
    static QStringList beschriftungen(TKreisdiagramm* k)
    {
        // Keeps the order of the slices, so comparing with a list checks their sequence as well.
        QStringList l;
        for (QPieSlice* s : k->Reihe()->slices())
            l << s->label();
        return l;
    }
    // the chart page shown, printed into a PDF file; its text
    QString gedruckt(TControllingAnsicht* a, const QString& name)
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setPageOrientation(QPageLayout::Landscape);
        // The directory and the name are joined without a separator, so the directory has to end
        // with one. Each call in a test needs its own name, or it overwrites the earlier file.
        const QString datei = Aktuelles_Benutzerverzeichnis + name + QStringLiteral(".pdf");
        drucker.setOutputFileName(datei);
        a->Diagramm_Drucken(&drucker);
        return pdfText(datei);
    }
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

TEST_F(ControllingFenster, EachViewIsMadeOnceAndKeepsItsFilterAndResults)
{
    // Removes any data object already there, so that the check below proves the window makes its
    // own.
    delete _dataControlling;
    TFControlling* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(_dataControlling, nullptr) << "the window makes the data it needs";
    EXPECT_EQ(f->className(), QStringLiteral("TFControlling"));
    EXPECT_EQ(f->caption(), QStringLiteral("Controlling"));
    EXPECT_EQ(f->page_Auswertung->currentWidget(), f->AdvOfficePage1);
    // The turnover page is part of the tab widget but stays hidden.
    EXPECT_FALSE(f->page_Auswertung->isTabVisible(f->page_Auswertung->indexOf(f->tsUmsatz)));
    // Neither view exists while the start page is shown; each is made on the first visit to its
    // page.
    EXPECT_EQ(f->Kostenstellen(), nullptr);
    EXPECT_EQ(f->Zeitabweichung(), nullptr);

    f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
    TFFrameControllingZeitabweichung* zw = f->Zeitabweichung();
    ASSERT_NE(zw, nullptr);
    EXPECT_EQ(QString::fromLatin1(zw->metaObject()->className()), QStringLiteral("TFFrameControllingZeitabweichung"));
    EXPECT_EQ(f->InfoPanel_Header->HelpLink(), QStringLiteral("FFrameControllingZeitabweichung.htm"));
    maerz(zw);
    zw->Auswerten();
    // Four rows are the March bookings, including the two without a deviation. The fifth lies
    // outside the range.
    ASSERT_EQ(zw->grdZeitabweichung->rowCount(), 4) << qPrintable(m_boxen->texts().join('|'));
    // The header panels follow the page shown: the ticker takes the heading of the current view,
    // and the help link changes with it.
    EXPECT_EQ(f->InfoPanel_InfoTicker->Title(), zw->Ueberschrift());

    f->page_Auswertung->setCurrentWidget(f->tsKostenstellen);
    TFFrameControllingKostenstellen* ks = f->Kostenstellen();
    ASSERT_NE(ks, nullptr);
    EXPECT_EQ(f->InfoPanel_Header->HelpLink(), QStringLiteral("FFrameControllingKostenstellen.htm"));
    EXPECT_EQ(f->InfoPanel_InfoTicker->Title(), QString()) << "the fresh view has no heading yet";
    // Goes round all three pages several times; a view made anew on each visit would show up in
    // the pointers and the child counts below.
    for (int i = 0; i < 3; ++i) {
        f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
        f->page_Auswertung->setCurrentWidget(f->tsKostenstellen);
        f->page_Auswertung->setCurrentWidget(f->AdvOfficePage1);
    }
    f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
    EXPECT_EQ(f->Zeitabweichung(), zw);
    EXPECT_EQ(f->Kostenstellen(), ks);
    EXPECT_EQ(f->findChildren<TFFrameControllingZeitabweichung*>().size(), 1);
    EXPECT_EQ(f->findChildren<TFFrameControllingKostenstellen*>().size(), 1);
    // Rows and dates survive the page changes because the view itself is kept, and the ticker gets
    // its heading back.
    EXPECT_EQ(zw->grdZeitabweichung->rowCount(), 4);
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ZR_DAT_VON")), QStringLiteral("01.03.2024"));
    EXPECT_EQ(f->InfoPanel_InfoTicker->Title(), zw->Ueberschrift());
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

TEST_F(ControllingFenster, TimeDeviationsFillThePiesAndPrintTheChartsAsShown)
{
    TFControlling* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
    TFFrameControllingZeitabweichung* zw = f->Zeitabweichung();
    ASSERT_NE(zw, nullptr);
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ABWEICHUNG")), QStringLiteral("Alles"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_TYPEN")), QStringLiteral("ZRT_DATUM"));

    // right after opening both dates are empty
    zw->AuswertungKnopf()->click();
    // An evaluation without dates is refused with one message and must leave the grid and the pies
    // empty.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Die Datumwerte sind ungültig.")});
    EXPECT_EQ(zw->grdZeitabweichung->rowCount(), 0);
    EXPECT_EQ(zw->chart_Gesamt->Reihe()->count(), 0);

    // The messages pile up, so the refusal has to be cleared before the next run can be checked
    // for silence.
    m_boxen->clear();
    maerz(zw);
    zw->AuswertungKnopf()->click();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
    ASSERT_EQ(zw->grdZeitabweichung->rowCount(), 4);
    EXPECT_EQ(zw->Ueberschrift(), QStringLiteral("Gesamtauswertung der Zeitabweichungen von 01.03.24 bis 31.03.24 "));
    // the over-run red, the under-run green
    EXPECT_EQ(zw->grdZeitabweichung->item(0, 16)->background().color(), QColor(255, 128, 128));
    // Row 0 is booking 1 with 30 minutes too many, row 1 is booking 2 with 10 too few.
    EXPECT_EQ(zw->grdZeitabweichung->item(1, 16)->background().color(), QColor(128, 255, 128));

    // Minutes: 17 pieces at 10 are 170 planned, and 120 + 50 + 40 + 60 are 270 booked. The
    // under-run appears without its minus sign, since a slice needs a positive size.
    EXPECT_EQ(beschriftungen(zw->chart_Gesamt),
              (QStringList{QStringLiteral("Sollzeit: 170"), QStringLiteral("Unterschreitung: 10"),
                           QStringLiteral("Überschreitung: 30"), QStringLiteral("Istzeit: 270")}));
    EXPECT_EQ(zw->chart_Gesamt->Reihe()->slices().at(0)->color(),
              T_dataControlling::_Palette(TControllingPalette::Gruen, 14));
    // costs 135, over-run 60 / 120 × 30 = 15, under-run 25 / 50 × 10 = 5
    EXPECT_EQ(beschriftungen(zw->chart_Kosten),
              (QStringList{QStringLiteral("Istkosten: 120,00"), QStringLiteral("Kosten Überschreitung: 15,00"),
                           QStringLiteral("Kosten Unterschreitung: 5,00")}));
    // Each reason pie is a whole of its own, over-runs apart from under-runs, so a single reason
    // fills it at 100 per cent. The group pie shows Mechanik alone because the over-run was booked
    // at cost centre 300, which belongs to that group.
    EXPECT_EQ(beschriftungen(zw->chart_GruendeUeber), QStringList{QStringLiteral("Maschine: 100,0 %")});
    EXPECT_EQ(beschriftungen(zw->chart_GruendeUnter), QStringList{QStringLiteral("Vorrichtung: 100,0 %")});
    EXPECT_EQ(beschriftungen(zw->chart_GruppenUeber), QStringList{QStringLiteral("Mechanik: 100,0 %")});
    EXPECT_EQ(zw->chart_GruendeUeber->Reihe()->slices().at(0)->color(),
              T_dataControlling::_Palette(TControllingPalette::Rot, 13));

    // the chart on the page as shown goes into the print
    const QString gesamt = gedruckt(zw, QStringLiteral("gesamt"));
    for (const char* s : {"Auswertung der Zeitabweichungen (Zeiteinheiten Minuten)", "Sollzeit: 170", "Istzeit: 270"})
        EXPECT_TRUE(gesamt.contains(QString::fromUtf8(s))) << s << "\n" << gesamt.toStdString();
    // The tab bar drives the stacked pages, and printing takes the page shown. That is why the
    // planned time of the first page must be missing from this second print.
    zw->tab_Diagramme->setCurrentIndex(2);
    EXPECT_EQ(zw->nb_Diagramme->currentIndex(), 2);
    const QString gruende = gedruckt(zw, QStringLiteral("gruende"));
    for (const char* s : {"Gründe Überschreitungen", "Gründe Unterschreitungen", "Maschine", "Vorrichtung"})
        EXPECT_TRUE(gruende.contains(QString::fromUtf8(s))) << s << "\n" << gruende.toStdString();
    EXPECT_FALSE(gruende.contains(QStringLiteral("Sollzeit")));

    // only over-runs of one reason
    zw->Element_Setzen(QStringLiteral("ABWEICHUNG"), QStringLiteral("Überschreitungen"));
    // The item is set by its display text; its code is the NUMMER of the reason, here 1.
    zw->Element_Setzen(QStringLiteral("GRUENDE"), QStringLiteral("Maschine"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("GRUENDE")), QStringLiteral("1"));
    zw->Auswerten();
    // Booking 1 is the one over-run with the reason Maschine. The pie of under-runs must be
    // emptied, not left over from the evaluation before.
    EXPECT_EQ(zw->grdZeitabweichung->rowCount(), 1);
    EXPECT_TRUE(zw->Ueberschrift().endsWith(QStringLiteral("- Einschränkung auf Abweichungsgrund: Maschine ")))
        << zw->Ueberschrift().toStdString();
    // Passes only if an evaluation clears the pies that get no data this time.
    EXPECT_EQ(zw->chart_GruendeUnter->Reihe()->count(), 0);
}

TEST_F(ControllingFenster, CostCentreKeysChooseTheChartAndTheBarView)
{
    TFControlling* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->page_Auswertung->setCurrentWidget(f->tsKostenstellen);
    TFFrameControllingKostenstellen* ks = f->Kostenstellen();
    ASSERT_NE(ks, nullptr);
    EXPECT_EQ(ks->Element_Code(QStringLiteral("AUSWERTUNG")), QStringLiteral("AUSW_KOMP"));

    // a fresh view has no period type
    ks->AuswertungKnopf()->click();
    // Unlike the time-deviation view, which starts with a date range as its period type, this one
    // starts without any and asks for it by name.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral(
                                    "Geben Sie einen Wert für  \"Zeitraum\"  an oder wählen Sie einen Wert aus der "
                                    "Liste aus.")});
    EXPECT_EQ(ks->grid1->rowCount(), 0);

    ks->Element_Setzen(QStringLiteral("ZR_TYPEN"), QStringLiteral("Jahr"));
    ks->Element_Setzen(QStringLiteral("ZR_JAHR"), QStringLiteral("2024"));
    const struct {
        const char* name;
        QList<std::pair<const char*, const char*>> items;
        const char* schluessel;  // empty: refused
        // art is the kind of chart: 1 for the pie, 2 for stacked bars, 0 where the evaluation is
        // refused. balken is 0 when the bar button must stay disabled and 2 when a bar chart with
        // the pie's captions is expected.
        int art, balken;
        QStringList stuecke;      // pie slices (without their share)
        QStringList kategorien;   // stacked bars
    } faelle[] = {
        {"compact, all", {}, "K000A", 1, 0, {"Einzelkosten", "Gemeinkosten"}, {}},
        {"by department, direct costs",
         {{"AUSWERTUNG", "Detailliert"}, {"UNTERNEHMEN", "Abteilungen"}, {"UNT_ABT", "Fertigung"},
          {"KOSTENART", "Einzelkosten"}},
         "DAN0E", 1, 2, {"Biegen", "Laser"}, {}},
        {"by employee and cost kind",
         {{"UNTERNEHMEN", "Mitarbeiter"}},
         "KM00A", 2, 0, {}, {"huber, jan", "lang, eva"}},
        {"detailed, a department without an area", {{"AUSWERTUNG", "Detailliert"}, {"UNT_ABT", "Fertigung"}}, "", 0, 0,
         {}, {}},
    };
    // Every case starts from a reset filter, because items of the case before would otherwise
    // change the key. The reset takes the period away too, so it has to be set again, or the
    // evaluation would stop at the missing period.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_boxen->clear();
        ks->_Filter_Zuruecksetzen();
        ks->Element_Setzen(QStringLiteral("ZR_TYPEN"), QStringLiteral("Jahr"));
        ks->Element_Setzen(QStringLiteral("ZR_JAHR"), QStringLiteral("2024"));
        // Applied after the period, in the order listed. In the department case, Huber's bookings
        // at 300 and 400 remain, hence Biegen and Laser without Reinigung, which Lang booked.
        for (const auto& [tag, text] : fall.items)
            ks->Element_Setzen(QLatin1String(tag), QString::fromUtf8(text));
        ks->Auswerten();
        // An empty key stands for a combination that cannot be evaluated: one information message,
        // no slices, and the remaining checks do not apply.
        if (!*fall.schluessel) {
            EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral(
                                            "Die von Ihnen eingegenen Werte sind ungültig oder können nicht "
                                            "ausgewertet werden. Bitte ändern Sie die Werte.")});
            EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
            EXPECT_EQ(ks->chrt_Kreis->Reihe()->count(), 0);
            continue;
        }
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
        EXPECT_EQ(ks->Schluessel(), QLatin1String(fall.schluessel));
        EXPECT_EQ(ks->Diagrammart(), fall.art);
        EXPECT_EQ(ks->btn_Balken->isEnabled(), fall.balken != 0);
        QStringList stuecke;
        // Drops the last two words of a label, the share and the per cent sign: "Laser 80,0 %"
        // becomes "Laser". Names that contain spaces stay whole.
        for (QPieSlice* s : ks->chrt_Kreis->Reihe()->slices())
            stuecke << s->label().section(QLatin1Char(' '), 0, -3);
        EXPECT_EQ(stuecke, fall.stuecke);
        // Page 1 holds the stacked bars, page 0 the pie with its bar view.
        EXPECT_EQ(ks->pc_Diagramme->currentIndex(), fall.art == 2 ? 1 : 0);
        if (fall.art == 2)
            EXPECT_EQ(ks->chrt_Gestapelt->Gezeigte_Beschriftungen(), fall.kategorien);
        // The bar chart is another picture of the same result, so its captions must equal the
        // pie's slices, in the same order.
        if (fall.balken == 2)
            EXPECT_EQ(ks->chrt_Balken->Gezeigte_Beschriftungen(), fall.stuecke);
    }
    // the department's evaluation is told by its own key
    ks->_Filter_Zuruecksetzen();
    // The last case of the table was refused, so the department evaluation is set up once more
    // from a reset filter to give the heading and the charts something to show.
    ks->Element_Setzen(QStringLiteral("ZR_TYPEN"), QStringLiteral("Jahr"));
    ks->Element_Setzen(QStringLiteral("ZR_JAHR"), QStringLiteral("2024"));
    for (const auto& [tag, text] : faelle[1].items)
        ks->Element_Setzen(QLatin1String(tag), QString::fromUtf8(text));
    ks->Auswerten();
    EXPECT_TRUE(ks->Ueberschrift().startsWith(QStringLiteral(
        "DAN0E: Kompakte Auswertung (Produktivkosten) nach Abteilungen für Abteilung \"Fertigung\" ")))
        << ks->Ueberschrift().toStdString();
    EXPECT_EQ(ks->grid1->horizontalHeaderItem(0)->text(), QStringLiteral("Fertigungszeit"));
    EXPECT_EQ(ks->grid1->horizontalHeaderItem(1)->text(), QStringLiteral("Kostenart"));
    EXPECT_EQ(ks->grid1->horizontalHeaderItem(2)->text(), QStringLiteral("Kostenstelle"));
    // Switches the pie page to its bars. The print below follows that choice and must contain the
    // two cost centres.
    ks->btn_Balken->click();
    EXPECT_EQ(ks->nb_Kreis->currentIndex(), 1);
    const QString balken = gedruckt(ks, QStringLiteral("balken"));
    for (const char* s : {"Auswertung nach erfassten Arbeitszeiten / Kostenstellen", "Biegen", "Laser"})
        EXPECT_TRUE(balken.contains(QString::fromUtf8(s))) << s << "\n" << balken.toStdString();

    // the pie grows and shrinks by 10 within 40 and 260
    for (int i = 0; i < 30; ++i)
        ks->Radius_Aendern(-10);
    // Thirty steps of 10 make 300, more than the 220 between the limits, so the limit is reached
    // from any starting radius and the steps beyond it must change nothing.
    EXPECT_EQ(ks->Radius(), 40);
    for (int i = 0; i < 30; ++i)
        ks->Radius_Aendern(10);
    EXPECT_EQ(ks->Radius(), 260);
}

TEST_F(ControllingFenster, PeriodItemsKeepEachOtherConsistent)
{
    TFControlling* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
    TFFrameControllingZeitabweichung* zw = f->Zeitabweichung();
    ASSERT_NE(zw, nullptr);
    // Dates come first, so that picking a month has something to clear.
    maerz(zw);
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ZR_DAT_BIS")), QStringLiteral("31.03.2024"));
    EXPECT_FALSE(zw->Stempel().isEmpty());

    // A pick of one kind of period switches the period type to it and takes back the others. Here
    // the month wins, and the start date disappears from the item and from the editor.
    waehlen(zw, QStringLiteral("ZR_MONAT"), QStringLiteral("März"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_TYPEN")), QStringLiteral("ZRT_MONAT"));
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ZR_DAT_VON")), QString());
    EXPECT_FALSE(zw->DatumVon()->date() == QDate(2024, 3, 1));

    // The automatic period in turn sets the month back to "-", the text for no choice.
    waehlen(zw, QStringLiteral("ZR_AUTO"), QStringLiteral("Letztes Jahr"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_TYPEN")), QStringLiteral("ZRT_AUTO"));
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ZR_MONAT")), QStringLiteral("-"));

    // Differs from ZR_AUTO: this pick is turned into a fixed start and end date at once, and the
    // type becomes a date range. Run in 2025, it gives 01.01.2024 to 31.12.2024.
    waehlen(zw, QStringLiteral("ZR_DATUM_AUTO"), QStringLiteral("Letztes Jahr"));
    const int vorjahr = QDate::currentDate().year() - 1;
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_TYPEN")), QStringLiteral("ZRT_DATUM"));
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ZR_AUTO")), QStringLiteral("-"));
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ZR_DAT_VON")), QStringLiteral("01.01.%1").arg(vorjahr));
    EXPECT_EQ(zw->DatumBis()->date(), QDate(vorjahr, 12, 31));

    // the cost-centre view resets its dates to "-"
    f->page_Auswertung->setCurrentWidget(f->tsKostenstellen);
    TFFrameControllingKostenstellen* ks = f->Kostenstellen();
    ks->DatumVon()->setDate(QDate(2024, 3, 1));
    // The same rule as in the other view, but a date taken back reads "-" here and is an empty
    // text there.
    waehlen(ks, QStringLiteral("ZR_JAHR"), QStringLiteral("2024"));
    EXPECT_EQ(ks->Element_Code(QStringLiteral("ZR_TYPEN")), QStringLiteral("ZRT_JAHR"));
    EXPECT_EQ(ks->Element_Text(QStringLiteral("ZR_DAT_VON")), QStringLiteral("-"));
}

TEST_F(ControllingFenster, SavedFiltersRoundTripAndPublicOnesNeedTheirRight)
{
    TFControlling* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
    TFFrameControllingZeitabweichung* zw = f->Zeitabweichung();
    ASSERT_NE(zw, nullptr);
    maerz(zw);
    waehlen(zw, QStringLiteral("KOSTST"), QStringLiteral("Laser"));
    // The evaluation gives the view its heading, which the saved filter takes over as its
    // description.
    zw->Auswerten();

    bool oeffentlich = false;
    const auto dialog = [&](const QString& name) {
        // Answers the filter dialog in place of a user. The name is copied into the driver, but
        // oeffentlich is held by reference, so setting the flag later changes the next answer. Any
        // other dialog is cancelled, so that it does not hold up the test.
        mv::vcl::Form::setModalDriver([name, &oeffentlich](mv::vcl::Form& d) {
            auto* e = qobject_cast<TFFilterEigenschaften*>(&d);
            if (!e) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            e->db_Filtername->setText(name);
            e->wwCheckBox_OeffentlicherFilter->setChecked(oeffentlich);
            e->btnSpeichern->click();
        });
    };
    dialog(QStringLiteral("Laser im März"));
    zw->_Filter_Speichern(true);
    ASSERT_EQ(zw->Filter().size(), 1) << qPrintable(m_boxen->texts().join('|'));
    // A copy, so the checks do not depend on the view's list, which grows later in this test.
    const TGespeicherterFilter gespeichert = zw->Filter().first();
    EXPECT_EQ(gespeichert.PersId, 7);
    EXPECT_EQ(gespeichert.Beschreibung, zw->Ueberschrift());
    // The filter stores the display text under the item's full name, not the code. Choosing the
    // filter must therefore find the code 300 again from "Laser", as checked below.
    EXPECT_TRUE(gespeichert.Filterdaten.contains(QStringLiteral("FLT_ZEITABW_KOSTST=Laser")));
    EXPECT_EQ(zw->FilterAuswahl()->currentText(), QStringLiteral("Laser im März"));

    // Empties the items first, so that the values seen after the choice can only come from the
    // saved filter.
    zw->_Filter_Zuruecksetzen();
    EXPECT_EQ(zw->Element_Text(QStringLiteral("KOSTST")), QStringLiteral("-"));
    EXPECT_EQ(zw->Element_Text(QStringLiteral("ZR_DAT_VON")), QString());
    zw->_Filter_Auswahl(0);
    EXPECT_EQ(zw->Element_Text(QStringLiteral("KOSTST")), QStringLiteral("Laser"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("KOSTST")), QStringLiteral("300"));
    EXPECT_EQ(zw->DatumVon()->date(), QDate(2024, 3, 1));
    EXPECT_EQ(zw->Filtername(), QStringLiteral("Laser im März"));
    EXPECT_EQ(f->InfoPanel_FilterInfo->Title(), QStringLiteral("Laser im März"));

    // picked again without a change in between: not applied again
    zw->Element_Setzen(QStringLiteral("KOSTST"), QStringLiteral("Biegen"));
    // Element_Setzen does not count as a change by the user, so the filter still passes for
    // applied and the second choice leaves Biegen in place.
    zw->_Filter_Auswahl(0);
    EXPECT_EQ(zw->Element_Text(QStringLiteral("KOSTST")), QStringLiteral("Biegen"));
    // after a change in the inspector it is
    waehlen(zw, QStringLiteral("KOSTST"), QStringLiteral("Biegen"));
    // The pick through the inspector's handler marked the filter as changed, so choosing it now
    // loads it again and brings Laser back.
    zw->_Filter_Auswahl(0);
    EXPECT_EQ(zw->Element_Text(QStringLiteral("KOSTST")), QStringLiteral("Laser"));

    // a public filter without the right of the public box is refused
    _Komponentenrecht_Setzen(
        [](const QObject* k) { return k->objectName() != QLatin1String("wwCheckBox_OeffentlicherFilter"); });
    // The rights function above denies the box for public filters and allows every other
    // component. The flag makes the driver tick that box all the same.
    oeffentlich = true;
    dialog(QStringLiteral("Für alle"));
    m_boxen->clear();
    zw->_Filter_Speichern(true);
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Öffentliche Filter können nicht geändert werden.")});
    // The refused filter must not enter the list either.
    EXPECT_EQ(zw->Filter().size(), 1);
    // With the right restored, the same driver still answers the dialog, so the same request now
    // succeeds and adds the second filter.
    _Komponentenrecht_Setzen(nullptr);
    zw->_Filter_Speichern(true);
    ASSERT_EQ(zw->Filter().size(), 2);

    // a public filter stays as it is for a user with a number
    int oeffentlicherFilter = -1;
    // Looks the public filter up by its property, since its position among the saved filters is
    // not taken for granted.
    for (int i = 0; i < zw->Filter().size(); ++i)
        if (zw->Filter().at(i).Oeffentlich())
            oeffentlicherFilter = i;
    ASSERT_GE(oeffentlicherFilter, 0);
    EXPECT_EQ(zw->Filter().at(oeffentlicherFilter).Filtertyp, QStringLiteral("Öffentlich"));
    // Kept as a copy to prove at the end that neither refused action touched the stored data.
    const QString vorher = zw->Filter().at(oeffentlicherFilter).Filterdaten;
    zw->_Filter_Auswahl(oeffentlicherFilter);
    // Gives the view a real difference to save; without it, unchanged data would prove nothing.
    waehlen(zw, QStringLiteral("KOSTST"), QStringLiteral("Biegen"));
    m_boxen->clear();
    // The component right is in force again, so this refusal rests on the filter being public.
    // Saving with false writes to the chosen filter and needs no new name.
    zw->_Filter_Speichern(false);
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Öffentliche Filter können nicht geändert werden.")});
    m_boxen->clear();
    zw->_Filter_Loeschen();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Öffentliche Filter können nicht gelöscht werden.")});
    EXPECT_EQ(zw->Filter().at(oeffentlicherFilter).Filterdaten, vorher);

    // the other view does not list the time-deviation filters
    f->page_Auswertung->setCurrentWidget(f->tsKostenstellen);
    // Each view lists its own filters, so the two saved above must not appear here.
    EXPECT_TRUE(f->Kostenstellen()->Filter().isEmpty());
}

} // namespace
