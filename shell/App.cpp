#include "shell/App.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Report.h"
#include "framework/io/FolderItem.h"
#include "framework/io/SpecialFolder.h"
#include "shell/Startup.h"

#include <algorithm>
#include <string>

namespace {

// Said once, at start-up: the program then runs with its defaults and keeps nothing.
void SayNoSettingsFolder(const std::string& reason)
{
    fw::Report(reason + "; the settings will not be saved");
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
    try {
        ZRVersion = fw::Ref<ZRBundleVersion>::Make();
    } catch (const fw::RuntimeException& error) {
        // The rest of the start-up is skipped all the same, so this run has no support folder.
        fw::Report("the bundle's version record cannot be read (" + std::string(error.what())
            + "); the settings will not be read or saved this run");
        throw;
    }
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
    // Something else there (a file, a link to nothing) is named now, before any save fails on it. It stays
    // the support folder: should it go while the program runs, the folder is made at the save.
    if (AppPath && !AppPath->IsFolder())
        SupportFolder();
}

fw::Ref<fw::FolderItem> App::SupportFolder()
{
    if (!AppPath)
        return nullptr;
    try {
        AppPath->CreateFolderPath();
        return AppPath;
    } catch (const fw::IOException& error) {
        SaySettingsProblem(error.what());
        return nullptr;
    }
}

void App::SaySettingsProblem(const std::string& reason)
{
    if (std::find(m_settingsProblemsSaid.begin(), m_settingsProblemsSaid.end(), reason) != m_settingsProblemsSaid.end())
        return;
    m_settingsProblemsSaid.push_back(reason);
    fw::Report("the settings can be neither read nor saved: " + reason);
}

bool App::Event_UnhandledException(const fw::RuntimeException&)
{
    return true;
}

void App::Event_AppearanceChanged() { }
