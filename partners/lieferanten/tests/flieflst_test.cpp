// The supplier picker: the handed number is highlighted, "Übernehmen"
// hands back number and search name, an empty list tells the user.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/testing/druckfenstertest.h"
#include "partners/daten/lieferantenwahl.h"
#include "partners/lieferanten/flieflst.h"
#include "platform/vcl/modaltreiber.h"

namespace {

class LiefLst : public mv::testing::DruckFensterTest {
protected:
    LiefLst() : DruckFensterTest(QString()) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, GESPERRT) values (10001, 'STAHLHANDEL', 'N')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, GESPERRT) values (10003, 'ALU NORD', 'J')"));
    }
    void TearDown() override
    {
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
};

TEST_F(LiefLst, PickAndEmptyList)
{
    Auswahl_Nummer = QStringLiteral("alt");
    Formularregister().registrieren<TFLiefLst>(QStringLiteral("TFLiefLst"));
    QPointer<TFLiefLst> f = qobject_cast<TFLiefLst*>(
        Formularregister().erzeugen(QStringLiteral("TFLiefLst"), nullptr, TFormularSchluessel(QStringLiteral("10003"))));
    Formularregister().entfernen(QStringLiteral("TFLiefLst"));
    ASSERT_TRUE(f);
    f->show();
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    EXPECT_EQ(f->grd_Liste->Count(), 2);
    EXPECT_EQ(f->Aktueller_Schluessel(), QStringLiteral("10003"));
    // a search name that matches nothing: nothing to hand back
    f->edSuchname->setText(QStringLiteral("XYZ"));
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    f->btnUebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben keinen Lieferanten ausgewählt."));
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    f->edSuchname->setText(QStringLiteral("AL"));
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    f->btnUebernehmen->click();
    // the string left by someone else is no part of the hand-over
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
    const TAuswahl a = _Auswahl_Von(f);
    EXPECT_TRUE(a.Gewaehlt);
    EXPECT_EQ(a.Nummer, QStringLiteral("10003"));
    EXPECT_EQ(a.Name, QStringLiteral("ALU NORD"));
    if (f)
        f->free();
}

// The pickers of suppliers and employees are lists of the kit: the
// program's pick routines show them modally (a list window made as an MDI
// child could not be shown modally at all).
TEST_F(LiefLst, ThePickRoutinesShowTheListModally)
{
    Formularregister().registrieren<TFLiefLst>(QStringLiteral("TFLiefLst"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto& l = dynamic_cast<TFLiefLst&>(d);
        EXPECT_EQ(l.grd_Liste->Count(), 2);
        ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("LIEFNR"), QStringLiteral("10001")));
        l.btnUebernehmen->click();
    });
    int nr = 0;
    QString name;
    EXPECT_TRUE(_Lieferantenliste_Auswahl(nr, name));
    EXPECT_EQ(nr, 10001);
    EXPECT_EQ(name, QStringLiteral("STAHLHANDEL"));
    // "Schließen" hands nothing back
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { dynamic_cast<TFLiefLst&>(d).btn_Schliessen->click(); });
    nr = 0;
    EXPECT_FALSE(_Lieferantenliste_Auswahl(nr, name));
    EXPECT_EQ(nr, 0);
    mv::vcl::Form::setModalDriver(nullptr);
    Formularregister().entfernen(QStringLiteral("TFLiefLst"));
    EXPECT_TRUE(berichte().isEmpty());
}

// The picker hands the supplier taken over back typed; nothing when the user
// closes it, also after "Übernehmen" on an empty list.
TEST_F(LiefLst, TheSupplierListHandsBackThePickedSupplierTyped)
{
    Formularregister().registrieren<TFLiefLst>(QStringLiteral("TFLiefLst"));
    const struct {
        const char* fall;
        const char* suchname;  // the filter typed; nullptr: closed at once
        int erwartet;          // 0: nothing handed back
        const char* name;
    } faelle[] = {
        {"first supplier", "STAHL", 10001, "STAHLHANDEL"},
        {"blocked supplier", "ALU", 10003, "ALU NORD"},
        {"nothing matches", "XYZ", 0, ""},
        {"closed", nullptr, 0, ""},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        mv::vcl::ModalTreiber t([&c](mv::vcl::Form& d) {
            auto& l = dynamic_cast<TFLiefLst&>(d);
            if (c.suchname) {
                l.edSuchname->setText(QLatin1String(c.suchname));
                l.Aktualisieren();
                l.btnUebernehmen->click();
            }
            if (l.modalResult() == mv::vcl::mrNone)
                l.btn_Schliessen->click();
        });
        const std::optional<TLieferantGewaehlt> g = _Lieferant_Waehlen();
        ASSERT_EQ(g.has_value(), c.erwartet != 0);
        if (g) {
            EXPECT_EQ(g->LiefNr, c.erwartet);
            EXPECT_EQ(g->Suchname, QLatin1String(c.name));
        }
    }
    Formularregister().entfernen(QStringLiteral("TFLiefLst"));
}

} // namespace
