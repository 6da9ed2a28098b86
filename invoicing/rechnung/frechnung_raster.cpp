// TFRechnung: the conveniences of the position grid (the drop-downs of VAT
// rate, unit and price quantity, the cash-discount check box, Enter opening
// the text editor on description and remark, articles dragged in from the
// article overview, the article's remark beside the grid) and the header and
// footer texts as rich text with their text blocks.
#include <functional>

#include <QComboBox>
#include <QHash>
#include <QStyledItemDelegate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "articles/daten/artikelablage.h"
#include "core/forms/artikelablage.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/kopftextwahl.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/rtfhilfen.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/rechnung/frechnung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// rows of a lookup select as (text, value) in a short transaction
QList<QPair<QString, QVariant>> rasterNachschlagen(const QString& sql, const char* text, const char* wertFeld)
{
    // Rows are appended one by one, so a query that fails halfway returns those read before the
    // error, after the message has been shown. Without the global data object the list is empty
    // and no message appears.
    QList<QPair<QString, QVariant>> out;
    if (!_dataGlobal)
        return out;
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        auto q = abfrage(&ta, sql);
        q->open();
        for (; !q->eof(); q->next())
            out.append({q->fieldByName(QLatin1String(text)).asString(), q->fieldByName(QLatin1String(wertFeld)).value()});
        q->close();
        // Reached only when the whole select was read; an exception skips it and goes straight to
        // the handler below.
        w.festschreiben();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFRechnung.FormCreate()"),
                                    QStringLiteral("Problem beim Öffnen der Auswahllisten.\r\n") + fehlerText(e),
                                    fehlerText(e), &e);
    }
    return out;
}

QString rasterZahl(double v)
{
    // Uses the default number format with six significant digits and a decimal comma, so 0.5
    // becomes "0,5". The result is for display only; the number itself travels separately as the
    // cell's or entry's value.
    return QLocale(QLocale::German).toString(v);
}

// the field a drop-down column of the position grid stores
QString auswahlFeld(int spalte)
{
    // These column numbers must agree with auswahlListe, the object names in createEditor and the
    // {8, 11, 12} loops. The empty string for other columns is what makes positionsAuswahl refuse
    // them.
    switch (spalte) {
    case 8:
        return QStringLiteral("MWSTNR");
    case 11:
        return QStringLiteral("MEHNR");
    case 12:
        return QStringLiteral("PREISMENGE");
    default:
        return QString();
    }
}

// the entry of the list holding the value (1 for the first after the empty
// one), 0 when none
int auswahlIndex(const QList<QPair<QString, QVariant>>& liste, const QVariant& wert)
{
    // A field without a value selects the empty entry.
    if (!wert.isValid() || wert.isNull())
        return 0;
    for (int k = 0; k < liste.size(); ++k) {
        const QVariant& w = liste.at(k).second;
        // Text is compared first; the numeric comparison helps when the list value is a double. A
        // stored "100.00" differs from the entry's text "100", yet both read as 100.0 and match.
        if (w.toString() == wert.toString() || (w.typeId() == QMetaType::Double && w.toDouble() == wert.toDouble()))
            return k + 1;
    }
    return 0;
}

// The drop-down of a position cell: made only while the cell is edited
// (a grid of many rows keeps plain cells); the cell shows the chosen
// entry's text and holds its value (Qt::UserRole). A value picked is
// handed to `waehlen` after the editor has closed.
class PositionsAuswahlDelegate : public QStyledItemDelegate {
public:
    // The list function returns a reference, so whatever it refers to must outlive the call; the
    // form's own lists do.
    PositionsAuswahlDelegate(QObject* parent,
                             std::function<const QList<QPair<QString, QVariant>>&(int)> liste,
                             std::function<void(int, int, const QVariant&)> waehlen)
        : QStyledItemDelegate(parent), m_liste(std::move(liste)), m_waehlen(std::move(waehlen))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The editor's object name follows its column, so the three drop-downs can be told apart
        // although one delegate makes them all.
        static const QHash<int, QString> namen{{8, QStringLiteral("cbx_Mwst")},
                                               {11, QStringLiteral("cbx_Einheit")},
                                               {12, QStringLiteral("cbx_Preismenge")}};
        auto* c = new QComboBox(parent);
        c->setObjectName(namen.value(index.column()));
        // The empty entry takes combo index 0, which is why auswahlIndex counts list entries from
        // 1: the list's first entry sits at combo index 1.
        c->addItem(QString(), QVariant());
        for (const auto& [t, w] : m_liste(index.column()))
            c->addItem(t, w);
        // createEditor is const, but emitting the delegate's signals needs a non-const object.
        auto* self = const_cast<PositionsAuswahlDelegate*>(this);
        // activated fires only on a choice by the user, not on setCurrentIndex, so setEditorData
        // cannot trigger a store. commitData must come before closeEditor because setModelData
        // reads the value from the combo box.
        connect(c, &QComboBox::activated, self, [self, c] {
            emit self->commitData(c);
            emit self->closeEditor(c);
        });
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // The stored value is in Qt::UserRole; the cell's visible text is only its label and may
        // be formatted.
        const QVariant wert = index.data(Qt::UserRole);
        int i = auswahlIndex(m_liste(index.column()), wert);
        if (i == 0 && auswahlFeld(index.column()) == QLatin1String("PREISMENGE") && wert.toDouble() > 0) {
            // a price quantity not in the list is kept as it is
            c->addItem(rasterZahl(wert.toDouble()), wert.toDouble());
            // The added entry is the last one. With the empty entry and three list entries the
            // count rises from 4 to 5, and index 4 is selected.
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    }
    // Nothing is written into the model. The new value goes to m_waehlen, and the cell changes
    // only when the grid is filled again after storing.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QVariant neu = static_cast<QComboBox*>(editor)->currentData();
        const QVariant alt = index.data(Qt::UserRole);
        // The null test is needed besides the text, since a null value and an empty string both
        // read as "". Choosing the entry already set stores nothing.
        if (neu.toString() == alt.toString() && neu.isNull() == alt.isNull())
            return;
        m_waehlen(index.row(), index.column(), neu);
    }

private:
    // Gives the entries for a column. It is asked again at each use, so the delegate keeps no copy
    // of its own.
    std::function<const QList<QPair<QString, QVariant>>&(int)> m_liste;
    // Receives row, column and new value. It is called while the editor still exists, so the
    // function passed in has to postpone any work that rebuilds the grid.
    std::function<void(int, int, const QVariant&)> m_waehlen;
};

} // namespace

const QList<QPair<QString, QVariant>>& TFRechnung::auswahlListe(int Spalte) const
{
    // Static, because the function returns a reference: a local list would be gone by the time the
    // caller reads it.
    static const QList<QPair<QString, QVariant>> keine;
    switch (Spalte) {
    case 8:
        return m_ustSaetze;
    case 11:
        return m_einheiten;
    case 12:
        return m_preiseinheiten;
    default:
        return keine;
    }
}

// Meant to run once per form, after the grid, the panels and the two text editors exist. A second
// run would append every drop-down entry again and create a second menu and remark panel.
void TFRechnung::rasterBauen()
{
    // The column count has to be set before the titles, since QTableWidget ignores a header item
    // for a column that does not exist.
    grd_Positionen->setColumnCount(15);
    for (auto [spalte, titel] : {std::pair{11, "Einheit"}, std::pair{12, "Preismenge"}, std::pair{13, "Skonto"},
                                 std::pair{14, "Bemerkung"}})
        grd_Positionen->setHorizontalHeaderItem(spalte, new QTableWidgetItem(QString::fromUtf8(titel)));

    // the lookups of the drop-downs, read once
    for (const auto& [t, w] : rasterNachschlagen(
             QStringLiteral("select NUMMER, trim(coalesce(BEZEICHNUNG, '')) || ' (' || cast(coalesce(PROZENT, 0) as "
                            "numeric(9, 2)) || ' %)' as TEXT from UST_SATZ order by BEZEICHNUNG"),
             "TEXT", "NUMMER"))
        m_ustSaetze.append({t, w});
    for (const auto& [t, w] :
         rasterNachschlagen(QStringLiteral("select NUMMER, MENG_EINH from MENGEINH order by MENG_EINH"), "MENG_EINH", "NUMMER"))
        m_einheiten.append({t, w});
    // Price quantities have no separate key: the number is both label and value. It is converted
    // to double so that auswahlIndex can compare it numerically.
    for (const auto& [t, w] : rasterNachschlagen(
             QStringLiteral("select PREIS_EINH from PREISEIN order by PREIS_EINH"), "PREIS_EINH", "PREIS_EINH"))
        m_preiseinheiten.append({rasterZahl(w.toDouble()), w.toDouble()});

    // The explicit reference return type is essential. Without it the lambda would return a copy
    // of the list, and the reference passed on by std::function would point to a destroyed
    // temporary.
    auto* auswahl = new PositionsAuswahlDelegate(
        grd_Positionen, [this](int spalte) -> const QList<QPair<QString, QVariant>>& { return auswahlListe(spalte); },
        [this](int zeile, int spalte, const QVariant& wert) {
            // stored after the editor has gone: storing rebuilds the grid
            QMetaObject::invokeMethod(
                this, [this, zeile, spalte, wert] { positionsAuswahl(zeile, spalte, wert); }, Qt::QueuedConnection);
        });
    // The view does not take ownership of a delegate; this one is freed through its parent, the
    // grid.
    for (int spalte : {8, 11, 12})
        grd_Positionen->setItemDelegateForColumn(spalte, auswahl);

    // articles dragged in from the article overview
    grd_Positionen->setAcceptDrops(true);
    grd_Positionen->viewport()->setAcceptDrops(true);
    // Drag and mouse events of a scrolling view arrive at its viewport, not at the grid itself, so
    // the filter sits there and rasterEreignis compares against the viewport.
    grd_Positionen->viewport()->installEventFilter(this);
    grd_Positionen->setDragDropMode(QAbstractItemView::DropOnly);

    // the grid's menu
    pop_Positionen = new QMenu(grd_Positionen);
    pop_Positionen->setObjectName(QStringLiteral("pop_Positionen"));
    pmi_KorrekturPosEinfuegen = pop_Positionen->addAction(QStringLiteral("Korrekturrechnung: Rechnungsposition einfügen"),
                                                          this, [this] { pmi_KorrekturPosEinfuegenClick(); });
    pmi_KorrekturPosEinfuegen->setObjectName(QStringLiteral("pmi_KorrekturPosEinfuegen"));
    pmi_KorrekturPosEinfuegen->setEnabled(false);
    grd_Positionen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd_Positionen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scrolling view the requested position is in viewport coordinates. Mapping it from
        // the grid would shift the menu by the size of the headers.
        pop_Positionen->popup(grd_Positionen->viewport()->mapToGlobal(p));
    });

    // the remark of the current row's article beside the grid
    pnl_ArtikelMemo = new QWidget(pnl_Container);
    pnl_ArtikelMemo->setObjectName(QStringLiteral("pnl_ArtikelMemo"));
    auto* memo = new QVBoxLayout(pnl_ArtikelMemo);
    memo->setContentsMargins(0, 0, 0, 0);
    memo->addWidget(new QLabel(QStringLiteral("Artikelbemerkung"), pnl_ArtikelMemo));
    red_ArtikelMemo = new QTextEdit(pnl_ArtikelMemo);
    red_ArtikelMemo->setObjectName(QStringLiteral("red_ArtikelMemo"));
    red_ArtikelMemo->setReadOnly(true);
    // Lets rasterEreignis see the double click that opens the remark in a larger window.
    red_ArtikelMemo->viewport()->installEventFilter(this);
    _RichEdit_Schrift_Standard(red_ArtikelMemo);
    memo->addWidget(red_ArtikelMemo);
    pnl_ArtikelMemo->setMaximumWidth(220);
    if (auto* eltern = grd_Positionen->parentWidget()->layout()) {
        if (auto* box = qobject_cast<QBoxLayout*>(eltern)) {
            // The index is taken while the grid is still in the layout, so the new row lands
            // exactly in its place. The grid is then moved into that row with the remark panel at
            // its right. If the parent's layout is not a box layout, the grid stays where it is.
            const int i = box->indexOf(grd_Positionen);
            auto* zeile = new QHBoxLayout();
            // the positions take two parts of the room the detail pages
            // leave, the pages one
            box->insertLayout(i, zeile, 2);
            box->removeWidget(grd_Positionen);
            zeile->addWidget(grd_Positionen, 1);
            zeile->addWidget(pnl_ArtikelMemo);
        }
    }
    // Only the first argument, the new row, is taken. It is -1 when no cell is current, and the
    // resulting empty article number clears the remark panel. Column 2 holds the article number.
    connect(grd_Positionen, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        const QTableWidgetItem* a = zeile >= 0 ? grd_Positionen->item(zeile, 2) : nullptr;
        _Artikelmemo_Zeigen(a ? a->text().trimmed() : QString());
    });

    // the text blocks of header and footer
    btn_Vorspann = fensterbau::knopf(pnl_Vorspann, QStringLiteral("btn_Vorspann"), QStringLiteral("Vorspann"));
    btn_Nachspann = fensterbau::knopf(pnl_Nachspann, QStringLiteral("btn_Nachspann"), QStringLiteral("Nachspann"));
    for (auto [pnl, knopf] : {std::pair{pnl_Vorspann, btn_Vorspann}, std::pair{pnl_Nachspann, btn_Nachspann}})
        if (auto* l = qobject_cast<QBoxLayout*>(pnl->layout()))
            l->insertWidget(1, knopf, 0, Qt::AlignLeft);
    connect(btn_Vorspann, &QPushButton::clicked, this, [this] { _Get_VorspannListe(); });
    connect(btn_Nachspann, &QPushButton::clicked, this, [this] { _Get_NachspannListe(); });
    for (QTextEdit* t : {red_Vorspann, red_Nachspann}) {
        t->setAcceptRichText(true);
        t->viewport()->installEventFilter(this);
    }
}

// Fills columns 8 and 11 to 14 of a row that must already exist. setItem hands each new item to
// the grid, which deletes the one it replaces.
void TFRechnung::rasterZeileFuellen(int Zeile, const QVariantMap& Werte)
{
    for (int spalte : {8, 11, 12}) {
        // A missing key gives an invalid value, which ends as an empty cell.
        const QVariant wert = Werte.value(auswahlFeld(spalte));
        const QList<QPair<QString, QVariant>>& liste = auswahlListe(spalte);
        const int i = auswahlIndex(liste, wert);
        // auswahlIndex counts from 1, so index 2 means liste.at(1); 0 means no match.
        QString text = i > 0 ? liste.at(i - 1).first : QString();
        // A price quantity outside the list, say 25, is still shown as "25". A VAT rate or unit
        // that is not found leaves the text empty, although its value is kept in the cell.
        if (i == 0 && spalte == 12 && wert.toDouble() > 0)
            text = rasterZahl(wert.toDouble());
        auto* zelle = new QTableWidgetItem(text);
        zelle->setData(Qt::UserRole, wert);
        grd_Positionen->setItem(Zeile, spalte, zelle);
    }
    auto* skonto = new QTableWidgetItem();
    // Checkable but not editable: the box can be ticked, but a double click opens no text field
    // beside it.
    skonto->setFlags((skonto->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    // Only "J" counts as checked; a null, empty or missing value shows an empty box.
    skonto->setCheckState(Werte.value(QStringLiteral("SKONTOFAEHIG")).toString() == QLatin1String("J") ? Qt::Checked
                                                                                                      : Qt::Unchecked);
    grd_Positionen->setItem(Zeile, 13, skonto);
    // The cell shows at most the first 80 characters as plain text. The complete remark goes into
    // Qt::UserRole below.
    grd_Positionen->setItem(Zeile, 14, new QTableWidgetItem(
                                           _RTF_Klartext(Werte.value(QStringLiteral("BEMERKUNG")).toString()).left(80)));
    grd_Positionen->item(Zeile, 14)->setData(Qt::UserRole, Werte.value(QStringLiteral("BEMERKUNG")));
}

// Works on the items already in the grid, so it has to follow the filling: freshly made items
// carry their own default flags, whatever was set on their predecessors.
void TFRechnung::rasterFreigeben(bool Frei)
{
    for (int r = 0; r < grd_Positionen->rowCount(); ++r) {
        for (int c : {8, 11, 12})
            if (QTableWidgetItem* z = grd_Positionen->item(r, c))
                z->setFlags(Frei ? z->flags() | Qt::ItemIsEditable : z->flags() & ~Qt::ItemIsEditable);
        // Locking also removes the enabled flag, so the check box is greyed out as well as fixed.
        if (QTableWidgetItem* s = grd_Positionen->item(r, 13))
            s->setFlags(Frei ? s->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                             : s->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    }
    btn_Vorspann->setEnabled(Frei);
    // The footer button does not follow Frei. It stays usable on a locked grid as long as the
    // invoice has a number and m_storno is not set.
    btn_Nachspann->setEnabled(m_nr > 0 && !m_storno);
    // Kept for the handlers that change positions: drop-down choice, dropped articles and the text
    // editor test it before they act.
    m_rasterFrei = Frei;
}

void TFRechnung::positionsAuswahl(int Zeile, int Spalte, const QVariant& Wert)
{
    const QString feld = auswahlFeld(Spalte);
    // The call comes through the event queue, so the grid may have been rebuilt or locked since
    // the choice; row, item and release are therefore checked again here.
    if (m_nr <= 0 || !m_rasterFrei || feld.isEmpty() || Zeile < 0 || Zeile >= grd_Positionen->rowCount()
        || !grd_Positionen->item(Zeile, 0))
        return;
    // Column 0 carries the position's database number in Qt::UserRole, which may differ from what
    // the cell shows.
    const int nummer = grd_Positionen->item(Zeile, 0)->data(Qt::UserRole).toInt();
    QVariant wert = Wert;
    // A price quantity must be above zero, so the empty entry or a 0 is stored as 1. For VAT rate
    // and unit the empty entry is passed on as an empty value.
    if (feld == QLatin1String("PREISMENGE") && (!wert.isValid() || wert.toDouble() <= 0))
        wert = 1.0;
    _Ergebnis_Zeigen(_DataRechnung()->_Position_Aendern(nummer, {{feld, wert}}),
                     QStringLiteral("TFRechnung._Rechne_Position()"));
    // Runs after a failed store too. The cursor is then put back on the cell, provided the grid
    // still has that row.
    anzeigen();
    if (Zeile < grd_Positionen->rowCount())
        grd_Positionen->setCurrentCell(Zeile, Spalte);
}

// Returns true when the event has been dealt with and must go no further, false to let the widget
// handle it as usual.
bool TFRechnung::rasterEreignis(QObject* o, QEvent* e)
{
    // Enter on description or remark: the text editor
    if (o == grd_Positionen && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        const int spalte = grd_Positionen->currentColumn();
        // (an open cell editor takes Enter itself: its key never reaches the grid)
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && (spalte == 3 || spalte == 14)) {
            _Positionstext_Bearbeiten(spalte);
            return true;
        }
    }
    // articles dragged in from the article overview
    if (artikelablage::ereignis(
            o, e, grd_Positionen->viewport(), Artikel_Ziehen_Format, this, [this] { return m_rasterFrei && m_nr > 0; },
            [this](const QStringList& artikel) { _Artikel_Ablegen(artikel); }))
        return true;
    if (o == red_ArtikelMemo->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        if (!m_memoArtikel.isEmpty())
            _Text_Anzeigen(this, QStringLiteral("Artikelbemerkung"), QStringLiteral("Artikel ") + m_memoArtikel,
                           QStringLiteral("Bemerkung"), m_memoText);
        // The double click is consumed even when no article is current, so it never selects a word
        // in the panel.
        return true;
    }
    if ((o == red_Vorspann->viewport() || o == red_Nachspann->viewport()) && e->type() == QEvent::MouseButtonDblClick) {
        _Kopftext_Bearbeiten(o == red_Nachspann->viewport());
        return true;
    }
    return false;
}

void TFRechnung::_Artikel_Ablegen(const QStringList& ArtikelNummern)
{
    if (m_nr <= 0 || !m_rasterFrei)
        return;
    // Without a customer number in the header no article is taken, and the message appears once
    // for the whole drop rather than for each article.
    if (m_kopf.value(QStringLiteral("KUNDENNR")).toString().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("bitte erst Kunde eingeben !"), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    for (const QString& a : ArtikelNummern) {
        const QString artikel = a.trimmed();
        if (artikel.isEmpty())
            continue;
        double menge = 1;
        QDateTime datum;
        // The quantity is asked for each article, with 1 as the starting value. A refusal skips
        // only that article: of three dropped articles, the other two are still offered.
        if (!_Artikelmenge_Eingeben(artikel, menge, datum))
            continue;
        _Artikel_Einfuegen(artikel, menge, 0);
    }
}

void TFRechnung::_Positionstext_Bearbeiten(int Spalte)
{
    const int zeile = grd_Positionen->currentRow();
    if (m_nr <= 0 || !m_rasterFrei || zeile < 0 || !grd_Positionen->item(zeile, 0) || (Spalte != 3 && Spalte != 14))
        return;
    const bool bemerkung = Spalte == 14;
    // With m_fremdsprache set, column 3 edits the foreign-language description and leaves
    // ARTIKELBEZ untouched.
    const QString feld = bemerkung ? QStringLiteral("BEMERKUNG")
                                   : (m_fremdsprache ? QStringLiteral("ARTIKELBEZ_FREMDSPRACHE") : QStringLiteral("ARTIKELBEZ"));
    const QString titel = bemerkung ? QStringLiteral("Bemerkung für Rechnungsposition")
                                    : (m_fremdsprache ? QStringLiteral("Artikelbezeichnung in der Sprache des Kunden")
                                                      : QStringLiteral("Artikelbezeichnung"));
    const int nummer = grd_Positionen->item(zeile, 0)->data(Qt::UserRole).toInt();
    QString text;
    if (_dataGlobal) {
        // The text is read from the table because a cell may hold only a shortened plain version,
        // as the remark column does. The column name comes from the three constants above; the
        // number is bound as a parameter.
        const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select %1 from RECHPOS where NUMMER = :N").arg(feld), QString(), {{QStringLiteral("N"), nummer}});
        // Stopping here keeps a failed read from opening an empty editor whose confirmation would
        // overwrite the stored text.
        if (!_Ergebnis_Zeigen(gelesen))
            return;
        text = gelesen->toString();
    }
    // The text variable goes in as the starting text and comes back edited; anything but OK leaves
    // the position unchanged.
    if (_Text_Bearbeiten(this, titel, titel, QStringLiteral("Bearbeiten Sie hier die ") + titel + QStringLiteral("."),
                         nullptr, 0, nullptr, QString(), text)
        != mv::vcl::mrOk)
        return;
    _Ergebnis_Zeigen(_DataRechnung()->_Position_Aendern(nummer, {{feld, text}}),
                     QStringLiteral("TFRechnung._Rechne_Position()"));
    anzeigen();
    if (zeile < grd_Positionen->rowCount())
        grd_Positionen->setCurrentCell(zeile, Spalte);
}

void TFRechnung::_Artikelmemo_Zeigen(const QString& ArtikelNr)
{
    // read again only when the article changes
    if (ArtikelNr == m_memoArtikel)
        return;
    // Remembered before reading, so a failed read is not repeated, with its message, each time the
    // cursor moves between rows of the same article.
    m_memoArtikel = ArtikelNr;
    m_memoText.clear();
    red_ArtikelMemo->clear();
    if (ArtikelNr.isEmpty() || !_dataGlobal)
        return;
    try {
        const TErgebnis<QVariant> memo = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select MEMOTEXT from ARTIKEL where ARTIKELNR = :A"), QString(), {{QStringLiteral("A"), ArtikelNr}});
        if (!_Ergebnis_Zeigen(memo))
            return;
        // Kept in its stored form because the double click in rasterEreignis shows this text, not
        // the panel's content.
        m_memoText = memo->toString();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFRechnung._Artikelmemo_Zeigen()"),
                                    QStringLiteral("Problem beim Ermitteln des Artikels ") + ArtikelNr, fehlerText(e), &e);
        return;
    }
    mv::richtext::setRtf(red_ArtikelMemo->document(), m_memoText);
}

void TFRechnung::kopftextZeigen(QTextEdit* Editor, const QString& Text)
{
    Editor->clear();
    // Stored texts may be RTF or plain; plain text put through setPlainText appears literally and
    // is not interpreted as markup.
    if (mv::richtext::isRtf(Text))
        mv::richtext::setRtf(Editor->document(), Text);
    else
        Editor->setPlainText(Text);
    // Loading counts as a change to the document, so the flag is reset; from here on it marks only
    // later edits.
    Editor->document()->setModified(false);
}

QString TFRechnung::kopftextLesen(QTextEdit* Editor)
{
    // A text of blanks and line breaks alone counts as empty. Otherwise its RTF frame would be
    // stored, and the field would look filled although nothing is visible.
    if (Editor->document()->isEmpty() || Editor->toPlainText().trimmed().isEmpty())
        return QString();
    return mv::richtext::toRtf(Editor->document());
}

void TFRechnung::_Kopftext_Bearbeiten(bool Nachspann)
{
    QTextEdit* editor = Nachspann ? red_Nachspann : red_Vorspann;
    if (m_nr <= 0 || !editor->isEnabled() || !editor->parentWidget()->isEnabled())
        return;
    const QString titel = Nachspann ? QStringLiteral("Nachspann") : QStringLiteral("Vorspann");
    // Starts from what the editor holds now, so typing not yet stored is carried into the dialog.
    QString text = kopftextLesen(editor);
    if (_Text_Bearbeiten(this, titel, titel, QStringLiteral("Bearbeiten Sie hier den ") + titel + QStringLiteral("."),
                         nullptr, 0, nullptr, QString(), text)
        != mv::vcl::mrOk)
        return;
    kopfSpeichern(Nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN"), text);
}

// Common path for header and footer: choose a text block, read it, join it with the existing text
// and store the result. Nothing is stored if the choice is cancelled or a step fails.
void TFRechnung::kopftextBaustein(bool Nachspann)
{
    QWidget* pnl = Nachspann ? pnl_Nachspann : pnl_Vorspann;
    if (m_nr <= 0 || !pnl->isEnabled() || !_dataGlobal)
        return;
    TKopftextWahl wahl;
    // A confirmed choice without a valid number is treated like a cancelled one.
    if (!_Kopftext_Auswaehlen(this, Nachspann, wahl) || wahl.Nummer <= 0)
        return;
    const int nummer = wahl.Nummer;
    const bool davor = wahl.Davor;
    QTextEdit* editor = Nachspann ? red_Nachspann : red_Vorspann;
    QString verbunden;
    try {
        const TErgebnis<QVariant> gelesen =
            _dataGlobal->_Wert_Lesen(Nachspann ? QStringLiteral("select NACHSPANNTEXT from NACHSPAN where NUMMER = :NR")
                                               : QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = :NR"),
                                     QString(), {{QStringLiteral("NR"), nummer}});
        if (!_Ergebnis_Zeigen(gelesen))
            return;
        const QString baustein = gelesen->toString();
        // An empty editor takes the text block unchanged. Otherwise the block is joined to the
        // editor's current content, with 1 passed when it was chosen to go before the text and 0
        // when not.
        if (editor->toPlainText().trimmed().isEmpty())
            verbunden = baustein;
        else
            _RTF_Texte_Verbinden(editor, baustein, davor ? 1 : 0, verbunden);
        verbunden = verbunden.trimmed();
    } catch (const std::exception& e) {
        _Fehlermeldung(Nachspann ? QStringLiteral("TFRechnung._Get_NachspannListe()")
                                              : QStringLiteral("TFRechnung._Get_VorspannListe()"),
                                    (Nachspann ? QStringLiteral("Problem beim Zuweisen des Nachspanntextes.\r\n")
                                               : QStringLiteral("Problem beim Zuweisen des Vorspanntextes.\r\n"))
                                        + fehlerText(e),
                                    fehlerText(e), &e);
        return;
    }
    // Reached only after reading and joining succeeded, so an error leaves the stored header or
    // footer as it was.
    kopfSpeichern(Nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN"), verbunden);
}

void TFRechnung::_Get_VorspannListe()
{
    kopftextBaustein(false);
}

void TFRechnung::_Get_NachspannListe()
{
    kopftextBaustein(true);
}
