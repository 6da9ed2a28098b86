/*
 * Books working times for a person from a keyboard or scanner and lists that person's times. The
 * window holds little state: m_terminal interprets the inputs and remembers person and operation,
 * and its answer decides whether a hint, a time dialog, an overhead dialog or a separate entry
 * window follows. Enter and leaving a field by Tab or mouse lead to the same two checks, and
 * m_inPruefung keeps one from starting inside the other. Direct bookings go through m_terminal,
 * while the list is read from m_daten, the service that m_terminal works on as well.
 */
#include "shopfloor/terminal/fkostzeit4tarv.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"
#include "shopfloor/terminal/fkostzeitdatenerftarv.h"
#include "shopfloor/terminal/fzeiteingabe4tarv.h"
#include "shopfloor/terminal/fzeitverbrauch4tarv.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "shopfloor/terminal/zeitabwereignis.h"
#include "shopfloor/variants/datazeittarv.h"
#include "partners/daten/kostenstellenwahl.h"

using fensterbau::benannt;

TfKostZeit4Tarv::TfKostZeit4Tarv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("fKostZeit4Tarv"));
    setClassName(QStringLiteral("TfKostZeit4Tarv"));
    setCaption(QStringLiteral("BDE"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    resize(820, 600);
    // the service of the bookings: the program's, or one of the window's own
    m_daten = _dataZeitTarv;
    // m_eigeneDaten records who owns the service, because the destructor may delete only one
    // created here; the program's shared one must outlive this window.
    if (!m_daten) {
        m_daten = new T_dataZeitTarv(this);
        m_eigeneDaten = true;
    }
    // The terminal keeps working with this pointer, so it can be created only once m_daten is
    // settled.
    m_terminal = std::make_unique<TTarvTerminal>(m_daten);

    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* person = new QHBoxLayout;
    edPersonalNr = benannt(new QLineEdit(this), "edPersonalNr");
    edName = benannt(new QLineEdit(this), "edName");
    edName->setReadOnly(true);
    edName->setFocusPolicy(Qt::NoFocus);
    person->addWidget(edPersonalNr);
    person->addWidget(edName, 1);
    form->addRow(QStringLiteral("Personal-Nr.:"), person);
    auto* eingabe = new QHBoxLayout;
    edKostenstelle = benannt(new QLineEdit(this), "edKostenstelle");
    edKostbez = benannt(new QLineEdit(this), "edKostbez");
    edKostbez->setReadOnly(true);
    edKostbez->setFocusPolicy(Qt::NoFocus);
    eingabe->addWidget(edKostenstelle);
    eingabe->addWidget(edKostbez, 1);
    form->addRow(QStringLiteral("Arbeitsgang-Nr.: oder Kostenstelle oder Auftrag"), eingabe);
    edAuftragdaten = benannt(new QLineEdit(this), "edAuftragdaten");
    edAuftragdaten->setReadOnly(true);
    edAuftragdaten->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Auftrag:"), edAuftragdaten);
    v->addLayout(form);

    auto* datum = new QHBoxLayout;
    tZeitenDatum = benannt(fensterbau::datumsfeld(this, "tZeitenDatum"), "tZeitenDatum");
    // The date is set before dateChanged is connected further down, so filling it in does not
    // start a query.
    tZeitenDatum->setDate(QDate::currentDate());
    datum->addWidget(new QLabel(QStringLiteral("Zeiten der Person anzeigen, ab Datum:"), this));
    datum->addWidget(tZeitenDatum);
    datum->addStretch();
    lAssistentenModus = benannt(new QLabel(QStringLiteral("Assistenten-Modus"), this), "lAssistentenModus");
    datum->addWidget(lAssistentenModus);
    v->addLayout(datum);
    grdZeiten = benannt(new QTableWidget(0, 7, this), "grdZeiten");
    grdZeiten->setHorizontalHeaderLabels({QStringLiteral("Auftrag"), QStringLiteral("Pos."), QStringLiteral("Art"),
                                          QStringLiteral("erfasst"), QStringLiteral("Kostenstelle"),
                                          QStringLiteral("Gesamtzeit in Minuten"), QStringLiteral("Bemerkung")});
    grdZeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdZeiten->setFocusPolicy(Qt::NoFocus);
    v->addWidget(grdZeiten, 1);
    lSumme = benannt(new QLabel(this), "lSumme");
    v->addWidget(lSumme);
    auto* unten = new QHBoxLayout;
    unten->addWidget(new QLabel(QStringLiteral("ESC= Zurücksetzen       Aktualisieren = F5         Beenden = F10"), this));
    unten->addStretch();
    btnEnde = fensterbau::knopf(this, QStringLiteral("btnEnde"), QStringLiteral("Ende"));
    // A button without focus does not take it away from an input when clicked. Closing with the
    // mouse therefore does not set off the check that eventFilter runs when a field is left.
    btnEnde->setFocusPolicy(Qt::NoFocus);
    unten->addWidget(btnEnde);
    v->addLayout(unten);
    connect(btnEnde, &QPushButton::clicked, this, [this] { close(); });
    connect(tZeitenDatum, &QDateEdit::dateChanged, this, [this] { _Zeiten_Anzeigen(); });
    // Only these two fields are watched; eventFilter turns leaving them into a check.
    edPersonalNr->installEventFilter(this);
    edKostenstelle->installEventFilter(this);
}

// The terminal goes first because it works on m_daten. Deleting an own service here also takes it
// off the window's list of children, so Qt does not delete it a second time.
TfKostZeit4Tarv::~TfKostZeit4Tarv()
{
    m_terminal.reset();
    if (m_eigeneDaten)
        delete m_daten;
}

void TfKostZeit4Tarv::doShow()
{
    TFQuorForm_MV::doShow();
    m_terminal->Personalpraefix_Erlauben();
    edPersonalNr->setFocus();
    _Zeiten_Anzeigen();
}

// An empty text means that there is nothing to report, which the callers treat as success.
// Fehlerbox demands a confirmation, while other answers appear as a timed hint in red or green.
void TfKostZeit4Tarv::meldung(const TTarvAntwort& a)
{
    if (a.Text.isEmpty())
        return;
    if (a.Fehlerbox) {
        mv::vcl::messageDlg(a.Text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    _Hinweis_Zeigen(this, a.Text, a.Millisekunden, a.Rot ? Hinweis_Rot : Hinweis_Gruen);
}

// The terminal judges the number, and the window only mirrors the outcome. Name and colour are
// read after the call, since Personal changes what PersName returns.
void TfKostZeit4Tarv::_Personal_Pruefen()
{
    edKostenstelle->clear();
    edKostbez->clear();
    const TTarvAntwort a = m_terminal->Personal(edPersonalNr->text());
    edName->setText(m_terminal->PersName());
    edPersonalNr->setStyleSheet(a.Text.isEmpty() ? QStringLiteral("background-color: yellow;") : QString());
    meldung(a);
    // On success the cursor goes on to the second input, otherwise it returns for a new try.
    // setFocus uses a focus reason that eventFilter ignores, so this jump causes no further check.
    if (a.Text.isEmpty())
        edKostenstelle->setFocus();
    else
        edPersonalNr->setFocus();
    _Zeiten_Anzeigen();
}

// Hands the second input to the terminal, which finds out what kind of number it is and names the
// next action. Empty input is passed over, so merely leaving the field starts nothing.
void TfKostZeit4Tarv::_Eingabe_Pruefen()
{
    const QString text = edKostenstelle->text().trimmed();
    if (text.isEmpty())
        return;
    const TTarvAntwort a = m_terminal->Eingabe(text);
    // Both texts are refreshed before the action is carried out, so they already stand behind a
    // dialog that opens.
    edAuftragdaten->setText(m_terminal->Auftragsdaten());
    edKostbez->setText(m_terminal->Kostenstellenname());
    switch (a.Aktion) {
    case TTarvAntwort::Hinweis:
        meldung(a);
        edKostenstelle->setFocus();
        return;
    case TTarvAntwort::Zeitdialog:
        zeitdialog();
        return;
    case TTarvAntwort::Gemeinkosten:
        gemeinkosten();
        return;
    case TTarvAntwort::Datenerfassung:
        datenerfassung();
        return;
    }
}

void TfKostZeit4Tarv::datenerfassung()
{
    // shown without waiting; it frees itself when closed
    auto* f = mv::vcl::createForm<TFKostZeitDatenErfTarv>(this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    const TTarvArbeitsgang& ag = m_terminal->Arbeitsgang();
    f->Daten = m_daten;
    // An order type of "T" is kept and anything else is passed on as "K".
    f->Auftragsart = ag.Auftragsart == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("K");
    f->AuftragNr = ag.AuftragNr;
    f->AuftragPos = ag.AufPos;
    f->PersNr = m_terminal->PersNr();
    f->PersName = m_terminal->PersName();
    f->SollKostSt = ag.SollKostSt;
    f->TeileID = ag.TeileID;
    // the label is there when the user's rights allow the wizards
    f->Assistentenmodus = !lAssistentenModus->isHidden();
    // All values have to be set by now, because _Erfassung_Starten begins to work with them as
    // soon as the window is visible.
    f->show();
    f->_Erfassung_Starten();
    edKostenstelle->clear();
}

void TfKostZeit4Tarv::zeitdialog()
{
    std::unique_ptr<TfZeiteingabe4Tarv> d(mv::vcl::createForm<TfZeiteingabe4Tarv>(this));
    d->Vorbereiten(m_daten, m_terminal->Arbeitsgang(), m_terminal->PersNr(), m_terminal->PersName());
    d->showModal();
    // Without a booking the input stays in the field and can be confirmed again or corrected.
    if (!d->Gebucht) {
        edKostenstelle->setFocus();
        return;
    }
    // Shows the work centre chosen in the dialog while the booking and a possible question run;
    // the field is emptied again afterwards.
    edKostenstelle->setText(QString::number(d->Ergebnis.IstKostSt));
    // the stock service's question on negative stock comes back before
    // anything is booked; on "Ja" the booking is made confirmed
    const TErgebnis<QString> r = _Mit_Rueckfrage(
        [&](bool ja) { return m_terminal->Arbeitsgang_Buchen(d->Ergebnis, ja); }, QStringLiteral("TfKostZeit4Tarv"));
    // declined (Abgebrochen): nothing booked, nothing to tell; a booking
    // made fires its deviation event, now that it is committed
    if (r) {
        _ZeitAbw_Ereignis_Ausloesen(*m_daten);
        _Hinweis_Zeigen(this, *r, 2000, Hinweis_Gruen);
    }
    else if (r.art() != TErgebnisBasis::Abgebrochen)
        mv::vcl::messageDlg(r.Detail().isEmpty() ? r.Meldung() : r.Meldung() + QStringLiteral("\r\n") + r.Detail(),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    // The input is cleared whether the booking succeeded, failed or was declined, so the next
    // attempt starts with a new scan.
    edKostenstelle->clear();
    edAuftragdaten->clear();
    _Zeiten_Anzeigen();
    edKostenstelle->setFocus();
}

// Books overhead time for the person the terminal remembers; only minutes and remark come from the
// dialog. Cancelling leaves the input and the list untouched.
void TfKostZeit4Tarv::gemeinkosten()
{
    std::unique_ptr<TfZeitVerbrauch4Tarv> d(mv::vcl::createForm<TfZeitVerbrauch4Tarv>(this));
    d->showModal();
    if (!d->Gebucht)
        return;
    const TErgebnis<QString> r = m_terminal->Gemeinkosten_Buchen(d->Minuten, d->Bemerkung);
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    else
        _Hinweis_Zeigen(this, *r, 2000, Hinweis_Gruen);
    edKostenstelle->clear();
    _Zeiten_Anzeigen();
}

// Table and total are emptied first, so without a person nothing of the previous one stays
// visible.
void TfKostZeit4Tarv::_Zeiten_Anzeigen()
{
    grdZeiten->setRowCount(0);
    lSumme->clear();
    if (m_terminal->PersNr() == 0)
        return;
    const TErgebnis<QList<QVariantMap>> z = m_daten->Zeiten_Der_Person(m_terminal->PersNr(), tZeitenDatum->date());
    double summe = 0;
    // A failed query yields an empty list here, so the table stays empty and the total reads 0.
    for (const QVariantMap& r : z.wertOder({})) {
        const int zeile = grdZeiten->rowCount();
        grdZeiten->insertRow(zeile);
        // The seven values follow the order of the column headings set in the constructor.
        const QStringList werte{r.value(QStringLiteral("AUFTRNR")).toString(),
                                r.value(QStringLiteral("AUFTRPOS")).toString(),
                                r.value(QStringLiteral("AUFTRAG_ART")).toString(),
                                r.value(QStringLiteral("ERFASSDAT")).toDateTime().toString(QStringLiteral("dd.MM.yy hh:mm")),
                                r.value(QStringLiteral("KOSTENST")).toString(),
                                QString::number(r.value(QStringLiteral("GESAMTZEIT")).toDouble()),
                                r.value(QStringLiteral("BEMERKUNG")).toString()};
        for (int s = 0; s < werte.size(); ++s)
            grdZeiten->setItem(zeile, s, new QTableWidgetItem(werte.at(s)));
        summe += r.value(QStringLiteral("GESAMTZEIT")).toDouble();
    }
    // The total is formatted in the German way without decimals, while the rows show their minutes
    // unrounded: 1200 and 34.6 add up to 1234.6 and appear as "1.235".
    lSumme->setText(QStringLiteral("Gesamtzeit in Minuten: ") + QLocale(QLocale::German).toString(summe, 'f', 0));
}

void TfKostZeit4Tarv::_Zuruecksetzen()
{
    // The terminal must forget the person before _Zeiten_Anzeigen runs at the end, as that method
    // asks it for the number and would otherwise list the old times again.
    m_terminal->Zuruecksetzen();
    edName->clear();
    edPersonalNr->clear();
    edPersonalNr->setStyleSheet(QString());
    edAuftragdaten->clear();
    edKostenstelle->clear();
    edKostbez->clear();
    edPersonalNr->setFocus();
    _Zeiten_Anzeigen();
}

// Escape, F5, F8 on the second input and Enter are dealt with here. Other keys, including the F10
// named in the footer, go on to the base class.
void TfKostZeit4Tarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Escape) {
        _Zuruecksetzen();
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_F5) {
        _Zeiten_Anzeigen();
        args.handled = true;
        return;
    }
    // the work-centre list for the second input
    if (args.key == Qt::Key_F8 && edKostenstelle->hasFocus()) {
        if (const auto k = _Kostenstelle_Waehlen())
            edKostenstelle->setText(QString::number(k->KostenstNr));
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        // The checks move the focus and open dialogs, and both can make a field lose focus. The
        // flag stops eventFilter from starting a second check for the same input, and the guard
        // resets it on whichever way the block is left.
        m_inPruefung = true;
        const auto ende = qScopeGuard([this] { m_inPruefung = false; });
        QWidget* f = focusWidget();
        if (f == edPersonalNr)
            _Personal_Pruefen();
        else if (f == edKostenstelle)
            _Eingabe_Pruefen();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// Catches command letters before they reach a field, since a scanner sends them like typed keys.
// Setting args.key to an empty character swallows the letter; digits and letters the terminal does
// not take pass on to the base class.
void TfKostZeit4Tarv::keyPress(mv::vcl::KeyPressArgs& args)
{
    const QChar c = args.key;
    const QChar g = c.toUpper();
    if (g == QLatin1Char('N')) {
        m_terminal->Zuruecksetzen();
        edPersonalNr->clear();
        edName->clear();
        edKostenstelle->clear();
        edPersonalNr->setFocus();
        args.key = QChar();
        return;
    }
    if (g == QLatin1Char('L')) {
        // The cast gives null when the focus is not on a line edit; the letter is swallowed even
        // then.
        if (auto* f = qobject_cast<QLineEdit*>(focusWidget()))
            f->clear();
        args.key = QChar();
        return;
    }
    // Resets like N, but the letter is not swallowed: the base class still receives it.
    if (g == QLatin1Char('X')) {
        m_terminal->Zuruecksetzen();
        edPersonalNr->clear();
        edName->clear();
        edKostenstelle->clear();
        TFQuorForm_MV::keyPress(args);
        return;
    }
    if (c.isLetter() && m_terminal->Zeichen(c)) {
        args.key = QChar();
        // The terminal has taken the letter as a prefix, which decides the field for the number
        // that follows. P empties the person and goes there, M leaves the focus where it is, and
        // other prefixes lead to the second input.
        if (m_terminal->Praefix() == QLatin1String("P")) {
            edPersonalNr->clear();
            edName->clear();
            edPersonalNr->setFocus();
        } else if (m_terminal->Praefix() != QLatin1String("M")) {
            edKostenstelle->setFocus();
        }
        return;
    }
    TFQuorForm_MV::keyPress(args);
}

// Checks a field when the user leaves it by Tab, Shift+Tab or mouse. Focus lost for other reasons,
// such as a switch to another program or setFocus in this code, starts no check, so no dialog
// opens by surprise.
bool TfKostZeit4Tarv::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !m_inPruefung && isVisible()) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason || grund == Qt::MouseFocusReason) {
            m_inPruefung = true;
            const auto ende = qScopeGuard([this] { m_inPruefung = false; });
            m_terminal->Personalpraefix_Erlauben();
            if (o == edPersonalNr)
                _Personal_Pruefen();
            else if (o == edKostenstelle)
                _Eingabe_Pruefen();
        }
    }
    // The event is passed on after the check too, because the field still has to process its own
    // loss of focus.
    return TFQuorForm_MV::eventFilter(o, e);
}
