// The serial number dialog of a position.
#include "stock/seriennr/fseriennummeredit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// grid columns and the table's columns behind them
const char* const kSpalten[] = {"SERIENNUMMER_VON", "SERIENNUMMER_BIS", "BEMERKUNG",   "LIEFERSCHEIN_NR", "LIEFERSCHEIN_POS",
                                "AUFTRAG_NR",       "AUFTRAG_POS",      "BESTELLUNG_NR", "BESTELLUNG_POS"};

// Joins a number and its position for the header labels, trimming both: " 100 " and "2" become
// "100 / 2".
QString nrPos(const QString& nr, const QString& pos) { return nr.trimmed() + QStringLiteral(" / ") + pos.trimmed(); }

// Serves as the routine label for every result and error this dialog reports, so all its messages
// appear under one name.
const QString kRoutine = QStringLiteral("TFSeriennummer_Edit");

} // namespace

TFSeriennummer_Edit::TFSeriennummer_Edit(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSeriennummer_Edit"));
    setClassName(QStringLiteral("TFSeriennummer_Edit"));
    setCaption(QStringLiteral("Seriennummern erfassen / bearbeiten"));
    resize(900, 520);
    // This transaction serves reading the list. Inserts, edits, deletes and generation go through
    // TSeriennummernDaten without receiving it, so laden must renew it before it can see them.
    IBTransView = neueTransaktion(this, QStringLiteral("IBTransView"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(
        QStringLiteral("Erfassen / Bearbeiten von Seriennummern mit Zuordnung zum Lieferschein, Auftrag oder Bestellung."), this));
    auto* z = new QGridLayout;
    lblLieferschein = benannt(new QLabel(this), "lblLieferschein");
    lblAuftrag = benannt(new QLabel(this), "lblAuftrag");
    lblBestellung = benannt(new QLabel(this), "lblBestellung");
    lblBestelldatenKunde = benannt(new QLabel(this), "lblBestelldatenKunde");
    const QList<QPair<QString, QLabel*>> zuordnungen = {{QStringLiteral("Lieferschein"), lblLieferschein},
                                                        {QStringLiteral("Auftrag"), lblAuftrag},
                                                        {QStringLiteral("Bestellung"), lblBestellung},
                                                        {QStringLiteral("Bestelldaten (Kunde)"), lblBestelldatenKunde}};
    for (int i = 0; i < zuordnungen.size(); ++i) {
        z->addWidget(new QLabel(zuordnungen[i].first, this), i, 0);
        z->addWidget(zuordnungen[i].second, i, 1);
    }
    v->addLayout(z);
    grdSeriennummern = benannt(new QTableWidget(this), "grdSeriennummern");
    // Nine visible columns plus one for the key. Columns 0 to 8 must stay in the order of
    // kSpalten, because laden and zelleGeaendert turn a column index straight into a field name.
    grdSeriennummern->setColumnCount(10);
    grdSeriennummern->setHorizontalHeaderLabels({QStringLiteral("Von"), QStringLiteral("Bis"), QStringLiteral("Bemerkung"),
                                                 QStringLiteral("Lieferschein\nNummer"), QStringLiteral("Lieferschein\nPosition"),
                                                 QStringLiteral("Auftrag\nNummer"), QStringLiteral("Auftrag\nPosition"),
                                                 QStringLiteral("Bestellung\nNummer"), QStringLiteral("Bestellung\nPosition"),
                                                 QStringLiteral("NUMMER")});
    // The hidden column 9 carries the row's key NUMMER. Saving and deleting read the key from here
    // rather than from the row position, which changes when rows are removed.
    grdSeriennummern->setColumnHidden(9, true);
    grdSeriennummern->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSeriennummern->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grdSeriennummern->verticalHeader()->hide();
    v->addWidget(grdSeriennummern, 1);
    auto* k = new QHBoxLayout;
    btnHinzufuegen = fensterbau::knopf(this, QStringLiteral("btnHinzufuegen"), QStringLiteral("Hinzufügen"));
    btnBearbeiten = fensterbau::knopf(this, QStringLiteral("btnBearbeiten"), QStringLiteral("Bearbeiten"));
    btnLoeschen = fensterbau::knopf(this, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    btnGenerieren =
        fensterbau::knopf(this, QStringLiteral("btnGenerieren"), QStringLiteral("Seriennummern\r\ngenerieren"));
    btnSchliessen = fensterbau::knopf(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btnHinzufuegen, btnBearbeiten, btnLoeschen, btnGenerieren})
        k->addWidget(b);
    k->addStretch();
    k->addWidget(btnSchliessen);
    v->addLayout(k);
    connect(btnHinzufuegen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnHinzufuegenClick(); }); });
    connect(btnBearbeiten, &QPushButton::clicked, this, [this] { btnBearbeitenClick(); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnLoeschenClick(); }); });
    connect(btnGenerieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnGenerierenClick(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    // itemChanged also fires when code sets a cell, not just when the user types. That is why
    // zelleGeaendert checks m_laden before it saves.
    connect(grdSeriennummern, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { mv::vcl::guarded([this, item] { zelleGeaendert(item); }); });
}

// Fills the header from Zuordnung, which the opener must therefore have set before showing, and
// then loads the list. A reference with a blank number leaves its label empty.
void TFSeriennummer_Edit::doShow()
{
    TFQuorForm_MV::doShow();
    TSeriennummernZuordnung& z = Zuordnung;
    if (!z.LieferscheinNr.trimmed().isEmpty())
        lblLieferschein->setText(nrPos(z.LieferscheinNr, z.LieferscheinPos));
    if (!z.AuftragNr.trimmed().isEmpty())
        lblAuftrag->setText(nrPos(z.AuftragNr, z.AuftragPos));
    if (!z.BestellungNr.trimmed().isEmpty())
        lblBestellung->setText(nrPos(z.BestellungNr, z.BestellungPos));
    // Also shows the ordered quantity: number 4711, position 2 and quantity 3 give "4711 / 2
    // Bestellmenge: 3".
    if (!z.KundeBestellNr.trimmed().isEmpty())
        lblBestelldatenKunde->setText(nrPos(z.KundeBestellNr, z.KundeBestellPos) + QStringLiteral("   Bestellmenge: ")
                                      + QString::number(z.Bestellmenge));
    mv::vcl::guarded([this] {
        gebunden(IBTransView)->ensureActive();
        // Key 0 stands for no row, so the list opens without a particular row being selected.
        laden(0);
    });
}

void TFSeriennummer_Edit::doDestroy()
{
    // The reading transaction is ended before the base class tears the form down.
    transaktionAbschliessen(IBTransView);
    TFQuorForm_MV::doDestroy();
}

// Returns the key of the current row, or 0 when no row is current or its key cell is missing.
// Callers treat 0 as nothing to act on.
int TFSeriennummer_Edit::aktuelleNummer() const
{
    const int r = grdSeriennummern->currentRow();
    return r >= 0 && grdSeriennummern->item(r, 9) ? grdSeriennummern->item(r, 9)->text().toInt() : 0;
}

// Rebuilds the whole grid from the database and makes the row with key Nummer current; a key that
// is not in the list selects nothing. Callers that want to keep the selection must read the key
// first, since the rows are cleared here.
bool TFSeriennummer_Edit::laden(int Nummer)
{
    // Filling the grid fires itemChanged for every cell. While this flag is set zelleGeaendert
    // ignores them; otherwise loading would write each value straight back to the database.
    m_laden = true;
    grdSeriennummern->setRowCount(0);
    try {
        // the changes of this and other workstations are committed: a fresh view
        transaktionErneuern(gebunden(IBTransView));
        QVariantMap werte;
        // Liste_Sql builds the statement from the position's references and fills werte with the
        // values to bind, so the two must be used together.
        auto q = abfrage(IBTransView, TSeriennummernDaten::Liste_Sql(Zuordnung, werte), werte);
        q->open();
        for (int r = 0; !q->eof(); q->next(), ++r) {
            grdSeriennummern->insertRow(r);
            for (int c = 0; c < 9; ++c) {
                auto* item = new QTableWidgetItem(q->fieldByName(QLatin1String(kSpalten[c])).asString());
                // Von, Bis and Bemerkung (0 to 2) stay editable. The reference columns from 3 on
                // are display only, matching the column check in zelleGeaendert.
                if (c >= 3)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                grdSeriennummern->setItem(r, c, item);
            }
            const int nr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            grdSeriennummern->setItem(r, 9, new QTableWidgetItem(QString::number(nr)));
            if (nr == Nummer)
                grdSeriennummern->setCurrentCell(r, 0);
        }
        q->close();
    } catch (const std::exception& e) {
        // The flag has to be cleared on this path too, or later edits by the user would be ignored
        // without a message.
        m_laden = false;
        if (_dataGlobal)
            _Fehlermeldung(kRoutine, QStringLiteral("Problem beim Öffnen der Tabelle Seriennummern."),
                                        fehlerText(e), &e);
        return false;
    }
    m_laden = false;
    return true;
}

// Saves a single edited cell at once, using the key in the row's hidden column and the field name
// for the column. There is no separate save step for the user.
void TFSeriennummer_Edit::zelleGeaendert(QTableWidgetItem* item)
{
    // Skips cells set by laden and the columns that cannot be edited, including the hidden key.
    if (m_laden || item->column() > 2)
        return;
    const int nr = grdSeriennummern->item(item->row(), 9) ? grdSeriennummern->item(item->row(), 9)->text().toInt() : 0;
    // A row without a positive key has no stored record to update.
    if (nr <= 0)
        return;
    const TErgebnis<> r =
        TSeriennummernDaten::Feld_Speichern(nr, QLatin1String(kSpalten[item->column()]), item->text());
    if (!_Ergebnis_Zeigen(r, kRoutine)) {
        // the grid shows what is stored
        QTimer::singleShot(0, this, [this, nr] { laden(nr); });
    }
}

bool TFSeriennummer_Edit::Speichern()
{
    // every change is committed as it is made: the list read anew
    return laden(aktuelleNummer());
}

// Creates the record first, with the position's references, and then reloads so that the new row
// is current and its first cell opens for typing. The record thus exists even if the user enters
// nothing.
void TFSeriennummer_Edit::btnHinzufuegenClick()
{
    const TErgebnis<int> nummer = TSeriennummernDaten::Zeile_Anlegen(Zuordnung);
    if (!_Ergebnis_Zeigen(nummer, kRoutine))
        return;
    laden(*nummer);
    btnBearbeitenClick();
}

void TFSeriennummer_Edit::btnBearbeitenClick()
{
    const int r = grdSeriennummern->currentRow();
    if (r < 0)
        return;
    // Moves to the Von column so that editing starts there, whichever cell of the row was
    // selected.
    grdSeriennummern->setCurrentCell(r, 0);
    grdSeriennummern->editItem(grdSeriennummern->item(r, 0));
}

// Deletes the record before the grid row, so a refused delete leaves the row visible. Without a
// current row nothing happens.
void TFSeriennummer_Edit::btnLoeschenClick()
{
    const int nr = aktuelleNummer();
    if (nr <= 0)
        return;
    if (!_Ergebnis_Zeigen(TSeriennummernDaten::Zeile_Loeschen(nr), kRoutine))
        return;
    grdSeriennummern->removeRow(grdSeriennummern->currentRow());
}

// Checks first, then generates and saves, then reloads. A non-empty text from Generieren_Pruefen
// is a reason to stop, and the user sees it as a warning.
void TFSeriennummer_Edit::btnGenerierenClick()
{
    const QString warnung = TSeriennummernDaten::Generieren_Pruefen(Zuordnung);
    if (!warnung.isEmpty()) {
        mv::vcl::messageDlg(warnung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (!_Ergebnis_Zeigen(TSeriennummernDaten::Generieren_Speichern(Zuordnung), kRoutine))
        return;
    // The key is read before laden clears the grid, so the row that was current stays current
    // among the added ones.
    laden(aktuelleNummer());
}
