// The turnover statistics window offscreen: a run with its chart and list,
// the presets of the windows that open it, the option rules, printing the
// list and exporting it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "components/diagramme/kreisdiagramm.h"
#include "components/diagramme/saeulendiagramm.h"
#include "controlling/fenster/fumsatz.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/field.h"
#include "platform/vcl/scriptedmessages.h"

// Declared here by hand; SetUp calls it so that oeffnen() can create TFUmsatz by its registered
// name.
void Formulare_Controlling_Registrieren(TFormularRegister& r);

// Stands in for the prices window of the articles area: the key it was made
// with, read while it is made.
class PreiseFenster : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit PreiseFenster(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        // Read in the constructor because the test checks what a window can see of its key while
        // it is being made, not what is set on it afterwards.
        schluessel = _Formularschluessel(this);
        letztes = this;
    }
    TFormularSchluessel schluessel;
    // A QPointer, so it falls back to null when the window is deleted; the test also clears it
    // before each hand-over, so a non-null value proves that a new window was made.
    static inline QPointer<PreiseFenster> letztes;
};

namespace {

// Every expected sum in the tests comes from the four invoices of SetUp: 100 + 40 in March 2024,
// 60 in May 2024 and 80 in March 2023. Changing an amount, date, customer or article there shifts
// the totals of several tests at once.
class UmsatzFenster : public mv::testing::DruckFensterTest {
protected:
    UmsatzFenster() : DruckFensterTest(QStringLiteral(MV_CONTROLLING_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Controlling_Registrieren(Formularregister());
        // The marker %2 stands twice in the statement and one argument fills both places, so 10001
        // gets the search name ALPHA and the name "ALPHA GmbH".
        for (const auto& [nr, name] : {std::pair{"10001", "ALPHA"}, std::pair{"10002", "BETA"}})
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ORT) values ('%1', '%2', '%2 GmbH', "
                                "'Ulm')")
                     .arg(QLatin1String(nr), QLatin1String(name)));
        exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME, VORNAME) values (3, 'Maier', 'Eva')"));
        // Order 900 ties customer 10002 to sales agent 3. An invoice position reaches the agent
        // only through its order number, so the agent's turnover is the 40 of invoice 2.
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, VERTRETERNR) values (900, '10002', 3)"));
        const struct {
            int nr;
            const char* datum;
            const char* kunde;
            const char* artikel;
            double betrag;
            // 0 means the position belongs to no order; it is written as null below.
            int auftrag;
        } belege[] = {{1, "2024-03-05", "10001", "BLECH", 100, 0},
                      {2, "2024-03-20", "10002", "WINKEL", 40, 900},
                      {3, "2024-05-02", "10001", "BLECH", 60, 0},
                      {4, "2023-03-10", "10001", "BLECH", 80, 0}};
        for (const auto& b : belege) {
            exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, DRUCKDATUM, KUNDENNR) values (%1, 'R', '%2', "
                                "'%3')")
                     .arg(b.nr)
                     .arg(QLatin1String(b.datum), QLatin1String(b.kunde)));
            // Each arg() fills the lowest marker still left, so the order of the calls must follow
            // the columns. The order number goes in as unquoted text, which lets the same marker
            // take either 900 or the SQL word null.
            exec(QStringLiteral("insert into RECHPOS (RECHNR, ARTIKELNR, GPREIS, AUFTRAGNR) values (%1, '%2', %3, %4)")
                     .arg(b.nr)
                     .arg(QLatin1String(b.artikel))
                     .arg(b.betrag)
                     .arg(b.auftrag > 0 ? QString::number(b.auftrag) : QStringLiteral("null")));
        }
    }
    void TearDown() override
    {
        // The export test's driver captures a local variable by reference, so it must not stay
        // installed once that test has ended.
        _Datei_Dialog_Treiber_Setzen(nullptr);
        // The windows go before the base class tears down. A window that is already gone has left
        // a null QPointer, and deleting null does nothing.
        for (auto& f : m_fenster)
            delete f.data();
        DruckFensterTest::TearDown();
    }
    TFUmsatz* oeffnen()
    {
        auto* f = qobject_cast<TFUmsatz*>(Formularregister().erzeugen(QStringLiteral("TFUmsatz"), nullptr));
        m_fenster << QPointer<mv::vcl::Form>(f);
        f->show();
        return f;
    }
    // Only sets the two date fields; the tests start the run themselves with btn_Aktualisieren.
    static void zeitraum(TFUmsatz* f, QDate von, QDate bis)
    {
        f->VonDatum->setDate(von);
        f->BisDatum->setDate(bis);
    }
    // Collects one column of the result list from top to bottom as text, which is why sums are
    // compared as "140" and not in their printed form "140,00". The list is left standing at its
    // end.
    static QStringList spalte(TFUmsatz* f, const char* feld)
    {
        QStringList w;
        mv::db::MemoryDataSet& l = f->Liste();
        for (l.first(); !l.eof(); l.next())
            w << l.fieldByName(QLatin1String(feld)).asString();
        return w;
    }
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

// March 2024 holds invoices 1 and 2, so the total is 100 + 40 = 140; the 60 of May and the 80 of
// 2023 fall outside the period.
TEST_F(UmsatzFenster, MonthlyRunShowsChartAndListAndPrintsThePeriod)
{
    berichtAnbieten(9001, QStringLiteral("UmsatzMonat"), QStringLiteral("Umsatzstatistik monatlich"));
    TFUmsatz* f = oeffnen();
    EXPECT_EQ(f->className(), QStringLiteral("TFUmsatz"));
    EXPECT_EQ(f->objectName(), QStringLiteral("FUmsatz"));
    EXPECT_EQ(f->VonDatum->date(), QDate(QDate::currentDate().year(), 1, 1));
    zeitraum(f, {2024, 3, 1}, {2024, 3, 31});
    f->btn_Aktualisieren->click();
    EXPECT_EQ(f->Filtertext(), QStringLiteral("von: 01.03.2024 bis: 31.03.2024"));
    EXPECT_DOUBLE_EQ(f->Gesamt(), 140);
    EXPECT_EQ(f->chr_Umsatz->Gezeigte_Beschriftungen(), QStringList{QStringLiteral("2024/3")});
    EXPECT_EQ(f->chr_Umsatz->Titel().last(), QStringLiteral("Gesamt: 140,00"));
    EXPECT_EQ(spalte(f, "SUMME"), QStringList{QStringLiteral("140")});
    EXPECT_FALSE(f->pnl_Preispositionen->isHidden());
    EXPECT_TRUE(f->btn_ExportExcel->isEnabled());
    EXPECT_FALSE(f->btn_ExportExcelAdresse->isEnabled());

    // the same points as a pie
    f->RGForm->button(3)->click();
    EXPECT_EQ(f->pnl_Diagramm->currentWidget(), f->Series12);
    EXPECT_EQ(f->Series12->Reihe()->count(), 1);

    f->aopgr_Umsatz->setCurrentIndex(1);
    druckenNachPdf();
    f->btn_Drucken->click();
    const QStringList pdfs = pdfDateien();
    // When no PDF was written, the texts of the message boxes shown so far are printed, as they
    // may tell why.
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(m_boxen->texts().join('|'));
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"von: 01.03.2024 bis: 31.03.2024", "140,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(UmsatzFenster, PerCustomerListIsPrintedAndExported)
{
    berichtAnbieten(9004, QStringLiteral("UmsatzKunde"), QStringLiteral("Umsatzstatistik pro Kunde"));
    TFUmsatz* f = oeffnen();
    zeitraum(f, {2024, 1, 1}, {2024, 12, 31});
    // Cumulating by customer also moves the sorting to the customer, which the next line checks.
    // ALPHA then sums to 100 + 60 = 160, without the 80 of 2023, and BETA to 40.
    f->rbKumKunde->click();
    EXPECT_TRUE(f->rbSortKunde->isChecked());
    f->btn_Aktualisieren->click();
    EXPECT_EQ(spalte(f, "NAME"), (QStringList{QStringLiteral("ALPHA"), QStringLiteral("BETA")}));
    EXPECT_EQ(spalte(f, "SUMME"), (QStringList{QStringLiteral("160"), QStringLiteral("40")}));
    EXPECT_TRUE(f->btn_ExportExcelAdresse->isEnabled());

    f->aopgr_Umsatz->setCurrentIndex(1);
    druckenNachPdf();
    f->btn_Drucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(m_boxen->texts().join('|'));
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"ALPHA", "BETA", "160,00", "Gesamt: 200.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    // the CSV files, the plain list and the one with the addresses
    const QString datei = Aktuelles_Benutzerverzeichnis + QStringLiteral("liste.csv");
    for (auto [knopf, erwartet] : {std::pair{f->btn_ExportExcel, "\"ALPHA\""}, std::pair{f->btn_ExportExcelAdresse, "Ulm"}}) {
        // Removed before each export, so the second pass cannot succeed on the file the first one
        // left behind.
        QFile::remove(datei);
        _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
            d.selectFile(datei);
            return true;
        });
        // The answer has to be queued before the click, since the export is expected to be
        // finished when click() returns and the file is read straight away.
        m_boxen->answer(mv::vcl::mrNo);
        knopf->click();
        QFile csv(datei);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << knopf->objectName().toStdString();
        EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(QLatin1String(erwartet))) << erwartet;
    }
}

// Opened from a customer, an article or a sales agent the window filters
// and runs at once.
TEST_F(UmsatzFenster, PresetsOfTheCallingWindowsRunAtOnce)
{
    struct Fall {
        const char* art;
        const char* schluessel;
        int nummer;
        double gesamt;
    };
    // From 2024 on, customer 10002 has 40, article BLECH 100 + 60 = 160, and agent 3 the 40 billed
    // through order 900. The article is identified by its text key, so its number stays 0.
    const Fall faelle[] = {{"Kunde", "10002", 10002, 40}, {"Artikel", "BLECH", 0, 160}, {"Vertreter", "Maier, Eva", 3, 40}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.art);
        _Umsatzauswertung_Oeffnen(QLatin1String(fall.art), QLatin1String(fall.schluessel), fall.nummer);
        TFUmsatz* f = nullptr;
        // The opening function's result is not used here, so the window is looked up among all
        // widgets. Those in m_fenster are skipped because the windows of earlier passes stay alive
        // until TearDown and would otherwise be found again.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* u = qobject_cast<TFUmsatz*>(w); u && !m_fenster.contains(u))
                f = u;
        ASSERT_NE(f, nullptr);
        m_fenster << QPointer<mv::vcl::Form>(f);
        // from 1 January of this year on: the invoices of 2023 and 2024 lie before
        EXPECT_EQ(f->Filter().Von, QDate(QDate::currentDate().year(), 1, 1));
        f->VonDatum->setDate({2024, 1, 1});
        f->btn_Aktualisieren->click();
        EXPECT_DOUBLE_EQ(f->Gesamt(), fall.gesamt);
        // The hand-over values must be used up after opening, or the next window could pick them
        // up. The window itself still knows its key, whose first part is the kind, such as
        // "Kunde", and not the customer number.
        EXPECT_TRUE(_dataGlobal->Uebergabe_Text_1.isEmpty());
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        EXPECT_EQ(_Formularschluessel(f).Schluessel, QLatin1String(fall.art));
    }
}

TEST_F(UmsatzFenster, OptionRulesAndRefusedRuns)
{
    TFUmsatz* f = oeffnen();
    // a comparison allows the monthly and yearly cumulations only
    f->rbKumArtikel->click();
    f->cbVergleich->click();
    EXPECT_TRUE(f->rbKumJaehrlich->isChecked());
    EXPECT_FALSE(f->rbKumArtikel->isEnabled());
    EXPECT_FALSE(f->rbSortWert->isEnabled());
    f->cbVergleich->click();
    EXPECT_TRUE(f->rbKumArtikel->isEnabled());

    // a comparison needs both dates
    f->cbVergleich->click();
    // The earliest date a field can hold counts as "no date entered"; the contribution margin
    // check below uses the same for VonDatum.
    f->BisDatum->setDate(f->BisDatum->minimumDate());
    // Cleared before each refused run, so the texts compared afterwards come from that run alone.
    m_boxen->clear();
    f->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bitte geben Sie einen Vergleichszeitraum an.")});
    // A refused run must leave the button usable, so that the user can correct the input and try
    // again.
    EXPECT_TRUE(f->btn_Aktualisieren->isEnabled());
    f->cbVergleich->click();

    // the weekly chart of the strongest customers takes 1 to 10
    f->rbKumWoechentlich2->click();
    EXPECT_TRUE(f->edt_Series->isEnabled());
    // 11 is the first value above the allowed range.
    f->edt_Series->setText(QStringLiteral("11"));
    m_boxen->clear();
    f->btn_Aktualisieren->click();
    ASSERT_FALSE(m_boxen->texts().isEmpty());
    EXPECT_EQ(m_boxen->texts().first(), QStringLiteral("Bitte geben Sie für die Anzahl der umsatzstärksten\r\nKunden "
                                                       "einen Wert zwischen 1 und 10 an."));

    // the contribution margin needs a period
    f->rbKumMonatlich->click();
    f->rbArtDB1->click();
    f->VonDatum->setDate(f->VonDatum->minimumDate());
    m_boxen->clear();
    f->btn_Aktualisieren->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte Zeitraum Von/Bis eingeben.")));
}

TEST_F(UmsatzFenster, ComparisonShowsBothYearsSideBySide)
{
    TFUmsatz* f = oeffnen();
    zeitraum(f, {2024, 3, 1}, {2024, 5, 31});
    f->cbVergleich->click();
    f->btn_Aktualisieren->click();
    // The months are March, April and May. April has no invoice but keeps its place as 0, so both
    // series line up month by month; the previous year has just the 80 of March 2023.
    EXPECT_EQ(f->chr_Umsatz->Gezeigte_Werte(QStringLiteral("Aktueller Zeitraum")), (QList<double>{140, 0, 60}));
    EXPECT_EQ(f->chr_Umsatz->Gezeigte_Werte(QStringLiteral("Vorjahreszeitraum")), (QList<double>{80, 0, 0}));
    // The deviation of March in percent of the previous year: (140 - 80) / 80 = 75.
    EXPECT_EQ(spalte(f, "ABWEICHUNG").first(), QStringLiteral("75"));
    EXPECT_FALSE(f->lbl_Legende->isHidden());
}

TEST_F(UmsatzFenster, ArticleListReachesThePricesWindowAsItsOwnKey)
{
    Formularregister().registrieren<PreiseFenster>(QStringLiteral("TFPreiseVerkauf"));
    TFUmsatz* f = oeffnen();
    zeitraum(f, {2024, 1, 1}, {2024, 12, 31});
    f->rbKumArtikel->click();
    // with a customer first, then without: the second window must not get
    // the first one's customer
    const struct {
        const char* kunde;
        QStringList artikel;
    } faelle[] = {{"10002", {QStringLiteral("'WINKEL'")}},
                  {"", {QStringLiteral("'BLECH'"), QStringLiteral("'WINKEL'")}}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kunde);
        const int kunde = f->lcFilterKunde->findData(QLatin1String(fall.kunde));
        // findData() gives -1 for a customer not in the box; the first entry is selected then.
        f->lcFilterKunde->setCurrentIndex(kunde < 0 ? 0 : kunde);
        f->btn_Aktualisieren->click();
        PreiseFenster::letztes = nullptr;
        f->Artikelliste_Uebergeben();
        ASSERT_NE(PreiseFenster::letztes, nullptr);
        m_fenster << QPointer<mv::vcl::Form>(PreiseFenster::letztes.data());
        const TFormularSchluessel s = PreiseFenster::letztes->schluessel;
        // The key is a comma-separated list of quoted article numbers. It is sorted before
        // comparing because the order in the list is not what is tested; customer 10002 bought
        // WINKEL only.
        QStringList artikel = s.Schluessel.split(QLatin1Char(','));
        artikel.sort();
        EXPECT_EQ(artikel, fall.artikel);
        EXPECT_EQ(s.Schluessel_2, QStringLiteral("ARTIKELLISTE_UMSATZ"));
        EXPECT_EQ(s.Schluessel_3, QLatin1String(fall.kunde));
        // nothing program-wide keeps the key for the next window
        EXPECT_TRUE(Formular_Schluessel.isEmpty() && Formular_Schluessel_2.isEmpty() && Formular_Schluessel_3.isEmpty());
    }
    Formularregister().entfernen(QStringLiteral("TFPreiseVerkauf"));
}

} // namespace

#include "umsatzfenster_test.moc"
