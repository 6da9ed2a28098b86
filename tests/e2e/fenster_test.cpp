// Windows of the installed program as a user arranges them: the status bar
// names the active window and forgets a closed one; a window remembers the
// size its user gave it; "Nebeneinander" keeps the main window inside the
// screen.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "core/main/haupt.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

using Arbeitsfenster = mv::e2e::Installation;

const QStringList kLaender{QStringLiteral("Stammdaten"), QStringLiteral("Grundeinstellungen"), QStringLiteral("Länder")};

TEST_F(Arbeitsfenster, StatusleisteNenntNurOffeneFenster)
{
    starten();
    menue(kLaender);
    mv::vcl::Form* f = fenster(QStringLiteral("TFLand"));
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    haupt()->_Aktive_Form_Anzeigen();
    EXPECT_EQ(haupt()->lStatusAblauf->text(), f->caption());
    f->close();
    mv::vcl::processMessages();
    EXPECT_EQ(haupt()->lStatusAblauf->text(), QString());
}

TEST_F(Arbeitsfenster, MerktSichDieGroesseSeinesBenutzers)
{
    starten();
    menue(kLaender);
    mv::vcl::Form* f = fenster(QStringLiteral("TFLand"));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->mdiSubWindow(), nullptr);
    const QRect gewaehlt(30, 20, 700, 450);
    f->mdiSubWindow()->setGeometry(gewaehlt);
    f->close();
    mv::vcl::processMessages();
    menue(kLaender);
    f = fenster(QStringLiteral("TFLand"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mdiSubWindow()->geometry().size(), gewaehlt.size());
}

TEST_F(Arbeitsfenster, NebeneinanderBleibtImBildschirm)
{
    starten();
    for (const QStringList& pfad : {kLaender, QStringList{QStringLiteral("Verkauf"), QStringLiteral("Rechungsübersicht")},
                                    QStringList{QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")}})
        menue(pfad);
    menue({QStringLiteral("Fenster"), QStringLiteral("Nebeneinander")});
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(bildschirm.contains(haupt()->frameGeometry()))
        << haupt()->frameGeometry().width() << "x" << haupt()->frameGeometry().height();
}

TEST_F(Arbeitsfenster, VersandauftragErzeugenFragtEinmal)
{
    starten();
    // the customer list is closed without a choice
    menue({QStringLiteral("Verkauf"), QStringLiteral("Versandauftrag"), QStringLiteral("Erzeugen")});
    EXPECT_EQ(m_boxen.texts().count(QStringLiteral("Möchten Sie einen neuen Versandauftrag erzeugen?")), 1)
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Kundenauswahl abgebrochen")));
}

} // namespace
