// The Lunsk and Ostrimo terminals offscreen. Lunsk: a work-centre code with its order ID starts
// an occupation through the start dialog, "E" and the order ID end it with
// time and quantity, the state way books an idle stretch, an order ID
// without command beside a running occupation is refused. Ostrimo: an
// operation number started and ended, an overhead work centre's time typed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/data/testing/stammdatentest.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/terminal/barcodeterminalfenster.h"
#include "shopfloor/terminal/fzeiteingabe5.h"
#include "shopfloor/terminal/fzeiteingabeta.h"
#include "shopfloor/terminal/fzeitstarten.h"
#include "shopfloor/terminal/fzeitverbrauch.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "stock/daten/datalager.h"
#include "core/schnittstellen/schnittstellen.h"

// stock's side of the interface the bookings reach it through
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

void Formulare_Zeitterminal_Registrieren(TFormularRegister& r);

namespace {

// calls back for every widget that is shown while it lives
class Beobachter : public QObject {
public:
    explicit Beobachter(std::function<void(QWidget*)> gezeigt) : m_gezeigt(std::move(gezeigt))
    {
        qApp->installEventFilter(this);
    }
    ~Beobachter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType())
            m_gezeigt(static_cast<QWidget*>(o));
        return false;
    }

private:
    std::function<void(QWidget*)> m_gezeigt;
};

class LunskFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Schnittstellen_Lager_Registrieren(Formularregister());
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, ANZAHL_BELEGUNGEN_PERSONEN) "
                            "values (12, 'Laser', 60, 50, 1)"));
        for (int i = 1; i <= 2; ++i)
            exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (%1, %1, 'Person %1')").arg(i));
        const char* arten[] = {"1, 'Produktion', 'Produktion', 'N'", "2, 'Rüsten', 'Rüsten', 'N'",
                               "5, 'Auftrag beendet', 'Standzeit', 'J'", "6, 'Warten', 'Standzeit', 'N'",
                               "9, 'abmelden', 'keine', 'N'"};
        for (const char* a : arten)
            exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART, DEFAULT_STANDZEIT) values (")
                 + QString::fromUtf8(a) + QLatin1Char(')'));
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, MENGE, TEILEID) values "
                            "(1, 55, 2, 'HALTER', 'Halter', 20, 345)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (4711, 345, 1, 12, "
                            "0, 60)"));
        // every notice is noted; the time dialogs are answered as the test says
        m_treiber = std::make_unique<mv::vcl::ModalTreiber>([this](mv::vcl::Form& f) {
            if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&f)) {
                m_notizen << h->Memo1->toPlainText();
            } else if (auto* s = qobject_cast<TfZeit_starten*>(&f)) {
                s->btnVerbuchen->click();
                return;
            } else if (auto* e = qobject_cast<TFZeiteingabe5*>(&f)) {
                m_vorschlag = e->edFertigZeit->text();
                e->edFertigZeit->setText(m_minuten);
                e->edMenge->setText(QStringLiteral("3"));
                e->btnVerbuchen->click();
                return;
            } else if (auto* t = qobject_cast<TfZeiteingabe_TA*>(&f)) {
                m_topszeilen = t->gridTopsAufpos->rowCount();
                t->gridTopsAufpos->setCurrentCell(1, 0);
                m_topsauftrag = t->lbAuftrag->text();
                t->edFertigZeit->setText(QStringLiteral("45"));
                t->edRuestzeit->setText(QStringLiteral("5"));
                t->edMenge->setText(QStringLiteral("35"));
                t->edHalle->setText(QStringLiteral("H2"));
                t->edFach->setText(QStringLiteral("4"));
                t->btnVerbuchen->click();
                return;
            } else if (auto* v = qobject_cast<TZeitVerbrauchBasis*>(&f)) {
                v->edIstZeit->setText(m_minuten);
                v->edMenge->setText(QStringLiteral("7"));
                if (m_endeAbbrechen == Abbruch::Escape)
                    QTest::keyClick(v->edMenge, Qt::Key_Escape);
                if (m_endeAbbrechen != Abbruch::Nein) {
                    if (f.isVisible())
                        f.close();
                    return;
                }
                v->btnVerbuchen->click();
                return;
            }
            f.close();
        });
        m_fenster = mv::vcl::createForm<TfKostenstellenZeit>(nullptr);
        m_fenster->show();
    }
    void TearDown() override
    {
        m_fenster->close();
        delete m_fenster;
        m_treiber.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    void scannen(QLineEdit* feld, const char* text, void (TBarcodeTerminalFenster::*verlassen)())
    {
        feld->clear();
        feld->setFocus();
        QTest::keyClicks(feld, QString::fromUtf8(text));
        (m_fenster->*verlassen)();
    }
    // a command letter typed into the work-centre field
    void befehl(const char* c)
    {
        m_fenster->edKostenstelle->setFocus();
        QTest::keyClicks(m_fenster->edKostenstelle, QLatin1String(c));
    }
    QString belegungen()
    {
        return scalar(QStringLiteral("select list(KOSTNR || ':' || PERSONALNR || ':' || BELEGUNGSART || ':' || "
                                     "coalesce(AUFTRAGID, 0) || ':' || AUFTRAGART, ' ') from (select * from KOSTZEIT order "
                                     "by NUMMER)"))
            .toString();
    }

    std::unique_ptr<mv::vcl::ModalTreiber> m_treiber;
    TBarcodeTerminalFenster* m_fenster = nullptr;
    QStringList m_notizen;
    QString m_minuten = QStringLiteral("30");
    QString m_vorschlag;
    // how the end-of-run dialog is left: booked, Escape, its window button
    enum class Abbruch { Nein, Escape, Schliessen } m_endeAbbrechen = Abbruch::Nein;
    int m_topszeilen = -1;
    QString m_topsauftrag;
};

TEST_F(LunskFenster, AnOrderStartedAndEnded)
{
    EXPECT_EQ(m_fenster->className(), QStringLiteral("TfKostenstellenZeit"));
    EXPECT_EQ(m_fenster->edPersonalNr->echoMode(), QLineEdit::Password);
    // "F", then "12A345": work centre 12, part 345 with its operation there
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    EXPECT_EQ(m_fenster->edName->text(), QStringLiteral("Person 1"));
    m_fenster->edKostenstelle->setFocus();
    QTest::keyClicks(m_fenster->edKostenstelle, QStringLiteral("F"));
    EXPECT_EQ(m_fenster->edZustand->text(), QStringLiteral("1"));
    EXPECT_EQ(m_fenster->Letzter_Befehl, QStringLiteral("F"));
    scannen(m_fenster->edKostenstelle, "12A345", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:1:345:K"));
    EXPECT_EQ(scalar(QStringLiteral("select KOSTRESNUMMER from KOSTZEIT")).toInt(), 4711);
    ASSERT_FALSE(m_notizen.isEmpty());
    EXPECT_EQ(m_notizen.last(), QStringLiteral("neuer Zeitsatz wurde eröffnet."));
    EXPECT_TRUE(m_fenster->edPersonalNr->text().isEmpty());

    // without a command the same order is refused beside the running one
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    scannen(m_fenster->edKostenstelle, "12A345", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Auftrag kann nicht gebucht werden."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 0);

    // "E" ends it: 30 minutes and 7 pieces, the occupation removed
    m_fenster->_Alles_Zuruecksetzen();
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    m_fenster->edKostenstelle->setFocus();
    QTest::keyClicks(m_fenster->edKostenstelle, QStringLiteral("E"));
    scannen(m_fenster->edKostenstelle, "12A345", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Zeit und Menge wurden verbucht."));
    EXPECT_EQ(belegungen(), QString());
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || "
                                    "KOSTRESNR || '/' || ZEITART from ZEIT"))
                  .toString(),
              QStringLiteral("30/7/4711/4"));
}

// While an end is booked the terminal shows "Daten werden verbucht ...." in
// the tool-tip colour without waiting for it (the notice of time 0); the
// notice is gone once the booking has returned.
TEST_F(LunskFenster, TheWaitingNoticeStandsWhileTheEndIsBooked)
{
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    befehl("F");
    scannen(m_fenster->edKostenstelle, "12A345", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    ASSERT_EQ(belegungen(), QStringLiteral("12:1:1:345:K"));
    // every notice shown without the modal driver, with the booked rows when
    // it appeared and when it went
    QStringList offen;
    Beobachter beobachter([&](QWidget* w) {
        auto* h = qobject_cast<TfHinweisZeiterfassung*>(w);
        if (!h || h->isModal())
            return;
        const QString eintrag = h->Memo1->toPlainText() + QLatin1Char('|') + h->Memo1->styleSheet() + QLatin1Char('|')
                                + scalar(QStringLiteral("select count(*) from ZEIT")).toString();
        QObject::connect(h, &QObject::destroyed, [&, eintrag] {
            offen << eintrag + QLatin1Char('|') + scalar(QStringLiteral("select count(*) from ZEIT")).toString();
        });
    });
    m_fenster->_Alles_Zuruecksetzen();
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    befehl("E");
    scannen(m_fenster->edKostenstelle, "12A345", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Zeit und Menge wurden verbucht."));
    // shown before the time was written, gone once it was
    EXPECT_EQ(offen, QStringList{QStringLiteral("Daten werden verbucht ....|background-color: #ffffe1;|0|1")});
    EXPECT_FALSE(m_notizen.contains(QStringLiteral("Daten werden verbucht ....")));
}

// The end of a run left in its dialog with Escape or by the window's button
// books nothing: the occupation keeps running, no time is written, the
// quantity field stays as it was.
TEST_F(LunskFenster, AnEndLeftInItsDialogBooksNothing)
{
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    befehl("F");
    scannen(m_fenster->edKostenstelle, "12A345", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    ASSERT_EQ(belegungen(), QStringLiteral("12:1:1:345:K"));
    for (const Abbruch art : {Abbruch::Escape, Abbruch::Schliessen}) {
        m_endeAbbrechen = art;
        m_fenster->_Alles_Zuruecksetzen();
        scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
        befehl("E");
        scannen(m_fenster->edKostenstelle, "12A345", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
        EXPECT_EQ(belegungen(), QStringLiteral("12:1:1:345:K")) << int(art);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 0) << int(art);
        EXPECT_NE(m_fenster->edMenge->text(), QStringLiteral("7")) << int(art);
    }
}

// "E" and a nesting job's code: minutes, set-up and total quantity typed
// for the job, the location stored with the chosen position; the job's own
// record and each position with its share (30 % and, for 0, all)
TEST_F(LunskFenster, ANestingJobEnteredByHand)
{
    exec(QStringLiteral("insert into TOPSAUFKOPF (AUFTRAGNR) values (88)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, PRODUKTIONSBEMERKUNG) values (1, 900, "
                        "1, 'A', 'Halle 1')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, PRODUKTIONSBEMERKUNG) values (2, 901, "
                        "3, 'A', 'Halle 1')"));
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, AUFTRAGNR, AUFPOS, KOSTENSTELLE, "
                        "TEILENR, TEILEMENGE, ZEITANTEIL) values (1, 88, 1, 900, 1, 12, 'WINKEL', 20, 30)"));
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, AUFTRAGNR, AUFPOS, KOSTENSTELLE, "
                        "TEILENR, TEILEMENGE, ZEITANTEIL) values (2, 88, 2, 901, 3, 12, 'LASCHE', 15, 0)"));
    // an unknown job is refused
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    befehl("E");
    scannen(m_fenster->edKostenstelle, "12T89", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    ASSERT_FALSE(m_notizen.isEmpty());
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Auftrag-ID ist falsch !!"));
    EXPECT_EQ(m_topszeilen, -1);

    m_fenster->_Alles_Zuruecksetzen();
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    befehl("E");
    scannen(m_fenster->edKostenstelle, "12T88", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_topszeilen, 2);
    EXPECT_EQ(m_topsauftrag, QStringLiteral("901-3"));
    EXPECT_TRUE(m_notizen.last().startsWith(QStringLiteral("Menge u. Zeit wurden verbucht.")));
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFTRAG_ART || '/' || AUFTRNR || '/' || AUFTRPOS || '/' || "
                                    "cast(MENGE as integer) || '/' || cast(FERTIGZEIT as integer) || '/' || "
                                    "cast(RUESTZEIT as integer), ' ') from (select * from ZEIT order by ZEITNR)"))
                  .toString(),
              QStringLiteral("T/88/0/35/0/0 A/900/1/20/14/2 A/901/3/15/45/5"));
    EXPECT_EQ(scalar(QStringLiteral("select list(PRODUKTIONSBEMERKUNG, '|') from (select * from AUFPOS order by NUMMER)"))
                  .toString(),
              QStringLiteral("Halle 1|Halle 1\nH2,4"));
}

// the state way: an idle occupation goes to another idle state, its stretch
// priced; "keine" ends it
TEST_F(LunskFenster, IdleToIdleByState)
{
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART) values "
                        "(1, 12, 12, 1, current_timestamp, 6)"));
    m_minuten = QStringLiteral("20");
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit::_Personal_Pruefen);
    scannen(m_fenster->edKostenstelle, "12", &TfKostenstellenZeit::_Kostenstelle_Pruefen);
    scannen(m_fenster->edZustand, "5", &TfKostenstellenZeit::_Zustand_Pruefen);
    ASSERT_FALSE(m_notizen.isEmpty());
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Ihre Eingabe wurde verbucht."));
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:5:0:F"));
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(FERTIGKOST as integer) || '/' || "
                                    "ZEITART from ZEIT"))
                  .toString(),
              QStringLiteral("20/30/6"));
    m_fenster->edZustand->clear();
    scannen(m_fenster->edZustand, "9", &TfKostenstellenZeit::_Zustand_Pruefen);
    EXPECT_EQ(belegungen(), QString());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 2);
    // a person that does not exist
    m_fenster->_Alles_Zuruecksetzen();
    scannen(m_fenster->edPersonalNr, "99", &TfKostenstellenZeit::_Personal_Pruefen);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("falsche Personal-Nr. !!"));
}

// the menu opens the terminals by class name: each one is registered and
// reports its name, the nesting-job entry too
TEST_F(LunskFenster, TheTerminalsAreRegistered)
{
    Formulare_Zeitterminal_Registrieren(Formularregister());
    for (const char* klasse : {"TfKostenstellenZeit", "TfKostzeit5", "TfKostenstellenZeit2"}) {
        SCOPED_TRACE(klasse);
        ASSERT_TRUE(Formularregister().vorhanden(QLatin1String(klasse)));
        std::unique_ptr<mv::vcl::Form> f(Formularregister().erzeugen(QLatin1String(klasse), nullptr));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->className(), QLatin1String(klasse));
        EXPECT_TRUE(f->findChild<QLineEdit*>(QStringLiteral("edPersonalNr")));
    }
    std::unique_ptr<mv::vcl::Form> ta(Formularregister().erzeugen(QStringLiteral("TfZeiteingabe_TA"), nullptr));
    ASSERT_TRUE(ta);
    EXPECT_EQ(ta->className(), QStringLiteral("TfZeiteingabe_TA"));
    Formularregister().leeren();
}

class OstrimoFenster : public LunskFenster {
protected:
    void SetUp() override
    {
        LunskFenster::SetUp();
        m_fenster->close();
        delete m_fenster;
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, KOSTART) values (90, "
                            "'Reinigen', 30, 0, 1)"));
        m_fenster = mv::vcl::createForm<TfKostzeit5>(nullptr);
        m_fenster->show();
    }
    // the window made again; `wegnehmen` (optional) is what the rights take
    // away from it while it is set up
    void neuesFenster(const std::function<void(QWidget*)>& wegnehmen = {})
    {
        m_fenster->close();
        delete m_fenster;
        if (wegnehmen)
            MDIProcessControl_MV->OnAppGuardSetObjects = [wegnehmen](QObject*, QWidget* form) { wegnehmen(form); };
        m_fenster = mv::vcl::createForm<TfKostzeit5>(nullptr);
        MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
        m_fenster->show();
    }
};

TEST_F(OstrimoFenster, AnOperationStartedAndEndedAndOverheadTime)
{
    EXPECT_EQ(m_fenster->className(), QStringLiteral("TfKostzeit5"));
    EXPECT_EQ(m_fenster->edPersonalNr->echoMode(), QLineEdit::Normal);
    // "F" and the operation number: its work centre, the start dialog
    scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
    befehl("F");
    scannen(m_fenster->edKostenstelle, "4711", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:1:345:K"));
    ASSERT_FALSE(m_notizen.isEmpty());
    EXPECT_EQ(m_notizen.last(), QStringLiteral("neuer Zeitsatz wurde eröffnet."));
    // "F" again on the running operation: the warning box, nothing new
    scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
    befehl("F");
    scannen(m_fenster->edKostenstelle, "4711", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KOSTZEIT")).toInt(), 1);
    // "E" ends it with the typed minutes and quantity
    m_fenster->_Alles_Zuruecksetzen();
    scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
    befehl("E");
    scannen(m_fenster->edKostenstelle, "4711", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Menge u. Zeit wurden verbucht."));
    EXPECT_EQ(belegungen(), QString());
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || "
                                    "KOSTRESNR || '/' || KOSTENST from ZEIT"))
                  .toString(),
              QStringLiteral("30/3/4711/12"));
    // overhead work centre 90 with "E": time typed, no order (at noon: a
    // quarter of an hour reaching back over midnight is booked as two days'
    // rows). Both clocks: the terminal's, from which the typed minutes
    // reach back, and the time records', which end the stretch (with the
    // real one, before noon the stretch would end before it begins)
    const auto mittag = [] { return QDateTime(QDate::currentDate(), QTime(12, 0)); };
    m_fenster->Buchungen()->Jetzt = mittag;
    m_fenster->Zeitbuchung()->Jetzt = mittag;
    m_fenster->_Alles_Zuruecksetzen();
    scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
    befehl("E");
    m_minuten = QStringLiteral("15");
    scannen(m_fenster->edKostenstelle, "90", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Zeit wurde verbucht."));
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || coalesce(AUFTRNR, '-') || '/' || "
                                    "cast(FERTIGKOST as numeric(9,2)) from ZEIT where KOSTENST = '90'"))
                  .toString(),
              QStringLiteral("15/-/7.50"));
    EXPECT_EQ(m_fenster->Letzter_Befehl, QStringLiteral("E"));
    // an order ID without a command: refused
    m_fenster->Letzter_Befehl.clear();
    scannen(m_fenster->edKostenstelle, "12A345", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
    scannen(m_fenster->edAuftragID, "345", &TBarcodeTerminalFenster::_AuftragID_Verarbeiten);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("Auftrag kann nicht gebucht werden."));
}

// A finished quantity whose consumption would take the stock below 0 while
// the settings warn of it: the terminal asks; yes books the movement, no
// leaves it unbooked and the notice names it. The time is booked either way.
TEST_F(OstrimoFenster, TheStockOfAFinishedQuantityAsksBeforeGoingNegative)
{
    T_dataLager lager;
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('HALTER', 'Halter', 'J')"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                        "BEDARF, FERTIGUNGSMENGE, STPOS) values (345, 55, 2, 0, 'HALTER', 'K', 1, 20, 20, 1)"));
    exec(QStringLiteral("update KOSTENST set LAGER_ABBUCHUNG_UTEILE_MAT = 'J' where KOSTENSTNR = 12"));
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    const struct {
        int antwort;
        int bestand;
        const char* notiz;
    } faelle[] = {
        {mv::vcl::mrNo, 0, "Menge u. Zeit wurden verbucht.\nNicht ins Lager gebucht: HALTER -3: nicht gebucht"},
        {mv::vcl::mrYes, -3, "Menge u. Zeit wurden verbucht."},
    };
    int zeiten = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort);
        exec(QStringLiteral("delete from LAGERBEW"));
        m_boxen->clear();
        m_boxen->answer(f.antwort);
        m_fenster->_Alles_Zuruecksetzen();
        scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
        befehl("E");
        scannen(m_fenster->edKostenstelle, "4711", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
        EXPECT_EQ(m_boxen->count(), 1);
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("negativen Lagerbestand")));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), ++zeiten);
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(sum(MENGE), 0) from LAGERBEW where TEILENR = 'HALTER'")).toInt(),
                  f.bestand);
        ASSERT_FALSE(m_notizen.isEmpty());
        EXPECT_EQ(m_notizen.last(), QString::fromUtf8(f.notiz));
    }
    m_dg->LAGERBESTANDMINUSMELDUNG = false;
}

// After a completed booking (an operation started, overhead time booked)
// the person stays and the cursor waits in the work-centre field; with
// ZEITERF_ESC_ALLES_ZURUECK "J" the person goes too and the cursor waits in
// the empty personnel field, and an accepted work centre is not painted.
TEST_F(OstrimoFenster, AfterABookingThePersonStaysUnlessTheSettingsResetAll)
{
    for (const char* einstellung : {"N", "J"}) {
        SCOPED_TRACE(einstellung);
        const bool alles = *einstellung == 'J';
        exec(QStringLiteral("delete from KOSTZEIT"));
        m_fenster->close();
        delete m_fenster;
        m_dg->ZEITERF_ESC_ALLES_ZURUECK = QLatin1String(einstellung);
        m_fenster = mv::vcl::createForm<TfKostzeit5>(nullptr);
        m_fenster->show();
        scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
        befehl("F");
        scannen(m_fenster->edKostenstelle, "4711", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
        ASSERT_EQ(m_notizen.last(), QStringLiteral("neuer Zeitsatz wurde eröffnet."));
        EXPECT_EQ(m_fenster->edPersonalNr->text(), alles ? QString() : QStringLiteral("1"));
        EXPECT_EQ(m_fenster->focusWidget(), alles ? m_fenster->edPersonalNr : m_fenster->edKostenstelle);
        EXPECT_TRUE(m_fenster->edKostenstelle->text().isEmpty());

        if (alles)
            scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
        befehl("E");
        m_minuten = QStringLiteral("15");
        scannen(m_fenster->edKostenstelle, "90", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
        ASSERT_EQ(m_notizen.last(), QStringLiteral("Zeit wurde verbucht."));
        EXPECT_EQ(m_fenster->edName->text(), alles ? QString() : QStringLiteral("Person 1"));
        EXPECT_EQ(m_fenster->focusWidget(), alles ? m_fenster->edPersonalNr : m_fenster->edKostenstelle);

        // a work centre accepted without booking; showing the times page ends its entry
        if (alles)
            scannen(m_fenster->edPersonalNr, "1", &TBarcodeTerminalFenster::_Personal_Pruefen);
        m_fenster->Letzter_Befehl.clear();
        scannen(m_fenster->edKostenstelle, "90", &TBarcodeTerminalFenster::_Kostenstelle_Pruefen);
        EXPECT_EQ(m_fenster->edKostenstelle->styleSheet().contains(QStringLiteral("yellow")), !alles);
        m_fenster->PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(m_fenster->edKostenstelle->text().isEmpty());
        EXPECT_EQ(m_fenster->edPersonalNr->text(), alles ? QString() : QStringLiteral("1"));
        m_fenster->PageControl1->setCurrentIndex(0);
    }
    m_dg->ZEITERF_ESC_ALLES_ZURUECK.clear();
}

// The occupations' start is edited in the list only in the editing mode,
// a rights component: taken away, switching it on is refused and nothing
// changes; allowed, the typed start is written.
TEST_F(OstrimoFenster, EditingTheOccupationsNeedsTheRight)
{
    exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values (12, 1, "
                        "'2026-03-02 06:00:00', 1, 'B')"));
    for (const bool verweigert : {true, false}) {
        SCOPED_TRACE(verweigert ? "taken away" : "allowed");
        if (verweigert)
            neuesFenster([](QWidget* form) {
                if (auto* c = form->findChild<QCheckBox*>(QStringLiteral("cbBearbeitungsmodus")))
                    c->setEnabled(false);
            });
        else
            neuesFenster();
        mv::vcl::ScriptedMessages boxen;
        m_fenster->cbBearbeitungsmodus->setEnabled(true);
        m_fenster->cbBearbeitungsmodus->setChecked(true);
        EXPECT_EQ(m_fenster->cbBearbeitungsmodus->isChecked(), !verweigert);
        EXPECT_EQ(boxen.contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")), verweigert);
        QTableWidget* g = m_fenster->grdKostenstellen;
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(bool(g->item(0, 3)->flags() & Qt::ItemIsEditable), !verweigert);
        if (!verweigert) {
            EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("02.03.2026 06:00"));
            g->item(0, 3)->setText(QStringLiteral("02.03.2026 05:30"));
        }
        EXPECT_EQ(scalar(QStringLiteral("select extract(hour from STARTZEIT) * 60 + extract(minute from STARTZEIT) from "
                                        "KOSTZEIT"))
                      .toInt(),
                  verweigert ? 360 : 330);
    }
}


// Typed into a cell of a list as a worker does it: the cell's editor
// opened, the text typed, then on to another cell.
void zelleTippen(QTableWidget* g, int Zeile, int Spalte, const QString& Text)
{
    g->setCurrentCell(Zeile, Spalte);
    g->editItem(g->item(Zeile, Spalte));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor) << "no editor in column " << Spalte;
    editor->selectAll();
    QTest::keyClicks(editor, Text);
    // the worker moves on to a cell that is not edited: the typed text is taken
    g->setCurrentCell(Zeile, 2);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The editing mode of the occupation list writes the occupation's own
// cells (work centre, start, order, position, planned work centre,
// operation) as they are typed; a cell that is no number is refused and
// nothing changes; "Buchung speichern" writes the current row. "Buchung
// löschen" asks and deletes, and refuses when the rights took it away.
TEST_F(OstrimoFenster, TheOccupationListIsEditedAndItsRowsDeleted)
{
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, AUFTRAGNR, AUFTRAGPOS, "
                        "SOLLKOSTNR, KOSTRESNUMMER, ERSTELLUNGART) values (1, 12, 1, '2026-03-02 06:00:00', 1, 0, 0, 12, "
                        "0, 'B')"));
    const auto zeile = [this] {
        return scalar(QStringLiteral("select KOSTNR || '/' || extract(hour from STARTZEIT) || ':' || extract(minute from "
                                     "STARTZEIT) || '/' || AUFTRAGNR || '/' || AUFTRAGPOS || '/' || SOLLKOSTNR || '/' || "
                                     "KOSTRESNUMMER || '/' || PERSONALNR || '/' || BELEGUNGSART from KOSTZEIT"))
            .toString();
    };
    m_fenster->_Belegungen_Anzeigen();
    QTableWidget* g = m_fenster->grdKostenstellen;
    ASSERT_EQ(g->rowCount(), 1);
    // read-only until the editing mode is on
    EXPECT_FALSE(g->item(0, 5)->flags() & Qt::ItemIsEditable);
    m_fenster->cbBearbeitungsmodus->setChecked(true);
    for (int s = 0; s < g->columnCount(); ++s)
        EXPECT_EQ(bool(g->item(0, s)->flags() & Qt::ItemIsEditable), s == 0 || s == 3 || s >= 5) << s;
    const struct {
        int spalte;
        const char* text;
        const char* danach;
    } faelle[] = {
        {5, "55", "12/6:0/55/0/12/0/1/1"},
        {6, "2", "12/6:0/55/2/12/0/1/1"},
        {8, "4711", "12/6:0/55/2/12/4711/1/1"},
        {3, "02.03.2026 05:30", "12/5:30/55/2/12/4711/1/1"},
        {0, "90", "90/5:30/55/2/12/4711/1/1"},
        {7, "zwoelf", "90/5:30/55/2/12/4711/1/1"},
        {3, "gestern", "90/5:30/55/2/12/4711/1/1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        m_boxen->clear();
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, 0, f.spalte, QString::fromUtf8(f.text)));
        EXPECT_EQ(zeile(), QLatin1String(f.danach));
        EXPECT_EQ(m_boxen->contains(QStringLiteral("ungültige Eingabe")), f.spalte == 7 || f.text[0] == 'g');
    }
    // the refused cell shows the stored value again
    EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("12"));
    // "Buchung speichern" writes what the row shows
    {
        const QSignalBlocker still(g);
        g->item(0, 7)->setText(QStringLiteral("90"));
    }
    g->setCurrentCell(0, 7);
    m_fenster->Buchungspeichern1->trigger();
    EXPECT_EQ(zeile(), QStringLiteral("90/5:30/55/2/90/4711/1/1"));
    // switched off: read-only again
    m_fenster->cbBearbeitungsmodus->setChecked(false);
    EXPECT_FALSE(g->item(0, 5)->flags() & Qt::ItemIsEditable);

    // deleting: the rights took it away, then allowed and answered
    for (const bool verweigert : {true, false}) {
        SCOPED_TRACE(verweigert ? "taken away" : "allowed");
        if (verweigert)
            neuesFenster([](QWidget* form) {
                if (auto* a = form->findChild<QAction*>(QStringLiteral("Buchungloeschen1")))
                    a->setEnabled(false);
            });
        else
            neuesFenster();
        for (const int antwort : {mv::vcl::mrNo, mv::vcl::mrYes}) {
            m_boxen->clear();
            m_boxen->answer(antwort);
            m_fenster->grdKostenstellen->setCurrentCell(0, 0);
            m_fenster->_Belegung_Loeschen();
            EXPECT_EQ(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")), verweigert);
            EXPECT_EQ(m_boxen->contains(QStringLiteral("soll die Buchung wirklich gelöscht werden ?")), !verweigert);
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from KOSTZEIT")).toInt(),
                      !verweigert && antwort == mv::vcl::mrYes ? 0 : 1);
        }
    }
}

// The times page: "Bearbeitungsmodus" opens the times' figures, a typed
// run time is written with its cost at the work centre's rate (60 and 50 %
// overhead) and the rest of the record stays (the done flag too), a typed
// text is refused; "Zeilenmodus" closes them again.
TEST_F(OstrimoFenster, TheBookedTimesAreEditedInTheirEditingMode)
{
    exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, ERFASSDAT, FERTIGVON, FERTIGBIS, RUESTZEIT, "
                        "FERTIGZEIT, RUESTKOST, FERTIGKOST, MENGE, ZEITART, AUFTRNR, AUFTRPOS, ERLEDIGT) values (1, 1, "
                        "'12', current_timestamp, current_timestamp, current_timestamp, 0, 30, 0, 45, 2, 1, '55', 2, 'J')"));
    const auto zeit = [this] {
        return scalar(QStringLiteral("select KOSTENST || '/' || cast(RUESTZEIT as integer) || '/' || cast(FERTIGZEIT as "
                                     "integer) || '/' || cast(FERTIGKOST as numeric(9,2)) || '/' || cast(MENGE as integer) "
                                     "|| '/' || AUFTRNR || '/' || PERSNR || '/' || ERLEDIGT from ZEIT"))
            .toString();
    };
    m_fenster->PageControl1->setCurrentIndex(1);
    QTableWidget* g = m_fenster->grdZeit;
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_FALSE(g->item(0, 5)->flags() & Qt::ItemIsEditable);
    const auto knopf = [this](const char* name) {
        return m_fenster->PageControl1->widget(1)->findChild<QPushButton*>(QLatin1String(name));
    };
    knopf("btnBearbeitungsmodus")->click();
    for (int s = 0; s < g->columnCount(); ++s)
        EXPECT_EQ(bool(g->item(0, s)->flags() & Qt::ItemIsEditable), s == 1 || s == 4 || s == 5 || s == 8 || s == 9)
            << s;
    ASSERT_NO_FATAL_FAILURE(zelleTippen(g, 0, 5, QStringLiteral("40")));
    EXPECT_EQ(zeit(), QStringLiteral("12/0/40/60.00/2/55/1/J"));
    ASSERT_NO_FATAL_FAILURE(zelleTippen(g, 0, 9, QStringLiteral("3")));
    EXPECT_EQ(zeit(), QStringLiteral("12/0/40/60.00/3/55/1/J"));
    m_boxen->clear();
    ASSERT_NO_FATAL_FAILURE(zelleTippen(g, 0, 4, QStringLiteral("zehn")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ungültige Eingabe")));
    EXPECT_EQ(zeit(), QStringLiteral("12/0/40/60.00/3/55/1/J"));
    knopf("btnZeilenmodus")->click();
    EXPECT_FALSE(g->item(0, 5)->flags() & Qt::ItemIsEditable);
}


// The page "Kostenstellen" proposes the person of the logged-in user (none
// without one); leaving it takes the marks of the work centres away.
TEST_F(OstrimoFenster, TheWorkCentresPageProposesTheUsersPerson)
{
    exec(QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANMELDUNG, PERSONAL_PERSNR) values (7, :A, 2)")
             .replace(QStringLiteral(":A"), QLatin1Char('\'') + Anmeldename.toLower() + QLatin1Char('\'')));
    m_fenster->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(m_fenster->lcPersonal->currentData().toInt(), 2);
    EXPECT_EQ(m_fenster->lcPersonal->currentText(), QStringLiteral("Person 2"));
    ASSERT_GT(m_fenster->grdKostlist->count(), 0);
    m_fenster->grdKostlist->item(0)->setSelected(true);
    m_fenster->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(m_fenster->grdKostlist->selectedItems().isEmpty());
    exec(QStringLiteral("update APPGUARD_USER set PERSONAL_PERSNR = null"));
    m_fenster->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(m_fenster->lcPersonal->currentIndex(), -1);
}

} // namespace
