/*
 * Lets the user point at a control or menu item of another window and give groups rights on it. A
 * timer watches Ctrl and the mouse, _Objekt_Waehlen() finds the widget's entry in the component
 * list, and choosing the tree node makes knotenGewaehlt() load its rights. The window under the
 * mouse becomes Zielformular, and a change of it renews list, stored rights, tree and menu filters
 * in that order. A tick in the group rows goes through _Recht_Setzen(), which stores it at once
 * unless DataRechte is loading or has no object. Menu clicks are caught in eventFilter() and
 * handled after the menu has closed.
 */
#include "admin/rights/objektinspektor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/rights/fappguardeinstellung.h"
#include "admin/rights/komponentenliste.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// Background for a component the list knows; kWarnFarbe is for one it does not. hinweisZeigen()
// renews the colour only together with the text, so a given text must always come with the same
// colour.
const QColor kHinweisFarbe(201, 220, 175);
const QColor kWarnFarbe(255, 183, 183);
const QString kNichtEinstellbar = QStringLiteral(
    "ApplicationGuard\r\n\r\nAchtung!\r\nDieses Objekt kann nicht eingestellt werden.\r\nEs handelt sich hierbei um "
    "ggf. ein eingebettetes Objekt einer Komponente.");

// the classes that get rights in "Kunden-Modus"
const QStringList kKundenKlassen = {QStringLiteral("TFORM"),   QStringLiteral("TFQUORFORM_MV"), QStringLiteral("TMENUITEM"),
                                    QStringLiteral("TPANEL"),  QStringLiteral("TINFOPANEL"),    QStringLiteral("TBUTTON"),
                                    QStringLiteral("TADVGLOWBUTTON")};

// Passes embedded forms on the way up, since the target is a whole window or an MDI child. Null
// for a null widget and for one outside such a form.
mv::vcl::Form* fensterVon(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = qobject_cast<mv::vcl::Form*>(p); f && (f->isWindow() || f->isMdiChild()))
            return f;
    return nullptr;
}

// The same name test as in TqvAppGuardComponentList::ParentOf(), so that the timer ends at a
// widget with a usable name.
bool istIntern(const QObject* o)
{
    return o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_"));
}

// a plain container stands for the panel of the class library
bool istPanel(const QObject* o)
{
    // Compares the exact meta object: a derived class with a meta object of its own, such as
    // QLabel under QFrame, is no panel.
    return o->metaObject() == &QWidget::staticMetaObject || o->metaObject() == &QFrame::staticMetaObject;
}

// QObject::isSignalConnected is for the object's own class: asked through
// this helper for any action
struct Signalblick : QObject {
    static bool hatHandler(const QAction* a)
    {
        const QMetaMethod m = QMetaMethod::fromSignal(&QAction::triggered);
        return static_cast<const Signalblick*>(static_cast<const QObject*>(a))->isSignalConnected(m);
    }
};

// Null when the cell has no check box yet, which tells zeilenZeigen() to create one.
QCheckBox* haken(QTableWidget* t, int zeile, int spalte)
{
    return qobject_cast<QCheckBox*>(t->cellWidget(zeile, spalte));
}

} // namespace

// --- the state component ---------------------------------------------------------------------

TAppGuardDataRechte::TAppGuardDataRechte(QObject* owner, QLabel* name, QLabel* klasse, QLabel* formName,
                                         QLabel* formKlasse, QWidget* rechte, QWidget* keinObjekt,
                                         QLabel* nichtAenderbar)
    : QObject(owner), m_lName(name), m_lKlasse(klasse), m_lFormName(formName), m_lFormKlasse(formKlasse),
      m_lNichtAenderbar(nichtAenderbar), m_rechte(rechte), m_keinObjekt(keinObjekt)
{
    setObjectName(QStringLiteral("AppGuardDataRechte"));
    // Switches m_rechte and m_keinObjekt at once, so both widgets must exist before this object is
    // created.
    SetIsObjectSelected(false);
}

void TAppGuardDataRechte::SetKomponente(const QString& n)
{
    // Saved before the new name replaces it: after "btnOk" and then "btnNeu" this holds "btnOk".
    // Setting the same name twice makes both equal.
    m_vorherKomponente = m_komponente;
    m_komponente = n;
    m_lName->setText(n);
}

void TAppGuardDataRechte::SetKomponentenKlasse(const QString& n)
{
    m_klasse = n;
    m_lKlasse->setText(n);
}

void TAppGuardDataRechte::SetFormular(const QString& n)
{
    m_vorherFormular = m_formular;
    m_formular = n;
    m_lFormName->setText(n);
}

void TAppGuardDataRechte::SetFormularKlasse(const QString& n)
{
    m_formularKlasse = n;
    m_lFormKlasse->setText(n);
}

// The rights box and the prompt to choose an object take turns, so one of them is switched on and
// the other off. _Recht_Setzen() reads the same flag and stores nothing while it is false.
void TAppGuardDataRechte::SetIsObjectSelected(bool an)
{
    m_gewaehlt = an;
    m_rechte->setVisible(an);
    m_keinObjekt->setVisible(!an);
}

// Only the red label follows the flag here; the group rows stay usable, and _Recht_Setzen() passes
// the flag on to _Recht_Speichern().
void TAppGuardDataRechte::SetCanChangeByAppGuard(bool an)
{
    m_aenderbar = an;
    m_lNichtAenderbar->setVisible(!an);
}

// --- the page ----------------------------------------------------------------------------------

TAppGuardObjektinspektor::TAppGuardObjektinspektor(TFAppGuardEinstellung* fenster) : QWidget(fenster), m_fenster(fenster)
{
    setObjectName(QStringLiteral("pnlObjektinspektor"));
    Mausposition = [] { return QCursor::pos(); };
    // Asks for the keys as they are now and not as of the last event, because Ctrl can go down
    // while another window has the keyboard.
    Tasten = [] { return QGuiApplication::queryKeyboardModifiers(); };

    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral(
        "Halten Sie die STRG-Taste gedrückt und positionieren Sie den Cursor über das Objekt, das Sie mit Rechten "
        "belegen möchten. Das Objekt, das sich unter dem Cursor befindet, wird automatisch erkannt und in der Struktur "
        "angezeigt. Um Menü-Elemente mit Rechten zu belegen, gehen Sie genauso vor. Untermenüs können dann auch ohne "
        "Strg-Taste selektiert werden. Nach dem Klick wird das Menü-Element erkannt. Anschließend entscheiden Sie, ob "
        "Sie die ursprüngliche Menü-Funktion ausführen möchten."), this);
    kopf->setObjectName(QStringLiteral("lblKopfObjektinspektor"));
    kopf->setWordWrap(true);
    haupt->addWidget(kopf);

    auto* teiler = new QSplitter(this);
    teiler->setObjectName(QStringLiteral("splObjektinspektor"));
    haupt->addWidget(teiler, 1);

    // left: the structure with its buttons and the modes
    auto* links = new QWidget(teiler);
    links->setObjectName(QStringLiteral("pnlStruktur"));
    auto* ll = new QVBoxLayout(links);
    auto* modi = new QHBoxLayout();
    rgModus = new QButtonGroup(links);
    rgModus->setObjectName(QStringLiteral("rgModus"));
    auto* kunde = new QRadioButton(QStringLiteral("Kunden-Modus"), links);
    kunde->setObjectName(QStringLiteral("rbKundenModus"));
    auto* admin = new QRadioButton(QStringLiteral("Admin-Modus"), links);
    admin->setObjectName(QStringLiteral("rbAdminModus"));
    // The ids carry meaning: darfRechte() takes 1 as "Admin-Modus" and anything else as
    // "Kunden-Modus". It reads them while the list is being built, so a changed mode shows in the
    // tree only after the next build.
    rgModus->addButton(kunde, 0);
    rgModus->addButton(admin, 1);
    kunde->setChecked(true);
    modi->addWidget(kunde);
    modi->addWidget(admin);
    modi->addStretch(1);
    ll->addLayout(modi);
    fcTreeView_Struktur = new QTreeWidget(links);
    fcTreeView_Struktur->setObjectName(QStringLiteral("fcTreeView_Struktur"));
    fcTreeView_Struktur->setHeaderHidden(true);
    ll->addWidget(fcTreeView_Struktur, 1);
    auto* knoepfe = new QHBoxLayout();
    AdvGlowBtn_MarkiereElternObjekt = new QPushButton(QStringLiteral("Eltern-Objekt auswählen"), links);
    AdvGlowBtn_MarkiereElternObjekt->setObjectName(QStringLiteral("AdvGlowBtn_MarkiereElternObjekt"));
    AdvGlowBtn_AktualisiereStruktur = new QPushButton(QStringLiteral("Objektstruktur neu einlesen"), links);
    AdvGlowBtn_AktualisiereStruktur->setObjectName(QStringLiteral("AdvGlowBtn_AktualisiereStruktur"));
    AdvOfficeCBox_SysAdminModus = new QCheckBox(QStringLiteral("Alle Objekte einlesen (Systemadmin-Modus)"), links);
    AdvOfficeCBox_SysAdminModus->setObjectName(QStringLiteral("AdvOfficeCBox_SysAdminModus"));
    knoepfe->addWidget(AdvGlowBtn_MarkiereElternObjekt);
    knoepfe->addWidget(AdvGlowBtn_AktualisiereStruktur);
    ll->addLayout(knoepfe);
    ll->addWidget(AdvOfficeCBox_SysAdminModus);

    // right: the chosen object, its rights per group and the stored rights
    auto* rechts = new QWidget(teiler);
    rechts->setObjectName(QStringLiteral("pnlRechte"));
    auto* rl = new QVBoxLayout(rechts);
    auto* objekt = new QGroupBox(QStringLiteral("Objekt"), rechts);
    objekt->setObjectName(QStringLiteral("gbObjekt"));
    auto* ol = new QVBoxLayout(objekt);
    auto label = [&](const char* name) {
        auto* l = new QLabel(objekt);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    QLabel* lName = label("lblObjektName");
    QLabel* lKlasse = label("lblObjektKlasse");
    QLabel* lFormName = label("lblFormularName");
    QLabel* lFormKlasse = label("lblFormularKlasse");
    for (auto [titel, l] : {std::pair{"Name:", lName}, std::pair{"Klasse:", lKlasse}, std::pair{"Formular Name:", lFormName},
                            std::pair{"Formular Klasse:", lFormKlasse}}) {
        auto* z = new QHBoxLayout();
        z->addWidget(new QLabel(QString::fromUtf8(titel), objekt));
        z->addWidget(l, 1);
        ol->addLayout(z);
    }
    m_lNichtAenderbar = new QLabel(QStringLiteral("Nicht Änderbar!"), objekt);
    m_lNichtAenderbar->setObjectName(QStringLiteral("lblNichtAenderbar"));
    m_lNichtAenderbar->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_lNichtAenderbar->hide();
    ol->addWidget(m_lNichtAenderbar);
    objekt->setMinimumHeight(objekt->sizeHint().height());
    rl->addWidget(objekt);

    auto* keinObjekt = new QLabel(QStringLiteral("Um Rechte zu setzen bitte ein Objekt wählen ..."), rechts);
    keinObjekt->setObjectName(QStringLiteral("pnlKeinObjekt"));
    keinObjekt->setAlignment(Qt::AlignCenter);
    rl->addWidget(keinObjekt);
    auto* vergabe = new QGroupBox(QStringLiteral("Rechtevergabe für gewähltes Objekt"), rechts);
    vergabe->setObjectName(QStringLiteral("gbRechteVergabe"));
    auto* vl = new QVBoxLayout(vergabe);
    grdRechteVergabe = new QTableWidget(0, 5, vergabe);
    grdRechteVergabe->setObjectName(QStringLiteral("grdRechteVergabe"));
    grdRechteVergabe->setHorizontalHeaderLabels({QStringLiteral("Gruppenname"), QStringLiteral("Komponente"),
                                                 QStringLiteral("Sichtbar"), QStringLiteral("Deaktiviert"),
                                                 QStringLiteral("Nicht sichtbar")});
    grdRechteVergabe->verticalHeader()->hide();
    grdRechteVergabe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRechteVergabe->setMinimumHeight(110);
    grdRechteVergabe->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    vl->addWidget(grdRechteVergabe);
    rl->addWidget(vergabe, 1);
    // Comes after the labels, the rights box and the prompt, as its constructor already switches
    // the last two.
    DataRechte = new TAppGuardDataRechte(this, lName, lKlasse, lFormName, lFormKlasse, vergabe, keinObjekt,
                                         m_lNichtAenderbar);

    auto* gespeichert = new QGroupBox(QStringLiteral("Aktueller Stand ist erst nach Aktualiserung sichtbar."), rechts);
    gespeichert->setObjectName(QStringLiteral("gbGruppenzuordnung"));
    auto* gl = new QHBoxLayout(gespeichert);
    auto liste = [&](const char* name, const QString& titel) {
        auto* box = new QVBoxLayout();
        box->addWidget(new QLabel(titel, gespeichert));
        auto* l = new QListWidget(gespeichert);
        l->setObjectName(QLatin1String(name));
        box->addWidget(l);
        gl->addLayout(box);
        return l;
    };
    lbDeaktiviert = liste("lbDeaktiviert", QStringLiteral("Gruppenzuordnung (Deaktiviert)"));
    lbNichtSichtbar = liste("lbNichtSichtbar", QStringLiteral("Gruppenzuordnung (Nicht sichtbar)"));
    rl->addWidget(gespeichert);

    auto* ungueltig = new QGroupBox(QStringLiteral("Ungültige Objekte"), rechts);
    ungueltig->setObjectName(QStringLiteral("gbUngueltigeObjekte"));
    auto* ul = new QVBoxLayout(ungueltig);
    grdUngueltig = new QTableWidget(0, 2, ungueltig);
    grdUngueltig->setObjectName(QStringLiteral("grdUngueltig"));
    grdUngueltig->setHorizontalHeaderLabels({QStringLiteral("Komponente"), QStringLiteral("Status")});
    grdUngueltig->verticalHeader()->hide();
    grdUngueltig->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ul->addWidget(grdUngueltig);
    rl->addWidget(ungueltig);

    // A window of its own without a parent, so that it can float over the target form; the
    // destructor therefore has to delete it.
    lblHinweis = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    lblHinweis->setObjectName(QStringLiteral("AppGuardHintWindow"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setMargin(4);
    // The hint contains names and captions from the target form, and a caption with angle brackets
    // must appear as it is and not be taken for rich text.
    lblHinweis->setTextFormat(Qt::PlainText);

    qvKomponentenlisteAdmin = new TqvAppGuardComponentList(this);
    qvKomponentenlisteAdmin->OnDoAddControl = [this](QObject* k) { return darfRechte(k); };
    qvKomponentenlisteAdmin->OnSetVisible = [this](QObject* k) { sichtbarMachen(k); };
    // The list raises this for the form and each recorded control, so whatever is not a grid is
    // passed over. Columns are added in the grid's own order.
    qvKomponentenlisteAdmin->OnGetGridSpalten = [](TqvAppGuardComponentList& l, QObject* k) {
        if (auto* g = qobject_cast<mv::comp::TwowCustomDBGrid*>(k))
            for (int i = 0; i < g->Columns().Count(); ++i) {
                const mv::comp::TwowDBGridColumn* c = g->Columns()[i];
                l.AddGridColumn(g, c->FieldName(), c->GroupTitle(), false, c->Title(), c->Width());
            }
    };

    Timer_OnIdle = new QTimer(this);
    Timer_OnIdle->setObjectName(QStringLiteral("Timer_OnIdle"));
    // The timer is created stopped. Timer_OnIdleTimer() stops and restarts it on each run, so the
    // 300 ms count from the end of one run to the start of the next.
    Timer_OnIdle->setInterval(300);
    connect(Timer_OnIdle, &QTimer::timeout, this, [this] { Timer_OnIdleTimer(); });

    connect(fcTreeView_Struktur, &QTreeWidget::currentItemChanged, this,
            [this] { mv::vcl::guarded([this] { knotenGewaehlt(); }); });
    connect(AdvGlowBtn_AktualisiereStruktur, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { AdvGlowBtn_AktualisiereStrukturClick(); }); });
    connect(AdvGlowBtn_MarkiereElternObjekt, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { AdvGlowBtn_MarkiereElternObjektClick(); }); });
    connect(AdvOfficeCBox_SysAdminModus, &QCheckBox::toggled, this, [this](bool an) {
        mv::vcl::guarded([this, an] {
            // Choosing no node first lets knotenGewaehlt() empty the display while the entries
            // still exist. The new flag must be in place before the refresh, because
            // scanControls() reads it; without a target form the tree simply stays empty.
            fcTreeView_Struktur->setCurrentItem(nullptr);
            fcTreeView_Struktur->clear();
            qvKomponentenlisteAdmin->Clear();
            qvKomponentenlisteAdmin->ZeigeGeschuetzteKomponenten = an;
            AdvGlowBtn_AktualisiereStrukturClick();
        });
    });
    // Brings F5 and Escape in the tree to eventFilter().
    fcTreeView_Struktur->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(AdvGlowBtn_MarkiereElternObjekt),
                       static_cast<QWidget*>(AdvGlowBtn_AktualisiereStruktur),
                       static_cast<QWidget*>(AdvOfficeCBox_SysAdminModus)})
        w->setEnabled(false);
}

TAppGuardObjektinspektor::~TAppGuardObjektinspektor()
{
    _Menues_Freigeben();
    delete lblHinweis;
}

// --- the filter and the visibility of the list ----------------------------------------------------

bool TAppGuardObjektinspektor::darfRechte(QObject* k) const
{
    // In "Admin-Modus" everything is allowed except what has a grid as its recorded parent. The
    // class is compared in upper case and without outer blanks, so "TwwDBGrid" matches
    // "TWWDBGRID".
    if (rgModus->checkedId() == 1) {
        // a grid's own inner controls get none
        QObject* eltern = TqvAppGuardComponentList::ParentOf(k);
        const QString klasse = eltern ? mv::vcl::componentClassName(eltern).trimmed().toUpper() : QString();
        return klasse != QLatin1String("TWWDBGRID") && klasse != QLatin1String("TWOWDBGRID");
    }
    if (qobject_cast<mv::vcl::Form*>(k) || istPanel(k))
        return true;
    // A class outside the list, for instance TEDIT, is refused. The list then leaves the control
    // out, or shows it as not changeable when all objects are read in.
    return kKundenKlassen.contains(mv::vcl::componentClassName(k).trimmed().toUpper());
}

// Works on the live target form while the list is built: a hidden control has to be on screen
// before the user can point at it. Windows are left alone, since showing one would open it.
void TAppGuardObjektinspektor::sichtbarMachen(QObject* k)
{
    auto* w = qobject_cast<QWidget*>(k);
    if (!w || w->isWindow())
        return;
    // a page of a tab widget: its tab is shown and enabled
    if (auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget()))
        if (auto* tabs = qobject_cast<QTabWidget*>(stapel->parentWidget())) {
            const int i = tabs->indexOf(w);
            if (i >= 0) {
                tabs->setTabVisible(i, true);
                tabs->setTabEnabled(i, true);
                // Leaves before setVisible(): which page is on show is up to the stack, and
                // showing the page itself would put it on screen next to the current one.
                return;
            }
        }
    w->setVisible(true);
}

// --- picking ------------------------------------------------------------------------------------

void TAppGuardObjektinspektor::Timer_OnIdleTimer()
{
    // Stopped for the whole run, because the error dialog below, or one opened while loading,
    // processes events and the timer could otherwise start a second run inside the first.
    Timer_OnIdle->stop();
    try {
        // With no function in Tasten, Ctrl counts as not pressed. The hint disappears at the first
        // run after Ctrl is let go, or while DialogOffen is set.
        const bool strg = Tasten && (Tasten() & Qt::ControlModifier);
        if (!strg || m_fenster->DialogOffen) {
            lblHinweis->hide();
        } else {
            const QPoint maus = Mausposition ? Mausposition() : QCursor::pos();
            // Null when the mouse is over no widget of this program; then nothing is picked and a
            // hint already shown stays until Ctrl is released.
            QWidget* w = QApplication::widgetAt(maus);
            // inner parts of a control stand for the control
            while (w && istIntern(w) && !w->isWindow())
                w = w->parentWidget();
            // The climb stops at the window, which may have no usable name itself; such a window
            // is not picked.
            if (w && !(istIntern(w) && w->isWindow()))
                _Objekt_Waehlen(w, maus);
        }
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler aufgetreten: \r\n") + QString::fromUtf8(e.what()),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }
    Timer_OnIdle->start();
}

// Returns true only if the widget has an entry and that entry was chosen. The rights window itself
// is excluded, otherwise moving the mouse over this page with Ctrl held would make it its own
// target.
bool TAppGuardObjektinspektor::_Objekt_Waehlen(QWidget* Control, const QPoint& Maus)
{
    if (!Control)
        return false;
    mv::vcl::Form* form = fensterVon(Control);
    if (!form || form == m_fenster || Control == lblHinweis)
        return false;
    // Rebuilding everything is costly, so it happens only when the mouse has reached another
    // window and not on each timer run.
    if (form != Zielformular)
        _Zielformular_Setzen(form);
    if (fcTreeView_Struktur->topLevelItemCount() == 0) {
        DataRechte->SetIsObjectSelected(false);
        return false;
    }
    QObject* besitzer = TqvAppGuardComponentList::OwnerOf(Control);
    // Has to match the path written by lineFor(): "FTest.btnOk" for a control, ".FTest" for the
    // window itself. OwnerOf() gives the embedded form for a control inside one.
    const QString pfad = (besitzer ? besitzer->objectName() : QString()) + QLatin1Char('.') + Control->objectName();
    TqvAppGuardComponentItem* e = qvKomponentenlisteAdmin->FindByPath(pfad);
    // A control has no entry if the filter refused it or if it came into being after the list was
    // built. The current choice stays as it is.
    if (!e) {
        hinweisZeigen(kNichtEinstellbar, kWarnFarbe, Maus);
        return false;
    }
    // This is the direct parent widget, which may be unnamed. The tree uses ParentOf(), so the
    // parent shown in the hint can differ from the node above.
    QObject* eltern = Control->parentWidget();
    const QString text = QStringLiteral("ApplicationGuard\r\n\r\nName: ") + Control->objectName() + QStringLiteral(" [ ")
                         + mv::vcl::componentClassName(Control) + QStringLiteral(" ]") + QStringLiteral("\r\n")
                         + QStringLiteral("Parent: ")
                         + (eltern ? eltern->objectName() + QStringLiteral(" [ ") + mv::vcl::componentClassName(eltern)
                                         + QStringLiteral(" ]")
                                   : QString())
                         + QStringLiteral("\r\n") + QStringLiteral("Besitzer: ")
                         + (besitzer ? besitzer->objectName() + QStringLiteral(" [ ")
                                           + mv::vcl::componentClassName(besitzer) + QStringLiteral(" ]")
                                     : QString())
                         + QStringLiteral("\r\n\r\n") + TqvAppGuardComponentList::HintTextOf(Control);
    hinweisZeigen(text, kHinweisFarbe, Maus);
    // Sets the tree node before the window comes to the front, so the rights on view already
    // belong to the new object.
    _Eintrag_Waehlen(e);
    m_fenster->bringToFront();
    if (auto* seiten = m_fenster->AdvOP_AppGuard)
        seiten->setCurrentWidget(m_fenster->tsObjektinspektor);
    m_fenster->activateWindow();
    // With the focus in the tree, Escape can at once move the choice on to the parent object.
    fcTreeView_Struktur->setFocus();
    for (QWidget* w : {static_cast<QWidget*>(AdvGlowBtn_MarkiereElternObjekt),
                       static_cast<QWidget*>(AdvGlowBtn_AktualisiereStruktur),
                       static_cast<QWidget*>(AdvOfficeCBox_SysAdminModus)})
        w->setEnabled(true);
    return true;
}

void TAppGuardObjektinspektor::hinweisZeigen(const QString& text, const QColor& farbe, const QPoint& maus)
{
    // The timer comes by several times a second, so text, style and size are set only when the
    // text is a new one; the position follows the mouse each time.
    if (text != m_letzterHinweis) {
        m_letzterHinweis = text;
        lblHinweis->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        lblHinweis->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(farbe.name()));
        lblHinweis->setMaximumWidth(500);
        lblHinweis->adjustSize();
    }
    // Keeps the hint 20 pixels to the right of the pointer. Right under it, widgetAt() could find
    // the hint and not the control.
    lblHinweis->move(maus + QPoint(20, 0));
    lblHinweis->show();
}

// --- the target form --------------------------------------------------------------------------

void TAppGuardObjektinspektor::_Zielformular_Setzen(mv::vcl::Form* Form)
{
    // The order matters. The filters of the former form go first, then Zielformular is set, since
    // the steps below read it. The list must be built before the tree and the check for invalid
    // objects, the stored rights loaded before the tree, which colours its nodes by them, and the
    // new menus come last.
    _Menues_Freigeben();
    Zielformular = Form;
    // Build() keeps the former list when it returns false, so it is cleared here; otherwise the
    // tree would show entries of the form that was left.
    if (!qvKomponentenlisteAdmin->Build(Form, Form, false))
        qvKomponentenlisteAdmin->Clear();
    objektrechteLaden();
    strukturAufbauen();
    ungueltigeErmitteln();
    _Menues_Uebernehmen();
}

void TAppGuardObjektinspektor::AdvGlowBtn_AktualisiereStrukturClick()
{
    // Goes through the same steps as _Zielformular_Setzen() for the form already chosen. Without
    // one it ends after taking the filters off the menus.
    _Menues_Freigeben();
    if (!Zielformular)
        return;
    qvKomponentenlisteAdmin->Build(Zielformular, Zielformular, false);
    objektrechteLaden();
    strukturAufbauen();
    ungueltigeErmitteln();
    _Menues_Uebernehmen();
    fcTreeView_Struktur->setFocus();
}

void TAppGuardObjektinspektor::AdvGlowBtn_MarkiereElternObjektClick()
{
    // At a root there is no parent and the choice stays. Otherwise the change of node loads the
    // parent's rights through knotenGewaehlt().
    if (QTreeWidgetItem* k = fcTreeView_Struktur->currentItem(); k && k->parent())
        fcTreeView_Struktur->setCurrentItem(k->parent());
}

void TAppGuardObjektinspektor::objektrechteLaden()
{
    MemTbl_ObjektRechte.clear();
    if (Zielformular) {
        // Stored rights are looked up by the class name of the window, not by its object name. If
        // reading fails, the message is shown and the table stays empty.
        const TErgebnis<QList<TAppGuardObjektRecht>> r = m_fenster->Verwaltung->_Objektrechte(Zielformular->className());
        _Ergebnis_Zeigen(r, QStringLiteral("TAppGuardVerwaltung._Objektrechte"));
        MemTbl_ObjektRechte = r.wertOder({});
    }
}

void TAppGuardObjektinspektor::strukturAufbauen()
{
    // clear() would otherwise report a change of the current node and run knotenGewaehlt() in the
    // middle of the rebuild. As the signals are off, DataRechte is not touched here.
    QSignalBlocker sperre(fcTreeView_Struktur);
    fcTreeView_Struktur->clear();
    // Names are compared in upper case without outer blanks, so a right stored for "BTNOK" also
    // colours the node of "btnOk".
    QSet<QString> mitRechten;
    for (const TAppGuardObjektRecht& r : MemTbl_ObjektRechte)
        mitRechten.insert(r.Komponente.trimmed().toUpper());
    // Calls itself for the children, so each node is created after the one above it and the tree
    // takes over the order of Roots() and Children.
    std::function<void(TqvAppGuardComponentItem*, QTreeWidgetItem*)> anfuegen =
        [&](TqvAppGuardComponentItem* e, QTreeWidgetItem* oben) {
            // Entry btnOk with the text "OK" becomes "OK   btnOk   [ TButton ] Owner: FTest
            // TFTest". The display text is cut after 50 characters, and trimming removes the
            // leading blanks when there is none.
            const QString text = (e->DisplayText.left(50) + QStringLiteral("   ") + e->Name + QStringLiteral("   [ ")
                                  + e->ClassName + QStringLiteral(" ] ") + QStringLiteral("Owner: ") + e->OwnerName
                                  + QStringLiteral("   ") + e->OwnerClassName)
                                     .trimmed();
            auto* k = oben ? new QTreeWidgetItem(oben) : new QTreeWidgetItem(fcTreeView_Struktur);
            k->setText(0, text);
            // The node carries the number and no pointer: after a new Build() an old node can find
            // another entry or none, but never a deleted one.
            k->setData(0, Qt::UserRole, e->Number.toInt());
            if (mitRechten.contains(e->Name.trimmed().toUpper()))
                k->setForeground(0, QBrush(Qt::blue));
            // The way back from entry to node, used by _Eintrag_Waehlen(). It is valid only until
            // the tree is cleared.
            e->TreeNode = k;
            for (TqvAppGuardComponentItem* c : e->Children)
                anfuegen(c, k);
        };
    for (TqvAppGuardComponentItem* w : qvKomponentenlisteAdmin->Roots())
        anfuegen(w, nullptr);
    fcTreeView_Struktur->expandAll();
    // With an empty tree the three controls are switched off, the check box for all objects
    // included.
    const bool knoten = fcTreeView_Struktur->topLevelItemCount() > 0;
    for (QWidget* w : {static_cast<QWidget*>(AdvGlowBtn_MarkiereElternObjekt),
                       static_cast<QWidget*>(AdvGlowBtn_AktualisiereStruktur),
                       static_cast<QWidget*>(AdvOfficeCBox_SysAdminModus)})
        w->setEnabled(knoten);
}

void TAppGuardObjektinspektor::ungueltigeErmitteln()
{
    MemTbl_Objekte.clear();
    if (Zielformular) {
        // The names come from the list as it was just built, so controls left out by the filter
        // are not among them, while grid columns and menu items are.
        QStringList namen;
        for (const auto& e : qvKomponentenlisteAdmin->Items())
            namen << e->Name;
        const TErgebnis<QStringList> r = m_fenster->Verwaltung->_Ungueltige_Objekte(Zielformular->className(), namen);
        _Ergebnis_Zeigen(r, QStringLiteral("TAppGuardVerwaltung._Ungueltige_Objekte"));
        MemTbl_Objekte = r.wertOder({});
    }
    // Runs without a target form or after a failed query as well; the table then has no rows, and
    // results of the former form disappear.
    grdUngueltig->setRowCount(int(MemTbl_Objekte.size()));
    for (int i = 0; i < MemTbl_Objekte.size(); ++i) {
        grdUngueltig->setItem(i, 0, new QTableWidgetItem(MemTbl_Objekte[i]));
        grdUngueltig->setItem(i, 1, new QTableWidgetItem(AppGuard_Ungueltig));
    }
}

TqvAppGuardComponentItem* TAppGuardObjektinspektor::Eintrag_Von(QTreeWidgetItem* Knoten) const
{
    // A node without stored data gives 0, for which there is no entry, as numbering starts at 1.
    return Knoten ? qvKomponentenlisteAdmin->FindByNumber(Knoten->data(0, Qt::UserRole).toInt()) : nullptr;
}

void TAppGuardObjektinspektor::_Eintrag_Waehlen(TqvAppGuardComponentItem* Eintrag)
{
    if (Eintrag && Eintrag->TreeNode) {
        // Setting the node that is already current sends no signal, so the loading is called
        // directly. While Ctrl is held over the same control, its rights are therefore read anew
        // on each timer run.
        if (fcTreeView_Struktur->currentItem() == Eintrag->TreeNode)
            knotenGewaehlt();
        else
            fcTreeView_Struktur->setCurrentItem(Eintrag->TreeNode);
    }
}

void TAppGuardObjektinspektor::knotenGewaehlt()
{
    // As long as this is set, _Recht_Setzen() stores nothing, so filling the display cannot write
    // rights back.
    DataRechte->LoadData = true;
    TqvAppGuardComponentItem* e = Eintrag_Von(fcTreeView_Struktur->currentItem());
    if (e) {
        DataRechte->SetKomponente(e->Name);
        DataRechte->SetKomponentenKlasse(e->ClassName);
        // the form itself belongs to the application: its rights go under
        // its own class
        const bool form = e->OwnerClassName == QLatin1String("TApplication");
        // For the window FTest the entry has no owner name, so "FTest" itself is the form and its
        // own class the form class. A button in it takes both from its owner.
        DataRechte->SetFormular(form ? e->Name : e->OwnerName);
        DataRechte->SetFormularKlasse(form ? e->ClassName : e->OwnerClassName);
        DataRechte->SetIsObjectSelected(true);
        DataRechte->SetCanChangeByAppGuard(e->Changeable);
    } else {
        DataRechte->SetKomponente(QString());
        DataRechte->SetKomponentenKlasse(QString());
        DataRechte->SetFormular(QString());
        DataRechte->SetFormularKlasse(QString());
        DataRechte->SetIsObjectSelected(false);
    }
    // Needs the names set above, as it reads form class and component from DataRechte. It can also
    // take the choice back if the rights cannot be read.
    gruppenzeilenLaden();
    gruppenlistenFuellen();
    DataRechte->LoadData = false;
}

// Shows the state that objektrechteLaden() read last. _Recht_Setzen() does not reload that table,
// so a right just set appears here after a refresh, as the title of the box says.
void TAppGuardObjektinspektor::gruppenlistenFuellen()
{
    lbDeaktiviert->clear();
    lbNichtSichtbar->clear();
    const QString name = DataRechte->Komponente().trimmed().toUpper();
    for (const TAppGuardObjektRecht& r : MemTbl_ObjektRechte)
        if (r.Komponente.trimmed().toUpper() == name) {
            lbDeaktiviert->addItems(r.Deaktiviert);
            lbNichtSichtbar->addItems(r.NichtSichtbar);
        }
}

// --- the group rows ---------------------------------------------------------------------------

void TAppGuardObjektinspektor::_Gruppenzeilen_Aufbauen()
{
    // Set back to false by knotenGewaehlt() with the next change of node, so until then no tick in
    // the new rows is stored.
    DataRechte->LoadData = true;
    MemTbl_Rechte.clear();
    const TErgebnis<QList<TAppGuardGruppe>> gruppen = m_fenster->Verwaltung->_Gruppen();
    _Ergebnis_Zeigen(gruppen, QStringLiteral("TAppGuardVerwaltung._Gruppen"));
    // One row for each group. If the groups cannot be read there are no rows, and so no right can
    // be set.
    for (const TAppGuardGruppe& g : gruppen.wertOder({})) {
        TGruppenzeile z;
        z.gruppen_nummer = g.Nummer;
        z.gruppen_name = g.Name;
        MemTbl_Rechte << z;
    }
    zeilenZeigen();
    // nothing is chosen afterwards: no right is stored or deleted
    fcTreeView_Struktur->setCurrentItem(nullptr);
    DataRechte->SetIsObjectSelected(false);
}

void TAppGuardObjektinspektor::gruppenzeilenLaden()
{
    // Stays -1 in the rows as long as no object is chosen or its rights could not be read.
    int formular = -1;
    QMap<int, int> rechte;
    if (DataRechte->IsObjectSelected()) {
        const TErgebnis<int> nr = m_fenster->Verwaltung->_Formular_Nummer(DataRechte->FormularKlasse());
        // The rights are asked for only if the form number could be read; otherwise the result
        // takes over the error of nr. The && below then stops at the first failure, so the user
        // sees one message and not two.
        const TErgebnis<QMap<int, int>> gelesen =
            nr ? m_fenster->Verwaltung->_Rechte_Komponente(DataRechte->FormularKlasse(), DataRechte->Komponente())
               : TErgebnis<QMap<int, int>>(nr);
        if (_Ergebnis_Zeigen(nr, QStringLiteral("TAppGuardVerwaltung._Formular_Nummer"))
            && _Ergebnis_Zeigen(gelesen, QStringLiteral("TAppGuardVerwaltung._Rechte_Komponente"))) {
            formular = *nr;
            rechte = *gelesen;
        } else {
            // rights that could not be read are neither shown nor overwritten
            DataRechte->SetIsObjectSelected(false);
        }
    }
    for (TGruppenzeile& z : MemTbl_Rechte) {
        z.formular_nr = formular;
        z.komponenten_name = DataRechte->Komponente();
        // 0 stands for visible, 1 for disabled, 2 for hidden. A group without a stored right gets
        // 0, so "Sichtbar" is ticked.
        const int r = rechte.value(z.gruppen_nummer, 0);
        z.recht_visible = r == 0;
        z.recht_disabled = r == 1;
        z.recht_hidden = r == 2;
    }
    zeilenZeigen();
}

void TAppGuardObjektinspektor::zeilenZeigen()
{
    // setChecked() below sends toggled like a click does; with this set, the handler ignores it
    // and no right is written while the rows are shown.
    m_zeilenSetzen = true;
    grdRechteVergabe->setRowCount(int(MemTbl_Rechte.size()));
    for (int i = 0; i < MemTbl_Rechte.size(); ++i) {
        const TGruppenzeile& z = MemTbl_Rechte[i];
        grdRechteVergabe->setItem(i, 0, new QTableWidgetItem(z.gruppen_name));
        grdRechteVergabe->setItem(i, 1, new QTableWidgetItem(z.komponenten_name));
        const bool werte[] = {z.recht_visible, z.recht_disabled, z.recht_hidden};
        for (int s = 0; s < 3; ++s) {
            // An existing box is used again. This method also runs from the toggled signal of a
            // box, which must not be deleted while its signal is being handled.
            QCheckBox* c = haken(grdRechteVergabe, i, s + 2);
            if (!c) {
                c = new QCheckBox(grdRechteVergabe);
                c->setObjectName(QStringLiteral("cbRecht_%1_%2").arg(i).arg(s));
                grdRechteVergabe->setCellWidget(i, s + 2, c);
                // Row and column are fixed when the box is created. That holds because a box stays
                // in its cell and MemTbl_Rechte is shown in order: s = 1 is table column 3,
                // "Deaktiviert", and the same index in TRechtSpalte.
                connect(c, &QCheckBox::toggled, this, [this, i, s](bool an) {
                    if (!m_zeilenSetzen)
                        mv::vcl::guarded([this, i, s, an] { _Recht_Setzen(i, TRechtSpalte(s), an); });
                });
            }
            c->setChecked(werte[s]);
        }
    }
    m_zeilenSetzen = false;
}

void TAppGuardObjektinspektor::_Recht_Setzen(int Zeile, TRechtSpalte Spalte, bool An)
{
    // The table and the rows are renewed separately, so an index that no longer fits is ignored.
    if (Zeile < 0 || Zeile >= MemTbl_Rechte.size())
        return;
    TGruppenzeile& z = MemTbl_Rechte[Zeile];
    bool* boxen[] = {&z.recht_visible, &z.recht_disabled, &z.recht_hidden};
    *boxen[Spalte] = An;
    // the three boxes are one choice
    if (An)
        for (int s = 0; s < 3; ++s)
            if (s != Spalte)
                *boxen[s] = false;
    // Taking away the only tick means visible again: with "Deaktiviert" ticked, a click on it
    // leaves "Sichtbar" ticked and stores 0.
    if (!z.recht_visible && !z.recht_disabled && !z.recht_hidden)
        z.recht_visible = true;
    // Shown before the test below, so the three boxes agree with each other even if nothing is
    // stored.
    zeilenZeigen();
    if (!DataRechte->IsObjectSelected() || DataRechte->LoadData)
        return;
    // The numbers are the ones gruppenzeilenLaden() reads back: a tick in "Nicht sichtbar" stores
    // 2.
    const int recht = z.recht_hidden ? 2 : z.recht_disabled ? 1 : 0;
    // Recognises the class "_TqvGridCol" that AddGridColumn() gives its entries;
    // _Recht_Speichern() is told so separately.
    const bool gridSpalte = DataRechte->KomponentenKlasse().trimmed().toUpper() == QLatin1String("_TQVGRIDCOL");
    // The rights window hears of the change only after the right has been stored.
    if (_Ergebnis_Zeigen(m_fenster->Verwaltung->_Recht_Speichern(DataRechte->FormularKlasse(), DataRechte->Komponente(),
                                                                 z.gruppen_nummer, recht, gridSpalte,
                                                                 DataRechte->CanChangeByAppGuard()),
                         QStringLiteral("TAppGuardVerwaltung._Recht_Speichern")))
        m_fenster->Rechte_Geaendert();
}

// --- menu items ---------------------------------------------------------------------------------

QString TAppGuardObjektinspektor::schluessel(const QAction* a) const
{
    // Builds the same text as the path in recordItems(), with the same fallback to the name of the
    // menu: miDrucken in FTest gives "FTest.miDrucken". If one of the two changes, clicked items
    // are no longer found in the list.
    QObject* besitzer = TqvAppGuardComponentList::OwnerOf(a);
    QString name = a->objectName();
    if (name.isEmpty() && a->menu())
        name = a->menu()->objectName();
    return (besitzer ? besitzer->objectName() : QString()) + QLatin1Char('.') + name;
}

void TAppGuardObjektinspektor::_Menues_Uebernehmen()
{
    if (!Zielformular)
        return;
    // Takes in the menus and menu bars of embedded forms too, as the search goes through all
    // levels below the window.
    for (QWidget* w : Zielformular->findChildren<QWidget*>()) {
        if (!qobject_cast<QMenu*>(w) && !qobject_cast<QMenuBar*>(w))
            continue;
        bool genommen = false;
        for (QAction* a : w->actions()) {
            // an item that opens a menu has no function of its own
            if (a->menu() || a->isSeparator())
                continue;
            const QString k = schluessel(a);
            // Items without a name of their own cannot be told apart by key. Of two items with the
            // same key the first is taken, and a click on the other works as usual.
            if (a->objectName().isEmpty() || m_menuepunkte.contains(k))
                continue;
            m_menuepunkte.insert(k, a);
            genommen = true;
        }
        // Only menus with at least one item taken are watched, and each only once.
        if (genommen && !m_menues.contains(w)) {
            w->installEventFilter(this);
            m_menues << w;
        }
    }
}

void TAppGuardObjektinspektor::_Menues_Freigeben()
{
    // A menu may have been destroyed together with its form, which leaves a null pointer here.
    // Items and menus are dropped together, because a key left over would keep the new item with
    // the same key from being taken.
    for (const QPointer<QWidget>& w : std::as_const(m_menues))
        if (w)
            w->removeEventFilter(this);
    m_menues.clear();
    m_menuepunkte.clear();
}

void TAppGuardObjektinspektor::_Menuepunkt_Geklickt(QAction* Eintrag)
{
    // The call comes later than the click, and the item may have been deleted in between.
    if (!Eintrag)
        return;
    auto* form = qobject_cast<mv::vcl::Form*>(TqvAppGuardComponentList::OwnerOf(Eintrag));
    // An item of an embedded form belongs to that form, but the target is the window around it, so
    // the climb goes on to a window or MDI child.
    while (form && !(form->isWindow() || form->isMdiChild()))
        form = qobject_cast<mv::vcl::Form*>(TqvAppGuardComponentList::OwnerOf(form));
    // The switch has to come before the lookup, since the list only knows the entries of the
    // current target form.
    if (form && form != Zielformular)
        _Zielformular_Setzen(form);
    if (TqvAppGuardComponentItem* e = qvKomponentenlisteAdmin->FindByPath(schluessel(Eintrag))) {
        _Eintrag_Waehlen(e);
        if (m_fenster->AdvOP_AppGuard)
            m_fenster->AdvOP_AppGuard->setCurrentWidget(m_fenster->tsObjektinspektor);
    }
    // The question comes only if something is connected to triggered. trigger() sends no mouse or
    // key event, so the filter does not catch this call and the function really runs.
    if (Signalblick::hatHandler(Eintrag)
        && mv::vcl::messageDlg(QStringLiteral("Möchten Sie den originären Funktionsaufruf ausführen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrYes)
        Eintrag->trigger();
}

bool TAppGuardObjektinspektor::eventFilter(QObject* o, QEvent* e)
{
    if (o == fcTreeView_Struktur && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_F5) {
            mv::vcl::guarded([this] { AdvGlowBtn_AktualisiereStrukturClick(); });
            return true;
        }
        // Escape is consumed even at a root, where the choice does not move, so it does not reach
        // the window around the tree.
        if (taste == Qt::Key_Escape) {
            AdvGlowBtn_MarkiereElternObjektClick();
            return true;
        }
        // Other keys go on to the tree, so the arrow keys still move the choice.
        return false;
    }
    QAction* a = nullptr;
    // The release is what sets off an item, so this is the event to catch. The position is
    // relative to the menu, as actionAt() expects.
    if (e->type() == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (auto* m = qobject_cast<QMenu*>(o))
            a = m->actionAt(p);
        else if (auto* b = qobject_cast<QMenuBar*>(o))
            a = b->actionAt(p);
    } else if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Return and Enter in an open menu count like a click on the highlighted item; without one
        // there is nothing to catch.
        if (auto* m = qobject_cast<QMenu*>(o); m && (taste == Qt::Key_Return || taste == Qt::Key_Enter))
            a = m->activeAction();
    }
    // Besides the key, the item itself must be the one taken, as two items can share a key.
    // Everything else, such as an item that opens a sub-menu, goes its normal way.
    if (!a || !m_menuepunkte.contains(schluessel(a)) || m_menuepunkte.value(schluessel(a)) != a)
        return QWidget::eventFilter(o, e);
    // the menu closes; the click is the page's
    for (QWidget* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
        if (auto* m = qobject_cast<QMenu*>(w))
            m->hide();
    // Guards the time until the delayed call: if the item is deleted by then, the pointer is null
    // and nothing happens.
    QPointer<QAction> eintrag(a);
    // Waits until this event is finished, because the handler can open a dialog and rebuild the
    // filters, which should not happen while the menu is still handling the click. Returning true
    // keeps the menu from running the item itself.
    QTimer::singleShot(0, this, [this, eintrag] { mv::vcl::guarded([this, eintrag] { _Menuepunkt_Geklickt(eintrag); }); });
    return true;
}
