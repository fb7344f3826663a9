/*
 * Checks how a deployment setting gets its value: a built-in default, overridden by a non-empty
 * main preference for as long as the preference scope lives. The same lookup feeds the
 * placeholders that expand replaces in a text.
 */
#include <gtest/gtest.h>

#include "DeploymentSettings.h"
#include "PreferenceManager.h"
#include "support/MainPrefsScope.h"

TEST(DeploymentSettings, DefaultsNameNoRealHost) {
    EXPECT_EQ(vn::deployment::value("DEPLOY_UPDATE_HOST"), "");
    EXPECT_FALSE(vn::deployment::value("DEPLOY_UPDATE_KEY").empty());
    for (const auto& [key, value] : vn::deployment::defaults()) {
        EXPECT_TRUE(key.StartsWith("DEPLOY_")) << key;
        // The update settings are left out of the placeholder check, as the update host is empty
        // by default and would fail it.
        if (key.StartsWith("DEPLOY_UPDATE_")) continue;
        EXPECT_FALSE(value.empty()) << key;
        EXPECT_NE(value.find("example.invalid"), wxString::npos) << key << " = " << value;
    }
    EXPECT_EQ(vn::deployment::value("NO_SUCH_SETTING"), "");
}

TEST(DeploymentSettings, MainPreferencesOverrideTheDefault) {
    // Read before the scope begins, so the last check can tell that the override ended with it.
    const wxString def = vn::deployment::value("DEPLOY_SUPPORT_MAIL");
    preferenceMap values;
    values["DEPLOY_SUPPORT_MAIL"] = "help@localhost";
    values["DEPLOY_WEBSITE_HOST"] = "";  // empty means: keep the default
    {
        MainPrefsScope scope(values);
        EXPECT_EQ(vn::deployment::value("DEPLOY_SUPPORT_MAIL"), "help@localhost");
        EXPECT_NE(vn::deployment::value("DEPLOY_WEBSITE_HOST"), "");
    }
    EXPECT_EQ(vn::deployment::value("DEPLOY_SUPPORT_MAIL"), def);
}

TEST(DeploymentSettings, ExpandReplacesKnownNamesOnly) {
    preferenceMap values;
    values["DEPLOY_WEBSITE_HOST"] = "host.test";
    MainPrefsScope scope(values);
    EXPECT_EQ(vn::deployment::expand("from ${DEPLOY_WEBSITE_HOST}."), "from host.test.");
    EXPECT_EQ(vn::deployment::expand("${DEPLOY_WEBSITE_HOST}${DEPLOY_WEBSITE_HOST}"), "host.testhost.test");
    // An unknown name and a placeholder without its closing brace stay in the text unchanged.
    EXPECT_EQ(vn::deployment::expand("keep ${OTHER} and ${unclosed"), "keep ${OTHER} and ${unclosed");
    EXPECT_EQ(vn::deployment::expand("100% plain"), "100% plain");
}
