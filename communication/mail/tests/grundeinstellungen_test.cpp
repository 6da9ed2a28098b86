// The tab "Grundeinstellungen E-Mail-Versand" of the e-mail settings page:
// the one settings row shown, edited and stored, removed after the
// question, and made anew with "Initialisieren".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>

#include "communication/mail/fenster/femailkonten.h"
#include "communication/mail/fenster/frechnung_emailversand.h"
#include "core/globals.h"
#include "mailtest.h"

using namespace mv::testing;

namespace {

// Adds nothing to MailTest. Its SetUp has already stored settings row 1 (interval 10, kind 'M')
// and written Haupt.ini, and the test starts from both.
class Grundeinstellungen : public MailTest {};

TEST_F(Grundeinstellungen, TheTabEditsStoresAndDeletesTheOneSettingsRow)
{
    TFSystemEinstellungEMailKonten f;
    f.show();
    QStringList reiter;
    for (int i = 0; i < f.pc_Seiten->count(); ++i)
        reiter << f.pc_Seiten->tabText(i);
    EXPECT_TRUE(reiter.contains(QStringLiteral("Grundeinstellungen E-Mail-Versand"))) << reiter.join('|').toStdString();
    // the fixture's row: shown, stored with the service's values
    EXPECT_EQ(f.ed_Ablagepfad->text(), m_ablage);
    // While a settings row exists there is nothing to initialise, so the button stays off until
    // the row is deleted further down.
    EXPECT_FALSE(f.btn_GrundInitialisieren->isEnabled());
    f.ed_Pruefintervall->setValue(15);
    f.chk_Startzeitpunkt->setChecked(true);
    f.ed_Startzeitpunkt->setTime(QTime(6, 30));
    f.chk_LesebestLoeschen->setChecked(true);
    // The entry is picked by the letter it stores, not by the text the user sees. Without an entry
    // for "A", findData gives -1 and the comparison below fails.
    f.cbx_VersandArt->setCurrentIndex(f.cbx_VersandArt->findData(QStringLiteral("A")));
    f.ed_DienstAnzahlMax->setValue(50);
    f.ed_DienstVersandNach->setValue(5);
    // Typed without a final slash on purpose: the stored value expected below is "/srv/ablage/",
    // so saving has to add it.
    f.ed_DienstAblagepfad->setText(QStringLiteral("/srv/ablage"));
    f.btn_GrundSpeichern->click();
    // Joins seven columns into one text to check them with a single query. A null in one column
    // would make the whole text null and fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("select PRUEFINTERVALL || '|' || STARTZEITPUNKT || '|' || "
                                    "LESEBEST_NACH_ABRUF_LOESCHEN || '|' || VERSAND_ART || '|' || "
                                    "DIENST_ANZAHL_EMAILS_MAX || '|' || DIENST_VERSAND_NACH_MIN || '|' || "
                                    "DIENST_ZENTRALER_ABLAGEPFAD from SYSTEM_EMAIL_EINSTELLUNGEN"))
                  .toString(),
              QStringLiteral("15|06:30:00.0000|J|A|50|5|/srv/ablage/"));

    // "Löschen" asks first; "Nein" keeps the row
    m_boxen->answer(mv::vcl::mrNo);
    // The click runs the question to its end, so the answer has to be queued before it.
    f.btn_GrundLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung:\r\nOhne Grundeinstellungen funktioniert der E-Mailversand "
                                                   "nicht.\r\nBitte legen Sie umgehend neue Grundeinstellungen fest."
                                                   "\r\n\r\nMöchten Sie den Vorgang fortsetzen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_EINSTELLUNGEN")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f.btn_GrundLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_EINSTELLUNGEN")), 0);
    EXPECT_TRUE(f.btn_GrundInitialisieren->isEnabled());
    EXPECT_FALSE(f.btn_GrundSpeichern->isEnabled());

    // "Initialisieren" makes the row from Haupt.ini's central folder
    {
        // The block closes the file, so the new section is on disk before the button reads it.
        // Append keeps the sections SetUp wrote.
        QFile ini(Ini_Datei);
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(("[DOKUMENTENABLAGE_MV]\r\nZENTRALE_ABLAGE_DOKUMENTE=" + m_ablage + "\r\n").toUtf8());
    }
    f.btn_GrundInitialisieren->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_EINSTELLUNGEN")), 1)
        << m_boxen->texts().join('\n').toStdString();
    // The form stored 15 before, so 10 shows that it loaded the new row and did not keep its old
    // content.
    EXPECT_EQ(f.ed_Pruefintervall->value(), 10);
    EXPECT_TRUE(f.btn_GrundSpeichern->isEnabled());
}

// The letter is matched without regard to blanks or case: " g " gives the same result as "G"
// would, and "v" is found as well.
TEST(RechnungKuerzel, EachInvoiceKindHasItsArchiveAbbreviation)
{
    const struct {
        const char* art;
        const char* kuerzel;
    } faelle[] = {{"R", "A-RECH"},           {"", "A-RECH"},           {" g ", "A-RECH-KORREKTUR"},
                  {"P", "A-RECH-PROFORMA"}, {"v", "A-RECH-VORLAGE"}};
    for (const auto& f : faelle)
        EXPECT_EQ(TFRechnung_EMailVersand::_Rechnung_Kuerzel(QLatin1String(f.art)), QLatin1String(f.kuerzel)) << f.art;
}

} // namespace
