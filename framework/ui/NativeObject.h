#pragma once

#include "framework/core/Text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fw {

class NativeObject;

// A message name passed as an argument (respondsToSelector:).
struct Selector {
    std::string name;
};

inline Selector sel_registerName(std::string name)
{
    return Selector {std::move(name)};
}

// One argument of a native message: a number (YES and NO are 1 and 0), a selector or an object.
class NativeArg {
public:
    NativeArg(int value);
    NativeArg(Integer value);
    NativeArg(bool value);
    NativeArg(Selector selector);
    NativeArg(const NativeObject& object);

    enum class Kind { Number, Selector, Object };
    Kind ArgKind() const { return m_kind; }
    Integer Number() const { return m_number; }
    const std::string& SelectorName() const { return m_selector; }
    const NativeObject& Object() const;
    // "3", "1", "hasPreciseScrollingDeltas" or the object's description, as message records show it.
    std::string Describe() const;

private:
    Kind m_kind;
    Integer m_number = 0;
    std::string m_selector;
    std::shared_ptr<NativeObject> m_object;
};

// Something that answers native messages: a window, a view, the application, the current event.
class NativeReceiver {
public:
    virtual ~NativeReceiver() = default;
    // Answers the message or raises RuntimeException for a selector it does not know.
    virtual NativeObject Receive(const std::string& selector, const std::vector<NativeArg>& args) = 0;
    virtual std::string Describe() const = 0;
};

// The result of a message, or a handle to an object that takes messages. Messages sent to Nil answer Nil,
// so a chain of sends reads like the platform's own: handle.Send("contentView").Send("superview").
// A scalar answer (a number or YES/NO) is read with AsInteger or AsBool.
class NativeObject {
public:
    NativeObject() = default;
    explicit NativeObject(std::shared_ptr<NativeReceiver> receiver)
        : m_receiver(std::move(receiver))
    {
    }
    static NativeObject Number(Integer value);

    bool IsNil() const { return !m_receiver && !m_isNumber; }
    bool IsNumber() const { return m_isNumber; }
    Integer AsInteger() const { return m_number; }
    bool AsBool() const { return m_number != 0; }
    NativeReceiver* Receiver() const { return m_receiver.get(); }

    template <class... Args> NativeObject Send(const std::string& selector, Args&&... args) const
    {
        return SendArgs(selector, std::vector<NativeArg> {NativeArg(std::forward<Args>(args))...});
    }
    NativeObject SendArgs(const std::string& selector, const std::vector<NativeArg>& args) const;

    friend bool operator==(const NativeObject& a, const NativeObject& b)
    {
        return a.m_receiver == b.m_receiver && a.m_isNumber == b.m_isNumber && a.m_number == b.m_number;
    }

private:
    std::shared_ptr<NativeReceiver> m_receiver;
    bool m_isNumber = false;
    Integer m_number = 0;
};

// The class object of the given name: "NSApplication" answers sharedApplication; any other name is Nil.
NativeObject objc_getClass(const std::string& name);

} // namespace fw
