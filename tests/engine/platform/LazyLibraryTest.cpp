// Libraries opened at run time: a missing one, or one without a function asked for, is reported
// by name; one there is opened once, whether ahead on its own thread or when first needed.
#include "engine/platform/LazyLibrary.h"

#include <gtest/gtest.h>

namespace quorrel {

using engine::LazyLibrary;

TEST(LazyLibrary, AMissingLibraryIsReportedByWhatItIsAndEveryFileTried) {
    for (bool ahead : {false, true}) {
        LazyLibrary lib("the frobnicator (package libfrob)", {"libquorrel-no-such-1.so", "libquorrel-no-such-2.so"});
        if (ahead) lib.OpenAhead();
        EXPECT_FALSE(lib.Open());
        EXPECT_NE(lib.Error().find("cannot load the frobnicator (package libfrob)"), std::string::npos) << lib.Error();
        EXPECT_NE(lib.Error().find("libquorrel-no-such-1.so"), std::string::npos) << lib.Error();
        EXPECT_NE(lib.Error().find("libquorrel-no-such-2.so"), std::string::npos) << lib.Error();
        void (*f)() = nullptr;
        EXPECT_FALSE(lib.Bind(f, "anything"));
    }
}

TEST(LazyLibrary, OpensTheFirstFileThereAheadOrWhenNeededAndFindsItsFunctions) {
    for (bool ahead : {false, true}) {
        LazyLibrary lib("zlib", {"libquorrel-no-such.so", "libz.so.1"});
        if (ahead) lib.OpenAhead();
        ASSERT_TRUE(lib.Open()) << lib.Error();
        const char* (*version)() = nullptr;
        ASSERT_TRUE(lib.Bind(version, "zlibVersion"));
        EXPECT_EQ(version()[0], '1');
        int (*missing)() = nullptr;
        EXPECT_FALSE(lib.Bind(missing, "quorrel_no_such_function"));
        EXPECT_NE(lib.Error().find("zlib has no quorrel_no_such_function"), std::string::npos) << lib.Error();
    }
}

} // namespace quorrel
