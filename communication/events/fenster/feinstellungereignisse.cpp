/*
 * Builds a settings page from an explaining text and one button, and opens the definition window
 * on a click. The constructor creates the widgets and wires the button; the click handler keeps no
 * state and hands the work to the form starter by class name.
 */
#include "communication/events/fenster/feinstellungereignisse.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/launcher/formularstarter.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

TFSystemEinstellungEreignisse::TFSystemEinstellungEreignisse(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFSystemEinstellungEreignisse"));
    setCaption(QStringLiteral("Konfiguration - Ereignisse und Reaktionen"));
    auto* l = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Moltrevo stellt Ihnen verschiedene Ereignisse bereit,\r\nauf die automatisch reagiert werden kann.\r\n"
                       "Zum Beispiel kann beim Ereignis \"Meldebestand erreicht\" automatisch eine Aufgabe erstellt, "
                       "ein Hinweis angezeigt oder eine E-Mail versendet werden."),
        this);
    text->setObjectName(QStringLiteral("lblErklaerung"));
    text->setWordWrap(true);
    l->addWidget(text);
    // The header gives this pointer no initial value, so it must be set here before the connect
    // below uses it.
    AdvGlowBtn_Def = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Def"),
                                     QStringLiteral("Ereignisse und Reaktionen definieren"));
    l->addWidget(AdvGlowBtn_Def);
    // Takes up the spare height, so text and button stay together at the top.
    l->addStretch();
    connect(AdvGlowBtn_Def, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { AdvGlowBtn_DefClick(); }); });
}

void TFSystemEinstellungEreignisse::AdvGlowBtn_DefClick()
{
    // a window of its own beside the settings, not waited for
    _Formular_Oeffnen(QStringLiteral("TFEreignisDef"), false, this);
}
