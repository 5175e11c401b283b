/*
 * Models platform-style dynamic messages. A NativeObject is either Nil, a number, or a receiver
 * that answers selectors. NativeArg carries a number, a selector name or an object into Receive.
 * SendArgs answers Nil for messages to Nil, and raises when the target is a number. The receivers
 * defined here expose the shared application and the event being dispatched, reached through
 * objc_getClass("NSApplication"). The application object is a single static instance. An unknown
 * selector makes each receiver raise RuntimeException.
 */
#include "framework/ui/NativeObject.h"

#include "framework/core/Exceptions.h"
#include "framework/ui/Input.h"

namespace fw {

NativeArg::NativeArg(int value)
    : m_kind(Kind::Number)
    , m_number(value)
{
}

NativeArg::NativeArg(Integer value)
    : m_kind(Kind::Number)
    , m_number(value)
{
}

// Booleans travel as the numbers 1 and 0.
NativeArg::NativeArg(bool value)
    : m_kind(Kind::Number)
    , m_number(value ? 1 : 0)
{
}

NativeArg::NativeArg(Selector selector)
    : m_kind(Kind::Selector)
    , m_selector(std::move(selector.name))
{
}

// The object is copied into a shared_ptr, so the argument keeps its own NativeObject.
NativeArg::NativeArg(const NativeObject& object)
    : m_kind(Kind::Object)
    , m_object(std::make_shared<NativeObject>(object))
{
}

// An argument that is not an object answers a shared static Nil rather than raising.
const NativeObject& NativeArg::Object() const
{
    static const NativeObject nil;
    return m_object ? *m_object : nil;
}

std::string NativeArg::Describe() const
{
    switch (m_kind) {
    case Kind::Number:
        return std::to_string(m_number);
    case Kind::Selector:
        return m_selector;
    case Kind::Object:
        // A number object describes itself as its integer value; a Nil object describes itself as
        // "nil".
        if (Object().IsNumber())
            return std::to_string(Object().AsInteger());
        return Object().Receiver() ? Object().Receiver()->Describe() : "nil";
    }
    return "";
}

// A number has no receiver; the flag alone tells it apart from Nil.
NativeObject NativeObject::Number(Integer value)
{
    NativeObject result;
    result.m_isNumber = true;
    result.m_number = value;
    return result;
}

NativeObject NativeObject::SendArgs(const std::string& selector, const std::vector<NativeArg>& args) const
{
    // Messages to Nil answer Nil, as on the platform whose messages these are.
    if (!m_receiver) {
        // Nil and a number both lack a receiver; only the number raises.
        if (m_isNumber)
            throw RuntimeException("a number does not take the message " + selector);
        return {};
    }
    return m_receiver->Receive(selector, args);
}

namespace {

// The event being dispatched, as the platform's current-event object. Every event object answers the
// precise-deltas query; on an event that is not a scroll the platform raises, and so does this.
class CurrentEventReceiver final : public NativeReceiver {
public:
    NativeObject Receive(const std::string& selector, const std::vector<NativeArg>& args) override
    {
        if (selector == "respondsToSelector:") {
            if (args.size() != 1 || args[0].ArgKind() != NativeArg::Kind::Selector)
                throw RuntimeException("respondsToSelector: needs a selector");
            const std::string& name = args[0].SelectorName();
            // Only these three names answer 1; anything else answers 0.
            bool known = name == "hasPreciseScrollingDeltas" || name == "respondsToSelector:" || name == "type";
            return NativeObject::Number(known ? 1 : 0);
        }
        if (selector == "hasPreciseScrollingDeltas") {
            const CurrentEventInfo& event = CurrentEvent();
            // The event is read at the time of the message, not when the receiver was made, so a
            // receiver kept past its event describes whatever event is current then.
            if (!event.isScroll)
                throw RuntimeException("hasPreciseScrollingDeltas sent to an event that is not a scroll");
            return NativeObject::Number(event.precise ? 1 : 0);
        }
        if (selector == "type")
            return NativeObject::Number(CurrentEvent().isScroll ? 22 : 1);
        throw RuntimeException("unrecognized selector sent to the current event: " + selector);
    }
    std::string Describe() const override { return "NSEvent"; }
};

class ApplicationReceiver final : public NativeReceiver {
public:
    NativeObject Receive(const std::string& selector, const std::vector<NativeArg>&) override
    {
        if (selector == "currentEvent") {
            // Outside event dispatch the answer is Nil, so any further message to it also answers
            // Nil.
            if (!CurrentEvent().active)
                return {};
            return NativeObject(std::make_shared<CurrentEventReceiver>());
        }
        throw RuntimeException("unrecognized selector sent to the application: " + selector);
    }
    std::string Describe() const override { return "NSApplication"; }
};

class ApplicationClassReceiver final : public NativeReceiver {
public:
    NativeObject Receive(const std::string& selector, const std::vector<NativeArg>&) override
    {
        if (selector == "sharedApplication") {
            // Every call returns the same receiver, so all sharedApplication answers are one
            // object.
            static auto shared = std::make_shared<ApplicationReceiver>();
            return NativeObject(shared);
        }
        throw RuntimeException("unrecognized selector sent to the NSApplication class: " + selector);
    }
    std::string Describe() const override { return "NSApplication class"; }
};

} // namespace

// Only "NSApplication" is known; any other name gives Nil, whose messages answer Nil instead of
// raising.
NativeObject objc_getClass(const std::string& name)
{
    if (name == "NSApplication") {
        static auto cls = std::make_shared<ApplicationClassReceiver>();
        return NativeObject(cls);
    }
    return {};
}

} // namespace fw
