// Property rows of the timer window and of the program's own controls.

#include "controls/GraphicLabel.h"
#include "controls/ZRButtonSS.h"
#include "controls/ZROption.h"
#include "tests/driver/Protocol.h"
#include "timer/Main.h"

namespace driver {

namespace {

// Rows for the timer window and the program's own controls, added in the same way as the framework
// rows.
const Rows rows([] {
    // The key "Main" must be the owner word of the get path. WindowProperty looks the table up by
    // that word, and the dynamic_cast to Main& throws std::bad_cast when the window opened under
    // that name is not a Main.
    WindowProperties<Main>("Main")
        .Add("HoursScroll", &Main::HoursScroll)
        .Add("MinutesScroll", &Main::MinutesScroll)
        .Add("SetHours", &Main::SetHours)
        .Add("SetMinutes", &Main::SetMinutes)
        .Add("StopTime", &Main::StopTime)
        .Add("TimerValue", &Main::TimerValue)
        .Add("SoundClip", &Main::SoundClip)
        .Add("SoundSelect", &Main::SoundSelect)
        .Add("WinLeftMemo", &Main::WinLeftMemo)
        .Add("WinTopMemo", &Main::WinTopMemo)
        .Add("MouseOnSpeaker", &Main::MouseOnSpeaker)
        .Add("KeyValue", &Main::KeyValue)
        .Add("HelpOpen", &Main::HelpOpen)
        .Add("IsFloatingWindow", &Main::IsFloatingWindow)
        .Add("ScrollTextSize", &Main::ScrollTextSize)
        .Add("ShowNews", &Main::ShowNews)
        .Add("SetSeconds", &Main::SetSeconds)
        .Add("SecondsScroll", &Main::SecondsScroll)
        .Add("tmStart", &Main::tmStart)
        .Add("IsTime", &Main::IsTime)
        .Add("MovableBackground", &Main::MovableBackground)
        .Add("ShowSeconds", &Main::ShowSeconds)
        .Add("myLabelTime", &Main::myLabelTime)
        .Add("myHighLight", &Main::myHighLight)
        .Add("mDownPos", &Main::mDownPos);

    // ZRButtonSS, ZROption and GraphicLabel each have a MouseOver row that reads its own class's
    // member. A control is matched by dynamic_cast against each table in turn.
    ControlProperties<ZRButtonSS>()
        .Add("IsStarted", &ZRButtonSS::IsStarted)
        .Add("MouseOver", &ZRButtonSS::MouseOver)
        .Add("MouseDown", &ZRButtonSS::MouseDown)
        .Add("TextSize", &ZRButtonSS::TextSize);
    // myPic and myPicON are object references, so they print "object" or "nil", never the picture.
    ControlProperties<ZROption>()
        .Add("IsON", &ZROption::IsON)
        .Add("MouseOver", &ZROption::MouseOver)
        .Add("MouseDown", &ZROption::MouseDown)
        .Add("myPic", &ZROption::myPic)
        .Add("myPicON", &ZROption::myPicON);
    // GraphicLabel's BackColor prints through Value, as a colour or as whatever type the member
    // holds.
    ControlProperties<GraphicLabel>()
        .Add("Text", &GraphicLabel::Text)
        .Add("MouseOver", &GraphicLabel::MouseOver)
        .Add("TextWidth", &GraphicLabel::TextWidth)
        .Add("IsActive", &GraphicLabel::IsActive)
        .Add("IsPass", &GraphicLabel::IsPass)
        .Add("BackColor", &GraphicLabel::BackColor)
        .Add("IconLeft", &GraphicLabel::IconLeft)
        .Add("MenuOpen", &GraphicLabel::MenuOpen);
});

} // namespace

} // namespace driver
