// The queries of the protocol that read what the program did outside its windows: the Dock tile, the sounds
// playing, the web addresses opened and the runs of the bundle script.

#include "framework/backend/headless/HeadlessMedia.h"
#include "framework/core/Exceptions.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Picture.h"
#include "framework/media/DockItem.h"
#include "framework/ui/Application.h"
#include "tests/driver/Protocol.h"

#include <string>
#include <vector>

namespace driver {

namespace {

// The tile as the desktop shows it now: the one last handed over by UpdateNow, or, before that, the
// application's tile as it was made.
fw::Ref<fw::Picture> ShownTile()
{
    fw::Ref<fw::Picture> shown = fw::HeadlessMedia::Instance().DockTile();
    if (!shown.IsNil())
        return shown;
    fw::Application* application = fw::Application::Instance();
    if (!application || application->DockItem().IsNil())
        throw Error("the application has no Dock tile");
    return application->DockItem()->Tile();
}

const Rows rows([] {
    AddCommand("dock-texts", [](Session&, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 0, "dock-texts");
        std::vector<std::string> texts = fw::HeadlessMedia::Instance().DockTexts();
        for (std::string& text : texts)
            text = OneLine(text);
        return Joined(texts, "|");
    });
    AddCommand("dock-pixel", [](Session&, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 2, "dock-pixel X Y");
        const fw::Integer x = ParseInteger(args[0], "x");
        const fw::Integer y = ParseInteger(args[1], "y");
        fw::Ref<fw::Picture> tile = ShownTile();
        if (x < 0 || y < 0 || x >= tile->Width() || y >= tile->Height())
            throw Error("no tile pixel at " + args[0] + "," + args[1]);
        return fw::ToHexRGBA(tile->Pixel(static_cast<int>(x), static_cast<int>(y)));
    });
    AddCommand("dock-snapshot", [](Session&, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 1, "dock-snapshot FILE");
        try {
            ShownTile()->SavePNG(args[0]);
        } catch (const fw::RuntimeException&) {
            throw Error("cannot write " + args[0]);
        }
        return "ok";
    });
    AddCommand("playing", [](Session&, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 0, "playing");
        return Joined(fw::HeadlessMedia::Instance().PlayingSounds(), " ");
    });
    AddCommand("urls", [](Session&, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 0, "urls");
        return Joined(fw::HeadlessMedia::Instance().TakeOpenedUrls(), " ");
    });
    AddCommand("scripts", [](Session&, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 0, "scripts");
        return Value(fw::HeadlessMedia::Instance().ScriptRuns()).Print();
    });
});

} // namespace

} // namespace driver
