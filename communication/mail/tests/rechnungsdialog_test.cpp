// The invoice's e-mail dialog offscreen: the PDF made at once when one
// report is offered, the sending account of the invoice kind's mail type
// with its sender, copies of a file taken twice, saving an order (its PDF
// filed into the archive inbox only then), and cancelling (PDF, copies and
// folder gone).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <utility>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>

#include "communication/mail/fenster/frechnung_emailversand.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "documents/daten/pdfakonverter.h"
#include "invoicing/daten/datarechnung.h"
#include "mailtest.h"
#include "output/print/tests/pdfinhalt.h"

using namespace mv::testing;

namespace {

// Opens the e-mail dialog directly, without the invoice window, by setting the properties a caller
// would hand over. The fixture adds an invoice data object, two reports and one sending account
// per invoice kind to the mail fixture. Each test creates an invoice, then calls the dialog
// helper, which shows the window and processes events until the PDF timer stops. After that the
// buttons are clicked and the outcome is read from the database, the attachment folder and the
// archive inbox. Dialogs are deleted before the invoice object and the global paths go.
class Rechnungsdialog : public MailTest {
protected:
    void SetUp() override
    {
        MailTest::SetUp();
        Report_Verzeichnis = QStringLiteral(MV_RECHNUNG_PROJEKTE "/");
        _PDFA_Bibliothek_Setzen(QFileInfo(QStringLiteral(MV_PDFA_BIBLIOTHEK)).absoluteFilePath());
        m_re = std::make_unique<T_dataRechnung>();
        // Both reports come from the same file and the same area, so the dialog has to choose by
        // invoice kind; the PDF is made at once only when a single report remains.
        for (const char* z : {"(901, 'Rechnung.rav', 'RECHNUNG', 'Rechnung', 'Rechnung', 'J')",
                              "(902, 'Rechnung.rav', 'GUTSCHRIFT', 'Korrekturrechnung', 'Rechnung', 'J')"})
            exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, "
                                "EMAIL_VERSAND) values ") + QLatin1String(z));
        // The returned account numbers are kept to check later which account each kind was given.
        m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
        m_korrektur = konto(QStringLiteral("Korrektur"), QStringLiteral("Korrekturrechnung"), 25);
    }
    void TearDown() override
    {
        // Dialogs go first, while m_re and the database are still there. A dialog already gone
        // yields a null pointer, on which delete does nothing.
        for (auto& d : m_dialoge)
            delete d.data();
        m_re.reset();
        _PDFA_Bibliothek_Setzen(QString());
        Report_Verzeichnis.clear();
        MailTest::TearDown();
    }
    // Creates an invoice of kind "R" or "G" with one position and computes its totals. The
    // position's NUMMER is fixed at 9001, so a second call in one test would insert that number
    // again.
    int rechnung(const QString& art = QStringLiteral("R"))
    {
        const int r = m_re->_Rechnung_Neu(art).wertOder(-1);
        exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, "
                            "EPREIS, PREISMENGE, RABATT, MWSTPROZ) values (9001, %1, 1, 'A', 'A-1', 'Welle', 1, 10, 1, 0, "
                            "19)")
                 .arg(r));
        EXPECT_TRUE(mv::testing::erledigt(m_re->_Rechne_Summen(r)));
        return r;
    }
    // Returns the shown dialog once its PDF timer has stopped, or after 30 seconds at the latest,
    // so callers have to check PdfErzeugt() before relying on the file. The window is not modal,
    // which lets the test go on using it.
    TFRechnung_EMailVersand* dialog(int nr, const QString& art, const QString& praefix = QStringLiteral("{MV_10234}"))
    {
        auto* d = new TFRechnung_EMailVersand();
        // Listed at once, so that TearDown deletes the dialog even when an ASSERT ends the test
        // early.
        m_dialoge << d;
        d->setProperty("EMailAdresse", QStringLiteral("kunde@example.com"));
        d->setProperty("RechNr", nr);
        d->setProperty("Rechnungsart", art);
        d->setProperty("Belegdatum", QDate::currentDate());
        // With the prefix {MV_5}, kind "G" and invoice 12 this gives
        // "{MV_5}Korrekturrechnung_12.pdf".
        d->setProperty("Dateiname", praefix + (art == QLatin1String("G") ? QStringLiteral("Korrekturrechnung")
                                                                         : QStringLiteral("Rechnung"))
                                        + QStringLiteral("_") + QString::number(nr) + QStringLiteral(".pdf"));
        d->setProperty("Praefix", praefix);
        // An arbitrary number that must turn up unchanged in the saved order's MAILVERSAND_ID.
        d->setProperty("MailVersandID", 77);
        // The properties have to be complete by now, since showing the dialog sets off the PDF.
        d->show();
        QDeadlineTimer frist(30000);
        while (d->tmr_Pdf->isActive() && !frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return d;
    }
    std::unique_ptr<T_dataRechnung> m_re;
    int m_korrektur = 0;
    QList<QPointer<mv::vcl::Form>> m_dialoge;
};

} // namespace

TEST_F(Rechnungsdialog, SavingStoresTheOrderWithThePdfAndFilesItIntoTheInbox)
{
    const int nr = rechnung();
    // The name is needed just while the PDF is made, which dialog() waits for. It is put back
    // before the first ASSERT, so a failure cannot carry it into other tests.
    const QString anwender = std::exchange(Aktueller_Anwendername, QStringLiteral("Erika Muster"));
    TFRechnung_EMailVersand* d = dialog(nr, QStringLiteral("R"));
    Aktueller_Anwendername = anwender;
    ASSERT_TRUE(d->PdfErzeugt()) << m_boxen->texts().join('\n').toStdString();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Rechnung per E-Mail"));
    // The attachment folder is named after the ticket prefix, which keeps the files of different
    // orders apart.
    const QString pdf = m_ablage + QStringLiteral("{MV_10234}/{MV_10234}Rechnung_%1.pdf").arg(nr);
    EXPECT_EQ(d->PdfPfad(), pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Rechnung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::number(nr))) << text.toStdString();
    // the mailed copy names who made it, as a print does
    EXPECT_TRUE(text.contains(QStringLiteral("von Erika Muster"))) << text.toStdString();
    EXPECT_EQ(d->ed_Betreff->text(), QStringLiteral("Ihre Rechnung"));
    // nothing filed before the order is stored
    EXPECT_FALSE(QFile::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_%1.pdf").arg(nr)));

    // a file taken twice: the second copy gets " (1)"
    const QString beilage = m_dir.path() + QStringLiteral("/x.pdf");
    QFile b(beilage);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("Beilage");
    b.close();
    ASSERT_TRUE(d->_Anhang_Hinzufuegen(beilage));
    ASSERT_TRUE(d->_Anhang_Hinzufuegen(beilage));
    EXPECT_EQ(d->lst_Anlagen->item(1)->text(), m_ablage + QStringLiteral("{MV_10234}/x (1).pdf"));

    // the invoice printed on 15 January; a second position of the same article
    d->setProperty("Belegdatum", QDate(2026, 1, 15));
    // Date and position change after the PDF was made, so they affect what saving writes: the date
    // returns as ZEIT_WERT and the position as a second ARTIKEL_NUMMER line.
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                        "PREISMENGE, RABATT, MWSTPROZ) values (9002, %1, 2, 'A', 'A-1', 'Welle', 2, 10, 1, 0, 19)")
             .arg(nr));
    d->btn_Speichern->click();
    EXPECT_TRUE(d->property("Gespeichert").toBool());
    // Has no where clause and so relies on this being the one order. Joining with || gives null if
    // a single field is null, so a missing value fails the comparison too.
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART || '|' || EMAIL_ADRESSE_ABSENDER || '|' || EMAIL_NUMMER || '|' || "
                                    "MAILVERSAND_ID || '|' || NUMMER_EMAILKONTO from MAILVERSAND"))
                  .toString(),
              QStringLiteral("Rechnung Ausgang|rechnung@firma.de|{MV_10234}|77|%1").arg(m_konto));
    // The invoice's PDF and the two copies of x.pdf.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAILVERSAND_ANHANG")), 3);
    // Filing must copy, not move: the stored order still refers to the PDF in the attachment
    // folder.
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_%1.pdf").arg(nr)));
    EXPECT_TRUE(QFile::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_%1.prv_dms").arg(nr)));
    EXPECT_TRUE(QFile::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_%1.idx_dms").arg(nr)));
    // the archive finds the mailed invoice by its number: the duplicate key and the kind's abbreviation
    QFile index(m_eingang + QStringLiteral("/{MV_10234}Rechnung_%1.idx_dms").arg(nr));
    // Opened without text mode, so the CR LF line ends checked below arrive unchanged on every
    // platform.
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray idx = index.readAll();
    // The line end belongs to the search text; without it, invoice 12 would also be found in a
    // line for 123.
    EXPECT_TRUE(idx.contains("DOKUMENT_NR_DUPLIKAT_CHECK=" + QByteArray::number(nr) + "\r\n")) << idx.toStdString();
    EXPECT_TRUE(idx.contains("DOKUMENT_TYP_KUERZEL=A-RECH\r\n")) << idx.toStdString();
    EXPECT_TRUE(idx.contains("RECHNUNG_NUMMER=" + QByteArray::number(nr) + "\r\n")) << idx.toStdString();
    // the index of a mailed invoice: document type 1, no case, the document's
    // date (its print date), an empty full-text section and the file copied
    for (const char* zeile : {"DOKUMENT_TYP_NR=1\r\n", "VORGANG_ID=-1\r\n", "\r\nZEIT_WERT=15.01.2026 00:00:00\r\n",
                              "\r\n[INDEX_VOLLTEXT]\r\n\r\n[ARCHIVIERUNG]\r\n", "AUTO_ARCHIVIERUNG=N\r\n",
                              "[AKTION]\r\nDOCOPYFILE=J\r\n"})
        EXPECT_TRUE(idx.contains(zeile)) << zeile << "\n" << idx.toStdString();
    // one line per position, equal pairs too
    EXPECT_TRUE(idx.contains("\r\nARTIKEL_NUMMER=A-1\r\nARTIKEL_NUMMER=A-1\r\n")) << idx.toStdString();
    // The key has to be absent altogether, not merely empty.
    EXPECT_FALSE(idx.contains("DMS_DOK_NR=")) << idx.toStdString();
}

TEST_F(Rechnungsdialog, ACorrectionInvoiceUsesItsTypesAccountAndCancellingRemovesItsFiles)
{
    const int nr = rechnung(QStringLiteral("G"));
    TFRechnung_EMailVersand* d = dialog(nr, QStringLiteral("G"), QStringLiteral("{MV_5}"));
    ASSERT_TRUE(d->PdfErzeugt()) << m_boxen->texts().join('\n').toStdString();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Korrekturrechnung per E-Mail"));
    // Two accounts exist, but just the one of the correction type may be offered.
    ASSERT_EQ(d->cbx_Absender->count(), 1);
    EXPECT_EQ(d->cbx_Absender->currentData().toInt(), m_korrektur);
    const QString beilage = m_dir.path() + QStringLiteral("/y.txt");
    QFile b(beilage);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // Left empty on purpose: a file of zero bytes has to be accepted as an attachment as well.
    b.close();
    ASSERT_TRUE(d->_Anhang_Hinzufuegen(beilage));
    // Noted before cancelling, because the checks below need the path after the folder is gone.
    const QString ordner = d->Anhangordner();
    ASSERT_TRUE(QDir(ordner).exists());
    d->btn_Abbrechen->click();
    EXPECT_FALSE(d->property("Gespeichert").toBool());
    EXPECT_FALSE(QDir(ordner).exists());
    // The dialog works on its own copy, so cancelling must not touch the file the user picked.
    EXPECT_TRUE(QFile::exists(beilage));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAILVERSAND")), 0);

    // saved, the order carries the correction kind and that account's sender
    TFRechnung_EMailVersand* z = dialog(nr, QStringLiteral("G"), QStringLiteral("{MV_6}"));
    ASSERT_TRUE(z->PdfErzeugt());
    z->btn_Speichern->click();
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART || '|' || EMAIL_ADRESSE_ABSENDER from MAILVERSAND")).toString(),
              QStringLiteral("Korrekturrechnung Ausgang|korrektur@firma.de"));
}
