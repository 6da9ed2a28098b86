#include "components/util/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace mv::comp {

namespace {
ComponentMessageAnswerer& answerer()
{
    static ComponentMessageAnswerer a;
    return a;
}

QMessageBox::StandardButtons toButtons(int buttons)
{
    QMessageBox::StandardButtons b;
    if (buttons & mv::vcl::mbOK) b |= QMessageBox::Ok;
    if (buttons & mv::vcl::mbCancel) b |= QMessageBox::Cancel;
    if (buttons & mv::vcl::mbYes) b |= QMessageBox::Yes;
    if (buttons & mv::vcl::mbNo) b |= QMessageBox::No;
    if (!b)
        b = QMessageBox::Ok;
    return b;
}

int toResult(int button)
{
    switch (button) {
    case QMessageBox::Ok: return mv::vcl::mrOk;
    case QMessageBox::Cancel: return mv::vcl::mrCancel;
    case QMessageBox::Yes: return mv::vcl::mrYes;
    case QMessageBox::No: return mv::vcl::mrNo;
    default: return mv::vcl::mrCancel;
    }
}
} // namespace

void SetComponentMessageAnswerer(ComponentMessageAnswerer a)
{
    answerer() = std::move(a);
}

int MessageDlgCaption(const QString& caption, const QString& text, mv::vcl::MsgType type, int buttons)
{
    if (answerer()) {
        mv::vcl::MessageRecord rec;
        rec.text = text;
        rec.caption = caption;
        rec.type = type;
        rec.buttons = buttons;
        return answerer()(rec);
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return mv::vcl::mrOk;
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (type) {
    case mv::vcl::MsgType::Warning: icon = QMessageBox::Warning; break;
    case mv::vcl::MsgType::Error: icon = QMessageBox::Critical; break;
    case mv::vcl::MsgType::Confirmation: icon = QMessageBox::Question; break;
    default: break;
    }
    QMessageBox box(icon, caption.isEmpty() ? QApplication::applicationName() : caption, text,
                    toButtons(buttons));
    return toResult(box.exec());
}

void ShowMessage(const QString& text)
{
    MessageDlgCaption(QString(), text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

} // namespace mv::comp
