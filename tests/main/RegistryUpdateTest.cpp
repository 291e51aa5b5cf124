// The shell association written at start: four default values, in order, stopping silently at
// the first failure.
#include <QSettings>
#include <filesystem>

#include "MainWindowTest.h"
#include "platform/ProgramFile.h"
#include "platform/Registry.h"

namespace {

// Two views of one start-up are compared here: the keys the write hook was offered, and the values
// that reached the store on disk. A refused write shows up in the first and is missing from the
// second, so the failure test needs both.
class RegistryUpdateTest : public MainWindowTest {
protected:
    static QSettings Store() {
        return QSettings(QString::fromStdString(platform::RegistryFileName()),
                         QSettings::IniFormat);
    }
    // Each call reads through a fresh QSettings object. An absent key comes back as "", which is
    // how the tests below recognise a value that was not written.
    static std::string Value(const char* key) {
        return Store()
            .value(QString("HKEY_CLASSES_ROOT/") + key + "/Default")
            .toString()
            .toStdString();
    }
    // Giving a value to a deeper key makes the Applications group exist while leaving its own
    // default unset.
    void MakeApplications() {
        Store().setValue("HKEY_CLASSES_ROOT/Applications/other/shell/Default", "someone's");
    }
    // failAt counts from 1, and the key is recorded before the comparison, so the refused key is
    // in the result too. With 0 no write is refused, because the size is at least 1 by then.
    std::vector<std::string> RecordWrites(int failAt) {
        std::vector<std::string> keys;
        platform::SetRegistryWriteHookForTests(
            [&keys, failAt](const std::string& key, const std::string&, const std::string&) {
                keys.push_back(key);
                return int(keys.size()) != failAt;
            });
        Start();
        // The hook holds a reference to the local vector, so it has to go before this method
        // returns.
        platform::SetRegistryWriteHookForTests(nullptr);
        return keys;
    }
};

const std::vector<std::string> fourKeys = {
    "HKEY_CLASSES_ROOT/.kdh", "HKEY_CLASSES_ROOT/QorbFormattedHash",
    "HKEY_CLASSES_ROOT/QorbFormattedHash/shell/open/command", "HKEY_CLASSES_ROOT/Applications"};

TEST_F(RegistryUpdateTest, FourValuesInOrder) {
    MakeApplications();
    EXPECT_EQ(RecordWrites(0), fourKeys);
    const std::string program = platform::ProgramFileName();
    EXPECT_EQ(Value(".kdh"), "QorbFormattedHash");
    EXPECT_EQ(Value("QorbFormattedHash"), "Qorb Formatted Hash");
    EXPECT_EQ(Value("QorbFormattedHash/shell/open/command"), "\"" + program + "\" \"%1\"");
    EXPECT_EQ(Value("Applications"), program);
    EXPECT_TRUE(Script.Record.empty());
}

TEST_F(RegistryUpdateTest, WithoutApplicationsTheFirstThreeOnlyAndNothingCreatesIt) {
    EXPECT_EQ(RecordWrites(0), std::vector<std::string>(fourKeys.begin(), fourKeys.begin() + 3));
    EXPECT_EQ(Value("QorbFormattedHash"), "Qorb Formatted Hash");
    EXPECT_FALSE(Store().childGroups().isEmpty());
    // A named object is needed because the group opened by beginGroup belongs to that one object.
    QSettings store = Store();
    store.beginGroup("HKEY_CLASSES_ROOT");
    EXPECT_FALSE(store.childGroups().contains("Applications"));
    EXPECT_TRUE(Script.Record.empty());
    EXPECT_EQ(Pane(), "SHA engine verified");
}

TEST_F(RegistryUpdateTest, FirstFailureEndsTheSequenceSilently) {
    MakeApplications();
    // The write of .kdh is accepted and the second refused: two keys recorded, one value stored.
    EXPECT_EQ(RecordWrites(2), std::vector<std::string>(fourKeys.begin(), fourKeys.begin() + 2));
    EXPECT_EQ(Value(".kdh"), "QorbFormattedHash");
    EXPECT_EQ(Value("QorbFormattedHash"), "");
    EXPECT_EQ(Value("QorbFormattedHash/shell/open/command"), "");
    EXPECT_TRUE(Script.Record.empty());
}

TEST_F(RegistryUpdateTest, UnwritableStoreWritesNothingAndTheStartGoesOn) {
    WriteFile(PathOf("QORB"), "not a folder");
    TLogoAppForm& window = Start();
    EXPECT_EQ(ReadFile(PathOf("QORB")), "not a folder");
    EXPECT_TRUE(Script.Record.empty());
    EXPECT_EQ(Pane(), "SHA engine verified");
    window.close();
    EXPECT_EQ(LogLines().size(), 2u);
}

} // namespace
