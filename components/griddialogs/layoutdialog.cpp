/*
 * Lets the user choose, order and format the grid's columns while the grid shows each change at
 * once. Two lists hold the available and the displayed columns; their entries carry the column's
 * index as text, and moving one rebuilds the grid's DisplayOrder from the right-hand list. The
 * page controls write straight to the selected column or to the grid. m_fuellen blocks this while
 * the dialog sets the controls itself, and m_geaendert records unsaved changes for the question on
 * closing. The layout taken at opening is applied again on cancelling.
 */
#include "components/griddialogs/layoutdialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace mv::comp {

namespace {

// Item data role of the full entry text "index;group title;title", from which painting and column
// lookup work. The item's visible text is the title alone.
const int kEintrag = Qt::UserRole + 1;

// The second field: "0003;Adresse;Ort" gives "Adresse".
QString gruppeVon(const QString& eintrag)
{
    return eintrag.section(QLatin1Char(';'), 1, 1);
}

// Takes everything from the third field on, so semicolons in a title survive:
// "0003;Adresse;Ort;Land" gives "Ort;Land".
QString titelVon(const QString& eintrag)
{
    return eintrag.section(QLatin1Char(';'), 2);
}

// draws an entry: its title, a line where the group title changes, the
// border of the fixed columns and a line under the last entry
class EintragZeichner : public QStyledItemDelegate {
public:
    // The number of fixed columns is passed as a function and asked at each painting, so a repaint
    // is enough to show a new value. The list owns this object as its parent.
    EintragZeichner(QListWidget* liste, std::function<int()> fixiert)
        : QStyledItemDelegate(liste), m_liste(liste), m_fixiert(std::move(fixiert))
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const override
    {
        return QSize(100, o.fontMetrics.height() + 10);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override
    {
        const QString eintrag = index.data(kEintrag).toString();
        const QRect r = o.rect;
        p->save();
        const bool gewaehlt = o.state & QStyle::State_Selected;
        p->fillRect(r, gewaehlt ? o.palette.highlight() : o.palette.base());
        p->setPen(gewaehlt ? o.palette.highlightedText().color() : o.palette.text().color());
        p->drawText(QRect(r.left() + 5, r.top() + 5, r.width() - 5, r.height() - 5), Qt::AlignLeft | Qt::AlignTop,
                    titelVon(eintrag));
        p->setPen(QPen(QColor(128, 128, 128), 1));
        const int zeile = index.row();
        const QString vorher = zeile > 0 ? m_liste->item(zeile - 1)->data(kEintrag).toString() : QString();
        // Neighbours with the same group title form one block without a line between them. The
        // first row has no predecessor and gets its line in any case.
        if (zeile == 0 || gruppeVon(vorher) != gruppeVon(eintrag))
            p->drawLine(r.left(), r.top(), r.right(), r.top());
        // Rows count from 0, fixed columns from 1: with two fixed columns the thick line lies
        // under row 1. With none fixed the condition is not met by any row.
        if (m_fixiert && zeile + 1 == m_fixiert()) {
            p->setPen(QPen(Qt::black, 3));
            p->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        }
        if (zeile == m_liste->count() - 1) {
            p->setPen(QPen(QColor(128, 128, 128), 1));
            p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        }
        p->restore();
    }

private:
    QListWidget* m_liste;
    std::function<int()> m_fixiert;
};

// The item belongs to no list yet; the caller must add it to one, which then owns it.
QListWidgetItem* neuerEintrag(const QString& text)
{
    auto* i = new QListWidgetItem(titelVon(text));
    i->setData(kEintrag, text);
    return i;
}

} // namespace

// --- the lists --------------------------------------------------------------------------------------

TwowSpaltenListe::TwowSpaltenListe(QWidget* parent) : QListWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TwowSpaltenListe::dragEnterEvent(QDragEnterEvent* e)
{
    // Accepts entries from this list and its partner. A drag from another program or another kind
    // of widget gives a null source, and the extra test of `quelle` keeps that from matching a
    // Partner that is not set.
    auto* quelle = qobject_cast<TwowSpaltenListe*>(e->source());
    if (quelle == this || (quelle && quelle == Partner))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TwowSpaltenListe::dragMoveEvent(QDragMoveEvent* e)
{
    // The base class is still needed for the drop indicator and scrolling at the edges; its
    // verdict on the move is then overridden for the two permitted sources.
    QListWidget::dragMoveEvent(e);
    auto* quelle = qobject_cast<TwowSpaltenListe*>(e->source());
    if (quelle == this || (quelle && quelle == Partner))
        e->acceptProposedAction();
}

void TwowSpaltenListe::dropEvent(QDropEvent* e)
{
    auto* quelle = qobject_cast<TwowSpaltenListe*>(e->source());
    if (!quelle || !OnVerschieben) {
        e->ignore();
        return;
    }
    // With single selection the dragged entry is the source's current row, so the dragged data
    // need not be decoded.
    const int zeile = quelle->currentRow();
    QListWidgetItem* unter = itemAt(e->position().toPoint());
    const int ziel = unter ? row(unter) : -1;  // on no entry: at the end
    // OnVerschieben moves the item itself. If the drop ended as a move, Qt would afterwards remove
    // the selected row from the source and so take away a second entry or the one just moved.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    if (zeile >= 0)
        OnVerschieben(quelle, zeile, this, ziel);
}

// --- the dialog ------------------------------------------------------------------------------------

std::function<bool(QFont&, QWidget*)>& TfwowDBGridDialog::SchriftDialog()
{
    // The function is returned by reference, so another font selection can be put in its place for
    // all dialogs. It must change the font only when it returns true.
    static std::function<bool(QFont&, QWidget*)> dialog = [](QFont& f, QWidget* parent) {
        bool ok = false;
        const QFont neu = QFontDialog::getFont(&ok, f, parent);
        if (ok)
            f = neu;
        return ok;
    };
    return dialog;
}

QString TfwowDBGridDialog::EintragText(const TwowDBGridColumn& column)
{
    // The index is padded to four digits because readers take it back with left(4): column 7
    // becomes "0007;...". Both titles are inserted in a single arg call, so a "%3" inside a group
    // title is not replaced.
    return QStringLiteral("%1;%2;%3").arg(column.Index(), 4, 10, QLatin1Char('0')).arg(column.GroupTitle(), column.Title());
}

// Gives nullptr without an entry or without a grid, so the handlers can pass the current item
// unchecked.
TwowDBGridColumn* TfwowDBGridDialog::SpalteVon(const QListWidgetItem* eintrag) const
{
    if (!eintrag || !m_grid)
        return nullptr;
    return m_grid->Columns().Items(eintrag->data(kEintrag).toString().left(4).toInt());
}

// Builds the controls first, then connects them, then loads the grid's state. A null grid is
// allowed and leaves the lists empty.
TfwowDBGridDialog::TfwowDBGridDialog(TwowCustomDBGrid* grid) : Form(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("fwowDBGridDialog"));
    setCaption(QStringLiteral(" "));
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    resize(760, 520);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);

    pnlHeader = new TInfoPanel(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->ApplyPanelTypDefaults(TPanelTyp::ptHeadLinePanel);
    pnlHeader->SetTitle(QStringLiteral("Griddarstellung definieren"));
    pnlHeader->SetPanelHeight(36);
    haupt->addWidget(pnlHeader);

    auto* innen = new QVBoxLayout;
    innen->setContentsMargins(10, 6, 10, 6);
    haupt->addLayout(innen, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p1 = new QHBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(240);
    btnSave = new QPushButton(QStringLiteral("Speichern"), Panel1);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnLoad = new QPushButton(QStringLiteral("&Laden"), Panel1);
    btnLoad->setObjectName(QStringLiteral("btnLoad"));
    p1->addWidget(ComboBox1);
    p1->addWidget(btnSave);
    p1->addWidget(btnLoad);
    p1->addStretch(1);
    innen->addWidget(Panel1);

    auto* mitte = new QHBoxLayout;
    innen->addLayout(mitte, 1);
    auto liste = [this](const char* name, const char* ueberschrift, QHBoxLayout* in) {
        auto* box = new QVBoxLayout;
        auto* l = new QLabel(QString::fromUtf8(ueberschrift), this);
        box->addWidget(l);
        auto* lb = new TwowSpaltenListe(this);
        lb->setObjectName(QString::fromLatin1(name));
        lb->setItemDelegate(new EintragZeichner(lb, [this] { return m_grid ? m_grid->FixedColumns() : 0; }));
        box->addWidget(lb, 1);
        in->addLayout(box, 1);
        return lb;
    };
    lbVerfuegbar = liste("lbVerfuegbar", "Verfügbare Spalten", mitte);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    auto knopf = [this, knoepfe](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(40);
        knoepfe->addWidget(b);
        return b;
    };
    btnHinzu = knopf("btnHinzu", QStringLiteral(">"));
    btnWeg = knopf("btnWeg", QStringLiteral("<"));
    btnAlleWeg = knopf("btnAlleWeg", QStringLiteral("<<"));
    knoepfe->addSpacing(12);
    btnUp = knopf("btnUp", QStringLiteral("▲"));
    btnDown = knopf("btnDown", QStringLiteral("▼"));
    knoepfe->addStretch(1);
    mitte->addLayout(knoepfe);
    lbDarstellung = liste("lbDarstellung", "Dargestellte Spalten", mitte);
    // The lists must know each other before drags between them are accepted.
    lbVerfuegbar->Partner = lbDarstellung;
    lbDarstellung->Partner = lbVerfuegbar;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    mitte->addWidget(PageControl1, 1);

    // page "Spalte"
    auto* tsSpalte = new QWidget;
    tsSpalte->setObjectName(QStringLiteral("tsSpalte"));
    auto* fs = new QFormLayout(tsSpalte);
    lblSpalte = new QLabel(tsSpalte);
    lblSpalte->setObjectName(QStringLiteral("lblSpalte"));
    QFont fett = lblSpalte->font();
    fett.setBold(true);
    lblSpalte->setFont(fett);
    fs->addRow(lblSpalte);
    edtGroupTitle = new QLineEdit(tsSpalte);
    edtGroupTitle->setObjectName(QStringLiteral("edtGroupTitle"));
    fs->addRow(QStringLiteral("&Gruppentitel"), edtGroupTitle);
    edtTitle = new QLineEdit(tsSpalte);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    fs->addRow(QStringLiteral("Spalten&titel"), edtTitle);
    auto* gbAusrichtung = new QGroupBox(QStringLiteral("Ausrichtung"), tsSpalte);
    gbAusrichtung->setObjectName(QStringLiteral("gbAusrichtung"));
    auto* ga = new QGridLayout(gbAusrichtung);
    rbLinks = new QRadioButton(QStringLiteral("          Links&bündig"), gbAusrichtung);
    rbZentriert = new QRadioButton(QStringLiteral("          &Zentriert"), gbAusrichtung);
    rbRechts = new QRadioButton(QStringLiteral("          &Rechtsbündig"), gbAusrichtung);
    rbLinks->setObjectName(QStringLiteral("rbLinks"));
    rbZentriert->setObjectName(QStringLiteral("rbZentriert"));
    rbRechts->setObjectName(QStringLiteral("rbRechts"));
    sbLinks = new QToolButton(gbAusrichtung);
    sbZentriert = new QToolButton(gbAusrichtung);
    sbRechts = new QToolButton(gbAusrichtung);
    sbLinks->setObjectName(QStringLiteral("sbLinks"));
    sbZentriert->setObjectName(QStringLiteral("sbZentriert"));
    sbRechts->setObjectName(QStringLiteral("sbRechts"));
    sbLinks->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    sbZentriert->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    sbRechts->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    int zeile = 0;
    for (auto [rb, sb] : {std::pair{rbLinks, sbLinks}, {rbZentriert, sbZentriert}, {rbRechts, sbRechts}}) {
        ga->addWidget(sb, zeile, 0);
        ga->addWidget(rb, zeile, 1);
        ++zeile;
    }
    fs->addRow(gbAusrichtung);
    tbWidth = new QSlider(Qt::Horizontal, tsSpalte);
    tbWidth->setObjectName(QStringLiteral("tbWidth"));
    // spalteZeigen limits the width to the same range; change both together.
    tbWidth->setRange(20, 500);
    lblColumnWidth = new QLabel(tsSpalte);
    lblColumnWidth->setObjectName(QStringLiteral("lblColumnWidth"));
    fs->addRow(QStringLiteral("S&paltenbreite"), tbWidth);
    fs->addRow(QString(), lblColumnWidth);
    PageControl1->addTab(tsSpalte, QStringLiteral("Spalte"));

    // page "Tabelle"
    auto* tsTabelle = new QWidget;
    tsTabelle->setObjectName(QStringLiteral("tsTabelle"));
    auto* ft = new QFormLayout(tsTabelle);
    udFixed = new QSpinBox(tsTabelle);
    udFixed->setObjectName(QStringLiteral("udFixed"));
    ft->addRow(QStringLiteral("Anzahl fixierter Spalten"), udFixed);
    lblSchrift = new QLabel(QStringLiteral("AaBbYyZz"), tsTabelle);
    lblSchrift->setObjectName(QStringLiteral("lblSchrift"));
    btnSchriftart = new QPushButton(QStringLiteral("Schriftart"), tsTabelle);
    btnSchriftart->setObjectName(QStringLiteral("btnSchriftart"));
    auto* schrift = new QHBoxLayout;
    schrift->addWidget(lblSchrift, 1);
    schrift->addWidget(btnSchriftart);
    ft->addRow(QStringLiteral("Schrift"), schrift);
    TrackBar1 = new QSlider(Qt::Horizontal, tsTabelle);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(15, 150);
    lblRowHeight = new QLabel(tsTabelle);
    lblRowHeight->setObjectName(QStringLiteral("lblRowHeight"));
    ft->addRow(QStringLiteral("Zeilenhöfe"), TrackBar1);
    ft->addRow(QString(), lblRowHeight);
    PageControl1->addTab(tsTabelle, QStringLiteral("Tabelle"));

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    btnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    unten->addWidget(btnUebernehmen);
    unten->addWidget(btnCancel);
    innen->addLayout(unten);
    setCancelButton(btnCancel);

    // --- wiring ---
    auto sicher = [](std::function<void()> f) { return [f] { mv::vcl::guarded(f); }; };
    // The wrapper runs each of these actions inside mv::vcl::guarded. It holds its own copy of the
    // function, since the connection outlives the constructor.
    connect(btnHinzu, &QPushButton::clicked, this, sicher([this] { Hinzufuegen(); }));
    connect(btnWeg, &QPushButton::clicked, this, sicher([this] { Entfernen(); }));
    connect(btnAlleWeg, &QPushButton::clicked, this, sicher([this] { AlleEntfernen(); }));
    connect(btnUp, &QPushButton::clicked, this, sicher([this] { Hoch(); }));
    connect(btnDown, &QPushButton::clicked, this, sicher([this] { Runter(); }));
    connect(btnSave, &QPushButton::clicked, this, sicher([this] { Speichern(); }));
    connect(btnLoad, &QPushButton::clicked, this, sicher([this] { Laden(); }));
    connect(btnUebernehmen, &QPushButton::clicked, this, sicher([this] { Uebernehmen(); }));
    connect(btnCancel, &QPushButton::clicked, this, sicher([this] { Abbrechen(); }));
    for (TwowSpaltenListe* lb : {lbVerfuegbar, lbDarstellung}) {
        // Drops take the same path as the buttons, so lists, grid and change mark are kept in step
        // in one place.
        lb->OnVerschieben = [this](TwowSpaltenListe* von, int z, TwowSpaltenListe* nach, int ziel) {
            Verschieben(von, z, nach, ziel);
        };
        connect(lb, &QListWidget::currentRowChanged, this, [this] { knoepfeSetzen(); });
    }
    connect(lbVerfuegbar, &QListWidget::itemDoubleClicked, this, [this] { Hinzufuegen(); });
    connect(lbDarstellung, &QListWidget::itemDoubleClicked, this, [this] { Entfernen(); });
    connect(lbDarstellung, &QListWidget::currentRowChanged, this, [this] { spalteZeigen(); });
    // textEdited reports typing only, not setText, so showing another column does not write its
    // titles back. The column is the one currently selected in the right-hand list.
    connect(edtGroupTitle, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (TwowDBGridColumn* c = SpalteVon(lbDarstellung->currentItem()); c && !m_fuellen) {
            c->SetGroupTitle(t);
            eintragNeuSchreiben(c);
            aenderung();
        }
    });
    connect(edtTitle, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (TwowDBGridColumn* c = SpalteVon(lbDarstellung->currentItem()); c && !m_fuellen) {
            c->SetTitle(t);
            eintragNeuSchreiben(c);
            aenderung();
        }
    });
    // `clicked` is not sent when the code checks a button, so spalteZeigen can set the radio
    // buttons without changing the alignment.
    connect(rbLinks, &QRadioButton::clicked, this, [this] { ausrichtungSetzen(int(TAlignment::taLeftJustify)); });
    connect(rbZentriert, &QRadioButton::clicked, this, [this] { ausrichtungSetzen(int(TAlignment::taCenter)); });
    connect(rbRechts, &QRadioButton::clicked, this, [this] { ausrichtungSetzen(int(TAlignment::taRightJustify)); });
    connect(sbLinks, &QToolButton::clicked, this, [this] { ausrichtungSetzen(int(TAlignment::taLeftJustify)); });
    connect(sbZentriert, &QToolButton::clicked, this, [this] { ausrichtungSetzen(int(TAlignment::taCenter)); });
    connect(sbRechts, &QToolButton::clicked, this, [this] { ausrichtungSetzen(int(TAlignment::taRightJustify)); });
    // valueChanged also comes when the code moves the slider. The label follows in both cases, but
    // the column is changed only outside filling.
    connect(tbWidth, &QSlider::valueChanged, this, [this](int v) {
        lblColumnWidth->setText(QString::number(v) + QStringLiteral(" Pixel"));
        if (m_fuellen)
            return;
        if (TwowDBGridColumn* c = SpalteVon(lbDarstellung->currentItem())) {
            c->SetWidth(v);
            m_grid->RefreshView(true, true);
            aenderung();
        }
    });
    connect(udFixed, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_fuellen || !m_grid)
            return;
        m_grid->SetFixedColumns(v);
        // The thick line under the fixed columns is drawn from the grid's value, so the list has
        // to be repainted after the grid was changed.
        lbDarstellung->viewport()->update();
        aenderung();
    });
    connect(btnSchriftart, &QPushButton::clicked, this, [this] {
        QFont f = lblSchrift->font();
        // The font is applied only after the selection was confirmed; a cancelled one leaves
        // label, grid and change mark untouched.
        if (SchriftDialog() && SchriftDialog()(f, this) && m_grid) {
            lblSchrift->setFont(f);
            m_grid->SetFont(f);
            aenderung();
        }
    });
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) {
        lblRowHeight->setText(QString::number(v) + QStringLiteral(" Pixel"));
        if (m_fuellen || !m_grid)
            return;
        m_grid->SetRowHeight(v);
        aenderung();
    });

    // --- creation ---
    Panel1->setVisible(m_grid && m_grid->Configuration().Enabled);
    if (m_grid) {
        // The names have to be loaded before Fuellen writes them into the combo box.
        if (m_grid->Configuration().Enabled)
            m_grid->Configuration().LoadNames();
        // The state to return to on cancelling. It is taken before the user can change anything
        // and is not renewed by Speichern or Laden, so "Abbruch" also undoes a layout loaded in
        // between.
        m_layout = m_grid->WriteLayout();
        lblSchrift->setFont(m_grid->Font());
        // Without the flag, the slider's signal would write its limited value back to the grid as
        // the new row height.
        m_fuellen = true;
        TrackBar1->setValue(m_grid->RowHeight());
        // Set explicitly because the slider covers 15 to 150: for a row height of 12 it stays at
        // 15 and sends no signal, while the label shows 12.
        lblRowHeight->setText(QString::number(m_grid->RowHeight()) + QStringLiteral(" Pixel"));
        m_fuellen = false;
    }
    Fuellen();
}

// Brings the controls in line with the grid, at creation and again after loading a layout.
// m_fuellen is set throughout, so none of the signals sent here reaches the grid or counts as a
// change.
void TfwowDBGridDialog::Fuellen()
{
    if (!m_grid)
        return;
    m_fuellen = true;
    TwowDBGridConfig& cfg = m_grid->Configuration();
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("Voreinstellung"));
    // The combo index equals the layout number: 0 is the default, 1 to 9 are the slots. Speichern
    // and Laden pass the index on as that number.
    for (int i = 1; i <= 9; ++i) {
        const QString& name = cfg.Layouts[size_t(i)].Name;
        ComboBox1->addItem(QString::number(i) + (name.isEmpty() ? QStringLiteral(": [frei]") : QStringLiteral(": ") + name));
    }
    ComboBox1->setCurrentIndex(std::clamp(cfg.LayoutNumber, 0, 9));

    // The range has to come before the value, which would otherwise be cut to the range set
    // earlier.
    udFixed->setRange(0, m_grid->Columns().Count());
    udFixed->setValue(m_grid->FixedColumns());
    TrackBar1->setValue(m_grid->RowHeight());

    lbVerfuegbar->clear();
    lbDarstellung->clear();
    // Columns with a MenuText first go to the left-hand list; the loop below then moves the
    // displayed ones over. A column without MenuText is offered in neither list.
    for (int i = 0; i < m_grid->Columns().Count(); ++i) {
        const TwowDBGridColumn* c = m_grid->Columns().Items(i);
        if (!c->MenuText.isEmpty())
            lbVerfuegbar->addItem(neuerEintrag(EintragText(*c)));
    }
    // Going through DisplayOrder outside and the entries inside gives the right-hand list the
    // grid's order. takeItem releases the item and addItem takes it over, so it is owned
    // throughout by one of the lists or this loop.
    for (int idx : m_grid->Columns().DisplayOrder) {
        for (int z = 0; z < lbVerfuegbar->count(); ++z) {
            if (lbVerfuegbar->item(z)->data(kEintrag).toString().left(4).toInt() == idx) {
                lbDarstellung->addItem(lbVerfuegbar->takeItem(z));
                break;
            }
        }
    }
    m_fuellen = false;
    knoepfeSetzen();
}

// Up, down and remove need a selected displayed column, adding needs a selected available one.
// Called after each change of the current row and after moves, since a list may then have no
// current entry.
void TfwowDBGridDialog::knoepfeSetzen()
{
    const bool dargestellt = lbDarstellung->currentRow() >= 0;
    btnUp->setEnabled(dargestellt);
    btnDown->setEnabled(dargestellt);
    btnWeg->setEnabled(dargestellt);
    btnHinzu->setEnabled(lbVerfuegbar->currentRow() >= 0);
}

// The right-hand list decides: DisplayOrder is replaced as a whole by the indexes of its entries,
// so entries 0004, 0000, 0002 give {4, 0, 2}. Call it after each change to the list, or the grid
// keeps showing the old order.
void TfwowDBGridDialog::anzeigeAusListe()
{
    if (!m_grid)
        return;
    std::vector<int> reihenfolge;
    for (int z = 0; z < lbDarstellung->count(); ++z)
        reihenfolge.push_back(lbDarstellung->item(z)->data(kEintrag).toString().left(4).toInt());
    m_grid->Columns().DisplayOrder = reihenfolge;
    m_grid->ColumnsChanged(true);
    m_grid->RefreshView(true, true);
}

// Only sets the mark that schliessenPruefen reads; saving, loading and showing the dialog clear
// it.
void TfwowDBGridDialog::aenderung()
{
    if (m_fuellen)
        return;
    m_geaendert = true;
}

// `ziel` is the row before which the entry is placed, counted before it is taken out; a negative
// or too large value means the end. `zeile` must exist in the source, otherwise nothing happens.
void TfwowDBGridDialog::Verschieben(TwowSpaltenListe* von, int zeile, TwowSpaltenListe* nach, int ziel)
{
    if (!von || !nach || zeile < 0 || zeile >= von->count())
        return;
    QListWidgetItem* eintrag = von->takeItem(zeile);
    // Taking the entry out moves the later rows of the same list up by one. In A, B, C, D, moving
    // row 0 to 2 leaves B, C, D, the target becomes 1 and the result is B, A, C, D: A stands
    // before C as asked.
    if (von == nach && ziel > zeile)
        --ziel;
    if (ziel < 0 || ziel > nach->count())
        ziel = nach->count();
    nach->insertItem(ziel, eintrag);
    // The moved entry stays selected, so pressing up or down repeatedly carries the same column
    // on. In the right-hand list this also shows its settings.
    nach->setCurrentRow(ziel);
    knoepfeSetzen();
    anzeigeAusListe();
    aenderung();
}

void TfwowDBGridDialog::Hinzufuegen()
{
    const int z = lbVerfuegbar->currentRow();
    if (z >= 0)
        Verschieben(lbVerfuegbar, z, lbDarstellung, -1);
}

void TfwowDBGridDialog::Entfernen()
{
    const int z = lbDarstellung->currentRow();
    if (z >= 0)
        Verschieben(lbDarstellung, z, lbVerfuegbar, -1);
}

void TfwowDBGridDialog::Hoch()
{
    const int z = lbDarstellung->currentRow();
    // Going up needs no correction, as the target lies before the row taken out. The first row
    // stays where it is.
    if (z > 0)
        Verschieben(lbDarstellung, z, lbDarstellung, z - 1);
}

void TfwowDBGridDialog::Runter()
{
    const int z = lbDarstellung->currentRow();
    // The target is counted with the entry still in place, hence two rows on: from row 1 the
    // target is 3, which Verschieben lowers to 2. With z + 1 the entry would return to its old
    // row.
    if (z >= 0 && z < lbDarstellung->count() - 1)
        Verschieben(lbDarstellung, z, lbDarstellung, z + 2);
}

void TfwowDBGridDialog::AlleEntfernen()
{
    // Moves the items directly instead of calling Verschieben for each, so the grid is rebuilt
    // once at the end and not per column. The entries join the other list in their displayed
    // order.
    while (lbDarstellung->count() > 0)
        lbVerfuegbar->addItem(lbDarstellung->takeItem(0));
    knoepfeSetzen();
    anzeigeAusListe();
    aenderung();
}

void TfwowDBGridDialog::eintragNeuSchreiben(TwowDBGridColumn* c)
{
    // Rewrites the current entry, so `c` must be the column selected in the right-hand list. Data
    // and text both change, because painting uses the data and the group lines depend on it.
    if (QListWidgetItem* e = lbDarstellung->currentItem()) {
        e->setData(kEintrag, EintragText(*c));
        e->setText(c->Title());
    }
    m_grid->RefreshView(true, false);
}

void TfwowDBGridDialog::spalteZeigen()
{
    TwowDBGridColumn* c = SpalteVon(lbDarstellung->currentItem());
    if (!c)
        return;
    PageControl1->setCurrentIndex(0);
    // The former state is restored rather than set to false, so a call during filling does not end
    // the protection early.
    const bool vorher = m_fuellen;
    m_fuellen = true;
    lblSpalte->setText(c->MenuText);
    edtGroupTitle->setText(c->GroupTitle());
    edtTitle->setText(c->Title());
    // A column 640 wide puts the slider at 500 and the label at its true width. As m_fuellen is
    // set, the column keeps its 640 until the user moves the slider.
    tbWidth->setValue(std::clamp(c->Width(), 20, 500));
    lblColumnWidth->setText(QString::number(c->Width()) + QStringLiteral(" Pixel"));
    rbLinks->setChecked(c->Alignment == TAlignment::taLeftJustify);
    rbZentriert->setChecked(c->Alignment == TAlignment::taCenter);
    rbRechts->setChecked(c->Alignment == TAlignment::taRightJustify);
    m_fuellen = vorher;
}

void TfwowDBGridDialog::ausrichtungSetzen(int ausrichtung)
{
    TwowDBGridColumn* c = SpalteVon(lbDarstellung->currentItem());
    if (!c || m_fuellen)
        return;
    c->Alignment = static_cast<TAlignment>(ausrichtung);
    // The tool buttons also come here, so the radio buttons are set from the column and show the
    // choice whichever control was clicked.
    rbLinks->setChecked(c->Alignment == TAlignment::taLeftJustify);
    rbZentriert->setChecked(c->Alignment == TAlignment::taCenter);
    rbRechts->setChecked(c->Alignment == TAlignment::taRightJustify);
    m_grid->RefreshView(false, true);
    aenderung();
}

void TfwowDBGridDialog::Speichern()
{
    if (!m_grid)
        return;
    const int n = ComboBox1->currentIndex();
    QString name;
    // Slot 0, the default, has no name and is saved without asking. For the others the old name is
    // offered, and cancelling the input leaves configuration, list and change mark as they were.
    if (n > 0) {
        name = m_grid->Configuration().Layouts[size_t(n)].Name;
        if (!mv::vcl::inputQuery(QStringLiteral("Grid-Konfiguration speichern"), QStringLiteral("Name"), name))
            return;
        ComboBox1->setItemText(n, QString::number(n) + QStringLiteral(": ") + name);
    }
    m_grid->SaveConfig(n, n > 0 ? name : QString());
    ComboBox1->setCurrentIndex(n);
    m_geaendert = false;
}

void TfwowDBGridDialog::Laden()
{
    if (!m_grid)
        return;
    const int n = ComboBox1->currentIndex();
    // Without a selection the index is -1 and becomes 0, the default layout.
    m_grid->LoadConfig(std::max(0, n));
    mv::vcl::processMessages();
    // The loaded layout may have other columns, widths and fixed columns, so all controls are
    // filled again. This also sets the combo box, which is why the chosen entry is selected
    // afterwards.
    Fuellen();
    ComboBox1->setCurrentIndex(std::max(0, n));
    m_geaendert = false;
}

// True when closing may go on: either nothing is unsaved or the user confirms the notice with OK.
// Nothing is saved here, and Cancel keeps the dialog open.
bool TfwowDBGridDialog::schliessenPruefen()
{
    if (!m_geaendert)
        return true;
    return mv::vcl::messageDlgCaption(QString(), QStringLiteral("Die durchgeführten Änderungen wurden noch nicht gespeichert."),
                                      mv::vcl::MsgType::Information, mv::vcl::mbOK | mv::vcl::mbCancel)
           == mv::vcl::mrOk;
}

void TfwowDBGridDialog::Uebernehmen()
{
    if (!schliessenPruefen())
        return;
    // The grid already shows the changes, so accepting only closes. m_ende tells closeQuery that
    // the question has been answered; without it the user would be asked again and the old layout
    // applied.
    m_ende = true;
    setModalResult(mv::vcl::mrOk);
}

void TfwowDBGridDialog::Abbrechen()
{
    if (!schliessenPruefen())
        return;
    // Changes went to the grid at once, so cancelling has to apply the layout taken at opening.
    if (m_grid) {
        m_grid->ApplyLayout(m_layout);
        m_grid->RefreshView(true, true);
    }
    m_ende = true;
    setModalResult(mv::vcl::mrCancel);
}

void TfwowDBGridDialog::doShow()
{
    Form::doShow();
    // Whatever happened while the dialog was being set up does not count as a change by the user.
    m_geaendert = false;
}

bool TfwowDBGridDialog::closeQuery()
{
    // the window's close button cancels like "Abbruch"
    if (!m_ende) {
        // Skipped when "Übernehmen" or "Abbruch" has already decided. Returning false keeps the
        // window open with the changes still in the grid.
        if (!schliessenPruefen())
            return false;
        if (m_grid) {
            m_grid->ApplyLayout(m_layout);
            m_grid->RefreshView(true, true);
        }
        m_ende = true;
    }
    return Form::closeQuery();
}

void ShowLayoutDialog(TwowCustomDBGrid& grid)
{
    auto* d = mv::vcl::createForm<TfwowDBGridDialog>(&grid);
    // The modal result is not needed: the dialog has worked on the grid directly and has undone
    // its changes itself if cancelled.
    d->showModal();
    if (!d->isReleased() && !d->isDestroying())
        d->free();
}

} // namespace mv::comp
