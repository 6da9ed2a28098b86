// The EDI main window: the area tree and the hosted area windows.
#include "interfaces/edi/fenster/fedihaupt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// the area type of a node and the window it shows
constexpr int kTypRolle = Qt::UserRole;

// Translates the type number of a tree node into the class name under which the form register
// creates its window. The headings 1, 4 and 7 have no window and give nullptr, as does an unknown
// number. A new page needs a case here and a row in the table of _Baum_Erstellen.
const char* klasseVon(int Typ)
{
    switch (Typ) {
    case 2:
        return "TFEDI_Partner";
    case 3:
        return "TFEDI_Firma_Stamm";
    case 5:
        return "TFEDI_IN_Transferprotokoll";
    case 6:
        return "TFEDI_IN_Orders";
    case 8:
        return "TFEDI_OUT_Transferprotokoll";
    default:
        return nullptr;
    }
}

} // namespace

// Builds the frame only: the tree on the left, an empty stack of pages on the right. The nodes
// follow when the window is first shown, and a page is created when its node is first selected.
TFEDI_Haupt::TFEDI_Haupt(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_Haupt"));
    setClassName(QStringLiteral("TFEDI_Haupt"));
    setCaption(QStringLiteral("EDI - Gesamtansicht"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1400, 820);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("EDI - Gesamtübersicht"),
                                  QStringLiteral("Hier erhalten Sie eine Übersicht über EDI / EDIFACT. Die Baumstruktur "
                                                 "links stellt Ihnen die verschiedenen EDI-Bereiche zur Verfügung. Wählen "
                                                 "Sie hierüber den gewünschten Bereich aus."),
                                  60));
    auto* teiler = benannt(new QSplitter(this), "Splitter_Main");
    // the tree with "Schließen" under it: the area's window keeps the
    // whole height beside them on a small screen
    auto* links = new QWidget(teiler);
    auto* lv = new QVBoxLayout(links);
    lv->setContentsMargins(0, 0, 0, 0);
    TV_Struktur = benannt(new QTreeWidget(links), "TV_Struktur");
    TV_Struktur->setHeaderLabel(QStringLiteral("Auswahl"));
    TV_Struktur->setMinimumWidth(200);
    lv->addWidget(TV_Struktur, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btn_Schliessen = fensterbau::knopfInZeile(links, unten, "btn_Schliessen", QStringLiteral("Schließen"));
    lv->addLayout(unten);
    pnl_Fenster = benannt(new QStackedWidget(teiler), "pnl_Fenster");
    teiler->addWidget(links);
    teiler->addWidget(pnl_Fenster);
    // Gives extra width to the pages (index 1), while the tree keeps its own.
    teiler->setStretchFactor(1, 1);
    v->addWidget(teiler, 1);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // An exception raised while a page is opened must not escape into Qt's signal handling, hence
    // the guarded call.
    connect(TV_Struktur, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* k) { mv::vcl::guarded([this, k] { TV_StrukturChange(k); }); });
}

// The tree is built at the first showing and not in the constructor, so that Eintrag can be set in
// between. Later showings find the nodes there and keep the selection.
void TFEDI_Haupt::doShow()
{
    TFQuorForm_MV::doShow();
    if (TV_Struktur->topLevelItemCount() == 0)
        _Baum_Erstellen();
}

void TFEDI_Haupt::_Baum_Erstellen()
{
    // A parent must stand before its children, as its index is looked up among the items made so
    // far. "Partner" has parent 5, which is "EDI-Stammdaten" when counting from 0. The type
    // numbers are those klasseVon knows.
    const struct {
        const char* text;
        int typ;
        int eltern;         // index of the parent in this table, -1 for a top node
        const char* auch;   // a further start text naming the node, or nullptr
    } knoten[] = {{"EDI-Eingang", 4, -1, nullptr},       {"Auftrag", 6, 0, "Orders"},
                  {"Transferprotokoll", 5, 0, nullptr},  {"EDI-Ausgang", 7, -1, nullptr},
                  {"Transferprotokoll", 8, 3, nullptr},  {"EDI-Stammdaten", 1, -1, nullptr},
                  {"Partner", 2, 5, nullptr},            {"Firmendaten", 3, 5, nullptr}};
    QList<QTreeWidgetItem*> angelegt;
    // Keeps the tree silent until the end of the method, so that setting the current item here
    // does not open a page through the signal.
    const QSignalBlocker still(TV_Struktur);
    for (const auto& k : knoten) {
        auto* e = k.eltern < 0 ? new QTreeWidgetItem(TV_Struktur) : new QTreeWidgetItem(angelegt.at(k.eltern));
        e->setText(0, QString::fromUtf8(k.text));
        e->setData(0, kTypRolle, k.typ);
        angelegt << e;
    }
    TV_Struktur->expandAll();
    TV_Struktur->setCurrentItem(nullptr);
    // An empty start text selects nothing, and the window opens with just the tree.
    const QString start = Eintrag.trimmed().toUpper();
    // the main menu starts with "Orders", the incoming orders' page
    for (int i = 0; i < angelegt.size(); ++i) {
        QTreeWidgetItem* e = angelegt.at(i);
        const bool auch = knoten[i].auch && QString::fromUtf8(knoten[i].auch).toUpper() == start;
        // The first match in table order wins: "Transferprotokoll" occurs twice and leads to the
        // one under "EDI-Eingang". The text "Orders" matches no caption and finds "Auftrag"
        // through its further name.
        if (!start.isEmpty() && (e->text(0).trimmed().toUpper() == start || auch)) {
            TV_Struktur->scrollToItem(e);
            TV_Struktur->setCurrentItem(e);
            // Called by hand because the blocked signal will not do it. For a heading such as
            // "EDI-Stammdaten" it opens no page.
            TV_StrukturChange(e);
            break;
        }
    }
}

// Shows the page of a node, creating it on the first visit and reusing it afterwards, so its
// contents survive a change of area. Without a node, or on a heading, the page shown before stays.
void TFEDI_Haupt::TV_StrukturChange(QTreeWidgetItem* Knoten)
{
    if (!Knoten)
        return;
    const int typ = Knoten->data(0, kTypRolle).toInt();
    const char* klasse = klasseVon(typ);
    if (!klasse)
        return;
    // A reference into the table of windows, so the assignment below is kept there. QPointer turns
    // null when the form is destroyed, and the next visit then creates a new one.
    QPointer<mv::vcl::Form>& f = m_fenster[typ];
    if (!f) {
        f = Formularregister().erzeugen(QLatin1String(klasse), this);
        // The table entry stays null, so selecting the node again makes a new attempt and reports
        // again.
        if (!f) {
            _Nicht_Enthalten_Melden(QString::fromUtf8(klasse));
            return;
        }
        // a page of this window, no child window of the frame
        f->setFormStyle(mv::vcl::FormStyle::Normal);
        f->embedIn(pnl_Fenster);
        pnl_Fenster->addWidget(f);
        // Passes the design settings of this window on before the page is first shown; a form of
        // another base class goes without them.
        if (auto* q = qobject_cast<TFQuorForm_MV*>(f.data())) {
            q->zDesignActive = zDesignActive;
            q->zDesignCategoryName = zDesignCategoryName;
        }
    }
    pnl_Fenster->setCurrentWidget(f);
    if (!f->isVisible())
        f->show();
}
