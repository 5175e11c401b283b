#pragma once

#include "framework/core/Ref.h"
#include "framework/core/Text.h"
#include "framework/io/FolderItem.h"

#include <memory>
#include <string>

namespace fw {

namespace detail {
struct XmlNodeData;
}

enum class XmlNodeType { Document, Element, Text, Comment, ProcessingInstruction };

// A node of an XML document. An XmlNode is a handle: every handle on the same node sees the same node,
// and a node lives as long as a handle on it, or its document, does.
class XmlNode {
public:
    explicit XmlNode(std::shared_ptr<detail::XmlNodeData> data);
    virtual ~XmlNode() = default;

    XmlNodeType Type() const;
    // An element's name, a processing instruction's target; "#text", "#comment" and "#document" for the
    // other kinds.
    const std::string& Name() const;
    // The text of a text or comment node (a processing instruction's data); for an element the text of its
    // direct text children, joined; empty for a document.
    std::string Value() const;

    Integer ChildCount() const;
    // The child at a 0-based index; Nil when there is none.
    Ref<XmlNode> Child(Integer index) const;
    Ref<XmlNode> FirstChild() const;
    // The next child of this node's parent; Nil after the last one and for a node without a parent.
    Ref<XmlNode> NextSibling() const;
    Ref<XmlNode> Parent() const;

    // Appends the node as the last child of this one (moving it when it already has a parent) and returns
    // it. Raises XmlException when the tree would not be a document: children of a text or comment, a node
    // appended into itself, a document appended anywhere, a second root element or text at the document's
    // top level. A Nil node raises NilObjectException.
    Ref<XmlNode> AppendChild(const Ref<XmlNode>& node);

    // Elements only (XmlException otherwise). Setting an attribute that is there replaces its value.
    void SetAttribute(const std::string& name, const std::string& value);
    // The attribute's value, or empty when it is not set.
    std::string GetAttribute(const std::string& name) const;

protected:
    const std::shared_ptr<detail::XmlNodeData>& Data() const { return m_data; }

private:
    std::shared_ptr<detail::XmlNodeData> m_data;
};

// An XML document: its top-level children are comments, processing instructions and one root element.
class XmlDocument : public XmlNode {
public:
    XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // When false (the default), text made only of whitespace is dropped on loading, and saving indents the
    // document for people to read. When true, loading keeps every text and saving adds no whitespace, so
    // that a document reads back exactly as it was.
    bool PreserveWhitespace() const { return m_preserveWhitespace; }
    void SetPreserveWhitespace(bool preserve) { m_preserveWhitespace = preserve; }

    // New nodes without a parent, to be appended somewhere.
    Ref<XmlNode> CreateElement(const std::string& name);
    Ref<XmlNode> CreateTextNode(const std::string& text);
    Ref<XmlNode> CreateComment(const std::string& text);

    // The root element, or Nil.
    Ref<XmlNode> DocumentElement() const;

    // Replace the document's children with the parsed file or text. XmlException on text that is not a
    // well-formed document (the document is then left as it was), IOException when the file cannot be
    // read, NilObjectException for a Nil file.
    void LoadXml(const Ref<FolderItem>& file);
    void LoadXml(const std::string& text);

    // The document with an XML declaration (UTF-8).
    std::string ToString() const;
    // Writes the document over the file, atomically: a crash or a full disk leaves either the old file
    // or the new one, never a mix. IOException on failure (the old file is then untouched),
    // NilObjectException for a Nil file.
    void SaveXml(const Ref<FolderItem>& file) const;

private:
    bool m_preserveWhitespace = false;
};

} // namespace fw
