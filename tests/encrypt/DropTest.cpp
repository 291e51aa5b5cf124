// Files dropped on the main window: the first local file opens the password dialog, to
// decrypt a name ending in ".wyb" and to encrypt any other; every drop is finished.
#include <filesystem>

#include "EncryptFixture.h"

using Strings = std::vector<std::string>;

class DropTest : public EncryptTest {
protected:
    // Answers the dialog by noting its mode and file field, then cancelling it.
    void NoteDialog() {
        // Scripts the answer to one dialog, so it has to be called before each drop that is
        // expected to open one.
        Script.AnswerForm([this](platform::TForm& form) {
            auto& dialog = static_cast<TPasswordDlg&>(form);
            Modes += dialog.CryptMode;
            Names.push_back(dialog.FileName());
            platform::Click(form, "CancelBtn");
        });
    }

    // One letter for each dialog noted, in order: D to decrypt, E to encrypt.
    std::string Modes;
    Strings Names;
};

TEST_F(DropTest, NameEndingInWybOpensTheDialogToDecryptAnyOtherToEncrypt) {
    for (const char* name : {"x.wyb", "X.WYB", "notes.txt", "wyb"})
        WriteFile(PathOf(name), "content");
    for (const char* name : {"x.wyb", "X.WYB", "notes.txt", "wyb"}) {
        NoteDialog();
        EXPECT_TRUE(Drop({FileUrl(PathOf(name))})) << name;
    }
    // The ending is compared with its dot and its case, so "X.WYB" and the bare "wyb" are offered
    // for encryption.
    EXPECT_EQ(Modes, "DEEE");
    EXPECT_EQ(Names,
              (Strings{PathOf("x.wyb"), PathOf("X.WYB"), PathOf("notes.txt"), PathOf("wyb")}));
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DropTest, DroppedFileIsEncryptedWithThePasswordEntered) {
    // The space and "#" need escaping in a URL; a bare "#" would start a fragment and cut the name
    // short.
    const std::string name = PathOf("dropped file #1.txt");
    WriteFile(name, "dropped");
    // No file name is typed, so the one encrypted is the one the drop put into the field.
    AnswerDialog(KnownPassword, std::nullopt, true);
    // The drop lands on the text pane, which must hand it on rather than take it as text.
    EXPECT_TRUE(DropOn(Window->RichEdit, {FileUrl(name)}));

    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_TRUE(std::filesystem::exists(name + ".wyb"));
    EXPECT_EQ(NewLogLines(), Strings{"ENCRYPT - " + name + " correctly encrypted with the AES"});
}

TEST_F(DropTest, NameThatIsNotUtf8IsTakenByteForByte) {
    // The byte E9 is "é" in Latin-1 but no valid UTF-8 before a dot. Passing the name through a
    // Unicode string could replace it, and the file would not be found.
    const std::string name = PathOf("caf\xE9.txt");
    WriteFile(name, "latin-1 name");
    AnswerDialog(KnownPassword, std::nullopt);
    EXPECT_TRUE(Drop({FileUrl(name)}));

    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(std::filesystem::exists(name + ".wyb"));
    EXPECT_EQ(NewLogLines(), Strings{"ENCRYPT - " + name + " correctly encrypted with the AES"});
}

TEST_F(DropTest, OnlyTheFirstOfSeveralFilesIsUsed) {
    WriteFile(PathOf("first.txt"), "1");
    // The second file would open the dialog in the other mode, so the single E below shows which
    // one was used.
    WriteFile(PathOf("second.wyb"), "2");
    NoteDialog();
    EXPECT_TRUE(Drop({FileUrl(PathOf("first.txt")), FileUrl(PathOf("second.wyb"))}));
    EXPECT_EQ(Modes, "E");
    EXPECT_EQ(Names, Strings{PathOf("first.txt")});
}

TEST_F(DropTest, FolderOrMissingFileIsFinishedWithoutAnything) {
    // The folder's name ends in ".wyb", so it is being a folder, not its name, that keeps the
    // dialog away.
    std::filesystem::create_directory(PathOf("folder.wyb"));
    EXPECT_TRUE(Drop({FileUrl(PathOf("folder.wyb"))}));
    // The drop is still accepted, as the true result shows, but neither a dialog nor a message
    // follows.
    EXPECT_TRUE(Drop({FileUrl(PathOf("missing.txt"))}));
    EXPECT_TRUE(Script.Record.empty());
}

TEST_F(DropTest, DragWithoutALocalFileIsRefused) {
    // The file exists, so a URL handler that ignored the host would find it and open the dialog.
    WriteFile(PathOf("here.txt"), "x");
    EXPECT_FALSE(Drop({QUrl("https://example.org/a.txt")}));
    // A file URL of another host names no file here, whatever this machine holds.
    EXPECT_FALSE(Drop({QUrl("file://elsewhere" + QString::fromStdString(PathOf("here.txt")))}));
    EXPECT_FALSE(Drop({}));
    EXPECT_TRUE(Script.Record.empty());
}

// The name would go into the results pane and the log: the drop is refused before a password
// is asked for.
TEST_F(DropTest, NameHoldingALineBreakIsRefusedBeforeTheDialogOpens) {
    for (const char* name : {"a\r\nENCRYPT - forged.txt", "b\n.wyb"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        WriteFile(path, "content");
        Script.Record.clear();
        EXPECT_TRUE(Drop({FileUrl(path)}));
        EXPECT_EQ(FormsShown(), 0);
        EXPECT_EQ(MessageTexts(),
                  Strings{"QORB cannot store a name holding a line break: " + path});
        EXPECT_TRUE(NewLogLines().empty());
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(std::filesystem::exists(path + ".wyb"));
    }
}

TEST_F(DropTest, ShortNameGetsTheIncorrectFilenameBoxWithAYesButton) {
    WriteFile(PathOf("a.bc"), "x");
    // Called directly with a relative name, because the paths made by PathOf are longer. The name
    // is refused before any dialog opens.
    Window->WMDropFiles("a.bc"); // relative to the current folder: 4 characters
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Incorrect filename");
    EXPECT_EQ(Script.Messages()[0].Type, platform::mtError);
    EXPECT_EQ(Script.Messages()[0].Buttons, platform::mbYes);
    EXPECT_EQ(FormsShown(), 0);
}
