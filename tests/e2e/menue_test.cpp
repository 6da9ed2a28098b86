// Every window of the main menu opens from its entry without a problem
// report, inside a screen of 1600×1000 pixels.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "core/main/haupt.h"
#include "tests/e2e/haende.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

class Menue : public mv::e2e::Installation {
protected:
    // the windows shown that do not lie inside the screen (and, as MDI
    // children, inside the main window's work area)
    QStringList ausserhalb(const QRect& bildschirm) const
    {
        QStringList out;
        for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms()) {
            if (!f->isVisible())
                continue;
            QRect r = f->frameGeometry();
            if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) {
                if (QMdiArea* area = sub->mdiArea()) {
                    if (!area->viewport()->rect().contains(sub->geometry()))
                        out << QStringLiteral("%1 (%2,%3 %4×%5 im Arbeitsbereich %6×%7)")
                                   .arg(f->className())
                                   .arg(sub->x())
                                   .arg(sub->y())
                                   .arg(sub->width())
                                   .arg(sub->height())
                                   .arg(area->viewport()->width())
                                   .arg(area->viewport()->height());
                    continue;
                }
            }
            if (!bildschirm.contains(r))
                out << QStringLiteral("%1 (%2,%3 %4×%5)").arg(f->className()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        return out;
    }
};

TEST_F(Menue, JedesFensterOeffnetOhneProblemmeldungImBildschirm)
{
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(bildschirm, QRect(0, 0, 1600, 1000));
    starten();
    ASSERT_NE(haupt(), nullptr);
    EXPECT_TRUE(bildschirm.contains(haupt()->frameGeometry()));

    QStringList nichtImBildschirm;
    // a modal window is checked while it is shown, then cancelled
    m_dialog = [&](mv::vcl::Form& f) {
        if (!bildschirm.contains(f.frameGeometry()))
            nichtImBildschirm << QStringLiteral("%1 (modal)").arg(f.className());
        f.setModalResult(mv::vcl::mrCancel);
    };
    int geoeffnet = 0;
    for (const auto& [pfad, a] : alleMenuepunkte()) {
        const QString klasse = a->property("mv_bedingung").toString();
        // the entries of windows (the others start commands, programs or help)
        if (klasse.isEmpty() || klasse.startsWith(QLatin1String("modul:")) || !a->isEnabled() || !a->isVisible())
            continue;
        const QString name = pfad.join(QStringLiteral(" › "));
        SCOPED_TRACE(name.toStdString());
        const qsizetype vorher = m_probleme.size();
        a->trigger();
        mv::vcl::processMessages();
        ++geoeffnet;
        for (qsizetype i = vorher; i < m_probleme.size(); ++i)
            ADD_FAILURE() << name.toStdString() << ": " << m_probleme[i].text().toStdString();
        m_probleme.erase(m_probleme.begin() + vorher, m_probleme.end());
        for (const QString& w : ausserhalb(bildschirm))
            nichtImBildschirm << name + QStringLiteral(": ") + w;
        fensterSchliessen();
        for (qsizetype i = 0; i < m_probleme.size(); ++i)
            ADD_FAILURE() << name.toStdString() << " (beim Schließen): " << m_probleme[i].text().toStdString();
        m_probleme.clear();
    }
    EXPECT_GT(geoeffnet, 100);
    EXPECT_TRUE(nichtImBildschirm.isEmpty()) << nichtImBildschirm.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bildschirm.contains(haupt()->frameGeometry()));
}

// The entries say what they open: the invoice overview is spelt right, the
// production overview that is built is offered, an entry whose window opens
// from another menu does not call it "noch nicht verfügbar", and the window
// list of "Fenster" shows a caption with "&" as it is.
TEST_F(Menue, DieEintraegeSagenWasSieOeffnen)
{
    starten();
    ASSERT_NE(haupt(), nullptr);
    for (const QStringList& pfad : {QStringList{QStringLiteral("Verkauf"), QStringLiteral("Rechnungsübersicht")},
                                    QStringList{QStringLiteral("Fertigung"), QStringLiteral("Fertigungsübersicht")}}) {
        QAction* a = menuepunkt(pfad);
        ASSERT_NE(a, nullptr) << pfad.join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << pfad.join(QLatin1Char('/')).toStdString();
    }
    QStringList offen;
    const auto alle = alleMenuepunkte();
    for (const auto& [pfad, a] : alle)
        if (a->isVisible() && a->isEnabled())
            offen << pfad.last();
    for (const auto& [pfad, a] : alle)
        if (a->isVisible())
            EXPECT_FALSE(a->toolTip().contains(QLatin1String("noch nicht verfügbar")))
                << pfad.join(QStringLiteral(" › ")).toStdString();

    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsübersicht")});
    EXPECT_NE(fenster(QStringLiteral("TFFertigungsuebersicht2")), nullptr);
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnungsübersicht")});
    QAction* aufgaben = nullptr;
    for (const auto& [pfad, a] : alle)
        if (a->property("mv_bedingung").toString() == QLatin1String("TFAufgaben")
            || pfad.endsWith(QStringLiteral("Aufgaben/Termine anzeigen")))
            aufgaben = a;
    ASSERT_NE(aufgaben, nullptr);
    aufgaben->trigger();
    mv::vcl::processMessages();
    // the menu "Fenster" opened with a click on the menu bar
    QMenu* fensterMenue = nullptr;
    for (QAction* a : haupt()->MainMenu1->actions())
        if (QString(a->text()).remove(QLatin1Char('&')).trimmed() == QLatin1String("Fenster"))
            fensterMenue = a->menu();
    ASSERT_NE(fensterMenue, nullptr);
    mv::e2e::haende::klicken(haupt()->MainMenu1,
                             haupt()->MainMenu1->actionGeometry(fensterMenue->menuAction()).center());
    mv::vcl::processMessages();
    QStringList liste;
    for (QAction* a : fensterMenue->actions())
        if (a->isCheckable())
            liste << a->text();
    EXPECT_TRUE(std::any_of(liste.begin(), liste.end(),
                            [](const QString& t) { return t.endsWith(QStringLiteral(" Aufgaben && Termine")); }))
        << liste.join(QLatin1Char('|')).toStdString();
    fensterMenue->hide();
}

} // namespace
