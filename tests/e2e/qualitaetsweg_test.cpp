// A complaint as a new user meets it in the installed program: the demo's
// complaint order opened, its first position's complaint data entered
// (reason, problem and cause), "QS-Bericht erstellen" turns them into the
// quality report of the position, which prints as the 8D report and is
// listed in the main menu's overview of all quality reports.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "components/grid/dbgrid.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/screen.h"
#include "quality/fenster/fqsbericht.h"
#include "quality/fenster/fqsberichteuebersicht.h"
#include "quality/fenster/fqsliste.h"
#include "quality/fenster/freklamation.h"
#include "admin/texts/dbrichedit.h"
#include "tests/e2e/installation.h"

namespace {

using Qualitaetsweg = mv::e2e::Installation;

TEST_F(Qualitaetsweg, VonDerReklamationspositionZumAchtDReport)
{
    starten();
    const int rekl = wert(QStringLiteral("select AUFTRAGNR from AUFSTAMM where AUFTRAGTYP = 'Reklamationsauftrag' and "
                                         "REKLAMATION_VON_AUFTRAGNR = 26003"))
                         .toInt();
    ASSERT_GT(rekl, 0);
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    auftrag->edt_suchtxt->setText(QString::number(rekl));
    mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(auftrag->Auftragsnummer(), rekl);
    ASSERT_TRUE(auftrag->brAufpos->Locate(QStringLiteral("AUFPOS"), QStringLiteral("1")));

    // the complaint form of the position: the original is the order's
    auftrag->brAufpos->OnTitleClick(*auftrag->brAufpos, QStringLiteral("REKLVORHANDEN"));
    mv::vcl::processMessages();
    auto* rf = fenster<TFReklamation>();
    ASSERT_NE(rf, nullptr);
    EXPECT_EQ(rf->btn_QSMeldung->text(), QStringLiteral("QS-Bericht erstellen"));
    const int grund = rf->dbc_Reklamationsgrund->findText(QStringLiteral("Oberflächenfehler"), Qt::MatchContains);
    ASSERT_GE(grund, 0);
    rf->dbc_Reklamationsgrund->setCurrentIndex(grund);
    rf->mem_Problem->setPlainText(QStringLiteral("Kratzer auf der Sichtseite"));
    rf->mem_Ursache->setPlainText(QStringLiteral("Schutzfolie beim Abkanten beschädigt"));
    rf->btn_QSMeldung->click();
    mv::vcl::processMessages();

    // the complaint is stored with its original, the report of the position
    // made and opened
    EXPECT_EQ(wert(QStringLiteral("select GRUND || '|' || ORIGINALAUFTRAGNR || '/' || ORIGINALPOS from REKLAMATION "
                                  "where AUFTRAGNR = %1 and POS = 1")
                       .arg(rekl))
                  .toString(),
              QStringLiteral("2|26003/1"));
    const int nr = wert(QStringLiteral("select max(NUMMER) from QS_MELDUNG where NUMMER_AUFTRAG = %1 and "
                                       "NUMMER_AUFTRAG_POS = 1")
                            .arg(rekl))
                       .toInt();
    ASSERT_GT(nr, 0);
    auto* bericht = fenster<TFQS_Bericht>();
    ASSERT_NE(bericht, nullptr);
    EXPECT_EQ(bericht->Nummer(), nr);

    bericht->btn_Drucken->click();
    mv::vcl::processMessages();
    ASSERT_EQ(pdfDateien().size(), 1) << m_boxen.texts().join(QLatin1Char('|')).toStdString()
                                      << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    const QString text = letzterDruck();
    for (const QString& s : {QStringLiteral("8D-Report"), QStringLiteral("(%1)").arg(nr), QStringLiteral("Fehlerursache"),
                             QStringLiteral("Schutzfolie beim Abkanten beschädigt"), QStringLiteral("Oberflächenfehler")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString() << "\n"
                                      << m_boxen.texts().join(QLatin1Char('|')).toStdString();

    // the main menu's overview of all quality reports lists it
    menue({QStringLiteral("Stammdaten"), QStringLiteral("QS-Berichte Übersicht")});
    auto* uebersicht = fenster<TFQSBerichteUebersicht>();
    ASSERT_NE(uebersicht, nullptr);
    ASSERT_NE(uebersicht->QS_Liste, nullptr);
    bool gelistet = false;
    for (const TQSListenZeile& z : uebersicht->QS_Liste->Zeilen())
        gelistet = gelistet || z.Nummer == nr;
    EXPECT_TRUE(gelistet);
    EXPECT_TRUE(m_abgebrocheneDialoge.isEmpty()) << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());
}

// The 8D report of a complaint position prints the complaint's description
// as typed in "Beanstandung / Beschreibung" and the quantities of the
// position: delivered on the original, complained on the complaint order.
TEST_F(Qualitaetsweg, DerAchtDReportDrucktDieBeanstandungUndDieMengen)
{
    starten();
    const int rekl = wert(QStringLiteral("select AUFTRAGNR from AUFSTAMM where AUFTRAGTYP = 'Reklamationsauftrag' and "
                                         "REKLAMATION_VON_AUFTRAGNR = 26003"))
                         .toInt();
    ASSERT_GT(rekl, 0);
    // the original position delivered with 30 pieces
    ausfuehren(QStringLiteral("update AUFPOS set LIEFMENGE = 30 where AUFTRAGNR = 26003 and AUFPOS = 2"));
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    auftrag->edt_suchtxt->setText(QString::number(rekl));
    mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_TRUE(auftrag->brAufpos->Locate(QStringLiteral("AUFPOS"), QStringLiteral("2")));
    auftrag->brAufpos->OnTitleClick(*auftrag->brAufpos, QStringLiteral("REKLVORHANDEN"));
    mv::vcl::processMessages();
    auto* rf = fenster<TFReklamation>();
    ASSERT_NE(rf, nullptr);
    ASSERT_EQ(rf->btn_QSMeldung->text(), QStringLiteral("QS-Bericht erstellen"));
    rf->btn_QSMeldung->click();
    mv::vcl::processMessages();
    auto* bericht = fenster<TFQS_Bericht>();
    ASSERT_NE(bericht, nullptr);
    ASSERT_GT(bericht->Nummer(), 0);
    bericht->Textfeld(QStringLiteral("BEANSTANDUNG"))->setRtfText(QStringLiteral("Laschen um 2 mm zu kurz geliefert"));
    bericht->btn_Drucken->click();
    mv::vcl::processMessages();
    ASSERT_FALSE(pdfDateien().isEmpty()) << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    const QString text = letzterDruck().simplified();
    for (const QString& s : {QStringLiteral("Beanstandung / Beschreibung"), QStringLiteral("Laschen um 2 mm zu kurz geliefert"),
                             QStringLiteral("geliefert 30, beanstandet 10")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

} // namespace
