/*
 * Answers whether admin mode is on; if not, it warns and has the given window released.
 */
#include "admin/tools/adminpruefung.h"

#include <QPointer>
#include <QTimer>

#include "admin/login/dataadmin.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

bool _Adminbereich_Pruefen(mv::vcl::Form* Fenster)
{
    if (_dataAdmin && _dataAdmin->Admin_Modus)
        return true;
    mv::vcl::messageDlg(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), mv::vcl::MsgType::Warning,
                        mv::vcl::mbOK);
    if (Fenster) {
        QPointer<mv::vcl::Form> f(Fenster);
        Fenster->setProperty("_mv_ohneAdminrecht", true);
        // Runs once control returns to the event loop, so the window outlives this call; the
        // checks cover one already closing.
        QTimer::singleShot(0, Fenster, [f] {
            if (f && !f->isReleased() && !f->isDestroying())
                f->release();
        });
    }
    return false;
}
