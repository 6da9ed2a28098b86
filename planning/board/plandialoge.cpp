/*
 * Holds three dialogs for the board's operations: one shows an operation's details and lets the
 * user mark it as planned, one asks when and how to schedule an operation, and one picks a common
 * start for several. They follow one pattern: the caller constructs the dialog and hands in its
 * values through Werte_Setzen() or Zeilen_Setzen(), and the buttons store the answer in members
 * before they set the modal result. In the first two a cancel flag tells whether the answer
 * counts; in the third an invalid date stands for cancelling.
 */
#include "planning/board/plandialoge.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "planning/board/plantafelmodule.h"
#include "planning/daten/dataplantafel.h"
#include "planning/daten/planglobal.h"
#include "platform/vcl/messages.h"

namespace {

// Two decimals for times, quantities and delays alike, with a point in any locale: 7.5 becomes
// "7.50".
QString dialogZahl(double W)
{
    return QString::number(W, 'f', 2);
}

// Gives for example "05.03.2024, 14:05 Uhr". " Uhr" is appended after formatting because the h in
// it would be read as an hour inside the format text. An invalid date formats to an empty text,
// leaving just " Uhr", so callers check first where that matters.
QString dialogDatum(const QDateTime& T)
{
    return T.toString(QStringLiteral("dd.MM.yyyy, hh:mm")) + QStringLiteral(" Uhr");
}

QString dialogJaNein(bool B)
{
    return B ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

} // namespace

// --- detail dialog ----------------------------------------------------------------------

TFKnotenDialog::TFKnotenDialog(QWidget* owner, const T_dataPlantafel& Einstellungen)
    : mv::vcl::Form(owner), m_einstellungen(Einstellungen)
{
    setObjectName(QStringLiteral("FKnotenDialog"));
    setFormStyle(mv::vcl::FormStyle::StayOnTop);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    auto* haupt = new QVBoxLayout(this);
    fensterbau::kopf(this, QStringLiteral("Plantafel: Detailansicht Arbeitsgang"),
                     QStringLiteral("Anzeige von detaillierten Informationen zum gewählten Arbeitsgang. Sie haben hier die "
                                    "Möglichkeit, den gewählten Arbeitsgang als 'eingeplant' zu kennzeichnen. Der Status "
                                    "'Begonnen' = Ja kennzeichnet den Arbeitsgang als mindestens erstmalig in der Fertigung "
                                    "angestempelt. Der Status 'In Fertigung' = Ja kennzeichnet einen Arbeitsgang als in der "
                                    "Fertigung aktiv."),
                     60, "ip_Header");
    // Makes a titled box with one row for each pair of caption and label name. Each label starts
    // as "---" and is filled later by Werte_Setzen(), which finds it by its name, so a name
    // changed here has to change there too.
    const auto panel = [&](const QString& titel, std::initializer_list<std::pair<const char*, const char*>> werte) {
        auto* g = new QGroupBox(titel, this);
        auto* f = new QFormLayout(g);
        for (const auto& [text, name] : werte) {
            auto* l = fensterbau::benannt(new QLabel(QStringLiteral("---"), g), name);
            f->addRow(QString::fromUtf8(text), l);
        }
        haupt->addWidget(g);
        return g;
    };
    QGroupBox* allgemein = panel(QStringLiteral("Allgemein"), {{"Teilenummer", "lbl_Teilenummer"},
                                                               {"Bezeichnung", "lbl_Bezeichnung"},
                                                               {"Kostenstelle", "lbl_Kostenstelle"},
                                                               {"Auftragsnummer /\r\n  -position", "lbl_Auftrag"},
                                                               {"Teile-ID", "lbl_TeileID"},
                                                               {"Priorität", "lbl_Prioritaet"},
                                                               {"Planstart", "lbl_Planstart"}});
    btn_AuftragOeffnen = fensterbau::knopf(allgemein, QStringLiteral("btn_AuftragOeffnen"), QStringLiteral("Auftrag öffnen"));
    allgemein->layout()->addWidget(btn_AuftragOeffnen);
    // The button for opening the order exists in every case but is shown only with this import
    // interface. The local name doesn't disturb the mv::vcl names below, since a name in front of
    // :: is looked up among namespaces and types only.
    const bool mv = Einstellungen.Schnittstelle_Import() == QLatin1String("MV");
    btn_AuftragOeffnen->setVisible(mv);
    btn_AuftragOeffnen->setEnabled(mv);
    panel(QStringLiteral("Fertigung"), {{"Rüstzeit (Minuten) Plan", "lbl_RuestSoll"},
                                        {"Rüstzeit (Minuten) Ist", "lbl_RuestIst"},
                                        {"Fertigungszeit (Minuten) Plan", "lbl_FertSoll"},
                                        {"Fertigungszeit (Minuten) Ist", "lbl_FertIst"},
                                        {"Stückzahl Soll", "lbl_MengeSoll"},
                                        {"Stückzahl Ist", "lbl_MengeIst"},
                                        {"Fertigungszeit\r\n  pro Stück (Minuten) Plan", "lbl_FertStueckSoll"},
                                        {"Fertigungszeit\r\n  pro Stück (Minuten) Ist", "lbl_FertStueckIst"},
                                        {"Begonnen", "lbl_Begonnen"},
                                        {"In Fertigung", "lbl_InFertigung"},
                                        {"Erledigt", "lbl_Erledigt"},
                                        {"Erledigt am", "lbl_ErledigtAm"}});
    QGroupBox* verzug = panel(QStringLiteral("Verzug"), {{"Verzug pro Stück", "lbl_VerzugStueck"},
                                                         {"Verzug gesamt", "lbl_VerzugGesamt"},
                                                         {"Verzug (%)", "lbl_VerzugProzent"}});
    pnl_Verzugsstufe = fensterbau::benannt(new QLabel(verzug), "pnl_Verzugsstufe");
    // Hidden until Werte_Setzen() gets a delay stage above 0.
    pnl_Verzugsstufe->setVisible(false);
    verzug->layout()->addWidget(pnl_Verzugsstufe);
    auto* status = new QGroupBox(QStringLiteral("Einplanungsstatus"), this);
    chbx_AGVerplantSetzen = fensterbau::benannt(new QCheckBox(QStringLiteral("Arbeitsgang als 'eingeplant' kennzeichnen"),
                                                              status),
                                                "chbx_AGVerplantSetzen");
    (new QVBoxLayout(status))->addWidget(chbx_AGVerplantSetzen);
    haupt->addWidget(status);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = fensterbau::knopfInZeile(this, knoepfe, "btn_Uebernehmen", QStringLiteral("OK"));
    btn_Schliessen = fensterbau::knopfInZeile(this, knoepfe, "btn_Schliessen", QStringLiteral("Schließen"));
    haupt->addLayout(knoepfe);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Schliessen);
    // The check box is copied into the member only here, so a tick set before closing with the
    // other button has no effect on the stored answer.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        m_abgebrochen = false;
        m_eingeplant = chbx_AGVerplantSetzen->isChecked();
        setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] {
        m_abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
    });
    // Hands the order number and position, kept from Werte_Setzen(), to the program's event
    // component if it is there and has a handler. The dialog then ends through the close button,
    // so the result is a cancel and a changed tick isn't taken over.
    connect(btn_AuftragOeffnen, &QPushButton::clicked, this, [this] {
        if (IPlantafel_MV && IPlantafel_MV->OnGetAuftragMV)
            IPlantafel_MV->OnGetAuftragMV(m_auftragNr, m_auftragPos);
        btn_Schliessen->click();
    });
}

// Finds a value label by its name for writing. Werte_Setzen() uses the result without a null
// check, so it may pass only names that the constructor gave out.
QLabel* TFKnotenDialog::wert(const char* Name)
{
    return findChild<QLabel*>(QLatin1String(Name));
}

// The reading counterpart for outside use: it gives the text as shown, not the raw value, and an
// empty text for an unknown name.
QString TFKnotenDialog::Wert(const QString& Name) const
{
    const QLabel* l = findChild<QLabel*>(Name);
    return l ? l->text() : QString();
}

// In read-only mode the tick can't be changed and the OK button is gone, so the dialog can only be
// left by the way that counts as cancelled. Passing false restores both controls.
void TFKnotenDialog::Nur_Lesen(bool An)
{
    chbx_AGVerplantSetzen->setEnabled(!An);
    btn_Uebernehmen->setEnabled(!An);
    btn_Uebernehmen->setVisible(!An);
}

// Fills all labels from one set of values. It only displays: the delay figures and the stage come
// ready from the caller, and just the times per piece are worked out here.
void TFKnotenDialog::Werte_Setzen(const TKnotenWerte& W)
{
    // The pair \r\n is replaced before the single \n, so "A\r\nB" becomes "A B". The other way
    // round a stray \r would be left in the window title.
    const QString titel = QStringLiteral("Plantafel: Detailansicht Arbeitsgang ") +
                          QString(W.Titel).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    setCaption(titel);
    // Kept for the button that opens the order, which needs number and position separately and not
    // the joined text of the label.
    m_auftragNr = W.AuftragNr;
    m_auftragPos = W.AuftragPos;
    const QFontMetrics fm(font());
    wert("lbl_Teilenummer")->setText(_Plan_Text_Kuerzen(fm, 130, W.Teilenummer));
    wert("lbl_Bezeichnung")->setText(_Plan_Text_Kuerzen(fm, 130, W.Bezeichnung));
    wert("lbl_Kostenstelle")->setText(W.Kostenstelle);
    wert("lbl_Auftrag")->setText(W.Auftrag);
    wert("lbl_TeileID")->setText(QString::number(W.TeileID));
    QLabel* prio = wert("lbl_Prioritaet");
    prio->setText(W.Prioritaet == 0 ? QStringLiteral("keine") : QString::number(W.Prioritaet));
    QFont fett = prio->font();
    // Set in both directions, so a priority of 0 also takes the bold type away again when the
    // dialog is filled a second time.
    fett.setBold(W.Prioritaet != 0);
    prio->setFont(fett);
    wert("lbl_Planstart")->setText(dialogDatum(W.Planstart));
    wert("lbl_RuestSoll")->setText(dialogZahl(W.Ruesten));
    wert("lbl_RuestIst")->setText(dialogZahl(W.IstRuesten));
    wert("lbl_FertSoll")->setText(dialogZahl(W.Fertigen));
    wert("lbl_FertIst")->setText(dialogZahl(W.IstFertigen));
    wert("lbl_MengeSoll")->setText(dialogZahl(W.SollMenge));
    wert("lbl_MengeIst")->setText(dialogZahl(W.IstMenge));
    // per piece only with a whole target (or actual) quantity
    wert("lbl_FertStueckSoll")->setText(dialogZahl(int(W.SollMenge) != 0 ? W.Fertigen / W.SollMenge : 0));
    // The test uses the whole part and the division the full quantity. With 90 minutes, 4 pieces
    // give 22.50 and 2.5 pieces give 36.00, while 0.5 has the whole part 0 and shows 0.00. This
    // also keeps a quantity of 0 from being divided by.
    wert("lbl_FertStueckIst")->setText(dialogZahl(int(W.IstMenge) != 0 ? W.IstFertigen / W.IstMenge : 0));
    wert("lbl_Begonnen")->setText(dialogJaNein(W.Begonnen));
    wert("lbl_InFertigung")->setText(dialogJaNein(W.InFertigung));
    wert("lbl_Erledigt")->setText(dialogJaNein(W.Erledigt));
    // Needs both the finished flag and a valid date. A date left on an unfinished operation is not
    // shown, and a finished one without a date doesn't show a lone " Uhr".
    const bool erledigtAm = W.ErledigtDatum.isValid() && W.Erledigt;
    wert("lbl_ErledigtAm")->setText(erledigtAm ? dialogDatum(W.ErledigtDatum) : QString());
    wert("lbl_ErledigtAm")->setVisible(erledigtAm);
    wert("lbl_VerzugStueck")->setText(dialogZahl(W.VerzugStueck));
    wert("lbl_VerzugGesamt")->setText(dialogZahl(W.VerzugGesamt));
    wert("lbl_VerzugProzent")->setText(dialogZahl(W.VerzugProzent));
    pnl_Verzugsstufe->setVisible(W.Verzugsstufe > 0);
    // The cast fits because the constructor made this panel as a label.
    static_cast<QLabel*>(pnl_Verzugsstufe)->setText(QString::number(W.Verzugsstufe));
    // the status in the colour of its setting
    const char* statusFeld = W.Erledigt ? "lbl_Erledigt" : W.InFertigung ? "lbl_InFertigung" : W.Begonnen ? "lbl_Begonnen" : nullptr;
    // Follows the same order of precedence as the choice of the label above: finished, then in
    // production, then begun. An operation that is both begun and in production gets only the
    // production line coloured. Both choices have to change together, or a line would take another
    // state's colour. The last value also stands for "no state", where it goes unused because no
    // label was chosen.
    const char* farbe = W.Erledigt ? "Fertig_Farbe" : W.InFertigung ? "InFertigung_Farbe" : "Begonnen_Farbe";
    if (statusFeld) {
        QLabel* l = wert(statusFeld);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // A setting that holds no readable colour falls back to black, so the status stays
        // legible.
        const QColor c = T_dataPlantafel::Farbe(m_einstellungen.Wert(QLatin1String(farbe)).toString()).value_or(QColor(Qt::black));
        l->setStyleSheet(QStringLiteral("color: %1").arg(c.name()));
    }
    // Presets the tick with the current state, so pressing OK without touching it returns the same
    // state.
    chbx_AGVerplantSetzen->setChecked(W.Eingeplant);
}

// --- take-over options ---------------------------------------------------------------------------

TFAGEinplanen::TFAGEinplanen(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FAGEinplanen"));
    setFormStyle(mv::vcl::FormStyle::StayOnTop);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    auto* haupt = new QVBoxLayout(this);
    fensterbau::kopf(this, QStringLiteral("Einplanungoptionen"),
                     QStringLiteral("Bitte legen Sie fest, zu welchem Termin der gewählte Arbeitsgang eingeplant werden "
                                    "soll. Wird ein Termin frei gewählt, geben Sie bitte Datum und Uhrzeit an. Je nach Wahl "
                                    "wird beim Einplanen der Plantafelauschnitt auf den gewählten Termin gesetzt oder der "
                                    "aktuelle Ausschnitt beibehalten. Weiterhin kann der einzuplanende Arbeitsgang sofort "
                                    "als 'eingeplant' gekennzeichnet werden."),
                     60, "ip_Header");
    auto* termin = new QGroupBox(this);
    auto* tl = new QVBoxLayout(termin);
    rbn_Jetzt = fensterbau::benannt(new QRadioButton(QStringLiteral("Arbeitsgang auf \"Jetzt\" einplanen"), termin), "rbn_Jetzt");
    rbn_Plantermin = fensterbau::benannt(new QRadioButton(QStringLiteral("Geplanten Starttermin verwenden:"), termin),
                                         "rbn_Plantermin");
    lbl_StartTermin = fensterbau::benannt(new QLabel(termin), "lbl_StartTermin");
    rbn_Wahltermin = fensterbau::benannt(new QRadioButton(QStringLiteral("Termin frei wählen"), termin), "rbn_Wahltermin");
    pcg_TerminWahl = fensterbau::benannt(new QCalendarWidget(termin), "pcg_TerminWahl");
    auto* zeitLabel = new QLabel(QStringLiteral("Bitte Uhrzeit wählen:"), termin);
    zeitLabel->setObjectName(QStringLiteral("lbl_TerminDetail"));
    dtp_TerminDetail = fensterbau::benannt(new QDateTimeEdit(termin), "dtp_TerminDetail");
    dtp_TerminDetail->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbn_Jetzt, rbn_Plantermin, lbl_StartTermin, rbn_Wahltermin,
                                                      pcg_TerminWahl, zeitLabel, dtp_TerminDetail})
        tl->addWidget(w);
    haupt->addWidget(termin);
    auto* ausschnitt = new QGroupBox(this);
    auto* al = new QVBoxLayout(ausschnitt);
    rbn_Einplanen = fensterbau::benannt(
        new QRadioButton(QStringLiteral("Arbeitsgang einplanen und aktuellen Plantafelausschnitt beibehalten"), ausschnitt),
        "rbn_Einplanen");
    rbn_EinplanenZoomen = fensterbau::benannt(
        new QRadioButton(QStringLiteral("Arbeitsgang einplanen und Plantafelausschnitt auf Einplantermin setzen"), ausschnitt),
        "rbn_EinplanenZoomen");
    // The default keeps the board's current section; only the other option makes m_scrollen true.
    rbn_Einplanen->setChecked(true);
    al->addWidget(rbn_Einplanen);
    al->addWidget(rbn_EinplanenZoomen);
    haupt->addWidget(ausschnitt);
    chbx_AGEingeplantSetzen = fensterbau::benannt(
        new QCheckBox(QStringLiteral("Arbeitsgang sofort als 'eingeplant' kennzeichnen"), this), "chbx_AGEingeplantSetzen");
    haupt->addWidget(chbx_AGEingeplantSetzen);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = fensterbau::knopfInZeile(this, knoepfe, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopfInZeile(this, knoepfe, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    haupt->addLayout(knoepfe);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);

    // A switch between two options raises toggled twice, once for the button going off and once
    // for the one going on. The handler reads the state of the free choice instead of the signal's
    // value, so the last call settles it correctly whichever button sent it.
    for (QRadioButton* r : {rbn_Jetzt, rbn_Plantermin, rbn_Wahltermin})
        connect(r, &QRadioButton::toggled, this, [this, zeitLabel] {
            zeitLabel->setEnabled(rbn_Wahltermin->isChecked());
            wahlFolgen();
        });
    // The calendar stays usable under every option, and a click in it selects the free date by
    // itself. clicked comes only from the user, so the date set by code in the handler below
    // doesn't change the option.
    connect(pcg_TerminWahl, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        rbn_Wahltermin->setChecked(true);
        rbn_Wahltermin->setFocus();
        // Replaces only the date; the time entered in the field stays.
        dtp_TerminDetail->setDate(d);
    });
    // The way back: a date typed into the field moves the calendar to its month and selects it
    // there. The two handlers don't chase each other, because setSelectedDate() doesn't raise
    // clicked.
    connect(dtp_TerminDetail, &QDateTimeEdit::dateChanged, this, [this](const QDate& d) {
        pcg_TerminWahl->setCurrentPage(d.year(), d.month());
        pcg_TerminWahl->setSelectedDate(d);
    });
    // Works out the start at the moment of the click. "Jetzt" is therefore the time of confirming,
    // not the time the dialog was opened.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        m_abgebrochen = false;
        if (rbn_Jetzt->isChecked())
            m_start = QDateTime::currentDateTime();
        else if (rbn_Plantermin->isChecked())
            m_start = m_planstart;
        else {
            // Day from the calendar, time from the field: 14 May selected and 08:30 entered give
            // 14 May, 08:30. If the two form no valid moment, the current time is used, so m_start
            // is valid on this path.
            const QDateTime t(pcg_TerminWahl->selectedDate(), dtp_TerminDetail->time());
            m_start = t.isValid() ? t : QDateTime::currentDateTime();
        }
        m_scrollen = rbn_EinplanenZoomen->isChecked();
        m_eingeplant = chbx_AGEingeplantSetzen->isChecked();
        setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        m_abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
    });
}

// Only the free date uses the time field, so it is locked under the other two options.
void TFAGEinplanen::wahlFolgen()
{
    dtp_TerminDetail->setEnabled(rbn_Wahltermin->isChecked());
}

// Sets the title and resets the date controls before each use. The option chosen at the start
// depends on the planned date: with a valid one it is offered and selected, without one it is
// disabled and "Jetzt" is selected.
void TFAGEinplanen::Werte_Setzen(const QString& Arbeitsgang, const QString& Bezeichnung, const QString& Teilenummer,
                                 const QDateTime& Planstart)
{
    const QFontMetrics fm(font());
    setCaption(QStringLiteral("Einplanungoptionen für Arbeitsgang ") + Arbeitsgang + QStringLiteral(" [") +
               _Plan_Text_Kuerzen(fm, 130, Teilenummer) + QStringLiteral(": ") + _Plan_Text_Kuerzen(fm, 130, Bezeichnung) +
               QStringLiteral("]"));
    const QDate heute = QDate::currentDate();
    pcg_TerminWahl->setCurrentPage(heute.year(), heute.month());
    pcg_TerminWahl->setSelectedDate(heute);
    // Proposes eight o'clock today for the free choice. If this changes the field's date, the
    // handler above moves the calendar along; the chosen option isn't affected.
    dtp_TerminDetail->setDateTime(QDateTime(heute, QTime(8, 0)));
    m_planstart = Planstart;
    if (Planstart.isValid()) {
        // Has to come before setFocus(), since a disabled button doesn't take the focus, and an
        // earlier call without a planned date may have left it disabled.
        rbn_Plantermin->setEnabled(true);
        rbn_Plantermin->setChecked(true);
        rbn_Plantermin->setFocus();
        lbl_StartTermin->setText(Planstart.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    } else {
        rbn_Plantermin->setEnabled(false);
        // Also takes the mark off the planned date if an earlier call had set it, because both
        // buttons share a parent. OK then can't return the invalid m_planstart.
        rbn_Jetzt->setChecked(true);
        rbn_Jetzt->setFocus();
        lbl_StartTermin->clear();
    }
    // Called directly because setChecked() raises no signal when the button was already checked.
    wahlFolgen();
}

// --- common date ------------------------------------------------------------------------------------------

TFTerminWahlAG::TFTerminWahlAG(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FTerminWahlAG"));
    setFormStyle(mv::vcl::FormStyle::StayOnTop);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    setCaption(QStringLiteral("Termin wählen"));
    auto* haupt = new QVBoxLayout(this);
    fensterbau::kopf(this, QStringLiteral("Termin wählen"),
                     QStringLiteral("Bitte wählen Sie einen Termin aus. Dieser Termin wird als neuer Starttermin für alle "
                                    "markierten Arbeitsgänge übernommen. Fest eingeplante Arbeitsgänge bleiben "
                                    "unberücksichtigt."),
                     50, "ip_Header");
    rbn_SelectTerminFromAG = fensterbau::benannt(
        new QRadioButton(QStringLiteral("Termin aus Liste der markierten Arbeitsgänge wählen"), this), "rbn_SelectTerminFromAG");
    rbn_SelectTerminFromAG->setChecked(true);
    lvw_TermineAG = fensterbau::benannt(new QTreeWidget(this), "lvw_TermineAG");
    lvw_TermineAG->setHeaderLabels({QStringLiteral("Startzeit"), QStringLiteral("Bezeichnung")});
    lvw_TermineAG->setRootIsDecorated(false);
    rbn_SelectSeparateTermin =
        fensterbau::benannt(new QRadioButton(QStringLiteral("Neuen Termin festlegen"), this), "rbn_SelectSeparateTermin");
    // The current time goes in through the constructor, before the signal is connected below.
    // Setting it later would switch the choice to the new date at once.
    dtp_TerminWahlAG = fensterbau::benannt(new QDateTimeEdit(QDateTime::currentDateTime(), this), "dtp_TerminWahlAG");
    dtp_TerminWahlAG->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbn_SelectTerminFromAG, lvw_TermineAG, rbn_SelectSeparateTermin,
                                                      dtp_TerminWahlAG})
        haupt->addWidget(w);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = fensterbau::knopfInZeile(this, knoepfe, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopfInZeile(this, knoepfe, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    haupt->addLayout(knoepfe);
    setCancelButton(btn_Abbrechen);
    // Pressing an entry is enough, even one that is already current, where a signal for a changed
    // selection would stay silent.
    connect(lvw_TermineAG, &QTreeWidget::itemPressed, this, [this] { rbn_SelectTerminFromAG->setChecked(true); });
    connect(dtp_TerminWahlAG, &QDateTimeEdit::dateTimeChanged, this, [this] { rbn_SelectSeparateTermin->setChecked(true); });
    // Takes the date from the chosen source. Both checks return before the modal result is set, so
    // the dialog stays open after the message and the user can correct the input.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        if (rbn_SelectTerminFromAG->isChecked()) {
            QTreeWidgetItem* z = lvw_TermineAG->currentItem();
            // The tree can have a current item that isn't selected, so both are asked; otherwise a
            // row the user never marked could be taken.
            if (!z || !z->isSelected()) {
                mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie eine Termin aus der Liste aus."),
                                    mv::vcl::MsgType::Information, mv::vcl::mbOK);
                return;
            }
            // The date is read back from the displayed text. The format has to match the one the
            // rows are delivered in and the one used for sorting; a change in one place needs the
            // others.
            m_ergebnis = QDateTime::fromString(z->text(0), QStringLiteral("dd.MM.yyyy hh:mm"));
        } else {
            if (!dtp_TerminWahlAG->dateTime().isValid()) {
                mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie einen gültigen Termin an."),
                                    mv::vcl::MsgType::Information, mv::vcl::mbOK);
                return;
            }
            m_ergebnis = dtp_TerminWahlAG->dateTime();
        }
        setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        // Clears a result left from an earlier use, so after a cancel the caller finds an invalid
        // date and no old one.
        m_ergebnis = QDateTime();
        setModalResult(mv::vcl::mrCancel);
    });
}

void TFTerminWahlAG::Zeilen_Setzen(const QStringList& Zeilen)
{
    lvw_TermineAG->clear();
    // sorted by the start as a moment, not as text
    QStringList sortiert = Zeilen;
    // As text, "02.01.2025 08:00" would come before "15.12.2024 08:00" because the day stands
    // first; parsed, December comes first. The stable sort keeps rows with the same start in the
    // order they were given.
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const QString& a, const QString& b) {
        const auto zeit = [](const QString& z) {
            return QDateTime::fromString(z.section(QLatin1Char('='), 0, 0).trimmed(), QStringLiteral("dd.MM.yyyy hh:mm"));
        };
        return zeit(a) < zeit(b);
    });
    // Splits at the first "=" only, so a description such as "Bohren D=5" stays whole. The items
    // are created with the tree as parent, which owns them and deletes them at the next clear().
    for (const QString& z : sortiert)
        new QTreeWidgetItem(lvw_TermineAG, {z.section(QLatin1Char('='), 0, 0), z.section(QLatin1Char('='), 1)});
    // the list's choice stays until the date field is used
    rbn_SelectTerminFromAG->setChecked(true);
}
