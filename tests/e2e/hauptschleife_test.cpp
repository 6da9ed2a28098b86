// The program's message loop: an error escaping an event handler (a timer, a
// deferred call, a window's event) is reported through the problem report
// and the program goes on.
#include <QAction>
#include <QMdiArea>
#include <QTimer>
#include <stdexcept>

#include "core/main/haupt.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

using Hauptschleife = mv::e2e::Installation;

TEST_F(Hauptschleife, FehlerInDerEreignisbehandlungWirdGemeldetUndDasProgrammLaeuftWeiter)
{
    starten();
    ASSERT_NE(haupt(), nullptr);
    // a deferred call that fails, as a window's late start work may
    QTimer::singleShot(0, haupt(), [] { throw std::runtime_error("Feldname/Spaltenname \"RECHGUTKZ\" nicht vorhanden"); });
    mv::vcl::processMessages();
    ASSERT_EQ(m_probleme.size(), 1);
    EXPECT_TRUE(m_probleme[0].meldung.contains(QStringLiteral("RECHGUTKZ"))
                || m_probleme[0].fehler.contains(QStringLiteral("RECHGUTKZ")))
        << m_probleme[0].text().toStdString();
    m_probleme.clear();

    // the program goes on: a window opens from the menu
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Grundeinstellungen"), QStringLiteral("Länder")});
    EXPECT_NE(fenster(QStringLiteral("TFLand")), nullptr);
    EXPECT_TRUE(haupt()->isVisible());
}

// the program ends as "Beenden" ends it while windows that hold forms of their
// own are open: each goes once, none is touched after it went
TEST_F(Hauptschleife, DasProgrammEndetMitOffenenFenstern)
{
    starten();
    ASSERT_NE(haupt(), nullptr);
    for (const QStringList& pfad : {QStringList{QStringLiteral("Stammdaten"), QStringLiteral("Artikel")},
                                    QStringList{QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")},
                                    QStringList{QStringLiteral("Stammdaten"), QStringLiteral("Material")}})
        menue(pfad);
    ASSERT_NE(fenster(QStringLiteral("TFArtikel")), nullptr);
    ASSERT_NE(fenster(QStringLiteral("TFKunden")), nullptr);
    haupt()->Beenden_Ohne_Rueckfrage = true;
    m_programm->Beenden();
    EXPECT_TRUE(mv::vcl::Screen::instance().forms().isEmpty());
    EXPECT_TRUE(m_probleme.isEmpty()) << (m_probleme.isEmpty() ? std::string() : m_probleme.first().text().toStdString());
}

} // namespace
