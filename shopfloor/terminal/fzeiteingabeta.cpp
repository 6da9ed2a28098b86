/*
 * Takes the time and total quantity for a nesting job and records a storage location for each of
 * its order positions. doShow loads the positions into m_positionen and the table; the selected
 * row decides which position a location belongs to. The location is stored when the focus leaves
 * its panel, and once more on booking if something is still entered there. The times and quantity,
 * in contrast, are handed back to the caller by verbuchen.
 */
#include "shopfloor/terminal/fzeiteingabeta.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

namespace {

// Whole numbers only, starting at "0". The validator is a child of the field and goes with it.
QLineEdit* minutenFeldTA(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(QStringLiteral("0"), eltern), name);
    e->setValidator(new QIntValidator(e));
    return e;
}

// The column order of gridTopsAufpos. It has to match the header labels in the constructor and the
// value list in doShow; taLagerort, for instance, is 4, the fifth entry in both.
enum SpalteTA { taAuftrag, taPos, taTeileNr, taMenge, taLagerort };

} // namespace

TfZeiteingabe_TA::TfZeiteingabe_TA(QWidget* owner)
    : TZeitdialog(owner),
      m_daten(std::make_unique<TZeitdialogDaten>(fensterbau::transaktion(this, "ta_ZeiteingabeTA")))
{
    setObjectName(QStringLiteral("fZeiteingabe_TA"));
    setClassName(QStringLiteral("TfZeiteingabe_TA"));
    setCaption(QStringLiteral("Zeit- und Mengeneingabe Topsauftrag"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("geben Sie die verbrauchte Zeit in Minuten ein:"), this));
    auto* zeit = new QFormLayout;
    edFertigZeit = minutenFeldTA(this, "edFertigZeit");
    edRuestzeit = minutenFeldTA(this, "edRuestzeit");
    edKostenstelle = minutenFeldTA(this, "edKostenstelle");
    edKostenstelle->setToolTip(QStringLiteral("F8"));
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    zeit->addRow(QStringLiteral("Fertigungszeit:"), edFertigZeit);
    zeit->addRow(QStringLiteral("Rüstzeit:"), edRuestzeit);
    zeit->addRow(QStringLiteral("Kostenstelle:"), edKostenstelle);
    zeit->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(zeit);
    v->addWidget(new QLabel(QStringLiteral("geben Sie Menge ein:"), this));
    auto* menge = new QFormLayout;
    edMenge = benannt(new QLineEdit(this), "edMenge");
    menge->addRow(QStringLiteral("Gesamtmenge aller Teile:"), edMenge);
    v->addLayout(menge);

    gridTopsAufpos = benannt(new QTableWidget(0, 5, this), "gridTopsAufpos");
    gridTopsAufpos->setHorizontalHeaderLabels({QStringLiteral("Auftrag"), QStringLiteral("Pos."),
                                               QStringLiteral("Teile-Nr."), QStringLiteral("Menge"),
                                               QStringLiteral("LagerOrt")});
    gridTopsAufpos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTopsAufpos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridTopsAufpos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTopsAufpos->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(gridTopsAufpos);

    gbLagerort = benannt(new QGroupBox(QStringLiteral("neuer Lagerort für Auftrag:"), this), "gbLagerort");
    auto* of = new QFormLayout(gbLagerort);
    lbAuftrag = benannt(new QLabel(gbLagerort), "lbAuftrag");
    of->addRow(lbAuftrag);
    edHalle = benannt(new QLineEdit(gbLagerort), "edHalle");
    edRegal = benannt(new QLineEdit(gbLagerort), "edRegal");
    edFach = benannt(new QLineEdit(gbLagerort), "edFach");
    edInfo = benannt(new QLineEdit(gbLagerort), "edInfo");
    // Locations are kept in capitals. textEdited fires for typing and not for setText, so the
    // correction does not call itself again. The comparison avoids needless setText calls, which
    // would move the cursor to the end.
    for (QLineEdit* e : {edHalle, edRegal, edFach})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    of->addRow(QStringLiteral("Halle:"), edHalle);
    of->addRow(QStringLiteral("Regal:"), edRegal);
    of->addRow(QStringLiteral("Fach:"), edFach);
    of->addRow(QStringLiteral("Info:"), edInfo);
    v->addWidget(gbLagerort);
    v->addWidget(new QLabel(
        QStringLiteral("mit \"Tab\" von Feld zu Feld springen, mit \"Esc\" abbrechen, mit \"Return\" verbuchen."), this));
    knoepfeAnlegen(v);
    kostenstellenFeld(edKostenstelle);
    mengeBeimVerlassen(edMenge);
    setTabOrder(gridTopsAufpos, edHalle);
    connect(gridTopsAufpos, &QTableWidget::currentCellChanged, this, [this] { zeileGewechselt(); });
    // This signal covers the whole application, so fokusGewechselt has to sort out the changes
    // that concern the location panel.
    connect(qApp, &QApplication::focusChanged, this, &TfZeiteingabe_TA::fokusGewechselt);
}

TfZeiteingabe_TA::~TfZeiteingabe_TA()
{
    // the fields go before the base's destructor ends the connection: a focus change while they
    // are destroyed must not reach this window any more
    disconnect(qApp, &QApplication::focusChanged, this, &TfZeiteingabe_TA::fokusGewechselt);
}

void TfZeiteingabe_TA::doShow()
{
    TZeitdialog::doShow();
    const TErgebnis<QList<QVariantMap>> pos = m_daten->Topspositionen(AuftragNr);
    // After a failed read the message has been shown and m_positionen keeps its content, empty on
    // the first showing. The dialog stays usable for time and quantity.
    if (_Ergebnis_Zeigen(pos, QStringLiteral("TfZeiteingabe_TA.FormShow")))
        m_positionen = *pos;
    gridTopsAufpos->setRowCount(int(m_positionen.size()));
    // Row z shows m_positionen[z], and the other methods use the row as an index into the list, so
    // the table must not be sorted on its own.
    for (int z = 0; z < m_positionen.size(); ++z) {
        const QVariantMap& p = m_positionen.at(z);
        const QString bemerkung = p.value(QStringLiteral("PRODUKTIONSBEMERKUNG")).toString();
        const QStringList werte{p.value(QStringLiteral("AUFTRAGNR")).toString(),
                                p.value(QStringLiteral("AUFPOS")).toString(),
                                p.value(QStringLiteral("TEILENR")).toString().trimmed(),
                                mv::text::formatFloat(QStringLiteral("0.##"), p.value(QStringLiteral("TEILEMENGE")).toDouble()), bemerkung};
        for (int sp = 0; sp < werte.size(); ++sp) {
            auto* item = new QTableWidgetItem(werte.at(sp));
            item->setToolTip(werte.at(sp));
            gridTopsAufpos->setItem(z, sp, item);
        }
    }
    // Selecting the first row fires currentCellChanged, which fills the label through
    // zeileGewechselt. A location can then be entered without picking a row first.
    if (!m_positionen.isEmpty())
        gridTopsAufpos->setCurrentCell(0, taAuftrag);
    edMenge->setFocus();
}

void TfZeiteingabe_TA::zeileGewechselt()
{
    const int z = gridTopsAufpos->currentRow();
    // The row is -1 when nothing is selected; the label is emptied so that it does not name a
    // position that is no longer chosen. Otherwise it shows order and position, such as 4711-2.
    if (z < 0 || z >= m_positionen.size()) {
        lbAuftrag->clear();
        return;
    }
    const QVariantMap& p = m_positionen.at(z);
    lbAuftrag->setText(p.value(QStringLiteral("AUFTRAGNR")).toString() + QLatin1Char('-')
                       + p.value(QStringLiteral("AUFPOS")).toString());
}

// Moving from one field of the panel to another does nothing; leaving it does, also when neu is
// null because no widget takes the focus. A hidden window is ignored.
void TfZeiteingabe_TA::fokusGewechselt(QWidget* alt, QWidget* neu)
{
    // leaving the location panel stores what was entered there
    if (alt && gbLagerort->isAncestorOf(alt) && !(neu && gbLagerort->isAncestorOf(neu)) && isVisible())
        _Lagerort_speichern();
}

// Returns true when the location is stored or none was entered, and false after a message. The
// focus handler ignores the result, while verbuchen stops on false.
bool TfZeiteingabe_TA::_Lagerort_speichern()
{
    const QString ort =
        zeitdialog::lagerortText(edHalle->text(), edRegal->text(), edFach->text(), edInfo->text());
    if (ort.isEmpty())
        return true;
    const int z = gridTopsAufpos->currentRow();
    if (z < 0 || z >= m_positionen.size()) {
        mv::vcl::messageDlg(QStringLiteral("Es ist keine Auftragsposition gewählt, der Lagerort kann nicht "
                                           "gespeichert werden."),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    // The table does not show this key of the order position, so it is taken from m_positionen.
    const int nummer = m_positionen.at(z).value(QStringLiteral("AUFPOSNUMMER")).toInt();
    const TErgebnis<QString> neu = m_daten->Lagerort_Eintragen(nummer, ort, false);
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("TfZeiteingabe_TA._Lagerort_speichern")))
        return false;
    // Emptied after a success only, so a failed entry can be tried again. The empty fields also
    // keep the next call, on a focus change or on booking, from storing the same location twice.
    for (QLineEdit* e : {edHalle, edRegal, edFach, edInfo})
        e->clear();
    // The remark that came back is put into the list and the cell, so both show the new state
    // without reading the positions again.
    m_positionen[z].insert(QStringLiteral("PRODUKTIONSBEMERKUNG"), *neu);
    if (QTableWidgetItem* item = gridTopsAufpos->item(z, taLagerort)) {
        item->setText(*neu);
        item->setToolTip(*neu);
    }
    return true;
}

bool TfZeiteingabe_TA::verbuchen()
{
    if (!mengePruefen(edMenge))
        return false;
    // Needed when booking is triggered while the focus is still in the panel, as no focus change
    // has stored the location yet. If storing fails, nothing is handed back.
    if (!_Lagerort_speichern())
        return false;
    // The order is production minutes, work centre, set-up minutes, all as text; exchanging two of
    // them would go unnoticed by the compiler.
    zurueckgeben(TAuswahl(edFertigZeit->text(), edKostenstelle->text(), edRuestzeit->text()),
                 zeitdialog::mengeLesen(edMenge->text()).value_or(0), edBemerkung->text());
    return true;
}
