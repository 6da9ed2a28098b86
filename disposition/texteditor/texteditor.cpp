// The text editor dialog of the production windows.
#include "disposition/texteditor/texteditor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/services/rtfhilfen.h"
#include "platform/richtext/rtf.h"

bool _Text_Bearbeiten(QWidget* Owner, const QString& DialogName, const QString& Titel, const char* EditName, bool Rtf,
                      QString& Text)
{
    // Lives on the stack and is the parent of the edit and the buttons, so they are destroyed with
    // it on either return.
    QDialog d(Owner);
    d.setObjectName(DialogName);
    d.setWindowTitle(Titel);
    auto* l = new QVBoxLayout(&d);
    auto* edit = fensterbau::benannt(new QTextEdit(&d), EditName);
    _RichEdit_Schrift_Standard(edit);
    // Both conditions are needed: without `Rtf`, markup is shown as literal text, and a text that
    // is not RTF goes in as plain text even in the rich editor.
    if (Rtf && mv::richtext::isRtf(Text))
        mv::richtext::setRtf(edit->document(), Text);
    else
        edit->setPlainText(Text);
    edit->setAcceptRichText(Rtf);
    l->addWidget(edit);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(knoepfe);
    d.resize(500, 300);
    // Leaves before the assignment below, which is how Cancel or closing the dialog keeps the
    // caller's text.
    if (d.exec() != QDialog::Accepted)
        return false;
    Text = Rtf ? mv::richtext::toRtf(edit->document()) : edit->toPlainText();
    return true;
}
