// The availability of an article's structure: the procedure and the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/verfuegbarkeit/fverfuegbarkeit.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/scriptedmessages.h"

namespace mv::testing {

// The tests share only these helpers; each one creates the structure and the stock it needs.
class Verfuegbarkeit : public DispoTest {
protected:
    // BG (assembly) → 2 × E1 (single part, material 4711 at 4 per format), 1 × K1 (bought)
    void struktur()
    {
        // E1 takes material 4711 at 4 per format, so a need of 6 E1 becomes 6 / 4 = 1.5 of the
        // material.
        material(4711);
        artikel(QStringLiteral("BG"), QStringLiteral("B"));
        artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 4711, 4);
        artikel(QStringLiteral("K1"), QStringLiteral("K"));
        stueckliste(QStringLiteral("BG"), 10, QStringLiteral("E1"), 2);
        stueckliste(QStringLiteral("BG"), 20, QStringLiteral("K1"), 1);
    }
    // The pointer leads into the list passed in, so the caller must keep that list alive. A
    // missing part is recorded as a failure and gives nullptr.
    const TVerfuegbarkeitZeile* zeile(const QList<TVerfuegbarkeitZeile>& zeilen, const QString& nr)
    {
        for (const TVerfuegbarkeitZeile& z : zeilen)
            if (z.TeileNr == nr)
                return &z;
        ADD_FAILURE() << "keine Zeile " << nr.toStdString();
        return nullptr;
    }
    // the window as the article and order windows open it: BG and the quantity as its key
    TFVerfuegbarkeit* oeffnen(const QString& menge)
    {
        // The register outlives the single test, so the class is entered only when an earlier call
        // has not done it already.
        if (!Formularregister().vorhanden(QStringLiteral("TFVerfuegbarkeit")))
            Formularregister().registrieren<TFVerfuegbarkeit>(QStringLiteral("TFVerfuegbarkeit"));
        return qobject_cast<TFVerfuegbarkeit*>(Formularregister().erzeugen(
            QStringLiteral("TFVerfuegbarkeit"), nullptr, TFormularSchluessel(QStringLiteral("BG"), menge)));
    }
};

TEST_F(Verfuegbarkeit, TheStructureCarriesNeedsAndFiguresOfEveryPart)
{
    // For K1 the data below give a stock of 4, a minimum of 1, a reservation of 1.5 on kTermin and
    // a requisition of 2 thirty days later. BG gets a negative stock.
    struktur();
    exec(QStringLiteral("update ARTIKEL set MINBESTAND = 1 where ARTIKELNR = 'K1'"));
    bestand(QStringLiteral("K1"), 4);
    bestand(QStringLiteral("E1"), 10);
    bestand(QStringLiteral("BG"), -2);
    m_dispo->_Reservierung_Anlegen(QStringLiteral("A"), QStringLiteral("K1"), kTermin, 1.5, 0, 1, 1, QStringLiteral("T"));
    m_dispo->_Anforderung_Anlegen(1, 1, kTermin.addDays(30), QStringLiteral("T"), QStringLiteral("K1"),
                                  QStringLiteral("K"), 2, 0);
    // Created without a parent, so the test deletes it itself at the end.
    auto* t = datenzugriff::neueTransaktion(nullptr, QStringLiteral("t"));
    // The empty kind makes the procedure find it from the article, and the invalid date leaves the
    // figures without a limit.
    const QList<TVerfuegbarkeitZeile> alle = verfuegbarkeit::laden(t, QStringLiteral("BG"), 3, QString(), QDate());
    // BG, E1, the material 4711 and K1, depth first. The window builds its tree from exactly this
    // order.
    ASSERT_EQ(alle.size(), 4);
    EXPECT_EQ(alle[0].TeileNr, QStringLiteral("BG"));
    EXPECT_EQ(alle[0].Ebene, 0);
    EXPECT_TRUE(alle[0].OberteilNr.isEmpty());
    EXPECT_EQ(alle[0].TeileArt, QStringLiteral("B"));  // the kind read from the article
    EXPECT_EQ(alle[1].TeileNr, QStringLiteral("E1"));
    EXPECT_EQ(alle[2].TeileNr, QStringLiteral("4711"));  // the single part's material right below it
    EXPECT_EQ(alle[2].OberteilNr, QStringLiteral("E1"));
    EXPECT_EQ(alle[2].Ebene, 2);
    // 3 BG need 3 × 2 = 6 E1, and these need 6 / 4 = 1.5 of the material.
    EXPECT_DOUBLE_EQ(alle[1].MengeGesamt, 6);
    EXPECT_DOUBLE_EQ(alle[2].MengeGesamt, 1.5);
    // "M" is the fourth kind, which is the number of its image.
    EXPECT_EQ(alle[2].NummerTeileart, 4);

    const TVerfuegbarkeitZeile* k = zeile(alle, QStringLiteral("K1"));
    ASSERT_NE(k, nullptr);
    EXPECT_DOUBLE_EQ(k->MengeGesamt, 3);
    EXPECT_DOUBLE_EQ(k->Lagerbestand, 4);
    EXPECT_DOUBLE_EQ(k->Reservierbestand, 1.5);
    EXPECT_DOUBLE_EQ(k->Anforderungsumme, 2);
    EXPECT_DOUBLE_EQ(k->Mindestbestand, 1);
    // 4 - 1 - 1,5 + 2
    EXPECT_DOUBLE_EQ(k->Verfuegbar, 3.5);
    // negative stock counts 0
    EXPECT_DOUBLE_EQ(alle[0].Verfuegbar, 0);
    // up to a date: the later requisition does not count
    const QList<TVerfuegbarkeitZeile> bis = verfuegbarkeit::laden(t, QStringLiteral("BG"), 3, QString(), kTermin);
    // Without the requisition 4 - 1 - 1.5 = 1.5 is left; the reservation falls on kTermin itself
    // and still counts.
    EXPECT_DOUBLE_EQ(zeile(bis, QStringLiteral("K1"))->Verfuegbar, 1.5);
    // an article that does not exist still gives its row, with no figures
    EXPECT_EQ(verfuegbarkeit::laden(t, QStringLiteral("O'Neil"), 1, QString(), QDate()).size(), 1);
    delete t;
}

TEST(VerfuegbarkeitFarben, TrafficLightFollowsAvailableAgainstNeed)
{
    struct Fall {
        double verfuegbar, bedarf;
        QColor farbe;
    };
    // The cases sit on the borders: 0 against a need of 0 is red and not green, and an available
    // quantity equal to the need is already green.
    for (const Fall& f : {Fall{0, 0, QColor(255, 128, 128)}, Fall{-1, 2, QColor(255, 128, 128)},
                          Fall{2, 2, QColor(128, 255, 128)}, Fall{0.5, 2, QColor(255, 255, 128)}}) {
        TVerfuegbarkeitZeile z;
        z.Verfuegbar = f.verfuegbar;
        z.MengeGesamt = f.bedarf;
        EXPECT_EQ(verfuegbarkeit::farben(z).Verfuegbar, f.farbe) << f.verfuegbar << " / " << f.bedarf;
    }
    TVerfuegbarkeitZeile b;
    b.TeileArt = QStringLiteral("B");
    // The assembly is the case where background and font colour are both set.
    EXPECT_EQ(verfuegbarkeit::farben(b).TeileArt, QColor(0, 128, 0));
    EXPECT_EQ(verfuegbarkeit::farben(b).TeileArtSchrift, QColor(Qt::white));
    EXPECT_EQ(verfuegbarkeit::nummerTeileart(QStringLiteral("D")), 7);
    // A letter outside the known kinds has no image.
    EXPECT_EQ(verfuegbarkeit::nummerTeileart(QStringLiteral("X")), -1);
}

TEST_F(Verfuegbarkeit, TheWindowShowsTheTreeAndRefusesQuantitiesThatAreNoNumber)
{
    struktur();
    // Half a K1 against a need of 2 × 1 = 2 covers a part of it, which the yellow cell below
    // confirms.
    bestand(QStringLiteral("K1"), 0.5);
    // The QPointer turns null once the window is destroyed, so the checks do not touch a dead
    // object.
    QPointer<TFVerfuegbarkeit> f = oeffnen(QStringLiteral("2"));
    // The global key must be empty again after opening, or the next window could pick it up.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    f->show();
    ASSERT_EQ(f->grdVerfuegbar->topLevelItemCount(), 1);
    QTreeWidgetItem* bg = f->grdVerfuegbar->topLevelItem(0);
    // Only E1 and K1 hang directly below BG; the material is a child of E1.
    ASSERT_EQ(bg->childCount(), 2);
    QTreeWidgetItem* k1 = bg->child(1);
    EXPECT_EQ(k1->text(0), QStringLiteral("K1"));
    // the parts' kinds as images
    EXPECT_FALSE(bg->icon(0).isNull());
    EXPECT_FALSE(k1->icon(0).isNull());
    // The bare numbers are the columns of VSpalte: 3 im Lager, 6 bestellt, 9 verfügbar. They have
    // to follow when the columns change.
    EXPECT_EQ(k1->text(3), QStringLiteral("0,50"));  // fractions shown, zeros blank
    EXPECT_TRUE(k1->text(6).isEmpty());
    EXPECT_EQ(k1->background(9).color(), QColor(255, 255, 128));
    // "Bestellungen anzeigen" only for bought parts and services
    QAction* bestellungen = f->PM_Verfuegbarkeit->findChild<QAction*>(QStringLiteral("PM_Bestellungenanzeigen1"));
    f->grdVerfuegbar->setCurrentItem(bg);
    // Called directly, so the state of the entry is tested without opening a menu, which would
    // need a user.
    f->PM_VerfuegbarkeitPopup();
    EXPECT_FALSE(bestellungen->isEnabled());
    f->grdVerfuegbar->setCurrentItem(k1);
    f->PM_VerfuegbarkeitPopup();
    EXPECT_TRUE(bestellungen->isEnabled());
    // a check with a quantity that is no number says so and keeps the rows
    mv::vcl::ScriptedMessages antworten;
    // The scripted messages take the place of the dialog, so the refusal does not wait for a click
    // and can be counted.
    f->tMenge->setText(QStringLiteral("zwei"));
    EXPECT_FALSE(f->qvcAdvGlowButton1Click());
    EXPECT_EQ(antworten.count(), 1);
    // The four rows of the first load are still there, since a refused quantity does not start a
    // new one.
    EXPECT_EQ(f->Zeilen().size(), 4);
    f->tMenge->setText(QStringLiteral("0,25"));
    EXPECT_TRUE(f->qvcAdvGlowButton1Click());
    // The comma is read as the decimal sign, and the first row is the article itself, whose need
    // is the typed quantity.
    EXPECT_DOUBLE_EQ(f->Zeilen().first().MengeGesamt, 0.25);
    delete f.data();

    // a hand-over quantity that is no number: the window does not stay
    QPointer<TFVerfuegbarkeit> g = oeffnen(QStringLiteral("x"));
    // The constructor skips the load for "x", so there are no rows even before the window is
    // shown.
    EXPECT_TRUE(g->Zeilen().isEmpty());
    g->show();
    // The release waits in the event loop, so events have to be processed. Five rounds at most
    // keep the test from hanging if it never comes.
    for (int i = 0; i < 5 && g && !g->isReleased(); ++i)
        QCoreApplication::processEvents();
    // Either outcome counts: the window is marked as released or is already destroyed. Deleting
    // the null pointer afterwards does nothing.
    EXPECT_TRUE(g.isNull() || g->isReleased());
    delete g.data();
}

} // namespace mv::testing
