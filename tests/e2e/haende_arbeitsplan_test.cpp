// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include "articles/artikelform/fartikel.h"
#include "articles/fertigung/fartikelfertigung.h"
#include "components/grid/dbgrid.h"
#include "platform/vcl/messages.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/haende_werkstatt.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

// a click or a double click on a cell of the grid, rolled into view first
void aufZelle(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld, bool doppelt)
{
    const QRect r = zelle(g, zeile, feld);
    if (!r.isValid())
        return;
    hinrollen(g, r.center());
    if (doppelt)
        doppelklicken(g, r.center());
    else
        klicken(g, r.center());
}

class HaendeArbeitsplan : public mv::e2e::HaendeWerkstatt {
protected:
    // the article form from the menu, the article typed into its number and
    // its page "Fertigung" clicked: the work plan of the article
    TFArtikel_Fertigung* arbeitsplan(const QString& artikel)
    {
        TFArtikel* f = artikelOeffnen(artikel);
        if (!f)
            return nullptr;
        reiterKlicken(f->aopgr_Artikel, QStringLiteral("Fertigung"));
        return qobject_cast<TFArtikel_Fertigung*>(f->Reiter(QStringLiteral("TFArtikel_Fertigung")));
    }

    QVariant gespeichert(const QString& artikel, int agpos, const char* feld) const
    {
        return wert(QStringLiteral("select %1 from ARBEIT_A where ARTIKELNR = '%2' and AGPOS = %3")
                        .arg(QLatin1String(feld), artikel)
                        .arg(agpos));
    }
};

// a new operation's times go in by hand: a double click, F2 and plain
// typing open the cell's editor, Enter writes the value into the operation
TEST_F(HaendeArbeitsplan, DieZeitenEinesNeuenArbeitsgangsWerdenInDieZellenGetippt)
{
    TFArtikel_Fertigung* ap = arbeitsplan(QStringLiteral("WINKEL-40"));
    ASSERT_NE(ap, nullptr);
    mv::comp::TwowCustomDBGrid* g = ap->grd_Arbeitsplan;
    ASSERT_EQ(g->Count(), 2);
    hinrollen(ap->btn_NeuerArbeitsgang, ap->btn_NeuerArbeitsgang->rect().center());
    klicken(ap->btn_NeuerArbeitsgang);
    ASSERT_EQ(g->Count(), 3);
    const int neu = zeileMit(g, QStringLiteral("AGPOS"), QStringLiteral("30"));
    ASSERT_GE(neu, 0);

    struct Eingabe {
        const char* feld;
        const char* wie;  // "doppelklick", "F2", "tippen"
        const char* text;
        double gespeichert;
    };
    for (const Eingabe& e : {Eingabe{"EZEIT", "doppelklick", "2,5", 2.5}, Eingabe{"RZEIT", "F2", "12", 12},
                             Eingabe{"ANZAHL", "tippen", "3", 3}}) {
        SCOPED_TRACE(std::string(e.feld) + " " + e.wie);
        const QString wie = QLatin1String(e.wie);
        if (wie == QLatin1String("doppelklick")) {
            aufZelle(g, neu, QLatin1String(e.feld), true);
        } else {
            aufZelle(g, neu, QLatin1String(e.feld), false);
            if (wie == QLatin1String("F2"))
                taste(Qt::Key_F2);
        }
        tippen(QLatin1String(e.text));
        taste(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("WINKEL-40"), 30, e.feld).toDouble(), e.gespeichert);
        EXPECT_EQ(g->GetAsStringByIndex(zeileMit(g, QStringLiteral("AGPOS"), QStringLiteral("30")), QLatin1String(e.feld)),
                  QLatin1String(e.text));
    }
    // the other operations kept their times
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("WINKEL-40"), 10, "EZEIT").toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("WINKEL-40"), 20, "RZEIT").toDouble(), 15);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// "Arbeitsgang löschen" removes the operation the user clicked on, not the
// one the work plan was on before
TEST_F(HaendeArbeitsplan, LoeschenEntferntDenAngeklicktenArbeitsgang)
{
    TFArtikel_Fertigung* ap = arbeitsplan(QStringLiteral("LASCHE-60"));
    ASSERT_NE(ap, nullptr);
    mv::comp::TwowCustomDBGrid* g = ap->grd_Arbeitsplan;
    hinrollen(ap->btn_NeuerArbeitsgang, ap->btn_NeuerArbeitsgang->rect().center());
    klicken(ap->btn_NeuerArbeitsgang);
    klicken(ap->btn_NeuerArbeitsgang);
    ASSERT_EQ(g->Count(), 3);
    const auto positionen = [this] {
        QStringList p;
        for (int agpos : {10, 20, 30})
            if (wert(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'LASCHE-60' and AGPOS = %1")
                         .arg(agpos))
                    .toInt()
                > 0)
                p << QString::number(agpos);
        return p.join(QLatin1Char(','));
    };
    for (const auto& [angeklickt, bleiben] : {std::pair{"10", "20,30"}, std::pair{"30", "20"}}) {
        SCOPED_TRACE(angeklickt);
        aufZelle(g, zeileMit(g, QStringLiteral("AGPOS"), QLatin1String(angeklickt)), QStringLiteral("ANZAHL"), false);
        m_boxen.clear();
        m_boxen.answer(mv::vcl::mrYes);
        hinrollen(ap->btn_ArbeitsgangLoeschen, ap->btn_ArbeitsgangLoeschen->rect().center());
        klicken(ap->btn_ArbeitsgangLoeschen);
        EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Möchten Sie den gewählten Arbeitsgang entfernen?")});
        EXPECT_EQ(positionen(), QLatin1String(bleiben));
    }
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
