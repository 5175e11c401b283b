#include "shell/App.h"

#include "framework/io/FolderItem.h"
#include "framework/io/SpecialFolder.h"
#include "shell/Startup.h"

#include <cstdio>
#include <string>

namespace {

// Said once, at start-up: the program then runs with its defaults and keeps nothing.
void SayNoSettingsFolder(const std::string& reason)
{
    std::fprintf(stderr, "ostrel-timer: %s; the settings will not be saved\n", reason.c_str());
}

} // namespace

App::App()
{
    Constructor();
}

void App::Constructor() { }

void App::Event_Open()
{
    SetAutoQuit(true);
    ZRVersion = fw::Ref<ZRBundleVersion>::Make();
    AppPath = nullptr;
    auto data = fw::SpecialFolder::ApplicationData();
    if (!data) {
        SayNoSettingsFolder("no settings folder (neither $XDG_CONFIG_HOME nor $HOME is set)");
        return;
    }
    if (!data->Exists()) {
        SayNoSettingsFolder("the settings folder " + data->NativePath() + " cannot be made");
        return;
    }
    // Each level is looked up afresh, and the support folder is assigned only once it exists.
    auto maker = fw::SpecialFolder::ApplicationData()->Child("OstrelSoftware");
    if (maker && !maker->Exists())
        maker->CreateAsFolder();
    if (!maker || !maker->Exists()) {
        SayNoSettingsFolder("the settings folder " + data->NativePath() + "/OstrelSoftware cannot be made");
        return;
    }
    auto timer = fw::SpecialFolder::ApplicationData()->Child("OstrelSoftware")->Child("Timer");
    if (timer && !timer->Exists())
        timer->CreateAsFolder();
    if (timer && timer->Exists())
        AppPath = timer;
    else
        SayNoSettingsFolder("the settings folder " + maker->NativePath() + "/Timer cannot be made");
}

bool App::Event_UnhandledException(const fw::RuntimeException&)
{
    return true;
}

void App::Event_AppearanceChanged() { }
