#pragma once

#include "framework/core/Exceptions.h"

#include <memory>
#include <utility>

namespace fw {

// A reference that may be Nil. Reaching through a Nil reference raises NilObjectException,
// which keeps "a member access through Nil fails" literal in program code.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(std::shared_ptr<T> p)
        : m_ptr(std::move(p))
    {
    }
    template <class U>
    Ref(const Ref<U>& other)
        : m_ptr(other.Shared())
    {
    }

    template <class... Args> static Ref Make(Args&&... args)
    {
        return Ref(std::make_shared<T>(std::forward<Args>(args)...));
    }

    T* operator->() const
    {
        if (!m_ptr)
            throw NilObjectException();
        return m_ptr.get();
    }
    T& operator*() const
    {
        if (!m_ptr)
            throw NilObjectException();
        return *m_ptr;
    }

    bool IsNil() const { return !m_ptr; }
    explicit operator bool() const { return static_cast<bool>(m_ptr); }
    T* Get() const { return m_ptr.get(); }
    const std::shared_ptr<T>& Shared() const { return m_ptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.m_ptr; }

private:
    std::shared_ptr<T> m_ptr;
};

} // namespace fw
