// The dialog that asks an order position for a semi-finished count list.
#include "stock/inventur_he/finventurhelisteappend.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

// Asks for an order number and position and hands them over in its two edit fields, which the
// caller can read after OK. The button and the Enter key both go through _Uebernehmen, which
// closes the dialog only when both fields are filled; the cancel button and Escape close it with
// mrCancel. Nothing is looked up or written here, so whether the order position exists is left to
// the caller.
TFInventur_HE_Liste_Append::TFInventur_HE_Liste_Append(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventur_HE_Liste_Append"));
    setClassName(QStringLiteral("TFInventur_HE_Liste_Append"));
    setCaption(QStringLiteral("Auftrag hinzufügen"));
    resize(420, 200);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Geben Sie die Auftragsnummer und -position an, den Sie zur Inventurzählliste der "
                                           "halbfertigen Erzeugnisse hinzufügen möchten."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* f = new QFormLayout;
    edt_Auftragsnummer = benannt(new QLineEdit(this), "edt_Auftragsnummer");
    edt_Auftragsposition = benannt(new QLineEdit(this), "edt_Auftragsposition");
    f->addRow(QStringLiteral("Auftragsnummer"), edt_Auftragsnummer);
    f->addRow(QStringLiteral("Auftragsposition"), edt_Auftragsposition);
    v->addLayout(f);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { _Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

TFInventur_HE_Liste_Append::~TFInventur_HE_Liste_Append() = default;

void TFInventur_HE_Liste_Append::keyPressEvent(QKeyEvent* e)
{
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, so both
    // are tested. Enter and Escape end here and are not passed to the base class; other keys are.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        _Uebernehmen();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        setModalResult(mv::vcl::mrCancel);
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

// Returns false with the dialog still open when a field is empty; the order number is checked
// first, so one message appears at a time.
bool TFInventur_HE_Liste_Append::_Uebernehmen()
{
    // The trimmed text is written back before the checks, so the caller reads it without outer
    // blanks: " 4711 " becomes "4711", and a field holding only blanks counts as empty.
    edt_Auftragsnummer->setText(edt_Auftragsnummer->text().trimmed());
    edt_Auftragsposition->setText(edt_Auftragsposition->text().trimmed());
    if (edt_Auftragsnummer->text().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Geben Sie bitte eine gültige Auftragsnummer ein."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    if (edt_Auftragsposition->text().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Geben Sie bitte eine gültige Auftragsposition ein."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    setModalResult(mv::vcl::mrOk);
    return true;
}
