#pragma once
// IPostausgang: the e-mail outbox other parts of the program ask; owned by
// the mail of communication.
#include <QString>

class IPostausgang {
public:
    static constexpr const char* Name = "IPostausgang";
    virtual ~IPostausgang() = default;

    // The user's (a login name) e-mail orders of documents not yet sent
    // (waiting, released, failed); 0 when they could not be counted (logged).
    virtual int Offene_Versandauftraege(const QString& Login) = 0;
    // A new number for a document's e-mail dispatch; -1 when none could be
    // drawn.
    virtual int Neue_MailVersand_ID() = 0;
};
