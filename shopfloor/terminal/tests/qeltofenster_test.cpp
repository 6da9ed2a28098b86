// The Qelto terminal offscreen: an operation code opens production with its
// order, "keine" ends it through the quantity dialog with one booked row and
// the person kept; a full work centre refuses another person.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/forms/auswahl.h"
#include "core/data/testing/stammdatentest.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"
#include "shopfloor/terminal/fkostenstellenzeit2.h"
#include "shopfloor/terminal/fzeitverbrauch2.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

namespace {

// the personnel and work-centre lists as F8 opens them: the driver picks
// stands for a picker: hands back the row the user took over, its number
// under the picker's key column
class TQeltoListe : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // One row and no more comes back, so zeile has to be filled before the form ends with mrOk.
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    // Each list names the column its number is handed back under, so the driver can fill either
    // one through this base class.
    virtual QString schluessel() const = 0;
    QVariantMap zeile;
};

class TQeltoKostlist : public TQeltoListe {
    Q_OBJECT
public:
    using TQeltoListe::TQeltoListe;
    QString schluessel() const override { return QStringLiteral("KOSTENSTNR"); }
};

class TQeltoPersList : public TQeltoListe {
    Q_OBJECT
public:
    using TQeltoListe::TQeltoListe;
    QString schluessel() const override { return QStringLiteral("PERSNR"); }
};

// One driver answers the modal forms that the terminal opens: notices are read and closed, lists
// get m_auswahl, the quantity dialog gets fixed values.
class QeltoFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        // With ANZAHL_BELEGUNGEN_PERSONEN at 1 a single running row fills work centre 300, and the
        // refusal later quotes this 1.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, ANZAHL_BELEGUNGEN_PERSONEN) "
                            "values (300, 'Laser', 60, 0, 1)"));
        for (int i = 5; i <= 6; ++i)
            exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (%1, %1, 'Person %1')").arg(i));
        // The leading numbers are what the tests scan as state: 1 opens a row, 9 with its "keine"
        // ends it.
        const char* arten[] = {"1, 'Produktion', 'Produktion', 'N'", "3, 'Warten', 'Standzeit', 'J'",
                               "9, 'abmelden', 'keine', 'N'"};
        for (const char* a : arten)
            exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART, DEFAULT_STANDZEIT) values (")
                 + QString::fromUtf8(a) + QLatin1Char(')'));
        // TEILEID 345 ties order 55/2 to the operation below.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, MENGE, TEILEID) values "
                            "(1, 55, 2, 'HALTER', 'Halter', 20, 345)"));
        // Scanning "N1234" finds this row by its NUMMER and gets work centre 300 and, through
        // TEILEID 345, order 55/2.
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (1234, 345, 1, 300, "
                            "0, 60)"));
        m_treiber = std::make_unique<mv::vcl::ModalTreiber>([this](mv::vcl::Form& f) {
            if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&f)) {
                m_notizen << h->Memo1->toPlainText();
            } else if (auto* l = qobject_cast<TQeltoListe*>(&f)) {
                // With nothing to pick the list gets no mrOk and falls through to f.close(), like
                // a user who leaves it.
                if (!m_auswahl.isEmpty()) {
                    l->zeile = {{l->schluessel(), m_auswahl.toInt()}};
                    f.setModalResult(mv::vcl::mrOk);
                    return;
                }
            } else if (auto* d = qobject_cast<TfZeitVerbrauch2*>(&f)) {
                // These values come back in ZEIT as 42/4/1 and have to be in the fields before the
                // click books them.
                d->edIstZeit->setText(QStringLiteral("42"));
                d->edMenge->setText(QStringLiteral("4"));
                d->edAusschuss->setText(QStringLiteral("1"));
                d->btnVerbuchen->click();
                return;
            }
            f.close();
        });
        m_fenster = mv::vcl::createForm<TfKostenstellenZeit2>(nullptr);
        m_fenster->show();
    }
    void TearDown() override
    {
        // The window goes first, while driver, process control and database are still there for
        // whatever closing it sets off.
        m_fenster->close();
        delete m_fenster;
        m_treiber.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        StammdatenTest::TearDown();
    }
    // The key clicks do not leave the field, so the handler for leaving it is called directly.
    // Modal forms it opens are answered before it returns. The field is cleared first because
    // keyClicks adds to text already there.
    void scannen(QLineEdit* feld, const char* text, void (TfKostenstellenZeit2::*verlassen)())
    {
        feld->clear();
        feld->setFocus();
        QTest::keyClicks(feld, QString::fromUtf8(text));
        (m_fenster->*verlassen)();
    }
    std::unique_ptr<mv::vcl::ModalTreiber> m_treiber;
    TfKostenstellenZeit2* m_fenster = nullptr;
    // Notices pile up over a test, so the checks look at last().
    QStringList m_notizen;
    QString m_auswahl;
};

TEST_F(QeltoFenster, OperationOpenedAndEnded)
{
    EXPECT_EQ(m_fenster->className(), QStringLiteral("TfKostenstellenZeit2"));
    scannen(m_fenster->edPersonalNr, "5", &TfKostenstellenZeit2::_Personal_Pruefen);
    EXPECT_EQ(m_fenster->edName->text(), QStringLiteral("Person 5"));
    scannen(m_fenster->edKostenstelle, "N1234", &TfKostenstellenZeit2::_Kostenstelle_Eingegeben);
    EXPECT_EQ(m_fenster->edKostenstelle->text(), QStringLiteral("300"));
    EXPECT_EQ(m_fenster->edAuftragID->text(), QStringLiteral("345"));
    EXPECT_TRUE(m_fenster->edAuftragdaten->text().startsWith(QStringLiteral("55/2")));
    scannen(m_fenster->edZustand, "1", &TfKostenstellenZeit2::_Zustand_Eingegeben);
    ASSERT_FALSE(m_notizen.isEmpty());
    EXPECT_EQ(m_notizen.last(), QStringLiteral("ein neuer Zeitsatz wurde eröffnet."));
    // Joining the columns checks the whole row in one comparison; a null in one of them makes the
    // joined value null and fails it too.
    EXPECT_EQ(scalar(QStringLiteral("select KOSTNR || ':' || PERSONALNR || ':' || AUFTRAGID || ':' || KOSTRESNUMMER || ':' "
                                    "|| AUFTRAGART from KOSTZEIT"))
                  .toString(),
              QStringLiteral("300:5:345:1234:F"));
    // the person stays for the next work centre
    EXPECT_EQ(m_fenster->edName->text(), QStringLiteral("Person 5"));
    EXPECT_TRUE(m_fenster->edKostenstelle->text().isEmpty());

    // another person on the full work centre: the capacity box
    {
        mv::vcl::ScriptedMessages boxen;
        scannen(m_fenster->edPersonalNr, "6", &TfKostenstellenZeit2::_Personal_Pruefen);
        scannen(m_fenster->edKostenstelle, "300", &TfKostenstellenZeit2::_Kostenstelle_Eingegeben);
        EXPECT_TRUE(boxen.contains(QStringLiteral("Auf der Kostenstellen können nur 1 Personen gleichzeitig arbeiten.")));
    }

    // "keine" ends it with the dialog's minutes and quantities
    scannen(m_fenster->edPersonalNr, "5", &TfKostenstellenZeit2::_Personal_Pruefen);
    // Person 5 at work centre 300 finds the row opened above, which state 9 needs to have
    // something to end.
    scannen(m_fenster->edKostenstelle, "300", &TfKostenstellenZeit2::_Kostenstelle_Eingegeben);
    EXPECT_TRUE(m_fenster->Laufender_ZeitSatz.Gefunden);
    scannen(m_fenster->edZustand, "9", &TfKostenstellenZeit2::_Zustand_Eingegeben);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Zeitsatz wurde verbucht."));
    // KOSTZEIT holds the running rows: booking removes the row there and leaves its result in
    // ZEIT.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KOSTZEIT")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || "
                                    "cast(AUSSCHUSS_MENGE as integer) || '/' || AUFTRNR || '/' || KOSTRESNR from ZEIT"))
                  .toString(),
              QStringLiteral("42/4/1/55/1234"));
    // "keine" again: nothing runs any more
    {
        mv::vcl::ScriptedMessages boxen;
        // Person 5 is not scanned again, as the booking kept the person in the window.
        scannen(m_fenster->edKostenstelle, "300", &TfKostenstellenZeit2::_Kostenstelle_Eingegeben);
        scannen(m_fenster->edZustand, "9", &TfKostenstellenZeit2::_Zustand_Eingegeben);
        EXPECT_TRUE(boxen.contains(QStringLiteral("Es wurde kein laufender Zeitsatz gefunden !")));
    }
    // The second "keine" added no row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 1);
}

// F8 in the personnel field puts the picked number (nothing picked: 0),
// in the work-centre field the picked work centre.
TEST_F(QeltoFenster, F8PicksFromTheLists)
{
    // F8 opens the lists by these names, so the test forms stand in under them.
    Formularregister().registrieren<TQeltoPersList>(QStringLiteral("TFPersList"));
    Formularregister().registrieren<TQeltoKostlist>(QStringLiteral("TFKostlist"));
    struct Fall {
        QLineEdit* feld;
        const char* auswahl;
        const char* text;
    };
    // An empty choice ends the list without mrOk, and the cleared personnel field then shows 0
    // instead of staying empty.
    for (const Fall& f : {Fall{m_fenster->edPersonalNr, "6", "6"}, Fall{m_fenster->edPersonalNr, "", "0"},
                          Fall{m_fenster->edKostenstelle, "300", "300"}}) {
        SCOPED_TRACE(f.text);
        m_auswahl = QLatin1String(f.auswahl);
        f.feld->clear();
        f.feld->setFocus();
        QTest::keyClick(f.feld, Qt::Key_F8);
        EXPECT_EQ(f.feld->text(), QLatin1String(f.text));
    }
    // The register is reached through a global function and not owned by the fixture, so the test
    // takes its own entries out again.
    Formularregister().entfernen(QStringLiteral("TFPersList"));
    Formularregister().entfernen(QStringLiteral("TFKostlist"));
}

} // namespace

#include "qeltofenster_test.moc"
