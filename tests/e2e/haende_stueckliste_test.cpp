// The bill of materials in the user's hands: an article switched to
// "Baugruppe", its page "Stückliste" reached from the pager's tabs, a part
// added from the article list and its quantity typed into the list.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "articles/artikelform/fartikel.h"
#include "articles/artikelform/fartliste.h"
#include "articles/fertigung/fartikelstueckliste.h"
#include "components/grid/dbgrid.h"
#include "components/util/warengruppencombo.h"
#include "platform/vcl/messages.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/haende_werkstatt.h"

namespace {

using namespace mv::e2e::haende;

class HaendeStueckliste : public mv::e2e::HaendeWerkstatt {
protected:
    // a new bracket, made in house, not in any article group yet
    void SetUp() override
    {
        HaendeWerkstatt::SetUp();
        ausfuehren(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, TYP, KENNZEICHEN_FERTIGUNG, MEHNR, "
                                  "LAGERTEIL, PERSKZ) values ('KONSOLE-T', gen_id(GEN_ARTIKEL, 1), 'Konsole geschweißt', "
                                  "'E', 'F', 1, 'J', 'DEMO')"));
    }

    // the type chosen from the menu of "Typ ändern"
    void typWaehlen(TFArtikel* f, const QString& typ)
    {
        klicken(f->btn_TypAendern);
        QMenu* menue = f->ppm_ArtikelTyp;
        ASSERT_TRUE(QTest::qWaitFor([&] { return menue->isVisible(); }));
        QAction* eintrag = nullptr;
        for (QAction* a : menue->actions())
            if (a->text() == typ)
                eintrag = a;
        ASSERT_NE(eintrag, nullptr) << typ.toStdString();
        klicken(menue, menue->actionGeometry(eintrag).center());
    }

    // the tab of that text in the pager's tab bar, -1 when it is not shown
    static int reiter(QTabWidget* w, const QString& text)
    {
        for (int i = 0; i < w->count(); ++i)
            if (w->isTabVisible(i) && w->tabText(i) == text)
                return i;
        return -1;
    }
};

// KONSOLE-T switched to "Baugruppe" while the last page was shown: the page
// "Stückliste" comes to the front, its tab in view without "≡". Leaving the header without an article
// group opens the folded header at "Warengruppe" after the notice. In the
// list a part added with F8 from the article list takes its quantity by a
// double click, by F2 and by typing straight away; each is saved, a
// quantity of 0 is refused.
TEST_F(HaendeStueckliste, EineNeueBaugruppeBekommtIhreStuecklisteMitMengen)
{
    TFArtikel* f = artikelOeffnen(QStringLiteral("KONSOLE-T"));
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->Kopfdaten_Offen()) << "der Kopf ist auf dem Notebook eingeklappt";
    // the user was on the last page (the tab bar rolled to its end)
    QTabWidget* seiten = f->aopgr_Artikel;
    reiterKlicken(seiten, QStringLiteral("Automatische Hinweise"));
    ASSERT_EQ(seiten->currentIndex(), reiter(seiten, QStringLiteral("Automatische Hinweise")));
    typWaehlen(f, QStringLiteral("Baugruppe"));
    ASSERT_EQ(f->lbl_ArtikelTyp->text(), QStringLiteral("Baugruppe"));

    // the page of the bill of materials in front, its tab in view; then a
    // click into its list (the header is left without a group)
    const int stueckliste = reiter(seiten, QStringLiteral("Stückliste"));
    ASSERT_GE(stueckliste, 0);
    QTabBar* leiste = seiten->tabBar();
    EXPECT_TRUE(erreichbar(leiste, leiste->tabRect(stueckliste).center()));
    EXPECT_EQ(seiten->currentIndex(), stueckliste);
    klicken(leiste, leiste->tabRect(stueckliste).center());
    ASSERT_EQ(seiten->currentIndex(), stueckliste);
    auto* bom = qobject_cast<TFArtikel_Stueckliste*>(f->Reiter(QStringLiteral("TFArtikel_Stueckliste")));
    ASSERT_NE(bom, nullptr);
    mv::comp::TwowDBGrid* g = bom->grd_Stueckliste;
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrOk);
    klicken(g);
    ASSERT_TRUE(m_boxen.contains(QStringLiteral("Die Warengruppe fehlt!"))) << texte().toStdString();
    // the header open, the group's field in view and focused
    EXPECT_TRUE(f->Kopfdaten_Offen());
    EXPECT_TRUE(erreichbar(f->cmb_Warengruppe));
    QWidget* fokus = QApplication::focusWidget();
    EXPECT_TRUE(fokus == f->cmb_Warengruppe || f->cmb_Warengruppe->isAncestorOf(fokus))
        << (fokus ? fokus->objectName().toStdString() : "-");
    // a group chosen, the header folded: the list of the bill of materials
    klicken(f->cmb_Warengruppe);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_FALSE(f->cmb_Warengruppe->currentText().trimmed().isEmpty());
    klicken(f->btn_Kopfdaten);
    ASSERT_FALSE(f->Kopfdaten_Offen());
    m_boxen.clear();
    ASSERT_EQ(seiten->currentIndex(), stueckliste);

    // F8: the angle from the article list
    QStringList dialoge;
    m_dialog = [&](mv::vcl::Form& d) {
        dialoge << d.className();
        if (auto* liste = qobject_cast<TFArtListe*>(&d)) {
            klicken(liste->edt_ArtikelNr);
            tippen(QStringLiteral("WINKEL-40"));
            taste(Qt::Key_Return);
            zeileWaehlen(liste->grd_Liste, QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"), liste->btn_Uebernehmen);
        }
    };
    klicken(g);
    EXPECT_FALSE(m_boxen.contains(QStringLiteral("Die Warengruppe fehlt!")));
    taste(Qt::Key_F8);
    m_dialog = nullptr;
    const int zeile = zeileMit(g, QStringLiteral("UTEILNR"), QStringLiteral("WINKEL-40"));
    ASSERT_GE(zeile, 0) << texte().toStdString() << dialoge.join(QLatin1Char(',')).toStdString() << " fokus "
                        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");

    // the window system hands the activation back once the list is gone
    vorn(g);
    const struct {
        const char* wie;
        const char* text;
        double gespeichert;
    } faelle[] = {{"doppelklick", "4", 4}, {"F2", "2,5", 2.5}, {"tippen", "6", 6}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        const QString wie = QLatin1String(fall.wie);
        const QRect r = zelle(g, zeileMit(g, QStringLiteral("UTEILNR"), QStringLiteral("WINKEL-40")),
                              QStringLiteral("UTEILMENGE"));
        ASSERT_TRUE(r.isValid());
        if (wie == QLatin1String("doppelklick")) {
            klicken(g, r.center());
            doppelklicken(g, r.center());
            taste(Qt::Key_A, Qt::ControlModifier);
        } else {
            klicken(g, r.center());
            if (wie == QLatin1String("F2")) {
                taste(Qt::Key_F2);
                taste(Qt::Key_A, Qt::ControlModifier);
            }
        }
        tippen(QLatin1String(fall.text));
        taste(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select UTEILMENGE from STUECK_A where ARTIKELNR = 'KONSOLE-T' and UTEILNR = "
                                             "'WINKEL-40'"))
                             .toDouble(),
                         fall.gespeichert)
            << texte().toStdString();
    }
    // a quantity of 0 is not taken
    m_boxen.clear();
    klicken(g, zelle(g, zeileMit(g, QStringLiteral("UTEILNR"), QStringLiteral("WINKEL-40")), QStringLiteral("UTEILMENGE"))
                   .center());
    tippen(QStringLiteral("0"));
    taste(Qt::Key_Return);
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Stücklistenmenge muß größer 0 sein."))) << texte().toStdString();
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("select UTEILMENGE from STUECK_A where ARTIKELNR = 'KONSOLE-T' and UTEILNR = 'WINKEL-40'"))
            .toDouble(),
        6);
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
