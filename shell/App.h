#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/Application.h"
#include "shell/ZRBundleVersion.h"

#include <string>
#include <vector>

namespace fw {
class FolderItem;
}

// The single application object. It switches on quit-on-last-window, reads the version record and prepares
// the support folder in which the timer window keeps its configuration.
class App : public fw::Application {
public:
    App();

    // <application data>/OstrelSoftware/Timer once found or made; Nil when it cannot be made.
    fw::Ref<fw::FolderItem> AppPath;
    fw::Ref<ZRBundleVersion> ZRVersion;

    void Event_Open() override;
    // Accepts every exception: the event handler in which it arose ends and the loop goes on.
    bool Event_UnhandledException(const fw::RuntimeException& error) override;
    // Drawing that depends on the appearance asks for it at each paint, so there is nothing to do here.
    void Event_AppearanceChanged() override;

    void Constructor();

    // The support folder, ready to hold the settings file: made again when it has gone since start-up.
    // Nil when start-up found none (it said so), or when something that is not a folder is in its way or it
    // cannot be made; each such reason is said once on stderr.
    fw::Ref<fw::FolderItem> SupportFolder();

private:
    // Says on stderr why the settings cannot be kept, once for each reason.
    void SaySettingsProblem(const std::string& reason);

    std::vector<std::string> m_settingsProblemsSaid;
};

// The registered application object. Raises NilObjectException before it exists.
class App& App();
