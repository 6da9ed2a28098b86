#pragma once
// Settings of the mail the program sends itself (the problem report's mail
// to the support mailbox) beyond those of the mailbox: time-outs and further
// certificate authorities for the SMTP server. The defaults suit a normal
// installation; tests and special installations change them.
#include "core/services/smtp.h"

mv::mail::SmtpSettings& _Support_SMTP_Vorgaben();
