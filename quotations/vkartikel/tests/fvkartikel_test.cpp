// The pre-calculation window driven as a user does (offscreen, message
// boxes and dialogs answered by the script): a new VK article from the
// menu entry, a part, two operations, the costing, "Stammartikel
// erzeugen", "VorKalkArtikel" printed to PDF; loading, copying and
// deleting with their refusals.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "articles/daten/dataartikel.h"
#include "articles/reiter/dialoge.h"
#include "core/data/dataglobal.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/main/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "quotations/vkartikel/vkdialoge.h"
#include "quotations/vorkalk/tests/vorkalktest.h"
#include "schema/testing/testdatabase.h"

void Formulare_VkArtikel_Registrieren(TFormularRegister& r);

namespace {

class VkFenster : public mv::testing::VorkalkTest {
protected:
    void SetUp() override
    {
        VorkalkTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_artikel = std::make_unique<T_dataArtikel>();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Formulare_VkArtikel_Registrieren(Formularregister());
        Aktuelle_Benutzernummer = 7;
        m_dg->STUECKLISTENPOS_SCHRITT = 10;
        m_dg->VORKALK_FZEIT_EINHEIT = QStringLiteral("Minuten");
        m_dg->ARTIKELNR_PRAEFIX = QStringLiteral("V");
        m_dg->ARTIKELNR_SUFFIX.clear();
        Aktuelles_Benutzerverzeichnis = mv::testing::ownTestDir() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_VKARTIKEL_PROJECTS)).absolutePath() + QLatin1Char('/');
        // every dialog is confirmed; the print dialog writes a PDF file
        mv::vcl::Form::setModalDriver([this](mv::vcl::Form& d) {
            ++m_dialoge;
            if (auto* n = qobject_cast<TFArtikelNeu*>(&d))
                n->btn_UebernehmenClick();
            else if (auto* s = qobject_cast<TFVkArtikel_In_Stamm*>(&d))
                s->btUebernehmenClick();
            else if (auto* k = qobject_cast<TFKopieName*>(&d)) {
                k->ed_Nummer->setText(m_kopie);
                k->OK();
            } else if (auto* r = qobject_cast<TFrmRaveSettingForm*>(&d)) {
                r->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
                r->btn_Start->click();
            } else
                d.setModalResult(mv::vcl::mrCancel);
        });
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        // the windows of the test and those its commands opened (copies)
        QList<QPointer<mv::vcl::Form>> alle = m_formen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFVkArtikel*>(w); f && !alle.contains(f))
                alle << f;
        for (auto& f : alle)
            if (f)
                f->free();
        abarbeiten();
        Formularregister().leeren();
        Listendienste() = TListendienste();
        m_report.reset();
        m_artikel.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        VorkalkTest::TearDown();
    }
    static void abarbeiten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    TFVkArtikel* oeffnen(const QString& schluessel = QString())
    {
        Formular_Schluessel = schluessel;
        // as the menu opens it: by its class name
        auto* f = qobject_cast<TFVkArtikel*>(Formularregister().erzeugen(QStringLiteral("TFVkArtikel"), nullptr));
        Formular_Schluessel.clear();
        if (f) {
            f->show();
            m_formen << f;
        }
        return f;
    }
    void bericht()
    {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values "
                            "(101, 'VorKalkArtikel', 'VorKalkArtikel.rav', 'VorKalkArtikel', 'RGVorkalkulation')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (101, "
                            "'<ALLE>', 'Drucker', 'J')"));
    }
    void kalkulationswerte()
    {
        exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                            "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN) values (1, 'Material', 'MK', 'J', 0, 1, 0, 1, "
                            "'J')"));
        exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                            "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN) values (2, 'Fertigung', 'FK', 'J', 0, 1, 0, 1, "
                            "'J')"));
        exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                            "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN) values (3, 'Gewinn', 'Z', 'J', 10, 2, 3, 1, "
                            "'N')"));
    }
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataReport> m_report;
    QList<QPointer<mv::vcl::Form>> m_formen;
    QString m_kopie;
    int m_dialoge = 0;
};

TEST_F(VkFenster, ANewArticleFromTheMenuIntoTheMasterAndOnPaper)
{
    kalkulationswerte();
    bericht();
    exec(QStringLiteral("set generator G_VKARTIKELNR to 1000"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('SCHRAUBE-M8', 1, 'K', "
                        "'Sechskantschraube M8')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, ARBGANGTEXT) values (100, 'Laser', 60, "
                        "'Laserschneiden')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, RUESTZEIT_VORGABE, ARBGANGTEXT) values "
                        "(200, 'Kanten', 90, 15, 'Abkanten')"));

    TFVkArtikel* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("TFVkArtikel"));
    EXPECT_FALSE(f->pnl_Client->isEnabled());
    EXPECT_EQ(f->aopgr_Stammdaten_Container->currentWidget(), f->aop_Stammdaten_KeineDaten);

    // "Neu": the proposed number confirmed in the dialog
    f->btn_ArtikelNeu->click();
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("V1001")) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->pnl_Client->isEnabled());
    EXPECT_EQ(f->caption(), QStringLiteral("Vorkalkulation: V1001"));
    EXPECT_EQ(f->Typ(), QStringLiteral("E"));
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), QStringLiteral("ARTIKELNR = 'V1001'")), 3);

    f->ibVkArtikel->edit();
    f->ibVkArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Halter geschweißt"));
    f->_Artikelkopf_Speichern(true);
    f->dbTyp->button(0)->click();  // Baugruppe
    EXPECT_EQ(f->Typ(), QStringLiteral("B"));
    EXPECT_EQ(f->aopgr_Stammdaten_Container->currentWidget(), f->aop_Stammdaten_Baugruppe);

    // a part of the master, the article itself refused
    ASSERT_TRUE(f->_Teil_Hinzufuegen(QStringLiteral("S"), QStringLiteral("SCHRAUBE-M8")));
    EXPECT_FALSE(f->_Teil_Hinzufuegen(QStringLiteral("S"), QStringLiteral("V1001")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie können diesen Artikel nicht sich selbst zufügen!"));
    EXPECT_EQ(f->QStueckli->recordCount(), 1);
    EXPECT_EQ(f->QStueckli->fieldByName(QStringLiteral("POS")).asInteger(), 10);
    EXPECT_EQ(f->QStueckli->fieldByName(QStringLiteral("TEILBEZ")).asString(), QStringLiteral("Sechskantschraube M8"));

    // two operations; the unit time typed in the grid gives the value
    ASSERT_TRUE(f->_Arbeitsgang_Hinzufuegen(100));
    ASSERT_TRUE(f->_Arbeitsgang_Hinzufuegen(200));
    EXPECT_EQ(f->QArbeit->recordCount(), 2);
    f->QArbeit->first();
    f->QArbeit->edit();
    f->QArbeit->fieldByName(QStringLiteral("EZEIT")).setAsDouble(3);
    EXPECT_DOUBLE_EQ(f->QArbeit->fieldByName(QStringLiteral("ARBWERT")).asDouble(), 3);
    ASSERT_TRUE(f->_Arbeitsplan_Speichern(true));
    EXPECT_EQ(scalar(QStringLiteral("select list(AGPOS || '/' || KOSTST || '/' || cast(RZEIT as integer) || '/' || "
                                    "cast(STDSATZ_RK as integer) || '/' || cast(STDSATZ_EK as integer) || '/' || "
                                    "cast(ARBWERT as numeric(9,2)), ' ') from (select * from VKARBEIT where ARTIKELNR "
                                    "= 'V1001' order by AGPOS)"))
                  .toString(),
              QStringLiteral("1/100/0/60/60/3.00 2/200/15/0/90/0.00"));

    // the costing: HK 3.00 + 10 % = 3.30
    f->btn_Kalkulation->click();
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("V1001"), QStringLiteral("KALKPREIS")), 3.30);
    EXPECT_EQ(f->lbl_Kalkpreis->text(), QStringLiteral("3,30"));

    // into the master: head, parts list and work plan
    m_boxen->clear();
    f->BtInArtikel->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Vorkalulationsartikel wurde in den Artikelstamm übernommen."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'V1001'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'V1001' and UTEILNR = "
                                    "'SCHRAUBE-M8'")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'V1001'")), 2);
    EXPECT_TRUE(f->cbArtikel_In_Stamm->isChecked());
    EXPECT_TRUE(f->BtInArtikelstamm->isEnabled());

    // "Drucken": the calculation sheet as PDF
    f->btn_Drucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("VorKalkArtikel.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    for (const char* erwartet : {"Vorkalkulation Artikel", "V1001", "Halter geschweißt", "SCHRAUBE-M8",
                                 "Laserschneiden", "Abkanten", "Gewinn"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3,30")) || text.contains(QStringLiteral("3.30"))) << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VkFenster, LoadingOffersCreationAndRefusesASecondWindow)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('STAMM-1', 1, 'E', "
                        "'Blech')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ) values (100, 'Laser', 60)"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values (1, "
                        "'STAMM-1', 10, 1, 100, 2, 5)"));
    TFVkArtikel* f = oeffnen();
    // Nein: nothing created, no article
    m_boxen->answer(mv::vcl::mrOk);
    m_boxen->answer(mv::vcl::mrNo);
    f->edt_suchtxt->setText(QStringLiteral("stamm-1"));
    f->btn_AktualisierenClick();
    EXPECT_EQ(m_boxen->texts().first(), QStringLiteral("Achtung: Artikel existiert bereits in den Stammdaten."));
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(f->caption(), QStringLiteral("Vorkalkulation: "));
    EXPECT_FALSE(f->pnl_Client->isEnabled());
    // Ja: created as single part and filled from the master, work plan included
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrOk);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AktualisierenClick();
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("STAMM-1"));
    EXPECT_EQ(f->Typ(), QStringLiteral("E"));
    EXPECT_EQ(f->QArbeit->recordCount(), 1);

    // the same number in a second window brings the first forward
    TFVkArtikel* g = oeffnen();
    g->edt_suchtxt->setText(QStringLiteral("STAMM-1"));
    m_boxen->clear();
    g->btn_AktualisierenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der gewählte Vorkalkulationsartikel ist bereits geöffnet.")));
    EXPECT_TRUE(g->Geladene_Nummer().isEmpty());
    EXPECT_TRUE(g->edt_suchtxt->text().isEmpty());

    // a failed creation (the number is taken meanwhile) leaves no empty head
    m_boxen->clear();
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, TYP) values (gen_id(GEN_VKARTIKEL, 1), 'BELEGT', "
                        "null)"));
    g->edt_suchtxt->setText(QStringLiteral("BELEGT"));
    g->btn_AktualisierenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Typ des Vorkalkulationsartikels wurde nicht definiert."));
}

TEST_F(VkFenster, CopyAndDeleteWithTheirRefusals)
{
    kopf(QStringLiteral("VK-A"));
    kopf(QStringLiteral("VK-B"));
    arbeitsgang(QStringLiteral("VK-A"), 1, 2, 60, 1);
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-A"));
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("VK-A"));

    // a copy to a number that is a VK article is refused
    m_kopie = QStringLiteral("VK-B");
    f->btn_KopierenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung: Artikelnummer ist bereits vorhanden.\n\rBitte vergeben "
                                                   "Sie eine andere Artikelnummer."));
    // to a new one: copied with its work plan and opened in a second window
    m_kopie = QStringLiteral("VK-C");
    f->btn_KopierenClick();
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-C'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select KOPIE_VON_VKARTIKELNR from VKARTIKEL where ARTIKELNR = 'VK-C'")).toString(),
              QStringLiteral("VK-A"));

    // used in a parts list: asked, Nein keeps it
    teil(QStringLiteral("VK-B"), 10, QStringLiteral("A"), QStringLiteral("VK-A"), 1);
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_VkLoeschenClick();
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = 'VK-A'")), 1);
    // confirmed: deleted, the next article by number is shown
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_VkLoeschenClick();
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = 'VK-A'")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-A'")), 0);
    EXPECT_EQ(f->Geladene_Nummer(), QStringLiteral("VK-B"));

    // printing without an article shows the selection message only
    TFVkArtikel* leer = oeffnen();
    m_boxen->clear();
    const int dialoge = m_dialoge;
    leer->btn_DruckenClick();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bitte wählen Sie zunächst einen Vorkalkulationsartikel aus.")});
    EXPECT_EQ(m_dialoge, dialoge);
}

} // namespace
