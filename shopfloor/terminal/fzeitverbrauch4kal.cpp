/*
 * Lets the worker correct time rows that are stored under one booking key, and hands back that key
 * with the quantity. FormCreate() fetches the key, doShow() has the rows generated, and each later
 * edit is written through m_saetze first, after which the grid is filled again from what was
 * stored. The grid is therefore only a view: m_nummern links its rows to the record numbers,
 * m_konflikte says which records are painted red, and m_laden keeps the filling from being taken
 * for an edit. Closing without a booking discards the rows of the key.
 */
#include "shopfloor/terminal/fzeitverbrauch4kal.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/vcl/messages.h"
#include "shopfloor/variants/kalendersaetze.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

namespace {

// The order is that of the header labels and of the texts in _Kalendersaetze_Laden(), and the red
// marking relies on the date and both times coming first. A new column has to be added in all
// these places, including the count of 6.
enum Spalte { spDatum, spVon, spBis, spMinuten, spMenge, spBemerkung };
// Used both to show the times and to read them back, so the two cannot drift apart. Seconds are
// lost on an edit: a stored 06:00:30 is shown as 06:00 and goes back as 06:00:00.
const QString kalFormat = QStringLiteral("dd.MM.yyyy hh:mm");
const QColor kalZellfarbe(245, 249, 250);

} // namespace

TfZeitVerbrauch4Kal::TfZeitVerbrauch4Kal(QWidget* owner) : TZeitdialog(owner)
{
    setObjectName(QStringLiteral("fZeitVerbrauch4Kal"));
    setClassName(QStringLiteral("TfZeitVerbrauch4Kal"));
    setCaption(QStringLiteral("Zeitverbrauch und Menge buchen"));
    mv::db::Transaction* t = fensterbau::transaktion(this, "ta_Kalendersaetze");
    m_saetze = std::make_unique<TKalendersaetze>(t);
    m_daten = std::make_unique<TZeitdialogDaten>(t);
    auto* v = new QVBoxLayout(this);

    auto* mengePanel = benannt(new QGroupBox(QStringLiteral("Bearbeitete Menge"), this), "pnlMenge");
    auto* mf = new QFormLayout(mengePanel);
    edMenge = benannt(new QLineEdit(mengePanel), "edMenge");
    edMenge->setToolTip(QStringLiteral("bearbeitete Menge"));
    mf->addRow(QStringLiteral("Bearbeitete Menge:"), edMenge);
    v->addWidget(mengePanel);

    auto* zeitPanel = benannt(new QGroupBox(QStringLiteral("Erfasste Zeit / Vorschläge für Zeitsätze"), this), "pnlZeit");
    auto* zv = new QVBoxLayout(zeitPanel);
    auto* kopf = new QHBoxLayout;
    edVon = benannt(new QLineEdit(zeitPanel), "edVon");
    edBis = benannt(new QLineEdit(zeitPanel), "edBis");
    edVon->setEnabled(false);
    edBis->setEnabled(false);
    kopf->addWidget(new QLabel(QStringLiteral("Von:"), zeitPanel));
    kopf->addWidget(edVon);
    kopf->addWidget(new QLabel(QStringLiteral("bis:"), zeitPanel));
    kopf->addWidget(edBis);
    zv->addLayout(kopf);
    gridKalendersaetze = benannt(new QTableWidget(0, 6, zeitPanel), "gridKalendersaetze");
    gridKalendersaetze->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("von"), QStringLiteral("bis"),
                                                   QStringLiteral("= Minuten"), QStringLiteral("verteilte\nMenge"),
                                                   QStringLiteral("Bemerkung (F2)")});
    gridKalendersaetze->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridKalendersaetze->setSelectionMode(QAbstractItemView::SingleSelection);
    zv->addWidget(gridKalendersaetze);
    auto* zk = new QHBoxLayout;
    btnNeu = fensterbau::knopf(zeitPanel, QStringLiteral("btnNeu"), QStringLiteral("Neuer Eintrag"));
    btnNeu->setToolTip(QStringLiteral("neuen Eintrag hinzufügen"));
    btnLoeschen = fensterbau::knopf(zeitPanel, QStringLiteral("btnLoeschen"), QStringLiteral("Eintrag löschen"));
    btnLoeschen->setToolTip(QStringLiteral("aktuellen Eintrag löschen"));
    btnAktualisieren = fensterbau::knopf(zeitPanel, QStringLiteral("btnAktualisieren"),
            QStringLiteral("Aktualisieren"));
    btnAktualisieren->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    for (QPushButton* b : {btnNeu, btnLoeschen, btnAktualisieren})
        zk->addWidget(b);
    zk->addStretch();
    zv->addLayout(zk);
    v->addWidget(zeitPanel);
    knoepfeAnlegen(v, QStringLiteral("Verbuchen (F5)"), QStringLiteral("Abbrechen (esc)"));
    // Stays off until _Buchen_Pruefen() finds a quantity and rows; F5 obeys the same state.
    btnVerbuchen->setEnabled(false);

    // Runs on each change of the text, not just on leaving the field, so the distribution follows
    // the typing. An unreadable quantity leaves the stored distribution as it was and only
    // switches booking off.
    connect(edMenge, &QLineEdit::textChanged, this, [this] {
        if (!zeitdialog::mengeLesen(edMenge->text())) {
            mv::vcl::messageDlg(QStringLiteral("fehlerhafte Menge !"), mv::vcl::MsgType::Error, mv::vcl::mbCancel);
            _Buchen_Pruefen();
            return;
        }
        _Menge_Verteilen();
    });
    connect(gridKalendersaetze, &QTableWidget::cellChanged, this, &TfZeitVerbrauch4Kal::zeileGeaendert);
    // One reading of the clock serves as start and end, so the new row begins with no duration and
    // the worker fills in the times. The red marks are dropped because they describe the rows
    // before the change; the next booking attempt checks again.
    connect(btnNeu, &QPushButton::clicked, this, [this] {
        const QDateTime jetzt = Jetzt();
        if (!_Ergebnis_Zeigen(m_saetze->Einfuegen(m_schluessel, jetzt, jetzt),
                              QStringLiteral("TfZeitVerbrauch4Kal.btnNeuClick")))
            return;
        m_konflikte.clear();
        _Menge_Verteilen();
        gridKalendersaetze->setFocus();
    });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] {
        // The current row is -1 when nothing is selected, and m_nummern is what turns a valid row
        // into the record to delete.
        const int zeile = gridKalendersaetze->currentRow();
        if (zeile < 0 || zeile >= m_nummern.size())
            return;
        if (mv::vcl::messageDlg(QStringLiteral("Eintrag wirklich löschen?"), mv::vcl::MsgType::Confirmation,
                                mv::vcl::mbYes | mv::vcl::mbNo)
            != mv::vcl::mrYes)
            return;
        if (!_Ergebnis_Zeigen(m_saetze->Loeschen(m_nummern.at(zeile)),
                              QStringLiteral("TfZeitVerbrauch4Kal.btnLoeschenClick")))
            return;
        m_konflikte.clear();
        _Menge_Verteilen();
        gridKalendersaetze->setFocus();
    });
    // Reads the stored rows again without distributing the quantity anew, and removes the red
    // marks.
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] {
        m_konflikte.clear();
        _Kalendersaetze_Laden();
    });
}

// Defined here and not in the header, where TKalendersaetze and TZeitdialogDaten are only
// declared: the unique_ptr members need the complete types to delete them.
TfZeitVerbrauch4Kal::~TfZeitVerbrauch4Kal() = default;

// The permission has to be saved before _Buchen_Pruefen() begins to switch btnLoeschen by the
// number of rows, as the button's state no longer shows it afterwards. If no key can be fetched,
// m_schluessel stays 0 and doClose() has nothing to discard.
void TfZeitVerbrauch4Kal::FormCreate()
{
    // the rights ran before: a refused delete stays refused
    m_loeschenErlaubt = btnLoeschen->isEnabled() && btnLoeschen->isVisible();
    const TErgebnis<int> schluessel = m_saetze->Neuer_Schluessel();
    if (_Ergebnis_Zeigen(schluessel, QStringLiteral("TfZeitVerbrauch4Kal.FormCreate")))
        m_schluessel = *schluessel;
}

// Start and KostenStNr have to be set before showing. The same moment is used for the display, the
// net minutes and the generated rows.
void TfZeitVerbrauch4Kal::doShow()
{
    TZeitdialog::doShow();
    const QDateTime jetzt = Jetzt();
    edVon->setText(Start.toString(QStringLiteral("dd.MM.yy hh:mm")));
    edBis->setText(jetzt.toString(QStringLiteral("dd.MM.yy hh:mm")));
    // The net minutes serve only for the warning; they are neither shown nor kept, and a negative
    // result does not stop the dialog.
    const TErgebnis<int> netto = m_daten->Nettominuten(KostenStNr, Start, jetzt);
    if (_Ergebnis_Zeigen(netto, QStringLiteral("TfZeitVerbrauch4Kal.FormShow")) && *netto < 0)
        mv::vcl::messageDlg(QStringLiteral("Achtung !\r\nnegative Zeit !!!"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    // Finding no rows is no failure: the worker is told and can add some with btnNeu, and until
    // then booking stays disabled.
    const TErgebnis<int> n = m_saetze->Erzeugen(m_schluessel, KostenStNr, Start, jetzt);
    if (_Ergebnis_Zeigen(n, QStringLiteral("TfZeitVerbrauch4Kal._Kalendersaetze_Erzeugen")) && *n == 0)
        mv::vcl::messageDlg(
            QStringLiteral("Es konnten keine passenden Einträge im Kostenstellenkalender gefunden werden."),
            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    _Kalendersaetze_Laden();
    edMenge->setFocus();
}

// A failed read returns before anything is touched, so the grid and m_nummern still match each
// other.
void TfZeitVerbrauch4Kal::_Kalendersaetze_Laden()
{
    const auto saetze = m_saetze->Lesen(m_schluessel);
    if (!_Ergebnis_Zeigen(saetze, QStringLiteral("TfZeitVerbrauch4Kal._Kalendersaetze_Laden")))
        return;
    // Each setItem() below raises cellChanged. Without this flag zeileGeaendert() would write the
    // row back and start another load from inside this one.
    m_laden = true;
    const int aktuell = gridKalendersaetze->currentRow();
    m_nummern.clear();
    gridKalendersaetze->setRowCount(int(saetze->size()));
    int minuten = 0;
    double menge = 0;
    const QLocale de(QLocale::German);
    for (int z = 0; z < saetze->size(); ++z) {
        const TKalendersaetze::TSatz& s = saetze->at(z);
        m_nummern << s.Nummer;
        minuten += s.Minuten;
        // The total is summed from the unrounded shares and rounded only for display, so it can
        // differ from the visible cells: shares of 3.4 and 3.4 show as 3 and 3 under a total of 7.
        menge += s.Menge;
        const QString texte[] = {s.Von.date().toString(QStringLiteral("dd.MM.yyyy")), s.Von.toString(kalFormat),
                                 s.Bis.toString(kalFormat), QString::number(s.Minuten), de.toString(s.Menge, 'f', 0),
                                 s.Bemerkung};
        const bool konflikt = m_konflikte.contains(s.Nummer);
        for (int sp = 0; sp < 6; ++sp) {
            auto* item = new QTableWidgetItem(texte[sp]);
            if (sp == spMinuten || sp == spMenge) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(kalZellfarbe);
            }
            // Conflicts are looked up by record number and not by grid row, so the marks stay with
            // their record if the order changes. Only the cells that need correcting turn red.
            if (konflikt && sp <= spBis)
                item->setForeground(Qt::red);
            gridKalendersaetze->setItem(z, sp, item);
        }
    }
    gridKalendersaetze->setHorizontalHeaderItem(
        spMinuten, new QTableWidgetItem(QStringLiteral("= Minuten\n%1").arg(minuten)));
    gridKalendersaetze->setHorizontalHeaderItem(
        spMenge, new QTableWidgetItem(QStringLiteral("verteilte\nMenge %1").arg(de.toString(menge, 'f', 0))));
    // Keeps the cursor near its old place: with the last of three rows deleted, old row 2 becomes
    // 1, and -1 for no selection becomes 0. The test for rows is needed because std::clamp
    // requires an upper bound not below the lower one.
    if (!m_nummern.isEmpty())
        gridKalendersaetze->setCurrentCell(std::clamp(aktuell, 0, int(m_nummern.size()) - 1), 0);
    m_laden = false;
    _Buchen_Pruefen();
}

// The reload happens even when the quantity is unreadable or the distribution fails, because
// callers rely on it to show their own change to the rows.
void TfZeitVerbrauch4Kal::_Menge_Verteilen()
{
    const std::optional<double> menge = zeitdialog::mengeLesen(edMenge->text());
    if (menge)
        _Ergebnis_Zeigen(m_saetze->Menge_Verteilen(m_schluessel, *menge),
                         QStringLiteral("TfZeitVerbrauch4Kal._Menge_Verteilen"));
    _Kalendersaetze_Laden();
}

// Writes one edited row back, then redistributes and reloads whatever the outcome. After a refusal
// the reload replaces the typed text with the stored values.
void TfZeitVerbrauch4Kal::zeileGeaendert(int zeile, int spalte)
{
    if (m_laden || zeile < 0 || zeile >= m_nummern.size() || spalte == spMinuten || spalte == spMenge)
        return;
    const auto text = [this, zeile](int sp) {
        return gridKalendersaetze->item(zeile, sp) ? gridKalendersaetze->item(zeile, sp)->text().trimmed() : QString();
    };
    // Text that does not fit the format yields an invalid QDateTime, which is passed on to
    // Aendern() as it is.
    QDateTime von = QDateTime::fromString(text(spVon), kalFormat);
    QDateTime bis = QDateTime::fromString(text(spBis), kalFormat);
    if (spalte == spDatum) {
        // the times move to the new date
        const QDate datum = QDate::fromString(text(spDatum), QStringLiteral("dd.MM.yyyy"));
        if (datum.isValid() && von.isValid() && bis.isValid()) {
            // Both ends move by the same number of days, which keeps a shift across midnight
            // intact: 31.01. 22:00 to 01.02. 06:00 with the new date 05.02. moves by 5 days to
            // 05.02. 22:00 and 06.02. 06:00. An unreadable date moves nothing.
            const qint64 tage = von.date().daysTo(datum);
            von = von.addDays(tage);
            bis = bis.addDays(tage);
        }
    }
    const TErgebnis<> r = m_saetze->Aendern(m_nummern.at(zeile), von, bis, text(spBemerkung));
    // A refusal is an answer to the worker's input and appears as a plain warning; other results,
    // success included, go through _Ergebnis_Zeigen().
    if (!r && r.art() == TErgebnisBasis::Abgelehnt)
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    else
        _Ergebnis_Zeigen(r, QStringLiteral("TfZeitVerbrauch4Kal.gridKalendersaetzeChange"));
    m_konflikte.clear();
    _Menge_Verteilen();
}

// Also sets the state of both buttons, so it is called after each load and not just before
// booking. A typed 0 may be booked, an empty field may not.
bool TfZeitVerbrauch4Kal::_Buchen_Pruefen()
{
    const QString text = edMenge->text().trimmed();
    const std::optional<double> menge = text.isEmpty() ? std::nullopt : zeitdialog::mengeLesen(text);
    const bool zeilen = !m_nummern.isEmpty();
    const bool ok = menge && *menge >= 0 && zeilen;
    btnVerbuchen->setEnabled(ok);
    btnLoeschen->setEnabled(zeilen && m_loeschenErlaubt);
    return ok;
}

// A check that could not be carried out counts as an overlap, so verbuchen() stops in that case
// too. The found records go into m_konflikte before the reload, which is what paints them red.
bool TfZeitVerbrauch4Kal::_Ueberschneidungen_Pruefen()
{
    const auto ueber = m_saetze->Ueberschneidungen(m_schluessel);
    if (!_Ergebnis_Zeigen(ueber, QStringLiteral("TfZeitVerbrauch4Kal._Ueberschneidungen_Pruefen")))
        return true;
    m_konflikte = *ueber;
    if (m_konflikte.isEmpty())
        return false;
    mv::vcl::messageDlg(QStringLiteral("Es wurden Überschneidungen festgestellt. \r\nBitte Korrigieren Sie die "
                                       "betreffenden Zeiträume (rote Farbe)."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    _Kalendersaetze_Laden();
    gridKalendersaetze->setFocus();
    return true;
}

// The rows are already stored, so only the key and the quantity are handed back. The overlap check
// comes second and is skipped while the quantity or the rows are missing.
bool TfZeitVerbrauch4Kal::verbuchen()
{
    if (!_Buchen_Pruefen() || _Ueberschneidungen_Pruefen())
        return false;
    const QString menge = edMenge->text().trimmed().isEmpty() ? QStringLiteral("0") : edMenge->text().trimmed();
    zurueckgeben(TAuswahl(QString(), menge, QString::number(m_schluessel)), zeitdialog::mengeLesen(menge).value_or(0));
    return true;
}

void TfZeitVerbrauch4Kal::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F5 is consumed even while booking is disabled, so it never reaches the base class.
    if (args.key == Qt::Key_F5) {
        if (btnVerbuchen->isEnabled())
            btnVerbuchen->click();
        args.handled = true;
        return;
    }
    // Enter moves on in the grid and from the quantity to the booking button
    if ((args.key == Qt::Key_Return || args.key == Qt::Key_Enter) && !btnVerbuchen->hasFocus()) {
        // In the grid, or in a cell editor that is a child of it, Enter is left unhandled so that
        // the grid can react to it. Elsewhere it is swallowed, so a stray Enter does not book;
        // with the focus on the booking button it goes to the base class.
        if (edMenge->hasFocus() && _Buchen_Pruefen())
            btnVerbuchen->setFocus();
        else if (gridKalendersaetze->hasFocus() || gridKalendersaetze->isAncestorOf(focusWidget()))
            return;
        args.handled = true;
        return;
    }
    TZeitdialog::keyDown(args);
}

// Covers every way of closing without a booking. Rows are discarded only under a real key, and a
// failed discard is reported but does not keep the window open.
void TfZeitVerbrauch4Kal::doClose(mv::vcl::CloseAction& action)
{
    // a run not booked leaves no rows behind
    if (!Gebucht) {
        abbruchZurueckgeben();
        if (m_schluessel > 0)
            _Ergebnis_Zeigen(m_saetze->Verwerfen(m_schluessel), QStringLiteral("TfZeitVerbrauch4Kal.FormClose"));
    }
    TZeitdialog::doClose(action);
}
