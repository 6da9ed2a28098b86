// A new user's whole road through the user's hands, one customer order
// carried from step to step: customer, enquiry, quotation, order,
// disposition, purchase, production papers, planning board, terminal,
// delivery note, invoice, mail, archive search, payment, export, complaint
// and post-calculation. The steps run in order on the suite's one database;
// each step starts the program anew and goes on with what the steps before
// it made.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>

#include "articles/preise/preisdialoge.h"
#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/fpostausgang.h"
#include "communication/mail/fenster/frechnung_emailversand.h"
#include "components/gantt/gantt.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "controlling/fenster/fnkfertauf.h"
#include "core/services/testing/smtppeer.h"
#include "disposition/dispofertigung/fdispofertigung.h"
#include "disposition/dispoverkauf/fdispoverkauf.h"
#include "disposition/fertuebersicht/ffertaufdru.h"
#include "disposition/gesamtdispo/fdisposition.h"
#include "disposition/lagerauf/flagerauf.h"
#include "documents/archive/fenster/frecherche.h"
#include "invoicing/dialoge/rechnungsdialoge.h"
#include "invoicing/fibufenster/ffibufehler.h"
#include "invoicing/fibufenster/frechuebersicht.h"
#include "invoicing/rechnung/frechnung.h"
#include "invoicing/zahlung/fzahlung.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/auswahl/aufoffpos.h"
#include "orders/dialoge/auftragneu.h"
#include "orders/dialoge/kleinedialoge.h"
#include "output/print/tests/pdfinhalt.h"
#include "partners/kunden/fkunden.h"
#include "planning/board/fplantafel.h"
#include "planning/board/fplantafelstart.h"
#include "planning/board/plantafelknoten.h"
#include "planning/board/plantafelliste.h"
#include "platform/text/format.h"
#include "platform/vcl/dbedit.h"
#include "purchasing/bestellung/fbestell.h"
#include "purchasing/wareneingang/fwareneingangbuchung.h"
#include "quality/fenster/fqsbericht.h"
#include "quality/fenster/freklamation.h"
#include "quality/fenster/freklaufpos.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "quotations/angebotauswahl/fangposauswahl.h"
#include "quotations/angebotform/fangebot.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "stock/auftragsbuchung/flauflagerbuchen.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

// the frame of the demo: two welded holders and eight screws, mounted at
// work centre 400
const QString kArtikel = QStringLiteral("GESTELL-BG");
// what the customer wrote on his order
const QString kBestellung = QStringLiteral("ALPHA-4711");

// The fixture under all sixteen steps. A handler in m_dialog has to stand before the click that
// brings up a modal dialog, since that click returns only when the dialog has gone; an answer for
// a message box is queued in m_boxen in the same way. What a step did is then checked mostly in
// the database, and what later steps need is kept in s_weg.
class HaendeWeg : public mv::e2e::Installation {
protected:
    // what the steps made so far, handed on to the next step
    struct Stand {
        // The gross total as step 10 reads it from RECHKOPF.GESAMT, 583.10 on this road. Step 13
        // works out the discount and the expected payment from it instead of reading the invoice
        // again.
        double brutto = 0;
        // The numbers the program gave to the road's documents. Each stays 0 until the step that
        // makes the document has stored it: step 1 the first three, steps 2, 3, 9 and 10 one each.
        // The later steps test for a value above 0 before they start.
        int anfrage = 0, angebot = 0, auftrag = 0, fertigung = 0, bestellung = 0, lieferschein = 0, rechnung = 0;
        // the production order's part and the terminal's codes of its papers
        int teil = 0;
        // Filled in step 5 from the printed papers and typed in step 7. The operation's code is
        // kept without its leading state letter, because the terminal gets that letter as a
        // separate entry; the other two are the complete codes of the states.
        QString arbeitsgang, produktion, beendet;
    };
    // Static because googletest builds a new fixture object for each TEST_F; an ordinary member
    // would be back at 0 when the next step begins. For the same reason a step picked out to run
    // alone finds nothing here and stops at its first check.
    static Stand s_weg;

    // the order window with the road's order, opened through the menu
    TFAuftrag* auftragOeffnen()
    {
        menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
        auto* f = fenster<TFAuftrag>();
        if (!f) {
            // ADD_FAILURE with a null return, because the ASSERT macros can be used only in
            // functions that return void. The caller therefore has to test the pointer before it
            // uses the window.
            ADD_FAILURE() << "kein Auftragsfenster: " << texte().toStdString();
            return nullptr;
        }
        eingeben(f->edt_suchtxt, QString::number(s_weg.auftrag));
        // A soft check: a wrong order marks the step as failed, but the window is still handed
        // back.
        EXPECT_EQ(f->Auftragsnummer(), s_weg.auftrag) << texte().toStdString();
        return f;
    }
    // the row of the road's article in the order's positions, clicked
    void artikelzeileKlicken(TFAuftrag* f)
    {
        // An ASSERT in a helper leaves only the helper. When the row is missing, the failure is
        // recorded and nothing is clicked, but the calling step carries on with its next line.
        const int zeile = zeileMit(f->brAufpos, QStringLiteral("ARTIKELNR"), kArtikel);
        ASSERT_GE(zeile, 0) << texte().toStdString();
        vorn(f->brAufpos);
        // The rectangle is in the grid's own coordinates, so the same centre point serves both for
        // bringing the cell into view and for the click.
        const QRect r = zelle(f->brAufpos, zeile, QStringLiteral("ARTIKELNR"));
        hinrollen(f->brAufpos, r.center());
        klicken(f->brAufpos, r.center());
    }
    // the production order window with the road's production order
    TFLagerAuf* fertigungOeffnen()
    {
        menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
        auto* f = fenster<TFLagerAuf>();
        if (!f) {
            ADD_FAILURE() << "kein Fertigungsauftragsfenster: " << texte().toStdString();
            return nullptr;
        }
        // Here the typed number alone is not relied on: the window is asked to load the order with
        // btnAktualisieren, and AuftragNr() is compared only after that.
        klicken(f->ed_AuftragNr);
        tippen(QString::number(s_weg.fertigung));
        klicken(f->btnAktualisieren);
        EXPECT_EQ(f->AuftragNr(), s_weg.fertigung) << texte().toStdString();
        return f;
    }
    // Trimmed so that the blanks which pad a fixed-width column do not spoil a comparison. A null
    // value comes out as an empty string.
    QString text(const QString& sql) const { return wert(sql).toString().trimmed(); }
    // A null, such as the sum over no rows, reads as 0. The checks built on this compare with
    // amounts other than 0 or ask for more than 0, so an absent booking cannot pass as a correct
    // one.
    double zahl(const QString& sql) const { return wert(sql).toDouble(); }
};

HaendeWeg::Stand HaendeWeg::s_weg;

// --- the customer's enquiry, its quotation with the price typed in, the order --------

TEST_F(HaendeWeg, Schritt01_VomKundenZumAuftrag)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    auto* kunde = fenster<TFKunden>();
    ASSERT_NE(kunde, nullptr) << texte().toStdString();
    // The typed number must bring up this very customer, which proves that he exists before the
    // enquiry below refers to him.
    eingeben(kunde->edt_Nummer, QStringLiteral("10001"));
    EXPECT_EQ(kunde->Schluessel(), QStringLiteral("10001")) << texte().toStdString();
    fensterSchliessen();

    // the enquiry: "Neu", the customer, one position typed into the grid
    menue({QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")});
    auto* anfrage = fenster<TFKundenAnfrage>();
    ASSERT_NE(anfrage, nullptr) << texte().toStdString();
    klickenVorn(anfrage->btn_AnfrageNeu);
    s_weg.anfrage = anfrage->AnfrageNr();
    // The number exists as soon as "Neu" has been clicked, before any field is filled. It is an
    // ASSERT because the queries on the enquiry and on its quotation position filter by this
    // number.
    ASSERT_GT(s_weg.anfrage, 0) << texte().toStdString();
    eingeben(anfrage->edKdNr, QStringLiteral("10001"));
    klicken(anfrage->btPositionNeu);
    mv::comp::TwowCustomDBGrid* pos = anfrage->grdAnfragePos;
    // With exactly one position in the grid, row 0 is certain to be the new one; the two cells
    // typed next rely on that.
    ASSERT_EQ(pos->Count(), 1) << texte().toStdString();
    zelleTippen(pos, 0, QStringLiteral("ARTIKELNR"), kArtikel);
    zelleTippen(pos, 0, QStringLiteral("MENGE"), QStringLiteral("2"));
    // No save button was clicked, so this also proves that leaving a cell stores it. Joining the
    // columns tests both with one query; the cast drops the decimals, which gives "GESTELL-BG/2".
    EXPECT_EQ(text(QStringLiteral("select ARTIKELNR || '/' || cast(MENGE as integer) from KUNDANFRAGEPOS where "
                                  "ANFRAGENR = %1")
                       .arg(s_weg.anfrage)),
              kArtikel + QStringLiteral("/2"))
        << texte().toStdString();

    // the quotation of the position
    const auto artikelWaehlen = [](mv::vcl::Form& d) {
        // Two kinds of dialog can follow the one click, so the handler sorts them by type each
        // time it is called. The quantity dialog is tested first and left at once, so the code for
        // the position list never sees it.
        if (auto* m = qobject_cast<TFArtikelMenge*>(&d)) {
            // a master article asks for the quantity of its price
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
            eingeben(m->edt_Menge, QStringLiteral("2"));
            // Entering the quantity may already have closed the dialog, so the button is clicked
            // only while the dialog is still showing.
            if (m->isVisible())
                klicken(m->btn_Uebernehmen);
            return;
        }
        auto* p = qobject_cast<TFKundenAnfrPosAuswahl*>(&d);
        if (!p) {
            // A dialog the step does not expect is cancelled, so that its modal loop ends and the
            // test cannot hang. The missing result then shows in the checks after the click.
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        zeileWaehlen(p->grdKundAnfrPos, QStringLiteral("ARTIKELNR"), kArtikel, p->btn_Uebernehmen);
    };
    // Handler and answer are set before the click, because the dialogs run inside it. Afterwards
    // the handler is taken away, so that it does not answer dialogs of the actions that follow.
    m_dialog = artikelWaehlen;
    m_boxen.answer(mv::vcl::mrYes);  // "ein neues Angebot erzeugen?"
    klicken(anfrage->btn_AngebotErzeugen);
    m_dialog = nullptr;
    auto* angebot = fenster<TFAngebot>();
    ASSERT_NE(angebot, nullptr) << texte().toStdString();
    s_weg.angebot = angebot->AngebotNr();
    // the frame with its packing as its additional article
    ASSERT_EQ(wert(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = %1 and ANFRAGENR = %2 and "
                                  "ARTIKELNR = '%3'")
                       .arg(s_weg.angebot)
                       .arg(s_weg.anfrage)
                       .arg(kArtikel))
                  .toInt(),
              1)
        << texte().toStdString();
    mv::comp::TwowCustomDBGrid* apos = angebot->grdAngebotPos;
    // The row is looked up by article and not taken as row 0, because the quotation holds the
    // packing as a further position.
    const int gestell = zeileMit(apos, QStringLiteral("ARTIKELNR"), kArtikel);
    ASSERT_GE(gestell, 0);
    vorn(apos);
    zelleKlicken(apos, gestell, QStringLiteral("EINZELPREIS"));
    // F2 opens the cell's editor and Ctrl+A marks the price already in it, so that the typed text
    // replaces it and is not added to it. Return confirms the cell, and only then can the new
    // price be read from the database.
    taste(Qt::Key_F2);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("245,00"));
    taste(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select EINZELPREIS from ANGEBOTPOS where ANGEBOTNR = %1 and ARTIKELNR = '%2'")
                              .arg(s_weg.angebot)
                              .arg(kArtikel)),
                     245)
        << texte().toStdString();
    hinrollen(angebot->btn_Drucken);
    klicken(angebot->btn_Drucken);
    const QString druck = letzterDruck();
    // Each expected text is checked by itself with EXPECT, so that one run reports all the missing
    // ones, together with the text of the whole print. The later prints are checked in the same
    // way.
    for (const QString& t : {QString::number(s_weg.angebot), kArtikel, QStringLiteral("245,00")})
        EXPECT_TRUE(druck.contains(t)) << t.toStdString() << " fehlt in\n" << druck.toStdString();

    // the order of the quotation's position
    m_dialog = [](mv::vcl::Form& d) {
        // Two dialogs come up in turn: the kind of order, confirmed as it is preset, and then the
        // choice of the quotation's position. Step 15 answers the same first dialog with another
        // kind.
        if (auto* art = qobject_cast<TFAuftragNeu*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(art));
            klicken(art->btn_Uebernehmen);
            return;
        }
        auto* p = qobject_cast<TFAngpos_Auswahl*>(&d);
        if (!p) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        zeileWaehlen(p->grdAngpos, QStringLiteral("ARTIKELNR"), kArtikel, p->btn_Uebernehmen);
    };
    hinrollen(angebot->btn_AuftragErzeugen);
    klickenVorn(angebot->btn_AuftragErzeugen);
    m_dialog = nullptr;
    // The new order is found through the quotation number its positions carry, not through the
    // window, so the link between the two documents is tested as well. Should there be several
    // such orders, max takes the highest number.
    s_weg.auftrag =
        wert(QStringLiteral("select max(AUFTRAGNR) from AUFPOS where ANGEBOTNR = %1").arg(s_weg.angebot)).toInt();
    ASSERT_GT(s_weg.auftrag, 0) << texte().toStdString();
    // The quantity comes from the enquiry and the price from the quotation, so "2/245" shows that
    // both were carried over into the order. The article has to be named, as other positions of
    // the quotation may have come along.
    EXPECT_EQ(text(QStringLiteral("select cast(BMENGE as integer) || '/' || cast(EINZELPREIS as integer) from AUFPOS "
                                  "where AUFTRAGNR = %1 and ARTIKELNR = '%2'")
                       .arg(s_weg.auftrag)
                       .arg(kArtikel)),
              QStringLiteral("2/245"));

    // the customer's order number typed into the order head, the delivery
    // date into the frame's cell; closing the window saves them
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr) << texte().toStdString();
    ASSERT_EQ(auftrag->Auftragsnummer(), s_weg.auftrag);
    eingeben(auftrag->tBestellNr, kBestellung);
    // Counted from today, so that the delivery date lies in the future whenever the suite runs. It
    // is typed as German text but compared as a date further down.
    const QDate termin = QDate::currentDate().addDays(28);
    const int zeile = zeileMit(auftrag->brAufpos, QStringLiteral("ARTIKELNR"), kArtikel);
    ASSERT_GE(zeile, 0);
    // The column has to be brought into view before its cell can be typed into.
    spalteZeigen(auftrag->brAufpos, QStringLiteral("TERMIN"));
    zelleTippen(auftrag->brAufpos, zeile, QStringLiteral("TERMIN"), termin.toString(QStringLiteral("dd.MM.yyyy")));
    schliessenKlicken(auftrag);
    // The window must really be gone before the database is read, because the order number and the
    // date are saved by closing it. A window still open would point to a question or an error that
    // held it back.
    EXPECT_EQ(fenster<TFAuftrag>(), nullptr) << texte().toStdString();
    EXPECT_EQ(text(QStringLiteral("select BESTELLNR from AUFSTAMM where AUFTRAGNR = %1").arg(s_weg.auftrag)),
              kBestellung)
        << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select cast(TERMIN as date) from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR = '%2'")
                       .arg(s_weg.auftrag)
                       .arg(kArtikel))
                  .toDate(),
              termin)
        << texte().toStdString();
}

// --- the disposition of the whole order, the production order of the frames ----------

TEST_F(HaendeWeg, Schritt02_DispositionUndFertigungsauftrag)
{
    // A step cannot make up for one that failed before it. This stops it with a clear message,
    // where it would otherwise search for order 0 and fail somewhere harder to understand; the
    // later steps open with the same kind of check.
    ASSERT_GT(s_weg.auftrag, 0) << "der Auftrag des Weges fehlt";
    starten();
    TFAuftrag* auftrag = auftragOeffnen();
    ASSERT_NE(auftrag, nullptr);
    hinrollen(auftrag->btn_Dispo_Alle);
    klicken(auftrag->btn_Dispo_Alle);
    auto* dispo = fenster<TFDisposition>();
    ASSERT_NE(dispo, nullptr) << texte().toStdString();
    hinrollen(dispo->btn_Disponieren_Alle);
    klicken(dispo->btn_Disponieren_Alle);
    EXPECT_EQ(text(QStringLiteral("select DISPONIERT from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR = '%2'")
                       .arg(s_weg.auftrag)
                       .arg(kArtikel)),
              QStringLiteral("J"))
        << texte().toStdString();
    // The disposition window is left by its own button. The order window stays open behind it, and
    // the pointer fetched at the start of the step is used again for the next clicks.
    hinrollen(dispo->btn_Ende);
    klicken(dispo->btn_Ende);

    // "Disposition" of the frame's position: a production order for it
    artikelzeileKlicken(auftrag);
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* v = qobject_cast<TFDispoVerkauf*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
            // Both clicks belong to one visit to the dialog: the first makes the production order,
            // the second closes the dialog. Without the second the click on BtDispo, which is
            // still waiting outside, would not return.
            klicken(v->BtFertigungsauftrag);
            klicken(v->BtSchliessen);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    hinrollen(auftrag->BtDispo);
    klicken(auftrag->BtDispo);
    m_dialog = nullptr;
    // OBERAUFTRAGNR ties the production order to the customer's order. The part number is needed
    // as well, so that a production order for one of the frame's components could not be taken for
    // the frame's own.
    s_weg.fertigung = wert(QStringLiteral("select max(AUFTRAGNR) from LAUFPOS where TEILENR = '%1' and OBERAUFTRAGNR = %2")
                               .arg(kArtikel)
                               .arg(s_weg.auftrag))
                          .toInt();
    ASSERT_GT(s_weg.fertigung, 0) << texte().toStdString();
    // One production order covers both frames of the customer's position, so its quantity is 2.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select MENGE from LAUFPOS where AUFTRAGNR = %1").arg(s_weg.fertigung)), 2);
}

// --- the production order disposed: its holders reserved, its screws ordered ----------

TEST_F(HaendeWeg, Schritt03_FertigungsdispositionUndBestellung)
{
    ASSERT_GT(s_weg.fertigung, 0) << "der Fertigungsauftrag des Weges fehlt";
    starten();
    TFLagerAuf* fertigung = fertigungOeffnen();
    ASSERT_NE(fertigung, nullptr);
    // Set inside the handler and used twice: it ends the walk through the tree after the first
    // order, and after the click it tells whether the screws' row was found at all.
    bool bestellt = false;
    m_dialog = [&](mv::vcl::Form& d) {
        auto* f = qobject_cast<TFDispoFertigung*>(&d);
        if (!f) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        klicken(f->BtAlledisponieren);
        // the frame's own screws: 16 ordered
        for (QTreeWidgetItemIterator it(f->Baum); *it && !bestellt; ++it)
            if ((*it)->parent() == f->Baum->topLevelItem(0) && (*it)->text(0).contains(QStringLiteral("SCHRAUBE-M8"))) {
                // The row has to lie directly under the first top-level item, the frame itself;
                // screws deeper in the tree belong to one of its parts. The tree is scrolled
                // first, because the rectangle read next describes the row as it then stands in
                // the viewport.
                f->Baum->scrollToItem(*it);
                const QRect reihe = f->Baum->visualItemRect(*it);
                // Aimed at the middle of column 0 and at half the row's height, in viewport
                // coordinates. The row's left edge is counted in because it depends on how deep
                // the item is indented.
                klicken(f->Baum->viewport(), QPoint(reihe.left() + f->Baum->columnWidth(0) / 2, reihe.center().y()));
                eingeben(f->edMenge, QStringLiteral("16"));
                hinrollen(f->BtBestellung);
                klicken(f->BtBestellung);
                bestellt = true;
            }
        hinrollen(f->BtEnde);
        klicken(f->BtEnde);
    };
    hinrollen(fertigung->btnDisposition);
    klicken(fertigung->btnDisposition);
    m_dialog = nullptr;
    // Without this check a tree that lacks the screws would show only later, as a missing purchase
    // order, and the reason would be lost.
    EXPECT_TRUE(bestellt) << texte().toStdString();
    // Two frames with two holders each make 4. The holders are reserved from stock, unlike the
    // screws, which are ordered; OBERAUFNR together with OBERAUFART 'F' limits the sum to this
    // production order.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(RESERVIERUNGSMENGE) from LAGERRES where OBERAUFNR = %1 and "
                                         "OBERAUFART = 'F' and TEILENR = 'HALTER-BG'")
                              .arg(s_weg.fertigung)),
                     4)
        << texte().toStdString();
    // The purchase position carries the number of the production order it was made for. That link
    // is what leads to the purchase order here, and step 4 sees it again in the field edAuftrag at
    // the receipt.
    s_weg.bestellung = wert(QStringLiteral("select max(BESTNR) from BESTPOS where TEILENR = 'SCHRAUBE-M8' and AUFTRAGNR = %1")
                                .arg(s_weg.fertigung))
                           .toInt();
    ASSERT_GT(s_weg.bestellung, 0) << texte().toStdString();
    // Two frames with eight screws each: 16, the quantity typed in the dialog.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(BMENGE) from BESTPOS where BESTNR = %1 and TEILENR = 'SCHRAUBE-M8'")
                              .arg(s_weg.bestellung)),
                     16);
}

// --- the purchase order printed, the screws received -----------------------------------

TEST_F(HaendeWeg, Schritt04_BestellungUndWareneingang)
{
    ASSERT_GT(s_weg.bestellung, 0) << "die Bestellung des Weges fehlt";
    starten();
    menue({QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")});
    auto* bestellung = fenster<TFBestell>();
    ASSERT_NE(bestellung, nullptr) << texte().toStdString();
    eingeben(bestellung->edSuchen, QString::number(s_weg.bestellung));
    ASSERT_EQ(bestellung->BestNr(), s_weg.bestellung) << texte().toStdString();
    hinrollen(bestellung->btnDrucken);
    klicken(bestellung->btnDrucken);
    const QString druck = letzterDruck();
    for (const QString& t : {QString::number(s_weg.bestellung), QStringLiteral("SCHRAUBE-M8"), QStringLiteral("16 Stück")})
        EXPECT_TRUE(druck.contains(t)) << t.toStdString() << " fehlt in\n" << druck.toStdString();
    fensterSchliessen();

    // The stock is the sum over the rows flagged as last booking; coalesce turns the null of an
    // article without any rows into 0. It is read before and after the receipt, so that the check
    // measures the change and does not depend on what the demo holds.
    const QString bestand = QStringLiteral("select coalesce(sum(BESTAND_LAGERORT), 0) from LAGERBEW where TEILENR = "
                                           "'SCHRAUBE-M8' and TEILEART = 'A' and LETZTER_BUCHUNGSSATZ = 'J'");
    const double vorher = zahl(bestand);
    menue({QStringLiteral("Lager"), QStringLiteral("Wareneingang buchen")});
    auto* eingang = fenster<TFWareneingangbuchung>();
    ASSERT_NE(eingang, nullptr) << texte().toStdString();
    eingeben(eingang->edBestellNr, QString::number(s_weg.bestellung));
    // The purchase order has one open line, so the list must show one row, and row 0 can then be
    // clicked without a search.
    ASSERT_EQ(eingang->grd_Liste->Count(), 1) << texte().toStdString();
    zelleKlicken(eingang->grd_Liste, 0, QStringLiteral("TEILENR"));
    // ordered for the production order
    EXPECT_EQ(eingang->edAuftrag->text(), QStringLiteral("%1 / 1").arg(s_weg.fertigung));
    // Quantity and delivery note number go into the fields of the row clicked above, so that row
    // has to be chosen first.
    eingeben(eingang->edLiefermenge, QStringLiteral("16"));
    eingeben(eingang->edLieferscheinNr, QStringLiteral("LS-4711"));
    hinrollen(eingang->btn_Buchen);
    klicken(eingang->btn_Buchen);
    // The whole ordered quantity was received, so the stock grows by exactly 16 whatever it was
    // before.
    EXPECT_DOUBLE_EQ(zahl(bestand), vorher + 16) << texte().toStdString();
    // the receipt is valued at the purchase price: the demo's 12,00 per 100
    // pieces, for 16 pieces
    EXPECT_NEAR(zahl(QStringLiteral("select sum(WERT) from LAGERBEW where TEILENR = 'SCHRAUBE-M8' and BELEGART = 'L' and "
                                    "BELEGNR = %1")
                         .arg(s_weg.bestellung)),
                1.92, 0.005)
        << texte().toStdString();
}

// --- the production papers printed, their barcodes read ----------------------------------

TEST_F(HaendeWeg, Schritt05_Fertigungspapiere)
{
    ASSERT_GT(s_weg.fertigung, 0) << "der Fertigungsauftrag des Weges fehlt";
    starten();
    TFLagerAuf* fertigung = fertigungOeffnen();
    ASSERT_NE(fertigung, nullptr);
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* druck = qobject_cast<TFFertAufDru*>(&d)) {
            // All papers are chosen before printing, so that the one PDF holds the work paper and
            // also the page of terminal states whose codes are read below. The last click closes
            // the dialog and lets the click outside return.
            klicken(druck->BtAlle);
            klicken(druck->BtDrucken);
            klicken(druck->BtEnde);
        }
    };
    hinrollen(fertigung->btnDrucken);
    klicken(fertigung->btnDrucken);
    m_dialog = nullptr;
    // Exactly one PDF may exist: the text below comes from the last print and the barcodes from
    // the first file, and only with a single file are both certain to be the same paper.
    ASSERT_EQ(pdfDateien().size(), 1) << texte().toStdString();
    const QString papier = letzterDruck();
    for (const QString& t : {QString::number(s_weg.fertigung), kArtikel, QStringLiteral("Montieren und prüfen"),
                             QStringLiteral("Betriebszustände für das Terminal")})
        EXPECT_TRUE(papier.contains(t)) << t.toStdString() << " fehlt in\n" << papier.toStdString();
    // The codes are read from the paper instead of being written into the test, as the worker has
    // them from nowhere else. Step 7 types them or compares the terminal's entries with them.
    s_weg.produktion = zustandsCode(papier, QStringLiteral("Produktion"));
    s_weg.beendet = zustandsCode(papier, QStringLiteral("Auftrag beendet"));
    // the worker scans the position's part from the paper
    s_weg.teil = wert(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1").arg(s_weg.fertigung)).toInt();
    ASSERT_GT(s_weg.teil, 0);
    const QStringList codes = pdfStrichcodes(pdfDateien().first());
    // the mounting's codes: the state's letter, its work centre, the part
    // and the operation joined by "A"
    const int montage =
        wert(QStringLiteral("select NUMMER from KOSTRES where TEILEID = %1 and KOSTST = 400").arg(s_weg.teil)).toInt();
    // With part 17 and operation 31 this gives "400A17A31". The paper must then carry "F400A17A31"
    // and "E400A17A31", which the loop below looks for; the version without a letter is what step
    // 7 enters.
    s_weg.arbeitsgang = QStringLiteral("400A%1A%2").arg(s_weg.teil).arg(montage);
    for (const char* buchstabe : {"F", "E"})
        EXPECT_TRUE(codes.contains(QLatin1String(buchstabe) + s_weg.arbeitsgang))
            << codes.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(codes.contains(s_weg.produktion)) << codes.join(QLatin1Char(' ')).toStdString();
    // Printing must also leave its date in the production order; a null here would mean that paper
    // came out but the order does not know of it.
    EXPECT_FALSE(wert(QStringLiteral("select DRUCKDATUM from LAUFPOS where AUFTRAGNR = %1").arg(s_weg.fertigung)).isNull());
}

// --- the mounting dragged from the board's list onto its chart ----------------------------

TEST_F(HaendeWeg, Schritt06_Plantafel)
{
    ASSERT_GT(s_weg.teil, 0) << "die Papiere des Weges fehlen";
    // Looked up again, because s_weg holds the operation's number only inside the finished barcode
    // text.
    const int montage = wert(QStringLiteral("select NUMMER from KOSTRES where TEILEID = %1 and KOSTST = 400").arg(s_weg.teil)).toInt();
    ASSERT_GT(montage, 0);
    // the firm plans its mounting station on the board too (the demo's
    // board plans only the sheet-metal work centres)
    ausfuehren(QStringLiteral("update KOSTENST set FERTPLANRELEVANT = 'J' where KOSTENSTNR = 400"));
    // Both the change to the work centre and the entries in the ini file are made before the
    // program starts, so that they are already in place when it reads them.
    plantafelEinrichten(m_ini);
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Plantafel (manuelle Planung)")});
    auto* start = fenster<TFPlantafelStart_MV>();
    ASSERT_NE(start, nullptr) << texte().toStdString();
    klicken(start->btn_StartPlantafelBearbeitung);
    auto* tafel = fenster<TFPlantafel>();
    ASSERT_NE(tafel, nullptr) << texte().toStdString();
    TVcGantt* chart = tafel->vcg_Plantafel;
    // The list is asked by the operation's number. It answers -1 for an operation it does not
    // hold, which is also how the check after the drop recognises that the operation has left the
    // list.
    const int zeile = tafel->m_listeNV->ZeileVon(montage);
    ASSERT_GE(zeile, 0) << "die Montage fehlt in der Liste";
    ASSERT_GT(chart->Anzahl(), 0);
    // dropped into the mounting's row, there before anything is planned on
    // it, at the first working hours in view
    int reihe = -1;
    // The row titles begin with the work centre's number. The blank belongs to the search text:
    // "400 " finds centre 400, while "400" alone would also match a centre 4001.
    for (int z = 0; z < chart->Zeilen().size(); ++z)
        if (chart->Zeilen().at(z).startsWith(QLatin1String("400 ")))
            reihe = z;
    ASSERT_GE(reihe, 0) << chart->Zeilen().join(QLatin1Char('|')).toStdString();
    const TGanttKalender* kalender = chart->Aktueller_Kalender();
    ASSERT_NE(kalender, nullptr);
    QDateTime arbeit;
    // Walks right through the visible time in steps of one hour, from 20 pixels behind the titles
    // to 40 pixels before the edge, and stops at the first hit. An hour counts if it and the
    // moment three hours later are working time; the drop then goes one hour in. If 6:10 and 9:10
    // both fit, that is 7:10, clear of the shift's start.
    for (QDateTime t = chart->ZeitVon(TVcGantt::Beschriftungsbreite + 20);
         !arbeit.isValid() && chart->XVon(t) < chart->width() - 40; t = t.addSecs(3600))
        if (kalender->Arbeitszeit(t) && kalender->Arbeitszeit(t.addSecs(3 * 3600)))
            arbeit = t.addSecs(3600);
    ASSERT_TRUE(arbeit.isValid()) << "keine Arbeitszeit im Bild";
    // The time gives the x position. The y position is the middle of the row: below the head, row
    // 3 lies three and a half row heights down.
    const QPoint ablage(int(chart->XVon(arbeit)),
                        TVcGantt::Kopfhoehe + reihe * TVcGantt::Zeilenhoehe + TVcGantt::Zeilenhoehe / 2);
    // Taken from the list's viewport, which is also the widget the drag starts from, so the point
    // and the widget belong together.
    const QPoint von = tafel->dbg_ArbeitsgaengeNV->visualRect(tafel->m_listeNV->index(zeile, 0)).center();
    ziehen(tafel->dbg_ArbeitsgaengeNV->viewport(), von, chart, ablage);
    TGanttKnoten* balken = tafel->Knoten_Von(montage);
    ASSERT_NE(balken, nullptr) << "das Ablegen plante nichts: " << texte().toStdString();
    // The drop position was cut to a whole pixel when the point was made, while the bar's edge is
    // computed with fractions; hence the tolerance of one pixel.
    EXPECT_NEAR(chart->Balken(balken).left(), ablage.x(), 1.0);
    // Once planned, the operation must have gone from the list of open ones, or it could be
    // dragged onto the chart a second time.
    EXPECT_EQ(tafel->m_listeNV->ZeileVon(montage), -1);
    EXPECT_TRUE(erreichbar(chart, chart->Balken(balken).center().toPoint()));
    // "Plandaten sichern" writes the plan
    ASSERT_NE(tafel->btn_PlandatenSichern, nullptr);
    hinrollen(tafel->btn_PlandatenSichern);
    klicken(tafel->btn_PlandatenSichern);
    EXPECT_EQ(text(QStringLiteral("select EINGEPLANT from KOSTRES where NUMMER = %1").arg(montage)), QStringLiteral("J"))
        << texte().toStdString();
    // Compared with the start the bar itself holds, not with the time chosen above, because going
    // through a pixel position does not give back exactly the same minute.
    EXPECT_EQ(wert(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = %1").arg(montage)).toDateTime(),
              Plantafel_Datum_Lesen(balken->Feld(PlantafelFeld::Start)))
        << texte().toStdString();
}

// --- the worker at the terminal: the run opened and ended with the codes of his papers ---

TEST_F(HaendeWeg, Schritt07_Terminal)
{
    ASSERT_GT(s_weg.teil, 0) << "die Papiere des Weges fehlen";
    ASSERT_FALSE(s_weg.produktion.isEmpty());
    ASSERT_FALSE(s_weg.beendet.isEmpty());
    starten();
    // The terminal answers entries with notices that come up during typing, so the handler stays
    // in place for the whole step. It collects their texts here, for the checks and for the
    // failure messages.
    QStringList hinweise;
    m_dialog = [&](mv::vcl::Form& d) {
        if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&d))
            hinweise << h->Memo1->toPlainText();
        // Dialogs of other kinds are closed as well, so that none is left standing in front of the
        // terminal.
        d.close();
    };
    menue({QStringLiteral("Fertigung"), QStringLiteral("Laufzeit-Erfassung von Kostenstellen (Barcode)")});
    auto* terminal = fenster<TfKostenstellenZeit1>();
    ASSERT_NE(terminal, nullptr) << texte().toStdString();
    // the window system hands the activation back to the main window once
    // a notice is gone; each field confirmed with Enter as a scanner does
    const auto zurueck = [&] {
        // Keys go to the widget that has the focus, and without an active window there is none.
        // The events are processed at once, so that the activation has taken effect before the
        // next key is sent.
        if (!QApplication::activeWindow()) {
            terminal->window()->activateWindow();
            QApplication::processEvents();
        }
    };
    // A scan names no field: it goes wherever the focus stands, and Return moves on. The order of
    // the calls must therefore follow the way the terminal leads from field to field.
    const auto scannen = [&](const QString& code) {
        zurueck();
        tippen(code);
        taste(Qt::Key_Return);
    };
    // the letter "F" chooses the state "Produktion", the paper's code of the
    // mounting gives the work centre and the part
    zurueck();
    klicken(terminal->edPersonalNr);
    scannen(QStringLiteral("2"));
    tippen(QStringLiteral("F"));
    // The letter was typed without Return, so the focus must have moved on by itself. If it had
    // not, the next scan would end up in the wrong field.
    EXPECT_EQ(QApplication::focusWidget(), terminal->edKostenstelle);
    scannen(s_weg.arbeitsgang);
    // value() gives an empty string for an index outside the list. With no notice at all the index
    // is -1, and the check fails normally instead of ending the program.
    EXPECT_EQ(hinweise.value(hinweise.size() - 1), QStringLiteral("Ihre Eingabe wurde verbucht."))
        << hinweise.join(QLatin1Char('|')).toStdString();
    // list() joins all matching rows into one string, so this compares the content and also proves
    // that there is just one running entry. The kind of the entry must be the state code printed
    // on the paper.
    EXPECT_EQ(text(QStringLiteral("select list(BELEGUNGSART || ':' || AUFTRAGID) from KOSTZEIT where KOSTNR = 400 and "
                                  "PERSONALNR = 2")),
              QStringLiteral("%1:%2").arg(s_weg.produktion).arg(s_weg.teil));

    // an hour and a half later the run ends with "E" and the same code:
    // both frames good, no scrap
    ausfuehren(QStringLiteral("update KOSTZEIT set STARTZEIT = dateadd(-90 minute to STARTZEIT) where KOSTNR = 400 and "
                              "PERSONALNR = 2"));
    // The highest number before the run is ended; the query below then sees only what is booked
    // from here on. coalesce gives 0 if the table is still empty.
    const int letzteZeit = wert(QStringLiteral("select coalesce(max(ZEITNR), 0) from ZEIT")).toInt();
    // Emptied so that a failure in the second half shows only the notices of that half.
    hinweise.clear();
    zurueck();
    klicken(terminal->edPersonalNr);
    scannen(QStringLiteral("2"));
    tippen(QStringLiteral("E"));
    // The letter must have been turned into the full code that the paper prints for "Auftrag
    // beendet"; on the paper the two stand apart, and here they are shown to mean the same state.
    EXPECT_EQ(terminal->edZustand->text(), s_weg.beendet);
    scannen(s_weg.arbeitsgang);
    zurueck();
    // An ASSERT, because the next two scans are typed blind: with the focus elsewhere the
    // quantities would go into other fields and the booking would be meaningless.
    ASSERT_EQ(QApplication::focusWidget(), terminal->edMenge) << hinweise.join(QLatin1Char('|')).toStdString();
    // Return after the good quantity leads on to the scrap, so the second scan fills that field.
    scannen(QStringLiteral("2"));
    scannen(QStringLiteral("0"));
    klicken(terminal->btBuchen);
    // Again one string for everything: a single new row with 2 good pieces and no scrap, booked on
    // the road's part. The coalesce is needed because a null would turn the whole joined text into
    // null.
    EXPECT_EQ(text(QStringLiteral("select list(cast(MENGE as integer) || '/' || cast(coalesce(AUSSCHUSS_MENGE, 0) as "
                                  "integer) || '/' || TEILEID) from ZEIT where ZEITNR > %1 and KOSTENST = '400'")
                       .arg(letzteZeit)),
              QStringLiteral("2/0/%1").arg(s_weg.teil))
        << hinweise.join(QLatin1Char('|')).toStdString();
    // The start was set back by 90 minutes, and the real time between the two scans comes on top;
    // the tolerance of one minute takes that in.
    EXPECT_NEAR(zahl(QStringLiteral("select sum(FERTIGZEIT) from ZEIT where TEILEID = %1").arg(s_weg.teil)), 90, 1);
    // The handler refers to the local list of notices, so it is removed before that list goes out
    // of scope.
    m_dialog = nullptr;
}

// --- the finished frames booked, the parts they used taken out of stock --------------

TEST_F(HaendeWeg, Schritt08_Lagerbuchung)
{
    ASSERT_GT(s_weg.fertigung, 0) << "der Fertigungsauftrag des Weges fehlt";
    const QString bestand = QStringLiteral("select coalesce(sum(BESTAND_LAGERORT), 0) from LAGERBEW where TEILENR = "
                                           "'%1' and TEILEART = 'A' and LETZTER_BUCHUNGSSATZ = 'J'");
    // Both stocks are read before anything is booked, from one query text with the part number
    // left open. The same text is filled again after the booking, so before and after are counted
    // alike.
    const double halter = zahl(bestand.arg(QStringLiteral("HALTER-BG")));
    const double schrauben = zahl(bestand.arg(QStringLiteral("SCHRAUBE-M8")));
    starten();
    TFLagerAuf* fertigung = fertigungOeffnen();
    ASSERT_NE(fertigung, nullptr);
    m_dialog = [&](mv::vcl::Form& d) {
        auto* b = qobject_cast<TFLAufLagerbuchen*>(&d);
        if (!b) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
        // The quantity is not typed but proposed by the dialog; it has to be the 2 good frames
        // reported at the terminal.
        EXPECT_EQ(b->ed_Menge->text(), QStringLiteral("2"));
        // The buttons are clicked in the order of this list: quantity checked, frames put into
        // stock, used parts taken out. All three belong to one visit, and the dialog is closed
        // only afterwards.
        for (QPushButton* schritt : {b->btn_MengePruefen, b->btn_LagerZubuchen, b->btn_VerbrauchBuchen}) {
            hinrollen(schritt);
            klicken(schritt);
        }
        hinrollen(b->btn_Schliessen);
        klicken(b->btn_Schliessen);
    };
    hinrollen(fertigung->btnLagerbuchung);
    klicken(fertigung->btnLagerbuchung);
    m_dialog = nullptr;
    // Finished quantity and completion mark in one text: "2J" means that both frames are finished
    // and the order is closed.
    EXPECT_EQ(text(QStringLiteral("select cast(FERTIGMENGE as integer) || ERLKZ from LAUFPOS where AUFTRAGNR = %1")
                       .arg(s_weg.fertigung)),
              QStringLiteral("2J"))
        << texte().toStdString();
    // Two frames use 2 x 2 = 4 holders and 2 x 8 = 16 screws, so the stocks must fall by exactly
    // these amounts.
    EXPECT_DOUBLE_EQ(zahl(bestand.arg(QStringLiteral("HALTER-BG"))), halter - 4) << texte().toStdString();
    EXPECT_DOUBLE_EQ(zahl(bestand.arg(QStringLiteral("SCHRAUBE-M8"))), schrauben - 16) << texte().toStdString();
}

// --- the delivery note of the order, printed ------------------------------------------

TEST_F(HaendeWeg, Schritt09_Lieferschein)
{
    ASSERT_GT(s_weg.auftrag, 0) << "der Auftrag des Weges fehlt";
    starten();
    TFAuftrag* auftrag = auftragOeffnen();
    ASSERT_NE(auftrag, nullptr);
    m_dialog = [](mv::vcl::Form& d) {
        // First comes the choice of the document, then the list of the order's open positions. The
        // two are separate calls of the handler, told apart by their type.
        if (auto* b = qobject_cast<TFAufBeleg_Neu*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
            klicken(b->rbn_LieferscheinKunde);
            klicken(b->btn_OK);
            return;
        }
        if (auto* p = qobject_cast<TFAufOffPos*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
            // the frame's row ticked
            const int z = zeileMit(p->brAufpos, QStringLiteral("ARTIKELNR"), kArtikel);
            // OK is clicked only when the frame's row was found and ticked; otherwise the list is
            // left as it is and gets cancelled below.
            if (z >= 0) {
                zeileAnhaken(p->brAufpos, z);
                klicken(p->btOK);
            }
            // Reached with the dialog still open if the row was missing or OK was refused.
            // Cancelling ends the modal loop, so the step fails at the missing delivery note and
            // does not hang.
            if (p->isVisible())
                d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    hinrollen(auftrag->LMDButton1);
    klicken(auftrag->LMDButton1);
    m_dialog = nullptr;
    auto* schein = fenster<TFLieferschein_Kunde>();
    ASSERT_NE(schein, nullptr) << texte().toStdString();
    s_weg.lieferschein = schein->Lieferscheinnummer();
    ASSERT_GT(s_weg.lieferschein, 0) << texte().toStdString();
    // Both frames are delivered at once, so the note's quantity for the article is the order's
    // full 2.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(LMENGE) from LIEFPOS where LIEFERSCHEINNR = %1 and ARTIKELNR = '%2'")
                              .arg(s_weg.lieferschein)
                              .arg(kArtikel)),
                     2)
        << texte().toStdString();
    // the note's head is the order's: the customer's order number, and the
    // order's delivery address without a question
    EXPECT_FALSE(m_boxen.contains(QStringLiteral("Es wurde keine Lieferadresse angegeben"))) << texte().toStdString();
    EXPECT_EQ(text(QStringLiteral("select BESTELLNR from LIEFKOPF where LIEFSCHNR = %1").arg(s_weg.lieferschein)),
              kBestellung)
        << texte().toStdString();
    hinrollen(schein->BtDrucken);
    klicken(schein->BtDrucken);
    const QString druck = letzterDruck();
    for (const QString& t : {QString::number(s_weg.lieferschein), kArtikel, QStringLiteral("Ihre Bestellung")})
        EXPECT_TRUE(druck.contains(t)) << t.toStdString() << " fehlt in\n" << druck.toStdString();
    // "Ihre Bestellung" in the head and beside the position
    EXPECT_EQ(druck.count(kBestellung), 2) << druck.toStdString();
    // the weight of two frames of 0,5 kg
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select GEWICHT from LIEFKOPF where LIEFSCHNR = %1").arg(s_weg.lieferschein)), 1);
    // The gap between label and value depends on the print's layout, hence any amount of white
    // space. The one demanded after the value makes sure that 1,00 is the whole number: 2 x 0,5
    // kg.
    EXPECT_TRUE(druck.contains(QRegularExpression(QStringLiteral("Gewicht\\s+1,00\\s")))) << druck.toStdString();
}

// --- the invoice of the delivery note: 19 % VAT and the gross total, printed -----------

TEST_F(HaendeWeg, Schritt10_Rechnung)
{
    ASSERT_GT(s_weg.lieferschein, 0) << "der Lieferschein des Weges fehlt";
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Lieferschein")});
    auto* schein = fenster<TFLieferschein_Kunde>();
    ASSERT_NE(schein, nullptr) << texte().toStdString();
    eingeben(schein->edt_LieferscheinNr, QString::number(s_weg.lieferschein));
    ASSERT_EQ(schein->Lieferscheinnummer(), s_weg.lieferschein) << texte().toStdString();
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* t = qobject_cast<TFRechTyp*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(t));
            // The type is chosen through the control that Auswahl() returns for the panel, not by
            // a click on the panel itself.
            klicken(t->Auswahl(t->panNormal));
            klicken(t->btn_Erzeugen);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    hinrollen(schein->BtRechnung);
    klicken(schein->BtRechnung);
    m_dialog = nullptr;
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr) << texte().toStdString();
    s_weg.rechnung = rechnung->Rechnungsnummer();
    ASSERT_GT(s_weg.rechnung, 0) << texte().toStdString();
    // distinct folds equal marks together, so a plain "J" means that no position carries a
    // different mark; one with "N" would show up as a second value.
    EXPECT_EQ(text(QStringLiteral("select list(distinct BERECHNET) from LIEFPOS where LIEFERSCHEINNR = %1")
                       .arg(s_weg.lieferschein)),
              QStringLiteral("J"));
    const double netto = zahl(QStringLiteral("select NETTOSUMME from RECHKOPF where RECHNR = %1").arg(s_weg.rechnung));
    const double mwst = zahl(QStringLiteral("select MWST from RECHKOPF where RECHNR = %1").arg(s_weg.rechnung));
    s_weg.brutto = zahl(QStringLiteral("select GESAMT from RECHKOPF where RECHNR = %1").arg(s_weg.rechnung));
    // Two frames at 245 make 490 net. 19 % of that is 93.10, which gives 583.10 gross. The same
    // three amounts are looked for on the print, there with a decimal comma.
    EXPECT_DOUBLE_EQ(netto, 490) << texte().toStdString();
    EXPECT_NEAR(mwst, 93.1, 0.005);
    EXPECT_NEAR(s_weg.brutto, 583.1, 0.005);
    hinrollen(rechnung->btn_Drucken);
    klicken(rechnung->btn_Drucken);
    const QString druck = letzterDruck();
    for (const QString& t : {QString::number(s_weg.rechnung), kArtikel, kBestellung, QStringLiteral("490,00"),
                             QStringLiteral("93,10"), QStringLiteral("583,10")})
        EXPECT_TRUE(druck.contains(t)) << t.toStdString() << " fehlt in\n" << druck.toStdString();
    // the print's copy waits in the archive's inbox
    const QStringList eingang = QDir(m_ordner + QStringLiteral("/DMS/Eingang")).entryList(QDir::Files);
    // This copy is what the archive service files in step 12, and the file name is what the search
    // has to find there. filter() also accepts names that merely contain this one, so a prefix in
    // the inbox does no harm.
    EXPECT_EQ(eingang.filter(QStringLiteral("Rechnung_%1.pdf").arg(s_weg.rechnung)).size(), 1)
        << eingang.join(QLatin1Char(' ')).toStdString();
}

// --- the invoice mailed to the customer: a dispatch order sent from the outbox ------------

TEST_F(HaendeWeg, Schritt11_RechnungPerMail)
{
    ASSERT_GT(s_weg.rechnung, 0) << "die Rechnung des Weges fehlt";
    // The mail server of this step is a peer inside the test itself. It has to exist before the
    // account is updated, as its port is known only then, and the account before the program
    // starts. It lives until the end of the step and so also receives the mail.
    SmtpPeerEinstellungen smtp;
    smtp.starttls = true;
    SmtpPeer peer(smtp);
    // the invoice account on the firm's mail server
    ausfuehren(QStringLiteral("update SYSTEM_EMAIL set EMAIL_SMTP = 'localhost', EMAIL_SMTP_PORT = %1 "
                              "where EMAIL_KONTONAME = 'Rechnungsversand'")
                   .arg(peer.port()));
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr) << texte().toStdString();
    eingeben(rechnung->edt_RechNr, QString::number(s_weg.rechnung));
    ASSERT_EQ(rechnung->Rechnungsnummer(), s_weg.rechnung) << texte().toStdString();
    // the address on the page "Kopfdaten", "Rechnung per E-Mail" on its page
    reiterKlicken(rechnung->pgc_Details, QStringLiteral("Kopfdaten"));
    // The head's fields are found by the name of their column; value() gives a null pointer for a
    // name that is not there.
    QLineEdit* adresse = rechnung->Kopffelder.value(QStringLiteral("RECHNUNG_EMAIL_ADRESSE"));
    ASSERT_NE(adresse, nullptr);
    hinrollen(adresse);
    eingeben(adresse, QStringLiteral("einkauf@alpha-maschinenbau.de"));
    reiterKlicken(rechnung->pgc_Details, QStringLiteral("E-Mail-Versand"));
    hinrollen(rechnung->chk_RechnungEmail);
    // on its box
    klicken(rechnung->chk_RechnungEmail, QPoint(8, rechnung->chk_RechnungEmail->height() / 2));
    EXPECT_EQ(text(QStringLiteral("select RECHNUNG_EMAIL || ' ' || RECHNUNG_EMAIL_ADRESSE from RECHKOPF where RECHNR = %1")
                       .arg(s_weg.rechnung)),
              QStringLiteral("J einkauf@alpha-maschinenbau.de"))
        << texte().toStdString();

    // "Drucken" makes the mail: the document made, the dispatch order saved
    m_dialog = [](mv::vcl::Form& d) {
        auto* m = qobject_cast<TFRechnung_EMailVersand*>(&d);
        if (!m) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
        // the document is made from the dialog's timer, or by "Dokument erzeugen"
        static_cast<void>(QTest::qWaitFor([m] { return m->PdfErzeugt() || !m->tmr_Pdf->isActive(); }, 30000));
        // The wait before this ends when the document is there or the timer has stopped, and
        // running out of time is not yet a failure. The button is the second way; only the wait
        // after it decides.
        if (!m->PdfErzeugt()) {
            hinrollen(m->btn_DokumentErzeugen);
            klicken(m->btn_DokumentErzeugen);
        }
        EXPECT_TRUE(QTest::qWaitFor([m] { return m->PdfErzeugt(); }, 30000)) << m->lbl_Erzeuge->text().toStdString();
        // The recipient must be the address typed into the invoice's head, which the dialog has
        // taken over by itself.
        EXPECT_EQ(m->ed_Empfaenger->text(), QStringLiteral("einkauf@alpha-maschinenbau.de"));
        hinrollen(m->btn_Speichern);
        klicken(m->btn_Speichern);
    };
    hinrollen(rechnung->btn_Drucken);
    klicken(rechnung->btn_Drucken);
    m_dialog = nullptr;
    const QString ticket =
        text(QStringLiteral("select EMAIL_NUMMER from MAILVERSAND where BELEGNUMMER = %1").arg(s_weg.rechnung));
    // The number begins with a fixed mark and identifies this one dispatch order. It is used below
    // to find the row in the outbox and to read its status.
    ASSERT_TRUE(ticket.startsWith(QStringLiteral("{MV_"))) << texte().toStdString();

    // "E-Mail-Rechnungsversand": the mail chosen and sent
    menue({QStringLiteral("E-Mail"), QStringLiteral("E-Mail-Rechnungsversand")});
    auto* aus = fenster<TFPostausgang>();
    ASSERT_NE(aus, nullptr) << texte().toStdString();
    // the local server's own certificate is trusted by the dispatch
    QList<T_dataPostausgang*> versand = aus->findChildren<T_dataPostausgang*>();
    // The dispatch may run over a data object of the window or over the shared one, so both get
    // the certificate. That has to happen after the window is open and before the sending starts,
    // or the encrypted connection to the peer would be refused.
    versand << _dataPostausgang();
    for (T_dataPostausgang* post : versand)
        post->Zertifikate = {testZertifikat().zertifikat};
    const int zeile = zeileMit(aus->grd_Liste, QStringLiteral("EMAIL_NUMMER"), ticket);
    ASSERT_GE(zeile, 0) << texte().toStdString();
    // The click chooses this mail in the list before the dispatch is started.
    zelleKlicken(aus->grd_Liste, zeile, QStringLiteral("EMAIL_NUMMER"));
    hinrollen(aus->btn_EMailVersandStarten);
    klicken(aus->btn_EMailVersandStarten);
    // The mail must have arrived by the time the click returns, and only once. It is an ASSERT
    // because first() on the next line needs an entry.
    ASSERT_EQ(peer.nachrichten().size(), 1) << texte().toStdString();
    const QByteArray mail = peer.nachrichten().first();
    EXPECT_TRUE(mail.contains("einkauf@alpha-maschinenbau.de"));
    // The attachment is recognised by its file name in the raw mail. Only the first 2000 bytes are
    // shown on a failure, as the encoded document would flood the output.
    EXPECT_TRUE(mail.contains(QStringLiteral("Rechnung_%1.pdf").arg(s_weg.rechnung).toUtf8())) << mail.left(2000).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select STATUS from MAILVERSAND where EMAIL_NUMMER = '%1'").arg(ticket)).toInt(), 20);
}

// --- the invoice found again in the archive by its number ----------------------------------

TEST_F(HaendeWeg, Schritt12_Archivrecherche)
{
    ASSERT_GT(s_weg.rechnung, 0) << "die Rechnung des Weges fehlt";
    // the archive service files what waits in its inbox
    QProcess dienst;
    // The service is a program of its own beside the test program and gets the same ini file, so
    // it works on the same installation. It runs to its end before the program is started, so the
    // invoice is already filed when it is searched for.
    dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst"),
                 {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
    // False also when the service could not be started at all, not only when it takes longer than
    // a minute.
    ASSERT_TRUE(dienst.waitForFinished(60000));
    ASSERT_EQ(dienst.exitCode(), 0) << dienst.readAllStandardError().toStdString();
    starten();
    menue({QStringLiteral("DMS"), QStringLiteral("Recherche / Export")});
    auto* recherche = fenster<TFDMS_Recherche>();
    ASSERT_NE(recherche, nullptr) << texte().toStdString();
    eingeben(recherche->ed_Suche, QString::number(s_weg.rechnung));
    QStringList treffer;
    for (int i = 0; i < recherche->lv_Treffer->topLevelItemCount(); ++i)
        treffer << recherche->lv_Treffer->topLevelItem(i)->text(0);
    // Other documents may match the number too, so the file name has to be among the hits and need
    // not be the only one.
    EXPECT_TRUE(treffer.contains(QStringLiteral("Rechnung_%1.pdf").arg(s_weg.rechnung)))
        << treffer.join(QLatin1Char(' ')).toStdString() << texte().toStdString();
}

// --- the payment of the gross amount, the discount taken ------------------------------

TEST_F(HaendeWeg, Schritt13_Zahlung)
{
    ASSERT_GT(s_weg.rechnung, 0) << "die Rechnung des Weges fehlt";
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr) << texte().toStdString();
    eingeben(rechnung->edt_RechNr, QString::number(s_weg.rechnung));
    ASSERT_EQ(rechnung->Rechnungsnummer(), s_weg.rechnung) << texte().toStdString();
    hinrollen(rechnung->btn_Zahlung);
    klicken(rechnung->btn_Zahlung);
    auto* zahlung = fenster<TFZahlung>();
    ASSERT_NE(zahlung, nullptr) << texte().toStdString();
    // ALPHA pays within 14 days with 2 % discount
    const double skonto = std::round(s_weg.brutto * 2) / 100;
    // Formats an amount the way the window and its question show it, so that texts can be compared
    // with texts.
    const auto betrag = [](double v) { return mv::text::formatFloat(QStringLiteral("#,##0.00"), v); };
    // The discount is rounded to whole cents: 583.10 x 2 = 1166.2, rounded to 1166, is 11.66. The
    // window must therefore propose 583.10 - 11.66 = 571.44.
    EXPECT_EQ(zahlung->tZahlungsbetrag->text(), betrag(s_weg.brutto - skonto));
    // Earlier boxes are forgotten, so that the question looked for below can only come from this
    // booking.
    m_boxen.clear();
    hinrollen(zahlung->BtVerbuchen);
    klicken(zahlung->BtVerbuchen);
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Soll der Restbetrag von ") + betrag(skonto))) << texte().toStdString();
    // Payment and discount together must cover the whole invoice: 571.44 + 11.66 = 583.10. Only
    // then may it count as settled, which the next check reads.
    EXPECT_NEAR(zahl(QStringLiteral("select sum(ZAHLBETRAG + SKONTOBETRAG) from ZAHLUNG where RECHNR = %1")
                         .arg(s_weg.rechnung)),
                s_weg.brutto, 0.005)
        << texte().toStdString();
    EXPECT_EQ(text(QStringLiteral("select ERLEDIGT from RECHKOPF where RECHNR = %1").arg(s_weg.rechnung)),
              QStringLiteral("J"));
}

// --- the invoice exported to the accounting -----------------------------------------------

TEST_F(HaendeWeg, Schritt14_Export)
{
    ASSERT_GT(s_weg.rechnung, 0) << "die Rechnung des Weges fehlt";
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnungen an Fibu")});
    auto* fibu = fenster<TFRechUebersicht>();
    ASSERT_NE(fibu, nullptr) << texte().toStdString();
    // The range begins yesterday, so that an invoice made shortly before midnight is still listed
    // when this step runs after it.
    eingeben(fibu->edDatumVon, QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    eingeben(fibu->edDatumBis, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    hinrollen(fibu->btn_Aktualisieren);
    klicken(fibu->btn_Aktualisieren);
    const int zeile = zeileMit(fibu->grd_Liste, QStringLiteral("RECHNR"), QString::number(s_weg.rechnung));
    ASSERT_GE(zeile, 0) << texte().toStdString();
    zelleKlicken(fibu->grd_Liste, zeile, QStringLiteral("RECHNR"));
    // The export takes the marked rows. An ASSERT here keeps invoices other than the road's from
    // being exported along with it.
    ASSERT_EQ(fibu->Markierte(), QStringList{QString::number(s_weg.rechnung)});
    m_dialog = [](mv::vcl::Form& d) {
        // If this dialog comes up before the export, its own button carries on with it; cancelled,
        // the invoice would stay without its export mark.
        if (auto* f = qobject_cast<TFRechnungFibuFehler*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
            klicken(f->btnExportieren);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    hinrollen(fibu->AdvGlowBtn_Export);
    klicken(fibu->AdvGlowBtn_Export);
    m_dialog = nullptr;
    EXPECT_EQ(text(QStringLiteral("select EXPORTIERT from RECHKOPF where RECHNR = %1").arg(s_weg.rechnung)),
              QStringLiteral("J"))
        << texte().toStdString();
    // the batch books the gross amount on the revenue account of 19 % VAT
    QString zeileImStapel;
    // Neither the name nor the folder of the batch is assumed: all CSV files below the
    // installation's folder are read, and the last line that contains the invoice number is kept.
    for (QDirIterator it(m_ordner, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile datei(it.next());
        // A file that cannot be opened is passed over. If no line is found in the others, the text
        // stays empty and both checks below fail.
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        // Latin-1 turns each byte into one character and so cannot fail on umlauts; what is looked
        // for here is plain digits and semicolons.
        for (const QString& z : QString::fromLatin1(datei.readAll()).split(QLatin1Char('\n')))
            if (z.contains(QString::number(s_weg.rechnung)))
                zeileImStapel = z;
    }
    // The amount is the first field of the line. The semicolon belongs to the check, so that it
    // covers the whole field and not just the beginning of a longer one.
    EXPECT_TRUE(zeileImStapel.startsWith(QStringLiteral("583,10;"))) << zeileImStapel.toStdString();
    EXPECT_TRUE(zeileImStapel.contains(QStringLiteral(";8400;"))) << zeileImStapel.toStdString();
}

// --- the customer complains: a complaint order, its complaint data, the 8D report -------

TEST_F(HaendeWeg, Schritt15_Reklamation)
{
    ASSERT_GT(s_weg.auftrag, 0) << "der Auftrag des Weges fehlt";
    starten();
    TFAuftrag* auftrag = auftragOeffnen();
    ASSERT_NE(auftrag, nullptr);
    // "Neu", the kind "Reklamationsauftrag", the frame's position chosen
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* art = qobject_cast<TFAuftragNeu*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(art));
            // on the option's circle
            klicken(art->AdvOfficeRBtn_Reklamation, QPoint(8, art->AdvOfficeRBtn_Reklamation->height() / 2));
            // The click has to have changed the option before the dialog is confirmed, or an order
            // of the preset kind would be made.
            EXPECT_TRUE(art->AdvOfficeRBtn_Reklamation->isChecked());
            klicken(art->btn_Uebernehmen);
            return;
        }
        if (auto* p = qobject_cast<TFReklAufpos*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
            // the order's only position comes ticked
            const int z = zeileMit(p->grdAufpos, QStringLiteral("ARTIKELNR"), kArtikel);
            // The tick is read from the grid's data, where the visible row must first be turned
            // into its record number. The test for z >= 0 stands in front, so a missing row never
            // becomes an index.
            const auto& link = p->grdAufpos->DataLink();
            EXPECT_TRUE(z >= 0 && link.Nodes[size_t(link.RecNoOfIndex(z))].Selected);
            klicken(p->btn_Uebernehmen);
            // A dialog still open after its button was clicked is cancelled, so that the step goes
            // on to its checks.
            if (p->isVisible())
                d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    m_boxen.answer(mv::vcl::mrYes);  // "Möchten Sie für diesen Auftrag einen Reklamationsauftrag erzeugen?"
    hinrollen(auftrag->btn_new1);
    klicken(auftrag->btn_new1);
    m_dialog = nullptr;
    // The complaint order refers back to the order it came from, and that reference is how it is
    // found.
    const int rekl = wert(QStringLiteral("select max(AUFTRAGNR) from AUFSTAMM where REKLAMATION_VON_AUFTRAGNR = %1")
                              .arg(s_weg.auftrag))
                         .toInt();
    ASSERT_GT(rekl, 0) << texte().toStdString();
    // The open window must have changed over to the new order, because everything below works in
    // this same window.
    ASSERT_EQ(auftrag->Auftragsnummer(), rekl) << texte().toStdString();

    // the title "Reklamation" of the position opens its complaint data
    mv::comp::TwowCustomDBGrid* g = auftrag->brAufpos;
    const int zeile = zeileMit(g, QStringLiteral("ARTIKELNR"), kArtikel);
    ASSERT_GE(zeile, 0);
    spalteZeigen(g, QStringLiteral("REKLVORHANDEN"));
    const QRect z = zelle(g, zeile, QStringLiteral("REKLVORHANDEN"));
    ASSERT_TRUE(z.isValid());
    // Two clicks: the first, on the cell, makes the frame's position the current one, the second
    // goes to the column's title. It takes the cell's x position and half the height of the title
    // band, so it meets the same column.
    klicken(g, z.center());
    klicken(g, QPoint(z.center().x(), g->TitleBandHeight() / 2));
    auto* rf = fenster<TFReklamation>();
    ASSERT_NE(rf, nullptr) << texte().toStdString();
    QComboBox* grund = rf->dbc_Reklamationsgrund;
    // Searched by part of the text, so that the entry may carry more than this word, such as a
    // number in front.
    const int oberflaeche = grund->findText(QStringLiteral("Oberflächenfehler"), Qt::MatchContains);
    ASSERT_GE(oberflaeche, 0);
    klicken(grund);
    // The reason is chosen by keys as a user would do it: from entry 1 to entry 3 takes two
    // presses. Without a choice the index is -1, and the counting then starts at the first entry.
    for (int i = std::max(grund->currentIndex(), 0); i < oberflaeche; ++i)
        taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    // Whether the counted key presses led to the right entry is decided here, before the complaint
    // goes on into the report.
    ASSERT_EQ(grund->currentIndex(), oberflaeche);
    klicken(rf->mem_Problem);
    tippen(QStringLiteral("Kratzer am Gestell"));
    klicken(rf->mem_Ursache);
    tippen(QStringLiteral("Schutzfolie beim Montieren gerissen"));
    hinrollen(rf->btn_QSMeldung);
    klicken(rf->btn_QSMeldung);
    // The complaint has to point to the original order and its first position, not to the
    // complaint order in which it was opened.
    EXPECT_EQ(text(QStringLiteral("select ORIGINALAUFTRAGNR || '/' || ORIGINALPOS from REKLAMATION where AUFTRAGNR = %1")
                       .arg(rekl)),
              QStringLiteral("%1/1").arg(s_weg.auftrag))
        << texte().toStdString();
    // The report belongs to the complaint order. Its number is read from the database and then
    // compared with the window, so the window is shown to hold the report just made.
    const int bericht = wert(QStringLiteral("select max(NUMMER) from QS_MELDUNG where NUMMER_AUFTRAG = %1").arg(rekl)).toInt();
    ASSERT_GT(bericht, 0) << texte().toStdString();
    auto* qs = fenster<TFQS_Bericht>();
    ASSERT_NE(qs, nullptr) << texte().toStdString();
    EXPECT_EQ(qs->Nummer(), bericht);
    hinrollen(qs->btn_Drucken);
    klicken(qs->btn_Drucken);
    const QString druck = letzterDruck();
    // Cause and reason were typed or chosen in the complaint window, not in the report; finding
    // them on the print shows that they were handed over.
    for (const QString& t : {QStringLiteral("8D-Report"), QStringLiteral("(%1)").arg(bericht),
                             QStringLiteral("Schutzfolie beim Montieren gerissen"), QStringLiteral("Oberflächenfehler")})
        EXPECT_TRUE(druck.contains(t)) << t.toStdString() << " fehlt in\n" << druck.toStdString();
}

// --- the post-calculation of the production order: the booked time and material --------

TEST_F(HaendeWeg, Schritt16_Nachkalkulation)
{
    ASSERT_GT(s_weg.fertigung, 0) << "der Fertigungsauftrag des Weges fehlt";
    starten();
    TFLagerAuf* fertigung = fertigungOeffnen();
    ASSERT_NE(fertigung, nullptr);
    // item(0, 0) is used without a check on the next line, so there has to be a row. The click
    // makes the position current before its post-calculation is asked for.
    ASSERT_GT(fertigung->brAufpos->rowCount(), 0);
    klicken(fertigung->brAufpos->viewport(),
            fertigung->brAufpos->visualItemRect(fertigung->brAufpos->item(0, 0)).center());
    hinrollen(fertigung->btnNachkalkulation);
    klicken(fertigung->btnNachkalkulation);
    auto* nk = fenster<TFNKFertAuf>();
    ASSERT_NE(nk, nullptr) << texte().toStdString();
    // the row of the production order: the booked costs of time and material
    QTableWidget* auftraege = nk->wowGridAuftrag;
    int zeile = -1;
    // The table may hold several orders, so the road's is found by its number; the costs are then
    // read from that row only.
    for (int r = 0; r < auftraege->rowCount(); ++r)
        if (auftraege->item(r, TFNKFertAuf::sp_AuftragNr)->text() == QString::number(s_weg.fertigung))
            zeile = r;
    ASSERT_GE(zeile, 0) << texte().toStdString();
    EXPECT_EQ(auftraege->item(zeile, TFNKFertAuf::sp_TeileNr)->text(), kArtikel);
    const double fertigungskosten =
        zahl(QStringLiteral("select sum(FERTIGKOST + RUESTKOST) from ZEIT where TEILEID = %1").arg(s_weg.teil));
    // the value of what was taken out for it
    const double materialkosten = zahl(QStringLiteral("select sum(WERT) from LAGERBEW where BELEGART = 'F' and "
                                                      "BELEGNR = %1 and MENGE < 0")
                                           .arg(s_weg.fertigung));
    // Without bookings both sums would read as 0, and comparing 0 with an empty window would prove
    // nothing. The material query takes only quantities below 0, which leaves out the finished
    // frames put into stock under the same number.
    EXPECT_GT(fertigungskosten, 0);
    EXPECT_GT(materialkosten, 0);
    // Compared through the number stored in the cell and not through its formatted text. Half a
    // cent of tolerance covers the rounding of the sums.
    EXPECT_NEAR(auftraege->item(zeile, TFNKFertAuf::sp_FertIst)->data(Qt::UserRole).toDouble(), fertigungskosten, 0.005);
    EXPECT_NEAR(auftraege->item(zeile, TFNKFertAuf::sp_MatIst)->data(Qt::UserRole).toDouble(), materialkosten, 0.005);
    // The row is scrolled into view first, because its rectangle is read right after and the click
    // needs a visible spot.
    auftraege->scrollToItem(auftraege->item(zeile, TFNKFertAuf::sp_AuftragNr));
    klicken(auftraege->viewport(), auftraege->visualItemRect(auftraege->item(zeile, TFNKFertAuf::sp_AuftragNr)).center());

    // Turns the first columns of each row into a text joined by "|". A cell without an item gives
    // an empty part, so the columns after it keep their place.
    const auto zeilen = [](QTableWidget* t, int spalten) {
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < spalten; ++c)
                z << (t->item(r, c) ? t->item(r, c)->text() : QString());
            l << z.join(QLatin1Char('|'));
        }
        return l;
    };
    // the page "Fertigung": the 90 minutes booked at the mounting
    reiterKlicken(nk->aopgr_NKFertAuf, QStringLiteral("Fertigung"));
    const QStringList zeit = zeilen(nk->wowGridKostZeit, 5);
    // One row only: a second would mean time booked on another work centre or twice. The two
    // checks after it take the row's beginning as the centre and its fifth column as the minutes.
    ASSERT_EQ(zeit.size(), 1) << zeit.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zeit.first().startsWith(QStringLiteral("400|"))) << zeit.first().toStdString();
    EXPECT_TRUE(zeit.first().endsWith(QStringLiteral("|90,00"))) << zeit.first().toStdString();
    // the page "Material / Teile": the holders and screws taken for it
    reiterKlicken(nk->aopgr_NKFertAuf, QStringLiteral("Material / Teile"));
    // The quantities are negative because the parts left the stock. Comparing the whole list also
    // fixes the order of the rows and shows that nothing else was used.
    EXPECT_EQ(zeilen(nk->wowGridMaterial, 2),
              (QStringList{QStringLiteral("HALTER-BG|-4,00"), QStringLiteral("SCHRAUBE-M8|-16,00")}));
}

} // namespace
