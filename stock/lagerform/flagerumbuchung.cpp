/*
 * Moves stock of one part from one storage location to another in a dialog that closes itself
 * after a successful relocation. The caller hands over part and location with _Setzen before
 * showing; doShow then lists the stock per location and batch and fills the choice of targets.
 * Each row keeps its raw values under item roles on its first cell, and the refresh, the group
 * title and the booking all read them from there. btn_UmbuchenClick checks the input, copies the
 * row into a TUmbuchung and repeats the booking call until no question is left open.
 */
#include "stock/lagerform/flagerumbuchung.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "stock/lagerform/lagerformdaten.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the data of a listed row, kept on its first cell
enum Rolle { RolleLagerortNr = Qt::UserRole, RolleCharge, RolleBestand, RolleName };

} // namespace

TFLager_UmbuchungLagerort::TFLager_UmbuchungLagerort(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLager_UmbuchungLagerort"));
    setClassName(QStringLiteral("TFLager_UmbuchungLagerort"));
    setCaption(QStringLiteral("Lager: Umbuchung zwischen Lagerorten"));
    resize(720, 520);
    m_daten = new TLagerformDaten(this);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(
        this, QStringLiteral("Lager: Umbuchung zwischen Lagerorten"),
        QStringLiteral("Führen Sie hier Umbuchungen für das gewählte Teil (Artikel/Material) zwischen verschiedenen "
                       "Lagerorten durch. Wählen Sie zunächst aus der Liste der aktuellen Bestände an Lagerorten den "
                       "Lagerort aus, von dem eine Umbuchung vorgenommen werden soll (Quelllagerort). Bestimmen Sie dann "
                       "den Ziellagerort und die umzubuchende Menge. Klicken Sie auf den Schalter 'Umbuchen', um den "
                       "Vorgang abzuschließen und das Fenster automatisch zu schließen."),
        60);
    v->addWidget(ip_Kopf);
    grd_Bestaende = benannt(new QTableWidget(0, 4, this), "grd_Bestaende");
    grd_Bestaende->setHorizontalHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Chargen-\nnummer"),
                                              QStringLiteral("Bestand am\nLagerort"), QStringLiteral("LAGERORTNR")});
    // The hidden column shows the location number as text only; the code reads the number from
    // RolleLagerortNr on the first cell.
    grd_Bestaende->setColumnHidden(3, true);
    grd_Bestaende->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Bestaende->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Bestaende->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Bestaende->verticalHeader()->hide();
    v->addWidget(grd_Bestaende, 1);

    gb_Dateneingabe = benannt(new QGroupBox(QStringLiteral("Dateneingabe für Umbuchung"), this), "gb_Dateneingabe");
    auto* eingabe = new QHBoxLayout(gb_Dateneingabe);
    cb_Ziellagerort = benannt(new QComboBox(gb_Dateneingabe), "cb_Ziellagerort");
    cb_Ziellagerort->setMinimumWidth(220);
    ed_Menge = benannt(new QLineEdit(gb_Dateneingabe), "ed_Menge");
    ed_Menge->setAlignment(Qt::AlignRight);
    btn_Umbuchen = fensterbau::knopf(gb_Dateneingabe, QStringLiteral("btn_Umbuchen"), QStringLiteral("Umbuchen"));
    eingabe->addWidget(new QLabel(QStringLiteral("Ziellagerort"), gb_Dateneingabe));
    eingabe->addWidget(cb_Ziellagerort, 1);
    eingabe->addWidget(new QLabel(QStringLiteral("Umzubuchende Menge"), gb_Dateneingabe));
    eingabe->addWidget(ed_Menge);
    eingabe->addWidget(btn_Umbuchen);
    v->addWidget(gb_Dateneingabe);

    auto* fuss = new QHBoxLayout;
    fuss->addWidget(new QLabel(QStringLiteral("[F5] Aktualisieren der Bestände am Lagerort\r\n[F6] Umbuchen"), this));
    fuss->addStretch(1);
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    setCancelButton(btn_Schliessen);

    connect(btn_Umbuchen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_UmbuchenClick(); }); });
    // Closing reports mrCancel, so a caller can tell it from the mrOk set after a completed
    // relocation.
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
    connect(grd_Bestaende, &QTableWidget::itemSelectionChanged, this, [this] { zeileGewaehlt(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { _Lagerbestand_Lagerort_Anzeigen(); }); });
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    // F6 clicks the button instead of calling the handler, so it passes through the same guarded
    // call and does nothing while the group box, and with it the button, is disabled.
    connect(f6, &QShortcut::activated, btn_Umbuchen, &QPushButton::click);
}

// Must run before the dialog is shown, because doShow already queries with these values. Number
// and kind are trimmed and the kind is upper-cased, so " m " counts as "M"; anything else becomes
// "A".
void TFLager_UmbuchungLagerort::_Setzen(const QString& TeileNr, const QString& TeileArt, int LagerortNr)
{
    m_teileNr = TeileNr.trimmed();
    m_teileArt = TeileArt.trimmed().toUpper() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    m_lagerortNr = LagerortNr;
    // Arms the one-time preselection of the handed-over location for the next load of the table.
    m_erstesLaden = true;
}

void TFLager_UmbuchungLagerort::doShow()
{
    TFQuorForm_MV::doShow();
    grd_Bestaende->setToolTip(QStringLiteral("Aktuelle Bestände an Lagerorten für Teilenummer '") + m_teileNr
                              + QLatin1Char('\''));
    ip_Kopf->SetSideTitle(QStringLiteral("Aktuelle Bestände an Lagerorten für Teilenummer '") + m_teileNr
                          + QLatin1Char('\''));
    _Lagerbestand_Lagerort_Anzeigen();
    // the target locations
    cb_Ziellagerort->clear();
    // The blank first entry keeps a target from being preselected: the user has to choose one, and
    // btn_UmbuchenClick refuses the blank text.
    cb_Ziellagerort->addItem(QString(), -1);
    for (const auto& [nummer, name] : m_daten->Lagerorte())
        cb_Ziellagerort->addItem(name, nummer);
}

// Rebuilds the table on show, on F5 and during a relocation whose stock has changed, and tries to
// keep the user's location selected throughout.
void TFLager_UmbuchungLagerort::_Lagerbestand_Lagerort_Anzeigen()
{
    // Has to be read before the rows are removed, since that deletes the items holding the number.
    // Without a current row it is -1.
    const int vorher = grd_Bestaende->currentRow() >= 0
                           ? grd_Bestaende->item(grd_Bestaende->currentRow(), 0)->data(RolleLagerortNr).toInt()
                           : -1;
    grd_Bestaende->setRowCount(0);
    const QLocale de(QLocale::German, QLocale::Germany);
    try {
        TLagerTeil teil;
        teil.TeileArt = m_teileArt;
        teil.TeileNr = m_teileNr;
        mv::db::Query q;
        m_daten->Umbuchung_Bestaende_Oeffnen(&q, teil);
        for (int zeile = 0; !q.eof(); q.next(), ++zeile) {
            const int nr = q.fieldByName(QStringLiteral("LAGERORTNR")).asInteger();
            const QString name = q.fieldByName(QStringLiteral("LAGERORT")).asString().trimmed();
            const double bestand = q.fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble();
            const int charge = q.fieldByName(QStringLiteral("CHARGENNUMMER")).asInteger();
            grd_Bestaende->insertRow(zeile);
            // A location without a name gets a placeholder, for example "<Lagerort unbekannt (7)>"
            // for number 7. RolleName keeps the empty name, by which btn_UmbuchenClick recognises
            // and refuses such a row.
            auto* ort = new QTableWidgetItem(name.isEmpty() ? QStringLiteral("<Lagerort unbekannt (%1)>").arg(nr) : name);
            ort->setData(RolleLagerortNr, nr);
            ort->setData(RolleCharge, charge);
            ort->setData(RolleBestand, bestand);
            ort->setData(RolleName, name);
            // Every row needs this item: the other methods fetch column 0 and use it without a
            // null check.
            grd_Bestaende->setItem(zeile, 0, ort);
            grd_Bestaende->setItem(zeile, 1, new QTableWidgetItem(QString::number(charge)));
            // The cell shows German notation with three decimals, 1234.5 as "1.234,500". Booking
            // uses the unrounded number in RolleBestand, so the text is never parsed back.
            auto* menge = new QTableWidgetItem(de.toString(bestand, 'f', 3));
            menge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grd_Bestaende->setItem(zeile, 2, menge);
            grd_Bestaende->setItem(zeile, 3, new QTableWidgetItem(QString::number(nr)));
        }
        q.close();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLager_UmbuchungLagerort._Lagerbestand_Lagerort_Anzeigen()"),
                                        QStringLiteral("Problem beim Ermitteln der Bestände am Lagerort.\r\n"),
                                        QString::fromUtf8(e.what()), &e);
    }
    // the location highlighted before, or on the first load the handed-over one
    const int suchen = vorher > 0 ? vorher : (m_erstesLaden ? m_lagerortNr : -1);
    // The handed-over location counts for one load only. Handed over 5, the first load looks for
    // 5; if the user then picks 12 and presses F5, 12 is looked for. A later refresh without a
    // current row gives -1 and selects nothing.
    m_erstesLaden = false;
    for (int r = 0; suchen >= 0 && r < grd_Bestaende->rowCount(); ++r)
        if (grd_Bestaende->item(r, 0)->data(RolleLagerortNr).toInt() == suchen) {
            // Selecting the row also fires itemSelectionChanged, which puts the location into the
            // group title.
            grd_Bestaende->selectRow(r);
            break;
        }
    // With no stock listed there is no source to book from, so the whole input group is locked,
    // including the button that F6 clicks.
    gb_Dateneingabe->setEnabled(grd_Bestaende->rowCount() > 0);
}

void TFLager_UmbuchungLagerort::zeileGewaehlt()
{
    const int r = grd_Bestaende->currentRow();
    // Uses the displayed text, so a nameless location appears here with its placeholder; without a
    // current row the neutral title returns.
    gb_Dateneingabe->setTitle(r < 0 ? QStringLiteral("Dateneingabe für Umbuchung")
                                    : QStringLiteral("Dateneingabe für Umbuchung von Lagerort '")
                                          + grd_Bestaende->item(r, 0)->text() + QLatin1Char('\''));
}

// Returns true only after a completed relocation, when the dialog also ends with mrOk. Each
// refused input, declined question or failed booking returns false and leaves the dialog open for
// another try. Quantity, source and target are checked in that order, and the first problem ends
// the check.
bool TFLager_UmbuchungLagerort::btn_UmbuchenClick()
{
    const double menge = T_dataLager::Umbuchungsmenge_Lesen(ed_Menge->text());
    if (menge <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Umbuchungen mit Menge 0 sind nicht möglich.\r\nBitte korrigieren Sie Ihre "
                                           "Eingabe."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Asks for the selection and not for the current row, because a row can stay current after
    // clearSelection and would then pass as chosen.
    const QList<QTableWidgetItem*> gewaehlt = grd_Bestaende->selectedItems();
    if (gewaehlt.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie einen Quelllagerort."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    // The selected item may lie in any column, while the row's data sits on column 0 alone.
    QTableWidgetItem* quelle = grd_Bestaende->item(gewaehlt.first()->row(), 0);
    const QString quellName = quelle->data(RolleName).toString();
    const int quellNr = quelle->data(RolleLagerortNr).toInt();
    if (quellName.isEmpty() || quellNr < 0) {
        mv::vcl::messageDlg(QStringLiteral("Der gewählte Lagerort ist ungültig oder nicht vorhanden.\r\nEs wird keine "
                                           "Umbuchung durchgeführt.\r\n\r\nBitte wählen Sie gegebenenfalls einen anderen "
                                           "Quelllagerort."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        // Drops the unusable source, so a repeated click asks for a location instead of trying the
        // same row again.
        grd_Bestaende->clearSelection();
        return false;
    }
    if (cb_Ziellagerort->currentIndex() < 0 || cb_Ziellagerort->currentText().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie einen Ziellagerort."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    TUmbuchung u;
    u.TeileArt = m_teileArt;
    u.TeileNr = m_teileNr;
    u.QuellLagerortNr = quellNr;
    u.QuellLagerort = quellName;
    // This is the stock as last listed, the figure the user decided on, not a freshly read one.
    u.BestandAmLagerort = quelle->data(RolleBestand).toDouble();
    u.ChargenNummer = quelle->data(RolleCharge).toInt();
    u.ZielLagerortNr = cb_Ziellagerort->currentData().toInt();
    u.ZielLagerort = cb_Ziellagerort->currentText().trimmed();
    u.Menge = menge;
    const QString routine = QStringLiteral("TFLager_UmbuchungLagerort.btn_UmbuchenClick");
    TErgebnis<> r = m_daten->Lager()->_Umbuchen(u);
    // each question the relocation asks, answered by the user
    while (r.art() == TErgebnisBasis::Rueckfrage) {
        if (mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Confirmation, mv::vcl::mbOKCancel) != mv::vcl::mrOk)
            return false;
        // The refresh deletes the table's items, so quelle must not be used from here on. The
        // booking can still go on, because u holds copies of all values.
        if (u.Offen == TUmbuchung::BestandGeaendert)
            _Lagerbestand_Lagerort_Anzeigen();
        // The consent has to be recorded in u before the call is repeated with the same object;
        // Cancel has already left the method above, with nothing confirmed.
        u.Bestaetigen();
        r = m_daten->Lager()->_Umbuchen(u);
    }
    if (!_Ergebnis_Zeigen(r, routine))
        return false;
    // Reached only when _Ergebnis_Zeigen reports success; otherwise the input stays in place.
    setModalResult(mv::vcl::mrOk);
    return true;
}
