// The editor's side of a script: its command line, and opening and saving scripts in
// both formats with real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ScriptCipher.h"
#include "host/editor/EditorCommandLine.h"
#include "host/editor/ScriptDocument.h"

namespace {

const std::string KEY = "0123456789abcdef-rest-of-key";

// Each test gets its own new folder under /tmp, which mkdtemp creates from the pattern. The
// destructor removes it and everything left in it, so a file a test forgets cannot reach the next
// test.
class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/editor-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteAll(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The key's value starts with "-k" and holds quotes, yet it is still taken as the value after its
// flag. The last argument, which contains a space, becomes the script.
TEST(EditorCommandLine, TakesThePairsAndTheScriptLast) {
    const char* argv[] = {"Quillpad.exe", "-n", "Strategy", "-d", "C:\\App\\strategy",
                          "-c", "/u/strategy", "-s", "/app/template/strategy.lua",
                          "-k", "-k \"quoted\" key", "/u/strategy/Alpha beta.elua"};
    EditorCommandLine line;
    std::string error;
    // The count of 12 matches the twelve entries of argv.
    ASSERT_TRUE(ParseEditorCommandLine(12, argv, line, error)) << error;
    EXPECT_EQ(line.word, "Strategy");
    EXPECT_EQ(line.systemFolder, "C:\\App\\strategy");
    EXPECT_EQ(line.userFolder, "/u/strategy");
    EXPECT_EQ(line.templatePath, "/app/template/strategy.lua");
    EXPECT_EQ(line.keyText, "-k \"quoted\" key");
    EXPECT_EQ(line.script, "/u/strategy/Alpha beta.elua");
}

// The lines have no arguments, have an unknown "-x", or have "-k" take the last argument as its
// key and leave no script. Each must fail with some message, and no message may quote the key
// text.
TEST(EditorCommandLine, RefusesBrokenLinesWithoutRepeatingValues) {
    const std::vector<std::vector<const char*>> broken = {
        {"Quillpad.exe"},
        {"Quillpad.exe", "-k", "secret-key-text", "-x", "secret-key-text", "a.elua"},
        {"Quillpad.exe", "-k", "a.elua"},
    };
    for (const auto& argv : broken) {
        EditorCommandLine line;
        std::string error;
        EXPECT_FALSE(ParseEditorCommandLine(static_cast<int>(argv.size()), argv.data(), line,
                                            error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    }
}

TEST(ScriptDocument, SavesEachFormatAndOpensItAgainUnchanged) {
    Folder folder;
    const std::string text = "function Initialize(s)\n  return true\nend\n";
    // "a.ELUA" is saved as plain text, so the enciphered case depends on the exact lowercase
    // ".elua" name.
    for (const std::string name : {"a.elua", "a.lua", "a.ELUA"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.path + "/" + name;
        std::string error, opened;
        ASSERT_TRUE(script_document::Save(path, KEY, text, error)) << error;
        const bool enciphered = name == "a.elua";
        EXPECT_EQ(ReadAll(path), enciphered ? script_cipher::Encipher(text, KEY) : text);

        // Saved again as opened: the script neither grows nor changes.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(script_document::Load(path, KEY, opened, error)) << error;
            EXPECT_EQ(opened, text);
            ASSERT_TRUE(script_document::Save(path, KEY, opened, error)) << error;
        }
        // After the first save and two more saves of what was opened, the file keeps one size.
        // That size is 48 bytes enciphered, or the text's own 41 bytes for plain files.
        EXPECT_EQ(ReadAll(path).size(), enciphered ? 48u : text.size());
    }
}

// A 15-character key is refused for both opening and saving. The error must not contain the key,
// and the enciphered file keeps its bytes.
TEST(ScriptDocument, AShortKeyOpensAndSavesNothing) {
    Folder folder;
    const std::string path = folder.path + "/a.elua";
    WriteAll(path, script_cipher::Encipher("x = 1", KEY));
    const std::string before = ReadAll(path);
    std::string error, opened;
    EXPECT_FALSE(script_document::Load(path, "0123456789abcde", opened, error));
    EXPECT_FALSE(script_document::Save(path, "0123456789abcde", "x = 2", error));
    EXPECT_EQ(error.find("0123456789abcde"), std::string::npos);
    EXPECT_EQ(ReadAll(path), before);
}

TEST(ScriptDocument, SavingKeepsPermissionsAndAFailedSaveLeavesNothing) {
    Folder folder;
    const std::string path = folder.path + "/a.lua";
    WriteAll(path, "x = 1");
    // A mode other than the default is set before the save, so the check afterwards shows the save
    // kept it. The mask 07777 also compares the setuid, setgid and sticky bits.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(script_document::Save(path, KEY, "x = 2", error)) << error;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Saving into a subfolder that does not exist fails, and the message names the path it could
    // not write.
    EXPECT_FALSE(script_document::Save(folder.path + "/gone/b.lua", KEY, "x", error));
    EXPECT_NE(error.find("gone/b.lua"), std::string::npos);
    // Only the saved script is in the folder: no temporary file stayed behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.lua"});
}

}  // namespace
