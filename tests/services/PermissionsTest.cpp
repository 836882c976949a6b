#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/ui/Button.h"
#include "services/PermissionDialog.h"

using namespace spindle;
using platform::Permissions;

namespace {

class PermissionsTest : public spindle::test::AdsTest {};

TEST_F(PermissionsTest, TheQuestionIsAskedOnceAndTheAnswerKept) {
    auto& p = Permissions::Get();
    p.SetDeliverer([](std::function<void()> fn) { EventExecutor::ExecuteInUpdate(std::move(fn)); });
    p.Configure(dir.string());
    PermissionDialog* dialog = PermissionDialog::EnsureCreated();
    EXPECT_FALSE(p.HasUserAuthorizedPermission(Permissions::POST_NOTIFICATIONS));
    int answers = 0;
    bool granted = true;
    p.RequestUserPermission(Permissions::POST_NOTIFICATIONS, [&](bool g) {
        ++answers;
        granted = g;
    });
    ASSERT_TRUE(dialog->Showing());
    dialog->DenyButton()->onClick.Invoke();
    ASSERT_TRUE(TickUntil([&] { return answers == 1; }));
    EXPECT_FALSE(granted);
    // A restart remembers the refusal: no second question.
    p.Configure(dir.string());
    p.RequestUserPermission(Permissions::POST_NOTIFICATIONS, [&](bool) { ++answers; });
    EXPECT_FALSE(dialog->Showing());
    ASSERT_TRUE(TickUntil([&] { return answers == 2; }));
    p.SetPresenter(nullptr);
    p.SetDeliverer(nullptr);
}

}  // namespace
