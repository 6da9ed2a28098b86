#pragma once
// Sending a mass mail: one SMTP mail per recipient of the mail
// (EMAIL_ADR_VERSAND) that has no VERSANDDATUM yet, through the default
// account of the mail type "Newsletter". Each mail begins with the
// recipient's salutation line ("Sehr geehrter Herr Max Maier,"), then the
// message; the attachments are the mail's ANHANGLISTE. VERSANDDATUM is
// committed right after each recipient's mail, so a run that stops can be
// started again and sends only to those still missing. Each recipient is
// claimed before its mail goes out (its row locked until its date is
// committed): of two runs at once each recipient gets the mail once, the
// other run skips it.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}
class T_dataPostausgang;

struct TRundmailLauf {
    int Gesendet = 0;
    int Fehlgeschlagen = 0;
    int Uebersprungen = 0;  // claimed or served by another run meanwhile
    QStringList Meldungen;  // one line per failed recipient
};

// refused when the mail or the account is missing
TErgebnis<TRundmailLauf> _Rundmail_Versenden(T_dataPostausgang& Post, mv::db::Transaction* Ta, int EMail,
                                             const std::function<void(const QString&)>& Protokoll = {});
