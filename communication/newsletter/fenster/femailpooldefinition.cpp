/*
 * Asks for the four texts that describe a contact pool and hands them to the caller after the
 * modal showing. The input fields are copied into the public members only by
 * btn_UebernehmenClick(), which also sets the flag behind uebernommen(). The caller has to check
 * that flag before using the texts, and must read both before it frees the dialog.
 */
#include "communication/newsletter/fenster/femailpooldefinition.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "platform/vcl/buttons.h"

TFEMailPoolDefinition::TFEMailPoolDefinition(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFEMailPoolDefinition"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("E-Mail: Kontaktpool-Eigenschaften"));
    ip_Kopf->SetCaption(QStringLiteral("Geben Sie hier den Namen sowie eine Beschreibung des Kontaktpools an."));
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);
    auto* f = new QFormLayout();
    ed_Name = new QLineEdit(this);
    ed_Name->setObjectName(QStringLiteral("ed_Name"));
    ed_Name->setMaxLength(50);
    f->addRow(QStringLiteral("Name"), ed_Name);
    ed_Art = new QLineEdit(this);
    ed_Art->setObjectName(QStringLiteral("ed_Art"));
    ed_Art->setMaxLength(10);
    f->addRow(QStringLiteral("Art"), ed_Art);
    mem_Beschreibung = new QTextEdit(this);
    mem_Beschreibung->setObjectName(QStringLiteral("mem_Beschreibung"));
    // Formatted text pasted here arrives as plain text, matching toPlainText() on acceptance.
    mem_Beschreibung->setAcceptRichText(false);
    f->addRow(QStringLiteral("Beschreibung"), mem_Beschreibung);
    mem_Zweck = new QTextEdit(this);
    mem_Zweck->setObjectName(QStringLiteral("mem_Zweck"));
    mem_Zweck->setAcceptRichText(false);
    f->addRow(QStringLiteral("Zweck"), mem_Zweck);
    haupt->addLayout(f, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    fuss->addWidget(btn_Uebernehmen);
    fuss->addWidget(btn_Abbrechen);
    haupt->addLayout(fuss);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    // Cancelling only ends the dialog and copies nothing, so in a new dialog the members stay
    // empty and uebernommen() stays false.
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
}

// Texts and flag are set before setModalResult(), so they are complete when the caller continues.
// Empty texts are taken over as well.
void TFEMailPoolDefinition::btn_UebernehmenClick()
{
    Name = ed_Name->text().trimmed();
    Art = ed_Art->text().trimmed();
    Beschreibung = mem_Beschreibung->toPlainText().trimmed();
    Zweck = mem_Zweck->toPlainText().trimmed();
    m_uebernommen = true;
    setModalResult(mv::vcl::mrOk);
}

// Reads the members, not the input fields, so typed text appears here only after "Übernehmen".
QVariantMap TFEMailPoolDefinition::pool() const
{
    return {{QStringLiteral("POOLNAME"), Name},
            {QStringLiteral("ART"), Art},
            {QStringLiteral("BESCHREIBUNG"), Beschreibung},
            {QStringLiteral("ZWECK"), Zweck}};
}
