/*
 * Exercises PreferenceStore against a real database file in a temporary directory of the running
 * test. The cases write through one store, end it by scope exit or by killing the process, then
 * open a second store on the same path and read back. The last case puts garbage bytes at that
 * path first and expects the store to recover and stay usable.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/PreferenceStore.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel test processes from sharing a directory.
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A recycled process id could find files of an earlier run that ended before TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(PreferenceStoreTest, ThreeTypesRoundTripAndSurviveReopening) {
    {
        PreferenceStore s(path);
        // The smallest int is written as a subtraction because 2147483648 alone does not fit an
        // int.
        s.SetInt("key_coin", -2147483647 - 1);
        s.SetFloat("key_volume", 0.375f);
        s.SetString("key_day", "2026-12-22 00:00:00");
        // Quotes and SQL text must come back as plain data.
        s.SetString("key_quote", "it's \"quoted\"; DROP TABLE prefs;");
        EXPECT_EQ(s.GetInt("missing", 7), 7);
    }
    PreferenceStore s(path);
    EXPECT_EQ(s.GetInt("key_coin"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(s.GetFloat("key_volume"), 0.375f);
    EXPECT_EQ(s.GetString("key_day"), "2026-12-22 00:00:00");
    EXPECT_EQ(s.GetString("key_quote"), "it's \"quoted\"; DROP TABLE prefs;");
    // A key read as another type gives the default.
    EXPECT_EQ(s.GetInt("key_volume", 5), 5);
    EXPECT_TRUE(s.HasKey("key_day"));
    s.DeleteKey("key_day");
    EXPECT_FALSE(s.HasKey("key_day"));
    EXPECT_EQ(s.GetString("key_day", "none"), "none");
}

TEST_F(PreferenceStoreTest, WriteSurvivesProcessKilledRightAfter) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore s(path);
        s.SetInt("key_coin", 4242);
        s.SetString("key_last", "claimed");
        ::kill(::getpid(), SIGKILL);  // no destructor, no checkpoint
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Proves that the child died by a signal; one that reached _exit would fail here.
    ASSERT_TRUE(WIFSIGNALED(status));
    PreferenceStore s(path);
    EXPECT_EQ(s.GetInt("key_coin"), 4242);
    EXPECT_EQ(s.GetString("key_last"), "claimed");
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideAndFreshStoreStarts) {
    {
        // The inner scope closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database at all, just some bytes that look wrong";
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(i * 31));
    }
    PreferenceStore s(path);
    EXPECT_TRUE(s.RecoveredFromCorruption());
    s.SetInt("key_coin", 10);
    EXPECT_EQ(s.GetInt("key_coin"), 10);
    // The damaged file is kept under a new name, and one recovery leaves exactly one such copy.
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.db.corrupt-") == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

}  // namespace
