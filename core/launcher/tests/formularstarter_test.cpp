// The form launcher against forms registered by the test: keys handed over
// and cleared, picks taken back, refusals, and classes that no subsystem
// offers yet.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"

using mv::vcl::Form;

namespace {

// a record form: notes the keys it found when it was created
class TFTestSatz : public Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Formular_Schluessel_3 Formular_Schluessel_4")
public:
    // The key globals are read in the constructor, so a test sees just what the launcher had set
    // before it created the form. Only the first key is cleared here; the other three must be
    // emptied by the launcher, which the disposition test checks.
    explicit TFTestSatz(QWidget* owner) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        gesehen = {Formular_Schluessel, Formular_Schluessel_2, Formular_Schluessel_3, Formular_Schluessel_4};
        Formular_Schluessel.clear();
    }
    // Holds the keys in the order 1 to 4. An empty entry means that key was not set when the form
    // was created.
    QStringList gesehen;
};

// a list form whose take-over the test scripts
class TFTestListe : public Form {
    Q_OBJECT
public:
    // Sets nothing itself: the pick and the modal result come from the modal driver each test
    // installs.
    explicit TFTestListe(QWidget* owner) : Form(owner) {}
};

// the order module's one routine the launcher needs
class TTestAuftragModul : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // 77 is the one number that counts as a "Lieferplanauftrag"; any other, such as 4711, is a
    // plain "Auftrag". The disposition test relies on this split.
    Q_INVOKABLE QString _Auftragstyp_Holen(int nummer) { return nummer == 77 ? QStringLiteral("Lieferplanauftrag") : QStringLiteral("Auftrag"); }
};

// Stands in for the quantity dialog. The launcher knows no C++ type for it, so its values are
// reachable as properties and its routines as invokables, both by name; renaming one breaks the
// test.
class TFTestMenge : public Form {
    Q_OBJECT
    Q_PROPERTY(double MaxMenge MEMBER MaxMenge)
    Q_PROPERTY(bool Flag MEMBER Flag)
    Q_PROPERTY(int Ergebnis MEMBER Ergebnis)
public:
    explicit TFTestMenge(QWidget* owner) : Form(owner) {}
    Q_INVOKABLE void _Set_Menge(double m) { menge = m; }
    Q_INVOKABLE double _Get_Menge() { return menge; }
    double MaxMenge = 0;
    bool Flag = false;
    // Starts at 1, so the 0 that the driver writes on acceptance differs from the untouched state.
    int Ergebnis = 1;
    double menge = 0;
};

// Gives each test a visible main window and an empty form register. The register is shared by the
// whole process, so it is emptied before and after, and a test finds just the classes it registers
// itself.
class FormularstarterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_haupt = mv::vcl::createForm<mv::vcl::MdiMainWindow>();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
        Formularregister().leeren();
    }
    void TearDown() override
    {
        // The driver and the rights check outlive the test body, and some tests install lambdas
        // that capture locals by reference. Both are removed here so that nothing calls them once
        // those locals are gone.
        Form::setModalDriver(nullptr);
        _Launcher_Rechtepruefung_Setzen(nullptr);
        Formularregister().leeren();
        m_haupt->free();
        // Runs what freeing the window left in the queue, so that it does not reach into the next
        // test.
        mv::vcl::processMessages();
    }
    // Gives null when there is no instance, but also when the newest one is not a TFTestSatz, so
    // use it just for names registered with that class.
    TFTestSatz* letzte(const QString& klasse)
    {
        return qobject_cast<TFTestSatz*>(Formularregister().letzteInstanz(klasse));
    }

    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    // Records the message boxes instead of showing them. The fixture is built anew for each test,
    // so the count starts at 0.
    mv::vcl::ScriptedMessages m_boxen;
};

} // namespace

TEST_F(FormularstarterTest, SchluesselWirdUebergebenUndGeleert)
{
    // The launcher asks the register for a class by name, so the test form is created wherever the
    // program would create TFAuftrag.
    Formularregister().registrieren<TFTestSatz>(QStringLiteral("TFAuftrag"));
    _Auftrag_Oeffnen(4711);
    ASSERT_TRUE(letzte("TFAuftrag"));
    EXPECT_EQ(letzte("TFAuftrag")->gesehen.value(0), QStringLiteral("4711"));
    EXPECT_TRUE(letzte("TFAuftrag")->isVisible());
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    // The number 0 still opens a window, but with an empty key and not with "0". It is a second
    // window beside the first, hence the two instances.
    _Auftrag_Oeffnen(0);
    EXPECT_EQ(letzte("TFAuftrag")->gesehen.value(0), QString());
    EXPECT_EQ(Formularregister().instanzen(QStringLiteral("TFAuftrag")).size(), 2);

    // a text of blanks opens nothing; a blank before the number stays
    _Auftrag_Oeffnen_Text(QStringLiteral("   "));
    // Still two instances: the call with three blanks added none.
    EXPECT_EQ(Formularregister().instanzen(QStringLiteral("TFAuftrag")).size(), 2);
    _Auftrag_Oeffnen_Text(QStringLiteral(" 4711"));
    EXPECT_EQ(letzte("TFAuftrag")->gesehen.value(0), QStringLiteral(" 4711"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(m_boxen.count(), 0);
}

TEST_F(FormularstarterTest, NichtVorhandeneKlasseWirdGemeldet)
{
    // a class the program does not register is a fault, reported by name
    _Rechnung_Oeffnen(12);
    // The register is empty in this test, so the invoice form cannot be created. The assertion
    // stops here if no box came, because last() below needs one.
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Das Fenster „TFRechnung“ ist in diesem Programm nicht enthalten."));
    EXPECT_EQ(m_boxen.last().type, mv::vcl::MsgType::Error);
    // No form was there to take the key 12, so the launcher itself has to clear it; otherwise the
    // next window would open with it.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(_Formular_Oeffnen(QStringLiteral("TFLager")), nullptr);
    ASSERT_EQ(m_boxen.count(), 2);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Das Fenster „TFLager“ ist in diesem Programm nicht enthalten."));
}

TEST_F(FormularstarterTest, ArtikelVersatz)
{
    // the form's designed place
    Formularregister().registrieren(QStringLiteral("TFArtikel"), [](QWidget* owner) -> Form* {
        auto* f = mv::vcl::createForm<TFTestSatz>(owner);
        // The place is set inside the factory, so the form already stands at (30, 40) when the
        // launcher adds its offset.
        f->setBounds(QRect(30, 40, 300, 200));
        return f;
    });
    // -1 means "leave this axis alone" and is not an offset: the form stays at x 30 and does not
    // move to 29.
    _Artikel_Oeffnen(QStringLiteral("X400"), -1, -1);
    EXPECT_EQ(letzte("TFArtikel")->bounds().topLeft(), QPoint(30, 40));
    EXPECT_EQ(letzte("TFArtikel")->gesehen.value(0), QStringLiteral("X400"));
    // Each axis is handled by itself: x becomes 30 + 20 = 50, while y keeps 40.
    _Artikel_Oeffnen(QStringLiteral("X400"), 20, -1);
    EXPECT_EQ(letzte("TFArtikel")->bounds().topLeft(), QPoint(50, 40));
    // 0 is a real offset that changes nothing, so x stays 30 and y becomes 40 + 7 = 47.
    _Artikel_Oeffnen(QStringLiteral("X400"), 0, 7);
    EXPECT_EQ(letzte("TFArtikel")->bounds().topLeft(), QPoint(30, 47));
}

TEST_F(FormularstarterTest, KundenlisteAuswahl)
{
    Formularregister().registrieren<TFTestListe>(QStringLiteral("TFKundlist"));
    // closed without a take-over: false, the number stays
    Form::setModalDriver([](Form& f) { f.setModalResult(mv::vcl::mrCancel); });
    int nr = 5;
    EXPECT_FALSE(_Kundenliste_Auswahl(nr));
    EXPECT_EQ(nr, 5);
    // taken over
    Form::setModalDriver([](Form& f) {
        // The pick is handed over as text while the list is still open; the launcher turns "10003"
        // into the number after the dialog has closed.
        _Auswahl_Geben(&f, TAuswahl(QStringLiteral("10003"), QStringLiteral("MEIER")));
        f.setModalResult(mv::vcl::mrOk);
    });
    QString name;
    EXPECT_TRUE(_Kundenliste_Auswahl_Name(nr, name));
    EXPECT_EQ(nr, 10003);
    EXPECT_EQ(name, QStringLiteral("MEIER"));
    // The pick travels through globals. They must be empty afterwards, or a later list closed
    // without a pick would seem to return this one.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
    // the modal list is gone afterwards
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFKundlist")), nullptr);
}

TEST_F(FormularstarterTest, LieferantenlisteOkOhneNummer)
{
    Formularregister().registrieren<TFTestListe>(QStringLiteral("TFLiefLst"));
    QString vorher;
    // Reads the key while the dialog is open, the one moment at which the preset number can be
    // seen, since it is cleared again afterwards.
    Form::setModalDriver([&](Form& f) {
        vorher = Formular_Schluessel;
        f.setModalResult(mv::vcl::mrOk);
    });
    int nr = 70001;
    QString name = QStringLiteral("alt");
    EXPECT_TRUE(_Lieferantenliste_Auswahl(nr, name));
    EXPECT_EQ(vorher, QStringLiteral("70001"));
    // OK without a pick counts as success and overwrites both outputs: 70001 becomes 0 and "alt"
    // becomes empty. This differs from a cancelled list, which leaves the number as it was.
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(name, QString());
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
}

TEST_F(FormularstarterTest, PersonalRecht)
{
    Formularregister().registrieren<TFTestSatz>(QStringLiteral("TFPersonal"));
    int recht = 2;
    // The right is asked for under "FPersonal", without the leading T of the class name. The
    // lambda holds recht by reference, so changing the variable below changes the answer without
    // installing the check again.
    _Launcher_Rechtepruefung_Setzen([&](const QString& k) { return k == QLatin1String("FPersonal") ? recht : 0; });
    _Personal_Oeffnen(3);
    EXPECT_EQ(letzte("TFPersonal"), nullptr);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Ihnen fehlen die Rechte um dieses Formular zu öffnen."));
    // 2 was refused with a message; 1 lets the form open.
    recht = 1;
    _Personal_Oeffnen(3);
    ASSERT_NE(letzte("TFPersonal"), nullptr);
    EXPECT_EQ(letzte("TFPersonal")->gesehen.value(0), QStringLiteral("3"));
}

TEST_F(FormularstarterTest, DispositionLieferplanauftrag)
{
    Formularregister().registrieren<TFTestSatz>(QStringLiteral("TFDispoAuftrag"));
    Formularregister().registrieren<TFTestSatz>(QStringLiteral("TFDisposition"));
    Formularregister().modulRegistrieren<TTestAuftragModul>(QStringLiteral("T_dataAuftrag"));
    // Registering the module is not enough: an instance must exist for the launcher to ask it for
    // the order type.
    Formularregister().modulErzeugen(QStringLiteral("T_dataAuftrag"), nullptr);

    // 77 is a "Lieferplanauftrag", so no TFDispoAuftrag opens, and the refused call must leave
    // none of the four keys behind.
    _Disposition_Oeffnen(77, 1, 5, true, false);
    EXPECT_EQ(letzte("TFDispoAuftrag"), nullptr);
    for (const QString* k : {&Formular_Schluessel, &Formular_Schluessel_2, &Formular_Schluessel_3,
                             &Formular_Schluessel_4})
        EXPECT_TRUE(k->isEmpty());

    _Disposition_Oeffnen(4711, 2, 0, true, false);
    ASSERT_NE(letzte("TFDispoAuftrag"), nullptr);
    EXPECT_EQ(letzte("TFDispoAuftrag")->gesehen, QStringList({"4711", "2", "J", "-1"}));
    // the form has its key; nothing stale is left for the next window
    EXPECT_EQ(_Formularschluessel(letzte("TFDispoAuftrag")),
              TFormularSchluessel(QStringLiteral("4711"), QStringLiteral("2"), QStringLiteral("J"), QStringLiteral("-1")));
    for (const QString* k : {&Formular_Schluessel, &Formular_Schluessel_2, &Formular_Schluessel_3,
                             &Formular_Schluessel_4})
        EXPECT_TRUE(k->isEmpty());

    // These flags lead to TFDisposition, which gets two keys. A "J" or "-1" left over from the
    // call before would show up in the last two entries.
    _Disposition_Oeffnen(4711, 2, 9, false, true);
    ASSERT_NE(letzte("TFDisposition"), nullptr);
    EXPECT_EQ(letzte("TFDisposition")->gesehen, QStringList({"4711", "2", "", ""}));
    // The module was created without an owner, so the test has to delete it.
    delete Formularregister().modul(QStringLiteral("T_dataAuftrag"));
}

TEST_F(FormularstarterTest, QSBerichtOhneNummer)
{
    Formularregister().registrieren<TFTestSatz>(QStringLiteral("TFQS_Bericht"));
    EXPECT_FALSE(_QS_Bericht_Oeffnen(0));
    EXPECT_EQ(letzte("TFQS_Bericht"), nullptr);
    EXPECT_TRUE(_QS_Bericht_Oeffnen(12));
    EXPECT_NE(letzte("TFQS_Bericht"), nullptr);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

TEST_F(FormularstarterTest, VersandauftragMenge)
{
    Formularregister().registrieren<TFTestMenge>(QStringLiteral("TFVersandauftrag_Menge"));
    Form::setModalDriver([](Form& f) {
        auto& d = dynamic_cast<TFTestMenge&>(f);
        // The limit must already be set when the dialog starts, so it is checked inside the
        // driver.
        EXPECT_EQ(d.MaxMenge, 10.0);
        d.menge = 4;
        d.Ergebnis = 0;
        f.setModalResult(mv::vcl::mrOk);
    });
    double menge = 10, diff = -1;
    EXPECT_TRUE(_Versandauftrag_Menge_Uebernehmen(nullptr, false, menge, 10, diff));
    EXPECT_EQ(menge, 4.0);
    // The difference is the offered quantity less the accepted one: 10 - 4 = 6.
    EXPECT_EQ(diff, 6.0);
    // cancelled
    Form::setModalDriver([](Form& f) { f.setModalResult(mv::vcl::mrCancel); });
    // A cancelled dialog resets the difference, which still held 6 from the call before, to 0.
    EXPECT_FALSE(_Versandauftrag_Menge_Uebernehmen(nullptr, false, menge, 10, diff));
    EXPECT_EQ(diff, 0.0);
}

TEST_F(FormularstarterTest, KostenstellenlisteStrengeUmwandlung)
{
    Formularregister().registrieren<TFTestListe>(QStringLiteral("TFKostlist"));
    Form::setModalDriver([](Form& f) {
        _Auswahl_Geben(&f, TAuswahl(QStringLiteral("12a")));
        f.setModalResult(mv::vcl::mrOk);
    });
    int nr = 0;
    QString name;
    // "12a" is no whole number, and this way throws on it. The globals must be cleared even when
    // the exception leaves the procedure.
    EXPECT_THROW(_Kostenstellenliste_Oeffnen(nullptr, true, 1, nr, name), std::exception);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    // the lenient pick gives 0
    EXPECT_TRUE(_Kostenstellenliste_Auswahl(nr));
    EXPECT_EQ(nr, 0);
}

#include "formularstarter_test.moc"
