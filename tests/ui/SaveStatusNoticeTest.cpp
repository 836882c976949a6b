#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/SaveStatusNotice.h"
#include "ui/SharedPanels.h"
#include "ui/ToastMessage.h"
#include "ui/UiFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using spindle::SaveStatusNotice;

// A store that refuses writes: the player is told once, the value is kept and
// read back, and it is written when the store takes writes again.
class SaveStatusNoticeTest : public spindle::test::UiTest {};

TEST_F(SaveStatusNoticeTest, RefusedSaveIsToldOnceKeptAndWrittenLater) {
    const fs::path dir = fs::temp_directory_path() / ("save-notice-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string db = (dir / "prefs.db").string();
    PreferenceStore::OpenDefault(db);
    spindle::ToastMessage* toast =
        spindle::SharedPanels::BuildToast(engine::UiFactory::CreateCanvas("Canvas")->transform());

    PreferenceStore::InjectWriteFailure(SQLITE_READONLY);
    PreferenceStore::Default().SetInt("key_cur_coin", 250);
    EXPECT_EQ(PreferenceStore::Default().GetInt("key_cur_coin"), 250);  // kept in memory
    SaveStatusNotice::Tick(0.016f);
    EXPECT_TRUE(SaveStatusNotice::Told());
    EXPECT_EQ(toast->txtMessage->GetText(), "Progress cannot be saved: the save file is read-only");
    toast->txtMessage->SetText("");
    SaveStatusNotice::Tick(SaveStatusNotice::RETRY_SECONDS);  // retried, still refused: not told again
    EXPECT_EQ(toast->txtMessage->GetText(), "");

    PreferenceStore::InjectWriteFailure(SQLITE_OK);
    SaveStatusNotice::Tick(SaveStatusNotice::RETRY_SECONDS);
    EXPECT_FALSE(SaveStatusNotice::Told());
    EXPECT_TRUE(PreferenceStore::Default().WriteFailure().empty());
    PreferenceStore::CloseDefault();
    EXPECT_EQ(PreferenceStore(db).GetInt("key_cur_coin"), 250);
    fs::remove_all(dir);
}

}  // namespace
