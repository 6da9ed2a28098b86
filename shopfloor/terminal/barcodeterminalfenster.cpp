/*
 * Builds and runs the terminal window that Lunsk and Ostrimo share: a page that books step by
 * step, a list of booked times, and a page that puts many work centres on one state. Leaving a
 * field reaches feldVerlassen, whose checks fill AuftragNr, AuftragPos, KostresNr and Teilenummer
 * and set the focus for the next step. The last command letter in Letzter_Befehl steers whether an
 * order is started, ended or booked directly. Bookings go through m_buchungen or m_zeit, and the
 * lists are then read again. Code that writes fields itself holds m_pruefungAus meanwhile, so no
 * check starts.
 */
#include "shopfloor/terminal/barcodeterminalfenster.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QTimer>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <memory>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/daten/zeithilfen.h"
#include "shopfloor/terminal/fzeiteingabe.h"
#include "shopfloor/terminal/fzeiteingabe5.h"
#include "shopfloor/terminal/fzeiteingabeta.h"
#include "shopfloor/terminal/fzeitkostauswahl.h"
#include "shopfloor/terminal/fzeitkostresags.h"
#include "shopfloor/terminal/fzeitstarten.h"
#include "shopfloor/terminal/fzeitverbrauch.h"
#include "shopfloor/terminal/fzeitverbrauch4kal.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "shopfloor/variants/ostrimobelegungen.h"
#include "shopfloor/variants/ostrimoeingabe.h"

using fensterbau::benannt;

namespace {

const QString kVerbuchen = QStringLiteral("Daten werden verbucht ....");

// shows the time dialog modally and gives what it handed back
TZeitwerte zeigen(TZeitdialog& d)
{
    // The modal result is dropped here. Callers judge by what Werte() returns: Gebucht() or
    // Abgebrochen(), and whether the needed part of Auswahl is filled. What Nummer, Name and
    // Zusatz hold differs from dialog to dialog, so each caller reads them in its own way.
    d.showModal();
    return d.Werte();
}

} // namespace

// The two windows share all their construction; the terminal kind handed on here selects the
// branches, and only the names and the caption are set on top.
TfKostenstellenZeit::TfKostenstellenZeit(QWidget* owner)
    : TBarcodeTerminalFenster(owner, TBarcodeBuchungen::Terminal::Lunsk)
{
    setObjectName(QStringLiteral("fKostenstellenZeit"));
    setClassName(QStringLiteral("TfKostenstellenZeit"));
    setCaption(QStringLiteral("Kostenstellen Zeiten"));
}

TfKostzeit5::TfKostzeit5(QWidget* owner) : TBarcodeTerminalFenster(owner, TBarcodeBuchungen::Terminal::Ostrimo)
{
    setObjectName(QStringLiteral("fKostzeit5"));
    setClassName(QStringLiteral("TfKostzeit5"));
    setCaption(QStringLiteral("Kostenstellen-Zeiten"));
}

// Builds the widgets and connects them, but reads no data; that waits for FormCreate. The signals
// of buttons and pages are connected at the end, because a QTabWidget already emits currentChanged
// when its first page is added, and the handler needs lists that do not exist at that point.
TBarcodeTerminalFenster::TBarcodeTerminalFenster(QWidget* owner, TBarcodeBuchungen::Terminal Art)
    : TBarcodeTerminalBasis(owner),
      m_art(Art),
      m_dienst(new TTerminalDienst(this)),
      m_zeit(new T_data_Zeit(this)),
      m_buchungen(new TBarcodeBuchungen(*m_zeit, Art, this))
{
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    // The form has to see keys before the focused field does, otherwise command letters would be
    // typed into the fields and Escape, F5 and Enter would not reach keyDown first.
    setKeyPreview(true);
    resize(980, 640);
    // Ostrimo: after a booking the person goes too when the settings say so
    m_allesZurueck = ostrimo() && _dataGlobal
                     && _dataGlobal->ZEITERF_ESC_ALLES_ZURUECK.trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
    auto* v = new QVBoxLayout(this);
    // The order of the addTab calls fixes the page numbers: 0 entry, 1 times, 2 work centres. The
    // currentChanged handler, _Befehl, keyDown and _Kostlist_Verbuchen test or set these numbers,
    // so a page added in between means changing them all.
    PageControl1 = benannt(new QTabWidget(this), "PageControl1");
    v->addWidget(PageControl1);

    // --- page "Zeiterfassung" ------------------------------------------------------
    auto* erfassung = benannt(new QWidget(PageControl1), "tsZeiterfassung");
    PageControl1->addTab(erfassung, QStringLiteral("Zeiterfassung"));
    auto* ev = new QVBoxLayout(erfassung);
    auto* oben = new QHBoxLayout;
    ev->addLayout(oben);
    auto* felder = new QFormLayout;
    oben->addLayout(felder, 1);
    // Creates one step of the entry through eingabefeld. Steps without a looked-up name pass an
    // empty partner name together with a null pointer; it is the null pointer that leaves out the
    // second field.
    const auto feld = [&](const char* name, const char* partner, const QString& titel, QLineEdit*& e, QLineEdit** p) {
        e = eingabefeld(erfassung, felder, name, titel, partner, p);
    };
    feld("edPersonalNr", "edName", QStringLiteral("1. Personal-Nr.:"), edPersonalNr, &edName);
    // Lunsk masks the personnel number while it is typed or scanned; Ostrimo shows it in plain
    // text.
    if (!ostrimo())
        edPersonalNr->setEchoMode(QLineEdit::Password);
    feld("edKostenstelle", "edKostbez", QStringLiteral("2. Kostenstelle:"), edKostenstelle, &edKostbez);
    m_personalFeld = edPersonalNr;
    m_kostenstellenFeld = edKostenstelle;
    feld("edZustand", "", QStringLiteral("3. Betriebszustand :"), edZustand, nullptr);
    feld("edAuftragID", "edAuftragdaten", QStringLiteral("4. Auftrag-ID:\n(oder Arbeitsgang)"), edAuftragID,
         &edAuftragdaten);
    feld("edMenge", "", QStringLiteral("5. Menge:"), edMenge, nullptr);
    auto* buchen = new QHBoxLayout;
    btBuchen = fensterbau::knopfInZeile(erfassung, buchen, "btBuchen", QStringLiteral("verbuchen"));
    imVerbucht = benannt(new QLabel(QStringLiteral("verbucht"), erfassung), "imVerbucht");
    m_verbuchtBild = imVerbucht;
    imNichtVerbucht = benannt(new QLabel(QStringLiteral("nicht verbucht"), erfassung), "imNichtVerbucht");
    imVerbucht->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    imNichtVerbucht->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    buchen->addWidget(imVerbucht);
    buchen->addWidget(imNichtVerbucht);
    buchen->addStretch();
    felder->addRow(QString(), buchen);
    felder->addRow(QString(), new QLabel(QStringLiteral("neu starten oder abbrechen mit Taste ESC"), erfassung));
    grdStatus = benannt(new QTableWidget(0, 2, erfassung), "grdStatus");
    grdStatus->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Bezeichnung")});
    // Enter moves on with focusNextChild, so a list that took the focus would get in the way of
    // the steps. This one is only there to look up the state numbers.
    grdStatus->setFocusPolicy(Qt::NoFocus);
    oben->addWidget(grdStatus);
    auto* sortierung = new QHBoxLayout;
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung:"), erfassung));
    // The id of the checked button goes unchanged to belegungenLesen, which reads it as work
    // centre, person, start, state, order. The captions must therefore stay in this sequence.
    rgKostSortierung =
        fensterbau::sortierung(erfassung, sortierung, {"Kostenstelle", "Personal", "Startzeit", "Status", "Auftrag"}, 0);
    rgKostSortierung->setObjectName(QStringLiteral("rgKostSortierung"));
    sortierung->addStretch();
    ev->addLayout(sortierung);
    // Other code addresses these columns by number: kBelegungBearbeitbar, _Belegung_Speichern (0,
    // 3, 5, 6, 7, 8) and the field names in _Belegungen_Anzeigen. Moving or inserting a column
    // means changing all of them together.
    grdKostenstellen = benannt(new QTableWidget(0, 9, erfassung), "grdKostenstellen");
    grdKostenstellen->setHorizontalHeaderLabels(
        {QStringLiteral("Kostenstelle"), QStringLiteral("Bezeichnung"), QStringLiteral("Name"),
         QStringLiteral("Start"), QStringLiteral("Status"), QStringLiteral("Auftrag"), QStringLiteral("Pos"),
         QStringLiteral("Soll-Kst."), QStringLiteral("Arbeitsgang")});
    grdKostenstellen->horizontalHeader()->setStretchLastSection(true);
    grdKostenstellen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKostenstellen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (ostrimo()) {
        // the occupations' start edited in the list: a rights component
        cbBearbeitungsmodus = benannt(new QCheckBox(QStringLiteral("Bearbeitungsmodus"), erfassung), "cbBearbeitungsmodus");
        // The last item of the row is the stretch, so count() - 1 puts the checkbox before it,
        // right beside the sort buttons. At Lunsk the checkbox is not created, which is why later
        // code tests the pointer first.
        sortierung->insertWidget(sortierung->count() - 1, cbBearbeitungsmodus);
        connect(cbBearbeitungsmodus, &QCheckBox::toggled, this, &TBarcodeTerminalFenster::belegungenBearbeiten);
        connect(grdKostenstellen, &QTableWidget::cellChanged, this, &TBarcodeTerminalFenster::belegungGeaendert);
    }
    ev->addWidget(grdKostenstellen, 1);
    ev->addWidget(new QLabel(
        QStringLiteral("ESC= Zurücksetzen       Aktualisieren = F5         Beenden = F10"), erfassung));
    // This chain is what Enter follows through focusNextChild in keyDown, so it has to match the
    // numbered steps 1 to 5 and end on the booking button.
    setTabOrder(edPersonalNr, edKostenstelle);
    setTabOrder(edKostenstelle, edZustand);
    setTabOrder(edZustand, edAuftragID);
    setTabOrder(edAuftragID, edMenge);
    setTabOrder(edMenge, btBuchen);

    // --- page "Zeiten" -----------------------------------------------------------------
    auto* zeiten = benannt(new QWidget(PageControl1), "tsZeiten");
    PageControl1->addTab(zeiten, QStringLiteral("Zeiten"));
    auto* zv = new QVBoxLayout(zeiten);
    QPushButton* aktualisieren = zeitraum(zeiten, QStringLiteral("vom:"), edVonDatum, edBisDatum);
    // zeitGeaendert and kZeitBearbeitbar use the column numbers 1, 4, 5, 8 and 9 of this list, and
    // _Zeiten_Anzeigen names its fields in the same order. Keep the three in step with the
    // headers.
    grdZeit = benannt(new QTableWidget(0, 10, zeiten), "grdZeit");
    grdZeit->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kostenstelle"),
                                        QStringLiteral("Erfassungsdatum"), QStringLiteral("Zustand"),
                                        QStringLiteral("Rüstzeit"), QStringLiteral("Laufzeit"), QStringLiteral("von"),
                                        QStringLiteral("bis"), QStringLiteral("Auftrag"), QStringLiteral("Menge")});
    grdZeit->horizontalHeader()->setStretchLastSection(true);
    zv->addWidget(grdZeit, 1);
    // deleting an occupation or time records: rights components
    listenmenues(grdKostenstellen, grdZeit);
    Buchungspeichern1 = pmBelegungen->addAction(QStringLiteral("Buchung speichern"));
    Buchungspeichern1->setObjectName(QStringLiteral("Buchungspeichern1"));
    // The row is taken when the entry is clicked, not when the menu is built. With no current row
    // it is -1, and _Belegung_Speichern turns that down, as it does whenever the editing mode is
    // off.
    connect(Buchungspeichern1, &QAction::triggered, this,
            [this] { _Belegung_Speichern(grdKostenstellen->currentRow()); });
    if (ostrimo()) {
        // The two mode buttons were made by zeitraum and are found here by their object names.
        // With a changed name findChild would give null and the connect would fail with no more
        // than a runtime warning, leaving the mode button without its editing part.
        connect(zeiten->findChild<QPushButton*>(QStringLiteral("btnBearbeitungsmodus")), &QPushButton::clicked, this,
                [this] { zeitenBearbeiten(true); });
        connect(zeiten->findChild<QPushButton*>(QStringLiteral("btnZeilenmodus")), &QPushButton::clicked, this,
                [this] { zeitenBearbeiten(false); });
        connect(grdZeit, &QTableWidget::cellChanged, this, &TBarcodeTerminalFenster::zeitGeaendert);
    }

    // --- page "Kostenstellen" ------------------------------------------------------------
    auto* kostenstellen = benannt(new QWidget(PageControl1), "tsKostenstellen");
    PageControl1->addTab(kostenstellen, QStringLiteral("Kostenstellen"));
    auto* kv = new QVBoxLayout(kostenstellen);
    kv->addWidget(new QLabel(QStringLiteral("mehrere Kostenstellen auf einen Status setzen"), kostenstellen));
    auto* kz = new QHBoxLayout;
    kv->addLayout(kz, 1);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("mit STRG oder SHIFT + Mausklick"), kostenstellen));
    grdKostlist = benannt(new QListWidget(kostenstellen), "grdKostlist");
    grdKostlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    links->addWidget(grdKostlist, 1);
    kz->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Person auswählen:"), kostenstellen));
    lcPersonal = benannt(new QComboBox(kostenstellen), "lcPersonal");
    rechts->addWidget(lcPersonal);
    grdBelegungsartliste = benannt(new QTableWidget(0, 2, kostenstellen), "grdBelegungsartliste");
    grdBelegungsartliste->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Bezeichnung")});
    grdBelegungsartliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBelegungsartliste->setSelectionMode(QAbstractItemView::SingleSelection);
    rechts->addWidget(grdBelegungsartliste, 1);
    auto* kk = new QHBoxLayout;
    btKostlist_Verbuchen = fensterbau::knopfInZeile(kostenstellen, kk, "btKostlist_Verbuchen", QStringLiteral("verbuchen"));
    rechts->addLayout(kk);
    kz->addLayout(rechts, 1);

    connect(btBuchen, &QPushButton::clicked, this, &TBarcodeTerminalFenster::_Eingabe_Verbuchen);
    connect(btKostlist_Verbuchen, &QPushButton::clicked, this, &TBarcodeTerminalFenster::_Kostlist_Verbuchen);
    connect(aktualisieren, &QPushButton::clicked, this, &TBarcodeTerminalFenster::_Zeiten_Anzeigen);
    // idClicked comes from a click of the user and not from a button checked in code, so setting
    // the sort order from the program does not read the list.
    connect(rgKostSortierung, &QButtonGroup::idClicked, this, [this] { _Belegungen_Anzeigen(); });
    // textEdited is sent for typing only, not for setText or clear. The quantity that
    // auftragBeenden or auftragDirekt writes into the field therefore does not enable the booking
    // button; only an entry by the worker does.
    connect(edMenge, &QLineEdit::textEdited, this, [this] {
        btBuchen->setEnabled(true);
        btBuchen->setDefault(true);
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int seite) {
        // Ostrimo: showing the times or the work centres ends the entry of a
        // work centre; the marks of the work centres go with every change,
        // and their page proposes the logged-in user's person
        if (ostrimo() && seite > 0)
            kostenstelleNeu();
        if (ostrimo()) {
            grdKostlist->clearSelection();
            if (seite == 2)
                personDesBenutzers();
        }
        // Both lists are read anew each time their page comes up, so they also show what was
        // booked while the other page was open. Page 2 keeps the content it got in FormCreate.
        if (seite == 0)
            _Belegungen_Anzeigen();
        else if (seite == 1)
            _Zeiten_Anzeigen();
    });
}

TBarcodeTerminalFenster::~TBarcodeTerminalFenster() = default;

// Fills the window once. The base runs first because it applies the rights; only then can
// rechteMerken and the line after it record what was taken away. The entry is reset and the lists
// are read last, when the state kinds and the dates they depend on are set.
void TBarcodeTerminalFenster::FormCreate()
{
    TBarcodeTerminalBasis::FormCreate();
    rechteMerken();
    // Keeps the refusal of the editing checkbox for belegungenBearbeiten, even if the checkbox is
    // enabled or shown again later. isHidden() is asked and not isVisible(), because a child of a
    // window that is not on screen yet is not visible either. At Lunsk there is no checkbox and
    // the value is false.
    m_bearbeitenVerweigert =
        cbBearbeitungsmodus && (!cbBearbeitungsmodus->isEnabled() || cbBearbeitungsmodus->isHidden());
    PageControl1->setCurrentIndex(0);
    // If reading fails, the error is shown and m_belegarten stays empty. The window still opens,
    // but both state lists have no rows and the command letters R, F and E find no state to set.
    const TErgebnis<QList<TBelegart>> arten = m_dienst->Belegarten();
    if (_Ergebnis_Zeigen(arten, routine(".FormCreate")))
        m_belegarten = *arten;
    grdStatus->setRowCount(int(m_belegarten.size()));
    // Row i of this list is entry i of m_belegarten. _Kostlist_Verbuchen looks the chosen state up
    // by row number, so the list must not be sorted or filtered on its own.
    grdBelegungsartliste->setRowCount(int(m_belegarten.size()));
    for (int i = 0; i < m_belegarten.size(); ++i)
        for (QTableWidget* g : {grdStatus, grdBelegungsartliste}) {
            g->setItem(i, 0, listenzelle(m_belegarten.at(i).Nummer));
            g->setItem(i, 1, listenzelle(m_belegarten.at(i).Bezeichnung));
        }
    const TErgebnis<QList<QVariantMap>> kst = m_buchungen->Kostenstellen();
    if (_Ergebnis_Zeigen(kst, routine(".FormCreate")))
        for (const QVariantMap& k : *kst) {
            auto* e = new QListWidgetItem(k.value(QStringLiteral("KOSTENSTNR")).toString() + QStringLiteral("  ")
                                          + k.value(QStringLiteral("KOSTBEZ")).toString());
            // The number is kept as data beside the text, so _Kostlist_Verbuchen need not take it
            // out of the "number  name" caption again.
            e->setData(Qt::UserRole, k.value(QStringLiteral("KOSTENSTNR")));
            grdKostlist->addItem(e);
        }
    const TErgebnis<QList<QVariantMap>> personen = m_buchungen->Personen();
    if (_Ergebnis_Zeigen(personen, routine(".FormCreate")))
        for (const QVariantMap& p : *personen)
            lcPersonal->addItem(p.value(QStringLiteral("NACHNAME")).toString(), p.value(QStringLiteral("PERSNR")));
    // A combo box selects its first entry as soon as one is added. Going back to -1 makes sure
    // that nobody is proposed by accident; until a person is picked, currentData().toInt() gives
    // 0.
    lcPersonal->setCurrentIndex(-1);
    // The dates have to be set before _Zeiten_Anzeigen below reads them. The period starts five
    // days back and includes today, so it spans six calendar days.
    edVonDatum->setDate(QDate::currentDate().addDays(-5));
    edBisDatum->setDate(QDate::currentDate());
    _Eingabe_Zuruecksetzen();
    _Belegungen_Anzeigen();
    _Zeiten_Anzeigen();
}

// --- helpers -----------------------------------------------------------------------------------

int TBarcodeTerminalFenster::person() const
{
    // Empty or non-numeric text gives 0, and 0 stands for "no person" in _Gruppe_Verbuchen and in
    // the highlighting of _Belegungen_Anzeigen.
    return edPersonalNr->text().trimmed().toInt();
}

// Used by the command letters R, F and E: the letter supplies the state, so the worker goes on
// with the work centre, which is emptied for the next scan. With null, when no kind fits, fields
// and focus stay as they are, though _Befehl still records the letter.
void TBarcodeTerminalFenster::zustandSetzen(const TBelegart* b)
{
    if (!b)
        return;
    m_pruefungAus = true;
    edZustand->setText(QString::number(b->Nummer));
    edKostenstelle->clear();
    m_pruefungAus = false;
    edKostenstelle->setFocus();
}

// --- the steps ---------------------------------------------------------------------------------

void TBarcodeTerminalFenster::_Eingabe_Zuruecksetzen()
{
    // The number and the name of the person keep their text; only the colour of the number goes
    // back to white. _Alles_Zuruecksetzen is the one that empties them.
    _Kostenstelle_Zuruecksetzen();
    faerben(edPersonalNr, Farbe::Weiss);
    Gruppenmodus = false;
}

// Takes back steps 2 to 5 together with the values looked up for them, so that no order or
// operation of the previous entry gets into the next booking. Letzter_Befehl, Auftragskennung and
// Kostenstelle_Nr are left alone: a command letter scanned before the reset still counts
// afterwards.
void TBarcodeTerminalFenster::_Kostenstelle_Zuruecksetzen()
{
    m_pruefungAus = true;
    for (QLineEdit* f : {edKostenstelle, edKostbez, edAuftragID, edAuftragdaten, edZustand, edMenge})
        f->clear();
    for (QLineEdit* f : {edKostenstelle, edZustand, edAuftragID, edMenge})
        faerben(f, Farbe::Weiss);
    m_pruefungAus = false;
    imVerbucht->hide();
    imNichtVerbucht->show();
    // It is enabled again when a quantity is typed, by the textEdited handler set up in the
    // constructor.
    btBuchen->setEnabled(false);
    AuftragNr = AuftragPos = KostresNr = 0;
    Teilenummer.clear();
}

void TBarcodeTerminalFenster::_Alles_Zuruecksetzen()
{
    m_pruefungAus = true;
    edName->clear();
    edPersonalNr->clear();
    m_pruefungAus = false;
    _Eingabe_Zuruecksetzen();
    edPersonalNr->setFocus();
}

void TBarcodeTerminalFenster::endeDerEingabe()
{
    // Lunsk starts over with the person, Ostrimo keeps it for the next work centre
    if (ostrimo()) {
        // kostenstelleNeu reads the occupation list itself, hence the return before the second
        // reading below.
        kostenstelleNeu();
        return;
    }
    _Alles_Zuruecksetzen();
    _Belegungen_Anzeigen();
}

// Makes the entry ready for the next work centre. With m_allesZurueck the person goes as well and
// the focus starts at step 1; otherwise the person stays and the focus waits at step 2.
void TBarcodeTerminalFenster::kostenstelleNeu()
{
    _Kostenstelle_Zuruecksetzen();
    if (m_allesZurueck) {
        m_pruefungAus = true;
        edPersonalNr->clear();
        edName->clear();
        m_pruefungAus = false;
        faerben(edPersonalNr, Farbe::Weiss);
        faerben(edName, Farbe::Weiss);
        edPersonalNr->setFocus();
    } else {
        edKostenstelle->setFocus();
    }
    // Comes last because the highlighting depends on person(): read before the number is cleared,
    // the list would still mark the rows of the person who has just finished.
    _Belegungen_Anzeigen();
}

void TBarcodeTerminalFenster::kostenstelleAngenommen()
{
    // with everything reset after each booking the accepted work centre stays white
    if (!m_allesZurueck)
        faerben(edKostenstelle, Farbe::Gelb);
}

// A newly entered person makes the later steps void, so they are reset before the number is looked
// up. personPruefen has to come last: _Eingabe_Zuruecksetzen paints the field white and would wipe
// out its yellow or red. Clearing Kostenstelle_Nr lets the list mark all occupations of the person
// and not just those of the last work centre.
void TBarcodeTerminalFenster::_Personal_Pruefen()
{
    _Eingabe_Zuruecksetzen();
    Kostenstelle_Nr.clear();
    _Belegungen_Anzeigen();
    personPruefen(edPersonalNr, edName);
}

void TBarcodeTerminalFenster::_Kostenstelle_Pruefen()
{
    if (ostrimo())
        ostrimoKostenstelle();
    else
        lunskKostenstelle();
}

// Checks the code at Ostrimo and takes one of three ways. An overhead work centre is handled
// completely by gemeinkostenBuchen, an operation number goes straight on to the order, and a plain
// work centre is accepted and waits for the next step.
void TBarcodeTerminalFenster::ostrimoKostenstelle()
{
    // Cleared before the first possible return, so that a refused code leaves nothing behind from
    // the work centre before it.
    Kostenstelle_Nr.clear();
    AuftragNr = AuftragPos = KostresNr = 0;
    if (!personGegeben(edPersonalNr))
        return;
    const TErgebnis<TOstrimoKostenstelle> k =
        Ostrimo_Kostenstelle_Pruefen(m_buchungen->ta_Exec, edKostenstelle->text(), person());
    if (!kostenstellePruefung(k, edKostenstelle, edKostbez))
        return;
    Kostenstelle_Nr = QString::number(k->Kostenstelle);
    kostenstelleZeigen(edKostenstelle, edKostbez, Kostenstelle_Nr, k->Kostbez);
    Anzahl_Belegungen = k->AnzahlBelegungen;
    if (k->Eingabeart == TOstrimoKostenstelle::Gemeinkostenbuchung) {
        gemeinkostenBuchen(k->Kostenstelle, k->Kostbez);
        return;
    }
    Auftragskennung = QStringLiteral("A");
    KostresNr = k->KostresNr;
    if (k->Eingabeart == TOstrimoKostenstelle::Kostresnummer) {
        const TErgebnis<QList<TBarcodeBelegung>> l = m_buchungen->Belegungen_Arbeitsgang(KostresNr, person());
        if (!_Ergebnis_Zeigen(l, routine("._Kostenstelle_Pruefen")))
            return;
        // A second time record for the same operation and person is not opened. With one running
        // and the last command "F", the warning appears and the step ends here; with "E" it goes
        // on, because ending that record is what the worker wants.
        if (!l->isEmpty() && Letzter_Befehl != QLatin1String("E")) {
            mv::vcl::messageDlg(QStringLiteral("Es läuft bereits ein Zeitsatz für diesen Arbeitsgang !\n\rBitte erst den "
                                               "Zeitsatz beenden. "),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
        faerben(edZustand, Farbe::Gelb);
        // An operation number already implies its part, so the ID is filled in and processed at
        // once and the worker skips steps 3 and 4. The check is off for the setText only;
        // _AuftragID_Verarbeiten is called directly afterwards.
        m_pruefungAus = true;
        edAuftragID->setText(QString::number(k->TeileID));
        m_pruefungAus = false;
        _AuftragID_Verarbeiten();
        return;
    }
    kostenstelleAngenommen();
}

// Asks for time and quantity and gives nothing back when the dialog was not booked or the minutes
// are empty. The minutes are proposed in one of two fields: 45 with Ruesten set gives 45 set-up
// and 0 run minutes, without it 0 and 45. In the result Auswahl.Nummer holds the run minutes,
// Auswahl.Zusatz the set-up minutes and Auswahl.Name the work centre.
std::optional<TZeitwerte> TBarcodeTerminalFenster::zeiteingabe5(int Minuten, bool Ruesten, int Fokus)
{
    std::unique_ptr<TFZeiteingabe5> d(mv::vcl::createForm<TFZeiteingabe5>(this));
    d->Auftragsart = Auftragskennung;
    d->Fokus = Fokus;
    d->edKostenstelle->setText(edKostenstelle->text());
    d->edMenge->setText(QStringLiteral("0"));
    d->edRuestzeit->setText(QString::number(Ruesten ? Minuten : 0));
    d->edFertigZeit->setText(QString::number(Ruesten ? 0 : Minuten));
    const TZeitwerte w = zeigen(*d);
    if (!w.Gebucht() || w.Auswahl.Nummer.isEmpty())
        return std::nullopt;
    return w;
}

// Books time that belongs to no order. The way depends on whether the person has an open record
// here and on the last command: none and F opens one, none and E takes the time by hand, open and
// F is refused, open and E ends it. With another command the work centre is merely accepted.
void TBarcodeTerminalFenster::gemeinkostenBuchen(int kst, const QString& Kostbez)
{
    AuftragNr = AuftragPos = KostresNr = 0;
    const TErgebnis<QList<TBarcodeBelegung>> l = m_buchungen->Belegungen_Kostenstelle(kst, person());
    if (!_Ergebnis_Zeigen(l, routine("._Kostenstelle_Pruefen")))
        return;
    // Jetzt can replace the clock; when it is not set, the system time counts. It is read once, so
    // the minutes proposed and the start worked out below refer to the same moment.
    const QDateTime jetzt = m_buchungen->Jetzt ? m_buchungen->Jetzt() : QDateTime::currentDateTime();
    const bool start = Letzter_Befehl == QLatin1String("F");
    const bool ende = Letzter_Befehl == QLatin1String("E");
    if (l->isEmpty() && start) {
        std::unique_ptr<TfZeit_starten> d(mv::vcl::createForm<TfZeit_starten>(this));
        d->edKostenstelle->setText(QString::number(kst));
        d->lbKostbez->setText(Kostbez);
        const TZeitwerte w = zeigen(*d);
        QDateTime beginn;
        // In this dialog Auswahl.Nummer is the start as text, not a number of minutes. Text that
        // cannot be read as a date and time is treated like a cancelled dialog.
        if (w.Gebucht() && !w.Auswahl.Nummer.isEmpty() && mv::text::tryStrToDateTime(w.Auswahl.Nummer, beginn)) {
            // An overhead record has the same actual and planned work centre, so another one
            // entered in the dialog is refused and not taken over.
            if (w.Auswahl.Name.toInt() != kst) {
                _Hinweis(QStringLiteral("Die Kostenstelle wurde nicht gefunden."), 3000, THinweis::Rot);
            } else {
                TNeueBelegung n;
                n.KostNr = n.SollKostNr = kst;
                n.PersNr = person();
                n.Belegart = edZustand->text().trimmed().toInt();
                n.Start = beginn;
                n.Auftragskennung = Auftragskennung;
                const TErgebnis<int> r = m_buchungen->Belegung_Anlegen(n);
                if (_Ergebnis_Zeigen(r, routine("._Belegung_Anlegen"))) {
                    Letzter_Befehl.clear();
                    _Hinweis(QStringLiteral("Neuer Zeitsatz wurde eröffnet."), 3000, THinweis::Gruen);
                }
            }
        }
    } else if (l->isEmpty() && ende) {
        // overhead time entered by hand; the next scan is again an entry
        Auftragskennung = QStringLiteral("A");
        if (const auto w = zeiteingabe5(0, false, 3)) {
            const double minuten = w->Auswahl.Nummer.toDouble();
            // No start was recorded, so it is worked out backwards from now: 90 minutes give a
            // start 5400 seconds ago. Fractions are rounded to whole minutes for the start, while
            // the booking itself keeps the exact figure.
            TZeitBuchung b = buchung(0, minuten, 0, jetzt.addSecs(-60 * qRound(minuten)), w->Bemerkung);
            // buchung() takes these values from the entry page; overhead time has no order, so
            // they are emptied again before booking.
            b.Auftragsart.clear();
            b.ArtikelNr.clear();
            b.TeileID = 0;
            b.Kostenstelle = w->Auswahl.Name.toInt();
            b.Kostenstelle_Plan = b.Kostenstelle;
            // The waiting notice lives only as long as this lambda. It closes when the booking
            // returns, before an error or the green notice is shown. endeBuchen,
            // _Eingabe_Verbuchen and the branch below do the same.
            const TErgebnis<TFertigmengenBuchung> r = [&] {
                const auto warten = _Hinweis_Verbuchen(kVerbuchen);
                return m_buchungen->Ende_Buchen(b, 0);
            }();
            if (_Ergebnis_Zeigen(r, routine("._Kostenstelle_Pruefen")))
                _Hinweis(QStringLiteral("Zeit wurde verbucht."), 2000, THinweis::Gruen);
        }
    } else if (!l->isEmpty() && start) {
        _Hinweis(QStringLiteral("Es existiert bereits ein offener Zeitsatz. Bitte beenden Sie vorher den offenen "
                                "Zeitsatz."),
                 3000, THinweis::Rot);
    } else if (!l->isEmpty() && ende) {
        // If several records are open, the first one returned is ended. The reference stays valid
        // because the list lives to the end of the method.
        const TBarcodeBelegung& belegung = l->first();
        Auftragskennung = QStringLiteral("A");
        if (const auto w = zeiteingabe5(zeiterfassung::laufMinuten(belegung.Startzeit, jetzt),
                                        belegung.Laufzeitart == QStringLiteral("Rüsten"), 3)) {
            TZeitBuchung b = buchung(0, w->Auswahl.Nummer.toDouble(), 0, belegung.Startzeit, w->Bemerkung);
            b.Auftragsart.clear();
            b.ArtikelNr.clear();
            b.TeileID = 0;
            b.Kostenstelle = w->Auswahl.Name.toInt();
            // The time counts for the work centre confirmed in the dialog, while the scanned one
            // is kept as the planned one. The two can differ when the worker corrects the dialog.
            b.Kostenstelle_Plan = kst;
            const TErgebnis<TFertigmengenBuchung> r = [&] {
                const auto warten = _Hinweis_Verbuchen(kVerbuchen);
                return m_buchungen->Ende_Buchen(b, belegung.Nummer);
            }();
            if (r.art() == TErgebnisBasis::Abgelehnt)
                _Hinweis(r.Meldung(), 3000, THinweis::Rot);
            else if (_Ergebnis_Zeigen(r, routine("._Kostenstelle_Pruefen"))) {
                Letzter_Befehl.clear();
                _Hinweis(QStringLiteral("Zeit wurde verbucht."), 2000, THinweis::Gruen);
            }
        }
    } else {
        // Without F or E nothing is booked here. Returning before kostenstelleNeu keeps the
        // accepted work centre in its field, so the worker can enter the state.
        kostenstelleAngenommen();
        return;
    }
    // Reached by the four cases above, also after a cancelled dialog or a failed booking: the work
    // centre is then entered afresh.
    kostenstelleNeu();
}

// Splits the scanned code at Lunsk into work centre, operation and part, and makes the worker
// choose when the operation is missing. If the code names a part, its order is processed at once;
// a plain work centre waits for the state.
void TBarcodeTerminalFenster::lunskKostenstelle()
{
    Kostenstelle_Nr.clear();
    m_teileID.clear();
    AuftragNr = AuftragPos = KostresNr = 0;
    // In group mode the field holds a group and not a work centre. It is left unchecked here and
    // evaluated by _Gruppe_Verbuchen once the state is entered.
    if (!personGegeben(edPersonalNr) || Gruppenmodus)
        return;
    const TErgebnis<TLunskCode> c = m_buchungen->Lunsk_Code_Zerlegen(edKostenstelle->text());
    if (!kostenstellePruefung(c, edKostenstelle, edKostbez))
        return;
    int kst = c->Kostenstelle;
    KostresNr = c->KostresNr;
    Auftragskennung = c->Auftragskennung;
    m_teileID = c->TeileID;
    if (c->Auftragskennung == QLatin1String("A") && !m_teileID.isEmpty() && KostresNr == 0) {
        // the part has no operation here: the user picks one when the work
        // centre asks for it
        bool gewaehlt = false;
        if (c->ApPruefen) {
            std::unique_ptr<TFZeitKostResAGs> d(mv::vcl::createForm<TFZeitKostResAGs>(this));
            d->setCaption(QStringLiteral("Arbeitsgänge für Teil: ") + m_teileID);
            d->_Arbeitsgaenge_einstellen(m_teileID.toInt());
            if (d->showModal() == mv::vcl::mrOk && d->Gewaehlte_Kostenstelle() > 0) {
                kst = d->Gewaehlte_Kostenstelle();
                // The dialog gives only a work centre, so the operation of the part there is
                // looked up. A failed search counts as 0, like no hit, and the choice is then
                // treated as not made.
                const TErgebnis<int> ag = m_buchungen->Arbeitsgang_Suchen(m_teileID.toInt(), kst);
                KostresNr = ag ? *ag : 0;
                gewaehlt = KostresNr > 0;
            }
        }
        // Without an operation the entry cannot go on: the state is emptied and the worker is sent
        // back to the work centre. Kostenstelle_Nr is still empty at this point, so the list is
        // not narrowed to a work centre that was not accepted.
        if (!gewaehlt) {
            edZustand->clear();
            edKostenstelle->setFocus();
            return;
        }
    }
    Kostenstelle_Nr = QString::number(kst);
    m_pruefungAus = true;
    // The code may have been longer than the number. From here on the field must hold the plain
    // work centre, because buchung() and _AuftragID_Verarbeiten read it from there.
    edKostenstelle->setText(Kostenstelle_Nr);
    m_pruefungAus = false;
    const TErgebnis<TTerminalKostenstelle> k = m_dienst->Kostenstelle_Lesen(kst);
    if (!_Ergebnis_Zeigen(k, routine("._Kostenstelle_Pruefen")))
        return;
    edKostbez->setText(k->Bezeichnung);
    Anzahl_Belegungen = k->Anzahl_Belegungen;
    // a running occupation planned for this work centre
    for (const QVariantMap& b : std::as_const(m_belegungen)) {
        if (b.value(QStringLiteral("SOLLKOSTNR")).toInt() != kst)
            continue;
        // A single running production decides what comes next. If it belongs to somebody else,
        // that person has to end it and the entry returns to step 1. If it is the worker's own,
        // its order ID is taken over and the state is asked for. Only the first row planned for
        // this work centre is looked at.
        if (Anzahl_Belegungen == 1 && b.value(QStringLiteral("LAUFZEITART")).toString() == QLatin1String("Produktion")) {
            if (b.value(QStringLiteral("PERSONALNR")).toInt() != person()) {
                _Hinweis(QStringLiteral("in dieser Kostenstelle läuft ein Auftrag, der erst von der jeweiligen Person "
                                        "beendet werden muß !"),
                         5000, THinweis::Rot);
                edPersonalNr->setFocus();
                return;
            }
            m_pruefungAus = true;
            edAuftragID->setText(b.value(QStringLiteral("AUFTRAGID")).toString());
            m_pruefungAus = false;
            faerben(edAuftragID, Farbe::Gelb);
            edZustand->setFocus();
        }
        break;
    }
    faerben(edKostenstelle, Farbe::Gelb);
    // The part was scanned together with the work centre, so its ID is filled in and the order
    // step runs without the worker entering it.
    if (!m_teileID.isEmpty()) {
        faerben(edZustand, Farbe::Gelb);
        m_pruefungAus = true;
        edAuftragID->setText(m_teileID);
        m_pruefungAus = false;
        _AuftragID_Verarbeiten();
    }
}

// Checks the state and sends the worker to the step still missing. A state that needs an order
// leads to the ID, or to the quantity if the ID is there. A state that needs none is booked at
// once, unless an ID was entered, in which case the quantity is asked for first.
void TBarcodeTerminalFenster::_Zustand_Pruefen()
{
    // Comes before the test for an empty field: in group mode leaving the state books the whole
    // group, and no single work centre is looked at.
    if (Gruppenmodus) {
        _Gruppe_Verbuchen();
        return;
    }
    if (edZustand->text().trimmed().isEmpty())
        return;
    const TBelegart* b = belegart(edZustand->text().trimmed().toInt());
    if (!b) {
        _Hinweis(QStringLiteral("falscher Betriebszustand !"), 2000, THinweis::Rot);
        edZustand->setFocus();
        faerben(edZustand, Farbe::Rot);
        return;
    }
    faerben(edZustand, Farbe::Gelb);
    const bool mitID = !edAuftragID->text().trimmed().isEmpty();
    if (b->brauchtAuftrag()) {
        if (mitID) {
            faerben(edMenge, Farbe::Gelb);
            edMenge->setFocus();
        } else {
            faerben(edAuftragID, Farbe::Gelb);
            edAuftragID->setFocus();
        }
    } else if (mitID) {
        edMenge->setFocus();
    } else {
        _Eingabe_Verbuchen();
    }
}

// Puts a booking together from the dialog's figures and the entry page. Work centre and ID are
// read from the fields at the moment of the call, so callers write a work centre changed in the
// dialog back into its field first. The planned work centre starts out equal to the actual one,
// and callers set it afterwards where it differs.
TZeitBuchung TBarcodeTerminalFenster::buchung(double Menge, double Minuten, double Ruestzeit, const QDateTime& Start,
                                              const QString& Bemerkung) const
{
    TZeitBuchung b;
    b.Auftragsart = Auftragskennung;
    b.ArtikelNr = Teilenummer;
    b.AuftragNr = AuftragNr;
    b.AufPos = AuftragPos;
    b.Kostenstelle = edKostenstelle->text().trimmed().toInt();
    b.Kostenstelle_Plan = b.Kostenstelle;
    b.Zeitart = 4;
    b.PersNr = person();
    b.Menge = Menge;
    b.Fertigungszeit = Minuten;
    b.Ruestzeit = Ruestzeit;
    b.Startzeit = Start;
    b.TeileID = edAuftragID->text().trimmed().toInt();
    b.KostresNr = KostresNr;
    b.Bemerkung = Bemerkung;
    b.Erfassart = QStringLiteral("B");
    return b;
}

// The common end of all order bookings. BelegungNr is the occupation to be ended, or 0 when the
// time was entered without one; KalenderID is 0 when no calendar row is involved. After a refusal
// or an error the fields and the command letter stay, so the worker can try again.
void TBarcodeTerminalFenster::endeBuchen(const TZeitBuchung& b, int BelegungNr, int KalenderID, const QString& Meldung)
{
    const TErgebnis<TFertigmengenBuchung> r = [&] {
        const auto warten = _Hinweis_Verbuchen(b.Auftragsart == QLatin1String("T")
                                                   ? QStringLiteral("Daten des Topsauftrags werden verbucht ....")
                                                   : kVerbuchen);
        return m_buchungen->Ende_Buchen(b, BelegungNr, KalenderID);
    }();
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        _Hinweis(r.Meldung(), 3000, THinweis::Rot);
        return;
    }
    if (!_Ergebnis_Zeigen(r, routine("._AuftragID_Verarbeiten")))
        return;
    Letzter_Befehl.clear();
    // The time is already booked when the stock questions are asked. A "no" there does not undo
    // it; the lines left out are added to the green notice.
    const QStringList nicht = lagerfragenStellen(*r);
    QString text = Meldung;
    if (!nicht.isEmpty())
        text += QStringLiteral("\nNicht ins Lager gebucht: ") + nicht.join(QStringLiteral(", "));
    _Hinweis(text, 3000, THinweis::Gruen);
    // Has to be last, because it empties the fields and the order data that belong to this
    // booking.
    endeDerEingabe();
}

// Turns the ID into order data, finds what the person already has running for it, and lets
// Auftragsschritt decide whether to start, end, choose, book directly or refuse. It is called when
// the field is left and also directly by the work-centre checks when the code already contained
// the part.
void TBarcodeTerminalFenster::_AuftragID_Verarbeiten()
{
    const QString id = edAuftragID->text().trimmed();
    if (id.isEmpty())
        return;
    bool ok = false;
    const int teileID = id.toInt(&ok);
    // An ID that is not a whole number, such as "12a", is turned down before anything is looked
    // up; the order data stay unchanged.
    if (!ok) {
        mv::vcl::messageDlg(QStringLiteral("falsche AuftragID (TeileID) !"), mv::vcl::MsgType::Error, mv::vcl::mbCancel);
        return;
    }
    if (Auftragskennung == QLatin1String("T")) {
        // the ID of a nesting job is the job's number
        const TErgebnis<bool> da = m_buchungen->Topsauftrag_Vorhanden(teileID);
        if (!_Ergebnis_Zeigen(da, routine("._AuftragID_Verarbeiten")))
            return;
        if (!*da) {
            _Hinweis(QStringLiteral("Auftrag-ID ist falsch !!"), 3000, THinweis::Rot);
            faerben(edAuftragID, Farbe::Rot);
            return;
        }
        // A nesting job has neither a position nor a part number, so both are reset; otherwise
        // values of an earlier order would get into the booking.
        AuftragNr = teileID;
        AuftragPos = 0;
        Teilenummer.clear();
        faerben(edAuftragID, Farbe::Gelb);
        edAuftragdaten->setText(QStringLiteral("TopsAuftrag"));
    } else {
        const TErgebnis<TTerminalAuftrag> a = m_dienst->Auftrag_Lesen(teileID);
        if (!_Ergebnis_Zeigen(a, routine("._AuftragID_Verarbeiten")))
            return;
        if (!a->Gefunden) {
            _Hinweis(QStringLiteral("Auftrag-ID ist falsch !!"), 3000, THinweis::Rot);
            faerben(edAuftragID, Farbe::Rot);
            return;
        }
        AuftragNr = a->AuftragNr;
        AuftragPos = a->Pos;
        Teilenummer = a->TeileNr;
        faerben(edAuftragID, Farbe::Gelb);
        edAuftragdaten->setText(a->Anzeige());
    }
    const int kst = edKostenstelle->text().trimmed().toInt();
    // Ostrimo looks for records of the same operation, Lunsk for those planned for this work
    // centre. Both look only at this person's records.
    const TErgebnis<QList<TBarcodeBelegung>> laufend = ostrimo()
                                                           ? m_buchungen->Belegungen_Arbeitsgang(KostresNr, person())
                                                           : m_buchungen->Belegungen_Sollkostenstelle(kst, person());
    if (!_Ergebnis_Zeigen(laufend, routine("._AuftragID_Verarbeiten")))
        return;
    // Only a single occupation can count as standing time here; with two or more the flag is false
    // whatever their kind.
    const bool standzeit = laufend->size() == 1 && laufend->first().Laufzeitart == QLatin1String("Standzeit");
    // Both ways of ending take first(), which needs a list that is not empty, so Auftragsschritt
    // may answer Auswaehlen or Beenden only with at least one occupation running. The pointer
    // handed to auftragStarten stays valid because the list outlives the call.
    switch (m_buchungen->Auftragsschritt(int(laufend->size()), Letzter_Befehl, standzeit)) {
    case TAuftragsschritt::Auswaehlen:
        auftragBeenden(laufend->first(), true);
        break;
    case TAuftragsschritt::Beenden:
        auftragBeenden(laufend->first(), false);
        break;
    case TAuftragsschritt::Starten:
        auftragStarten(laufend->isEmpty() ? nullptr : &laufend->first());
        break;
    case TAuftragsschritt::Direkt:
        auftragDirekt();
        break;
    case TAuftragsschritt::Ablehnen:
        _Hinweis(QStringLiteral("Auftrag kann nicht gebucht werden."), 3000, THinweis::Rot);
        break;
    }
}

// Opens a new occupation for the order after asking for start and work centre. weitere is an
// occupation already running for it, or null for the first one. Cancelling, or a start that cannot
// be read, leaves everything as it was.
void TBarcodeTerminalFenster::auftragStarten(const TBarcodeBelegung* weitere)
{
    const int kst = edKostenstelle->text().trimmed().toInt();
    std::unique_ptr<TfZeit_starten> d(mv::vcl::createForm<TfZeit_starten>(this));
    d->AuftragNr = AuftragNr;
    d->AuftragPos = AuftragPos;
    if (weitere) {
        // a further occupation: the work centre already taken is refused
        d->BelegteKostenstelle = weitere->KostNr;
        // The work centre scanned is the planned one and may already be taken, so the dialog
        // starts at 0 and the worker has to name the one actually used.
        d->edKostenstelle->setText(QStringLiteral("0"));
        d->lbAbweichung->show();
    } else {
        d->edKostenstelle->setText(QString::number(kst));
        d->lbKostbez->setText(edKostbez->text());
    }
    const TZeitwerte w = zeigen(*d);
    if (!w.Gebucht() || w.Auswahl.Nummer.isEmpty())
        return;
    QDateTime start;
    if (!mv::text::tryStrToDateTime(w.Auswahl.Nummer, start))
        return;
    TNeueBelegung n;
    // The dialog supplies the actual work centre, the entry field the planned one. Through the
    // planned one a Lunsk occupation on another machine is found again when the same work centre
    // is scanned.
    n.KostNr = w.Auswahl.Name.toInt();
    n.SollKostNr = kst;
    n.PersNr = person();
    // The state may still be empty when the order came with the scanned code. Then the first kind
    // with set-up time is used after the command "R", and the first production kind otherwise. If
    // there is no such kind either, 0 is passed.
    const TBelegart* b = belegart(edZustand->text().trimmed().toInt());
    if (!b)
        for (const TBelegart& a : std::as_const(m_belegarten))
            if (!b && a.Laufzeitart == (Letzter_Befehl == QLatin1String("R") ? QStringLiteral("Rüsten")
                                                                              : QStringLiteral("Produktion")))
                b = &a;
    n.Belegart = b ? b->Nummer : 0;
    n.Start = start;
    n.Auftragskennung = Auftragskennung;
    n.AuftragNr = AuftragNr;
    n.AuftragPos = AuftragPos;
    n.AuftragID = edAuftragID->text();
    n.TeileNr = Teilenummer;
    n.KostresNr = KostresNr;
    const TErgebnis<int> r = m_buchungen->Belegung_Anlegen(n);
    // The list is read before the result is looked at, so it is up to date after a failed attempt
    // as well.
    _Belegungen_Anzeigen();
    if (!_Ergebnis_Zeigen(r, routine("._Belegung_Anlegen")))
        return;
    Letzter_Befehl.clear();
    _Hinweis(QStringLiteral("neuer Zeitsatz wurde eröffnet."), 3000, THinweis::Gruen);
    endeDerEingabe();
}

// Ends one running occupation. With auswahl the worker first picks the work centre and einzige is
// only a placeholder; otherwise einzige itself is ended. Each terminal then asks for time and
// quantity in its own dialog and passes the result to endeBuchen.
void TBarcodeTerminalFenster::auftragBeenden(const TBarcodeBelegung& einzige, bool auswahl)
{
    TBarcodeBelegung belegung = einzige;
    if (auswahl) {
        std::unique_ptr<TfZeit_Kostauswahl> k(mv::vcl::createForm<TfZeit_Kostauswahl>(this));
        // The dialog gets its work centre and person through this key, so it must be bound before
        // the dialog is shown.
        _Formularschluessel_Binden(k.get(), TFormularSchluessel(edKostenstelle->text().trimmed(), QString::number(person())));
        const TZeitwerte gewaehlt = zeigen(*k);
        if (!gewaehlt.Gebucht() || gewaehlt.Auswahl.Nummer.isEmpty())
            return;
        const TErgebnis<QList<TBarcodeBelegung>> l =
            m_buchungen->Belegungen_Kostenstelle(gewaehlt.Auswahl.Nummer.toInt(), person());
        if (!_Ergebnis_Zeigen(l, routine("._AuftragID_Verarbeiten")))
            return;
        // nothing is ended for another occupation than the one picked
        if (l->isEmpty()) {
            _Hinweis(QStringLiteral("Der Zeitsatz wurde nicht gefunden."), 3000, THinweis::Rot);
            return;
        }
        belegung = l->first();
    }
    m_pruefungAus = true;
    // buchung() reads the work centre from this field, so the one where the work really ran has to
    // be put there before the booking is built. The planned one is set separately from the
    // occupation.
    edKostenstelle->setText(QString::number(belegung.KostNr));
    m_pruefungAus = false;
    Teilenummer = belegung.TeileNr;
    if (ostrimo()) {
        const QDateTime jetzt = m_buchungen->Jetzt ? m_buchungen->Jetzt() : QDateTime::currentDateTime();
        const auto w = zeiteingabe5(zeiterfassung::laufMinuten(belegung.Startzeit, jetzt),
                                    belegung.Laufzeitart == QStringLiteral("Rüsten"), 3);
        if (!w)
            return;
        // The worker may have corrected the work centre in the dialog. It is written back before
        // buchung() is called, otherwise the time would go to the old one.
        m_pruefungAus = true;
        edMenge->setText(QString::number(w->Menge));
        edKostenstelle->setText(w->Auswahl.Name);
        m_pruefungAus = false;
        TZeitBuchung b = buchung(w->Menge, w->Auswahl.Nummer.toDouble(), w->Auswahl.Zusatz.toDouble(), belegung.Startzeit,
                                 w->Bemerkung);
        b.Kostenstelle_Plan = belegung.SollKostNr;
        endeBuchen(b, belegung.Nummer, 0, QStringLiteral("Menge u. Zeit wurden verbucht."));
        return;
    }
    // If the setting cannot be read, the booking goes on without the calendar.
    const TErgebnis<bool> kalender = m_buchungen->Kalenderbuchung();
    // the minutes of a nesting job are shared among its positions, which
    // calendar rows cannot carry
    const bool mitKalender = !auswahl && kalender && *kalender && Auftragskennung != QLatin1String("T");
    TZeitwerte w;
    if (mitKalender) {
        std::unique_ptr<TfZeitVerbrauch4Kal> d(mv::vcl::createForm<TfZeitVerbrauch4Kal>(this));
        d->Start = belegung.Startzeit;
        d->KostenStNr = belegung.KostNr;
        w = zeigen(*d);
    } else if (auswahl) {
        std::unique_ptr<TfZeitVerbrauch> d(mv::vcl::createForm<TfZeitVerbrauch>(this));
        d->Start = belegung.Startzeit;
        d->AuftragNr = AuftragNr;
        d->AuftragPos = AuftragPos;
        w = zeigen(*d);
    } else {
        std::unique_ptr<TfZeitVerbrauch4> d(mv::vcl::createForm<TfZeitVerbrauch4>(this));
        d->Start = belegung.Startzeit;
        d->KostenStNr = belegung.KostNr;
        w = zeigen(*d);
    }
    // the calendar rows hand back their booking key, the others their minutes
    if (!w.Gebucht() || (mitKalender ? w.Auswahl.Zusatz : w.Auswahl.Nummer).isEmpty())
        return;
    m_pruefungAus = true;
    // In these dialogs Auswahl.Name is the quantity, whereas zeiteingabe5 returns the work centre
    // there. The text is shown in the field first, so a quantity that cannot be read stays visible
    // beside the red notice.
    edMenge->setText(w.Auswahl.Name);
    m_pruefungAus = false;
    double menge = 0;
    if (!mv::text::tryStrToFloat(w.Auswahl.Name, menge)) {
        _Hinweis(QStringLiteral("fehlerhafte Menge !"), 3000, THinweis::Rot);
        return;
    }
    TZeitBuchung b = buchung(menge, w.Auswahl.Nummer.toDouble(), 0, belegung.Startzeit, w.Bemerkung);
    b.Kostenstelle_Plan = belegung.SollKostNr;
    // With calendar rows their key goes along and tells the booking which row is meant; without
    // them 0 is passed and the minutes taken from Auswahl.Nummer count.
    endeBuchen(b, belegung.Nummer, mitKalender ? w.Auswahl.Zusatz.toInt() : 0,
               QStringLiteral("Zeit und Menge wurden verbucht."));
}

// Books time and quantity for an order that has no running occupation. Lunsk has a dialog of its
// own for nesting jobs; Ostrimo uses the same dialog for both kinds of order.
void TBarcodeTerminalFenster::auftragDirekt()
{
    TZeitwerte w;
    if (Auftragskennung == QLatin1String("T") && !ostrimo()) {
        std::unique_ptr<TfZeiteingabe_TA> d(mv::vcl::createForm<TfZeiteingabe_TA>(this));
        d->AuftragNr = AuftragNr;
        d->edKostenstelle->setText(edKostenstelle->text());
        w = zeigen(*d);
    } else if (ostrimo()) {
        if (const auto e = zeiteingabe5(0, false, 1))
            w = *e;
    } else {
        std::unique_ptr<TfZeiteingabe> d(mv::vcl::createForm<TfZeiteingabe>(this));
        d->Auftragsart = Auftragskennung;
        d->AuftragNr = AuftragNr;
        d->AuftragPos = AuftragPos;
        d->edKostenstelle->setText(edKostenstelle->text());
        w = zeigen(*d);
    }
    if (!w.Gebucht() || w.Auswahl.Nummer.isEmpty())
        return;
    // Must be read before the field is overwritten below: the scanned work centre is the planned
    // one, the one from the dialog the actual one. If 100 was scanned and 120 entered, the time
    // goes to 120 with 100 as planned.
    const int plan = edKostenstelle->text().trimmed().toInt();
    m_pruefungAus = true;
    edMenge->setText(QString::number(w.Menge));
    edKostenstelle->setText(w.Auswahl.Name);
    m_pruefungAus = false;
    TZeitBuchung b = buchung(w.Menge, w.Auswahl.Nummer.toDouble(), w.Auswahl.Zusatz.toDouble(),
                             m_zeit->Jetzt ? m_zeit->Jetzt() : QDateTime::currentDateTime(), w.Bemerkung);
    b.Kostenstelle_Plan = plan;
    endeBuchen(b, 0, 0, QStringLiteral("Menge u. Zeit wurden verbucht."));
}

// Books the entry as a change of state. Zustand_Planen says what has to happen, the matching
// dialog collects minutes or start into w, and Zustand_Verbuchen carries out the plan. Time
// without an occupation is the exception and is booked within its own branch. A cancelled dialog
// returns before anything is written.
void TBarcodeTerminalFenster::_Eingabe_Verbuchen()
{
    TBarcodeEingabe e;
    e.PersNr = person();
    e.Kostenstelle = edKostenstelle->text();
    e.Zustand = edZustand->text();
    e.AuftragID = edAuftragID->text();
    e.AuftragNr = AuftragNr;
    e.AuftragPos = AuftragPos;
    e.Teilenummer = Teilenummer;
    e.Menge = edMenge->text();
    e.Anzahl_Belegungen = Anzahl_Belegungen;
    const TErgebnis<TZustandsplan> p = m_buchungen->Zustand_Planen(e);
    if (!_Ergebnis_Zeigen(p, routine("._Eingabe_Verbuchen")))
        return;
    if (p->Art == TZustandsplan::Abgelehnt) {
        _Hinweis(p->Hinweis.Text, p->Hinweis.Dauer, THinweis::Rot);
        // Feld is the object name of the field at fault. The names given in the constructor must
        // therefore match those the plan uses, or the focus stays where it is.
        if (auto* f = findChild<QWidget*>(p->Feld))
            f->setFocus();
        return;
    }
    TZustandswerte w;
    if (ostrimo() && (p->Art == TZustandsplan::Aendern || p->Art == TZustandsplan::Loeschen
                      || p->Art == TZustandsplan::Neu)) {
        // the running minutes up to now, a new occupation from now
    } else if (p->Art == TZustandsplan::Aendern || p->Art == TZustandsplan::Loeschen) {
        // the end of the running state: its net minutes, as the worker confirms them
        std::unique_ptr<TfZeitVerbrauch4> d(mv::vcl::createForm<TfZeitVerbrauch4>(this));
        d->Start = p->Belegung.Startzeit;
        d->KostenStNr = p->Belegung.KostNr;
        const TZeitwerte z = zeigen(*d);
        if (z.Abgebrochen())
            return;
        // Minutes left empty do not count as cancelled: w.Minuten keeps its initial value and the
        // booking goes on. Only Abgebrochen() stops it.
        if (!z.Auswahl.Nummer.isEmpty())
            w.Minuten = z.Auswahl.Nummer.toInt();
        e.Bemerkung = z.Bemerkung;
    } else if (p->Art == TZustandsplan::Neu) {
        std::unique_ptr<TfZeit_starten> d(mv::vcl::createForm<TfZeit_starten>(this));
        d->AuftragNr = AuftragNr;
        d->AuftragPos = AuftragPos;
        d->edKostenstelle->setText(edKostenstelle->text());
        d->lbKostbez->setText(edKostbez->text());
        const TZeitwerte z = zeigen(*d);
        QDateTime start;
        if (!z.Gebucht() || z.Auswahl.Nummer.isEmpty() || !mv::text::tryStrToDateTime(z.Auswahl.Nummer, start))
            return;
        w.Start = start;
        w.Kostenstelle = z.Auswahl.Name.toInt();
    } else if (p->Art == TZustandsplan::Zeiteingabe) {
        // time worked without an occupation
        std::unique_ptr<TfZeiteingabe> d(mv::vcl::createForm<TfZeiteingabe>(this));
        d->Auftragsart = Auftragskennung.isEmpty() ? QStringLiteral("A") : Auftragskennung;
        d->AuftragNr = AuftragNr;
        d->AuftragPos = AuftragPos;
        d->edKostenstelle->setText(edKostenstelle->text());
        const TZeitwerte z = zeigen(*d);
        if (!z.Gebucht() || z.Auswahl.Nummer.isEmpty())
            return;
        TZeitBuchung b = buchung(0, z.Auswahl.Nummer.toDouble(), z.Auswahl.Zusatz.toDouble(),
                                 m_zeit->Jetzt ? m_zeit->Jetzt() : QDateTime::currentDateTime(), z.Bemerkung);
        b.Auftragsart = Auftragskennung;
        // The entry page may still hold a part and an operation; this kind of time is booked
        // without them.
        b.ArtikelNr.clear();
        b.TeileID = 0;
        b.KostresNr = 0;
        b.Kostenstelle = z.Auswahl.Name.toInt();
        b.Kostenstelle_Plan = b.Kostenstelle;
        const TErgebnis<QString> r = [&] {
            const auto warten = _Hinweis_Verbuchen(kVerbuchen);
            return m_zeit->Zeit_Verbuchen(b);
        }();
        if (!_Ergebnis_Zeigen(r, routine("._Eingabe_Verbuchen")))
            return;
    }
    // The time entry was already booked by Zeit_Verbuchen above, so a second booking through the
    // plan must not follow.
    if (p->Art != TZustandsplan::Zeiteingabe) {
        const TErgebnis<TTerminalAntwort> r = m_buchungen->Zustand_Verbuchen(e, *p, w);
        if (r.art() == TErgebnisBasis::Abgelehnt) {
            _Hinweis(r.Meldung(), 3000, THinweis::Rot);
            _Belegungen_Anzeigen();
            return;
        }
        if (!_Ergebnis_Zeigen(r, routine("._Eingabe_Verbuchen")))
            return;
    }
    imVerbucht->show();
    imNichtVerbucht->hide();
    _Belegungen_Anzeigen();
    _Zeiten_Anzeigen();
    _Hinweis(QStringLiteral("Ihre Eingabe wurde verbucht."), 2000, THinweis::Gruen);
    btBuchen->setDefault(false);
    btBuchen->setEnabled(false);
    Letzter_Befehl.clear();
    // The focus goes to the sort buttons because entering a field makes the "verbucht" picture
    // disappear; here it stays until the worker starts the next entry.
    if (auto* r = rgKostSortierung->checkedButton())
        r->setFocus();
}

// Puts all work centres of a group on the state entered. The group is taken from the work-centre
// field and compared as trimmed text, so "07" does not match a group stored as "7".
void TBarcodeTerminalFenster::_Gruppe_Verbuchen()
{
    if (person() == 0) {
        _Hinweis(QStringLiteral("Personal-Nr. fehlt !!"), 2000, THinweis::Rot);
        edPersonalNr->setFocus();
        return;
    }
    const TErgebnis<QList<QVariantMap>> gruppe = m_buchungen->Kostenstellen();
    if (!_Ergebnis_Zeigen(gruppe, routine("._Gruppe_Verbuchen")))
        return;
    QList<int> nummern;
    for (const QVariantMap& k : *gruppe)
        if (k.value(QStringLiteral("KOSTENSTGRUPPE")).toString().trimmed() == edKostenstelle->text().trimmed())
            nummern << k.value(QStringLiteral("KOSTENSTNR")).toInt();
    TOstrimoBelegungen b(m_buchungen->ta_Exec);
    b.Jetzt = m_buchungen->Jetzt;
    const TErgebnis<TBelegungenGesetzt> r = b.Kostenstellen_Setzen(nummern, person(), edZustand->text().trimmed().toInt());
    // Group mode ends with the attempt, whether it succeeds or not. The earlier returns, for a
    // missing person or a failed reading, keep it on so that the worker can go on with the same
    // group.
    Gruppenmodus = false;
    if (!_Ergebnis_Zeigen(r, routine("._Gruppe_Verbuchen")))
        return;
    for (const QString& w : r->Warnungen)
        mv::vcl::messageDlg(w, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    if (!r->Meldung.isEmpty())
        _Hinweis(r->Meldung, 2000, THinweis::Gruen);
    _Belegungen_Anzeigen();
    btBuchen->setEnabled(false);
    faerben(edKostenstelle, Farbe::Gelb);
}

void TBarcodeTerminalFenster::personDesBenutzers()
{
    const TErgebnis<int> nr = m_buchungen->Person_Des_Benutzers(Anmeldename);
    if (!_Ergebnis_Zeigen(nr, routine(".PageControl1Change()")))
        return;
    // findData gives -1 when the person is not in the list, and the box then shows nobody.
    lcPersonal->setCurrentIndex(lcPersonal->findData(*nr));
}

// Sets the marked work centres to the chosen state for the chosen person. Missing choices are
// passed on as an empty list or 0, and Kostenstellen_Setzen answers for them. After a refusal the
// marks stay, so the choice can be completed.
void TBarcodeTerminalFenster::_Kostlist_Verbuchen()
{
    QList<int> nummern;
    for (QListWidgetItem* e : grdKostlist->selectedItems())
        nummern << e->data(Qt::UserRole).toInt();
    const int zeile = grdBelegungsartliste->currentRow();
    const int art = zeile >= 0 && zeile < m_belegarten.size() ? m_belegarten.at(zeile).Nummer : 0;
    TOstrimoBelegungen b(m_buchungen->ta_Exec);
    b.Jetzt = m_buchungen->Jetzt;
    const TErgebnis<TBelegungenGesetzt> r = b.Kostenstellen_Setzen(nummern, lcPersonal->currentData().toInt(), art);
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_Ergebnis_Zeigen(r, routine("._Kostlist_Verbuchen")))
        return;
    for (const QString& w : r->Warnungen)
        mv::vcl::messageDlg(w, mv::vcl::MsgType::Warning, mv::vcl::mbCancel);
    if (!r->Meldung.isEmpty())
        _Hinweis(r->Meldung, 2000, THinweis::Gruen);
    grdKostlist->clearSelection();
    // Changing the page also refreshes the occupations, through the currentChanged handler; no
    // separate reading is needed.
    PageControl1->setCurrentIndex(0);
}

// --- commands and keys -------------------------------------------------------------------------

bool TBarcodeTerminalFenster::_Befehl(QChar c)
{
    // On the other pages letters are not commands and go on to the control that has the focus.
    if (PageControl1->currentIndex() != 0)
        return false;
    const auto ersteDerArt = [this](const QString& art) -> const TBelegart* {
        for (const TBelegart& b : std::as_const(m_belegarten))
            if (b.Laufzeitart.compare(art, Qt::CaseInsensitive) == 0)
                return &b;
        return nullptr;
    };
    // Ostrimo does not know these four letters as commands; they reach the field as ordinary text.
    // So group mode cannot be switched on there.
    if (ostrimo() && QStringLiteral("XNLG").contains(c))
        return false;
    // Cases that end with break are steps of a booking and are stored in Letzter_Befehl below. X,
    // N and L only clear something and return early, so an R, F or E scanned before them stays in
    // force.
    switch (c.unicode()) {
    case 'X':
        _Eingabe_Zuruecksetzen();
        m_pruefungAus = true;
        edPersonalNr->clear();
        edName->clear();
        m_pruefungAus = false;
        return false;  // the key goes on to the field
    case 'N':
        _Alles_Zuruecksetzen();
        return true;
    case 'L': {
        m_pruefungAus = true;
        QWidget* f = focusWidget();
        if (f == edPersonalNr) {
            edPersonalNr->clear();
            edName->clear();
        } else if (f == edKostenstelle || f == edAuftragID) {
            static_cast<QLineEdit*>(f)->clear();
        }
        m_pruefungAus = false;
        return true;
    }
    case 'P':
        m_pruefungAus = true;
        edPersonalNr->clear();
        edName->clear();
        m_pruefungAus = false;
        edPersonalNr->setFocus();
        break;
    case 'K':
    case 'G':
        if (ostrimo() && c == QLatin1Char('K')) {
            kostenstelleNeu();
        } else {
            _Kostenstelle_Zuruecksetzen();
            edKostenstelle->setFocus();
        }
        // K switches group mode off again and G switches it on. It is set after the reset so that
        // the reset cannot change it.
        Gruppenmodus = c == QLatin1Char('G');
        break;
    case 'B':
        feldNeu(edZustand);
        break;
    case 'R':
        zustandSetzen(ersteDerArt(QStringLiteral("Rüsten")));
        break;
    case 'F':
        zustandSetzen(ersteDerArt(QStringLiteral("Produktion")));
        break;
    case 'E': {
        // The end of work is booked as the first state marked as default standing time. If no kind
        // is marked, the state stays as it is, but "E" is still stored and makes a following order
        // end its occupation.
        const TBelegart* ende = nullptr;
        for (const TBelegart& b : std::as_const(m_belegarten))
            if (b.DefaultStandzeit && !ende)
                ende = &b;
        zustandSetzen(ende);
        break;
    }
    case 'M':
        feldNeu(edMenge);
        break;
    default:
        return false;
    }
    // Kept as text, because the later steps compare it with "E", "F" or "R". It is cleared only
    // after a successful booking, so a cancelled dialog does not lose the command.
    Letzter_Befehl = QString(c);
    return true;
}

// On the entry page Escape starts over and F5 reads the occupations. Enter moves to the next
// control, which makes the field just left run its check; this is how a scanner that sends Enter
// drives the steps. On the booking button Enter is passed on to the base, as are all other keys.
void TBarcodeTerminalFenster::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (PageControl1->currentIndex() == 0) {
        if (args.key == Qt::Key_Escape) {
            _Alles_Zuruecksetzen();
            args.handled = true;
            return;
        }
        if (args.key == Qt::Key_F5) {
            _Belegungen_Anzeigen();
            args.handled = true;
            return;
        }
        if ((args.key == Qt::Key_Return || args.key == Qt::Key_Enter) && !btBuchen->hasFocus()) {
            focusNextChild();
            args.handled = true;
            return;
        }
    }
    TBarcodeTerminalBasis::keyDown(args);
}

// Sends each field to its check. Person and state are passed on even when empty: the name has to
// go with the number, and in group mode the state triggers the booking. The other fields are
// skipped when empty. The quantity is only coloured here, not checked.
void TBarcodeTerminalFenster::feldVerlassen(QLineEdit* f)
{
    if (f == edPersonalNr)
        _Personal_Pruefen();
    else if (f == edKostenstelle && !f->text().trimmed().isEmpty())
        _Kostenstelle_Pruefen();
    else if (f == edZustand)
        _Zustand_Pruefen();
    else if (f == edAuftragID && !f->text().trimmed().isEmpty())
        _AuftragID_Verarbeiten();
    else if (f == edMenge && !f->text().trimmed().isEmpty())
        faerben(edMenge, Farbe::Gelb);
}

// --- lists ----------------------------------------------------------------------------------------

namespace {

// the cells of the occupation list that the editing mode opens: work
// centre, start, order, position, planned work centre, operation
constexpr int kBelegungBearbeitbar[] = {0, 3, 5, 6, 7, 8};

// Used twice: to open the cells when the list is filled and to accept a change in
// belegungGeaendert. This way only a cell that could be edited leads to saving.
bool belegungBearbeitbar(int Spalte)
{
    return std::find(std::begin(kBelegungBearbeitbar), std::end(kBelegungBearbeitbar), Spalte)
           != std::end(kBelegungBearbeitbar);
}

// the cells of the times list that its editing mode opens: work centre,
// set-up and run minutes, order, quantity
constexpr int kZeitBearbeitbar[] = {1, 4, 5, 8, 9};

bool zeitBearbeitbar(int Spalte)
{
    return std::find(std::begin(kZeitBearbeitbar), std::end(kZeitBearbeitbar), Spalte) != std::end(kZeitBearbeitbar);
}

// a whole number of a list cell; an empty cell is 0
bool ganzzahl(const QTableWidgetItem* Zelle, int& Zahl)
{
    // A missing cell counts as empty. Text such as "12a" gives false, and the caller then drops
    // the whole row.
    const QString t = Zelle ? Zelle->text().trimmed() : QString();
    bool ok = true;
    Zahl = t.isEmpty() ? 0 : t.toInt(&ok);
    return ok;
}

} // namespace

// Switches the occupation list between whole rows for reading and single cells for editing. The
// triggers apply to the table, but the flags set in _Belegungen_Anzeigen decide which cells open;
// that is why the list is read again at the end.
void TBarcodeTerminalFenster::belegungenBearbeiten(bool Ein)
{
    if (Ein && m_bearbeitenVerweigert) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
        // Without the blocker, taking the tick away would send toggled and call this method a
        // second time with false.
        const QSignalBlocker sperre(cbBearbeitungsmodus);
        cbBearbeitungsmodus->setChecked(false);
        return;
    }
    grdKostenstellen->setSelectionBehavior(Ein ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    grdKostenstellen->setEditTriggers(Ein ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                               | QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    _Belegungen_Anzeigen();
}

void TBarcodeTerminalFenster::belegungGeaendert(int Zeile, int Spalte)
{
    // Filling the list also sends cellChanged, because setItem does. m_fuellen keeps those signals
    // from writing every row back to the database.
    if (m_fuellen || !belegungBearbeitbar(Spalte) || !cbBearbeitungsmodus || !cbBearbeitungsmodus->isChecked())
        return;
    // The result is not needed: the list is read again either way, so after a refused entry the
    // cell shows the stored value again. Reading it right here would replace the very cell whose
    // signal is still being handled.
    _Belegung_Speichern(Zeile);
    // the list is read again after the event that changed it
    QTimer::singleShot(0, this, [this] { _Belegungen_Anzeigen(); });
}

// Writes one row of the list back as a whole. It works only in editing mode, also because only
// then does the start show its year; the short form could not be turned back into a full date.
bool TBarcodeTerminalFenster::_Belegung_Speichern(int Zeile)
{
    if (!cbBearbeitungsmodus || !cbBearbeitungsmodus->isChecked() || Zeile < 0 || Zeile >= m_belegungen.size())
        return false;
    TBelegungAenderung a;
    a.Nummer = m_belegungen.at(Zeile).value(QStringLiteral("NUMMER")).toInt();
    // simplified() reduces repeated blanks to one, so extra spaces typed between date and time do
    // not make the start invalid.
    a.Startzeit = QDateTime::fromString(grdKostenstellen->item(Zeile, 3)->text().simplified(),
                                        QStringLiteral("dd.MM.yyyy hh:mm"));
    // Column 0 is the actual work centre and column 7 the planned one. An emptied cell is stored
    // as 0, which is how an order or an operation is taken off an occupation.
    const bool zahlen = ganzzahl(grdKostenstellen->item(Zeile, 0), a.KostNr)
                        && ganzzahl(grdKostenstellen->item(Zeile, 5), a.AuftragNr)
                        && ganzzahl(grdKostenstellen->item(Zeile, 6), a.AuftragPos)
                        && ganzzahl(grdKostenstellen->item(Zeile, 7), a.SollKostNr)
                        && ganzzahl(grdKostenstellen->item(Zeile, 8), a.KostresNummer);
    if (!zahlen || !a.Startzeit.isValid()) {
        mv::vcl::messageDlg(QStringLiteral("ungültige Eingabe"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    TOstrimoBelegungen b(m_buchungen->ta_Exec);
    return _Ergebnis_Zeigen(b.Belegung_Speichern(a), routine(".Buchungspeichern1Click()"));
}

void TBarcodeTerminalFenster::zeitenBearbeiten(bool Ein)
{
    // Set before the list is read, because _Zeiten_Anzeigen opens the cells by this flag and
    // zeitGeaendert accepts changes only while it is on.
    m_zeitenBearbeiten = Ein;
    grdZeit->setEditTriggers(Ein ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                       | QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
    _Zeiten_Anzeigen();
}

void TBarcodeTerminalFenster::zeitGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || !m_zeitenBearbeiten || !zeitBearbeitbar(Spalte) || Zeile < 0 || Zeile >= m_zeiten.size())
        return;
    // Starts from the stored record and then replaces only the figures that can be edited, so the
    // other values of the record are saved unchanged.
    TZeitAenderung a = TZeitAenderung::ausZeile(m_zeiten.at(Zeile));
    a.KostenSt = grdZeit->item(Zeile, 1)->text().trimmed();
    a.AuftrNr = grdZeit->item(Zeile, 8)->text().trimmed();
    bool ok[4] = {false, false, false, false};
    a.RuestZeit = grdZeit->item(Zeile, 4)->text().trimmed().toDouble(&ok[0]);
    a.FertigZeit = grdZeit->item(Zeile, 5)->text().trimmed().toDouble(&ok[1]);
    a.Menge = grdZeit->item(Zeile, 9)->text().trimmed().toDouble(&ok[2]);
    a.KostenSt.toInt(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
        mv::vcl::messageDlg(QStringLiteral("ungültige Eingabe"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    else
        _Ergebnis_Zeigen(m_zeit->Zeit_Aendern(a), routine(".grdZeit"));
    // Read again after errors too, which brings the stored figures back. The delay lets the signal
    // of the changed cell finish before the cells are replaced.
    QTimer::singleShot(0, this, [this] { _Zeiten_Anzeigen(); });
}

// Fills the occupation list and marks the rows of the person entered. When reading fails the old
// rows stay. m_belegungen keeps the grid order, which _Belegung_Speichern needs to find the record
// of a row.
void TBarcodeTerminalFenster::_Belegungen_Anzeigen()
{
    if (!belegungenLesen(rgKostSortierung->checkedId(), false))
        return;
    // while the occupations are edited, their start with the year and editable
    const bool bearbeiten = cbBearbeitungsmodus && cbBearbeitungsmodus->isChecked();
    // Held while cells are set, so that belegungGeaendert ignores the signals this causes. The
    // scope guard resets it on leaving the method.
    m_fuellen = true;
    const auto ende = qScopeGuard([this] { m_fuellen = false; });
    grdKostenstellen->setRowCount(int(m_belegungen.size()));
    const char* spalten[] = {"KOSTNR", "KOSTBEZ", "NAME", "STARTZEIT", "BELEGUNGSBEZEICHNUNG",
                             "AUFTRAGNR", "AUFTRAGPOS", "SOLLKOSTNR", "KOSTRESNUMMER"};
    const int p = person();
    for (int z = 0; z < m_belegungen.size(); ++z) {
        const QVariantMap& b = m_belegungen.at(z);
        // With person 17 and no accepted work centre all rows of 17 are marked; once
        // Kostenstelle_Nr is "300", only those of 17 at 300. Without a person nothing is marked,
        // not even rows whose person number is 0.
        const bool eigene = p != 0 && b.value(QStringLiteral("PERSONALNR")).toInt() == p
                            && (Kostenstelle_Nr.isEmpty() || b.value(QStringLiteral("KOSTNR")).toString() == Kostenstelle_Nr);
        for (int s2 = 0; s2 < 9; ++s2) {
            QTableWidgetItem* zelle = listenzelle(b.value(QLatin1String(spalten[s2])),
                                                  bearbeiten ? "dd.MM.yyyy hh:mm" : "dd.MM.    hh:mm");
            if (bearbeiten && belegungBearbeitbar(s2))
                zelle->setFlags(zelle->flags() | Qt::ItemIsEditable);
            // Own rows are yellow. The cell of the planned work centre turns red when the work
            // runs at another one, for example actual 120 with 100 planned.
            if (eigene)
                zelle->setBackground(s2 == 7 && b.value(QStringLiteral("KOSTNR")) != b.value(QStringLiteral("SOLLKOSTNR"))
                                         ? Qt::red
                                         : Qt::yellow);
            // The table takes ownership of the cell and deletes the one it replaces, so pointers
            // to old cells must not be kept beyond this point.
            grdKostenstellen->setItem(z, s2, zelle);
        }
    }
}

void TBarcodeTerminalFenster::_Zeiten_Anzeigen()
{
    // Covers the filling and the opening of cells below, since setFlags sends cellChanged as well
    // and zeitGeaendert would take it for an entry.
    m_fuellen = true;
    const auto ende = qScopeGuard([this] { m_fuellen = false; });
    // The field names stand in the order of the column headers. zeitenZeigen also fills m_zeiten
    // in grid order, and zeitGeaendert relies on that to find the record of a row.
    zeitenZeigen(grdZeit, edVonDatum->date(), edBisDatum->date(),
                 {"NACHNAME", "KOSTENST", "ERFASSDAT", "BEZEICHNUNG", "RUESTZEIT", "FERTIGZEIT", "FERTIGVON", "FERTIGBIS",
                  "AUFTRNR", "MENGE"},
                 "dd.MM.    hh:mm");
    // Ostrimo's editing mode: the times' own figures are open
    if (m_zeitenBearbeiten)
        for (int z = 0; z < grdZeit->rowCount(); ++z)
            for (int s : kZeitBearbeitbar)
                grdZeit->item(z, s)->setFlags(grdZeit->item(z, s)->flags() | Qt::ItemIsEditable);
}
