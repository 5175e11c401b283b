#pragma once

#include "framework/core/Ref.h"
#include "framework/ui/Application.h"
#include "shell/ZRBundleVersion.h"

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
};

// The registered application object. Raises NilObjectException before it exists.
class App& App();
