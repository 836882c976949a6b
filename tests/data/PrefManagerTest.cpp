#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "DataTestFixture.h"
#include "data/DataManager.h"
#include "data/PrefManager.h"
#include "data/Utility.h"

namespace spindle {
namespace {

using test::DataTest;
using PrefManagerTest = DataTest;

TEST_F(PrefManagerTest, BooleanIsTrueOnlyForOne) {
    struct Case {
        bool stored;
        int value;
        bool defaultValue;
        bool expected;
    };
    // An absent key gives the default. A stored value ignores the default and is true only when it
    // equals 1, so 2 and -1 read as false even with a default of true.
    const Case cases[] = {{false, 0, true, true}, {false, 0, false, false}, {true, 1, false, true},
                          {true, 0, true, false}, {true, 2, true, false},   {true, -1, true, false}};
    for (const Case& c : cases) {
        // Empties the store for each case, so a value from an earlier round cannot stand in for an
        // absent key.
        engine::PreferenceStore::Default().DeleteAll();
        if (c.stored) PrefManager::SetInt("key_flag", c.value);
        EXPECT_EQ(PrefManager::GetBool("key_flag", c.defaultValue), c.expected)
            << "stored " << c.stored << " value " << c.value << " default " << c.defaultValue;
    }
    PrefManager::SetBool("key_flag", true);
    // The default 7 is neither 0 nor 1, so a key that was not written would show up here.
    EXPECT_EQ(PrefManager::GetInt("key_flag", 7), 1);
    PrefManager::SetBool("key_flag", false);
    EXPECT_EQ(PrefManager::GetInt("key_flag", 7), 0);
}

TEST_F(PrefManagerTest, AbsentDayReadAsYesterdayIsOneDayAgo) {
    const DateTime day = PrefManager::GetDate(PrefManager::KEY_RECEIVE_DAILY_REWARD_DATE, DateTime::Yesterday());
    EXPECT_EQ(DateTime::DaysBetween(day, DateTime::Today()), 1);
    // Reading with a default must not store that default, or the next read would find a day nobody
    // set.
    EXPECT_FALSE(PrefManager::HasKey(PrefManager::KEY_RECEIVE_DAILY_REWARD_DATE));
}

TEST_F(PrefManagerTest, DayIsStoredAsLocalMidnightText) {
    // The time 17:42:09 is dropped on writing, so the same day gives the same text at whatever
    // hour it is set.
    PrefManager::SetDate(PrefManager::KEY_FIRST_LOGIN_DATE, DateTime{2024, 3, 5, 17, 42, 9});
    EXPECT_EQ(PrefManager::GetString(PrefManager::KEY_FIRST_LOGIN_DATE), "2024-03-05 00:00:00");
    EXPECT_EQ(PrefManager::GetDate(PrefManager::KEY_FIRST_LOGIN_DATE, DateTime::Today()),
              (DateTime{2024, 3, 5, 0, 0, 0}));
}

TEST_F(PrefManagerTest, UnreadableDayGivesTheDefault) {
    // Taken once, so the value passed in and the value expected are the same even if the day
    // changes during the loop.
    const DateTime fallback = DateTime::Yesterday();
    // The whole text has to match the stored form. Refused are a day that does not exist (30
    // February), a month without its leading zero, a T in place of the blank, a trailing blank and
    // another field order.
    for (const char* text : {"", "garbage", "2024-02-30 00:00:00", "2024-3-05 00:00:00", "2024-03-05T00:00:00",
                             "2024-03-05 00:00:00 ", "05/03/2024 00:00:00"}) {
        PrefManager::SetString("key_day", text);
        EXPECT_EQ(PrefManager::GetDate("key_day", fallback), fallback) << "'" << text << "'";
    }
}

TEST(DateTimeTest, DaysBetweenCountsCalendarDays) {
    struct Case {
        DateTime from, to;
        int days;
    };
    // The result is the elapsed time in whole days, negative when the second day is earlier. Noon
    // to 11:59:59 on the next day is one second short of 24 hours and gives 0 although the date
    // has changed.
    const Case cases[] = {
        {{2024, 12, 31}, {2025, 1, 1}, 1},
        {{2024, 2, 28}, {2024, 3, 1}, 2},  // leap year
        {{2023, 2, 28}, {2023, 3, 1}, 1},
        {{2024, 3, 5}, {2024, 3, 5}, 0},
        {{2024, 3, 6}, {2024, 3, 5}, -1},
        {{2024, 3, 5, 12, 0, 0}, {2024, 3, 6, 11, 59, 59}, 0},  // not yet a whole day
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::DaysBetween(c.from, c.to), c.days) << c.from.ToString() << " -> " << c.to.ToString();
    // Stepping back from 1 March lands on the 29th because 2024 is a leap year.
    EXPECT_EQ((DateTime{2024, 3, 1}).AddDays(-1), (DateTime{2024, 2, 29}));
    // Fields are padded with zeros, the year to four digits, so 987 becomes 0987.
    EXPECT_EQ(Utility::ToFormattedString(DateTime{987, 1, 2, 3, 4, 5}), "0987-01-02 03:04:05");
}

TEST(DateTimeTest, CalendarDaysIgnoreTheTimeOfDay) {
    struct Case {
        DateTime from, to;
        int days;
    };
    const Case cases[] = {
        {{2024, 3, 5, 23, 59, 0}, {2024, 3, 6, 0, 1, 0}, 1},
        {{2026, 3, 28, 23, 0, 0}, {2026, 3, 29, 22, 0, 0}, 1},  // a 23-hour day of a clock change
        {{2024, 3, 5, 8, 0, 0}, {2024, 3, 5, 23, 0, 0}, 0},
        {{2024, 12, 31}, {2025, 3, 1}, 60},
        {{2024, 3, 7}, {2024, 3, 5, 12, 0, 0}, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::CalendarDaysBetween(c.from, c.to), c.days)
            << c.from.ToString() << " -> " << c.to.ToString();
}

TEST(DateTimeTest, SetTodayFixesTheDayForEveryReader) {
    ASSERT_EQ(DateTime::ParseDay("2031-07-09"), (DateTime{2031, 7, 9}));
    for (const char* bad : {"", "2031-7-09", "2031-02-30", "2031-07-09 00:00:00", "tomorrow"})
        EXPECT_FALSE(DateTime::ParseDay(bad)) << bad;
    DateTime::SetToday(DateTime{2031, 7, 9, 15, 30, 0});
    EXPECT_EQ(DateTime::Today(), (DateTime{2031, 7, 9}));
    EXPECT_EQ(DateTime::Now().Date(), (DateTime{2031, 7, 9}));
    EXPECT_EQ(DateTime::Yesterday(), (DateTime{2031, 7, 8}));
    DateTime::SetToday(std::nullopt);
    EXPECT_FALSE(DateTime::FixedToday());
}

TEST_F(PrefManagerTest, FindDateTreatsDamagedDaysAsAbsent) {
    EXPECT_FALSE(PrefManager::FindDate("key_day"));
    PrefManager::SetString("key_day", "2024-13-01 00:00:00");
    EXPECT_FALSE(PrefManager::FindDate("key_day"));
    PrefManager::SetDate("key_day", DateTime{2024, 3, 5, 9, 0, 0});
    EXPECT_EQ(PrefManager::FindDate("key_day"), (DateTime{2024, 3, 5}));
}

TEST_F(PrefManagerTest, LoweringCoinReportsTheDifferenceOnce) {
    // Set before the listener is added, so the starting balance cannot appear among the reports.
    PrefManager::SetCoin(500);
    std::vector<std::pair<int, int>> reports;  // (spent, balance seen by the listener)
    const auto token = PrefManager::CoinSpent.Add([&](int spent) { reports.emplace_back(spent, PrefManager::Coin()); });

    PrefManager::SetCoin(380);
    ASSERT_EQ(reports.size(), 1u);
    // 500 - 380 = 120 was spent. The listener still reads 500, so it is called before the new
    // balance is stored; code that needs the balance after spending cannot take it from Coin()
    // inside the callback.
    EXPECT_EQ(reports[0], std::make_pair(120, 500));
    EXPECT_EQ(PrefManager::Coin(), 380);

    // Neither a rise from 380 to 1000 nor setting the same 1000 again counts as spending, so the
    // list stays at one report.
    PrefManager::SetCoin(1000);
    PrefManager::SetCoin(1000);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(PrefManager::Coin(), 1000);
    // The listener holds a reference to the local vector while CoinSpent outlives the test. Left
    // registered, it would write to a dead vector the next time coins are spent.
    PrefManager::CoinSpent.Remove(token);
}

TEST_F(PrefManagerTest, DerivedKeys) {
    struct Case {
        std::string key, expected;
    };
    // These exact texts are what values are stored under, so a changed key would no longer find
    // data saved before. Floats drop needless zeros: 300.0f gives 300 while 1.5f gives 1.5.
    const Case cases[] = {
        {PrefManager::Key(PrefManager::KEY_IS_OWNED_HILT, -1), "key_is_owned_hilt_-1"},
        {PrefManager::KeyNoSeparator(PrefManager::KEY_IS_OWNED_CHISEL, 3), "key_is_owned_chisel_3"},
        {PrefManager::KeyNoSeparator(PrefManager::KEY_IS_OWNED_MARKER, 12), "key_is_owned_marker_12"},
        {PrefManager::Key(PrefManager::KEY_IS_BOUGHT_ITEM, "TABLE", 3), "key_is_bought_item_TABLE_3"},
        {PrefManager::Key(PrefManager::KEY_IS_COMPLETE_MISSION_ONLINE_IN_DAY, 300.0f),
         "key_is_complete_mission_online_in_day_300"},
        {PrefManager::Key(PrefManager::KEY_IS_RECEIVED_REWARD_MISSION_ONLINE, 1.5f),
         "key_is_received_reward_mission_online_1.5"},
        {PrefManager::Key(PrefManager::KEY_COMPLETE_PRODUCTS_WITH_COMPLETE_LEVEL_COUNT, 5, 74),
         "key_complete_products_with_complete_level_count_5_74"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);

    PrefManager::SetItemCollectionPrice(7, 31);
    // Reads by literal key, so the setter has to compose the same text as the table above.
    EXPECT_EQ(PrefManager::GetInt("key_item_collection_price_7"), 31);
    Utility::OwnAllChisels();
    // Chisels 0 to 9 become owned, and the check after the loop makes sure that the range ends
    // there.
    for (int i = 0; i <= 9; ++i) EXPECT_TRUE(PrefManager::GetBool("key_is_owned_chisel_" + std::to_string(i), false));
    EXPECT_FALSE(PrefManager::HasKey("key_is_owned_chisel_10"));
}

TEST_F(PrefManagerTest, AbsentValuesReadTheirDefaults) {
    EXPECT_EQ(PrefManager::CurrentLevel(), 1);
    EXPECT_EQ(PrefManager::CurDayReceivedDailyReward(), 1);
    EXPECT_EQ(PrefManager::Coin(), 0);
    EXPECT_EQ(PrefManager::Username(), "You");
    EXPECT_EQ(DataManager::PrevTimeShowInterAd(), -1.0f);
    EXPECT_EQ(DataManager::PrevTimeShowOpenAd(), -1.0f);
    EXPECT_EQ(DataManager::CompletedNormalPatterns(), "");
    EXPECT_FALSE(DataManager::HasTutorialsDone());
    PrefManager::SetIsDoneShopTutorial(true);
    PrefManager::SetIsDoneHiltTutorial(true);
    // At this point shop, hilt and collection are set and mission is not. The result turns true
    // only once mission is set too.
    PrefManager::SetIsDoneCollectionTutorial(true);
    EXPECT_FALSE(DataManager::HasTutorialsDone()) << "the collection tutorial does not count";
    PrefManager::SetIsDoneMissionTutorial(true);
    EXPECT_TRUE(DataManager::HasTutorialsDone());
}

TEST_F(PrefManagerTest, RankIndexFollowsCompletedProducts) {
    struct Case {
        int level, rank;
    };
    // Pairs such as 10 and 11, 80 and 81, 300 and 301 sit on both sides of a step. Level 10 is
    // still rank 0 and 11 is rank 1. Above the last step the rank stays at 9, and zero or negative
    // levels give 0.
    const Case cases[] = {{1, 0},   {10, 0},  {11, 1},   {51, 5}, {80, 5}, {81, 6},
                          {300, 8}, {301, 9}, {1000, 9}, {0, 0},  {-5, 0}};
    for (const Case& c : cases) {
        PrefManager::SetCurrentLevel(c.level);
        EXPECT_EQ(PrefManager::GetCurrentRankIndex(), c.rank) << "level " << c.level;
    }
}

// A kill straight after a coin write must not lose it: the store commits
// before the setter returns.
TEST_F(PrefManagerTest, CoinSurvivesSigkillRightAfterTheWrite) {
    const std::string path = (dir / "kill.db").string();
    // The child must not inherit an open connection.
    engine::PreferenceStore::CloseDefault();
    // The child sends one byte through this pipe once its setters have returned, so the kill
    // cannot arrive before the writes.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        engine::PreferenceStore::OpenDefault(path);
        PrefManager::SetCoin(500);
        // Reads the balance back before adding, so 500 + 35 = 535 is expected later. The level
        // goes from its default 1 to 2.
        PrefManager::SetCoin(PrefManager::Coin() + 35);
        PrefManager::SetCurrentLevel(PrefManager::CurrentLevel() + 1);
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        pause();  // killed here, with the store still open
        // Ends the child without returning into the test runner, which would otherwise go on
        // running tests in a second process.
        _exit(0);
    }
    // The parent must give up its write end before reading. If the child died early, the read
    // would then see end of file and fail the test instead of waiting forever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so it no longer has the store open when the parent
    // opens the same file.
    waitpid(child, &status, 0);
    // Death by SIGKILL proves that the child had no chance to close the store in an orderly way.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    engine::PreferenceStore::OpenDefault(path);
    EXPECT_EQ(PrefManager::Coin(), 535);
    EXPECT_EQ(PrefManager::CurrentLevel(), 2);
}

}  // namespace
}  // namespace spindle

namespace spindle::test {
namespace {

// Stored or remote values at the ends of their type do not overflow or wrap.
TEST_F(DataTest, StoredValuesAreHeldToTheirMeaning) {
    struct Case {
        const char* key;
        int64_t stored;
        int (*read)();
        int expected;
    };
    const Case cases[] = {
        {PrefManager::KEY_CUR_LEVEL, 2147483647, &PrefManager::CurrentLevel, PrefManager::MAX_LEVEL},
        {PrefManager::KEY_CUR_LEVEL, -5, &PrefManager::CurrentLevel, 1},
        {PrefManager::KEY_CUR_COIN, 9999999999, &PrefManager::Coin, PrefManager::MAX_COIN},
        {PrefManager::KEY_CUR_COIN, -500, &PrefManager::Coin, 0},
        {PrefManager::KEY_CUR_KEPT_OBJ_INDEX, 2147483647, &PrefManager::CurKeptObjIndex,
         Utility::ITEM_COLLECTION_COUNT - 1},
    };
    for (const Case& c : cases) {
        // Written straight into the file, as another program could.
        engine::PreferenceStore::CloseDefault();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('" + std::string(c.key) +
                                "', 1, " + std::to_string(c.stored) + ");";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
    }
    // Sums saturate instead of wrapping.
    EXPECT_EQ(PrefManager::AddCoins(PrefManager::MAX_COIN - 1, 3LL * 2147483647), PrefManager::MAX_COIN);
    EXPECT_EQ(PrefManager::AddCoins(10, -2147483648LL), 0);
    PrefManager::SetCoin(2147483647);
    EXPECT_EQ(PrefManager::Coin(), PrefManager::MAX_COIN);
    PrefManager::SetCurrentLevel(PrefManager::MAX_LEVEL);
    PrefManager::SetCurrentLevel(PrefManager::CurrentLevel() + 1);
    EXPECT_EQ(PrefManager::CurrentLevel(), PrefManager::MAX_LEVEL);
}

}  // namespace
}  // namespace spindle::test
