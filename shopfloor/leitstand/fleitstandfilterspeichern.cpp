/*
 * Builds the dialog in code and wires its two buttons; the inputs reach the result members only on
 * a click on "Speichern", so a caller reads the members after the close, not the widgets.
 */
#include "shopfloor/leitstand/fleitstandfilterspeichern.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"

using fensterbau::benannt;

TFLeitstandFilterSpeichern::TFLeitstandFilterSpeichern(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLeitstandFilterSpeichern"));
    setClassName(QStringLiteral("TFLeitstandFilterSpeichern"));
    setCaption(QStringLiteral("Filter speichern"));
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Filter speichern unter diesem Namen:"), this));
    edFilterBez = benannt(new QLineEdit(this), "edFilterBez");
    v->addWidget(edFilterBez);
    cbStandardfilter = benannt(new QCheckBox(QStringLiteral("Standardfilter"), this), "cbStandardfilter");
    v->addWidget(cbStandardfilter);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnSpeichern = fensterbau::knopfInZeile(this, unten, "btnSpeichern", QStringLiteral("Speichern"));
    btnAbbruch = fensterbau::knopfInZeile(this, unten, "btnAbbruch", QStringLiteral("Abbrechen"));
    v->addLayout(unten);
    // The field starts empty and textChanged comes only with a change, so the button must be
    // switched off here once.
    btnSpeichern->setEnabled(false);
    setCancelButton(btnAbbruch);
    // Blanks alone count as no name: "  " keeps the button off, " Spät " enables it and is handed
    // back as "Spät".
    connect(edFilterBez, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnSpeichern->setEnabled(!t.trimmed().isEmpty()); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] {
        m_name = edFilterBez->text().trimmed();
        m_standard = cbStandardfilter->isChecked();
        setModalResult(mv::vcl::mrOk);
        close();
    });
    connect(btnAbbruch, &QPushButton::clicked, this, [this] {
        // The tick is not reset here, so Standard() counts only together with a non-empty name.
        m_name.clear();
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    edFilterBez->setFocus();
}
