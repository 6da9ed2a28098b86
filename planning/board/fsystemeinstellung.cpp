/*
 * Builds, fills and saves the planning board's settings dialog from one table whose rows name a
 * control, its setting, its kind, its page and its group box. The constructor walks the table to
 * make the controls, fuellen() to load them from the settings module, and
 * _Einstellungen_Uebernehmen() to hand the values back before the file is written. Layer text,
 * date reference and time scale stand outside the table and are handled by separate code. The
 * controls' signals set one changed flag, which loading, showing and a successful save clear, and
 * closing asks about saving only while it is set.
 */
#include "planning/board/fsystemeinstellung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "planning/daten/dataplantafel.h"
#include "platform/vcl/messages.h"

namespace {

// The kind picks the widget and the conversion in three switches: the constructor, fuellen() and
// _Einstellungen_Uebernehmen(). A new kind needs a case in all three; without one in the
// constructor the widget pointer stays null and is used right after the switch. Zahl and Verzug
// share a line edit but differ in parsing: Zahl takes whole numbers only, Verzug also fractions.
enum class EinstellArt { Zahl, Spin, Verzug, Haken, Zeit, Farbe };

// One row of the table. A further setting of an existing kind needs just a new row, since
// building, loading and saving all loop over the table.
struct EinstellFeld {
    // Object name of the control and its key in m_felder, so it has to be unique; a second row
    // with the same name would replace the first in the map. It is read as Latin-1, so keep it
    // plain ASCII.
    const char* name;
    // Name under which the settings module is asked for the value and given it back.
    const char* schluessel;
    EinstellArt art;
    // Also the index into the array of three pages in the constructor, so nothing outside 0 to 2
    // may stand here. Page 2 has a further effect: its boxes are locked for users who are not
    // administrators.
    int seite;  // 0 basic, 1 board, 2 colours
    // Title of the group box. Rows with the same page and the same title share one box, so a
    // typing difference would open a second box.
    const char* panel;
    // Label in front of the control, or the caption of the check box itself for the kind Haken.
    const char* text;
};

// in the order the settings are taken over
const EinstellFeld kEinstellFelder[] = {
    {"edt_ZoomFaktor", "XGantt_ZoomFaktor", EinstellArt::Zahl, 1, "Zoomfaktor und Zeitskala", "Zoomfaktor"},
    {"edt_AktIntervall", "AktualisierungIntervall_Daten", EinstellArt::Zahl, 0,
     "Aktualisierungsintervall Arbeitsgänge / BDE-Zeiten", "Minute(n)"},
    {"edt_MinLFRuesten", "MinLaufzeitRuesten", EinstellArt::Zahl, 0, "Mindestlaufzeiten Arbeitsgänge", "Rüsten"},
    {"edt_MinLFFertigen", "MinLaufzeitFertigen", EinstellArt::Zahl, 0, "Mindestlaufzeiten Arbeitsgänge", "Fertigen"},
    {"ocs_VerzugStufe1", "Verzug_Stufe1_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge in Verzug", "Stufe 1"},
    {"ocs_VerzugStufe2", "Verzug_Stufe2_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge in Verzug", "Stufe 2"},
    {"ocs_VerzugStufe3", "Verzug_Stufe3_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge in Verzug", "Stufe 3"},
    {"ocs_Begonnen", "Begonnen_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge allgemein", "Begonnen"},
    {"ocs_Eingeplant", "Eingeplant_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge allgemein", "Eingeplant"},
    {"ocs_NichtEingeplant", "NichtEingeplant_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge allgemein",
     "Nicht eingeplant"},
    {"ocs_Fertig", "Fertig_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge allgemein", "Fertig"},
    {"spe_PlanungStartTageZurueck", "XGantt_PlanungStartTage", EinstellArt::Spin, 1, "Planungszeitraum", "Tage zurück"},
    {"spe_PlanungEndeTageVoraus", "XGantt_PlanungEndeTage", EinstellArt::Spin, 1, "Planungszeitraum", "Tage voraus"},
    {"spe_StundenAGErledigt", "AnzahlStunden_ErledigteAG", EinstellArt::Spin, 1,
     "Erledigte Arbeitsgänge: Anzeige in Plantafel (Anzahl Stunden)", "Stunden"},
    {"ocs_GleicheAuftraege", "GleicheAuftraege_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge allgemein",
     "Diese Farbeinstellung findet nur im Bearbeitungsmodus\r\nin der Liste der nicht verplanten Arbeitsgänge Verwendung!"},
    {"ocs_InFertigung", "InFertigung_Farbe", EinstellArt::Farbe, 2, "Farbwerte für Arbeitsgänge allgemein", "In Fertigung"},
    {"edt_PufferFrueher", "PufferFrueher", EinstellArt::Zahl, 0, "Pufferzeiten Arbeitsgänge", "Früher"},
    {"edt_PufferSpaeter", "PufferSpaeter", EinstellArt::Zahl, 0, "Pufferzeiten Arbeitsgänge", "Später"},
    {"chbx_PlantafelStartMaximiert", "PT_Start_Maximiert", EinstellArt::Haken, 0, "Plantafel-Start", "Maximiert starten"},
    {"chbx_ArbeitsfreiBeruecksichtigen", "XGantt_ArbeitsfreiBeruecksichtigen", EinstellArt::Haken, 1,
     "Einplanung von Arbeitsgängen: Berücksichtigung arbeitsfreier Zeit", "Arbeitsfreie Zeit beim Einplanen berücksichtigen"},
    {"dtp_ArbeitStartMoFr", "XGantt_ArbeitStart_MoFr", EinstellArt::Zeit, 1, "Arbeitszeiten", "Montag–Freitag von"},
    {"dtp_ArbeitEndeMoFr", "XGantt_ArbeitEnde_MoFr", EinstellArt::Zeit, 1, "Arbeitszeiten", "bis"},
    {"dtp_ArbeitStartSa", "XGantt_ArbeitStart_Sa", EinstellArt::Zeit, 1, "Arbeitszeiten", "Samstag von"},
    {"dtp_ArbeitEndeSa", "XGantt_ArbeitEnde_Sa", EinstellArt::Zeit, 1, "Arbeitszeiten", "bis"},
    {"dtp_ArbeitStartSo", "XGantt_ArbeitStart_So", EinstellArt::Zeit, 1, "Arbeitszeiten", "Sonntag von"},
    {"dtp_ArbeitEndeSo", "XGantt_ArbeitEnde_So", EinstellArt::Zeit, 1, "Arbeitszeiten", "bis"},
    {"chbx_SaArbeitsfrei", "XGantt_Arbeit_Sa_Frei", EinstellArt::Haken, 1, "Arbeitszeiten", "Samstag arbeitsfrei"},
    {"chbx_SoArbeitsfrei", "XGantt_Arbeit_So_Frei", EinstellArt::Haken, 1, "Arbeitszeiten", "Sonntag arbeitsfrei"},
    {"spe_VerzugToleranz", "VerzugToleranz_Prozent", EinstellArt::Verzug, 0, "Verzugsstufen Arbeitsgänge", "Toleranz (%)"},
    {"spe_VerzugStufe1", "Verzug_Stufe1", EinstellArt::Verzug, 0, "Verzugsstufen Arbeitsgänge", "Stufe 1 (%)"},
    {"spe_VerzugStufe2", "Verzug_Stufe2", EinstellArt::Verzug, 0, "Verzugsstufen Arbeitsgänge", "Stufe 2 (%)"},
    {"spe_VerzugStufe3", "Verzug_Stufe3", EinstellArt::Verzug, 0, "Verzugsstufen Arbeitsgänge", "Stufe 3 (%)"},
    {"ocs_HistKostBelegGesamtVG", "HistKostBelegGesamtVG_Farbe", EinstellArt::Farbe, 2, "Farbwerte Histogramm: Auslastung",
     "Vordergrund"},
    {"ocs_HistKostBelegGesamtHG", "HistKostBelegGesamtHG_Farbe", EinstellArt::Farbe, 2, "Farbwerte Histogramm: Auslastung",
     "Hintergrund"},
    {"ocs_HistKostBelegGesamtLinie", "HistKostBelegGesamtLinie_Farbe", EinstellArt::Farbe, 2,
     "Farbwerte Histogramm: Auslastung", "Linie"},
    {"chbx_ProtokollAGGeloescht", "ProtokollAGGeloescht", EinstellArt::Haken, 1, "Protokollierung gelöschte Arbeitsgänge",
     "Gelöschte Arbeitsgänge protokollieren"},
};

// "$00BBGGRR" of a chosen colour
QString einstellFarbtext(const QColor& c)
{
    // Blue comes first and red last, the reverse of the usual web notation. Red 255, green 128,
    // blue 0 gives "$000080FF". The width of 2 with '0' as fill keeps small parts at two digits,
    // so that each colour part stays in its place.
    return QStringLiteral("$00%1%2%3")
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Shows a colour on its button and stores the setting's text with it. The text in the property is
// the value that counts: saving and the colour picker read it, while the background is display
// only.
void einstellFarbeZeigen(QPushButton* b, const QString& text)
{
    b->setProperty("Farbtext", text);
    // A text that Farbe() can't turn into a colour is shown grey, but the property above still
    // holds the text itself. Saving therefore writes the old text back unchanged as long as nobody
    // picks a new colour.
    const QColor c = T_dataPlantafel::Farbe(text).value_or(QColor(Qt::gray));
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

} // namespace

// Order matters here: the table's controls come first, because the weekend links look them up by
// name, and fuellen() comes last, because it needs all controls and both button groups. The
// settings module is held by reference and has to outlive the dialog.
TFPlantafel_SystemEinstellung::TFPlantafel_SystemEinstellung(QWidget* owner, T_dataPlantafel& Einstellungen,
                                                             bool Administrator)
    : mv::vcl::Form(owner), m_einstellungen(Einstellungen), m_administrator(Administrator)
{
    setObjectName(QStringLiteral("FPlantafel_SystemEinstellung"));
    setCaption(QStringLiteral("Plantafel: Systemeinstellungen"));
    auto* haupt = new QVBoxLayout(this);
    fensterbau::kopf(this, QStringLiteral("Plantafel: Systemeinstellungen"),
                     QStringLiteral("Legen Sie hier grundlegende Anzeige- und Verhaltenseinstellungen der Plantafel fest. "
                                    "Einige Änderungen werden erst nach einem Neustart der Plantafel aktiv."),
                     50, "ip_Header");
    pgc_Seiten = new QTabWidget(this);
    pgc_Seiten->setObjectName(QStringLiteral("pgc_Seiten"));
    QWidget* seiten[3];
    const char* titel[] = {"Grundeinstellungen", "Einstellungen Plantafel", "Farbwerte"};
    for (int i = 0; i < 3; ++i) {
        seiten[i] = new QWidget(pgc_Seiten);
        // The layout installs itself on its page, so the pointer needn't be kept; the group boxes
        // reach it later through layout().
        new QVBoxLayout(seiten[i]);
        pgc_Seiten->addTab(seiten[i], QString::fromUtf8(titel[i]));
    }
    haupt->addWidget(pgc_Seiten);
    QHash<QString, QGroupBox*> panels;
    // Returns the group box for a page and title and makes it on first use. The key joins both,
    // for example "1Arbeitszeiten", so equal titles on different pages would stay separate boxes.
    // Code further down calls it again with a known title to get an existing box, which works only
    // while the titles match exactly.
    const auto panel = [&](int seite, const char* t) {
        const QString schluessel = QString::number(seite) + QString::fromUtf8(t);
        if (!panels.contains(schluessel)) {
            auto* g = new QGroupBox(QString::fromUtf8(t), seiten[seite]);
            new QFormLayout(g);
            seiten[seite]->layout()->addWidget(g);
            panels.insert(schluessel, g);
            // Collects the boxes that doShow() enables for administrators only.
            if (seite == 2)
                m_farbPanels << g;
            // The box is recognised by the start of its title. doShow() uses the pointer without a
            // check, so a table row whose panel title starts this way has to remain.
            if (QLatin1String(t).startsWith(QLatin1String("Einplanung von")))
                pnl_ArbeitsfreiBeruecksichtigen = g;
        }
        return panels.value(schluessel);
    };
    // Shared by the controls' change signals. It also fires for changes made by code, which is why
    // fuellen() blocks signals and resets the flag at its end.
    const auto geaendert = [this] { m_geaendert = true; };
    for (const EinstellFeld& f : kEinstellFelder) {
        QGroupBox* g = panel(f.seite, f.panel);
        QWidget* w = nullptr;
        switch (f.art) {
        case EinstellArt::Zahl:
        case EinstellArt::Verzug: {
            auto* e = new QLineEdit(g);
            connect(e, &QLineEdit::textChanged, this, geaendert);
            w = e;
            break;
        }
        case EinstellArt::Spin: {
            auto* s = new QSpinBox(g);
            // The spin box's own default maximum is 99 and setValue() clamps to the range, so
            // without this line a stored 120 would be shown, and later saved, as 99.
            s->setRange(0, 100000);
            connect(s, &QSpinBox::valueChanged, this, geaendert);
            w = s;
            break;
        }
        case EinstellArt::Haken: {
            auto* c = new QCheckBox(QString::fromUtf8(f.text), g);
            connect(c, &QCheckBox::toggled, this, geaendert);
            w = c;
            break;
        }
        case EinstellArt::Zeit: {
            auto* t = new QTimeEdit(g);
            t->setDisplayFormat(QStringLiteral("hh:mm"));
            connect(t, &QTimeEdit::timeChanged, this, geaendert);
            w = t;
            break;
        }
        case EinstellArt::Farbe: {
            auto* b = fensterbau::knopf(g, QLatin1String(f.name), QString());
            connect(b, &QPushButton::clicked, this, [this, b] {
                // Stops the picker without administrator mode even if the button can be pressed;
                // the disabled group box is the other barrier.
                if (!m_administrator)
                    return;
                const QColor c = QColorDialog::getColor(T_dataPlantafel::Farbe(b->property("Farbtext").toString())
                                                            .value_or(QColor(Qt::gray)),
                                                        this);
                // An invalid colour means the picker was cancelled. Text, background and changed
                // flag then stay as they are.
                if (c.isValid()) {
                    einstellFarbeZeigen(b, einstellFarbtext(c));
                    m_geaendert = true;
                }
            });
            w = b;
            break;
        }
        }
        w->setObjectName(QLatin1String(f.name));
        // The cast holds because panel() gives every box a form layout. Check boxes get an empty
        // row label since they carry their text themselves.
        static_cast<QFormLayout*>(g->layout())->addRow(f.art == EinstellArt::Haken ? QString() : QString::fromUtf8(f.text), w);
        m_felder.insert(QLatin1String(f.name), w);
        m_schluessel.insert(QLatin1String(f.name), QLatin1String(f.schluessel));
    }
    // the layer text and the date reference
    const auto gruppe = [&](int seite, const char* t, std::initializer_list<const char*> texte) {
        QGroupBox* g = panel(seite, t);
        auto* bg = new QButtonGroup(g);
        int i = 0;
        for (const char* text : texte) {
            auto* r = new QRadioButton(QString::fromUtf8(text), g);
            bg->addButton(r, i++);
            g->layout()->addWidget(r);
        }
        connect(bg, &QButtonGroup::idToggled, this, geaendert);
        return bg;
    };
    rg_LayerText = gruppe(1, "Textausgabe auf Layer",
                          {"Kein Text", "Auftragsnummer/-position", "Arbeitsgangbezeichnung", "Teilebezeichnung", "Teilenummer"});
    rg_LayerText->setObjectName(QStringLiteral("rg_LayerText"));
    rg_BezugDatum = gruppe(1, "Erledigte Arbeitsgänge: Datumsbezug für Anzeige in Plantafel",
                           {"Erledigt-Datum Arbeitsgang", "Planstarttermin Arbeitsgang"});
    rg_BezugDatum->setObjectName(QStringLiteral("rg_BezugDatum"));
    // Only the box is hidden. Its group is still loaded and saved, so the stored choice passes
    // through the dialog.
    panel(1, "Erledigte Arbeitsgänge: Datumsbezug für Anzeige in Plantafel")->setVisible(false);
    cbx_ZeitSkala = new QComboBox(panel(1, "Zoomfaktor und Zeitskala"));
    cbx_ZeitSkala->setObjectName(QStringLiteral("cbx_ZeitSkala"));
    panel(1, "Zoomfaktor und Zeitskala")->layout()->addWidget(cbx_ZeitSkala);
    // activated reports choices made by the user only, so filling the list by code doesn't count
    // as a change.
    connect(cbx_ZeitSkala, qOverload<int>(&QComboBox::activated), this, geaendert);
    // Saturday's and Sunday's times only while they are working days
    for (const auto& [frei, von, bis] : {std::tuple{"chbx_SaArbeitsfrei", "dtp_ArbeitStartSa", "dtp_ArbeitEndeSa"},
                                         std::tuple{"chbx_SoArbeitsfrei", "dtp_ArbeitStartSo", "dtp_ArbeitEndeSo"}}) {
        auto* c = static_cast<QCheckBox*>(Feld(QLatin1String(frei)));
        QWidget* a = Feld(QLatin1String(von));
        QWidget* b = Feld(QLatin1String(bis));
        // A ticked box means the day is free, hence the negation. The two time fields are captured
        // as pointers by value because the loop's variables are gone when the signal arrives.
        // Disabled fields keep their times and are still saved.
        connect(c, &QCheckBox::toggled, this, [a, b](bool an) {
            a->setEnabled(!an);
            b->setEnabled(!an);
        });
    }
    auto* hinweis = new QLabel(QStringLiteral("Farbwerte dürfen nur in Absprache mit der Fa. Quorvand von eimem ihrer "
                                              "Mitarbeiter geändert werden."),
                               seiten[2]);
    hinweis->setObjectName(QStringLiteral("pnl_FarbHinweis"));
    seiten[2]->layout()->addWidget(hinweis);
    pnl_FarbHinweis = hinweis;

    auto* knoepfe = new QHBoxLayout;
    btn_Speichern = fensterbau::knopfInZeile(this, knoepfe, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Schliessen = fensterbau::knopfInZeile(this, knoepfe, "btn_Schliessen", QStringLiteral("Schließen"));
    haupt->addLayout(knoepfe);
    setCancelButton(btn_Schliessen);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { _Einstellungen_Uebernehmen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] {
        if (m_geaendert && mv::vcl::messageDlg(QStringLiteral("Einstellungen speichern?"), mv::vcl::MsgType::Confirmation,
                                               mv::vcl::mbYesNo) == mv::vcl::mrYes)
            _Einstellungen_Uebernehmen();
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    // Comes after all connections, so that the weekend links react to the loaded state.
    fuellen();
}

// Loads the stored values into the controls without marking the dialog as changed. The time scale
// isn't set here, as its choices arrive through _Zeitskalen_Uebernehmen().
void TFPlantafel_SystemEinstellung::fuellen()
{
    for (const EinstellFeld& f : kEinstellFelder) {
        QWidget* w = Feld(QLatin1String(f.name));
        const QVariant v = m_einstellungen.Wert(QLatin1String(f.schluessel));
        // Lives until the end of each loop pass and keeps the setters below from raising the
        // changed flag.
        const QSignalBlocker still(w);
        switch (f.art) {
        case EinstellArt::Zahl:
            static_cast<QLineEdit*>(w)->setText(QString::number(v.toInt()));
            break;
        case EinstellArt::Verzug:
            // two significant digits
            static_cast<QLineEdit*>(w)->setText(QString::number(v.toDouble(), 'g', 2));
            break;
        case EinstellArt::Spin:
            static_cast<QSpinBox*>(w)->setValue(v.toInt());
            break;
        case EinstellArt::Haken:
            static_cast<QCheckBox*>(w)->setChecked(v.toBool());
            break;
        case EinstellArt::Zeit:
            static_cast<QTimeEdit*>(w)->setTime(v.toTime());
            break;
        case EinstellArt::Farbe:
            einstellFarbeZeigen(static_cast<QPushButton*>(w), v.toString());
            break;
        }
    }
    // The blocker above also silenced the weekend links, so the signal is sent by hand with the
    // current state. Otherwise the time fields of a free Saturday or Sunday would stay enabled
    // until someone clicked the box.
    for (const char* frei : {"chbx_SaArbeitsfrei", "chbx_SoArbeitsfrei"})
        emit static_cast<QCheckBox*>(Feld(QLatin1String(frei)))->toggled(static_cast<QCheckBox*>(Feld(QLatin1String(frei)))->isChecked());
    {
        // Blocks the groups' idToggled signals. An id without a button gives null and leaves the
        // group with no choice; saving then writes 0.
        const QSignalBlocker a(rg_LayerText), b(rg_BezugDatum);
        if (QAbstractButton* r = rg_LayerText->button(m_einstellungen.Wert(QStringLiteral("LayerText")).toInt()))
            r->setChecked(true);
        if (QAbstractButton* r = rg_BezugDatum->button(m_einstellungen.Wert(QStringLiteral("BezugDatum_ErledigteAG")).toInt()))
            r->setChecked(true);
    }
    // Has to stay last, because the hand-sent signals above also reach the change handler.
    m_geaendert = false;
}

// Applies administrator mode each time the dialog is shown: others see the note about colours,
// don't see the box on non-working time and find the colour boxes disabled. The changed flag
// starts fresh here, whatever happened between construction and showing.
void TFPlantafel_SystemEinstellung::doShow()
{
    pnl_ArbeitsfreiBeruecksichtigen->setVisible(m_administrator);
    pnl_FarbHinweis->setVisible(!m_administrator);
    for (QWidget* p : m_farbPanels)
        p->setEnabled(m_administrator);
    m_geaendert = false;
    mv::vcl::Form::doShow();
}

// Fills the time scale box and selects the stored scale. Each entry is split at its first tab: the
// part before is displayed, the part after becomes the item's data, which is compared with the
// setting and saved.
void TFPlantafel_SystemEinstellung::_Zeitskalen_Uebernehmen(const QStringList& Eintraege)
{
    const QSignalBlocker still(cbx_ZeitSkala);
    cbx_ZeitSkala->clear();
    for (const QString& e : Eintraege)
        cbx_ZeitSkala->addItem(e.section(QLatin1Char('\t'), 0, 0), e.section(QLatin1Char('\t'), 1));
    // findData() gives -1 for an unknown scale, which max() turns into the first entry. With an
    // empty list the index stays -1, and saving then leaves the setting alone.
    cbx_ZeitSkala->setCurrentIndex(std::max(0, cbx_ZeitSkala->findData(m_einstellungen.Wert(QStringLiteral("XGantt_Zeitskala")))));
}

// Reads the controls in table order, then the three outside the table, and writes the file last. A
// field without a number ends the method before the file is touched. The result is true only after
// a successful write, and only then is the changed flag cleared.
bool TFPlantafel_SystemEinstellung::_Einstellungen_Uebernehmen()
{
    for (const EinstellFeld& f : kEinstellFelder) {
        QWidget* w = Feld(QLatin1String(f.name));
        const QString schluessel = QLatin1String(f.schluessel);
        switch (f.art) {
        case EinstellArt::Zahl:
        case EinstellArt::Verzug: {
            bool zahl = false;
            const QString text = static_cast<QLineEdit*>(w)->text().trimmed();
            // Zahl accepts whole numbers only, so "2,5" is refused there, while Verzug turns the
            // comma into a point and reads 2.5. replace() alters its string, hence the copy, and
            // the message below can show the text as typed. An empty field fails in both cases.
            const double wert = f.art == EinstellArt::Zahl ? text.toInt(&zahl) : QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&zahl);
            if (!zahl) {
                mv::vcl::messageDlg(QStringLiteral("'%1' ist kein gültiger Wert.").arg(text), mv::vcl::MsgType::Error,
                                    mv::vcl::mbOK);
                w->setFocus();
                return false;
            }
            // The int passed through a double without loss and is turned back, so the setting
            // keeps its whole-number type.
            m_einstellungen.Setzen(schluessel, f.art == EinstellArt::Zahl ? QVariant(int(wert)) : QVariant(wert));
            break;
        }
        case EinstellArt::Spin:
            m_einstellungen.Setzen(schluessel, static_cast<QSpinBox*>(w)->value());
            break;
        case EinstellArt::Haken:
            m_einstellungen.Setzen(schluessel, static_cast<QCheckBox*>(w)->isChecked());
            break;
        case EinstellArt::Zeit:
            m_einstellungen.Setzen(schluessel, static_cast<QTimeEdit*>(w)->time());
            break;
        case EinstellArt::Farbe:
            m_einstellungen.Setzen(schluessel, w->property("Farbtext").toString());
            break;
        }
    }
    // checkedId() is -1 when no button is chosen; max() stores the first choice, 0, instead.
    m_einstellungen.Setzen(QStringLiteral("LayerText"), std::max(0, rg_LayerText->checkedId()));
    m_einstellungen.Setzen(QStringLiteral("BezugDatum_ErledigteAG"), std::max(0, rg_BezugDatum->checkedId()));
    // Without a chosen entry, as before the scales have been handed over, the stored scale must
    // not be overwritten with an empty text.
    if (cbx_ZeitSkala->currentIndex() >= 0)
        m_einstellungen.Setzen(QStringLiteral("XGantt_Zeitskala"), cbx_ZeitSkala->currentData().toString());
    if (const TErgebnis<> r = m_einstellungen._Einstellungen_Speichern(); !r) {
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    m_geaendert = false;
    return true;
}
