/*
 * Asks for the number of a new cost centre in a modal dialog and hands it back by reference.
 * Nummer() is the one place where the typed text becomes a number: the OK button tests it before
 * closing, and _Kostenstellennummer_Abfragen reads it again after the dialog has closed. No
 * database is touched, so whether the number is already in use is left to the caller.
 */
#include "partners/kostenstellen/fkostenstedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

TfKostenstEdit::TfKostenstEdit(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TfKostenstEdit"));
    setCaption(QStringLiteral("Kostenstelle"));
    resize(380, 200);
    auto* l = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Kostenstelle neu anlegen"),
                               QStringLiteral("Vergeben Sie eine neue Kostenstellennummer."), 50);
    setCaption(QStringLiteral("Kostenstelle"));
    l->addWidget(ip_Kopf);
    auto* f = new QFormLayout;
    edt_Kostenstellennummer = benannt(new QLineEdit(this), "edt_Kostenstellennummer");
    // digits only (the number is an integer key)
    edt_Kostenstellennummer->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edt_Kostenstellennummer));
    f->addRow(QStringLiteral("Kostenstellennummer"), edt_Kostenstellennummer);
    l->addLayout(f);
    l->addStretch(1);
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    btn_OK = fensterbau::knopf(this, QStringLiteral("btn_OK"), QStringLiteral("OK"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_OK->setDefault(true);
    // The field starts empty and textChanged has not fired yet, so the button must start disabled;
    // a later setText with a number enables it.
    btn_OK->setEnabled(false);
    k->addWidget(btn_OK);
    k->addWidget(btn_Abbrechen);
    l->addLayout(k);
    connect(edt_Kostenstellennummer, &QLineEdit::textChanged, this,
            [this](const QString& t) { btn_OK->setEnabled(!t.trimmed().isEmpty()); });
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        // 0 is accepted as a number; only -1, the answer for unreadable text, keeps the dialog
        // open.
        if (Nummer() >= 0)
            setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

TfKostenstEdit::~TfKostenstEdit() = default;

int TfKostenstEdit::Nummer() const
{
    bool ok = false;
    // Nine digits at most always fit an int, and leading zeros vanish: "007" gives 7.
    const int n = edt_Kostenstellennummer->text().trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool _Kostenstellennummer_Abfragen(int& Nummer, QWidget* Owner)
{
    TfKostenstEdit* d = mv::vcl::createForm<TfKostenstEdit>(Owner);
    if (Nummer > 0)
        d->edt_Kostenstellennummer->setText(QString::number(Nummer));
    const int ergebnis = d->showModal();
    // Read before free(), because the dialog must not be touched afterwards.
    const int nr = d->Nummer();
    d->free();
    // On cancel the caller's Nummer keeps its old value.
    if (ergebnis != mv::vcl::mrOk || nr < 0)
        return false;
    Nummer = nr;
    return true;
}
