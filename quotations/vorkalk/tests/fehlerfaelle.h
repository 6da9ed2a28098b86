#pragma once
// The routines of a service that a failing database makes answer instead of
// report: each case is called and must answer Fehler with a text that
// begins as the window shows it, with the error's text behind it.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "core/data/ergebnis.h"

namespace mv::testing {

struct TFehlerfall {
    const char* name;
    std::function<TErgebnis<>()> rufen;
    QString meldung;
};

inline void fehlerfaelleErwarten(const std::vector<TFehlerfall>& Faelle)
{
    for (const TFehlerfall& f : Faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.rufen();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(f.meldung)) << r.Meldung().toStdString();
        EXPECT_FALSE(r.Detail().isEmpty());
    }
}

} // namespace mv::testing
