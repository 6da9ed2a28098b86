#include "core/services/supportmail.h"

mv::mail::SmtpSettings& _Support_SMTP_Vorgaben()
{
    // the problem report is sent while the user waits: a silent server is
    // given up after half a minute, the mail's confirmation still awaited
    // as long as a server may take for it
    static mv::mail::SmtpSettings vorgaben = [] {
        mv::mail::SmtpSettings s;
        s.commandTimeoutMs = 30000;
        return s;
    }();
    return vorgaben;
}
