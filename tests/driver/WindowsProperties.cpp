// Property rows of the quick-help window, the about box and the news window, and the queries of the
// pointer their links change.

#include "framework/ui/MouseCursor.h"
#include "framework/ui/System.h"
#include "shell/App.h"
#include "tests/driver/Protocol.h"
#include "tests/driver/Session.h"
#include "windows/WinAbout.h"

namespace driver {

namespace {

const char* ShapeName(fw::CursorShape shape)
{
    return shape == fw::CursorShape::PointingHand ? "FingerPointer" : "StandardPointer";
}

const Rows rows([] {
    WindowProperties<WinAbout>("WinAbout").Add("WinActive", &WinAbout::WinActive);

    // The pointer the program chose for the whole application: nil until it chooses one.
    AppProperties().Add("MouseCursor", [] {
        fw::Ref<fw::MouseCursor> cursor = App().MouseCursor();
        return cursor.IsNil() ? Value() : Value(ShapeName(cursor->Shape()));
    });

    // `cursor TARGET`: the pointer shape shown over that window or control; `cursor`: the one shown now.
    AddCommand("cursor", [](Session& session, const Args& args) -> std::optional<std::string> {
        WantArgs(args, 0, 1, "cursor [TARGET]");
        if (args.empty())
            return ShapeName(session.Harness().Cursor());
        return ShapeName(fw::CursorShapeOver(session.FindTarget(args[0]).control));
    });
});

} // namespace

} // namespace driver
