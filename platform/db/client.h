#pragma once
// Access to the Firebird client library for the layer's own sources.
// Business code never includes this header.
#include <firebird/Interface.h>
#include <QString>

#include "platform/db/error.h"

namespace mv::db::fb {

// The client library's master interface; on first use points the library at
// the project's own Firebird root folder (environment variable FIREBIRD)
// unless the environment already names one.
Firebird::IMaster* master();
Firebird::IUtil* util();

// Where the project's Firebird root was looked for and found (empty: none).
QString firebirdRoot();

// Converts a client library exception into the layer's Error.
[[noreturn]] void raise(const Firebird::FbException& e);
Error toError(Firebird::IStatus* status);

// Status objects of the calling thread, kept for reuse: the client library
// allocates a new one on every request otherwise. A taken object is clean
// and belongs to its taker until given back (clean again), so nested calls
// get their own.
Firebird::IStatus* takeStatus();
void giveBackStatus(Firebird::IStatus* status);

// A status wrapper that throws Firebird::FbException; use it inside a
// try block that passes the exception to raise().
class Status : public Firebird::ThrowStatusWrapper {
public:
    Status() : Firebird::ThrowStatusWrapper(takeStatus()) {}
    // around a status object its owner keeps (clean again afterwards)
    explicit Status(Firebird::IStatus* kept) : Firebird::ThrowStatusWrapper(kept), m_pooled(false) {}
    ~Status()
    {
        // the library writes through the wrapper: untouched means clean
        if (isDirty())
            status->init();
        if (m_pooled)
            giveBackStatus(status);
    }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

private:
    bool m_pooled = true;
};

// Runs `f` with a throwing status and turns client errors into Error.
template <class F>
auto call(F&& f) -> decltype(f(std::declval<Status&>()))
{
    Status status;
    try {
        return f(status);
    } catch (const Firebird::FbException& e) {
        raise(e);
    }
}

// The same with a status object the caller keeps: for an owner that calls
// the library once per row (a statement's fetches and runs), which so saves
// the trip to the pool. One call at a time per object.
template <class F>
auto call(Firebird::IStatus* kept, F&& f) -> decltype(f(std::declval<Status&>()))
{
    Status status(kept);
    try {
        return f(status);
    } catch (const Firebird::FbException& e) {
        raise(e);
    }
}

} // namespace mv::db::fb
