#pragma once
// The value of an answer a test expects to be done: the test fails with the
// answer's message (and the database's text) when it is not.
#include <gtest/gtest.h>

#include "core/data/ergebnis.h"

namespace mv::testing {

template <class T>
T wertErledigt(const TErgebnis<T>& r)
{
    if (r.ok())
        return *r;
    ADD_FAILURE() << "nicht erledigt: " << r.Meldung().toStdString() << " / " << r.Detail().toStdString();
    return T{};
}

} // namespace mv::testing
