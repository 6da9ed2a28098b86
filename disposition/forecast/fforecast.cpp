// The forecast grid.
#include "disposition/forecast/fforecast.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "disposition/forecast/fartikelplanung.h"
#include "disposition/prognose/forecast.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace mv::vcl;

// Shows the planning records of all or one article as a grid of months and keeps the planning tab
// below it on the article under the cursor. _Aktualisieren() loads the records into m_daten,
// builds a new TForeCast model from them and has gitterAufbauen() draw it; the Row and Col of a
// model cell are grid coordinates. An edited cell goes through zelleBearbeitet() into the model,
// and zelldatenGeaendert() stores it. m_fuellt marks changes made by the program, and m_gezeigt
// holds back refreshes until the first show has loaded the grid.
TFormForeCast::TFormForeCast(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FormForeCast"));
    setClassName(QStringLiteral("TFormForeCast"));
    setFormStyle(FormStyle::MdiChild);
    setCaption(QStringLiteral("ForeCast"));
    resize(1200, 800);
    IBTransExec = datenzugriff::neueTransaktion(this, QStringLiteral("IBTransExec"));

    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this));
    Edit_ArtikelNr = benannt(new QLineEdit(this), "Edit_ArtikelNr");
    kopf->addWidget(Edit_ArtikelNr);
    btn_Liste = fensterbau::knopf(this, QStringLiteral("btn_Liste"), QStringLiteral("Liste F8"));
    btn_Liste->setToolTip(QStringLiteral("Auswahlliste öffnen"));
    kopf->addWidget(btn_Liste);
    kopf->addWidget(new QLabel(QStringLiteral("Beginn"), this));
    AdvDTP_Start = benannt(new QDateEdit(QDate::currentDate(), this), "AdvDTP_Start");
    AdvDTP_Start->setCalendarPopup(true);
    kopf->addWidget(AdvDTP_Start);
    kopf->addWidget(new QLabel(QStringLiteral("Monate"), this));
    AdvSpinEdit_Monate = benannt(new QSpinBox(this), "AdvSpinEdit_Monate");
    AdvSpinEdit_Monate->setRange(1, 12);
    // Set before the signals are connected, so the default of four months starts no refresh.
    AdvSpinEdit_Monate->setValue(4);
    kopf->addWidget(AdvSpinEdit_Monate);
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    btn_loeschen1 = fensterbau::knopf(this, QStringLiteral("btn_loeschen1"), QStringLiteral("Löschen"));
    btn_loeschen1->setToolTip(QStringLiteral("ForeCast (Planungsdaten) löschen"));
    btn_close1 = fensterbau::knopf(this, QStringLiteral("btn_close1"), QStringLiteral("Schließen"));
    btn_close1->setToolTip(QStringLiteral("Fenster schließen"));
    for (QPushButton* b : {btn_Aktualisieren, btn_loeschen1, btn_close1})
        kopf->addWidget(b);
    auto* legende = benannt(new QWidget(this), "ip_Legende");
    auto* lv = new QHBoxLayout(legende);
    lv->addWidget(new QLabel(QStringLiteral("Legende"), legende));
    for (auto [text, farbe] : {std::pair{"Vollständige Deckung", QColor(204, 255, 204)},
                               std::pair{"Teilweise Deckung", QColor(255, 255, 187)},
                               std::pair{"Keine Deckung", QColor(255, 196, 196)}}) {
        auto* l = new QLabel(QString::fromUtf8(text), legende);
        l->setStyleSheet(QStringLiteral("background: %1").arg(farbe.name()));
        lv->addWidget(l);
    }
    kopf->addWidget(legende);
    v->addLayout(kopf);
    AdvSG_Daten = benannt(new QTableWidget(2, 2, this), "AdvSG_Daten");
    // Both Qt headers are hidden because the titles are ordinary cells: rows 0 and 1 hold months
    // and column names, and data starts in row 2.
    AdvSG_Daten->horizontalHeader()->hide();
    AdvSG_Daten->verticalHeader()->hide();
    AdvSG_Daten->horizontalHeader()->setDefaultSectionSize(80);
    AdvSG_Daten->verticalHeader()->setDefaultSectionSize(22);
    AdvSG_Daten->setColumnWidth(0, 200);
    v->addWidget(AdvSG_Daten, 2);
    InfoPanel_ArtikelPlanung_Container = benannt(new QWidget(this), "InfoPanel_ArtikelPlanung_Container");
    new QVBoxLayout(InfoPanel_ArtikelPlanung_Container);
    v->addWidget(InfoPanel_ArtikelPlanung_Container, 1);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, &TFormForeCast::_Aktualisieren);
    connect(btn_loeschen1, &QPushButton::clicked, this, &TFormForeCast::btn_loeschen1Click);
    connect(btn_close1, &QPushButton::clicked, this, [this] { close(); });
    connect(AdvSpinEdit_Monate, &QSpinBox::valueChanged, this, [this] {
        // Before the first show there is nothing to refresh; doShow() loads the grid with whatever
        // number of months is set by then.
        if (m_gezeigt)
            _Aktualisieren();
    });
    connect(AdvDTP_Start, &QDateEdit::dateChanged, this, [this] {
        if (m_gezeigt)
            _Aktualisieren();
    });
    connect(Edit_ArtikelNr, &QLineEdit::textEdited, this,
            [this](const QString& t) { Edit_ArtikelNr->setText(t.toUpper()); });
    connect(Edit_ArtikelNr, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field switches the planning tab alone. The grid takes the number as its
        // filter at the next refresh, for instance by Enter or F5.
        if (m_planung)
            m_planung->_Artikel_Laden(Edit_ArtikelNr->text());
    });
    connect(btn_Liste, &QPushButton::clicked, this, [this] {
        QString nr, name, meh;
        if (_Artikelliste_Oeffnen(this, true, 0, nr, name, meh) && !nr.trimmed().isEmpty()) {
            // The field is set first because _Aktualisieren() reads its filter from there.
            Edit_ArtikelNr->setText(nr.trimmed());
            _Aktualisieren();
            if (m_planung)
                m_planung->_Artikel_Laden(nr.trimmed());
        }
    });
    connect(AdvSG_Daten, &QTableWidget::itemChanged, this, &TFormForeCast::zelleBearbeitet);
    connect(AdvSG_Daten, &QTableWidget::cellClicked, this, &TFormForeCast::AdvSG_DatenClickCell);
    // the cell cursor on a cell of an article shows that article below
    connect(AdvSG_Daten, &QTableWidget::currentCellChanged, this, [this](int zeile, int spalte) {
        // Rebuilding the grid moves the current cell too. Without the m_fuellt test the tab would
        // jump to another article during a refresh.
        if (m_fuellt || !m_planung || !m_modell || !m_modell->Active)
            return;
        // Zelle_Suchen() takes the column before the row, the reverse of the order in which the
        // table's signals deliver them.
        TForeCastCellData* c = m_modell->Zelle_Suchen(0, spalte, 0, zeile);
        if (!c)
            return;
        for (const auto& a : m_modell->ArtikelListe) {
            // The lot-size cell is recognised by its address. A block is recognised by the record
            // number on its demand cell, which matches any cell that carries the same Id.
            bool gehoert = &a->LosGroesse == c;
            for (const auto& b : a->Bloecke)
                gehoert = gehoert || b->Bedarf.Id == c->Id;
            if (gehoert) {
                m_planung->_Artikel_Laden(a->ArtikelNr);
                return;
            }
        }
    });
}

TFormForeCast::~TFormForeCast()
{
    transaktionAbschliessen(IBTransExec);
}

void TFormForeCast::doShow()
{
    TFQuorForm_MV::doShow();
    // Data is loaded at the first show alone; showing the window again keeps the grid, the start
    // date and the article as they were.
    if (m_gezeigt)
        return;
    {
        // Setting the date would send dateChanged. The blocker keeps that signal from the slot, so
        // the single load is the explicit call below.
        const QSignalBlocker sperre(AdvDTP_Start);
        AdvDTP_Start->setDate(QDate::currentDate());
    }
    _Aktualisieren();
    m_gezeigt = true;
    // The tab has to exist before AdvSG_DatenClickCell(), which returns at once without it. Row 2,
    // column 1 is the first place a lot size can stand, so the form opens with the first article
    // of the grid; with an empty grid the tab is cleared.
    m_planung = _Artikel_Planung_Einbetten(this, this, InfoPanel_ArtikelPlanung_Container, Edit_ArtikelNr->text());
    AdvSG_DatenClickCell(2, 1);
}

void TFormForeCast::keyPressEvent(QKeyEvent* e)
{
    // Enter refreshes just while the article field has the focus. Elsewhere it goes on to the base
    // class, as do all keys not handled here.
    if (e->key() == Qt::Key_F5 || ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Edit_ArtikelNr->hasFocus())) {
        _Aktualisieren();
        return;
    }
    if (e->key() == Qt::Key_F8) {
        btn_Liste->click();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

void TFormForeCast::_Aktualisieren()
{
    WaitCursor warten;
    // Replacing the model destroys the old one together with its signal connection and its cells.
    // TForeCastCellData pointers must therefore not be kept across a refresh, and the new model
    // has to be connected again.
    m_modell = std::make_unique<TForeCast>();
    connect(m_modell.get(), &TForeCast::OnCellDataChanged, this,
            [this](QObject*, TForeCastCellData* z) { zelldatenGeaendert(z); });
    try {
        m_daten = artikelplanung::forecastLaden(IBTransExec, Edit_ArtikelNr->text());
    } catch (const std::exception& e) {
        // After a failed query the model is built from an empty list, so the grid shows the months
        // without articles instead of outdated records.
        m_daten.clear();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFormForeCast._Daten_Laden()"),
                                        QStringLiteral("Problem beim Öffnen der ArtikelPlandaten für den ForeCast."),
                                        QString::fromUtf8(e.what()), &e);
    }
    artikelplanung::modellAufbauen(*m_modell, m_daten, AdvSpinEdit_Monate->value(), AdvDTP_Start->date());
    gitterAufbauen();
}

void TFormForeCast::gitterAufbauen()
{
    // Covers the whole rebuild, since clearing, resizing and filling the table all send signals
    // that would otherwise count as edits or cursor moves.
    m_fuellt = true;
    AdvSG_Daten->clear();
    TForeCast& m = *m_modell;
    AdvSG_Daten->setColumnCount(m.Spalten_Gesamt());
    AdvSG_Daten->setRowCount(2 + m.Zeilen_Gesamt());
    auto fest = [this](int r, int c, const QString& t) {
        auto* i = new QTableWidgetItem(t);
        // Title cells are enabled but neither selectable nor editable.
        i->setFlags(Qt::ItemIsEnabled);
        i->setBackground(palette().color(QPalette::Button));
        AdvSG_Daten->setItem(r, c, i);
    };
    for (int c = 0; c < AdvSG_Daten->columnCount(); ++c) {
        fest(0, c, QString());
        fest(1, c, QString());
    }
    fest(1, 0, QStringLiteral("Artikelnummer"));
    fest(1, 1, QStringLiteral("Losgröße"));
    const QStringList titel{QStringLiteral("Tag"), QStringLiteral("Bedarf"), QStringLiteral("Geliefert"),
                            QStringLiteral("Restbedarf")};
    for (int i = 0; i < m.Kalender.Anzahl(); ++i) {
        const TForeCastKalenderDaten& k = m.Kalender.KalenderDatenList[size_t(i)];
        // Month i takes the four columns from 2 + 4 * i, behind article number and lot size. The
        // second month (i = 1) therefore covers columns 6 to 9, with its label above column 6.
        fest(0, 2 + 4 * i, QString::number(k.Monat) + QLatin1Char('/') + QString::number(k.Jahr));
        for (int j = 0; j < 4; ++j)
            fest(1, 2 + 4 * i + j, titel[j]);
    }
    // Every data position gets an item here, also where the model has no cell. The code below and
    // zelldatenGeaendert() rely on that when they use item() without a null test.
    for (int r = 2; r < AdvSG_Daten->rowCount(); ++r)
        for (int c = 0; c < AdvSG_Daten->columnCount(); ++c) {
            auto* i = new QTableWidgetItem;
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            AdvSG_Daten->setItem(r, c, i);
        }
    QFont fett = AdvSG_Daten->font();
    fett.setBold(true);
    for (const auto& a : m.ArtikelListe) {
        // A negative row marks a cell without a place in the grid, so such an article is not
        // written.
        if (a->LosGroesse.Row >= 0) {
            AdvSG_Daten->item(a->LosGroesse.Row, 0)->setText(a->ArtikelNr);
            QTableWidgetItem* los = AdvSG_Daten->item(a->LosGroesse.Row, 1);
            los->setText(a->LosGroesse.Text);
            los->setFlags(los->flags() | Qt::ItemIsEditable);
        }
        for (const auto& b : a->Bloecke)
            for (TForeCastCellData* c : b->Cells()) {
                if (c->Row < 0 || c->Col < 0 || c->Row >= AdvSG_Daten->rowCount() || c->Col >= AdvSG_Daten->columnCount())
                    continue;
                QTableWidgetItem* i = AdvSG_Daten->item(c->Row, c->Col);
                // The point belongs to the display alone: day 14 is shown as "14." while the model
                // keeps "14".
                i->setText(c->CellTyp == fcct_Tag ? c->Text + QLatin1Char('.') : c->Text);
                if (c->CellTyp == fcct_Bedarf) {
                    i->setFlags(i->flags() | Qt::ItemIsEditable);
                    i->setFont(fett);
                }
                if (c->CellTyp == fcct_Geliefert)
                    i->setBackground(palette().color(QPalette::Button));
                else if (c->CellTyp == fcct_RestBedarf)
                    i->setBackground(c->Color);
            }
    }
    m_fuellt = false;
}

void TFormForeCast::zelleBearbeitet(QTableWidgetItem* item)
{
    if (m_fuellt || !m_modell || !m_modell->Active || !item)
        return;
    TForeCastCellData* c = m_modell->Zelle_Suchen(0, item->column(), 0, item->row());
    // Lot size and planned demand are the editable kinds of cell. Changes to other cells, or to
    // positions without a model cell, end here.
    if (!c || (c->CellTyp != fcct_LosGroesse && c->CellTyp != fcct_Bedarf))
        return;
    // Nothing is stored at this point. The model takes the text, and the write belongs to
    // zelldatenGeaendert(), which is connected to the model's OnCellDataChanged.
    m_modell->Zelltext_Setzen(c, item->text());
}

void TFormForeCast::zelldatenGeaendert(TForeCastCellData* Zelle)
{
    if (!Zelle)
        return;
    if (Zelle->CellTyp == fcct_LosGroesse) {
        QString artikel;
        for (const auto& a : m_modell->ArtikelListe)
            if (&a->LosGroesse == Zelle)
                artikel = a->ArtikelNr;
        try {
            if (!artikelplanung::losgroesseSpeichern(IBTransExec, artikel, Zelle->Text)) {
                messageDlg(QStringLiteral("'") + Zelle->Text + QStringLiteral("' ist kein gültiger Gleitkommawert."),
                           MsgType::Error, mbOK);
                return;
            }
        } catch (const std::exception& e) {
            messageDlg(QStringLiteral("Die Losgröße konnte nicht gespeichert werden.\r\n") + QString::fromUtf8(e.what()),
                       MsgType::Error, mbOK);
            return;
        }
        // The lot size belongs to the article but is carried by each of its records, so all of
        // them in m_daten are brought up to date. No reload is needed.
        for (TForeCastDatensatz& d : m_daten)
            if (d.ArtikelNr == artikel)
                d.Losgroesse = mv::text::strToFloatDef(Zelle->Text, d.Losgroesse);
        return;
    }
    if (Zelle->CellTyp != fcct_Bedarf)
        return;
    double wert = 0;
    if (!mv::text::tryStrToFloat(Zelle->Text, wert)) {
        messageDlg(QStringLiteral("'") + Zelle->Text + QStringLiteral("' ist kein gültiger Gleitkommawert."),
                   MsgType::Error, mbOK);
        return;
    }
    try {
        artikelplanung::planbedarfSpeichern(IBTransExec, Zelle->Id, wert);
        // the database derives the remaining demand and the coverage
        QString artikel;
        // The article is looked up so that its records alone are read again. If none is found, the
        // empty filter loads all records, and the matching by number below still works.
        for (const TForeCastDatensatz& d : m_daten)
            if (d.Nummer == Zelle->Id)
                artikel = d.ArtikelNr;
        const QList<TForeCastDatensatz> neu = artikelplanung::forecastLaden(IBTransExec, artikel);
        // The setText() and setBackground() calls below send itemChanged, and zelleBearbeitet()
        // would take each of them for a new edit.
        m_fuellt = true;
        for (const TForeCastDatensatz& n : neu) {
            for (TForeCastDatensatz& d : m_daten)
                if (d.Nummer == n.Nummer)
                    d = n;
            for (const auto& a : m_modell->ArtikelListe)
                for (const auto& b : a->Bloecke)
                    if (b->Bedarf.Id == n.Nummer) {
                        // Twelve significant digits hide binary rounding and trailing zeros: 100.0
                        // becomes "100" and 0.1 + 0.2 becomes "0.3". The texts are assigned
                        // directly and not through Zelltext_Setzen(), so this update does not go
                        // through the editing path again.
                        b->Bedarf.Text = QString::number(n.Bedarf, 'g', 12);
                        b->Geliefert.Text = QString::number(n.Geliefert, 'g', 12);
                        b->RestBedarf.Text = QString::number(n.Restbedarf, 'g', 12);
                        b->RestBedarf.Color = n.Farbe;
                        for (TForeCastCellData* c : b->Cells())
                            if (c->Row >= 0 && c->Col >= 0 && c->CellTyp != fcct_Tag)
                                AdvSG_Daten->item(c->Row, c->Col)->setText(c->Text);
                        if (b->RestBedarf.Row >= 0)
                            AdvSG_Daten->item(b->RestBedarf.Row, b->RestBedarf.Col)->setBackground(n.Farbe);
                    }
        }
        m_fuellt = false;
    } catch (const std::exception& e) {
        // The flag has to fall on this path too; left set, it would make the form ignore all later
        // edits and cursor moves until the next rebuild.
        m_fuellt = false;
        messageDlg(QStringLiteral("Der geplante Bedarf konnte nicht gespeichert werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
    }
}

void TFormForeCast::AdvSG_DatenClickCell(int Zeile, int Spalte)
{
    if (!m_planung || !m_modell)
        return;
    TForeCastCellData* los = nullptr;
    if (Zeile >= 2 && Spalte >= 1)
        for (int r = Zeile; r >= 2 && !los; --r) {
            TForeCastCellData* c = m_modell->Zelle_Suchen(0, 1, 0, r);
            if (c && c->CellTyp == fcct_LosGroesse)
                los = c;
        }
    if (!los) {
        // Clicks on the title rows or on the article number column belong to no lot size and clear
        // the tab.
        m_planung->_Artikel_Laden(QString());
        return;
    }
    QString artikel;
    for (const auto& a : m_modell->ArtikelListe)
        if (&a->LosGroesse == los)
            artikel = a->ArtikelNr;
    m_planung->_Artikel_Laden(artikel);
    // The lot-size cell carries the number of the article's first record, so the tab moves to that
    // record whichever block was clicked.
    m_planung->_Planungssatz_Positionieren(los->Id);
}

void TFormForeCast::btn_loeschen1Click()
{
    if (messageDlg(QStringLiteral("Möchten Sie den kompletten ForeCast mit\r\nallen enthaltenen Planungssätzen "
                                  "löschen?\r\n\r\nVerwenden Sie zum Löschen einzelner Planungssätze\r\nbitte den "
                                  "Bereich 'Artikelplanung'."),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    try {
        // Covers all articles, even while the grid is filtered to a single one.
        artikelplanung::forecastLoeschen(IBTransExec);
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Der ForeCast konnte nicht gelöscht werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
    }
    _Aktualisieren();
    // Called directly because _Artikel_Laden() would skip the article that is already loaded and
    // leave the deleted records on display.
    if (m_planung)
        m_planung->_Artikelplanung_anzeigen(m_planung->ArtikelNr());
}
