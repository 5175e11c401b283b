#pragma once

#include "controls/GraphicLabel.h"
#include "controls/ZRButtonSS.h"
#include "controls/ZROption.h"
#include "framework/core/Ref.h"
#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Window.h"

#include <string>
#include <variant>

namespace fw {
class Graphics;
class MenuItem;
class Picture;
class Sound;
} // namespace fw

// The timer window: three drums that set a duration, the countdown with its running display, the Dock tile,
// the alarm sound, the keyboard, the title bar, the configuration file and the command line. There is one
// open instance at a time, reached with fw::ImplicitInstance<Main>().
//
// The class is defined in several files, one per concern (MainWindow.cpp, Drums.cpp, Countdown.cpp,
// RunningDisplay.cpp, DockTile.cpp, SecondsDisplay.cpp, Keyboard.cpp, TitleBar.cpp, ConfigFile.cpp,
// CommandLine.cpp, MenuCommands.cpp, AlarmSound.cpp). Every event handler takes the object that raised the
// event first.
class Main : public fw::Window {
public:
    // A Boolean, a text, or nothing: what Check converts between.
    using Variant = std::variant<std::monostate, bool, std::string>;

    Main();
    ~Main() override;

    // Construction.
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    // The controls, in creation order. They are members of the window, so each member is the control's
    // accessor; _CreateControls0 adds them to the window with their layout values and hookups.
    fw::Timer TimerAdjust;
    fw::Timer TimerScroll;
    ZRButtonSS ZRButtonStart;
    fw::Timer TimerShow;
    fw::Timer TimerTime;
    fw::Timer TimerSpeaker;
    fw::Timer TimerKey;
    fw::Canvas CanvasFond;
    fw::Canvas CanvasMinutes;
    fw::Canvas CanvasHours;
    fw::Canvas CanvasWatch;
    fw::Canvas CanvasSeconds;
    fw::Canvas CanvasSpeaker;
    GraphicLabel LabelSound;
    fw::Canvas CanvasShow;
    ZROption ZRButtonHelp;
    fw::Canvas CanvasTitle;
    ZROption ZRButtonLock;
    ZROption ZRButtonPro;
    ZROption ZRButtonPause;
    fw::Timer TimerShowSeconds;

    // Control handlers.
    void TimerAdjust_Action(fw::Timer& sender);
    void TimerScroll_Action(fw::Timer& sender);
    void ZRButtonStart_Open(fw::Canvas& sender);
    void ZRButtonStart_Start(ZRButtonSS& sender);
    void ZRButtonStart_Stop(ZRButtonSS& sender);
    void ZRButtonStart_MouseExit(fw::RectControl& sender);
    void ZRButtonStart_MouseEnter(fw::RectControl& sender);
    void TimerShow_Action(fw::Timer& sender);
    void TimerTime_Action(fw::Timer& sender);
    void TimerSpeaker_Action(fw::Timer& sender);
    void TimerKey_Action(fw::Timer& sender);
    void CanvasMinutes_Paint(fw::Canvas& sender, fw::Graphics& g);
    bool CanvasMinutes_MouseWheel(fw::Canvas& sender, int x, int y, int deltaX, int deltaY);
    bool CanvasMinutes_MouseDown(fw::Canvas& sender, int x, int y);
    void CanvasMinutes_MouseExit(fw::RectControl& sender);
    void CanvasMinutes_MouseEnter(fw::RectControl& sender);
    void CanvasMinutes_MouseDrag(fw::Canvas& sender, int x, int y);
    void CanvasHours_Paint(fw::Canvas& sender, fw::Graphics& g);
    bool CanvasHours_MouseWheel(fw::Canvas& sender, int x, int y, int deltaX, int deltaY);
    bool CanvasHours_MouseDown(fw::Canvas& sender, int x, int y);
    void CanvasHours_MouseExit(fw::RectControl& sender);
    void CanvasHours_MouseEnter(fw::RectControl& sender);
    void CanvasHours_MouseDrag(fw::Canvas& sender, int x, int y);
    void CanvasWatch_Paint(fw::Canvas& sender, fw::Graphics& g);
    void CanvasSeconds_Paint(fw::Canvas& sender, fw::Graphics& g);
    bool CanvasSeconds_MouseWheel(fw::Canvas& sender, int x, int y, int deltaX, int deltaY);
    bool CanvasSeconds_MouseDown(fw::Canvas& sender, int x, int y);
    void CanvasSeconds_MouseExit(fw::RectControl& sender);
    void CanvasSeconds_MouseEnter(fw::RectControl& sender);
    void CanvasSeconds_MouseDrag(fw::Canvas& sender, int x, int y);
    void CanvasSpeaker_Paint(fw::Canvas& sender, fw::Graphics& g);
    void CanvasSpeaker_MouseEnter(fw::RectControl& sender);
    void CanvasSpeaker_MouseExit(fw::RectControl& sender);
    bool CanvasSpeaker_MouseDown(fw::Canvas& sender, int x, int y);
    void LabelSound_Action(GraphicLabel& sender, fw::Integer x);
    void LabelSound_MouseEnter(fw::RectControl& sender);
    void LabelSound_MouseExit(fw::RectControl& sender);
    void CanvasShow_Paint(fw::Canvas& sender, fw::Graphics& g);
    void ZRButtonHelp_Action(ZROption& sender);
    void ZRButtonHelp_MouseEnter(fw::RectControl& sender);
    void ZRButtonHelp_MouseExit(fw::RectControl& sender);
    void CanvasTitle_Paint(fw::Canvas& sender, fw::Graphics& g);
    void CanvasTitle_Open(fw::Canvas& sender);
    void ZRButtonLock_Action(ZROption& sender);
    void ZRButtonLock_MouseEnter(fw::RectControl& sender);
    void ZRButtonLock_MouseExit(fw::RectControl& sender);
    void ZRButtonPro_Action(ZROption& sender);
    void ZRButtonPro_MouseEnter(fw::RectControl& sender);
    void ZRButtonPro_MouseExit(fw::RectControl& sender);
    void ZRButtonPause_Action(ZROption& sender);
    void ZRButtonPause_MouseEnter(fw::RectControl& sender);
    void ZRButtonPause_MouseExit(fw::RectControl& sender);
    void TimerShowSeconds_Action(fw::Timer& sender);

    // The items of the menu bar, looked up by name (and by index for the sound items); Nil when absent.
    fw::Ref<fw::MenuItem> FileMenu();
    fw::Ref<fw::MenuItem> FileStart();
    fw::Ref<fw::MenuItem> FileStop();
    fw::Ref<fw::MenuItem> UntitledSeparator();
    fw::Ref<fw::MenuItem> FileSoundMenu();
    fw::Ref<fw::MenuItem> FileSoundSelect(int index);
    fw::Ref<fw::MenuItem> UntitledSeparator0();
    fw::Ref<fw::MenuItem> SoundNone();
    fw::Ref<fw::MenuItem> FileShowSeconds();
    fw::Ref<fw::MenuItem> FileQuit();
    fw::Ref<fw::MenuItem> HelpMenu();
    fw::Ref<fw::MenuItem> HelpAbout();
    fw::Ref<fw::MenuItem> HelpOnWeb();
    fw::Ref<fw::MenuItem> HelpUserGuide();
    fw::Ref<fw::MenuItem> UntitledSeparator1();
    fw::Ref<fw::MenuItem> HelpChronova();
    void AddMenuHandlers() override;

    // Window events.
    void Event_Close() override;
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    void Event_Paint(fw::Graphics& g) override;
    bool Event_KeyDown(const std::string& key) override;

    // Menu handlers; true means handled.
    bool _HelpAbout_Action();
    bool _HelpOnWeb_Action();
    bool _HelpUserGuide_Action();
    bool _FileStart_Action();
    bool _FileStop_Action();
    bool _SoundNone_Action();
    bool _HelpChronova_Action();
    bool _FileSoundSelect_Action(int index);
    bool _FileShowSeconds_Action();

    // Methods.
    void SubLabelTime();
    void SubSoundSelect(fw::Integer index);
    void SubConfigRead();
    void SubSoundPlay(bool play);
    void SubConfigWrite();
    void SubStart();
    void SubStop();
    void SubPause();
    void SubResume();
    void SubDockIcon();
    Variant Check(const Variant& value);
    void SubScrollTextSize(fw::Graphics& g);
    void SubCommandLine();
    void MoveByBackground(bool value);
    void SubShowTime(bool show);
    void SubShowSeconds(bool value);
    void SubIsFloating(bool value);
    fw::Integer SubRealScroll(fw::Integer delta);
    void SubHighLight();
    // The last step of SubStop: the tile shows the plain application picture again.
    void ShowPlainDockTile();

    // Localized texts, looked up by "Main.Cons_<Name>" in the given language ("" is the user's), with the
    // French text as the default.
    static std::string Cons_Help(const std::string& language = "");
    static std::string Cons_About(const std::string& language = "");
    static std::string Cons_WebSite(const std::string& language = "");
    static std::string Cons_HelpItem(const std::string& language = "");
    static std::string Cons_Hours(const std::string& language = "");
    static std::string Cons_Minutes(const std::string& language = "");
    static std::string Cons_Seconds(const std::string& language = "");
    static std::string Cons_File(const std::string& language = "");
    static std::string Cons_AlarmSound(const std::string& language = "");
    static std::string Cons_None(const std::string& language = "");
    static std::string Cons_ShowSeconds(const std::string& language = "");
    static std::string Cons_HideSeconds(const std::string& language = "");

    // Properties. They start at 0, False, "" or Nil; SubConfigRead sets the defaults at open.
    fw::Integer HoursScroll = 0;
    fw::Integer MinutesScroll = 0;
    fw::Integer SetHours = 0;
    fw::Integer SetMinutes = 0;
    // The countdown's end instant and latest reading, in boot-time seconds (fw::BootSeconds).
    double StopTime = 0;
    fw::Integer TimerValue = 0;
    fw::Ref<fw::Sound> SoundClip;
    fw::Integer SoundSelect = 0;
    fw::Integer WinLeftMemo = 0;
    fw::Integer WinTopMemo = 0;
    bool MouseOnSpeaker = false;
    fw::Integer KeyValue = 0;
    bool HelpOpen = false;
    bool IsFloatingWindow = false;
    fw::Integer ScrollTextSize = 0;
    fw::Integer ShowNews = 0;
    fw::Integer SetSeconds = 0;
    fw::Integer SecondsScroll = 0;
    double tmStart = 0;
    double IsTime = 0;
    bool MovableBackground = false;
    bool ShowSeconds = false;
    std::string myLabelTime;
    fw::Ref<fw::Picture> myHighLight;
    fw::Integer mDownPos = 0;
};
