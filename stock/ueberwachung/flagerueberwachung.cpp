// The stock monitoring window.
#include "stock/ueberwachung/flagerueberwachung.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "stock/daten/lagerueberwachung.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/uebersicht/listendruck.h"
#include "platform/text/format.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// result columns: field, title, decimals (-1 text)
const struct {
    // Doubles as the key in the loading loop: it is looked up in the query result, except for the
    // columns that the loop computes or colours itself.
    const char* feld;
    const char* titel;
    int stellen;
} kErgebnisSpalten[] = {{"MAT_TEILE_NR", "Material-Nr. *", -1},
                        {"MATBEZEICH", "Bezeichnung", -1},
                        {"MATWERKST", "Werkstoff", -1},
                        {"MSTFORMAT", "Format", -1},
                        {"LAGERBESTAND", "Bestand gesamt", 2},
                        {"RESERVIERBESTAND_GESAMT", "reserviert *", 2},
                        {"MELDEBESTAND", "Meldebestand", 2},
                        {"MINBESTAND", "Mindestbestand", 2},
                        {"LAGERBESTAND_VERFUEGBAR_GESAMT", "verfügbar\n(Bestand - Res.)", 2},
                        {"STATUS", "Status", -1},
                        {"OBESTELLMENGE_OFFEN", "Offene\nBestellenge", 2},
                        {"LAGERWERT", "Wert", 2}};
// Positions in kErgebnisSpalten, counted from 0, that have to be adjusted when columns are added
// or moved. The stock value has no constant of its own: it is addressed as the last column, so it
// has to stay at the end.
constexpr int kStatusSpalte = 9;
constexpr int kMaterialSpalte = 0;
constexpr int kReserviertSpalte = 5;

// German notation with two decimals: 1234.5 becomes "1.234,50".
QString ueberwachungZahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }

} // namespace

// The one source of the status colours, used by the legend, the status cells and the overall
// status, so these cannot drift apart. Green is the default branch.
QColor TFLagerUeberwachung::Statusfarbe(TUeberwachungsStatus Status)
{
    switch (Status) {
    case TUeberwachungsStatus::Rot:
        return QColor(0xFF, 0x80, 0x80);
    case TUeberwachungsStatus::Gelb:
        return QColor(0xFF, 0xFF, 0x80);
    default:
        return QColor(0x80, 0xFF, 0x80);
    }
}

// Builds the whole window and connects it, but loads nothing. The timers get their intervals here
// and are started later: tmr_Start by doShow, tmr_Aktualisieren by a successful load.
TFLagerUeberwachung::TFLagerUeberwachung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLagerUeberwachung"));
    setClassName(QStringLiteral("TFLagerUeberwachung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Lager-Überwachung (Test-Version 1.5)"));
    resize(1100, 700);
    // a material booking, from this or another window, shows in the loaded
    // list at once instead of at the next minute
    aenderung::abonnieren<aenderung::Lagerbuchung>(this, [this](const aenderung::Lagerbuchung& b, const TAenderung&) {
        // Before the first successful load there is no list to refresh, and bookings of other part
        // kinds do not concern a list of materials.
        if (Geladen && b.TeileArt == QLatin1String("M"))
            btn_AktualisierenClick();
    });
    // The one transaction object of the window. Loading the watch list, loading the result, adding
    // and removing use it one after the other, and doDestroy finishes it.
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Vergleich von Lagerbestand und Reservierungen zeigt die Verfügbarkeit des "
                                           "Materials.\r\nVerfügbar = Lagerbestand minus Reservierungen."),
                            this));
    // the legend of the status colours
    auto* pnl_Legende = benannt(new QWidget(this), "pnl_Legende");
    auto* legende = new QGridLayout(pnl_Legende);
    legende->setContentsMargins(0, 0, 0, 0);
    legende->addWidget(benannt(new QLabel(QStringLiteral("Legende:"), pnl_Legende), "lbl_Legende"), 0, 0, 1, 2);
    const struct {
        TUeberwachungsStatus status;
        const char* name;
        const char* text;
    } farben[] = {
        {TUeberwachungsStatus::Rot, "Rot", "Die verfügbare Menge ist kleiner als der Mindestbestand."},
        {TUeberwachungsStatus::Gelb, "Gelb",
         "Die verfügbare Menge ist gleich oder kleiner als der Meldebestand , der Mindestbestand ist jedoch noch nicht "
         "erreicht."},
        {TUeberwachungsStatus::Gruen, "Gruen", "Die verfügbare Menge ist größer als der Meldebestand"},
    };
    // Row 0 holds the heading of the legend, so the colours begin at row 1.
    int zeile = 1;
    for (const auto& f : farben) {
        // The object names are put together from the colour name, for example "shp_LegendeRot" and
        // "lbl_LegendeRot".
        auto* fleck = benannt(new QLabel(QStringLiteral("      "), pnl_Legende),
                              (QStringLiteral("shp_Legende") + QLatin1String(f.name)).toLatin1().constData());
        // Without this the label would not paint the palette's window colour, and the patch would
        // stay invisible.
        fleck->setAutoFillBackground(true);
        QPalette p = fleck->palette();
        p.setColor(QPalette::Window, Statusfarbe(f.status));
        fleck->setPalette(p);
        legende->addWidget(fleck, zeile, 0);
        legende->addWidget(benannt(new QLabel(QString::fromUtf8(f.text), pnl_Legende),
                                   (QStringLiteral("lbl_Legende") + QLatin1String(f.name)).toLatin1().constData()),
                           zeile, 1);
        ++zeile;
    }
    legende->setColumnStretch(1, 1);
    v->addWidget(pnl_Legende);
    auto* oben = new QHBoxLayout;
    auto* f = new QFormLayout;
    cbLagerwert = benannt(new QComboBox(this), "cbLagerwert");
    // The position of an entry, not its text, goes into the filter as Bewertung. Reordering the
    // entries changes which price is used. The same holds for the three comparison boxes below.
    cbLagerwert->addItems({QStringLiteral("Kalkulierter EK-Preis mit MGK"), QStringLiteral("Kalkulierter EK-Preis ohne MGK"),
                           QStringLiteral("Aktueller Ek-Preis mit MGK"), QStringLiteral("Aktueller Ek-Preis ohne MGK")});
    cbLagerwert->setCurrentIndex(2);
    cbLagerbestand = benannt(new QComboBox(this), "cbLagerbestand");
    cbLagerbestand->addItems({QStringLiteral("egal"), QStringLiteral("> 0"), QStringLiteral("= 0")});
    cbReservierungen = benannt(new QComboBox(this), "cbReservierungen");
    cbReservierungen->addItems({QStringLiteral("egal"), QStringLiteral("> 0"), QStringLiteral("= 0")});
    cbVerfuegbar = benannt(new QComboBox(this), "cbVerfuegbar");
    // The third choice is "<= 0" here, unlike the two boxes above, because the available quantity
    // can be negative: a stock of 5 with 8 reserved gives -3.
    cbVerfuegbar->addItems({QStringLiteral("egal"), QStringLiteral("> 0"), QStringLiteral("<= 0")});
    edReservierungenBis = fensterbau::datumsfeld(this, "edReservierungenBis");
    f->addRow(QStringLiteral("Lagerwert = Lagerbestand *"), cbLagerwert);
    f->addRow(QStringLiteral("Lagerbestand:"), cbLagerbestand);
    f->addRow(QStringLiteral("Reservierungen:"), cbReservierungen);
    f->addRow(QStringLiteral("verfügbar: "), cbVerfuegbar);
    f->addRow(QStringLiteral("Nur Reservierungen \r\nberücksichtigen bis:"), edReservierungenBis);
    oben->addLayout(f);
    auto* liste = new QVBoxLayout;
    liste->addWidget(new QLabel(QStringLiteral("Zu überwachende Materialien"), this));
    grdUeberwacht = benannt(new QTableWidget(0, 2, this), "grdUeberwacht");
    grdUeberwacht->setHorizontalHeaderLabels({QStringLiteral("Material-Nr."), QStringLiteral("NUMMER")});
    // The hidden column carries the NUMMER of the watch entry, which Material_Entfernen needs to
    // remove the right record.
    grdUeberwacht->setColumnHidden(1, true);
    grdUeberwacht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUeberwacht->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->addWidget(grdUeberwacht);
    auto* lk = new QHBoxLayout;
    btn_Hinzufuegen = fensterbau::knopf(this, QStringLiteral("btn_Hinzufuegen"), QStringLiteral("Hinzufügen"));
    btn_Entfernen = fensterbau::knopf(this, QStringLiteral("btn_Entfernen"), QStringLiteral("Entfernen"));
    lk->addWidget(btn_Hinzufuegen);
    lk->addWidget(btn_Entfernen);
    liste->addLayout(lk);
    oben->addLayout(liste);
    v->addLayout(oben);
    wowGridLagerueberwachung = benannt(new QTableWidget(this), "wowGridLagerueberwachung");
    wowGridLagerueberwachung->setColumnCount(int(std::size(kErgebnisSpalten)));
    QStringList titel;
    for (const auto& s : kErgebnisSpalten)
        titel << QString::fromUtf8(s.titel);
    wowGridLagerueberwachung->setHorizontalHeaderLabels(titel);
    // The stock value stays hidden in the list, but its cells are filled all the same, because
    // btn_SummeLagerwerteClick adds them up.
    wowGridLagerueberwachung->setColumnHidden(int(std::size(kErgebnisSpalten)) - 1, true);
    wowGridLagerueberwachung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowGridLagerueberwachung->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowGridLagerueberwachung->verticalHeader()->hide();
    v->addWidget(wowGridLagerueberwachung, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(new QLabel(QStringLiteral("Summe Lagerwerte:"), this));
    lbl_SummeLagerwerte = benannt(new QLabel(QStringLiteral("(noch nicht berechnet)"), this), "lbl_SummeLagerwerte");
    unten->addWidget(lbl_SummeLagerwerte);
    btn_SummeLagerwerte =
        fensterbau::knopf(this, QStringLiteral("btn_SummeLagerwerte"), QStringLiteral("Summe Lagerwerte"));
    unten->addWidget(btn_SummeLagerwerte);
    unten->addWidget(new QLabel(QStringLiteral("Gesamt-Status: "), this));
    pnlGesamtStatus = benannt(new QLabel(QStringLiteral("      "), this), "pnlGesamtStatus");
    // As in the legend, needed for the status colour to be painted at all.
    pnlGesamtStatus->setAutoFillBackground(true);
    unten->addWidget(pnlGesamtStatus);
    unten->addStretch();
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Lagerbestände aktualisieren"));
    btn_Drucken = fensterbau::knopf(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Aktualisieren, btn_Drucken, btn_Schliessen})
        unten->addWidget(b);
    v->addLayout(unten);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Drucken(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_AktualisierenClick(); }); });
    connect(btn_SummeLagerwerte, &QPushButton::clicked, this, [this] { btn_SummeLagerwerteClick(); });
    connect(btn_Entfernen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Material_Entfernen(); }); });
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            QString nr;
            // Nothing is added when the input is cancelled; the text is checked in
            // Material_Hinzufuegen.
            if (mv::vcl::inputQuery(QStringLiteral("Material hinzufügen"), QStringLiteral("Material-Nr."), nr))
                Material_Hinzufuegen(nr);
        });
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // Makes a menu command from a name, a text and a member function. The action is attached to
    // the result table, which is what puts it into the context menu set up below.
    auto befehl = [this](const char* name, const QString& text, void (TFLagerUeberwachung::*f)()) {
        auto* a = new QAction(text, wowGridLagerueberwachung);
        a->setObjectName(QLatin1String(name));
        wowGridLagerueberwachung->addAction(a);
        connect(a, &QAction::triggered, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
        return a;
    };
    // With this policy Qt builds the context menu from the actions of the table, in the order in
    // which they were added.
    wowGridLagerueberwachung->setContextMenuPolicy(Qt::ActionsContextMenu);
    pmi_Materialstamm = befehl("pmi_Materialstamm", QStringLiteral("Materialstamm aufrufen"),
                               &TFLagerUeberwachung::_Materialstamm_Aufrufen);
    pmi_Reservierungen = befehl("pmi_Reservierungen", QStringLiteral("Reservierungen aufrufen"),
                                &TFLagerUeberwachung::_Reservierungen_Aufrufen);
    pmi_OffeneBestellungen = befehl("pmi_OffeneBestellungen", QStringLiteral("Offene Bestellungen und Anfragen"),
                                    &TFLagerUeberwachung::_Offene_Bestellungen_Aufrufen);
    pmi_InsLager = befehl("pmi_InsLager", QStringLiteral("Ins Lager"), &TFLagerUeberwachung::_Ins_Lager);
    // the titles marked "*" are links
    connect(wowGridLagerueberwachung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The click is on a header and names no row, so the calls work on the current row and do
        // nothing when there is none.
        if (c == kMaterialSpalte)
            mv::vcl::guarded([this] { _Materialstamm_Aufrufen(); });
        else if (c == kReserviertSpalte)
            mv::vcl::guarded([this] { _Reservierungen_Aufrufen(); });
    });
    connect(wowGridLagerueberwachung, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // Whatever cell of the row is clicked, the material number comes from column 0 of that
        // row.
        if (QTableWidgetItem* item = wowGridLagerueberwachung->item(r, 0))
            _Lager_Oeffnen(item->text(), QStringLiteral("M"));
    });
    // Fires once, 300 ms after the window is shown, so the first query does not run inside doShow
    // itself.
    tmr_Start.setSingleShot(true);
    tmr_Start.setInterval(300);
    // One minute in milliseconds. Each load stops this timer and a successful one starts it again,
    // so the minute counts from the end of the last load and not from its beginning.
    tmr_Aktualisieren.setInterval(60000);
    connect(&tmr_Start, &QTimer::timeout, this, [this] {
        mv::vcl::guarded([this] { btn_AktualisierenClick(); });
    });
    connect(&tmr_Aktualisieren, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { btn_AktualisierenClick(); }); });
}

// Fills the watch list at once and leaves the larger result list to tmr_Start.
void TFLagerUeberwachung::doShow()
{
    TFQuorForm_MV::doShow();
    mv::vcl::guarded([this] { Ueberwachte_Laden(); });
    tmr_Start.start();
}

void TFLagerUeberwachung::doDestroy()
{
    // The timers go first: a tick after the next step would start a load on a transaction that is
    // already finished.
    tmr_Start.stop();
    tmr_Aktualisieren.stop();
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doDestroy();
}

// Reads the whole watch list anew rather than changing single rows, so after adding or removing
// the table matches the database. The selection is lost in the process.
void TFLagerUeberwachung::Ueberwachte_Laden()
{
    grdUeberwacht->setRowCount(0);
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Lokal, QStringLiteral("select NUMMER, MAT_TEILE_NR from LAGERBESTAENDE_UEBERWACHUNG order by MAT_TEILE_NR"));
    q->open();
    for (int r = 0; !q->eof(); q->next(), ++r) {
        grdUeberwacht->insertRow(r);
        // The order is swapped against the statement: field 1, the material number, goes into the
        // visible column 0, and field 0, the NUMMER, into the hidden column 1.
        grdUeberwacht->setItem(r, 0, new QTableWidgetItem(q->field(1).asString()));
        grdUeberwacht->setItem(r, 1, new QTableWidgetItem(q->field(0).asString()));
    }
    q->close();
    ta.festschreiben();
}

// The common path for the button, both timers and the booking notice. It takes the filters from
// the boxes, runs the statement, fills the table row by row, and then keeps what printing needs
// and sets the overall status. Returns false when loading failed; the error has then been handled
// here and is not passed on.
bool TFLagerUeberwachung::btn_AktualisierenClick()
{
    // Stopped for the duration of the load and started again at the very end. After an error it
    // stays stopped, so the same error does not come back each minute; the next successful load
    // resumes it.
    tmr_Aktualisieren.stop();
    btn_Aktualisieren->setEnabled(false);
    // Re-enables the button in its destructor, which covers the early return after an error as
    // well as the normal end.
    struct Wieder {
        QPushButton* b;
        ~Wieder() { b->setEnabled(true); }
    } wieder{btn_Aktualisieren};
    TUeberwachungsFilter f;
    // The boxes pass their positions on as numbers, so their entries have to keep the order in
    // which _Ueberwachung_Sql expects them.
    f.Bewertung = cbLagerwert->currentIndex();
    f.Lagerbestand = cbLagerbestand->currentIndex();
    f.Reservierungen = cbReservierungen->currentIndex();
    f.Verfuegbar = cbVerfuegbar->currentIndex();
    f.ReservierungenBis = fensterbau::datum(edReservierungenBis);
    QVariantMap werte;
    // Also fills werte with the parameters, so it has to come before the query is built.
    const QString sql = _Ueberwachung_Sql(f, werte);
    mv::vcl::WaitCursor sanduhr;
    // The old list, its "loaded" mark and its print numbers are dropped together before the query
    // runs. After an error, printing is therefore refused instead of using an outdated list.
    wowGridLagerueberwachung->setRowCount(0);
    Geladen = false;
    DruckNummern.clear();
    // Collects one status per row for the overall status worked out after the loop.
    QList<TUeberwachungsStatus> stati;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal, sql, werte);
        q->open();
        for (int r = 0; !q->eof(); q->next(), ++r) {
            wowGridLagerueberwachung->insertRow(r);
            // One number per row, in the order shown, handed to the printout later.
            DruckNummern << q->fieldByName(QStringLiteral("NUMMER")).asString();
            double bestand = q->fieldByName(QStringLiteral("LAGERBESTAND")).asDouble();
            double reserviert = q->fieldByName(QStringLiteral("RESERVIERBESTAND_GESAMT")).asDouble();
            // With an end date, the quantity reserved up to that date takes the place of the
            // total. It then counts for the reserved column, the available quantity and the status
            // alike.
            if (f.ReservierungenBis.isValid())
                reserviert = q->fieldByName(QStringLiteral("RESBESTAND_BIS_TERMIN")).asDouble();
            // Computed here instead of read from the result, so that the end date has its effect:
            // a stock of 100 with 120 reserved in total gives -20, but with 30 reserved up to the
            // date it gives 70.
            const double verfuegbar = bestand - reserviert;
            for (int c = 0; c < int(std::size(kErgebnisSpalten)); ++c) {
                const QString feld = QLatin1String(kErgebnisSpalten[c].feld);
                double zahl = 0;
                QString text;
                // The two computed quantities come first, so their columns show the values from
                // above and not those of the query. STATUS is not read at all: its cell stays
                // without text and gets a colour below.
                if (feld == QLatin1String("RESERVIERBESTAND_GESAMT"))
                    zahl = reserviert;
                else if (feld == QLatin1String("LAGERBESTAND_VERFUEGBAR_GESAMT"))
                    zahl = verfuegbar;
                else if (feld != QLatin1String("STATUS") && kErgebnisSpalten[c].stellen >= 0)
                    zahl = q->fieldByName(feld).asDouble();
                else if (feld != QLatin1String("STATUS"))
                    text = q->fieldByName(feld).asString();
                if (kErgebnisSpalten[c].stellen >= 0)
                    text = ueberwachungZahl(zahl);
                auto* item = new QTableWidgetItem(text);
                // The unrounded number is kept for adding up, so the sum does not depend on the
                // rounded German text. Text columns hold 0 here.
                item->setData(Qt::UserRole, zahl);
                wowGridLagerueberwachung->setItem(r, c, item);
            }
            // Judged by the computed available quantity and by the two limits of the same record,
            // so each material is measured against its own limits.
            const TUeberwachungsStatus s =
                _Ueberwachung_Status(verfuegbar, q->fieldByName(QStringLiteral("MELDEBESTAND")).asDouble(),
                                     q->fieldByName(QStringLiteral("MINBESTAND")).asDouble());
            stati << s;
            // Has to come after the column loop, which creates this cell.
            wowGridLagerueberwachung->item(r, kStatusSpalte)->setBackground(Statusfarbe(s));
            // The status goes into the next role, since Qt::UserRole already holds the number of
            // the cell.
            wowGridLagerueberwachung->item(r, kStatusSpalte)->setData(Qt::UserRole + 1, int(s));
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // Without the global data object the message is left out, and the return value alone tells
        // of the failure.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("btn_Aktualisieren"),
                                        QStringLiteral("Es ist ein Problem beim Aktualisieren aufgetreten"), fehlerText(e), &e);
        return false;
    }
    // Set after the transaction has ended well; from now on printing is allowed and a material
    // booking triggers a reload.
    Geladen = true;
    // Statement and parameters are kept as they were for this load. A printout therefore matches
    // the list on screen even if the boxes have been changed since. The flag says whether an end
    // date for reservations was in use.
    DruckSql = _Ueberwachung_Druck_Sql(sql, f.ReservierungenBis.isValid());
    DruckWerte = werte;
    TUeberwachungsStatus gesamt;
    // gesamt has no value of its own before the call and is read only when the call reports
    // success.
    if (_Ueberwachung_Gesamtstatus(stati, gesamt)) {
        QPalette p = pnlGesamtStatus->palette();
        p.setColor(QPalette::Window, Statusfarbe(gesamt));
        pnlGesamtStatus->setPalette(p);
        // Keeps the status as a number beside the colour, so it can be read without comparing
        // colours.
        pnlGesamtStatus->setProperty("Status", int(gesamt));
    }
    tmr_Aktualisieren.start();
    return true;
}

// Adds up the numbers stored in the hidden last column, so it covers the rows loaded at this
// moment and needs no query. An empty list gives 0.
void TFLagerUeberwachung::btn_SummeLagerwerteClick()
{
    double summe = 0;
    for (int r = 0; r < wowGridLagerueberwachung->rowCount(); ++r)
        summe += wowGridLagerueberwachung->item(r, int(std::size(kErgebnisSpalten)) - 1)->data(Qt::UserRole).toDouble();
    lbl_SummeLagerwerte->setText(mv::text::formatFloat(QStringLiteral("0.00"), summe));
}

// Accepts a positive whole number, with blanks around it allowed: " 4711 " becomes 4711, while
// "12a", "0" and an empty text return false before the database is reached.
bool TFLagerUeberwachung::Material_Hinzufuegen(const QString& MaterialNr)
{
    bool ok = false;
    const int nr = MaterialNr.trimmed().toInt(&ok);
    if (!ok || nr <= 0)
        return false;
    // The outcome of the insert goes through _Ergebnis_Zeigen, and the list is reloaded only when
    // that returns true.
    if (!_Ergebnis_Zeigen(_Ueberwachung_Material_Hinzufuegen(ta_Lokal, nr, Anmeldename),
                          QStringLiteral("_Material_hinz")))
        return false;
    Ueberwachte_Laden();
    grdUeberwacht->setCurrentCell(grdUeberwacht->rowCount() - 1, 0);
    return true;
}

void TFLagerUeberwachung::Material_Entfernen()
{
    // Qt gives -1 when no row is current, and then there is nothing to remove and no question to
    // ask.
    const int r = grdUeberwacht->currentRow();
    if (r < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll das ausgewählte Material aus der Überwachung entfernt werden ?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Identifies the entry by the NUMMER from the hidden column, not by the material number that
    // the user sees.
    if (!_Ergebnis_Zeigen(_Ueberwachung_Entfernen(ta_Lokal, grdUeberwacht->item(r, 1)->text().toInt()),
                          QStringLiteral("TFLagerUeberwachung.Material_Entfernen")))
        return;
    Ueberwachte_Laden();
}

// Prints from what the last successful load left behind: the row numbers, the parameters and the
// print statement. The filter boxes are not read again.
void TFLagerUeberwachung::_Drucken()
{
    if (!Geladen) {
        mv::vcl::messageDlg(QStringLiteral("Bitte starten Sie zuerst die Auswertung."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // Created at the first printout and reused for the later ones.
    if (!Druck)
        Druck = new TLagerListendruck(this);
    Druck->Drucken({QStringLiteral("Lagerueberwachung;1")}, DruckNummern, DruckWerte,
                   {{QStringLiteral("LAGERUEBERWACHUNG"), DruckSql}});
}


// The material number of the current row, or an empty text when no row is current or the cell is
// missing. The four calls below rely on this and do nothing on an empty text.
QString TFLagerUeberwachung::aktuellesMaterial() const
{
    const int r = wowGridLagerueberwachung->currentRow();
    const QTableWidgetItem* item = r >= 0 ? wowGridLagerueberwachung->item(r, kMaterialSpalte) : nullptr;
    return item ? item->text().trimmed() : QString();
}

// Reached from the context menu and from a click on the title of the material column.
void TFLagerUeberwachung::_Materialstamm_Aufrufen()
{
    const QString nr = aktuellesMaterial();
    if (!nr.isEmpty())
        _Material_Oeffnen_Text(nr);
}

void TFLagerUeberwachung::_Reservierungen_Aufrufen()
{
    // sorted by date, the part kind "Material" and the row's number as filters
    const QString nr = aktuellesMaterial();
    // Also reached by a click on the title of the reserved column. The number is passed as text,
    // just as the cell shows it.
    if (!nr.isEmpty())
        _Reservierungen_Oeffnen(QStringLiteral("Termin"), 2, -1, nr, 0, 0);
}

// Passes the material number alone; the filter boxes of this window have no influence on what
// opens.
void TFLagerUeberwachung::_Offene_Bestellungen_Aufrufen()
{
    const QString nr = aktuellesMaterial();
    if (!nr.isEmpty())
        _Bestelluebersicht_Oeffnen(nr);
}

// Opens the same window as a double click in the list, but for the current row instead of the
// clicked one. "M" marks the number as that of a material.
void TFLagerUeberwachung::_Ins_Lager()
{
    const QString nr = aktuellesMaterial();
    if (!nr.isEmpty())
        _Lager_Oeffnen(nr, QStringLiteral("M"));
}
