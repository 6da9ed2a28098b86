/*
 * Shows one year of the firm's working times as blocks in a time grid and as a row list, and
 * writes new times over a marked period. The calendar window owns the transaction and lends it to
 * the entry dialog, so a reload sees the dialog's writes before they are committed. Entering,
 * clearing and creating a year all go through _Betrieb_Kalender_Setzen, which answers with an
 * empty text on success; Kalender_Einstellen then reruns the query and rebuilds the blocks. m_jahr
 * ties this together: it sets the query bounds, the cells that may be selected and the period Neu
 * writes.
 */
#include "partners/kalender/fbetriebkalender.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/timegrid/framecustomgrid.h"
#include "components/util/colors.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "partners/kalender/dataleitstand.h"
#include "partners/kalender/fzeitmodelle.h"
#include "partners/kalender/kalenderfensterteile.h"
#include "partners/kalender/kalenderprozeduren.h"
#include "partners/kalender/kalenderregeln.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

using namespace kalenderteile;

// --- the entry dialog ------------------------------------------------------------------------------------

TFBetriebZeitenSetzen::TFBetriebZeitenSetzen(mv::db::Transaction* Transaktion, const QDate& Von, const QDate& Bis,
                                             int ZeitmodellNr, QWidget* owner)
    : TFQuorForm_MV(owner), m_ta(Transaktion)
{
    setObjectName(QStringLiteral("FBetriebZeitenSetzen"));
    setClassName(QStringLiteral("TFBetriebZeitenSetzen"));
    setCaption(QStringLiteral("Kapazitäten eintragen"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Kapazitäten eintragen"),
                                  QStringLiteral("Verfügbare Arbeitsstunden können hier in den Betriebskalender "
                                                 "eingetragen werden."),
                                  50));
    auto* g = new QGridLayout;
    de_Von = benannt(new QDateEdit(Von, this), "de_Von");
    de_Bis = benannt(new QDateEdit(Bis, this), "de_Bis");
    // The radio buttons, the model box and the three text fields get their widgets here, so this
    // call has to stay ahead of the addWidget lines that use them.
    zeitEingabenBauen(this, rb_Zeitmodell, rb_Direkt, cb_Zeitmodell, edt_Von, edt_Bis, edt_Std);
    g->addWidget(new QLabel(QStringLiteral("Datum-Von:"), this), 0, 0);
    g->addWidget(de_Von, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Datum-Bis:"), this), 1, 0);
    g->addWidget(de_Bis, 1, 1);
    g->addWidget(rb_Zeitmodell, 2, 0);
    g->addWidget(rb_Direkt, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Zeitmodell:"), this), 3, 0);
    g->addWidget(cb_Zeitmodell, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("von:"), this), 4, 0);
    g->addWidget(edt_Von, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("bis:"), this), 5, 0);
    g->addWidget(edt_Bis, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Std."), this), 6, 0);
    g->addWidget(edt_Std, 6, 1);
    v->addLayout(g);
    auto* k = new QHBoxLayout;
    k->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Schliessen);
    v->addLayout(k);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Schliessen);

    // A failed read is reported and the dialog still opens, since directly entered times do not
    // need the model list.
    try {
        zeitmodelleFuellen(m_ta, QStringLiteral("BETRIEBZEITMODELLE"), cb_Zeitmodell, nullptr);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFBetriebZeitenSetzen.FormCreate()"),
                                    QStringLiteral("Fehler beim Ermitteln der Betriebszeitmodelle.\r\n")
                                        + datenzugriff::fehlerText(e),
                                    QString(), &e);
    }
    // Needs the filled box. A number of 0 or less means that no model was preselected, and
    // findData gives -1 for a number it does not find; both leave the box without a choice, which
    // Uebernehmen tests for.
    cb_Zeitmodell->setCurrentIndex(ZeitmodellNr > 0 ? cb_Zeitmodell->findData(ZeitmodellNr) : -1);
    auto umschalten = [this] {
        const bool direkt = rb_Direkt->isChecked();
        cb_Zeitmodell->setVisible(!direkt);
        for (QWidget* w : {static_cast<QWidget*>(edt_Von), static_cast<QWidget*>(edt_Bis),
                           static_cast<QWidget*>(edt_Std)})
            w->setVisible(direkt);
    };
    // Called once by hand because toggled fires on a change and not for the state the buttons
    // start in. Listening to rb_Direkt alone is enough, as its state changes whichever of the two
    // buttons is clicked.
    umschalten();
    connect(rb_Direkt, &QRadioButton::toggled, this, umschalten);
    connect(edt_Von, &QLineEdit::editingFinished, this, [this] { Stunden_Berechnen(); });
    connect(edt_Bis, &QLineEdit::editingFinished, this, [this] { Stunden_Berechnen(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        Uebernehmen();
        setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// Replaces whatever stands in edt_Std with the hours between the two time fields. Runs when either
// field is left or confirmed with Enter, and once more when direct times are written.
void TFBetriebZeitenSetzen::Stunden_Berechnen()
{
    edt_Std->setText(QString::number(_Direkt_Stunden_Ganz(edt_Von->text(), edt_Bis->text())));
}

// Both branches make the same call with different halves filled: direct entry passes model number
// 0 with hours and times, a model entry passes its number with 0 hours and null times. The text
// that comes back is the result, and an empty one counts as written.
bool TFBetriebZeitenSetzen::Uebernehmen()
{
    QString ergebnis;
    if (rb_Direkt->isChecked()) {
        // edt_Std is recomputed right before it is read, so the hours written belong to the two
        // times even if something else was typed into that field.
        Stunden_Berechnen();
        ergebnis = _Betrieb_Kalender_Setzen(m_ta, de_Von->date(), de_Bis->date(), 0, QStringLiteral("A"),
                                            edt_Std->text().toDouble(), _Uhrzeit_Aus_Text(edt_Von->text()),
                                            _Uhrzeit_Aus_Text(edt_Bis->text()));
    } else {
        // Without a choice currentData() would be invalid and toInt() would give 0, the number
        // that stands for directly entered times in the other branch.
        if (cb_Zeitmodell->currentIndex() < 0)
            return false;
        ergebnis = _Betrieb_Kalender_Setzen(m_ta, de_Von->date(), de_Bis->date(), cb_Zeitmodell->currentData().toInt(),
                                            QStringLiteral("A"), 0, QTime(), QTime());
    }
    _Kalender_Fehler_Zeigen(ergebnis);
    return ergebnis.isEmpty();
}

// --- the firm calendar ---------------------------------------------------------------------------------------

TFBetriebKalender::TFBetriebKalender(QWidget* owner) : TFQuorForm_MV(owner)
{
    // Sets up widgets, data objects and handlers; the models and the rows of the year are loaded
    // from FormCreate on.
    setObjectName(QStringLiteral("FBetriebKalender"));
    setClassName(QStringLiteral("TFBetriebKalender"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Betriebskalender"));
    resize(1100, 520);
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Betriebskalender"),
                               QStringLiteral("Markieren Sie einen Zeitraum und tragen Sie über das Kontextmenü "
                                              "Arbeitstage ein, oder doppelklicken Sie rechts auf ein Zeitmodell. "
                                              "Zum Löschen markieren Sie einen Zeitraum und verwenden das "
                                              "Kontextmenü."),
                               50);
    v->addWidget(ip_Kopf);
    pc_Kalender = benannt(new QTabWidget(this), "pc_Kalender");
    auto* seite = new QWidget(pc_Kalender);
    auto* h = new QHBoxLayout(seite);
    frm_Kalender = benannt(new TFrameCustomGrid(seite), "frm_Kalender");
    h->addWidget(frm_Kalender, 1);
    auto* rechts = new QVBoxLayout;
    lst_Zeitmodelle = benannt(new QListWidget(seite), "lst_Zeitmodelle");
    rechts->addWidget(lst_Zeitmodelle, 1);
    btn_Zeitmodelle = fensterbau::knopf(seite, QStringLiteral("btn_Zeitmodelle"), QStringLiteral("Zeitmodelle"));
    rechts->addWidget(btn_Zeitmodelle);
    rechts->addWidget(new QLabel(QStringLiteral("Jahr"), seite));
    cb_Jahr = jahrAuswahl(seite);
    rechts->addWidget(cb_Jahr);
    btn_Neu = fensterbau::knopf(seite, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    rechts->addWidget(btn_Neu);
    h->addLayout(rechts);
    pc_Kalender->addTab(seite, QStringLiteral("Kalender"));
    qryKalender = benannt(new mv::db::Query(this), "qryKalender");
    qryKalender->setTransaction(IBTransaction);
    // Couples the row list to qryKalender, the same query from which Kalender_Einstellen draws the
    // blocks. Moving through the query therefore also moves the current row of the list.
    dsKalender = new mv::db::DataSource(this);
    dsKalender->setDataSet(qryKalender);
    // The names must match the select in Kalender_Einstellen: ZEITMODELLBEZ is the alias of the
    // joined model name, the other columns come from K.*.
    const DatenSeite daten = datenSeiteBauen(pc_Kalender, dsKalender,
                                           {{"ZEITMODELLBEZ", QStringLiteral("Zeitmodell")},
                                            {"DATUM", QStringLiteral("Datum")},
                                            {"KW", QStringLiteral("KW")},
                                            {"WOCHTAG", QStringLiteral("WT")},
                                            {"FEIERTAGBEZ", QStringLiteral("FT")},
                                            {"ZEITMODELLNR", QStringLiteral("Modell-Nr.")},
                                            {"ZEITMODELLKZ", QStringLiteral("Modell-Kz")},
                                            {"KZ", QStringLiteral("Kz")},
                                            {"ZEITVON", QStringLiteral("von")},
                                            {"ZEITBIS", QStringLiteral("bis")},
                                            {"STUNDEN", QStringLiteral("Std.")}});
    grd_Kalenderdaten = daten.grd_Kalenderdaten;
    lbl_Datensaetze = daten.lbl_Datensaetze;
    v->addWidget(pc_Kalender, 1);

    TDispTimeGrid* grid = frm_Kalender->TimeGrid;
    // Entering from the menu leaves the model number at its default 0, so the dialog opens without
    // a preselected model.
    QMenu* menue = kapazitaetenMenue(this, [this] { Kapazitaeten_Eintragen(); }, [this] { Kapazitaeten_Loeschen(); });
    grid->SetPopupMenu(menue);
    // Without a marked period Zeitraum has already shown its warning, and the request is reported
    // as handled so that no menu follows.
    grid->OnContextPopup = [this](TDispTimeGrid*, const QPoint&, bool& behandelt) {
        QDate von, bis;
        behandelt = !Zeitraum(von, bis);
    };
    // Reads m_jahr at the time of the click, so the limit follows a change of year. With 2024
    // loaded, 31.12.2023 is refused with a note.
    grid->OnBeforeSelectCell = [this](TDispTimeGrid*, const QDate& tag, TSTimeGridRow*, TSTimeGridItem*, bool& darf) {
        darf = _Hinweis_Zeigen(T_dataLeitstand::_Jahrfilter_Pruefen(m_jahr, tag), QStringLiteral("TFBetriebKalender.OnBeforeSelectCell"));
    };
    grid->OnHintTime = [this](TDispTimeGrid*, TSTimeGridTime* t, QString& hint) { hint = Hinweis(t); };
    // Connected after jahrAuswahl has built the box, so filling it does not start a load; the
    // first load is made explicitly in FormCreate.
    connect(cb_Jahr, &QComboBox::currentIndexChanged, this, [this] { Jahr_Waehlen(cb_Jahr->currentData().toInt()); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Zeitmodelle, &QPushButton::clicked, this, [this] { Zeitmodelle_Oeffnen(); });
    // The item carries the model number in Qt::UserRole, which preselects that model in the
    // dialog. A period still has to be marked first.
    connect(lst_Zeitmodelle, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Kapazitaeten_Eintragen(item->data(Qt::UserRole).toInt()); });
}

TFBetriebKalender::~TFBetriebKalender() = default;

void TFBetriebKalender::FormCreate()
{
    // Without the global data object nothing is bound or loaded, and m_jahr keeps its 0, which
    // doActivate tests as well.
    if (!_dataGlobal)
        return;
    // Has to come before the first read, because Modelle_Laden and the calendar query both work
    // through IBTransaction.
    fensterbau::anbinden({IBTransaction}, {qryKalender});
    // the models another window saved (not once the window is closing)
    TAenderungsdienst::Instanz().Abonnieren(this, QStringLiteral("BETRIEBZEITMODELLE"), [this](const TAenderung&) {
        if (!isReleased())
            Modelle_Laden();
    });
    Modelle_Laden();
    frm_Kalender->TimeGrid->SetDate(QDate::currentDate());
    // Gives m_jahr its first real value from the entry preselected in cb_Jahr.
    Jahr_Waehlen(cb_Jahr->currentData().toInt());
}

// Rereads the models each time the window becomes active. The test of m_jahr skips activations
// that come before a year has been chosen.
void TFBetriebKalender::doActivate()
{
    TFQuorForm_MV::doActivate();
    if (_dataGlobal && m_jahr > 0)
        Modelle_Laden();
}

// Runs repeatedly (start, activation, notice of a saved model), so the list is emptied first to
// avoid double entries. The blocks are not redrawn here: a changed model colour shows in the grid
// after the next Kalender_Einstellen.
void TFBetriebKalender::Modelle_Laden()
{
    lst_Zeitmodelle->clear();
    try {
        zeitmodelleFuellen(IBTransaction, QStringLiteral("BETRIEBZEITMODELLE"), nullptr, lst_Zeitmodelle);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFBetriebKalender.Modelle_Laden()"),
                                    QStringLiteral("Fehler beim Ermitteln der Betriebszeitmodelle."),
                                    datenzugriff::fehlerText(e), &e);
    }
}

// m_jahr must be set before Kalender_Einstellen, which takes its query bounds from it. The grid is
// positioned in between, because the reload keeps the date it finds.
void TFBetriebKalender::Jahr_Waehlen(int Jahr)
{
    m_jahr = Jahr;
    jahrZeigen(cb_Jahr, frm_Kalender, Jahr);
    Kalender_Einstellen();
}

// An invalid date is ignored, otherwise its year of 0 would be loaded. The rows are read again
// only when the year differs from the loaded one.
void TFBetriebKalender::Datum_Zeigen(const QDate& Datum)
{
    if (!Datum.isValid())
        return;
    if (Datum.year() != m_jahr)
        Jahr_Waehlen(Datum.year());
    // Comes last because loading a year moves the grid itself: asked for 15.05.2025 while 2024 is
    // loaded, the grid would otherwise stay on the date Jahr_Waehlen picked.
    frm_Kalender->TimeGrid->SetDate(Datum);
}

// Works in two stages: the query is reopened for m_jahr, then the grid row and Bloecke are rebuilt
// from it. If opening fails, the error is shown and the query is inactive, so the grid ends up
// with its one row and no blocks.
void TFBetriebKalender::Kalender_Einstellen()
{
    TDispTimeGrid* grid = frm_Kalender->TimeGrid;
    try {
        // Placed ahead of close(), because changes still pending in the row list would be lost
        // with the old result set.
        _Ergebnis_Zeigen(_dataGlobal->_QrySpeichern(qryKalender), QStringLiteral("_QrySpeichern"));
        qryKalender->close();
        // The query needs a running transaction. After an entry or a deletion it is usually still
        // active from the write, and starting it a second time would be an error.
        if (IBTransaction->active())
            transaktionBehalten(IBTransaction);
        else
            IBTransaction->start();
        // The outer join keeps days whose ZeitModellNr matches no model, such as directly entered
        // times with number 0; an inner join would drop them from both the grid and the list.
        qryKalender->setSql(QStringLiteral(
            "Select K.*, Z.Farbe as ModellFarbe, Z.Bez as Zeitmodellbez from BetriebKalender K left outer join "
            "BetriebZeitmodelle Z on (K.ZeitModellNr = Z.Nummer) where K.Datum >= :VON and K.Datum <= :BIS order by "
            "K.Datum"));
        // Both bounds are inclusive, so 2024 is read from 01.01.2024 to 31.12.2024.
        qryKalender->paramByName(QStringLiteral("VON")).setAsDate(QDate(m_jahr, 1, 1));
        qryKalender->paramByName(QStringLiteral("BIS")).setAsDate(QDate(m_jahr, 12, 31));
        qryKalender->open();
        lbl_Datensaetze->setText(QStringLiteral("Datensätze: ") + QString::number(qryKalender->recordCount()));
    } catch (const std::exception& e) {
        _Fehlermeldung_Dataset(qryKalender, QStringLiteral("_Kalender_Einstellen"),
                                            QStringLiteral("Fehler beim Erstellen des Kalenders."), QString(), &e);
    }
    // Remembered before the rebuild and set again at its end, so the user stays on the same date
    // after an entry or a deletion.
    const QDate gezeigt = grid->Date();
    grid->BeginUpdate();
    rasterLeeren(frm_Kalender, m_jahr, m_jahr);
    // Must be emptied together with the grid: the UserData of a block is an index into this list,
    // and leftovers would give a block the hint of another day.
    Bloecke.clear();
    TSTimeGridRow* zeile = grid->Rows().Add(nullptr, QStringLiteral(" "));
    zeile->SetUserData(0);
    // Uses the item the new row may already have and adds one only if there is none, so all blocks
    // go into a single item.
    TSTimeGridItem* item = zeile->ItemCount() > 0 ? zeile->GetItem(0) : zeile->AddItem();
    if (qryKalender->active()) {
        for (qryKalender->first(); !qryKalender->eof(); qryKalender->next()) {
            // A row with a blank KZ gets no block, but it still appears in the row list and in the
            // count of lbl_Datensaetze.
            if (qryKalender->fieldByName(QStringLiteral("KZ")).asString().trimmed().isEmpty())
                continue;
            const QDate tag = qryKalender->fieldByName(QStringLiteral("DATUM")).asDate();
            TRecBetriebKalenderBlock b;
            b.ZeitmodellBez = qryKalender->fieldByName(QStringLiteral("ZEITMODELLBEZ")).asString();
            b.Kz = qryKalender->fieldByName(QStringLiteral("KZ")).asString();
            b.Stunden = qryKalender->fieldByName(QStringLiteral("STUNDEN")).asDouble();
            b.Von = QDateTime(tag, qryKalender->fieldByName(QStringLiteral("ZEITVON")).asTime());
            b.Bis = _Periode_Ende(tag, qryKalender->fieldByName(QStringLiteral("ZEITVON")).asTime(),
                                  qryKalender->fieldByName(QStringLiteral("ZEITBIS")).asTime());
            TSTimeGridTime* t = item->TimesOfDate(tag)->Add(b.Von, b.Bis);
            const bool modell = qryKalender->fieldByName(QStringLiteral("ZEITMODELLNR")).asInteger() != 0;
            const mv::db::Field& f = qryKalender->fieldByName(QStringLiteral("MODELLFARBE"));
            // The model colour needs a model number and a colour from the join. A day with number
            // 0 is drawn black, and so is one whose model is no longer found, since its joined
            // colour is null.
            t->SetColor(modell && !f.isNull() ? mv::comp::ToQColor(f.asInteger()) : QColor(Qt::black));
            // Taken before the append, so the size is the index the block is about to get: 0 for
            // the first, 1 for the second. Swapping the two lines would shift every hint by one.
            t->SetUserData(int(Bloecke.size()));
            Bloecke.append(b);
        }
        // The loop leaves the shared query at its end; this puts the row list back on its first
        // row.
        qryKalender->first();
    }
    grid->SetDate(gezeigt);
    grid->EndUpdate();
}

// Finds the data of a block through the index in its UserData; a null block or an index outside
// Bloecke gives an empty hint. Hours are shown with two decimals and a comma, so 7.5 becomes
// "7,50".
QString TFBetriebKalender::Hinweis(const TSTimeGridTime* Block) const
{
    if (!Block || Block->UserData() < 0 || Block->UserData() >= Bloecke.size())
        return QString();
    const TRecBetriebKalenderBlock& b = Bloecke[Block->UserData()];
    return QStringLiteral("Zeitmodell: ") + b.ZeitmodellBez + QStringLiteral("\r\n")
           + T_dataLeitstand::_Zeit_Als_Text(b.Von) + QStringLiteral(" - ") + T_dataLeitstand::_Zeit_Als_Text(b.Bis)
           + QStringLiteral(" = Std.: ") + QString::number(b.Stunden, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
           + QStringLiteral("\r\n-----------------");
}

// Makes the same call with the same empty values as Kapazitaeten_Loeschen, only from 1 January to
// 31 December. Days of the year that already carry times are therefore treated as in a deletion,
// which is why the question comes first.
void TFBetriebKalender::Neu()
{
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie einen neuen Betriebskalender das Jahr ") + QString::number(m_jahr)
                                + QStringLiteral(" anlegen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    const QString ergebnis = _Betrieb_Kalender_Setzen(IBTransaction, QDate(m_jahr, 1, 1), QDate(m_jahr, 12, 31), 0,
                                                      QString(), 0, QTime(0, 0), QTime(0, 0));
    // After an error the method ends without a reload and the display stays as it was.
    if (!ergebnis.isEmpty()) {
        _Kalender_Fehler_Zeigen(ergebnis);
        return;
    }
    Kalender_Einstellen();
}

// The row count and the row keys are demanded by the shared call but not needed here, as the grid
// has a single row. A missing _dataLeitstand counts as nothing marked. After false the two dates
// must not be used.
bool TFBetriebKalender::Zeitraum(QDate& Von, QDate& Bis)
{
    int zeilen = 0;
    QList<int> schluessel;
    if (_dataLeitstand && _dataLeitstand->_Get_Markierter_Zeitraum(frm_Kalender->TimeGrid, Von, zeilen, schluessel, Bis))
        return true;
    mv::vcl::messageDlg(QStringLiteral("Bitte zuerst Zeitraum markieren!"), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    return false;
}

// The marked period only prefills the dialog: the user can change both dates there, and the dialog
// writes the changed ones.
void TFBetriebKalender::Kapazitaeten_Eintragen(int ZeitmodellNr)
{
    QDate von, bis;
    if (!Zeitraum(von, bis))
        return;
    auto* d = mv::vcl::createForm<TFBetriebZeitenSetzen>(IBTransaction, von, bis, ZeitmodellNr, this);
    // The result is kept in ok because d must not be touched after free(). Cancelling skips the
    // reload.
    const bool ok = d->showModal() == mv::vcl::mrOk;
    d->free();
    if (ok)
        Kalender_Einstellen();
}

// Clears by writing empty values over the period: model 0, no mark, 0 hours and midnight for both
// times. The calendar is reloaded even after an error, so the grid shows what is stored.
void TFBetriebKalender::Kapazitaeten_Loeschen()
{
    QDate von, bis;
    if (!Zeitraum(von, bis))
        return;
    _Kalender_Fehler_Zeigen(
        _Betrieb_Kalender_Setzen(IBTransaction, von, bis, 0, QString(), 0, QTime(0, 0), QTime(0, 0)));
    Kalender_Einstellen();
}

// The page is set before show() so that the window appears with the firm's models. Nothing happens
// when the window could not be created. Models saved there come back through the subscription made
// in FormCreate.
void TFBetriebKalender::Zeitmodelle_Oeffnen()
{
    if (auto* f = Formularregister().erzeugen(QStringLiteral("TFZeitmodelle"), _Hauptfenster())) {
        f->setProperty("Seite", int(TFZeitmodelle::Betrieb));
        f->show();
    }
}

// The query is closed first because it reads in the transaction that is ended right after it.
void TFBetriebKalender::doClose(mv::vcl::CloseAction& action)
{
    qryKalender->close();
    fensterbau::abschliessen(IBTransaction);
    TFQuorForm_MV::doClose(action);
}
