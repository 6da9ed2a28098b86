// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "platform/vcl/form.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using mv::e2e::haende::klicken;
using mv::e2e::haende::reiterKlicken;
using mv::e2e::haende::schliessenKlicken;

using KernHaende = mv::e2e::Installation;

// The controlling window with both of its saved-filter views shown closes,
// and so does the program after it: the views' filter rows and the
// customer form's are one type, not two of one name
TEST_F(KernHaende, TheControllingWindowClosesAfterItsCostCentreAndTimeDeviationPages)
{
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Controlling")});
    mv::vcl::Form* f = fenster(QStringLiteral("TFControlling"));
    ASSERT_NE(f, nullptr);
    auto* reiter = f->findChild<QTabWidget*>(QStringLiteral("page_Auswertung"));
    ASSERT_NE(reiter, nullptr);
    reiterKlicken(reiter, QStringLiteral("Kostenstellen"));
    EXPECT_EQ(reiter->currentWidget()->objectName(), QStringLiteral("tsKostenstellen"));
    reiterKlicken(reiter, QStringLiteral("Zeitabweichungen"));
    EXPECT_EQ(reiter->currentWidget()->objectName(), QStringLiteral("tsZeitabweichungen"));
    QPointer<mv::vcl::Form> offen(f);
    schliessenKlicken(f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return offen.isNull() || !offen->isVisible(); }, mv::e2e::kGeduldMs))
        << "the window stays open after its close button";
    EXPECT_TRUE(m_probleme.isEmpty());
    // the program then closes at the test's end with everything it opened
}

// The welcome page's links to the overviews open their overviews as the
// user clicks them, and nothing is reported
TEST_F(KernHaende, TheWelcomePagesLinksOpenTheirOverviews)
{
    starten();
    menue({QStringLiteral("Hilfe"), QStringLiteral("Willkommen")});
    mv::vcl::Form* w = fenster(QStringLiteral("TFWillkommen"));
    ASSERT_NE(w, nullptr);
    const struct {
        const char* verweis;
        const char* klasse;
    } faelle[] = {{"Übersicht der Angebote", "TFAngebotUebersicht"},
                  {"Übersicht der Aufträge", "TFOffKundAuf2"},
                  {"Planung / Kostenstellenbelegung", "TFrm_Terminierung_Matrix"},
                  {"Übersicht der Lieferscheine", "TFLiefUebersicht"},
                  {"Übersicht der Rechnungen", "TFOffRech"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.verweis);
        QLabel* verweis = nullptr;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->objectName().startsWith(QLatin1String("lblLink")) && l->text().contains(QString::fromUtf8(fall.verweis)))
                verweis = l;
        ASSERT_NE(verweis, nullptr);
        w->bringToFront();
        EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(erreichbar(verweis)); }, mv::e2e::kGeduldMs))
            << erreichbar(verweis).message();
        // on the middle of the link's text
        klicken(verweis, QPoint(verweis->fontMetrics().horizontalAdvance(QString::fromUtf8(fall.verweis)) / 2,
                                verweis->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenster(QString::fromLatin1(fall.klasse)) != nullptr; }, mv::e2e::kGeduldMs));
    }
    EXPECT_TRUE(m_probleme.isEmpty()) << qPrintable(texte());
}

// "DMS › Gruppen-Stamm / Elemente-Zuordnung" shows the groups' master of
// the archive, modally
TEST_F(KernHaende, TheDmsMenuShowsTheArchivesGroupsMaster)
{
    starten();
    QString gezeigt;
    m_dialog = [&gezeigt](mv::vcl::Form& d) {
        gezeigt = d.className();
        d.setModalResult(mv::vcl::mrCancel);
    };
    menue({QStringLiteral("DMS"), QStringLiteral("Gruppen-Stamm / Elemente-Zuordnung")});
    EXPECT_EQ(gezeigt, QStringLiteral("TFStamm_Elemente_Gruppen"));
    EXPECT_TRUE(m_probleme.isEmpty()) << qPrintable(texte());
}

} // namespace
