/*
 * Gives the barcode terminals their common behaviour: entry fields checked on leaving, coloured
 * feedback, and two lists with menus for deleting. eventFilter turns focus changes into
 * feldBetreten and feldVerlassen, and the checking helpers ask terminaldienst() and report through
 * _Ergebnis_Zeigen or _Hinweis. The rows last read stay in m_belegungen and m_zeiten, where the
 * delete actions find their record by table row, so table and list must keep the same order. A
 * terminal that uses zeitraum has to call it before listenmenues, which connects its mode buttons.
 */
#include "shopfloor/terminal/barcodeterminalbasis.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

TBarcodeTerminalBasis::TBarcodeTerminalBasis(QWidget* owner)
    : TFQuorForm_MV(owner), m_tastenpuffer(new TTastenpuffer(this))
{
}

void TBarcodeTerminalBasis::faerben(QLineEdit* feld, Farbe f)
{
    const char* farbe = f == Farbe::Gelb ? "yellow" : f == Farbe::Rot ? "red" : "white";
    feld->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(farbe)));
}

void TBarcodeTerminalBasis::_Hinweis(const QString& Text, int Millisekunden, THinweis::Farbe Farbe)
{
    // what is scanned while the notice is up is not lost in it
    const auto arbeit = arbeiten();
    _Hinweis_Zeigen(this, Text, Millisekunden, Farbe == THinweis::Gruen ? Hinweis_Gruen : Hinweis_Rot);
}

std::unique_ptr<TfHinweisZeiterfassung> TBarcodeTerminalBasis::_Hinweis_Verbuchen(const QString& Text)
{
    // The caller owns the returned notice and decides by the life of the pointer how long it
    // stays.
    return _Hinweis_Offen(this, Text, Hinweis_Info);
}

QLineEdit* TBarcodeTerminalBasis::eingabefeld(QWidget* Seite, QFormLayout* Felder, const char* Name,
                                              const QString& Titel, const char* PartnerName, QLineEdit** Partner)
{
    auto* e = fensterbau::benannt(new QLineEdit(Seite), Name);
    // Without this filter eventFilter would not see the field's focus changes, and the field would
    // never be checked on leaving.
    e->installEventFilter(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(e, 1);
    // The partner field only displays, for instance a name beside a number. It takes no focus, so
    // Tab skips it, and it gets twice the width share of the entry field.
    if (Partner) {
        *Partner = fensterbau::benannt(new QLineEdit(Seite), PartnerName);
        (*Partner)->setReadOnly(true);
        (*Partner)->setFocusPolicy(Qt::NoFocus);
        zeile->addWidget(*Partner, 2);
    }
    Felder->addRow(Titel, zeile);
    return e;
}

QPushButton* TBarcodeTerminalBasis::zeitraum(QWidget* Seite, const QString& VonText, QDateEdit*& Von, QDateEdit*& Bis)
{
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(VonText, Seite));
    Von = fensterbau::benannt(new QDateEdit(Seite), "edVonDatum");
    filter->addWidget(Von);
    filter->addWidget(new QLabel(QStringLiteral("bis:"), Seite));
    Bis = fensterbau::benannt(new QDateEdit(Seite), "edBisDatum");
    filter->addWidget(Bis);
    QPushButton* aktualisieren =
        fensterbau::knopfInZeile(Seite, filter, "btnAktualisieren", QStringLiteral("aktualisieren"));
    // Both mode buttons are kept in members because the table they act on is not known yet;
    // listenmenues connects them once it is.
    m_zeilenmodus = fensterbau::knopfInZeile(Seite, filter, "btnZeilenmodus", QStringLiteral("Zeilenmodus"));
    m_bearbeitungsmodus =
        fensterbau::knopfInZeile(Seite, filter, "btnBearbeitungsmodus", QStringLiteral("Bearbeitungsmodus"));
    filter->addStretch();
    // The cast is unchecked, so the page must already have a box layout when this is called.
    static_cast<QBoxLayout*>(Seite->layout())->addLayout(filter);
    return aktualisieren;
}

// True only when the number belongs to a person, whose name is then shown. An empty number clears
// the name silently, a failed query is reported and leaves the name as it was, and an unknown
// number brings a red notice, clears the name and puts the focus back in the field.
bool TBarcodeTerminalBasis::personPruefen(QLineEdit* Nr, QLineEdit* Name)
{
    if (Nr->text().trimmed().isEmpty()) {
        Name->clear();
        return false;
    }
    const TErgebnis<QString> name = terminaldienst()->Personal_Name(Nr->text());
    if (!_Ergebnis_Zeigen(name, className() + QStringLiteral("._Personal_Pruefen")))
        return false;
    if (name->isEmpty()) {
        _Hinweis(QStringLiteral("falsche Personal-Nr. !!"), 3000, THinweis::Rot);
        Name->clear();
        Nr->setFocus();
        return false;
    }
    Name->setText(*name);
    faerben(Nr, Farbe::Gelb);
    return true;
}

void TBarcodeTerminalBasis::feldNeu(QLineEdit* Feld)
{
    // clear() sends textChanged before it returns, so the flag covers exactly that moment. The
    // setFocus() below needs no cover: its focus reason is not among those eventFilter checks for.
    m_pruefungAus = true;
    Feld->clear();
    m_pruefungAus = false;
    Feld->setFocus();
}

bool TBarcodeTerminalBasis::personGegeben(const QLineEdit* Nr)
{
    if (!Nr->text().trimmed().isEmpty())
        return true;
    _Hinweis(QStringLiteral("Personal-Nr. fehlt !"), 2000, THinweis::Rot);
    return false;
}

bool TBarcodeTerminalBasis::kostenstellePruefung(const TErgebnisBasis& Antwort, QLineEdit* Feld, QLineEdit* Name)
{
    // Only a refusal is treated as wrong input, with a red field, the service's message and the
    // focus put back. Other answers go through _Ergebnis_Zeigen, whose result decides whether the
    // caller may go on.
    if (Antwort.art() == TErgebnisBasis::Abgelehnt) {
        Name->clear();
        faerben(Feld, Farbe::Rot);
        _Hinweis(Antwort.Meldung(), 2000, THinweis::Rot);
        Feld->setFocus();
        return false;
    }
    return _Ergebnis_Zeigen(Antwort, className() + QStringLiteral("._Kostenstelle_Pruefen"));
}

void TBarcodeTerminalBasis::kostenstelleZeigen(QLineEdit* Feld, QLineEdit* Name, const QString& Nummer,
                                              const QString& Bezeichnung)
{
    // Text written by the program is no entry by the worker, so the check is held off while it is
    // set.
    m_pruefungAus = true;
    Feld->setText(Nummer);
    m_pruefungAus = false;
    Name->setText(Bezeichnung);
}

QTableWidgetItem* TBarcodeTerminalBasis::listenzelle(const QVariant& Wert, const char* Format)
{
    // Format applies to date-time values only; a plain date, number or text takes its default text
    // form.
    const QString text =
        Wert.typeId() == QMetaType::QDateTime ? Wert.toDateTime().toString(QLatin1String(Format)) : Wert.toString();
    auto* z = new QTableWidgetItem(text);
    z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    return z;
}

bool TBarcodeTerminalBasis::belegungenLesen(int Sortierung, bool NeuesteZuerst)
{
    static const char* sortierungen[] = {"Kostenstelle", "Personal", "Startzeit", "Status", "Auftrag"};
    // Out-of-range choices are pulled to the nearest end: -1 sorts by Kostenstelle (0), 7 by
    // Auftrag (4).
    const int s = qBound(0, Sortierung, 4);
    const TErgebnis<QList<QVariantMap>> r = terminaldienst()->Belegungen(QLatin1String(sortierungen[s]));
    if (!_Ergebnis_Zeigen(r, className() + QStringLiteral("._Belegungen_Anzeigen")))
        return false;
    // Reached only after a successful read, so a failed one keeps the previous rows.
    m_belegungen = *r;
    // Only the sort by Startzeit (index 2) can be turned round. The stored list itself is
    // reversed, which keeps its indexes usable as table rows for _Belegung_Loeschen.
    if (s == 2 && NeuesteZuerst)
        std::reverse(m_belegungen.begin(), m_belegungen.end());
    return true;
}

void TBarcodeTerminalBasis::zeitenZeigen(QTableWidget* Liste, const QDate& Von, const QDate& Bis,
                                         const QList<const char*>& Spalten, const char* Format)
{
    const TErgebnis<QList<QVariantMap>> r = terminaldienst()->Zeiten(Von, Bis);
    if (!_Ergebnis_Zeigen(r, className() + QStringLiteral("._Zeiten_Anzeigen")))
        return;
    // Table row z is filled from entry z of m_zeiten, and _Zeiten_Loeschen relies on that. After a
    // failed read both the table and the list stay unchanged.
    m_zeiten = *r;
    Liste->setRowCount(int(m_zeiten.size()));
    for (int z = 0; z < m_zeiten.size(); ++z)
        for (int s = 0; s < Spalten.size(); ++s)
            Liste->setItem(z, s, listenzelle(m_zeiten.at(z).value(QLatin1String(Spalten.at(s))), Format));
}

// Asks the worker about each open stock movement and books those answered with yes. The returned
// lines begin with what the booking already listed as not booked, followed by each movement that
// was declined, failed or had no effect; an empty list means nothing was left out.
QStringList TBarcodeTerminalBasis::lagerfragenStellen(const TFertigmengenBuchung& Buchung)
{
    QStringList nicht = Buchung.Nicht_Gebucht;
    for (const TLagerRueckfrage& f : Buchung.Rueckfragen) {
        const QString zeile = QStringLiteral("%1 %2: ").arg(f.Bewegung.TeileNr).arg(f.Bewegung.Menge);
        if (mv::vcl::messageDlg(f.Frage, mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes) {
            nicht << zeile + QStringLiteral("nicht gebucht");
            continue;
        }
        const TErgebnis<int> r = zeitdienst()->Lagerbewegung_Bestaetigen(f.Bewegung);
        // A failure adds the service's message, squeezed to one line. A success with 0 or less
        // also counts as not booked, so only a positive result adds no line.
        if (!r)
            nicht << zeile + r.Meldung().simplified();
        else if (*r <= 0)
            nicht << zeile + QStringLiteral("nicht gebucht");
    }
    return nicht;
}

// The pointer leads into m_belegarten and holds only until that list is changed; null means there
// is no entry with this number.
const TBelegart* TBarcodeTerminalBasis::belegart(int Nummer) const
{
    for (const TBelegart& b : m_belegarten)
        if (b.Nummer == Nummer)
            return &b;
    return nullptr;
}

void TBarcodeTerminalBasis::feldBetreten(QLineEdit* Feld)
{
    // Other fields keep their colour and leave the booked picture up; only entering the person or
    // cost centre field begins a new input.
    if (Feld != m_personalFeld && Feld != m_kostenstellenFeld)
        return;
    faerben(Feld, Farbe::Weiss);
    if (m_verbuchtBild)
        m_verbuchtBild->hide();
}

void TBarcodeTerminalBasis::keyPress(mv::vcl::KeyPressArgs& args)
{
    // Only capital letters are offered to _Befehl, so a small letter stays ordinary input. A
    // letter taken as a command is blanked before the base class sees it and does not end up in
    // the field.
    if (args.key.isLetter() && args.key.isUpper() && _Befehl(args.key))
        args.key = QChar();
    TFQuorForm_MV::keyPress(args);
}

bool TBarcodeTerminalBasis::eventFilter(QObject* o, QEvent* e)
{
    auto* f = qobject_cast<QLineEdit*>(o);
    if (f && e->type() == QEvent::FocusIn) {
        feldBetreten(f);
    } else if (f && e->type() == QEvent::FocusOut && !m_pruefungAus && !m_inPruefung && isVisible()) {
        // a field is checked when the worker (or the scanner's Enter) leaves
        // it for another control of the terminal, not when a check moves the
        // focus on, nor when the window's title bar or another window is
        // clicked (closing the terminal is no leaving of a field)
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        // Qt has already switched to the new focus widget when FocusOut arrives, so this is where
        // the focus is going.
        const QWidget* neu = QApplication::focusWidget();
        if ((grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason || grund == Qt::MouseFocusReason) && neu &&
            isAncestorOf(neu)) {
            // A check may open a message or move the focus, which sends further FocusOut events.
            // The flag stops those from starting a nested check, and the guard lowers it on every
            // way out.
            m_inPruefung = true;
            const auto ende = qScopeGuard([this] { m_inPruefung = false; });
            const auto arbeit = arbeiten();
            feldVerlassen(f);
        }
    }
    // The event is passed on in every case, since the filter only watches and the field must still
    // handle its own focus change.
    return TFQuorForm_MV::eventFilter(o, e);
}

// Remembers both tables and gives each a context menu with a delete action. The menu positions
// arrive in viewport coordinates, hence the mapping through viewport(). The actions are created
// here, so rechteMerken can only take note of them afterwards.
void TBarcodeTerminalBasis::listenmenues(QTableWidget* Belegungen, QTableWidget* Zeiten)
{
    m_belegungsliste = Belegungen;
    m_zeitenliste = Zeiten;
    pmBelegungen = fensterbau::benannt(new QMenu(this), "pmBelegungen");
    Buchungloeschen1 = pmBelegungen->addAction(QStringLiteral("Buchung löschen"));
    Buchungloeschen1->setObjectName(QStringLiteral("Buchungloeschen1"));
    connect(Buchungloeschen1, &QAction::triggered, this, [this] { _Belegung_Loeschen(); });
    Belegungen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Belegungen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmBelegungen->popup(m_belegungsliste->viewport()->mapToGlobal(p)); });
    pmZeiten = fensterbau::benannt(new QMenu(this), "pmZeiten");
    loeschen1 = pmZeiten->addAction(QStringLiteral("löschen"));
    loeschen1->setObjectName(QStringLiteral("loeschen1"));
    connect(loeschen1, &QAction::triggered, this, [this] { _Zeiten_Loeschen(); });
    Zeiten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Zeiten, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmZeiten->popup(m_zeitenliste->viewport()->mapToGlobal(p)); });
    // Null in a terminal that did not build its filter row with zeitraum.
    if (m_zeilenmodus)
        connect(m_zeilenmodus, &QPushButton::clicked, this, [this] {
            // Whole-row selection matters for deleting: _Zeiten_Loeschen reads selectedRows(),
            // which returns only rows selected across all columns.
            m_zeitenliste->setSelectionBehavior(QAbstractItemView::SelectRows);
            m_zeitenliste->setSelectionMode(QAbstractItemView::ExtendedSelection);
            m_zeitenliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
            m_zeitenliste->setFocus();
        });
    if (m_bearbeitungsmodus)
        connect(m_bearbeitungsmodus, &QPushButton::clicked, this, [this] {
            m_zeitenliste->setSelectionBehavior(QAbstractItemView::SelectItems);
            m_zeitenliste->setFocus();
        });
}

void TBarcodeTerminalBasis::rechteMerken()
{
    m_verweigert.clear();
    // An action that is disabled or hidden at this moment counts as denied from then on, even if
    // it is enabled again later. It therefore has to run after the rights were applied to the
    // menus and before anything else switches the actions.
    for (const QAction* a : {Buchungloeschen1, loeschen1})
        if (a && (!a->isEnabled() || !a->isVisible()))
            m_verweigert << a;
}

bool TBarcodeTerminalBasis::recht(const QAction* Eintrag)
{
    // The remembered denial is tested first and answered with its own message; the form's right is
    // queried only for actions not denied there.
    if (m_verweigert.contains(Eintrag)) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
        return false;
    }
    return !_dataGlobal || _Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(this));
}

void TBarcodeTerminalBasis::_Belegung_Loeschen()
{
    const int z = m_belegungsliste ? m_belegungsliste->currentRow() : -1;
    // currentRow() is -1 when nothing is chosen. The right is tested last, so its message appears
    // only when there is a row to delete.
    if (z < 0 || z >= m_belegungen.size() || !recht(Buchungloeschen1))
        return;
    if (mv::vcl::messageDlg(m_belegungFrage, mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(terminaldienst()->Belegung_Loeschen(m_belegungen.at(z).value(QStringLiteral("NUMMER")).toInt()),
                     className() + QStringLiteral(".Buchungloeschen1Click()"));
    // Reads the list again even after a failed delete, so the table shows what the service now
    // reports.
    _Belegungen_Anzeigen();
}

void TBarcodeTerminalBasis::_Zeiten_Loeschen()
{
    QStringList nummern;
    if (m_zeitenliste)
        for (const QModelIndex& i : m_zeitenliste->selectionModel()->selectedRows())
            if (i.row() < m_zeiten.size())
                nummern << m_zeiten.at(i.row()).value(QStringLiteral("ZEITNR")).toString();
    if (nummern.isEmpty() || !recht(loeschen1))
        return;
    if (mv::vcl::messageDlg(m_zeitenFrage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // All chosen records go out in one call as a comma-separated list; rows with ZEITNR 12 and 15
    // give "12,15".
    _Ergebnis_Zeigen(zeitdienst()->Zeiten_Loeschen(nummern.join(QLatin1Char(','))),
                     className() + QStringLiteral(".loeschen1Click()"));
    _Zeiten_Anzeigen();
}
