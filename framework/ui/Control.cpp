/*
 * Keeps a control's place in its window's tree and makes its native view lazily; Attach links it
 * to one window and parent, and a file-wide counter numbers controls in the order they were
 * attached.
 */
#include "framework/ui/Control.h"

#include "framework/core/Assert.h"
#include "framework/core/Exceptions.h"
#include "framework/ui/NativeHandles.h"
#include "framework/ui/Window.h"

namespace fw {

namespace {
uint64_t g_nextCreationIndex = 0;
}

Control::Control() = default;

Control::~Control()
{
    if (!m_handle.IsNil())
        DetachHandle(m_handle);
}

fw::Window& Control::Window() const
{
    if (!m_window)
        throw NilObjectException("the control belongs to no window");
    return *m_window;
}

NativeObject Control::Handle()
{
    if (m_handle.IsNil())
        m_handle = MakeControlHandle(*this);
    return m_handle;
}

void Control::Event_Open()
{
    if (Open)
        Open();
}

void Control::Attach(fw::Window& window, std::string name, Control* parent)
{
    FW_ASSERT(!m_window, "control added to a window twice");
    m_window = &window;
    m_name = std::move(name);
    m_parent = parent;
    // The counter is shared by all windows, so a control attached later always gets a higher
    // index.
    m_creationIndex = g_nextCreationIndex++;
    if (parent)
        parent->m_children.push_back(this);
}

} // namespace fw
