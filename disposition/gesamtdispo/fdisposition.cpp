// The overall disposition window of a customer order.
#include "disposition/gesamtdispo/fdisposition.h"

#include <QCoreApplication>
#include <functional>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/zeiterfassung.h"
#include "core/services/rtfhilfen.h"
#include "disposition/daten/intern.h"
#include "disposition/daten/teileartbild.h"
#include "disposition/dispoauftrag/dispoauftragdienst.h"
#include "disposition/gesamtdispo/dialoge.h"
#include "disposition/gesamtdispo/spaltenlayout.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "platform/text/format.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace mv::vcl;

namespace {

// The TeileID of a tree row is kept under this role in column 0. zeileZeigen writes it; item(),
// Aktuelle_TeileID() and Markierte() read it back. The picture index lies under Qt::UserRole + 2
// of the same column, so the two roles must stay different.
constexpr int kTeileRolle = Qt::UserRole + 1;

// the columns of the tree
enum Spalte {
    // The order is the column order of the tree and must match the header labels set in the
    // constructor. Counting starts at 0, so sStruktur is 0, sDisponiert is 9 and sAnfTermin is 11;
    // sAnzahl, the last entry, comes out as 12 and serves as the column count and loop limit. A
    // new column goes before sAnzahl and needs its label at the same place.
    sStruktur, sPos, sTeileart, sBezeichnung, sBedarf, sReserviert, sZugeteilt, sFertigung, sTermin, sDisponiert,
    sAnfMenge, sAnfTermin, sAnzahl
};

// Zero becomes an empty cell, so that the tree shows just the quantities that exist. The stock
// figures of the detail box use a formatter of their own, which does print 0.00.
QString menge(double x) { return x == 0 ? QString() : mv::text::formatFloat(QStringLiteral("0.00"), x); }
// An invalid date gives an empty text, so callers can pass an unset date without checking it
// first.
QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

const QString kNichtsSelektiert = QStringLiteral("Es ist nichts selektiert.");

// A label does not paint its background by itself; without autoFillBackground the Window colour
// set in the palette would have no visible effect.
void faerben(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// Shows whether there is more beyond the part's date. With 10 reserved up to the date and 25 in
// total, groesser is true and the label shows the 25 in red; with 10 and 10 it falls back to the
// dots and the normal colour.
void rotOderPunkte(QLabel* l, bool groesser, double gesamt)
{
    if (groesser) {
        l->setText(mv::text::formatFloat(QStringLiteral("0.00"), gesamt));
        l->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    } else {
        l->setText(QStringLiteral("..."));
        // The style must be cleared here, because the same label is reused for the next part and
        // would otherwise stay red.
        l->setStyleSheet(QString());
    }
}

} // namespace

// Builds the widgets, menus and connections but loads no data. The key passed to the window is
// turned into order and position here; the first load is started by doShow.
TFDisposition::TFDisposition(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDisposition"));
    setClassName(QStringLiteral("TFDisposition"));
    setFormStyle(FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1200, 760);
    m_dienst = new TGesamtDispoDienst(this);

    // the key: the order and the position (none: all of them)
    const TFormularSchluessel schluessel = _Formularschluessel(this);
    bool ok = false;
    // A key that is missing or not a number counts as 0. For the order, 0 makes doShow warn and
    // close the window; for the position, 0 is the normal value when the whole order is wanted.
    // The keys "4711" and "" therefore give order 4711 with all of its positions.
    m_auftragNr = schluessel.Schluessel.trimmed().toInt(&ok);
    if (!ok)
        m_auftragNr = 0;
    m_aufPos = schluessel.Schluessel_2.trimmed().toInt(&ok);
    if (!ok)
        m_aufPos = 0;
    setCaption(QStringLiteral("Disposition über Auftragspositionen [Auftrag ") + schluessel.Schluessel
               + QStringLiteral("]"));

    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Auftrag"), this));
    edAuftragNr = benannt(new QLineEdit(this), "edAuftragNr");
    kopf->addWidget(edAuftragNr);
    kopf->addWidget(new QLabel(QStringLiteral("Pos."), this));
    edAuftragPos = benannt(new QLineEdit(this), "edAuftragPos");
    kopf->addWidget(edAuftragPos);
    btn_Liste_Auftraege = fensterbau::knopf(this, QStringLiteral("btn_Liste_Auftraege"), QStringLiteral("Liste F8"));
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Disponieren_Alle =
        fensterbau::knopf(this, QStringLiteral("btn_Disponieren_Alle"), QStringLiteral("Alle disponieren"));
    Btn_Terminierung = fensterbau::knopf(this, QStringLiteral("Btn_Terminierung"), QStringLiteral("Terminierung"));
    btn_Gesamtarbeitsplan =
        fensterbau::knopf(this, QStringLiteral("btn_Gesamtarbeitsplan"),
                          QStringLiteral("Gesamtarbeitsplan erstellen/ändern"));
    btn_Ende = fensterbau::knopf(this, QStringLiteral("btn_Ende"), QStringLiteral("Ende"));
    btn_Ende->setToolTip(QStringLiteral("Disposition beenden"));
    for (QPushButton* b : {btn_Liste_Auftraege, btn_Aktualisieren, btn_Disponieren_Alle, Btn_Terminierung,
                           btn_Gesamtarbeitsplan, btn_Ende})
        kopf->addWidget(b);
    lbl_AuftragTyp = benannt(new QLabel(this), "lbl_AuftragTyp");
    kopf->addWidget(lbl_AuftragTyp, 1);
    v->addLayout(kopf);

    auto* split = benannt(new QSplitter(Qt::Horizontal, this), "Splitter1");
    v->addWidget(split, 1);
    // The splitter takes its children in the order they are created: the tree, then mitte, then
    // rechts. The indexes of the stretch factors further down depend on that order.
    grdTeile = benannt(new QTreeWidget(split), "grdTeile");
    grdTeile->setColumnCount(sAnzahl);
    grdTeile->setHeaderLabels({QStringLiteral("Struktur / Teile-Nr"), QStringLiteral("Pos."), QStringLiteral("Teileart"),
                               QStringLiteral("Bezeichnung"), QStringLiteral("Bedarf"), QStringLiteral("reserviert"),
                               QStringLiteral("zugeteilt"), QStringLiteral("fertigen /\nbestellen"),
                               QStringLiteral("Termin"), QStringLiteral("disponiert\n*"), QStringLiteral("Menge"),
                               QStringLiteral("Termin")});
    // The part type is still written to the hidden column; the user sees it through the picture
    // and colour of the structure column.
    grdTeile->setColumnHidden(sTeileart, true);
    grdTeile->setAlternatingRowColors(true);
    grdTeile->setContextMenuPolicy(Qt::CustomContextMenu);
    // A header view emits sectionClicked only when its sections are clickable. The handler below
    // that toggles the disposed flag and opens the part needs this.
    grdTeile->header()->setSectionsClickable(true);

    // three columns beside each other: the tree, the figures of the part
    // with its actions, and its work plan over its booked times, so that on
    // a notebook's screen the window fits without scrolling and both lists
    // keep room for their rows
    auto* mitte = new QWidget(split);
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    auto* rechts = new QWidget(split);
    auto* rv = new QVBoxLayout(rechts);
    rv->setContentsMargins(0, 0, 0, 0);
    // Extra width is shared 2 to 3 between the tree and the work plan side, while the middle
    // column with factor 0 keeps its size. Of 500 additional pixels about 200 go to the tree and
    // 300 to the right.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 0);
    split->setStretchFactor(2, 3);
    auto* detail = benannt(new QGroupBox(QStringLiteral("Detail"), mitte), "pnl_Detail");
    auto* f = new QFormLayout(detail);
    lblDetail = benannt(new QLabel(detail), "lblDetail");
    lblTeileID = benannt(new QLabel(detail), "lblTeileID");
    lblTermin = benannt(new QLabel(detail), "lblTermin");
    f->addRow(lblDetail, lblTeileID);
    f->addRow(lblTermin);
    // the figures with a window behind them carry a button as their title
    auto feld = [&](const char* name, const QString& titel, QLabel* gesamt, const char* knopf = nullptr,
                    std::function<void(const TDispoBaumZeile&)> oeffnen = {}) {
        auto* e = benannt(new QLineEdit(detail), name);
        e->setReadOnly(true);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(e);
        if (gesamt)
            zeile->addWidget(gesamt);
        if (knopf) {
            auto* b = fensterbau::knopf(detail, QLatin1String(knopf), titel);
            // oeffnen is captured by value, because the parameter of feld is gone by the time the
            // button is clicked. The row is looked up at the click, so the button acts on the part
            // that is current then, and does nothing when no part is current.
            connect(b, &QPushButton::clicked, this, [this, oeffnen] {
                if (const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID()))
                    oeffnen(*z);
            });
            f->addRow(b, zeile);
        } else {
            f->addRow(titel, zeile);
        }
        return e;
    };
    // Maps the part type to the stock type: M stays M, and whatever else occurs, such as K or E,
    // becomes A.
    auto lagerart = [](const TDispoBaumZeile& z) {
        return z.TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    };
    auto gesamtLabel = [&](const char* name) {
        auto* l = benannt(new QLabel(QStringLiteral("..."), detail), name);
        return l;
    };
    // The total labels have to exist before the calls of feld below, which receive the pointers
    // and put them beside the fields.
    lblReservierungenGesamt = gesamtLabel("lblReservierungenGesamt");
    lblBestellbestandGesamt = gesamtLabel("lblBestellbestandGesamt");
    lblFertigungsbestandGesamt = gesamtLabel("lblFertigungsbestandGesamt");
    lblBedarfslisteGesamt = gesamtLabel("lblBedarfslisteGesamt");
    edLagerBestand = feld("edLagerBestand", QStringLiteral("Lagerbestand"), nullptr, "aLagerbestand",
                          [lagerart](const TDispoBaumZeile& z) { _Lager_Oeffnen(z.TeileNr, lagerart(z)); });
    edMindestBestand = feld("edMindestBestand", QStringLiteral("- Min.-Bestand"), nullptr);
    edReservierBestand =
        feld("edReservierBestand", QStringLiteral("- Reservierungen"), lblReservierungenGesamt, "aReservierungen",
             [](const TDispoBaumZeile& z) {
                 _Reservierungen_Oeffnen(QStringLiteral("Termin"), z.TeileArt == QLatin1String("M") ? 2 : 1, -1,
                                         z.TeileNr, 0, 0);
             });
    edFreibestand = feld("edFreibestand", QStringLiteral("= Freier Bestand"), nullptr);
    edBestellbestand = feld("edBestellbestand", QStringLiteral("+ Bestellungen"), lblBestellbestandGesamt,
                            "aBestellungen", [](const TDispoBaumZeile& z) { _Bestelluebersicht_Oeffnen(z.TeileNr); });
    edFertigungsBestand =
        feld("edFertigungsBestand", QStringLiteral("+ Aufträge"), lblFertigungsbestandGesamt, "aAuftraege",
             [](const TDispoBaumZeile& z) { _Kundenauftraege_In_Fertigung_Oeffnen(z.TeileNr); });
    edBedarfsliste = feld("edBedarfsliste", QStringLiteral("+ Bedarfsliste"), lblBedarfslisteGesamt, "aBedarfsliste",
                          [](const TDispoBaumZeile& z) { _Anforderungen_Oeffnen(z.TeileNr, 0); });
    edVerfuegbar = feld("edVerfuegbar", QStringLiteral("= Verfügbar"), nullptr);
    ml->addWidget(detail);

    auto* aktion = benannt(new QGroupBox(QStringLiteral("Aktion"), mitte), "pnl_Aktion");
    auto* av = new QHBoxLayout(aktion);
    btn_In_Bedarfsliste = fensterbau::knopf(aktion, QStringLiteral("btn_In_Bedarfsliste"),
                                            QStringLiteral("Selektierte\r\nTeile/Mat. in\r\nBedarfsliste\r\nstellen"));
    btn_Disponiert_Setzen = fensterbau::knopf(aktion, QStringLiteral("btn_Disponiert_Setzen"),
                                              QStringLiteral("Selektierte\r\nTeile/Mat.\r\ndisponiert\r\nsetzen"));
    av->addWidget(btn_In_Bedarfsliste);
    av->addWidget(btn_Disponiert_Setzen);
    lbTeil_ist_in_Bedarfsliste = benannt(new QLabel(aktion), "lbTeil_ist_in_Bedarfsliste");
    av->addWidget(lbTeil_ist_in_Bedarfsliste);
    ml->addWidget(aktion);
    ml->addStretch(1);

    auto* ap = benannt(new QGroupBox(QStringLiteral("Arbeitsplan"), rechts), "pnl_Arbeitsplan");
    auto* apv = new QVBoxLayout(ap);
    auto* apk = new QHBoxLayout;
    btn_Arbeitsplan_aktualisieren =
        fensterbau::knopf(ap, QStringLiteral("btn_Arbeitsplan_aktualisieren"), QStringLiteral("Aktualisieren"));
    Btn_Arbeitsplan_neu_holen =
        fensterbau::knopf(ap, QStringLiteral("Btn_Arbeitsplan_neu_holen"), QStringLiteral("Neu erzeugen"));
    Btn_Arbeitsplan_neu_holen->setToolTip(QStringLiteral("Gesamten Arbeitsplan neu erzeugen."));
    Btn_DeleteAG = fensterbau::knopf(ap, QStringLiteral("Btn_DeleteAG"), QStringLiteral("Löschen"));
    Btn_DeleteAG->setToolTip(QStringLiteral("Arbeitsgang löschen"));
    Btn_DeleteAG->setEnabled(false);
    Btn_AddAG = fensterbau::knopf(ap, QStringLiteral("Btn_AddAG"), QStringLiteral("Hinzufügen"));
    Btn_AddAG->setToolTip(QStringLiteral("Neuen Arbeitsgang hinzufügen"));
    Btn_AddAG->setEnabled(false);
    lbArbeitsgangNr = benannt(new QLabel(QStringLiteral("---"), ap), "lbArbeitsgangNr");
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Arbeitsplan_aktualisieren, Btn_Arbeitsplan_neu_holen,
                                                      Btn_DeleteAG, Btn_AddAG})
        apk->addWidget(w);
    apk->addWidget(new QLabel(QStringLiteral("Arbeitsgang-Nr."), ap));
    apk->addWidget(lbArbeitsgangNr, 1);
    apv->addLayout(apk);
    grdArbeitsplan = benannt(new QTableWidget(0, 10, ap), "grdArbeitsplan");
    grdArbeitsplan->setHorizontalHeaderLabels(
        {QStringLiteral("Pos"), QStringLiteral("Kosten-\nstelle *"), QStringLiteral("Arbeitsgang"),
         QStringLiteral("Rüsten"), QStringLiteral("Fertigen"), QStringLiteral("Starten"), QStringLiteral("Ende"),
         QStringLiteral("Programm /\nWerkzeug"), QStringLiteral("Tops-\nauftrag *"), QStringLiteral("Erledigt *")});
    grdArbeitsplan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdArbeitsplan->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdArbeitsplan->setSelectionMode(QAbstractItemView::SingleSelection);
    grdArbeitsplan->setContextMenuPolicy(Qt::CustomContextMenu);
    apv->addWidget(grdArbeitsplan, 1);
    rv->addWidget(ap, 1);
    auto* zp = benannt(new QGroupBox(QStringLiteral("Ist-Zeiten (Gebuchte Zeiten)"), rechts), "pnl_Zeiten");
    auto* zv = new QVBoxLayout(zp);
    grdZeiten = benannt(new QTableWidget(0, 7, zp), "grdZeiten");
    grdZeiten->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Kosten-\nstelle"),
                                          QStringLiteral("Name"), QStringLiteral("Rüst\nzeit"),
                                          QStringLiteral("Fert.\nZeit"), QStringLiteral("Menge"),
                                          QStringLiteral("erl.")});
    grdZeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdZeiten->setContextMenuPolicy(Qt::CustomContextMenu);
    zv->addWidget(grdZeiten);
    rv->addWidget(zp, 1);
    // both lists shrink with the window, but keep the head and three rows
    for (QTableWidget* t : {grdArbeitsplan, grdZeiten})
        t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + 3 * t->verticalHeader()->defaultSectionSize()
                            + 2 * t->frameWidth());

    auto* fort = benannt(new QGroupBox(QStringLiteral("Auftragspos. / Teilestruktur"), this), "pnl_Fortschritt");
    auto* fl = new QHBoxLayout(fort);
    ProgressBar1 = benannt(new QProgressBar(fort), "ProgressBar1");
    lbAnzahl_disponiert = benannt(new QLabel(fort), "lbAnzahl_disponiert");
    pb_Anzahl_disponiert = benannt(new QProgressBar(fort), "pb_Anzahl_disponiert");
    lbStarttermin = benannt(new QLabel(QStringLiteral("Frühester AG:"), fort), "lbStarttermin");
    fl->addWidget(ProgressBar1);
    fl->addWidget(lbAnzahl_disponiert);
    fl->addWidget(pb_Anzahl_disponiert);
    fl->addWidget(lbStarttermin);
    v->addWidget(fort);

    // The menus must be built before the window is used: the handlers connected below open them
    // and look up one of their actions by name.
    popupBauen();

    connect(btn_Aktualisieren, &QPushButton::clicked, this, &TFDisposition::aAktualisierenExecute);
    connect(btn_Disponieren_Alle, &QPushButton::clicked, this, &TFDisposition::aDisponieren_AlleExecute);
    connect(btn_Ende, &QPushButton::clicked, this, [this] { close(); });
    connect(edAuftragNr, &QLineEdit::returnPressed, this, &TFDisposition::aAktualisierenExecute);
    connect(edAuftragPos, &QLineEdit::returnPressed, this, &TFDisposition::aAktualisierenExecute);
    connect(btn_In_Bedarfsliste, &QPushButton::clicked, this, &TFDisposition::Selektierte_In_Bedarfsliste);
    connect(btn_Disponiert_Setzen, &QPushButton::clicked, this, &TFDisposition::Selektierte_Disponiert_Setzen);
    // While baumFuellen clears and refills the tree the current item changes on its own. m_fuellt
    // suppresses these changes, since the detail would otherwise be read for half-built rows.
    connect(grdTeile, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_fuellt)
            grdTeileChange();
    });
    connect(grdTeile, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int spalte) {
        if (spalte == sStruktur && it && !it->text(sStruktur).isEmpty())
            oeffneTeil();
    });
    // A click on a header acts on the current row, not on the column: the disposed header toggles
    // the flag of the current part, the structure header opens that part.
    connect(grdTeile->header(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == sDisponiert)
            Disponiert_Umschalten();
        else if (spalte == sStruktur)
            oeffneTeil();
    });
    // The requested position is relative to the viewport, not to the tree with its header, so the
    // viewport has to do the mapping to the screen.
    connect(grdTeile, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pop_DispoBaum->popup(grdTeile->viewport()->mapToGlobal(p)); });
    // Does nothing for a row without order or position. The TeileID is copied before the other
    // window opens, so that nothing is read through z afterwards; then the plan is read again, as
    // the scheduling may have moved its dates.
    connect(Btn_Terminierung, &QPushButton::clicked, this, [this] {
        const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID());
        if (!z || z->AuftragNr == 0 || z->AufPos == 0)
            return;
        const int teil = z->TeileID;
        _Terminierung_Auftrag_Oeffnen(z->AuftragNr, z->AufPos);
        _Arbeitsplan_Anzeigen(teil);
    });
    // Reads only the operations and the booked times of the current part again; the tree and the
    // stock figures stay as they are.
    connect(btn_Arbeitsplan_aktualisieren, &QPushButton::clicked, this, [this] {
        if (const int t = Aktuelle_TeileID()) {
            _Arbeitsplan_Anzeigen(t);
            _Zeiten_Anzeigen(t);
        }
    });
    connect(Btn_Arbeitsplan_neu_holen, &QPushButton::clicked, this, &TFDisposition::Btn_Arbeitsplan_neu_holenClick);
    connect(Btn_DeleteAG, &QPushButton::clicked, this, [this] { Arbeitsgang_Loeschen(false); });
    // Also runs when _Arbeitsplan_Anzeigen sets the first cell, which is how the number of the
    // first operation gets into the label after a load.
    connect(grdArbeitsplan, &QTableWidget::currentCellChanged, this, [this] {
        const int nr = Aktueller_Arbeitsgang();
        lbArbeitsgangNr->setText(nr > 0 ? QString::number(nr) : QStringLiteral("---"));
    });
    connect(grdArbeitsplan, &QTableWidget::cellDoubleClicked, this, [this] { _Arbeitsgang_Bearbeiten(); });
    // Column 1 is the cost centre and column 9 the finished flag. The first triggers the menu
    // action by its object name, so that name must stay the same as in popupBauen; a name that is
    // not found gives a null pointer here.
    connect(grdArbeitsplan->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 1)
            popArbeitsplan->findChild<QAction*>(QStringLiteral("aKostenstelle_oeffnen"))->trigger();
        else if (spalte == 9)
            aArbeitsgang_erledigtExecute();
    });
    connect(grdArbeitsplan, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popArbeitsplan->popup(grdArbeitsplan->viewport()->mapToGlobal(p)); });
    connect(grdZeiten, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popZeiten->popup(grdZeiten->viewport()->mapToGlobal(p)); });
    connect(btn_Gesamtarbeitsplan, &QPushButton::clicked, this, [this] {
        const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID());
        if (!z)
            return;
        // the overall work plan belongs to the scheduling area
        if (!Formularregister().vorhanden(QStringLiteral("TFGesamtarbeitsplan"))) {
            _Nicht_Enthalten_Melden(QStringLiteral("TFGesamtarbeitsplan"));
            return;
        }
        // The values are handed over as properties before show, so that the form already finds
        // them when it appears.
        if (auto* f = Formularregister().erzeugen(QStringLiteral("TFGesamtarbeitsplan"), this)) {
            f->setProperty("AufposNummer", z->AufposNummer);
            f->setProperty("AufPos", z->AufPos);
            f->setProperty("AuftragNr", z->AuftragNr);
            f->setProperty("TeileID", -1);
            f->setProperty("Modus", 2);
            f->show();
        }
    });
    // The chosen order is merely entered in the field and the focus moves on to the position.
    // Loading waits until the user presses Enter or F5 or uses the refresh button.
    connect(btn_Liste_Auftraege, &QPushButton::clicked, this, [this] {
        int nr = 0;
        if (_Auftragsliste_Oeffnen(this, true, 0, nr) && nr > 0) {
            edAuftragNr->setText(QString::number(nr));
            edAuftragPos->setFocus();
        }
    });
}

// Builds the three context menus. Several entries share their handler with a button of the window,
// so a change to such a method affects both ways of calling it.
void TFDisposition::popupBauen()
{
    pop_DispoBaum = benannt(new QMenu(this), "pop_DispoBaum");
    // Adds an entry, names it and connects it with the window as context, so the connection ends
    // with the window. The action is returned so that a caller can still set its tooltip or state.
    auto eintrag = [this](const char* name, const QString& text, auto handler) {
        QAction* a = pop_DispoBaum->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    eintrag("TeilMataufrufen1", QStringLiteral("Artikel / Material aufrufen"), [this] { oeffneTeil(); });
    eintrag("AuftragTeilestatus1", QStringLiteral("Auftrag Teilestatus"), [this] {
        if (const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID()))
            _Auftrag_Teilestatus_Oeffnen(z->AuftragNr, z->AufPos);
    });
    eintrag("mnuDetail", QStringLiteral("Detail bearbeiten"), [this] { _Detail_Bearbeiten(); })
        ->setToolTip(QStringLiteral("Aktuellen Dispo-Eintrag bearbeiten"));
    pop_DispoBaum->addSeparator();
    eintrag("SelektierteDisponieren1", QStringLiteral("Selektierte Teile/Mat. disponieren"),
            [this] { Selektierte_Disponieren(false); });
    eintrag("SelektierteZuruecksetzen1", QStringLiteral("Selektierte Teile/Mat. Disposition zurücksetzen"),
            [this] { Selektierte_Zuruecksetzen(); });
    pop_DispoBaum->addSeparator();
    eintrag("InBedarfsliste1", QStringLiteral("sel. Teil/Mat. in Bedarfsliste stellen"),
            [this] { Selektierte_In_Bedarfsliste(); });
    eintrag("AusBedarfsliste1", QStringLiteral("sel. Teil/Mat. aus Bedarfsliste entfernen"),
            [this] { Selektierte_Aus_Bedarfsliste(); });
    eintrag("DisponiertSetzen1", QStringLiteral("sel. Teile/Mat. auf disponiert setzen"),
            [this] { Selektierte_Disponiert_Setzen(); });
    eintrag("Entfernen1", QStringLiteral("Sel. Teile/Mat. entfernen"), [this] { Selektierte_Entfernen(); });
    eintrag("MaterialienDisponieren1", QStringLiteral("Sel. Materialien disponieren (ohne Systemeinstellung)"),
            [this] { Selektierte_Disponieren(true); });
    pop_DispoBaum->addSeparator();
    // The entries for a branch, for the whole tree and for missing parts change check marks alone.
    // The commands above then work on what is marked, not on the highlighted row.
    eintrag("Zweigselektieren1", QStringLiteral("Zweig selektieren"), [this] { Zweig_Markieren(true); });
    eintrag("Zweignichtselektieren1", QStringLiteral("Zweig nicht selektieren"), [this] { Zweig_Markieren(false); });
    eintrag("Alleselektieren1", QStringLiteral("Alle selektieren"), [this] { Alle_Markieren(true); });
    eintrag("Allenichtselektieren1", QStringLiteral("Alle nicht selektieren "), [this] { Alle_Markieren(false); });
    eintrag("Allezusammenziehen1", QStringLiteral("Alle zusammenziehen"), [this] { grdTeile->collapseAll(); });
    eintrag("Alleausklappen1", QStringLiteral("Alle ausklappen"), [this] { grdTeile->expandAll(); });
    // The missing parts are added to the marks already set, since Markieren touches only the parts
    // it is given. Choosing missing bought parts and then missing materials therefore leaves both
    // groups marked.
    eintrag("FehlendeKaufteile1", QStringLiteral("Fehlende Kaufteile selektieren"),
            [this] { Markieren(m_dienst->Fehlende(QStringLiteral("K")), true); });
    eintrag("FehlendeMaterialien1", QStringLiteral("Fehlende Materialien selektieren"),
            [this] { Markieren(m_dienst->Fehlende(QStringLiteral("M")), true); });
    eintrag("FehlendeEinzelteile1", QStringLiteral("Fehlende Einzelteile selektieren"),
            [this] { Markieren(m_dienst->Fehlende(QStringLiteral("E")), true); });
    pop_DispoBaum->addSeparator();
    eintrag("Disposition_neu_erzeugen1", QStringLiteral("Gesamte Disposition neu erzeugen"),
            [this] { Disposition_neu_erzeugen1Click(); })
        ->setEnabled(false);
    eintrag("GesamteDispositionLoeschen1", QStringLiteral("Gesamte Disposition löschen und Teile/Mat. entfernen."),
            [this] { Gesamte_Disposition_Loeschen(); });

    popArbeitsplan = benannt(new QMenu(this), "popArbeitsplan");
    auto ag = [this](const char* name, const QString& text, auto handler) {
        QAction* a = popArbeitsplan->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    ag("aArbeitsgang_erledigt", QStringLiteral("Erledigungskennzeichen setzen"), [this] { aArbeitsgang_erledigtExecute(); });
    ag("Arbeitsgangbearbeiten1", QStringLiteral("Arbeitsgang bearbeiten"), [this] { _Arbeitsgang_Bearbeiten(); });
    ag("Arbeitsgangneu1", QStringLiteral("Arbeitsgang neu"), [this] { _Arbeitsgang_Neu(); });
    ag("Arbeitsganglschen1", QStringLiteral("Arbeitsgang löschen"), [this] { Arbeitsgang_Loeschen(true); });
    ag("aKostenstelle_oeffnen", QStringLiteral("Kostenstelle öffnen"), [this] {
        const int r = grdArbeitsplan->currentRow();
        if (r < 0 || grdArbeitsplan->rowCount() == 0 || !grdArbeitsplan->item(r, 1))
            return;
        // The number is read back from the text of the cell, which _Arbeitsplan_Anzeigen writes as
        // a plain integer. An operation with cost centre 0 opens nothing.
        const int kst = grdArbeitsplan->item(r, 1)->text().toInt();
        if (kst > 0)
            _Kostenstelle_Oeffnen(kst);
    });
    popZeiten = benannt(new QMenu(this), "popZeiten");
    QAction* zeiten = popZeiten->addAction(QStringLiteral("Gebuchte Zeiten öffnen"));
    zeiten->setObjectName(QStringLiteral("GebuchteZeitenffnen1"));
    connect(zeiten, &QAction::triggered, this, [this] {
        const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID());
        if (!z)
            return;
        // The booked times are opened for the whole order position of the current part, whichever
        // row of the times grid is selected.
        Schnittstelle<IZeiterfassung>().Zeiten_Der_Position_Zeigen(z->AuftragNr, z->AufPos);
    });
}

// --- loading and display ------------------------------------------------------------------

void TFDisposition::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_ersteLadung)
        return;
    // The flag makes the part below run at the first show only. doDestroy also uses it to tell
    // whether the column layout was ever loaded.
    m_ersteLadung = false;
    // the user's column layout of the tree grid
    gesamtdispo::spaltenlayoutLaden(this, grdTeile, grdTeile->header());
    if (m_auftragNr == 0) {
        messageDlg(QStringLiteral("Es wurde kein Auftrag ausgewählt!"), MsgType::Warning, mbCancel);
        // Releasing is left to the event loop, so that the window is not taken away while its own
        // show is still running.
        QTimer::singleShot(0, this, [this] { release(); });
        return;
    }
    // The timer lets doShow return before the long load begins, so that the window can appear
    // first and show the progress.
    QTimer::singleShot(0, this, [this] { _Erste_Ladung(); });
}

// Runs the first load with the window locked and then displays the current part once. A second
// call returns at once because m_geladen is set.
void TFDisposition::_Erste_Ladung()
{
    if (m_geladen)
        return;
    // The key goes into the input fields first, because aAktualisierenExecute takes order and
    // position from there. Position 0 is written as "0" and read back as 0.
    edAuftragNr->setText(QString::number(m_auftragNr));
    edAuftragPos->setText(QString::number(m_aufPos));
    WaitCursor warten;
    // The load processes events through fortschritt(), so the window is disabled meanwhile to keep
    // a second command from starting in the middle of it.
    setEnabled(false);
    for (QPushButton* b : {btn_Aktualisieren, btn_Disponieren_Alle, btn_Liste_Auftraege, Btn_Terminierung})
        b->setEnabled(false);
    aAktualisierenExecute();
    // Set after the load and not before: until then grdTeileChange returns at once, so the
    // selection changes during the load cost no reading. The call on the next line then fills the
    // detail.
    m_geladen = true;
    grdTeileChange();
    for (QPushButton* b : {btn_Aktualisieren, btn_Disponieren_Alle, btn_Liste_Auftraege, Btn_Terminierung})
        b->setEnabled(true);
    setEnabled(true);
    lbl_AuftragTyp->setText(m_dienst->AuftragTyp());
    // The focus can be set only after the window is enabled again, since a disabled widget does
    // not accept it.
    edAuftragPos->setFocus();
}

// Returns the callback that the service's long operations receive to report step n of gesamt. It
// captures the window, so it must not be kept beyond the window's life.
TGesamtDispoDienst::Fortschritt TFDisposition::fortschritt()
{
    return [this](int n, int gesamt) {
        // A maximum of 0 would turn the bar into an endless busy display, so an empty job counts
        // as 1.
        ProgressBar1->setMaximum(qMax(gesamt, 1));
        ProgressBar1->setValue(n);
        // Lets the bar repaint and timers run while the work is going on. Clicks and keys are held
        // back until later, so the user cannot start another command inside the running one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

// The central reload, used by the refresh button, Enter, F5 and nearly all commands. It takes the
// numbers from the fields, lets the service load, reports errors, rebuilds the tree and returns to
// the part that was current before.
void TFDisposition::aAktualisierenExecute()
{
    bool ok = false;
    // An empty field keeps the number used so far, while a text that is not a number sets it to 0.
    // With order 4711 loaded, clearing the field and pressing F5 loads 4711 again; the position
    // field follows the same rule.
    if (!edAuftragNr->text().trimmed().isEmpty()) {
        m_auftragNr = edAuftragNr->text().trimmed().toInt(&ok);
        if (!ok)
            m_auftragNr = 0;
    }
    if (!edAuftragPos->text().trimmed().isEmpty()) {
        m_aufPos = edAuftragPos->text().trimmed().toInt(&ok);
        if (!ok)
            m_aufPos = 0;
    }
    btn_Aktualisieren->setEnabled(false);
    // Must be remembered before baumFuellen, which deletes the tree items and with them the
    // current one.
    const int vorher = Aktuelle_TeileID();
    try {
        WaitCursor warten;
        m_dienst->Laden(m_auftragNr, m_aufPos, fortschritt());
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFDisposition.aAktualisierenExecute()"),
                                        QStringLiteral("Die Disposition konnte nicht geladen werden."),
                                        QString::fromUtf8(e.what()), &e);
    }
    // A failed load does not end the method: the messages are shown and the tree is built from the
    // rows the service holds now.
    Ladefehler_Zeigen();
    baumFuellen();
    // The earlier part may be gone after the load, or there was none; then the first position
    // becomes current. An empty tree stays without a current item.
    if (!Aktuelle_Setzen(vorher) && grdTeile->topLevelItemCount() > 0)
        grdTeile->setCurrentItem(grdTeile->topLevelItem(0));
    lbl_AuftragTyp->setText(m_dienst->AuftragTyp());
    _Fortschritt_Anzeigen();
    btn_Aktualisieren->setEnabled(true);
    // Skipped during the first load, where _Erste_Ladung does this itself once m_geladen is set.
    if (m_geladen)
        grdTeileChange();
}

// Fills one tree item from a row of the service: number, texts, picture and colours. ersteZeile is
// passed on to the colour rules and marks the first top row of an order position.
void TFDisposition::zeileZeigen(QTreeWidgetItem* it, const TDispoBaumZeile& z, bool ersteZeile)
{
    it->setData(0, kTeileRolle, z.TeileID);
    it->setText(sStruktur, z.TeileNr);
    it->setText(sPos, QString::number(z.AufPos));
    it->setText(sTeileart, z.TeileArt);
    QString bezeichnung = z.Teilebezeichnung;
    if (z.TeileArt == QLatin1String("M")) {
        // The description of a material comes from the engine by its number, not from the row. If
        // that fails, the message is shown and the row still appears, with an empty description.
        const TErgebnis<QString> b = m_dienst->Engine()->_Material_Bezeichnung(z.TeileNr.trimmed().toInt());
        _Ergebnis_Zeigen(b, QStringLiteral("T_dataDisposition._Material_Bezeichnung()"));
        bezeichnung = b.wertOder(QString());
    }
    it->setText(sBezeichnung, bezeichnung);
    it->setText(sBedarf, menge(z.Bedarf));
    it->setText(sReserviert, z.Reservierungsnummer > 0 ? QStringLiteral("J") : QStringLiteral("N"));
    it->setText(sZugeteilt, menge(z.Zuteilungsmenge));
    it->setText(sFertigung, menge(z.Fertigungsmenge));
    // A missing date is shown as 0 here, unlike the requirement date two columns further on, which
    // stays empty.
    it->setText(sTermin, z.Termin.isValid() ? datum(z.Termin) : QStringLiteral("0"));
    it->setText(sDisponiert, z.Disponiert);
    it->setText(sAnfMenge, menge(z.Anforderungsmenge));
    it->setText(sAnfTermin, datum(z.Anforderungstermin));
    const int bild = TGesamtDispoDienst::Bildindex(z.TeileArt);
    it->setData(sStruktur, Qt::UserRole + 2, bild);
    it->setIcon(sStruktur, bild >= 0 ? dispo::teileartBild(bild) : QIcon());
    const TGesamtZeilenFarben c = TGesamtDispoDienst::Farben(z, ersteZeile, QDate::currentDate());
    // The row colour is applied to all columns first and single cells are coloured afterwards. The
    // other way round it would overwrite the cell colours.
    for (int s = 0; s < sAnzahl; ++s)
        it->setBackground(s, c.Zeile.isValid() ? QBrush(c.Zeile) : QBrush());
    auto zelle = [it](int s, const QColor& farbe) {
        // An invalid colour means that no rule applies to the cell; it then keeps the row colour.
        if (farbe.isValid())
            it->setBackground(s, farbe);
    };
    zelle(sStruktur, c.TeileArt);
    if (c.TeileArtSchrift.isValid())
        it->setForeground(sStruktur, c.TeileArtSchrift);
    zelle(sZugeteilt, c.Zuteilung);
    zelle(sFertigung, c.Fertigung);
    zelle(sTermin, c.Termin);
    zelle(sAnfTermin, c.Anforderungstermin);
}

// Rebuilds the tree from the rows in the service without loading anything. Check marks survive by
// TeileID; the current item does not, so the callers set it again.
void TFDisposition::baumFuellen()
{
    // The marks have to be collected before clear deletes the items. A command that wants them
    // gone must clear them before it reloads, or they come back here.
    const QList<int> markiert = Markierte();
    m_fuellt = true;
    grdTeile->clear();
    QHash<int, QTreeWidgetItem*> items;
    int letztePos = -1;
    for (const TDispoBaumZeile& z : m_dienst->Zeilen) {
        // Parents are found through the items created so far, so the service has to deliver a part
        // before its children. A row whose parent has not come yet, or is not in the list, ends up
        // at the top level.
        QTreeWidgetItem* ober = items.value(z.OberteileID);
        auto* it = ober && z.OberteileID != 0 ? new QTreeWidgetItem(ober) : new QTreeWidgetItem(grdTeile);
        // True for the first top row of each run of one position. Top rows with the positions 1,
        // 1, 2 give true, false, true; child rows give false. Starting letztePos at -1 lets a
        // position 0 count as new as well.
        const bool erste = z.OberteileID == 0 && z.AufPos != letztePos;
        if (z.OberteileID == 0)
            letztePos = z.AufPos;
        zeileZeigen(it, z, erste);
        it->setCheckState(sStruktur, markiert.contains(z.TeileID) ? Qt::Checked : Qt::Unchecked);
        items.insert(z.TeileID, it);
    }
    grdTeile->expandAll();
    m_fuellt = false;
}

// Searches the whole tree and returns null when the part is not in it. The pointer is good only
// until the next baumFuellen.
QTreeWidgetItem* TFDisposition::item(int TeileID) const
{
    for (QTreeWidgetItemIterator it(grdTeile); *it; ++it)
        if ((*it)->data(0, kTeileRolle).toInt() == TeileID)
            return *it;
    return nullptr;
}

// Returns 0 when no row is current; callers treat 0 as no part.
int TFDisposition::Aktuelle_TeileID() const
{
    QTreeWidgetItem* it = grdTeile->currentItem();
    return it ? it->data(0, kTeileRolle).toInt() : 0;
}

// Returns false when the part is 0 or no longer in the tree and leaves the current row alone, so
// that the caller can choose another one.
bool TFDisposition::Aktuelle_Setzen(int TeileID)
{
    QTreeWidgetItem* it = TeileID > 0 ? item(TeileID) : nullptr;
    if (it)
        grdTeile->setCurrentItem(it);
    return it != nullptr;
}

// Brings the detail box, the work plan and the booked times in line with the current row. These
// are read for the one part each time, which is why they are not part of the tree load.
void TFDisposition::grdTeileChange()
{
    if (!m_geladen)
        return;
    const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID());
    // Without a current part the figures are emptied, and passing 0 clears both lists, so that
    // nothing of the previous part remains in them.
    if (!z) {
        for (QLineEdit* e : {edLagerBestand, edMindestBestand, edReservierBestand, edFreibestand, edBestellbestand,
                             edFertigungsBestand, edBedarfsliste, edVerfuegbar})
            e->clear();
        _Arbeitsplan_Anzeigen(0);
        _Zeiten_Anzeigen(0);
        return;
    }
    // Works on a copy, so that the calls below do not depend on the service's row staying where it
    // is.
    const TDispoBaumZeile zeile = *z;
    _Verfuegbarkeit_Anzeigen(zeile);
    lblDetail->setText((zeile.TeileArt == QLatin1String("M") ? QStringLiteral("Material: ") : QStringLiteral("Artikel: "))
                       + zeile.TeileNr);
    lblTermin->setText(QStringLiteral("bis Termin ") + datum(zeile.Termin));
    _Arbeitsplan_Anzeigen(zeile.TeileID);
    _Zeiten_Anzeigen(zeile.TeileID);
}

// Shows the stock figures of the part up to its date, with the totals beside those that go beyond
// it.
void TFDisposition::_Verfuegbarkeit_Anzeigen(const TDispoBaumZeile& z)
{
    // If the figures cannot be determined, this default object is displayed after the message, and
    // not the values of the part shown before.
    TDispoBestaende b;
    try {
        const TErgebnis<TDispoBestaende> r = m_dienst->Positionsdienst()->Bestaende_Ermitteln(z.TeileArt, z.TeileNr, z.Termin);
        if (_Ergebnis_Zeigen(r, QStringLiteral("TFDisposition._Verfuegbarkeit_Anzeigen()")))
            b = *r;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFDisposition._Verfuegbarkeit_Anzeigen()"),
                                        QStringLiteral("Die Bestände konnten nicht ermittelt werden."),
                                        QString::fromUtf8(e.what()), &e);
    }
    auto zahl = [](double x) { return mv::text::formatFloat(QStringLiteral("0.00"), x); };
    edLagerBestand->setText(zahl(b.Lagerbestand));
    edMindestBestand->setText(zahl(b.Mindestbestand));
    edReservierBestand->setText(zahl(b.ReserviertTermin));
    edFreibestand->setText(zahl(b.Freibestand));
    edBestellbestand->setText(zahl(b.BestelltTermin));
    edFertigungsBestand->setText(zahl(b.FertigungTermin));
    edBedarfsliste->setText(zahl(b.BedarfslisteTermin));
    edVerfuegbar->setText(zahl(b.Verfuegbar));
    // The small figure counts up to the part's date and the total regardless of it. The total is
    // shown only when it is larger, that is when something lies after the date.
    rotOderPunkte(lblReservierungenGesamt, b.ReserviertGesamt > b.ReserviertTermin, b.ReserviertGesamt);
    rotOderPunkte(lblBestellbestandGesamt, b.BestelltGesamt > b.BestelltTermin, b.BestelltGesamt);
    rotOderPunkte(lblFertigungsbestandGesamt, b.FertigungGesamt > b.FertigungTermin, b.FertigungGesamt);
    rotOderPunkte(lblBedarfslisteGesamt, b.BedarfslisteGesamt > b.BedarfslisteTermin, b.BedarfslisteGesamt);
    lblTeileID->setText(QString::number(z.TeileID));
    lbTeil_ist_in_Bedarfsliste->setText(m_dienst->Engine()->_Anforderung_Vorhanden(z.TeileID)
                                            ? QStringLiteral("bereits in Bedarfsliste gestellt")
                                            : QString());
}

// Reads the operations of the part and fills the grid again; 0 or less just empties it. The delete
// button is enabled only if there is an operation to delete.
void TFDisposition::_Arbeitsplan_Anzeigen(int TeileID)
{
    grdArbeitsplan->setRowCount(0);
    Btn_DeleteAG->setEnabled(false);
    lbArbeitsgangNr->setText(QStringLiteral("---"));
    if (TeileID <= 0)
        return;
    const QList<TDispoArbeitsgang> ags = m_dienst->Engine()->_Arbeitsplan_Lesen(TeileID);
    grdArbeitsplan->setRowCount(ags.size());
    const QDate heute = QDate::currentDate();
    for (int r = 0; r < ags.size(); ++r) {
        const TDispoArbeitsgang& a = ags[r];
        // The texts must be in the column order of the grid. Other methods rely on it: column 1 is
        // read back as the cost centre, column 9 as the finished flag, and _Arbeitsgang_Bearbeiten
        // maps the columns to field names.
        const QStringList t{QString::number(a.AgPos), QString::number(a.KostSt), _RTF_Klartext(a.Arbgang),
                            mv::text::formatFloat(QStringLiteral("0.00"), a.RZeit), mv::text::formatFloat(QStringLiteral("0.00"), a.FZeit), datum(a.Starttermin),
                            datum(a.Termin), a.ProgWerkzeug, QString::number(a.TopsAuftrag), a.Erledigt};
        for (int s = 0; s < t.size(); ++s) {
            auto* i = new QTableWidgetItem(t[s]);
            // Each cell carries the number of its operation, as the number itself is not a column
            // of the grid. Aktueller_Arbeitsgang reads it from column 0.
            i->setData(Qt::UserRole, a.Nummer);
            grdArbeitsplan->setItem(r, s, i);
        }
        const TDispoArbeitsgangFarben c = TGesamtDispoDienst::Arbeitsgang_Farben(a, heute);
        if (c.Kostenstelle.isValid())
            grdArbeitsplan->item(r, 1)->setBackground(c.Kostenstelle);
        if (c.Start.isValid())
            grdArbeitsplan->item(r, 5)->setBackground(c.Start);
        if (c.Ende.isValid())
            grdArbeitsplan->item(r, 6)->setBackground(c.Ende);
    }
    Btn_DeleteAG->setEnabled(!ags.isEmpty());
    // Comes after the cells are filled, because the change of the current cell makes the handler
    // read the operation number from the row.
    if (!ags.isEmpty())
        grdArbeitsplan->setCurrentCell(0, 0);
    // With a position chosen, the earliest start within that position counts, otherwise the one of
    // the whole order.
    const QDate start = m_aufPos > 0 ? m_dienst->Engine()->_Aufpos_Starttermin(m_auftragNr, m_aufPos)
                                     : m_dienst->Engine()->_Auftrag_Starttermin(m_auftragNr);
    if (start.isValid()) {
        lbStarttermin->setText(QStringLiteral("Frühester AG: ") + datum(start));
        // A start today already counts as due and turns red; from tomorrow on the normal colour is
        // used.
        lbStarttermin->setStyleSheet(start <= heute ? QStringLiteral("color: rgb(255,0,0)") : QString());
    }
}

void TFDisposition::_Zeiten_Anzeigen(int TeileID)
{
    grdZeiten->setRowCount(0);
    if (TeileID <= 0)
        return;
    const QList<TDispoZeit> zeiten = m_dienst->Engine()->_Zeiten_Lesen(TeileID);
    grdZeiten->setRowCount(zeiten.size());
    for (int r = 0; r < zeiten.size(); ++r) {
        const TDispoZeit& z = zeiten[r];
        const QStringList t{z.Erfassdat.toString(QStringLiteral("dd.MM.yyyy hh:mm")), z.KostenSt, z.Nachname};
        for (int s = 0; s < t.size(); ++s)
            grdZeiten->setItem(r, s, new QTableWidgetItem(t[s]));
        // The number of the time booking is attached to the first cell, since no column displays
        // it.
        grdZeiten->item(r, 0)->setData(Qt::UserRole, z.ZeitNr);
    }
}

// Returns the number of the operation in the current row, or 0 when there is no row or its cells
// are not filled yet. Callers must treat 0 as nothing selected.
int TFDisposition::Aktueller_Arbeitsgang() const
{
    const int r = grdArbeitsplan->currentRow();
    if (r < 0 || r >= grdArbeitsplan->rowCount() || !grdArbeitsplan->item(r, 0))
        return 0;
    return grdArbeitsplan->item(r, 0)->data(Qt::UserRole).toInt();
}

// Replaces the plan of the current part by a new one after a confirmation. Changes made by hand to
// its operations are lost with the old plan.
void TFDisposition::Btn_Arbeitsplan_neu_holenClick()
{
    if (messageDlg(QStringLiteral("Der Arbeitsplan wird neu erzeugt mit den aktuellen Daten aus dem Artikelstamm ?"),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID());
    if (!z || z->TeileID <= 0)
        return;
    // The old operations are deleted by TeileID and must go first; in the reverse order the
    // deletion would also hit the ones just created. The new ones are built from the part number,
    // the requirement and the date of the row.
    m_dienst->Engine()->_Arbeitsgaenge_Loeschen(z->TeileID);
    m_dienst->Engine()->_Arbeitsgaenge_Erzeugen(z->TeileNr, z->TeileID, z->Bedarf, z->Termin);
    _Arbeitsplan_Anzeigen(z->TeileID);
}

// Popup tells whether the call comes from the context menu or from the button. The menu way stops
// silently on an empty grid, words the question differently and reads the booked times again as
// well.
void TFDisposition::Arbeitsgang_Loeschen(bool Popup)
{
    if (Popup && grdArbeitsplan->rowCount() == 0)
        return;
    const QString frage = Popup ? QStringLiteral("Soll der Arbeitsgang entfernt werden ?")
                                : QStringLiteral("Soll der aktuelle Arbeitsgang entfernt werden ?");
    if (messageDlg(frage, MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    const int nr = Aktueller_Arbeitsgang();
    if (nr > 0)
        _Ergebnis_Zeigen(m_dienst->Engine()->_Arbeitsgang_Entfernen(nr),
                         QStringLiteral("T_dataDisposition._Arbeitsgang_Entfernen()"));
    // Reads the plan again even if the removal failed, so that the grid shows what is stored after
    // the message.
    _Arbeitsplan_Anzeigen(Aktuelle_TeileID());
    if (Popup)
        _Zeiten_Anzeigen(Aktuelle_TeileID());
}

// Toggles the finished flag of the current operation. The new value is written at once and taken
// back if finishing would book stock and the user declines, or if this cannot be determined.
void TFDisposition::aArbeitsgang_erledigtExecute()
{
    const int r = grdArbeitsplan->currentRow();
    const int nr = Aktueller_Arbeitsgang();
    if (nr <= 0)
        return;
    // The old state is taken from the grid. J becomes N, and whatever else stands there becomes J.
    const bool warErledigt = grdArbeitsplan->item(r, 9)->text() == QLatin1String("J");
    const QString neu = warErledigt ? QStringLiteral("N") : QStringLiteral("J");
    T_dataDisposition* d = m_dienst->Engine();
    d->_Arbeitsgang_Erledigt_Setzen(nr, neu);
    if (neu == QLatin1String("J")) {
        // finishing an operation that books stock belongs to the time recording
        const TErgebnis<bool> buchungen = Schnittstelle<IZeiterfassung>().Arbeitsgang_Bucht_Lager(
            Aktuelle_TeileID(), nr, grdArbeitsplan->item(r, 1)->text().toInt());
        // what the operation books is unknown: it stays open
        if (!_Ergebnis_Zeigen(buchungen, QStringLiteral("T_data_Zeit._Lagerbuchungen_Ermitteln()"))) {
            // This branch is reached only when the operation was not finished before, so writing N
            // restores the open state. The grid has not been touched yet and needs no refresh.
            d->_Arbeitsgang_Erledigt_Setzen(nr, QStringLiteral("N"));
            return;
        }
        // The result may be read only here, after the check above has ruled out an error. Without
        // stock bookings the question is skipped and the J stays.
        if (*buchungen
            && messageDlg(QStringLiteral("Achtung !\r\nDieser Arbeitsgang erfordert Lagerbuchungen und das "
                                         "Zurücksetzen von Reservierungen !\r\nDies ist nur über die Zeiterfassung "
                                         "(BDE) möglich.\r\n\r\nMöchten Sie dennoch den Arbeitsgang auf erledigt "
                                         "setzen ?"),
                          MsgType::Warning, mbYes | mbCancel)
                   == mrCancel) {
            d->_Arbeitsgang_Erledigt_Setzen(nr, QStringLiteral("N"));
            return;
        }
    }
    _Arbeitsplan_Anzeigen(Aktuelle_TeileID());
    _Zeiten_Anzeigen(Aktuelle_TeileID());
}

void TFDisposition::_Arbeitsgang_Neu()
{
    const int teil = Aktuelle_TeileID();
    if (teil <= 0)
        return;
    auto* dlg = new TFArbeitsgang_Editierdialog(m_dienst->Engine(), this);
    TDispoArbeitsgang neu;
    // The number stays unset, which tells the dialog that this is a new operation; the TeileID
    // ties it to the current part.
    neu.TeileID = teil;
    dlg->Setzen(neu);
    dlg->showModal();
    dlg->free();
    // Reads the lists again whatever the dialog returned, whereas editing does so only after mrOk.
    _Arbeitsplan_Anzeigen(teil);
    _Zeiten_Anzeigen(teil);
}

// Opens the editor for the current operation with the focus on the field that belongs to the
// clicked column.
void TFDisposition::_Arbeitsgang_Bearbeiten()
{
    if (grdArbeitsplan->rowCount() == 0)
        return;
    const int teil = Aktuelle_TeileID();
    const int nr = Aktueller_Arbeitsgang();
    TDispoArbeitsgang ag;
    // The operation is read again instead of being taken from the grid, which holds formatted
    // texts. If it no longer exists, ag keeps the number 0 and the method ends.
    for (const TDispoArbeitsgang& a : m_dienst->Engine()->_Arbeitsplan_Lesen(teil))
        if (a.Nummer == nr)
            ag = a;
    if (ag.Nummer == 0)
        return;
    // The position in the list is the column index of the plan grid: column 5, the start, gives
    // STARTTERMIN and column 9 gives ERLEDIGT. A changed column order has to be carried over here.
    static const QStringList spalten{QStringLiteral("AGPOS"),       QStringLiteral("KOSTST"),  QStringLiteral("ARBGANG"),
                                     QStringLiteral("RZEIT"),       QStringLiteral("FZEIT"),   QStringLiteral("STARTTERMIN"),
                                     QStringLiteral("TERMIN"),      QStringLiteral("PROGWERKZEUG"),
                                     QStringLiteral("TOPSAUFTRAG"), QStringLiteral("ERLEDIGT")};
    const int c = grdArbeitsplan->currentColumn();
    auto* dlg = new TFArbeitsgang_Editierdialog(m_dienst->Engine(), this);
    dlg->Setzen(ag, c >= 0 && c < spalten.size() ? spalten[c] : QString());
    // The result is fetched before the dialog is freed.
    const int ergebnis = dlg->showModal();
    dlg->free();
    if (ergebnis == mrOk) {
        _Arbeitsplan_Anzeigen(teil);
        _Zeiten_Anzeigen(teil);
    }
}

// Edits the row of the current part. After a save the tree is rebuilt from the service's rows
// without a new load, so the saved values must already be in those rows when the dialog closes.
void TFDisposition::_Detail_Bearbeiten()
{
    const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID());
    if (!z)
        return;
    // Maps a tree column to the field that gets the focus. Columns without an entry, such as sPos,
    // yield an empty name and thus no particular field.
    static const QHash<int, QString> spalten{{sStruktur, QStringLiteral("TEILENR")},
                                             {sBedarf, QStringLiteral("BEDARF")},
                                             {sZugeteilt, QStringLiteral("ZUTEILUNGSMENGE")},
                                             {sFertigung, QStringLiteral("FERTIGUNGSMENGE")},
                                             {sTermin, QStringLiteral("TERMIN")},
                                             {sDisponiert, QStringLiteral("DISPONIERT")},
                                             {sAnfMenge, QStringLiteral("ANFORDERUNGSMENGE")},
                                             {sAnfTermin, QStringLiteral("ANFORDERUNGSTERMIN")}};
    const int teil = z->TeileID;
    auto* dlg = new TFDisposition_EditierDialog(m_dienst, this);
    dlg->Setzen(TGesamtDispoDienst::Detail_Von(*z, dispo::benutzer()), spalten.value(grdTeile->currentColumn()));
    const int ergebnis = dlg->showModal();
    dlg->free();
    if (ergebnis == mrOk) {
        baumFuellen();
        // baumFuellen has deleted the old items, so the edited part has to be found again by its
        // number, copied before the dialog opened.
        Aktuelle_Setzen(teil);
        _Fortschritt_Anzeigen();
        grdTeileChange();
    }
}

void TFDisposition::_Fortschritt_Anzeigen()
{
    const TGesamtFortschritt f = m_dienst->Fortschritt_Ermitteln();
    lbAnzahl_disponiert->setText(f.Text);
    faerben(lbAnzahl_disponiert, f.Farbe);
    // At least 1, because a bar from 0 to 0 would show endless activity for an order without
    // parts.
    pb_Anzahl_disponiert->setMaximum(qMax(f.Gesamt, 1));
    pb_Anzahl_disponiert->setValue(f.Disponiert);
    const QDate start = m_dienst->Engine()->_Auftrag_Starttermin(m_auftragNr);
    lbStarttermin->setText(QStringLiteral("Frühester AG: ") + datum(start));
}

// --- marks -----------------------------------------------------------------------------------

QList<int> TFDisposition::Markierte() const
{
    // The parts come in the order of the tree, a parent before its children. Rows in collapsed
    // branches count too, as the iterator ignores whether a row is visible.
    QList<int> l;
    for (QTreeWidgetItemIterator it(grdTeile); *it; ++it)
        if ((*it)->checkState(sStruktur) == Qt::Checked)
            l << (*it)->data(0, kTeileRolle).toInt();
    return l;
}

// Sets or clears the marks of the given parts and leaves the others alone. Numbers that are not in
// the tree are skipped.
void TFDisposition::Markieren(const QList<int>& Teile, bool An)
{
    for (int id : Teile)
        if (QTreeWidgetItem* it = item(id))
            it->setCheckState(sStruktur, An ? Qt::Checked : Qt::Unchecked);
}

void TFDisposition::Zweig_Markieren(bool An) { Markieren(m_dienst->Zweig(Aktuelle_TeileID()), An); }

void TFDisposition::Alle_Markieren(bool An)
{
    for (QTreeWidgetItemIterator it(grdTeile); *it; ++it)
        (*it)->setCheckState(sStruktur, An ? Qt::Checked : Qt::Unchecked);
}

// Returns true, after the message, when the command has to stop. knopf is the button that the
// message offers.
bool TFDisposition::nichtsSelektiert(const QList<int>& teile, int knopf)
{
    if (!teile.isEmpty())
        return false;
    messageDlg(kNichtsSelektiert, MsgType::Information, knopf);
    return true;
}

// --- commands --------------------------------------------------------------------------------

void TFDisposition::aDisponieren_AlleExecute()
{
    {
        // The inner block ends the wait cursor before the reload and the shortage message, so that
        // the user does not answer a dialog under an hourglass.
        WaitCursor warten;
        try {
            m_dienst->Alle_Disponieren(fortschritt());
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFDisposition.aDisponieren_AlleExecute()"),
                                            QStringLiteral("Die Disposition wurde abgebrochen."),
                                            QString::fromUtf8(e.what()), &e);
        }
        ProgressBar1->setValue(0);
    }
    // Reloads after an abort as well, so that the tree shows how far the run got.
    aAktualisierenExecute();
    // reservations beyond the stock and nodes left open are named, so that
    // the user sees the shortage and how it is covered
    const TErgebnis<QStringList> teile = m_dienst->Fehlmengen();
    // An error has to end the method here, because the list can be read only from a successful
    // result.
    if (!_Ergebnis_Zeigen(teile, QStringLiteral("TFDisposition.aDisponieren_AlleExecute()")))
        return;
    if (!teile->isEmpty())
        messageDlg(QStringLiteral("Der freie Lagerbestand reicht nicht für alle Reservierungen, oder nicht alle Teile "
                                  "konnten disponiert werden:\r\n\r\n")
                       + teile->join(QStringLiteral("\r\n"))
                       + QStringLiteral("\r\n\r\nNicht disponierte Teile stellen Sie bitte in die Bedarfsliste oder "
                                        "disponieren sie einzeln."),
                   MsgType::Warning, mbOK);
}

// NurMaterial is handed on to the service; the menu entry for disposing materials without the
// system setting passes true.
void TFDisposition::Selektierte_Disponieren(bool NurMaterial)
{
    const QList<int> teile = Markierte();
    if (nichtsSelektiert(teile, mbCancel))
        return;
    m_dienst->Selektierte_Disponieren(teile, NurMaterial, fortschritt());
    // The marks are cleared before the reload, because baumFuellen would carry them over and the
    // next command would hit the same parts again. The other commands on marked parts follow the
    // same order.
    Alle_Markieren(false);
    aAktualisierenExecute();
}

void TFDisposition::Selektierte_In_Bedarfsliste()
{
    const QList<int> teile = Markierte();
    if (nichtsSelektiert(teile, mbOK))
        return;
    m_dienst->In_Bedarfsliste(teile, fortschritt());
    Alle_Markieren(false);
    aAktualisierenExecute();
}

void TFDisposition::Selektierte_Disponiert_Setzen()
{
    const QList<int> teile = Markierte();
    if (!nichtsSelektiert(teile, mbCancel))
        m_dienst->Disponiert_Setzen(teile);
    Alle_Markieren(false);
    aAktualisierenExecute();
}

// Toggles the current row, not the marked ones. The reload afterwards brings the new flag and the
// progress figures into view.
void TFDisposition::Disponiert_Umschalten()
{
    if (m_dienst->Zeilen.isEmpty())
        return;
    m_dienst->Umschalten(Aktuelle_TeileID());
    aAktualisierenExecute();
}

void TFDisposition::Selektierte_Zuruecksetzen()
{
    const QList<int> teile = Markierte();
    if (nichtsSelektiert(teile, mbCancel))
        return;
    // A text that is not empty is the service's refusal. The method then ends without a reload and
    // leaves the marks, so that the user can correct the selection and try again.
    const QString nein = m_dienst->Zuruecksetzen(teile);
    if (!nein.isEmpty()) {
        messageDlg(nein, MsgType::Warning, mbOK);
        return;
    }
    Alle_Markieren(false);
    aAktualisierenExecute();
}

void TFDisposition::Selektierte_Aus_Bedarfsliste()
{
    const QList<int> teile = Markierte();
    if (nichtsSelektiert(teile, mbCancel))
        return;
    // Works like Selektierte_Zuruecksetzen: a refusal is shown and the marks stay, success clears
    // them and reloads.
    const QString nein = m_dienst->Aus_Bedarfsliste_Entfernen(teile);
    if (!nein.isEmpty()) {
        messageDlg(nein, MsgType::Warning, mbOK);
        return;
    }
    Alle_Markieren(false);
    aAktualisierenExecute();
}

void TFDisposition::Selektierte_Entfernen()
{
    const QList<int> teile = Markierte();
    if (nichtsSelektiert(teile, mbCancel))
        return;
    // The service checks the marked parts before the user is asked, so that a removal it refuses
    // does not need a confirmation.
    const QString nein = m_dienst->Bestellt_Pruefen(teile, fortschritt());
    if (!nein.isEmpty()) {
        messageDlg(nein, MsgType::Warning, mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Sollen alle selektierten Teile/Material entfernt werden ?"), MsgType::Confirmation,
                   mbYesNo)
        == mrNo)
        return;
    const QString fehler = m_dienst->Entfernen(teile);
    // An error here does not stop the method: the tree is loaded again, so that it shows which
    // parts are really left.
    if (!fehler.isEmpty())
        messageDlg(fehler, MsgType::Warning, mbOK);
    Alle_Markieren(false);
    aAktualisierenExecute();
    // The reload may have kept the earlier current row; after a removal the window starts at the
    // first position instead.
    if (grdTeile->topLevelItemCount() > 0)
        grdTeile->setCurrentItem(grdTeile->topLevelItem(0));
}

void TFDisposition::Gesamte_Disposition_Loeschen()
{
    if (messageDlg(QStringLiteral("Soll die gesamte Disposition gelöscht werden?"), MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    bool ok = false;
    QStringList abgelehnt;
    {
        WaitCursor warten;
        // Refusals are collected in abgelehnt and shown after the block, when the wait cursor is
        // gone and the bar is back at 0.
        ok = m_dienst->Gesamte_Disposition_Loeschen(fortschritt(), &abgelehnt);
        ProgressBar1->setValue(0);
    }
    for (const QString& m : abgelehnt)
        messageDlg(m, MsgType::Error, mbAbort);
    // what the deletion could not do besides (the plan rows of a position)
    meldungenZeigen();
    if (!ok)
        messageDlg(QStringLiteral("Es konnten nicht alle Dispositionen gelöscht werden. "), MsgType::Error, mbOK);
    // The window closes whether or not the deletion was complete. It does so from the event loop,
    // after this handler of its own menu has returned.
    QTimer::singleShot(0, this, [this] { release(); });
}

void TFDisposition::meldungenZeigen()
{
    for (const TErgebnis<>& r : m_dienst->Meldungen_Abholen())
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataDisposition"));
}

// Shows the general messages of the service first and then the errors of the load. Called after a
// load, before the tree is rebuilt.
void TFDisposition::Ladefehler_Zeigen()
{
    meldungenZeigen();
    for (const TErgebnis<>& r : m_dienst->Ladefehler())
        _Ergebnis_Zeigen(r, QStringLiteral("TFDisposition._Stuecklisten_Erzeugen()"));
}

void TFDisposition::Disposition_neu_erzeugen1Click()
{
    bool ok = false;
    QStringList abgelehnt;
    {
        WaitCursor warten;
        try {
            ok = m_dienst->Gesamte_Disposition_Neu_Erzeugen(fortschritt(), &abgelehnt);
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFDisposition.Disposition_neu_erzeugen1Click()"),
                                            QStringLiteral("Die Disposition konnte nicht neu erzeugt werden."),
                                            QString::fromUtf8(e.what()), &e);
        }
        ProgressBar1->setValue(0);
    }
    for (const QString& m : abgelehnt)
        messageDlg(m, MsgType::Error, mbAbort);
    if (ok)
        Ladefehler_Zeigen();
    if (!ok) {
        meldungenZeigen();
        messageDlg(QStringLiteral("Es konnten nicht alle Dispositionen gelöscht werden. "), MsgType::Error, mbOK);
        return;
    }
    baumFuellen();
    if (grdTeile->topLevelItemCount() > 0)
        grdTeile->setCurrentItem(grdTeile->topLevelItem(0));
    _Fortschritt_Anzeigen();
    m_geladen = true;
}

// Opens the master data of the current part: the material window for type M, where the part number
// is a number, and the article window otherwise. A row without a part number opens nothing.
void TFDisposition::oeffneTeil()
{
    const TDispoBaumZeile* z = m_dienst->Zeile(Aktuelle_TeileID());
    if (!z || z->TeileNr.trimmed().isEmpty())
        return;
    const TDispoBaumZeile zeile = *z;
    // A click on the header can lead here, so its signals are blocked until the call returns;
    // another header click meanwhile would open the part a second time.
    const QSignalBlocker sperre(grdTeile->header());
    if (zeile.TeileArt == QLatin1String("M"))
        _Material_Oeffnen(zeile.TeileNr.trimmed().toInt());
    else
        _Artikel_Oeffnen_Mit_Owner(this, zeile.TeileNr, 0, 0);
}

void TFDisposition::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        aAktualisierenExecute();
        return;
    }
    // F8 opens the order list only while the order field has the focus; elsewhere the key goes on
    // to the base class.
    if (e->key() == Qt::Key_F8 && edAuftragNr->hasFocus()) {
        btn_Liste_Auftraege->click();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

void TFDisposition::doDestroy()
{
    // The layout is saved only if doShow has loaded it. A window destroyed without having been
    // shown would otherwise overwrite the user's columns with the default widths.
    if (!m_ersteLadung)
        gesamtdispo::spaltenlayoutSpeichern(this, grdTeile, grdTeile->header());
    // the order's windows read their positions again
    TDispoAuftragDienst::Auftrag_Benachrichtigen(m_auftragNr, m_aufPos);
    TFQuorForm_MV::doDestroy();
}
