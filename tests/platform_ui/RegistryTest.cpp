// The registry store: keys as groups of an INI file below XDG_CONFIG_HOME.
#include <QSettings>
#include <filesystem>

#include "WindowTest.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"

namespace {

class RegistryTest : public WindowTest {
protected:
    // The hook is removed even when a test fails midway. The one installed below captures a local
    // of its test by reference and must not outlive it.
    void TearDown() override {
        platform::SetRegistryWriteHookForTests(nullptr);
        WindowTest::TearDown();
    }
    // Reads the file through a separate `QSettings`, so the tests check what was stored and not
    // what `TRegistry` remembers. An absent entry comes back as an empty string.
    static QString Stored(const char* key) {
        return QSettings(QString::fromStdString(platform::RegistryFileName()), QSettings::IniFormat)
            .value(key)
            .toString();
    }
};

TEST_F(RegistryTest, StoreLivesBelowXdgConfigHome) {
    EXPECT_EQ(platform::RegistryFileName(), PathOf("QORB/registry.ini"));
}

TEST_F(RegistryTest, DefaultValueIsTheEntryDefaultOfTheKeysGroup) {
    platform::TRegistry registry;
    // The leading backslash makes the path start at the root, which is stored as
    // `HKEY_CLASSES_ROOT`, and the other backslashes become the group separators of the INI file.
    // An empty value name is stored under `Default`. The quotes, blank and percent sign in the
    // value must survive the round trip.
    ASSERT_TRUE(registry.OpenKey("\\QorbFormattedHash\\shell\\open\\command", true));
    registry.WriteString("", "\"/opt/q b/qorb\" \"%1\"");
    registry.WriteString("Named", "value");
    registry.CloseKey();
    EXPECT_TRUE(std::filesystem::exists(PathOf("QORB/registry.ini")));
    EXPECT_EQ(Stored("HKEY_CLASSES_ROOT/QorbFormattedHash/shell/open/command/Default"),
              "\"/opt/q b/qorb\" \"%1\"");
    EXPECT_EQ(Stored("HKEY_CLASSES_ROOT/QorbFormattedHash/shell/open/command/Named"), "value");
}

TEST_F(RegistryTest, RelativeKeysCountFromTheOpenKey) {
    platform::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\A", true));
    // Without a leading backslash, "B" is taken below the open key and gives `A/B`. The later
    // "\\C" starts again from the root, so it does not end up below `A/B`.
    ASSERT_TRUE(registry.OpenKey("B", true));
    registry.WriteString("", "relative");
    ASSERT_TRUE(registry.OpenKey("\\C", true));
    registry.WriteString("", "absolute");
    EXPECT_EQ(Stored("HKEY_CLASSES_ROOT/A/B/Default"), "relative");
    EXPECT_EQ(Stored("HKEY_CLASSES_ROOT/C/Default"), "absolute");
}

TEST_F(RegistryTest, OpeningWithoutCreateNeedsAKeyThatHoldsSomething) {
    platform::TRegistry registry;
    EXPECT_FALSE(registry.OpenKey("\\Applications", false));
    // The failed open leaves no key open, so the write raises and nothing is stored.
    EXPECT_THROW(registry.WriteString("", "x"), platform::ERegistryException);
    EXPECT_EQ(Stored("HKEY_CLASSES_ROOT/Applications/Default"), "");
    {
        QSettings store(QString::fromStdString(platform::RegistryFileName()), QSettings::IniFormat);
        store.setValue("HKEY_CLASSES_ROOT/Applications/other/Default", "y");
    }
    platform::TRegistry again;
    EXPECT_TRUE(again.OpenKey("\\Applications", false));
}

TEST_F(RegistryTest, WritingWithNoKeyOpenRaises) {
    platform::TRegistry registry;
    EXPECT_THROW(registry.WriteString("", "x"), platform::ERegistryException);
    // Opening and closing a key must bring back the state of the fresh object, in which a write
    // raises.
    ASSERT_TRUE(registry.OpenKey("\\.kdh", true));
    registry.CloseKey();
    EXPECT_THROW(registry.WriteString("", "x"), platform::ERegistryException);
}

TEST_F(RegistryTest, UnwritableStoreRaises) {
    // A plain file takes the name of the folder that `registry.ini` needs. Opening with create
    // still succeeds, so the failure only shows when a value is written.
    WriteFile(PathOf("QORB"), "a file where the folder should be");
    platform::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\.kdh", true));
    EXPECT_THROW(registry.WriteString("", "QorbFormattedHash"), platform::ERegistryException);
}

TEST_F(RegistryTest, WriteHookSeesEachWriteAndCanFailIt) {
    std::vector<std::string> seen;
    // The hook gets the full stored key but the value name as the caller gave it, hence the empty
    // middle part in "HKEY_CLASSES_ROOT/.kdh||kept". Returning false makes the write raise.
    platform::SetRegistryWriteHookForTests(
        [&](const std::string& key, const std::string& name, const std::string& value) {
            seen.push_back(key + "|" + name + "|" + value);
            return value != "refused";
        });
    platform::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\.kdh", true));
    registry.WriteString("", "kept");
    EXPECT_THROW(registry.WriteString("", "refused"), platform::ERegistryException);
    EXPECT_EQ(seen, (std::vector<std::string>{"HKEY_CLASSES_ROOT/.kdh||kept",
                                              "HKEY_CLASSES_ROOT/.kdh||refused"}));
    // The refused write was seen by the hook but did not replace the earlier value.
    EXPECT_EQ(Stored("HKEY_CLASSES_ROOT/.kdh/Default"), "kept");
}

} // namespace
