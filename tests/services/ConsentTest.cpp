#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "data/DataManager.h"
#include "services/ConsentCheck.h"
#include "engine/ui/Button.h"
#include "services/ConsentForm.h"

using namespace spindle;
using platform::ConsentService;

namespace {

class ConsentTest : public spindle::test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Utility::IsRequestingConsent = false;
        ConsentService::Get().SetDeliverer(
            [](std::function<void()> fn) { EventExecutor::ExecuteInUpdate(std::move(fn)); });
        form = ConsentForm::EnsureCreated();
    }
    void TearDown() override {
        ConsentService::Get().Reset();
        ConsentService::Get().SetDeliverer(nullptr);
        AdsTest::TearDown();
    }
    // One start of the game: the flow runs with the region's rules.
    void RunFlow(const std::string& region) {
        platform::ConsentSettings s = ConsentService::SettingsForRegion(region);
        s.latency = 0;
        ConsentService::Get().Configure(dir.string(), s);
        ConsentService::Get().SetPresenter(form);
        engine::GameObject::Create("Consent")->AddComponent<ConsentCheck>();
        Tick(3);
    }
    std::string Mediation(const std::string& key) {
        for (const auto& [k, v] : platform::AdNetwork::Get().MediationConsent())
            if (k == key) return v;
        return "";
    }
    ConsentForm* form = nullptr;
};

TEST_F(ConsentTest, NoFormWhereNoneIsRequiredAndNoConsentWhenOffline) {
    struct Case {
        bool online;
        bool consent;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        platform::AdNetwork::Get().SetOnline(c.online);
        RunFlow("other");
        ASSERT_TRUE(TickUntil([&] { return !Utility::IsRequestingConsent; })) << c.online;
        EXPECT_TRUE(ads->HasAdSdkInitialized());
        EXPECT_FALSE(form->Showing());
        EXPECT_FALSE(Utility::IsRequestingConsent);
        EXPECT_EQ(DataManager::HasUserConsent(), c.consent);
        EXPECT_EQ(Mediation("network_4.gdpr_consent"), c.consent ? "true" : "false");
        EXPECT_FALSE(DataManager::IsRequiredPrivacyOptionsRequirement());
    }
}

TEST_F(ConsentTest, TheFormHoldsTheStartAndThePlayersAnswerIsWhatIsStoredAndPassedOn) {
    RunFlow("eea");
    ASSERT_TRUE(TickUntil([&] { return form->Showing(); }));
    Tick(30);
    EXPECT_TRUE(Utility::IsRequestingConsent);
    EXPECT_FALSE(ads->HasAdSdkInitialized());  // no advert before the answer
    form->DeclineButton()->onClick.Invoke();
    ASSERT_TRUE(TickUntil([&] { return ads->HasAdSdkInitialized(); }));
    EXPECT_FALSE(Utility::IsRequestingConsent);
    EXPECT_FALSE(DataManager::HasUserConsent());
    EXPECT_EQ(Mediation("network_2.consent"), "false");
    EXPECT_EQ(Mediation("network_5.gdpr.consent"), "false");
    EXPECT_TRUE(DataManager::IsRequiredPrivacyOptionsRequirement());

    // The next start remembers the answer: no form, still no consent.
    DataManager::SetHasUserConsent(true);
    RunFlow("eea");
    ASSERT_TRUE(TickUntil([&] { return !Utility::IsRequestingConsent && !DataManager::HasUserConsent(); }));
    EXPECT_FALSE(form->Showing());

    // The privacy options (from the settings) change it.
    ConsentCheck::ShowPrivacyOptionsForm();
    ASSERT_TRUE(form->ShowingPrivacyOptions());
    form->ConsentButton()->onClick.Invoke();
    ASSERT_TRUE(TickUntil([&] { return DataManager::HasUserConsent(); }));
    EXPECT_EQ(Mediation("network_3.consent_status"), "true");
}

}  // namespace
