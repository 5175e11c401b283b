#pragma once

#include <dlfcn.h>

namespace fw {

// A library loaded when first needed rather than linked, its functions bound by name. It stays loaded for the
// rest of the run: the functions bound are used until the process ends.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* soname)
        : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
        , m_complete(m_handle != nullptr)
    {
    }

    template <typename Function> void Bind(Function& function, const char* name)
    {
        function = m_handle ? reinterpret_cast<Function>(dlsym(m_handle, name)) : nullptr;
        m_complete = m_complete && function != nullptr;
    }
    // False when the library, or any function asked for, is missing.
    bool Complete() const { return m_complete; }

private:
    void* m_handle;
    bool m_complete;
};

} // namespace fw
