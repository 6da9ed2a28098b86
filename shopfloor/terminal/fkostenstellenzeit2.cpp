/*
 * Runs a terminal window where a person, a work centre and a state are entered in turn and become
 * a time record. feldVerlassen picks the step for the field being left: the person and work-centre
 * steps fill Neuer_ZeitSatz and, when something is already running, Laufender_ZeitSatz, and the
 * state step checks the entry and books it through m_terminal. The order matters, because a later
 * step builds on what the earlier ones left in these two records. A completed booking empties both
 * but puts the person number back for the next work centre. A second tab lists booked times for a
 * date range.
 */
#include "shopfloor/terminal/fkostenstellenzeit2.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/terminal/fzeitverbrauch2.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "partners/daten/kostenstellenwahl.h"
#include "partners/daten/personalwahl.h"

using fensterbau::benannt;

namespace {

// Turns a text from the quantity dialog into a number for the booking. Surrounding blanks are cut
// off first; d starts at 0 and the success of the conversion is not reported to the caller.
double qeltoZahl(const QString& text)
{
    double d = 0;
    mv::text::tryStrToFloat(text.trimmed(), d);
    return d;
}

} // namespace

// m_terminal is built on *m_zeit, so m_zeit has to exist first. C++ initialises members in the
// order the class declares them, not in the order of this list, so the declaration of m_zeit must
// stay above that of m_terminal.
TfKostenstellenZeit2::TfKostenstellenZeit2(QWidget* owner)
    : TBarcodeTerminalBasis(owner),
      m_dienst(new TTerminalDienst(this)),
      m_zeit(new T_data_Zeit(this)),
      m_terminal(new TQeltoTerminal(*m_zeit, this))
{
    setObjectName(QStringLiteral("fKostenstellenZeit2"));
    setClassName(QStringLiteral("TfKostenstellenZeit2"));
    setCaption(QStringLiteral("Kostenstellen Zeiten 2"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    resize(980, 640);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Betriebsdaten erfassen\nGeben Sie Zeiten und Mengen für Aufträge ein oder "
                                              "den Status einer Kostenstellen."),
                               this),
                    1);
    kopf->addWidget(new QLabel(QStringLiteral("Version 03.02.15"), this));
    btnEnde = fensterbau::knopfInZeile(this, kopf, "btnEnde", QStringLiteral("Ende"));
    v->addLayout(kopf);
    opRegister = benannt(new QTabWidget(this), "opRegister");
    v->addWidget(opRegister, 1);

    auto* erfassung = benannt(new QWidget(opRegister), "tsZeiterfassung");
    opRegister->addTab(erfassung, QStringLiteral("Betriebsdaten"));
    auto* ev = new QVBoxLayout(erfassung);
    ev->addWidget(new QLabel(QStringLiteral("Kostenstellen starten und beenden "), erfassung));
    auto* oben = new QHBoxLayout;
    ev->addLayout(oben);
    auto* felder = new QFormLayout;
    oben->addLayout(felder, 1);
    // Creates an input row and stores the new field in the member passed as e. The partner is the
    // field for the looked-up name beside it; the state has none and therefore passes an empty
    // name and nullptr.
    const auto feld = [&](const char* name, const char* partner, const QString& titel, QLineEdit*& e, QLineEdit** p) {
        e = eingabefeld(erfassung, felder, name, titel, partner, p);
    };
    feld("edPersonalNr", "edName", QStringLiteral("1. Personal-Nr."), edPersonalNr, &edName);
    feld("edKostenstelle", "edKostbez", QStringLiteral("2. Kostenstelle / Arbeitsgang"), edKostenstelle, &edKostbez);
    m_personalFeld = edPersonalNr;
    m_kostenstellenFeld = edKostenstelle;
    feld("edZustand", "", QStringLiteral("3. Status"), edZustand, nullptr);
    feld("edAuftragID", "edAuftragdaten", QStringLiteral("Auftragsdaten:"), edAuftragID, &edAuftragdaten);
    // The order is not typed in: the work-centre step writes the ID here from the scanned
    // operation or from the running record. Without focus the field is also skipped by Enter and
    // Tab, and feldVerlassen needs no branch for it.
    edAuftragID->setReadOnly(true);
    edAuftragID->setFocusPolicy(Qt::NoFocus);
    edAuftragID->setFrame(false);
    grdStatus = benannt(new QTableWidget(0, 2, erfassung), "grdStatus");
    grdStatus->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Status Optionen")});
    grdStatus->setFocusPolicy(Qt::NoFocus);
    oben->addWidget(grdStatus);
    auto* sortierung = new QHBoxLayout;
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung:"), erfassung));
    rgKostSortierung =
        fensterbau::sortierung(erfassung, sortierung, {"Kostenstelle", "Personal", "Startzeit", "Status", "Auftrag"}, 2);
    rgKostSortierung->setObjectName(QStringLiteral("rgKostSortierung"));
    sortierung->addStretch();
    ev->addLayout(sortierung);
    ev->addWidget(new QLabel(QStringLiteral("Aktive Kostenstellen:"), erfassung));
    // The nine headings must stay in the order of the array spalten in _Belegungen_Anzeigen, which
    // fills the cells by position and also tests for column 7.
    grdKostenstellen = benannt(new QTableWidget(0, 9, erfassung), "grdKostenstellen");
    grdKostenstellen->setHorizontalHeaderLabels(
        {QStringLiteral("Kost.-st."), QStringLiteral("Kost. Bezeichnung"), QStringLiteral("Name"),
         QStringLiteral("Start-Zeit"), QStringLiteral("Status"), QStringLiteral("Auf.Nr."), QStringLiteral("Auf. Pos"),
         QStringLiteral("Plan-Kost."), QStringLiteral("AG-Nr.")});
    grdKostenstellen->horizontalHeader()->setStretchLastSection(true);
    grdKostenstellen->setSelectionBehavior(QAbstractItemView::SelectRows);
    ev->addWidget(grdKostenstellen, 1);
    // Enter moves on with focusNextChild, so this tab order is the working order of the entry:
    // person, work centre, state.
    setTabOrder(edPersonalNr, edKostenstelle);
    setTabOrder(edKostenstelle, edZustand);

    auto* zeiten = benannt(new QWidget(opRegister), "tsZeiten");
    opRegister->addTab(zeiten, QStringLiteral("gebuchte Daten"));
    auto* zv = new QVBoxLayout(zeiten);
    QPushButton* aktualisieren = zeitraum(zeiten, QStringLiteral("von:"), edVonDatum, edBisDatum);
    zv->addWidget(new QLabel(QStringLiteral("Gebuchte Zeiten"), zeiten));
    // These eleven headings belong to the eleven field names that _Zeiten_Anzeigen passes in the
    // same order; a new column has to be added in both places.
    grdZeit = benannt(new QTableWidget(0, 11, zeiten), "grdZeit");
    grdZeit->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Ist-Kost."), QStringLiteral("Erf.datum"),
                                        QStringLiteral("Betriebszustand"), QStringLiteral("Laufzeit in Min."),
                                        QStringLiteral("Laufzeit von"), QStringLiteral("Laufzeit bis"),
                                        QStringLiteral("Auftrag-Nr."), QStringLiteral("Auf. pos."), QStringLiteral("Menge"),
                                        QStringLiteral("Ausschuß")});
    grdZeit->horizontalHeader()->setStretchLastSection(true);
    zv->addWidget(grdZeit, 1);
    // deleting an occupation or time records: rights components
    listenmenues(grdKostenstellen, grdZeit);

    connect(btnEnde, &QPushButton::clicked, this, [this] { close(); });
    connect(aktualisieren, &QPushButton::clicked, this, &TfKostenstellenZeit2::_Zeiten_Anzeigen);
    connect(rgKostSortierung, &QButtonGroup::idClicked, this, [this] { _Belegungen_Anzeigen(); });
    connect(opRegister, &QTabWidget::currentChanged, this, [this](int seite) {
        // Opening the second tab sets the period again and drops dates picked earlier. Today minus
        // 5 up to today covers six calendar days: on the 10th the list runs from the 5th to the
        // 10th.
        if (seite == 1) {
            edVonDatum->setDate(QDate::currentDate().addDays(-5));
            edBisDatum->setDate(QDate::currentDate());
            _Zeiten_Anzeigen();
        }
    });
}

TfKostenstellenZeit2::~TfKostenstellenZeit2() = default;

// The states are loaded before the table is sized from them. If loading fails, the error is shown,
// m_belegarten keeps what it held and the window still opens with the fields reset and the
// occupations listed.
void TfKostenstellenZeit2::FormCreate()
{
    TBarcodeTerminalBasis::FormCreate();
    rechteMerken();
    opRegister->setCurrentIndex(0);
    const TErgebnis<QList<TBelegart>> arten = m_dienst->Belegarten();
    if (_Ergebnis_Zeigen(arten, QStringLiteral("TfKostenstellenZeit2.FormCreate")))
        m_belegarten = *arten;
    grdStatus->setRowCount(int(m_belegarten.size()));
    for (int i = 0; i < m_belegarten.size(); ++i) {
        grdStatus->setItem(i, 0, listenzelle(m_belegarten.at(i).Nummer));
        grdStatus->setItem(i, 1, listenzelle(m_belegarten.at(i).Bezeichnung));
    }
    _Eingabe_Zuruecksetzen();
    _Belegungen_Anzeigen();
}

// Clears the fields of the work-centre step and takes their colours away, but leaves the person
// and both time records alone; callers that want those emptied do it themselves.
void TfKostenstellenZeit2::_Kostenstelle_Zuruecksetzen()
{
    // m_pruefungAus marks changes the program makes to the fields itself. It is a plain flag and
    // does not nest: this method ends by setting it to false, so a caller that still needs it
    // afterwards has to set it again.
    m_pruefungAus = true;
    for (QLineEdit* f : {edKostenstelle, edKostbez, edAuftragID, edAuftragdaten, edZustand})
        f->clear();
    for (QLineEdit* f : {edKostenstelle, edZustand, edAuftragID})
        faerben(f, Farbe::Weiss);
    m_pruefungAus = false;
}

// The personnel field loses its colour but keeps its text. _Personal_Pruefen depends on that,
// since it calls this first and reads the number afterwards.
void TfKostenstellenZeit2::_Eingabe_Zuruecksetzen()
{
    _Kostenstelle_Zuruecksetzen();
    faerben(edPersonalNr, Farbe::Weiss);
}

// Puts both records back to their defaults, and the person number goes with them. Callers that
// continue with the same person must save the number before and write it back after.
// Kostenstelle_Nr is not touched here, so the callers clear it separately.
void TfKostenstellenZeit2::zeitsaetzeLeeren()
{
    Neuer_ZeitSatz = {};
    Laufender_ZeitSatz = {};
    Arbeitsgang_Nr = 0;
}

// The full reset behind Escape: unlike the two smaller resets it also removes the person and both
// records, and puts the cursor back on the first field.
void TfKostenstellenZeit2::_Alles_Zuruecksetzen()
{
    m_pruefungAus = true;
    edName->clear();
    edPersonalNr->clear();
    m_pruefungAus = false;
    _Eingabe_Zuruecksetzen();
    zeitsaetzeLeeren();
    Kostenstelle_Nr.clear();
    edPersonalNr->setFocus();
}

// Everything from an earlier entry is dropped before the number is checked. A rejected number thus
// leaves no old person in Neuer_ZeitSatz under whom a later state could be booked.
void TfKostenstellenZeit2::_Personal_Pruefen()
{
    _Eingabe_Zuruecksetzen();
    zeitsaetzeLeeren();
    Kostenstelle_Nr.clear();
    if (!personPruefen(edPersonalNr, edName))
        return;
    Neuer_ZeitSatz.PersonalNr = edPersonalNr->text().trimmed().toInt();
    // Reading the list again lets the rows of the person just entered be marked.
    _Belegungen_Anzeigen();
}

// Checks the code, takes over work centre and operation, loads the order if there is one, tests
// the capacity and finally looks for a running record. A step that fails ends the method, so the
// later ones can rely on the results before them.
void TfKostenstellenZeit2::_Kostenstelle_Eingegeben()
{
    // a new work centre starts a new entry of the same person: nothing of an
    // earlier work centre stays
    const int person = Neuer_ZeitSatz.PersonalNr;
    zeitsaetzeLeeren();
    Neuer_ZeitSatz.PersonalNr = person;
    Kostenstelle_Nr.clear();
    m_pruefungAus = true;
    edAuftragID->clear();
    edAuftragdaten->clear();
    m_pruefungAus = false;
    if (!personGegeben(edPersonalNr))
        return;
    const TErgebnis<TQeltoKostenstelle> k = m_terminal->Kostenstelle_Pruefen(edKostenstelle->text());
    if (!kostenstellePruefung(k, edKostenstelle, edKostbez))
        return;
    // The number comes from the check's result and not from the typed text, because the input can
    // also be an operation code that leads to a work centre. The field is then rewritten with that
    // number.
    Kostenstelle_Nr = QString::number(k->Kostenstelle);
    kostenstelleZeigen(edKostenstelle, edKostbez, Kostenstelle_Nr, k->Kostbez);
    Anzahl_Belegungen = k->Anzahl_Belegungen;
    Arbeitsgang_Nr = k->Arbeitsgang_Nr;
    // Actual and planned work centre start out the same. The operation number goes into the record
    // as well, since the search for the running record and the booking work with it.
    Neuer_ZeitSatz.KostNr = Neuer_ZeitSatz.SollKostNr = k->Kostenstelle;
    Neuer_ZeitSatz.KostresNr = k->Arbeitsgang_Nr;
    // auftragPruefen reads its ID from the field, so the field has to be filled first. A TeileID
    // of 4711 becomes the text "4711", is parsed back to 4711 and read as an order; with 0 the
    // entry goes on without one.
    if (k->TeileID > 0) {
        m_pruefungAus = true;
        edAuftragID->setText(QString::number(k->TeileID));
        m_pruefungAus = false;
        if (!auftragPruefen())
            return;
    }
    // the capacity and the running occupation of the person
    const TErgebnis<> kapazitaet = m_terminal->Kapazitaet_Pruefen(k->Kostenstelle, person, Anzahl_Belegungen);
    // A rejection is an answer meant for the worker and gets a plain message box. Other failures
    // go through _Ergebnis_Zeigen below, together with the name of the step.
    if (kapazitaet.art() == TErgebnisBasis::Abgelehnt) {
        mv::vcl::messageDlg(kapazitaet.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_Ergebnis_Zeigen(kapazitaet, QStringLiteral("TfKostenstellenZeit2._Kapazitaet_Pruefen")))
        return;
    // The last argument narrows the search to the operation if one was scanned; for a plain work
    // centre it is 0.
    const TErgebnis<TLaufender_ZeitSatz> l =
        m_terminal->Laufenden_Zeitsatz_Suchen(k->Kostenstelle, person, Arbeitsgang_Nr > 0 ? Neuer_ZeitSatz.KostresNr : 0);
    // Finding nothing is a normal result: Laufender_ZeitSatz stays empty, and the state step then
    // decides on a record without a predecessor.
    if (!_Ergebnis_Zeigen(l, QStringLiteral("TfKostenstellenZeit2._Laufenden_Zeitsatz_Suchen")) || !l->Gefunden)
        return;
    // Order and operation of the running record replace those taken from the scan, so the state
    // entered next refers to the work in progress. The order data are then loaded again to match.
    Laufender_ZeitSatz = *l;
    Neuer_ZeitSatz.AuftragID = l->AuftragID;
    Neuer_ZeitSatz.KostresNr = l->KostresNummer;
    if (l->AuftragID > 0) {
        m_pruefungAus = true;
        edAuftragID->setText(QString::number(l->AuftragID));
        m_pruefungAus = false;
        auftragPruefen();
    }
    // Reached only when a running record was found.
    faerben(edKostenstelle, Farbe::Gelb);
}

// Reads the order named in edAuftragID and copies its data into Neuer_ZeitSatz. The record is
// written only after the order has been found, so a false result leaves it as it was.
bool TfKostenstellenZeit2::auftragPruefen()
{
    const QString text = edAuftragID->text().trimmed();
    // An empty field or 0 means that there is no order; this gives false without a message, unlike
    // text that is not a number.
    if (text.isEmpty() || text == QLatin1String("0"))
        return false;
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok) {
        mv::vcl::messageDlg(QStringLiteral("falsche AuftragID (TeileID) !"), mv::vcl::MsgType::Error, mv::vcl::mbCancel);
        return false;
    }
    const TErgebnis<TTerminalAuftrag> a = m_dienst->Auftrag_Lesen(id);
    if (!_Ergebnis_Zeigen(a, QStringLiteral("TfKostenstellenZeit2._Fertigungsauftrag_Lesen")))
        return false;
    // The read itself worked here but no order has this ID, so the worker gets a red hint and a
    // red field instead of an error report.
    if (!a->Gefunden) {
        _Hinweis(QStringLiteral("Auftrag-ID ist falsch !!"), 3000, THinweis::Rot);
        faerben(edAuftragID, Farbe::Rot);
        return false;
    }
    Neuer_ZeitSatz.Auftragsart = QStringLiteral("F");
    Neuer_ZeitSatz.AuftragNr = a->AuftragNr;
    Neuer_ZeitSatz.AuftragPos = a->Pos;
    Neuer_ZeitSatz.AuftragID = id;
    Neuer_ZeitSatz.TeileNr = a->TeileNr;
    faerben(edAuftragID, Farbe::Gelb);
    edAuftragdaten->setText(a->Anzeige());
    return true;
}

bool TfKostenstellenZeit2::zustandPruefen()
{
    // The person is remembered before anything can be booked, because eingabeAbschliessen empties
    // the record and takes the number from here. The old state is erased next, so a wrong or empty
    // input cannot leave the previous one in force.
    Person_Gemerkt = Neuer_ZeitSatz.PersonalNr;
    Neuer_ZeitSatz.Belegungsart = 0;
    Neuer_ZeitSatz.Laufzeitart.clear();
    const QString text = edZustand->text().trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return false;
    bool ok = false;
    const TBelegart* b = belegart(text.toInt(&ok));
    // toInt gives 0 for text such as "abc", and a state numbered 0 would then look like a match;
    // ok keeps the two cases apart.
    if (!ok || !b) {
        _Hinweis(QStringLiteral("falscher Betriebszustand !"), 2000, THinweis::Rot);
        edZustand->setFocus();
        faerben(edZustand, Farbe::Rot);
        return false;
    }
    faerben(edZustand, Farbe::Gelb);
    Neuer_ZeitSatz.Belegungsart = b->Nummer;
    Neuer_ZeitSatz.Laufzeitart = b->Laufzeitart;
    return true;
}

// Person, work centre and state must be greater than 0. An order is needed only for the run types
// "Produktion" and "Rüsten": person 12, work centre 300, state 2 with "Rüsten" and AuftragID 0
// gives false, with AuftragID 88 it gives true.
bool TfKostenstellenZeit2::eingabeVollstaendig() const
{
    const TNeuer_ZeitSatz& n = Neuer_ZeitSatz;
    if (n.PersonalNr <= 0 || n.KostNr <= 0 || n.Belegungsart <= 0)
        return false;
    const bool auftrag = n.Laufzeitart == QLatin1String("Produktion") || n.Laufzeitart == QStringLiteral("Rüsten");
    return !auftrag || n.AuftragID > 0;
}

void TfKostenstellenZeit2::_Zustand_Eingegeben()
{
    // The && keeps the order: zustandPruefen writes the state that eingabeVollstaendig tests. An
    // incomplete entry is not booked and stays on screen; the list below is refreshed either way.
    if (zustandPruefen() && eingabeVollstaendig())
        zustandVerbuchen();
    _Belegungen_Anzeigen();
}

void TfKostenstellenZeit2::zeitsatzEroeffnen()
{
    const TErgebnis<int> r = m_terminal->Zeitsatz_Eroeffnen(Neuer_ZeitSatz);
    if (_Ergebnis_Zeigen(r, QStringLiteral("TfKostenstellenZeit2._Zeitsatz_Einfuegen")))
        _Hinweis(QStringLiteral("ein neuer Zeitsatz wurde eröffnet."), 3000, THinweis::Gruen);
}

// Ends the running record, asking for quantities first where the terminal calls for it. True means
// that the booking was made; on false the callers stop and leave the input standing, so the worker
// can try again.
bool TfKostenstellenZeit2::zeitsatzBeenden()
{
    if (!Laufender_ZeitSatz.Gefunden) {
        mv::vcl::messageDlg(QStringLiteral("Es wurde kein laufender Zeitsatz gefunden !"), mv::vcl::MsgType::Error,
                            mv::vcl::mbCancel);
        return false;
    }
    double minuten = 0;
    double menge = 0;
    double ausschuss = 0;
    QString bemerkung;
    // For Keiner no window opens and minutes, quantity and scrap go into the booking as 0 with an
    // empty remark.
    const TQeltoDialog dialog = TQeltoTerminal::Dialog(Laufender_ZeitSatz);
    if (dialog != TQeltoDialog::Keiner) {
        std::unique_ptr<TZeitVerbrauchMenge> d;
        if (dialog == TQeltoDialog::Verbrauch2) {
            // The start time, and the clock of the terminal if one is set, have to reach the
            // dialog before showModal. The unique_ptr owns the dialog and deletes it at the end of
            // this block, which is why the values are copied out before.
            auto* v = mv::vcl::createForm<TfZeitVerbrauch2>(this);
            v->Start = Laufender_ZeitSatz.Startzeit;
            if (m_terminal->Jetzt)
                v->Jetzt = m_terminal->Jetzt;
            d.reset(v);
        } else {
            d.reset(mv::vcl::createForm<TfZeitverbrauch3>(this));
        }
        d->showModal();
        const TZeitwerte w = d->Werte();
        // A cancelled dialog or one without minutes stops here, before anything has been booked.
        if (!w.Gebucht() || w.Auswahl.Nummer.isEmpty())
            return false;
        // The dialog returns its numbers in a general selection record: Nummer carries the
        // minutes, Name the good quantity and Zusatz the scrap.
        minuten = qeltoZahl(w.Auswahl.Nummer);
        menge = qeltoZahl(w.Auswahl.Name);
        ausschuss = qeltoZahl(w.Auswahl.Zusatz);
        bemerkung = w.Bemerkung;
    }
    const TErgebnis<TFertigmengenBuchung> r =
        m_terminal->Zeitsatz_Beenden(Neuer_ZeitSatz, Laufender_ZeitSatz, menge, ausschuss, minuten, bemerkung);
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        _Hinweis(r.Meldung(), 3000, THinweis::Rot);
        return false;
    }
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TfKostenstellenZeit2._Zeitsatz_Beenden")))
        return false;
    // The time record is already booked when the stock questions are asked, so their answers no
    // longer change it. What was not put into stock is named in the hint: entries A1 and A2 add
    // the line "Nicht ins Lager gebucht: A1, A2".
    const QStringList nicht = lagerfragenStellen(*r);
    QString text = QStringLiteral("Zeitsatz wurde verbucht.");
    if (!nicht.isEmpty())
        text += QStringLiteral("\nNicht ins Lager gebucht: ") + nicht.join(QStringLiteral(", "));
    _Hinweis(text, 2000, THinweis::Gruen);
    return true;
}

// Carries out what Zustand_Entscheiden derives from the two records. The cases that leave the
// switch with break finish the entry; those that return false keep the input and both records.
bool TfKostenstellenZeit2::zustandVerbuchen()
{
    switch (TQeltoTerminal::Zustand_Entscheiden(Neuer_ZeitSatz, Laufender_ZeitSatz)) {
    // Both cases can share this path because zeitsatzBeenden itself reports a missing running
    // record and returns false.
    case TQeltoSchritt::KeinLaufender:
    case TQeltoSchritt::Beenden:
        if (!zeitsatzBeenden())
            return false;
        break;
    case TQeltoSchritt::Nichts:
        return false;
    case TQeltoSchritt::Eroeffnen:
        zeitsatzEroeffnen();
        break;
    case TQeltoSchritt::AndererAuftrag:
        mv::vcl::messageDlg(QStringLiteral("Sie haben noch einen Zeitsatz für einen anderen Auftrag \r\nauf dieser "
                                           "Kostenstelle! Dieser Zeitsatz muss zuerst beendet werden!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    // The running record must be ended first. If the worker cancels the dialog or the booking is
    // refused, no new record is opened and the old one goes on.
    case TQeltoSchritt::Wechseln:
        if (!zeitsatzBeenden())
            return false;
        zeitsatzEroeffnen();
        break;
    }
    eingabeAbschliessen();
    return true;
}

// Clears the work-centre part and both records, then restores the person, in that order, as
// zeitsaetzeLeeren would wipe the number again. With person 12 remembered, the next scan at
// edKostenstelle is again booked for 12.
void TfKostenstellenZeit2::eingabeAbschliessen()
{
    _Kostenstelle_Zuruecksetzen();
    zeitsaetzeLeeren();
    Kostenstelle_Nr.clear();
    Neuer_ZeitSatz.PersonalNr = Person_Gemerkt;
    edKostenstelle->setFocus();
}

// Handles a command letter on the first tab. True tells the caller that the letter was a command,
// false that it is ordinary input.
bool TfKostenstellenZeit2::_Befehl(QChar c)
{
    if (opRegister->currentIndex() != 0)
        return false;
    // Enters the first state that fits the condition and moves on to an empty work-centre field,
    // so the state can be chosen before the work centre. If no state fits, the fields stay as they
    // are, yet the letter still counts as handled.
    const auto zustand = [this](auto passt) {
        for (const TBelegart& b : std::as_const(m_belegarten))
            if (passt(b)) {
                m_pruefungAus = true;
                edZustand->setText(QString::number(b.Nummer));
                edKostenstelle->clear();
                m_pruefungAus = false;
                edKostenstelle->setFocus();
                return;
            }
    };
    switch (c.unicode()) {
    case 'P':
        m_pruefungAus = true;
        edPersonalNr->clear();
        edName->clear();
        m_pruefungAus = false;
        edPersonalNr->setFocus();
        return true;
    case 'K':
        _Kostenstelle_Zuruecksetzen();
        edKostenstelle->setFocus();
        return true;
    case 'B':
        feldNeu(edZustand);
        return true;
    case 'R':
        zustand([](const TBelegart& b) { return b.Laufzeitart.compare(QStringLiteral("Rüsten"), Qt::CaseInsensitive) == 0; });
        return true;
    case 'F':
        zustand([](const TBelegart& b) { return b.Laufzeitart.compare(QStringLiteral("Produktion"), Qt::CaseInsensitive) == 0; });
        return true;
    case 'E':
        // This state is found by its DefaultStandzeit mark and not by the text of its run type, as
        // with R and F.
        zustand([](const TBelegart& b) { return b.DefaultStandzeit; });
        return true;
    default:
        return false;
    }
}

// The special keys apply on the first tab; on the second one they go to the base class unchanged.
void TfKostenstellenZeit2::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (opRegister->currentIndex() == 0) {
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
        // the lists: the personnel list (nothing picked gives 0) and the work centres
        if (args.key == Qt::Key_F8 && focusWidget() == edPersonalNr) {
            const auto p = _Mitarbeiter_Waehlen();
            edPersonalNr->setText(QString::number(p ? p->PersNr : 0));
            args.handled = true;
            return;
        }
        if (args.key == Qt::Key_F8 && focusWidget() == edKostenstelle) {
            // Leaving the selection without a choice keeps the number already in the field.
            if (const auto k = _Kostenstelle_Waehlen())
                edKostenstelle->setText(QString::number(k->KostenstNr));
            args.handled = true;
            return;
        }
        if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
            // Enter checks nothing itself but only moves the focus; the checks are tied to leaving
            // the field.
            focusNextChild();
            args.handled = true;
            return;
        }
    }
    TBarcodeTerminalBasis::keyDown(args);
}

// An empty work-centre field is passed over, so walking through it does not discard the entry. The
// person step runs even on empty text, which then clears the data of the previous person.
void TfKostenstellenZeit2::feldVerlassen(QLineEdit* f)
{
    if (f == edPersonalNr)
        _Personal_Pruefen();
    else if (f == edKostenstelle && !f->text().trimmed().isEmpty())
        _Kostenstelle_Eingegeben();
    else if (f == edZustand)
        _Zustand_Eingegeben();
}

void TfKostenstellenZeit2::_Belegungen_Anzeigen()
{
    // If reading fails, the rows shown so far remain.
    if (!belegungenLesen(rgKostSortierung->checkedId(), true))
        return;
    const QList<QVariantMap>& zeilen = m_belegungen;
    grdKostenstellen->setRowCount(int(zeilen.size()));
    const char* spalten[] = {"KOSTNR", "KOSTBEZ", "NAME", "STARTZEIT", "BELEGUNGSBEZEICHNUNG",
                             "AUFTRAGNR", "AUFTRAGPOS", "SOLLKOSTNR", "KOSTRESNUMMER"};
    const QString person = edPersonalNr->text().trimmed();
    for (int z = 0; z < zeilen.size(); ++z) {
        const QVariantMap& b = zeilen.at(z);
        // A row counts as the person's own when the number matches and, once a work centre is
        // known, that matches too. Person 12 alone marks all rows of 12; after work centre 300
        // only those at 300 stay marked.
        const bool eigene = !person.isEmpty() && b.value(QStringLiteral("PERSONALNR")).toString() == person
                            && (Kostenstelle_Nr.isEmpty() || b.value(QStringLiteral("KOSTNR")).toString() == Kostenstelle_Nr);
        for (int sp = 0; sp < 9; ++sp) {
            QTableWidgetItem* zelle = listenzelle(b.value(QLatin1String(spalten[sp])));
            // Red shows a planned work centre that differs from the actual one, for example 300
            // planned and 310 used. It is tested first, so in this column it wins over the yellow
            // of the person's own rows.
            if (sp == 7 && b.value(QStringLiteral("KOSTNR")) != b.value(QStringLiteral("SOLLKOSTNR")))
                zelle->setBackground(Qt::red);
            else if (eigene)
                zelle->setBackground(Qt::yellow);
            grdKostenstellen->setItem(z, sp, zelle);
        }
    }
}

void TfKostenstellenZeit2::_Zeiten_Anzeigen()
{
    zeitenZeigen(grdZeit, edVonDatum->date(), edBisDatum->date(),
                 {"NACHNAME", "KOSTENST", "ERFASSDAT", "BEZEICHNUNG", "FERTIGZEIT", "FERTIGVON", "FERTIGBIS", "AUFTRNR",
                  "AUFTRPOS", "MENGE", "AUSSCHUSS_MENGE"},
                 "dd.MM.  hh:mm");
}
