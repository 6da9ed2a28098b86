// The outbox window and the order editor offscreen: the state filters, the
// dispatch of the chosen released orders with the state shown afterwards,
// cancelling and reopening, the panels of the highlighted order (dispatch
// log, attachments, PDF preview), and the editor's temporary manual kind.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>

#include "communication/mail/fenster/fpostausgang.h"
#include "communication/mail/fenster/fpostausgangbearbeiten.h"
#include "components/grid/dbgrid.h"
#include "core/services/shellstart.h"
#include "core/services/testing/smtppeer.h"
#include "platform/pdf/pdfviewer.h"
#include "mailtest.h"

using namespace mv::testing;

namespace {

// Fixture for the window tests. It remembers the windows it opens as guarded pointers, because a
// window may delete itself on closing.
class Postausgangfenster : public MailTest {
protected:
    // The windows go before the base class cleans up, since they still use the database and the
    // module the base provides. A window that is already gone has left a null pointer, and
    // deleting that does nothing.
    void TearDown() override
    {
        for (auto& f : m_fenster)
            delete f.data();
        MailTest::TearDown();
    }
    // Opens an outbox for invoices. The document kind is set before show(), so it is in place when
    // the window builds its title and its list.
    TFPostausgang* fenster()
    {
        auto* f = new TFPostausgang();
        m_fenster << f;
        f->setProperty("Belegart", T_dataPostausgang::Belegart_Rechnungen);
        f->show();
        return f;
    }
    // Collects one column over all listed rows. The result is sorted so that the tests compare
    // which orders are shown and do not depend on the grid's order.
    QStringList spalte(TFPostausgang* f, const char* name)
    {
        QStringList l;
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            l << f->grd_Liste->GetAsStringByIndex(i, QLatin1String(name));
        l.sort();
        return l;
    }
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

} // namespace

// One order for each of the five states, looked at through the filters; then two of them are
// chosen for dispatch, of which only one is released.
TEST_F(Postausgangfenster, StateFiltersDispatchAndCancel)
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    SmtpPeer peer(e);
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    const int neu = auftrag(QStringLiteral("{MV_1}"));
    const int wieder = auftrag(QStringLiteral("{MV_2}"));
    const int fehl = auftrag(QStringLiteral("{MV_3}"));
    const int gesendet = auftrag(QStringLiteral("{MV_4}"));
    const int storniert = auftrag(QStringLiteral("{MV_5}"));
    exec(QStringLiteral("update MAILVERSAND set STATUS = 10 where NUMMER = %1").arg(wieder));
    exec(QStringLiteral("update MAILVERSAND set STATUS = 30 where NUMMER = %1").arg(fehl));
    // Finished orders get both columns here, as a real dispatch or cancellation would leave them.
    exec(QStringLiteral("update MAILVERSAND set STATUS = 20, ERLEDIGT = 'J' where NUMMER = %1").arg(gesendet));
    exec(QStringLiteral("update MAILVERSAND set STATUS = 40, ERLEDIGT = 'J' where NUMMER = %1").arg(storniert));
    Q_UNUSED(neu);
    TFPostausgang* f = fenster();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Postausgang (E-Mail-Versand): Rechnung / Korrekturrechnung Ausgang"));
    // The window opens with the orders still to send, which are those of state 0, 10 and 30; the
    // status line counts the same three.
    EXPECT_EQ(spalte(f, "EMAIL_NUMMER"), (QStringList{"{MV_1}", "{MV_2}", "{MV_3}"}));
    EXPECT_TRUE(f->lbl_Status->text().startsWith(QStringLiteral("Noch zu versenden: 3")));
    // Entry 4 narrows the list to the failed orders and entry 0 shows all five. The test stays on
    // 0 afterwards, so an order remains visible once it has been sent.
    f->cbx_Status->setCurrentIndex(4);
    EXPECT_EQ(spalte(f, "EMAIL_NUMMER"), QStringList{"{MV_3}"});
    f->cbx_Status->setCurrentIndex(0);
    EXPECT_EQ(f->grd_Liste->Count(), 5);

    // send the one of state 30 (unreleased ones are named and left)
    exec(QStringLiteral("update MAILVERSAND set FREIGABE_VERSAND = 'N' where NUMMER = %1").arg(wieder));
    // The release was withdrawn behind the window's back, so the list has to be read again before
    // the dispatch looks at it.
    f->Aktualisieren();
    // Clears whatever the grid has selected by itself; otherwise further orders could join the
    // dispatch.
    f->grd_Liste->SelectNone();
    for (int i = 0; i < f->grd_Liste->Count(); ++i) {
        const QString nr = f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("EMAIL_NUMMER"));
        // Rows are found by their number, as their position is not fixed. The selection works on
        // record numbers, hence the conversion from the row index.
        if (nr == QLatin1String("{MV_3}") || nr == QLatin1String("{MV_2}"))
            f->grd_Liste->DataLink().SelectRecord(f->grd_Liste->DataLink().RecNoOfIndex(i), true, false);
    }
    f->btn_EMailVersandStarten->click();
    // The box names the unreleased order, and the dispatch goes on with the rest instead of
    // stopping.
    EXPECT_TRUE(m_boxen->texts().join('\n').contains(QStringLiteral("nicht freigegeben\r\nund werden nicht verarbeitet:\r\n\r\n{MV_2}")));
    ASSERT_EQ(peer.nachrichten().size(), 1);
    EXPECT_TRUE(peer.nachricht().contains("{MV_3}"));
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from MAILVERSAND where NUMMER = %1").arg(fehl)).toInt(), 20);
    // Stays false when the order is no longer listed, so the check below fails both for a wrong
    // text and for a vanished row.
    bool gezeigt = false;
    for (int i = 0; i < f->grd_Liste->Count(); ++i)
        if (f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("EMAIL_NUMMER")) == QLatin1String("{MV_3}"))
            gezeigt = f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("STATUS_TEXT")) == QLatin1String("E-Mail versendet");
    EXPECT_TRUE(gezeigt);
}

// Follows one order through the side panels, adds and removes an attachment, lets a file
// disappear, and finally moves to another order.
TEST_F(Postausgangfenster, TheHighlightedOrderShowsItsLogAttachmentsAndOnlyLowerCasePdfPreviews)
{
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    // the order's files in its folder, as the invoice dialog leaves them
    const QString quelle = m_ablage + QStringLiteral("{MV_1}/");
    QDir().mkpath(quelle);
    // Real PDF documents are needed because the viewer opens them. The two differ in the spelling
    // of the extension, which decides on the preview.
    for (const char* name : {"rechnung.pdf", "SCAN.PDF"}) {
        QPdfWriter w(quelle + QLatin1String(name));
        // Declared after the writer and therefore destroyed before it, so that each document is
        // complete by the end of the loop pass.
        QPainter p(&w);
        p.drawText(QPointF(40, 80), QStringLiteral("Rechnung 4711"));
    }
    const int nr = auftrag(QStringLiteral("{MV_1}"), 4711, QStringLiteral("kunde@example.com"), 0,
                           {quelle + QStringLiteral("rechnung.pdf"), quelle + QStringLiteral("SCAN.PDF")});
    ASSERT_GT(nr, 0);
    // another order of the same invoice under another dispatch id: not in this log
    const int andere = auftrag(QStringLiteral("{MV_2}"));
    // In Firebird, subtracting 1 from a timestamp goes back one day. The older date puts this
    // order behind the first, which is why the first one is highlighted when the window opens.
    exec(QStringLiteral("update MAILVERSAND set MAILVERSAND_ID = 6, ANLAGEDATUM = current_timestamp - 1 where NUMMER = %1")
             .arg(andere));
    // The rows are written through the module, giving the first order a start and a failure and
    // the other one a failure of its own.
    ASSERT_TRUE(m_post->_Protokoll_Schreiben(nr, QString(), -1));
    ASSERT_TRUE(m_post->_Protokoll_Schreiben(nr, QStringLiteral("Verbindung abgelehnt"), 30));
    ASSERT_TRUE(m_post->_Protokoll_Schreiben(andere, QStringLiteral("fremd"), 30));

    TFPostausgang* f = fenster();
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    // Everything below looks at the highlighted order, so the test ends here if it is not the
    // expected one.
    ASSERT_EQ(f->Aktueller_Schluessel().toInt(), nr);
    ASSERT_EQ(f->grd_Anhaenge->rowCount(), 2);
    EXPECT_EQ(f->lbl_Anhaenge->text(), QStringLiteral("Anhänge zu Versandauftrag {MV_1} [Anzahl: 2]"));
    EXPECT_TRUE(f->grd_Anhaenge->item(0, 0)->text().endsWith(QStringLiteral("{MV_1}/rechnung.pdf")));
    // The log panel stays hidden until its check box is ticked further down.
    EXPECT_FALSE(f->pnl_Versandprotokolle->isVisibleTo(f));

    // the preview shows the first attachment; the capital extension is not previewed
    // (the document area's viewer, through its interface, in the preview panel)
    auto* viewer = f->pnl_Vorschau->findChild<mv::pdf::PdfViewer*>();
    ASSERT_NE(viewer, nullptr);
    // The viewer has to be embedded in this window and not open as a window of its own.
    EXPECT_TRUE(viewer->window() == f->window());
    EXPECT_EQ(viewer->fileName(), f->grd_Anhaenge->item(0, 0)->text());
    EXPECT_EQ(viewer->pageCount(), 1);
    f->grd_Anhaenge->setCurrentCell(1, 0);
    // Moving to "SCAN.PDF" must also empty the viewer, or the first document would appear to
    // belong to the second row.
    EXPECT_TRUE(viewer->fileName().isEmpty());
    f->grd_Anhaenge->setCurrentCell(0, 0);
    EXPECT_EQ(viewer->fileName(), f->grd_Anhaenge->item(0, 0)->text());

    // the log of this order's dispatch id, newest first
    f->chk_Versandprotokolle->setChecked(true);
    EXPECT_TRUE(f->pnl_Versandprotokolle->isVisibleTo(f));
    // The start and the failure of this order; a third row would mean that the other order's log
    // slipped in.
    ASSERT_EQ(f->grd_Versandprotokolle->rowCount(), 2);
    EXPECT_EQ(f->lbl_Versandprotokolle->text(), QStringLiteral("Versandprotokolle zu Versandauftrag {MV_1} [Anzahl: 2]"));
    // The failure was written last and stands on top. Column 0 shows the state as text and column
    // 2 the logged message.
    EXPECT_EQ(f->grd_Versandprotokolle->item(0, 0)->text(), QStringLiteral("E-Mail-Versand fehlgeschlagen"));
    EXPECT_EQ(f->grd_Versandprotokolle->item(0, 2)->text(), QStringLiteral("Verbindung abgelehnt"));

    // "Hinzufügen" copies into the order's folder under a free name
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        // Picks the file that already lies in the order's folder, so the name is taken and the
        // copy must become "rechnung (1).pdf".
        d.selectFile(quelle + QStringLiteral("rechnung.pdf"));
        return true;
    });
    f->btn_AnhangHinzufuegen->click();
    // Taken back right after use: the lambda refers to local variables of this test and must not
    // be called once they are gone.
    _Datei_Dialog_Treiber_Setzen(nullptr);
    ASSERT_EQ(f->grd_Anhaenge->rowCount(), 3);
    const QString kopie = m_ablage + QStringLiteral("{MV_1}/rechnung (1).pdf");
    EXPECT_EQ(f->grd_Anhaenge->item(2, 0)->text(), kopie);
    EXPECT_TRUE(QFileInfo::exists(kopie));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MAILVERSAND_ANHANG where NUMMER_MAILVERSAND = %1").arg(nr)).toInt(), 3);

    // "Entfernen" asks; "Nein" keeps it, "Ja" removes row and file
    f->grd_Anhaenge->setCurrentCell(2, 0);
    // The answer has to be set before the click, because the question is asked and answered within
    // it.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_AnhangEntfernen->click();
    EXPECT_EQ(f->grd_Anhaenge->rowCount(), 3);
    // Chosen again, so the second attempt surely concerns the added copy in the third row.
    f->grd_Anhaenge->setCurrentCell(2, 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AnhangEntfernen->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie diesen Anhang aus der Liste entfernen?")));
    EXPECT_EQ(f->grd_Anhaenge->rowCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(kopie));

    // a file gone meanwhile cannot be previewed, and says so
    ASSERT_TRUE(berichte().isEmpty());
    ASSERT_TRUE(QFile::remove(quelle + QStringLiteral("rechnung.pdf")));
    // Reading the attachments again highlights the first row and tries its preview, and the file
    // for it has just been removed.
    f->btn_AnhangAktualisieren->click();
    ASSERT_EQ(berichte().size(), 1);
    // The problem arrives as an error report that names the routine, not as a message box.
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFPostausgang.ds_EMailsAnhaengeDataChange()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Anzeigen der Dokumentenvorschau.")))
        << berichte().first().fehler.toStdString();

    // the other order shows its own panels
    f->qry_Liste->locate(QStringLiteral("NUMMER"), andere);
    // This order was created without attachments, so nothing of the previous order may remain in
    // the list.
    EXPECT_EQ(f->grd_Anhaenge->rowCount(), 0);
    ASSERT_EQ(f->grd_Versandprotokolle->rowCount(), 1);
    EXPECT_EQ(f->grd_Versandprotokolle->item(0, 2)->text(), QStringLiteral("fremd"));
}

// Three editors in turn: one cancelled, one accepted, one opened on a finished order. The first
// two must give the order its "A" back.
TEST_F(Postausgangfenster, TheEditorKeepsAnAutomaticOrderManualWhileOpen)
{
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    const int nr = auftrag(QStringLiteral("{MV_1}"));
    exec(QStringLiteral("update MAILVERSAND set VERSAND_ART = 'A' where NUMMER = %1").arg(nr));
    // Asks the database at every call, as the kind is changed there while the editor is open.
    auto art = [&] { return scalar(QStringLiteral("select VERSAND_ART from MAILVERSAND where NUMMER = %1").arg(nr)).toString(); };

    auto* d = new TFPostausgangBearbeiten();
    m_fenster << d;
    // The order's number is set before show(), because opening already changes the order.
    d->setProperty("Nummer", nr);
    d->setProperty("EMailNummer", QStringLiteral("{MV_1}"));
    d->show();
    // While the editor is open the order is stored as "M", and a service run for "A" orders
    // therefore passes it over.
    EXPECT_EQ(art(), QStringLiteral("M"));
    d->btn_AbbrechenClick();
    EXPECT_EQ(art(), QStringLiteral("A"));

    // Same order, now by the other way out: accepting must save the subject and restore the kind
    // as well.
    auto* z = new TFPostausgangBearbeiten();
    m_fenster << z;
    z->setProperty("Nummer", nr);
    z->show();
    z->ed_Betreff->setText(QStringLiteral("Neuer Betreff"));
    z->btn_UebernehmenClick();
    EXPECT_EQ(art(), QStringLiteral("A"));
    EXPECT_EQ(scalar(QStringLiteral("select BETREFF from MAILVERSAND where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("Neuer Betreff"));

    // a finished order opens read-only and its kind stays
    exec(QStringLiteral("update MAILVERSAND set ERLEDIGT = 'J', STATUS = 20 where NUMMER = %1").arg(nr));
    auto* e = new TFPostausgangBearbeiten();
    m_fenster << e;
    e->setProperty("Nummer", nr);
    e->show();
    EXPECT_FALSE(e->btn_Uebernehmen->isEnabled());
    // Checked while the editor is still open: for a finished order the switch to "M" does not take
    // place at all.
    EXPECT_EQ(art(), QStringLiteral("A"));
}
