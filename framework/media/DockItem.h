#pragma once

#include "framework/core/Ref.h"
#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"

#include <string>
#include <vector>

namespace fw {

// Shows the application's tile where the desktop shows the application (the icon of its windows).
class DockPresenter {
public:
    virtual ~DockPresenter() = default;
    // The tile as it is now, and the strings drawn on it since it was last cleared whole.
    virtual void PresentDockTile(const Picture& tile, const std::vector<std::string>& texts) = 0;
};

// The application's tile: a 128x128 picture the program draws on through Graphics; UpdateNow shows it.
class DockItem {
public:
    static constexpr int kTileSize = 128;

    DockItem();
    DockItem(const DockItem&) = delete;
    DockItem& operator=(const DockItem&) = delete;

    // The tile's drawing context (the same one at every call, as for any picture).
    fw::Graphics& Graphics() { return m_tile->Graphics(); }
    const Ref<Picture>& Tile() const { return m_tile; }
    // The strings drawn on the tile since it was last cleared whole, in drawing order.
    const std::vector<std::string>& Texts() const { return m_texts; }

    // Hands the tile as drawn so far to the installed platform's presenter.
    void UpdateNow();

private:
    Ref<Picture> m_tile;
    std::vector<std::string> m_texts;
};

} // namespace fw
