/*
 * Shows one event e-mail in its own window and sends it when the user asks. _Ereignis_EMail_Zeigen
 * creates the form, fills it through _EMail_Setzen and returns at once. Nothing but the controls
 * holds the mail: _EMail builds it from them again at sending, so what the user changed is what
 * goes out. BtSendenClick closes the window only after a successful send.
 */
#include "communication/events/fenster/fereigemail.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

TFEreigEMail::TFEreigEMail(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFEreigEMail"));
    setCaption(QStringLiteral("E-Mail versenden"));
    auto* f = new QFormLayout(this);
    f->addRow(new QLabel(QStringLiteral("automatisch generierte E-Mail"), this));
    lblEreignis = new QLabel(this);
    lblEreignis->setObjectName(QStringLiteral("lblEreignis"));
    f->addRow(QStringLiteral("von Ereignis:"), lblEreignis);
    edEmpfaenger = new QLineEdit(this);
    edEmpfaenger->setObjectName(QStringLiteral("edEmpfaenger"));
    f->addRow(QStringLiteral("Empfanger:"), edEmpfaenger);
    edBetreff = new QLineEdit(this);
    edBetreff->setObjectName(QStringLiteral("edBetreff"));
    f->addRow(QStringLiteral("Betreff:"), edBetreff);
    mmText = new QPlainTextEdit(this);
    mmText->setObjectName(QStringLiteral("mmText"));
    f->addRow(QStringLiteral("Text:"), mmText);
    lbAnhang = new QListWidget(this);
    lbAnhang->setObjectName(QStringLiteral("lbAnhang"));
    lbAnhang->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* hinzu = new QAction(QStringLiteral("hinzufügen"), lbAnhang);
    auto* weg = new QAction(QStringLiteral("entfernen"), lbAnhang);
    lbAnhang->addActions({hinzu, weg});
    // A cancelled file dialog returns an empty name, which must not become an entry.
    connect(hinzu, &QAction::triggered, this, [this] {
        const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Anhang hinzufügen"));
        if (!datei.isEmpty())
            lbAnhang->addItem(datei);
    });
    // Deleting a QListWidgetItem also takes it out of its list; with no current entry the pointer
    // is null and the delete does nothing.
    connect(weg, &QAction::triggered, this, [this] { delete lbAnhang->currentItem(); });
    f->addRow(QStringLiteral("Anhang:"), lbAnhang);
    btnSenden = mv::vcl::button(this, QStringLiteral("btnSenden"), QStringLiteral("Senden"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    auto* z = new QHBoxLayout();
    z->addWidget(btnSenden);
    z->addStretch();
    z->addWidget(btnSchliessen);
    f->addRow(z);
    connect(btnSenden, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtSendenClick(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

// Replaces the whole content; the attachment list is cleared first, so a second call does not add
// to the old entries.
void TFEreigEMail::_EMail_Setzen(const TEreignisEMail& EMail)
{
    lblEreignis->setText(EMail.Ereignis);
    edEmpfaenger->setText(EMail.Empfaenger);
    edBetreff->setText(EMail.Betreff);
    mmText->setPlainText(EMail.Text);
    lbAnhang->clear();
    lbAnhang->addItems(EMail.Anhaenge);
}

TEreignisEMail TFEreigEMail::_EMail() const
{
    // The values are matched by position, so their order here must follow the order of the members
    // in TEreignisEMail; the attachments start empty and are added below.
    TEreignisEMail m{lblEreignis->text(), edEmpfaenger->text(), edBetreff->text(), mmText->toPlainText(), {}};
    for (int i = 0; i < lbAnhang->count(); ++i)
        m.Anhaenge << lbAnhang->item(i)->text();
    return m;
}

bool TFEreigEMail::BtSendenClick()
{
    QStringList warnungen;
    TErgebnis<> r;
    {
        // The inner block ends the wait cursor before a message box opens.
        const mv::vcl::WaitCursor s;
        r = T_dataEreig::_EMail_Senden(_EMail(), warnungen);
    }
    // Warnings are shown whether or not the sending worked, and before its result.
    for (const QString& w : warnungen)
        mv::vcl::messageDlg(w, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // a mail that was not sent stays for another try
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFEreigEMail.btnSendenClick")))
        return false;
    close();
    return true;
}

void _Ereignis_EMail_Zeigen(const TEreignisEMail& EMail)
{
    auto* f = mv::vcl::createForm<TFEreigEMail>(nullptr);
    // The form has no owner and no pointer to it is kept, so it has to free itself when it is
    // closed.
    f->onClose = [](mv::vcl::Form&, mv::vcl::CloseAction& action) { action = mv::vcl::CloseAction::Free; };
    f->_EMail_Setzen(EMail);
    f->show();
}
