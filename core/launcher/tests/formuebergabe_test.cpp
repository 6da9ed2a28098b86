// The typed hand-over: a window opened with a key keeps it as its own, a
// picker's choice reaches the caller that opened it, and the program-wide
// strings carry nothing but the launcher's own keys.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"

using mv::vcl::Form;

namespace {

// reads its key while it is made, as the record windows do
class TFTestTypSatz : public Form {
    Q_OBJECT
public:
    explicit TFTestTypSatz(QWidget* owner) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        imBau = _Formularschluessel(this);
        alterWeg = Formular_Schluessel;
    }
    TFormularSchluessel imBau;
    QString alterWeg;
};

// makes a second window without a key while it is made itself
class TFTestTypAussen : public Form {
    Q_OBJECT
public:
    explicit TFTestTypAussen(QWidget* owner) : Form(owner)
    {
        innen = Formularregister().erzeugen(QStringLiteral("TFTestTypSatz"), this, TFormularSchluessel());
        imBau = _Formularschluessel(this);
    }
    Form* innen = nullptr;
    TFormularSchluessel imBau;
};

class TFTestTypPicker : public Form {
    Q_OBJECT
public:
    explicit TFTestTypPicker(QWidget* owner) : Form(owner) {}
};

class FormuebergabeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_haupt = mv::vcl::createForm<mv::vcl::MdiMainWindow>();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
        Formularregister().leeren();
        Formularregister().registrieren<TFTestTypSatz>(QStringLiteral("TFTestTypSatz"));
        Formularregister().registrieren<TFTestTypAussen>(QStringLiteral("TFTestTypAussen"));
        Formularregister().registrieren<TFTestTypPicker>(QStringLiteral("TFTestTypPicker"));
    }
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        Formularregister().leeren();
        Formular_Schluessel.clear();
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        Auswahl_Zusatz.clear();
        m_haupt->free();
        mv::vcl::processMessages();
    }
    TFTestTypSatz* letzte() const
    {
        return qobject_cast<TFTestTypSatz*>(Formularregister().letzteInstanz(QStringLiteral("TFTestTypSatz")));
    }

    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    mv::vcl::ScriptedMessages m_boxen;
};

} // namespace

TEST_F(FormuebergabeTest, AKeyHandedIsTheWindowsOwnAndLeavesNothingBehind)
{
    Form* f = _Formular_Oeffnen(QStringLiteral("TFTestTypSatz"), false, nullptr,
                                TFormularSchluessel(QStringLiteral("26100"), QStringLiteral("2")));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(letzte()->imBau, TFormularSchluessel(QStringLiteral("26100"), QStringLiteral("2")));
    // still the window's own after the opening, whatever the strings say
    Formular_Schluessel = QStringLiteral("999");
    EXPECT_EQ(_Formularschluessel(f).Schluessel, QStringLiteral("26100"));
    EXPECT_EQ(_Formularschluessel(f).Schluessel_2, QStringLiteral("2"));
    Formular_Schluessel.clear();

    // the next window opened without a key finds none: nothing stale
    _Formular_Oeffnen(QStringLiteral("TFTestTypSatz"), false, nullptr, TFormularSchluessel());
    EXPECT_TRUE(letzte()->imBau.leer());
    EXPECT_TRUE(_Formularschluessel(letzte()).leer());
    Form* g = _Formular_Oeffnen(QStringLiteral("TFTestTypSatz"));
    EXPECT_TRUE(_Formularschluessel(g).leer());
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());

    // numbers as key parts; through the register and the area access alike
    Form* h = Formularregister().erzeugen(QStringLiteral("TFTestTypSatz"), nullptr, TFormularSchluessel(4711, 3));
    EXPECT_EQ(_Formularschluessel(h), TFormularSchluessel(QStringLiteral("4711"), QStringLiteral("3")));
    Form* b = _Bereichsfenster_Zeigen(QStringLiteral("TFTestTypSatz"), TFormularSchluessel(QString(), QStringLiteral("88")));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(_Formularschluessel(b).Schluessel_2, QStringLiteral("88"));
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    EXPECT_EQ(m_boxen.count(), 0);
}

TEST_F(FormuebergabeTest, AWindowMadeWhileAnotherIsMadeTakesOnlyTheKeyItIsHanded)
{
    Form* f = Formularregister().erzeugen(QStringLiteral("TFTestTypAussen"), nullptr, TFormularSchluessel(500));
    ASSERT_TRUE(f);
    auto* aussen = qobject_cast<TFTestTypAussen*>(f);
    EXPECT_EQ(aussen->imBau.Schluessel, QStringLiteral("500"));
    ASSERT_TRUE(aussen->innen);
    EXPECT_TRUE(qobject_cast<TFTestTypSatz*>(aussen->innen)->imBau.leer());
    EXPECT_TRUE(_Formularschluessel(aussen->innen).leer());
    EXPECT_EQ(_Formularschluessel(f).Schluessel, QStringLiteral("500"));
}

TEST_F(FormuebergabeTest, TheStringsCarryOnlyTheLaunchersOwnKeys)
{
    // the launcher's carrier: the window made without a typed key takes the
    // string as its key, also after the string is cleared
    Formular_Schluessel = QStringLiteral("7");
    Form* f = Formularregister().erzeugen(QStringLiteral("TFTestTypSatz"), nullptr);
    Formular_Schluessel.clear();
    EXPECT_EQ(_Formularschluessel(f).Schluessel, QStringLiteral("7"));

    // a typed key never passes through the strings
    _Formular_Oeffnen(QStringLiteral("TFTestTypSatz"), false, nullptr, TFormularSchluessel(QStringLiteral("8")));
    EXPECT_EQ(letzte()->imBau.Schluessel, QStringLiteral("8"));
    EXPECT_TRUE(letzte()->alterWeg.isEmpty());
    _Bereichsfenster_Zeigen(QStringLiteral("TFTestTypSatz"), TFormularSchluessel(QStringLiteral("9")));
    EXPECT_EQ(letzte()->imBau.Schluessel, QStringLiteral("9"));
    EXPECT_TRUE(letzte()->alterWeg.isEmpty());
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    // nor does a choice: a picker that writes the string has chosen nothing,
    // and a typed choice leaves the strings as they were
    Form::setModalDriver([](Form& p) {
        Auswahl_Nummer = QStringLiteral("10003");
        Auswahl_Name = QStringLiteral("MEIER");
        p.setModalResult(mv::vcl::mrOk);
    });
    EXPECT_FALSE(_Formular_Auswaehlen(QStringLiteral("TFTestTypPicker")).Gewaehlt);
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    Form::setModalDriver([](Form& p) {
        _Auswahl_Geben(&p, TAuswahl(QStringLiteral("10003"), QStringLiteral("MEIER"), QStringLiteral("Stk")));
        p.setModalResult(mv::vcl::mrOk);
    });
    EXPECT_EQ(_Formular_Auswaehlen(QStringLiteral("TFTestTypPicker")).Nummer, QStringLiteral("10003"));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
    EXPECT_TRUE(Auswahl_Zusatz.isEmpty());
}

TEST_F(FormuebergabeTest, AWindowOpenedWhileAnotherIsShownModallyDoesNotTakeItsKey)
{
    // a modal window opened with a key opens another without one while shown
    TFormularSchluessel gesehenModal;
    Form* innen = nullptr;
    Form::setModalDriver([&](Form& p) {
        gesehenModal = _Formularschluessel(&p);
        innen = _Formular_Oeffnen(QStringLiteral("TFTestTypSatz"));
        p.setModalResult(mv::vcl::mrCancel);
    });
    _Formular_Oeffnen(QStringLiteral("TFTestTypPicker"), true, nullptr,
                      TFormularSchluessel(QStringLiteral("26100"), QStringLiteral("4")));
    EXPECT_EQ(gesehenModal, TFormularSchluessel(QStringLiteral("26100"), QStringLiteral("4")));
    ASSERT_TRUE(innen);
    EXPECT_TRUE(qobject_cast<TFTestTypSatz*>(innen)->imBau.leer());
    EXPECT_TRUE(_Formularschluessel(innen).leer());
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    innen->free();
}

TEST_F(FormuebergabeTest, APickersChoiceReachesItsCaller)
{
    struct Fall {
        const char* name;
        std::function<void(Form&)> picker;
        TAuswahl erwartet;
    };
    const Fall faelle[] = {
        {"taken",
         [](Form& p) {
             _Auswahl_Geben(&p, TAuswahl(QStringLiteral("10003"), QStringLiteral("MEIER"), QStringLiteral("Stk")));
             p.setModalResult(mv::vcl::mrOk);
         },
         TAuswahl(QStringLiteral("10003"), QStringLiteral("MEIER"), QStringLiteral("Stk"))},
        {"cancelled", [](Form& p) { p.setModalResult(mv::vcl::mrCancel); }, TAuswahl()},
        {"taken back",
         [](Form& p) {
             _Auswahl_Geben(&p, TAuswahl(QStringLiteral("1")));
             _Auswahl_Zuruecknehmen(&p);
             p.setModalResult(mv::vcl::mrCancel);
         },
         TAuswahl()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // a string left by someone else is no choice of this picker and
        // stays as it is
        Auswahl_Nummer = QStringLiteral("alt");
        TFormularSchluessel gesehen;
        Form::setModalDriver([&](Form& p) {
            gesehen = _Formularschluessel(&p);
            fall.picker(p);
        });
        const TAuswahl a = _Formular_Auswaehlen(QStringLiteral("TFTestTypPicker"), nullptr, TFormularSchluessel(42));
        EXPECT_EQ(a.Gewaehlt, fall.erwartet.Gewaehlt);
        EXPECT_EQ(a.Nummer, fall.erwartet.Nummer);
        EXPECT_EQ(a.Name, fall.erwartet.Name);
        EXPECT_EQ(a.Zusatz, fall.erwartet.Zusatz);
        EXPECT_EQ(gesehen.Schluessel, QStringLiteral("42"));
        EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
        // the picker is gone
        EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFTestTypPicker")), nullptr);
    }
    // a picker the program does not register: nothing chosen, the fault named
    const TAuswahl keine = _Formular_Auswaehlen(QStringLiteral("TFGibtEsNicht"));
    EXPECT_FALSE(keine.Gewaehlt);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_TRUE(m_boxen.contains(_Nicht_Enthalten_Text(QStringLiteral("TFGibtEsNicht"))));
}

#include "formuebergabe_test.moc"
