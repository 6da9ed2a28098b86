// The customer form, the agents' window and the collective cost centres,
// driven offscreen as a user does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/main/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/adresswahl/adresslisten.h"
#include "partners/daten/datakunde.h"
#include "partners/daten/testing/stammdatentest.h"
#include "partners/kunden/fkunden.h"
#include "partners/kunden/fsammelkostenst.h"
#include "partners/kunden/fvertreter.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

class KundenFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_kunde = std::make_unique<T_dataKunde>();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        QDir ordner(mv::testing::testWorkDir() + QStringLiteral("/kunden_")
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ordner.removeRecursively();
        ordner.mkpath(QStringLiteral("."));
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_KUNDEN_PROJECTS)).absolutePath() + QLatin1Char('/');
    }
    void TearDown() override
    {
        for (mv::vcl::Form* f : m_fenster)
            f->free();
        mv::vcl::Form::setModalDriver(nullptr);
        abarbeiten();
        Formularregister().leeren();
        Listendienste() = TListendienste();
        m_report.reset();
        m_kunde.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    static void abarbeiten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    template <class T>
    T* oeffnen()
    {
        T* f = mv::vcl::createForm<T>();
        m_fenster << f;
        f->show();
        return f;
    }
    QList<mv::vcl::Form*> m_fenster;
    std::unique_ptr<T_dataKunde> m_kunde;
    std::unique_ptr<T_dataReport> m_report;
};

TEST_F(KundenFenster, ANewUserCreatesACustomerAndPrintsItsAddress)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, "
                        "'KundenAdresse', 'KundenAdresse.rav', 'Kundenadresse')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (1, "
                        "'<ALLE>', 'Drucker', 'J')"));
    TFKunden* f = oeffnen<TFKunden>();
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
    EXPECT_EQ(f->edt_Nummer->text(), QStringLiteral("10001"));
    EXPECT_EQ(f->caption(), QStringLiteral("Kunde: ALPHA"));

    // "Neu" with the number given by the system
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Neu->click();
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10002")) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    auto* suchname = f->findChild<QLineEdit*>(QStringLiteral("dbe_Suchname"));
    ASSERT_NE(suchname, nullptr);
    EXPECT_FALSE(suchname->isReadOnly());
    const auto tippen = [f](const char* feld, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QLatin1String(feld));
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus();
        e->clear();
        mv::vcl::sendText(e, text);
    };
    tippen("dbe_Suchname", QStringLiteral("NEUKUNDE"));
    tippen("dbe_Name", QStringLiteral("Neukunde Blechbau GmbH"));
    tippen("dbe_Strasse", QStringLiteral("Hafenweg 9"));
    tippen("dbe_PLZ", QStringLiteral("89079"));
    tippen("dbe_Ort", QStringLiteral("Ulm"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(SUCHNAME, '-') || '|' || coalesce(NAME, '-') || '|' || "
                                    "coalesce(PLZ_ORT, '-') || '|' || coalesce(ART, '-') from KUNDEN where KUNDENNR = "
                                    "'10002'"))
                  .toString(),
              QStringLiteral("NEUKUNDE|Neukunde Blechbau GmbH|89079 Ulm|Kunde"));

    // "Drucken": the address sheet as a document
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    f->btn_Drucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Kundenadresse.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << QDir(Aktuelles_Benutzerverzeichnis).entryList().join(QLatin1Char(',')).toStdString();
    const QString text = pdfText(pdf);
    for (const char* teil : {"Kundenadresse", "10002", "Neukunde Blechbau GmbH", "Hafenweg 9", "89079 Ulm"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KundenFenster, ATypedNumberOutsideTheRangeCreatesNothing)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    m_dg->NRKREIS_KDNR_VON = 10000;
    m_dg->NRKREIS_KDNR_BIS = 19999;
    TFKunden* f = oeffnen<TFKunden>();
    const struct {
        const char* nummer;
        int antwort;
        const char* letzteMeldung;
        int kunden;
    } faelle[] = {
        {"20000", mv::vcl::mrYes, "Die angegebene Kundennummer liegt nicht im Bereich des\r\nNummernkreises (10000-19999)", 1},
        {"12000", mv::vcl::mrNo, "Die Kundennummer ist nicht vorhanden. Möchten Sie die Kundennummer neu anlegen?", 1},
        {"12000", mv::vcl::mrYes, "Die Kundennummer ist nicht vorhanden. Möchten Sie die Kundennummer neu anlegen?", 2},
    };
    for (const auto& c : faelle) {
        m_boxen->clear();
        m_boxen->answer(c.antwort);
        f->edt_Nummer->setText(QLatin1String(c.nummer));
        f->btn_Aktualisieren->click();
        EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(c.letzteMeldung)) << c.nummer;
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), c.kunden) << c.nummer;
    }
    EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("12000"));
}

TEST_F(KundenFenster, TheFilterPanelSearchesAndKeepsSavedFilters)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10001', 'MEIER', 'Kunde')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10002', 'SCHMID', NULL)"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10003', 'MEISTER', 'Interessent')"));
    TFKunden* f = oeffnen<TFKunden>();
    EXPECT_EQ(f->grd_Kunden->Count(), 3);
    TKundenFilter filter = kundenfilter::Vorgabe();
    filter.Filter[QStringLiteral("FLT_ART")] = QStringLiteral("1");
    f->Filter_Setzen(filter);
    f->btn_Suchen->click();
    EXPECT_EQ(f->grd_Kunden->Count(), 2);
    ASSERT_TRUE(f->_Filter_Speichern(true, QStringLiteral("Nur Kunden")));
    f->_Filter_Zuruecksetzen();
    f->btn_Suchen->click();
    EXPECT_EQ(f->grd_Kunden->Count(), 3);
    ASSERT_EQ(f->cb_Filter->count(), 1);
    f->_Filter_Laden(0);
    EXPECT_EQ(f->grd_Kunden->Count(), 2);
    EXPECT_EQ(f->Filterwerte().flt(QStringLiteral("FLT_ART")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select PERSID from USERFILTER")).toInt(), 7);
}

TEST_F(KundenFenster, CollectiveCostCentresMoveTheirCostCentres)
{
    exec(QStringLiteral("insert into SAMMELKOSTENST (NUMMER, SAMMELKOSTENST_NUMMER, SAMMELKOSTENST_BEZEICHNUNG) values "
                        "(11, 5, 'Blech')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, SAMMELKOSTENST_NUMMER) values (100, 'Laser', 5)"));
    TFSammelKostenSt* f = oeffnen<TFSammelKostenSt>();
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), 2);
    ASSERT_TRUE(f->qry_Sammelkostenstellen->locate(QStringLiteral("NUMMER"), 11));
    EXPECT_EQ(f->edt_Nummer->text(), QStringLiteral("5"));
    f->edt_Nummer->setText(QStringLiteral("7"));
    f->btn_Speichern->click();
    EXPECT_EQ(scalar(QStringLiteral("select SAMMELKOSTENST_NUMMER from KOSTENST")).toInt(), 7);
    EXPECT_EQ(f->grp_Detail->title(), QStringLiteral("Detail '7 | Blech'"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_EQ(scalar(QStringLiteral("select SAMMELKOSTENST_NUMMER from KOSTENST")).toInt(), 0);
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), 1);
    // the row left is 0, which cannot be deleted
    m_boxen->clear();
    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Sammelkostenstelle 'Nicht zugeordnet'\r\nkann nicht gelöscht werden."));
    EXPECT_EQ(f->grd_Sammelkostenstellen->Count(), 1);
}

TEST_F(KundenFenster, AnAgentIsCreatedInTheDialogAndShowsItsCustomers)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    TFVertreter* f = oeffnen<TFVertreter>();
    EXPECT_EQ(f->grd_Vertreter->Count(), 0);
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFVertreterBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->edt_Nachname->setText(QStringLiteral("Huber"));
        dialog->edt_Ort->setText(QStringLiteral("Ulm"));
        dialog->btnSpeichern->click();
    });
    f->btn_Neu->click();
    ASSERT_EQ(f->grd_Vertreter->Count(), 1);
    const int nr = f->Aktuelle_Nummer();
    ASSERT_GT(nr, 0);
    exec(QStringLiteral("update KUNDEN set VERTRETERNR = %1").arg(nr));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(f->grd_Kunden->Count(), 1);
    EXPECT_EQ(f->grd_Auftraege->Count(), 0);
    f->btn_Loeschen->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Dem Außendienstmitarbeiter \"Huber\" sind")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 1);
}

TEST_F(KundenFenster, StartsOnTheAddressTabAnOrderAsksFor)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    const struct {
        const char* tabelle;
        const char* seite;
    } faelle[] = {{"KDLIEFAD", "ts_Lieferadressen"}, {"kdrechad", "ts_Rechnungsadressen"}, {"", "ts_Ansprech"}};
    for (const auto& c : faelle) {
        Formular_Tabelle = QLatin1String(c.tabelle);
        TFKunden* f = oeffnen<TFKunden>();
        EXPECT_EQ(f->pc_Daten->currentWidget()->objectName(), QLatin1String(c.seite)) << c.tabelle;
        EXPECT_EQ(f->pc_Weiteres->currentWidget()->objectName(), QStringLiteral("ts_Zustaendigkeit"));
        EXPECT_TRUE(Formular_Tabelle.isEmpty());
    }
}

TEST_F(KundenFenster, AddressesAreEditedInTheirGrids)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    TFKunden* f = oeffnen<TFKunden>();
    f->pc_Daten->setCurrentWidget(f->ts_Lieferadressen);
    EXPECT_FALSE(f->btn_LiefLoeschen->isEnabled());
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_LiefNeu->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD")), 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_LiefNeu->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie eine neue Lieferadresse anlegen?"));
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD where KUNDENNR = '10001'")), 1);
    const int nummer = anzahl(QStringLiteral("select NUMMER from KDLIEFAD"));
    EXPECT_TRUE(f->btn_LiefLoeschen->isEnabled());

    // typed into the grid's cells as a user does; saved and committed at once
    const auto tippen = [](mv::comp::TwowDBGrid* g, const char* spalte, const QString& text) {
        mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(QLatin1String(spalte));
        ASSERT_NE(c, nullptr) << spalte;
        g->SetIndex(0);
        ASSERT_TRUE(mv::comp::StartInlineEdit(*g, *c)) << spalte;
        auto* e = qobject_cast<QLineEdit*>(mv::comp::InlineEditor(*g));
        ASSERT_NE(e, nullptr) << spalte;
        e->setText(text);
        mv::comp::EndInlineEdit(*g, true);
    };
    tippen(f->grd_Lieferadressen, "NAME", QStringLiteral("Werk Süd"));
    tippen(f->grd_Lieferadressen, "PLZ", QStringLiteral("89079"));
    tippen(f->grd_Lieferadressen, "ORT", QStringLiteral("Ulm"));
    EXPECT_EQ(scalar(QStringLiteral("select NAME || '|' || PLZ_ORT from KDLIEFAD")).toString(),
              QStringLiteral("Werk Süd|89079 Ulm"));

    // "Vorgabe" sets the customer's default, a second press clears it
    f->btn_LiefVorgabe->click();
    EXPECT_EQ(anzahl(QStringLiteral("select DEFAULT_LIEFERADRESSE from KUNDEN")), nummer);
    EXPECT_EQ(f->qryLieferadressen->fieldByName(QStringLiteral("VORGABE")).asInteger(), 1);
    f->btn_LiefVorgabe->click();
    EXPECT_TRUE(scalar(QStringLiteral("select DEFAULT_LIEFERADRESSE from KUNDEN")).isNull());
    EXPECT_EQ(f->qryLieferadressen->fieldByName(QStringLiteral("VORGABE")).asInteger(), 0);

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_LiefLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die Lieferadresse wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD")), 0);

    // "Neu aus Liste": another customer's address copied; cancelled copies nothing
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10002', 'BETA')"));
    exec(QStringLiteral("insert into KDLIEFAD (NUMMER, KUNDENNR, NAME, STRASSE, PLZ, ORT, LAND) values (900, '10002', "
                        "'Lager Nord', 'Kai 1', '20457', 'Hamburg', 'D')"));
    Formularregister().registrieren<TFGlobaleLieferAdressenListe>(QStringLiteral("TFGlobaleLieferAdressenListe"));
    int gewaehlt = -1;
    mv::vcl::Form::setModalDriver([&gewaehlt](mv::vcl::Form& d) {
        d.setProperty("Gewaehlte_Nummer", gewaehlt);
        d.setModalResult(gewaehlt < 0 ? mv::vcl::mrCancel : mv::vcl::mrOk);
    });
    f->btn_LiefNeuAusListe->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD where KUNDENNR = '10001'")), 0);
    gewaehlt = 900;
    f->btn_LiefNeuAusListe->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(scalar(QStringLiteral("select NAME || '|' || STRASSE || '|' || PLZ_ORT || '|' || LAND from KDLIEFAD where "
                                    "KUNDENNR = '10001'"))
                  .toString(),
              QStringLiteral("Lager Nord|Kai 1|20457 Hamburg|D"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD where KUNDENNR = '10002'")), 1);

    // invoice addresses: no e-mail dispatch at first, PLZ_ORT as for delivery
    f->pc_Daten->setCurrentWidget(f->ts_Rechnungsadressen);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_RechNeu->click();
    tippen(f->grd_Rechnungsadressen, "PLZ", QStringLiteral(" 10115 "));
    tippen(f->grd_Rechnungsadressen, "ORT", QStringLiteral("Berlin"));
    EXPECT_EQ(scalar(QStringLiteral("select RECHNUNG_EMAIL || '|' || PLZ_ORT from KDRECHAD where KUNDENNR = '10001'"))
                  .toString(),
              QStringLiteral("N|10115 Berlin"));
    mv::comp::TwowDBGridColumn* perMail = f->grd_Rechnungsadressen->Columns().ColumnByName(QStringLiteral("RECHNUNG_EMAIL"));
    ASSERT_NE(perMail, nullptr);
    f->grd_Rechnungsadressen->SetIndex(0);
    EXPECT_TRUE(f->grd_Rechnungsadressen->ToggleCheckBox(*perMail));
    EXPECT_EQ(scalar(QStringLiteral("select RECHNUNG_EMAIL from KDRECHAD")).toString(), QStringLiteral("J"));
    f->btn_RechVorgabe->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where DEFAULT_RECHNUNGSADRESSE is not null")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KundenFenster, ContactsAndActionsOfTheCustomer)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (1, '10001', 'Maier')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (2, '10001', 'Schulz')"));
    exec(QStringLiteral("insert into AKTIONSARTEN (NUMMER, BEZEICHNUNG) values (1, 'Besuch')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, AKTIONSART, BETREFF, SY_GELOESCHT) values (1, "
                        "'10001', 1, 'Messe', 'N')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, AKTIONSART, BETREFF, SY_GELOESCHT) values (2, "
                        "'10001', 1, 'Alt', 'J')"));
    TFKunden* f = oeffnen<TFKunden>();
    ASSERT_EQ(f->grd_Ansprech->Count(), 2);
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_AspLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den markierten Ansprechpartner löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AspLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
    EXPECT_EQ(f->grd_Ansprech->Count(), 1);

    // actions: a deleted one is not listed; deleting only marks the row
    f->pc_Daten->setCurrentWidget(f->ts_Aktionen);
    ASSERT_EQ(f->grd_Aktionen->Count(), 1);
    EXPECT_EQ(f->qryAktionen->fieldByName(QStringLiteral("AKTIONSARTBEZ")).asString(), QStringLiteral("Besuch"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AktLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die markierte Aktion löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AKTIONEN where SY_GELOESCHT = 'J'")), 2);
    EXPECT_EQ(f->grd_Aktionen->Count(), 0);
    EXPECT_FALSE(f->btn_AktLoeschen->isEnabled());
    // an action another user removed meanwhile does not come back
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, BETREFF, SY_GELOESCHT) values (4, '10001', 'Neu', "
                        "'N')"));
    f->pc_Daten->setCurrentWidget(f->ts_Ansprech);
    f->pc_Daten->setCurrentWidget(f->ts_Aktionen);
    ASSERT_EQ(f->grd_Aktionen->Count(), 1);
    exec(QStringLiteral("delete from AKTIONEN where NUMMER = 4"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AktLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AKTIONEN where NUMMER = 4")), 0);
    // the action editor belongs to the communication area
    f->btn_AktNeu->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Aktion bearbeiten: noch nicht verfügbar"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KundenFenster, TheFurtherTabsWriteTheirFields)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, FARBE) values ('10001', 'ALPHA', 255)"));
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG) values (3, '30 Tage netto')"));
    m_dg->Kunden_ZusatzInfo1_Bezeichnung = QStringLiteral("Qualität");
    m_dg->Kunden_ZusatzInfo2_Bezeichnung.clear();
    TFKunden* f = oeffnen<TFKunden>();
    // the colour as stored (a Windows value: 255 is red)
    EXPECT_EQ(f->pnl_Farbe->palette().color(QPalette::Window), QColor(Qt::red));
    const auto waehlen = [f](const char* name, const QString& text) {
        auto* c = f->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(c, nullptr) << name;
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << name << " " << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    waehlen("dbc_Reklamation", QStringLiteral("berechnen wie Auftrag"));
    waehlen("dbc_Zahlungsziel", QStringLiteral("30 Tage netto"));
    waehlen("dbc_ABC", QStringLiteral("B"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select REKLAMATION_BERECHNEN || '|' || ZAHLZIELNR || '|' || ABC from KUNDEN"))
                  .toString(),
              QStringLiteral("J|3|B"));

    // a named additional field is open for input, an unnamed one is not
    const struct {
        int nummer;
        const char* titel;
        const char* knopf;
        bool offen;
    } felder[] = {{1, "Qualität", "Ändern", true}, {2, "Zusatzinfo 2", "Aktivieren", false}};
    for (const auto& z : felder) {
        const QString n = QString::number(z.nummer);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lbl_ZusatzInfo") + n)->text(), QString::fromUtf8(z.titel));
        EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("btn_ZusatzInfo") + n)->text(), QString::fromUtf8(z.knopf));
        EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("dbm_ZusatzInfo") + n)->isEnabled(), z.offen);
    }
    // a debtor number of 4 digits warns and stays
    f->pc_Weiteres->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("ts_Abwicklung")));
    auto* debitor = f->findChild<QLineEdit*>(QStringLiteral("dbe_DebitorNr"));
    ASSERT_NE(debitor, nullptr);
    debitor->setFocus();
    mv::vcl::sendText(debitor, QStringLiteral("1234"));
    emit debitor->editingFinished();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung, die Debitornummer sollte 5-stellig sein."));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select DEBITORNR from KUNDEN")).toString(), QStringLiteral("1234"));
}

} // namespace
