/*
 * Books work-centre times from scanned or typed fields on the first page and lists booked times
 * for a date range on the second. Leaving a field leads through feldVerlassen to its check, which
 * colours the field and moves the focus on, until _Eingabe_Verbuchen hands the whole entry to
 * m_dienst. The checks also fill Kostenstelle_Nr, AuftragNr, AuftragPos, Arbeitsgang and
 * Teilenummer, so the work centre has to be checked before the order ID. Typing pauses the refresh
 * timer and the automatic monitoring through pausieren; a booking or Escape resumes them.
 * m_fuellen keeps the filling of the tables from being taken for an edit.
 */
#include "shopfloor/terminal/fkostenstellenzeit1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QScopeGuard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/auswertung.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/autobetriebszustand.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

using fensterbau::benannt;

namespace {

const QString kRoutine = QStringLiteral("TfKostenstellenZeit1._Eingabe_Verbuchen()");

// Tells a command letter from a figure by the first character: "F" is true, "12" is false, and so
// is an empty text.
bool beginntMitBuchstabe(const QString& text)
{
    return !text.isEmpty() && text.at(0).isLetter();
}

// Builds a table cell that is read-only unless asked otherwise, since a new QTableWidgetItem is
// editable by default.
QTableWidgetItem* zelle(const QVariant& wert, bool bearbeitbar = false)
{
    QString text;
    // belegungGeaendert reads the start time back with this same pattern, so the two have to be
    // changed together.
    if (wert.typeId() == QMetaType::QDateTime)
        text = wert.toDateTime().toString(QStringLiteral("dd.MM.yy hh:mm"));
    else
        text = wert.toString();
    auto* z = new QTableWidgetItem(text);
    if (!bearbeitbar)
        z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    return z;
}

} // namespace

TfKostenstellenZeit1::TfKostenstellenZeit1(QWidget* owner)
    : TBarcodeTerminalBasis(owner), m_dienst(new TTerminalDienst(this)), m_zeit(new T_data_Zeit(this))
{
    setObjectName(QStringLiteral("fKostenstellenZeit1"));
    setClassName(QStringLiteral("TfKostenstellenZeit1"));
    setCaption(QStringLiteral("Kostenstellen Zeiten"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(980, 640);
    auto* v = new QVBoxLayout(this);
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
    // Creates a field together with the display field beside it; the fields for state, quantity
    // and scrap pass no partner.
    const auto feld = [&](const char* name, const char* partner, const QString& titel, QLineEdit*& e, QLineEdit** p) {
        e = eingabefeld(erfassung, felder, name, titel, partner, p);
    };
    feld("edPersonalNr", "edName", QStringLiteral("Personal-Nr."), edPersonalNr, &edName);
    feld("edKostenstelle", "edKostBez", QStringLiteral("Kostenstelle"), edKostenstelle, &edKostBez);
    m_personalFeld = edPersonalNr;
    m_kostenstellenFeld = edKostenstelle;
    feld("edZustand", "", QStringLiteral("Betriebszustand"), edZustand, nullptr);
    feld("edAuftragID", "edAuftragsdaten", QStringLiteral("Auftrag-ID"), edAuftragID, &edAuftragsdaten);
    feld("edMenge", "", QStringLiteral("Menge"), edMenge, nullptr);
    feld("edAusschuss", "", QStringLiteral("Ausschuss"), edAusschuss, nullptr);
    auto* buchen = new QHBoxLayout;
    btBuchen = fensterbau::knopfInZeile(erfassung, buchen, "btBuchen", QStringLiteral("verbuchen"));
    imgVerbucht = benannt(new QLabel(QStringLiteral("verbucht"), erfassung), "imgVerbucht");
    m_verbuchtBild = imgVerbucht;
    imgNichtVerbucht = benannt(new QLabel(QStringLiteral("nicht verbucht"), erfassung), "imgNichtVerbucht");
    imgVerbucht->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    imgNichtVerbucht->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    buchen->addWidget(imgVerbucht);
    buchen->addWidget(imgNichtVerbucht);
    buchen->addStretch();
    felder->addRow(QString(), buchen);

    // the monitor of the automatic operating states
    pnlUeberwachung = benannt(new QWidget(erfassung), "pnlUeberwachung");
    auto* uv = new QVBoxLayout(pnlUeberwachung);
    ipStatus = benannt(new mv::comp::TInfoPanel(pnlUeberwachung), "ipStatus");
    ipLetztePruefung = benannt(new mv::comp::TInfoPanel(pnlUeberwachung), "ipLetztePruefung");
    ipNaechstePruefung = benannt(new mv::comp::TInfoPanel(pnlUeberwachung), "ipNaechstePruefung");
    ipStatus->SetCaption(QStringLiteral("Automatische Kostenstellen-Überwachung"));
    ipLetztePruefung->SetCaption(QStringLiteral("Letzte Prüfung"));
    ipNaechstePruefung->SetCaption(QStringLiteral("Nächste Prüfung"));
    for (auto* p : {ipStatus, ipLetztePruefung, ipNaechstePruefung})
        uv->addWidget(p);
    oben->addWidget(pnlUeberwachung);
    // Stays hidden until ueberwachungAnzeigen finds the monitoring active.
    pnlUeberwachung->hide();

    auto* sortierung = new QHBoxLayout;
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung:"), erfassung));
    // The order of these captions has to match the names in sortierung(), which picks the sort key
    // by the button's index.
    rgKostSortierung =
        fensterbau::sortierung(erfassung, sortierung, {"Kostenstelle", "Personal", "Startzeit", "Status", "Auftrag"}, 0);
    rgKostSortierung->setObjectName(QStringLiteral("rgKostSortierung"));
    btnSpeed_Aktualisieren =
        fensterbau::knopfInZeile(erfassung, sortierung, "btnSpeed_Aktualisieren", QStringLiteral("Aktualisieren"));
    sortierung->addStretch();
    ev->addLayout(sortierung);
    grdBelegungen = benannt(new QTableWidget(0, 9, erfassung), "grdBelegungen");
    grdBelegungen->setHorizontalHeaderLabels(
        {QStringLiteral("Kostenstelle"), QStringLiteral("Bezeichnung"), QStringLiteral("Personal"), QStringLiteral("Name"),
         QStringLiteral("Startzeit"), QStringLiteral("Status"), QStringLiteral("Betriebszustand"), QStringLiteral("Auftrag"),
         QStringLiteral("Teil")});
    grdBelegungen->horizontalHeader()->setStretchLastSection(true);
    grdBelegungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBelegungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBelegungen->setContextMenuPolicy(Qt::CustomContextMenu);
    ev->addWidget(grdBelegungen, 1);

    // --- page "Zeiten" -------------------------------------------------------------
    auto* zeiten = benannt(new QWidget(PageControl1), "tsZeiten");
    PageControl1->addTab(zeiten, QStringLiteral("Zeiten"));
    auto* zv = new QVBoxLayout(zeiten);
    auto* zeitraumZeile = new QHBoxLayout;
    dVonDatum = fensterbau::datumsfeld(zeiten, "dVonDatum");
    dBisDatum = fensterbau::datumsfeld(zeiten, "dBisDatum");
    zeitraumZeile->addWidget(new QLabel(QStringLiteral("Von"), zeiten));
    zeitraumZeile->addWidget(dVonDatum);
    zeitraumZeile->addWidget(new QLabel(QStringLiteral("Bis"), zeiten));
    zeitraumZeile->addWidget(dBisDatum);
    btnZeitenAktualisieren =
        fensterbau::knopfInZeile(zeiten, zeitraumZeile, "btnZeitenAktualisieren", QStringLiteral("Aktualisieren"));
    btnAuswahl = fensterbau::knopfInZeile(zeiten, zeitraumZeile, "btnAuswahl", QStringLiteral("Auswahl"));
    auto* auswahl = benannt(new QMenu(btnAuswahl), "pmAuswahl");
    // The numbers are the codes that zeitraum passes on to _Auswertungszeitraum; 0 is the
    // exception and is worked out in zeitraum itself.
    const std::pair<const char*, int> zeitraeume[] = {
        {"Letzten 5 Tage", 0}, {"Heute", 1},         {"Gestern", 2},       {"Vorgestern", 3},
        {"Diese Woche", 6},    {"Letzte Woche", 7},  {"Vorletzte Woche", 8}, {"Diesen Monat", 11},
        {"Letzten Monat", 12}, {"Vorletzten Monat", 13}};
    for (const auto& [text, code] : zeitraeume) {
        // The action fires long after this loop has ended, so the lambda carries its own copy of
        // the code.
        const int c = code;
        connect(auswahl->addAction(QString::fromUtf8(text)), &QAction::triggered, this, [this, c] { zeitraum(c); });
    }
    btnAuswahl->setMenu(auswahl);
    btnZeilenmodus = fensterbau::knopfInZeile(zeiten, zeitraumZeile, "btnZeilenmodus", QStringLiteral("Zeilenmodus"));
    btnBearbeitungsmodus =
        fensterbau::knopfInZeile(zeiten, zeitraumZeile, "btnBearbeitungsmodus", QStringLiteral("Bearbeitungsmodus"));
    zeitraumZeile->addStretch();
    zv->addLayout(zeitraumZeile);
    grdZeiten = benannt(new QTableWidget(0, 12, zeiten), "grdZeiten");
    grdZeiten->setHorizontalHeaderLabels(
        {QStringLiteral("Zeit-Nr."), QStringLiteral("Personal"), QStringLiteral("Name"), QStringLiteral("Kostenstelle"),
         QStringLiteral("Auftrag"), QStringLiteral("Pos."), QStringLiteral("Erfasst"), QStringLiteral("Von"),
         QStringLiteral("Bis"), QStringLiteral("Rüsten"), QStringLiteral("Fertigen"), QStringLiteral("Menge")});
    grdZeiten->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #CCD8E3; }"));
    grdZeiten->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdZeiten->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdZeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdZeiten->setContextMenuPolicy(Qt::CustomContextMenu);
    zv->addWidget(grdZeiten, 1);

    Timer_Refresh = new QTimer(this);
    Timer_Refresh->setObjectName(QStringLiteral("Timer_Refresh"));
    // In milliseconds: the occupation list is refreshed every ten seconds while the timer runs.
    Timer_Refresh->setInterval(10000);

    // --- wiring -----------------------------------------------------------------------
    // the lists' pop-ups: deleting is a rights component, the occupation is also edited
    m_belegungFrage = QStringLiteral("Möchten Sie die Buchung wirklich löschen?");
    m_zeitenFrage = QStringLiteral("Möchten Sie die markierten Zeiteinträge löschen?");
    listenmenues(grdBelegungen, grdZeiten);
    QAction* aendern = pmBelegungen->addAction(QStringLiteral("Buchung ändern"));
    aendern->setObjectName(QStringLiteral("mnuBuchungAendern"));
    connect(btBuchen, &QPushButton::clicked, this, [this] {
        // Held until the handler returns, so that it covers the whole booking, as it does for the
        // Enter key in keyDown.
        const auto arbeit = arbeiten();
        _Eingabe_Verbuchen();
    });
    connect(btnSpeed_Aktualisieren, &QPushButton::clicked, this, [this] { _Belegungen_Anzeigen(); });
    connect(rgKostSortierung, &QButtonGroup::idClicked, this, [this] { _Belegungen_Anzeigen(); });
    connect(btnZeitenAktualisieren, &QPushButton::clicked, this, [this] { _Zeiten_Anzeigen(); });
    connect(aendern, &QAction::triggered, this, [this] {
        // the occupation's start, person and state are edited in the list
        Pausenstatus = _dataAutoBetriebszustand && _dataAutoBetriebszustand->Pause();
        pausieren(true);
        m_belegungBearbeiten = true;
        grdBelegungen->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    });
    connect(grdBelegungen, &QTableWidget::cellChanged, this, &TfKostenstellenZeit1::belegungGeaendert);
    connect(grdZeiten, &QTableWidget::cellChanged, this, &TfKostenstellenZeit1::zeitGeaendert);
    connect(btnZeilenmodus, &QPushButton::clicked, this, [this] {
        grdZeiten->setSelectionBehavior(QAbstractItemView::SelectRows);
        grdZeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
        btnZeilenmodus->parentWidget()->setStyleSheet(QString());
    });
    // Single cells become selectable and editable here; which of them accept input is decided by
    // the flags set in _Zeiten_Anzeigen.
    connect(btnBearbeitungsmodus, &QPushButton::clicked, this, [this] {
        grdZeiten->setSelectionBehavior(QAbstractItemView::SelectItems);
        grdZeiten->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 0) {
            fokus(edPersonalNr);
            _Belegungen_Anzeigen();
        } else {
            fokus(dVonDatum);
            // Entering the times page this way drops an editing mode left on from an earlier
            // visit.
            btnZeilenmodus->click();
        }
    });
    connect(Timer_Refresh, &QTimer::timeout, this, [this] {
        // Reloads the list just when the automatic monitoring exists, is active and is not paused;
        // in other cases the tick does nothing.
        if (_dataAutoBetriebszustand && _dataAutoBetriebszustand->Ueberwachung_Aktiv() && !_dataAutoBetriebszustand->Pause())
            _Belegungen_Anzeigen();
    });
    // textEdited reports the user's typing but not setText or clear, so resets made by the program
    // do not pause anything.
    for (QLineEdit* e : {edPersonalNr, edKostenstelle, edZustand, edAuftragID, edMenge, edAusschuss})
        connect(e, &QLineEdit::textEdited, this, [this] { pausieren(true); });
    // textChanged also reports changes made by the program, so clearing the scrap field locks the
    // button again. "0" enables it and makes it the default button; an empty field or a command
    // letter such as "F" disables it.
    connect(edAusschuss, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool frei = !text.isEmpty() && !beginntMitBuchstabe(text);
        btBuchen->setEnabled(frei);
        btBuchen->setDefault(frei);
    });
}

TfKostenstellenZeit1::~TfKostenstellenZeit1() = default;

// Puts the window into its starting state: button locked, booking marks hidden, monitor connected,
// operating states read once, both lists filled. The timer starts last, when there is something to
// refresh.
void TfKostenstellenZeit1::FormCreate()
{
    // the rights ran before: what they took away stays refused
    rechteMerken();
    btBuchen->setEnabled(false);
    imgVerbucht->hide();
    imgNichtVerbucht->hide();
    if (T_dataAutoBetriebszustand* a = _dataAutoBetriebszustand) {
        connect(a, &T_dataAutoBetriebszustand::Status_Geaendert, this, [this](const QString& s) {
            ipStatus->SetTitle(s);
            // Trimming and upper-casing make the comparison independent of how the status is
            // written; a status that matches none of the three texts is shown in the normal
            // colour.
            const QString t = s.trimmed().toUpper();
            QString farbe;
            if (t == QStringLiteral("PRÜFE KOSTENSTELLEN"))
                farbe = QStringLiteral("green");
            else if (t == QLatin1String("PAUSE"))
                farbe = QStringLiteral("red");
            else if (t == QLatin1String("INAKTIV"))
                farbe = QStringLiteral("#C0C000");
            ipStatus->setStyleSheet(farbe.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(farbe));
        });
        connect(a, &T_dataAutoBetriebszustand::Pruefzeiten_Geaendert, this, [this](const QString& l, const QString& n) {
            ipLetztePruefung->SetTitle(l);
            ipNaechstePruefung->SetTitle(n);
        });
        connect(a, &T_dataAutoBetriebszustand::Ueberwachung_Geaendert, this, [this] { ueberwachungAnzeigen(); });
        connect(a, &T_dataAutoBetriebszustand::Pruefung_Beendet, this, [this] { _Belegungen_Anzeigen(); });
        // The signals report later changes only, so the values that already hold are fetched once
        // here.
        ueberwachungAnzeigen();
    }
    const TErgebnis<QList<TBelegart>> arten = m_dienst->Belegarten();
    // If the read fails, m_belegarten stays empty and ersteDerArt returns nullptr; the window can
    // still be used for its lists.
    if (_Ergebnis_Zeigen(arten, QStringLiteral("TfKostenstellenZeit1.FormCreate()")))
        m_belegarten = *arten;
    PageControl1->setCurrentIndex(0);
    _Belegungen_Anzeigen();
    // Sets the default range and loads the times list with it.
    zeitraum(0);
    Timer_Refresh->start();
}

// Brings the monitor panel in line with the automatic monitoring. The panel appears while
// monitoring is active, the two check times only on the computer that does the monitoring. Without
// a monitoring object the panel is hidden and no title is touched.
void TfKostenstellenZeit1::ueberwachungAnzeigen()
{
    const T_dataAutoBetriebszustand* a = _dataAutoBetriebszustand;
    const bool zeigen = a && a->Ueberwachung_Aktiv();
    pnlUeberwachung->setVisible(zeigen);
    const bool zeiten = zeigen && a->Ueberwachungsrechner();
    ipLetztePruefung->setVisible(zeiten);
    ipNaechstePruefung->setVisible(zeiten);
    if (a) {
        ipStatus->SetTitle(a->Status());
        ipLetztePruefung->SetTitle(a->Letzte_Pruefung());
        ipNaechstePruefung->SetTitle(a->Naechste_Pruefung());
    }
}

void TfKostenstellenZeit1::doClose(mv::vcl::CloseAction& action)
{
    // The shared monitoring object outlives this window. Stopping the timer and cutting the
    // connections first keeps a refresh from reaching a window that is closing.
    Timer_Refresh->stop();
    if (_dataAutoBetriebszustand)
        disconnect(_dataAutoBetriebszustand, nullptr, this, nullptr);
    TBarcodeTerminalBasis::doClose(action);
}

// --- helpers -----------------------------------------------------------------------------------

void TfKostenstellenZeit1::fokus(QWidget* feld)
{
    // A disabled or missing field is skipped and the focus stays where it is. Moving the focus
    // also means leaving the current field, so its check can run from here.
    if (feld && feld->isEnabled())
        feld->setFocus();
}

// Switches the window's own refresh and the automatic monitoring together, so that neither
// disturbs a half-finished entry. Resuming starts a full ten-second interval again.
void TfKostenstellenZeit1::pausieren(bool Pause)
{
    if (Pause)
        Timer_Refresh->stop();
    else
        Timer_Refresh->start();
    if (_dataAutoBetriebszustand)
        _dataAutoBetriebszustand->_Pause_Setzen(Pause);
}

// Returns the first state with exactly this run-time kind, or nullptr. The pointer leads into
// m_belegarten and holds only until that list is replaced.
const TBelegart* TfKostenstellenZeit1::ersteDerArt(const QString& Laufzeitart) const
{
    for (const TBelegart& b : m_belegarten)
        if (b.Laufzeitart == Laufzeitart)
            return &b;
    return nullptr;
}

// An empty field or text that is no number gives nullptr, so callers have to test the result
// before they use it.
const TBelegart* TfKostenstellenZeit1::gewaehlteBelegart() const
{
    bool ok = false;
    const int nr = edZustand->text().trimmed().toInt(&ok);
    return ok ? belegart(nr) : nullptr;
}

// An empty or non-numeric field gives 0, which _Belegungen_Anzeigen takes as "nobody entered" and
// highlights no row.
int TfKostenstellenZeit1::personalnummer() const
{
    return edPersonalNr->text().trimmed().toInt();
}

QString TfKostenstellenZeit1::sortierung() const
{
    static const char* namen[] = {"Kostenstelle", "Personal", "Startzeit", "Status", "Auftrag"};
    // checkedId is -1 when no button is chosen; that and an index outside the table fall back to
    // "Kostenstelle".
    const int i = rgKostSortierung->checkedId();
    return QLatin1String(i >= 0 && i < 5 ? namen[i] : namen[0]);
}

// --- the steps of an entry -----------------------------------------------------------------

void TfKostenstellenZeit1::_Eingabe_Zuruecksetzen()
{
    // Clears what was entered after the person and leaves group mode, but keeps the personnel
    // number and name, because _Personal_Pruefen calls this before it reads the number.
    Teilenummer.clear();
    _Kostenstelle_Zuruecksetzen();
    faerben(edPersonalNr, Farbe::Weiss);
    Gruppenmodus = false;
}

// Empties the fields from the work centre on and shows the entry as not booked. Person, name and
// group mode are left alone, which lets the commands K and G use it in the middle of an entry.
void TfKostenstellenZeit1::_Kostenstelle_Zuruecksetzen()
{
    Arbeitsgang = 0;
    // Raised around changes the program itself makes to the fields, and lowered straight
    // afterwards.
    m_pruefungAus = true;
    for (QLineEdit* e : {edKostenstelle, edKostBez, edAuftragID, edZustand, edMenge, edAusschuss})
        e->clear();
    for (QLineEdit* e : {edKostenstelle, edZustand, edAuftragID, edMenge, edAusschuss})
        faerben(e, Farbe::Weiss);
    m_pruefungAus = false;
    imgVerbucht->hide();
    imgNichtVerbucht->show();
    btBuchen->setEnabled(false);
}

void TfKostenstellenZeit1::_Alles_Zuruecksetzen()
{
    m_pruefungAus = true;
    edName->clear();
    edPersonalNr->clear();
    edAuftragsdaten->clear();
    // The flag is a plain bool and not a counter: _Kostenstelle_Zuruecksetzen, reached through the
    // next call, raises and lowers it itself, so it is not held across that call.
    m_pruefungAus = false;
    _Eingabe_Zuruecksetzen();
    fokus(edPersonalNr);
    // _Kostenstelle_Zuruecksetzen has just shown imgNichtVerbucht. With the whole entry gone
    // neither mark applies, so both are hidden after it.
    imgVerbucht->hide();
    imgNichtVerbucht->hide();
    pausieren(false);
}

// Starts a new entry for the number in the field: the rest is reset, the list is shown with that
// person's rows marked, and the name is looked up. A known number moves on to the work centre, an
// unknown one turns red, and an empty field just clears the name.
void TfKostenstellenZeit1::_Personal_Pruefen()
{
    _Eingabe_Zuruecksetzen();
    // Has to be 0 before the list is drawn, so that the person's rows on all work centres are
    // marked and not just those of the last one.
    Kostenstelle_Nr = 0;
    _Belegungen_Anzeigen();
    const QString nr = edPersonalNr->text().trimmed();
    if (nr.isEmpty()) {
        edName->clear();
        return;
    }
    const TErgebnis<QString> name = m_dienst->Personal_Name(nr);
    if (!_Ergebnis_Zeigen(name, QStringLiteral("TfKostenstellenZeit1._Personal_Pruefen()")))
        return;
    // An empty name in a successful answer means an unknown number; a failed lookup was already
    // reported above and does not blame the number.
    if (name->isEmpty()) {
        edName->clear();
        _Hinweis(QStringLiteral("Sie haben eine falsche Personal-Nummer eingegeben."), 3000, THinweis::Rot);
        faerben(edPersonalNr, Farbe::Rot);
        fokus(edPersonalNr);
        return;
    }
    edName->setText(name->trimmed());
    faerben(edPersonalNr, Farbe::Gelb);
    fokus(edKostenstelle);
}

// Checks the scanned work centre in stages: split the code, find the work centre, match the
// operation, ask the service about this person, then go on to the state. A stage that fails ends
// the check with the later values still unset. If the code brought an order ID, the order is
// processed at once and may be booked from here.
void TfKostenstellenZeit1::_Kostenstelle_Pruefen()
{
    // In group mode the field stays as typed; _Gruppe_Verbuchen reads it once a state is entered.
    if (Gruppenmodus)
        return;
    // Cleared before the first stage, so that a failed check cannot leave the previous order or
    // operation for the next booking.
    Kostenstelle_Nr = 0;
    AuftragNr = 0;
    AuftragPos = 0;
    Arbeitsgang = 0;
    QString code = edKostenstelle->text().trimmed();
    QString auftragId;
    QString kst;
    QString arbeitsgang;
    // A code carrying more than the work centre is split. The field keeps just the work centre,
    // while the order ID and the operation wait in local variables for the stages below.
    if (TTerminalDienst::Code_Zerlegen(code, kst, auftragId, arbeitsgang)) {
        m_pruefungAus = true;
        edKostenstelle->setText(kst);
        m_pruefungAus = false;
        code = kst;
    }
    bool ok = false;
    const int nr = code.toInt(&ok);
    // Text that is no number is not sent to the service; an empty result takes its place and goes
    // through the same test below.
    const TErgebnis<TTerminalKostenstelle> k =
        ok ? m_dienst->Kostenstelle_Lesen(nr) : TErgebnis<TTerminalKostenstelle>(TTerminalKostenstelle{});
    if (!_Ergebnis_Zeigen(k, QStringLiteral("TfKostenstellenZeit1._Kostenstelle_Pruefen()")))
        return;
    if (!k->Gefunden) {
        edKostBez->clear();
        faerben(edKostenstelle, Farbe::Rot);
        _Hinweis(QStringLiteral("Die Kostenstellen-Nummer wurde nicht gefunden."), 2000, THinweis::Rot);
        fokus(edKostenstelle);
        return;
    }
    // the operation of the papers' code: one of the order ID's on this work centre
    if (!arbeitsgang.isEmpty()) {
        bool agOk = false;
        bool idOk = false;
        const int ag = arbeitsgang.toInt(&agOk);
        const int id = auftragId.toInt(&idOk);
        // Both parts have to be numbers before the service is asked. Otherwise the answer is
        // false, and the code is refused like an operation that does not fit.
        const TErgebnis<bool> passt =
            agOk && idOk ? m_dienst->Arbeitsgang_Pruefen(ag, nr, id) : TErgebnis<bool>(false);
        if (!_Ergebnis_Zeigen(passt, QStringLiteral("TfKostenstellenZeit1._Kostenstelle_Pruefen()")))
            return;
        if (!*passt) {
            edKostBez->clear();
            faerben(edKostenstelle, Farbe::Rot);
            _Hinweis(QStringLiteral("Die Arbeitsgangnummer wurde nicht gefunden!"), 2000, THinweis::Rot);
            fokus(edKostenstelle);
            return;
        }
        // Taken over after the match has succeeded, so _Eingabe_Verbuchen never gets an operation
        // that was refused here.
        Arbeitsgang = ag;
    }
    Kostenstelle_Nr = nr;
    edKostBez->setText(k->Bezeichnung);
    Anzahl_Belegungen = k->Anzahl_Belegungen;
    QString eigene;
    // The call also fills eigene with the order the person already has running here, if there is
    // one.
    const TErgebnis<TTerminalAntwort> pruefung = m_dienst->Kostenstelle_Pruefen(nr, edPersonalNr->text(), eigene);
    if (!_Ergebnis_Zeigen(pruefung, QStringLiteral("TfKostenstellenZeit1._Kostenstelle_Pruefen()")))
        return;
    // Gebucht means "accepted" here, as nothing is booked in this step. On a refusal the service
    // supplies text, duration and colour of the notice, and the entry goes back to the person.
    if (!pruefung->Gebucht) {
        _Hinweis(pruefung->Hinweis.Text, pruefung->Hinweis.Dauer, pruefung->Hinweis.Signal);
        fokus(edPersonalNr);
        return;
    }
    faerben(edKostenstelle, Farbe::Gelb);
    if (!eigene.isEmpty()) {
        // the person's own running order: the run is to be ended or switched
        m_pruefungAus = true;
        edAuftragID->setText(eigene);
        m_pruefungAus = false;
        faerben(edAuftragID, Farbe::Gelb);
        fokus(edZustand);
    } else {
        fokus(edZustand);
    }
    // An order ID from the scanned code replaces the person's running order set just above,
    // because it is written later.
    if (!auftragId.isEmpty()) {
        faerben(edZustand, Farbe::Gelb);
        m_pruefungAus = true;
        edAuftragID->setText(auftragId);
        m_pruefungAus = false;
        _AuftragID_Verarbeiten();
    }
    // Kostenstelle_Nr is set by now, so the marking narrows to the person's rows on this work
    // centre.
    _Belegungen_Anzeigen();
}

// Decides what comes after the state. With an order ID already present the quantity is next, a
// state that needs an order asks for it, and a state without an order is booked at once. In group
// mode the state is the last input and starts the group booking.
void TfKostenstellenZeit1::_Zustand_Pruefen()
{
    if (edZustand->text().trimmed().isEmpty())
        return;
    if (Gruppenmodus) {
        _Gruppe_Verbuchen();
        return;
    }
    const TBelegart* b = gewaehlteBelegart();
    if (!b) {
        _Hinweis(QStringLiteral("Falscher Betriebszustand!"), 2000, THinweis::Rot);
        faerben(edZustand, Farbe::Rot);
        fokus(edZustand);
        return;
    }
    faerben(edZustand, Farbe::Gelb);
    if (!edAuftragID->text().trimmed().isEmpty()) {
        faerben(edMenge, Farbe::Gelb);
        fokus(edMenge);
    } else if (b->brauchtAuftrag()) {
        faerben(edAuftragID, Farbe::Gelb);
        fokus(edAuftragID);
    } else {
        _Eingabe_Verbuchen();
    }
}

// Reads the order, keeps its number, position and part for the booking, and then chooses between
// asking for the quantity and booking directly. A run that is to be ended needs a quantity; in the
// other cases there is nothing more to ask.
void TfKostenstellenZeit1::_AuftragID_Verarbeiten()
{
    bool ok = false;
    const int id = edAuftragID->text().trimmed().toInt(&ok);
    const TErgebnis<TTerminalAuftrag> a = ok ? m_dienst->Auftrag_Lesen(id) : TErgebnis<TTerminalAuftrag>(TTerminalAuftrag{});
    if (!_Ergebnis_Zeigen(a, QStringLiteral("TfKostenstellenZeit1._AuftragID_Verarbeiten()")))
        return;
    if (!a->Gefunden) {
        _Hinweis(QStringLiteral("Die Auftrag-ID ist falsch!"), 3000, THinweis::Rot);
        faerben(edAuftragID, Farbe::Rot);
        return;
    }
    // _Eingabe_Verbuchen sends these members and does not read the order again, so they have to be
    // set before it is called.
    AuftragNr = a->AuftragNr;
    AuftragPos = a->Pos;
    Teilenummer = a->TeileNr;
    faerben(edAuftragID, Farbe::Gelb);
    edAuftragsdaten->setText(a->Anzeige());
    const TBelegart* gewaehlt = gewaehlteBelegart();
    const int person = personalnummer();
    // the run of this order is to be ended
    const TErgebnis<int> gleich =
        m_dienst->Belegung_Suchen(Kostenstelle_Nr, person, gewaehlt ? gewaehlt->Nummer : 0, AuftragNr, AuftragPos);
    // A hit means the chosen state is already running on this order, so entering it again ends the
    // run and the quantity is asked for. Without a chosen state the search was made with 0.
    if (gleich && *gleich > 0) {
        fokus(edMenge);
        return;
    }
    const TBelegart* produktion = ersteDerArt(QStringLiteral("Produktion"));
    const TErgebnis<int> laufend =
        m_dienst->Belegung_Suchen(Kostenstelle_Nr, person, produktion ? produktion->Nummer : 0, AuftragNr, AuftragPos);
    // Catches the end of a production run under another state. Say production is state 2 and the
    // chosen state 9 has DefaultStandzeit set: the search for 9 finds nothing, the search for 2
    // finds the run, and the quantity is asked for.
    if (laufend && *laufend > 0 && gewaehlt && gewaehlt->DefaultStandzeit) {
        fokus(edMenge);
        return;
    }
    _Eingabe_Verbuchen();
}

// Keeps the focus here until something is entered. A text beginning with a letter, such as a
// command letter, is no quantity and stays without a message. "12" turns the field yellow and
// moves on to the scrap.
void TfKostenstellenZeit1::_Menge_Pruefen()
{
    const QString t = edMenge->text().trimmed();
    if (t.isEmpty()) {
        fokus(edMenge);
        _Hinweis(QStringLiteral("Die Menge fehlt!"), 2000, THinweis::Rot);
        return;
    }
    if (beginntMitBuchstabe(t)) {
        fokus(edMenge);
        return;
    }
    faerben(edMenge, Farbe::Gelb);
    fokus(edAusschuss);
}

// Works like _Menge_Pruefen but moves no focus afterwards: this is the last field, and its text
// has already enabled btBuchen.
void TfKostenstellenZeit1::_Ausschuss_Pruefen()
{
    const QString t = edAusschuss->text().trimmed();
    if (t.isEmpty()) {
        fokus(edAusschuss);
        _Hinweis(QStringLiteral("Die Ausschuß-Menge fehlt!"), 2000, THinweis::Rot);
        return;
    }
    if (beginntMitBuchstabe(t)) {
        fokus(edAusschuss);
        return;
    }
    faerben(edAusschuss, Farbe::Gelb);
}

// Gathers the fields and the values kept by the checks into one request and lets the service
// decide. There are three outcomes: an error shows the red mark, a refusal shows the service's
// notice and goes to the field in question, and both keep the entry for another try. After a
// booking the list is refreshed, everything is emptied and the refresh resumes.
void TfKostenstellenZeit1::_Eingabe_Verbuchen()
{
    TTerminalEingabe e;
    e.PersonalNr = edPersonalNr->text().trimmed();
    e.Kostenstelle = edKostenstelle->text().trimmed();
    const TBelegart* b = gewaehlteBelegart();
    // 0 stands for a missing or unknown state, since gewaehlteBelegart may return nullptr.
    e.Belegart = b ? b->Nummer : 0;
    e.AuftragID = edAuftragID->text().trimmed();
    e.Arbeitsgang = Arbeitsgang;
    e.AuftragNr = AuftragNr;
    e.AuftragPos = AuftragPos;
    e.Teilenummer = Teilenummer;
    e.Menge = edMenge->text().trimmed();
    e.Ausschuss = edAusschuss->text().trimmed();
    e.Anzahl_Belegungen = Anzahl_Belegungen;
    const TErgebnis<TTerminalAntwort> r = m_dienst->Eingabe_Verbuchen(e);
    if (!r) {
        // nothing was booked: the occupation stays as it was
        imgNichtVerbucht->show();
        imgVerbucht->hide();
        _Hinweis(r.Meldung() + (r.Detail().isEmpty() ? QString() : QStringLiteral("\r\n") + r.Detail()), 5000,
                 THinweis::Rot);
        return;
    }
    if (!r->Gebucht) {
        _Hinweis(r->Hinweis.Text, r->Hinweis.Dauer, r->Hinweis.Signal);
        // Feld holds the object name of an input field, so the names given in the constructor have
        // to match those the service uses. If no widget has that name, the focus stays put.
        if (QWidget* f = findChild<QWidget*>(r->Feld))
            fokus(f);
        return;
    }
    imgVerbucht->show();
    imgNichtVerbucht->hide();
    // Done before the fields are emptied, because the marking reads the person from edPersonalNr.
    _Belegungen_Anzeigen();
    _Ergebnisse_Zeigen(r->Probleme);
    // The booking stands even when stock postings failed. The missing ones are added to the
    // notice, which is then red and uses 5000 as its duration in place of the service's colour and
    // time.
    if (r->Warnungen.isEmpty())
        _Hinweis(r->Hinweis.Text, r->Hinweis.Dauer, r->Hinweis.Signal);
    else
        _Hinweis(r->Hinweis.Text + QStringLiteral("\nNicht ins Lager gebucht: ") + r->Warnungen.join(QStringLiteral(", ")),
                 5000, THinweis::Rot);
    btBuchen->setEnabled(false);
    btBuchen->setDefault(false);
    // Lets waiting events run, so that the refreshed list and the "verbucht" mark get painted
    // before the mark is hidden again below.
    QCoreApplication::processEvents();
    m_pruefungAus = true;
    for (QLineEdit* f : {edPersonalNr, edName, edKostenstelle, edKostBez, edZustand, edAuftragID, edAuftragsdaten, edMenge,
                         edAusschuss}) {
        f->clear();
        faerben(f, Farbe::Weiss);
    }
    m_pruefungAus = false;
    imgVerbucht->hide();
    imgNichtVerbucht->hide();
    // The next entry must not inherit the order or operation, which are sent from these members
    // and not from the fields.
    AuftragNr = AuftragPos = Arbeitsgang = 0;
    Teilenummer.clear();
    fokus(edPersonalNr);
    pausieren(false);
}

// Books the state for the whole group of the work centre. Group mode ends only after success;
// after an error or a refusal it stays on, so the next state entered tries the group again.
void TfKostenstellenZeit1::_Gruppe_Verbuchen()
{
    const TBelegart* b = gewaehlteBelegart();
    const TErgebnis<TTerminalAntwort> r =
        m_dienst->Gruppe_Verbuchen(edKostenstelle->text().trimmed().toInt(), edPersonalNr->text(), b ? b->Nummer : 0);
    if (!r) {
        // A refusal by the service's own rules is plain information for the worker; other failures
        // go through the general error display.
        if (r.art() == TErgebnisBasis::Abgelehnt)
            mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        else
            _Ergebnis_Zeigen(r, QStringLiteral("TfKostenstellenZeit1._Gruppe_Verbuchen()"));
        return;
    }
    if (!r->Gebucht) {
        _Hinweis(r->Hinweis.Text, r->Hinweis.Dauer, r->Hinweis.Signal);
        if (QWidget* f = findChild<QWidget*>(r->Feld))
            fokus(f);
        return;
    }
    for (const QString& w : r->Warnungen)
        mv::vcl::messageDlg(w, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // With nothing booked there is no success to announce; the warnings above have then said why.
    if (r->Anzahl > 0)
        _Hinweis(r->Hinweis.Text, r->Hinweis.Dauer, r->Hinweis.Signal);
    Gruppenmodus = false;
    _Belegungen_Anzeigen();
    btBuchen->setEnabled(false);
    btBuchen->setDefault(false);
    faerben(edKostenstelle, Farbe::Gelb);
}

// Carries out a command letter. True swallows the key, false lets it go on to the focused field.
// On the times page, letters are left to the table.
bool TfKostenstellenZeit1::_Befehl(QChar Buchstabe)
{
    if (PageControl1->currentIndex() != 0)
        return false;
    const char c = Buchstabe.toLatin1();
    // The comparison is case-sensitive: "F" is a command, "f" is ordinary input.
    if (!QString(QStringLiteral("XNLPKGBRFEM")).contains(Buchstabe))
        return false;
    // X and N give up the entry, so they start no pause. The other letters work on an entry in
    // progress and hold the refresh back until it is booked or cancelled.
    if (c != 'X' && c != 'N')
        pausieren(true);
    // Used by R, F and E: the state is filled in first and the work centre is scanned afterwards,
    // so that field is emptied and focused. Without a matching state the state field is left
    // empty.
    const auto zustandSetzen = [this](const TBelegart* b) {
        m_pruefungAus = true;
        edZustand->setText(b ? QString::number(b->Nummer) : QString());
        edKostenstelle->clear();
        m_pruefungAus = false;
        fokus(edKostenstelle);
    };
    switch (c) {
    case 'X':
        _Eingabe_Zuruecksetzen();
        m_pruefungAus = true;
        edPersonalNr->clear();
        edName->clear();
        m_pruefungAus = false;
        return false;  // the key goes on to the field
    // Like X, but the key is swallowed and the focus goes to the personnel number.
    case 'N':
        m_pruefungAus = true;
        edPersonalNr->clear();
        edName->clear();
        m_pruefungAus = false;
        _Eingabe_Zuruecksetzen();
        fokus(edPersonalNr);
        break;
    // Empties the focused field if it is the person, the work centre or the order ID; with the
    // focus elsewhere nothing is cleared, yet the key is still swallowed.
    case 'L': {
        m_pruefungAus = true;
        QWidget* f = focusWidget();
        if (f == edPersonalNr) {
            edPersonalNr->clear();
            edName->clear();
        } else if (f == edKostenstelle) {
            edKostenstelle->clear();
        } else if (f == edAuftragID) {
            edAuftragID->clear();
        }
        m_pruefungAus = false;
        break;
    }
    case 'P':
        m_pruefungAus = true;
        edPersonalNr->clear();
        edName->clear();
        m_pruefungAus = false;
        fokus(edPersonalNr);
        break;
    case 'K':
    case 'G':
        _Kostenstelle_Zuruecksetzen();
        fokus(edKostenstelle);
        // Set after the focus has moved: leaving the personnel number can run _Personal_Pruefen,
        // whose reset switches group mode off again.
        if (c == 'G')
            Gruppenmodus = true;
        break;
    case 'B':
        m_pruefungAus = true;
        edZustand->clear();
        m_pruefungAus = false;
        fokus(edZustand);
        break;
    case 'R':
        zustandSetzen(ersteDerArt(QStringLiteral("Rüsten")));
        break;
    case 'F':
        zustandSetzen(ersteDerArt(QStringLiteral("Produktion")));
        break;
    case 'E': {
        const TBelegart* ende = nullptr;
        // Takes the first state with DefaultStandzeit in the order the service delivered them;
        // this is the kind of state _AuftragID_Verarbeiten accepts for ending a production run.
        for (const TBelegart& b : m_belegarten)
            if (b.DefaultStandzeit && !ende)
                ende = &b;
        zustandSetzen(ende);
        break;
    }
    case 'M':
        m_pruefungAus = true;
        edMenge->clear();
        edAusschuss->clear();
        m_pruefungAus = false;
        fokus(edMenge);
        break;
    default:
        break;
    }
    return true;
}

// --- keys and leaving fields ------------------------------------------------------------------

void TfKostenstellenZeit1::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F8 is handled before the page is tested, because it has to work on both pages. With two
    // pages the index goes 0, 1, 0.
    if (args.key == Qt::Key_F8) {
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % PageControl1->count());
        args.handled = true;
        return;
    }
    if (PageControl1->currentIndex() == 0) {
        // Escape has two meanings: normally it discards the entry, but while an occupation is
        // being edited it ends just the editing and leaves the entry fields as they are.
        if (args.key == Qt::Key_Escape && !m_belegungBearbeiten) {
            _Alles_Zuruecksetzen();
            args.handled = true;
            return;
        }
        if (args.key == Qt::Key_Escape && m_belegungBearbeiten) {
            m_belegungBearbeiten = false;
            grdBelegungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Returns to the pause state remembered when editing began; pausieren(false) would
            // also end a pause that was there before.
            pausieren(Pausenstatus);
            args.handled = true;
            return;
        }
        if (args.key == Qt::Key_F5) {
            _Belegungen_Anzeigen();
            args.handled = true;
            return;
        }
        // With the focus on btBuchen the Enter key is passed on, so that the button can act on it
        // itself.
        if ((args.key == Qt::Key_Return || args.key == Qt::Key_Enter) && !btBuchen->hasFocus()) {
            // the field's check (and a booking) run before the keys after the Enter
            const auto arbeit = arbeiten();
            if (QWidget* f = focusWidget()) {
                // The person check is called directly because it sets the next focus itself. For
                // the other fields, moving on is enough: leaving them starts their check through
                // feldVerlassen.
                if (f == edPersonalNr)
                    _Personal_Pruefen();
                else
                    focusNextChild();
            }
            args.handled = true;
            return;
        }
    }
    TBarcodeTerminalBasis::keyDown(args);
}

// Assigns each input field its check. An empty work centre or order ID is skipped, so a worker can
// pass through without a "not found" notice. Person, state, quantity and scrap deal with an empty
// field in their own checks.
void TfKostenstellenZeit1::feldVerlassen(QLineEdit* f)
{
    if (f == edPersonalNr)
        _Personal_Pruefen();
    else if (f == edKostenstelle && !f->text().trimmed().isEmpty())
        _Kostenstelle_Pruefen();
    else if (f == edZustand)
        _Zustand_Pruefen();
    else if (f == edAuftragID && !f->text().trimmed().isEmpty())
        _AuftragID_Verarbeiten();
    else if (f == edMenge)
        _Menge_Pruefen();
    else if (f == edAusschuss)
        _Ausschuss_Pruefen();
}

// --- lists ----------------------------------------------------------------------------------------

void TfKostenstellenZeit1::_Belegungen_Anzeigen()
{
    // Reloads the occupations in the chosen sort order. If the read fails, the method returns
    // early and the old rows stay in place.
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Belegungen(sortierung());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TfKostenstellenZeit1._Belegungen_Anzeigen()")))
        return;
    // Row i of the table shows entry i of m_belegungen. belegungGeaendert finds the record by this
    // index, so the table must not be sorted on its own.
    m_belegungen = *r;
    // setItem emits cellChanged, which would otherwise reach belegungGeaendert for the cells being
    // filled.
    m_fuellen = true;
    grdBelegungen->setRowCount(0);
    const int person = personalnummer();
    for (const QVariantMap& z : m_belegungen) {
        const int i = grdBelegungen->rowCount();
        grdBelegungen->insertRow(i);
        const auto wert = [&](const char* n) { return z.value(QLatin1String(n)); };
        grdBelegungen->setItem(i, 0, zelle(wert("KOSTNR")));
        grdBelegungen->setItem(i, 1, zelle(wert("KOSTBEZ")));
        // Columns 2, 4 and 5 (person, start, state) are the editable ones, and the same three are
        // read back in belegungGeaendert.
        grdBelegungen->setItem(i, 2, zelle(wert("PERSONALNR"), true));
        grdBelegungen->setItem(i, 3, zelle(wert("NAME")));
        grdBelegungen->setItem(i, 4, zelle(wert("STARTZEIT"), true));
        grdBelegungen->setItem(i, 5, zelle(wert("BELEGUNGSART"), true));
        grdBelegungen->setItem(i, 6, zelle(wert("BELEGUNGSBEZEICHNUNG")));
        // Order 4711 with position 2 becomes "4711/2"; an order number of 0 leaves the cell empty.
        grdBelegungen->setItem(i, 7,
                               zelle(wert("AUFTRAGNR").toInt() > 0 ? QVariant(wert("AUFTRAGNR").toString() + QLatin1Char('/')
                                                                              + wert("AUFTRAGPOS").toString())
                                                                 : QVariant()));
        grdBelegungen->setItem(i, 8, zelle(wert("TEILENR")));
        // the entered person's rows (of the entered work centre) stand out
        const bool eigene = person > 0 && wert("PERSONALNR").toInt() == person
                            && (Kostenstelle_Nr <= 0 || wert("KOSTNR").toInt() == Kostenstelle_Nr);
        if (eigene)
            for (int s = 0; s < grdBelegungen->columnCount(); ++s)
                grdBelegungen->item(i, s)->setBackground(QColor(Qt::yellow));
    }
    m_fuellen = false;
}

// Writes an edited occupation back straight after the change of one cell. Editing then ends, the
// former pause state returns and the list is reloaded, so after a refused change the table shows
// the stored values again.
void TfKostenstellenZeit1::belegungGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || !m_belegungBearbeiten || Zeile < 0 || Zeile >= m_belegungen.size())
        return;
    Q_UNUSED(Spalte);
    const QVariantMap& b = m_belegungen.at(Zeile);
    // Qt reads a two-digit year as 19xx. "05.03.24 07:30" becomes 1924 and, being before 1950, is
    // moved by 100 years to 2024 below, while "75" stays 1975. A text that does not fit the
    // pattern keeps the start time read from the database.
    const QDateTime start = QDateTime::fromString(grdBelegungen->item(Zeile, 4)->text(), QStringLiteral("dd.MM.yy hh:mm"));
    const TErgebnis<> r = m_dienst->Belegung_Aendern(
        b.value(QStringLiteral("NUMMER")).toInt(),
        start.isValid() ? start.addYears(start.date().year() < 1950 ? 100 : 0) : b.value(QStringLiteral("STARTZEIT")).toDateTime(),
        grdBelegungen->item(Zeile, 2)->text().toInt(), grdBelegungen->item(Zeile, 5)->text().toInt());
    _Ergebnis_Zeigen(r, QStringLiteral("TfKostenstellenZeit1.grdBelegungen"));
    m_belegungBearbeiten = false;
    grdBelegungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pausieren(Pausenstatus);
    _Belegungen_Anzeigen();
}

// Sets both date fields and reloads the times. Code 0 keeps the default of five days back until
// today: on the 10th, that is the 5th to the 10th. The default also stays if _Auswertungszeitraum
// returns no range for a code.
void TfKostenstellenZeit1::zeitraum(int Code)
{
    QDate von = QDate::currentDate().addDays(-5);
    QDate bis = QDate::currentDate();
    if (Code > 0) {
        QString v;
        QString b;
        if (_Auswertungszeitraum(Code, 0, v, QStringLiteral("dd.mm.yyyy"), b)) {
            // Qt needs the capital MM for the month; its lower-case mm means minutes.
            von = QDate::fromString(v, QStringLiteral("dd.MM.yyyy"));
            bis = QDate::fromString(b, QStringLiteral("dd.MM.yyyy"));
        }
    }
    dVonDatum->setDate(von);
    dBisDatum->setDate(bis);
    _Zeiten_Anzeigen();
}

void TfKostenstellenZeit1::_Zeiten_Anzeigen()
{
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Zeiten(dVonDatum->date(), dBisDatum->date());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TfKostenstellenZeit1._Zeiten_Anzeigen()")))
        return;
    // Kept in table order, because zeitGeaendert takes the record by its row number.
    m_zeiten = *r;
    m_fuellen = true;
    grdZeiten->setRowCount(0);
    for (const QVariantMap& z : m_zeiten) {
        const int i = grdZeiten->rowCount();
        grdZeiten->insertRow(i);
        int s = 0;
        for (const char* n : {"ZEITNR", "PERSNR", "NACHNAME", "KOSTENST", "AUFTRNR", "AUFTRPOS", "ERFASSDAT", "FERTIGVON",
                              "FERTIGBIS", "RUESTZEIT", "FERTIGZEIT", "MENGE"}) {
            // Columns 9 to 11 (set-up time, production time, quantity) can be edited. The test
            // stands before the call because s is incremented among its arguments, whose order of
            // evaluation is not fixed.
            const bool bearbeitbar = s >= 9;
            grdZeiten->setItem(i, s++, zelle(z.value(QLatin1String(n)), bearbeitbar));
        }
    }
    m_fuellen = false;
}

// Writes a changed figure back at once. The guard drops signals from filling the table and from
// columns that are not editable.
void TfKostenstellenZeit1::zeitGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || Zeile < 0 || Zeile >= m_zeiten.size() || Spalte < 9)
        return;
    // The record starts from the row as it was read, and just the three figures are then replaced
    // by what the table shows.
    TZeitAenderung a = TZeitAenderung::ausZeile(m_zeiten.at(Zeile));
    a.RuestZeit = grdZeiten->item(Zeile, 9)->text().toDouble();
    a.FertigZeit = grdZeiten->item(Zeile, 10)->text().toDouble();
    a.Menge = grdZeiten->item(Zeile, 11)->text().toDouble();
    _Ergebnis_Zeigen(m_zeit->Zeit_Aendern(a), QStringLiteral("TfKostenstellenZeit1.grdZeiten"));
    // Reloaded after success and failure alike, so a refused figure does not stay on screen as if
    // it were stored.
    _Zeiten_Anzeigen();
}

