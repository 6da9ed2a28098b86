/*
 * Builds a window that shows, assigns and removes the calendar times of cost centres, switched
 * between three modes by Modus_Setzen. FormCreate fills the time model and cost centre lists, then
 * sets the first period, which already triggers a load. Every load goes through Aktualisieren: it
 * checks the period fields, reads the rows into the data grid through ta_Ansicht and then has
 * zeichnen redraw the time grid. Assigning and removing are handed to TKostKalenderDienst after
 * the user has confirmed, and are followed by another Aktualisieren. The selection in
 * lst_Kostenstellen is shared by all of this: an empty one means no restriction when showing, but
 * is refused when writing.
 */
#include "partners/kalender/fkostkalender1.h"

#include <QCheckBox>
#include <iterator>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/timegrid/framecustomgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/auswertung.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "partners/kalender/dataleitstand.h"
#include "partners/kalender/kalenderfensterteile.h"
#include "partners/kalender/kostkalenderdienst.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// The texts that change with the mode. Modus_Setzen puts kopf above the cost centre list, titel
// under the menu buttons, aktion and hilfe into the action box and knopf on btn_Aktion.
struct ModusText {
    const char* kopf;
    const char* titel;
    const char* aktion;
    const char* knopf;
    const char* hilfe;
};

// Indexed directly with m_modus, so the entries must stay in the order of the mode constants:
// Ansicht, Zuweisen, Entfernen. A new mode needs its entry here and a wider range check in
// Modus_Setzen. The umlauts are UTF-8 and are read with fromUtf8.
const ModusText kModi[] = {
    {"Wählen Sie die Kostenstellen, für die Sie die Zeiten anzeigen möchten:", "Menü-Option: Ansicht",
     "Zeiten anzeigen...", "",
     "Geben Sie den Zeitbereich an, wählen Sie die Kostenstellen und klicken Sie auf \"Aktualisieren\"."},
    {"Wählen Sie die Kostenstellen, für die Sie die Zeiten ändern möchten:", "Menü-Option: Zuweisen",
     "Zeitmodell zuweisen...", "Zuweisen",
     "Geben Sie den Zeitbereich an, wählen Sie das Zeitmodell und die Kostenstellen und klicken Sie auf "
     "\"Zuweisen\"."},
    {"Wählen Sie die Kostenstellen, für die Sie die Zeiten löschen möchten:", "Menü-Option: Entfernen",
     "Zeiten löschen...", "Entfernen",
     "Geben Sie den Zeitbereich an, wählen Sie die Kostenstellen und klicken Sie auf \"Entfernen\"."},
};

// The position decides the meaning: entry i is sent to Zeitraum_Waehlen as code i + 1. "Heute" is
// code 1 and "Diese Woche", at index 5, is code 6, the period the form starts with. Reordering or
// inserting texts here would shift the codes behind the menu.
const char* const kZeitraeume[] = {"Heute",        "Gestern",          "Vorgestern",      "Morgen",
                                   "Übermorgen",   "Diese Woche",      "Letzte Woche",    "Vorletzte Woche",
                                   "Nächste Woche", "Übernächste Woche", "Diesen Monat",    "Letzten Monat",
                                   "Vorletzten Monat", "Nächsten Monat", "Übernächsten Monat"};

// Takes a date from typed text; a time typed along with it is dropped. If the text can't be
// parsed, datum keeps its old value.
bool datumLesen(const QString& text, QDate& datum)
{
    QDateTime dt;
    if (!mv::text::tryStrToDateTime(text, dt))
        return false;
    datum = dt.date();
    return datum.isValid();
}

void fehler(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

// the calendar service's answer: a refusal in the error box as the window
// has always shown it, a database error in the problem report
void zeigen(const TErgebnisBasis& r, const QString& routine)
{
    // Only a refusal is treated here, with the service's own text. Every other outcome, success
    // included, is passed on together with the routine's name.
    if (r.art() == TErgebnisBasis::Abgelehnt)
        fehler(r.Meldung());
    else
        _Ergebnis_Zeigen(r, routine);
}

} // namespace

// Builds the widgets without reading any data; that is left to FormCreate. The signals are
// connected near the end, when the widgets they use exist.
TFKostkalender1::TFKostkalender1(QWidget* owner) : TFQuorForm(owner)
{
    setObjectName(QStringLiteral("FKostkalender1"));
    setClassName(QStringLiteral("TFKostkalender1"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Kalender für Kostenstellen"));
    resize(1200, 760);
    // Created first because qryKalenderdaten is attached to it further down, and the lists and the
    // drawing read through it as well.
    ta_Ansicht = fensterbau::transaktion(this, "ta_Ansicht");
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Kalender für Kostenstellen"),
                               QStringLiteral("Pflege und Kapazitätsplanung der Kostenstellen"), 40);
    v->addWidget(ip_Kopf);
    auto* teiler = new QSplitter(Qt::Horizontal, this);
    v->addWidget(teiler, 1);

    // --- left: mode, period, model, cost centres, action
    auto* links = new QWidget(teiler);
    auto* l = new QVBoxLayout(links);
    auto* gbMenue = new QGroupBox(QStringLiteral("Menü-Optionen"), links);
    auto* lm = new QHBoxLayout(gbMenue);
    btn_Ansicht = fensterbau::knopf(gbMenue, QStringLiteral("btn_Ansicht"), QStringLiteral("Ansicht"));
    btn_Zuweisen = fensterbau::knopf(gbMenue, QStringLiteral("btn_Zuweisen"), QStringLiteral("Zuweisen"));
    btn_Entfernen = fensterbau::knopf(gbMenue, QStringLiteral("btn_Entfernen"), QStringLiteral("Entfernen"));
    for (QPushButton* b : {btn_Ansicht, btn_Zuweisen, btn_Entfernen})
        lm->addWidget(b);
    l->addWidget(gbMenue);
    lbl_MenueTitel = benannt(new QLabel(links), "lbl_MenueTitel");
    l->addWidget(lbl_MenueTitel);

    auto* gbZeit = new QGroupBox(QStringLiteral("Zeitbereich"), links);
    auto* lz = new QHBoxLayout(gbZeit);
    lz->addWidget(new QLabel(QStringLiteral("Datum von"), gbZeit));
    edt_DatumVon = benannt(new QLineEdit(gbZeit), "edt_DatumVon");
    lz->addWidget(edt_DatumVon);
    lz->addWidget(new QLabel(QStringLiteral("bis"), gbZeit));
    edt_DatumBis = benannt(new QLineEdit(gbZeit), "edt_DatumBis");
    lz->addWidget(edt_DatumBis);
    btn_Auswahl = fensterbau::knopf(gbZeit, QStringLiteral("btn_Auswahl"), QStringLiteral("Auswahl"));
    auto* menue = new QMenu(btn_Auswahl);
    // The lambda takes i by value, so each menu entry keeps its own number; the codes start at 1,
    // hence i + 1.
    for (int i = 0; i < int(std::size(kZeitraeume)); ++i)
        connect(menue->addAction(QString::fromUtf8(kZeitraeume[i])), &QAction::triggered, this,
                [this, i] { Zeitraum_Waehlen(i + 1); });
    btn_Auswahl->setMenu(menue);
    lz->addWidget(btn_Auswahl);
    l->addWidget(gbZeit);

    pnl_Zeitmodell = new QGroupBox(QStringLiteral("Zeitmodell"), links);
    pnl_Zeitmodell->setObjectName(QStringLiteral("pnl_Zeitmodell"));
    auto* lzm = new QHBoxLayout(pnl_Zeitmodell);
    cb_Zeitmodell = benannt(new QComboBox(pnl_Zeitmodell), "cb_Zeitmodell");
    lzm->addWidget(cb_Zeitmodell);
    l->addWidget(pnl_Zeitmodell);

    auto* gbKst = new QGroupBox(QStringLiteral("Kostenstellen"), links);
    auto* lk = new QVBoxLayout(gbKst);
    lbl_Kostenstellen = benannt(new QLabel(gbKst), "lbl_Kostenstellen");
    lbl_Kostenstellen->setWordWrap(true);
    lk->addWidget(lbl_Kostenstellen);
    chk_NurPlanungsrelevant =
        benannt(new QCheckBox(QStringLiteral("Nur für planungsrelevante Kostenstellen"), gbKst), "chk_NurPlanungsrelevant");
    // Ticked before the toggled signal is connected, so this doesn't start a load of the cost
    // centres from within the constructor.
    chk_NurPlanungsrelevant->setChecked(true);
    lk->addWidget(chk_NurPlanungsrelevant);
    auto* lkz = new QHBoxLayout;
    lkz->addWidget(new QLabel(QStringLiteral("Kostenstelle"), gbKst));
    edt_Kostenstelle = benannt(new QLineEdit(gbKst), "edt_Kostenstelle");
    lkz->addWidget(edt_Kostenstelle);
    lk->addLayout(lkz);
    lst_Kostenstellen = benannt(new QTreeWidget(gbKst), "lst_Kostenstellen");
    lst_Kostenstellen->setHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")});
    lst_Kostenstellen->setRootIsDecorated(false);
    // Several cost centres can be picked at once; the selection itself is the pick, there is no
    // separate list of chosen numbers.
    lst_Kostenstellen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy Qt builds the context menu from the actions added to the widget, so the two
    // below need no menu of their own.
    lst_Kostenstellen->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* alle = new QAction(QStringLiteral("Alles auswählen"), lst_Kostenstellen);
    auto* keine = new QAction(QStringLiteral("Auswahl aufheben"), lst_Kostenstellen);
    lst_Kostenstellen->addAction(alle);
    lst_Kostenstellen->addAction(keine);
    connect(alle, &QAction::triggered, lst_Kostenstellen, &QTreeWidget::selectAll);
    connect(keine, &QAction::triggered, lst_Kostenstellen, &QTreeWidget::clearSelection);
    lk->addWidget(lst_Kostenstellen, 1);
    l->addWidget(gbKst, 1);

    auto* gbAktion = new QGroupBox(QStringLiteral("Aktion"), links);
    auto* la = new QVBoxLayout(gbAktion);
    lbl_Aktion = benannt(new QLabel(gbAktion), "lbl_Aktion");
    lbl_AktionHilfe = benannt(new QLabel(gbAktion), "lbl_AktionHilfe");
    lbl_AktionHilfe->setWordWrap(true);
    la->addWidget(lbl_Aktion);
    la->addWidget(lbl_AktionHilfe);
    auto* lak = new QHBoxLayout;
    btn_Aktualisieren = fensterbau::knopf(gbAktion, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktion = fensterbau::knopf(gbAktion, QStringLiteral("btn_Aktion"), QString());
    lak->addWidget(btn_Aktualisieren);
    lak->addWidget(btn_Aktion);
    la->addLayout(lak);
    pb_Fortschritt = benannt(new QProgressBar(gbAktion), "pb_Fortschritt");
    la->addWidget(pb_Fortschritt);
    l->addWidget(gbAktion);

    // --- right: the time grid and the rows read
    auto* rechts = new QSplitter(Qt::Vertical, teiler);
    frm_Kalender = benannt(new TFrameCustomGrid(rechts), "frm_Kalender");
    frm_Kalender->TimeGrid->SetTextWidth(160);
    qryKalenderdaten = benannt(new mv::db::Query(this), "qryKalenderdaten");
    qryKalenderdaten->setTransaction(ta_Ansicht);
    dsKalenderdaten = new mv::db::DataSource(this);
    dsKalenderdaten->setDataSet(qryKalenderdaten);
    // The field names must occur in the select that Aktualisieren puts together. That select reads
    // more fields than the eight shown here.
    grd_Kalenderdaten = fensterbau::gitter(rechts, "grd_Kalenderdaten", dsKalenderdaten,
                                           {{"KOSTENSTNR", QStringLiteral("Kst.")},
                                            {"DATUM", QStringLiteral("Datum")},
                                            {"WOCHTAG", QStringLiteral("Wochentag")},
                                            {"DATUMZEITVON", QStringLiteral("von")},
                                            {"DATUMZEITBIS", QStringLiteral("bis")},
                                            {"KW", QStringLiteral("KW")},
                                            {"STUNDEN", QStringLiteral("Std.")},
                                            {"ZEITMODELLNR", QStringLiteral("Zeitmodell")}});
    // Index 1 is the right side: extra width goes to the calendar, not to the input fields.
    teiler->setStretchFactor(1, 1);

    connect(btn_Ansicht, &QPushButton::clicked, this, [this] { Modus_Setzen(Ansicht); });
    connect(btn_Zuweisen, &QPushButton::clicked, this, [this] { Modus_Setzen(Zuweisen); });
    connect(btn_Entfernen, &QPushButton::clicked, this, [this] { Modus_Setzen(Entfernen); });
    connect(btn_Auswahl, &QPushButton::clicked, this, [this] { Zeitraum_Waehlen(6); });
    // Reloads the list only. The time grid and the rows keep their state until the next
    // Aktualisieren.
    connect(chk_NurPlanungsrelevant, &QCheckBox::toggled, this, [this] { Kostenstellen_Laden(); });
    // Enter in the number field replaces the whole selection by this one cost centre and loads it.
    // Text that is no whole number is ignored without a message. A number that isn't in the list
    // leaves nothing selected, and the load then runs as it does without a pick.
    connect(edt_Kostenstelle, &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        const int nr = edt_Kostenstelle->text().trimmed().toInt(&ok);
        if (!ok)
            return;
        Kostenstellen_Waehlen({nr});
        Aktualisieren();
    });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    connect(btn_Aktion, &QPushButton::clicked, this, [this] { Aktion_Ausfuehren(); });
    frm_Kalender->TimeGrid->OnHintTime = [this](TDispTimeGrid*, TSTimeGridTime* t, QString& hint) {
        // Bloecke is emptied and refilled during a redraw, so hints are asked from it only once a
        // drawing has been completed.
        if (m_gezeichnet)
            hint = Bloecke.Hinweis(t);
    };
    // Has to come after the widgets are built, since it sets the labels, the model box and the
    // action button.
    Modus_Setzen(Ansicht);
}

TFKostkalender1::~TFKostkalender1() = default;

// Loads in a fixed order: models, cost centres, then the period. Zeitraum_Waehlen ends in
// Aktualisieren, which draws its rows from the cost centre list, so the list must be filled by
// then. Without _dataGlobal the form stays empty.
void TFKostkalender1::FormCreate()
{
    if (!_dataGlobal)
        return;
    fensterbau::anbinden({ta_Ansicht}, {qryKalenderdaten});
    try {
        if (!ta_Ansicht->active())
            ta_Ansicht->start();
        cb_Zeitmodell->clear();
        auto q = datenzugriff::abfrage(ta_Ansicht, QStringLiteral("select NUMMER, BEZ from KOSTZEITMODELLE order by NUMMER"));
        q->open();
        // The entry shows name and number and carries the number as its data. A model 3 named
        // "Früh" appears as "Früh (3)", and Zeitmodell_Waehlen(3) finds it by the data, not by the
        // text.
        for (; !q->eof(); q->next())
            cb_Zeitmodell->addItem(q->field(1).asString() + QStringLiteral(" (") + q->field(0).asString()
                                       + QLatin1Char(')'),
                                   q->field(0).asInteger());
        q->close();
    } catch (const std::exception& e) {
        // The error is reported and the form goes on: showing and removing times don't need the
        // models, and assigning is refused while none is chosen.
        _Fehlermeldung(QStringLiteral("TFKostkalender1.FormCreate()"),
                                    QStringLiteral("Fehler beim Ermitteln der Zeitmodelle."), datenzugriff::fehlerText(e),
                                    &e);
    }
    Kostenstellen_Laden();
    Zeitraum_Waehlen(6);
}

// Switches texts and visible controls; it neither loads nor changes the period or the selection.
void TFKostkalender1::Modus_Setzen(int Modus)
{
    // A value outside the three modes becomes Ansicht, which keeps the index into kModi valid.
    m_modus = (Modus >= Ansicht && Modus <= Entfernen) ? Modus : Ansicht;
    const ModusText& t = kModi[m_modus];
    // The model matters for assigning only, so its box is hidden in the other two modes.
    pnl_Zeitmodell->setVisible(m_modus == Zuweisen);
    lbl_Kostenstellen->setText(QString::fromUtf8(t.kopf));
    lbl_MenueTitel->setText(QString::fromUtf8(t.titel));
    lbl_Aktion->setText(QString::fromUtf8(t.aktion));
    lbl_AktionHilfe->setText(QString::fromUtf8(t.hilfe));
    btn_Aktion->setText(QString::fromUtf8(t.knopf));
    // In Ansicht there is nothing to carry out; Aktualisieren has its own button, which stays
    // visible in each mode.
    btn_Aktion->setVisible(m_modus != Ansicht);
}

// Turns a period code into the two date fields and loads at once. Jetzt is passed through as the
// point in time the period is reckoned from.
void TFKostkalender1::Zeitraum_Waehlen(int Code, const QDateTime& Jetzt)
{
    QString von, bis;
    // If no period comes back, the fields keep their dates and nothing is reloaded.
    if (!_Auswertungszeitraum(Code, 0, von, QStringLiteral("dd.mm.yy"), bis, Jetzt))
        return;
    edt_DatumVon->setText(von);
    edt_DatumBis->setText(bis);
    Aktualisieren();
}

// Reads the two date fields afresh and shows the error itself, so callers just return on false.
// Von and Bis may already have been overwritten by then and are usable only after true.
bool TFKostkalender1::Zeitraum_Pruefen(QDate& Von, QDate& Bis)
{
    const QString von = edt_DatumVon->text().trimmed();
    const QString bis = edt_DatumBis->text().trimmed();
    if (von.isEmpty() || bis.isEmpty()) {
        fehler(QStringLiteral("Bitte geben Sie einen Datumsbereich an."));
        return false;
    }
    // Bis is parsed only if Von could be read, and the comparison runs only when both are set.
    // Equal dates pass and mean a single day; from the 10th to the 9th of the same month is
    // refused.
    if (!datumLesen(von, Von) || !datumLesen(bis, Bis) || Von > Bis) {
        fehler(QStringLiteral("Der Datumsbereich ist fehlerhaft angegeben."));
        return false;
    }
    return true;
}

// Refills the list and keeps the user's pick across it. The old numbers are fetched before
// clear(), which deletes the items and the selection with them.
void TFKostkalender1::Kostenstellen_Laden()
{
    if (!_dataGlobal)
        return;
    const QList<int> vorher = Gewaehlte_Kostenstellen();
    lst_Kostenstellen->clear();
    try {
        if (!ta_Ansicht->active())
            ta_Ansicht->start();
        QString sql = QStringLiteral("select KOSTENSTNR, KOSTBEZ from Kostenst where KOSTENSTNR > 0 ");
        if (chk_NurPlanungsrelevant->isChecked())
            sql += QStringLiteral(" and FertPlanRelevant = 'J' ");
        sql += QStringLiteral("order by KostenStNr ");
        auto q = datenzugriff::abfrage(ta_Ansicht, sql);
        q->open();
        for (; !q->eof(); q->next()) {
            auto* item = new QTreeWidgetItem(lst_Kostenstellen, {q->field(0).asString(), q->field(1).asString()});
            // Gewaehlte_Kostenstellen, Kostenstellen_Waehlen and zeichnen take the number from
            // this role and not from the displayed text.
            item->setData(0, Qt::UserRole, q->field(0).asInteger());
        }
        q->close();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostkalender1.Kostenstellen_Laden()"),
                                    QStringLiteral("Fehler beim Ermitteln der Kostenstellen."),
                                    datenzugriff::fehlerText(e), &e);
    }
    // Cost centres that the new list no longer holds, for example after the planning box was
    // ticked, drop out of the selection here. After a read error this works on whatever was filled
    // in before it.
    Kostenstellen_Waehlen(vorher);
}

// Replaces the selection, it doesn't add to it. Numbers that aren't in the list are passed over
// silently, and an empty list clears the pick.
void TFKostkalender1::Kostenstellen_Waehlen(const QList<int>& Nummern)
{
    lst_Kostenstellen->clearSelection();
    for (int i = 0; i < lst_Kostenstellen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lst_Kostenstellen->topLevelItem(i);
        if (Nummern.contains(item->data(0, Qt::UserRole).toInt()))
            item->setSelected(true);
    }
}

// Returns the numbers in list order, whatever order the user clicked them in. An empty result is
// for the caller to interpret: Aktualisieren reads without restriction, the two writing actions
// refuse.
QList<int> TFKostkalender1::Gewaehlte_Kostenstellen() const
{
    QList<int> l;
    for (int i = 0; i < lst_Kostenstellen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lst_Kostenstellen->topLevelItem(i);
        if (item->isSelected())
            l.append(item->data(0, Qt::UserRole).toInt());
    }
    return l;
}

void TFKostkalender1::Zeitmodell_Waehlen(int ZeitmodellNr)
{
    // findData gives -1 for an unknown number, which leaves the box without a choice;
    // act_ZuweisenExecute then asks for a model.
    cb_Zeitmodell->setCurrentIndex(cb_Zeitmodell->findData(ZeitmodellNr));
}

// Reads the rows for the period and the current pick, then redraws. A faulty period stops it
// before anything shown is changed.
void TFKostkalender1::Aktualisieren()
{
    if (!_dataGlobal)
        return;
    QDate von, bis;
    if (!Zeitraum_Pruefen(von, bis))
        return;
    mv::vcl::WaitCursor sanduhr;
    // Turns the hints off until zeichnen has rebuilt the blocks.
    m_gezeichnet = false;
    try {
        QList<int> kst = Gewaehlte_Kostenstellen();
        QString sql = QStringLiteral(
            "select K.NUMMER, K.DATUM, K.DATUMZEITBIS, K.DATUMZEITVON, K.FEIERTAGBEZ, K.KAPAFAKTOR, K.KOSTENSTNR, "
            "K.KW, K.KZ, K.STUNDEN, K.WOCHTAG, K.ZEITMODELLKZ, K.ZEITMODELLNR from Kostkalender K where K.Nummer > 0 ");
        QVariantMap werte{{QStringLiteral("VON"), von}, {QStringLiteral("BIS"), bis}};
        // Gives each picked cost centre its own parameter. For 10 and 20 the condition becomes "in
        // (:K0, :K1)" with K0 = 10 and K1 = 20. Without a pick the condition is left out, as "in
        // ()" would be no valid SQL.
        if (!kst.isEmpty()) {
            QStringList namen;
            for (int i = 0; i < kst.size(); ++i) {
                namen << QStringLiteral(":K%1").arg(i);
                werte.insert(QStringLiteral("K%1").arg(i), kst[i]);
            }
            sql += QStringLiteral("and K.KostenstNr in (") + namen.join(QStringLiteral(", ")) + QStringLiteral(") ");
        }
        // Both ends count: a period from the 1st to the 7th reads seven days.
        sql += QStringLiteral("and K.DATUM >= :VON and K.DATUM <= :BIS order by K.Kostenstnr, K.DatumZeitVon");
        // The query reads through ta_Ansicht, so it is closed before that transaction is renewed,
        // and gets its new text and values before it is opened again.
        qryKalenderdaten->close();
        transaktionErneuern(ta_Ansicht);
        qryKalenderdaten->setSql(sql);
        fensterbau::parameterSetzen(qryKalenderdaten, werte);
        qryKalenderdaten->open();
    } catch (const std::exception& e) {
        _Fehlermeldung_Query(qryKalenderdaten, QStringLiteral("TFKostkalender1.Aktualisieren()"),
                                          QStringLiteral("Fehler beim Ermitteln der Kalenderdaten."), &e);
    }
    // Also runs after a read error: the drawing doesn't use qryKalenderdaten but gets its data
    // through Bloecke and the transaction.
    zeichnen(von, bis);
    m_gezeichnet = true;
}

// Rebuilds the time grid with one row per cost centre. BeginUpdate and EndUpdate enclose the whole
// rebuild and must stay paired.
void TFKostkalender1::zeichnen(const QDate& von, const QDate& bis)
{
    TDispTimeGrid* grid = frm_Kalender->TimeGrid;
    grid->BeginUpdate();
    grid->SetDate(von);
    kalenderteile::rasterLeeren(frm_Kalender, von.year(), bis.year());
    // The blocks of the previous drawing are dropped before the new ones are added, otherwise
    // hints would still be looked up among old entries.
    Bloecke.Leeren();
    // Reset for each drawing; it becomes 1 as soon as one cost centre can't be drawn.
    setProperty("Tag", 0);
    // without a pick every listed cost centre is shown (the pick stays empty)
    QList<QTreeWidgetItem*> gewaehlt = lst_Kostenstellen->selectedItems();
    if (gewaehlt.isEmpty())
        for (int i = 0; i < lst_Kostenstellen->topLevelItemCount(); ++i)
            gewaehlt.append(lst_Kostenstellen->topLevelItem(i));
    pb_Fortschritt->setRange(0, int(gewaehlt.size()));
    pb_Fortschritt->setValue(0);
    for (QTreeWidgetItem* item : gewaehlt) {
        const int kst = item->data(0, Qt::UserRole).toInt();
        // The row is headed number/name, such as "120/Montage", and keeps the bare number as its
        // user data.
        TSTimeGridRow* zeile = grid->Rows().Add(nullptr, item->text(0) + QStringLiteral("/") + item->text(1));
        zeile->SetUserData(kst);
        // The try sits inside the loop so that one failing cost centre costs only its own blocks:
        // its row stays, the progress moves on and EndUpdate is still reached.
        try {
            Bloecke.Kostenstelle_Zeichnen(ta_Ansicht, zeile, kst, von, bis);
        } catch (const std::exception&) {
            // the form is marked; the next cost centre is drawn
            setProperty("Tag", 1);
        }
        pb_Fortschritt->setValue(pb_Fortschritt->value() + 1);
    }
    grid->EndUpdate();
}

// One button serves two modes; in Ansicht the call does nothing.
void TFKostkalender1::Aktion_Ausfuehren()
{
    if (m_modus == Zuweisen)
        act_ZuweisenExecute();
    else if (m_modus == Entfernen)
        act_EntfernenExecute();
}

// Replaces the times of the picked cost centres by those of the chosen model. Period, pick and
// model are checked first, so the user isn't asked to confirm something that can't run. It works
// with the fields as they stand now, even if they were changed since the last load.
void TFKostkalender1::act_ZuweisenExecute()
{
    QDate von, bis;
    if (!Zeitraum_Pruefen(von, bis))
        return;
    const QList<int> kst = Gewaehlte_Kostenstellen();
    if (kst.isEmpty()) {
        fehler(QStringLiteral("Bitte wählen Sie die gewünschten Kostenstellen!"));
        return;
    }
    if (cb_Zeitmodell->currentIndex() < 0) {
        fehler(QStringLiteral("Bitte wählen Sie das gewünschte Zeitmodell!"));
        return;
    }
    const QString name = cb_Zeitmodell->currentText();
    // Both questions need a yes. The second, warning that existing times are replaced, appears
    // only after the first was accepted; any other answer ends the method before the service is
    // called.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie gemäß dem gewählten Zeitmodell \"") + name
                                + QStringLiteral("\" für die ausgewählten Kostenstellen Zeiten erzeugen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
            != mv::vcl::mrYes
        || mv::vcl::messageDlg(QStringLiteral("Alle vorhandenen Zeiten der ausgewählten Kostenstellen werden durch die "
                                              "neuen Zeiten ersetzt. Möchten Sie fortsetzen?"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbYes | mv::vcl::mbNo)
               != mv::vcl::mrYes)
        return;
    {
        mv::vcl::WaitCursor sanduhr;
        TKostKalenderDienst dienst;
        // While assigning, the bar counts days: for a period of 31 days it runs to 31. The
        // zeichnen that follows sets it back to counting cost centres.
        dienst.Fortschritt = [this](int tag, int tage) {
            pb_Fortschritt->setRange(0, tage);
            pb_Fortschritt->setValue(tag);
        };
        zeigen(dienst._Zeiten_Zuweisen(kst, cb_Zeitmodell->currentData().toInt(), von, bis),
               QStringLiteral("act_ZuweisenExecute"));
    }
    // Reloads whatever the service answered, so after a refusal or an error too the window shows
    // what is actually stored.
    Aktualisieren();
}

// Removes the times of the picked cost centres in the period. As with assigning, the current
// fields and selection decide, not the rows last read.
void TFKostkalender1::act_EntfernenExecute()
{
    QDate von, bis;
    if (!Zeitraum_Pruefen(von, bis))
        return;
    // only the cost centres picked: without a pick nothing is removed
    const QList<int> kst = Gewaehlte_Kostenstellen();
    if (kst.isEmpty()) {
        fehler(QStringLiteral("Bitte wählen Sie die gewünschten Kostenstellen!"));
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie alle hier aufgeführten Zeiten der Kostenstellen entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    {
        mv::vcl::WaitCursor sanduhr;
        TKostKalenderDienst dienst;
        // The result goes through zeigen like that of the assignment, and the reload below follows
        // in each case.
        zeigen(dienst._Zeiten_Entfernen(kst, von, bis), QStringLiteral("act_EntfernenExecute"));
    }
    Aktualisieren();
}

// Clears up from the user to the used: first the drawn blocks, then the query, then the
// transaction it reads through. The base class gets the close action last.
void TFKostkalender1::doClose(mv::vcl::CloseAction& action)
{
    Bloecke.Leeren();
    qryKalenderdaten->close();
    fensterbau::abschliessen(ta_Ansicht);
    TFQuorForm::doClose(action);
}
