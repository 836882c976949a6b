// Hostile remote configuration and crash reports for signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/JsonReader.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/SignalCrashReporter.h"

namespace fs = std::filesystem;
using spindle::platform::AnalyticsService;

namespace {

class OutsideDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("outside-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteRemote(const std::string& text) { std::ofstream(dir / "remote_config.json", std::ios::binary) << text; }
    fs::path dir;
};

std::string Nested(int depth, const std::string& inner = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":[";
    s += inner;
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

TEST_F(OutsideDataTest, RemoteConfigurationTooDeepOrTooLargeIsRefusedAndValuesInForceStay) {
    AnalyticsService::Configure(dir.string());
    auto& service = AnalyticsService::Get();
    WriteRemote(R"({"rating_level": 5, "note": "[[[[ not nesting {{{{"})");
    ASSERT_TRUE(service.FetchRemoteConfig());
    EXPECT_EQ(service.RemoteValue("rating_level"), "5");
    EXPECT_EQ(service.RemoteValue("note"), "[[[[ not nesting {{{{");

    // 100,000 levels (each level here is an object and an array).
    WriteRemote("{\"rating_level\": 9, \"x\": " + Nested(50000) + "}");
    EXPECT_FALSE(service.FetchRemoteConfig());
    WriteRemote("{\"rating_level\": 9, \"pad\": \"" + std::string(AnalyticsService::REMOTE_CONFIG_MAX_BYTES, 'x') +
                "\"}");
    EXPECT_FALSE(service.FetchRemoteConfig());
    WriteRemote("[1, 2, 3]");
    EXPECT_FALSE(service.FetchRemoteConfig());
    EXPECT_EQ(service.RemoteValue("rating_level"), "5");

    // 64 levels in all are still read.
    WriteRemote("{\"rating_level\": 7, \"x\": " + Nested(31, "[]") + "}");
    EXPECT_TRUE(service.FetchRemoteConfig());
    EXPECT_EQ(service.RemoteValue("rating_level"), "7");
}

TEST(JsonReaderTest, LimitsAndReasons) {
    std::string why;
    EXPECT_EQ(engine::JsonReader::NestingDepth(R"({"a": "]]]}}}\"[[[", "b": [[1]]})", 64), 3);
    EXPECT_TRUE(engine::JsonReader::Parse(Nested(32), {1 << 20, 64}, &why));
    EXPECT_FALSE(engine::JsonReader::Parse(Nested(32) + " ", {1 << 20, 63}, &why));
    EXPECT_EQ(why, "nested deeper than 63 levels");
    EXPECT_FALSE(engine::JsonReader::Parse(R"({"patterns": [)", {}, &why));
    EXPECT_NE(why.find("parse error"), std::string::npos);
    EXPECT_FALSE(engine::JsonReader::Parse("[1]", {2, 64}, &why));
    EXPECT_EQ(why, "larger than 2 bytes");
    EXPECT_FALSE(engine::JsonReader::ReadFile("/nonexistent/x.json", {}, &why));
    EXPECT_NE(why.find("cannot open"), std::string::npos);
}

TEST_F(OutsideDataTest, FatalSignalWritesACrashReport) {
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
        const fs::path crashes = dir / ("crashes-" + std::to_string(sig));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            spindle::platform::SignalCrashReporter::Install(crashes.string());
            ::raise(sig);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << sig;
        EXPECT_EQ(WTERMSIG(status), sig);  // still ends the way it would have
        int reports = 0;
        for (const auto& e : fs::directory_iterator(crashes)) {
            std::ifstream in(e.path());
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_NE(text.find("fatal signal " + std::to_string(sig) + " ("), std::string::npos) << text;
            EXPECT_NE(text.find("backtrace:"), std::string::npos);
            ++reports;
        }
        EXPECT_EQ(reports, 1) << sig;
    }
}

}  // namespace
