// The main road of a make-to-order firm in the installed program, as the
// demo user: customer, enquiry, quotation, order with two positions and
// dates, disposition of the order, the production order of its frames with
// their parts reserved and their screws ordered, purchase order, goods
// receipt, finished frames and the parts they used, delivery note, shipping
// order packed and labelled, invoice, payment and the export to the
// accounting. Every print is read back from its PDF. The road runs twice:
// on the embedded database and on the Firebird server.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "core/globals.h"
#include "core/main/haupt.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/screen.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/dialoge/auftragneu.h"
#include "orders/dialoge/kleinedialoge.h"
#include "orders/auswahl/aufoffpos.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "invoicing/dialoge/rechnungsdialoge.h"
#include "invoicing/rechnung/frechnung.h"
#include "invoicing/zahlung/fzahlung.h"
#include "invoicing/fibufenster/frechuebersicht.h"
#include "invoicing/fibufenster/ffibufehler.h"
#include "platform/text/format.h"
#include "partners/adresswahl/fkundlist.h"
#include "partners/kunden/fkunden.h"
#include "platform/db/query.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "quotations/angebotauswahl/fangposauswahl.h"
#include "quotations/angebotform/fangebot.h"
#include "disposition/dispofertigung/fdispofertigung.h"
#include "disposition/dispoverkauf/fdispoverkauf.h"
#include "disposition/gesamtdispo/fdisposition.h"
#include "disposition/lagerauf/flagerauf.h"
#include "purchasing/bestellung/fbestell.h"
#include "purchasing/wareneingang/fwareneingangbuchung.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "stock/auftragsbuchung/flauflagerbuchen.h"
#include "tests/e2e/installation.h"

namespace {

// Both runs share this fixture: weg() holds the whole road, and the two suites differ only in the
// database they are set up with. The sections of the road build on each other, since the numbers
// of the quotation, the order, the production order, the delivery note and the invoice are read in
// one section and used in later ones. They cannot be reordered or run singly.
class Hauptweg : public mv::e2e::Installation {
protected:
    // the road, driven through the program's windows
    void weg();

    // Returns the first row whose trimmed cell equals the text, or -1 when there is none, so the
    // result needs a check before it goes to SetIndex(). Only the cell is trimmed, not the text
    // searched for. Inside this function the parameter hides the fixture's wert() query.
    static int zeile(mv::comp::TwowDBGrid* g, const QString& feld, const QString& wert)
    {
        for (int i = 0; i < g->Count(); ++i)
            if (g->GetAsStringByIndex(i, feld).trimmed() == wert)
                return i;
        return -1;
    }
    // A NULL, such as the sum over no rows, becomes 0 here. A check for a quantity above zero
    // therefore also fails when the row is missing.
    double zahl(const QString& sql) const { return wert(sql).toDouble(); }
    // the last printed PDF holds every text
    void druckEnthaelt(const QStringList& teile, const char* beleg)
    {
        // The text is read once, and each missing part is reported on its own with the whole text,
        // so one run shows everything a print lacks. It looks at the latest print only, so it has
        // to be called before the next document is printed.
        const QString text = letzterDruck();
        for (const QString& t : teile)
            EXPECT_TRUE(text.contains(t)) << beleg << ": \"" << t.toStdString() << "\" fehlt in\n" << text.toStdString();
        // RTF source begins with this marker. Finding it in the PDF means that a formatted text
        // was printed as its source instead of being rendered.
        EXPECT_FALSE(text.contains(QStringLiteral("\\rtf1"))) << beleg << ": RTF im Druck";
    }
};

// ASSERT_ leaves this function at once and stands mostly where the next steps need the window or
// number just checked; EXPECT_ records a failure and lets the road go on. Dialogs are served by
// m_dialog, which has to be set before the click that opens them. Handlers that capture local
// variables by reference are cleared again after that click.
void Hauptweg::weg()
{
    starten();
    ASSERT_NE(haupt(), nullptr);

    // --- the customer: ALPHA in the customer master --------------------------------
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    ASSERT_NE(fenster<TFKunden>(), nullptr) << texte().toStdString();
    fensterSchliessen();

    // --- the enquiry: two positions -----------------------------------------------
    menue({QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")});
    auto* anfrage = fenster<TFKundenAnfrage>();
    ASSERT_NE(anfrage, nullptr) << texte().toStdString();
    anfrage->btn_AnfrageNeu->click();
    const int anfrageNr = anfrage->AnfrageNr();
    ASSERT_GT(anfrageNr, 0) << texte().toStdString();
    // the customer picked from the customer list by its search name
    int gelistet = -1;
    // The count is captured by reference and starts at -1. Afterwards -1 means the customer list
    // never came up, 0 that the search found nobody and 1 that exactly the expected customer was
    // listed. Any other dialog is cancelled.
    m_dialog = [&](mv::vcl::Form& d) {
        auto* liste = qobject_cast<TFKundlist*>(&d);
        if (!liste) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        liste->edt_Suchname->setText(QStringLiteral("ALP"));
        liste->btn_Aktualisieren->click();
        gelistet = liste->grd_Kunden->Count();
        if (gelistet > 0) {
            // The first row is taken without looking at its name. That is why the search must
            // yield exactly one customer and the customer number is checked afterwards.
            liste->grd_Kunden->SetSelectedByIndex(0, true);
            liste->btn_Uebernehmen->click();
        }
    };
    anfrage->BtKundenNr->click();
    m_dialog = nullptr;
    EXPECT_EQ(gelistet, 1) << texte().toStdString();
    ASSERT_EQ(anfrage->qryKundAnfrageKopf->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed(),
              QStringLiteral("10001"))
        << texte().toStdString();
    const struct {
        const char* artikel;
        double menge;
    } angefragt[] = {{"WINKEL-40", 100}, {"GESTELL-BG", 2}};
    // The quantities return further down: 100 angles are reserved and priced, and the 2 frames
    // give the 4 holders and 16 screws of the production order.
    for (const auto& a : angefragt) {
        const int satz = anfrage->_Position_Neu();
        // _Position_Neu() gives the number of the new position. The dataset is moved to that
        // record before edit(), because the values would otherwise go into whichever record is
        // current. Each position is saved before the next one is added.
        ASSERT_TRUE(anfrage->qryKundAnfragePos->locate(QStringLiteral("NUMMER"), QVariant(satz)));
        anfrage->qryKundAnfragePos->edit();
        anfrage->qryKundAnfragePos->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(QLatin1String(a.artikel));
        anfrage->qryKundAnfragePos->fieldByName(QStringLiteral("MENGE")).setAsDouble(a.menge);
        ASSERT_TRUE(anfrage->_Speichern()) << texte().toStdString();
    }

    // --- the quotation from both positions, printed ---------------------------------
    m_boxen.answer(mv::vcl::mrYes);
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* p = qobject_cast<TFKundenAnfrPosAuswahl*>(&d)) {
            // The choice is set and _Einstellen() called before the rows are counted, so that the
            // loop selects the rows the list shows after that.
            p->cbKalkuliert->setCurrentIndex(0);
            p->_Einstellen();
            for (int i = 0; i < p->grdKundAnfrPos->Count(); ++i)
                p->grdKundAnfrPos->SetSelectedByIndex(i, true);
            p->Uebernehmen();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    anfrage->btn_AngebotErzeugenClick();
    auto* angebot = fenster<TFAngebot>();
    ASSERT_NE(angebot, nullptr) << texte().toStdString();
    const int angebotNr = angebot->AngebotNr();
    ASSERT_GT(angebotNr, 0);
    // the positions' unit by its name
    {
        mv::comp::TwowDBGridColumn* einheit = angebot->grdAngebotPos->Columns().ColumnByName(QStringLiteral("MEHNR"));
        ASSERT_NE(einheit, nullptr);
        ASSERT_TRUE(einheit->OnGetValue);
        // The cell's value is read first, and OnGetValue then puts the text to be displayed in its
        // place. The local variable hides the fixture's wert() query, which is why this check
        // stands in a block of its own.
        QString wert = angebot->grdAngebotPos->GetAsStringByIndex(0, QStringLiteral("MEHNR"));
        einheit->OnGetValue(*einheit, QStringLiteral("MEHNR"), wert);
        EXPECT_EQ(wert, QStringLiteral("Stück"));
    }
    // The handler of the position choice is still set at this point, so any other dialog raised
    // while printing would be cancelled.
    angebot->btn_DruckenClick();
    druckEnthaelt({QStringLiteral("Muster Blechbearbeitung GmbH"), QString::number(angebotNr),
                   QStringLiteral("Alpha Maschinenbau GmbH"), QStringLiteral("WINKEL-40"),
                   QStringLiteral("GESTELL-BG"), QStringLiteral("Wir bieten Ihnen")},
                  "Angebot");

    // --- the order from the quotation ------------------------------------------------
    m_dialog = [](mv::vcl::Form& d) {
        // One handler serves both dialogs that lead to the order: the new order is accepted as it
        // is proposed, and in the choice of positions every row is selected before it is taken
        // over.
        if (auto* a = qobject_cast<TFAuftragNeu*>(&d)) {
            a->Uebernehmen();
            return;
        }
        if (auto* p = qobject_cast<TFAngpos_Auswahl*>(&d)) {
            for (int i = 0; i < p->grdAngpos->Count(); ++i)
                p->grdAngpos->SetSelectedByIndex(i, true);
            p->Uebernehmen();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    angebot->btn_AuftragErzeugenClick();
    // The order is found through its positions, which carry the number of the quotation. Without
    // such a position max() gives NULL, which reads as 0 and fails the check below.
    const int auftragNr =
        wert(QStringLiteral("select max(AUFTRAGNR) from AUFPOS where ANGEBOTNR = %1").arg(angebotNr)).toInt();
    ASSERT_GT(auftragNr, 0) << texte().toStdString();
    // the two articles (and the frame's packing as its price article)
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR in ('WINKEL-40', "
                                  "'GESTELL-BG')")
                       .arg(auftragNr))
                  .toInt(),
              2);
    m_dialog = nullptr;

    // --- the order: a date typed into each article position's cell --------------------
    auto* auftrag = fenster<TFAuftrag>();
    // The order's window may already be open and showing the new order. Only when it is not is the
    // order fetched by the menu and the search field, with Return sent as a user would press it.
    if (!auftrag || auftrag->Auftragsnummer() != auftragNr) {
        menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
        auftrag = fenster<TFAuftrag>();
        ASSERT_NE(auftrag, nullptr) << texte().toStdString();
        auftrag->edt_suchtxt->setText(QString::number(auftragNr));
        mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
        mv::vcl::processMessages();
    }
    ASSERT_EQ(auftrag->Auftragsnummer(), auftragNr) << texte().toStdString();
    // the grid shows every position of the order
    EXPECT_EQ(auftrag->brAufpos->Count(), auftrag->QAufpos->recordCount());
    // Counted from today, so the test does not depend on the day it runs. The date is 28 days
    // ahead, which leaves the screws' date, 14 days earlier, still two weeks in the future.
    const QDate termin = QDate::currentDate().addDays(28);
    mv::comp::TwowDBGridColumn* terminSpalte = nullptr;
    // The column is looked for by its field name, so the test does not depend on the order of the
    // columns. It stays null when the grid has no such column.
    for (int i = 0; i < auftrag->brAufpos->Columns().Count(); ++i)
        if (auftrag->brAufpos->Columns().Items(i)->FieldName() == QLatin1String("TERMIN"))
            terminSpalte = auftrag->brAufpos->Columns().Items(i);
    ASSERT_NE(terminSpalte, nullptr);
    for (int i = 0; i < auftrag->brAufpos->Count(); ++i) {
        const QString artikel = auftrag->brAufpos->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR"));
        // Other positions, such as the packing of the frame, get no date. The count of 2 in the
        // query after the loop refers to these two articles.
        if (artikel != QLatin1String("WINKEL-40") && artikel != QLatin1String("GESTELL-BG"))
            continue;
        // The row is made current before the editing starts, since StartInlineEdit() is given only
        // the column. The editor must exist before text can be sent to it, and a column that
        // cannot be edited would give none.
        auftrag->brAufpos->SetIndex(i);
        auftrag->brAufpos->StartInlineEdit(*terminSpalte);
        QWidget* editor = mv::comp::InlineEditor(*auftrag->brAufpos);
        ASSERT_NE(editor, nullptr) << "Termin in Zeile " << i << " nicht bearbeitbar";
        mv::vcl::sendText(editor, termin.toString(QStringLiteral("dd.MM.yyyy")));
        // Return finishes the entry, and pending events are worked off before the loop moves to
        // the next row.
        mv::vcl::sendKeyClick(editor, Qt::Key_Return);
        mv::vcl::processMessages();
    }
    // The cast drops a time of day that may be stored with the date, so only the day counts. The
    // date is typed as dd.MM.yyyy but compared in ISO form.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and cast(TERMIN as date) = '%2'")
                       .arg(auftragNr)
                       .arg(termin.toString(Qt::ISODate)))
                  .toInt(),
              2)
        << texte().toStdString();

    // the order confirmation
    auftrag->btn_print1->click();
    // The amount of the angles follows from 100 × 3,80 = 380,00 less 5 % (19,00), which leaves
    // 361,00. The invoice is checked for the same amount further down, so a change of price or
    // discount affects both places.
    druckEnthaelt({QStringLiteral("Muster Blechbearbeitung GmbH"), QStringLiteral("Auftragsbestätigung"),
                   QString::number(auftragNr), QStringLiteral("WINKEL-40"), QStringLiteral("GESTELL-BG"),
                   QStringLiteral("Ihren Auftrag"), termin.toString(QStringLiteral("dd.MM.yyyy")),
                   QStringLiteral("MwSt 19 %"), QStringLiteral("Gesamtbetrag"),
                   // the unit whole, the angles' 5 % discount taken off (100 × 3,80),
                   // the delivery address (the customer's own when none is set)
                   QStringLiteral("100 Stück"), QStringLiteral("361,00"),
                   QStringLiteral("Lieferadresse\nAlpha Maschinenbau GmbH")},
                  "Auftragsbestätigung");

    // --- the disposition of the whole order: the angles reserved from stock ------------
    auftrag->btn_Dispo_Alle->click();
    mv::vcl::processMessages();
    EXPECT_FALSE(m_boxen.contains(QStringLiteral("nicht gefunden"))) << texte().toStdString();
    auto* gesamt = fenster<TFDisposition>();
    ASSERT_NE(gesamt, nullptr) << texte().toStdString();
    gesamt->btn_Disponieren_Alle->click();
    mv::vcl::processMessages();
    // Reservations for the sales order are kept under OBERAUFART 'K' with the order's number,
    // while those for the production order further down use 'F' with its own number. The sum has
    // to reach the full ordered quantity of 100.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(RESERVIERUNGSMENGE) from LAGERRES where OBERAUFNR = %1 and "
                                         "OBERAUFART = 'K' and TEILENR = 'WINKEL-40'")
                              .arg(auftragNr)),
                     100);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR in ('WINKEL-40', "
                                  "'GESTELL-BG') and DISPONIERT = 'J'")
                       .arg(auftragNr))
                  .toInt(),
              2)
        << texte().toStdString();
    gesamt->close();
    mv::vcl::processMessages();

    // --- the production order of the frames from the sales disposition -----------------
    const int gestell = zeile(auftrag->brAufpos, QStringLiteral("ARTIKELNR"), QStringLiteral("GESTELL-BG"));
    ASSERT_GE(gestell, 0);
    auftrag->brAufpos->SetIndex(gestell);
    // The button in the sales disposition creates the production order, and the handler then
    // closes the dialog itself so that the click on BtDispo can return.
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* v = qobject_cast<TFDispoVerkauf*>(&d)) {
            v->BtFertigungsauftrag->click();
            v->close();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    auftrag->BtDispo->click();
    m_dialog = nullptr;
    // The production order is recognised by its article and by the sales order it belongs to. The
    // highest number is taken, and 0 comes back when no such order was created.
    const int fertigungNr = wert(QStringLiteral("select max(AUFTRAGNR) from LAUFPOS where TEILENR = 'GESTELL-BG' and "
                                                "OBERAUFTRAGNR = %1")
                                     .arg(auftragNr))
                                .toInt();
    ASSERT_GT(fertigungNr, 0) << texte().toStdString();
    // The row is looked up afresh, because the grid may have been reloaded since the dialog and
    // the earlier index may no longer fit.
    auftrag->brAufpos->SetIndex(zeile(auftrag->brAufpos, QStringLiteral("ARTIKELNR"), QStringLiteral("GESTELL-BG")));
    auftrag->BtFertAuf->click();
    mv::vcl::processMessages();
    auto* fertigung = fenster<TFLagerAuf>();
    ASSERT_NE(fertigung, nullptr) << texte().toStdString();
    ASSERT_EQ(fertigung->AuftragNr(), fertigungNr);
    // A single position is required here because later queries read FERTIGMENGE and ERLKZ by the
    // order number alone and would otherwise not know which position they got.
    ASSERT_EQ(fertigung->Positionen().size(), 1);

    // its disposition: holders and screws reserved; the screws ordered for it --------------
    bool schraubenBestellt = false;
    // Lies 14 days before the delivery date. It is kept outside the handler because the printed
    // purchase order is checked for the same date later on.
    const QDate bereitstellung = termin.addDays(-14);
    // The handler captures the flag and the date by reference, so it must be cleared before weg()
    // ends.
    m_dialog = [&](mv::vcl::Form& d) {
        auto* f = qobject_cast<TFDispoFertigung*>(&d);
        if (!f) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // Everything is disposed first, and only then is the tree searched for the screws. The
        // order for them is thus added to reservations that have already been made.
        f->BtAlledisponieren->click();
        for (QTreeWidgetItemIterator it(f->Baum); *it; ++it)
            if ((*it)->text(0).contains(QStringLiteral("SCHRAUBE-M8"))) {
                f->Baum->setCurrentItem(*it);
                // The handlers of the tree and of the quantity field are called directly after the
                // values are set. Setting a text from code does not make the field lose the focus,
                // so its exit handler would not run by itself. The node has to be current before
                // quantity and date are entered for it.
                f->BaumChange();
                f->edMenge->setText(QStringLiteral("100"));
                f->edMengeExit();
                f->edBereitstellungsTermin->setDate(bereitstellung);
                f->BtBestellung->click();
                schraubenBestellt = true;
            }
        f->close();
    };
    fertigung->btnDisposition->click();
    m_dialog = nullptr;
    // 4 holders for 2 frames, which is two for each frame.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(RESERVIERUNGSMENGE) from LAGERRES where OBERAUFNR = %1 and "
                                         "OBERAUFART = 'F' and TEILENR = 'HALTER-BG'")
                              .arg(fertigungNr)),
                     4)
        << texte().toStdString();
    // 16 screws for 2 frames, which is eight for each. Only this need is reserved, although 100
    // are ordered.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(RESERVIERUNGSMENGE) from LAGERRES where OBERAUFNR = %1 and "
                                         "OBERAUFART = 'F' and TEILENR = 'SCHRAUBE-M8'")
                              .arg(fertigungNr)),
                     16)
        << texte().toStdString();
    // The purchase position carries the number of the production order it was made for, which
    // separates it from other orders for the same screws.
    const int bestellNr = wert(QStringLiteral("select max(BESTNR) from BESTPOS where TEILENR = 'SCHRAUBE-M8' and "
                                              "AUFTRAGNR = %1")
                                   .arg(fertigungNr))
                              .toInt();
    // A missing position reads as 0 and fails here too.
    ASSERT_GT(bestellNr, 5903) << texte().toStdString();
    // Shows that the screws were found in the tree, whereas the number above shows that ordering
    // them had an effect.
    EXPECT_TRUE(schraubenBestellt);

    // --- the purchase order, printed --------------------------------------------------
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")});
    auto* bestellung = fenster<TFBestell>();
    ASSERT_NE(bestellung, nullptr) << texte().toStdString();
    ASSERT_TRUE(bestellung->_Beleg_Laden(bestellNr)) << texte().toStdString();
    bestellung->btnDrucken->click();
    druckEnthaelt({QStringLiteral("Muster Blechbearbeitung GmbH"), QString::number(bestellNr),
                   QStringLiteral("SCHRAUBE-M8"), QStringLiteral("100 Stück"),
                   bereitstellung.toString(QStringLiteral("dd.MM.yyyy"))},
                  "Bestellung");
    bestellung->close();

    // --- the goods receipt of the screws at their purchase price -------------------------
    const double schraubenVorher =
        zahl(QStringLiteral("select coalesce(sum(BESTAND_LAGERORT), 0) from LAGERBEW where TEILENR = 'SCHRAUBE-M8' "
                            "and TEILEART = 'A' and LETZTER_BUCHUNGSSATZ = 'J'"));
    menue({QStringLiteral("Lager"), QStringLiteral("Wareneingang buchen")});
    auto* eingang = fenster<TFWareneingangbuchung>();
    ASSERT_NE(eingang, nullptr) << texte().toStdString();
    eingang->_Bestellung_Anzeigen(bestellNr);
    // The purchase order was made for the screws alone, so exactly one row is expected and the
    // first can be taken without a search.
    ASSERT_EQ(eingang->grd_Liste->Count(), 1) << texte().toStdString();
    eingang->grd_Liste->SetIndex(0);
    // ordered for the production order
    EXPECT_EQ(eingang->edAuftrag->text(), QStringLiteral("%1 / 1").arg(fertigungNr));
    eingang->edLiefermenge->setText(QStringLiteral("100"));
    // setText() does not emit editingFinished(), so the signal is sent by hand to make the form
    // take the quantity as if the user had left the field.
    emit eingang->edLiefermenge->editingFinished();
    eingang->edLieferscheinNr->setText(QStringLiteral("LS-4711"));
    eingang->btn_Buchen->click();
    // The stock is compared with the one read before the receipt, so the check holds whatever the
    // demo data contain. Only rows marked as the last booking are summed, and coalesce makes an
    // article without such a row count as 0.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select coalesce(sum(BESTAND_LAGERORT), 0) from LAGERBEW where TEILENR = "
                                         "'SCHRAUBE-M8' and TEILEART = 'A' and LETZTER_BUCHUNGSSATZ = 'J'")),
                     schraubenVorher + 100)
        << texte().toStdString();
    // The receipt is found by BELEGART 'L' and the number of the purchase order. A missing row or
    // a missing value both read as 0 and fail.
    EXPECT_GT(zahl(QStringLiteral("select WERT from LAGERBEW where TEILENR = 'SCHRAUBE-M8' and BELEGART = 'L' and "
                                  "BELEGNR = %1")
                       .arg(bestellNr)),
              0);
    eingang->close();

    // --- the finished frames and the parts they used ------------------------------------
    m_dialog = [&](mv::vcl::Form& d) {
        auto* b = qobject_cast<TFLAufLagerbuchen*>(&d);
        if (!b) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_EQ(b->ed_Menge->text(), QStringLiteral("2"));
        b->btn_MengePruefen->click();
        // The buttons are used in the order check, book in, book the consumption, and each of the
        // two bookings must be enabled before it is clicked. A failing ASSERT_ leaves only this
        // handler, not weg(), so the checks after the click still run.
        ASSERT_TRUE(b->btn_LagerZubuchen->isEnabled()) << texte().toStdString();
        b->btn_LagerZubuchen->click();
        // One line for the holders and one for the screws.
        EXPECT_EQ(b->Zeilen().size(), 2);
        ASSERT_TRUE(b->btn_VerbrauchBuchen->isEnabled()) << texte().toStdString();
        b->btn_VerbrauchBuchen->click();
        b->close();
    };
    // Read before the booking window opens, as the check below compares the stock before and after
    // the consumption.
    const double halterVorher =
        zahl(QStringLiteral("select coalesce(sum(BESTAND_LAGERORT), 0) from LAGERBEW where TEILENR = 'HALTER-BG' "
                            "and TEILEART = 'A' and LETZTER_BUCHUNGSSATZ = 'J'"));
    fertigung->btnLagerbuchung->click();
    m_dialog = nullptr;
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select FERTIGMENGE from LAUFPOS where AUFTRAGNR = %1").arg(fertigungNr)), 2)
        << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select ERLKZ from LAUFPOS where AUFTRAGNR = %1").arg(fertigungNr)).toString(),
              QStringLiteral("J"));
    // The 2 frames used up 2 holders each, so the stock must have fallen by 4.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select coalesce(sum(BESTAND_LAGERORT), 0) from LAGERBEW where TEILENR = "
                                         "'HALTER-BG' and TEILEART = 'A' and LETZTER_BUCHUNGSSATZ = 'J'")),
                     halterVorher - 4);
    // the consumption booked from the main store, where the parts lie
    EXPECT_EQ(wert(QStringLiteral("select count(*) from LAGERBEW where BELEGART = 'F' and BELEGNR = %1 and "
                                  "LAGERORTNR = 1 and MENGE < 0")
                       .arg(fertigungNr))
                  .toInt(),
              2);
    fertigung->close();
    mv::vcl::processMessages();

    // --- the delivery note of the order's positions, printed --------------------------
    m_dialog = [](mv::vcl::Form& d) {
        // The same click leads through two dialogs: first the kind of document is chosen, then the
        // open positions. The handler is called for each and tells them apart by their type.
        if (auto* b = qobject_cast<TFAufBeleg_Neu*>(&d)) {
            b->rbn_LieferscheinKunde->setChecked(true);
            b->btn_OK->click();
            return;
        }
        if (auto* p = qobject_cast<TFAufOffPos*>(&d)) {
            p->rbSortAuftrag->setChecked(true);
            // The search runs after the sorting has been chosen and before the rows are counted,
            // so that the loop selects the rows it found.
            p->_SucheStarten();
            for (int i = 0; i < p->brAufpos->Count(); ++i)
                p->brAufpos->SetSelectedByIndex(i, true);
            p->btOKClick();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    auftrag->LMDButton1->click();
    m_dialog = nullptr;
    auto* lieferschein = fenster<TFLieferschein_Kunde>();
    ASSERT_NE(lieferschein, nullptr) << texte().toStdString();
    const int lieferscheinNr = lieferschein->Lieferscheinnummer();
    ASSERT_GT(lieferscheinNr, 9101) << texte().toStdString();
    lieferschein->BtDrucken->click();
    druckEnthaelt({QStringLiteral("Muster Blechbearbeitung GmbH"), QStringLiteral("Lieferschein"),
                   QString::number(lieferscheinNr), QStringLiteral("WINKEL-40"), QStringLiteral("GESTELL-BG"),
                   QStringLiteral("wir liefern Ihnen")},
                  "Lieferschein");

    // --- the shipping order of the delivery note: packed in a lattice box, labelled -------
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* t = qobject_cast<TFVersandauftragTyp*>(&d)) {
            t->btn_Versandauftrag->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    lieferschein->btn_VersandauftragNeu->click();
    m_dialog = nullptr;
    mv::vcl::processMessages();
    auto* versand = fenster<TFVersandauftrag>();
    ASSERT_NE(versand, nullptr) << texte().toStdString();
    const int versandNr = versand->Versandauftrag;
    ASSERT_GT(versandNr, 0) << texte().toStdString();
    // Remembered before anything is packed, because packing can change the list. The number also
    // bounds the loop that selects the positions. It may be above 2, since the order can hold more
    // than the two articles.
    const int offen = versand->wowgrd_OffenePositionen->Count();
    EXPECT_GE(offen, 2);
    // The box is looked for by its name, not by a fixed row. When the name is missing the
    // selection stays as it was, and the check after the loop fails.
    for (int i = 0; i < versand->lst_Packmittelarten->count(); ++i)
        if (versand->lst_Packmittelarten->item(i)->text() == QLatin1String("Gitterbox"))
            versand->lst_Packmittelarten->setCurrentRow(i);
    ASSERT_EQ(versand->lst_Packmittelarten->currentItem() ? versand->lst_Packmittelarten->currentItem()->text()
                                                          : QString(),
              QStringLiteral("Gitterbox"));
    versand->btn_PackmittelErzeugen->click();
    EXPECT_FALSE(m_boxen.contains(QStringLiteral("Das Packstück konnte nicht ermittelt werden"))) << texte().toStdString();
    ASSERT_EQ(wert(QStringLiteral("select count(*) from VERSANDAUF_PACKMITTEL where VERSANDAUFTRAG_NUMMER = %1").arg(versandNr))
                  .toInt(),
              1)
        << texte().toStdString();
    // every open position packed into the box, completely
    versand->chk_Komplett->setChecked(true);
    const int box = zeile(versand->wowgrd_Packliste, QStringLiteral("TYP"), QStringLiteral("PACKMITTEL"));
    ASSERT_GE(box, 0);
    // The box is made the current row of the packing list before the open positions are booked, so
    // that they have a package to go into.
    versand->wowgrd_Packliste->SetIndex(box);
    for (int i = 0; i < offen; ++i)
        versand->wowgrd_OffenePositionen->SetSelectedByIndex(i, true);
    // click() on a disabled button does nothing, so this check names the cause when the positions
    // are not packed.
    EXPECT_TRUE(versand->btn_Einbuchen->isEnabled());
    versand->btn_Einbuchen->click();
    EXPECT_EQ(zeile(versand->wowgrd_Packliste, QStringLiteral("ARTIKELNR"), QStringLiteral("GESTELL-BG")) >= 0, true)
        << texte().toStdString();
    // the labels of the package
    const qsizetype drucke = pdfDateien().size();
    versand->btn_Ausgabe->click();
    // Exactly one new PDF must have appeared. Without this check the texts below could be looked
    // for in an older print, and the delivery note holds the same number.
    ASSERT_EQ(pdfDateien().size(), drucke + 1) << texte().toStdString();
    druckEnthaelt({QStringLiteral("Alpha Maschinenbau GmbH"), QString::number(lieferscheinNr)}, "Etikett");
    versand->close();
    mv::vcl::processMessages();

    // --- the invoice of the delivery note: 19 % VAT and the gross total ------------------
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* t = qobject_cast<TFRechTyp*>(&d)) {
            // The kind of invoice is chosen through the button that Auswahl() gives for the panel,
            // and only then is the invoice created.
            t->Auswahl(t->panNormal)->setChecked(true);
            t->btn_ErzeugenClick();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    lieferschein->BtRechnung->click();
    m_dialog = nullptr;
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr) << texte().toStdString();
    const int rechnungNr = rechnung->Rechnungsnummer();
    ASSERT_GT(rechnungNr, 36105) << texte().toStdString();
    rechnung->btn_Drucken->click();
    // The totals are read from the database after printing and compared with each other and with
    // the print, so no total has to be fixed in the test.
    const double netto = wert(QStringLiteral("select NETTOSUMME from RECHKOPF where RECHNR = %1").arg(rechnungNr)).toDouble();
    const double mwst = wert(QStringLiteral("select MWST from RECHKOPF where RECHNR = %1").arg(rechnungNr)).toDouble();
    const double brutto = wert(QStringLiteral("select GESAMT from RECHKOPF where RECHNR = %1").arg(rechnungNr)).toDouble();
    EXPECT_GT(netto, 0);
    // VAT is rounded to whole cents: a net amount of 361,00 would give 6859 / 100 = 68,59. The
    // tolerance of half a cent absorbs the inexactness of doubles but not a difference of one
    // cent.
    EXPECT_NEAR(mwst, std::round(netto * 19) / 100, 0.005);
    EXPECT_NEAR(brutto, netto + mwst, 0.005);
    EXPECT_FALSE(wert(QStringLiteral("select ZIELDATUM from RECHKOPF where RECHNR = %1").arg(rechnungNr)).isNull());
    // Brings an amount into the form the prints and windows use, with two decimals and thousands
    // separated.
    const auto betrag = [](double v) { return mv::text::formatFloat(QStringLiteral("#,##0.00"), v); };
    druckEnthaelt({QStringLiteral("Muster Blechbearbeitung GmbH"), QStringLiteral("Rechnung"),
                   QString::number(rechnungNr), QStringLiteral("WINKEL-40"), QStringLiteral("MwSt 19 %"), betrag(mwst),
                   betrag(brutto), QStringLiteral("berechnen wir Ihnen")},
                  "Rechnung");
    // each position names its VAT rate
    EXPECT_TRUE(letzterDruck().contains(QRegularExpression(QStringLiteral("WINKEL-40\\s.*\\s19\\s+361,00"),
                                                          QRegularExpression::DotMatchesEverythingOption)))
        << letzterDruck().toStdString();

    // --- the payment of the whole gross amount ----------------------------------------
    rechnung->btn_Zahlung->click();
    auto* zahlung = fenster<TFZahlung>();
    ASSERT_NE(zahlung, nullptr) << texte().toStdString();
    EXPECT_TRUE(zahlung->isVisible());
    EXPECT_FALSE(m_boxen.contains(QStringLiteral("noch nicht verbucht"))) << texte().toStdString();
    // ALPHA pays within 14 days with 2 % discount: the rest is booked as discount
    const double skonto = std::round(brutto * 2) / 100;
    // The window proposes the gross amount less the discount, rounded to cents. With a gross
    // amount of 429,59 the discount would be round(859,18) / 100 = 8,59 and the proposed payment
    // 421,00.
    EXPECT_EQ(zahlung->tZahlungsbetrag->text(), betrag(brutto - skonto));
    zahlung->BtVerbuchen->click();
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Soll der Restbetrag von ") + betrag(skonto))) << texte().toStdString();
    // Payment and discount together must settle the gross amount, and the sum covers all payment
    // rows of this invoice. The invoice then has to be marked as done.
    EXPECT_NEAR(wert(QStringLiteral("select sum(ZAHLBETRAG + SKONTOBETRAG) from ZAHLUNG where RECHNR = %1")
                         .arg(rechnungNr))
                    .toDouble(),
                brutto, 0.005)
        << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select ERLEDIGT from RECHKOPF where RECHNR = %1").arg(rechnungNr)).toString(),
              QStringLiteral("J"));

    // "Neue Zahlung" again brings the payment window to the front, no second one
    rechnung->btn_Zahlung->click();
    mv::vcl::processMessages();
    EXPECT_EQ(Formularregister().instanzen(QStringLiteral("TFZahlung")).size(), 1);
    // Checked before the next line asks the subwindow for its MDI area, which a null pointer would
    // not survive.
    ASSERT_NE(zahlung->mdiSubWindow(), nullptr);
    EXPECT_EQ(zahlung->mdiSubWindow()->mdiArea()->activeSubWindow(), zahlung->mdiSubWindow());

    // --- the export to the accounting --------------------------------------------------
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnungen an Fibu")});
    auto* fibu = fenster<TFRechUebersicht>();
    ASSERT_NE(fibu, nullptr) << texte().toStdString();
    // The range begins yesterday, so an invoice made shortly before midnight is still listed when
    // the export runs after it.
    fibu->edDatumVon->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    fibu->edDatumBis->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    fibu->Aktualisieren();
    // The list may hold other invoices of these days, so only the one of this road is selected.
    // The check below makes sure that nothing else is marked for export.
    for (int i = 0; i < fibu->grd_Liste->Count(); ++i)
        if (fibu->grd_Liste->GetAsIntegerByIndex(i, QStringLiteral("RECHNR")) == rechnungNr)
            fibu->grd_Liste->SetSelectedByIndex(i, true);
    ASSERT_EQ(fibu->Markierte(), QStringList{QString::number(rechnungNr)}) << texte().toStdString();
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* f = qobject_cast<TFRechnungFibuFehler*>(&d)) {
            // The export goes on only when the dialog itself allows it. Otherwise it is cancelled,
            // the invoice stays unmarked and the query for EXPORTIERT fails.
            d.setModalResult(f->btnExportieren->isEnabled() ? mv::vcl::mrOk : mv::vcl::mrCancel);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    fibu->AdvGlowBtn_Export->click();
    m_dialog = nullptr;
    EXPECT_EQ(wert(QStringLiteral("select EXPORTIERT from RECHKOPF where RECHNR = %1").arg(rechnungNr)).toString(),
              QStringLiteral("J"))
        << texte().toStdString();
    // the batch books the gross amount with the 19 % VAT key
    QStringList stapel;
    // Searches the installation's folder with all its subfolders, so the test does not need to
    // know where the export puts its file. The first file found is read.
    for (QDirIterator it(m_ordner, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        stapel << it.next();
    ASSERT_FALSE(stapel.isEmpty()) << texte().toStdString();
    QFile datei(stapel.first());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromLatin1(datei.readAll());
    // Takes the last line that contains the invoice number. It stays empty when no line does, and
    // both checks below then fail. From here on the name hides the row search of the fixture.
    QString zeile;
    for (const QString& z : inhalt.split(QLatin1Char('\n')))
        if (z.contains(QString::number(rechnungNr)))
            zeile = z;
    // The batch line begins with the gross amount without thousands separators, so 1.234,56 has to
    // appear as 1234,56 followed by a semicolon.
    EXPECT_TRUE(zeile.startsWith(betrag(brutto).remove(QLatin1Char('.')) + QLatin1Char(';')))
        << zeile.toStdString() << "\n" << inhalt.toStdString();
    // on the revenue account of 19 % VAT
    EXPECT_TRUE(zeile.contains(QStringLiteral(";8400;"))) << zeile.toStdString();
    EXPECT_TRUE(m_abgebrocheneDialoge.isEmpty()) << texte().toStdString();
}

TEST_F(Hauptweg, VomKundenBisZumExportInDieBuchhaltung)
{
    weg();
}

// the same road with the firm's database on the Firebird server, as a
// workstation of a firm reaches it (skipped without MV_TEST_SERVER)
class HauptwegAufDemServer : public Hauptweg {
protected:
    // GoogleTest calls this once for the suite. The server is chosen before the base class sets up
    // the installation, so that the setup already works with it. As this function hides the one of
    // the base class, that one has to be called explicitly.
    static void SetUpTestSuite()
    {
        aufDemServer();
        Installation::SetUpTestSuite();
    }
};

TEST_F(HauptwegAufDemServer, VomKundenBisZumExportInDieBuchhaltung)
{
    // Checked before the road begins: the database must be named as server, colon and path, so a
    // run that fell back to a local file fails at once.
    ASSERT_TRUE(m_datenbank.startsWith(qEnvironmentVariable("MV_TEST_SERVER") + QLatin1Char(':')));
    weg();
    // the program worked on the server's database
    ASSERT_NE(haupt(), nullptr);
    // A fatal failure in weg() returns only to this test, which is why the main window is checked
    // again before it is used. The program itself must name the same database as the fixture.
    EXPECT_EQ(haupt()->Datenbank, m_datenbank);
}

} // namespace
