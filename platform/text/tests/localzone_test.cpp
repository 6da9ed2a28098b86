/*
 * Checks that pinning changes neither the local times nor a TZ that is already set. Each test
 * takes the local times of fixed instants before and after the call and compares them as text. TZ
 * belongs to the whole process, so a TzGuard in each test puts the earlier state back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/text/localzone.h"

namespace {

// Restores TZ (and the C library's zone) when a case ends.
class TzGuard {
public:
    TzGuard()
    {
        if (const char* v = std::getenv("TZ"))
            saved_ = v;
    }
    ~TzGuard()
    {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all; the destructor then removes the variable instead of
    // setting it.
    std::optional<std::string> saved_;
};

// Local wall-clock times of a few instants (winter, summer, leap day).
std::string localTimes()
{
    std::string out;
    for (std::time_t t : {std::time_t(1700000000), std::time_t(1720000000), std::time_t(951782400)}) {
        std::tm tm{};
        ::localtime_r(&t, &tm);
        char buf[64];
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z|", &tm);
        out += buf;
    }
    return out;
}

} // namespace

TEST(LocalZone, UnsetZoneIsPinnedToTheMachinesZone)
{
    TzGuard guard;
    ::unsetenv("TZ");
    ::tzset();
    // Taken while TZ is unset, as the reference for the comparison after pinning.
    const std::string machine = localTimes();

    mv::text::pinLocalTimeZone();

    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
    EXPECT_EQ(localTimes(), machine);
}

TEST(LocalZone, ZoneSetByTheUserStays)
{
    TzGuard guard;
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", ""}) {
        SCOPED_TRACE(zone);
        ::setenv("TZ", zone, 1);
        ::tzset();
        // Read after tzset, so that it reflects this round's zone.
        const std::string before = localTimes();

        mv::text::pinLocalTimeZone();

        EXPECT_STREQ(std::getenv("TZ"), zone);
        EXPECT_EQ(localTimes(), before);
    }
}
