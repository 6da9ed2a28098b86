/*
 * Builds the page that sets target hours against actual hours per work centre group and day, with
 * an optional row for the delay. The constructor takes its defaults from system parameters,
 * Starten sets the dates and fills the group lists, and Aktualisieren turns the fields into a
 * TSollIstFilter, has TSollIstDienst read the figures into m_ergebnis and lets zeigen draw them.
 * Widgets exist twice, for plain and for planning groups; Gitter() and Gruppenliste() return the
 * pair member in use, fixed by the flag given at construction. Today's date comes in through a
 * function, so the owner controls the clock.
 */
#include "planning/scheduling/sollistseite.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "planning/daten/dataterminierung.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

QString sollIstParameter(const char* name, const char* standard)
{
    return _SystemParameter_Oder_Standard(QString::fromUtf8(name), QString::fromUtf8(standard)).trimmed();
}

// A parameter that is not set counts as N. Only J in either case, with blanks around it ignored,
// switches on.
bool sollIstSchalter(const char* name)
{
    return sollIstParameter(name, "N").toUpper() == QLatin1String("J");
}

QTableWidget* sollIstGitter(QWidget* eltern, const char* name)
{
    auto* g = benannt(new QTableWidget(eltern), name);
    g->setAlternatingRowColors(true);
    g->setStyleSheet(QStringLiteral("QTableWidget { background: white; alternate-background-color: rgb(236,245,255); }"));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

QListWidget* gruppenCheckliste(QWidget* eltern, const char* name)
{
    auto* l = benannt(new QListWidget(eltern), name);
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    return l;
}

// New entries start ticked, so a refill discards the user's selection and chooses every group
// again. If the read fails the list stays empty, and the next filter then names no group.
void gruppenFuellen(QListWidget* l, int art)
{
    l->clear();
    const TErgebnis<QList<TKostenstGruppe>> g = T_dataTerminierung()._Fuelle_CheckListEdit_KostenStGruppen(art);
    if (!g)
        return;
    for (const TKostenstGruppe& x : *g) {
        auto* it = new QListWidgetItem(x.Bezeichnung, l);
        it->setData(Qt::UserRole, x.Nummer);
        it->setCheckState(Qt::Checked);
    }
}

void alleHaken(QListWidget* l, bool an)
{
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Heute must be callable, because the start dates are asked for in here. The group lists stay
// empty until Starten runs.
TSollIstSeite::TSollIstSeite(QWidget* eltern, bool Planungsgruppen, std::function<QDate()> Heute)
    : QWidget(eltern), m_planungsgruppen(Planungsgruppen), m_heute(std::move(Heute))
{
    setObjectName(QStringLiteral("ts_SollIst"));
    auto* haupt = new QVBoxLayout(this);
    auto* einleitung = new QLabel(
        QStringLiteral("Gegenüberstellung der Soll-Stunden (= Gesamtkapazität der belegten oder aller verfügbaren "
                       "Kostenstellen) und der Ist-Stunden (= Geplante Gesamtzeit nach Dispositions-Arbeitsplänen der "
                       "betreffenden belegten oder verfügbaren Kostenstellen) der gewählten Kostenstellengruppe(n)."),
        this);
    einleitung->setWordWrap(true);
    haupt->addWidget(einleitung);

    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "ip_SollIst_Filter");
    auto* fl = new QGridLayout(filter);
    fl->addWidget(new QLabel(QStringLiteral("Datum von"), filter), 0, 0);
    dtp_SollIst_DatumVon = fensterbau::datumsfeld(filter, "dtp_SollIst_DatumVon");
    fl->addWidget(dtp_SollIst_DatumVon, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("bis"), filter), 0, 2);
    dtp_SollIst_DatumBis = fensterbau::datumsfeld(filter, "dtp_SollIst_DatumBis");
    fl->addWidget(dtp_SollIst_DatumBis, 0, 3);
    cle_KostenStGruppen = gruppenCheckliste(filter, "cle_KostenStGruppen");
    cle_KostenStGruppenPlanung = gruppenCheckliste(filter, "cle_KostenStGruppenPlanung");
    fl->addWidget(cle_KostenStGruppen, 1, 0, 3, 2);
    // Both lists occupy the same grid cells; this works because only one of them is made visible
    // at the end of the constructor.
    fl->addWidget(cle_KostenStGruppenPlanung, 1, 0, 3, 2);
    auto* ziel = benannt(new QGroupBox(QStringLiteral("Anzeige der Soll-Stunden"), filter), "rgp_SollIst_Anzeige_Soll");
    auto* zl = new QVBoxLayout(ziel);
    rb_SollIst_Belegte = benannt(new QRadioButton(QStringLiteral("der belegten "), ziel), "rb_SollIst_Belegte");
    rb_SollIst_Alle = benannt(new QRadioButton(QStringLiteral("aller verfügbaren"), ziel), "rb_SollIst_Alle");
    zl->addWidget(rb_SollIst_Belegte);
    zl->addWidget(rb_SollIst_Alle);
    zl->addWidget(new QLabel(QStringLiteral("Kostenstellen der Kostenstellengruppe(n)"), ziel));
    fl->addWidget(ziel, 1, 2, 1, 2);
    auto* verzug = benannt(new QGroupBox(QStringLiteral("Verzug"), filter), "gb_SollIst_Verzug");
    auto* vl = new QGridLayout(verzug);
    cb_SollIst_VerzugBerechnen =
        benannt(new QCheckBox(QStringLiteral("Verzug berechnen und verteilen"), verzug), "cb_SollIst_VerzugBerechnen");
    vl->addWidget(cb_SollIst_VerzugBerechnen, 0, 0, 1, 2);
    se_SollIst_Wochen = benannt(new QSpinBox(verzug), "se_SollIst_Wochen");
    se_SollIst_Wochen->setRange(1, 52);
    vl->addWidget(se_SollIst_Wochen, 1, 0);
    vl->addWidget(new QLabel(QStringLiteral("Wochen von heute zurückrechnen"), verzug), 1, 1);
    cb_SollIst_Wochenende = benannt(
        new QCheckBox(QStringLiteral("Wochenenden/Feiertage in Verteilung einbeziehen"), verzug), "cb_SollIst_Wochenende");
    vl->addWidget(cb_SollIst_Wochenende, 2, 0, 1, 2);
    // the note below the settings: the filter keeps the width of the window
    vl->addWidget(
        new QLabel(QStringLiteral(
                       "Der Verzug kann nur berechnet und verteilt werden, wenn\r\nder heutige Tag bzw. Folgetage im "
                       "Betrachtungszeitraum\r\nliegen. Bitte passen Sie gegebenfalls den Betrachtungszeit-\r\nraum "
                       "entsprechend an.\r\n\r\nVerzug wird solange verteilt, bis dieser aufgebraucht ist.\r\nIst ein Tag "
                       "bereits vollständig ausgelastet oder überlastet,\r\nwird dieser Tag von der Verteilung "
                       "ausgeklammert."),
                   verzug),
        3, 0, 1, 2);
    fl->addWidget(verzug, 0, 4, 4, 1);
    btn_SollIst_FilterZuruecksetzen =
        fensterbau::knopf(filter, QStringLiteral("btn_SollIst_FilterZuruecksetzen"),
                          QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    fl->addWidget(btn_SollIst_FilterZuruecksetzen, 2, 2, 1, 2);
    AdvGlowBtn_SollIst_Aktualisieren =
        fensterbau::knopf(filter, QStringLiteral("AdvGlowBtn_SollIst_Aktualisieren"), QStringLiteral("Aktualisieren"));
    AdvGlowBtn_SollIst_Aktualisieren->setToolTip(QStringLiteral("Summen Soll/Ist aktualisieren"));
    fl->addWidget(AdvGlowBtn_SollIst_Aktualisieren, 3, 2, 1, 2);
    haupt->addWidget(filter);

    wowgrd_SollIst_KostenStGruppen = sollIstGitter(this, "wowgrd_SollIst_KostenStGruppen");
    wowgrd_SollIst_KostenStGruppenPlanung = sollIstGitter(this, "wowgrd_SollIst_KostenStGruppenPlanung");
    haupt->addWidget(wowgrd_SollIst_KostenStGruppen, 1);
    haupt->addWidget(wowgrd_SollIst_KostenStGruppenPlanung, 1);

    auto* legende = benannt(new QGroupBox(QStringLiteral("Legende"), this), "ip_SollIst_Legende");
    auto* ll = new QGridLayout(legende);
    // These colours are separate from the ones m_ergebnis returns for the cells, so a change of
    // colour has to be made in both places.
    const struct {
        const char* text;
        QColor farbe;
    } eintraege[] = {{"Kostenstellengruppe ist nicht vollständig ausgelastet (Soll > Ist)", QColor(128, 255, 128)},
                     {"Kostenstellengruppe ist überlastet / überbelegt (Soll < Ist)", QColor(255, 128, 128)},
                     {"Kostenstellengruppe ist vollständig ausgelastet (Soll = Ist)", QColor(255, 255, 128)}};
    int zeile = 0;
    for (const auto& e : eintraege) {
        auto* l = new QLabel(QString::fromUtf8(e.text), legende);
        l->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px;").arg(e.farbe.name()));
        ll->addWidget(l, zeile++, 0);
    }
    // The note on Soll spans rows 0 and 1 beside the colour entries, which leaves row 2 for the
    // note on Ist.
    ll->addWidget(new QLabel(QStringLiteral("Soll = Gesamtkapazität der zu Kostenstellengruppe gehörigen und\r\n"
                                            "          am angezeigten Tag belegten Kostenstellen in Stunden"),
                             legende),
                  0, 1, 2, 1);
    ll->addWidget(new QLabel(QStringLiteral("Ist = Geplante Gesamtzeit der betreffenden Kostenstellen nach\r\n"
                                            "        Dispositions-Arbeitsplänen in Stunden"),
                             legende),
                  2, 1);
    haupt->addWidget(legende);

    // One menu serves both lists. Its actions go through Gruppenliste(), so they act on the
    // visible list without knowing where the menu was opened.
    ppm_CheckList = benannt(new QMenu(this), "ppm_CheckList");
    ppm_CheckList->addAction(QStringLiteral("Alles auswählen"), this, [this] { alleHaken(Gruppenliste(), true); })
        ->setObjectName(QStringLiteral("pmi_AllesAuswaehlen"));
    ppm_CheckList->addAction(QStringLiteral("Auswahl aufheben"), this, [this] { alleHaken(Gruppenliste(), false); })
        ->setObjectName(QStringLiteral("pmi_AuswahlAufheben"));
    for (QListWidget* l : {cle_KostenStGruppen, cle_KostenStGruppenPlanung})
        connect(l, &QWidget::customContextMenuRequested, this,
                [this, l](const QPoint& p) { ppm_CheckList->popup(l->viewport()->mapToGlobal(p)); });
    connect(AdvGlowBtn_SollIst_Aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    connect(btn_SollIst_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    // The signal is clicked and not toggled, so setChecked in code does not trigger it. That is
    // why the constructor calls verzugGeklickt itself, and why that method can take the tick away
    // without calling itself again.
    connect(cb_SollIst_VerzugBerechnen, &QCheckBox::clicked, this, [this] { verzugGeklickt(); });

    bool ok = false;
    const int wochen = sollIstParameter("Planung_SollIst_NE_AG_Anzahl_Wochen", "4").toInt(&ok);
    // Text that is not a number falls back to 4. The spin box limits the rest to 1 to 52, so 60
    // becomes 52 and 0 becomes 1.
    se_SollIst_Wochen->setValue(ok ? wochen : 4);
    cb_SollIst_VerzugBerechnen->setChecked(sollIstSchalter("Planung_SollIst_NE_AG_Berechnen_Verteilen"));
    cb_SollIst_Wochenende->setChecked(sollIstSchalter("Planung_SollIst_NE_AG_Verteilung_Wochenende"));
    // Checks the tick just set from the parameter, so the message about the index can already
    // appear while the window is being built.
    verzugGeklickt();
    dtp_SollIst_DatumVon->setDate(m_heute());
    dtp_SollIst_DatumBis->setDate(m_heute().addDays(100));
    zielVorgabe();
    wowgrd_SollIst_KostenStGruppen->setVisible(!m_planungsgruppen);
    cle_KostenStGruppen->setVisible(!m_planungsgruppen);
    wowgrd_SollIst_KostenStGruppenPlanung->setVisible(m_planungsgruppen);
    cle_KostenStGruppenPlanung->setVisible(m_planungsgruppen);
}

QTableWidget* TSollIstSeite::Gitter() const
{
    return m_planungsgruppen ? wowgrd_SollIst_KostenStGruppenPlanung : wowgrd_SollIst_KostenStGruppen;
}

QListWidget* TSollIstSeite::Gruppenliste() const
{
    return m_planungsgruppen ? cle_KostenStGruppenPlanung : cle_KostenStGruppen;
}

// The parameter is read afresh on each call. Only the exact lower-case word belegt selects the
// occupied work centres, which is also the default; other text selects all available ones.
void TSollIstSeite::zielVorgabe()
{
    const bool belegt = sollIstParameter("Planung_SollIst_Anzeige_Soll", "belegt") == QLatin1String("belegt");
    // The buttons exclude each other, and Qt ignores setChecked(false) on the one that is checked.
    // When the choice moves to the other button, it is the setChecked(true) on that one that
    // clears this one.
    rb_SollIst_Belegte->setChecked(belegt);
    rb_SollIst_Alle->setChecked(!belegt);
}

// Allows the delay calculation only if the database index it needs is there, and takes the tick
// away again if the index is missing or the check fails. Without _dataGlobal the check is skipped
// and the tick stays.
void TSollIstSeite::verzugGeklickt()
{
    if (cb_SollIst_VerzugBerechnen->isChecked() && _dataGlobal) {
        const TErgebnis<bool> index = _dataGlobal->_Check_Index_Vorhanden(QStringLiteral("ZEIT_KOSTENST_TEILEID"));
        // a check that failed is shown as what it is, not as a missing index
        if (!_Ergebnis_Zeigen(index, QStringLiteral("TFrm_Terminierung_Matrix.cb_SollIst_VerzugBerechnenClick"))) {
            cb_SollIst_VerzugBerechnen->setChecked(false);
        } else if (!*index) {
            mv::vcl::messageDlg(QStringLiteral("Die Verzugsberechnung und -verteilung kann nicht ausgeführt werden.\r\nEs "
                                               "fehlt der Datenbank-Index ZEIT_KOSTENST_TEILEID.\r\n\r\nBitte "
                                               "kontaktieren Sie einen Mitarbeiter der Firma Quorvand Software GmbH."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            cb_SollIst_VerzugBerechnen->setChecked(false);
        }
    }
    // Comes after the check, so the two fields follow the final state of the box and not the
    // click.
    se_SollIst_Wochen->setEnabled(cb_SollIst_VerzugBerechnen->isChecked());
    cb_SollIst_Wochenende->setEnabled(cb_SollIst_VerzugBerechnen->isChecked());
}

// Brings the page to its starting state: today plus 100 days, group lists read again, target
// choice from the parameter. The delay settings and the grid stay as they are.
void TSollIstSeite::Starten()
{
    dtp_SollIst_DatumVon->setDate(m_heute());
    dtp_SollIst_DatumBis->setDate(m_heute().addDays(100));
    gruppenFuellen(cle_KostenStGruppen, 0);
    gruppenFuellen(cle_KostenStGruppenPlanung, 1);
    zielVorgabe();
}

// A reset is the same as a fresh start, so it reads the groups from the database again and ticks
// them.
void TSollIstSeite::Filter_Zuruecksetzen()
{
    Starten();
}

// A failed read is reported and returns before m_ergebnis is replaced, so the figures shown before
// remain.
void TSollIstSeite::Aktualisieren()
{
    TSollIstFilter f;
    f.Von = fensterbau::datum(dtp_SollIst_DatumVon);
    f.Bis = fensterbau::datum(dtp_SollIst_DatumBis);
    f.Planungsgruppen = m_planungsgruppen;
    const QListWidget* l = Gruppenliste();
    // Only ticked entries go into the filter, each with the group number that gruppenFuellen
    // stored in the user role.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            f.Gruppen << l->item(i)->data(Qt::UserRole).toInt();
    f.AlleVerfuegbaren = rb_SollIst_Alle->isChecked();
    f.Verzug = cb_SollIst_VerzugBerechnen->isChecked();
    // The weeks and the weekend choice are handed over even when the delay is switched off;
    // f.Verzug tells whether it is wanted.
    f.VerzugWochen = se_SollIst_Wochen->value();
    f.VerzugWochenende = cb_SollIst_Wochenende->isChecked();
    mv::vcl::WaitCursor warten;
    const TErgebnis<TSollIst> e = TSollIstDienst().Lesen(f, m_heute());
    if (!_Ergebnis_Zeigen(e, QStringLiteral("TFrm_Terminierung_Matrix.AdvGlowBtn_SollIst_AktualisierenClick")))
        return;
    m_ergebnis = *e;
    // A warning does not stop the display: the result that came with it is drawn after the message
    // is closed.
    if (!m_ergebnis.Warnung.isEmpty())
        mv::vcl::messageDlg(m_ergebnis.Warnung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    zeigen(Gitter());
}

// Draws two rows per group, target and actual, and a third where the group has a delay. Columns 0
// to 2 hold the name, the kind of row and a hidden id, so day s of m_ergebnis.Tage stands in
// column s + 3.
void TSollIstSeite::zeigen(QTableWidget* g)
{
    g->clear();
    const QList<QDate>& tage = m_ergebnis.Tage;
    QStringList titel{QStringLiteral("Kostenstellengruppe"), QStringLiteral("Soll/Ist\nStunden"), QStringLiteral("ID")};
    const QLocale de(QLocale::German);
    for (const QDate& d : tage)
        titel << de.toString(d, QStringLiteral("MMMM yyyy")) + QLatin1Char('\n') + d.toString(QStringLiteral("dd."));
    g->setColumnCount(titel.size());
    g->setHorizontalHeaderLabels(titel);
    g->setColumnHidden(2, true);
    int zeilen = 0;
    // The table needs its size before cells are set. This count must match the step of z at the
    // end of the group loop: one group with delay and one without make 5 rows, starting at rows 0
    // and 3.
    for (const TSollIstGruppe& x : m_ergebnis.Gruppen)
        zeilen += x.MitVerzug ? 3 : 2;
    g->setRowCount(zeilen);
    QFont fett = g->font();
    fett.setBold(true);
    // The table takes ownership of the item in setItem; the returned pointer only serves to set
    // font or background afterwards.
    const auto zelle = [g](int z, int s, const QString& text) {
        auto* it = new QTableWidgetItem(text);
        it->setTextAlignment(s >= 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        g->setItem(z, s, it);
        return it;
    };
    int z = 0;
    for (int i = 0; i < m_ergebnis.Gruppen.size(); ++i) {
        const TSollIstGruppe& x = m_ergebnis.Gruppen[i];
        zelle(z, 0, x.Bezeichnung)->setFont(fett);
        zelle(z, 1, QStringLiteral("Soll"));
        zelle(z, 2, QString::number(x.Nummer));
        zelle(z + 1, 0, QStringLiteral("     Belegung"));
        zelle(z + 1, 1, QStringLiteral("Ist"));
        // The rows of a group get different ids derived from its number: group 7 has 7 for target,
        // 7000 for actual and 700000 for delay.
        zelle(z + 1, 2, QString::number(x.Nummer * 1000));
        if (x.MitVerzug) {
            zelle(z + 2, 0, QStringLiteral("     Verzug"));
            // Hours are written with a decimal comma, 12.5 as "12,5". A group without a value gets
            // a blank instead of a zero.
            zelle(z + 2, 1, x.Verzugsstunden ? de.toString(*x.Verzugsstunden, 'f', 1) : QStringLiteral(" "));
            zelle(z + 2, 2, QString::number(x.Nummer * 100000));
        }
        for (int s = 0; s < tage.size(); ++s) {
            const QDate& d = tage[s];
            const QColor tag = m_ergebnis.Tagesfarbe(d);
            QTableWidgetItem* soll = zelle(z, s + 3, TSollIst::Text(x.Soll, d));
            if (tag.isValid())
                soll->setBackground(tag);
            QTableWidgetItem* ist = zelle(z + 1, s + 3, TSollIst::Text(x.Ist, d));
            const QColor istFarbe = m_ergebnis.IstFarbe(i, d);
            // The colour of the comparison takes precedence. The day colour is used only in an
            // empty cell, so a figure never stands on a day colour that could be mistaken for a
            // rating.
            if (istFarbe.isValid())
                ist->setBackground(istFarbe);
            else if (tag.isValid() && ist->text().isEmpty())
                ist->setBackground(tag);
            if (x.MitVerzug) {
                QTableWidgetItem* v = zelle(z + 2, s + 3, TSollIst::Text(x.Verzug, d));
                const QColor verzugFarbe = m_ergebnis.VerzugFarbe(i, d);
                // Same order as for the actual row: own colour first, day colour only where there
                // is no text.
                if (verzugFarbe.isValid())
                    v->setBackground(verzugFarbe);
                else if (tag.isValid() && v->text().isEmpty())
                    v->setBackground(tag);
            }
        }
        z += x.MitVerzug ? 3 : 2;
    }
    for (int s = 0; s < tage.size(); ++s) {
        g->setColumnWidth(s + 3, 40);
        // Days before ErsterSichtbarer stay in the table and are only hidden, which keeps column s
        // + 3 tied to day s. The flag is set for each day in both directions, because a column
        // hidden by an earlier result would otherwise stay hidden.
        g->setColumnHidden(s + 3, tage[s] < m_ergebnis.ErsterSichtbarer);
    }
}
