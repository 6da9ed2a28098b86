/*
 * Shows the capacity blocks of the cost centres for one year in a time grid and as table rows, and
 * enters or deletes capacities for marked days. Reading runs on ta_Ansicht and writing on
 * ta_Schreiben; the entry dialog writes into the transaction it is given but never ends it, the
 * calendar commits or rolls back after the dialog closes. Each change ends in
 * abschliessenUndLaden, which finishes the writing and then rebuilds the view through Laden. m_kst
 * and m_jahr hold the current filter, with m_kst 0 standing for all cost centres. A time model can
 * come from the context menu's dialog, a double click or a drag onto a block, and all three lead
 * to Kapazitaeten_Eintragen.
 */
#include "partners/kalender/fkostkalender.h"

#include <QCheckBox>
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
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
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
#include "partners/kalender/fbetriebkalender.h"
#include "partners/kalender/fzeitmodelle.h"
#include "partners/kalender/kalenderfensterteile.h"
#include "partners/kalender/kalenderprozeduren.h"
#include "partners/kalender/kalenderregeln.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace kalenderteile;

// --- the entry dialog -----------------------------------------------------------------------------

TFKostKalenderSetzen::TFKostKalenderSetzen(mv::db::Transaction* Transaktion, const QDate& Von, const QDate& Bis,
                                           const QList<int>& Kostenstellen, int ZeitmodellNr, QWidget* owner)
    : TFQuorForm_MV(owner), m_ta(Transaktion)
{
    setObjectName(QStringLiteral("FKostKalenderSetzen"));
    setClassName(QStringLiteral("TFKostKalenderSetzen"));
    setCaption(QStringLiteral("Kostenstellen-Kalender Eintragung"));
    resize(520, 620);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The calendar passes invalid dates when no days are marked; both fields then start with
    // today.
    de_Von = benannt(new QDateEdit(Von.isValid() ? Von : QDate::currentDate(), this), "de_Von");
    de_Bis = benannt(new QDateEdit(Bis.isValid() ? Bis : QDate::currentDate(), this), "de_Bis");
    // Creates the time inputs and sets the member pointers passed in, so it must run before the
    // loop below puts them into the grid layout.
    zeitEingabenBauen(this, rb_Zeitmodell, rb_Direkt, cb_Zeitmodell, edt_Von, edt_Bis, edt_Std);
    chk_VorgabeFaktor =
        benannt(new QCheckBox(QStringLiteral("jeweiligen Vorgabe-Kapa.-Faktor"), this), "chk_VorgabeFaktor");
    chk_VorgabeFaktor->setChecked(true);
    edt_Faktor = benannt(new QLineEdit(QStringLiteral("1"), this), "edt_Faktor");
    // The handler for the check box is not connected yet, so the hidden state that goes with the
    // checked box is set by hand.
    edt_Faktor->setVisible(false);
    int r = 0;
    // r counts the rows as they are added. The eight pairs take rows 0 to 7, which leaves row 8
    // for the two radio buttons; a further pair moves them down without other changes.
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"Datum-Von:", de_Von},
                           {"Datum-Bis:", de_Bis},
                           {"Zeitmodell:", cb_Zeitmodell},
                           {"von:", edt_Von},
                           {"bis:", edt_Bis},
                           {"Std.", edt_Std},
                           {"Kapazitätsfaktor (1):", chk_VorgabeFaktor},
                           {"", edt_Faktor}}) {
        g->addWidget(new QLabel(QString::fromUtf8(text), this), r, 0);
        g->addWidget(w, r++, 1);
    }
    g->addWidget(rb_Zeitmodell, r, 0);
    g->addWidget(rb_Direkt, r, 1);
    v->addLayout(g);
    v->addWidget(new QLabel(QStringLiteral("Eintragung/en für diese Kostenstellen vornehmen:"), this));
    lst_Kostenstellen = benannt(new QTreeWidget(this), "lst_Kostenstellen");
    lst_Kostenstellen->setHeaderLabels({QStringLiteral("Kst.-Nr."), QStringLiteral("Bezeichnung"),
                                        QStringLiteral("Kapa.-Faktor")});
    lst_Kostenstellen->setRootIsDecorated(false);
    v->addWidget(lst_Kostenstellen, 1);
    auto* k = new QHBoxLayout;
    k->addStretch();
    btn_Eintragen = fensterbau::knopf(this, QStringLiteral("btn_Eintragen"), QStringLiteral("eintragen"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    k->addWidget(btn_Eintragen);
    k->addWidget(btn_Schliessen);
    v->addLayout(k);
    setDefaultButton(btn_Eintragen);
    setCancelButton(btn_Schliessen);

    try {
        zeitmodelleFuellen(m_ta, QStringLiteral("KOSTZEITMODELLE"), cb_Zeitmodell, nullptr);
        // The fields are read by position below: 0 is the factor, 1 the number and 2 the name. The
        // tree shows them in another order, so a change to the select list must be carried into
        // the item construction.
        auto q = datenzugriff::abfrage(m_ta, QStringLiteral("select KAPAFAKTOR, KOSTENSTNR, KOSTBEZ from KOSTENST where "
                                                          "FertPlanRelevant = 'J' order by KostenStNr"));
        q->open();
        for (; !q->eof(); q->next()) {
            auto* item = new QTreeWidgetItem(lst_Kostenstellen, {q->field(1).asString(), q->field(2).asString(),
                                                                 mv::text::formatFloat(QStringLiteral("0.00"),
                                                                                       q->field(0).asDouble())});
            // The number is kept as user data in column 0. Selecting and the check box handler
            // identify a row by it and not by the displayed text.
            item->setData(0, Qt::UserRole, q->field(1).asInteger());
            item->setCheckState(0, Qt::Unchecked);
        }
        q->close();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostKalenderSetzen.FormCreate()"),
                                    QStringLiteral("Fehler beim Ermitteln der Kostenstellen."),
                                    datenzugriff::fehlerText(e), &e);
    }
    // Possible only after the models are filled. A number of 0, or one that is not in the box,
    // gives index -1, which means no model is chosen.
    cb_Zeitmodell->setCurrentIndex(ZeitmodellNr > 0 ? cb_Zeitmodell->findData(ZeitmodellNr) : -1);
    // Runs before itemChanged is connected, so Kostenstelle_Waehlen has to update m_gewaehlt
    // itself. A number without a row in the tree is never added.
    for (int kst : Kostenstellen)
        Kostenstelle_Waehlen(kst, true);

    // Model and direct times exclude each other, so only the inputs of the chosen way are enabled.
    // It is called once by hand because the toggled signal comes only with a later change.
    auto umschalten = [this] {
        const bool direkt = rb_Direkt->isChecked();
        cb_Zeitmodell->setEnabled(!direkt);
        edt_Von->setEnabled(direkt);
        edt_Bis->setEnabled(direkt);
    };
    umschalten();
    connect(rb_Direkt, &QRadioButton::toggled, this, umschalten);
    connect(chk_VorgabeFaktor, &QCheckBox::toggled, this, [this](bool vorgabe) {
        edt_Faktor->setVisible(!vorgabe);
        if (!vorgabe)
            edt_Faktor->setFocus();
    });
    connect(edt_Von, &QLineEdit::editingFinished, this, [this] { Stunden_Berechnen(); });
    connect(edt_Bis, &QLineEdit::editingFinished, this, [this] { Stunden_Berechnen(); });
    // itemChanged reports a change in any column, but only column 0 carries the check box. The
    // contains test keeps a cost centre from being listed twice, which would write its times
    // twice.
    connect(lst_Kostenstellen, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int spalte) {
        if (spalte != 0)
            return;
        const int kst = item->data(0, Qt::UserRole).toInt();
        if (item->checkState(0) == Qt::Checked && !m_gewaehlt.contains(kst))
            m_gewaehlt.append(kst);
        else if (item->checkState(0) != Qt::Checked)
            m_gewaehlt.removeAll(kst);
    });
    // The dialog closes only when Eintragen returns true. On false it stays open with all inputs,
    // so the user can correct them and try again.
    connect(btn_Eintragen, &QPushButton::clicked, this, [this] {
        if (Eintragen())
            setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// Sets the check mark and m_gewaehlt together. Once the handler is connected, setCheckState has
// already updated the list through it; the contains test and removeAll make the second update
// harmless.
void TFKostKalenderSetzen::Kostenstelle_Waehlen(int KostenStNr, bool Gewaehlt)
{
    for (int i = 0; i < lst_Kostenstellen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lst_Kostenstellen->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() != KostenStNr)
            continue;
        item->setCheckState(0, Gewaehlt ? Qt::Checked : Qt::Unchecked);
        if (Gewaehlt && !m_gewaehlt.contains(KostenStNr))
            m_gewaehlt.append(KostenStNr);
        if (!Gewaehlt)
            m_gewaehlt.removeAll(KostenStNr);
    }
}

// Fills the hours field for display only. Eintragen works the hours out again from the same two
// texts and does not read this field.
void TFKostKalenderSetzen::Stunden_Berechnen()
{
    const double std = T_dataLeitstand::_Stunden_Aus_Text(edt_Von->text(), edt_Bis->text());
    edt_Std->setText(mv::text::formatFloat(QStringLiteral("0.00"), std));
}

bool TFKostKalenderSetzen::Eintragen()
{
    double faktor = 0;
    // The typed factor is read only when the default is switched off. Otherwise faktor stays 0
    // here and the loop fetches a value for each cost centre.
    if (!chk_VorgabeFaktor->isChecked() && !mv::text::tryStrToFloat(edt_Faktor->text(), faktor)) {
        mv::vcl::messageDlg(QStringLiteral("Ungültige Eingabe für \"Kapazitätsfaktor\" !"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
    const bool direkt = rb_Direkt->isChecked();
    // Without a chosen model there is nothing to write in this mode, and the method ends before
    // any cost centre is touched.
    if (!direkt && cb_Zeitmodell->currentIndex() < 0)
        return true;
    if (direkt)
        Stunden_Berechnen();
    // Works through the cost centres in the order they were selected. f is set anew on each pass,
    // so one centre's default factor never carries over to the next.
    for (int kst : m_gewaehlt) {
        double f = faktor;
        if (chk_VorgabeFaktor->isChecked() && _dataLeitstand) {
            // a factor that could not be read writes no times with 0 in its place
            const TErgebnis<double> vorgabe = _dataLeitstand->_Plan_Get_Kst_KapaFaktor(kst);
            // Leaving here keeps what was written for earlier cost centres in m_ta, still
            // uncommitted. A new attempt goes through all of them again, and closing with cancel
            // lets the calendar roll them back.
            if (!_Ergebnis_Zeigen(vorgabe, QStringLiteral("_Plan_Get_Kst_KapaFaktor")))
                return false;
            f = *vorgabe;
        }
        QString ergebnis;
        // The end time is passed before the start time: for 06:00 to 14:00 the call gets 14:00
        // first. Direct times go with model number 0, while a model goes with null times and 0
        // hours.
        if (direkt)
            ergebnis = _Kost_Kalender_Setzen(m_ta, kst, de_Von->date(), de_Bis->date(), 0, QStringLiteral("A"),
                                             _Uhrzeit_Aus_Text(edt_Bis->text()), _Uhrzeit_Aus_Text(edt_Von->text()),
                                             T_dataLeitstand::_Stunden_Aus_Text(edt_Von->text(), edt_Bis->text()), f);
        else
            ergebnis = _Kost_Kalender_Setzen(m_ta, kst, de_Von->date(), de_Bis->date(),
                                             cb_Zeitmodell->currentData().toInt(), QStringLiteral("A"), QTime(), QTime(),
                                             0, f);
        // A message for one cost centre does not end the loop; the following ones are still
        // entered.
        _Kalender_Fehler_Zeigen(ergebnis);
    }
    return true;
}

// --- the cost-centre calendar ------------------------------------------------------------------------------

TFKostKalender::TFKostKalender(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostKalender"));
    setClassName(QStringLiteral("TFKostKalender"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Kostenstellen-Kalender"));
    resize(1100, 600);
    // Two transactions keep the view apart from the entry. The view can be renewed at each load,
    // and a cancelled dialog can be rolled back without touching the query that feeds the table.
    ta_Ansicht = fensterbau::transaktion(this, "ta_Ansicht");
    ta_Schreiben = fensterbau::transaktion(this, "ta_Schreiben");
    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Kostenstelle:"), this));
    cb_Kostenstelle = benannt(new QComboBox(this), "cb_Kostenstelle");
    cb_Kostenstelle->setEditable(true);
    cb_Kostenstelle->setMinimumWidth(220);
    oben->addWidget(cb_Kostenstelle);
    oben->addWidget(new QLabel(QStringLiteral("Jahr"), this));
    cb_Jahr = jahrAuswahl(this);
    m_jahr = QDate::currentDate().year();
    oben->addWidget(cb_Jahr);
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Aktualisieren (F5)"));
    btn_Aktualisieren->setShortcut(QKeySequence(Qt::Key_F5));
    oben->addWidget(btn_Aktualisieren);
    oben->addStretch();
    v->addLayout(oben);

    pc_Kalender = benannt(new QTabWidget(this), "pc_Kalender");
    auto* seite = new QWidget(pc_Kalender);
    auto* h = new QHBoxLayout(seite);
    auto* links = new QVBoxLayout;
    frm_Kalender = benannt(new TFrameCustomGrid(seite), "frm_Kalender");
    frm_Kalender->TimeGrid->SetTextWidth(160);
    links->addWidget(frm_Kalender, 1);
    links->addWidget(new QLabel(QStringLiteral("Markieren Sie Tage mit der Maus (mit Umschalt einen Bereich) und "
                                               "tragen Sie über das Kontextmenü Kapazitäten ein oder löschen Sie sie."),
                                seite));
    h->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    lst_Zeitmodelle = benannt(new QListWidget(seite), "lst_Zeitmodelle");
    lst_Zeitmodelle->setToolTip(QStringLiteral("Zuweisen per Doppel-Klick"));
    rechts->addWidget(lst_Zeitmodelle, 1);
    btn_Zeitmodelle = fensterbau::knopf(seite, QStringLiteral("btn_Zeitmodelle"), QStringLiteral("Zeitmodelle"));
    btn_Zuruecksetzen = fensterbau::knopf(seite, QStringLiteral("btn_Zuruecksetzen"), QStringLiteral("Kst.-Kapazitäten löschen / Betriebs-Kapazitäten eintragen"));
    rechts->addWidget(btn_Zeitmodelle);
    rechts->addWidget(btn_Zuruecksetzen);
    h->addLayout(rechts);
    pc_Kalender->addTab(seite, QStringLiteral("Kalender"));
    // Feeds only the table page. The time grid is drawn by Bloecke from its own reads, so Laden
    // has to give both the same year and cost centre.
    qryKalender = benannt(new mv::db::Query(this), "qryKalender");
    qryKalender->setTransaction(ta_Ansicht);
    dsKalender = new mv::db::DataSource(this);
    dsKalender->setDataSet(qryKalender);
    const DatenSeite daten = datenSeiteBauen(pc_Kalender, dsKalender,
                                           {{"KOSTENSTNR", QStringLiteral("Kst.")},
                                            {"DATUM", QStringLiteral("Datum")},
                                            {"ZEITMODELLNR", QStringLiteral("Modell-Nr.")},
                                            {"KZ", QStringLiteral("Kz")},
                                            {"DATUMZEITVON", QStringLiteral("von")},
                                            {"DATUMZEITBIS", QStringLiteral("bis")},
                                            {"STUNDEN", QStringLiteral("Std.")}});
    grd_Kalenderdaten = daten.grd_Kalenderdaten;
    lbl_Datensaetze = daten.lbl_Datensaetze;
    v->addWidget(pc_Kalender, 1);

    TDispTimeGrid* grid = frm_Kalender->TimeGrid;
    QMenu* menue = kapazitaetenMenue(this, [this] { Kapazitaeten_Eintragen(); }, [this] { Kapazitaeten_Loeschen(); });
    menue->addSeparator();
    connect(menue->addAction(QStringLiteral("Betriebs-Kalender anzeigen")), &QAction::triggered, this,
            [this] { Betriebskalender_Anzeigen(); });
    grid->SetPopupMenu(menue);
    // The year check decides whether the cell may be selected. When it may, the row's cost centre
    // becomes m_kst without moving the combo box, so later entries and the next load refer to that
    // row.
    grid->OnBeforeSelectCell = [this](TDispTimeGrid*, const QDate& tag, TSTimeGridRow* zeile, TSTimeGridItem*,
                                      bool& darf) {
        darf = _Hinweis_Zeigen(T_dataLeitstand::_Jahrfilter_Pruefen(m_jahr, tag), QStringLiteral("TFKostKalender.OnBeforeSelectCell"));
        if (darf && zeile)
            m_kst = zeile->UserData();
    };
    grid->OnHintTime = [this](TDispTimeGrid*, TSTimeGridTime* t, QString& hint) { hint = Bloecke.Hinweis(t); };
    // activated comes only from the user, so Kostenstelle_Waehlen can set the index from code
    // without being called again.
    connect(cb_Kostenstelle, &QComboBox::activated, this,
            [this](int index) { Kostenstelle_Waehlen(cb_Kostenstelle->itemData(index).toInt()); });
    connect(cb_Kostenstelle->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString text = cb_Kostenstelle->currentText().trimmed();
        if (text.isEmpty()) {
            Kostenstelle_Waehlen(0);
            return;
        }
        bool ok = false;
        // The entries begin with the number, so the text up to the first blank is enough: "120
        // Montage" and "120" both give 120. Text without a leading number changes nothing, and an
        // empty field selects all cost centres.
        const int nr = text.section(QLatin1Char(' '), 0, 0).toInt(&ok);
        if (ok)
            Kostenstelle_Waehlen(nr);
    });
    connect(cb_Jahr, &QComboBox::currentIndexChanged, this, [this] { Jahr_Waehlen(cb_Jahr->currentData().toInt()); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Laden(); });
    connect(btn_Zeitmodelle, &QPushButton::clicked, this, [this] { Zeitmodelle_Oeffnen(); });
    connect(btn_Zuruecksetzen, &QPushButton::clicked, this, [this] { Jahr_Zuruecksetzen(); });
    // A double click enters the model for the current marking; the model number comes from the
    // item's user data.
    connect(lst_Zeitmodelle, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Kapazitaeten_Eintragen(item->data(Qt::UserRole).toInt()); });
    // a model dragged from the list onto a firm block
    lst_Zeitmodelle->setDragEnabled(true);
    lst_Zeitmodelle->setDragDropMode(QAbstractItemView::DragOnly);
    grid->OnDragOverTime = [this](TDispTimeGrid*, QObject* quelle, TSTimeGridTime* block, int, int, TimeGridDragState,
                                  bool& annehmen) { annehmen = Ablegen_Erlaubt(quelle, block); };
    grid->OnDragDropTime = [this](TDispTimeGrid*, QObject* quelle, TSTimeGridTime* block, int, int) {
        QListWidgetItem* modell = lst_Zeitmodelle->currentItem();
        // The drop tests the same conditions as the drag before it and also needs a current list
        // item, because that item supplies the model number.
        if (modell && Ablegen_Erlaubt(quelle, block))
            mv::vcl::guarded([this, block, modell] { Modell_Ablegen(block, modell->data(Qt::UserRole).toInt()); });
    };
}

// Only a drag from this window's model list onto a firm block is accepted. A null block, an empty
// part of the grid for example, is refused before its data is read.
bool TFKostKalender::Ablegen_Erlaubt(const QObject* Quelle, const TSTimeGridTime* Block) const
{
    return Quelle == lst_Zeitmodelle && Block && Block->UserData2() == TKalenderBloecke::Betriebsblock;
}

void TFKostKalender::Modell_Ablegen(TSTimeGridTime* Block, int ZeitmodellNr)
{
    // Repeats the block test so that the method can also be called without a drag, and makes sure
    // the owner exists before it is used below.
    if (!Block || Block->UserData2() != TKalenderBloecke::Betriebsblock || !Block->Owner())
        return;
    TSTimeGridItem* item = Block->Owner()->Item();
    const QDate tag = Block->Owner()->Date();
    TDispTimeGridSelection& auswahl = frm_Kalender->TimeGrid->Selection();
    // A drop inside the marking keeps all of it; a drop outside replaces it with the one cell.
    // With Monday to Friday marked, a drop on Wednesday offers the whole week, a drop on Saturday
    // only that day.
    if (item && auswahl.IndexOf(item->Row(), item, tag) < 0) {
        auswahl.Clear();
        auswahl.Add(item->Row(), item, tag);
    }
    // Ends in a reload that clears the grid and the blocks, so Block and item must not be used
    // after this call.
    Kapazitaeten_Eintragen(ZeitmodellNr);
}

TFKostKalender::~TFKostKalender() = default;

void TFKostKalender::FormCreate()
{
    if (!_dataGlobal)
        return;
    // The transactions and the query are attached to the database first; ensureActive and the
    // reads below depend on it.
    fensterbau::anbinden({ta_Ansicht, ta_Schreiben}, {qryKalender});
    try {
        ta_Ansicht->ensureActive();
        auto q = datenzugriff::abfrage(ta_Ansicht, QStringLiteral("select * from KostenSt where FertPlanRelevant = 'J' "
                                                                "order by KostenStNr"));
        q->open();
        // The blank first entry carries 0, the value m_kst uses for all cost centres.
        cb_Kostenstelle->addItem(QString(), 0);
        for (; !q->eof(); q->next())
            cb_Kostenstelle->addItem(q->fieldByName(QStringLiteral("KOSTENSTNR")).asString() + QLatin1Char(' ')
                                         + q->fieldByName(QStringLiteral("KOSTBEZ")).asString(),
                                     q->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger());
        q->close();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostKalender.FormCreate()"),
                                    QStringLiteral("Fehler beim Ermitteln der Kostenstellen."),
                                    datenzugriff::fehlerText(e), &e);
    }
    // the models another window saved (not once the window is closing)
    TAenderungsdienst::Instanz().Abonnieren(this, QStringLiteral("KOSTZEITMODELLE"), [this](const TAenderung&) {
        if (!isReleased())
            Modelle_Laden();
    });
    Modelle_Laden();
    // Laden keeps the date it finds in the grid, so today has to be set before the first load.
    frm_Kalender->TimeGrid->SetDate(QDate::currentDate());
    Laden();
}

// Refreshes only the model list when the window comes to the front. The calendar itself stays as
// it is until the next load.
void TFKostKalender::doActivate()
{
    TFQuorForm_MV::doActivate();
    if (_dataGlobal && m_jahr > 0)
        Modelle_Laden();
}

void TFKostKalender::Modelle_Laden()
{
    // Cleared before the read, so after an error the list does not go on offering models from an
    // earlier load.
    lst_Zeitmodelle->clear();
    try {
        zeitmodelleFuellen(ta_Ansicht, QStringLiteral("KOSTZEITMODELLE"), nullptr, lst_Zeitmodelle);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostKalender.Modelle_Laden()"),
                                    QStringLiteral("Fehler beim Ermitteln der Zeitmodelle."), datenzugriff::fehlerText(e),
                                    &e);
    }
}

void TFKostKalender::Kostenstelle_Waehlen(int KostenStNr)
{
    // Zero and negative numbers both become 0. A number missing from the box leaves the box as it
    // is, but Laden still filters by it.
    m_kst = KostenStNr > 0 ? KostenStNr : 0;
    const int index = cb_Kostenstelle->findData(m_kst);
    if (index >= 0)
        cb_Kostenstelle->setCurrentIndex(index);
    Laden();
}

void TFKostKalender::Jahr_Waehlen(int Jahr)
{
    m_jahr = Jahr;
    // The year is handed to the box and the frame before Laden, because Laden puts the grid back
    // on the date it finds there.
    jahrZeigen(cb_Jahr, frm_Kalender, Jahr);
    Laden();
}

// Rebuilds the grid, the blocks and the table from the database for m_jahr and m_kst. Every path
// that changes data or the filter ends here.
void TFKostKalender::Laden()
{
    if (!_dataGlobal)
        return;
    mv::vcl::WaitCursor sanduhr;
    TDispTimeGrid* grid = frm_Kalender->TimeGrid;
    // Clearing and refilling may move the grid, so the shown date is remembered and set again
    // before the update ends.
    const QDate gezeigt = grid->Date();
    const QDate von(m_jahr, 1, 1), bis(m_jahr, 12, 31);
    // Drawing is held back until EndUpdate at the bottom. The database errors are caught in
    // between, so that call is reached after a failed load too.
    grid->BeginUpdate();
    rasterLeeren(frm_Kalender, m_jahr, m_jahr);
    // The blocks belong to the rows just cleared and have to go with them before new ones are
    // drawn.
    Bloecke.Leeren();
    setProperty("Tag", 0);
    int anzahl = 0;
    try {
        // The query runs on ta_Ansicht, so it is closed before that transaction is renewed. The
        // renewal lets the view see what ta_Schreiben has committed in the meantime.
        qryKalender->close();
        transaktionErneuern(ta_Ansicht);
        // The first condition gives the statement its where, so the cost centre filter can be
        // appended with a plain "and" or left out.
        QString sql = QStringLiteral("select * from KostenSt where KostenStNr >= 0 ");
        QVariantMap werte;
        if (m_kst > 0) {
            sql += QStringLiteral("and KostenStNr = :KST ");
            werte.insert(QStringLiteral("KST"), m_kst);
        }
        sql += QStringLiteral("and Fertplanrelevant = 'J' order by KostenStNr");
        auto q = datenzugriff::abfrage(ta_Ansicht, sql, werte);
        q->open();
        for (; !q->eof(); q->next()) {
            const int kst = q->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger();
            TSTimeGridRow* zeile = grid->Rows().Add(
                nullptr, QString::number(kst) + QStringLiteral("/") + q->fieldByName(QStringLiteral("KOSTBEZ")).asString());
            // The row carries the cost centre number; OnBeforeSelectCell reads it back when a cell
            // is chosen.
            zeile->SetUserData(kst);
            // The inner try limits an error to one cost centre: its row stays, the others are
            // still drawn, and the property Tag changes from 0 to 1 to record it.
            try {
                anzahl += Bloecke.Kostenstelle_Zeichnen(ta_Ansicht, zeile, kst, von, bis);
            } catch (const std::exception&) {
                setProperty("Tag", 1);
            }
        }
        q->close();
        qryKalender->setSql(QStringLiteral("select K.* from KostKalender K where K.Datum >= :VON and K.Datum <= :BIS")
                            + (m_kst > 0 ? QStringLiteral(" and K.KostenStNr = :KST") : QString())
                            + QStringLiteral(" order by K.KostenStNr, K.Datum, K.DatumZeitVon"));
        qryKalender->paramByName(QStringLiteral("VON")).setAsDate(von);
        qryKalender->paramByName(QStringLiteral("BIS")).setAsDate(bis);
        // The parameter exists only if the text above contains :KST, so both places must test the
        // same condition.
        if (m_kst > 0)
            qryKalender->paramByName(QStringLiteral("KST")).setAsInteger(m_kst);
        qryKalender->open();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostKalender.Laden()"),
                                    QStringLiteral("Fehler beim Erstellen des Kalenders."), datenzugriff::fehlerText(e),
                                    &e);
    }
    // The number shown is the sum of what the drawing calls returned, not a row count of
    // qryKalender.
    lbl_Datensaetze->setText(QStringLiteral("Datensätze: ") + QString::number(anzahl));
    grid->SetDate(gezeigt);
    grid->EndUpdate();
}

// Ends the writing transaction, by commit for true and by rollback for false. The reload follows
// in each case, also after an error, so the view shows what is stored and not what was attempted.
void TFKostKalender::abschliessenUndLaden(bool ok)
{
    try {
        if (ok)
            transaktionFestschreiben(ta_Schreiben);
        else
            transaktionZuruecknehmen(ta_Schreiben);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostKalender.Speichern()"),
                                    QStringLiteral("Fehler beim Speichern der Kapazitäten."), datenzugriff::fehlerText(e),
                                    &e);
    }
    Laden();
}

void TFKostKalender::Kapazitaeten_Eintragen(int ZeitmodellNr)
{
    // Either a chosen cost centre or a marking is enough. With neither, the dialog would have no
    // target.
    if (m_kst <= 0 && frm_Kalender->TimeGrid->Selection().Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte zuerst Kostenstelle auswählen!"), mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
        return;
    }
    QDate von, bis;
    int zeilen = 0;
    QList<int> schluessel;
    if (_dataLeitstand)
        _dataLeitstand->_Get_Markierter_Zeitraum(frm_Kalender->TimeGrid, von, zeilen, schluessel, bis);
    // The marking takes precedence, and the chosen cost centre is used only when the marking
    // yields none. With m_kst 120 and rows 130 and 140 marked, the dialog starts with 130 and 140.
    if (schluessel.isEmpty() && m_kst > 0)
        schluessel.append(m_kst);
    // The dialog reads its lists on this transaction while it is being constructed, so it must be
    // active before the form is created.
    ta_Schreiben->ensureActive();
    auto* d = mv::vcl::createForm<TFKostKalenderSetzen>(ta_Schreiben, von, bis, schluessel, ZeitmodellNr, this);
    // The dialog's entries are still uncommitted at this point; OK becomes the commit and anything
    // else the rollback.
    const bool ok = d->showModal() == mv::vcl::mrOk;
    d->free();
    abschliessenUndLaden(ok);
}

void TFKostKalender::Kapazitaeten_Loeschen()
{
    QDate von, bis;
    int zeilen = 0;
    QList<int> schluessel;
    if (!_dataLeitstand || !_dataLeitstand->_Get_Markierter_Zeitraum(frm_Kalender->TimeGrid, von, zeilen, schluessel, bis))
        return;
    // Deleting uses the same procedure as entering, but with model 0, an empty mark in place of
    // "A", midnight for both times and 0 for hours and factor. Jahr_Zuruecksetzen makes the same
    // call for a whole year.
    for (int kst : schluessel)
        _Kalender_Fehler_Zeigen(_Kost_Kalender_Setzen(ta_Schreiben, kst, von, bis, 0, QString(), QTime(0, 0),
                                                      QTime(0, 0), 0, 0));
    abschliessenUndLaden(true);
}

void TFKostKalender::Jahr_Zuruecksetzen()
{
    // A click in the grid can set m_kst while the combo box still stands on its blank entry.
    // Resetting a whole year therefore also needs a cost centre chosen in the box.
    if (m_kst <= 0 || cb_Kostenstelle->currentData().toInt() <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte zuerst fertigungsrelevante Kostenstelle auswählen!"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Kst-Kapazitäten für dieses Jahres löschen und Betriebskapazitäten neu "
                                           "eintragen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // Covers the full year including both ends, for 2026 from 01.01.2026 to 31.12.2026.
    const QString ergebnis = _Kost_Kalender_Setzen(ta_Schreiben, m_kst, QDate(m_jahr, 1, 1), QDate(m_jahr, 12, 31), 0,
                                                   QString(), QTime(0, 0), QTime(0, 0), 0, 0);
    _Kalender_Fehler_Zeigen(ergebnis);
    // An empty result text means success and leads to the commit; any message leads to the
    // rollback, so the year is not left half reset.
    abschliessenUndLaden(ergebnis.isEmpty());
}

void TFKostKalender::Betriebskalender_Anzeigen()
{
    const QDate gezeigt = frm_Kalender->TimeGrid->Date();
    // The register creates windows by class name and returns a general type. If it yields nothing
    // or another class, the cast gives null and nothing happens.
    if (auto* f = qobject_cast<TFBetriebKalender*>(
            Formularregister().erzeugen(QStringLiteral("TFBetriebKalender"), _Hauptfenster()))) {
        f->show();
        // Moves the firm calendar to the day shown here, so both windows cover the same period.
        f->Datum_Zeigen(gezeigt);
    }
}

void TFKostKalender::Zeitmodelle_Oeffnen()
{
    if (auto* f = Formularregister().erzeugen(QStringLiteral("TFZeitmodelle"), _Hauptfenster())) {
        // The page is passed as a property before show, so the window already knows it when it
        // appears.
        f->setProperty("Seite", int(TFZeitmodelle::Kostenstellen));
        f->show();
    }
}

// Releases things from the inside out: first the blocks, then the query, then the transactions it
// depends on. The inherited doClose comes last, when nothing here is still using the database.
void TFKostKalender::doClose(mv::vcl::CloseAction& action)
{
    Bloecke.Leeren();
    qryKalender->close();
    fensterbau::abschliessen(ta_Schreiben);
    fensterbau::abschliessen(ta_Ansicht);
    TFQuorForm_MV::doClose(action);
}
