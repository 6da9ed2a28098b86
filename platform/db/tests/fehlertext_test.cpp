// The message of a caught exception: the database layer's own text for its
// errors, what() read as UTF-8 for every other exception.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/db/error.h"
#include "platform/db/fehlertext.h"

namespace {

TEST(FehlerTextTest, EachKindOfExceptionGivesItsText)
{
    const QString umlaute = QStringLiteral("Größe ungültig: Übermaß");
    struct Fall {
        const char* name;
        std::function<void()> werfen;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"database error", [&] { throw mv::db::Error(umlaute, -901, 335544345L); }, umlaute},
        {"database error, empty", [] { throw mv::db::Error(QString()); }, QString()},
        {"other exception in UTF-8", [&] { throw std::runtime_error(umlaute.toStdString()); }, umlaute},
        {"logic error", [] { throw std::invalid_argument("Wert fehlt"); }, QStringLiteral("Wert fehlt")},
        {"silent abort", [] { throw mv::db::Abort(); }, QStringLiteral("Abort")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            f.werfen();
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::exception& e) {
            EXPECT_EQ(mv::db::fehlerText(e), f.erwartet);
        }
    }
}

} // namespace
