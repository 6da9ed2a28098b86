// Values of a purchase document as a user types and takes them over: the
// quantity and date typed into a cell of the positions' grid of a new
// order are stored as typed; requisitions of the demand list taken into a
// new order get the account and input tax of their part as a position
// added by hand does.
#include <QButtonGroup>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "components/validation/qvccontrols.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "purchasing/anforderung/fanforderung.h"
#include "purchasing/bestellung/fbestell.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "tests/e2e/installation.h"

namespace {

using EinkaufWerte = mv::e2e::Installation;

// the display position of a grid's column
int spaltenPosition(mv::comp::TwowCustomDBGrid* g, const QString& name)
{
    const auto& order = g->Columns().DisplayOrder;
    const mv::comp::TwowDBGridColumn* c = g->Columns().ColumnByName(name);
    const auto it = c ? std::find(order.begin(), order.end(), c->Index()) : order.end();
    return it == order.end() ? -1 : int(it - order.begin());
}

// a new purchase order chosen in the kind chooser
void bestellungWaehlen(mv::vcl::Form& d)
{
    if (auto* wahl = qobject_cast<TFBestellNeu*>(&d)) {
        wahl->rgArt->button(2)->setChecked(true);
        wahl->btn_Uebernehmen->click();
        return;
    }
    d.setModalResult(mv::vcl::mrCancel);
}

TEST_F(EinkaufWerte, MengeUndTerminInDieZeileGetipptBleibenGespeichert)
{
    starten();
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")});
    auto* f = fenster<TFBestell>();
    ASSERT_NE(f, nullptr);
    m_dialog = bestellungWaehlen;
    f->btn_Neu->click();
    mv::vcl::processMessages();
    const int nr = f->BestNr();
    ASSERT_GT(nr, 0) << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    f->ed_LIEFNR->setFocus();
    f->ed_LIEFNR->setText(QStringLiteral("10001"));
    emit f->ed_LIEFNR->editingFinished();
    f->btn_Speichern->click();
    f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE-M8"), 10001);
    ASSERT_EQ(f->brBestpos->Count(), 1);
    mv::comp::TwowCustomDBGrid* g = f->brBestpos;

    // the quantity: "7" typed on the cell opens its editor, "5" and Enter
    g->setFocus();
    g->SetIndex(0);
    g->SetCellCursorColumn(spaltenPosition(g, QStringLiteral("BMENGE")));
    mv::vcl::sendText(g, QStringLiteral("7"));
    QWidget* editor = mv::comp::InlineEditor(*g);
    ASSERT_NE(editor, nullptr);
    mv::vcl::sendText(editor, QStringLiteral("5"));
    mv::vcl::sendKeyClick(editor, Qt::Key_Return);
    mv::vcl::processMessages();
    EXPECT_EQ(mv::comp::InlineEditor(*g), nullptr);

    // the delivery date: a digit opens the cell's editor, the day is picked
    const QDate termin = QDate::currentDate().addDays(21);
    g->SetIndex(0);
    g->SetCellCursorColumn(spaltenPosition(g, QStringLiteral("TERMIN")));
    mv::vcl::sendText(g, QStringLiteral("1"));
    editor = mv::comp::InlineEditor(*g);
    ASSERT_NE(editor, nullptr);
    if (auto* d = qobject_cast<mv::comp::TqvcPlannerDatePicker*>(editor))
        d->SetDate(termin);
    else if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(termin.toString(QStringLiteral("dd.MM.yyyy")));
    mv::vcl::sendKeyClick(editor, Qt::Key_Return);
    mv::vcl::processMessages();

    // both stored, the value follows the quantity (75 × 12 / 100 = 9.00)
    EXPECT_EQ(wert(QStringLiteral("select cast(BMENGE as integer) || '/' || cast(TERMIN as date) || '/' || "
                                  "cast(GESAMT * 100 as integer) from BESTPOS where BESTNR = %1")
                       .arg(nr))
                  .toString(),
              QStringLiteral("75/") + termin.toString(Qt::ISODate) + QStringLiteral("/900"))
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    // and shown so after the document is read again
    f->close();
    mv::vcl::processMessages();
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")});
    auto* h = fenster<TFBestell>();
    ASSERT_NE(h, nullptr);
    h->edSuchen->setText(QString::number(nr));
    h->BtSuchen->click();
    ASSERT_EQ(h->BestNr(), nr);
    EXPECT_EQ(h->QBestpos->fieldByName(QStringLiteral("BMENGE")).asDouble(), 75.0);
    EXPECT_TRUE(m_probleme.isEmpty());
}

TEST_F(EinkaufWerte, PositionenAusDerBedarfslisteTragenKontoUndVorsteuerDesTeils)
{
    starten();
    // a position added by hand, for comparison
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")});
    auto* f = fenster<TFBestell>();
    ASSERT_NE(f, nullptr);
    m_dialog = bestellungWaehlen;
    f->btn_Neu->click();
    mv::vcl::processMessages();
    const int vonHand = f->BestNr();
    ASSERT_GT(vonHand, 0);
    f->ed_LIEFNR->setFocus();
    f->ed_LIEFNR->setText(QStringLiteral("10001"));
    emit f->ed_LIEFNR->editingFinished();
    f->btn_Speichern->click();
    f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE-M8"), 10001);
    const QString steuer = QStringLiteral("select KONTO || '/' || cast(MWSTPROZ as integer) from BESTPOS where BESTNR = "
                                          "%1 and KENNZEICHEN = 'A'");
    EXPECT_EQ(wert(steuer.arg(vonHand)).toString(), QStringLiteral("3400/19"));
    fensterSchliessen();

    // an open requisition of the screws taken into a new purchase order
    const int anforderung = wert(QStringLiteral("select min(NUMMER) from ANFORDERUNG where TEILENR = 'SCHRAUBE-M8' and "
                                                "ERLEDIGT = 'N' and coalesce(BESTELLNR, -1) <= 0"))
                                .toInt();
    ASSERT_GT(anforderung, 0);
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bedarfsliste Einkauf")});
    auto* liste = fenster<TFAnforderung>();
    ASSERT_NE(liste, nullptr);
    liste->Aktualisieren();
    int zeile = -1;
    for (int i = 0; i < liste->grd_Liste->Count(); ++i)
        if (liste->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")).toInt() == anforderung)
            zeile = i;
    ASSERT_GE(zeile, 0);
    liste->grd_Liste->DataLink().SelectRecord(liste->grd_Liste->DataLink().RecNoOfIndex(zeile), true, true);
    const int letzte = wert(QStringLiteral("select max(BESTNR) from BESTKOPF")).toInt();
    m_boxen.clear();
    liste->btnUebernahmeEinkaufsbeleg->click();
    mv::vcl::processMessages();
    const int neu = wert(QStringLiteral("select max(BESTNR) from BESTKOPF")).toInt();
    ASSERT_GT(neu, letzte) << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(wert(steuer.arg(neu)).toString(), QStringLiteral("3400/19"));
    // the document's sums show the tax
    auto* beleg = fenster<TFBestell>();
    ASSERT_NE(beleg, nullptr);
    EXPECT_EQ(beleg->BestNr(), neu);
    EXPECT_FALSE(beleg->lbl_Summen->text().contains(QStringLiteral("MwSt: 0,00"))) << beleg->lbl_Summen->text().toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
