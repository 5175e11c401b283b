/*
 * One global holds the dispatched event's info; each scope saves the previous one and restores it
 * when it ends.
 */
#include "framework/ui/Input.h"

namespace fw {

namespace {
CurrentEventInfo g_current;
}

const CurrentEventInfo& CurrentEvent()
{
    return g_current;
}

CurrentEventScope::CurrentEventScope(const CurrentEventInfo& info)
    : m_saved(g_current)
{
    g_current = info;
    g_current.active = true;
}

CurrentEventScope::~CurrentEventScope()
{
    g_current = m_saved;
}

} // namespace fw
