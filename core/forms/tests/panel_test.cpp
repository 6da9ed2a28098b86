// Section panels on framework forms: their states live under the form's
// key, the create step loads them and the reset removes them for good.
#include "rahmen.h"

#include "components/infopanel/infopanel.h"
#include "platform/win/registry.h"

using mv::vcl::createForm;
using mv::win::Registry;

namespace {

// Test form with one section panel that saves its state in the registry. The panel gets the common
// path of the forms, without the class name.
class TFTestPanel : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestPanel(QWidget* owner) : TFQuorForm_MV(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        resize(500, 400);
        box = new mv::comp::TInfoPanel(this);
        // The object name becomes the last segment of the key the test looks for.
        box->setObjectName(QStringLiteral("ipBox"));
        box->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptContainerBoxPanel);
        box->SetRegistryPath(QStringLiteral("Software\\Moltrevo\\Ansicht\\Formulare"));
        box->SetMoveBox(true);
        box->SetSaveInRegistry(true);
    }
    mv::comp::TInfoPanel* box;
};

class PanelTest : public FormRahmenTest {};

} // namespace

TEST_F(PanelTest, SectionPanelStatesLiveUnderTheFormsKeyAndGoWithTheReset)
{
    // The path set on the panel ends at Formulare; TFTestPanel, InfoPanel and ipBox are appended
    // to it.
    const QString schluessel =
        QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestPanel\\InfoPanel\\ipBox");
    auto* f = createForm<TFTestPanel>(m_haupt);
    f->box->SetPanelStatus(mv::comp::TPanelStatus::psCollapsed);
    f->close();
    // Closing leaves the deletion of the form to the event queue, so the queue is run before the
    // key is checked.
    abarbeiten();
    ASSERT_TRUE(Registry().keyExists(schluessel));
    auto* g = createForm<TFTestPanel>(m_haupt);
    EXPECT_EQ(g->box->PanelStatus(), mv::comp::TPanelStatus::psCollapsed);
    m_boxen->answer(mv::vcl::mrYes);
    g->performSystemCommand(1124);
    EXPECT_FALSE(Registry().keyExists(schluessel));
    // The form still holds a collapsed panel when it closes, and closing must not write the
    // deleted key back.
    g->close();
    abarbeiten();
    EXPECT_FALSE(Registry().keyExists(schluessel));
}

#include "panel_test.moc"
