#pragma once
// IKontakte: the outside contacts program, started from another area's
// window or the main menu; owned by the contacts of communication.

class IKontakte {
public:
    static constexpr const char* Name = "IKontakte";
    virtual ~IKontakte() = default;

    // The contacts program on the address of a customer or supplier number;
    // 0: on none (the main menu). What went wrong is told to the user.
    virtual void Kontakte_Aufrufen(int Nummer) = 0;
};
