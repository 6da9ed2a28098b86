// Modules of other areas reached by name, and the document archive's
// hand-over through the archive's side, against a stand-in for that side
// that notes what it was told.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/data/testing/werterledigt.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/testing/archivuebergabe_attrappe.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

// Shared log that the callbacks from notieren append to. It outlives every fixture, so SetUp
// empties it before each test.
QStringList gesagt;

// a module of another area
class TTestArchiv : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

// the archive's side: notes each hand-over; the scan hand-over answers fenster
void notieren(TArchivuebergabeAttrappe& archiv, const bool& fenster)
{
    archiv.Scan = [&fenster](int gruppe, const QString& datum, const QString& nr, const QString& text,
                             const QList<TArchivIndexZeile>& zeilen) {
        gesagt << QStringLiteral("Scan %1|%2|%3|%4").arg(gruppe).arg(datum, nr, text);
        // Rows follow their header line in the order received, so a comparison of the log also
        // checks their order.
        for (const TArchivIndexZeile& z : zeilen)
            gesagt << TArchivuebergabeAttrappe::Zeile(z);
        return fenster;
    };
    archiv.Ablage = [](const QString& ticket, const QString& datei, int klasse, const QString& satz, int gruppe,
                       const QString& felder, const QString& werte) {
        // Two strings in one arg call fill %1 and %2 in a single pass; each later call takes the
        // lowest marker still left, so the order of the calls must follow the format.
        gesagt << QStringLiteral("Ablage %1|%2|%3|%4|%5|%6|%7").arg(ticket, datei).arg(klasse).arg(satz).arg(gruppe).arg(felder, werte);
    };
}

// notes the key handed over when it is created
QString uebergabe;
class TFTestZiel : public mv::vcl::Form {
    Q_OBJECT
public:
    // Copies the global at construction time. A later clearing of uebergabe does not touch
    // gesehen, which lets a test see what was handed over while the window was being made.
    explicit TFTestZiel(QWidget* owner) : mv::vcl::Form(owner), gesehen(uebergabe) {}
    QString gesehen;
};

class Archivuebergabe : public ::testing::Test {
protected:
    void SetUp() override { gesagt.clear(); }
    void TearDown() override
    {
        // Windows and modules sit in a program-wide register, so whatever a test leaves there
        // would reach the next one. Each object is fetched by name and released before its entry
        // is removed, because the name is the way to find it.
        _Archivuebergabe_Setzen(nullptr);
        if (auto* f = Formularregister().letzteInstanz(QStringLiteral("TFTestZiel")))
            f->free();
        Formularregister().entfernen(QStringLiteral("TFTestZiel"));
        for (const char* m : {"TDM_DMS", "TDM_ExtendedSideBar", "TDM_Gesetzt"}) {
            delete Formularregister().modul(QLatin1String(m));
            Formularregister().modulEntfernen(QLatin1String(m));
        }
    }
    // Collects the message boxes of the whole test. Its count runs on across the steps, so an
    // unchanged number later on means that no further box appeared.
    mv::vcl::ScriptedMessages m_boxen;
};

} // namespace

TEST_F(Archivuebergabe, AnAreasModulIsCreatedOnceAndNoneWhileNoSubsystemOffersIt)
{
    // Both lookups yield null for an unknown module, yet together they raise exactly one box.
    EXPECT_EQ(_Bereichsmodul(QStringLiteral("TDM_DMS")), nullptr);
    EXPECT_EQ(_Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_DMS")), nullptr);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Der Programmteil „TDM_DMS“ ist in diesem Programm nicht enthalten."));

    Formularregister().modulRegistrieren<TTestArchiv>(QStringLiteral("TDM_DMS"));
    QObject* m = _Bereichsmodul(QStringLiteral("TDM_DMS"));
    ASSERT_NE(m, nullptr);
    // The second lookup must return the same object, not a fresh one; the command variant shares
    // it too.
    EXPECT_EQ(_Bereichsmodul(QStringLiteral("TDM_DMS")), m);
    EXPECT_EQ(_Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_DMS")), m);
    // a module the program block made itself, without a registration
    auto* gesetzt = new QObject;
    // This object has no parent; TearDown deletes it through its name, which is why TDM_Gesetzt is
    // in the list there.
    Formularregister().modulSetzen(QStringLiteral("TDM_Gesetzt"), gesetzt);
    EXPECT_EQ(_Bereichsmodul(QStringLiteral("TDM_Gesetzt")), gesetzt);
    // Still the one box from the beginning: lookups that succeed say nothing.
    EXPECT_EQ(m_boxen.count(), 1);
}

TEST_F(Archivuebergabe, AWindowOfAnotherAreaIsShownWithItsKeyHandedOverOnlyWhileItIsCreated)
{
    // Starts with a leftover value to show that even a failed opening leaves the string empty,
    // holding neither "alt" nor "4711".
    uebergabe = QStringLiteral("alt");
    EXPECT_EQ(_Bereichsfenster_Zeigen(QStringLiteral("TFTestZiel"), uebergabe, QStringLiteral("4711")), nullptr);
    EXPECT_TRUE(uebergabe.isEmpty());
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Das Fenster „TFTestZiel“ ist in diesem Programm nicht enthalten."));
    // Asking for an unknown window raises a box of its own, so the count goes from 1 to 2.
    EXPECT_FALSE(_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFTestZiel")));
    EXPECT_EQ(m_boxen.count(), 2);

    Formularregister().registrieren<TFTestZiel>(QStringLiteral("TFTestZiel"));
    EXPECT_TRUE(_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFTestZiel")));
    auto* f = qobject_cast<TFTestZiel*>(_Bereichsfenster_Zeigen(QStringLiteral("TFTestZiel"), uebergabe,
                                                                QStringLiteral("4711")));
    ASSERT_NE(f, nullptr);
    // The window saw "4711" in its constructor although uebergabe is empty again by now, so the
    // key was set before creation and cleared before the call returned.
    EXPECT_EQ(f->gesehen, QStringLiteral("4711"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(uebergabe.isEmpty());
    EXPECT_EQ(m_boxen.count(), 2);
}

TEST_F(Archivuebergabe, APrintedDocumentIsFiledWithItsIndexOnlyWhenThereIsAnArchive)
{
    // With no archive set, filing counts as done: the result is true, nothing is noted and no box
    // appears.
    EXPECT_TRUE(_Archiv_Nach_Ablage(QStringLiteral("T-1"), QStringLiteral("/tmp/a.pdf"), 3, QStringLiteral("4711"), 88,
                        QStringLiteral("A;B"), QStringLiteral("1;2")));
    EXPECT_TRUE(gesagt.isEmpty());
    EXPECT_EQ(m_boxen.count(), 0);

    const bool fenster = true;
    TArchivuebergabeAttrappe archiv;
    notieren(archiv, fenster);
    EXPECT_TRUE(mv::testing::erledigt(_Archiv_Nach_Ablage(QStringLiteral("T-1"), QStringLiteral("/tmp/a.pdf"), 3,
                                                          QStringLiteral("4711"), 88, QStringLiteral("A;B"),
                                                          QStringLiteral("1;2"))));
    EXPECT_EQ(gesagt, QStringList{QStringLiteral("Ablage T-1|/tmp/a.pdf|3|4711|88|A;B|1;2")});
    EXPECT_EQ(m_boxen.count(), 0);

    // the archive's refusal comes back to the window, no box of its own
    archiv.AblageAntwort = TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei ist nicht lesbar."));
    const TErgebnis<> r = _Archiv_Nach_Ablage(QStringLiteral("T-2"), QStringLiteral("/tmp/b.pdf"), 3, QString(), 0,
                                              QString(), QString());
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Die Datei ist nicht lesbar."));
    EXPECT_EQ(m_boxen.count(), 0);
}

TEST_F(Archivuebergabe, TheScanHandOverGoesToTheArchiveWithTheRowsOrNamesTheMissingModule)
{
    QList<TArchivIndexZeile> zeilen;
    zeilen << TArchivIndexZeile{QStringLiteral("K"), true, true, 0, QStringLiteral("Kopf"),
                                {{QStringLiteral("NR"), QStringLiteral("7")}, {QStringLiteral("DATUM"), QStringLiteral("01.02.2026")}}};
    // NurLesen and Paare keep their defaults here. The expected line "Index P|0|1|2|Position|"
    // shows them: read-only is 1, and nothing follows the last bar because there are no pairs.
    TArchivIndexZeile p;
    p.Art = QStringLiteral("P");
    p.Vorgewaehlt = false;
    p.Position = 2;
    p.Name = QStringLiteral("Position");
    zeilen << p;
    // Takes the rows by reference and varies only the group, so every call hands over the same
    // document.
    const auto uebergeben = [&](int gruppe) {
        return _Archiv_Scan_Uebergabe(gruppe, QStringLiteral("01.02.2026"), QStringLiteral("7"), QStringLiteral("Beleg 7"),
                                      zeilen);
    };

    // no archive: the fault is named
    EXPECT_FALSE(uebergeben(5));
    EXPECT_TRUE(m_boxen.contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_ExtendedSideBar"))));
    EXPECT_TRUE(gesagt.isEmpty());

    // the archive's answer is the hand-over's
    m_boxen.clear();
    // Declared before archiv so that it is destroyed after it, as the callback keeps a reference
    // to it. It is not const because the loop below switches it.
    bool fenster = false;
    TArchivuebergabeAttrappe archiv;
    notieren(archiv, fenster);
    // Both answers are tried, since a hand-over that returned a fixed value would pass with just
    // one of them.
    for (const bool antwort : {false, true}) {
        // Without this the second round would compare six lines against the expected three.
        gesagt.clear();
        fenster = antwort;
        EXPECT_EQ(uebergeben(5), antwort);
        EXPECT_EQ(gesagt, (QStringList{QStringLiteral("Scan 5|01.02.2026|7|Beleg 7"),
                                       QStringLiteral("Index K|1|1|0|Kopf|NR=7,DATUM=01.02.2026"),
                                       QStringLiteral("Index P|0|1|2|Position|")}))
            << gesagt.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(m_boxen.count(), 0);
}

#include "archivuebergabe_test.moc"
