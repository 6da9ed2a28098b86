// The production overview, offscreen: opened as the order form opens it,
// refused without a criterion, the progress columns of work centres 5 and 3
// in ascending order with their tags, the column chooser and the CSV export
// of the visible columns (its four reports are read back with every
// planning report in the planning tests).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>

#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "output/testing/druckumgebung.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/overview/ffertigungsuebersicht2.h"
#include "platform/text/win1252.h"
#include "platform/vcl/form.h"

// Defined in registrierung.cpp; SetUp calls it so that the form can be found in the register by
// its class name.
void Formulare_Produktionsuebersicht_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlanungTest;

// The operations below start three and two days before this date, on 16 and 17 March 2027 at
// 08:00.
const QDate kTermin(2027, 3, 19);

// Provides customer order 900 with one position for the article WINKEL and two operations, the
// first on work centre 5 and the second on 3. The order of the operations is deliberately not that
// of the work centre numbers, which the column test depends on.
class FertigungsuebersichtFenster : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_FERTUEBERSICHT_PROJECTS));
        Formulare_Produktionsuebersicht_Registrieren(Formularregister());
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Kunde A')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (900, '10001', 'Auftrag')"));
        position(1, kTermin, 1, "WINKEL");
        kostenstelle(5, "Laser", 8, 1, 0);
        kostenstelle(3, "Biegen", 8, 1, 0);
        arbeitsgang(1, 1, 10, 5, 0, QDateTime(kTermin.addDays(-3), QTime(8, 0)));
        arbeitsgang(2, 1, 20, 3, 90, QDateTime(kTermin.addDays(-2), QTime(8, 0)));
    }
    void TearDown() override
    {
        // The driver set by the test captures the local file path by reference, so it must not
        // outlive the test body.
        _Datei_Dialog_Treiber_Setzen(nullptr);
        // Released before the base fixture is taken down, the reverse of the order in SetUp.
        m_druck.reset();
        PlanungTest::TearDown();
    }
    // Held by pointer so that its lifetime can begin after the base SetUp and end before the base
    // TearDown.
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
};

TEST_F(FertigungsuebersichtFenster, FromTheOrderWithProgressColumnsAndExport)
{
    _Fertigungsuebersicht_Oeffnen(900);
    auto* f = qobject_cast<TFFertigungsuebersicht2*>(Formularregister().letzteInstanz(QStringLiteral("TFFertigungsuebersicht2")));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->edt_AuftragNr->text(), QStringLiteral("900"));

    // without any criterion
    f->edt_AuftragNr->clear();
    // Both combo boxes go back to their first entry as well, so that the refusal is tested with
    // these filters reset and not just with an empty order number.
    f->cbStatus->setCurrentIndex(0);
    f->cbFertigungsstatus->setCurrentIndex(0);
    f->btn_AktualisierenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte setzen Sie mindestens 1 Filterkriterium.")));

    f->edt_AuftragNr->setText(QStringLiteral("900"));
    f->rbn_MitKostenstellen->setChecked(true);
    f->btn_AktualisierenClick();
    QTableWidget* g = f->wowgrd_AufPos;
    ASSERT_EQ(g->rowCount(), 1);
    // work centre 5 came first, 3 stands before it and carries tag 100000
    const int soll3 = f->Spalte(QStringLiteral("KOSTST_3_SOLLZEIT"));
    const int soll5 = f->Spalte(QStringLiteral("KOSTST_5_SOLLZEIT"));
    // Spalte gives -1 for an unknown name, so this also proves that the column exists before its
    // index is used on the grid.
    ASSERT_GT(soll3, 0);
    ASSERT_GT(soll5, soll3);
    EXPECT_EQ(g->horizontalHeaderItem(soll3)->data(Qt::UserRole + 2).toInt(), 100000);
    EXPECT_EQ(g->horizontalHeaderItem(soll5)->data(Qt::UserRole + 2).toInt(), 100001);
    EXPECT_EQ(g->item(0, soll3)->text(), QStringLiteral("90,00"));
    // The operation on work centre 5 was created with 0 where the other has 90, yet the grid is
    // expected to show 0,01 and not 0,00.
    EXPECT_EQ(g->item(0, soll5)->text(), QStringLiteral("0,01"));

    // "Zeiterfassung öffnen" hands the row's order and position to the time
    // records as their key
    Formularregister().registrieren(QStringLiteral("TFZeitErf"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<mv::vcl::Form>(o); });
    // A failed ASSERT leaves the test early, so the clean-up hangs on a scope guard. The instances
    // are freed before their class is taken out of the register.
    const auto ohneZeiten = qScopeGuard([] {
        for (mv::vcl::Form* z : Formularregister().instanzen(QStringLiteral("TFZeitErf")))
            z->free();
        Formularregister().entfernen(QStringLiteral("TFZeitErf"));
    });
    // The menu entry works on a row of the grid, so a cell is made current before it is triggered.
    g->setCurrentCell(0, soll3);
    QAction* zeiterfassung = nullptr;
    for (QAction* a : f->ppm_AufPos->actions())
        if (a->text() == QStringLiteral("Zeiterfassung öffnen"))
            zeiterfassung = a;
    ASSERT_NE(zeiterfassung, nullptr);
    zeiterfassung->trigger();
    mv::vcl::Form* zeiten = Formularregister().letzteInstanz(QStringLiteral("TFZeitErf"));
    ASSERT_NE(zeiten, nullptr);
    EXPECT_TRUE(zeiten->isVisible());
    const TFormularSchluessel schluessel = _Formularschluessel(zeiten);
    EXPECT_EQ(schluessel.Schluessel + QLatin1Char('/') + schluessel.Schluessel_2, QStringLiteral("900/1"));

    // the chooser matches the kind exactly: "Kunde" leaves the customer date,
    // and the order quantity is shown although "Bestelldatum" is off
    const int kunde = f->Spalte(QStringLiteral("SUCHNAME"));
    const int termin = f->Spalte(QStringLiteral("TERMIN"));
    EXPECT_FALSE(g->isColumnHidden(f->Spalte(QStringLiteral("BMENGE"))));
    EXPECT_TRUE(g->isColumnHidden(f->Spalte(QStringLiteral("BESTDATUM"))));
    // The exact match matters here as well: first() needs a hit, and it has to be the entry for
    // the customer column.
    f->lvw_Spalten->findItems(QStringLiteral("Kunde"), Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(g->isColumnHidden(kunde));
    EXPECT_FALSE(g->isColumnHidden(termin));

    const QString datei = mv::testing::ownTestDir() + QStringLiteral("/Fertigungsuebersicht.csv");
    // Takes the user's place in the file dialog and chooses a path in the test's own directory.
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(datei);
        return true;
    });
    // The answer is laid ready before the click, because the click handler runs to its end before
    // click() returns.
    m_boxen->answer(mv::vcl::mrCancel);
    f->btn_Exportieren->click();
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Splitting at CR LF keeps a lone LF inside a column title from counting as a new line. The
    // two lines expected are the titles and the one position.
    const QStringList zeilen = mv::text::fromWin1252(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    // Counts the columns left visible after "Kunde" was switched off; the title line must have
    // exactly as many fields.
    int sichtbar = 0;
    for (int s = 0; s < g->columnCount(); ++s)
        sichtbar += g->isColumnHidden(s) ? 0 : 1;
    EXPECT_EQ(zeilen.at(0).split(QLatin1Char(';')).size(), sichtbar);
    // The title may keep its line break or have it replaced by a space; both forms are accepted.
    EXPECT_TRUE(zeilen.at(0).startsWith(QStringLiteral("\"Auftrag\nNummer *\";"))
                || zeilen.at(0).startsWith(QStringLiteral("\"Auftrag Nummer *\";")))
        << zeilen.at(0).toStdString();
    // The customer's name must be gone from the data along with its hidden column, while the
    // article, still visible, is exported.
    EXPECT_FALSE(zeilen.at(1).contains(QStringLiteral("Kunde A")));
    EXPECT_TRUE(zeilen.at(1).contains(QStringLiteral("\"WINKEL\"")));

    f->close();
}

} // namespace
