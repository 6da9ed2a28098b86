// The status objects each thread keeps for reuse: objects of the thread
// destroyed after its pool (at program end the static ones, as a
// benchmark's database) still take and give back status objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/db/client.h"

namespace {

// destroyed with its thread, after every thread-local object made after it
struct SpaeterAbbau {
    ~SpaeterAbbau()
    {
        for (int i = 0; i < 3; ++i) {
            Firebird::IStatus* s = mv::db::fb::takeStatus();
            s->init();
            mv::db::fb::giveBackStatus(s);
        }
    }
};

void threadMitSpaetemAbbau()
{
    thread_local SpaeterAbbau spaet;
    (void)&spaet;
    // the pool comes into being after the object above, so it goes before it
    for (int i = 0; i < 3; ++i)
        mv::db::fb::giveBackStatus(mv::db::fb::takeStatus());
}

} // namespace

TEST(StatusPool, ObjectsDestroyedAfterTheThreadsPoolStillTakeAndGiveBackStatusObjects)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::thread(threadMitSpaetemAbbau).join();
            std::thread(threadMitSpaetemAbbau).join();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
