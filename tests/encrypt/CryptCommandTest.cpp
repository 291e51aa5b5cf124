// The encrypt and decrypt commands: the checks of what was entered, the key, the container's
// result, the results pane and log lines, and the deletion of the original.
#include <QAction>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "EncryptFixture.h"
#include "ChildWidget.h"
#include "Sha1sum.h"
#include "SharedFolder.h"
#include "cipher/EncryptedContainer.h"
#include "platform/FileRead.h"
#include "sha/Sha1.h"

using Strings = std::vector<std::string>;

namespace {

// Stands in for read(2): the first read removes the file being read, which stays readable
// through its open descriptor.
std::string removedDuringRead;
// The hook keeps the signature of read(2), so it can be handed to SetReadHook. An empty name means
// a plain read: the removal needs a test to set the name first.
ssize_t RemovingRead(int fd, void* buffer, std::size_t count) {
    if (!removedDuringRead.empty()) {
        std::remove(removedDuringRead.c_str());
        // Clearing the name makes the removal happen once. Later reads of the same run go straight
        // through, so the file's content still arrives whole.
        removedDuringRead.clear();
    }
    return read(fd, buffer, count);
}

// Fails as read(2) does, with -1 and errno set. A return of 0 would mean end of file, which is a
// different case from an error.
ssize_t FailingRead(int, void*, std::size_t) {
    errno = EIO;
    return -1;
}

} // namespace

class CryptCommandTest : public EncryptTest {};

TEST_F(CryptCommandTest, EncryptWithDeletionReplacesTheFileByItsContainer) {
    WriteFile(PathOf("a.txt"), "the plain text");
    // The answer is queued before the command is chosen, because the dialog is answered while the
    // command runs. The last argument asks for the original's deletion.
    AnswerDialog(KnownPassword, PathOf("a.txt"), true);
    Choose(Window->Encrypt);

    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(Exists("a.txt"));
    ASSERT_TRUE(Exists("a.txt.wyb"));
    const std::string line = PathOf("a.txt") + " correctly encrypted with the AES";
    EXPECT_EQ(PaneLines(), (Strings{"SHA engine verified", line}));
    EXPECT_EQ(NewLogLines(), Strings{"ENCRYPT - " + line});

    // The key is the first 32 digits of the password's SHA-1 digest.
    ASSERT_EQ(CryptFile(PathOf("a.txt.wyb"), KnownKey, 'D'), 0);
    // The plain file was seen to be gone above, so the text read here can come only from the
    // container.
    EXPECT_EQ(ReadFile(PathOf("a.txt")), "the plain text");
}

TEST_F(CryptCommandTest, DecryptWithDeletionRestoresTheFileAndRemovesTheContainer) {
    // The length is passed because the text starts with a zero byte: built from the pointer alone,
    // the string would be empty. The 10 bytes are three control bytes, a space and six letters.
    WriteFile(PathOf("b.bin"), std::string("\0\1\2 binary", 10));
    ASSERT_EQ(CryptFile(PathOf("b.bin"), KnownKey, 'E'), 0);
    // CryptFile leaves its source in place. It is removed here so that the content checked below
    // must have been written by the decrypt command.
    ASSERT_EQ(std::remove(PathOf("b.bin").c_str()), 0);

    AnswerDialog(KnownPassword, PathOf("b.bin.wyb"), true);
    Choose(Window->Decrypt);

    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(Exists("b.bin.wyb"));
    EXPECT_EQ(ReadFile(PathOf("b.bin")), std::string("\0\1\2 binary", 10));
    const std::string line = PathOf("b.bin.wyb") + " correctly decrypted with the AES";
    EXPECT_EQ(PaneLines().back(), line);
    EXPECT_EQ(NewLogLines(), Strings{"DECRYPT - " + line});
}

TEST_F(CryptCommandTest, FileEncryptedWithAPasswordDecryptsWithItAndKeepsTheOriginal) {
    const std::string password = "pässwörd"; // its UTF-8 bytes are hashed
    WriteFile(PathOf("c.txt"), "round trip");
    AnswerDialog(password, PathOf("c.txt"));
    Choose(Window->Encrypt);
    ASSERT_TRUE(Exists("c.txt"));
    // Moves the original aside, so that the round trip cannot pass by reading back the file that
    // was never deleted.
    ASSERT_EQ(std::rename(PathOf("c.txt").c_str(), PathOf("c.orig").c_str()), 0);

    AnswerDialog(password, PathOf("c.txt.wyb"));
    Choose(Window->Decrypt);

    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(Exists("c.txt.wyb"));
    EXPECT_EQ(ReadFile(PathOf("c.txt")), "round trip");
    // The round trip alone would also pass if both commands hashed the password in the same wrong
    // encoding. Decrypting with a fixed key of 32 hex digits ties the container to one exact
    // sequence of password bytes.
    ASSERT_EQ(CryptFile(PathOf("c.txt.wyb"), "F517DDF1D32A112FF1AD55C66D1B12CB", 'D'), 0);
    // One line for each of the two commands; the direct call of CryptFile adds none.
    EXPECT_EQ(NewLogLines().size(), 2u);
}

TEST_F(CryptCommandTest, APasswordLongerThanALineEditsDefaultLimitIsUsedWhole) {
    std::string password(40000, 'k');
    // The last character has index 39999, far beyond a line edit's default limit of 32767. A
    // password cut at that limit would be all 'k' and give another key.
    password.back() = 'z';
    WriteFile(PathOf("password"), password);
    // The expected key is worked out apart from the program's own SHA engine: the first 32 of the
    // digest's 40 digits. If no digest comes back, substr gives a shorter text and the size check
    // below stops the test.
    const std::string key = Sha1sumOf(PathOf("password")).substr(0, 32);
    ASSERT_EQ(key.size(), 32u) << "sha1sum is needed";
    WriteFile(PathOf("d.txt"), "long password");
    AnswerDialog(password, PathOf("d.txt"));
    Choose(Window->Encrypt);
    ASSERT_TRUE(MessageTexts().empty());
    ASSERT_EQ(std::rename(PathOf("d.txt").c_str(), PathOf("d.orig").c_str()), 0);

    ASSERT_EQ(CryptFile(PathOf("d.txt.wyb"), key.c_str(), 'D'), 0);
    EXPECT_EQ(ReadFile(PathOf("d.txt")), "long password");
}

TEST_F(CryptCommandTest, CancelShowsLogsAndWritesNothing) {
    WriteFile(PathOf("a.txt"), "x");
    // The passwords match, the file exists and deletion is ticked, so the cancel is all that
    // stands between this entry and a full run.
    AnswerDialog(Entry{"pw", "pw", PathOf("a.txt"), true, "CancelBtn"});
    Choose(Window->Encrypt);
    // A close from the title bar is a cancel too.
    AnswerDialog(Entry{"pw", "pw", PathOf("a.txt"), true, nullptr});
    Choose(Window->Decrypt);

    // Shows that both commands really opened the dialog. Without this count, the checks for
    // absence below would also pass if nothing had run.
    EXPECT_EQ(FormsShown(), 2);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(NewLogLines().empty());
    EXPECT_EQ(PaneLines(), Strings{"SHA engine verified"});
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_FALSE(Exists("a.txt.wyb"));
}

TEST_F(CryptCommandTest, WrongEntriesEndTheCommandWithTheirMessage) {
    WriteFile(PathOf("a.txt"), "x");
    struct Case {
        Entry What;
        // A pointer to a data member lets the table name an action without a window; the loop
        // applies it to the window of this test.
        QAction* TLogoAppForm::*Item;
        const char* Message;
    };
    const std::string file = PathOf("a.txt");
    // An empty password or file name counts as missing, and that is reported ahead of a mismatch,
    // as the pair "" and "other" shows. An empty confirmation alone is a mismatch. The comparison
    // heeds case and trailing spaces. In the last pair only character 39999 differs, so cutting
    // both texts at 32767 would make them equal.
    const Case cases[] = {
        {{"", "", file},
         &TLogoAppForm::Encrypt,
         "QORB cannot proceed because of a missing parameter"},
        {{"", "other", file},
         &TLogoAppForm::Decrypt,
         "QORB cannot proceed because of a missing parameter"},
        {{"pw", "pw", ""},
         &TLogoAppForm::Encrypt,
         "QORB cannot proceed because of a missing parameter"},
        {{"Secret", "secret", file},
         &TLogoAppForm::Encrypt,
         "Passwords don't match: encryption cancelled"},
        {{"Secret", "Secret ", file},
         &TLogoAppForm::Decrypt,
         "Passwords don't match: decryption cancelled"},
        {{"pw", "", file}, &TLogoAppForm::Encrypt, "Passwords don't match: encryption cancelled"},
        // Beyond the line edit's default limit of 32767 characters the text still counts.
        {{std::string(40000, 'p'), std::string(39999, 'p') + "q", file},
         &TLogoAppForm::Encrypt,
         "Passwords don't match: encryption cancelled"},
    };
    for (const Case& each : cases) {
        // Forgets the boxes of the case before; otherwise the second case would count two messages
        // instead of one.
        Script.Record.clear();
        AnswerDialog(each.What);
        // The operator ->* needs a plain pointer on its left, hence the get().
        Choose(Window.get()->*each.Item);
        // An assertion and not an expectation, since the lines below index the first message.
        ASSERT_EQ(Script.Messages().size(), 1u) << each.Message;
        EXPECT_EQ(Script.Messages()[0].Text, each.Message);
        EXPECT_EQ(Script.Messages()[0].Type, platform::mtError);
        EXPECT_EQ(Script.Messages()[0].Buttons, platform::mbOK);
    }
    // Checked once after the loop: none of the seven entries may have left a log line, a pane line
    // or a container.
    EXPECT_TRUE(NewLogLines().empty());
    EXPECT_EQ(PaneLines(), Strings{"SHA engine verified"});
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_FALSE(Exists("a.txt.wyb"));
}

// The file's name goes into the results pane and the log: one holding CR or LF would write
// lines of its own there, such as a forged decryption line.
TEST_F(CryptCommandTest, NameHoldingALineBreakIsRefusedBeforeAnythingIsWritten) {
    // The first name would put its middle part on a line of its own. The other two hold a lone LF
    // and a lone CR, as either is enough for a refusal.
    const std::string names[] = {"x\r\nDECRYPT - secret.doc correctly decrypted with the AES\r\ny",
                                 "a\nb.txt", "a\rb.txt"};
    for (const std::string& name : names) {
        for (const bool decrypt : {false, true}) {
            SCOPED_TRACE(name + (decrypt ? " decrypted" : " encrypted"));
            const std::string plain = PathOf(name);
            // The encrypting pass leaves its plain file under the same name. Both files are
            // removed so that each pass starts from a known state; removing one that does not
            // exist is no error.
            std::filesystem::remove(plain);
            std::filesystem::remove(plain + ".wyb");
            WriteFile(plain, "secret");
            if (decrypt) {
                // The container is made by calling CryptFile directly, because the encrypt command
                // refuses such a name. Its source then goes, which leaves the container alone in
                // the folder.
                ASSERT_EQ(CryptFile(plain, KnownKey, 'E'), 0);
                ASSERT_EQ(std::remove(plain.c_str()), 0);
            }
            const std::string source = decrypt ? plain + ".wyb" : plain;
            // The name comes from the dialog's chooser.
            Script.Record.clear();
            // The chooser's answer is queued before the click on Select, since that click is what
            // asks for the file.
            Script.AnswerForm([this, source](platform::TForm& form) {
                Script.AnswerFile(source);
                platform::Click(form, "Select");
                platform::TypeInto(form, "Password", KnownPassword);
                platform::TypeInto(form, "Confirm", KnownPassword);
                platform::Click(form, "OKBtn");
            });
            Choose(decrypt ? Window->Decrypt : Window->Encrypt);
            ASSERT_EQ(Script.Messages().size(), 1u);
            EXPECT_EQ(Script.Messages()[0].Text,
                      "QORB cannot store a name holding a line break: " + source);
            EXPECT_EQ(Script.Messages()[0].Type, platform::mtError);
            EXPECT_TRUE(NewLogLines().empty());
            EXPECT_EQ(PaneLines(), Strings{"SHA engine verified"});
            // Encrypting must end with the plain file and no container, decrypting with the
            // container and no plain file: in both cases just what was there at the start.
            EXPECT_EQ(std::filesystem::exists(plain), !decrypt); // nothing made, nothing gone
            EXPECT_EQ(std::filesystem::exists(plain + ".wyb"), decrypt);
        }
    }
}

TEST_F(CryptCommandTest, FailedEncryptionKeepsTheSourceWhateverWasAsked) {
    WriteFile(PathOf("a.txt"), "x");
    std::filesystem::create_directory(PathOf("a.txt.wyb")); // the output cannot be put there
    AnswerDialog(KnownPassword, PathOf("a.txt"), true);
    Choose(Window->Encrypt);

    EXPECT_EQ(MessageTexts(), Strings{"QORB encountered an error during encryption"});
    // Comparing the content, not mere existence, also catches a source that was emptied or
    // overwritten.
    EXPECT_EQ(ReadFile(PathOf("a.txt")), "x");
    EXPECT_TRUE(NewLogLines().empty());
    EXPECT_EQ(PaneLines(), Strings{"SHA engine verified"});
}

// The output name is a link back to the source: the run fails and the source stays, even
// though its deletion was asked for.
TEST_F(CryptCommandTest, OutputLinkedToTheSourceKeepsTheSourceWithDeletionTicked) {
    WriteFile(PathOf("a.txt"), "the plain text");
    // The link's target is relative and so is resolved in the link's own folder, where the source
    // lies. Writing through the link would overwrite the file being read.
    ASSERT_EQ(symlink("a.txt", PathOf("a.txt.wyb").c_str()), 0);
    AnswerDialog(KnownPassword, PathOf("a.txt"), true);
    Choose(Window->Encrypt);

    WriteFile(PathOf("b.wyb"), std::string(48, 'z'));
    // The same trap for decryption: the output name is the container's without ".wyb", so "b"
    // leads back to "b.wyb".
    ASSERT_EQ(symlink("b.wyb", PathOf("b").c_str()), 0);
    AnswerDialog(KnownPassword, PathOf("b.wyb"), true);
    Choose(Window->Decrypt);

    EXPECT_EQ(MessageTexts(), (Strings{"QORB encountered an error during encryption",
                                       "QORB encountered an error during decryption"}));
    EXPECT_EQ(ReadFile(PathOf("a.txt")), "the plain text");
    EXPECT_EQ(ReadFile(PathOf("b.wyb")), std::string(48, 'z'));
    for (const char* link : {"a.txt.wyb", "b"}) {
        struct stat st {};
        // lstat looks at the link itself, where stat would follow it. The check fails if the link
        // was removed or replaced by a regular file.
        EXPECT_TRUE(lstat(PathOf(link).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << link;
    }
    EXPECT_TRUE(NewLogLines().empty());
}

// Another user's link in a shared folder, as in /tmp, is not followed: the run fails, the
// file it points at and the source stay.
TEST_F(CryptCommandTest, LinkPlantedInASharedFolderKeepsEveryFileWithDeletionTicked) {
    // An empty text means that the case can be tried here; any other text is the reason shown for
    // skipping it.
    const std::string why = WhyNoPlantedLinks();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string shared = MakeSharedFolder(PathOf("shared"), 0);
    // With an empty folder name the paths below would become "/r.txt" and "/r.txt.wyb", in the
    // root folder, so the test must stop here.
    ASSERT_FALSE(shared.empty());
    WriteFile(PathOf("precious"), "keep me");
    WriteFile(shared + "/r.txt", "the plain text");
    // The link sits at the output name and belongs to another user, while the file it points at is
    // the test's own.
    ASSERT_TRUE(PlantLink(PathOf("precious"), shared + "/r.txt.wyb", OtherUser));
    AnswerDialog(KnownPassword, shared + "/r.txt", true);
    Choose(Window->Encrypt);

    EXPECT_EQ(MessageTexts(), Strings{"QORB encountered an error during encryption"});
    EXPECT_EQ(ReadFile(PathOf("precious")), "keep me");
    EXPECT_EQ(ReadFile(shared + "/r.txt"), "the plain text");
    EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(CryptCommandTest, FailedDecryptionKeepsTheContainerWhateverWasAsked) {
    WriteFile(PathOf("short.wyb"), std::string(20, 'z')); // no whole block after the IV
    // 48 bytes are an IV of 16 and two whole blocks, so the length does not end this run as it
    // does for the 20 bytes above, which leave only 4 after the IV.
    WriteFile(PathOf("read.wyb"), std::string(48, 'z'));
    AnswerDialog(KnownPassword, PathOf("short.wyb"), true);
    Choose(Window->Decrypt);
    // A read that fails is a failure too.
    platform::SetReadHook(FailingRead);
    AnswerDialog(KnownPassword, PathOf("read.wyb"), true);
    Choose(Window->Decrypt);
    // The hook stays in force until it is replaced, so it is taken out as soon as the one command
    // meant to fail is over.
    platform::SetReadHook(nullptr);

    EXPECT_EQ(MessageTexts(), Strings(2, "QORB encountered an error during decryption"));
    EXPECT_TRUE(Exists("short.wyb"));
    EXPECT_TRUE(Exists("read.wyb"));
    EXPECT_FALSE(Exists("short"));
    EXPECT_FALSE(Exists("read"));
    EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(CryptCommandTest, SourceThatCannotBeDeletedIsReportedAfterTheSuccessLines) {
    WriteFile(PathOf("gone.txt"), "moved away while it was read");
    // The name is set before the command starts. The source is already open when the first read
    // removes it, so encryption runs to its end and only the later deletion finds no file.
    removedDuringRead = PathOf("gone.txt");
    platform::SetReadHook(RemovingRead);
    AnswerDialog(KnownPassword, PathOf("gone.txt"), true);
    Choose(Window->Encrypt);

    EXPECT_EQ(MessageTexts(), Strings{"Cannot delete " + PathOf("gone.txt")});
    const std::string line = PathOf("gone.txt") + " correctly encrypted with the AES";
    // A failed deletion does not undo the encryption: the pane line, the log line and the
    // container stay, and the box comes on top of them.
    EXPECT_EQ(PaneLines().back(), line);
    EXPECT_EQ(NewLogLines(), Strings{"ENCRYPT - " + line});
    EXPECT_TRUE(Exists("gone.txt.wyb"));
}

TEST_F(CryptCommandTest, PasswordAndKeyLeaveNoTraceBehind) {
    const std::string password = "do not keep me";
    WriteFile(PathOf("a.txt"), "x");
    AnswerDialog(password, PathOf("a.txt"));
    Choose(Window->Encrypt);
    // The second run ends in a mismatch, so the checks below follow both a successful command and
    // a refused one.
    AnswerDialog(Entry{password, password + "!", PathOf("a.txt")});
    Choose(Window->Encrypt);

    // Shown nowhere, logged nowhere, and not left in the dialog or the shared digest text
    // (which may hold the IV generator's seed digest instead).
    const std::string digestLeft = Sha1Engine.Digest;
    // This call writes the password's digest into the same shared text, so what the commands left
    // there had to be copied first.
    ASSERT_EQ(DigestText(&Sha1Engine, password.c_str()), 1);
    const std::string keyText(Sha1Engine.Digest, 32);
    EXPECT_EQ(digestLeft.find(keyText), std::string::npos);
    for (QLineEdit* edit :
         {Child<QLineEdit>(*Dialog, "Password"), Child<QLineEdit>(*Dialog, "Confirm")}) {
        EXPECT_TRUE(edit->text().isEmpty());
        // An empty field is not enough: undo could bring the password back.
        EXPECT_FALSE(edit->isUndoAvailable());
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    }
    std::string everything = Window->RichEdit->toPlainText().toStdString() + Window->Log->Text();
    for (const std::string& text : MessageTexts())
        everything += text;
    EXPECT_EQ(everything.find(password), std::string::npos);
    EXPECT_EQ(everything.find("A9993E"), std::string::npos);
}

TEST_F(CryptCommandTest, EnterInTheDialogClicksOk) {
    WriteFile(PathOf("a.txt"), "x");
    // The form is filled in by hand because no button may be clicked here; Return pressed in the
    // file field has to do the work of OK.
    Script.AnswerForm([this](platform::TForm& form) {
        platform::TypeInto(form, "Password", "pw");
        platform::TypeInto(form, "Confirm", "pw");
        platform::TypeInto(form, "Edit", PathOf("a.txt"));
        Child<QLineEdit>(*Dialog, "Edit")->setFocus();
        QTest::keyClick(Child<QLineEdit>(*Dialog, "Edit"), Qt::Key_Return);
    });
    Choose(Window->Encrypt);
    EXPECT_TRUE(Exists("a.txt.wyb"));
    EXPECT_EQ(NewLogLines().size(), 1u);
}
