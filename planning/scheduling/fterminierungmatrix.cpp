/*
 * Builds the window that shows the planned load of work centres per day as a tree of groups, with
 * the target/actual page on a second tab. Showing the window starts a short timer that sets the
 * dates and reads the group lists; the matrix itself is read only on request, by button, F5 or
 * _Timer_Starten. A request packs the filter fields into a TMatrixFilter, TBelegungsmatrixDienst
 * answers with the matrix, and zeigen lays it out in the grid that planungsgruppen() selects.
 * zeigen also stores ids and dates in the grid, and Detail_Oeffnen depends on them.
 */
#include "planning/scheduling/fterminierungmatrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "partners/daten/kostenstellenwahl.h"
#include "core/forms/knopfzeile.h"
#include "planning/daten/dataterminierung.h"
#include "planning/scheduling/fterminierungdetail.h"
#include "planning/scheduling/sollistseite.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// the day number of the date scale (day 0: 30 December 1899)
qint64 tagesnummer(const QDate& d)
{
    return QDate(1899, 12, 30).daysTo(d);
}

// Selecting by item rather than by row lets a single day cell be highlighted, and the custom
// context menu policy makes the grid emit the signal that the constructor ties to ppm_Uebersicht.
QTreeWidget* uebersichtsgitter(QWidget* eltern, const char* name)
{
    auto* g = benannt(new QTreeWidget(eltern), name);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setRootIsDecorated(true);
    return g;
}

// Refilling drops an earlier choice. The blank entry with number 0 goes in before the read, so it
// is there even when the read fails, and it must stay at index 0, which the clear buttons and
// Filter_Zuruecksetzen select.
void gruppenFuellen(QComboBox* c, int art)
{
    c->clear();
    c->addItem(QString(), 0);
    const TErgebnis<QList<TKostenstGruppe>> g = T_dataTerminierung()._Fuelle_CheckListEdit_KostenStGruppen(art);
    if (!g)
        return;
    for (const TKostenstGruppe& x : *g)
        c->addItem(x.Bezeichnung, x.Nummer);
}

} // namespace

// Creates the widgets, then the connections, and sets the start values last, because
// Filter_Zuruecksetzen touches fields of both pages. Both group kinds get their own combo box and
// grid; the configuration only decides which are visible.
TFrm_Terminierung_Matrix::TFrm_Terminierung_Matrix(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("Frm_Terminierung_Matrix"));
    setClassName(QStringLiteral("TFrm_Terminierung_Matrix"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Übersicht Kostenstellenbelegung / Tag  -  Summen Soll / Ist"));
    resize(1200, 700);
    // Has to be set before TSollIstSeite is created, because that constructor already asks for
    // today's date.
    Heute = [] { return QDate::currentDate(); };
    auto* fenster = new QVBoxLayout(this);
    pgc_Matrix = benannt(new QTabWidget(this), "pgc_Matrix");
    auto* uebersicht = benannt(new QWidget(pgc_Matrix), "ts_Uebersicht");
    auto* haupt = new QVBoxLayout(uebersicht);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Übersicht Kostenstellenbelegung / Tag"),
        QStringLiteral("Übersicht über alle (planungsrelevanten) Kostenstellen und deren Belegung für einen Zeitraum bis "
                       "100 Tage. Es werden nur offene, nicht erledigte Arbeitsgänge berücksichtigt."),
        50, "ip_Header"));

    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), uebersicht), "ip_Filter");
    auto* fl = new QGridLayout(filter);
    // each filter beside its clear button
    const auto mitLeeren = [filter](QWidget* feld, const char* name) {
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->addWidget(feld, 1);
        auto* x = fensterbau::knopf(filter, QLatin1String(name), QStringLiteral("X"), QStringLiteral("Filter löschen"));
        x->setMaximumWidth(24);
        zeile->addWidget(x);
        return std::pair{zeile, x};
    };
    fl->addWidget(new QLabel(QStringLiteral("Datum von"), filter), 0, 0);
    TVonDatum = fensterbau::datumsfeld(filter, "TVonDatum");
    fl->addWidget(TVonDatum, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("bis"), filter), 0, 2);
    TBisDatum = fensterbau::datumsfeld(filter, "TBisDatum");
    auto [datumZeile, datumLeeren] = mitLeeren(TBisDatum, "btn_DatumLeeren");
    btn_DatumLeeren = datumLeeren;
    fl->addLayout(datumZeile, 0, 3);
    fl->addWidget(new QLabel(QStringLiteral("Kostenstelle"), filter), 1, 0);
    TKostenstelle = benannt(new QLineEdit(filter), "TKostenstelle");
    auto [kstZeile, kstLeeren] = mitLeeren(TKostenstelle, "btn_KostenstelleLeeren");
    btn_KostenstelleLeeren = kstLeeren;
    btn_Kostenstelle = fensterbau::knopf(filter, QStringLiteral("btn_Kostenstelle"), QStringLiteral("..."),
                                         QStringLiteral("Kunden-Liste anzeigen"));
    btn_Kostenstelle->setMaximumWidth(30);
    kstZeile->insertWidget(1, btn_Kostenstelle);
    fl->addLayout(kstZeile, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("Kostenstellen-\r\ngruppe"), filter), 1, 2);
    tcGruppe = benannt(new QComboBox(filter), "tcGruppe");
    auto [gruppeZeile, gruppeLeeren] = mitLeeren(tcGruppe, "btn_GruppeLeeren");
    btn_GruppeLeeren = gruppeLeeren;
    fl->addLayout(gruppeZeile, 1, 3);
    fl->addWidget(new QLabel(QStringLiteral("Kostenstellen-\r\ngruppe (Planung)"), filter), 1, 4);
    wDBLcbKSTGruppePlanung = benannt(new QComboBox(filter), "wDBLcbKSTGruppePlanung");
    auto [planungZeile, planungLeeren] = mitLeeren(wDBLcbKSTGruppePlanung, "btn_GruppePlanungLeeren");
    btn_GruppePlanungLeeren = planungLeeren;
    fl->addLayout(planungZeile, 1, 5);
    connect(btn_DatumLeeren, &QPushButton::clicked, this, [this] {
        TVonDatum->setDate(Heute());
        TBisDatum->setDate(Heute().addDays(100));
    });
    connect(btn_KostenstelleLeeren, &QPushButton::clicked, this, [this] { TKostenstelle->clear(); });
    connect(btn_GruppeLeeren, &QPushButton::clicked, this, [this] { tcGruppe->setCurrentIndex(0); });
    connect(btn_GruppePlanungLeeren, &QPushButton::clicked, this,
            [this] { wDBLcbKSTGruppePlanung->setCurrentIndex(0); });
    connect(btn_Kostenstelle, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKostenstelleGewaehlt> k = _Kostenstelle_Waehlen())
            TKostenstelle->setText(QString::number(k->KostenstNr));
    });
    auto* anzeige = benannt(new QGroupBox(QStringLiteral("Belegungsanzeige"), filter), "rgp_AnzeigeBelegung");
    auto* al = new QHBoxLayout(anzeige);
    rb_Prozent = benannt(new QRadioButton(QStringLiteral("in Prozent (%)"), anzeige), "rb_Prozent");
    rb_Stunden = benannt(new QRadioButton(QStringLiteral("in Stunden"), anzeige), "rb_Stunden");
    rb_Prozent->setChecked(true);
    al->addWidget(rb_Prozent);
    al->addWidget(rb_Stunden);
    fl->addWidget(anzeige, 0, 4, 1, 2);
    cb_TageOhneBelegungAusblenden = benannt(new QCheckBox(QStringLiteral("Tage ohne Belegung ausblenden"), filter),
                                            "cb_TageOhneBelegungAusblenden");
    fl->addWidget(cb_TageOhneBelegungAusblenden, 2, 0, 1, 2);
    cb_AbzugVerbrauchteZeit = benannt(
        new QCheckBox(QStringLiteral("Verbrauchte/Gebuchte Zeiten von\r\nSollbelegung abziehen"), filter),
        "cb_AbzugVerbrauchteZeit");
    fl->addWidget(cb_AbzugVerbrauchteZeit, 2, 2, 1, 2);
    btn_FilterZuruecksetzen =
        fensterbau::knopf(filter, QStringLiteral("btn_FilterZuruecksetzen"),
                          QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    fl->addWidget(btn_FilterZuruecksetzen, 2, 4);
    AdvGlowBtn_Aktualisieren =
        fensterbau::knopf(filter, QStringLiteral("AdvGlowBtn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    AdvGlowBtn_Aktualisieren->setToolTip(QStringLiteral("Übersicht aktualisieren"));
    fl->addWidget(AdvGlowBtn_Aktualisieren, 2, 5);
    haupt->addWidget(filter);

    wowgrd_Uebersicht_Kostenstellengruppe = uebersichtsgitter(uebersicht, "wowgrd_Uebersicht_Kostenstellengruppe");
    wowgrd_Uebersicht_KostenstellengruppePlanung =
        uebersichtsgitter(uebersicht, "wowgrd_Uebersicht_KostenstellengruppePlanung");
    haupt->addWidget(wowgrd_Uebersicht_Kostenstellengruppe, 1);
    haupt->addWidget(wowgrd_Uebersicht_KostenstellengruppePlanung, 1);

    auto* legende = benannt(new QGroupBox(QStringLiteral("Legende"), uebersicht), "ip_Legende");
    // two entries a row: the legend keeps the width of the filter
    auto* ll = new QGridLayout(legende);
    // The legend has its own copy of the colours, while the cells take theirs from m_matrix.Farbe,
    // so a changed colour has to be changed in both places.
    const struct {
        const char* text;
        QColor farbe;
    } eintraege[] = {{"Kostenstelle ist nicht ausgelastet (Auslastung 1% bis 89%)", QColor(128, 255, 128)},
                     {"Kostenstelle ist ausgelastet (Auslastung 90 % bis 100 %)", QColor(255, 255, 128)},
                     {"Kostenstelle ist überlastet (Auslastung > 100 %)", QColor(255, 128, 128)},
                     {"Auslastung der Kostenstelle ist bei Abzug verbrauchter Zeit auf 0% gesunken", QColor(100, 177, 255)}};
    int nr = 0;
    for (const auto& e : eintraege) {
        auto* l = new QLabel(QString::fromUtf8(e.text), legende);
        l->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px;").arg(e.farbe.name()));
        // Entries 0 to 3 land at row and column (0,0), (0,1), (1,0) and (1,1).
        ll->addWidget(l, nr / 2, nr % 2);
        ++nr;
    }
    haupt->addWidget(legende);
    pgc_Matrix->addTab(uebersicht, QStringLiteral("Übersicht Kostenstellenbelegung / Tag"));
    // The page receives the group kind as a fixed value but the clock as a call through this
    // window, so a Heute replaced later takes effect there too.
    ts_SollIst = new TSollIstSeite(pgc_Matrix, planungsgruppen(), [this] { return Heute(); });
    pgc_Matrix->addTab(ts_SollIst, QStringLiteral("Summen Soll/Ist"));
    fenster->addWidget(pgc_Matrix, 1);

    auto* fuss = new QHBoxLayout;
    fenster->addLayout(fuss);
    btn_CSVExport = fensterbau::knopf(this, QStringLiteral("btn_CSVExport"), QStringLiteral("CSV-Export"));
    fuss->addWidget(btn_CSVExport);
    fuss->addStretch();
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Schliessen);

    ppm_Uebersicht = benannt(new QMenu(this), "ppm_Uebersicht");
    QAction* detail = ppm_Uebersicht->addAction(QStringLiteral("Detailanzeige Kostenstellenbelegung"), this,
                                                [this] { Detail_Oeffnen(); });
    detail->setObjectName(QStringLiteral("pmi_Detailanzeige"));

    Timer_Start = benannt(new QTimer(this), "Timer_Start");
    Timer_Start->setInterval(300);
    // One run per start: the lists are read from the event loop 300 ms after showing, not inside
    // doShow.
    Timer_Start->setSingleShot(true);
    connect(Timer_Start, &QTimer::timeout, this, [this] { Timer_StartTimer(); });
    connect(AdvGlowBtn_Aktualisieren, &QPushButton::clicked, this, [this] { AdvGlowBtn_AktualisierenClick(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
            [this] {
                if (pgc_Matrix->currentWidget() == ts_SollIst)
                    ts_SollIst->Aktualisieren();
                else
                    AdvGlowBtn_AktualisierenClick();
            });
    connect(btn_CSVExport, &QPushButton::clicked, this, [this] { CSV_Export(); });
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    for (QTreeWidget* g : {wowgrd_Uebersicht_Kostenstellengruppe, wowgrd_Uebersicht_KostenstellengruppePlanung}) {
        connect(g, &QWidget::customContextMenuRequested, this, [this, g, detail](const QPoint& p) {
            const QTreeWidgetItem* it = g->currentItem();
            const int s = g->currentColumn();
            // Days begin at column 2, after the name and the capacity. For a blank day cell the
            // entry is greyed out.
            detail->setEnabled(it && s >= 2 && !it->text(s).trimmed().isEmpty());
            ppm_Uebersicht->popup(g->viewport()->mapToGlobal(p));
        });
        connect(g->header(), &QHeaderView::sectionClicked, this, [this] { Detail_Oeffnen(); });
    }
    // J in either case, with or without blanks around it, ticks the box; without _dataGlobal it
    // stays clear. Filter_Zuruecksetzen does not touch this box, so the configured value survives
    // the call below.
    cb_AbzugVerbrauchteZeit->setChecked(_dataGlobal
                                        && _dataGlobal->Planung_AbzugVerbrauchteZeit.trimmed().toUpper()
                                               == QLatin1String("J"));
    // This also resets ts_SollIst, which reads its group lists straight away; the two combo boxes
    // of this page stay empty until Timer_StartTimer.
    Filter_Zuruecksetzen();
    wowgrd_Uebersicht_Kostenstellengruppe->setVisible(!planungsgruppen());
    wowgrd_Uebersicht_KostenstellengruppePlanung->setVisible(planungsgruppen());
    tcGruppe->setVisible(!planungsgruppen());
    wDBLcbKSTGruppePlanung->setVisible(planungsgruppen());
}

TFrm_Terminierung_Matrix::~TFrm_Terminierung_Matrix() = default;

// Planning groups are the default: a missing _dataGlobal, an empty setting or other text selects
// them. Only the word Kostenstellengruppen, compared case-sensitively after trimming, switches to
// the plain groups.
bool TFrm_Terminierung_Matrix::planungsgruppen() const
{
    return !_dataGlobal || _dataGlobal->Planung_Gesamtuebersicht_Register.trimmed() != QLatin1String("Kostenstellengruppen");
}

QTreeWidget* TFrm_Terminierung_Matrix::Uebersicht() const
{
    return planungsgruppen() ? wowgrd_Uebersicht_KostenstellengruppePlanung : wowgrd_Uebersicht_Kostenstellengruppe;
}

// The timer starts on every call, so showing the window again also sets the dates back and refills
// the lists.
void TFrm_Terminierung_Matrix::doShow()
{
    TFQuorForm_MV::doShow();
    // the window opens on its first page; the deferred start fills the
    // lists and leaves the page a user turned to in the meantime
    pgc_Matrix->setCurrentIndex(0);
    Timer_Start->start();
}

// The per cent or hours choice and the two checkboxes keep their state, and neither grid is read
// again.
void TFrm_Terminierung_Matrix::Filter_Zuruecksetzen()
{
    TVonDatum->setDate(Heute());
    TBisDatum->setDate(Heute().addDays(100));
    TKostenstelle->clear();
    tcGruppe->setCurrentIndex(0);
    wDBLcbKSTGruppePlanung->setCurrentIndex(0);
    if (ts_SollIst)
        ts_SollIst->Filter_Zuruecksetzen();
}

// Sets the dates and reads the group lists of both pages, but leaves the matrix as it is until a
// refresh.
void TFrm_Terminierung_Matrix::Timer_StartTimer()
{
    // When _Timer_Starten comes here while the timer is still waiting, stopping it prevents a
    // second run that would throw away dates and groups chosen in the meantime.
    Timer_Start->stop();
    TVonDatum->setDate(Heute());
    TBisDatum->setDate(Heute().addDays(100));
    gruppenFuellen(tcGruppe, 0);
    gruppenFuellen(wDBLcbKSTGruppePlanung, 1);
    ts_SollIst->Starten();
}

// The lists have to be filled before the refresh, because the filter takes its group from the
// combo box.
void TFrm_Terminierung_Matrix::_Timer_Starten()
{
    Timer_StartTimer();
    // the welcome page asks for the matrix: its page in front
    pgc_Matrix->setCurrentIndex(0);
    AdvGlowBtn_AktualisierenClick();
}

// A failed read is reported and returns before m_matrix is replaced, so the earlier matrix and its
// display stay in place.
void TFrm_Terminierung_Matrix::AdvGlowBtn_AktualisierenClick()
{
    mv::vcl::WaitCursor warten;
    TMatrixFilter f;
    f.Von = fensterbau::datum(TVonDatum);
    f.Bis = fensterbau::datum(TBisDatum);
    f.Planungsgruppen = planungsgruppen();
    // The blank entry gives 0, and so does a box without entries, whose invalid currentData()
    // converts to 0.
    f.Gruppe = (f.Planungsgruppen ? wDBLcbKSTGruppePlanung : tcGruppe)->currentData().toInt();
    f.Kostenstelle = TKostenstelle->text();
    f.InStunden = rb_Stunden->isChecked();
    f.TageOhneBelegungAusblenden = cb_TageOhneBelegungAusblenden->isChecked();
    f.AbzugVerbrauchteZeit = cb_AbzugVerbrauchteZeit->isChecked();
    const TErgebnis<TBelegungsmatrix> m = TBelegungsmatrixDienst().Lesen(f, Heute());
    if (!_Ergebnis_Zeigen(m, QStringLiteral("TFrm_Terminierung_Matrix.AdvGlowBtn_AktualisierenClick")))
        return;
    m_matrix = *m;
    zeigen(Uebersicht());
}

// Day s of m_matrix.Tage stands in column s + 2. The rows must arrive with a group ahead of its
// work centres, since a work centre is hung under the last group seen.
void TFrm_Terminierung_Matrix::zeigen(QTreeWidget* g)
{
    g->clear();
    QStringList titel{QStringLiteral("Kostenstelle"), QStringLiteral("Sollkapazität\n(Stunden)")};
    const QLocale de(QLocale::German);
    // The month name is German whatever the system language: 5 March 2024 becomes "März 2024"
    // above "05.".
    for (const QDate& d : std::as_const(m_matrix.Tage))
        titel << de.toString(d, QStringLiteral("MMMM yyyy")) + QLatin1Char('\n') + d.toString(QStringLiteral("dd."));
    g->setColumnCount(titel.size());
    g->setHeaderLabels(titel);
    for (int s = 0; s < m_matrix.Tage.size(); ++s) {
        // Marks the column as a day for Detail_Oeffnen, which checks the prefix ST and takes the
        // date from the next role. If the first day is 1 January 2000, column 2 gets ST36526.
        g->headerItem()->setData(s + 2, Qt::UserRole, QStringLiteral("ST") + QString::number(tagesnummer(m_matrix.Tage[s])));
        g->headerItem()->setData(s + 2, Qt::UserRole + 1, m_matrix.Tage[s]);
        g->setColumnWidth(s + 2, 50);
    }
    QTreeWidgetItem* gruppe = nullptr;
    QFont fett = g->font();
    fett.setBold(true);
    for (int i = 0; i < m_matrix.Zeilen.size(); ++i) {
        const TMatrixZeile& z = m_matrix.Zeilen[i];
        // A work centre that comes before the first group has no parent to hang under and becomes
        // a top-level row.
        QTreeWidgetItem* it = z.Gruppe || !gruppe ? new QTreeWidgetItem(g) : new QTreeWidgetItem(gruppe);
        it->setData(0, Qt::UserRole, z.Id);
        it->setData(1, Qt::UserRole, i);
        it->setText(0, z.Text);
        if (z.Gruppe) {
            gruppe = it;
            it->setFont(0, fett);
        } else {
            // The C locale writes a decimal point whatever the system language, so 8 becomes
            // "8.0". Group rows leave this column blank.
            it->setText(1, QLocale::c().toString(z.Sollkapazitaet, 'f', 1));
        }
        for (int s = 0; s < m_matrix.Tage.size(); ++s) {
            const QDate& d = m_matrix.Tage[s];
            it->setText(s + 2, m_matrix.Text(i, d));
            it->setTextAlignment(s + 2, Qt::AlignCenter);
            // An invalid colour stands for no colouring; the cell then keeps the background of the
            // grid.
            const QColor farbe = m_matrix.Farbe(i, d);
            if (farbe.isValid())
                it->setBackground(s + 2, farbe);
        }
    }
    g->expandAll();
}

// Works on the current cell of the grid in use. A group row brings a message, while an empty grid,
// no current row or a column that is not a day ends the call silently.
void TFrm_Terminierung_Matrix::Detail_Oeffnen()
{
    QTreeWidget* g = Uebersicht();
    if (g->topLevelItemCount() == 0)
        return;
    const QTreeWidgetItem* it = g->currentItem();
    const int s = g->currentColumn();
    if (!it)
        return;
    const QString id = it->data(0, Qt::UserRole).toString();
    if (id.startsWith(QLatin1String("KGR-"))) {
        mv::vcl::messageDlg(QStringLiteral("Bitte markieren sie eine gültige Kostenstelle."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Columns 0 and 1 carry no mark, and a current column of -1 yields an empty value, so these
    // cases end here.
    if (!g->headerItem()->data(s, Qt::UserRole).toString().startsWith(QLatin1String("ST")))
        return;
    auto* d = mv::vcl::createForm<TFrm_Terminierung_Detail>(this);
    d->setTag(g->headerItem()->data(s, Qt::UserRole + 1).toDate());
    // The number follows the first hyphen: an Id ending in "-120" with no earlier hyphen gives
    // 120. Without a hyphen indexOf returns -1 and mid(0) takes the whole Id; text that is not a
    // number gives 0.
    d->setKostenstelle(id.mid(id.indexOf(QLatin1Char('-')) + 1).toInt());
    d->setAbzugVerbrauchteZeit(cb_AbzugVerbrauchteZeit->isChecked());
    d->showModal();
    // showModal has returned by now, so the dialog is no longer needed; it is freed once control
    // is back in the event loop.
    d->deleteLater();
}

// The page in front decides which grid is taken. The table comes from the grid as last filled, so
// filter changes without a refresh do not show up in it.
TGridTabelle TFrm_Terminierung_Matrix::Exporttabelle() const
{
    if (pgc_Matrix->currentWidget() == ts_SollIst)
        return GridTabelle(*ts_SollIst->Gitter(), false);
    return GridTabelle(*Uebersicht());
}

void TFrm_Terminierung_Matrix::CSV_Export()
{
    GridTabelle_Als_CSV_Speichern(this, Exporttabelle(), QStringLiteral("Kostenstellenbelegung_(Terminierung).csv"));
}
