/*
 * Lists pallet notes with their positions and turns chosen pallets into a delivery note.
 * AdvGlowBtn_AktualisierenClick reads the notes into m_paletten and fills the upper list;
 * _PalettenPos_Laden does the same with m_positionen for the current note. Handlers that add or
 * remove rows write first and reload afterwards. A table row and the list entry of the same index
 * belong together, so lookups by row rely on both being refilled together. m_fuellen keeps the
 * filling of cells from being taken for a user's edit.
 */
#include "shipping/versandlager/fversandlager.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/dokumentenanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "shipping/daten/zeilen.h"
#include "core/schnittstellen/auftragspositionsauswahl.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "shipping/arbeitsgaenge/uebernahmezeigen.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;
using lieferschein_intern::zeilenLesen;
using namespace versandlager;

namespace {

// columns of the pallet-note list
enum { PsAuswahl, PsNummer, PsGeliefert, PsKunde, PsAnrede, PsName, PsBezeichnung, PsStrasse, PsPlzOrt, PsDatum,
       PsAnwender, PsPalette };
// columns of the positions
enum { PpAuftrag, PpPos, PpMenge, PpArtikel, PpBezeichnung, PpDatum, PpGeliefert, PpLieferschein };


// Shows a caught error with the routine's name and the exception's text. It does not rethrow, so
// the caller goes on with whatever its lists hold. Without _dataGlobal nothing is shown.
void melden(const QString& routine, const QString& text, const std::exception& e)
{
    if (_dataGlobal)
        _Fehlermeldung(routine, text + fehlerText(e), fehlerText(e), &e);
}

} // namespace

// Builds the window in code, loads the lists for the drop-downs, connects the signals and ends
// with a first refresh. The refresh has to come last: it reads the filter fields and copies
// m_kunden and m_arten into the boxes of each row.
TFVersandLager::TFVersandLager(QWidget* owner) : TFQuorForm_MV(owner), TransactionView(new mv::db::Transaction(this))
{
    setObjectName(QStringLiteral("TFVersandLager"));
    setClassName(QStringLiteral("TFVersandLager"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Versandlager"));
    TransactionView->setObjectName(QStringLiteral("TransactionView"));
    TransactionView->setParams(rcParameter());
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(
        this, QStringLiteral("Versandlager"),
        QStringLiteral("Stellen Sie hier Paletten mit Aufträgen zusammen. Die Paletten können dann in einen Lieferschein "
                       "übernommen werden. Bitte erstellen Sie neue Lieferscheine nur für Paletten mit gleichem Kunden, da "
                       "für unterschiedliche Kunden kein gemeinsamer Lieferschein erstellt werden kann."),
        40);
    v->addWidget(ip_Kopf);

    auto* filter = new QHBoxLayout;
    dtp_Von = fensterbau::datumsfeld(this, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(this, "dtp_Bis");
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    cb_Kunde = benannt(new QComboBox(this), "cb_Kunde");
    edt_PalettenNr = benannt(new QLineEdit(this), "edt_PalettenNr");
    cb_Geliefert = benannt(new QComboBox(this), "cb_Geliefert");
    cb_Geliefert->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cb_Geliefert->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    cb_Geliefert->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    // Index 2 is "Nein", so the window opens with the code N; clearing the filter picks index 0
    // instead, which is X.
    cb_Geliefert->setCurrentIndex(2);
    // The three radio buttons share one parent, so Qt lets only one be checked at a time. They
    // narrow the positions, not the pallets, and are read when _PalettenPos_Laden runs.
    rb_Teilgeliefert = benannt(new QRadioButton(QStringLiteral("Teilgeliefert"), this), "rb_Teilgeliefert");
    rb_Geliefert = benannt(new QRadioButton(QStringLiteral("Geliefert"), this), "rb_Geliefert");
    rb_Alle = benannt(new QRadioButton(QStringLiteral("Alle"), this), "rb_Alle");
    rb_Alle->setChecked(true);
    AdvGlowBtn_Aktualisieren = fensterbau::knopf(this, "AdvGlowBtn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_FilterLoeschen = fensterbau::knopf(this, "btn_FilterLoeschen", QStringLiteral("Filter löschen"));
    for (const auto& [text, w] : QList<QPair<QString, QWidget*>>{{QStringLiteral("Datum von"), dtp_Von},
                                                                 {QStringLiteral("Datum bis"), dtp_Bis},
                                                                 {QStringLiteral("Kunde"), cb_Kunde},
                                                                 {QStringLiteral("Paletten-\r\nnummer"), edt_PalettenNr},
                                                                 {QStringLiteral("Palette\r\nvollständig\r\ngeliefert"),
                                                                  cb_Geliefert}}) {
        filter->addWidget(new QLabel(text, this));
        filter->addWidget(w);
    }
    filter->addWidget(AdvGlowBtn_Aktualisieren);
    filter->addWidget(btn_FilterLoeschen);
    v->addLayout(filter);

    auto* knoepfe = new QHBoxLayout;
    btn_Neu = fensterbau::knopf(this, "btn_Neu", QStringLiteral("Neu"));
    btn_Loeschen = fensterbau::knopf(this, "btn_Loeschen", QStringLiteral("Löschen"));
    btn_AuftragHinzufuegen = fensterbau::knopf(this, "btn_AuftragHinzufuegen", QStringLiteral("Auftrag hinzufügen"));
    btn_AuftragEntfernen = fensterbau::knopf(this, "btn_AuftragEntfernen", QStringLiteral("Auftrag entfernen"));
    AdvGlowBtn_NeuerLieferschein =
        fensterbau::knopf(this, "AdvGlowBtn_NeuerLieferschein", QStringLiteral("Neuer Lieferschein"));
    btn_Drucken = fensterbau::knopf(this, "btn_Drucken", QStringLiteral("Drucken"));
    btn_Dokumente = fensterbau::knopf(this, "btn_Dokumente", QStringLiteral("Dokumente"));
    for (QPushButton* b : {btn_Neu, btn_Loeschen, btn_AuftragHinzufuegen, btn_AuftragEntfernen, AdvGlowBtn_NeuerLieferschein,
                           btn_Drucken, btn_Dokumente})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    v->addLayout(knoepfe);

    lbl_Paletten = benannt(new QLabel(QStringLiteral("Paletten"), this), "lbl_Paletten");
    v->addWidget(lbl_Paletten);
    // The 12 columns, their captions and the Ps constants must stay in step: PsAuswahl is 0 and
    // PsPalette is 11. A column put in between shifts the enum as well as the order of the values
    // written during the refresh.
    grd_Paletten = benannt(new QTableWidget(0, 12, this), "grd_Paletten");
    grd_Paletten->setHorizontalHeaderLabels(
        {QStringLiteral("Auswahl"), QStringLiteral("Nummer"), QStringLiteral("Palette\nvollständig\ngeliefert"),
         QStringLiteral("Kunde"), QStringLiteral("Anrede"), QStringLiteral("Name"), QStringLiteral("Bezeichnung"),
         QStringLiteral("Strasse"), QStringLiteral("PLZ / Ort"), QStringLiteral("Datum"), QStringLiteral("Anwender"),
         QStringLiteral("Palette")});
    grd_Paletten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Paletten->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grd_Paletten, 2);
    auto* posFilter = new QHBoxLayout;
    posFilter->addWidget(rb_Teilgeliefert);
    posFilter->addWidget(rb_Geliefert);
    posFilter->addWidget(rb_Alle);
    posFilter->addStretch();
    v->addLayout(posFilter);
    grd_Positionen = benannt(new QTableWidget(0, 8, this), "grd_Positionen");
    grd_Positionen->setHorizontalHeaderLabels(
        {QStringLiteral("Auftrags-\nnummer *"), QStringLiteral("Auftrags-\nposition"), QStringLiteral("Menge"),
         QStringLiteral("Artikelnummer *"), QStringLiteral("Artikelbezeichnung"), QStringLiteral("Datum"),
         QStringLiteral("Geliefert"), QStringLiteral("Lieferschein-\nnummer *")});
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grd_Positionen, 1);
    // the document filing of the current pallet note, shown by "Dokumente"
    pnl_Dokumente = benannt(new QWidget(this), "pnl_Dokumente");
    new QVBoxLayout(pnl_Dokumente);
    pnl_Dokumente->layout()->setContentsMargins(0, 0, 0, 0);
    pnl_Dokumente->hide();
    v->addWidget(pnl_Dokumente, 1);

    // customers and load carriers for the pallet notes' drop-downs
    try {
        // Both lists are read once, when the window is built. A refresh reuses them, so a customer
        // added later appears in the drop-downs after the window has been opened anew.
        TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
        auto k = abfrage(TransactionView, QStringLiteral("select k.KUNDENNR, k.SUCHNAME from KUNDEN k order by k.SUCHNAME"));
        k->open();
        for (; !k->eof(); k->next()) {
            bool ok = false;
            // The number is read as text and trimmed before conversion: " 1200 " gives 1200, while
            // "A12" or an empty field fails and the customer is left out of the drop-downs.
            const int nr = k->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed().toInt(&ok);
            if (ok)
                m_kunden.append({nr, k->fieldByName(QStringLiteral("SUCHNAME")).asString()});
        }
        k->close();
        auto a = abfrage(TransactionView, QStringLiteral("select pa.NUMMER, pa.BEZEICHNUNG from PALETTENART pa order by pa.NUMMER"));
        a->open();
        for (; !a->eof(); a->next())
            m_arten.append({a->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                            a->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()});
        a->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The window opens all the same. If the customers were read and the load carriers failed,
        // m_kunden is filled and m_arten holds the rows read up to the error.
        melden(QStringLiteral("TFVersandLager.FormCreate()"), QStringLiteral("Fehler beim Laden der Auswahllisten.\r\n"), e);
    }
    cb_Kunde->addItem(QString(), 0);
    for (const auto& [nr, name] : m_kunden)
        cb_Kunde->addItem(name, nr);

    connect(AdvGlowBtn_Aktualisieren, &QPushButton::clicked, this, [this] { AdvGlowBtn_AktualisierenClick(); });
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { btn_FilterLoeschenClick(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { btn_NeuClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_AuftragHinzufuegen, &QPushButton::clicked, this, [this] { btn_AuftragHinzufuegenClick(); });
    connect(btn_AuftragEntfernen, &QPushButton::clicked, this, [this] { btn_AuftragEntfernenClick(); });
    connect(AdvGlowBtn_NeuerLieferschein, &QPushButton::clicked, this, [this] { AdvGlowBtn_NeuerLieferscheinClick(); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { btn_DruckenClick(); });
    connect(btn_Dokumente, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Dokumente_Umschalten(); }); });
    connect(grd_Paletten, &QTableWidget::currentCellChanged, this, [this](int r, int, int alt, int) {
        if (r != alt)
            _PalettenPos_Laden();
    });
    connect(grd_Positionen, &QTableWidget::cellChanged, this, [this](int r, int c) { positionGeaendert(r, c); });
    connect(grd_Positionen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { titelklick(s); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { AdvGlowBtn_AktualisierenClick(); });
    AdvGlowBtn_AktualisierenClick();
}

TFVersandLager::~TFVersandLager()
{
    // Commits on TransactionView while it still exists: it was created with this window as owner,
    // and Qt deletes child objects after this body has run.
    transaktionFestschreiben(TransactionView);
}

// Refreshes on activation, then puts the cursor back to what doDeactivate stored. The pallet comes
// first because setting its row reloads m_positionen through currentCellChanged, and the search
// for the position needs that pallet's rows. If a number is no longer listed, the selection stays
// as the refresh left it.
void TFVersandLager::doActivate()
{
    TFQuorForm_MV::doActivate();
    AdvGlowBtn_AktualisierenClick();
    for (int r = 0; r < m_paletten.size(); ++r)
        if (m_paletten.at(r).value(QStringLiteral("NUMMER")).toInt() == m_merkePalette)
            grd_Paletten->setCurrentCell(r, PsNummer);
    for (int r = 0; r < m_positionen.size(); ++r)
        if (m_positionen.at(r).value(QStringLiteral("NUMMER")).toInt() == m_merkePosition)
            grd_Positionen->setCurrentCell(r, PpMenge);
}

// Stores record numbers and not rows, since a refresh can put a record in another row. 0 means
// that nothing was selected.
void TFVersandLager::doDeactivate()
{
    m_merkePalette = aktuellePalette();
    const int r = grd_Positionen->currentRow();
    m_merkePosition = r >= 0 && r < m_positionen.size() ? m_positionen.at(r).value(QStringLiteral("NUMMER")).toInt() : 0;
    TFQuorForm_MV::doDeactivate();
}

// Returns 0 for no current pallet: currentRow is -1 when nothing is selected, and the upper bound
// covers moments when table and m_paletten differ in length, as during a refresh. Callers that
// need a pallet test for a value above 0.
int TFVersandLager::aktuellePalette() const
{
    const int r = grd_Paletten->currentRow();
    return r >= 0 && r < m_paletten.size() ? m_paletten.at(r).value(QStringLiteral("NUMMER")).toInt() : 0;
}

// Collects the ticked pallet notes in list order; the tick is independent of the current row,
// which aktuellePalette uses. Ticks exist in the table alone, so a refresh, which builds new
// unchecked items, drops them.
QList<int> TFVersandLager::Markiert() const
{
    QList<int> l;
    for (int r = 0; r < grd_Paletten->rowCount() && r < m_paletten.size(); ++r)
        if (grd_Paletten->item(r, PsAuswahl) && grd_Paletten->item(r, PsAuswahl)->checkState() == Qt::Checked)
            l << m_paletten.at(r).value(QStringLiteral("NUMMER")).toInt();
    return l;
}

// Deleting, printing and making a delivery note need a pallet, so these buttons depend on whether
// the list has rows. Must run after m_paletten has been refilled.
void TFVersandLager::knoepfeSetzen()
{
    const bool da = !m_paletten.isEmpty();
    btn_Loeschen->setEnabled(da);
    btn_Drucken->setEnabled(da);
    AdvGlowBtn_NeuerLieferschein->setEnabled(da);
}

// Rebuilds the pallet list in three stages: the delivered state of the notes is checked, the rows
// are read with the filter, then the table is filled and the former selection restored. The check
// comes first because the list shows that state and the filter asks for it.
void TFVersandLager::AdvGlowBtn_AktualisierenClick()
{
    const int merken = aktuellePalette();
    m_fuellen = true;
    grd_Paletten->setRowCount(0);
    m_paletten.clear();
    try {
        // the delivered state of every pallet note first
        QList<int> alle;
        {
            // The inner block ends this transaction once the numbers are collected. The service is
            // then called for each note with no query of this window still open on
            // TransactionView.
            TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
            auto q = abfrage(TransactionView, QStringLiteral("select P.NUMMER from PALETTENSCHEIN P where P.NUMMER <> 0"));
            q->open();
            for (; !q->eof(); q->next())
                alle << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            q->close();
            ta.festschreiben();
        }
        for (int nr : alle)
            _Ergebnis_Zeigen(_DataLieferscheinKunde()->_Palette_Geliefert_Pruefen(nr),
                             QStringLiteral("TFVersandLager._Palette_Geliefert_Pruefen()"));
        TFilter f;
        f.Von = fensterbau::datum(dtp_Von);
        f.Bis = fensterbau::datum(dtp_Bis);
        f.Kunde = cb_Kunde->currentData().toInt();
        f.Nummer = edt_PalettenNr->text();
        f.Geliefert = cb_Geliefert->currentData().toString();
        TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
        // If reading throws, m_paletten stays empty from the clear above, and the loops below have
        // nothing to do.
        m_paletten = zeilenLesen(TransactionView, _Paletten(f));
        ta.festschreiben();
        lbl_Paletten->setText(QStringLiteral("Paletten [Anzahl: ") + QString::number(m_paletten.size())
                              + QStringLiteral("]"));
    } catch (const std::exception& e) {
        lbl_Paletten->setText(QStringLiteral("Paletten"));
        melden(QStringLiteral("TFVersandLager.AdvGlowBtn_AktualisierenClick()"),
               QStringLiteral("Fehler beim Ausführen der Abfrage (Paletten ermitteln).\r\n"), e);
    }
    for (int r = 0; r < m_paletten.size(); ++r) {
        const QVariantMap& p = m_paletten.at(r);
        grd_Paletten->insertRow(r);
        auto* marke = new QTableWidgetItem();
        marke->setFlags((marke->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        marke->setCheckState(Qt::Unchecked);
        grd_Paletten->setItem(r, PsAuswahl, marke);
        // The ten values go into columns 1 to 10, one to the right of their index: GELIEFERT has
        // index 1 and lands in PsGeliefert, which is 2. The empty string at index 2 holds the
        // place of PsKunde, where the drop-down goes. The order must follow the enum.
        const QStringList werte{p.value(QStringLiteral("NUMMER")).toString(),
                                p.value(QStringLiteral("GELIEFERT")).toString(),
                                QString(),
                                p.value(QStringLiteral("ANREDE")).toString(),
                                p.value(QStringLiteral("NAME")).toString(),
                                p.value(QStringLiteral("BEZEICHNUNG")).toString(),
                                p.value(QStringLiteral("STRASSE")).toString(),
                                p.value(QStringLiteral("PLZ_ORT")).toString(),
                                p.value(QStringLiteral("DATUM")).toDateTime().toString(QStringLiteral("dd.MM.yyyy")),
                                p.value(QStringLiteral("BENUTZER")).toString()};
        for (int c = 0; c < werte.size(); ++c)
            grd_Paletten->setItem(r, c + 1, new QTableWidgetItem(werte.at(c)));
        grd_Paletten->setItem(r, PsPalette, new QTableWidgetItem());
        // customer and load carrier are chosen in the list
        const int nummer = p.value(QStringLiteral("NUMMER")).toInt();
        auto* kunde = new QComboBox(grd_Paletten);
        kunde->setObjectName(QStringLiteral("cb_PalettenKunde"));
        kunde->addItem(QString(), 0);
        for (const auto& [nr, name] : m_kunden)
            kunde->addItem(name, nr);
        // findData gives -1 for a customer that is not in m_kunden; qMax turns this into 0, the
        // blank entry. The stored number is left alone until the user picks something.
        kunde->setCurrentIndex(qMax(0, kunde->findData(p.value(QStringLiteral("KUNDENNUMMER")).toInt())));
        // activated fires on a choice by the user and not on setCurrentIndex, so filling the row
        // writes nothing. nummer is captured by value, which ties the handler to the note and not
        // to a row or to the m_paletten entry that the next refresh replaces.
        connect(kunde, &QComboBox::activated, this, [this, nummer, kunde](int) {
            mv::vcl::guarded([&] { _Kunde_Setzen(TransactionView, nummer, kunde->currentData().toInt()); });
        });
        grd_Paletten->setCellWidget(r, PsKunde, kunde);
        auto* art = new QComboBox(grd_Paletten);
        art->setObjectName(QStringLiteral("cb_PalettenArt"));
        art->addItem(QString(), 0);
        for (const auto& [nr, name] : m_arten)
            art->addItem(name, nr);
        art->setCurrentIndex(qMax(0, art->findData(p.value(QStringLiteral("PALETTENNR")).toInt())));
        connect(art, &QComboBox::activated, this, [this, nummer, art](int) {
            mv::vcl::guarded([&] { _Palettenart_Setzen(TransactionView, nummer, art->currentData().toInt()); });
        });
        grd_Paletten->setCellWidget(r, PsPalette, art);
    }
    m_fuellen = false;
    // Falls back to the first row when the former pallet is gone or nothing was selected. With
    // notes 7, 9 and 12 in the list and 9 remembered, zeile ends as 1; -1 marks an empty list.
    int zeile = m_paletten.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_paletten.size(); ++r)
        if (m_paletten.at(r).value(QStringLiteral("NUMMER")).toInt() == merken)
            zeile = r;
    if (zeile >= 0)
        grd_Paletten->setCurrentCell(zeile, PsNummer);
    // Called directly so that the positions are also reloaded when setCurrentCell does not run, as
    // with an empty list.
    _PalettenPos_Laden();
    knoepfeSetzen();
}

// Resets the fields alone; the lists keep their rows until the next refresh.
void TFVersandLager::btn_FilterLoeschenClick()
{
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    cb_Kunde->setCurrentIndex(0);
    edt_PalettenNr->clear();
    cb_Geliefert->setCurrentIndex(0);
    rb_Alle->setChecked(true);
}

// Reloads the positions of the current pallet with the checked radio button as filter; with no
// current pallet the list is just emptied. It also passes the pallet on to an open document
// filing, so both follow the selection together.
void TFVersandLager::_PalettenPos_Laden()
{
    _Dokumente_Einstellen();
    // While set, positionGeaendert ignores the cellChanged signals that setItem raises below;
    // without it the filling would write quantities back and start another load.
    m_fuellen = true;
    grd_Positionen->setRowCount(0);
    m_positionen.clear();
    const int palette = aktuellePalette();
    if (palette > 0) {
        const Positionsfilter filter = rb_Geliefert->isChecked()       ? Positionsfilter::Geliefert
                                       : rb_Teilgeliefert->isChecked() ? Positionsfilter::Teilgeliefert
                                                                       : Positionsfilter::Alle;
        try {
            TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
            m_positionen = zeilenLesen(TransactionView, _Positionen(palette, filter));
            ta.festschreiben();
        } catch (const std::exception& e) {
            melden(QStringLiteral("TFVersandLager._PalettenPos_Laden()"),
                   QStringLiteral("Fehler beim Lesen der Palettenpositionen.\r\n"), e);
        }
    }
    for (int r = 0; r < m_positionen.size(); ++r) {
        const QVariantMap& p = m_positionen.at(r);
        grd_Positionen->insertRow(r);
        // The eight values stand in the order of the Pp constants, here without an offset: MENGE
        // at index 2 is PpMenge, the one column left editable.
        const QStringList werte{p.value(QStringLiteral("AUFTRAGNUMMER")).toString(),
                                p.value(QStringLiteral("AUFTRAGPOS")).toString(),
                                p.value(QStringLiteral("MENGE")).toString(),
                                p.value(QStringLiteral("ARTIKELNR")).toString(),
                                p.value(QStringLiteral("ARTIKELBEZ")).toString(),
                                p.value(QStringLiteral("DATUM")).toDateTime().toString(QStringLiteral("dd.MM.yyyy")),
                                p.value(QStringLiteral("GELIEFERT")).toString(),
                                p.value(QStringLiteral("LIEFERSCHEINNR")).toString()};
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte.at(c));
            // the quantity is edited in the list
            if (c != PpMenge)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grd_Positionen->setItem(r, c, item);
        }
    }
    // Reached after a read error too, because the exception is caught above; left set, the flag
    // would make positionGeaendert drop the user's later edits.
    m_fuellen = false;
}

// Writes an edited quantity and reloads the positions. Text that is no whole number, such as
// "2,5", is not written, and the reload puts the stored quantity back in the cell. The reload also
// follows a failed write, so the list shows what the database holds.
void TFVersandLager::positionGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || Spalte != PpMenge || Zeile < 0 || Zeile >= m_positionen.size())
        return;
    bool ok = false;
    const int menge = grd_Positionen->item(Zeile, Spalte)->text().trimmed().toInt(&ok);
    if (ok) {
        mv::vcl::guarded([&] {
            _Position_Menge_Setzen(TransactionView, m_positionen.at(Zeile).value(QStringLiteral("NUMMER")).toInt(), menge);
        });
    }
    _PalettenPos_Laden();
}

// Creates the note, reloads so that it gets a row, then moves to its customer column. If creation
// fails, nummer stays 0; then, or when the filter hides the new note, the selection stays as the
// refresh left it.
void TFVersandLager::btn_NeuClick()
{
    int nummer = 0;
    mv::vcl::guarded([&] { nummer = _Palettenschein_Neu(TransactionView, Anmeldename); });
    AdvGlowBtn_AktualisierenClick();
    for (int r = 0; r < m_paletten.size(); ++r)
        if (m_paletten.at(r).value(QStringLiteral("NUMMER")).toInt() == nummer)
            grd_Paletten->setCurrentCell(r, PsKunde);
}

// Takes the number before the dialog opens, so question and deletion refer to the same note. The
// list is reloaded only if guarded returns true; otherwise it stays as it is.
void TFVersandLager::btn_LoeschenClick()
{
    const int palette = aktuellePalette();
    if (palette <= 0)
        return;
    if (mv::vcl::messageDlg(_Palettenschein_Loeschen_Frage(palette), mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (mv::vcl::guarded([&] { _Palettenschein_Loeschen(TransactionView, palette); }))
        AdvGlowBtn_AktualisierenClick();
}

void TFVersandLager::btn_AuftragHinzufuegenClick()
{
    const QList<int> markiert = Markiert();
    if (markiert.size() == 1) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie eine Palette aus."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (markiert.size() > 1) {
        for (int r = 0; r < grd_Paletten->rowCount(); ++r)
            grd_Paletten->item(r, PsAuswahl)->setCheckState(Qt::Unchecked);
        mv::vcl::messageDlg(QStringLiteral("Bitte nur eine Palette auswählen, um Positionen hinzuzufügen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const int palette = aktuellePalette();
    if (palette <= 0)
        return;
    const int kunde = m_paletten.at(grd_Paletten->currentRow()).value(QStringLiteral("KUNDENNUMMER")).toInt();
    // the picker preset with the pallet's customer
    const std::optional<QList<QVariantMap>> zeilen = Schnittstelle<IAuftragspositionsauswahl>().Offene_Positionen_Waehlen(
        this, 0, kunde > 0 ? QString::number(kunde) : QString(), std::nullopt);
    // A picker result without a value becomes an empty list. Each row has its own guarded call, so
    // an error with one position does not keep the following ones from being added.
    for (const QVariantMap& m : zeilen.value_or(QList<QVariantMap>())) {
        mv::vcl::guarded([&] {
            // an order with another delivery address is told as a note and skipped
            _Hinweis_Zeigen(_Position_Hinzufuegen(TransactionView, palette, m.value(QStringLiteral("AUFTRAGNR")).toInt(),
                                                  m.value(QStringLiteral("AUFPOS")).toInt(), Anmeldename));
        });
    }
    AdvGlowBtn_AktualisierenClick();
}

// The question names the order number for the user, while the removal goes by the position's own
// NUMMER, as one order can have several positions on a pallet.
void TFVersandLager::btn_AuftragEntfernenClick()
{
    const int r = grd_Positionen->currentRow();
    if (r < 0 || r >= m_positionen.size())
        return;
    if (mv::vcl::messageDlg(_Position_Entfernen_Frage(m_positionen.at(r).value(QStringLiteral("AUFTRAGNUMMER")).toInt()),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (mv::vcl::guarded(
            [&] { _Position_Entfernen(TransactionView, m_positionen.at(r).value(QStringLiteral("NUMMER")).toInt()); }))
        _PalettenPos_Laden();
}

// Makes one delivery note from the ticked pallets, or from the current one when none is ticked,
// and returns its number; 0 means no pallet or a failed call. Ticks win: with 4 and 6 ticked and 9
// current, the note is built from 4 and 6.
int TFVersandLager::AdvGlowBtn_NeuerLieferscheinClick()
{
    QList<int> paletten = Markiert();
    if (paletten.isEmpty() && aktuellePalette() > 0)
        paletten << aktuellePalette();
    if (paletten.isEmpty())
        return 0;
    const QString routine = QStringLiteral("TFVersandLager.AdvGlowBtn_NeuerLieferscheinClick()");
    T_dataLieferscheinKunde* dienst = _DataLieferscheinKunde();
    const TErgebnis<T_Palettenlieferschein> r = _Mit_Rueckfrage(
        [&](bool ja) { return dienst->_Lieferschein_Aus_Palettenscheinen(paletten, ja); }, routine);
    if (!_Ergebnis_Zeigen(r, routine))
        return 0;
    const int ls = r->LieferscheinNr;
    // what each pallet's take-over told, its question asked now (no
    // transaction is open) and the pallet taken on after a "Ja"
    int nachgeholt = 0;
    for (int i = 0; i < r->Uebernahmen.size(); ++i) {
        const T_Palettenuebernahme& u = r->Uebernahmen.at(i);
        // Counts only what comes on top of the first run: if that took 3 positions and this call
        // returns 5, nachgeholt grows by 2. Index i must mean the same pallet in Uebernahmen and
        // Palettenscheine.
        nachgeholt += _Palettenuebernahme_Im_Fenster(dienst, ls, r->Palettenscheine.at(i), u, routine, routine)
                      - u.Uebernahme.Anzahl;
    }
    _Ergebnis_Zeigen(r->Kopf, routine);
    // positions taken after a question: the head's weight and invoiced flag follow
    if (nachgeholt > 0)
        _Ergebnis_Zeigen(dienst->_Kopf_Aktualisieren(ls), routine);
    // the delivered states changed: the list shows them at once
    AdvGlowBtn_AktualisierenClick();
    _Lieferschein_Oeffnen(ls);
    return ls;
}

// A click on a header opens the record behind the current row, for the three columns whose
// captions carry a *; the others do nothing. An empty or zero delivery-note number opens nothing,
// since toInt gives 0 for both.
void TFVersandLager::titelklick(int Spalte)
{
    const int r = grd_Positionen->currentRow();
    if (r < 0 || r >= m_positionen.size())
        return;
    const QVariantMap& p = m_positionen.at(r);
    mv::vcl::WaitCursor warten;
    if (Spalte == PpAuftrag)
        _Auftrag_Oeffnen(p.value(QStringLiteral("AUFTRAGNUMMER")).toInt());
    else if (Spalte == PpArtikel)
        _Artikel_Oeffnen(p.value(QStringLiteral("ARTIKELNR")).toString(), -1, -1);
    else if (Spalte == PpLieferschein && p.value(QStringLiteral("LIEFERSCHEINNR")).toInt() > 0)
        _Lieferschein_Oeffnen(p.value(QStringLiteral("LIEFERSCHEINNR")).toInt());
}

void TFVersandLager::btn_DruckenClick()
{
    if (aktuellePalette() <= 0)
        return;
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->SetReports({QStringLiteral("Versandlagerschein;1")});
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            // The dialog is set up at the first print and reused, so the pallet is looked up when
            // a report is prepared. A number captured at setup, say 5, would still be printed once
            // note 8 is current.
            projekt.setParameter(QStringLiteral("PalettenNr"), QString::number(aktuellePalette()));
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFVersandLager"), QString::number(aktuellePalette()));
    RavePrintDialog->Print();
}

// m_dokumente is the switch: set means open. It must become null after free, since
// _Dokumente_Einstellen uses the pointer each time the positions are loaded.
void TFVersandLager::_Dokumente_Umschalten()
{
    // a second click closes the filing again
    if (m_dokumente) {
        m_dokumente->free();
        m_dokumente = nullptr;
        pnl_Dokumente->hide();
        return;
    }
    const QString klasse = QStringLiteral("TFDokumentenArchiv");
    // If this check or the creation below fails, the panel stays hidden and m_dokumente null, so
    // the next click tries again.
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    m_dokumente = Formularregister().erzeugen(klasse, this);
    if (!m_dokumente)
        return;
    m_dokumente->setObjectName(QStringLiteral("DOKU_") + objectName());
    // Turns the filing into a plain child of the panel instead of a window of its own. Qt hides a
    // widget when its parent or flags change, so show has to follow both.
    m_dokumente->setParent(pnl_Dokumente);
    m_dokumente->setWindowFlags(Qt::Widget);
    pnl_Dokumente->layout()->addWidget(m_dokumente);
    m_dokumente->show();
    pnl_Dokumente->show();
    _Dokumente_Einstellen();
}

// Hands the filing the current note's number, or an empty text when no note is current. It does
// nothing while the filing is closed, so _PalettenPos_Laden can call it on each load; a window
// without the IDokumentenablage interface is left alone.
void TFVersandLager::_Dokumente_Einstellen()
{
    if (!m_dokumente)
        return;
    // the filing follows the current pallet note
    const QString nr = aktuellePalette() > 0 ? QString::number(aktuellePalette()) : QString();
    if (IDokumentenablage* ablage = _Als_Dokumentenablage(m_dokumente))
        ablage->_Satz_Zeigen({nr});
}
