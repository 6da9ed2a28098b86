/*
 * Shows the documents of a DMS group as a tree and files new ones into it from a list of waiting
 * files. A host hands over the group through _Gruppe_Setzen, which sets the work folder, rebuilds
 * the tree in _Aktualisieren and reads the waiting files into m_ablage. The row data live in
 * m_baum->Tree and the visible items in m_modell; the NUMMER_INTERN kept under RolleIntern in an
 * item's first column links the two. The current node decides the target group that
 * _Dokumente_Archivieren needs. _Gruppe_Nachladen merges fresh data of one group into the tree
 * without a rebuild. DM_DMS may be null, in which case m_baum stays empty too.
 */
#include "documents/archive/fenster/fdokuarchiv.h"

#include <QColor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/fenster/archivansprache.h"
#include "documents/pdf/fpdfviewer.h"
#include "documents/daten/tdmshell.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// Appends to the end of the row, so the order of the calls is the order of the buttons on screen.
QPushButton* knopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text, const QString& hinweis)
{
    auto* b = mv::vcl::button(eltern, QLatin1String(name), text, hinweis);
    zeile->addWidget(b);
    return b;
}

} // namespace

// Builds the controls first and connects them afterwards. Without DM_DMS there is no m_baum: the
// window still opens, but the tree keeps nothing but its headings. The final _Set_Gruppen_Nr(-1)
// leaves the window without a group until the host calls _Gruppe_Setzen.
TFDMS_DokuArchiv::TFDMS_DokuArchiv(QWidget* owner) : mv::vcl::Form(owner), m_modell(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("FDMS_DokuArchiv"));
    setWindowTitle(QStringLiteral("DMS"));
    if (DM_DMS)
        m_baum = std::make_unique<TDMS_DokView_Basic>(*DM_DMS);
    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("    DMS-Objekte"), this);
    lbl_Gruppe = new QLabel(this);
    lbl_Gruppe->setObjectName(QStringLiteral("lbl_Gruppe"));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(titel);
    kopf->addWidget(lbl_Gruppe);
    kopf->addStretch();
    l->addLayout(kopf);
    auto* leiste = new QHBoxLayout;
    btn_Aktualisieren = knopf(this, leiste, "btn_Aktualisieren", QStringLiteral("Aktualisieren"),
                              QStringLiteral("Ansicht aktualisieren"));
    btn_Lesen = knopf(this, leiste, "btn_Lesen", QStringLiteral("Lesen"), QStringLiteral("Dokument lesen"));
    btn_Bearbeiten =
        knopf(this, leiste, "btn_Bearbeiten", QStringLiteral("Bearbeiten"), QStringLiteral("Dokument bearbeiten"));
    btn_Drucken = knopf(this, leiste, "btn_Drucken", QStringLiteral("Drucken"), QStringLiteral("Dokument drucken"));
    btn_Gruppierung = knopf(this, leiste, "btn_Gruppierung", QStringLiteral("Klassen"),
                            QStringLiteral("Gruppierung nach Dokumentenklassen ein-/ausschalten"));
    btn_Gruppierung->setCheckable(true);
    btn_Versionen = knopf(this, leiste, "btn_Versionen", QStringLiteral("Versionen"),
                          QStringLiteral("Übersicht Versionen anzeigen"));
    btn_ScanIndexdaten = knopf(this, leiste, "btn_ScanIndexdaten", QStringLiteral("Scan"),
                               QStringLiteral("Indexdaten aus Beleg erfassen"));
    btn_Indexierung = knopf(this, leiste, "btn_Indexierung", QStringLiteral("Indexierung"),
                            QStringLiteral("Indexierung des Dokuments anzeigen / ändern"));
    btn_Zeichnungen_Export = knopf(this, leiste, "btn_Zeichnungen_Export", QStringLiteral("Zeichnungen"),
                                   QStringLiteral("Zeichnungen exportieren"));
    btn_Zeichnungsordner = knopf(this, leiste, "btn_Zeichnungsordner", QStringLiteral("Zeichnungsarchiv"),
                                 QStringLiteral("Ordner im Zeichnungsarchiv öffnen"));
    leiste->addStretch();
    l->addLayout(leiste);
    tv_Dokumente = new QTreeView(this);
    tv_Dokumente->setObjectName(QStringLiteral("tv_Dokumente"));
    tv_Dokumente->setModel(m_modell);
    tv_Dokumente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_Dokumente->setContextMenuPolicy(Qt::CustomContextMenu);
    // the preview right of the tree, collapsed until asked for
    btn_Vorschau = knopf(this, leiste, "btn_Vorschau", QStringLiteral("Vorschau"), QStringLiteral("Dokumentenvorschau"));
    // The button was added after the bar's stretch, so it stands at the right edge, on the side of
    // the panel it opens.
    btn_Vorschau->setCheckable(true);
    auto* teiler = new QSplitter(Qt::Horizontal, this);
    teiler->setObjectName(QStringLiteral("spl_Vorschau"));
    teiler->addWidget(tv_Dokumente);
    pnl_Vorschau = new QWidget(teiler);
    pnl_Vorschau->setObjectName(QStringLiteral("pnl_Vorschau"));
    pnl_Vorschau->setVisible(false);
    teiler->addWidget(pnl_Vorschau);
    l->addWidget(teiler, 2);
    m_vorschauTimer = new QTimer(this);
    // Each change of the current node starts the timer again, so moving through the tree with the
    // arrow keys loads a file only once the selection has rested for 300 ms.
    m_vorschauTimer->setSingleShot(true);
    m_vorschauTimer->setInterval(300);
    connect(m_vorschauTimer, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { _Vorschau_Aktualisieren(); }); });
    connect(btn_Vorschau, &QPushButton::toggled, this, [this](bool an) {
        pnl_Vorschau->setVisible(an);
        mv::vcl::guarded([this] { _Vorschau_Aktualisieren(); });
    });
    // a ticked node ticks its sub-nodes; the commands follow the marks once all changed
    connect(m_modell, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // a row's new texts are no mark of the user's
        if (m_darstellen)
            return;
        // Setting a child's state raises itemChanged for that child, which carries the tick down
        // level by level. Comparing the states first keeps equal nodes from raising further
        // signals.
        for (int i = 0; i < item->rowCount(); ++i)
            if (QStandardItem* kind = item->child(i); kind && kind->isCheckable()
                                                      && kind->checkState() != item->checkState())
                kind->setCheckState(item->checkState());
        // Ticking a group with 50 documents raises 51 signals; the flag lets the first one queue a
        // single menu update, which runs from the event loop after the whole cascade is through.
        if (!m_menueFaellig) {
            m_menueFaellig = true;
            QTimer::singleShot(0, this, [this] {
                m_menueFaellig = false;
                _Menue_Aktualisieren();
            });
        }
    });

    pc_Seiten = new QTabWidget(this);
    pc_Seiten->setObjectName(QStringLiteral("pc_Seiten"));
    // filing
    auto* ablage = new QWidget(pc_Seiten);
    auto* al = new QVBoxLayout(ablage);
    auto* az = new QHBoxLayout;
    lbl_Ziel = new QLabel(QStringLiteral("Archivieren in: Kein Ziel"), ablage);
    lbl_Ziel->setObjectName(QStringLiteral("lbl_Ziel"));
    az->addWidget(lbl_Ziel);
    az->addStretch();
    btn_Einlesen = knopf(ablage, az, "btn_Einlesen", QStringLiteral("Arbeitsverzeichnis einlesen"), QString());
    btn_Loeschen = knopf(ablage, az, "btn_Loeschen", QStringLiteral("Löschen"), QString());
    btn_Archivieren = knopf(ablage, az, "btn_Archivieren", QStringLiteral("Dokumente archivieren"), QString());
    btn_Importieren = knopf(ablage, az, "btn_Importieren", QStringLiteral("Dokumente importieren"),
                            QStringLiteral("Dateien, E-Mails und Anlagen übernehmen und archivieren"));
    al->addLayout(az);
    lbl_RegisterInfo = new QLabel(ablage);
    lbl_RegisterInfo->setObjectName(QStringLiteral("lbl_RegisterInfo"));
    al->addWidget(lbl_RegisterInfo);
    tb_Register = new QTabBar(ablage);
    tb_Register->setObjectName(QStringLiteral("tb_Register"));
    tb_Register->setAcceptDrops(true);
    al->addWidget(tb_Register);
    tv_Ablage = new QTreeWidget(ablage);
    tv_Ablage->setObjectName(QStringLiteral("tv_Ablage"));
    tv_Ablage->setHeaderLabels({QString(), QStringLiteral("Dateiname"), QStringLiteral("Typ"), QStringLiteral("Größe"),
                                QStringLiteral("Geändert am"), QStringLiteral("Drag && Drop")});
    tv_Ablage->setRootIsDecorated(false);
    tv_Ablage->viewport()->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, not at the view, so the filter
    // has to sit there; eventFilter compares against the same viewport.
    tv_Ablage->viewport()->installEventFilter(this);
    al->addWidget(tv_Ablage);
    // the tick and the new name of a file row
    connect(tv_Ablage, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // Row i of the list stands for m_ablage[i], as ablageZeigen draws it. The list must
        // therefore keep that order: sorting it would write ticks and names to the wrong file.
        const int i = tv_Ablage->indexOfTopLevelItem(item);
        if (i < 0 || i >= m_ablage.size())
            return;
        m_ablage[i].Selected = item->checkState(0) == Qt::Checked;
        m_ablage[i].FILE_NAME_NEW = item->text(1);
    });
    pc_Seiten->addTab(ablage, QStringLiteral("Archivieren ..."));
    // check-outs
    auto* bearb = new QWidget(pc_Seiten);
    auto* bl = new QVBoxLayout(bearb);
    lv_CheckOut = new QTreeWidget(bearb);
    lv_CheckOut->setObjectName(QStringLiteral("lv_CheckOut"));
    lv_CheckOut->setHeaderLabels({QStringLiteral("Dokument"), QStringLiteral("Version"), QStringLiteral("Art"),
                                  QStringLiteral("Ausgecheckt am"), QStringLiteral("Lokal"), QStringLiteral("Version-Info"),
                                  QStringLiteral("Pfad"), QStringLiteral("Nummer"), QStringLiteral("Code"),
                                  QStringLiteral("Dokument-Nr.")});
    lv_CheckOut->setRootIsDecorated(false);
    bl->addWidget(lv_CheckOut);
    auto* bz = new QHBoxLayout;
    bz->addStretch();
    btn_Freigeben = knopf(bearb, bz, "btn_Freigeben", QStringLiteral("Freigeben"),
                          QStringLiteral("Dokument freigeben, Änderungen am Dokument werden übernommen"));
    bl->addLayout(bz);
    pc_Seiten->addTab(bearb, QStringLiteral("In Bearbeitung"));
    pnl_Lokal = new QWidget(pc_Seiten);
    pnl_Lokal->setObjectName(QStringLiteral("pnl_Lokal"));
    lv_Lokal = new QTreeWidget(pnl_Lokal);
    lv_Lokal->setObjectName(QStringLiteral("lv_Lokal"));
    pc_Seiten->addTab(pnl_Lokal, QStringLiteral("Lokal ausgelagert"));
    checkOutSeitenAnlegen(bearb);
    l->addWidget(pc_Seiten, 1);
    // Signs the window and its check-out list on with 0; the destructor signs both off with 1. The
    // page index is kept in DM_DMS, so a window opened later starts on the page last clicked.
    if (DM_DMS) {
        pc_Seiten->setCurrentIndex(DM_DMS->ActivePageIndex);
        DM_DMS->_CheckOut_Liste_Anmelden(lv_CheckOut, 0);
        DM_DMS->_DokuArchiv_Anmelden(this, 0);
    }
    // tabBarClicked reports clicks of the user, so the setCurrentIndex calls made by code do not
    // change the remembered page.
    connect(pc_Seiten, &QTabWidget::tabBarClicked, this, [](int i) {
        if (DM_DMS && i >= 0)
            DM_DMS->ActivePageIndex = i;
    });

    // Takes a parameterless member routine and runs it inside mv::vcl::guarded. A command with
    // arguments or a condition of its own needs its own connect, as the import button below has.
    const auto verbinden = [this](QPushButton* b, void (TFDMS_DokuArchiv::*routine)()) {
        connect(b, &QPushButton::clicked, this, [this, routine] { mv::vcl::guarded([this, routine] { (this->*routine)(); }); });
    };
    verbinden(btn_Aktualisieren, &TFDMS_DokuArchiv::_Aktualisieren);
    verbinden(btn_Lesen, &TFDMS_DokuArchiv::_Dokument_Lesen);
    verbinden(btn_Bearbeiten, &TFDMS_DokuArchiv::_Dokument_Bearbeiten);
    verbinden(btn_Drucken, &TFDMS_DokuArchiv::_Dokument_Drucken);
    verbinden(btn_Versionen, &TFDMS_DokuArchiv::_Versionen_Anzeigen);
    verbinden(btn_Indexierung, &TFDMS_DokuArchiv::_Indexierung_Bearbeiten);
    verbinden(btn_Zeichnungen_Export, &TFDMS_DokuArchiv::_Zeichnungen_Exportieren);
    verbinden(btn_Zeichnungsordner, &TFDMS_DokuArchiv::_Zeichnungsordner_Oeffnen);
    verbinden(btn_Freigeben, &TFDMS_DokuArchiv::_Freigeben);
    verbinden(btn_Einlesen, &TFDMS_DokuArchiv::_Arbeitsverzeichnis_Einlesen);
    verbinden(btn_Archivieren, &TFDMS_DokuArchiv::_Dokumente_Archivieren);
    verbinden(btn_Loeschen, &TFDMS_DokuArchiv::_Dateien_Loeschen);
    // The target is read at the moment of the click, so the dialog opens for the node that is
    // current then; without a target group the click does nothing.
    connect(btn_Importieren, &QPushButton::clicked, this, [this] {
        if (DM_DMS && m_zielGruppe > 0)
            mv::vcl::guarded([this] { Archiv_Dok_Archivieren_Oeffnen(*DM_DMS, m_zielGruppe, m_vorgang, m_zielName); });
    });
    // The grouping decides which parent a document row hangs under, so switching it rebuilds the
    // whole tree.
    connect(btn_Gruppierung, &QPushButton::toggled, this, [this](bool an) {
        m_nachKlassen = an;
        mv::vcl::guarded([this] { _Aktualisieren(); });
    });
    // The selection model belongs to the model set above. _Aktualisieren clears m_modell instead
    // of replacing it; another setModel would bring a new selection model and this connection
    // would fall silent.
    connect(tv_Dokumente->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] {
                // The target comes first, so that the menu update already sees the new target
                // group.
                _Archivierungsziel_Ermitteln();
                _Menue_Aktualisieren();
                m_vorschauTimer->start();
            });
    // Escape in the tree, drops on the register tabs (once every control the filter looks at exists)
    tv_Dokumente->installEventFilter(this);
    tb_Register->installEventFilter(this);
    befehleAnlegen();
    registerAnlegen();
    ablageSeiteErgaenzen();
    _Set_Gruppen_Nr(-1);
}

// Signs off while the child widgets still exist: Qt deletes them after this body has run, so
// lv_CheckOut is still a valid pointer here. The callbacks are dropped first, so that nothing
// reaches the host during the sign-off.
TFDMS_DokuArchiv::~TFDMS_DokuArchiv()
{
    OnGetIndexDataForDMS = nullptr;
    OnGetFunktionData = nullptr;
    OnActionOnDokArchived = nullptr;
    if (DM_DMS) {
        DM_DMS->_DokuArchiv_Anmelden(this, 1);
        DM_DMS->_CheckOut_Liste_Anmelden(lv_CheckOut, 1);
    }
}

void TFDMS_DokuArchiv::doShow()
{
    mv::vcl::Form::doShow();
    stoerungZeigen();
}

void TFDMS_DokuArchiv::doActivate()
{
    mv::vcl::Form::doActivate();
    stoerungZeigen();
}

// Collects what DM_DMS holds ready and passes it to the result display. It runs both on showing
// and on activation, so a message that arises while the window is in the background appears when
// the user comes back to it.
void TFDMS_DokuArchiv::stoerungZeigen()
{
    if (DM_DMS)
        _Ergebnis_Zeigen(DM_DMS->_Stoerung_Abholen(), QStringLiteral("TDM_DMS"));
}

// Gives the group numbers of the group and class rows without duplicates; document rows are
// skipped. The sort is one of text, so "12" comes before "9": fit for comparing two lists, not for
// counting upwards.
QStringList TFDMS_DokuArchiv::_Beobachtete_Gruppen() const
{
    QStringList gruppen;
    if (m_baum)
        for (const TDMSBaumZeile& z : m_baum->Tree)
            if (!z.TYP.endsWith(QLatin1String("_DOKUMENT")) && z.DMS_GRUPPEN_NR > 0
                && !gruppen.contains(QString::number(z.DMS_GRUPPEN_NR)))
                gruppen << QString::number(z.DMS_GRUPPEN_NR);
    gruppen.sort();
    return gruppen;
}

// Makes the nine cells of a row in the order of the headings set in _Aktualisieren. The first cell
// alone carries the internal number and the tick, so lookups have to go through column 0. The
// items belong to nobody until the caller appends them to a parent or to the model.
QList<QStandardItem*> TFDMS_DokuArchiv::zeilenElemente(const TDMSBaumZeile& z)
{
    QList<QStandardItem*> spalten;
    for (int i = 0; i < 9; ++i)
        spalten << new QStandardItem;
    spalten.first()->setData(z.NUMMER_INTERN, RolleIntern);
    spalten.first()->setCheckable(true);
    zeileDarstellen(spalten, z);
    return spalten;
}

// Writes a data row into its cells, for new rows as well as for ones already on screen. Version,
// creation date and invalidation date are filled for documents alone, so group and class rows stay
// blank there. The text list must follow the order of the headings. Bold needs a match after
// trimming: " B " in the data equals the host's "B", which _Gruppe_Setzen has already trimmed.
void TFDMS_DokuArchiv::zeileDarstellen(const QList<QStandardItem*>& Spalten, const TDMSBaumZeile& z)
{
    const bool dokument = z.TYP.endsWith(QLatin1String("_DOKUMENT"));
    const QString zeit = QStringLiteral("dd.MM.yyyy hh:mm");
    const QStringList texte{z.NAME,
                            z.AENDERUNGSINDEX,
                            z.DOK_KLASSE,
                            dokument ? QString::number(z.VERSION_ZAEHLER) : QString(),
                            dokument ? z.ERSTELLT_AM.toString(zeit) : QString(),
                            z.ERSTELLT_NAME,
                            dokument && z.GELOESCHT ? z.GELOESCHT_AM : QString(),
                            z.GELOESCHT_NAME,
                            QString::number(z.NUMMER)};
    // an invalidated document in its colour; the host's change index in bold
    const bool fett = dokument && m_indexSpalte && !m_aenderungsindex.isEmpty()
        && z.AENDERUNGSINDEX.trimmed() == m_aenderungsindex;
    // Cells already in the model raise itemChanged when written. Without this flag a refreshed
    // parent would press its own tick on its children: a document ticked on its own below an
    // unticked group would lose its mark. The former value returns when the method ends.
    const QScopedValueRollback darstellen(m_darstellen, true);
    for (qsizetype i = 0; i < Spalten.size() && i < texte.size(); ++i) {
        QStandardItem* e = Spalten[i];
        if (e->text() != texte[i])
            e->setText(texte[i]);
        // The invalid QVariant removes a colour set earlier, so a document that is valid again
        // loses it on the next refresh.
        e->setData(dokument && z.GELOESCHT ? QVariant(QColor(191, 0, 96)) : QVariant(), Qt::ForegroundRole);
        QFont f = e->font();
        if (f.bold() != fett) {
            f.setBold(fett);
            e->setFont(f);
        }
    }
    if (dm_Shell && dokument)
        Spalten.first()->setIcon(dm_Shell->IL_WinSys_16().value(z.IMAGE_INDEX));
}

// Finds the first-column item of an internal number, at whatever depth it hangs. Numbers from 0
// downwards give null at once, since 0 stands for "no parent" in the rows. The search walks the
// model, so null also comes back for a row whose node has been removed while its data are still in
// Tree.
QStandardItem* TFDMS_DokuArchiv::knoten(int NummerIntern) const
{
    if (NummerIntern <= 0)
        return nullptr;
    const QModelIndexList treffer = m_modell->match(m_modell->index(0, 0), RolleIntern, NummerIntern, 1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : m_modell->itemFromIndex(treffer.first());
}

QList<QStandardItem*> TFDMS_DokuArchiv::knotenZeile(QStandardItem* Knoten) const
{
    QList<QStandardItem*> spalten;
    if (!Knoten)
        return spalten;
    // parent() is null for a top-level item; its neighbours then hang on the invisible root.
    QStandardItem* eltern = Knoten->parent() ? Knoten->parent() : m_modell->invisibleRootItem();
    for (int c = 0; c < eltern->columnCount(); ++c)
        spalten << eltern->child(Knoten->row(), c);
    return spalten;
}

// Merges fresh data of one group into the shown tree by collecting what might go and striking off
// what is still there. Example: group 7 shows documents 11 and 12, the data bring 11 and 13. Both
// shown ones start in the removal list; 11 is struck off and redrawn, 13 gets a new row, and 12
// remains in the list, so its node goes at the end. Unlike _Aktualisieren this leaves the ticks,
// the selection and the expanded nodes of the other rows alone.
void TFDMS_DokuArchiv::_Gruppe_Nachladen(int Gruppe, const TDMSZeilen& Dokumente)
{
    if (Gruppe <= 0 || !m_baum || !DM_DMS)
        return;
    // this client is up to date for the group again
    DM_DMS->_Aenderungsmarke_Setzen(Gruppe);
    // Trims the first argument only, so the value from the data goes left and the constant right.
    const auto gleich = [](const QString& a, const QString& b) { return a.trimmed().compare(b, Qt::CaseInsensitive) == 0; };
    // The pointer leads into Tree and holds only until a row is appended, since the list may then
    // move its elements.
    const auto zeileSuchen = [&](const auto& passt) -> TDMSBaumZeile* {
        for (TDMSBaumZeile& z : m_baum->Tree)
            if (passt(z))
                return &z;
        return nullptr;
    };
    // every shown document of the group goes unless the data still have it
    QList<int> entfernen;
    for (const TDMSBaumZeile& z : std::as_const(m_baum->Tree))
        if (z.TYP.endsWith(QLatin1String("_DOKUMENT")) && z.DMS_GRUPPEN_NR == Gruppe)
            entfernen << z.NUMMER_INTERN;
    // If the question fails, the error is shown and the group counts as not global, so the GRUPPE_
    // types are used below.
    const TErgebnis<bool> istGlobal = DM_DMS->_Ist_GruppenNummer_Global(Gruppe);
    _Ergebnis_Zeigen(istGlobal, QStringLiteral("_Ist_GruppenNummer_Global()"));
    const bool global = istGlobal.wertOder(false);
    const QString dokTyp = global ? QStringLiteral("GLOBAL_DOKUMENT") : QStringLiteral("GRUPPE_DOKUMENT");
    const QString gruppenTyp = global ? QStringLiteral("GLOBAL_GRUPPE") : QStringLiteral("GRUPPE_STAMM");
    const QString klassenTyp = global ? QStringLiteral("GLOBAL_DOK_KLASSE") : QStringLiteral("GRUPPE_DOK_KLASSE");
    const QString zeit = QStringLiteral("dd.MM.yyyy hh:mm");
    for (const TDMSZeile& d : Dokumente) {
        // Rows of other groups are skipped, so the caller may pass a mixed result.
        if (d.value(QStringLiteral("DOK_GRUPPE_NUMMER")).toInt() != Gruppe)
            continue;
        const int nummer = d.value(QStringLiteral("NUMMER")).toInt();
        const bool geloescht = d.value(QStringLiteral("GELOESCHT")).toString().trimmed().toUpper() == QLatin1String("J");
        // A known row is recognised by number, type and group together, because group, class and
        // document rows share the NUMMER field and their numbers may coincide.
        if (TDMSBaumZeile* z = zeileSuchen([&](const TDMSBaumZeile& r) {
                return r.NUMMER == nummer && gleich(r.TYP, dokTyp) && r.GLOBALE_GRUPPEN_NR == Gruppe;
            })) {
            // A valid document stays. If it was invalidated before, the three fields are reset
            // together, so that no old date or name remains beside it.
            if (!geloescht) {
                entfernen.removeAll(z->NUMMER_INTERN);
                if (z->GELOESCHT) {
                    z->GELOESCHT = false;
                    z->GELOESCHT_AM.clear();
                    z->GELOESCHT_NAME.clear();
                }
                const QString index = d.value(QStringLiteral("AENDERUNGSINDEX")).toString();
                if (index != z->AENDERUNGSINDEX)
                    z->AENDERUNGSINDEX = index;
            } else {
                // An invalidated document stays only while the invalidated ones are shown.
                // Otherwise it remains in the removal list, and its node goes although the data
                // still contain it.
                z->GELOESCHT = true;
                const QDateTime am = d.value(QStringLiteral("GELOESCHT_AM")).toDateTime();
                z->GELOESCHT_AM = am.isValid() ? am.toString(zeit) : QString();
                z->GELOESCHT_NAME = d.value(QStringLiteral("GELOESCHT_NAME")).toString();
                if (m_mitGeloeschten)
                    entfernen.removeAll(z->NUMMER_INTERN);
            }
            // Redraws the existing cells in place, so the node keeps its tick and its position.
            zeileDarstellen(knotenZeile(knoten(z->NUMMER_INTERN)), *z);
            continue;
        }
        // A document that is not on screen and already invalidated needs no node while the
        // invalidated ones are hidden.
        if (geloescht && !m_mitGeloeschten)
            continue;
        // the new document's parent: its group, or with grouping its class (made when missing)
        const TDMSBaumZeile* gruppe = zeileSuchen(
            [&](const TDMSBaumZeile& r) { return gleich(r.TYP, gruppenTyp) && r.GLOBALE_GRUPPEN_NR == Gruppe; });
        // 0 means that no parent was found. That happens when the group itself has no row in the
        // tree; the document is then skipped below.
        int eltern = 0;
        if (!m_nachKlassen) {
            eltern = gruppe ? gruppe->NUMMER_INTERN : 0;
        } else {
            const int klasse = d.value(QStringLiteral("DOKTYPNUMMER")).toInt();
            if (const TDMSBaumZeile* k = zeileSuchen([&](const TDMSBaumZeile& r) {
                    return gleich(r.TYP, klassenTyp) && r.GLOBALE_GRUPPEN_NR == Gruppe && r.NUMMER == klasse;
                })) {
                eltern = k->NUMMER_INTERN;
            } else if (gruppe) {
                // Copied before _Knoten_Klasse appends to Tree: after that the pointer gruppe may
                // no longer be valid, and the number is still needed to find the group's node.
                const int gruppenZeile = gruppe->NUMMER_INTERN;
                const TErgebnis<QString> klassenName = DM_DMS->_Get_Dok_Klasse_Name(klasse);
                _Ergebnis_Zeigen(klassenName, QStringLiteral("_Get_Dok_Klasse_Name()"));
                eltern = m_baum->_Knoten_Klasse(gruppenZeile, klassenTyp, QDateTime::currentDateTime(),
                                                klassenName.wertOder(QString()), Gruppe, klasse);
                // The class row just made is the last one in Tree. It gets its node now, because
                // the document appended next looks for its parent among the nodes.
                if (QStandardItem* g = knoten(gruppenZeile))
                    g->appendRow(zeilenElemente(m_baum->Tree.last()));
            }
        }
        if (eltern <= 0)
            continue;
        m_baum->_Knoten_Dokument(eltern, dokTyp, d);
        // This reference stays valid because nothing more is appended to Tree before the end of
        // the pass.
        TDMSBaumZeile& neu = m_baum->Tree.last();
        // a sub-document whose main document is shown hangs below it
        if (neu.SUB_DOKUMENT)
            if (const TDMSBaumZeile* haupt = zeileSuchen([&](const TDMSBaumZeile& r) {
                    return r.TYP.endsWith(QLatin1String("_DOKUMENT")) && r.NUMMER == neu.SUB_HAUPT_DOKUMENT_NR
                        && r.NUMMER_INTERN != neu.NUMMER_INTERN;
                }))
                neu.NUMMER_INTERN_PARENT = haupt->NUMMER_INTERN;
        // The parent is read from the row again, as it may just have changed from the group or
        // class to the main document.
        if (QStandardItem* e = knoten(neu.NUMMER_INTERN_PARENT)) {
            e->appendRow(zeilenElemente(neu));
            tv_Dokumente->expand(e->index());
        }
    }
    // the nodes of the documents gone (their rows stay until the next full reload)
    for (const int intern : std::as_const(entfernen))
        if (QStandardItem* k = knoten(intern)) {
            QStandardItem* eltern = k->parent() ? k->parent() : m_modell->invisibleRootItem();
            eltern->removeRow(k->row());
        }
    tv_Dokumente->viewport()->update();
    _Menue_Aktualisieren();
}

// Entry point for the host, called again for each change of record. The order matters: the group
// number fixes the work folder, the registers must be there before files are read because the
// active one supplies the class, and the tree comes before the waiting files. A group or process
// number of 0 is turned into -1, the value for "none".
void TFDMS_DokuArchiv::_Gruppe_Setzen(int GruppenTyp, int GruppenNr, bool IndexSpalte, const QString& Aenderungsindex,
                                      const QString& ArtikelNr, const QString& GruppenText, int VorgangNr)
{
    m_indexSpalte = IndexSpalte;
    m_aenderungsindex = Aenderungsindex.trimmed();
    m_artikel = ArtikelNr.trimmed();
    _Set_Gruppen_Nr(GruppenNr == 0 ? -1 : GruppenNr);
    // Compared before m_gruppenTyp is overwritten: the registers are loaded again only for another
    // group type or when they have not been loaded yet.
    const bool andereArt = GruppenTyp != m_gruppenTyp || !m_registerGeladen;
    m_gruppenTyp = GruppenTyp;
    m_vorgang = VorgangNr == 0 ? -1 : VorgangNr;
    m_gruppenText = GruppenText.trimmed();
    if (andereArt)
        _Register_Laden();
    _Aktualisieren();
    _Arbeitsverzeichnis_Einlesen();
}

// Removes the work folder only when it is empty. Files not yet filed keep it alive and return to
// the list when the group is set again.
void TFDMS_DokuArchiv::arbeitsverzeichnisEntfernen()
{
    if (!m_arbeit.isEmpty() && Tdm_Shell::_Ordner_Ist_Leer(m_arbeit))
        QDir().rmdir(m_arbeit);
}

// Switches the group and the folder that goes with it. The old folder is tidied away first, while
// m_arbeit still names it. The list of waiting files is emptied on a real change: files in the
// work folder stay on disk, dropped files from elsewhere merely leave the list. Group 42 gets the
// folder for "MV_DMS_42"; for -1 the path stays empty, which turns off dropping and reading.
void TFDMS_DokuArchiv::_Set_Gruppen_Nr(int n)
{
    if (n != m_gruppe) {
        arbeitsverzeichnisEntfernen();
        m_ablage.clear();
        ablageZeigen();
    }
    m_gruppe = n;
    lbl_Gruppe->setText(QStringLiteral("der DMS-Gruppe: ") + QString::number(n));
    m_arbeit = n > 0 && DM_DMS ? DM_DMS->_Get_Lokales_Datenverzeichnis(QStringLiteral("MV_DMS_") + QString::number(n))
                               : QString();
    tv_Ablage->viewport()->setAcceptDrops(!m_arbeit.isEmpty());
}

// Rebuilds the whole tree from a fresh read; ticks and the former selection are lost. Use
// _Gruppe_Nachladen where they should survive.
void TFDMS_DokuArchiv::_Aktualisieren()
{
    // clear() also drops the columns with their headings, so the headings and the hidden columns
    // are set again each time, even if there are no data to follow.
    m_modell->clear();
    m_modell->setHorizontalHeaderLabels({QStringLiteral("Objekt"), QStringLiteral("Index"),
                                         QStringLiteral("Dokumentenklasse"), QStringLiteral("Version"),
                                         QStringLiteral("Erstellt am"), QStringLiteral("Erstellt von"),
                                         QStringLiteral("Gelöscht am"), QStringLiteral("Gelöscht von"),
                                         QStringLiteral("Nummer")});
    // the change index only where the host shows one, the invalidation only with the invalidated documents
    tv_Dokumente->setColumnHidden(1, !m_indexSpalte);
    // the class shows as a node of its own while grouping by class
    tv_Dokumente->setColumnHidden(2, m_nachKlassen);
    tv_Dokumente->setColumnHidden(6, !m_mitGeloeschten);
    tv_Dokumente->setColumnHidden(7, !m_mitGeloeschten);
    tv_Dokumente->setColumnHidden(8, true);
    if (!m_baum)
        return;
    // The rows and the settings must be in place before the build below reads them; old rows would
    // otherwise stand beside the new ones.
    m_baum->Tree.clear();
    m_baum->GroupKind = m_gruppenTyp;
    m_baum->GroupKindKey = _DMS_GruppenTyp_Kz(m_gruppenTyp);
    m_baum->OwnGroupText = QString::number(m_gruppe);
    // a failed read shows why and leaves the tree empty
    _Ergebnis_Zeigen(m_baum->_Dokumentbaum_Aufbauen(m_nachKlassen, m_mitGeloeschten, m_gruppenText),
                     QStringLiteral("TDM_DMS"));
    // the rows come parents first except sub-documents: their items are placed once all exist
    QHash<int, QStandardItem*> knotenVon;
    // First pass: makes the items of every row and notes the first cell by internal number.
    // Nothing is placed yet, so a sub-document may come before its main document in Tree.
    QList<QList<QStandardItem*>> zeilen;
    for (const TDMSBaumZeile& z : std::as_const(m_baum->Tree)) {
        QList<QStandardItem*> spalten = zeilenElemente(z);
        knotenVon.insert(z.NUMMER_INTERN, spalten.first());
        zeilen << spalten;
    }
    QModelIndex eigen;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const TDMSBaumZeile& z = m_baum->Tree[i];
        // Second pass: a number not in the map gives null, and the row goes to the top level. That
        // covers parent 0 as well as a parent that is not in the tree.
        QStandardItem* eltern = knotenVon.value(z.NUMMER_INTERN_PARENT);
        if (eltern)
            eltern->appendRow(zeilen[i]);
        else
            m_modell->appendRow(zeilen[i]);
        // The index can be taken only here, since an item has no valid index before it is part of
        // the model.
        if (z.TYP == QLatin1String("GRUPPE_STAMM") && z.NUMMER_INTERN_PARENT == 0)
            eigen = zeilen[i].first()->index();
    }
    tv_Dokumente->expandAll();
    // this client is up to date for every group shown
    if (DM_DMS)
        for (const QString& g : _Beobachtete_Gruppen())
            DM_DMS->_Aenderungsmarke_Setzen(g.toInt());
    // the record's own group is the natural target of a filing
    if (eigen.isValid())
        tv_Dokumente->setCurrentIndex(eigen);
    // Called directly as well, because clearing the model does not raise currentChanged. Without
    // an own group to select, the old target would otherwise stay in force.
    _Archivierungsziel_Ermitteln();
    zeichnungsknopfAktualisieren();
    _Menue_Aktualisieren();
}

// Gives the data row of the current node, or null. The current cell may lie in any column, so the
// step to column 0 comes first, where the internal number is kept. The pointer leads into Tree and
// must not be held across a reload.
const TDMSBaumZeile* TFDMS_DokuArchiv::aktuelleZeile() const
{
    if (!m_baum)
        return nullptr;
    const QModelIndex i = tv_Dokumente->currentIndex().siblingAtColumn(0);
    if (!i.isValid())
        return nullptr;
    const int intern = i.data(RolleIntern).toInt();
    for (const TDMSBaumZeile& z : m_baum->Tree)
        if (z.NUMMER_INTERN == intern)
            return &z;
    return nullptr;
}

// Gives -1 when nothing is selected or when the node is a group or a class, so callers test for a
// number above 0.
int TFDMS_DokuArchiv::aktuellesDokument() const
{
    const TDMSBaumZeile* z = aktuelleZeile();
    return z && z->TYP.endsWith(QLatin1String("_DOKUMENT")) ? z->NUMMER : -1;
}

// Makes the first node of this document the current one, which also moves the target, the menu and
// the preview through currentChanged. False may come back even though Tree still has the number:
// _Gruppe_Nachladen removes nodes but leaves their rows until the next full reload.
bool TFDMS_DokuArchiv::_Dokument_Waehlen(int DokumentNr)
{
    if (!m_baum)
        return false;
    for (const TDMSBaumZeile& z : m_baum->Tree)
        if (z.TYP.endsWith(QLatin1String("_DOKUMENT")) && z.NUMMER == DokumentNr) {
            const QModelIndexList treffer = m_modell->match(m_modell->index(0, 0), RolleIntern, z.NUMMER_INTERN, 1,
                                                            Qt::MatchExactly | Qt::MatchRecursive);
            if (treffer.isEmpty())
                return false;
            tv_Dokumente->setCurrentIndex(treffer.first());
            return true;
        }
    return false;
}

// Closes the shown file before anything is checked, so the panel does not keep an old document
// when the new node is a group, has no PDF, or the preview has just been switched off.
void TFDMS_DokuArchiv::_Vorschau_Aktualisieren()
{
    if (m_vorschau)
        _PDF_Viewer_Dokument_Schliessen(m_vorschau);
    const TDMSBaumZeile* z = aktuelleZeile();
    if (!btn_Vorschau->isChecked() || !DM_DMS || !z || !z->TYP.endsWith(QLatin1String("_DOKUMENT")))
        return;
    // The archived file name is the number, two underscores and the name: document 57 named
    // "Plan.pdf" is looked for as "57__Plan.pdf" in its SUB_DIR.
    const QString datei =
        DM_DMS->_Get_Archiv_Dateipfad(z->SUB_DIR, QString::number(z->NUMMER) + QStringLiteral("__") + z->NAME);
    // the viewer shows PDF files only
    if (!QFileInfo(datei).isFile() || QFileInfo(datei).suffix().compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0)
        return;
    _PDF_Viewer_Anzeigen(m_vorschau, this, pnl_Vorschau, false, false, false, false, false, false, false, false, false,
                         datei);
}

// Derives the filing target from the current node. It starts by resetting everything to "no
// target", so the early returns leave a consistent state. Group and class nodes are targets,
// document nodes are not, and the record's own group counts only while m_gruppe is above 0.
void TFDMS_DokuArchiv::_Archivierungsziel_Ermitteln()
{
    m_zielGruppe = -1;
    m_zielName.clear();
    btn_Archivieren->setEnabled(false);
    lbl_Ziel->setText(QStringLiteral("Archivieren in: Kein Ziel"));
    const TDMSBaumZeile* z = aktuelleZeile();
    if (!z)
        return;
    const bool global = z->TYP == QLatin1String("GLOBAL_GRUPPE") || z->TYP == QLatin1String("GLOBAL_DOK_KLASSE");
    const bool eigen = (z->TYP == QLatin1String("GRUPPE_STAMM") || z->TYP == QLatin1String("GRUPPE_DOK_KLASSE"))
                       && m_gruppe > 0;
    if (!global && !eigen)
        return;
    m_zielGruppe = z->GLOBALE_GRUPPEN_NR;
    // The own group's row may carry -1 as its number; the group set by the host then takes its
    // place.
    if (m_zielGruppe == -1 && z->TYP == QLatin1String("GRUPPE_STAMM"))
        m_zielGruppe = m_gruppe;
    m_zielName = z->NAME;
    btn_Archivieren->setEnabled(true);
    lbl_Ziel->setText(QStringLiteral("Archivieren in: ") + m_zielName);
    // an open archiving dialog files into the same target
    if (DM_DMS)
        Archiv_Dok_Archivieren_Ziel(*DM_DMS, m_zielGruppe, m_vorgang, m_zielName);
}

void TFDMS_DokuArchiv::_Dokument_Lesen()
{
    // The three commands share one routine: the first argument is true for editing alone, the
    // second is 2 for printing and 1 otherwise.
    _Dokumente_Oeffnen(false, 1);
}

void TFDMS_DokuArchiv::_Dokument_Bearbeiten()
{
    _Dokumente_Oeffnen(true, 1);
}

void TFDMS_DokuArchiv::_Dokument_Drucken()
{
    _Dokumente_Oeffnen(false, 2);
}

void TFDMS_DokuArchiv::_Versionen_Anzeigen()
{
    const int nr = aktuellesDokument();
    if (nr > 0 && DM_DMS)
        Archiv_Versionen_Anzeigen(nr);
}

// Reads the number back from the text of column 7, "Nummer"; moving the columns of lv_CheckOut
// means changing this index. No current row gives -1.
int TFDMS_DokuArchiv::gewaehlterCheckOut() const
{
    const QTreeWidgetItem* i = lv_CheckOut->currentItem();
    return i ? i->text(7).toInt() : -1;
}

void TFDMS_DokuArchiv::_Datei_Aufnehmen(const QString& Pfad, bool ImArbeitsverzeichnis, const QString& Effekt)
{
    const QFileInfo info(Pfad);
    if (!info.isFile() || info.suffix().compare(QLatin1String("LNK"), Qt::CaseInsensitive) == 0)
        return;
    TDMSAblageDatei* d = nullptr;
    for (TDMSAblageDatei& a : m_ablage)
        if (a.FILE_DOK_DIR_NAME.compare(info.absoluteFilePath(), Qt::CaseInsensitive) == 0)
            d = &a;
    if (!d) {
        m_ablage << TDMSAblageDatei();
        d = &m_ablage.last();
    }
    d->FILE_NAME = d->FILE_NAME_NEW = info.fileName();
    d->FILE_DOK_DIR_NAME = info.absoluteFilePath();
    d->DROP_EFFECT = Effekt;
    d->TMP_DIR = ImArbeitsverzeichnis;
    // the active register's class, else the class of the extension
    int klasse = -1;
    _Register_Daten(_Aktives_Register(), d->FILE_DOK_DIR_NAME, d->FUNKTION_DATA, d->AENDERUNGSINDEX, d->FUNKTION_NAME,
                    klasse);
    if (klasse < 0 && DM_DMS)
        klasse = DM_DMS->_Get_DokKlasseNr_ByExtension(info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
    d->DMS_DOK_TYP_NR = klasse < 0 ? 1 : klasse;
    ablageZeigen();
}

// Takes dropped data in one of two forms. Local files are listed where they lie, without a copy,
// and other addresses are skipped. Data without addresses are searched for named streams, which
// need the work folder and are ignored when no group is set. Verschieben decides whether the
// source file goes after filing.
void TFDMS_DokuArchiv::_Dateien_Uebernehmen(const QMimeData* Daten, bool Verschieben)
{
    if (!Daten)
        return;
    if (Daten->hasUrls()) {
        for (const QUrl& u : Daten->urls())
            if (u.isLocalFile())
                _Datei_Aufnehmen(u.toLocalFile(), false, Verschieben ? QStringLiteral("MOVE") : QStringLiteral("COPY"));
        return;
    }
    // named content streams go into the work folder under their cleaned names
    if (m_arbeit.isEmpty())
        return;
    QDir().mkpath(m_arbeit);
    int index = 0;
    for (const QString& format : Daten->formats()) {
        if (!format.startsWith(QLatin1String("application/x-moltrevo-stream;name=")))
            continue;
        // section takes everything after the first equals sign, so a name such as "a=b.txt" stays
        // whole. The index counts the accepted streams and goes into the name cleaning with the
        // name.
        QFile f(QDir(m_arbeit).filePath(TDM_DMS::_Stream_Dateiname(format.section(QLatin1Char('='), 1), index++)));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(Daten->data(format));
        // Closing writes out the buffer; _Datei_Aufnehmen redraws the list at once, and the size
        // shown there is read from the disk.
        f.close();
        _Datei_Aufnehmen(f.fileName(), true, QStringLiteral("MOVE"));
    }
}

// Brings the list into line with the work folder. Entries whose work file has vanished are
// dropped; entries from elsewhere stay, whether their file still exists or not. Files found in the
// folder go through _Datei_Aufnehmen, which keeps known ones from appearing twice. The last redraw
// is needed when entries were dropped and nothing was read.
void TFDMS_DokuArchiv::_Arbeitsverzeichnis_Einlesen()
{
    // Runs backwards, because removeAt moves the later entries forward and a forward loop would
    // skip one.
    for (qsizetype i = m_ablage.size() - 1; i >= 0; --i)
        if (m_ablage[i].TMP_DIR && !QFileInfo::exists(m_ablage[i].FILE_DOK_DIR_NAME))
            m_ablage.removeAt(i);
    if (!m_arbeit.isEmpty())
        for (const QFileInfo& f : QDir(m_arbeit).entryInfoList(QDir::Files, QDir::Name))
            _Datei_Aufnehmen(f.absoluteFilePath(), true, QStringLiteral("MOVE"));
    ablageZeigen();
}

void TFDMS_DokuArchiv::ablageZeigen()
{
    // A new item belongs to the tree at once, so its first setCheckState would raise itemChanged
    // while the name cell is still empty. The handler would then write that empty text to
    // FILE_NAME_NEW, and the name would be lost before it is shown.
    const QSignalBlocker sperre(tv_Ablage);
    tv_Ablage->clear();
    for (qsizetype i = 0; i < m_ablage.size(); ++i) {
        const TDMSAblageDatei& d = m_ablage[i];
        const QFileInfo info(d.FILE_DOK_DIR_NAME);
        auto* item = new QTreeWidgetItem(tv_Ablage);
        item->setCheckState(0, d.Selected ? Qt::Checked : Qt::Unchecked);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setText(1, d.FILE_NAME_NEW);
        item->setText(5, info.suffix().toUpper());
        item->setText(6, Tdm_Shell::_Dateigroesse_Text(info.size()));
        item->setText(7, info.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        item->setText(8, d.DROP_EFFECT);
        ablageZeileErgaenzen(item, int(i));
    }
}

// Files the ticked entries, or the whole list when none is ticked: with three files and one tick
// one is filed, with no tick all three. A failure is shown and leaves its entry in the list, and
// the loop goes on with the next file.
void TFDMS_DokuArchiv::_Dokumente_Archivieren()
{
    if (m_ablage.isEmpty() || !DM_DMS)
        return;
    // a filing needs a group: without one nothing goes to the inbox
    if (m_zielGruppe <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie zunächst die DMS-Gruppe, in die archiviert werden soll."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    bool gewaehlt = false;
    for (const TDMSAblageDatei& d : std::as_const(m_ablage))
        gewaehlt = gewaehlt || d.Selected;
    // The host is asked once per run, so its key words and index groups apply to every file of the
    // run.
    QString hostWorte, bezeichner, namen;
    if (OnGetIndexDataForDMS)
        OnGetIndexDataForDMS(hostWorte, bezeichner, namen);
    const QStringList b = bezeichner.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Empty parts are kept here, so a name stays at its position: for "K;A" and ";4711" K gets an
    // empty name and A gets "4711". If the names run out, value(i) gives an empty text.
    const QStringList n = namen.split(QLatin1Char(';'));
    for (TDMSAblageDatei& d : m_ablage) {
        if (gewaehlt && !d.Selected)
            continue;
        TDMSIndexDaten x;
        x.Erstellt_Von_Name = Anmeldename;
        x.Dokument_Typ_Nr = d.DMS_DOK_TYP_NR < 0 ? 1 : d.DMS_DOK_TYP_NR;
        x.Gruppe_Nr = m_zielGruppe;
        x.Vorgang_ID = m_vorgang;
        x.Zeitwert = QDateTime::currentDateTime();
        x.DoCopyFile = true;
        x.Aenderungsindex = d.AENDERUNGSINDEX;
        x.Funktion_Data = d.FUNKTION_DATA;
        // Semicolons and commas become line breaks, so one split serves the user's words and the
        // host's: "a;b,c" gives three key words.
        QString worte = d.KEYWORDS + QLatin1Char('\n') + hostWorte;
        worte.replace(QLatin1Char(';'), QLatin1Char('\n')).replace(QLatin1Char(','), QLatin1Char('\n'));
        for (const QString& w : worte.split(QLatin1Char('\n')))
            x._KeyWord_Hinzufuegen(w);
        for (qsizetype i = 0; i < b.size(); ++i)
            x._IndexGruppe_Hinzufuegen(b[i], n.value(i));
        if (!_Ergebnis_Zeigen(DM_DMS->_Datei_Archivieren_Als(d.FILE_DOK_DIR_NAME, d.FILE_NAME_NEW, x),
                              QStringLiteral("TFDMS_DokuArchiv._Dokumente_Archivieren")))
            continue;
        // Only marked here: taking the entry out would change the list the loop is running over.
        d.ARCHIVIERT = true;
        // The host is told before the source is removed, so the path it receives still leads to
        // the file if it was there until now.
        if (OnActionOnDokArchived && !d.FUNKTION_NAME.trimmed().isEmpty())
            OnActionOnDokArchived(m_zielGruppe, d.FUNKTION_NAME.trimmed().toUpper(), x.Dokument_Typ_Nr,
                                  d.FILE_DOK_DIR_NAME);
        // Only a filed document gets this far, so a failed filing leaves the source in place.
        // Files taken as COPY stay where they are.
        if (d.DROP_EFFECT == QLatin1String("MOVE") && QFileInfo::exists(d.FILE_DOK_DIR_NAME))
            QFile::remove(d.FILE_DOK_DIR_NAME);
    }
    for (qsizetype i = m_ablage.size() - 1; i >= 0; --i)
        if (m_ablage[i].ARCHIVIERT)
            m_ablage.removeAt(i);
    ablageZeigen();
}

// Removes the ticked entries after a question; unlike filing, no tick means nothing happens. Only
// files in the work folder are deleted from disk. A file dropped from elsewhere leaves the list
// and stays where it is, whatever its drop effect.
void TFDMS_DokuArchiv::_Dateien_Loeschen()
{
    bool gewaehlt = false;
    for (const TDMSAblageDatei& d : std::as_const(m_ablage))
        gewaehlt = gewaehlt || d.Selected;
    if (!gewaehlt)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die gewählten Dateien löschen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    for (qsizetype i = m_ablage.size() - 1; i >= 0; --i)
        if (m_ablage[i].Selected) {
            if (m_ablage[i].TMP_DIR)
                QFile::remove(m_ablage[i].FILE_DOK_DIR_NAME);
            m_ablage.removeAt(i);
        }
    ablageZeigen();
}

// Gives checkOutEreignis the first look, then handles Escape in the tree and drops on the
// registers and the list. Returning true ends the handling of an event; the rest goes on to the
// base form.
bool TFDMS_DokuArchiv::eventFilter(QObject* o, QEvent* e)
{
    if (checkOutEreignis(o, e))
        return true;
    // Escape unmarks the tree
    if (o == tv_Dokumente && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && _Anzahl_Markiert() > 0) {
        // Escape is consumed only while something is marked; otherwise it passes on, so that the
        // form can still react to it.
        _Markierung_Aufheben();
        return true;
    }
    // dragging over a register tab makes it active; a drop there files under it
    if (o == tb_Register && !m_arbeit.isEmpty()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(e);
            // tabAt gives -1 beside the tabs; the active register then stays, and a drop there
            // files under it.
            const int tab = tb_Register->tabAt(d->position().toPoint());
            if (tab >= 0)
                tb_Register->setCurrentIndex(tab);
            d->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            // The drop needs no tab of its own: the drag has already made it active, and
            // _Datei_Aufnehmen asks for the active register.
            _Dateien_Uebernehmen(d->mimeData(), d->dropAction() == Qt::MoveAction);
            d->acceptProposedAction();
            return true;
        }
    }
    if (o == tv_Ablage->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // Without a work folder the drag is swallowed without being accepted, so the list does
            // not offer itself as a target.
            if (m_arbeit.isEmpty())
                return true;
            static_cast<QDragMoveEvent*>(e)->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            _Dateien_Uebernehmen(d->mimeData(), d->dropAction() == Qt::MoveAction);
            d->acceptProposedAction();
            return true;
        }
    }
    return mv::vcl::Form::eventFilter(o, e);
}

// Closes the preview file first, then removes the work folder if nothing is waiting in it.
void TFDMS_DokuArchiv::doClose(mv::vcl::CloseAction& action)
{
    if (m_vorschau)
        _PDF_Viewer_Dokument_Schliessen(m_vorschau);
    arbeitsverzeichnisEntfernen();
    mv::vcl::Form::doClose(action);
}

// Switches the archive inside a host's panel on and off: the first call creates the window, the
// next one for the same host removes it and hides the panel. On the second call the group
// arguments are not used, so changing the record goes through _Gruppe_Setzen on Fenster. Without a
// host or panel nothing happens.
void _DokuArchiv_Einbetten(QWidget* Host, QWidget* Panel, TFDMS_DokuArchiv*& Fenster, int GruppenTyp, int GruppenNr,
                           int VorgangNr, const QString& GruppenText,
                           std::function<void(QString&, QString&, QString&)> OnGetIndexDataForDMS, bool IndexSpalte,
                           const QString& Aenderungsindex, const QString& ArtikelNr)
{
    if (!Host || !Panel)
        return;
    // The host's object name is part of the key: host "Artikel" gives "DMS_DokuArchiv_Artikel".
    // The search covers the host's descendants, so the panel must lie inside the host for the
    // second call to find the window.
    const QString name = QStringLiteral("DMS_DokuArchiv_") + Host->objectName();
    QObject* vorhanden = Host->findChild<QObject*>(name);
    if (!vorhanden) {
        auto* f = mv::vcl::createForm<TFDMS_DokuArchiv>(Host);
        f->setObjectName(name);
        f->setParent(Panel);
        // Turns the form from a window of its own into a plain child, so the panel's layout can
        // hold it.
        f->setWindowFlags(Qt::Widget);
        if (!Panel->layout())
            new QVBoxLayout(Panel);
        Panel->layout()->setContentsMargins(0, 0, 0, 0);
        Panel->layout()->addWidget(f);
        // Set before _Gruppe_Setzen and show, so the window has the host's callback from the
        // start. The parameter is moved and empty afterwards.
        f->OnGetIndexDataForDMS = std::move(OnGetIndexDataForDMS);
        Panel->setVisible(true);
        Fenster = f;
        f->_Gruppe_Setzen(GruppenTyp, GruppenNr, IndexSpalte, Aenderungsindex, ArtikelNr, GruppenText, VorgangNr);
        f->show();
        return;
    }
    if (auto* f = qobject_cast<TFDMS_DokuArchiv*>(vorhanden)) {
        Panel->setFixedWidth(0);
        Panel->setVisible(false);
        // The callbacks are cut before the window is freed, so nothing calls into the host while
        // it is being taken down; the host's pointer is then cleared, as it would lead to a freed
        // window.
        f->OnGetIndexDataForDMS = nullptr;
        f->OnGetFunktionData = nullptr;
        f->OnActionOnDokArchived = nullptr;
        f->free();
        Fenster = nullptr;
    }
}
