/*
 * Asks for a login name and password in a modal form and hands them back through the static
 * Execute, which creates, fills, shows and frees the form. Text changes in either field run
 * updateOk, which decides whether OK is enabled; a click or Return in the password field runs
 * okClicked, which stores the values and closes. Checking the password is left to the caller.
 */
#include "admin/login/fanmeldedialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFAnmeldedialog::TFAnmeldedialog(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FAnmeldedialog"));
    setCaption(QStringLiteral("Anmeldung an Moltrevo"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar is requested
    // without a system menu or close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setPosition(mv::vcl::FormPosition::ScreenCenter);

    lblBenutzername = new QLabel(QStringLiteral("&Benutzername"), this);
    lblBenutzername->setObjectName(QStringLiteral("lblBenutzername"));
    edBenutzername = new QLineEdit(this);
    edBenutzername->setObjectName(QStringLiteral("edBenutzername"));
    // The limit also holds for a name passed to Execute: setText cuts a longer one to 31
    // characters.
    edBenutzername->setMaxLength(31);
    lblBenutzername->setBuddy(edBenutzername);
    lblKennwort = new QLabel(QStringLiteral("&Kennwort"), this);
    lblKennwort->setObjectName(QStringLiteral("lblKennwort"));
    edKennwort = new QLineEdit(this);
    edKennwort->setObjectName(QStringLiteral("edKennwort"));
    edKennwort->setEchoMode(QLineEdit::Password);
    lblKennwort->setBuddy(edKennwort);
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setStyleSheet(QStringLiteral("color: red;"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setVisible(false);
    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setEnabled(false);
    btAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    btAbbruch->setObjectName(QStringLiteral("btAbbruch"));

    auto* felder = new QFormLayout;
    felder->addRow(lblBenutzername, edBenutzername);
    felder->addRow(lblKennwort, edKennwort);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btOk);
    knoepfe->addWidget(btAbbruch);
    auto* l = new QVBoxLayout(this);
    l->addLayout(felder);
    l->addWidget(lblHinweis);
    l->addLayout(knoepfe);
    setMinimumWidth(300);

    setDefaultButton(btOk);
    setCancelButton(btAbbruch);
    setModalResultButton(btAbbruch, mv::vcl::mrCancel);
    connect(btOk, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(edBenutzername, &QLineEdit::textChanged, this, [this] { updateOk(); });
    connect(edKennwort, &QLineEdit::textChanged, this, [this] { updateOk(); });
    connect(edBenutzername, &QLineEdit::returnPressed, this, [this] { edKennwort->setFocus(); });
    connect(edKennwort, &QLineEdit::returnPressed, this, [this] { okClicked(); });
    edBenutzername->setFocus();
}

void TFAnmeldedialog::updateOk()
{
    // Only the name is trimmed. A name of blanks keeps OK disabled, while a password of one blank
    // is enough to enable it.
    btOk->setEnabled(!edBenutzername->text().trimmed().isEmpty() && !edKennwort->text().isEmpty());
}

void TFAnmeldedialog::okClicked()
{
    // Return in the password field calls this directly, past the disabled button, so the state has
    // to be tested here.
    if (!btOk->isEnabled())
        return;
    m_name = edBenutzername->text().trimmed();
    m_kennwort = edKennwort->text();
    setModalResult(mv::vcl::mrOk);
}

bool TFAnmeldedialog::Execute(const QString& Hinweis, QString& Name, QString& Kennwort)
{
    auto* dlg = mv::vcl::createForm<TFAnmeldedialog>();
    // Fires textChanged and thus updateOk; OK stays disabled because the password is still empty.
    dlg->edBenutzername->setText(Name);
    dlg->lblHinweis->setText(Hinweis);
    dlg->lblHinweis->setVisible(!Hinweis.isEmpty());
    // a name already there: the password is what is left to type
    if (!Name.isEmpty())
        dlg->edKennwort->setFocus();
    const bool ok = dlg->showModal() == mv::vcl::mrOk;
    // On cancel the caller gets an empty password back but keeps the name it passed in.
    Kennwort.clear();
    if (ok) {
        Name = dlg->m_name;
        Kennwort = dlg->m_kennwort;
    }
    // The results are copied out above because the form must not be touched after this.
    dlg->free();
    return ok;
}
