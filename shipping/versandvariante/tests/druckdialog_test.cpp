// The variant's label output offscreen on the demo firm: its print dialog
// offers the label layouts of the report group, the variant's among them,
// and takes the window's design category.
#include <gtest/gtest.h>

#include <QPushButton>

#include "core/forms/mdiprocesscontrol.h"
#include "output/print/ravesettingform.h"
#include "output/testing/druckfenstertest.h"
#include "shipping/versandvariante/fversandauftragtarv.h"

namespace {

// Passes the project folder from MV_VERSANDVARIANTE_PROJECTS to the base. withDemoData() is called
// in the constructor because gtest builds the fixture before it calls SetUp(), so the choice of
// demo data is already made there.
class VarianteDruck : public mv::testing::DruckFensterTest {
protected:
    VarianteDruck() : DruckFensterTest(QStringLiteral(MV_VERSANDVARIANTE_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
    }
};

TEST_F(VarianteDruck, LabelDialogOffersTheVariantsLayoutInTheWindowsDesign)
{
    QStringList entwuerfe;
    // Notes the category only for the print setting form, so other windows asking for their design
    // don't add to the list.
    MDIProcessControl_MV->OnDesignManagerSetDesign = [&entwuerfe](QWidget* form, bool, const QString& kategorie,
                                                                  const QString&) {
        if (qobject_cast<TFrmRaveSettingForm*>(form))
            entwuerfe << kategorie;
    };
    // Cancels each modal form as it comes up, as nobody is there to close it offscreen. The label
    // call below must still return more than 0.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    auto* f = mv::vcl::createForm<TFVersandauftrag_Tarv>(
        nullptr, anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG")));
    f->show();
    EXPECT_GT(f->_Etiketten_Drucken(-1), 0);
    mv::vcl::Form::setModalDriver(nullptr);
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(entwuerfe.isEmpty());
    EXPECT_EQ(entwuerfe.last(), QStringLiteral("STANDARD"));
    const auto* dialog = f->findChild<TRavePrintDialog*>(QStringLiteral("rpd_Packstueck"));
    ASSERT_NE(dialog, nullptr);
    const QString gelistet = dialog->GetReportNames(dialog->Reports());
    // The quotes are part of the search, so a longer layout name containing this one doesn't
    // match.
    EXPECT_TRUE(gelistet.contains(QStringLiteral("\"VDA_Etikett_Tarv\""))) << gelistet.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

} // namespace
