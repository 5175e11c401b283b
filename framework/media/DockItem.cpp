/*
 * Makes the 128-pixel tile, has its drawing record strings into m_texts, and hands both to the
 * platform's presenter.
 */
#include "framework/media/DockItem.h"

#include "framework/core/Platform.h"

namespace fw {

DockItem::DockItem()
    : m_tile(Ref<Picture>::Make(kTileSize, kTileSize))
{
    m_tile->Graphics().SetTextRecorder(&m_texts);
}

void DockItem::UpdateNow()
{
    CurrentPlatform().Dock().PresentDockTile(*m_tile, m_texts);
}

} // namespace fw
