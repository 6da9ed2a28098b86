// The standard terminal offscreen: keys as a scanner types them, the
// notices, the occupations; the operation choice; the operating states with
// their pictures and their list.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckumgebung.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/modaltreiber.h"
#include "shopfloor/daten/tests/kalenderkorrektur.h"
#include "shopfloor/terminal/fkostbetriebsart.h"
#include "shopfloor/terminal/barcodeterminalfenster.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/fkostenstellenzeit2.h"
#include "shopfloor/terminal/fzeitkostresags.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

namespace {

struct Notiz {
    QString text;
    int dauer;
    QString farbe;
};

class TerminalFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, ANZAHL_BELEGUNGEN_PERSONEN) "
                            "values (12, 'Laser', 60, 0, 1)"));
        for (int i = 1; i <= 2; ++i)
            exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (%1, %1, 'Person %1')").arg(i));
        const char* arten[] = {"1, 'Produktion', 'Produktion', 'N'", "2, 'Rüsten', 'Rüsten', 'N'",
                               "5, 'Auftrag beendet', 'Standzeit', 'J'", "9, 'abmelden', 'keine', 'N'",
                               "11, 'Mannlos', 'Produktion', 'N'"};
        for (const char* a : arten)
            exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART, DEFAULT_STANDZEIT) values (")
                 + QString::fromUtf8(a) + QLatin1Char(')'));
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, MENGE, TEILEID) values "
                            "(1, 55, 2, 'HALTER', 'Halter', 20, 4711)"));
        // every notice is noted and closed
        m_treiber = std::make_unique<mv::vcl::ModalTreiber>([this](mv::vcl::Form& f) {
            if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&f)) {
                const QString stil = h->Memo1->styleSheet();
                m_notizen.append({h->Memo1->toPlainText(), h->Timer->isActive() ? h->Timer->interval() : 0,
                                  stil.contains(QStringLiteral("#ff0000"))   ? QStringLiteral("rot")
                                  : stil.contains(QStringLiteral("#00ff00")) ? QStringLiteral("grün")
                                                                             : stil});
            }
            f.close();
        });
        m_fenster = mv::vcl::createForm<TfKostenstellenZeit1>(nullptr);
        m_fenster->show();
    }
    void TearDown() override
    {
        m_fenster->close();
        delete m_fenster;
        m_treiber.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        StammdatenTest::TearDown();
    }
    // the text typed into the field, then the field left as a scan's Enter
    // or the next field's focus does
    void scannen(QLineEdit* feld, const char* text, void (TfKostenstellenZeit1::*verlassen)())
    {
        feld->setFocus();
        QTest::keyClicks(feld, QString::fromUtf8(text));
        (m_fenster->*verlassen)();
    }
    QString belegungen()
    {
        return scalar(QStringLiteral("select list(KOSTNR || ':' || PERSONALNR || ':' || BELEGUNGSART || ':' || "
                                     "coalesce(AUFTRAGID, 0), ' ') from (select * from KOSTZEIT order by NUMMER)"))
            .toString();
    }

    std::unique_ptr<mv::vcl::ModalTreiber> m_treiber;
    TfKostenstellenZeit1* m_fenster = nullptr;
    QList<Notiz> m_notizen;
};

// A wrong personnel number: the red notice of 3000 ms and the field red.
TEST_F(TerminalFenster, AWrongPersonIsRefused)
{
    EXPECT_EQ(m_fenster->className(), QStringLiteral("TfKostenstellenZeit1"));
    scannen(m_fenster->edPersonalNr, "99", &TfKostenstellenZeit1::_Personal_Pruefen);
    ASSERT_EQ(m_notizen.size(), 1);
    EXPECT_EQ(m_notizen.first().text, QStringLiteral("Sie haben eine falsche Personal-Nummer eingegeben."));
    EXPECT_EQ(m_notizen.first().dauer, 3000);
    EXPECT_EQ(m_notizen.first().farbe, QStringLiteral("rot"));
    EXPECT_TRUE(m_fenster->edPersonalNr->styleSheet().contains(QStringLiteral("red")));
    m_fenster->edPersonalNr->clear();
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit1::_Personal_Pruefen);
    EXPECT_EQ(m_fenster->edName->text(), QStringLiteral("Person 1"));
    EXPECT_EQ(m_notizen.size(), 1);
}

// Scanned as a scanner types: the person, "F" for production, the code of
// work centre and order ID: the work centre 12 and the order 4711 are taken
// and the occupation opens with the green notice; "E", the work centre and
// the quantities end the run; state 11 and "keine" follow.
TEST_F(TerminalFenster, ARunScannedFromStartToEnd)
{
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit1::_Personal_Pruefen);
    m_fenster->edKostenstelle->setFocus();
    QTest::keyClicks(m_fenster->edKostenstelle, QStringLiteral("F"));
    EXPECT_EQ(m_fenster->edZustand->text(), QStringLiteral("1"));
    EXPECT_TRUE(m_fenster->edKostenstelle->text().isEmpty());
    scannen(m_fenster->edKostenstelle, "12A4711", &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_fenster->Kostenstelle_Nr, 12);
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:1:4711"));
    ASSERT_EQ(m_notizen.size(), 1);
    EXPECT_EQ(m_notizen.last().text, QStringLiteral("Ihre Eingabe wurde verbucht."));
    EXPECT_EQ(m_notizen.last().dauer, 2000);
    EXPECT_EQ(m_notizen.last().farbe, QStringLiteral("grün"));
    // the fields are empty again, the person first
    EXPECT_TRUE(m_fenster->edPersonalNr->text().isEmpty());
    EXPECT_TRUE(m_fenster->edKostenstelle->text().isEmpty());
    EXPECT_GE(m_fenster->grdBelegungen->rowCount(), 1);

    // the end of the run: the end state, the work centre (the person's order
    // comes back), the quantities
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit1::_Personal_Pruefen);
    m_fenster->edKostenstelle->setFocus();
    QTest::keyClicks(m_fenster->edKostenstelle, QStringLiteral("E"));
    EXPECT_EQ(m_fenster->edZustand->text(), QStringLiteral("5"));
    scannen(m_fenster->edKostenstelle, "12", &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
    EXPECT_EQ(m_fenster->edAuftragID->text(), QStringLiteral("4711"));
    m_fenster->_Zustand_Pruefen();
    scannen(m_fenster->edMenge, "10", &TfKostenstellenZeit1::_Menge_Pruefen);
    scannen(m_fenster->edAusschuss, "1", &TfKostenstellenZeit1::_Ausschuss_Pruefen);
    EXPECT_TRUE(m_fenster->btBuchen->isEnabled());
    m_fenster->btBuchen->click();
    EXPECT_EQ(belegungen(), QStringLiteral("12:1:5:4711"));
    EXPECT_EQ(scalar(QStringLiteral("select cast(MENGE as integer) || '/' || cast(AUSSCHUSS_MENGE as integer) || '/' || "
                                    "ZEITART || '/' || ERFASSART from ZEIT"))
                  .toString(),
              QStringLiteral("10/1/1/B"));

    // state 11 leaves the occupation without a person
    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit1::_Personal_Pruefen);
    scannen(m_fenster->edKostenstelle, "12", &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
    m_fenster->edZustand->setText(QStringLiteral("11"));
    scannen(m_fenster->edAuftragID, "4711", &TfKostenstellenZeit1::_AuftragID_Verarbeiten);
    EXPECT_EQ(belegungen(), QStringLiteral("12:0:11:4711"));

    // "keine" books the state and deletes the occupation
    scannen(m_fenster->edPersonalNr, "2", &TfKostenstellenZeit1::_Personal_Pruefen);
    m_fenster->edKostenstelle->setText(QStringLiteral("12"));
    m_fenster->_Kostenstelle_Pruefen();
    ASSERT_FALSE(m_notizen.isEmpty());
    // another person's running production: refused for 5000 ms
    EXPECT_EQ(m_notizen.last().dauer, 5000);
    exec(QStringLiteral("update KOSTZEIT set BELEGUNGSART = 5"));
    m_fenster->_Kostenstelle_Pruefen();
    scannen(m_fenster->edZustand, "9", &TfKostenstellenZeit1::_Zustand_Pruefen);
    EXPECT_EQ(belegungen(), QString());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 3);
}

// Deleting an occupation or time records is a rights component: taken away
// when the window was set up, the delete stays refused with the rights'
// message; allowed, it asks and deletes.
TEST_F(TerminalFenster, DeletingNeedsTheRight)
{
    exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values (12, 1, "
                        "current_timestamp, 1, 'B')"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, ZEITART, ERFASSDAT, FERTIGZEIT) values (1, 1, '12', "
                        "1, current_timestamp, 30)"));
    struct Fall {
        const char* name;
        bool verweigert;
        int belegungen;
        int zeiten;
    };
    for (const Fall& fall : {Fall{"taken away", true, 1, 1}, Fall{"allowed", false, 0, 0}}) {
        SCOPED_TRACE(fall.name);
        if (fall.verweigert)
            MDIProcessControl_MV->OnAppGuardSetObjects = [](QObject*, QWidget* form) {
                for (const char* name : {"Buchungloeschen1", "loeschen1"})
                    if (auto* a = form->findChild<QAction*>(QLatin1String(name)))
                        a->setEnabled(false);
            };
        auto* f = mv::vcl::createForm<TfKostenstellenZeit1>(nullptr);
        MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
        // a window of its own turning the item on does not lift the refusal
        f->Buchungloeschen1->setEnabled(true);
        m_boxen->clear();
        m_boxen->answer(mv::vcl::mrYes);
        ASSERT_EQ(f->grdBelegungen->rowCount(), 1);
        f->grdBelegungen->setCurrentCell(0, 0);
        f->_Belegung_Loeschen();
        m_boxen->answer(mv::vcl::mrYes);
        ASSERT_EQ(f->grdZeiten->rowCount(), 1);
        f->grdZeiten->selectRow(0);
        f->_Zeiten_Loeschen();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from KOSTZEIT")).toInt(), fall.belegungen);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), fall.zeiten);
        EXPECT_EQ(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")), fall.verweigert);
        EXPECT_EQ(m_boxen->contains(QStringLiteral("Möchten Sie die Buchung wirklich löschen?")), !fall.verweigert);
        delete f;
    }
}

// A time record's minutes changed in the times list: the rest of the
// record stays as it was, its done flag too.
TEST_F(TerminalFenster, AnEditedTimeKeepsItsDoneFlag)
{
    exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, ZEITART, ERFASSDAT, FERTIGZEIT, MENGE, ERLEDIGT) "
                        "values (1, 1, '12', 1, current_timestamp, 30, 4, 'J')"));
    m_fenster->_Zeiten_Anzeigen();
    ASSERT_EQ(m_fenster->grdZeiten->rowCount(), 1);
    m_fenster->grdZeiten->item(0, 10)->setText(QStringLiteral("40"));
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || "
                                    "ERLEDIGT || '/' || KOSTENST from ZEIT"))
                  .toString(),
              QStringLiteral("40/4/J/12"));
}

// The Lunsk, Ostrimo and Qelto terminals: the occupation list's "Buchung
// löschen" and the times list's "löschen" on the marked rows, each refused
// while the rights took it away, asked and done when allowed.
TEST_F(TerminalFenster, TheOtherTerminalsDeleteOnlyWithTheRight)
{
    const std::function<TBarcodeTerminalBasis*()> fenster[] = {
        [] { return mv::vcl::createForm<TfKostenstellenZeit>(nullptr); },
        [] { return mv::vcl::createForm<TfKostzeit5>(nullptr); },
        [] { return mv::vcl::createForm<TfKostenstellenZeit2>(nullptr); }};
    for (const auto& machen : fenster) {
        for (const bool verweigert : {true, false}) {
            exec(QStringLiteral("delete from KOSTZEIT"));
            exec(QStringLiteral("delete from ZEIT"));
            exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values "
                                "(12, 1, current_timestamp, 1, 'B')"));
            for (int nr : {1, 2})
                exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, ZEITART, ERFASSDAT, FERTIGZEIT) values "
                                    "(%1, 1, '12', 1, current_timestamp, 30)")
                         .arg(nr));
            if (verweigert)
                MDIProcessControl_MV->OnAppGuardSetObjects = [](QObject*, QWidget* form) {
                    for (const char* name : {"Buchungloeschen1", "loeschen1"})
                        if (auto* a = form->findChild<QAction*>(QLatin1String(name)))
                            a->setVisible(false);
                };
            std::unique_ptr<TBarcodeTerminalBasis> f(machen());
            MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
            SCOPED_TRACE((f->className() + (verweigert ? QStringLiteral(" taken away") : QStringLiteral(" allowed")))
                             .toStdString());
            auto* belegungen = f->findChild<QTableWidget*>(QStringLiteral("grdKostenstellen"));
            auto* zeiten = f->findChild<QTableWidget*>(QStringLiteral("grdZeit"));
            ASSERT_TRUE(belegungen && zeiten);
            f->_Belegungen_Anzeigen();
            f->findChild<QDateEdit*>(QStringLiteral("edVonDatum"))->setDate(QDate::currentDate().addDays(-1));
            f->findChild<QDateEdit*>(QStringLiteral("edBisDatum"))->setDate(QDate::currentDate());
            f->_Zeiten_Anzeigen();
            ASSERT_EQ(belegungen->rowCount(), 1);
            ASSERT_EQ(zeiten->rowCount(), 2);
            m_boxen->clear();
            m_boxen->answer(mv::vcl::mrYes);
            belegungen->setCurrentCell(0, 0);
            f->_Belegung_Loeschen();
            m_boxen->answer(mv::vcl::mrYes);
            zeiten->clearSelection();
            zeiten->selectRow(1);
            f->_Zeiten_Loeschen();
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from KOSTZEIT")).toInt(), verweigert ? 1 : 0);
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), verweigert ? 2 : 1);
            EXPECT_EQ(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")), verweigert);
            EXPECT_EQ(m_boxen->contains(QStringLiteral("soll die Buchung wirklich gelöscht werden ?")), !verweigert);
            EXPECT_EQ(m_boxen->contains(QStringLiteral("sollen alle markierten Zeiteinträge gelöscht werden ?")),
                      !verweigert);
            if (!verweigert)
                EXPECT_EQ(zeiten->rowCount(), 1);
        }
    }
}

// ESC starts over; "L" clears the field that has the focus; "M" the
// quantities.
TEST_F(TerminalFenster, CommandLettersSteerTheEntry)
{
    m_fenster->edPersonalNr->setText(QStringLiteral("1"));
    m_fenster->edKostenstelle->setText(QStringLiteral("12"));
    m_fenster->edKostenstelle->setFocus();
    QTest::keyClicks(m_fenster->edKostenstelle, QStringLiteral("L"));
    EXPECT_TRUE(m_fenster->edKostenstelle->text().isEmpty());
    EXPECT_EQ(m_fenster->edPersonalNr->text(), QStringLiteral("1"));
    m_fenster->edMenge->setText(QStringLiteral("3"));
    QTest::keyClicks(m_fenster->edKostenstelle, QStringLiteral("M"));
    EXPECT_TRUE(m_fenster->edMenge->text().isEmpty());
    QTest::keyClick(m_fenster->edMenge, Qt::Key_Escape);
    EXPECT_TRUE(m_fenster->edPersonalNr->text().isEmpty());
    // lower case letters are typed, not commands
    QTest::keyClicks(m_fenster->edMenge, QStringLiteral("e"));
    EXPECT_EQ(m_fenster->edMenge->text(), QStringLiteral("e"));
    EXPECT_TRUE(m_notizen.isEmpty());
}

// The operation choice: the part's operations, the work centre of the
// picked one; none picked: 0.
TEST_F(TerminalFenster, TheOperationChoice)
{
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (1, 4711, 20, 300, "
                        "5, 30)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (2, 4711, 10, 100, "
                        "5, 30)"));
    auto* w = mv::vcl::createForm<TFZeitKostResAGs>(nullptr);
    w->setCaption(QStringLiteral("Arbeitsgänge für Teil: HALTER"));
    w->_Arbeitsgaenge_einstellen(4711);
    EXPECT_EQ(w->grd_Liste->objectName(), QStringLiteral("dbGridKostres"));
    EXPECT_EQ(w->qry_Liste->fieldByName(QStringLiteral("KOSTST")).asInteger(), 100);
    w->qry_Liste->next();
    w->Uebernehmen();
    EXPECT_EQ(w->Gewaehlte_Kostenstelle(), 300);
    w->_Arbeitsgaenge_einstellen(999);
    EXPECT_FALSE(w->btn_Uebernehmen->isEnabled());
    w->Auswahl_Abbrechen();
    EXPECT_EQ(w->Gewaehlte_Kostenstelle(), 0);
    delete w;
}

// the operating states' window as the control station opens it: by its
// class, with a state as its key
TFKostBetriebsart* betriebszustaende(int Zustand)
{
    if (!Formularregister().vorhanden(QStringLiteral("TFKostBetriebsart")))
        Formularregister().registrieren<TFKostBetriebsart>(QStringLiteral("TFKostBetriebsart"));
    return qobject_cast<TFKostBetriebsart*>(
        Formularregister().erzeugen(QStringLiteral("TFKostBetriebsart"), nullptr, TFormularSchluessel(Zustand)));
}

// The operating states: a new row gets its number and "N"; saving a set-up
// state switchable stores "N" and says so; opened with a state it stands on
// it, with an unknown one on the first.
TEST_F(TerminalFenster, TheOperatingStates)
{
    auto* f = betriebszustaende(5);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(f->qryBelegungsart->fieldByName(QStringLiteral("NUMMER")).asInteger(), 5);
    f->btnNeuClick();
    // the first number no state holds
    EXPECT_EQ(f->qryBelegungsart->fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);
    EXPECT_EQ(f->qryBelegungsart->fieldByName(QStringLiteral("AUTO_WECHSEL")).asString(), QStringLiteral("N"));
    f->qryBelegungsart->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Einrichten"));
    f->qryBelegungsart->fieldByName(QStringLiteral("LAUFZEITART")).setAsString(QStringLiteral("Rüsten"));
    f->qryBelegungsart->fieldByName(QStringLiteral("AUTO_WECHSEL")).setAsString(QStringLiteral("J"));
    ASSERT_TRUE(f->btnSpeichernClick());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("können nicht automatisch beendet werden")));
    EXPECT_EQ(scalar(QStringLiteral("select AUTO_WECHSEL from BELEGUNGSART where NUMMER = 3")).toString(),
              QStringLiteral("N"));
    delete f;
    f = betriebszustaende(77);
    EXPECT_EQ(f->qryBelegungsart->fieldByName(QStringLiteral("NUMMER")).asInteger(), 1);
    delete f;
}

// The operating states' own window with the print environment: pictures
// of the three kinds of file become the state's picture (stored as a
// bitmap), a file that is no picture changes nothing; the list prints.
class Betriebszustandsfenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_TERMINAL_PROJECTS));
        for (const char* a : {"1, 'Produktion', 'Produktion'", "6, 'Schichtende', 'Standzeit'"})
            exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART) values (")
                 + QString::fromUtf8(a) + QLatin1Char(')'));
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values "
                            "(903, 'Betriebszustaende', 'Betriebszustaende.rav', 'Betriebszustaende', "
                            "'RGKostenstellenbetriebsart')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                            "EXPORTFORMAT) values (903, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
    }
    void TearDown() override
    {
        m_druck.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
};

TEST_F(Betriebszustandsfenster, PicturesOfAStateAndTheListOfStates)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    auto* f = betriebszustaende(6);
    const auto gespeichert = [this] {
        const QByteArray daten = scalar(QStringLiteral("select SYMBOLBILD from BELEGUNGSART where NUMMER = 6")).toByteArray();
        return QImage::fromData(daten, "BMP");
    };
    // each file in a colour of its own, so each one is seen replacing the last
    const struct {
        const char* art;
        Qt::GlobalColor farbe;
    } faelle[] = {{"png", Qt::red}, {"ico", Qt::green}, {"bmp", Qt::blue}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(fall.farbe);
        const QString datei = ordner.filePath(QStringLiteral("zustand.") + QLatin1String(fall.art));
        ASSERT_TRUE(bild.save(datei, fall.art));
        ASSERT_TRUE(f->Bild_Laden(datei));
        const QImage zurueck = gespeichert();
        ASSERT_FALSE(zurueck.isNull());
        EXPECT_EQ(zurueck.size(), QSize(16, 16));
        EXPECT_EQ(QColor(zurueck.pixel(3, 3)), QColor(fall.farbe));
    }
    // a text file is no picture: refused, the stored one stays
    const QString text = ordner.filePath(QStringLiteral("notiz.png"));
    {
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("kein Bild");
    }
    EXPECT_FALSE(f->Bild_Laden(text));
    EXPECT_EQ(QColor(gespeichert().pixel(3, 3)), QColor(Qt::blue));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BELEGUNGSART where SYMBOLBILD is not null")), 1);

    const QString pdf = m_druck->drucken(f->btnDrucken);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Betriebszustände der Kostenstellen"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Produktion"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Schichtende"))) << pdf.toStdString();
    delete f;
}

} // namespace

namespace {

// A standstill scanned before the work centre's shift, whose calendar
// correction the database refuses: the problem report under the
// correction's label, then the green "Ihre Eingabe wurde verbucht.", and the
// occupation is booked.
TEST_F(TerminalFenster, ACalendarCorrectionThatFailsIsReportedAndTheBookingStands)
{
    const std::unique_ptr<T_dataAutoBetriebszustand> automatik = mv::testing::automatikEingeschaltet();
    ASSERT_TRUE(automatik);
    // the laser's shift of today begins in an hour
    for (const QString& sql : mv::testing::schichtMitGesperrtemKalender(12, QDate::currentDate(),
                                                                        QDateTime::currentDateTime().addSecs(3600)))
        exec(sql);

    scannen(m_fenster->edPersonalNr, "1", &TfKostenstellenZeit1::_Personal_Pruefen);
    m_fenster->edKostenstelle->setFocus();
    QTest::keyClicks(m_fenster->edKostenstelle, QStringLiteral("E"));
    EXPECT_EQ(m_fenster->edZustand->text(), QStringLiteral("5"));
    scannen(m_fenster->edKostenstelle, "12", &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
    m_fenster->_Zustand_Pruefen();
    scannen(m_fenster->edMenge, "0", &TfKostenstellenZeit1::_Menge_Pruefen);
    scannen(m_fenster->edAusschuss, "0", &TfKostenstellenZeit1::_Ausschuss_Pruefen);
    ASSERT_TRUE(m_fenster->btBuchen->isEnabled());
    QTest::mouseClick(m_fenster->btBuchen, Qt::LeftButton);

    EXPECT_EQ(belegungen(), QStringLiteral("12:1:5:0"));
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("dataAutoBetriebszustand._KorrigiereKostenstellenKalender"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(
        QStringLiteral("Fehler bei der automatischen Korrektur des Kostenstellenkalender für Kostenstelle 12 aufgetreten.")))
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(m_notizen.isEmpty());
    EXPECT_EQ(m_notizen.last().text, QStringLiteral("Ihre Eingabe wurde verbucht."));
    EXPECT_EQ(m_notizen.last().farbe, QStringLiteral("grün"));
}

} // namespace
