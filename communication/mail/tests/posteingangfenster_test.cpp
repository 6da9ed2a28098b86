// The read-receipt window offscreen: "Abruf starten" stores and matches the
// mails; the matched receipt shows "Zugeordnet" and the order its mark; a
// receipt assigned by hand; forwarding to an address typed into the dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "communication/mail/fenster/fposteingang.h"
#include "core/services/testing/pop3peer.h"
#include "core/services/testing/smtppeer.h"
#include "mailtest.h"
#include "platform/vcl/form.h"

using namespace mv::testing;

TEST_F(MailTest, TheReceiptWindowFetchesShowsMatchedReceiptsAndForwards)
{
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    const int nr = auftrag(QStringLiteral("{MV_10234}"));
    exec(QStringLiteral("update MAILVERSAND set LESEBESTAETIGUNG_ANGEFORDERT = 'J' where NUMMER = %1").arg(nr));
    SmtpPeerEinstellungen se;
    se.starttls = true;
    SmtpPeer smtp(se);
    Pop3Peer pop3({}, {"From: k@kunde.de\r\nSubject: Gelesen: Ihre Rechnung {MV_10234}\r\nMessage-ID: <1@k>\r\n\r\nok\r\n",
                       "From: x@y.de\r\nSubject: Frage\r\nMessage-ID: <2@k>\r\n\r\n?\r\n"});
    const int k = konto(QStringLiteral("Empfang"), QStringLiteral("Lesebestätigung"), smtp.port(), pop3.port(), true,
                        QStringLiteral("{MV_"));
    ASSERT_TRUE(m_passwoerter->setzen(k, QStringLiteral("geheim")));

    TFPosteingangLesebestaetigung f;
    f.findChild<T_dataPosteingang*>()->Zertifikate = {testZertifikat().zertifikat};
    f.show();
    EXPECT_EQ(f.lbl_Weiterleitungsadresse->text(), QStringLiteral("chef@firma.de"));
    EXPECT_EQ(f.grd_Versandauftraege->rowCount(), 1);
    f.btn_AbrufStarten->click();
    // the unmatched one is listed at first
    ASSERT_EQ(f.grd_Lesebestaetigungen->rowCount(), 1);
    EXPECT_EQ(f.grd_Lesebestaetigungen->item(0, 3)->text(), QStringLiteral("Nicht zugeordnet"));
    EXPECT_EQ(f.grd_Versandauftraege->rowCount(), 0);  // its receipt came: no longer "not received"
    f.cbx_StatusLesebest->setCurrentIndex(2);
    ASSERT_EQ(f.grd_Lesebestaetigungen->rowCount(), 1);
    EXPECT_EQ(f.grd_Lesebestaetigungen->item(0, 3)->text(), QStringLiteral("Zugeordnet"));
    EXPECT_EQ(f.grd_Lesebestaetigungen->item(0, 5)->text(), QStringLiteral("{MV_10234}"));

    // forwarded to an address typed into the dialog
    f.cbx_StatusLesebest->setCurrentIndex(1);
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        if (auto* w = qobject_cast<TFPosteingangLesebestaet_Weiterleitung*>(&d)) {
            w->ed_Adresse->setText(QStringLiteral(" pruefer@firma.de "));
            w->btn_WeiterleitenClick();
        }
    });
    f.btn_WeiterleitenAlternativ->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(smtp.empfangen().contains(QStringLiteral("RCPT TO:<pruefer@firma.de>")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die E-Mail wurde erfolgreich an 'pruefer@firma.de' weitergeleitet."));
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from MAILVERSAND_LESEBESTAET where MESSAGE_ID = '<2@k>'")).toInt(), 3);
}
