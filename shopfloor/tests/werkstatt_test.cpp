// The shop floor end to end on the demo firm: person 1 scans the welding of
// the demo production order's holders at the terminal and ends the run with
// 10 good pieces and 1 scrap; the time record overview of the order lists
// the booking beside the demo's two, prints it, and the control station
// shows the finished occupation, the booked time and its bar.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "components/timegrid/disptimegrid.h"
#include "components/timegrid/framecustomgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "output/testing/druckumgebung.h"
#include "platform/db/transaction.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/win/workstation.h"
#include "schema/testing/testdatabase.h"
#include "shopfloor/daten/autobetriebszustand.h"
#include "shopfloor/leitstand/fleitstand.h"
#include "shopfloor/deviations/fzeitabwassisttarv.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/fkostzeit4tarv.h"
#include "shopfloor/terminal/fzeiteingabe4tarv.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"
#include "stock/daten/datalager.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

// stock's and orders' sides of the interfaces the terminals' bookings use
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);

namespace {

class Werkstatt : public mv::testing::StammdatenTest {
protected:
    Werkstatt() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Schnittstellen_Lager_Registrieren(Formularregister());
        Schnittstellen_Auftraege_Registrieren(Formularregister());
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_ZEITERFASSUNG_PROJECTS));
    }
    void TearDown() override
    {
        m_druck.reset();
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    static void scannen(TfKostenstellenZeit1* t, QLineEdit* feld, const char* text,
                        void (TfKostenstellenZeit1::*verlassen)())
    {
        feld->setFocus();
        QTest::keyClicks(feld, QString::fromUtf8(text));
        (t->*verlassen)();
    }

    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
};

TEST_F(Werkstatt, ARunScannedAtTheTerminalReachesTheOverviewTheStationAndThePrint)
{
    // the demo production order's holders, welded at work centre 300
    const int auftrag = anzahl(QStringLiteral("select first 1 lp.AUFTRAGNR from LAUFPOS lp join LAUFSTM ls on "
                                              "(ls.AUFTRAGNR = lp.AUFTRAGNR) where ls.BENUTZER = 'Demo' and lp.POS = 1 "
                                              "order by lp.AUFTRAGNR"));
    ASSERT_GT(auftrag, 0);
    const int teil = anzahl(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1 and POS = 1").arg(auftrag));
    const QDateTime start(QDate::currentDate(), QTime(8, 0));
    const QDateTime ende = start.addSecs(90 * 60);
    // the finished pieces go to stock with their time, as in the program
    T_dataLager lager;

    QStringList notizen;
    {
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& f) {
            if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&f))
                notizen << h->Memo1->toPlainText();
            f.close();
        });
        auto* t = mv::vcl::createForm<TfKostenstellenZeit1>(nullptr);
        t->show();
        t->Dienst()->Jetzt = [&start] { return start; };
        scannen(t, t->edPersonalNr, "1", &TfKostenstellenZeit1::_Personal_Pruefen);
        EXPECT_EQ(t->edName->text(), QStringLiteral("Maier"));
        t->edKostenstelle->setFocus();
        QTest::keyClicks(t->edKostenstelle, QStringLiteral("F"));
        const QByteArray code = QStringLiteral("300A%1").arg(teil).toUtf8();
        scannen(t, t->edKostenstelle, code.constData(), &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
        ASSERT_FALSE(notizen.isEmpty());
        EXPECT_EQ(notizen.last(), QStringLiteral("Ihre Eingabe wurde verbucht."));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEIT where KOSTNR = 300 and PERSONALNR = 1 and "
                                        "BELEGUNGSART = 1")),
                  1);

        // an hour and a half later: "E", the work centre, 10 good and 1 scrap
        t->Dienst()->Jetzt = [&ende] { return ende; };
        scannen(t, t->edPersonalNr, "1", &TfKostenstellenZeit1::_Personal_Pruefen);
        t->edKostenstelle->setFocus();
        QTest::keyClicks(t->edKostenstelle, QStringLiteral("E"));
        scannen(t, t->edKostenstelle, "300", &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
        EXPECT_EQ(t->edAuftragID->text(), QString::number(teil));
        t->_Zustand_Pruefen();
        scannen(t, t->edMenge, "10", &TfKostenstellenZeit1::_Menge_Pruefen);
        scannen(t, t->edAusschuss, "1", &TfKostenstellenZeit1::_Ausschuss_Pruefen);
        ASSERT_TRUE(t->btBuchen->isEnabled());
        t->btBuchen->click();
        EXPECT_EQ(notizen.last(), QStringLiteral("Ihre Eingabe wurde verbucht."));
        delete t;
    }
    const QString neu = QStringLiteral("select %1 from ZEIT where PERSNR = 1 and ERFASSART = 'B'");
    EXPECT_EQ(scalar(neu.arg(QStringLiteral("KOSTENST || '/' || AUFTRNR || '/' || AUFTRPOS || '/' || cast(FERTIGZEIT as "
                                            "integer) || '/' || cast(MENGE as integer) || '/' || cast(AUSSCHUSS_MENGE as "
                                            "integer) || '/' || ZEITART || '/' || TEILEID")))
                  .toString(),
              QStringLiteral("300/%1/1/90/10/1/1/%2").arg(auftrag).arg(teil));
    EXPECT_GT(scalar(neu.arg(QStringLiteral("FERTIGKOST"))).toDouble(), 0);

    // the order's overview: the demo's set-up and welding and the new run
    TFZeitErf* liste = nullptr;
    {
        const TSchluesselBeimErzeugen position(TFormularSchluessel(QString::number(auftrag), QStringLiteral("1")));
        liste = mv::vcl::createForm<TFZeitErf>(nullptr);
    }
    ASSERT_EQ(liste->grd_Liste->Count(), 3);
    QStringList personen;
    for (int i = 0; i < liste->grd_Liste->Count(); ++i)
        personen << liste->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NACHNAME"));
    EXPECT_TRUE(personen.contains(QStringLiteral("Maier"))) << personen.join(QLatin1Char(',')).toStdString();
    const QString pdf = m_druck->drucken(liste->btn_Drucken);
    EXPECT_TRUE(pdf.contains(QStringLiteral("1 Maier"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("90"))) << pdf.toStdString();
    delete liste;

    // the station: the welding place has ended its order, the run is booked
    // and drawn from 08:10 (a first piece ten minutes late) to 09:30
    auto* leitstand = mv::vcl::createForm<TFLeitstand>(nullptr);
    leitstand->Dienst()->Jetzt = [&ende] { return ende; };
    leitstand->resize(1400, 900);
    leitstand->show();
    leitstand->dbDateTimeTerminVon->setDate(QDate::currentDate());
    leitstand->dbDateTimeTerminBis->setDate(QDate::currentDate());
    leitstand->btAktualisierenClick();
    int zeile = -1;
    for (int i = 0; i < leitstand->dbCtrlGridKst->rowCount(); ++i)
        if (leitstand->dbCtrlGridKst->item(i, 2)->text() == QLatin1String("300"))
            zeile = i;
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(leitstand->dbCtrlGridKst->item(zeile, 3)->text(), QStringLiteral("Auftrag beendet"));
    bool gebucht = false;
    for (int i = 0; i < leitstand->grdZeit->rowCount(); ++i)
        gebucht = gebucht
                  || (leitstand->grdZeit->item(i, 1)->text() == QLatin1String("300")
                      && leitstand->grdZeit->item(i, 5)->text() == QLatin1String("90"));
    EXPECT_TRUE(gebucht);
    QStringList balken;
    for (const TLeitstandEintrag& e : leitstand->Zeittafel().Eintraege)
        if (e.Kostenstelle == 300 && e.Typ == QLatin1String("gebucht"))
            balken << e.ZeichenVon.toString(QStringLiteral("hh:mm")) + QLatin1Char('-')
                          + e.ZeichenBis.toString(QStringLiteral("hh:mm"));
    EXPECT_TRUE(balken.contains(QStringLiteral("08:10-09:30"))) << balken.join(QLatin1Char(',')).toStdString();
    delete leitstand;
}

// The demo installation's Haupt.ini keeps the automatic operating states off:
// in the laser's shift its start state is not opened; the same file switched
// on for this workstation opens it.
// The Tarv terminal on the demo firm: person 1 scans "E" and the last
// operation of a demo order's part and books 10 pieces at a location scanned
// as "211.<n>": the time record of the operation and 10 more of the part at
// that location.
TEST_F(Werkstatt, TheTarvTerminalBooksADemoOrdersLastOperationAtAScannedLocation)
{
    // a part with 10 open of a demo order, whose last operation is on a
    // production work centre without compulsory material booking
    const QString teilSql = QStringLiteral(
        "from STUECKFERT s join TEILEID_GET_LAST_AG(s.NUMMER) l on (1 = 1) join KOSTRES r on (r.NUMMER = "
        "l.R_KOSTRESNUMMER) join KOSTENST k on (k.KOSTENSTNR = r.KOSTST) join ARTIKEL a on (a.ARTIKELNR = s.TEILENR) "
        "where coalesce(k.MATERIALBUCHUNG_ZWINGEND, 'N') <> 'J' and coalesce(k.KOSTART, 0) = 0 and a.LAGERTEIL = 'J' "
        "and coalesce(s.BEDARF, 0) - coalesce(s.ZUTEILUNGSMENGE, 0) >= 10 and s.AUFTRAGNR > 0");
    const int kostres = anzahl(QStringLiteral("select first 1 l.R_KOSTRESNUMMER ") + teilSql
                               + QStringLiteral(" order by s.NUMMER"));
    ASSERT_GT(kostres, 0);
    const QString teil =
        scalar(QStringLiteral("select first 1 s.TEILENR ") + teilSql + QStringLiteral(" order by s.NUMMER")).toString();
    const int ort = anzahl(QStringLiteral("select first 1 NUMMER from LAGERORT where NUMMER > 0 order by NUMMER"));
    ASSERT_GT(ort, 0);
    const auto bestand = [&] {
        return scalar(QStringLiteral("select coalesce(sum(FBESTAND), 0) from LAGERBESTAND_ORTE_CHARGEN('A', '%1') where "
                                     "ILAGERORTNR = %2")
                          .arg(teil)
                          .arg(ort))
            .toDouble();
    };
    const double vorher = bestand();

    T_dataLager lager;
    QStringList notizen;
    mv::vcl::ScriptedMessages boxen;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& f) {
        if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&f)) {
            notizen << h->Memo1->toPlainText();
        } else if (auto* d = qobject_cast<TfZeiteingabe4Tarv*>(&f)) {
            d->edFertigZeit->setText(QStringLiteral("60"));
            EXPECT_TRUE(d->Lagerort_Scannen(QStringLiteral("211.%1").arg(ort)));
            d->Menge_Setzen(0, 10);
            d->btnVerbuchenClick();
        } else if (auto* a = qobject_cast<TFZeitAbwAssistTarv*>(&f)) {
            // the demo's checking work centre asks a reason for the deviation
            a->GrundWaehlen();
            a->richedGrundText->setPlainText(QStringLiteral("Demo"));
            if (a->btnFertig->isEnabled())
                a->btnFertig->click();
        }
        if (f.isVisible())
            f.close();
    });
    std::unique_ptr<TfKostZeit4Tarv> t(mv::vcl::createForm<TfKostZeit4Tarv>(nullptr));
    t->show();
    t->edPersonalNr->setFocus();
    QTest::keyClicks(t->edPersonalNr, QStringLiteral("1"));
    QTest::keyClick(t->edPersonalNr, Qt::Key_Return);
    t->edKostenstelle->setFocus();
    QTest::keyClicks(t->edKostenstelle, QStringLiteral("E%1").arg(kostres));
    QTest::keyClick(t->edKostenstelle, Qt::Key_Return);
    EXPECT_EQ(notizen.isEmpty() ? QString() : notizen.last(), QStringLiteral("Menge u. Zeit wurden verbucht."))
        << boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select PERSNR || '/' || cast(MENGE as integer) || '/' || cast(FERTIGZEIT as "
                                    "integer) from ZEIT where KOSTRESNR = %1 and ERFASSART = 'B'")
                         .arg(kostres))
                  .toString(),
              QStringLiteral("1/10/60"));
    EXPECT_DOUBLE_EQ(bestand(), vorher + 10);
}

TEST_F(Werkstatt, TheDemoHauptIniKeepsTheAutomaticStatesOff)
{
    QFile vorlage(QStringLiteral(MV_DEMO_HAUPT_INI));
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(vorlage.readAll()).replace(QStringLiteral("@DATEN@"), mv::testing::ownTestDir());
    const QString pfad = mv::testing::ownTestDir() + QStringLiteral("/Haupt.ini");
    const auto schreiben = [&pfad](const QString& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt.toUtf8());
    };
    schreiben(text);
    // a Wednesday of this year, inside the laser's early shift
    QDate tag(QDate::currentDate().year(), 6, 1);
    while (tag.dayOfWeek() != Qt::Wednesday)
        tag = tag.addDays(1);
    // the laser without its demo occupation
    exec(QStringLiteral("delete from KOSTZEIT where KOSTNR = 100"));
    const QString laser = QStringLiteral("select count(*) from KOSTZEIT where KOSTNR = 100 and BELEGUNGSART = 7");

    {
        T_dataAutoBetriebszustand aus;
        aus.Ini_Pfad = pfad;
        aus.Jetzt = [&tag] { return QDateTime(tag, QTime(10, 0)); };
        aus._Einstellungen_Lesen();
        EXPECT_EQ(aus._Modus(), 0);
        EXPECT_EQ(aus.Status(), QStringLiteral("Inaktiv"));
        EXPECT_EQ(anzahl(laser), 0);
    }

    ASSERT_TRUE(text.contains(QStringLiteral("EXIST=0\n")));
    text.replace(QStringLiteral("EXIST=0\n"), QStringLiteral("EXIST=1\n"))
        .replace(QStringLiteral("ComputerName=\n"), QStringLiteral("ComputerName=%1\n").arg(mv::win::computerName()));
    schreiben(text);
    T_dataAutoBetriebszustand an;
    an.Ini_Pfad = pfad;
    an.Jetzt = [&tag] { return QDateTime(tag, QTime(10, 0)); };
    an._Einstellungen_Lesen();
    EXPECT_EQ(an._Modus(), 1);
    EXPECT_EQ(anzahl(laser), 1);
}

} // namespace
