// The mass-mail windows offscreen: the assistant from a new mail to its
// dispatch, the template editors and the customers' contact list saving a
// pool.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "communication/newsletter/daten/dataemail.h"
#include "communication/newsletter/fenster/femail_assistent.h"
#include "communication/newsletter/fenster/femailkonfigvorlagen.h"
#include "communication/newsletter/fenster/femailkontakte.h"
#include "communication/newsletter/fenster/femailpooldefinition.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/services/dateihilfen.h"
#include "core/services/testing/dienstetest.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/form.h"

using namespace mv::testing;
using mv::vcl::Form;

namespace {

class EMailFenster : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_email = std::make_unique<T_dataEMail>();
    }
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        _Verzeichnis_Dialog_Treiber_Setzen(nullptr);
        Programm_Verzeichnis.clear();
        m_email.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataEMail> m_email;
};

TEST_F(EMailFenster, TheAssistantLeadsFromANewMailToItsDispatch)
{
    const int pool = *m_email->_Pool_Sichern({QStringLiteral("Kunden"), QString(), QString(), QString()}, 0);
    for (const char* a : {"a@x.de", "b@x.de"})
        ASSERT_TRUE(m_email->_Kontakt_Sichern({pool, QStringLiteral("Sehr geehrter Herr"), QStringLiteral("Maier"),
                                               QString::fromLatin1(a), QStringLiteral("MAIER")})
                        .ok());
    std::unique_ptr<TFEmail_Assistent> f(mv::vcl::createForm<TFEmail_Assistent>(nullptr));
    f->show();
    EXPECT_EQ(f->Seite(), 0);
    EXPECT_FALSE(f->btn_Zurueck->isEnabled());
    EXPECT_FALSE(f->btn_EMailBearbeiten->isEnabled());

    // "Weiter >" on an empty list makes a mail and edits it
    f->btn_Weiter->click();
    EXPECT_EQ(f->Seite(), 1);
    EXPECT_TRUE(f->ed_Betreff->text().startsWith(QStringLiteral("Neue E-Mail vom ")));
    EXPECT_EQ(f->ed_Betreff->text().size(), QStringLiteral("Neue E-Mail vom dd.mm.yyyy hh:nn").size());
    f->ed_Betreff->setText(QStringLiteral("Hausmesse"));
    f->mem_Nachricht->setPlainText(QStringLiteral("Wir laden ein."));

    // attachments: removing the last line selects the new last one
    f->btn_Weiter->click();
    EXPECT_EQ(f->Seite(), 2);
    EXPECT_FALSE(f->btn_AlleEntfernen->isEnabled());
    f->_Anhang_Hinzufuegen(QStringLiteral("/tmp/a.pdf"));
    f->_Anhang_Hinzufuegen(QStringLiteral("/tmp/b.pdf"));
    f->lb_Anhaenge->setCurrentRow(1);
    f->btn_AnhangEntfernenClick();
    EXPECT_EQ(f->lb_Anhaenge->currentRow(), 0);
    f->btn_AnhangEntfernenClick();
    EXPECT_EQ(f->lb_Anhaenge->count(), 0);
    EXPECT_FALSE(f->btn_AnhangEntfernen->isEnabled());
    f->_Anhang_Hinzufuegen(QStringLiteral("/tmp/c.pdf"));

    // recipients: with no contact marked the whole pool, twice gives each address once
    f->btn_Weiter->click();
    EXPECT_EQ(f->Seite(), 3);
    EXPECT_FALSE(f->btn_PoolLoeschen->isEnabled());
    f->cb_Pool->setCurrentIndex(0);
    EXPECT_EQ(f->grd_Kontakte->rowCount(), 2);
    EXPECT_EQ(f->lbl_Kontakte->text(), QStringLiteral("Im Pool \"Kunden\" enthaltene Kontakte"));
    f->btn_KontakteUebernehmenClick();
    f->btn_KontakteUebernehmenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where EMAILNUMMER = %1").arg(f->Aktuelle_EMail())),
              2);

    f->btn_Weiter->click();
    EXPECT_EQ(f->Seite(), 4);
    EXPECT_FALSE(f->btn_Weiter->isEnabled());
    EXPECT_EQ(f->lbl_Newsletter->text(), QStringLiteral("Nein"));
    EXPECT_EQ(f->grd_Empfaenger->rowCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BETREFF || '|' || ANHANGLISTE from EMAIL where NUMMER = %1").arg(f->Aktuelle_EMail()))
                  .toString(),
              QStringLiteral("Hausmesse|/tmp/c.pdf"));

    // the dispatch program: missing, then started with number and product only
    QTemporaryDir ordner;
    Programm_Verzeichnis = ordner.path();
    f->btn_VersandAktivieren->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Der für den E-Mail-Versand erforderliche Client \"moltrevo-rundmail\" ist nicht verfügbar."));
    QFile programm(ordner.filePath(QStringLiteral("moltrevo-rundmail")));
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    programm.write("#!/bin/sh\n");
    programm.close();
    programm.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AufzeichnenderStarter starter;
    f->btn_VersandAktivieren->click();
    ASSERT_EQ(starter.argumente.size(), 1);
    EXPECT_EQ(starter.argumente.first(), (QStringList{QString::number(f->Aktuelle_EMail()), QStringLiteral("Moltrevo")}));
    EXPECT_FALSE(qEnvironmentVariableIsSet("MV_PASSWORT"));

    // a test mail to an address without "@" is refused
    f->ed_TestAdresse->setText(QStringLiteral("niemand"));
    f->btn_TestSendenClick();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte überprüfen Sie Ihre Eingabe."));

    // deleting the mail (after the question) takes its recipients with it
    f->btn_Zurueck->click();
    f->btn_Zurueck->click();
    f->btn_Zurueck->click();
    f->btn_Zurueck->click();
    EXPECT_EQ(f->Seite(), 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_EMailLoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADR_VERSAND")), 0);
}

TEST_F(EMailFenster, TheTemplateEditorsAddListAndDeleteRows)
{
    std::unique_ptr<TFEMailKonfigVorlagetexte> t(mv::vcl::createForm<TFEMailKonfigVorlagetexte>(nullptr));
    t->show();
    EXPECT_EQ(t->caption(), QStringLiteral("E-Mail: Vorlagenkonfiguration (Vorlagetexte)"));
    t->btn_NeuClick();
    t->btn_NeuClick();
    ASSERT_EQ(t->grd_Vorlagen->Count(), 2);
    EXPECT_EQ(t->grd_Vorlagen->GetAsStringByIndex(1, QStringLiteral("WERT")), QStringLiteral("Neuer Vorlagetext"));
    EXPECT_EQ(t->grd_Vorlagen->Index(), 1);  // the new row is listed last
    t->mem_Liste->edit();
    t->mem_Liste->fieldByName(QStringLiteral("WERT")).setAsString(QStringLiteral("Mit freundlichen Grüßen"));
    t->btn_SpeichernClick();
    t->btn_AktualisierenClick();
    EXPECT_EQ(t->grd_Vorlagen->GetAsStringByIndex(1, QStringLiteral("WERT")), QStringLiteral("Mit freundlichen Grüßen"));
    // stored as rich text
    EXPECT_TRUE(scalar(QStringLiteral("select VORLAGETEXT from EMAIL_VORLAGEN where NUMMER = (select max(NUMMER) from EMAIL_VORLAGEN)"))
                    .toString()
                    .startsWith(QLatin1String("{\\rtf")));
    // a row changed and left for "Aktualisieren" is stored as well
    t->grd_Vorlagen->SetIndex(1);
    t->mem_Liste->edit();
    t->mem_Liste->fieldByName(QStringLiteral("WERT")).setAsString(QStringLiteral("Viele Grüße"));
    t->btn_AktualisierenClick();
    EXPECT_EQ(t->grd_Vorlagen->GetAsStringByIndex(1, QStringLiteral("WERT")), QStringLiteral("Viele Grüße"));
    t->grd_Vorlagen->SetIndex(0);
    t->btn_LoeschenClick();  // no question
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_VORLAGEN")), 1);
    EXPECT_EQ(t->grd_Vorlagen->Count(), 1);
    EXPECT_TRUE(m_boxen->records().isEmpty());

    std::unique_ptr<TFEMailKonfigVorlageordner> o(mv::vcl::createForm<TFEMailKonfigVorlageordner>(nullptr));
    o->show();
    _Verzeichnis_Dialog_Treiber_Setzen([](QFileDialog&) { return false; });
    o->btn_NeuClick();
    EXPECT_EQ(o->grd_Vorlagen->Count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_VORLAGEORDNER")), 0);
}

TEST_F(EMailFenster, TheCustomersContactListSavesItsRowsAsAPool)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, EMAIL) values ('10010', 'MAIER', 'info@maier.de')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, EMAIL) values (1, '10010', 'Herr Max Maier', "
                        "'max@maier.de')"));
    std::unique_ptr<TFEMailKontakteKunden> f(mv::vcl::createForm<TFEMailKontakteKunden>(nullptr));
    f->show();
    EXPECT_FALSE(f->chk_AspWeihnachtskarte->isEnabled());
    EXPECT_FALSE(f->btn_PoolSpeichern->isEnabled());
    f->chk_MitAnsprechpartner->setChecked(true);
    EXPECT_TRUE(f->chk_AspWeihnachtskarte->isEnabled());
    f->_Kontakte_Filtern();
    ASSERT_EQ(f->grd_Kontakte->rowCount(), 2);
    EXPECT_EQ(f->pnl_Kontakte->title(), QStringLiteral("Kontaktadressen [Anzahl: 2]"));
    // a row removed from the list (after the question) is not saved
    f->grd_Kontakte->setCurrentCell(0, 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->_Kontakt_Loeschen();
    ASSERT_EQ(f->grd_Kontakte->rowCount(), 1);

    Form::setModalDriver([](Form& d) {
        auto& p = dynamic_cast<TFEMailPoolDefinition&>(d);
        p.ed_Name->setText(QStringLiteral("Ansprechpartner"));
        p.btn_Uebernehmen->click();
    });
    f->btn_PoolSpeichernClick();
    EXPECT_EQ(scalar(QStringLiteral("select p.POOLNAME || '|' || a.ANREDE || '|' || a.NAME || '|' || a.EMAIL_ADRESSE from "
                                    "EMAIL_POOL p join EMAIL_ADRESSEN a on (a.POOLNUMMER = p.NUMMER)"))
                  .toString(),
              QStringLiteral("Ansprechpartner|Sehr geehrter Herr|Max Maier|max@maier.de"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EMAIL_ADRESSEN")), 1);
}

TEST_F(EMailFenster, TheSuppliersContactListHasFirmsAndContactsLeavesBlockedOnesOutOnRequestAndSavesAPool)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, EMAIL, GESPERRT) values (70001, 'LIEFA', "
                        "' info@liefa.de ', 'N')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, EMAIL, GESPERRT) values (70002, 'ZU', 'x@zu.de', 'J')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, EMAIL, GESPERRT) values (70003, 'OHNE', ' ', 'N')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, EMAIL) values (1, 70001, 'Frau Eva Roth', "
                        "'eva@liefa.de')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, EMAIL, BRIEFANREDE) values (2, 70002, 'Max Blau', "
                        "'max@zu.de', 'Lieber')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, EMAIL) values (3, 70003, 'Ohne Post', null)"));
    std::unique_ptr<TFEMailKontakteLieferanten> f(mv::vcl::createForm<TFEMailKontakteLieferanten>(nullptr));
    f->show();
    EXPECT_EQ(f->caption(), QStringLiteral("E-Mail: Kontakte Lieferanten"));
    EXPECT_EQ(f->grd_Kontakte->horizontalHeaderItem(0)->text(), QStringLiteral("Name des Lieferanten\n(Suchname)"));
    EXPECT_TRUE(f->grd_Kontakte->isColumnHidden(1));
    EXPECT_FALSE(f->btn_PoolSpeichern->isEnabled());
    // the rows as "suchname|anrede|name|adresse", sorted
    const auto zeilen = [&] {
        QStringList l;
        for (const TKontaktzeile& k : f->Kontaktliste())
            l << QStringList{k.Suchname, k.Anrede, k.Name, k.EMail}.join(QLatin1Char('|'));
        l.sort();
        return l;
    };
    f->btn_Aktualisieren->click();
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("LIEFA|Sehr geehrte Damen und Herren,||info@liefa.de"),
                                     QStringLiteral("LIEFA|Sehr geehrte Frau|Eva Roth|eva@liefa.de"),
                                     QStringLiteral("ZU|Lieber|Max Blau|max@zu.de"),
                                     QStringLiteral("ZU|Sehr geehrte Damen und Herren,||x@zu.de")}));
    // the supplier list counts nothing in its title
    EXPECT_EQ(f->pnl_Kontakte->title(), QStringLiteral("Kontaktadressen"));
    EXPECT_TRUE(f->btn_PoolSpeichern->isEnabled());

    // without blocked suppliers, firm and contacts alike
    f->chk_Liefersperre->setChecked(true);
    f->btn_Aktualisieren->click();
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("LIEFA|Sehr geehrte Damen und Herren,||info@liefa.de"),
                                     QStringLiteral("LIEFA|Sehr geehrte Frau|Eva Roth|eva@liefa.de")}));
    f->btn_FilterZuruecksetzen->click();
    EXPECT_FALSE(f->chk_Liefersperre->isChecked());

    Form::setModalDriver([](Form& d) {
        auto& p = dynamic_cast<TFEMailPoolDefinition&>(d);
        p.ed_Name->setText(QStringLiteral("Lieferanten"));
        p.btn_Uebernehmen->click();
    });
    f->btn_PoolSpeichernClick();
    EXPECT_EQ(scalar(QStringLiteral("select list(x, ',') from (select p.POOLNAME || ':' || a.EMAIL_ADRESSE as x from "
                                    "EMAIL_POOL p join EMAIL_ADRESSEN a on (a.POOLNUMMER = p.NUMMER) order by 1)"))
                  .toString(),
              QStringLiteral("Lieferanten:eva@liefa.de,Lieferanten:info@liefa.de"));
    EXPECT_TRUE(m_boxen->records().isEmpty());
}

} // namespace
