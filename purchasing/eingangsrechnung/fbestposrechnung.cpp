/*
 * Lets the user pick which positions of a purchase order go into a new supplier invoice. The
 * positions of BestellNr are read when the window is first shown, so the caller has to set the
 * number before that. Positions with an open quantity start out ticked; the others cannot be
 * ticked, and the checkable flag on the first column's cell is what selection and evaluation go
 * by. OK adds the ticked row numbers to _dataBestell and closes with mrOk, while closing by the
 * other button hands over nothing. The invoice itself is not created here.
 */
#include "purchasing/eingangsrechnung/fbestposrechnung.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "purchasing/daten/databestell.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// The order must match the header labels set in the constructor, and the table's column count of 9
// is the number of these values. A new column has to be added in all three places.
enum PosRechSpalte { SpAuswahl, SpPos, SpBMenge, SpRMenge, SpKennzeichen, SpTeileNr, SpTeileBez, SpTermin, SpBerechnet };

} // namespace

// Builds the window and connects the buttons but reads no data, because the order number is not
// known yet at this point.
TFBestPosRechnung::TFBestPosRechnung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBestPosRechnung"));
    setClassName(QStringLiteral("TFBestPosRechnung"));
    setCaption(QStringLiteral("Übernahme Bestellpositionen in Eingangsrechnung"));
    resize(850, 450);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Übernahme Bestellpositionen in Eingangsrechnung"),
                                  QStringLiteral("Es wird eine neue Eingangsrechnung erzeugt. Wählen Sie hier die "
                                                 "Bestellpositionen, die in eine Eingangsrechnung übernommen werden "
                                                 "sollen. Nur die markierten Positionen werden übernommen."),
                                  50));
    grdBestpos = new QTableWidget(0, 9, this);
    grdBestpos->setObjectName(QStringLiteral("grdBestpos"));
    grdBestpos->setHorizontalHeaderLabels({QStringLiteral("Ausgewählt"), QStringLiteral("Bestell-\nposition"),
                                           QStringLiteral("Gesamt-\nBestell-\nmenge"),
                                           QStringLiteral("Offene\nBestell-\nmenge"), QStringLiteral("Kenn-\nzeichen"),
                                           QStringLiteral("Teilenummer"), QStringLiteral("Teilebezeichnung"),
                                           QStringLiteral("Termin"), QStringLiteral("Berechnet")});
    grdBestpos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This blocks editing of the texts. The check boxes can still be toggled, since they depend on
    // the cell's flags.
    grdBestpos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBestpos->horizontalHeader()->setStretchLastSection(true);
    grdBestpos->setToolTip(QStringLiteral("Bestellpositionen zur Übernahme in neue Eingangsrechnung"));
    v->addWidget(grdBestpos, 1);
    auto* zeile = new QHBoxLayout;
    const auto knopf = [this, zeile](const char* name, const QString& text) {
        return fensterbau::knopfInZeile(this, zeile, name, text);
    };
    btn_AuswahlAlles = knopf("btn_AuswahlAlles", QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = knopf("btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"));
    zeile->addStretch(1);
    BtOK = knopf("BtOK", QStringLiteral("Übernehmen"));
    BtOK->setToolTip(QStringLiteral("Übernahme der ausgewählten Bestellpositionen in eine neue Rechnung an Lieferant."));
    BtAbbruch = knopf("BtAbbruch", QStringLiteral("Schließen"));
    v->addLayout(zeile);
    setCancelButton(BtAbbruch);
    connect(btn_AuswahlAlles, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(true); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(false); });
    connect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtAbbruch, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// A window can be shown more than once. The flag keeps a later show from loading again and
// resetting the user's ticks. It is set before loading, so a failed load is not repeated either.
void TFBestPosRechnung::showEvent(QShowEvent* e)
{
    TFQuorForm_MV::showEvent(e);
    if (!m_geladen) {
        m_geladen = true;
        _Positionen_Laden();
    }
}

// Fills the table in a transaction of its own. If the query fails, the error is reported here and
// the window stays open with the rows read so far.
void TFBestPosRechnung::_Positionen_Laden()
{
    grdBestpos->setRowCount(0);
    // Amounts and dates are shown in German form whatever the system's settings: 1234.5 becomes
    // "1.234,50".
    const QLocale de(QLocale::German, QLocale::Germany);
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    try {
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        // RMENGE is the quantity still to be invoiced, worked out by the database procedure for
        // each position. The part's text is cut to 200 characters for display. NUMMER as second
        // sort key keeps a fixed order where rows share a BESTPOS, as price positions do with
        // their article.
        auto q = abfrage(&t,
                         QStringLiteral("select bp.NUMMER, bp.BESTPOS, bp.BMENGE, bp.KENNZEICHEN, bp.TEILENR, "
                                        "cast(substring(bp.TEILEBEZ from 1 for 200) as varchar(200)) as TEILEBEZ, "
                                        "bp.TERMIN, bp.BERECHNET, (select lrm.RLIEFRECHMENGE from "
                                        "BESTPOS_GET_LIEFRECHMENGE(bp.BESTNR, bp.BESTPOS) lrm) as RMENGE from BESTPOS bp "
                                        "where bp.BESTNR = :iBestellNr order by bp.BESTPOS, bp.NUMMER"),
                         {{QStringLiteral("iBestellNr"), BestellNr}});
        q->open();
        for (; !q->eof(); q->next()) {
            const auto f = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            const int r = grdBestpos->rowCount();
            grdBestpos->insertRow(r);
            const double offen = f("RMENGE").asDouble();
            auto* haken = new QTableWidgetItem;
            // The row's NUMMER travels hidden in the check cell. BESTPOS would not do as a key
            // because several rows can have the same one.
            haken->setData(Qt::UserRole, f("NUMMER").asInteger());
            // nothing left to invoice: the position cannot be marked
            if (offen > 0) {
                haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                // Ticked from the start, so OK without further clicks takes over all open
                // positions.
                haken->setCheckState(Qt::Checked);
            } else {
                // Neither enabled nor checkable: the cell cannot be toggled, and _Alle_Auswaehlen
                // and Markiert pass over it.
                haken->setFlags(Qt::ItemIsSelectable);
                haken->setCheckState(Qt::Unchecked);
            }
            grdBestpos->setItem(r, SpAuswahl, haken);
            const auto text = [&](int spalte, const QString& s) { grdBestpos->setItem(r, spalte, new QTableWidgetItem(s)); };
            text(SpPos, QString::number(f("BESTPOS").asInteger()));
            text(SpBMenge, de.toString(f("BMENGE").asDouble(), 'f', 2));
            text(SpRMenge, de.toString(offen, 'f', 2));
            text(SpKennzeichen, f("KENNZEICHEN").asString().trimmed());
            text(SpTeileNr, f("TEILENR").asString().trimmed());
            text(SpTeileBez, f("TEILEBEZ").asString().simplified());
            // A missing date stays blank in the table.
            text(SpTermin, f("TERMIN").isNull() ? QString() : de.toString(f("TERMIN").asDateTime().date(), QStringLiteral("dd.MM.yyyy")));
            // Anything other than J, null included, is shown as N.
            text(SpBerechnet, f("BERECHNET").asString().trimmed() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"));
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFBestPosRechnung.FQuorForm_MVCreate"),
                                        QStringLiteral("Fehler beim Ausführen der Abfrage (Bestellpositionen ermitteln).\r\n")
                                            + fehlerText(e),
                                        fehlerText(e), &e);
    }
}

// Sets or clears the ticks of the checkable rows. The flag test keeps "select all" from ticking
// positions that have nothing left to invoice.
void TFBestPosRechnung::_Alle_Auswaehlen(bool Auswaehlen)
{
    for (int r = 0; r < grdBestpos->rowCount(); ++r) {
        QTableWidgetItem* i = grdBestpos->item(r, SpAuswahl);
        if (i->flags() & Qt::ItemIsUserCheckable)
            i->setCheckState(Auswaehlen ? Qt::Checked : Qt::Unchecked);
    }
}

// Returns the NUMMER of each ticked row as text, from top to bottom. The result is empty when
// nothing is ticked or no row was loaded.
QStringList TFBestPosRechnung::Markiert() const
{
    QStringList l;
    for (int r = 0; r < grdBestpos->rowCount(); ++r) {
        const QTableWidgetItem* i = grdBestpos->item(r, SpAuswahl);
        if ((i->flags() & Qt::ItemIsUserCheckable) && i->checkState() == Qt::Checked)
            l << i->data(Qt::UserRole).toString();
    }
    return l;
}

void TFBestPosRechnung::BtOKClick()
{
    const QStringList markiert = Markiert();
    // With nothing ticked the window stays open after the warning, so the user can correct the
    // selection.
    if (markiert.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben keine Positionen ausgewählt."), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
        return;
    }
    // The numbers are appended: entries already in the list stay, so emptying it beforehand is up
    // to the caller.
    if (_dataBestell)
        _dataBestell->Ausgewaehlte_Bestellpositionen << markiert;
    // The order number is handed over before the modal result is set, so it is in place when the
    // caller continues.
    _Auswahl_Geben(this, TAuswahl(QString::number(BestellNr)));
    setModalResult(mv::vcl::mrOk);
}
