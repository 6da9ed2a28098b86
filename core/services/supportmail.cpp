#include "core/services/supportmail.h"

mv::mail::SmtpSettings& _Support_SMTP_Vorgaben()
{
    static mv::mail::SmtpSettings vorgaben;
    return vorgaben;
}
