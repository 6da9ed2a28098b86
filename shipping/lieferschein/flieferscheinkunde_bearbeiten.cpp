// The delivery-note window's editing: the head's customer, delivery
// address, texts and terms, the positions (free articles, quantities,
// invoiced flag, renumbering) and the shipping costs. The rules are the
// delivery-note service's; the window asks, shows and reloads.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/kopftextwahl.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/seriennummern.h"
#include "core/schnittstellen/zeiterfassung.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "articles/daten/dataartikel.h"
#include "shipping/arbeitsgaenge/uebernahmezeigen.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/lieferschein/sortierdialog.h"
#include "shipping/paletten/fpalettenauswahl.h"
#include "shipping/paletten/fpalettenlskunde.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;
using fensterbau::benannt;

namespace {

// columns of the position grid
enum Spalte { SpPos, SpAuftrag, SpAuftragPos, SpArtikel, SpBezeichnung, SpMenge, SpBerechnet };

// the label of the shipping costs' problem reports
const QString kVersandkostenRoutine = QStringLiteral("TFLieferschein_Kunde._Versandkosten_bearbeiten()");

// Shown by positionGeaendert after a single position was set to "J" and the service reported more
// than 0. Setting "N" and the command for all positions do not show it.
const QString kBerechnetHinweis = QStringLiteral(
    "Achtung\r\nDas Ändern des Berechnet-Kennzeichens hat keine Auswirkung auf das \r\nBerechnet-Kennzeichen in der "
    "dazugehörigen Auftragsposition!\r\n\r\nDas Berechnet-Kennzeichen für die Auftragsposition kann im "
    "Auftragsformular (rechte Maustaste) oder \r\ndurch die Erstellung/Löschung von Rechnungpositionen verändert "
    "werden.");

// Fills a lookup box from a query that must deliver the columns NUMMER and BEZEICHNUNG. The text
// is what the user sees, the number is kept as the entry's data and is what gets saved. A read
// error is reported and leaves the box with the entries read so far.
void nachschlagenFuellen(QComboBox* box, const QString& sql)
{
    box->clear();
    // The blank entry comes first and carries 0. A head without a shipping kind or delivery term
    // therefore finds it by its data, and kopfAnzeigen can fall back to index 0.
    box->addItem(QString(), 0);
    if (!_dataGlobal)
        return;
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        auto q = abfrage(&ta, sql);
        q->open();
        for (; !q->eof(); q->next())
            box->addItem(q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                         q->fieldByName(QStringLiteral("NUMMER")).asInteger());
        q->close();
        // The commit belongs after the close: the query runs inside this transaction, and the rows
        // are already copied into the box.
        w.festschreiben();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFLieferschein_Kunde.FormCreate()"),
                                    QStringLiteral("Problem beim Laden der Versandarten und Lieferbedingungen."),
                                    fehlerText(e), &e);
    }
}

} // namespace

// Builds the editing controls and the pages and wires them up. grd_Positionen must exist before
// the call, because it is moved onto the first page and connected here. The handlers only start
// the window's methods, which check the note and its lock themselves where shortcuts can reach
// them.
void TFLieferschein_Kunde::bearbeitungAufbauen(QVBoxLayout* haupt)
{
    // customer and delivery address
    auto* kunde = new QHBoxLayout;
    edKundenNr = benannt(new QLineEdit(this), "edKundenNr");
    // The limit holds for typed text and for text set by code alike.
    edKundenNr->setMaxLength(5);
    btKundenListe = fensterbau::knopf(this, "btKundenListe", QStringLiteral("..."));
    btLieferadresse = fensterbau::knopf(this, "btLieferadresse", QStringLiteral("Lieferadresse"));
    btLieferadresseKunde =
        fensterbau::knopf(this, "btLieferadresseKunde", QStringLiteral("Lieferadresse = Kundenadresse"));
    btLieferadresseLoeschen =
        fensterbau::knopf(this, "btLieferadresseLoeschen", QStringLiteral("Lieferadresse löschen"));
    btLieferadresseKopieren =
        fensterbau::knopf(this, "btLieferadresseKopieren", QStringLiteral("Lieferadresse kopieren"));
    kunde->addWidget(new QLabel(QStringLiteral("Kunden-Nr."), this));
    kunde->addWidget(edKundenNr);
    kunde->addWidget(btKundenListe);
    btKundenstamm = fensterbau::knopf(this, "btKundenstamm", QStringLiteral("Kundenstamm"));
    kunde->addWidget(btKundenstamm);
    // Opens the customer stored in the head, not the text in the field, which may still be
    // unchecked input. A note without a customer opens nothing.
    connect(btKundenstamm, &QPushButton::clicked, this, [this] {
        const QString k = kundeDesKopfs();
        if (!k.isEmpty())
            _Kunde_Oeffnen_Text(k);
    });
    for (QPushButton* b : {btLieferadresse, btLieferadresseKunde, btLieferadresseLoeschen, btLieferadresseKopieren})
        kunde->addWidget(b);
    kunde->addStretch();
    haupt->addLayout(kunde);

    // terms and texts
    auto* bedingungen = new QHBoxLayout;
    cbVersandart = benannt(new QComboBox(this), "cbVersandart");
    cbLieferbed = benannt(new QComboBox(this), "cbLieferbed");
    btVorspann = fensterbau::knopf(this, "btVorspann", QStringLiteral("Vorspann"));
    btNachspann = fensterbau::knopf(this, "btNachspann", QStringLiteral("Nachspann"));
    bedingungen->addWidget(new QLabel(QStringLiteral("Versandart"), this));
    bedingungen->addWidget(cbVersandart, 1);
    bedingungen->addWidget(new QLabel(QStringLiteral("Lieferbedingung"), this));
    bedingungen->addWidget(cbLieferbed, 1);
    bedingungen->addWidget(btVorspann);
    bedingungen->addWidget(btNachspann);
    haupt->addLayout(bedingungen);

    // pages: positions and shipping costs
    pcSeiten = benannt(new QTabWidget(this), "pcSeiten");
    auto* seitePos = benannt(new QWidget(pcSeiten), "tsPositionen");
    auto* vp = new QVBoxLayout(seitePos);
    auto* posKnoepfe = new QHBoxLayout;
    BtArtikelHinzu = fensterbau::knopf(seitePos, "BtArtikelHinzu", QStringLiteral("Artikel hinzu (F9)"));
    BtGewicht = fensterbau::knopf(seitePos, "BtGewicht", QStringLiteral("Gewicht rechnen"));
    lbl_BerechnetErlaubt =
        benannt(new QLabel(QStringLiteral("<Berechnet-Setzen erlaubt>"), seitePos), "lbl_BerechnetErlaubt");
    // The label is a switch as well as a text: Berechnet_Erlaubt reads whether it is hidden or
    // disabled, and that answer goes to the service with each change of the invoiced flag.
    // Removing or hiding it for layout reasons would take the right away from everybody.
    lbl_BerechnetErlaubt->setToolTip(QStringLiteral(
        "Wenn dieser Schriftzug über die Sicherheitseinstellungen für einen Anwender (Gruppe) ausgeblendet wird, ist "
        "eine Änderung des Berechnet-Kennzeichens nicht erlaubt."));
    posKnoepfe->addWidget(BtArtikelHinzu);
    posKnoepfe->addWidget(BtGewicht);
    BtVersandpaletten =
        fensterbau::knopf(seitePos, "BtVersandpaletten", QStringLiteral("Versandpaletten hinzu [F11]"));
    posKnoepfe->addWidget(BtVersandpaletten);
    BtLagerdaten = fensterbau::knopf(seitePos, "BtLagerdaten", QStringLiteral("Lagerdaten"));
    BtSeriennummern = fensterbau::knopf(seitePos, "BtSeriennummern", QStringLiteral("Seriennummern"));
    posKnoepfe->addWidget(BtLagerdaten);
    posKnoepfe->addWidget(BtSeriennummern);
    connect(BtLagerdaten, &QPushButton::clicked, this, [this] { BtLagerdatenClick(); });
    connect(BtSeriennummern, &QPushButton::clicked, this, [this] { BtSeriennummernClick(); });
    posKnoepfe->addStretch();
    posKnoepfe->addWidget(lbl_BerechnetErlaubt);
    vp->addLayout(posKnoepfe);
    // The grid was created before the pages, so it has to change its parent before it joins this
    // page's layout.
    grd_Positionen->setParent(seitePos);
    vp->addWidget(grd_Positionen, 1);
    pcSeiten->addTab(seitePos, QStringLiteral("Positionen"));

    auto* seiteKosten = benannt(new QWidget(pcSeiten), "tsVersandkosten");
    auto* vk = new QVBoxLayout(seiteKosten);
    // The column order is fixed in three places: these titles, the value list in
    // versandkostenAnzeigen, and the tests for column 4, the value per unit, which is the editable
    // one. Column 0 also carries the row's record key.
    grd_Versandkosten = benannt(new QTableWidget(0, 6, seiteKosten), "grd_Versandkosten");
    grd_Versandkosten->setHorizontalHeaderLabels({QStringLiteral("Übernahme\nin Rechnung"), QStringLiteral("Menge"),
                                                  QStringLiteral("Artikelnummer *"), QStringLiteral("Artikelbezeichnung"),
                                                  QStringLiteral("Wert pro\nEinheit"), QStringLiteral("Anwender")});
    grd_Versandkosten->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Versandkosten->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grd_Versandkosten->horizontalHeader()->setStretchLastSection(true);
    grd_Versandkosten->setContextMenuPolicy(Qt::CustomContextMenu);
    vk->addWidget(grd_Versandkosten, 1);
    lbl_VersandkostenSumme = benannt(new QLabel(seiteKosten), "lbl_VersandkostenSumme");
    vk->addWidget(lbl_VersandkostenSumme);
    pcSeiten->addTab(seiteKosten, QStringLiteral("Versandkosten"));
    auto* seiteZeiten = benannt(new QWidget(pcSeiten), "tsZeitverbrauch");
    auto* vz = new QVBoxLayout(seiteZeiten);
    grd_Zeiten = benannt(new QTableWidget(0, 4, seiteZeiten), "grd_Zeiten");
    grd_Zeiten->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Datum"), QStringLiteral("Kostenstelle"),
                                           QStringLiteral("Fertigungs-\nzeit")});
    // The times are not edited in the grid. A double click or the menu opens the time recording
    // instead.
    grd_Zeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Zeiten->setContextMenuPolicy(Qt::CustomContextMenu);
    vz->addWidget(grd_Zeiten, 1);
    lbl_Versandkosten = benannt(new QLabel(seiteZeiten), "lbl_Versandkosten");
    vz->addWidget(lbl_Versandkosten);
    pcSeiten->addTab(seiteZeiten, QStringLiteral("Zeitverbrauch im Versand"));
    PopZeiten = benannt(new QMenu(this), "PopZeiten");
    PopZeiten->addAction(QStringLiteral("Zeiten neu eingeben"), this, [this] { _Zeiten_Erfassen(true); })
        ->setObjectName(QStringLiteral("miZeitenNeu"));
    PopZeiten->addAction(QStringLiteral("Zeiten bearbeiten"), this, [this] { _Zeiten_Erfassen(false); })
        ->setObjectName(QStringLiteral("miZeitenBearbeiten"));
    connect(grd_Zeiten, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopZeiten->popup(grd_Zeiten->viewport()->mapToGlobal(p)); });
    connect(grd_Zeiten, &QTableWidget::cellDoubleClicked, this, [this] { _Zeiten_Erfassen(false); });
    // The page stays an empty panel until _Paletten_Anzeigen builds the pallet view into it for
    // the first note shown.
    pnl_Paletten = benannt(new QWidget(pcSeiten), "pnl_Paletten");
    pcSeiten->addTab(pnl_Paletten, QStringLiteral("Paletten"));

    // the position grid's menu
    grd_Positionen->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grd_Positionen->setContextMenuPolicy(Qt::CustomContextMenu);
    PopPositionen = benannt(new QMenu(this), "PopPositionen");
    // Adds a menu entry whose action runs inside mv::vcl::guarded. The action is captured by value
    // because the parameter is gone by the time the entry is chosen. The object name matters
    // beyond this helper: the position menu looks entries up by it before opening.
    const auto eintrag = [this](QMenu* menue, const char* name, const QString& text, std::function<void()> aktion) {
        QAction* a = menue->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [aktion] { mv::vcl::guarded(aktion); });
        return a;
    };
    eintrag(PopPositionen, "miArtikelEinfuegen", QStringLiteral("Artikel vor akuteller Position einfügen"),
            [this] { _Artikel_Hinzufuegen(true); });
    eintrag(PopPositionen, "miPositionLoeschen", QStringLiteral("Position löschen"), [this] { BtPositionLoeschenClick(); });
    PopPositionen->addSeparator();
    eintrag(PopPositionen, "miAlleBerechnet", QStringLiteral("Alle Lieferscheinpositionen auf  'Berechnet' setzen"),
            [this] { _Alle_Positionen_Berechnet_Setzen(QStringLiteral("J")); });
    eintrag(PopPositionen, "miAlleNichtBerechnet",
            QStringLiteral("Alle Lieferscheinpositionen auf  'Nicht berechnet' setzen"),
            [this] { _Alle_Positionen_Berechnet_Setzen(QStringLiteral("N")); });
    PopPositionen->addSeparator();
    // The conditions run from left to right: an open note, then the question, then the service.
    // The grid is read again only when all three went through, so a "no" costs no database access.
    eintrag(PopPositionen, "miPositionsnummern", QStringLiteral("Positionsnummern neu vergeben"), [this] {
        if (m_nr > 0 && !m_gesperrt
            && mv::vcl::messageDlg(QStringLiteral("Sollen die Positionen fortlaufend nummeriert werden ?"),
                                   mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                   == mv::vcl::mrYes
            && _Ergebnis_Zeigen(_DataLieferscheinKunde()->_Positionen_Fortlaufend_Nummerieren(m_nr),
                                QStringLiteral("TFLieferschein_Kunde.Positionsnummernneuvergeben1Click()")))
            anzeigen();
    });
    PopPositionen->addSeparator();
    eintrag(PopPositionen, "miFremdsprache", QStringLiteral("Fremdsprachige Artikelbezeichnung zuweisen"),
            [this] { _Fremdsprache_Zuweisen(); });
    eintrag(PopPositionen, "miKundennummerFreigeben", QStringLiteral("Kundennummer zur Eingabe freigeben"),
            [this] { _Kundennummer_Freigeben(); });
    // A cancelled dialog delivers 0, which _PosNrUmSort ignores, so the result can be passed on
    // unchecked.
    eintrag(PopPositionen, "miPositionsnummernKriterien", QStringLiteral("Positionsnnummern nach Kriterien neu vergeben"),
            [this] { _PosNrUmSort(_Sortierung_Abfragen(this)); });
    // The entries are set anew each time the menu opens, since the lock and the positions may have
    // changed in between. On an open note without positions "miArtikelEinfuegen" alone stays
    // enabled, as it needs no existing row. On a locked note every entry is disabled.
    connect(grd_Positionen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const bool frei = m_nr > 0 && !m_gesperrt;
        for (QAction* a : PopPositionen->actions())
            if (!a->isSeparator())
                a->setEnabled(frei && (m_hatPositionen || a->objectName() == QLatin1String("miArtikelEinfuegen")));
        // shown only for a note with positions but without customer
        if (QAction* k = PopPositionen->findChild<QAction*>(QStringLiteral("miKundennummerFreigeben")))
            k->setVisible(frei && m_hatPositionen && kundeDesKopfs().isEmpty());
        PopPositionen->popup(grd_Positionen->viewport()->mapToGlobal(p));
    });

    // the shipping-cost grid's menu: only for a note with a customer
    PopVersandkosten = benannt(new QMenu(this), "PopVersandkosten");
    eintrag(PopVersandkosten, "miVersandkostenAktualisieren", QStringLiteral("Versandkosten aktualisieren"),
            [this] { _Versandkosten_bearbeiten(2, QString(), 0); });
    eintrag(PopVersandkosten, "miVersandkostenHinzu", QStringLiteral("Versandkosten hinzufügen"),
            [this] { _Versandkosten_bearbeiten(1, QString(), 0); });
    eintrag(PopVersandkosten, "miVersandkostenLoeschen", QStringLiteral("Versandkosten löschen"),
            [this] { _Versandkosten_bearbeiten(0, QString(), 0); });
    eintrag(PopVersandkosten, "miVorgabeVersandkosten",
            QStringLiteral("Vorgabe-Versandkosten ermitteln und eintragen"), [this] { _Vorgabe_Versandkosten(); });
    // The customer is read from the head at each opening. The lock state plays no part here, so
    // the entries are also enabled on a locked note that has a customer.
    connect(grd_Versandkosten, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const bool frei = m_nr > 0 && !kundeDesKopfs().isEmpty();
        for (QAction* a : PopVersandkosten->actions())
            a->setEnabled(frei);
        PopVersandkosten->popup(grd_Versandkosten->viewport()->mapToGlobal(p));
    });
    // Saves a value per unit typed into column 4. Filling the grid raises the same signal, so
    // m_fuellen has to be tested first: without it every refill would write each value back and
    // start another refill.
    connect(grd_Versandkosten, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (m_fuellen || c != 4 || !grd_Versandkosten->item(r, 0))
            return;
        double wert = 0;
        // Text that is not a number writes nothing. The refill below then puts the stored value
        // back into the cell, as it does after a refused change.
        if (mv::text::tryStrToFloat(grd_Versandkosten->item(r, c)->text(), wert))
            _Ergebnis_Zeigen(_DataLieferscheinKunde()->_Versandkosten_Wert_Setzen(
                                 grd_Versandkosten->item(r, 0)->data(Qt::UserRole).toInt(), wert),
                             kVersandkostenRoutine);
        versandkostenAnzeigen();
    });

    // Both boxes are filled before a note's head is shown, because kopfAnzeigen selects entries by
    // the numbers loaded here.
    nachschlagenFuellen(cbVersandart, QStringLiteral("select NUMMER, BEZEICHNUNG from VERSANDARTEN "
                                                     "order by upper(BEZEICHNUNG)"));
    nachschlagenFuellen(cbLieferbed, QStringLiteral("select NUMMER, BEZEICHNUNG from LIEFERBED order by BEZEICHNUNG"));

    connect(edKundenNr, &QLineEdit::editingFinished, this, [this] { mv::vcl::guarded([this] { edKundenNrExit(); }); });
    connect(btKundenListe, &QPushButton::clicked, this, [this] { btKundenListeClick(); });
    connect(btLieferadresse, &QPushButton::clicked, this, [this] { _Lieferadresse_Auswaehlen(); });
    connect(btLieferadresseKunde, &QPushButton::clicked, this, [this] { btLieferadresseKundeClick(); });
    connect(btLieferadresseLoeschen, &QPushButton::clicked, this, [this] { btLieferadresseLoeschenClick(); });
    connect(btLieferadresseKopieren, &QPushButton::clicked, this, [this] { btLieferadresseKopierenClick(); });
    connect(btVorspann, &QPushButton::clicked, this, [this] { _Get_VorspannListe(); });
    connect(btNachspann, &QPushButton::clicked, this, [this] { _Get_NachspannListe(); });
    connect(BtArtikelHinzu, &QPushButton::clicked, this, [this] { _Artikel_Hinzufuegen(false); });
    connect(BtGewicht, &QPushButton::clicked, this, [this] { _Gewicht_Aktualisieren(); });
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    // Shared by the key F11 and the button. A disabled button does not stop the shortcut, so the
    // note and the lock are tested here and not left to the button's state.
    const auto versandpaletten = [this] {
        if (m_nr <= 0 || m_gesperrt)
            return;
        // The customer must be stored in the head already. A number merely typed into the field
        // does not count, and the user is sent back to the field.
        const QString kunde = kundeDesKopfs();
        if (kunde.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Bitte tragen Sie einen Kunden ein,\r\num Versandpaletten hinzuzufügen."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            edKundenNr->setFocus();
            return;
        }
        _Versandpaletten_Hinzufuegen(kunde);
    };
    connect(f11, &QShortcut::activated, this, versandpaletten);
    connect(BtVersandpaletten, &QPushButton::clicked, this, versandpaletten);
    // The grid owns this shortcut, so it works while the positions page is showing and not from
    // the other pages.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), grd_Positionen);
    connect(f3, &QShortcut::activated, this, [this] { _Bezeichnung_Umschalten(); });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // The key bypasses the enabled state of BtArtikelHinzu. _Artikel_Hinzufuegen therefore tests
    // the note and the lock again.
    connect(f9, &QShortcut::activated, this, [this] { _Artikel_Hinzufuegen(false); });
    // Saves the terms after a choice. Both numbers are always sent together, so changing one box
    // also writes what the other one shows. The parameter tells which box was used, because only
    // the shipping kind can bring shipping costs with it.
    const auto bedingungGewaehlt = [this](bool versandart) {
        if (m_fuellen || m_nr <= 0)
            return;
        _Ergebnis_Zeigen(_DataLieferscheinKunde()->_Bedingungen_Setzen(m_nr, cbVersandart->currentData().toInt(),
                                                                       cbLieferbed->currentData().toInt()),
                         QStringLiteral("TFLieferschein_Kunde.ibLiefkopfKUNDENRValidate()"));
        // a shipping kind with a price article charges it
        if (versandart && cbVersandart->currentData().toInt() != 0) {
            _Ergebnis_Zeigen(
                _Mit_Rueckfrage([&](bool ja) { return _DataLieferscheinKunde()->_Versandart_Versandkosten(m_nr, ja); },
                                kVersandkostenRoutine),
                kVersandkostenRoutine);
        }
        // The costs are read again after either box, so the page shows what the service stored,
        // including rows added for the shipping kind.
        versandkostenAnzeigen();
    };
    // The signal activated comes from a choice by the user and not from setCurrentIndex, so
    // showing a note saves nothing. It also comes when the same entry is chosen again, which then
    // runs the shipping-cost step once more.
    connect(cbVersandart, &QComboBox::activated, this, [bedingungGewaehlt](int) { bedingungGewaehlt(true); });
    connect(cbLieferbed, &QComboBox::activated, this, [bedingungGewaehlt](int) { bedingungGewaehlt(false); });
    connect(grd_Positionen, &QTableWidget::cellChanged, this, [this](int r, int c) { positionGeaendert(r, c); });
    // titles marked "*" open the order, the order position or the article of the current row
    connect(grd_Positionen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // A click on a title does not select a row, so the target is the row that was current
        // before. Without one nothing opens.
        const int r = grd_Positionen->currentRow();
        if (r < 0 || !grd_Positionen->item(r, spalte))
            return;
        // A position without an order number gives 0 here, which closes both order branches.
        // Example: with order 1200 and order position 3, the order-position title opens TFAuftrag
        // with the key 1200 and 3, and the order title opens order 1200. With an empty order cell
        // only the article title opens something.
        const int auftrag = grd_Positionen->item(r, SpAuftrag)->text().toInt();
        if (spalte == SpAuftragPos && auftrag > 0) {
            // the order with the position as the key's second part
            _Formular_Oeffnen(QStringLiteral("TFAuftrag"), false, nullptr,
                              TFormularSchluessel(QString::number(auftrag),
                                                  grd_Positionen->item(r, SpAuftragPos)->text().trimmed()));
        } else if (spalte == SpAuftrag && auftrag > 0) {
            _Auftrag_Oeffnen(auftrag);
        } else if (spalte == SpArtikel && !grd_Positionen->item(r, SpArtikel)->text().trimmed().isEmpty()) {
            _Artikel_Oeffnen(grd_Positionen->item(r, SpArtikel)->text().trimmed(), -1, -1);
        }
    });
}

// Reads the customer from the database at each call instead of trusting edKundenNr, which may hold
// input that was refused or not yet checked. The result is empty without a note, without a
// customer and after a failed read, which is reported. Callers treat all three as "no customer".
QString TFLieferschein_Kunde::kundeDesKopfs() const
{
    if (m_nr <= 0 || !_dataGlobal)
        return QString();
    const TErgebnis<QVariant> kunde = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"), QString(), {{QStringLiteral("NR"), m_nr}});
    _Ergebnis_Zeigen(kunde);
    return kunde.wertOder(QString()).toString().trimmed();
}

// Shows the head's values and derives from the state which controls may be used. m_nr, m_gesperrt
// and m_hatPositionen must be up to date before the call. It also refreshes the pages for pallets,
// times and shipping costs, so these follow the note on display.
void TFLieferschein_Kunde::kopfAnzeigen(const QVariantMap& kopf)
{
    m_fuellen = true;
    edKundenNr->setText(kopf.value(QStringLiteral("KUNDENR")).toString().trimmed());
    const auto waehlen = [](QComboBox* box, const QVariant& nr) {
        // A number that is missing from the box, or a null that becomes 0, selects the blank
        // entry. That is display only: the head keeps its number until the user makes a choice in
        // one of the two boxes.
        const int i = box->findData(nr.toInt());
        box->setCurrentIndex(i < 0 ? 0 : i);
    };
    waehlen(cbVersandart, kopf.value(QStringLiteral("VERSANDARTNR")));
    waehlen(cbLieferbed, kopf.value(QStringLiteral("LIEFERBEDNR")));
    // Released before the calls below, since versandkostenAnzeigen sets and clears the same flag.
    // It is a plain bool and not a counter, so nested use would end the protection early.
    m_fuellen = false;
    const bool offen = m_nr > 0 && !m_gesperrt;
    // customer and delivery address are fixed once the note has positions
    for (QWidget* w : {static_cast<QWidget*>(edKundenNr), static_cast<QWidget*>(btKundenListe),
                       static_cast<QWidget*>(btLieferadresse), static_cast<QWidget*>(btLieferadresseKunde),
                       static_cast<QWidget*>(btLieferadresseLoeschen)})
        w->setEnabled(offen && !m_hatPositionen);
    for (QWidget* w : {static_cast<QWidget*>(cbVersandart), static_cast<QWidget*>(cbLieferbed),
                       static_cast<QWidget*>(btVorspann), static_cast<QWidget*>(btNachspann),
                       static_cast<QWidget*>(BtArtikelHinzu), static_cast<QWidget*>(BtGewicht),
                       static_cast<QWidget*>(BtVersandpaletten)})
        w->setEnabled(offen);
    // Copying reads the head and changes nothing, so it stays available on a locked note.
    btLieferadresseKopieren->setEnabled(m_nr > 0);
    _Paletten_Anzeigen();
    _Zeitverbrauch_Anzeigen();
    grd_Positionen->setEditTriggers(offen ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    versandkostenAnzeigen();
}

// Rebuilds the shipping-cost grid and its total from the database. Nearly every step that touches
// costs ends here, so refused or invalid input disappears from the grid. Without a note the grid
// and the total are left empty.
void TFLieferschein_Kunde::versandkostenAnzeigen()
{
    // From here to the end cellChanged is ignored, both for setItem and for the later setData. On
    // return the flag is false whatever it was before, so a caller that fills something itself
    // must set it again.
    m_fuellen = true;
    grd_Versandkosten->setRowCount(0);
    lbl_VersandkostenSumme->clear();
    if (m_nr > 0 && _dataGlobal) {
        try {
            mv::db::Transaction ta;
            ta.setParams(rcParameter());
            TransaktionsWaechter w(gebunden(&ta));
            // The inner join leaves out a row whose article is not in ARTIKEL. The total further
            // down comes from the service and not from the rows shown.
            auto q = abfrage(&ta,
                             QStringLiteral("select V.NUMMER, V.MENGE, V.ARTIKELNR, V.VERSANDKOSTEN, V.GEPRUEFT, V.ANWENDER, "
                                            "A.ARTIKELBEZ from LIEFERSCHEIN_VERSANDKOSTEN V join ARTIKEL A on "
                                            "(A.ARTIKELNR = V.ARTIKELNR) where (V.LIEFERSCHEINNR = :iLieferscheinNr) "
                                            "order by V.VERSANDKOSTENPOS, V.NUMMER"),
                             {{QStringLiteral("iLieferscheinNr"), m_nr}});
            q->open();
            for (; !q->eof(); q->next()) {
                const int r = grd_Versandkosten->rowCount();
                grd_Versandkosten->insertRow(r);
                // The order must match the column titles. Index 4 is the value per unit, formatted
                // with two decimals, and the edit handler expects it there.
                const QStringList werte{q->fieldByName(QStringLiteral("GEPRUEFT")).asString(),
                                        QString::number(q->fieldByName(QStringLiteral("MENGE")).asDouble()),
                                        q->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                        q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString(),
                                        mv::text::formatFloat(QStringLiteral("0.00"), q->fieldByName(QStringLiteral("VERSANDKOSTEN")).asDouble()),
                                        q->fieldByName(QStringLiteral("ANWENDER")).asString()};
                for (int c = 0; c < werte.size(); ++c) {
                    auto* item = new QTableWidgetItem(werte.at(c));
                    // Every column but the value per unit loses its edit flag. This is the
                    // counterpart of the test for column 4 in the cellChanged handler.
                    if (c != 4)
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                    grd_Versandkosten->setItem(r, c, item);
                }
                // The record key NUMMER travels with column 0 as user data. Editing a value and
                // deleting a row both find their record through it, so it must be set for each
                // row.
                grd_Versandkosten->item(r, 0)->setData(Qt::UserRole, q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            }
            q->close();
            w.festschreiben();
        } catch (const std::exception& e) {
            _Fehlermeldung(kVersandkostenRoutine,
                                        QStringLiteral("Problem beim Anzeigen/Hinzufügen/Ändern von Versandkosten."),
                                        fehlerText(e), &e);
        }
        const TErgebnis<double> summe = _DataLieferscheinKunde()->_Versandkosten_Summe(m_nr);
        _Ergebnis_Zeigen(summe, kVersandkostenRoutine);
        // When the total could not be determined, the error has been reported and the label shows
        // 0.
        lbl_VersandkostenSumme->setText(QStringLiteral(" Summe zu berechnender Versandkosten: ")
                                        + mv::text::formatFloat(QStringLiteral("0.00"), summe.wertOder(0)));
    }
    m_fuellen = false;
}

// Writes one edited cell of the position grid through the service and then reads the note again.
// Quantity and invoiced flag are the two columns that are saved. m_fuellen keeps out the signals
// that come from filling the grid.
void TFLieferschein_Kunde::positionGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || m_nr <= 0 || !grd_Positionen->item(Zeile, SpPos))
        return;
    // The position cell holds two numbers: its text is the position number the user sees, its user
    // data is the record key. The service calls here need the record key, which does not change
    // when positions are renumbered.
    const int nummer = grd_Positionen->item(Zeile, SpPos)->data(Qt::UserRole).toInt();
    if (Spalte == SpMenge) {
        double menge = 0;
        // text that is no number is ignored
        if (mv::text::tryStrToFloat(grd_Positionen->item(Zeile, Spalte)->text(), menge))
            _Ergebnis_Zeigen(_DataLieferscheinKunde()->_Liefermenge_Aendern(nummer, menge),
                             QStringLiteral("TFLieferschein_Kunde.ibLiefposLMENGEChange()"));
    } else if (Spalte == SpBerechnet) {
        const QString kz = grd_Positionen->item(Zeile, Spalte)->checkState() == Qt::Checked ? QStringLiteral("J")
                                                                                            : QStringLiteral("N");
        // The right is handed over as a function, so the service can ask for it at the point where
        // it decides. In the test below, *r may be read only after _Ergebnis_Zeigen has returned
        // true, which the order of the conditions ensures.
        const TErgebnis<int> r =
            _DataLieferscheinKunde()->_Berechnet_Setzen(nummer, kz, [this] { return Berechnet_Erlaubt(); });
        // a position set invoiced: its order position keeps its own flag
        if (_Ergebnis_Zeigen(r, QStringLiteral("TFLieferschein_Kunde.ibLiefposBERECHNETChange()")) && *r > 0
            && kz == QLatin1String("J"))
            mv::vcl::messageDlg(kBerechnetHinweis, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    } else {
        // Changes in other columns are neither saved nor followed by a reload.
        return;
    }
    // the grid shows what the database holds, a refused change included
    kopfAktualisieren();
    // The reload comes after kopfAktualisieren so that the recalculated weight and invoiced flag
    // of the head are the ones displayed.
    anzeigen();
}

bool TFLieferschein_Kunde::Berechnet_Erlaubt() const
{
    // isHidden asks whether the label itself was hidden. isVisible would also be false while
    // another page is in front or the window is not shown, and would then refuse the right for no
    // reason.
    return !lbl_BerechnetErlaubt->isHidden() && lbl_BerechnetErlaubt->isEnabled();
}

// Passes the typed customer number to the service, puts the accepted or the stored number back
// into the field and reloads the note. It reads its input from edKundenNr, so a caller with a
// number of its own has to set the field first, as btKundenListeClick does.
void TFLieferschein_Kunde::edKundenNrExit()
{
    if (m_fuellen || m_nr <= 0 || m_gesperrt)
        return;
    bool gesperrt = false;
    // Kept now because the field is overwritten below, while the message about a delivery block
    // still needs the number that was typed.
    const QString eingabe = edKundenNr->text().trimmed();
    const QString routine = QStringLiteral("TFLieferschein_Kunde.ibLiefkopfKUNDENRValidate()");
    const TErgebnis<QString> r = _Mit_Rueckfrage(
        [&](bool ja) {
            // The field keeps its text until the service is finished, so a second run after the
            // user's answer sends the same number. The service reports a delivery block through
            // gesperrt, separately from its result.
            return _DataLieferscheinKunde()->_Kundennummer_Verlassen(m_nr, edKundenNr->text(), ja, &gesperrt);
        },
        routine);
    // refused or declined: the head keeps its customer
    const QString kunde = _Ergebnis_Zeigen(r, routine) ? *r : kundeDesKopfs();
    m_fuellen = true;
    edKundenNr->setText(kunde);
    m_fuellen = false;
    // The reload must come before the block is handled: kopfAnzeigen enables BtArtikelHinzu for
    // every open note and would undo the disabling below.
    anzeigen();
    if (gesperrt) {
        // a customer with a delivery block: told, and no positions can be added
        _Ergebnis_Zeigen(T_dataGlobal::_Kunde_Sperre_Meldung(eingabe.toInt(), 1), routine);
        BtAuftragNr->setEnabled(false);
        BtArtikelHinzu->setEnabled(false);
    }
}

// Puts the picked number into the field and lets edKundenNrExit apply its rule, so a picked and a
// typed customer are treated alike. A cancelled pick delivers a default value without a customer
// number and ends here.
void TFLieferschein_Kunde::btKundenListeClick()
{
    const int nr = _Kunde_Waehlen().value_or(TKundeGewaehlt{}).KundenNr;
    if (nr <= 0)
        return;
    edKundenNr->setText(QString::number(nr));
    edKundenNrExit();
    BtSuchenClick();
}

// Lets the user pick one of the customer's delivery addresses and has the service copy it into the
// head. True needs both a successful call and a true answer from the service. Every earlier exit
// returns false and leaves the note as it was.
bool TFLieferschein_Kunde::_Lieferadresse_Auswaehlen()
{
    if (m_nr <= 0 || m_gesperrt)
        return false;
    const QString klasse = QStringLiteral("TFKdLadLst");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return false;
    // the customer's delivery addresses
    const TAuswahl a = _Formular_Auswaehlen(klasse, this, TFormularSchluessel(kundeDesKopfs()));
    // ok stays false unless a choice was made and its number could be read. "17" leads on with 17,
    // while a cancelled list, an empty number, text or "0" end without a change.
    bool ok = false;
    const int adresse = a.Gewaehlt ? a.Nummer.trimmed().toInt(&ok) : 0;
    if (!ok || adresse == 0)
        return false;
    const TErgebnis<bool> r = _DataLieferscheinKunde()->_Lieferadresse_Uebernehmen(m_nr, adresse);
    const bool genommen = _Ergebnis_Zeigen(r, QStringLiteral("TFLieferschein_Kunde._Lieferadresse_Uebernehmen()")) && *r;
    // Read again even after a refusal, so the window shows the stored address either way.
    anzeigen();
    return genommen;
}

void TFLieferschein_Kunde::btLieferadresseKundeClick()
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    const QString routine = QStringLiteral("TFLieferschein_Kunde._Lieferadresse_Ist_Kundenadresse()");
    // The answer to a question from the service comes back as ja. The call is wrapped so that
    // _Mit_Rueckfrage can run it with that answer.
    const auto kundenadresse = [this](bool ja) {
        return _DataLieferscheinKunde()->_Lieferadresse_Ist_Kundenadresse(m_nr, ja);
    };
    if (_Ergebnis_Zeigen(_Mit_Rueckfrage(kundenadresse, routine), routine))
        anzeigen();
}

void TFLieferschein_Kunde::btLieferadresseLoeschenClick()
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    const QString routine = QStringLiteral("TFLieferschein_Kunde._Lieferadresse_Loeschen()");
    const auto loeschen = [this](bool ja) { return _DataLieferscheinKunde()->_Lieferadresse_Loeschen(m_nr, ja); };
    if (_Ergebnis_Zeigen(_Mit_Rueckfrage(loeschen, routine), routine))
        anzeigen();
}

// Puts name, description, street and town on the clipboard, one per line. An empty column leaves
// an empty line. If one of the reads fails, the clipboard keeps its former content, because it is
// set only after all of them.
void TFLieferschein_Kunde::btLieferadresseKopierenClick()
{
    if (m_nr <= 0 || !_dataGlobal)
        return;
    QStringList zeilen;
    for (const char* f : {"NAME", "BEZEICHNUNG", "STRASSE", "PLZ_ORT"}) {
        // A column name cannot be bound as a parameter, so it is inserted into the statement. It
        // comes from the fixed list above and never from input.
        const TErgebnis<QVariant> zeile = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select %1 from LIEFKOPF where LIEFSCHNR = :NR").arg(QLatin1String(f)), QString(),
            {{QStringLiteral("NR"), m_nr}});
        if (!_Ergebnis_Zeigen(zeile))
            return;
        zeilen << zeile->toString();
    }
    QApplication::clipboard()->setText(zeilen.join(QStringLiteral("\r\n")));
}

// Serves both header and footer text: Nachspann selects the list, the source table and the target
// column. The chosen text block and the note's present text are read first, then joined, then
// saved, so a failed read leaves the note's text unchanged.
void TFLieferschein_Kunde::kopftextUebernehmen(bool Nachspann)
{
    if (m_nr <= 0 || m_gesperrt || !_dataGlobal)
        return;
    TKopftextWahl wahl;
    if (!_Kopftext_Auswaehlen(this, Nachspann, wahl))
        return;
    const int nummer = wahl.Nummer;
    const bool davor = wahl.Davor;
    const QString feld = Nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN");
    const TErgebnis<QVariant> baustein = _dataGlobal->_Wert_Lesen(
        Nachspann ? QStringLiteral("select NACHSPANNTEXT from NACHSPAN where NUMMER = :iNachspannNummer")
                  : QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = :iVorspannNummer"),
        QString(), {{Nachspann ? QStringLiteral("iNachspannNummer") : QStringLiteral("iVorspannNummer"), nummer}});
    if (!_Ergebnis_Zeigen(baustein))
        return;
    // feld is one of the two constants set above, which is why it may be inserted into the
    // statement.
    const TErgebnis<QVariant> kopftext = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select %1 from LIEFKOPF where LIEFSCHNR = :NR").arg(feld), QString(), {{QStringLiteral("NR"), m_nr}});
    if (!_Ergebnis_Zeigen(kopftext))
        return;
    const QString gewaehlt = baustein->toString();
    const QString aktuell = kopftext->toString();
    // A note without a text takes the chosen block unchanged. Only an existing text needs joining.
    QString verbunden = gewaehlt;
    if (!aktuell.trimmed().isEmpty()) {
        // The texts are RTF, so they cannot simply be strung together. The present text is loaded
        // into a hidden editor and the chosen block is joined there, with davor telling on which
        // side. The editor lives on the stack and is gone before the result is saved.
        QTextEdit editor(this);
        editor.setVisible(false);
        _RichEdit_RTF_Schreiben(&editor, aktuell);
        _RTF_Texte_Verbinden(&editor, gewaehlt, davor ? 1 : 0, verbunden);
    }
    _Ergebnis_Zeigen(_DataLieferscheinKunde()->_Kopftext_Setzen(m_nr, feld, verbunden),
                     Nachspann ? QStringLiteral("TFLieferschein_Kunde._Get_NachspannListe()")
                               : QStringLiteral("TFLieferschein_Kunde._Get_VorspannListe()"));
    anzeigen();
}

void TFLieferschein_Kunde::_Get_VorspannListe()
{
    kopftextUebernehmen(false);
}

void TFLieferschein_Kunde::_Get_NachspannListe()
{
    kopftextUebernehmen(true);
}

// Asks for article and quantity and adds a free position, either at the end or before the current
// row. Cancelling the article list, cancelling the quantity or leaving it empty ends silently,
// while a quantity that is not a number gets a warning.
void TFLieferschein_Kunde::_Artikel_Hinzufuegen(bool Einfuegen)
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    QString artikel, name, art, einheit;
    if (!_Artikelliste_Auswahl_Daten(artikel, name, art, einheit) || artikel.trimmed().isEmpty())
        return;
    QString eingabe;
    if (!mv::vcl::inputQuery(QStringLiteral("Mengeneingabe"), QStringLiteral("Menge"), eingabe)
        || eingabe.trimmed().isEmpty())
        return;
    double menge = 0;
    if (!mv::text::tryStrToFloat(eingabe, menge)) {
        mv::vcl::messageDlg(QStringLiteral("Ungültige Mengeneingabe!"), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // 0 stands for appending. When inserting, it becomes the position number shown in the current
    // row, not its record key: with position 30 current, vor is 30. Without a current row it stays
    // 0, and the article is handled as if appended.
    int vor = 0;
    const int r = grd_Positionen->currentRow();
    if (Einfuegen && r >= 0 && grd_Positionen->item(r, SpPos))
        vor = grd_Positionen->item(r, SpPos)->text().toInt();
    const QString routine = QStringLiteral("TFLieferschein_Kunde._Artikel_Hinzufuegen()");
    const TErgebnis<T_Artikelposition> neu = _Mit_Rueckfrage(
        [&](bool ja) {
            return _DataLieferscheinKunde()->_Artikel_Hinzufuegen(m_nr, artikel, menge, vor, einheit.toInt(), art, ja);
        },
        routine);
    // A successful call can still bring notices, for example several at once, and each is shown on
    // its own. neu may be opened only after the result proved successful.
    if (_Ergebnis_Zeigen(neu, routine))
        for (const TErgebnis<>& h : neu->Hinweise)
            _Ergebnis_Zeigen(h, routine);
    anzeigen();
}

// Sets the flag of all positions to the given "J" or "N". The head is recalculated only when the
// service succeeded, but the grid is read again in both cases. The right is passed as a function,
// as for a single position.
void TFLieferschein_Kunde::_Alle_Positionen_Berechnet_Setzen(const QString& Kennzeichen)
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    if (_Ergebnis_Zeigen(
            _DataLieferscheinKunde()->_Alle_Positionen_Berechnet_Setzen(m_nr, Kennzeichen,
                                                                        [this] { return Berechnet_Erlaubt(); }),
            QStringLiteral("TFLieferschein_Kunde._Alle_Positionen_Berechnet_Setzen()")))
        kopfAktualisieren();
    anzeigen();
}

void TFLieferschein_Kunde::_PosNrUmSort(int Kriterium)
{
    // Criterion 0 is the cancelled sort dialog and leaves the numbers alone.
    if (m_nr <= 0 || m_gesperrt || Kriterium == 0)
        return;
    if (_Ergebnis_Zeigen(_DataLieferscheinKunde()->_PosNrUmSort(m_nr, Kriterium),
                         QStringLiteral("TFLieferschein_Kunde._PosNrUmSort(iSortNr: Integer)")))
        anzeigen();
}

int TFLieferschein_Kunde::_Sortierung_Abfragen(QWidget* Owner)
{
    auto* dialog = new TFLieferschein_KundeAbfrSortPosNr(Owner);
    dialog->showModal();
    // The criterion has to be read before free() gives up the dialog. Any close other than OK
    // counts as cancelled and gives 0.
    const int kriterium = dialog->modalResult() == mv::vcl::mrOk ? dialog->Kriterium() : 0;
    dialog->free();
    return kriterium;
}

// One entry point for deleting, adding and refreshing shipping costs. Modes 0 and 1 do their work
// and then refresh like mode 2, so the grid and the total match the database afterwards. An
// unknown mode merely refreshes.
void TFLieferschein_Kunde::_Versandkosten_bearbeiten(int Modus, const QString& ArtikelNr, double Wert)
{
    if (m_nr <= 0)
        return;
    if (Modus == 0) {
        // The question is asked only when there is a current row with a record key in column 0.
        const int r = grd_Versandkosten->currentRow();
        if (r >= 0 && grd_Versandkosten->item(r, 0)
            && mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Versandkosten-Artikel wirklich löschen?"),
                                   mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                   == mv::vcl::mrYes)
            _Ergebnis_Zeigen(_DataLieferscheinKunde()->_Versandkosten_Zeile_Loeschen(
                                 grd_Versandkosten->item(r, 0)->data(Qt::UserRole).toInt()),
                             kVersandkostenRoutine);
    } else if (Modus == 1) {
        // An article handed over skips the picker. Cancelling the picker returns at once without a
        // refresh, since nothing has changed.
        QString artikel = ArtikelNr.trimmed();
        if (artikel.isEmpty()) {
            QString name, art, einheit;
            if (!_Artikelliste_Auswahl_Daten(artikel, name, art, einheit))
                return;
        }
        if (!artikel.trimmed().isEmpty()) {
            _Ergebnis_Zeigen(_Mit_Rueckfrage(
                                 [&](bool ja) {
                                     // The menu passes 0 as Wert, other callers can hand over a
                                     // value of their own.
                                     return _DataLieferscheinKunde()->_Versandkosten_Hinzufuegen(m_nr, artikel.trimmed(),
                                                                                                 Wert, ja);
                                 },
                                 kVersandkostenRoutine),
                             kVersandkostenRoutine);
        }
    }
    versandkostenAnzeigen();
}

// Adds the default shipping-cost articles. The service may have several questions, so it is called
// again with all the answers collected so far until it has no new one.
void TFLieferschein_Kunde::_Vorgabe_Versandkosten()
{
    if (m_nr <= 0 || kundeDesKopfs().isEmpty())
        return;
    // each article the note has already is asked about before anything is added
    QHash<QString, bool> antworten;
    TErgebnis<int> r = _DataLieferscheinKunde()->_Vorgabe_Versandkosten(m_nr, antworten);
    // The answers are stored under the text of their question. With two articles to ask about, the
    // first call returns the first question, the second call the second, and the third runs with
    // both answers. A question that comes back although it was answered ends the loop, which
    // otherwise would not stop.
    while (r.art() == TErgebnisBasis::Rueckfrage && !antworten.contains(r.Meldung())) {
        // A "no" is stored too. The service needs to know that the question was answered, not only
        // that it was agreed to.
        antworten.insert(r.Meldung(), _Rueckfrage_Bestaetigt(r, kVersandkostenRoutine));
        r = _DataLieferscheinKunde()->_Vorgabe_Versandkosten(m_nr, antworten);
    }
    _Ergebnis_Zeigen(r, kVersandkostenRoutine);
    versandkostenAnzeigen();
}

void TFLieferschein_Kunde::_Gewicht_Aktualisieren()
{
    if (m_nr <= 0)
        return;
    // kopfAktualisieren stores the new weight, and only the reload after it brings that weight
    // into the window.
    kopfAktualisieren();
    anzeigen();
}

// Shows the pallet bookings of the current note. The view is built into pnl_Paletten while
// Paletten is null, and afterwards the existing view is just given the new note and customer.
void TFLieferschein_Kunde::_Paletten_Anzeigen()
{
    if (m_nr <= 0)
        return;
    bool ok = false;
    // A head without a customer cannot be converted, and -1 is passed in place of the number in
    // that case.
    const int kunde = kundeDesKopfs().toInt(&ok);
    if (Paletten)
        Paletten->_Lieferschein_Setzen(m_nr, ok ? kunde : -1);
    else
        _Paletten_LSKunde_Anzeigen(this, pnl_Paletten, Paletten, true, QStringLiteral("STANDARD"), m_nr, ok ? kunde : -1);
    // the page's caption is bold while the note has pallet bookings
    QFont schrift = pcSeiten->tabBar()->font();
    schrift.setBold(Paletten && Paletten->Buchungen() > 0);
    pcSeiten->tabBar()->setTabTextColor(2, schrift.bold() ? QColor(Qt::black) : QColor(Qt::darkGray));
}

// Lets the user choose pallet notes and takes over their positions one pallet after the other.
// Each pallet reports its own result, so a problem with one does not keep the loop from going on
// to the next. Weight and invoiced flag are recalculated once at the end.
void TFLieferschein_Kunde::_Versandpaletten_Hinzufuegen(const QString& KundenNr)
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    auto* auswahl = new TFPalettenAuswahl(this);
    bool ok = false;
    auswahl->KundenNr = KundenNr.trimmed().toInt(&ok);
    // The name is for the selection window only. If it cannot be read, the error is reported and
    // the selection opens with an empty name.
    if (_dataGlobal) {
        const TErgebnis<QVariant> name = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select SUCHNAME from KUNDEN where KUNDENNR = :K"), QString(), {{QStringLiteral("K"), KundenNr.trimmed()}});
        _Ergebnis_Zeigen(name);
        auswahl->KundenName = name.wertOder(QString()).toString();
    }
    auswahl->showModal();
    // Both results are copied before free(), after which the selection window must not be touched.
    const bool abgebrochen = auswahl->Abgebrochen;
    const QString gewaehlt = auswahl->Auswahl;
    auswahl->free();
    if (abgebrochen)
        return;
    // the take-over of each pallet's positions reports under the take-over's label
    for (const QString& teil : gewaehlt.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The choice is a comma-separated list. "12, 15," gives the pallets 12 and 15: the spaces
        // are trimmed, the empty last part is dropped by the split, and a part that is not a
        // number is skipped.
        bool zahl = false;
        const int palette = teil.trimmed().toInt(&zahl);
        if (zahl)
            _Palettenuebernahme_Im_Fenster(_DataLieferscheinKunde(), m_nr, palette,
                                           _DataLieferscheinKunde()->_Palettenschein_Uebernehmen(m_nr, palette),
                                           QStringLiteral("TFLieferschein_Kunde._Auftragsposition_Uebernehmen()"),
                                           QStringLiteral("TFVersandLager._LieferscheinErstellen()"));
    }
    kopfAktualisieren();
    anzeigen();
}

// Lists the packing times of the note with their cost. The grid and the label are cleared first,
// so nothing of the previous note remains when there is no note or the read fails.
void TFLieferschein_Kunde::_Zeitverbrauch_Anzeigen()
{
    grd_Zeiten->setRowCount(0);
    lbl_Versandkosten->clear();
    if (m_nr == 0)
        return;
    // The service returns the rows as its result and the cost through this variable. Starting at 0
    // gives the label a defined value if the service does not set it.
    double kosten = 0;
    const TErgebnis<QList<QVariantMap>> zeiten = _DataLieferscheinKunde()->_Zeitverbrauch(m_nr, kosten);
    _Ergebnis_Zeigen(zeiten, QStringLiteral("TFLieferschein_Kunde._Zeitverbrauch_Anzeigen()"));
    const QList<QVariantMap> zeilen = zeiten.wertOder({});
    for (const QVariantMap& z : zeilen) {
        const int r = grd_Zeiten->rowCount();
        grd_Zeiten->insertRow(r);
        grd_Zeiten->setItem(r, 0, new QTableWidgetItem(z.value(QStringLiteral("NACHNAME")).toString()));
        // A missing date becomes an empty cell, because an invalid QDate converts to an empty
        // text.
        grd_Zeiten->setItem(r, 1, new QTableWidgetItem(
                                      z.value(QStringLiteral("ERFASSDAT")).toDate().toString(QStringLiteral("dd.MM.yy"))));
        grd_Zeiten->setItem(r, 2, new QTableWidgetItem(z.value(QStringLiteral("KOSTENST")).toString()));
        grd_Zeiten->setItem(r, 3, new QTableWidgetItem(QString::number(z.value(QStringLiteral("FERTIGZEIT")).toDouble())));
    }
    lbl_Versandkosten->setText(QStringLiteral("Versandkosten: ") + mv::text::formatFloat(QStringLiteral("0.00"), kosten));
}

void TFLieferschein_Kunde::_Zeiten_Erfassen(bool Neu)
{
    if (m_nr <= 0)
        return;
    Schnittstelle<IZeiterfassung>().Zeiten_Des_Lieferscheins_Zeigen(this, m_nr, Neu);
}

// Opens the stock form for the article of the current row. The lock is not tested, as the note
// itself is not changed. The class name is first put to the access check and then used to open the
// window.
void TFLieferschein_Kunde::BtLagerdatenClick()
{
    const int r = grd_Positionen->currentRow();
    if (r < 0 || !grd_Positionen->item(r, SpArtikel) || grd_Positionen->item(r, SpArtikel)->text().trimmed().isEmpty())
        return;
    const QString klasse = QStringLiteral("TFLager");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // the article's stock: its number and the part kind "A"
    _Bereichsfenster_Zeigen(klasse, TFormularSchluessel(grd_Positionen->item(r, SpArtikel)->text().trimmed(),
                                                        QStringLiteral("A")));
}

void TFLieferschein_Kunde::BtSeriennummernClick()
{
    if (!m_hatPositionen) {
        mv::vcl::messageDlg(QStringLiteral("Bitte nehmen Sie zunächst eine Lieferscheinposition auf."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Without a current row the first position is taken. That relies on m_hatPositionen agreeing
    // with the grid, since row 0 is read without a further test.
    const int r = grd_Positionen->currentRow() < 0 ? 0 : grd_Positionen->currentRow();
    // the delivery-note mode: note, note position, order and order position
    TSeriennummernZuordnung z;
    z.FilterLieferschein = true;
    z.LieferscheinNr = QString::number(m_nr);
    // The assignment works with the numbers the user sees, so it takes the text of the position
    // cell and not the record key in its user data.
    z.LieferscheinPos = grd_Positionen->item(r, SpPos)->text();
    z.AuftragNr = grd_Positionen->item(r, SpAuftrag)->text();
    z.AuftragPos = grd_Positionen->item(r, SpAuftragPos)->text();
    Schnittstelle<ISeriennummern>().Seriennummern_Bearbeiten(z, this);
}

// Only unlocks the two controls and writes nothing. The customer is stored when the field is left,
// through edKundenNrExit. The next kopfAnzeigen disables both again, because the note has
// positions.
void TFLieferschein_Kunde::_Kundennummer_Freigeben()
{
    edKundenNr->setEnabled(true);
    btKundenListe->setEnabled(true);
    edKundenNr->setFocus();
}

void TFLieferschein_Kunde::_Bezeichnung_Umschalten()
{
    if (!m_hatPositionen)
        return;
    m_fremdsprache = !m_fremdsprache;
    // The second line of the title names the language F3 leads to next, not the one being shown:
    // with the foreign names on display it reads "Deutsch".
    if (auto* kopf = grd_Positionen->horizontalHeaderItem(SpBezeichnung))
        kopf->setText(m_fremdsprache ? QStringLiteral("Bezeichung * F2\nDeutsch * F3")
                                     : QStringLiteral("Bezeichnung * F2\nFremdsprache * F3"));
    anzeigen();
}

// Gets a foreign-language name for the current position's article and stores it in that position.
// Starting values are the position's present foreign text and the language of the note's customer.
// A failed read ends the step before the article module is asked.
void TFLieferschein_Kunde::_Fremdsprache_Zuweisen()
{
    const int r = grd_Positionen->currentRow();
    if (m_nr <= 0 || m_gesperrt || r < 0 || !grd_Positionen->item(r, SpPos) || !_dataArtikel || !_dataGlobal)
        return;
    // The record key is needed twice, for reading the present text and for storing the new one.
    // The position number in the cell's text would not identify the record in LIEFPOS.
    const int nummer = grd_Positionen->item(r, SpPos)->data(Qt::UserRole).toInt();
    const QString artikel = grd_Positionen->item(r, SpArtikel)->text().trimmed();
    const TErgebnis<QVariant> fremdtext = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select ARTIKELBEZ_FREMDSPRACHE from LIEFPOS where NUMMER = :N"), QString(),
        {{QStringLiteral("N"), nummer}});
    if (!_Ergebnis_Zeigen(fremdtext))
        return;
    const TErgebnis<QVariant> kundensprache = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select SPRACHE from KUNDEN where KUNDENNR = :K"), QString(), {{QStringLiteral("K"), kundeDesKopfs()}});
    if (!_Ergebnis_Zeigen(kundensprache))
        return;
    const QString aktuell = fremdtext->toString();
    const QString sprache = kundensprache->toString().trimmed();
    QString ergebnis;
    // The chosen text comes back through ergebnis. It is stored only if this call succeeded, so a
    // failure cannot overwrite the present text with an empty one.
    if (!_Ergebnis_Zeigen(_dataArtikel->_Art_get_FremdArtikelbez(aktuell, artikel, ergebnis, true, sprache),
                          QStringLiteral("_Art_get_FremdArtikelbez")))
        return;
    // The service's answer tells whether the text was set, and only then is the note read again.
    const TErgebnis<bool> gesetzt = _DataLieferscheinKunde()->_Fremdtext_Setzen(nummer, ergebnis);
    if (_Ergebnis_Zeigen(gesetzt, QStringLiteral("TFLieferschein_Kunde.FremdsprachigeArtikelbezeichnungzuweisen1Click()"))
        && *gesetzt)
        anzeigen();
}
