// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>

#include "components/infopanel/infopanel.h"
#include "core/main/fehler.h"
#include "invoicing/rechnung/frechnung.h"
#include "orders/auftragsform/fauftrag.h"
#include "quality/fenster/freklamation.h"
#include "quality/fenster/freklauswert.h"
#include "output/print/ravesettingform.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class HaendeRechnung : public mv::e2e::Installation {
protected:
    // "Verkauf › Rechnung", the invoice typed into the number field
    TFRechnung* rechnungOeffnen(int nr)
    {
        menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
        auto* f = fenster<TFRechnung>();
        if (!f) {
            ADD_FAILURE() << "kein Rechnungsfenster";
            return nullptr;
        }
        klicken(f->edt_RechNr);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(QString::number(nr));
        taste(Qt::Key_Return);
        EXPECT_EQ(f->Rechnungsnummer(), nr);
        return f;
    }
    // modal windows as the installation drives them, but the print's
    // settings dialog is read by `lesen` and then closed without output
    void druckeinstellungLesen(std::function<void(TFrmRaveSettingForm&)> lesen)
    {
        mv::vcl::Form::setModalDriver([this, lesen](mv::vcl::Form& f) {
            if (auto* fehler = qobject_cast<TFFehler*>(&f)) {
                m_probleme.append({fehler->Routine, fehler->Fehler, fehler->Fehlertext, fehler->Meldung, fehler->Formular});
                f.close();
                return;
            }
            if (auto* e = qobject_cast<TFrmRaveSettingForm*>(&f)) {
                lesen(*e);
                f.setModalResult(mv::vcl::mrCancel);
                return;
            }
            m_abgebrocheneDialoge << f.className();
            f.setModalResult(mv::vcl::mrCancel);
        });
    }
};

// The print dialog of an invoice starts with what the delivery note's has:
// the kind as its area, the customer's e-mail address and fax number and
// the addresses of the customer and its contacts to pick from.
TEST_F(HaendeRechnung, ThePrintDialogOfAnInvoiceKnowsTheCustomersAddresses)
{
    ausfuehren(QStringLiteral("update KUNDEN set FAX = '0731 12345-99' where KUNDENNR = '10001'"));
    starten();
    TFRechnung* f = rechnungOeffnen(36003);
    ASSERT_NE(f, nullptr);
    QString titel, email, fax;
    QStringList mails;
    bool gezeigt = false;
    druckeinstellungLesen([&](TFrmRaveSettingForm& e) {
        gezeigt = true;
        titel = e.ip_Kopf->Title();
        email = e.ed_EMail->text();
        fax = e.ed_FaxNr->text();
        for (int i = 0; i < e.cb_EMailListe->count(); ++i)
            mails << e.cb_EMailListe->itemText(i);
    });
    klicken(f->btn_Drucken);
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(titel.contains(QStringLiteral("(Rechnung 36003)"))) << titel.toStdString();
    EXPECT_EQ(email, QStringLiteral("einkauf@alpha-maschinenbau.de"));
    EXPECT_EQ(fax, QStringLiteral("07311234599"));
    EXPECT_TRUE(mails.join(QLatin1Char('|')).contains(QStringLiteral("a.berger@alpha-maschinenbau.de")))
        << mails.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// "Reklamationsauswertung": a double click on a cell of a column marked "*"
// opens what its title opens for that row: the complaint data, the order.
TEST_F(HaendeRechnung, ADoubleClickInTheComplaintEvaluationOpensTheRowsRecord)
{
    const int rekla = wert(QStringLiteral("select max(AUFTRAGNR) from REKLAMATION where ORIGINALAUFTRAGNR = 26003 and "
                                          "ORIGINALPOS = 2"))
                          .toInt();
    ASSERT_GT(rekla, 0);
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Reklamationsauswertung")});
    auto* f = fenster<TFReklAuswert>();
    ASSERT_NE(f, nullptr);
    klicken(f->btn_Aktualisieren);
    QTableWidget* g = f->grd_Reklamationen;
    int zeile = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, TFReklAuswert::sp_AuftragNr)->text() == QString::number(rekla))
            zeile = r;
    ASSERT_GE(zeile, 0);
    // a double click as a user gives it: the first click, then the second
    // (the only one the test's double click delivers)
    const auto zelleDoppelt = [&](int spalte) {
        g->scrollToItem(g->item(zeile, spalte));
        const QPoint p = g->visualItemRect(g->item(zeile, spalte)).center();
        klicken(g->viewport(), p);
        doppelklicken(g->viewport(), p);
    };

    QString problem;
    m_dialog = [&](mv::vcl::Form& d) {
        if (auto* r = qobject_cast<TFReklamation*>(&d))
            problem = r->mem_Problem->toPlainText();
        m_abgebrocheneDialoge << d.className();
        d.setModalResult(mv::vcl::mrCancel);
    };
    zelleDoppelt(TFReklAuswert::sp_Problem);
    EXPECT_EQ(m_abgebrocheneDialoge, QStringList{QStringLiteral("TFReklamation")});
    EXPECT_EQ(problem, QStringLiteral("Laschen 2 mm zu kurz"));
    m_dialog = nullptr;

    zelleDoppelt(TFReklAuswert::sp_AuftragNr);
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    EXPECT_EQ(auftrag->Auftragsnummer(), rekla);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// The VAT rate of a position: a double click on its cell opens the
// drop-down (only there; the other rows keep plain cells), a key picks the
// rate and the position is stored with it.
TEST_F(HaendeRechnung, ThePositionsVatRateIsPickedInTheCellsDropDown)
{
    starten();
    TFRechnung* f = rechnungOeffnen(36003);
    ASSERT_NE(f, nullptr);
    QTableWidget* g = f->grd_Positionen;
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->findChildren<QComboBox*>().size(), 0);
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("Normaler Steuersatz (19.00 %)"));
    g->scrollToItem(g->item(0, 8));
    const QPoint p = g->visualItemRect(g->item(0, 8)).center();
    klicken(g->viewport(), p);
    doppelklicken(g->viewport(), p);
    QComboBox* auswahl = nullptr;
    for (QComboBox* c : g->viewport()->findChildren<QComboBox*>())
        if (c->isVisible())
            auswahl = c;
    ASSERT_NE(auswahl, nullptr);
    EXPECT_EQ(auswahl->currentText(), QStringLiteral("Normaler Steuersatz (19.00 %)"));
    // the rate above it in the list
    taste(Qt::Key_Up);
    taste(Qt::Key_Return);
    EXPECT_EQ(wert(QStringLiteral("select MWSTNR from RECHPOS where RECHNR = 36003")).toInt(), 2);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select MWSTPROZ from RECHPOS where RECHNR = 36003")).toDouble(), 7);
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("Ermäßigter Steuersatz (7.00 %)"));
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// An invoice the user opens (locked for him while it is open, the lock told
// above it) keeps the window inside the main window's work area: nothing of
// it squeezed below the room it needs, its commands in it.
TEST_F(HaendeRechnung, AnOpenedInvoiceKeepsItsWindowInTheWorkArea)
{
    starten();
    TFRechnung* f = rechnungOeffnen(36001);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->mdiSubWindow(), nullptr);
    QMdiSubWindow* sub = f->mdiSubWindow();
    EXPECT_TRUE(sub->mdiArea()->viewport()->rect().contains(sub->geometry()));
    EXPECT_LE(f->minimumSizeHint().height(), f->height());
    for (QWidget* k : std::initializer_list<QWidget*>{f->btn_Neu, f->btn_Drucken, f->btn_Zahlung, f->btn_KontenZuweisen}) {
        SCOPED_TRACE(k->objectName().toStdString());
        EXPECT_TRUE(f->rect().contains(QRect(k->mapTo(f, QPoint(0, 0)), k->size())));
    }
    fensterSchliessen();
}

} // namespace
