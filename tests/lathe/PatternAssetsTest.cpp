// Damaged pattern assets are refused with the file named, never read half-way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/render/AssetDatabase.h"
#include "lathe/BackupPattern.h"

namespace spindle::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(PatternAssetsTest, DamagedPatternFilesAreRefusedNamingTheFile) {
    const fs::path dir = fs::temp_directory_path() / ("patterns-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string shipped = ReadText(engine::AssetDatabase::PathOf("data/patterns.json"));
    const std::string lists = ReadText(engine::AssetDatabase::PathOf("data/backup_pattern.json"));
    ASSERT_GT(shipped.size(), 100u);
    const std::string patternsFile = (dir / "patterns.json").string(), listsFile = (dir / "lists.json").string();
    struct Case {
        const char* name;
        std::string patterns, lists;
        const std::string* blamed;  // the file the message must name; null: loads
        const char* reason;
    };
    const Case cases[] = {
        {"shipped", shipped, lists, nullptr, ""},
        {"truncated", shipped.substr(0, shipped.size() / 2), lists, &patternsFile, "parse error"},
        {"empty list", R"({"patterns": []})", lists, &patternsFile, "empty"},
        {"empty file", "", lists, &patternsFile, "parse error"},
        {"point not numbers", R"({"patterns": [{"id": 1, "points": [[0, 0], ["a", 1]]}]})", lists, &patternsFile,
         "not two numbers"},
        {"huge coordinate", R"({"patterns": [{"id": 1, "points": [[0, 0], [1e300, 1]]}]})", lists, &patternsFile,
         "not two numbers"},
        {"unknown id in lists", shipped, R"({"backupNormalPatterns": [1, 2, 999], "backupVipPatterns": []})",
         &listsFile, "unknown pattern 999"},
        {"too few normal", shipped, R"({"backupNormalPatterns": [1], "backupVipPatterns": []})", &listsFile,
         "fewer than 3"},
    };
    for (const Case& c : cases) {
        std::ofstream(patternsFile, std::ios::binary | std::ios::trunc) << c.patterns;
        std::ofstream(listsFile, std::ios::binary | std::ios::trunc) << c.lists;
        if (!c.blamed) {
            const BackupPattern b = BackupPattern::Load(patternsFile, listsFile);
            EXPECT_GE(b.backupNormalPatterns.size(), BackupPattern::MIN_NORMAL_PATTERNS);
            continue;
        }
        try {
            BackupPattern::Load(patternsFile, listsFile);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(*c.blamed + ": ", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << c.name << ": " << what;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace spindle::test
