// What the terminal keeps in the user's folder: the panels' layout and settings between
// runs, the user-data folder itself with the sample scripts, and the checks of the
// option values that name files or numbers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "LayoutTexts.h"
#include "TempDir.h"
#include "ThreadCpuTime.h"
#include "host/terminal/PanelStore.h"
#include "host/terminal/TerminalOptions.h"
#include "host/terminal/UserDataFolder.h"
#include "host/terminal/XmlTree.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) { return TempDir::Read(path); }
void WriteAll(const std::string& path, const std::string& content) {
    TempDir::Write(path, content);
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Shown(const Ptree& tree) {
    std::ostringstream shown;
    boost::property_tree::write_info(shown, tree);
    return shown.str();
}

class TerminalFilesTest : public ::testing::Test {
protected:
    TempDir temp;
    const std::string folder = temp.path;
};

TEST_F(TerminalFilesTest, AMissingStoreGivesNoPanelsAndNoMessage) {
    PanelStore store(folder + "/layout.xml");
    std::string message = "before";
    store.Load(message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(store.Find("Strategy"), nullptr);
    EXPECT_TRUE(Names(folder).empty()) << "reading makes no file";
}

TEST_F(TerminalFilesTest, WhatIsKeptComesBackExactly) {
    StoredPanel panel;
    panel.settings.put("setting.general.<xmlattr>.title", "  Desk <A> & \"B\"  ");
    panel.settings.put("setting.general.<xmlattr>.list_on_right", true);
    panel.settings.put("sash", 333);
    panel.settings.add_child("events.columns.column", Ptree()).put("<xmlattr>.id", 2);
    panel.layout.put("application.layout.default.strategies.<xmlattr>.size-x", 640);
    {
        PanelStore store(folder + "/layout.xml");
        store.Keep("Strategy", panel);
        std::string error;
        ASSERT_TRUE(store.Save(error)) << error;
    }
    EXPECT_EQ(Names(folder), std::vector<std::string>{"layout.xml"}) << "no file left behind";

    PanelStore again(folder + "/layout.xml");
    std::string message;
    again.Load(message);
    EXPECT_EQ(message, "");
    const StoredPanel* back = again.Find("Strategy");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->settings, panel.settings);
    EXPECT_EQ(back->layout, panel.layout);
    EXPECT_EQ(again.Find("Order Entry"), nullptr);
}

// A store that holds comments, values that the file gives as entities and character
// references, and text in other scripts than Latin is read back as it was kept.
TEST_F(TerminalFilesTest, CommentsEntitiesAndEveryScriptComeBackExactly) {
    const std::string awkward = "<Desk> & \"A\" 'B' ]]> --> \xE2\x82\xAC";
    const std::string otherScripts =
        "caf\xC3\xA9 \xD0\xA1\xD1\x82\xD1\x80\xD0\xB0\xD1\x82\xD0\xB5\xD0\xB3\xD0\xB8\xD1\x8F "
        "\xE6\x88\xA6\xE7\x95\xA5 \xF0\x9F\x93\x88";
    StoredPanel panel;
    panel.settings.put("setting.general.<xmlattr>.title", awkward);
    panel.settings.add("setting.<xmlcomment>", " kept by hand: <sash> & " + otherScripts + " ");
    panel.settings.put("setting.note", otherScripts);
    panel.settings.put("setting.blank.<xmlattr>.title", "   ");
    panel.settings.put("setting.blank", "  ");
    panel.settings.put("setting.lines", "tab\tline\nend");
    panel.layout.add("<xmlcomment>", "layout");
    panel.layout.put("application.<xmlattr>.name", otherScripts);
    panel.layout.put("application.text", awkward);
    {
        PanelStore store(folder + "/layout.xml");
        store.Keep("Strategy", panel);
        store.Keep(otherScripts, panel);
        std::string error;
        ASSERT_TRUE(store.Save(error)) << error;
    }
    // Each of them is in the file in its own form.
    const std::string file = ReadAll(folder + "/layout.xml");
    for (const char* form :
         {"<!-- kept by hand: <sash> & ", "&lt;Desk&gt; &amp; &quot;A&quot; &apos;B&apos;",
          "&#32;  ", "\xE6\x88\xA6\xE7\x95\xA5", "tab\tline\nend"})
        EXPECT_NE(file.find(form), std::string::npos) << form << " not in\n" << file;

    PanelStore again(folder + "/layout.xml");
    std::string message;
    again.Load(message);
    EXPECT_EQ(message, "");
    for (const std::string& widget : {std::string("Strategy"), otherScripts}) {
        SCOPED_TRACE(widget);
        const StoredPanel* back = again.Find(widget);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->settings == panel.settings) << Shown(back->settings);
        EXPECT_TRUE(back->layout == panel.layout) << Shown(back->layout);
    }
}

// A title or column name that a person typed or pasted comes back from the file the
// terminal wrote exactly, with line breaks, tabs and carriage returns; a character that
// XML cannot hold at all comes back as U+FFFD, and costs the panel nothing else.
TEST_F(TerminalFilesTest, EveryValueSavedReadsBackFromTheFileTheTerminalWrote) {
    const std::string lost = "\xEF\xBF\xBD";  // U+FFFD
    const std::string otherScripts = "caf\xC3\xA9 \xD0\xA1\xD1\x82 \xE6\x88\xA6 \xF0\x9F\x93\x88";
    struct Case {
        std::string value;
        std::string back;         // in an attribute and in text
        std::string commentBack;  // in a comment
    };
    const std::vector<Case> cases = {
        {"a\ttab", "a\ttab", "a\ttab"},
        {"a\nline feed", "a\nline feed", "a\nline feed"},
        {"a\rcarriage return", "a\rcarriage return", "a\ncarriage return"},
        {"a\r\nline end\r\n", "a\r\nline end\r\n", "a\nline end\n"},
        {"\t\n\r", "\t\n\r", "\t\n\n"},
        {std::string("nul\0bell\x07unit\x1F", 14), "nul" + lost + "bell" + lost + "unit" + lost,
         "nul" + lost + "bell" + lost + "unit" + lost},
        {"caf\xE9!", "caf" + lost + "!", "caf" + lost + "!"},
        {"cut \xE2\x82", "cut " + lost, "cut " + lost},
        {"\xC0\xAF overlong, \xED\xA0\x80 surrogate, \xF4\x90\x80\x80 past the last",
         lost + lost + " overlong, " + lost + lost + lost + " surrogate, " + lost + lost + lost +
             lost + " past the last",
         lost + lost + " overlong, " + lost + lost + lost + " surrogate, " + lost + lost + lost +
             lost + " past the last"},
        {"not \xEF\xBF\xBE or \xEF\xBF\xBF", "not " + lost + " or " + lost,
         "not " + lost + " or " + lost},
        {"a--b---", "a--b---", "a- -b- - - "},
        {"-", "-", "- "},
        {"<&>\"' ]]> -->", "<&>\"' ]]> -->", "<&>\"' ]]> - ->"},
        {otherScripts, otherScripts, otherScripts},
        {"   ", "   ", "   "},
    };
    // The value where the panel keeps free text (its title and its columns' names), and in
    // the data and comments that a tree may hold besides.
    const auto panelWith = [](const std::string& value, const std::string& comment) {
        StoredPanel panel;
        panel.settings.put("setting.general.<xmlattr>.title", value);
        panel.settings.put("setting.general.<xmlattr>.list_on_right", true);
        Ptree& column = panel.settings.add_child("strategies.columns.column", Ptree());
        column.put("<xmlattr>.id", 3);
        column.put("<xmlattr>.name", value);
        panel.settings.put("setting.note", value);
        panel.settings.put("sash", 333);
        panel.layout.add("<xmlcomment>", comment);
        panel.layout.put("application.text", value);
        panel.layout.add("application.<xmlcomment>", comment);
        return panel;
    };
    const std::string path = folder + "/layout.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        {
            PanelStore store(path);
            store.Keep("Strategy", panelWith(c.value, c.value));
            std::string error;
            ASSERT_TRUE(store.Save(error)) << error;
        }
        PanelStore again(path);
        std::string message;
        again.Load(message);
        EXPECT_EQ(message, "");
        EXPECT_EQ(Names(folder), std::vector<std::string>{"layout.xml"}) << "nothing set aside";
        const StoredPanel expected = panelWith(c.back, c.commentBack);
        const StoredPanel* back = again.Find("Strategy");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->settings == expected.settings) << Shown(back->settings);
        EXPECT_TRUE(back->layout == expected.layout) << Shown(back->layout);
        fs::remove(path);
    }
}

// A tree with a name that XML cannot hold is not written: the save says why, and the
// file from before stays as it was rather than being replaced by one no start can read.
TEST_F(TerminalFilesTest, ATreeXmlCannotHoldIsNotSaved) {
    const std::string path = folder + "/layout.xml";
    {
        PanelStore store(path);
        store.Keep("Strategy", StoredPanel());
        std::string error;
        ASSERT_TRUE(store.Save(error)) << error;
    }
    const std::string before = ReadAll(path);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"two words", "\"two words\" cannot be an XML name"},
        {"1st", "\"1st\" cannot be an XML name"},
        {"<xmlattr>.a b", "\"a b\" cannot be an XML name"},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\" cannot be an XML name"},
    };
    for (const auto& [key, reason] : cases) {
        SCOPED_TRACE(key);
        StoredPanel panel;
        panel.settings.put(key, "x");
        PanelStore store(path);
        store.Keep("Strategy", panel);
        std::string error;
        EXPECT_FALSE(store.Save(error));
        EXPECT_EQ(error, reason);
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_EQ(Names(folder), std::vector<std::string>{"layout.xml"});
    }
    StoredPanel twice;
    twice.settings.add("a.<xmlattr>.id", 1);
    twice.settings.get_child("a.<xmlattr>").add("id", 2);
    PanelStore store(path);
    store.Keep("Strategy", twice);
    std::string error;
    EXPECT_FALSE(store.Save(error));
    EXPECT_EQ(error, "the attribute \"id\" is given twice in <a>");
    EXPECT_EQ(ReadAll(path), before);
}

// An unreadable store is moved aside under a name of its own, whatever was set aside
// before, and the next save writes a new store without touching either.
TEST_F(TerminalFilesTest, AnUnreadableStoreIsKeptAsideNeverOverwritten) {
    const std::string path = folder + "/layout.xml";
    const std::vector<std::string> broken = {
        "<panels><panel widget=\"Strategy\"><settings>",  // cut short
        "",                                               // empty
        "<other>not ours</other>",                        // another file's XML
    };
    std::vector<std::string> expectedNames;
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(i);
        WriteAll(path, broken[i]);
        PanelStore store(path);
        std::string message;
        store.Load(message);
        const std::string aside =
            "layout.xml.unreadable" + (i == 0 ? std::string() : "-" + std::to_string(i + 1));
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(aside), std::string::npos) << message;
        EXPECT_EQ(store.Find("Strategy"), nullptr);
        EXPECT_EQ(ReadAll(folder + "/" + aside), broken[i]);

        StoredPanel panel;
        panel.settings.put("sash", 200);
        store.Keep("Strategy", panel);
        std::string error;
        ASSERT_TRUE(store.Save(error)) << error;
        expectedNames.push_back(aside);
    }
    for (std::size_t i = 0; i < broken.size(); ++i)
        EXPECT_EQ(ReadAll(folder + "/" + expectedNames[i]), broken[i]);
    expectedNames.push_back("layout.xml");
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(Names(folder), expectedNames);
}

std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

// What is in the store's place but is no file the terminal wrote: each is moved aside
// unread (or read no further than needed to tell), with the reason, and no panel comes
// from it.
TEST_F(TerminalFilesTest, WhatIsNoStoreOfOursIsMovedAsideWithTheReason) {
    const std::string path = folder + "/layout.xml";
    const std::string valid =
        "<panels><panel widget=\"Strategy\"><settings><sash>5</sash></settings></panel>";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
        std::function<bool(const std::string& aside)> keptAside;
    };
    const auto holds = [](const std::string& text) {
        return [text](const std::string& aside) { return ReadAll(aside) == text; };
    };
    const std::string deep = "<panels>" + Nested(25000) + "</panels>";
    const std::string huge = valid + std::string(2 << 20, ' ') + "</panels>";
    const Case cases[] = {
        {"deep", [&] { WriteAll(path, deep); }, "nest deeper than 64", holds(deep)},
        {"huge", [&] { WriteAll(path, huge); }, "larger than 1048576 bytes", holds(huge)},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", path); }, "a device",
         [](const std::string& aside) {
             return fs::is_symlink(aside) && fs::read_symlink(aside) == "/dev/zero";
         }},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "a FIFO",
         [](const std::string& aside) { return fs::is_fifo(fs::symlink_status(aside)); }},
        {"folder", [&] { fs::create_directory(path); }, "a folder",
         [](const std::string& aside) { return fs::is_directory(aside); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        PanelStore store(path);
        std::string message;
        store.Load(message);
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("kept as " + path + ".unreadable"), std::string::npos) << message;
        EXPECT_EQ(store.Find("Strategy"), nullptr);
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        EXPECT_TRUE(c.keptAside(path + ".unreadable"));
        fs::remove_all(path + ".unreadable");
    }

    // As deep as the limit and as large as the bound are still read.
    std::string nested = valid;
    for (int depth = 2; depth <= 64; ++depth)
        nested += "<x>";
    for (int depth = 2; depth <= 64; ++depth)
        nested += "</x>";
    nested += "</panels>";
    nested += std::string((1 << 20) - nested.size(), ' ');
    WriteAll(path, nested);
    PanelStore store(path);
    std::string message;
    store.Load(message);
    EXPECT_EQ(message, "");
    ASSERT_NE(store.Find("Strategy"), nullptr);
    EXPECT_EQ(store.Find("Strategy")->settings.get<int>("sash"), 5);
}

// Each construct that could hide how deeply the elements nest, around nesting that
// is real to the reader, as deep as the bound allows and beyond it: beyond it, the store
// is refused and moved aside with the reason, whatever is around the nesting. A construct
// that is no well-formed XML refuses the store at any depth, for what it is.
TEST_F(TerminalFilesTest, NestingBeyondTheBoundIsRefusedWhateverConstructHidesIt) {
    const std::string path = folder + "/layout.xml";
    const std::string panel =
        "<panel widget=\"Strategy\"><settings><sash>5</sash></settings></panel>";
    struct Construct {
        const char* name;
        const char* before;   // ahead of the root element
        const char* open;     // in the root element, ahead of the nesting
        const char* close;    // after the nesting
        const char* refusal;  // why the store is refused at any depth; null: read to 64
    };
    const char* const notWellFormed = "not well-formed";
    const Construct constructs[] = {
        {"unknown declaration", "", "<!x [ >", "]>", notWellFormed},
        {"unknown declaration closing its bracket", "", "<!x [ >", "<!y ] >", notWellFormed},
        {"document type without a blank", "", "<!DOCTYPEx [ >", "]>", notWellFormed},
        {"document type without a name", "", "<!DOCTYPE[ >", "]>", notWellFormed},
        {"document type with an internal subset",
         "<!DOCTYPE panels [ <!ELEMENT panels ANY> <!-- [ <a> --> <?x [ <a> ?> ]>", "", "",
         nullptr},
        {"document type declaring attributes",
         "<!DOCTYPE panels [ <!ELEMENT panels ANY> <!ATTLIST panel widget CDATA #IMPLIED> ]>",
         "", "", "declares attributes"},
        {"document type after a line break", "<!DOCTYPE\npanels [ <!ELEMENT x ANY> ]>", "", "",
         nullptr},
        {"document type with brackets in its subset", "<!DOCTYPE\npanels [ [ ] ]>", "", "",
         "syntax error"},
        {"document type inside the root", "", "<!DOCTYPE x [ <!x [ > ] ] >", "", notWellFormed},
        {"comment", "<!-- [ <!x [ -->", "<!-- <a> [ -->", "<!-- ]> </a> -->", nullptr},
        {"CDATA section", "", "<![CDATA[ <!x [ <a> ]]>", "<![CDATA[ ]> </a> ]]>", nullptr},
        {"processing instruction", "<?xml version=\"1.0\"?>", "<?x [ <a> ?>", "<?x ]> </a> ?>",
         nullptr},
    };
    for (const Construct& c : constructs) {
        for (const int levels : {64, 65, 25000}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(levels) + " levels");
            // The root element is the first level.
            const std::string text = std::string(c.before) + "<panels>" + panel + c.open +
                                     Nested(levels - 1) + c.close + "</panels>";
            WriteAll(path, text);
            PanelStore store(path);
            std::string message;
            store.Load(message);
            if (levels <= 64 && !c.refusal) {
                EXPECT_EQ(message, "");
                ASSERT_NE(store.Find("Strategy"), nullptr);
                EXPECT_EQ(store.Find("Strategy")->settings.get<int>("sash"), 5);
                EXPECT_EQ(ReadAll(path), text);
                continue;
            }
            const char* reason = c.refusal ? c.refusal : "nest deeper than 64";
            EXPECT_NE(message.find(reason), std::string::npos) << message;
            EXPECT_NE(message.find("kept as " + path + ".unreadable"), std::string::npos)
                << message;
            EXPECT_EQ(store.Find("Strategy"), nullptr);
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(ReadAll(path + ".unreadable"), text);
            fs::remove(path + ".unreadable");
        }
    }
}

bool ReadByPropertyTree(const std::string& text, Ptree& tree) {
    std::istringstream stream(text);
    try {
        boost::property_tree::read_xml(stream, tree);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string WrittenByPropertyTree(const Ptree& tree) {
    std::ostringstream text;
    boost::property_tree::write_xml(text, tree);
    return text.str();
}

// The store reads well-formed XML as the property tree's own reader read it: the files
// the terminal wrote, and what people may have put in their place.
TEST(XmlTree, ReadsWellFormedTextAsThePropertyTreesReaderDid) {
    // What the terminal writes, with every kind of character its values may hold.
    Ptree written;
    const std::string values[] = {"plain", "  blanks at the ends  ", "   ", "", "<&>\"'",
                                  "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "&amp; as typed",
                                  "]]> -->"};
    for (const std::string& value : values) {
        Ptree& child = written.add("panels.panel.settings.value", value);
        child.put("<xmlattr>.text", value);
        written.add("panels.panel.<xmlcomment>", " a comment <b> & \xE2\x82\xAC ");
    }
    written.add("panels.panel.settings.lines", "tab\tline\nend\n");

    const std::string texts[] = {
        WrittenByPropertyTree(written),
        "<a/>",
        "<a><b/></a>",
        "<a><b></b><c><d x='1'/></c></a>",
        "\xEF\xBB\xBF<a>after a byte order mark</a>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>\n  <b>x</b>\n</a>\n",
        "<?xml version=\"1.0\"?><a><!-- <b><c><d> --></a>",
        "<a>text<!-- c -->more<![CDATA[<b>&amp;]]>end</a>",
        "<a><![CDATA[<b><c>]]></a>",
        "<!DOCTYPE a [<!ELEMENT a ANY>]><a></a>",
        "<!DOCTYPE\ta><a/>",
        "<?pi [ > ?><a/>",
        "<a t=\"&lt;b>&lt;c>\" u='/>' v = \"1\"\n w\t='2'><d></d></a >",
        "<a>&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x1F600;</a>",
        "<a x='&#233;&lt;'/>",
        "<!-- first --><a/><!-- last -->",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Ptree expected;
        Ptree got;
        std::string problem;
        ASSERT_TRUE(ReadByPropertyTree(text, expected));
        ASSERT_TRUE(ReadXmlTree(text, 1000, got, problem)) << problem;
        EXPECT_TRUE(got == expected) << Shown(got) << "\nnot\n" << Shown(expected);
    }

    // XML reads a line break or a tab in an attribute's value as a blank, and a carriage
    // return as a line feed, where the property tree's reader kept them.
    Ptree breaks;
    breaks.put("a.<xmlattr>.t", "tab\tline\nreturn\r\nend");
    breaks.put("a.b", "return\r\nend");
    Ptree tree;
    std::string problem;
    ASSERT_TRUE(ReadXmlTree(WrittenByPropertyTree(breaks), 1000, tree, problem)) << problem;
    EXPECT_EQ(tree.get<std::string>("a.<xmlattr>.t"), "tab line return end");
    EXPECT_EQ(tree.get<std::string>("a.b"), "return\nend");
}

struct RefusedText {
    std::string text;
    const char* problem;  // with its line
};

void ExpectRefused(const std::vector<RefusedText>& cases) {
    for (const RefusedText& c : cases) {
        SCOPED_TRACE(c.text);
        Ptree tree;
        std::string problem;
        EXPECT_FALSE(ReadXmlTree(c.text, 1000, tree, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

// What is not well-formed XML is refused, with where and why: what the property tree's
// reader read of it was a guess. So is what the property tree writes of a value that
// XML cannot hold, a byte that is no UTF-8 or a control character.
TEST(XmlTree, RefusesWhatIsNotWellFormed) {
    Ptree latin1;
    latin1.put("a.<xmlattr>.title", "caf\xE9");
    Ptree control;
    control.put("a", "\x01\x1f control");
    ExpectRefused({
        // Read by the property tree's reader.
        {"", "line 1: no element found"},
        {"  \n ", "line 2: no element found"},
        {WrittenByPropertyTree(latin1), "line 2: not well-formed (invalid token)"},
        {WrittenByPropertyTree(control), "line 2: not well-formed (invalid token)"},
        {"<!DOCTYPE a [ [ ] ]><a/>", "line 1: syntax error"},
        {"<a><!x [ ><b/>]></a>", "line 1: not well-formed (invalid token)"},
        {"<a><!DOCTYPEx [ ><b/>]></a>", "line 1: not well-formed (invalid token)"},
        {"<a><!-></a>", "line 1: not well-formed (invalid token)"},
        {"<a><![CDAT[x]></a>", "line 1: not well-formed (invalid token)"},
        {"<a><?" "?></a>", "line 1: not well-formed (invalid token)"},
        {"<a t=\"<b><c>\"/>", "line 1: not well-formed (invalid token)"},
        {"<a b=\"1\" b=\"2\"/>", "line 1: duplicate attribute"},
        {"<a>&#;</a>", "line 1: not well-formed (invalid token)"},
        {"<a>&foo;</a>", "line 1: undefined entity"},
        {"<a>& &am;</a>", "line 1: not well-formed (invalid token)"},
        {"<a>&#1a;</a>", "line 1: not well-formed (invalid token)"},
        {"<a/><b/>", "line 1: junk after document element"},
        {"<![CDATA[ahead]]><a/>", "line 1: syntax error"},
        {"<a></b>", "line 1: mismatched tag"},
        {std::string("<a>x</a>\0after a NUL", 20), "line 1: not well-formed (invalid token)"},
        // Read by neither.
        {"plain text", "line 1: syntax error"},
        {"<a><b><c>", "line 1: no element found"},
        {"<a>&#x110000;</a>", "line 1: reference to invalid character number"},
        {"<a>&#65</a>", "line 1: not well-formed (invalid token)"},
        {"<a", "line 1: unclosed token"},
        {"<a b>", "line 1: not well-formed (invalid token)"},
        {"<a b=c/>", "line 1: not well-formed (invalid token)"},
        {"<a b='c/>", "line 1: unclosed token"},
        {"<>", "line 1: not well-formed (invalid token)"},
        {"< a/>", "line 1: not well-formed (invalid token)"},
        {"<a><!--></a>", "line 1: unclosed token"},
        {"<a><?></a>", "line 1: not well-formed (invalid token)"},
        {"<!DOCTYPE a [ ><a/>", "line 1: syntax error"},
        {"</a>", "line 1: not well-formed (invalid token)"},
        {"<a/>text", "line 1: junk after document element"},
        {std::string("<a>x\0</a>", 9), "line 1: not well-formed (invalid token)"},
    });
}

// A document type adds nothing to what is read and reads nothing from elsewhere: what
// would make it do so is refused, before any of it is expanded or fetched.
TEST(XmlTree, RefusesWhatTheDocumentTypeWouldAddOrFetch) {
    ExpectRefused({
        {"<!DOCTYPE a [<!ENTITY e \"more\">]><a>&e;</a>", "line 1: it declares an entity"},
        {"<!DOCTYPE a [<!ENTITY l0 \"ha\"><!ENTITY l1 \"&l0;&l0;&l0;&l0;&l0;&l0;&l0;\">\n"
         "<!ENTITY l2 \"&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;\">]><a>&l2;</a>",
         "line 1: it declares an entity"},
        {"<!DOCTYPE a [\n<!ENTITY e SYSTEM \"/etc/hostname\">]><a>&e;</a>",
         "line 2: it declares an entity"},
        {"<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/d.dtd\"> %p;]><a/>",
         "line 1: it declares an entity"},
        {"<!DOCTYPE a [<!ENTITY i SYSTEM \"x.png\" NDATA png>]><a/>",
         "line 1: it declares an entity"},
        {"<!DOCTYPE a [<!ATTLIST a b CDATA \"added\">]><a/>", "line 1: it declares attributes"},
        {"<!DOCTYPE a SYSTEM \"/etc/hostname\"><a>&e;</a>",
         "line 1: it refers to an entity that it does not declare"},
        {"<!DOCTYPE a [<!ELEMENT a ANY> %p;]><a>&e;</a>",
         "line 1: it refers to an entity that it does not declare"},
    });
    // An external document type is never read: the text reads as it would without it.
    Ptree tree;
    std::string problem;
    ASSERT_TRUE(ReadXmlTree("<!DOCTYPE a SYSTEM \"/dev/zero\"><a>x</a>", 1000, tree, problem))
        << problem;
    EXPECT_EQ(tree.get<std::string>("a"), "x");
}

// The bound holds in the reading: as deep as it allows is read, a level more is refused
// with the reason and the line, however the levels are spread over the text.
TEST(XmlTree, RefusesElementsNestedBeyondTheBound) {
    const struct {
        std::string text;
        std::size_t depth;
    } cases[] = {
        {"<a/>", 1},
        {"<a><b/></a>", 2},
        {"<a><b></b><c><d x='1'/></c></a>", 3},
        {"<?xml version=\"1.0\"?><a><!-- <b><c><d> --></a>", 1},
        {"<a><![CDATA[<b><c>]]></a>", 1},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]><a></a>", 1},
        {"<a t=\"&lt;b>&lt;c>\" u='/>'><d></d></a>", 2},
        {"<a><!-- [ --><?x [ ?><b><c/></b><![CDATA[ ]> ]]></a>", 3},
        {"<!DOCTYPE a [ <!-- <b> --> <?x <b> ?> ]><a>\n<b><c/></b></a>", 3},
        {"<a><b/><b><c/></b></a>", 3},
        {Nested(64), 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Ptree tree;
        std::string problem;
        EXPECT_TRUE(ReadXmlTree(c.text, c.depth, tree, problem)) << problem;
        EXPECT_FALSE(ReadXmlTree(c.text, c.depth - 1, tree, problem));
        EXPECT_NE(problem.find("nest deeper than " + std::to_string(c.depth - 1) + " levels"),
                  std::string::npos)
            << problem;
    }
    Ptree tree;
    std::string problem;
    EXPECT_FALSE(
        ReadXmlTree("<r>\n<!-- [ -->\n" + Nested(25000) + "<!-- ] --></r>", 64, tree, problem));
    EXPECT_EQ(problem, "line 3: its elements nest deeper than 64 levels");
}

// Four times the text takes about four times as long to read, whatever construct it is
// made of, never the sixteen times of a reader that looks ahead through the rest of the
// text at each one. Each size is read a few times in a row and the fastest reading of
// each is compared: the first reading of a size takes fresh memory from the system,
// which a virtual machine may charge many times over, and a reading that a slow spell of
// the machine drew out is never the fastest. Under AddressSanitizer every reading takes
// fresh memory for its copy of the text and its largest blocks, at a cost that swamps
// the reading's own: the bound is held in the other builds.
TEST(XmlTree, ReadsEachConstructInTimeLinearInTheTextsSize) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the cost of fresh memory under AddressSanitizer swamps the reading";
#endif
    constexpr std::size_t SMALL = 256 << 10;
    constexpr std::size_t LARGE = 1 << 20;
    constexpr int TRIES = 5;
    // Linear growth gives four, to which the tree's index of an element's children and
    // the caches add up to half as much again; looking ahead gives sixteen.
    constexpr double MOST_RATIO = 10;
    for (const LayoutConstruct& construct : LAYOUT_CONSTRUCTS) {
        SCOPED_TRACE(construct.name);
        const auto fastest = [&construct](std::size_t bytes) {
            const std::string text = LayoutText(construct, bytes);
            double best = 1e9;
            for (int i = 0; i < TRIES; ++i) {
                Ptree tree;
                std::string problem;
                const double start = ThreadCpuSeconds();
                const bool read = ReadXmlTree(text, 64, tree, problem);
                best = std::min(best, ThreadCpuSeconds() - start);
                EXPECT_EQ(read, construct.read) << problem;
            }
            return best;
        };
        const double small = fastest(SMALL);
        const double large = fastest(LARGE);
        EXPECT_LT(large, MOST_RATIO * small)
            << "256 KiB in " << small << " s, 1 MiB in " << large << " s";
    }
}

// A run killed while saving leaves its unfinished file beside the store, under a name
// that says so: the next start removes such files, and only those.
TEST_F(TerminalFilesTest, UnfinishedSavesOfEarlierRunsAreRemoved) {
    const std::string path = folder + "/layout.xml";
    WriteAll(path, "<panels/>");
    WriteAll(path + ".unfinished-save-aB3xY9", "<panels><pan");
    WriteAll(path + ".unfinished-save-Qq0000", "");
    const std::vector<std::string> others = {
        "layout.xml.unreadable", "layout.xml.unfinished-save-abc",
        "layout.xml.unfinished-save-abcdefg", "layout.xml.unfinished-save-ab-cde",
        "layout.xml.unfinished-save-aB3xY9.bak", "other.xml.unfinished-save-aB3xY9",
        "layout.xmlXunfinished-save-aB3xY9", "layout.xml.aB3xY9"};
    for (const std::string& name : others)
        WriteAll(folder + "/" + name, name);
    fs::create_directory(path + ".unfinished-save-Dir123");
    fs::create_symlink(path, path + ".unfinished-save-Lnk123");
    // A save running now holds its new file locked.
    WriteAll(path + ".unfinished-save-Run123", "being written");
    const int running = open((path + ".unfinished-save-Run123").c_str(), O_RDONLY);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    PanelStore store(path);
    std::string message;
    store.RemoveLeftBehind(message);
    EXPECT_NE(message.find("layout.xml.unfinished-save-Qq0000 layout.xml.unfinished-save-aB3xY9"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("Run123"), std::string::npos) << message;
    std::vector<std::string> expected = others;
    expected.insert(expected.end(),
                    {"layout.xml", "layout.xml.unfinished-save-Dir123",
                     "layout.xml.unfinished-save-Lnk123", "layout.xml.unfinished-save-Run123"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder), expected);
    EXPECT_EQ(ReadAll(path), "<panels/>");

    // Once that run has ended, its file is one left behind too.
    close(running);
    store.RemoveLeftBehind(message);
    EXPECT_NE(message.find("layout.xml.unfinished-save-Run123"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(path + ".unfinished-save-Run123"));
    store.RemoveLeftBehind(message);
    EXPECT_EQ(message, "") << "nothing more to remove";
}

// The copies a person keeps beside the store, whatever they are called, are theirs: a
// start takes none of them for a save that a killed run left.
TEST_F(TerminalFilesTest, TheUsersCopiesOfTheStoreSurviveAStart) {
    const std::string path = folder + "/layout.xml";
    WriteAll(path, "<panels/>");
    const std::vector<std::string> copies = {
        "layout.xml.backup", "layout.xml.orig01", "layout.xml.2024q1", "layout.xml.aB3xY9",
        "layout.xml.XXXXXX", "layout.xml.old", "layout.xml~", "layout.xml.bak.xml"};
    for (const std::string& name : copies)
        WriteAll(folder + "/" + name, "<panels>" + name + "</panels>");
    PanelStore store(path);
    std::string message;
    store.RemoveLeftBehind(message);
    EXPECT_EQ(message, "");
    for (const std::string& name : copies)
        EXPECT_EQ(ReadAll(folder + "/" + name), "<panels>" + name + "</panels>") << name;
}

// Runs `work` in a child process that this one traces, stopped as it enters and as it
// leaves each system call; at each stop, with the child held there, `atStop` runs here
// and may end the child by returning false. The child's exit status, or -1 when it was
// ended; `failure` tells when the child could not be traced.
int RunTraced(const std::function<bool()>& work, const std::function<bool()>& atStop,
              std::string& failure) {
    constexpr int NOT_TRACED = 99;
    const pid_t child = fork();
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(NOT_TRACED);
        raise(SIGSTOP);
        // Straight out, without the exit handlers of the process it was copied from.
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        failure = "the child could not be traced (ptrace refused)";
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    long pass = 0;  // a signal that reached the child goes on to it
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, pass);
        waitpid(child, &status, 0);
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            return -1;
        pass = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);
        } else if (!atStop()) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
    }
}

bool SaveSash(const std::string& path, int sash) {
    PanelStore store(path);
    StoredPanel panel;
    panel.settings.put("sash", sash);
    store.Keep("Strategy", panel);
    std::string error;
    if (store.Save(error))
        return true;
    std::fprintf(stderr, "the save failed: %s\n", error.c_str());
    return false;
}

int SashKept(const std::string& path) {
    PanelStore store(path);
    std::string message;
    store.Load(message);
    const StoredPanel* panel = store.Find("Strategy");
    return panel ? panel->settings.get<int>("sash", -1) : -1;
}

// Another terminal starts on the same folder while this one saves: its clean-up runs
// at every step of the save, each time the save enters or leaves a system call, and
// never takes the save's new file for one left behind.
TEST_F(TerminalFilesTest, ASaveThatRacesAStartKeepsTheSettings) {
    const std::string path = folder + "/layout.xml";
    ASSERT_TRUE(SaveSash(path, 100));
    int steps = 0;
    std::vector<std::string> removed;
    std::string failure;
    const int status = RunTraced([&] { return SaveSash(path, 321); },
                                 [&] {
                                     ++steps;
                                     std::string message;
                                     PanelStore(path).RemoveLeftBehind(message);
                                     if (!message.empty())
                                         removed.push_back(message);
                                     return true;
                                 },
                                 failure);
    ASSERT_EQ(failure, "");
    EXPECT_GT(steps, 0) << "the save was not stepped through";
    EXPECT_EQ(status, 0) << "the save failed";
    EXPECT_EQ(removed, std::vector<std::string>{});
    EXPECT_EQ(SashKept(path), 321);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"layout.xml"});
}

// A terminal killed while its new file is written leaves the store as it was and the
// unfinished file beside it, which the next start removes.
TEST_F(TerminalFilesTest, ASaveKilledHalfwayLeavesTheStoreWholeForTheNextStart) {
    const std::string path = folder + "/layout.xml";
    ASSERT_TRUE(SaveSash(path, 100));
    std::string failure;
    const int status = RunTraced([&] { return SaveSash(path, 321); },
                                 [&] {
                                     for (const std::string& name : Names(folder))
                                         if (name.rfind("layout.xml.unfinished-save-", 0) == 0 &&
                                             fs::file_size(folder + "/" + name) > 0)
                                             return false;  // written: the run is killed
                                     return true;
                                 },
                                 failure);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(status, -1) << "the save ended before its new file was written";
    EXPECT_EQ(SashKept(path), 100);
    ASSERT_EQ(Names(folder).size(), 2u);

    std::string message;
    PanelStore(path).RemoveLeftBehind(message);
    EXPECT_NE(message.find("layout.xml.unfinished-save-"), std::string::npos) << message;
    EXPECT_EQ(Names(folder), std::vector<std::string>{"layout.xml"});
    EXPECT_EQ(SashKept(path), 100);
}

// A store that cannot even be moved aside (here a folder in its place) is never written.
TEST_F(TerminalFilesTest, AStoreThatCannotBeMovedAsideIsNotWritten) {
    const std::string path = folder + "/layout.xml";
    fs::create_directory(path);
    fs::create_directory(path + ".unreadable");
    WriteAll(path + ".unreadable/keep", "x");
    for (int i = 2; i <= 1000; ++i)
        fs::create_directory(path + ".unreadable-" + std::to_string(i));
    PanelStore store(path);
    std::string message;
    store.Load(message);
    EXPECT_NE(message.find("not written"), std::string::npos) << message;
    store.Keep("Strategy", StoredPanel());
    std::string error;
    EXPECT_FALSE(store.Save(error));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(TerminalFilesTest, TheDefaultUserDataFolderIsTheDesktopsPerUserDataFolder) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string keepData = savedData ? savedData : "";
    const std::string keepHome = savedHome ? savedHome : "";
    std::string error;

    setenv("XDG_DATA_HOME", "/data/u", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(DefaultUserDataFolder(error), "/data/u/strategy-host");
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not usable: the home's default
    EXPECT_EQ(DefaultUserDataFolder(error), "/home/u/.local/share/strategy-host");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultUserDataFolder(error), "/home/u/.local/share/strategy-host");
    unsetenv("HOME");
    EXPECT_EQ(DefaultUserDataFolder(error), "");
    EXPECT_NE(error.find("--user-data"), std::string::npos) << error;

    savedData ? setenv("XDG_DATA_HOME", keepData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

// Samples are copied once each: a sample the user changed or deleted stays so, a file of
// the same name is never replaced, and a sample new to the folder arrives.
TEST_F(TerminalFilesTest, SamplesAreCopiedOnceAndNeverOverTheUsersFiles) {
    const std::string samples = folder + "/samples";
    const std::string user = folder + "/a/b/userdata";
    fs::create_directory(samples);
    WriteAll(samples + "/One.lua", "-- one");
    WriteAll(samples + "/Two.lua", "-- two");
    WriteAll(samples + "/notes.txt", "not a script");
    std::string error;
    ASSERT_TRUE(PrepareUserData(user, samples, error)) << error;
    EXPECT_EQ(Names(user + "/strategy"), (std::vector<std::string>{"One.lua", "Two.lua"}));
    EXPECT_EQ(ReadAll(user + "/strategy/One.lua"), "-- one");
    struct stat status {};
    ASSERT_EQ(stat(user.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the user's folder is the user's alone";

    WriteAll(user + "/strategy/One.lua", "-- changed by the user");
    fs::remove(user + "/strategy/Two.lua");
    WriteAll(samples + "/Three.lua", "-- three");
    WriteAll(user + "/strategy/Three.lua", "-- the user's own Three");
    WriteAll(samples + "/Four.lua", "-- four");
    ASSERT_TRUE(PrepareUserData(user, samples, error)) << error;
    EXPECT_EQ(Names(user + "/strategy"),
              (std::vector<std::string>{"Four.lua", "One.lua", "Three.lua"}));
    EXPECT_EQ(ReadAll(user + "/strategy/One.lua"), "-- changed by the user");
    EXPECT_EQ(ReadAll(user + "/strategy/Three.lua"), "-- the user's own Three");
    EXPECT_EQ(ReadAll(user + "/strategy/Four.lua"), "-- four");

    WriteAll(folder + "/plain", "a file");
    EXPECT_FALSE(PrepareUserData(folder + "/plain/userdata", samples, error));
    EXPECT_NE(error.find(folder + "/plain"), std::string::npos) << error;
}

TEST_F(TerminalFilesTest, OptionValuesOutOfRangeAreRefused) {
    std::string error;
    EXPECT_TRUE(CheckNumber("speed", 20, 1, 100000, error));
    EXPECT_TRUE(CheckNumber("speed", 100000, 1, 100000, error));
    EXPECT_FALSE(CheckNumber("speed", 300000000, 1, 100000, error));
    EXPECT_EQ(error, "--speed 300000000 is out of range: give 1 to 100000");
    EXPECT_FALSE(CheckNumber("speed", 0, 1, 100000, error));

    WriteAll(folder + "/file", "x");
    EXPECT_TRUE(CheckOutputFile("picture", folder + "/new.png", error));
    EXPECT_TRUE(CheckOutputFile("picture", folder + "/file", error));
    EXPECT_TRUE(CheckOutputFile("picture", "relative.png", error));
    EXPECT_FALSE(CheckOutputFile("picture", folder, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(CheckOutputFile("picture", folder + "/missing/x.png", error));
    EXPECT_NE(error.find(folder + "/missing"), std::string::npos) << error;
    EXPECT_FALSE(CheckOutputFile("state", folder + "/file/x.txt", error));
    EXPECT_NE(error.find("--state"), std::string::npos) << error;
}

}  // namespace
