// Typed hand-over between the form launcher and the forms: what a class
// declares, the report of a value a form does not take, the walk over ways
// and register, and the launcher's ways against its own procedures.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>

#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"

using mv::vcl::Form;

namespace {

// Offers names in each form the check knows: a property, names listed in the class info, an
// invokable routine and a public slot. No control cbStatus exists here, because the check reads
// the class's declaration and not an instance.
class TFTestErklaert : public Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel, cbStatus")
    Q_PROPERTY(int KundenNr MEMBER KundenNr)
public:
    explicit TFTestErklaert(QWidget* owner) : Form(owner) {}
    Q_INVOKABLE void _Set_Menge(double) {}
    int KundenNr = 0;
public slots:
    // A public slot is known to the meta-object without Q_INVOKABLE, so it counts as declared.
    void BtStartenClick() {}

private:
    // The meta-object lists this routine too, so it must be refused because of its private access
    // and not because it cannot be found.
    Q_INVOKABLE void _Intern() {}
};

// Repeats the class info key of its base. Looking the key up in Qt finds the most derived entry
// first, so the check has to read the entries of the base classes as well, or Formular_Schluessel
// and cbStatus would be lost here.
class TFTestErklaertAbgeleitet : public TFTestErklaert {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    using TFTestErklaert::TFTestErklaert;
};

class T_dataTest : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The body does not matter; the walk compares the signature, so _Auftragstyp_Holen(int) is
    // found and _Auftragstyp(int) is not.
    Q_INVOKABLE QString _Auftragstyp_Holen(int) { return QString(); }
};

} // namespace

// Works on the static meta-objects alone; no form is created, so no main window or fixture is
// needed.
TEST(Uebergabe, WhatAClassDeclares)
{
    // One name with the answers expected for the base class and for the derived one. They differ
    // for Auswahl_Nummer alone, which the derived class adds.
    struct Fall {
        const char* name;
        bool basis;
        bool abgeleitet;
    };
    const Fall faelle[] = {
        {"KundenNr", true, true},              // property
        {"kundennr", false, false},            // names are compared exactly
        {"Formular_Schluessel", true, true},   // class info, comma-separated
        {"cbStatus", true, true},              // a control named in the class info
        {"Formular_Schluessel_2", false, false},
        {"Auswahl_Nummer", false, true},       // the derived class adds to its base's list
        {"_Set_Menge(double)", true, true},    // routine with its parameters
        {"_Set_Menge( double )", true, true},  // signatures are normalised
        {"_Set_Menge(int)", false, false},     // other parameters
        {"_Set_Menge", false, false},          // a routine is no value
        {"BtStartenClick()", true, true},      // public slot
        {"_Intern()", false, false},           // private routine
        {"", false, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(_Uebergabe_Erklaert(&TFTestErklaert::staticMetaObject, QString::fromLatin1(f.name)), f.basis)
            << f.name;
        EXPECT_EQ(_Uebergabe_Erklaert(&TFTestErklaertAbgeleitet::staticMetaObject, QString::fromLatin1(f.name)),
                  f.abgeleitet)
            << f.name;
    }
    // A factory registered without its class has no meta-object to offer; the check answers false
    // for null and does not crash.
    EXPECT_FALSE(_Uebergabe_Erklaert(nullptr, QStringLiteral("KundenNr")));
}

TEST(Uebergabe, TheWalkFindsMissingNamesClassesAndMisregistrations)
{
    // The register is shared by the whole process and this test has no fixture, so it empties the
    // register itself at the start and at the end.
    TFormularRegister& r = Formularregister();
    r.leeren();
    // This overload takes the class as a template argument, so the register knows its meta-object.
    // The overload with a lambda further down does not, which is why TFOhneKlasse cannot be
    // checked.
    r.registrieren<TFTestErklaert>(QStringLiteral("TFTestErklaert"));
    // a class registered under another name: its forms would be keyed wrongly
    r.registrieren<TFTestErklaertAbgeleitet>(QStringLiteral("TFAuftrag"));
    // a factory without its class: nothing to check against
    r.registrieren(QStringLiteral("TFOhneKlasse"),
                   [](QWidget* o) -> Form* { return mv::vcl::createForm<TFTestErklaert>(o); });
    r.modulRegistrieren<T_dataTest>(QStringLiteral("T_dataTest"));

    // Each way gives the caller, the target class, its subsystem and the names handed over; a
    // trailing true marks a data module. Names with parentheses are routines and must match with
    // their parameters, the others are plain values.
    const QList<TUebergabeWeg> wege = {
        {QStringLiteral("_Eins"), QStringLiteral("TFTestErklaert"), QStringLiteral("orders"),
         {QStringLiteral("KundenNr"), QStringLiteral("VonDatum"), QStringLiteral("_Set_Menge(double)"),
          QStringLiteral("_Set_Menge(QString)")}},
        {QStringLiteral("_Zwei"), QStringLiteral("TFAufliste"), QStringLiteral("orders"), {}},
        {QStringLiteral("_Drei"), QStringLiteral("TFQS_Bericht"), QStringLiteral("quality"),
         {QStringLiteral("Auswahl_Nummer")}},
        {QStringLiteral("_Vier"), QStringLiteral("T_dataTest"), QStringLiteral("orders"),
         {QStringLiteral("_Auftragstyp_Holen(int)"), QStringLiteral("_Auftragstyp(int)")}, true},
        {QStringLiteral("_Fuenf"), QStringLiteral("T_dataFehlt"), QStringLiteral("orders"), {}, true},
        {QStringLiteral("_Sechs"), QStringLiteral("TFQS_Bericht"), QStringLiteral("quality"), {}},
    };
    // every subsystem is built: a class that is not registered is a fault,
    // whichever subsystem offers it
    const TUebergabePruefung p = r.pruefen(wege);
    // The order is part of the expectation: first the ways in their sequence, with their names in
    // sequence, then the faults of the register itself. For _Drei the unregistered class gives one
    // line and its name is not checked any further. TFQS_Bericht appears twice because each way
    // reports for itself.
    EXPECT_EQ(p.Fehler, QStringList({
                            QStringLiteral("_Eins: TFTestErklaert erklärt VonDatum nicht"),
                            QStringLiteral("_Eins: TFTestErklaert erklärt _Set_Menge(QString) nicht"),
                            QStringLiteral("_Zwei: TFAufliste (orders) ist nicht registriert"),
                            QStringLiteral("_Drei: TFQS_Bericht (quality) ist nicht registriert"),
                            QStringLiteral("_Vier: T_dataTest erklärt _Auftragstyp(int) nicht"),
                            QStringLiteral("_Fuenf: T_dataFehlt (orders) ist nicht registriert"),
                            QStringLiteral("_Sechs: TFQS_Bericht (quality) ist nicht registriert"),
                            QStringLiteral("TFTestErklaertAbgeleitet ist als TFAuftrag registriert"),
                            QStringLiteral("TFOhneKlasse ist ohne seine Klasse registriert; seine Übergaben sind "
                                           "nicht prüfbar"),
                        }))
        << p.Fehler.join(QLatin1Char('\n')).toStdString();
    r.leeren();
}

namespace {

// a record form that reads only the first key
class TFTestUebersicht : public Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAngebotUebersicht")
    Q_PROPERTY(int KundenNr MEMBER KundenNr)
public:
    // The class info VclClass repeats the name under which the test registers the form, which is
    // also the name the reports carry. VonDatum is left undeclared on purpose, so that handing it
    // over causes a report.
    explicit TFTestUebersicht(QWidget* owner) : Form(owner) { setFormStyle(mv::vcl::FormStyle::MdiChild); }
    Q_INVOKABLE void BtAktualisierenClick() { ++gestartet; }
    int KundenNr = 0;
    // Counts the presses of the refresh button; 1 shows that the launcher went on to start the
    // query after a value was refused.
    int gestartet = 0;
};

// the order overview: a routine, a control set directly, a search button
class TFTestAuftragsuebersicht : public Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFOffKundAuf2")
    Q_CLASSINFO("Uebergabe", "cbStatus")
public:
    explicit TFTestAuftragsuebersicht(QWidget* owner) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        cbStatus = new QComboBox(this);
        // The launcher finds the control by its object name, so this must equal the name listed in
        // the class info; the member's name plays no part.
        cbStatus->setObjectName(QStringLiteral("cbStatus"));
        cbStatus->addItems({QStringLiteral("alle"), QStringLiteral("offen"), QStringLiteral("in Arbeit")});
    }
    Q_INVOKABLE bool _Kunde_Filter_Setzen(const QString& nr)
    {
        kunde = nr;
        return true;
    }
    // Keeps the index the status box has at the moment of the click, so the order of the
    // launcher's steps becomes visible. Setting the box after the click would leave 0 here, the
    // index of "alle".
    Q_INVOKABLE void BtStartenClick() { gestartet = cbStatus->currentIndex(); }
    QComboBox* cbStatus;
    QString kunde;
    // -1 means that the search was not started; a real index is 0 to 2.
    int gestartet = -1;
};

// a quantity dialog whose article number is a number: the launcher's text does not fit
class TFTestArtikelMenge : public Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelMenge")
    Q_PROPERTY(int ArtikelNr MEMBER ArtikelNr)
    Q_PROPERTY(double Menge MEMBER Menge)
    Q_PROPERTY(QDateTime KundenDatum MEMBER KundenDatum)
public:
    explicit TFTestArtikelMenge(QWidget* owner) : Form(owner) {}
    // An int on purpose: the launcher hands the article number as text, and "X400" does not
    // convert.
    int ArtikelNr = 0;
    double Menge = 0;
    QDateTime KundenDatum;
};

// Adds the main window and an empty register to the data fixture, whose recorded error reports the
// tests read through berichte(). The base is set up first and torn down last, so those reports are
// available for as long as windows exist.
class UebergabeTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        m_haupt = mv::vcl::createForm<mv::vcl::MdiMainWindow>();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
        Formularregister().leeren();
    }
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        Formularregister().leeren();
        m_haupt->free();
        mv::vcl::processMessages();
        // The window has just been freed, so the screen must not keep pointing to it.
        mv::vcl::Screen::instance().setMainForm(nullptr);
        DataGlobalFixture::TearDown();
    }
    // Puts each report into one line as routine|error|text. Of the error text just the part before
    // the first line break is kept, so that further lines do not enter the comparison.
    QStringList berichtZeilen() const
    {
        QStringList l;
        for (const FehlerBericht& b : berichte())
            l << b.routine + QLatin1Char('|') + b.fehler.section(QStringLiteral("\r\n"), 0, 0) + QLatin1Char('|')
                     + b.fehlertext;
        return l;
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
};

} // namespace

TEST_F(UebergabeTest, AValueTheFormDoesNotDeclareIsReportedOnceLikeAMissingRoutine)
{
    Formularregister().registrieren<TFTestUebersicht>(QStringLiteral("TFAngebotUebersicht"));
    // without a customer the launcher sets the from-date, which the form lacks
    _Angebotsuebersicht_Oeffnen(0);
    auto* f = qobject_cast<TFTestUebersicht*>(Formularregister().letzteInstanz(QStringLiteral("TFAngebotUebersicht")));
    ASSERT_NE(f, nullptr);
    // The value was refused, yet the query ran once: a refused value does not stop the launcher
    // from opening the window and starting it.
    EXPECT_EQ(f->gestartet, 1);
    EXPECT_EQ(berichtZeilen(),
              QStringList({QStringLiteral("_Formular_Uebergabe|TFAngebotUebersicht (FAngebotUebersicht) nimmt den "
                                          "Übergabewert VonDatum nicht an (oder nicht mit diesem Typ); der Wert "
                                          "wurde nicht übergeben.|TFAngebotUebersicht.VonDatum")}));

    // again: the same class and name are not reported a second time; a
    // declared value is handed without a report
    _Angebotsuebersicht_Oeffnen(0);
    // With a customer the launcher hands KundenNr, which the form declares, so this call adds no
    // report. The call before it would have added one if reports were not limited to one per class
    // and name.
    _Angebotsuebersicht_Oeffnen(10003);
    // Each call opened a new window, so the newest must be fetched again; the old pointer still
    // shows the first one.
    f = qobject_cast<TFTestUebersicht*>(Formularregister().letzteInstanz(QStringLiteral("TFAngebotUebersicht")));
    EXPECT_EQ(f->KundenNr, 10003);
    EXPECT_EQ(berichte().size(), 1);
}

TEST_F(UebergabeTest, DeclaredControlsAndRoutinesAreHandedAndAValueOfTheWrongTypeIsReported)
{
    Formularregister().registrieren<TFTestAuftragsuebersicht>(QStringLiteral("TFOffKundAuf2"));
    _Auftragsuebersicht_Kunde_Oeffnen(QStringLiteral("10003"));
    auto* f = qobject_cast<TFTestAuftragsuebersicht*>(Formularregister().letzteInstanz(QStringLiteral("TFOffKundAuf2")));
    ASSERT_NE(f, nullptr);
    // Arrived through the routine _Kunde_Filter_Setzen, not through a property.
    EXPECT_EQ(f->kunde, QStringLiteral("10003"));
    // 2 is the index of "in Arbeit": the launcher set the box first and pressed the search button
    // afterwards.
    EXPECT_EQ(f->gestartet, 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtZeilen().join(QLatin1Char('\n')).toStdString();

    // "X400" is no whole number: the dialog does not take it
    Formularregister().registrieren<TFTestArtikelMenge>(QStringLiteral("TFArtikelMenge"));
    // The dialog closes at once with OK. What is tested happens earlier, when the launcher hands
    // the values over.
    Form::setModalDriver([](Form& d) { d.setModalResult(mv::vcl::mrOk); });
    double menge = 0;
    QDateTime datum;
    _Artikelmenge_Eingeben(QStringLiteral("X400"), menge, datum);
    // Exactly one report: Menge and KundenDatum match their types, and ArtikelNr alone is refused.
    // The assertion also guards first() below.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("_Formular_Uebergabe"));
    EXPECT_EQ(berichte().first().fehlertext, QStringLiteral("TFArtikelMenge.ArtikelNr"));
}

namespace {

// a form of any class that offers every plain value of its ways as a text
// field; it declares nothing, so only the launcher's own list is checked
class TFTestJede : public Form {
    Q_OBJECT
public:
    // Takes the names as a second argument, so it cannot be registered by class alone and needs a
    // factory. The fields are made in the constructor because the launcher looks for them as soon
    // as the form exists.
    TFTestJede(QWidget* owner, const QStringList& werte) : Form(owner)
    {
        for (const QString& n : werte) {
            auto* e = new QLineEdit(this);
            e->setObjectName(n);
        }
    }
};

// Has none of the routines the ways name. It is there so that an instance exists under each
// module's name.
class T_dataTestJede : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

// A Qt message handler is a plain function and cannot capture anything, so the list it fills has
// to be static. It outlives the test and must be cleared before use.
QStringList& warnungen()
{
    static QStringList l;
    return l;
}

// Does not pass messages on to the former handler; while it is installed, messages of other types
// than warnings are dropped.
void warnungMerken(QtMsgType typ, const QMessageLogContext&, const QString& text)
{
    if (typ == QtWarningMsg)
        warnungen() << text;
}

} // namespace

// Compares the launcher's list of ways with what its procedures really do. Each class of a way is
// replaced by a form that offers all plain names, each procedure is called, and the launcher warns
// when it hands over a name that is not on the way. Those warnings are collected and must be none.
TEST_F(UebergabeTest, EveryNameTheProceduresHandOverIsOnTheirWay)
{
    // every class of every way, with the plain values of all its ways
    QHash<QString, QStringList> werte;
    for (const TUebergabeWeg& w : _Formularstarter_Wege()) {
        ASSERT_FALSE(w.Klasse.isEmpty()) << w.Aufrufer.toStdString();
        if (w.Modul) {
            Formularregister().modulRegistrieren<T_dataTestJede>(w.Klasse);
            continue;
        }
        // Reading the entry creates it, so a class whose ways hand over routines only, or nothing
        // at all, still gets registered. A class with several ways collects the names of all of
        // them.
        QStringList& namen = werte[w.Klasse];
        for (const QString& n : w.Namen)
            if (!n.contains(QLatin1Char('(')))
                namen << n;
    }
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        // The factory captures its own copy of the names, because it is called long after this
        // turn of the loop has ended.
        const QStringList namen = it.value();
        Formularregister().registrieren(it.key(), [namen](QWidget* o) -> Form* {
            return mv::vcl::createForm<TFTestJede>(o, namen);
        });
    }
    // The modules are created before the first call, since procedures such as _Disposition_Oeffnen
    // ask one for data. The main window is their owner.
    for (const QString& m : Formularregister().modulNamen())
        Formularregister().modulErzeugen(m, m_haupt);
    // a dialog closes with OK after filling its fields; "0" for the outcome
    // of the quantity dialog and nothing for the cancel flag take the longest path
    Form::setModalDriver([](Form& d) {
        // Works for whichever dialog is open: each field gets "1", which reads as a text and as a
        // number alike, except for the two fields whose value steers the launcher.
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            e->setText(e->objectName() == QLatin1String("Ergebnis")  ? QStringLiteral("0")
                       : e->objectName() == QLatin1String("Abbruch") ? QString()
                                                                     : QStringLiteral("1"));
        d.setModalResult(mv::vcl::mrOk);
    });

    warnungen().clear();
    // The former handler is kept so that it can be put back right after the calls.
    const QtMessageHandler vorher = qInstallMessageHandler(warnungMerken);
    // Outputs shared by all calls below, which take them by reference and may overwrite them.
    int nr = 1;
    QString text = QStringLiteral("1"), text2, text3;
    double x = 1, y = 1, z = 1.5;
    QDateTime datum;
    QVariantMap angebot;
    QStringList liste;
    Form* formular = nullptr;
    // The list is kept by hand and nothing compares it with the ways, so a new launcher procedure
    // has to be added here to be checked. A procedure whose arguments select different branches
    // stands here more than once, such as _Angebotsuebersicht_Oeffnen with 0 and with 1, so that
    // the names of each branch are handed over.
    const std::function<void()> aufrufe[] = {
        [] { _Auftrag_Oeffnen(1); },
        [] { _Auftrag_Oeffnen_Text(QStringLiteral("1")); },
        [] { _Angebot_Oeffnen(1); },
        [] { _Rechnung_Oeffnen(1); },
        [] { _Kunde_Oeffnen(1); },
        [] { _Kunde_Oeffnen_Text(QStringLiteral("1")); },
        [] { _Kunde_Oeffnen_Mit_Owner(nullptr, QStringLiteral("1")); },
        [] { _Artikel_Oeffnen(QStringLiteral("A"), 1, 1); },
        [] { _Material_Oeffnen(1); },
        [] { _Material_Oeffnen_Text(QStringLiteral("1")); },
        [] { _Lieferant_Oeffnen(QStringLiteral("1")); },
        [] { _Lieferschein_Oeffnen(1); },
        [] { _Lagerauftrag_Oeffnen(1); },
        [] { _Personal_Oeffnen(1); },
        [] { _Kostenstelle_Oeffnen(1); },
        [] { _TopsAuftrag_Oeffnen(1); },
        [] { _VkArtikel_Oeffnen(QStringLiteral("1")); },
        [] { _Lager_Oeffnen(QStringLiteral("T"), QStringLiteral("M")); },
        [] { _Bestellung_Oeffnen(1); },
        [] { _Kundenauftraege_In_Fertigung_Oeffnen(QStringLiteral("A")); },
        [] { _Auftrag_Teilestatus_Oeffnen(1, 1); },
        [] { _Disposition_Oeffnen(1, 1, 1, true, false); },
        [] { _Disposition_Oeffnen(1, 1, 1, true, true); },
        [] { _Zolltarifnummern_Oeffnen(nullptr, true); },
        [] { _Zolltarifnummern_Warengruppen_Oeffnen(nullptr, true); },
        [] { _Kostenstellen_Oeffnen(nullptr, true); },
        [] { _Systemeinstellungen_Oeffnen(nullptr, true); },
        [] { _QS_Berichte_Oeffnen(nullptr, true); },
        [&] { _QS_Berichte_Uebersicht_Oeffnen(nullptr, true, formular); },
        [] { _QS_Bericht_Oeffnen(1); },
        [] { _Ladungstraeger_Oeffnen(); },
        [] { _EDI_Gesamtansicht_Oeffnen(nullptr, QStringLiteral("E")); },
        [] { _EDI_Ladungstraeger_Zuordnung_Oeffnen(QStringLiteral("A"), QStringLiteral("K"), 1); },
        [] { _Reservierungen_Oeffnen(QStringLiteral("S"), 1, 1, QStringLiteral("T"), 1, 1); },
        [] { _Reservierungen_Oeffnen(QStringLiteral("S"), 0, 0, QString(), 0, 0); },
        [] { _Angebotsuebersicht_Oeffnen(0); },
        [] { _Angebotsuebersicht_Oeffnen(1); },
        [] { _Fertigungsuebersicht_Oeffnen(1); },
        [] { _ForeCast_Stamm_Oeffnen(QStringLiteral("A")); },
        [] { _Bestelluebersicht_Oeffnen(QStringLiteral("T")); },
        [] { _Anforderungen_Oeffnen(QStringLiteral("T"), 1); },
        [] { _Umsatzauswertung_Oeffnen(QStringLiteral("a"), QStringLiteral("b"), 1); },
        [] { _Nachkalkulation_Auftrag_Oeffnen(1, 1, QStringLiteral("A")); },
        [] { _Nachkalkulation_Oeffnen(QString()); },
        [] { _Lageruebersicht_Oeffnen(QStringLiteral("M"), 1, 1); },
        [] { _Auftragsuebersicht_Kunde_Oeffnen(QStringLiteral("1")); },
        [] { _GeoDatei_Anzeigen(QStringLiteral("/tmp/x.geo"), QStringLiteral("A")); },
        [] { _Personalliste_Oeffnen(nullptr, true, 1); },
        [&] { _Personalliste_Auswahl(nullptr, true, 1, nr); },
        [&] { _Kostenstellenliste_Oeffnen(nullptr, true, 1, nr, text); },
        [&] { _Auftragsliste_Oeffnen(nullptr, true, 1, nr); },
        [&] { _Artikelliste_Oeffnen(nullptr, true, 1, text, text2, text3); },
        [] { _Materialliste_Anzeigen(); },
        [&] { _Kundenliste_Auswahl_Name(nr, text); },
        [&] { _Lieferantenliste_Auswahl(nr, text); },
        [&] { _Kostenstellenliste_Auswahl(nr); },
        [&] { _Artikelliste_Auswahl_Daten(text, text2, text3, text); },
        [&] { _Auftragsliste_Auswahl(nr, 1); },
        [&] { _Materialliste_Auswahl_Filter(QStringLiteral("T"), 0, 1, true, true, nr, 0, text, text2, x, y, z); },
        [&] { _VkArtikelliste_Auswahl(nullptr, QStringLiteral("K"), &liste); },
        [&] { _Lagerkategorie_Auswahl(nr, text, text2); },
        [&] { _Lagerort_Auswahl(nr, text); },
        [&] { _Lagertyp_Auswahl(nr, text); },
        [&] { _Angebot_Auswahl(nullptr, angebot, QStringLiteral("K"), 1); },
        [] { _Fremdsprachtext_Uebernehmen(nullptr, true, QStringLiteral("t")); },
        [&] { _Text_Bearbeiten(nullptr, text, text, text, nullptr, 0, nullptr, QString(), text2); },
        [&] { _Text_Bearbeiten(nullptr, text, text, text, nullptr, 1, nullptr, QStringLiteral("F"), text2); },
        [] { _Text_Anzeigen(nullptr, QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("x")); },
        [] { _Materialtext_Bearbeiten(nullptr, QStringLiteral("c"), QStringLiteral("t"), QString(), QStringLiteral("p"),
                                      nullptr, QStringLiteral("F")); },
        [] { _Inventurbuchung_Oeffnen(nullptr, 1, QStringLiteral("T"), QStringLiteral("A"), 1, 1, 1, 1, QString()); },
        [&] { _Versandauftragstyp_Auswahl(nullptr, nr); },
        [&] { _Versandauftrag_Menge_Uebernehmen(nullptr, true, x, 2, y); },
        [&] { _Materialgruppe_Auswahl(nr, text, true); },
        [&] { _Artikelgruppe_Auswahl(nr, text); },
        [&] { _Kostenstellengruppe_Auswahl(nr, text, true); },
        [&] { _Artikelmenge_Eingeben(QStringLiteral("A"), x, datum); },
        [] { _Terminierung_Auftrag_Oeffnen(1, 1); },
        [] { _Ansprechpartner_Bearbeiten(1, 1, QStringLiteral("NAME")); },
    };
    for (const auto& aufruf : aufrufe) {
        // A call may have changed the number or the last quantity. Both are set back so that a
        // procedure starts from the same values wherever it stands in the list.
        nr = 1;
        z = 1.5;
        aufruf();
    }
    // Put back before the checks, so that messages from here on take their usual path again.
    qInstallMessageHandler(vorher);

    // Qt and other code may warn as well; only lines with the launcher's prefix count against the
    // list.
    QStringList ausserhalb;
    for (const QString& w : warnungen())
        if (w.startsWith(QLatin1String("Formularstarter:")))
            ausserhalb << w;
    EXPECT_TRUE(ausserhalb.isEmpty()) << ausserhalb.join(QLatin1Char('\n')).toStdString();
    // every class a procedure made had a way: no class was reported missing
    EXPECT_EQ(m_boxen->count(), 0);

    // These flags and the fourth key are globals that the calls may leave set. The test forms do
    // not take any key, so they are reset by hand for the tests that follow.
    Artikelliste_Erzeugt = Materialliste_Erzeugt = VkArtikelliste_Erzeugt = false;
    Formular_Schluessel_4.clear();
    // freeing a window frees the windows it owns: free only those still alive
    QList<QPointer<Form>> offen;
    // Freeing changes the screen's own list, so a copy is walked. The QPointers turn null when a
    // window disappears together with its owner.
    for (Form* f : mv::vcl::Screen::instance().forms())
        offen << f;
    for (const QPointer<Form>& f : offen)
        if (f && f != m_haupt && !f->isReleased())
            f->free();
    // Must happen before TearDown empties the register, because the modules are found through
    // their registered names.
    for (const QString& m : Formularregister().modulNamen())
        delete Formularregister().modul(m);
}

#include "uebergabe_test.moc"
