#include "shell/App.h"

#include "framework/io/FolderItem.h"
#include "framework/io/SpecialFolder.h"
#include "shell/Startup.h"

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
    if (!data || !data->Exists())
        return;
    // Each level is looked up afresh, and the support folder is assigned only once it exists.
    auto maker = fw::SpecialFolder::ApplicationData()->Child("OstrelSoftware");
    if (maker && !maker->Exists())
        maker->CreateAsFolder();
    if (!maker || !maker->Exists())
        return;
    auto timer = fw::SpecialFolder::ApplicationData()->Child("OstrelSoftware")->Child("Timer");
    if (timer && !timer->Exists())
        timer->CreateAsFolder();
    if (timer && timer->Exists())
        AppPath = timer;
}

bool App::Event_UnhandledException(const fw::RuntimeException&)
{
    return true;
}

void App::Event_AppearanceChanged() { }
