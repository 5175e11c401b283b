/*
 * Keeps an XML document as a tree of shared node records and hands out XmlNode handles that share
 * those records, so every handle on a node sees the same node. Each record owns its children
 * through shared pointers and points back to its parent weakly, so a subtree lives while a handle
 * or an ancestor holds it. Loading parses text with pugixml and copies pugixml's tree into
 * records. Saving rebuilds a pugixml tree from the records and serializes it. Nodes are moved
 * through AppendChild, which checks that the tree stays a document.
 */
#include "framework/io/XmlDocument.h"

#include "framework/io/AtomicFile.h"
#include "framework/io/TextInputStream.h"

#include <pugixml.hpp>

#include <sstream>
#include <utility>
#include <vector>

namespace fw {

namespace detail {

// One node's state, with name and value filled per kind as Name and Value describe. Attributes
// keep their order of insertion. The parent link is weak so that a child does not keep its parent
// alive.
struct XmlNodeData {
    XmlNodeType type;
    std::string name;
    std::string value;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::shared_ptr<XmlNodeData>> children;
    std::weak_ptr<XmlNodeData> parent;
};

} // namespace detail

using detail::XmlNodeData;

namespace {

std::shared_ptr<XmlNodeData> NewData(XmlNodeType type, std::string name, std::string value = {})
{
    auto data = std::make_shared<XmlNodeData>();
    data->type = type;
    data->name = std::move(name);
    data->value = std::move(value);
    return data;
}

// A null record gives Nil, which Child, Parent and NextSibling rely on to report "none".
Ref<XmlNode> Handle(const std::shared_ptr<XmlNodeData>& data)
{
    if (!data)
        return nullptr;
    return Ref<XmlNode>::Make(data);
}

// Unlinks the node from its parent's child list by pointer identity and clears its parent link. A
// node whose parent is gone or absent is left as it is.
void Detach(const std::shared_ptr<XmlNodeData>& node)
{
    auto parent = node->parent.lock();
    if (!parent)
        return;
    auto& siblings = parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (*it == node) {
            siblings.erase(it);
            break;
        }
    }
    node->parent.reset();
}

// Detaching first means that appending a node that already has a parent moves it, instead of
// listing it under two parents. Appending a node to its own parent moves it to the end.
void Append(const std::shared_ptr<XmlNodeData>& parent, const std::shared_ptr<XmlNodeData>& child)
{
    Detach(child);
    child->parent = parent;
    parent->children.push_back(child);
}

// ---- Loading: pugixml's tree into ours ----

// Deeper documents are refused: the tree is walked recursively, and no document of this program nests
// more than a few levels.
constexpr int kMaxDepth = 256;

// Declared ahead because Converted and Convert call each other, one level of elements per round.
void Convert(const pugi::xml_node& from, const std::shared_ptr<XmlNodeData>& to, int depth);

std::shared_ptr<XmlNodeData> Converted(const pugi::xml_node& node, int depth)
{
    switch (node.type()) {
    case pugi::node_element: {
        auto element = NewData(XmlNodeType::Element, node.name());
        for (pugi::xml_attribute attribute : node.attributes())
            element->attributes.emplace_back(attribute.name(), attribute.value());
        // Attributes are copied before the check, but no child is walked past the limit. With the
        // root at depth 1, elements 255 levels deep are accepted, and an element at level 256
        // raises XmlException.
        if (depth >= kMaxDepth)
            throw XmlException("the document nests too deeply");
        Convert(node, element, depth + 1);
        return element;
    }
    case pugi::node_pcdata:
    case pugi::node_cdata:
        // CDATA sections become plain text nodes, so saving writes them back as escaped text.
        return NewData(XmlNodeType::Text, "#text", node.value());
    case pugi::node_comment:
        return NewData(XmlNodeType::Comment, "#comment", node.value());
    case pugi::node_pi:
        return NewData(XmlNodeType::ProcessingInstruction, node.name(), node.value());
    // Every other pugixml node kind, such as a declaration or doctype, is dropped, and the callers
    // skip the null result.
    default:
        return nullptr;
    }
}

void Convert(const pugi::xml_node& from, const std::shared_ptr<XmlNodeData>& to, int depth)
{
    for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
        if (auto node = Converted(child, depth)) {
            node->parent = to;
            to->children.push_back(std::move(node));
        }
    }
}

std::shared_ptr<XmlNodeData> Parse(const std::string& text, bool preserveWhitespace)
{
    pugi::xml_document parsed;
    // Comments and processing instructions are asked for explicitly so that they survive loading.
    // Without parse_ws_pcdata, pugixml drops text made only of whitespace.
    unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
    if (preserveWhitespace)
        options |= pugi::parse_ws_pcdata;
    pugi::xml_parse_result result = parsed.load_buffer(text.data(), text.size(), options);
    if (!result)
        throw XmlException(std::string("not a well-formed document: ") + result.description() + " at offset "
            + std::to_string(result.offset));

    // The count of top-level elements is checked here rather than left to the parser. For example,
    // "<a/><b/>" counts 2 and is refused.
    int elements = 0;
    for (pugi::xml_node child = parsed.first_child(); child; child = child.next_sibling())
        elements += child.type() == pugi::node_element ? 1 : 0;
    if (elements != 1)
        throw XmlException("not a well-formed document: it needs exactly one root element");

    // The new tree hangs off a separate document record, so LoadXml can swap it in only after
    // parsing has fully succeeded.
    auto document = NewData(XmlNodeType::Document, "#document");
    for (pugi::xml_node child = parsed.first_child(); child; child = child.next_sibling()) {
        if (auto node = Converted(child, 1)) {
            node->parent = document;
            document->children.push_back(std::move(node));
        }
    }
    return document;
}

// ---- Saving: ours into pugixml's tree ----

void Build(const XmlNodeData& from, pugi::xml_node to)
{
    // Node kinds map one to one back to pugixml. A Document child, which AppendChild refuses, is
    // skipped.
    for (const auto& child : from.children) {
        switch (child->type) {
        case XmlNodeType::Element: {
            pugi::xml_node element = to.append_child(child->name.c_str());
            for (const auto& [name, value] : child->attributes)
                element.append_attribute(name.c_str()) = value.c_str();
            Build(*child, element);
            break;
        }
        case XmlNodeType::Text:
            to.append_child(pugi::node_pcdata).set_value(child->value.c_str());
            break;
        case XmlNodeType::Comment:
            to.append_child(pugi::node_comment).set_value(child->value.c_str());
            break;
        case XmlNodeType::ProcessingInstruction: {
            pugi::xml_node pi = to.append_child(pugi::node_pi);
            pi.set_name(child->name.c_str());
            pi.set_value(child->value.c_str());
            break;
        }
        case XmlNodeType::Document:
            break;
        }
    }
}

} // namespace

// ---- XmlNode ----

XmlNode::XmlNode(std::shared_ptr<detail::XmlNodeData> data)
    : m_data(std::move(data))
{
}

XmlNodeType XmlNode::Type() const
{
    return m_data->type;
}

const std::string& XmlNode::Name() const
{
    return m_data->name;
}

// Only an element's direct text children count. In <a>x<b>y</b>z</a>, the Value of a is "xz".
std::string XmlNode::Value() const
{
    if (m_data->type != XmlNodeType::Element)
        return m_data->value;
    std::string text;
    for (const auto& child : m_data->children) {
        if (child->type == XmlNodeType::Text)
            text += child->value;
    }
    return text;
}

Integer XmlNode::ChildCount() const
{
    return static_cast<Integer>(m_data->children.size());
}

Ref<XmlNode> XmlNode::Child(Integer index) const
{
    // Indexes out of range, negative ones included, give Nil instead of raising.
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return Handle(m_data->children[static_cast<size_t>(index)]);
}

Ref<XmlNode> XmlNode::FirstChild() const
{
    return Child(0);
}

Ref<XmlNode> XmlNode::NextSibling() const
{
    auto parent = m_data->parent.lock();
    if (!parent)
        return nullptr;
    auto& siblings = parent->children;
    // The loop stops one short of the end, so the last child, or a node its parent no longer
    // lists, gives Nil.
    for (size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i] == m_data)
            return Handle(siblings[i + 1]);
    }
    return nullptr;
}

Ref<XmlNode> XmlNode::Parent() const
{
    return Handle(m_data->parent.lock());
}

Ref<XmlNode> XmlNode::AppendChild(const Ref<XmlNode>& node)
{
    const auto& child = node->m_data;
    if (m_data->type != XmlNodeType::Document && m_data->type != XmlNodeType::Element)
        throw XmlException("only documents and elements have children");
    if (child->type == XmlNodeType::Document)
        throw XmlException("a document cannot be appended to a node");
    // Walks from this node up to the top. Finding the child among these nodes means it is this
    // node or one of its ancestors, and appending it would make a cycle of shared pointers.
    for (auto ancestor = m_data; ancestor; ancestor = ancestor->parent.lock()) {
        if (ancestor == child)
            throw XmlException("a node cannot be appended inside itself");
    }
    if (m_data->type == XmlNodeType::Document) {
        if (child->type == XmlNodeType::Text)
            throw XmlException("a document holds no text outside its root element");
        if (child->type == XmlNodeType::Element) {
            for (const auto& existing : m_data->children) {
                // The appended element itself is skipped, so appending the current root again only
                // moves it to the end of the top level.
                if (existing->type == XmlNodeType::Element && existing != child)
                    throw XmlException("a document has only one root element");
            }
        }
    }
    Append(m_data, child);
    return node;
}

void XmlNode::SetAttribute(const std::string& name, const std::string& value)
{
    if (m_data->type != XmlNodeType::Element)
        throw XmlException("only elements have attributes");
    // Linear search by exact name. An existing name keeps its position and only its value changes;
    // a new name goes last.
    for (auto& attribute : m_data->attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    m_data->attributes.emplace_back(name, value);
}

std::string XmlNode::GetAttribute(const std::string& name) const
{
    // Any node kind may be asked. A node without attributes gives empty, as does an attribute set
    // to an empty value.
    for (const auto& attribute : m_data->attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return {};
}

// ---- XmlDocument ----

XmlDocument::XmlDocument()
    : XmlNode(NewData(XmlNodeType::Document, "#document"))
{
}

Ref<XmlNode> XmlDocument::CreateElement(const std::string& name)
{
    return Handle(NewData(XmlNodeType::Element, name));
}

Ref<XmlNode> XmlDocument::CreateTextNode(const std::string& text)
{
    return Handle(NewData(XmlNodeType::Text, "#text", text));
}

Ref<XmlNode> XmlDocument::CreateComment(const std::string& text)
{
    return Handle(NewData(XmlNodeType::Comment, "#comment", text));
}

Ref<XmlNode> XmlDocument::DocumentElement() const
{
    // The first element among the top-level children. AppendChild and Parse allow at most one
    // there.
    for (const auto& child : Data()->children) {
        if (child->type == XmlNodeType::Element)
            return Handle(child);
    }
    return nullptr;
}

void XmlDocument::LoadXml(const Ref<FolderItem>& file)
{
    auto stream = TextInputStream::Open(file);
    std::string text = stream->ReadAll();
    // The whole file is read with no size limit and closed before the text is parsed.
    stream->Close();
    LoadXml(text);
}

void XmlDocument::LoadXml(const std::string& text)
{
    // Parsing comes first, so if it raises, the old children are untouched.
    auto parsed = Parse(text, m_preserveWhitespace);
    auto& children = Data()->children;
    // Old children lose their parent link before being dropped. Handles still held on them then
    // see a parentless node instead of one that points at this document.
    for (const auto& child : children)
        child->parent.reset();
    children.clear();
    // std::exchange empties the temporary record's list as each child moves across. Each child is
    // pointed at this document because its parent link still named the temporary record.
    for (auto& child : std::exchange(parsed->children, {})) {
        child->parent = Data();
        children.push_back(std::move(child));
    }
}

std::string XmlDocument::ToString() const
{
    pugi::xml_document out;
    // The declaration is written here because the records hold none; Converted dropped any
    // declaration the loaded text had.
    pugi::xml_node declaration = out.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    Build(*Data(), out);
    std::ostringstream text;
    // Raw output adds no whitespace, so preserved text reads back unchanged. Otherwise pugixml
    // indents with one tab per level.
    if (m_preserveWhitespace)
        out.save(text, "", pugi::format_raw, pugi::encoding_utf8);
    else
        out.save(text, "\t", pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

void XmlDocument::SaveXml(const Ref<FolderItem>& file) const
{
    const std::string& path = file->NativePath();
    // The whole text is built before the file is written.
    WriteFileAtomically(path, ToString());
}

} // namespace fw
