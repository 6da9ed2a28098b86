/*
 * Builds the dialog in code and moves a position range and a date between its public fields and
 * its widgets. The constructor creates the panels, spin boxes, linked calendars and actions;
 * FormShow later copies the caller's range into the spin boxes. Buttons and keys both end in one
 * of two Execute methods, which write the result fields before the form is closed. The caller
 * therefore sets the positions after construction but before showing, and finds the outcome in the
 * same fields.
 */
#include "components/calendar/terminaenderung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/vcl/buttons.h"

namespace mv::comp {

TTerminAenderungF::TTerminAenderungF(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("TerminAenderungF"));
    setCaption(QStringLiteral("Termin\u00E4nderung"));
    setFixedSize(500, 350);
    // Return and Escape have to reach keyDown of the form even while a spin box or a calendar
    // holds the focus.
    setKeyPreview(true);
    setPosition(mv::vcl::FormPosition::MainFormCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ipHeader = new TInfoPanel(this);
    ipHeader->setObjectName(QStringLiteral("ipHeader"));
    ipHeader->ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
    ipHeader->SetTitle(QStringLiteral("Termin \u00E4ndern"));
    ipHeader->SetCaption(QStringLiteral(
        "\u00DCber diese Option \u00E4ndern Sie den zuvor gew\u00E4hlten Termin f\u00FCr ein oder mehrere Positionen. "
        "Geben Sie die Positionen an, deren Termin Sie \u00E4ndern m\u00F6chten. W\u00E4hlen Sie anschlie\u00DFend den "
        "Termin aus dem Kalender aus."));
    ipHeader->SetOffsetTextTop(28);
    ipHeader->SetPanelHeight(96);
    layout->addWidget(ipHeader);

    ipPositionen = new TInfoPanel(this);
    ipPositionen->setObjectName(QStringLiteral("ipPositionen"));
    ipPositionen->ApplyPanelTypDefaults(TPanelTyp::ptTitlePanel);
    ipPositionen->SetTitle(QStringLiteral("Termin f\u00FCr folgende Positionen \u00E4ndern"));
    // The stretch of 1 gives this panel the height that header and footer leave over: 350 - 96 -
    // 40 = 214 pixels.
    layout->addWidget(ipPositionen, 1);
    auto* inner = new QVBoxLayout(ipPositionen);
    inner->setContentsMargins(8, 6, 8, 6);
    auto* row = new QHBoxLayout;
    auto* lblVon = new QLabel(QStringLiteral("Von Position"), ipPositionen);
    lblVon->setObjectName(QStringLiteral("lblPositionVon"));
    edPositionVon = new QSpinBox(ipPositionen);
    edPositionVon->setObjectName(QStringLiteral("edPositionVon"));
    // QSpinBox clamps to this range, so a FirstPosition of 100000 would be shown, and later
    // returned, as 99999.
    edPositionVon->setRange(0, 99999);
    auto* lblBis = new QLabel(QStringLiteral("Bis Position"), ipPositionen);
    lblBis->setObjectName(QStringLiteral("lblPositionBis"));
    edPositionBis = new QSpinBox(ipPositionen);
    edPositionBis->setObjectName(QStringLiteral("edPositionBis"));
    edPositionBis->setRange(0, 99999);
    row->addWidget(lblVon);
    row->addWidget(edPositionVon);
    row->addSpacing(16);
    row->addWidget(lblBis);
    row->addWidget(edPositionBis);
    row->addStretch(1);
    inner->addLayout(row);
    auto* cals = new QHBoxLayout;
    Calendar1 = new TwowCalendar(ipPositionen);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar2 = new TwowCalendar(ipPositionen);
    Calendar2->setObjectName(QStringLiteral("Calendar2"));
    // The link is set in both directions, one call per calendar. Linked calendars share one date,
    // which is why reading Calendar1 alone is enough when the date is assigned.
    Calendar1->SetNextCalendar(Calendar2);
    Calendar2->SetPrevCalendar(Calendar1);
    Calendar2->SetCopyPropertiesFromPrevCalendar(true);
    cals->addWidget(Calendar1);
    cals->addWidget(Calendar2);
    inner->addLayout(cals, 1);
    // Called on the first calendar only, and after the links are set, because it passes the
    // following month on to the second: November in Calendar1 puts December in Calendar2.
    Calendar1->Loaded();

    ipFooter = new TInfoPanel(this);
    ipFooter->setObjectName(QStringLiteral("ipFooter"));
    ipFooter->ApplyPanelTypDefaults(TPanelTyp::ptButtonPanel);
    ipFooter->SetPanelHeight(40);
    layout->addWidget(ipFooter);
    aTerminZuweisen = new QAction(QStringLiteral("Termin zuweisen"), this);
    aTerminZuweisen->setObjectName(QStringLiteral("aTerminZuweisen"));
    aTerminAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    aTerminAbbrechen->setObjectName(QStringLiteral("aTerminAbbrechen"));
    connect(aTerminZuweisen, &QAction::triggered, this, &TTerminAenderungF::aTerminZuweisenExecute);
    connect(aTerminAbbrechen, &QAction::triggered, this, &TTerminAenderungF::aTerminAbbrechenExecute);
    auto* buttons = new QHBoxLayout(ipFooter);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addStretch(1);
    buttons->addWidget(mv::vcl::button(ipFooter, QStringLiteral("btnTerminZuweisen"), aTerminZuweisen));
    buttons->addWidget(mv::vcl::button(ipFooter, QStringLiteral("btnTerminAbbrechen"), aTerminAbbrechen));

    // The spin boxes are filled on showing, not here, since the caller can set FirstPosition and
    // LastPosition only once the constructor has returned.
    onShow = [this](mv::vcl::Form&) { FormShow(); };
    // the dialog frees itself after closing
    onClose = [](mv::vcl::Form&, mv::vcl::CloseAction& action) { action = mv::vcl::CloseAction::Free; };
    InfoPanelsLoaded(this);
}

// Overwrites whatever the spin boxes held with the caller's range. Showing today's month in
// Calendar1 moves Calendar2 along, so a dialog opened in December shows December and January.
void TTerminAenderungF::FormShow()
{
    edPositionVon->setValue(FirstPosition);
    edPositionBis->setValue(LastPosition);
    Calendar1->ShowDate(QDate::currentDate());
}

// Reads the widgets back into the result fields first, then ends the dialog, as closing may free
// the form. A modal form ends through its modal result; a form shown non-modally has no waiting
// caller and is closed directly.
void TTerminAenderungF::aTerminZuweisenExecute()
{
    FirstPosition = edPositionVon->value();
    LastPosition = edPositionBis->value();
    ChosenDate = Calendar1->Date();
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

// Clears the caller's own input as well: a range of 4 to 5 comes back as 0 to 0 with an invalid
// date, so old positions can't be mistaken for a confirmed choice.
void TTerminAenderungF::aTerminAbbrechenExecute()
{
    FirstPosition = 0;
    LastPosition = 0;
    ChosenDate = QDate();
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TTerminAenderungF::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Qt reports the main Return key and the keypad Enter key as different codes, so both are
    // tested.
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        aTerminZuweisenExecute();
        args.handled = true;
    } else if (args.key == Qt::Key_Escape) {
        aTerminAbbrechenExecute();
        args.handled = true;
    }
    // The base class is called for handled keys too, and learns of them through args.handled.
    mv::vcl::Form::keyDown(args);
}

} // namespace mv::comp
