#pragma once
// TMAPIMail: hands one mail to the workstation's mail program, which shows
// it for checking and sending (the desktop's mail draft through
// _Mailentwurf_Oeffnen; the draft window is always shown there). Recipient
// lines beginning with "CC:" or "BCC:" (any case) are copy and blind-copy
// recipients, every other line a "To" recipient.
#include <QObject>
#include <QString>
#include <QStringList>

struct TMailEntwurf;

class TMAPIMail : public QObject {
    Q_OBJECT
public:
    explicit TMAPIMail(QObject* owner = nullptr);

    QString Subject;
    QString Body;
    QStringList Recipients;
    QStringList Attachments;
    bool EditDialog = true;
    QString SenderName;
    QString SenderAddress;

    // true when the mail program took the mail (result 0)
    bool Send();
    // the result code of the last send (Mail_Erfolg … of mailprogramm.h)
    int Ergebnis() const { return m_ergebnis; }
    // the mail program's exit code when it refused (see _Mailentwurf_Oeffnen)
    int Rueckgabe() const { return m_rueckgabe; }

    // the draft the lists make (for Send and its tests)
    TMailEntwurf Entwurf() const;

private:
    int m_ergebnis = 0;
    int m_rueckgabe = 0;
};
