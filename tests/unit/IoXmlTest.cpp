/*
 * Tests XmlDocument. A plist-shaped configuration is saved to a temporary file and read back, with
 * whitespace-only text dropped or kept. Unparseable input, failed loads and failed saves must
 * raise typed exceptions and leave the document as it was. Tree edits that break the document's
 * shape must be refused. Child, NextSibling and FirstChild give nil past the ends, and using such
 * a nil raises NilObjectException.
 */
#include "framework/core/Exceptions.h"
#include "framework/io/FolderItem.h"
#include "framework/io/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using fw::FolderItem;
using fw::Ref;
using fw::XmlDocument;
using fw::XmlNode;

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "xml-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // Makes a FolderItem for a path in the folder without creating the file.
    Ref<FolderItem> File(const std::string& name) const { return Ref<FolderItem>::Make(path + "/" + name); }
    std::string path;
};

std::string ReadText(const Ref<FolderItem>& file)
{
    std::ifstream in(file->NativePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const Ref<FolderItem>& file, const std::string& text)
{
    std::ofstream(file->NativePath(), std::ios::binary) << text;
}

// The configuration document as the timer writes it: a comment, then plist > dict > key/value pairs.
void BuildConfiguration(XmlDocument& doc)
{
    // With whitespace not preserved, the saved document is indented, as the save test checks.
    doc.SetPreserveWhitespace(false);
    doc.AppendChild(doc.CreateComment("Ostrel Timer configuration file"));
    Ref<XmlNode> plist = doc.AppendChild(doc.CreateElement("plist"));
    plist->SetAttribute("version", "4.2.0.12");
    Ref<XmlNode> dict = plist->AppendChild(doc.CreateElement("dict"));
    // Each pair adds two children to dict, a key element holding the key text and then the value
    // element.
    auto pair = [&](const std::string& key, const std::string& element, const std::string& value) {
        dict->AppendChild(doc.CreateElement("key"))->AppendChild(doc.CreateTextNode(key));
        Ref<XmlNode> valueElement = dict->AppendChild(doc.CreateElement(element));
        // An empty value gives an element with no children, as for the true element.
        if (!value.empty())
            valueElement->AppendChild(doc.CreateTextNode(value));
    };
    pair("MainFrame", "string", "300 200");
    pair("LastHours", "integer", "1");
    pair("ShowSeconds", "true", "");
    // Leading and trailing spaces and the characters <, &, and " must survive escaping on save and
    // come back unchanged.
    pair("Note", "string", "  a <b> & \"c\"  ");
}

TEST(IoXmlTest, SavedDocumentReadsBackWithoutLayoutWhitespace)
{
    TempDir dir;
    Ref<FolderItem> file = dir.File("Configurations.plist");
    {
        XmlDocument doc;
        BuildConfiguration(doc);
        doc.SaveXml(file);
    }
    std::string text = ReadText(file);
    // rfind from position 0 matching at 0 means the text starts with the declaration followed by
    // the comment.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--Ostrel Timer configuration file-->\n", 0), 0u)
        << text;
    // Two tabs: key sits inside dict, inside plist.
    EXPECT_NE(text.find("\n\t\t<key>MainFrame</key>\n"), std::string::npos) << "indented for people: " << text;

    XmlDocument doc;
    doc.SetPreserveWhitespace(false);
    doc.LoadXml(file);
    // The comment and plist are the document's two children.
    ASSERT_EQ(doc.ChildCount(), 2);
    EXPECT_EQ(doc.FirstChild()->Type(), fw::XmlNodeType::Comment);
    EXPECT_EQ(doc.FirstChild()->Value(), "Ostrel Timer configuration file");
    Ref<XmlNode> plist = doc.DocumentElement();
    EXPECT_EQ(plist->Name(), "plist");
    EXPECT_EQ(plist->GetAttribute("version"), "4.2.0.12");
    ASSERT_EQ(plist->ChildCount(), 1) << "whitespace between elements is dropped";
    Ref<XmlNode> dict = plist->Child(0);
    // Four pairs of two elements each make eight children.
    ASSERT_EQ(dict->ChildCount(), 8);

    // The reader's walk: each key's text, then its next sibling's name or text.
    std::vector<std::string> pairs;
    for (fw::Integer i = 0; i < dict->ChildCount(); ++i) {
        Ref<XmlNode> key = dict->Child(i);
        if (key->Name() != "key")
            continue;
        Ref<XmlNode> value = key->NextSibling();
        pairs.push_back(key->FirstChild()->Value() + "=" + value->Name() + ":"
            + (value->ChildCount() ? value->FirstChild()->Value() : std::string("-")));
    }
    EXPECT_EQ(pairs,
        (std::vector<std::string> {
            "MainFrame=string:300 200", "LastHours=integer:1", "ShowSeconds=true:-", "Note=string:  a <b> & \"c\"  "}));
    // Child 7 is the last one, so it has no next sibling. Index 8 is one past the end and -1 is
    // negative, and both give nil rather than raising.
    EXPECT_TRUE(dict->Child(7)->NextSibling().IsNil());
    EXPECT_TRUE(dict->Child(8).IsNil());
    EXPECT_TRUE(dict->Child(-1).IsNil());
    // Child 5 is the element of ShowSeconds, which has no child, so FirstChild is nil and Value
    // raises.
    EXPECT_THROW(dict->Child(5)->FirstChild()->Value(), fw::NilObjectException) << "an empty element";
}

TEST(IoXmlTest, PreserveWhitespaceDecidesOverWhitespaceOnlyText)
{
    const std::string text = "<a>\n  <b> x </b>\n  <c/>\n</a>";
    XmlDocument dropped;
    dropped.LoadXml(text);
    // By default, whitespace-only text is dropped and only b and c remain.
    EXPECT_EQ(dropped.DocumentElement()->ChildCount(), 2);
    EXPECT_EQ(dropped.DocumentElement()->FirstChild()->Value(), " x ") << "text with content is kept whole";

    XmlDocument kept;
    kept.SetPreserveWhitespace(true);
    kept.LoadXml(text);
    // Kept, the three whitespace texts around b and c make five children.
    EXPECT_EQ(kept.DocumentElement()->ChildCount(), 5);
    // Saved as it is, so that it reads back the same.
    XmlDocument again;
    again.SetPreserveWhitespace(true);
    again.LoadXml(kept.ToString());
    EXPECT_EQ(again.DocumentElement()->ChildCount(), 5);
    EXPECT_EQ(again.DocumentElement()->FirstChild()->Value(), "\n  ");
}

TEST(IoXmlTest, UnparseableTextRaisesAndKeepsTheDocument)
{
    TempDir dir;
    XmlDocument doc;
    doc.LoadXml("<kept/>");
    // Each case should raise: empty or blank input, an unclosed or mismatched tag, no root
    // element, two roots, an unquoted attribute, a lone comment. The earlier kept document must
    // stay loaded each time.
    for (const char* bad : {"", "   ", "<plist>", "<a></b>", "just text", "<a/><b/>", "<a b=1/>", "<!-- only -->"}) {
        Ref<FolderItem> file = dir.File("bad.plist");
        WriteText(file, bad);
        EXPECT_THROW(doc.LoadXml(file), fw::XmlException) << bad;
        EXPECT_EQ(doc.DocumentElement()->Name(), "kept") << bad;
    }
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<d>";
    for (int i = 0; i < 5000; ++i)
        deep += "</d>";
    // Nesting 5000 deep is refused as XmlException.
    EXPECT_THROW(doc.LoadXml(deep), fw::XmlException);

    EXPECT_THROW(doc.LoadXml(dir.File("missing.plist")), fw::IOException);
    EXPECT_THROW(doc.LoadXml(Ref<FolderItem>()), fw::NilObjectException);
    EXPECT_THROW(doc.SaveXml(Ref<FolderItem>()), fw::NilObjectException);
}

TEST(IoXmlTest, SaveFailureRaisesAndKeepsTheOldFile)
{
    TempDir dir;
    Ref<FolderItem> file = dir.File("Configurations.plist");
    WriteText(file, "old");
    XmlDocument doc;
    BuildConfiguration(doc);
    Ref<FolderItem> folderInTheWay = dir.File("folder");
    folderInTheWay->CreateAsFolder();
    // The target is a folder, so the save raises IOException. The separate file keeps its content.
    EXPECT_THROW(doc.SaveXml(folderInTheWay), fw::IOException);
    EXPECT_EQ(ReadText(file), "old");
}

TEST(IoXmlTest, TreeRulesRaiseXmlException)
{
    XmlDocument doc;
    Ref<XmlNode> root = doc.AppendChild(doc.CreateElement("root"));
    Ref<XmlNode> text = doc.CreateTextNode("t");
    // Text nodes take neither children nor attributes, and the document takes only one element and
    // no text.
    EXPECT_THROW(text->AppendChild(doc.CreateElement("x")), fw::XmlException);
    EXPECT_THROW(doc.AppendChild(doc.CreateElement("second")), fw::XmlException);
    EXPECT_THROW(doc.AppendChild(doc.CreateTextNode("stray")), fw::XmlException);
    EXPECT_THROW(text->SetAttribute("a", "b"), fw::XmlException);
    Ref<XmlNode> child = root->AppendChild(doc.CreateElement("child"));
    // Appending root under its own child would make a cycle, so it is refused.
    EXPECT_THROW(child->AppendChild(root), fw::XmlException);
    EXPECT_THROW(root->AppendChild(Ref<XmlNode>()), fw::NilObjectException);

    // Appending a node that has a parent moves it.
    Ref<XmlNode> other = root->AppendChild(doc.CreateElement("other"));
    other->AppendChild(child);
    // Root held child and other. After the move only other remains.
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(other->FirstChild()->Name(), "child");
    EXPECT_EQ(child->Parent()->Name(), "other");
}

} // namespace
