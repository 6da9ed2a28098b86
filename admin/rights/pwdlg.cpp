/*
 * Asks for a login name and a password in a modal window and hands both back to the caller as
 * plain text, without checking them itself. Execute fills the name list, shows the window and
 * copies the result out before releasing it. In between, each change of name or password goes
 * through updateOk, which decides whether OK can be pressed. okClicked stores both entries in the
 * dialog and only then ends the modal loop with mrOk.
 */
#include "admin/rights/pwdlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/vcl/messages.h"

TFrmApplicationGuardPWDlg::TFrmApplicationGuardPWDlg(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FrmApplicationGuardPWDlg"));
    setCaption(QStringLiteral("Paßwortabfrage"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(227, 130);
    setPosition(mv::vcl::FormPosition::ScreenCenter);

    lblBenutzername = new QLabel(QStringLiteral("&Benutzername"), this);
    lblBenutzername->setObjectName(QStringLiteral("lblBenutzername"));
    lblBenutzername->setGeometry(13, 8, 201, 16);
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(false);
    ComboBox->setGeometry(13, 24, 201, 22);
    lblBenutzername->setBuddy(ComboBox);

    lblPasswort = new QLabel(QStringLiteral("&Passwort"), this);
    lblPasswort->setObjectName(QStringLiteral("lblPasswort"));
    lblPasswort->setGeometry(13, 52, 201, 16);
    edPasswort = new QLineEdit(this);
    edPasswort->setObjectName(QStringLiteral("edPasswort"));
    edPasswort->setEchoMode(QLineEdit::Password);
    edPasswort->setGeometry(13, 68, 201, 22);
    lblPasswort->setBuddy(edPasswort);

    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setGeometry(56, 98, 75, 25);
    btOk->setEnabled(false);
    btAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    btAbbruch->setObjectName(QStringLiteral("btAbbruch"));
    btAbbruch->setGeometry(139, 98, 75, 25);

    setDefaultButton(btOk);
    setCancelButton(btAbbruch);
    // Cancel needs no handler since it only closes with mrCancel; OK has its own because the
    // entries must be stored first.
    setModalResultButton(btAbbruch, mv::vcl::mrCancel);
    connect(btOk, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(edPasswort, &QLineEdit::textChanged, this, [this] { updateOk(); });
    connect(ComboBox, &QComboBox::currentIndexChanged, this, [this] { nameChosen(); });
    ComboBox->setFocus();
}

void TFrmApplicationGuardPWDlg::updateOk()
{
    // The text is not trimmed, so a single blank counts as a password.
    btOk->setEnabled(!edPasswort->text().isEmpty() && !ComboBox->currentText().isEmpty());
}

void TFrmApplicationGuardPWDlg::nameChosen()
{
    if (UserNameIsPassword)
        edPasswort->setText(ComboBox->currentText());
    // Needed even after setText: textChanged stays silent when the text is the same, and without
    // UserNameIsPassword nothing else reacts to the new name.
    updateOk();
}

void TFrmApplicationGuardPWDlg::okClicked()
{
    if (!btOk->isEnabled())
        return;
    GewaehlterName = ComboBox->currentText();
    GewaehltesPasswort = edPasswort->text();
    setModalResult(mv::vcl::mrOk);
}

bool TFrmApplicationGuardPWDlg::Execute(const QStringList& loginNames, QString& password, QString& loginName,
                                        bool userNameIsPassword)
{
    // loginName is input and output: the preset must be saved before the clearing, which leaves
    // both strings empty on cancel.
    const QString vorgabe = loginName;
    password.clear();
    loginName.clear();
    auto* dlg = mv::vcl::createForm<TFrmApplicationGuardPWDlg>();
    dlg->UserNameIsPassword = userNameIsPassword;
    QStringList namen = loginNames;
    std::sort(namen.begin(), namen.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    {
        // Without the blocker, addItems would select the first entry and run nameChosen, which
        // could put that name into the password field.
        const QSignalBlocker sperre(dlg->ComboBox);
        dlg->ComboBox->addItems(namen);
        // -1 leaves the box without a choice when the preset is not in the list. With "meier" and
        // "Anna" sorted to Anna, meier, the preset "MEIER" gives index 1, and OK returns the
        // list's spelling "meier".
        int gewaehlt = -1;
        for (int i = 0; i < namen.size(); ++i) {
            if (namen[i].compare(vorgabe, Qt::CaseInsensitive) == 0) {
                gewaehlt = i;
                break;
            }
        }
        dlg->ComboBox->setCurrentIndex(gewaehlt);
    }
    // The blocked signals did not update the button, so it is done here by hand.
    dlg->updateOk();
    const bool ok = dlg->showModal() == mv::vcl::mrOk;
    if (ok) {
        loginName = dlg->GewaehlterName;
        password = dlg->GewaehltesPasswort;
    }
    dlg->free();
    return ok;
}
