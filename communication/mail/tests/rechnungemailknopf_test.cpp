// The invoice window as the caller of the e-mail dialog, driven by its names
// as a user does: its e-mail button opens the dialog with the invoice's
// values, the saved order dates the invoice, and once sent the invoice's
// dispatch log shows the protocol.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/frechnung_emailversand.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/testing/smtppeer.h"
#include "documents/pdf/pdfakonverter.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "platform/vcl/form.h"

void Formulare_Rechnung_Registrieren(TFormularRegister& r);
void Formulare_Mail_Registrieren(TFormularRegister& r);

namespace {

class RechnungEMailKnopf : public mv::testing::RechnungTest {
protected:
    void SetUp() override
    {
        RechnungTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        Formulare_Rechnung_Registrieren(Formularregister());
        Formulare_Mail_Registrieren(Formularregister());
        m_post = std::make_unique<T_dataPostausgang>();
        m_post->Zertifikate = {testZertifikat().zertifikat};
        const QString ablage = m_dir.path() + QStringLiteral("/Ablage/");
        QDir().mkpath(ablage);
        QDir().mkpath(m_dir.path() + QStringLiteral("/Eingang"));
        QFile ini(m_dir.path() + QStringLiteral("/Haupt.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=" + m_dir.path() + "/Eingang\r\n").toUtf8());
        ini.close();
        Ini_Datei = ini.fileName();
        Report_Verzeichnis = QStringLiteral(MV_RECHNUNG_PROJEKTE "/");
        _PDFA_Bibliothek_Setzen(QStringLiteral(MV_PDFA_BIBLIOTHEK));
        exec(QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, ZENTRALER_ABLAGEPFAD, VERSAND_ART) values "
                            "(1, '%1', 'M')")
                 .arg(ablage));
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND) "
                            "values (901, 'Rechnung.rav', 'RECHNUNG', 'Rechnung', 'Rechnung', 'J')"));
        exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, "
                            "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG) values (1, 'R', 'rechnung@firma.de', 'localhost', "
                            "%1, 'N')")
                 .arg(m_peer.port()));
        exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_BETREFF, DEFAULT_KONTO) "
                            "values (1, 'Rechnung', 1, 'Ihre Rechnung', 'J')"));
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        if (m_form)
            m_form->free();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_post.reset();
        _PDFA_Bibliothek_Setzen(QString());
        Report_Verzeichnis.clear();
        Ini_Datei.clear();
        RechnungTest::TearDown();
    }
    static SmtpPeerEinstellungen mitStartTls()
    {
        SmtpPeerEinstellungen e;
        e.starttls = true;
        return e;
    }
    QTemporaryDir m_dir;
    SmtpPeer m_peer{mitStartTls()};
    QPointer<mv::vcl::Form> m_form;
    std::unique_ptr<T_dataPostausgang> m_post;
};

} // namespace

TEST_F(RechnungEMailKnopf, TheEMailButtonSavesAnOrderDatesTheInvoiceAndItsLogShowsTheProtocol)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R"));
    m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false);
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                        "PREISMENGE, RABATT, MWSTPROZ) values (9001, %1, 1, 'A', 'A-1', 'Welle', 1, 10, 1, 0, 19)")
             .arg(r));
    m_re->_Rechne_Summen(r);
    exec(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'kunde@example.com', "
                        "DRUCKDATUM = null where RECHNR = %1")
             .arg(r));
    Formular_Schluessel_2 = QString::number(r);
    m_form = Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr);
    Formular_Schluessel_2.clear();
    ASSERT_NE(m_form, nullptr);
    m_form->show();

    QString dialogVon;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* m = qobject_cast<TFRechnung_EMailVersand*>(&d);
        if (!m)
            return;
        dialogVon = m->EMailAdresse + QLatin1Char('|') + QString::number(m->RechNr);
        QDeadlineTimer frist(30000);
        while (m->tmr_Pdf->isActive() && !frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        m->btn_Speichern->click();
    });
    auto* knopf = m_form->findChild<QPushButton*>(QStringLiteral("btn_Drucken"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("E-Mail"));
    knopf->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(dialogVon, QStringLiteral("kunde@example.com|%1").arg(r));
    const int auftrag =
        scalar(QStringLiteral("select NUMMER from MAILVERSAND where BELEGNUMMER = %1 and BELEGART = 'Rechnung Ausgang'")
                   .arg(r))
            .toInt();
    ASSERT_GT(auftrag, 0) << m_boxen->texts().join('\n').toStdString();
    EXPECT_FALSE(rkopf(r, QStringLiteral("DRUCKDATUM")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("select MAILVERSAND_ID from MAILVERSAND where NUMMER = %1").arg(auftrag)),
              rkopf(r, QStringLiteral("MAILVERSAND_ID")));

    ASSERT_EQ(_dataPostausgang(), m_post.get());
    ASSERT_EQ(m_post->_EMails_Versenden(QString(), {auftrag})->Gesendet, 1);
    bool geladen = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(m_form, "_Rechnung_Laden", Q_RETURN_ARG(bool, geladen), Q_ARG(int, r)));
    auto* log = m_form->findChild<QTableWidget*>(QStringLiteral("grd_EMailVP"));
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->rowCount(), 2);
    bool versendet = false;
    for (int c = 0; c < log->columnCount(); ++c)
        if (log->item(0, c) && log->item(0, c)->text().contains(QStringLiteral("auf ERLEDIGT gesetzt")))
            versendet = true;
    EXPECT_TRUE(versendet);
}
