/*
 * Shows errors and conflicts as plain message boxes and registers this box as the error window of
 * _dataGlobal.
 */
#include "core/forms/fehlerbox.h"

#include "core/data/dataglobal.h"
#include "platform/vcl/messages.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void TFehlerBox::ShowModal()
{
    QString text = m_fehler;
    // Optional parts are left out with their blank line; the routine line always closes the text.
    if (!m_detail.isEmpty())
        text += kCrLf + kCrLf + m_detail;
    if (!m_meldung.isEmpty())
        text += kCrLf + kCrLf + m_meldung;
    text += kCrLf + kCrLf + QStringLiteral("Routine: ") + m_routine;
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

void TFehlerBox::KonfliktZeigen(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
}

void _Fehlerbox_Installieren()
{
    // Does nothing before _dataGlobal exists, so it must be called after that.
    if (_dataGlobal)
        _dataGlobal->setFehlerFensterFabrik([] { return std::make_unique<TFehlerBox>(); });
}
