// The production disposition dialog.
#include "disposition/dispofertigung/fdispofertigung.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTextEdit>
#include <QToolTip>
#include <QHelpEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/rtfhilfen.h"
#include "core/services/steuerelemente.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"
#include "disposition/lagerauf/flagerauf.h"
#include "disposition/daten/teileartbild.h"
#include "platform/text/format.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/texteditor/texteditor.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/kostenstellenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace mv::vcl;

namespace {

// Item data role for the node number (Nummer) in column 0 of the tree. BaumChange, Baum_Faerben
// and Teil_Hinzufuegen read it back to match an item with its stored row. The grids keep their
// record numbers under plain Qt::UserRole instead.
constexpr int kTeileIdRolle = Qt::UserRole + 1;

// Two fixed decimals without a grouping character, so 1234.5 shows as 1234 plus separator plus 50.
// The editable quantity fields are filled with this text and parsed again by tryStrToFloat, so
// keep the pattern free of grouping.
QString zweiStellen(double x) { return mv::text::formatFloat(QStringLiteral("0.00"), x); }

// the columns of the operations grid
enum ArbeitSpalte {
    // The order is the column order of grdArbeit. The header labels, kArbeitFelder and the value
    // list in KostRes_Lesen are matched to it by position, so a new column has to be added in all
    // of them at the same place. sAnzahl is the column count and must stay last.
    sPos, sKostSt, sArbgang, sRZeit, sFZeit, sTermin, sProgWerkzeug, sErledigt, sStarttermin, sEingeplant, sAnzahl
};
// Field name for each grid column, indexed by ArbeitSpalte: an edit in column 3 (sRZeit) is stored
// under RZEIT. The entries for sArbgang and sEingeplant are not reached from cell edits, because
// grdArbeitItemChanged returns early for both, but they keep the positions aligned.
const char* const kArbeitFelder[sAnzahl] = {"AGPOS",        "KOSTST",   "ARBGANG",     "RZEIT",     "FZEIT",
                                            "TERMIN",       "PROGWERKZEUG", "ERLEDIGT", "STARTTERMIN", "EINGEPLANT"};

// Times are shown as whole numbers with grouping. The rounding touches the display alone while the
// grid is being filled, since KostRes_Lesen blocks the signals that would send the text back to
// the service.
QString zeitText(double x) { return mv::text::formatFloat(QStringLiteral("#,###,##0"), x); }

} // namespace

// Builds the widgets and connects them, but reads no data. Loading starts in doShow, because
// position() needs the order number, position, part and date members, which the constructor does
// not fill. They have to be set between construction and the first show.
TFDispoFertigung::TFDispoFertigung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDispoFertigung"));
    setClassName(QStringLiteral("TFDispoFertigung"));
    setCaption(QStringLiteral("Disposition Fertigung"));
    resize(1340, 700);
    // Owned by the dialog through the Qt parent. It is created before the signals are connected,
    // as nearly every handler works through it.
    m_dienst = new TDispoFertigungDienst(this);

    auto* v = new QVBoxLayout(this);
    lbKopf = benannt(
        new QLabel(QStringLiteral("Hier werden alle Teile/Materialien der ersten (!) Stücklistenebene durchlaufen und "
                                  "reserviert. Falls die Lagermenge ausreicht, werden sie auch abgehakt und gelten dann "
                                  "als \"disponiert\". Für nicht abgehakte Teile / Materialien muß ein Eintrag in die "
                                  "Bedarfsliste erfolgen oder eine Bestellung bzw. ein Fertigungsauftrag erzeugt werden. "
                                  "Teile der Stücklistenebene > 1 werden nicht automatisch reserviert, weil die Menge "
                                  "nicht bekannt ist."),
                   this),
        "lbKopf");
    lbKopf->setWordWrap(true);
    v->addWidget(lbKopf);
    auto* split = new QSplitter(Qt::Horizontal, this);
    v->addWidget(split, 1);
    auto* links = new QWidget(split);
    auto* lv = new QVBoxLayout(links);
    Baum = benannt(new QTreeWidget(links), "Baum");
    Baum->setHeaderHidden(true);
    lv->addWidget(Baum, 1);
    BtAlledisponieren =
        fensterbau::knopf(links, QStringLiteral("BtAlledisponieren"), QStringLiteral("Alle reservieren / disponieren"));
    lv->addWidget(BtAlledisponieren);
    ProgressBar1 = benannt(new QProgressBar(links), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    lv->addWidget(ProgressBar1);

    auto* rechts = new QWidget(split);
    // three columns: the stock, the demand lists, the documents and operations
    auto* spalten = new QHBoxLayout(rechts);
    auto* rv = new QVBoxLayout;
    auto* rv2 = new QVBoxLayout;
    auto* rv3 = new QVBoxLayout;
    spalten->addLayout(rv);
    spalten->addLayout(rv2);
    spalten->addLayout(rv3, 1);
    auto* best = benannt(new QGroupBox(QStringLiteral("Bestände"), rechts), "gbBestaende");
    auto* f = new QFormLayout(best);
    lbTeileID = benannt(new QLabel(best), "lbTeileID");
    f->addRow(QStringLiteral("Teile-ID"), lbTeileID);
    // Adds a titled line edit to the stock group; the call order below is the order on screen.
    // Fields are read-only unless the last argument says otherwise.
    auto feld = [&](const char* name, const QString& titel, bool nurLesen = true) {
        auto* e = benannt(new QLineEdit(best), name);
        e->setReadOnly(nurLesen);
        f->addRow(titel, e);
        return e;
    };
    edLagerbestand = feld("edLagerbestand", QStringLiteral("Lagerbestand"));
    edReserviert = feld("edReserviert", QStringLiteral("Reserviert"));
    edFreibestand = feld("edFreibestand", QStringLiteral("Freier Bestand"));
    edBestellt = feld("edBestellt", QStringLiteral("Bestellt EK"));
    edInFertigung = feld("edInFertigung", QStringLiteral("In Fertigung"));
    edVerfuegbar = feld("edVerfuegbar", QStringLiteral("Verfügbarer Bestand"));
    edMindestbestand = feld("edMindestbestand", QStringLiteral("Mindestbestand"));
    edMaximalbestand = feld("edMaximalbestand", QStringLiteral("Maximalbestand"));
    edLagerort = feld("edLagerort", QStringLiteral("Lagerort"));
    edLieferant = feld("edLieferant", QStringLiteral("Lieferant"));
    edLosgroesse = feld("edLosgroesse", QStringLiteral("Losgröße"));
    edLieferzeit = feld("edLieferzeit", QStringLiteral("Lieferzeit"));
    edBedarf = feld("edBedarf", QStringLiteral("Bedarf"));
    // The one editable field of this group. BtReservierenClick parses its text as the quantity to
    // reserve, and BaumChange proposes the open demand in it.
    edResMenge = feld("edResMenge", QStringLiteral("Reservierungsmenge"), false);
    edZuteilung = feld("edZuteilung", QStringLiteral("Zugeteilte Menge"));
    edZuteilung->setToolTip(QStringLiteral("aus Lagerbestand zugeteilt"));
    auto* bestKnoepfe = new QHBoxLayout;
    // Takes the handler as a member pointer, so creation, hint and connection stay in one place.
    // The four handlers passed in test m_knoten.Nummer themselves, which is why these buttons are
    // not switched by Knoepfe_Setzen.
    const auto bestKnopf = [&](const char* name, const QString& text, const QString& hinweis,
                               void (TFDispoFertigung::*handler)()) {
        auto* b = fensterbau::knopf(best, QLatin1String(name), text);
        b->setToolTip(hinweis);
        bestKnoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    BtLagerbestand = bestKnopf("BtLagerbestand", QStringLiteral("Lagerbestand"), QStringLiteral("Lagerbestand Detail"),
                               &TFDispoFertigung::BtLagerbestandClick);
    BtReserviert = bestKnopf("BtReserviert", QStringLiteral("Reserviert"), QStringLiteral("Reservierungen anzeigen"),
                             &TFDispoFertigung::BtReserviertClick);
    BtBestellt = bestKnopf("BtBestellt", QStringLiteral("Bestellt EK"), QStringLiteral("laufende Bestellungen"),
                           &TFDispoFertigung::BtBestelltClick);
    BtInFertigung = bestKnopf("BtInFertigung", QStringLiteral("In Fertigung"),
                              QStringLiteral("Fertigungsaufträge anzeigen"), &TFDispoFertigung::BtInFertigungClick);
    f->addRow(bestKnoepfe);
    lbKeinLagerteil = benannt(new QLabel(QStringLiteral("Artikel ist kein Lagerteil."), best), "lbKeinLagerteil");
    // Shown by BaumChange for nodes whose Lagerteil is N and hidden again on the next selection.
    lbKeinLagerteil->hide();
    f->addRow(lbKeinLagerteil);
    cbReserviert = benannt(new QCheckBox(QStringLiteral("Reserviert"), best), "cbReserviert");
    // Display only: BaumChange sets it from the stored reservation. Knoepfe_Setzen, KostRes_Lesen
    // and BtReservierenClick then read it as the state of the current node, so it has to be set
    // before they run.
    cbReserviert->setEnabled(false);
    cbDisponiert = benannt(new QCheckBox(QStringLiteral("Disponiert"), best), "cbDisponiert");
    f->addRow(cbReserviert, cbDisponiert);
    BtReservieren = fensterbau::knopf(best, QStringLiteral("BtReservieren"), QStringLiteral("Reservieren"));
    BtResLoeschen = fensterbau::knopf(best, QStringLiteral("BtResLoeschen"), QStringLiteral("Reservierung löschen"));
    f->addRow(BtReservieren, BtResLoeschen);
    rv->addWidget(best);
    rv->addStretch(1);

    auto* vor = benannt(new QGroupBox(QStringLiteral("Vor Reservierung"), rechts), "gbVorReservierung");
    auto* vf = new QFormLayout(vor);
    // Read-only fields for the figures as they were before the reservation. BaumChange leaves them
    // blank if no such figures are stored for the node.
    const auto vorFeld = [&](const char* name, const QString& titel) {
        auto* e = benannt(new QLineEdit(vor), name);
        e->setReadOnly(true);
        vf->addRow(titel, e);
        return e;
    };
    edVorLagerbestand = vorFeld("edVorLagerbestand", QStringLiteral("Lagerbestand"));
    edVorReserviert = vorFeld("edVorReserviert", QStringLiteral("Reserviert"));
    edVorFreibestand = vorFeld("edVorFreibestand", QStringLiteral("Freier Bestand"));
    edVorBestellt = vorFeld("edVorBestellt", QStringLiteral("Bestellt EK"));
    edVorInFertigung = vorFeld("edVorInFertigung", QStringLiteral("In Fertigung"));
    edVorVerfuegbar = vorFeld("edVorVerfuegbar", QStringLiteral("Verfügbarer Bestand"));
    rv2->addWidget(vor);

    auto* ek = benannt(new QGroupBox(QStringLiteral("Bedarfsliste (Einkauf)"), rechts), "gbBedarfslisteEinkauf");
    auto* ef = new QFormLayout(ek);
    edMenge = benannt(new QLineEdit(ek), "edMenge");
    ef->addRow(QStringLiteral("Menge"), edMenge);
    // empty until a date is proposed or picked
    edBereitstellungsTermin = fensterbau::datumsfeld(ek, "edBereitstellungsTermin");
    ef->addRow(QStringLiteral("Bereitstellung"), edBereitstellungsTermin);
    edInfoEK = benannt(new QPlainTextEdit(ek), "edInfoEK");
    // Tab moves on to the next field instead of being typed into the text.
    edInfoEK->setTabChangesFocus(true);
    // Room for three lines of text plus 10 pixels: with a line spacing of 15 the field is 55
    // pixels high.
    edInfoEK->setFixedHeight(edInfoEK->fontMetrics().lineSpacing() * 3 + 10);
    // F2 in this field is caught in eventFilter and opens the text editor.
    edInfoEK->installEventFilter(this);
    ef->addRow(QStringLiteral("Info für EK [F2]"), edInfoEK);
    BtAnforderung_KMD =
        fensterbau::knopf(ek, QStringLiteral("BtAnforderung_KMD"),
                          QStringLiteral("In Bedarfsliste des\r\nEinkaufs stellen"));
    BtBestellung = fensterbau::knopf(ek, QStringLiteral("BtBestellung"), QStringLiteral("Bestellung\r\nerzeugen"));
    BtBestellung->setEnabled(false);
    ef->addRow(BtAnforderung_KMD, BtBestellung);
    rv2->addWidget(ek);

    auto* fert = benannt(new QGroupBox(QStringLiteral("Bedarfsliste (Fertigung)"), rechts), "gbBedarfFertigung");
    auto* ff = new QFormLayout(fert);
    edFertMenge = benannt(new QLineEdit(fert), "edFertMenge");
    ff->addRow(QStringLiteral("Menge"), edFertMenge);
    edFertTermin = benannt(new QDateEdit(fert), "edFertTermin");
    edFertTermin->setCalendarPopup(true);
    edFertTermin->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // A QDateEdit cannot be empty, so it starts at today. BaumChange puts the date of the position
    // here when it proposes a quantity to be made.
    edFertTermin->setDate(QDate::currentDate());
    ff->addRow(QStringLiteral("Termin"), edFertTermin);
    BtAnforderung_EB = fensterbau::knopf(fert, QStringLiteral("BtAnforderung_EB"),
                                         QStringLiteral("In Bedarfsliste der\r\nFertigung stellen"));
    // Starting state; from the first selected node on, Knoepfe_Setzen decides about this button
    // and its neighbours.
    BtAnforderung_EB->setEnabled(false);
    btFertigungsauftrag =
        fensterbau::knopf(fert, QStringLiteral("btFertigungsauftrag"), QStringLiteral("Fertigungsauftrag\r\nerzeugen"));
    ff->addRow(BtAnforderung_EB, btFertigungsauftrag);
    rv2->addWidget(fert);
    rv2->addStretch(1);

    auto* belege = new QHBoxLayout;
    // Common set-up of the three document grids: read-only, selected by whole row, one row at a
    // time. They start without rows and are filled by Belege_Lesen; the number of titles fixes the
    // number of columns.
    auto tabelle = [&](QWidget* eltern, const char* name, const QStringList& titel, const QString& hinweis) {
        auto* t = benannt(new QTableWidget(0, int(titel.size()), eltern), name);
        t->setHorizontalHeaderLabels(titel);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setToolTip(hinweis);
        t->verticalHeader()->hide();
        return t;
    };
    auto* anf = benannt(new QGroupBox(QStringLiteral("Anforderungen"), rechts), "gbAnforderungen");
    auto* anfL = new QVBoxLayout(anf);
    grdAnforderung = tabelle(anf, "grdAnforderung",
                             {QStringLiteral("Menge"), QStringLiteral("Termin"), QStringLiteral("für Auftrag"),
                              QStringLiteral("Pos."), QStringLiteral("Bestell-Nr."), QStringLiteral("FA"),
                              QStringLiteral("erl.")},
                             QStringLiteral("alle offenen Anforderungen von gleichem Teil\r\nu. erzeugte Anforderung für "
                                            "Auftrag."));
    anfL->addWidget(grdAnforderung);
    // With this policy Qt builds the context menu from the actions added to the grid, so no QMenu
    // is needed here.
    grdAnforderung->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* anfLoeschen = benannt(new QAction(QStringLiteral("Anforderung löschen"), grdAnforderung), "Anforderungloeschen");
    auto* anfListe = benannt(new QAction(QStringLiteral("In Bedarfsliste"), grdAnforderung), "inBedarfsliste1");
    grdAnforderung->addAction(anfLoeschen);
    grdAnforderung->addAction(anfListe);
    connect(anfLoeschen, &QAction::triggered, this, &TFDispoFertigung::AnforderungloeschenClick);
    connect(anfListe, &QAction::triggered, this, &TFDispoFertigung::inBedarfsliste1Click);
    belege->addWidget(anf, 3);
    auto* fb = benannt(new QGroupBox(QStringLiteral("Fertigungsaufträge / Bestellungen"), rechts), "gbFertBest");
    auto* fbL = new QHBoxLayout(fb);
    const QStringList vier{QStringLiteral("Auftrag"), QStringLiteral("Pos"), QStringLiteral("Menge"), QStringLiteral("Termin")};
    grdFertigung = tabelle(fb, "grdFertigung", vier,
                           QStringLiteral("laufende Aufträge mit gleichem Teil\r\nu. erzeugter Unterauftrag"));
    grdBestellung = tabelle(fb, "grdBestellung",
                            {QStringLiteral("Bestellung *"), QStringLiteral("Pos"), QStringLiteral("Menge"),
                             QStringLiteral("Termin")},
                            QStringLiteral("laufende Bestellungen \r\nmit diesem Teil/Material \r\nbzw. zu diesem Teil "
                                           "gehörende Bestellung"));
    fbL->addWidget(grdFertigung);
    fbL->addWidget(grdBestellung);
    belege->addWidget(fb, 4);
    rv3->addLayout(belege);
    // the order's title opens it
    connect(grdBestellung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        const int r = grdBestellung->currentRow();
        // The title acts on the selected row, so a click without a current row (-1) or on another
        // column's title does nothing.
        if (spalte != 0 || r < 0)
            return;
        // The key is taken from the visible texts of columns 0 and 1, order number and position.
        // Belege_Lesen has to keep those two columns first and unformatted.
        const TFormularSchluessel schluessel(grdBestellung->item(r, 0)->text(), grdBestellung->item(r, 1)->text());
        mv::vcl::Form* f = Formularregister().vorhanden(QStringLiteral("TFBestell"))
                               ? Formularregister().erzeugen(QStringLiteral("TFBestell"), nullptr, schluessel)
                               : nullptr;
        // Reached both when the class is not registered and when creating the form yields null;
        // the user sees the same message.
        if (!f) {
            _Nicht_Enthalten_Melden(QStringLiteral("TFBestell"));
            return;
        }
        // The form was created without an owner, so it is released here once the modal run has
        // ended.
        f->showModal();
        f->release();
    });

    auto* ag = benannt(new QGroupBox(QStringLiteral("Arbeitsplan / Zeitbedarf"), rechts), "gbArbeitsplan");
    auto* av = new QVBoxLayout(ag);
    auto* agHinweis = new QLabel(QStringLiteral("Eingeplante Arbeitsgänge dürfen nicht gelöscht werden. Der Starttermin "
                                                "und\r\ndie Kostenstelle eingeplanter Arbeitsgänge dürfen nicht mehr "
                                                "geändert werden."),
                                 ag);
    agHinweis->setWordWrap(true);
    av->addWidget(agHinweis);
    grdArbeit = benannt(new QTableWidget(0, sAnzahl, ag), "grdArbeit");
    grdArbeit->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Kosten-\nstelle"),
                                          QStringLiteral("Arbeitsgang  F2"), QStringLiteral("Rüstzeit"),
                                          QStringLiteral("Fertigungs-\nzeit"), QStringLiteral("Termin"),
                                          QStringLiteral("Programm /\nWerkzeug"), QStringLiteral("Erledigt"),
                                          QStringLiteral("Geplanter\nStarttermin"), QStringLiteral("Ein-\ngeplant")});
    // Two filters are needed: key presses arrive at the table itself, while tooltip, mouse and
    // leave events arrive at its viewport. eventFilter tells the two apart.
    grdArbeit->installEventFilter(this);
    grdArbeit->viewport()->installEventFilter(this);
    connect(grdArbeit->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // The operation text is not editable in its cell, so the column title and a double-click
        // on the cell both lead to the text editor. The title click works on the current row and
        // needs one.
        if (spalte == sArbgang && grdArbeit->currentRow() >= 0)
            Arbeitsgang_Bearbeiten(grdArbeit->currentRow());
    });
    connect(grdArbeit, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) {
        if (spalte == sArbgang)
            Arbeitsgang_Bearbeiten(zeile);
    });
    // These triggers reach just the cells that KostRes_Lesen leaves editable; it clears
    // Qt::ItemIsEditable cell by cell.
    grdArbeit->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    grdArbeit->setSelectionBehavior(QAbstractItemView::SelectRows);
    av->addWidget(grdArbeit);
    auto* agKnoepfe = new QHBoxLayout;
    BtZeitbedarfNeu = fensterbau::knopf(ag, QStringLiteral("BtZeitbedarfNeu"), QStringLiteral("aus Stamm holen"));
    BtZeitbedarfNeu->setToolTip(QStringLiteral("Arbeitsgänge aus dem Artikel (!) neu einlesen\r\n"));
    BtKostResNeu = fensterbau::knopf(ag, QStringLiteral("BtKostResNeu"), QStringLiteral("Arbeitsgang\r\nhinzufügen"));
    agKnoepfe->addWidget(BtZeitbedarfNeu);
    agKnoepfe->addWidget(BtKostResNeu);
    av->addLayout(agKnoepfe);
    BtKostresLoeschen =
        fensterbau::knopf(ag, QStringLiteral("BtKostresLoeschen"), QStringLiteral("Arbeitsgang löschen"));
    av->addWidget(BtKostresLoeschen);
    rv3->addWidget(ag, 1);
    BtEnde = fensterbau::knopf(this, QStringLiteral("BtEnde"), QStringLiteral("Schließen"));
    v->addWidget(BtEnde, 0, Qt::AlignRight);

    PopupMenu1 = benannt(new QMenu(this), "PopupMenu1");
    // Sets the object name besides the text and the handler, because an action can then be looked
    // up by name, as the context menu code below does.
    const auto eintrag = [this](const char* name, const QString& text, void (TFDispoFertigung::*handler)()) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    eintrag("TeilMaterialaufrufen1", QStringLiteral("Teil / Material aufrufen"), &TFDispoFertigung::TeilMaterialaufrufen1Click);
    eintrag("insLager1", QStringLiteral("Lagerdaten aufrufen"), &TFDispoFertigung::insLager1Click);
    PopupMenu1->addSeparator();
    eintrag("Artikelhinzu1", QStringLiteral("Artikel hinzufügen"), &TFDispoFertigung::Artikelhinzu1Click);
    eintrag("Materialhinzu1", QStringLiteral("Material hinzufügen"), &TFDispoFertigung::Materialhinzu1Click);
    eintrag("TeilMateriallschen1", QStringLiteral("Teil / Material löschen"), &TFDispoFertigung::TeilMateriallschen1Click);
    PopupMenu1->addSeparator();
    QAction* neu = PopupMenu1->addAction(QStringLiteral("Fertigungsstückliste neu erzeugen"));
    neu->setObjectName(QStringLiteral("FertStueckNeuErzeugen"));
    neu->setEnabled(false);
    eintrag("FertStueckl_Apl_loeschen", QStringLiteral("Fertigungsstückliste und Arbeitspläne löschen"),
            &TFDispoFertigung::FertStueckl_Apl_loeschenClick);
    eintrag("StcklistederBaugruppeanzeigen1", QStringLiteral("Stückliste der Baugruppe anzeigen"),
            &TFDispoFertigung::StcklistederBaugruppeanzeigen1Click);
    Baum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Baum, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The lookup needs the action to be a child of PopupMenu1 under exactly this name, so a
        // rename has to be made in both places. The entry is switched on each opening, as it
        // applies to nodes of type B and the selection may have changed since the last time.
        PopupMenu1->findChild<QAction*>(QStringLiteral("StcklistederBaugruppeanzeigen1"))
            ->setEnabled(m_knoten.TeileArt == QLatin1String("B"));
        // For a scroll area such as the tree the requested point is in viewport coordinates, so it
        // is mapped from the viewport and not from the tree.
        PopupMenu1->popup(Baum->viewport()->mapToGlobal(p));
    });

    // Clearing and refilling the tree can change the current item too. m_laedt keeps those changes
    // from running BaumChange on a half-built tree; Baum_Laden sets and clears it.
    connect(Baum, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_laedt)
            BaumChange();
    });
    connect(BtReservieren, &QPushButton::clicked, this, &TFDispoFertigung::BtReservierenClick);
    connect(BtResLoeschen, &QPushButton::clicked, this, &TFDispoFertigung::BtResLoeschenClick);
    // clicked is emitted for a user's click but not for setChecked. BaumChange can therefore show
    // the stored state without writing it back, and BtBestellungClick has to call the handler
    // itself after setting the box.
    connect(cbDisponiert, &QCheckBox::clicked, this, &TFDispoFertigung::cbDisponiertClick);
    connect(BtAnforderung_KMD, &QPushButton::clicked, this, &TFDispoFertigung::BtAnforderung_KMDClick);
    connect(BtAnforderung_EB, &QPushButton::clicked, this, &TFDispoFertigung::BtAnforderung_EBClick);
    // Both quantity fields share one handler, which looks at the node's type and not at the field
    // that was left.
    connect(edMenge, &QLineEdit::editingFinished, this, &TFDispoFertigung::edMengeExit);
    connect(edFertMenge, &QLineEdit::editingFinished, this, &TFDispoFertigung::edMengeExit);
    connect(BtBestellung, &QPushButton::clicked, this, &TFDispoFertigung::BtBestellungClick);
    connect(BtKostresLoeschen, &QPushButton::clicked, this, &TFDispoFertigung::BtKostresLoeschenClick);
    connect(BtAlledisponieren, &QPushButton::clicked, this, &TFDispoFertigung::BtAlledisponierenClick);
    connect(btFertigungsauftrag, &QPushButton::clicked, this, &TFDispoFertigung::btFertigungsauftragClick);
    connect(BtZeitbedarfNeu, &QPushButton::clicked, this, &TFDispoFertigung::BtZeitbedarfNeuClick);
    connect(BtKostResNeu, &QPushButton::clicked, this, &TFDispoFertigung::BtKostResNeuClick);
    // itemChanged also fires for changes made by code, so whatever fills this grid must block its
    // signals, as KostRes_Lesen does.
    connect(grdArbeit, &QTableWidget::itemChanged, this, &TFDispoFertigung::grdArbeitItemChanged);
    connect(BtEnde, &QPushButton::clicked, this, [this] { close(); });
    setCancelButton(BtEnde);
}

// Copies the key fields into a value for the service. It is built anew for each call because
// Termin changes while the dialog is open: creating a production order position or a purchase
// requisition sets a new date.
TFertDispoPosition TFDispoFertigung::position() const
{
    TFertDispoPosition p;
    p.AuftragNr = AuftragNr;
    p.AufPos = AufPos;
    p.TeileNr = TeileNr;
    p.Bedarf = Bedarf;
    p.Termin = Termin.date();
    p.Aufruf_Aus_Belegung = Aufruf_Aus_Belegung;
    return p;
}

// Loads on the first show only. A later show of the same dialog keeps the tree and the state it
// already has.
void TFDispoFertigung::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_angezeigt)
        Anzeigen();
}

// Creates the production parts list through the service, loads the tree and selects its root,
// which in turn fills the rest of the dialog through BaumChange. An exception ends the loading but
// not the dialog, which then opens with what was filled up to that point.
void TFDispoFertigung::Anzeigen()
{
    // Set before the work starts, so a load that fails is not repeated by the next show.
    m_angezeigt = true;
    WaitCursor warten;
    try {
        // Starting value of the quantity that cbDisponiertClick stores with the node. BaumChange
        // replaces it with the proposed order quantity, and a created order position or
        // requisition with the quantity entered.
        m_menge = Bedarf;
        const TErgebnis<int> wurzel = m_dienst->Stueckliste_Anlegen(position());
        _Ergebnis_Zeigen(wurzel, QStringLiteral("TFDispoFertigung.Stueckliste_anlegen()"));
        // The number of the root node, or -1 if the list could not be created.
        // BtAlledisponierenClick and doClose both test for a value above 0, so neither touches the
        // parts list after a failure.
        m_wurzel = wurzel.wertOder(-1);
        Baum_Laden();
        // Making the root current fires currentItemChanged, and with m_laedt false again this runs
        // BaumChange. An empty tree leaves the right-hand side as it is.
        if (Baum->topLevelItemCount() > 0)
            Baum->setCurrentItem(Baum->topLevelItem(0));
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFDispoFertigung.FQuorForm_MVShow()"),
                                        QStringLiteral("Fehler beim Erzeugen/Anzeigen der Disposition.\r\n")
                                            + QString::fromUtf8(e.what()),
                                        QString::fromUtf8(e.what()), &e);
    }
}

// Rebuilds the tree in one pass over the stored rows, using a map from node number to item. This
// needs parents to come before their children in the rows. The old items are destroyed and nothing
// is selected afterwards, so callers pick the current item themselves and must not hold item
// pointers across the call.
void TFDispoFertigung::Baum_Laden()
{
    m_laedt = true;
    Baum->clear();
    QHash<int, QTreeWidgetItem*> knoten;
    const QList<TDispoKnoten> zeilen = m_dienst->Baum_Lesen(position());
    // The root is the row with OberteileID 0. The missing articles are fetched once for the whole
    // tree below it, not node by node; without a root the set stays empty.
    const auto wurzel = std::find_if(zeilen.cbegin(), zeilen.cend(), [](const TDispoKnoten& k) { return k.OberteileID == 0; });
    const QSet<QString> fehlend = wurzel == zeilen.cend() ? QSet<QString>() : m_dienst->Fehlende_Artikel(wurzel->Nummer);
    for (const TDispoKnoten& k : zeilen) {
        QTreeWidgetItem* ober = knoten.value(k.OberteileID);
        // A row whose parent has no item is left out instead of appearing as a second root. As it
        // is not entered in the map, its own children drop out as well: if node 7 is absent, node
        // 12 below it and anything below 12 are absent too.
        if (k.OberteileID != 0 && !ober)
            continue;
        auto* item = ober ? new QTreeWidgetItem(ober) : new QTreeWidgetItem(Baum);
        // The description is copied first because replace works in place and k is const. Line
        // breaks become blanks so that the entry stays on one line.
        QString text = k.TeileNr + (k.TeileArt == QLatin1String("M") ? QStringLiteral(" ") : QStringLiteral("  "))
                       + QString(k.Bezeichnung).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Missing articles are matched by part number. Their text replaces the description, and
        // the empty type passed to teileartBild selects the icon for an unknown part.
        const bool unbekannt = fehlend.contains(k.TeileNr);
        if (unbekannt)
            text = k.TeileNr + QStringLiteral("  Teil ist nicht vorhanden !!! ");
        item->setText(0, text);
        item->setData(0, kTeileIdRolle, k.Nummer);
        item->setIcon(0, dispo::teileartBild(unbekannt ? QString() : k.TeileArt));
        // The root gets no check state and so shows no box. For the other nodes the tick mirrors
        // Disponiert, and Baum_Faerben reads it back from the item.
        if (ober)
            item->setCheckState(0, k.Disponiert == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
        knoten.insert(k.Nummer, item);
    }
    Baum->expandAll();
    m_laedt = false;
    Baum_Faerben();
}

// Colours the nodes whose demand is not covered, from allotments fetched in one call for the whole
// tree. It reads the tick from the items, so it has to run after a tick has changed. It also has
// to run after each change of selection, because the colour of an uncovered node depends on
// whether it is the current one.
void TFDispoFertigung::Baum_Faerben()
{
    if (Baum->topLevelItemCount() == 0)
        return;
    const auto zahlen = m_dienst->Zuteilungen(Baum->topLevelItem(0)->data(0, kTeileIdRolle).toInt());
    for (QTreeWidgetItemIterator it(Baum); *it; ++it) {
        QTreeWidgetItem* i = *it;
        // A node without an entry gets a default-constructed value here, so the lookup needs no
        // separate test.
        const auto z = zahlen.value(i->data(0, kTeileIdRolle).toInt());
        // The root is exempt, as it has no tick of its own. The rule itself is in
        // Nicht_Vollstaendig, which gets the tick, the demand and the allotted quantity.
        const bool rot = i->parent() && TDispoFertigungDienst::Nicht_Vollstaendig(i->checkState(0) == Qt::Checked,
                                                                                   z.Bedarf, z.Zuteilung);
        // red: not fully in stock; yellow when it is the highlighted node
        i->setForeground(0, rot ? QBrush(i == Baum->currentItem() ? QColor(Qt::yellow) : QColor(Qt::red)) : QBrush());
    }
}

// Creates a production order position for the selected node from edFertMenge and edFertTermin. On
// success the entered quantity and date become the dialog's own, an owning production order window
// is refreshed and the node is read again.
void TFDispoFertigung::btFertigungsauftragClick()
{
    if (m_knoten.Nummer == 0)
        return;
    double menge = 0;
    // Text that is no number, 0 and negative values are all answered with the same message. An
    // empty field counts among them.
    if (!mv::text::tryStrToFloat(edFertMenge->text(), menge) || menge <= 0) {
        messageDlg(QStringLiteral("Sie haben keine Menge eingetragen !"), MsgType::Information, mbOK);
        return;
    }
    if (!edFertTermin->date().isValid()) {
        messageDlg(QStringLiteral("Bitte Termin eintragen !"), MsgType::Warning, mbCancel);
        return;
    }
    QString meldung;
    // A negative result means that nothing was created. The service's message is shown if there is
    // one; otherwise the handler ends silently.
    if (m_dienst->Fertigungsposition_Anlegen(position(), m_knoten, menge, edFertTermin->date(), &meldung) < 0) {
        if (!meldung.isEmpty())
            messageDlg(meldung, MsgType::Error, mbOK);
        return;
    }
    // Kept for later writes of the node. The BaumChange call below can replace m_menge again with
    // a fresh proposal if the node is reserved but not ticked as disposed; the date stays.
    m_menge = menge;
    Termin = QDateTime(edFertTermin->date(), QTime(0, 0));
    // the production order window that opened us shows the new position
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* auftrag = qobject_cast<TFLagerAuf*>(o)) {
            // The search climbs the parent chain and stops at the first matching window. If the
            // dialog was opened from elsewhere, the loop ends at the top without doing anything.
            auftrag->Positionen_Lesen();
            break;
        }
    BaumChange();
}

// Returns a callback for long service calls, taking the number done and the total. It captures
// this, so it must not outlive the dialog; both callers use it within one blocking call.
TDispoFertigungDienst::Fortschritt TFDispoFertigung::fortschritt()
{
    return [this](int n, int gesamt) {
        // The maximum is kept at 1 or more, since a QProgressBar with minimum and maximum both 0
        // shows a busy indicator. It is set before the value because a value outside the range is
        // ignored.
        ProgressBar1->setMaximum(qMax(gesamt, 1));
        ProgressBar1->setValue(n);
        // Lets the bar repaint during the run. User input is held back, so no button can start a
        // second action and the dialog cannot be closed by a click in the middle of the work.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

// Reserves and disposes the whole parts list below the root, then reloads tree and details, since
// the ticks and figures of many nodes may have changed.
void TFDispoFertigung::BtAlledisponierenClick()
{
    // m_wurzel is -1 if the parts list could not be created and 0 once it has been deleted.
    if (m_wurzel <= 0)
        return;
    {
        WaitCursor warten;
        // Called by the service when stock was taken from a later order. The answer is true unless
        // the user cancels; the two quantities passed along are not used in the message.
        const TErgebnis<int> r = m_dienst->Alle_Disponieren(position(), m_wurzel, [](const TDispoKnoten& k, double, double) {
            return messageDlg(QStringLiteral("Achtung !\r\nFür das Teil ") + k.TeileNr
                                  + QStringLiteral(" existiert bereits eine Reservierung für einen späteren Auftrag.\r\n"
                                                   "Die zugeteilte Lagermenge wurde vom anderen Auftrag weggenommen "
                                                   "und\r\nfür diesen Auftrag verwendet. \r\n=> der andere Auftrag "
                                                   "ist jetzt nicht mehr disponiert !"),
                              MsgType::Warning, mbOKCancel)
                   != mrCancel;
        }, fortschritt());
        _Ergebnis_Zeigen(r, QStringLiteral("FA disponieren"));
    }
    ProgressBar1->setValue(0);
    Baum_Laden();
    if (Baum->topLevelItemCount() > 0)
        Baum->setCurrentItem(Baum->topLevelItem(0));
    // Needed for an empty tree: no item becomes current then, and this call empties m_knoten,
    // which would otherwise still describe a node from before the reload.
    BaumChange();
}

// Reads the selected node anew and fills everything on the right. Handlers also call it after a
// change to show the stored result. The order matters: the reservation flag decides which demand
// is shown and whether a quantity is proposed, and Belege_Lesen must run before Knoepfe_Setzen and
// KostRes_Lesen, which use the flags and counts it leaves behind.
void TFDispoFertigung::BaumChange()
{
    QTreeWidgetItem* item = Baum->currentItem();
    // Emptied first, so that without a current item the handlers find Nummer 0 and do nothing.
    m_knoten = TDispoKnoten();
    if (!item)
        return;
    const int nummer = item->data(0, kTeileIdRolle).toInt();
    // The rows are read again instead of being kept from Baum_Laden, because reserving, ordering
    // and ticking change them. If the node no longer exists, m_knoten stays empty.
    for (const TDispoKnoten& k : m_dienst->Baum_Lesen(position()))
        if (k.Nummer == nummer)
            m_knoten = k;
    lbTeileID->setText(QString::number(nummer));
    const bool material = m_knoten.TeileArt == QLatin1String("M");
    // figures that could not be read stay empty, never 0, and suggest nothing
    const TErgebnis<TFertZahlen> zahlen = m_dienst->Zahlen(m_knoten.TeileArt, m_knoten.TeileNr, Termin.date());
    // False if the figures could not be read; the error has then been shown already. The flag also
    // holds back the order proposal further down, which would otherwise be worked out from default
    // figures.
    const bool gelesen = _Ergebnis_Zeigen(zahlen, QStringLiteral("T_dataDisposition._Teil_Bestaende_Lesen()"));
    const TFertZahlen z = zahlen.wertOder(TFertZahlen());
    const auto zahl = [gelesen](double x) { return gelesen ? zweiStellen(x) : QString(); };
    edLagerbestand->setText(zahl(z.Lagerbestand));
    edReserviert->setText(zahl(z.Reserviert));
    edFreibestand->setText(zahl(z.Freibestand));
    edBestellt->setText(zahl(z.Bestellt));
    edInFertigung->setText(zahl(z.InFertigung));
    edVerfuegbar->setText(zahl(z.Verfuegbar));
    edMindestbestand->setText(zahl(z.Mindestbestand));
    edMaximalbestand->setText(zahl(z.Maximalbestand));
    {
        const TErgebnis<QString> ort = m_dienst->Lagerort(m_knoten.TeileArt, m_knoten.TeileNr);
        _Ergebnis_Zeigen(ort, QStringLiteral("TFDispoFertigung.BaumChange()"));
        edLagerort->setText(ort.wertOder(QString()));
    }
    {
        const auto d = m_dienst->Teildaten(m_knoten.TeileArt, m_knoten.TeileNr);
        edLieferant->setText(d.Lieferant);
        edLosgroesse->setText(material ? QString() : zweiStellen(d.Losgroesse));
        // A material's lead time is shown as a whole number and an article's with two decimals, so
        // 14 appears as 14 or as 14 with two zeros. Materials show no lot size.
        edLieferzeit->setText(material ? mv::text::formatFloat(QStringLiteral("0"), d.Lieferzeit) : zweiStellen(d.Lieferzeit));
    }
    // Taken from the stored reservation and not from the node's row. The rest of the method
    // branches on this value.
    const bool reserviert = m_dienst->Reservierung_Vorhanden(nummer);
    cbReserviert->setChecked(reserviert);
    const bool wurzel = m_knoten.OberteileID == 0;
    // the demand for this position (the stored one becomes the reserved quantity)
    m_knoten.Bedarf = reserviert ? m_knoten.Bedarf : m_dienst->Bedarf(nummer);
    // For a reserved node this is the stored quantity, otherwise the demand the service has just
    // worked out. BtReservierenClick and cbDisponiertClick pass on the same m_knoten.Bedarf.
    edBedarf->setText(zweiStellen(m_knoten.Bedarf));
    edZuteilung->setText(zweiStellen(m_dienst->Zuteilung(nummer)));
    {
        const auto v = m_dienst->Vor_Reservierung(nummer);
        // Leaves the field blank if no earlier figures exist, so that a missing value cannot be
        // read as a stock of 0.
        const auto zeigen = [&v](QLineEdit* e, double x) { e->setText(v.Vorhanden ? zweiStellen(x) : QString()); };
        zeigen(edVorLagerbestand, v.Lagerbestand);
        zeigen(edVorReserviert, v.Reserviert);
        zeigen(edVorFreibestand, v.Freibestand());
        zeigen(edVorBestellt, v.Bestellt);
        zeigen(edVorInFertigung, v.InFertigung);
        zeigen(edVorVerfuegbar, v.Verfuegbar());
    }
    if (reserviert)
        edResMenge->setText(zweiStellen(m_dienst->Reservierungsmenge(nummer)));
    else
        edResMenge->clear();
    lbKeinLagerteil->hide();
    // Applies to articles below the root whose Lagerteil is N. Selecting such a node is enough to
    // store it as disposed, without any click. The branch ends the method early because there is
    // nothing to reserve or propose for it.
    if (!wurzel && !material && m_knoten.Lagerteil.trimmed() == QLatin1String("N")) {
        // not kept in stock: disposed with its demand allotted
        m_dienst->Nicht_Lagerteil_Disponieren(nummer, m_knoten.Bedarf);
        // The row was read before this write, so the copy in memory and the tick in the tree are
        // brought into line by hand.
        m_knoten.Disponiert = QStringLiteral("J");
        edFertMenge->clear();
        edMenge->clear();
        {
            QSignalBlocker sperre(cbDisponiert);
            cbDisponiert->setChecked(true);
        }
        item->setCheckState(0, Qt::Checked);
        lbKeinLagerteil->show();
        // The same closing steps in the same order as at the end of the method.
        Belege_Lesen();
        Knoepfe_Setzen();
        Baum_Faerben();
        KostRes_Lesen();
        return;
    }
    {
        QSignalBlocker sperre(cbDisponiert);
        // Shows the stored state. The signals are blocked, so nothing can take this for a change
        // by the user.
        cbDisponiert->setChecked(m_knoten.Disponiert == QLatin1String("J"));
    }
    // Both fields are emptied before a proposal is made, so a quantity typed for the previous node
    // cannot be sent for this one.
    edMenge->clear();
    edFertMenge->clear();
    // Without a reservation the demand is offered as the quantity to reserve. With a demand of 0
    // the field stays empty, and Knoepfe_Setzen keeps BtReservieren off.
    if (!reserviert && m_knoten.Bedarf > 0)
        edResMenge->setText(zweiStellen(m_knoten.Bedarf));
    // A proposal is made only for a node that is reserved, not yet disposed and whose figures were
    // read. Its quantity comes from Bestellmenge; at 0 or below both fields stay empty.
    if (reserviert && !cbDisponiert->isChecked() && gelesen) {
        m_menge = TDispoFertigungDienst::Bestellmenge(z, material);
        if (m_menge > 0) {
            // bought parts, services and materials are ordered, the others made
            const QDate termin = Termin.isValid() ? Termin.date() : QDate::currentDate();
            const bool einkauf = material || m_knoten.TeileArt == QLatin1String("K")
                                 || m_knoten.TeileArt == QLatin1String("D");
            // Just one of the two groups is filled. With a proposal of 12.5, a part of type K gets
            // it in edMenge for purchasing, while a part of type B gets it in edFertMenge for
            // production.
            if (einkauf) {
                edMenge->setText(zweiStellen(m_menge));
                edBereitstellungsTermin->setDate(termin);
            } else {
                edFertMenge->setText(zweiStellen(m_menge));
                edFertTermin->setDate(termin);
            }
        }
    }
    // Belege_Lesen comes first: it sets m_bestellungen for Knoepfe_Setzen and m_faVorhanden for
    // KostRes_Lesen.
    Belege_Lesen();
    Knoepfe_Setzen();
    Baum_Faerben();
    KostRes_Lesen();
}

void TFDispoFertigung::BtBestelltClick()
{
    if (m_knoten.Nummer > 0)
        _Bestelluebersicht_Oeffnen(m_knoten.TeileNr);
}

// Opens the reservations of the part, ordered under the name Termin. Material is passed as kind 2
// and everything else as kind 1.
void TFDispoFertigung::BtReserviertClick()
{
    if (m_knoten.Nummer > 0)
        _Reservierungen_Oeffnen(QStringLiteral("Termin"), m_knoten.TeileArt == QLatin1String("M") ? 2 : 1, -1,
                                m_knoten.TeileNr, 0, 0);
}

void TFDispoFertigung::BtInFertigungClick()
{
    if (m_knoten.Nummer <= 0)
        return;
    const QString klasse = QStringLiteral("TFLagerAufUebersicht");
    auto* f = Formularregister().vorhanden(klasse)
                  ? qobject_cast<TFLagerAufUebersicht*>(Formularregister().erzeugen(klasse, nullptr))
                  : nullptr;
    // Null if the class is not registered, could not be created or is not a TFLagerAufUebersicht;
    // the cast covers the last case.
    if (!f) {
        _Nicht_Enthalten_Melden(klasse);
        return;
    }
    // the production orders of this part, listed at once
    f->SetArtikelNr(m_knoten.TeileNr);
    // Starts the search, so the article number has to be set before this call. The window is then
    // opened with show(), and the handler returns at once.
    f->BtStartenClick();
    f->show();
}

void TFDispoFertigung::BtLagerbestandClick()
{
    if (m_knoten.Nummer <= 0)
        return;
    const bool material = m_knoten.TeileArt == QLatin1String("M");
    // Articles marked N have no stock to show and are refused here. The mark is not tested for
    // materials.
    if (!material && m_knoten.Lagerteil.trimmed() == QLatin1String("N")) {
        messageDlg(QStringLiteral("Der markierte Artikel ist kein Lagerteil.\r\nDer Lagerbestand kann nicht abgerufen "
                                  "werden."),
                   MsgType::Information, mbOK);
        return;
    }
    // The second argument only tells material (M) from article (A). Types such as K, D or B all
    // count as articles here.
    _Lager_Oeffnen(m_knoten.TeileNr, material ? QStringLiteral("M") : QStringLiteral("A"));
}

void TFDispoFertigung::TeilMaterialaufrufen1Click()
{
    if (m_knoten.Nummer <= 0 || m_knoten.TeileNr.trimmed().isEmpty())
        return;
    // Material numbers are numeric and are converted from the node's text, so " 417 " opens
    // material 417. Article numbers stay text.
    if (m_knoten.TeileArt == QLatin1String("M"))
        _Material_Oeffnen(m_knoten.TeileNr.trimmed().toInt());
    else
        _Artikel_Oeffnen_Mit_Owner(this, m_knoten.TeileNr, 0, 0);
}

// Opens the stock data for the node directly, without the Lagerteil test that BtLagerbestandClick
// makes.
void TFDispoFertigung::insLager1Click()
{
    if (m_knoten.Nummer > 0)
        _Lager_Oeffnen(m_knoten.TeileNr, m_knoten.TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A"));
}

void TFDispoFertigung::Artikelhinzu1Click()
{
    QString nr;
    // The tests run from left to right, so the selection list opens only if a node is selected.
    // The new part is placed below that node.
    if (m_knoten.Nummer > 0 && _Artikelliste_Auswahl(nr) && !nr.trimmed().isEmpty())
        Teil_Hinzufuegen(nr.trimmed(), QStringLiteral("A"));
}

void TFDispoFertigung::Materialhinzu1Click()
{
    int material = 0;
    // Material numbers are integers; 0 or less counts as nothing chosen. The number is turned into
    // text because nodes store both kinds as TeileNr.
    if (m_knoten.Nummer > 0 && _Materialliste_Auswahl(material) && material > 0)
        Teil_Hinzufuegen(QString::number(material), QStringLiteral("M"));
}

// Adds an article (A) or material (M) below the selected node, reloads the tree and selects that
// parent again. Returns true only if a new node was created. A refused result and an exception are
// both reported and leave the tree unchanged.
bool TFDispoFertigung::Teil_Hinzufuegen(const QString& TeileNr, const QString& Art)
{
    const int ober = m_knoten.Nummer;
    if (ober <= 0)
        return false;
    int neu = 0;
    try {
        const TErgebnis<int> r = m_dienst->Teil_Hinzufuegen(ober, TeileNr, Art);
        if (!_Ergebnis_Zeigen(r, QStringLiteral("TFDispoAuftrag._Teil_Hinzufuegen()")))
            return false;
        // The result may be dereferenced here because _Ergebnis_Zeigen returned true for it.
        neu = *r;
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Das Teil konnte nicht hinzugefügt werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return false;
    }
    if (neu <= 0)
        return false;
    // The reload destroys the items, so the parent is found again by its number and not by a
    // pointer. Making it current runs BaumChange.
    Baum_Laden();
    for (QTreeWidgetItemIterator it(Baum); *it; ++it)
        if ((*it)->data(0, kTeileIdRolle).toInt() == ober) {
            Baum->setCurrentItem(*it);
            break;
        }
    return true;
}

// Deletes the selected node through the service and then removes its item by hand, without
// reloading the tree.
void TFDispoFertigung::TeilMateriallschen1Click()
{
    QTreeWidgetItem* item = Baum->currentItem();
    if (!item || m_knoten.Nummer <= 0)
        return;
    // An empty text means that the node was deleted; anything else is the reason for the refusal.
    const QString meldung = m_dienst->Knoten_Loeschen(m_knoten.Nummer);
    if (!meldung.isEmpty()) {
        // The kind of message depends on a word in the service's text: with Reservierungen in it
        // the box is a warning, otherwise plain information. A change to that wording has to be
        // followed here.
        const bool reserviert = meldung.contains(QStringLiteral("Reservierungen"));
        messageDlg(meldung, reserviert ? MsgType::Warning : MsgType::Information, reserviert ? mbOK : mbCancel);
        return;
    }
    // The parent has to be fetched before the item is deleted. Deleting the item also removes the
    // items below it.
    QTreeWidgetItem* ober = item->parent();
    delete item;
    if (ober)
        Baum->setCurrentItem(ober);
}

// Deletes the whole production parts list after a confirmation and closes the dialog. m_wurzel is
// set to 0 before close(), so that doClose does not try to complete a list that no longer exists.
// After an error the dialog stays open with m_wurzel unchanged.
void TFDispoFertigung::FertStueckl_Apl_loeschenClick()
{
    if (messageDlg(QStringLiteral("Soll die gesamte Fertigungsstückliste gelöscht werden?\r\nHierbei werden auch "
                                  "bestehende Reservierungen,\r\nArbeitspläne und Anforderungen gelöscht."),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    try {
        WaitCursor warten;
        m_dienst->Fertigungsstueckliste_Loeschen(position(), fortschritt());
    } catch (const std::exception& e) {
        // The run may have stopped halfway, with the bar showing a partial count.
        ProgressBar1->setValue(0);
        messageDlg(QStringLiteral("Die Fertigungsstückliste konnte nicht gelöscht werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return;
    }
    // nothing is left to close off
    m_wurzel = 0;
    close();
}

void TFDispoFertigung::StcklistederBaugruppeanzeigen1Click()
{
    // The menu entry is disabled for other types, and the same condition is kept here for the
    // handler itself.
    if (m_knoten.TeileArt != QLatin1String("B"))
        return;
    if (!Formularregister().vorhanden(QStringLiteral("TFArtikelStueckliTeil"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFArtikelStueckliTeil"));
        return;
    }
    // the assembly's tree for one piece
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFArtikelStueckliTeil"), nullptr,
                                                   TFormularSchluessel(m_knoten.TeileNr, QStringLiteral("1")));
    if (f) {
        f->showModal();
        f->release();
    }
}

// Fills the three document grids for the current node. It also sets m_faVorhanden,
// m_bestellungVorhanden and m_bestellungen, on which the buttons and the loading of operations
// depend, so it has to run before both.
void TFDispoFertigung::Belege_Lesen()
{
    // Shared filler. The werte callback turns a row into its cell texts, whose order must match
    // the grid's titles. With anforderung set, the last cell becomes a tick for Erledigt and its
    // text is dropped.
    const auto fuellen = [this](QTableWidget* t, const QList<TFertBelegZeile>& zeilen,
                                const std::function<QStringList(const TFertBelegZeile&)>& werte, bool anforderung) {
        // Going down to 0 rows first removes the old items with their colours and ticks.
        t->setRowCount(0);
        t->setRowCount(int(zeilen.size()));
        for (int r = 0; r < zeilen.size(); ++r) {
            const TFertBelegZeile& z = zeilen.at(r);
            const QStringList w = werte(z);
            // the node's own rows yellow; blanket orders aqua
            QBrush farbe;
            // A row without a node has TeileID 0 and is not marked. The Mahnung test comes second
            // and wins, so a row that meets both conditions is cyan.
            if (z.TeileID != 0 && z.TeileID == m_knoten.Nummer)
                farbe = QColor(Qt::yellow);
            if (z.Mahnung)
                farbe = QColor(Qt::cyan);
            for (int c = 0; c < w.size(); ++c) {
                auto* it = new QTableWidgetItem(w.at(c));
                // The record number is stored on each cell, so a handler can read it from
                // whichever cell it has. AnforderungloeschenClick takes it from column 0.
                it->setData(Qt::UserRole, z.Nummer);
                it->setBackground(farbe);
                if (anforderung && c == w.size() - 1) {
                    it->setText(QString());
                    it->setCheckState(z.Erledigt ? Qt::Checked : Qt::Unchecked);
                    // The tick only reports the state; without this flag the user cannot change
                    // it.
                    it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
                }
                t->setItem(r, c, it);
            }
        }
    };
    const auto kurz = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.")) : QString(); };
    if (m_knoten.Nummer == 0) {
        for (QTableWidget* t : {grdAnforderung, grdFertigung, grdBestellung})
            t->setRowCount(0);
        m_bestellungVorhanden = false;
        return;
    }
    // The column order matters beyond the display: AnforderungloeschenClick reads the order number
    // back from column 4.
    fuellen(grdAnforderung, m_dienst->Anforderungen(m_knoten.Nummer, m_knoten.TeileNr),
            [](const TFertBelegZeile& z) {
                return QStringList{zweiStellen(z.Menge),           z.Termin.toString(QStringLiteral("dd.MM.yy")),
                                   QString::number(z.Auftrag),     QString::number(z.Pos),
                                   QString::number(z.BestellNr),   z.UnterAufNr ? QString::number(z.UnterAufNr) : QString(),
                                   QString()};
            },
            true);
    const auto fertigung = m_dienst->Fertigungspositionen(m_knoten.Nummer, m_knoten.TeileNr);
    // The list can hold positions of other orders for the same part. Only one that belongs to this
    // node counts, and KostRes_Lesen uses the answer to decide whether to copy a work plan.
    m_faVorhanden = std::any_of(fertigung.cbegin(), fertigung.cend(),
                                [this](const TFertBelegZeile& z) { return z.TeileID == m_knoten.Nummer; });
    fuellen(grdFertigung, fertigung,
            [&kurz](const TFertBelegZeile& z) {
                return QStringList{QString::number(z.Auftrag), QString::number(z.Pos), zweiStellen(z.Menge),
                                   kurz(z.Termin)};
            },
            false);
    const auto bestellungen = m_dienst->Bestellpositionen(m_knoten.Nummer, m_knoten.TeileNr);
    fuellen(grdBestellung, bestellungen,
            [&kurz](const TFertBelegZeile& z) {
                return QStringList{QString::number(z.Auftrag), QString::number(z.Pos), zweiStellen(z.Menge),
                                   kurz(z.Termin)};
            },
            false);
    // Two different facts are kept. m_bestellungVorhanden tells whether a line belongs to this
    // node and makes BtBestellungClick ask first. m_bestellungen counts all the lines listed and
    // locks the purchasing buttons. With two lines that both belong to other nodes the results are
    // false and 2.
    m_bestellungVorhanden = false;
    for (const TFertBelegZeile& z : bestellungen)
        if (z.TeileID == m_knoten.Nummer)
            m_bestellungVorhanden = true;
    m_bestellungen = int(bestellungen.size());
}

void TFDispoFertigung::AnforderungloeschenClick()
{
    const int r = grdAnforderung->currentRow();
    if (r < 0 || !grdAnforderung->item(r, 0))
        return;
    const int nummer = grdAnforderung->item(r, 0)->data(Qt::UserRole).toInt();
    const int bestellNr = grdAnforderung->item(r, 4)->text().toInt();
    // Both 0 and -1 stand for a requisition without a running order. Any other number, such as
    // 1203, blocks the deletion.
    if (bestellNr != 0 && bestellNr != -1) {
        messageDlg(QStringLiteral("Anforderung kann nicht gelöscht werden,\n\rweil bereits eine Bestellung läuft !"),
                   MsgType::Information, mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("soll die gewählte Anforderung gelöscht werden ?"), MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    const QString meldung = m_dienst->Anforderung_Loeschen(nummer);
    if (!meldung.isEmpty())
        messageDlg(meldung, MsgType::Information, mbOK);
    // Run after a refusal as well, so that the grid shows what is stored.
    BaumChange();
}

void TFDispoFertigung::inBedarfsliste1Click()
{
    // the open requisitions of bought parts and materials this production
    // order raised
    TBedarfslisteFilter filter;
    filter.AuftragNr = AuftragNr;
    filter.Kaufteile = true;
    // The filter has already copied the order number, and the list is opened with nullptr as
    // owner, so nothing after this point needs the closed dialog.
    close();
    Schnittstelle<IBedarfsliste>().Bedarfsliste_Gefiltert(nullptr, filter);
}

// Switches everything off and then turns on what the node allows. An unreserved node can be
// reserved if it has a demand; a reserved and disposed one can only lose its reservation; a
// reserved but not disposed one can also be ordered or made. It reads both check boxes, m_knoten
// and m_bestellungen, so these must be current.
void TFDispoFertigung::Knoepfe_Setzen()
{
    for (QPushButton* b : {BtAnforderung_KMD, btFertigungsauftrag, BtBestellung, BtAnforderung_EB})
        b->setEnabled(false);
    BtReservieren->setEnabled(false);
    BtResLoeschen->setEnabled(false);
    // The root stands for the part to be made itself, so none of these actions applies to it.
    if (m_knoten.Nummer == 0 || m_knoten.OberteileID == 0)
        return;
    const bool material = m_knoten.TeileArt == QLatin1String("M");
    // Articles not kept in stock are disposed by BaumChange and need no action.
    if (!material && m_knoten.Lagerteil.trimmed() == QLatin1String("N"))
        return;
    const bool disponiert = cbDisponiert->isChecked();
    if (cbReserviert->isChecked()) {
        BtResLoeschen->setEnabled(true);
        if (!disponiert) {
            const bool einkauf = material || m_knoten.TeileArt == QLatin1String("K")
                                 || m_knoten.TeileArt == QLatin1String("D");
            // Example: a K part that is reserved, not disposed and has one order line listed ends
            // with BtResLoeschen, btFertigungsauftrag and BtAnforderung_EB enabled, and both
            // purchasing buttons off.
            BtAnforderung_KMD->setEnabled(true);
            // a purchase order only for what is bought
            BtBestellung->setEnabled(einkauf);
            btFertigungsauftrag->setEnabled(true);
            BtAnforderung_EB->setEnabled(true);
            // what is ordered already is not ordered again from here
            if (m_bestellungen > 0) {
                BtAnforderung_KMD->setEnabled(false);
                BtBestellung->setEnabled(false);
            }
        }
    } else {
        BtReservieren->setEnabled(m_knoten.Bedarf > 0);
    }
}

// Runs when either quantity field is left. For types K, M and D it turns the purchasing buttons on
// again, also where Knoepfe_Setzen had locked them because of a listed order, so a further
// quantity can be ordered on purpose. It does not look at the quantity; BtAnforderung_KMDClick
// tests that on the click.
void TFDispoFertigung::edMengeExit()
{
    const QString art = m_knoten.TeileArt;
    if (m_knoten.Nummer == 0
        || (art != QLatin1String("K") && art != QLatin1String("M") && art != QLatin1String("D")))
        return;
    BtAnforderung_KMD->setEnabled(true);
    if (m_dienst->Bestellung_Erlaubt())
        BtBestellung->setEnabled(true);
}

void TFDispoFertigung::BtAnforderung_EBClick()
{
    if (m_knoten.Nummer == 0)
        return;
    // a quantity that is no number or not above 0 and an empty date are refused
    double menge = 0;
    if (!mv::text::tryStrToFloat(edFertMenge->text(), menge)) {
        messageDlg(QStringLiteral("Menge ist fehlerhaft !"), MsgType::Error, mbCancel);
        return;
    }
    if (menge <= 0) {
        messageDlg(QStringLiteral("Sie haben keine Menge eingetragen !"), MsgType::Information, mbOK);
        return;
    }
    if (!edFertTermin->date().isValid()) {
        messageDlg(QStringLiteral("Bitte Termin eintragen !"), MsgType::Warning, mbCancel);
        return;
    }
    // The info text is passed empty, since edInfoEK belongs to the purchasing group. Whether this
    // succeeded or not, the node is read again afterwards.
    _Ergebnis_Zeigen(m_dienst->Anfordern(position(), m_knoten, menge, edFertTermin->date(), QString()),
                     QStringLiteral("TFDispoFertigung.BtAnforderungClick()"));
    BaumChange();
}

void TFDispoFertigung::BtReservierenClick()
{
    if (m_knoten.Nummer == 0)
        return;
    // The tick shows the state of the last BaumChange, so a second click on the same node ends
    // here.
    if (cbReserviert->isChecked()) {
        messageDlg(m_knoten.TeileArt == QLatin1String("M") ? QStringLiteral("Material ist bereits reserviert !")
                                                           : QStringLiteral("Teil ist bereits reserviert !"),
                   MsgType::Information, mbOK);
        return;
    }
    const QString text = edResMenge->text().trimmed();
    double menge = 0;
    // An empty field is allowed and handed on as 0; text that is not a number is refused.
    if (!text.isEmpty() && !mv::text::tryStrToFloat(text, menge)) {
        messageDlg(QStringLiteral("bitte Reservierungsmenge eintragen"), MsgType::Warning, mbOK);
        return;
    }
    if (text.isEmpty())
        menge = 0;
    // After a failure the method ends without a reload, which leaves the entered quantity in place
    // for another try.
    if (!_Ergebnis_Zeigen(m_dienst->Reservierung_Anlegen(position(), m_knoten, menge),
                          QStringLiteral("TFDispoFertigung.Reservierung_Anlegen()")))
        return;
    BaumChange();
}

void TFDispoFertigung::BtResLoeschenClick()
{
    // Asks the service for the reservation instead of relying on the tick on screen.
    if (m_knoten.Nummer == 0 || !m_dienst->Reservierung_Vorhanden(m_knoten.Nummer))
        return;
    if (messageDlg(QStringLiteral("Soll die Reservierung aufgehoben werden?"), MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    _Ergebnis_Zeigen(m_dienst->Reservierung_Loeschen(m_knoten.Nummer),
                     QStringLiteral("TFDispoFertigung.BtResLoeschenClick()"));
    BaumChange();
}

// Stores the tick together with demand, quantity and date of the node, then updates tree, buttons
// and colours. It runs on the user's click and is also called by BtBestellungClick after an order.
// BaumChange is not used here, so the entered quantities stay as they are.
void TFDispoFertigung::cbDisponiertClick()
{
    if (m_knoten.Nummer == 0)
        return;
    TDispoAuftragDienst d;
    // m_menge and Termin are whatever the last proposal, requisition or order position left there,
    // not the current text of the quantity fields.
    d.Knoten_Speichern(m_knoten.Nummer, cbDisponiert->isChecked() ? QStringLiteral("J") : QStringLiteral("N"),
                       m_knoten.Bedarf, m_menge, Termin.date());
    // The root shows no box, so setting a check state on it would make one appear.
    if (QTreeWidgetItem* i = Baum->currentItem(); i && i->parent())
        i->setCheckState(0, cbDisponiert->isChecked() ? Qt::Checked : Qt::Unchecked);
    Knoepfe_Setzen();
    Baum_Faerben();
}

// Places the node on purchasing's requisition list. Quantity and date are tested in turn, and the
// first fault ends the handler with its own message.
void TFDispoFertigung::BtAnforderung_KMDClick()
{
    if (m_knoten.Nummer == 0)
        return;
    double menge = 0;
    if (!mv::text::tryStrToFloat(edMenge->text(), menge)) {
        messageDlg(QStringLiteral("Menge ist fehlerhaft !"), MsgType::Error, mbCancel);
        return;
    }
    if (menge <= 0) {
        messageDlg(QStringLiteral("Sie haben keine Menge eingetragen !"), MsgType::Information, mbOK);
        return;
    }
    // This date field can be empty, and an empty one yields an invalid date.
    if (!fensterbau::datum(edBereitstellungsTermin).isValid()) {
        messageDlg(QStringLiteral("Bitte Termin eintragen !"), MsgType::Warning, mbCancel);
        return;
    }
    // Only a successful requisition clears the info text and takes over quantity and date; after a
    // failure the text is kept for another try.
    if (_Ergebnis_Zeigen(m_dienst->Anfordern(position(), m_knoten, menge, fensterbau::datum(edBereitstellungsTermin),
                                             edInfoEK->toPlainText()),
                         QStringLiteral("TFDispoFertigung.BtAnforderungClick()"))) {
        edInfoEK->clear();
        // later writes of the node use the provision date
        m_menge = menge;
        Termin = QDateTime(fensterbau::datum(edBereitstellungsTermin), QTime(0, 0));
    }
    // Clears the quantity field and works out a new proposal from the figures now stored.
    BaumChange();
}

void TFDispoFertigung::BtBestellungClick()
{
    if (m_knoten.Nummer == 0)
        return;
    // The flag dates from the last Belege_Lesen and concerns orders for this very node; orders for
    // the same part elsewhere do not cause the question.
    if (m_bestellungVorhanden
        && messageDlg(QStringLiteral("Es existiert bereits eine Bestellung für diesen Auftrag !\n\rSoll eine weitere "
                                     "Bestellung erstellt werden ?"),
                      MsgType::Confirmation, mbYesNo)
               != mrYes)
        return;
    QString meldung;
    // The quantity goes over as plain text and is judged by the service. A result of 0 or less
    // means that no order was made and meldung holds the reason.
    if (m_dienst->Bestellen(position(), m_knoten, edMenge->text(), fensterbau::datum(edBereitstellungsTermin),
                            edInfoEK->toPlainText(),
                            &meldung)
        <= 0) {
        // A text starting with Sie haben is treated as a missing entry and shown as information,
        // the rest as an error. The service's wording and this test belong together.
        messageDlg(meldung, meldung.startsWith(QStringLiteral("Sie haben")) ? MsgType::Information : MsgType::Error,
                   mbOK);
        return;
    }
    // setChecked does not emit clicked, so the handler that stores the tick has to be called by
    // hand.
    cbDisponiert->setChecked(true);
    cbDisponiertClick();
    BtBestellung->setEnabled(false);
}

void TFDispoFertigung::BtZeitbedarfNeuClick()
{
    if (m_knoten.Nummer == 0)
        return;
    if (messageDlg(QStringLiteral("Es werden hier alle Arbeitsgänge gelöscht und \r\nneu aus dem Artikelstamm geholt !"),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    // The new operations are worked out from the node's demand and the current date, so both have
    // to be up to date; BaumChange keeps the demand so.
    m_dienst->Arbeitsgaenge_Aus_Stamm(m_knoten.Nummer, m_knoten.TeileNr, m_knoten.Bedarf, Termin.date());
    KostRes_Lesen();
}

void TFDispoFertigung::BtKostResNeuClick()
{
    if (m_knoten.Nummer == 0)
        return;
    const int nummer = m_dienst->Arbeitsgang_Neu(m_knoten.Nummer);
    // The service decides where the new operation stands in the list, so its row is found by the
    // record number and not assumed to be the last.
    KostRes_Lesen();
    for (int r = 0; r < grdArbeit->rowCount(); ++r)
        if (grdArbeit->item(r, 0)->data(Qt::UserRole).toInt() == nummer) {
            grdArbeit->setCurrentCell(r, 0);
            break;
        }
    grdArbeit->setFocus();
}

// Stores one edited cell and reads the grid again afterwards. The reload waits for the event loop,
// because it deletes all items of the grid, including the one whose change is still being handled.
void TFDispoFertigung::grdArbeitItemChanged(QTableWidgetItem* item)
{
    if (!item || grdArbeit->signalsBlocked())
        return;
    const int spalte = item->column();
    // The operation text is saved through its editor by Arbeitsgangtext_Speichern, and the planned
    // flag is not changed in this dialog.
    if (spalte < 0 || spalte >= sAnzahl || spalte == sArbgang || spalte == sEingeplant)
        return;
    const int nummer = item->data(Qt::UserRole).toInt();
    QVariant wert = item->text().trimmed();
    // A readable date is handed on as a date. Anything else goes over as the text typed, which
    // leaves the decision to the service instead of turning it into an empty date here.
    if (spalte == sTermin) {
        QDateTime d;
        wert = mv::text::tryStrToDateTime(item->text().trimmed(), d) ? QVariant(d.date()) : QVariant(item->text());
    } else if (spalte == sErledigt) {
        // This column has no text, so the value comes from the tick.
        wert = item->checkState() == Qt::Checked ? QStringLiteral("J") : QStringLiteral("N");
    }
    QString meldung;
    try {
        // An empty answer means stored; otherwise it is the reason shown to the user. Exceptions
        // are turned into such a text, so both kinds of failure take the same path.
        meldung = m_dienst->Arbeitsgang_Feld(nummer, QLatin1String(kArbeitFelder[spalte]), wert);
    } catch (const std::exception& e) {
        meldung = QStringLiteral("Fehler beim Speichern des Arbeitsplans.\r\n") + QString::fromUtf8(e.what());
    }
    if (!meldung.isEmpty())
        messageDlg(meldung, MsgType::Error, mbAbort);
    // the grid shows what is stored (a refused edit is undone)
    QTimer::singleShot(0, this, [this] { KostRes_Lesen(); });
}

// Reads the operations of the node into m_arbeitsgaenge and shows them. Row i of the grid is
// element i of the list; the text editor, the hint and the cost centre choice rely on this, so
// neither may be changed or sorted without the other.
void TFDispoFertigung::KostRes_Lesen()
{
    // Without this, filling the cells would run grdArbeitItemChanged, which would write the
    // displayed texts to the service and ask for another reload.
    const QSignalBlocker sperre(grdArbeit);
    // Remembered before the rows are removed, since that also loses the current cell.
    const int zeile = grdArbeit->currentRow();
    grdArbeit->setRowCount(0);
    m_arbeitsgaenge.clear();
    if (m_knoten.Nummer == 0)
        return;
    m_arbeitsgaenge = m_dienst->Arbeitsgaenge(m_knoten.Nummer);
    if (m_arbeitsgaenge.isEmpty()) {
        // a node without operations takes its article's work plan: the root
        // before anything is reserved for it, from the cost-centre loading a
        // reserved node that is made in a production-order position
        const bool reserviert = cbReserviert->isChecked();
        // The conditions depend on state set earlier: cbReserviert by BaumChange and m_faVorhanden
        // by Belege_Lesen. In other cases the grid simply stays empty.
        if ((Aufruf_Aus_Belegung && reserviert && m_faVorhanden) || (!reserviert && m_knoten.OberteileID == 0)) {
            m_dienst->Arbeitsgaenge_Aus_Stamm(m_knoten.Nummer, m_knoten.TeileNr, m_knoten.Bedarf, Termin.date());
            // Read again because the copied operations get their record numbers in the service.
            m_arbeitsgaenge = m_dienst->Arbeitsgaenge(m_knoten.Nummer);
        }
    }
    grdArbeit->setRowCount(int(m_arbeitsgaenge.size()));
    for (int i = 0; i < m_arbeitsgaenge.size(); ++i) {
        const TFertArbeitsgang& a = m_arbeitsgaenge.at(i);
        // One value per column in the order of ArbeitSpalte; the two tick columns stay empty. The
        // operation text is reduced to plain text for display, while m_arbeitsgaenge keeps the
        // formatted original for the editor.
        const QStringList werte{QString::number(a.AgPos),
                                a.KostSt > 0 ? QString::number(a.KostSt) : QString(),
                                _RTF_Klartext(a.Arbgang),
                                zeitText(a.RZeit),
                                zeitText(a.FZeit),
                                a.Termin.toString(QStringLiteral("dd.MM.yy")),
                                a.ProgWerkzeug,
                                QString(),
                                a.Starttermin.isValid() ? a.Starttermin.toString(QStringLiteral("dd.MM.yy hh:mm")) : QString(),
                                QString()};
        for (int c = 0; c < sAnzahl; ++c) {
            auto* it = new QTableWidgetItem(werte.at(c));
            // grdArbeitItemChanged has nothing but the changed cell to go by, so each cell carries
            // the record number.
            it->setData(Qt::UserRole, a.Nummer);
            Qt::ItemFlags flags = it->flags();
            // the text goes through its editor; a planned operation keeps
            // its cost centre and start date; the planned flag is the
            // planning board's
            if (c == sArbgang || c == sEingeplant || (a.Eingeplant && (c == sKostSt || c == sStarttermin)))
                flags &= ~Qt::ItemIsEditable;
            // Neither tick column takes typed text. Erledigt can be ticked by the user, and the
            // change is stored through itemChanged; Eingeplant only shows the state.
            if (c == sErledigt || c == sEingeplant) {
                flags &= ~Qt::ItemIsEditable;
                if (c == sErledigt)
                    flags |= Qt::ItemIsUserCheckable;
                else
                    flags &= ~Qt::ItemIsUserCheckable;
                it->setCheckState((c == sErledigt ? a.Erledigt : a.Eingeplant) ? Qt::Checked : Qt::Unchecked);
            }
            it->setFlags(flags);
            grdArbeit->setItem(i, c, it);
        }
    }
    // Goes back to the same row number if it still exists. With 4 rows and row 3 current, deleting
    // one leaves rows 0 to 2 and nothing is selected. qMax covers a current column of -1, which
    // the emptied grid can report.
    if (zeile >= 0 && zeile < grdArbeit->rowCount())
        grdArbeit->setCurrentCell(zeile, qMax(0, grdArbeit->currentColumn()));
}

void TFDispoFertigung::Arbeitsgang_Bearbeiten(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_arbeitsgaenge.size())
        return;
    // Takes the stored formatted text, not the cell's plain text; saving the latter would lose the
    // formatting. It is a copy, so leaving the editor without accepting changes nothing.
    QString text = m_arbeitsgaenge.at(Zeile).Arbgang;
    if (_Text_Bearbeiten(this, QStringLiteral("dlgTexteditor"), QStringLiteral("Arbeitsgang bearbeiten"), "dbArbgang", true, text))
        Arbeitsgangtext_Speichern(Zeile, text);
}

void TFDispoFertigung::InfoEK_Bearbeiten()
{
    QString text = edInfoEK->toPlainText();
    // The field is changed only if the editor was accepted; the focus returns to it in either
    // case.
    if (_Text_Bearbeiten(this, QStringLiteral("dlgTexteditor"), QStringLiteral("Info für EK"), "dbInfoEK", false, text))
        edInfoEK->setPlainText(text);
    edInfoEK->setFocus();
}

// Shows the hint for a cell at a screen position and returns the label, or hides it and returns
// null if there is nothing to show. Outside the cells the indexes are -1, no item is found, and
// the text is empty.
QWidget* TFDispoFertigung::Hinweis_Zeigen(int Zeile, int Spalte, const QPoint& Ort)
{
    const QTableWidgetItem* item = grdArbeit->item(Zeile, Spalte);
    // the operation text in full, every other cell as it shows
    const QString text = !item                ? QString()
                         : Spalte == sArbgang && Zeile < m_arbeitsgaenge.size()
                             ? _RTF_Klartext(m_arbeitsgaenge.at(Zeile).Arbgang).trimmed()
                             : item->text().trimmed();
    if (text.isEmpty()) {
        if (m_hinweis)
            m_hinweis->hide();
        return nullptr;
    }
    // Created on first use and then reused. Plain text is set so that characters such as angle
    // brackets appear as typed. The size limit comes back as height and width, whereas
    // setMaximumSize takes the width first.
    if (!m_hinweis) {
        m_hinweis = benannt(new QLabel(this, Qt::ToolTip), "lbHinweis");
        m_hinweis->setTextFormat(Qt::PlainText);
        m_hinweis->setWordWrap(true);
        m_hinweis->setFrameShape(QFrame::Box);
        m_hinweis->setMargin(3);
        m_hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        int hoehe = 0;
        int breite = 0;
        _Grid_Hinweisfenster_Klein(hoehe, breite);
        m_hinweis->setMaximumSize(breite, hoehe);
    }
    m_hinweis->setText(text);
    m_hinweis->adjustSize();
    // Moved 2 pixels right and 16 down, so that the label does not lie under the pointer. As a
    // tooltip window it is placed in screen coordinates, which is why the caller maps the point
    // first.
    m_hinweis->move(Ort + QPoint(2, 16));
    m_hinweis->show();
    return m_hinweis;
}

// Normalises the edited text, stores it and reloads the grid. Returns true if the service raised
// no objection; a refusal or an exception is shown to the user and gives false.
bool TFDispoFertigung::Arbeitsgangtext_Speichern(int Zeile, const QString& RTF)
{
    if (Zeile < 0 || Zeile >= m_arbeitsgaenge.size())
        return false;
    // the text in the standard font of size 10
    QTextEdit hilfe;
    QString normalisiert;
    // The local text edit is not shown; it serves the conversion as a working document.
    _RTF_Text_Normalisieren(RTF, &hilfe, 10, normalisiert);
    QString meldung;
    try {
        meldung = m_dienst->Arbeitsgang_Feld(m_arbeitsgaenge.at(Zeile).Nummer, QStringLiteral("ARBGANG"), normalisiert);
    } catch (const std::exception& e) {
        meldung = QStringLiteral("Fehler beim Speichern des Arbeitsplans.\r\n") + QString::fromUtf8(e.what());
    }
    if (!meldung.isEmpty())
        messageDlg(meldung, MsgType::Error, mbOK);
    // Reloads after a failure too, which puts the stored text back on display.
    KostRes_Lesen();
    return meldung.isEmpty();
}

void TFDispoFertigung::Kostenstelle_Waehlen()
{
    const int zeile = grdArbeit->currentRow();
    // A planned operation keeps its cost centre, so the choice is not even offered; this matches
    // the locked cell in the grid.
    if (zeile < 0 || zeile >= m_arbeitsgaenge.size() || m_arbeitsgaenge.at(zeile).Eingeplant)
        return;
    const auto k = _Kostenstelle_Waehlen();
    // Nothing is stored if the selection was cancelled or gave no positive number.
    if (k && k->KostenstNr > 0)
        Kostenstelle_Uebernehmen(k->KostenstNr);
}

// Stores the cost centre for the current row as text, in the way an edit of the cell would.
// Returns false without a message if no valid row is current, and with one if the service refuses.
bool TFDispoFertigung::Kostenstelle_Uebernehmen(int KostSt)
{
    const int zeile = grdArbeit->currentRow();
    if (zeile < 0 || zeile >= m_arbeitsgaenge.size())
        return false;
    QString meldung;
    try {
        meldung = m_dienst->Arbeitsgang_Feld(m_arbeitsgaenge.at(zeile).Nummer, QStringLiteral("KOSTST"),
                                             QString::number(KostSt));
    } catch (const std::exception& e) {
        meldung = QStringLiteral("Fehler beim Speichern des Arbeitsplans.\r\n") + QString::fromUtf8(e.what());
    }
    if (!meldung.isEmpty())
        messageDlg(meldung, MsgType::Error, mbAbort);
    KostRes_Lesen();
    return meldung.isEmpty();
}

// Handles the special keys and the hints of the info field and the operations grid. Returning true
// stops the event there; whatever is not handled goes on to the base class.
bool TFDispoFertigung::eventFilter(QObject* o, QEvent* e)
{
    if (o == edInfoEK && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        InfoEK_Bearbeiten();
        return true;
    }
    if (o == grdArbeit->viewport() && e->type() == QEvent::ToolTip) {
        const QPoint p = static_cast<QHelpEvent*>(e)->pos();
        const QModelIndex i = grdArbeit->indexAt(p);
        Hinweis_Zeigen(i.row(), i.column(), grdArbeit->viewport()->mapToGlobal(p));
        // Also returned when the pointer is not over a cell, so Qt does not show a tooltip of its
        // own.
        return true;
    }
    // Hides the hint without returning, so that the click still reaches the grid.
    if (o == grdArbeit->viewport() && m_hinweis
        && (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress))
        m_hinweis->hide();
    if (o == grdArbeit && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // F2 is also Qt's key for editing a cell. Catching it here makes it open the operation
        // text from any column of the row.
        if (taste == Qt::Key_F2 && grdArbeit->currentRow() >= 0) {
            Arbeitsgang_Bearbeiten(grdArbeit->currentRow());
            return true;
        }
        // F8 offers the cost centres only from their own column. It counts as handled even if the
        // row turns out to be planned and nothing opens.
        if (taste == Qt::Key_F8 && grdArbeit->currentColumn() == sKostSt) {
            Kostenstelle_Waehlen();
            return true;
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}

void TFDispoFertigung::BtKostresLoeschenClick()
{
    const int r = grdArbeit->currentRow();
    if (r < 0)
        return;
    const int nummer = grdArbeit->item(r, 0)->data(Qt::UserRole).toInt();
    // a planned operation is refused before anything is asked
    if (m_dienst->Arbeitsgang_Eingeplant(nummer)) {
        // The deletion is called here for its answer: for a planned operation the service returns
        // the reason for the refusal, which is shown as the message.
        messageDlg(m_dienst->Arbeitsgang_Loeschen(nummer), MsgType::Information, mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Soll der Arbeitsgang gelöscht werden?"), MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    // An empty answer means deleted. The grid is read again in either case.
    const QString meldung = m_dienst->Arbeitsgang_Loeschen(nummer);
    if (!meldung.isEmpty())
        messageDlg(meldung, MsgType::Information, mbOK);
    KostRes_Lesen();
}

// Has the service complete the parts list on closing. An error is reported but does not keep the
// dialog open, as the base class call follows regardless.
void TFDispoFertigung::doClose(CloseAction& action)
{
    // Skipped if the list could not be created (-1) or has just been deleted (0).
    if (m_wurzel > 0) {
        try {
            m_dienst->Wurzel_Abschliessen(m_wurzel);
        } catch (const std::exception&) {
            messageDlg(QStringLiteral("Fehler beim Speichern der Fertigungs-Stückliste !\n\rBitte prüfen Sie "
                                      "anschliessend die Einstellungen von \"disponiert\"."),
                       MsgType::Error, mbOK);
        }
    }
    TFQuorForm_MV::doClose(action);
}
