/*
 * Creates the evaluation window by class name through the form register, presets its controls by
 * their object names, disables two buttons, calls its range routine and shows it. Controls that
 * are not found are skipped without a message.
 */
#include "partners/daten/bewertungsfenster.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"

namespace stammdaten {

TErgebnis<> bewertungenZeigen(const QList<QPair<QString, QString>>& felder, const QString& kennzeichen)
{
    const QString klasse = QStringLiteral("TFLiefBewert");
    if (!Formularregister().vorhanden(klasse))
        return TErgebnis<>::Abgelehnt(_Nicht_Enthalten_Text(klasse));
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr);
    if (!f)
        return TErgebnis<>::Abgebrochen();
    // An unknown kennzeichen makes findData return -1, which leaves the box without a selection;
    // an empty one leaves the box as the window set it.
    if (!kennzeichen.isEmpty())
        if (auto* kz = f->findChild<QComboBox*>(QStringLiteral("cb_Kennzeichen")))
            kz->setCurrentIndex(kz->findData(kennzeichen));
    for (const auto& [name, text] : felder)
        if (auto* feld = f->findChild<QLineEdit*>(name))
            feld->setText(text);
    for (const char* knopf : {"btn_Neu", "btn_Loeschen"})
        if (auto* b = f->findChild<QPushButton*>(QLatin1String(knopf)))
            b->setEnabled(false);
    _Modul_Aufrufen(f, "_Bereich_Einstellen");
    f->show();
    return {};
}

} // namespace stammdaten
