#include "framework/media/DockItem.h"

#include "framework/backend/headless/HeadlessMedia.h"

namespace fw {

namespace {
DockPresenter* g_presenter = nullptr;
}

void SetDockPresenter(DockPresenter* presenter)
{
    g_presenter = presenter;
}

DockPresenter& CurrentDockPresenter()
{
    return g_presenter ? *g_presenter : HeadlessMedia::Instance();
}

DockItem::DockItem()
    : m_tile(Ref<Picture>::Make(kTileSize, kTileSize))
{
    m_tile->Graphics().SetTextRecorder(&m_texts);
}

void DockItem::UpdateNow()
{
    CurrentDockPresenter().PresentDockTile(*m_tile, m_texts);
}

} // namespace fw
