/*
 * Shows one production order with its positions, lets the user edit it and leads on to the windows
 * and services around it. An order number passes through the base window's Laden to Kopf_Laden;
 * Positionen_Lesen then fills the grid, and Panels_Anzeigen the panels of the current row. Each
 * grid has a list beside it whose entry n belongs to row n, and commands take their data from
 * there. Changed cells are written at once and read back, so the grid shows what the database
 * holds. While m_fuellen is set, code is filling the controls and their change signals must not
 * write anything.
 */
#include "disposition/lagerauf/flagerauf.h"

#include <QApplication>
#include <QCheckBox>
#include <QButtonGroup>
#include <QLocale>
#include <QComboBox>
#include <QTextEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/einkaufsbelege.h"
#include "core/schnittstellen/lieferantenlieferscheine.h"
#include "core/schnittstellen/nachkalkulation.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/textbearbeitung.h"
#include "core/data/dataglobal.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/framework/nachricht.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/rtfhilfen.h"
#include "disposition/daten/fertigungsauftrag.h"
#include "disposition/texteditor/texteditor.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "platform/text/format.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/kostenstellenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the grid's columns: field and title, in the order the window shows them
struct Spalte {
    // Also the name under which an edited cell is handed to m_pflege->_Feld_Aendern, so it has to
    // be one that is accepted there.
    const char* feld;
    const char* titel;
    // Positionen_Lesen takes the editable flag from the cells of such a column, so the user cannot
    // start a change there that zelleGeaendert would then write.
    bool nurLesen;
};
// The position in this table is the column number in the grid. The array of values in
// Positionen_Lesen lists its 20 entries in the same order; a column added, moved or removed here
// has to be changed there too.
const Spalte kSpalten[] = {
    {"POS", "Position", false},
    {"MENGE", "Menge", false},
    {"MEHBezeichnung", "Mengen-einheit", true},
    {"TEILENR", "Teilenummer *", true},
    {"AENDERUNGSINDEX", "Index", false},
    {"BEZEICHNUNG", "Teilebezeichnung", false},
    {"KENNZEICHEN_FERTIGUNG", "Kennzeichen für Fertigung", true},
    {"TERMIN", "Termin", false},
    {"PRIORITAET", "Prio-rität", false},
    {"FERTIGMENGE", "fertige Menge", true},
    {"DRUCKDATUM", "Druckdatum", true},
    {"Belege", "Belege", true},
    {"StatusInfo", "Fertigungs-status", true},
    {"PLANSTATUS", "Plan-status", false},
    {"INFO", "Info F2", false},
    {"OBERAUFTRAGNR", "Auftrags-nummer *", false},
    {"OBERAUFTRAGPOS", "Auftrags-position", false},
    {"OBERAUFTRAGART", "Kenn-zeichen", false},
    {"ERLKZ", "Erledigt", false},
    {"KUNDE", "Kunde", false},
};

// Gives the column of a field, for example 1 for MENGE, so that the handlers need no fixed
// numbers. An unknown name gives -1, which equals no clicked column.
int spalteVon(const char* feld)
{
    for (int i = 0; i < int(std::size(kSpalten)); ++i)
        if (qstrcmp(kSpalten[i].feld, feld) == 0)
            return i;
    return -1;
}

QString zahl(double v)
{
    return mv::text::formatFloat(QStringLiteral("0.00"), v);
}

// 0 and values without a text of their own are shown as "offen".
QString planstatusText(int s)
{
    switch (s) {
    case 1: return QStringLiteral("teilw.");
    case 5: return QStringLiteral("ganz");
    default: return QStringLiteral("offen");
    }
}

// The way back from planstatusText for what the user typed. Case and surrounding blanks do not
// count, and the bare digit is accepted too: " Ganz " and "5" both give 5. Other input gives 0 and
// is shown as "offen" after the next reading.
int planstatusWert(const QString& t)
{
    const QString s = t.trimmed().toLower();
    if (s == QLatin1String("teilw.") || s == QLatin1String("1"))
        return 1;
    if (s == QLatin1String("ganz") || s == QLatin1String("5"))
        return 5;
    return 0;
}

// Goes beyond fensterbau::knopf by setting the tool tip and appending the button to the row, so
// the order of the calls is the order on the screen.
QPushButton* knopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text,
                   const QString& hinweis = QString())
{
    auto* b = fensterbau::knopf(eltern, QLatin1String(name), text);
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    zeile->addWidget(b);
    return b;
}

} // namespace

// Builds the controls and their connections; no order is read yet, that begins in FormCreate.
// Object names are set throughout, so controls can be found by name.
TFLagerAuf::TFLagerAuf(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Eigener_Kopf(QStringLiteral("TFLagerAuf"), QStringLiteral("Fertigungsauftrag (interne Fertigung)"),
                       QStringLiteral("LAUFSTM"), QStringLiteral("AUFTRAGNR"));
    // its own number field, steps and buttons; the head is written as it is edited
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    setObjectName(QStringLiteral("TFLagerAuf"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Fertigungsauftrag (interne Fertigung)"));
    resize(1200, 750);
    // The order's head and positions are read and written through this object. It is made early,
    // before any control exists whose signals could call kopfSpeichern.
    m_pflege = std::make_unique<TFertigungsauftragPflege>();

    ip_Kopf->SetTitle(QStringLiteral("Fertigungsauftrag (interne Fertigung)"));
    ip_Kopf->SetCaption(QStringLiteral("Erfassen und bearbeiten Sie hier interne Fertigungsaufträge (Lageraufträge)."));
    ip_Kopf->setMinimumHeight(50);

    // the head bar and the head panel
    auto* kopfbereich = benannt(new QWidget(this), "pnl_Kopfbereich");
    auto* haupt = new QVBoxLayout(kopfbereich);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QHBoxLayout();
    haupt->addLayout(leiste);
    leiste->addWidget(new QLabel(QStringLiteral("Fertigungsauftragsnummer"), this));
    ed_AuftragNr = benannt(new QLineEdit(this), "ed_AuftragNr");
    ed_AuftragNr->setMaximumWidth(120);
    leiste->addWidget(ed_AuftragNr);
    btnAktualisieren = knopf(this, leiste, "btnAktualisieren", QStringLiteral("Aktualisieren"));
    btnListe = knopf(this, leiste, "btnListe", QStringLiteral("Liste F8"));
    btnNeu = knopf(this, leiste, "btnNeu", QStringLiteral("Neu"));
    btnErster = knopf(this, leiste, "btnErster", QStringLiteral("|<"), QStringLiteral("Erster Datensatz"));
    btnVorheriger = knopf(this, leiste, "btnVorheriger", QStringLiteral("<"), QStringLiteral("Vorheriger Datensatz"));
    btnNaechster = knopf(this, leiste, "btnNaechster", QStringLiteral(">"), QStringLiteral("Nächster Datensatz"));
    btnLetzter = knopf(this, leiste, "btnLetzter", QStringLiteral(">|"), QStringLiteral("Letzter Datensatz"));
    btnLoeschen = knopf(this, leiste, "btnLoeschen", QStringLiteral("Löschen"));
    leiste->addStretch();
    btnDrucken = knopf(this, leiste, "btnDrucken", QStringLiteral("Drucken"));
    btnSchliessen = knopf(this, leiste, "btnSchliessen", QStringLiteral("Schließen"));

    // the head panel
    auto* kopf = benannt(new QGroupBox(QStringLiteral("Fertigungsauftragsdaten"), this), "pnl_Kopf");
    kopf->setToolTip(QStringLiteral("Aufgaben/Termine für diesen Auftrag -> rechte Maustaste"));
    auto* kl = new QHBoxLayout(kopf);
    lbl_Eingabe = benannt(new QLabel(kopf), "lbl_Eingabe");
    kl->addWidget(lbl_Eingabe);
    kl->addWidget(new QLabel(QStringLiteral("Zuständig"), kopf));
    cb_Zustaendig = benannt(new QComboBox(kopf), "cb_Zustaendig");
    cb_Zustaendig->setEditable(true);
    cb_Zustaendig->setMinimumWidth(160);
    kl->addWidget(cb_Zustaendig);
    kl->addWidget(new QLabel(QStringLiteral("Info"), kopf));
    ed_Info = benannt(new QPlainTextEdit(kopf), "ed_Info");
    ed_Info->setMaximumHeight(60);
    kl->addWidget(ed_Info, 1);
    cb_Material = benannt(new QCheckBox(QStringLiteral("Material"), kopf), "cb_Material");
    cb_Werkzeug = benannt(new QCheckBox(QStringLiteral("Werkzeug"), kopf), "cb_Werkzeug");
    cb_Pruefmittel = benannt(new QCheckBox(QStringLiteral("Prüfmittel"), kopf), "cb_Pruefmittel");
    kl->addWidget(cb_Material);
    kl->addWidget(cb_Werkzeug);
    kl->addWidget(cb_Pruefmittel);
    haupt->addWidget(kopf);
    // The bar and the head panel go to the base window as one widget; the positions with their
    // panels follow further down by Positionen_Eigene.
    Kopf_Einsetzen(kopfbereich);

    // the positions and the panels of the selected one
    auto* positionen = benannt(new QWidget(this), "pnl_Fertigungspositionen");
    haupt = new QVBoxLayout(positionen);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* pos = benannt(new QGroupBox(QStringLiteral("Fertigungsauftragspositionen"), this), "pnl_Positionen");
    auto* pl = new QVBoxLayout(pos);
    // The number of columns comes from the table, so a new entry there widens the grid by itself.
    brAufpos = benannt(new QTableWidget(0, int(std::size(kSpalten)), pos), "brAufpos");
    QStringList titel;
    for (const Spalte& s : kSpalten)
        titel << QString::fromUtf8(s.titel);
    brAufpos->setHorizontalHeaderLabels(titel);
    brAufpos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The commands work on one current position, so no more than one row can be selected.
    brAufpos->setSelectionMode(QAbstractItemView::SingleSelection);
    brAufpos->setContextMenuPolicy(Qt::CustomContextMenu);
    pl->addWidget(brAufpos);
    auto* pk = new QHBoxLayout();
    pl->addLayout(pk);
    btnArtikelHinzu = knopf(pos, pk, "btnArtikelHinzu", QStringLiteral("Artikel hinzu"), QStringLiteral("Artikel-Liste"));
    btnPositionLoeschen = knopf(pos, pk, "btnPositionLoeschen", QStringLiteral("Position löschen"),
                                QStringLiteral("löschen einer Auftragsposition."));
    btnDispositionAlle = knopf(pos, pk, "btnDispositionAlle", QStringLiteral("Disposition (alle Ebenen)"),
                               QStringLiteral("Disposition alle Stücklistenebenen"));
    btnDisposition = knopf(pos, pk, "btnDisposition", QStringLiteral("Disposition (1. Ebene)"),
                           QStringLiteral("Disposition nur erste Stücklistenebene"));
    btnLagerbuchung = knopf(pos, pk, "btnLagerbuchung", QStringLiteral("Lagerbuchung/Verbrauch"),
                            QStringLiteral("Fertigungsmenge auf Lager buchen"));
    btnBedarfsliste = knopf(pos, pk, "btnBedarfsliste", QStringLiteral("Bedarfsliste"),
                            QStringLiteral("aufrufen der Bedarfs-Liste mit angeforderten\r\nTeilen u. Material für diesen "
                                           "Auftrag."));
    btnZeiterfassung = knopf(pos, pk, "btnZeiterfassung", QStringLiteral("Zeiterfassung"),
                             QStringLiteral("Sprung in Zeiterfassung \r\nmit Zeiten für diese Auftragsposition"));
    btnNachkalkulation = knopf(pos, pk, "btnNachkalkulation", QStringLiteral("Nachkalkulation"));
    pk->addStretch();
    haupt->addWidget(pos, 1);

    // the panels of the selected position
    pc_Panels = benannt(new QTabWidget(this), "pc_Panels");
    Baum = benannt(new QTreeWidget(pc_Panels), "Baum");
    Baum->setHeaderLabels({QStringLiteral("Bedarf / Zuteilung")});
    Baum->setToolTip(QStringLiteral("Abgehakte Teile sind im Lager verfügbar."));
    pc_Panels->addTab(Baum, QStringLiteral("Bedarf / Zuteilung"));
    // The seven columns are addressed by number in arbeitsgaengeZeigen and in the switch of
    // arbeitsgangGeaendert; change the three places together.
    grdArbeit = benannt(new QTableWidget(0, 7, pc_Panels), "grdArbeit");
    grdArbeit->setHorizontalHeaderLabels({QStringLiteral("Kosten-stelle *"), QStringLiteral("Arbeitsgang *  F2"),
                                          QStringLiteral("Rüstzeit"), QStringLiteral("Fertigungs-zeit"),
                                          QStringLiteral("Termin"), QStringLiteral("Erledigt"),
                                          QStringLiteral("Plan-nummer")});
    pc_Panels->addTab(grdArbeit, QStringLiteral("Geplante Arbeitsgänge"));
    auto* zeit = benannt(new QWidget(pc_Panels), "pnl_Zeit");
    auto* zl = new QVBoxLayout(zeit);
    grdZeit = benannt(new QTableWidget(0, 5, zeit), "grdZeit");
    grdZeit->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kosten-stelle"),
                                        QStringLiteral("Erfassungs-datum"), QStringLiteral("Gesamtzeit"),
                                        QStringLiteral("Menge")});
    grdZeit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdZeit->setSelectionBehavior(QAbstractItemView::SelectRows);
    zl->addWidget(grdZeit);
    lbl_ZeitSumme = benannt(new QLabel(zeit), "lbl_ZeitSumme");
    zl->addWidget(lbl_ZeitSumme);
    pc_Panels->addTab(zeit, QStringLiteral("Ausgeführte Arbeitsgänge"));
    auto* kosten = benannt(new QWidget(pc_Panels), "pnl_Kosten");
    auto* kg = new QGridLayout(kosten);
    // Panels_Anzeigen fills these rows by index in this same order. In lbl_Kosten the second index
    // is 0 for the planned and 1 for the actual value.
    const char* zeilen[4] = {"Material:", "Teile:", "Fertigung:", "Gesamt:"};
    for (int i = 0; i < 4; ++i) {
        kg->addWidget(new QLabel(QString::fromUtf8(zeilen[i]), kosten), i, 0);
        kg->addWidget(new QLabel(QStringLiteral("Soll:"), kosten), i, 1);
        lbl_Kosten[i][0] = new QLabel(QStringLiteral("0.00"), kosten);
        lbl_Kosten[i][0]->setObjectName(QStringLiteral("lbl_KostenSoll%1").arg(i));
        kg->addWidget(lbl_Kosten[i][0], i, 2);
        kg->addWidget(new QLabel(QStringLiteral("Ist:"), kosten), i, 3);
        lbl_Kosten[i][1] = new QLabel(QStringLiteral("0.00"), kosten);
        lbl_Kosten[i][1]->setObjectName(QStringLiteral("lbl_KostenIst%1").arg(i));
        kg->addWidget(lbl_Kosten[i][1], i, 4);
        pb_Kosten[i] = new QProgressBar(kosten);
        pb_Kosten[i]->setObjectName(QStringLiteral("pb_Kosten%1").arg(i));
        pb_Kosten[i]->setRange(0, 100);
        kg->addWidget(pb_Kosten[i], i, 5);
    }
    pc_Panels->addTab(kosten, QStringLiteral("Kosten"));
    auto* belege = benannt(new QWidget(pc_Panels), "exbBelege");
    belege->setToolTip(QStringLiteral("Belege zu dieser Auftragsposition"));
    auto* bl = new QVBoxLayout(belege);
    grdBelege = benannt(new QTableWidget(0, 7, belege), "grdBelege");
    grdBelege->setHorizontalHeaderLabels({QStringLiteral("Beleg-Nr.*"), QStringLiteral("Beleg-Art"), QStringLiteral("Datum"),
                                          QStringLiteral("Empfänger"), QStringLiteral("erl."), QStringLiteral("Menge"),
                                          QStringLiteral("geliefert")});
    grdBelege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBelege->setSelectionBehavior(QAbstractItemView::SelectRows);
    bl->addWidget(grdBelege);
    lbl_BelegeSumme = benannt(new QLabel(belege), "lbl_BelegeSumme");
    bl->addWidget(lbl_BelegeSumme);
    pc_Panels->addTab(belege, QStringLiteral("Belege"));
    grd_SummAnforderung = benannt(new QTableWidget(0, 4, pc_Panels), "grd_SummAnforderung");
    grd_SummAnforderung->setToolTip(QStringLiteral("Summierte Anforderungen zur Auftragsposition"));
    grd_SummAnforderung->setHorizontalHeaderLabels({QStringLiteral("Auftrags-nummer *"), QStringLiteral("Auftrags-position"),
                                                    QStringLiteral("Teilenummer"), QStringLiteral("Menge")});
    grd_SummAnforderung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_SummAnforderung->setSelectionBehavior(QAbstractItemView::SelectRows);
    pc_Panels->addTab(grd_SummAnforderung, QStringLiteral("Aufträge"));
    // the two lists are read when they are opened
    connect(pc_Panels, &QTabWidget::currentChanged, this, [this](int) {
        // The documents grid lies on a page together with its total, so the page is found as the
        // grid's parent. The requisitions grid is a page itself and is compared directly.
        if (pc_Panels->currentWidget() == grdBelege->parentWidget())
            Belege_Anzeigen();
        else if (pc_Panels->currentWidget() == grd_SummAnforderung)
            Anforderungen_Anzeigen();
    });
    connect(grdBelege->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        const int r = grdBelege->currentRow();
        // The titles marked with an asterisk work as buttons for the current row. The row is
        // checked against the list, since there may be no current row or no documents.
        if (spalte == 0 && r >= 0 && r < m_belege.size())
            _Beleg_Oeffnen(m_belege[r].BelegArt, m_belege[r].BelegNr);
    });
    connect(grd_SummAnforderung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        const int r = grd_SummAnforderung->currentRow();
        // A row without a positive order number has nothing to open.
        if (spalte != 0 || r < 0 || r >= m_anforderungen.size() || m_anforderungen[r].OberAufNr <= 0)
            return;
        mv::vcl::WaitCursor warten;
        _Auftrag_Oeffnen(m_anforderungen[r].OberAufNr);
    });
    // the tree's menu
    Baum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Baum, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menue(this);
        const bool knoten = Baum->currentItem() != nullptr;
        QAction* teil = menue.addAction(QStringLiteral("Teil / Material aufrufen"));
        QAction* anf = menue.addAction(QStringLiteral("Zugehörige Anforderung an Ek aufrufen"));
        QAction* best = menue.addAction(QStringLiteral("Zugehörige Bestellung des Ek aufrufen"));
        QAction* lager = menue.addAction(QStringLiteral("Lagerdaten dieses Teils / Materials aufrufen"));
        for (QAction* a : {teil, anf, best, lager})
            a->setEnabled(knoten);
        // exec returns null when the menu is closed without a choice; null equals none of the
        // actions, so nothing happens then.
        QAction* gewaehlt = menue.exec(Baum->viewport()->mapToGlobal(p));
        if (gewaehlt == teil)
            Baum_Teil_Aufrufen();
        else if (gewaehlt == anf)
            Baum_Anforderung_Aufrufen();
        else if (gewaehlt == best)
            Baum_Bestellung_Aufrufen();
        else if (gewaehlt == lager)
            Baum_Lager_Aufrufen();
    });
    // the operation text: title button and F2; the cost centre: title button and F8
    connect(grdArbeit->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // Editing the text needs a row, which is tested here; Kostenstelle_Oeffnen tests its row
        // itself.
        if (spalte == 1 && grdArbeit->currentRow() >= 0)
            Arbeitsgang_Bearbeiten(grdArbeit->currentRow());
        else if (spalte == 0)
            Kostenstelle_Oeffnen();
    });
    // moving between operations in their grid shows the times of the operation's cost centre
    connect(grdArbeit, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        // Three conditions: the row has really changed, the grid is not just being filled, and the
        // user is working in it. Without the last one, a current row set from elsewhere would
        // narrow the times of the position to a single cost centre.
        if (zeile != vorher && !m_fuellen && grdArbeit->hasFocus())
            Arbeitsgang_Gewaehlt(zeile);
    });
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), grdArbeit);
    // Limits the key to this grid and its cell editors. The positions grid has its own F2; with a
    // wider context both shortcuts would answer to the same key and Qt would report it as
    // ambiguous.
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, [this] {
        if (grdArbeit->currentRow() >= 0)
            Arbeitsgang_Bearbeiten(grdArbeit->currentRow());
    });
    // F2 in the positions: the editor of the position's info in its column,
    // elsewhere the cell's own editing
    auto* f2Positionen = new QShortcut(QKeySequence(Qt::Key_F2), brAufpos);
    f2Positionen->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2Positionen, &QShortcut::activated, this, [this] {
        const QModelIndex i = brAufpos->currentIndex();
        if (!i.isValid())
            return;
        if (i.column() == spalteVon("INFO"))
            Info_Bearbeiten(i.row());
        else
            brAufpos->edit(i);
    });
    haupt->addWidget(pc_Panels, 1);
    Positionen_Eigene(positionen);
    connect(grdArbeit, &QTableWidget::itemChanged, this, &TFLagerAuf::arbeitsgangGeaendert);
    // The number kept at the node is taken as the part ID. k is null when the tree is emptied; the
    // grid then keeps its rows until Panels_Anzeigen fills it again.
    connect(Baum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        // the operations of the chosen part
        if (k)
            arbeitsgaengeZeigen(k->data(0, Qt::UserRole).toInt());
    });

    connect(btnAktualisieren, &QPushButton::clicked, this, &TFLagerAuf::Aktualisieren);
    connect(ed_AuftragNr, &QLineEdit::returnPressed, this, &TFLagerAuf::Aktualisieren);
    connect(btnListe, &QPushButton::clicked, this, &TFLagerAuf::Liste);
    // F8: in the operations grid the cost-centre list, elsewhere the list of production orders
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, [this] {
        QWidget* fokus = QApplication::focusWidget();
        // While a cell is being edited the focus is in the editor, which is a descendant of the
        // grid, so asking for the grid alone would not be enough.
        if (fokus && (fokus == grdArbeit || grdArbeit->isAncestorOf(fokus)))
            Kostenstelle_Waehlen();
        else
            Liste();
    });
    connect(btnNeu, &QPushButton::clicked, this, &TFLagerAuf::Neu);
    // The numbers are the directions that m_pflege->_Blaettern takes: 0 first, 1 previous, 2 next,
    // 3 last.
    connect(btnErster, &QPushButton::clicked, this, [this] { Blaettern(0); });
    connect(btnVorheriger, &QPushButton::clicked, this, [this] { Blaettern(1); });
    connect(btnNaechster, &QPushButton::clicked, this, [this] { Blaettern(2); });
    connect(btnLetzter, &QPushButton::clicked, this, [this] { Blaettern(3); });
    connect(btnLoeschen, &QPushButton::clicked, this, &TFLagerAuf::Loeschen);
    connect(btnDrucken, &QPushButton::clicked, this, &TFLagerAuf::Drucken);
    connect(btnSchliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(btnArtikelHinzu, &QPushButton::clicked, this, &TFLagerAuf::Artikel_Hinzu);
    connect(btnPositionLoeschen, &QPushButton::clicked, this, &TFLagerAuf::Position_Loeschen);
    connect(btnDispositionAlle, &QPushButton::clicked, this, &TFLagerAuf::Disposition_Alle_Ebenen);
    connect(btnDisposition, &QPushButton::clicked, this, &TFLagerAuf::Disposition_Erste_Ebene);
    connect(btnLagerbuchung, &QPushButton::clicked, this, &TFLagerAuf::Lagerbuchung);
    connect(btnBedarfsliste, &QPushButton::clicked, this, &TFLagerAuf::Bedarfsliste);
    connect(btnZeiterfassung, &QPushButton::clicked, this, &TFLagerAuf::Zeiterfassung);
    connect(btnNachkalkulation, &QPushButton::clicked, this, &TFLagerAuf::Nachkalkulation);
    connect(brAufpos, &QTableWidget::itemChanged, this, &TFLagerAuf::zelleGeaendert);
    connect(brAufpos, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        // The signal also comes when only the column changes. The buttons are cheap to set again,
        // but the panels read from the database, so they wait for a new row and stay out of it
        // while the grid is being filled.
        knoepfe();
        if (zeile != vorher && !m_fuellen)
            Panels_Anzeigen();
    });
    connect(brAufpos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        const int z = Aktuelle_Zeile();
        if (z < 0)
            return;
        mv::vcl::WaitCursor warten;
        if (spalte == spalteVon("TEILENR"))
            _Artikel_Oeffnen_Mit_Owner(this, m_positionen[z].TeileNr, 0, 0);
        else if (spalte == spalteVon("OBERAUFTRAGNR") && m_positionen[z].OberAuftragNr > 0)
            _Auftrag_Oeffnen(m_positionen[z].OberAuftragNr);
    });
    connect(brAufpos, &QTableWidget::cellDoubleClicked, this, [this](int, int spalte) {
        if (spalte == spalteVon("KUNDE"))
            Kunde_Waehlen();
    });
    connect(brAufpos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menue(this);
        const int z = Aktuelle_Zeile();
        QAction* reservierungen = menue.addAction(QStringLiteral("Bestehende Reservierungen"));
        reservierungen->setEnabled(m_auftragNr > 0);
        QAction* kunde = menue.addAction(QStringLiteral("Kundenauftrag: Kunden ermitteln"));
        // Only a position that stems from a customer order, kind "K", and names that order has a
        // customer to find.
        kunde->setEnabled(z >= 0 && m_positionen[z].OberAuftragArt == QLatin1String("K")
                          && m_positionen[z].OberAuftragNr > 0);
        QAction* lager = menue.addAction(QStringLiteral("Ins Lager"));
        QAction* lieferschein = menue.addAction(QStringLiteral("Lieferschein an Lieferant erstellen"));
        QAction* lieferung = menue.addAction(QStringLiteral("Lieferung an Lieferant sehen"));
        QAction* bestPos = menue.addAction(QStringLiteral("Bestellungen für Auftragsposition aufrufen"));
        QAction* bestAuf = menue.addAction(QStringLiteral("Bestellungen für gesamten Auftrag aufrufen"));
        // These four work on the current position and need one; the commands for the whole order
        // only need the order.
        for (QAction* a : {lager, lieferschein, lieferung, bestPos})
            a->setEnabled(z >= 0);
        bestAuf->setEnabled(m_auftragNr > 0);
        QAction* gewaehlt = menue.exec(brAufpos->viewport()->mapToGlobal(p));
        if (gewaehlt == reservierungen)
            Reservierungen_Anzeigen();
        else if (gewaehlt == kunde)
            Kunden_Ermitteln();
        else if (gewaehlt == lager)
            Ins_Lager();
        else if (gewaehlt == lieferschein)
            Lieferschein_Lieferant_Erstellen();
        else if (gewaehlt == lieferung)
            Lieferung_Lieferant_Sehen();
        else if (gewaehlt == bestPos)
            Bestellungen_Position();
        else if (gewaehlt == bestAuf)
            Bestellungen_Auftrag();
    });
    // the head panel's task commands
    kopf->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(kopf, &QWidget::customContextMenuRequested, this, [this, kopf](const QPoint& p) {
        QMenu menue(this);
        QAction* neu = menue.addAction(QStringLiteral("neue Aufgabe/Termin"));
        QAction* bearbeiten = menue.addAction(QStringLiteral("Aufgaben/Termine bearbeiten"));
        neu->setEnabled(m_auftragNr > 0);
        bearbeiten->setEnabled(m_auftragNr > 0);
        QAction* gewaehlt = menue.exec(kopf->mapToGlobal(p));
        if (gewaehlt == neu)
            Aufgabe_Neu();
        else if (gewaehlt == bearbeiten)
            Aufgaben_Bearbeiten();
    });
    qvFormData_ESB = benannt(new TqvFormData(this), "qvFormData_ESB");
    qvFormData_ESB->DMS_GruppenTyp = gt_Fertigungsauftrag_Intern_Stamm;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // The side panel gets its keys through this callback, so _Seitenleiste_Fuellen reads
    // m_auftragNr at the time of the refresh and not a value fixed here.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData*) { _Seitenleiste_Fuellen(); };
    // A ticked box is written at once. ed_Info has no such connection: its text goes along with
    // the next kopfSpeichern, for instance when the window is left or closed.
    for (QObject* o : {static_cast<QObject*>(cb_Material), static_cast<QObject*>(cb_Werkzeug),
                       static_cast<QObject*>(cb_Pruefmittel)})
        connect(static_cast<QCheckBox*>(o), &QCheckBox::toggled, this, [this] { kopfSpeichern(); });
    // The signal also comes for text set by code, which is why FormCreate and kopfZeigen raise
    // m_fuellen around their changes.
    connect(cb_Zustaendig, &QComboBox::currentTextChanged, this, [this] { kopfSpeichern(); });
    // There is no order yet, so this leaves the buttons for positions and for adding articles
    // switched off.
    knoepfe();
}

// Defaulted here, where TFertigungsauftragPflege is a complete type, as the unique_ptr needs to
// delete its object.
TFLagerAuf::~TFLagerAuf() = default;

// Checks the right to the window, prepares the choice of persons, subscribes to messages and only
// then lets the base open the order. The key has to be bound before the base's FormCreate runs,
// since that is what reads it.
void TFLagerAuf::FormCreate()
{
    // A refusal is shown and the window closes without going on to the base's FormCreate, so no
    // order is loaded.
    if (_dataGlobal && !_Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(this))) {
        close();
        return;
    }
    // Filling an empty combo box makes its first entry the current one and so changes the text.
    // The flag keeps that from counting as an edit, and the index -1 takes the entry out again.
    m_fuellen = true;
    cb_Zustaendig->addItems(m_pflege->_Zustaendige());
    cb_Zustaendig->setCurrentIndex(-1);
    m_fuellen = false;
    // other windows ask for a refresh of the shown order
    TMV_Nachricht::Empfangen(this, [this](quint8 aktion, const QString& text) { _Nachricht_Empfangen(aktion, text); });
    // the base opens the order handed over (nothing when there is none), by
    // its number as the database keeps it
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    _Formularschluessel_Binden(this, TFormularSchluessel(schluessel.isEmpty() ? QString()
                                                                              : QString::number(schluessel.toInt())));
    TFBelegfenster::FormCreate();
    // Only when an order was handed over and found: the number is selected, so the next one can be
    // typed straight over it.
    if (!schluessel.isEmpty() && m_auftragNr > 0) {
        ed_AuftragNr->setFocus();
        ed_AuftragNr->selectAll();
    }
}

// The base's step for loading the head. True means the key was accepted, including the empty key
// for a window without an order; false means it was no positive number, the order does not exist
// or the database failed. In the cases of false the order shown so far stays in m_auftragNr.
bool TFLagerAuf::Kopf_Laden(const QString& Schluessel)
{
    const int nummer = Schluessel.toInt();
    if (nummer <= 0)
        return Schluessel.isEmpty();
    try {
        if (!m_pflege->_Vorhanden(nummer))
            return false;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLagerAuf._Fertigungsauftrag_Oeffnen()"),
                                        QStringLiteral("Problem beim Öffnen des Fertigungsauftrags ")
                                            + QString::number(nummer) + QStringLiteral(".\r\n") + e.what(),
                                        QString::fromUtf8(e.what()), &e);
        return false;
    }
    // Nothing was changed up to here, so a number that is not found leaves the window as it was.
    // m_auftragNr has to be set before kopfZeigen, which reads the head by it.
    m_auftragNr = nummer;
    ed_AuftragNr->setText(QString::number(nummer));
    kopfZeigen();
    // the positions follow (Positionen_Lesen), from the first one
    brAufpos->setCurrentCell(-1, -1);
    m_geoeffnet = true;
    return true;
}

// Runs once the positions are in the grid and selects the first row. m_geoeffnet limits this to
// loads that went through Kopf_Laden, and it is taken back in any case, also for an order without
// positions.
void TFLagerAuf::Beleg_Geladen()
{
    if (m_geoeffnet && brAufpos->rowCount() > 0)
        Zeile_Waehlen(0);
    m_geoeffnet = false;
}

bool TFLagerAuf::Kopf_Speichern()
{
    kopfSpeichern();
    return true;
}

// Reads the head from the database again, so whatever was typed but not written is dropped.
void TFLagerAuf::Kopf_Verwerfen()
{
    kopfZeigen();
}

namespace {
// a number of a message line; 0 when the text is no number
qint64 nachrichtenZahl(const QString& text)
{
    bool ok = false;
    // The whole text has to be a number: " 4711 " gives 4711, while "12a" gives 0.
    const qint64 z = text.trimmed().toLongLong(&ok);
    return ok ? z : 0;
}
} // namespace

// Handles a message sent around between the windows. The number is compared with the field and not
// with m_auftragNr, because Aktualisieren loads what stands in the field. The result is 1 whether
// or not the message was meant for this window.
int TFLagerAuf::_Nachricht_Empfangen(quint8 Aktion, const QString& Text)
{
    const auto werte = TMV_Nachricht::Werte(Text);
    const qint64 fenster = nachrichtenZahl(werte.value(QStringLiteral("FENSTERHANDLE")));
    const qint64 auftrag = nachrichtenZahl(werte.value(QStringLiteral("AUFTRAGNR")));
    // AUFPOSNR is sent too; the whole order is read again, so it is not needed.
    // Only a message addressed to this very window, for the order it shows
    if (fenster == handle() && auftrag > 0 && auftrag == nachrichtenZahl(ed_AuftragNr->text())
        && (Aktion == 1 || Aktion == 2))
        Aktualisieren();
    return 1;
}

// Leaving the window writes the head, which is also how a changed info text gets saved without a
// button.
void TFLagerAuf::doDeactivate()
{
    kopfSpeichern();
    TFBelegfenster::doDeactivate();
}

// The head is written before the base acts on the closing, while the fields and the order number
// are still in place.
void TFLagerAuf::doClose(mv::vcl::CloseAction& action)
{
    kopfSpeichern();
    TFBelegfenster::doClose(action);
}

void TFLagerAuf::meldung(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Makes a window by class name, so this unit needs no header of it. When the class is not
// registered, the user is told here and the result is null; callers only have to stop. Windows
// shown modally are deleted by the caller after showModal.
mv::vcl::Form* TFLagerAuf::formular(const QString& klasse, QWidget* owner, const TFormularSchluessel& schluessel)
{
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return nullptr;
    }
    return Formularregister().erzeugen(klasse, owner, schluessel);
}

// The common way to another order for the list, paging, a new order and the number field. It does
// not save the head on screen; callers that leave an edited order call kopfSpeichern first.
bool TFLagerAuf::_Fertigungsauftrag_Oeffnen(int Nummer)
{
    return Nummer > 0 && Laden(QString::number(Nummer));
}

// Puts the stored head into the fields, or empties them when there is no order or its head cannot
// be read.
void TFLagerAuf::kopfZeigen()
{
    qvFormData_ESB->ESB_Aktualisieren(1);
    TFertigungskopf k;
    // setEditText and setChecked send the same signals as the user's input. Without the flag the
    // first field set would already save, and write the remaining fields of the previous order
    // into the new one.
    m_fuellen = true;
    if (m_auftragNr > 0 && m_pflege->_Kopf_Lesen(m_auftragNr, k)) {
        lbl_Eingabe->setText(QStringLiteral("Eingabe: ") + k.Datum.date().toString(QStringLiteral("dd.MM.yyyy"))
                             + QStringLiteral(" ") + k.Benutzer);
        cb_Zustaendig->setEditText(k.Zustaendig);
        ed_Info->setPlainText(k.Bemerkung);
        cb_Material->setChecked(k.Material);
        cb_Werkzeug->setChecked(k.Werkzeug);
        cb_Pruefmittel->setChecked(k.Pruefmittel);
    } else {
        lbl_Eingabe->clear();
        cb_Zustaendig->setEditText(QString());
        ed_Info->clear();
        cb_Material->setChecked(false);
        cb_Werkzeug->setChecked(false);
        cb_Pruefmittel->setChecked(false);
    }
    m_fuellen = false;
}

// Writes the editable head fields as one set, without asking whether anything changed. It does
// nothing while the fields are being filled or without an order, so it can be called on each way
// out. A failure is shown here and not passed on to the caller.
void TFLagerAuf::kopfSpeichern()
{
    if (m_fuellen || m_auftragNr <= 0)
        return;
    TFertigungskopf k;
    k.AuftragNr = m_auftragNr;
    k.Zustaendig = cb_Zustaendig->currentText();
    k.Bemerkung = ed_Info->toPlainText();
    k.Material = cb_Material->isChecked();
    k.Werkzeug = cb_Werkzeug->isChecked();
    k.Pruefmittel = cb_Pruefmittel->isChecked();
    _Ergebnis_Zeigen(m_pflege->_Kopf_Speichern(k), QStringLiteral("TFLagerAuf._Kopf_Speichern()"));
}

// Loads the order whose number stands in the field. An empty field is left alone, and an input
// that is no valid number is answered with the text from _Nummer_Lesen.
void TFLagerAuf::Aktualisieren()
{
    const QString text = ed_AuftragNr->text();
    if (text.trimmed().isEmpty())
        return;
    int nr = 0;
    QString fehler;
    if (!TFertigungsauftragPflege::_Nummer_Lesen(text, nr, fehler)) {
        meldung(fehler);
        return;
    }
    // The field may already show another number, but kopfSpeichern writes under m_auftragNr, so
    // the edits still go to the order they belong to.
    kopfSpeichern();
    if (!_Fertigungsauftrag_Oeffnen(nr)) {
        meldung(QStringLiteral("Die angegebene Fertigungsauftragsnummer ist nicht vorhanden."));
        // The rejected number stays in the field with the focus on it, ready to be corrected.
        ed_AuftragNr->setFocus();
    }
}

// Reads the positions again and rebuilds list and grid together. The editing commands end here
// whether or not their change was accepted, so a refused value gives way to the stored one.
void TFLagerAuf::Positionen_Lesen()
{
    const int z = Aktuelle_Zeile();
    // The row is remembered by its position number, since its place can shift when positions are
    // added or deleted. 0 means that there was no row.
    const int merken = z >= 0 ? m_positionen[z].Pos : 0;
    m_positionen.clear();
    if (m_auftragNr > 0) {
        const TErgebnis<QList<TFertigungsposition>> gelesen = m_pflege->_Positionen(m_auftragNr);
        _Ergebnis_Zeigen(gelesen, QStringLiteral("TFLagerAuf.Positionen_Lesen()"));
        // After a failed read the list is empty, and so is the grid; the error has just been
        // shown.
        m_positionen = gelesen.wertOder({});
    }
    // a unit name that cannot be read stays empty; the first such problem
    // is shown once the rows are filled
    TErgebnis<> einheitFehler;
    const auto einheit = [&einheitFehler](int MehNr) {
        if (!_dataGlobal)
            return QString();
        const TErgebnis<QString> r = _dataGlobal->_GLOB_GET_MEHBEZ(MehNr);
        // einheitFehler counts as a success until a failure is stored in it, so the second
        // condition lets only the first one in. Otherwise one unreadable unit would be reported
        // once for each row.
        if (!r && einheitFehler)
            einheitFehler = r;
        return r.wertOder(QString());
    };
    // Each setItem sends itemChanged. Without the flag zelleGeaendert would take the filling for
    // an edit, write the value back and start the reading anew.
    m_fuellen = true;
    brAufpos->setRowCount(int(m_positionen.size()));
    for (int r = 0; r < m_positionen.size(); ++r) {
        const TFertigungsposition& p = m_positionen[r];
        const TFertigungsstatusAnzeige status = _Fertigungsstatus_Anzeige(p.Status);
        // Lists the values in the order of kSpalten. Numbers of 0 and invalid dates become empty
        // cells where they mean "none": a priority of 0 shows nothing, while a quantity of 0 is
        // still shown as a number.
        const QString werte[] = {
            QString::number(p.Pos),
            zahl(p.Menge),
            einheit(p.MehNr),
            p.TeileNr,
            p.Aenderungsindex,
            p.Bezeichnung,
            p.KennzeichenFertigung,
            p.Termin.isValid() ? p.Termin.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            p.Prioritaet ? QString::number(p.Prioritaet) : QString(),
            zahl(p.Fertigmenge),
            p.Druckdatum.isValid() ? p.Druckdatum.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString(),
            p.Belege > 0 ? QString::number(p.Belege) : QString(),
            status.Text,
            planstatusText(p.Planstatus),
            p.Info,
            p.OberAuftragNr ? QString::number(p.OberAuftragNr) : QString(),
            p.OberAuftragPos ? QString::number(p.OberAuftragPos) : QString(),
            p.OberAuftragArt,
            p.ErlKz,
            p.Kunde,
        };
        for (int c = 0; c < int(std::size(kSpalten)); ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            if (kSpalten[c].nurLesen)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Only a status with a colour of its own changes the cell; the others keep the colours
            // of the grid.
            if (c == spalteVon("StatusInfo") && status.Gefaerbt) {
                item->setBackground(status.Hintergrund);
                item->setForeground(status.Schrift);
            }
            // The table takes the item over and deletes the one that was in this cell, so pointers
            // to old items end with each reading.
            brAufpos->setItem(r, c, item);
        }
    }
    m_fuellen = false;
    _Ergebnis_Zeigen(einheitFehler, QStringLiteral("TFLagerAuf.Positionen_Lesen()"));
    // Looks for the remembered position in the new rows. When it has been deleted meanwhile, no
    // row is chosen here.
    for (int r = 0; r < m_positionen.size(); ++r)
        if (m_positionen[r].Pos == merken)
            Zeile_Waehlen(r);
    knoepfe();
    // If the current row kept its number there is no signal for it, although its data may be new;
    // the panels are therefore read explicitly.
    Panels_Anzeigen();
}

// Fills the panels below the grid for the current position, or empties them when there is none.
// The lists of documents and of requisitions are read only while their page is in front, because
// each costs a query.
void TFLagerAuf::Panels_Anzeigen()
{
    const int z = Aktuelle_Zeile();
    Baum->clear();
    if (z < 0) {
        arbeitsgaengeZeigen(0);
        m_belege.clear();
        grdBelege->setRowCount(0);
        lbl_BelegeSumme->clear();
        m_anforderungen.clear();
        grd_SummAnforderung->setRowCount(0);
        _Zeiterfassung_Anzeigen();
        for (int i = 0; i < 4; ++i) {
            lbl_Kosten[i][0]->setText(QStringLiteral("0.00"));
            lbl_Kosten[i][1]->setText(QStringLiteral("0.00"));
            pb_Kosten[i]->setValue(0);
        }
        return;
    }
    // Refers into m_positionen, so nothing in this method may read the positions again while p is
    // in use.
    const TFertigungsposition& p = m_positionen[z];
    {
        mv::vcl::WaitCursor warten;
        QList<QTreeWidgetItem*> knoten;
        // The demand is worked out for what is still to be made: with 10 ordered and 4 finished
        // the tree is built for 6.
        for (const TBedarfsknoten& k : _Bedarfsbaum(p.AuftragNr, p.Pos, p.Menge - p.Fertigmenge)) {
            // k.Eltern is the parent's index in the same list, so a parent has to come before its
            // children. A negative index makes a root.
            auto* item = k.Eltern < 0 ? new QTreeWidgetItem(Baum) : new QTreeWidgetItem(knoten.value(k.Eltern));
            item->setText(0, k.Text);
            // The node carries what the menu commands need later: its number, and in the next two
            // roles the part number and the part kind.
            item->setData(0, Qt::UserRole, k.Nummer);
            item->setData(0, Qt::UserRole + 1, k.TeileNr);
            item->setData(0, Qt::UserRole + 2, k.TeileArt);
            // Only nodes below a root get a check box; the tick tells that the part is available
            // in stock.
            if (k.Eltern >= 0)
                item->setCheckState(0, k.Abgehakt ? Qt::Checked : Qt::Unchecked);
            knoten << item;
        }
        Baum->expandAll();
    }
    // Starts with the operations of the position's own part; choosing a node in the tree replaces
    // them with those of that part.
    arbeitsgaengeZeigen(p.TeileID);
    _Zeiterfassung_Anzeigen();
    // The other case, a page opened later, is handled by the currentChanged connection in the
    // constructor.
    if (pc_Panels->currentWidget() == grdBelege->parentWidget())
        Belege_Anzeigen();
    else if (pc_Panels->currentWidget() == grd_SummAnforderung)
        Anforderungen_Anzeigen();
    const TPositionskosten kosten = _Kosten_Lesen(p.AuftragNr, p.Pos, p.TeileNr);
    // The same order as the rows built in the constructor: material, parts, production, total.
    const TKostenAnzeige* zeilen[4] = {&kosten.Material, &kosten.Teile, &kosten.Fertigung, &kosten.Gesamt};
    for (int i = 0; i < 4; ++i) {
        lbl_Kosten[i][0]->setText(mv::text::formatFloat(QStringLiteral("0.00"), zeilen[i]->Soll));
        lbl_Kosten[i][1]->setText(mv::text::formatFloat(QStringLiteral("0.00"), zeilen[i]->Ist));
        // A progress bar ignores values outside its range. At 150 percent the range grows to 150
        // and the bar is full; at 40 percent it stays at 100 and the bar shows 40. The range
        // therefore has to be set before the value.
        pb_Kosten[i]->setRange(0, std::max(100, zeilen[i]->Prozent));
        pb_Kosten[i]->setValue(zeilen[i]->Prozent);
        pb_Kosten[i]->setStyleSheet(zeilen[i]->Rot ? QStringLiteral("QProgressBar::chunk { background: red; }")
                                                   : QStringLiteral("QProgressBar::chunk { background: green; }"));
    }
}

// Reads the operations of a part into m_arbeitsgaenge and the grid. Called after each change to an
// operation as well, so that a refused input disappears from the cell.
void TFLagerAuf::arbeitsgaengeZeigen(int TeileID)
{
    m_arbeitsgaenge = _Arbeitsgaenge_Lesen(TeileID);
    // The earlier state is put back at the end and not simply false, so that a caller that is
    // itself filling stays protected.
    const bool alt = m_fuellen;
    m_fuellen = true;
    grdArbeit->setRowCount(int(m_arbeitsgaenge.size()));
    for (int r = 0; r < m_arbeitsgaenge.size(); ++r) {
        const TArbeitsgang& a = m_arbeitsgaenge[r];
        const QString werte[] = {QString::number(a.KostSt),
                                 a.Arbgang,
                                 QString::number(a.RZeit),
                                 QString::number(a.FZeit),
                                 a.Termin.isValid() ? a.Termin.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                 a.Erledigt,
                                 a.FertPlanPosNr ? QString::number(a.FertPlanPosNr) : QString()};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            // The plan number is only shown; arbeitsgangGeaendert has no case for this column.
            if (c == 6)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grdArbeit->setItem(r, c, item);
        }
    }
    m_fuellen = alt;
}

// Turns one edited cell into a change of its operation: a copy of the entry gets the new value, is
// saved as a whole, and the grid is read again.
void TFLagerAuf::arbeitsgangGeaendert(QTableWidgetItem* item)
{
    if (m_fuellen || !item || item->row() >= m_arbeitsgaenge.size())
        return;
    TArbeitsgang a = m_arbeitsgaenge[item->row()];
    const QString t = item->text().trimmed();
    bool ok = true;
    switch (item->column()) {
    case 0: a.KostSt = t.toInt(&ok); break;
    case 1: a.Arbgang = item->text(); break;
    case 2: a.RZeit = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok); break;
    case 3: a.FZeit = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok); break;
    case 4: a.Termin = t.isEmpty() ? QDateTime() : QDate::fromString(t, QStringLiteral("dd.MM.yyyy")).startOfDay(); break;
    // The field knows J and N only: "j" counts as J, and whatever else was typed is stored as N.
    case 5: a.Erledigt = t.toUpper() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"); break;
    default: return;
    }
    // Text that is no number leaves ok at false: nothing is written, and the reading below brings
    // the old value back into the cell.
    if (ok)
        _Ergebnis_Zeigen(_Arbeitsgang_Speichern(a), QStringLiteral("TFLagerAuf.grdArbeitExit()"));
    arbeitsgaengeZeigen(a.TeileID);
}

// The row as an index into m_positionen, or -1 when there is no current row or no entry for it.
// Callers test for a negative value before they use the index.
int TFLagerAuf::Aktuelle_Zeile() const
{
    const int r = brAufpos->currentRow();
    return r >= 0 && r < m_positionen.size() ? r : -1;
}

void TFLagerAuf::Zeile_Waehlen(int Zeile)
{
    brAufpos->setCurrentCell(Zeile, 0);
}

// Sets the buttons by the current position: disposition needs a position that is not done, that
// is, with ErlKz other than J. Articles can be added to an order that has no positions yet.
void TFLagerAuf::knoepfe()
{
    const bool positionen = !m_positionen.isEmpty();
    const int z = Aktuelle_Zeile();
    const bool offen = z >= 0 && m_positionen[z].ErlKz != QLatin1String("J");
    btnDispositionAlle->setEnabled(positionen && offen);
    btnDisposition->setEnabled(positionen && offen);
    btnPositionLoeschen->setEnabled(positionen);
    btnLagerbuchung->setEnabled(positionen);
    btnArtikelHinzu->setEnabled(m_auftragNr != 0);
}

// Writes one edited cell of the positions. Quantity, date and plan status are converted first, the
// other fields go on as text; afterwards the order is read again in any case.
void TFLagerAuf::zelleGeaendert(QTableWidgetItem* item)
{
    if (m_fuellen || !item)
        return;
    const int r = item->row();
    if (r < 0 || r >= m_positionen.size())
        return;
    const QString feld = QString::fromLatin1(kSpalten[item->column()].feld);
    QVariant wert = item->text();
    if (feld == QLatin1String("MENGE")) {
        bool ok = false;
        // "2,5" and "2.5" both give 2.5. Input that is no number is not written: the user is told,
        // and reading again restores the old quantity.
        const double m = item->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) {
            meldung(item->text() + QStringLiteral(" ist keine gültige Zahl!"));
            Positionen_Lesen();
            return;
        }
        wert = m;
    } else if (feld == QLatin1String("TERMIN")) {
        wert = QDateTime(QDate::fromString(item->text().trimmed(), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    } else if (feld == QLatin1String("PLANSTATUS")) {
        // The user types the word, the database gets the number: "teilw." is stored as 1.
        wert = planstatusWert(item->text());
    }
    QString fehler;
    if (!feldAendern(m_positionen[r].Nummer, feld, wert, fehler) && !fehler.isEmpty())
        meldung(fehler);
    // This replaces the items of the grid, so item must not be touched after it.
    Positionen_Lesen();
}

// Separates two kinds of failure. An error while writing is shown here, under a routine name that
// depends on the field; a refusal with a reason comes back in Meldung and is left to the caller to
// show. Both give false.
bool TFLagerAuf::feldAendern(int Nummer, const QString& Feld, const QVariant& Wert, QString& Meldung)
{
    const TErgebnis<bool> r = m_pflege->_Feld_Aendern(Nummer, Feld, Wert, Meldung);
    _Ergebnis_Zeigen(r, Feld == QLatin1String("MENGE") ? QStringLiteral("TFLagerAuf.QLAufposMENGEChange()")
                                                       : QStringLiteral("TFLagerAuf.Positionen_Speichern()"));
    return r.wertOder(false);
}

void TFLagerAuf::Neu()
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie einen neuen Fertigungsauftrag anlegen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The head on screen belongs to the old order and has to be written before another one takes
    // its place.
    kopfSpeichern();
    const TErgebnis<int> neu = m_pflege->_Neu();
    _Ergebnis_Zeigen(neu, QStringLiteral("TFLagerAuf._Neu()"));
    // A failure gives -1; it has been shown already, and the present order stays open.
    const int nr = neu.wertOder(-1);
    if (nr > 0)
        _Fertigungsauftrag_Oeffnen(nr);
}

// Saves the head, asks for the neighbouring number and opens it. A result that is not positive
// means there is nothing to go to.
void TFLagerAuf::Blaettern(int Richtung)
{
    kopfSpeichern();
    const int nr = m_pflege->_Blaettern(m_auftragNr, Richtung);
    if (nr > 0)
        _Fertigungsauftrag_Oeffnen(nr);
}

// Deletes the head of an order that has no positions left and then moves on to a neighbour, so
// that the window does not keep showing a deleted order.
void TFLagerAuf::Loeschen()
{
    if (m_auftragNr <= 0)
        return;
    if (!m_positionen.isEmpty()) {
        meldung(QStringLiteral("Löschen nicht möglich:\n\rBitte erst Auftragspositionen löschen."));
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Soll der Fertigungsauftrag gelöscht werden?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Kept because the neighbours are looked up by this number after the order is gone.
    const int alt = m_auftragNr;
    QString fehler;
    {
        mv::vcl::WaitCursor warten;
        if (!m_pflege->_Kopf_Loeschen(alt, fehler)) {
            meldung(fehler);
            return;
        }
    }
    // the order after the deleted one, else the one before
    int nr = m_pflege->_Blaettern(alt, 2);
    // Getting the same number back means there is nothing in that direction. With the orders 7 and
    // 8, deleting 7 leads on to 8, while deleting 8 finds no next one and goes back to 7.
    if (nr == alt)
        nr = m_pflege->_Blaettern(alt, 1);
    if (nr != alt && nr > 0) {
        _Fertigungsauftrag_Oeffnen(nr);
    } else {
        // The last order is gone. The number has to be 0 before the next two calls, since both
        // read by it and empty the window only then.
        m_auftragNr = 0;
        ed_AuftragNr->clear();
        kopfZeigen();
        Positionen_Lesen();
    }
}

void TFLagerAuf::Artikel_Hinzu()
{
    if (m_auftragNr == 0)
        return;
    QString artikelNr;
    if (_Artikelliste_Auswahl(artikelNr) && !artikelNr.isEmpty())
        Artikel_Uebernehmen(artikelNr);
}

// Adds an article chosen elsewhere to the order as a new position and reports whether that worked.
// Kept apart from the list dialog in Artikel_Hinzu, so it can be used with a known article number.
bool TFLagerAuf::Artikel_Uebernehmen(const QString& ArtikelNr)
{
    QString fehler;
    const TErgebnis<int> hinzu = m_pflege->_Artikel_Hinzu(m_auftragNr, ArtikelNr, fehler);
    _Ergebnis_Zeigen(hinzu, QStringLiteral("TFLagerAuf._Artikel_Hinzu()"));
    const int nummer = hinzu.wertOder(-1);
    if (nummer <= 0) {
        if (!fehler.isEmpty())
            meldung(fehler);
        return false;
    }
    Positionen_Lesen();
    // The new position is found by the number it was given, not by its place, and the cursor goes
    // to the quantity, which is what has to be entered next.
    for (int r = 0; r < m_positionen.size(); ++r)
        if (m_positionen[r].Nummer == nummer)
            brAufpos->setCurrentCell(r, spalteVon("MENGE"));
    brAufpos->setFocus();
    return true;
}

// Asks up to three times before deleting: whether it is allowed at all, whether the user means it,
// and, with requisitions attached, whether their link to this order may be cut.
void TFLagerAuf::Position_Loeschen()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    // A copy, because the dialogs below keep processing events; a refresh message arriving
    // meanwhile could replace m_positionen.
    const TFertigungsposition p = m_positionen[z];
    int anforderungen = 0;
    // An empty text means that the position may be deleted. The number of requisitions comes back
    // along with it and decides on the second question.
    const QString grund = m_pflege->_Loeschen_Pruefen(p.Nummer, anforderungen);
    if (!grund.isEmpty()) {
        mv::vcl::messageDlg(grund, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Soll die Position ") + QString::number(p.Pos)
                                + QStringLiteral(" wirklich gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (anforderungen > 0
        && mv::vcl::messageDlg(QStringLiteral("Zu diesem Auftrag existiert mindestens eine Anforderung in der "
                                              "Bedarfsliste.\r\nDie Anforderung(en) bleibt(bleiben) erhalten, jedoch wird "
                                              "die Verbindung zu\r\ndiesem Fertigungsauftrag aufgehoben. Bitte erzeugen Sie "
                                              "gegebenenfalls\r\neinen neuen Fertigungsauftrag aus der Bedarfsliste "
                                              "heraus."),
                               mv::vcl::MsgType::Warning, mv::vcl::mbOKCancel)
               != mv::vcl::mrOk)
        return;
    QString fehler;
    if (!m_pflege->_Position_Loeschen(p.Nummer, fehler))
        meldung(fehler);
    Positionen_Lesen();
}

void TFLagerAuf::Disposition_Alle_Ebenen()
{
    meldung(QStringLiteral("Die Disposition über alle Ebenen wird in Zukunft nicht mehr verwendet.\r\n\r\nBitte verwenden "
                           "Sie die Disposition über die erste Ebene."));
}

// Hands the current position to the disposition window, waits for it to close and reads the
// positions again to show what it changed.
void TFLagerAuf::Disposition_Erste_Ebene()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    const TFertigungsposition p = m_positionen[z];
    // Written as a negation so that a value that is no number at all is refused just like 0 and
    // negative amounts.
    if (!(p.Menge > 0)) {
        meldung(QStringLiteral("Bitte tragen Sie eine Menge ein."));
        return;
    }
    mv::vcl::Form* f = formular(QStringLiteral("TFDispoFertigung"), this);
    if (!f)
        return;
    // The values are set by property name. Qt does not complain about a name the class has not
    // declared, it merely attaches a loose property, so a spelling mistake here would go
    // unnoticed.
    f->setProperty("Bedarf", p.Menge);
    f->setProperty("TeileNr", p.TeileNr);
    f->setProperty("TeileID", p.TeileID);
    f->setProperty("AuftragNr", p.AuftragNr);
    f->setProperty("AufPos", p.Pos);
    f->setProperty("Termin", p.Termin);
    f->setProperty("Aufruf_Aus_Belegung", false);
    f->setCaption((QStringLiteral("Disposition Fertigung von Auftrag: ") + QString::number(p.AuftragNr)
                   + QStringLiteral(", Position ") + QString::number(p.Pos) + QStringLiteral("  |  ")
                   + mv::text::formatFloat(QStringLiteral("0.00"), p.Menge) + QStringLiteral(" \"") + p.TeileNr + QStringLiteral("\""))
                      .trimmed());
    f->showModal();
    delete f;
    Positionen_Lesen();
}

void TFLagerAuf::Lagerbuchung()
{
    Aktualisieren();
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    const TFertigungsposition p = m_positionen[z];
    {
        mv::vcl::WaitCursor warten;
        mv::vcl::Form* f = formular(QStringLiteral("TFLAufLagerbuchen"), this);
        if (!f)
            return;
        f->setProperty("AuftragNr", p.AuftragNr);
        f->setProperty("AuftragPos", p.Pos);
        f->setProperty("AuftragsArt", QStringLiteral("F"));
        // The amount still open: 10 ordered and 4 finished make 6.
        f->setProperty("Menge_Offen", p.Menge - p.Fertigmenge);
        f->setProperty("Menge_Auftrag", p.Menge);
        f->setProperty("TeileNr", p.TeileNr);
        f->showModal();
        delete f;
    }
    // the dialog changed the position in its own transaction: read it again
    Positionen_Lesen();
    const int n = Aktuelle_Zeile();
    // Judged by the position as read after the dialog: only when it is done now are its operations
    // marked as done too.
    if (n >= 0 && m_positionen[n].ErlKz == QLatin1String("J"))
        m_pflege->_Arbeitsgaenge_Erledigen(m_positionen[n].Nummer);
}

// Opens the print window for the whole order, with the document group from its head, and reads the
// positions again afterwards, so that a new print date appears in its column.
void TFLagerAuf::Drucken()
{
    if (m_auftragNr <= 0)
        return;
    mv::vcl::WaitCursor warten;
    mv::vcl::Form* f = formular(QStringLiteral("TFFertAufDru"), this, TFormularSchluessel(m_auftragNr));
    if (f) {
        TFertigungskopf k;
        m_pflege->_Kopf_Lesen(m_auftragNr, k);
        f->setProperty("AuftragNr", m_auftragNr);
        f->setProperty("DMS_GruppenNr", k.DMS_Gruppe_Nr);
        f->setProperty("Dokumentname", QStringLiteral("Fertigungsauftrag"));
        f->setProperty("Dokumenttext", QString::number(m_auftragNr));
        // Names and values are two lists separated by semicolons and matched by place. For order
        // 910 the values are "910;", which leaves the output format empty.
        f->setProperty("Parameternamen", QStringLiteral("AUFTRAG_NUMMER;AUSGABE_FORMAT"));
        f->setProperty("Parameterwerte", QString::number(m_auftragNr) + QLatin1Char(';'));
        f->showModal();
        delete f;
    }
    Positionen_Lesen();
}

void TFLagerAuf::Bedarfsliste()
{
    if (m_auftragNr <= 0)
        return;
    mv::vcl::WaitCursor warten;
    const int z = Aktuelle_Zeile();
    // Without a current position 0 is passed in place of a position number.
    Schnittstelle<IBedarfsliste>().Bedarfsliste_Fertigungsauftrag(this, m_auftragNr, z >= 0 ? m_positionen[z].Pos : 0);
}

void TFLagerAuf::Zeiterfassung()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    // Opened without an owner and not modally, so it stands beside this window.
    if (mv::vcl::Form* f =
            formular(QStringLiteral("TFZeitErf"), nullptr, TFormularSchluessel(m_auftragNr, m_positionen[z].Pos)))
        f->show();
}

void TFLagerAuf::Nachkalkulation()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    const TFormularSchluessel schluessel(ed_AuftragNr->text(), QString::number(m_positionen[z].Pos));
    // The window is shown first and only then told to calculate, through the interface and not by
    // a call to its class.
    if (mv::vcl::Form* f = formular(QStringLiteral("TFNKFertAuf"), nullptr, schluessel)) {
        f->show();
        Schnittstelle<INachkalkulation>().Nachkalkulation_Ausfuehren(f);
    }
}

void TFLagerAuf::Kunden_Ermitteln()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    _Ergebnis_Zeigen(m_pflege->_Kunde_Ermitteln(m_positionen[z].Nummer),
                     QStringLiteral("TFLagerAuf.Positionen_Speichern()"));
    Positionen_Lesen();
}

void TFLagerAuf::Ins_Lager()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    // Positions are looked up with the kind "A"; nodes of the tree bring a kind of their own in
    // Baum_Lager_Aufrufen.
    _Lager_Oeffnen(m_positionen[z].TeileNr, QStringLiteral("A"));
}

void TFLagerAuf::Liste()
{
    mv::vcl::Form* liste = formular(QStringLiteral("TFLAufPList"), this);
    // a list window: shown modally as a plain window
    if (liste)
        liste->setFormStyle(mv::vcl::FormStyle::Normal);
    const TAuswahl a = _Auswahl_Modal(liste);
    if (a.Gewaehlt && !a.Nummer.isEmpty())
        _Fertigungsauftrag_Oeffnen(a.Nummer.toInt());
}

namespace {

// Rounds to whole numbers and groups the thousands the German way: 12345.6 gives "12.346". Used
// for totals, while the single rows keep two decimals.
QString ganzzahl(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 0);
}

} // namespace

// Fills the documents page for the current position. A failure is reported and then treated like a
// position without documents, so no rows of the previous position stay behind.
void TFLagerAuf::Belege_Anzeigen()
{
    const int z = Aktuelle_Zeile();
    m_belege.clear();
    if (z >= 0) {
        try {
            m_belege = _Belege_Lesen(m_positionen[z].AuftragNr, m_positionen[z].Pos);
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFLagerAuf.exbBelegeBeforeExpand()"),
                                            QStringLiteral("Fehler beim Ermitteln der Belege.\r\n") + datenzugriff::fehlerText(e),
                                            datenzugriff::fehlerText(e), &e);
            m_belege.clear();
        }
    }
    grdBelege->setRowCount(int(m_belege.size()));
    double menge = 0;
    double geliefert = 0;
    for (int r = 0; r < m_belege.size(); ++r) {
        const TPositionsbeleg& b = m_belege[r];
        const QString werte[] = {QString::number(b.BelegNr), b.Bezeichnung,
                                 b.Datum.isValid() ? b.Datum.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                 b.Name, QString(), zahl(b.BMenge), zahl(b.LMenge)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            // This column has no text; the check box alone tells whether the document is done.
            if (c == 4)
                item->setCheckState(b.Erledigt ? Qt::Checked : Qt::Unchecked);
            grdBelege->setItem(r, c, item);
        }
        menge += b.BMenge;
        geliefert += b.LMenge;
    }
    // The sums are made from the exact amounts and rounded only here: 1.4 and 1.4 show as 3, not
    // as 2. Without documents the line stays empty.
    lbl_BelegeSumme->setText(m_belege.isEmpty() ? QString()
                                                : QStringLiteral("Menge: ") + ganzzahl(menge)
                                                      + QStringLiteral("   geliefert: ") + ganzzahl(geliefert));
}

void TFLagerAuf::Anforderungen_Anzeigen()
{
    m_anforderungen.clear();
    if (Aktuelle_Zeile() >= 0) {
        try {
            m_anforderungen = _Summ_Anforderungen_Lesen(m_positionen[Aktuelle_Zeile()].AuftragNr);
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFLagerAuf.exp_SummAnforderungBeforeExpand()"),
                                            QStringLiteral("Fehler beim Ermitteln der summierten Anforderungen.\n\r")
                                                + datenzugriff::fehlerText(e),
                                            datenzugriff::fehlerText(e), &e);
            m_anforderungen.clear();
        }
    }
    grd_SummAnforderung->setRowCount(int(m_anforderungen.size()));
    for (int r = 0; r < m_anforderungen.size(); ++r) {
        const TSummAnforderung& a = m_anforderungen[r];
        const QString werte[] = {QString::number(a.OberAufNr), QString::number(a.OberAufPos), a.TeileNr, zahl(a.Menge)};
        for (int c = 0; c < 4; ++c)
            grd_SummAnforderung->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    // With a current row at hand, a click on the title of the order number works straight away.
    if (!m_anforderungen.isEmpty())
        grd_SummAnforderung->setCurrentCell(0, 0);
}

// Kinds 1 and 2 are opened as purchase orders, 5 as a delivery note to a supplier. For other kinds
// the click does nothing.
void TFLagerAuf::_Beleg_Oeffnen(int BelegArt, int BelegNr)
{
    if (BelegArt == 1 || BelegArt == 2) {
        _Bestellung_Oeffnen(BelegNr);
        return;
    }
    if (BelegArt != 5)
        return;
    mv::vcl::WaitCursor warten;
    mv::vcl::Form* f = formular(QStringLiteral("TFLieferscheinLieferant"), nullptr, TFormularSchluessel(BelegNr));
    if (f)
        f->show();
}

void TFLagerAuf::Baum_Teil_Aufrufen()
{
    QTreeWidgetItem* k = Baum->currentItem();
    if (!k)
        return;
    const QString teileNr = k->data(0, Qt::UserRole + 1).toString();
    // Kind "M" is a material and has its own window; the others are opened as articles.
    if (k->data(0, Qt::UserRole + 2).toString() == QLatin1String("M"))
        _Material_Oeffnen_Text(teileNr);
    else
        _Artikel_Oeffnen_Mit_Owner(nullptr, teileNr, -1, 0);
}

void TFLagerAuf::Baum_Anforderung_Aufrufen()
{
    QTreeWidgetItem* k = Baum->currentItem();
    if (!k || m_auftragNr <= 0)
        return;
    mv::vcl::WaitCursor warten;
    // the requisitions this order raised for the node's part, of any status
    TBedarfslisteFilter filter;
    filter.AuftragNr = m_auftragNr;
    // The position comes from the number kept at the node and not from the current row of the
    // grid.
    filter.AufPos = _Knoten_Aufpos(k->data(0, Qt::UserRole).toInt());
    filter.TeileNr = k->data(0, Qt::UserRole + 1).toString();
    filter.Status = 0;
    Schnittstelle<IBedarfsliste>().Bedarfsliste_Gefiltert(this, filter);
}

// Builds the filter for the overview of purchase orders. An empty part number and position 0 are
// how callers ask for the whole order.
void TFLagerAuf::bestelluebersicht(const QString& TeileNr, int Pos, bool nurErledigt, QWidget* owner)
{
    TBestelluebersichtFilter filter;
    filter.TeileNr = TeileNr;
    filter.AuftragNr = m_auftragNr;
    filter.AufPos = Pos;
    filter.NurErledigt = nurErledigt;
    Schnittstelle<IEinkaufsbelege>().Bestelluebersicht_Zeigen(owner, filter);
}

void TFLagerAuf::Baum_Bestellung_Aufrufen()
{
    QTreeWidgetItem* k = Baum->currentItem();
    const int z = Aktuelle_Zeile();
    // Needs a node for the part and a current position, because the purchase orders are counted
    // for both together.
    if (!k || z < 0)
        return;
    const QString teileNr = k->data(0, Qt::UserRole + 1).toString();
    const int pos = m_positionen[z].Pos;
    const int anzahl = _Bestellungen_Zaehlen(m_auftragNr, pos, teileNr);
    if (anzahl > 1)
        bestelluebersicht(teileNr, pos, true, this);
    else if (anzahl == 1)
        _Bestellung_Oeffnen(_Erste_Bestellung(m_auftragNr, pos));
    else
        meldung(QStringLiteral("Für diesen Auftrag und dieses Teil existiert keine direkte Bestellung.\r\nEventuell wurde "
                               "der Bedarf über anderen Auftrag/Bestellung gedeckt?"));
}

void TFLagerAuf::Baum_Lager_Aufrufen()
{
    QTreeWidgetItem* k = Baum->currentItem();
    if (!k)
        return;
    _Lager_Oeffnen(k->data(0, Qt::UserRole + 1).toString(), k->data(0, Qt::UserRole + 2).toString());
}

// Opens the text editor with the stored operation text. It is saved only if the editor was
// confirmed; text then holds the new version.
void TFLagerAuf::Arbeitsgang_Bearbeiten(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_arbeitsgaenge.size())
        return;
    QString text = m_arbeitsgaenge[Zeile].Arbgang;
    if (_Text_Bearbeiten(this, QStringLiteral("dlgArbgang"), QStringLiteral("Arbeitsgang bearbeiten"), "dbArbgang", true, text))
        Arbeitsgangtext_Speichern(Zeile, text);
}

void TFLagerAuf::Info_Bearbeiten(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_positionen.size())
        return;
    const TFertigungsposition p = m_positionen[Zeile];
    // a done position shows its info without taking changes
    const bool erledigt = p.ErlKz == QLatin1String("J");
    const std::optional<QString> text = Schnittstelle<ITextbearbeitung>().Text_Bearbeiten(
        this,
        {QStringLiteral("Positionsinfo"),
         QStringLiteral("Info Fertigungsauftrag %1, Position %2").arg(m_auftragNr).arg(p.Pos), erledigt},
        p.Info);
    // No value means the editor was cancelled. An unchanged text is not written either, which
    // spares the positions a needless reading.
    if (erledigt || !text || *text == p.Info)
        return;
    Info_Speichern(Zeile, *text);
}

// Uses the same path as an edited cell, so the rules of feldAendern hold here as well. The result
// tells whether the text was stored; the positions are read again either way.
bool TFLagerAuf::Info_Speichern(int Zeile, const QString& Text)
{
    if (Zeile < 0 || Zeile >= m_positionen.size())
        return false;
    QString fehler;
    const bool ok = feldAendern(m_positionen[Zeile].Nummer, QStringLiteral("INFO"), Text, fehler);
    if (!ok && !fehler.isEmpty())
        meldung(fehler);
    Positionen_Lesen();
    return ok;
}

// Reduces the formatted text to plain text, brings that into a uniform form and stores it with the
// operation. Afterwards the grid is read again, also after a failure, so it shows the text that is
// really stored.
bool TFLagerAuf::Arbeitsgangtext_Speichern(int Zeile, const QString& RTF)
{
    if (Zeile < 0 || Zeile >= m_arbeitsgaenge.size())
        return false;
    TArbeitsgang a = m_arbeitsgaenge[Zeile];
    QString klartext;
    _RTF_In_Text(RTF, false, klartext);
    // Not shown; it only serves the normalising as a work area and goes out of scope with the
    // method.
    QTextEdit hilfe;
    QString normalisiert;
    _RTF_Text_Normalisieren(klartext, &hilfe, 10, normalisiert);
    a.Arbgang = normalisiert;
    const bool ok = _Ergebnis_Zeigen(_Arbeitsgangtext_Schreiben(a), QStringLiteral("TFLagerAuf.dbArbgangExit()"));
    arbeitsgaengeZeigen(a.TeileID);
    return ok;
}

// Copies the position into the structure the delivery note service expects, so the service needs
// to know nothing of this window.
void TFLagerAuf::Lieferschein_Lieferant_Erstellen()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    const TFertigungsposition& p = m_positionen[z];
    TFertigungsteilFuerLieferant teil;
    teil.AuftragNr = p.AuftragNr;
    teil.AufPos = p.Pos;
    teil.ArtikelNr = p.TeileNr;
    teil.Bezeichnung = p.Bezeichnung;
    // The full quantity of the position, without deducting what is already finished.
    teil.Menge = p.Menge;
    teil.MehNr = p.MehNr;
    Schnittstelle<ILieferantenlieferscheine>().Lieferschein_Fuer_Fertigungsteil(this, teil);
}

void TFLagerAuf::Lieferung_Lieferant_Sehen()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    Schnittstelle<ILieferantenlieferscheine>().Lieferungen_Der_Position_Zeigen(m_auftragNr, m_positionen[z].Pos);
}

void TFLagerAuf::Bestellungen_Position()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    const int pos = m_positionen[z].Pos;
    // Three cases: several purchase orders are shown as a list, a single one is opened directly
    // without that detour, and for none the user is told.
    const int anzahl = _Bestellungen_Zaehlen(m_auftragNr, pos);
    if (anzahl > 1)
        bestelluebersicht(QString(), pos, true, this);
    else if (anzahl == 1)
        _Bestellung_Oeffnen(_Erste_Bestellung(m_auftragNr, pos));
    else
        meldung(QStringLiteral("Für diese Auftragsposition existiert keine direkte Bestellung."));
}

void TFLagerAuf::Bestellungen_Auftrag()
{
    if (m_auftragNr <= 0)
        return;
    // Position 0 and no part number take in the whole order; unlike the call for a position, this
    // one has no owner window.
    bestelluebersicht(QString(), 0, false, nullptr);
}

// Shows the recorded times of the current position, narrowed to one cost centre when one is given.
// The list is emptied first, so neither a position without times nor a failed reading leaves old
// rows standing.
void TFLagerAuf::_Zeiterfassung_Anzeigen(const QString& KostenSt)
{
    const int z = Aktuelle_Zeile();
    m_zeiten = TZeiterfassung();
    if (z >= 0) {
        try {
            m_zeiten = _Zeiterfassung_Lesen(m_positionen[z].AuftragNr, m_positionen[z].Pos, KostenSt);
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFLagerAuf._Zeiterfassung_Lesen()"),
                                            QStringLiteral("Fehler beim Ermitteln der Zeitsätze (ausgeführte Arbeitsgänge).\r\n")
                                                + datenzugriff::fehlerText(e),
                                            datenzugriff::fehlerText(e), &e);
            m_zeiten = TZeiterfassung();
        }
    }
    grdZeit->setRowCount(int(m_zeiten.Saetze.size()));
    for (int r = 0; r < m_zeiten.Saetze.size(); ++r) {
        const TZeitsatz& t = m_zeiten.Saetze[r];
        const QString werte[] = {t.Name, t.KostenSt,
                                 t.ErfassDat.isValid() ? t.ErfassDat.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString(),
                                 ganzzahl(t.Gesamtzeit), zahl(t.Menge)};
        for (int c = 0; c < 5; ++c)
            grdZeit->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    // The totals come with the data that was read and are not added up from the rows here.
    lbl_ZeitSumme->setText(QStringLiteral("Gesamtzeit: ") + ganzzahl(m_zeiten.Gesamtzeit) + QStringLiteral("   Menge: ")
                           + ganzzahl(m_zeiten.Menge));
}

// Narrows the times to the cost centre of the chosen operation. Choosing a position shows them all
// again, because Panels_Anzeigen asks without a cost centre.
void TFLagerAuf::Arbeitsgang_Gewaehlt(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_arbeitsgaenge.size())
        return;
    _Zeiterfassung_Anzeigen(QString::number(m_arbeitsgaenge[Zeile].KostSt));
}

// Puts a cost centre from the list into the current operation and saves it the same way as a cell
// edited by hand. Cancelling the list changes nothing.
void TFLagerAuf::Kostenstelle_Waehlen()
{
    const int r = grdArbeit->currentRow();
    if (r < 0 || r >= m_arbeitsgaenge.size())
        return;
    const auto k = _Kostenstelle_Waehlen();
    if (!k)
        return;
    TArbeitsgang a = m_arbeitsgaenge[r];
    a.KostSt = k->KostenstNr;
    _Ergebnis_Zeigen(_Arbeitsgang_Speichern(a), QStringLiteral("TFLagerAuf.grdArbeitExit()"));
    arbeitsgaengeZeigen(a.TeileID);
    // The grid has just been refilled; this puts the cursor back on the operation so that the user
    // can go on from there.
    grdArbeit->setCurrentCell(r, 0);
}

void TFLagerAuf::Kostenstelle_Oeffnen()
{
    const int r = grdArbeit->currentRow();
    if (r < 0 || r >= m_arbeitsgaenge.size())
        return;
    mv::vcl::WaitCursor warten;
    _Kostenstelle_Oeffnen(m_arbeitsgaenge[r].KostSt);
}

void TFLagerAuf::Kunde_Waehlen()
{
    const int z = Aktuelle_Zeile();
    if (z < 0)
        return;
    const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
    if (!k)
        return;
    QString fehler;
    // Only the search name of the chosen customer is stored, as text in the position.
    if (!feldAendern(m_positionen[z].Nummer, QStringLiteral("KUNDE"), k->Suchname, fehler) && !fehler.isEmpty())
        meldung(fehler);
    Positionen_Lesen();
}

void TFLagerAuf::Reservierungen_Anzeigen()
{
    if (m_auftragNr <= 0)
        return;
    _Reservierungen_Oeffnen(QStringLiteral("Termin"), -1, 0, QString(), m_auftragNr, 0);
}

// To be asked before the task service is used. When no such service is registered, the user is
// told here, so the commands can simply return.
bool TFLagerAuf::aufgabenDa()
{
    if (Schnittstellen().vorhanden<IAufgaben>())
        return true;
    _Nicht_Enthalten_Melden(QStringLiteral("T_dataAufg"));
    return false;
}

void TFLagerAuf::Aufgabe_Neu()
{
    if (m_auftragNr <= 0 || !aufgabenDa())
        return;
    const QString nr = QString::number(m_auftragNr);
    // subject kind 9: a production order
    TAufgabenVorgabe aufgabe;
    // Sender and recipient are both the user who is logged in: the new task is first of all a note
    // to oneself, due today.
    aufgabe.Absender = Aktueller_Anmeldename;
    aufgabe.Empfaenger = Aktueller_Anmeldename;
    aufgabe.Termin = QDate::currentDate().startOfDay();
    aufgabe.AufgabeKz = 1;
    aufgabe.BetreffKz = 9;
    aufgabe.BetreffText = nr;
    aufgabe.Art = QStringLiteral("Aufgabe");
    aufgabe.AufgabeText = QStringLiteral("Aufgabe/Termin erstellt für Auftrag-Nr. ") + nr;
    Schnittstelle<IAufgaben>().Aufgabe_Anlegen(aufgabe);
}

void TFLagerAuf::Aufgaben_Bearbeiten()
{
    if (m_auftragNr <= 0 || !aufgabenDa())
        return;
    // The same kind and the same number text that Aufgabe_Neu enters; if the two differed, tasks
    // created here would not be found again.
    Schnittstelle<IAufgaben>().Aufgaben_Anzeigen(9, QString::number(m_auftragNr));
}

// Gives the side panel the keys under which documents are filed for this order. Without an order
// they are cleared, so that documents of the order shown before do not remain.
void TFLagerAuf::_Seitenleiste_Fuellen()
{
    if (m_auftragNr <= 0) {
        qvFormData_ESB->DokuAblage_IDStr.clear();
        qvFormData_ESB->SetDMS_Gruppen_Nr(0);
        qvFormData_ESB->DMS_Gruppen_Text.clear();
        return;
    }
    TFertigungskopf k;
    // The group number is read afresh from the head, since the window keeps no copy of it.
    m_pflege->_Kopf_Lesen(m_auftragNr, k);
    qvFormData_ESB->DokuAblage_IDStr = QString::number(m_auftragNr);
    qvFormData_ESB->SetDMS_Gruppen_Nr(k.DMS_Gruppe_Nr);
    qvFormData_ESB->SetDMS_Vorgang_Nr(-1);
    qvFormData_ESB->DMS_Gruppen_Text = QStringLiteral("Fertigungsauftrag: ") + QString::number(m_auftragNr);
}
