#pragma once
// An answer a test expects to be done: the test fails with the answer's
// message (and the database's text) when it is not.
//
//   ASSERT_TRUE(mv::testing::erledigt(dienst.Speichern(satz)));
//   const int nr = mv::testing::wertErledigt(dienst.Anlegen(kunde));
#include <gtest/gtest.h>

#include "core/data/ergebnis.h"

namespace mv::testing {

inline ::testing::AssertionResult erledigt(const TErgebnisBasis& r)
{
    if (r.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nicht erledigt: " << r.Meldung().toStdString() << " / "
                                         << r.Detail().toStdString();
}

// the value of the answer
template <class T>
T wertErledigt(const TErgebnis<T>& r)
{
    const ::testing::AssertionResult a = erledigt(r);
    if (a)
        return *r;
    ADD_FAILURE() << a.message();
    return T{};
}

} // namespace mv::testing
