/*
 * Asks the user for the kind of a new reaction and returns its type code. _Art_Waehlen runs the
 * dialog modally and turns the checked radio button into the code through Typ; closing it any
 * other way than with btnUebernehmen gives an empty string, which callers take as a cancel.
 */
#include "communication/events/fenster/fereigneuereaktion.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

TFEreigNeueReaktion::TFEreigNeueReaktion(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFEreigNeueReaktion"));
    setCaption(QStringLiteral("Neue Reaktion"));
    auto* l = new QVBoxLayout(this);
    const auto knopf = [&](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(QLatin1String(name));
        l->addWidget(r);
        return r;
    };
    rbAufgabe = knopf("rbAufgabe", QStringLiteral("&Aufgabe/Termin"));
    rbOutlook = knopf("rbOutlook", QStringLiteral("&Outlook-Aufgabe"));
    rbEMail = knopf("rbEMail", QStringLiteral("&E-Mail"));
    rbHinweis = knopf("rbHinweis", QStringLiteral("&Meldungsfenster"));
    rbProtokoll = knopf("rbProtokoll", QStringLiteral("&Protokolleintrag"));
    // One button is checked from the start, so accepting at once yields "Aufgabe".
    rbAufgabe->setChecked(true);
    btnUebernehmen = mv::vcl::button(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    auto* z = new QHBoxLayout();
    z->addWidget(btnUebernehmen);
    z->addWidget(btnSchliessen);
    l->addLayout(z);
    setModalResultButton(btnUebernehmen, mv::vcl::mrOk);
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);
    setDefaultButton(btnUebernehmen);
    setCancelButton(btnSchliessen);
}

// Tests four of the five buttons; rbAufgabe is the fallback and needs no test. The codes are
// compared as text by the definition window, so their spelling must match there.
QString TFEreigNeueReaktion::Typ() const
{
    if (rbOutlook->isChecked())
        return QStringLiteral("OutlAufg");
    if (rbEMail->isChecked())
        return QStringLiteral("eMail");
    if (rbHinweis->isChecked())
        return QStringLiteral("Hinweis");
    if (rbProtokoll->isChecked())
        return QStringLiteral("Protokoll");
    return QStringLiteral("Aufgabe");
}

QString TFEreigNeueReaktion::_Art_Waehlen(QWidget* owner)
{
    auto* f = mv::vcl::createForm<TFEreigNeueReaktion>(owner);
    // The type has to be read while the form still exists, before deleteLater.
    const QString typ = f->showModal() == mv::vcl::mrOk ? f->Typ() : QString();
    f->deleteLater();
    return typ;
}
