/*
 * A modal form that turns the administrator mode of its T_dataAdmin on or off. The constructor
 * reads the mode once and lays out one of two states: password entry with a locked button, or a
 * locked field with a ready button. Each change of the text asks the module whether it matches and
 * unlocks the button accordingly; a click flips the mode and closes the form. Because it closes
 * after the switch, the form has no need to redraw itself for the new state.
 */
#include "admin/login/fadmin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/login/dataadmin.h"

TFAdmin::TFAdmin(T_dataAdmin* modul, QWidget* owner) : mv::vcl::Form(owner), m_modul(modul)
{
    setObjectName(QStringLiteral("FAdmin"));
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    const QString titel = QStringLiteral("Administratorzugang");
    setCaption(titel);

    lblTitel = new QLabel(titel, this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    QFont f = lblTitel->font();
    f.setBold(true);
    lblTitel->setFont(f);
    lblHinweis = new QLabel(QStringLiteral("Der Administratorzugang ist nur für Mitarbeiter der Fa. Quorvand Software "
                                           "GmbH. Unbefugte können durch falsche Einstellungen Schaden verursachen."),
                            this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblPasswort = new QLabel(QStringLiteral("Administrator-Passwort"), this);
    lblPasswort->setObjectName(QStringLiteral("lblPasswort"));
    edPasswort = new QLineEdit(this);
    edPasswort->setObjectName(QStringLiteral("edPasswort"));
    edPasswort->setEchoMode(QLineEdit::Password);
    lblPasswort->setBuddy(edPasswort);
    btnModus = new QPushButton(this);
    btnModus->setObjectName(QStringLiteral("btnModus"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitel, lblHinweis, lblPasswort, edPasswort, btnModus,
                                                      lblStatus, btnAbbrechen})
        layout->addWidget(w);

    // Without a module the form takes the "off" layout, and the button then stays locked because
    // passwortGeaendert also needs the module.
    const bool an = m_modul && m_modul->Admin_Modus;
    QFont statusFont = lblStatus->font();
    if (!an) {
        edPasswort->setEnabled(true);
        edPasswort->setStyleSheet(QStringLiteral("background-color: white;"));
        lblPasswort->setStyleSheet(QStringLiteral("color: black;"));
        btnModus->setText(QStringLiteral("Administrator-Modus einschalten"));
        // Has to be locked here: textChanged has not fired yet, so nothing else would hold the
        // button back while the field is empty.
        btnModus->setEnabled(false);
        lblStatus->setText(QStringLiteral("Der Administrator-Modus ist nicht aktiv."));
        lblStatus->setStyleSheet(QStringLiteral("color: black;"));
        statusFont.setBold(false);
        edPasswort->setFocus();
    } else {
        edPasswort->setEnabled(false);
        edPasswort->setStyleSheet(QString());
        lblPasswort->setStyleSheet(QStringLiteral("color: grey;"));
        btnModus->setText(QStringLiteral("Administrator-Modus ausschalten"));
        // Switching off needs no password. The field is disabled in this state, so typing cannot
        // lock the button again.
        btnModus->setEnabled(true);
        lblStatus->setText(QStringLiteral("Der Administrator-Modus ist aktiv."));
        lblStatus->setStyleSheet(QStringLiteral("color: red;"));
        statusFont.setBold(true);
        btnModus->setFocus();
    }
    lblStatus->setFont(statusFont);

    setDefaultButton(btnModus);
    setCancelButton(btnAbbrechen);
    setModalResultButton(btnAbbrechen, mv::vcl::mrCancel);
    connect(edPasswort, &QLineEdit::textChanged, this, [this] { passwortGeaendert(); });
    connect(btnModus, &QPushButton::clicked, this, [this] { modusUmschalten(); });
}

void TFAdmin::passwortGeaendert()
{
    btnModus->setEnabled(m_modul && m_modul->_Admin_Passwort_Pruefen(edPasswort->text()));
}

void TFAdmin::modusUmschalten()
{
    // Repeats the button's condition, so the mode cannot be flipped through this method while the
    // password is missing or wrong.
    if (!btnModus->isEnabled() || !m_modul)
        return;
    // Negating the current mode lets one handler serve both layouts.
    m_modul->_Admin_Modus_Setzen(!m_modul->Admin_Modus);
    setModalResult(mv::vcl::mrOk);
}
