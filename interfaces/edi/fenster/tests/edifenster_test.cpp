// The EDI windows offscreen: the main window's tree and pages, the incoming
// order lines from the check to the take-over into an order and back, the
// transfer logs with their status filter and the viewer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <vector>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

#include <QFile>

#include "components/grid/dbgrid.h"
#include "components/json/wowjson.h"
#include "core/data/testing/stammdatentest.h"
#include "core/diagnostics/testedb.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/dmforecast.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/fenster/edistatusfilter.h"
#include "interfaces/edi/fenster/fedifirmastamm.h"
#include "interfaces/edi/fenster/fedihaupt.h"
#include "interfaces/edi/fenster/fediinorders.h"
#include "interfaces/edi/fenster/fediladungstraeger.h"
#include "interfaces/edi/fenster/fedimappingeditor.h"
#include "interfaces/edi/fenster/fedipartner.h"
#include "interfaces/edi/fenster/fediprotokoll.h"
#include "interfaces/edi/fenster/fedivdaabrufdetail.h"
#include "interfaces/edi/fenster/fedivdaabrufliste.h"
#include "interfaces/edi/fenster/fedivdamkauswahl.h"
#include "interfaces/edi/fenster/fedivdaodettedir.h"
#include "interfaces/edi/fenster/fediverifymapping.h"
#include "interfaces/edi/fenster/fediviewer.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/modaltreiber.h"

void Formulare_EDI_Fenster_Registrieren(TFormularRegister& r);
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
void Schnittstellen_Disposition_Registrieren(TFormularRegister& r);

namespace {

using mv::vcl::mrNo;
using mv::vcl::mrYes;

class EdiFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // new order positions reserve with the stock figures of the stock area
        Schnittstellen_Lager_Registrieren(Formularregister());
        Schnittstellen_Disposition_Registrieren(Formularregister());
        Formulare_EDI_Fenster_Registrieren(Formularregister());
        Anmeldename = QStringLiteral("TESTER");
        Aktuelle_Benutzernummer = 4;
        for (const char* sql : {
                 "insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('20001', 'XYZ', 'XYZ GmbH')",
                 "insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT) values ('20001', 4, "
                 "'XYZ GmbH', 'Werk 2', 'Weg 1', '12345', 'Ort')",
                 "insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stück')",
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, TYP, MEHNR, ARTIKELNR_FREMD, KUNDENNR) values ('A-1', "
                 "'Winkel', 'E', 1, 'K-77', '20001')",
                 "insert into PREISE (NUMMER, ARTIKELNR, LFDNR, TYP, WERTART, WERT, ABMENGE, PREISMENGE, BERECHERLEDIGT, "
                 "SKONTOFAEHIG, BERECHTYP) values (1, 'A-1', 1, 'P', 'Preis', 2.5, 1, 1, 'N', 'J', 'A')",
                 "insert into APPGUARD_USER (NUMMER, NAME_ANMELDUNG) values (4, 'TESTER')",
             })
            exec(QString::fromUtf8(sql));
        zeile(1, 500, QStringLiteral("K-77"));
    }
    void TearDown() override
    {
        QList<QPointer<mv::vcl::Form>> fenster;
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<mv::vcl::Form*>(w))
                fenster << f;
        for (const auto& f : fenster)
            if (f)
                f->free();
        Aktuelle_Benutzernummer = 0;
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    void zeile(int nr, int status, const QString& artikel)
    {
        exec(QStringLiteral("insert into EDI_IN_ORDERS (NUMMER, STATUS_NR, EDI_KND_KUNDENNR, EDI_LIEF_NAME, "
                            "EDI_LIEF_BEZEICHNUNG, EDI_LIEF_STRASSE, EDI_LIEF_PLZ, EDI_LIEF_ORT, EDI_AUFPOS_NUMMER, "
                            "EDI_AUFPOS_BEST_MENGE, EDI_AUFPOS_BEST_MENGEINHEIT_TXT, EDI_AUFPOS_LIEF_DATUM, "
                            "EDI_AUFPOS_ARTIKEL_NR, EDI_AUFPOS_EINZEL_PREIS, EDI_AUFPOS_PREIS_MENGE, "
                            "EDI_AUFSTAMM_BESTELLNR) values (%1, %2, 20001, 'XYZ GmbH', 'Werk 2', 'Weg 1', '12345', "
                            "'Ort', 10, 40, 'Stück', '2027-03-10', '%3', 250, 100, 'PO-5')")
                 .arg(nr)
                 .arg(status)
                 .arg(artikel));
    }
    template <class T>
    T* oeffnen(const char* klasse)
    {
        auto* f = qobject_cast<T*>(Formularregister().erzeugen(QLatin1String(klasse), nullptr));
        if (f)
            f->show();
        return f;
    }
    static QTreeWidgetItem* knoten(QTreeWidget* baum, const QString& eltern, const QString& text)
    {
        for (int i = 0; i < baum->topLevelItemCount(); ++i) {
            QTreeWidgetItem* t = baum->topLevelItem(i);
            if (t->text(0) != eltern)
                continue;
            if (text.isEmpty())
                return t;
            for (int k = 0; k < t->childCount(); ++k)
                if (t->child(k)->text(0) == text)
                    return t->child(k);
        }
        return nullptr;
    }
};

TEST_F(EdiFenster, MainWindowStartsOnItsNodeAndKeepsEachAreaWindow)
{
    // letter case and blanks do not matter: the first "Transferprotokoll" is the incoming log
    auto* h = qobject_cast<TFEDI_Haupt*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Haupt"), nullptr));
    ASSERT_TRUE(h);
    h->Eintrag = QStringLiteral("  transferPROTOKOLL ");
    h->show();
    EXPECT_EQ(h->className(), QStringLiteral("TFEDI_Haupt"));
    ASSERT_TRUE(h->TV_Struktur->currentItem());
    EXPECT_EQ(h->TV_Struktur->currentItem()->parent()->text(0), QStringLiteral("EDI-Eingang"));
    ASSERT_TRUE(h->Bereichsfenster(5));
    EXPECT_EQ(h->pnl_Fenster->currentWidget(), h->Bereichsfenster(5));
    EXPECT_EQ(h->Bereichsfenster(5)->className(), QStringLiteral("TFEDI_IN_Transferprotokoll"));

    // a group node changes nothing on the right; the same area shows the same window
    h->TV_Struktur->setCurrentItem(knoten(h->TV_Struktur, QStringLiteral("EDI-Stammdaten"), QString()));
    EXPECT_EQ(h->pnl_Fenster->currentWidget(), h->Bereichsfenster(5));
    h->TV_Struktur->setCurrentItem(knoten(h->TV_Struktur, QStringLiteral("EDI-Eingang"), QStringLiteral("Auftrag")));
    QPointer<mv::vcl::Form> auftraege = h->Bereichsfenster(6);
    ASSERT_TRUE(auftraege);
    EXPECT_EQ(auftraege->className(), QStringLiteral("TFEDI_IN_Orders"));
    h->TV_Struktur->setCurrentItem(knoten(h->TV_Struktur, QStringLiteral("EDI-Ausgang"), QStringLiteral("Transferprotokoll")));
    EXPECT_EQ(h->Bereichsfenster(8)->className(), QStringLiteral("TFEDI_OUT_Transferprotokoll"));
    h->TV_Struktur->setCurrentItem(knoten(h->TV_Struktur, QStringLiteral("EDI-Eingang"), QStringLiteral("Auftrag")));
    EXPECT_EQ(h->Bereichsfenster(6), auftraege.data());
    EXPECT_EQ(h->pnl_Fenster->currentWidget(), auftraege.data());
    // a page, no window of its own
    EXPECT_FALSE(auftraege->isWindow());

    // the main menu's start text "Orders" opens the incoming orders' page
    auto* h2 = qobject_cast<TFEDI_Haupt*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Haupt"), nullptr));
    h2->Eintrag = QStringLiteral("Orders");
    h2->show();
    ASSERT_TRUE(h2->TV_Struktur->currentItem());
    EXPECT_EQ(h2->TV_Struktur->currentItem()->text(0), QStringLiteral("Auftrag"));
    ASSERT_TRUE(h2->Bereichsfenster(6));
    EXPECT_EQ(h2->pnl_Fenster->currentWidget(), h2->Bereichsfenster(6));

    // a start text naming no node selects nothing
    auto* h3 = qobject_cast<TFEDI_Haupt*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Haupt"), nullptr));
    h3->Eintrag = QStringLiteral("Lieferabrufe");
    h3->show();
    EXPECT_FALSE(h3->TV_Struktur->currentItem());
    EXPECT_EQ(h3->pnl_Fenster->count(), 0);
}

// A node whose page the program does not register (a fault of its
// composition) names the missing window and shows no page.
TEST_F(EdiFenster, ANodeWhosePageIsNotRegisteredNamesIt)
{
    auto* h = qobject_cast<TFEDI_Haupt*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Haupt"), nullptr));
    ASSERT_TRUE(h);
    h->show();
    Formularregister().entfernen(QStringLiteral("TFEDI_Partner"));
    m_boxen->clear();
    h->TV_Struktur->setCurrentItem(knoten(h->TV_Struktur, QStringLiteral("EDI-Stammdaten"), QStringLiteral("Partner")));
    EXPECT_EQ(m_boxen->texts(), QStringList{_Nicht_Enthalten_Text(QStringLiteral("TFEDI_Partner"))});
    EXPECT_FALSE(h->Bereichsfenster(2));
    EXPECT_EQ(h->pnl_Fenster->count(), 0);
}

// what a new user does: "EDI", "Auftrag", "Prüfen ...", "Übernahme in
// Auftrag"; the order has the position, the line is done; "Zurücksetzen"
// opens it again
TEST_F(EdiFenster, IncomingOrderLineCheckedTakenOverAndReset)
{
    auto* h = qobject_cast<TFEDI_Haupt*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Haupt"), nullptr));
    h->Eintrag = QStringLiteral("Auftrag");
    h->show();
    auto* f = qobject_cast<TFEDI_IN_Orders*>(h->Bereichsfenster(6));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->wowDBGrid_Daten->objectName(), QStringLiteral("wowDBGrid_Daten"));
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    EXPECT_EQ(f->LV_Filter_Stati->Gewaehlt(), (QList<int>{500, 580, 599}));
    // not checked yet: the take-over names the first gap
    EXPECT_FALSE(f->AdvOfficeCBox_Kunde->isChecked());
    f->AdvGlowBtn_Uebernahme->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Referenzdaten sind unvollständig. Bitte prüfen Sie die Kundendaten."));

    f->AdvGlowBtn_Pruefen->click();
    EXPECT_TRUE(f->AdvOfficeCBox_Kunde->isChecked());
    EXPECT_TRUE(f->AdvOfficeCBox_LiefAdr->isChecked());
    EXPECT_TRUE(f->AdvOfficeCBox_Artikel->isChecked());
    EXPECT_EQ(f->Lbl_MV_UN_OK_KUNDE_INFO->text(), QStringLiteral("Kunde vorhanden."));
    EXPECT_EQ(f->Lbl_MV_UN_OK_LIEFADRESSE_NR->text(), QStringLiteral("4"));
    EXPECT_EQ(f->Lbl_MV_UN_OK_ARTIKEL_INFO->text(), QStringLiteral("Artikelübernahme aus Bereich: Fremd-Artikelnummer"));
    EXPECT_EQ(f->Lbl_MV_ARTIKELNR->text(), QStringLiteral("A-1"));
    EXPECT_EQ(f->Lbl_BestellNr_Kunde->text(), QStringLiteral("PO-5"));

    // "Anzeigen" of the delivery address: the customer's form, handed the
    // customer and its delivery address table as the page to start on
    static TFormularSchluessel gereicht;
    gereicht = {};
    Formularregister().registrieren(QStringLiteral("TFKunden"), [](QWidget* o) -> mv::vcl::Form* {
        gereicht = _Formularschluessel_Beim_Erzeugen();
        return mv::vcl::createForm<mv::vcl::Form>(o);
    });
    f->AdvGlowBtn_LiefAdrAnzeigen->click();
    Formularregister().entfernen(QStringLiteral("TFKunden"));
    EXPECT_EQ(gereicht, TFormularSchluessel(QStringLiteral("20001"), QStringLiteral("KDLIEFAD")));

    // an order that does not exist stops the take-over
    m_boxen->clear();
    f->AdvEdit_Uebernahme_AuftragNr->setText(QStringLiteral(" 999 "));
    f->AdvOfficeRBtn_Auftrag_Vorhanden->setChecked(true);
    m_boxen->answer(mrYes);
    f->AdvGlowBtn_Uebernahme->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Auftrag 999 ist nicht vorhanden."));
    EXPECT_EQ(f->AdvEdit_Uebernahme_AuftragNr->text(), QStringLiteral("999"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 0);

    // into a new order: the question, the order with the position
    m_boxen->clear();
    f->AdvOfficeRBtn_Auftrag_Neu->setChecked(true);
    m_boxen->answer(mrYes);
    f->AdvGlowBtn_Uebernahme->click();
    EXPECT_EQ(m_boxen->texts().value(0), QStringLiteral("Möchten Sie den EDI-Vorgang übernehmen?"));
    const int auftrag = anzahl(QStringLiteral("select max(AUFTRAGNR) from AUFSTAMM"));
    ASSERT_GT(auftrag, 0);
    EXPECT_EQ(scalar(QStringLiteral("select BESTELLNR from AUFSTAMM where AUFTRAGNR = %1").arg(auftrag)).toString(),
              QStringLiteral("PO-5"));
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR || '|' || cast(BMENGE as integer) || '|' || AUFPOS || '|' || BESTPOS from AUFPOS "
                                    "where AUFTRAGNR = %1")
                         .arg(auftrag))
                  .toString(),
              QStringLiteral("A-1|40|1|10"));
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || '|' || MV_AUFTRAGNR || '|' || MV_AUFPOS || '|' || "
                                    "MV_UEBERNAHME_USER_NR from EDI_IN_ORDERS where NUMMER = 1"))
                  .toString(),
              QStringLiteral("590|%1|1|4").arg(auftrag));
    EXPECT_EQ(f->Lbl_Letzter_Auftrag->text(), QString::number(auftrag));

    // done lines are not ticked in the filter; with them the status page shows the take-over
    QCoreApplication::processEvents();
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    for (int i = 0; i < f->LV_Filter_Stati->count(); ++i)
        f->LV_Filter_Stati->item(i)->setCheckState(Qt::Checked);
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    EXPECT_EQ(f->AdvOP_Uebernahme_Main->currentWidget(), f->AdvOP_Status);
    EXPECT_EQ(f->Lbl_Uebernahme_Auftrag->text(), QString::number(auftrag));
    EXPECT_EQ(f->Lbl_Uebernahme_AufPos->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Lbl_Uebernahme_Von->text(), QStringLiteral("TESTER"));

    // set open by hand, the line offers the take-over again; the question
    // names the first one, No stops it
    m_boxen->answer(mrYes);
    f->findChild<QAction*>(QStringLiteral("PM_Status_Setzen_Offen"))->trigger();
    EXPECT_EQ(anzahl(QStringLiteral("select STATUS_NR from EDI_IN_ORDERS where NUMMER = 1")), 500);
    f->Timer_Uebernahme_StatusTimer();
    EXPECT_EQ(f->AdvOP_Uebernahme_Main->currentWidget(), f->AdvOP_Uebernahme);
    m_boxen->clear();
    m_boxen->answer(mrNo);
    f->AdvGlowBtn_Uebernahme->click();
    ASSERT_GT(m_boxen->count(), 0);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Der EDI-Vorgang wurde bereits in folgenden Auftrag übernommen:")))
        << m_boxen->last().text.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 1);

    // an open line cannot be reset; a done one can: open again, the position stays
    f->AdvGlowBtn_Zuruecksetzen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Dieser EDI-Vorgang wurde unvollständig übernommen und kann nicht "
                                                   "manuell zurückgesetzt werden."));
    m_boxen->answer(mrYes);
    f->findChild<QAction*>(QStringLiteral("PM_Status_Setzen_Erledigt"))->trigger();
    m_boxen->answer(mrYes);
    f->AdvGlowBtn_Zuruecksetzen->click();
    EXPECT_EQ(scalar(QStringLiteral("select STATUS_NR || '|' || coalesce(MV_AUFTRAGNR, 0) from EDI_IN_ORDERS where NUMMER = "
                                    "1"))
                  .toString(),
              QStringLiteral("500|0"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS")), 1);
    EXPECT_EQ(f->AdvOP_Uebernahme_Main->currentWidget(), f->AdvOP_Uebernahme);
}

// "Prüfen ..." when an article search cannot run: the problem report under
// the module's label, the line not marked as without an article
TEST_F(EdiFenster, ACheckThatCannotReadTheArticlesShowsTheProblem)
{
    exec(QStringLiteral("update EDI_IN_ORDERS set EDI_AUFPOS_ARTIKEL_NR = 'NEU-9' where NUMMER = 1"));
    exec(QStringLiteral("create or alter procedure GET_ARTIKELNR_FREMD (I_CARTIKELNR varchar(40)) returns "
                        "(O_CARTIKELNR_FREMD varchar(60), O_CIDENTNR varchar(50)) as begin suspend; end"));
    exec(QStringLiteral("alter table ARTIKEL alter column IDENTNR to IDENTNR_ALT"));
    auto* h = qobject_cast<TFEDI_Haupt*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Haupt"), nullptr));
    h->Eintrag = QStringLiteral("Auftrag");
    h->show();
    auto* f = qobject_cast<TFEDI_IN_Orders*>(h->Bereichsfenster(6));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    QTest::mouseClick(f->AdvGlowBtn_Pruefen, Qt::LeftButton);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TDM_EDI"));
    EXPECT_TRUE(berichtTexte().first().contains(
        QStringLiteral("Problem beim Ermitteln der Artikeldaten (identnr) zu Artikel-Nr.:NEU-9")))
        << berichtTexte().first().toStdString();
    EXPECT_TRUE(f->AdvOfficeCBox_Kunde->isChecked());
    EXPECT_FALSE(f->AdvOfficeCBox_Artikel->isChecked());
    EXPECT_TRUE(f->Lbl_MV_UN_OK_ARTIKEL_INFO->text().isEmpty()) << f->Lbl_MV_UN_OK_ARTIKEL_INFO->text().toStdString();
    FehlerFensterAufzeichnung::berichte().clear();
}

TEST_F(EdiFenster, IncomingOrdersStatusFilterAndStatusByHand)
{
    zeile(2, 599, QStringLiteral("X"));
    zeile(3, 590, QStringLiteral("Y"));
    exec(QStringLiteral("update EDI_IN_ORDERS set SY_GELOESCHT = 'J' where NUMMER = 2"));
    auto* f = oeffnen<TFEDI_IN_Orders>("TFEDI_IN_Orders");
    ASSERT_TRUE(f);
    // the deleted line is never listed, the done one only when ticked
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    // nothing ticked: the message, the list stays as it was
    for (int i = 0; i < f->LV_Filter_Stati->count(); ++i)
        f->LV_Filter_Stati->item(i)->setCheckState(Qt::Unchecked);
    f->Aktualisieren();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie einen oder mehrere Filterkriterien aus."));
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    // "Alle auswählen"
    f->LV_Filter_Stati->findChild<QAction*>(QStringLiteral("Alleauswhlen1"))->trigger();
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Liste->Count(), 2);

    // "Fehlerhaft" by hand, after the question: No leaves the line, Yes sets it
    f->grd_Liste->Locate(QStringLiteral("NUMMER"), QStringLiteral("1"));
    const QString bestellNr = f->Aktuelle_Zeile().value(QStringLiteral("EDI_AUFSTAMM_BESTELLNR")).toString();
    m_boxen->answer(mrNo);
    f->findChild<QAction*>(QStringLiteral("PM_Status_Setzen_Fehlerhaft"))->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die für den EDI-Auftrag \"") + bestellNr
                                        + QStringLiteral("\" mit der Satznummer \"1\" den Status setzen?"));
    const int vorher = anzahl(QStringLiteral("select STATUS_NR from EDI_IN_ORDERS where NUMMER = 1"));
    EXPECT_NE(vorher, 599);
    m_boxen->answer(mrYes);
    f->findChild<QAction*>(QStringLiteral("PM_Status_Setzen_Fehlerhaft"))->trigger();
    EXPECT_EQ(anzahl(QStringLiteral("select STATUS_NR from EDI_IN_ORDERS where NUMMER = 1")), 599);
}

TEST_F(EdiFenster, TransferLogsFilterByStatusAndShowTheTexts)
{
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, DATEN_EDI, DATEN_XML, DATEN_JSON, EDI_LOG) "
                        "values (1, 1100, 1150, 'UNA:+.? ''', '<a/>', '{}', 'ok')"));
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR) values (2, 1100, 1590)"));
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, SY_GELOESCHT) values (3, 1100, 1150, 'J')"));
    exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, STATUS_NR, DATEN_JSON) values (5, 1400, 500, '{\"a\":1}')"));
    auto* aus = oeffnen<TFEDI_OUT_Transferprotokoll>("TFEDI_OUT_Transferprotokoll");
    ASSERT_TRUE(aus);
    EXPECT_EQ(aus->className(), QStringLiteral("TFEDI_OUT_Transferprotokoll"));
    // sent (1590) is not ticked at the start, deleted never listed
    EXPECT_EQ(aus->grd_Liste->Count(), 1);
    EXPECT_FALSE(aus->LV_Filter_Stati->Gewaehlt().contains(1590));
    EXPECT_TRUE(aus->LV_Filter_Stati->Gewaehlt().contains(1150));

    // the texts in the viewer: the outgoing log opens on the EDI page, the incoming one on JSON
    struct Gezeigt {
        QString seite, edi, json;
    } gezeigt;
    mv::vcl::ModalTreiber treiber([&gezeigt](mv::vcl::Form& form) {
        auto& v = dynamic_cast<TFEDI_Viewer&>(form);
        gezeigt = {v.PC_Main->currentWidget()->objectName(), v.Memo_EDI->toPlainText(), v.Memo_JSON->toPlainText()};
        form.setModalResult(mv::vcl::mrCancel);
    });
    aus->btn_EDI_Daten_Anzeigen->click();
    EXPECT_EQ(gezeigt.seite, QStringLiteral("Memo_EDI"));
    EXPECT_EQ(gezeigt.edi, QStringLiteral("UNA:+.? '"));
    auto* ein = oeffnen<TFEDI_IN_Transferprotokoll>("TFEDI_IN_Transferprotokoll");
    ASSERT_EQ(ein->grd_Liste->Count(), 1);
    ein->btn_EDI_Daten_Anzeigen->click();
    EXPECT_EQ(gezeigt.seite, QStringLiteral("Memo_JSON"));
    EXPECT_EQ(gezeigt.json, QStringLiteral("{\"a\":1}"));
}

// Other areas reach the texts of a transfer through the data module by
// name; the module hands them to the viewer the EDI windows registered.
TEST_F(EdiFenster, TheDataModuleCalledByNameShowsTheRegisteredViewer)
{
    exec(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, DATEN_EDI, DATEN_XML, DATEN_JSON, EDI_LOG) "
                        "values (9, 1100, 1150, 'UNB+x', '<b/>', '{}', 'fertig')"));
    QStringList gezeigt;
    mv::vcl::ModalTreiber treiber([&gezeigt](mv::vcl::Form& form) {
        auto* v = qobject_cast<TFEDI_Viewer*>(&form);
        gezeigt << form.className()
                       + (v ? QLatin1Char('|') + v->PC_Main->currentWidget()->objectName() + QLatin1Char('|')
                                  + v->Memo_EDI->toPlainText() + QLatin1Char('|') + v->Memo_LOG->toPlainText()
                            : QString());
        form.setModalResult(mv::vcl::mrCancel);
    });
    TDM_EDI edi;
    ASSERT_TRUE(QMetaObject::invokeMethod(&edi, "_Zeige_EDI_Daten", Q_ARG(int, 1), Q_ARG(int, 9), Q_ARG(bool, true)));
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("TFEDI_Viewer|Memo_EDI|UNB+x|fertig")});
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(EdiFenster, ViewerOpensOnTheAskedPageAndSelectsItsText)
{
    const struct {
        int seite;
        const char* name;
    } faelle[] = {{1, "Memo_EDI"}, {2, "SynMemo_XML"}, {3, "Memo_JSON"}, {4, "Memo_LOG"}, {7, "Memo_EDI"}};
    for (const auto& c : faelle) {
        auto* v = qobject_cast<TFEDI_Viewer*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Viewer"), nullptr));
        ASSERT_TRUE(v);
        v->_Daten_Setzen(QStringLiteral("edi"), QStringLiteral("<x a=\"1\"/>"), QStringLiteral("{}"), QStringLiteral("log"),
                         c.seite);
        v->show();
        EXPECT_EQ(v->PC_Main->currentWidget()->objectName(), QLatin1String(c.name)) << c.seite;
        EXPECT_EQ(v->SynMemo_XML->toPlainText(), QStringLiteral("<x a=\"1\"/>"));
        EXPECT_EQ(v->Memo_LOG->toPlainText(), QStringLiteral("log"));
        v->findChild<QAction*>(QStringLiteral("Action_Alles_Markieren"))->trigger();
        auto* m = qobject_cast<QPlainTextEdit*>(v->PC_Main->currentWidget());
        EXPECT_EQ(m->textCursor().selectedText(), m->toPlainText()) << c.seite;
        v->free();
    }
}

TEST_F(EdiFenster, CompanyRowIsSavedByTheAdministratorWithASafeFtpName)
{
    // no row yet: a new one in Germany
    auto* neu = oeffnen<TFEDI_Firma_Stamm>("TFEDI_Firma_Stamm");
    ASSERT_TRUE(neu);
    EXPECT_TRUE(neu->Neuer_Satz());
    EXPECT_EQ(neu->findChild<QLineEdit*>(QStringLiteral("DBEdit_Land_ISO"))->text(), QStringLiteral("DEU"));
    neu->free();

    exec(QStringLiteral("insert into EDI_STAMM (NUMMER, FTP_NAME, NAME_1) values (3, 'ABC', 'ABC GmbH')"));
    bool admin = false;
    Administratormodus_Abfrage() = [&admin] { return admin; };
    auto* f = oeffnen<TFEDI_Firma_Stamm>("TFEDI_Firma_Stamm");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Schluessel(), QStringLiteral("3"));
    EXPECT_EQ(f->ed_FTP_Name->text(), QStringLiteral("ABC"));
    const struct {
        bool admin;
        const char* ftp;
        const char* meldung;  // nullptr: saved
        const char* gespeichert;
    } faelle[] = {
        {false, "NEU", "Diese Funktion kann nur durch den Administrator ausgeführt werden.", "ABC"},
        {true, "../X", "Der FTP-Name darf nur die Zeichen", "ABC"},
        {true, "abc_2-x", nullptr, "ABC_2-X"},
    };
    for (const auto& c : faelle) {
        admin = c.admin;
        m_boxen->clear();
        // as typed
        f->ed_FTP_Name->setText(QLatin1String(c.ftp));
        emit f->ed_FTP_Name->textEdited(f->ed_FTP_Name->text());
        const bool gespeichert = f->Speichern();
        EXPECT_EQ(gespeichert, c.meldung == nullptr) << c.ftp;
        if (c.meldung)
            EXPECT_TRUE(m_boxen->contains(QString::fromUtf8(c.meldung))) << c.ftp;
        EXPECT_EQ(scalar(QStringLiteral("select FTP_NAME from EDI_STAMM where NUMMER = 3")).toString(),
                  QLatin1String(c.gespeichert));
    }
    Administratormodus_Abfrage() = nullptr;
}

TEST_F(EdiFenster, LoadCarrierAssignmentsEnteredListedAndRemoved)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG, LADUNGSTRAEGER_TYP) values (7, 'Gitterbox', 'GB')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, TYP, MEHNR) values ('B-2', 'Blech', 'E', 1)"));
    // an assignment of an article that no longer exists is not listed
    exec(QStringLiteral("insert into LADUNGSTRAEGER (NUMMER, TEILEART, TEILENR, KUNDNR, PALETTENART_NUMMER, FUELLMENGE) "
                        "values (90, 'A', 'WEG', '0', 7, 5)"));
    auto* f = oeffnen<TFEDI_LadungsraegerZuordnung>("TFEDI_LadungsraegerZuordnung");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->grd_Liste->Count(), 0);

    // the entry dialog: its checks in their order, then the save
    struct Eingabe {
        const char* artikel;
        const char* kunde;
        bool alle;
        int art;  // index in the selection
        const char* menge;
        const char* packmittel;
        const char* meldung;  // nullptr: saved
    };
    QList<Eingabe> eingaben{
        {"", "", true, 1, "10", "P", "Bitte geben Sie eine Artikelnummer an."},
        {"a-1", "", false, 1, "10", "P", "Bitte geben Sie eine Kundennummer an."},
        {"a-1", "", true, 0, "10", "P", "Bitte wählen  Sie einen Ladungsträger aus."},
        {"a-1", "", true, 1, "", "P", "Bitte geben Sie eine Füllmenge an."},
        {"a-1", "", true, 1, "10", "   ", "Bitte geben Sie eine VDA Packmittel Nr. an."},
        {" a-1 ", "", true, 1, "10", "PACKMITTEL-1234567890-ABC", nullptr},
    };
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        auto& d = dynamic_cast<TFEDI_LadungsraegerZuordnung_IU&>(form);
        EXPECT_TRUE(d.cb_Alle_Kunden->isChecked());
        for (const Eingabe& e : eingaben) {
            m_boxen->clear();
            d.ed_ArtikelNr->setText(QLatin1String(e.artikel));
            d.ed_KundenNr->setText(QLatin1String(e.kunde));
            d.cb_Alle_Kunden->setChecked(e.alle);
            d.cb_Ladungstraeger->setCurrentIndex(e.art);
            d.ed_Fuellmenge->setText(QLatin1String(e.menge));
            d.ed_VDA_Packmittel->setText(QLatin1String(e.packmittel));
            d.btn_Speichern->click();
            if (e.meldung)
                EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(e.meldung));
            else
                EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        }
    });
    f->btn_Hinzufuegen->click();
    // all customers: "0"; the packaging number cut to 22 characters
    EXPECT_EQ(scalar(QStringLiteral("select TEILENR || '|' || KUNDNR || '|' || PALETTENART_NUMMER || '|' || cast(FUELLMENGE as integer) || "
                                    "'|' || VDA_PACKMITTEL_KUNDE from LADUNGSTRAEGER where NUMMER <> 90"))
                  .toString(),
              QStringLiteral("A-1|0|7|10|PACKMITTEL-1234567890-"));
    ASSERT_EQ(f->grd_Liste->Count(), 1);

    // the presets of the launcher: an article without assignments lists nothing
    f->_Filter_Setzen(QStringLiteral("B-2"), QString(), -1);
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    f->_Filter_Setzen(QStringLiteral("A-1"), QString(), 7);
    ASSERT_EQ(f->grd_Liste->Count(), 1);

    // "Entfernen" after the question: marked deleted, the list reads it at once
    m_boxen->answer(mrNo);
    f->btn_Entfernen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LADUNGSTRAEGER where SY_GELOESCHT = 'J'")), 0);
    m_boxen->answer(mrYes);
    f->btn_Entfernen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LADUNGSTRAEGER where SY_GELOESCHT = 'J'")), 1);
    EXPECT_EQ(f->grd_Liste->Count(), 0);
}

TEST_F(EdiFenster, TheButtonsKeepTheNamesTheRightsAreKeyedOnAndTheirTexts)
{
    Administratormodus_Abfrage() = [] { return true; };
    const struct {
        const char* klasse;
        std::vector<std::pair<const char*, const char*>> knoepfe;
    } faelle[] = {
        {"TFEDI_Partner",
         {{"btn_Kunde_Hinzufuegen", "Kunde hinzufügen"},
          {"btn_Lieferant_Hinzufuegen", "Lieferant hinzufügen"},
          {"btn_Partner_Loeschen", "Partner löschen"},
          {"btn_Stammdaten", "EDI-Partner Stammdaten ändern"}}},
        {"TFEDI_IN_Orders",
         {{"AdvGlowBtn_Pruefen", "Prüfen ..."},
          {"AdvGlowBtn_Artikel_Zuordnung_Aufheben", "Zuordnen aufheben"},
          {"AdvGlowBtn_Uebernahme", "Übernahme in Auftrag"},
          {"AdvGlowBtn_Zuruecksetzen", "Zurücksetzen"}}},
        {"TFEDI_IN_Transferprotokoll", {{"btn_EDI_Daten_Anzeigen", "EDI-Daten anzeigen"}}},
        {"TFEDI_VDA_Lieferabruf_Uebersicht_Eingang", {{"btn_Oeffnen", "Öffnen"}, {"btn_Erledigt_Setzen", "Erledigt setzen"}}},
        {"TFEDI_VDA_Odette_Dir", {{"btn_Verzeichnis", "..."}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.klasse);
        auto* f = oeffnen<mv::vcl::Form>(fall.klasse);
        ASSERT_TRUE(f);
        for (const auto& [name, text] : fall.knoepfe) {
            auto* b = f->findChild<QPushButton*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->text(), QString::fromUtf8(text)) << name;
        }
        f->free();
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(EdiFenster, PartnerListWithItsMessageTypesAndMasterData)
{
    Administratormodus_Abfrage() = [] { return true; };
    exec(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, PARTNER_SUCHNAME, FTP_NAME, EDI_NAME) "
                        "values (1, 'K', 20001, 'XYZ', 'XYZ', 'XYZ')"));
    auto* f = oeffnen<TFEDI_Partner>("TFEDI_Partner");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    ASSERT_GT(f->LV_Vorgaenge->topLevelItemCount(), 0);
    // tick the order response and save; then productive
    QTreeWidgetItem* ordersp = nullptr;
    for (int i = 0; i < f->LV_Vorgaenge->topLevelItemCount(); ++i)
        if (f->LV_Vorgaenge->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 1100)
            ordersp = f->LV_Vorgaenge->topLevelItem(i);
    ASSERT_TRUE(ordersp);
    // without an assignment the modes do nothing
    f->LV_Vorgaenge->setCurrentItem(ordersp);
    f->btn_Produktiv->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_PARTNER_VERIFY")), 0);
    ordersp->setCheckState(0, Qt::Checked);
    f->btn_Speichern->click();
    for (int i = 0; i < f->LV_Vorgaenge->topLevelItemCount(); ++i)
        if (f->LV_Vorgaenge->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 1100)
            f->LV_Vorgaenge->setCurrentItem(f->LV_Vorgaenge->topLevelItem(i));
    EXPECT_EQ(f->LV_Vorgaenge->currentItem()->checkState(0), Qt::Checked);
    f->btn_Produktiv->click();
    EXPECT_EQ(f->LV_Vorgaenge->currentItem()->text(1), QStringLiteral("Produktiv"));
    EXPECT_EQ(scalar(QStringLiteral("select TYP_NR || '|' || BETRIEBSART from EDI_PARTNER_VERIFY where SY_GELOESCHT = 'N'"))
                  .toString(),
              QStringLiteral("1100|P"));

    // the master data: shown with the stored values, written back on OK
    mv::vcl::ModalTreiber treiber([](mv::vcl::Form& form) {
        auto& d = dynamic_cast<TFEDI_Partner_Stammdaten&>(form);
        EXPECT_EQ(d.ed_FTP_Name->text(), QStringLiteral("XYZ"));
        d.ed_FTP_Name->setText(QStringLiteral("XYZ_2"));
        d.cb_EDI_Format->setCurrentIndex(d.cb_EDI_Format->findData(QStringLiteral("EDIFACT")));
        d.btn_OK->click();
    });
    f->btn_Stammdaten->click();
    EXPECT_EQ(scalar(QStringLiteral("select FTP_NAME || '|' || EDI_FORMAT from EDI_PARTNER where NUMMER = 1")).toString(),
              QStringLiteral("XYZ_2|EDIFACT"));
    ASSERT_EQ(f->grd_Liste->Count(), 1);

    // removed after the question
    m_boxen->answer(mrYes);
    f->btn_Partner_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den EDI-Partner \"XYZ\" löschen ?"));
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    Administratormodus_Abfrage() = nullptr;
}

// The master dialog lists the customer's exchange folders; a new one starts
// as an incoming call-off folder, is stored on OK; a cancelled edit leaves the
// row; "Entfernen" marks it deleted.
TEST_F(EdiFenster, PartnerMasterDataKeepsTheCustomersExchangeFolders)
{
    exec(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, PARTNER_SUCHNAME, FTP_NAME, EDI_NAME) "
                        "values (1, 'K', 20001, 'XYZ', 'XYZ', 'XYZ')"));
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, EXTENSION, KUNDENNR, VERZEICHNIS, EDI_FORMAT, "
                        "TYP_NR, EDI_NUMMER) values (7, 'E', 'LAB', 'LAB', '20001', 'EDI/ein', 'VDA', 1400, '4905')"));
    exec(QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KLASSE, KUNDENNR, VERZEICHNIS) values (8, 'E', 'LAB', "
                        "'20002', 'EDI/fremd')"));
    auto* f = oeffnen<TFEDI_Partner>("TFEDI_Partner");
    ASSERT_TRUE(f);
    const auto zeilen = [](const QTreeWidget* g) {
        QStringList z;
        for (int i = 0; i < g->topLevelItemCount(); ++i) {
            QStringList spalten;
            for (int c = 1; c < g->columnCount(); ++c)
                spalten << g->topLevelItem(i)->text(c);
            z << spalten.join(QLatin1Char('|'));
        }
        return z;
    };
    int schritt = 0;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        if (auto* o = qobject_cast<TFEDI_VDA_Odette_Dir*>(&form)) {
            ++schritt;
            EXPECT_EQ(o->windowTitle(), QStringLiteral("Dateiaustausch über Verzeichnisse (VDA / Odette)"));
            if (schritt == 1) {
                // a new folder starts as incoming call-offs in VDA
                EXPECT_EQ(o->cb_Typ->currentText(), QStringLiteral("Eingang"));
                EXPECT_EQ(o->cb_Klasse->currentText(), QStringLiteral("Abrufauftrag (MK)"));
                EXPECT_EQ(o->ed_Extension->text(), QStringLiteral("LAB"));
                EXPECT_EQ(o->cb_EDI_Format->currentData().toString(), QStringLiteral("VDA"));
                o->cb_Typ->setCurrentIndex(o->cb_Typ->findData(QStringLiteral("A")));
                o->cb_Klasse->setCurrentIndex(o->cb_Klasse->findData(QStringLiteral("LAV")));
                o->ed_Extension->setText(QStringLiteral("lav"));
                o->ed_Verzeichnis->setText(QStringLiteral("EDI/aus"));
                o->cb_EDI_Typ->setCurrentIndex(o->cb_EDI_Typ->findData(QStringLiteral("1200")));
                ASSERT_GT(o->cb_EDI_Typ->currentIndex(), 0);
                o->ed_EDI_Nummer->setText(QStringLiteral("4913"));
                o->ed_EDI_Versandart->setText(QStringLiteral("DATEI COPY"));
                o->btn_OK->click();
            } else {
                // the stored row comes back into the dialog; cancelled, nothing changes
                EXPECT_EQ(o->ed_Verzeichnis->text(), QStringLiteral("EDI/ein"));
                EXPECT_EQ(o->cb_EDI_Typ->currentData().toString(), QStringLiteral("1400"));
                o->ed_Verzeichnis->setText(QStringLiteral("EDI/anders"));
                o->btn_Abbrechen->click();
            }
            return;
        }
        auto& d = dynamic_cast<TFEDI_Partner_Stammdaten&>(form);
        // only this customer's folders
        EXPECT_EQ(zeilen(d.grd_Odette_Dir), QStringList{QStringLiteral("Eingang|Abrufauftrag (MK)|VDA|LAB|EDI/ein|4905|")});
        d.btn_Dir_Hinzufuegen->click();
        EXPECT_EQ(zeilen(d.grd_Odette_Dir),
                  (QStringList{QStringLiteral("Ausgang|Lieferavis|VDA|LAV|EDI/aus|4913|DATEI COPY"),
                               QStringLiteral("Eingang|Abrufauftrag (MK)|VDA|LAB|EDI/ein|4905|")}));
        d.grd_Odette_Dir->setCurrentItem(d.grd_Odette_Dir->topLevelItem(1));
        d.btn_Dir_Bearbeiten->click();
        d.grd_Odette_Dir->setCurrentItem(d.grd_Odette_Dir->topLevelItem(1));
        d.btn_Dir_Entfernen->click();
        EXPECT_EQ(d.grd_Odette_Dir->topLevelItemCount(), 1);
        d.btn_Abbrechen->click();
    });
    f->btn_Stammdaten->click();
    EXPECT_EQ(schritt, 2);
    EXPECT_EQ(scalar(QStringLiteral("select TYP || KLASSE || EXTENSION || '|' || VERZEICHNIS || '|' || TYP_NR || '|' || "
                                    "EDI_NUMMER || '|' || EDI_VERSANDART || '|' || EDI_FORMAT from EDI_VDA_ODETTE_DIR "
                                    "where KUNDENNR = '20001' and SY_GELOESCHT = 'N'"))
                  .toString(),
              QStringLiteral("ALAVLAV|EDI/aus|1200|4913|DATEI COPY|VDA"));
    EXPECT_EQ(scalar(QStringLiteral("select VERZEICHNIS || SY_GELOESCHT from EDI_VDA_ODETTE_DIR where NUMMER = 7")).toString(),
              QStringLiteral("EDI/einJ"));
}

// From the partner list's assigned orders type: an incoming transfer picked
// in the log becomes the example; a path and value from its tree become a
// verify rule (removed again after the question) and, through the editor,
// the mapping of a column, saved on closing after the question.
TEST_F(EdiFenster, VerifyAndMappingBuiltFromAnIncomingTransfer)
{
    Administratormodus_Abfrage() = [] { return true; };
    exec(QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, PARTNER_SUCHNAME, FTP_NAME, EDI_NAME) "
                        "values (1, 'K', 20001, 'XYZ', 'XYZ', 'XYZ')"));
    exec(QStringLiteral("execute procedure EDI_PARTNER_VERIFY_IU(0, 1, 1000, 'N')"));
    const int verify = anzahl(QStringLiteral("select NUMMER from EDI_PARTNER_VERIFY"));
    exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, STATUS_NR, DATUM_EINGANG, DATEN_EDI, DATEN_JSON) "
                        "values (3, 1000, 500, '2027-03-01 09:30', 'UNA', '{\"UNB\":{\"S003\":\"ABC\"},\"NAD\":"
                        "{\"3036\":\"XYZ GmbH\"}}')"));
    auto* f = oeffnen<TFEDI_Partner>("TFEDI_Partner");
    ASSERT_TRUE(f);
    for (int i = 0; i < f->LV_Vorgaenge->topLevelItemCount(); ++i)
        if (f->LV_Vorgaenge->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 1000)
            f->LV_Vorgaenge->setCurrentItem(f->LV_Vorgaenge->topLevelItem(i));
    ASSERT_TRUE(f->LV_Vorgaenge->currentItem());

    bool gesehen = false;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        if (auto* log = qobject_cast<TFEDI_IN_Transferprotokoll*>(&form)) {
            ASSERT_TRUE(log->grd_Liste->Locate(QStringLiteral("NUMMER"), QStringLiteral("3")));
            ASSERT_TRUE(log->btn_Uebernehmen);
            log->btn_Uebernehmen->click();
            return;
        }
        if (auto* e = qobject_cast<TFEDI_Mapping_Editor*>(&form)) {
            // the column, the picked path as mapping, its value as sample
            EXPECT_EQ(e->ed_Feldname->text(), QStringLiteral("EDI_KND_NAME"));
            EXPECT_EQ(e->Memo_Mapping->toPlainText(), QStringLiteral("/NAD/3036"));
            EXPECT_EQ(e->Memo_Musterdaten->toPlainText(), QStringLiteral("XYZ GmbH"));
            e->cb_Typ->setCurrentIndex(e->cb_Typ->findText(QStringLiteral("JSON")));
            e->btn_Uebernehmen->click();
            return;
        }
        auto& v = dynamic_cast<TFEDI_Verify_Mapping&>(form);
        gesehen = true;
        EXPECT_EQ(v.lbl_Kennzeichen->text(), QStringLiteral("Kunde"));
        EXPECT_EQ(v.lbl_Suchname->text(), QStringLiteral("XYZ"));
        EXPECT_EQ(v.lbl_Vorgang_Typ_Nr->text(), QStringLiteral("1000"));
        EXPECT_FALSE(v.lbl_Laden_Verify->isHidden());
        EXPECT_GT(v.grd_Mapping->topLevelItemCount(), 0);

        v.lbl_Laden_Verify->click();
        EXPECT_EQ(v.lbl_Vorgang_Nummer->text(), QStringLiteral("3"));
        EXPECT_EQ(v.lbl_Datum_Eingang->text(), QStringLiteral("01.03.2027 09:30"));
        EXPECT_EQ(v.lbl_Typ->text(), QStringLiteral("Bestellung (Eingang)"));
        EXPECT_EQ(v.lbl_Status->text(), QStringLiteral("offen"));
        EXPECT_TRUE(v.lbl_Laden_Verify->isHidden());
        EXPECT_TRUE(v.lbl_Laden_Mapping->isHidden());

        // a verify rule from the tree, removed only on Yes
        ASSERT_TRUE(v.grd_JSON_Verify->Locate(QStringLiteral("PATH"), QStringLiteral("/UNB/S003")));
        v.btn_Verify_Add->click();
        ASSERT_EQ(v.grd_Verify->topLevelItemCount(), 1);
        EXPECT_EQ(v.grd_Verify->currentItem(), v.grd_Verify->topLevelItem(0));
        EXPECT_EQ(v.grd_Verify->topLevelItem(0)->text(1), QStringLiteral("/UNB/S003"));
        EXPECT_EQ(v.grd_Verify->topLevelItem(0)->text(2), QStringLiteral("ABC"));
        m_boxen->answer(mrNo);
        v.btn_Verify_Delete->click();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die ausgewählten Verify-Daten löschen?"));
        EXPECT_EQ(v.grd_Verify->topLevelItemCount(), 1);
        m_boxen->answer(mrYes);
        v.btn_Verify_Delete->click();
        EXPECT_EQ(v.grd_Verify->topLevelItemCount(), 0);

        // a mapping of the customer's name, kept until saved
        for (int i = 0; i < v.grd_Mapping->topLevelItemCount(); ++i)
            if (v.grd_Mapping->topLevelItem(i)->text(0) == QLatin1String("EDI_KND_NAME"))
                v.grd_Mapping->setCurrentItem(v.grd_Mapping->topLevelItem(i));
        ASSERT_TRUE(v.grd_JSON_Mapping->Locate(QStringLiteral("PATH"), QStringLiteral("/NAD/3036")));
        v.btn_Mapping_Add->click();
        EXPECT_TRUE(v.Mapping_Geaendert());
        EXPECT_EQ(v.grd_Mapping->currentItem()->text(3), QStringLiteral("JSON"));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_MAPPING_DATEN")), 0);
        m_boxen->answer(mrYes);
        bool schliessen = true;
        ASSERT_TRUE(v.onCloseQuery);
        v.onCloseQuery(v, schliessen);
        EXPECT_TRUE(schliessen);
        EXPECT_EQ(m_boxen->last().text,
                  QStringLiteral("Das Mapping wurde geändert. Möchten Sie das geänderte Mapping speichern?"));
        EXPECT_FALSE(v.Mapping_Geaendert());
        v.btn_Schliessen->click();
    });
    f->btn_Verify_Mapping->click();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EDI_VERIFY_DATEN where SY_GELOESCHT = 'J' and NUMMER_VERIFY = %1")
                         .arg(verify))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select NUMMER_VERIFY || '|' || MAPPING_TYP || '|' || MAPPING || '|' || MUSTER_DATEN "
                                    "from EDI_MAPPING_DATEN where FELDNAME_MV = 'EDI_KND_NAME'"))
                  .toString(),
              QStringLiteral("%1|JSON|/NAD/3036|XYZ GmbH").arg(verify));
    Administratormodus_Abfrage() = nullptr;
}

} // namespace

// A VDA transfer with its 511 head and one 512 article call-off per
// customer given.
class EdiAbrufe : public EdiFenster {
protected:
    void transfer(int nr, int status, const char* flaggen = "NNN", const char* typ = "VDA", const char* geloescht = "N")
    {
        exec(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, EDI_TYP, STATUS_NR, SY_GELOESCHT, "
                            "EDI_VDA_SOFORTABRUF, EDI_VDA_RUECKSTAND, EDI_VDA_KEIN_BEDARF) values (%1, 1400, '%3', %2, "
                            "'%4', '%5', '%6', '%7')")
                 .arg(nr)
                 .arg(status)
                 .arg(QLatin1String(typ), QLatin1String(geloescht), QString(QLatin1Char(flaggen[0])),
                      QString(QLatin1Char(flaggen[1])), QString(QLatin1Char(flaggen[2]))));
        exec(QStringLiteral("insert into EDI_VDA_DELFOR_511 (NUMMER, NUMMER_EDI_IN, VDA_KUNDENNR, MV_UEBETRAGUNGSDATUM) "
                            "values (%1, %1, '4711', '2027-02-20 08:00')")
                 .arg(nr));
    }
    void artikelabruf(int nr, int n511, const QString& kunde, const QString& artikel, const QString& sachnr)
    {
        exec(QStringLiteral("insert into EDI_VDA_DELFOR_512 (NUMMER, NUMMER_511, NUMMER_EDI_IN, VDA_WERKKUNDE, "
                            "MV_KUNDENNR, MV_ARTIKELNR, VDA_SACHNR_KUNDE, VDA_ABLADESTELLE, VDA_BESTELLNR) values (%1, %2, "
                            "%2, 'W2', %3, %4, '%5', 'TOR1', 'MK-1')")
                 .arg(nr)
                 .arg(n511)
                 .arg(kunde.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + kunde + QLatin1Char('\''),
                      artikel.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + artikel + QLatin1Char('\''),
                      sachnr));
    }
};

// Open VDA call-offs, one row per customer of a transfer; done ones only on
// request; the flags and the customer narrow the list; "Erledigt setzen"
// closes a transfer after the question; "Öffnen" shows the detail window.
TEST_F(EdiAbrufe, CallOffListFiltersMarksDoneAndOpens)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('20002', 'ABC', 'ABC AG')"));
    transfer(1, 500, "JNN");
    artikelabruf(1, 1, QStringLiteral("20001"), QStringLiteral("A-1"), QStringLiteral("K-77"));
    artikelabruf(2, 1, QStringLiteral("20002"), QStringLiteral("A-1"), QStringLiteral("K-77"));
    transfer(2, 590);
    artikelabruf(3, 2, QStringLiteral("20001"), QStringLiteral("A-1"), QStringLiteral("K-77"));
    transfer(3, 580, "NJN");
    artikelabruf(4, 3, QStringLiteral("20001"), QStringLiteral("A-1"), QStringLiteral("K-77"));
    transfer(4, 500, "JNN", "ORD");
    transfer(5, 599, "JNN", "VDA", "J");

    auto* f = oeffnen<TFEDI_VDA_Lieferabruf_Uebersicht_Eingang>("TFEDI_VDA_Lieferabruf_Uebersicht_Eingang");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->className(), QStringLiteral("TFEDI_VDA_Lieferabruf_Uebersicht_Eingang"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("EDI-VDA - Lieferabruf (Eingang)"));
    const auto nummern = [f] {
        QStringList n;
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            n << f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")) + QLatin1Char('/')
                     + f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("MV_KUNDENNR"));
        n.sort();
        return n.join(QLatin1Char(' '));
    };
    EXPECT_EQ(nummern(), QStringLiteral("1/20001 1/20002 3/20001"));

    struct Fall {
        const char* kunde;
        bool sofort, rueckstand, erledigt;
        const char* erwartet;
    };
    for (const Fall& c : {Fall{"20002", false, false, false, "1/20002"}, Fall{"", true, false, false, "1/20001 1/20002"},
                          Fall{"", false, true, false, "3/20001"}, Fall{"", false, false, true, "2/20001"},
                          Fall{"", true, false, true, ""}}) {
        SCOPED_TRACE(c.erwartet);
        f->ed_KundenNr->setText(QLatin1String(c.kunde));
        f->cb_Nur_Sofortabruf->setChecked(c.sofort);
        f->cb_Nur_Rueckstand->setChecked(c.rueckstand);
        f->cb_Nur_Erledigte->setChecked(c.erledigt);
        f->Aktualisieren();
        EXPECT_EQ(nummern(), QLatin1String(c.erwartet));
    }
    f->Filter_Zuruecksetzen();
    f->Aktualisieren();
    // a customer number that is no number stops the reload
    m_boxen->clear();
    f->ed_KundenNr->setText(QStringLiteral("2000x"));
    f->Aktualisieren();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("'2000x' ist kein gültiger Integerwert."));
    EXPECT_EQ(nummern(), QStringLiteral("1/20001 1/20002 3/20001"));
    f->ed_KundenNr->clear();

    // done after the question; "No" leaves it
    f->grd_Liste->Locate(QStringLiteral("NUMMER"), QStringLiteral("3"));
    m_boxen->answer(mrNo);
    f->btn_Erledigt_Setzen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select STATUS_NR from EDI_TRANSFER_IN where NUMMER = 3")), 580);
    f->grd_Liste->Locate(QStringLiteral("NUMMER"), QStringLiteral("3"));
    m_boxen->answer(mrYes);
    f->btn_Erledigt_Setzen->click();
    EXPECT_EQ(m_boxen->texts().value(m_boxen->count() - 1),
              QStringLiteral("Möchten Sie den VDA-Eingang mit der Nummer 3 auf erledigt setzen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select STATUS_NR from EDI_TRANSFER_IN where NUMMER = 3")), 590);
    EXPECT_EQ(nummern(), QStringLiteral("1/20001 1/20002"));

    f->grd_Liste->Locate(QStringLiteral("NUMMER"), QStringLiteral("1"));
    f->btn_Oeffnen->click();
    TFEDI_VDA_Lieferabruf_Detail_Eingang* d = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<TFEDI_VDA_Lieferabruf_Detail_Eingang*>(w))
            d = x;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->className(), QStringLiteral("TFEDI_VDA_Lieferabruf_Detail_Eingang"));
    EXPECT_EQ(d->lbl_Nummer->text(), QStringLiteral("1"));
    EXPECT_EQ(d->lbl_EDI_Eingang_Nr->text(), QStringLiteral("1"));
}

// The quantity-contract choice lists the undelivered contract positions of
// the customer's order number; "Übernehmen" hands back order and position,
// on an empty list it stays open without a word.
TEST_F(EdiAbrufe, QuantityContractChoiceHandsBackOrderAndPosition)
{
    TFEDI_VDA_MK_Auswahl leer;
    leer.KundenNr = QStringLiteral("20001");
    leer.ArtikelNr = QStringLiteral("A-1");
    leer.BestellNr = QStringLiteral("MK-1");
    leer.show();
    EXPECT_EQ(leer.className(), QStringLiteral("TFEDI_VDA_MK_Auswahl"));
    EXPECT_EQ(leer.windowTitle(), QStringLiteral("Auswahl Mengenkontrakt (MK)"));
    m_boxen->clear();
    leer.btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(leer.modalResult(), mv::vcl::mrNone);
    EXPECT_EQ(leer.AuftragNr, -1);

    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, BESTELLNR, BESTDATUM) values (700, "
                        "'Mengenkontrakt', '20001', 'MK-1', '2027-01-05')"));
    for (int pos : {1, 2})
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, EINZELPREIS, "
                            "PREISMENGE, LIEFERKZ, TERMIN) values (%1, 700, %1, 'A', 'A-1', 1000, 2.5, 1, 'N', "
                            "'2027-12-31')")
                 .arg(pos));
    TFEDI_VDA_MK_Auswahl d;
    d.KundenNr = QStringLiteral("20001");
    d.ArtikelNr = QStringLiteral("A-1");
    d.BestellNr = QStringLiteral("MK-1");
    d.show();
    ASSERT_EQ(d.grd_Liste->Count(), 2);
    const auto zeigt = [&d](const char* spalte) {
        auto* c = d.grd_Liste->Columns().ColumnByName(QLatin1String(spalte));
        return c->FormatValue(c->FormatString(), d.grd_Liste->GetAsStringByIndex(0, QLatin1String(spalte)));
    };
    EXPECT_EQ(zeigt("BESTDATUM"), QStringLiteral("05.01.2027"));
    EXPECT_EQ(zeigt("BMENGE"), QStringLiteral("1000,000"));
    EXPECT_EQ(zeigt("EINZELPREIS"), QStringLiteral("2,50"));
    d.grd_Liste->Locate(QStringLiteral("AUFPOS"), QStringLiteral("1"));
    d.btn_Uebernehmen->click();
    EXPECT_EQ(d.modalResult(), mv::vcl::mrOk);
    EXPECT_EQ(d.AuftragNr, 700);
    EXPECT_EQ(d.AufPos, 1);
}

// The detail window pairs the schedule lines with the delivery-schedule
// positions, warns about address and load carrier, creates a
// delivery-schedule order for an uncovered line with the quantity contract
// and assigns an article to a call-off that lacks one.
TEST_F(EdiAbrufe, CallOffDetailPairsLinesCreatesAnOrderAndAssignsAnArticle)
{
    const QDate in10 = QDate::currentDate().addDays(10), in20 = QDate::currentDate().addDays(20);
    for (const QString& sql : {
             QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT, LAND, "
                            "KURZBEZEICHNUNG) values ('20001', 5, 'XYZ GmbH', 'Tor 1', 'Hafenweg 3', '20457', "
                            "'Hamburg', 'D', 'TOR1')"),
             QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (5, 'GITTERBOX')"),
             QStringLiteral("insert into LADUNGSTRAEGER (NUMMER, TEILEART, TEILENR, KUNDNR, PALETTENART_NUMMER, "
                            "FUELLMENGE, VDA_PACKMITTEL_KUNDE) values (1, 'A', 'A-1', '0', 5, 40, 'GB1')"),
             QStringLiteral("insert into EDI_VDA_DELFOR_513 (NUMMER, NUMMER_512, NUMMER_EDI_IN) values (1, 1, 1)"),
             QStringLiteral("insert into EDI_VDA_DELFOR_517 (NUMMER, NUMMER_513, VDA_SACHNRKDPACK, VDA_SACHNRLIEFPACK, "
                            "VDA_FASSUNGSVERM) values (1, 1, 'GB1', 'L1', 50)"),
             QStringLiteral("insert into EDI_VDA_DELFOR_518 (NUMMER, NUMMER_513, MV_LIEFABRUFTEXT) values (1, 1, "
                            "'Bitte Etiketten beachten')"),
             QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFMENGE, "
                            "VDA_ABRUFDATUM) values (1, 1, 1, 5, '333333')"),
             QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFMENGE, "
                            "VDA_ABRUFDATUM, MV_ABRUFDATUM_VON) values (2, 1, 2, 120, '%1', '%2')")
                 .arg(in10.toString(QStringLiteral("yyMMdd")), in10.toString(Qt::ISODate)),
             QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFMENGE, "
                            "VDA_ABRUFDATUM, MV_ABRUFDATUM_VON) values (3, 1, 3, 30, '%1', '%2')")
                 .arg(in20.toString(QStringLiteral("yyMMdd")), in20.toString(Qt::ISODate)),
             QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'Lieferplanauftrag', "
                            "'20001')"),
             QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, EINZELPREIS, "
                            "PREISMENGE, TERMIN) values (1, 900, 1, 'A', 'A-1', 100, 3, 1, '%1')")
                 .arg(in10.toString(Qt::ISODate)),
             QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, BESTELLNR, PROJEKTNR) values (700, "
                            "'Mengenkontrakt', '20001', 'MK-1', 'P-7')"),
             QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, EINZELPREIS, "
                            "PREISMENGE, LIEFERKZ, TERMIN) values (2, 700, 1, 'A', 'A-1', 1000, 2.5, 1, 'N', '2027-12-31')"),
         })
        exec(sql);
    transfer(1, 500);
    artikelabruf(1, 1, QStringLiteral("20001"), QStringLiteral("A-1"), QStringLiteral("K-77"));
    artikelabruf(2, 1, QString(), QString(), QStringLiteral("A-1"));

    auto* f = new TFEDI_VDA_Lieferabruf_Detail_Eingang(nullptr);
    f->_Oeffnen(1, 1);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("EDI-VDA - Lieferabruf-Detail (Eingang)"));
    EXPECT_EQ(f->lbl_VDA_Kunde->text(), QStringLiteral("4711"));
    ASSERT_EQ(f->Artikelabrufe().size(), 2);
    EXPECT_EQ(f->Artikelabrufe()[0].value(QStringLiteral("STATUS")).toInt(), 1);
    EXPECT_EQ(f->Artikelabrufe()[1].value(QStringLiteral("STATUS")).toInt(), 10);

    // backlog, a line short of its position, an uncovered line, the end
    const auto status = [f] {
        QStringList s;
        for (const QVariantMap& z : f->Abrufe())
            s << z.value(QStringLiteral("STATUS")).toString();
        return s.join(QLatin1Char(' '));
    };
    ASSERT_EQ(f->Abrufe().size(), 4);
    EXPECT_EQ(status(), QStringLiteral("1 13 10 1"));
    EXPECT_EQ(f->Abrufe()[0].value(QStringLiteral("DECKUNG_NR")).toInt(), -333333);
    ASSERT_EQ(f->ForeCast().size(), 2);
    EXPECT_EQ(f->ForeCast()[0].value(QStringLiteral("STATUS_TEXT")).toString(),
              QStringLiteral("Zuordnung: Menge: Nein. Auftragsmenge zu gering."));
    EXPECT_EQ(f->Memo_Lieferabruf_Text->toPlainText(), QStringLiteral("Bitte Etiketten beachten"));
    EXPECT_EQ(f->lbl_Lieferadresse->text(), QStringLiteral("TOR1: XYZ GmbH, Hafenweg 3, D 20457 Hamburg"));
    EXPECT_FALSE(f->Seite_Rot(QStringLiteral("Lieferung")));
    // the assignment for every customer is found; its fill quantity differs
    EXPECT_TRUE(f->Seite_Rot(QStringLiteral("Ladungsträger")));
    EXPECT_EQ(f->Memo_Info->toPlainText(),
              QStringLiteral("Die Füllmenge des Ladungsträger stimmt nicht mit dem Fassungsvermögen im Lieferabruf "
                             "überein!"));
    EXPECT_TRUE(f->btn_Artikel_Zuordnen->isHidden());

    // the lists follow each other; "Neuer Auftrag" only for real call-offs
    f->Abruf_Waehlen(1);
    f->_ForeCast_Folgen();
    EXPECT_EQ(f->Aktueller_ForeCast().value(QStringLiteral("AUFTRAGNR")).toInt(), 900);
    f->Abruf_Waehlen(0);
    EXPECT_FALSE(f->btn_Neuer_Auftrag->isEnabled());
    m_boxen->clear();
    f->_Neuer_Auftrag();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Dies ist kein Abruf sondern eine Rückstandsmeldung.")));
    f->Abruf_Waehlen(3);
    EXPECT_FALSE(f->btn_Neuer_Auftrag->isEnabled());

    // a new delivery-schedule order for the uncovered line, under the contract
    f->Abruf_Waehlen(2);
    ASSERT_TRUE(f->btn_Neuer_Auftrag->isEnabled());
    m_boxen->clear();
    m_boxen->answer(mrYes);
    f->btn_Neuer_Auftrag->click();
    EXPECT_EQ(m_boxen->texts().value(0), QStringLiteral("Möchten Sie einen neuen Lieferplanauftrag erstellen?"));
    const int neu = anzahl(QStringLiteral("select max(AUFTRAGNR) from AUFSTAMM where AUFTRAGNR <> 900 and AUFTRAGNR <> 700"));
    ASSERT_GT(neu, 0);
    EXPECT_EQ(scalar(QStringLiteral("select AUFTRAGTYP || '|' || BESTELLNR || '|' || PROJEKTNR || '|' || LIEFAD_ORT from "
                                    "AUFSTAMM where AUFTRAGNR = %1")
                         .arg(neu))
                  .toString(),
              QStringLiteral("Lieferplanauftrag|MK-1|P-7|Hamburg"));
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR || '|' || cast(BMENGE as integer) || '|' || RAAUFTRAGNR || '|' || "
                                    "RAAUFPOS || '|' || cast(TERMIN as date) from AUFPOS where AUFTRAGNR = %1")
                         .arg(neu))
                  .toString(),
              QStringLiteral("A-1|30|700|1|") + in20.toString(Qt::ISODate));
    // the line is covered now
    EXPECT_EQ(status(), QStringLiteral("1 13 12 1"));

    // the call-off without customer and article: only the end rows; its
    // customer part number names an article, which is assigned after the question
    f->Artikelabruf_Waehlen(1);
    EXPECT_EQ(f->ForeCast().size(), 1);
    EXPECT_EQ(f->Abrufe().size(), 1);
    EXPECT_FALSE(f->btn_Artikel_Zuordnen->isHidden());
    m_boxen->clear();
    m_boxen->answer(mrYes);
    f->btn_Artikel_Zuordnen->click();
    EXPECT_TRUE(m_boxen->texts().value(0).contains(QStringLiteral("ist im Artikel-Stamm vorhanden!")));
    EXPECT_EQ(scalar(QStringLiteral("select MV_ARTIKELNR from EDI_VDA_DELFOR_512 where NUMMER = 2")).toString(),
              QStringLiteral("A-1"));
    EXPECT_EQ(f->Aktueller_Artikelabruf().value(QStringLiteral("NUMMER")).toInt(), 2);
    EXPECT_EQ(f->Aktueller_Artikelabruf().value(QStringLiteral("ARTIKELNR")).toString(), QStringLiteral("A-1"));
}

// The mapping editor starts on "JSON" and the "Mapping" page; the caller's
// type replaces it (an empty one leaves no choice); "Übernehmen" hands the
// edited values back with OK, "Abbrechen" ends with Cancel.
// The analysis after the article load: a position short of its line gets
// the line's quantity, an unpaired position moves to the nearest open line
// (a line after it wins over one as far before it), an uncovered line asks
// for a new order. The adjustment changes the positions and logs each
// measure; without the unloading point's address no order is made.
TEST_F(EdiAbrufe, CallOffAnalysisAndAutomaticAdjustment)
{
    const QDate heute = QDate::currentDate();
    const QDate in10 = heute.addDays(10), in28 = heute.addDays(28), in30 = heute.addDays(30), in32 = heute.addDays(32);
    const auto linie = [this](int nr, int menge, const QDate& d) {
        exec(QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, VDA_NUMMER_FLD, VDA_ABRUFMENGE, "
                            "VDA_ABRUFDATUM, MV_ABRUFDATUM_VON) values (%1, 1, %1, %2, '%3', '%4')")
                 .arg(nr)
                 .arg(menge)
                 .arg(d.toString(QStringLiteral("yyMMdd")), d.toString(Qt::ISODate)));
    };
    exec(QStringLiteral("insert into EDI_VDA_DELFOR_513 (NUMMER, NUMMER_512, NUMMER_EDI_IN) values (1, 1, 1)"));
    linie(1, 120, in10);
    linie(2, 30, in28);
    linie(3, 5, in32);
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'Lieferplanauftrag', '20001')"));
    for (auto [pos, menge, d] : {std::tuple{1, 100, in10}, std::tuple{2, 30, in30}})
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, EINZELPREIS, "
                            "PREISMENGE, TERMIN, KUNDENNR) values (%1, 900, %1, 'A', 'A-1', %2, 2.5, 1, '%3', '20001')")
                 .arg(pos)
                 .arg(menge)
                 .arg(d.toString(Qt::ISODate)));
    transfer(1, 500);
    artikelabruf(1, 1, QStringLiteral("20001"), QStringLiteral("A-1"), QStringLiteral("K-77"));

    auto* f = new TFEDI_VDA_Lieferabruf_Detail_Eingang(nullptr);
    f->_Oeffnen(1, 1);
    f->show();
    QCoreApplication::processEvents();
    for (QCheckBox* c : {f->cb_Nur_Menge, f->cb_Erzeugen, f->cb_Menge, f->cb_Termin}) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    const auto massnahmen = [f] {
        QStringList l;
        for (const TAbruf_Massnahme& m : f->Abgleich().Massnahmen)
            l << QStringLiteral("%1/%2 %3 %4>%5 %6>%7")
                     .arg(m.AuftragNr)
                     .arg(m.AufPos)
                     .arg(m.Text)
                     .arg(m.MengeAlt)
                     .arg(m.MengeNeu)
                     .arg(m.TerminAlt.toString(Qt::ISODate), m.TerminNeu.toString(Qt::ISODate));
        return l;
    };
    // run by the article load
    EXPECT_EQ(massnahmen(), (QStringList{QStringLiteral("900/1 Menge. 100>120 >"),
                                         QStringLiteral("900/2 Termin. Menge. 30>5 %1>%2")
                                             .arg(in30.toString(Qt::ISODate), in32.toString(Qt::ISODate)),
                                         QStringLiteral("0/0 Neuer Auftrag. 0>30 >") + in28.toString(Qt::ISODate)}));
    ASSERT_EQ(f->grd_Massnahmen->topLevelItemCount(), 3);
    EXPECT_EQ(f->grd_Massnahmen->topLevelItem(1)->text(0), QStringLiteral("N"));
    EXPECT_EQ(f->grd_Massnahmen->topLevelItem(1)->checkState(5), Qt::Checked);
    EXPECT_EQ(f->grd_Massnahmen->topLevelItem(2)->checkState(2), Qt::Checked);
    const auto status = [](const QList<QVariantMap>& l) {
        QStringList s;
        for (const QVariantMap& z : l)
            if (z.value(QStringLiteral("SATZART_INTERN")).toString() == QLatin1String("A"))
                s << z.value(QStringLiteral("STATUS")).toString();
        return s.join(QLatin1Char(' '));
    };
    EXPECT_EQ(status(f->Abrufe()), QStringLiteral("13 10 12"));
    EXPECT_EQ(status(f->ForeCast()), QStringLiteral("13 12"));
    // a second analysis finds the moved position paired; the reload proposes
    // it again
    f->btn_Analyse->click();
    EXPECT_EQ(massnahmen().size(), 2);
    f->btn_Aktualisieren->click();
    EXPECT_EQ(massnahmen().size(), 3);

    // the adjustment: quantity and date changed, each logged; the new order
    // stops at the missing delivery address
    m_boxen->clear();
    f->btn_Automatischer_Abgleich->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Lieferadresse (Abladestelle) ist nicht hinterlegt.")));
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFPOS || ':' || cast(BMENGE as integer) || ':' || cast(TERMIN as date), "
                                    "' ') from (select * from AUFPOS order by AUFPOS)"))
                  .toString(),
              QStringLiteral("1:120:%1 2:5:%2").arg(in10.toString(Qt::ISODate), in32.toString(Qt::ISODate)));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FORECAST_MASSNAHMEN")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), 1);
    // the window was built again: only the uncovered line is left
    EXPECT_EQ(massnahmen(), QStringList{QStringLiteral("0/0 Neuer Auftrag. 0>30 >") + in28.toString(Qt::ISODate)});

    f->free();
}

// The JSON form the EDI service stores with an incoming order shows in the
// verify tree with the paths the service reads its rules and mappings by.
TEST_F(EdiFenster, TheServicesJsonFormOfAnOrderShowsTheServicesPaths)
{
    QFile datei(QStringLiteral(MV_EDIDIENST_TESTDATEN "/orders_xyz.json"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    mv::comp::TwowJSON json;
    ASSERT_TRUE(json.LoadFromString(QString::fromUtf8(datei.readAll())));
    mv::comp::TwowDBGrid grid;
    grid.ShowJSON(json, true);
    const struct {
        const char* pfad;
        const char* wert;
    } faelle[] = {
        {"/UNB/2/1", "XYZ"},       {"/UNH/2/1", "ORDERS"},          {"/NAD_BY/4", "XYZ GmbH"},
        {"/FTX_AAI/4", "Bitte Lieferschein beilegen"},              {"/Positionen/1/IMD_F/3/4", "Winkel 40+2"},
        {"/Positionen/2/PRI_AAA/1/2", "12.75"},                     {"/Positionen/1/DTM_2/1/2", "20270310"},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(grid.Locate(QStringLiteral("PATH"), QString::fromLatin1(f.pfad))) << f.pfad;
        EXPECT_EQ(grid.GetAsString(QStringLiteral("VALUE")), QString::fromUtf8(f.wert)) << f.pfad;
    }
}

TEST_F(EdiFenster, MappingEditorTakesAndHandsBackOneMapping)
{
    auto* e = qobject_cast<TFEDI_Mapping_Editor*>(Formularregister().erzeugen(QStringLiteral("TFEDI_Mapping_Editor"), nullptr));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->className(), QStringLiteral("TFEDI_Mapping_Editor"));
    EXPECT_EQ(e->Typ(), QStringLiteral("JSON"));
    EXPECT_EQ(e->PC_Mapping->currentWidget(), e->Memo_Mapping);
    EXPECT_EQ(e->PC_Mapping->tabText(1), QStringLiteral("Muster-\r\ndaten"));
    e->_Setzen(QStringLiteral("EDI_KND_KUNDENNR"), QString(), QStringLiteral("trim"), QStringLiteral("/a/b"),
               QStringLiteral("4711"));
    EXPECT_EQ(e->cb_Typ->currentIndex(), -1);
    EXPECT_TRUE(e->ed_Feldname->isReadOnly());
    e->_Setzen(QStringLiteral("EDI_KND_KUNDENNR"), QStringLiteral("CONST"), QStringLiteral("trim"), QStringLiteral("/a/b"),
               QStringLiteral("4711"));
    EXPECT_EQ(e->Typ(), QStringLiteral("CONST"));

    int ergebnis = 0;
    mv::vcl::ModalTreiber treiber([&ergebnis](mv::vcl::Form& form) {
        auto& d = dynamic_cast<TFEDI_Mapping_Editor&>(form);
        d.Memo_Mapping->setPlainText(QStringLiteral("20001"));
        d.btn_Uebernehmen->click();
        ergebnis = d.modalResult();
    });
    EXPECT_EQ(e->showModal(), mv::vcl::mrOk);
    EXPECT_EQ(ergebnis, mv::vcl::mrOk);
    EXPECT_EQ(e->Mapping(), QStringLiteral("20001"));
    EXPECT_EQ(e->Musterdaten(), QStringLiteral("4711"));
    EXPECT_EQ(e->Modyfier(), QStringLiteral("trim"));
    e->btn_Abbrechen->click();
    EXPECT_EQ(e->modalResult(), mv::vcl::mrCancel);
    e->free();
}
