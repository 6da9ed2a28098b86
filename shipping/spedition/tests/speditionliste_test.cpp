// The forwarding-agent picker: the agents listed, the highlighted one
// handed over, cancelling hands over none.
#include <gtest/gtest.h>

#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "output/testing/druckfenstertest.h"
#include "shipping/spedition/speditionliste.h"

void Formulare_Spedition_Registrieren(TFormularRegister& r);

namespace {

class Speditionsliste : public mv::testing::DruckFensterTest {
protected:
    Speditionsliste() : DruckFensterTest(QString()) {}
};

TEST_F(Speditionsliste, TheHighlightedAgentIsTakenAndCancelTakesNone)
{
    Formulare_Spedition_Registrieren(Formularregister());
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME, ORT) values (4, 'Schnell', 'Ulm')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME, ORT) values (9, 'Paket', 'Stuttgart')"));
    auto* p = qobject_cast<TFSpeditionListe*>(Formularregister().erzeugen(QStringLiteral("TFSpeditionListe"), nullptr));
    ASSERT_NE(p, nullptr);
    // the picker reads its rows when it is shown
    p->show();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Liste der Speditionen und Transportdienste"));
    EXPECT_EQ(p->wowgrd_Spedition->Count(), 2);
    EXPECT_TRUE(p->Abgebrochen);
    EXPECT_EQ(p->SpeditionNr, -1);
    p->wowgrd_Spedition->Last();
    p->btn_Uebernehmen->click();
    EXPECT_FALSE(p->Abgebrochen);
    EXPECT_EQ(p->SpeditionNr, 9);
    p->btn_Abbrechen->click();
    EXPECT_TRUE(p->Abgebrochen);
    EXPECT_EQ(p->SpeditionNr, -1);
    // the names the rights are keyed on; a picker deletes nothing
    for (const char* name : {"wowgrd_Spedition", "btn_Uebernehmen", "btn_Abbrechen"})
        EXPECT_NE(p->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_FALSE(p->btn_Loeschen->isVisible());
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    p->free();
    abarbeiten();
}

} // namespace
