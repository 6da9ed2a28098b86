/*
 * Lets a user book finished parts of an order position into stock and then book off the parts and
 * material consumed, for production orders and, in the derived window, for customer orders. The
 * windows hold no booking logic: each action goes to the TAuftragsLagerbuchung from buchung(),
 * which is tied to the current order key, and the grids are then read again from it. The buttons
 * carry the order of the steps: the quantity check opens the receipt, and a successful receipt can
 * open the consumption. m_zeilen mirrors the reservations grid row by row, and m_fuellen keeps the
 * program's own cell changes from being taken for user input.
 */
#include "stock/auftragsbuchung/flauflagerbuchen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"
#include "stock/auftragsbuchung/buchungsanzeige.h"
#include "stock/daten/datalager.h"
#include "platform/vcl/waitcursor.h"
#include "platform/text/format.h"

using fensterbau::benannt;

namespace {

// columns of the reservations grid
enum ResSpalte {
    // The order of these values is also the order of the header labels and of the text array in
    // Reservierungen_anzeigen, so a new column has to be added at the same place in all three.
    // rAnzahl stays last because it serves as the column count.
    rAuswahl,
    rReserviert,
    rVerbrauch,
    rBestand,
    rEinheit,
    rArt,
    rTeil,
    rBezeichnung,
    rWertEinzeln,
    rWertGesamt,
    rErledigt,
    rAnzahl
};

const QColor kNichtAusreichend(255, 74, 74);
const QColor kEingabeFrei(Qt::yellow);

// For display only, with two decimals. The two editable number columns use QString::number
// instead, whose text alsZahl can read back.
QString betrag(double v)
{
    return mv::text::formatFloat(QStringLiteral("0.00"), v);
}

// Takes both decimal signs by turning each comma into a dot, so "2,5" gives 2.5. A text with a
// thousands dot such as "1.234,5" becomes "1.234.5" and fails. On failure ok is false and the
// result is 0, so callers have to look at ok first.
double alsZahl(const QString& t, bool* ok)
{
    QString s = t.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble(ok);
}

QPushButton* knopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text, const QString& hinweis)
{
    auto* b = fensterbau::knopf(eltern, QLatin1String(name), text);
    b->setToolTip(hinweis);
    zeile->addWidget(b);
    return b;
}

} // namespace

// Builds the widgets and connections only. The order fields are not read here, and no booking
// object is created before doShow.
TFLAufLagerbuchen::TFLAufLagerbuchen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFLAufLagerbuchen"));
    setCaption(QStringLiteral("Lagerbuchungen für Fertigungsauftrag"));
    resize(1100, 700);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Lagerbuchungen für Fertigungsauftrag"),
        QStringLiteral("Hier werden fertige Teile ins Lager gebucht sowie der Verbrauch an Teilen und Material abgebucht. "
                       "Werden weniger Fertigteile in Lager gebucht wie in der Auftragsposition angegeben, haben Sie die "
                       "Möglichkeit, am Ende des Buchungsvorganges die Auftragsposition dennoch als erledigt zu "
                       "kennzeichnen. Hierbei wird die Auftragsmenge an die Menge der zugebuchten Fertigteilen angeglichen, "
                       "wobei die Auftragsposition somit automatisch als erledigt gilt."),
        60));

    auto* oben = new QHBoxLayout();
    haupt->addLayout(oben);
    lbl_Teil = benannt(new QLabel(this), "lbl_Teil");
    oben->addWidget(lbl_Teil, 1);
    oben->addWidget(new QLabel(QStringLiteral("Fertige Menge\r\nauf Lager buchen"), this));
    ed_Menge = benannt(new QLineEdit(this), "ed_Menge");
    ed_Menge->setMaximumWidth(100);
    oben->addWidget(ed_Menge);
    oben->addWidget(new QLabel(QStringLiteral("Lagerbestand"), this));
    lbl_Lagerbestand = benannt(new QLabel(this), "lbl_Lagerbestand");
    oben->addWidget(lbl_Lagerbestand);
    // a part made to order and not kept in stock: its finished quantity is
    // reported on the position without a stock movement
    lbl_KeinLagerteil = benannt(new QLabel(QStringLiteral("Achtung: Artikel ist kein Lagerteil!\r\nDie fertige Menge "
                                                          "wird ohne Lagerbuchung gemeldet."),
                                           this),
                                "lbl_KeinLagerteil");
    lbl_KeinLagerteil->setStyleSheet(QStringLiteral("color: red"));
    lbl_KeinLagerteil->hide();
    oben->addWidget(lbl_KeinLagerteil);

    auto* schritte = new QHBoxLayout();
    haupt->addLayout(schritte);
    btn_MengePruefen = knopf(this, schritte, "btn_MengePruefen", QStringLiteral("1. Menge prüfen"),
                             QStringLiteral("Verbrauchsmengen und Lagerbestände prüfen."));
    btn_LagerZubuchen = knopf(this, schritte, "btn_LagerZubuchen", QStringLiteral("2. Fertige Teile zubuchen"),
                              QStringLiteral("Fertige Menge auf Lager buchen."));
    btn_VerbrauchBuchen = knopf(this, schritte, "btn_VerbrauchBuchen", QStringLiteral("3. Verbrauch abbuchen"),
                                QStringLiteral("Verbrauch an Teilen und Material abbuchen."));
    btn_Erledigt = knopf(this, schritte, "btn_Erledigt", QStringLiteral("Auftragsposition als erledigt kennzeichnen"),
                         QStringLiteral("Auftragsposition als erledigt betrachten --> Kein weiteren Buchungen für diese "
                                        "Position."));
    schritte->addStretch();
    btn_Schliessen = knopf(this, schritte, "btn_Schliessen", QStringLiteral("Schließen"), QString());

    pb_Fortschritt = benannt(new QProgressBar(this), "pb_Fortschritt");
    pb_Fortschritt->hide();
    haupt->addWidget(pb_Fortschritt);

    // Starts without rows; Reservierungen_anzeigen sets the row count and creates the items.
    grdLagerRes = benannt(new QTableWidget(0, rAnzahl, this), "grdLagerRes");
    grdLagerRes->setHorizontalHeaderLabels(
        {QStringLiteral("Auswahl *"), QStringLiteral("Reservierungs-menge"), QStringLiteral("Verbrauch buchen"),
         QStringLiteral("Lager-bestand *"), QStringLiteral("Mengen-einheit"), QStringLiteral("Teile-art"),
         QStringLiteral("Teile-/Materialnummer F8"), QStringLiteral("Bezeichnung"), QStringLiteral("Wert einzeln"),
         QStringLiteral("Wert gesamt"), QStringLiteral("Reservierung ist erledigt")});
    // Without this policy the grid would not emit customContextMenuRequested, which opens the menu
    // connected below.
    grdLagerRes->setContextMenuPolicy(Qt::CustomContextMenu);
    haupt->addWidget(grdLagerRes, 2);
    // The 11 columns match the array and the loop in Bewegungen_anzeigen; change them together.
    grdVerbrauch = benannt(new QTableWidget(0, 11, this), "grdVerbrauch");
    grdVerbrauch->setHorizontalHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Menge"), QStringLiteral("Mengen-einheit"), QStringLiteral("Teile-art"),
         QStringLiteral("Teile-/Materialnummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Anwender"),
         QStringLiteral("Wert"), QStringLiteral("Lagerort"), QStringLiteral("Chargen-nummer"),
         QStringLiteral("Bestand am Lagerort")});
    grdVerbrauch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    haupt->addWidget(grdVerbrauch, 1);

    // Input stays locked until doShow has found the article. btn_Schliessen is left out so that
    // the window can be closed in any state.
    for (QPushButton* b : {btn_MengePruefen, btn_LagerZubuchen, btn_VerbrauchBuchen, btn_Erledigt})
        b->setEnabled(false);
    ed_Menge->setEnabled(false);
    grdLagerRes->setEnabled(false);

    // The result of the check decides directly about step 2, so a failed check also locks a button
    // that an earlier check had opened.
    connect(btn_MengePruefen, &QPushButton::clicked, this, [this] { btn_LagerZubuchen->setEnabled(_Mengen_Pruefen()); });
    connect(btn_LagerZubuchen, &QPushButton::clicked, this, [this] { Fertige_Teile_Zubuchen(); });
    connect(btn_VerbrauchBuchen, &QPushButton::clicked, this, [this] { Verbrauch_Abbuchen(); });
    connect(btn_Erledigt, &QPushButton::clicked, this, [this] { Erledigt_Kennzeichnen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, &QWidget::close);
    // itemChanged also fires when code fills or ticks a cell, not just on user edits.
    // zelleGeaendert therefore returns at once while m_fuellen is set.
    connect(grdLagerRes, &QTableWidget::itemChanged, this, &TFLAufLagerbuchen::zelleGeaendert);
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), grdLagerRes);
    // F8 works while the focus is in the grid or in one of its children, such as an open cell
    // editor, but not from the rest of the window.
    f8->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f8, &QShortcut::activated, this, &TFLAufLagerbuchen::Teil_Auswaehlen);
    connect(grdLagerRes->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == rAuswahl) {
            m_alle = !m_alle;
            Alle_Waehlen(m_alle);
        }
    });
    connect(grdLagerRes, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menue(this);
        QAction* hinzu = menue.addAction(QStringLiteral("Verbrauch hinzufügen"));
        QAction* zurueck = menue.addAction(QStringLiteral("Nur Reservierungen zurücksetzen"));
        QAction* lager = menue.addAction(QStringLiteral("Ins Lager"));
        // The position arrives in coordinates of the viewport, not of the whole table, hence the
        // mapping through viewport(). If the menu is dismissed, exec returns null and none of the
        // branches below runs.
        QAction* a = menue.exec(grdLagerRes->viewport()->mapToGlobal(p));
        if (a == hinzu)
            Verbrauch_Hinzufuegen();
        else if (a == zurueck)
            Nur_Reservierungen_Zuruecksetzen();
        else if (a == lager && grdLagerRes->currentRow() >= 0 && grdLagerRes->currentRow() < m_zeilen.size()) {
            // This reference points into m_zeilen, which Reservierungen_anzeigen replaces, for
            // example when the window is activated again. It must not be used after the modal
            // window has run.
            const TReservierungsZeile& z = m_zeilen[grdLagerRes->currentRow()];
            if (Formularregister().vorhanden(QStringLiteral("TFLager"))) {
                if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFLager"), this,
                                                                   TFormularSchluessel(z.TeileNr, z.TeileArt))) {
                    // The form has this window as its owner, but deleting it here frees it after
                    // each use instead of keeping it until the owner goes.
                    f->showModal();
                    delete f;
                }
            } else {
                _Nicht_Enthalten_Melden(QStringLiteral("TFLager"));
            }
        }
    });
}

TFLAufLagerbuchen::~TFLAufLagerbuchen() = default;

// Creates the booking object on first use and replaces it as soon as one of the four key fields
// differs, so the fields may be set after construction. The question handler belongs to the object
// and has to be attached again to each new one. A reference kept by a caller is invalid after such
// a change, so call buchung() afresh each time.
TAuftragsLagerbuchung& TFLAufLagerbuchen::buchung()
{
    if (!m_buchung || m_buchung->AuftragNr() != AuftragNr || m_buchung->AuftragPos() != AuftragPos
        || m_buchung->AuftragsArt() != AuftragsArt || m_buchung->TeileNr() != TeileNr)
    {
        m_buchung = std::make_unique<TAuftragsLagerbuchung>(AuftragNr, AuftragPos, AuftragsArt, TeileNr);
        auftragsbuchung::fragenStellen(*m_buchung);
    }
    return *m_buchung;
}

// Reads the quantity field and returns false for an empty text, a lone "-" or anything that is no
// number. In the first two cases m keeps its old value, in the last it becomes 0, so use m only
// when the result is true. Zero and negative numbers are accepted here; limits are up to the
// caller.
bool TFLAufLagerbuchen::menge(double& m) const
{
    const QString t = ed_Menge->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return false;
    bool ok = false;
    m = alsZahl(t, &ok);
    return ok;
}

// Asks for the total stock under part type "A", as the finished part is an article. If the query
// fails, the label keeps its last text.
void TFLAufLagerbuchen::bestandZeigen()
{
    if (!_dataLager)
        return;
    const TErgebnis<double> bestand = _dataLager->_Lagerbestand_Gesamt(TeileNr, QStringLiteral("A"));
    if (_Ergebnis_Zeigen(bestand, QStringLiteral("T_dataLager._Lagerbestand_Gesamt()")))
        lbl_Lagerbestand->setText(betrag(*bestand));
}

// The setup runs on the first show only. If the article is not found, the method leaves early and
// the input fields and step buttons stay locked.
void TFLAufLagerbuchen::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    // Set before the work starts, and from here on doActivate reloads the reservations as well.
    m_gezeigt = true;
    if (!buchung()._Artikel_Vorhanden())
        return;
    Lagerteil = buchung()._Lagerteil();
    ed_Menge->setEnabled(true);
    grdLagerRes->setEnabled(true);
    btn_MengePruefen->setEnabled(true);
    lbl_KeinLagerteil->setVisible(!Lagerteil);
    lbl_Teil->setText(TeileNr);
    ed_Menge->setText(QString::number(Menge_Offen));
    // The rows must exist before they can be ticked. On this first fill there is no earlier
    // selection, so all of them come up unticked and Alle_Waehlen(true) then ticks them.
    Reservierungen_anzeigen();
    Alle_Waehlen(true);
    bestandZeigen();
    Bewegungen_anzeigen();
}

// Each activation reads the reservations again, for instance on return from another window. Before
// the first show this is skipped, because the setup in doShow has not run yet.
void TFLAufLagerbuchen::doActivate()
{
    TFQuorForm_MV::doActivate();
    if (m_gezeigt)
        Reservierungen_anzeigen();
}

// Rebuilds the whole grid from the booking object while keeping the user's ticks. Ticks are
// matched by the row's Nummer, so they survive a changed order or count; a row that is new gets no
// tick.
void TFLAufLagerbuchen::Reservierungen_anzeigen()
{
    // Has to come before m_zeilen is replaced: Gewaehlte pairs grid rows with m_zeilen by index,
    // and new data against the old grid would give wrong numbers.
    const QList<int> gewaehlt = Gewaehlte();
    m_zeilen = buchung()._Reservierungen();
    m_fuellen = true;
    grdLagerRes->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const TReservierungsZeile& z = m_zeilen[r];
        // One text per ResSpalte value, in that order. The first is empty because that column
        // shows only a check box.
        const QString werte[rAnzahl] = {QString(),
                                        betrag(z.Reservierungsmenge),
                                        QString::number(z.Menge),
                                        betrag(z.Lagerbestand),
                                        z.Einheit,
                                        z.TeileArt,
                                        z.TeileNr,
                                        z.Bezeichnung,
                                        QString::number(z.WertEinzeln),
                                        betrag(z.WertGesamt),
                                        z.Erledigt};
        for (int c = 0; c < rAnzahl; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            // Just these four columns are handled by zelleGeaendert, so the others lose the
            // editable flag.
            const bool editierbar = c == rVerbrauch || c == rWertEinzeln || c == rArt || c == rTeil;
            if (!editierbar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == rAuswahl) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(gewaehlt.contains(z.Nummer) ? Qt::Checked : Qt::Unchecked);
            }
            if (c == rVerbrauch)
                item->setBackground(kEingabeFrei);
            // Red marks a row whose stock would not stay above zero: with 5 in stock, a
            // consumption of 4 leaves 1 and stays plain, while 5 leaves 0 and turns red.
            if (c == rBestand && !(z.Lagerbestand - z.Menge > 0))
                item->setBackground(kNichtAusreichend);
            // The table takes ownership of the item and deletes the one that was in the cell, so
            // item pointers from before a reload are no longer valid.
            grdLagerRes->setItem(r, c, item);
        }
    }
    m_fuellen = false;
}

// Fills the read-only list of movements already booked. It has no m_fuellen guard because no
// handler is connected to changes in this grid.
void TFLAufLagerbuchen::Bewegungen_anzeigen()
{
    const QList<TBewegungsZeile> liste = buchung()._Bewegungen();
    grdVerbrauch->setRowCount(int(liste.size()));
    for (int r = 0; r < liste.size(); ++r) {
        const TBewegungsZeile& b = liste[r];
        const QString werte[] = {b.Datum.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                 betrag(b.Menge),
                                 b.Einheit,
                                 b.TeileArt,
                                 b.TeileNr,
                                 b.Bezeichnung,
                                 b.Benutzer,
                                 betrag(b.Wert),
                                 b.Lagerort,
                                 b.ChargenNummer > 0 ? QString::number(b.ChargenNummer) : QString(),
                                 betrag(b.BestandLagerort)};
        for (int c = 0; c < 11; ++c)
            grdVerbrauch->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
}

// Returns the Nummer of each ticked row rather than its row index, so the result stays usable
// after a reload. Both row counts limit the loop, and a cell without an item counts as not ticked.
QList<int> TFLAufLagerbuchen::Gewaehlte() const
{
    QList<int> n;
    for (int r = 0; r < m_zeilen.size() && r < grdLagerRes->rowCount(); ++r)
        if (grdLagerRes->item(r, rAuswahl) && grdLagerRes->item(r, rAuswahl)->checkState() == Qt::Checked)
            n << m_zeilen[r].Nummer;
    return n;
}

// The guard matters because every setCheckState would otherwise call zelleGeaendert in the middle
// of the loop.
void TFLAufLagerbuchen::Alle_Waehlen(bool ja)
{
    m_fuellen = true;
    for (int r = 0; r < grdLagerRes->rowCount(); ++r)
        if (grdLagerRes->item(r, rAuswahl))
            grdLagerRes->item(r, rAuswahl)->setCheckState(ja ? Qt::Checked : Qt::Unchecked);
    m_fuellen = false;
}

// Passes a user's edit on to the booking object and then reloads, so the grid shows what the
// booking object holds and not merely what was typed. Changes of a tick reach this slot too and
// end in the last branch without a reload.
void TFLAufLagerbuchen::zelleGeaendert(QTableWidgetItem* item)
{
    if (m_fuellen || !item)
        return;
    const int r = item->row();
    if (r < 0 || r >= m_zeilen.size())
        return;
    TReservierungsZeile& z = m_zeilen[r];
    if (item->column() == rVerbrauch || item->column() == rWertEinzeln) {
        bool ok = false;
        const double v = alsZahl(item->text(), &ok);
        if (!ok) {
            // Text that is no number is dropped: the reload puts the previous value back into the
            // cell.
            Reservierungen_anzeigen();
            return;
        }
        if (item->column() == rVerbrauch)
            z.Menge = v;
        else
            z.WertEinzeln = v;
        // Consumption and single value are handed over as a pair, so the one not edited goes along
        // unchanged from z.
        buchung()._Verbrauch_Setzen(z.Nummer, z.Menge, z.WertEinzeln);
    } else if (item->column() == rArt || item->column() == rTeil) {
        // Part type and part number also form a pair; the half that was not edited comes from the
        // row as last loaded.
        const QString art = item->column() == rArt ? item->text() : z.TeileArt;
        const QString teil = item->column() == rTeil ? item->text() : z.TeileNr;
        buchung()._Teil_Setzen(z.Nummer, art, teil);
    } else {
        return;
    }
    // The reload deletes item and replaces the list behind z, so neither may be used after this
    // call.
    Reservierungen_anzeigen();
}

// Opens the selection list that fits the row's part type, "A" for articles and "M" for material.
// For other types F8 does nothing, and a cancelled selection leaves the row as it was.
void TFLAufLagerbuchen::Teil_Auswaehlen()
{
    const int r = grdLagerRes->currentRow();
    if (r < 0 || r >= m_zeilen.size())
        return;
    // A copy and not a reference, because the window may be activated again after the selection
    // list and m_zeilen is then replaced.
    const TReservierungsZeile z = m_zeilen[r];
    QString teil;
    if (z.TeileArt == QLatin1String("A")) {
        if (!_Artikelliste_Auswahl(teil) || teil.isEmpty())
            return;
    } else if (z.TeileArt == QLatin1String("M")) {
        int nr = 0;
        if (!_Materialliste_Auswahl(nr))
            return;
        teil = QString::number(nr);
    } else {
        return;
    }
    buchung()._Teil_Setzen(z.Nummer, z.TeileArt, teil);
    Reservierungen_anzeigen();
    // Puts the cursor back on the row that was edited, now in the part number column.
    grdLagerRes->setCurrentCell(r, rTeil);
}

// Returns true if the receipt may go on. The booking object does the check and reports a count; a
// count above zero brings the warning and a false result.
bool TFLAufLagerbuchen::_Mengen_Pruefen()
{
    pb_Fortschritt->setMaximum(int(m_zeilen.size()));
    pb_Fortschritt->show();
    // A lone "-" passes without a check. Nothing is booked from it, since menge() rejects that
    // text in Fertige_Teile_Zubuchen.
    if (ed_Menge->text().trimmed() == QLatin1String("-")) {
        pb_Fortschritt->hide();
        return true;
    }
    double m = 0;
    // An empty or unreadable quantity is checked as 0.
    Menge_Offen = menge(m) ? m : 0;
    const int knapp = buchung()._Mengen_Pruefen(Menge_Offen);
    Reservierungen_anzeigen();
    pb_Fortschritt->hide();
    if (knapp > 0) {
        mv::vcl::messageDlg(QStringLiteral("Achtung! Für die zuzubuchende Menge an Fertigteilen\r\nreicht der "
                                           "Lagerbestand von Unterteilen nicht aus.\r\nDas Zubuchen des Fertigteils in "
                                           "dieser Menge ist nicht möglich."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    return true;
}

// Step 2: books the entered quantity, and only on success moves the buttons on to step 3. Every
// early return leaves field and buttons as they are, so the user can correct the entry and try
// again.
void TFLAufLagerbuchen::Fertige_Teile_Zubuchen()
{
    // The check runs again because the quantity may have been edited since step 1.
    if (!_Mengen_Pruefen())
        return;
    double m = 0;
    if (!menge(m) || !buchung()._Artikel_Vorhanden())
        return;
    // at the article's master location
    QString abgelehnt;
    const TErgebnis<int> ergebnis = buchung()._Fertige_Teile_Zubuchen(m, -1, &abgelehnt);
    // 0 refused by the booking routine; a part that is no stock part has its
    // finished quantity without a movement
    if (!abgelehnt.isEmpty())
        _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(abgelehnt));
    // A failed result and a negative one both stop here. Zero stops only a stock part; for a part
    // not kept in stock it is the normal outcome, so the steps below still run.
    if (!_Ergebnis_Zeigen(ergebnis, QStringLiteral("TFLAufLagerbuchen.btn_LagerZubuchenClick()")) || *ergebnis < 0
        || (*ergebnis == 0 && Lagerteil))
        return;
    // Closing the position early makes sense only while something is open: with 10 ordered and 8
    // finished the button is enabled, with 10 finished it is not.
    btn_Erledigt->setEnabled(AuftragsArt == QLatin1String("F") && buchung()._Fertigmenge() < Menge_Auftrag);
    ed_Menge->clear();
    bestandZeigen();
    // Steps 1 and 2 are locked so that the same receipt is not booked twice. closeQuery reads this
    // button state to tell that consumption is still due.
    btn_MengePruefen->setEnabled(false);
    btn_LagerZubuchen->setEnabled(false);
    btn_VerbrauchBuchen->setEnabled(true);
    Bewegungen_anzeigen();
}

// Step 3: books off the ticked rows. They are gathered as copies in the order of the grid, so the
// list stays intact when m_zeilen is reloaded afterwards.
void TFLAufLagerbuchen::Verbrauch_Abbuchen()
{
    const QList<int> gewaehlt = Gewaehlte();
    QList<TReservierungsZeile> zeilen;
    for (int n : gewaehlt)
        for (const TReservierungsZeile& z : m_zeilen)
            if (z.Nummer == n)
                zeilen << z;
    pb_Fortschritt->setFormat(QStringLiteral("Fortschritt Verbrauch abbuchen..."));
    pb_Fortschritt->setMaximum(int(zeilen.size()));
    pb_Fortschritt->show();
    // Declared outside the block so that the wait cursor ends with the block, before any refusal
    // is shown, while the results remain available.
    QList<TVerbrauchsbuchung> erg;
    {
        mv::vcl::WaitCursor warten;
        // each part from its master location
        erg = buchung()._Verbrauch_Abbuchen(zeilen, TReservierungsabzug::Untergrenze0, false, true);
    }
    pb_Fortschritt->hide();
    auftragsbuchung::ablehnungenZeigen(erg);
    // Locked after one run even if some rows were refused, which also keeps closeQuery from asking
    // about missing consumption.
    btn_VerbrauchBuchen->setEnabled(false);
    Reservierungen_anzeigen();
    Bewegungen_anzeigen();
}

// The question appears only for order type "F" with less finished than ordered. The window closes
// in every case, whether the answer is yes or no and whether or not the marking succeeded.
void TFLAufLagerbuchen::Erledigt_Kennzeichnen()
{
    if (AuftragsArt == QLatin1String("F") && buchung()._Fertigmenge() < Menge_Auftrag
        && mv::vcl::messageDlg(QStringLiteral("Die Auftragsmenge ist größer als die fertige Menge!\n\rSoll der Auftrag "
                                              "dennoch als erledigt betrachtet werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrYes)
        _Ergebnis_Zeigen(buchung()._Als_Erledigt_Kennzeichnen(),
                         QStringLiteral("TFLAufLagerbuchen._Auftragsposition_Erledigen()"));
    close();
}

// Adds a reservation through the booking object and, after the reload, puts the cursor on the part
// number of the last row.
void TFLAufLagerbuchen::Verbrauch_Hinzufuegen()
{
    buchung()._Reservierung_Hinzu();
    Reservierungen_anzeigen();
    grdLagerRes->setCurrentCell(grdLagerRes->rowCount() - 1, rTeil);
}

// Affects the ticked rows only, and does so after the user has agreed.
void TFLAufLagerbuchen::Nur_Reservierungen_Zuruecksetzen()
{
    if (mv::vcl::messageDlg(QStringLiteral("Die Reservierungsmengen werden auf 0 zurückgesetzt.\r\nLagerbuchungen finden "
                                           "nicht statt."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(buchung()._Reservierungen_Zuruecksetzen(Gewaehlte()),
                     QStringLiteral("TFLAufLagerbuchen.NurReservierungenZuruecksetzen()"));
    Reservierungen_anzeigen();
}

// Step 3 open while step 2 is locked means that finished parts were booked but their consumption
// was not. The user is then warned, and Abort keeps the window open.
bool TFLAufLagerbuchen::closeQuery()
{
    if (btn_VerbrauchBuchen->isEnabled() && !btn_LagerZubuchen->isEnabled()
        && mv::vcl::messageDlg(QStringLiteral("Sie haben keinen Verbrauch gebucht!"), mv::vcl::MsgType::Warning,
                               mv::vcl::mbOK | mv::vcl::mbAbort)
               == mv::vcl::mrAbort)
        return false;
    return TFQuorForm_MV::closeQuery();
}

// --- customer order ----------------------------------------------------------------------

TFKAufLagerbuchen::TFKAufLagerbuchen(QWidget* owner) : TFLAufLagerbuchen(owner)
{
    // Runs after the base constructor, so name, caption and button text set here replace those of
    // the production order window.
    setObjectName(QStringLiteral("TFKAufLagerbuchen"));
    setCaption(QStringLiteral("Lagerbuchungen für Kundenauftrag: Fertigteil zubuchen, Verbrauch abbuchen."));
    AuftragsArt = QStringLiteral("K");
    btn_MengePruefen->setText(QStringLiteral("1. Mengen prüfen"));
}

void TFKAufLagerbuchen::doShow()
{
    // Has to be set before the base doShow, which creates the booking object with this order type
    // as part of its key.
    AuftragsArt = QStringLiteral("K");
    TFLAufLagerbuchen::doShow();
    // the panel of the receipt is hidden for a part that is no stock part
    lbl_KeinLagerteil->hide();
    // Without a stock part there is no receipt to enter, so the quantity field and the buttons of
    // steps 1 and 2 disappear.
    ed_Menge->setVisible(Lagerteil);
    btn_MengePruefen->setVisible(Lagerteil);
    btn_LagerZubuchen->setVisible(Lagerteil);
    double m = 0;
    // Starts with the quantity the base window has just put into the field, or with 0 if it cannot
    // be read.
    Menge_Gebucht = menge(m) ? m : 0;
    // the proposal from the tree: what is reserved, the demand of bought parts and material
    for (const TReservierungsZeile& z : Zeilen()) {
        // Rows without a node have no demand to derive a proposal from and keep their consumption.
        if (!z.Knoten)
            continue;
        // The reserved quantity is cut off at zero, so a reservation of -2 proposes 0 and one of 3
        // proposes 3. Node types named in neither branch keep their value.
        if (z.KnotenArt == QLatin1String("A") || z.KnotenArt == QLatin1String("B") || z.KnotenArt == QLatin1String("E"))
            buchung()._Verbrauch_Setzen(z.Nummer, std::max(0.0, z.Reservierungsmenge), z.WertEinzeln);
        else if (z.KnotenArt == QLatin1String("M") || z.KnotenArt == QLatin1String("K"))
            buchung()._Verbrauch_Setzen(z.Nummer, z.KnotenBedarf, z.WertEinzeln);
    }
    // Reloaded once after the loop, because the proposals were written to the booking object and
    // not to the grid.
    Reservierungen_anzeigen();
    Alle_Waehlen(true);
}

// Differs from the base check in two ways: an unreadable quantity passes unchecked, since
// Fertige_Teile_Zubuchen turns it away itself, and reservations already done are counted too.
bool TFKAufLagerbuchen::_Mengen_Pruefen()
{
    double m = 0;
    if (!menge(m))
        return true;
    Menge_Offen = m;
    int erledigte = 0;
    const int knapp = buchung()._Mengen_Pruefen(Menge_Offen, true, &erledigte);
    Reservierungen_anzeigen();
    // A warning only. Unlike a shortage, reservations already done do not stop the receipt.
    if (erledigte > 0)
        mv::vcl::messageDlg(QStringLiteral("Achtung: Mindestens eine der Reservierungen ist bereits erledigt.\r\nDennoch "
                                           "durchgeführte Buchungen können zu Fehlbuchungen führen.\r\n\r\nDas Buchen "
                                           "der angegebenen Menge an Fertigteilen erfolgt auf eigenes Risiko."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    if (knapp > 0) {
        mv::vcl::messageDlg(QStringLiteral("Achtung: Für die zuzubuchende Menge an Fertigteilen\r\nreicht der "
                                           "Lagerbestand von Unterteilen nicht aus.\r\nDas Zubuchen des Fertigteils in "
                                           "dieser Menge ist nicht möglich."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    return true;
}

// Customer order version of step 2: it refuses zero, asks before a negative quantity, and after
// the receipt sets the consumption of the node rows anew. Steps 1 to 3 change state only once the
// booking has succeeded.
void TFKAufLagerbuchen::Fertige_Teile_Zubuchen()
{
    // Kept as typed so that the question below can show the user's own text.
    const QString text = ed_Menge->text().trimmed();
    double m = 0;
    if (!menge(m))
        return;
    if (m == 0) {
        mv::vcl::messageDlg(QStringLiteral("Wert 0 für fertige Menge ist nicht zulässig.\r\nBitte korrigieren Sie Ihre "
                                           "Eingabe."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // A negative quantity is allowed as a correction, but only after an explicit yes.
    if (m < 0
        && mv::vcl::messageDlg(QStringLiteral("Achtung: Die zuzubuchende Menge des Fertigteils ist negativ (") + text
                                   + QStringLiteral(").\r\n\r\nMöchten Sie fortfahren und diese Buchung im Sinne einer\r\n"
                                                    "Korrekturbuchung durchführen?"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // Compared further down with the ordered quantity to decide whether the position can be marked
    // as done.
    Menge_Gebucht = m;
    if (!buchung()._Artikel_Vorhanden())
        return;
    QString abgelehnt;
    const TErgebnis<int> ergebnis = buchung()._Fertige_Teile_Zubuchen(m, -1, &abgelehnt);
    if (!abgelehnt.isEmpty())
        _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(abgelehnt));
    // the failure shown once, with the booking's own text
    const QString routine = QStringLiteral("TFKAufLagerbuchen.btn_LagerZubuchenClick");
    if (!_Ergebnis_Zeigen(ergebnis, routine))
        return;
    // A negative result carries no text of its own, so a general failure message is built for it.
    if (*ergebnis < 0) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ausführen der Lagerbuchung.")), routine);
        return;
    }
    // Nothing was booked. Here zero stops the method for every part, while the base window lets a
    // part not kept in stock go on.
    if (*ergebnis == 0)
        return;
    ed_Menge->clear();
    bestandZeigen();
    Bewegungen_anzeigen();
    // the consumption of the booked quantity: the open demand of each node
    for (const TReservierungsZeile& z : Zeilen()) {
        if (!z.Knoten)
            continue;
        // What has been planned for production is taken off the demand: a need of 10 with 4 in
        // KnotenFertigungsmenge gives a consumption of 6. Types "M" and "K" take the full demand,
        // and the remaining types keep the value they had.
        if (z.KnotenArt == QLatin1String("A"))
            buchung()._Verbrauch_Setzen(z.Nummer, z.KnotenBedarf - z.KnotenFertigungsmenge, z.WertEinzeln);
        else if (z.KnotenArt == QLatin1String("M") || z.KnotenArt == QLatin1String("K"))
            buchung()._Verbrauch_Setzen(z.Nummer, z.KnotenBedarf, z.WertEinzeln);
    }
    btn_LagerZubuchen->setEnabled(false);
    // With 10 ordered and 4 just booked the button is enabled; with 10 booked it stays off.
    btn_Erledigt->setEnabled(Menge_Auftrag > Menge_Gebucht);
    btn_MengePruefen->setEnabled(false);
    Reservierungen_anzeigen();
    // Asked after the reload, which carries the ticks over. Without a ticked row there is nothing
    // to book off, so step 3 stays locked.
    btn_VerbrauchBuchen->setEnabled(!Gewaehlte().isEmpty());
}

// Same course as in the base window, but with a different deduction mode and flag for the booking
// call, and with an extra message when a part is missing from the master data.
void TFKAufLagerbuchen::Verbrauch_Abbuchen()
{
    QList<TReservierungsZeile> zeilen;
    for (int n : Gewaehlte())
        for (const TReservierungsZeile& z : Zeilen())
            if (z.Nummer == n)
                zeilen << z;
    QList<TVerbrauchsbuchung> erg;
    {
        mv::vcl::WaitCursor warten;
        erg = buchung()._Verbrauch_Abbuchen(zeilen, TReservierungsabzug::OhneGrenze, true, true);
    }
    auftragsbuchung::ablehnungenZeigen(erg);
    // The empty test comes first because last() must not be called on an empty list. Only the last
    // result is looked at for a missing part.
    if (!erg.isEmpty() && erg.last().TeilFehlt) {
        // The result supplies the number of the row; type and part number for the message come
        // from the row with that Nummer.
        for (const TReservierungsZeile& z : zeilen)
            if (z.Nummer == erg.last().Nummer)
                mv::vcl::messageDlg(z.TeileArt == QLatin1String("A")
                                        ? QStringLiteral("Artikelnummer '") + z.TeileNr
                                              + QStringLiteral("' konnte im Artikelstamm nicht gefunden werden.")
                                        : QStringLiteral("Materialnummer '") + z.TeileNr
                                              + QStringLiteral("' konnte im Materialstamm nicht gefunden werden."),
                                    mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    btn_VerbrauchBuchen->setEnabled(false);
    Reservierungen_anzeigen();
    Bewegungen_anzeigen();
}

// Unlike the base version this leaves the window open and records the outcome in Erledigt.
void TFKAufLagerbuchen::Erledigt_Kennzeichnen()
{
    // Reset first, so that a no leaves false behind and not the result of an earlier attempt.
    Erledigt = false;
    if (mv::vcl::messageDlg(QStringLiteral("Die Auftragsmenge ist größer als die fertige Menge!\r\n\r\nMöchten Sie mit der "
                                           "Erledigung der Auftragsposition fortfahren?\r\n\r\n(Offene Reservierungen werden "
                                           "hierbei gelöscht und die Auftragsmenge\r\nder bisher eingebuchten fertigen "
                                           "Menge angeglichen.)"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    Erledigt = _Ergebnis_Zeigen(buchung()._Als_Erledigt_Kennzeichnen(),
                                QStringLiteral("TFLAufLagerbuchen._Auftragsposition_Erledigen()"));
    // After a failure the button stays enabled for another try; after success it is locked.
    btn_Erledigt->setEnabled(!Erledigt);
    Reservierungen_anzeigen();
}

// Calls TFQuorForm_MV directly, because going through TFLAufLagerbuchen would bring its warning
// back.
bool TFKAufLagerbuchen::closeQuery()
{
    // no question about missing consumption here
    return TFQuorForm_MV::closeQuery();
}
