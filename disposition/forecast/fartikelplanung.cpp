// The article planning tab.
#include "disposition/forecast/fartikelplanung.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "disposition/forecast/fforecast.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace mv::vcl;

namespace {

// a write of the planning records; false after the message
template <typename F>
bool planSchreiben(F&& schreiben)
{
    // A std::exception thrown by the write ends here as a message and a false result. The edit and
    // delete handlers ignore that result because they reload from the database either way;
    // btn_Artikelplanung_NeuClick needs it to stop before it looks for a record that was not
    // stored.
    try {
        schreiben();
        return true;
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Der Planungssatz konnte nicht gespeichert werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return false;
    }
}

// The order is shared by the header labels in the constructor and the text list in zeigen(), so a
// new column has to be added in all three places. pAnzahl stands last and therefore equals the
// column count, 10.
enum PSpalte { pNummer, pGeplant, pGeliefert, pRest, pTermin, pLager, pAuftraege, pGesamt, pUngedeckt, pErledigt, pAnzahl };

QString planZahl(double x) { return mv::text::formatFloat(QStringLiteral("0.00"), x); }

} // namespace

// Builds the grids, menus and connections but loads nothing; the host is still unknown here and
// arrives through setHost(). Afterwards _Artikel_Laden() fills m_saetze from the database and
// zeigen() draws it, with grid row r standing for m_saetze[r]. Edits, new records and deletions go
// to the database first and reach the grid by a reload, so derived columns are not recalculated in
// this class.
TFArtikel_Planung::TFArtikel_Planung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FArtikel_Planung"));
    setClassName(QStringLiteral("TFArtikel_Planung"));
    setCaption(QStringLiteral("Artikelplanung"));
    ta_Artikelplanung = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Artikelplanung"));

    auto* v = new QVBoxLayout(this);
    lbl_Titel = benannt(new QLabel(QStringLiteral("Artikelplanung"), this), "lbl_Titel");
    v->addWidget(lbl_Titel);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Planen Sie hier den Bedarf des Artikels.\r\nDie Deckung  erfolgt mit "
                                              "Lagerbestand\r\nund Lageraufträgen."),
                               this));
    btn_Artikelplanung_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Artikelplanung_Aktualisieren"),
                                                         QStringLiteral("Artikelplanung\r\naktualisieren"));
    btn_Artikelplanung_Neu =
        fensterbau::knopf(this, QStringLiteral("btn_Artikelplanung_Neu"), QStringLiteral("Neuer\r\nPlanungssatz"));
    btn_Loeschen = fensterbau::knopf(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Planungssatz\r\nlöschen"));
    pm_Loeschen = benannt(new QMenu(this), "pm_Loeschen");
    QAction* alle = pm_Loeschen->addAction(QStringLiteral("Alle Planungssätze löschen"));
    alle->setObjectName(QStringLiteral("pmi_AlleLoeschen"));
    chbx_ForeCast_AutoAktualisierung =
        benannt(new QCheckBox(QStringLiteral("ForeCast automatisch\r\naktualisieren"), this),
                "chbx_ForeCast_AutoAktualisierung");
    // The element type is spelled out because the list mixes QPushButton and QCheckBox pointers,
    // from which the loop could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Artikelplanung_Aktualisieren, btn_Artikelplanung_Neu,
                                                      btn_Loeschen, chbx_ForeCast_AutoAktualisierung})
        kopf->addWidget(w);
    auto* legende = new QVBoxLayout;
    // These legend colours are literals, while the cells get theirs from
    // artikelplanung::planungsfarbe(); a change of palette has to cover both, and the legend of
    // the forecast grid as well.
    for (auto [text, farbe] : {std::pair{"Vollständige Deckung", QColor(204, 255, 204)},
                               std::pair{"Teilweise Deckung", QColor(255, 255, 187)},
                               std::pair{"Keine Deckung", QColor(255, 196, 196)}}) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setStyleSheet(QStringLiteral("background: %1").arg(farbe.name()));
        legende->addWidget(l);
    }
    kopf->addLayout(legende);
    v->addLayout(kopf);

    auto* split = new QSplitter(Qt::Horizontal, this);
    grdArtikelPlanung = benannt(new QTableWidget(0, pAnzahl, split), "grdArtikelPlanung");
    grdArtikelPlanung->setHorizontalHeaderLabels(
        {QStringLiteral("Planungs-\nsatz-\nnummer"), QStringLiteral("Geplant"), QStringLiteral("Geliefert"),
         QStringLiteral("Restbedarf"), QStringLiteral("Termin"), QStringLiteral("Aus Lager-\nbestand"),
         QStringLiteral("Aus Lager-\naufträgen"), QStringLiteral("Gesamt"), QStringLiteral("Ungedeckt"),
         QStringLiteral("Erledigt")});
    grdArtikelPlanung->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* rechts = new QWidget(split);
    auto* rv = new QVBoxLayout(rechts);
    rv->addWidget(new QLabel(QStringLiteral("Laufende Lageraufträge des Artikels"), rechts));
    rv->addWidget(new QLabel(QStringLiteral("Sehen Sie hier die aktuell laufenden Lageraufträge für diesen Artikel. Über "
                                            "den Titelschalter 'Nummer *' können Sie den entsprechenden Lagerauftrag "
                                            "öffnen."),
                             rechts));
    grd_Lagerauftraege = benannt(new QTableWidget(0, 6, rechts), "grd_Lagerauftraege");
    grd_Lagerauftraege->setHorizontalHeaderLabels({QStringLiteral("Nummer *"), QStringLiteral("Position"),
                                                   QStringLiteral("Bestell-\nmenge"), QStringLiteral("Liefer-\nmenge"),
                                                   QStringLiteral("Offene\nMenge"), QStringLiteral("Termin")});
    grd_Lagerauftraege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rv->addWidget(grd_Lagerauftraege);
    v->addWidget(split, 1);

    ppm_ArtikelPlanung = benannt(new QMenu(this), "ppm_ArtikelPlanung");
    QAction* oeffnen = ppm_ArtikelPlanung->addAction(QStringLiteral("Artikel öffnen"));
    oeffnen->setObjectName(QStringLiteral("pmi_ArtikelOeffnen"));
    QAction* lager = ppm_ArtikelPlanung->addAction(QStringLiteral("Lagerdaten des Artikels"));
    lager->setObjectName(QStringLiteral("pmi_ArtikelLager"));

    connect(btn_Artikelplanung_Aktualisieren, &QPushButton::clicked, this, &TFArtikel_Planung::_Aktualisieren);
    connect(btn_Artikelplanung_Neu, &QPushButton::clicked, this, &TFArtikel_Planung::btn_Artikelplanung_NeuClick);
    connect(btn_Loeschen, &QPushButton::clicked, this, &TFArtikel_Planung::btn_LoeschenClick);
    btn_Loeschen->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicking the delete button offers the deletion of all records of the article; a plain
    // click deals with the current record.
    connect(btn_Loeschen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pm_Loeschen->popup(btn_Loeschen->mapToGlobal(p)); });
    connect(alle, &QAction::triggered, this, &TFArtikel_Planung::pmi_AlleLoeschenClick);
    // itemChanged also fires when the program itself sets a text or a background, which is why
    // zeigen() raises m_fuellt while it fills the grid.
    connect(grdArtikelPlanung, &QTableWidget::itemChanged, this, &TFArtikel_Planung::zelleGeaendert);
    connect(grdArtikelPlanung, &QWidget::customContextMenuRequested, this, [this, oeffnen](const QPoint& p) {
        // Decided at each popup, because setHost() runs after the constructor. Opening the article
        // is offered just when the forecast grid is the host.
        oeffnen->setVisible(Host_Ist_ForeCast());
        oeffnen->setEnabled(Host_Ist_ForeCast());
        // For a scroll area the requested position is relative to the viewport, so it is mapped
        // from there and not from the table, whose header would shift the menu.
        ppm_ArtikelPlanung->popup(grdArtikelPlanung->viewport()->mapToGlobal(p));
    });
    connect(oeffnen, &QAction::triggered, this, [this] {
        if (!m_artikelNr.isEmpty())
            _Artikel_Oeffnen(m_artikelNr, 0, 0);
    });
    connect(lager, &QAction::triggered, this, [this] {
        if (!m_artikelNr.isEmpty())
            _Lager_Oeffnen(m_artikelNr, QStringLiteral("A"));
    });
    connect(grd_Lagerauftraege->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // Without a current row the first order is taken. Its number is read back from the text of
        // column 0, which therefore has to stay a plain integer.
        const int r = grd_Lagerauftraege->currentRow() < 0 ? 0 : grd_Lagerauftraege->currentRow();
        if (grd_Lagerauftraege->rowCount() > 0 && grd_Lagerauftraege->item(r, 0))
            _Auftrag_Oeffnen(grd_Lagerauftraege->item(r, 0)->text().toInt());
    });
}

TFArtikel_Planung::~TFArtikel_Planung()
{
    transaktionAbschliessen(ta_Artikelplanung);
}

void TFArtikel_Planung::setHost(QWidget* Host)
{
    // The host is held by a QPointer, so a destroyed host reads as null and Host_Ist_ForeCast()
    // turns false instead of touching a dead window.
    m_host = Host;
    chbx_ForeCast_AutoAktualisierung->setVisible(Host_Ist_ForeCast());
}

bool TFArtikel_Planung::Host_Ist_ForeCast() const
{
    // Goes by the class name that the TFormForeCast constructor sets with setClassName(), so that
    // string has to stay the same in both places. A missing host, or one that is not a Form, gives
    // false.
    auto* f = qobject_cast<mv::vcl::Form*>(m_host.data());
    return f && f->className() == QLatin1String("TFormForeCast");
}

void TFArtikel_Planung::doShow()
{
    TFQuorForm_MV::doShow();
    // Repeated at every show so that a tab for which setHost() was never called hides the checkbox
    // too.
    chbx_ForeCast_AutoAktualisierung->setVisible(Host_Ist_ForeCast());
}

void TFArtikel_Planung::_Artikel_Laden(const QString& ArtikelNr)
{
    // Under the forecast grid, moving between cells of one article would otherwise query the
    // database again and lose the position in this tab. An empty number passes through, since it
    // clears the tab. Code that needs fresh data for the same article has to call
    // _Artikelplanung_anzeigen() or _Aktualisieren() instead.
    if (Host_Ist_ForeCast() && ArtikelNr == m_artikelNr && !ArtikelNr.isEmpty())
        return;
    m_artikelNr = ArtikelNr.trimmed();
    _Artikelplanung_anzeigen(m_artikelNr);
}

void TFArtikel_Planung::_Artikelplanung_anzeigen(const QString& ArtikelNr)
{
    // Emptied before the query, so an empty article number leaves both grids without rows.
    m_saetze.clear();
    QList<TLagerauftragZeile> auftraege;
    try {
        if (!ArtikelNr.isEmpty()) {
            m_saetze = artikelplanung::laden(ta_Artikelplanung, ArtikelNr);
            auftraege = artikelplanung::lagerauftraege(ta_Artikelplanung, ArtikelNr);
        }
    } catch (const std::exception& e) {
        // If the records load but the stock orders fail, m_saetze is already filled. Clearing it
        // shows an empty tab rather than records without their orders; auftraege is still empty at
        // this point.
        m_saetze.clear();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFArtikel_Planung._Artikelplanung_anzeigen()"),
                                        QStringLiteral("Problem beim Ermitteln der Artikelplanungsdaten."),
                                        QString::fromUtf8(e.what()), &e);
    }
    if (Host_Ist_ForeCast())
        lbl_Titel->setText(ArtikelNr.isEmpty() ? QStringLiteral("Artikelplanung")
                                               : QStringLiteral("Artikelplanung [Artikel '") + ArtikelNr
                                                     + QStringLiteral("']"));
    zeigen();
    grd_Lagerauftraege->setRowCount(auftraege.size());
    for (int r = 0; r < auftraege.size(); ++r) {
        const TLagerauftragZeile& a = auftraege[r];
        const QStringList t{QString::number(a.AuftragNr), QString::number(a.AufPos), planZahl(a.Bestellmenge),
                            planZahl(a.Liefermenge), planZahl(a.OffeneMenge), a.Termin.toString(QStringLiteral("dd.MM.yy"))};
        for (int c = 0; c < t.size(); ++c)
            grd_Lagerauftraege->setItem(r, c, new QTableWidgetItem(t[c]));
    }
}

void TFArtikel_Planung::zeigen()
{
    // Stays set until the last setBackground() below, because zelleGeaendert() would otherwise
    // take each filled cell for a user's edit and store it.
    m_fuellt = true;
    grdArtikelPlanung->setRowCount(m_saetze.size());
    for (int r = 0; r < m_saetze.size(); ++r) {
        const TPlanungssatz& s = m_saetze[r];
        const QStringList t{QString::number(s.Nummer),   planZahl(s.Planbedarf),
                            planZahl(s.Geliefert),       planZahl(s.Restbedarf),
                            s.Termin.toString(QStringLiteral("dd.MM.yy")),
                            planZahl(s.DeckungLager),    planZahl(s.DeckungAuftraege),
                            planZahl(s.DeckungGesamt),   planZahl(s.Ungedeckt),
                            s.Erledigt};
        for (int c = 0; c < t.size(); ++c) {
            auto* i = new QTableWidgetItem(t[c]);
            // Planned and delivered quantity, date and finished mark stay editable. The record
            // number is the key by which records are found again, and the remaining columns are
            // derived values, so they are locked.
            if (c != pGeplant && c != pGeliefert && c != pTermin && c != pErledigt)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            grdArtikelPlanung->setItem(r, c, i);
        }
        const QColor farbe = artikelplanung::planungsfarbe(s);
        if (farbe.isValid())
            grdArtikelPlanung->item(r, pGesamt)->setBackground(farbe);
    }
    m_fuellt = false;
}

void TFArtikel_Planung::zelleGeaendert(QTableWidgetItem* item)
{
    if (m_fuellt || !item || item->row() >= m_saetze.size())
        return;
    // Works on a copy: m_saetze keeps the old values until the reload, which lets a rejected input
    // be undone by drawing it again. The other fields come from the record and not from the grid,
    // so the rounding to two decimals in the cells does not reach them.
    TPlanungssatz s = m_saetze[item->row()];
    const QString text = item->text().trimmed();
    bool ok = true;
    switch (item->column()) {
    case pGeplant:
    case pGeliefert: {
        double x = 0;
        ok = mv::text::tryStrToFloat(text, x);
        (item->column() == pGeplant ? s.Planbedarf : s.Geliefert) = x;
        break;
    }
    case pTermin: {
        // Qt reads a two-digit year as 19xx, so years before 1950 are moved on a century: 05.03.26
        // is parsed as 1926 and becomes 2026, while 05.03.75 stays 1975. The four-digit format is
        // tried after that shift, so 05.03.1926 typed in full keeps its year.
        QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yy"));
        if (d.isValid() && d.year() < 1950)
            d = d.addYears(100);
        if (!d.isValid())
            d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        ok = d.isValid();
        s.Termin = d;
        break;
    }
    case pErledigt:
        // Lower case is accepted too, and the record gets the capital letter.
        ok = text.toUpper() == QLatin1String("J") || text.toUpper() == QLatin1String("N");
        s.Erledigt = text.toUpper();
        break;
    default:
        return;
    }
    if (!ok) {
        messageDlg(QStringLiteral("'") + text + QStringLiteral("' ist kein gültiger Wert."), MsgType::Error, mbOK);
        // Puts the stored value back into the cell. Redrawing replaces the table's items, so item
        // is no longer valid after this call; text was copied beforehand.
        zeigen();
        return;
    }
    // Reloading follows whether or not the write succeeded. After a success it brings the newly
    // derived quantities and cover, after a failure the old values.
    planSchreiben([&] { artikelplanung::speichern(ta_Artikelplanung, s); });
    _Aktualisieren();
}

void TFArtikel_Planung::_Aktualisieren()
{
    // The current record is remembered by its number and not by its row, because a changed date or
    // a deletion can move the rows. If the number is gone after the reload, the loop selects
    // nothing.
    const int r = grdArtikelPlanung->currentRow();
    const int nummer = r >= 0 && r < m_saetze.size() ? m_saetze[r].Nummer : 0;
    _Artikelplanung_anzeigen(m_artikelNr);
    if (nummer > 0)
        for (int i = 0; i < m_saetze.size(); ++i)
            if (m_saetze[i].Nummer == nummer)
                grdArtikelPlanung->setCurrentCell(i, qMax(grdArtikelPlanung->currentColumn(), 0));
    emit Geaendert();
    if (Host_Ist_ForeCast() && chbx_ForeCast_AutoAktualisierung->isVisible()
        && chbx_ForeCast_AutoAktualisierung->isChecked())
        if (auto* host = qobject_cast<TFormForeCast*>(m_host.data()))
            QTimer::singleShot(0, host, [host] { host->_Aktualisieren(); });
}

bool TFArtikel_Planung::_Planungssatz_Positionieren(int Nummer)
{
    // An article without records gives false silently; the message is kept for a list that has
    // records but not this number.
    if (m_saetze.isEmpty())
        return false;
    for (int i = 0; i < m_saetze.size(); ++i)
        if (m_saetze[i].Nummer == Nummer) {
            grdArtikelPlanung->setCurrentCell(i, pGeplant);
            return true;
        }
    messageDlg(QStringLiteral("Satznummer nicht gefunden."), MsgType::Information, mbOK);
    return false;
}

void TFArtikel_Planung::btn_Artikelplanung_NeuClick()
{
    if (m_artikelNr.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Es kann kein neuer Planungssatz angelegt werden:\r\nDie Artikelnummer fehlt."),
                   MsgType::Information, mbOK);
        return;
    }
    TPlanungssatz s;
    if (!planSchreiben([&] {
            // neu() merely prepares the record, and speichern() stores it. Both run in one guarded
            // call, and s is captured by reference so that its number is known afterwards for the
            // selection.
            s = artikelplanung::neu(ta_Artikelplanung, m_artikelNr);
            artikelplanung::speichern(ta_Artikelplanung, s);
        }))
        return;
    // _Aktualisieren() would return the cursor to the previously current record. Here it has to
    // land on the new one, so the reload, the selection and the signal are done separately.
    _Artikelplanung_anzeigen(m_artikelNr);
    for (int i = 0; i < m_saetze.size(); ++i)
        if (m_saetze[i].Nummer == s.Nummer)
            grdArtikelPlanung->setCurrentCell(i, pGeplant);
    grdArtikelPlanung->setFocus();
    emit Geaendert();
}

void TFArtikel_Planung::btn_LoeschenClick()
{
    const int r = grdArtikelPlanung->currentRow();
    // A row of -1 means that no cell is current; the click then does nothing and asks nothing.
    if (r < 0 || r >= m_saetze.size())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie den aktuellen Planungssatz wirklich löschen?"), MsgType::Confirmation,
                   mbYesNo)
        == mrNo)
        return;
    const int nummer = m_saetze[r].Nummer;
    planSchreiben([&] { artikelplanung::loeschen(ta_Artikelplanung, nummer); });
    _Aktualisieren();
}

void TFArtikel_Planung::pmi_AlleLoeschenClick()
{
    if (m_saetze.isEmpty())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie wirklich alle Planungssätze dieses Artikels löschen?"),
                   MsgType::Confirmation, mbYesNo)
        == mrNo)
        return;
    // Deletes by article number and not by the displayed list, so records added elsewhere since
    // the last load are deleted as well.
    planSchreiben([&] { artikelplanung::alleLoeschen(ta_Artikelplanung, m_artikelNr); });
    _Aktualisieren();
}

TFArtikel_Planung* _Artikel_Planung_Einbetten(QWidget* Host, QWidget* Owner, QWidget* Panel, const QString& ArtikelNr)
{
    if (!Owner || !Panel)
        return nullptr;
    const QString name = QStringLiteral("ARTIKELPLANUNG_") + Owner->objectName();
    // A second call for the same owner finds the tab by its name and just loads the new article;
    // its Host and Panel arguments are then not applied. An owner named FormForeCast gives
    // ARTIKELPLANUNG_FormForeCast.
    auto* tab = Owner->findChild<TFArtikel_Planung*>(name);
    if (!tab) {
        tab = new TFArtikel_Planung(Owner);
        tab->setObjectName(name);
        // The host has to be known before _Artikel_Laden() runs, since it decides about the title
        // and about skipping an article that is already loaded.
        tab->setHost(Host);
        tab->setFormStyle(FormStyle::Normal);
        tab->embedIn(Panel);
        // A panel that already has a layout keeps it, as the container of the forecast form does.
        if (!Panel->layout())
            new QVBoxLayout(Panel);
        Panel->layout()->addWidget(tab);
    }
    tab->_Artikel_Laden(ArtikelNr);
    if (!tab->isVisible())
        tab->show();
    return tab;
}
