// The invoice window as the caller of the e-mail dialog, driven by its names
// as a user does: its e-mail button opens the dialog with the invoice's
// values, the saved order dates the invoice, and once sent the invoice's
// dispatch log shows the protocol. The whole road of an invoice mail: the
// dialog's order sent from the outbox, the customer's read receipt fetched
// right after and matched to it in the receipt window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/fpostausgang.h"
#include "communication/mail/fenster/fposteingang.h"
#include "communication/mail/fenster/frechnung_emailversand.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/testing/mailpasswoertertest.h"
#include "core/services/testing/pop3peer.h"
#include "core/services/testing/smtppeer.h"
#include "documents/daten/pdfakonverter.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "platform/vcl/form.h"

// Drives the invoice window, its e-mail dialog and the outbox against an SMTP and a POP3 peer on
// localhost, with files in a temporary folder. The fixture registers the forms and interfaces and
// writes the ini file and the settings rows that sending needs. A test then builds one invoice,
// installs a handler for the modal dialog and clicks the button; the handler has to be in place
// before that click. The MAILVERSAND row saved by the dialog is what the rest of each test
// follows, first to the sent mail and then to the invoice's log or the matched receipt.
void Formulare_Rechnung_Registrieren(TFormularRegister& r);
void Formulare_Mail_Registrieren(TFormularRegister& r);
void Schnittstellen_Postausgang_Registrieren(TFormularRegister& r);
void Formulare_PdfViewer_Registrieren(TFormularRegister& r);
void Schnittstellen_PdfVorschau_Registrieren(TFormularRegister& r);

namespace {

// The form register, Ini_Datei, Report_Verzeichnis and the PDF/A library path are global. Whatever
// is set here outlives the test object, so a new global in SetUp needs its counterpart in
// TearDown.
class RechnungEMailKnopf : public mv::testing::RechnungTest {
protected:
    void SetUp() override
    {
        RechnungTest::SetUp();
        // A failing ASSERT in SetUp skips the test body, but gtest still runs TearDown, which
        // therefore has to cope with m_form and m_post being null.
        ASSERT_TRUE(m_dir.isValid());
        // Windows are created by class name later on; erzeugen can deliver TFRechnung and
        // TFPostausgang after their registration.
        Formulare_Rechnung_Registrieren(Formularregister());
        Formulare_Mail_Registrieren(Formularregister());
        // the invoice draws its dispatch number in the outbox, this test's
        Schnittstellen_Postausgang_Registrieren(Formularregister());
        // the dispatch dialog's preview of the made PDF
        Formulare_PdfViewer_Registrieren(Formularregister());
        Schnittstellen_PdfVorschau_Registrieren(Formularregister());
        m_post = std::make_unique<T_dataPostausgang>();
        // m_peer offers STARTTLS, so the sending object is given the test certificate for the
        // handshake.
        m_post->Zertifikate = {testZertifikat().zertifikat};
        // The same path, with its trailing slash, goes into ANHANG_ORDNER and into
        // ZENTRALER_ABLAGEPFAD, so that both settings name one folder.
        const QString ablage = m_dir.path() + QStringLiteral("/Ablage/");
        QDir().mkpath(ablage);
        QDir().mkpath(m_dir.path() + QStringLiteral("/Eingang"));
        QFile ini(m_dir.path() + QStringLiteral("/Haupt.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // the folder the program attaches from, the installation's own setting
        ini.write(("[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=" + m_dir.path() + "/Eingang\r\n[EMAIL]\r\nANHANG_ORDNER="
                   + ablage + "\r\n")
                      .toUtf8());
        // Closing writes the buffered text to disk; the file has to be complete before Ini_Datei
        // passes its path on.
        ini.close();
        Ini_Datei = ini.fileName();
        Report_Verzeichnis = QStringLiteral(MV_RECHNUNG_PROJEKTE "/");
        _PDFA_Bibliothek_Setzen(QFileInfo(QStringLiteral(MV_PDFA_BIBLIOTHEK)).absoluteFilePath());
        exec(QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, ZENTRALER_ABLAGEPFAD, VERSAND_ART) values "
                            "(1, '%1', 'M')")
                 .arg(ablage));
        // A single report is on offer for invoices, so the dialog starts its PDF without a choice
        // and the handler in dialogSpeichert just has to wait.
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND) "
                            "values (901, 'Rechnung.rav', 'RECHNUNG', 'Rechnung', 'Rechnung', 'J')"));
        // The peer's port is known at run time only, hence the placeholder. Account 1 is the one
        // NUMMER_EMAIL points to in the next insert.
        exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, "
                            "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG) values (1, 'R', 'rechnung@firma.de', 'localhost', "
                            "%1, 'N')")
                 .arg(m_peer.port()));
        exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_BETREFF, DEFAULT_KONTO) "
                            "values (1, 'Rechnung', 1, 'Ihre Rechnung', 'J')"));
    }
    void TearDown() override
    {
        // Comes first because a failed ASSERT can leave a test before its own reset, and the
        // handler may hold a pointer to a local string of that test.
        mv::vcl::Form::setModalDriver(nullptr);
        if (m_form)
            m_form->free();
        // Runs deletions queued with deleteLater now, while m_post and the base fixture still
        // exist; otherwise a window could be destroyed after the data it uses.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The entry is withdrawn before m_post is destroyed, so the interface register does not
        // outlast the object.
        Schnittstellen().entfernen(QLatin1String(IPostausgang::Name));
        m_post.reset();
        _PDFA_Bibliothek_Setzen(QString());
        Report_Verzeichnis.clear();
        Ini_Datei.clear();
        RechnungTest::TearDown();
    }
    // an invoice to be e-mailed to kunde@example.com, shown in its window
    int rechnungZeigen()
    {
        const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        EXPECT_TRUE(mv::testing::erledigt(m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false)));
        exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                            "PREISMENGE, RABATT, MWSTPROZ) values (9001, %1, 1, 'A', 'A-1', 'Welle', 1, 10, 1, 0, 19)")
                 .arg(r));
        // Needs the position inserted above: one piece at 10 with 19 % VAT makes 10.00 net and
        // 1.90 tax.
        EXPECT_TRUE(mv::testing::erledigt(m_re->_Rechne_Summen(r)));
        // RECHNUNG_EMAIL = 'J' is what turns the caption of btn_Drucken into "E-Mail". DRUCKDATUM
        // starts as null so that a later value proves the saved order dated the invoice.
        exec(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'kunde@example.com', "
                            "DRUCKDATUM = null where RECHNR = %1")
                 .arg(r));
        // The window gets its invoice number through this global, so it is set before creation and
        // cleared right after, before another form can pick it up.
        Formular_Schluessel_2 = QString::number(r);
        m_form = Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr);
        Formular_Schluessel_2.clear();
        EXPECT_NE(m_form, nullptr);
        if (m_form)
            m_form->show();
        // The number is returned even when no window could be created, which is why the callers
        // check m_form themselves.
        return r;
    }
    // the e-mail dialog, once its PDF is made, saves the order
    void dialogSpeichert(QString* Von = nullptr)
    {
        // The handler runs while the click that opened the dialog is still waiting. Modal forms of
        // another class are left as they are.
        mv::vcl::Form::setModalDriver([Von](mv::vcl::Form& d) {
            auto* m = qobject_cast<TFRechnung_EMailVersand*>(&d);
            if (!m)
                return;
            if (Von)
                *Von = m->EMailAdresse + QLatin1Char('|') + QString::number(m->RechNr);
            // The PDF is made from a timer, so events have to be processed here or it would never
            // start. After 30 seconds the wait ends and the click follows anyway; the missing
            // order then fails the test instead of hanging it.
            QDeadlineTimer frist(30000);
            while (m->tmr_Pdf->isActive() && !frist.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            m->btn_Speichern->click();
        });
    }
    // m_peer is initialised in the class body and needs the finished settings as one expression.
    static SmtpPeerEinstellungen mitStartTls()
    {
        SmtpPeerEinstellungen e;
        e.starttls = true;
        return e;
    }
    QTemporaryDir m_dir;
    SmtpPeer m_peer{mitStartTls()};
    // A QPointer turns null when the window is deleted elsewhere, so TearDown does not free it
    // twice.
    QPointer<mv::vcl::Form> m_form;
    std::unique_ptr<T_dataPostausgang> m_post;
};

} // namespace

TEST_F(RechnungEMailKnopf, TheEMailButtonSavesAnOrderDatesTheInvoiceAndItsLogShowsTheProtocol)
{
    const int r = rechnungZeigen();
    ASSERT_NE(m_form, nullptr);
    QString dialogVon;
    dialogSpeichert(&dialogVon);
    auto* knopf = m_form->findChild<QPushButton*>(QStringLiteral("btn_Drucken"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("E-Mail"));
    // Returns after the modal dialog has closed, so the order can be queried directly afterwards.
    knopf->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(dialogVon, QStringLiteral("kunde@example.com|%1").arg(r));
    const int auftrag =
        scalar(QStringLiteral("select NUMMER from MAILVERSAND where BELEGNUMMER = %1 and BELEGART = 'Rechnung Ausgang'")
                   .arg(r))
            .toInt();
    // A query without a row gives 0 through toInt; the texts of the message boxes then tell why
    // nothing was saved.
    ASSERT_GT(auftrag, 0) << m_boxen->texts().join('\n').toStdString();
    EXPECT_FALSE(rkopf(r, QStringLiteral("DRUCKDATUM")).isNull());
    // Order and invoice have to carry the same dispatch number, which links the two tables.
    EXPECT_EQ(scalar(QStringLiteral("select MAILVERSAND_ID from MAILVERSAND where NUMMER = %1").arg(auftrag)),
              rkopf(r, QStringLiteral("MAILVERSAND_ID")));

    // The window and this test must work on the same outbox object, as the certificate was set on
    // m_post alone.
    ASSERT_EQ(_dataPostausgang(), m_post.get());
    ASSERT_EQ(m_post->_EMails_Versenden(QString(), {auftrag})->Gesendet, 1);
    bool geladen = false;
    // The window is known here as a plain Form, so its method is called by name. Loading again
    // after sending brings the new protocol rows into the grid.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_form, "_Rechnung_Laden", Q_RETURN_ARG(bool, geladen), Q_ARG(int, r)));
    auto* log = m_form->findChild<QTableWidget*>(QStringLiteral("grd_EMailVP"));
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->rowCount(), 2);
    bool versendet = false;
    // The entry must stand in the first row, while its column is left open; cells without an item
    // return null.
    for (int c = 0; c < log->columnCount(); ++c)
        if (log->item(0, c) && log->item(0, c)->text().contains(QStringLiteral("auf ERLEDIGT gesetzt")))
            versendet = true;
    EXPECT_TRUE(versendet);
}

TEST_F(RechnungEMailKnopf, AnInvoiceMailGoesFromTheDialogThroughTheOutboxAndItsReceiptIsMatched)
{
    const int r = rechnungZeigen();
    ASSERT_NE(m_form, nullptr);
    dialogSpeichert();
    m_form->findChild<QPushButton*>(QStringLiteral("btn_Drucken"))->click();
    mv::vcl::Form::setModalDriver(nullptr);
    const QString ticket =
        scalar(QStringLiteral("select EMAIL_NUMMER from MAILVERSAND where BELEGNUMMER = %1").arg(r)).toString();
    // Without an order the ticket is an empty string and fails here, before it is built into the
    // receipt's subject.
    ASSERT_TRUE(ticket.startsWith(QStringLiteral("{MV_"))) << m_boxen->texts().join('\n').toStdString();

    // the customer's mail program answers with a receipt naming the ticket
    Pop3Peer pop3({}, {"From: kunde@example.com\r\nSubject: Gelesen: Ihre Rechnung " + ticket.toUtf8()
                           + "\r\nMessage-ID: <1@kunde>\r\n\r\nok\r\n"});
    // Account 2 receives: its SMTP side is the same peer as account 1, its POP3 side the one
    // holding the receipt.
    exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, EMAIL_SMTP_PORT, "
                        "EMAIL_POP3, EMAIL_POP3_PORT, EMAIL_AUTHENTIFIZIERUNG, EMAIL_BENUTZERNAME) values "
                        "(2, 'Empfang', 'empfang@firma.de', 'localhost', %1, 'localhost', %2, 'N', 'empfang')")
             .arg(m_peer.port())
             .arg(pop3.port()));
    mv::testing::TestMailPasswoerter passwoerter;
    // Stored under the account's NUMMER, and before the outbox is used, because the sending run
    // already logs in to fetch receipts.
    ASSERT_TRUE(passwoerter.setzen(2, QStringLiteral("geheim")));
    // PRUEFUNG_KUERZEL is the beginning of a ticket, so "Gelesen: Ihre Rechnung {MV_..." can be
    // recognised and matched by its subject.
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO, PRUEFUNG_KUERZEL) values "
                        "(2, 'Lesebestätigung', 2, 'J', '{MV_')"));

    // the outbox as the menu opens it: the open order, chosen and sent
    QPointer<mv::vcl::Form> aus = Formularregister().erzeugen(QStringLiteral("TFPostausgang"), nullptr);
    ASSERT_NE(aus, nullptr);
    auto* post = qobject_cast<TFPostausgang*>(aus.data());
    // Set before show, so that the list is limited to invoices from the start.
    post->setProperty("Belegart", T_dataPostausgang::Belegart_Rechnungen);
    post->show();
    ASSERT_EQ(post->grd_Liste->Count(), 1);
    EXPECT_EQ(post->grd_Liste->GetAsStringByIndex(0, QStringLiteral("EMAIL_NUMMER")), ticket);
    post->btn_AllesAuswaehlen->click();
    post->btn_EMailVersandStarten->click();
    ASSERT_EQ(m_peer.nachrichten().size(), 1) << m_boxen->texts().join('\n').toStdString();
    EXPECT_TRUE(m_peer.nachricht().contains(("Subject: Ihre Rechnung " + ticket).toUtf8()));
    // The test starts no fetch itself; the RETR command shows that the sending run went on to
    // collect the receipt.
    EXPECT_TRUE(pop3.empfangen().contains(QStringLiteral("RETR 1")));
    // sent orders leave the preset "Noch zu versenden"; all of them show its state
    EXPECT_EQ(post->grd_Liste->Count(), 0);
    // Changing the index reloads the list, so the same order is back with its new state.
    post->cbx_Status->setCurrentIndex(0);
    ASSERT_EQ(post->grd_Liste->Count(), 1);
    EXPECT_EQ(post->grd_Liste->GetAsStringByIndex(0, QStringLiteral("STATUS_TEXT")), QStringLiteral("E-Mail versendet"));
    EXPECT_EQ(post->grd_Liste->GetAsStringByIndex(0, QStringLiteral("LESEBESTAETIGUNG_ERHALTEN")), QStringLiteral("J"));
    aus->free();

    // the receipt window lists the receipt as matched to the order
    TFPosteingangLesebestaetigung ein;
    ein.show();
    // Index 2 selects the matched receipts; in the grid, column 3 holds the state and column 5 the
    // order's ticket.
    ein.cbx_StatusLesebest->setCurrentIndex(2);
    ASSERT_EQ(ein.grd_Lesebestaetigungen->rowCount(), 1);
    EXPECT_EQ(ein.grd_Lesebestaetigungen->item(0, 3)->text(), QStringLiteral("Zugeordnet"));
    EXPECT_EQ(ein.grd_Lesebestaetigungen->item(0, 5)->text(), ticket);
}
