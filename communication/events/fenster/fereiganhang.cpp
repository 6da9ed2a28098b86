/*
 * Lets the user edit a single attachment entry in a modal dialog and returns it through a
 * reference. The static function creates the form, fills it, waits for it and disposes of it; the
 * two buttons beside the field only change the field's text. The caller's entry is written at the
 * very end, and only after a confirmed, non-blank input.
 */
#include "communication/events/fenster/fereiganhang.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "communication/events/fenster/fereigparams.h"
#include "core/services/shellstart.h"
#include "platform/vcl/buttons.h"

TFEreigAnhang::TFEreigAnhang(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFEreigAnhang"));
    setCaption(QStringLiteral("Anhang hinzufügen/ändern"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout();
    edDateiname = new QLineEdit(this);
    edDateiname->setObjectName(QStringLiteral("edDateiname"));
    btnDatei = mv::vcl::button(this, QStringLiteral("btnDatei"), QStringLiteral("..."),
                               QStringLiteral("Dokument / Datei öffnen"));
    btnEinfuegen = mv::vcl::button(this, QStringLiteral("btnEinfuegen"), QStringLiteral("[..]"), QStringLiteral("Einfügen"));
    auto* z = new QHBoxLayout();
    z->addWidget(edDateiname, 1);
    z->addWidget(btnDatei);
    z->addWidget(btnEinfuegen);
    f->addRow(QStringLiteral("Dateiname:"), z);
    l->addLayout(f);
    btnUebernehmen = mv::vcl::button(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch();
    knoepfe->addWidget(btnUebernehmen);
    knoepfe->addWidget(btnSchliessen);
    l->addLayout(knoepfe);
    // The two modal results are what showModal returns, and only mrOk lets the entry be taken
    // over.
    setModalResultButton(btnUebernehmen, mv::vcl::mrOk);
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);
    setDefaultButton(btnUebernehmen);
    setCancelButton(btnSchliessen);
    connect(btnDatei, &QPushButton::clicked, this, [this] { btnDateiClick(); });
    connect(btnEinfuegen, &QPushButton::clicked, this, [this] { btnEinfuegenClick(); });
}

void TFEreigAnhang::btnDateiClick()
{
    QString datei = edDateiname->text();
    // The field is written only when the dialog reports a choice; otherwise its text stays.
    if (_Datei_Dialog(this, QString(), QStringLiteral("Alle Dateien|*.*"), QString(), QStringLiteral("Anhang"), datei,
                      true, false, true, true))
        edDateiname->setText(datei);
}

void TFEreigAnhang::btnEinfuegenClick()
{
    // EreignisNr must be set before this click, as it decides whose parameters are offered. An
    // empty label means that nothing was picked.
    const QString label = TFEreigParams::_Param_Auswaehlen(this, EreignisNr);
    if (!label.isEmpty())
        edDateiname->setText(label);
}

bool TFEreigAnhang::_Anhang_Bearbeiten(QWidget* owner, const QString& Caption, int EreignisNr, QString& Eintrag)
{
    auto* f = mv::vcl::createForm<TFEreigAnhang>(owner);
    f->setCaption(Caption);
    f->EreignisNr = EreignisNr;
    f->edDateiname->setText(Eintrag);
    // Confirming with blanks only counts as not taken over: false is returned and Eintrag keeps
    // its old value. An input of " a.pdf " is handed back as "a.pdf".
    const bool ok = f->showModal() == mv::vcl::mrOk && !f->edDateiname->text().trimmed().isEmpty();
    if (ok)
        Eintrag = f->edDateiname->text().trimmed();
    // The field is read above, before the form is given up; the event loop deletes it later.
    f->deleteLater();
    return ok;
}
