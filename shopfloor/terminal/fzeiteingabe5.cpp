/*
 * Takes a finished quantity, minutes, work centre and remark for an order and hands them back
 * through zurueckgeben. The caller sets Auftragsart and Fokus before showing the dialog, because
 * doShow reads them to refuse a nesting job or to place the focus. Booking goes through verbuchen,
 * which checks the quantity first and returns false to keep the entry from being handed back.
 */
#include "shopfloor/terminal/fzeiteingabe5.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/vcl/messages.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

TFZeiteingabe5::TFZeiteingabe5(QWidget* owner) : TZeitdialog(owner)
{
    setObjectName(QStringLiteral("FZeiteingabe5"));
    setClassName(QStringLiteral("TFZeiteingabe5"));
    setCaption(QStringLiteral("Zeit- und Mengeneingabe"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Geben Sie die fertige Menge ein:"), this));
    auto* menge = new QFormLayout;
    edMenge = benannt(new QLineEdit(this), "edMenge");
    menge->addRow(QStringLiteral("Menge:"), edMenge);
    v->addLayout(menge);
    v->addWidget(new QLabel(QStringLiteral("Geben Sie die verbrauchte Zeit in Minuten ein:"), this));
    auto* zeit = new QFormLayout;
    // The three number fields share this set-up; the validator belongs to its field and is deleted
    // with it.
    const auto ganzzahl = [this](const char* name) {
        auto* e = benannt(new QLineEdit(QStringLiteral("0"), this), name);
        e->setValidator(new QIntValidator(e));
        // an emptied field is 0 again when the focus leaves it
        connect(e, &QLineEdit::editingFinished, e, [e] {
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0"));
        });
        return e;
    };
    edRuestzeit = ganzzahl("edRuestzeit");
    edFertigZeit = ganzzahl("edFertigZeit");
    edKostenstelle = ganzzahl("edKostenstelle");
    edKostenstelle->setToolTip(QStringLiteral("F8"));
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    zeit->addRow(QStringLiteral("Rüstzeit:"), edRuestzeit);
    zeit->addRow(QStringLiteral("Fertigungszeit:"), edFertigZeit);
    zeit->addRow(QStringLiteral("Kostenstelle:"), edKostenstelle);
    zeit->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(zeit);
    v->addWidget(new QLabel(QStringLiteral("Hinweis: Mit \"Tab\" von Feld zu Feld springen,    mit \"Esc\" "
                                           "abbrechen,    mit \"Return\" verbuchen."),
                            this));
    knoepfeAnlegen(v, QStringLiteral("Verbuchen"));
    kostenstellenFeld(edKostenstelle);
    mengeBeimVerlassen(edMenge);
}

void TFZeiteingabe5::doShow()
{
    TZeitdialog::doShow();
    if (Auftragsart != QLatin1String("A")) {
        mv::vcl::messageDlg(QStringLiteral("Zeiteingabe für Topsauftrag ist hier nicht erlaubt !"),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        btnVerbuchen->setEnabled(false);
        // The close is queued, so it runs from the event loop after doShow has returned and not in
        // the middle of showing the window. Until then the disabled button prevents booking.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // The quantity is the default, so a Fokus of 1 or an unknown value such as 9 ends up there.
    QLineEdit* feld = edMenge;
    switch (Fokus) {
    case 2: feld = edRuestzeit; break;
    case 3: feld = edFertigZeit; break;
    case 4: feld = edKostenstelle; break;
    default: break;
    }
    feld->setFocus();
}

bool TFZeiteingabe5::verbuchen()
{
    if (!mengePruefen(edMenge))
        return false;
    // An emptied number field is handed back as "0", so the receiver gets no empty text for
    // minutes or work centre.
    for (QLineEdit* e : {edRuestzeit, edFertigZeit, edKostenstelle})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    // The order of the arguments matters: production minutes, work centre, set-up minutes. All
    // three are texts, so a swap would compile unnoticed.
    zurueckgeben(TAuswahl(edFertigZeit->text(), edKostenstelle->text(), edRuestzeit->text()),
                 zeitdialog::mengeLesen(edMenge->text()).value_or(0), edBemerkung->text());
    return true;
}
