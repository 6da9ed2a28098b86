/*
 * Shows one RTF text in a read-only editor above a single close button; the text is set once in
 * the constructor and is not changed afterwards.
 */
#include "planning/loading/fbelegungtext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/services/rtfhilfen.h"

using fensterbau::benannt;

TFBelegungText::TFBelegungText(QWidget* owner, const QString& Titel, const QString& RTF) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBelegungText"));
    setClassName(QStringLiteral("TFBelegungText"));
    setCaption(Titel);
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    resize(600, 450);
    auto* v = new QVBoxLayout(this);
    reText = benannt(new QTextEdit(this), "reText");
    _RichEdit_RTF_Schreiben(reText, RTF);
    reText->setReadOnly(true);
    v->addWidget(reText, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnSchliessen = fensterbau::knopfInZeile(this, unten, "btnSchliessen", QStringLiteral("Schließen"));
    v->addLayout(unten);
    setCancelButton(btnSchliessen);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] {
        // The result is set before close(), so a caller that ran the form modally gets mrCancel.
        // There is no other outcome, because the form has nothing to confirm.
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}
