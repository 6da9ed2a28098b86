// Every report project of the controlling windows printed from its window
// into a PDF: the seven lists of the turnover statistics and the two of
// the production-order post-calculation, each with what it must show.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "controlling/fenster/fnkfertauf.h"
#include "controlling/fenster/fumsatz.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckumgebung.h"

// Prints reports through their windows' print buttons and looks for expected figures in the text
// of the resulting PDF. The fixture makes the print environment first, registers the windows, then
// seeds nine report projects, one article, one customer, two invoices and one production order
// with a time booking. The test is a table of cases: each case opens a fresh window, fills it, and
// hands the print button to m_druck, which returns the printed text and the number of reports
// offered. The windows are deleted before the print environment and the base fixture they run on.
void Formulare_Controlling_Registrieren(TFormularRegister& r);

namespace {

class ControllingBerichte : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_CONTROLLING_PROJECTS));
        Formulare_Controlling_Registrieren(Formularregister());
        // Each name serves as report, as file name with .rav and as display name, because the
        // single %2 argument fills every place where that marker stands. The names must match
        // project files in MV_CONTROLLING_PROJECTS.
        const char* const projekte[] = {"UmsatzMonat", "UmsatzJahr", "UmsatzWoche", "UmsatzKunde", "UmsatzKundeAdresse",
                                        "UmsatzArtikel", "UmsatzWarengruppe", "NKFertigung1", "NKFertigung2"};
        int nummer = 9001;
        for (const char* p : projekte) {
            exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', "
                                "'%2.rav', '%2')")
                     .arg(nummer)
                     .arg(QLatin1String(p)));
            // The number moves on only here, so both rows of a project share it: UmsatzMonat gets
            // 9001 twice, NKFertigung2 ends at 9009.
            exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                                "EXPORTFORMAT) values (%1, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')")
                     .arg(nummer++));
        }
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME) values (5, 'Bleche')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS, ARTIKELBEZ, GRUPPENNR) values "
                            "('BLECH', 'K', 10, 'Blech 2 mm', 5)"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, STRASSE, PLZ, ORT) values ('10001', "
                            "'ALPHA', 'Alpha GmbH', 'Hafenweg 3', '89073', 'Ulm')"));
        // The dates lie in ISO weeks 10 and 12 of 2024, so the weekly report has two lines: 100 of
        // 140 is 71,43 per cent, 40 of 140 is 28,57. Monthly, yearly and grouped reports show the
        // sum 140,00.
        for (const auto& [nr, datum, betrag] :
             {std::tuple{1, "2024-03-05", 100}, std::tuple{2, "2024-03-20", 40}}) {
            exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, DRUCKDATUM, KUNDENNR) values (%1, 'R', '%2', "
                                "'10001')")
                     .arg(nr)
                     .arg(QLatin1String(datum)));
            exec(QStringLiteral("insert into RECHPOS (RECHNR, ARTIKELNR, GPREIS) values (%1, 'BLECH', %2)")
                     .arg(nr)
                     .arg(betrag));
        }
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, ZUSTAENDIG) values (4711, '2024-02-01', 'Meier')"));
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE) values (1, 4711, 1, 'BLECH', "
                            "2)"));
        // The order is for 2 pieces of an article priced at 10, which makes 20; less the 50 booked
        // here that is the -30,00 the post-calculation must print.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, AUFTRAG_ART, FERTIGKOST, ERFASSDAT) values (1, "
                            "'4711', 1, 'F', 50, '2024-02-03')"));
    }
    void TearDown() override
    {
        // A window that is already gone has turned its QPointer to null, and deleting null does
        // nothing.
        for (auto& f : m_fenster)
            delete f.data();
        m_druck.reset();
        StammdatenTest::TearDown();
    }
    template <class F>
    F* oeffnen(const char* klasse, const TFormularSchluessel& schluessel = {})
    {
        // The cast gives null if no form was created or it is not an F, so callers must assert the
        // result before using it.
        auto* f = qobject_cast<F*>(Formularregister().erzeugen(QLatin1String(klasse), nullptr, schluessel));
        m_fenster << QPointer<mv::vcl::Form>(f);
        if (f)
            f->show();
        return f;
    }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

TEST_F(ControllingBerichte, EveryProjectPrintsFromItsWindow)
{
    const struct {
        const char* name;
        QRadioButton* TFUmsatz::*kumulation;  // null: the post-calculation
        int berichte;
        QStringList texte;
    } faelle[] = {
        {"UmsatzMonat", &TFUmsatz::rbKumMonatlich, 1, {"Umsatzstatistik monatlich", "von: 01.03.2024 bis: 31.03.2024", "140,00"}},
        {"UmsatzJahr", &TFUmsatz::rbKumJaehrlich, 1, {"2024", "140,00"}},
        {"UmsatzWoche", &TFUmsatz::rbKumWoechentlich, 1, {"Umsatzstatistik wöchentlich", "100,00", "71,43", "40,00", "28,57"}},
        {"UmsatzKunde and UmsatzKundeAdresse", &TFUmsatz::rbKumKunde, 2, {"Umsatzstatistik pro Kunde mit Anschrift", "ALPHA", "Hafenweg 3", "89073", "Ulm", "140,00"}},
        {"UmsatzArtikel", &TFUmsatz::rbKumArtikel, 1, {"BLECH", "140,00"}},
        {"UmsatzWarengruppe", &TFUmsatz::rbKumWarengruppe, 1, {"Bleche", "140,00"}},
        {"NKFertigung1 and NKFertigung2", nullptr, 2, {"4711", "BLECH", "-30,00"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QAbstractButton* drucken = nullptr;
        // The member pointer picks the radio button of the turnover window. Null marks the one
        // case that opens the post-calculation for order 4711, position 1.
        if (fall.kumulation) {
            auto* f = oeffnen<TFUmsatz>("TFUmsatz");
            ASSERT_NE(f, nullptr);
            f->VonDatum->setDate({2024, 3, 1});
            f->BisDatum->setDate({2024, 3, 31});
            (f->*fall.kumulation)->click();
            f->btn_Aktualisieren->click();
            f->aopgr_Umsatz->setCurrentIndex(1);
            drucken = f->btn_Drucken;
        } else {
            auto* f = oeffnen<TFNKFertAuf>("TFNKFertAuf", TFormularSchluessel(4711, 1));
            ASSERT_NE(f, nullptr);
            // Called by name through the meta-object, which works only for a slot or an invokable
            // method, not for a plain member function.
            QMetaObject::invokeMethod(f, "Aktualisieren");
            drucken = f->btDrucken;
        }
        int angeboten = 0;
        const QString text = m_druck->drucken(drucken, &angeboten);
        // Two cases offer two reports from one button, so the count shows that both projects were
        // found for the window.
        EXPECT_EQ(angeboten, fall.berichte);
        for (const QString& s : fall.texte)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    // The post-calculation ran last, and its print table must be empty again once its reports are
    // printed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_NK_FERTIGUNG")), 0);
}

} // namespace
