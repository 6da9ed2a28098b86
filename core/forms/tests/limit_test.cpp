// The open-form limit of the MDI form control and the registration of
// framework forms.
#include "rahmen.h"

#include "platform/vcl/form.h"

using mv::vcl::createForm;

namespace {

// Records what the control hands to its register and unregister events, so a test can compare the
// exact calls and their order. Both lists belong to the fixture, and the handlers reach them
// through this.
class LimitTest : public FormRahmenTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next statements already bind events on
        // MDIProcessControl_MV.
        FormRahmenTest::SetUp();
        MDIProcessControl_MV->OnRegisterFormular = [this](const QString& name, const QString& benutzer, int anzahl) {
            registriert << QStringLiteral("%1|%2|%3").arg(name, benutzer).arg(anzahl);
            // The answer is worked out after the append, so the first form gets 101 and the second
            // 102. The tests find these numbers again as the form's tag and in abgemeldet.
            return 100 + int(registriert.size());
        };
        MDIProcessControl_MV->OnUnRegisterFormular = [this](int nummer) { abgemeldet << nummer; };
    }
    QStringList registriert;
    QList<int> abgemeldet;
};

} // namespace

TEST(MDIProcessControl, LimitSwitchesRegistrationAndAllowsFormsUpToIt)
{
    struct Fall {
        int max;
        int anzahl;
        bool aktiv;
        bool erlaubt;
    };
    // A limit of 0 or below switches registration off, and then even five open forms allow
    // another. With limit 2 a count of 1 still allows a form and a count of 2 does not, so the
    // count has to be strictly below the limit. {1, 3} covers a count already past it.
    const Fall faelle[] = {{0, 5, false, true}, {-1, 0, false, true}, {2, 0, true, true},
                           {2, 1, true, true},  {2, 2, true, false},  {1, 3, true, false}};
    for (const Fall& f : faelle) {
        TMDIProcessControl_MV pc;
        pc.SetMax_MDI_Formulare(f.max);
        // The count is a plain field here, so each case is set up without opening a form.
        pc.Anzahl_MDI_Formulare = f.anzahl;
        EXPECT_EQ(pc.MDIFormularRegistrierungActive(), f.aktiv) << f.max;
        EXPECT_EQ(pc._Abmeldung_Aktiv(), f.aktiv) << f.max;
        EXPECT_EQ(pc._Weiteres_Formular_Erlaubt(), f.erlaubt) << f.max << " " << f.anzahl;
    }
    TMDIProcessControl_MV pc;
    EXPECT_FALSE(pc._Ist_Registrierbar(QStringLiteral("TFHaupt")));
    // The same name in lower case is refused too, so the comparison of class names ignores case.
    EXPECT_FALSE(pc._Ist_Registrierbar(QStringLiteral("tfhaupt")));
    EXPECT_FALSE(pc._Ist_Registrierbar(QStringLiteral("TFEREIGPARAMS")));
    EXPECT_TRUE(pc._Ist_Registrierbar(QStringLiteral("TFAuftrag")));
}

TEST(MDIProcessControl, DestructorUnbindsAndClearsTheProgramWideReference)
{
    auto* pc = new TMDIProcessControl_MV;
    // The program-wide pointer is set by hand, since the destructor is expected to reset it when
    // it is deleted below.
    MDIProcessControl_MV = pc;
    bool gerufen = false;
    pc->OnMSWoerterBuch_Oeffnen = [&](QObject*) { gerufen = true; };
    // Unbinding empties the handler and does not call it, which is why gerufen is still false at
    // the end.
    pc->EreignisseLoesen();
    EXPECT_FALSE(bool(pc->OnMSWoerterBuch_Oeffnen));
    delete pc;
    EXPECT_EQ(MDIProcessControl_MV, nullptr);
    EXPECT_FALSE(gerufen);
}

TEST_F(LimitTest, ThirdFormClosesItselfAtLimitTwoAndTheNextOpensAfterOneClosed)
{
    MDIProcessControl_MV->SetMax_MDI_Formulare(2);
    auto* a = createForm<TFTestKunde>(m_haupt);
    a->show();
    auto* b = createForm<TFTestArtikel>(m_haupt);
    b->show();
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 2);
    EXPECT_EQ(a->tag(), 101);
    EXPECT_EQ(b->tag(), 102);
    // The third part is the count before the new form is added: 0 for the first form and 1 for the
    // second. The user name in the middle is empty in this set-up.
    EXPECT_EQ(registriert, QStringList({QStringLiteral("TFTestKunde||0"), QStringLiteral("TFTestArtikel||1")}));

    // the third one is refused during its set-up: closed, neither registered nor counted
    auto* c = createForm<TFTestKunde>(m_haupt);
    EXPECT_TRUE(c->Abgewiesen());
    EXPECT_TRUE(c->isReleased());
    EXPECT_FALSE(c->Registriert());
    c->show();
    EXPECT_FALSE(c->isVisible());
    abarbeiten();
    // Of the two TFTestKunde windows just a is left once the pending work has run. The refused one
    // is gone without having lowered the count.
    EXPECT_EQ(anzahlFormen(QStringLiteral("TFTestKunde")), 1);
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 2);
    EXPECT_EQ(registriert.size(), 2);
    EXPECT_TRUE(abgemeldet.isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);  // no message of its own

    // closing one lets the next one open
    EXPECT_TRUE(a->close());
    abarbeiten();
    // The form is signed off with the number the register event returned for it, here 101 for a.
    EXPECT_EQ(abgemeldet, QList<int>({101}));
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 1);
    auto* d = createForm<TFTestKunde>(m_haupt);
    d->show();
    EXPECT_FALSE(d->Abgewiesen());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 2);
}

TEST_F(LimitTest, MainWindowClassesNeverCountAndUnboundRegistrationNeverRefuses)
{
    // With limit 1 a counted main window would use up the only place, and the TFTestKunde created
    // after it would be refused.
    MDIProcessControl_MV->SetMax_MDI_Formulare(1);
    auto* haupt = createForm<TFHaupt>();
    EXPECT_FALSE(haupt->Registriert());
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 0);
    auto* a = createForm<TFTestKunde>(m_haupt);
    EXPECT_TRUE(a->Registriert());
    // Freeing a window that was never registered must not lower the count, so the 1 that belongs
    // to a stays.
    haupt->free();
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 1);

    // without a bound register event nothing is counted, so nothing is refused
    formenFreigeben();
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 0);
    MDIProcessControl_MV->OnRegisterFormular = nullptr;
    // Three forms against a limit of 1: the second would already be refused if forms were counted
    // without the event.
    for (int i = 0; i < 3; ++i) {
        auto* f = createForm<TFTestKunde>(m_haupt);
        EXPECT_FALSE(f->Abgewiesen());
        EXPECT_FALSE(f->Registriert());
    }
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 0);
}

TEST_F(LimitTest, WithoutLimitNothingIsRegistered)
{
    MDIProcessControl_MV->SetMax_MDI_Formulare(0);
    for (int i = 0; i < 4; ++i)
        createForm<TFTestKunde>(m_haupt)->show();
    EXPECT_TRUE(registriert.isEmpty());
    EXPECT_EQ(anzahlFormen(QStringLiteral("TFTestKunde")), 4);
    // Forms that were never registered are not signed off when they are freed either.
    formenFreigeben();
    EXPECT_TRUE(abgemeldet.isEmpty());
}

TEST_F(LimitTest, RefusedFormRunsDesignLanguageAndRightsButIsNotRegistered)
{
    QStringList schritte;
    MDIProcessControl_MV->OnDesignManagerSetDesign = [&](QWidget*, bool, const QString&, const QString&) {
        schritte << QStringLiteral("Design");
    };
    MDIProcessControl_MV->OnMSSetSpracheFormular = [&](QObject*, QObject*, const QString&) {
        schritte << QStringLiteral("Sprache");
        return TErgebnis<>();
    };
    MDIProcessControl_MV->OnAppGuardSetObjects = [&](QObject*, QWidget*) { schritte << QStringLiteral("Rechte"); };
    MDIProcessControl_MV->SetMax_MDI_Formulare(1);
    // The first form takes the only place. Its own steps are then cleared, so the list compared
    // below holds just those of the refused form.
    createForm<TFTestKunde>(m_haupt);
    schritte.clear();
    auto* zweite = createForm<TFTestKunde>(m_haupt);
    EXPECT_EQ(schritte, QStringList({QStringLiteral("Design"), QStringLiteral("Sprache"), QStringLiteral("Rechte")}));
    EXPECT_TRUE(zweite->Abgewiesen());
    // it still ran its create handler, as a form being constructed does
    EXPECT_EQ(zweite->ablauf, QStringList({QStringLiteral("FormCreate")}));
}
