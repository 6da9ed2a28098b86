#pragma once
// IEreignisse: the events the database queued for the login user, worked
// off when the main window hears of them; owned by the events of
// communication.

class IEreignisse {
public:
    static constexpr const char* Name = "IEreignisse";
    virtual ~IEreignisse() = default;

    // Works off the login user's queued events (their reactions run); true
    // when there were any.
    virtual bool Eigene_Ereignisse_Abarbeiten() = 0;
};
