// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "orders/dialoge/auftragneu.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/angebotauswahl/fangposauswahl.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class HaendeVerkauf : public mv::e2e::Installation {
protected:
    QString texte() const
    {
        QStringList l = m_boxen.texts();
        for (const mv::e2e::Problem& p : m_probleme)
            l << p.text();
        if (!m_abgebrocheneDialoge.isEmpty())
            l << QStringLiteral("abgebrochen: ") + m_abgebrocheneDialoge.join(QLatin1Char(','));
        return l.join(QStringLiteral(" | "));
    }

    // a click into the field, its text replaced by what is typed, then Enter
    static void eingeben(QWidget* feld, const QString& text)
    {
        // a click into a window in the background brings it to the front
        if (!feld->window()->isActiveWindow()) {
            feld->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(feld->window()));
        }
        klicken(feld);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(text);
        taste(Qt::Key_Return);
    }

    // the window of the menu entry with the record whose number is typed
    // into its number field
    template <class T>
    T* oeffnen(const QStringList& menuepfad, QLineEdit* T::*nummernfeld, int nr)
    {
        menue(menuepfad);
        T* f = fenster<T>();
        if (!f) {
            ADD_FAILURE() << "kein Fenster " << menuepfad.join(QStringLiteral(" › ")).toStdString() << ": "
                          << texte().toStdString();
            return nullptr;
        }
        eingeben(f->*nummernfeld, QString::number(nr));
        return f;
    }
};

// --- quotation to order: the highlighted, double-clicked or ticked row is the choice --

TEST_F(HaendeVerkauf, AuftragAusAngebotNimmtDieZeileDieDerBenutzerWaehlt)
{
    starten();
    const int angebot = 15001;  // the demo quotation of HALTER-BG and GESTELL-BG
    // its rows as article rows (the demo writes a kind the order position cannot take)
    ausfuehren(QStringLiteral("update ANGEBOTPOS set PREISART = 'A' where ANGEBOTNR = %1").arg(angebot));
    enum class Wahl { Markiert, Doppelklick, Leertaste };
    const struct {
        Wahl wahl;
        const char* name;
    } faelle[] = {{Wahl::Markiert, "row highlighted, Übernehmen"},
                  {Wahl::Doppelklick, "row double-clicked"},
                  {Wahl::Leertaste, "row ticked with Space, then another row highlighted, Übernehmen"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher =
            wert(QStringLiteral("select count(*) from AUFPOS where ANGEBOTNR = %1").arg(angebot)).toInt();
        auto* f = oeffnen<TFAngebot>({QStringLiteral("Kalkulation"), QStringLiteral("Angebot")},
                                     &TFAngebot::edt_AngebotNr, angebot);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->AngebotNr(), angebot) << texte().toStdString();
        bool gewaehlt = false;
        m_dialog = [&](mv::vcl::Form& d) {
            if (auto* art = qobject_cast<TFAuftragNeu*>(&d)) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(art));
                klicken(art->btn_Uebernehmen);
                return;
            }
            auto* p = qobject_cast<TFAngpos_Auswahl*>(&d);
            if (!p) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
            // rows ordered before by the other cases are offered again
            klicken(p->rbn_AllePos);
            mv::comp::TwowCustomDBGrid* g = p->grdAngpos;
            const int halter = zeileMit(g, QStringLiteral("ARTIKELNR"), QStringLiteral("HALTER-BG"));
            const int gestell = zeileMit(g, QStringLiteral("ARTIKELNR"), QStringLiteral("GESTELL-BG"));
            if (halter < 0 || gestell < 0) {
                ADD_FAILURE() << "the picker lists " << g->Count() << " rows";
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            switch (fall.wahl) {
            case Wahl::Markiert:
                zelleKlicken(g, halter, QStringLiteral("ARTIKELNR"));
                klicken(p->btn_Uebernehmen);
                break;
            case Wahl::Doppelklick:
                zelleDoppelklicken(g, halter, QStringLiteral("ARTIKELNR"));
                break;
            case Wahl::Leertaste:
                zelleKlicken(g, halter, QStringLiteral("ARTIKELNR"));
                taste(Qt::Key_Space);
                zelleKlicken(g, gestell, QStringLiteral("ARTIKELNR"));
                klicken(p->btn_Uebernehmen);
                break;
            }
            gewaehlt = !p->isVisible();
            if (p->isVisible())
                d.setModalResult(mv::vcl::mrCancel);
        };
        m_boxen.clear();
        klicken(f->btn_AuftragErzeugen);
        m_dialog = nullptr;
        EXPECT_TRUE(gewaehlt) << texte().toStdString();
        EXPECT_FALSE(m_boxen.contains(QStringLiteral("Bitte treffen Sie eine Auswahl.")));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFPOS where ANGEBOTNR = %1").arg(angebot)).toInt(),
                  vorher + 1)
            << texte().toStdString();
        EXPECT_EQ(wert(QStringLiteral("select first 1 ARTIKELNR from AUFPOS where ANGEBOTNR = %1 order by NUMMER desc")
                           .arg(angebot))
                      .toString()
                      .trimmed(),
                  QStringLiteral("HALTER-BG"));
        fensterSchliessen();
    }
}

// --- enquiry: "In Kalkulation" acts on the highlighted position, "Nein" cancels ------

TEST_F(HaendeVerkauf, InKalkulationNimmtDieMarkiertePositionUndNeinBrichtAb)
{
    starten();
    // the demo enquiry "AB-12": position 1 the pre-calculated VK-1001, position 2
    // WINKEL-40 without pre-calculation
    const int anfrage =
        wert(QStringLiteral("select NUMMER from KUNDANFRAGEKOPF where KUNDANFRAGENR = 'AB-12'")).toInt();
    ASSERT_GT(anfrage, 0);
    const QString frage = QStringLiteral("ist als Vorkalkulation nicht vorhanden");
    const struct {
        const char* artikel;
        QList<int> antworten;  // the note that the article is in the master, the question whether to create it
        const char* geladen;   // the article the pre-calculation window shows; none: no window
    } faelle[] = {{"WINKEL-40", {mv::vcl::mrOk, mv::vcl::mrNo}, nullptr}, {"VK-1001", {}, "VK-1001"}};
    auto* f = oeffnen<TFKundenAnfrage>({QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")},
                                       &TFKundenAnfrage::tAnfrageNr, anfrage);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->AnfrageNr(), anfrage) << texte().toStdString();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.artikel);
        const int zeile = zeileMit(f->grdAnfragePos, QStringLiteral("ARTIKELNR"), QLatin1String(fall.artikel));
        ASSERT_GE(zeile, 0);
        zelleKlicken(f->grdAnfragePos, zeile, QStringLiteral("ANFRAGEPOS"));
        m_boxen.clear();
        for (int a : fall.antworten)
            m_boxen.answer(a);
        klicken(f->BtKalkulation);
        // asked about the highlighted position only, and only when it has no pre-calculation
        EXPECT_EQ(m_boxen.contains(frage), fall.geladen == nullptr) << texte().toStdString();
        if (m_boxen.contains(frage))
            EXPECT_TRUE(m_boxen.contains(QLatin1String(fall.artikel))) << texte().toStdString();
        auto* vk = fenster<TFVkArtikel>();
        if (fall.geladen) {
            ASSERT_NE(vk, nullptr) << texte().toStdString();
            EXPECT_EQ(vk->Geladene_Nummer(), QLatin1String(fall.geladen));
            klicken(vk->btn_Ende);
        } else {
            EXPECT_EQ(vk, nullptr) << "an empty pre-calculation stays open";
        }
        mv::vcl::processMessages();
        EXPECT_EQ(fenster<TFVkArtikel>(), nullptr);
    }
}

} // namespace
